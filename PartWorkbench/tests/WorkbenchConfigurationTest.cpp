// The part workbench as the frame finds and asks it: the factory on the
// frame object, the configuration's headers, its toolbars and menus under
// each layout, and the workbench entered through the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PrtCfg.h"
#include "WorkbenchDump.h"
#include "ZYLApplicationFrame.h"
#include "ZYLCommandHeader.h"
#include "ZYLFrameDriver.h"
#include "ZYLFrmWorkshops.h"
#include "ZYLIPrtCfgConfigurationFactory.h"
#include "ZYLIPrtWksConfiguration.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModelHeader.h"

namespace {

// Common ground of the tests: a clean environment, a running frame and an empty header list before
// each one. The two helpers reach the workbench as the frame does, through the factory interface
// on the frame object, so the tests do not name the implementing classes to get at it.
class WorkbenchConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A value inherited from the shell would change the layout or add starters, so the three
    // variables are cleared before the frame is set up.
    for (const char* variable : {"OLD_PRT_WORKSHOP", "OPENFEATURE_QRV3", "AXIS_SYSTEM"}) unsetenv(variable);
    ZYLFrameDriver::Setup();
    // Empties the list so that the checks on the order and number of headers see those of the
    // current test alone.
    ZYLCommandHeader::ResetList();
  }
  void TearDown() override { ZYLFrameDriver::Teardown(); }
  // The frame's part workbench factory.
  static ZYLIPrtCfgConfigurationFactory_var Factory() {
    // The handler asks the frame object for the interface and is empty when the object does not
    // answer it; the tests assert on that before going on.
    return ZYLIPrtCfgConfigurationFactory_var(static_cast<ZYLBaseUnknown*>(ZYLApplicationFrame::GetFrame()));
  }
  // Returns an empty handler when there is no factory or nothing was made, so callers have to
  // check it.
  static ZYLIPrtWksConfiguration_var Configuration() {
    ZYLIPrtCfgConfigurationFactory_var factory = Factory();
    if (!factory) return ZYLIPrtWksConfiguration_var();
    ZYLBaseUnknown* made = factory->Create(ZYLUnicodeString(ZYLIPrtWksConfiguration::ClassName()));
    ZYLIPrtWksConfiguration_var configuration(made);
    // The handler has its own reference by now; this gives back the one that came with Create, and
    // without it each configuration would outlive its test.
    if (made) made->Release();
    return configuration;
  }
};

// Reads a whole expected dump from the "golden" folder, under the directory named by the variable
// or under the working directory. A file that cannot be opened gives an empty text, so the
// comparison fails there instead of the test stopping here.
std::string Golden(const char* iName) {
  const char* folder = std::getenv("ZYL_TEST_SOURCE_DIR");
  std::ifstream in(std::string(folder ? folder : ".") + "/golden/" + iName);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Collects the direct children in chain order, not what lies deeper; a null access gives an empty
// list.
std::vector<std::string> Names(const ZYLCmdAccess* iAccess) {
  std::vector<std::string> names;
  if (iAccess)
    for (const auto& child : iAccess->GetChildren()) names.emplace_back(child->GetName().CastToCharPtr());
  return names;
}


// The name has to match exactly: another case, a space before or after it and a shortened form are
// all refused.
TEST_F(WorkbenchConfigurationTest, TheFactorySupportsExactlyTheWorkbenchName) {
  ZYLIPrtCfgConfigurationFactory_var factory = Factory();
  ASSERT_TRUE(factory);
  const struct {
    const char* _name;
    bool _supported;
  } cases[] = {{"PrtCfg", true}, {"prtcfg", false}, {"PRTCFG", false}, {"PrtCfg ", false}, {" PrtCfg", false},
               {"", false},      {"PrtCf", false}};
  for (const auto& c : cases) EXPECT_EQ(factory->Support(ZYLUnicodeString(c._name)) == ZYLTrue, c._supported) << c._name;
  EXPECT_STREQ(PrtCfgFactory::MetaObject()->GetFrameworkName(), "PartConfiguration");
  EXPECT_EQ(PrtCfgFactory::MetaObject()->GetTypeOfClass(), 2);
}

// Each Create makes a new configuration; an interface it does not answer
// gives none; with no part in the editor it is made all the same.
TEST_F(WorkbenchConfigurationTest, CreateMakesOneConfigurationPerCallThroughTheNamedInterface) {
  ZYLIPrtCfgConfigurationFactory_var factory = Factory();
  ASSERT_TRUE(factory);
  ZYLIPrtWksConfiguration_var first = Configuration();
  ZYLIPrtWksConfiguration_var second = Configuration();
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  // Compares the implementations behind the handlers, because different handler pointers alone
  // would not prove two objects.
  EXPECT_NE(first->GetImpl(0), second->GetImpl(0));
  EXPECT_STREQ(first->GetAddinInterfaceName(), "ZYLIPrtCfgAddin");
  EXPECT_STREQ(second->GetAddinInterfaceName(), first->GetAddinInterfaceName());
  for (const char* other : {"ZYLIWorkshop", "ZYLIPrtCfgAddin", "NoSuchInterface", ""})
    EXPECT_EQ(factory->Create(ZYLUnicodeString(other)), nullptr) << other;
  // The configuration adds nothing to either list, so both are still empty after the call.
  ZYLRawCollPV interfaces, substitutes;
  first->ListInterfaceSubstitutions(&interfaces, &substitutes);
  EXPECT_EQ(interfaces.Size(), 0);
  EXPECT_EQ(substitutes.Size(), 0);
}

// The 31 headers, in order, with their classes, library, arguments and
// kinds; the fillets share one argument, the booleans have one each, and a
// second build hands out the same arguments.
TEST_F(WorkbenchConfigurationTest, BuildHeadersMakesTheThirtyOneHeadersOfThePartCommands) {
  ZYLIPrtWksConfiguration_var configuration = Configuration();
  ASSERT_TRUE(configuration);
  // Goes through the configuration and not straight to ZYLPrtBuildHeaders, so the link between the
  // two is tested as well.
  configuration->BuildCommandHeaders();
  // Written out again with plain numbers for the kinds instead of the enum's names, so a changed
  // value in the source table or the enum shows up here.
  const struct {
    const char* _id;
    const char* _class;
    const char* _argument;
    int _kind;
  } rows[] = {
      {"PadHeader", "ZYLPrtCreatePadCom", nullptr, 1},
      {"PocketHeader", "ZYLPrtCreatePocketCom", nullptr, 3},
      {"HoleHeader", "ZYLPrtCreateHoleCom", nullptr, 4},
      {"ShaftHeader", "ZYLPrtCreateShaftCom", nullptr, 1},
      {"GrooveHeader", "ZYLPrtCreateGrooveCom", nullptr, 3},
      {"CreateStiffener", "ZYLPrtStiffenerCmd", nullptr, 10},
      {"CreateRib", "ZYLPrtRibCmd", nullptr, 1},
      {"SlotHeader", "ZYLPrtSlotCmd", nullptr, 3},
      {"FilletHeader", "ZYLPrtCreateFilletCommand", "PART", 2},
      {"FilletVariable", "ZYLPrtCreateVarFilletCommand", "PART", 2},
      {"FilletFace", "ZYLPrtCreateFaceFilletCommand", "PART", 2},
      {"FilletTritangent", "ZYLPrtCreateTriFilletCommand", "PART", 2},
      {"ChamferHeader", "ZYLPrtCreateChamferCommand", nullptr, 2},
      {"DraftHeader", "ZYLPrtDraftStandardCreateCom", nullptr, 2},
      {"DraftReflect", "ZYLPrtDraftReflectCreateCom", nullptr, 2},
      {"ShellHeader", "ZYLPrtCreateShellCom", nullptr, 2},
      {"ThicknessHeader", "ZYLPrtCreateThickCom", nullptr, 2},
      {"RectangularPatternHeader", "ZYLPrtCreateRectangularPatternCommand", nullptr, 6},
      {"CircularPatternHeader", "ZYLPrtCreateCircularPatternCommand", nullptr, 6},
      {"UserPatternHeader", "ZYLPrtCreateUserPatternCommand", nullptr, 6},
      {"MirrorHeader", "ZYLPrtCreateMirrorCom", nullptr, 2},
      {"CloseSurfaceHeader", "ZYLPrtCreateCloseCom", nullptr, 0},
      {"ThickSurfaceHeader", "ZYLPrtCreateOffsetCom", nullptr, 0},
      {"SplitHeader", "ZYLPrtCreateSplitCom", nullptr, 2},
      {"SewSurfaceHeader", "ZYLPrtCreateSewingCom", nullptr, 2},
      {"BoolAssemble", "ZYLBoolCom", "ASSEMBLE", 2},
      {"BoolAdd", "ZYLBoolCom", "ADD", 2},
      {"BoolRemove", "ZYLBoolCom", "REMOVE", 2},
      {"BoolIntersect", "ZYLBoolCom", "INTERSECT", 2},
      {"BoolTrim", "ZYLPrtCreateTrimCom", nullptr, 2},
      {"BoolRemoveLump", "ZYLPrtCreateRemLumpCom", nullptr, 2},
  };
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.emplace_back(row._id);
  std::vector<std::string> listed;
  for (const ZYLString& id : ZYLCommandHeader::GetHeaderIds()) listed.emplace_back(id.CastToCharPtr());
  // Comparing the whole lists checks order, number and absence of extra ids in one step.
  EXPECT_EQ(listed, ids);
  std::vector<void*> arguments;
  for (const auto& row : rows) {
    // The cast fails for a header of the base class, so this also proves the type made for each
    // id.
    auto* header = dynamic_cast<ZYLPrtModelHeader*>(ZYLCommandHeader::GetHeaderFromList(ZYLString(row._id)));
    ASSERT_NE(header, nullptr) << row._id;
    EXPECT_STREQ(header->GetClass().CastToCharPtr(), row._class) << row._id;
    EXPECT_STREQ(header->GetLibraryName().CastToCharPtr(), "SolidFeaturesUI") << row._id;
    EXPECT_EQ(header->GetKind(), row._kind) << row._id;
    // The header hands back a void*; the cast is right because the builder's table stores nothing
    // but ZYLString addresses or null.
    auto* argument = static_cast<ZYLString*>(header->GetArgument());
    if (row._argument) {
      ASSERT_NE(argument, nullptr) << row._id;
      EXPECT_STREQ(argument->CastToCharPtr(), row._argument) << row._id;
    } else {
      EXPECT_EQ(argument, nullptr) << row._id;
    }
    // Keeps the addresses, null ones included, so that index i stays in step with row i for the
    // checks on sharing below.
    arguments.push_back(argument);
    EXPECT_STREQ(header->GetResourceFile(0).CastToCharPtr(), "ZYLPrtModelHeader");
    EXPECT_STREQ(header->GetResourceFile(-1).CastToCharPtr(), "ZYLPrtModelHeader");
    EXPECT_STREQ(header->GetResourceFile(1).CastToCharPtr(), "ZYLMMUIModelHeader");
    EXPECT_STREQ(header->GetResourceFile(2).CastToCharPtr(), "ZYLCommandHeader");
    EXPECT_STREQ(header->GetFW(), "PartConfiguration");
  }
  // Fillets (rows 9 to 12): one object; booleans (26 to 29): four.
  EXPECT_EQ(std::set<void*>(arguments.begin() + 8, arguments.begin() + 12).size(), 1u);
  EXPECT_EQ(std::set<void*>(arguments.begin() + 25, arguments.begin() + 29).size(), 4u);
  // With one fillet argument and four different boolean ones, this rules out that the fillets'
  // string is also that of "BoolAssemble".
  EXPECT_NE(arguments[8], arguments[25]);
  // A second build replaces the headers and keeps the arguments.
  configuration->BuildCommandHeaders();
  // Still 31 and not 62: a header made under an existing id takes the place of the older one.
  EXPECT_EQ(ZYLCommandHeader::GetHeaderCount(), 31);
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(ZYLCommandHeader::GetHeaderFromList(ZYLString(rows[i]._id))->GetArgument(), arguments[i]) << rows[i]._id;
  // A copy is still a part header.
  ZYLHandler<ZYLCommandHeader> copy(ZYLCommandHeader::GetHeaderFromList(ZYLString("PadHeader"))->Clone(), ZYLAdopt);
  auto* copied = dynamic_cast<ZYLPrtModelHeader*>(copy.Get());
  ASSERT_NE(copied, nullptr);
  // Kind 1 is that of the pad's row, so the copy carried over the data and not just the type.
  EXPECT_EQ(copied->GetKind(), 1);
}

// Each layout's whole tree, against its dump.
TEST_F(WorkbenchConfigurationTest, TheAccessTreesOfBothLayoutsHoldTheirToolbarsAndMenus) {
  // Three trees are built from one configuration, with the layout variable absent, defined and
  // absent again.
  ZYLIPrtWksConfiguration_var configuration = Configuration();
  ASSERT_TRUE(configuration);
  std::unique_ptr<ZYLCmdWorkbench> current(configuration->BuildAccessTree());
  ASSERT_NE(current, nullptr);
  // The dump covers the whole tree; the shorter checks on names that follow point to the toolbar
  // at fault when it differs.
  EXPECT_EQ(DumpWorkbench(*current), Golden("current-layout.txt"));
  EXPECT_EQ(Names(current.get()),
            (std::vector<std::string>{"PrtSelect", "PrtTools", "PrtSketch", "PrtSketchBasedFeature",
                                      "PrtDressupFeature", "PrtSurfaceBasedFeature", "PrtTransformationFeature",
                                      "PrtConstraints", "PrtBooleanOperation", "PrtSketchBasedFeature2",
                                      "PrtSurfaceBasedFeature2", "PrtWireframe1", "PrtWireframe2", "PrtAnalysis"}));
  // Entries read as name, ">" and header. There is just the sketch, as "OPENFEATURE_QRV3" was
  // cleared in SetUp.
  EXPECT_EQ(ZYLFrameDriver::AccessEntries(current->Find("PrtSketch")),
            std::vector<std::string>{"Sketch>SketchHeader"});
  // Whatever its value, the variable selects the previous layout.
  setenv("OLD_PRT_WORKSHOP", "", 1);
  std::unique_ptr<ZYLCmdWorkbench> previous(configuration->BuildAccessTree());
  // Removed straight after the build, so that the third tree below is read without it.
  unsetenv("OLD_PRT_WORKSHOP");
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(DumpWorkbench(*previous), Golden("previous-layout.txt"));
  EXPECT_EQ(Names(previous.get()), (std::vector<std::string>{"PrtSketchBasedFeature", "PrtDressupFeature",
                                                             "PrtWireframe", "PrtTools", "TransformationFeature"}));
  // Read at each call: back to the current layout.
  std::unique_ptr<ZYLCmdWorkbench> again(configuration->BuildAccessTree());
  // Equal in content but, by the next line, not the same object: a tree is built anew at each
  // call.
  EXPECT_EQ(DumpWorkbench(*again), DumpWorkbench(*current));
  EXPECT_NE(again.get(), current.get());
}

// The two variables read once per process, in a process of their own each:
// what "INSERT" and "PrtSketch" read, and that a later change is not seen.
TEST_F(WorkbenchConfigurationTest, TheAddedStartersFollowTheVariablesAsFirstRead) {
  // The "threadsafe" style runs the test program afresh for the child instead of only forking. A
  // plain fork would inherit variables that this process may already have read, and the cases
  // could not set them first.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Per case: the variables defined before the first build, the entries expected right after the
  // sketch in "INSERT", and the whole content of "PrtSketch".
  const struct {
    const char* _name;
    std::vector<const char*> _defined;
    std::vector<std::string> _insertAfterSketch;
    std::vector<std::string> _sketch;
  } cases[] = {
      {"none", {}, {"NewSeparator001"}, {"Sketch>SketchHeader"}},
      {"axis", {"AXIS_SYSTEM"}, {"AxisSystem>Create3DAxisSystem", "NewSeparator001"}, {"Sketch>SketchHeader"}},
      {"open",
       {"OPENFEATURE_QRV3"},
       {"OpenFeature>ZYLCreateOpenFeature", "NewSeparator001"},
       {"Sketch>SketchHeader", "OpenFeature>ZYLCreateOpenFeature"}},
      {"both",
       {"OPENFEATURE_QRV3", "AXIS_SYSTEM"},
       {"OpenFeature>ZYLCreateOpenFeature", "AxisSystem>Create3DAxisSystem", "NewSeparator001"},
       {"Sketch>SketchHeader", "OpenFeature>ZYLCreateOpenFeature"}},
  };
  for (const auto& c : cases) {
    // Runs in the child process and ends it, so what it does to the environment does not reach the
    // next case.
    const auto check = [&c] {
      for (const char* variable : c._defined) setenv(variable, "1", 1);
      // Takes from "INSERT" as many entries after the sketch as the case expects. With the sketch
      // at index 3 and three expected entries, it copies indexes 4 to 6.
      const auto read = [&c](const std::unique_ptr<ZYLCmdWorkbench>& iTree, std::vector<std::string>& oInsert,
                           std::vector<std::string>& oSketch) {
        std::vector<std::string> insert = ZYLFrameDriver::AccessEntries(iTree->GetMenu()->Find("INSERT"));
        size_t sketch = 0;
        while (sketch < insert.size() && insert[sketch] != "Sketch>SketchHeader") ++sketch;
        // Both ends are held to the size of the list, so a missing sketch or a short menu gives
        // fewer entries and a failed comparison, not a read past the end.
        oInsert.assign(insert.begin() + static_cast<long>(std::min(sketch + 1, insert.size())),
                       insert.begin() + static_cast<long>(std::min(sketch + 1 + c._insertAfterSketch.size(), insert.size())));
        oSketch = ZYLFrameDriver::AccessEntries(iTree->Find("PrtSketch"));
      };
      // Made directly, without the factory; the builds below are the first in this process, so the
      // variables are read with the case's values.
      auto configuration = ZYLMake<PrtCfg>();
      std::unique_ptr<ZYLCmdWorkbench> first(configuration->BuildAccessTree());
      std::vector<std::string> insert, sketch;
      read(first, insert, sketch);
      bool ok = insert == c._insertAfterSketch && sketch == c._sketch;
      // Changed later in the process: not seen.
      for (const char* variable : {"OPENFEATURE_QRV3", "AXIS_SYSTEM"}) {
        // Flips each variable, so that a second reading would show in all four cases. For "axis",
        // "AXIS_SYSTEM" goes away and "OPENFEATURE_QRV3" appears.
        if (std::getenv(variable))
          unsetenv(variable);
        else
          setenv(variable, "1", 1);
      }
      std::unique_ptr<ZYLCmdWorkbench> second(configuration->BuildAccessTree());
      read(second, insert, sketch);
      ok = ok && insert == c._insertAfterSketch && sketch == c._sketch;
      // The previous layout reads neither.
      setenv("OLD_PRT_WORKSHOP", "1", 1);
      std::unique_ptr<ZYLCmdWorkbench> previous(configuration->BuildAccessTree());
      // Five toolbars identify the previous layout, and neither optional starter may be found in
      // it, whatever was read before.
      ok = ok && previous->GetChildren().size() == 5 && !previous->Find("OpenFeature") && !previous->Find("AxisSystem");
      // The parent sees only how the child ended, so all the checks are gathered in one flag and
      // returned as the exit code, 0 for success.
      std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "") << c._name;
  }
}

// The previous layout built first leaves the two variables unread: defined
// after it, they still add their starters to the current layout.
TEST_F(WorkbenchConfigurationTest, ThePreviousLayoutLeavesTheAddedStartersUnread) {
  // Needs a fresh process for the same reason as the test above: an earlier test may already have
  // caused the first reading.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto check = [] {
    // The order is the point of the test: the previous layout is built while the two variables are
    // absent, and they are defined only afterwards. Had that build read them, the current layout
    // would lack both starters.
    auto configuration = ZYLMake<PrtCfg>();
    setenv("OLD_PRT_WORKSHOP", "1", 1);
    std::unique_ptr<ZYLCmdWorkbench> previous(configuration->BuildAccessTree());
    unsetenv("OLD_PRT_WORKSHOP");
    setenv("OPENFEATURE_QRV3", "1", 1);
    setenv("AXIS_SYSTEM", "1", 1);
    std::unique_ptr<ZYLCmdWorkbench> current(configuration->BuildAccessTree());
    const std::vector<std::string> sketch = ZYLFrameDriver::AccessEntries(current->Find("PrtSketch"));
    // Five and fourteen toolbars show that the layouts changed over; the rest shows that both
    // starters arrived, one in the toolbar and one in the menu.
    const bool ok = previous->GetChildren().size() == 5 && current->GetChildren().size() == 14 &&
                    sketch == std::vector<std::string>{"Sketch>SketchHeader", "OpenFeature>ZYLCreateOpenFeature"} &&
                    current->GetMenu()->Find("AxisSystem") != nullptr;
    std::exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

// Entered through the frame by name: the headers are the frame's, the tree
// is kept, and the initialisation ran (without an editor: nothing to do).
TEST_F(WorkbenchConfigurationTest, TheFrameEntersTheWorkbenchByName) {
  ZYLFrmWorkshops* workshops = ZYLApplicationFrame::GetFrame()->GetWorkshops();
  ASSERT_NE(workshops, nullptr);
  // The frame's lookup is as strict on case as the factory: "prtcfg" enters nothing, and the count
  // of 1 below confirms that no workbench was kept for it.
  EXPECT_EQ(workshops->EnterWorkbench(ZYLUnicodeString("prtcfg"), ZYLIPrtWksConfiguration::ClassName()), 0);
  ASSERT_EQ(workshops->EnterWorkbench(ZYLUnicodeString("PrtCfg"), ZYLIPrtWksConfiguration::ClassName()), 1);
  ASSERT_EQ(workshops->GetWorkbenchCount(), 1);
  // Counted from 1, so this is the first and only tree.
  ZYLCmdWorkbench* tree = workshops->GetWorkbenchTree(1);
  ASSERT_NE(tree, nullptr);
  EXPECT_STREQ(tree->GetName().CastToCharPtr(), "PrtCfg");
  EXPECT_EQ(tree->GetPriority(), 1);
  EXPECT_STREQ(tree->GetTitle().ConvertToChar(), "Solid Shaping");
  ASSERT_NE(tree->GetMenu(), nullptr);
  EXPECT_STREQ(tree->GetMenu()->GetName().CastToCharPtr(), "PartMenu");
  // The test builds no headers itself and the list was emptied in SetUp, so entering the workbench
  // must have made them.
  EXPECT_EQ(ZYLCommandHeader::GetHeaderCount(), 31);
  // Answers 1 for the workbench and 0 for an unknown or null name.
  EXPECT_EQ(ZYLInitializeWorkbench("PrtCfg"), 1);
  EXPECT_EQ(ZYLInitializeWorkbench("NoSuchWorkbench"), 0);
  EXPECT_EQ(ZYLInitializeWorkbench(nullptr), 0);
}

}  // namespace
