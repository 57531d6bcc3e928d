// A loop in the cut of its face: meeting an intersection edge or another
// loop only where their parameter boxes overlap, the disconnection of a
// loop nothing touched, the refusals of the loop's cut operations, its
// isolation, and the face's entry into its cut. Faces are drawn in the
// plane z = 0 with the planar-face fixture (every side a p-line).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGraph.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPath.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

using Corners = std::vector<ZYLSurParam>;

const Corners SubdLoopGraphUnitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Corners SubdLoopGraphFarSquare{{5, 5}, {6, 5}, {6, 6}, {5, 6}};
const Corners SubdLoopGraphTriangle{{0, 0}, {10, 0}, {0, 10}};
// A hole near the triangle's long side: every box of the hole overlaps the
// long side's box, no edge meets it.
const Corners SubdLoopGraphHole{{1, 1}, {1, 2}, {2, 2}, {2, 1}};

class SubdLoopGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  ZYLSubdFaceSurface* Face(const std::vector<PlanarRing>& rings) {
    ZYLFace* face = faces.Face(plane, rings);
    return dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace();
  }
  static ZYLCXEdgeDomain* Loop(ZYLSubdFace* face, int32_t i) { return face->GetDomains()[i]->CastToLoop(); }
  // A subdivision edge on the p-line from a to b.
  std::unique_ptr<ZYLSubdEdge> Segment(const ZYLSurParam& a, const ZYLSurParam& b) {
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, a, b));
    return std::make_unique<ZYLSubdEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
  }
  static std::vector<ZYLSubdBoundingEdge*> Ring(ZYLCXEdgeDomain* loop) {
    std::vector<ZYLSubdBoundingEdge*> ring;
    if (ZYLSubdBoundingEdge* use = loop->GetFirstEdge()) do {
        ring.push_back(use);
        use = use->GetNextInEdgeDomain();
      } while (use != loop->GetFirstEdge());
    return ring;
  }
  // Whether the loop or one of its edges carries anything from a meeting.
  static bool Touched(ZYLCXEdgeDomain* loop) {
    if (loop->ZYLKRNObject::IsTouched()) return true;
    for (ZYLSubdBoundingEdge* use : Ring(loop))
      if (use->GetLowerDimContentsCount() > 0 || use->GetIsoDimContentsCount() > 0) return true;
    return false;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* plane = nullptr;
};

TEST_F(SubdLoopGraphTest, NothingMeetsWhereNothingOverlaps) {
  struct Case {
    const char* name;
    std::vector<std::vector<PlanarRing>> faces;  // one or two faces
    bool withEdge;                               // the first loop against a far edge
  };
  const std::vector<Case> cases = {
      {"loop and edge, boxes apart", {{{1, SubdLoopGraphUnitSquare}}}, true},
      {"two loops, boxes apart", {{{1, SubdLoopGraphUnitSquare}}, {{1, SubdLoopGraphFarSquare}}}, false},
      {"outer loop and hole, boxes over, edges apart", {{{1, SubdLoopGraphTriangle}, {-1, SubdLoopGraphHole}}}, false},
  };
  for (const Case& c : cases) {
    std::vector<ZYLCXEdgeDomain*> loops;
    for (const auto& rings : c.faces) {
      ZYLSubdFace* face = Face(rings);
      for (int32_t i = 0; i < face->GetDomains().Size(); ++i) loops.push_back(Loop(face, i));
    }
    std::vector<size_t> sizes;
    for (ZYLCXEdgeDomain* loop : loops) {
      loop->Hermetise();
      ASSERT_EQ(loop->IsHermetic(), ZYLSubdTrue) << c.name;
      sizes.push_back(Ring(loop).size());
    }
    if (c.withEdge) {
      std::unique_ptr<ZYLSubdEdge> edge = Segment({5, 5}, {6, 5});
      EXPECT_EQ(RaisedId([&] { loops[0]->IntersectTopology(edge.get()); }), 0u) << c.name;
      EXPECT_EQ(edge->GetLowerDimContentsCount(), 0) << c.name;
    } else {
      ASSERT_EQ(loops.size(), 2u);
      EXPECT_EQ(RaisedId([&] { loops[0]->IntersectTopology(loops[1]); }), 0u) << c.name;
    }
    for (size_t i = 0; i < loops.size(); ++i) {
      EXPECT_FALSE(Touched(loops[i])) << c.name << ", loop " << i;
      EXPECT_EQ(Ring(loops[i]).size(), sizes[i]) << c.name << ", loop " << i;
      loops[i]->Dishermetise();
    }
  }
}

TEST_F(SubdLoopGraphTest, CrossingsAreFoundThroughTheBoxes) {
  // A second square across a corner of the first meets it on two sides,
  // and both loops are marked.
  ZYLCXEdgeDomain* first = Loop(Face({{1, {{20, 0}, {30, 0}, {30, 10}, {20, 10}}}}), 0);
  ZYLCXEdgeDomain* second = Loop(Face({{1, {{25, 5}, {35, 5}, {35, 15}, {25, 15}}}}), 0);
  first->Hermetise();
  second->Hermetise();
  ASSERT_EQ(RaisedId([&] { first->IntersectTopology(second); }), 0u);
  EXPECT_TRUE(first->ZYLKRNObject::IsTouched());
  EXPECT_TRUE(second->ZYLKRNObject::IsTouched());
  int32_t met = 0;
  for (ZYLSubdBoundingEdge* use : Ring(first)) met += use->GetLowerDimContentsCount() > 0 ? 1 : 0;
  EXPECT_EQ(met, 2);
  // No cut takes the crossing vertices here: they go with the sides'
  // contents.
  for (ZYLCXEdgeDomain* loop : {first, second})
    for (ZYLSubdBoundingEdge* use : Ring(loop)) use->CleanContents();
}

TEST_F(SubdLoopGraphTest, CompatibleCrossingLoopsSplitTheSidesMet) {
  // Two squares across a corner: two sides of each are cut once, each
  // loop ends with six edges and stays closed; when the first edge of the
  // loop is one of the sides cut, the walk goes on from its pieces.
  const Corners fixed{{20, 0}, {30, 0}, {30, 10}, {20, 10}};
  struct Case {
    const char* name;
    Corners across;
  };
  const std::vector<Case> cases = {
      {"across the far corner", {{25, 5}, {35, 5}, {35, 15}, {25, 15}}},
      {"across the corner of the first edge", {{15, -5}, {25, -5}, {25, 5}, {15, 5}}},
  };
  for (const Case& c : cases) {
    ZYLCXEdgeDomain* first = Loop(Face({{1, fixed}}), 0);
    ZYLCXEdgeDomain* second = Loop(Face({{1, c.across}}), 0);
    ZYLSubdBoundingEdge* firstEdge = first->GetFirstEdge();
    first->Hermetise();
    second->Hermetise();
    ASSERT_EQ(RaisedId([&] { first->Compatible(second); }), 0u) << c.name;
    for (ZYLCXEdgeDomain* loop : {first, second}) {
      EXPECT_EQ(Ring(loop).size(), 6u) << c.name;
      EXPECT_EQ(loop->IsClosed(), 1) << c.name;
      EXPECT_EQ(loop->IsHermetic(), ZYLSubdFalse) << c.name;
    }
    if (c.across[0].GetParamV() < 0) {
      EXPECT_NE(first->GetFirstEdge(), firstEdge) << c.name;
    }
  }
}

TEST_F(SubdLoopGraphTest, CompatibleLoopsApartLeavesBothWholeAndOpen) {
  // The intersection needs the gaps, the split that follows needs them
  // gone: both loops come out without gaps, untouched and unsplit.
  ZYLSubdFace* face = Face({{1, SubdLoopGraphTriangle}, {-1, SubdLoopGraphHole}});
  ZYLCXEdgeDomain* outer = Loop(face, 0);
  ZYLCXEdgeDomain* hole = Loop(face, 1);
  outer->Hermetise();
  hole->Hermetise();
  EXPECT_EQ(RaisedId([&] { outer->Compatible(hole); }), 0u);
  for (ZYLCXEdgeDomain* loop : {outer, hole}) {
    EXPECT_EQ(loop->IsHermetic(), ZYLSubdFalse);
    EXPECT_FALSE(Touched(loop));
  }
  EXPECT_EQ(Ring(outer).size(), 3u);
  EXPECT_EQ(Ring(hole).size(), 4u);
}

TEST_F(SubdLoopGraphTest, DisconnectOfAnUntouchedLoopSplitsNothing) {
  ZYLSubdFace* face = Face({{1, SubdLoopGraphUnitSquare}});
  ZYLCXEdgeDomain* loop = Loop(face, 0);
  const std::vector<ZYLSubdBoundingEdge*> before = Ring(loop);
  for (ZYLSubdBoundingEdge* use : before) dynamic_cast<ZYLCXEdge*>(use->GetClass())->SetReportDone(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { loop->Disconnect(); }), 0u);
  EXPECT_EQ(Ring(loop), before);
  for (ZYLSubdBoundingEdge* use : before)
    EXPECT_EQ(dynamic_cast<ZYLCXEdge*>(use->GetClass())->GetReportDone(), ZYLSubdFalse);
  EXPECT_EQ(face->GetFlattened(), ZYLSubdFalse);
  // The touched state follows: nothing on the loop.
  loop->CalculateTouched();
  EXPECT_FALSE(loop->ZYLKRNObject::IsTouched());
  // A touched concrete edge is made untouched and not reported again.
  auto* edge = dynamic_cast<ZYLCXEdge*>(before[0]->GetClass());
  edge->SetTouched(1);
  edge->SetReportDone(ZYLSubdTrue);
  loop->ResetTouchedAndReportDone();
  EXPECT_FALSE(edge->ZYLKRNObject::IsTouched());
  EXPECT_EQ(edge->GetReportDone(), ZYLSubdFalse);
}

TEST_F(SubdLoopGraphTest, RefusalsChangeNothing) {
  ZYLSubdFace* face = Face({{1, SubdLoopGraphUnitSquare}});
  ZYLCXEdgeDomain* loop = Loop(face, 0);
  ZYLCXEdgeDomain* hermetic = Loop(Face({{1, SubdLoopGraphFarSquare}}), 0);
  hermetic->Hermetise();
  ZYLCXWire* wire = faces.body->CreateWireInContainer();
  std::unique_ptr<ZYLSubdEdge> far = Segment({5, 5}, {6, 5});
  ZYLSubdBar empty;
  ZYLSubdGraph graph;
  // A free use of the square's first concrete edge.
  auto* cell = dynamic_cast<ZYLCXEdge*>(loop->GetFirstEdge()->GetClass());
  auto spare = std::make_unique<ZYLSubdEdgeCurve>(cell->GetCurve(nullptr), nullptr, nullptr);
  spare->SetClass(cell);
  spare->SetOriVsClass(1);
  struct Case {
    const char* name;
    std::function<void()> run;
    uint32_t id;
  };
  const std::vector<Case> cases = {
      {"edge meets a loop without gaps", [&] { loop->IntersectTopology(far.get()); }, ZYLSubdErrAbort},
      {"loop meets a loop without gaps", [&] { hermetic->IntersectTopology(loop); }, ZYLSubdErrAbort},
      {"a hermetic loop is not split", [&] { hermetic->Disconnect(); }, ZYLSubdErrAbort},
      {"no active shell to split against", [&] { loop->AdjacentDisconnect(); }, ZYLSubdErrAbort},
      {"a bar without edges gives none", [&] { loop->BuildBarEdges(&empty); }, ZYLSubdErrAbort},
      {"a bar without edges exports none", [&] { loop->ExportBarEdges(&empty); }, ZYLSubdErrAbort},
      {"a wire is no loop of a face", [&] { wire->CreateGraphObjects(graph); }, ZYLSubdErrAbort},
      {"an edge of orientation 0", [&] { loop->AddEdge(spare.get(), 0); }, ZYLSubdErrInvalidBoolean},
      {"a wire is not isolated here", [&] { wire->Isolate(); }, ZYLTopErrUnavailable},
  };
  const std::vector<ZYLSubdBoundingEdge*> before = Ring(loop);
  for (const Case& c : cases) EXPECT_EQ(RaisedId(c.run), c.id) << c.name;
  EXPECT_EQ(Ring(loop), before);
  EXPECT_FALSE(spare->IsInChain());
  EXPECT_EQ(hermetic->IsHermetic(), ZYLSubdTrue);
  EXPECT_EQ(graph.GetConnectors()->GetCount(), 0);
  EXPECT_EQ(graph.GetPaths()->GetCount(), 0);
  // A loop that bounds no region of a face (neither outer nor inner).
  ZYLCXLoop* full = faces.body->CreateLoopInContainer(2);
  ASSERT_EQ(full->GetLocation(), 2);
  EXPECT_EQ(RaisedId([&] { full->CreateGraphObjects(graph); }), ZYLSubdErrInvalidLocation);
  EXPECT_EQ(graph.GetPaths()->GetCount(), 0);
  hermetic->Dishermetise();
}

TEST_F(SubdLoopGraphTest, IsolationRefusesGapsAndEmptiesTheRingInASession) {
  ZYLSubdFace* face = Face({{1, SubdLoopGraphUnitSquare}});
  ZYLCXEdgeDomain* loop = Loop(face, 0);
  // Outside a session the loop stays as it is.
  loop->Isolate();
  EXPECT_EQ(Ring(loop).size(), 4u);
  EXPECT_EQ(loop->RetrieveFace(), face);
  ZYLSubdParametersScope session(&factory);
  session.Get().SetSubdSession(ZYLSubdTrue);
  loop->Hermetise();
  EXPECT_EQ(RaisedId([&] { loop->Isolate(); }), ZYLSubdErrAbort);
  EXPECT_EQ(Ring(loop).size(), 4u);
  loop->Dishermetise();
  // A loop of uses on concrete edges only (their ends stand for no
  // concrete vertex): isolated, every use leaves and goes, and so does
  // the face.
  ZYLCXLoop* bare = faces.body->CreateLoopInContainer(1);
  for (size_t i = 0; i < SubdLoopGraphUnitSquare.size(); ++i) {
    const ZYLSurParam& a = SubdLoopGraphUnitSquare[i];
    const ZYLSurParam& b = SubdLoopGraphUnitSquare[(i + 1) % SubdLoopGraphUnitSquare.size()];
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, a, b));
    ZYLCXEdge* edge = faces.body->CreateEdgeInContainer();
    edge->SetCurve(curve, 1);
    auto use = std::make_unique<ZYLSubdEdgeCurve>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                  factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    use->SetClass(edge);
    use->SetOriVsClass(1);
    use->SetIsModifiable(ZYLSubdTrue);
    bare->AddEdge(use.get(), 1);
    use.release();
  }
  bare->SetFace(face);
  ASSERT_EQ(Ring(bare).size(), 4u);
  EXPECT_EQ(RaisedId([&] { bare->Isolate(); }), 0u);
  EXPECT_EQ(bare->GetFirstEdge(), nullptr);
  EXPECT_EQ(bare->GetFace(), nullptr);
}

TEST_F(SubdLoopGraphTest, AHermeticLoopGoesQuietlyDuringASession) {
  // The destructor only lets go: a loop still closed by its gaps is
  // deleted during a session without an error, its uses and gaps with it
  // (LeakSanitizer checks the rest).
  ZYLSubdParametersScope session(&factory);
  session.Get().SetSubdSession(ZYLSubdTrue);
  session.Get().SetActiveBody(faces.body);
  ZYLCXLoop* loop = faces.body->CreateLoopInContainer(1);
  const Corners corners{{0, 0}, {1, 0}, {1, 1}};
  std::vector<ZYLCXVertex*> vertices(3);
  for (auto*& v : vertices) v = dynamic_cast<ZYLCXVertex*>(faces.bodyItf->CreateVertex()->GetImpl());
  for (size_t i = 0; i < 3; ++i) {
    const ZYLSurParam& a = corners[i];
    const ZYLSurParam& b = corners[(i + 1) % 3];
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, a, b));
    ZYLCXEdge* edge = faces.body->CreateEdgeInContainer();
    edge->SetStartVertex(vertices[i]);
    edge->SetEndVertex(vertices[(i + 1) % 3]);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
    loop->InsertEdgeImpl(edge, 0, 1, 1);
  }
  loop->Hermetise();
  ASSERT_EQ(loop->IsHermetic(), ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { loop->GetContainer()->Remove(loop, 0); }), 0u);
}

TEST_F(SubdLoopGraphTest, FaceCutRefusals) {
  ZYLSubdFace* face = Face({{1, SubdLoopGraphUnitSquare}});
  ZYLSubdArrayOccurenceP results(2);
  EXPECT_EQ(RaisedId([&] { face->CreateGraphObjects(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { face->CutSelfOnEdges(nullptr); }), ZYLSubdErrAbort);
  // A flattened face with nothing degenerate on its boundary is rebuilt
  // by its graph while still flattened.
  face->SetFlattened(ZYLSubdTrue);
  ZYLSubdStatus status = ZYLSubdStatusUnset;
  EXPECT_EQ(RaisedId([&] { status = face->CutSelfOnEdges(&results); }), 0u);
  EXPECT_EQ(status, ZYLSubdStatusReplaced);
  EXPECT_EQ(results.GetCount(), 1);
  face->SetFlattened(ZYLSubdFalse);
}

// Waits for the bars, their connectors and paths and the vertices' graph
// objects: a hole whose vertices carry no disconnection becomes one bar on
// a connector of its own, at its first vertex, whose virtual twin closes a
// path.
TEST_F(SubdLoopGraphTest, AnUndisconnectedHoleIsOneBarOnOneConnector) {
  ZYLSubdFace* face = Face({{1, SubdLoopGraphTriangle}, {-1, SubdLoopGraphHole}});
  ZYLCXEdgeDomain* hole = Loop(face, 1);
  ZYLSubdBar::ResetIds();
  ZYLSubdPath::ResetIds();
  ZYLSubdGraph graph;
  hole->CreateGraphObjects(graph);
  EXPECT_EQ(graph.GetPaths()->GetCount(), 0);
  ASSERT_EQ(graph.GetConnectors()->GetCount(), 1);
  ZYLSubdConnector* connector = (*graph.GetConnectors())[0];
  const std::vector<ZYLSubdBoundingEdge*> ring = Ring(hole);
  auto* bar = dynamic_cast<ZYLSubdBar*>(dynamic_cast<ZYLCXEdge*>(ring[0]->GetClass())->GetGraphObject());
  ASSERT_NE(bar, nullptr);
  for (ZYLSubdBoundingEdge* use : ring) EXPECT_EQ(dynamic_cast<ZYLCXEdge*>(use->GetClass())->GetGraphObject(), bar);
  EXPECT_EQ(bar->GetNbEdges(), 4);
  EXPECT_EQ(bar->GetStart(), connector);
  EXPECT_EQ(bar->GetEnd(), connector);
  EXPECT_EQ(bar->IsInternalBoundary(), ZYLSubdTrue);
  EXPECT_EQ(bar->IsExternalBoundary(), ZYLSubdFalse);
  ZYLSubdBar* twin = bar->GetTwinBar();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->IsVirtual(), ZYLSubdTrue);
  EXPECT_EQ(twin->GetStart(), connector);
  EXPECT_EQ(twin->GetEnd(), connector);
  // The connector stands at the start, along the material, of the edge
  // the walk began with.
  ZYLSubdBoundingEdge* begin = hole->GetOriVsFace() == 1 ? ring.front() : ring.back();
  ZYLSubdBoundingVertex* first =
      begin->RetrieveOriVsMaterial() == ZYLSubdTrue ? begin->GetStartVertex() : begin->GetEndVertex();
  EXPECT_EQ(dynamic_cast<ZYLCXVertex*>(first->GetClass())->GetGraphObject(), connector);
  bar->Destroy();
  delete bar;
  graph.Clean();
}

// A loop running against its face is walked from its last edge backwards:
// its bar takes every edge once, in the ring's reverse order.
TEST_F(SubdLoopGraphTest, ALoopAgainstItsFaceIsWalkedBackwards) {
  ZYLSubdFace* face = Face({{1, SubdLoopGraphTriangle}, {-1, SubdLoopGraphHole}});
  ZYLCXEdgeDomain* hole = Loop(face, 1);
  const short along = hole->GetOriVsFace();
  hole->SetOriVsFace(-along);
  ZYLSubdBar::ResetIds();
  ZYLSubdPath::ResetIds();
  ZYLSubdGraph graph;
  hole->CreateGraphObjects(graph);
  const std::vector<ZYLSubdBoundingEdge*> ring = Ring(hole);
  ASSERT_EQ(ring.size(), 4u);
  auto* bar = dynamic_cast<ZYLSubdBar*>(dynamic_cast<ZYLCXEdge*>(ring[0]->GetClass())->GetGraphObject());
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetEdges(), nullptr);
  ASSERT_EQ(bar->GetEdges()->GetCount(), 4);
  for (int32_t k = 0; k < 4; ++k) {
    const size_t expected = along == 1 ? static_cast<size_t>(3 - k) : static_cast<size_t>(k);
    EXPECT_EQ(static_cast<ZYLSubdEdge*>((*bar->GetEdges())[k]), ring[expected]) << k;
  }
  hole->SetOriVsFace(along);
  bar->Destroy();
  delete bar;
  graph.Clean();
}

}  // namespace
