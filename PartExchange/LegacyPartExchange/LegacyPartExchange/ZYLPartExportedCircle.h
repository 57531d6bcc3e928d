// ZYLPartExportedCircle: a modeler circle as an exchange circle (centre,
// normal, radius; points at its own parameters) and, through the curve
// base's fitting, as a B-spline curve.
#ifndef ZYLPartExportedCircle_h
#define ZYLPartExportedCircle_h

#include "ZYLPartExportedCanonicalCurve.h"

class ZYLPartExportedCircle : public ZYLPartExportedCanonicalCurve {
  ZYLDeclareClass;

 public:
  ZYLPartExportedCircle();
  HRESULT GetCircleData(double oCenter[3], double oNormal[3], double& oRadius);
  HRESULT GetPointAtParam(int iCount, const double* iParams, double* oPoints);
};

#endif
