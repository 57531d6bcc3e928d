// ZYLPartImportedWorkingCurve: one C2 piece of an imported edge's curve,
// the working surface its p-curve is computed on (the working surface for
// projection), the surface parameters where it starts and ends, and why it
// starts and ends there.
//
// The first init of an edge (ValuateFirstInit) looks among the working
// surfaces of the support for the one the curve's start lies on, within
// 10 x the container's tolerance: the nearest piece wins; a point on two
// pieces at the same distance, or twice on one closed piece, is decided by
// a point shifted along the curve (ChooseBetweenTwoInits), else by the
// pieces' cut counts. A start on no piece is tried again from the curve's
// middle, then from points walking along it by the fraction 10 x
// tolerance; the walk ends (0) once the start passes the curve's end or no
// longer moves. A piece with three solutions or more is no candidate.
// Two inits of one closed piece that neither the shifted point nor the cut
// counts tell apart (the curve lies on the piece's seam: the counts of one
// piece always tie) are decided by the side of the face's material when
// the face gave it (PutMaterialSide): the init whose parameter domain lies
// where the curve's left normal in the piece's parameters points (+1:
// material on the left of the curve, -1: on its right), so that the two
// uses of one seam, running opposite ways, take its two sides. A curve
// going on from the previous one's end along a seam is moved to that side
// the same way (ValuateWorkingCurveWithPrecedent).
//
// Lifetime: the curve belongs to its container, the working surface to its
// imported surface; neither is owned.
// Failures: an imported surface without working surfaces records
// "ZYLPartImportedWorkingCurve.Msg.ValuateFirstInit" and raises a
// ZYLPartError; platform errors go on.
#ifndef ZYLPartImportedWorkingCurve_h
#define ZYLPartImportedWorkingCurve_h

#include "ZYLGeoParams.h"

class ZYLCurve;
class ZYLGeoFactory;
class ZYLPartImportedSurface;
class ZYLPartImportedWorkingSurface;
class ZYLSurface;

class ZYLPartImportedWorkingCurve {
 public:
  enum ZYLWorkingCurveStatus : int {
    Initial = 0,
    BrokenNotC2 = 1,
    DividedSurfaceNotC2 = 2,
    FreeEdge = 3,
    Unknown = 666
  };

  ZYLPartImportedWorkingCurve();
  virtual ~ZYLPartImportedWorkingCurve();
  ZYLPartImportedWorkingCurve(const ZYLPartImportedWorkingCurve&) = delete;
  ZYLPartImportedWorkingCurve& operator=(const ZYLPartImportedWorkingCurve&) = delete;

  // Nothing for a null curve.
  void PutDataCurve(ZYLCurve* iCurve, ZYLWorkingCurveStatus iStart, ZYLWorkingCurveStatus iEnd);
  void PutWSurfaceForProjection(ZYLPartImportedWorkingSurface* iSurface) { _surface = iSurface; }
  ZYLPartImportedWorkingSurface* GetWSurfaceForProjection() const { return _surface; }
  // The parameter on the C2 surface of the working surface for projection.
  void PutInitDeb(ZYLSurParam iParam);
  void PutInitFin(ZYLSurParam iParam);
  ZYLCurve* GetBasisC2Curve() const { return _curve; }
  ZYLSurParam GetInitDeb() const { return _initDeb; }
  ZYLSurParam GetInitFin() const { return _initFin; }
  ZYLWorkingCurveStatus GetWCStatusDebut() const { return _startStatus; }
  ZYLWorkingCurveStatus GetWCStatusFin() const { return _endStatus; }

  // 1 when the search is over (the working surface for projection and the
  // start init set, or none for a curve without usable limits), 0 when the
  // curve is to be treated later.
  int ValuateFirstInit(ZYLPartImportedSurface* iSurface, ZYLGeoFactory* iFactory);
  // Goes on from the previous curve's end.
  void ValuateWorkingCurveWithPrecedent(const ZYLPartImportedWorkingCurve* iPrevious);
  int TestWorkingCurveValidity() const;
  // The side of the face's material along the curve in the parameters of
  // its working surfaces: +1 on its left, -1 on its right, 0 unknown (seam
  // ties stay undecided).
  void PutMaterialSide(int iSide) { _materialSide = iSide; }
  int GetMaterialSide() const { return _materialSide; }
  // The distance of the init chosen between A's and B's (which becomes the
  // start init), or -1.0 when none can be chosen.
  double ChooseBetweenTwoInits(ZYLCurve* iCurve, ZYLPartImportedWorkingSurface* iA,
                               ZYLPartImportedWorkingSurface* iB, const ZYLCrvParam& iLow, const ZYLCrvParam& iHigh,
                               ZYLGeoFactory* iFactory, const ZYLSurParam& iInitA, double iDistanceA,
                               const ZYLSurParam& iInitB, double iDistanceB);
  // The parameter steps for the distance at the parameter (the infinite
  // value where a derivative is zero).
  static void GetDeltaParam(const ZYLSurface* iSurface, const ZYLSurParam& iParam, double iDistance, double& oDU,
                            double& oDV);

 private:
  void PutInit(ZYLSurParam iParam, bool iStart);
  // Of two inits on the two sides of one seam of the piece, 0 for A, 1 for
  // B, -1 when the material side does not tell them apart.
  // Moves the init to the other side of a seam of the piece the curve runs
  // along from iAt when the face's material lies there.
  void TurnToMaterialSide(const ZYLCrvParam& iAt, ZYLSurParam& ioInit) const;
  int SeamSideByMaterial(ZYLCurve* iCurve, const ZYLCrvParam& iAt, ZYLPartImportedWorkingSurface* iPiece,
                         const ZYLSurParam& iInitA, const ZYLSurParam& iInitB) const;

  ZYLCurve* _curve = nullptr;
  ZYLPartImportedWorkingSurface* _surface = nullptr;
  ZYLSurParam _initDeb;
  ZYLSurParam _initFin;
  ZYLWorkingCurveStatus _startStatus = Unknown;
  ZYLWorkingCurveStatus _endStatus = Unknown;
  int _materialSide = 0;
};

#endif
