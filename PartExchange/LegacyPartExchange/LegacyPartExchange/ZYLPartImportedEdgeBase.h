// ZYLPartImportedEdgeBase: what the imported edge of faces
// (ZYLPartImportedEdge) and of trimmed surfaces
// (ZYLPartImportedEdgeOnSurface) share: one exchange edge made into
// p-curves on the working surfaces of its face's imported surface.
//
// Road of one call with a surface (CreateOnSurface):
//  1. the edge's 3D curve is imported through the run's mapping (the
//     imported curve of its kind) and cut into C2 pieces, one working curve
//     per piece (ValuateInitialStatus); a second call for the same edge
//     (its second face) keeps them, and builds them again when the first
//     call removed their curves;
//  2. the walk starts from an initial point found on the surface (first
//     edge to compute) or goes on from the previous edge's last working
//     curve;
//  3. each working curve is walked over the working surfaces (Walk):
//     a pass takes a border of the current working surface the curve runs
//     along (IsConfusedWithSurfaceEdge), else the projection and the
//     intersection of the curve on the surface's C2 surface
//     (InfoAfterCloseProjection, InfoAfterCloseIntersection,
//     IsProjectionOrIntersection); a partial p-curve moves the walk to the
//     neighbour across the nearest border (GetTheClosestWSurfaces). The
//     walk ends when the curve is covered, at a free border, or after a
//     pass that makes no progress (state -2);
//  4. the C2 3D curves leave the container; the p-curves are the result.
//
// Walk states (_LengthProblemDetected): 0 covered, 1 partial, 2 degenerate
// p-curve, 3 nothing usable / re-initialised, 4 a partial end far from
// every border, -1 free border, -2 no progress.
//
// Twins: the trimmed surface's edge differs in a few points (Variant): it
// never turns a border to the curve's direction, takes the first of two
// matching borders, takes the last of several intersection results on a
// closed surface untested, writes its own class name and message keys.
//
// Lifetime: the working curves are the edge's, except the last one handed
// on (GetPrecedentWCForCheminement), which its taker deletes; the
// alternate-edges list is the edge's; the p-curves belong to the
// container. Failures: platform errors are traced, recorded as edge cause
// 9 in the dump and raised again; a p-curve with empty limits records
// "...Error.EdgeProj" and raises a ZYLPartError; the other shortcomings end
// the call with no list.
#ifndef ZYLPartImportedEdgeBase_h
#define ZYLPartImportedEdgeBase_h

#include "ZYLError.h"
#include "ZYLGeoParams.h"
#include "ZYLPartImportedElement.h"

#include <vector>

class ZYLCurve;
class ZYLIntersectionCrvSur;
class ZYLPCurve;
class ZYLPLine;
class ZYLPointOnCurve;
class ZYLProjectionCrvSur;
class ZYLPartImportedIsoCurve;
class ZYLPartImportedSurface;
class ZYLPartImportedWorkingCurve;
class ZYLPartImportedWorkingSurface;
class ZYLSurface;

class ZYLPartImportedEdgeBase : public ZYLPartImportedElement {
  ZYLDeclareClass;

 public:
  // The dump's pending initial point, one per class.
  struct PendingInit {
    int set = 0;
    double point[2] = {0, 0};
  };
  struct Variant {
    const char* className;
    const char* edgeKey;      // no 3D curve
    const char* edgeProjKey;  // a p-curve with empty limits
    bool onSurface;           // the trimmed surface's twin
    PendingInit* pending;
  };
  // The methods the dump records.
  enum Method : int { MethodBorder = 1, MethodProjection = 2, MethodIntersection = 3 };

  ~ZYLPartImportedEdgeBase() override;
  ZYLPartImportedEdgeBase(const ZYLPartImportedEdgeBase&) = delete;
  ZYLPartImportedEdgeBase& operator=(const ZYLPartImportedEdgeBase&) = delete;

  // Through the mapping: the edge's 3D C2 curves only.
  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  void ValuateInitialStatus(ZYLListValZYLBaseUnknown_var* iCurves);

  void IsTheFirstEdgeInLoop() { _firstInLoop = 1; }
  ZYLPartImportedWorkingCurve* GetPrecedentWCForCheminement() const { return _precedent; }
  void PutPrecedentWCForCheminement(ZYLPartImportedWorkingCurve* iCurve);
  int IsConfusedWithIsopare() const { return _confusedWithIsopare; }
  int TranscriptionStatus() const { return _status; }
  ZYLListValZYLBaseUnknown_var* GetListOfAlternateEdges() const { return _alternates; }
  void InfoBeforeProjection(ZYLCurve* iCurve) const;
  int GetLengthProblem() const { return _lengthProblem; }
  int NbOfWorkingCurves() const { return static_cast<int>(_workingCurves.size()); }
  // The side of the face's material along the use the edge is walked for
  // (ZYLPartImportedWorkingCurve::PutMaterialSide), given to each working
  // curve whose init is searched.
  void PutMaterialSide(int iSide) { _materialSide = iSide; }

  // Borders.
  ZYLPLine* IsConfusedWithSurfaceEdge(ZYLGeoFactory* iFactory, ZYLPartImportedWorkingSurface* iSurface,
                                      ZYLCurve* iCurve, double iOperatorTol, double iLengthTol, ZYLSurParam& ioInit,
                                      ZYLCrvParam& oEnd, unsigned char& oPartial);
  ZYLPLine* IsConfusedWithIsopare(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, const ZYLCrvLimits& iLimits,
                                  ZYLPLine* iBorder, const ZYLCrvLimits& iBorderLimits, ZYLCrvParam& oEndOnCurve,
                                  ZYLCrvParam& oEndOnBorder, double iOperatorTol, double iLengthTol);
  static void GetDeltaParam(const ZYLSurface* iSurface, const ZYLSurParam& iParam, double iOperatorTol,
                            double iLengthTol, double& oDU, double& oDV);
  ZYLPointOnCurve* GetPositionOnCurve(ZYLGeoFactory* iFactory, const ZYLMathPoint& iPoint, ZYLCurve* iCurve,
                                      double iTol1, double iTol2);
  ZYLPLine* SameOrientation(ZYLGeoFactory* iFactory, ZYLCurve* iCurve, ZYLPLine* iBorder);

  // Projections and intersections.
  ZYLPCurve* InfoAfterCloseProjection(ZYLGeoFactory* iFactory, ZYLProjectionCrvSur* iProjection,
                                      ZYLPartImportedWorkingCurve* iCurve, const ZYLBaseUnknown_var& iProperty,
                                      double iOperatorTol, double iLengthTol, int iClosed, short& oPartial,
                                      double& oLength);
  // The intersection's results as p-curves (IntersectionResults): a
  // curve-surface intersection gives the curve's stretches lying in the
  // surface, each made a p-curve.
  struct IntersectionResults;
  ZYLPCurve* InfoAfterCloseIntersection(ZYLGeoFactory* iFactory, IntersectionResults& iIntersection,
                                        ZYLPartImportedWorkingCurve* iCurve, const ZYLBaseUnknown_var& iProperty,
                                        double iOperatorTol, double iLengthTol, int iClosed, short& oPartial,
                                        double& oLength);
  ZYLPCurve* InfoAfterCloseTransformation(ZYLGeoFactory* iFactory, double iLength, double iRatio, double iGap,
                                          ZYLCurve* iCurve, ZYLPCurve* iPCurve, ZYLPartImportedWorkingCurve* iWCurve,
                                          ZYLSurface* iSurface, const ZYLBaseUnknown_var& iProperty,
                                          double iOperatorTol, double iLengthTol, short& ioPartial);

  // Walk neighbours.
  std::vector<ZYLPartImportedIsoCurve*> GetTheClosestBords(ZYLPartImportedWorkingSurface* iSurface,
                                                           ZYLSurParam iPoint, double iOperatorTol,
                                                           double iLengthTol);
  std::vector<ZYLPartImportedWorkingSurface*> GetTheClosestWSurfaces(ZYLPartImportedWorkingSurface* iSurface,
                                                                     ZYLSurParam iPoint, double iOperatorTol,
                                                                     double iLengthTol);

  // Dump records.
  void SpyStorePtInit(const ZYLSurParam& iPoint);
  void SpyStorePcurveData(ZYLPCurve* iPCurve, int iMethod, int iPartial);
  void SpyStoreNoPcurve();

  // The walk's tolerances for a curve of the length on the factory.
  static void Tolerances(ZYLGeoFactory* iFactory, double iLength, double& oOperatorTol, double& oLengthTol);

 protected:
  explicit ZYLPartImportedEdgeBase(const Variant& iVariant);
  // Stages 1 to 3 (the twins' CreateInSolidShaping with a surface).
  ZYLListValZYLBaseUnknown_var* CreateOnSurface(ZYLBaseUnknown_var& iElement, ZYLPartImportedSurface* iSurface,
                                                ZYLPartInterface* iPart, int iReversed, int iSplitIfClosed);
  // Stage 1's curve: the exchange curve of the element.
  static ZYLBaseUnknown_var ExchangeCurveOf(const ZYLBaseUnknown_var& iElement);
  // Whether the walk starts afresh.
  virtual int StartsAfresh() const = 0;
  // The migration road of the 3D curve.
  ZYLMMMObject* CurveKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart);

  const Variant& _variant;
  int _firstInLoop = 0;
  int _firstToCompute = 0;

 private:
  // Walks one working curve; false when the whole call must end with no
  // list (empty limits).
  bool Walk(ZYLPartImportedWorkingCurve* iCurve, ZYLGeoFactory* iFactory, const ZYLBaseUnknown_var& iElement,
            const ZYLBaseUnknown_var& iProperty, ZYLPartImportedSurface* iSurface, bool& ioFresh);
  ZYLPCurve* IsProjectionOrIntersection(ZYLPCurve* iProjPCurve, short iProjPartial, ZYLProjectionCrvSur* iProjection,
                                        double iProjLength, int iProjState, ZYLPCurve* iInterPCurve,
                                        short iInterPartial, IntersectionResults* iIntersection, double iInterLength,
                                        int iInterState, ZYLCrvParam& oEnd, double iCurveLength,
                                        ZYLPartImportedWorkingCurve* iWCurve);
  void Record(const ZYLBaseUnknown_var& iElement, ZYLPCurve* iPCurve);
  void AddAlternate(ZYLPLine* iBorder);
  // Puts iBy (may be null) in the alternatives where iBorder stands: to be
  // called before iBorder is removed, so that no entry outlives it.
  void ReplaceAlternate(ZYLPLine* iBorder, ZYLPLine* iBy);
  void DeleteWorkingCurves();
  void RemoveCurves(ZYLGeoFactory* iFactory);
  [[noreturn]] void Caught(const char* iOperation, ZYLError* iError) const;

  std::vector<ZYLPartImportedWorkingCurve*> _workingCurves;
  ZYLPartImportedWorkingCurve* _precedent = nullptr;
  int _lengthProblem = 0;
  int _confusedWithIsopare = 1;
  int _status = 0;
  int _materialSide = 0;
  bool _curvesRemoved = false;
  bool _longEnough = false;
  ZYLListValZYLBaseUnknown_var* _alternates = nullptr;
  ZYLListValZYLBaseUnknown_var* _result = nullptr;
  ZYLGeoFactory* _factory = nullptr;
  ZYLBaseUnknown_var _property;
};

// The transcription statuses.
constexpr int ZYLPartEdgeTranscribed = 0;
constexpr int ZYLPartEdgeNoInit = 1;
constexpr int ZYLPartEdgeSkipped = 2;

#endif
