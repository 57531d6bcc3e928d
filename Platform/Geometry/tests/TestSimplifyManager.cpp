// Imposed images and parameter maps of the transformation manager, the
// curve coincidence test, and the simplification manager's rebuild,
// images and report.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "GeometryTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCloneManager.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKnotVector.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLKRNJournal.h"
#include "ZYLLine.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSimplifyManager.h"

namespace {

class SimplifyManagerTest : public ::testing::Test {
 protected:
  // Two descriptions of the plane z = 0: origins (0, 0, 0) and (1, 2, 0),
  // so that C(u + 1, v + 2) = S(u, v).
  ZYLMathTransformation2D StoC() const {
    const double c[6] = {1, 0, 0, 1, 1, 2};
    return ZYLMathTransformation2D(c);
  }
  ZYLGeoFactoryKRN factory;
  ZYLPlane* c = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPlane* s = factory.CreatePlane(ZYLMathPoint(1, 2, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
};

TEST_F(SimplifyManagerTest, ImposedImagesStayInPlace) {
  ZYLLine* kept = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  ZYLLine* replaced = factory.CreateLine(ZYLMathPoint(0, 1, 0), ZYLMathPoint(1, 1, 0));
  ZYLLine* standIn = factory.CreateLine(ZYLMathPoint(0, 2, 0), ZYLMathPoint(1, 2, 0));
  ZYLLine* moved = factory.CreateLine(ZYLMathPoint(0, 3, 0), ZYLMathPoint(1, 3, 0));
  ZYLTransfoManager manager(&factory, ZYLMathTransformation(ZYLMathVector(0, 0, 4)));
  manager.Add(kept, kept);
  manager.Add(replaced, standIn);
  manager.Add(moved);
  manager.Add(nullptr, kept);  // ignored
  manager.Run();
  EXPECT_EQ(manager.ReadImage(kept), kept);
  EXPECT_EQ(manager.ReadImage(replaced), standIn);
  // The image given stands for itself: it is not moved either.
  EXPECT_EQ(manager.ReadImage(standIn), standIn);
  auto* image = dynamic_cast<ZYLLine*>(manager.ReadImage(moved));
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, moved);
  ExpectNear(image->Eval(ZYLCrvParam(0)), ZYLMathPoint(0, 3, 4));
}

TEST_F(SimplifyManagerTest, AnImposedParameterMapCarriesCopiesOnTheSurface) {
  ZYLPLine* line = factory.CreatePLine(s, ZYLSurParam(0, 0), ZYLSurParam(1, 1));
  ZYLPCircle* circle = factory.CreatePCircle(s, ZYLSurParam(0.5, 0.5), 0.25, ZYLCrvLimits(0, 3));
  ZYLPointOnSurface* point = factory.CreatePointOnSurface(s, ZYLSurParam(0.2, 0.7));
  ZYLPNurbs* nurbs = factory.CreatePNurbs(s, ZYLKnotVector(2, {0.0, 1.0}, {3, 3}), {{0, 0}, {1, 2}, {2, 0}}, {1, 0.5, 1});
  ZYLSimplifyManager manager(&factory);
  manager.Add(s, c);
  manager.SetTransfoUV(s, StoC());
  manager.Add(line);
  manager.Add(circle);
  manager.Add(point);
  manager.Add(nurbs);
  manager.Run();
  ZYLSurface* image = nullptr;
  const ZYLMathTransformation2D* map = nullptr;
  manager.ComputeUV(s, image, map);
  EXPECT_EQ(image, c);
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(*map == StoC());
  auto* lineImage = dynamic_cast<ZYLPLine*>(manager.ReadImage(line));
  auto* circleImage = dynamic_cast<ZYLPCircle*>(manager.ReadImage(circle));
  auto* pointImage = dynamic_cast<ZYLPointOnSurface*>(manager.ReadImage(point));
  auto* nurbsImage = dynamic_cast<ZYLPNurbs*>(manager.ReadImage(nurbs));
  ASSERT_TRUE(lineImage && circleImage && pointImage && nurbsImage);
  EXPECT_EQ(lineImage->GetSurface(), c);
  EXPECT_EQ(circleImage->GetSurface(), c);
  EXPECT_EQ(nurbsImage->GetSurface(), c);
  // The same points in space at the same curve parameters.
  for (double t : {0.0, 0.4, 1.0}) {
    ExpectNear(lineImage->Eval(ZYLCrvParam(t)), line->Eval(ZYLCrvParam(t)));
    ExpectNear(circleImage->Eval(ZYLCrvParam(t)), circle->Eval(ZYLCrvParam(t)));
    ExpectNear(nurbsImage->Eval(ZYLCrvParam(t)), nurbs->Eval(ZYLCrvParam(t)));
  }
  ExpectNear(c->EvalPoint(pointImage->GetParam()), s->EvalPoint(point->GetParam()));
}

TEST_F(SimplifyManagerTest, ACircleOfParametersRefusesAStretchingMapAndTheRunLeavesNothing) {
  ZYLCartesianPoint* first = factory.CreateCartesianPoint(ZYLMathPoint(1, 1, 1));
  ZYLPCircle* circle = factory.CreatePCircle(s, ZYLSurParam(0.5, 0.5), 0.25, ZYLCrvLimits(0, 3));
  ZYLSimplifyManager manager(&factory);
  const double stretching[6] = {2, 0, 0, 1, 0, 0};
  manager.Add(s, c);
  manager.SetTransfoUV(s, ZYLMathTransformation2D(stretching));
  manager.Add(first);
  manager.Add(circle);
  const size_t before = factory.GetContainer()->GetObjectCount();
  EXPECT_EQ(RaisedId([&] { manager.Run(); }), static_cast<uint32_t>(ZYLKRNError::InvalidInput));
  // The point's copy went again, and no image is left to read.
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), before);
  EXPECT_TRUE(manager.GetReplaced().empty());
  EXPECT_EQ(RaisedId([&] { manager.ReadImage(first); }), static_cast<uint32_t>(ZYLKRNError::InvalidInput));
}

// The plane of S described with its axes turned a quarter, or with its
// second axis reversed: a circle of S's parameters follows the map on a
// turned angle, or on an angle that runs back (the manager's map of its
// parameter reverses, t -> c - t), and so does a merged curve of that
// circle with the same circle on C, whose couples move to the copy's
// parameters. Both copies keep their ends at the images of the source's.
TEST_F(SimplifyManagerTest, ACircleOfParametersFollowsARotatedOrMirroredMap) {
  struct Case {
    const char* name;
    ZYLPlane* plane;
    double map[6];
    int sign;
  };
  const Case cases[] = {
      {"quarter turn", factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0)),
       {0, 1, -1, 0, 2, -1}, 1},
      {"mirror", factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, -1, 0)),
       {1, 0, 0, -1, 1, -2}, -1},
  };
  ZYLPCircle* circle = factory.CreatePCircle(s, ZYLSurParam(0.5, 0.5), 0.25, ZYLCrvLimits(0, 3));
  ZYLPCircle* same = factory.CreatePCircle(c, ZYLSurParam(1.5, 2.5), 0.25, ZYLCrvLimits(0, 3));
  ZYLMergedCurve* merged = factory.CreateMergedCurve(circle, ZYLCrvParam(0), ZYLCrvParam(3), same, ZYLCrvParam(0),
                                                     ZYLCrvParam(3), ZYLGeoResolution);
  ASSERT_NE(merged, nullptr);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ZYLSimplifyManager manager(&factory);
    manager.Add(s, k.plane);
    manager.SetTransfoUV(s, ZYLMathTransformation2D(k.map));
    manager.Add(circle);
    manager.Add(merged);
    ASSERT_EQ(RaisedId([&] { manager.Run(); }), 0u);
    auto* circleImage = dynamic_cast<ZYLPCircle*>(manager.ReadImage(circle));
    auto* mergedImage = dynamic_cast<ZYLMergedCurve*>(manager.ReadImage(merged));
    ASSERT_TRUE(circleImage && mergedImage);
    EXPECT_EQ(circleImage->GetSurface(), k.plane);
    EXPECT_NEAR(circleImage->GetRadius(), 0.25, 1e-12);
    for (const ZYLCurve* curve : {static_cast<const ZYLCurve*>(circle), static_cast<const ZYLCurve*>(merged)}) {
      const ZYLMathTransformation1D* map = manager.ReadTransfoW(curve);
      ASSERT_NE(map, nullptr);
      EXPECT_EQ(ZYLTransfoManager::GetSign(*map), k.sign);
    }
    for (double t : {0.0, 0.4, 1.5, 3.0}) {
      ExpectNear(circleImage->Eval(manager.MapParam(circle, ZYLCrvParam(t))), circle->Eval(ZYLCrvParam(t)), 1e-9);
      ExpectNear(mergedImage->Eval(manager.MapParam(merged, ZYLCrvParam(t))), merged->Eval(ZYLCrvParam(t)), 1e-9);
    }
    // The images' limits are the source's limits carried.
    for (const auto& [source, image] : {std::pair<const ZYLCurve*, const ZYLCurve*>{circle, circleImage},
                                        std::pair<const ZYLCurve*, const ZYLCurve*>{merged, mergedImage}}) {
      const double a = manager.MapParam(source, ZYLCrvParam(0)).GetParam();
      const double b = manager.MapParam(source, ZYLCrvParam(3)).GetParam();
      EXPECT_NEAR(image->GetLimits().GetLow(), std::min(a, b), 1e-12);
      EXPECT_NEAR(image->GetLimits().GetHigh(), std::max(a, b), 1e-12);
    }
  }
}

TEST_F(SimplifyManagerTest, RebuildsAroundAnImposedCurveAndReports) {
  // The segment [0, 1] of x lies on the line of [1, 3]: its points on the
  // edge curve move to the other curve's parameters.
  ZYLSimCurve* from = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0)));
  ZYLSimCurve* to = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(1, 0, 0), ZYLMathPoint(3, 0, 0)));
  ZYLPointOnEdgeCurve* point = factory.CreatePointOnEdgeCurve(from, ZYLCrvParam(0.25));
  ZYLCartesianPoint* untouched = factory.CreateCartesianPoint(ZYLMathPoint(5, 5, 5));
  ZYLSimplifyManager manager(&factory);
  manager.Add(from, to);
  manager.Add(point);
  // Before Run, an object to rebuild has no image yet.
  EXPECT_EQ(RaisedId([&] { manager.ReadImage(point); }), static_cast<uint32_t>(ZYLKRNError::InvalidInput));
  manager.Run();
  manager.Run();  // once only
  auto* image = dynamic_cast<ZYLPointOnEdgeCurve*>(manager.ReadImage(point));
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, point);
  EXPECT_EQ(image->GetEdgeCurve(), to);
  EXPECT_NEAR(image->GetParam().GetParam(), -0.75, 1e-9);
  ExpectNear(to->Eval(image->GetParam()), ZYLMathPoint(0.25, 0, 0), 1e-9);
  EXPECT_EQ(manager.ReadImage(untouched), untouched);
  ASSERT_EQ(manager.GetReplaced().size(), 1u);

  ZYLKRNJournalList everything, cells;
  manager.WriteReport(&everything, ZYLKRNJournalItem::Modification, ZYLSimplifyManager::ReportEveryObject);
  manager.WriteReport(&cells, ZYLKRNJournalItem::Modification, ZYLSimplifyManager::ReportCells);
  manager.WriteReport(nullptr, ZYLKRNJournalItem::Modification, ZYLSimplifyManager::ReportCells);
  ASSERT_EQ(everything.GetNumberOfEntries(), 1);
  ZYLKRNJournalItem* item = everything.GetEntry(0)->CastToReportItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetType(), 23);
  EXPECT_EQ(item->GetOldObjects()[1], static_cast<ZYLGeometry*>(point));
  EXPECT_EQ(item->GetNewObjects()[1], static_cast<ZYLGeometry*>(image));
  // Geometry is no cell.
  EXPECT_EQ(cells.GetNumberOfEntries(), 0);
  // Reached as a transformation manager, it still writes its own report:
  // every object the rebuild replaced (here the curve under the point and
  // its line too), not one item per added object.
  ZYLSimCurve* under = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 1, 0), ZYLMathPoint(1, 1, 0)));
  ZYLPointOnEdgeCurve* onUnder = factory.CreatePointOnEdgeCurve(under, ZYLCrvParam(0.5));
  ZYLSimplifyManager rebuild(&factory);
  rebuild.Add(onUnder);
  rebuild.Run();
  ASSERT_GT(rebuild.GetReplaced().size(), 1u);
  ZYLKRNJournalList direct, throughBase;
  rebuild.WriteReport(&direct, ZYLKRNJournalItem::Modification, ZYLSimplifyManager::ReportEveryObject);
  static_cast<ZYLTransfoManager&>(rebuild).WriteReport(&throughBase, ZYLKRNJournalItem::Modification,
                                                       ZYLSimplifyManager::ReportEveryObject);
  EXPECT_EQ(throughBase.GetNumberOfEntries(), direct.GetNumberOfEntries());
  EXPECT_EQ(throughBase.GetNumberOfEntries(), static_cast<int>(rebuild.GetReplaced().size()));
}

// An object that moves in place, as the topology's do: Move3D counts its
// moves, Clone makes another in the manager's container.
class Movable : public ZYLKRNObject {
 public:
  int IsMovedInPlace() const override { return 1; }
  void Move3D(ZYLTransfoManager&) override { ++moves; }
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override {
    auto* copy = new Movable();
    manager.GetTargetContainer()->Add(copy, 1);
    return copy;
  }
  int moves = 0;
};

TEST_F(SimplifyManagerTest, AnObjectAddedAsCopiedIsCopiedThoughItCouldMove) {
  auto* moving = new Movable();
  auto* copied = new Movable();
  factory.GetContainer()->Add(moving, 1);
  factory.GetContainer()->Add(copied, 1);
  ZYLSimplifyManager manager(&factory);
  manager.Add(moving);
  manager.AddCopied(copied);
  manager.AddCopied(nullptr);  // ignored
  manager.Run();
  EXPECT_EQ(moving->moves, 1);
  EXPECT_EQ(manager.ReadImage(moving), moving);
  ZYLKRNObject* image = manager.ReadImage(copied);
  EXPECT_NE(image, copied);
  EXPECT_NE(dynamic_cast<Movable*>(image), nullptr);
  EXPECT_EQ(copied->moves, 0);
  ASSERT_EQ(manager.GetReplaced().size(), 1u);
  EXPECT_EQ(manager.GetReplaced()[0].first, copied);
  EXPECT_EQ(manager.GetReplaced()[0].second, image);
}

// A point on an edge curve replaced by another curve it lies on keeps its
// place in space, wherever the other's parameter runs: a circle described
// half a turn further (Newton steps from the point's own parameter find
// nothing there), a line replaced by a curve whose parameter is not an
// affine function of the line's (no map between the two). A point that
// the replacing curve does not reach raises instead of landing elsewhere.
TEST_F(SimplifyManagerTest, APointOnAReplacedCurveKeepsItsPlace) {
  const double pi = 3.14159265358979323846;
  struct Case {
    const char* name;
    ZYLCurve* from;
    ZYLCurve* to;
    double at;
    bool reached;
  };
  const Case cases[] = {
      {"circle half a turn further",
       factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1,
                            ZYLCrvLimits(0, 2 * pi)),
       factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(-1, 0, 0), ZYLMathVector(0, -1, 0), 1,
                            ZYLCrvLimits(0, 2 * pi)),
       0.5, true},
      {"line on a curve of another parameter", factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0)),
       factory.CreateNurbsCurve(ZYLKnotVector(2, {0, 1}, {3, 3}),
                                {ZYLMathPoint(0, 0, 0), ZYLMathPoint(0.2, 0, 0), ZYLMathPoint(1, 0, 0)}, {}),
       0.25, true},
      {"line beside the line", factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0)),
       factory.CreateLine(ZYLMathPoint(0, 1, 0), ZYLMathPoint(1, 1, 0)), 0.25, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ZYLSimCurve* from = factory.CreateSimCurve(k.from);
    ZYLSimCurve* to = factory.CreateSimCurve(k.to);
    ZYLPointOnEdgeCurve* point = factory.CreatePointOnEdgeCurve(from, ZYLCrvParam(k.at));
    ZYLSimplifyManager manager(&factory);
    manager.Add(from, to);
    manager.Add(point);
    if (!k.reached) {
      EXPECT_EQ(RaisedId([&] { manager.Run(); }), static_cast<uint32_t>(ZYLKRNError::InvalidInput));
      continue;
    }
    ASSERT_EQ(RaisedId([&] { manager.Run(); }), 0u);
    auto* image = dynamic_cast<ZYLPointOnEdgeCurve*>(manager.ReadImage(point));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetEdgeCurve(), to);
    ExpectNear(to->Eval(image->GetParam()), from->Eval(ZYLCrvParam(k.at)), 1e-9);
  }
}

TEST_F(SimplifyManagerTest, CurveCoincidence) {
  ZYLLine* segment = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  ZYLLine* longer = factory.CreateLine(ZYLMathPoint(3, 0, 0), ZYLMathPoint(-2, 0, 0));
  ZYLLine* parallel = factory.CreateLine(ZYLMathPoint(0, 0.01, 0), ZYLMathPoint(1, 0.01, 0));
  ZYLCircle* arc = factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2,
                                        ZYLCrvLimits(0, 1));
  ZYLCircle* turned = factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0), 2,
                                           ZYLCrvLimits(2, 3));
  const ZYLMathTransformation identity;
  const ZYLMathTransformation up(ZYLMathVector(0, 0.01, 0));
  struct Case {
    ZYLCurve* curve;
    ZYLCurve* other;
    const ZYLMathTransformation* t;
    int expected;
  } cases[] = {
      {segment, longer, &identity, 1}, {longer, segment, &identity, 1}, {segment, parallel, &identity, 0},
      {segment, parallel, &up, 1},     {arc, turned, &identity, 1},     {arc, segment, &identity, 0},
      {segment, nullptr, &identity, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(k.curve->IsCoincident(k.other, *k.t), k.expected) << &k - cases;
}

}  // namespace
