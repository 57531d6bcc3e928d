// The splits of a concrete edge in place (by a face, at a point on its
// edge curve, at a parameter, by the intersection edges that already cut
// it) and of every edge of a wire by a face.
//
// A concrete edge carries edge-curve subdivision edges (modelisable), the
// intersection edges that cut it (cutting) and confused edges. A split
// cuts the cutting edges first, recording the concrete edges their pieces
// stand for, then the first modelisable edge, whose pieces are matched
// one to one with the recorded edges (in order or reversed by their
// orientations against the edge) and fused with them, so that every kind
// of subdivision edge ends on the same new concrete edges.

#include "ZYLSplitEdges.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBooleanOperations.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLImposedCuttings.h"
#include "ZYLKRNOutput.h"
#include "ZYLOperatorInputsSave.h"
#include "ZYLMathError.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const SplitEdgesSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLSubdSplit";

[[noreturn]] void SplitEdgesRaise(int line) { ZYLSubdInternalRaise(ZYLSubdErrAbort, SplitEdgesSource, line); }
// Raised apart from SplitEdgesRaise, so that an orientation that is neither 1 nor -1 can be told
// by its identifier from missing structure.
[[noreturn]] void SplitEdgesRaiseOrientation(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, SplitEdgesSource, line);
}

// Null and foreign interfaces both answer null, so one test by the caller covers the two cases.
template <class Cell, class Interface>
Cell* SplitBehind(Interface* itf) {
  return itf ? dynamic_cast<Cell*>(itf->GetImpl()) : nullptr;
}

// The initial capacity of the occurrence arrays.
constexpr int32_t SplitSlots = 4;
// The edge type of the platform (an edge curve) and a split location.
constexpr uint32_t SplitEdgeCurveType = 0x3400003u;
// The codes handed out in locations. SplitLocationUnknown marks a piece whose position was not
// settled, and also the edge that SplitCuttingEdge hands back whole.
constexpr short SplitLocationOut = 1;
constexpr short SplitLocationIn = -1;
constexpr short SplitLocationOn = 0;
constexpr short SplitLocationUnknown = 10;
// The width of the framed message of a split without representative.
constexpr size_t SplitFrameWidth = 72;
// An impossible pair of positions.
constexpr uint32_t SplitUndetectedConfusion = 0x20010;

// Copies the pointers out, so callers may merge, isolate or delete subdivision edges while they
// walk the copy. The copy owns nothing, and an entry is not to be read once its edge has been
// deleted.
std::vector<ZYLSubdEdge*> SplitSubdEdges(const ZYLCXEdge* edge) {
  std::vector<ZYLSubdEdge*> out;
  for (int32_t i = 0; i < edge->GetNbOccurences(); ++i)
    if (auto* subd = dynamic_cast<ZYLSubdEdge*>(edge->GetOccurence(i))) out.push_back(subd);
  return out;
}

// The product of two orientations: 2 when either is unknown.
short SplitProduct(short a, short b) {
  // An unknown factor spreads through nested products: SplitProduct(SplitProduct(0, 1), 1) is 2,
  // which callers that test for 1 and -1 then refuse. With known factors,
  // SplitProduct(SplitProduct(-1, 1), -1) is 1.
  if ((a != 1 && a != -1) || (b != 1 && b != -1)) return ZYLSubdUnset;
  return static_cast<short>(a * b);
}

// The orientation of curve against reference (two edge curves): 1 for the
// same one, else as one holds the other; 0 when neither does.
short SplitCurveOrientation(ZYLEdgeCurve* reference, ZYLEdgeCurve* curve) {
  if (reference == curve) return 1;
  // The second question serves the case where curve holds reference and not the reverse. Its
  // answer needs no conversion, because 1 and -1 are each their own inverse.
  const short along = reference->GetOrientation(curve);
  return along ? along : curve->GetOrientation(reference);
}

// The engine's session flag for a split, off with the cleaner.
void SplitOpenSession(ZYLTopologicalOperator*, ZYLCXBody* creation) {
  ZYLSubdParameters* parameters = GetParameters();
  parameters->SetActiveBody(creation);
  parameters->SetSubdSession(ZYLSubdTrue);
}

// The clean-up of a split that failed, the print, and the error goes on.
void SplitCleanPrintAndRethrow(bool clean) {
  // To be called from inside a catch block, as the bare throw needs an exception in flight. It
  // does not return, so the return nullptr after each handler is not reached. The clean-up comes
  // first and runs quietly, so that the error that goes on is the one that stopped the split.
  // Errors of other types pass through without being printed.
  if (clean) ZYLSubdQuietly([] { ZYLSubdBooleanCleaner(nullptr, nullptr, 1); });
  try {
    throw;
  } catch (const ZYLErrorException& e) {
    ZYLBooleanPrintError(e);
    throw;
  }
}

// The end vertices of an edge held unmodifiable while it is split, that
// afterwards absorb the new end vertices (keep-vertices): the existing
// vertex objects stay the ends. The scope gives back what it took on
// every exit.
class SplitKeptVertices {
 public:
  // With keep 0 both slots stay null, which makes Absorb and the destructor do nothing; callers
  // can therefore create the scope and call Absorb without testing the option again.
  SplitKeptVertices(ZYLCXEdge* edge, int keep) {
    if (!keep) return;
    ZYLCXVertex *start = nullptr, *end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    Protect(0, start);
    Protect(1, end);
  }
  ~SplitKeptVertices() {
    for (ZYLCXVertex*& vertex : _vertices) Restore(vertex);
  }
  SplitKeptVertices(const SplitKeptVertices&) = delete;
  SplitKeptVertices& operator=(const SplitKeptVertices&) = delete;
  // Each protected vertex takes the new vertex at its end when it differs.
  void Absorb(ZYLCXVertex* first, ZYLCXVertex* last) {
    // Restore empties the slot, so the pointer is copied first for the merge, and the destructor
    // later finds null and does not release the vertex twice.
    ZYLCXVertex* made[2] = {first, last};
    for (int k = 0; k < 2; ++k) {
      ZYLCXVertex* kept = _vertices[k];
      Restore(_vertices[k]);
      if (kept && made[k] && made[k] != kept) kept->Merge(made[k]);
    }
  }

 private:
  void Protect(int k, ZYLCXVertex* vertex) {
    // A vertex that is already unmodifiable is left alone, otherwise Restore would unfreeze what
    // someone else froze. On a closed edge both ends are one vertex: it is held in slot 0 only, so
    // it is restored once and Absorb merges at the start alone.
    if (!vertex || !vertex->IsModifiable() || (k == 1 && vertex == _vertices[0])) return;
    vertex->SetFrozen(1);
    vertex->KRNAddRef();
    _vertices[k] = vertex;
  }
  static void Restore(ZYLCXVertex*& vertex) {
    if (!vertex) return;
    vertex->SetFrozen(0);
    vertex->KRNRelease();
    vertex = nullptr;
  }
  ZYLCXVertex* _vertices[2] = {nullptr, nullptr};
};

}  // namespace

// ------------------------------------------------- subdivision-edge queries

ZYLSubdEdge* GetSplitMasterSubdEdge(ZYLCXEdge* edge, ZYLPCurve* pcurve) {
  // The master is the one edge-curve subdivision edge that does not belong to a loop. A second
  // candidate raises, because the split could not tell which one to cut. Finding none raises only
  // when no p-curve was asked for; with a p-curve the answer is null and the caller has to test
  // it.
  if (!edge) SplitEdgesRaise(__LINE__);
  ZYLSubdEdge* master = nullptr;
  for (ZYLSubdEdge* subd : SplitSubdEdges(edge)) {
    if (subd->IsEdgeCurve() != ZYLSubdTrue) continue;
    auto* curve = static_cast<ZYLSubdBoundingEdge*>(subd);
    // Subdivision edges that bound a face through a loop are passed over; those of a wire, or
    // without any domain, stay candidates.
    if (ZYLCXEdgeDomain* domain = curve->RetrieveEdgeDomain(); domain && domain->IsLoop()) continue;
    if (pcurve && curve->ReturnPCurve() != pcurve) continue;
    if (master) SplitEdgesRaise(__LINE__);
    master = subd;
  }
  if (!master && !pcurve) SplitEdgesRaise(__LINE__);
  return master;
}

// Keeps the occurrences of dimension 0 that lie in a container. They are added to out, which is
// not emptied first.
void GetCuttingSubdVertices(ZYLCXVertex* vertex, ZYLSubdArrayOccurenceP& out) {
  if (!vertex) SplitEdgesRaise(__LINE__);
  for (int32_t i = 0; i < vertex->GetNbOccurences(); ++i)
    if (ZYLSubdOccurence* subd = vertex->GetOccurence(i); subd && subd->GetDimension() == 0 && subd->HasContainer())
      out.Add(subd);
}

void GetCuttingSubdEdges(ZYLCXEdge* edge, ZYLSubdArrayOccurenceP& out) {
  if (!edge) SplitEdgesRaise(__LINE__);
  for (ZYLSubdEdge* subd : SplitSubdEdges(edge))
    if (subd->IsIE() == ZYLSubdTrue) out.Add(subd);
}

// An edge goes to at most one of the two lists, the edge-curve test coming first. One that is
// neither an edge curve nor an intersection edge is left out of both; the cut deals with the
// confused ones among them in a walk of its own. The optional second array receives the cutting
// edges again.
void GetModelisableAndCuttingSubdEdges(ZYLCXEdge* edge, ZYLSubdArrayOccurenceP& edgeCurves,
                                       ZYLSubdArrayOccurenceP& cutting, ZYLSubdArrayOccurenceP* second) {
  if (!edge) SplitEdgesRaise(__LINE__);
  for (ZYLSubdEdge* subd : SplitSubdEdges(edge)) {
    if (subd->IsEdgeCurve() == ZYLSubdTrue) {
      edgeCurves.Add(subd);
    } else if (subd->IsIE() == ZYLSubdTrue) {
      cutting.Add(subd);
      if (second) second->Add(subd);
    }
  }
}

// The first intersection edge wins wherever it stands; without one, the last edge curve does.
// Occurrences curve A, intersection edge B, curve C answer B, while A and C alone answer C.
ZYLSubdEdge* GetOneLeaderEdge(ZYLCXEdge* edge) {
  if (!edge) SplitEdgesRaise(__LINE__);
  ZYLSubdEdge* lastCurve = nullptr;
  for (ZYLSubdEdge* subd : SplitSubdEdges(edge)) {
    if (subd->IsEdgeCurve() != ZYLSubdTrue) {
      if (subd->IsIE() == ZYLSubdTrue) return subd;
    } else {
      lastCurve = subd;
    }
  }
  if (!lastCurve) SplitEdgesRaise(__LINE__);
  return lastCurve;
}

// ------------------------------------------------------ the consistent cut

namespace {

// The concrete edge of a piece (a subdivision edge of a concrete edge).
ZYLCXEdge* SplitClassOf(ZYLSubdOccurence* piece) {
  ZYLCXCell* cell = piece ? piece->GetClass() : nullptr;
  ZYLCXEdge* edge = cell ? cell->CastToEdge() : nullptr;
  if (!edge) SplitEdgesRaise(__LINE__);
  return edge;
}

// Matches the pieces with the recorded concrete edges, in order (product
// 1) or reversed (-1): a recorded edge still the split one is replaced by
// the piece's, a different one absorbs it.
void SplitMatchPieces(ZYLCXEdge* split, std::vector<ZYLCXEdge*>& recorded, ZYLSubdArrayOccurenceP& pieces,
                      short product) {
  // Both lists must be equally long, since the pairing goes by rank alone. With three pieces and
  // product -1, recorded 0, 1 and 2 meet pieces 2, 1 and 0. A product other than -1, an unknown
  // one included, pairs them in order.
  const int32_t n = pieces.GetCount();
  if (static_cast<size_t>(n) != recorded.size()) SplitEdgesRaise(__LINE__);
  for (int32_t i = 0; i < n; ++i) {
    ZYLCXEdge* made = SplitClassOf(pieces[product == -1 ? n - 1 - i : i]);
    ZYLCXEdge*& known = recorded[static_cast<size_t>(i)];
    // known refers to the slot in recorded, so the replacement is what later rounds compare with.
    // The edge being split is replaced and not merged, which would otherwise fuse it with just one
    // of its own pieces.
    if (known == split) known = made;
    else if (known != made) known->Merge(made);
  }
}

// The relative orientation of two subdivision edges of one concrete edge.
ZYLSubdBoolean SplitRelative(ZYLSubdEdge* a, ZYLSubdEdge* b) {
  // Both orientations are measured against the same concrete edge, so their product compares the
  // two directly: 1 and -1 give -1, two edges running opposite ways. An unknown one raises here,
  // before it can reach ReportContents.
  const short relative = SplitProduct(a->GetOriVsClass(), b->GetOriVsClass());
  if (relative != 1 && relative != -1) SplitEdgesRaiseOrientation(__LINE__);
  return static_cast<ZYLSubdBoolean>(relative);
}

}  // namespace

// Brings the subdivision edges of one concrete edge to the same cuts, then cuts them so that their
// pieces share concrete edges. Contents are reported first, confused edge curves are paired with
// their cutting edge, the cutting edges are cut, and at most one remaining edge curve follows. The
// status is that of the last cut, or failed when nothing was cut. A given master is not deleted
// here, so the caller's pointer stays valid.
ZYLSubdStatus CutModelisableAndCuttingEdges(ZYLCXEdge* edge, ZYLSubdBoolean relimit, ZYLSubdArrayOccurenceP* results,
                                            ZYLSubdBoolean* orientation, int* count, ZYLSubdEdge* master) {
  if (!edge || !results || !orientation || !count) SplitEdgesRaise(__LINE__);
  // 1.
  ZYLSubdStatus status = ZYLSubdStatusFailed;
  ZYLSubdArrayOccurenceP modelisable(SplitSlots), cutting(SplitSlots);
  GetModelisableAndCuttingSubdEdges(edge, modelisable, cutting);
  // 2.
  for (int32_t i = 0; i < cutting.GetCount(); ++i)
    ReportOnModelisableAndCuttingEdges(dynamic_cast<ZYLEdge*>(edge->GetCellInterface()),
                                       static_cast<ZYLSubdEdge*>(cutting[i]), ZYLSubdTrue, ZYLSubdTrue);
  // Reporting is finished before the first cut because the matching further down demands the same
  // number of pieces from each edge. An edge curve confused with a cutting edge takes part as
  // well, with the orientation stored in the confusion and not one computed against the class.
  for (int32_t i = 0; i < cutting.GetCount(); ++i) {
    auto* c = static_cast<ZYLSubdEdge*>(cutting[i]);
    for (int32_t j = 0; j < modelisable.GetCount(); ++j) {
      auto* m = static_cast<ZYLSubdEdge*>(modelisable[j]);
      m->ReportContents(c, SplitRelative(m, c), ZYLSubdTrue);
    }
    if (ZYLSubdEdge* d = c->GetConfusedEdge(); d && d->IsEdgeCurve() == ZYLSubdTrue) {
      const ZYLSubdBoolean relative = c->RetrieveConfusionRelativeOri();
      if (relative != ZYLSubdTrue && relative != ZYLSubdFalse) SplitEdgesRaiseOrientation(__LINE__);
      c->ReportContents(d, relative, ZYLSubdTrue);
    }
  }
  // 3.
  ZYLSubdEdge* masterCutting = nullptr;
  ZYLSubdBoolean masterRelative = ZYLSubdUnset;
  std::vector<ZYLSubdEdge*> aside;
  for (int32_t i = 0; i < cutting.GetCount(); ++i) {
    auto* c = static_cast<ZYLSubdEdge*>(cutting[i]);
    ZYLSubdEdge* d = c->GetConfusedEdge();
    if (!d) continue;
    // Both edges are in cutting and each gets its own turn in the cut, so the confusion that ties
    // them is undone first.
    if (d->IsIE() == ZYLSubdTrue && cutting.Find(d) >= 0) {
      c->UnlinkConfusedEdge();
    } else if (d->IsEdgeCurve() == ZYLSubdTrue) {
      // The edge curve is taken off the list because its pieces are reached through the cutting
      // edge it is confused with; step 7 would otherwise pick it again. Not finding it means that
      // it is no occurrence of this concrete edge, which raises.
      if (modelisable.Remove(d) < 0) SplitEdgesRaise(__LINE__);
      // The master is remembered with its cutting edge and kept out of aside, since step 6 deletes
      // what is in there. Two cutting edges confused with the same master raise, as only one set
      // of pieces can become the result.
      if (d == master) {
        if (masterCutting) SplitEdgesRaise(__LINE__);
        masterCutting = c;
        masterRelative = c->RetrieveConfusionRelativeOri();
      } else {
        aside.push_back(d);
      }
    }
  }
  // 4.
  if (cutting.GetCount() > 0) {
    // Confused edges are brought up to date from one cutting edge, the first. Those whose own
    // confused edge is an intersection edge are passed over.
    auto* first = static_cast<ZYLSubdEdge*>(cutting[0]);
    for (ZYLSubdEdge* subd : SplitSubdEdges(edge)) {
      if (subd->IsCE() != ZYLSubdTrue) continue;
      ZYLSubdEdge* own = subd->GetConfusedEdge();
      if (own && own->IsIE() == ZYLSubdTrue) continue;
      subd->ReportContents(first, SplitRelative(subd, first), ZYLSubdTrue);
    }
  }
  // 5.
  std::vector<ZYLCXEdge*> recorded;
  // A flag of its own, and not a test for an empty vector, marks that the first round has been
  // recorded, even if that round gave no pieces.
  bool recordedSet = false;
  short o0 = ZYLSubdUnset;
  ZYLSubdArrayOccurenceP masterPieces(SplitSlots);
  for (int32_t i = 0; i < cutting.GetCount(); ++i) {
    auto* c = static_cast<ZYLSubdEdge*>(cutting[i]);
    if (c->IsIE() != ZYLSubdTrue) SplitEdgesRaise(__LINE__);
    *orientation = static_cast<ZYLSubdBoolean>(c->GetOriVsClass());
    // The first cutting edge sets the direction in which recorded is listed. Later edges compare
    // their orientation with this one to know whether their pieces run the same way.
    if (i == 0) o0 = c->GetOriVsClass();
    if (relimit == ZYLSubdTrue) c->_HomogenizeCuttings();
    status = c->Disconnect(results);
    // The cut put pieces in the place of c, which is then detached and deleted here. Its
    // orientation was therefore read before the cut.
    if (status == ZYLSubdStatusReplaced) {
      c->Isolate();
      delete c;
    }
    if (!recordedSet) {
      // The first cutting edge decides the list and its order; the following ones are matched
      // against it. If o0 is 1 and a later edge has -1, the product is -1 and its pieces are read
      // from the last to the first.
      for (int32_t k = 0; k < results->GetCount(); ++k) recorded.push_back(SplitClassOf((*results)[k]));
      *count = static_cast<int>(recorded.size());
      recordedSet = true;
    } else {
      SplitMatchPieces(edge, recorded, *results, SplitProduct(*orientation, o0));
    }
    if (c == masterCutting)
      for (int32_t k = 0; k < results->GetCount(); ++k) masterPieces.Add((*results)[k]);
    // Emptied in each round, so that the next cut's count holds its own pieces only. The master's
    // pieces have been copied to masterPieces just before.
    results->Flush();
  }
  // 6.
  if (status == ZYLSubdStatusReplaced)
    for (ZYLSubdEdge* d : aside) {
      // These edge curves were confused with cutting edges that have been replaced by pieces. They
      // are detached before being deleted, and the master is not among them.
      d->Isolate();
      delete d;
    }
  // 7.
  if (modelisable.GetCount() > 0) {
    // Only one edge curve is cut here: the master if it was not already reached through a cutting
    // edge, else the first one left. Without any cutting edge this is the whole split, and count
    // then comes from its pieces.
    ZYLSubdEdge* m = master && !masterCutting ? master : static_cast<ZYLSubdEdge*>(modelisable[0]);
    if (m->IsEdgeCurve() != ZYLSubdTrue) SplitEdgesRaise(__LINE__);
    auto* curve = static_cast<ZYLSubdEdgeCurve*>(m);
    results->Flush();
    // The steps build on each other: cuttings are homogenised and the boundary is disconnected,
    // then the vertex contents are sorted, and only then is the class cut. The pairing below goes
    // by rank and so depends on the pieces coming out in order.
    curve->HomogenizeCuttings();
    curve->DisconnectBoundary();
    curve->SortVerticesContents();
    status = curve->DisconnectClass(ZYLSubdTrue, results);
    *orientation = static_cast<ZYLSubdBoolean>(curve->GetOriVsClass());
    // The replaced edge curve is deleted unless it is the master, which the caller may still hold.
    // Its orientation has been read just above, while it surely exists.
    if (status == ZYLSubdStatusReplaced && curve != master) {
      curve->Isolate();
      delete curve;
    }
    if (recordedSet) {
      const int32_t n = results->GetCount();
      if (static_cast<size_t>(n) != recorded.size()) SplitEdgesRaise(__LINE__);
      const short product = SplitProduct(*orientation, o0);
      for (int32_t i = 0; i < n; ++i) {
        auto* piece = static_cast<ZYLSubdEdge*>((*results)[product == -1 ? n - 1 - i : i]);
        ZYLCXEdge* made = SplitClassOf(piece);
        ZYLCXEdge*& known = recorded[static_cast<size_t>(i)];
        if (known == made) continue;
        // A piece without confusion follows the rule of SplitMatchPieces: the edge being split
        // gives way to the new one, and another recorded edge absorbs it.
        if (!piece->GetConfusedEdge()) {
          if (known == edge) known = made;
          else known->Merge(made);
          continue;
        }
        // The piece's edge takes over the recorded one.
        ZYLPointOnEdgeCurve* start = known->GetStartPointOnEdgeCurve();
        ZYLPointOnEdgeCurve* end = known->GetEndPointOnEdgeCurve();
        for (ZYLSubdEdge* subd : SplitSubdEdges(known)) subd->AdaptOriVsClass(made);
        made->Merge(known);
        piece->NewChangePOECS(start, end);
        known = made;
      }
    } else {
      *count = results->GetCount();
    }
    if (recordedSet && *count != results->GetCount()) SplitEdgesRaise(__LINE__);
  }
  // 8.
  if (masterCutting) {
    // The result is rebuilt from the master's side: the edge confused with each piece of its
    // cutting edge is the master's own piece. A relative orientation of false reverses the walk,
    // so three pieces are taken as 2, 1, 0 and results follow the master's direction.
    results->Flush();
    const int32_t n = masterPieces.GetCount();
    for (int32_t k = 0; k < n; ++k) {
      auto* piece = static_cast<ZYLSubdEdge*>(masterPieces[masterRelative == ZYLSubdFalse ? n - 1 - k : k]);
      ZYLSubdEdge* confused = piece->GetConfusedEdge();
      if (!confused) SplitEdgesRaise(__LINE__);
      results->Add(confused);
    }
  }
  // 9.
  return status;
}

// Passing the edge curve as master makes results hold its own pieces and keeps it from being
// deleted here, even when it has been replaced. The orientation and the count are not handed on.
ZYLSubdStatus CutModelisableAndCuttingEdges(ZYLSubdEdgeCurve* edge, ZYLSubdArrayOccurenceP* results) {
  if (!edge || !results) SplitEdgesRaise(__LINE__);
  ZYLCXCell* cell = edge->GetClass();
  ZYLCXEdge* concrete = cell ? cell->CastToEdge() : nullptr;
  if (!concrete) SplitEdgesRaise(__LINE__);
  ZYLSubdBoolean orientation = ZYLSubdUnset;
  int count = 0;
  return CutModelisableAndCuttingEdges(concrete, ZYLSubdTrue, results, &orientation, &count, edge);
}

// ------------------------------------------------------ results of a split

namespace {

// The index of the k-th occurrence visited in order (2, not settled, is
// read in the array's order).
int32_t SplitVisit(int32_t k, int32_t n, ZYLSubdBoolean order) { return order == ZYLSubdFalse ? n - 1 - k : k; }

// The redundant imposed cuttings on both vertices of an edge, through an
// operator of its own (no factory, journal or body).
void SplitEliminateRedundancies(ZYLCXEdge* edge) {
  ZYLTopologicalOperator op(nullptr, nullptr, nullptr);
  ZYLCXVertex *start = nullptr, *end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  for (ZYLCXVertex* vertex : {start, end})
    if (vertex) op.EliminateCuttingRedondancies(dynamic_cast<ZYLVertex*>(vertex->GetCellInterface()));
}

}  // namespace

// Turns the pieces into an array of edges listed from the original edge's start to its end, each
// oriented on its curve like the original. The array comes from new[] and is the caller's to free;
// the edges in it belong to the topology. Pieces must be present and the original orientation
// known, or it raises.
ZYLEdge** RetrieveResultEdges(ZYLCXEdge* edge, ZYLEdgeCurve* curve, short orientation, short masterOrientation,
                              ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean clean, ZYLSubdBoolean& order,
                              ZYLCXVertex** first, ZYLCXVertex** last) {
  // 1.
  if (!results || results->GetCount() == 0 || !curve) SplitEdgesRaise(__LINE__);
  if (orientation != 1 && orientation != -1) SplitEdgesRaise(__LINE__);
  // Tells whether the pieces, listed along the master, also run along the curve as the edge does.
  // Orientation -1 with master orientation -1 gives 1, the array's order; -1 with 1 gives -1, and
  // the last piece becomes the first edge.
  order = static_cast<ZYLSubdBoolean>(SplitProduct(orientation, masterOrientation));
  // 2.
  const int32_t n = results->GetCount();
  std::unique_ptr<ZYLEdge*[]> edges(new ZYLEdge*[static_cast<size_t>(n)]);
  std::vector<ZYLCXEdge*> concretes;
  const bool check = GetSubdDebug()->GetCheck() != 0;
  for (int32_t k = 0; k < n; ++k) {
    auto* piece = dynamic_cast<ZYLSubdEdge*>((*results)[SplitVisit(k, n, order)]);
    if (!piece) SplitEdgesRaise(__LINE__);
    ZYLCXEdge* made = SplitClassOf(piece);
    auto* itf = dynamic_cast<ZYLEdge*>(made->GetCellInterface());
    if (!itf) SplitEdgesRaise(__LINE__);
    edges[k] = itf;
    concretes.push_back(made);
    if (check) made->CheckTemporaryState();
    made->UpdateRefToVertices(piece);
    short own = ZYLSubdUnset;
    ZYLEdgeCurve* madeCurve = made->GetCurve(&own);
    if (!madeCurve) SplitEdgesRaise(__LINE__);
    if (madeCurve != curve || made != edge) {
      // Compares the piece's direction with the original's through both curves. If its curve runs
      // against the original one (-1) while own and orientation are 1, the product is -1 and the
      // edge is inverted. Unrelated curves give 0, which the product turns into 2, and that
      // raises.
      const short relative = SplitProduct(SplitProduct(SplitCurveOrientation(curve, madeCurve), own), orientation);
      if (relative == -1) made->Invert();
      else if (relative != 1) SplitEdgesRaise(__LINE__);
    } else if (own != orientation) {
      // The original edge still on its original curve cannot have changed direction.
      SplitEdgesRaise(__LINE__);
    }
  }
  // 3.
  if (clean == ZYLSubdTrue) {
    for (ZYLCXEdge* made : concretes) SplitEliminateRedundancies(made);
    ZYLCXVertex* unused = nullptr;
    // The ends are read after the redundant cuttings are gone, as that step works on these very
    // vertices. The edges are already in order and direction, so the first one's start and the
    // last one's end are those of the whole. Without the clean-up, first and last are left
    // untouched.
    if (first) concretes.front()->GetVerticesImpl(first, &unused);
    if (last) concretes.back()->GetVerticesImpl(&unused, last);
  }
  // 4.
  if (check)
    for (ZYLCXEdge* made : concretes) made->CheckTemporaryState();
  return edges.release();
}

// Writes the code of each piece in the same visiting order as RetrieveResultEdges, so locations[k]
// belongs to edges[k]; both calls must get the same order. The array is the caller's to free.
void RetrieveResultLocationsVsFace(ZYLSubdFace* face, ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean order,
                                   short** locations) {
  if (!face || !results || !locations) SplitEdgesRaise(__LINE__);
  const int32_t n = results->GetCount();
  std::unique_ptr<short[]> codes(new short[static_cast<size_t>(n)]);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = SplitVisit(k, n, order);
    codes[k] = SplitLocationUnknown;
    auto* piece = dynamic_cast<ZYLSubdEdge*>((*results)[i]);
    if (!piece) continue;
    ZYLSubdPosition position = ZYLSubdPosUnset;
    face->Position(piece, position);
    if (position == ZYLSubdPosOut) codes[k] = SplitLocationOut;
    else if (position == ZYLSubdPosIn) codes[k] = SplitLocationIn;
    else if (position == ZYLSubdPosBoundary) codes[k] = SplitLocationOn;
    else continue;
    // A piece held by a wire stays and only loses its twins. One held by no wire is deleted when
    // it lies in the face or on its boundary, so results may contain null slots afterwards and the
    // concrete edges have to be fetched before this call.
    if (piece->ReturnWire()) {
      piece->CleanTwin(ZYLSubdFalse);
      piece->CleanBoundaryTwin(ZYLSubdFalse);
    } else if (position != ZYLSubdPosOut) {
      // The slot lets go first: the array's access checks what it names.
      (*results)[i] = nullptr;
      piece->Isolate();
      delete piece;
    }
  }
  *locations = codes.release();
}

// Finds the edge that cuts at this vertex: the container of the intersection vertex, else the edge
// on its left, else the one on its right. The answer is the direction of that edge on its
// geometry: a geometry orientation of -1 with a class orientation of -1 gives 1. The concrete edge
// is handed out only if asked for.
ZYLSubdBoolean RetrieveIntersectorEdge(ZYLSubdBoundingVertex* bounding, ZYLCXEdge** edge) {
  if (!bounding) SplitEdgesRaise(__LINE__);
  ZYLSubdIntersectionVertex* inter = bounding->GetInter();
  ZYLSubdEdge* container = nullptr;
  if (inter) {
    container = dynamic_cast<ZYLSubdEdge*>(inter->GetContainer());
    if (!container && inter->GetLeft()) container = inter->GetLeft()->RetrieveEdge();
    if (!container && inter->GetRight()) container = inter->GetRight()->RetrieveEdge();
  }
  if (!container) SplitEdgesRaise(__LINE__);
  ZYLCXCell* cell = container->GetClass();
  ZYLCXEdge* concrete = cell ? cell->CastToEdge() : nullptr;
  if (!concrete) SplitEdgesRaise(__LINE__);
  if (edge) *edge = concrete;
  const short geometry = concrete->GetGeometryOrientation();
  if (geometry != 1 && geometry != -1) SplitEdgesRaise(__LINE__);
  return static_cast<ZYLSubdBoolean>(SplitProduct(geometry, container->GetOriVsClass()));
}

void RetrieveResultLocationsVsOtherCuttingEdges(ZYLFace* face, ZYLEdge** edges, int count, ZYLSubdBoolean order,
                                                short** locations) {
  // 1.
  if (count <= 0 || !face || !edges || !locations) SplitEdgesRaise(__LINE__);
  // Held by the unique_ptr until the end, so that a raise halfway through the pieces frees it and
  // leaves locations untouched.
  std::unique_ptr<short[]> codes(new short[static_cast<size_t>(count)]);
  auto* cxFace = SplitBehind<ZYLCXFace>(face);
  for (int i = 0; i < count; ++i) {
    // 2.
    ZYLSubdIntersectionEdge* ie = RetrieveCuttingIEInFaceOrBoundary(face, edges[i]);
    if (!ie) SplitEdgesRaise(__LINE__);
    ZYLSubdBoundingVertex *firstVertex = nullptr, *secondVertex = nullptr;
    // Chooses the ends so that firstVertex is the one shared with the preceding edge of the array,
    // even when the intersection edge runs the other way. An unsettled order raises, since the
    // outer ends could not be told from the inner ones.
    if (order == ZYLSubdTrue) {
      firstVertex = ie->GetStart();
      secondVertex = ie->GetEnd();
    } else if (order == ZYLSubdFalse) {
      firstVertex = ie->GetEnd();
      secondVertex = ie->GetStart();
    } else {
      SplitEdgesRaiseOrientation(__LINE__);
    }
    // 3.
    const auto positionAt = [](ZYLSubdBoundingVertex* vertex) {
      if (!vertex) SplitEdgesRaise(__LINE__);
      ZYLSubdPosition position = vertex->RetrievePositionVs2DDisconnector();
      if (position == ZYLSubdPosUnset) ZYLSubdInternalRaise(ZYLSubdErrInvalidPosition, SplitEdgesSource, __LINE__);
      // The position is taken against the intersecting edge as it runs; where that edge goes
      // against its geometry, the sides change places and the position is inverted.
      const ZYLSubdBoolean along = RetrieveIntersectorEdge(vertex, nullptr);
      if (along == ZYLSubdFalse) position = ZYLSubdInvertPosition(position);
      else if (along != ZYLSubdTrue) SplitEdgesRaiseOrientation(__LINE__);
      return position;
    };
    // The outer ends of the whole edge are no cuts and say nothing. With three pieces, the first
    // is judged by its second end, the middle one by both and the last by its first end.
    const ZYLSubdPosition first = i == 0 ? ZYLSubdPosUnset : positionAt(firstVertex);
    const ZYLSubdPosition second = i == count - 1 ? ZYLSubdPosUnset : positionAt(secondVertex);
    // 4.
    ZYLSubdPosition result = ZYLSubdPosUnset;
    if (first == ZYLSubdPosUnset && second == ZYLSubdPosUnset) {
      if (count != 1) SplitEdgesRaise(__LINE__);
      result = ZYLSubdPosUnknown;
    } else if (first == ZYLSubdPosUnset) {
      result = second;
    } else if (second == ZYLSubdPosUnset) {
      result = first;
    } else if (first == ZYLSubdPosIn || first == ZYLSubdPosOut) {
      // Two ends that both settle the piece must agree. In with in, or in with unknown, gives in;
      // in with out, or in with boundary, is a contradiction and raises.
      if (second == ZYLSubdPosBoundary || second == -first) SplitEdgesRaise(__LINE__);
      result = first;
    } else if (first == ZYLSubdPosUnknown) {
      // An undecided first end leaves the answer to the second, which may be undecided too.
      // Boundary at the second end raises as an undetected confusion, just as boundary at the
      // first end does when both ends are cuts.
      if (second != ZYLSubdPosIn && second != ZYLSubdPosOut && second != ZYLSubdPosUnknown)
        ZYLSubdInternalRaise(SplitUndetectedConfusion, SplitEdgesSource, __LINE__);
      result = second;
    } else {
      ZYLSubdInternalRaise(SplitUndetectedConfusion, SplitEdgesSource, __LINE__);
    }
    // 5.
    // The piece is on the face's boundary when it is confused with an
    // edge lying in an intersection edge of the face.
    if (result == ZYLSubdPosUnknown) {
      if (!cxFace) SplitEdgesRaise(__LINE__);
      ZYLSubdEdge* confused = ie->GetConfusedEdge();
      ZYLSubdOccurence* holder = confused ? confused->GetContainer() : nullptr;
      if (holder) {
        auto* container = dynamic_cast<ZYLSubdEdge*>(holder);
        // A confused edge that has a container must lie in an edge, as an occurrence of the same
        // dimension. The container counts only when it is an intersection edge of this very face;
        // otherwise the position stays unknown.
        if (confused->GetIsoDimContainer() != ZYLSubdTrue || !container) SplitEdgesRaise(__LINE__);
        if (container->IsIE() == ZYLSubdTrue &&
            static_cast<ZYLSubdIntersectionEdge*>(container)->RetrieveContainerFace(nullptr) == cxFace->GetSubdFace())
          result = ZYLSubdPosBoundary;
      }
    }
    // 6.
    switch (result) {
      case ZYLSubdPosOut:
        codes[i] = SplitLocationOut;
        break;
      case ZYLSubdPosIn:
        codes[i] = SplitLocationIn;
        break;
      case ZYLSubdPosUnknown:
        codes[i] = SplitLocationUnknown;
        break;
      case ZYLSubdPosBoundary:
        codes[i] = SplitLocationOn;
        break;
      default:
        SplitEdgesRaise(__LINE__);
    }
  }
  *locations = codes.release();
}

void InvertOrientation(ZYLCXEdge* edge) {
  if (!edge) SplitEdgesRaise(__LINE__);
  edge->Invert();
}

// ------------------------------------------------------- the operations

ZYLEdge** ZYLTopologicalOperator::SplitEdge(ZYLEdge* edge, ZYLFace* face, int& count, short** locations,
                                            int confusion, int conditional, int keepVertices, ZYLLoop* loop) {
  // 1.
  ZYLCXTopology::CheckActivation();
  // Everything that can raise from here on runs inside the try, so a failed split cleans the
  // session and clears the caller's locations before the error goes on.
  try {
    // 2.
    auto* cxEdge = SplitBehind<ZYLCXEdge>(edge);
    auto* cxFace = SplitBehind<ZYLCXFace>(face);
    if (!cxEdge || !cxFace || !locations) SplitEdgesRaise(__LINE__);
    ZYLSubdFace* subdFace = cxFace->GetSubdFace();
    if (!subdFace) SplitEdgesRaise(__LINE__);
    ZYLSubdEdge* master = GetSplitMasterSubdEdge(cxEdge, nullptr);
    ZYLPCurve* pcurve = master->ReturnPCurve();
    short sense = 1;
    // The face can only subdivide an edge that has a p-curve on its own surface, so a master
    // without one there is reported and refused before the session opens.
    if (!pcurve || pcurve->GetSurface() != cxFace->GetSurface(&sense)) {
      const std::string rule(SplitFrameWidth, '*');
      ZYLKRNOutput::GetStandardOutput() << rule.c_str() << "\n"
                                        << "SplitEdge ERROR : l'Arete [" << cxEdge->GetPersistentTag()
                                        << "] a decouper n'a pas de representant sur le fond de la Face["
                                        << cxFace->GetPersistentTag() << "]\n"
                                        << rule.c_str() << "\n";
      SplitEdgesRaise(__LINE__);
    }
    // 3.
    ZYLSubdDebug* const debug = GetSubdDebug();
    if (debug->GetCheck()) {
      ZYLSubdCheckEdge("SplitEdge entree", cxEdge, 1);
      cxEdge->CheckTemporaryState();
    }
    // 4.
    short orientation = ZYLSubdUnset;
    // Taken before the subdivision, which may change the edge: RetrieveResultEdges needs the
    // original curve and orientation as the reference for the pieces.
    ZYLEdgeCurve* curve = cxEdge->GetCurve(&orientation);
    SplitOpenSession(this, GetCreationBodyOfLastCentury("SplitEdge/Face"));
    ZYLOperatorSaveInputs("SplitEdge", cxEdge, cxFace);
    // 5.
    ZYLSubdParameters* parameters = GetParameters();
    // SplitWire sets this flag around each of its calls, so the entry check and the trace are
    // skipped for the edges of a wire.
    if (parameters->GetTemporarySubdRemaining() != ZYLSubdTrue) {
      ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
      if (debug->GetCheck()) {
        master->SubdCheck();
        out << "SUBD SplitEdge CHECK IN" << "\n";
      }
      if (debug->GetScar())
        out << "SplitEdge " << cxEdge->GetPersistentTag() << " [F" << cxFace->GetPersistentTag() << "]" << "\n";
    }
    // 6.
    parameters->SetConfusionManagement(confusion ? ZYLSubdTrue : ZYLSubdFalse);
    parameters->SetConditionalEdgeIntersection(conditional ? ZYLSubdTrue : ZYLSubdFalse);
    if (loop) {
      auto* cxLoop = SplitBehind<ZYLCXLoop>(loop);
      if (!cxLoop) SplitEdgesRaise(__LINE__);
      parameters->SetLoopNotToIntersect(cxLoop);
    }
    // 7.
    SplitKeptVertices kept(cxEdge, keepVertices);
    // 8. The master may not outlive its subdivision: its orientation is
    // read first.
    const short masterOrientation = master->GetOriVsClass();
    ZYLSubdArrayOccurenceP results(SplitSlots);
    subdFace->Subdivide(master, &results);
    count = results.GetCount();
    // 9.
    ZYLSubdBoolean order = ZYLSubdUnset;
    ZYLCXVertex *first = nullptr, *last = nullptr;
    std::unique_ptr<ZYLEdge*[]> edges(RetrieveResultEdges(cxEdge, curve, orientation, masterOrientation,
                                                          &results, ZYLSubdTrue, order, &first, &last));
    RetrieveResultLocationsVsFace(subdFace, &results, order, locations);
    // Takes charge of the codes until the end, so an error in the merge of the vertices or in the
    // cleaner frees them. The later release leaves the same array in locations for the caller.
    std::unique_ptr<short[]> codes(*locations);
    // 10.
    kept.Absorb(first, last);
    // 11.
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    codes.release();
    return edges.release();
  } catch (...) {
    // The holders inside the try have already freed their arrays by now, so a pointer left here
    // would dangle.
    if (locations) *locations = nullptr;
    SplitCleanPrintAndRethrow(true);
  }
  return nullptr;
}

ZYLEdge** ZYLTopologicalOperator::SplitEdge(ZYLEdge* edge, ZYLPointOnEdgeCurve* point, int& count) {
  try {
    // 1.
    count = 0;
    auto* cxEdge = SplitBehind<ZYLCXEdge>(edge);
    if (!cxEdge || !point) SplitEdgesRaise(__LINE__);
    short orientation = ZYLSubdUnset;
    ZYLEdgeCurve* curve = cxEdge->GetCurve(&orientation);
    // The point must have been made on the edge's own curve object, as its parameter means nothing
    // on another one.
    if (!curve || !curve->GetKRNObject()->IsATypeOf(SplitEdgeCurveType) || point->GetEdgeCurve() != curve)
      SplitEdgesRaise(__LINE__);
    // 2.
    SplitOpenSession(this, GetCreationBodyOfLastCentury("SplitEdge/POEC"));
    // 3.
    ZYLSubdEdge* leader = GetOneLeaderEdge(cxEdge);
    // The cut is prepared by hand: an intersection vertex is made at the point, placed inside the
    // leader and given its concrete vertex. It is then reported to the other subdivision edges,
    // and the general cut finds it there like the vertex of any intersection.
    ZYLSubdIntersectionVertex* vertex =
        ZYLSubdIntersectionVertex::CreateNonZero(point, leader->RetrievePCurve(), ZYLSubdLocationInside);
    leader->LinkLowerDimContent(vertex);
    if (!vertex->BuildClass()) SplitEdgesRaise(__LINE__);
    // 4.
    ReportOnModelisableAndCuttingEdges(edge, leader, ZYLSubdFalse, ZYLSubdTrue);
    // 5.
    ZYLSubdArrayOccurenceP results(SplitSlots);
    ZYLSubdBoolean along = ZYLSubdUnset;
    CutModelisableAndCuttingEdges(cxEdge, ZYLSubdTrue, &results, &along, &count, nullptr);
    if (results.GetCount() == 0) SplitEdgesRaise(__LINE__);
    // 6.
    ZYLSubdBoolean order = ZYLSubdUnset;
    // along, the orientation of the edge curve that was cut last, serves as the master
    // orientation, since that edge's direction is the one results follow.
    std::unique_ptr<ZYLEdge*[]> edges(
        RetrieveResultEdges(cxEdge, curve, orientation, along, &results, ZYLSubdTrue, order, nullptr, nullptr));
    count = results.GetCount();
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    return edges.release();
  } catch (...) {
    count = 0;
    SplitCleanPrintAndRethrow(true);
  }
  return nullptr;
}

ZYLEdge** ZYLTopologicalOperator::SplitEdge(ZYLEdge* edge, const ZYLCrvParam& parameter, int& count) {
  try {
    ZYLGeoFactory* factory = GetFactory();
    auto* cxEdge = SplitBehind<ZYLCXEdge>(edge);
    ZYLSubdOccurence* occurrence = cxEdge ? ::GetOccurence(cxEdge) : nullptr;
    if (!factory || !cxEdge || !occurrence) ZYLThrowOnNullPointer(SplitEdgesSource, __LINE__);
    auto* subd = dynamic_cast<ZYLSubdEdge*>(occurrence);
    ZYLEdgeCurve* curve = cxEdge->GetCurve(nullptr);
    if (!subd || !curve) SplitEdgesRaise(__LINE__);
    // The parameter is read on the occurrence's p-curve.
    ZYLCrvParam onCurve = parameter;
    // The caller gives the parameter on the p-curve, while the point has to be made on the edge
    // curve, so it is converted first. Without a p-curve it is used as it stands.
    if (ZYLPCurve* pcurve = subd->ReturnPCurve()) curve->GetParamFromCurve(pcurve, parameter, onCurve);
    ZYLPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(curve, onCurve);
    return SplitEdge(edge, point, count);
  } catch (...) {
    // No clean-up is asked for: the steps before the call open no session, and the split at a
    // point cleans its own when it fails.
    SplitCleanPrintAndRethrow(false);
  }
  return nullptr;
}

ZYLEdge** ZYLTopologicalOperator::SplitCuttingEdge(ZYLFace* face, ZYLEdge* edge, int& count, short** locations,
                                                   int keepVertices) {
  try {
    // 1.
    auto* cxEdge = SplitBehind<ZYLCXEdge>(edge);
    if (!cxEdge) SplitEdgesRaise(__LINE__);
    short orientation = ZYLSubdUnset;
    ZYLEdgeCurve* curve = cxEdge->GetCurve(&orientation);
    SplitOpenSession(this, GetCreationBodyOfLastCentury("SplitCuttingEdge"));
    // 2.
    ZYLSubdArrayOccurenceP cutting(SplitSlots);
    GetCuttingSubdEdges(cxEdge, cutting);
    bool touched = false;
    // One touched cutting edge is enough to call for the split, which then cuts all the
    // subdivision edges together. With none, the edge has nothing to be cut by.
    for (int32_t i = 0; i < cutting.GetCount() && !touched; ++i) touched = cutting[i]->IsTouched() == ZYLSubdTrue;
    std::unique_ptr<ZYLEdge*[]> edges;
    std::unique_ptr<short[]> codes;
    if (touched) {
      // 3.
      SplitKeptVertices kept(cxEdge, keepVertices);
      ZYLSubdArrayOccurenceP results(SplitSlots);
      ZYLSubdBoolean along = ZYLSubdUnset;
      count = 0;
      CutModelisableAndCuttingEdges(cxEdge, ZYLSubdTrue, &results, &along, &count, nullptr);
      ZYLSubdBoolean order = ZYLSubdUnset;
      ZYLCXVertex *first = nullptr, *last = nullptr;
      edges.reset(RetrieveResultEdges(cxEdge, curve, orientation, along, &results, ZYLSubdTrue, order, &first, &last));
      count = results.GetCount();
      if (locations) {
        short* made = nullptr;
        // The codes follow the order of edges, and each piece must have an intersection edge in
        // the face or on its boundary. This comes before the cleaner, while the temporary
        // intersection data it reads is still there.
        RetrieveResultLocationsVsOtherCuttingEdges(face, edges.get(), count, order, &made);
        codes.reset(made);
      }
      kept.Absorb(first, last);
    } else {
      // 4.
      count = 1;
      // The untouched edge comes back alone in a new array, so the caller frees the answer in the
      // same way whether or not there was a split.
      edges.reset(new ZYLEdge*[1]{edge});
      if (locations) codes.reset(new short[1]{SplitLocationUnknown});
    }
    // 5.
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    // Handed out only after the cleaner has run, so until then an error still frees both arrays.
    if (locations) *locations = codes.release();
    return edges.release();
  } catch (...) {
    if (locations) *locations = nullptr;
    SplitCleanPrintAndRethrow(true);
  }
  return nullptr;
}

namespace {

// The session keeps the temporary subdivisions for the scope.
class SplitTemporaryScope {
 public:
  // The destructor sets the flag to false and not back to its former value, so these scopes must
  // not be nested: the inner one would end the outer one's effect.
  SplitTemporaryScope() { GetParameters()->SetTemporarySubdRemaining(ZYLSubdTrue); }
  ~SplitTemporaryScope() { GetParameters()->SetTemporarySubdRemaining(ZYLSubdFalse); }
  SplitTemporaryScope(const SplitTemporaryScope&) = delete;
  SplitTemporaryScope& operator=(const SplitTemporaryScope&) = delete;
};

}  // namespace

void ZYLTopologicalOperator::SplitWire(ZYLWire* wire, ZYLFace* face, int& count, short** locations, int confusion) {
  try {
    // The locations are asked for before any edge is split.
    if (!locations) SplitEdgesRaise(__LINE__);
    *locations = nullptr;
    // 1.
    auto* cxWire = SplitBehind<ZYLCXWire>(wire);
    // Refused before the first split, as the wire's own edges are replaced on the way.
    if (!cxWire || !cxWire->IsModifiable()) SplitEdgesRaise(__LINE__);
    ZYLSubdBoundingEdge* current = cxWire->GetFirstEdge();
    if (!current) SplitEdgesRaise(__LINE__);
    // 2.
    std::vector<short> all;
    while (current) {
      // Read before the split, which may replace current and delete it.
      ZYLSubdBoundingEdge* next = current->GetNextInEdgeDomain();
      ZYLCXCell* cell = current->GetClass();
      auto* itf = cell ? dynamic_cast<ZYLEdge*>(cell->GetCellInterface()) : nullptr;
      if (!itf) SplitEdgesRaise(__LINE__);
      int n = 0;
      short* codes = nullptr;
      {
        const SplitTemporaryScope temporary;
        // Only the codes are kept; the array of edges is freed at the end of the block, as the
        // pieces already stand in the wire.
        std::unique_ptr<ZYLEdge*[]> pieces(SplitEdge(itf, face, n, &codes, confusion, 0, 0, nullptr));
      }
      const std::unique_ptr<short[]> owned(codes);
      // The codes are strung together in the wire's order: edges cut into 2, 1 and 3 pieces fill
      // entries 0 to 1, 2 and 3 to 5, and count becomes 6.
      all.insert(all.end(), codes, codes + n);
      // The first edge is asked for again after each split, because splitting it puts a piece in
      // its place. A closed wire ends when next is that first edge, an open one when next is null.
      // In a closed wire of one edge, next is the edge just split, so it is exchanged for the new
      // first one and the walk stops without reading it.
      ZYLSubdBoundingEdge* first = cxWire->GetFirstEdge();
      if (next == current) next = first;
      if (!next || next == first) break;
      current = next;
    }
    // 3.
    count = static_cast<int>(all.size());
    std::unique_ptr<short[]> codes(new short[all.size() ? all.size() : 1]);
    std::copy(all.begin(), all.end(), codes.get());
    // 4.
    cxWire->Done();
    *locations = codes.release();
  } catch (...) {
    // Each edge's split has already cleaned up after its own failure, so the error is only printed
    // and passed on.
    SplitCleanPrintAndRethrow(false);
  }
}
