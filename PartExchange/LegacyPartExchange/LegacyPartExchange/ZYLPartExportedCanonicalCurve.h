// What the exported circle, ellipse and line share: their B-spline answer
// (ZYLIExchangeBSplineCurve) is the fitted curve of the curve base
// (ZYLPartExportedCurve) of the same object, and always S_OK.
#ifndef ZYLPartExportedCanonicalCurve_h
#define ZYLPartExportedCanonicalCurve_h

#include "ZYLExtensionAdapter.h"
#include "ZYLTypes.h"

class ZYLPartExportedCurve;

class ZYLPartExportedCanonicalCurve : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  HRESULT GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oClosed, short& oPeriodic,
                         short& oPlanar, double oNormal[3]);
  HRESULT GetBSplineData(int iPoles, int iKnots, int iWeights, double* oPoles, double* oKnots, double* oWeights);

 protected:
  explicit ZYLPartExportedCanonicalCurve(const char* iClass) : _class(iClass) {}
  // The curve base extension of the same object (null when none).
  ZYLPartExportedCurve* Base() const;
  const char* _class;
};

#endif
