// Where a point lies for the topological operator: against the six faces
// of unit cubes (box test, then rays), against the loops of a square face
// with a square hole, against a cube face through its bounding face, and
// against the cube's volume through its subdivision volume. Each operator
// works with its own factory, whatever an earlier operator used.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// The six faces of a cube as interface faces.
std::vector<ZYLFace*> OperatorPositionsFaces(const Cube& cube) {
  std::vector<ZYLFace*> faces;
  for (ZYLCXFace* face : cube.faces) faces.push_back(dynamic_cast<ZYLFace*>(face->GetCellInterface()));
  return faces;
}

class OperatorPositionsTest : public CubeTest {
 protected:
  void SetUp() override {
    CubeTest::SetUp();
    cube = std::make_unique<Cube>(factory, ZYLMathPoint(0, 0, 0), 1, true);
  }
  ZYLTopologicalOperator op{&factory, nullptr, nullptr};
};

TEST_F(OperatorPositionsTest, PointAgainstClosedSetsOfFaces) {
  // Two unit cubes side by side with a gap: a point of the gap lies in the
  // boxes' union, so only the rays tell it is out.
  Cube far(factory, ZYLMathPoint(2, 0, 0), 1, true);
  std::vector<ZYLFace*> one = OperatorPositionsFaces(*cube);
  std::vector<ZYLFace*> two = one;
  for (ZYLFace* face : OperatorPositionsFaces(far)) two.push_back(face);
  const struct {
    const char* name;
    std::vector<ZYLFace*>* faces;
    ZYLMathPoint point;
    short expected;
  } rows[] = {
      {"cube centre", &one, ZYLMathPoint(0.5, 0.5, 0.5), -1},
      {"near a corner inside", &one, ZYLMathPoint(0.95, 0.05, 0.9), -1},
      {"10 units away", &one, ZYLMathPoint(10.5, 0.5, 0.5), 1},
      {"on the bottom face", &one, ZYLMathPoint(0.5, 0.25, 0), 0},
      {"on a side face", &one, ZYLMathPoint(1, 0.5, 0.3), 0},
      {"in the second cube", &two, ZYLMathPoint(2.5, 0.5, 0.5), -1},
      {"between the cubes", &two, ZYLMathPoint(1.5, 0.5, 0.5), 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(op.CalculatePosition(row.faces->data(), nullptr, static_cast<long>(row.faces->size()), row.point),
              row.expected);
  }
  // No face: nothing holds the point.
  EXPECT_EQ(op.CalculatePosition(nullptr, nullptr, 0, ZYLMathPoint(0, 0, 0)), 1);
}

// A point outside the faces' boxes is out before any ray: an operator
// without factory answers it, and refuses a point the rays must decide.
TEST_F(OperatorPositionsTest, TheBoxTestNeedsNoFactoryTheRaysDo) {
  std::vector<ZYLFace*> faces = OperatorPositionsFaces(*cube);
  ZYLTopologicalOperator bare(nullptr, nullptr, nullptr);
  EXPECT_EQ(bare.CalculatePosition(faces.data(), nullptr, 6, ZYLMathPoint(10.5, 0.5, 0.5)), 1);
  EXPECT_EQ(RaisedId([&] { bare.CalculatePosition(faces.data(), nullptr, 6, ZYLMathPoint(0.5, 0.5, 0.5)); }),
            ZYLSubdErrAbort);
  const ZYLSurParam middle(0.5, 0.5);
  EXPECT_EQ(RaisedId([&] { bare.CalculatePosition(faces[0], middle, nullptr); }), ZYLSubdErrAbort);
  // Missing faces are refused.
  EXPECT_EQ(RaisedId([&] { op.CalculatePosition(nullptr, nullptr, 6, ZYLMathPoint(0.5, 0.5, 0.5)); }),
            ZYLTopErrMissingObject);
  faces[3] = nullptr;
  EXPECT_EQ(RaisedId([&] { op.CalculatePosition(faces.data(), nullptr, 6, ZYLMathPoint(0.5, 0.5, 0.5)); }),
            ZYLTopErrMissingObject);
  EXPECT_EQ(RaisedId([&] { op.CalculatePosition(static_cast<ZYLFace*>(nullptr), middle, nullptr); }),
            ZYLTopErrMissingObject);
}

// A square [0, 4]^2 with a hole [1, 3]^2, in its plane's parameters.
TEST_F(OperatorPositionsTest, ParameterPointAgainstTheLoopsOfAFace) {
  PlanarFaces planar(factory);
  ZYLPlane* plane = planar.Plane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLFace* face = planar.Face(plane, {{1, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}}, {-1, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}}});
  double wide = 0.2;
  const struct {
    const char* name;
    ZYLSurParam point;
    double* tolerance;
    short expected;
  } rows[] = {
      {"in the material", ZYLSurParam(0.5, 2), nullptr, -1},
      {"in the hole", ZYLSurParam(2, 2), nullptr, 1},
      {"on the hole's edge", ZYLSurParam(1, 2), nullptr, 2},
      {"on the outer edge", ZYLSurParam(2, 0), nullptr, 2},
      {"outside", ZYLSurParam(5, 5), nullptr, 1},
      {"near the hole, resolution", ZYLSurParam(0.9, 2), nullptr, -1},
      {"near the hole, wide tolerance", ZYLSurParam(0.9, 2), &wide, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(op.CalculatePosition(face, row.point, row.tolerance), row.expected);
  }
}

// Face 0 of the cube lies in z = 0 with u along y and v along x.
TEST_F(OperatorPositionsTest, ParameterPointThroughTheBoundingFace) {
  ZYLSubdParametersScope run(&factory);
  ZYLFace* face = OperatorPositionsFaces(*cube)[0];
  ZYLCell* side = cube->Edge(0, 2).first->GetCellInterface();
  const struct {
    const char* name;
    ZYLSurParam point;
    short expected;
    ZYLCell* edge;
  } rows[] = {
      {"inside", ZYLSurParam(0.5, 0.5), -1, nullptr},
      {"outside", ZYLSurParam(2, 2), 1, nullptr},
      {"on the edge from 0 to 2", ZYLSurParam(0.5, 0), 0, side},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLEdge* edge = reinterpret_cast<ZYLEdge*>(&op);  // any value: the call sets it
    ZYLCrvParam parameter(-1);
    EXPECT_EQ(op.CalculatePosition(face, row.point, &edge, parameter, nullptr), row.expected);
    EXPECT_EQ(static_cast<ZYLCell*>(edge), row.edge);
    if (row.edge) {
      EXPECT_NEAR(parameter.GetParam(), 0.5, 1e-9);
    }
  }
  ZYLCrvParam parameter;
  EXPECT_EQ(RaisedId([&] { op.CalculatePosition(nullptr, ZYLSurParam(0, 0), nullptr, parameter, nullptr); }),
            ZYLSubdErrAbort);
}

// The cube's shell turned to run along its volume, as the boolean does
// before asking positions.
class OperatorVolumePositionsTest : public OperatorPositionsTest {
 protected:
  void SetUp() override {
    OperatorPositionsTest::SetUp();
    cube->body->Activate();
    cube->shell->Invert();
    cube->shell->SetOriVsFederator(ZYLSubdTrue);
  }
  ZYLVolume* Volume() const { return dynamic_cast<ZYLVolume*>(cube->volume->GetCellInterface()); }
  ZYLSubdParametersScope run{&factory};
};

TEST_F(OperatorVolumePositionsTest, PointAgainstTheVolumeLeavesNoComposite) {
  ZYLSubdVolume* subd = cube->volume->GetSubdVolume();
  const struct {
    const char* name;
    ZYLMathPoint point;
    short expected;
  } rows[] = {
      {"centre", ZYLMathPoint(0.5, 0.5, 0.5), -1},
      {"far away", ZYLMathPoint(10, 10, 10), 1},
      {"beside a face", ZYLMathPoint(1.5, 0.5, 0.5), 1},
      {"on a face", ZYLMathPoint(0.5, 0.5, 1), 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(op.CalculatePosition(Volume(), row.point), row.expected);
    EXPECT_EQ(subd->RetrieveCompositeVolume(), nullptr);
    EXPECT_EQ(cube->shell->GetComposite(), nullptr);
  }
  EXPECT_EQ(RaisedId([&] { op.CalculatePosition(static_cast<ZYLVolume*>(nullptr), ZYLMathPoint(0, 0, 0)); }),
            ZYLTopErrMissingObject);
}

// A query uses the operator's own factory and leaves the engine's current
// factory as it found it, whatever factory an earlier operator that is gone
// worked with.
TEST_F(OperatorVolumePositionsTest, EachOperatorUsesItsOwnFactory) {
  auto* alone = new ZYLGeoFactoryKRN();
  {
    Cube elsewhere(*alone, ZYLMathPoint(0, 0, 0), 1, true);
    elsewhere.body->Activate();
    elsewhere.shell->Invert();
    elsewhere.shell->SetOriVsFederator(ZYLSubdTrue);
    std::vector<ZYLFace*> faces = OperatorPositionsFaces(elsewhere);
    auto* first = new ZYLTopologicalOperator(alone, nullptr, nullptr);
    {
      ZYLSubdFactoryScope none(nullptr);
      EXPECT_EQ(first->CalculatePosition(dynamic_cast<ZYLVolume*>(elsewhere.volume->GetCellInterface()),
                                         ZYLMathPoint(0.5, 0.5, 0.5)),
                -1);
      EXPECT_EQ(first->CalculatePosition(faces.data(), nullptr, 6, ZYLMathPoint(0.5, 0.5, 0.5)), -1);
      EXPECT_EQ(IsFactorySet(), 0);
    }
    delete first;
  }
  delete alone;
  cube->body->Activate();
  // The faces query leaves no box in the faces: the volume query after it
  // computes the shell's own.
  std::vector<ZYLFace*> faces = OperatorPositionsFaces(*cube);
  EXPECT_EQ(op.CalculatePosition(faces.data(), nullptr, 6, ZYLMathPoint(0.5, 0.5, 0.5)), -1);
  EXPECT_EQ(op.CalculatePosition(Volume(), ZYLMathPoint(0.25, 0.5, 0.5)), -1);
  EXPECT_EQ(op.CalculatePosition(faces[0], ZYLSurParam(0.5, 0), nullptr), 2);
  SetFactory(&factory);
}

}  // namespace
