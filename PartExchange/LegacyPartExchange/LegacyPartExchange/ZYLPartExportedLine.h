// ZYLPartExportedLine: a modeler line as an exchange line (origin,
// direction) and, through the curve base's fitting, as a B-spline curve.
#ifndef ZYLPartExportedLine_h
#define ZYLPartExportedLine_h

#include "ZYLPartExportedCanonicalCurve.h"

class ZYLPartExportedLine : public ZYLPartExportedCanonicalCurve {
  ZYLDeclareClass;

 public:
  ZYLPartExportedLine();
  HRESULT GetLineData(double oOrigin[3], double oDirection[3]);
};

#endif
