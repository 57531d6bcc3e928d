// ZYLPartExportedEllipse: a modeler ellipse as an exchange ellipse (centre,
// plane directions, major and minor radii; the interface's second form is
// not answered) and, through the curve base's fitting, as a B-spline curve.
#ifndef ZYLPartExportedEllipse_h
#define ZYLPartExportedEllipse_h

#include "ZYLPartExportedCanonicalCurve.h"

class ZYLPartExportedEllipse : public ZYLPartExportedCanonicalCurve {
  ZYLDeclareClass;

 public:
  ZYLPartExportedEllipse();
  HRESULT GetEllipseData(double oCenter[3], double oFirst[3], double oSecond[3], double& oMajor, double& oMinor);
  HRESULT GetEllipseData(double oCenter[3], double oNormal[3], double& oMajor, double& oMinor);
};

#endif
