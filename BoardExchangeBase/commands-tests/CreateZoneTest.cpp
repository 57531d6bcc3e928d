/*
 * Runs the zone creation command as a user would: a test puts a part or product document in a
 * window, starts the command, chooses a row in its panel and ends the panel. The result is then
 * read back from the part's root or from the product's instance: its type, sub type and name, with
 * the messages shown and the contexts announced. The panel is looked up by name, so the command
 * has to be started before a test can reach it. A running command must be gone once its panel has
 * ended, whatever was chosen.
 */
#include "BoardCommandFixture.h"

#include "ZYLPCBCreateTechnoObjCmd.h"

namespace {

using CreateZoneTest = BoardCommandTest;

// Used both to start the command and as the resource file name expected first from the running
// command.
constexpr const char* kZoneCommand = "ZYLPCBCreateTechnoObjCmd";

// Searches afresh on each call and gives null when no such window is found or it is of another
// class, so callers assert on the result before using it.
ZYLPCBWindowsTechno* Panel() { return dynamic_cast<ZYLPCBWindowsTechno*>(ZYLFrameDriver::Find("ZYLPCBWindowsTechno")); }

// Row of a zone type in the panel's list (0-based), -1 when absent.
int RowOf(const char* iType) {
  // Comparing through std::string compares the text, not the pointers. Choosing rows by name keeps
  // the other tests independent of the order, which the first test pins: there "PLACE_KEEPOUT" is
  // row 4.
  for (size_t i = 0; i < ZYLPCBZoneTypes.size(); ++i)
    if (std::string(ZYLPCBZoneTypes[i]) == iType) return static_cast<int>(i);
  return -1;
}

TEST_F(CreateZoneTest, ThePanelListsTheSevenTypesWithNoneSelected) {
  ShowPart("Part2");
  Start(kZoneCommand);
  ZYLPCBWindowsTechno* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(panel->GetStyle(), 0xC00u);
  ZYLDlgSelectorList* list = panel->GetList();
  ASSERT_NE(list, nullptr);
  // The list sits in the panel's frame and the frame in the panel; the attachment checks further
  // down follow the same two steps.
  EXPECT_EQ(list->GetFather(), panel->GetFrame());
  EXPECT_EQ(panel->GetFrame()->GetFather(), panel);
  EXPECT_EQ(list->GetVisibleTextWidth(), 10);
  // Seven visible rows for the seven types below, so each type has a row in view.
  EXPECT_EQ(list->GetVisibleTextHeight(), 7);
  EXPECT_EQ(list->GetSelectCount(), 0);
  std::vector<std::string> lines;
  // The rows are read back from the list itself and not from the type table, so the test sees what
  // the panel really inserted and in which order.
  for (int row = 0; row < list->GetLineCount(); ++row) {
    ZYLString text;
    list->GetLine(text, row);
    lines.emplace_back(text.CastToCharPtr());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"ROUTE_OUTLINE", "PLACE_OUTLINE", "OTHER_OUTLINE", "VIA_KEEPOUT",
                                             "PLACE_KEEPOUT", "PLACE_REGION", "ROUTE_KEEPOUT"}));
  EXPECT_EQ(panel->GetFrame()->IsAttached(list), 1);
  EXPECT_EQ(panel->IsAttached4Sides(panel->GetFrame()), 1);
  // The resource chain: the panel's own name, then its base classes' names.
  EXPECT_STREQ(panel->GetResourceFilename(0), "ZYLPCBWindowsTechno");
  EXPECT_STREQ(panel->GetResourceFilename(1), ZYLDlgDialog::ClassName());
  EXPECT_STREQ(panel->GetResourceFilename(2), ZYLDlgDialog::MetaObject()->GetMetaObjectOfBaseClass()->IsA());
  EXPECT_STREQ(dynamic_cast<ZYLPCBCreateTechnoObjCmd*>(ZYLFrameDriver::CurrentCommand())->GetResourceFilename(0),
               kZoneCommand);
}

TEST_F(CreateZoneTest, APlaceKeepoutInAPartNamesThePartAfterTheType) {
  ShowPart("Part2");
  // ShowPart's argument does not name the part feature: after the same call, the test of endings
  // without a choice finds it named "Part1". The name given here is the prefix of the result,
  // "Part2" + "_" + "PLACE_KEEPOUT".
  ZYLPcbPartFeature(_part)->SetName("Part2");
  WatchContext();
  Start(kZoneCommand);
  ASSERT_EQ(ZYLFrameDriver::SelectLine("Selector", RowOf("PLACE_KEEPOUT")), 1);
  ASSERT_EQ(ZYLFrameDriver::PressOK("ZYLPCBWindowsTechno"), 1);
  // The command ends within the press on OK; no Pump is needed in between.
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(TypeOf(_root), ZYLPCBZoneType);
  EXPECT_EQ(TextParameter(_root, "ElecSubType"), "PLACE_KEEPOUT");
  EXPECT_EQ(NameOf(ZYLPcbPartFeature(_part).Get()), "Part2_PLACE_KEEPOUT");
  ASSERT_FALSE(_announced.empty());
  // Only the first announcement is fixed here, and further ones may follow. The endings without a
  // choice are held to exactly one.
  EXPECT_EQ(_announced.front(), 1);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(CreateZoneTest, AProductInstanceTakesTheTypeAsNameAndAlias) {
  ShowProduct("Comp");
  Start(kZoneCommand);
  ZYLFrameDriver::SelectLine("Selector", RowOf("ROUTE_KEEPOUT"));
  ZYLFrameDriver::PressOK("ZYLPCBWindowsTechno");
  EXPECT_EQ(TypeOf(_instance), ZYLPCBZoneType);
  EXPECT_EQ(TextParameter(_instance, "ElecSubType"), "ROUTE_KEEPOUT");
  // In a product the type is the whole name, without the prefix that a part document puts before
  // it.
  EXPECT_EQ(NameOf(_instance.Get()), "ROUTE_KEEPOUT");
  EXPECT_EQ(AliasOf(_instance.Get()), "ROUTE_KEEPOUT");
}

// CANCEL, the window's close and OK without a chosen line only hide the
// panel: nothing is made, and the board context is set as the command goes.
TEST_F(CreateZoneTest, EndingWithoutAChoiceMakesNothing) {
  // Each way of ending is held as a function giving the driver's result, so one loop body can put
  // the same demands on all three.
  struct Case {
    const char* label;
    std::function<int()> end;
  };
  const std::vector<Case> cases = {
      {"cancel", [] { return ZYLFrameDriver::PressCancel("ZYLPCBWindowsTechno"); }},
      {"close", [] { return ZYLFrameDriver::Close("ZYLPCBWindowsTechno"); }},
      {"ok without line", [] { return ZYLFrameDriver::PressOK("ZYLPCBWindowsTechno"); }},
  };
  ShowPart("Part2");
  WatchContext();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The three passes share one document and one record of announcements; without clearing, the
    // second pass would find {1, 1}.
    _announced.clear();
    Start(kZoneCommand);
    ZYLPCBWindowsTechno* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Holds a reference across the ending, so that the panel's visibility can still be read once
    // its command is gone.
    const ZYLBaseUnknown_var keep(panel);
    ASSERT_EQ(c.end(), 1);
    EXPECT_EQ(panel->GetVisibility(), ZYLDlgHide);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    // Pending work runs before the document is looked at, so a zone made late would be caught too.
    ZYLFrameDriver::Pump();
    EXPECT_NE(TypeOf(_root), ZYLPCBZoneType);
    EXPECT_EQ(NameOf(ZYLPcbPartFeature(_part).Get()), "Part1");
    EXPECT_EQ(_announced, (std::vector<int>{1}));
    EXPECT_TRUE(Shown().empty());
  }
}

// A board object is skipped without message; in a product document the
// factory's refusal of a second behaviour is never reached.
TEST_F(CreateZoneTest, ABoardObjectGetsNoZone) {
  for (const char* existing : {"ElecBoard", "ElecZone"}) {
    SCOPED_TRACE(existing);
    // Each pass gets a fresh frame and document; otherwise the second would begin with the
    // instance that the first turned into a board.
    ZYLFrameDriver::Teardown();
    ZYLFrameDriver::Setup();
    ShowProduct("Comp");
    ZYLIProduct_var given = ZYLPcbReferenceOf(_instance);
    ZYLIPcbFactory_var factory(_root);
    ASSERT_EQ(std::string(existing) == "ElecBoard" ? factory->AddBoard("B", given) : factory->AddZone("Z", given), S_OK);
    // Read after the behaviour has been added, so that the comparison at the end covers only what
    // the command does to the name.
    const std::string name = NameOf(_instance.Get());
    Start(kZoneCommand);
    ZYLFrameDriver::SelectLine("Selector", RowOf("VIA_KEEPOUT"));
    ZYLFrameDriver::PressOK("ZYLPCBWindowsTechno");
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(TypeOf(_instance), existing);
    EXPECT_EQ(NameOf(_instance.Get()), name);
    EXPECT_TRUE(Shown().empty());
  }
}

}  // namespace

namespace {

// A component is no board object: the factory refuses it a second
// behaviour, and the refusal is shown as the board command shows it.
TEST_F(CreateZoneTest, TheFactorysRefusalIsShown) {
  ShowProduct("Comp");
  ZYLIProduct_var given = ZYLPcbReferenceOf(_instance);
  ASSERT_EQ(ZYLIPcbFactory_var(_root)->AddComponent("C", given), S_OK);
  Start(kZoneCommand);
  ZYLFrameDriver::SelectLine("Selector", RowOf("PLACE_REGION"));
  ZYLFrameDriver::PressOK("ZYLPCBWindowsTechno");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  // Exactly one entry: the refusal is reported once, and the instance keeps the type it had
  // before.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ERR_1001/ERR_0001"}));
  EXPECT_EQ(TypeOf(_instance), "ElecComponent");
}

}  // namespace
