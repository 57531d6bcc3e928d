// The edge's side of merged curves: the edge curves its class keeps, and
// the installation of a merged curve made elsewhere with the points of the
// class's extremities.
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeConfusionSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";

[[noreturn]] void ZYLSubdEdgeConfusionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeConfusionSource, line);
}

bool ZYLSubdEdgeConfusionUnit(int o) { return o == 1 || o == -1; }

}  // namespace

void ZYLSubdEdge::KeepEdgeCurves(ZYLSubdEdge* redundant) {
  auto* mine = dynamic_cast<ZYLCXEdge*>(_class);
  auto* its = redundant ? dynamic_cast<ZYLCXEdge*>(redundant->GetClass()) : nullptr;
  if (!mine || !its) ZYLSubdEdgeConfusionRaise(ZYLSubdErrAbort, 27);
  mine->AddInEcList(mine->GetCurve(nullptr));
  if (const ZYLSubdArrayMemZYLEdgeCurveP* kept = its->GetEdgeCurveList()) {
    for (int32_t i = 0; i < kept->GetCount(); ++i) mine->AddInEcList((*kept)[i]);
  } else {
    mine->AddInEcList(its->GetCurve(nullptr));
  }
}

ZYLSubdArrayMemZYLEdgeCurveP* ZYLSubdEdge::RetrieveEdgeCurveList() {
  auto* mine = dynamic_cast<ZYLCXEdge*>(_class);
  if (!mine) ZYLSubdEdgeConfusionRaise(ZYLSubdErrAbort, 40);
  return mine->GetEdgeCurveList();
}

ZYLCXEdge* ZYLSubdEdge::CreatePOECOnMergedCurveAndComputeClass(ZYLEdgeCurve* merged, ZYLPointOnEdgeCurve* thisStart,
                                                               ZYLPointOnEdgeCurve* thisEnd,
                                                               ZYLPointOnEdgeCurve* otherStart,
                                                               ZYLPointOnEdgeCurve* otherEnd,
                                                               ZYLPointOnEdgeCurve** start, ZYLPointOnEdgeCurve** end) {
  auto* cls = dynamic_cast<ZYLCXEdge*>(_class);
  if (!cls || !merged || !start || !end) ZYLSubdEdgeConfusionRaise(ZYLSubdErrAbort, 51);
  short o = 2;
  ZYLEdgeCurve* own = cls->GetCurve(&o);
  const short g = merged->GetOrientation(own);
  const short mine = GetOriVsClass();
  // Every orientation is checked before anything is made: an unset one
  // would leave the extremity points unset.
  if (!ZYLSubdEdgeConfusionUnit(g) || !ZYLSubdEdgeConfusionUnit(o) || !ZYLSubdEdgeConfusionUnit(mine))
    ZYLSubdEdgeConfusionRaise(ZYLSubdErrInvalidBoolean, 59);
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (cls->IsFrozen() && !body) ZYLSubdEdgeConfusionRaise(ZYLSubdErrAbort, 61);
  const bool along = mine * g == 1;
  *start = ZYLSubdConfusedEdge::BuildPOEC(merged, along ? thisStart : thisEnd, along ? otherStart : otherEnd);
  *end = ZYLSubdConfusedEdge::BuildPOEC(merged, along ? thisEnd : thisStart, along ? otherEnd : otherStart);
  const auto orientation = static_cast<short>(o * g);
  ZYLCXEdge* result = cls;
  if (cls->IsFrozen()) {
    // The old class keeps its curve; a new one carries the merged curve
    // and absorbs it (its modifiable twins move over).
    result = body->CreateEdgeInContainer();
    result->SetCurve(merged, orientation);
    result->Merge(cls);
    if (g == -1) ChangeOriVsClass(static_cast<ZYLSubdBoolean>(-GetOriVsClass()));
  } else {
    cls->SetCurve(merged, orientation);
  }
  NewChangePOECS(*start, *end);
  return result;
}
