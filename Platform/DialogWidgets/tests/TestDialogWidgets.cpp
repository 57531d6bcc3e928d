// Headless widgets: lines and selections as set, notifications only when
// asked, sensitivity and visibility gating user actions, resources found up
// the class chain, message boxes answering from the queue.
#include "ZYLDlgNotify.h"
#include "ZYLDlgWidgets.h"
#include "ZYLMetaClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The command above the panel: records the class of every event it gets.
class Listener : public ZYLCommand {
 public:
  // Joining the sender's name and the event's class, as in "lock:ZYLDlgChkBModifyNotification",
  // lets one vector comparison check who published, what, and in which order.
  int AnalyseNotification(ZYLCommand* iSender, ZYLNotification* iEvent) override {
    _events.push_back(std::string(iSender->GetName()) + ":" + iEvent->IsA());
    return 1;
  }
  std::vector<std::string> _events;
};

// Reads every row back through GetLine, so a test can compare both the content and the order of a
// list in one expectation.
std::vector<std::string> Lines(const ZYLDlgLineList& iList) {
  std::vector<std::string> out;
  for (int i = 0; i < iList.GetLineCount(); ++i) {
    ZYLString text;
    iList.GetLine(text, i);
    out.emplace_back(text.CastToCharPtr());
  }
  return out;
}

}  // namespace

// Two levels are needed by the resource test: it registers a title on this class and a help text
// on TestPanel, then looks both up from a TestPanel.
class TestPanelBase : public ZYLDlgDialog {
  ZYLDeclareClass;

 public:
  using ZYLDlgDialog::ZYLDlgDialog;
};
class TestPanel : public TestPanelBase {
  ZYLDeclareClass;

 public:
  using TestPanelBase::TestPanelBase;
};
// The resource test passes these same class names to Register as strings, so renaming a class
// means changing them there too.
ZYLImplementClassNoCreate(TestPanelBase, ZYLDlgDialog, ZYLImplementation, "ZYLNull", "DialogWidgetsTests");
ZYLImplementClassNoCreate(TestPanel, TestPanelBase, ZYLImplementation, "ZYLNull", "DialogWidgetsTests");

TEST(DialogWidgets, SetLineInsertsReplacesAndRefuses) {
  struct Step {
    const char* _text;
    int _row;
    int _mode;
    int _answer;
  };
  // Each answer is the row touched, or -1 when refused. Row -1 means the end for an insert and the
  // last row for a replace. The inserts build a, b, c; the replacements make it A, b, C. The last
  // three are refused: row 5 lies past the end, row 3 equals the line count and so has nothing to
  // replace, and mode 0 fails even on a valid row.
  const Step steps[] = {
      {"a", -1, ZYLDlgInsert, 0},  {"c", -1, ZYLDlgInsert, 1},  {"b", 1, ZYLDlgInsert, 1},
      {"C", -1, ZYLDlgReplace, 2}, {"A", 0, ZYLDlgReplace, 0},  {"x", 5, ZYLDlgInsert, -1},
      {"x", 3, ZYLDlgReplace, -1}, {"x", 0, 0, -1},
  };
  ZYLDlgSelectorList list(nullptr, "list");
  // The steps share one list, so their order matters: each answer depends on the rows left by the
  // steps before it.
  for (const Step& s : steps) EXPECT_EQ(list.SetLine(s._text, s._row, s._mode), s._answer) << s._text << s._row;
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"A", "b", "C"}));
}

TEST(DialogWidgets, SelectionsNotifyOnlyWhenAskedAndUserActionsFollowSensitivity) {
  Listener listener;
  ZYLDlgMultiList list(&listener, "list", 0, 2);
  for (int i = 0; i < 4; ++i) list.SetColumnItem(1, std::to_string(i).c_str());
  // The list has rows 0 to 3, so 7 is dropped and two rows remain. They read back as 1, 3 although
  // they were given as 3, 1.
  const int rows[] = {3, 1, 7};
  list.SetSelect(rows, 3, 0);
  EXPECT_TRUE(listener._events.empty());
  // Filled with -1 so that a slot GetSelect left unwritten could not pass for a selected row.
  int read[4] = {-1, -1, -1, -1};
  EXPECT_EQ(list.GetSelect(read, 4), 2);
  EXPECT_EQ(read[0], 1);
  EXPECT_EQ(read[1], 3);
  // The count of 1 takes only row 3 from the array, and the final 1 asks for the notification.
  // Finding exactly one event also shows that the calls above stayed silent.
  list.SetSelect(rows, 1, 1);
  EXPECT_EQ(listener._events, (std::vector<std::string>{"list:ZYLDlgListSelectNotification"}));

  struct Gate {
    int _sensitivity;
    int _visibility;
    int _taken;
  };
  for (const Gate& g : {Gate{ZYLDlgSensitive, ZYLDlgShow, 1}, Gate{ZYLDlgInsensitive, ZYLDlgShow, 0},
                        Gate{ZYLDlgSensitive, ZYLDlgHide, 0}}) {
    // A new button for each case starts unchecked, so a refused click must leave it unchecked.
    ZYLDlgCheckButton check(&listener, "check");
    check.SetSensitivity(g._sensitivity);
    check.SetVisibility(g._visibility);
    EXPECT_EQ(check.Click(), g._taken);
    EXPECT_EQ(check.GetState(), g._taken ? ZYLDlgCheck : ZYLDlgUncheck);
  }
  ZYLDlgCheckButton check(&listener, "check");
  EXPECT_EQ(check.SetState(ZYLDlgCheck), 1);
  // A state that is refused answers 0 and leaves the earlier one in place, which the next line
  // checks.
  EXPECT_EQ(check.SetState(3), 0);
  EXPECT_EQ(check.GetState(), ZYLDlgCheck);
}

TEST(DialogWidgets, ALockShowsSilentlyAndTheUserTogglesItWithTheCheckNotification) {
  Listener listener;
  ZYLDlgLock lock(&listener, "lock");
  struct Case {
    int _locked;
    int _sensitivity;
    int _isLocked;
  };
  // The answer is a sensitivity derived from the locked flag: 1 gives insensitive, 0 gives
  // sensitive, and 7 counts as locked just as 1 does. The last case leaves the lock closed, which
  // the checks below rely on.
  for (const Case& k : {Case{1, ZYLDlgInsensitive, 1}, Case{0, ZYLDlgSensitive, 0}, Case{7, ZYLDlgInsensitive, 1}})
    EXPECT_EQ(lock.ViewLock(k._locked), k._sensitivity) << k._locked;
  EXPECT_EQ(lock.IsLocked(), 1);
  EXPECT_TRUE(listener._events.empty());
  // The click is taken although ViewLock last answered insensitive, so that answer does not change
  // the sensitivity of the lock itself. Only the SetSensitivity call below blocks the next click.
  EXPECT_EQ(lock.Click(), 1);
  EXPECT_EQ(lock.IsLocked(), 0);
  EXPECT_EQ(listener._events, (std::vector<std::string>{"lock:ZYLDlgChkBModifyNotification"}));
  lock.SetSensitivity(ZYLDlgInsensitive);
  EXPECT_EQ(lock.Click(), 0);
  EXPECT_EQ(lock.IsLocked(), 0);
}

TEST(DialogWidgets, ASpinnerSetSilentlyStaysQuietAndClamps) {
  Listener listener;
  ZYLDlgSpinner spinner(&listener, "spinner");
  // A third argument of 0 is refused, while 20 is accepted with the same bounds.
  EXPECT_EQ(spinner.SetRange(0.0, 10.0, 0), 0);
  EXPECT_EQ(spinner.SetRange(0.0, 10.0, 20), 1);
  spinner.SetCurrentValue(25.0);
  EXPECT_DOUBLE_EQ(spinner.GetCurrentValue(), 10.0);
  EXPECT_TRUE(listener._events.empty());
  // The value goes from 10.0 to 2.5, so Spin sets the value and does not add to it; adding would
  // have stopped at the upper bound of 10.0. Unlike SetCurrentValue, it publishes an event.
  spinner.Spin(2.5);
  EXPECT_DOUBLE_EQ(spinner.GetCurrentValue(), 2.5);
  EXPECT_EQ(listener._events.size(), 1u);
}

TEST(DialogWidgets, ThePanelButtonsPublishTheirOwnNotifications) {
  Listener listener;
  TestPanel panel(&listener, "panel");
  EXPECT_EQ(panel.PressOK(), 0);  // hidden
  panel.SetVisibility(ZYLDlgShow);
  // Only the OK button is affected: Apply and Cancel still answer 1. The event list below has no
  // OK entry, so neither refused press published anything.
  panel.SetOKSensitivity(ZYLDlgInsensitive);
  EXPECT_EQ(panel.PressOK(), 0);
  EXPECT_EQ(panel.PressApply(), 1);
  EXPECT_EQ(panel.PressCancel(), 1);
  EXPECT_EQ(panel.Close(), 1);
  EXPECT_EQ(listener._events, (std::vector<std::string>{"panel:ZYLDlgDiaAPPLYNotification",
                                                         "panel:ZYLDlgDiaCANCELNotification",
                                                         "panel:ZYLDlgWindCloseNotification"}));
}

TEST(DialogWidgets, AWindowRecordsTheChildrenAttachedOnFourSides) {
  TestPanel panel(nullptr, "panel");
  auto* frame = new ZYLDlgFrame(&panel, "frame", 0);
  auto* other = new ZYLDlgFrame(&panel, "other", 0);
  // Attaching the same frame twice and attaching null are both tolerated, and null is still not
  // reported as attached afterwards.
  panel.Attach4Sides(frame);
  panel.Attach4Sides(frame);
  panel.Attach4Sides(nullptr);
  EXPECT_EQ(panel.IsAttached4Sides(frame), 1);
  EXPECT_EQ(panel.IsAttached4Sides(other), 0);
  EXPECT_EQ(panel.IsAttached4Sides(nullptr), 0);
  // The frames are released while the panel, their parent, still exists; as a local it is
  // destroyed only when the test ends.
  other->Release();
  frame->Release();
}

TEST(DialogWidgets, ResourcesComeFromTheClassChainOrTheDefault) {
  ZYLDlgResources::Register("TestPanelBase", "Title", "Base title");
  ZYLDlgResources::Register("TestPanel", "Help", "Own help");
  TestPanel panel(nullptr, "panel");
  EXPECT_EQ(panel.GetResource("Help"), "Own help");
  EXPECT_EQ(panel.GetResource("Title"), "Base title");
  EXPECT_EQ(panel.GetResource("Missing", "fallback"), "fallback");
  // Registering after the panel was made, and after "Title" was already answered from the base
  // class, still takes effect, so the earlier answer was not kept.
  ZYLDlgResources::Register("TestPanel", "Title", "Own title");
  EXPECT_EQ(panel.GetResource("Title"), "Own title");
  ZYLDlgResources::Reset();
}

TEST(DialogWidgets, MessageBoxesAnswerFromTheQueueWithoutBlocking) {
  // The queue and the shown messages are reached through static calls and outlive a box, so the
  // test clears them first.
  ZYLDlgNotify::Reset();
  ZYLDlgNotify::QueueAnswer(ZYLDlgNfyYes);
  ZYLDlgNotify::QueueAnswer(ZYLDlgNfyNo);
  ZYLDlgNotify box(nullptr, "__", 0x8000400);
  EXPECT_EQ(box.DisplayBlocked("Replace it?", "Question"), ZYLDlgNfyYes);
  EXPECT_EQ(box.DisplayBlocked("Really?", "Question"), ZYLDlgNfyNo);
  EXPECT_EQ(box.DisplayBlocked("Done", "Info"), ZYLDlgNfyOK);  // queue empty: OK
  const auto& shown = ZYLDlgNotify::GetShownMessages();
  // This must stop the test on a wrong size, because the lines below index up to shown[2].
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]._message, "Replace it?");
  EXPECT_EQ(shown[2]._title, "Info");
  EXPECT_EQ(shown[0]._style, 0x8000400u);
  ZYLDlgNotify::Reset();
}

TEST(DialogWidgets, AShownMessageBoxPublishesItsOKWhenTheUserPressesIt) {
  struct Closer : Listener {
    void OnOK(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) { ++_oks; }
    int _oks = 0;
  } closer;
  ZYLDlgNotify box(nullptr, "__", 0);
  // The box has no parent command, so closer subscribes to the OK notification directly instead of
  // receiving it from below.
  closer.AddAnalyseNotificationCB(&box, box.GetNfyOKNotification(), ZYLCommandMethodOf(&Closer::OnOK), nullptr);
  EXPECT_EQ(box.PressOK(), 0) << "a hidden box has nothing to press";
  box.SetVisibility(ZYLDlgShow);
  EXPECT_EQ(box.PressOK(), 1);
  EXPECT_EQ(closer._oks, 1);
}
