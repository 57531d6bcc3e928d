// The cut of a face that holds cutting faces or was flattened: a face kept
// whole takes over the confusion of its one cutting face and refuses two;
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
#include "ZYLKRNContainer.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedFace.h"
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
// Each face is separated by the other: the shared piece of each is one
// class with its partner's, and the pieces of each face add up to it.
// Disabled: the first face's confused face is now relimited, cut,
// flattened and positioned, but the first face's own graph then finds a
// dead end, whose removal (the edge curve's DestroyImpasse) is not
// written yet (0x20011).
TEST(FaceCutConfusionBoxes, DISABLED_TwoBoxesSharingAFacePartAreCutWithOneClassPerSharedPiece) {
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces first{factory};
  PlanarFaces second{factory};
  ZYLVolume* volumes[2] = {first.bodyItf->CreateVolume(), second.bodyItf->CreateVolume()};
  const std::vector<ZYLFace*> a = first.Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), volumes[0], 1);
  const std::vector<ZYLFace*> b = second.Box(ZYLMathPoint(1, 0.5, 0), ZYLMathPoint(2, 1.5, 1), volumes[1], 1);
  run.Get().SetActiveBody(first.body);
  run.Get().SetSubdSession(ZYLSubdTrue);
  // Face 5 of a box is its side x = high, face 4 its side x = low.
  ZYLSubdFaceSurface* mine = dynamic_cast<ZYLCXFace*>(a[5]->GetImpl())->GetSubdFace();
  ZYLSubdFaceSurface* its = dynamic_cast<ZYLCXFace*>(b[4]->GetImpl())->GetSubdFace();
  // The operation orients each operand's shells against their federator;
  // here by hand, so that the faces know their material side.
  for (ZYLSubdFaceSurface* face : {mine, its})
    for (ZYLCXShell* shell : {face->GetLeftShell(), face->GetRightShell()})
      if (shell && shell->GetFederator()) shell->SetOriVsFederator(ZYLSubdTrue);
  ZYLSubdArrayOccurenceP minePieces(4);
  ZYLSubdArrayOccurenceP itsPieces(4);
  ASSERT_EQ(RaisedId([&] { mine->IsSeparatedByFaceSurface(its, &minePieces); }), 0u);
  ASSERT_EQ(RaisedId([&] { its->IsSeparatedByFaceSurface(mine, &itsPieces); }), 0u);
  const double resolution = factory.GetResolution();
  for (ZYLSubdArrayOccurenceP* pieces : {&minePieces, &itsPieces}) {
    ASSERT_EQ(pieces->GetCount(), 2);
    double total = 0;
    int shared = 0;
    for (int32_t i = 0; i < pieces->GetCount(); ++i) {
      auto* piece = dynamic_cast<ZYLSubdFace*>((*pieces)[i]);
      ASSERT_NE(piece, nullptr);
      const double area = FaceCutConfusionArea(piece);
      total += area;
      if (!piece->GetConfusedFace()) continue;
      ++shared;
      EXPECT_NEAR(area, 0.5, resolution);
      EXPECT_EQ(piece->GetConfusedFace()->GetClass(), piece->GetClass());
    }
    EXPECT_EQ(shared, 1);
    EXPECT_NEAR(total, 1, resolution);
  }
}

}  // namespace
