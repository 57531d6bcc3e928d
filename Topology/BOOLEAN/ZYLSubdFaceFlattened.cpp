// The face's cut when it was flattened or holds cutting faces: the
// degenerate boundaries, the flattened boundaries and the confusions handed
// to the pieces.
//
// A face is flattened when edges of other faces were laid onto its
// boundary (its flatten count). Before its graph runs, boundary edges
// closed on one vertex whose ends coincide go (each lowering the count),
// pairs of multi-confused boundary edges joining the same two vertices
// share a flattened merged curve, and each multi-confused class keeps one
// or two of its edges. After the cut, the confusion of each cutting face
// is handed to the piece that carries it (FindFutureConfusedFace, then
// Absorb). Failures raise ZYLSubdInternalError: 0x2000d (Abort) for a
// state that cannot be, 0x2000c (LinkBroken) for a missing link.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLKRNOutput.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPointParam.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdFaceFlattenedSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFace";

[[noreturn]] void ZYLSubdFaceFlattenedRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdFaceFlattenedSource, line);
}

// Two ends within twice the resolution are one point.
constexpr double ZYLSubdFaceFlattenedDegenerationFactor = 2.0;
constexpr int ZYLSubdFaceFlattenedRuleWidth = 61;
// The support curve is looked at between two ends at this many steps.
constexpr int ZYLSubdFaceFlattenedCollapseSteps = 8;

uint32_t ZYLSubdFaceFlattenedTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0u; }

ZYLCXVertex* ZYLSubdFaceFlattenedVertex(ZYLSubdBoundingVertex* vertex) {
  return vertex ? dynamic_cast<ZYLCXVertex*>(vertex->GetClass()) : nullptr;
}

// The loops among domains, in order.
std::vector<ZYLCXEdgeDomain*> ZYLSubdFaceFlattenedLoops(const ZYLCXLocatedDomains& domains) {
  std::vector<ZYLCXEdgeDomain*> loops;
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domains[i]); loop && loop->IsLoop()) loops.push_back(loop);
  return loops;
}

// The edges of loop's ring from its first edge (taken before anything of
// the ring changes).
std::vector<ZYLSubdBoundingEdge*> ZYLSubdFaceFlattenedRing(ZYLCXEdgeDomain* loop) {
  std::vector<ZYLSubdBoundingEdge*> ring;
  ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
  for (ZYLSubdBoundingEdge* edge = first; edge;) {
    ring.push_back(edge);
    edge = edge->GetNextInEdgeDomain();
    if (edge == first) break;
  }
  return ring;
}

// The edge's own destruction of a degenerated boundary edge: edge curves
// and confusion-limit edges have one; other kinds raise Abort.
void ZYLSubdFaceFlattenedDestroyDegenerated(ZYLSubdBoundingEdge* edge) {
  if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge)) return curve->DestroyDegeneratedEdge();
  if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(edge)) return limit->DestroyDegeneratedEdge();
  ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 85);
}

// 1 when the points of edge's ends on its support curve lie within
// tolerance of each other; length gets the curve's length between them.
bool ZYLSubdFaceFlattenedCollapsed(ZYLSubdBoundingEdge* edge, double tolerance, double& length) {
  ZYLGeoFactory* factory = ::GetFactory();
  ZYLCurve* curve = edge->GetSupportCurve();
  ZYLPointOnEdgeCurve* first = edge->GetStartVertex()->RetrievePOEC();
  ZYLPointOnEdgeCurve* last = edge->GetEndVertex()->RetrievePOEC();
  if (!curve || !first || !last) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 95);
  if (ZYLSubdFace::EndsCollapse(first, last, curve, tolerance)) return true;
  double t0 = 0, t1 = 0;
  ZYLSubdParamOnCurve(first, curve, t0);
  ZYLSubdParamOnCurve(last, curve, t1);
  length = std::fabs(ZYLMassProperties1D(factory, curve).GetLengthFromParams(ZYLCrvParam(t0), ZYLCrvParam(t1)));
  return false;
}

// The face of the edge domain of a bounding edge; LinkBroken without one.
ZYLSubdFace* ZYLSubdFaceFlattenedFaceOf(ZYLSubdBoundingEdge* edge, int line) {
  ZYLCXEdgeDomain* domain = edge->RetrieveEdgeDomain();
  ZYLSubdFace* face = domain ? domain->GetFace() : nullptr;
  if (!face) ZYLSubdFaceFlattenedRaise(ZYLSubdErrLinkBroken, line);
  return face;
}

// The bounding edges of results left and right of edge: a confusion-limit
// edge answers its own way, any other bounding edge by its class.
void ZYLSubdFaceFlattenedLeftRight(ZYLSubdBoundingEdge* edge, ZYLSubdArrayOccurenceP* results,
                                   ZYLSubdBoundingEdge** left, ZYLSubdBoundingEdge** right) {
  *left = *right = nullptr;
  if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(edge)) limit->RetrieveLeftRight(results, left, right, 1);
  else edge->_RetrieveLeftRight(results, left, right, 1);
}

bool ZYLSubdFaceFlattenedIn(ZYLSubdArrayOccurenceP* results, ZYLSubdFace* face) {
  return face && results->Find(face) >= 0;
}

// 1 when two edges between the same two vertices lie on each other: their
// middles meet within the larger gap between their matching ends (never
// below twice the resolution). Two arcs of one circle that close it
// between the same two vertices share their ends but not their middles.
bool ZYLSubdFaceFlattenedLaidOnEachOther(ZYLSubdBoundingEdge* edge, ZYLSubdBoundingEdge* other) {
  ZYLSubdBoundingVertex* const ends[4] = {edge->GetStartVertex(), edge->GetEndVertex(), other->GetStartVertex(),
                                          other->GetEndVertex()};
  ZYLPointOnEdgeCurve* points[4] = {};
  for (int i = 0; i < 4; ++i) {
    points[i] = ends[i] ? ends[i]->RetrievePOEC() : nullptr;
    if (!points[i]) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 128);
  }
  const bool sameSense = ZYLSubdFaceFlattenedVertex(ends[0]) == ZYLSubdFaceFlattenedVertex(ends[2]);
  const double gap1 = points[0]->GetMathPoint().DistanceTo(points[sameSense ? 2 : 3]->GetMathPoint());
  const double gap2 = points[1]->GetMathPoint().DistanceTo(points[sameSense ? 3 : 2]->GetMathPoint());
  const double least = ZYLSubdFaceFlattenedDegenerationFactor * ::GetFactory()->GetResolution();
  const double tolerance = std::max({gap1, gap2, least});
  ZYLMathPoint middle, otherMiddle;
  edge->EvaluateGeometricalMiddle(0.5, middle);
  other->EvaluateGeometricalMiddle(0.5, otherMiddle);
  return middle.DistanceTo(otherMiddle) <= tolerance;
}

}  // namespace

bool ZYLSubdFace::EndsCollapse(ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* last, ZYLCurve* curve,
                               double tolerance) {
  ZYLGeoFactory* factory = ::GetFactory();
  const std::unique_ptr<ZYLConfusionPtOnCrvPtOnCrv> confusion(CreateConfusion(factory, first, last, curve, tolerance));
  confusion->Run();
  if (confusion->GetConfusion() == 0) return false;
  // On the support curve itself (a closed edge's ends at 0 and one turn),
  // or on a component of the points' edge curve.
  double t0 = 0, t1 = 0;
  if (!ZYLSubdParamOnCurve(first, curve, t0) || !ZYLSubdParamOnCurve(last, curve, t1)) return true;
  const ZYLMathPoint start = first->GetMathPoint();
  for (int k = 1; k < ZYLSubdFaceFlattenedCollapseSteps; ++k) {
    const double t = t0 + (t1 - t0) * k / ZYLSubdFaceFlattenedCollapseSteps;
    if (start.DistanceTo(curve->Eval(ZYLCrvParam(t))) > tolerance) return false;
  }
  return true;
}

ZYLSubdFace* ZYLSubdFace::FindFutureConfusedFace(ZYLSubdFace* face, ZYLSubdArrayOccurenceP* results) {
  if (!face || !results) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 130);
  if (!GetConfusedFace()) ZYLSubdFaceFlattenedRaise(ZYLSubdErrLinkBroken, 131);
  if (!GetFirstLoop()) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 132);
  ZYLSurface* surface = face->GetSupportSurface();
  const long n = GetNbEdges();
  ZYLSubdArrayCXEdgeP recorded(10);
  ZYLSubdFace* chosen = nullptr;
  // The first edge with a piece of this surface on each side, both pieces
  // bounded by as many edges as this face: its sides are the candidates
  // when no edge decides.
  ZYLSubdBoundingEdge* undecided = nullptr;
  for (ZYLCXEdgeDomain* loop : ZYLSubdFaceFlattenedLoops(_domains)) {
    for (ZYLSubdBoundingEdge* edge : ZYLSubdFaceFlattenedRing(loop)) {
      // A confusion-limit edge has no class of its own: its concrete edge
      // is its limit's.
      auto* cell = dynamic_cast<ZYLCXEdge*>(edge->RetrieveClass());
      if (!cell) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 140);
      recorded.FindOrAdd(cell);
      ZYLSubdBoundingEdge *left = nullptr, *right = nullptr;
      ZYLSubdFaceFlattenedLeftRight(edge, results, &left, &right);
      if (left && right) {
        ZYLSubdFace* fl = ZYLSubdFaceFlattenedFaceOf(left, 146);
        ZYLSubdFace* fr = ZYLSubdFaceFlattenedFaceOf(right, 147);
        const bool sl = fl->GetSupportSurface() == surface;
        const bool sr = fr->GetSupportSurface() == surface;
        if (sl && !sr) {
          if (ZYLSubdFaceFlattenedIn(results, fl)) chosen = fl;
        } else if (sr && !sl) {
          if (ZYLSubdFaceFlattenedIn(results, fr)) chosen = fr;
        } else if (sl && sr) {
          const long dl = fl->GetNbEdges();
          const long dr = fr->GetNbEdges();
          if (dl == n && dr != n) {
            if (ZYLSubdFaceFlattenedIn(results, fl)) chosen = fl;
          } else if (dr == n && dl != n) {
            if (ZYLSubdFaceFlattenedIn(results, fr)) chosen = fr;
          } else if (dl != n && dr != n) {
            ZYLKRNOutput::GetDebugOutput() << " LeftNbEdges   = " << dl << ", RightNbEdges = " << dr
                                           << ", RefNbEdges   = " << n << "\n";
            ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 165);
          } else if (!undecided) {
            undecided = edge;
          }
        }
      } else if (left || right) {
        ZYLSubdFace* side = ZYLSubdFaceFlattenedFaceOf(left ? left : right, 169);
        if (side->GetSupportSurface() != surface) {
          // A limit along an edge that the face shares with another face
          // confused too (two boxes on four common planes) has its one
          // side on a piece of that other face, cut before: the edge
          // tells nothing of the pieces of this face. A side among the
          // results that leaves the surface is a broken link.
          if (ZYLSubdFaceFlattenedIn(results, side)) ZYLSubdFaceFlattenedRaise(ZYLSubdErrLinkBroken, 170);
          continue;
        }
        chosen = side;
      }
      if (chosen) break;
    }
    if (chosen) break;
  }
  if (!chosen) {
    ZYLSubdBoundingEdge *left = nullptr, *right = nullptr;
    ZYLSubdFaceFlattenedLeftRight(undecided ? undecided : GetFirstLoop()->GetFirstEdge(), results, &left, &right);
    if (!left && !right) ZYLSubdFaceFlattenedRaise(ZYLSubdErrLinkBroken, 179);
    // With one side only, that side carries the confusion; a side off the
    // surface (a piece of another face) cannot.
    if (!left || !right) {
      chosen = ZYLSubdFaceFlattenedFaceOf(left ? left : right, 182);
      if (chosen->GetSupportSurface() != surface) ZYLSubdFaceFlattenedRaise(ZYLSubdErrLinkBroken, 182);
    } else {
      ZYLSubdFace* fl = ZYLSubdFaceFlattenedFaceOf(left, 184);
      ZYLSubdFace* fr = ZYLSubdFaceFlattenedFaceOf(right, 185);
      chosen = fl;
      for (ZYLCXEdgeDomain* loop : ZYLSubdFaceFlattenedLoops(fl->GetDomains())) {
        for (ZYLSubdBoundingEdge* edge : ZYLSubdFaceFlattenedRing(loop)) {
          auto* cell = dynamic_cast<ZYLCXEdge*>(edge->RetrieveClass());
          if (cell && recorded.Find(cell) < 0) chosen = fr;
        }
      }
    }
  }
  if (chosen->GetConfusedFace()) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 194);
  return chosen;
}

void ZYLSubdFace::Absorb(ZYLSubdFace* face) {
  ZYLSubdFace* partner = face ? face->GetConfusedFace() : nullptr;
  if (!partner) ZYLSubdFaceFlattenedRaise(ZYLSubdErrLinkBroken, 200);
  const ZYLSubdBoolean relative = ZYLSubdOrientationProduct(face->GetOriVsClass(), partner->GetOriVsClass());
  partner->LinkConfusedFace(this, relative);
  GetIsolateGarbage()->Add(face);
}

void ZYLSubdFace::EliminateDegeneratedBoundaries(ZYLSubdArrayBoundingEdgeP* kept, ZYLSubdArrayBoundingEdgeP* multiConfused) {
  if (!kept || !multiConfused) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 208);
  const double tolerance = ZYLSubdFaceFlattenedDegenerationFactor * ::GetFactory()->GetResolution();
  const bool trace = GetSubdDebug()->GetGraph() != 0;
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  // Each edge that goes lowers the flatten count, destroys itself and is
  // deleted.
  auto destroy = [this](ZYLSubdBoundingEdge* edge) {
    SetFlattened(ZYLSubdFalse);
    ZYLSubdFaceFlattenedDestroyDegenerated(edge);
    delete edge;
  };
  for (ZYLCXEdgeDomain* loop : ZYLSubdFaceFlattenedLoops(_domains)) {
    ZYLSubdBoundingEdge* remembered = nullptr;
    const std::vector<ZYLSubdBoundingEdge*> ring = ZYLSubdFaceFlattenedRing(loop);
    for (ZYLSubdBoundingEdge* edge : ring) {
      ZYLSubdBoundingVertex* s = edge->GetStartVertex();
      ZYLSubdBoundingVertex* n = edge->GetEndVertex();
      ZYLCXVertex* sv = ZYLSubdFaceFlattenedVertex(s);
      ZYLCXVertex* nv = ZYLSubdFaceFlattenedVertex(n);
      if (!sv || !nv) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 225);
      if (sv == nv) {
        double length = 0;
        if (ZYLSubdFaceFlattenedCollapsed(edge, tolerance, length)) {
          if (edge->GetNextInEdgeDomain() == edge) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 230);
          // The loop's first edge goes last, once the ring no longer
          // starts from it.
          if (edge == ring.front()) remembered = edge;
          else destroy(edge);
          continue;
        }
        if (trace) {
          out << std::string(ZYLSubdFaceFlattenedRuleWidth, '=').c_str() << "\n"
              << "ZYLSubdFace::EliminateDegeneratedBoundaries" << "\n"
              << "Edge[" << ZYLSubdFaceFlattenedTag(edge->GetClass()) << "] fermee sur V["
              << ZYLSubdFaceFlattenedTag(sv) << "], l=" << length << " non degeneree" << "\n"
              << std::string(ZYLSubdFaceFlattenedRuleWidth, '=').c_str() << "\n";
        }
        kept->Add(edge);
        continue;
      }
      kept->Add(edge);
      if (s->RetrieveMultiConfused() == 1 && n->RetrieveMultiConfused() == 1) multiConfused->Add(edge);
    }
    if (remembered) destroy(remembered);
  }
}

void ZYLSubdFace::DetectFlattenedBoundaries(ZYLSubdArrayBoundingEdgeP* multiConfused) {
  if (!multiConfused) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 259);
  const int32_t count = multiConfused->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t j = i + 1; j < count; ++j) {
      ZYLSubdBoundingEdge* a = (*multiConfused)[i];
      ZYLSubdBoundingEdge* b = (*multiConfused)[j];
      if (a->DetectLogicalFlatten(b) != ZYLSubdTrue) continue;
      // Two edges between the same vertices that do not lie on each other
      // (the two arcs of a circle split at two points), or that meet in
      // space only, on either side of the face's seam (its two uses of a
      // seam edge), bound the face as any other pair of edges: they are
      // not flattened.
      if (!ZYLSubdFaceFlattenedLaidOnEachOther(a, b) || a->LiesAcrossTheSeamFrom(b)) continue;
      // Both ends of each edge are multi-confused, which is how it came
      // into the list; an edge between them that was not marked itself
      // (the marks reached its ends only) takes the mark now. A
      // confusion-limit edge hands it to its limit, whose propagation marks
      // the edge.
      for (ZYLSubdBoundingEdge* edge : {a, b})
        if (edge->GetMultiConfused() != ZYLSubdTrue) edge->PropagateMultiConfused(ZYLSubdTrue);
      if (a->GetMultiConfused() != ZYLSubdTrue || b->GetMultiConfused() != ZYLSubdTrue)
        ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 267);
      if (a->GetClass() == b->GetClass()) continue;
      a->KeepEdgeCurves(b);
      ZYLCXVertex* aStart = ZYLSubdFaceFlattenedVertex(a->GetStartVertex());
      ZYLCXVertex* aEnd = ZYLSubdFaceFlattenedVertex(a->GetEndVertex());
      ZYLCXVertex* bStart = ZYLSubdFaceFlattenedVertex(b->GetStartVertex());
      const int sense = aStart == bStart ? 1 : aEnd == bStart ? -1 : 0;
      const ZYLSubdBoolean relative =
          ZYLSubdOrientationProduct(ZYLSubdOrientationProduct(a->GetOriVsClass(), b->GetOriVsClass()), sense);
      ZYLEdgeCurve* curve = a->CreateFlattenedMergedCurve(b, relative);
      auto* cell = dynamic_cast<ZYLCXEdge*>(a->GetClass());
      if (!curve || !cell) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 279);
      cell->AddInEcList(curve);
    }
  }
}

void ZYLSubdFace::EliminateMultiConfused(ZYLSubdArrayBoundingEdgeP* kept) {
  if (!kept) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 286);
  ZYLSubdArrayCXEdgeP met(10);
  for (int32_t i = 0; i < kept->GetCount();) {
    ZYLSubdBoundingEdge* edge = (*kept)[i];
    auto* cell = dynamic_cast<ZYLCXEdge*>(edge->RetrieveClass());
    if (edge->GetMultiConfused() != ZYLSubdTrue) {
      ++i;
      continue;
    }
    if (!cell) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 292);
    if (met.FindOrAdd(cell) >= 0) {
      ++i;
      continue;
    }
    // The class keeps one or two of its edges in the face; this one, when
    // it goes, is left to us and the next one takes its place.
    const ZYLSubdStatus status = edge->FlattenClass(this, kept);
    if (status == ZYLSubdStatusReplaced) {
      const int32_t at = kept->Find(edge);
      if (at < 0) ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 302);
      kept->RemoveByIndex(at);
      edge->IsolateAsMultiConfused();
      delete edge;
      i = at;
    } else if (status == ZYLSubdStatusKept) {
      i = kept->Find(edge) + 1;
    } else {
      ZYLSubdFaceFlattenedRaise(ZYLSubdErrAbort, 310);
    }
  }
}
