/*
 * Presents a modeler plane both as origin and normal and as a B-spline surface. The plane data is
 * computed here from the modeler object, while the B-spline queries find the surface base
 * extension of the same object and forward to its fitting methods. Other exported surfaces use the
 * same lookup through the static SurfaceBaseOf.
 */
#include "ZYLPartExportedPlane.h"

#include "ZYLIExchangeSurfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedSurface.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"
#include "ZYLPlane.h"

ZYLImplementClass(ZYLPartExportedPlane, ZYLExtensionAdapter, ZYLDataExtension, "ZYLPlaneKRN", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangePlane, ZYLPartExportedPlane);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedPlane);

namespace {
constexpr const char* kPlaneClass = "ZYLPartExportedPlane";
}  // namespace

ZYLPartExportedPlane::ZYLPartExportedPlane() { ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedPlane"); }

ZYLPartExportedSurface* ZYLPartExportedPlane::SurfaceBaseOf(ZYLBaseUnknown* iObject) {
  ZYLIExchangeSurface_var surface(iObject);
  // Two steps can give null: the object may not answer the surface interface, or its
  // implementation may not derive from the surface base. Callers must test the result.
  return surface ? dynamic_cast<ZYLPartExportedSurface*>(surface->GetImpl(1)) : nullptr;
}

HRESULT ZYLPartExportedPlane::GetPlaneData(double oOrigin[3], double oNormal[3], const ZYLBaseUnknown_var&) {
  return ZYLPartExportedRun("GetPlaneData", kPlaneClass, 0, [&]() -> HRESULT {
    auto* plane = dynamic_cast<ZYLPlane*>(GetImpl(0));
    if (!plane) return S_OK;
    const ZYLMathPoint& o = plane->GetOrigin();
    // The cross product fixes the side of the normal, so swapping the operands would turn it
    // round. Directions (2, 0, 0) and (0, 1, 0) give (0, 0, 2), which Normalize brings to (0, 0,
    // 1).
    ZYLMathVector n = plane->GetFirstDirection() ^ plane->GetSecondDirection();
    n.Normalize();
    oOrigin[0] = o.GetX(), oOrigin[1] = o.GetY(), oOrigin[2] = o.GetZ();
    oNormal[0] = n.GetX(), oNormal[1] = n.GetY(), oNormal[2] = n.GetZ();
    return S_OK;
  });
}

HRESULT ZYLPartExportedPlane::GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational,
                                             short oClosed[2], short oPeriodic[2], short& oFurther,
                                             const ZYLBaseUnknown_var& iFace) {
  return ZYLPartExportedRun("GetBSplineInfo", "ZYLPartExportedPlanee", 0, [&]() -> HRESULT {
    // Without a surface base the outputs stay untouched and the body still answers S_OK.
    if (ZYLPartExportedSurface* base = SurfaceBaseOf(GetImpl(0)))
      base->GetFittingInfo(oDegree, oPoles, oKnots, oRational, oClosed, oPeriodic, oFurther, iFace);
    return S_OK;
  });
}

HRESULT ZYLPartExportedPlane::GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles,
                                             double* oKnotsU, double* oKnotsV, double* oWeights,
                                             const ZYLBaseUnknown_var&) {
  return ZYLPartExportedRun("GetBSplineData", kPlaneClass, 0, [&]() -> HRESULT {
    // The caller's face is ignored and an empty handle goes to the fit; only GetBSplineInfo passes
    // a face on.
    if (ZYLPartExportedSurface* base = SurfaceBaseOf(GetImpl(0)))
      base->GetFittingData(iPoles, iKnotsU, iKnotsV, iWeights, oPoles, oKnotsU, oKnotsV, oWeights,
                           ZYLBaseUnknown_var());
    return S_OK;
  });
}
