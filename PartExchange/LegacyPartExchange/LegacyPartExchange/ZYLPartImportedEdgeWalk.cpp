// The walk of ZYLPartImportedEdgeBase (ZYLPartImportedEdgeBase.h): the
// classification of projections and intersections, the choice between
// them, the neighbour searches and the passes over the working surfaces.
#include "ZYLCurve.h"
#include "ZYLDXDumpFace.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartError.h"
#include "ZYLPartImportedEdgeBase.h"
#include "ZYLPartImportedIsoCurve.h"
#include "ZYLPartImportedSurface.h"
#include "ZYLPartImportedWorkingCurve.h"
#include "ZYLPartImportedWorkingSurface.h"
#include "ZYLPartTopologyTools.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"
#include "ZYLSurface.h"

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace {
// A gap in surface parameters, not a length. On a surface closed in U with period 6.28, an initial
// point at U = 0 and a p-curve starting at U = 6.28 are one point in space but differ by far more
// than 0.1, which tells the two sides of the seam apart.
constexpr double kSeamGap = 0.1;
// Smallest ratio of p-curve length to curve length that may count as complete. 85 for a curve of
// 100 is partial at once; 95 still has to pass the test of the gap against the operator tolerance.
constexpr double kCompleteRatio = 0.9;
constexpr double kLoopRatio = 1.1;
// Share of the curve's length by which the ends of a complete p-curve may stray from the ends of
// the curve.
constexpr double kStraySpan = 0.1;
constexpr double kMiddleInclusion = 0.5;
constexpr double kSmallestShare = 0.01;
// A backstop beside the test for repeated starts, which compares parameters exactly and so would
// not see a walk that drifts by tiny amounts.
constexpr int kMostPasses = 10000;






// The projection's results, with those not taken removed at the end.
struct ProjectionResults {
  // Holds the p-curves until the block that owns it is left, by its end or by an exception. The
  // destructor's body runs before the members are destroyed, so the p-curves leave the factory
  // while the operator still exists.
  ZYLGeoFactory* factory;
  std::unique_ptr<ZYLProjectionCrvSur> op;
  std::vector<ZYLPCurve*> all;
  ~ProjectionResults() {
    for (ZYLPCurve* p : all) ZYLPartRemove(factory, p);
  }
  // Blanks the entry instead of erasing it. A null argument, or a p-curve that came from the
  // intersection, changes nothing here.
  void Take(ZYLPCurve* iPCurve) {
    for (ZYLPCurve*& p : all)
      if (p == iPCurve) p = nullptr;
  }
};
}  // namespace

// Sorts one p-curve into a state of _lengthProblem, first by length and gap, then by the distances
// between its ends and those of the curve. Both callers pass the length ratio and L - l as gap, so
// a p-curve longer than its curve has a negative gap and passes as complete. A returned p-curve is
// not yet an accepted one: the callers drop it when the state is 2 or 3.
ZYLPCurve* ZYLPartImportedEdgeBase::InfoAfterCloseTransformation(
    ZYLGeoFactory* iFactory, double iLength, double iRatio, double iGap, ZYLCurve* iCurve, ZYLPCurve* iPCurve,
    ZYLPartImportedWorkingCurve*, ZYLSurface* iSurface, const ZYLBaseUnknown_var& iProperty, double iOperatorTol,
    double iLengthTol, short& ioPartial) {
  try {
    // This overrides what the operator reported. A partial result set by the caller becomes
    // complete when the ratio reaches 0.9 and the gap is within tolerance; a result on a plane,
    // whose indicator the callers do not read, can become partial here.
    if (iRatio < kCompleteRatio) {
      if (_lengthProblem != 1) ZYLPartTracePrint(6, "PROJECTION OU INTERSECTION PARTIELLE non detectee...\n");
      _lengthProblem = 1;
    } else if (iGap > iOperatorTol) {
      ZYLPartTracePrint(6, "WARNING!!!!! PROJECTION OU INTERSECTION peu PARTIELLE mais TROU de %f \n", iGap);
      _lengthProblem = 1;
    } else {
      ZYLPartTracePrint(6, "PROJECTION OU INTERSECTION prise comme complète...\n");
      _lengthProblem = 0;
      ioPartial = 0;
      if (iRatio > kLoopRatio) ZYLPartTracePrint(6, "ferait-t-elle des boucles ?\n");
    }
    // Must stay ahead of the evaluations below, which need a low and a high limit.
    const ZYLCrvLimits& pl = iPCurve->GetLimits();
    if (pl.IsEmpty()) {
      ZYLPartMessage(iProperty, _variant.edgeProjKey);
      ZYLPartThrow();
    }
    // The negated comparison also sends a length that is not a number to the degenerate state.
    if (!(iLength > iLengthTol)) {
      ZYLPartTracePrint(6, "PCurve de la projection degeneree \n");
      _lengthProblem = 2;
      return iPCurve;
    }
    const ZYLCrvLimits& cl = iCurve->GetLimits();
    // Low is paired with low and high with high, so the p-curve is expected to run in the curve's
    // direction; one running backwards shows large distances at both ends.
    const double dStart = iCurve->Eval(ZYLCrvParam(cl.GetLow())).DistanceTo(iPCurve->Eval(ZYLCrvParam(pl.GetLow())));
    const double dEnd = iCurve->Eval(ZYLCrvParam(cl.GetHigh())).DistanceTo(iPCurve->Eval(ZYLCrvParam(pl.GetHigh())));
    if (_lengthProblem == 0) {
      // Gap plus p-curve length gives the curve's length back. For a curve of 100 the bound is 10,
      // so a p-curve of matching length whose start lies 12 away is taken for another stretch and
      // gets state 3.
      const double bound = kStraySpan * (iGap + iLength);
      if (dStart > bound || dEnd > bound) _lengthProblem = 3;
    } else if (_lengthProblem == 1) {
      ZYLPartTracePrint(6, "MinimalLengthRequired = %lf, EvalPointsDebuts = %lf, EvalPointsFins = %lf \n", iLengthTol,
                        dStart, dEnd);
      // The far end decides whether the walk has to move on. When it is reached, nothing remains
      // to be covered and the state falls to 0, even if a piece is missing at the start; ioPartial
      // then keeps the trace of that missing piece.
      if (!(dEnd > iLengthTol)) {
        _lengthProblem = 0;
        if (dStart > iLengthTol) {
          const ZYLMathPoint s = iPCurve->Eval(ZYLCrvParam(pl.GetLow()));
          ZYLPartTracePrint(6, "... en debut \n ");
          ZYLPartTracePrint(6, "!!! AIE !!!\n");
          ZYLPartTracePrint(6, "[ %f, %f, %f ] \n", s[0], s[1], s[2]);
          ioPartial = 1;
        } else {
          ZYLPartTracePrint(6, "... mais ne justifiant pas un cheminement\n ");
        }
      } else if (dStart > iLengthTol) {
        ZYLPartTracePrint(6, "...en debut et en fin... \n ");
        ZYLCrvParam middle;
        // With both ends missing, the p-curve may be a real middle stretch or a chance contact.
        // The curve's middle point settles it: found on the surface, the state stays 1; not found,
        // it becomes 3 and the caller drops the p-curve.
        middle.SetParam(0.5, ZYLCrvParam(cl.GetLow()), ZYLCrvParam(cl.GetHigh()));
        ZYLCartesianPoint* point = iFactory->CreateCartesianPoint(iCurve->Eval(middle));
        bool found = false;
        {
          // The inner block ends the inclusion before its temporary point is removed from the
          // factory.
          std::unique_ptr<ZYLInclusionPtSur> inclusion(
              CreateInclusion(iFactory, point->GetMathPoint(), iSurface, kMiddleInclusion, 1, 1));
          inclusion->Run();
          inclusion->BeginningSolution();
          found = inclusion->NextSolution() != 0;
        }
        ZYLPartRemove(iFactory, point);
        if (!found) {
          ZYLPartTracePrint(6, "STOP : Point milieu de la courbe loin de la surface\n");
          _lengthProblem = 3;
        }
        ioPartial = 1;
      } else {
        // The usual partial case: the start is on the surface and the end is not, so the state
        // stays 1 and Walk looks for a neighbour.
        ZYLPartTracePrint(6, "... en fin \n ");
        ioPartial = 1;
      }
    }
    return iPCurve;
  } catch (ZYLErrorException& e) {
    Caught("InfoAfterCloseTransformation", e.Take());
  }
}

// Classifies the results of a projection that has already been run. It rewinds the operator's
// cursor itself, judges the first p-curve, then lets a longer one replace it. The outcome is split
// over the return value, oPartial, oLength and _lengthProblem, which the caller must read before
// the next classification overwrites it.
ZYLPCurve* ZYLPartImportedEdgeBase::InfoAfterCloseProjection(ZYLGeoFactory* iFactory, ZYLProjectionCrvSur* iProjection,
                                                             ZYLPartImportedWorkingCurve* iCurve,
                                                             const ZYLBaseUnknown_var& iProperty, double iOperatorTol,
                                                             double iLengthTol, int iClosed, short& oPartial,
                                                             double& oLength) {
  try {
    ZYLPartTracePrint(6, "ENTREE de Infos AFTER CLOSE projection \n");
    _lengthProblem = 0;
    oLength = 0;
    ZYLCurve* curve = iCurve->GetBasisC2Curve();
    const double L = ZYLPartLength(iFactory, curve);
    ZYLSurface* surface = iCurve->GetWSurfaceForProjection()->GetC2Surface();
    const ZYLSurParam init = iCurve->GetInitDeb();
    ZYLPCurve* answer = nullptr;
    const int n = iProjection->GetNumberOfCurves();
    iProjection->BeginningCurve();
    ZYLPCurve* first = n > 0 && iProjection->NextCurve() ? iProjection->GetCurve() : nullptr;
    if (first) {
      ZYLPartTracePrint(6, "PCurve has been created \n");
      if (iClosed) {
        const ZYLSurParam s = ZYLPartUVAt(first, first->GetLimits().GetLow());
        ZYLPartTracePrint(6, "Pt deb de la Pcurve %f, %f\n", s.GetParamU(), s.GetParamV());
        ZYLPartTracePrint(6, " InitDeb %f, %f\n", init.GetParamU(), init.GetParamV());
        // One parameter out of range is enough to refuse, since a seam can lie in U or in V. The
        // state is still 0 on this return, but IsProjectionOrIntersection reads the projection's
        // state only together with a projection p-curve.
        if (std::fabs(s.GetParamU() - init.GetParamU()) > kSeamGap ||
            std::fabs(s.GetParamV() - init.GetParamV()) > kSeamGap) {
          ZYLPartTracePrint(6, "!!On est probablement sur une surface fermee et la projection a renvoyee la mauvaise "
                               "PCURVE sur la fermeture\n");
          DXDumpAddFaceCause(ZYLDXCauseWrongSeamSide);
          return nullptr;
        }
      }
      const double l = ZYLPartLength(iFactory, first);
      oLength = l;
      ZYLPartTracePrint(6, "MinimalLengthRequired = %f \n", iLengthTol);
      ZYLPartTracePrint(6, "Longueur de la COURBE = %f, Longueur de la PCURVE de proj = %f \n", L, l);
      // On a plane the operator's indicator is left aside, and length and gap alone decide in
      // InfoAfterCloseTransformation.
      if (!surface->IsPlane() && iProjection->GetPartialIndicator() == 1 && l > iLengthTol) {
        ZYLPartTracePrint(6, "PROJECTION PARTIELLE... \n");
        _lengthProblem = 1;
        oPartial = 1;
      }
      // A curve of no length gets ratio 0, which avoids the division and leads to the partial
      // branch.
      answer = InfoAfterCloseTransformation(iFactory, l, L > 0 ? l / L : 0.0, L - l, curve, first, iCurve, surface,
                                            iProperty, iOperatorTol, iLengthTol, oPartial);
    } else {
      ZYLPartTracePrint(6, "NO PCurve created \n");
      _lengthProblem = 3;
      oPartial = 0;
    }
    // Unusable states become a null answer with no partial flag, so that the choice against the
    // intersection sees no projection. This also ends the call before any further result is looked
    // at.
    if (_lengthProblem == 3 || _lengthProblem == 2 || _lengthProblem == -2) {
      oPartial = 0;
      return nullptr;
    }
    if (n > 1) {
      ZYLPartTracePrint(6, "### ATTENTION : NbCurve Resulting of Projection = %d > 1 !!!\n", n);
      double best = oLength;
      // Goes on from the cursor left after the first p-curve. A candidate must start near the
      // initial point in U or in V, be longer than the best so far and not exceed the curve. With
      // a curve of 100 and a first result of 40, one of 55 replaces it, while one of 120 is
      // refused.
      while (iProjection->NextCurve()) {
        ZYLPCurve* other = iProjection->GetCurve();
        if (!other) continue;
        const ZYLSurParam s = ZYLPartUVAt(other, other->GetLimits().GetLow());
        if (!(std::fabs(s.GetParamU() - init.GetParamU()) < kSeamGap ||
              std::fabs(s.GetParamV() - init.GetParamV()) < kSeamGap))
          continue;
        const double l = ZYLPartLength(iFactory, other);
        if (!(l <= L && l > best)) continue;
        ZYLPartTracePrint(6, "longueur de la pcurve %lf\n", l);
        ZYLPartTracePrint(6, "on a une meilleure solution que la premiere sur la projection\n");
        oPartial = 1;
        answer = InfoAfterCloseTransformation(iFactory, l, L > 0 ? l / L : 0.0, L - l, curve, other, iCurve, surface,
                                              iProperty, iOperatorTol, iLengthTol, oPartial);
        if (!answer) ZYLPartTracePrint(6, "autre solution de projetion nulle\n");
        _lengthProblem = 0;
        best = l;
        oLength = l;
      }
    }
    if (n == 0) {
      answer = nullptr;
    } else if (n == 1 && (_lengthProblem == 0 || _lengthProblem == 1) && !surface->IsPlane()) {
      // The distance is traced and has no effect on the answer. It is asked for when there is a
      // single result and the surface is not a plane.
      const double d = iProjection->GetMaxOrthogonalDistance();
      ZYLPartTracePrint(6, d <= iOperatorTol ? "CloseProjection : Max(Dist orth(Curve, PCurve)) = %f\n"
                                             : "PAS CloseProjection : Max(Dist orth(Curve, PCurve)) = %f\n",
                        d);
    }
    ZYLPartTracePrint(6, "SORTIE de Infos AFTER CLOSE projection \n");
    return answer;
  } catch (ZYLErrorException& e) {
    Caught("InfoAfterCloseProjection", e.Take());
  }
}

// The counterpart of InfoAfterCloseProjection for the intersection, except that it settles on one
// result before measuring anything. It does not reset oPartial and oLength on entry, so the caller
// must hand them in as zero.
ZYLPCurve* ZYLPartImportedEdgeBase::InfoAfterCloseIntersection(ZYLGeoFactory* iFactory,
                                                               IntersectionResults& iIntersection,
                                                               ZYLPartImportedWorkingCurve* iCurve,
                                                               const ZYLBaseUnknown_var& iProperty,
                                                               double iOperatorTol, double iLengthTol, int iClosed,
                                                               short& oPartial, double& oLength) {
  try {
    ZYLPartTracePrint(6, "ENTREE de Infos AFTER CLOSE intersection \n");
    _lengthProblem = 0;
    ZYLCurve* curve = iCurve->GetBasisC2Curve();
    const double L = ZYLPartLength(iFactory, curve);
    ZYLSurface* surface = iCurve->GetWSurfaceForProjection()->GetC2Surface();
    const int n = iIntersection.Count();
    const ZYLSurParam init = iCurve->GetInitDeb();
    ZYLPCurve* answer = nullptr;
    if (n > 0) {
      ZYLPartTracePrint(6, "PCurve has been created \n");
      int chosen = 0;
      bool found = true;
      // With a single result, or when the seam does not matter, the first is taken untested.
      // Otherwise both parameters must lie within the seam gap: for an initial point (0, 2) and
      // results starting at (6.28, 2) and (0, 2), the second is chosen.
      if (iClosed && n > 1) {
        ZYLPartTracePrint(6, "### ATTENTION : NbCurve Resulting of Intersection = %d > 1 !!!\n", n);
        ZYLPartTracePrint(6, "### ATTENTION on a 2 solutions et on est sur la fermeture, on va chercher la bonne "
                             "Pcurve\n");
        found = false;
        for (int k = 0; k < n && !found; ++k) {
          ZYLPCurve* p = iIntersection.results[static_cast<size_t>(k)].pcurve;
          // Because the trimmed surface's twin accepts its last candidate untested, its search
          // cannot fail; the refusal below concerns the other twin.
          if (_variant.onSurface && k == n - 1) {
            chosen = k, found = true;
            break;
          }
          const ZYLSurParam s = ZYLPartUVAt(p, p->GetLimits().GetLow());
          if (std::fabs(s.GetParamU() - init.GetParamU()) <= kSeamGap &&
              std::fabs(s.GetParamV() - init.GetParamV()) <= kSeamGap)
            chosen = k, found = true;
        }
      }
      if (!found) {
        ZYLPartTracePrint(6, "NO PCurve created \n");
        _lengthProblem = 3;
        oPartial = 0;
        return nullptr;
      }
      const auto& r = iIntersection.results[static_cast<size_t>(chosen)];
      const double l = ZYLPartLength(iFactory, r.pcurve);
      oLength = l;
      ZYLPartTracePrint(6, "MinimalLengthRequired = %f \n", iLengthTol);
      ZYLPartTracePrint(6, "Longueur de la COURBE = %f, Longueur de la PCURVE d'intersection = %f \n", L, l);
      if (!surface->IsPlane()) {
        // An exact comparison of limits, so the smallest shortfall counts as partial here.
        // InfoAfterCloseTransformation can still clear the flag when the missing length is within
        // tolerance.
        oPartial = r.covered == curve->GetLimits() ? 0 : 1;
        if (oPartial == 1 && l > iLengthTol) {
          ZYLPartTracePrint(6, "INTERSECTION PARTIELLE... \n");
          _lengthProblem = 1;
        }
      }
      answer = InfoAfterCloseTransformation(iFactory, l, L > 0 ? l / L : 0.0, L - l, curve, r.pcurve, iCurve, surface,
                                            iProperty, iOperatorTol, iLengthTol, oPartial);
      // The chosen result goes first, for the choice that follows.
      if (chosen != 0) std::swap(iIntersection.results[0], iIntersection.results[static_cast<size_t>(chosen)]);
    } else {
      ZYLPartTracePrint(6, "NO PCurve created \n");
      _lengthProblem = 3;
      oPartial = 0;
    }
    if (_lengthProblem == 3 || _lengthProblem == 2 || _lengthProblem == -2) {
      answer = nullptr;
      oPartial = 0;
    }
    if (n > 1) ZYLPartTracePrint(6, "### ATTENTION : NbCurve Resulting of Intersection = %d > 1 !!!\n", n);
    if (n == 0) answer = nullptr;
    ZYLPartTracePrint(6, "SORTIE de Infos AFTER CLOSE intersection \n");
    return answer;
  } catch (ZYLErrorException& e) {
    Caught("InfoAfterCloseIntersection", e.Take());
  }
}

// Chooses between the two classified candidates. A complete projection wins outright, a partial
// one competes with the intersection by length, and the intersection serves when there is no
// projection. The choice fixes three things Walk relies on: the state, the parameter oEnd where
// the covered stretch of the curve ends, and the end point in U,V stored in the working curve.
ZYLPCurve* ZYLPartImportedEdgeBase::IsProjectionOrIntersection(
    ZYLPCurve* iProjPCurve, short iProjPartial, ZYLProjectionCrvSur* iProjection, double iProjLength, int iProjState,
    ZYLPCurve* iInterPCurve, short iInterPartial, IntersectionResults* iIntersection, double iInterLength,
    int iInterState, ZYLCrvParam& oEnd, double iCurveLength, ZYLPartImportedWorkingCurve* iWCurve) {
  try {
    ZYLPartTracePrint(6, "DEBUG_UV : Choix entre intersection et projection.\n");
    // Stays 3 when neither candidate is taken, which tells Walk that this surface gave nothing
    // usable; oEnd is then left untouched.
    _lengthProblem = 3;
    ZYLPCurve* chosen = nullptr;
    bool projection = false;
    const double smallest = kSmallestShare * iCurveLength;
    // For a curve of 100 the smallest share is 1. A partial projection of 60 beats an intersection
    // of 40, and equal lengths go to the intersection. A partial projection of 0.8 is too short to
    // be chosen, even when there is no intersection.
    if (iProjPartial) {
      if (!iInterPCurve) {
        if (iProjPCurve && iProjLength > smallest) chosen = iProjPCurve, projection = true;
        else if (iProjPCurve)
          ZYLPartTracePrint(6, " Seule la projection a renvoye une solution mais suspecte...moins de 2%% de la courbe "
                               "initiale\n");
      } else if (iProjPCurve && iProjLength > iInterLength) {
        if (iProjLength > smallest) chosen = iProjPCurve, projection = true;
      } else {
        chosen = iInterPCurve;
      }
    } else if (iProjPCurve) {
      chosen = iProjPCurve, projection = true;
    } else if (iInterPCurve) {
      chosen = iInterPCurve;
    }
    if (chosen) {
      SpyStorePcurveData(chosen, projection ? MethodProjection : MethodIntersection,
                         projection ? iProjPartial : iInterPartial);
      if (projection) {
        ZYLCrvLimits covered;
        iProjection->GetCoveredLimits(covered);
        oEnd = ZYLCrvParam(covered.GetHigh());
        // Each classification has overwritten _lengthProblem, so the state saved for the winner is
        // put back here.
        _lengthProblem = iProjState;
        ZYLPartTracePrint(6, "DEBUG_UV : C'est la projection qui est choisie.\n");
      } else {
        oEnd = ZYLCrvParam(iIntersection->results[0].covered.GetHigh());
        _lengthProblem = iInterState;
        ZYLPartTracePrint(6, "DEBUG_UV : C'est l'intersection qui est choisie.\n");
      }
      // Walk reads this point back as the place to look for the next border and as the start of
      // the next pass.
      if (!chosen->GetLimits().IsEmpty()) iWCurve->PutInitFin(ZYLPartUVAt(chosen, chosen->GetLimits().GetHigh()));
    } else {
      SpyStoreNoPcurve();
    }
    return chosen;
  } catch (ZYLErrorException& e) {
    Caught("IsProjectionOrIntersection", e.Take());
  }
}

// Finds the borders of the working surface that the point lies on within tolerance: none, one, or
// two at a corner, nearest first. At most one border per direction is kept, the minimum being
// tested before the maximum. Finding none sets state 4, which callers must tell apart from a free
// border.
std::vector<ZYLPartImportedIsoCurve*> ZYLPartImportedEdgeBase::GetTheClosestBords(
    ZYLPartImportedWorkingSurface* iSurface, ZYLSurParam iPoint, double iOperatorTol, double iLengthTol) {
  try {
    std::vector<ZYLPartImportedIsoCurve*> found;
    double tu = 0, tv = 0;
    // The tolerances are turned into parameter tolerances at this very point, one for U and one
    // for V, because the distances below are parameter differences.
    GetDeltaParam(iSurface->GetC2Surface(), iPoint, iOperatorTol, iLengthTol, tu, tv);
    ZYLPartTracePrint(6, " TolU = %f TolV = %f \n", tu, tv);
    const double dUMin = std::fabs(iSurface->GetParamIsoUMin() - iPoint.GetParamU());
    const double dUMax = std::fabs(iSurface->GetParamIsoUMax() - iPoint.GetParamU());
    const double dVMin = std::fabs(iSurface->GetParamIsoVMin() - iPoint.GetParamV());
    const double dVMax = std::fabs(iSurface->GetParamIsoVMax() - iPoint.GetParamV());
    ZYLPartImportedIsoCurve* u = nullptr;
    ZYLPartImportedIsoCurve* v = nullptr;
    double du = 0, dv = 0;
    if (dUMin <= tu) u = iSurface->GetIsoUMin(), du = dUMin, ZYLPartTracePrint(6, "la courbe a traverse ISO U MIN \n");
    else if (dUMax <= tu)
      u = iSurface->GetIsoUMax(), du = dUMax, ZYLPartTracePrint(6, "la courbe a traverse ISO U MAX \n");
    if (dVMin <= tv) v = iSurface->GetIsoVMin(), dv = dVMin, ZYLPartTracePrint(6, "la courbe a traverse ISO V MIN \n");
    else if (dVMax <= tv)
      v = iSurface->GetIsoVMax(), dv = dVMax, ZYLPartTracePrint(6, "la courbe a traverse ISO V MAX \n");
    // Nearness is judged by distance and not by the pointers, so an entry of the result can be
    // null when the surface has no curve for that border.
    const bool hasU = dUMin <= tu || dUMax <= tu;
    const bool hasV = dVMin <= tv || dVMax <= tv;
    if (!hasU && !hasV) {
      ZYLPartTracePrint(6, "on est LOIN DE TOUT BORD, en plein milieu d'une surface \n");
      _lengthProblem = 4;
      return found;
    }
    if (hasU && hasV) {
      // Distances are compared as shares of their own tolerance, since U and V may be scaled
      // differently. A U distance of 0.002 with tolerance 0.01 gives 0.2 and a V distance of 0.001
      // with tolerance 0.002 gives 0.5, so U comes first. A tie puts V first.
      const double ru = du / tu, rv = dv / tv;
      if (ru < rv) found = {u, v};
      else found = {v, u};
    } else {
      found = {hasU ? u : v};
    }
    return found;
  } catch (ZYLErrorException& e) {
    Caught("GetTheClosestBords", e.Take());
  }
}

// Turns the nearby borders into the working surfaces across them, keeping their order. Free
// borders drop out, so the first entry may belong to the second nearest border. An empty answer
// means either free borders or a point far from every border, the latter marked by state 4.
std::vector<ZYLPartImportedWorkingSurface*> ZYLPartImportedEdgeBase::GetTheClosestWSurfaces(
    ZYLPartImportedWorkingSurface* iSurface, ZYLSurParam iPoint, double iOperatorTol, double iLengthTol) {
  try {
    ZYLPartTracePrint(6, "-X- RECHERCHE des Working Surfaces adjacentes\n");
    std::vector<ZYLPartImportedWorkingSurface*> found;
    const std::vector<ZYLPartImportedIsoCurve*> borders = GetTheClosestBords(iSurface, iPoint, iOperatorTol, iLengthTol);
    for (size_t k = 0; k < borders.size(); ++k) {
      ZYLPartImportedWorkingSurface* twin = borders[k] ? borders[k]->GetTwinWSurface(iSurface, 0) : nullptr;
      if (twin) {
        found.push_back(twin);
      } else if (k == 0) {
        ZYLPartTracePrint(6, borders.size() == 2 ? "l'isopare la plus proche est un BORD LIBRE, on prend l'autre \n "
                                                 : "l'isopare la plus proche est un BORD LIBRE, et il n'y en a PAS "
                                                   "d'autre \n ");
      } else {
        ZYLPartTracePrint(6, "l'AUTRE isopare la plus proche est un BORD LIBRE \n ");
      }
    }
    ZYLPartTracePrint(6, "fin de RECHERCHE des Working Surfaces adjacentes\n");
    return found;
  } catch (ZYLErrorException& e) {
    Caught("GetTheClosestWSurfaces", e.Take());
  }
}

// The point waits in the class's pending slot until the next p-curve or failure is recorded, since
// the dump stores them together.
void ZYLPartImportedEdgeBase::SpyStorePtInit(const ZYLSurParam& iPoint) {
  if (DXDumpGetLevel() == 0) return;
  _variant.pending->set = 1;
  _variant.pending->point[0] = iPoint.GetParamU();
  _variant.pending->point[1] = iPoint.GetParamV();
}

void ZYLPartImportedEdgeBase::SpyStorePcurveData(ZYLPCurve* iPCurve, int iMethod, int iPartial) {
  if (ZYLDXDumpFace* face = ZYLPartDumpFace()) {
    double start[2] = {0, 0}, end[2] = {0, 0};
    if (iPCurve && !iPCurve->GetLimits().IsEmpty()) {
      const ZYLSurParam s = ZYLPartUVAt(iPCurve, iPCurve->GetLimits().GetLow());
      const ZYLSurParam e = ZYLPartUVAt(iPCurve, iPCurve->GetLimits().GetHigh());
      start[0] = s.GetParamU(), start[1] = s.GetParamV(), end[0] = e.GetParamU(), end[1] = e.GetParamV();
    }
    face->AddEdgePCurve(_variant.pending->set, _variant.pending->point, start, end, iMethod, iPartial);
  }
  // Cleared even when no face is being dumped, so that a point cannot be attached to a later
  // p-curve it did not start.
  _variant.pending->set = 0;
}

void ZYLPartImportedEdgeBase::SpyStoreNoPcurve() {
  if (ZYLDXDumpFace* face = ZYLPartDumpFace()) face->AddEdgeInitPoint(_variant.pending->set, _variant.pending->point);
  _variant.pending->set = 0;
}

// Each pass tries the working curve on its current working surface, then changes what the next
// pass reads from the curve: its surface, its initial point and, after a partial result, its low
// limit. The local state remembers the last two surfaces, a second neighbour to fall back on and
// the previous pass's outcome. True means the walk ended in an ordinary way, not that the curve is
// covered.
bool ZYLPartImportedEdgeBase::Walk(ZYLPartImportedWorkingCurve* iCurve, ZYLGeoFactory* iFactory,
                                   const ZYLBaseUnknown_var& iElement, const ZYLBaseUnknown_var& iProperty,
                                   ZYLPartImportedSurface* iSurface, bool& ioFresh) {
  _lengthProblem = 0;
  int before = 0;
  ZYLPartImportedWorkingSurface* previous = nullptr;
  ZYLPartImportedWorkingSurface* beforePrevious = nullptr;
  ZYLPartImportedWorkingSurface* alternative = nullptr;
  // Only the last two surfaces are barred, which stops the walk from stepping straight back yet
  // lets a curve return to a surface it left earlier. The current surface is not among them and
  // needs its own test.
  const auto used = [&](ZYLPartImportedWorkingSurface* s) { return s == previous || s == beforePrevious; };
  // Where each pass started: a pass to begin where one began before, with
  // nothing covered since, is no progress.
  std::vector<std::tuple<ZYLPartImportedWorkingSurface*, double, double, double>> starts;
  int passes = 0;
  do {
    // Read afresh in each pass, because the previous one may have trimmed the curve or changed its
    // surface; length and tolerances follow.
    ZYLCurve* C = iCurve->GetBasisC2Curve();
    ZYLPartImportedWorkingSurface* W = iCurve->GetWSurfaceForProjection();
    const double L = ZYLPartLength(iFactory, C);
    double opTol = 0, lenTol = 0;
    Tolerances(iFactory, L, opTol, lenTol);
    ZYLPartTracePrint(6, "VOICI LES TOLERANCES UTILISEES\n");
    ZYLPartTracePrint(6, "LONGUEUR DE LA COURBE = %f\n", L);
    ZYLPartTracePrint(6, "Resolution = %f, ToleranceOperateur = %f, ToleranceLongueur = %f\n",
                      iFactory->GetResolution(), opTol, lenTol);
    ZYLSurParam I = iCurve->GetInitDeb();
    ZYLSurface* S = W ? W->GetC2Surface() : nullptr;
    if (!C || !S) {
      // A pass that changes nothing ends the walk.
      _lengthProblem = 0;
      break;
    }
    if (!(L > lenTol)) {
      // A remainder too short to walk ends where it starts, so the next working curve can go on
      // from the same point.
      iCurve->PutInitFin(I);
      _lengthProblem = 0;
      ZYLPartTracePrint(6, "La courbe est degeneree \n");
    } else {
      _longEnough = true;
      starts.emplace_back(W, C->GetLimits().GetLow(), I.GetParamU(), I.GetParamV());
      ZYLPCurve* pcurve = nullptr;
      ZYLCrvParam end;
      ZYLPartTracePrint(6, "DEBUG_UV : InitDeb sur Surface = %f, %f \n", I.GetParamU(), I.GetParamV());
      ZYLPartTracePrint(6, "-X- START Test de confusion avec le bord \n");
      unsigned char partialBorder = 0;
      ZYLPLine* border = IsConfusedWithSurfaceEdge(iFactory, W, C, opTol, lenTol, I, end, partialBorder);
      if (border) {
        if (!_variant.onSurface) {
          if (ZYLPLine* turned = SameOrientation(iFactory, C, border)) {
            ReplaceAlternate(border, turned);
            ZYLPartRemove(iFactory, border);
            border = turned;
          }
        }
        ZYLPartTracePrint(6, "InitFin sur Surface = %f, %f \n", I.GetParamU(), I.GetParamV());
        ZYLPartTracePrint(6, "DEBUG_UV :  ! BORD IDENTIFIE ! \n");
        const double lb = ZYLPartLength(iFactory, border);
        ZYLPartTracePrint(6, "Longueur de la COURBE = %f Longueur du BORD = %f\n", L, lb);
        if (lb > lenTol) {
          iCurve->PutInitFin(I);
          _lengthProblem = partialBorder ? 1 : 0;
          _confusedWithIsopare = 1;
          SpyStorePcurveData(border, MethodBorder, partialBorder);
          pcurve = border;
        } else {
          // pcurve stays null, so a degenerate border is handled like a pass without result, and
          // projection and intersection are not tried.
          ZYLPartTracePrint(6, " -- Le BORD est DEGENERE --\n");
          _lengthProblem = 0;
          ReplaceAlternate(border, nullptr);
          ZYLPartRemove(iFactory, border);
        }
        ZYLPartTracePrint(6, "\n BORD : _LengthProblemDetected = %d\n", _lengthProblem);
      }
      ZYLPartTracePrint(6, "-X- END Test de confusion avec le bord \n");
      if (!border) {
        ZYLPartTracePrint(6, "DEBUG_UV : ! INTERSECTION OU PROJECTION  ! \n");
        // Set to 1 again when a later pass finds a usable border, so the flag reflects the latest
        // pass that settled the matter.
        _confusedWithIsopare = 0;
        if (C->GetLimits().IsEmpty() || S->GetLimits().IsEmpty()) {
          ZYLPartTracePrint(6, _variant.onSurface ? " Probleme de limite !!! " : "<E> Probleme de limite !!! ");
          return false;
        }
        const ZYLCrvLimits cl = C->GetLimits();
        const ZYLCrvParam start(cl.GetLow());
        ZYLPartTracePrint(6, "INIT DEB Crv End Param = %f\n", cl.GetHigh());
        ZYLPartTracePrint(6, "INIT DEB Crv Start Param = %f\n", cl.GetLow());
        const ZYLMathPoint onCurve = C->Eval(start);
        const ZYLMathPoint onSurface = S->EvalPoint(I);
        ZYLPartTracePrint(6, "Au point = (%f,%f, %f)\n", onCurve[0], onCurve[1], onCurve[2]);
        ZYLPartTracePrint(6, "Au point = (%f,%f, %f)\n", onSurface[0], onSurface[1], onSurface[2]);
        _lengthProblem = 0;
        ZYLPartTracePrint(6, "Fermeture en U = %d, Fermeture en V = %d)\n", S->IsClosedU(), S->IsClosedV());
        if (ZYLDXDumpFace* face = ZYLPartDumpFace()) {
          face->SetClosedInU(S->IsClosedU());
          face->SetClosedInV(S->IsClosedV());
        }
        // The side of the seam binds only when the walk continues from an earlier result. A
        // freshly searched initial point could lie on either side, so it is not used to refuse a
        // p-curve.
        const int closed = (S->IsClosedU() || S->IsClosedV()) && !ioFresh ? 1 : 0;
        ProjectionResults proj{iFactory, nullptr, {}};
        proj.op.reset(CreateProjection(iFactory, C, cl, S, S->GetLimits(), 1));
        proj.op->SetTolerance(iFactory->GetResolution());
        // Holds in the first pass alone, since the loop goes on only with a state above 0, kept in
        // before. The operator gets the pair as its start just when both points coincide in space;
        // the norm is squared, so the distance itself must be below the root of ZYLEpsg.
        if ((onCurve - onSurface).SquareNorm() < ZYLEpsg && before == 0) {
          proj.op->SetInitialPoints(I, start);
          SpyStorePtInit(I);
          ZYLPartTracePrint(6, " Set closed initial points for ProjectionCrvSur ");
        }
        short projPartial = 0, interPartial = 0;
        double projLength = 0, interLength = 0;
        ZYLPCurve* projPC = nullptr;
        int projState = 3;
        try {
          proj.op->Run();
          // All results are collected before they are judged, so that those not chosen are removed
          // even if the classification raises an error.
          proj.op->BeginningCurve();
          while (proj.op->NextCurve()) proj.all.push_back(proj.op->GetCurve());
          proj.op->BeginningCurve();
          projPC = InfoAfterCloseProjection(iFactory, proj.op.get(), iCurve, iProperty, opTol, lenTol, closed,
                                            projPartial, projLength);
          // Saved at once, because the intersection's classification writes its own state into the
          // same member.
          projState = _lengthProblem;
        } catch (ZYLErrorException& e) {
          // An unsolved projection gives no p-curve; our own refusals go on.
          if (e.Peek() && e.Peek()->IsAKindOf("ZYLPartError")) throw;
          e.Take()->Flush();
          projPC = nullptr;
          projState = 3;
        }
        IntersectionResults inter;
        ZYLPCurve* interPC = nullptr;
        int interState = 3;
        {
          ZYLCrvLimits il = cl;
          il.SetLow(start);
          inter.Run(iFactory, C, il, S, S->GetLimits());
          interPC = InfoAfterCloseIntersection(iFactory, inter, iCurve, iProperty, opTol, lenTol, closed,
                                               interPartial, interLength);
          interState = _lengthProblem;
        }
        pcurve = IsProjectionOrIntersection(projPC, projPartial, proj.op.get(), projLength, projState, interPC,
                                            interPartial, &inter, interLength, interState, end, L, iCurve);
        // What is left in proj is removed at the end of this block, so the chosen p-curve has to
        // be released first. Both lists are asked, as it may come from either.
        proj.Take(pcurve);
        inter.Take(pcurve);
      }
      // From here on the initial points derive from the walk, for later passes and for the
      // caller's next working curve, so the seam test applies to them.
      ioFresh = false;
      if (pcurve) {
        ZYLPartTracePrint(6, "hPCurve est non NULL avec _LengthProblemDetected = %d\n", _lengthProblem);
        if (_lengthProblem == 0) {
          Record(iElement, pcurve);
          ZYLPartTracePrint(6, "-X- On a stoque l'arete de bord ou de projection \n");
        }
        // With a p-curve in hand the state is 0 or 1, and this is the point where it leaves or
        // ends on the surface.
        const ZYLSurParam F = iCurve->GetInitFin();
        if (_lengthProblem == 1) {
          const ZYLCrvLimits cl = C->GetLimits();
          // Drops the covered stretch: a curve on [0, 10] covered up to 4 goes on as [4, 10]. An
          // end at or beyond a limit changes nothing, which avoids an empty or reversed range.
          if (end.GetParam() > cl.GetLow() && end.GetParam() < cl.GetHigh())
            C->SetLimits(ZYLCrvLimits(end.GetParam(), cl.GetHigh()));
          // The search can itself change the state to 4, and the branches below depend on that.
          std::vector<ZYLPartImportedWorkingSurface*> next = GetTheClosestWSurfaces(W, F, opTol, lenTol);
          if (_lengthProblem == 4 && alternative && !used(alternative)) {
            ZYLPartTracePrint(6, "\nWARNING : _LPD change : _LengthProblemDetected = %d \n", _lengthProblem);
            ZYLPartTracePrint(6, "                        xxxxxxxxxxxxxxxxxxxxxxxxxxx \n");
            iCurve->PutWSurfaceForProjection(alternative);
            alternative = nullptr;
          } else if (next.empty()) {
            // No surface lies beyond this point, so the curve is marked as ending on a free edge
            // and the walk stops.
            iCurve->PutDataCurve(C, iCurve->GetWCStatusDebut(), ZYLPartImportedWorkingCurve::FreeEdge);
            _lengthProblem = -1;
          } else if (used(next[0])) {
            // At a corner the nearest border may lead back to where the walk came from; the second
            // one is then the way forward. With no unused neighbour the end is treated as a free
            // border.
            if (next.size() == 2 && !used(next[1])) {
              iCurve->PutWSurfaceForProjection(next[1]);
            } else {
              ZYLPartTracePrint(6, "la surface adjacente trouvee a deja ete utilisee \n ");
              iCurve->PutDataCurve(C, iCurve->GetWCStatusDebut(), ZYLPartImportedWorkingCurve::FreeEdge);
              _lengthProblem = -1;
            }
            alternative = nullptr;
          } else {
            iCurve->PutWSurfaceForProjection(next[0]);
            // Near a corner the nearest border can be the wrong one, so the other neighbour is
            // kept for the next pass in case the first gives nothing.
            alternative = next.size() == 2 && !used(next[1]) ? next[1] : nullptr;
          }
          // A partial p-curve is kept when the walk moves on, and also when it stops at a free
          // border, unless the pass before ended far from every border. In the remaining cases it
          // is removed from the factory.
          if (_lengthProblem == 1 || (_lengthProblem == -1 && before != 4)) {
            Record(iElement, pcurve);
            ZYLPartTracePrint(6, "-X- On a stoque l'arete PARTIELLE (de projection ou de bord) \n");
          } else if (_lengthProblem == 4 || _lengthProblem == -1) {
            // The alternatives are lists of ZYLPLine borders, hence the cast; the entry is cleared
            // while the p-curve still exists.
            ReplaceAlternate(dynamic_cast<ZYLPLine*>(pcurve), nullptr);
            ZYLPartRemove(iFactory, pcurve);
          }
          iCurve->PutInitDeb(F);
        }
      } else {
        ZYLPartTracePrint(6, "%s", _variant.onSurface ? " --> KO hPCurve est NULL!!!\n" : "<W> --> KO hPCurve est NULL!!!\n");
        ZYLPartTracePrint(6, "\n_LengthProblemDetected = %d, LengthProblemDetectedBefore = %d \n", _lengthProblem,
                          before);
        // Without a p-curve the fallbacks come in order: the neighbour kept earlier, then giving
        // up if the state repeats, then the neighbours of the starting point, and last a new
        // search for an initial point on the whole surface.
        if (alternative && !used(alternative)) {
          ZYLPartTracePrint(6, " Utilisation de la surface alternative\n");
          iCurve->PutWSurfaceForProjection(alternative);
          alternative = nullptr;
        } else if (_lengthProblem == before) {
          ZYLPartTracePrint(6, " _LPD = _LPDBefore => Chgt de WCrv ");
          // Two failures in a row end the walk. A first pass without result has state 3 against 0
          // and tries a neighbour; if the second also gives 3, it stops here.
          _lengthProblem = -2;
        } else {
          ZYLPartTracePrint(6, "Provisoirement, on n'a plus d'alternative");
          alternative = nullptr;
          std::vector<ZYLPartImportedWorkingSurface*> next = GetTheClosestWSurfaces(W, I, opTol, lenTol);
          // W is compared separately because it joins the used surfaces only at the end of the
          // pass.
          if (!next.empty() && !used(next[0]) && next[0] != W) {
            iCurve->PutWSurfaceForProjection(next[0]);
            alternative = next.size() == 2 && !used(next[1]) ? next[1] : nullptr;
          } else if (next.size() == 2 && !used(next[1]) && next[1] != W) {
            iCurve->PutWSurfaceForProjection(next[1]);
          } else {
            iCurve->PutDataCurve(C, iCurve->GetWCStatusDebut(), ZYLPartImportedWorkingCurve::FreeEdge);
            // The side must be known to the working curve before its initial point is searched. A
            // point found on W again would repeat the failed pass, so that counts as no progress.
            iCurve->PutMaterialSide(_materialSide);
            const int found = iCurve->ValuateFirstInit(iSurface, iFactory);
            if (!found || iCurve->GetWSurfaceForProjection() == W) {
              if (found)
                ZYLPartTracePrint(6, "=> point d'init trouve est sur la MEME surface que celle deja utilise \n");
              _lengthProblem = -2;
            } else if (iCurve->TestWorkingCurveValidity()) {
              _lengthProblem = 3;
              // Reads the newly found point back, otherwise the PutInitDeb below would overwrite
              // it with the old one.
              I = iCurve->GetInitDeb();
            }
          }
        }
        iCurve->PutInitDeb(I);
        // The walk is about to stop without having advanced, so the end is set to the start for
        // whoever continues from this curve.
        if (_lengthProblem <= 0) iCurve->PutInitFin(I);
      }
    }
    if (_lengthProblem > 0) {
      // No progress: the next pass would begin as one did before.
      ZYLCurve* nextCurve = iCurve->GetBasisC2Curve();
      // Surface, low limit and initial point together identify a start. If the curve has been
      // trimmed since, the low limit differs and the pass counts as progress; an exact match means
      // the walk is going round in a circle.
      const auto next = std::make_tuple(iCurve->GetWSurfaceForProjection(),
                                        nextCurve ? nextCurve->GetLimits().GetLow() : 0.0,
                                        iCurve->GetInitDeb().GetParamU(), iCurve->GetInitDeb().GetParamV());
      bool repeated = false;
      for (const auto& s : starts)
        if (s == next) repeated = true;
      if (repeated || ++passes >= kMostPasses) _lengthProblem = -2;
    }
    if (_lengthProblem > 0) {
      // Shifts the history by one pass, so that the surface just tried is barred for the next two.
      before = _lengthProblem;
      beforePrevious = previous;
      previous = W;
    } else {
      ZYLPartTracePrint(6, "-X- on sort LPD < 0 ! \n ");
      // The reasons for stopping, -1 and -2, are folded into 0, so GetLengthProblem does not tell
      // after the walk why it ended.
      _lengthProblem = 0;
      break;
    }
  } while (true);
  ZYLPartTracePrint(6, "\nSortie du do/while : on a fini pour cette Working Curve \n");
  return true;
}
