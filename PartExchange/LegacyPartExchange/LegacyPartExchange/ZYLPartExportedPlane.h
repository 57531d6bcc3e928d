// ZYLPartExportedPlane: a modeler plane as an exchange plane (origin and
// normal) and as a B-spline surface: the surface base's fit, restricted to
// the parameter box of the face the caller names (an unbounded plane then
// gives a finite patch), else within the plane's current limits.
#ifndef ZYLPartExportedPlane_h
#define ZYLPartExportedPlane_h

#include "ZYLBaseUnknown.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLTypes.h"

class ZYLPartExportedSurface;

class ZYLPartExportedPlane : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedPlane();
  HRESULT GetPlaneData(double oOrigin[3], double oNormal[3], const ZYLBaseUnknown_var& iFace);
  HRESULT GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational, short oClosed[2],
                         short oPeriodic[2], short& oFurther, const ZYLBaseUnknown_var& iFace);
  HRESULT GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles, double* oKnotsU,
                         double* oKnotsV, double* oWeights, const ZYLBaseUnknown_var& iFace);

  // The surface base extension of an object (null when none).
  static ZYLPartExportedSurface* SurfaceBaseOf(ZYLBaseUnknown* iObject);
};

#endif
