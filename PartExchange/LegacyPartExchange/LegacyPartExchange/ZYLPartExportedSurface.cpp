/*
 * Evaluates any modeler surface for the exchange and turns it into a NURBS surface on request.
 * GetFittingInfo makes the fit, keeps it in _fitted and gives the counts; GetFittingData then
 * writes the knots, poles and weights of that same fit, so it has to come second. The evaluating
 * methods go through Evaluated, which means their answers move from the modeler surface to the
 * fitted one as soon as a fit exists. Faces matter in two places, the fit and GetParamRangeRect,
 * both by way of FaceBox.
 */
#include "ZYLPartExportedSurface.h"

#include "ZYLCXCell.h"
#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathTransformation.h"
#include "ZYLMetaClass.h"
#include "ZYLNurbsFittingCreate.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPartError.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"
#include "ZYLSurface.h"

#include <memory>

ZYLImplementClass(ZYLPartExportedSurface, ZYLExtensionAdapter, ZYLDataExtension, "ZYLPlaneKRN", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeSurface, ZYLPartExportedSurface);

namespace {
constexpr const char* kSurfaceClass = "ZYLPartExportedSurface";
// The length given to the extension operators (made and removed, not run).
constexpr double kSurfaceExtensionLength = 10.0;
// Fits stay within this many resolutions.
constexpr double kSurfaceFitResolutions = 10.0;

// Exists for its side effect: the lambda runs during static initialisation and attaches the
// extension to 21 more types, besides the ZYLPlaneKRN named in ZYLImplementClass. A new surface
// type has to be added to this list to be served.
[[maybe_unused]] const bool kSurfaceExtends = [] {
  ZYLMetaClass* meta = ZYLPartExportedSurface::MetaObject();
  for (const char* type :
       {"ZYLRevolutionSurfaceKRN", "ZYLConeKRN", "ZYLCylinderKRN", "ZYLSphereKRN", "ZYLTorusKRN", "ZYLNurbsSurfaceKRN",
        "ZYLTabulatedCylinderKRN", "ZYLRuledSurfaceKRN", "ZYLGenericRuledSurfaceKRN", "ZYLGenericFilletKRN",
        "ZYLFilletSurfaceKRN", "ZYLDraftSurfaceKRN", "ZYLOffsetSurfaceKRN", "ZYLProcOffsetSurfaceKRN",
        "ZYLCircularSweepKRN", "ZYLSweepSurfaceKRN", "ZYLChamferSurfaceKRN", "ZYLDirectionalSurfaceKRN",
        "ZYLLinearTransfoSurfaceKRN", "ZYLNonLinearTransfoSurfaceKRN", "ZYLForeignSurfaceKRN"})
    meta->SetExtensionOf(type);
  return true;
}();

void PutSurfaceVector(double* o, const ZYLMathVector& v) { o[0] = v.GetX(), o[1] = v.GetY(), o[2] = v.GetZ(); }

// GetExtremities answers by direction (U low, U high, V low, V high), the exchange wants corners:
// U 0 to 2 and V 5 to 9 become oLow {0, 5} and oHigh {2, 9}.
void PutBox(const ZYLSurLimits& limits, double oLow[2], double oHigh[2]) {
  limits.GetExtremities(oLow[0], oHigh[0], oLow[1], oHigh[1]);
}
}  // namespace

ZYLPartExportedSurface::ZYLPartExportedSurface() { ZYLPartTracePrint(1, "CONSTRUCTOR ZYLPartExportedSurface"); }

// Clearing the pointer destroys nothing: _fitted is a plain pointer to a surface that lives in the
// factory.
ZYLPartExportedSurface::~ZYLPartExportedSurface() { _fitted = nullptr; }

ZYLSurface* ZYLPartExportedSurface::Extended() const { return dynamic_cast<ZYLSurface*>(GetImpl(0)); }

// Parameters remain usable across the switch to the fitted surface because the fit is asked to
// keep the parametrisation.
ZYLSurface* ZYLPartExportedSurface::Evaluated() const {
  return _fitted ? static_cast<ZYLSurface*>(_fitted) : Extended();
}

// The handler may be the face itself, an extension whose implementation is the face, or an
// interface on its modeler object; each way is tried only when the one before gave no face. A null
// answer makes the callers work on the whole surface.
const ZYLSurLimits* ZYLPartExportedSurface::FaceBox(const ZYLBaseUnknown_var& iFace) {
  if (!iFace) return nullptr;
  auto* face = dynamic_cast<ZYLCXFace*>(iFace.Get());
  if (!face) face = dynamic_cast<ZYLCXFace*>(iFace->GetImpl(0));
  if (!face) face = dynamic_cast<ZYLCXFace*>(ZYLKRNObject::FromInterface(iFace.Get()));
  return face ? face->Get2DBoundingBox() : nullptr;
}

// One normal is written whatever the count, for the first parameter pair.
HRESULT ZYLPartExportedSurface::GetNormal(int, const double* iParams, double* oNormal) {
  return ZYLPartExportedRun("GetNormal", kSurfaceClass, 1, [&]() -> HRESULT {
    ZYLSurface* surface = Evaluated();
    if (!surface) return S_OK;
    PutSurfaceVector(oNormal, surface->EvalNormal(ZYLSurParam(iParams[0], iParams[1])));
    return S_OK;
  });
}

HRESULT ZYLPartExportedSurface::GetTangents(int, const double* iParams, double* oDu, double* oDv) {
  return ZYLPartExportedRun("GetTangents", kSurfaceClass, 1, [&]() -> HRESULT {
    ZYLSurface* surface = Evaluated();
    if (!surface) return S_OK;
    ZYLMathVector du(1.0, 0.0, 0.0), dv(1.0, 0.0, 0.0);
    surface->EvalFirstDeriv(ZYLSurParam(iParams[0], iParams[1]), du, dv);
    PutSurfaceVector(oDu, du);
    PutSurfaceVector(oDv, dv);
    return S_OK;
  });
}

// The answer is a constant, the generic surface interface, so neither the implementation nor the
// error wrapper is needed.
HRESULT ZYLPartExportedSurface::GetSurfaceType(IID& oType) {
  oType = ZYLIExchangeSurface::ClassId();
  return S_OK;
}

HRESULT ZYLPartExportedSurface::GetPointAtParam(int iCount, const double* iParams, double* oPoints) {
  return ZYLPartExportedRun("GetPointAtParam", kSurfaceClass, 1, [&]() -> HRESULT {
    ZYLSurface* surface = Evaluated();
    if (!surface) return S_OK;
    for (int i = 0; i < iCount; ++i) {
      // Parameters are packed by two and points by three: for i = 1 the pair is read from
      // iParams[2] and [3], and the point goes to oPoints[3] to [5].
      const ZYLMathPoint p = surface->EvalPoint(ZYLSurParam(iParams[2 * i], iParams[2 * i + 1]));
      oPoints[3 * i] = p.GetX(), oPoints[3 * i + 1] = p.GetY(), oPoints[3 * i + 2] = p.GetZ();
    }
    return S_OK;
  });
}

HRESULT ZYLPartExportedSurface::GetParamRangeRect(double oLow[2], double oHigh[2], const ZYLBaseUnknown_var& iFace) {
  return ZYLPartExportedRun("GetParamRangeRect", kSurfaceClass, 1, [&]() -> HRESULT {
    // A face box is taken as it stands, without looking at the surface; the limits of the surface
    // serve only when there is none.
    if (const ZYLSurLimits* box = FaceBox(iFace)) {
      PutBox(*box, oLow, oHigh);
      return S_OK;
    }
    GetParamRangeRectGeom(oLow, oHigh);
    return S_OK;
  });
}

HRESULT ZYLPartExportedSurface::GetParamRangeRectGeom(double oLow[2], double oHigh[2]) {
  return ZYLPartExportedRun("GetParamRangeRectGeom", kSurfaceClass, 1, [&]() -> HRESULT {
    ZYLSurface* surface = Evaluated();
    if (!surface) return S_OK;
    if (!ZYLPartFactoryOf(surface)) return E_FAIL;
    ZYLSurLimits maximal, current;
    surface->GetMaxLimits(maximal);
    surface->GetLimits(current);
    double lu, hu, lv, hv;
    // On a cylinder or cone, U comes from the maximal limits and V from the current ones; cu0 and
    // cu1 only take the halves not wanted. With maximal U 0 to 6.28 and current U 0 to 1, V 2 to
    // 5, the answer is oLow {0, 2} and oHigh {6.28, 5}. The next branch takes both directions from
    // the maximal limits, the last both from the current ones. A fitted surface is a NURBS surface
    // and so falls in the last branch, whatever it was made from.
    if (surface->IsAKindOf("ZYLCylinder") || surface->IsAKindOf("ZYLCone")) {
      double cu0, cu1;
      maximal.GetExtremities(lu, hu, cu0, cu1);
      current.GetExtremities(cu0, cu1, lv, hv);
    } else if (surface->IsAKindOf("ZYLSphere") || surface->IsAKindOf("ZYLTorus") ||
               surface->IsAKindOf("ZYLRevolutionSurface")) {
      maximal.GetExtremities(lu, hu, lv, hv);
    } else {
      current.GetExtremities(lu, hu, lv, hv);
    }
    oLow[0] = lu, oLow[1] = lv, oHigh[0] = hu, oHigh[1] = hv;
    return S_OK;
  });
}

HRESULT ZYLPartExportedSurface::GetFittingInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational,
                                               short oClosed[2], short oPeriodic[2], short& oFurther,
                                               const ZYLBaseUnknown_var& iFace) {
  return ZYLPartExportedRun("GetFittingInfo", kSurfaceClass, 1, [&]() -> HRESULT {
    // The fit starts from the modeler surface and not from Evaluated, so a second call does not
    // fit the result of the first.
    ZYLSurface* surface = Extended();
    if (!surface) return S_OK;
    ZYLGeoFactory* factory = ZYLPartFactoryOf(surface);
    if (!factory) return E_FAIL;
    ZYLSurface* toFit = surface;
    if (const ZYLSurLimits* box = FaceBox(iFace)) {
      // SetLimits changes the surface it is called on, so the face box is set on a copy; cutting
      // the original would alter the caller's model.
      ZYLTransfoManager copy(factory, ZYLMathTransformation(), 0);
      copy.Add(surface);
      copy.Run();
      toFit = dynamic_cast<ZYLSurface*>(copy.ReadImage(surface));
      if (!toFit) ZYLPartThrow();
      toFit->SetLimits(ZYLSurLimits(*box));
    }
    // A resolution of 0.001 gives a fitting tolerance of 0.01.
    const double tolerance = kSurfaceFitResolutions * factory->GetResolution();
    std::unique_ptr<ZYLSurFittingToNurbsSur> fit(CreateSurFittingToNurbsSur(factory, toFit, tolerance, 1, 0));
    fit->SetMaxNumberOfSpans(0);
    fit->SetContinuityC2();
    fit->SetParametrisationKept();
    // The options above have to be set before the run; the test keeps an operator that has already
    // run from running twice.
    if (!fit->IsRun()) fit->Run();
    // Assigned before the null test, so a failed fit also drops the earlier one and Evaluated goes
    // back to the modeler surface.
    _fitted = fit->GetResult();
    // Only the operator goes here; its result is still read below and by later calls.
    fit.reset();
    if (!_fitted) {
      ZYLPartTracePrint(4, "<E> ZYLPartExportedSurface::GetFittingInfo ---> FAUX !!!!!\n");
      ZYLPartThrow();
    }
    oClosed[0] = static_cast<short>(_fitted->IsClosedU());
    oClosed[1] = static_cast<short>(_fitted->IsClosedV());
    if (!oClosed[0] && !oClosed[1]) {
      ZYLPartTracePrint(4, " EXTENSION de la Nurbs Surface \n");
      ZYLSurLimits range = _fitted->GetParamRange();
      ZYLSurParam low, high;
      range.GetLow(low);
      range.GetHigh(high);
      for (const ZYLSurParam& param : {low, high})
        CreateSurParametricExtend(_fitted, param, kSurfaceExtensionLength, 0)->Remove();
    }
    ZYLPartSurfaceCounts(*_fitted, oDegree, oPoles, oKnots);
    oRational = static_cast<short>(_fitted->IsRational());
    oFurther = 0;
    oPeriodic[0] = static_cast<short>(_fitted->GetKnotVectorU().IsPeriodic());
    oPeriodic[1] = static_cast<short>(_fitted->GetKnotVectorV().IsPeriodic());
    return S_OK;
  });
}

// The face is ignored: any restriction was settled when GetFittingInfo made the fit. The counts it
// gave size the arrays: oPoles {4, 3} means 12 poles, hence iPoles 12 and room for 36 doubles.
HRESULT ZYLPartExportedSurface::GetFittingData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles,
                                               double* oKnotsU, double* oKnotsV, double* oWeights,
                                               const ZYLBaseUnknown_var&) {
  return ZYLPartExportedRun("GetFittingData", kSurfaceClass, 1, [&]() -> HRESULT {
    // Reached without a successful GetFittingInfo before it, the call raises an error instead of
    // fitting by itself.
    if (!_fitted) {
      ZYLPartTracePrint(4, "<E> ZYLPartExportedSurface::GetFittingData ---> FAUX !!!!!\n");
      ZYLPartThrow();
    }
    ZYLPartWriteKnots(_fitted->GetKnotVectorU(), iKnotsU, oKnotsU);
    ZYLPartWriteKnots(_fitted->GetKnotVectorV(), iKnotsV, oKnotsV);
    ZYLPartWriteSurfacePoles(*_fitted, iPoles, iWeights, oPoles, oWeights);
    return S_OK;
  });
}
