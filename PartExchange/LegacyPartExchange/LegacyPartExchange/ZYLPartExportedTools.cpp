/*
 * Holds the work shared by the exported elements: reducing modeler curves to 3D curves, writing
 * NURBS data into caller arrays, testing the handedness of an axis system, recording errors and
 * finding curve parameters of points. GlobalCreate3DCurve is the entry for curves and calls itself
 * for the parts of an edge curve, with Create3DCurve as the fitting fallback. The counting
 * functions and the writers belong together: counts are of expanded knots, the same form in which
 * the knots are written. Modeler indices start at 1 and the arrays at 0, which explains the shifts
 * in the writers.
 */
#include "ZYLPartExportedTools.h"

#include "ZYLEdgeCurve.h"
#include "ZYLExchangeErr.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLKnotVector.h"
#include "ZYLMathAxis.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsFittingCreate.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPCurve.h"
#include "ZYLPCurve3D.h"
#include "ZYLPartError.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"
#include "ZYLProjectionPtCrv.h"

#include <limits>
#include <memory>

namespace {

constexpr const char* kCatalog = "ZYLExportFromSolidShaping";
constexpr const char* kPbInMethod = "ZYLPartExpElement.Msg.PbInMethod";

// Null becomes an empty text, so the result can be given to a %s trace without a test.
const char* ClassOf(const ZYLBaseUnknown* iObject) { return iObject ? iObject->IsA() : ""; }

// Removes what one point's search made, on every exit.
struct PointSearch {
  explicit PointSearch(ZYLGeoFactory* iFactory) : factory(iFactory) {}
  PointSearch(const PointSearch&) = delete;
  PointSearch& operator=(const PointSearch&) = delete;
  ZYLGeoFactory* factory;
  ZYLCartesianPoint* point = nullptr;
  std::unique_ptr<ZYLInclusionPtCrv> inclusion;
  std::unique_ptr<ZYLProjectionPtCrv> projection;
  // The operators go before the point, since the projection was created on that point and must not
  // outlive it.
  ~PointSearch() {
    projection.reset();
    inclusion.reset();
    if (point) factory->Remove(static_cast<ZYLKRNObject*>(point));
  }
};

// The parameter of the nearest solution (strictly smaller distance wins).
template <class Op>
bool Nearest(Op& op, const ZYLCurve& curve, const ZYLMathPoint& target, double& oParam) {
  // No solution leaves oParam as it was, so the caller can try another operator on the same
  // output.
  if (op.GetNumberOfSolutions() <= 0) return false;
  double best = std::numeric_limits<double>::max();
  op.BeginningSolution();
  while (op.NextSolution()) {
    ZYLCrvParam param;
    op.GetParam(param);
    const double distance = curve.Eval(param).DistanceTo(target);
    // On equal distances the earlier solution stays: with 3, 1 and 1 the second one gives the
    // parameter.
    if (distance < best) best = distance, oParam = param.GetParam();
  }
  return true;
}

}  // namespace

void ZYLPartExportedRecord(const char* iOperation, const char* iClass) {
  // Without an error holder nothing is recorded, and the caller's handling goes on as usual.
  if (ZYLExchangeErr* holder = GetExchangeErr())
    holder->PutMsgPars(ZYLUnicodeString(iOperation), ZYLUnicodeString(iClass), kCatalog, kPbInMethod);
}

void ZYLPartExportedTraceCaught(const char* iClass, const char* iOperation) {
  ZYLPartTracePrint(4, "<E> Exception capturee dans %s::%s\n", iClass, iOperation);
}

void ZYLPartExportedTrace(const char* iText) { ZYLPartTracePrint(4, "%s", iText); }

ZYLGeoFactory* ZYLPartFactoryOf(const ZYLKRNObject* iObject) { return ZYLGeoFactoryOf(iObject); }

// Both arguments must be non-null, as they are used without a test. The fit is held to one
// resolution of the factory. Null is answered when the fit has no result, while a modeler error is
// recorded and raised again.
ZYLCurve* Create3DCurve(ZYLPCurve* iPCurve, ZYLGeoFactory* iFactory) {
  ZYLCurve* result = nullptr;
  ZYLPartExportedRun("Create3DCurve", "", 0, [&]() -> HRESULT {
    ZYLPartTracePrint(2, "Create 3D curve from %s on %s:\n", ClassOf(iPCurve), ClassOf(iPCurve->GetSurface()));
    std::unique_ptr<ZYLCrvFittingToNurbsCrv> fit(
        CreateCrvFittingToNurbsCrv(iFactory, iPCurve, iFactory->GetResolution(), 1, 1));
    // The options must be in place before Run, which works with them.
    fit->SetContinuityC2();
    fit->SetParametrisationKept();
    fit->SetMaxNumberOfSpans(0);
    fit->Run();
    result = fit->GetResult();
    if (!result)
      ZYLPartTracePrint(4, "Pas de solution trouvee par fitting!!!\n");
    else
      ZYLPartTracePrint(3, "Create3DCurve -> End : This is a %s 3D curve.\n", ClassOf(result));
    return S_OK;
  });
  return result;
}

// A null answer comes from a null input or from a curve on a surface that could not be fitted; an
// edge curve with no usable part is given back as it is.
ZYLCurve* GlobalCreate3DCurve(ZYLCurve* iCurve) {
  ZYLCurve* result = nullptr;
  ZYLPartExportedRun("GlobalCreate3DCurve", "", 0, [&]() -> HRESULT {
    if (!iCurve) {
      ZYLPartTracePrint(2, "GlobalCreate3DCurve -> 1. Problem : Curve is null.\n");
      return S_OK;
    }
    // The curve's own 3D form is preferred. When it is missing, is again a curve on a surface, or
    // is an edge curve, the fit is made from pcurve and not from own, whatever the trace says of
    // recursion. Without a factory the tests further down decide, so a plain curve on a surface is
    // then returned unchanged.
    if (auto* pcurve = dynamic_cast<ZYLPCurve*>(iCurve)) {
      ZYLPartTracePrint(2, "GlobalCreate3DCurve -> 2. Transform %s curve ( KRN method ).\n", ClassOf(iCurve));
      if (ZYLGeoFactory* factory = ZYLGeoFactoryOf(pcurve)) {
        ZYLCurve* own = ZYLCreatePCurve3DCurve(pcurve, factory, 0, 0);
        if (!own) {
          ZYLPartTracePrint(3, "GlobalCreate3DCurve -> 2.1. Transform %s curve ( IGES method ).\n", ClassOf(pcurve));
          result = Create3DCurve(pcurve, factory);
        } else if (dynamic_cast<ZYLPCurve*>(own)) {
          ZYLPartTracePrint(3, "GlobalCreate3DCurve -> 2.2. Transform %s curve ( IGES method ).\n", ClassOf(own));
          result = Create3DCurve(pcurve, factory);
        } else if (dynamic_cast<ZYLEdgeCurve*>(own)) {
          ZYLPartTracePrint(3, "GlobalCreate3DCurve -> 2.3. Recursivity on %s curve.\n", ClassOf(own));
          result = Create3DCurve(pcurve, factory);
        } else {
          ZYLPartTracePrint(3, "GlobalCreate3DCurve -> 2.4. End : This is a %s 3D curve.\n", ClassOf(own));
          result = own;
        }
        return S_OK;
      }
    }
    if (auto* edge = dynamic_cast<ZYLEdgeCurve*>(iCurve)) {
      ZYLPartTracePrint(2, "GlobalCreate3DCurve -> 3. Transform %s curve ( recursivity ).\n", ClassOf(iCurve));
      // The first part that converts is the answer and later parts are not looked at: if the first
      // gives null and the second a line, the line is returned.
      ZYLEdgeCurveIterator next(edge);
      while (true) {
        ZYLCurve* component = next.Next();
        ZYLCurve* converted = GlobalCreate3DCurve(component);
        if (converted) {
          ZYLPartTracePrint(3, "GlobalCreate3DCurve -> 3.2. End : This is a %s 3D curve.\n", ClassOf(converted));
          result = converted;
          return S_OK;
        }
        // The end of the iteration is tested after the conversion, which is harmless because a
        // null component converts to null and no result is taken.
        if (!component) break;
      }
      ZYLPartTracePrint(3, "GlobalCreate3DCurve -> 3.1. Problem : %s curve not supported.\n", ClassOf(iCurve));
      result = iCurve;
      return S_OK;
    }
    ZYLPartTracePrint(3, "GlobalCreate3DCurve -> 4. End : This is a %s 3D curve.\n", ClassOf(iCurve));
    result = iCurve;
    return S_OK;
  });
  return result;
}

int ZYLDXisAxisDirect(const ZYLMathAxis& iAxis) {
  // A caught error is traced and raised again: answering "direct" would
  // report an unknown handedness as a success.
  try {
    ZYLMathDirection x, y, z;
    iAxis.GetDirections(x, y, z);
    ZYLPartTracePrint(4, "FirstDirection Of Axis (X) : [%lf, %lf, %lf] \n", x.GetX(), x.GetY(), x.GetZ());
    ZYLPartTracePrint(4, "SecondDirection Of Axis (Y): [%lf, %lf, %lf] \n", y.GetX(), y.GetY(), y.GetZ());
    ZYLPartTracePrint(4, "ThirdDirection Of Axis (Z): [%lf, %lf, %lf] \n", z.GetX(), z.GetY(), z.GetZ());
    const ZYLMathVector n = ZYLMathVector(x) ^ ZYLMathVector(y);
    ZYLPartTracePrint(4, "Axis result of (X^Y): [%f, %f, %f] \n", n.GetX(), n.GetY(), n.GetZ());
    const double product = n * ZYLMathVector(z);
    ZYLPartTracePrint(4, "Produit Scalaire = %lf \n", product);
    // A zero product counts as not direct too. With X = (1,0,0), Y = (0,1,0) and Z = (0,0,-1), X^Y
    // is (0,0,1), the product is -1 and the answer 0.
    if (product <= 0.0) {
      ZYLPartTracePrint(4, "<W> ZYLDXisAxisDirect: axis is not direct\n");
      return 0;
    }
    return 1;
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLDXisAxisDirect (ZYLPartExportedTools)\n");
    ZYLThrow(error);
  }
}

// Multiplicities 4, 1 and 4 give 9, the room ZYLPartWriteKnots needs to write the vector in full.
int ZYLPartKnotCount(const ZYLKnotVector& iKnots) {
  int count = 0;
  for (int32_t j = 1; j <= iKnots.GetNumberOfKnots(); ++j) count += iKnots.GetKnotMultiplicity(j);
  return count;
}

int ZYLPartWriteKnots(const ZYLKnotVector& iKnots, int iRoom, double* oKnots) {
  int written = 0;
  if (!oKnots) return 0;
  for (int32_t j = 1; j <= iKnots.GetNumberOfKnots(); ++j)
    for (int32_t m = 0; m < iKnots.GetKnotMultiplicity(j); ++m) {
      // Tested before each write, so the room may end inside a repeated knot. Knots 0, 0.5 and 1
      // with multiplicities 4, 1 and 4 and a room of 6 give 0, 0, 0, 0, 0.5, 1 and the answer 6.
      if (written >= iRoom) return written;
      oKnots[written++] = iKnots.GetKnotValue(j);
    }
  return written;
}

void ZYLPartWriteCurvePoles(const ZYLNurbsCurve& iCurve, int iPoleRoom, int iWeightRoom, double* oPoles,
                            double* oWeights) {
  const int count = iCurve.GetKnotVector().GetNumberOfControlPoints();
  for (int i = 1; i <= count; ++i) {
    // Poles and weights are bounded separately, so a null array or a smaller room for one does not
    // hold back the other. Pole 2 goes to oPoles[3] to [5] and its weight to oWeights[1].
    if (oPoles && i <= iPoleRoom) {
      const ZYLMathPoint p = iCurve.GetControlPoint(i);
      oPoles[3 * (i - 1)] = p.GetX(), oPoles[3 * (i - 1) + 1] = p.GetY(), oPoles[3 * (i - 1) + 2] = p.GetZ();
    }
    if (oWeights && i <= iWeightRoom) oWeights[i - 1] = iCurve.GetWeight(i);
  }
}

void ZYLPartWriteSurfacePoles(const ZYLNurbsSurface& iSurface, int iPoleRoom, int iWeightRoom, double* oPoles,
                              double* oWeights) {
  const int nu = iSurface.GetNumberOfControlPointsU(), nv = iSurface.GetNumberOfControlPointsV();
  for (int j = 1; j <= nv; ++j)
    for (int i = 1; i <= nu; ++i) {
      // With nu = 4, the pole i = 2, j = 3 has k = 2 * 4 + 1 = 9 and fills oPoles[27] to [29].
      // Changing this order would mix up the poles for a reader that expects U fastest.
      const int k = (j - 1) * nu + (i - 1);
      if (oPoles && k < iPoleRoom) {
        const ZYLMathPoint p = iSurface.GetControlPoint(i, j);
        oPoles[3 * k] = p.GetX(), oPoles[3 * k + 1] = p.GetY(), oPoles[3 * k + 2] = p.GetZ();
      }
      if (oWeights && k < iWeightRoom) oWeights[k] = iSurface.GetWeight(i, j);
    }
}

void ZYLPartSurfaceCounts(const ZYLNurbsSurface& iSurface, int oDegree[2], int oPoles[2], int oKnots[2]) {
  const ZYLKnotVector& u = iSurface.GetKnotVectorU();
  const ZYLKnotVector& v = iSurface.GetKnotVectorV();
  oDegree[0] = u.GetDegree(), oDegree[1] = v.GetDegree();
  oPoles[0] = u.GetNumberOfControlPoints(), oPoles[1] = v.GetNumberOfControlPoints();
  // Expanded counts, not the number of distinct knots; a caller sizing its arrays by the latter
  // would get a cut vector.
  oKnots[0] = ZYLPartKnotCount(u), oKnots[1] = ZYLPartKnotCount(v);
}

// Points are handled in order and the first one that fails stops the call by an error: if the
// third of five fails, oParams[0] and [1] are filled, [2] is 0 and the rest is untouched.
HRESULT ZYLPartFindParamsOnCurve(ZYLNurbsCurve* iCurve, int iCount, const double* iPoints, double* oParams,
                                 const char* iFailPrefix) {
  ZYLGeoFactory* factory = ZYLGeoFactoryOf(iCurve);
  if (!factory) return E_FAIL;
  const double tolerance = factory->GetResolution();
  for (int i = 0; i < iCount; ++i) {
    oParams[i] = 0.0;
    const ZYLMathPoint target(iPoints[3 * i], iPoints[3 * i + 1], iPoints[3 * i + 2]);
    // Declared inside the loop so that its destructor clears the temporary objects after each
    // point, on continue as well as on a throw.
    PointSearch search(factory);
    search.point = factory->CreateCartesianPoint(target);
    search.inclusion.reset(CreateInclusion(factory, target, iCurve, tolerance, 1));
    search.inclusion->Run();
    // Inclusion is tried first, within the factory's resolution; a point off the curve by more
    // than that is left to the projection, which is given no tolerance.
    if (Nearest(*search.inclusion, *iCurve, target, oParams[i])) continue;
    ZYLPartTracePrint(4, "WARNING ... ZYLInclusionPtCrv n'a pas trouve de solution, on essaye ZYLProjectionPtCrv\n");
    search.projection.reset(CreateProjection(factory, search.point, iCurve, nullptr, 0));
    if (!search.projection->IsRun()) search.projection->Run();
    if (Nearest(*search.projection, *iCurve, target, oParams[i])) continue;
    ZYLPartTracePrint(4, "%s ... ZYLProjectionPtCrv n'a pas non plus trouve de solution\n", iFailPrefix);
    ZYLPartThrow();
  }
  return S_OK;
}
