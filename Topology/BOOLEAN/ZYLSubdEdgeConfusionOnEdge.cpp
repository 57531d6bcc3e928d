// The confusion between two edges computed by the edge asked
// (ConfusionIsCalculatedOnEdge): from a start vertex, both edges' curves
// are followed towards the given limits on the sides of material the
// confusion type names; where they stop being confused, a pair of linked
// intersection vertices ends the zone, and two linked confused edges of
// one class (over both edge curves) stand for the common stretch, each an
// iso-dimension content of its edge.
//
// The local vertices, the curve extremities and the mapping live for the
// call only; every exit frees them.
#include <memory>
#include <utility>

#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdCurveExtremity.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeOwnCurve.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeConfusionOnEdgeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";

[[noreturn]] void ZYLSubdEdgeConfusionOnEdgeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeConfusionOnEdgeSource, line);
}

// A curve extremity on edge from start towards limit, along the edge for
// side 1, against it for -1 (another side 0x2000d).
std::unique_ptr<ZYLSubdCurveExtremity> ZYLSubdEdgeConfusionOnEdgeExtremity(ZYLSubdEdge* edge, ZYLSubdBoolean side,
                                                                          ZYLSubdIntersectionVertex* start,
                                                                          ZYLPointOnEdgeCurve* limit, int line) {
  if (side == ZYLSubdTrue) return std::unique_ptr<ZYLSubdCurveExtremity>(edge->CreateForwardCurveExtremity(start, limit));
  if (side == ZYLSubdFalse) return std::unique_ptr<ZYLSubdCurveExtremity>(edge->CreateReverseCurveExtremity(start, limit));
  ZYLSubdEdgeConfusionOnEdgeRaise(ZYLSubdErrAbort, line);
}

// The ends of edge take the points and classes of from and to, crosswise
// for side -1.
void ZYLSubdEdgeConfusionOnEdgeEnds(ZYLSubdEdge* edge, ZYLSubdIntersectionVertex* from, ZYLSubdIntersectionVertex* to,
                                    ZYLSubdBoolean side) {
  if (side == ZYLSubdFalse) std::swap(from, to);
  const std::pair<ZYLSubdBoundingVertex*, ZYLSubdIntersectionVertex*> ends[2] = {{edge->GetStart(), from},
                                                                                 {edge->GetEnd(), to}};
  for (const auto& [end, limited] : ends) {
    end->SetSupportPoint(limited->GetSupportPoint());
    end->SetClass(limited->GetClass());
  }
}

}  // namespace

ZYLSubdBoolean ZYLSubdEdge::ConfusionIsCalculatedOnEdge(ZYLSubdEdge* asker, ZYLPointOnEdgeCurve* first,
                                                        ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
                                                        ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex,
                                                        ZYLSubdConfusionLimitType type,
                                                        ZYLSubdIntersectionVertex*& end,
                                                        ZYLPointOnEdgeCurve*& firstDistance,
                                                        ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) {
  firstDistance = nullptr;
  secondDistance = nullptr;
  if (!asker || asker == this || !first || !second || !third || !fourth || !vertex || !vertex->GetInter())
    ZYLSubdEdgeConfusionOnEdgeRaise(ZYLSubdErrAbort, 71);
  ZYLSubdIntersectionVertex onMine(first), onIts(third);
  onMine.SetContainerDimension(1);
  onIts.SetContainerDimension(1);
  ZYLMathSetOfPointsND mapping(2);

  ZYLSubdBoolean a = ZYLSubdUnset, b = ZYLSubdUnset;
  ZYLSubdConfusionLimitOrientationsFromType(ZYLSubdConfusionLimitTypeInvert(type), a, b);
  const ZYLSubdBoolean mySide = ZYLSubdOrientationProduct(RetrieveOriVsMaterial(), a);
  const ZYLSubdBoolean itsSide = ZYLSubdOrientationProduct(asker->RetrieveOriVsMaterial(), b);
  std::unique_ptr<ZYLSubdCurveExtremity> mine = ZYLSubdEdgeConfusionOnEdgeExtremity(this, mySide, &onMine, second, 85);
  std::unique_ptr<ZYLSubdCurveExtremity> its = ZYLSubdEdgeConfusionOnEdgeExtremity(asker, itsSide, &onIts, fourth, 86);
  // The edge curves are asked before the propagation makes anything.
  short o1 = 2, o2 = 2;
  ZYLEdgeCurve* e1 = ZYLSubdEdgeOwnCurve(this, o1, 89);
  ZYLEdgeCurve* e2 = ZYLSubdEdgeOwnCurve(asker, o2, 90);

  ZYLSubdIntersectionVertex* found = nullptr;
  if (mine->PropagateConfusionBetweenCurveExtremity(its.get(), &found, &firstDistance, &secondDistance, mapping) !=
          ZYLSubdTrue ||
      !found) {
    flag = ZYLSubdFalse;
    return ZYLSubdFalse;
  }
  end = found;
  flag = ZYLSubdTrue;
  ZYLSubdIntersectionVertex* foundTwin = found->GetInter();
  ZYLSubdIntersectionVertex* startTwin = vertex->GetInter();
  if (!foundTwin) ZYLSubdEdgeConfusionOnEdgeRaise(ZYLSubdErrAbort, 103);
  found->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  foundTwin->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  found->SetTopoStatus(ZYLSubdTopoRedressed);
  foundTwin->SetTopoStatus(ZYLSubdTopoRedressed);
  found->SetFullLink(this);
  foundTwin->SetFullLink(asker);

  const ZYLSubdBoolean relative = ZYLSubdOrientationProduct(mySide, itsSide);
  auto k1 = std::make_unique<ZYLSubdConfusedEdge>();
  auto k2 = std::make_unique<ZYLSubdConfusedEdge>();
  const ZYLSubdConfusionLimitType swapped = ZYLSubdConfusionLimitTypeSwap(type);
  k1->SetTopologicalAndSupportFeatures(RetrievePCurve(), vertex, found, ZYLSubdConfusionLimitTypeInvert(type), type,
                                       mySide, relative);
  k2->SetTopologicalAndSupportFeatures(asker->RetrievePCurve(), startTwin, foundTwin,
                                       ZYLSubdConfusionLimitTypeInvert(swapped), swapped, itsSide, relative);
  // The confusion-limit vertices stand at the intersection vertices they
  // limit: their points and concrete vertices are those.
  ZYLSubdEdgeConfusionOnEdgeEnds(k1.get(), vertex, found, mySide);
  ZYLSubdEdgeConfusionOnEdgeEnds(k2.get(), startTwin, foundTwin, itsSide);
  k1->LinkConfusedEdge(k2.get(), relative);
  // Both hold the call's mapping while the class is built, and give it
  // back afterwards.
  k1->SetMapping(&mapping);
  k2->SetMapping(&mapping);
  try {
    k1->BuildClass(e1, o1, e2, o2, nullptr);
  } catch (...) {
    // The pair leaves the vertices it limits before it goes.
    k1->ReleaseMapping();
    k2->ReleaseMapping();
    k2.release();
    k1->Destroy(nullptr);
    throw;
  }
  k1->ReleaseMapping();
  k2->ReleaseMapping();
  k1->UpdateMinimumDistancePoint(dynamic_cast<ZYLPointOnEdgeCurve*>(foundTwin->GetSupportPoint()), firstDistance);
  k2->UpdateMinimumDistancePoint(dynamic_cast<ZYLPointOnEdgeCurve*>(found->GetSupportPoint()), secondDistance);
  LinkIsoDimContent(k1.release());
  asker->LinkIsoDimContent(k2.release());
  return ZYLSubdTrue;
}
