// The boolean operations of face surfaces on the unit cube: separation by
// an edge curve handed back, disconnection journalled once per cut face,
// the originating face from the journal, clones, loops closed, confusions
// simplified and cut edges that leave nothing behind on a refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNJournal.h"
#include "ZYLEdgeCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

// A face surface whose cut is scripted: the status and the pieces given.
class FaceSurfaceScriptedCut : public ZYLSubdFaceSurface {
 public:
  ZYLSubdStatus CutSelfOnEdges(ZYLSubdArrayOccurenceP* pieces) override {
    for (ZYLSubdOccurence* piece : cut) pieces->Add(piece);
    return status;
  }
  // Stands for cell without becoming its occurrence.
  void Bind(ZYLCXCell* cell) { StoreClass(cell); }
  ZYLSubdStatus status = ZYLSubdStatusKept;
  std::vector<ZYLSubdOccurence*> cut;
};

// An occurrence that answers its separation by a face surface as told and
// says when it goes.
class FaceSurfaceSeparated : public ZYLSubdOccurence {
 public:
  explicit FaceSurfaceSeparated(ZYLSubdStatus answer, bool* gone) : _answer(answer), _gone(gone) {}
  ~FaceSurfaceSeparated() override { *_gone = true; }
  ZYLCXCell* GetClass() override { return nullptr; }
  ZYLSubdStatus IsSeparatedByFaceSurface(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) override { return _answer; }
  ZYLSubdPosition IsPositionnedByFaceSurface(ZYLSubdOccurence*) override { return ZYLSubdPosBoundary; }
  void IsSmartifiedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override {
    mine = this;
    its = by;
  }

 private:
  ZYLSubdStatus _answer;
  bool* _gone;
};

// A confused face that may or may not change; Destroy isolates it.
class FaceSurfaceConfused : public ZYLSubdFace {
 public:
  ~FaceSurfaceConfused() override {
    if (gone) *gone = true;
  }
  ZYLSubdBoolean IsModifiable() override { return modifiable; }
  void Destroy(ZYLSubdArrayOccurenceP*) override { Isolate(); }
  ZYLSubdBoolean modifiable = ZYLSubdTrue;
  bool* gone = nullptr;
};

class FaceSurfaceOperationsTest : public CubeTest {
 protected:
  FaceSurfaceOperationsTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    run.Get().SetActiveBody(cube->body);
  }
  ZYLSubdFaceSurface* Face(int f) { return cube->faces[f]->GetSubdFace(); }
  ZYLSubdParametersScope run;
};

TEST_F(FaceSurfaceOperationsTest, SeparationByAnEdgeCurveIsHandedBack) {
  const char* kind = nullptr;
  ZYLSubdArrayOccurenceP pieces(2);
  for (ZYLSubdOccurence* by : {static_cast<ZYLSubdOccurence*>(nullptr), static_cast<ZYLSubdOccurence*>(Face(1))}) {
    EXPECT_EQ(RaisedId([&] { Face(0)->IsSeparatedByEdgeCurve(by, &pieces); }, &kind), 0x20001u);
    EXPECT_STREQ(kind, "ZYLSubdFSSeparatedByECIntError");
  }
  // Another occurrence answering 2 is isolated and deleted; 1 keeps it.
  bool gone = false;
  auto* replaced = new FaceSurfaceSeparated(ZYLSubdStatusReplaced, &gone);
  Face(0)->Separate(replaced, &pieces);
  EXPECT_TRUE(gone);
  bool keptGone = false;
  FaceSurfaceSeparated kept(ZYLSubdStatusKept, &keptGone);
  Face(0)->Separate(&kept, &pieces);
  EXPECT_FALSE(keptGone);
  // Position and smartification by double dispatch, outputs exchanged.
  ZYLSubdPosition position = ZYLSubdPosUnset;
  Face(0)->Position(&kept, position);
  EXPECT_EQ(position, ZYLSubdPosBoundary);
  ZYLSubdOccurence* mine = nullptr;
  ZYLSubdOccurence* its = nullptr;
  Face(0)->Smartify(&kept, mine, its);
  EXPECT_EQ(mine, Face(0));
  EXPECT_EQ(its, &kept);
  const uint32_t from = factory.GetContainer()->GetNextTag();
  // Another face's separation starts with the faces' geometric
  // intersection: the bottom and the front of the cube meet along their
  // shared edge, and the intersection edge is then relimited by the face,
  // whose loop (lines without p-curves on its plane) cannot be closed in
  // its parameters.
  EXPECT_EQ(RaisedId([&] { Face(0)->IsSeparatedByFaceSurface(Face(2), &pieces); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { Face(0)->IsSeparatedByFaceSurface(&kept, &pieces); }), ZYLSubdErrAbort);
  // The refused run's intersection edges stay with the concrete edge it
  // made for them, and go with it, as after a run.
  ClearSubdOfCellsFrom(*factory.GetContainer(), from);
}

TEST_F(FaceSurfaceOperationsTest, CutFaceIsJournalledOnceWithItsPieces) {
  ZYLKRNJournalList journal;
  run.Get().SetJournal(&journal);
  ZYLCXFace* cx = cube->faces[0];
  ZYLSubdFace orphan;  // a piece without class
  struct Row {
    const char* name;
    ZYLSubdStatus status;
    std::vector<ZYLSubdOccurence*> cut;
    uint32_t error;
    int items;
  };
  const Row rows[] = {{"uncut", ZYLSubdStatusKept, {}, 0, 0},
                      {"cut", ZYLSubdStatusReplaced, {Face(1), Face(2)}, 0, 1},
                      {"failed", ZYLSubdStatusFailed, {}, ZYLSubdErrInvalidStatus, 0},
                      {"piece without class", ZYLSubdStatusReplaced, {Face(1), &orphan}, ZYLSubdErrAbort, 0}};
  for (const Row& row : rows) {
    // A face surface of cube face 0 whose cut is scripted.
    FaceSurfaceScriptedCut face;
    face.Bind(cx);
    face.status = row.status;
    face.cut = row.cut;
    ZYLSubdArrayOccurenceP pieces(4);
    const int before = journal.GetNumberOfEntries();
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    EXPECT_EQ(RaisedId([&] { status = face.DisconnectInterior(&pieces); }), row.error) << row.name;
    if (!row.error) {
      EXPECT_EQ(status, row.status) << row.name;
    }
    EXPECT_EQ(journal.GetNumberOfEntries(), before + row.items) << row.name;
    face.Bind(nullptr);
  }
  ASSERT_EQ(journal.GetNumberOfEntries(), 1);
  ZYLKRNJournalItem* item = journal.GetEntry(0)->CastToReportItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetType(), 24);
  ASSERT_EQ(item->GetOldObjects().Size(), 1);
  EXPECT_EQ(item->GetOldObjects()[1], cx->GetCellInterface());
  ASSERT_EQ(item->GetNewObjects().Size(), 2);
  EXPECT_EQ(item->GetNewObjects()[1], cube->faces[1]->GetCellInterface());
  EXPECT_EQ(item->GetNewObjects()[2], cube->faces[2]->GetCellInterface());
  // The originating face: the only first of the journal, else none.
  EXPECT_EQ(Face(1)->RetrieveOriginatingFace(), cx);
  EXPECT_EQ(Face(3)->RetrieveOriginatingFace(), cube->faces[3]);  // its own first
  // Made of two faces: no single origin.
  ZYLListPtrZYLGeometry olds;
  ZYLListPtrZYLGeometry news;
  olds.Append(cube->faces[4]->GetCellInterface());
  olds.Append(cube->faces[5]->GetCellInterface());
  news.Append(cube->faces[3]->GetCellInterface());
  journal.Report(ZYLKRNJournalItem::Modification2, olds, news);
  EXPECT_EQ(Face(3)->RetrieveOriginatingFace(), nullptr);
  run.Get().SetJournal(nullptr);
  EXPECT_EQ(Face(1)->RetrieveOriginatingFace(), nullptr);
}

TEST_F(FaceSurfaceOperationsTest, CloneLoopsAndDestruction) {
  Face(0)->SetOriVsClass(-1);
  Face(0)->SetShells(cube->shell, nullptr);
  auto* clone = static_cast<ZYLSubdFaceSurface*>(Face(0)->CloneSelf());
  ZYLCXCell* made = clone->GetClass();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, cube->faces[0]);
  EXPECT_EQ(clone->GetSupportSurface(), Face(0)->GetSupportSurface());
  EXPECT_EQ(made->GetGeometryOrientation(), cube->faces[0]->GetGeometryOrientation());
  EXPECT_EQ(clone->GetOriVsClass(), -1);
  EXPECT_EQ(clone->GetLeftShell(), cube->shell);
  EXPECT_NE(Face(0)->CloneBoundary(), nullptr);
  // The cube's loops close; a face without loop refuses.
  Face(0)->CloseBoundary();
  ZYLSubdFaceSurface empty;
  EXPECT_EQ(RaisedId([&] { empty.CloseBoundary(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { empty.Destroy(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { ZYLSubdFaceSurface copy(empty); }), ZYLSubdErrCopyOrEqualOpIllegal);
}

TEST_F(FaceSurfaceOperationsTest, ConfusionSimplifiedAndCutEdgesRefusedCleanly) {
  EXPECT_EQ(RaisedId([&] { Face(0)->SimplifyConfusion(); }), ZYLSubdErrAbort);  // none
  bool gone = false;
  auto* confused = new FaceSurfaceConfused();
  confused->gone = &gone;
  confused->modifiable = ZYLSubdFalse;
  Face(0)->LinkConfusedFace(confused);
  EXPECT_EQ(RaisedId([&] { Face(0)->SimplifyConfusion(); }), ZYLSubdErrAbort);
  EXPECT_FALSE(gone);
  confused->modifiable = ZYLSubdTrue;
  Face(0)->SimplifyConfusion();
  EXPECT_TRUE(gone);
  EXPECT_EQ(Face(0)->GetConfusedFace(), nullptr);

  // An edge without class gives no intersection features: refused, the
  // two curves gone (LeakSanitizer), the edge not handed to the garbage.
  ZYLSubdIntersectionEdge edge;
  edge.SetOriVsClass(1);
  ZYLCXShell* side = cube->body->CreateShellInContainer(1);
  Face(0)->SetShells(side, nullptr);  // the material on the face's side
  ZYLSubdBoundingEdge* left = nullptr;
  ZYLSubdBoundingEdge* right = nullptr;
  const int32_t held = GetIsolateGarbage()->GetCount();
  EXPECT_EQ(RaisedId([&] { Face(0)->BuildCutEdges(&edge, &left, &right); }), ZYLSubdErrAbort);
  EXPECT_EQ(left, nullptr);
  EXPECT_EQ(right, nullptr);
  EXPECT_EQ(GetIsolateGarbage()->GetCount(), held);
}

TEST_F(FaceSurfaceOperationsTest, CutEdgesTakeTheSupportAndTheIntersectionLinks) {
  ZYLCXEdge* cx = cube->edges[0];
  ZYLEdgeCurve* curve = cx->GetCurve(nullptr);
  auto* twin = new ZYLSubdIntersectionEdge();
  // (orientation against material of the face, side the first curve takes
  // on the twin)
  const struct {
    ZYLSubdBoolean material;
    bool firstOnLeft;
  } cases[] = {{ZYLSubdTrue, false}, {ZYLSubdFalse, true}};
  for (const auto& c : cases) {
    // Each cut replaces its intersection edge, which the garbage then
    // deletes, as the cutting step does: a new edge for each case.
    ZYLPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.25));
    ZYLPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.75));
    auto* edge = new ZYLSubdIntersectionEdge(curve, p0, p1);
    Face(0)->LinkLowerDimContent(edge);
    edge->SetInter(twin);
    twin->SetInter(edge);
    edge->SetClass(cx);
    edge->SetOriVsClass(ZYLSubdFalse);
    edge->GetStartVertex()->SetClass(cube->vertices[6]);
    edge->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignMinus, ZYLSubdSignMinus);
    // The face stands in its one shell: the left one puts the material on
    // its side, the right one against it.
    ZYLCXShell* side = cube->body->CreateShellInContainer(1);
    if (c.material == ZYLSubdTrue) Face(0)->SetShells(side, nullptr);
    else Face(0)->SetShells(nullptr, side);
    ASSERT_EQ(Face(0)->RetrieveOriVsMaterial(), c.material);
    ZYLSubdBoundingEdge* left = nullptr;
    ZYLSubdBoundingEdge* right = nullptr;
    const int32_t held = GetIsolateGarbage()->GetCount();
    Face(0)->BuildCutEdges(edge, &left, &right);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(GetIsolateGarbage()->GetCount(), held + 1);  // the edge, deleted later
    auto* first = static_cast<ZYLSubdEdgeCurve*>(left);
    auto* second = static_cast<ZYLSubdEdgeCurve*>(right);
    EXPECT_EQ(first->GetTwin(), second);
    for (ZYLSubdEdgeCurve* cut : {first, second}) {
      EXPECT_EQ(cut->GetClass(), cx);
      EXPECT_EQ(cut->GetOriVsClass(), ZYLSubdFalse);
      EXPECT_EQ(cut->GetInter(), twin);
      ASSERT_NE(cut->GetStartVertex(), nullptr);
      EXPECT_EQ(cut->GetStartVertex()->ReturnPOEC(), p0);
      EXPECT_EQ(cut->GetEndVertex()->ReturnPOEC(), p1);
      EXPECT_EQ(cut->GetStartVertex()->GetClass(), cube->vertices[6]);
      EXPECT_EQ(cut->GetEndVertex()->GetClass(), nullptr);
    }
    EXPECT_EQ(twin->GetLeft(), c.firstOnLeft ? first : second);
    EXPECT_EQ(twin->GetRight(), c.firstOnLeft ? second : first);
    EXPECT_EQ(cx->GetIsScar(), ZYLSubdTrue);
    for (ZYLSubdEdgeCurve* cut : {first, second}) {
      cut->GetTwinData()->SetInter(nullptr);
      cut->SetClass(nullptr);
    }
    twin->SetLeft(nullptr);
    twin->SetRight(nullptr);
    first->LinkTwin(nullptr);
    delete first;
    delete second;
    cx->SetIsScar(ZYLSubdFalse);
    edge->GetStartVertex()->SetClass(nullptr);
    edge->SetClass(nullptr);
    edge->SetInter(nullptr);
    twin->SetInter(nullptr);
    // The end of the cutting step: the garbage isolates and deletes the
    // edge and is left empty, so that no later flush meets it.
    EXPECT_NO_THROW(GetIsolateGarbage()->Flush());
    EXPECT_EQ(GetIsolateGarbage()->GetCount(), 0);
  }
  twin->Isolate();
  delete twin;
}

}  // namespace

namespace {

uint32_t FaceSurfaceOperationsRefs(ZYLSurface* surface) { return ZYLKRNObject::FromInterface(surface)->GetUseCount(); }

}  // namespace

TEST_F(FaceSurfaceOperationsTest, AttachedSurfaceMovesTheClassReference) {
  ZYLSubdFaceSurface* face = cube->faces[0]->GetSubdFace();
  ZYLSurface* mine = face->GetSupportSurface();
  ZYLSurface* other = cube->faces[1]->GetSubdFace()->GetSupportSurface();
  const uint32_t mineRefs = FaceSurfaceOperationsRefs(mine);
  const uint32_t otherRefs = FaceSurfaceOperationsRefs(other);
  face->AttachSurface(mine);  // the same: nothing
  EXPECT_EQ(FaceSurfaceOperationsRefs(mine), mineRefs);
  face->AttachSurface(other);
  EXPECT_EQ(face->GetSupportSurface(), other);
  EXPECT_EQ(FaceSurfaceOperationsRefs(other), otherRefs + 1);
  EXPECT_EQ(FaceSurfaceOperationsRefs(mine), mineRefs - 1);
  face->AttachSurface(nullptr);
  EXPECT_EQ(face->GetSupportSurface(), nullptr);
  EXPECT_EQ(FaceSurfaceOperationsRefs(other), otherRefs);
  face->AttachSurface(mine);
  EXPECT_EQ(FaceSurfaceOperationsRefs(mine), mineRefs);
}

TEST_F(FaceSurfaceOperationsTest, TouchedStateUpdatedFromTheLoopEdges) {
  ZYLCXFace* face = cube->faces[0];
  ZYLCXLoop* loop = cube->loops[0];
  const int32_t count = static_cast<int32_t>(loop->GetNbEdges());
  ASSERT_EQ(count, 4);
  const auto edgeOf = [&](int32_t k) { return static_cast<ZYLCXEdge*>(loop->RetrieveEdge(k)->GetClass()); };
  for (ZYLCXEdge* edge : cube->edges) edge->SetTouched(0);
  for (ZYLCXVertex* vertex : cube->vertices) vertex->SetTouched(0);
  for (int32_t k = 0; k < count; ++k) edgeOf(k)->SetReportDone(ZYLSubdTrue);
  face->SetTouched(1);
  // Nothing cut: every edge asked, the loop and the face untouched.
  face->GetSubdFace()->UpdateTouched();
  EXPECT_EQ(face->IsTouched(), 0);
  EXPECT_EQ(loop->IsTouched(), 0);
  for (int32_t k = 0; k < count; ++k) EXPECT_EQ(edgeOf(k)->GetReportDone(), ZYLSubdFalse) << k;
  // A cut on the second edge: the asking stops there.
  for (int32_t k = 0; k < count; ++k) edgeOf(k)->SetReportDone(ZYLSubdTrue);
  ZYLSubdBoundingVertex cut;
  loop->RetrieveEdge(1)->LinkLowerDimContent(&cut);
  face->GetSubdFace()->UpdateTouched();
  EXPECT_EQ(face->IsTouched(), 1);
  EXPECT_EQ(loop->IsTouched(), 1);
  const ZYLSubdBoolean expected[] = {ZYLSubdFalse, ZYLSubdFalse, ZYLSubdTrue, ZYLSubdTrue};
  for (int32_t k = 0; k < count; ++k) EXPECT_EQ(edgeOf(k)->GetReportDone(), expected[k]) << k;
  loop->RetrieveEdge(1)->UnlinkLowerDimContent(&cut);
  // A face without loops is refused.
  FaceSurfaceScriptedCut bare;
  EXPECT_EQ(RaisedId([&] { bare.UpdateTouched(); }), ZYLSubdErrAbort);
}
