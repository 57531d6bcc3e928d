// The check that a concrete edge is left in no temporary state of the
// subdivision: each of its subdivision edges runs on a support curve of
// the edge's curve with the orientation it claims, from its start to its
// end, between the edge's points and vertices. The first incoherence
// raises ZYLTopObjInternalError 0x20007 with the line of the test that
// failed; nothing is changed.
#include <cstdint>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// The identifier of an incoherent temporary state.
constexpr uint32_t ZYLTopErrBadTemporaryState = 0x20007;

const char* const TemporaryStateSource = "VorIrezuverovoZivuvar\\CheckUpTopo.m\\src\\CheckTemporaryState";

[[noreturn]] void TemporaryStateRaise(int line) {
  ZYLTopObjInternalRaise(ZYLTopErrBadTemporaryState, TemporaryStateSource, line);
}

// The parameter of a bounding vertex's point on edge curve on curve; a
// vertex without point raises like the engine (0x2000d). A point that has
// no parameter on the support curve cannot be ordered on it: that is the
// incoherence of the order test.
double TemporaryStateParam(ZYLSubdBoundingVertex* vertex, ZYLCurve* curve, ZYLCurve* edgeCurve) {
  ZYLPointOnEdgeCurve* point = vertex->RetrievePOEC();
  ZYLCrvParam param;
  if (curve == edgeCurve) return point->GetParam().GetParam();
  if (!point->GetParamOnCurve(curve, param)) TemporaryStateRaise(99);
  return param.GetParam();
}

}  // namespace

void ZYLCXEdge::CheckTemporaryState() {
  ZYLCXVertex* startVertex = _start;
  ZYLCXVertex* endVertex = _end;
  ZYLPointOnEdgeCurve* const startPoint = _startPoint;
  ZYLPointOnEdgeCurve* const endPoint = _endPoint;
  for (int32_t i = 0; i < GetNbOccurences(); ++i) {
    auto* subd = dynamic_cast<ZYLSubdEdge*>(GetOccurence(i));
    if (!subd) continue;
    ZYLSubdBoundingVertex* const s = subd->GetStart();
    ZYLSubdBoundingVertex* const t = subd->GetEnd();
    ZYLCurve* const support = subd->GetSupportCurve();
    if (!support) TemporaryStateRaise(141);
    short sense = 2;
    ZYLEdgeCurve* const curve = GetCurve(&sense);
    if (!curve) TemporaryStateRaise(69);
    const short along = static_cast<ZYLCurve*>(curve) == support ? short{1} : curve->GetOrientation(support);
    const short supportOrientation = along == 1 ? short{1} : short{-1};
    if (supportOrientation != subd->GetOriVsClass()) TemporaryStateRaise(78);
    if (!s || !t) TemporaryStateRaise(99);
    if (TemporaryStateParam(s, support, curve) > TemporaryStateParam(t, support, curve)) TemporaryStateRaise(99);
    const short e = supportOrientation == 1 ? sense : static_cast<short>(-sense);
    if (e != 1 && e != -1) TemporaryStateRaise(128);
    ZYLPointOnEdgeCurve* const sPoint = s->ReturnPOEC();
    ZYLPointOnEdgeCurve* const tPoint = t->ReturnPOEC();
    if (e == 1) {
      if (startPoint != sPoint) TemporaryStateRaise(113);
      if (endPoint != tPoint) TemporaryStateRaise(114);
    } else {
      if (startPoint != tPoint) TemporaryStateRaise(121);
      if (endPoint != sPoint) TemporaryStateRaise(122);
    }
    ZYLCXCell* const atStart = (e == 1 ? s : t)->GetClass();
    ZYLCXCell* const atEnd = (e == 1 ? t : s)->GetClass();
    if (!startVertex) startVertex = atStart ? atStart->CastToVertex() : nullptr;
    else if (atStart != startVertex) TemporaryStateRaise(135);
    if (!endVertex) endVertex = atEnd ? atEnd->CastToVertex() : nullptr;
    else if (atEnd != endVertex) TemporaryStateRaise(136);
  }
}
