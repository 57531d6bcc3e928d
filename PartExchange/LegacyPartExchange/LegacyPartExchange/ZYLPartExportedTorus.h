// ZYLPartExportedTorus: a modeler torus as an exchange torus (centre, the
// third direction of its axis system as axis, major and minor radius; the
// face is not used), its handedness, its reference direction (the
// reference-direction search with the middle of the V range as third
// trial point), and a B-spline surface (the surface base's fit, restricted
// to a named face).
// Errors: IsAxisDirect answers 1 with E_FAIL (traced only), the reference
// direction E_FAIL (recorded, traced); the other calls record and raise
// again.
#ifndef ZYLPartExportedTorus_h
#define ZYLPartExportedTorus_h

#include "ZYLPartExportedCanonicalSurface.h"

class ZYLPartExportedTorus : public ZYLPartExportedCanonicalSurface {
  ZYLDeclareClass;

 public:
  ZYLPartExportedTorus();
  HRESULT GetTorusData(double oCenter[3], double oAxis[3], double& oMajor, double& oMinor,
                       const ZYLBaseUnknown_var& iFace);
  HRESULT IsAxisDirect(int& oDirect);
  HRESULT GetTorusData(double oReference[3]);
};

#endif
