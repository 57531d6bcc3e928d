/*
 * Describes a surface of revolution by a 3D profile curve, an axis, an origin and two angles. The
 * query with a face places the profile by the face's parameter box, and hands over to the query on
 * maximal limits when there is no box. Both answer an empty curve and leave the outputs untouched
 * when the object is not a surface of revolution or no factory is found.
 */
#include "ZYLPartExportedRevolutionSurface.h"

#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"
#include "ZYLRevolutionSurface.h"

ZYLImplementClass(ZYLPartExportedRevolutionSurface, ZYLPartExportedCanonicalSurface, ZYLDataExtension,
                  "ZYLRevolutionSurfaceKRN", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeSurfaceOfRevolution, ZYLPartExportedRevolutionSurface);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedRevolutionSurface);

namespace {
constexpr const char* kRevolutionClass = "ZYLPartExportedRevolutionSurface";
const ZYLPartExportedCanonicalKind kRevolutionKind{kRevolutionClass, 1, 0};

// Axis, origin and angles: the surface's own.
void PutRevolution(const ZYLRevolutionSurface& surface, double oAxis[3], double oOrigin[3], double& oStart,
                   double& oEnd) {
  ZYLMathPoint origin;
  ZYLMathVector x(0, 0, 0), y(0, 0, 0), z(0, 0, 0);
  surface.GetAxisSystem(origin, x, y, z);
  // The axis is computed from the first two directions and not taken from z: x = (1, 0, 0) and y =
  // (0, 1, 0) give (0, 0, 1). Swapping the operands would reverse it.
  ZYLPartPutVector(oAxis, x ^ y);
  ZYLPartPutPoint(oOrigin, origin);
  // The angles come from the surface, so a face covering part of the turn does not narrow them.
  oStart = surface.GetStartAngle();
  oEnd = surface.GetEndAngle();
}
}  // namespace

ZYLPartExportedRevolutionSurface::ZYLPartExportedRevolutionSurface()
    : ZYLPartExportedCanonicalSurface(kRevolutionKind) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedRevolutionSurface");
}

ZYLIExchangeCurve_var ZYLPartExportedRevolutionSurface::GetSurfaceOfRevolutionData(double oAxis[3],
                                                                                   double oOrigin[3],
                                                                                   double& oStartAngle,
                                                                                   double& oEndAngle,
                                                                                   const ZYLBaseUnknown_var& iFace) {
  ZYLIExchangeCurve_var result;
  ZYLPartExportedRun("GetSurfaceOfRevolutionData", kRevolutionClass, 0, [&]() -> HRESULT {
    auto* surface = dynamic_cast<ZYLRevolutionSurface*>(GetImpl(0));
    if (!surface) return S_OK;
    const ZYLSurLimits* box = FaceBox(iFace);
    if (!box) {
      result = GetSurfaceOfRevolutionDataGeom(oAxis, oOrigin, oStartAngle, oEndAngle);
      return S_OK;
    }
    double lu, hu, lv, hv;
    box->GetExtremities(lu, hu, lv, hv);
    ZYLGeoFactory* factory = ZYLPartFactoryOf(surface);
    if (!factory) return S_OK;
    // Fixing V at lv leaves U free along the profile. For a box of U 2 to 5 and V 0 to 1, the
    // curve lies at V = 0 and a line is cut between (2, 0) and (5, 0).
    ZYLCurve* profile = IsoCurve3D(surface, ZYLSurface::ZYLIsoCurveAtFixedV, ZYLSurParam(lu, lv), factory);
    BoundLine(profile, surface, ZYLSurParam(lu, lv), ZYLSurParam(hu, lv));
    result = ZYLPartExchangeCurveOf(profile);
    // Written last, so an error while the curve is made leaves the axis, origin and angles as the
    // caller had them.
    PutRevolution(*surface, oAxis, oOrigin, oStartAngle, oEndAngle);
    return S_OK;
  });
  return result;
}

ZYLIExchangeCurve_var ZYLPartExportedRevolutionSurface::GetSurfaceOfRevolutionDataGeom(double oAxis[3],
                                                                                       double oOrigin[3],
                                                                                       double& oStartAngle,
                                                                                       double& oEndAngle) {
  ZYLIExchangeCurve_var result;
  ZYLPartExportedRun("GetSurfaceOfRevolutionDataGeom", kRevolutionClass, 0, [&]() -> HRESULT {
    auto* surface = dynamic_cast<ZYLRevolutionSurface*>(GetImpl(0));
    if (!surface) return S_OK;
    ZYLSurLimits maximal;
    surface->GetMaxLimits(maximal);
    double lu, hu, lv, hv;
    maximal.GetExtremities(lu, hu, lv, hv);
    ZYLGeoFactory* factory = ZYLPartFactoryOf(surface);
    if (!factory) return S_OK;
    // There is no face to cut to here, so BoundLine is not called; lu and lv alone place the
    // profile.
    result = ZYLPartExchangeCurveOf(IsoCurve3D(surface, ZYLSurface::ZYLIsoCurveAtFixedV, ZYLSurParam(lu, lv), factory));
    PutRevolution(*surface, oAxis, oOrigin, oStartAngle, oEndAngle);
    return S_OK;
  });
  return result;
}
