#include "ZYLTopPCurveProjection.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ZYLCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLGeoOpErrors.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLMathTransformation1D.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLSurface.h"
#include "ZYLTopOpErrors.h"

namespace {

struct ProjectionRemove {
  void operator()(ZYLGeoOperator* op) const {
    if (op) op->Remove();
  }
};

struct InclusionRemove {
  void operator()(ZYLGeoOperator* op) const {
    if (op) op->Remove();
  }
};

// Points along a curve whose parameters on a surface tell an iso-line.
constexpr int IsoSamples = 8;
// Points where the p-line found is checked on the curve.
constexpr int IsoChecks = 16;

// The p-line of a stretch of curve [t0, t1] that runs along an iso-line of
// the surface at a constant rate in the curve's parameter (a circle or a
// generator of a cylinder, cone, sphere or torus, a tabulated surface's
// directrix moved along it or its generator): exact, on the curve's
// own parameter; null for another curve. The iso-line is read at points
// inside the stretch (its ends may be a pole) and checked along it.
ZYLPCurve* IsoLine(ZYLGeoFactory* factory, ZYLSurface* surface, ZYLCurve* curve, double t0, double t1,
                   const ZYLSurLimits& limits) {
  const double resolution = factory->GetResolution();
  // The periods along the directions where the surface's limits close.
  double lu = 0, hu = 0, lv = 0, hv = 0;
  surface->GetLimits().GetExtremities(lu, hu, lv, hv);
  const double periodU = surface->IsClosedU() ? hu - lu : 0, periodV = surface->IsClosedV() ? hv - lv : 0;
  std::vector<double> ts, us, vs;
  for (int i = 0; i < IsoSamples; ++i) {
    const double t = t0 + (t1 - t0) * (i + 0.5) / IsoSamples;
    std::unique_ptr<ZYLInclusionPtSur, InclusionRemove> op(
        CreateInclusion(factory, curve->Eval(ZYLCrvParam(t)), surface, resolution));
    op->SetLimits(limits);
    try {
      op->Run();
    } catch (ZYLErrorException& e) {
      // A surface whose points the geometric operators cannot place: the
      // projection's turn.
      if (!e.Peek()->IsAKindOf(ZYLGeoOpIntError::ClassName())) throw;
      e.Take()->Flush();
      return nullptr;
    }
    if (op->GetNumberOfSolutions() < 1) return nullptr;
    op->BeginningSolution();
    op->NextSolution();
    ZYLSurParam uv;
    op->GetParam(uv);
    double u = uv.GetParamU(), v = uv.GetParamV();
    // Along a closed direction, the turn nearest the point before.
    if (!us.empty() && periodU > 0) u += periodU * std::round((us.back() - u) / periodU);
    if (!vs.empty() && periodV > 0) v += periodV * std::round((vs.back() - v) / periodV);
    ts.push_back(t), us.push_back(u), vs.push_back(v);
  }
  constexpr double flat = 1e-7;
  const auto span = [](const std::vector<double>& x) {
    const auto [low, high] = std::minmax_element(x.begin(), x.end());
    return *high - *low;
  };
  const bool alongV = span(us) <= flat, alongU = span(vs) <= flat;
  if (alongU == alongV) return nullptr;
  const std::vector<double>& running = alongV ? vs : us;
  const double rate = (running.back() - running.front()) / (ts.back() - ts.front());
  const double at0 = running.front() - rate * ts.front();
  const double fixed = alongV ? us.front() : vs.front();
  if (!(std::fabs(rate) > 0)) return nullptr;
  ZYLPLine* line = factory->CreatePLine(surface, alongV ? ZYLSurParam(fixed, at0) : ZYLSurParam(at0, fixed),
                                        alongV ? 0.0 : rate, alongV ? rate : 0.0,
                                        ZYLCrvLimits(std::min(t0, t1), std::max(t0, t1)));
  for (int i = 0; i <= IsoChecks; ++i) {
    const ZYLCrvParam t(t0 + (t1 - t0) * i / IsoChecks);
    if (line->Eval(t).DistanceTo(curve->Eval(t)) > resolution / 100) {
      factory->Remove(static_cast<ZYLKRNObject*>(line));
      return nullptr;
    }
  }
  return line;
}

// The image of the stretch; no curve when it is not one p-curve over the
// whole stretch.
ZYLTopPCurveImage Project(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, double iT0, double iT1, ZYLSurface* iSurface,
                          const ZYLSurLimits& iLimits, const char* iName) {
  if (!iFactory || !iCurve || !iSurface) ZYLTopOpBadInput(iName, "no curve or surface to project");
  if (!(std::fabs(iT1 - iT0) > 0)) ZYLTopOpBadInput(iName, "a stretch of curve without length");
  std::unique_ptr<ZYLProjectionCrvSur, ProjectionRemove> op(
      CreateProjection(iFactory, iCurve, ZYLCrvLimits(std::min(iT0, iT1), std::max(iT0, iT1)), iSurface, iLimits, 1));
  op->Run();
  ZYLTopPCurveImage image;
  if (op->GetNumberOfCurves() != 1) return image;
  op->BeginningCurve();
  op->NextCurve();
  if (op->GetPartialIndicator() != 0) return image;
  image.curve = op->GetCurve();
  ZYLMathTransformation1D map;
  op->GetParamTransformation(map);
  image.start = map * iT0;
  image.end = map * iT1;
  image.distance = op->GetMaxOrthogonalDistance();
  return image;
}

}  // namespace

ZYLTopPCurveImage ZYLTopProjectPCurve(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, double iT0, double iT1,
                                      ZYLSurface* iSurface, const ZYLSurLimits& iLimits, const char* iName) {
  // Off planes (whose lines the projection answers exactly), an iso-line
  // first.
  if (iFactory && iCurve && iSurface && !dynamic_cast<ZYLPlane*>(iSurface) && std::fabs(iT1 - iT0) > 0)
    if (ZYLPCurve* line = IsoLine(iFactory, iSurface, iCurve, iT0, iT1, iLimits)) return {line, iT0, iT1, 0};
  const ZYLTopPCurveImage image = Project(iFactory, iCurve, iT0, iT1, iSurface, iLimits, iName);
  if (!image.curve || image.distance > iFactory->GetResolution())
    ZYLTopOpBadInput(iName, "a curve that does not lie on its surface");
  return image;
}

ZYLTopPCurveImage ZYLTopFootPCurve(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, double iT0, double iT1,
                                   ZYLSurface* iSurface, const ZYLSurLimits& iLimits, const char* iName) {
  return Project(iFactory, iCurve, iT0, iT1, iSurface, iLimits, iName);
}
