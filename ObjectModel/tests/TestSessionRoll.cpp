// The session's roll: its period, its states and the roll folder at the end
// of the session.
#include "FakeDocumentType.h"
#include "ZYLApplication.h"
#include "ZYLCommandSelector.h"
#include "ZYLDocument.h"
#include "ZYLRoll.h"
#include "ZYLSession.h"
#include "ZYLSessionRollCmd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(SessionRoll, PeriodFromEnvironment) {
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("roll", session), S_OK);
  ::unsetenv("DUD_ODT_IN");
  EXPECT_EQ(session->GetRollTime(), 1800000);
  ::setenv("DUD_ODT_IN", "1", 1);
  EXPECT_EQ(session->GetRollTime(), 0);
  ::unsetenv("DUD_ODT_IN");
  EXPECT_EQ(session->GetStarterDocument(), nullptr);  // no application: no roll
  Delete_Session("roll");
}

TEST(SessionRoll, RollCycleAndRollFolderCleaning) {
  auto* app = new ZYLApplication;
  ZYLRoll* roll = ZYLRoll::CreateMain();
  ::setenv("DUD_ODT_IN", "1", 1);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("roll", session), S_OK);
  ZYLSessionRollCmd* cmd = ZYLSessionRollCmd::PtrRollCmd;
  ASSERT_NE(cmd, nullptr);
  ASSERT_NE(session->GetStarterDocument(), nullptr);
  EXPECT_STREQ(session->GetStarterDocument()->IsA(), "starter");
  EXPECT_EQ(cmd->GiveStateRollCmd(), 300000);  // garbage management period
  app->AdvanceClock(300000);
  EXPECT_EQ(cmd->GiveStateRollCmd(), -1);  // waiting for an activation
  ZYLCommandSelector::GetCommandSelectorInstance()->NotifyActivation();
  EXPECT_EQ(cmd->GiveStateRollCmd(), 300000);  // garbage managed, armed again
  ::unsetenv("DUD_ODT_IN");
  app->AdvanceClock(300000);
  ZYLCommandSelector::GetCommandSelectorInstance()->NotifyActivation();
  EXPECT_EQ(cmd->GiveStateRollCmd(), 1800000);  // a backup period from now on

  // Only the files the roll wrote go; whatever else the folder holds stays.
  std::string folder = roll->GetRollCS();
  const struct {
    const char* _name;
    bool _rollFile;
  } files[] = {{"DOC2.ZYLPart", true},  {"DOC1.starter", true}, {"DOC17.aec", true},
               {".keep", false},        {"Notes.txt", false},   {"DOC1.ZYLPart", false},
               {"DOC02.ZYLPart", false}, {"DOC.ZYLPart", false}};
  for (const auto& file : files) std::ofstream(folder + "/" + file._name) << "content";
  std::filesystem::create_directories(folder + "/DOC3.ZYLPart");  // a folder, not a file
  Delete_Session("roll", 0, 0);
  EXPECT_EQ(ZYLSessionRollCmd::PtrRollCmd, nullptr);
  for (const auto& file : files)
    EXPECT_EQ(std::filesystem::exists(folder + "/" + file._name), !file._rollFile) << file._name;
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/DOC3.ZYLPart"));
  for (const auto& file : files) std::filesystem::remove(folder + "/" + file._name);
  std::filesystem::remove(folder + "/DOC3.ZYLPart");
  EXPECT_EQ(roll->GetSessionEndCount(), 1);
  ZYLRoll::DeleteMain();
  ZYLCommandSelector::DeleteCommandSelectorInstance();
  app->Release();
}

}  // namespace
