// The reference-count leak tracker of feature objects: the leak and follow
// files, the counts it keeps, and the lines that destroyed objects take out.
#include "FeatureFixture.h"
#include "ZYLEnv.h"
#include "ZYLFMIMlkTracker.h"
#include "ZYLSpecLeakTracking.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {
// Runs the leak tracker from switching it on to the files it writes. The fixture sends those files
// to a folder of its own and installs the tracker's hooks; the tests then create features, change
// their reference counts, call FindLeaks and search the files, read back whole as text, for lines
// that carry a feature's serial number. Tracking has to be on before the objects of interest are
// made. The last test needs no fixture, as it sorts stack frames given as plain strings.
std::string Read(const std::string& iFile) {
  std::ifstream in(iFile);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The tracker on, its files in a folder of the test's own; everything put
// back afterwards.
class LeakTracker : public FeatureTest {
 protected:
  // The variables are set before the tracker is first used, as its paths follow from them: "run"
  // in _folder gives run.mlk. The process id and the test name keep tests that run side by side
  // out of each other's folder.
  LeakTracker()
      : _folder(std::filesystem::temp_directory_path() /
                ("fm_leaks_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(_folder);
    ZYLPutEnv(("DUD_ODT_OUT=" + _folder.string()).c_str());
    ZYLPutEnv("DUD_ODT_SLASH=/");
    ZYLPutEnv("ODT_FILE=run");
    ZYLFMIMlkTracker::Reset();
    _previous = ZYLSpecSetLeakTracker(ZYLFMIMlkTracker::Hooks());
  }
  ~LeakTracker() override {
    // Tracking ends before the previous hooks return and the folder goes. This body runs ahead of
    // the base fixture's destructor, so whatever that one destroys is no longer tracked here.
    ZYLSpecSetLeakSettings(0, 0);
    ZYLFMIMlkTracker::Reset();
    ZYLSpecSetLeakTracker(_previous);
    ZYLPutEnv("DUD_ODT_OUT=");
    ZYLPutEnv("DUD_ODT_SLASH=");
    ZYLPutEnv("ODT_FILE=");
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }
  // Switches the tracker on (following iTag); the next object sets it up.
  void On(int32_t iTag = 0) { ZYLSpecSetLeakSettings(1, iTag); }
  // The closing colon keeps tag 12 from matching the line of tag 123.
  std::string Line(const ZYLSpecObject* iFeature) {
    return "Tag:" + std::to_string(iFeature->GetSerialNumber()) + ":";
  }

  std::filesystem::path _folder;
  ZYLSpecLeakTracker* _previous = nullptr;
};
}  // namespace

TEST_F(LeakTracker, CountsAboveOneAreWrittenAndDestroyedObjectsLeaveTheFile) {
  On();
  ZYLSpecObject* pad = StartUp("LkPad");
  ZYLSpecObject* held = pad->Instanciate("Held");
  ZYLSpecObject* once = pad->Instanciate("Once");
  held->AddRef();
  held->AddRef();
  held->AddRef();  // counts before each: 1, 2, 3
  once->AddRef();  // count before: 1
  const std::string file = ZYLFMIMlkTracker::GetTagFile();
  EXPECT_EQ(file, (_folder / "run.mlk").string());
  EXPECT_FALSE(std::filesystem::exists(_folder / "run.dce"));  // nobody followed

  ZYLFMIMlkTracker::FindLeaks();
  ASSERT_TRUE(ZYLFMIMlkTracker::IsUnloadingLib());
  std::string text = Read(file);
  // The three added references give a Compteur of 2, and "Once", whose count was 1 before its
  // single AddRef, gets no line.
  const std::string heldLine = Line(held) + "IsA:" + held->IsA() + ":Name:Held:Compteur:2\n";
  EXPECT_NE(text.find(heldLine), std::string::npos) << text;
  EXPECT_EQ(text.find(Line(once)), std::string::npos) << text;

  // Its destruction takes its line out, in this process.
  held->Release();
  held->Release();
  held->Release();
  once->Release();
  // The message is sent by hand: the releases above only take back the test's own references, and
  // held is still there to give its serial number.
  ZYLFMIMlkTracker::DestructionMessage(held->GetSerialNumber());
  text = Read(file);
  EXPECT_EQ(text.find(Line(held)), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST_F(LeakTracker, ARemovedNameKeepsThePreviousOne) {
  On();
  ZYLSpecObject* pad = StartUp("LkRemoved");
  ZYLSpecObject* gone = pad->Instanciate("Gone");
  gone->AddRef();  // held beyond its removal
  _container->SetUndoLog(0);
  gone->remove();
  _container->ReleaseRemovedObjects();  // physical removal: "IsRemoved_Gone"
  ASSERT_EQ(Str(gone->GetName()), "IsRemoved_Gone");
  gone->AddRef();
  // After the physical removal the test's own reference is the one left, hence 1 before the first
  // of these calls. The second sees 2, which earns the object a line.
  gone->AddRef();  // counts before: 1, 2
  ZYLFMIMlkTracker::FindLeaks();
  const std::string text = Read(ZYLFMIMlkTracker::GetTagFile());
  EXPECT_NE(text.find(Line(gone) + "IsA:"), std::string::npos) << text;
  EXPECT_NE(text.find(":Name:Gone:"), std::string::npos) << text;
  EXPECT_EQ(text.find("IsRemoved_"), std::string::npos) << text;
  // These take the count from 3 to 0, so gone must not be used after them; its line was looked up
  // before.
  gone->Release();
  gone->Release();
  gone->Release();
}

TEST_F(LeakTracker, TheFollowedObjectGathersItsStacksAndItsExtensionChain) {
  ZYLSpecObject* pad = StartUp("LkFollowed");
  // The tag is a prediction: with a creation count of 7, the next object gets 8. So pad is made
  // first, and nothing else may be created before followed.
  On(ZYLSpecRoot::GetCreationCount() + 1);  // the next object made
  ZYLSpecSetLeakTracker(ZYLFMIMlkTracker::Hooks());  // set up again by that object
  ZYLSpecObject* followed = pad->Instanciate("Followed");
  ASSERT_EQ(followed->GetSerialNumber(), ZYLSpecLeakTag());
  followed->AddRef();
  followed->Release();
  const std::string& trace = ZYLFMIMlkTracker::GetTrace();
  // A search by rfind from position 0 can match only at the very start, so 0 means that the trace
  // begins with this text.
  EXPECT_EQ(trace.rfind(" Debut Pile ", 0), 0u);
  EXPECT_NE(trace.find("\n*** AddRef on tag=" + std::to_string(followed->GetSerialNumber())), std::string::npos);
  EXPECT_NE(trace.find("\n*** Release on tag="), std::string::npos);
  EXPECT_NE(trace.find("\n*** Name:Followed"), std::string::npos);
  EXPECT_NE(trace.find("\n*** AddRef ctr="), std::string::npos);

  ZYLFMIMlkTracker::DumpExtension(followed);
  ZYLFMIMlkTracker::FindLeaksOnExclusiveTag();
  ZYLFMIMlkTracker::FindLeaks();
  const std::string tag = std::to_string(followed->GetSerialNumber());
  const std::string dce = Read(ZYLFMIMlkTracker::GetDceFile());
  EXPECT_NE(dce.find("++++++++++++++++++++++++(:" + tag + ":)"), std::string::npos) << dce;
  EXPECT_NE(dce.find(" Physical Remove on Tag:" + tag + ": -> object Followed is a "), std::string::npos) << dce;
  const std::string mlk = Read(ZYLFMIMlkTracker::GetTagFile());
  EXPECT_NE(mlk.find(" Bilan pour tag : " + tag + " => "), std::string::npos) << mlk;
  ZYLFMIMlkTracker::DestructionMessage(followed->GetSerialNumber());
  EXPECT_EQ(Read(ZYLFMIMlkTracker::GetDceFile()).find(":" + tag + ":"), std::string::npos);
}

TEST(LeakTrackerFrames, HandlersAndKeptFrames) {
  struct Case {
    const char* frame;
    const char* mark;
  };
  // The mark keeps one character of an operator, so "!=" gives "operator!" while "==" gets the
  // same mark as "=". A member such as Get falls to "?", and a frame outside the handler class
  // gives null.
  const Case cases[] = {
      {"ZYLBaseUnknown_var::operator=(ZYLBaseUnknown*)", "Handler operator="},
      {"ZYLBaseUnknown_var::operator!=(x)", "Handler operator!"},
      {"ZYLBaseUnknown_var::operator==(x)", "Handler operator="},
      {"ZYLBaseUnknown_var::CastTo()", "Handler CastTo"},
      {"ZYLBaseUnknown_var::ZYLBaseUnknown_var()", "Handler construction"},
      {"ZYLBaseUnknown_var::~ZYLBaseUnknown_var()", "Handler destruction"},
      {"ZYLBaseUnknown_var::Get()", "Handler ?"},
      {"ZYLSpecObject::remove(int, int)", nullptr},
  };
  for (const Case& c : cases) {
    const char* mark = ZYLFMIMlkTracker::Handler(c.frame);
    // Null is turned into text first, as a std::string must not be built from a null pointer.
    EXPECT_EQ(mark ? std::string(mark) : "null", c.mark ? std::string(c.mark) : "null") << c.frame;
  }
  EXPECT_FALSE(ZYLFMIMlkTracker::Keep("main"));
  EXPECT_FALSE(ZYLFMIMlkTracker::Keep("_start"));
  EXPECT_FALSE(ZYLFMIMlkTracker::Keep("ZYLStackTrace: x"));
  EXPECT_TRUE(ZYLFMIMlkTracker::Keep("ZYLSpecObject::remove(int, int)"));
  const std::string stack = ZYLFMIMlkTracker::PrintCallStack("AddRef", 4, "++");
  EXPECT_EQ(stack.rfind("\n*** AddRef ctr=4 ++", 0), 0u) << stack;
  EXPECT_EQ(stack.back(), '\n');
}
