// The bounding edge's domain answers on two unit squares of one plane
// sharing the edge from (1, 0) to (1, 1) in one shell (the second square's
// loop uses it against its direction), on a three-edge wire, and on edges
// out of any domain. After each row the loops still close (each use's end
// in the domain's direction is the next use's start, the ring comes back)
// and the bodies' activation is sound.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

template <class Impl, class Itf>
Impl* BoundingEdgeOpsImpl(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

constexpr uint32_t BoundingEdgeOpsAbort = ZYLSubdErrAbort;
constexpr uint32_t BoundingEdgeOpsInvalid = ZYLSubdErrInvalidBoolean;
constexpr uint32_t BoundingEdgeOpsBroken = ZYLSubdErrLinkBroken;

// The 3D place of a bounding vertex's point on edge curve.
ZYLMathPoint BoundingEdgeOpsPlace(ZYLSubdBoundingVertex* vertex) {
  ZYLPointOnEdgeCurve* point = vertex ? vertex->ReturnPOEC() : nullptr;
  return point ? point->GetMathPoint() : ZYLMathPoint(-99, -99, -99);
}

double BoundingEdgeOpsDistance(const ZYLMathPoint& a, const ZYLMathPoint& b) {
  return std::hypot(a.GetX() - b.GetX(), a.GetY() - b.GetY(), a.GetZ() - b.GetZ());
}

class BoundingEdgeOpsTest : public ::testing::Test {
 protected:
  BoundingEdgeOpsTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces, lines);
    for (int f = 0; f < 2; ++f) uses[f] = static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(faces[f], 2));
    first = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(faces[0], 2));
  }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck); }

  // The ring of loop comes back after its count of uses, each use's second
  // limit in the domain's direction standing on the concrete vertex of the
  // next use's first; the activation of the bodies is sound.
  void ExpectLoopsClose() {
    for (ZYLSubdEdgeCurve* use : uses) {
      ZYLCXEdgeDomain* loop = use->RetrieveEdgeDomain();
      ASSERT_NE(loop, nullptr);
      ZYLSubdBoundingEdge* edge = use;
      for (int32_t i = 0; i < loop->GetNbRingUses(); ++i) {
        ZYLSubdBoundingEdge* next = edge->GetNextInEdgeDomain();
        ASSERT_NE(next, nullptr);
        ZYLSubdBoundingVertex *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
        edge->RetrieveLimitsVsEdgeDomain(&a, &b);
        next->RetrieveLimitsVsEdgeDomain(&c, &d);
        ASSERT_TRUE(b && c);
        EXPECT_EQ(b->GetClass(), c->GetClass()) << i;
        edge = next;
      }
      EXPECT_EQ(edge, use);
    }
    EXPECT_EQ(RaisedId([] { ZYLCXBody::CheckActivation(); }), 0u);
  }

  ZYLSubdFace* FaceOf(int f) { return uses[f]->RetrieveFace(); }

  // An edge curve on line out of any domain, without class.
  std::unique_ptr<ZYLSubdEdgeCurve> Loose(ZYLPCurve* line) {
    ZYLSimCurve* curve = factory.CreateSimCurve(line);
    return std::make_unique<ZYLSubdEdgeCurve>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                              factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
  }

  // A new edge from (0, 0) to (0, 0, 1) between two new vertices.
  ZYLCXEdge* WireEdge() {
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    edge->SetStartVertex(body->CreateVertexInContainer());
    edge->SetEndVertex(body->CreateVertexInContainer());
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 0, 1)));
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    return edge;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLCXVertex* vertices[6] = {};
  ZYLPlane* plane = nullptr;
  ZYLPCurve* lines[7] = {};
  ZYLCXEdge* edges[7] = {};
  ZYLCXFace* faces[2] = {};
  ZYLCXShell* shell = nullptr;
  ZYLSubdEdgeCurve* uses[2] = {};
  ZYLSubdEdgeCurve* first = nullptr;
  int previousCheck = 0;
};

TEST_F(BoundingEdgeOpsTest, FixtureUsesTheSharedEdgeBothWays) {
  ASSERT_TRUE(uses[0] && uses[1] && first);
  EXPECT_EQ(uses[0]->GetOriVsEdgeDomain(), ZYLSubdTrue);
  EXPECT_EQ(uses[1]->GetOriVsEdgeDomain(), ZYLSubdFalse);
  ExpectLoopsClose();
}

// The orientation against the edge domain is a four-bit mark: 0, 1 and -1
// read back, anything else reads unset; the other marks stay.
TEST_F(BoundingEdgeOpsTest, OrientationAgainstTheDomainIsAMark) {
  ZYLSubdEdgeCurve* use = uses[0];
  const short original = use->GetOriVsEdgeDomain();
  const struct {
    short stored;
    short read;
  } rows[] = {{0, ZYLSubdUndetermined}, {1, ZYLSubdTrue}, {-1, ZYLSubdFalse}, {7, ZYLSubdUnset}, {2, ZYLSubdUnset}};
  for (const auto& row : rows) {
    use->SetOriVsEdgeDomain(row.stored);
    EXPECT_EQ(use->GetOriVsEdgeDomain(), row.read) << row.stored;
    EXPECT_EQ(use->GetOriVsClass(), ZYLSubdTrue) << row.stored;
    EXPECT_EQ(use->GetMultiConfused(), ZYLSubdFalse) << row.stored;
    EXPECT_EQ(use->IsModifiable(), ZYLSubdTrue) << row.stored;
  }
  use->SetOriVsEdgeDomain(original);
  ExpectLoopsClose();
}

// Domain, loop, wire and face of an edge in a loop, in a wire and out of
// any domain: RetrieveLoop/RetrieveWire refuse the other kind of domain
// where ReturnLoop/ReturnWire answer null.
TEST_F(BoundingEdgeOpsTest, LoopWireAndFaceOfEachKindOfDomain) {
  ZYLCXWire* wire = body->CreateWireInContainer();
  ZYLSubdEdgeCurve* wireEdge = wire->InsertEdgeImpl(WireEdge(), 0, 1, 1);
  ASSERT_NE(wireEdge, nullptr);
  std::unique_ptr<ZYLSubdEdgeCurve> loose = Loose(lines[0]);
  const struct {
    const char* name;
    ZYLSubdBoundingEdge* edge;
    ZYLCXEdgeDomain* loop;
    uint32_t loopError;
    ZYLCXEdgeDomain* wire;
    uint32_t wireError;
    bool face;
  } rows[] = {
      {"loop", uses[0], uses[0]->RetrieveEdgeDomain(), 0, nullptr, BoundingEdgeOpsAbort, true},
      {"wire", wireEdge, nullptr, BoundingEdgeOpsAbort, wire, 0, false},
      {"none", loose.get(), nullptr, 0, nullptr, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row's refused kind answers null by the Return form.
    ZYLCXEdgeDomain* found = nullptr;
    EXPECT_EQ(RaisedId([&] { found = row.edge->RetrieveLoop(); }), row.loopError);
    EXPECT_EQ(found, row.loop);
    EXPECT_EQ(row.edge->ReturnLoop(), row.loop);
    found = nullptr;
    EXPECT_EQ(RaisedId([&] { found = row.edge->RetrieveWire(); }), row.wireError);
    EXPECT_EQ(found, row.wire);
    EXPECT_EQ(row.edge->ReturnWire(), row.wire);
    EXPECT_EQ(row.edge->RetrieveFace() != nullptr, row.face);
  }
  // Without domain the edge is its own material; the wire edge's follows
  // its orientation in the wire.
  EXPECT_EQ(loose->RetrieveOriVsMaterial(), ZYLSubdTrue);
  EXPECT_EQ(wireEdge->RetrieveOriVsMaterial(), wireEdge->GetOriVsEdgeDomain());
  ExpectLoopsClose();
}

// A loop without gap has none: the walk comes back to the edge and answers
// null both ways; an edge out of any ring has no link to walk (0x2000d).
TEST_F(BoundingEdgeOpsTest, NoGapInALoopOfRealEdges) {
  for (ZYLSubdEdgeCurve* use : uses) {
    EXPECT_EQ(use->GetNextGapInEdgeDomain(), nullptr);
    EXPECT_EQ(use->GetPreviousGapInEdgeDomain(), nullptr);
  }
  std::unique_ptr<ZYLSubdEdgeCurve> loose = Loose(lines[0]);
  EXPECT_EQ(RaisedId([&] { loose->GetNextGapInEdgeDomain(); }), BoundingEdgeOpsAbort);
  EXPECT_EQ(RaisedId([&] { loose->GetPreviousGapInEdgeDomain(); }), BoundingEdgeOpsAbort);
  ExpectLoopsClose();
}

// A ring that closes on itself away from the edge walked from (a tail of
// edges, then a cycle not through the edge) raises 0x2000d both ways
// instead of walking for ever, whatever the lengths of tail and cycle.
TEST_F(BoundingEdgeOpsTest, ARingClosingAwayFromTheEdgeRaises) {
  const struct {
    size_t tail;   // the walked edge and those after it before the cycle
    size_t cycle;  // edges in the cycle
  } shapes[] = {{1, 1}, {1, 2}, {3, 5}, {2, 7}, {6, 3}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(testing::Message() << shape.tail << " then " << shape.cycle);
    std::vector<std::unique_ptr<ZYLSubdEdgeCurve>> edges;
    for (size_t i = 0; i < shape.tail + shape.cycle; ++i) edges.push_back(Loose(lines[0]));
    // Edge i leads to i + 1, the last one back to the cycle's first: by
    // its next links, then by its previous ones.
    const auto after = [&](size_t i) { return i + 1 < edges.size() ? i + 1 : shape.tail; };
    for (size_t i = 0; i < edges.size(); ++i) edges[i]->SetNextInEdgeDomain(edges[after(i)].get());
    EXPECT_EQ(RaisedId([&] { edges[0]->GetNextGapInEdgeDomain(); }), BoundingEdgeOpsAbort);
    for (size_t i = 0; i < edges.size(); ++i) {
      edges[i]->SetNextInEdgeDomain(nullptr);
      edges[i]->SetPreviousInEdgeDomain(edges[after(i)].get());
    }
    EXPECT_EQ(RaisedId([&] { edges[0]->GetPreviousGapInEdgeDomain(); }), BoundingEdgeOpsAbort);
    for (auto& edge : edges) edge->SetPreviousInEdgeDomain(nullptr);
  }
}

// The ends in the domain's direction; an orientation that is neither 1
// nor -1 refuses and leaves the outputs as they were.
TEST_F(BoundingEdgeOpsTest, LimitsFollowTheDomain) {
  ZYLSubdEdgeCurve* use = uses[1];
  const short original = use->GetOriVsEdgeDomain();
  ZYLSubdBoundingVertex* const marker = use->GetStart();
  const struct {
    short orientation;
    ZYLSubdBoundingVertex* first;
    ZYLSubdBoundingVertex* second;
    uint32_t error;
  } rows[] = {{1, use->GetStart(), use->GetEnd(), 0},
              {-1, use->GetEnd(), use->GetStart(), 0},
              {0, marker, marker, BoundingEdgeOpsInvalid},
              {2, marker, marker, BoundingEdgeOpsInvalid}};
  for (const auto& row : rows) {
    use->SetOriVsEdgeDomain(row.orientation);
    ZYLSubdBoundingVertex *a = marker, *b = marker;
    EXPECT_EQ(RaisedId([&] { use->RetrieveLimitsVsEdgeDomain(&a, &b); }), row.error) << row.orientation;
    EXPECT_EQ(a, row.first) << row.orientation;
    EXPECT_EQ(b, row.second) << row.orientation;
  }
  use->SetOriVsEdgeDomain(original);
  ExpectLoopsClose();
}

TEST_F(BoundingEdgeOpsTest, BooleanToOrientation) {
  const struct {
    int value;
    short orientation;
    uint32_t error;
  } rows[] = {{1, 1, 0}, {-1, -1, 0}, {0, 2, 0}, {2, 0, BoundingEdgeOpsInvalid}, {5, 0, BoundingEdgeOpsInvalid}};
  for (const auto& row : rows) {
    short answer = 0;
    EXPECT_EQ(RaisedId([&] { answer = ZYLSubdBooleanToZYLOrientation(static_cast<ZYLSubdBoolean>(row.value)); }),
              row.error)
        << row.value;
    EXPECT_EQ(answer, row.orientation) << row.value;
  }
}

// The two uses of the shared edge lie on opposite sides of it; the
// adjacent edge of each runs against it in a consistently oriented shell
// (relative orientation 1 both ways), and with one loop turned against its
// face the pair no longer agrees (-1).
TEST_F(BoundingEdgeOpsTest, OrientationProductsOnTheTwoSquareShell) {
  const ZYLSubdBoolean left0 = uses[0]->IsLeft();
  const ZYLSubdBoolean left1 = uses[1]->IsLeft();
  ASSERT_TRUE(left0 == ZYLSubdTrue || left0 == ZYLSubdFalse) << left0;
  EXPECT_EQ(left0 * left1, -1);
  ASSERT_EQ(uses[0]->GetAdjacentEdge(shell, 0), uses[1]);
  EXPECT_EQ(uses[0]->RetrieveAdjacentRelativeOri(), ZYLSubdTrue);
  EXPECT_EQ(uses[1]->RetrieveAdjacentRelativeOri(), ZYLSubdTrue);

  // The pair kept by the shell's links, whatever the loops' senses become
  // (a loop of unknown sense gives its use no side to be found by).
  ASSERT_EQ(uses[0]->GetAdjacentEdge(shell, 1), uses[1]);
  ZYLCXEdgeDomain* loop = uses[1]->RetrieveEdgeDomain();
  const short vsFace = loop->GetOriVsFace();
  const struct {
    short vsFace;
    ZYLSubdBoolean relative;
  } rows[] = {{-1, ZYLSubdFalse}, {2, ZYLSubdUnset}, {1, ZYLSubdTrue}};
  for (const auto& row : rows) {
    loop->SetOriVsFace(row.vsFace);
    EXPECT_EQ(uses[0]->RetrieveAdjacentRelativeOri(), row.relative) << row.vsFace;
    EXPECT_EQ(uses[1]->RetrieveAdjacentRelativeOri(), row.relative) << row.vsFace;
  }
  loop->SetOriVsFace(vsFace);

  // An edge without adjacent edge in the shell (0x2000c); no active shell
  // (0x2000d).
  EXPECT_EQ(RaisedId([&] { first->RetrieveAdjacentRelativeOri(); }), BoundingEdgeOpsBroken);
  GetParameters()->SetActiveShell(nullptr);
  EXPECT_EQ(RaisedId([&] { uses[0]->RetrieveAdjacentRelativeOri(); }), BoundingEdgeOpsAbort);
  GetParameters()->SetActiveShell(shell);
  ExpectLoopsClose();
}

// The class's orientation against the shared skin: unset while no skin
// orients the face, else the product; an edge in no loop refuses.
TEST_F(BoundingEdgeOpsTest, ClassAgainstTheSharedSkin) {
  ZYLSubdBoundingFace* face = FaceOf(0)->IsBoundingFace();
  ASSERT_NE(face, nullptr);
  const ZYLSubdBoolean material = uses[0]->RetrieveOriVsMaterial();
  ASSERT_TRUE(material == ZYLSubdTrue || material == ZYLSubdFalse);
  const struct {
    ZYLSubdBoolean vsShared;
    ZYLSubdBoolean answer;
  } rows[] = {{ZYLSubdUnset, ZYLSubdUnset},
              {ZYLSubdTrue, material},
              {ZYLSubdFalse, static_cast<ZYLSubdBoolean>(-material)}};
  for (const auto& row : rows) {
    face->SetOriVsShared(row.vsShared);
    EXPECT_EQ(uses[0]->RetrieveOriClassVsIS(), row.answer) << row.vsShared;
  }
  face->SetOriVsShared(ZYLSubdUnset);
  ZYLCXWire* wire = body->CreateWireInContainer();
  ZYLSubdEdgeCurve* wireEdge = wire->InsertEdgeImpl(WireEdge(), 0, 1, 1);
  EXPECT_EQ(RaisedId([&] { wireEdge->RetrieveOriClassVsIS(); }), BoundingEdgeOpsAbort);
  ExpectLoopsClose();
}

// The side against a shell in which the face has no upward link is 2, by
// the shell's sides as by the upward links.
TEST_F(BoundingEdgeOpsTest, SideAgainstAShellWithoutTheFace) {
  ZYLCXShell* stranger = BoundingEdgeOpsImpl<ZYLCXShell>(itf->CreateShell(3));
  for (int useShellSides : {0, 1}) {
    EXPECT_EQ(uses[0]->GetSide(stranger, useShellSides), 2) << useShellSides;
    const short side = uses[0]->GetSide(shell, useShellSides);
    EXPECT_TRUE(side == 1 || side == -1) << side;
    // The two uses of the shared edge see the shell from opposite sides.
    EXPECT_EQ(side * uses[1]->GetSide(shell, useShellSides), -1) << useShellSides;
  }
  ExpectLoopsClose();
}

// The shells around the uses: the common shell of two faces of one shell,
// the one shell of a face of a solid, the wall mark; an edge in no face has
// no common shell (0x2000d).
TEST_F(BoundingEdgeOpsTest, ShellsAroundTheUses) {
  EXPECT_EQ(uses[0]->RetrieveCommonShell(uses[1]), shell);
  EXPECT_EQ(uses[0]->RetrieveCommonShellIfExists(uses[1]), shell);
  EXPECT_EQ(uses[0]->RetrieveMonomeShell(nullptr), shell);
  EXPECT_EQ(uses[0]->IsWallLimit(), ZYLSubdFalse);
  ZYLCXWire* wire = body->CreateWireInContainer();
  ZYLSubdEdgeCurve* wireEdge = wire->InsertEdgeImpl(WireEdge(), 0, 1, 1);
  EXPECT_EQ(RaisedId([&] { uses[0]->RetrieveCommonShell(wireEdge); }), BoundingEdgeOpsAbort);
  EXPECT_EQ(RaisedId([&] { uses[0]->RetrieveCommonShellIfExists(wireEdge); }), BoundingEdgeOpsAbort);
  EXPECT_EQ(RaisedId([&] { wireEdge->RetrieveMonomeShell(nullptr); }), BoundingEdgeOpsAbort);

  // A face between two shells: the shell asked must be one of them.
  ZYLSubdBoundingFace* face = FaceOf(0)->IsBoundingFace();
  ZYLCXShell* other = BoundingEdgeOpsImpl<ZYLCXShell>(itf->CreateShell(3));
  ZYLCXShell* const right = face->GetRightShell();
  face->SetRightShell(other);
  EXPECT_EQ(uses[0]->IsWallLimit(), ZYLSubdTrue);
  EXPECT_EQ(uses[0]->RetrieveMonomeShell(other), other);
  EXPECT_EQ(RaisedId([&] { uses[0]->RetrieveMonomeShell(nullptr); }), BoundingEdgeOpsAbort);
  face->SetRightShell(right);

  // The future adjacent edges: the class's other edge curves in the active
  // shell; none without active shell.
  ZYLSubdArrayEdgeCurveP found(2);
  uses[0]->RetrieveFutureAdjacent(uses[0], nullptr, &found);
  ASSERT_EQ(found.GetCount(), 1);
  EXPECT_EQ(found[0], uses[1]);
  GetParameters()->SetActiveShell(nullptr);
  uses[0]->RetrieveFutureAdjacent(uses[0], nullptr, &found);
  EXPECT_EQ(found.GetCount(), 1);
  GetParameters()->SetActiveShell(shell);
  ExpectLoopsClose();
}

// The class's edge curves in the faces asked, in class order: left, then
// right; none found refuses.
TEST_F(BoundingEdgeOpsTest, LeftAndRightAmongTheFaces) {
  ZYLSubdFace* const f0 = FaceOf(0);
  ZYLSubdFace* const f1 = FaceOf(1);
  const struct {
    const char* name;
    std::vector<ZYLSubdFace*> faces;
    ZYLSubdBoundingEdge* left;
    ZYLSubdBoundingEdge* right;
    uint32_t error;
  } rows[] = {{"first face", {f0}, uses[0], nullptr, 0},
              {"second face", {f1}, uses[1], nullptr, 0},
              {"both, listed backwards", {f1, f0}, uses[0], uses[1], 0},
              {"none", {}, nullptr, nullptr, BoundingEdgeOpsAbort}};
  for (const auto& row : rows) {
    ZYLSubdArrayOccurenceP faces(2);
    for (ZYLSubdFace* face : row.faces) faces.Add(face);
    ZYLSubdBoundingEdge *left = nullptr, *right = nullptr;
    EXPECT_EQ(RaisedId([&] { uses[1]->_RetrieveLeftRight(&faces, &left, &right, 0); }), row.error) << row.name;
    EXPECT_EQ(left, row.left) << row.name;
    EXPECT_EQ(right, row.right) << row.name;
  }
}

TEST_F(BoundingEdgeOpsTest, CommonEdgeInBinomial) {
  ZYLSubdBoundingEdge* const x = uses[0];
  ZYLSubdBoundingEdge* const y = uses[1];
  ZYLSubdBoundingEdge* const z = first;
  const struct {
    ZYLSubdBoundingEdge *a, *b, *c, *answer;
  } rows[] = {{z, x, y, x}, {z, y, x, x}, {y, y, z, y}, {y, z, y, y}, {y, z, z, nullptr}, {nullptr, z, z, nullptr}};
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(x->RetrieveCommonEdgeInBinomial(rows[i].a, rows[i].b, rows[i].c), rows[i].answer) << i;
}

// Two edges between the same two concrete vertices, either way, flatten
// logically; an end without concrete vertex refuses.
TEST_F(BoundingEdgeOpsTest, LogicalFlattening) {
  EXPECT_EQ(uses[0]->DetectLogicalFlatten(uses[1]), ZYLSubdTrue);
  EXPECT_EQ(uses[1]->DetectLogicalFlatten(uses[0]), ZYLSubdTrue);
  EXPECT_EQ(uses[0]->DetectLogicalFlatten(first), ZYLSubdFalse);
  std::unique_ptr<ZYLSubdEdgeCurve> loose = Loose(lines[1]);
  EXPECT_EQ(RaisedId([&] { uses[0]->DetectLogicalFlatten(loose.get()); }), BoundingEdgeOpsAbort);
  EXPECT_EQ(RaisedId([&] { uses[0]->DetectLogicalFlatten(nullptr); }), BoundingEdgeOpsAbort);
}

// A degenerated previous edge (both ends on one concrete vertex) flattens
// the face when the edge after it is looked at; an edge out of any ring
// refuses.
TEST_F(BoundingEdgeOpsTest, DegeneratedPreviousEdgeFlattensTheFace) {
  ZYLSubdFace* face = FaceOf(0);
  ASSERT_EQ(uses[0]->GetPreviousInEdgeDomain(), first);
  const int16_t before = face->GetNbFlatten();
  uses[0]->DetectDegeneratedEdge();
  EXPECT_EQ(face->GetNbFlatten(), before);
  ZYLCXCell* const start = first->GetStart()->GetClass();
  first->GetStart()->SetClass(first->GetEnd()->GetClass());
  uses[0]->DetectDegeneratedEdge();
  EXPECT_EQ(face->GetNbFlatten(), before + 1);
  first->GetStart()->SetClass(start);
  face->SetNbFlatten(before);
  std::unique_ptr<ZYLSubdEdgeCurve> loose = Loose(lines[1]);
  EXPECT_EQ(RaisedId([&] { loose->DetectDegeneratedEdge(); }), BoundingEdgeOpsAbort);
  ExpectLoopsClose();
}

// Reports are needed for a touched edge, or when an end's adjacent vertex
// (on the neighbouring edge) carries a vertex; a free end has none.
TEST_F(BoundingEdgeOpsTest, ReportsNeededFromTheNeighbours) {
  ZYLSubdBoundingVertex* const ends[2] = {uses[0]->GetStart(), uses[0]->GetEnd()};
  ZYLSubdBoundingVertex* const neighbours[2] = {first->GetEnd(), uses[0]->GetNextInEdgeDomain()->GetStart()};
  EXPECT_EQ(uses[0]->NeedReport(), ZYLSubdFalse);
  for (int i = 0; i < 2; ++i) ends[i]->LinkAdjacentVertex(neighbours[i]);
  EXPECT_EQ(uses[0]->NeedReport(), ZYLSubdFalse);
  auto vertex = std::make_unique<ZYLSubdIntersectionVertex>(factory.CreateCartesianPoint(ZYLMathPoint(1, 0, 0)));
  for (int i = 0; i < 2; ++i) {
    neighbours[i]->LinkIsoDimContent(vertex.get());
    EXPECT_EQ(uses[0]->NeedReport(), ZYLSubdTrue) << i;
    EXPECT_EQ(uses[0]->IsTouched(), ZYLSubdFalse) << i;
    neighbours[i]->UnlinkIsoDimContent(vertex.get());
  }
  EXPECT_EQ(uses[0]->NeedReport(), ZYLSubdFalse);
  for (ZYLSubdBoundingVertex* end : ends) end->LinkAdjacentVertex(nullptr);
  ExpectLoopsClose();
}

// Without confused edge no reference; an intersection edge answers
// through its twin: a twin along a boundary (confused edge) or inside a
// face makes the reference, a multi-confused free twin does not, and a
// free twin that is not multi-confused is a broken state. Under the Check
// switch the coupling is checked first.
TEST_F(BoundingEdgeOpsTest, MultiConfusedReferenceAndCheckedDisconnection) {
  EXPECT_EQ(uses[0]->IsMultiConfusedReference(), ZYLSubdFalse);
  ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
  const auto makeIE = [&] {
    return std::make_unique<ZYLSubdIntersectionEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                     factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
  };
  auto ie = makeIE();
  auto twin = makeIE();
  ZYLSubdConfusionLimitEdge limit;
  ZYLSubdConfusedEdge ce;
  enum class Twin { None, AlongBoundary, InFace, FreeMulti, FreeSingle };
  const struct {
    ZYLSubdEdge* partner;
    Twin twin;
    ZYLSubdBoolean answer;
    uint32_t error;
  } rows[] = {{&limit, Twin::None, ZYLSubdTrue, 0},
              {ie.get(), Twin::None, ZYLSubdFalse, 0},
              {ie.get(), Twin::AlongBoundary, ZYLSubdTrue, 0},
              {ie.get(), Twin::InFace, ZYLSubdTrue, 0},
              {ie.get(), Twin::FreeMulti, ZYLSubdFalse, 0},
              {ie.get(), Twin::FreeSingle, ZYLSubdUnset, ZYLSubdErrAbort},
              {&ce, Twin::None, ZYLSubdUnset, ZYLSubdErrVirtualMethodCallIllegal}};
  for (const auto& row : rows) {
    ie->SetInter(row.twin == Twin::None ? nullptr : twin.get());
    twin->SetConfusedEdge(row.twin == Twin::AlongBoundary ? &ce : nullptr);
    twin->SetContainer(row.twin == Twin::InFace ? FaceOf(0) : nullptr);
    twin->SetMultiConfused(row.twin == Twin::FreeMulti ? ZYLSubdTrue : ZYLSubdFalse);
    uses[0]->SetConfusedEdge(row.partner);
    ZYLSubdBoolean answer = ZYLSubdUnset;
    EXPECT_EQ(RaisedId([&] { answer = uses[0]->IsMultiConfusedReference(); }), row.error)
        << static_cast<int>(row.twin);
    EXPECT_EQ(answer, row.answer) << static_cast<int>(row.twin);
  }
  ie->SetInter(nullptr);
  twin->SetConfusedEdge(nullptr);
  twin->SetContainer(nullptr);
  twin->SetMultiConfused(ZYLSubdFalse);
  uses[0]->SetConfusedEdge(nullptr);

  // The coupling check passes (no vertex on either side): the boundary
  // disconnection answers as it does without the switch.
  const uint32_t unchecked = RaisedId([&] { uses[0]->AdjacentDisconnectBoundary(); });
  ZYLTrace* check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck);
  const int previous = *check->GetOnOffPointer();
  *check->GetOnOffPointer() = 1;
  const uint32_t raised = RaisedId([&] { uses[0]->AdjacentDisconnectBoundary(); });
  *check->GetOnOffPointer() = previous;
  EXPECT_EQ(raised, unchecked);
  ExpectLoopsClose();
}

// The support moves to a curve of the class's edge curve running the same
// way (the cached box dropped), never to a stranger; on a face, the edge
// takes its class's p-curve on the face's surface.
TEST_F(BoundingEdgeOpsTest, SupportMovesWithinTheEdgeCurve) {
  ZYLSubdEdgeCurve* use = uses[0];
  ZYLCurve* const edgeCurve = edges[1]->GetCurve(nullptr);
  ASSERT_EQ(use->GetSupportCurve(), edgeCurve);
  ZYLPCurve* stranger = factory.CreatePLine(plane, ZYLSurParam(1, 0), ZYLSurParam(1, 1));
  const struct {
    const char* name;
    ZYLCurve* curve;
    ZYLCurve* support;
  } rows[] = {{"stranger", stranger, edgeCurve},
              {"no curve", nullptr, edgeCurve},
              {"its p-line", lines[1], lines[1]},
              {"back to the edge curve", edgeCurve, edgeCurve}};
  for (const auto& row : rows) {
    use->CalculateBoxOnSupport();
    ASSERT_NE(use->GetBox(), nullptr) << row.name;
    const bool moves = row.support != use->GetSupportCurve();
    use->ChangeGeometricalSupport(row.curve);
    EXPECT_EQ(use->GetSupportCurve(), row.support) << row.name;
    EXPECT_EQ(use->GetBox() == nullptr, moves) << row.name;
  }
  use->OptimizeGeometricalSupport(FaceOf(0)->IsBoundingFace());
  EXPECT_EQ(use->GetSupportCurve(), lines[1]);
  use->ChangeGeometricalSupport(edgeCurve);
  // Two edges of one surface both take their p-curves.
  use->OptimizeGeometricalSupport(first);
  EXPECT_EQ(use->GetSupportCurve(), lines[1]);
  EXPECT_EQ(first->GetSupportCurve(), lines[0]);
  std::unique_ptr<ZYLSubdEdgeCurve> loose = Loose(lines[1]);
  EXPECT_EQ(RaisedId([&] { loose->OptimizeGeometricalSupport(FaceOf(0)->IsBoundingFace()); }), BoundingEdgeOpsAbort);
  ExpectLoopsClose();
}

// The factory removes the p-curve of an edge on one; an edge without
// p-curve removes nothing.
TEST_F(BoundingEdgeOpsTest, AssociatedGeometryIsTheEdgesPCurve) {
  ZYLPCurve* pline = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(3, 0));
  {
    auto onPCurve = std::make_unique<ZYLSubdEdgeCurve>(pline, nullptr, nullptr);
    onPCurve->RemoveAssociatedGeometry();
    EXPECT_TRUE(pline->IsDeleted());
  }
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 0, 1));
  auto onLine = std::make_unique<ZYLSubdEdgeCurve>(line, nullptr, nullptr);
  EXPECT_EQ(RaisedId([&] { onLine->RemoveAssociatedGeometry(); }), 0u);
  EXPECT_FALSE(line->IsDeleted());
}

// An edge still in its domain is not isolated: nothing is unlinked.
TEST_F(BoundingEdgeOpsTest, IsolationRefusedInsideTheDomain) {
  ZYLSubdBoundingVertex* const start = uses[0]->GetStart();
  EXPECT_EQ(RaisedId([&] { uses[0]->Isolate(); }), BoundingEdgeOpsAbort);
  EXPECT_EQ(uses[0]->GetClass(), edges[1]);
  EXPECT_EQ(start->GetEdge(), uses[0]);
  ExpectLoopsClose();
}

// Copying the support links from an intersection edge on the shared edge,
// partner of the first use: the use takes its p-curve and its points; run
// against (r = -1), the ends are exchanged and the orientation against the
// loop turns, so the loop still runs the same way through the same places.
TEST_F(BoundingEdgeOpsTest, SupportLinksCopiedFromTheCuttingEdge) {
  const struct {
    const char* name;
    ZYLSubdBoolean relative;
    bool viaConfusedEdge;
  } rows[] = {{"along", ZYLSubdTrue, false}, {"against", ZYLSubdFalse, false},
              {"against, through a confused edge", ZYLSubdFalse, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLSubdEdgeCurve* use = uses[0];
    // The intersection edge runs from (1, 0) to (1, 1) along, else back.
    const bool along = row.relative == ZYLSubdTrue;
    ZYLSimCurve* curve = factory.CreateSimCurve(
        factory.CreatePLine(plane, ZYLSurParam(1, along ? 0 : 1), ZYLSurParam(1, along ? 1 : 0)));
    auto ie = std::make_unique<ZYLSubdIntersectionEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                        factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    ie->SetOriVsClass(row.relative);
    auto ce = std::make_unique<ZYLSubdConfusedEdge>();
    if (row.viaConfusedEdge) {
      ce->SetFlattenedIE(ie.get());
      ce->SetOriVsClass(row.relative);
      use->SetConfusedEdge(ce.get());
      ce->SetConfusedEdge(use);
    } else {
      use->SetConfusedEdge(ie.get());
      ie->SetConfusedEdge(use);
    }
    ZYLSubdBoundingVertex *a = nullptr, *b = nullptr;
    use->RetrieveLimitsVsEdgeDomain(&a, &b);
    const ZYLMathPoint from = BoundingEdgeOpsPlace(a), to = BoundingEdgeOpsPlace(b);
    ZYLSubdBoundingVertex* const start = use->GetStart();
    const short domain = use->GetOriVsEdgeDomain();

    use->CopySupportLinks(ie.get());
    EXPECT_EQ(use->GetSupportCurve(), ie->RetrievePCurve());
    EXPECT_EQ(use->GetStart() == start, along);
    EXPECT_EQ(use->GetOriVsEdgeDomain(), along ? domain : -domain);
    EXPECT_EQ(use->GetStart()->GetEdge(), use);
    EXPECT_EQ(use->GetEnd()->GetEdge(), use);
    use->RetrieveLimitsVsEdgeDomain(&a, &b);
    EXPECT_LT(BoundingEdgeOpsDistance(BoundingEdgeOpsPlace(a), from), 1e-12);
    EXPECT_LT(BoundingEdgeOpsDistance(BoundingEdgeOpsPlace(b), to), 1e-12);
    ExpectLoopsClose();
    use->SetConfusedEdge(nullptr);
    ie->SetConfusedEdge(nullptr);
    ce->SetConfusedEdge(nullptr);
  }
}

// The partner's cutting edge must be the edge copied from; a vertex
// missing at one end refuses; both before any change.
TEST_F(BoundingEdgeOpsTest, SupportLinksRefusedBeforeAnyChange) {
  ZYLSubdEdgeCurve* use = uses[0];
  ZYLEdgeCurve* curve = edges[1]->GetCurve(nullptr);
  auto ie = std::make_unique<ZYLSubdIntersectionEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                      factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
  auto other = std::make_unique<ZYLSubdIntersectionEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                         factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
  ie->SetOriVsClass(1);
  auto ce = std::make_unique<ZYLSubdConfusedEdge>();
  ce->SetOriVsClass(1);
  ZYLCurve* const support = use->GetSupportCurve();
  ZYLSubdBoundingVertex* const start = use->GetStart();
  const struct {
    const char* name;
    ZYLSubdEdge* partner;
    ZYLSubdIntersectionEdge* held;  // the confused edge's intersection edge
  } rows[] = {{"another intersection edge", other.get(), nullptr},
              {"confused edge holding none", ce.get(), nullptr},
              {"confused edge holding another", ce.get(), other.get()}};
  for (const auto& row : rows) {
    ce->SetFlattenedIE(row.held);
    use->SetConfusedEdge(row.partner);
    EXPECT_EQ(RaisedId([&] { use->CopySupportLinks(ie.get()); }), BoundingEdgeOpsAbort) << row.name;
    EXPECT_EQ(use->GetSupportCurve(), support) << row.name;
    EXPECT_EQ(use->GetStart(), start) << row.name;
  }
  use->SetConfusedEdge(nullptr);
  std::unique_ptr<ZYLSubdEdgeCurve> halfMade = Loose(lines[1]);
  ZYLSubdBoundingVertex* end = halfMade->GetEnd();
  halfMade->SetEnd(nullptr);
  EXPECT_EQ(RaisedId([&] { halfMade->CopySupportLinks(ie.get()); }), BoundingEdgeOpsAbort);
  halfMade->SetEnd(end);
  ExpectLoopsClose();
}

}  // namespace
