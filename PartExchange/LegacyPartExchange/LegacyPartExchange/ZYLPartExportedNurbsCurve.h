// The B-spline exchange curves (ZYLIExchangeBSplineCurve) of the modeler's
// free-form curves: ZYLPartExportedNurbsCurve (a NURBS curve as it is; a
// periodic one converted to a clamped NURBS curve) and
// ZYLPartExportedSplineCurve (ZYLPartExportedSplineCurve.h; always
// converted). ZYLPartExportedFreeFormCurve holds the curve given (set by
// GetBSplineInfo) and answers the parameter questions on it, so that
// parameters, knots and poles agree.
//
// Converted curves live in the source curve's geometric container and are
// never removed here. Failures: an operation other than GetBSplineInfo
// before any held curve traces "FAUX" and raises ZYLPartError (recorded on
// the run's error holder, like every caught ZYLError).
#ifndef ZYLPartExportedNurbsCurve_h
#define ZYLPartExportedNurbsCurve_h

#include "ZYLExtensionAdapter.h"
#include "ZYLTypes.h"

class ZYLCurve;
class ZYLNurbsCurve;

class ZYLPartExportedFreeFormCurve : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  virtual HRESULT GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oClosed,
                                 short& oPeriodic, short& oPlanar, double oNormal[3]) = 0;
  // Each array gets at most the caller's count of its kind.
  HRESULT GetBSplineData(int iPoles, int iKnots, int iWeights, double* oPoles, double* oKnots, double* oWeights);
  HRESULT GetParamExtents(double& oStart, double& oEnd);
  HRESULT GetParamAtPoint(int iCount, const double* iPoints, double* oParams);

  ZYLNurbsCurve* GetHeldCurve() const { return _held; }

 protected:
  // The class name of the messages and whether its traces begin "<E> ".
  ZYLPartExportedFreeFormCurve(const char* iClass, int iErrorMark) : _class(iClass), _errorMark(iErrorMark) {}
  // The held curve, else the "FAUX" trace of the operation and ZYLPartError.
  ZYLNurbsCurve* Held(const char* iOperation) const;
  // Counts and flags of the held curve (rational, planar 0, normal 0).
  void Describe(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oPlanar, double oNormal[3]) const;
  // The clamped conversion of a curve in its factory (null when none).
  static ZYLNurbsCurve* Convert(const ZYLCurve* iCurve);

  const char* _class;
  int _errorMark;
  ZYLNurbsCurve* _held = nullptr;
};

class ZYLPartExportedNurbsCurve : public ZYLPartExportedFreeFormCurve {
  ZYLDeclareClass;

 public:
  ZYLPartExportedNurbsCurve();
  ~ZYLPartExportedNurbsCurve() override;
  HRESULT GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oClosed, short& oPeriodic,
                         short& oPlanar, double oNormal[3]) override;
};

#endif
