// The planar graph of a face nothing cuts: its loops become one region per
// face (holes included) and that region rebuilds the face with its own
// loops. Faces are drawn in the plane z = 0 with the planar-face fixture.
#include <gtest/gtest.h>

#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLKRNContainer.h"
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
// Takes uncut faces through the whole graph, from boundary bars to rebuilt face, once to success
// and once to a failure in the last step. Face() draws the rings and returns the subdivision face
// behind them; the graph calls then run in a fixed order, each working on what the earlier ones
// built. CreateFaces comes last and moves the source face's own loops into the new face, so the
// tests keep loop pointers from before it and look afterwards at which face holds them.
const Corners SubdGraphRegionsSquare{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
// Listed clockwise, the opposite turn to the square's corners.
const Corners SubdGraphRegionsHole{{1, 1}, {1, 2}, {2, 2}, {2, 1}};

class SubdGraphRegionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This cannot be done when run is constructed: faces, which holds the body, is declared after
    // it.
    run.Get().SetActiveBody(faces.body);
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  ZYLSubdFaceSurface* Face(const std::vector<PlanarRing>& rings) {
    ZYLFace* face = faces.Face(plane, rings);
    return dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace();
  }
  // Declaration order matters: run and faces both refer to factory, so it must be built before
  // them and destroyed after them.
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
  // The first value of a ring is its location: 1 for the outer loop, -1 for a hole.
  const Case cases[] = {{"square", {{1, SubdGraphRegionsSquare}}, 0},
                        {"square with a hole", {{1, SubdGraphRegionsSquare}, {-1, SubdGraphRegionsHole}}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLSubdFaceSurface* face = Face(c.rings);
    ZYLSubdBar::ResetIds();
    ZYLSubdPath::ResetIds();
    ZYLSubdGraph graph;
    // Kept rather than asserted at once, so that a failed build still reaches Clean below; the
    // checks on results run only when it is 0.
    const uint32_t raised = RaisedId([&] {
      face->CreateGraphObjects(&graph);
      graph.SelectBoundaryTwinBars();
      graph.CreateConnectedBarSets();
      graph.BuildClosedPaths();
      graph.BuildContourTree();
      graph.CreateGraphFaces();
    });
    ZYLSubdArrayOccurenceP results(2);
    // Read before the export, while the loop still belongs to the source face; RetrieveFace must
    // then name the rebuilt one.
    ZYLCXEdgeDomain* outer = face->GetDomains()[0]->CastToLoop();
    if (raised == 0) {
      EXPECT_EQ(RaisedId([&] { graph.CreateFaces(face, &results); }), 0u);
      ASSERT_EQ(results.GetCount(), 1);
      auto* rebuilt = dynamic_cast<ZYLSubdFace*>((*static_cast<const ZYLSubdArrayOccurenceP*>(&results))[0]);
      ASSERT_NE(rebuilt, nullptr);
      EXPECT_EQ(outer->RetrieveFace(), rebuilt);
      // One outer loop plus the holes: 1 for the plain square, 2 for the square with a hole.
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

// The export of a region fails after it took the face's own loops: the
// loops go back to the face, where they were and turned as they were, and
// the half-built piece leaves the body.
TEST_F(SubdGraphRegionsTest, FailedExportGivesTheLoopsBackAndDropsThePiece) {
  ZYLSubdFaceSurface* face = Face({{1, SubdGraphRegionsSquare}, {-1, SubdGraphRegionsHole}});
  ZYLSubdBar::ResetIds();
  ZYLSubdPath::ResetIds();
  ZYLSubdGraph graph;
  ASSERT_EQ(RaisedId([&] {
              face->CreateGraphObjects(&graph);
              graph.SelectBoundaryTwinBars();
              graph.CreateConnectedBarSets();
              graph.BuildClosedPaths();
              graph.BuildContourTree();
              graph.CreateGraphFaces();
            }),
            0u);
  ASSERT_EQ(graph.GetGraphFaces()->GetCount(), 1);
  // A hole without a path cannot be exported: it comes after both loops
  // were taken.
  (*graph.GetGraphFaces())[0]->AddContour(new ZYLSubdContourMax);
  // Saved before the failing call, so the checks compare the very same loop objects and their
  // orientations, not equal copies.
  ZYLCXEdgeDomain* loops[2] = {face->GetDomains()[0]->CastToLoop(), face->GetDomains()[1]->CastToLoop()};
  const short orientations[2] = {loops[0]->GetOriVsFace(), loops[1]->GetOriVsFace()};
  ZYLKRNContainer* container = face->GetClass()->GetContainer();
  ASSERT_NE(container, nullptr);
  // A half-built piece left in the container would make this count larger after the failure.
  const size_t objects = container->GetObjectCount();
  ZYLSubdArrayOccurenceP results(2);
  EXPECT_EQ(RaisedId([&] { graph.CreateFaces(face, &results); }), ZYLSubdErrAbort);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(container->GetObjectCount(), objects);
  ASSERT_EQ(face->GetDomains().Size(), 2);
  const short locations[2] = {1, -1};
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(loops[i]->RetrieveFace(), face);
    EXPECT_EQ(loops[i]->GetLocation(), locations[i]);
    EXPECT_EQ(loops[i]->GetOriVsFace(), orientations[i]);
    // Starts at 0, which is neither location, so a Locate that writes nothing fails the last
    // check.
    short held = 0;
    EXPECT_GE(face->GetDomains().Locate(loops[i], held), 0);
    EXPECT_EQ(held, locations[i]);
  }
  EXPECT_EQ(RaisedId([&] { graph.Clean(); }), 0u);
}
