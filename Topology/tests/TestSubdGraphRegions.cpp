// The planar graph of a face nothing cuts: its loops become one region per
// face (holes included) and that region rebuilds the face with its own
// loops. Faces are drawn in the plane z = 0 with the planar-face fixture.
#include <gtest/gtest.h>

#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdContourMax.h"
#include "ZYLSubdContourMin.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGraph.h"
#include "ZYLSubdGraphFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

using Corners = std::vector<ZYLSurParam>;
const Corners SubdGraphRegionsSquare{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const Corners SubdGraphRegionsHole{{1, 1}, {1, 2}, {2, 2}, {2, 1}};

class SubdGraphRegionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  ZYLSubdFaceSurface* Face(const std::vector<PlanarRing>& rings) {
    ZYLFace* face = faces.Face(plane, rings);
    return dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace();
  }
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* plane = nullptr;
};

}  // namespace

TEST_F(SubdGraphRegionsTest, UncutFacesGiveOneRegionEach) {
  struct Case {
    const char* name;
    std::vector<PlanarRing> rings;
    int32_t holes;
  };
  const Case cases[] = {{"square", {{1, SubdGraphRegionsSquare}}, 0},
                        {"square with a hole", {{1, SubdGraphRegionsSquare}, {-1, SubdGraphRegionsHole}}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLSubdFaceSurface* face = Face(c.rings);
    ZYLSubdBar::ResetIds();
    ZYLSubdPath::ResetIds();
    ZYLSubdGraph graph;
    const uint32_t raised = RaisedId([&] {
      face->CreateGraphObjects(&graph);
      graph.SelectBoundaryTwinBars();
      graph.CreateConnectedBarSets();
      graph.BuildClosedPaths();
      graph.BuildContourTree();
      graph.CreateGraphFaces();
    });
    ZYLSubdArrayOccurenceP results(2);
    ZYLCXEdgeDomain* outer = face->GetDomains()[0]->CastToLoop();
    if (raised == 0) {
      EXPECT_EQ(RaisedId([&] { graph.CreateFaces(face, &results); }), 0u);
      ASSERT_EQ(results.GetCount(), 1);
      auto* rebuilt = dynamic_cast<ZYLSubdFace*>((*static_cast<const ZYLSubdArrayOccurenceP*>(&results))[0]);
      ASSERT_NE(rebuilt, nullptr);
      EXPECT_EQ(outer->RetrieveFace(), rebuilt);
      EXPECT_EQ(rebuilt->GetDomains().Size(), 1 + c.holes);
    }
    EXPECT_EQ(raised, 0u);
    if (raised == 0) {
      ASSERT_EQ(graph.GetGraphFaces()->GetCount(), 1);
      EXPECT_EQ((*graph.GetGraphFaces())[0]->GetHoles()->GetCount(), c.holes);
      ZYLSubdContourMin* root = graph.GetRootContour();
      ASSERT_EQ(root->GetContourMaxs()->GetCount(), 1);
      EXPECT_EQ((*root->GetContourMaxs())[0]->GetContainsAll(), ZYLSubdTrue);
    }
    EXPECT_EQ(RaisedId([&] { graph.Clean(); }), 0u);
  }
}
