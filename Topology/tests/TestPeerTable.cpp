// The peer solids: each description built in both kernels with the same
// cells, and our body measured through its converted shape as Open
// CASCADE measures its own primitive.
#include <gtest/gtest.h>

#include <cmath>

#include "TestPeerSolids.h"
#include "TestSubdVolumeMeasure.h"
#include "ZYLBody.h"
#include "ZYLCXShell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"

namespace {

struct PeerInputRow {
  const char* name;
  PeerSolid solid;
  PeerCounts counts;
};

const PeerInputRow kPeerInputs[] = {
    {"unit cube", PeerBox(0, 0, 0, 1, 1, 1), {6, 12, 8}},
    {"moved box", PeerBox(-1.5, 2, 0.25, 2, 0.5, 3), {6, 12, 8}},
    {"cylinder", PeerCylinder(0, 0, 0, 1, 2), {3, 3, 2}},
    {"moved cylinder", PeerCylinder(3, -1, 0.5, 0.75, 4), {3, 3, 2}},
    {"sphere", PeerSphere(0, 0, 0, 1), {1, 1, 2}},
    {"moved sphere", PeerSphere(1, 2, 3, 2.5), {1, 1, 2}},
};

class PeerInputs : public ::testing::TestWithParam<PeerInputRow> {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  ZYLGeoFactoryKRN factory;

 private:
  int _previousCheck = 0;
};

TEST_P(PeerInputs, BothKernelsBuildTheSameCells) {
  const PeerInputRow& row = GetParam();
  ZYLBody* body = BuildPeerBody(factory, row.solid);
  const TopoDS_Shape peer = BuildPeerShape(row.solid);
  EXPECT_EQ(PeerCountBody(body), row.counts);
  EXPECT_EQ(PeerCountShape(peer), row.counts);
  const std::vector<ZYLCXShell*> shells = PeerShells(body);
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_TRUE(shells[0]->IsClosed());
  EXPECT_EQ(SubdShellEuler(shells[0]), 2);
}

// The converter is the measure of our results: on the inputs it must give
// Open CASCADE's own volume and a valid closed solid of the same cells.
TEST_P(PeerInputs, ConvertedBodyMeasuresAsThePeer) {
  const PeerInputRow& row = GetParam();
  ZYLBody* body = BuildPeerBody(factory, row.solid);
  const TopoDS_Shape peer = BuildPeerShape(row.solid);
  const PeerConversion converted = PeerShapeOfBody(body);
  ASSERT_TRUE(converted.failure.empty()) << converted.failure;
  EXPECT_TRUE(PeerValid(converted.shape));
  EXPECT_TRUE(PeerValid(peer));
  EXPECT_EQ(PeerCountShape(converted.shape), row.counts);
  const double expected = PeerVolume(peer);
  EXPECT_GT(expected, 0);
  EXPECT_NEAR(PeerVolume(converted.shape), expected, 1e-6 * expected);
}

INSTANTIATE_TEST_SUITE_P(Solids, PeerInputs, ::testing::ValuesIn(kPeerInputs),
                         [](const ::testing::TestParamInfo<PeerInputRow>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
