// The debug entry points called by hand: where a face and a parallel face
// are confused (counts printed, points found or none), the refusal of a
// single sample, the boundary check of a sound box body, and the error
// shell of an entry point whose engine step raises (answer 0, message
// printed, the engine's parameters and factory back at rest, no work body
// left in the factory).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DebugZYL3DTopology.h"
#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLDomain.h"
#include "ZYLCXShell.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLPoint.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr double DebugEntrySide = 10;
constexpr int DebugEntryRed = 0, DebugEntryGreen = 1;
constexpr int DebugEntryFull = 15;
constexpr double DebugEntryConfusion = 0.1;
constexpr double DebugEntrySearch = 1;

// Records the colour given to each object while installed.
class DebugEntryColours : public ZYLKRNDebug {
 public:
  DebugEntryColours() { previous = Install(this); }
  ~DebugEntryColours() override { Install(previous); }
  DebugEntryColours(const DebugEntryColours&) = delete;
  DebugEntryColours& operator=(const DebugEntryColours&) = delete;
  ZYLKRNDebug* previous = nullptr;
  std::map<ZYLKRNObject*, std::array<int, 3>> colours;

 protected:
  int _CheckUpwardLinksIsOn() override { return 0; }
  int _CheckUpwardLinksTemporaryChange(int) override { return 0; }
  void _PutColor(ZYLKRNObject* object, int r, int g, int b) override { colours[object] = {r, g, b}; }
};

class DebugEntryPointsTest : public ::testing::Test {
 protected:
  // A square face of side DebugEntrySide at height z, parallel to xy.
  ZYLFace* Square(double z) {
    ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, z), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    return faces.Face(plane, {{1, {{0, 0}, {DebugEntrySide, 0}, {DebugEntrySide, DebugEntrySide}, {0, DebugEntrySide}}}});
  }
  static int64_t LiveBodies() { return ZYLCXBody::cganew.nballoc - ZYLCXBody::cganew.nbfree; }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
};

TEST_F(DebugEntryPointsTest, ConfusionOfParallelFaces) {
  struct Row {
    const char* name;
    double height;
    int counted;  // samples inside the target's enlarged box
    int found;    // points within the search distance
    bool confused;
  };
  // 3 x 3 samples; the target's box grows by ten search distances.
  const Row rows[] = {
      {"within the confusion distance", DebugEntryConfusion / 2, 9, 9, true},
      {"beyond confusion, within search", DebugEntrySearch / 2, 9, 9, false},
      {"beyond search, inside the box", DebugEntrySearch * 5, 9, 0, false},
      {"outside the enlarged box", DebugEntrySearch * 50, 0, 0, false},
  };
  ZYLFace* sampled = Square(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLFace* target = Square(row.height);
    ZYLListPtrZYLPoint points;
    double lowU = -1, highU = -1, lowV = -1, highV = -1;
    DebugEntryColours colours;
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    DebugZYL3DTopology::ComputeConfusion(&factory, sampled, target, 3, 3, DebugEntryConfusion, DebugEntrySearch, 0,
                                         0, &points, lowU, highU, lowV, highV);
    const std::string text = out.text.str();
    EXPECT_NE(text.find("Evaluation on the surface inside limits: U=[0,10]  V=[0,10]"), std::string::npos) << text;
    EXPECT_NE(text.find("Number of evaluation on curve or surface     : 9\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Number of inclusion point to curve or surface: " + std::to_string(row.counted) + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Number of points solution                    : " + std::to_string(row.found) + "\n"),
              std::string::npos)
        << text;
    ASSERT_EQ(points.Size(), row.found);
    for (int i = 1; i <= points.Size(); ++i) {
      ZYLPoint* point = points[i];
      EXPECT_TRUE(point->IsExplicit());
      EXPECT_NEAR(point->GetMathPoint().GetZ(), row.height, 1e-9);
      // Green when confused with its sample, red otherwise.
      const std::array<int, 3>& colour = colours.colours[point];
      EXPECT_EQ(colour[row.confused ? DebugEntryGreen : DebugEntryRed], DebugEntryFull);
      EXPECT_EQ(colour[row.confused ? DebugEntryRed : DebugEntryGreen], 0);
    }
    if (row.found) {
      // The box of the sample parameters that found points: every sample.
      EXPECT_DOUBLE_EQ(lowU, 0);
      EXPECT_DOUBLE_EQ(highU, DebugEntrySide);
      EXPECT_DOUBLE_EQ(lowV, 0);
      EXPECT_DOUBLE_EQ(highV, DebugEntrySide);
    } else {
      EXPECT_EQ(lowU, -1);
      EXPECT_EQ(highV, -1);
    }
  }
}

// With the face restriction and given limits wider than the face, the
// samples beyond the face are evaluated but not counted.
TEST_F(DebugEntryPointsTest, SamplesBeyondARestrictingFaceAreEvaluatedNotCounted) {
  ZYLFace* sampled = Square(0);
  ZYLFace* target = Square(DebugEntryConfusion / 2);
  ZYLListPtrZYLPoint points;
  double lowU = 0, highU = 2 * DebugEntrySide, lowV = 0, highV = DebugEntrySide;
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  DebugZYL3DTopology::ComputeConfusion(&factory, sampled, target, 3, 3, DebugEntryConfusion, DebugEntrySearch, 1, 1,
                                       &points, lowU, highU, lowV, highV);
  const std::string text = out.text.str();
  EXPECT_NE(text.find("Evaluation on the surface inside limits: U=[0,20]  V=[0,10]"), std::string::npos) << text;
  EXPECT_NE(text.find("Number of evaluation on curve or surface     : 9\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Number of inclusion point to curve or surface: 6\n"), std::string::npos) << text;
  EXPECT_EQ(points.Size(), 6);
  EXPECT_DOUBLE_EQ(lowU, 0);
  EXPECT_DOUBLE_EQ(highU, DebugEntrySide);
}

// The body form is the body's own check, over its shell domains here: two
// squares apart do not meet; the engine's current factory is the one
// before, or none.
TEST_F(DebugEntryPointsTest, TheBodyChecksItsShellDomains) {
  ZYLShell* shell = faces.bodyItf->CreateShell(1);
  for (const double z : {0.0, 5.0}) {
    ZYLFace* square = faces.Face(faces.Plane(ZYLMathPoint(0, 0, z), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
                                 {{1, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}}});
    dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(square->GetImpl()), 1);
  }
  faces.bodyItf->AddDomain(shell);
  ZYLGeoFactoryKRN other;
  SetFactory(&other);
  EXPECT_EQ(DebugZYL3DTopology::ShellIntersecting(faces.bodyItf), 0);
  EXPECT_EQ(GetFactory(), static_cast<ZYLGeoFactory*>(&other));
  SetFactory(nullptr);
  EXPECT_EQ(DebugZYL3DTopology::ShellIntersecting(faces.bodyItf), 0);
  EXPECT_EQ(IsFactorySet(), 0);
  SetFactory(&factory);
  EXPECT_EQ(DebugZYL3DTopology::ShellIntersecting(&factory, shell), 0);
  ZYLCXBody::CheckActivation();
}

TEST_F(DebugEntryPointsTest, FewerThanTwoSamplesAreRefused) {
  ZYLFace* sampled = Square(0);
  ZYLFace* target = Square(DebugEntryConfusion / 2);
  ZYLListPtrZYLPoint points;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  for (const std::pair<int, int>& samples : std::vector<std::pair<int, int>>{{1, 3}, {3, 1}, {0, 0}, {-2, 3}}) {
    const int u = samples.first, v = samples.second;
    SCOPED_TRACE(std::to_string(u) + " x " + std::to_string(v));
    EXPECT_EQ(RaisedId([&] {
                DebugZYL3DTopology::ComputeConfusion(&factory, sampled, target, u, v, DebugEntryConfusion,
                                                     DebugEntrySearch, 0, 0, &points, lowU, highU, lowV, highV);
              }),
              ZYLTopErrInvalid);
    EXPECT_EQ(points.Size(), 0);
  }
}

TEST_F(DebugEntryPointsTest, SoundBoxBodyHasNoSelfIntersectingFace) {
  ZYLVolume* volume = faces.bodyItf->CreateVolume();
  faces.Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 2, 3), volume, 1);
  ZYLLump* lump = faces.bodyItf->CreateLump();
  lump->AddCell(volume, 1);
  faces.bodyItf->AddDomain(lump);
  EXPECT_EQ(DebugZYL3DTopology::FaceIntersecting(faces.bodyItf), 0);
  // A bow-tie face alone in the body: its boundary meets itself.
  ZYLPlane* plane = faces.Plane(ZYLMathPoint(5, 5, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLFace* bowTie = faces.Face(plane, {{1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}}});
  EXPECT_EQ(DebugZYL3DTopology::FaceIntersecting(bowTie), 1);
  ZYLCXBody::CheckActivation();
}

// An engine step that raises inside the entry point: the answer is 0, the
// message is printed, and nothing of the run stays.
TEST_F(DebugEntryPointsTest, ErrorShellLeavesTheEngineAtRest) {
  ZYLFace* face = Square(0);
  ZYLListPtrZYLCell edges;
  face->GetBoundingCells(edges, 1);
  ASSERT_GT(edges.Size(), 0);
  auto* edge = dynamic_cast<ZYLEdge*>(edges[1]);
  ZYLSubdParameters* parameters = GetParameters();
  ZYLCXBody* active = parameters->GetActiveBody();
  const int64_t bodies = LiveBodies();
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(DebugZYL3DTopology::RelimitFace(&factory, face, nullptr), 0);
  // The face is untouched by the work body's removal.
  EXPECT_EQ(DebugZYL3DTopology::FaceIntersecting(face), 0);
  // The separation of a wire's edge by a face is not written yet: the
  // split stops on its error, whose message is printed.
  EXPECT_EQ(DebugZYL3DTopology::SplitEdge(&factory, face, edge), 0);
  const std::string text = out.text.str();
  EXPECT_NE(text.find("A virtual method is unexpectedly called at runtime."), std::string::npos) << text;
  EXPECT_EQ(GetParameters(), parameters);
  EXPECT_EQ(parameters->GetActiveBody(), active);
  EXPECT_EQ(parameters->GetSubdSession(), ZYLSubdFalse);
  EXPECT_EQ(parameters->GetInterTopoResult(), nullptr);
  EXPECT_EQ(GetFactory(), &factory);
  EXPECT_EQ(LiveBodies(), bodies);
}

}  // namespace
