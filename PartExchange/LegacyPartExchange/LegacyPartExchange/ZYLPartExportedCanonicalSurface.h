// ZYLPartExportedCanonicalSurface: what the exported canonical surfaces
// (cones, cylinders, spheres, tori, surfaces of revolution, tabulated
// cylinders, ruled and generic ruled surfaces) share.
//
// - The B-spline answer (ZYLIExchangeBSplineSurface): the surface base's
//   fit (ZYLPartExportedSurface of the same object), restricted to the
//   caller's face for the kinds that pass it; the data call always reads
//   the fit of the last information call. Both answer S_OK whenever the
//   fit returns; a caught error is recorded and raised again.
// - The reference-direction search: the unit vector from the axis towards
//   the surface at the start of its parameter range (the point at (uLow,
//   vLow), else (uLow, vHigh), else, for spheres and tori, the middle of
//   the V range; the normal at (uLow, vLow) when every trial point lies on
//   the axis). The temporary axis line goes on every exit.
// - The right-handedness test of an axis system (ZYLDXisAxisDirect).
// - The face argument: a face handler's parameter box, null for no face or
//   a face without box (such a face counts as no face).
#ifndef ZYLPartExportedCanonicalSurface_h
#define ZYLPartExportedCanonicalSurface_h

#include "ZYLBaseUnknown.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMathVector.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLTypes.h"

class ZYLCurve;
class ZYLGeoFactory;
class ZYLMathAxis;
class ZYLSurLimits;
class ZYLSurParam;
class ZYLSurface;

// A kind's names and choices.
struct ZYLPartExportedCanonicalKind {
  const char* _className;
  int _facedFit;      // 1: the caller's face restricts the fit
  int _traceCaught;   // 1: the B-spline calls trace a caught error
};

class ZYLPartExportedCanonicalSurface : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  HRESULT GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational, short oClosed[2],
                         short oPeriodic[2], short& oFurther, const ZYLBaseUnknown_var& iFace);
  HRESULT GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles, double* oKnotsU,
                         double* oKnotsV, double* oWeights, const ZYLBaseUnknown_var& iFace);

  // The reference direction of iSurface (the extended object) about the
  // axis through iOrigin along iAxis; iMiddle 1 tries the middle of the V
  // range (spheres, tori). E_FAIL without geometric factory.
  static HRESULT ReferenceDirection(ZYLBaseUnknown* iObject, ZYLSurface* iSurface, const ZYLMathPoint& iOrigin,
                                    const ZYLMathVector& iAxis, int iMiddle, double oReference[3]);
  // The direct flag of an axis system: 1 unless ZYLDXisAxisDirect gives 0.
  static int AxisDirect(const ZYLMathAxis& iAxis);
  // The parameter box of the face behind iFace (null: no face, or none).
  static const ZYLSurLimits* FaceBox(const ZYLBaseUnknown_var& iFace);
  // The 3D curve of iSurface's iso-curve of a kind through iAt, made in
  // iFactory (GlobalCreate3DCurve); null when none.
  static ZYLCurve* IsoCurve3D(ZYLSurface* iSurface, int iKind, const ZYLSurParam& iAt, ZYLGeoFactory* iFactory);
  // A line among the 3D curves runs from the surface point at iFrom to the
  // one at iTo (a line through two points); any other curve is unchanged.
  static void BoundLine(ZYLCurve* ioCurve, ZYLSurface* iSurface, const ZYLSurParam& iFrom, const ZYLSurParam& iTo);

 protected:
  explicit ZYLPartExportedCanonicalSurface(const ZYLPartExportedCanonicalKind& iKind) : _kind(iKind) {}
  const ZYLPartExportedCanonicalKind& _kind;
};

void ZYLPartPutVector(double o[3], const ZYLMathVector& iVector);
void ZYLPartPutPoint(double o[3], const ZYLMathPoint& iPoint);
// The exchange curve of a modeler curve (empty for none).
ZYLIExchangeCurve_var ZYLPartExchangeCurveOf(ZYLCurve* iCurve);

#endif
