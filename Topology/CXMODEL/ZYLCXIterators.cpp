/*
 * Walks topology in both directions: down from a domain or cell to the cells that bound it, and up
 * from a cell to the cells it bounds in a given body. An iterator is first set on its element,
 * then drained with Next, which answers null at the end; the Create functions do the creating and
 * setting together. The walk over a face or volume opens its domains one after another and
 * delegates to the border iterator of the open one. The upward walks from edges and vertices
 * gather their answers when set, while the walk around a vertex builds its list on the first Next.
 * Orientations and sides are 1 or -1, with 2 standing for none or unknown.
 */
#include "ZYLCXIterators.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "ZYLBody.h"
#include "ZYLCXActivateControl.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLTopologyErrors.h"

ZYLCGAMEM_DEFINE_POOL(ZYLCXLoopBrdrIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXWireBrdrIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXShellBrdrIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXLumpBrdrIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXVertexInFaceBrdrIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXVertexInVolumeBrdrIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXDomCellBrdrIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXEdgeBrdrIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXVertexBrdrIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXEdgeBnddIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXVertexBnddIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXFaceBnddIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXVolumeBnddIter, 3)
ZYLCGAMEM_DEFINE_POOL(ZYLCXVertexIter, 3)

namespace {

// A new iterator from its pool (copied from other when given); a pool out
// of memory raises 0x20008.
template <class T, class... Args>
T* NewIterator(Args&&... args) {
  T* iterator = new T(std::forward<Args>(args)...);
  if (!iterator) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Iterator"), 40);
  return iterator;
}

// Null passes straight through, so a walk can hand its end-of-list null to these helpers without a
// test of its own.
ZYLCell* InterfaceOf(ZYLCXCell* cell) { return cell ? cell->GetCellInterface() : nullptr; }
ZYLDomain* InterfaceOf(ZYLCXDomain* domain) { return domain ? domain->GetDomainInterface() : nullptr; }

// Null comes back both for a null interface and for an implementation of another class, so callers
// need a single test for the two cases.
ZYLCXCell* CXIteratorsCellBehind(ZYLCell* cell) { return cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr; }
ZYLCXBody* CXIteratorsBodyBehind(ZYLBody* body) { return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr; }

// The loops in which edge has a use, with the face each lies in.
struct EdgeUse {
  ZYLSubdBoundingEdge* use;
  ZYLCXEdgeDomain* loop;
  ZYLCXFace* face;
};
// Fills uses in the order of the edge's occurrences and drops what it held before. A face that
// uses the edge twice, as on a seam, gives two entries, so a caller that wants distinct faces must
// filter them.
void UsesInFaces(const ZYLCXEdge* edge, std::vector<EdgeUse>& uses) {
  uses.clear();
  for (int32_t i = 0; i < edge->GetNbOccurences(); ++i) {
    auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(edge->GetOccurence(i));
    ZYLCXEdgeDomain* loop = use ? use->RetrieveEdgeDomain() : nullptr;
    // Wires are edge domains too but are no part of a face; the walk around a vertex handles them
    // in a pass of its own.
    if (!loop || loop->GetType() != ZYLCXLoop::TypeNumber) continue;
    ZYLSubdFace* subd = loop->RetrieveFace();
    auto* face = subd ? dynamic_cast<ZYLCXFace*>(subd->GetClass()) : nullptr;
    if (face) uses.push_back({use, loop, face});
  }
}

}  // namespace

// --- domain border iterators

ZYLCell* ZYLCXDomainBrdrIter::NextWithArguments(short* orientation, ZYLPCurve** pcurve, short* pcurveOrientation,
                                                ZYLCrvParam* start, ZYLCrvParam* end) {
  // Next has to run first: GetPCurve reads the edge use on which Next has just stopped.
  ZYLCell* cell = Next(orientation);
  // The cast to the loop iterator rests on IsALoopIter. For other domains the p-curve arguments
  // stay as the caller passed them.
  if (IsALoopIter() && pcurve)
    static_cast<const ZYLCXLoopBrdrIter*>(this)->GetPCurve(pcurve, pcurveOrientation, start, end);
  return cell;
}

// A loop without edges raises here, whereas the wire iterator accepts an empty wire and simply
// ends at once.
void ZYLCXLoopBrdrIter::SetElement(ZYLCXEdgeDomain* loop) {
  if (!loop) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("LoopBrdrIter"), 202);
  if (!loop->GetFirstEdge()) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("LoopBrdrIter"), 208);
  _loop = loop;
  _first = loop->GetFirstEdge();
  // The use before the first one is taken as the last, which relies on the uses being linked in a
  // ring. The walk recognises its end by comparing with _last and _first.
  _last = _first->GetPreviousInEdgeDomain();
  _reversed = loop->ReadsBackward() != 0;
  Reset();
}

ZYLCXDomainBrdrIter* ZYLCXLoopBrdrIter::Duplicate() const { return NewIterator<ZYLCXLoopBrdrIter>(*this); }

void ZYLCXLoopBrdrIter::Reset() {
  _current = nullptr;
  // _step is -1 before the first use, 2 on a use and 3 past the last. A reversed loop starts at 3,
  // so its first step backward lands on _last.
  _step = _reversed ? 3 : -1;
}

// Shared by Next and Previous: turns the current position into an answer, with orientation 2 and
// null when the walk stands off either end.
ZYLCell* ZYLCXLoopBrdrIter::Answer(short* orientation) const {
  if (!_current) {
    if (orientation) *orientation = 2;
    return nullptr;
  }
  if (orientation) *orientation = _current->GetSide(nullptr, 0);
  return InterfaceOf(_current->GetClass());
}

ZYLCell* ZYLCXLoopBrdrIter::Next(short* orientation) {
  if (!_loop) ZYLTopObjInternalRaise(ZYLTopErrIteratorNotSet, ZYLCX_SOURCE("LoopBrdrIter"), 81);
  // A reversed loop is read against its links: uses e1, e2, e3 come out as e3, e2, e1, then null.
  if (_reversed) return Previous(orientation);
  if (_step == -1) {
    _current = _first;
    _step = 2;
  } else if (_step == 2) {
    ZYLSubdBoundingEdge* next = _current->GetNextInEdgeDomain();
    // The comparison with _last must stay beside the null test: in a ring the last use has a
    // successor, the first, and the walk would go round without end.
    if (!next || _current == _last) {
      _current = nullptr;
      _step = 3;
    } else {
      _current = next;
    }
  } else {
    _current = nullptr;
  }
  return Answer(orientation);
}

// Steps against the links whatever _reversed says. After a forward walk has ended (_step 3) it
// answers _last again; once it passes the first use, _step is back to -1 and a further call
// answers null.
ZYLCell* ZYLCXLoopBrdrIter::Previous(short* orientation) {
  if (_step == 3) {
    _current = _last;
    _step = 2;
  } else if (_step == 2) {
    ZYLSubdBoundingEdge* previous = _current->GetPreviousInEdgeDomain();
    if (!previous || _current == _first) {
      _current = nullptr;
      _step = -1;
    } else {
      _current = previous;
    }
  } else {
    _current = nullptr;
  }
  return Answer(orientation);
}

// Describes the use answered by the latest step. Off either end, or without a place for the
// p-curve, it returns and writes nothing.
void ZYLCXLoopBrdrIter::GetPCurve(ZYLPCurve** pcurve, short* orientation, ZYLCrvParam* start, ZYLCrvParam* end) const {
  if (!_current || !pcurve) return;
  auto* edge = dynamic_cast<ZYLCXEdge*>(_current->GetClass());
  *pcurve = _current->RetrievePCurve();
  if (orientation) {
    // Combines the use's orientation against the edge with the edge's own geometry orientation: -1
    // and -1 give 1. An unknown 2 is passed on as it is, since multiplying it could give -2.
    const short o = _current->GetOriVsClass() == 1 ? short{1} : short{-1};
    const short g = edge ? edge->GetGeometryOrientation() : short{2};
    *orientation = g == 2 ? short{2} : static_cast<short>(o * g);
  }
  // The edge is asked for its geometry on the face only when an end parameter is wanted and there
  // is a p-curve to which it can refer.
  if (!*pcurve || !edge || (!start && !end)) return;
  // The ends' parameters on the p-curve, as the edge answers them on the
  // face of the loop.
  ZYLSubdFace* subd = _loop->RetrieveFace();
  ZYLCXCell* face = subd ? subd->GetClass() : nullptr;
  short ignored = 2;
  if (face) edge->GetGeometryOnFace(face, _current->GetSide(nullptr, 0), &ignored, start, end);
}

// An empty wire is accepted: _first and _last stay null and Reset puts the walk straight at its
// end.
void ZYLCXWireBrdrIter::SetElement(ZYLCXEdgeDomain* wire) {
  if (!wire) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("WireBrdrIter"), 116);
  _wire = wire;
  _first = wire->GetFirstEdge();
  _last = _first ? _first->GetPreviousInEdgeDomain() : nullptr;
  Reset();
}

ZYLCXDomainBrdrIter* ZYLCXWireBrdrIter::Duplicate() const { return NewIterator<ZYLCXWireBrdrIter>(*this); }

void ZYLCXWireBrdrIter::Reset() {
  _current = nullptr;
  // Same steps as for a loop: -1 before the first use, 2 on a use, 3 at the end. Starting at 3
  // keeps Next from using a null _first.
  _step = _first ? -1 : 3;
}

ZYLCell* ZYLCXWireBrdrIter::Next(short* orientation) {
  if (!_wire) ZYLTopObjInternalRaise(ZYLTopErrIteratorNotSet, ZYLCX_SOURCE("WireBrdrIter"), 80);
  if (_step == -1) {
    _current = _first;
    _step = 2;
  } else if (_step == 2) {
    ZYLSubdBoundingEdge* next = _current->GetNextInEdgeDomain();
    // Stops on _last as well as on null, because the links of a closed ring lead back to the first
    // use.
    _current = (!next || _current == _last) ? nullptr : next;
    if (!_current) _step = 3;
  } else {
    _current = nullptr;
  }
  if (!_current) {
    if (orientation) *orientation = 2;
    return nullptr;
  }
  ZYLCXCell* edge = _current->GetClass();
  if (!edge) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("WireBrdrIter"), 87);
  if (orientation) {
    // Three orientations are multiplied: use against wire, use against edge, and the edge's
    // geometry orientation. For example 1, -1, -1 gives 1. A single 2 makes the answer 2, as a
    // product with 2 in it would be no valid orientation.
    const short a = _current->GetOriVsEdgeDomain();
    const short b = _current->GetOriVsClass();
    const short g = edge->GetGeometryOrientation();
    *orientation = (a == 2 || b == 2 || g == 2) ? short{2} : static_cast<short>(a * b * g);
  }
  return InterfaceOf(edge);
}

void ZYLCXShellBrdrIter::SetElement(ZYLCXShell* shell) {
  if (!shell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("ShellBrdrIter"), 101);
  _shell = shell;
  // Read once here and kept, so the orientations of one walk all use the value the shell had when
  // it was set.
  _oriVsFederator = shell->GetOriVsFederator();
  // _index is the zero-based place of the face last answered, hence -1 before the first.
  _index = -1;
}

ZYLCXDomainBrdrIter* ZYLCXShellBrdrIter::Duplicate() const { return NewIterator<ZYLCXShellBrdrIter>(*this); }

ZYLCell* ZYLCXShellBrdrIter::Next(short* orientation) {
  if (!_shell) ZYLTopObjInternalRaise(ZYLTopErrIteratorNotSet, ZYLCX_SOURCE("ShellBrdrIter"), 62);
  if (_index + 1 >= _shell->GetNbFaces()) {
    // Parking the index at the face count keeps later calls at the end instead of letting it grow.
    _index = _shell->GetNbFaces();
    if (orientation) *orientation = 2;
    return nullptr;
  }
  ++_index;
  // GetFaceImpl counts from 1 while the orientation array below counts from 0: the first face is
  // rank 1 and array entry 0.
  ZYLCXFace* face = _shell->GetFaceImpl(_index + 1);
  if (orientation) {
    // The result here is always 1 or -1: any value other than ZYLSubdFalse, and any geometry
    // orientation other than -1, counts as 1. A face stored as ZYLSubdFalse with geometry
    // orientation -1, in a shell whose factor is 1, gives -1 * 1 * -1 = 1.
    const short f = _oriVsFederator == ZYLSubdFalse ? short{-1} : short{1};
    const short stored = _shell->GetOriFacesVsShell()[_index] == ZYLSubdFalse ? short{-1} : short{1};
    const short g = face && face->GetGeometryOrientation() == -1 ? short{-1} : short{1};
    *orientation = static_cast<short>(stored * f * g);
  }
  return InterfaceOf(face);
}

void ZYLCXLumpBrdrIter::SetElement(ZYLCXLump* lump) {
  if (!lump) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("LumpBrdrIter"), 69);
  _lump = lump;
  _returned = 0;
}

ZYLCXDomainBrdrIter* ZYLCXLumpBrdrIter::Duplicate() const { return NewIterator<ZYLCXLumpBrdrIter>(*this); }

ZYLCell* ZYLCXLumpBrdrIter::Next(short* orientation) {
  if (!_lump) ZYLTopObjInternalRaise(ZYLTopErrIteratorNotSet, ZYLCX_SOURCE("LumpBrdrIter"), 51);
  // Set before the end test, so that the end answers 2; GetCellImpl receives the same pointer for
  // a volume that is found.
  if (orientation) *orientation = 2;
  if (_returned >= _lump->GetNbVolumes()) return nullptr;
  // _returned counts the volumes already answered; incrementing it first gives the rank from 1
  // that GetCellImpl takes.
  return InterfaceOf(_lump->GetCellImpl(++_returned, orientation));
}

// The domain holds one vertex, so the walk has a single answer: _state is -1 before it, 2 once it
// is given and 3 afterwards.
template <class Domain>
void ZYLCXVertexDomainBrdrIter<Domain>::SetElement(Domain* domain) {
  if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VIFaceBrdrIter"), 76);
  _element = domain;
  _vertex = domain->GetVertex();
  _state = -1;
}

// A copy must be made as the concrete iterator class, which the template base cannot name by
// itself. The domain type selects it at compile time, and the casts hold because each
// instantiation is the base of its matching iterator.
template <class Domain>
ZYLCXDomainBrdrIter* ZYLCXVertexDomainBrdrIter<Domain>::Duplicate() const {
  if constexpr (std::is_same_v<Domain, ZYLCXVertexInFace>)
    return new ZYLCXVertexInFaceBrdrIter(static_cast<const ZYLCXVertexInFaceBrdrIter&>(*this));
  else
    return new ZYLCXVertexInVolumeBrdrIter(static_cast<const ZYLCXVertexInVolumeBrdrIter&>(*this));
}

template <class Domain>
ZYLCell* ZYLCXVertexDomainBrdrIter<Domain>::Next(short* orientation) {
  // A vertex use has no orientation: 2, never what the caller left there.
  if (orientation) *orientation = 2;
  if (_state == -1) {
    _state = 2;
    return InterfaceOf(_vertex);
  }
  _state = 3;
  return nullptr;
}

// The template members are defined here rather than in a header, so these two instantiations
// supply the code for both kinds of vertex domain.
template class ZYLCXVertexDomainBrdrIter<ZYLCXVertexInFace>;
template class ZYLCXVertexDomainBrdrIter<ZYLCXVertexInVolume>;

// Handles the two kinds of edge domain, told apart by type number. Any other type ends in
// Unavailable, which must not return, since no value follows it.
ZYLCXDomainBrdrIter* ZYLCXDomain::CreateBrdrIter() {
  if (GetType() == ZYLCXLoop::TypeNumber) {
    // The unique_ptr owns the iterator while SetElement may still raise, as it does for an empty
    // loop; release then passes ownership to the caller.
    std::unique_ptr<ZYLCXLoopBrdrIter> iterator(NewIterator<ZYLCXLoopBrdrIter>());
    iterator->SetElement(static_cast<ZYLCXEdgeDomain*>(this));
    return iterator.release();
  }
  if (GetType() == ZYLCXWire::TypeNumber) {
    std::unique_ptr<ZYLCXWireBrdrIter> iterator(NewIterator<ZYLCXWireBrdrIter>());
    iterator->SetElement(static_cast<ZYLCXEdgeDomain*>(this));
    return iterator.release();
  }
  Unavailable("CreateBrdrIter");
}

// --- boundary of a face or a volume

ZYLCXDomCellBrdrIter::~ZYLCXDomCellBrdrIter() = default;

// Goes through the assignment so that the deep copy of the inner iterator is written in one place.
ZYLCXDomCellBrdrIter::ZYLCXDomCellBrdrIter(const ZYLCXDomCellBrdrIter& other) { *this = other; }

ZYLCXDomCellBrdrIter& ZYLCXDomCellBrdrIter::operator=(const ZYLCXDomCellBrdrIter& other) {
  if (this == &other) return *this;
  _cell = other._cell;
  _nextDomain = other._nextDomain;
  _currentDomain = other._currentDomain;
  // The inner iterator is duplicated at its present position, not shared: the copy goes on from
  // the same cell, and the two walks then advance independently.
  _domainIterator.reset(other._domainIterator ? other._domainIterator->Duplicate() : nullptr);
  return *this;
}

void ZYLCXDomCellBrdrIter::SetElement(ZYLCXCell* cell) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("DomCellBrdrIter"), 64);
  if (!cell->GetCellInterface()) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("DomCellBrdrIter"), 65);
  // Only cells of dimension 2 or more are walked by domains; edges and vertices have boundary
  // iterators of their own.
  if (cell->GetLowDimension() < 2) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("DomCellBrdrIter"), 69);
  _cell = cell;
  Reset();
}

void ZYLCXDomCellBrdrIter::SetElement(ZYLCell* cell) {
  ZYLCXCell* impl = CXIteratorsCellBehind(cell);
  if (!impl) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("DomCellBrdrIter"), 79);
  SetElement(impl);
}

ZYLBoundaryIterator* ZYLCXDomCellBrdrIter::Duplicate() const { return NewIterator<ZYLCXDomCellBrdrIter>(*this); }

ZYLCell* ZYLCXDomCellBrdrIter::GetElement() const { return InterfaceOf(_cell); }

// _nextDomain is the zero-based place of the domain to open next, not of the one being walked, so
// 0 with no open iterator means the start.
void ZYLCXDomCellBrdrIter::Reset() {
  _domainIterator.reset();
  _currentDomain = nullptr;
  _nextDomain = 0;
}

ZYLCell* ZYLCXDomCellBrdrIter::Next(short* orientation, ZYLDomain** domain, short* newDomain) {
  if (!_cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("DomCellBrdrIter"), 108);
  return NextCell(orientation, domain, newDomain, nullptr, nullptr, nullptr, nullptr);
}

ZYLCell* ZYLCXDomCellBrdrIter::Next(short* orientation, ZYLDomain** domain, short* newDomain, ZYLPCurve** pcurve,
                                    short* pcurveOrientation, ZYLCrvParam* start, ZYLCrvParam* end) {
  if (!_cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("DomCellBrdrIter"), 118);
  // P-curves belong to the edges of a face, so this form refuses a volume.
  if (_cell->GetLowDimension() != 2) ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("DomCellBrdrIter"), 120);
  return NextCell(orientation, domain, newDomain, pcurve, pcurveOrientation, start, end);
}

// Common to both forms of Next: continues in the open domain, and when that is exhausted opens the
// next one that yields a cell.
ZYLCell* ZYLCXDomCellBrdrIter::NextCell(short* orientation, ZYLDomain** domain, short* newDomain, ZYLPCurve** pcurve,
                                        short* pcurveOrientation, ZYLCrvParam* start, ZYLCrvParam* end) {
  // newDomain becomes 1 just with the first cell of a domain. For a face with loops of 4 and 3
  // edges it is 1 on answers 1 and 5 and 0 on the others, and the eighth call returns null.
  if (newDomain) *newDomain = 0;
  if (_domainIterator)
    if (ZYLCell* cell = _domainIterator->NextWithArguments(orientation, pcurve, pcurveOrientation, start, end)) {
      if (domain) *domain = InterfaceOf(_currentDomain);
      return cell;
    }
  _domainIterator.reset();
  // The next domain that gives a cell: an empty domain is skipped (the
  // walk never answers null before its end).
  const ZYLCXLocatedDomains* domains = _cell->GetDomains();
  while (domains && _nextDomain < domains->Size()) {
    // The index moves on before the domain is examined, so a skipped domain is not met again.
    ZYLCXDomain* next = (*domains)[_nextDomain++];
    // This test must precede CreateBrdrIter: setting a loop iterator on a loop without edges
    // raises.
    if (!next || next->GetNbCellUses() == 0) continue;
    _currentDomain = next;
    _domainIterator.reset(next->CreateBrdrIter());
    if (ZYLCell* cell = _domainIterator->NextWithArguments(orientation, pcurve, pcurveOrientation, start, end)) {
      if (newDomain) *newDomain = 1;
      if (domain) *domain = InterfaceOf(_currentDomain);
      return cell;
    }
    _domainIterator.reset();
  }
  // _nextDomain stays at the domain count, so further calls end here again until Reset.
  _currentDomain = nullptr;
  if (orientation) *orientation = 2;
  if (domain) *domain = nullptr;
  return nullptr;
}

// --- boundary of an edge and of a vertex

void ZYLCXEdgeBrdrIter::SetElement(ZYLCell* cell) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("EdgeBrdrIter"), 107);
  auto* edge = dynamic_cast<ZYLCXEdge*>(cell->GetImpl());
  if (!edge) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("EdgeBrdrIter"), 109);
  SetElement(edge);
}

ZYLBoundaryIterator* ZYLCXEdgeBrdrIter::Duplicate() const { return NewIterator<ZYLCXEdgeBrdrIter>(*this); }

ZYLCell* ZYLCXEdgeBrdrIter::GetElement() const { return InterfaceOf(_edge); }

// Answers the start vertex with side 1, then the end vertex with side -1. A closed edge whose ends
// are the same vertex therefore answers it twice, told apart by the side. Vertices of an edge lie
// in no domain, yet newDomain is 1 with each of them.
ZYLCell* ZYLCXEdgeBrdrIter::Next(short* orientation, ZYLDomain** domain, short* newDomain) {
  if (!_edge) ZYLTopObjInternalRaise(ZYLTopErrIteratorNotSet, ZYLCX_SOURCE("EdgeBrdrIter"), 56);
  if (domain) *domain = nullptr;
  ZYLCXVertex* vertex = nullptr;
  short side = 2;
  if (_step == -1) {
    vertex = _edge->GetStartVertex();
    side = 1;
    // _step 2 means the end vertex is still due and 3 that the walk is over. Without a start
    // vertex it goes straight to 3.
    _step = vertex ? 2 : 3;
  } else if (_step == 2) {
    vertex = _edge->GetEndVertex();
    side = -1;
    _step = 3;
  }
  if (!vertex) side = 2;
  if (orientation) *orientation = side;
  if (newDomain) *newDomain = vertex ? 1 : 0;
  return InterfaceOf(vertex);
}

void ZYLCXVertexBrdrIter::SetElement(ZYLCell* cell) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VertexBrdrIter"), 62);
  ZYLCXCell* impl = CXIteratorsCellBehind(cell);
  if (!impl || impl->GetLowDimension() != 0)
    ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("VertexBrdrIter"), 64);
  _vertex = cell;
}

ZYLBoundaryIterator* ZYLCXVertexBrdrIter::Duplicate() const { return NewIterator<ZYLCXVertexBrdrIter>(*this); }

// Nothing bounds a vertex: the walk is at its end from the first call, and every output the caller
// asks for is set to its neutral value.
ZYLCell* ZYLCXVertexBrdrIter::Next(short* orientation, ZYLDomain** domain, short* newDomain) {
  if (orientation) *orientation = 2;
  if (domain) *domain = nullptr;
  if (newDomain) *newDomain = 0;
  return nullptr;
}

// --- bounded cells

ZYLCell* ZYLCXCollectingBnddIter::Next(short* side, ZYLDomain** domain) {
  // The derived classes fill _entries when they are set, so this step merely reads them in order.
  // NotSet lets each of them raise the error under its own name.
  if (!_element) NotSet();
  if (_index >= _entries.size()) return nullptr;
  const Entry& entry = _entries[_index++];
  if (side) *side = entry.side;
  if (domain) *domain = InterfaceOf(entry.domain);
  return InterfaceOf(entry.cell);
}

void ZYLCXEdgeBnddIter::NotSet() const {
  ZYLTopObjInternalRaise(ZYLTopErrIteratorNotSet, ZYLCX_SOURCE("EdgeBnddIter"), 172);
}

void ZYLCXEdgeBnddIter::SetElement(ZYLCell* cell, ZYLBody* body) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("EdgeBnddIter"), 94);
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("EdgeBnddIter"), 95);
  auto* edge = dynamic_cast<ZYLCXEdge*>(cell->GetImpl());
  if (!edge) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("EdgeBnddIter"), 97);
  SetEdge(edge, body);
}

void ZYLCXEdgeBnddIter::SetEdge(ZYLCXEdge* edge, ZYLBody* body) {
  if (!edge) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("EdgeBnddIter"), 114);
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("EdgeBnddIter"), 115);
  ZYLCXBody* cxBody = CXIteratorsBodyBehind(body);
  if (!cxBody) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("EdgeBnddIter"), 118);
  // Activation comes before the GetActiveBody comparisons below, which depend on the body being
  // the active one.
  cxBody->Activate();
  _body = body;
  _element = edge->GetCellInterface();
  // Clearing the entries and the index lets the same iterator be set again on another edge.
  _entries.clear();
  _index = 0;
  if (edge->GetActiveBody() == cxBody) {
    std::vector<EdgeUse> uses;
    UsesInFaces(edge, uses);
    // Both the face and the loop must be active in the body. A seam edge keeps two entries for one
    // face, each with the side of its own use.
    for (const EdgeUse& use : uses)
      if (use.face->GetActiveBody() == cxBody && use.loop->GetActiveBody() == cxBody)
        _entries.push_back({use.face, use.loop, use.use->GetSide(nullptr, 0)});
    // The answers run from the edge's last occurrence to its first; callers that depend on the
    // order rely on this.
    std::reverse(_entries.begin(), _entries.end());
  }
  // One entry already proves that the edge is active in the body. An empty list may mean a free
  // edge or an edge foreign to the body, so ownership is tested just then.
  if (_entries.empty()) ActivateAndTestOwnership(edge, cxBody);
}

ZYLBoundedCellsIterator* ZYLCXEdgeBnddIter::Duplicate() const { return NewIterator<ZYLCXEdgeBnddIter>(*this); }

void ZYLCXVertexBnddIter::NotSet() const {
  ZYLTopObjInternalRaise(ZYLTopErrIteratorNotSet, ZYLCX_SOURCE("VertexBnddIter"), 106);
}

void ZYLCXVertexBnddIter::SetElement(ZYLCell* cell, ZYLBody* body) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VertexBnddIter"), 89);
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VertexBnddIter"), 90);
  auto* vertex = dynamic_cast<ZYLCXVertex*>(cell->GetImpl());
  if (!vertex) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("VertexBnddIter"), 92);
  SetVertex(vertex, body);
}

void ZYLCXVertexBnddIter::SetVertex(ZYLCXVertex* vertex, ZYLBody* body) {
  if (!vertex) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VertexBnddIter"), 139);
  ZYLCXBody* cxBody = CXIteratorsBodyBehind(body);
  if (!cxBody) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VertexBnddIter"), 140);
  cxBody->Activate();
  _body = body;
  _element = vertex->GetCellInterface();
  _entries.clear();
  _index = 0;
  if (vertex->GetActiveBody() == cxBody) {
    const int32_t n = vertex->GetNumberOfUpwardLinks();
    for (int32_t i = 0; i < n; ++i) {
      ZYLCXLinkType link;
      ZYLCXTopology* upper = vertex->GetUpwardLink(i, link);
      ZYLCXCell* edge = upper ? upper->CastToCell(1) : nullptr;
      // Keeps the links that run up to an edge and are of the Side type, since the side answered
      // by Next is read from the link.
      if (!edge || link.GetTypeBits() != ZYLCXLinkType::Side) continue;
      const short side = link.GetSide();
      // Edge and side together identify an entry. A closed edge linked with sides 1 and -1 stays
      // as two entries, while a second link with side 1 is dropped.
      const bool known = std::any_of(_entries.begin(), _entries.end(),
                                     [&](const Entry& e) { return e.cell == edge && e.side == side; });
      if (!known) _entries.push_back({edge, nullptr, side});
    }
  }
  // As for edges, ownership needs testing only when no entry has shown that the vertex is active
  // in the body.
  if (_entries.empty()) ActivateAndTestOwnership(vertex, cxBody);
}

ZYLBoundedCellsIterator* ZYLCXVertexBnddIter::Duplicate() const { return NewIterator<ZYLCXVertexBnddIter>(*this); }

void ZYLCXFaceBnddIter::SetElement(ZYLCell* cell, ZYLBody* body) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("FaceBnddIter"), 132);
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("FaceBnddIter"), 133);
  auto* face = dynamic_cast<ZYLCXFace*>(cell->GetImpl());
  if (!face) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("FaceBnddIter"), 135);
  SetFace(face, body);
}

void ZYLCXFaceBnddIter::SetFace(ZYLCXFace* face, ZYLBody* body) {
  if (!face) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("FaceBnddIter"), 143);
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("FaceBnddIter"), 144);
  ZYLCXBody* cxBody = CXIteratorsBodyBehind(body);
  if (!cxBody) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("FaceBnddIter"), 146);
  // Runs before the orientation and the shells are read, so these are taken with the body active
  // and the face checked against it.
  ActivateAndTestOwnership(face, cxBody);
  const short orientation = face->GetGeometryOrientation();
  // The two shells can be sorted into sides only with a definite orientation, so 2 is refused.
  if (orientation != 1 && orientation != -1) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLCX_SOURCE("FaceBnddIter"), 172);
  // Left and right are turned into sides relative to the geometry. With orientation -1 the right
  // shell becomes _positive, and Next answers its volume first, with side 1.
  _positive = orientation == 1 ? face->GetLeftShell() : face->GetRightShell();
  _negative = orientation == 1 ? face->GetRightShell() : face->GetLeftShell();
  _face = face;
  _body = body;
  _step = -1;
}

ZYLCell* ZYLCXFaceBnddIter::GetElement() const { return InterfaceOf(_face); }

ZYLCell* ZYLCXFaceBnddIter::Next(short* side, ZYLDomain** domain) {
  if (!_face) ZYLTopObjInternalRaise(ZYLTopErrIteratorNotSet, ZYLCX_SOURCE("FaceBnddIter"), 82);
  ZYLCXBody* cxBody = CXIteratorsBodyBehind(_body);
  // The shells were stored when the face was set, so the walk goes on only while that body is
  // still active.
  if (!cxBody || cxBody->GetActiveBody() != cxBody) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("FaceBnddIter"), 85);
  // A shell without volume is skipped: the walk answers null only at its
  // end.
  while (_step != 2) {
    // _step is -1 before the positive shell, 0 before the negative one and 2 at the end. With no
    // positive shell the first pass moves to 0 and continues, and the same call answers the
    // negative volume with side -1.
    ZYLCXShell* shell = _step == -1 ? _positive : _negative;
    const short s = _step == -1 ? short{1} : short{-1};
    // Advanced before the tests below, so that a skipped shell cannot be tried for ever.
    _step = _step == -1 ? 0 : 2;
    if (!shell) continue;
    ZYLCell* volume = shell->GetOwningCell(_body);
    if (!volume) continue;
    if (side) *side = s;
    if (domain) *domain = InterfaceOf(shell);
    return volume;
  }
  if (side) *side = 2;
  if (domain) *domain = nullptr;
  return nullptr;
}

ZYLBoundedCellsIterator* ZYLCXFaceBnddIter::Duplicate() const { return NewIterator<ZYLCXFaceBnddIter>(*this); }

// A volume bounds no other cell, so its body is merely stored: it is neither activated nor
// checked, as no lookup will need it.
void ZYLCXVolumeBnddIter::SetVolume(ZYLCXCell* volume, ZYLBody* body) {
  if (!volume) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VolumeBnddIter"), 47);
  _element = volume->GetCellInterface();
  _body = body;
}

ZYLCell* ZYLCXVolumeBnddIter::Next(short* side, ZYLDomain** domain) {
  if (side) *side = 2;
  if (domain) *domain = nullptr;
  return nullptr;
}

ZYLBoundedCellsIterator* ZYLCXVolumeBnddIter::Duplicate() const { return NewIterator<ZYLCXVolumeBnddIter>(*this); }

// --- around a vertex

void ZYLCXVertexIter::SetVertex(ZYLVertex* vertex, ZYLBody* body) {
  auto* cxVertex = vertex ? dynamic_cast<ZYLCXVertex*>(vertex->GetImpl()) : nullptr;
  // Looked up apart from cxVertex so that a vertex without an implementation and one of the wrong
  // kind raise different errors.
  ZYLCXCell* any = vertex ? CXIteratorsCellBehind(vertex) : nullptr;
  if (!any) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VertexIter"), 431);
  ZYLCXBody* cxBody = CXIteratorsBodyBehind(body);
  if (!cxBody) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VertexIter"), 432);
  if (!cxVertex || !cxVertex->IsATypeOf(0x09300003u)) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("VertexIter"), 434);
  if (cxBody->GetActiveBody() != cxBody) cxBody->Activate();
  if (cxVertex->GetActiveBody() != cxBody) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("VertexIter"), 446);
  _vertex = vertex;
  _body = body;
  // Setting a vertex forgets any starting edge or face, so Init has to be called after SetVertex
  // to have an effect.
  _startEdge = nullptr;
  _startFace = nullptr;
  _built = false;
  _cells.clear();
  _domains.clear();
  _index = 0;
}

void ZYLCXVertexIter::Init(ZYLEdge* edge, ZYLFace* face) {
  if (!_vertex) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VertexIter"), 531);
  _startEdge = edge ? dynamic_cast<ZYLCXEdge*>(edge->GetImpl()) : nullptr;
  _startFace = face ? dynamic_cast<ZYLCXFace*>(face->GetImpl()) : nullptr;
  // The list depends on the starting edge and face, so it is marked stale here and built again by
  // the next Next.
  _built = false;
}

ZYLVertexIterator* ZYLCXVertexIter::Duplicate() const { return NewIterator<ZYLCXVertexIter>(*this); }

namespace {

// The edges of face's loops that have vertex at an end.
void EdgesOfFaceAt(ZYLCXFace* face, ZYLCXVertex* vertex, std::vector<ZYLCXEdge*>& edges) {
  edges.clear();
  ZYLListPtrZYLCell cells;
  // Dimension 1 leaves out domains of other dimensions. The list counts from 1 and may hold an
  // edge twice when the face uses it twice.
  face->GetBoundingCells(cells, 1);
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(cells[i]->GetImpl());
    if (edge && (edge->GetStartVertex() == vertex || edge->GetEndVertex() == vertex)) edges.push_back(edge);
  }
}

// The left shell wins when there are two, so that a face is always placed in the same shell while
// a fan is followed. Null means that the face lies in no shell.
ZYLCXShell* ShellOf(ZYLCXFace* face) { return face->GetLeftShell() ? face->GetLeftShell() : face->GetRightShell(); }

}  // namespace

// Fills _cells and _domains in step, so that entry i of one belongs to entry i of the other. The
// fans of faces come first and the wires last.
void ZYLCXVertexIter::Build() {
  auto* vertex = _vertex ? dynamic_cast<ZYLCXVertex*>(_vertex->GetImpl()) : nullptr;
  if (!vertex) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VertexIter"), 187);
  ZYLCXBody* body = CXIteratorsBodyBehind(_body);
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("VertexIter"), 188);
  ActivateAndTestOwnership(vertex, body);
  _cells.clear();
  _domains.clear();
  _cells.reserve(8);
  _domains.reserve(8);
  // The edges at the vertex in the body.
  std::vector<ZYLCXEdge*> edges;
  for (int32_t i = 0; i < vertex->GetNumberOfUpwardLinks(); ++i) {
    ZYLCXLinkType link;
    ZYLCXTopology* upper = vertex->GetUpwardLink(i, link);
    // A closed edge may be linked to the vertex at both ends; it is kept once, so that it does not
    // start a second search.
    if (auto* edge = dynamic_cast<ZYLCXEdge*>(upper); edge && std::find(edges.begin(), edges.end(), edge) == edges.end())
      edges.push_back(edge);
  }
  // The faces of the body around the vertex, and the fans they make in
  // their shells: edge, face, edge, face ... crossing each edge to the
  // next face of the same shell.
  std::vector<ZYLCXFace*> faces;
  std::vector<EdgeUse> uses;
  // Gives the distinct faces of the body that use the edge. The out list is overwritten on every
  // call, as is the shared uses buffer.
  auto facesOf = [&](ZYLCXEdge* edge, std::vector<ZYLCXFace*>& out) {
    out.clear();
    UsesInFaces(edge, uses);
    for (const EdgeUse& use : uses)
      if (use.face->GetActiveBody() == body && std::find(out.begin(), out.end(), use.face) == out.end())
        out.push_back(use.face);
  };
  // The starter: the edge given, else an edge used once by a face with a
  // shell (a free border), else the first edge.
  std::vector<ZYLCXFace*> around;
  ZYLCXEdge* starter = _startEdge;
  // A face given alone: the first edge at the vertex that bounds it.
  if (!starter && _startFace)
    for (ZYLCXEdge* edge : edges) {
      facesOf(edge, around);
      if (std::find(around.begin(), around.end(), _startFace) != around.end()) {
        starter = edge;
        break;
      }
    }
  if (!starter)
    for (ZYLCXEdge* edge : edges) {
      facesOf(edge, around);
      // Starting on a free border lets an open fan come out in one run. With faces f1, f2, f3
      // between edges e1 to e4, starting at e1 gives e1 f1 e2 f2 e3 f3 e4, whereas starting at e2
      // would split it.
      if (around.size() == 1 && ShellOf(around[0])) {
        starter = edge;
        break;
      }
    }
  if (!starter && !edges.empty()) starter = edges.front();
  if (starter) {
    // Brings the starter to the front and keeps the cyclic order of the rest: with e3 as starter,
    // e1 e2 e3 e4 becomes e3 e4 e1 e2. A starter that is not at the vertex is not found, and the
    // order stays as it was.
    std::rotate(edges.begin(), std::find(edges.begin(), edges.end(), starter), edges.end());
  }
  // Shared by all fans, so a face appears in one fan only, even though both of its edges at the
  // vertex are tried as starts.
  std::vector<ZYLCXFace*> visited;
  std::vector<ZYLCXEdge*> faceEdges;
  for (ZYLCXEdge* first : edges) {
    facesOf(first, around);
    for (ZYLCXFace* start : around) {
      if (std::find(visited.begin(), visited.end(), start) != visited.end()) continue;
      // On the starting edge, other faces are passed over until the requested face has been
      // visited, so that the walk begins with it.
      if (first == starter && _startFace && start != _startFace &&
          std::find(visited.begin(), visited.end(), _startFace) == visited.end())
        continue;
      ZYLCXShell* shell = ShellOf(start);
      ZYLCXEdge* edge = first;
      ZYLCXFace* face = start;
      while (face) {
        // Marked on entry, before the next face is sought, so that the search cannot turn back
        // into a face already listed.
        visited.push_back(face);
        _cells.push_back(edge);
        _domains.push_back(shell);
        _cells.push_back(face);
        _domains.push_back(shell);
        // The other edge of the face at the vertex.
        EdgesOfFaceAt(face, vertex, faceEdges);
        ZYLCXEdge* other = nullptr;
        for (ZYLCXEdge* e : faceEdges)
          if (e != edge) {
            other = e;
            break;
          }
        // Without a second edge the fan stops after this face. Coming back to the first edge means
        // that the fan is closed, and that edge is not repeated: three faces round a corner give
        // e1 f1 e2 f2 e3 f3.
        if (!other || other == first) break;
        // Across it, the next face of the same shell.
        facesOf(other, around);
        ZYLCXFace* next = nullptr;
        for (ZYLCXFace* f : around)
          if (f != face && ShellOf(f) == shell && std::find(visited.begin(), visited.end(), f) == visited.end())
            next = f;
        // An open fan ends with its border edge, so it has one more edge than faces.
        if (!next) {
          _cells.push_back(other);
          _domains.push_back(shell);
          break;
        }
        edge = other;
        face = next;
      }
      facesOf(first, around);
    }
  }
  // The edges of wires at the vertex.
  for (ZYLCXEdge* edge : edges)
    for (int32_t i = edge->GetNbOccurences() - 1; i >= 0; --i) {
      auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(edge->GetOccurence(i));
      ZYLCXEdgeDomain* wire = use ? use->RetrieveEdgeDomain() : nullptr;
      if (!wire || wire->GetType() != ZYLCXWire::TypeNumber) continue;
      _cells.push_back(edge);
      _domains.push_back(nullptr);
      _cells.push_back(wire->GetExclusiveOwningCell());
      _domains.push_back(nullptr);
    }
  _built = true;
}

ZYLCell* ZYLCXVertexIter::Next(short* side, ZYLDomain** domain) {
  if (!_vertex || !_body) ZYLTopObjInternalRaise(ZYLTopErrIteratorNotSet, ZYLCX_SOURCE("VertexIter"), 466);
  ZYLCXBody* body = CXIteratorsBodyBehind(_body);
  // If the body is no longer the active one, the walk ends with null instead of raising.
  if (!body || body->GetActiveBody() != body) return nullptr;
  if (!_built) Build();
  if (domain) *domain = nullptr;
  if (side) *side = 2;
  while (_index < _cells.size()) {
    ZYLCXCell* cell = _cells[_index];
    ZYLCXDomain* shell = _domains[_index];
    ++_index;
    // A null cell, such as a wire without an owning cell, is stepped over so that null still means
    // the end.
    if (!cell) continue;
    if (domain) *domain = InterfaceOf(shell);
    // An edge gets the side on which the vertex lies; a face is looked up in its shell, which
    // writes the side. A cell without a shell that is not an edge keeps the 2 set above.
    if (side) {
      if (auto* edge = dynamic_cast<ZYLCXEdge*>(cell))
        *side = edge->GetVertexSide(dynamic_cast<ZYLCXVertex*>(_vertex->GetImpl()));
      else if (shell)
        shell->Owns(cell->GetCellInterface(), side);
    }
    return cell->GetCellInterface();
  }
  return nullptr;
}

// Passes over everything but edges; side belongs to the edge returned, because the inner Next
// rewrites it on each step. An edge shared by several fans can be answered more than once.
ZYLEdge* ZYLCXVertexIter::Next(short* side) {
  while (ZYLCell* cell = Next(side, nullptr))
    if (auto* edge = dynamic_cast<ZYLEdge*>(cell)) return edge;
  return nullptr;
}

// --- the cells' creators

void ZYLCXCell::GetBoundingCells(ZYLListPtrZYLCell& list, short dimension) const {
  // The results are appended to what list already holds, and repeated cells are kept: a closed
  // edge adds its vertex twice. Dimension -1 asks for everything; for an edge any value other than
  // -1 or 0 adds nothing.
  if (GetLowDimension() == 1) {
    const auto* edge = static_cast<const ZYLCXEdge*>(this);
    if (dimension == -1 || dimension == 0) {
      if (edge->GetStartVertex()) list.Append(edge->GetStartVertex()->GetCellInterface());
      if (edge->GetEndVertex()) list.Append(edge->GetEndVertex()->GetCellInterface());
    }
    return;
  }
  const ZYLCXLocatedDomains* domains = GetDomains();
  if (!domains || GetLowDimension() == 0) return;
  for (int32_t i = 0; i < domains->Size(); ++i) {
    ZYLCXDomain* domain = (*domains)[i];
    // The filter looks at the dimension of the domain, not of its cells.
    if (!domain || (dimension != -1 && dimension != domain->GetLowDimension())) continue;
    for (int32_t rank = 1; rank <= domain->GetNbCellUses(); ++rank)
      if (ZYLCXCell* cell = domain->GetCellImpl(rank)) list.Append(cell->GetCellInterface());
  }
}

// Chooses the iterator by dimension: 1 for an edge, 0 for a vertex, and anything higher goes
// through the domains. The caller receives ownership of an iterator already set on this cell.
ZYLBoundaryIterator* ZYLCXCell::CreateBoundaryIterator() {
  if (GetLowDimension() == 1) {
    std::unique_ptr<ZYLCXEdgeBrdrIter> iterator(NewIterator<ZYLCXEdgeBrdrIter>());
    iterator->SetElement(static_cast<ZYLCXEdge*>(this));
    return iterator.release();
  }
  if (GetLowDimension() == 0) {
    std::unique_ptr<ZYLCXVertexBrdrIter> iterator(NewIterator<ZYLCXVertexBrdrIter>());
    iterator->SetElement(GetCellInterface());
    return iterator.release();
  }
  std::unique_ptr<ZYLCXDomCellBrdrIter> iterator(NewIterator<ZYLCXDomCellBrdrIter>());
  iterator->SetElement(this);
  return iterator.release();
}

// Any dimension other than 1 is treated as a vertex by the cast below, so this version suits edges
// and vertices alone. Faces and volumes depend on their own versions further down.
ZYLBoundedCellsIterator* ZYLCXCell::CreateBoundedCellsIterator(ZYLBody* body) {
  if (GetLowDimension() == 1) {
    std::unique_ptr<ZYLCXEdgeBnddIter> iterator(NewIterator<ZYLCXEdgeBnddIter>());
    iterator->SetEdge(static_cast<ZYLCXEdge*>(this), body);
    return iterator.release();
  }
  std::unique_ptr<ZYLCXVertexBnddIter> iterator(NewIterator<ZYLCXVertexBnddIter>());
  iterator->SetVertex(static_cast<ZYLCXVertex*>(this), body);
  return iterator.release();
}

ZYLBoundaryIterator* ZYLCXFace::CreateBoundaryIterator() { return ZYLCXCell::CreateBoundaryIterator(); }

ZYLBoundedCellsIterator* ZYLCXFace::CreateBoundedCellsIterator(ZYLBody* body) {
  // Held by a unique_ptr because SetFace raises for a null body, a face without a definite
  // orientation and similar cases.
  std::unique_ptr<ZYLCXFaceBnddIter> iterator(NewIterator<ZYLCXFaceBnddIter>());
  iterator->SetFace(this, body);
  return iterator.release();
}

ZYLBoundaryIterator* ZYLCXVolume::CreateBoundaryIterator() { return ZYLCXCell::CreateBoundaryIterator(); }

ZYLBoundedCellsIterator* ZYLCXVolume::CreateBoundedCellsIterator(ZYLBody* body) {
  std::unique_ptr<ZYLCXVolumeBnddIter> iterator(NewIterator<ZYLCXVolumeBnddIter>());
  iterator->SetVolume(this, body);
  return iterator.release();
}
