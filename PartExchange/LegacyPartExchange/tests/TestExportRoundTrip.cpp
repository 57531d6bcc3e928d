// A container exported and imported again: every point, line, circle,
// ellipse, NURBS and spline curve, cloud, plane and NURBS surface of the
// source has its counterpart in the copy (the face made on a surface
// counts by its surface), matching at its samples within 10 x resolution,
// and the source file stays as it was.
#include "PartExchangeTestSupport.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "ZYLCircle.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEllipse.h"
#include "ZYLKnotVector.h"
#include "ZYLLine.h"
#include "ZYLNurbsCurve.h"
#include "ZYLCloudOfPoints.h"
#include "ZYLDistanceMinPtSur.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLSurface.h"

namespace {

constexpr double kRoundTripPi = 3.14159265358979323846;

// Binary mode keeps the bytes as they are on disk, so two reads compare equal only if the file's
// content is unchanged.
std::string RoundTripBytes(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The largest distance from the source curve's samples to the other curve.
double RoundTripDistance(const ZYLCurve* iSource, const ZYLCurve* iOther, double iTolerance) {
  // The result is the worst over the samples of each one's best distance. It measures one way
  // only: an arc lying on a full circle gives about 0, so callers that need equal extents must
  // also call it with the curves swapped.
  double worst = 0.0;
  const ZYLCrvLimits& s = iSource->GetLimits();
  const ZYLCrvLimits& o = iOther->GetLimits();
  for (int i = 0; i <= 100; ++i) {
    const double r = i / 100.0;
    const ZYLMathPoint p = iSource->Eval(ZYLCrvParam(s.GetLow() + (s.GetHigh() - s.GetLow()) * r));
    // The nearest of a coarse scan, refined.
    double best = 1e300, at = o.GetLow();
    // The scan only supplies a starting parameter. On a full circle of radius 10 its positions are
    // about 0.31 apart, so a point between two of them can be some 0.16 away from the nearest
    // although it lies on the curve.
    for (int j = 0; j <= 200; ++j) {
      const double t = o.GetLow() + (o.GetHigh() - o.GetLow()) * j / 200.0;
      const double d = iOther->Eval(ZYLCrvParam(t)).DistanceTo(p);
      if (d < best) best = d, at = t;
    }
    double t = at;
    // A located parameter outside the limits is dropped, since the point it gives is not on the
    // bounded curve. The scan's best then stands.
    if (iOther->LocateParam(p, at, iTolerance, t) && o.IsInside(ZYLCrvParam(t), iTolerance))
      best = std::min(best, iOther->Eval(ZYLCrvParam(t)).DistanceTo(p));
    worst = std::max(worst, best);
  }
  return worst;
}

// The samples of a source object: a point itself, 101 points of a curve,
// a cloud's points, an 11 x 11 grid of a surface's current limits.
std::vector<ZYLMathPoint> Samples(ZYLKRNObject* iObject) {
  // An object of another kind leaves the list empty, which HasCounterpart takes as no match.
  std::vector<ZYLMathPoint> samples;
  if (auto* point = dynamic_cast<ZYLPoint*>(iObject)) samples.push_back(point->GetMathPoint());
  if (auto* cloud = dynamic_cast<ZYLCloudOfPoints*>(iObject)) samples = cloud->GetPoints();
  if (auto* curve = dynamic_cast<ZYLCurve*>(iObject)) {
    const ZYLCrvLimits& l = curve->GetLimits();
    for (int i = 0; i <= 100; ++i) samples.push_back(curve->Eval(ZYLCrvParam(l.GetLow() + (l.GetHigh() - l.GetLow()) * i / 100.0)));
  }
  if (auto* surface = dynamic_cast<ZYLSurface*>(iObject)) {
    double lu, hu, lv, hv;
    // The extremities come out as low and high U, then low and high V, whereas the ZYLSurLimits
    // constructor takes both lows before both highs. Mixing up the two orders would sample the
    // wrong box.
    surface->GetLimits().GetExtremities(lu, hu, lv, hv);
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 10; ++j) samples.push_back(surface->EvalPointAt(lu + (hu - lu) * i / 10, lv + (hv - lv) * j / 10));
  }
  return samples;
}

// The distance from a point to a copied object (a large value for kinds
// that do not compare).
double DistanceTo(ZYLGeoFactory* iFactory, const ZYLMathPoint& iPoint, ZYLBaseUnknown* iObject) {
  // This start value stays when no branch applies, and being far above the tolerance it makes the
  // object fail as a counterpart.
  double best = 1e300;
  if (auto* point = dynamic_cast<ZYLPoint*>(iObject)) best = point->GetMathPoint().DistanceTo(iPoint);
  if (auto* cloud = dynamic_cast<ZYLCloudOfPoints*>(iObject))
    for (const ZYLMathPoint& p : cloud->GetPoints()) best = std::min(best, p.DistanceTo(iPoint));
  // Edge curves are left out, so a curve of that kind in the copy cannot stand in for a source
  // curve.
  if (auto* curve = dynamic_cast<ZYLCurve*>(iObject); curve && !dynamic_cast<ZYLEdgeCurve*>(curve)) {
    const ZYLCrvLimits& o = curve->GetLimits();
    double at = o.GetLow();
    for (int j = 0; j <= 200; ++j) {
      const double t = o.GetLow() + (o.GetHigh() - o.GetLow()) * j / 200.0;
      const double d = curve->Eval(ZYLCrvParam(t)).DistanceTo(iPoint);
      if (d < best) best = d, at = t;
    }
    double t = at;
    // As in RoundTripDistance, the refined point counts only within the curve's limits; otherwise
    // the nearest of the 201 scanned points is kept.
    if (curve->LocateParam(iPoint, at, iFactory->GetResolution(), t) && o.IsInside(ZYLCrvParam(t), 1e-9))
      best = std::min(best, curve->Eval(ZYLCrvParam(t)).DistanceTo(iPoint));
  }
  if (auto* surface = dynamic_cast<ZYLSurface*>(iObject)) {
    std::unique_ptr<ZYLDistanceMinPtSur> distance(ZYLDynCreateDistanceMin(iFactory, iPoint, surface, 0));
    best = std::min(best, distance->GetDistance());
  }
  return best;
}

// True when one object of the copy lies within tolerance of every sample.
bool HasCounterpart(ZYLGeoFactory* iFactory, ZYLKRNObject* iSource, const std::vector<ZYLBaseUnknown*>& iCopies,
                    double iTolerance) {
  // Only the source's samples are measured, and the kind of the copy is not compared: a spline of
  // the source may be matched by a NURBS curve that runs through the same points.
  const std::vector<ZYLMathPoint> samples = Samples(iSource);
  for (ZYLBaseUnknown* copy : iCopies) {
    // Without the test for emptiness, a source that gives no samples would match the first copy.
    bool all = !samples.empty();
    // One sample out of tolerance rules the copy out. The negated comparison also rejects a
    // distance that is not a number.
    for (const ZYLMathPoint& p : samples)
      if (!(DistanceTo(iFactory, p, copy) <= iTolerance)) {
        all = false;
        break;
      }
    if (all) return true;
  }
  return false;
}

class ExportRoundTripTest : public PartExchangeTest {
 protected:
  ZYLIExchangeInterface_var Input(const std::string& iName) {
    ZYLIExchangeInterface_var in(new ZYLNKRNInterface, ZYLAdopt);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one. The name goes in without the .NKRN extension that the tests add
    // when they read the file's bytes.
    EXPECT_EQ(S_OK, in->InitializeAsInput(ZYLUnicodeString((scratch / iName).c_str())));
    return in;
  }
};

TEST_F(ExportRoundTripTest, NKRNToNKRNKeepsEveryPointAndCanonicalCurve) {
  const ZYLMathVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  {
    // The source is written, closed and cleaned in its own block, so that the bytes read below are
    // those of the finished file and the import starts from a container read back from disk.
    ZYLIExchangeInterface_var source = Output("source");
    ZYLGeoFactory* f = Factory(source);
    f->CreateCartesianPoint(ZYLMathPoint(1.5, -2, 0));
    f->CreateCartesianPoint(ZYLMathPoint(100, 200, -300));
    f->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(10, 5, 1));
    f->CreateLine(ZYLMathPoint(-20, 3, 3), ZYLMathVector(0, 0, 1), ZYLCrvLimits(-4, 9));
    f->CreateCircle(ZYLMathPoint(1, 2, 3), X, Y, 10.0, ZYLCrvLimits(0.0, 2 * kRoundTripPi));
    f->CreateCircle(ZYLMathPoint(0, 0, 50), Y, Z, 4.0, ZYLCrvLimits(0.5, 2.5));
    f->CreateEllipse(ZYLMathPoint(5, 5, 5), X, Z, 8.0, 3.0, ZYLCrvLimits(0.0, 2 * kRoundTripPi));
    f->CreateEllipse(ZYLMathPoint(-5, 0, 0), Y, X * -1.0, 6.0, 2.0, ZYLCrvLimits(1.0, 4.0));
    ASSERT_EQ(S_OK, source->Close());
    source->Clean();
  }
  const std::string before = RoundTripBytes(scratch / "source.NKRN");
  ZYLIExchangeInterface_var in = Input("source");
  ZYLIExchangeInterface_var copy = Output("copy");
  const double tolerance = 10.0 * Factory(in)->GetResolution();
  // These raw pointers are still used after the list and its handles are gone, so the comparison
  // has to be finished before the input is closed.
  std::vector<ZYLKRNObject*> sources;
  {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(in->GetListOfElements());
    ASSERT_TRUE(list);
    // The lists are indexed from 1 to Size().
    for (int i = 1; i <= list->Size(); ++i) {
      ZYLBaseUnknown_var element = (*list)[i];
      sources.push_back(ZYLKRNObject::FromInterface(element.Get()));
      EXPECT_FALSE(Import(element, copy)) << element->IsA();
    }
  }
  // Two each of points, lines, circles and ellipses. Without this count, an element missing from
  // the list would simply not be compared.
  ASSERT_EQ(sources.size(), 8u);
  // The list must stay alive as long as copies is used, since copies only borrows its pointers.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> made(copy->GetListOfElements());
  std::vector<ZYLBaseUnknown*> copies;
  for (int i = 1; i <= made->Size(); ++i) copies.push_back((*made)[i].Get());

  for (ZYLKRNObject* object : sources) {
    // A source that is neither a point nor a curve leaves this false and fails the test.
    bool found = false;
    if (auto* point = dynamic_cast<ZYLPoint*>(object)) {
      for (ZYLBaseUnknown* c : copies)
        if (auto* p = dynamic_cast<ZYLPoint*>(c); p && p->GetMathPoint().DistanceTo(point->GetMathPoint()) <= tolerance)
          found = true;
    } else if (auto* curve = dynamic_cast<ZYLCurve*>(object)) {
      for (ZYLBaseUnknown* c : copies) {
        auto* other = dynamic_cast<ZYLCurve*>(c);
        // Only a curve of the same kind counts here. The std::string makes the comparison one of
        // text, not of two character pointers.
        if (!other || dynamic_cast<ZYLEdgeCurve*>(other) || std::string(other->IsA()) != curve->IsA()) continue;
        // Both directions are needed: the arc from 0.5 to 2.5 lies on its full circle, and only
        // the distance from the circle back to the arc shows the difference. Once a match is
        // found, the remaining scans are skipped.
        found = found || (RoundTripDistance(curve, other, tolerance) <= tolerance && RoundTripDistance(other, curve, tolerance) <= tolerance);
      }
    }
    EXPECT_TRUE(found) << object->GetType();
  }
  EXPECT_EQ(S_OK, in->Close());
  EXPECT_EQ(before, RoundTripBytes(scratch / "source.NKRN"));
  // The run's results hold the source's objects: let them go before the
  // source container does.
  StaticMapping().Clear();
}

// The B-spline kinds, clouds and planes read back through their B-spline,
// polyline and plane answers.
TEST_F(ExportRoundTripTest, NKRNToNKRNKeepsBSplinesCloudsAndPlanes) {
  const ZYLMathVector X(1, 0, 0), Y(0, 1, 0);
  {
    ZYLIExchangeInterface_var source = Output("bsplines");
    ZYLGeoFactory* f = Factory(source);
    // The multiplicities 4, 1, 4 sum to 9, which for degree 3 needs 9 - 3 - 1 = 5 poles. The empty
    // last list means no weights.
    f->CreateNurbsCurve(ZYLKnotVector(3, {0, 0.5, 1}, {4, 1, 4}),
                        {{0, 0, 0}, {10, 5, 0}, {20, 5, 3}, {30, 0, 0}, {40, 2, 1}}, {});
    // The middle weight of 0.7 makes this curve rational, so a copy that lost its weights would
    // miss the samples in between.
    f->CreateNurbsCurve(ZYLKnotVector(2, {0, 1}, {3, 3}), {{0, 0, 10}, {10, 10, 10}, {20, 0, 10}}, {1, 0.7, 1});
    f->CreateSplineCurve({{0, 0, -10}, {5, 8, -10}, {12, 3, -8}, {20, 6, -10}}, 0);
    f->CreateCloudOfPoints({{1, 1, 1}, {2, 3, 1}, {4, 1, 2}, {5, 5, 5}, {6, 0, 1}}, 0.001);
    f->CreatePlane(ZYLMathPoint(0, 0, 20), X, Y, ZYLSurLimits(-5, -5, 15, 10));
    std::vector<ZYLMathPoint> poles;
    // Only the four inner poles are raised. At the middle of the patch they carry 0.75 x 0.75 of
    // the weight, so the surface rises to 2.8125 there and a flat copy cannot pass. The heights
    // are symmetric in i and j.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) poles.emplace_back(10.0 * i, 10.0 * j, (i == 1 || i == 2) && (j == 1 || j == 2) ? 5.0 : 0.0);
    f->CreateNurbsSurface(ZYLKnotVector(3, {0, 1}, {4, 4}), ZYLKnotVector(3, {0, 1}, {4, 4}), poles, {});
    ASSERT_EQ(S_OK, source->Close());
    source->Clean();
  }
  const std::string before = RoundTripBytes(scratch / "bsplines.NKRN");
  ZYLIExchangeInterface_var in = Input("bsplines");
  ZYLIExchangeInterface_var copy = Output("bsplinescopy");
  // Surfaces and clouds by the direct road (below level 4 every element is).
  ZYLExchangeSetProductLevel(3);
  const double tolerance = 10.0 * Factory(in)->GetResolution();
  std::vector<ZYLKRNObject*> sources;
  {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(in->GetListOfElements());
    ASSERT_TRUE(list);
    for (int i = 1; i <= list->Size(); ++i) {
      ZYLBaseUnknown_var element = (*list)[i];
      sources.push_back(ZYLKRNObject::FromInterface(element.Get()));
      EXPECT_FALSE(Import(element, copy)) << element->IsA();
    }
  }
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> made(copy->GetListOfElements());
  std::vector<ZYLBaseUnknown*> copies;
  for (int i = 1; i <= made->Size(); ++i) copies.push_back((*made)[i].Get());
  // Other kinds in the source list were imported above but are not compared here.
  for (ZYLKRNObject* object : sources)
    if (dynamic_cast<ZYLCurve*>(object) || dynamic_cast<ZYLSurface*>(object) || dynamic_cast<ZYLCloudOfPoints*>(object)) {
      // The copy's own factory is passed because the distance operators are created on the copied
      // surfaces.
      EXPECT_TRUE(HasCounterpart(Factory(copy), object, copies, tolerance)) << dynamic_cast<ZYLGeometry*>(object)->IsA();
    }
  EXPECT_EQ(S_OK, in->Close());
  EXPECT_EQ(before, RoundTripBytes(scratch / "bsplines.NKRN"));
  // Done while in is still held, since its handle is released only at the end of the test.
  StaticMapping().Clear();
}

}  // namespace
