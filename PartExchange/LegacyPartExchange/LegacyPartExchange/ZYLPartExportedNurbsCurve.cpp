/*
 * Gives a NURBS curve to the exchange as B-spline data. GetBSplineInfo must come first: it chooses
 * the curve to describe, either the modeler's own or a clamped conversion, and keeps it in _held.
 * The other queries go through Held, which raises an error while nothing is kept, so counts,
 * knots, poles and parameters refer to one curve.
 */
#include "ZYLPartExportedNurbsCurve.h"

#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMetaClass.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsFittingCreate.h"
#include "ZYLPartError.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

#include <cstring>
#include <memory>

ZYLImplementClassNoCreate(ZYLPartExportedFreeFormCurve, ZYLExtensionAdapter, ZYLImplementation, "ZYLNull",
                          "LegacyDocExchange");
ZYLImplementClass(ZYLPartExportedNurbsCurve, ZYLPartExportedFreeFormCurve, ZYLDataExtension, "ZYLNurbsCurveKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeBSplineCurve, ZYLPartExportedNurbsCurve);

namespace {
// The degree the conversion is asked for at least.
constexpr int kFreeFormConversionDegree = 3;
}  // namespace

ZYLNurbsCurve* ZYLPartExportedFreeFormCurve::Held(const char* iOperation) const {
  if (!_held) {
    // A missing curve in GetParamAtPoint is traced without the error mark, even for classes that
    // set it.
    const bool mark = _errorMark && std::strcmp(iOperation, "GetParamAtPoint") != 0;
    ZYLPartTracePrint(4, "%s%s::%s ---> FAUX !!!!!\n", mark ? "<E> " : "", _class, iOperation);
    ZYLPartThrow();
  }
  return _held;
}

void ZYLPartExportedFreeFormCurve::Describe(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oPlanar,
                                            double oNormal[3]) const {
  // Reads _held without a test, so the caller must have made sure that it is set.
  const ZYLKnotVector& knots = _held->GetKnotVector();
  oRational = static_cast<short>(_held->IsRational());
  oPlanar = 0;
  oNormal[0] = oNormal[1] = oNormal[2] = 0.0;
  oDegree = knots.GetDegree();
  oPoles = knots.GetNumberOfControlPoints();
  oKnots = ZYLPartKnotCount(knots);
}

ZYLNurbsCurve* ZYLPartExportedFreeFormCurve::Convert(const ZYLCurve* iCurve) {
  // The factory found from the curve creates the converter; with no factory or no converter the
  // result is null, which the caller must test.
  ZYLGeoFactory* factory = ZYLPartFactoryOf(iCurve);
  if (!factory) return nullptr;
  std::unique_ptr<ZYLConvertCrvToNurbsCrv> convert(CreateConvertCrvToNurbsCrv(factory, iCurve, 1));
  if (!convert) return nullptr;
  // This is a lower bound: a source of degree 2 is asked for as at least degree 3.
  convert->SetMinimalDegree(&kFreeFormConversionDegree);
  convert->SetClamped();
  convert->Run();
  return convert->GetResult();
}

HRESULT ZYLPartExportedFreeFormCurve::GetBSplineData(int iPoles, int iKnots, int iWeights, double* oPoles,
                                                     double* oKnots, double* oWeights) {
  return ZYLPartExportedRun("GetBSplineData", _class, 0, [&]() -> HRESULT {
    ZYLNurbsCurve* held = Held("GetBSplineData");
    ZYLPartWriteKnots(held->GetKnotVector(), iKnots, oKnots);
    ZYLPartWriteCurvePoles(*held, iPoles, iWeights, oPoles, oWeights);
    return S_OK;
  });
}

HRESULT ZYLPartExportedFreeFormCurve::GetParamExtents(double& oStart, double& oEnd) {
  return ZYLPartExportedRun("GetParamExtents", _class, 0, [&]() -> HRESULT {
    const ZYLCrvLimits range = Held("GetParamExtents")->GetParamRange();
    // An empty range leaves both outputs unchanged.
    if (!range.IsEmpty()) oStart = range.GetLow(), oEnd = range.GetHigh();
    return S_OK;
  });
}

HRESULT ZYLPartExportedFreeFormCurve::GetParamAtPoint(int iCount, const double* iPoints, double* oParams) {
  return ZYLPartExportedRun("GetParamAtPoint", _class, 0, [&]() -> HRESULT {
    return ZYLPartFindParamsOnCurve(Held("GetParamAtPoint"), iCount, iPoints, oParams,
                                    _errorMark ? "<E>" : "WARNING");
  });
}

ZYLPartExportedNurbsCurve::ZYLPartExportedNurbsCurve() : ZYLPartExportedFreeFormCurve("ZYLPartExportedNurbsCurve", 1) {
  ZYLPartTracePrint(1, "CONSTRUCTOR ZYLPartExportedNurbsCurve");
}

// The pointer is dropped and not deleted, because the curve belongs to its geometric container.
ZYLPartExportedNurbsCurve::~ZYLPartExportedNurbsCurve() { _held = nullptr; }

HRESULT ZYLPartExportedNurbsCurve::GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational,
                                                  short& oClosed, short& oPeriodic, short& oPlanar,
                                                  double oNormal[3]) {
  return ZYLPartExportedRun("GetBSplineInfo", _class, 0, [&]() -> HRESULT {
    oRational = oClosed = oPeriodic = oPlanar = 0;
    auto* curve = dynamic_cast<ZYLNurbsCurve*>(GetImpl(0));
    // Set again at each call, so an object that is no NURBS curve also clears a curve kept earlier
    // and ends in the throw below.
    _held = curve;
    if (curve) {
      const ZYLCrvLimits& limits = curve->GetLimits();
      ZYLGeoFactory* factory = ZYLPartFactoryOf(curve);
      if (!factory) return E_FAIL;
      const double tolerance = factory->GetResolution();
      const ZYLMathPoint start = curve->Eval(ZYLCrvParam(limits.GetLow()));
      const ZYLMathPoint end = curve->Eval(ZYLCrvParam(limits.GetHigh()));
      // A gap equal to the tolerance still counts as closed: with a resolution of 0.001, a gap of
      // 0.001 gives 1 and one of 0.002 leaves 0.
      if (!(start.DistanceTo(end) > tolerance)) oClosed = 1;
      if (curve->GetKnotVector().IsPeriodic()) {
        // A periodic curve is reported closed whatever the gap measured above. The two flags go on
        // describing the source curve, while the degree and counts below come from its clamped
        // conversion. A conversion that gives null falls into the error branch.
        oClosed = oPeriodic = 1;
        _held = Convert(curve);
      }
    }
    if (!_held) {
      ZYLPartTracePrint(4, "<E> ZYLPartExportedNurbsCurve::GetBSplineInfo ---> FAUX !!!!!\n");
      ZYLPartThrow();
    }
    Describe(oDegree, oPoles, oKnots, oRational, oPlanar, oNormal);
    return S_OK;
  });
}
