// The ray-casting point-in-volume classifier on a unit cube and on a box
// with a void, built of planar faces: inside, outside, on a face, a point
// whose two first rays both pass through edges of the cube, the void, the
// projection test on faces, and a client volume given by callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLPositionPtClientVol.h"
#include "ZYLPositionPtFaceOperator.h"
#include "ZYLPositionPtVolOperatorCx3.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

class PositionPtClientVolTest : public ::testing::Test {
 protected:
  // The box [low, high], with the void [voidLow, voidHigh] when asked.
  ZYLVolume* Box(const ZYLMathPoint& low, const ZYLMathPoint& high, bool withVoid = false,
                 const ZYLMathPoint& voidLow = {}, const ZYLMathPoint& voidHigh = {}) {
    ZYLVolume* volume = faces.bodyItf->CreateVolume();
    boxFaces = faces.Box(low, high, volume, 1);
    if (withVoid) {
      std::vector<ZYLFace*> inner = faces.Box(voidLow, voidHigh, volume, -1);
      boxFaces.insert(boxFaces.end(), inner.begin(), inner.end());
    }
    return volume;
  }
  short Classify(ZYLVolume* volume, ZYLMathPoint point, short force = 0) {
    ZYLPositionPtClientVol op(&point);
    op.SetVolume(volume);
    op.ForceComputationOnBorders(force);
    op.Run();
    return op.GetPosition();
  }

  ZYLGeoFactoryKRN factory;
  PlanarFaces faces{factory};
  std::vector<ZYLFace*> boxFaces;
};

TEST_F(PositionPtClientVolTest, UnitCube) {
  ZYLVolume* cube = Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1));
  const struct {
    const char* name;
    ZYLMathPoint point;
    short force;
    short code;
  } rows[] = {
      {"inside", {0.3, 0.4, 0.6}, 0, ZYLTopPositionInside},
      {"near a corner inside", {0.01, 0.02, 0.03}, 0, ZYLTopPositionInside},
      {"outside the box", {2, 0.5, 0.5}, 0, ZYLTopPositionOutside},
      {"on the top face", {0.5, 0.25, 1}, 0, ZYLTopPositionOnBoundary},
      {"on a side face, by projection", {0, 0.3, 0.7}, 1, ZYLTopPositionOnBoundary},
      {"inside, by projection first", {0.3, 0.4, 0.6}, 1, ZYLTopPositionInside},
  };
  for (const auto& row : rows) EXPECT_EQ(Classify(cube, row.point, row.force), row.code) << row.name;
}

// The point from which the first ray passes through the edge x = y = 1 and
// the second through the edge x = 0, z = 1: each ray meets the two faces of
// its edge at one point, one crossing. It used to count twice (even: out).
TEST_F(PositionPtClientVolTest, RaysThroughEdgesCrossOnce) {
  ZYLVolume* cube = Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1));
  const ZYLMathVector d1(0.348132454, 0.57893487, 0.4453654), d2(-0.329271377, -0.08965348, 0.2843774);
  const double t1 = 1.0;                                  // along the first direction to x = y = 1
  const double x = 1.0 - d1.GetX() * t1;                  // the point's x
  const double t2 = -x / d2.GetX();                       // along the second direction to x = 0
  const double z = 1.0 - d2.GetZ() * t2;                  // the point's z, so that the second ray ends at z = 1
  const ZYLMathPoint point(x, 1.0 - d1.GetY() * t1, z);
  const ZYLMathPoint onFirst = point + d1 * t1, onSecond = point + d2 * t2;
  ASSERT_NEAR(onFirst.GetX(), 1.0, 1e-12);
  ASSERT_NEAR(onSecond.GetX(), 0.0, 1e-12);
  ASSERT_GT(onFirst.GetZ(), 0.0);
  ASSERT_LT(onFirst.GetZ(), 1.0);
  ASSERT_GT(onSecond.GetY(), 0.0);
  ASSERT_LT(onSecond.GetY(), 1.0);
  EXPECT_EQ(Classify(cube, point), ZYLTopPositionInside);
}

TEST_F(PositionPtClientVolTest, BoxWithVoid) {
  ZYLVolume* box = Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(4, 4, 4), true, ZYLMathPoint(1, 1, 1), ZYLMathPoint(3, 3, 3));
  const struct {
    const char* name;
    ZYLMathPoint point;
    short code;
  } rows[] = {
      {"in the void", {2, 2.1, 1.9}, ZYLTopPositionOutside},
      {"in the material", {0.5, 2, 2}, ZYLTopPositionInside},
      {"in the material above the void", {2, 2, 3.5}, ZYLTopPositionInside},
      {"on the void's face", {1, 2, 2.2}, ZYLTopPositionOnBoundary},
  };
  for (const auto& row : rows) EXPECT_EQ(Classify(box, row.point), row.code) << row.name;
}

TEST_F(PositionPtClientVolTest, BoundaryInformationAndCache) {
  ZYLVolume* cube = Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1));
  ZYLMathPoint point(0.5, 0.25, 1);
  ZYLPositionPtClientVol op(&point);
  op.SetVolume(cube);
  int index = 7;
  op.GetBoundaryInformation(index, nullptr, nullptr, nullptr);
  EXPECT_EQ(index, -1);
  op.Run();
  ASSERT_EQ(op.GetPosition(), ZYLTopPositionOnBoundary);
  ZYLFace* face = nullptr;
  ZYLSurface* surface = nullptr;
  ZYLSurParam param;
  op.GetBoundaryInformation(index, &face, &surface, &param);
  EXPECT_EQ(index, 1);  // the top face is the second made
  EXPECT_EQ(face, boxFaces[1]);
  EXPECT_EQ(surface, boxFaces[1]->GetSurface(nullptr));
  EXPECT_NEAR(param.GetParamU(), 0.5, 1e-9);
  EXPECT_NEAR(param.GetParamV(), 0.25, 1e-9);
  EXPECT_EQ(op.GetVolume(), cube);
  EXPECT_DOUBLE_EQ(op.GetXYZTolerance(), factory.GetResolution());
  // Moving the point back to 10; a run decides again.
  ZYLMathPoint inside(0.5, 0.5, 0.5);
  op.SetPoint(&inside);
  EXPECT_EQ(op.GetPosition(), 10);
  op.Run();
  EXPECT_EQ(op.GetPosition(), ZYLTopPositionInside);
  op.GetBoundaryInformation(index, nullptr, nullptr, nullptr);
  EXPECT_EQ(index, -1);
  // A volume without faces has no factory.
  ZYLVolume* empty = faces.bodyItf->CreateVolume();
  ZYLPositionPtClientVol none(&inside);
  none.SetVolume(empty);
  EXPECT_EQ(RaisedId([&] { none.GetFactory(); }), ZYLTopErrMissingObject);
}

// A client volume of the first kind: the cube's faces handed by index.
struct PositionPtClientVolData {
  std::vector<ZYLFace*> faces;
  ZYLGeoFactory* factory;
  long last = -1;
};

TEST_F(PositionPtClientVolTest, ClientVolumeByIndex) {
  Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1));
  PositionPtClientVolData data{boxFaces, &factory};
  ZYLClientVolume1 client;
  client._ClientData = &data;
  client._Box = [](void*, ZYLMathBox& box) {
    box.SetToUnion(ZYLMathPoint(0, 0, 0));
    box.SetToUnion(ZYLMathPoint(1, 1, 1));
  };
  client._UVBox = [](void*, ZYLSurLimits& limits) { limits = ZYLSurLimits(-0.5, -0.5, 1.5, 1.5); };
  client._NbFaces = [](void* d) { return static_cast<long>(static_cast<PositionPtClientVolData*>(d)->faces.size()); };
  client._Surface = [](long face, void* d) {
    auto* data = static_cast<PositionPtClientVolData*>(d);
    data->last = face;
    return data->faces[static_cast<size_t>(face)]->GetSurface(nullptr);
  };
  client._Position = [](const ZYLSurParam& param, long face, double tolerance, void* d) {
    auto* data = static_cast<PositionPtClientVolData*>(d);
    ZYLSurParam p = param;
    std::unique_ptr<ZYLPositionPtFaceOperator> op(
        ZYLCreatePositionPtFaceOperator(data->factory, p, data->faces[static_cast<size_t>(face)]));
    op->SetToleranceOnBoundary(tolerance);
    op->Run();
    return op->GetOneResult();
  };
  for (const auto& [point, code] : std::vector<std::pair<ZYLMathPoint, short>>{
           {{0.3, 0.4, 0.6}, ZYLTopPositionInside}, {{1.5, 0.4, 0.6}, ZYLTopPositionOutside},
           {{0.3, 0.4, 0.0}, ZYLTopPositionOnBoundary}}) {
    ZYLMathPoint p = point;
    ZYLPositionPtClientVol op(&p);
    op.SetVolume(&client);
    op.Run();
    EXPECT_EQ(op.GetPosition(), code);
    EXPECT_EQ(op.GetClientVolume1(), &client);
    EXPECT_EQ(op.GetVolume(), nullptr);
  }
  EXPECT_GE(data.last, 0);
}

// The volume operator gathers the faces of the volume's shells in order
// (their subdivision faces), the box, the resolution; Run classifies by
// rays (in the material of the box with a void: inside; the same point
// against the void's faces alone: outside); the translation of the
// classifier's answers.
TEST_F(PositionPtClientVolTest, VolumeOperatorGathersFacesAndRuns) {
  ZYLVolume* box = Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(4, 4, 4), true, ZYLMathPoint(1, 1, 1), ZYLMathPoint(3, 3, 3));
  ZYLMathPoint point(0.5, 0.5, 0.5);
  std::unique_ptr<ZYLPositionPtVolOperator> op(ZYLCreatePositionPtVolOperator(&factory, point, box));
  auto* cx3 = dynamic_cast<ZYLPositionPtVolOperatorCx3*>(op.get());
  ASSERT_NE(cx3, nullptr);
  ASSERT_EQ(cx3->GetFaceCount(), 12);
  for (size_t i = 0; i < boxFaces.size(); ++i)
    EXPECT_EQ(cx3->GetBoundingFaces()[i], dynamic_cast<ZYLCXFace*>(boxFaces[i]->GetImpl())->GetSubdFace()) << i;
  EXPECT_NEAR(cx3->GetBox().GetHigh().GetZ(), 4.0, 1e-9);
  EXPECT_DOUBLE_EQ(cx3->GetTolerance(), factory.GetResolution());
  EXPECT_EQ(op->GetResult(), ZYLTopPositionUnknown);
  op->Run();
  EXPECT_EQ(op->GetResult(), ZYLTopPositionInside);
  // The face-array form: the given order, the union of the faces' boxes.
  std::vector<ZYLFace*> inner(boxFaces.begin() + 6, boxFaces.end());
  short orientations[6] = {1, 1, 1, 1, 1, 1};
  std::unique_ptr<ZYLPositionPtVolOperator> byFaces(
      ZYLCreatePositionPtVolOperator(&factory, point, inner.data(), 6, orientations));
  auto* fromFaces = dynamic_cast<ZYLPositionPtVolOperatorCx3*>(byFaces.get());
  ASSERT_EQ(fromFaces->GetFaceCount(), 6);
  EXPECT_EQ(fromFaces->GetBoundingFaces()[0], cx3->GetBoundingFaces()[6]);
  EXPECT_NEAR(fromFaces->GetBox().GetLow().GetX(), 1.0, 1e-9);
  EXPECT_NEAR(fromFaces->GetBox().GetHigh().GetY(), 3.0, 1e-9);
  EXPECT_EQ(fromFaces->GetOrientations(), orientations);
  byFaces->Run();
  EXPECT_EQ(byFaces->GetResult(), ZYLTopPositionOutside);
  // Points in the void, and on its face.
  const std::pair<ZYLMathPoint, short> voidRows[] = {{ZYLMathPoint(2, 2.1, 1.9), ZYLTopPositionInside},
                                                     {ZYLMathPoint(1, 2, 2.2), ZYLTopPositionOnBoundary}};
  for (auto [at, code] : voidRows) {
    std::unique_ptr<ZYLPositionPtVolOperator> inVoid(
        ZYLCreatePositionPtVolOperator(&factory, at, inner.data(), 6, orientations));
    inVoid->Run();
    EXPECT_EQ(inVoid->GetResult(), code);
  }
  const std::pair<int, short> translations[] = {
      {1, ZYLTopPositionInside}, {-1, ZYLTopPositionOutside}, {0, ZYLTopPositionOnBoundary}, {7, ZYLTopPositionUnknown}};
  for (const auto& [position, code] : translations)
    EXPECT_EQ(ZYLPositionPtVolOperatorCx3::TranslatePosition(position), code) << position;
}

}  // namespace
