// A shell and a thickness made through their commands as a user does (the
// 10 box's top face picked, a side face picked on and off), their journals
// replayed as a recorded macro runs once the commanded feature is removed:
// a feature of its own with the same faces and the same solid.
#include <string>
#include <vector>

#include "FaceDressupFixture.h"
#include "ScriptReplay.h"
#include "ZYLIShellFeatures.h"
#include "ZYLPartAutomation.h"
#include "ZYLPrtCreateShellCom.h"
#include "ZYLPrtCreateThickCom.h"

namespace {

class ShellThicknessReplay : public FaceDressupTest {
 protected:
  void SetUp() override {
    FaceDressupTest::SetUp();
    ZYLMake<ZYLCommandHeader>("Shell", "SolidFeaturesUI", "ZYLPrtCreateShellCom");
    ZYLMake<ZYLCommandHeader>("Thickness", "SolidFeaturesUI", "ZYLPrtCreateThickCom");
    Box();
  }
  static int FacesOf(const ZYLISpecObject_var& iFeature) {
    std::unique_ptr<ZYLPrtFaceFeatures> faces(ZYLIShell_var(iFeature.Get())   ? ZYLIShell_var(iFeature.Get())->GetShellSpec()
                                              : ZYLIThick_var(iFeature.Get()) ? ZYLIThick_var(iFeature.Get())->GetThickSpec()
                                                                              : nullptr);
    return faces ? faces->Size() : -1;
  }
  // The feature made through the command of that header (its panel
  // iPanel), removed, and made again from the journal.
  void MadeAndReplayed(const char* iHeader, const char* iPanel);
};

}  // namespace

void ShellThicknessReplay::MadeAndReplayed(const char* iHeader, const char* iPanel) {
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand(iHeader);
  ZYLFrameDriver::Pick(PickedAt(ZYLMathPoint(5, 5, 10)).Get());
  ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
  auto* modify = dynamic_cast<ZYLPrtModifyCmd*>(running ? running->GetActiveLeaf() : nullptr);
  ASSERT_NE(modify, nullptr);
  const ZYLISpecObject_var made = modify->GiveMyFeature();
  // A side face picked on and off again.
  ZYLFrameDriver::Pick(PickedAt(ZYLMathPoint(5, 0, 5)).Get());
  ZYLFrameDriver::Pick(PickedAt(ZYLMathPoint(5, 0, 5)).Get());
  ASSERT_EQ(ZYLFrameDriver::PressOK(iPanel), 1);
  const std::vector<ZYLICallTrac2_var> records = ZYLExecLogJournal::GetRecords();
  ZYLExecLogJournal::StopRecording();
  std::string methods;
  for (const std::string& m : Methods()) methods += m + " ";
  ASSERT_FALSE(records.empty());
  made->Update();
  const double commanded = CurrentVolume();
  ASSERT_GT(commanded, 0) << methods;
  EXPECT_EQ(FacesOf(made), 1) << methods;

  ZYLScriptRemoveFeature(made);
  ScriptReplay replay;
  ASSERT_EQ(replay.Run(records), S_OK) << methods;
  ZYLISpecObject_var again(replay.Resolve(records[0]->GetResult()._object.Get()));
  ASSERT_TRUE(again) << methods;
  EXPECT_NE(again.Get(), made.Get());
  EXPECT_EQ(FacesOf(again), 1);
  again->Update();
  EXPECT_NEAR(CurrentVolume(), commanded, 1e-6 * commanded) << methods;
}

TEST_F(ShellThicknessReplay, AShellReplaysToTheSameFacesAndSolid) { MadeAndReplayed("Shell", "ShellPanel"); }
TEST_F(ShellThicknessReplay, AThicknessReplaysToTheSameFacesAndSolid) { MadeAndReplayed("Thickness", "ThickPanel"); }

// A feature removed by a script, with its report as an undo would, leaves
// the part's current body its result: a pick of a face that feature made
// gives no face reference in the next shell or thickness command, and is
// refused as a face off the body ("PrtFilletInp7"): the new feature
// unchanged, the command still running.
TEST_F(ShellThicknessReplay, APickOnTheBodyAScriptedRemovalLeftIsRefused) {
  const struct {
    const char* header;
    const char* panel;
  } kinds[] = {{"Thickness", "ThickPanel"}, {"Shell", "ShellPanel"}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.header);
    // A thickness of the top face: the box is 11 high.
    ZYLFrameDriver::StartCommand("Thickness");
    ZYLFrameDriver::Pick(PickedAt(ZYLMathPoint(5, 5, 10)).Get());
    ASSERT_EQ(ZYLFrameDriver::PressOK("ThickPanel"), 1);
    ZYLFrameDriver::Pump();
    ZYLISpecObject_var first;
    for (ZYLSpecObject* f : part->GetPrtPart()->GetMainTool()->GetFeatures())
      if (ZYLIThick_var(static_cast<ZYLBaseUnknown*>(f))) first = ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(f));
    ASSERT_TRUE(first);
    ZYLCell* stale = FaceAt(ZYLMathPoint(5, 5, 11));
    ASSERT_NE(stale, nullptr);
    ZYLScriptRemoveFeature(first);
    ZYLFrameDriver::StartCommand(kind.header);
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    auto* modify = dynamic_cast<ZYLPrtModifyCmd*>(running ? running->GetActiveLeaf() : nullptr);
    ASSERT_NE(modify, nullptr);
    const ZYLISpecObject_var made = modify->GiveMyFeature();
    ZYLDlgNotify::Reset();
    auto picked = Picked(stale);
    ZYLFrameDriver::Pick(picked.Get());
    EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp7"});
    EXPECT_EQ(FacesOf(made), 0);
    EXPECT_FALSE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(picked.Get()));
    EXPECT_NE(ZYLFrameDriver::CurrentCommand(), nullptr);
    ZYLFrameDriver::PressCancel(kind.panel);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  }
}
