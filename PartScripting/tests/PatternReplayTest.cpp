// A rectangular pattern made through its command as a user does (the box
// preselected, a plane for both directions, counts and spacings typed, one
// site clicked off), its journal replayed as a recorded macro runs: the
// replay makes a pattern of its own with the same counts, spacings and
// site states, and the same solid.
#include <memory>
#include <string>
#include <vector>

#include "DraftCommandFixture.h"
#include "ScriptReplay.h"
#include "TestPeerSolids.h"
#include "ZYL3DWFFactory.h"
#include "ZYLIPrtPattern.h"
#include "ZYLMODressUpShapes.h"
#include "ZYLMathPlane.h"
#include "ZYLPartAutomation.h"
#include "ZYLPrtModifyRectangularPatternCommand.h"
#include "ZYLPrtSelector.h"

namespace {

class PatternReplay : public DraftCommandTest {
 protected:
  void SetUp() override {
    DraftCommandTest::SetUp();
    ZYLMake<ZYLCommandHeader>("RectPattern", "SolidFeaturesUI", "ZYLPrtCreateRectangularPatternCommand");
  }
  static ZYLPrtModifyRectangularPatternCommand* RectModify() {
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtModifyRectangularPatternCommand*>(running ? running->GetActiveLeaf() : nullptr);
  }
  // Both directions on the XY plane, picked in the first direction's field.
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
  static ZYLPrtSingleSite* SiteAt(int iI, int iJ) {
    for (ZYLPrtSingleSite* site : RectModify()->GetSites())
      if (site->GetI() == iI && site->GetJ() == iJ) return site;
    return nullptr;
  }
  // The 3 x 2 pattern of the box, 30 apart, made through the command with
  // its site (2, 1) clicked off; the journal of it all.
  ZYLISpecObject_var MakeThroughTheCommand(std::vector<ZYLICallTrac2_var>& oRecords) {
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::Editor()->GetCSO()->SetElements({BodyPathTo(box.Get()).Get()});
    ZYLFrameDriver::StartCommand("RectPattern");
    if (!RectModify()) {
      ADD_FAILURE() << "no pattern command";
      return ZYLISpecObject_var();
    }
    PickPlane();
    for (const auto& [which, value] : {std::pair{"FirstNumber", 3.0}, std::pair{"SecondNumber", 2.0},
                                       std::pair{"FirstSpacing", 30.0}, std::pair{"SecondSpacing", 30.0}})
      EXPECT_TRUE(ZYLFrameDriver::Spin((std::string(which) + "Spinner").c_str(), value)) << which;
    ZYLFrameDriver::Pump();
    ZYLPrtSingleSite* off = SiteAt(2, 1);
    EXPECT_NE(off, nullptr);
    if (off) off->Click();
    ZYLFrameDriver::Pump();
    const ZYLISpecObject_var made = RectModify()->GiveMyFeature();
    EXPECT_EQ(ZYLFrameDriver::PressOK(" Rectangular Pattern"), 1);
    oRecords = ZYLExecLogJournal::GetRecords();
    ZYLExecLogJournal::StopRecording();
    return made;
  }
  double Volume(const ZYLISpecObject_var& iFeature) {
    iFeature->Update();
    ZYLBody* body = Result(iFeature.Get());
    if (!body) return -1;
    const PeerConversion ours = PeerShapeOfBody(body);
    EXPECT_TRUE(ours.failure.empty()) << ours.failure;
    return PeerVolume(ours.shape);
  }
};

}  // namespace

TEST_F(PatternReplay, APatternWithASiteOffReplaysToTheSamePatternAndSolid) {
  std::vector<ZYLICallTrac2_var> records;
  const ZYLISpecObject_var made = MakeThroughTheCommand(records);
  ASSERT_TRUE(made);
  std::string methods;
  for (const std::string& m : Methods()) methods += m + " ";
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0]->GetMethodName(), "AddNewRectPattern") << methods;
  EXPECT_NE(methods.find("DesactivatePosition"), std::string::npos) << methods;
  // Five separate 20 cubes (spacing 30), one site off.
  const double commanded = Volume(made);
  EXPECT_NEAR(commanded, 5 * 8000.0, 1e-6 * 5 * 8000.0);

  // The commanded pattern goes; the macro makes it again on the box.
  ZYLScriptRemoveFeature(made);
  ScriptReplay replay;
  ASSERT_EQ(replay.Run(records), S_OK) << methods;
  ZYLISpecObject_var again(replay.Resolve(records[0]->GetResult()._object.Get()));
  ASSERT_TRUE(again);
  EXPECT_NE(again.Get(), made.Get());
  ZYLIRectPatt_var rect(again.Get());
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->GetNb1(), 3);
  EXPECT_EQ(rect->GetNb2(), 2);
  EXPECT_DOUBLE_EQ(rect->GetStep1(), 30.0);
  EXPECT_DOUBLE_EQ(rect->GetStep2(), 30.0);
  ZYLIPrtSite_var site(ZYLIPrtPattern_var(again.Get())->GetSite().Get());
  ASSERT_TRUE(site);
  EXPECT_EQ(site->GetState(2, 1), 0);
  EXPECT_EQ(site->GetState(1, 1), -1);
  EXPECT_NEAR(Volume(again), commanded, 1e-6 * commanded);
}

// A script that holds a pattern's object across the pattern's removal (an
// undoable one) and still switches a position off: the document then
// closes cleanly (the removal's record no longer completes the removal
// against features already gone).
TEST_F(PatternReplay, APatternHeldAcrossItsRemovalLetsItsDocumentClose) {
  std::vector<ZYLICallTrac2_var> records;
  const ZYLISpecObject_var made = MakeThroughTheCommand(records);
  ASSERT_TRUE(made);
  records.clear();
  ZYLMOPattern_var held(made.Get());
  ASSERT_TRUE(held);
  ZYLScriptRemoveFeature(made);
  held->DesactivatePosition(0, 0);
}
