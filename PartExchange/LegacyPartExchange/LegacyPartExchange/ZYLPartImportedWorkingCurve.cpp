/*
 * Finds where a curve starts on the pieces of an imported surface: the piece to project on and the
 * surface parameters there. ValuateFirstInit searches the pieces by point inclusion and calls
 * ChooseBetweenTwoInits when two places are equally near. That method tries a point a little
 * further on, then shared borders, cut counts and the side on which the face lies. Later curves of
 * a chain take their start from the previous one through ValuateWorkingCurveWithPrecedent. The
 * methods share _surface and _initDeb, which belong together: the parameters have a meaning only
 * on that piece.
 */
#include "ZYLPartImportedWorkingCurve.h"

#include "ZYLCurve.h"
#include "ZYLExchangeErr.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLGeoTolerance.h"
#include "ZYLMathConstants.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartError.h"
#include "ZYLPartImportedIsoCurve.h"
#include "ZYLPartImportedSurface.h"
#include "ZYLPartImportedWorkingSurface.h"
#include "ZYLPartTrace.h"
#include "ZYLSurface.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
// Stands for no distance found yet, so that the first real distance is smaller.
constexpr double kLargest = std::numeric_limits<double>::max();
// The components of two unit vectors agreeing this well make them one
// direction (up to sign).
constexpr double kAlongTolerance = 1e-5;
// Two inits are the two sides of one seam when they are a piece's span
// apart in one parameter and one place in the other, to this fraction of
// the spans.
constexpr double kSeamSpanRatio = 1e-6;
// The share of the curve's tangent that must cross the seam's sides for
// the material side to tell them apart.
constexpr double kCrossingShare = 1e-3;
// A tangent leaving a seam by less than this share of its length runs
// along it.
constexpr double kRunsAlongShare = 1e-2;
// An init this share of the piece's span from a seam lies on it.
constexpr double kOnSeamShare = 1e-6;

const char* StatusText(ZYLPartImportedWorkingCurve::ZYLWorkingCurveStatus iStatus) {
  switch (iStatus) {
    case ZYLPartImportedWorkingCurve::Initial: return "initial \n";
    case ZYLPartImportedWorkingCurve::BrokenNotC2: return "broken because not C2 \n";
    case ZYLPartImportedWorkingCurve::DividedSurfaceNotC2: return "divide because surface not C2 \n";
    case ZYLPartImportedWorkingCurve::FreeEdge: return "bord libre \n";
    default: return "unknown \n";
  }
}

// The solutions of a point inclusion on a surface within the tolerance,
// with their distances.
struct Solutions {
  std::vector<ZYLSurParam> params;
  std::vector<double> distances;
  int Count() const { return static_cast<int>(params.size()); }
};

// Runs the inclusion and reads out its solutions. The two vectors run in parallel, and each
// distance is measured again from the evaluated surface point. A null surface gives no solution.
Solutions Include(ZYLGeoFactory* iFactory, const ZYLMathPoint& iPoint, ZYLSurface* iSurface, double iTolerance) {
  Solutions found;
  if (!iSurface) return found;
  std::unique_ptr<ZYLInclusionPtSur> inclusion(CreateInclusion(iFactory, iPoint, iSurface, iTolerance, 1, 1));
  inclusion->Run();
  inclusion->BeginningSolution();
  while (inclusion->NextSolution()) {
    ZYLSurParam p;
    inclusion->GetParam(p);
    found.params.push_back(p);
    found.distances.push_back(iSurface->EvalPoint(p).DistanceTo(iPoint));
  }
  return found;
}

// The parameter at a ratio of the way from low to high: 0.5 is the midpoint, and the walk along
// the curve uses small ratios.
double ParamAt(double iRatio, double iLow, double iHigh) {
  ZYLCrvParam p;
  p.SetParam(iRatio, ZYLCrvParam(iLow), ZYLCrvParam(iHigh));
  return p.GetParam();
}

// Compares the normalised vectors component by component without signs. A null or NaN vector lies
// along nothing.
bool Along(const ZYLMathVector& iA, const ZYLMathVector& iB) {
  const double na = iA.Norm(), nb = iB.Norm();
  if (!(na > 0.0) || !(nb > 0.0)) return false;
  for (int k = 0; k < 3; ++k)
    if (!(std::fabs(std::fabs(iA[k] / na) - std::fabs(iB[k] / nb)) < kAlongTolerance)) return false;
  return true;
}

// Whether the tangent leaves the direction by less than the share of its
// length (a curve fitted to an iso-line is not exactly along it).
bool RunsAlong(const ZYLMathVector& iTangent, const ZYLMathVector& iDirection) {
  const double nt = iTangent.Norm(), nd = iDirection.Norm();
  if (!(nt > 0.0) || !(nd > 0.0)) return false;
  const ZYLMathVector d = iDirection * (1.0 / nd);
  // Takes away the part of the tangent along the direction and measures what is left: (10, 0.05,
  // 0) against (1, 0, 0) leaves 0.05, within 0.1, and runs along it; (10, 0.2, 0) does not.
  return (iTangent - d * (iTangent * d)).Norm() <= kRunsAlongShare * nt;
}

// Exact on purpose of use: the callers ask whether a value is an unchanged copy of another, not
// whether two places are near.
bool Same(const ZYLSurParam& a, const ZYLSurParam& b) {
  return a.GetParamU() == b.GetParamU() && a.GetParamV() == b.GetParamV();
}

// Whether the parameter lies on a side of the piece that is a pole (its
// iso-curve has no curve) within the steps: along that side the other
// parameter names no place. iAlongU: the sides of constant V (U free).
bool OnPole(const ZYLPartImportedWorkingSurface* iSurface, const ZYLSurParam& iParam, double iDU, double iDV,
            bool iAlongU) {
  // A missing iso-curve object is no pole; only one that is there but holds no curve counts.
  const auto pole = [](const ZYLPartImportedIsoCurve* iIso) { return iIso && !iIso->GetCurve(); };
  if (iAlongU) {
    const double v = iParam.GetParamV();
    return (pole(iSurface->GetIsoVMin()) && std::fabs(v - iSurface->GetParamIsoVMin()) <= iDV) ||
           (pole(iSurface->GetIsoVMax()) && std::fabs(v - iSurface->GetParamIsoVMax()) <= iDV);
  }
  const double u = iParam.GetParamU();
  return (pole(iSurface->GetIsoUMin()) && std::fabs(u - iSurface->GetParamIsoUMin()) <= iDU) ||
         (pole(iSurface->GetIsoUMax()) && std::fabs(u - iSurface->GetParamIsoUMax()) <= iDU);
}

// The steps of the seam test at a parameter of the piece: GetDeltaParam
// at 100 tol, capped at the piece's ranges times 100 tol.
void SeamSteps(const ZYLPartImportedWorkingSurface* iSurface, ZYLSurface* iC2, const ZYLSurParam& iParam, double iTol,
               double& oDU, double& oDV) {
  // The cap matters where a derivative vanishes and the step comes back infinite. With a tolerance
  // of 0.001 the factor is 0.1: a speed of 50 gives a step of 0.002, and a range of 2 pi caps it
  // at about 0.63.
  ZYLPartImportedWorkingCurve::GetDeltaParam(iC2, iParam, 100.0 * iTol, oDU, oDV);
  oDU = std::min(oDU, (iSurface->GetParamIsoUMax() - iSurface->GetParamIsoUMin()) * 100.0 * iTol);
  oDV = std::min(oDV, (iSurface->GetParamIsoVMax() - iSurface->GetParamIsoVMin()) * 100.0 * iTol);
}
}  // namespace

ZYLPartImportedWorkingCurve::ZYLPartImportedWorkingCurve() {
  ZYLPartTracePrint(1, " **** CONSTRUCTOR ZYLPartImportedWorkingCurve ****");
}

ZYLPartImportedWorkingCurve::~ZYLPartImportedWorkingCurve() {
  // The pointers are dropped, not deleted: the curve and the piece are not owned here.
  _surface = nullptr;
  _curve = nullptr;
  ZYLPartTracePrint(1, " **** DESTRUCTOR ZYLPartImportedWorkingCurve ****");
}

// Sets the curve with the status of both its ends. A null curve changes nothing, not even the
// statuses.
void ZYLPartImportedWorkingCurve::PutDataCurve(ZYLCurve* iCurve, ZYLWorkingCurveStatus iStart,
                                               ZYLWorkingCurveStatus iEnd) {
  if (!iCurve) return;
  ZYLPartTracePrint(6, " Valuation des données de la Curve de travail \n");
  _curve = iCurve;
  // Compares with the old status to pick the trace text, so it has to come before the assignment;
  // the new status is stored either way.
  ZYLPartTracePrint(6, _startStatus == Unknown || _startStatus == iStart ? "  DebWorkingCurveStatus : "
                                                                         : "  On réecrase DebWorkingCurveStatus : ");
  _startStatus = iStart;
  ZYLPartTracePrint(4, "%s", StatusText(_startStatus));
  ZYLPartTracePrint(6, _endStatus == Unknown || _endStatus == iEnd ? "  EndWorkingCurveStatus : "
                                                                   : "  On réecrase EndWorkingCurveStatus : ");
  _endStatus = iEnd;
  ZYLPartTracePrint(4, "%s", StatusText(_endStatus));
}

void ZYLPartImportedWorkingCurve::PutInit(ZYLSurParam iParam, bool iStart) {
  ZYLPartTracePrint(5, iStart ? "DEBUG_UV : -X- PutInitDeb \n" : "DEBUG_UV : -X- PutInitFin \n");
  ZYLSurface* surface = _surface ? _surface->GetC2Surface() : nullptr;
  // The point is evaluated for the trace only. The parameters are stored even without a surface,
  // and callers set _surface first so that the trace speaks of the right piece.
  if (surface) {
    const ZYLMathPoint p = surface->EvalPoint(iParam);
    ZYLPartTracePrint(iStart ? 8 : 6,
                      iStart ? "[ %f, %f, %f ] et (U= %f, V= %f) sur la Surface de Reference : %p de la WS %p \n"
                             : "[ %f, %f, %f ] et (U= %f, V= %f) sur la Surface de Reference: %p de la WS %p \n",
                      p.GetX(), p.GetY(), p.GetZ(), iParam.GetParamU(), iParam.GetParamV(),
                      static_cast<void*>(surface), static_cast<void*>(_surface));
  }
  (iStart ? _initDeb : _initFin) = iParam;
}

void ZYLPartImportedWorkingCurve::PutInitDeb(ZYLSurParam iParam) { PutInit(iParam, true); }
void ZYLPartImportedWorkingCurve::PutInitFin(ZYLSurParam iParam) { PutInit(iParam, false); }

// Continues a chain of curves: the previous curve's piece, end status and end parameters become
// this curve's piece, start status and start parameters. The previous curve therefore needs its
// end set before this call.
void ZYLPartImportedWorkingCurve::ValuateWorkingCurveWithPrecedent(const ZYLPartImportedWorkingCurve* iPrevious) {
  if (!iPrevious) return;
  _surface = iPrevious->GetWSurfaceForProjection();
  // Passes the curve and end status it already has, so only the start status changes. Without a
  // curve the call does nothing, but the piece and start parameters are still taken over.
  PutDataCurve(_curve, iPrevious->GetWCStatusFin(), _endStatus);
  ZYLSurParam start = iPrevious->GetInitFin();
  // A curve leaving the previous one's end along a seam of the piece takes
  // the seam's side where the face lies, whichever side the previous one
  // ended on (both sides are one place).
  if (_curve && _surface && _materialSide != 0) {
    const ZYLCrvLimits& limits = _curve->GetLimits();
    if (std::isfinite(limits.GetLow())) TurnToMaterialSide(ZYLCrvParam(limits.GetLow()), start);
  }
  PutInitDeb(start);
}

// Moves parameters lying on a seam to the opposite side of the piece when the face lies there.
// They stay as they are when the curve does not run along the seam or the side cannot be told.
void ZYLPartImportedWorkingCurve::TurnToMaterialSide(const ZYLCrvParam& iAt, ZYLSurParam& ioInit) const {
  ZYLSurface* surface = _surface ? _surface->GetC2Surface() : nullptr;
  if (!surface || !_curve) return;
  const ZYLMathVector t = _curve->EvalFirstDeriv(iAt);
  ZYLMathVector su, sv;
  surface->EvalFirstDeriv(ioInit, su, sv);
  const double du = kOnSeamShare * (_surface->GetParamIsoUMax() - _surface->GetParamIsoUMin());
  const double dv = kOnSeamShare * (_surface->GetParamIsoVMax() - _surface->GetParamIsoVMin());
  // Gives the same place seen from the other side of the seam. On a piece with V from 0 to 6.28, V
  // = 0 becomes 6.28 and 6.28 becomes 0, while a V between them comes back unchanged, which the
  // test with Same below recognises.
  const auto other = [&](bool alongU) {
    const double value = alongU ? ioInit.GetParamV() : ioInit.GetParamU();
    const double low = alongU ? _surface->GetParamIsoVMin() : _surface->GetParamIsoUMin();
    const double high = alongU ? _surface->GetParamIsoVMax() : _surface->GetParamIsoUMax();
    const double step = alongU ? dv : du;
    double to = value;
    if (std::fabs(value - low) <= step) to = high;
    else if (std::fabs(value - high) <= step) to = low;
    return alongU ? ZYLSurParam(ioInit.GetParamU(), to) : ZYLSurParam(to, ioInit.GetParamV());
  };
  // Along U (a seam of constant V on a piece closed in V), then along V.
  for (const bool alongU : {true, false}) {
    // A seam of constant V exists only where the surface closes in V, and a curve running along it
    // follows the U derivative; for a seam of constant U the two are swapped.
    const bool closed = alongU ? surface->IsClosedV() : surface->IsClosedU();
    if (!closed || !RunsAlong(t, alongU ? su : sv)) continue;
    const ZYLSurParam across = other(alongU);
    if (Same(across, ioInit)) continue;
    // Only 1, the answer for the second place, moves the parameters. Both 0 and the undecided -1
    // keep them.
    if (SeamSideByMaterial(_curve, iAt, _surface, ioInit, across) == 1) {
      ZYLPartTracePrint(7, "Cote de la matiere de la face => l'autre bord de la couture \n");
      ioInit = across;
    }
  }
}

// Returns 1 when the curve, the piece and the piece's surface are there, else 0. The tests do not
// stop at the first failure, so that a missing curve and a missing piece are both traced.
int ZYLPartImportedWorkingCurve::TestWorkingCurveValidity() const {
  int valid = 1;
  if (!_curve) {
    ZYLPartTracePrint(4, "   Pb pour Working Curve : C2 Curve not valuated \n");
    valid = 0;
  }
  if (_surface && !_surface->GetC2Surface()) {
    ZYLPartTracePrint(4, "    Pb pour Working Curve : C2 surface belonging Working Surface not valuated \n");
    valid = 0;
  }
  if (!_surface) {
    ZYLPartTracePrint(4, "    Pb pour Working Curve : Linked Working Surface not valuated \n ");
    valid = 0;
  }
  return valid;
}

// Turns a distance in space into parameter steps at one place: 0.1 at a speed of 50 gives 0.002.
// Where a derivative is null, moving that parameter goes nowhere, so its step is infinite and
// callers that need a bound must cap it.
void ZYLPartImportedWorkingCurve::GetDeltaParam(const ZYLSurface* iSurface, const ZYLSurParam& iParam,
                                                double iDistance, double& oDU, double& oDV) {
  ZYLMathVector su, sv;
  iSurface->EvalFirstDeriv(iParam, su, sv);
  const double nu = su.Norm(), nv = sv.Norm();
  oDU = nu == 0.0 ? ZYLGeoInfinite : iDistance / nu;
  oDV = nv == 0.0 ? ZYLGeoInfinite : iDistance / nv;
}

// Decides between two start places of the curve, on one piece or on two. Returns the distance of
// the winner, having set _surface and the start parameters to it, or -1 when nothing decides.
// After -1 the start parameters are unchanged, but _surface may have been changed by the shifted
// point.
double ZYLPartImportedWorkingCurve::ChooseBetweenTwoInits(ZYLCurve* iCurve, ZYLPartImportedWorkingSurface* iA,
                                                          ZYLPartImportedWorkingSurface* iB, const ZYLCrvParam& iLow,
                                                          const ZYLCrvParam& iHigh, ZYLGeoFactory* iFactory,
                                                          const ZYLSurParam& iInitA, double iDistanceA,
                                                          const ZYLSurParam& iInitB, double iDistanceB) {
  double result = -1.0;
  if (!iCurve || !iA || !iB || !iFactory) return result;
  ZYLSurface* sa = iA->GetC2Surface();
  ZYLSurface* sb = iB->GetC2Surface();
  const bool same = sa == sb;
  const double tol = iFactory->GetResolution();
  ZYLPartTracePrint(6, "-x- Choose between 2 INITs \n");
  ZYLPartTracePrint(7, same ? "2 solutions pour LA MEME SURFACE, on essaie en se decalant sur la courbe\n"
                            : "2 SURFACES solutions, on essaie en se decalant sur la courbe\n");
  // The shift is a ratio of the curve's range: a tolerance of 0.001 moves the point 1 percent of
  // the way to the high end, where the two places may no longer be equally good.
  const double shifted = ParamAt(10.0 * tol, iLow.GetParam(), iHigh.GetParam());
  const ZYLMathPoint q = iCurve->Eval(ZYLCrvParam(shifted));
  Solutions onA = Include(iFactory, q, sa, 10.0 * tol);
  // For one piece the second inclusion would repeat the first, so it is left empty and that
  // piece's solutions count once.
  Solutions onB = same ? Solutions() : Include(iFactory, q, sb, 10.0 * tol);
  int nA = onA.Count(), nB = onB.Count();
  // Only B holds the shifted point. Its solution is moved to A's place so that the single-solution
  // branch below serves both cases.
  if (nB == 1 && nA == 0) {
    onA = onB;
    nA = 1, nB = 0;
    _surface = iB;
    ZYLPartTracePrint(7, "Le nouveau point d'INIT est meilleur que celui deja ete trouve avant\n");
  } else if (nA == 1 && nB == 0) {
    _surface = iA;
    ZYLPartTracePrint(7, "Le meilleur point d'INIT avait deja ete trouve avant\n");
  }
  bool chosen = false;
  ZYLSurParam choice;
  ZYLPartImportedWorkingSurface* winner = _surface;
  // Two inits of one piece across its seam: the side where the face lies.
  const auto chooseBySide = [&] {
    const int side = SeamSideByMaterial(iCurve, iLow, iA, iInitA, iInitB);
    if (side < 0) return false;
    ZYLPartTracePrint(7, "Cote de la matiere de la face => Init %c \n", side == 0 ? 'A' : 'B');
    result = side == 0 ? iDistanceA : iDistanceB;
    choice = side == 0 ? iInitA : iInitB;
    chosen = true;
    return true;
  };
  if (nA == 1 && nB == 0) {
    const double u0 = onA.params[0].GetParamU(), v0 = onA.params[0].GetParamV();
    ZYLPartTracePrint(7, " Parametre apres decalage (U= %f, V= %f) \n", u0, v0);
    ZYLPartTracePrint(7, "on avait le choix entre: \n");
    ZYLPartTracePrint(7, "(U= %f, V= %f) sur la Surface de Reference: %p  et\n", iInitA.GetParamU(),
                      iInitA.GetParamV(), static_cast<void*>(sa));
    ZYLPartTracePrint(7, "(U= %f, V= %f) sur la Surface de Reference: %p\n", iInitB.GetParamU(), iInitB.GetParamV(),
                      static_cast<void*>(sb));
    bool allowed = true;
    // If the shifted point is still on the seam of a closed surface, the side its parameters name
    // is arbitrary, and comparing gaps would pick at random. The material side is asked instead.
    if (same) {
      double du = 0, dv = 0;
      GetDeltaParam(sa, onA.params[0], 100.0 * tol, du, dv);
      const double uMin = iA->GetParamIsoUMin(), uMax = iA->GetParamIsoUMax();
      const double vMin = iA->GetParamIsoVMin(), vMax = iA->GetParamIsoVMax();
      ZYLPartTracePrint(7, "(OtherU= %#.12G, OtherV= %#.12G)\n", u0, v0);
      if (sa->IsClosedU() && (std::fabs(u0 - uMin) <= du || std::fabs(u0 - uMax) <= du)) allowed = false;
      if (sa->IsClosedV() && (std::fabs(v0 - vMin) <= dv || std::fabs(v0 - vMax) <= dv)) allowed = false;
      ZYLPartTracePrint(7, "DoChoice = %d \n", allowed ? 1 : 0);
      if (!allowed && chooseBySide()) _surface = iA;
    }
    if (allowed) {
      double gapA = 0, gapB = 0;
      bool decided = true;
      // Compares along the one parameter in which the two places differ. With V = 0 and V = 6.28
      // and the shifted point at V = 0.1, the gaps are 0.1 and 6.18 and A wins; equal gaps go to
      // B. Places differing in both parameters stay undecided.
      if (std::fabs(iInitA.GetParamU() - iInitB.GetParamU()) <= ZYLEpsilon) {
        gapA = std::fabs(iInitA.GetParamV() - v0), gapB = std::fabs(iInitB.GetParamV() - v0);
      } else if (std::fabs(iInitA.GetParamV() - iInitB.GetParamV()) <= ZYLEpsilon) {
        gapA = std::fabs(iInitA.GetParamU() - u0), gapB = std::fabs(iInitB.GetParamU() - u0);
      } else {
        ZYLPartTracePrint(7, "cheminer ne suffit pas : les 2 INITs ne sont toujours pas departageables\n");
        decided = false;
      }
      if (decided) {
        const bool aWins = gapA < gapB;
        result = aWins ? iDistanceA : iDistanceB;
        choice = aWins ? iInitA : iInitB;
        chosen = true;
      }
    }
  } else {
    if (!same && nA >= 1) {
      const double u0 = onA.params[0].GetParamU(), v0 = onA.params[0].GetParamV();
      // Neighbouring pieces share the iso-curve object of their common border, so comparing
      // pointers tells that the point lies between these two pieces and not on a free edge.
      const bool onBorder =
          (std::fabs(u0 - iA->GetParamIsoUMin()) <= ZYLEpsilon && iB->GetIsoUMax() == iA->GetIsoUMin()) ||
          (std::fabs(u0 - iA->GetParamIsoUMax()) <= ZYLEpsilon && iB->GetIsoUMin() == iA->GetIsoUMax()) ||
          (std::fabs(v0 - iA->GetParamIsoVMin()) <= ZYLEpsilon && iA->GetIsoVMin() == iB->GetIsoVMax()) ||
          (std::fabs(v0 - iA->GetParamIsoVMax()) <= ZYLEpsilon && iB->GetIsoVMin() == iA->GetIsoVMax());
      if (onBorder) {
        result = iDistanceA, choice = iInitA, chosen = true;
        winner = iA;
        ZYLPartTracePrint(7, "On est a la limite entre deux surfaces mais pas sur un bord libre \n");
        ZYLPartTracePrint(7, "La 1ere surface est utilisee \n");
      }
    }
    if (!chosen) {
      ZYLPartTracePrint(7, "cheminer ne suffit pas : les 2 INITs ne sont toujours pas departageables\n");
      ZYLPartTracePrint(7, "La Courbe est surement confondue avec la coupure\n");
      // The counts stay on the pieces, so earlier calls weigh in here. Two fresh pieces go to 1
      // and 1 and tie, while one counted once before reaches 2 against 1 and wins.
      iA->AddCut();
      iB->AddCut();
      ZYLPartTracePrint(7, " Confusion coupure => Pour A: %d - Pour B: %d\n", iA->GetCut(), iB->GetCut());
      if (iA->GetCut() != iB->GetCut()) {
        const bool aWins = iA->GetCut() > iB->GetCut();
        winner = aWins ? iA : iB;
        result = aWins ? iDistanceA : iDistanceB;
        choice = aWins ? iInitA : iInitB;
        chosen = true;
      } else if (same && chooseBySide()) {
        // The cut counts of one piece always tie: the face's material
        // side tells the two sides of its seam apart.
        winner = iA;
      }
    }
    if (chosen) _surface = winner;
  }
  // _surface is settled by now, which PutInitDeb needs because it evaluates the parameters on that
  // piece.
  if (chosen) {
    ZYLPartTracePrint(6, "- INIT choice done: (U= %f, V= %f) sur la Surface de Reference : %p \n", choice.GetParamU(),
                      choice.GetParamV(), static_cast<void*>(_surface ? _surface->GetC2Surface() : nullptr));
    PutInitDeb(choice);
  }
  ZYLPartTracePrint(6, "-x- End of Choose between 2 INITs \n");
  return result;
}

// Tells which of two places on opposite sides of a seam has the face next to it: 0 for A, 1 for B,
// -1 when it cannot be told. It changes nothing, and needs a material side other than 0.
int ZYLPartImportedWorkingCurve::SeamSideByMaterial(ZYLCurve* iCurve, const ZYLCrvParam& iAt,
                                                    ZYLPartImportedWorkingSurface* iPiece, const ZYLSurParam& iInitA,
                                                    const ZYLSurParam& iInitB) const {
  ZYLSurface* surface = iPiece ? iPiece->GetC2Surface() : nullptr;
  if (_materialSide == 0 || !iCurve || !surface) return -1;
  const double spanU = iPiece->GetParamIsoUMax() - iPiece->GetParamIsoUMin();
  const double spanV = iPiece->GetParamIsoVMax() - iPiece->GetParamIsoVMin();
  const double gapU = std::fabs(iInitA.GetParamU() - iInitB.GetParamU());
  const double gapV = std::fabs(iInitA.GetParamV() - iInitB.GetParamV());
  const auto across = [](bool iClosed, double iGap, double iSpan, double iOtherGap, double iOtherSpan) {
    return iClosed && std::fabs(iGap - iSpan) <= kSeamSpanRatio * iSpan && iOtherGap <= kSeamSpanRatio * iOtherSpan;
  };
  const bool acrossU = across(surface->IsClosedU(), gapU, spanU, gapV, spanV);
  const bool acrossV = across(surface->IsClosedV(), gapV, spanV, gapU, spanU);
  // Both false means that the places are not a pair across one seam. One of the two has to hold
  // alone, because it chooses the direction tested below.
  if (acrossU == acrossV) return -1;
  // The curve's tangent in the piece's parameters (least squares on the
  // first derivatives).
  ZYLMathVector su, sv;
  surface->EvalFirstDeriv(iInitA, su, sv);
  const ZYLMathVector t = iCurve->EvalFirstDeriv(iAt);
  // Solves t = tu * su + tv * sv through the normal equations. The determinant vanishes where the
  // two derivatives are parallel or one is null, as at a pole, and no side can be told there.
  const double a11 = su * su, a12 = su * sv, a22 = sv * sv, b1 = t * su, b2 = t * sv;
  const double det = a11 * a22 - a12 * a12;
  if (!(std::fabs(det) > 0.0)) return -1;
  const double tu = (b1 * a22 - b2 * a12) / det, tv = (a11 * b2 - a12 * b1) / det;
  // The left normal (-tv, tu) turned to the material's side: the way into
  // the face across the seam.
  const double into = _materialSide * (acrossU ? -tv * sv.Norm() : tu * su.Norm());
  // A curve that crosses rather than follows the seam has too small a share here for the sign to
  // mean anything.
  if (!(std::fabs(into) > kCrossingShare * t.Norm())) return -1;
  // The init on the low side has the face toward growing parameters.
  const bool aLow = acrossU ? iInitA.GetParamU() < iInitB.GetParamU() : iInitA.GetParamV() < iInitB.GetParamV();
  return (into > 0.0) == aLow ? 0 : 1;
}

// Searches the start place of the first curve. Returns 0 when the search fails or the curve has to
// wait until more is known, and 1 when it is finished. A result of 1 does not promise a piece: a
// curve without finite, ordered limits also gives 1, with _surface null.
int ZYLPartImportedWorkingCurve::ValuateFirstInit(ZYLPartImportedSurface* iSurface, ZYLGeoFactory* iFactory) {
  ZYLPartTracePrint(5, "-X- Recherche du POINT D'INIT et d'une surface ou projeter \n");
  if (!_curve || !iFactory || !iSurface) return 0;
  const ZYLCrvLimits& limits = _curve->GetLimits();
  const double low = limits.GetLow(), high = limits.GetHigh();
  if (!std::isfinite(low) || !std::isfinite(high) || !(low <= high)) {
    _surface = nullptr;
    ZYLPartTracePrint(5, "Fin de recherche du POINT D'INIT\n");
    return 1;
  }
  const double tol = iFactory->GetResolution();
  const int n = iSurface->GetNbOfWorkingSurfaces();
  ZYLPartTracePrint(7, "%d Surfaces a tester pour le point d'Init \n", n);
  // Without working surfaces there is nothing to search. The message is put only when there is an
  // object to take it, but the error is thrown in both cases.
  if (n == 0) {
    if (ZYLExchangeErr* messages = GetExchangeErr())
      messages->PutMsgPars(ZYLUnicodeString(""), ZYLUnicodeString(""), ZYLPartImportCatalog,
                           "ZYLPartImportedWorkingCurve.Msg.ValuateFirstInit");
    ZYLPartThrow();
  }
  ZYLMassProperties1D mass(iFactory, _curve);
  const double length = mass.GetLength();
  ZYLPartTracePrint(7, "LONGUEUR DE LA COURBE utilisee pour init = %f \n", length);
  // The walk below steps by fractions of the curve, which say nothing on a curve this short. The
  // negated form also stops a NaN length.
  if (!(length > 10.0 * tol)) {
    ZYLPartTracePrint(7, "COURBE pour valuer l'INIT degeneree \n");
    return 0;
  }
  double start = low;
  bool midpointDone = false, lastWasMidpoint = false;
  // The first round tests the curve's start, the second its midpoint, and later rounds go on from
  // the start in small steps. A round ends the search as soon as its outcome is clear.
  for (int attempt = 0;; ++attempt) {
    ZYLPartTracePrint(7, "Cheminement n° %d \n", attempt);
    const ZYLCrvParam startParam(start);
    const ZYLMathPoint first = _curve->Eval(startParam);
    const ZYLMathVector tangent = _curve->EvalFirstDeriv(startParam);
    // currentBest is the smallest distance met in this round, acceptedBest the one belonging to
    // the piece taken. Both start afresh at a new point, since distances at different points do
    // not compare.
    double acceptedBest = kLargest, currentBest = kLargest;
    int accepted = -1, acceptedCount = 0;
    ZYLSurParam previousParam;
    double previousDistance = kLargest;
    ZYLPartImportedWorkingSurface* previousSurface = nullptr;
    ZYLSurParam candidate;
    ZYLPartImportedWorkingSurface* candidateSurface = nullptr;
    for (int i = 0; i < n; ++i) {
      ZYLPartImportedWorkingSurface* ws = iSurface->GetOneOfWorkingSurface(i);
      ZYLSurface* surface = ws ? ws->GetC2Surface() : nullptr;
      if (!surface) continue;
      ZYLPartTracePrint(7, "Coordinates of First Point : [%f, %f, %f] \n", first.GetX(), first.GetY(), first.GetZ());
      Solutions found = Include(iFactory, first, surface, 10.0 * tol);
      if (found.Count() == 0) continue;
      // Two solutions on one pole of the piece, apart only in the free
      // parameter, are one point, whichever parameter the inclusion gave.
      bool atPole = false;
      if (found.Count() >= 1) {
        double du = 0, dv = 0;
        SeamSteps(ws, surface, found.params[0], tol, du, dv);
        for (const bool alongU : {true, false})
          if (OnPole(ws, found.params[0], du, dv, alongU)) {
            // The parameter that fixes the pole: V on a side of constant V, U on one of constant
            // U. Two solutions agreeing in it name one point even if the other parameter is far
            // apart.
            const auto fixed = [&](const ZYLSurParam& p) { return alongU ? p.GetParamV() : p.GetParamU(); };
            const bool one = found.Count() == 1 ||
                             (found.Count() == 2 && std::fabs(fixed(found.params[1]) - fixed(found.params[0])) <=
                                                        (alongU ? dv : du));
            if (one) atPole = true;
          }
        if (atPole && found.Count() == 2) {
          ZYLPartTracePrint(7, "Les 2 Inits sont le meme pole de la Working Surface n° %d\n", i);
          // Keeps the first solution, so that the piece goes through the single-solution path
          // below instead of a choice between two equal places.
          found.params.resize(1);
          found.distances.resize(1);
        }
      }
      double distance = kLargest;
      ZYLSurParam param;
      // The choice between two solutions of one piece puts its init on the
      // piece: the init and piece accepted so far come back when the piece
      // is not taken.
      const ZYLSurParam keptInit = _initDeb;
      ZYLPartImportedWorkingSurface* const keptSurface = _surface;
      const auto restore = [&]() {
        _initDeb = keptInit;
        _surface = keptSurface;
      };
      if (found.Count() == 1) {
        param = found.params[0];
        ZYLPartTracePrint(7, "La Working Surface n° %d ( %p ) a 1 Init possible\n", i, static_cast<void*>(ws));
        ZYLPartTracePrint(7, "(InitU = %#.12G,InitV = %#.12G\n", param.GetParamU(), param.GetParamV());
        const double uMin = ws->GetParamIsoUMin(), uMax = ws->GetParamIsoUMax();
        const double vMin = ws->GetParamIsoVMin(), vMax = ws->GetParamIsoVMax();
        double du = 0, dv = 0;
        SeamSteps(ws, surface, param, tol, du, dv);
        ZYLPartTracePrint(7, "(ParamUMin= %#.12G,ParamVMin = %#.12G,ParamUMax = %#.12G,ParamVMax = %#.12G)\n", uMin,
                          vMin, uMax, vMax);
        ZYLMathVector su, sv;
        surface->EvalFirstDeriv(param, su, sv);
        const bool alongU = Along(tangent, su), alongV = Along(tangent, sv);
        // One iso-curve object serving as both low and high side means that the piece closes on
        // itself there.
        const bool seamU = ws->GetIsoUMin() && ws->GetIsoUMin() == ws->GetIsoUMax();
        const bool seamV = ws->GetIsoVMin() && ws->GetIsoVMin() == ws->GetIsoVMax();
        const double u = param.GetParamU(), v = param.GetParamV();
        // At a pole the free parameter says nothing of the seam: a curve
        // leaving it is not put off for lying on the seam there.
        const bool uFree = atPole && OnPole(ws, param, du, dv, true);
        const bool vFree = atPole && OnPole(ws, param, du, dv, false);
        // One solution on a seam that the curve follows could as well be given on the opposite
        // side, and the point alone cannot tell. The whole search is put off, not only this piece.
        if ((seamU && alongV && !uFree && (std::fabs(u - uMin) <= du || std::fabs(u - uMax) <= du)) ||
            (seamV && alongU && !vFree && (std::fabs(v - vMin) <= dv || std::fabs(v - vMax) <= dv))) {
          ZYLPartTracePrint(7, "On la traitera plus tard...\n");
          return 0;
        }
        distance = found.distances[0];
      } else if (found.Count() == 2) {
        ZYLPartTracePrint(7, "La Working Surface n° %d ( %p ) a 2 Inits possible\n", i, static_cast<void*>(ws));
        previousParam = found.params[0], previousDistance = found.distances[0], previousSurface = ws;
        // The same piece is passed twice, which makes the method weigh its two solutions against
        // each other. The winner is left in _initDeb and read from there below.
        const double chosen = ChooseBetweenTwoInits(_curve, ws, ws, startParam, ZYLCrvParam(high), iFactory,
                                                    found.params[0], found.distances[0], found.params[1],
                                                    found.distances[1]);
        if (chosen < 0.0) {
          ZYLPartTracePrint(7, "On la traitera plus tard...\n");
          return 0;
        }
        distance = chosen;
        param = _initDeb;
      } else {
        // Three solutions or more make no candidate.
        ZYLPartTracePrint(7, "WARNING !!! La Working Surface n° %d ( %p ) a %d Init(s) possible(s) \n", i,
                          static_cast<void*>(ws), found.Count());
        continue;
      }
      ZYLPartTracePrint(7, "Distance Point Surface = %f \n", distance);
      // A farther piece (by more than the tolerance) is no candidate: only
      // a tie goes on to the choice below.
      if (distance < currentBest) {
        currentBest = distance;
        candidate = param, candidateSurface = ws;
      } else if (distance < kLargest && distance - currentBest <= tol) {
        ZYLPartTracePrint(7, "Rattrapage dans ValuateFirstInit\n");
        candidate = param, candidateSurface = ws;
      } else {
        restore();
        continue;
      }
      const double gap = acceptedBest - currentBest;
      // The first candidate passes because acceptedBest starts at the largest number. A later one
      // replaces it outright only when it is nearer by more than the tolerance; a smaller gain
      // leads to the choice below.
      if (gap > tol) {
        acceptedBest = currentBest;
        _surface = candidateSurface;
        accepted = i;
        ZYLPartTracePrint(7, "Distance Min pour toutes les solutions = %f \n", acceptedBest);
        ZYLPartTracePrint(7, "=> Surface possible pour initier la projection = Surface N° %d \n", i);
        PutInitDeb(candidate);
        ++acceptedCount;
        previousParam = candidate, previousDistance = currentBest, previousSurface = candidateSurface;
      } else if (gap >= 0.0 && acceptedCount == 1 && previousSurface) {
        // Two places are equally near at this point of the curve, so the curve's further course
        // decides. An undecided answer puts the whole search off.
        const double chosen = ChooseBetweenTwoInits(_curve, previousSurface, candidateSurface, startParam,
                                                    ZYLCrvParam(high), iFactory, previousParam, previousDistance,
                                                    candidate, currentBest);
        if (chosen < 0.0) {
          ZYLPartTracePrint(7, "On la traitera plus tard...\n");
          return 0;
        }
        // The choice leaves its winner in _initDeb and _surface. Only when that is the new
        // candidate do the accepted index and distance follow; otherwise the earlier piece stays.
        if (Same(_initDeb, candidate) && _surface == candidateSurface) {
          acceptedBest = currentBest;
          accepted = i;
          ZYLPartTracePrint(7, "Distance Min pour toutes les solutions = %f \n", acceptedBest);
          ZYLPartTracePrint(7, "=> Surface possible pour initier la projection = Surface N° %d \n", i);
        }
      } else {
        restore();
      }
    }
    // The midpoint shows whether the curve lies on the pieces at all: no hit there ends the
    // search. With one piece a hit is the answer; with several it may belong to another piece than
    // the start does, so it is dropped and the walk begins again from the low end.
    if (lastWasMidpoint) {
      if (accepted < 0) return 0;
      if (n > 1) {
        accepted = -1;
        start = low;
      }
    }
    if (accepted >= 0) {
      ZYLPartTracePrint(5, "Fin de recherche du POINT D'INIT\n");
      return 1;
    }
    // Clears what this round may have left, so that a later return of 0 carries no piece from a
    // dropped round.
    _surface = nullptr;
    ZYLPartTracePrint(7, "On essaie avec un nouveau point d'init\n");
    if (!midpointDone) {
      start = ParamAt(0.5, start, high);
      midpointDone = lastWasMidpoint = true;
      continue;
    }
    lastWasMidpoint = false;
    // The walk ends once the start passes the curve's end or no longer
    // moves.
    const double next = ParamAt(10.0 * tol, start, high);
    if (!(next > start) || !(next < high)) return 0;
    start = next;
  }
}
