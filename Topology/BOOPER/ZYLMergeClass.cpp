#include "ZYLMergeClass.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathBox.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLSimplifyTools.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLTopologyErrors.h"

using namespace ZYLSimplifyTools;

int ZYLSimplifyIndexKey() {
  static const int key = ZYLGiveUniqueAttributeKey();
  return key;
}

int ZYLSimplifyClassKey() {
  static const int key = ZYLGiveUniqueAttributeKey();
  return key;
}

namespace {

// The best corner a volume's start face must not exceed.
constexpr double kFarCorner = 1000000.0;

ZYLCXDomain* CXDomain(ZYLDomain* domain) { return domain ? dynamic_cast<ZYLCXDomain*>(domain->GetImpl()) : nullptr; }

// The orientations of the cells a domain uses, to ask cell by cell: a
// shell answers from its faces' own records; another domain is read once
// (its own answer walks every use). A shell gives a face only an
// orientation: below its faces it never names one, so a lower cell takes
// the fallback without the shell's answer (which gathers every cell of
// every face of the shell, once per call).
class DomainOrientations {
 public:
  explicit DomainOrientations(ZYLDomain* domain) : _domain(CXDomain(domain)) {
    _shell = dynamic_cast<ZYLCXShell*>(_domain) != nullptr;
    if (!_domain || _shell) return;
    _read = true;
    const int32_t count = _domain->GetNbCellUses();
    for (int32_t rank = 1; rank <= count; ++rank) {
      short orientation = 2;
      ZYLCXCell* cell = _domain->GetCell(rank, &orientation);
      if (!cell) continue;
      const auto [at, added] = _uses.try_emplace(cell->GetCellInterface(), orientation);
      if (!added) at->second = 2;
    }
  }
  // The orientation of cell when the domain uses it once, else fallback.
  short Of(ZYLCell* cell, short fallback) const {
    short orientation = 2;
    if (_read) {
      const auto at = _uses.find(cell);
      if (at != _uses.end()) orientation = at->second;
    } else if (_shell && LowerThanFace(cell)) {
      orientation = 2;
    } else if (!_domain || !_domain->Owns(cell, &orientation)) {
      orientation = 2;
    }
    return orientation == 1 || orientation == -1 ? orientation : fallback;
  }

 private:
  static bool LowerThanFace(ZYLCell* cell) {
    auto* impl = cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr;
    return impl && impl->GetLowDimension() < 2;
  }

  ZYLCXDomain* _domain;
  bool _read = false;
  bool _shell = false;
  std::unordered_map<ZYLCell*, short> _uses;
};

// The class edges stay locked against the engine for the time of the
// edge merge, and are unlocked on every exit.
class EdgeLocks {
 public:
  ~EdgeLocks() { Release(); }
  void Lock(ZYLCXCell* cell) {
    cell->RestrictivedTemporaryLock(1, 1);
    _locked.push_back(cell);
  }
  void Release() noexcept {
    for (ZYLCXCell* cell : _locked) cell->RestrictivedTemporaryLock(0, 0);
    _locked.clear();
  }

 private:
  std::vector<ZYLCXCell*> _locked;
};

// The index attributes on the bounding cells, removed on every exit.
class IndexMarks {
 public:
  explicit IndexMarks(const std::vector<ZYLCell*>& cells) : _cells(cells) {
    for (size_t i = 0; i < _cells.size(); ++i)
      _cells[i]->PutAttribute(ZYLSimplifyIndexKey(), reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)),
                              sizeof(int32_t), 1);
  }
  ~IndexMarks() {
    for (ZYLCell* cell : _cells) cell->DeleteAttribute(ZYLSimplifyIndexKey());
  }
  IndexMarks(const IndexMarks&) = delete;
  IndexMarks& operator=(const IndexMarks&) = delete;
  // The 0-based place of cell in the lists, -1 when unmarked.
  static int64_t PlaceOf(ZYLCell* cell) {
    int size = 0;
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(cell->GetAttribute(ZYLSimplifyIndexKey(), size))) - 1;
  }

 private:
  const std::vector<ZYLCell*>& _cells;
};

void RemoveFromFactory(ZYLGeoFactory* factory, ZYLCXTopology* object) {
  if (object && !object->IsDeleted()) factory->Remove(static_cast<ZYLKRNObject*>(object), 0);
}

// Whether a domain a merged cell let go is still another's: frozen (an
// operand's), or used by a cell that stays (a duplicated face shares the
// untouched loops of its original, and the original is beside the
// result). Removed, such a loop would leave the operand's face without
// its boundary and be written as a reference to no object.
bool DomainHeldElsewhere(ZYLCXDomain* domain) {
  if (!domain->IsModifiable()) return true;
  for (int32_t i = 0; i < domain->GetNumberOfUpwardLinks(); ++i) {
    ZYLCXLinkType type;
    ZYLCXTopology* user = domain->GetUpwardLink(i, type);
    if (user && !user->IsDeleted() && user->CastToCell()) return true;
  }
  return false;
}

// Detaches every domain of cell and removes each from the factory unless it
// may not be removed or is still another's.
void RemoveOwnDomains(ZYLGeoFactory* factory, ZYLCell* cell) {
  for (int n = cell->GetNbDomains(); n > 0; --n) {
    ZYLDomain* domain = cell->GetDomain(1);
    if (!domain) break;
    cell->RemoveDomain(domain);
    ZYLCXDomain* cx = CXDomain(domain);
    if (cx && !(cx->GetFlags() & ZYLKRNObject::FlagNotRemovable) && !DomainHeldElsewhere(cx))
      RemoveFromFactory(factory, cx);
  }
}

// How many times the loops of the class cells use each edge.
std::unordered_map<ZYLCell*, uint32_t> UsesInClassLoops(ZYLCellTagHashTable* cls) {
  std::unordered_map<ZYLCell*, uint32_t> uses;
  for (int i = 0; i < cls->Size(); ++i) {
    ZYLCell* face = cls->Get(i);
    for (int d = 1; d <= face->GetNbDomains(); ++d) {
      ZYLDomain* loop = face->GetDomain(d);
      for (int c = 1; loop && c <= loop->GetNbCellUses(); ++c) ++uses[loop->GetCell(c, nullptr)];
    }
  }
  return uses;
}

// The class cells leave the factory (with their own domains when
// withDomains is set), the modifiable ones only; each leaves the class table
// first, which then holds only the cells that stay.
void RemoveClassCells(ZYLGeoFactory* factory, ZYLCellTagHashTable* cls, bool withDomains) {
  std::vector<ZYLCell*> leaving;
  for (int i = 0; i < cls->Size(); ++i)
    if (cls->Get(i)->IsModifiable()) leaving.push_back(cls->Get(i));
  for (ZYLCell* cell : leaving) {
    cls->Remove(cell);
    if (withDomains) RemoveOwnDomains(factory, cell);
    RemoveFromFactory(factory, CX(cell));
  }
}

// The uses of edge in edge domains that its subdivision edge curves
// account for.
uint32_t EdgeCurvesInDomains(ZYLCXEdge* edge) {
  uint32_t uses = 0;
  std::vector<ZYLSubdOccurence*> occurrences;
  edge->GetCopySubdEdges(occurrences);
  for (ZYLSubdOccurence* occurrence : occurrences) {
    if (!occurrence || occurrence->GetDimension() != 1) continue;
    auto* subd = static_cast<ZYLSubdEdge*>(occurrence);
    if (subd->IsEdgeCurve() == ZYLSubdTrue && static_cast<ZYLSubdEdgeCurve*>(subd)->RetrieveEdgeDomain()) ++uses;
  }
  return uses;
}

// The attributes of from that to does not carry yet.
void CopyAttributes(ZYLCell* from, ZYLCell* to) {
  ZYLKRNObject* source = from->GetKRNObject();
  if (!source) return;
  std::vector<int> keys;
  source->GetAttributeKeys(keys);
  for (const int key : keys) {
    int size = 0;
    if (to->GetAttribute(key, size)) continue;
    void* value = from->GetAttribute(key, size);
    to->PutAttribute(key, value, size, 0);
  }
}

// The new edge's orientation in a chain whose first edge has orientation:
// kept when they share their first or second vertex, turned when they
// cross; anything else 0x2000d.
short ChainOrientation(ZYLCXEdge* created, ZYLCXEdge* chainEdge, short orientation) {
  ZYLCXVertex* n1 = created->GetStartVertex();
  ZYLCXVertex* n2 = created->GetEndVertex();
  ZYLCXVertex* c1 = chainEdge->GetStartVertex();
  ZYLCXVertex* c2 = chainEdge->GetEndVertex();
  if (n2 == c2 || n1 == c1) return orientation;
  if (n2 == c1 || n1 == c2) return static_cast<short>(-orientation);
  Raise(ZYLSubdErrAbort, 150);
}

// Whether the new edge and a chain edge share a vertex: the rule above
// gives the new edge its orientation in the chain edge's place.
bool MeetsChain(ZYLCXEdge* created, ZYLCXEdge* chainEdge) {
  if (!created || !chainEdge) return false;
  ZYLCXVertex* const ends[2] = {chainEdge->GetStartVertex(), chainEdge->GetEndVertex()};
  for (ZYLCXVertex* vertex : {created->GetStartVertex(), created->GetEndVertex()})
    if (vertex && (vertex == ends[0] || vertex == ends[1])) return true;
  return false;
}

// The place of the chain's first edge in a domain whose uses are all class
// edges (entries, in the domain's order; edgeOf gives an entry's edge): a
// whole closed curve merged into one edge on its one free vertex has no
// head to skip, and its chain starts at an edge on that vertex. The first
// entry when none meets the new edge.
template <typename Entry, typename EdgeOf>
size_t ChainHead(const std::vector<Entry>& entries, ZYLCXEdge* created, EdgeOf edgeOf) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (MeetsChain(created, edgeOf(entries[i]))) return i;
  return 0;
}

// A wire: its cells again, the new edge in place of the class's chain.
void RebuildWire(ZYLDomain* wire, ZYLCellTagHashTable* cls, ZYLCell* created) {
  struct Entry {
    ZYLCell* cell;
    short orientation;
  };
  std::vector<Entry> entries;
  const int count = wire->GetNbCellUses();
  entries.reserve(static_cast<size_t>(count));
  for (int rank = 1; rank <= count; ++rank) {
    short orientation = 1;
    ZYLCell* cell = wire->GetCell(rank, &orientation);
    entries.push_back({cell, orientation});
  }
  // A closed wire's chain may run over its end: its head part goes with
  // its tail part. An open wire keeps the chain where it is.
  auto* chain = dynamic_cast<ZYLCXEdgeDomain*>(CXDomain(wire));
  const bool closed = chain && chain->IsClosed();
  for (const Entry& entry : entries) wire->RemoveCell(entry.cell);
  auto* createdEdge = dynamic_cast<ZYLCXEdge*>(CX(created));
  size_t i = 0;
  while (closed && i < entries.size() && cls->Locate(entries[i].cell)) ++i;
  bool placed = false;
  for (; i < entries.size(); ++i) {
    if (!cls->Locate(entries[i].cell)) {
      wire->AddCell(entries[i].cell, entries[i].orientation);
      continue;
    }
    if (placed) continue;
    wire->AddCell(created,
                  ChainOrientation(createdEdge, dynamic_cast<ZYLCXEdge*>(CX(entries[i].cell)), entries[i].orientation));
    placed = true;
  }
  if (!placed && !entries.empty()) {
    const Entry& head =
        entries[ChainHead(entries, createdEdge, [](const Entry& e) { return dynamic_cast<ZYLCXEdge*>(CX(e.cell)); })];
    wire->AddCell(created, ChainOrientation(createdEdge, dynamic_cast<ZYLCXEdge*>(CX(head.cell)), head.orientation));
  }
}

// Gives the edge's use in face on side the p-curve with the edge's own
// points at its vertices: the points go in the p-curve's direction, the
// edge's end first where the p-curve runs against the edge.
void SetPCurveKeepingPoints(ZYLCXEdge* edge, ZYLCXCell* face, short side, ZYLPCurve* pcurve) {
  short curveOrientation = 2;
  ZYLEdgeCurve* curve = edge->GetCurve(&curveOrientation);
  const int product = (curve && pcurve ? curve->GetOrientation(pcurve) : 0) * curveOrientation;
  if (product != 1 && product != -1) Raise(ZYLSubdErrInvalidBoolean, 300);
  ZYLPointOnEdgeCurve* first = edge->GetStartPointOnEdgeCurve();
  ZYLPointOnEdgeCurve* second = edge->GetEndPointOnEdgeCurve();
  if (product == -1) std::swap(first, second);
  edge->SetGeometryOnFace(face, side, pcurve, first, second);
}

// The loop of face: its edges again, the new edge in place of the class's
// chain, each with its p-curve on the face.
void RebuildLoop(ZYLCell* faceItf, ZYLDomain* loop, ZYLCellTagHashTable* cls, ZYLCell* created) {
  auto* face = dynamic_cast<ZYLCXFace*>(CX(faceItf));
  auto* loopCX = dynamic_cast<ZYLCXEdgeDomain*>(CXDomain(loop));
  if (!face || !loopCX) Raise(ZYLSubdErrAbort, 200);
  if (Debug()) Trace() << "Mise a jour de " << faceItf->GetPersistentTag() << "\n";
  struct Entry {
    ZYLCXEdge* edge;
    short orientation;
    ZYLPCurve* pcurve;
  };
  std::vector<Entry> entries;
  const int count = loop->GetNbCellUses();
  for (int rank = 1; rank <= count; ++rank) {
    short orientation = 1;
    auto* edge = dynamic_cast<ZYLCXEdge*>(CX(loop->GetCell(rank, &orientation)));
    if (!edge) Raise(ZYLSubdErrAbort, 212);
    entries.push_back({edge, orientation, edge->GetGeometryOnFace(face, orientation, nullptr, nullptr, nullptr)});
  }
  EdgeLocks locks;
  for (const Entry& entry : entries) {
    locks.Lock(entry.edge);
    faceItf->RemoveBoundingCell(entry.edge->GetCellInterface());
  }
  auto* createdEdge = dynamic_cast<ZYLCXEdge*>(CX(created));
  auto add = [&](ZYLCXEdge* edge, short orientation, ZYLPCurve* pcurve) {
    faceItf->AddBoundingCell(edge->GetCellInterface(), orientation, loop);
    if (pcurve) SetPCurveKeepingPoints(edge, face, orientation, pcurve);
    if (Debug())
      Trace() << "...l'arete " << edge->GetPersistentTag() << " borde la face " << faceItf->GetPersistentTag() << "\n";
  };
  const auto inClass = [&](size_t k) { return cls->Locate(entries[k].edge->GetCellInterface()) != nullptr; };
  size_t i = 0;
  while (i < entries.size() && inClass(i)) ++i;
  const size_t start = i;
  bool placed = false;
  auto place = [&](const Entry& chainFirst) {
    add(createdEdge, ChainOrientation(createdEdge, chainFirst.edge, chainFirst.orientation), chainFirst.pcurve);
    placed = true;
  };
  // The new edge takes the place of each run of the class's edges: once,
  // or twice on a seam of the face (a run on either side, each with its
  // own p-curve). A run over the loop's end starts in its tail.
  for (; i < entries.size(); ++i) {
    if (!inClass(i)) {
      add(entries[i].edge, entries[i].orientation, entries[i].pcurve);
      continue;
    }
    if (!placed || !inClass(i - 1)) place(entries[i]);
  }
  if (!placed && !entries.empty())
    place(entries[ChainHead(entries, createdEdge, [](const Entry& e) { return e.edge; })]);
  else if (start > 0 && !inClass(entries.size() - 1))
    place(entries[0]);
  locks.Release();
  loopCX->Done();
}

// The cell the new face's boundary walk starts from.
size_t StartCell(int dimension, const std::vector<ZYLCell*>& bounding, const std::vector<ZYLCell*>& bounded) {
  size_t start = bounding.size();
  if (dimension == 2) {
    double best = 0;
    for (size_t i = 0; i < bounding.size(); ++i) {
      auto* edge = dynamic_cast<ZYLCXEdge*>(CX(bounding[i]));
      if (!edge) continue;
      if (Debug()) {
        Trace() << " > Edge " << edge->GetPersistentTag() << " Vtx";
        if (edge->GetStartVertex()) Trace() << " " << edge->GetStartVertex()->GetPersistentTag();
        if (edge->GetEndVertex()) Trace() << " " << edge->GetEndVertex()->GetPersistentTag();
        Trace() << "\n";
      }
      const ZYLSurLimits* box = edge->Get2DBoundingBox(CX(bounded[i]));
      if (!box) continue;
      ZYLSurParam low;
      box->GetLow(low);
      if (start == bounding.size() || low.GetParamU() <= best) start = i, best = low.GetParamU();
    }
  } else {
    double corner[3] = {kFarCorner, kFarCorner, kFarCorner};
    for (size_t i = 0; i < bounding.size(); ++i) {
      ZYLMathBox box;
      bounding[i]->GetBoundingBox(box);
      const ZYLMathPoint low = box.GetLow();
      const double xyz[3] = {low.GetX(), low.GetY(), low.GetZ()};
      if (xyz[0] <= corner[0] && xyz[1] <= corner[1] && xyz[2] <= corner[2]) {
        start = i;
        for (int c = 0; c < 3; ++c) corner[c] = xyz[c];
      }
    }
  }
  if (start == bounding.size()) Raise(ZYLSubdErrInvalidBoolean, 285);
  return start;
}

// Gives the edge, bounding the new face on side, its p-curve on the face
// (the one it has on the class face it bounded).
void PCurveOnNewFace(ZYLCXEdge* edge, short side, ZYLCell* classFace, ZYLCell* newFace) {
  ZYLCXCell* oldFace = CX(classFace);
  ZYLPCurve* pcurve = edge->GetGeometryOnFace(oldFace, side, nullptr, nullptr, nullptr);
  if (!pcurve) pcurve = edge->GetGeometryOnFace(oldFace, static_cast<short>(-side), nullptr, nullptr, nullptr);
  SetPCurveKeepingPoints(edge, CX(newFace), side, pcurve);
}

void BuildEdgeBoundary(ZYLCell* newCell, const std::vector<ZYLCell*>& bounding, const std::vector<ZYLCell*>& bounded) {
  if (bounding.size() != 2) {
    ZYLKRNOutput::GetErrorOutput() << "Invalid number of vertices when simplifying vertices\n";
    Raise(ZYLSubdErrInvalidBoolean, 320);
  }
  auto* created = dynamic_cast<ZYLCXEdge*>(CX(newCell));
  ZYLPointOnEdgeCurve* points[2] = {};
  double params[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    auto* vertex = dynamic_cast<ZYLCXVertex*>(CX(bounding[i]));
    auto* edge = dynamic_cast<ZYLCXEdge*>(CX(bounded[i]));
    if (!vertex || !edge) Raise(ZYLSubdErrAbort, 328);
    const short side = edge->GetStartVertex() == vertex ? 1 : edge->GetEndVertex() == vertex ? -1 : 0;
    if (side == 0) Raise(ZYLSubdErrAbort, 331);
    points[i] = vertex->GetGeometryOnEdge(edge, side);
    if (!points[i]) Raise(ZYLSubdErrAbort, 334);
    params[i] = points[i]->GetParam().GetParam();
  }
  short orientation = 1;
  created->GetCurve(&orientation);
  const short s = params[0] < params[1] ? 1 : -1;
  const int first = orientation * s == 1 ? 0 : 1;
  newCell->AddBoundingCell(bounding[first], 1, nullptr);
  newCell->AddBoundingCell(bounding[1 - first], -1, nullptr);
  created->SetVerticesPointsOnEdgeCurve(points[first], points[1 - first]);
}

}  // namespace

void BuildDomain(ZYLBody* body, ZYLCell* newCell, ZYLCellTagHashTable*, const std::vector<ZYLCell*>& bounding,
                 const std::vector<short>& sides, const std::vector<ZYLCell*>& bounded) {
  if (bounding.empty()) {
    ZYLKRNOutput::GetErrorOutput() << "Invalid number of bounding cells\n";
    Raise(ZYLSubdErrInvalidBoolean, 350);
  }
  const int k = newCell->GetDimension();
  if (k == 1) return BuildEdgeBoundary(newCell, bounding, bounded);
  IndexMarks marks(bounding);
  ZYLCellTagHashTable work(static_cast<int>(bounding.size()));
  for (ZYLCell* cell : bounding) work.Insert(cell);
  if (Debug()) {
    for (size_t i = 0; i < bounding.size(); ++i) Trace() << " " << bounding[i]->GetPersistentTag() << "(" << sides[i] << ")";
    Trace() << " bordent les cellules";
    for (ZYLCell* cell : bounded) Trace() << " " << cell->GetPersistentTag();
    Trace() << " pour former " << newCell->GetPersistentTag() << "\n";
  }
  ZYLCell* start = bounding[StartCell(k, bounding, bounded)];
  bool firstDomain = true;
  std::vector<Use> around;
  while (work.Size() > 0) {
    ZYLDomain* domain = body->CreateDomain(static_cast<short>(k - 1), static_cast<short>(k), firstDomain ? 1 : -1);
    newCell->AddDomain(domain);
    firstDomain = false;
    std::deque<ZYLCell*> queue{start};
    while (!queue.empty()) {
      ZYLCell* cell = queue.front();
      queue.pop_front();
      const int64_t place = IndexMarks::PlaceOf(cell);
      if (place < 0) Raise(ZYLSubdErrAbort, 375);
      const short side = sides[static_cast<size_t>(place)];
      newCell->AddBoundingCell(cell, side, domain);
      if (k == 2) {
        auto* edge = dynamic_cast<ZYLCXEdge*>(CX(cell));
        if (!edge) Raise(ZYLSubdErrAbort, 381);
        PCurveOnNewFace(edge, side, bounded[static_cast<size_t>(place)], newCell);
        ZYLCXVertex* pivot = side == 1 ? edge->GetEndVertex() : edge->GetStartVertex();
        if (pivot) {
          BoundedCells(pivot->GetCellInterface(), body, around);
          for (const Use& use : around) {
            if (use.cell == cell || !work.Locate(use.cell)) continue;
            const int64_t next = IndexMarks::PlaceOf(use.cell);
            if (next < 0 || use.side * sides[static_cast<size_t>(next)] == -1) continue;
            if (Debug())
              Trace() << "  Ajout de la cellule bordante " << use.cell->GetPersistentTag() << " pivot suivant "
                      << pivot->GetPersistentTag() << "\n";
            queue.push_back(use.cell);
            break;
          }
        }
      } else {
        std::vector<Use> edges;
        BoundingCells(cell, edges);
        for (const Use& edge : edges) {
          BoundedCells(edge.cell, body, around);
          for (const Use& use : around)
            if (use.cell != cell && work.Locate(use.cell)) {
              work.Remove(use.cell);
              queue.push_back(use.cell);
              break;
            }
        }
      }
      work.Remove(cell);
    }
    if (k == 2)
      if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(CXDomain(domain))) loop->Done();
    if (work.Size() > 0) start = work.Get(0);
  }
}

ZYLCell* MergeClass(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain, ZYLCellTagHashTable* cls,
                    ZYLCellTagHashTable* joining, int m, ZYLGeometry* support) {
  if (m == 0 || !cls || cls->Size() == 0) return nullptr;
  if (Debug()) {
    Trace() << "\nSimplification du paquet de cellules ";
    TraceTags(Trace(), cls);
    Trace() << "\n";
  }
  // The reference cell. A chain of edges takes its support from its first
  // end edge: the new edge's vertices keep their points on the ends' curve,
  // on which the support unification put both ends, while an edge inside
  // the chain may lie on another curve (a closed chain has only the edges
  // at its one free vertex for ends).
  if (m == 1 && !support) {
    ZYLCXEdge* ends[2] = {};
    if (ChainEnds(*cls, joining, ends) > 0) support = ends[0]->GetGeometry(nullptr);
  }
  ZYLCell* reference = nullptr;
  short supportOrientation = 2;
  for (int i = 0; i < cls->Size() && !reference; ++i) {
    short orientation = 2;
    ZYLGeometry* own = Support(cls->Get(i), &orientation);
    if (!support || own == support) reference = cls->Get(i), supportOrientation = orientation;
  }
  if (!reference) Raise(ZYLSubdErrAbort, 420);
  const bool domainOfClass = domain && domain->GetLowDimension() == m;
  const DomainOrientations orientations(domain);
  const short referenceOrientation =
      m >= 2 && domainOfClass ? orientations.Of(reference, supportOrientation) : supportOrientation;
  if ((supportOrientation != 1 && supportOrientation != -1) ||
      (referenceOrientation != 1 && referenceOrientation != -1))
    Raise(ZYLSubdErrAbort, 426);

  // The separators that bound class cells, and the cells met twice.
  ZYLCellTagHashTable inner;
  std::unordered_set<ZYLCell*> seen, shared;
  std::vector<Use> uses;
  for (int i = 0; i < cls->Size(); ++i) {
    BoundingCells(cls->Get(i), uses);
    for (const Use& use : uses) {
      if (joining->Locate(use.cell)) inner.Insert(use.cell);
      if (!seen.insert(use.cell).second) shared.insert(use.cell);
    }
  }
  // The outer boundary.
  std::vector<ZYLCell*> bounding, bounded;
  std::vector<short> sides;
  for (int i = 0; i < cls->Size(); ++i) {
    ZYLCell* cell = cls->Get(i);
    short own = 1;
    Support(cell, &own);
    const short orientation = orientations.Of(cell, own);
    BoundingCells(cell, uses);
    for (const Use& use : uses) {
      // A chain of edges whose ends meet (a whole closed curve) keeps the
      // vertex there as both ends of the new edge.
      if (m != 1 && !joining->Locate(use.cell) && shared.count(use.cell)) joining->Insert(use.cell);
      if (joining->Locate(use.cell)) continue;
      const short side = orientation == referenceOrientation ? use.side : static_cast<short>(-use.side);
      bounding.push_back(use.cell);
      sides.push_back(side);
      bounded.push_back(cell);
      if (Debug())
        Trace() << "AllBound..  bounded= " << CX(cell)->IsA() << "_" << cell->GetPersistentTag()
                << " bounding= " << CX(use.cell)->IsA() << "_" << use.cell->GetPersistentTag() << " Side= " << side
                << "\n";
    }
  }
  if (Debug()) {
    Trace() << "par les cellules ";
    TraceTags(Trace(), &inner);
    Trace() << "\n";
  }
  // The new cell on the reference's support.
  ZYLCell* created = body->CreateCell(static_cast<short>(m));
  if (ZYLGeometry* geometry = Support(reference)) {
    if (auto* face = dynamic_cast<ZYLCXFace*>(CX(created))) face->SetGeometry(geometry, supportOrientation);
    if (auto* edge = dynamic_cast<ZYLCXEdge*>(CX(created))) edge->SetGeometry(geometry, supportOrientation);
  }
  if (Debug()) Trace() << "Creation de NewCell " << created->GetPersistentTag() << "\n";
  // A new cell whose boundary cannot be built leaves the factory again.
  try {
    BuildDomain(body, created, joining, bounding, sides, bounded);
  } catch (...) {
    ZYLSubdQuietly([&] {
      RemoveOwnDomains(factory, created);
      RemoveFromFactory(factory, CX(created));
    });
    throw;
  }
  // Journalled once the new face stands, while the old ones are whole.
  if (m == 2)
    if (ZYLKRNJournalList* journal = GetParameters()->GetJournal()) {
      ZYLListPtrZYLGeometry olds, news;
      for (int i = 0; i < cls->Size(); ++i) olds.Append(cls->Get(i));
      news.Append(created);
      journal->Report(MergeItemType, olds, news);
    }

  // The separators leave; inner edges of a face class leave the factory.
  const std::unordered_map<ZYLCell*, uint32_t> classUses =
      m == 2 ? UsesInClassLoops(cls) : std::unordered_map<ZYLCell*, uint32_t>();
  while (inner.Size() > 0) {
    ZYLCell* cell = inner.Get(0);
    joining->Remove(cell);
    inner.Remove(cell);
    if (m == 2) {
      RemoveOwnDomains(factory, cell);
      // An edge that a loop outside the class still holds (a face of a
      // piece the trim dropped) stays, as in the edge merge below.
      auto* edge = dynamic_cast<ZYLCXEdge*>(CX(cell));
      const auto inClass = classUses.find(cell);
      if (!edge || edge->GetTopologyUsage() <= (inClass == classUses.end() ? 0u : inClass->second))
        RemoveFromFactory(factory, CX(cell));
    }
  }

  if (m == 1) {
    EdgeLocks locks;
    for (int i = 0; i < cls->Size(); ++i) locks.Lock(CX(cls->Get(i)));
    // A domain of edges only: a wire.
    if (dynamic_cast<ZYLCXWire*>(CXDomain(domain))) {
      RebuildWire(domain, cls, created);
    } else {
      std::vector<Use> faces;
      BoundedCells(cls->Get(0), body, faces);
      // A seam's face bounds it on both sides: its loop is rebuilt once.
      std::vector<ZYLDomain*> rebuilt;
      for (const Use& use : faces) {
        if (std::find(rebuilt.begin(), rebuilt.end(), use.domain) != rebuilt.end()) continue;
        rebuilt.push_back(use.domain);
        RebuildLoop(use.cell, use.domain, cls, created);
      }
    }
    for (int i = 0; i < cls->Size(); ++i) {
      ZYLCell* edge = cls->Get(i);
      if (!edge->IsModifiable()) continue;
      auto* cx = dynamic_cast<ZYLCXEdge*>(CX(edge));
      // A piece of a chain still counted in edge domains that its
      // subdivision edge curves no longer account for (a piece of an
      // intersection curve) cannot let its vertices go one by one: it
      // leaves the factory with them below.
      if (cx->GetTopologyUsage() != EdgeCurvesInDomains(cx)) continue;
      if (ZYLCXVertex* start = cx->GetStartVertex()) edge->RemoveBoundingCell(start->GetCellInterface());
      if (ZYLCXVertex* end = cx->GetEndVertex()) edge->RemoveBoundingCell(end->GetCellInterface());
    }
    locks.Release();
    // An edge that a loop outside the body still holds (a face the boolean
    // left beside its result) stays in the factory: removed, it would be
    // written as a reference to no object and the container would no
    // longer read back.
    std::vector<ZYLCell*> held;
    for (int i = 0; i < cls->Size(); ++i)
      if (auto* cx = dynamic_cast<ZYLCXEdge*>(CX(cls->Get(i))); cx && cx->GetTopologyUsage() > 0)
        held.push_back(cls->Get(i));
    for (ZYLCell* edge : held) cls->Remove(edge);
    RemoveClassCells(factory, cls, false);
    return created;
  }

  if (domainOfClass) {
    short orientation = 2;
    ZYLCXDomain* cxDomain = CXDomain(domain);
    if (m == 2 && cxDomain)
      if (ZYLCell* owner = cxDomain->GetOwningCell(body)) {
        orientation = CX(reference)->GetMatterSide(owner);
        if (orientation != 1 && orientation != -1) Raise(ZYLSubdErrInvalidBoolean, 520);
      }
    if (orientation == 2 && cxDomain) cxDomain->GetCellRank(reference, &orientation);
    // A shell lets its faces go in one pass over its list.
    if (auto* shell = dynamic_cast<ZYLCXShell*>(cxDomain)) {
      std::vector<ZYLSubdBoundingFace*> faces;
      for (int i = 0; i < cls->Size(); ++i)
        if (auto* face = dynamic_cast<ZYLCXFace*>(CX(cls->Get(i))); face && face->GetSubdFace())
          faces.push_back(face->GetSubdFace());
      shell->UnlinkFaces(faces, 1);
    } else {
      for (int i = 0; i < cls->Size(); ++i) domain->RemoveCell(cls->Get(i));
    }
    for (int i = 0; i < cls->Size(); ++i) CopyAttributes(cls->Get(i), created);
    RemoveClassCells(factory, cls, true);
    domain->AddCell(created, orientation);
    return created;
  }
  for (int i = 0; i < cls->Size(); ++i) {
    ZYLCell* cell = cls->Get(i);
    BoundedCells(cell, body, uses);
    for (const Use& use : uses) {
      if (i == 0) use.cell->AddBoundingCell(created, use.side, use.domain);
      use.cell->RemoveBoundingCell(cell);
    }
    CopyAttributes(cell, created);
  }
  RemoveClassCells(factory, cls, true);
  return created;
}
