// ZYLPartExportedSphere: a modeler sphere as an exchange sphere (centre,
// radius, axis as the cross product of its first two directions; the face
// is not used), its reference direction (the reference-direction search
// with the middle of the V range as third trial point: a sphere from pole
// to pole answers the direction of its equator at uLow), and a B-spline
// surface (the surface base's fit, restricted to a named face).
// Errors: GetSphereInfo answers E_FAIL after a caught error (recorded,
// traced); the other calls record, trace and raise again.
#ifndef ZYLPartExportedSphere_h
#define ZYLPartExportedSphere_h

#include "ZYLPartExportedCanonicalSurface.h"

class ZYLPartExportedSphere : public ZYLPartExportedCanonicalSurface {
  ZYLDeclareClass;

 public:
  ZYLPartExportedSphere();
  HRESULT GetSphereData(double oCenter[3], double& oRadius, double oAxis[3], const ZYLBaseUnknown_var& iFace);
  HRESULT GetSphereInfo(double oReference[3]);
};

#endif
