// Intersection skins on the unit cube (one closed shell of six faces, each
// face the left or right face of the shell by its use): growth over the
// connected faces with the propagation of the position against the 3D
// disconnector, the scar kept, the incoherence diagnostic, the links and
// small answers of a skin, the faces a dropped skin releases, the
// flattening onto a confused twin skin, the volume closed by a skin
// without scar, and the cleaning of cuttings on plain cells. A skin of a
// second box is placed by the volume of a first one. The 3D connectors'
// scar walk and the composite union need a subdivision run and are not
// exercised here.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestBorrowingMultiVolume.h"
#include "TestCubeFixture.h"
#include "TestSubdSwitch.h"
#include "TestTopologyHelpers.h"
#include "ZYLCellHashTable.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

// The propagation kind's "Incompatible".
constexpr uint32_t IncompatiblePositions = 0x20006;

class IntersectionSkinTest : public CubeTest {
 protected:
  IntersectionSkinTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    run.Get().SetActiveBody(cube->body);
    run.Get().SetActiveShell(cube->shell);
    // Each face on the side of the shell its use gives.
    for (int f = 0; f < 6; ++f) {
      const ZYLCXUpwardFace& uses = Face(f)->GetShellUses();
      short orientation = 0;
      for (int32_t i = 0; i < uses.Size(); ++i)
        if (uses.Access(i, orientation) == cube->shell) break;
      Face(f)->SetShells(orientation == -1 ? nullptr : cube->shell, orientation == -1 ? cube->shell : nullptr);
    }
  }
  void TearDown() override {
    for (int f = 0; f < 6; ++f) {
      Face(f)->SetShells(nullptr, nullptr);
      Face(f)->SetShared(nullptr);
      Face(f)->SetOriVsShared(ZYLSubdUnset);
    }
    CubeTest::TearDown();
  }
  ZYLSubdFaceSurface* Face(int f) { return cube->faces[f]->GetSubdFace(); }
  // The edge curve of face f on the cube edge between corners a and b.
  ZYLSubdEdgeCurve* Curve(int f, int a, int b) {
    ZYLCXEdge* edge = cube->Edge(a, b).first;
    ZYLCXEdgeDomain* loop = cube->loops[f];
    ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
    for (ZYLSubdBoundingEdge* use = first; use;) {
      if (use->GetClass() == edge) return dynamic_cast<ZYLSubdEdgeCurve*>(use);
      use = use->GetNextInEdgeDomain();
      if (use == first) break;
    }
    return nullptr;
  }
  // A skin sharing face f with orientation 1.
  void Share(ZYLSubdIntersectionSkin& skin, int f) { skin.LinkSharedFace(Face(f), ZYLSubdTrue); }
  ZYLSubdParametersScope run;
};

TEST_F(IntersectionSkinTest, GrowsOverTheConnectedFacesOfTheShell) {
  ZYLSubdIntersectionSkin skin;
  Share(skin, 0);
  skin.ExpandByPropagationVs3DDisconnector(cube->shell);
  // Every face joins once, with its orientation in the shell; no edge
  // decided a position, so the skin ends unknown.
  ASSERT_EQ(skin.GetSharedFaces().GetCount(), 6);
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(Face(f)->GetShared(), &skin) << f;
    EXPECT_EQ(Face(f)->GetOriVsShared(), Face(f)->GetOriVsShell(cube->shell)) << f;
  }
  EXPECT_EQ(skin.GetPropagatedPositionVs3DDisconnector(), ZYLSubdPosUnknown);
  EXPECT_EQ(skin.GetScar().GetCount(), 0);
  EXPECT_EQ(skin.GetHasFreeEdges(), ZYLSubdFalse);
  EXPECT_EQ(Face(3)->RetrievePositionVs3DDisconnector(), ZYLSubdPosUnknown);
  EXPECT_GT(skin.EvaluateComplexity(), 0);
  skin.Isolate();
  EXPECT_EQ(skin.GetSharedFaces().GetCount(), 0);
  EXPECT_EQ(Face(3)->GetShared(), nullptr);
}

TEST_F(IntersectionSkinTest, TakesThePositionOfTheFacesAcrossItsEdges) {
  // The top face lies inside the other operand: the side faces, which
  // meet it, take that position; the top face stays with its own skin.
  ZYLSubdIntersectionSkin inside;
  Share(inside, 1);
  inside.SetPropagatedPositionVs3DDisconnector(ZYLSubdPosIn);
  ZYLSubdIntersectionSkin skin;
  Share(skin, 0);
  skin.ExpandByPropagationVs3DDisconnector(cube->shell);
  EXPECT_EQ(skin.GetSharedFaces().GetCount(), 5);
  EXPECT_EQ(Face(1)->GetShared(), &inside);
  EXPECT_EQ(skin.GetPropagatedPositionVs3DDisconnector(), ZYLSubdPosIn);
  EXPECT_EQ(Face(4)->RetrievePositionVs3DDisconnector(), ZYLSubdPosIn);
  skin.Isolate();
  inside.Isolate();
}

TEST_F(IntersectionSkinTest, KeepsItsScarAndGrowsAroundIt) {
  // The bottom face's curve on edge 0-1 is a twin: it joins the scar and
  // is not crossed; the skin still reaches every face around it.
  ZYLSubdEdgeCurve* scarred = Curve(0, 0, 1);
  ASSERT_NE(scarred, nullptr);
  scarred->BecomeTwin();
  ZYLSubdIntersectionSkin skin;
  Share(skin, 0);
  skin.ExpandByPropagationVs3DDisconnector(cube->shell);
  ASSERT_EQ(skin.GetScar().GetCount(), 1);
  EXPECT_EQ(skin.GetScar()[0], scarred);
  EXPECT_EQ(scarred->GetShared(), &skin);
  EXPECT_EQ(skin.GetSharedFaces().GetCount(), 6);
  EXPECT_EQ(skin.GetPropagatedPositionVs3DDisconnector(), ZYLSubdPosUnknown);
  // The scar agrees on unknown; a skin with faces cannot be isolated
  // while its scar holds an edge.
  EXPECT_EQ(skin.RetrieveScarPosition(), ZYLSubdPosUnknown);
  EXPECT_EQ(RaisedId([&] { skin.Isolate(); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(Face(0)->GetShared(), &skin);
  // The face's scar against its skin is cleaned by its loops.
  Face(0)->CleanScar();
  EXPECT_EQ(skin.GetScar().GetCount(), 0);
  scarred->CleanTwin(ZYLSubdFalse);
  skin.Isolate();
}

TEST_F(IntersectionSkinTest, IncoherentPositionsAreReported) {
  // The side faces meet an inside top and an outside bottom.
  ZYLSubdIntersectionSkin top, bottom, sides;
  Share(top, 1);
  top.SetPropagatedPositionVs3DDisconnector(ZYLSubdPosIn);
  Share(bottom, 0);
  bottom.SetPropagatedPositionVs3DDisconnector(ZYLSubdPosOut);
  Share(sides, 2);
  std::string said;
  uint32_t id = 0;
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    id = RaisedId([&] { sides.ExpandByPropagationVs3DDisconnector(cube->shell); });
    said = out.text.str();
  }
  EXPECT_EQ(id, IncompatiblePositions);
  EXPECT_NE(said.find(std::string(50, '<') + "\nBad geometric intersection signature.\n"), std::string::npos);
  EXPECT_NE(said.find("The IS scar has 0 edges, 0 IN and 0 OUT.\n"), std::string::npos);
  EXPECT_NE(said.find("Same number of IN and OUT, can't really help!\nTry the following faces:\n"), std::string::npos);
  EXPECT_NE(said.find(std::string(50, '>') + "\n"), std::string::npos);
  // The walk went on over the four side faces before the report.
  EXPECT_EQ(sides.GetSharedFaces().GetCount(), 4);
  // With the scar-position switch the report stays a report.
  sides.Isolate();
  Share(sides, 2);
  {
    SubdSwitchOn scarPos(ZYLSubdDebug::SwitchScarPos);
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    EXPECT_EQ(RaisedId([&] { sides.ExpandByPropagationVs3DDisconnector(cube->shell); }), 0u);
  }
  sides.Isolate();
  top.Isolate();
  bottom.Isolate();
}

TEST_F(IntersectionSkinTest, ScarPositionIsTheOneItsEdgesAgreeOn) {
  // Twin curves without a 3D disconnector answer unknown; a skin without
  // scar stays unset.
  ZYLSubdIntersectionSkin skin;
  EXPECT_EQ(skin.RetrieveScarPosition(), ZYLSubdPosUnset);
  ZYLSubdEdgeCurve* first = Curve(0, 0, 1);
  ZYLSubdEdgeCurve* second = Curve(0, 1, 3);
  first->AddInScar(&skin, ZYLSubdTrue);
  second->AddInScar(&skin, ZYLSubdTrue);
  EXPECT_EQ(skin.RetrieveScarPosition(), ZYLSubdPosUnknown);
  // No scar edge meets a volume here.
  EXPECT_EQ(RaisedId([&] { skin.Has3DDisconnector(nullptr, 0); }), ZYLSubdErrAbort);
  ZYLSubdArrayCXEdgeP merged;
  skin.RetrieveMergedCurvesEdges(merged);
  EXPECT_EQ(merged.GetCount(), 0);
  ZYLSubdBoolean simplify = ZYLSubdUnset;
  EXPECT_EQ(first->RemoveFromScar(&skin, simplify), 1);
  EXPECT_EQ(second->RemoveFromScar(&skin, simplify), 1);
  first->CleanTwin(ZYLSubdFalse);
  second->CleanTwin(ZYLSubdFalse);
}

TEST_F(IntersectionSkinTest, TheVolumesTheScarMeetsAreThoseWithItsDisconnector) {
  // The cube's volume holds the scar's edges; a second box's does not. The
  // list the positioning filters by agrees with the volume-by-volume
  // question in both modes.
  Cube other(factory, ZYLMathPoint(5, 0, 0), 1, true);
  run.Get().SetSubdSession(ZYLSubdTrue);
  BorrowingMultiVolume mine(new ZYLSubdMultiVolume());
  BorrowingMultiVolume apart(new ZYLSubdMultiVolume());
  cube->body->Activate();
  mine->FillWithBody(cube->body);
  other.body->Activate();
  apart->FillWithBody(other.body);
  cube->body->Activate();
  ASSERT_EQ(mine->GetVolumes().GetCount(), 1);
  ASSERT_EQ(apart->GetVolumes().GetCount(), 1);
  auto* held = dynamic_cast<ZYLSubdVolume*>(mine->GetVolumes()[0]);
  auto* away = dynamic_cast<ZYLSubdVolume*>(apart->GetVolumes()[0]);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(away, nullptr);

  ZYLSubdIntersectionSkin skin;
  EXPECT_TRUE(skin.Retrieve3DDisconnectorVolumes().empty());
  ZYLSubdEdgeCurve* first = Curve(0, 0, 1);
  ZYLSubdEdgeCurve* second = Curve(0, 1, 3);
  first->AddInScar(&skin, ZYLSubdTrue);
  second->AddInScar(&skin, ZYLSubdTrue);
  const std::vector<ZYLSubdOccurence*> met = skin.Retrieve3DDisconnectorVolumes();
  ASSERT_EQ(met.size(), 1u);
  EXPECT_EQ(met[0], static_cast<ZYLSubdOccurence*>(held));
  EXPECT_EQ(skin.Has3DDisconnector(held, 0), ZYLSubdTrue);
  EXPECT_EQ(skin.Has3DDisconnector(held, 1), ZYLSubdTrue);
  EXPECT_EQ(skin.Has3DDisconnector(away, 0), ZYLSubdFalse);
  EXPECT_EQ(skin.Has3DDisconnector(away, 1), ZYLSubdFalse);
  ZYLSubdBoolean simplify = ZYLSubdUnset;
  EXPECT_EQ(first->RemoveFromScar(&skin, simplify), 1);
  EXPECT_EQ(second->RemoveFromScar(&skin, simplify), 1);
  first->CleanTwin(ZYLSubdFalse);
  second->CleanTwin(ZYLSubdFalse);
}

TEST_F(IntersectionSkinTest, TakesOverTheScarOfAMergedSkin) {
  // The merged skin's scar: a curve without twin moves over; a curve with
  // a twin joins the edges to simplify (one of the pair only).
  ZYLSubdIntersectionSkin skin, merged;
  ZYLSubdEdgeCurve* lone = Curve(0, 1, 3);
  ZYLSubdEdgeCurve* paired = Curve(0, 0, 1);
  ZYLSubdEdgeCurve* partner = Curve(2, 0, 1);
  ASSERT_NE(partner, nullptr);
  lone->AddInScar(&merged, ZYLSubdTrue);
  paired->AddInScar(&merged, ZYLSubdTrue);
  partner->BecomeTwin();
  paired->LinkTwin(partner);
  skin.UpdateScarAndSelectCuttingsOnDisconnector(&merged);
  ASSERT_EQ(skin.GetScar().GetCount(), 1);
  EXPECT_EQ(skin.GetScar()[0], lone);
  EXPECT_EQ(lone->GetShared(), &skin);
  EXPECT_EQ(merged.GetScar().GetCount(), 0);
  ASSERT_NE(skin.GetAdditionalEdgesToSimplify(), nullptr);
  ASSERT_EQ(skin.GetAdditionalEdgesToSimplify()->GetCount(), 1);
  EXPECT_EQ((*skin.GetAdditionalEdgesToSimplify())[0], paired);
  // The cube edges stay: they are edge curves of loops.
  EXPECT_EQ(cube->Edge(0, 1).first->GetSubdEdgesCount(), 2);
  // Their concrete edges and the edges' ends (vertices 0, 1 and 3) are
  // the cells to simplify, each once.
  skin.SetToSimplify(ZYLSubdTrue);
  ZYLCellHashTable cells(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction, 0);
  skin.RetrieveCellsToSimplify(&cells);
  EXPECT_EQ(cells.Size(), 5);
  skin.SetToSimplify(ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { skin.RetrieveCellsToSimplify(&cells); }), ZYLSubdErrInvalidBoolean);
  // The twins go, the lists empty.
  skin.CleanScarTwin();
  EXPECT_EQ(skin.GetScar().GetCount(), 0);
  EXPECT_EQ(skin.GetAdditionalEdgesToSimplify()->GetCount(), 0);
  EXPECT_EQ(lone->GetTwinData(), nullptr);
  EXPECT_EQ(paired->GetTwinData(), nullptr);
  ASSERT_NE(partner->GetTwinData(), nullptr);
  EXPECT_EQ(partner->GetTwin(), nullptr);
  partner->CleanTwin(ZYLSubdFalse);
}

TEST_F(IntersectionSkinTest, LinksAndSmallAnswers) {
  ZYLSubdIntersectionSkin skin;
  EXPECT_EQ(RaisedId([&] { skin.SetContainerDimension(0); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { skin.SetContainerDimension(1); }), 0u);
  // The selection: toggled twice it comes back; 2 stays 2.
  skin.ToggleSelection();
  EXPECT_EQ(skin.RetrieveSelection(), ZYLSubdFalse);
  skin.ToggleSelection();
  EXPECT_EQ(skin.RetrieveSelection(), ZYLSubdTrue);
  // A skin without faces has no middle and no federators.
  ZYLMathPoint middle;
  EXPECT_EQ(RaisedId([&] { skin.EvaluateGeometricalMiddle(middle); }), 0x2000fu);
  ZYLSubdUpperDimContainer* left = nullptr;
  ZYLSubdUpperDimContainer* right = nullptr;
  EXPECT_EQ(RaisedId([&] { skin.RetrieveFederators(cube->body, left, right); }), 0x2000fu);
  // Sharings: a component not shared is refused.
  ZYLSubdComponentShell component;
  EXPECT_EQ(RaisedId([&] { skin.UnlinkSharing(&component); }), ZYLSubdErrLinkBroken);
  skin.LinkSharing(&component);
  EXPECT_EQ(component.GetSharedTopology(), &skin);
  EXPECT_EQ(skin.IsImmersed(), ZYLSubdFalse);  // one sharing
  ZYLSubdComponentShell second, third;
  skin.LinkSharing(&second);
  skin.LinkSharing(&third);
  EXPECT_EQ(RaisedId([&] { skin.IsImmersed(); }), ZYLSubdErrAbort);  // three
  for (ZYLSubdComponentShell* each : {&component, &second, &third}) skin.UnlinkSharing(each);
  EXPECT_EQ(component.GetSharedTopology(), nullptr);
  EXPECT_EQ(skin.GetSharings().GetCount(), 0);
  // Federators: the shell's side must be known; then the shell's
  // federator goes to the side its orientation gives.
  Share(skin, 0);
  ZYLCXShell* shell = cube->shell;
  const ZYLSubdBoolean previous = shell->GetOriVsFederator();
  shell->SetOriVsFederator(ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { skin.RetrieveFederators(cube->body, left, right); }), ZYLSubdErrInvalidBoolean);
  ZYLSubdUpperDimContainer federator;
  shell->SetFederator(&federator);
  shell->SetOriVsFederator(ZYLSubdTrue);
  left = right = nullptr;
  skin.RetrieveFederators(cube->body, left, right);
  const bool onLeft = Face(0)->GetLeftShell() == shell;
  EXPECT_EQ(onLeft ? left : right, &federator);
  EXPECT_EQ(onLeft ? right : left, nullptr);
  shell->SetFederator(nullptr);
  shell->SetOriVsFederator(previous);
  skin.Isolate();
}

TEST_F(IntersectionSkinTest, FacesMoveBetweenSkinsAndShells) {
  ZYLSubdIntersectionSkin skin, other;
  Share(skin, 0);
  skin.LinkSharedFace(Face(1), ZYLSubdFalse);
  // Different face counts: no confusion, nothing looked at.
  Share(other, 2);
  EXPECT_EQ(skin.DetectConfusion(&other), ZYLSubdFalse);
  other.Isolate();
  // FillIS hands every face over with the product of orientations.
  skin.FillIS(&other, ZYLSubdFalse);
  EXPECT_EQ(skin.GetSharedFaces().GetCount(), 0);
  ASSERT_EQ(other.GetSharedFaces().GetCount(), 2);
  EXPECT_EQ(Face(0)->GetShared(), &other);
  EXPECT_EQ(Face(0)->GetOriVsShared(), ZYLSubdFalse);
  EXPECT_EQ(Face(1)->GetOriVsShared(), ZYLSubdTrue);
  // ReplaceFace: the new face takes the old one's place and orientation.
  EXPECT_EQ(RaisedId([&] { other.ReplaceFace(Face(3), Face(4), ZYLSubdTrue); }), ZYLSubdErrAbort);
  other.ReplaceFace(Face(0), Face(3), ZYLSubdFalse);
  EXPECT_EQ(other.GetSharedFaces()[0], Face(3));
  EXPECT_EQ(Face(3)->GetOriVsShared(), ZYLSubdTrue);
  EXPECT_EQ(Face(0)->GetShared(), nullptr);
  EXPECT_EQ(Face(1)->GetShared(), &other);
  other.Isolate();
}

// A skin dropped from the result releases its faces only when every one
// of them is still its own: a face another skin took makes it refuse
// (LinkBroken) with all its faces as they were, none left waiting in the
// garbage.
TEST_F(IntersectionSkinTest, DestroyingFacesChecksEveryFaceFirst) {
  ZYLSubdIntersectionSkin skin, other;
  Share(skin, 0);
  Share(skin, 1);
  other.LinkSharedFace(Face(1), ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { skin.DestroyFaces(); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(skin.GetSharedFaces().GetCount(), 2);
  EXPECT_EQ(Face(0)->GetShared(), &skin);
  EXPECT_EQ(Face(0)->GetOriVsShared(), ZYLSubdTrue);
  skin.GetSharedFaces().Remove(Face(1));
  other.Isolate();
  skin.Isolate();
}

// Flattening onto a confused twin skin: the twin skin's face leaves, the
// face keeps no orientation against its class, and the twin skin's
// sharings join this skin in their order, turned by the relative
// orientation (here 1 * (1 * -1) * 1 = -1).
TEST_F(IntersectionSkinTest, FlattenTakesTheTwinSkinsSharingsInTheirOrder) {
  ZYLSubdIntersectionSkin skin;
  auto* twinSkin = new ZYLSubdIntersectionSkin();
  Share(skin, 0);
  // A free face standing over the top face, bound to it without telling it.
  auto* twinFace = new ZYLSubdBoundingFace();
  twinFace->SetClass(cube->faces[1]);
  twinFace->SetOriVsClass(ZYLSubdFalse);
  twinSkin->LinkSharedFace(twinFace, ZYLSubdTrue);
  const short previous = Face(0)->GetOriVsClass();
  Face(0)->SetOriVsClass(ZYLSubdTrue);
  Face(0)->LinkConfusedFace(twinFace);
  skin.SetPropagatedPositionVs3DDisconnector(ZYLSubdPosBoundary);
  twinSkin->SetPropagatedPositionVs3DDisconnector(ZYLSubdPosBoundary);
  ZYLSubdComponentShell first, second;
  twinSkin->LinkSharing(&first);
  twinSkin->LinkSharing(&second);
  first.SetOriVsComposite(ZYLSubdTrue);
  second.SetOriVsComposite(ZYLSubdFalse);
  const uint32_t raised = RaisedId([&] { skin.Flatten(); });
  EXPECT_EQ(raised, 0u);
  if (raised == 0) {
    EXPECT_EQ(skin.GetSharings().GetCount(), 2);
    if (skin.GetSharings().GetCount() == 2) {
      EXPECT_EQ(skin.GetSharings()[0], &first);
      EXPECT_EQ(skin.GetSharings()[1], &second);
    }
    EXPECT_EQ(first.GetSharedTopology(), &skin);
    EXPECT_EQ(first.GetOriVsComposite(), ZYLSubdFalse);
    EXPECT_EQ(second.GetOriVsComposite(), ZYLSubdTrue);
    EXPECT_EQ(Face(0)->GetConfusedFace(), nullptr);
    EXPECT_EQ(Face(0)->GetOriVsClass(), ZYLSubdUnset);
    skin.UnlinkSharing(&first);
    skin.UnlinkSharing(&second);
  } else {
    Face(0)->LinkConfusedFace(nullptr);
    twinSkin->GetSharings().Flush();
    twinSkin->Isolate();
    delete twinSkin;
    delete twinFace;
  }
  Face(0)->SetOriVsClass(previous);
  skin.Isolate();
}

TEST_F(IntersectionSkinTest, DumpsSayWhatTheSkinHolds) {
  ZYLSubdIntersectionSkin::ResetIds();
  ZYLSubdIntersectionSkin skin;
  EXPECT_EQ(skin.GetId(), 0);
  Share(skin, 0);
  std::string said;
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    skin.Dump();
    skin.DumpScarEdges();
    skin.DumpPropag();
    said = out.text.str();
  }
  EXPECT_NE(said.find("        ZYLSubdIntersectionSkin : {0}\n           NbFaces     = 1\n"), std::string::npos);
  EXPECT_NE(said.find("           Position    = 4\n"), std::string::npos);
  EXPECT_NE(said.find("ZYLSubdIntersectionSkin::DumpScarEdges()  NON EXECUTE CAR PAS DE JOURNAL TOPOLOGIQUE "),
            std::string::npos);
  EXPECT_NE(said.find("), Pos = UNSET => " + std::to_string(cube->faces[0]->GetPersistentTag()) + " "),
            std::string::npos);
  skin.Isolate();
}

// A skin without scar closes a volume by itself when one of its sharings
// belongs to a composite of a single component over a closed shell: one
// boundary connector cut by the skin's bar. Here the first sharing's
// composite holds two components and has no shell; the second one is the
// cube's. Without that second sharing the skin is refused.
TEST_F(IntersectionSkinTest, ASkinWithoutScarClosesAVolumeThroughTheSharingThatCan) {
  for (const bool closing : {true, false}) {
    SCOPED_TRACE(closing ? "with the cube's composite" : "without it");
    ZYLSubdIntersectionSkin skin, other;
    ZYLSubdCompositeShell pair, whole;
    ZYLSubdComponentShell mine, beside, alone;
    skin.LinkSharing(&mine);
    other.LinkSharing(&beside);
    pair.LinkComponent(&mine, ZYLSubdTrue);
    pair.LinkComponent(&beside, ZYLSubdTrue);
    whole.LinkShell(cube->shell);
    if (closing) {
      skin.LinkSharing(&alone);
      whole.LinkComponent(&alone, ZYLSubdTrue);
    }
    ZYLSubdArray3DConnectorP connectors(2);
    const uint32_t raised = RaisedId([&] { skin.CreateInternal3DGraphObjects(&connectors); });
    // Refused, the skin keeps no bar.
    ZYLSubd3DBar* bar = skin.Get3DBar();
    EXPECT_EQ(bar != nullptr, closing);
    if (closing) {
      EXPECT_EQ(raised, 0u);
      EXPECT_EQ(connectors.GetCount(), 1);
      if (connectors.GetCount() == 1) {
        EXPECT_EQ(connectors[0]->IsBoundary(), ZYLSubdTrue);
        EXPECT_EQ(connectors[0]->Get3DBars().GetCount(), 1);
        EXPECT_EQ(connectors[0]->Has3DBar(bar), ZYLSubdTrue);
      }
    } else {
      EXPECT_EQ(raised, ZYLSubdErrAbort);
      EXPECT_EQ(connectors.GetCount(), 0);
    }
    for (int32_t i = 0; i < connectors.GetCount(); ++i) delete connectors[i];
    if (bar) skin.Unlink3DBar(bar);
    delete bar;
    if (closing) {
      whole.UnlinkComponent(&alone);
      skin.UnlinkSharing(&alone);
    }
    whole.UnlinkShell(cube->shell);
    pair.UnlinkComponent(&mine);
    pair.UnlinkComponent(&beside);
    skin.UnlinkSharing(&mine);
    other.UnlinkSharing(&beside);
  }
}

// A skin without scar on an open shell is refused ("DisconnectError",
// 0x20001); the bar it made for itself, which no connector lists and the
// graph cannot reach, goes with the refusal.
TEST_F(IntersectionSkinTest, ASkinWithoutScarOnAnOpenShellLeavesNoBar) {
  ZYLSubdIntersectionSkin skin;
  ZYLSubdCompositeShell composite;
  ZYLSubdComponentShell component;
  skin.LinkSharing(&component);
  composite.LinkComponent(&component, ZYLSubdTrue);
  ZYLCXShell* open = cube->body->CreateShellInContainer(1);
  composite.LinkShell(open);
  const int32_t bars = ZYLSubd3DBar::GetLiveCount();
  ZYLSubdArray3DConnectorP connectors(2);
  const char* kind = nullptr;
  EXPECT_EQ(RaisedId([&] { skin.CreateInternal3DGraphObjects(&connectors); }, &kind), 0x20001u);
  EXPECT_STREQ(kind, "ZYLSubdDisconnectIntError");
  EXPECT_EQ(connectors.GetCount(), 0);
  EXPECT_EQ(skin.Get3DBar(), nullptr);
  EXPECT_EQ(ZYLSubd3DBar::GetLiveCount(), bars);
  if (ZYLSubd3DBar* bar = skin.Get3DBar()) {
    skin.Unlink3DBar(bar);
    delete bar;
  }
  composite.UnlinkShell(open);
  composite.UnlinkComponent(&component);
  skin.UnlinkSharing(&component);
}

// A sharing unlinked tells the skin's faces that belong to its composite's
// shell to take that shell on the side their use gives, and only those.
TEST_F(IntersectionSkinTest, UnlinkingASharingSetsTheShellOfTheFacesInItsCompositesShell) {
  ZYLSubdIntersectionSkin skin;
  for (int f : {0, 1, 2}) Share(skin, f);
  ZYLCXShell* open = cube->body->CreateShellInContainer(1);
  open->AddFace(cube->faces[1], ZYLSubdTrue);
  open->AddFace(cube->faces[2], ZYLSubdFalse);
  for (int f = 0; f < 6; ++f) Face(f)->SetShells(nullptr, nullptr);
  ZYLSubdCompositeShell composite;
  ZYLSubdComponentShell component;
  skin.LinkSharing(&component);
  composite.LinkComponent(&component, ZYLSubdTrue);
  composite.LinkShell(open);
  skin.UnlinkSharing(&component);
  EXPECT_EQ(component.GetSharedTopology(), nullptr);
  EXPECT_EQ(Face(0)->GetLeftShell(), nullptr);
  EXPECT_EQ(Face(0)->GetRightShell(), nullptr);
  EXPECT_EQ(Face(1)->GetLeftShell(), open);
  EXPECT_EQ(Face(1)->GetRightShell(), nullptr);
  EXPECT_EQ(Face(2)->GetLeftShell(), nullptr);
  EXPECT_EQ(Face(2)->GetRightShell(), open);
  composite.UnlinkShell(open);
  composite.UnlinkComponent(&component);
  open->UnlinkFace(Face(1), ZYLSubdTrue, 1);
  open->UnlinkFace(Face(2), ZYLSubdFalse, 1);
  for (int f = 0; f < 6; ++f) Face(f)->SetShells(nullptr, nullptr);
  skin.Isolate();
}

TEST_F(IntersectionSkinTest, ATeardownReadsOnlyTheFacesItsShellStillHolds) {
  // A failed run's sweep may free a face a skin still lists while the
  // composites stand: releasing them reads only the faces their shell
  // holds, which still take it as their side.
  ZYLSubdIntersectionSkin skin;
  Share(skin, 1);
  auto freed = std::make_unique<ZYLSubdFaceSurface>();
  skin.LinkSharedFace(freed.get(), ZYLSubdTrue);
  const ZYLSubdBoundingFace* listed = freed.get();
  freed.reset();
  ZYLCXShell* open = cube->body->CreateShellInContainer(1);
  open->AddFace(cube->faces[1], ZYLSubdTrue);
  for (int f = 0; f < 6; ++f) Face(f)->SetShells(nullptr, nullptr);
  ZYLSubdCompositeShell composite;
  auto* component = new ZYLSubdComponentShell();
  skin.LinkSharing(component);
  composite.LinkComponent(component, ZYLSubdTrue);
  composite.LinkShell(open);
  composite.ReleaseComponents();  // frees the component
  EXPECT_EQ(skin.GetSharings().GetCount(), 0);
  EXPECT_EQ(Face(1)->GetLeftShell(), open);
  EXPECT_EQ(open->GetComposite(), nullptr);
  ASSERT_EQ(skin.GetSharedFaces().GetCount(), 2);
  EXPECT_EQ(skin.GetSharedFaces()[1], listed);
  skin.GetSharedFaces().RemoveAllFrom(1);
  open->UnlinkFace(Face(1), ZYLSubdTrue, 1);
  for (int f = 0; f < 6; ++f) Face(f)->SetShells(nullptr, nullptr);
  skin.Isolate();
}

TEST_F(IntersectionSkinTest, CleaningCuttingsKeepsTheEdgesOfTheLoops) {
  // A cube edge holds only the edge curves of its two faces: nothing cuts
  // it, nothing is cleaned.
  ZYLCXEdge* edge = cube->edges[0];
  EXPECT_EQ(IsEdgeCutting(edge), 0);
  EXPECT_EQ(EdgeBoundsShell(edge, cube->shell), 1);
  EXPECT_EQ(NbCuttingEdgesBoundedByVertex(cube->vertices[0], nullptr), 0);
  const int32_t before = edge->GetSubdEdgesCount();
  CleanCuttings(edge, 1);
  CleanCuttings(cube->vertices[0], 1);
  EXPECT_EQ(edge->GetSubdEdgesCount(), before);
  EXPECT_EQ(RaisedId([&] { NbCuttingEdgesBoundedByVertex(nullptr, nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { CleanCuttings(static_cast<ZYLCXEdge*>(nullptr), 0); }), ZYLSubdErrAbort);
}

// A skin of the second operand's top face, without position yet, placed
// against the first operand [0,3]^3. With no scar, no scar edge meets a
// volume and the volume's rays decide: inside, the answer is IN and the
// skin becomes a content of that volume; outside, the skin is stored OUT
// and the answer stays unknown. With a scar edge on the first operand's
// shell, the volume it meets decides in the same way.
TEST(IntersectionSkinPosition, PlacedByTheVolumesOfTheOtherOperand) {
  const struct {
    const char* name;
    ZYLMathPoint low;
    bool scarOnFirst;
    ZYLSubdPosition answer;
    ZYLSubdPosition stored;
    bool contained;
  } rows[] = {
      {"inside", ZYLMathPoint(1, 1, 1), false, ZYLSubdPosIn, ZYLSubdPosIn, true},
      {"inside, a scar edge on the volume", ZYLMathPoint(1, 1, 1), true, ZYLSubdPosIn, ZYLSubdPosIn, true},
      {"outside", ZYLMathPoint(5, 1, 1), false, ZYLSubdPosUnknown, ZYLSubdPosOut, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLGeoFactoryKRN factory;
    ZYLSubdParametersScope run(&factory);
    Cube first(factory, ZYLMathPoint(0, 0, 0), 3, true);
    Cube second(factory, row.low, 1, true);
    run.Get().SetActiveBody(first.body);
    first.shell->SetOriVsFederator(ZYLSubdTrue);
    auto* multi = new ZYLSubdMultiVolume();
    multi->FillWithBody(first.body);
    ASSERT_EQ(multi->GetVolumes().GetCount(), 1);
    auto* volume = dynamic_cast<ZYLSubdVolume*>(multi->GetVolumes()[0]);
    ASSERT_NE(volume, nullptr);
    ZYLSubdIntersectionSkin skin;
    skin.LinkSharedFace(second.faces[1]->GetSubdFace(), ZYLSubdTrue);
    auto* scarred = dynamic_cast<ZYLSubdEdgeCurve*>(first.loops[0]->GetFirstEdge());
    ASSERT_NE(scarred, nullptr);
    if (row.scarOnFirst) scarred->AddInScar(&skin, ZYLSubdTrue);
    ZYLSubdPosition answer = ZYLSubdPosUnset;
    EXPECT_EQ(RaisedId([&] { answer = skin.IsPositionnedByMultiVolume(multi); }), 0u);
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(skin.GetPropagatedPositionVs3DDisconnector(), row.stored);
    EXPECT_EQ(skin.GetContainer() == volume, row.contained);
    EXPECT_EQ(volume->GetLowerDimContentsCount(), row.contained ? 1 : 0);
    if (row.scarOnFirst) {
      ZYLSubdBoolean simplify = ZYLSubdUnset;
      scarred->RemoveFromScar(&skin, simplify);
      scarred->CleanTwin(ZYLSubdFalse);
    }
    if (skin.GetContainer()) volume->UnlinkLowerDimContent(&skin);
    skin.Isolate();
    multi->GetVolumes().RemoveAllFrom(0);
    delete multi;
  }
}

// A composite's clean-up deletes the skins it leaves without sharing, and
// does not isolate them: a volume holding such a skin as a content (a
// skin placed inside it) lets it go instead of reading it when it goes.
TEST(IntersectionSkinLifetime, ASkinDroppedByACompositesCleanLeavesItsVolume) {
  ZYLSubdVolume volume;
  auto* skin = new ZYLSubdIntersectionSkin;
  volume.LinkLowerDimContent(skin);
  auto composite = std::make_unique<ZYLSubdCompositeShell>();
  auto* component = new ZYLSubdComponentShell;
  composite->LinkComponent(component, ZYLSubdTrue);
  skin->LinkSharing(component);
  composite->Clean();
  EXPECT_EQ(volume.GetLowerDimContentsCount(), 0);
}

}  // namespace
