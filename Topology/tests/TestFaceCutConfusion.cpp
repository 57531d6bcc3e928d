// The cut of a face that holds cutting faces or was flattened: a face kept
// whole takes over the confusion of its one cutting face and refuses two;
// a piece of a cut face is chosen to carry the confusion of a cutting face
// from the pieces on either side of its partner's limits;
// a flattened face (the duck foot) loses its edge closed on one vertex and
// ends unflattened; two boxes sharing part of a face are cut and exported
// with one class per shared piece.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestSubdFaceCutFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdGarbage.h"
#include "ZYLTopologyErrors.h"

namespace {

// A cutting face of the face being cut, which says when it goes.
class CutConfusionFace : public ZYLSubdFace {
 public:
  explicit CutConfusionFace(bool* gone) : _gone(gone) { SetOriVsClass(1); }
  ~CutConfusionFace() override {
    if (_gone) *_gone = true;
  }
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }

 private:
  bool* _gone;
};

class FaceCutConfusionTest : public ::testing::Test {
 protected:
  void SetUp() override { cut.NewFace({SubdFaceCutPolygonSquare(1)}); }
  void TearDown() override { ResetIsolateGarbage(); }
  SubdFaceCutFixture cut;
};

// (cutting faces, the face already confused, what is raised and by which
// error class)
TEST_F(FaceCutConfusionTest, AFaceKeptWholeAbsorbsItsOneCuttingFace) {
  const struct {
    const char* name;
    int cutting;
    bool confused;
    uint32_t raised;
    const char* kind;
  } rows[] = {{"one cutting face", 1, false, 0, nullptr},
              {"two cutting faces", 2, false, ZYLSubdErrCopyOrEqualOpIllegal, "ZYLSubdCuttingIntError"},
              {"face already confused", 1, true, ZYLSubdErrAbort, nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    cut.NewFace({SubdFaceCutPolygonSquare(1)});
    ZYLSubdFace* face = cut.face;
    bool gone[2] = {false, false};
    std::unique_ptr<CutConfusionFace> faces[2];
    std::unique_ptr<CutConfusionFace> partners[2];
    for (int i = 0; i < row.cutting; ++i) {
      faces[i] = std::make_unique<CutConfusionFace>(&gone[i]);
      partners[i] = std::make_unique<CutConfusionFace>(nullptr);
      faces[i]->LinkConfusedFace(partners[i].get(), ZYLSubdTrue);
      face->LinkIsoDimContent(faces[i].get());
    }
    CutConfusionFace earlier(nullptr);
    if (row.confused) face->LinkConfusedFace(&earlier);
    ZYLSubdArrayOccurenceP results(2);
    const char* kind = nullptr;
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    EXPECT_EQ(RaisedId([&] { status = face->CutSelfOnEdges(&results); }, &kind), row.raised);
    if (row.kind) {
      EXPECT_STREQ(kind, row.kind);
    }
    if (!row.raised) {
      EXPECT_EQ(status, ZYLSubdStatusKept);
      ASSERT_EQ(results.GetCount(), 1);
      EXPECT_EQ(results[0], static_cast<ZYLSubdOccurence*>(face));
      // The partner of the cutting face now lies on the face itself; the
      // cutting face went with the isolate garbage.
      EXPECT_EQ(face->GetConfusedFace(), partners[0].get());
      EXPECT_EQ(partners[0]->GetConfusedFace(), face);
      EXPECT_TRUE(gone[0]);
      EXPECT_EQ(face->GetIsoDimContentsCount(), 0);
      faces[0].release();
      face->LinkConfusedFace(nullptr);
    } else {
      // Nothing was handed over.
      for (int i = 0; i < row.cutting; ++i) {
        EXPECT_FALSE(gone[i]);
        EXPECT_EQ(partners[i]->GetConfusedFace(), faces[i].get());
      }
      if (row.confused) {
        EXPECT_EQ(face->GetConfusedFace(), &earlier);
      }
      face->LinkConfusedFace(nullptr);
    }
    ResetIsolateGarbage();
  }
}

// The concrete edges of the container of the fixture's body.
int FaceCutConfusionEdges(ZYLGeoFactoryKRN& factory) {
  std::vector<ZYLKRNObject*> objects;
  factory.GetContainer()->ListObjects(objects);
  int edges = 0;
  for (ZYLKRNObject* object : objects) edges += dynamic_cast<ZYLCXEdge*>(object) ? 1 : 0;
  return edges;
}

// The duck foot: a flattened face whose boundary holds an edge closed on
// one vertex, its two ends within twice the resolution. The edge goes,
// with its concrete edge, which had no other occurrence; the flatten count
// drops to 0 and the face, cut by nothing, stays whole.
TEST_F(FaceCutConfusionTest, ADuckFootEndsUnflattenedWithoutItsDegenerateEdge) {
  const double step = 0.5 * cut.factory.GetResolution();
  ResetIsolateGarbage();
  PlanarRing ring{1, {{0, 0}, {1, 0}, {1, 1}, {0.5 + step, 1}, {0.5, 1}, {0, 1}}};
  cut.face = dynamic_cast<ZYLCXFace*>(cut.faces.Face(cut.plane, {ring}, 2 * step)->GetImpl())->GetSubdFace();
  ZYLSubdFace* face = cut.face;
  ASSERT_EQ(face->GetNbEdges(), 6);
  face->SetNbFlatten(1);
  const int edges = FaceCutConfusionEdges(cut.factory);
  ZYLSubdArrayOccurenceP results(2);
  ZYLSubdStatus status = ZYLSubdStatusUnset;
  ASSERT_EQ(RaisedId([&] { status = face->CutSelfOnEdges(&results); }), 0u);
  EXPECT_EQ(status, ZYLSubdStatusKept);
  EXPECT_EQ(face->GetFlattened(), ZYLSubdFalse);
  EXPECT_EQ(face->GetNbEdges(), 5);
  EXPECT_EQ(FaceCutConfusionEdges(cut.factory), edges - 1);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], static_cast<ZYLSubdOccurence*>(face));
}

// An edge closed on one vertex whose ends lie apart stays, and so does
// the flatten count: the face is cut by its graph while still flattened.
TEST_F(FaceCutConfusionTest, FlattenedFaceKeepsAClosedEdgeThatIsNotDegenerate) {
  ResetIsolateGarbage();
  ZYLSubdArrayBoundingEdgeP kept(10);
  ZYLSubdArrayBoundingEdgeP multiConfused(10);
  cut.face->SetNbFlatten(1);
  ASSERT_EQ(RaisedId([&] { cut.face->EliminateDegeneratedBoundaries(&kept, &multiConfused); }), 0u);
  EXPECT_EQ(kept.GetCount(), 4);
  EXPECT_EQ(multiConfused.GetCount(), 0);
  EXPECT_EQ(cut.face->GetNbFlatten(), 1);
  EXPECT_EQ(RaisedId([&] { cut.face->EliminateDegeneratedBoundaries(nullptr, &multiConfused); }), ZYLSubdErrAbort);
  // Nothing multi-confused: nothing to merge or flatten.
  EXPECT_EQ(RaisedId([&] { cut.face->DetectFlattenedBoundaries(&multiConfused); }), 0u);
  EXPECT_EQ(RaisedId([&] { cut.face->EliminateMultiConfused(&kept); }), 0u);
  cut.face->SetNbFlatten(0);
}

// A flattened face whose one multi-confused boundary edge is alone in its
// class: the edge stops being multi-confused, the flatten count drops to
// 0 and the face, cut by nothing, stays whole with its four edges. An
// edge that is not multi-confused cannot be flattened.
TEST_F(FaceCutConfusionTest, ALoneMultiConfusedEdgeEndsTheFlattening) {
  ZYLSubdFace* face = cut.face;
  ZYLSubdBoundingEdge* edge = face->GetFirstLoop()->GetFirstEdge();
  ZYLSubdArrayBoundingEdgeP kept(10);
  EXPECT_EQ(RaisedId([&] { edge->FlattenClass(face, &kept); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { edge->FlattenClass(nullptr, &kept); }), ZYLSubdErrAbort);
  face->SetNbFlatten(1);
  edge->SetMultiConfused(ZYLSubdTrue);
  ZYLSubdArrayOccurenceP results(2);
  ZYLSubdStatus status = ZYLSubdStatusUnset;
  ASSERT_EQ(RaisedId([&] { status = face->CutSelfOnEdges(&results); }), 0u);
  EXPECT_EQ(status, ZYLSubdStatusKept);
  EXPECT_EQ(face->GetNbFlatten(), 0);
  EXPECT_EQ(edge->GetMultiConfused(), ZYLSubdFalse);
  EXPECT_EQ(face->GetNbEdges(), 4);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], static_cast<ZYLSubdOccurence*>(face));
}

// The two edges of face's one loop between the same two concrete vertices,
// their four ends made multi-confused twins (the edges themselves are not
// marked), the face flattened once: both edges are listed as the face's
// multi-confused boundary edges.
void FaceCutConfusionFlattenedPair(ZYLSubdFace* face, ZYLSubdBoundingEdge* first, ZYLSubdBoundingEdge* second,
                                   ZYLSubdArrayBoundingEdgeP* multiConfused) {
  for (ZYLSubdBoundingEdge* edge : {first, second})
    for (ZYLSubdBoundingVertex* end : {edge->GetStartVertex(), edge->GetEndVertex()}) {
      end->BecomeTwin();
      end->SetMultiConfused(ZYLSubdTrue);
    }
  ASSERT_EQ(first->DetectLogicalFlatten(second), ZYLSubdTrue);
  face->SetNbFlatten(1);
  ZYLSubdArrayBoundingEdgeP kept(10);
  ASSERT_EQ(RaisedId([&] { face->EliminateDegeneratedBoundaries(&kept, multiConfused); }), 0u);
  ASSERT_EQ(multiConfused->GetCount(), 2);
}

// Two boundary edges of a flattened face laid on each other between the
// same two concrete vertices (a loop of two sides), their four ends
// multi-confused: the marks reached the ends only. The edges take the mark
// before their curves are merged, as one flattened pair of the face.
TEST_F(FaceCutConfusionTest, AFlattenedPairWithMultiConfusedEndsIsMarkedAndMerged) {
  cut.NewFace({PlanarRing{1, {{0, 0}, {1, 0}}}});
  ZYLSubdFace* face = cut.face;
  ASSERT_EQ(face->GetNbEdges(), 2);
  ZYLSubdBoundingEdge* first = face->GetFirstLoop()->GetFirstEdge();
  ZYLSubdBoundingEdge* second = first->GetNextInEdgeDomain();
  ASSERT_NE(first->GetClass(), second->GetClass());
  ZYLSubdArrayBoundingEdgeP multiConfused(10);
  ASSERT_NO_FATAL_FAILURE(FaceCutConfusionFlattenedPair(face, first, second, &multiConfused));
  ASSERT_EQ(first->GetMultiConfused(), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { face->DetectFlattenedBoundaries(&multiConfused); }), 0u);
  EXPECT_EQ(first->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_EQ(second->GetMultiConfused(), ZYLSubdTrue);
  face->SetNbFlatten(0);
}

// A flattened face bounded by the two halves of one circle, each an edge
// of its own on the circle's one edge curve, between the same two concrete
// vertices, their four ends multi-confused: the two halves share their
// ends but not their middles, so they are no flattened pair. Nothing is
// marked or merged: each keeps its class, the classes their curve. Two
// sides laid on each other still are a pair (the test above).
TEST_F(FaceCutConfusionTest, TwoHalvesOfACircleAreNoFlattenedPair) {
  ZYLGeoFactoryKRN& factory = cut.factory;
  ZYLPCircle* circle = factory.CreatePCircle(cut.plane, ZYLSurParam(0.5, 0.5), 0.5, ZYLCrvLimits(0, ZYL2PI));
  ZYLSimCurve* curve = factory.CreateSimCurve(circle);
  ZYLFace* faceItf = cut.faces.bodyItf->CreateFace();
  faceItf->SetSurface(cut.plane, 1);
  ZYLLoop* loopItf = cut.faces.bodyItf->CreateLoop(1);
  ZYLCXVertex* vertices[2] = {};
  const double params[3] = {0, ZYLPI, ZYL2PI};
  for (int i = 0; i < 2; ++i) {
    ZYLMacroPoint* macro = factory.CreateMacroPoint();
    macro->Append(factory.CreateCartesianPoint(circle->Eval(ZYLCrvParam(params[i]))));
    vertices[i] = dynamic_cast<ZYLCXVertex*>(cut.faces.bodyItf->CreateVertex()->GetImpl());
    vertices[i]->SetPoint(macro);
  }
  ZYLCXEdge* halves[2] = {};
  for (int i = 0; i < 2; ++i) {
    halves[i] = cut.faces.body->CreateEdgeInContainer();
    halves[i]->SetStartVertex(vertices[i]);
    halves[i]->SetEndVertex(vertices[1 - i]);
    halves[i]->SetCurve(curve, 1);
    halves[i]->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(params[i])),
                                            factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(params[i + 1])));
    faceItf->AddBoundingCell(halves[i]->GetCellInterface(), 1, loopItf);
  }
  ResetIsolateGarbage();
  cut.face = dynamic_cast<ZYLCXFace*>(faceItf->GetImpl())->GetSubdFace();
  ZYLSubdFace* face = cut.face;
  ASSERT_EQ(face->GetNbEdges(), 2);
  ZYLSubdBoundingEdge* first = face->GetFirstLoop()->GetFirstEdge();
  ZYLSubdBoundingEdge* second = first->GetNextInEdgeDomain();
  ZYLCXCell* classes[2] = {first->GetClass(), second->GetClass()};
  ASSERT_NE(classes[0], classes[1]);
  ZYLSubdArrayBoundingEdgeP multiConfused(10);
  ASSERT_NO_FATAL_FAILURE(FaceCutConfusionFlattenedPair(face, first, second, &multiConfused));
  EXPECT_EQ(RaisedId([&] { face->DetectFlattenedBoundaries(&multiConfused); }), 0u);
  EXPECT_NE(first->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_NE(second->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_EQ(first->GetClass(), classes[0]);
  EXPECT_EQ(second->GetClass(), classes[1]);
  for (ZYLCXEdge* half : halves) {
    EXPECT_EQ(half->GetCurve(nullptr), curve);
  }
  face->SetNbFlatten(0);
}

}  // namespace

namespace {

// The partner of a cutting face, made by hand: a confused face whose loop
// holds one confusion-limit edge per side of a square, each the limit edge
// of an intersection edge of a class of its own. The pieces left and
// right of each limit are set by the rows; the pieces are faces of the
// plane (A, A2: 4 edges like the partner; B, B2: 8) and D, a face of
// another plane; E, on that other plane too, is no piece of the face
// being cut (not among the results).
struct FindFutureConfusedFaceTest : FaceCutConfusionTest {
  void SetUp() override {
    FaceCutConfusionTest::SetUp();
    ZYLPlane* other = cut.faces.Plane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    a = Piece(cut.plane, 1);
    a2 = Piece(cut.plane, 1);
    b = Piece(cut.plane, 2);
    b2 = Piece(cut.plane, 2);
    d = Piece(other, 1);
    e = Piece(other, 1);
    for (ZYLSubdFace* piece : {a, a2, b, b2, d}) results.Add(piece);
    partner = new ZYLSubdConfusedFace(cut.plane);
    partner->SetOriVsClass(1);
    auto* loop = new ZYLSubdConfusedLoop();
    partner->LinkExternalLoop(loop, ZYLSubdTrue);
    const ZYLSurParam corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
      ZYLPCurve* line = cut.factory.CreatePLine(cut.plane, corners[i], corners[(i + 1) % 4]);
      ZYLSimCurve* curve = cut.factory.CreateSimCurve(line);
      auto* limit = new ZYLSubdIntersectionEdge(line, cut.factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                cut.factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
      limit->SetOriVsClass(1);
      limit->BuildClass(curve, 1, nullptr, nullptr);
      auto* edge = new ZYLSubdConfusionLimitEdge(line, limit->GetStart()->ReturnPOEC(), limit->GetEnd()->ReturnPOEC());
      edge->SetOriVsClass(1);
      limit->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, edge);
      loop->LinkBoundary(edge, ZYLSubdTrue);
      limits.push_back(limit);
    }
    partner->LinkConfusedFace(&cutting, ZYLSubdTrue);
  }
  void TearDown() override {
    partner->LinkConfusedFace(nullptr);
    delete partner;
    for (ZYLSubdIntersectionEdge* limit : limits) {
      limit->SetLeft(nullptr);
      limit->SetRight(nullptr);
      delete limit;
    }
    FaceCutConfusionTest::TearDown();
  }
  ZYLSubdFace* Piece(ZYLPlane* plane, int32_t perSide) {
    return dynamic_cast<ZYLCXFace*>(cut.faces.Face(plane, {SubdFaceCutPolygonSquare(perSide)})->GetImpl())
        ->GetSubdFace();
  }
  static ZYLSubdEdgeCurve* SideOf(ZYLSubdFace* piece) {
    return piece ? dynamic_cast<ZYLSubdEdgeCurve*>(piece->GetFirstLoop()->GetFirstEdge()) : nullptr;
  }

  ZYLSubdFace *a = nullptr, *a2 = nullptr, *b = nullptr, *b2 = nullptr, *d = nullptr, *e = nullptr;
  ZYLSubdArrayOccurenceP results{5};
  ZYLSubdConfusedFace* partner = nullptr;
  CutConfusionFace cutting{nullptr};
  std::vector<ZYLSubdIntersectionEdge*> limits;
};

// Which piece of the face being cut (on the plane) takes the confusion
// over, from the pieces on either side of each limit of the partner, in
// the order of its edges: a side alone among the results must lie on the
// plane, one on a face of another plane that was cut before (a limit
// along an edge the face shares with another confused face) tells nothing
// of this face's pieces (nor in the fall-back); of two
// sides the one on the plane, else the one with as many edges as the
// partner; no choice anywhere falls back on the first edge's sides.
TEST_F(FindFutureConfusedFaceTest, PieceCarryingTheConfusionIsChosen) {
  using Member = ZYLSubdFace* FindFutureConfusedFaceTest::*;
  const Member none = nullptr;
  const Member A = &FindFutureConfusedFaceTest::a, A2 = &FindFutureConfusedFaceTest::a2,
               B = &FindFutureConfusedFaceTest::b, B2 = &FindFutureConfusedFaceTest::b2,
               D = &FindFutureConfusedFaceTest::d, E = &FindFutureConfusedFaceTest::e;
  const struct {
    const char* name;
    Member sides[4][2];  // left and right of each limit, in edge order
    bool chosenConfused;
    bool partnerAlone;
    uint32_t raised;
    Member expected;
  } rows[] = {
      {"left alone", {{A, none}}, false, false, 0, A},
      {"right alone", {{none, B}}, false, false, 0, B},
      {"left alone off the plane", {{D, none}}, false, false, ZYLSubdErrLinkBroken, none},
      {"left alone on a face cut before: the next edge decides", {{E, none}, {none, B}}, false, false, 0, B},
      {"right alone on a face cut before: the next edge decides", {{none, E}, {A, none}}, false, false, 0, A},
      {"alone on a face cut before at every edge", {{E, none}, {none, E}, {E, none}, {none, E}}, false, false,
       ZYLSubdErrLinkBroken, none},
      {"only the left on the plane", {{A, D}}, false, false, 0, A},
      {"only the right on the plane", {{D, B}}, false, false, 0, B},
      {"the left has the partner's edge count", {{A, B}}, false, false, 0, A},
      {"the right has the partner's edge count", {{B, A}}, false, false, 0, A},
      {"neither on the plane: the next edge decides", {{D, D}, {none, B}}, false, false, 0, B},
      {"both with the partner's count: the next edge decides", {{A, A2}, {B, none}}, false, false, 0, B},
      {"neither with the partner's count", {{B, B2}}, false, false, ZYLSubdErrAbort, none},
      {"no choice anywhere: a side without foreign edges",
       {{A, A2}, {A, A2}, {A, A2}, {A, A2}},
       false,
       false,
       0,
       A2},
      {"the chosen piece is confused already", {{A, none}}, true, false, ZYLSubdErrAbort, none},
      {"a partner without confused face", {{A, none}}, false, true, ZYLSubdErrLinkBroken, none},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (size_t i = 0; i < limits.size(); ++i) {
      limits[i]->SetLeft(row.sides[i][0] ? SideOf(this->*row.sides[i][0]) : nullptr);
      limits[i]->SetRight(row.sides[i][1] ? SideOf(this->*row.sides[i][1]) : nullptr);
    }
    CutConfusionFace earlier(nullptr);
    if (row.chosenConfused) a->LinkConfusedFace(&earlier);
    if (row.partnerAlone) partner->LinkConfusedFace(nullptr);
    ZYLSubdFace* chosen = nullptr;
    EXPECT_EQ(RaisedId([&] { chosen = partner->FindFutureConfusedFace(cut.face, &results); }), row.raised);
    EXPECT_EQ(chosen, row.expected ? this->*row.expected : nullptr);
    a->LinkConfusedFace(nullptr);
    partner->LinkConfusedFace(&cutting, ZYLSubdTrue);
  }
}

}  // namespace

namespace {

// The sum of the areas of the loops of face, holes counting negative.
double FaceCutConfusionArea(ZYLSubdFace* face) {
  double area = 0;
  const ZYLCXLocatedDomains& domains = face->GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (ZYLCXEdgeDomain* loop = domains[i]->CastToLoop()) area += std::fabs(loop->CalcArea()) * loop->GetLocation();
  return area;
}

// Two unit boxes, the second moved by (1, 0.5, 0): the face x = 1 of the
// first and the face x = 1 of the second share the half y in [0.5, 1].
// Run as the compatibility of two shells runs a pair of faces: the faces
// are intersected, then each is cut. Each face gives two halves and the
// two halves in the shared zone are each other's confused face (one of
// them stands for both once the confusion is simplified), whichever face
// intersects the other and whichever is cut first.
TEST(FaceCutConfusionBoxes, TwoBoxesSharingAFacePartAreCutWithTheSharedHalvesConfused) {
  const struct {
    const char* name;
    int intersecting;  // 0: A's face intersects B's, 1: B's intersects A's
    int cutFirst;      // the face cut first
  } cases[] = {
      {"A intersects, A cut first", 0, 0},
      {"A intersects, B cut first", 0, 1},
      {"B intersects, A cut first", 1, 0},
      {"B intersects, B cut first", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLGeoFactoryKRN factory;
    ZYLSubdParametersScope run{&factory};
    PlanarFaces first{factory};
    PlanarFaces second{factory};
    ZYLVolume* volumes[2] = {first.bodyItf->CreateVolume(), second.bodyItf->CreateVolume()};
    const std::vector<ZYLFace*> a = first.Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), volumes[0], 1);
    const std::vector<ZYLFace*> b = second.Box(ZYLMathPoint(1, 0.5, 0), ZYLMathPoint(2, 1.5, 1), volumes[1], 1);
    // Each box is its body's lump, so that its cells stay active when the
    // body is activated in another.
    PlanarFaces* const boxes[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
      ZYLLump* lump = boxes[i]->bodyItf->CreateLump();
      lump->AddCell(volumes[i], 1);
      boxes[i]->bodyItf->AddDomain(lump);
    }
    // The result body is the active body and both operands are active in
    // it: their vertices and edges may then join cells of the result.
    auto* result = dynamic_cast<ZYLCXBody*>(factory.CreateBody()->GetImpl());
    ASSERT_NE(result, nullptr);
    result->IsActiveBodyForDisjointBodies(first.body, second.body);
    run.Get().SetActiveBody(result);
    run.Get().SetSubdSession(ZYLSubdTrue);
    // Face 5 of a box is its side x = high, face 4 its side x = low.
    ZYLSubdFaceSurface* const faces[2] = {dynamic_cast<ZYLCXFace*>(a[5]->GetImpl())->GetSubdFace(),
                                          dynamic_cast<ZYLCXFace*>(b[4]->GetImpl())->GetSubdFace()};
    // The operation orients each operand's shells against their
    // federator; here by hand, so that the faces know their material side.
    for (ZYLSubdFaceSurface* face : faces)
      for (ZYLCXShell* shell : {face->GetLeftShell(), face->GetRightShell()})
        if (shell && shell->GetFederator()) shell->SetOriVsFederator(ZYLSubdTrue);
    // The pair is intersected: both faces take the intersection objects
    // (through the confused faces) and are touched; then both are
    // released and each shell cuts its face.
    ZYLSubdArrayOccurenceP intersections(4);
    ZYLSubdFaceSurface* const intersecting = faces[c.intersecting];
    ZYLSubdFaceSurface* const intersected = faces[1 - c.intersecting];
    ASSERT_EQ(RaisedId([&] { intersecting->IntersectTopology(intersected, &intersections); }), 0u);
    ZYLSubdArrayOccurenceP pieces[2] = {ZYLSubdArrayOccurenceP(4), ZYLSubdArrayOccurenceP(4)};
    for (int side : {c.cutFirst, 1 - c.cutFirst}) {
      EXPECT_EQ(faces[side]->IsTouched(), ZYLSubdTrue);
      faces[side]->Dishermetise();
    }
    for (int side : {c.cutFirst, 1 - c.cutFirst})
      ASSERT_EQ(RaisedId([&] { EXPECT_EQ(faces[side]->Disconnect(&pieces[side]), ZYLSubdStatusReplaced); }), 0u);
    // Each face is cut in two halves; the half in the shared zone is
    // confused with the other face's.
    const double resolution = factory.GetResolution();
    ZYLSubdFace* shared[2] = {};
    for (int side = 0; side < 2; ++side) {
      ASSERT_EQ(pieces[side].GetCount(), 2);
      for (int32_t i = 0; i < 2; ++i) {
        auto* piece = dynamic_cast<ZYLSubdFaceSurface*>(pieces[side][i]);
        ASSERT_NE(piece, nullptr);
        EXPECT_NEAR(FaceCutConfusionArea(piece), 0.5, resolution);
        if (!piece->GetConfusedFace()) continue;
        EXPECT_EQ(shared[side], nullptr);
        shared[side] = piece;
      }
    }
    ASSERT_TRUE(shared[0] && shared[1]);
    EXPECT_EQ(shared[0]->GetConfusedFace(), shared[1]);
    EXPECT_EQ(shared[1]->GetConfusedFace(), shared[0]);
    EXPECT_NE(shared[0]->GetClass(), shared[1]->GetClass());
  }
}

}  // namespace
