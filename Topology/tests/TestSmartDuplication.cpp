// Smart duplication of frozen bodies: the duplicator's marks and journal,
// and which objects each class shares, updates or replaces.
#include <gtest/gtest.h>

#include <memory>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXSmartBodyDuplicator.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

class SmartDuplicationTest : public CubeTest {
 protected:
  void SetUp() override {
    CubeTest::SetUp();
    cube->bodyItf->Freeze();
    resultItf = factory.CreateBody();
    result = CubeOf<ZYLCXBody>(resultItf);
  }
  // A duplicator of the cube into the result body, reporting in journal.
  std::unique_ptr<ZYLCXSmartBodyDuplicator> MakeDuplicator(ZYLKRNJournalList* journal) {
    ZYLSmartBodyDuplicator* made = resultItf->CreateSmartDuplicator(cube->bodyItf, journal);
    auto* duplicator = dynamic_cast<ZYLCXSmartBodyDuplicator*>(made);
    EXPECT_NE(duplicator, nullptr);
    return std::unique_ptr<ZYLCXSmartBodyDuplicator>(duplicator);
  }
  // The number of type-23 items of journal that name old as their only old
  // object.
  static int ItemsAbout(const ZYLKRNJournalList& journal, ZYLGeometry* old) {
    int count = 0;
    for (int i = 0; i < journal.GetNumberOfEntries(); ++i)
      if (ZYLKRNJournalItem* item = journal.GetEntry(i)->CastToReportItem())
        if (item->GetType() == ZYLKRNJournalItem::Modification && item->GetOldObjects().Size() == 1 &&
            item->GetOldObjects()[1] == old)
          ++count;
    return count;
  }

  ZYLBody* resultItf = nullptr;
  ZYLCXBody* result = nullptr;
};

TEST_F(SmartDuplicationTest, DuplicatorKeepsTheBodiesAndItsLogFilters) {
  auto duplicator = MakeDuplicator(nullptr);
  ZYLListPtrZYLBody bodies;
  duplicator->GetInitialBodies(bodies);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_EQ(bodies[1], cube->bodyItf);
  EXPECT_EQ(duplicator->GetDuplicatedBody(), resultItf);
  EXPECT_EQ(duplicator->GetDuplicatedCXBody(), result);
  EXPECT_EQ(duplicator->GetLogFilters()[0], 1u);
  duplicator->AddLogFilter(1);  // present: nothing changes
  EXPECT_EQ(duplicator->GetLogFilters()[1], 0u);
  for (uint32_t key = 2; key <= 20; ++key) duplicator->AddLogFilter(key);
  EXPECT_EQ(duplicator->GetLogFilters()[13], 14u);  // the 14 slots full, the rest dropped
  duplicator->ResetLogFilter();
  for (uint32_t slot : duplicator->GetLogFilters()) EXPECT_EQ(slot, 0u);
  EXPECT_EQ(RaisedId([&] { resultItf->CreateSmartDuplicator(nullptr, nullptr); }), ZYLTopErrMissingObject);
  EXPECT_EQ(duplicator->GetDuplicatedCell(nullptr), nullptr);
  ZYLCell* kept = cube->faces[0]->GetCellInterface();
  EXPECT_EQ(duplicator->GetDuplicatedCell(kept), kept);
}

// A touched frozen edge or vertex is replaced once, reported once, and
// found again through the mark; what is not touched is shared.
TEST_F(SmartDuplicationTest, TouchedFrozenEdgeIsReplacedAndJournalledOnce) {
  ZYLCXEdge* edge = cube->edges[0];
  ZYLCXVertex* start = edge->GetStartVertex();
  ZYLCXVertex* end = edge->GetEndVertex();
  edge->GetCellInterface()->Touch(cube->bodyItf);
  ZYLKRNJournalList journal;
  auto duplicator = MakeDuplicator(&journal);
  ZYLCXTopology* copy = edge->duplicate(result, duplicator.get());
  ASSERT_NE(copy, edge);
  ZYLCXEdge* image = copy->CastToEdge();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(ItemsAbout(journal, edge->GetCellInterface()), 1);
  EXPECT_EQ(journal.GetNumberOfEntries(), 1);
  EXPECT_EQ(image->GetStartVertex(), start);  // untouched vertices are shared
  EXPECT_EQ(image->GetEndVertex(), end);
  short o1 = 0, o2 = 0;
  EXPECT_EQ(image->GetCurve(&o1), edge->GetCurve(&o2));
  EXPECT_EQ(o1, o2);
  EXPECT_EQ(edge->ZYLKRNObject::IsTouched(), 0);
  EXPECT_EQ(edge->duplicate(result, duplicator.get()), copy);  // replaced once
  EXPECT_EQ(journal.GetNumberOfEntries(), 1);
  EXPECT_EQ(duplicator->GetDuplicatedCell(edge->GetCellInterface()), image->GetCellInterface());
  // An untouched edge stands for itself.
  EXPECT_EQ(cube->edges[5]->duplicate(result, duplicator.get()), cube->edges[5]);
}

TEST_F(SmartDuplicationTest, TouchedFrozenVertexIsReplacedAndItsEdgesTakeIt) {
  ZYLCXVertex* vertex = cube->vertices[0];
  vertex->GetCellInterface()->Touch(cube->bodyItf);
  ZYLKRNJournalList journal;
  auto duplicator = MakeDuplicator(&journal);
  ZYLCXEdge* edge = cube->Edge(0, 1).first;
  ASSERT_EQ(edge->ZYLKRNObject::IsTouched(), 1);  // touched from its vertex
  ZYLCXEdge* image = edge->duplicate(result, duplicator.get())->CastToEdge();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image, edge);
  ZYLCXVertex* vertexImage = image->GetStartVertex();
  EXPECT_NE(vertexImage, vertex);
  EXPECT_EQ(vertexImage->GetPoint(), vertex->GetPoint());
  EXPECT_EQ(image->GetEndVertex(), cube->vertices[1]);
  EXPECT_EQ(ItemsAbout(journal, vertex->GetCellInterface()), 1);
  EXPECT_EQ(ItemsAbout(journal, edge->GetCellInterface()), 1);
  // Another edge of the vertex finds the same replacement.
  ZYLCXEdge* other = cube->Edge(0, 2).first;
  EXPECT_EQ(other->duplicate(result, duplicator.get())->CastToEdge()->GetStartVertex(), vertexImage);
  EXPECT_EQ(ItemsAbout(journal, vertex->GetCellInterface()), 1);
}

// A face is replaced once, reported once: through the duplicator, or
// without one through the subdivision parameters' journal.
TEST_F(SmartDuplicationTest, FaceIsReplacedOnceAndReportedOnce) {
  ZYLCXFace* face = cube->faces[1];
  ZYLKRNJournalList journal;
  {
    auto duplicator = MakeDuplicator(&journal);
    EXPECT_EQ(face->duplicate(nullptr, duplicator.get()), nullptr);
    ZYLCXTopology* copy = face->duplicate(result, duplicator.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, face);
    EXPECT_EQ(copy->CastToFace()->GetGeometryOrientation(), face->GetGeometryOrientation());
    EXPECT_EQ(face->duplicate(result, duplicator.get()), copy);
    EXPECT_EQ(ItemsAbout(journal, face->GetCellInterface()), 1);
    EXPECT_EQ(duplicator->GetDuplicatedCell(face->GetCellInterface()), copy->CastToFace()->GetCellInterface());
  }
  ZYLSubdParametersScope run(&factory);
  ZYLKRNJournalList engine;
  run.Get().SetJournal(&engine);
  ZYLCXFace* other = cube->faces[4];
  ZYLCXTopology* copy = other->duplicate(result, nullptr);
  ASSERT_NE(copy, other);
  EXPECT_EQ(ItemsAbout(engine, other->GetCellInterface()), 1);
  EXPECT_EQ(engine.GetNumberOfEntries(), 1);
  // A volume is always renewed and never reported.
  ZYLKRNJournalList none;
  auto duplicator = MakeDuplicator(&none);
  EXPECT_EQ(cube->volume->duplicate(nullptr, duplicator.get()), nullptr);
  ZYLCXTopology* volume = cube->volume->duplicate(result, duplicator.get());
  ASSERT_NE(volume, nullptr);
  EXPECT_NE(volume->CastToVolume(), nullptr);
  EXPECT_NE(volume, cube->volume);
  EXPECT_EQ(none.GetNumberOfEntries(), 0);
}

// Every mark goes with the duplicator, also those put on objects outside
// the initial bodies.
TEST_F(SmartDuplicationTest, NoMarkOutlivesTheDuplicator) {
  Cube outside(factory);
  outside.bodyItf->Freeze();
  int key = 0;
  {
    auto duplicator = MakeDuplicator(nullptr);
    key = duplicator->GetAttributeKey();
    cube->edges[0]->GetCellInterface()->Touch(cube->bodyItf);
    outside.edges[0]->GetCellInterface()->Touch(outside.bodyItf);
    ASSERT_NE(cube->edges[0]->duplicate(result, duplicator.get()), cube->edges[0]);
    ASSERT_NE(outside.edges[0]->duplicate(result, duplicator.get()), outside.edges[0]);
    int size = 0;
    EXPECT_NE(outside.edges[0]->GetAttribute(key, size), nullptr);
  }
  int size = 0;
  EXPECT_EQ(cube->edges[0]->GetAttribute(key, size), nullptr);
  EXPECT_EQ(outside.edges[0]->GetAttribute(key, size), nullptr);
}

TEST_F(SmartDuplicationTest, UnbuiltDuplicationsAreRefused) {
  auto duplicator = MakeDuplicator(nullptr);
  EXPECT_EQ(RaisedId([&] { cube->lump->duplicate(result, duplicator.get()); }), ZYLTopErrUnavailable);
}

// The single-face operations on a frozen cube.
class FaceSmartDuplicationTest : public CubeTest {
 protected:
  void SetUp() override {
    CubeTest::SetUp();
    cube->bodyItf->Freeze();
  }
};

TEST_F(FaceSmartDuplicationTest, UntouchedFaceStandsForItselfAndParametersComeBack) {
  ZYLSubdParametersScope run(&factory);
  ZYLKRNJournalList before;
  Cube other(factory);
  run.Get().SetActiveBody(other.body);
  run.Get().SetJournal(&before);
  ZYLCXFace* face = cube->faces[3];
  auto* faceItf = static_cast<ZYLFace*>(face->GetCellInterface());
  auto* shellItf = static_cast<ZYLShell*>(cube->shell->GetDomainInterface());
  ZYLKRNJournalList journal;
  EXPECT_EQ(face->SmartDuplicationReplace(cube->bodyItf, shellItf, &journal), faceItf);
  EXPECT_EQ(GetParameters()->GetActiveBody(), other.body);
  EXPECT_EQ(GetParameters()->GetJournal(), &before);
  // Into another shell: the face joins it at its end with its orientation.
  ZYLCXShell* target = CubeOf<ZYLCXShell>(cube->bodyItf->CreateShell(1));
  const int32_t at = cube->shell->GetFaces().Find(face->GetSubdFace());
  const ZYLSubdBoolean stored = cube->shell->GetOriFacesVsShell()[at];
  EXPECT_EQ(face->SmartDuplication(cube->bodyItf, shellItf, static_cast<ZYLShell*>(target->GetDomainInterface()),
                                   &journal),
            faceItf);
  ASSERT_EQ(target->GetNbFaces(), 1);
  EXPECT_EQ(target->GetFaceImpl(1), face);
  EXPECT_EQ(target->GetOriFacesVsShell()[0], stored);
  EXPECT_EQ(GetParameters()->GetActiveBody(), other.body);
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
  ZYLCXBody::CheckActivation();
}

// A duplication that raises leaves the parameters, the shell's keep-active
// bit, the face's lock and the shell's uses as they were.
TEST_F(FaceSmartDuplicationTest, RaisingDuplicationLeavesEverythingAsFound) {
  ZYLSubdParametersScope run(&factory);
  ZYLCXFace* face = cube->faces[2];
  ZYLSubdIntersectionVertex inside;
  face->GetSubdFace()->LinkLower2DimContent(&inside);  // the face is touched
  auto* shellItf = static_cast<ZYLShell*>(cube->shell->GetDomainInterface());
  const uint32_t bits = cube->shell->GetStateWord();
  const uint32_t uses = face->GetUseCount();
  const int32_t faces = cube->shell->GetNbFaces();
  const int32_t at = cube->shell->GetFaces().Find(face->GetSubdFace());
  ZYLKRNJournalList journal;
  // Subdivision faces do not duplicate themselves yet: the base refuses.
  EXPECT_NE(RaisedId([&] { face->SmartDuplicationReplace(cube->bodyItf, shellItf, &journal); }), 0u);
  EXPECT_EQ(GetParameters()->GetActiveBody(), nullptr);
  EXPECT_EQ(GetParameters()->GetJournal(), nullptr);
  EXPECT_EQ(cube->shell->GetStateWord(), bits);
  EXPECT_EQ(face->GetUseCount(), uses);
  EXPECT_EQ(cube->shell->GetNbFaces(), faces);
  EXPECT_EQ(cube->shell->GetFaces().Find(face->GetSubdFace()), at);
  EXPECT_EQ(cube->body->GetActiveBody(), cube->body);
  face->GetSubdFace()->UnlinkLower2DimContent(&inside);
  ZYLCXBody::CheckActivation();
}

TEST_F(FaceSmartDuplicationTest, ShellOperationsRefuseMissingBodies) {
  ZYLListPtrZYLCell cells;
  ZYLSubdParametersScope run(&factory);
  const std::pair<ZYLBody*, ZYLBody*> rows[] = {{nullptr, cube->bodyItf}, {cube->bodyItf, nullptr}};
  for (const auto& row : rows)
    EXPECT_EQ(RaisedId([&] { cube->shell->SmartDuplication(row.first, cells, nullptr, row.second); }),
              ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { cube->shell->EmptySmartDuplication(cube->bodyItf); }), ZYLTopErrUnavailable);
  ZYLCXFace* face = cube->faces[0];
  EXPECT_EQ(RaisedId([&] { face->SmartDuplicationReplace(nullptr, nullptr, nullptr); }), ZYLSubdErrAbort);
}

}  // namespace
