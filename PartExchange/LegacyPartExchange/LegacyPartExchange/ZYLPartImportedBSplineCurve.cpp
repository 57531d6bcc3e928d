/*
 * Turns an incoming B-spline curve into one or more NURBS curves of the part, cut so that each
 * piece is C2. The flat knots are checked, compressed into distinct knots with multiplicities and,
 * with the poles, made into a multiform, which is reparametrised, trimmed to the element's limits,
 * reversed if needed and split at its C2 breaks. The order matters: limits must be translated
 * after the reparametrisation, and breaks looked for after the trimming. Unusable knots, poles or
 * weights end in RefuseKnots, other obstacles in a null list or a raised error.
 */
#include "ZYLPartImportedBSplineCurve.h"

#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLFrFNurbsMultiForm.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartCurveTools.h"
#include "ZYLPartError.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

ZYLImplementClass(ZYLPartImportedBSplineCurve, ZYLPartImportedCurve, ZYLImplementation, "ZYLNull",
                  "LegacyDocExchange");

namespace {
constexpr const char* kKnotError = "ZYLPartImportedBSplineCurve.Error.Knot";
constexpr const char* kCurveError = "ZYLPartImportedBSplineCurve.Error.BsplCrv";
// Two knots closer than the square root of the relative precision are one.
const double kKnotEquality = std::sqrt(ZYLEpsilon);
// The most poles an element may announce (the arrays are sized from it).
constexpr int kMaxPoles = 1 << 24;
constexpr int kMaxDegree = 25;

// Puts the knot message in the exchange's message list, if there is one, and leaves by a throw.
// Being noreturn, it serves as a guard: the code after a call may rely on the checked condition.
[[noreturn]] void RefuseKnots() {
  if (ZYLExchangeErr* messages = GetExchangeErr()) messages->PutMsg(ZYLPartImportCatalog, kKnotError);
  ZYLPartThrow();
}

bool AllFinite(const std::vector<double>& iValues) {
  for (double v : iValues)
    if (!std::isfinite(v)) return false;
  return true;
}

// The temporary objects of one creation, removed on every exit.
struct Scratch {
  ZYLGeoFactory* factory;
  ZYLNurbsCurve* curve = nullptr;
  ~Scratch() {
    if (!curve) return;
    // A destructor is implicitly noexcept, so a kernel error escaping from Remove would end the
    // program; it is taken and dropped instead.
    try {
      factory->Remove(static_cast<ZYLKRNObject*>(curve));
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
    }
  }
};

// The parameter on the curve of the point nearest to P among the
// projections or, without one, the inclusions; false when neither has a
// solution.
bool PointParameter(ZYLGeoFactory* iFactory, ZYLNurbsCurve* iCurve, const ZYLMathPoint& iPoint, bool iStart,
                    double& oParam) {
  ZYLCartesianPoint* point = iFactory->CreateCartesianPoint(iPoint);
  struct PointGuard {
    ZYLGeoFactory* f;
    ZYLCartesianPoint* p;
    ~PointGuard() {
      try {
        f->Remove(static_cast<ZYLKRNObject*>(p));
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();
      }
    }
  } guard{iFactory, point};
  // Declared after the guard and so destroyed before it: the projection is gone by the time the
  // point it was built on is removed.
  std::unique_ptr<ZYLProjectionPtCrv> projection(CreateProjection(iFactory, point, iCurve, nullptr, 0));
  const int projections = projection->GetNumberOfSolutions();
  ZYLPartTracePrint(4, iStart ? "Nb projections du point Start = %d\n" : "Nb projections du point Fin = %d\n",
                    projections);
  double best = std::numeric_limits<double>::max();
  bool found = false;
  if (projections > 0) {
    projection->BeginningSolution();
    while (projection->NextSolution()) {
      ZYLCrvParam t;
      projection->GetParam(t);
      const double d = iCurve->Eval(t).DistanceTo(iPoint);
      // The strict comparison keeps the first of equally near solutions. Distances of 3.0, 0.5 and
      // 0.5 give the parameter of the second.
      if (d < best) best = d, oParam = t.GetParam(), found = true;
    }
    // Once there are projections the inclusions are not tried, whatever the distance of the best
    // one.
    return found;
  }
  ZYLPartTracePrint(1, iStart ? "Unable to determine start parameter of BSpline.\n"
                              : "Unable to determine end parameter of BSpline.\n");
  // A point slightly past the end of an open curve may have no perpendicular foot on it, so the
  // curve is searched again for places within ten resolutions of the point. A resolution of 0.001
  // gives a reach of 0.01.
  std::unique_ptr<ZYLInclusionPtCrv> inclusion(
      CreateInclusion(iFactory, iPoint, iCurve, 10.0 * iFactory->GetResolution(), 1));
  inclusion->Run();
  const int inclusions = inclusion->GetNumberOfSolutions();
  ZYLPartTracePrint(4, iStart ? "Nb inclusions du point Deb = %d\n" : "Nb inclusions du point Fin = %d\n", inclusions);
  inclusion->BeginningSolution();
  while (inclusion->NextSolution()) {
    ZYLCrvParam t;
    inclusion->GetParam(t);
    const double d = iCurve->Eval(t).DistanceTo(iPoint);
    if (d < best) best = d, oParam = t.GetParam(), found = true;
  }
  return found;
}
}  // namespace

// Checks the basic B-spline rule that knots equal poles plus degree plus one: degree 3 with 4
// poles needs 8 knots. The upper bounds are tested before the sum is formed, so it cannot overflow
// an int.
bool ZYLPartBSplineCountsUsable(int iDegree, int iPoles, int iKnots) {
  return iDegree >= 1 && iDegree <= kMaxDegree && iPoles >= iDegree + 1 && iPoles <= kMaxPoles &&
         iKnots == iPoles + iDegree + 1;
}

// Expects flat knots, with repeated values written out. Finiteness comes first because a NaN
// compares false with everything and would slip through the ordering test.
bool ZYLPartBSplineKnotsUsable(int iDegree, const std::vector<double>& iKnots) {
  const int n = static_cast<int>(iKnots.size());
  if (iDegree < 1 || n < 2 * iDegree + 2 || !AllFinite(iKnots)) return false;
  for (int i = 1; i < n; ++i)
    if (iKnots[static_cast<size_t>(i)] < iKnots[static_cast<size_t>(i - 1)]) return false;
  // The curve runs between these two knots, so they must differ. For degree 3 and 0 0 0 0 1 1 1 1
  // they are entries 3 and 4, that is 0 and 1.
  return iKnots[static_cast<size_t>(iDegree)] < iKnots[static_cast<size_t>(n - iDegree - 1)];
}

// Turns flat knots into distinct values with multiplicities. Degree 2 with 0 0 0 1 1 2 2 2 has low
// 2 and high 5 and gives 0 1 2 with 3 2 3. The return value is 0 even for unusable input, which
// shows as a count of 0, so callers must look at oCount.
int CompressKnotVector(int iDegree, int iCount, const double* iKnots, int* oCount, double* oKnots, int* oMults) {
  int written = 0;
  if (iDegree >= 1 && iCount >= 2 * iDegree + 2 && iKnots && oKnots && oMults) {
    const int low = iDegree, high = iCount - iDegree - 1;
    const auto equal = [](double a, double b) { return std::fabs(a - b) <= kKnotEquality; };
    int m = 1;
    // Counts outward from the start of the range and stops at the first different value; knots
    // further out are dropped. Degree 2 with -2 -1 0 1 2 3 4 therefore gives 0 1 2, each once.
    for (int i = low - 1; i >= 0 && equal(iKnots[i], iKnots[low]); --i) ++m;
    oKnots[written] = iKnots[low];
    oMults[written++] = m;
    for (int i = low + 1; i <= high - 1;) {
      // Each knot is compared with the first of its run, not with its neighbour, so a chain of
      // tiny steps cannot merge knots that lie further apart than the tolerance.
      int j = i + 1;
      while (j <= high - 1 && equal(iKnots[j], iKnots[i])) ++j;
      oKnots[written] = iKnots[i];
      oMults[written++] = j - i;
      i = j;
    }
    m = 1;
    for (int i = high + 1; i < iCount && equal(iKnots[i], iKnots[high]); ++i) ++m;
    oKnots[written] = iKnots[high];
    oMults[written++] = m;
  }
  if (oCount) *oCount = written;
  return 0;
}

ZYLPartImportedBSplineCurve::ZYLPartImportedBSplineCurve() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedBSplineCurve");
}

ZYLPartImportedBSplineCurve::~ZYLPartImportedBSplineCurve() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedBSplineCurve");
}

void ZYLPartImportedBSplineCurve::CheckLimits(ZYLGeoFactory* iFactory, ZYLNurbsCurve* iCurve, double& ioT0,
                                              double& ioT1, const ZYLCrvParam& iStart, const ZYLCrvParam& iEnd) {
  // Limits already in order are left alone; the rest handles a start parameter that lies after the
  // end.
  if (ioT0 <= ioT1) return;
  const double tol = iFactory->GetResolution();
  ZYLPartTracePrint(4, "Parametres de limitation : StartParam: %lf, EndParam : %lf \n", ioT0, ioT1);
  const ZYLMathPoint ps = iCurve->Eval(iStart), pe = iCurve->Eval(iEnd);
  ZYLPartTracePrint(4, "StartPnt : %lf, %lf, %lf \n", ps.GetX(), ps.GetY(), ps.GetZ());
  ZYLPartTracePrint(4, "EndPnt : %lf, %lf, %lf \n", pe.GetX(), pe.GetY(), pe.GetZ());
  const double t0 = ioT0, t1 = ioT1;
  const double gap = ps.DistanceTo(pe);
  if (gap >= tol) {
    ZYLPartTracePrint(4, "La BSpline n'est pas fermee: distance = %lf  (tol = %lf)\n", gap, tol);
    // On an open curve reversed limits can simply be exchanged, as both orders describe the same
    // piece.
    std::swap(ioT0, ioT1);
  } else {
    ZYLPartTracePrint(4, "La BSpline est fermee\n");
    // On a closed curve the seam has two parameters, and the search may have found the wrong one.
    // With a range of 0 to 10, limits 10 and 4 become 0 and 4, and limits 7 and 0 become 7 and 10.
    // Exchanging them would select the other part of the curve.
    if (std::fabs(ioT0 - iEnd.GetParam()) < tol) ioT0 = iStart.GetParam();
    else if (std::fabs(ioT1 - iStart.GetParam()) < tol) ioT1 = iEnd.GetParam();
    else ZYLPartTracePrint(4, "Diable ???\n");
  }
  if (t0 != ioT0 || t1 != ioT1)
    ZYLPartTracePrint(4, "MODIFIED INTO : StartParam: %lf, EndParam : %lf \n", ioT0, ioT1);
}

// A null result means that no curve was made: the element is no B-spline, gives no usable
// information, cannot be reparametrised or has an end point that cannot be located on the curve.
// Inconsistent counts, knots or weights leave through RefuseKnots instead.
ZYLListValZYLBaseUnknown_var* ZYLPartImportedBSplineCurve::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                                ZYLPartInterface* iPart) {
  try {
    ZYLIExchangeBSplineCurve_var bspline(iElement.Get());
    if (!bspline) return nullptr;
    int degree = 0, poles = 0, knots = 0;
    short rational = 0, closed = 0, periodic = 0, planar = 0;
    double normal[3] = {0, 0, 0};
    if (bspline->GetBSplineInfo(degree, poles, knots, rational, closed, periodic, planar, normal) != S_OK)
      return nullptr;
    ZYLPartTracePrint(2, "Create BSplineCurve in Part : \n");
    ZYLPartTraceName(iElement, 4, "BSplineCurve to create in Part : %s \n");
    ZYLPartTracePrint(6, "Nb Poles = %d, Nb Knots = %d \n", poles, knots);
    if (knots <= 0 || poles <= 0) return nullptr;
    // The counts are checked before the arrays are sized from them.
    if (!ZYLPartBSplineCountsUsable(degree, poles, knots)) RefuseKnots();
    std::vector<double> poleValues(3 * static_cast<size_t>(poles)), flat(static_cast<size_t>(knots)),
        weights(static_cast<size_t>(poles), 1.0);
    if (bspline->GetBSplineData(poles, knots, poles, poleValues.data(), flat.data(), weights.data()) != S_OK)
      RefuseKnots();
    if (!AllFinite(poleValues) || !AllFinite(weights) || !ZYLPartBSplineKnotsUsable(degree, flat)) RefuseKnots();
    if (rational)
      for (double w : weights)
        if (!(w > 0.0)) RefuseKnots();

    // Each distinct knot uses up at least one flat knot, so arrays of the flat size are large
    // enough.
    std::vector<double> distinct(static_cast<size_t>(knots));
    std::vector<int> mults(static_cast<size_t>(knots));
    int count = 0;
    CompressKnotVector(degree, knots, flat.data(), &count, distinct.data(), mults.data());
    if (count < 2) RefuseKnots();
    // Takes the poles and their count by address, along with the multiplicities, so everything
    // derived from them has to be computed after this call.
    const int holes = CloseCurveHoles(degree, count, &poles, poleValues.data(), 0, mults.data(), rational,
                                      rational ? weights.data() : nullptr);
    int used = poles;
    int isPeriodic = 0;
    // A clamped curve has degree plus one equal knots at its start; fewer mark the curve as
    // periodic, and the poles repeated at its end are left out. Degree 2 with 4 poles and a first
    // multiplicity of 1 uses 4 + 1 - 2 - 1 = 2 poles.
    if (mults[0] != degree + 1) {
      ZYLPartTracePrint(4, "Courbe Nurbs Periodique\n");
      isPeriodic = 1;
      used = poles + mults[0] - degree - 1;
    }
    std::vector<ZYLMathPoint> points;
    points.reserve(static_cast<size_t>(std::max(used, 0)));
    for (int i = 0; i < used; ++i) points.emplace_back(poleValues[3 * i], poleValues[3 * i + 1], poleValues[3 * i + 2]);
    std::vector<double> usedWeights;
    if (rational) usedWeights.assign(weights.begin(), weights.begin() + std::max(used, 0));

    ZYLGeoFactory* factory = ZYLPartRequireFactory(iPart);
    if (holes) ZYLPartTracePrint(4, "ATTENTION : Il y avait des trous dans la nurbs curve !\n");
    const ZYLKnotVector vector(degree, isPeriodic, count, distinct.data(), mults.data(), 0);
    // The knot vector works out its own pole count, which must agree with the poles collected
    // above before the multiform is built on both.
    if (!vector.IsValid() || vector.GetNumberOfControlPoints() != used) RefuseKnots();
    std::unique_ptr<ZYLFrFNurbsMultiForm> form;
    try {
      form = std::make_unique<ZYLFrFNurbsMultiForm>(points, rational, vector, 3, 1, usedWeights);
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
      RefuseKnots();
    }
    // The old range is read now because the reparametrisation replaces it; SetNewParametrisation
    // needs both the old and the new one.
    const double first = form->GetKnotVector().GetKnotValue(1);
    const double last = form->GetKnotVector().GetKnotValue(form->GetKnotVector().GetNumberOfKnots());
    ZYLPartTracePrint(4, "AVANT : %g,%g\n", first, last);
    try {
      ZYLPartTracePrint(4, "Reparametrisation de la MultiForm en curviligne \n");
      form->NormalReparametrisationForC1(1);
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
      StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusRefused);
      return nullptr;
    }
    if (isPeriodic) form->ActiveSplit(form->GetFirstParam(), form->GetLastParam());
    const double newFirst = form->GetFirstParam(), newLast = form->GetLastParam();
    ZYLPartTracePrint(4, "APRES : %g,%g\n", newFirst, newLast);
    SetNewParametrisation(first, last, newFirst, newLast);

    // This curve just serves to measure the range and locate end points; it is never part of the
    // result and is removed when the block is left. It is made before trimming, so it covers the
    // whole range.
    Scratch scratch{factory};
    scratch.curve = form->ConvertToNurbsCurve(factory);
    const ZYLCrvParam start(scratch.curve->GetLimits().GetLow()), end(scratch.curve->GetLimits().GetHigh());
    double t0 = 0.0, t1 = 0.0;
    bool limited = false;
    ZYLIExchangeCurve_var curve(iElement.Get());
    const HRESULT extents = curve ? curve->GetParamExtents(t0, t1) : E_NOINTERFACE;
    // There are three cases: without parameter extents the end points are projected on the curve,
    // with them the values are converted, and after any other answer the curve stays whole.
    if (extents == E_NOINTERFACE) {
      double s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
      if (!curve || curve->GetEndPoints(s, e) != S_OK) {
        ZYLPartTracePrint(1, "Erreur relimitations BSplineCurve\n");
      } else {
        if (!PointParameter(factory, scratch.curve, ZYLMathPoint(s), true, t0)) return nullptr;
        if (!PointParameter(factory, scratch.curve, ZYLMathPoint(e), false, t1)) return nullptr;
        // These parameters were found on the reparametrised curve, so they need no GetNewParam,
        // but their order may be wrong.
        CheckLimits(factory, scratch.curve, t0, t1, start, end);
        limited = true;
      }
    } else if (extents == S_OK) {
      // The element states its limits in its original parametrisation, while the multiform already
      // uses the new one.
      t0 = GetNewParam(t0);
      t1 = GetNewParam(t1);
      limited = true;
    }
    // Without usable limits the curve keeps its whole range.
    if (!limited) t0 = start.GetParam(), t1 = end.GetParam();
    // Limits outside the curve are pulled back to its range, and the split is skipped if nothing
    // is to be cut. On 0 to 10, limits -1 and 4 become 0 and 4.
    t0 = std::max(t0, start.GetParam());
    t1 = std::min(t1, end.GetParam());
    if (t0 > start.GetParam() || t1 < end.GetParam()) form->ActiveSplit(t0, t1);
    // Reversed after the trimming, because t0 and t1 refer to the curve in its original direction.
    if (IsOpposedToGeometry()) {
      ZYLPartTracePrint(6, "Nurbs has been inverted\n");
      form->Reverse();
    }

    // The knot vector is read again from the form, since trimming and reversing change the knots
    // and their multiplicities.
    const ZYLKnotVector& cutVector = form->GetKnotVector();
    const int n = cutVector.GetNumberOfKnots();
    std::vector<int> cutMults(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) cutMults[static_cast<size_t>(i - 1)] = cutVector.GetKnotMultiplicity(i);
    std::vector<int> indices(static_cast<size_t>(std::max(n, 1)));
    std::vector<double> cuts(static_cast<size_t>(std::max(n, 1)));
    int found = 0;
    FindC2Breaks(0, 2, form->GetDegree(), n, cutMults.data(), cutVector.GetKnots().data(), &found, indices.data(),
                 cuts.data());
    cuts.resize(static_cast<size_t>(found));

    ZYLPartCreationFrame frame(factory);
    if (found > 0) {
      std::vector<std::unique_ptr<ZYLMathNurbsMultiForm>> pieces = form->Explode(cuts);
      for (size_t k = 0; k < pieces.size(); ++k) {
        ZYLNurbsCurve* made = pieces[k] ? pieces[k]->ConvertToNurbsCurve(factory) : nullptr;
        if (!made) {
          ZYLPartTracePrint(6, "ERROR :  Explode a renvoye la %d ieme nurbs curve NULL !!!\n", static_cast<int>(k + 1));
          // One missing piece refuses the whole element instead of leaving a gap in the list. The
          // append below relies on this call not returning.
          ZYLPartRefuse(iElement, kCurveError);
        }
        frame.Append(made);
        // Frees each piece as soon as its curve exists, so that forms and curves are not all held
        // together.
        pieces[k].reset();
      }
    } else {
      ZYLPartTracePrint(6, "La Courbe est Continue C2 \n");
      ZYLNurbsCurve* made = form->ConvertToNurbsCurve(factory);
      if (!made) ZYLPartRefuse(iElement, kCurveError);
      ZYLPartTracePrint(6, " Unique NurbsCurve Created \n");
      frame.Append(made);
    }
    return frame.Release();
  } catch (ZYLErrorException& e) {
    // The locals of the try block, including the temporary curve, are already cleaned up when this
    // runs; the error is then raised again for the caller.
    ZYLError* error = e.Take();
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLPartImportedBSplineCurve::CreateInSolidShaping !!!\n");
    ZYLRaise(error, __FILE__, __LINE__);
  }
}
