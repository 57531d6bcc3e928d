// The topological operator's own members: its state, the fallback creation
// body, clones sharing their cells, removals journalled cell by cell, the
// multi-thread mode, the subdivision object of a cell and the memory count.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLThreads.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// Opens the fallback creation body to the tests.
class OperatorProbe : public ZYLTopologicalOperator {
 public:
  using ZYLTopologicalOperator::GetCreationBodyOfLastCentury;
  using ZYLTopologicalOperator::ZYLTopologicalOperator;
};

// The engine's current factory is process-wide: each test puts it back.
class OperatorTest : public CubeTest {
 protected:
  void SetUp() override {
    CubeTest::SetUp();
    _previousFactory = IsFactorySet() ? GetFactory() : nullptr;
  }
  void TearDown() override {
    SetFactory(_previousFactory);
    CubeTest::TearDown();
  }

  // The interfaces of the objects a journal's deletion items name.
  static std::set<ZYLGeometry*> Deleted(const ZYLKRNJournalList& journal) {
    std::set<ZYLGeometry*> deleted;
    for (int i = 0; i < journal.GetNumberOfEntries(); ++i) {
      ZYLKRNJournalItem* item = journal.GetEntry(i)->CastToReportItem();
      EXPECT_NE(item, nullptr);
      if (!item) continue;
      EXPECT_EQ(item->GetType(), ZYLKRNJournalItem::Deletion);
      EXPECT_EQ(item->GetOldObjects().Size(), 1);
      for (int k = 1; k <= item->GetOldObjects().Size(); ++k) deleted.insert(item->GetOldObjects()[k]);
    }
    return deleted;
  }

  // Every object of the cube implicit, so that a removal may take it.
  void MakeCubeImplicit() {
    cube->body->SetMode(0);
    for (ZYLCXFace* face : cube->faces) face->SetMode(0);
    for (ZYLCXLoop* loop : cube->loops) loop->SetMode(0);
    for (ZYLCXEdge* edge : cube->edges) edge->SetMode(0);
    for (ZYLCXVertex* vertex : cube->vertices) vertex->SetMode(0);
    cube->shell->SetMode(0);
    cube->volume->SetMode(0);
    cube->lump->SetMode(0);
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
      lines.push_back(text.substr(from, end - from));
    return lines;
  }

 private:
  ZYLGeoFactory* _previousFactory = nullptr;
};

TEST_F(OperatorTest, StateDefaultsAndSetters) {
  ZYLKRNJournalList journal;
  ZYLTopologicalOperator op(&factory, &journal, nullptr);
  EXPECT_EQ(GetFactory(), &factory);
  EXPECT_EQ(op.GetFactory(), &factory);
  EXPECT_EQ(op.GetJournal(), &journal);
  EXPECT_EQ(op.GetCreationBody(), nullptr);
  EXPECT_EQ(op.GetTraceMode(), 0);
  EXPECT_EQ(op.GetFaceReporting(), 1);
  EXPECT_EQ(op.GetVertexReporting(), 0);
  EXPECT_EQ(op.GetEdgeReporting(), 0);
  EXPECT_EQ(op.GetFreezeResultBody(), 1);
  EXPECT_EQ(op.GetNoSimplif(), 0);
  EXPECT_EQ(op.GetAttributeKeyForFacesToIntersect(), 0);
  EXPECT_EQ(op.GetAttributeKeyForFaceVsVolPosition(), 0);
  EXPECT_EQ(op.GetIntermediateJournal(), nullptr);

  op.SetTraceMode(0x12345);
  EXPECT_EQ(op.GetTraceMode(), 0x2345);
  op.OptimizeOnBody(3);
  EXPECT_EQ(op.GetOptimizeOnFirstBody(), 0);
  EXPECT_EQ(op.GetOptimizeOnSecondBody(), 0);
  op.OptimizeOnBody(2);
  op.OptimizeOnBody(2);
  EXPECT_EQ(op.GetOptimizeOnFirstBody(), 0);
  EXPECT_EQ(op.GetOptimizeOnSecondBody(), 1);
  op.OptimizeOnBody(1);
  EXPECT_EQ(op.GetOptimizeOnFirstBody(), 1);

  // The operator's own factory does not move the engine's.
  ZYLGeoFactoryKRN other;
  op.SetFactory(&other);
  EXPECT_EQ(op.GetFactory(), &other);
  EXPECT_EQ(GetFactory(), &factory);
}

// Made once on demand, with the warning at every call, and removed from
// its factory by the destructor; a creation body is answered silently.
TEST_F(OperatorTest, FallbackCreationBody) {
  ZYLKRNContainer& container = *factory.GetContainer();
  const size_t before = container.GetObjectCount();
  uint32_t tag = 0;
  {
    ErrorOutput errors;
    OperatorProbe op(&factory, nullptr, nullptr);
    ZYLCXBody* body = op.GetCreationBodyOfLastCentury("SplitEdge");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(op.GetCreationBodyOfLastCentury("DisconnectShell"), body);
    EXPECT_EQ(container.GetObjectCount(), before + 1);
    tag = body->GetPersistentTag();
    EXPECT_EQ(Lines(errors.text.str()),
              (std::vector<std::string>{"<<**SetCreationBody MUST BE specify for ZYLTopologicalOperator::SplitEdge",
                                        "    Unexpected result or behavior may occur, PLEASE CORRECT IT ",
                                        "<<**SetCreationBody MUST BE specify for ZYLTopologicalOperator::DisconnectShell",
                                        "    Unexpected result or behavior may occur, PLEASE CORRECT IT "}));
  }
  EXPECT_EQ(container.FindObjectFromTag(tag), nullptr);
  EXPECT_EQ(container.GetObjectCount(), before);

  ErrorOutput errors;
  OperatorProbe op(&factory, nullptr, cube->bodyItf);
  EXPECT_EQ(op.GetCreationBodyOfLastCentury("SplitEdge"), cube->body);
  EXPECT_EQ(errors.text.str(), "");
}

TEST_F(OperatorTest, FallbackCreationBodyWithoutFactoryRaises) {
  ErrorOutput errors;
  OperatorProbe op(nullptr, nullptr, nullptr);
  EXPECT_EQ(RaisedId([&] { op.GetCreationBodyOfLastCentury("MergeVertices"); }), 0x2000du);
  const std::vector<std::string> lines = Lines(errors.text.str());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "<<** ZYLTopologicalOperator:: with No ZYLGeoFactory specifies ");
}

// The engine's current factory is the operator's while it lives and the
// one it replaced afterwards: operators nest, one without factory leaves
// the engine alone, and a factory another caller installed meanwhile stays.
TEST_F(OperatorTest, EngineFactoryComesBackWhenTheOperatorGoes) {
  auto first = std::make_unique<ZYLGeoFactoryKRN>();
  auto second = std::make_unique<ZYLGeoFactoryKRN>();
  SetFactory(&factory);
  {
    ZYLTopologicalOperator outer(first.get(), nullptr, nullptr);
    EXPECT_EQ(GetFactory(), first.get());
    {
      ZYLTopologicalOperator inner(second.get(), nullptr, nullptr);
      EXPECT_EQ(GetFactory(), second.get());
      { ZYLTopologicalOperator bare(nullptr, nullptr, nullptr); }
      EXPECT_EQ(GetFactory(), second.get());
    }
    EXPECT_EQ(GetFactory(), first.get());
  }
  EXPECT_EQ(GetFactory(), &factory);

  {
    ZYLTopologicalOperator op(first.get(), nullptr, nullptr);
    SetFactory(second.get());
  }
  EXPECT_EQ(GetFactory(), second.get());

  SetFactory(nullptr);
  { ZYLTopologicalOperator op(first.get(), nullptr, nullptr); }
  EXPECT_EQ(IsFactorySet(), 0);

  // An operator on the heap deleted with its factory: the engine is not
  // left pointing at the factory that went.
  SetFactory(&factory);
  auto* alone = new ZYLGeoFactoryKRN();
  auto* op = new ZYLTopologicalOperator(alone, nullptr, nullptr);
  delete op;
  delete alone;
  EXPECT_EQ(GetFactory(), &factory);
}

// A body of one shell: the clone's shell holds the very same faces, in the
// same order and orientations.
TEST_F(OperatorTest, CloneBodyOfAShellSharesItsFaces) {
  ZYLBody* skin = factory.CreateBody();
  ZYLShell* shell = skin->CreateShell(1);
  for (int f = 0; f < 6; ++f) shell->AddCell(cube->faces[f]->GetCellInterface(), short(f % 2 ? -1 : 1));
  skin->AddDomain(shell);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* clone = op.CloneBody(skin);
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone, skin);
  ASSERT_EQ(clone->GetNbDomains(), 1);
  ZYLDomain* copy = clone->GetDomain(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, static_cast<ZYLDomain*>(shell));
  EXPECT_EQ(copy->GetLowDimension(), 2);
  ASSERT_EQ(copy->GetNbCellUses(), 6);
  for (int i = 1; i <= 6; ++i) {
    short orientation = 0, original = 0;
    EXPECT_EQ(copy->GetCell(i, &orientation), shell->GetCell(i, &original)) << i;
    EXPECT_EQ(orientation, original) << i;
  }
  EXPECT_EQ(op.CloneBody(nullptr), nullptr);
  EXPECT_EQ(op.CloneBodies(&skin, 0), nullptr);
  EXPECT_EQ(op.CloneBodies(nullptr, 1), nullptr);
  EXPECT_EQ(op.CloneDomain(clone, nullptr), nullptr);
  EXPECT_EQ(op.CloneDomain(nullptr, shell), nullptr);
}

// A body with a lump: a new lump and volume, bounded by the same faces
// grouped in a new shell.
TEST_F(OperatorTest, CloneBodyOfALumpMakesNewVolumesOnTheSameFaces) {
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* clone = op.CloneBody(cube->bodyItf);
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(clone->GetNbDomains(), 1);
  auto* lump = dynamic_cast<ZYLCXLump*>(clone->GetDomain(1)->GetImpl());
  ASSERT_NE(lump, nullptr);
  EXPECT_NE(lump, cube->lump);
  ASSERT_EQ(lump->GetNbCellUses(), 1);
  auto* volume = dynamic_cast<ZYLCXVolume*>(lump->GetCellImpl(1));
  ASSERT_NE(volume, nullptr);
  EXPECT_NE(volume, cube->volume);
  ASSERT_EQ(volume->GetNbDomains(), 1);
  auto* shell = dynamic_cast<ZYLCXShell*>(volume->GetDomain(1)->GetImpl());
  ASSERT_NE(shell, nullptr);
  EXPECT_NE(shell, cube->shell);
  EXPECT_EQ(shell->GetLocation(), cube->shell->GetLocation());
  ASSERT_EQ(shell->GetNbCellUses(), 6);
  for (int32_t rank = 1; rank <= 6; ++rank) {
    short orientation = 0, original = 0;
    EXPECT_EQ(shell->GetCellImpl(rank, &orientation), cube->shell->GetCellImpl(rank, &original)) << rank;
    EXPECT_EQ(orientation, original) << rank;
  }
  ZYLCXBody::CheckActivation();
}

// Every face, edge and vertex that the removal deletes is journalled once,
// and nothing else: the face kept explicit keeps its loop's edges and
// vertices.
TEST_F(OperatorTest, RemoveBodyJournalsExactlyTheDeletedCells) {
  MakeCubeImplicit();
  ZYLCXFace* kept = cube->faces[0];
  kept->SetMode(1);

  std::set<ZYLGeometry*> expected;
  std::set<const ZYLCXCell*> keptCells = {kept};
  ZYLListPtrZYLCell below;
  kept->GetAllCells(below, -1);
  for (int i = 1; i <= below.Size(); ++i) keptCells.insert(dynamic_cast<ZYLCXCell*>(below[i]->GetImpl()));
  for (ZYLCXFace* face : cube->faces)
    if (!keptCells.count(face)) expected.insert(face->GetCellInterface());
  for (ZYLCXEdge* edge : cube->edges)
    if (!keptCells.count(edge)) expected.insert(edge->GetCellInterface());
  for (ZYLCXVertex* vertex : cube->vertices)
    if (!keptCells.count(vertex)) expected.insert(vertex->GetCellInterface());
  ASSERT_EQ(expected.size(), 5u + 8u + 4u);

  const uint32_t bodyTag = cube->body->GetPersistentTag();
  ZYLKRNJournalList journal;
  ZYLTopologicalOperator op(&factory, &journal, nullptr);
  op.RemoveBody(cube->bodyItf);
  EXPECT_EQ(factory.GetContainer()->FindObjectFromTag(bodyTag), nullptr);
  EXPECT_FALSE(kept->IsDeleted());
  EXPECT_EQ(Deleted(journal), expected);
  EXPECT_EQ(journal.GetNumberOfEntries(), static_cast<int>(expected.size()));
  EXPECT_EQ(ZYLKRNDebug::EventsOnImplicit(), 0);
}

// An implicit edge that a rebuild holds locked is in use: it stays with its
// vertices, and only what goes is journalled.
TEST_F(OperatorTest, RemoveBodyLeavesALockedEdge) {
  MakeCubeImplicit();
  ZYLCXEdge* locked = cube->edges[5];
  locked->RestrictivedTemporaryLock(1, 1);
  ZYLCXVertex* ends[2] = {};
  locked->GetVerticesImpl(&ends[0], &ends[1]);
  std::set<ZYLGeometry*> expected;
  for (ZYLCXFace* face : cube->faces) expected.insert(face->GetCellInterface());
  for (ZYLCXEdge* edge : cube->edges)
    if (edge != locked) expected.insert(edge->GetCellInterface());
  for (ZYLCXVertex* vertex : cube->vertices)
    if (vertex != ends[0] && vertex != ends[1]) expected.insert(vertex->GetCellInterface());
  ZYLKRNJournalList journal;
  ZYLTopologicalOperator op(&factory, &journal, nullptr);
  op.RemoveBody(cube->bodyItf);
  EXPECT_FALSE(locked->IsDeleted());
  EXPECT_FALSE(ends[0]->IsDeleted());
  EXPECT_EQ(Deleted(journal), expected);
  locked->RestrictivedTemporaryLock(0, 1);
}

// Removing a clone takes its own lump, volume and shell; the faces it
// shares with the cube stay, and no face, edge or vertex is journalled.
TEST_F(OperatorTest, RemoveBodyOfACloneLeavesTheSharedFaces) {
  MakeCubeImplicit();
  ZYLKRNJournalList journal;
  ZYLTopologicalOperator op(&factory, &journal, nullptr);
  ZYLBody* clone = op.CloneBody(cube->bodyItf);
  ASSERT_NE(clone, nullptr);
  auto* cloneImpl = dynamic_cast<ZYLCXBody*>(clone->GetImpl());
  ASSERT_NE(cloneImpl, nullptr);
  ZYLCXDomain* lump = cloneImpl->GetDomainImpl(1);
  ASSERT_NE(lump, nullptr);
  auto* volume = dynamic_cast<ZYLCXVolume*>(lump->GetCellImpl(1));
  ASSERT_NE(volume, nullptr);
  ZYLCXDomain* shell = volume->GetDomainsOrNone()[0];
  const std::vector<ZYLKRNObject*> own = {cloneImpl, lump, volume, shell};
  std::vector<uint32_t> tags;
  for (ZYLKRNObject* object : own) {
    object->SetMode(0);
    tags.push_back(object->GetPersistentTag());
  }
  op.RemoveBody(clone);
  for (uint32_t tag : tags) EXPECT_EQ(factory.GetContainer()->FindObjectFromTag(tag), nullptr) << tag;
  for (ZYLCXFace* face : cube->faces) EXPECT_FALSE(face->IsDeleted());
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
  cube->body->Activate();
  ZYLCXBody::CheckActivation();
}

// A removal that fails leaves no listener behind and implicit events off.
TEST_F(OperatorTest, RemoveBodyThatFailsUndoesItsListener) {
  cube->body->SetRemovable(0);
  ZYLKRNJournalList journal;
  ZYLTopologicalOperator op(&factory, &journal, nullptr);
  EXPECT_NE(RaisedId([&] { op.RemoveBody(cube->bodyItf); }), 0u);
  EXPECT_EQ(ZYLKRNDebug::EventsOnImplicit(), 0);
  // A later removal in the same container reaches no listener.
  factory.GetContainer()->Remove(cube->vertices[7], ZYLIKRNContainer::ZYLKeepDependancies);
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
  cube->body->SetRemovable(1);
}

TEST_F(OperatorTest, RemoveCellJournalsTheCell) {
  ZYLKRNJournalList journal;
  ZYLTopologicalOperator op(&factory, &journal, nullptr);
  ZYLCell* vertex = cube->vertices[7]->GetCellInterface();
  op.RemoveCell(vertex);
  EXPECT_EQ(Deleted(journal), std::set<ZYLGeometry*>{vertex});
  op.RemoveCell(nullptr);
  op.RemoveCell(vertex);
  EXPECT_EQ(journal.GetNumberOfEntries(), 1);
}

// Only a face that nothing in the body uses any more goes.
TEST_F(OperatorTest, RemoveCellFromBodyLeavesEdgesAndUsedFaces) {
  ZYLKRNJournalList journal;
  ZYLTopologicalOperator op(&factory, &journal, nullptr);
  op.RemoveCellFromBody(cube->edges[0]->GetCellInterface(), cube->bodyItf);
  op.RemoveCellFromBody(cube->faces[0]->GetCellInterface(), cube->bodyItf);
  op.RemoveCellFromBody(cube->faces[0]->GetCellInterface(), nullptr);
  op.RemoveCellFromBody(nullptr, cube->bodyItf);
  EXPECT_FALSE(cube->edges[0]->IsDeleted());
  EXPECT_FALSE(cube->faces[0]->IsDeleted());
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
}

// A face in no domain of the body is removed, journalled with what lies
// below it outside the body.
TEST_F(OperatorTest, RemoveCellFromBodyRemovesAnUnusedFace) {
  ZYLFace* loose = cube->bodyItf->CreateFace();
  auto* face = dynamic_cast<ZYLCXFace*>(loose->GetImpl());
  const uint32_t tag = face->GetPersistentTag();
  ZYLKRNJournalList journal;
  ZYLTopologicalOperator op(&factory, &journal, nullptr);
  op.RemoveCellFromBody(loose, cube->bodyItf);
  EXPECT_EQ(factory.GetContainer()->FindObjectFromTag(tag), nullptr);
  EXPECT_EQ(Deleted(journal), std::set<ZYLGeometry*>{loose});
  ZYLCXBody::CheckActivation();
}

TEST_F(OperatorTest, GetOccurence) {
  EXPECT_EQ(GetOccurence(nullptr), nullptr);
  // An edge in no loop has no subdivision edge; one in loops answers its
  // first.
  auto* loose = dynamic_cast<ZYLCXEdge*>(cube->bodyItf->CreateEdge()->GetImpl());
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->GetNbOccurences(), 0);
  EXPECT_EQ(GetOccurence(loose), nullptr);
  ASSERT_GT(cube->edges[0]->GetNbOccurences(), 0);
  EXPECT_EQ(GetOccurence(cube->edges[0]), cube->edges[0]->GetOccurence(0));
  EXPECT_EQ(GetOccurence(cube->faces[0]), cube->faces[0]->GetSubdFace());
  EXPECT_EQ(GetOccurence(cube->volume), cube->volume->GetSubdVolume());
}

TEST_F(OperatorTest, GetSizesOfTheCube) {
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  int n[14];
  for (int& value : n) value = -1;
  op.GetSizes(cube->bodyItf, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10], n[11], n[12], n[13]);
  EXPECT_EQ(n[0], 1);
  EXPECT_EQ(n[1], static_cast<int>(sizeof(ZYLCXLump) + sizeof(void*)));
  EXPECT_EQ(n[2], 1);
  EXPECT_GE(n[3], static_cast<int>(sizeof(ZYLCXVolume) + sizeof(ZYLCXShell) + 6 * sizeof(void*)));
  EXPECT_EQ(n[4], 6);
  EXPECT_GE(n[5], static_cast<int>(6 * (sizeof(ZYLCXFace) + sizeof(ZYLCXLoop))));
  EXPECT_EQ(n[6], 12);
  EXPECT_EQ(n[8], 8);
  // Each subdivision edge or vertex costs its cell a pointer.
  EXPECT_EQ(n[7], static_cast<int>(12 * sizeof(ZYLCXEdge) + n[10] * sizeof(void*)));
  EXPECT_EQ(n[9], static_cast<int>(8 * sizeof(ZYLCXVertex) + n[12] * sizeof(void*)));
  EXPECT_GE(n[10], 0);
  EXPECT_GE(n[12], 0);
  op.GetSizes(nullptr, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10], n[11], n[12], n[13]);
  for (int value : n) EXPECT_EQ(value, 0);
}

TEST_F(OperatorTest, ResetBoxesAndForceActivate) {
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  EXPECT_EQ(cube->body->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
  (void)cube->body->GetBoundingBox();
  EXPECT_EQ(cube->body->GetCachedBoxStatus(), ZYLCXCachedBoxComputed);
  op.ResetBoxes(cube->bodyItf);
  EXPECT_EQ(cube->body->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
  op.ResetBoxes(nullptr);
  op.ForceActivate(cube->bodyItf);
  op.ForceActivate(nullptr);
  EXPECT_EQ(cube->faces[0]->GetActiveBody(), cube->body);
  ZYLCXBody::CheckActivation();
}

// The copy of a face is a new face of the target body; the journal says
// the face became it.
TEST_F(OperatorTest, FullDuplicateCell) {
  ZYLKRNJournalList journal;
  ZYLTopologicalOperator op(&factory, &journal, nullptr);
  ZYLBody* target = factory.CreateBody();
  ZYLCell* source = cube->vertices[3]->GetCellInterface();
  ZYLCell* copy = nullptr;
  op.FullDuplicateCell(source, target, copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source);
  EXPECT_EQ(ZYLCXBody::_CloneBody, nullptr);
  auto* impl = dynamic_cast<ZYLCXVertex*>(copy->GetImpl());
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->GetActiveBody(), dynamic_cast<ZYLCXBody*>(target->GetImpl()));
  ASSERT_EQ(journal.GetNumberOfEntries(), 1);
  ZYLKRNJournalItem* item = journal.GetEntry(0)->CastToReportItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetType(), ZYLKRNJournalItem::Modification);
  EXPECT_EQ(item->GetOldObjects()[1], static_cast<ZYLGeometry*>(source));
  EXPECT_EQ(item->GetNewObjects()[1], static_cast<ZYLGeometry*>(copy));
  // A face: a copy with loops, edges and vertices of its own; the face
  // keeps its loop.
  ZYLCell* faceCopy = nullptr;
  op.FullDuplicateCell(cube->faces[0]->GetCellInterface(), target, faceCopy);
  auto* face = dynamic_cast<ZYLCXFace*>(faceCopy ? faceCopy->GetImpl() : nullptr);
  ASSERT_NE(face, nullptr);
  EXPECT_NE(face, cube->faces[0]);
  ASSERT_EQ(cube->faces[0]->GetNbDomains(), 1);
  EXPECT_EQ(cube->faces[0]->GetDomainsOrNone()[0], cube->loops[0]);
  ASSERT_EQ(face->GetNbDomains(), 1);
  ZYLCXDomain* loop = face->GetDomainsOrNone()[0];
  EXPECT_NE(loop, cube->loops[0]);
  ASSERT_EQ(loop->GetNbCellUses(), 4);
  for (int32_t rank = 1; rank <= 4; ++rank) {
    EXPECT_NE(loop->GetCellImpl(rank), cube->loops[0]->GetCellImpl(rank));
    EXPECT_EQ(loop->GetCellImpl(rank)->GetActiveBody(), dynamic_cast<ZYLCXBody*>(target->GetImpl()));
  }
  EXPECT_EQ(cube->shell->GetCellImpl(1), cube->faces[0]);
  ZYLKRNJournalItem* first = journal.GetEntry(1)->CastToReportItem();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetOldObjects()[1], static_cast<ZYLGeometry*>(cube->faces[0]->GetCellInterface()));
  EXPECT_EQ(first->GetNewObjects()[1], static_cast<ZYLGeometry*>(faceCopy));
  ZYLCXBody::CheckActivation();

  // Missing or removed objects: nothing happens, nothing is raised.
  ZYLCell* gone = cube->vertices[7]->GetCellInterface();
  op.RemoveCell(gone);
  const int entries = journal.GetNumberOfEntries();
  ZYLCell* untouched = nullptr;
  op.FullDuplicateCell(source, nullptr, untouched);
  op.FullDuplicateCell(nullptr, target, untouched);
  EXPECT_EQ(RaisedId([&] { op.FullDuplicateCell(gone, target, untouched); }), 0u);
  EXPECT_EQ(untouched, nullptr);
  EXPECT_EQ(journal.GetNumberOfEntries(), entries);
}

// SetMultiThreadMode and the KRNMULTITHREAD text with 4 processors.
TEST(TopBooleanOperatorTest, MultiThreadMode) {
  struct Row {
    const char* text;
    int mode;
  };
  const int previous = ZYLTopBooleanOperator::GetMultiThreadMode();
  ZYLThreads::SetProcessorsNumberOverride(4);
  for (const Row& row : {Row{"-1", 4}, Row{"abc", 0}, Row{"3x", 0}, Row{"-7", 0}, Row{"64", 4}, Row{"3", 3},
                         Row{"0", 0}, Row{"", 0}, Row{" 2", 0}, Row{"+2", 0}, Row{"99999999999999999999", 4},
                         Row{"-99999999999999999999", 0}}) {
    ZYLTopBooleanOperator::SetMultiThreadMode(1);
    ZYLTopBooleanOperator::SetMultiThreadModeFromText(row.text);
    EXPECT_EQ(ZYLTopBooleanOperator::GetMultiThreadMode(), row.mode) << '"' << row.text << '"';
  }
  ZYLTopBooleanOperator::SetMultiThreadMode(-1);
  EXPECT_EQ(ZYLTopBooleanOperator::GetMultiThreadMode(), 4);
  EXPECT_EQ(GetParameters()->GetMultiThread(), 4);
  ZYLTopBooleanOperator::SetMultiThreadMode(-7);
  EXPECT_EQ(ZYLTopBooleanOperator::GetMultiThreadMode(), 0);
  ZYLThreads::SetProcessorsNumberOverride(0);
  GetParameters()->SetMultiThread(previous);
}

TEST_F(OperatorTest, DumpsOfNullAndForeignObjects) {
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  ZYLTopologicalOperator::dump(static_cast<ZYLBody*>(nullptr));
  ZYLTopologicalOperator::dump(static_cast<ZYLCell*>(nullptr));
  EXPECT_EQ(out.text.str(), "body=NULL\ncell=NULL\n");
}

// A face is dumped through its bounding face first, then through its own
// inventory (its bounding face again, one level deeper, and the face's
// line); the inventories go to the debug output, nothing to the standard
// output.
TEST_F(OperatorTest, DumpOfAFaceStartsWithItsBoundingFace) {
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
  ZYLCXFace* const face = cube->faces[0];
  ZYLSubdFaceSurface* const bounding = face->GetSubdFace();
  ASSERT_NE(bounding, nullptr);
  ZYLTopologicalOperator::dump(face->GetCellInterface());
  const std::string faceText = debug.text.str();
  const std::vector<std::string> lines = TextLines(faceText);
  const std::string boundingLine = "BoundingFace " + KetchupAddress(bounding) + " ";
  const std::string classLine =
      KetchupORI(bounding->GetOriVsClass()) + "/Class Face " + std::to_string(face->GetPersistentTag());
  ASSERT_GE(lines.size(), 4u) << faceText;
  EXPECT_EQ(lines[0].rfind("|  " + boundingLine, 0), 0u) << faceText;
  EXPECT_EQ(lines[1].rfind("|  " + classLine, 0), 0u) << faceText;
  EXPECT_NE(lines[2].find("/Face Loop "), std::string::npos) << faceText;
  // The face's own inventory follows the whole of its bounding face's and
  // has as many lines.
  const auto own = std::find_if(lines.begin() + 1, lines.end(),
                                [&](const std::string& l) { return l.rfind("|     " + boundingLine, 0) == 0; });
  ASSERT_NE(own, lines.end()) << faceText;
  ASSERT_NE(own + 1, lines.end()) << faceText;
  EXPECT_EQ((own + 1)->rfind("|     " + classLine, 0), 0u) << faceText;
  EXPECT_EQ(own - lines.begin(), lines.end() - own) << faceText;
  ZYLTopologicalOperator::dump(cube->bodyItf);
  const std::string bodyText = debug.text.str().substr(faceText.size());
  EXPECT_EQ(bodyText.rfind("+---", 0), 0u) << bodyText;
  EXPECT_NE(bodyText.find("Body "), std::string::npos) << bodyText;
  EXPECT_TRUE(out.text.str().empty()) << out.text.str();
}

}  // namespace
