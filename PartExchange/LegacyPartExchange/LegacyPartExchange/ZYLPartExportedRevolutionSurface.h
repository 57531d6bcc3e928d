// ZYLPartExportedRevolutionSurface: a modeler surface of revolution as an
// exchange surface of revolution (its profile, the 3D curve of its
// iso-curve along U at the low corner of its maximal limits, or of the
// named face's box, a straight profile then cut to the face's U extent;
// the axis as the cross product of the first two directions of its axis
// system, its origin; the surface's own start and end angles) and as a
// B-spline surface (the surface base's fit, restricted to a named face).
// A face without parameter box counts as no face. The iso-curves and 3D
// curves made stay in the factory: the framework reads them after the
// call. Errors are recorded and raised again.
#ifndef ZYLPartExportedRevolutionSurface_h
#define ZYLPartExportedRevolutionSurface_h

#include "ZYLPartExportedCanonicalSurface.h"

class ZYLPartExportedRevolutionSurface : public ZYLPartExportedCanonicalSurface {
  ZYLDeclareClass;

 public:
  ZYLPartExportedRevolutionSurface();
  ZYLIExchangeCurve_var GetSurfaceOfRevolutionData(double oAxis[3], double oOrigin[3], double& oStartAngle,
                                                   double& oEndAngle, const ZYLBaseUnknown_var& iFace);
  ZYLIExchangeCurve_var GetSurfaceOfRevolutionDataGeom(double oAxis[3], double oOrigin[3], double& oStartAngle,
                                                       double& oEndAngle);
};

#endif
