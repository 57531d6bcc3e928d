// The headless frame: headers reach only registered commands, a header id
// is unique in the list, window events come in order, the current selection
// tells what entered and left, and a test drives a registered command from
// its header to its end.
#include "ZYLCmdAccess.h"
#include "ZYLDictionary.h"
#include "ZYLFrameDriver.h"
#include "ZYLFrmNotify.h"
#include "ZYLMetaClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A registered command with a panel: OK ends it, Cancel cancels it.
class TestFramePanelCmd : public ZYLStateCommand {
  // A test command with one state; the tests start it through a header or a double-click and end
  // it by pressing a button of "TestPanel". Its panel and agents live as long as the command
  // itself.
  ZYLDeclareClass;

 public:
  // Each agent listens to one notification of the panel, so BuildGraph can tell OK from Cancel by
  // which agent has its output set. The dialog name "TestPanel" is the one the tests hand to
  // PressOK and PressCancel.
  TestFramePanelCmd() : ZYLStateCommand("TestFramePanelCmd") {
    SetRepeatMode(0);
    _panel = new ZYLDlgDialog(this, "TestPanel");
    _panel->SetVisibility(ZYLDlgShow);
    _ok = new ZYLDialogAgent("OK");
    _ok->AcceptOnNotify(_panel, _panel->GetDiaOKNotification());
    _cancel = new ZYLDialogAgent("Cancel");
    _cancel->AcceptOnNotify(_panel, _panel->GetDiaCANCELNotification());
  }
  // Gives back the references that came with the three new calls; the agents, which listen to the
  // panel, go before it.
  ~TestFramePanelCmd() override {
    _ok->Release();
    _cancel->Release();
    _panel->Release();
  }
  // One state with two ways out. The transition with a null target is the normal end, which the
  // tests read as ZYLStateEndOK; the one to the cancel state gives ZYLStateEndCancel. The state
  // name "Panel" is what CurrentStateName is compared with, and is separate from the header id
  // "Panel".
  void BuildGraph() override {
    ZYLDialogState* panel = GetInitialState("Panel");
    panel->AddDialogAgent(_ok);
    panel->AddDialogAgent(_cancel);
    AddTransition(panel, nullptr, IsOutputSetCondition(_ok));
    AddTransition(panel, GetCancelState(), IsOutputSetCondition(_cancel));
  }
  ZYLDlgDialog* _panel;
  ZYLDialogAgent* _ok;
  ZYLDialogAgent* _cancel;
};
// This form of the macro goes with the creator function written by hand below. Registering that
// function is what lets a header that knows only the text "TestFramePanelCmd" make the command.
ZYLImplementClassNoCreate(TestFramePanelCmd, ZYLStateCommand, ZYLImplementation, "ZYLNull", "AppFrameTests");
static ZYLBaseUnknown* fctCreateTestFramePanelCmd() { return new TestFramePanelCmd; }
ZYLRegisterCreator(TestFramePanelCmd);

// A feature type whose double-click opens the panel command.
class TestFrameFeature : public ZYLBaseUnknown {
  ZYLDeclareClass;
};
class TestFrameFeatureEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  // Makes a new command for each activation and ignores the path.
  ZYLCommand* Activate(ZYLPathElement*) override { return new TestFramePanelCmd; }
};
ZYLImplementClass(TestFrameFeature, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AppFrameTests");
// The edit extension is attached to TestFrameFeature by class name, so an object of another class,
// such as a plain ZYLBaseUnknown, does not get it.
ZYLImplementClass(TestFrameFeatureEdit, ZYLExtIEdit, ZYLDataExtension, "TestFrameFeature", "AppFrameTests");

namespace {

// GoogleTest runs SetUp and TearDown around each test body. The counts of exactly one header and
// one recorded library expected below hold only if no header or started command is left over from
// another test.
class Frame : public ::testing::Test {
 protected:
  void SetUp() override { ZYLFrameDriver::Setup(); }
  void TearDown() override { ZYLFrameDriver::Teardown(); }
};

}  // namespace

TEST_F(Frame, AnUnknownCommandClassLeavesItsHeaderUnavailable) {
  auto* header = new ZYLCommandHeader("Missing", "MissingLibrary", "NoSuchCommandClass");
  header->Release();  // the list keeps it
  // The header is found here but its class cannot be made; the last call of this test has no
  // header at all. Both cases answer null, so only the header's availability tells them apart.
  EXPECT_EQ(ZYLFrameDriver::StartCommand("Missing"), nullptr);
  // Looked up in the list again, because the test gave up its own reference above.
  EXPECT_EQ(ZYLCommandHeader::GetHeaderFromList("Missing")->IsAvailable(), 0);
  EXPECT_EQ(ZYLFrameDriver::StartCommand("NoHeader"), nullptr);
}

TEST_F(Frame, AHeaderWithAKnownIdReplacesTheOldOne) {
  auto* first = new ZYLCommandHeader("Panel", "LibA", "TestFramePanelCmd");
  // Same id, other library: the lookup must now give the second header while the count stays at 1.
  // Both references are released only after the comparison, so neither pointer can dangle in it.
  auto* second = new ZYLCommandHeader("Panel", "LibB", "TestFramePanelCmd");
  EXPECT_EQ(ZYLCommandHeader::GetHeaderFromList("Panel"), second);
  EXPECT_EQ(ZYLCommandHeader::GetHeaderCount(), 1);
  first->Release();
  second->Release();
  ZYLFrameDriver::StartCommand("Panel");
  // Starting the command records the library of the header that was used. One entry, "LibB", shows
  // that the replaced header took no part; the ASSERT stops the test before an empty list is
  // indexed.
  ASSERT_EQ(ZYLCommandHeader::GetRecordedLibraries().size(), 1u);
  EXPECT_STREQ(ZYLCommandHeader::GetRecordedLibraries()[0].CastToCharPtr(), "LibB");
}

TEST_F(Frame, WindowEventsComeInOrderAndTheLayoutExistsOnlyWithAWindow) {
  EXPECT_EQ(ZYLFrmLayout::GetCurrentLayout(), nullptr);
  EXPECT_EQ(ZYLFrmEditor::GetCurrentEditor(), nullptr);
  std::vector<std::string> events;
  // The frame hands out its layout before any window exists, while GetCurrentLayout still answers
  // null. This lets the callbacks be in place before the first event.
  ZYLFrmLayout* layout = ZYLApplicationFrame::GetFrame()->GetLayout();
  // One recorder is set under all four names and stores the name it is called with, so a single
  // vector shows the order across the different events. It holds events by reference; the window
  // is closed inside the test, so the deletion event arrives while the vector still exists.
  for (const char* name : {ZYLFrmLayout::kWindowCreated, ZYLFrmLayout::kEditorActivated, ZYLFrmLayout::kWindowActivated,
                           ZYLFrmLayout::kWindowDeleted})
    layout->GetCallbackManager()->AddCallback(
        name, [&events](const char* iEvent, void*, ZYLNotification*, void*, ZYLCallback) { events.emplace_back(iEvent); });
  auto document = ZYLMake<ZYLBaseUnknown>();
  ZYLFrmWindow* window = ZYLFrameDriver::OpenWindow(document);
  EXPECT_EQ(ZYLFrmLayout::GetCurrentLayout(), layout);
  EXPECT_EQ(ZYLFrmEditor::GetCurrentEditor()->GetDocument(), document.Get());
  ZYLApplicationFrame::GetFrame()->CloseWindow(window);
  // Opening one window accounts for the first three entries, with the editor activated before its
  // window; closing adds the fourth. Comparing whole vectors also catches a repeated or extra
  // event.
  EXPECT_EQ(events, (std::vector<std::string>{ZYLFrmLayout::kWindowCreated, ZYLFrmLayout::kEditorActivated,
                                              ZYLFrmLayout::kWindowActivated, ZYLFrmLayout::kWindowDeleted}));
  EXPECT_EQ(ZYLFrmLayout::GetCurrentLayout(), nullptr);
}

TEST_F(Frame, TheCurrentSelectionTellsWhatEnteredAndLeft) {
  ZYLFrameDriver::OpenWindow(ZYLMake<ZYLBaseUnknown>());
  ZYLCSO* cso = ZYLFrameDriver::Editor()->GetCSO();
  struct Change {
    int _entered, _left;
  };
  std::vector<Change> changes;
  // Changes nobody hears are counted all the same.
  auto unheard = ZYLMake<ZYLPathElement>(ZYLMake<ZYLBaseUnknown>().Get());
  // Counts are taken relative to this value, so whatever opening the window did to the selection
  // does not matter. The add and the first remove count 2; the second remove finds nothing,
  // answers 0 and adds nothing.
  const int before = cso->GetChangeCount();
  EXPECT_EQ(cso->AddElement(unheard), 1);
  EXPECT_EQ(cso->RemoveElement(unheard), 1);
  EXPECT_EQ(cso->RemoveElement(unheard), 0);
  EXPECT_EQ(cso->GetChangeCount(), before + 2);
  cso->GetCallbackManager()->AddCallback("ZYLCSOChangeNotification",
                                         [&changes](const char*, void*, ZYLNotification* iEvent, void*, ZYLCallback) {
                                           // The cast is unchecked and rests on the callback being
                                           // set for this one notification name. Only the sizes
                                           // are kept, so the records hold no elements.
                                           auto* c = static_cast<ZYLCSOChangeNotification*>(iEvent);
                                           changes.push_back({static_cast<int>(c->_entered.size()),
                                                              static_cast<int>(c->_left.size())});
                                         });
  auto a = ZYLMake<ZYLPathElement>(ZYLMake<ZYLBaseUnknown>().Get());
  auto b = ZYLMake<ZYLPathElement>(ZYLMake<ZYLBaseUnknown>().Get());
  ZYLFrameDriver::Pick(a);  // no command: the pick becomes the selection
  cso->AddElement(b);
  cso->AddElement(b);  // already there: no change
  // A pick without a command replaces the whole selection in a single change, even though b was
  // selected already.
  ZYLFrameDriver::Pick(b);
  cso->Empty();
  // The four are the pick of a, the first add of b, the pick of b and the emptying.
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0]._entered, 1);
  EXPECT_EQ(changes[1]._entered, 1);
  EXPECT_EQ(changes[2]._entered, 1);  // b again, a and b left
  EXPECT_EQ(changes[2]._left, 2);
  EXPECT_EQ(changes[3]._left, 1);
  // 2 unheard changes and 4 heard ones make 6; the repeated add of b is not among them.
  EXPECT_EQ(cso->GetChangeCount(), before + 6);
}

TEST_F(Frame, ACommandStartedByItsHeaderEndsOnOKOrCancel) {
  auto* header = new ZYLCommandHeader("Panel", "TestLib", "TestFramePanelCmd");
  header->Release();
  ZYLFrameDriver::OpenWindow(ZYLMake<ZYLBaseUnknown>());
  // The same header serves both passes, so the second one also shows that a command can be started
  // again after an earlier one ended.
  for (bool ok : {true, false}) {
    ZYLCommand* started = ZYLFrameDriver::StartCommand("Panel");
    ASSERT_NE(started, nullptr);
    // The handler takes its own reference, so GetEndType can still be asked after the frame has
    // let go of the ended command.
    ZYLHandler<ZYLStateCommand> command(dynamic_cast<ZYLStateCommand*>(started));
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), command.Get());
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "Panel");
    EXPECT_EQ(ok ? ZYLFrameDriver::PressOK("TestPanel") : ZYLFrameDriver::PressCancel("TestPanel"), 1);
    EXPECT_EQ(command->GetEndType(), ok ? ZYLStateEndOK : ZYLStateEndCancel);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  }
}

TEST_F(Frame, ADoubleClickStartsTheEditionCommandOfItsLeaf) {
  ZYLFrameDriver::OpenWindow(ZYLMake<ZYLBaseUnknown>());
  auto feature = ZYLMake<TestFrameFeature>();
  ZYLPathElement path(feature.Get());
  // The path has one element, so the feature is its leaf, and the command comes from
  // TestFrameFeatureEdit::Activate.
  ZYLCommand* command = ZYLFrameDriver::DoubleClick(&path);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), command);
  EXPECT_EQ(ZYLFrameDriver::PressOK("TestPanel"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  // The leaf here has no edit extension, so there is no command to start.
  ZYLPathElement plain(ZYLMake<ZYLBaseUnknown>().Get());
  EXPECT_EQ(ZYLFrameDriver::DoubleClick(&plain), nullptr);
  EXPECT_NE(ZYLFrameDriver::Tree(), nullptr);
}

TEST_F(Frame, TheFrameMessageBoxSitsOnTheMainWindowAndAnswersTheQueue) {
  // One answer is queued for two displays: the first takes ZYLDlgNfyNo, the second finds the queue
  // empty and gets ZYLDlgNfyOK.
  ZYLFrameDriver::QueueAnswer(ZYLDlgNfyNo);
  // The father is null on purpose: the box must then choose the main window by itself.
  auto box = ZYLHandler<ZYLFrmNotify>(new ZYLFrmNotify(nullptr, "WarningPanel", 0x100200), ZYLAdopt);
  EXPECT_EQ(box->GetFather(), ZYLApplicationFrame::GetFrame()->GetMainWindow());
  EXPECT_EQ(box->DisplayBlocked("Problem.", "Feature Definition Error"), ZYLDlgNfyNo);
  EXPECT_EQ(box->DisplayBlocked("Again.", "Feature Definition Error"), ZYLDlgNfyOK);
  // Displays are recorded in order, whether their answer was queued or not.
  ASSERT_EQ(ZYLDlgNotify::GetShownMessages().size(), 2u);
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._box, "WarningPanel");
}

TEST_F(Frame, AHeaderWithCSOStartsItsCommandOnlyOnACurrentSelection) {
  // Adopted by a handler instead of released at once, because the test keeps asking the header as
  // the selection changes.
  ZYLHandler<ZYLCommandHeader> header(new ZYLCommandHeaderWithCSO("OnSelection", "TestLib", "TestFramePanelCmd"),
                                      ZYLAdopt);
  EXPECT_EQ(header->IsAvailable(), 0);  // no editor
  EXPECT_EQ(ZYLFrameDriver::StartCommand("OnSelection"), nullptr);
  ZYLFrameDriver::OpenWindow(ZYLMake<ZYLBaseUnknown>());
  EXPECT_EQ(header->IsAvailable(), 0);  // empty selection
  EXPECT_EQ(ZYLFrameDriver::StartCommand("OnSelection"), nullptr);
  auto picked = ZYLMake<TestFrameFeature>();
  // The handler on the path lasts only for this statement; from then on the selection keeps the
  // path.
  ZYLFrmEditor::GetCurrentEditor()->GetCSO()->AddElement(ZYLHandler<ZYLPathElement>(new ZYLPathElement(picked.Get()),
                                                                                   ZYLAdopt));
  EXPECT_EQ(header->IsAvailable(), 1);
  ZYLCommand* started = ZYLFrameDriver::StartCommand("OnSelection");
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(ZYLFrameDriver::PressCancel("TestPanel"), 1);
  header->BecomeUnavailable();  // the selection never makes an unavailable header available
  EXPECT_EQ(header->IsAvailable(), 0);

  // Clone is seen through the base class, so the cast is what proves that the copy kept the
  // derived class.
  ZYLHandler<ZYLCommandHeader> copy(header->Clone(), ZYLAdopt);
  EXPECT_NE(dynamic_cast<ZYLCommandHeaderWithCSO*>(copy.Get()), nullptr);
  // Resource files run from the object's own class up to its base.
  EXPECT_STREQ(copy->GetResourceFile(0).CastToCharPtr(), "ZYLCommandHeaderWithCSO");
  EXPECT_STREQ(copy->GetResourceFile(1).CastToCharPtr(), "ZYLCommandHeader");
}

TEST_F(Frame, AnEditorsDecoratorIsItsWindowsDialogUnderTheMainWindow) {
  ZYLFrameDriver::OpenWindow(ZYLMake<ZYLBaseUnknown>());
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  ASSERT_NE(editor, nullptr);
  ZYLDialog* decorator = editor->GetDecorator();
  ASSERT_NE(decorator, nullptr);
  EXPECT_EQ(decorator->GetFather(), ZYLApplicationFrame::GetFrame()->GetMainWindow());
  // A dialog opened on the decorator goes under it, which makes the chain opened dialog,
  // decorator, main window.
  ZYLHandler<ZYLDlgDialog> opened(new ZYLDlgDialog(decorator, "ImportWindow"), ZYLAdopt);
  EXPECT_EQ(opened->GetFather(), decorator);
  // This editor is made directly and not by opening a window, so it has no decorator; code that
  // asks for one must expect null.
  auto alone = ZYLMake<ZYLFrmEditor>(ZYLMake<ZYLBaseUnknown>());
  EXPECT_EQ(alone->GetDecorator(), nullptr);
}

TEST_F(Frame, AHeaderKeepsOneRepresentationPerStarterAndKindAndShowsItsLongHelp) {
  ZYLHandler<ZYLCommandHeader> header(new ZYLCommandHeader("Shown", "TestLib", "TestFramePanelCmd"), ZYLAdopt);
  header->SetTitle("Panel command");
  ZYLCmdStarter menuStarter("MenuStarter"), barStarter("BarStarter");
  ZYLCmdRep* menu = header->CreateMenuRep(&menuStarter, nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetKind(), ZYLCmdRep::Menu);
  EXPECT_STREQ(menu->GetTitle().CastToCharPtr(), "Panel command");
  // Starter and kind together are the key: asking again with both the same gives the same object,
  // while the toolbar request below, with the same starter, makes another.
  EXPECT_EQ(header->CreateMenuRep(&menuStarter, nullptr), menu);
  ZYLCmdRep* bar = header->CreateToolbarRep(&menuStarter, nullptr);
  EXPECT_NE(bar, menu);
  EXPECT_NE(header->CreateCtxMenuRep(&barStarter, nullptr), nullptr);
  EXPECT_EQ(header->CreateToolbarRep(nullptr, nullptr), nullptr);
  // Menu and toolbar on menuStarter and a context menu on barStarter make 3; the request with a
  // null starter was refused and is not counted.
  EXPECT_EQ(header->GetRepCount(), 3);
  header->DestroyMenuRep(&barStarter);  // none of that kind there
  EXPECT_EQ(header->GetRepCount(), 3);
  header->DestroyMenuRep(&menuStarter);
  header->DestroyCtxMenuRep(&barStarter);
  // Of the 3, the menu and the context menu are gone, which leaves the toolbar on menuStarter.
  EXPECT_EQ(header->GetRepCount(), 1);
  ZYLHandler<ZYLCommandHeader> copy(header->Clone(), ZYLAdopt);
  EXPECT_EQ(copy->GetRepCount(), 0);

  header->SetLongHelp("Opens the panel.");
  header->SetContextualHelp("Panel");
  EXPECT_STREQ(copy->GetDialogLongHelp().CastToCharPtr(), "");
  // The shown text is read back through a static method, so it belongs to no single header.
  header->ShowLongHelp();
  EXPECT_STREQ(ZYLCommandHeader::GetShownLongHelp().CastToCharPtr(), "Opens the panel.");
  EXPECT_STREQ(header->GetContextualHelp().CastToCharPtr(), "Panel");
}
