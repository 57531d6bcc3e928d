// The ray operators of the subdivision on the unit cube built of planar
// faces: the position of a point (one ray at the boundary, two when they
// agree, the majority of five when a ray grazes an edge), the orientation
// of a face (the crossing at the ray's start is not counted), the faces
// from which no ray can start, and the ray lines, which leave the factory
// on every exit, an error included.
#include <gtest/gtest.h>

#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNContainer.h"
#include "ZYLLine.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdOrientationVol.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPositionPtVol.h"
#include "ZYLTopologyErrors.h"

namespace {

// Counts the lines the container deletes: every ray line is removed once
// it has been cast.
struct RayLineCounter : ZYLKRNDeletionCallback {
  void ObjectDeleted(ZYLKRNObject* object) override {
    if (dynamic_cast<ZYLLine*>(object)) ++removed;
  }
  int removed = 0;
};

class SubdRaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLVolume* volume = faces.bodyItf->CreateVolume();
    for (ZYLFace* face : faces.Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), volume, 1))
      cube.push_back(dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace());
    box = ZYLMathBox(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1));
    factory.GetContainer()->AddDeletionCallback(&lines);
  }
  void TearDown() override { factory.GetContainer()->RemoveDeletionCallback(&lines); }

  // The ray lines still in the container.
  int LiveLines() const {
    std::vector<ZYLKRNObject*> objects;
    factory.GetContainer()->ListObjects(objects);
    int count = 0;
    for (ZYLKRNObject* object : objects) count += dynamic_cast<ZYLLine*>(object) ? 1 : 0;
    return count;
  }
  int32_t Position(const ZYLMathPoint& point) {
    ZYLSubdPositionPtVol rays(&factory, box, static_cast<int32_t>(cube.size()), cube.data(), point,
                              factory.GetResolution());
    EXPECT_EQ(rays.GetPosition(), -2);
    rays.Run();
    return rays.GetPosition();
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  // Bottom z = 0, top z = 1 (normal +z), y = 0, y = 1, x = 0, x = 1.
  std::vector<ZYLSubdBoundingFace*> cube;
  ZYLMathBox box;
  RayLineCounter lines;
};

TEST_F(SubdRaysTest, PositionOfAPoint) {
  const double tolerance = factory.GetResolution();
  const struct {
    const char* name;
    ZYLMathPoint point;
    int32_t position;
    int rays;
  } rows[] = {
      {"inside", {0.3, 0.4, 0.6}, 1, 2},
      {"outside", {2, 0.5, 0.5}, -1, 2},
      // The second direction, at its raw length, would stop inside the cube
      // (at about (0.007, 0.23, 0.9)) and disagree: each ray is as long as
      // the box's spans, so both leave and agree.
      {"inside, against the face x = 1", {0.995, 0.5, 0.05}, 1, 2},
      {"on the top face", {0.5, 0.25, 1}, 0, 1},
      // The first ray leaves through the bottom face it almost touches.
      {"nearer than the tolerance to the bottom face", {0.5, 0.25, tolerance / 2}, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = lines.removed;
    EXPECT_EQ(Position(row.point), row.position);
    EXPECT_EQ(lines.removed - before, row.rays);
  }
  EXPECT_EQ(LiveLines(), 0);
}

// An inside point whose first ray leaves the cube through the edge x = y = 1:
// a crossing on the boundary of both faces is kept by neither, so the first
// ray sees no crossing (out); the second one sees one (in); the three more
// rays settle it inside.
TEST_F(SubdRaysTest, AGrazingRayIsSettledByTheMajorityOfFive) {
  const double length = 3;  // the spans of the unit box
  const ZYLMathVector d1(0.348132454, 0.57893487, 0.4453654);
  const double t = 0.5 / length;  // the edge is half the first direction away
  const ZYLMathPoint point = ZYLMathPoint(1, 1, 0.5) - d1 * (t * length);
  ASSERT_GT(point.GetX(), 0);
  ASSERT_GT(point.GetY(), 0);
  ASSERT_GT(point.GetZ(), 0);
  EXPECT_EQ(Position(point), 1);
  EXPECT_EQ(lines.removed, 5);
  EXPECT_EQ(LiveLines(), 0);
}

TEST_F(SubdRaysTest, OrientationIgnoresTheCrossingAtItsStart) {
  ZYLSubdBoundingFace* top = cube[1];
  const struct {
    const char* name;
    ZYLSubdBoundingFace* face;
    int sense;
    int32_t orientation;
  } rows[] = {
      // Into the cube: the bottom face only (the top face at the start is
      // not counted, or the count would be even).
      {"top face, against its normal", top, -1, 1},
      {"top face, along its normal", top, 1, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdOrientationVol ray(&factory, box, cube.data(), static_cast<int32_t>(cube.size()), row.face, row.sense,
                              factory.GetResolution());
    EXPECT_EQ(ray.GetOrientation(), -2);
    ray.Run();
    EXPECT_EQ(ray.GetOrientation(), row.orientation);
  }
  EXPECT_EQ(lines.removed, 2);
  EXPECT_EQ(LiveLines(), 0);
}

// Faces from which no ray can start: none, one without loops, one whose
// only loop is flat (no point strictly inside beside any edge).
TEST_F(SubdRaysTest, OrientationWithoutAStartRaisesAbort) {
  ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  auto subdOf = [](ZYLFace* face) { return dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace(); };
  ZYLSubdBoundingFace* noLoop = subdOf(faces.Face(plane, {}));
  ZYLSubdBoundingFace* flat = subdOf(faces.Face(plane, {{1, {{0, 0}, {1, 0}, {2, 0}}}}));
  const struct {
    const char* name;
    ZYLSubdBoundingFace* face;
  } rows[] = {{"no face", nullptr}, {"no loop", noLoop}, {"no point inside", flat}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdOrientationVol ray(&factory, box, cube.data(), static_cast<int32_t>(cube.size()), row.face, 1,
                              factory.GetResolution());
    EXPECT_EQ(RaisedId([&] { ray.Run(); }), ZYLSubdErrAbort);
    EXPECT_EQ(ray.GetOrientation(), -2);
  }
  EXPECT_EQ(lines.removed, 0);
}

// A face the crossing cannot handle (a null face among the faces) fails
// the ray; the line is gone all the same.
TEST_F(SubdRaysTest, RayLinesLeaveOnAnError) {
  std::vector<ZYLSubdBoundingFace*> broken = cube;
  broken.push_back(nullptr);
  ZYLSubdOrientationVol ray(&factory, box, broken.data(), static_cast<int32_t>(broken.size()), cube[1], -1,
                            factory.GetResolution());
  EXPECT_EQ(RaisedId([&] { ray.Run(); }), ZYLSubdErrAbort);
  ZYLSubdPositionPtVol rays(&factory, box, static_cast<int32_t>(broken.size()), broken.data(),
                            ZYLMathPoint(0.3, 0.4, 0.6), factory.GetResolution());
  EXPECT_EQ(RaisedId([&] { rays.Run(); }), ZYLSubdErrAbort);
  EXPECT_EQ(lines.removed, 2);
  EXPECT_EQ(LiveLines(), 0);
  // Without a factory no ray is cast.
  ZYLSubdPositionPtVol none(nullptr, box, static_cast<int32_t>(cube.size()), cube.data(), ZYLMathPoint(0.3, 0.4, 0.6),
                            factory.GetResolution());
  EXPECT_EQ(RaisedId([&] { none.Run(); }), ZYLSubdErrAbort);
}

}  // namespace
