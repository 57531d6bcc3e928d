// The viewer workbench: the 40 headers it declares (class, library, command,
// what is set on each), that a rebuild leaves the frame with the same 40,
// its access tree (toolbars, menus, the interoperability entries that follow
// Web_ZOD), its substitutions, and its factory found through the frame.
#include "Mockview.h"
#include "ZYLFrameDriver.h"
#include "ZYLFrmWorkshops.h"
#include "ZYLIPRDWorkshopConfiguration.h"
#include "ZYLISelectMove3D.h"
#include "ZYLMockupHeaders.h"
#include "ZYLNavigMessageHeader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives each test a freshly set up frame and an environment without Web_ZOD, on which the menu
// tree depends. The tests get the workbench through the frame by its name, as Make does, so they
// also exercise the lookup of its factory.
class MockviewWorkbench : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLFrameDriver::Setup();
    // A value inherited from the calling shell would add the interoperability entries and break
    // the case that expects them absent.
    unsetenv("Web_ZOD");
  }
  void TearDown() override {
    // The environment belongs to the whole process and would otherwise carry the last value set by
    // a test into the next one.
    unsetenv("Web_ZOD");
    ZYLFrameDriver::Teardown();
  }
  // A new Mockview seen as the product workshop's configuration.
  static ZYLIPRDWorkshopConfiguration_var Make() {
    // The handle adopts the reference that creation returns, so the tests release nothing
    // themselves. An unknown name would leave the handle empty, which the tests catch with
    // ASSERT_TRUE where they check it first.
    ZYLBaseUnknown* made = ZYLApplicationFrame::GetFrame()->GetWorkshops()->CreateByName(
        ZYLUnicodeString("Mockview"), "ZYLIPRDWorkshopConfiguration");
    return ZYLIPRDWorkshopConfiguration_var(made, ZYLAdopt);
  }
};

// The names of the children of an access, in order.
std::vector<std::string> Names(const ZYLCmdAccess* iAccess) {
  std::vector<std::string> names;
  for (const auto& child : iAccess->GetChildren()) names.emplace_back(child->GetName().CastToCharPtr());
  return names;
}

// Gives one string per entry: "name>command" for an entry that starts a command, as in
// "ToolsCache>CacheContent", and the bare name for a separator, as in "SeparTools".
std::vector<std::string> Entries(const ZYLCmdAccess* iAccess) { return ZYLFrameDriver::AccessEntries(iAccess); }

// One expected header. A null library and an empty one differ: null only asks that some library
// and class are named, while "" demands that the names are empty. The command is read only when
// the library is not null.
struct HeaderRow {
  const char* _id;
  const char* _class;
  const char* _library;  // "" for none
  const char* _command;
  int _visible;
  int _repeatable;
  int _available;
};

// The declared table; a null library means "another application's" (only
// checked to be named).
const HeaderRow kMockviewRows[] = {
    {"ZYLNavigationHYXCamera", "ZYLNavigationHYXHeader", "MockupAnimation", "ZYLDMUCameraCmd", 1, 0, 1},
    {"ZYLURLInsert", "ZYLNavigationURLHeader", "MarkerLinks", "ZYLURLInsertCmd", 1, 1, 1},
    {"ZYLURLOpen", "ZYLNavigationURLHeader", "MarkerLinks", "ZYLURLOpenCmd", 1, 1, 1},
    {"ZYLNavigationHYXViewpoint", "ZYLNavigationHYXHeader", "MockupCommands", "ZYLDMUNavigationCmd", 1, 1, 1},
    {"Connect", "ZYLNavigationHYXHeader", "MockupInterop", "ZYLDMUConnectCmd", 1, 1, 1},
    {"Disconnect", "ZYLNavigationHYXHeader", "MockupInterop", "ZYLDMUDisconnectCmd", 1, 1, 1},
    {"SimulationReplay", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 0, 1},
    {"ZYLNavigationHYXCurSelection", "ZYLNavigationHYXHeaderWithCSO", "MockupCommands", "ZYLDMUCurrentSelection", 1,
     1, 1},
    {"ZYLNavigationHYXRelObjects", "ZYLNavigationHYXHeaderWithCSO", "MockupCommands", "ZYLDMUCurrentSelection", 1, 1,
     1},
    {"ZYLNavigationHYXText3D", "ZYLNavigationHYXHeader", "Markers", "ZYLMarker3DTextCmd", 1, 1, 1},
    {"ZYLNavigMessage", "ZYLNavigMessageHeader", "MockupCommands", "ZYLMessageTextCmd", 1, 1, 1},
    {"ZYLNavigationHYXGroup", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 1, 1},
    {"QueryNeighbour", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 1, 1},
    {"CacheContent", "ZYLNavigationHYXHeader", "MockupCommands", "ZYLDMUCacheContent", 1, 1, 1},
    {"Scenes", "ZYLMockviewHeader", "MockupBase", "ZYLDMUSceneCmd", 1, 0, 1},
    {"SceneApply", "ZYLNavigationHYXHeader", "SceneObjects", "ZYLWorkSceneApplyCmd", 1, 1, 1},
    {"SpacePartToPartClash", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 1, 1},
    {"SpaceMeasureArc", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 1, 1},
    {"SpaceSection", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 1, 1},
    {"PartCompN", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 1, 1},
    {"SpaceMeasureBetween", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 1, 1},
    {"SpaceMeasureEdge", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 1, 1},
    {"SpaceClash", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 1, 1},
    {"SpaceMeasure", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 1, 1},
    {"SimulationExperiment", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 0, 1},
    {"SimulationCompile", "ZYLNavigationHYXHeader", nullptr, nullptr, 1, 0, 1},
    {"ZYLMarkerLine", "ZYLMarkerHeaderWithView", "Markers", "ZYLMarkerLineCmd", 0, 1, 1},
    {"ZYLMarkerPen", "ZYLMarkerHeaderWithView", "Markers", "ZYLMarkerPenCmd", 0, 1, 1},
    {"ZYLMarkerCircle", "ZYLMarkerHeaderWithView", "Markers", "ZYLMarkerCircleCmd", 0, 1, 1},
    {"ZYLMarkerRectangle", "ZYLMarkerHeaderWithView", "Markers", "ZYLMarkerRectangleCmd", 0, 1, 1},
    {"ZYLMarkerText", "ZYLMarkerHeaderWithView", "Markers", "ZYLMarkerTextCmd", 0, 1, 1},
    {"ZYLMarkerArrow", "ZYLMarkerHeaderWithView", "Markers", "ZYLMarkerArrowCmd", 0, 1, 1},
    {"ZYLMarkerDelete", "ZYLMarkerHeaderWithView", "Markers", "ZYLMarkerDeleteCmd", 0, 1, 0},
    {"ZODWindowCamera", "ZYLDMUWindowHeader", "", "", 0, 1, 1},
    {"ZODWindowScene", "ZYLDMUWindowHeader", "", "", 0, 1, 1},
    {"ZODWindowOn", "ZYLNavigationHYXHeader", "MockupBase", "ZYLDMUActivateCmd", 0, 1, 1},
    {"ZODWindowOff", "ZYLNavigationHYXHeader", "MockupBase", "ZYLDMUDesactivateCmd", 0, 1, 1},
    {"SceneDisplay", "ZYLDMUViewSceneHeader", "", "", 0, 1, 1},
    {"SceneDisplayOn", "ZYLNavigationHYXHeader", "MockupBase", "ZYLDMUSceneDisplayOn", 0, 1, 1},
    {"SceneDisplayOff", "ZYLNavigationHYXHeader", "MockupBase", "ZYLDMUSceneDisplayOff", 0, 1, 1},
};

}  // namespace

// Compares the registered headers with the table, first as a whole by count and order, then row by
// row. A header added to the workbench needs a row at the same place in the table, and the number
// 40 has to follow here and in the other tests that count headers.
TEST_F(MockviewWorkbench, DeclaresItsFortyHeadersAsTabled) {
  ZYLIPRDWorkshopConfiguration_var mockview = Make();
  ASSERT_TRUE(mockview);
  mockview->BuildCommandHeaders();
  // Checks the table itself first, so that a forgotten row shows up as such and not as a fault of
  // the workbench.
  ASSERT_EQ(std::size(kMockviewRows), 40u);
  EXPECT_EQ(ZYLCommandHeader::GetHeaderCount(), 40);
  std::vector<std::string> order;
  for (const ZYLString& id : ZYLCommandHeader::GetHeaderIds()) order.emplace_back(id.CastToCharPtr());
  std::vector<std::string> tabled;
  for (const HeaderRow& row : kMockviewRows) tabled.emplace_back(row._id);
  // The ids are compared as a sequence: a header declared at another place fails here even though
  // each lookup by id below would still succeed.
  EXPECT_EQ(order, tabled);
  for (const HeaderRow& row : kMockviewRows) {
    SCOPED_TRACE(row._id);
    ZYLCommandHeader* header = ZYLCommandHeader::GetHeaderFromList(row._id);
    ASSERT_NE(header, nullptr);
    // Compares the name of the object's own class, so a header made as a base or derived class of
    // the expected one does not pass.
    EXPECT_STREQ(header->GetMetaObject()->IsA(), row._class);
    EXPECT_STREQ(header->GetFW(), "NavigatorHYXUI");
    if (row._library) {
      EXPECT_STREQ(header->GetLibraryName().CastToCharPtr(), row._library);
      EXPECT_STREQ(header->GetClass().CastToCharPtr(), row._command);
    } else {
      // Another application's command: named, never one of ours.
      EXPECT_NE(header->GetLibraryName().GetLengthInChar(), 0);
      EXPECT_NE(header->GetClass().GetLengthInChar(), 0);
    }
    EXPECT_EQ(header->GetVisibility(), row._visible);
    EXPECT_EQ(header->GetRepeatability(), row._repeatable);
    // The qualified call takes the base class's answer even where a header class overrides it, so
    // the column holds the declared availability and not one that depends on the current state of
    // the viewer.
    EXPECT_EQ(ZYLCommandHeader::GetHeaderFromList(row._id)->ZYLCommandHeader::IsAvailable(), row._available);
  }
  // The current-selection and related-objects headers share class, library and command; only this
  // argument tells them apart. It is passed as an untyped pointer, hence the cast back to text.
  const char* related = static_cast<const char*>(
      ZYLCommandHeader::GetHeaderFromList("ZYLNavigationHYXRelObjects")->GetArgument());
  ASSERT_NE(related, nullptr);
  EXPECT_STREQ(related, "RELATED");
  EXPECT_EQ(ZYLCommandHeader::GetHeaderFromList("ZYLNavigationHYXCurSelection")->GetArgument(), nullptr);
  // Other applications' commands are not loaded here: started, their
  // headers give nothing and become unavailable.
  for (const char* other : {"SpaceClash", "SimulationReplay", "QueryNeighbour"}) {
    // This has to follow the loop over the table: the rows expect these headers to be available
    // (1), and the failed start is what turns them to 0.
    EXPECT_EQ(ZYLCommandHeader::GetHeaderFromList(other)->StartCommand(), nullptr) << other;
    EXPECT_EQ(ZYLCommandHeader::GetHeaderFromList(other)->IsAvailable(), 0) << other;
  }
  auto* scene = dynamic_cast<ZYLFrmCheckHeader*>(ZYLCommandHeader::GetHeaderFromList("SceneDisplay"));
  ASSERT_NE(scene, nullptr);
  // The check header starts the "on" header's command when checked.
  EXPECT_EQ(scene->IsChecked(), 1);
}

// Uses two counters, because either alone could miss an error: the header count covers the frame's
// list, while the live count covers the objects, including those that have dropped out of the list
// without being deleted.
TEST_F(MockviewWorkbench, ARebuildKeepsFortyHeadersAlive) {
  // The baseline is taken before the workbench is made, so headers that exist for other reasons do
  // not disturb the differences.
  const int before = ZYLCommandHeader::GetLiveCount();
  ZYLIPRDWorkshopConfiguration_var mockview = Make();
  mockview->BuildCommandHeaders();
  const int once = ZYLCommandHeader::GetLiveCount();
  EXPECT_EQ(once - before, 40);
  // Kept for its address only. The rebuilds delete this header, so the pointer must not be
  // followed afterwards.
  ZYLCommandHeader* first = ZYLCommandHeader::GetHeaderFromList("ZYLNavigMessage");
  // If a rebuild left the replaced headers behind, three rounds would raise the live count by 3 *
  // 40 = 120.
  for (int i = 0; i < 3; ++i) mockview->BuildCommandHeaders();
  EXPECT_EQ(ZYLCommandHeader::GetHeaderCount(), 40);
  EXPECT_EQ(ZYLCommandHeader::GetLiveCount(), once);
  EXPECT_NE(ZYLCommandHeader::GetHeaderFromList("ZYLNavigMessage"), first);  // fresh headers each time
  // The workbench is still alive here, so the return to the baseline shows that the list owns the
  // headers and the workbench keeps none of them alive.
  ZYLCommandHeader::ResetList();
  EXPECT_EQ(ZYLCommandHeader::GetLiveCount(), before);
}

// Builds the tree without declaring any header first, which shows that entries refer to their
// commands by name only.
TEST_F(MockviewWorkbench, BuildsItsToolbarsInOrder) {
  ZYLIPRDWorkshopConfiguration_var mockview = Make();
  // The caller owns the tree, so the unique pointer deletes it at the end of the test.
  std::unique_ptr<ZYLCmdWorkbench> tree(mockview->BuildAccessTree());
  ASSERT_TRUE(tree);
  EXPECT_STREQ(tree->GetName().CastToCharPtr(), "Mockview");
  EXPECT_EQ(tree->GetPriority(), 100);
  struct Toolbar {
    const char* _name;
    int _position;
    std::vector<std::string> _entries;
  };
  // Order counts both for the toolbars and inside each one. Some commands, such as Search, LookAt
  // and Lighting, have no row in the header table, because the workbench uses them without
  // declaring them.
  const Toolbar expected[] = {
      {"MockviewToolsToolBar",
       3,
       {"MockviewCamera>ZYLNavigationHYXCamera", "MockviewAddLink>ZYLURLInsert", "MockviewText>ZYLNavigationHYXText3D",
        "MockviewGroup>ZYLNavigationHYXGroup", "MockviewScene>Scenes"}},
      {"ZODGenericAnimationToolBar",
       3,
       {"MockviewExperiment>SimulationExperiment", "MockviewCompile>SimulationCompile",
        "MockviewReplay>SimulationReplay"}},
      {"ZODNavigationToolBar",
       3,
       {"MockviewSearch>Search", "MockviewQuery>QueryNeighbour", "MockviewSelection>ZYLNavigationHYXCurSelection",
        "MockviewHyperlink>ZYLURLOpen"}},
      {"ZODViewingToolBar",
       1,
       {"MockviewLookAt>LookAt", "MockviewPreviewStep>PreviousView", "MockviewNextStep>NextView",
        "MockviewMagnifier>Magnifier", "MockviewDepthEffect>DepthEffect", "MockviewGround>Ground",
        "MockviewLighting>Lighting"}},
      {"ZODMeasureToolBar", 1, {"MockviewMeasureBetween>SpaceMeasureBetween", "MockviewMeasureItem>SpaceMeasureEdge"}},
  };
  // Stops the test on a different count, since the loop below indexes the children by the expected
  // positions.
  ASSERT_EQ(tree->GetChildren().size(), std::size(expected));
  // Checks the links as well as the child list: toolbar 0 must point to toolbar 1 and so on, and
  // the last one, index 4, must have no successor.
  for (size_t i = 0; i < std::size(expected); ++i) {
    auto* toolbar = dynamic_cast<ZYLCmdContainer*>(tree->GetChildren()[i].get());
    ASSERT_NE(toolbar, nullptr);
    EXPECT_STREQ(toolbar->GetName().CastToCharPtr(), expected[i]._name);
    EXPECT_EQ(toolbar->GetViewPosition(), expected[i]._position);
    EXPECT_EQ(Entries(toolbar), expected[i]._entries);
    // Toolbars follow each other in the chain.
    EXPECT_EQ(toolbar->GetNext(), i + 1 < std::size(expected) ? tree->GetChildren()[i + 1].get() : nullptr);
  }
}

// Builds the menus under four states of the variable and expects the rest of the tree to be the
// same in each; only TOOLS may differ.
TEST_F(MockviewWorkbench, BuildsItsMenusWithTheInteropEntriesOnlyUnderWebZOD) {
  ZYLIPRDWorkshopConfiguration_var mockview = Make();
  const std::vector<std::string> toolsWithout = {"SeparTools", "ToolsCache>CacheContent",
                                                 "ToolsReplay>SimulationReplay"};
  std::vector<std::string> toolsWith = toolsWithout;
  // The additions come after the usual three entries, with their own separator first, which makes
  // six.
  toolsWith.insert(toolsWith.end(), {"SeparInterop", "ToolsConnect>Connect", "ToolsDisconnect>Disconnect"});
  // Presence decides, not content: the empty string and "0" switch the entries on just as "yes"
  // does.
  for (const char* value : {static_cast<const char*>(nullptr), "", "0", "yes"}) {
    SCOPED_TRACE(value ? value : "(unset)");
    if (value)
      setenv("Web_ZOD", value, 1);
    else
      unsetenv("Web_ZOD");
    // The same workbench builds each of the four trees, so the variable has to be read at each
    // build; a value remembered from the first round would fail the second.
    std::unique_ptr<ZYLCmdWorkbench> tree(mockview->BuildAccessTree());
    // The menu is reached through the tree and is not deleted here; the pointer is used only while
    // this round's tree exists.
    ZYLCmdContainer* menu = tree->GetMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->GetName().CastToCharPtr(), "NavMenu");
    EXPECT_EQ(Names(menu), (std::vector<std::string>{"VIEW", "INSERT", "TOOLS", "ANALYZE", "WINDOW"}));
    EXPECT_EQ(Entries(menu->Find("TOOLS")), value ? toolsWith : toolsWithout);
    EXPECT_EQ(Entries(menu->Find("ANALYZE")), (std::vector<std::string>{"MESSAGE>ZYLNavigMessage"}));
    EXPECT_STREQ(static_cast<ZYLCmdContainer*>(menu->Find("ANALYZE"))->GetCustomerName().CastToCharPtr(),
                 "NHYXANALYZE");
    EXPECT_EQ(Entries(menu->Find("VIEW")),
              (std::vector<std::string>{"NAVIGATIONVIEW>ZYLNavigationHYXViewpoint", "SCENEVIEW>SceneDisplay"}));
    // Find descends below the direct children: NAVIGATIONVIEW is an entry of VIEW, not one of the
    // five menus listed above.
    EXPECT_STREQ(menu->Find("NAVIGATIONVIEW")->GetAnchorName().CastToCharPtr(), "Viewpoint");
    EXPECT_STREQ(menu->Find("SCENEVIEW")->GetAnchorName().CastToCharPtr(), "Scene");
    ZYLCmdAccess* insert = menu->Find("INSERT");
    EXPECT_EQ(Entries(insert),
              (std::vector<std::string>{"SeparLink1", "ADDCAMERA>ZYLNavigationHYXCamera", "ADDLINK>ZYLURLInsert",
                                        "ADDTEXT>ZYLNavigationHYXText3D", "ADDGROUP>ZYLNavigationHYXGroup",
                                        "ADDEXPERIMENT>SimulationExperiment", "ADDCOMPILE>SimulationCompile",
                                        "SeparLink3"}));
    // The separators carry the anchor too, so the whole block from SeparLink1 to SeparLink3 is
    // attached at one place.
    for (const auto& entry : insert->GetChildren()) EXPECT_STREQ(entry->GetAnchorName().CastToCharPtr(), "ADDPRODUCT");
    EXPECT_EQ(Entries(menu->Find("WINDOW")), (std::vector<std::string>{"SeparWindow", "WindowCamera>ZODWindowCamera"}));
  }
}

// Either output list may be null. The first receives the interfaces to be replaced, the second
// their counterparts, and here the second stays empty.
TEST_F(MockviewWorkbench, NamesItsAddinAndSubstitutesOnlySelectMove) {
  ZYLIPRDWorkshopConfiguration_var mockview = Make();
  EXPECT_STREQ(mockview->GetAddinInterfaceName(), "ZYLIMockviewAddin");
  ZYLRawCollPV first;
  ZYLRawCollPV second;
  mockview->ListInterfaceSubstitutions(nullptr, &second);
  EXPECT_EQ(second.Size(), 0);
  mockview->ListInterfaceSubstitutions(&first, nullptr);
  // Must stop the test on an empty list, because the next line reads the first element; this
  // collection counts from 1.
  ASSERT_EQ(first.Size(), 1);
  EXPECT_EQ(*static_cast<const IID*>(first[1]), IID_ZYLISelectMove3D);
  mockview->ListInterfaceSubstitutions(&first, &second);
  // The call appends and does not clear the list: one entry from the call before and one from this
  // call give 2.
  EXPECT_EQ(first.Size(), 2);
  EXPECT_EQ(second.Size(), 0);
}

TEST_F(MockviewWorkbench, TheFactorySupportsExactlyItsNameAndMakesANewObjectEachTime) {
  // The frame itself is asked for the factory interface, so this succeeds only when the factory is
  // attached to the frame as an extension. The late type checked at the end names that same class.
  ZYLINavigationHYXConfigurationFactory_var navigation(ZYLApplicationFrame::GetFrame());
  ASSERT_TRUE(navigation);
  // The name must match in full: a different case, a trailing blank, an empty name or another
  // workbench's name is refused.
  for (const auto& [name, supported] : {std::pair{"Mockview", ZYLTrue}, {"mockview", ZYLFalse},
                                        {"Mockview ", ZYLFalse}, {"", ZYLFalse}, {"ZOD2D", ZYLFalse}})
    EXPECT_EQ(navigation->Support(ZYLUnicodeString(name)), supported) << name;
  // An interface that the factory does not make gives null, whether it is a related workshop
  // interface or an unknown name.
  EXPECT_EQ(navigation->Create(ZYLUnicodeString("ZYLIWorkshop")), nullptr);
  EXPECT_EQ(navigation->Create(ZYLUnicodeString("NoSuchInterface")), nullptr);
  ZYLIPRDWorkshopConfiguration_var a(navigation->Create(ZYLUnicodeString("ZYLIPRDWorkshopConfiguration")), ZYLAdopt);
  ZYLIPRDWorkshopConfiguration_var b(navigation->Create(ZYLUnicodeString("ZYLIPRDWorkshopConfiguration")), ZYLAdopt);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  // Compares the implementation objects behind the two handles, so two interface pointers to one
  // shared workbench would not pass as different.
  EXPECT_NE(a->GetImpl(0), b->GetImpl(0));
  // The dictionary never makes a Mockview by itself.
  EXPECT_EQ(Mockview::CreateItself(), nullptr);
  EXPECT_EQ(MockviewFactory::MetaObject()->GetTypeOfClass(), 2);
  EXPECT_STREQ(MockviewFactory::MetaObject()->GetLateType(), "ZYLApplicationFrame");
}

TEST_F(MockviewWorkbench, TheFrameEntersItByNameAndKeepsItsTree) {
  ZYLFrmWorkshops* workshops = ZYLApplicationFrame::GetFrame()->GetWorkshops();
  // A refused name returns 0 and must leave no half-entered workbench behind, hence the count
  // right after it.
  EXPECT_EQ(workshops->EnterWorkbench(ZYLUnicodeString("mockview"), "ZYLIPRDWorkshopConfiguration"), 0);
  EXPECT_EQ(workshops->GetWorkbenchCount(), 0);
  // Entering also declares the headers: the count of 40 below is reached without this test calling
  // BuildCommandHeaders.
  ASSERT_EQ(workshops->EnterWorkbench(ZYLUnicodeString("Mockview"), "ZYLIPRDWorkshopConfiguration"), 1);
  EXPECT_EQ(ZYLCommandHeader::GetHeaderCount(), 40);
  // Trees are numbered from 1, so the only workbench entered is number 1.
  ASSERT_NE(workshops->GetWorkbenchTree(1), nullptr);
  EXPECT_STREQ(workshops->GetWorkbenchTree(1)->GetName().CastToCharPtr(), "Mockview");
  // Select-move has no counterpart: nothing is substituted.
  EXPECT_EQ(workshops->GetSubstitute(IID_ZYLISelectMove3D), IID_ZYLISelectMove3D);
  // The starter of the message menu reaches the header the workbench made.
  auto* starter = dynamic_cast<ZYLCmdStarter*>(workshops->GetWorkbenchTree(1)->GetMenu()->Find("MESSAGE"));
  // Follows the path a menu click takes: the entry holds only a command name, and the frame's list
  // turns that name into the header. A name that differs on either side would give null here.
  ASSERT_NE(starter, nullptr);
  EXPECT_NE(dynamic_cast<ZYLNavigMessageHeader*>(ZYLCommandHeader::GetHeaderFromList(starter->GetAccessCommand())),
            nullptr);
  // The tree and the starter are read only before this call, which takes the workbench out of the
  // frame and brings the count back to 0.
  workshops->Leave();
  EXPECT_EQ(workshops->GetWorkbenchCount(), 0);
}
