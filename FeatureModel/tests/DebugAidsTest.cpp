// Debugging aids: the dump of a feature, the trace of the notifications it
// receives, and the leak-tracking hooks (through a recording tracker).
#include "FeatureFixture.h"
#include "ZYLNotifications.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLeakTracking.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// Turns a channel on and captures what it writes.
class ChannelCapture {
 public:
  // The initializers run in member order, so _trace must stay declared before _was, which reads
  // the switch through it. The old value is saved before the switch goes to 1, and stderr capture
  // starts last.
  explicit ChannelCapture(ZYLSpecChannel iChannel) : _trace(ZYLSpecTrace(iChannel)), _was(*_trace.GetOnOffPointer()) {
    *_trace.GetOnOffPointer() = 1;
    ::testing::internal::CaptureStderr();
  }
  // Restores the switch but does not end the stderr capture; Text() does that.
  ~ChannelCapture() { *_trace.GetOnOffPointer() = _was; }
  ChannelCapture(const ChannelCapture&) = delete;
  ChannelCapture& operator=(const ChannelCapture&) = delete;
  // Call it exactly once per capture. The flush pushes buffered trace text to stderr before the
  // capture closes. Without this call the capture stays open, and googletest aborts when the next
  // one starts.
  std::string Text() {
    _trace.TraFlush();
    return ::testing::internal::GetCapturedStderr();
  }

 private:
  ZYLTrace& _trace;
  int _was;
};

// Turns the calls it records into strings in arrival order, so a test can compare both the
// sequence and the counts.
class RecordingTracker : public ZYLSpecLeakTracker {
 public:
  void Init(int32_t iTag) override { calls.push_back("Init " + std::to_string(iTag)); }
  void FindLeaks() override {}
  void FindLeaksOnExclusiveTag() override {}
  void InitEntry(const ZYLSpecRoot*, const char*, const char* iClass) override {
    calls.push_back(std::string("InitEntry ") + iClass);
  }
  void AddToCounter(const ZYLSpecRoot*, uint32_t iCount) override {
    calls.push_back("Counter " + std::to_string(iCount));
  }
  void AddAddRefOnExclusiveTag(uint32_t iCount) override { calls.push_back("TagAddRef " + std::to_string(iCount)); }
  void AddReleaseOnExclusiveTag(uint32_t iCount, const char*, const char*) override {
    calls.push_back("TagRelease " + std::to_string(iCount));
  }
  void DumpExtension(const ZYLSpecRoot*) override { calls.push_back("DumpExtension"); }
  bool IsUnloadingLib() override { return unloading; }
  void DestructionMessage(int32_t) override { calls.push_back("Destruction"); }

  std::vector<std::string> calls;
  bool unloading = false;
};

class DebugAids : public FeatureTest {
 protected:
  // Installing null hands back the previous tracker, which is kept for the destructor. Tests that
  // need recording install _tracker themselves.
  DebugAids() : _installed(ZYLSpecSetLeakTracker(nullptr)) {}
  // Settings are cleared before the library's tracker returns. The swap happens in the destructor
  // body, while _tracker is still alive, so no pointer to a destroyed member remains installed.
  ~DebugAids() override {
    ZYLSpecSetLeakSettings(0, 0);
    ZYLSpecSetLeakTracker(_installed);
  }
  ZYLSpecLeakTracker* _installed;  // the library's tracker, put back
  RecordingTracker _tracker;
};
}  // namespace

TEST_F(DebugAids, DumpOfAFeatureWithAndWithoutAttributes) {
  ZYLSpecObject* bare = StartUp("DaBare");
  std::string text;
  {
    ChannelCapture capture(ZYLSpecChannel::Error);
    bare->Dump();
    text = capture.Text();
  }
  EXPECT_NE(text.find("SpecObject name : DaBare \n"), std::string::npos) << text;
  EXPECT_NE(text.find("No attributes.\n \n"), std::string::npos);
  EXPECT_NE(text.find("|        E N D  O F  D U M P          |\n"), std::string::npos);

  ZYLSpecObject* pad = StartUp("DaPad");
  pad->AddAttribute("Length", tk_real, tk_list, ZYLUnicodeString(), sp_NEUTRAL);
  pad->AddAttribute("Input", tk_real, tk_list, ZYLUnicodeString(), sp_IN);
  {
    ChannelCapture capture(ZYLSpecChannel::Error);
    pad->Dump();
    text = capture.Text();
  }
  EXPECT_NE(text.find(std::string(116, '-') + "\n \n"), std::string::npos);
  // The name is padded to 35 characters (6 for "Length" plus 29 spaces), followed by one
  // separating space.
  EXPECT_NE(text.find("Length" + std::string(29, ' ') + " "), std::string::npos) << text;
  EXPECT_NE(text.find("NEUTRAL\n"), std::string::npos);
  EXPECT_NE(text.find(" IN\n"), std::string::npos);
  // The channel off: nothing.
  ::testing::internal::CaptureStderr();
  pad->Dump();
  // Flushed so that text still sitting in a buffer would show up and fail the comparison.
  ZYLSpecTrace(ZYLSpecChannel::Error).TraFlush();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(DebugAids, ReceivedNotificationsAreTraced) {
  ZYLSpecObject* pad = StartUp("DaTraced");
  ZYLSpecObject* other = StartUp("DaOther");
  auto* notification = new ZYLCreationNotification(ZYLBaseUnknown_var(ZYLISpecObject_var(other)));
  std::string text;
  {
    ChannelCapture capture(ZYLSpecChannel::Events);
    pad->CBCreation("x", nullptr, notification, nullptr, 0);
    text = capture.Text();
  }
  // Gives up the reference obtained from new, once the callback has finished with the
  // notification.
  notification->Release();
  EXPECT_NE(text.find("             : Notification de creation du composant DaOther\n"), std::string::npos) << text;
}

TEST_F(DebugAids, TheTaggedObjectIsReportedEvenWithoutTracking) {
  ZYLSpecSetLeakTracker(&_tracker);
  // Tags the next object to be created: with a creation count of 41, the tag is 42. Nothing may be
  // created between this line and StartUp. The first argument, 0, leaves general tracking off.
  ZYLSpecSetLeakSettings(0, ZYLSpecRoot::GetCreationCount() + 1);
  ZYLSpecObject* pad = StartUp("DaTagged");
  EXPECT_EQ(pad->GetSerialNumber(), ZYLSpecLeakTag());
  // Drops whatever creation recorded, leaving the AddRef and Release pair.
  _tracker.calls.clear();
  pad->AddRef();
  pad->Release();
  // Both hooks report the count before the change: AddRef sees 1 and makes it 2, then Release sees
  // 2 and brings it back to 1.
  EXPECT_EQ(_tracker.calls, (std::vector<std::string>{"TagAddRef 1", "TagRelease 2"}));
}

TEST_F(DebugAids, TrackingReportsCreationAndCounts) {
  ZYLSpecSetLeakTracker(&_tracker);
  ZYLSpecSetLeakSettings(1, 0);
  ZYLSpecObject* pad = StartUp("DaTracked");
  ASSERT_FALSE(_tracker.calls.empty());
  EXPECT_EQ(_tracker.calls.front(), "Init 0");
  EXPECT_NE(std::find(_tracker.calls.begin(), _tracker.calls.end(), "InitEntry ZYLSpecRoot"), _tracker.calls.end());
  _tracker.calls.clear();
  pad->AddRef();
  pad->Release();
  EXPECT_EQ(_tracker.calls, (std::vector<std::string>{"Counter 1", "Counter 2"}));
  // Stops tracking now, without waiting for the fixture destructor.
  ZYLSpecSetLeakSettings(0, 0);
}

TEST_F(DebugAids, AFollowedFeatureThatOutlivesItsPhysicalRemovalIsDumped) {
  ZYLSpecObject* pad = StartUp("DaSurvivor");
  ZYLSpecObject* kept = pad->Instanciate("Kept");
  ZYLSpecObject* gone = pad->Instanciate("Gone");
  kept->AddRef();  // somebody still holds it after its removal
  ZYLSpecSetLeakTracker(&_tracker);
  // The object already exists, so its own serial number serves as the tag, with tracking on.
  ZYLSpecSetLeakSettings(1, kept->GetSerialNumber());
  int n = _container->NewTransaction();
  kept->remove();
  gone->remove();
  // Cleared after the removals, so the count below covers the commit alone.
  _tracker.calls.clear();
  ChannelCapture purify(ZYLSpecChannel::Purify);
  _container->CommitTransaction(n);  // the removals become final
  const std::string text = purify.Text();
  // Two features are removed, but one dump is expected: "Kept" is tagged and still referenced,
  // "Gone" is neither.
  EXPECT_EQ(std::count(_tracker.calls.begin(), _tracker.calls.end(), "DumpExtension"), 1);
  EXPECT_NE(text.find("ZYLSpecRoot::PhysicalRemove de IsRemoved_Kept"), std::string::npos) << text;
  EXPECT_EQ(text.find("IsRemoved_Gone"), std::string::npos) << text;
  ZYLSpecSetLeakSettings(0, 0);
  // Balances the AddRef above, after tracking is off.
  kept->Release();
}
