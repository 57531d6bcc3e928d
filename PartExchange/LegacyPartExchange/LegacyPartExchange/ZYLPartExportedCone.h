// ZYLPartExportedCone: a modeler cone as an exchange cone (origin, unit
// axis, radius, half angle, whether it widens along the axis, its angular
// range, restricted to the parameter box of a face when one is named) and
// as a B-spline surface (the surface base's fit, restricted to the face).
// The face-restricted copy made to read the angles is removed once read.
// Errors: GetConeData and GetAllConeData answer E_FAIL after a caught
// error (recorded, traced); IsAxisDirect answers 1 with E_FAIL (traced
// only); the B-spline calls record, trace and raise again.
#ifndef ZYLPartExportedCone_h
#define ZYLPartExportedCone_h

#include "ZYLPartExportedCanonicalSurface.h"

class ZYLPartExportedCone : public ZYLPartExportedCanonicalSurface {
  ZYLDeclareClass;

 public:
  ZYLPartExportedCone();
  HRESULT GetConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle, int& oExpanding,
                      double& oStartAngle, double& oEndAngle, const ZYLBaseUnknown_var& iFace);
  HRESULT IsAxisDirect(int& oDirect);
  HRESULT GetAllConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle, int& oExpanding,
                         double& oStartAngle, double& oEndAngle, const ZYLBaseUnknown_var& iFace,
                         double oReference[3]);
};

#endif
