// The viewer's 3D message text: what it shows under the mouse, the markers a
// click makes, and how the message header starts, restarts and stops it.
// A frame with a mock-up window (its view model as root) on a part document,
// the message header registered, scripted picks.
#include "ZYLCmdAccess.h"
#include "ZYLDMUViewModel.h"
#include "ZYLDocument.h"
#include "ZYLFrameDriver.h"
#include "ZYLIGraphicDisplay.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMarkers.h"
#include "ZYLMessageTextCmd.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLNavigMessageHeader.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An object of the scene that shows a name in the message.
class MsgTextNamed : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // A fixed name, so the expected texts can be written out. Only this class is bound to the
  // display interface, so MsgTextPlain adds no name to a message.
  ZYLUnicodeString GetDisplayText() { return ZYLUnicodeString("Bracket"); }
};
// An object that shows nothing of itself.
class MsgTextPlain : public ZYLBaseUnknown {
  ZYLDeclareClass;
};

ZYLImplementClass(MsgTextNamed, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "MockupCommandsTests");
ZYLImplementClass(MsgTextPlain, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "MockupCommandsTests");
ZYLBindInterface(ZYLIGraphicDisplay, MsgTextNamed);

namespace {

constexpr const char* MsgTextSession = "message text session";

// The model events a root object dispatched, by class name.
class MsgTextListener : public ZYLEventSubscriber {
 public:
  // The assertion returns from this method only. If the object has no model events, the cookie
  // stays 0 and Stop does nothing.
  void Listen(ZYLBaseUnknown* iObject) {
    ZYLIModelEvents_var events(iObject);
    ASSERT_TRUE(events);
    _dispatcher = events->GetDispatcher();
    _cookie = AddCallback(_dispatcher, _dispatcher->GetConnexion(), ZYLMethod(&MsgTextListener::Received), nullptr);
  }
  // Must run before the listener goes out of scope, because the dispatcher calls back into this
  // object. Setting the cookie to 0 makes a second call harmless.
  void Stop() {
    if (_cookie) RemoveCallback(_dispatcher, _cookie);
    _cookie = 0;
  }
  void Received(const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
    // Other notifications are passed over. For a manipulator event the entry is the kind and the
    // manipulator's name, as in "Add:ManipulateurMessage", with "-" when it carries no
    // manipulator.
    if (auto* on = dynamic_cast<ZYLManipulatorOnPath*>(iNotification)) {
      _events.push_back(std::string(dynamic_cast<ZYLAddManipulatorOnPath*>(on) ? "Add" : "Remove") + ":" +
                        (on->GetManipulator() ? dynamic_cast<ZYLCommand*>(on->GetManipulator())->GetName() : "-"));
    }
  }
  std::vector<std::string> _events;

 private:
  ZYLModelDispatcher* _dispatcher = nullptr;
  ZYLCallback _cookie = 0;
};

class MessageTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(MsgTextSession, session), S_OK);
    _document = ZYLDocument::Create("ZYLPart", "");
    // The frame comes first because the window is built on it and opened in it.
    ZYLApplicationFrame* frame = ZYLFrameDriver::Setup();
    _window = ZYLMake<ZYLDMUWindow>("Mockup", _document, frame);
    frame->OpenWindow(_window.Get());
    _header = ZYLHandler<ZYLNavigMessageHeader>(
        new ZYLNavigMessageHeader(ZYLString(ZYLNavigMessageHeader::kHeaderId), ZYLString("MockupCommands"),
                                  ZYLString("ZYLMessageTextCmd"), nullptr, 1),
        ZYLAdopt);
    ZYLMarkerEventLog().clear();
  }
  void TearDown() override {
    // The menu representation was made through the header and the starter, so it is taken down
    // while both still exist.
    if (_header->GetMenuRep()) _header->DestroyMenuRep(&_starter);
    // Running() returns its own vector, so cancelling commands does not disturb this loop.
    for (ZYLMessageTextCmd* command : Running()) command->Cancel();
    ZYLFrameDriver::Pump();
    // The header and the window are released before the frame is torn down, and the session goes
    // last.
    _header = nullptr;
    _window = nullptr;
    ZYLMarkerEventLog().clear();
    ZYLFrameDriver::Teardown();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(MsgTextSession, 0, 0);
  }

  // The message commands alive under the frame and not cancelled.
  static std::vector<ZYLMessageTextCmd*> Running() {
    std::vector<ZYLMessageTextCmd*> running;
    const ZYLListPtrZYLCommand& children = ZYLApplicationFrame::GetFrame()->GetChildren();
    // The list of children counts from 1. A cancelled command can still be among them, so its
    // state is checked too.
    for (int i = 1; i <= children.Size(); ++i)
      if (auto* command = dynamic_cast<ZYLMessageTextCmd*>(children[i]))
        if (command->GetState() != ZYLCommand::Cancelled) running.push_back(command);
    return running;
  }
  // The mode has to be on the header before the start, since the new command takes it from there.
  // The result is null if no message command was started.
  ZYLMessageTextCmd* Start(int iMode) {
    _header->SetMessageMode(iMode);
    return dynamic_cast<ZYLMessageTextCmd*>(_header->StartCommand());
  }
  // Builds the menu on the first call and returns the same one afterwards. Tests that skip it run
  // the header without any menu items.
  ZYLNavigMessageMenuRep* Menu() {
    if (!_header->GetMenuRep())
      _starter.SetRep(_header->CreateMenuRep(&_starter, ZYLApplicationFrame::GetFrame()->GetMainWindow()));
    return _header->GetMenuRep();
  }
  // The mouse over iLeaf (under the named object and the view model) at iPoint.
  void MoveOver(ZYLMessageTextCmd* iCommand, const std::vector<ZYLBaseUnknown*>& iPath, const ZYLMathPoint& iPoint,
                ZYLManipulator::Notification iKind = ZYLManipulator::MoveEvent) {
    ZYLPickPath pick;
    // An empty iPath leaves the pick without a path, which stands for the mouse being off every
    // object.
    if (!iPath.empty()) {
      pick._path = ZYLMake<ZYLPathElement>();
      for (ZYLBaseUnknown* object : iPath) pick._path->AddChildElement(object);
    }
    pick._point = iPoint;
    // Queue first, then move: the move fetches the pick from the viewer.
    _window->GetViewer()->QueuePick(pick);
    ASSERT_NE(iCommand->GetManipulator(), nullptr);
    iCommand->GetManipulator()->MoveMouse(10, 20, iKind);
  }
  // Sends the activation without queueing a pick, so a click acts on what the last MoveOver found.
  void Click(ZYLMessageTextCmd* iCommand) {
    iCommand->GetManipulator()->MoveMouse(10, 20, ZYLManipulator::ActivateEvent);
  }
  std::vector<ZYLHandler<ZYL3DTextMarker>> Markers() {
    return ZYLIPersistent3DMarker_var(_document)->GetMarkers();
  }

  ZYLDocument* _document = nullptr;
  ZYLHandler<ZYLDMUWindow> _window;
  ZYLHandler<ZYLNavigMessageHeader> _header;
  ZYLCmdStarter _starter{ZYLString("MESSAGE")};
  ZYLHandler<MsgTextNamed> _named = ZYLMake<MsgTextNamed>();
  ZYLHandler<MsgTextPlain> _plain = ZYLMake<MsgTextPlain>();
};

std::string MsgTextText(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

}  // namespace

TEST_F(MessageTextTest, TheTextFollowsTheModeAndWhatIsUnderTheMouse) {
  struct Case {
    int _mode;
    bool _overNamed;  // the named object above the leaf, else the leaf alone
    bool _empty;      // nothing under the mouse
    const char* _text;
    bool _shown;
  };
  // Mode 1 shows the name, 2 the coordinates and 3 both. In mode 2 the name part is blank, so the
  // text starts with the separator. In mode 3 without a name the text is still built but stays
  // hidden, which is why text and visibility are checked apart.
  const Case cases[] = {
      {2, false, false, " -  X: 10 -  Y: 0 -  Z: 2.5", true},
      {3, true, false, "Bracket -  X: 10 -  Y: 0 -  Z: 2.5", true},
      {1, true, false, "Bracket", true},
      {1, false, false, "", false},  // no display text on the path
      {3, false, false, " -  X: 10 -  Y: 0 -  Z: 2.5", false},
      {2, false, true, "", false},  // off every object
  };
  for (const Case& c : cases) {
    ZYLMessageTextCmd* command = Start(c._mode);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetMessageMode(), c._mode);
    ASSERT_EQ(command->IsMockupWindow(), 1);
    EXPECT_EQ(command->GetRootObject(), _window->GetRootObject());
    ZYLMarker3DTextRep* rep = command->GetTextRep();
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->IsHidden(), 1) << "hidden until the mouse moves";
    EXPECT_EQ(rep->GetValue(), ZYLMessageTextCmd::kTextRepValue);
    std::vector<ZYLBaseUnknown*> path;
    if (!c._empty) {
      path.push_back(_window->GetRootObject());
      // The named object sits above the leaf, so the name has to be found by looking up the path
      // and not only at its end.
      if (c._overNamed) path.push_back(_named.Get());
      path.push_back(_plain.Get());
    }
    // Taken just before the move, so that the check below counts the redraws of this one move.
    const int redraws = _window->GetViewer()->GetRedrawCount();
    MoveOver(command, path, ZYLMathPoint(10.0, 0.0, 2.5));
    EXPECT_EQ(MsgTextText(command->GetText()), c._text) << c._mode;
    EXPECT_EQ(rep->IsHidden(), c._shown ? 0 : 1) << c._mode;
    if (c._shown) {
      EXPECT_EQ(MsgTextText(rep->GetText()), c._text);
      // Compared as float because the representation holds its point in single precision.
      EXPECT_FLOAT_EQ(rep->GetPoint().GetZ(), 2.5f);
    }
    // Exactly one redraw per move, even when the text stays hidden.
    EXPECT_EQ(_window->GetViewer()->GetRedrawCount(), redraws + 1);
    _header->StopCommand();
    EXPECT_TRUE(Running().empty());
  }
}

TEST_F(MessageTextTest, AClickMakesAMarkerThatJoinsTheViewModelOfAMockupWindow) {
  MsgTextListener listener;
  // The listener must be in place before the command starts, since starting is what sends the
  // "Add" event.
  listener.Listen(_window->GetRootObject());
  ZYLMessageTextCmd* command = Start(2);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(listener._events, (std::vector<std::string>{"Add:ManipulateurMessage"}));

  // An empty text: nothing made.
  MoveOver(command, {}, ZYLMathPoint());
  Click(command);
  EXPECT_TRUE(Markers().empty());
  EXPECT_TRUE(ZYLMarkerEventLog().empty());

  MoveOver(command, {_window->GetRootObject(), _plain.Get()}, ZYLMathPoint(10.0, 0.0, 2.5));
  Click(command);
  ASSERT_EQ(Markers().size(), 1u);
  // A raw pointer taken from a temporary list; it stays valid because the document keeps its own
  // handle on the marker.
  ZYL3DTextMarker* marker = Markers()[0].Get();
  // The order of the calls is part of the check. "LinkedObject" comes last and belongs to mock-up
  // windows; in a plain window the marker has no linked object.
  EXPECT_EQ(marker->GetCalls(), (std::vector<std::string>{"Text", "Value", "Point", "Size", "LinkedObject"}));
  EXPECT_EQ(MsgTextText(marker->GetText()), " -  X: 10 -  Y: 0 -  Z: 2.5");
  // The marker gets the value 0, not the kTextRepValue that marks the command's moving text.
  EXPECT_EQ(marker->GetValue(), 0);
  EXPECT_DOUBLE_EQ(marker->GetPoint()[0], 10.0);
  EXPECT_DOUBLE_EQ(marker->GetPoint()[2], 2.5);
  // The extraction below returns false if the property holds another type, so both the type and
  // the value are checked.
  uint32_t attribute = 0;
  EXPECT_TRUE(ZYLIProperty_var(marker)->get_property_value(ZYLUnicodeString("LineicVisuAttr")) >> attribute);
  EXPECT_EQ(attribute, ZYLLineicGraphicAttribut::kDefault);
  // In the view model, not announced by a creation event.
  const ZYLListValZYLBaseUnknown_var* shown = _window->GetViewModel()->GetList();
  ASSERT_EQ(shown->Size(), 1);
  EXPECT_TRUE((*shown)[1]->IsEqual(marker));
  // One event only: the marker reaches the view model directly, so "ModifSpec" stands alone in the
  // log.
  ASSERT_EQ(ZYLMarkerEventLog().size(), 1u);
  EXPECT_EQ(ZYLMarkerEventLog()[0]._kind, "ModifSpec");

  _header->StopCommand();
  EXPECT_EQ(listener._events.back(), "Remove:ManipulateurMessage");
  // The listener is a local object, so it has to be disconnected before the test returns.
  listener.Stop();
}

TEST_F(MessageTextTest, TheItemsRestartTheCommandAndClearingBothStopsIt) {
  ZYLNavigMessageMenuRep* menu = Menu();
  ASSERT_NE(menu, nullptr);
  menu->GetNameItem()->Click();
  ASSERT_EQ(Running().size(), 1u);
  EXPECT_EQ(Running()[0]->GetMessageMode(), 1);
  // The items add up: name is 1, coordinates is 2, so with the name already checked this click
  // gives 3. The change of mode is made by a new run, and the old one must be gone.
  menu->GetCoordinateItem()->Click();
  ASSERT_EQ(Running().size(), 1u) << "the first run was stopped";
  ZYLMessageTextCmd* command = Running()[0];
  EXPECT_EQ(command->GetMessageMode(), 3);
  EXPECT_EQ(menu->GetNameItem()->GetState(), ZYLDlgCheck);
  EXPECT_EQ(menu->GetCoordinateItem()->GetState(), ZYLDlgCheck);
  // Out-of-range modes leave the items.
  for (int mode : {4, -1}) {
    _header->InitHeader(mode);
    EXPECT_EQ(menu->GetNameItem()->GetState(), ZYLDlgCheck) << mode;
    EXPECT_EQ(menu->GetCoordinateItem()->GetState(), ZYLDlgCheck) << mode;
  }
  // Unchecking the name leaves coordinates alone, mode 2. Unchecking that too stops the command,
  // but the header keeps 2 and does not go to 0.
  menu->GetNameItem()->Click();
  menu->GetCoordinateItem()->Click();
  EXPECT_TRUE(Running().empty());
  EXPECT_EQ(_header->GetMessageMode(), 2) << "the last mode is kept";
  // A clone starts with no mode.
  ZYLHandler<ZYLCommandHeader> clone(_header->Clone(), ZYLAdopt);
  EXPECT_EQ(dynamic_cast<ZYLNavigMessageHeader*>(clone.Get())->GetMessageMode(), 0);
}

TEST_F(MessageTextTest, ANewWindowEndsTheModeAndAnActivatedViewerIsFollowed) {
  // The menu has to exist before the start, or there would be no items whose state could be
  // checked.
  Menu();
  ZYLMessageTextCmd* command = Start(3);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(_header->GetMenuRep()->GetNameItem()->GetState(), ZYLDlgCheck);
  EXPECT_EQ(command->GetViewer(), _window->GetViewer());

  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  ZYLHandler<ZYLDMUWindow> second = ZYLMake<ZYLDMUWindow>("Second", _document, frame);
  // Opening it ends the mode first.
  frame->OpenWindow(second.Get());
  EXPECT_TRUE(Running().empty());
  // The cancelled command is read here, before the pump below has run. The pointer is not used
  // again until it is assigned a new command.
  EXPECT_EQ(command->GetState(), ZYLCommand::Cancelled);
  EXPECT_EQ(_header->GetMenuRep()->GetNameItem()->GetState(), ZYLDlgUncheck);
  EXPECT_EQ(_header->GetMenuRep()->GetCoordinateItem()->GetState(), ZYLDlgUncheck);
  // Opening a window clears both items and ends the run, yet the header remembers its mode.
  EXPECT_EQ(_header->GetMessageMode(), 3);
  ZYLFrameDriver::Pump();

  // Started again in the second window, it follows an activation of the first.
  command = Start(3);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->GetViewer(), second->GetViewer());
  // The running command moves to the activated window: its viewer and its root object both change,
  // without a restart.
  frame->ActivateWindow(_window.Get());
  EXPECT_EQ(command->GetViewer(), _window->GetViewer());
  EXPECT_EQ(command->GetRootObject(), _window->GetRootObject());
  // After an editor deactivation the flag is 0: activations are not followed.
  ZYLFrmLayout::GetCurrentLayout()->GetCallbackManager()->DispatchCallbacks(ZYLFrmLayout::kEditorDeactivated,
                                                                            nullptr, _window->GetEditor());
  EXPECT_EQ(command->GetActiveFlag(), 0);
  // With the flag at 0 the second window's activation is ignored, so the command stays on the
  // first window's viewer.
  frame->ActivateWindow(second.Get());
  EXPECT_EQ(command->GetViewer(), _window->GetViewer());
  // The command is stopped before the second window is closed.
  _header->StopCommand();
  frame->CloseWindow(second.Get());
}
