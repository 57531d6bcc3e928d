// The debugging hook hands the startups and containers that the
// "ZYLSpecDbg_..." variables select to the platform's debug registry, only
// while "SpecPurify" is on.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLDebugPointers.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecDebugPointer.h"

#include <cstdlib>

namespace {

// The container test opens its session under this name and closes it under the same one, so both
// calls must keep sharing it.
constexpr const char* kDebugPointerSession = "debug pointer session";

// Clear unsets each name listed here. A variable the tests set but this list lacks would carry its
// selection into later cases.
constexpr const char* kVariables[] = {
    "ZYLSpecDbg_ObjectType",      "ZYLSpecDbg_ObjectIntf",      "ZYLSpecDbg_ObjectName",
    "ZYLSpecDbg_Load_ObjectType", "ZYLSpecDbg_Load_ObjectIntf", "ZYLSpecDbg_Load_ObjectName",
    "ZYLSpecDbg_ContType",        "ZYLSpecDbg_ContIntf",        "ZYLSpecDbg_ContDocName"};

// The environment, the values read from it and the registry all outlive a test, so the fixture
// clears them both before and after each one.
class DebugPointer : public FeatureTest {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  // The variables are unset before the reread, which then finds no filter. The registry is emptied
  // last.
  static void Clear() {
    for (const char* name : kVariables) unsetenv(name);
    ZYLSpecDebugPointerReread();
    ZYLResetDebugPointers();
  }
  // Nothing is cleared here, so successive calls add up: selecting a type and then a name leaves
  // both filters set. The 1 lets setenv replace a value already there.
  static void Select(const char* iName, const char* iValue) {
    setenv(iName, iValue, 1);
    ZYLSpecDebugPointerReread();
  }
  // An entry counts only if it has the object's address and 50 in both numbers. The same object
  // registered with other numbers is reported as absent.
  static bool Registered(const void* iObject) {
    for (const ZYLDebugPointer& entry : ZYLGetDebugPointers())
      if (entry._object == iObject && entry._first == 50 && entry._second == 50) return true;
    return false;
  }
};

TEST_F(DebugPointer, AStartupOfTheSelectedTypeIsRegisteredAtItsCreation) {
  // The filter and the trace channel must both be set before StartUp, because the hook is expected
  // to act during the creation itself.
  Select("ZYLSpecDbg_ObjectType", "DpHole");
  TraceCapture capture("SpecPurify");
  ZYLSpecObject* hole = StartUp("DpHole");
  ZYLSpecObject* box = StartUp("DpBox");
  const std::string text = capture.Text();
  EXPECT_TRUE(Registered(hole));
  EXPECT_FALSE(Registered(box));
  EXPECT_EQ(ZYLGetDebugPointers().size(), 1u);
  EXPECT_TRUE(Contains(text, "#ZYLSpecAddPointerForDebug# on 0x")) << text;
  EXPECT_TRUE(Contains(text, "                          type=DpHole\n")) << text;
  // Only the type filter is set, and the trace then shows a type= line but no name=.
  EXPECT_FALSE(Contains(text, "name=")) << text;
}

TEST_F(DebugPointer, EveryFilterSetMustMatch) {
  // Made with no filter set and the channel off, so its creation registers nothing. The cases
  // below call the hook by hand.
  ZYLSpecObject* hole = StartUp("DpHole");
  struct Case {
    const char* _variable;
    const char* _value;
    int _mode;
    unsigned char _registered;
  };
  // The third value is the mode handed to the hook, the last the answer expected. The Load type
  // filter selects in mode 1 but not in mode 0, and the plain type filter does not select in mode
  // 2.
  const Case cases[] = {
      {"ZYLSpecDbg_ObjectName", "DpHole", 0, 1},
      {"ZYLSpecDbg_ObjectName", "Other", 0, 0},
      {"ZYLSpecDbg_ObjectIntf", "ZYLISpecObject", 0, 1},
      {"ZYLSpecDbg_ObjectIntf", "ZYLINoSuchInterface", 0, 0},
      // The filters of the other mode select nothing.
      {"ZYLSpecDbg_Load_ObjectType", "DpHole", 0, 0},
      {"ZYLSpecDbg_Load_ObjectType", "DpHole", 1, 1},
      {"ZYLSpecDbg_ObjectType", "DpHole", 2, 0},
  };
  TraceCapture capture("SpecPurify");
  for (const Case& c : cases) {
    // Without this, the registration made by the first case would still be found in the second,
    // which expects none.
    Clear();
    Select(c._variable, c._value);
    EXPECT_EQ(ZYLSpecAddPointerForDebug(hole, c._mode), c._registered) << c._variable << "=" << c._value;
    EXPECT_EQ(Registered(hole), c._registered != 0) << c._variable;
  }
  // Type and name together: both must hold.
  Clear();
  Select("ZYLSpecDbg_ObjectType", "DpHole");
  Select("ZYLSpecDbg_ObjectName", "Other");
  EXPECT_EQ(ZYLSpecAddPointerForDebug(hole, 0), 0);
}

TEST_F(DebugPointer, NothingWhileTheChannelIsOffOrWithoutObject) {
  Select("ZYLSpecDbg_ObjectType", "DpHole");
  ZYLSpecObject* hole = StartUp("DpHole");
  // The filter matches here, and the channel being off is what gives 0. The null object is then
  // tried with the channel on.
  EXPECT_EQ(ZYLSpecAddPointerForDebug(hole, 0), 0);
  TraceCapture capture("SpecPurify");
  EXPECT_EQ(ZYLSpecAddPointerForDebug(nullptr, 0), 0);
  EXPECT_TRUE(ZYLGetDebugPointers().empty());
}

// A feature container as it lives on a container entity's plug.
TEST_F(DebugPointer, AContainerIsSelectedByTypeAndInterface) {
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kDebugPointerSession, session), S_OK);
  ZYLMOExtTestPlugIn plugIn;  // makes the plugs and gives them up with their entities
  ZYLBaseUnknown* plug = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  ASSERT_NE(plug, nullptr);
  // The hook is given the plug, but the registry is expected to hold the implementation behind it,
  // or the plug itself when there is none.
  ZYLBaseUnknown* impl = plug->GetImpl() ? plug->GetImpl() : plug;
  ASSERT_TRUE(impl->IsAKindOf("ZYLFeatCont"));
  struct Case {
    const char* _variable;
    const char* _value;
    unsigned char _registered;
  };
  // Each case is set on top of a matching ContType, so the second filter alone decides the result.
  const Case cases[] = {
      {"ZYLSpecDbg_ContIntf", "ZYLIFeatPlug", 1},
      {"ZYLSpecDbg_ContIntf", "ZYLINoSuchInterface", 0},
      // No document, no current document: no name to match.
      {"ZYLSpecDbg_ContDocName", "Watched.ZYLPart", 0},
  };
  {
    TraceCapture capture("SpecPurify");
    Select("ZYLSpecDbg_ContType", impl->IsA());
    EXPECT_EQ(ZYLSpecAddPointerForDebug(plug, 1), 1);
    EXPECT_TRUE(Registered(impl));
    for (const Case& c : cases) {
      // Clear drops the type filter as well, which is why it is selected again for each case.
      Clear();
      Select("ZYLSpecDbg_ContType", impl->IsA());
      Select(c._variable, c._value);
      EXPECT_EQ(ZYLSpecAddPointerForDebug(plug, 1), c._registered) << c._variable << "=" << c._value;
      EXPECT_EQ(Registered(impl), c._registered != 0) << c._variable;
    }
    // Without the type variable the container variables select nothing.
    Clear();
    Select("ZYLSpecDbg_ContIntf", "ZYLIFeatPlug");
    EXPECT_EQ(ZYLSpecAddPointerForDebug(plug, 1), 0);
  }
  // The models go while the plug-in is still alive, since it gives up their plugs with the
  // entities.
  ZYLMOModel::DeleteAll();
  Delete_Session(kDebugPointerSession, 0, 0);
}

}  // namespace
