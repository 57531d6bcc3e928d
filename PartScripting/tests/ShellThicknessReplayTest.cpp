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
