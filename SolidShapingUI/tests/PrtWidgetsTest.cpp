// The machinery's widgets and agents on their own: the counted element
// kinds, the selectors following renamings, the panel's More frame, the
// error panel, the events' classes and the 3D agents' representations.
#include <gtest/gtest.h>

#include "ZYLDialog.h"
#include "ZYLError.h"
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLPrtDialog.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtObjectAgent.h"
#include "ZYLPrtSelector.h"

#include <string>
#include <vector>

namespace {

class PrtWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLFrameDriver::Setup();
    ZYLDlgResources::Register("ZYLPrtSelectObject", "NoSelection", "No Selection");
    ZYLDlgResources::Register("ZYLPrtSelectObject", "Face", "Face");
    ZYLDlgResources::Register("ZYLPrtSelectObject", "Face_s", "Faces");
    ZYLDlgResources::Register("ZYLPrtSelectObject", "Edge", "Edge");
    ZYLDlgResources::Register("ZYLPrtSelectObject", "Edge_s", "Edges");
  }
  void TearDown() override { ZYLFrameDriver::Teardown(); }
  static std::vector<std::string> Lines(ZYLDlgSelectorList* iEditor) {
    std::vector<std::string> lines;
    for (int i = 0; i < iEditor->GetLineCount(); ++i) {
      ZYLString line;
      iEditor->GetLine(line, i);
      lines.emplace_back(line.CastToCharPtr());
    }
    return lines;
  }
};

TEST_F(PrtWidgetsTest, CountedKindsGrowAndShrinkByWholeLines) {
  auto frame = ZYLMake<ZYLDlgFrame>(nullptr, "Frame");
  ZYLHandler<ZYLPrtSelectObject> kinds(new ZYLPrtSelectObject(frame.Get(), "Kinds", 0, 0), ZYLAdopt);
  // The selector starts on its no-selection line (the built-in text).
  EXPECT_EQ(Lines(kinds->GetEditor()), std::vector<std::string>{"No Selection"});
  using Lines_t = std::vector<std::string>;
  const struct {
    bool add;
    const char* key;
    Lines_t lines;
  } steps[] = {
      {true, "Face", {"1 Face"}},
      {true, "Face", {"2 Faces"}},
      {true, "Edge", {"2 Faces", "1 Edge"}},
      {true, "Face", {"3 Faces", "1 Edge"}},
      {false, "Face", {"2 Faces", "1 Edge"}},
      {false, "Face", {"1 Face", "1 Edge"}},
      {false, "Vertex", {"1 Face", "1 Edge"}},
      {false, "Edge", {"1 Face"}},
      {false, "Face", {"No Selection"}},
  };
  for (const auto& step : steps) {
    step.add ? kinds->SetObjectList(step.key) : kinds->DelElemObjectList(step.key);
    EXPECT_EQ(Lines(kinds->GetEditor()), step.lines) << (step.add ? "+" : "-") << step.key;
  }
  kinds->SetObjectList("Edge");
  kinds->SetObjectList("Face");
  kinds->DeleteObjectList();
  EXPECT_EQ(Lines(kinds->GetEditor()), std::vector<std::string>{"No Selection"});
  // A plural line whose count cannot be read goes as one element.
  kinds->GetEditor()->SetLine("Faces", 0, ZYLDlgReplace);
  kinds->DelElemObjectList("Face");
  EXPECT_EQ(Lines(kinds->GetEditor()), std::vector<std::string>{"No Selection"});
}

// Without a no-selection text in the resources the counted kinds' line is
// the selector's own, and the first element takes its place.
TEST(PrtWidgetsNoResources, TheNoSelectionLineIsTheSameTextEitherWay) {
  ZYLFrameDriver::Setup();
  ZYLDlgResources::Register("ZYLPrtSelectObject", "Face", "Face");
  ZYLDlgResources::Register("ZYLPrtSelectObject", "Face_s", "Faces");
  {
    auto frame = ZYLMake<ZYLDlgFrame>(nullptr, "Frame");
    ZYLHandler<ZYLPrtSelectObject> kinds(new ZYLPrtSelectObject(frame.Get(), "Kinds", 0, 0), ZYLAdopt);
    ZYLDlgSelectorList* editor = kinds->GetEditor();
    ASSERT_EQ(editor->GetLineCount(), 1);
    kinds->SetObjectList("Face");
    ASSERT_EQ(editor->GetLineCount(), 1);
    ZYLString first;
    editor->GetLine(first, 0);
    EXPECT_STREQ(first.CastToCharPtr(), "1 Face");
    kinds->DelElemObjectList("Face");
    ASSERT_EQ(editor->GetLineCount(), 1);
    ZYLString line;
    editor->GetLine(line, 0);
    EXPECT_STREQ(line.CastToCharPtr(), "No Selection");
  }
  ZYLFrameDriver::Teardown();
}

TEST_F(PrtWidgetsTest, TheMoreButtonShowsAndHidesTheMoreFrameAndItsTitles) {
  ZYLHandler<ZYLPrtDialog> panel(new ZYLPrtDialog("Panel", 0), ZYLAdopt);
  ASSERT_NE(panel->GetMoreFrame(), nullptr);
  EXPECT_EQ(panel->GetMoreFrame()->GetVisibility(), ZYLDlgHide);
  EXPECT_EQ(panel->GetMoreButton()->GetTitle(), ZYLString("More>>"));
  panel->SetMoreTitle("Show");
  panel->SetLessTitle("Hide");
  EXPECT_EQ(panel->GetMoreButton()->GetTitle(), ZYLString("Show>>"));
  const struct {
    int shown;
    const char* title;
  } presses[] = {{ZYLDlgShow, "<<Hide"}, {ZYLDlgHide, "Show>>"}};
  for (const auto& press : presses) {
    EXPECT_EQ(panel->GetMoreButton()->Push(), 1);
    EXPECT_EQ(panel->GetMoreFrame()->GetVisibility(), press.shown);
    EXPECT_EQ(panel->GetMoreButton()->GetTitle(), ZYLString(press.title));
  }
  // Asking for the state it is in changes nothing.
  panel->SetMoreVisibility(ZYLDlgHide);
  EXPECT_EQ(panel->IsMoreShown(), 0);
  // Without the More frame: no button, and the call does nothing.
  ZYLHandler<ZYLPrtDialog> plain(new ZYLPrtDialog("Plain", ZYLPrtDialogNoMore), ZYLAdopt);
  EXPECT_EQ(plain->GetMoreFrame(), nullptr);
  EXPECT_EQ(plain->GetMoreButton(), nullptr);
  plain->SetMoreVisibility(ZYLDlgShow);
  EXPECT_EQ(plain->IsMoreShown(), 0);
  // A new event sent without a command is released, not lost.
  plain->_Send(new ZYLPrtEndDimNotification);
}

TEST_F(PrtWidgetsTest, TheEventsAnswerByTheirOwnClassAndCannotBeMadeByName) {
  ZYLHandler<ZYLPrtUpdateParmNotification> update(new ZYLPrtUpdateParmNotification, ZYLAdopt);
  EXPECT_TRUE(update->IsAKindOf("ZYLPrtErrorNotification"));
  EXPECT_TRUE(update->IsAKindOf("ZYLPrtNotification"));
  ZYLError* error = reinterpret_cast<ZYLError*>(0x1);
  update->GetError(error);
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(update->GetAutoDelete() != 0, true);
  ZYLHandler<ZYLPrtAxisRevNotification> rev(new ZYLPrtAxisRevNotification, ZYLAdopt);
  EXPECT_STREQ(rev->IsA(), "ZYLPrtAxisRevNotification");
  EXPECT_FALSE(rev->IsAKindOf("ZYLPrtErrorNotification"));
  EXPECT_EQ(rev->CreateItself(), nullptr);
}

TEST_F(PrtWidgetsTest, TheHandleAgentsDrawTheirPrimitivesAndCarryTheManipulatorOnce) {
  ZYLHandler<ZYLPrtAxis1Agent> axis(new ZYLPrtAxis1Agent, ZYLAdopt);
  ZYLHandler<ZYL3DBagRep> bag(axis->BuildSpec3DBagRep(), ZYLAdopt);
  ASSERT_EQ(bag->GetChildCount(), 1);
  auto* custom = dynamic_cast<ZYL3DCustomRep*>(bag->GetChild(0));
  ASSERT_NE(custom, nullptr);
  ASSERT_EQ(custom->GetGPs().size(), 1u);
  auto* arrow = dynamic_cast<ZYL3DFixedArrowGP*>(custom->GetGPs()[0]._gp.Get());
  ASSERT_NE(arrow, nullptr);
  EXPECT_FLOAT_EQ(arrow->GetDirection().GetX(), 1.0f);
  EXPECT_EQ(axis->GetManipulator()->GetAssociatedRep(), bag.Get());
  ZYLHandler<ZYL3DBagRep> again(axis->BuildSpec3DBagRep(), ZYLAdopt);
  EXPECT_EQ(axis->GetManipulator()->GetAssociatedRep(), bag.Get());
  // The visualisation reaches the agent's bag through its extension.
  ZYLI3DGeoVisu_var visu(axis.Get());
  ASSERT_TRUE(visu);
  ZYLHandler<ZYLRep> built(visu->BuildRep(), ZYLAdopt);
  EXPECT_NE(dynamic_cast<ZYL3DBagRep*>(built.Get()), nullptr);
  // A multi-axis agent without a complete arrow draws none.
  ZYLHandler<ZYLPrtMultiAxisAgent> multi(new ZYLPrtMultiAxisAgent, ZYLAdopt);
  ZYLHandler<ZYL3DRep> empty(multi->BuildSpec3DRep(), ZYLAdopt);
  EXPECT_TRUE(dynamic_cast<ZYL3DCustomRep*>(empty.Get())->GetGPs().empty());
  // An agent without command sends nothing and the event stays the caller's.
  ZYLHandler<ZYLPrtAxisRevNotification> event(new ZYLPrtAxisRevNotification, ZYLAdopt);
  axis->Send(event.Get());
  EXPECT_EQ(event->GetAutoDelete() != 0, true);
}

TEST_F(PrtWidgetsTest, TheErrorPanelShowsACaughtErrorAndHidesAgain) {
  struct Modify : public ZYLPrtModifyCmd {
    Modify() : ZYLPrtModifyCmd("ModifyTest", 0) {}
    ZYLISpecObject_var GiveMyFeature() override { return ZYLISpecObject_var(); }
    ZYLDlgDialog* GiveMyPanel() override { return nullptr; }
  };
  ZYLHandler<Modify> command(new Modify, ZYLAdopt);
  EXPECT_STREQ(command->GetResourceFilename(0), "ZYLPrtModifyCmd");
  EXPECT_STREQ(command->GetResourceFilename(1), "ZYLPrtPanelStateCmd");
  ZYLDlgNotify::Reset();
  command->DisplayError(new ZYLError("SomeKey", "NoSuchCatalog"));
  ASSERT_EQ(ZYLDlgNotify::GetShownMessages().size(), 1u);
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._title, "Feature Definition Error");
  EXPECT_EQ(command->GetErrorPanel()->GetVisibility(), ZYLDlgHide);
  EXPECT_EQ(command->EmptyISO(), 1);
  EXPECT_EQ(command->EmptyISO(), 1);
  command->DisplayBRepInISO(ZYLISpecObject_var());
  EXPECT_EQ(command->GetDisplayerCount(), 0);
}

// An agent whose ornament cannot be built: the build's error goes on to
// the caller, and neither the bag nor the rep built before it is left.
TEST_F(PrtWidgetsTest, ABagWhoseOrnamentThrowsLeavesNothingBehind) {
  static int living = 0;
  struct CountedRep : public ZYL3DCustomRep {
    CountedRep() { ++living; }
    ~CountedRep() override { --living; }
  };
  struct FailingAgent : public ZYLPrtObjectAgent {
    ZYL3DRep* BuildSpec3DRep() override { return new CountedRep; }
    ZYL3DRep* BuildSpec3DOrnamentRep() override {
      ZYLRaise(new ZYLError("SomeKey", "NoSuchCatalog"), __FILE__, __LINE__);
    }
  };
  ZYLHandler<FailingAgent> agent(new FailingAgent, ZYLAdopt);
  bool thrown = false;
  try {
    ZYLHandler<ZYL3DBagRep> bag(agent->BuildSpec3DBagRep(), ZYLAdopt);
  } catch (ZYLErrorException& e) {
    thrown = true;
    e.Take()->Release();
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(living, 0);
  EXPECT_EQ(agent->GetBagRep(), nullptr);
}

// A refused change of a panel or handle is always shown: in the command's
// error panel, or in one of its own when no modify command lives.
TEST_F(PrtWidgetsTest, AGuardedChangeShowsItsErrorWithOrWithoutACommand) {
  ASSERT_EQ(ZYLPrtModifyCmd::GetCurrentCmd(), nullptr);
  const auto refuse = [] { ZYLRaise(new ZYLError("SomeKey", "NoSuchCatalog"), __FILE__, __LINE__); };
  ZYLDlgNotify::Reset();
  EXPECT_EQ(ZYLPrtRunGuarded(refuse), 0);
  ASSERT_EQ(ZYLDlgNotify::GetShownMessages().size(), 1u);
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._title, "Feature Definition Error");
  EXPECT_EQ(ZYLPrtRunGuarded([] {}), 1);
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages().size(), 1u);
}

}  // namespace
