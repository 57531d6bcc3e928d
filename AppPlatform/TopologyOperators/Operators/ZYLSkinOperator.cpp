#include "ZYLSkinOperator.h"

#include <cmath>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* SkinName = "ZYLSkinOperator";

}  // namespace

ZYLSkinOperator::ZYLSkinOperator(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, ZYLKRNJournalList* iJournal)
    : ZYLSkinOperator(iFactory, iSurface, iSurface ? iSurface->GetLimits() : ZYLSurLimits(), iJournal) {}

ZYLSkinOperator::ZYLSkinOperator(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, const ZYLSurLimits& iLimits,
                                 ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _surface(iSurface), _limits(iLimits) {
  if (!iFactory) ZYLTopOpBadInput(SkinName, "no factory");
  if (!iSurface) ZYLTopOpBadInput(SkinName, "no surface");
  double lu = 0, hu = 0, lv = 0, hv = 0;
  iLimits.GetExtremities(lu, hu, lv, hv);
  for (const double x : {lu, hu, lv, hv})
    if (!std::isfinite(x) || std::fabs(x) >= ZYLGeoInfinite) ZYLTopOpBadInput(SkinName, "unbounded limits");
  if (!(lu < hu && lv < hv)) ZYLTopOpBadInput(SkinName, "empty limits");
}

int ZYLSkinOperator::Run() {
  SetResult(nullptr);
  auto* plane = dynamic_cast<ZYLPlane*>(_surface);
  if (!plane) ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, SkinName, "a surface other than a plane", __FILE__, __LINE__);
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    ZYLTopResultScope scope(factory);
    double lu = 0, hu = 0, lv = 0, hv = 0;
    _limits.GetExtremities(lu, hu, lv, hv);
    const ZYLSurParam corners[4] = {{lu, lv}, {hu, lv}, {hu, hv}, {lu, hv}};
    ZYLBody* body = factory->CreateBody();
    ZYLFace* face = body->CreateFace();
    dynamic_cast<ZYLCXFace*>(face->GetImpl())->SetSurface(plane, 1);
    ZYLLoop* loop = body->CreateLoop(1);
    ZYLCXVertex* vertices[4];
    for (int i = 0; i < 4; ++i) {
      vertices[i] = dynamic_cast<ZYLCXVertex*>(body->CreateVertex()->GetImpl());
      vertices[i]->SetPoint(factory->CreateCartesianPoint(plane->EvalPoint(corners[i])), 1);
    }
    for (int i = 0; i < 4; ++i) {
      ZYLPLine* line = factory->CreatePLine(plane, corners[i], corners[(i + 1) % 4]);
      ZYLSimCurve* curve = factory->CreateSimCurve(line);
      auto* edge = dynamic_cast<ZYLCXEdge*>(body->CreateEdge()->GetImpl());
      edge->SetStartVertex(vertices[i]);
      edge->SetEndVertex(vertices[(i + 1) % 4]);
      edge->SetCurve(curve, 1);
      edge->SetVerticesPointsOnEdgeCurve(
          factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(line->GetLimits().GetLow())),
          factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(line->GetLimits().GetHigh())));
      face->AddBoundingCell(edge->GetCellInterface(), 1, loop);
    }
    dynamic_cast<ZYLCXLoop*>(loop->GetImpl())->Done();
    ZYLShell* shell = body->CreateShell(1);
    dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
    body->AddDomain(shell);
    if (ZYLKRNJournalList* journal = GetJournal()) {
      ZYLListPtrZYLGeometry from;
      from.Append(_surface);
      journal->ReportCreation(from, face);
    }
    scope.Keep(body);
    SetResult(body);
  });
  return 0;
}
