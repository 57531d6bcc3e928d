/*
 * Builds in a body one edge over the whole range of a curve, with a vertex at each end. Run makes
 * it through MakeEdge, and GetResult then hands it out, freezing the body first when the operator
 * was made with freezing on. Errors are raised again with this module's position.
 */
#include "ZYLPartEdgeOperator.h"

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPartTrace.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopOpErrors.h"

ZYLPartEdgeOperator::ZYLPartEdgeOperator(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, ZYLBody* iBody,
                                         ZYLBodyFreezeMode iFreezeMode, ZYLKRNJournalList* iJournal)
    : ZYLGeoToTopOperator(iFactory, iBody, iFreezeMode, iJournal), _curve(iCurve) {}

// Only forgets the pointers: neither the curve nor the edge is deleted here.
ZYLPartEdgeOperator::~ZYLPartEdgeOperator() {
  _edge = nullptr;
  _curve = nullptr;
}

int ZYLPartEdgeOperator::Run() {
  try {
    // A Run after a success makes no second edge; after a failure _done is 0, so the edge is tried
    // again from the start.
    if (!_done) MakeEdge();
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
  return 0;
}

ZYLEdge* ZYLPartEdgeOperator::GetResult() {
  try {
    // Asking for the result is what freezes the body, so further changes to it belong before this
    // call.
    if (GetFreezeMode() == ZYLBodyFreezeOn && GetBody() && _edge) {
      GetBody()->Freeze();
      GetBody()->Completed(0, "");
    }
    return _edge;
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}

void ZYLPartEdgeOperator::MakeEdge() {
  ZYLPartTracePrint(5, "START ZYLPartEdgeOperator::MakeEdge\n");
  try {
    ZYLGeoFactory* factory = GetFactory();
    auto* body = GetBody() ? dynamic_cast<ZYLCXBody*>(GetBody()->GetImpl()) : nullptr;
    if (!factory || !body || !_curve) ZYLTopOpBadInput("ZYLPartEdgeOperator", "a curve and a body");
    ZYLMacroPoint* startMacro = factory->CreateMacroPoint();
    ZYLMacroPoint* endMacro = factory->CreateMacroPoint();
    // A curve that is already an edge curve serves as it is; for another one an edge curve is made
    // from it, while the limits still come from the original.
    auto* edgeCurve = dynamic_cast<ZYLEdgeCurve*>(_curve);
    if (!edgeCurve) edgeCurve = factory->CreateSimCurve(_curve);
    const ZYLCrvLimits& limits = _curve->GetLimits();
    ZYLPointOnEdgeCurve* start = factory->CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(limits.GetLow()));
    ZYLPointOnEdgeCurve* end = factory->CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(limits.GetHigh()));
    startMacro->Append(start);
    endMacro->Append(end);
    ZYLCXVertex* v0 = body->CreateVertexInContainer();
    v0->SetPoint(startMacro, 1);
    ZYLCXVertex* v1 = body->CreateVertexInContainer();
    v1->SetPoint(endMacro, 1);
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    edge->SetCurve(edgeCurve, 1);
    edge->SetStartVertex(v0);
    edge->SetEndVertex(v1);
    // start lies at the low limit and end at the high one, the same order as v0 and v1.
    edge->SetVerticesPointsOnEdgeCurve(start, end);
    if (auto* pcurve = dynamic_cast<ZYLPCurve*>(_curve)) edge->SetGeometryOnSupport(pcurve, 1, start, end);
    _edge = dynamic_cast<ZYLEdge*>(edge->GetCellInterface());
    _done = 1;
    ReportCreation(_curve, edge->GetCellInterface());
  } catch (ZYLErrorException& e) {
    _edge = nullptr;
    _done = 0;
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
  ZYLPartTracePrint(5, "END ZYLPartEdgeOperator::MakeEdge\n");
}
