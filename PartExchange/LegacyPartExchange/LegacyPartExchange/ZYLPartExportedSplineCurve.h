// ZYLPartExportedSplineCurve: a spline curve (a curve through points) given
// to the exchange as its NURBS conversion, made again at every
// GetBSplineInfo (a failed conversion keeps the earlier one). See
// ZYLPartExportedNurbsCurve.h.
#ifndef ZYLPartExportedSplineCurve_h
#define ZYLPartExportedSplineCurve_h

#include "ZYLPartExportedNurbsCurve.h"

class ZYLPartExportedSplineCurve : public ZYLPartExportedFreeFormCurve {
  ZYLDeclareClass;

 public:
  ZYLPartExportedSplineCurve();
  ~ZYLPartExportedSplineCurve() override;
  HRESULT GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oClosed, short& oPeriodic,
                         short& oPlanar, double oNormal[3]) override;
};

#endif
