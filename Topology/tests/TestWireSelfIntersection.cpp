// Whether a chain of uses meets itself: open and closed wires, loops on a
// plane (checked on the plane) and single uses whose ends lie together;
// every row leaves no operator behind and the activation consistent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCellFactoryKRN.h"
#include "ZYLGeoFactory.h"
#include "ZYLSubdArray.h"
#include "ZYLIntersectionEdgeCrvEdgeCrv.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

// A side from a to b between vertices start and end (indices); a positive
// span ends the edge that far along its curve instead of at b.
struct WireSelfIntersectionSide {
  ZYLSurParam a, b;
  int start, end;
  double span;
};

struct WireSelfIntersectionRow {
  const char* name;
  bool loop;  // a loop checked on the plane, else a wire checked alone
  int vertexCount;
  std::vector<WireSelfIntersectionSide> sides;
  unsigned char expected;
};

class WireSelfIntersectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  static int64_t LiveOperators() {
    return ZYLIntersectionPCrvPCrv::cganew.nballoc - ZYLIntersectionPCrvPCrv::cganew.nbfree +
           ZYLIntersectionEdgeCrvEdgeCrv::cganew.nballoc - ZYLIntersectionEdgeCrvEdgeCrv::cganew.nbfree;
  }
  ZYLCXEdgeDomain* Build(const WireSelfIntersectionRow& row) {
    ZYLCXEdgeDomain* domain = row.loop ? static_cast<ZYLCXEdgeDomain*>(faces.body->CreateLoopInContainer(1))
                                       : static_cast<ZYLCXEdgeDomain*>(faces.body->CreateWireInContainer());
    Chain(domain, Vertices(row.vertexCount), row.sides);
    return domain;
  }
  std::vector<ZYLCXVertex*> Vertices(int count) {
    std::vector<ZYLCXVertex*> vertices(static_cast<size_t>(count));
    for (auto*& v : vertices) v = dynamic_cast<ZYLCXVertex*>(faces.bodyItf->CreateVertex()->GetImpl());
    return vertices;
  }
  // Appends one edge per side to domain, between the vertices named.
  void Chain(ZYLCXEdgeDomain* domain, const std::vector<ZYLCXVertex*>& vertices,
             const std::vector<WireSelfIntersectionSide>& sides) {
    for (const WireSelfIntersectionSide& s : sides) {
      const double length = std::hypot(s.b.GetParamU() - s.a.GetParamU(), s.b.GetParamV() - s.a.GetParamV());
      ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, s.a, s.b));
      ZYLCXEdge* edge = faces.body->CreateEdgeInContainer();
      edge->SetStartVertex(vertices[static_cast<size_t>(s.start)]);
      edge->SetEndVertex(vertices[static_cast<size_t>(s.end)]);
      edge->SetCurve(curve, 1);
      edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(s.span > 0 ? s.span : length)));
      domain->InsertEdgeImpl(edge, 0, 1, 1);
    }
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* plane = nullptr;
};

TEST_F(WireSelfIntersectionTest, ChainsMeetingThemselves) {
  const double close = factory.GetResolution() / 10;
  const WireSelfIntersectionRow rows[] = {
      {"open L of two edges", false, 3, {{{0, 0}, {10, 0}, 0, 1, 0}, {{10, 0}, {10, 10}, 1, 2, 0}}, 0},
      {"square loop",
       true,
       4,
       {{{0, 0}, {10, 0}, 0, 1, 0},
        {{10, 0}, {10, 10}, 1, 2, 0},
        {{10, 10}, {0, 10}, 2, 3, 0},
        {{0, 10}, {0, 0}, 3, 0, 0}},
       0},
      {"bow-tie loop",
       true,
       4,
       {{{0, 0}, {10, 0}, 0, 1, 0},
        {{10, 0}, {0, 10}, 1, 2, 0},
        {{0, 10}, {10, 10}, 2, 3, 0},
        {{10, 10}, {0, 0}, 3, 0, 0}},
       1},
      {"closed wire of one edge", false, 1, {{{0, 0}, {10, 0}, 0, 0, close}}, 0},
      {"one edge, two vertices at one place", false, 2, {{{0, 0}, {10, 0}, 0, 1, close}}, 1},
  };
  for (const WireSelfIntersectionRow& row : rows) {
    ZYLCXEdgeDomain* domain = Build(row);
    const int64_t live = LiveOperators();
    unsigned char answer = 2;
    EXPECT_EQ(RaisedId([&] { answer = domain->CheckWireSelfIntersection(row.loop ? plane : nullptr); }), 0u)
        << row.name;
    EXPECT_EQ(answer, row.expected) << row.name;
    EXPECT_EQ(LiveOperators(), live) << row.name;
    // The ring is left as it was: a closed chain still closes.
    EXPECT_EQ(domain->GetNbEdges(), static_cast<long>(row.sides.size())) << row.name;
    EXPECT_EQ(domain->IsClosed(), row.sides.front().start == row.sides.back().end ? 1 : 0) << row.name;
    ZYLCXBody::CheckActivation();
  }
}

// Under the Check switch each meeting is written between its banners; an
// empty chain is refused.
TEST_F(WireSelfIntersectionTest, MeetingsTracedAndEmptyChainRefused) {
  const WireSelfIntersectionRow bowTie{"bow-tie loop",
                                       true,
                                       4,
                                       {{{0, 0}, {10, 0}, 0, 1, 0},
                                        {{10, 0}, {0, 10}, 1, 2, 0},
                                        {{0, 10}, {10, 10}, 2, 3, 0},
                                        {{10, 10}, {0, 0}, 3, 0, 0}},
                                       1};
  ZYLCXEdgeDomain* domain = Build(bowTie);
  ZYLTrace* check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck);
  const int previous = *check->GetOnOffPointer();
  *check->GetOnOffPointer() = 1;
  unsigned char answer = 0;
  std::string text;
  {
    OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
    answer = domain->CheckWireSelfIntersection(plane);
    text = debug.text.str();
  }
  *check->GetOnOffPointer() = previous;
  EXPECT_EQ(answer, 1);
  EXPECT_NE(text.find(std::string(67, '<') + "\nAuto-intersection de l'edge "), std::string::npos) << text;
  EXPECT_NE(text.find(" avec l'edge "), std::string::npos);
  EXPECT_NE(text.find(std::string(67, '>')), std::string::npos);

  ZYLCXEdgeDomain* empty = faces.body->CreateWireInContainer();
  EXPECT_EQ(RaisedId([&] { empty->CheckWireSelfIntersection(nullptr); }), ZYLSubdErrAbort);
}

}  // namespace

namespace {

// The face's boundary check runs each loop's own check on the face's
// surface: a bow-tie outer loop alone makes the boundary meet itself.
TEST_F(WireSelfIntersectionTest, FaceBoundaryOfOneCrossedLoop) {
  auto subdFace = [&](const std::vector<ZYLSurParam>& corners) {
    ZYLFace* face = faces.Face(plane, {{1, corners}});
    return dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace();
  };
  ZYLSubdFace* square = subdFace({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  ZYLSubdFace* bowTie = subdFace({{0, 0}, {10, 0}, {0, 10}, {10, 10}});
  const int64_t live = LiveOperators();
  EXPECT_EQ(square->CheckBoundarySelfIntersection(), ZYLSubdFalse);
  EXPECT_EQ(bowTie->CheckBoundarySelfIntersection(), ZYLSubdTrue);
  EXPECT_EQ(LiveOperators(), live);
  ZYLCXBody::CheckActivation();
}

}  // namespace

namespace {

// Two loops holding one concrete edge meet, even where that edge has no
// geometry to compare.
TEST_F(WireSelfIntersectionTest, LoopsSharingAnEdgeMeetWithoutGeometry) {
  ZYLCXEdgeDomain* a = faces.body->CreateLoopInContainer(1);
  ZYLCXEdgeDomain* b = faces.body->CreateLoopInContainer(1);
  ZYLCXVertex* v = dynamic_cast<ZYLCXVertex*>(faces.bodyItf->CreateVertex()->GetImpl());
  ZYLCXEdge* shared = faces.body->CreateEdgeInContainer();
  shared->SetStartVertex(v);
  shared->SetEndVertex(v);
  a->InsertEdgeImpl(shared, 0, 1, 1);
  b->InsertEdgeImpl(shared, 0, -1, 1);
  unsigned char answer = 2;
  ZYLSubdArrayCXVertexP met(4);
  EXPECT_EQ(RaisedId([&] { answer = a->CheckIntersection(b, nullptr, &met); }), 0u);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(met.GetCount(), 0);  // met by their edge, not compared at their ends
  EXPECT_EQ(RaisedId([&] { a->CheckIntersection(a, nullptr, nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { a->CheckIntersection(nullptr, nullptr, nullptr); }), ZYLSubdErrAbort);
  ZYLCXBody::CheckActivation();
}

}  // namespace

namespace {

// The wires of a body drawn in the plane and checked on it, as the inner
// wires of a face: each wire against itself, each pair once, then the
// vertices two wires share.
struct WiresIntersectionRow {
  const char* name;
  int vertexCount;
  std::vector<std::vector<WireSelfIntersectionSide>> wires;
  unsigned char expected;
  int sharedVertices;  // vertices met at the ends of two wires
};

TEST_F(WireSelfIntersectionTest, WiresOfABodyMeetingEachOtherOrThemselves) {
  const WiresIntersectionRow rows[] = {
      {"two crossing wires", 4, {{{{0, 0}, {10, 10}, 0, 1, 0}}, {{{0, 10}, {10, 0}, 2, 3, 0}}}, 1, 0},
      {"two disjoint wires", 4, {{{{0, 0}, {10, 0}, 0, 1, 0}}, {{{0, 5}, {10, 5}, 2, 3, 0}}}, 0, 0},
      // Apart in space but for one end: the wires are not cut right there.
      {"two wires ending at one vertex", 3, {{{{0, 0}, {10, 0}, 0, 1, 0}}, {{{10, 0}, {10, 10}, 1, 2, 0}}}, 1, 1},
      {"one open wire", 3, {{{{0, 0}, {10, 0}, 0, 1, 0}, {{10, 0}, {10, 10}, 1, 2, 0}}}, 0, 0},
      {"one open wire crossing itself",
       4,
       {{{{0, 0}, {10, 10}, 0, 1, 0}, {{10, 10}, {10, 0}, 1, 2, 0}, {{10, 0}, {0, 10}, 2, 3, 0}}},
       1,
       0},
      {"one closed crossed wire",
       4,
       {{{{0, 0}, {10, 0}, 0, 1, 0},
         {{10, 0}, {0, 10}, 1, 2, 0},
         {{0, 10}, {10, 10}, 2, 3, 0},
         {{10, 10}, {0, 0}, 3, 0, 0}}},
       1,
       0},
  };
  ZYLCellFactoryKRN* cells = ZYLCXGetCellFactory(faces.bodyItf);
  ZYLGeoFactory* current = ::GetFactory();
  for (const WiresIntersectionRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<ZYLCXVertex*> vertices = Vertices(row.vertexCount);
    std::vector<ZYLCXWire*> wires;
    for (const auto& sides : row.wires) {
      wires.push_back(faces.body->CreateWireInContainer());
      Chain(wires.back(), vertices, sides);
      faces.body->AddDomainImpl(wires.back());
    }
    ZYLSubdArrayCXVertexP shared(4);
    if (wires.size() == 2) wires[0]->CheckIntersection(wires[1], plane, &shared);
    EXPECT_EQ(shared.GetCount(), row.sharedVertices);
    const int64_t live = LiveOperators();
    unsigned char answer = 2;
    EXPECT_EQ(RaisedId([&] { answer = faces.body->CheckWiresIntersection(plane); }), 0u);
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(cells->CheckWiresIntersection(plane), row.expected);
    EXPECT_EQ(LiveOperators(), live);
    EXPECT_EQ(::GetFactory(), current);
    for (ZYLCXWire* wire : wires) faces.body->RemoveDomainImpl(wire);
    ZYLCXBody::CheckActivation();
  }
  // A body without wires is clean.
  EXPECT_EQ(faces.body->CheckWiresIntersection(plane), 0);
}

}  // namespace
