/*
 * Builds a wire body from an ordered list of curves in two stages. Run first works on the curves'
 * evaluated end points alone, choosing whether each curve is followed forwards or backwards and
 * whether the chain closes; after that it creates the vertices, edges and wire in the factory. The
 * forward flags carry the choice over: they decide which vertex sits at each curve's low limit and
 * the sign its edge gets in the wire. The constructors check the curves and their limits, so Run
 * evaluates both ends without testing them again.
 */
#include "ZYLWireOperator.h"

#include <cmath>
#include <map>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLMacroPoint.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* WireName = "ZYLWireOperator";

}  // namespace

namespace {
// Called while the delegating constructor's arguments are built, so a null array is refused before
// the pointer range is read. A zero count gives an empty list, which the other constructor
// refuses.
std::vector<ZYLCurve*> WireCurves(int iCount, ZYLCurve* const* iCurves) {
  if (iCount < 0 || (iCount > 0 && !iCurves)) ZYLTopOpBadInput(WireName, "no curve");
  return iCount > 0 ? std::vector<ZYLCurve*>(iCurves, iCurves + iCount) : std::vector<ZYLCurve*>();
}
}  // namespace

ZYLWireOperator::ZYLWireOperator(ZYLGeoFactory* iFactory, int iCount, ZYLCurve* const* iCurves, ZYLBody* iBody,
                                 ZYLBodyFreezeMode iFreezeMode, ZYLKRNJournalList* iJournal)
    : ZYLWireOperator(iFactory, WireCurves(iCount, iCurves), iJournal) {
  if (iBody) ZYLTopOpBadInput(WireName, "a target body");
  SetFreezeMode(iFreezeMode);
}

ZYLWireOperator::ZYLWireOperator(ZYLGeoFactory* iFactory, const std::vector<ZYLCurve*>& iCurves,
                                 ZYLKRNJournalList* iJournal)
    : ZYLGeoToTopOperator(iFactory, nullptr, ZYLBodyFreezeOff, iJournal), _curves(iCurves) {
  if (!iFactory) ZYLTopOpBadInput(WireName, "no factory");
  if (_curves.empty()) ZYLTopOpBadInput(WireName, "no curve");
  for (ZYLCurve* curve : _curves) {
    if (!curve) ZYLTopOpBadInput(WireName, "a null curve");
    const ZYLCrvLimits& limits = curve->GetLimits();
    if (limits.IsEmpty() || !std::isfinite(limits.GetLow()) || !std::isfinite(limits.GetHigh()) ||
        std::fabs(limits.GetLow()) >= ZYLGeoInfinite || std::fabs(limits.GetHigh()) >= ZYLGeoInfinite)
      ZYLTopOpBadInput(WireName, "a curve without bounded limits");
  }
}

int ZYLWireOperator::Run() {
  SetResult(nullptr);
  ZYLGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const size_t n = _curves.size();
  // Each curve's ends and the way it is run.
  std::vector<ZYLMathPoint> starts, ends;
  for (ZYLCurve* curve : _curves) {
    starts.push_back(curve->Eval(ZYLCrvParam(curve->GetLimits().GetLow())));
    ends.push_back(curve->Eval(ZYLCrvParam(curve->GetLimits().GetHigh())));
  }
  const auto near = [&](const ZYLMathPoint& a, const ZYLMathPoint& b) { return (a - b).Norm() <= resolution; };
  std::vector<bool> forward(n, true);
  // Curve 0 has no predecessor, so curve 1 decides its way. With curve 0 from (1,0,0) to (0,0,0)
  // and curve 1 from (1,0,0) to (2,0,0), the end of curve 0 touches neither end of curve 1, so it
  // is run backwards and previous becomes (1,0,0). Whether that point really meets curve 1 is left
  // to the loop.
  if (n > 1 && !near(ends[0], starts[1]) && !near(ends[0], ends[1])) forward[0] = false;
  ZYLMathPoint previous = forward[0] ? ends[0] : starts[0];
  for (size_t i = 1; i < n; ++i) {
    if (near(starts[i], previous)) {
      forward[i] = true;
    } else if (near(ends[i], previous)) {
      forward[i] = false;
    } else {
      ZYLTopOpBadInput(WireName, "curves whose ends do not meet");
    }
    previous = forward[i] ? ends[i] : starts[i];
  }
  const ZYLMathPoint first = forward[0] ? starts[0] : ends[0];
  // For a single curve this compares its own two ends, so a full circle becomes one edge with the
  // same vertex at both ends.
  const bool closed = near(previous, first);
  if (_forceClosure && !closed) ZYLTopOpBadInput(WireName, "a wire whose ends do not meet");
  ZYLTopOpConverting([&] {
    ZYLTopResultScope scope(factory);
    ZYLBody* bodyItf = factory->CreateBody();
    auto* body = dynamic_cast<ZYLCXBody*>(bodyItf->GetImpl());
    if (!body) ZYLTopOpBadInput(WireName, "the factory makes no topological body");
    // Each vertex's macro point keeps the ends of its edges on their curves.
    std::map<ZYLCXVertex*, ZYLMacroPoint*> macros;
    const auto vertexAt = [&](const ZYLMathPoint& point) {
      ZYLCXVertex* vertex = body->CreateVertexInContainer();
      ZYLMacroPoint* macro = factory->CreateMacroPoint();
      macro->Append(factory->CreateCartesianPoint(point));
      vertex->SetPoint(macro, 1);
      macros[vertex] = macro;
      return vertex;
    };
    ZYLCXVertex* start = vertexAt(first);
    ZYLCXVertex* from = start;
    ZYLCXWire* wire = body->CreateWireInContainer();
    for (size_t i = 0; i < n; ++i) {
      const bool last = i + 1 == n;
      ZYLCXVertex* to = last && closed ? start : vertexAt(forward[i] ? ends[i] : starts[i]);
      ZYLCurve* curve = _curves[i];
      ZYLSimCurve* edgeCurve = factory->CreateSimCurve(curve);
      ZYLCXEdge* edge = body->CreateEdgeInContainer();
      // The start vertex belongs to the curve's low limit, not to the path: a curve run backwards
      // starts at to, ends at from, and enters the wire with -1. The Append calls below need the
      // same pairing, or a macro point would collect the curve's opposite end.
      edge->SetStartVertex(forward[i] ? from : to);
      edge->SetEndVertex(forward[i] ? to : from);
      edge->SetCurve(edgeCurve, 1);
      ZYLPointOnEdgeCurve* low = factory->CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(curve->GetLimits().GetLow()));
      ZYLPointOnEdgeCurve* high = factory->CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(curve->GetLimits().GetHigh()));
      edge->SetVerticesPointsOnEdgeCurve(low, high);
      macros[forward[i] ? from : to]->Append(low);
      macros[forward[i] ? to : from]->Append(high);
      wire->InsertEdgeImpl(edge, 0, static_cast<short>(forward[i] ? 1 : -1), 1);
      if (ZYLKRNJournalList* journal = GetJournal()) {
        ZYLListPtrZYLGeometry sources;
        sources.Append(curve);
        journal->ReportCreation(sources, edge->GetCellInterface());
      }
      from = to;
    }
    body->AddDomainImpl(wire);
    // Kept once the wire is in the body, so an exception in an earlier step leaves the scope with
    // nothing kept and the result still null.
    scope.Keep(bodyItf);
    SetResult(bodyItf);
  });
  return 0;
}
