// The journals the mirror and rectangular pattern commands write as a
// user mirrors the box about a plane beside it or patterns it with a copy
// switched off, replayed as a recorded macro runs once the feature is
// removed: the shape factory makes the same feature again, with the same
// inputs, site states and solid (for the mirror Open CASCADE's mirrored
// copy fused with the box).
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <memory>
#include <string>
#include <vector>

#include "DraftCommandFixture.h"
#include "ScriptReplay.h"
#include "TestPeerSolids.h"
#include "ZYL3DWFFactory.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLMathPlane.h"
#include "ZYLMfProcReport.h"
#include "ZYLPartAutomation.h"
#include "ZYLIPrtPattern.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLPrtCreateMirrorCom.h"
#include "ZYLPrtModifyRectangularPatternCommand.h"
#include "ZYLPrtSelector.h"
#include "ZYLStateEngine.h"

namespace {

class TransformReplay : public DraftCommandTest {
 protected:
  void SetUp() override {
    DraftCommandTest::SetUp();
    ZYLMake<ZYLCommandHeader>("Mirror", "SolidFeaturesUI", "ZYLPrtCreateMirrorCom");
  }
  std::vector<ZYLISpecObject_var> Mirrors() {
    std::vector<ZYLISpecObject_var> found;
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      for (ZYLSpecObject* f : tool->GetFeatures())
        if (ZYLIMirror_var(static_cast<ZYLBaseUnknown*>(f))) found.push_back(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(f)));
    return found;
  }
  // The current solid's volume and lumps (volume -1 when it cannot be
  // converted).
  std::pair<double, int> Current() {
    ZYLBody* body = part->GetBRepContainer()->GetCurrentBody();
    if (!body) return {-1, 0};
    const PeerConversion shape = PeerShapeOfBody(body);
    EXPECT_TRUE(shape.failure.empty()) << shape.failure;
    if (!shape.failure.empty()) return {-1, 0};
    int lumps = 0;
    for (TopExp_Explorer e(shape.shape, TopAbs_SOLID); e.More(); e.Next()) ++lumps;
    return {PeerVolume(shape.shape), lumps};
  }
};

}  // namespace

TEST_F(TransformReplay, AMirrorCommandsJournalReplaysToTheSameMirror) {
  ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  const ZYLISpecObject_var plane = planes->CreatePlane(
      ZYLMathPlane(ZYLMathPoint(25, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)), ZYLUnicodeString("Beside"));
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Pick(PathTo(plane.Get()).Get());
  ZYLFrameDriver::StartCommand("Mirror");
  ASSERT_EQ(ZYLFrameDriver::PressOK("MirrorPanel"), 1);
  ZYLFrameDriver::Pump();
  const std::vector<ZYLICallTrac2_var> records = ZYLExecLogJournal::GetRecords();
  ZYLExecLogJournal::StopRecording();
  ASSERT_EQ(Methods(), std::vector<std::string>{"AddNewMirror"});
  ASSERT_EQ(Mirrors().size(), 1u);
  gp_Trsf reflection;
  reflection.SetMirror(gp_Ax2(gp_Pnt(25, 0, 0), gp_Dir(1, 0, 0)));
  const TopoDS_Shape block = BRepPrimAPI_MakeBox(20, 20, 20).Shape();
  const double peer = PeerVolume(BRepAlgoAPI_Fuse(block, BRepBuilderAPI_Transform(block, reflection, true).Shape()).Shape());
  EXPECT_NEAR(peer, 16000.0, 16e-3);
  EXPECT_NEAR(Current().first, peer, 1e-6 * peer);

  ZYLScriptRemoveFeature(Mirrors()[0]);
  ASSERT_TRUE(Mirrors().empty());
  EXPECT_NEAR(Current().first, 8000.0, 8e-3);
  ScriptReplay replay;
  ASSERT_EQ(replay.Run(records), S_OK);
  ZYLISpecObject_var again(replay.Resolve(records[0]->GetResult()._object.Get()));
  ASSERT_TRUE(again);
  ASSERT_EQ(Mirrors().size(), 1u);
  EXPECT_EQ(Mirrors()[0].Get(), again.Get());
  ZYLIMirror_var mirror(again.Get());
  ASSERT_TRUE(mirror);
  ASSERT_TRUE(mirror->GetPlane());
  EXPECT_EQ(mirror->GetPlane()->GetSpecObject(), plane->GetSpecObject());
  again->Update();
  const auto [volume, lumps] = Current();
  EXPECT_NEAR(volume, peer, 1e-6 * peer);
  EXPECT_EQ(lumps, 2);
}

namespace {
class PatternReplay : public TransformReplay {
 protected:
  void SetUp() override {
    TransformReplay::SetUp();
    ZYLMake<ZYLCommandHeader>("RectPattern", "SolidFeaturesUI", "ZYLPrtCreateRectangularPatternCommand");
  }
  ZYLPrtModifyRectangularPatternCommand* RectModify() {
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtModifyRectangularPatternCommand*>(running ? running->GetActiveLeaf() : nullptr);
  }
  // Both directions on the plane z = 0, as the user picks it in the first
  // direction's field.
  void PickPlane() {
    auto* field = dynamic_cast<ZYLPrtSelector*>(ZYLFrameDriver::Find("FraRefDir1"));
    ASSERT_NE(field, nullptr);
    field->GetEditor()->UserSelect(0);
    ZYLFrameDriver::Pump();
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var plane = planes->CreatePlane(
        ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), ZYLUnicodeString(""));
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> geometry(plane->GetImplementationValue("ZYLGeometry"));
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    path->AddChildElement(plane.Get());
    if (geometry && geometry->Size() > 0) path->AddChildElement((*geometry)[1].Get());
    ZYLFrameDriver::Pick(path.Get());
  }
  std::vector<ZYLISpecObject_var> Patterns() {
    std::vector<ZYLISpecObject_var> found;
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      for (ZYLSpecObject* f : tool->GetFeatures())
        if (ZYLIRectPatt_var(static_cast<ZYLBaseUnknown*>(f))) found.push_back(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(f)));
    return found;
  }
};
}  // namespace

// The rectangular pattern command's journal, a user patterning the box
// three times along x (the creation, the plane's two directions, a count
// and a spacing typed in the panel) and switching the middle copy off:
// replayed once the pattern is removed, the same site states and solid.
TEST_F(PatternReplay, ARectangularPatternsJournalReplaysWithItsSiteOff) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Editor()->GetCSO()->SetElements({BodyPathTo(box.Get()).Get()});
  ZYLFrameDriver::StartCommand("RectPattern");
  ASSERT_NE(RectModify(), nullptr);
  PickPlane();
  ZYLFrameDriver::Pump();
  ZYLIRectPatt_var rect(RectModify()->GiveMyFeature().Get());
  ASSERT_TRUE(rect);
  ZYLPrtSingleSite* middle = nullptr;
  for (ZYLPrtSingleSite* site : RectModify()->GetSites())
    if (site->GetI() == 1 && site->GetJ() == 0) middle = site;
  ASSERT_NE(middle, nullptr);
  middle->Click();
  ZYLFrameDriver::Pump();
  ASSERT_EQ(ZYLFrameDriver::PressOK(" Rectangular Pattern"), 1);
  ZYLFrameDriver::Pump();
  const std::vector<ZYLICallTrac2_var> records = ZYLExecLogJournal::GetRecords();
  ZYLExecLogJournal::StopRecording();
  ASSERT_EQ(Methods(), (std::vector<std::string>{"AddNewRectPattern", "SetFirstDirection", "SetSecondDirection",
                                                 "DesactivatePosition"}));
  ASSERT_EQ(Patterns().size(), 1u);
  const double commanded = Current().first;
  EXPECT_NEAR(commanded, 8000.0, 8e-3) << "the copy switched off";

  ZYLScriptRemoveFeature(Patterns()[0]);
  ASSERT_TRUE(Patterns().empty());
  ScriptReplay replay;
  ASSERT_EQ(replay.Run(records), S_OK);
  ZYLISpecObject_var again(replay.Resolve(records[0]->GetResult()._object.Get()));
  ASSERT_TRUE(again);
  ASSERT_EQ(Patterns().size(), 1u);
  ZYLIRectPatt_var replayed(again.Get());
  ASSERT_TRUE(replayed);
  EXPECT_EQ(replayed->GetNb1(), 2);
  EXPECT_EQ(replayed->GetNb2(), 1);
  ASSERT_TRUE(replayed->GetDir1());
  ASSERT_TRUE(replayed->GetDir2());
  ZYLIPrtSite_var site(ZYLIPrtPattern_var(again.Get())->GetSite().Get());
  ASSERT_TRUE(site);
  EXPECT_EQ(site->GetState(1, 0), 0);
  again->Update();
  EXPECT_NEAR(Current().first, commanded, 1e-6 * commanded);
  // Switched on again by a script: the copy comes back.
  ZYLMORectPattern_var pattern(again.Get());
  ASSERT_TRUE(pattern);
  ASSERT_EQ(pattern->ActivatePosition(1, 0), S_OK);
  again->Update();
  EXPECT_NEAR(Current().first, 16000.0, 16e-3);
}
