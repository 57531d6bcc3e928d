// ZYLPartExportedTools: what the exported elements share.
//
// - GlobalCreate3DCurve / Create3DCurve: the 3D curve to export for any
//   modeler curve (a p-curve by its own 3D curve, else fitted; an edge
//   curve by the first of its curves that gives one; any other curve
//   itself). Curves made belong to the curve's geometric container.
// - ZYLDXisAxisDirect: 1 when an axis system is right-handed (X x Y points
//   along Z), 0 otherwise; an error of the platform is raised again.
// - ZYLPartExportedCall: runs an exported operation; a caught ZYLError is
//   recorded on the run's error holder ("PbInMethod", the operation and the
//   class), optionally traced as caught, and raised again at the caller's
//   position; other errors pass unchanged.
// - The B-spline writers: knots expanded by multiplicity, poles and
//   weights, each array given at most the smaller of the caller's count and
//   the element's (the caller's room is never overrun).
// - ZYLPartFindParamsOnCurve: the parameters of points on a held NURBS
//   curve (inclusion, else projection; nearest solution); the temporary
//   point and operators go on every exit.
#ifndef ZYLPartExportedTools_h
#define ZYLPartExportedTools_h

#include "ZYLError.h"
#include "ZYLTypes.h"

#include <utility>

class ZYLCurve;
class ZYLGeoFactory;
class ZYLKnotVector;
class ZYLKRNObject;
class ZYLMathAxis;
class ZYLNurbsCurve;
class ZYLNurbsSurface;
class ZYLPCurve;

ZYLCurve* GlobalCreate3DCurve(ZYLCurve* iCurve);
ZYLCurve* Create3DCurve(ZYLPCurve* iPCurve, ZYLGeoFactory* iFactory);
int ZYLDXisAxisDirect(const ZYLMathAxis& iAxis);

// Records "ZYLPartExpElement.Msg.PbInMethod" with the two parameters on the
// run's error holder, when there is one.
void ZYLPartExportedRecord(const char* iOperation, const char* iClass);
// "<E> Exception capturee dans <class>::<operation>" at level 4.
void ZYLPartExportedTraceCaught(const char* iClass, const char* iOperation);
// iText as it stands at level 4.
void ZYLPartExportedTrace(const char* iText);

template <class Body>
HRESULT ZYLPartExportedCall(const char* iOperation, const char* iClass, const char* iFile, int iLine, int iTraceCaught,
                            Body&& iBody);

#define ZYLPartExportedRun(Operation, Class, TraceCaught, ...) \
  ZYLPartExportedCall(Operation, Class, __FILE__, __LINE__, TraceCaught, __VA_ARGS__)

// Runs an exported operation that answers E_FAIL after a caught ZYLError:
// the error is recorded when iReport is 1, iTrace (when not null) written
// at level 4, and dropped; other errors pass unchanged.
template <class Body>
HRESULT ZYLPartExportedCallFail(const char* iOperation, const char* iClass, int iReport, const char* iTrace,
                                Body&& iBody);

// The sum of the multiplicities of the distinct knots.
int ZYLPartKnotCount(const ZYLKnotVector& iKnots);
// Writes at most iRoom knots (expanded); answers the number written.
int ZYLPartWriteKnots(const ZYLKnotVector& iKnots, int iRoom, double* oKnots);
// At most min(iPoleRoom, count) poles and min(iWeightRoom, count) weights.
void ZYLPartWriteCurvePoles(const ZYLNurbsCurve& iCurve, int iPoleRoom, int iWeightRoom, double* oPoles,
                            double* oWeights);
// U index fastest; the running position k must be below the room of each.
void ZYLPartWriteSurfacePoles(const ZYLNurbsSurface& iSurface, int iPoleRoom, int iWeightRoom, double* oPoles,
                              double* oWeights);

// The knot-vector answers of a B-spline surface (degrees, poles, knots).
void ZYLPartSurfaceCounts(const ZYLNurbsSurface& iSurface, int oDegree[2], int oPoles[2], int oKnots[2]);

// The point search on a held curve. iFailPrefix begins the trace written
// when the projection finds nothing either ("<E>" or "WARNING"). E_FAIL
// when the curve has no geometric factory; a point found by neither
// operator raises ZYLPartError.
HRESULT ZYLPartFindParamsOnCurve(ZYLNurbsCurve* iCurve, int iCount, const double* iPoints, double* oParams,
                                 const char* iFailPrefix);

// The explicit factory of an object's container, or null.
ZYLGeoFactory* ZYLPartFactoryOf(const ZYLKRNObject* iObject);

// --- implementation of the template
template <class Body>
HRESULT ZYLPartExportedCall(const char* iOperation, const char* iClass, const char* iFile, int iLine, int iTraceCaught,
                            Body&& iBody) {
  try {
    return std::forward<Body>(iBody)();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ZYLPartExportedRecord(iOperation, iClass);
    if (iTraceCaught) ZYLPartExportedTraceCaught(iClass, iOperation);
    ZYLRaise(error, iFile, iLine);
  }
}

template <class Body>
HRESULT ZYLPartExportedCallFail(const char* iOperation, const char* iClass, int iReport, const char* iTrace,
                                Body&& iBody) {
  try {
    return std::forward<Body>(iBody)();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    if (iReport) ZYLPartExportedRecord(iOperation, iClass);
    if (iTrace) ZYLPartExportedTrace(iTrace);
    if (error) error->Release();
    return E_FAIL;
  }
}

#endif
