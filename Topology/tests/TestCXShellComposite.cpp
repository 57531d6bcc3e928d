// The concrete shell's composite operations: isolation of shared faces and
// its journal, the creation of the composite and the propagation that
// follows it, the faces of a 3D bar, the box and the teardowns of the
// composite. Steps that need the skins or the 3D bars skip while those
// still raise 0x20011.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

using CXShellCompositeTest = CubeTest;

// Isolating a shell whose faces another shell still uses removes its
// entries only: the faces stay with the other shell and nothing is
// journalled. The shell that used them alone journals each removal.
TEST_F(CXShellCompositeTest, IsolateKeepsSharedFacesAndJournalsOnlyLastUses) {
  ZYLSubdParametersScope run(&factory);
  ZYLKRNJournalList journal;
  run.Get().SetJournal(&journal);
  run.Get().SetFaceJournalling(ZYLSubdTrue);
  ZYLCXShell* copy = cube->body->CreateShellInContainer(1);
  for (ZYLCXFace* face : cube->faces) copy->AddFace(face, ZYLSubdTrue);
  ASSERT_EQ(copy->GetNbFaces(), 6);
  copy->Isolate();
  EXPECT_EQ(copy->GetNbFaces(), 0);
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
  EXPECT_EQ(cube->shell->GetNbFaces(), 6);
  for (ZYLCXFace* face : cube->faces) {
    EXPECT_EQ(face->GetSubdFace()->GetShellUses().Size(), 1);
    EXPECT_FALSE(face->IsDeleted());
  }
  cube->shell->Isolate();
  EXPECT_EQ(cube->shell->GetNbFaces(), 0);
  EXPECT_EQ(journal.GetNumberOfEntries(), 6);
  // The faces' own subdivision faces stay with their faces.
  for (ZYLCXFace* face : cube->faces) EXPECT_NE(face->GetSubdFace(), nullptr);
}

// CreateComposite makes the composite of a shell without one; on a shell
// whose composite is still empty it answers null and propagates all the
// same; a filled composite is refused. The active shell comes back on
// every path.
TEST_F(CXShellCompositeTest, CreateCompositeOnEmptyCompositeAnswersNullAndPropagates) {
  ZYLSubdParametersScope run(&factory);
  run.Get().SetActiveShell(cube->shell);
  ZYLCXShell* shell = cube->body->CreateShellInContainer(1);
  ZYLSubdCompositeShell* made = shell->CreateComposite();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(shell->GetComposite(), made);
  EXPECT_EQ(made->GetShell(), shell);
  EXPECT_EQ(made->GetDisconnected(), ZYLSubdFalse);
  EXPECT_EQ(made->GetEmpty(), ZYLSubdFalse);
  EXPECT_EQ(run.Get().GetActiveShell(), cube->shell);
  // A filled composite is refused.
  EXPECT_EQ(RaisedId([&] { shell->CreateComposite(); }), ZYLSubdErrAbort);
  EXPECT_EQ(run.Get().GetActiveShell(), cube->shell);
  // An empty one: nothing is made, the propagation runs again.
  made->SetEmpty(ZYLSubdTrue);
  EXPECT_EQ(shell->CreateComposite(), nullptr);
  EXPECT_EQ(shell->GetComposite(), made);
  EXPECT_EQ(made->GetEmpty(), ZYLSubdFalse);
  EXPECT_EQ(shell->CreateEmptyComposite(), made);
  shell->LightIsolate();
  EXPECT_EQ(shell->GetComposite(), nullptr);
  ZYLSubdCompositeShell* empty = shell->CreateEmptyComposite();
  EXPECT_EQ(empty->GetEmpty(), ZYLSubdTrue);
  EXPECT_EQ(empty->GetShell(), shell);
  // Destroy lets the composite go without simplification.
  shell->Destroy(nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(RaisedId([&] { shell->PropagatePositionVs3DDisconnector(); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(RaisedId([&] { shell->UpdateLinks(0); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(RaisedId([&] { shell->Export3DBarFaces(nullptr); }), ZYLSubdErrLinkBroken);
}

// A composite whose teardown fails (a component without skin) is freed
// all the same with the components it still lists: the shell forgets it,
// the skins of those components stay as they are (still naming their
// faces), and the error is the teardown's own.
TEST_F(CXShellCompositeTest, FailedTeardownOfTheCompositeLeavesNothing) {
  struct Row {
    const char* name;
    void (*teardown)(ZYLCXShell*);
  };
  const Row rows[] = {
      {"Destroy", [](ZYLCXShell* shell) { shell->Destroy(nullptr); }},
      {"LightIsolate", [](ZYLCXShell* shell) { shell->LightIsolate(); }},
      {"Isolate", [](ZYLCXShell* shell) { shell->Isolate(); }},
  };
  ZYLSubdParametersScope run(&factory);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLCXShell* shell = cube->body->CreateShellInContainer(1);
    ZYLSubdCompositeShell* composite = shell->CreateEmptyComposite();
    composite->LinkComponent(new ZYLSubdComponentShell(), ZYLSubdTrue);
    ZYLSubdBoundingFace* face = cube->faces[0]->GetSubdFace();
    auto* skin = new ZYLSubdIntersectionSkin();
    skin->LinkSharedFace(face, ZYLSubdTrue);
    auto* used = new ZYLSubdComponentShell();
    skin->LinkSharing(used);
    composite->LinkComponent(used, ZYLSubdTrue);
    EXPECT_EQ(RaisedId([&] { row.teardown(shell); }), ZYLSubdErrAbort);
    EXPECT_EQ(shell->GetComposite(), nullptr);
    EXPECT_EQ(skin->GetSharings().GetCount(), 0);
    EXPECT_EQ(face->GetShared(), skin);
    skin->Isolate();
    delete skin;
  }
}

// The faces of the cube's shell each get a skin of their own through the
// propagation, and the composite one component per skin.
TEST_F(CXShellCompositeTest, PropagationGivesEveryFaceASkin) {
  ZYLSubdParametersScope run(&factory);
  const uint32_t raised = RaisedId([&] { cube->shell->CreateComposite(); });
  if (raised == ZYLSubdErrToDo) {
    // The skins made so far go with the composite's cleaning.
    for (ZYLCXFace* face : cube->faces) face->GetSubdFace()->SetShared(nullptr);
    std::unique_ptr<ZYLSubdCompositeShell> composite(cube->shell->GetComposite());
    if (composite) composite->Clean();
    GTEST_SKIP() << "waits for the skins' links and expansion";
  }
  ASSERT_EQ(raised, 0u);
  ZYLSubdCompositeShell* composite = cube->shell->GetComposite();
  ASSERT_NE(composite, nullptr);
  EXPECT_GE(composite->GetComponents().GetCount(), 1);
  for (ZYLCXFace* face : cube->faces) EXPECT_NE(face->GetSubdFace()->GetShared(), nullptr);
  cube->shell->Destroy(nullptr);
}

// A bar with a twin hands its skin's faces to the shell as they are: each
// once, in the skin's order, with the bar's orientation.
TEST_F(CXShellCompositeTest, Export3DBarFacesWithTwinAppendsEachFaceOnceInSkinOrder) {
  ZYLSubdParametersScope run(&factory);
  ZYLCXShell* shell = cube->body->CreateShellInContainer(1);
  shell->CreateEmptyComposite();
  auto skin = std::make_unique<ZYLSubdIntersectionSkin>();
  ZYLSubdBoundingFace* faces[3] = {cube->faces[2]->GetSubdFace(), cube->faces[0]->GetSubdFace(),
                                   cube->faces[4]->GetSubdFace()};
  ZYLSubd3DBar bar;
  ZYLSubd3DBar twin;
  const uint32_t raised = RaisedId([&] {
    for (ZYLSubdBoundingFace* face : faces) skin->LinkSharedFace(face, ZYLSubdTrue);
    skin->Link3DBar(&bar, ZYLSubdTrue);
    bar.LinkTwin3DBar(&twin);
    shell->Export3DBarFaces(&bar);
  });
  if (raised == ZYLSubdErrToDo) {
    for (ZYLSubdBoundingFace* face : faces) face->SetShared(nullptr), face->SetOriVsShared(ZYLSubdUnset);
    skin->GetSharedFaces().Flush();
    skin->GetSharings().Flush();
    bar.SetIntersectionSkin(nullptr);
    std::unique_ptr<ZYLSubdCompositeShell> composite(shell->GetComposite());
    composite->Clean();
    while (shell->GetNbFaces() > 0) shell->UnlinkFace(shell->GetFaces()[0], ZYLSubdTrue, 0);
    GTEST_SKIP() << "waits for the skins' links and the 3D bars' twins";
  }
  ASSERT_EQ(raised, 0u);
  ASSERT_EQ(shell->GetNbFaces(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shell->GetFaces()[i], faces[i]);
  EXPECT_EQ(shell->GetComposite()->GetEmpty(), ZYLSubdFalse);
  EXPECT_EQ(shell->GetComposite()->GetComponents().GetCount(), 1);
  std::unique_ptr<ZYLSubdCompositeShell> composite(shell->GetComposite());
  composite->Isolate();
  skin->Unlink3DBar(&bar);
  while (shell->GetNbFaces() > 0) shell->UnlinkFace(shell->GetFaces()[0], ZYLSubdTrue, 0);
  skin->Isolate();
}

// A bar without twin moves its skin's faces from the shell holding them
// (the side the face's use gives) to the shell, in the skin's order; the
// holder keeps its other faces in their order, and each face moved has
// the new shell alone, on its side.
TEST_F(CXShellCompositeTest, Export3DBarFacesWithoutTwinMovesEachFaceFromItsHolder) {
  ZYLSubdParametersScope run(&factory);
  cube->body->Activate();
  cube->shell->SetOriVsFederator(ZYLSubdTrue);
  ZYLCXShell* shell = cube->body->CreateShellInContainer(1);
  shell->SetOriVsFederator(ZYLSubdTrue);
  shell->CreateEmptyComposite();
  for (ZYLCXFace* face : cube->faces) {
    const ZYLSubdBoolean stored = cube->shell->GetOriFacesVsShell()[cube->shell->GetFaces().Find(face->GetSubdFace())];
    face->GetSubdFace()->SetShells(stored == ZYLSubdTrue ? cube->shell : nullptr,
                                   stored == ZYLSubdTrue ? nullptr : cube->shell);
  }
  auto skin = std::make_unique<ZYLSubdIntersectionSkin>();
  const int moved[3] = {4, 0, 2};
  ZYLSubd3DBar bar;
  for (int f : moved) {
    const ZYLSubdBoolean stored =
        cube->shell->GetOriFacesVsShell()[cube->shell->GetFaces().Find(cube->faces[f]->GetSubdFace())];
    skin->LinkSharedFace(cube->faces[f]->GetSubdFace(), stored);
  }
  skin->Link3DBar(&bar, ZYLSubdTrue);
  ASSERT_EQ(RaisedId([&] { shell->Export3DBarFaces(&bar); }), 0u);
  ASSERT_EQ(shell->GetNbFaces(), 3);
  ASSERT_EQ(cube->shell->GetNbFaces(), 3);
  for (int i = 0; i < 3; ++i) {
    ZYLSubdBoundingFace* face = cube->faces[moved[i]]->GetSubdFace();
    EXPECT_EQ(shell->GetFaces()[i], face);
    EXPECT_EQ(shell->GetOriFacesVsShell()[i], face->GetOriVsShared());
    ASSERT_EQ(face->GetShellUses().Size(), 1);
    short orientation = 0;
    EXPECT_EQ(face->GetShellUses().Access(0, orientation), shell);
    EXPECT_EQ(face->GetOriVsShared() == ZYLSubdTrue ? face->GetLeftShell() : face->GetRightShell(), shell);
    EXPECT_EQ(face->GetOriVsShared() == ZYLSubdTrue ? face->GetRightShell() : face->GetLeftShell(), nullptr);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cube->shell->GetFaces()[i], cube->faces[2 * i + 1]->GetSubdFace());
  std::unique_ptr<ZYLSubdCompositeShell> composite(shell->GetComposite());
  composite->Isolate();
  skin->Unlink3DBar(&bar);
  for (int f : moved) cube->faces[f]->GetSubdFace()->SetShells(nullptr, nullptr);
  while (shell->GetNbFaces() > 0) shell->UnlinkFace(shell->GetFaces()[0], ZYLSubdTrue, 0);
  skin->Isolate();
}

// UnlinkFaces takes several faces out in one pass: the others keep their
// order and orientations, each face taken forgets the shell. A face given
// twice, or not in the shell, is refused before anything changes.
TEST_F(CXShellCompositeTest, UnlinkFacesTakesThemOutInOnePass) {
  ZYLSubdParametersScope run(&factory);
  ZYLCXShell* shell = cube->body->CreateShellInContainer(1);
  for (int f = 0; f < 6; ++f) shell->AddFace(cube->faces[f], f % 2 ? ZYLSubdFalse : ZYLSubdTrue);
  ZYLSubdBoundingFace* face[6];
  for (int f = 0; f < 6; ++f) face[f] = cube->faces[f]->GetSubdFace();
  ZYLCXShell* other = cube->body->CreateShellInContainer(1);
  other->AddFace(cube->faces[0], ZYLSubdTrue);
  other->UnlinkFace(face[0], ZYLSubdTrue, 0);
  for (const std::vector<ZYLSubdBoundingFace*>& refused :
       {std::vector<ZYLSubdBoundingFace*>{face[1], face[3], face[1]}, std::vector<ZYLSubdBoundingFace*>{face[2], nullptr}}) {
    EXPECT_EQ(RaisedId([&] { shell->UnlinkFaces(refused, 0); }), ZYLSubdErrAbort);
    EXPECT_EQ(shell->GetNbFaces(), 6);
  }
  EXPECT_EQ(RaisedId([&] { other->UnlinkFaces({face[2]}, 0); }), ZYLSubdErrAbort);
  shell->UnlinkFaces({face[4], face[1], face[2]}, 1);
  ASSERT_EQ(shell->GetNbFaces(), 3);
  const int kept[3] = {0, 3, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shell->GetFaces()[i], face[kept[i]]);
    EXPECT_EQ(shell->GetOriFacesVsShell()[i], kept[i] % 2 ? ZYLSubdFalse : ZYLSubdTrue);
  }
  for (int f : {4, 1, 2}) {
    short orientation = 0;
    for (int32_t i = 0; i < face[f]->GetShellUses().Size(); ++i)
      EXPECT_NE(face[f]->GetShellUses().Access(i, orientation), shell) << f;
  }
  shell->UnlinkFaces({face[5], face[0], face[3]}, 0);
  EXPECT_EQ(shell->GetNbFaces(), 0);
}

// A shell made after the faces it uses (as the 3D graph makes its shells)
// still holds its composite when the container frees everything, as after
// a run that failed before its cleaner: the composite goes first, so its
// skin tells each face, still whole, that the shell leaves it; the skin and
// the component go with it (the pools are checked after the test).
TEST_F(CXShellCompositeTest, CompositeLeftOnALaterShellGoesBeforeItsFacesWhenTheContainerCloses) {
  cube->body->Activate();
  ZYLCXShell* shell = cube->body->CreateShellInContainer(1);
  for (ZYLCXFace* face : cube->faces) shell->AddFace(face, ZYLSubdTrue);
  ZYLSubdCompositeShell* composite = shell->CreateEmptyComposite();
  auto* skin = new ZYLSubdIntersectionSkin();
  for (ZYLCXFace* face : cube->faces) skin->LinkSharedFace(face->GetSubdFace(), ZYLSubdTrue);
  auto* component = new ZYLSubdComponentShell();
  skin->LinkSharing(component);
  composite->LinkComponent(component, ZYLSubdTrue);
  // The fixture's factory frees the body with the composite still held.
}

// The box of the shell's faces is computed once and kept.
TEST_F(CXShellCompositeTest, BoxIsTheUnionOfTheFacesAndKept) {
  ZYLSubdParametersScope run(&factory);
  ZYLSubdBoundingBox* box = nullptr;
  const uint32_t raised = RaisedId([&] { box = cube->shell->CalculateBoxOnSupport(); });
  if (raised == ZYLSubdErrToDo) GTEST_SKIP() << "waits for the faces' boxes";
  ASSERT_EQ(raised, 0u);
  ASSERT_NE(box, nullptr);
  const ZYLMathBox* math = box->GetXYZ()->GetMathBox();
  ASSERT_NE(math, nullptr);
  EXPECT_TRUE(math->IsContaining(ZYLMathPoint(0, 0, 0), 1e-6));
  EXPECT_TRUE(math->IsContaining(ZYLMathPoint(1, 1, 1), 1e-6));
  EXPECT_EQ(cube->shell->CalculateBoxOnSupport(), box);
  cube->shell->ResetBoundingBox();
}

}  // namespace
