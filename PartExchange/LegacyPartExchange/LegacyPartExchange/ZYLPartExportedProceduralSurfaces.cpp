/*
 * Gives the B-spline exchange interface to a family of modeler surfaces in two ways. Surfaces
 * without a NURBS form of their own here go through a common fitted base, which forwards to the
 * fitting methods of the object's surface base extension. NURBS and sweep surfaces share another
 * base, which reads degrees, knots and poles directly from the surface that the virtual Form
 * returns. A macro writes the registration, descriptor and constructor of each fitted class.
 */
#include "ZYLPartExportedProceduralSurfaces.h"

#include "ZYLIExchangeSurfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPartExportedPlane.h"
#include "ZYLPartExportedSurface.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"
#include "ZYLSweepSurface.h"

// Both bases are registered without a creation function; the concrete classes below are the ones
// attached to late types.
ZYLImplementClassNoCreate(ZYLPartExportedFittedSurface, ZYLExtensionAdapter, ZYLImplementation, "ZYLNull",
                          "LegacyDocExchange");
ZYLImplementClassNoCreate(ZYLPartExportedOwnNurbsSurface, ZYLExtensionAdapter, ZYLImplementation, "ZYLNull",
                          "LegacyDocExchange");

// One use defines the descriptor, registers the class for its late type and defines its
// constructor. It opens an unnamed namespace, so it must stand at namespace scope, and Cls must
// already be declared with a default constructor. For ZYLPartExportedDirectionalSurface the pasted
// name is kKindZYLPartExportedDirectionalSurface, its class name is that of the class, its trace
// name is "ZYLPartDirectionalSurface" and its step traces are on.
#define ZYLPartImplementFittedSurface(Cls, LateType, TraceName, StepTraces)                                  \
  namespace {                                                                                               \
  const ZYLPartExportedSurfaceKind kKind##Cls{#Cls, TraceName, StepTraces};                                 \
  }                                                                                                         \
  ZYLImplementClass(Cls, ZYLPartExportedFittedSurface, ZYLDataExtension, LateType, "LegacyDocExchange");     \
  Cls::Cls() : ZYLPartExportedFittedSurface(kKind##Cls) {                                                   \
    ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR %s", TraceName);                                          \
  }

// The last argument turns on the traces before and after each B-spline query; the directional,
// foreign and linear transformation surfaces set it. The trace name is given separately because it
// may differ from the class name, which is what the run receives.
ZYLPartImplementFittedSurface(ZYLPartExportedChamferSurface, "ZYLChamferSurfaceKRN", "ZYLPartExportedChamferSurface", 0)
ZYLPartImplementFittedSurface(ZYLPartExportedDirectionalSurface, "ZYLDirectionalSurfaceKRN",
                              "ZYLPartDirectionalSurface", 1)
ZYLPartImplementFittedSurface(ZYLPartExportedDraftSurface, "ZYLDraftSurfaceKRN", "ZYLPartExportedDraftSurface", 0)
ZYLPartImplementFittedSurface(ZYLPartExportedFilletSurface, "ZYLFilletSurfaceKRN", "ZYLPartExportedFilletSurface", 0)
ZYLPartImplementFittedSurface(ZYLPartExportedForeignSurface, "ZYLForeignSurfaceKRN", "ZYLPartForeignSurface", 1)
ZYLPartImplementFittedSurface(ZYLPartExportedGenericFillet, "ZYLGenericFilletKRN", "ZYLPartExportedGenericFillet", 0)
ZYLPartImplementFittedSurface(ZYLPartExportedLinearTransfoSurface, "ZYLLinearTransfoSurfaceKRN",
                              "ZYLPartLinearTransfoSurface", 1)
ZYLPartImplementFittedSurface(ZYLPartExportedNonLinearTransfoSurface, "ZYLNonLinearTransfoSurfaceKRN",
                              "ZYLPartNonLinearTransfoSurface", 0)
ZYLPartImplementFittedSurface(ZYLPartExportedOffsetSurface, "ZYLOffsetSurfaceKRN", "ZYLPartExportedOffetSurface", 0)
ZYLPartImplementFittedSurface(ZYLPartExportedProcOffsetSurface, "ZYLProcOffsetSurfaceKRN",
                              "ZYLPartExportedProcOffsetSurface", 0)

// The creation functions CreateTIEZYLIExchangeBSplineSurface<Class>.
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedChamferSurface);
// The macro does not bind the interface, so a new fitted surface needs a line here as well as its
// macro use.
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedDirectionalSurface);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedDraftSurface);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedFilletSurface);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedForeignSurface);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedGenericFillet);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedLinearTransfoSurface);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedNonLinearTransfoSurface);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedOffsetSurface);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedProcOffsetSurface);

// These two classes are written out because they derive from the other base and supply their own
// Form.
ZYLImplementClass(ZYLPartExportedNurbsSurface, ZYLPartExportedOwnNurbsSurface, ZYLDataExtension, "ZYLNurbsSurfaceKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedNurbsSurface);
ZYLImplementClass(ZYLPartExportedSweepSurface, ZYLPartExportedOwnNurbsSurface, ZYLDataExtension, "ZYLSweepSurfaceKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedSweepSurface);

ZYLPartExportedFittedSurface::ZYLPartExportedFittedSurface(const ZYLPartExportedSurfaceKind& iKind) : _kind(iKind) {}

HRESULT ZYLPartExportedFittedSurface::GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational,
                                                     short oClosed[2], short oPeriodic[2], short& oFurther,
                                                     const ZYLBaseUnknown_var&) {
  if (_kind._stepTraces) ZYLPartTracePrint(4, "TracePart :GetBSplineInfo1  %s\n", _kind._traceName);
  // The status is kept in a variable so that the closing trace can be printed before returning.
  const HRESULT status = ZYLPartExportedRun("GetBSplineInfo", _kind._className, 0, [&]() -> HRESULT {
    // The caller's face is not used: the base receives an empty handle, unlike the plane, which
    // passes its face to the same method. When the object has no surface base the outputs keep
    // their values and the body answers S_OK.
    if (ZYLPartExportedSurface* base = ZYLPartExportedPlane::SurfaceBaseOf(GetImpl(0)))
      base->GetFittingInfo(oDegree, oPoles, oKnots, oRational, oClosed, oPeriodic, oFurther, ZYLBaseUnknown_var());
    return S_OK;
  });
  if (_kind._stepTraces) ZYLPartTracePrint(4, "TracePart :GetBSplineInfo2  %s\n", _kind._traceName);
  return status;
}

HRESULT ZYLPartExportedFittedSurface::GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights,
                                                     double* oPoles, double* oKnotsU, double* oKnotsV,
                                                     double* oWeights, const ZYLBaseUnknown_var&) {
  if (_kind._stepTraces) ZYLPartTracePrint(4, "TracePart :GetBSplineData1  %s\n", _kind._traceName);
  // Follows the same path as GetBSplineInfo, with the caller's array counts handed unchanged to
  // the base.
  const HRESULT status = ZYLPartExportedRun("GetBSplineData", _kind._className, 0, [&]() -> HRESULT {
    if (ZYLPartExportedSurface* base = ZYLPartExportedPlane::SurfaceBaseOf(GetImpl(0)))
      base->GetFittingData(iPoles, iKnotsU, iKnotsV, iWeights, oPoles, oKnotsU, oKnotsV, oWeights,
                           ZYLBaseUnknown_var());
    return S_OK;
  });
  if (_kind._stepTraces) ZYLPartTracePrint(4, "TracePart :GetBSplineData2  %s\n", _kind._traceName);
  return status;
}

HRESULT ZYLPartExportedOwnNurbsSurface::GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2],
                                                       short& oRational, short oClosed[2], short oPeriodic[2],
                                                       short& oFurther, const ZYLBaseUnknown_var&) {
  return ZYLPartExportedRun("GetBSplineInfo", _class, 0, [&]() -> HRESULT {
    // Form is asked again at each call and nothing is kept, so this class has no order of calls of
    // its own. A null form leaves every output untouched and still answers S_OK.
    ZYLNurbsSurface* surface = Form();
    if (!surface) return S_OK;
    // Index 0 is U and index 1 is V in each of the paired outputs.
    oClosed[0] = static_cast<short>(surface->IsClosedU());
    oClosed[1] = static_cast<short>(surface->IsClosedV());
    oRational = static_cast<short>(surface->IsRational());
    oFurther = 0;
    ZYLPartSurfaceCounts(*surface, oDegree, oPoles, oKnots);
    // Closure is asked of the surface, but periodicity of each knot vector, so a direction can be
    // reported closed without being periodic. No conversion takes place here: a periodic surface
    // is described as it stands.
    oPeriodic[0] = static_cast<short>(surface->GetKnotVectorU().IsPeriodic());
    oPeriodic[1] = static_cast<short>(surface->GetKnotVectorV().IsPeriodic());
    return S_OK;
  });
}

HRESULT ZYLPartExportedOwnNurbsSurface::GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights,
                                                       double* oPoles, double* oKnotsU, double* oKnotsV,
                                                       double* oWeights, const ZYLBaseUnknown_var&) {
  return ZYLPartExportedRun("GetBSplineData", _class, 0, [&]() -> HRESULT {
    ZYLNurbsSurface* surface = Form();
    if (!surface) return S_OK;
    // The arrays are filled from the surface whose counts GetBSplineInfo reports, so a caller can
    // size them from that answer. Each knot direction has its own limit, and poles and weights are
    // limited separately.
    ZYLPartWriteKnots(surface->GetKnotVectorU(), iKnotsU, oKnotsU);
    ZYLPartWriteKnots(surface->GetKnotVectorV(), iKnotsV, oKnotsV);
    ZYLPartWriteSurfacePoles(*surface, iPoles, iWeights, oPoles, oWeights);
    return S_OK;
  });
}

ZYLPartExportedNurbsSurface::ZYLPartExportedNurbsSurface()
    : ZYLPartExportedOwnNurbsSurface("ZYLPartExportedNurbsSurface") {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedNurbsSurface");
}

// The extended object is itself the NURBS surface, so the cast is all that is needed; any other
// object gives null, which the base methods accept.
ZYLNurbsSurface* ZYLPartExportedNurbsSurface::Form() const { return dynamic_cast<ZYLNurbsSurface*>(GetImpl(0)); }

ZYLPartExportedSweepSurface::ZYLPartExportedSweepSurface()
    : ZYLPartExportedOwnNurbsSurface("ZYLPartExportedSweepSurface") {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedSweepSurface");
}

ZYLNurbsSurface* ZYLPartExportedSweepSurface::Form() const {
  auto* sweep = dynamic_cast<ZYLSweepSurface*>(GetImpl(0));
  // A sweep is not read as NURBS directly but asked for its NURBS surface. A null from either the
  // cast or the sweep reaches the base methods, which then write nothing.
  return sweep ? sweep->GetNurbsSurface() : nullptr;
}
