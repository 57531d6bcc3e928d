/*
 * Rebuilds an offset curve by creating its basis curves and moving them with a single
 * transformation, instead of computing a true offset. CreateInSolidShaping reads the data, lets
 * the basis element build its own curves, and converts the range to their parameters.
 * FindOffsetTransfoAndCurves then trims those curves to the range and derives a translation or a
 * scaling from the two ends alone. The images form the result, and the creation frame tracks
 * everything made along the way so that the leftovers can be removed at the end.
 */
#include "ZYLPartImportedOffsetCurve.h"

#include "ZYLCloneManager.h"
#include "ZYLCurve.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartError.h"
#include "ZYLPartTrace.h"

#include <cmath>
#include <memory>

ZYLImplementClass(ZYLPartImportedOffsetCurve, ZYLPartImportedCurve, ZYLImplementation, "ZYLNull",
                  "LegacyDocExchange");

namespace {
constexpr const char* kOffsetError = "ZYLPartImportedOffsetCurve.Error.OffCrv";
constexpr int kNoBasis = 0;
constexpr int kBasisUnsupported = 4;
// Tangents closer than this (in angle) are parallel: the offset is a
// translation.
constexpr double kParallelTolerance = 1e-9;
}  // namespace

ZYLPartImportedOffsetCurve::ZYLPartImportedOffsetCurve() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedOffsetCurve");
}

ZYLPartImportedOffsetCurve::~ZYLPartImportedOffsetCurve() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedOffsetCurve");
}

// Trims the curves in place as well as computing the transformation. The direction must have unit
// length, since the offset vectors are its cross products with unit tangents multiplied by the
// distance.
ZYLMathTransformation ZYLPartImportedOffsetCurve::FindOffsetTransfoAndCurves(
    ZYLListValZYLBaseUnknown_var* iCurves, const ZYLMathVector& iD, double iDistance, const double iT[2], int* oFirst,
    int* oLast, const ZYLBaseUnknown_var& iElement) {
  try {
    int first = 0, last = 0;
    const int size = iCurves ? iCurves->Size() : 0;
    // The lists count from 1, which lets 0 stand for not found in first and last.
    for (int i = 1; i <= size; ++i) {
      auto* curve = dynamic_cast<ZYLCurve*>((*iCurves)[i].Get());
      if (!curve) continue;
      double low = curve->GetLimits().GetLow();
      const double high = curve->GetLimits().GetHigh();
      ZYLPartTracePrint(4, "beg = %lf, end = %lf, i = %d, T[0] = %lf, T[1] = %lf", low, high, i, iT[0], iT[1]);
      // The start belongs to the curve that begins at it and the end to the curve that finishes at
      // it, so a shared limit leaves no empty piece. With curves [0, 1] and [1, 3] and range 0.5
      // to 2, the first becomes [0.5, 1] and the second [1, 2].
      if (low <= iT[0] && iT[0] < high && first == 0) {
        first = i;
        curve->SetLimits(ZYLCrvLimits(iT[0], high));
        // Needed when one curve holds both ends: for [0, 10] and range 2 to 5, the second trim
        // would otherwise put the low limit back to 0.
        low = iT[0];
      }
      if (iT[1] <= high && iT[1] > low) {
        last = i;
        curve->SetLimits(ZYLCrvLimits(low, iT[1]));
      }
    }
    // A range end that falls in no curve leaves that end untrimmed, and the list is used from its
    // first or up to its last entry.
    if (first == 0) first = 1;
    if (last == 0) last = size;
    if (oFirst) *oFirst = first;
    if (oLast) *oLast = last;
    auto* c1 = size ? dynamic_cast<ZYLCurve*>((*iCurves)[first].Get()) : nullptr;
    auto* c2 = size ? dynamic_cast<ZYLCurve*>((*iCurves)[last].Get()) : nullptr;
    // Covers a missing or empty list as well as an end entry that is not a curve.
    if (!c1 || !c2) ZYLPartRefuse(iElement, kOffsetError);
    const ZYLCrvParam start(c1->GetLimits().GetLow()), end(c2->GetLimits().GetHigh());
    const ZYLMathVector t1 = c1->EvalFirstDeriv(start).GetNormalizedVector();
    const ZYLMathVector n1 = iD ^ t1;
    ZYLMathVector t2 = c2->EvalFirstDeriv(end);
    // Ends running the same way: a translation. Opposite ends (a half
    // circle) are no translation; their normals meet nowhere below.
    if (t1.IsParallel(t2, kParallelTolerance) && t1 * t2 > 0.0) {
      ZYLPartTracePrint(4, " La transfo. est une translation");
      // With direction (0, 0, 1), start tangent (1, 0, 0) and distance 5, N1 is (0, 1, 0) and the
      // curves move by (0, 5, 0).
      const ZYLMathVector move = n1 * iDistance;
      ZYLPartTracePrint(4, "Tu = %lf,%lf,%lf", move.GetX(), move.GetY(), move.GetZ());
      return ZYLMathTransformation(move);
    }
    ZYLPartTracePrint(4, " La transfo. est une homothetie");
    t2 = t2.GetNormalizedVector();
    const ZYLMathVector n2 = iD ^ t2;
    const ZYLMathPoint p1 = c1->Eval(start), p2 = c2->Eval(end);
    const ZYLMathPoint q2 = p2 + n2 * iDistance;
    // Coordinates in the plane (P1; N1, T1).
    const double p2x = (p2 - p1) * n1, p2y = (p2 - p1) * t1;
    const double q2x = (q2 - p1) * n1, q2y = (q2 - p1) * t1;
    const double vx = q2x - p2x, vy = q2y - p2y;
    // The line through p2 and q2 parallel to the first axis meets it
    // nowhere: no centre.
    if (!(std::fabs(vy) > ZYLEpsg)) ZYLPartRefuse(iElement, kOffsetError);
    // The centre is where the normal at the far end crosses the normal at P1, which is the first
    // axis. Take a quarter circle of radius 10 about the origin from (10, 0) to (0, 10), with
    // distance 2 towards the centre: p2 is (10, 10), q2 is (10, 8), so cx = 10, the centre falls
    // on the origin and the ratio is 8 / 10 = 0.8.
    const double cx = p2x - vx * p2y / vy;
    const double toP = std::hypot(p2x - cx, p2y), toQ = std::hypot(q2x - cx, q2y);
    // An end point lying on the centre has no distance to scale, and the ratio would divide by
    // zero.
    if (!(toP > ZYLEpsg)) ZYLPartRefuse(iElement, kOffsetError);
    const double ratio = toQ / toP;
    const ZYLMathPoint centre = p1 + n1 * cx;
    ZYLPartTracePrint(4, "Centre = %lf,%lf,%lf", centre.GetX(), centre.GetY(), centre.GetZ());
    ZYLPartTracePrint(4, "Ratio = %lf", ratio);
    return ZYLMathTransformation(ratio, centre);
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}

ZYLListValZYLBaseUnknown_var* ZYLPartImportedOffsetCurve::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                               ZYLPartInterface* iPart) {
  try {
    ZYLGeoFactory* factory = ZYLPartRequireFactory(iPart);
    ZYLPartTraceName(iElement, 4, "OffsetCurve to create in Part %s \n");
    ZYLPartTracePrint(2, "Create Basic Curve in Part \n");
    ZYLIExchangeOffsetCurve_var offset(iElement.Get());
    ZYLIExchangeCurve_var basis;
    double distance = 0.0, direction[3] = {0, 0, 0}, range[2] = {0, 0};
    if (!offset || offset->GetOffsetCurveData(basis, distance, direction, range) != S_OK) {
      ZYLPartTracePrint(4, " <E> GetOffsetCurveData failed\n");
      ZYLPartThrow();
    }
    if (!basis) {
      ZYLPartTracePrint(4, " <E> Basic Curve is null ...\n");
      // The status is recorded before the throw, as nothing after it runs.
      StaticMapping().PutResult(iElement, NULL_var, kNoBasis);
      ZYLPartThrow();
    }
    const ZYLMathVector d(direction);
    const double length = d.Norm();
    if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(distance)) ZYLPartRefuse(iElement, kOffsetError);
    // Normalising keeps the distance a true length: direction (0, 0, 2) with distance 5 still
    // offsets by 5, not 10.
    const ZYLMathVector unit = d / length;
    const ZYLBaseUnknown_var basisElement(basis.Get());
    // The mapping supplies the importer for the basis's own kind, so this class needs no knowledge
    // of which curve it is offsetting.
    ZYLIExchangeElement_var mapped = StaticMapping().Construct(basisElement);
    auto* imported = mapped ? dynamic_cast<ZYLPartImportedElement*>(mapped->GetImpl(0)) : nullptr;
    if (!imported) {
      ZYLPartTracePrint(4, mapped ? "Type of basic curve is not known ... \n" : "Type of Basic Curve is not known ...\n");
      StaticMapping().PutResult(iElement, NULL_var, kBasisUnsupported);
      ZYLPartRefuse(iElement, kOffsetError);
    }
    ZYLBaseUnknown_var basisArgument = basisElement;
    // The frame outlives the lists: their handlers go before a removal.
    ZYLPartCreationFrame frame(factory);
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> curves(imported->CreateInSolidShaping(basisArgument, iPart));
    if (!curves) {
      ZYLPartTracePrint(4, " No basic curves created... \n");
      ZYLPartRefuse(iElement, kOffsetError);
    }
    // The basis curves are only a means to the result; listing them in the frame is what brings
    // them into the clean-up at the end.
    for (int i = 1; i <= curves->Size(); ++i) frame.Append((*curves)[i].Get());
    // The range is in the basis's exchange parameters.
    if (const auto* basisCurve = dynamic_cast<const ZYLPartImportedCurve*>(imported)) {
      range[0] = basisCurve->GetNewParam(range[0]);
      range[1] = basisCurve->GetNewParam(range[1]);
    }
    int first = 0, last = 0;
    // Must run before the loop below, because it also sets the limits of the first and last curves
    // about to be transformed.
    const ZYLMathTransformation move =
        FindOffsetTransfoAndCurves(curves.get(), unit, distance, range, &first, &last, iElement);
    auto result = std::make_unique<ZYLListValZYLBaseUnknown_var>();
    // Declared after the frame for the same reason.
    for (int i = first; i <= last; ++i) {
      ZYLBaseUnknown* entry = (*curves)[i].Get();
      // Empty entries are passed over, but an entry that is some other kind of object refuses the
      // whole offset.
      if (!entry) continue;
      auto* geometry = dynamic_cast<ZYLCurve*>(entry);
      if (!geometry) ZYLPartRefuse(iElement, kOffsetError);
      ZYLTransfoManager manager(factory, move, 1);
      manager.Add(geometry);
      manager.Run();
      ZYLKRNObject* image = manager.ReadImage(geometry);
      auto* moved = dynamic_cast<ZYLCurve*>(image);
      if (!moved) ZYLPartRefuse(iElement, kOffsetError);
      frame.Append(moved);
      result->Append(ZYLBaseUnknown_var(moved));
    }
    // Curves of the basis left out of the range, or copied rather than
    // moved, are not the result: they go.
    curves.reset();
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> all(frame.Release());
    for (int i = all ? all->Size() : 0; i >= 1; --i) {
      bool kept = false;
      // Compares by object identity, so a curve that is its own image is kept however often it is
      // listed. With three basis curves, a range covering the last two, and images that are
      // copies, the list has five entries, two are blanked and the three basis curves are removed.
      for (int k = 1; k <= result->Size() && !kept; ++k) kept = (*result)[k].Get() == (*all)[i].Get();
      if (kept) all->Replace(i, NULL_var);
    }
    ZYLPartCreationFrame::RemoveFrom(factory, all.get(), 1);
    // An empty result is reported as null, so a caller that receives a list can count on at least
    // one curve in it and takes over its ownership.
    return result->Size() ? result.release() : nullptr;
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLPartImportedOffsetCurve::CreateInSolidShaping !!!\n");
    ZYLRaise(error, __FILE__, __LINE__);
  }
}
