// The viewer's header classes: resource files by level, clones, the
// representation and show/hide calls handed to a ZYLIHeaderSpecialize
// extension, the scene-display check state from the settings, and the
// message header's sub-menu restarting its command with the chosen mode.
#include "Mockview.h"
#include "ZYLCmdAccess.h"
#include "ZYLFrameDriver.h"
#include "ZYLMetaClass.h"
#include "ZYLMockupHeaders.h"
#include "ZYLNavigMessageHeader.h"
#include "ZYLSettingRepository.h"
#include "ZYLStateCommand.h"
#include "ZYLStateEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The extension another library gives to window and workbench headers: it
// counts the calls and makes a plain representation.
class TestHeaderSpecialize : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The counters are static so that a test can read them without holding the extension object;
  // SetUp sets them back to zero before each test.
  static inline int _shown = 0;
  static inline int _hidden = 0;
  static inline int _destroyed = 0;
  // Owns the representation last handed out. There is one slot, so making a second representation
  // frees the first.
  static inline std::unique_ptr<ZYLCmdRep> _rep;
  void HeaderShown() { ++_shown; }
  void HeaderHidden() { ++_hidden; }
  // Ownership stays in _rep and the caller gets a bare pointer. That pointer holds until
  // DestroyHeaderMenuRep, the next call of this method or TearDown.
  void CreateHeaderMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent, ZYLCmdRep** oRep) {
    _rep = std::make_unique<ZYLCmdRep>(ZYLCmdRep::Menu, iStarter, iParent, ZYLString("Windows"));
    *oRep = _rep.get();
  }
  // The count goes up even when there is no representation to free; resetting an empty _rep does
  // nothing.
  void DestroyHeaderMenuRep(ZYLCmdStarter*) {
    ++_destroyed;
    _rep.reset();
  }
};
// Ties the class to "ZYLDMUWindowHeader" as a data extension; the binding below lets it answer
// ZYLIHeaderSpecialize.
ZYLImplementClass(TestHeaderSpecialize, ZYLBaseUnknown, ZYLDataExtension, "ZYLDMUWindowHeader", "MockupTests");
ZYLBindInterface(ZYLIHeaderSpecialize, TestHeaderSpecialize);
// Ties the same extension to a second class, during static initialization. The constant exists
// only to make that call run, hence maybe_unused. It is why showing a ZYLMockviewHeader moves the
// same counters as showing a window header.
[[maybe_unused]] static const HRESULT kTestHeaderSpecializeAlso =
    TestHeaderSpecialize::MetaObject()->SetExtensionOf("ZYLMockviewHeader");

// The message command: records the mode it starts with and runs until
// cancelled.
class TestMessageCmd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  // One entry for each command constructed, in order, so the list shows both how often the command
  // was started and with which mode.
  static inline std::vector<int> _modes;
  // The mode is read from the listed header while the command is being constructed, so the header
  // must store the new mode before it starts the command. When no header of the right class is
  // listed under kHeaderId, -1 is recorded.
  TestMessageCmd() : ZYLStateCommand("TestMessageCmd") {
    auto* header =
        dynamic_cast<ZYLNavigMessageHeader*>(ZYLCommandHeader::GetHeaderFromList(ZYLNavigMessageHeader::kHeaderId));
    _modes.push_back(header ? header->GetMessageMode() : -1);
  }
  // The graph is one initial state without transitions, so the command cannot end by itself and
  // stays in the running list until it is stopped.
  void BuildGraph() override { GetInitialState("Waiting"); }
};
ZYLImplementClassNoCreate(TestMessageCmd, ZYLStateCommand, ZYLImplementation, "ZYLNull", "MockupTests");
// The header under test knows its command by class name only, so the class needs a registered
// creator. Nothing else here calls this function; check ZYLRegisterCreator before renaming it.
static ZYLBaseUnknown* fctCreateTestMessageCmd() { return new TestMessageCmd; }
ZYLRegisterCreator(TestMessageCmd);

namespace {

// Gives each test a fresh frame and cleared records, because the statics above and the setting
// repositories outlive a single test.
class ViewerHeaders : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLFrameDriver::Setup();
    TestHeaderSpecialize::_shown = TestHeaderSpecialize::_hidden = TestHeaderSpecialize::_destroyed = 0;
    TestMessageCmd::_modes.clear();
  }
  // The representation goes first, since its parent can be the main window of the frame torn down
  // next. Resetting the repositories keeps a "SceneIcons" value written by one test from reaching
  // the next.
  void TearDown() override {
    TestHeaderSpecialize::_rep.reset();
    ZYLFrameDriver::Teardown();
    ZYLSettingRepository::ResetRepositories();
  }
  // ZYLAdopt makes the handler take over the reference that new gives, so the header is released
  // when the handler leaves scope.
  template <class H, class... Args>
  static ZYLHandler<H> Make(Args&&... iArgs) {
    return ZYLHandler<H>(new H(std::forward<Args>(iArgs)...), ZYLAdopt);
  }
};

// Returns a std::string so that EXPECT_EQ compares the text and not two pointers; the copy is made
// while the temporary ZYLString still lives.
std::string File(ZYLCommandHeader* iHeader, int iLevel) { return iHeader->GetResourceFile(iLevel).CastToCharPtr(); }

}  // namespace

// Level 0 and below must give the header's own file, and each level above moves one base class up.
// For the selection header, level 0 is ZYLNavigationHYXHeaderWithCSO, level 1
// ZYLCommandHeaderWithCSO and level 2 ZYLCommandHeader.
TEST_F(ViewerHeaders, ResourceFilesGoToTheBaseAboveLevelZero) {
  const ZYLString id("Id");
  const ZYLString lib("Lib");
  const ZYLString cls("Cls");
  // Holds a maker instead of a header, so each header exists only during its own turn of the loop.
  // Most rows use the same id, and this way they are not alive together.
  struct Row {
    std::function<ZYLCommandHeader*()> _make;
    const char* _own;
    const char* _level1;
  };
  // The ZYLMockviewHeader row differs from the others: at level 0 it expects
  // ZYLNavigationHYXHeader, not its own class name.
  const Row rows[] = {
      {[&] { return new ZYLNavigationHYXHeader(id, lib, cls, nullptr, 1); }, "ZYLNavigationHYXHeader",
       "ZYLCommandHeader"},
      {[&] { return new ZYLNavigationHYXHeaderWithCSO(id, lib, cls, nullptr, 1); }, "ZYLNavigationHYXHeaderWithCSO",
       "ZYLCommandHeaderWithCSO"},
      {[&] { return new ZYLNavigationURLHeader(id, lib, 1); }, "ZYLNavigationURLHeader", "ZYLCommandHeader"},
      {[&] { return new ZYLMarkerHeaderWithView(id, 1); }, "ZYLMarkerHeaderWithView", "ZYLCommandHeader"},
      {[&] { return new ZYLMockviewHeader(id, lib, cls, nullptr); }, "ZYLNavigationHYXHeader", "ZYLCommandHeader"},
      {[&] { return new ZYLDMUViewSceneHeader(id); }, "ZYLDMUViewSceneHeader", "ZYLCommandHeader"},
      {[&] { return new ZYLDMUWindowHeader(id); }, "ZYLDMUWindowHeader", "ZYLCommandHeader"},
      {[&] { return new ZYLNavigMessageHeader(id, lib, cls, nullptr, 1); }, "ZYLNavigMessageHeader",
       "ZYLCommandHeader"},
  };
  for (const Row& row : rows) {
    ZYLHandler<ZYLCommandHeader> header(row._make(), ZYLAdopt);
    // Puts the class name into failure messages, as the same checks run for every row.
    SCOPED_TRACE(header->GetMetaObject()->IsA());
    EXPECT_EQ(File(header, 0), row._own);
    // A negative level counts as level 0.
    EXPECT_EQ(File(header, -3), row._own);
    EXPECT_EQ(File(header, 1), row._level1);
    EXPECT_STREQ(header->GetFW(), "NavigatorHYXUI");
    EXPECT_STREQ(header->GetMetaObject()->GetFrameworkName(), "NavigatorHYXUI");
    EXPECT_EQ(header->GetMetaObject()->CreateInstance(), nullptr);  // never made by class name
  }
  // Two levels up from the selection header: the platform header's file.
  auto cso = Make<ZYLNavigationHYXHeaderWithCSO>(id, lib, cls, nullptr, 1);
  EXPECT_EQ(File(cso, 2), "ZYLCommandHeader");
}

TEST_F(ViewerHeaders, ClonesKeepTheirClassAndStartAfresh) {
  auto cso = Make<ZYLNavigationHYXHeaderWithCSO>(ZYLString("Sel"), ZYLString("Lib"), ZYLString("Cls"), nullptr, 1);
  // Clone gives a new header whose reference belongs to the caller, so it is adopted as in Make.
  ZYLHandler<ZYLCommandHeader> csoClone(cso->Clone(), ZYLAdopt);
  EXPECT_STREQ(csoClone->GetMetaObject()->IsA(), "ZYLNavigationHYXHeaderWithCSO");
  EXPECT_EQ(File(csoClone, 0), "ZYLNavigationHYXHeaderWithCSO");
  EXPECT_EQ(ZYLCommandHeader::GetHeaderFromList("Sel"), cso.Get());  // a clone is not listed

  auto message = Make<ZYLNavigMessageHeader>(ZYLString("Msg"), 1);
  // A mode other than the initial 0, so that the clone's 0 below proves the mode was not carried
  // over.
  message->SetMessageMode(3);
  ZYLHandler<ZYLCommandHeader> messageClone(message->Clone(), ZYLAdopt);
  auto* clone = dynamic_cast<ZYLNavigMessageHeader*>(messageClone.Get());
  // Stops the test here, because the next line dereferences the pointer.
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetMessageMode(), 0);
  auto copy = Make<ZYLNavigMessageHeader>(*message);  // a copy keeps the mode
  EXPECT_EQ(copy->GetMessageMode(), 3);

  auto window = Make<ZYLDMUWindowHeader>(ZYLString("Win"));
  // Sets the flag on the source first; otherwise the 0 expected of the clone would prove nothing.
  window->DoShow();
  ZYLHandler<ZYLCommandHeader> windowClone(window->Clone(), ZYLAdopt);
  EXPECT_EQ(dynamic_cast<ZYLDMUWindowHeader*>(windowClone.Get())->GetShownFlag(), 0);
}

TEST_F(ViewerHeaders, TheWindowHeaderIsAMenuEntryServedByItsExtension) {
  auto window = Make<ZYLDMUWindowHeader>(ZYLString("ZODWindowCamera"));
  ZYLCmdStarter starter(ZYLString("WindowCamera"));
  ZYLDialog* parent = ZYLApplicationFrame::GetFrame()->GetMainWindow();
  // Only the menu representation comes from the extension; the toolbar, the context menu and
  // starting a command all answer null.
  EXPECT_EQ(window->CreateToolbarRep(&starter, parent), nullptr);
  EXPECT_EQ(window->CreateCtxMenuRep(&starter, parent), nullptr);
  EXPECT_EQ(window->StartCommand(), nullptr);
  ZYLCmdRep* rep = window->CreateMenuRep(&starter, parent);
  ASSERT_NE(rep, nullptr);
  // Comparing the pointers shows that the header passes on the extension's own object and does not
  // wrap it.
  EXPECT_EQ(rep, TestHeaderSpecialize::_rep.get());
  // The extension frees the representation here, so rep must not be used after this line.
  window->DestroyMenuRep(&starter);
  EXPECT_EQ(TestHeaderSpecialize::_destroyed, 1);
  // Making and destroying a representation does not count as showing; the flag changes with
  // DoShow.
  EXPECT_EQ(window->GetShownFlag(), 0);
  window->DoShow();
  window->DoHide();
  EXPECT_EQ(window->GetShownFlag(), 1);  // hiding keeps it
  EXPECT_EQ(TestHeaderSpecialize::_shown, 1);
  EXPECT_EQ(TestHeaderSpecialize::_hidden, 1);

  auto scenes = Make<ZYLMockviewHeader>(ZYLString("Scenes"), ZYLString("MockupBase"), ZYLString("ZYLDMUSceneCmd"),
                                         nullptr);
  scenes->DoShow();
  scenes->DoHide();
  // The counters carry on from the window header's 1, which shows that this class reaches the same
  // extension.
  EXPECT_EQ(TestHeaderSpecialize::_shown, 2);
  EXPECT_EQ(TestHeaderSpecialize::_hidden, 2);
  // A marker header has no extension here: showing it does nothing more.
  auto marker = Make<ZYLMarkerHeaderWithView>(ZYLString("ZYLMarkerLine"), 1);
  marker->DoShow();
  marker->DoHide();
  EXPECT_EQ(TestHeaderSpecialize::_shown, 2);
}

TEST_F(ViewerHeaders, TheSceneDisplayHeaderStartsFromTheSceneIconsSetting) {
  // With nothing written to the repository the header starts checked.
  EXPECT_EQ(Make<ZYLDMUViewSceneHeader>(ZYLString("SceneDisplay"))->IsChecked(), 1);  // no setting
  const int off = 0;
  ZYLSettingRepository::GetRepository("General")->WriteSetting("SceneIcons", &off);
  // A new header is needed to see the written value, since the setting is read in the constructor.
  auto header = Make<ZYLDMUViewSceneHeader>(ZYLString("SceneDisplay"));
  EXPECT_EQ(header->IsChecked(), 0);
  const int on = 1;
  ZYLSettingRepository::GetRepository("General")->WriteSetting("SceneIcons", &on);
  EXPECT_EQ(header->IsChecked(), 0);  // read at construction only
}

TEST_F(ViewerHeaders, TheMessageSubMenuRestartsTheCommandWithTheChosenMode) {
  // The id matters: a menu item finds its header in the list by id, and the next test shows that
  // another id leaves the click without effect.
  auto header = Make<ZYLNavigMessageHeader>(ZYLString("ZYLNavigMessage"), ZYLString("MockupCommands"),
                                            ZYLString("TestMessageCmd"), nullptr, 1);
  EXPECT_EQ(header->CreateToolbarRep(nullptr, nullptr), nullptr);
  EXPECT_EQ(header->CreateCtxMenuRep(nullptr, nullptr), nullptr);
  header->InitHeader(3);  // no representation yet: nothing
  ZYLCmdStarter starter(ZYLString("MESSAGE"));
  ZYLDialog* parent = ZYLApplicationFrame::GetFrame()->GetMainWindow();
  ZYLCmdRep* rep = header->CreateMenuRep(&starter, parent);
  ASSERT_NE(rep, nullptr);
  // The starter has to know its representation, so that the check after DestroyMenuRep can show
  // that the header cleared it.
  starter.SetRep(rep);
  ZYLNavigMessageMenuRep* menu = header->GetMenuRep();
  ASSERT_EQ(menu, rep);
  EXPECT_STREQ(menu->GetSubMenu()->GetName(), "MessageGraphic");
  EXPECT_EQ(menu->GetSubMenu()->GetFather(), static_cast<ZYLCommand*>(menu));
  EXPECT_STREQ(menu->GetNameItem()->GetName(), "name");
  EXPECT_STREQ(menu->GetCoordinateItem()->GetName(), "coordinate");

  // A lambda, so that the running commands are counted anew at each check.
  auto running = [] { return ZYLStateEngine::GetRunningCommands().size(); };
  // The name item stands for 1 and the coordinate item for 2, and the mode is the sum of the
  // checked ones. The clicks check name (1), add coordinate (1 + 2 = 3), clear name (2) and clear
  // coordinate (0). The first three each start a command; the last only stops the running one.
  menu->GetNameItem()->Click();
  menu->GetCoordinateItem()->Click();  // name and coordinate
  EXPECT_EQ(running(), 1u);            // the first run was stopped
  menu->GetNameItem()->Click();        // coordinate only
  EXPECT_EQ(TestMessageCmd::_modes, (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(running(), 1u);
  menu->GetCoordinateItem()->Click();  // nothing left: stopped, mode kept
  EXPECT_EQ(running(), 0u);
  EXPECT_EQ(header->GetMessageMode(), 2);
  // No fourth entry: with both items cleared no new command is constructed.
  EXPECT_EQ(TestMessageCmd::_modes.size(), 3u);

  // A mode given to InitHeader and the states the two items must then show.
  struct Init {
    int _mode;
    int _name;
    int _coordinate;
  };
  const int set = ZYLDlgCheck;
  const int clear = ZYLDlgUncheck;
  // Modes 0, 1 and 2 check neither item, the name and the coordinate. The other values tried, 3, 4
  // and -1, check both.
  for (const Init& init : {Init{3, set, set}, Init{4, set, set}, Init{-1, set, set}, Init{1, set, clear},
                           Init{2, clear, set}, Init{0, clear, clear}}) {
    header->InitHeader(init._mode);
    EXPECT_EQ(menu->GetNameItem()->GetState(), init._name) << init._mode;
    EXPECT_EQ(menu->GetCoordinateItem()->GetState(), init._coordinate) << init._mode;
  }
  EXPECT_EQ(TestMessageCmd::_modes.size(), 3u);  // silently: nothing restarted
  // InitHeader changes the items only: the last call passed 0, yet the header still holds the 2
  // from the clicks.
  EXPECT_EQ(header->GetMessageMode(), 2);

  header->DestroyMenuRep(&starter);
  EXPECT_EQ(starter.GetRep(), nullptr);
  EXPECT_EQ(header->GetMenuRep(), nullptr);
  header->InitHeader(3);  // no representation any more
}

TEST_F(ViewerHeaders, AMessageItemWithoutTheRegisteredHeaderDoesNothing) {
  auto header = Make<ZYLNavigMessageHeader>(ZYLString("OtherMessage"), ZYLString("MockupCommands"),
                                            ZYLString("TestMessageCmd"), nullptr, 1);
  ZYLCmdStarter starter(ZYLString("MESSAGE"));
  ZYLCmdRep* rep = header->CreateMenuRep(&starter, ZYLApplicationFrame::GetFrame()->GetMainWindow());
  starter.SetRep(rep);
  // The click checks the item but finds no header under the expected id. Had the item used the
  // header that made it, the mode would now be 1 and a command would have been recorded.
  header->GetMenuRep()->GetNameItem()->Click();
  EXPECT_TRUE(TestMessageCmd::_modes.empty());
  EXPECT_EQ(header->GetMessageMode(), 0);
  header->DestroyMenuRep(&starter);
}
