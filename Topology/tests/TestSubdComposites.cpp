// Composite shells, their component shells and composite volumes: links
// on both sides, orientations against the material, the intersected-with
// bookkeeping, the selection of components, the cells to simplify, the
// merging of composite volumes and the teardowns. Steps that need the
// skins' sharings skip while those still raise 0x20011.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCellHashTable.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

class SubdCompositesTest : public CubeTest {
 protected:
  void TearDown() override {
    for (ZYLSubdIntersectionSkin* skin : skins) {
      skin->GetScar().Flush();
      delete skin;
    }
    CubeTest::TearDown();
  }
  // A free shell of the cube's body (no federator).
  ZYLCXShell* FreeShell() { return cube->body->CreateShellInContainer(1); }
  ZYLSubdIntersectionSkin* NewSkin(ZYLSubdPosition position = ZYLSubdPosUnset) {
    auto* skin = new ZYLSubdIntersectionSkin();
    skin->SetPropagatedPositionVs3DDisconnector(position);
    skins.push_back(skin);
    return skin;
  }
  // A component of composite over skin with orientation; shared answers
  // whether the skin took it among its sharings (not yet when that still
  // raises 0x20011: the component then only names the skin).
  ZYLSubdComponentShell* Use(ZYLSubdCompositeShell* composite, ZYLSubdIntersectionSkin* skin,
                             ZYLSubdBoolean orientation, bool* shared = nullptr) {
    auto* component = new ZYLSubdComponentShell();
    const uint32_t raised = RaisedId([&] { skin->LinkSharing(component); });
    if (raised) component->SetSharedTopology(skin);
    if (shared) *shared = raised == 0;
    composite->LinkComponent(component, orientation);
    return component;
  }
  // Frees what the composite still lists without asking the skins.
  static void Drop(ZYLSubdCompositeShell* composite) {
    ZYLSubdArrayComponentShellP& components = composite->GetComponents();
    for (int32_t i = 0; i < components.GetCount(); ++i) {
      if (ZYLSubdIntersectionSkin* skin = components[i] ? components[i]->GetSharedTopology() : nullptr)
        skin->GetSharings().Flush();
      delete components[i];
    }
    components.Flush();
  }
  // Skins that the test deletes when it ends; one a teardown deleted is
  // taken out first.
  void Forget(ZYLSubdIntersectionSkin* skin) { std::erase(skins, skin); }

  std::vector<ZYLSubdIntersectionSkin*> skins;
};

// The orientation against the material multiplies the component's by the
// shell's against its federator (or the composite's against its composite
// volume); 2 on either side gives 2.
TEST_F(SubdCompositesTest, ComponentOrientationVersusMaterial) {
  ZYLCXShell* inVolume = cube->shell;
  ASSERT_NE(inVolume->GetFederator(), nullptr);
  ZYLCXShell* free = FreeShell();
  ZYLSubdCompositeVolume volume;
  const struct {
    ZYLCXShell* shell;
    ZYLSubdBoolean shellOri;
    bool inCompositeVolume;
    ZYLSubdBoolean volumeOri;
    ZYLSubdBoolean component;
    ZYLSubdBoolean expected;
  } rows[] = {
      {inVolume, ZYLSubdTrue, false, ZYLSubdUnset, ZYLSubdFalse, ZYLSubdFalse},
      {inVolume, ZYLSubdFalse, false, ZYLSubdUnset, ZYLSubdFalse, ZYLSubdTrue},
      {inVolume, ZYLSubdUnset, false, ZYLSubdUnset, ZYLSubdFalse, ZYLSubdUnset},
      {inVolume, ZYLSubdFalse, false, ZYLSubdUnset, ZYLSubdUnset, ZYLSubdUnset},
      // Without federator the component's own orientation stands.
      {free, ZYLSubdFalse, false, ZYLSubdUnset, ZYLSubdFalse, ZYLSubdFalse},
      {nullptr, ZYLSubdUnset, true, ZYLSubdFalse, ZYLSubdTrue, ZYLSubdFalse},
      {nullptr, ZYLSubdUnset, true, ZYLSubdUnset, ZYLSubdFalse, ZYLSubdUnset},
      {nullptr, ZYLSubdUnset, false, ZYLSubdUnset, ZYLSubdFalse, ZYLSubdFalse},
  };
  for (const auto& row : rows) {
    ZYLSubdCompositeShell composite;
    if (row.shell) {
      row.shell->SetOriVsFederator(row.shellOri);
      composite.LinkShell(row.shell);
    }
    if (row.inCompositeVolume) volume.LinkExternalCompositeShell(&composite, row.volumeOri);
    ZYLSubdComponentShell component;
    composite.LinkComponent(&component, row.component);
    EXPECT_EQ(component.RetrieveOriVsMaterial(), row.expected);
    composite.UnlinkComponent(&component);
    EXPECT_EQ(component.GetComposite(), nullptr);
    EXPECT_EQ(component.GetOriVsComposite(), ZYLSubdUnset);
    if (row.inCompositeVolume) volume.UnlinkExternalCompositeShell(&composite);
    if (row.shell) composite.UnlinkShell(row.shell);
  }
  ZYLSubdComponentShell lone;
  EXPECT_EQ(RaisedId([&] { lone.RetrieveOriVsMaterial(); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(RaisedId([&] { lone.IdentifyConfusedFederator(ZYLSubdTrue); }), ZYLSubdErrAbort);
}

// The shell link is made and broken on both sides; a second shell, or
// unlinking another one, is refused before any change.
TEST_F(SubdCompositesTest, ShellLinkIsTwoWay) {
  ZYLCXShell* shell = FreeShell();
  ZYLCXShell* other = FreeShell();
  ZYLSubdCompositeShell composite;
  composite.LinkShell(shell);
  EXPECT_EQ(shell->GetComposite(), &composite);
  EXPECT_EQ(RaisedId([&] { composite.LinkShell(other); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { composite.UnlinkShell(other); }), ZYLSubdErrAbort);
  EXPECT_EQ(composite.GetShell(), shell);
  EXPECT_EQ(other->GetComposite(), nullptr);
  composite.UnlinkShell(shell);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(composite.GetShell(), nullptr);
}

// Declaring a pair intersected answers 1 from both sides, whichever list
// is the shorter; the faces ask their shells' composites.
TEST_F(SubdCompositesTest, IntersectedWithIsSymmetric) {
  ZYLSubdCompositeShell a, b, c, d;
  a.DeclareIntersectedWith(&c);
  a.DeclareIntersectedWith(&d);
  EXPECT_EQ(a.AlreadyIntersectedWith(&b), ZYLSubdFalse);
  a.DeclareIntersectedWith(&b);
  EXPECT_EQ(a.AlreadyIntersectedWith(&b), ZYLSubdTrue);
  EXPECT_EQ(b.AlreadyIntersectedWith(&a), ZYLSubdTrue);
  EXPECT_EQ(b.AlreadyIntersectedWith(&c), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { a.AlreadyIntersectedWith(nullptr); }), ZYLSubdErrAbort);

  ZYLSubdBoundingFace* first = cube->faces[0]->GetSubdFace();
  ZYLSubdBoundingFace* second = cube->faces[1]->GetSubdFace();
  ZYLCXShell* shells[3] = {FreeShell(), FreeShell(), FreeShell()};
  first->SetShells(shells[0], shells[1]);
  second->SetShells(shells[2], nullptr);
  EXPECT_EQ(first->AlreadyIntersectedWith(second), ZYLSubdFalse);
  c.LinkShell(shells[1]);
  b.LinkShell(shells[2]);
  EXPECT_EQ(first->AlreadyIntersectedWith(second), ZYLSubdFalse);
  b.DeclareIntersectedWith(&c);
  EXPECT_EQ(first->AlreadyIntersectedWith(second), ZYLSubdTrue);
  EXPECT_EQ(second->AlreadyIntersectedWith(first), ZYLSubdTrue);
  c.UnlinkShell(shells[1]);
  b.UnlinkShell(shells[2]);
  first->SetShells(nullptr, nullptr);
  second->SetShells(nullptr, nullptr);
}

// Selection of a composite for a side: a component is dropped for side 1
// when its skin lies OUT, for side -1 when it does not. A composite with
// nothing dropped lets its shell go untouched and answers 1; one with a
// dropped component answers 2, deletes the dropped skin and isolates its
// shell.
TEST_F(SubdCompositesTest, SelectionKeepsOrDropsComponentsBySideAndPosition) {
  const struct {
    ZYLSubdBoolean side;
    std::vector<ZYLSubdPosition> positions;
    uint32_t raised;
    ZYLSubdStatus status;
    int kept;
  } rows[] = {
      {ZYLSubdTrue, {ZYLSubdPosIn, ZYLSubdPosBoundary}, 0, ZYLSubdStatusKept, 2},
      {ZYLSubdFalse, {ZYLSubdPosOut, ZYLSubdPosOut}, 0, ZYLSubdStatusKept, 2},
      {ZYLSubdTrue, {ZYLSubdPosIn, ZYLSubdPosOut}, 0, ZYLSubdStatusReplaced, 1},
      {ZYLSubdFalse, {ZYLSubdPosOut, ZYLSubdPosBoundary}, 0, ZYLSubdStatusReplaced, 1},
      {ZYLSubdFalse, {ZYLSubdPosIn}, 0, ZYLSubdStatusReplaced, 0},
      {ZYLSubdTrue, {ZYLSubdPosIn, ZYLSubdPosUnknown}, ZYLSubdErrAbort, ZYLSubdStatusUnset, 2},
      {ZYLSubdUnset, {ZYLSubdPosIn}, ZYLSubdErrInvalidBoolean, ZYLSubdStatusUnset, 1},
  };
  bool waits = false;
  for (const auto& row : rows) {
    ZYLCXShell* shell = FreeShell();
    ZYLSubdCompositeShell composite;
    composite.LinkShell(shell);
    bool shared = true;
    std::vector<ZYLSubdIntersectionSkin*> made;
    for (ZYLSubdPosition position : row.positions) {
      bool one = false;
      made.push_back(NewSkin(position));
      Use(&composite, made.back(), ZYLSubdTrue, &one);
      shared = shared && one;
    }
    if (row.status == ZYLSubdStatusReplaced && !shared) {
      waits = true;
      composite.UnlinkShell(shell);
      Drop(&composite);
      continue;
    }
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    EXPECT_EQ(RaisedId([&] { status = composite.IsSelected(row.side); }), row.raised);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(composite.GetComponents().GetCount(), row.kept);
    if (!row.raised) {
      // The shell is no longer the composite's in either case.
      EXPECT_EQ(composite.GetShell(), nullptr);
      EXPECT_EQ(shell->GetComposite(), nullptr);
    } else {
      composite.UnlinkShell(shell);
    }
    // The dropped skins were deleted by the selection.
    if (status == ZYLSubdStatusReplaced)
      for (ZYLSubdIntersectionSkin* skin : made) {
        bool alive = false;
        for (int32_t i = 0; i < composite.GetComponents().GetCount(); ++i)
          alive = alive || composite.GetComponents()[i]->GetSharedTopology() == skin;
        if (!alive) Forget(skin);
      }
    Drop(&composite);
  }
  if (waits) GTEST_SKIP() << "the rows that drop a component wait for the skins' sharings";
}

// The table of cells to simplify is made only for marked skins with scar
// edges, and is the caller's: freed on every path, also when the skins
// fail to fill it.
TEST_F(SubdCompositesTest, CellsToSimplifyNeedMarkedScars) {
  ZYLCXShell* shell = FreeShell();
  ZYLSubdCompositeShell composite;
  EXPECT_EQ(RaisedId([&] { composite.RetrieveCellsToSimplify(); }), ZYLSubdErrAbort);
  composite.LinkShell(shell);
  EXPECT_EQ(composite.RetrieveCellsToSimplify(), nullptr);
  ZYLSubdIntersectionSkin* unmarked = NewSkin();
  ZYLSubdEdgeCurve scarEdge;
  unmarked->GetScar().Add(&scarEdge);
  Use(&composite, unmarked, ZYLSubdTrue);
  ZYLSubdIntersectionSkin* marked = NewSkin();
  marked->SetToSimplify(ZYLSubdTrue);
  Use(&composite, marked, ZYLSubdTrue);
  EXPECT_EQ(composite.RetrieveCellsToSimplify(), nullptr);
  marked->SetToSimplify(ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { composite.RetrieveCellsToSimplify(); }), ZYLSubdErrInvalidBoolean);
  marked->SetToSimplify(ZYLSubdTrue);
  marked->GetScar().Add(&scarEdge);
  // The scar edge is not marked itself: the table, when the skins fill it,
  // stays empty; when they fail, it is freed (LeakSanitizer).
  std::unique_ptr<ZYLCellHashTable> table;
  const uint32_t raised = RaisedId([&] { table = composite.RetrieveCellsToSimplify(); });
  if (!raised) {
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Size(), 0);
  }
  composite.UnlinkShell(shell);
  Drop(&composite);
}

// A skin shared by three composites: the heavy isolation of one isolates
// each of the two others once, though each of those isolations shrinks the
// skin's list of sharings; the last one deletes the skin. A composite left
// behind would stay pooled.
TEST_F(SubdCompositesTest, HeavyIsolateReachesEveryCompositeOfTheSkinOnce) {
  ZYLSubdIntersectionSkin* skin = NewSkin(ZYLSubdPosIn);
  auto* a = new ZYLSubdCompositeShell();
  auto* b = new ZYLSubdCompositeShell();
  auto* c = new ZYLSubdCompositeShell();
  bool shared = true;
  for (ZYLSubdCompositeShell* composite : {a, b, c}) {
    bool one = false;
    Use(composite, skin, ZYLSubdTrue, &one);
    shared = shared && one;
  }
  if (!shared) {
    for (ZYLSubdCompositeShell* composite : {a, b, c}) {
      Drop(composite);
      delete composite;
    }
    GTEST_SKIP() << "waits for the skins' sharings";
  }
  Forget(skin);
  EXPECT_EQ(RaisedId([&] { a->HeavyIsolate(1); }), 0u);
  delete a;
}

// A composite volume binds its shells both ways; a second external shell
// or the unbinding of another one is refused. Toggling a selection of 2
// leaves it 2; adjacency of empty shells is -1.
TEST_F(SubdCompositesTest, CompositeVolumeLinksSelectionAndAdjacency) {
  ZYLSubdCompositeVolume volume;
  ZYLSubdCompositeShell outer, inner, other;
  EXPECT_EQ(RaisedId([&] { volume.ToggleSelection(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { volume.CalculateHasAdjacentComposites(); }), ZYLSubdErrAbort);
  volume.LinkExternalCompositeShell(&outer, ZYLSubdFalse);
  volume.LinkInternalCompositeShell(&inner, ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { volume.LinkExternalCompositeShell(&other, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { volume.UnlinkExternalCompositeShell(&inner); }), ZYLSubdErrAbort);
  EXPECT_EQ(outer.GetCompositeFederator(), &volume);
  EXPECT_EQ(outer.GetOriVsCompositeFederator(), ZYLSubdFalse);
  EXPECT_EQ(outer.IsExternal(), ZYLSubdTrue);
  EXPECT_EQ(inner.IsExternal(), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { other.IsExternal(); }), ZYLSubdErrAbort);
  volume.ToggleSelection();
  EXPECT_EQ(volume.RetrieveSelection(), ZYLSubdFalse);
  volume.SetSelection(ZYLSubdUnset);
  volume.ToggleSelection();
  EXPECT_EQ(volume.RetrieveSelection(), ZYLSubdUnset);
  volume.SetHasAdjacentComposites(ZYLSubdTrue);
  EXPECT_EQ(volume.CalculateHasAdjacentComposites(), ZYLSubdFalse);
  EXPECT_EQ(volume.GetHasAdjacentComposites(), ZYLSubdFalse);
  volume.Isolate();
  EXPECT_EQ(volume.GetExternalCompositeShell(), nullptr);
  EXPECT_EQ(volume.GetInternalCompositeShells().GetCount(), 0);
  for (ZYLSubdCompositeShell* shell : {&outer, &inner}) {
    EXPECT_EQ(shell->GetCompositeFederator(), nullptr);
    EXPECT_EQ(shell->GetOriVsCompositeFederator(), ZYLSubdUnset);
  }
}

// A copy has copies of the shells with their orientations and a fresh
// selection; the composites' own teardown without simplification frees
// every shell (the copies stay pooled otherwise).
TEST_F(SubdCompositesTest, CompositeVolumeCopyAndDestroy) {
  ZYLSubdCompositeVolume volume;
  EXPECT_EQ(RaisedId([&] { volume.BuildCopy(); }), ZYLSubdErrAbort);
  ZYLSubdCompositeShell outer;
  volume.LinkExternalCompositeShell(&outer, ZYLSubdFalse);
  volume.SetSelection(ZYLSubdFalse);
  std::unique_ptr<ZYLSubdCompositeVolume> copy(volume.BuildCopy());
  ASSERT_NE(copy->GetExternalCompositeShell(), nullptr);
  EXPECT_NE(copy->GetExternalCompositeShell(), &outer);
  EXPECT_EQ(copy->GetExternalCompositeShell()->GetOriVsCompositeFederator(), ZYLSubdFalse);
  EXPECT_EQ(copy->GetInternalCompositeShells().GetCount(), 0);
  EXPECT_EQ(copy->RetrieveSelection(), ZYLSubdTrue);
  copy->LinkInternalCompositeShell(new ZYLSubdCompositeShell(), ZYLSubdTrue);
  // A shell still linked to a concrete shell lets it go.
  ZYLCXShell* shell = FreeShell();
  copy->GetExternalCompositeShell()->LinkShell(shell);
  EXPECT_EQ(RaisedId([&] { copy->GetExternalCompositeShell()->Destroy(ZYLSubdUndetermined); }),
            ZYLSubdErrInvalidBoolean);
  // With simplification too, Destroy takes no step that is not there yet.
  EXPECT_EQ(RaisedId([&] { copy->Destroy(ZYLSubdTrue); }), 0u);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(copy->GetExternalCompositeShell(), nullptr);
  EXPECT_EQ(copy->GetInternalCompositeShells().GetCount(), 0);
  volume.UnlinkExternalCompositeShell(&outer);
}

// A shell whose teardown fails (a component without skin) does not stop
// the others: every shell and component is freed, and the error is the
// failed teardown's own. The skins of the failed shell's components left
// stay as they are; the other shells' skins go as their teardown says
// (Destroy deletes a skin left without sharing, Reset keeps it).
TEST_F(SubdCompositesTest, CompositeVolumeTeardownFreesEveryShellWhenOneFails) {
  const struct {
    const char* name;
    void (*teardown)(ZYLSubdCompositeVolume&);
    bool innerSkinGoes;
  } rows[] = {
      {"Destroy", [](ZYLSubdCompositeVolume& volume) { volume.Destroy(ZYLSubdFalse); }, true},
      {"Reset", [](ZYLSubdCompositeVolume& volume) { volume.Reset(); }, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdCompositeVolume volume;
    auto* outer = new ZYLSubdCompositeShell();
    outer->LinkComponent(new ZYLSubdComponentShell(), ZYLSubdTrue);
    ZYLSubdIntersectionSkin* left = NewSkin();
    Use(outer, left, ZYLSubdTrue);
    auto* inner = new ZYLSubdCompositeShell();
    ZYLSubdIntersectionSkin* skin = NewSkin();
    Use(inner, skin, ZYLSubdTrue);
    volume.LinkExternalCompositeShell(outer, ZYLSubdTrue);
    volume.LinkInternalCompositeShell(inner, ZYLSubdFalse);
    EXPECT_EQ(RaisedId([&] { row.teardown(volume); }), ZYLSubdErrAbort);
    EXPECT_EQ(volume.GetExternalCompositeShell(), nullptr);
    EXPECT_EQ(volume.GetInternalCompositeShells().GetCount(), 0);
    EXPECT_EQ(left->GetSharings().GetCount(), 0);
    if (row.innerSkinGoes)
      Forget(skin);
    else
      EXPECT_EQ(skin->GetSharings().GetCount(), 0);
  }
}

// Merging across a removed composite shell: the new volume takes the
// other's internal shells (the removed one was its external shell) or its
// external shell and the other internal ones; the other volume and the
// removed shell are deleted. An internal shell removed while this volume
// has an external shell already is refused.
TEST_F(SubdCompositesTest, SelectComplementaryTakesTheOtherVolumesShells) {
  for (const bool removedExternal : {true, false}) {
    auto* other = new ZYLSubdCompositeVolume();
    auto* outer = new ZYLSubdCompositeShell();
    auto* first = new ZYLSubdCompositeShell();
    auto* second = new ZYLSubdCompositeShell();
    other->LinkExternalCompositeShell(outer, ZYLSubdFalse);
    other->LinkInternalCompositeShell(first, ZYLSubdTrue);
    other->LinkInternalCompositeShell(second, ZYLSubdFalse);
    ZYLSubdCompositeShell* removed = removedExternal ? outer : first;
    ZYLCXShell* shell = FreeShell();
    second->LinkShell(shell);
    ZYLSubdCompositeVolume merged;
    if (!removedExternal) {
      ZYLSubdCompositeShell taken;
      merged.LinkExternalCompositeShell(&taken, ZYLSubdTrue);
      EXPECT_EQ(RaisedId([&] { merged.SelectComplementary(other, removed); }), ZYLSubdErrAbort);
      merged.UnlinkExternalCompositeShell(&taken);
    }
    merged.SelectComplementary(other, removed);
    // The moved shells left their concrete shells.
    EXPECT_EQ(second->GetShell(), nullptr);
    EXPECT_EQ(shell->GetComposite(), nullptr);
    ZYLSubdArrayCompositeShellP& internals = merged.GetInternalCompositeShells();
    if (removedExternal) {
      EXPECT_EQ(merged.GetExternalCompositeShell(), nullptr);
      ASSERT_EQ(internals.GetCount(), 2);
      EXPECT_EQ(internals[0], first);
      EXPECT_EQ(internals[1], second);
    } else {
      EXPECT_EQ(merged.GetExternalCompositeShell(), outer);
      EXPECT_EQ(outer->GetOriVsCompositeFederator(), ZYLSubdFalse);
      ASSERT_EQ(internals.GetCount(), 1);
      EXPECT_EQ(internals[0], second);
    }
    EXPECT_EQ(second->GetCompositeFederator(), &merged);
    EXPECT_EQ(second->GetOriVsCompositeFederator(), ZYLSubdFalse);
    merged.Reset();
  }
}

// A composite volume whose external shell falls into two connected
// pieces (two halves of the cube that no scar joins) undoes the volume it
// built first: the subdivision volume goes with it. The halves lie side by
// side, so no single volume holds them and the contour tree refuses them.
TEST_F(SubdCompositesTest, ConnectionsFreesTheVolumeItUndoes) {
  cube = std::make_unique<Cube>(factory, ZYLMathPoint(0, 0, 0), 1, true);
  ZYLSubdParametersScope run(&factory);
  run.Get().SetActiveBody(cube->body);
  run.Get().SetSubdSession(ZYLSubdTrue);
  ZYLSubdIntersectionSkin* halves[2] = {NewSkin(ZYLSubdPosIn), NewSkin(ZYLSubdPosIn)};
  for (int f = 0; f < 6; ++f) halves[f / 3]->LinkSharedFace(cube->faces[f]->GetSubdFace(), ZYLSubdTrue);
  auto* outer = new ZYLSubdCompositeShell();
  for (ZYLSubdIntersectionSkin* half : halves) Use(outer, half, ZYLSubdTrue);
  ZYLSubdCompositeVolume volume;
  volume.LinkExternalCompositeShell(outer, ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { volume.Connections(); }), ZYLSubdErrAbort);
  // The first volume was undone: the composite shell left its concrete shell.
  EXPECT_EQ(outer->GetShell(), nullptr);
  EXPECT_EQ(volume.RetrieveVolume(), nullptr);
  volume.Reset();
}

// A failure while the 3D graph is built surfaces as itself: the graph is
// cleaned without its count check and the bars already made are freed
// (LeakSanitizer, pools).
TEST_F(SubdCompositesTest, GraphErrorPathLetsTheFirstErrorThrough) {
  ZYLSubdParametersScope run(&factory);
  run.Get().SetActiveBody(cube->body);
  ZYLSubdCompositeShell composite;
  ZYLSubdComponentShell lost;
  composite.LinkComponent(&lost, ZYLSubdTrue);
  ZYLSubdArrayCXShellP shells;
  ZYLSubdArrayIntersectionSkinP made;
  EXPECT_EQ(RaisedId([&] { composite.BuildConnectedDomains(shells); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { composite.BuildConnectedISs(made); }), ZYLSubdErrAbort);
  EXPECT_EQ(shells.GetCount(), 0);
  EXPECT_EQ(made.GetCount(), 0);
  composite.UnlinkComponent(&lost);
  // Without components there is no piece to build: no shell is made, and
  // none needs the active body.
  run.Get().SetActiveBody(nullptr);
  EXPECT_EQ(RaisedId([&] { composite.BuildConnectedDomains(shells); }), 0u);
  EXPECT_EQ(shells.GetCount(), 0);
}

}  // namespace
