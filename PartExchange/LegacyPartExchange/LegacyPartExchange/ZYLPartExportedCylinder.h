// ZYLPartExportedCylinder: a modeler cylinder as an exchange cylinder
// (origin, axis as the cross product of its first two directions, radius;
// the face is not used) and as a B-spline surface (the surface base's fit,
// restricted to a named face). An object that is no cylinder answers S_OK
// and writes nothing. Errors are recorded and raised again.
#ifndef ZYLPartExportedCylinder_h
#define ZYLPartExportedCylinder_h

#include "ZYLPartExportedCanonicalSurface.h"

class ZYLPartExportedCylinder : public ZYLPartExportedCanonicalSurface {
  ZYLDeclareClass;

 public:
  ZYLPartExportedCylinder();
  HRESULT GetCylinderData(double oOrigin[3], double oAxis[3], double& oRadius, const ZYLBaseUnknown_var& iFace);
};

#endif
