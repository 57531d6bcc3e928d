// Smart duplication of frozen bodies: the duplicator's marks and journal,
// and which objects each class shares, updates or replaces.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXSmartBodyDuplicator.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVolume.h"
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

// A frozen shell of a composite shell is replaced in its composite: the
// composite links the replacement and the frozen shell forgets it. A shell
// that is not frozen is kept where it is, still linked.
TEST_F(SmartDuplicationTest, FrozenShellOfACompositeShellMovesIntoIt) {
  auto duplicator = MakeDuplicator(nullptr);
  Cube open(factory);
  const struct {
    ZYLCXShell* shell;
    bool replaced;
  } rows[] = {{cube->shell, true}, {open.shell, false}};
  for (const auto& row : rows) {
    auto composite = std::make_unique<ZYLSubdCompositeShell>();
    composite->LinkShell(row.shell);
    ZYLCXTopology* answer = nullptr;
    EXPECT_EQ(RaisedId([&] { answer = row.shell->duplicate(result, duplicator.get()); }), 0u);
    auto* now = dynamic_cast<ZYLCXShell*>(answer);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now != row.shell, row.replaced);
    EXPECT_EQ(composite->GetShell(), now);
    EXPECT_EQ(now->GetComposite(), composite.get());
    if (row.replaced) {
      EXPECT_EQ(row.shell->GetComposite(), nullptr);
    }
    composite->UnlinkShell(now);
    EXPECT_EQ(now->GetComposite(), nullptr);
    ZYLCXBody::CheckActivation();
  }
}

// The single-face operations on a frozen cube.
class FaceSmartDuplicationTest : public CubeTest {
 protected:
  void SetUp() override {
    CubeTest::SetUp();
    cube->bodyItf->Freeze();
  }
};

// The parameters' active body and journal, whatever they were before,
// are empty after each call.
TEST_F(FaceSmartDuplicationTest, UntouchedFaceStandsForItselfAndParametersAreEmptied) {
  ZYLSubdParametersScope run(&factory);
  ZYLKRNJournalList before;
  Cube other(factory);
  run.Get().SetActiveBody(other.body);
  run.Get().SetJournal(&before);
  ZYLCXFace* face = cube->faces[3];
  auto* faceItf = static_cast<ZYLFace*>(face->GetCellInterface());
  auto* shellItf = static_cast<ZYLShell*>(cube->shell->GetDomainInterface());
  ZYLKRNJournalList journal;
  EXPECT_EQ(faceItf->SmartDuplicationReplace(cube->bodyItf, shellItf, &journal), faceItf);
  EXPECT_EQ(GetParameters()->GetActiveBody(), nullptr);
  EXPECT_EQ(GetParameters()->GetJournal(), nullptr);
  run.Get().SetActiveBody(other.body);
  run.Get().SetJournal(&before);
  // Into another shell: the face joins it at its end with its orientation.
  ZYLCXShell* target = CubeOf<ZYLCXShell>(cube->bodyItf->CreateShell(1));
  const int32_t at = cube->shell->GetFaces().Find(face->GetSubdFace());
  const ZYLSubdBoolean stored = cube->shell->GetOriFacesVsShell()[at];
  EXPECT_EQ(faceItf->SmartDuplication(cube->bodyItf, shellItf, static_cast<ZYLShell*>(target->GetDomainInterface()),
                                      &journal),
            faceItf);
  ASSERT_EQ(target->GetNbFaces(), 1);
  EXPECT_EQ(target->GetFaceImpl(1), face);
  EXPECT_EQ(target->GetOriFacesVsShell()[0], stored);
  EXPECT_EQ(GetParameters()->GetActiveBody(), nullptr);
  EXPECT_EQ(GetParameters()->GetJournal(), nullptr);
  // The shell's call empties the journal only.
  run.Get().SetActiveBody(other.body);
  run.Get().SetJournal(&before);
  ZYLListPtrZYLCell cells;
  EXPECT_NE(shellItf->SmartDuplication(cube->bodyItf, cells, &journal, cube->bodyItf), nullptr);
  EXPECT_EQ(GetParameters()->GetActiveBody(), other.body);
  EXPECT_EQ(GetParameters()->GetJournal(), nullptr);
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
  ZYLSubdFaceSurface confused;
  face->GetSubdFace()->LinkConfusedFace(&confused);  // its duplication refuses
  ZYLKRNJournalList journal;
  auto* faceItf = static_cast<ZYLFace*>(face->GetCellInterface());
  EXPECT_EQ(RaisedId([&] { faceItf->SmartDuplicationReplace(cube->bodyItf, shellItf, &journal); }),
            ZYLSubdErrAbort);
  EXPECT_EQ(GetParameters()->GetActiveBody(), nullptr);
  EXPECT_EQ(GetParameters()->GetJournal(), nullptr);
  EXPECT_EQ(cube->shell->GetStateWord(), bits);
  EXPECT_EQ(face->GetUseCount(), uses);
  EXPECT_EQ(cube->shell->GetNbFaces(), faces);
  EXPECT_EQ(cube->shell->GetFaces().Find(face->GetSubdFace()), at);
  EXPECT_EQ(cube->body->GetActiveBody(), cube->body);
  face->GetSubdFace()->UnlinkLower2DimContent(&inside);
  face->GetSubdFace()->LinkConfusedFace(nullptr);
  ZYLCXBody::CheckActivation();
}

TEST_F(FaceSmartDuplicationTest, ShellOperationsRefuseMissingBodies) {
  ZYLListPtrZYLCell cells;
  ZYLSubdParametersScope run(&factory);
  const std::pair<ZYLBody*, ZYLBody*> rows[] = {{nullptr, cube->bodyItf}, {cube->bodyItf, nullptr}};
  for (const auto& row : rows)
    EXPECT_EQ(RaisedId([&] { cube->shell->SmartDuplication(row.first, cells, nullptr, row.second); }),
              ZYLSubdErrAbort);
  auto* shellItf = static_cast<ZYLShell*>(cube->shell->GetDomainInterface());
  EXPECT_EQ(RaisedId([&] { shellItf->EmptySmartDuplication(cube->bodyItf); }), ZYLTopErrUnavailable);
  ZYLCXFace* face = cube->faces[0];
  EXPECT_EQ(RaisedId([&] { face->SmartDuplicationReplace(nullptr, nullptr, nullptr); }), ZYLSubdErrAbort);
}

// --- whole bodies

// The faces of the cube whose loop uses edge.
std::vector<ZYLCXFace*> TestSmartDuplicationFacesOfEdge(const Cube& cube, ZYLCXEdge* edge) {
  std::vector<ZYLCXFace*> faces;
  for (int f = 0; f < 6; ++f)
    if (cube.loops[f]->GetCellRank(edge->GetCellInterface()) > 0) faces.push_back(cube.faces[f]);
  return faces;
}

// A frozen cube with one edge touched, duplicated into another body: the
// two faces of the edge are renewed (one journal item each), and so is the
// edge under full duplication; everything else is shared. The result is
// a whole closed cube that activates and checks; the source keeps its
// own faces and loops.
TEST_F(SmartDuplicationTest, FrozenCubeDuplicatedSharesWhatDidNotChange) {
  const struct {
    short full;
    bool edgeRenewed;
  } rows[] = {{1, true}, {0, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.full);
    Cube source(factory);
    source.bodyItf->Freeze();
    ZYLBody* targetItf = factory.CreateBody();
    ZYLCXEdge* edge = source.edges[0];
    const std::vector<ZYLCXFace*> touchedFaces = TestSmartDuplicationFacesOfEdge(source, edge);
    ASSERT_EQ(touchedFaces.size(), 2u);
    ZYLSubdFaceSurface* sourceSubd[6];
    for (int f = 0; f < 6; ++f) sourceSubd[f] = source.faces[f]->GetSubdFace();
    edge->GetCellInterface()->Touch(source.bodyItf);
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLCXSmartBodyDuplicator> duplicator(
        dynamic_cast<ZYLCXSmartBodyDuplicator*>(targetItf->CreateSmartDuplicator(source.bodyItf, &journal)));
    ASSERT_NE(duplicator, nullptr);
    duplicator->SetFullDuplication(row.full);
    duplicator->Run();
    ZYLCXBody::CheckActivation();

    ZYLCell* edgeItf = edge->GetCellInterface();
    EXPECT_EQ(duplicator->GetDuplicatedCell(edgeItf) != edgeItf, row.edgeRenewed);
    EXPECT_EQ(ItemsAbout(journal, edgeItf), row.edgeRenewed ? 1 : 0);
    for (ZYLCXEdge* other : source.edges)
      if (other != edge) {
        EXPECT_EQ(duplicator->GetDuplicatedCell(other->GetCellInterface()), other->GetCellInterface());
      }
    for (ZYLCXVertex* vertex : source.vertices)
      EXPECT_EQ(duplicator->GetDuplicatedCell(vertex->GetCellInterface()), vertex->GetCellInterface());
    for (ZYLCXFace* face : source.faces) {
      const bool touched = face == touchedFaces[0] || face == touchedFaces[1];
      ZYLCell* faceItf = face->GetCellInterface();
      EXPECT_EQ(duplicator->GetDuplicatedCell(faceItf) != faceItf, touched);
      EXPECT_EQ(ItemsAbout(journal, faceItf), touched ? 1 : 0);
    }
    EXPECT_EQ(journal.GetNumberOfEntries(), row.edgeRenewed ? 3 : 2);

    // The result: one new lump holding a new volume bounded by a new
    // closed shell of six faces, twelve edges and eight vertices.
    auto* target = CubeOf<ZYLCXBody>(targetItf);
    ASSERT_EQ(target->GetNbDomains(), 1);
    ZYLCXLump* lump = target->GetDomainImpl(1)->CastToLump();
    ASSERT_NE(lump, nullptr);
    EXPECT_NE(lump, source.lump);
    ASSERT_EQ(lump->GetNbVolumes(), 1);
    ZYLCXVolume* volume = lump->GetCell(1)->CastToVolume();
    ASSERT_NE(volume, nullptr);
    EXPECT_NE(volume, source.volume);
    ZYLCXShell* shell = volume->GetSubdVolume()->GetDomains()[0]->CastToShell();
    ASSERT_NE(shell, nullptr);
    EXPECT_NE(shell, source.shell);
    // The duplicator knows what replaced the lump, the volume and the shell.
    EXPECT_EQ(duplicator->GetDuplicatedDomain(source.lump->GetDomainInterface()), lump->GetDomainInterface());
    EXPECT_EQ(duplicator->GetDuplicatedDomain(source.shell->GetDomainInterface()), shell->GetDomainInterface());
    EXPECT_EQ(duplicator->GetDuplicatedCell(source.volume->GetCellInterface()), volume->GetCellInterface());
    EXPECT_EQ(shell->GetNbFaces(), 6);
    EXPECT_EQ(shell->IsClosed(), 1);
    target->Activate();
    ZYLCXBody::CheckActivation();
    for (const auto& [dimension, count] : {std::pair<short, int>{0, 8}, {1, 12}, {2, 6}, {3, 1}}) {
      ZYLListPtrZYLCell cells;
      target->GetAllCells(cells, dimension);
      EXPECT_EQ(cells.Size(), count) << dimension;
    }
    ZYLListPtrZYLCell edges;
    target->GetAllCells(edges, 1);
    EXPECT_EQ(edges.Locate(duplicator->GetDuplicatedCell(edgeItf)) > 0, true);
    // The source keeps its faces, their subdivision faces and its shell.
    for (int f = 0; f < 6; ++f) EXPECT_EQ(source.faces[f]->GetSubdFace(), sourceSubd[f]);
    EXPECT_EQ(source.shell->GetNbFaces(), 6);
    EXPECT_EQ(source.lump->GetNbVolumes(), 1);
    EXPECT_EQ(source.lump->GetCell(1), source.volume);
    // No mark outlives the duplicator.
    const int key = duplicator->GetAttributeKey();
    duplicator.reset();
    int size = 0;
    for (ZYLCXTopology* object : {static_cast<ZYLCXTopology*>(source.lump), static_cast<ZYLCXTopology*>(source.shell),
                                  static_cast<ZYLCXTopology*>(source.volume), static_cast<ZYLCXTopology*>(edge)})
      EXPECT_EQ(object->GetAttribute(key, size), nullptr);
  }
}

// A face renewed by the duplication keeps its vertices in face (they
// stand for themselves), beside its loop.
TEST_F(CubeTest, RenewedFaceCarriesItsVerticesInFace) {
  ZYLCXFace* face = cube->faces[0];
  ZYLVertexInFace* inFace = cube->bodyItf->CreateVertexInFace();
  inFace->SetLocation(2);
  face->AddDomain(inFace);
  ASSERT_EQ(face->GetNbDomains(), 2);
  cube->bodyItf->Freeze();
  ZYLBody* targetItf = factory.CreateBody();
  cube->Edge(0, 2).first->GetCellInterface()->Touch(cube->bodyItf);
  std::unique_ptr<ZYLSmartBodyDuplicator> duplicator(targetItf->CreateSmartDuplicator(cube->bodyItf, nullptr));
  duplicator->Run();
  auto* renewed = dynamic_cast<ZYLCXFace*>(duplicator->GetDuplicatedCell(face->GetCellInterface())->GetImpl());
  ASSERT_NE(renewed, nullptr);
  ASSERT_NE(renewed, face);
  EXPECT_EQ(renewed->GetNbDomains(), 2);
  short location = 0;
  EXPECT_GE(renewed->GetSubdFace()->GetDomains().Locate(CubeOf<ZYLCXDomain>(inFace), location), 0);
  EXPECT_EQ(location, 2);
  EXPECT_EQ(face->GetNbDomains(), 2);
  ZYLCXBody::CheckActivation();
}

// A face surface whose touched state is neither 1 nor -1.
class TestSmartDuplicationOddTouchFace : public ZYLSubdFaceSurface {
 public:
  ZYLSubdBoolean IsTouched() override { return ZYLSubdUnset; }
};

// A shell refuses an unexpected touched answer before it or any face
// changes: a frozen shell makes no replacement, a kept one swaps nothing.
TEST_F(CubeTest, ShellRefusesAnOddTouchedFaceBeforeAnyChange) {
  const struct {
    bool frozenShell;
  } rows[] = {{true}, {false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.frozenShell);
    Cube source(factory);
    ZYLCXFace* touched = source.faces[0];
    // The last use answers oddly; the first one is touched below.
    source.faces[5]->LinkOccurence(new TestSmartDuplicationOddTouchFace);
    if (row.frozenShell)
      source.bodyItf->Freeze();
    else
      touched->FreezeBelow();
    ZYLCXBody* target = row.frozenShell ? CubeOf<ZYLCXBody>(factory.CreateBody()) : source.body;
    source.Edge(0, 2).first->GetCellInterface()->Touch(source.bodyItf);
    const int32_t at = source.shell->GetFaces().Find(touched->GetSubdFace());
    ASSERT_GE(at, 0);
    ASSERT_LT(at, source.shell->GetFaces().Find(source.faces[5]->GetSubdFace()));
    ZYLSubdFaceSurface* subd = touched->GetSubdFace();
    const int32_t domains = target->GetNbDomains();
    EXPECT_EQ(RaisedId([&] { source.shell->duplicate(target, nullptr); }), ZYLSubdErrInvalidBoolean);
    EXPECT_EQ(source.shell->GetFaces().Find(subd), at);
    EXPECT_EQ(touched->GetSubdFace(), subd);
    EXPECT_EQ(subd->GetClass(), touched);
    EXPECT_EQ(touched->ZYLKRNObject::IsTouched(), 1);
    EXPECT_EQ(source.shell->ZYLKRNObject::IsTouched(), 1);
    EXPECT_EQ(target->GetNbDomains(), domains);
    ZYLCXBody::CheckActivation();
  }
}

// Through the interfaces: a frozen shell with a touched edge duplicated
// into another body; its two faces are renewed and journalled through the
// subdivision parameters.
TEST_F(SmartDuplicationTest, ShellDuplicationThroughItsInterface) {
  ZYLCXEdge* edge = cube->Edge(0, 2).first;
  edge->GetCellInterface()->Touch(cube->bodyItf);
  ZYLSubdParametersScope run(&factory);
  ZYLKRNJournalList journal;
  ZYLListPtrZYLCell cells;
  auto* shellItf = static_cast<ZYLShell*>(cube->shell->GetDomainInterface());
  ZYLShell* image = shellItf->SmartDuplication(resultItf, cells, &journal, resultItf);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, shellItf);
  EXPECT_EQ(image->GetNbCellUses(), 6);
  EXPECT_EQ(image->IsClosed(), 1);
  EXPECT_EQ(journal.GetNumberOfEntries(), 2);
  for (ZYLCXFace* face : TestSmartDuplicationFacesOfEdge(*cube, edge)) EXPECT_EQ(ItemsAbout(journal, face->GetCellInterface()), 1);
  EXPECT_EQ(GetParameters()->GetJournal(), nullptr);
  ZYLCXBody::CheckActivation();
}

// A body duplicated into itself stays active; its lump is taken out and
// added back. Only the frozen face of the touched edge is renewed, in
// place in the kept shell; the face beside it, which may change, is kept.
TEST_F(CubeTest, BodyDuplicatedIntoItselfRenewsOnlyTheFrozenFace) {
  ZYLCXFace* frozen = cube->faces[0];
  ZYLCXFace* beside = cube->faces[4];
  frozen->FreezeBelow();
  cube->Edge(0, 2).first->GetCellInterface()->Touch(cube->bodyItf);
  std::unique_ptr<ZYLSmartBodyDuplicator> duplicator(cube->bodyItf->CreateSmartDuplicator(cube->bodyItf, nullptr));
  duplicator->Run();
  EXPECT_EQ(cube->body->GetActiveBody(), cube->body);
  ASSERT_EQ(cube->body->GetNbDomains(), 1);
  EXPECT_EQ(cube->body->GetDomainImpl(1), cube->lump);
  EXPECT_EQ(cube->lump->GetCell(1), cube->volume);
  auto* renewed = dynamic_cast<ZYLCXFace*>(duplicator->GetDuplicatedCell(frozen->GetCellInterface())->GetImpl());
  ASSERT_NE(renewed, nullptr);
  EXPECT_NE(renewed, frozen);
  EXPECT_EQ(duplicator->GetDuplicatedCell(beside->GetCellInterface()), beside->GetCellInterface());
  EXPECT_EQ(cube->shell->GetNbFaces(), 6);
  EXPECT_GE(cube->shell->GetFaces().Find(renewed->GetSubdFace()), 0);
  EXPECT_LT(cube->shell->GetFaces().Find(frozen->GetSubdFace()), 0);
  EXPECT_EQ(cube->shell->IsClosed(), 1);
  ZYLListPtrZYLCell faces;
  cube->body->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 6);
  EXPECT_GT(faces.Locate(renewed->GetCellInterface()), 0);
  EXPECT_EQ(faces.Locate(frozen->GetCellInterface()), 0);
  ZYLCXBody::CheckActivation();
}

// A renewed subdivision face takes its old one's place among the faces of
// the skin that shared it, with the same orientation.
TEST_F(CubeTest, RenewedFaceStaysInItsSkin) {
  ZYLCXFace* frozen = cube->faces[0];
  ZYLSubdFaceSurface* old = frozen->GetSubdFace();
  ZYLSubdIntersectionSkin skin;
  skin.LinkSharedFace(old, ZYLSubdFalse);
  frozen->FreezeBelow();
  cube->Edge(0, 2).first->GetCellInterface()->Touch(cube->bodyItf);
  std::unique_ptr<ZYLSmartBodyDuplicator> duplicator(cube->bodyItf->CreateSmartDuplicator(cube->bodyItf, nullptr));
  duplicator->Run();
  auto* renewed = dynamic_cast<ZYLCXFace*>(duplicator->GetDuplicatedCell(frozen->GetCellInterface())->GetImpl());
  ASSERT_NE(renewed, nullptr);
  ASSERT_NE(renewed, frozen);
  ASSERT_EQ(skin.GetSharedFaces().GetCount(), 1);
  EXPECT_EQ(skin.GetSharedFaces()[0], renewed->GetSubdFace());
  EXPECT_EQ(renewed->GetSubdFace()->GetShared(), &skin);
  EXPECT_EQ(renewed->GetSubdFace()->GetOriVsShared(), ZYLSubdFalse);
  skin.Isolate();
  EXPECT_EQ(renewed->GetSubdFace()->GetShared(), nullptr);
  ZYLCXBody::CheckActivation();
}

// A face whose skin does not list it is refused before anything changes.
TEST_F(CubeTest, FaceMissingFromItsSkinIsRefused) {
  ZYLCXFace* frozen = cube->faces[0];
  ZYLSubdIntersectionSkin skin;
  frozen->GetSubdFace()->SetShared(&skin);
  frozen->FreezeBelow();
  cube->Edge(0, 2).first->GetCellInterface()->Touch(cube->bodyItf);
  ZYLBody* targetItf = factory.CreateBody();
  ZYLCXSmartBodyDuplicator duplicator(cube->body, CubeOf<ZYLCXBody>(targetItf), nullptr);
  EXPECT_EQ(RaisedId([&] { frozen->GetSubdFace()->duplicate(CubeOf<ZYLCXBody>(targetItf), &duplicator); }),
            ZYLSubdErrAbort);
  EXPECT_EQ(frozen->GetSubdFace()->GetShared(), &skin);
  EXPECT_EQ(frozen->GetSubdFace()->GetClass(), frozen);
  frozen->GetSubdFace()->SetShared(nullptr);
  ZYLCXBody::CheckActivation();
}

// An initial body without domains: the result body's activation does not
// change and the initial body only becomes untouched.
TEST_F(CubeTest, BodyWithoutDomainsIsOnlyMadeUntouched) {
  ZYLBody* emptyItf = factory.CreateBody();
  auto* empty = CubeOf<ZYLCXBody>(emptyItf);
  empty->SetTouched(1);
  ZYLBody* targetItf = factory.CreateBody();
  auto* target = CubeOf<ZYLCXBody>(targetItf);
  const ZYLCXBody* active = target->GetActiveBody();
  const int32_t circle = target->GetCircleCount();
  std::unique_ptr<ZYLSmartBodyDuplicator> duplicator(targetItf->CreateSmartDuplicator(emptyItf, nullptr));
  duplicator->Run();
  EXPECT_EQ(empty->ZYLKRNObject::IsTouched(), 0);
  EXPECT_EQ(target->GetActiveBody(), active);
  EXPECT_EQ(target->GetCircleCount(), circle);
  EXPECT_EQ(targetItf->GetNbDomains(), 0);
  ZYLCXBody::CheckActivation();
}


// A face surface whose duplication makes the body lose its activation.
class TestSmartDuplicationDeactivatingFace : public ZYLSubdFaceSurface {
 public:
  ZYLSubdOccurence* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator*) override {
    body->Inactivate(1);
    return this;
  }
};

// Where fn's error was raised from (empty when none was raised).
std::pair<std::string, int> TestSmartDuplicationRaisedAt(const std::function<void()>& fn) {
  try {
    fn();
  } catch (ZYLErrorException& e) {
    if (ZYLError* error = e.Peek())
      return {error->GetSourceFileName() ? error->GetSourceFileName() : "", error->GetSourceLineNumber()};
  }
  return {};
}

// An occurrence whose duplication deactivates the body raises the same
// error as any topology object's: the invalid upward modelisation.
TEST_F(CubeTest, OccurrenceDuplicationThatDeactivatesTheBodyIsAnInvalidModelisation) {
  TestSmartDuplicationDeactivatingFace face;
  ASSERT_EQ(cube->body->GetActiveBody(), cube->body);
  const auto expected = TestSmartDuplicationRaisedAt([] { ZYLCXTopology::InvalidUpwardModelisation(); });
  ASSERT_FALSE(expected.first.empty());
  EXPECT_EQ(RaisedId([&] { face.SmartDuplicate(cube->body, nullptr); }), ZYLTopErrInvalid);
  cube->body->Activate();
  EXPECT_EQ(TestSmartDuplicationRaisedAt([&] { face.SmartDuplicate(cube->body, nullptr); }), expected);
  cube->body->Activate();
  ZYLCXBody::CheckActivation();
}

// An edge curve that may not change is replaced by a twin of the body: a
// null body is refused before the curve's twin data, its partners'
// references or its bounding vertices move.
TEST_F(CubeTest, EdgeCurveReplacementWithoutBodyIsRefusedBeforeAnyChange) {
  cube->bodyItf->Freeze();
  auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(cube->loops[0]->GetFirstEdge());
  ASSERT_NE(curve, nullptr);
  auto* partner = dynamic_cast<ZYLSubdEdgeCurve*>(curve->GetNextInEdgeDomain());
  ASSERT_NE(partner, nullptr);
  ZYLCXCell* edge = curve->GetClass();
  ASSERT_NE(edge, nullptr);
  edge->GetCellInterface()->Touch(cube->bodyItf);
  const ZYLSubdBoolean modifiable = curve->IsModifiable();
  curve->SetIsModifiable(ZYLSubdFalse);
  auto* data = new ZYLSubdTwinEdgeData(curve);
  data->SetLeft(partner);
  curve->SetTwinData(data);
  auto* partnerData = new ZYLSubdTwinEdgeData(partner);
  partnerData->SetRight(curve);
  partner->SetTwinData(partnerData);
  ZYLSubdBoundingVertex* start = curve->GetStartVertex();
  ZYLSubdBoundingVertex* end = curve->GetEndVertex();
  ZYLBody* otherItf = factory.CreateBody();
  ZYLCXSmartBodyDuplicator duplicator(cube->body, CubeOf<ZYLCXBody>(otherItf), nullptr);
  duplicator.SetFullDuplication(1);

  EXPECT_EQ(RaisedId([&] { curve->duplicate(nullptr, &duplicator); }), ZYLSubdErrAbort);
  EXPECT_EQ(curve->GetTwinData(), data);
  EXPECT_EQ(data->GetEdgeCurve(), curve);
  EXPECT_EQ(partnerData->GetRight(), curve);
  EXPECT_EQ(curve->GetStartVertex(), start);
  EXPECT_EQ(curve->GetEndVertex(), end);
  EXPECT_EQ(curve->GetClass(), edge);
  partner->SetTwinData(nullptr);
  curve->SetTwinData(nullptr);
  curve->SetIsModifiable(modifiable);
  ZYLCXBody::CheckActivation();
}

}  // namespace
