// ZYLPartExportedSurface: the generic exchange surface (ZYLIExchangeSurface)
// of every modeler surface (a data extension of 22 late types), and the
// B-spline form of a surface by fitting (GetFittingInfo / GetFittingData),
// which the plane and the procedural surfaces hand to the exchange.
//
// Once a surface is fitted, normals, tangents, points and the parameter box
// are evaluated on the fitted NURBS surface, so that they agree with the
// B-spline given. A face named by the caller restricts the fit to its
// parameter box (a copy of the surface in the same factory); a face
// without a parameter box counts as no face. Fitted surfaces and copies
// stay in the surface's factory (never written back: an input container is
// not saved). Errors: ZYLPartExportedCall, traced as caught.
#ifndef ZYLPartExportedSurface_h
#define ZYLPartExportedSurface_h

#include "ZYLBaseUnknown.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLTypes.h"

class ZYLNurbsSurface;
class ZYLSurface;
class ZYLSurLimits;

class ZYLPartExportedSurface : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedSurface();
  ~ZYLPartExportedSurface() override;

  HRESULT GetNormal(int iCount, const double* iParams, double* oNormal);
  HRESULT GetTangents(int iCount, const double* iParams, double* oDu, double* oDv);
  HRESULT GetSurfaceType(IID& oType);
  HRESULT GetParamRangeRect(double oLow[2], double oHigh[2], const ZYLBaseUnknown_var& iFace);
  HRESULT GetPointAtParam(int iCount, const double* iParams, double* oPoints);

  HRESULT GetParamRangeRectGeom(double oLow[2], double oHigh[2]);
  // The periodic flags are the fitted surface's knot vectors' own.
  HRESULT GetFittingInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational, short oClosed[2],
                         short oPeriodic[2], short& oFurther, const ZYLBaseUnknown_var& iFace);
  // Each array gets at most the caller's count of its kind.
  HRESULT GetFittingData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles, double* oKnotsU,
                         double* oKnotsV, double* oWeights, const ZYLBaseUnknown_var& iFace);

  ZYLNurbsSurface* GetFittedSurface() const { return _fitted; }

  // The parameter box of the face behind a handler; null when the handler
  // is no face or the face has no box.
  static const ZYLSurLimits* FaceBox(const ZYLBaseUnknown_var& iFace);

 private:
  ZYLSurface* Extended() const;
  ZYLSurface* Evaluated() const;
  ZYLNurbsSurface* _fitted = nullptr;
};

#endif
