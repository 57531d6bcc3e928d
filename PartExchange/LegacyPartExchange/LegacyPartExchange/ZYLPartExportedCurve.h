// ZYLPartExportedCurve: the generic exchange curve (ZYLIExchangeCurve) of
// the modeler's circles, ellipses, lines, NURBS and spline curves, a data
// extension of their five late types. It also makes, once, the B-spline
// form of a canonical curve by fitting (GetFittingInfo / GetFittingData,
// called by the circle, ellipse and line classes), on which the parameters
// of points are then found.
//
// The fitted curve lives in the extended curve's geometric container and
// is never removed here. Errors: ZYLPartExportedCall (ZYLPartExportedTools.h).
#ifndef ZYLPartExportedCurve_h
#define ZYLPartExportedCurve_h

#include "ZYLExtensionAdapter.h"
#include "ZYLTypes.h"

class ZYLCurve;
class ZYLNurbsCurve;

class ZYLPartExportedCurve : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedCurve();
  ~ZYLPartExportedCurve() override;

  HRESULT GetEndPoints(double oStart[3], double oEnd[3]);
  HRESULT GetParamExtents(double& oStart, double& oEnd);
  HRESULT GetParamAtPoint(int iCount, const double* iPoints, double* oParams);
  HRESULT GetCurveType(IID& oType);

  HRESULT GetFittingInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oClosed, short& oPeriodic,
                         short& oPlanar, double oNormal[3]);
  // Each array gets at most the caller's count of its kind.
  HRESULT GetFittingData(int iPoles, int iKnots, int iWeights, double* oPoles, double* oKnots, double* oWeights);

  ZYLNurbsCurve* GetFittedCurve() const { return _fitted; }

 private:
  ZYLCurve* Curve() const;
  ZYLNurbsCurve* _fitted = nullptr;
};

#endif
