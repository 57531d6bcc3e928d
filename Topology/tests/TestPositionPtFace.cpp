// The point-in-face operator on a square with two square holes: codes of
// single points, the box test before any loop operator, many points on
// forced worker counts against the sequential answer and Open CASCADE's
// face classifier, loops given in either order, a changed tolerance, the
// processor count read per run and no more workers than points.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>

#include <memory>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLPositionPtFaceOperatorCx3.h"
#include "ZYLPositionPtLoop.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLThreads.h"
#include "ZYLTopologyErrors.h"

namespace {

// The square [0, 10]^2 and its holes [2, 4] x [2, 4] and [6, 8] x [2, 5].
const PlanarRing PositionPtFaceOuter{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
const PlanarRing PositionPtFaceHoleA{-1, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}};
const PlanarRing PositionPtFaceHoleB{-1, {{6, 2}, {6, 5}, {8, 5}, {8, 2}}};

// Open CASCADE's face for the same square with holes, in the plane z = 0.
TopoDS_Face PositionPtFaceOcct() {
  auto wire = [](const PlanarRing& ring) {
    BRepBuilderAPI_MakePolygon polygon;
    for (const ZYLSurParam& c : ring.corners) polygon.Add(gp_Pnt(c.GetParamU(), c.GetParamV(), 0));
    polygon.Close();
    return polygon.Wire();
  };
  BRepBuilderAPI_MakeFace make(gp_Pln(), wire(PositionPtFaceOuter));
  make.Add(wire(PositionPtFaceHoleA));
  make.Add(wire(PositionPtFaceHoleB));
  return make.Face();
}

short PositionPtFaceOcctCode(const TopoDS_Face& face, const ZYLSurParam& p, double tolerance) {
  BRepClass_FaceClassifier classifier(face, gp_Pnt2d(p.GetParamU(), p.GetParamV()), tolerance);
  switch (classifier.State()) {
    case TopAbs_IN: return ZYLTopPositionInside;
    case TopAbs_ON: return ZYLTopPositionOnBoundary;
    default: return ZYLTopPositionOutside;
  }
}

class PositionPtFaceTest : public ::testing::Test {
 protected:
  void TearDown() override { ZYLThreads::SetProcessorsNumberOverride(0); }
  ZYLFace* Square(bool holesFirst) {
    ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    if (holesFirst) return faces.Face(plane, {PositionPtFaceHoleA, PositionPtFaceHoleB, PositionPtFaceOuter});
    return faces.Face(plane, {PositionPtFaceOuter, PositionPtFaceHoleA, PositionPtFaceHoleB});
  }
  static int64_t LoopOperatorsMade() { return ZYLPositionPtLoop::cganew.nballoc; }

  ZYLGeoFactoryKRN factory;
  PlanarFaces faces{factory};
};

TEST_F(PositionPtFaceTest, SinglePoints) {
  ZYLFace* face = Square(false);
  const struct {
    const char* name;
    ZYLSurParam point;
    short code;
  } rows[] = {
      {"inside", {5, 8}, ZYLTopPositionInside},
      {"on the outer loop", {0, 5}, ZYLTopPositionOnBoundary},
      {"on a hole's loop", {3, 4}, ZYLTopPositionOnBoundary},
      {"in a hole", {3, 3}, ZYLTopPositionOutside},
      {"in the other hole", {7, 4.5}, ZYLTopPositionOutside},
      {"just outside the box", {-0.5, 5}, ZYLTopPositionOutside},
  };
  for (const auto& row : rows) {
    ZYLSurParam point = row.point;
    std::unique_ptr<ZYLPositionPtFaceOperator> op(ZYLCreatePositionPtFaceOperator(&factory, point, face));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetOneResult(), ZYLTopPositionUnknown) << row.name;
    op->Run();
    EXPECT_EQ(op->GetOneResult(), row.code) << row.name;
    EXPECT_EQ(*op->GetResults(), row.code) << row.name;
  }
}

TEST_F(PositionPtFaceTest, OutsideTheBoxMakesNoLoopOperator) {
  ZYLFace* face = Square(false);
  ZYLSurParam far(20, 20);
  std::unique_ptr<ZYLPositionPtFaceOperator> op(ZYLCreatePositionPtFaceOperator(&factory, far, face));
  const int64_t before = LoopOperatorsMade();
  op->Run();
  EXPECT_EQ(op->GetOneResult(), ZYLTopPositionOutside);
  EXPECT_EQ(LoopOperatorsMade(), before);
  op->SetSurParam(ZYLSurParam(5, 8));
  op->Run();
  EXPECT_EQ(op->GetOneResult(), ZYLTopPositionInside);
  EXPECT_GT(LoopOperatorsMade(), before);
}

// Many points on 1, 2 and 4 workers, with the loops in both orders: each
// answer is the sequential one and Open CASCADE's. The workers used to
// take the first loop as the outer one whatever its location.
TEST_F(PositionPtFaceTest, ManyPointsOnForcedWorkersAgreeWithTheClassifiers) {
  constexpr double tolerance = 1e-6;
  const TopoDS_Face occt = PositionPtFaceOcct();
  std::vector<ZYLSurParam> points;
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 25; ++j) points.emplace_back(-1.0 + 12.0 * i / 39.0, -1.0 + 12.0 * j / 24.0 + 0.013);
  ASSERT_EQ(points.size(), 1000u);
  std::vector<short> expected;
  for (const ZYLSurParam& p : points) expected.push_back(PositionPtFaceOcctCode(occt, p, tolerance));
  for (bool holesFirst : {false, true}) {
    ZYLFace* face = Square(holesFirst);
    for (int workers : {1, 2, 4}) {
      ZYLThreads::SetProcessorsNumberOverride(workers);
      auto op = std::make_unique<ZYLPositionPtFaceOperatorCx3>(&factory, static_cast<int>(points.size()),
                                                                points.data(), face);
      op->SetToleranceOnBoundary(tolerance);
      op->Run();
      EXPECT_EQ(op->GetOneResult(), ZYLTopPositionUnknown);
      const short* results = op->GetResults();
      int mismatches = 0, inside = 0, outside = 0;
      for (size_t k = 0; k < points.size(); ++k) {
        if (results[k] != expected[k] || op->IsPointInFace(points[k]) != expected[k]) ++mismatches;
        inside += results[k] == ZYLTopPositionInside;
        outside += results[k] == ZYLTopPositionOutside;
      }
      EXPECT_EQ(mismatches, 0) << "workers " << workers << (holesFirst ? ", holes first" : "");
      EXPECT_GT(inside, 0);
      EXPECT_GT(outside, 0);
    }
  }
}

// A point 0.05 from the outer loop: inside at the factory's resolution, on
// the boundary once the tolerance is 0.1, on both paths. Cached loop
// operators used to keep their first tolerance.
TEST_F(PositionPtFaceTest, ChangedToleranceReachesTheNextAnswer) {
  ZYLFace* face = Square(false);
  ZYLSurParam near(5, 9.95);
  std::unique_ptr<ZYLPositionPtFaceOperator> single(ZYLCreatePositionPtFaceOperator(&factory, near, face));
  single->Run();
  EXPECT_EQ(single->GetOneResult(), ZYLTopPositionInside);
  single->SetToleranceOnBoundary(0.1);
  single->Run();
  EXPECT_EQ(single->GetOneResult(), ZYLTopPositionOnBoundary);

  std::vector<ZYLSurParam> points(8, near);
  ZYLThreads::SetProcessorsNumberOverride(2);
  auto many = std::make_unique<ZYLPositionPtFaceOperatorCx3>(&factory, 8, points.data(), face);
  many->Run();
  EXPECT_EQ(many->GetResults()[7], ZYLTopPositionInside);
  many->SetToleranceOnBoundary(0.1);
  many->Run();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(many->GetResults()[i], ZYLTopPositionOnBoundary) << i;
}

// The processor count is read at each run, and no more workers are made
// than there are points (each worker makes one loop operator per loop).
TEST_F(PositionPtFaceTest, WorkersPerRunAndNoMoreThanPoints) {
  ZYLFace* face = Square(false);
  constexpr int loops = 3;
  std::vector<ZYLSurParam> points = {{5, 8}, {3, 3}, {0, 5}, {20, 20}, {9, 9}};
  const short expected[] = {ZYLTopPositionInside, ZYLTopPositionOutside, ZYLTopPositionOnBoundary,
                            ZYLTopPositionOutside, ZYLTopPositionInside};
  auto op = std::make_unique<ZYLPositionPtFaceOperatorCx3>(&factory, 5, points.data(), face);
  const struct {
    int processors;
    int64_t operatorsMade;
  } rows[] = {{1, loops}, {1, 0}, {8, 5 * loops}, {2, 2 * loops}};
  for (const auto& row : rows) {
    ZYLThreads::SetProcessorsNumberOverride(row.processors);
    const int64_t before = LoopOperatorsMade();
    op->Run();
    EXPECT_EQ(LoopOperatorsMade() - before, row.operatorsMade) << row.processors;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(op->GetResults()[i], expected[i]) << row.processors << " " << i;
  }
  // Three points stay on the calling thread.
  ZYLThreads::SetProcessorsNumberOverride(4);
  op->SetSurParams(3, points.data());
  const int64_t before = LoopOperatorsMade();
  op->Run();
  EXPECT_EQ(LoopOperatorsMade(), before);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(op->GetResults()[i], expected[i]);
  // One point becomes the single point.
  op->SetSurParams(1, &points[2]);
  op->Run();
  EXPECT_EQ(op->GetOneResult(), ZYLTopPositionOnBoundary);
  EXPECT_EQ(op->GetResults(), op->GetResults());
}

TEST_F(PositionPtFaceTest, BoundaryEdgeAndRefusals) {
  ZYLFace* face = Square(false);
  ZYLEdge* edge = reinterpret_cast<ZYLEdge*>(1);
  ZYLPositionPtFaceOperatorCx3::IsOnBoundary(ZYLSurParam(3, 4), face, edge);
  ASSERT_NE(edge, nullptr);
  ZYLPCurve* pcurve = edge->GetGeometryOnFace(face, 2, nullptr, nullptr, nullptr);
  ASSERT_NE(pcurve, nullptr);
  ZYLPositionPtFaceOperatorCx3::IsOnBoundary(ZYLSurParam(5, 5), face, edge);
  EXPECT_EQ(edge, nullptr);
  ZYLSurParam point(1, 1);
  EXPECT_EQ(RaisedId([&] { ZYLPositionPtFaceOperatorCx3 op(&factory, point, nullptr); }), ZYLTopErrMissingObject);
  EXPECT_EQ(RaisedId([&] { ZYLPositionPtFaceOperatorCx3 op(&factory, 3, nullptr, face); }), ZYLTopErrMissingObject);
  // A face without outer loop has no box.
  ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLFace* holeOnly = faces.Face(plane, {PositionPtFaceHoleA});
  EXPECT_EQ(RaisedId([&] { ZYLPositionPtFaceOperatorCx3 op(&factory, point, holeOnly); }), ZYLSubdErrAbort);
}

// The face's box on its support is its outer loop's, kept by the loop and
// borrowed; a face holding a box of its own refuses; the reset drops both.
TEST_F(PositionPtFaceTest, FaceBoxOnSupportIsTheOuterLoops) {
  ZYLFace* face = Square(true);
  ZYLSubdFaceSurface* subd = dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace();
  ZYLSubdBoundingBox* box = subd->CalculateBoxOnSupport();
  ASSERT_NE(box, nullptr);
  ZYLSubdBoundingBoxUV* uv = box->GetUV();
  double lu, hu, lv, hv;
  uv->GetGeometricBox()->GetExtremities(lu, hu, lv, hv);
  EXPECT_DOUBLE_EQ(lu, 0.0);
  EXPECT_DOUBLE_EQ(hu, 10.0);
  EXPECT_DOUBLE_EQ(lv, 0.0);
  EXPECT_DOUBLE_EQ(hv, 10.0);
  EXPECT_EQ(uv->GetInflate(), 1);
  EXPECT_EQ(subd->GetBox(), nullptr);
  EXPECT_EQ(subd->CalculateBoxOnSupport(), box);
  subd->ResetBoundingBox();
  ZYLSubdBoundingBox* again = subd->CalculateBoxOnSupport();
  ASSERT_NE(again, nullptr);
  subd->SetBox(new ZYLSubdBoundingBoxUV(ZYLSurLimits(0, 0, 1, 1), nullptr));
  EXPECT_EQ(RaisedId([&] { subd->CalculateBoxOnSupport(); }), ZYLSubdErrAbort);
  subd->ResetBoundingBox();
  EXPECT_EQ(subd->GetBox(), nullptr);
}

}  // namespace
