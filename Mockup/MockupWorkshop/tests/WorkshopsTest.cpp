// The workshops "ZOD2D" and "ZODScene" with their configurations: the
// headers each declares, their access trees, the scene configuration's
// substitutions, the factories the frame finds them by, the frame entering a
// workshop with its configuration, and the starters of the scene code
// reaching the headers these workshops make.
#include "ZOD2D.h"
#include "ZODScene.h"
#include "ZYLFrameDriver.h"
#include "ZYLFrmWorkshops.h"
#include "ZYLIDMUSceneConfiguration.h"
#include "ZYLIDMUSelectMove3D.h"
#include "ZYLISelectMove3D.h"
#include "ZYLISelectShow.h"
#include "ZYLMetaClass.h"
#include "ZYLStateCommand.h"
#include "ZYLStateEngine.h"
#include "ZYLWorkSceneExtensions.h"
#include "ZYLWorkSceneUIActivate.h"
#include "ZYLWorkshopFactories.h"
#include "ZYLWorkshopHeaders.h"
#include "ZYLWorkshopInterfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Stands for the product-structure commands of the platform: runs until
// cancelled and counts its starts.
class TestWorkshopRepCmd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  // Shared by every command made in the process, so the fixture clears it before each test.
  // Otherwise names from an earlier test would show up in a later comparison.
  static inline std::vector<std::string> _started;
  // The name is recorded at construction, not when the graph begins to run, so an entry proves
  // that the dictionary made the command.
  explicit TestWorkshopRepCmd(const char* iName) : ZYLStateCommand(iName) { _started.emplace_back(iName); }
  // One state without a transition: nothing in the graph itself brings the command to an end.
  void BuildGraph() override { GetInitialState("Running"); }
};
ZYLImplementClassNoCreate(TestWorkshopRepCmd, ZYLStateCommand, ZYLImplementation, "ZYLNull", "MockupTests");

// The class name serves three times: pasted into the variable's name so that expansions do not
// clash, and as a literal for both the dictionary key and the command's recorded name. The lambda
// captures nothing, so the unary plus can turn it into a plain function pointer.
#define TEST_WORKSHOP_COMMAND(Cls)                                                      \
  static ZYLFillDictionary testWorkshopCreator##Cls(                                    \
      #Cls, +[]() -> ZYLBaseUnknown* { return new TestWorkshopRepCmd(#Cls); })
TEST_WORKSHOP_COMMAND(ZYLAsmCmdActRep);
TEST_WORKSHOP_COMMAND(ZYLAsmCmdDesactRep);
TEST_WORKSHOP_COMMAND(ZYLAsmCmdActRepInside);
TEST_WORKSHOP_COMMAND(ZYLAsmCmdDesactRepInside);
TEST_WORKSHOP_COMMAND(ZYLPrdCmdMultiRep);
// Used by the last test alone, as the command class of the "SelectHeader" header which that test
// makes itself.
TEST_WORKSHOP_COMMAND(TestWorkshopSelectCmd);

namespace {

// Each test gets a newly set up frame. The exact header counts in the tests rely on this, because
// making a header adds it to a list that outlives the workshop object.
class Workshops : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLFrameDriver::Setup();
    TestWorkshopRepCmd::_started.clear();
  }
  void TearDown() override { ZYLFrameDriver::Teardown(); }
  static ZYLFrmWorkshops* Frame() { return ZYLApplicationFrame::GetFrame()->GetWorkshops(); }
  // Goes through the frame's own lookup by name, so a test that calls it also exercises the
  // factory behind that name. The result can be empty, which callers check before use.
  template <class Itf>
  static ZYLHandler<Itf> Make(const char* iName) {
    // ZYLAdopt makes the handler take over the reference that the creation returned instead of
    // counting another.
    return ZYLHandler<Itf>(Frame()->CreateByName(ZYLUnicodeString(iName), Itf::ClassName()), ZYLAdopt);
  }
};

// Gives one text per child: a starter reads "name>header id", as in "ZODSelection>SelectHeader",
// while a menu or a separator reads as its bare name, as in "VIEW".
std::vector<std::string> Entries(const ZYLCmdAccess* iAccess) { return ZYLFrameDriver::AccessEntries(iAccess); }

// One expected header. The second column is the class of the header object itself, the last one
// the class of the command it starts.
struct HeaderRow {
  const char* _id;
  const char* _class;
  const char* _library;  // null: another application's
  const char* _command;
};

// The rows' headers, made in the rows' order (the last ones made).
void ExpectHeaders(const std::vector<HeaderRow>& iRows) {
  // The rows are compared with the tail of the list, so headers made earlier do not disturb the
  // check. With 24 ids and 11 rows the comparison starts at index 13.
  const std::vector<ZYLString> ids = ZYLCommandHeader::GetHeaderIds();
  // Has to come before the loop: the sizes are unsigned, and a list shorter than the rows would
  // make the subtraction wrap to a huge index.
  ASSERT_GE(ids.size(), iRows.size());
  for (size_t i = 0; i < iRows.size(); ++i)
    EXPECT_STREQ(ids[ids.size() - iRows.size() + i].CastToCharPtr(), iRows[i]._id) << "made at " << i;
  for (const HeaderRow& row : iRows) {
    SCOPED_TRACE(row._id);
    ZYLCommandHeader* header = ZYLCommandHeader::GetHeaderFromList(row._id);
    // A failed ASSERT leaves this helper but not the test that called it, and the rows after the
    // missing header go unchecked.
    ASSERT_NE(header, nullptr);
    EXPECT_STREQ(header->GetMetaObject()->IsA(), row._class);
    EXPECT_STREQ(header->GetFW(), "NavigatorHYXUI");
    EXPECT_EQ(header->IsAvailable(), 1);
    EXPECT_EQ(header->GetArgument(), nullptr);
    // For a command of another application the library must merely be named. Its library and
    // command class are not compared, so the row's null command is never read.
    if (!row._library) {
      EXPECT_NE(header->GetLibraryName().GetLengthInChar(), 0);
      continue;
    }
    EXPECT_STREQ(header->GetLibraryName().CastToCharPtr(), row._library);
    EXPECT_STREQ(header->GetClass().CastToCharPtr(), row._command);
  }
}

// In the order in which the headers are made, since ExpectHeaders compares positions. Both
// workshop tests put these rows first and append their own.
const std::vector<HeaderRow> kRepRows = {
    {"AsmActRep", "AsmActRep", "ProductCommands", "ZYLAsmCmdActRep"},
    {"AsmDesactRep", "AsmDesactRep", "ProductCommands", "ZYLAsmCmdDesactRep"},
    {"AsmActRepInside", "AsmActRepInside", "ProductCommands", "ZYLAsmCmdActRepInside"},
    {"AsmDesactRepInside", "AsmDesactRepInside", "ProductCommands", "ZYLAsmCmdDesactRepInside"},
    {"PrdMultiRep", "PrdMultiRep", "ProductCommands", "ZYLPrdCmdMultiRep"},
};

}  // namespace

TEST_F(Workshops, The2DWorkshopDeclaresSixHeadersAndASelectionToolbar) {
  auto workshop = Make<ZYLIWorkshop>("ZOD2D");
  ASSERT_TRUE(workshop);
  workshop->BuildCommandHeaders();
  // Five representation headers plus the drawing comparison.
  EXPECT_EQ(ZYLCommandHeader::GetHeaderCount(), 6);
  std::vector<HeaderRow> rows = kRepRows;
  rows.push_back({"ZYLDMUDrawingCompare", "ZYLNavigationHYXHeader", "MockupCompare", "ZYLDMUDrawingCompareCmd"});
  ExpectHeaders(rows);
  EXPECT_STREQ(workshop->GetConfigurationInterfaceName(), "ZYLIDMU2DConfiguration");
  EXPECT_STREQ(workshop->GetAddinInterfaceName(), "ZYLIDMU2DAddin");

  // The access tree is handed over to the caller, hence the owning pointer. The toolbar and menu
  // pointers read below point into it and end with it.
  std::unique_ptr<ZYLCmdWorkshop> tree(workshop->BuildAccessTree());
  EXPECT_STREQ(tree->GetName().CastToCharPtr(), "ZOD2D");
  ASSERT_EQ(tree->GetChildren().size(), 1u);
  // An unchecked cast: it relies on the workshop's single child being a container, and the size
  // check above guards the index alone.
  auto* toolbar = static_cast<ZYLCmdContainer*>(tree->GetChildren()[0].get());
  EXPECT_STREQ(toolbar->GetName().CastToCharPtr(), "ZODSelect");
  EXPECT_STREQ(toolbar->GetCustomerName().CastToCharPtr(), "_AssemblyPalette");
  EXPECT_EQ(toolbar->GetViewPosition(), 3);
  EXPECT_EQ(Entries(toolbar), (std::vector<std::string>{"ZODSelection>SelectHeader"}));
  ASSERT_NE(tree->GetMenu(), nullptr);
  EXPECT_STREQ(tree->GetMenu()->GetName().CastToCharPtr(), "2DMenu");
  EXPECT_EQ(Entries(tree->GetMenu()), (std::vector<std::string>{"VIEW", "INSERT", "TOOLS"}));
  // The 2D workshop names its three menus but leaves them empty, unlike the scene workshop, which
  // fills "TOOLS".
  for (const auto& menu : tree->GetMenu()->GetChildren()) EXPECT_TRUE(menu->GetChildren().empty());

  auto configuration = Make<ZYLIDMU2DConfiguration>("ZOD2DConfiguration");
  ASSERT_TRUE(configuration);
  configuration->BuildCommandHeaders();
  EXPECT_EQ(ZYLCommandHeader::GetHeaderCount(), 6);  // declares none
  EXPECT_STREQ(configuration->GetAddinInterfaceName(), "ZYLIDMU2DConfigurationAddin");
  std::unique_ptr<ZYLCmdWorkbench> bench(configuration->BuildAccessTree());
  EXPECT_STREQ(bench->GetName().CastToCharPtr(), "ZOD2DConfiguration");
  EXPECT_EQ(bench->GetPriority(), 100);
  ASSERT_EQ(bench->GetChildren().size(), 1u);
  EXPECT_STREQ(bench->GetChildren()[0]->GetName().CastToCharPtr(), "2DDMUToolbar");
  EXPECT_EQ(Entries(bench->GetChildren()[0].get()), (std::vector<std::string>{"MockviewComp>ZYLDMUDrawingCompare"}));
  ZYLRawCollPV first;
  ZYLRawCollPV second;
  configuration->ListInterfaceSubstitutions(&first, &second);
  // Null lists must be accepted and skipped, since a caller may want neither side.
  configuration->ListInterfaceSubstitutions(nullptr, nullptr);
  EXPECT_EQ(first.Size() + second.Size(), 0);
}

TEST_F(Workshops, TheSceneWorkshopDeclaresItsSceneCommandsAndItsConfigurationSubstitutes) {
  auto workshop = Make<ZYLIWorkshop>("ZODScene");
  ASSERT_TRUE(workshop);
  workshop->BuildCommandHeaders();
  // Five representation headers and the eight scene ones listed below.
  EXPECT_EQ(ZYLCommandHeader::GetHeaderCount(), 13);
  std::vector<HeaderRow> rows = kRepRows;
  const std::vector<HeaderRow> scene = {
      {"ExitScene", "ZYLDMUSceneHeader", "MockupBase", "ZYLDMUSceneExitCmd"},
      {"ResetScene", "ZYLDMUSceneHeader", "SceneObjects", "ZYLWorkSceneResetCmd"},
      {"EditScene", "ZYLDMUSceneHeader", "MockupBase", "ZYLDMUWorkSceneEdit"},
      {"CheckScene", "ZYLDMUSceneHeader", "SceneObjects", "ZYLWorkSceneCheckPosition"},
      {"ZYLNavigationHYXViewpoint", "ZYLDMUSceneHeader", "MockupCommands", "ZYLDMUNavigationCmd"},
      {"ZYLNavigMessage", "ZYLDMUSceneHeader", "MockupCommands", "ZYLMessageTextCmd"},
      {"SceneApply", "ZYLDMUSceneHeader", "SceneObjects", "ZYLWorkSceneApplyCmd"},
      {"SimulationExplodeScene", "ZYLDMUSceneHeader", nullptr, nullptr},
  };
  rows.insert(rows.end(), scene.begin(), scene.end());
  ExpectHeaders(rows);
  EXPECT_STREQ(workshop->GetConfigurationInterfaceName(), ZYLIDMUSceneConfiguration::ClassName());
  EXPECT_STREQ(workshop->GetAddinInterfaceName(), "ZYLIDMUSceneAddin");

  std::unique_ptr<ZYLCmdWorkshop> tree(workshop->BuildAccessTree());
  EXPECT_STREQ(tree->GetName().CastToCharPtr(), "ZODScene");
  ASSERT_EQ(tree->GetChildren().size(), 1u);
  auto* toolbar = static_cast<ZYLCmdContainer*>(tree->GetChildren()[0].get());
  EXPECT_STREQ(toolbar->GetCustomerName().CastToCharPtr(), "_AssemblyPalette");
  EXPECT_EQ(Entries(toolbar), (std::vector<std::string>{"ZODSelection>SelectHeader", "ZODSceneExit>ExitScene",
                                                        "ZODSceneReset>ResetScene"}));
  EXPECT_STREQ(tree->GetMenu()->GetName().CastToCharPtr(), "SceneMenu");
  EXPECT_EQ(Entries(tree->GetMenu()), (std::vector<std::string>{"VIEW", "INSERT", "TOOLS"}));
  // "SeparTools" has no ">" part because it starts no command; it stands before the check entry.
  EXPECT_EQ(Entries(tree->GetMenu()->Find("TOOLS")), (std::vector<std::string>{"SeparTools", "SceneCheck>CheckScene"}));
  EXPECT_TRUE(tree->GetMenu()->Find("VIEW")->GetChildren().empty());

  auto configuration = Make<ZYLIDMUSceneConfiguration>("ZODSceneConfiguration");
  ASSERT_TRUE(configuration);
  configuration->BuildCommandHeaders();
  // The workshop's 13 headers stay in the list and the configuration adds 11, so its rows are
  // expected from index 13 on.
  EXPECT_EQ(ZYLCommandHeader::GetHeaderCount(), 24);
  std::vector<HeaderRow> configurationRows;
  for (const char* id : {"QueryNeighbour", "ZYLNavigationHYXGroup", "SpacePartToPartClash", "SpaceMeasureBetween",
                         "SpaceMeasureEdge", "SpaceMeasureArc", "SimulationReplay", "KinematicsProperties",
                         "KinematicsSimulation", "SimulationWithLaws", "SimulationExplode"})
    configurationRows.push_back({id, "ZYLDMUSceneHeader", nullptr, nullptr});
  ExpectHeaders(configurationRows);
  // The explode simulation is one command, under two ids.
  EXPECT_EQ(ZYLCommandHeader::GetHeaderFromList("SimulationExplode")->GetClass(),
            ZYLCommandHeader::GetHeaderFromList("SimulationExplodeScene")->GetClass());
  std::unique_ptr<ZYLCmdWorkbench> bench(configuration->BuildAccessTree());
  EXPECT_STREQ(bench->GetName().CastToCharPtr(), "ZODSceneConfiguration");
  EXPECT_EQ(bench->GetPriority(), 100);
  ASSERT_EQ(bench->GetChildren().size(), 1u);
  // The explode starter names the workshop's id "SimulationExplodeScene", not the configuration's
  // own "SimulationExplode". The configuration's toolbar therefore depends on a header that the
  // workshop declares.
  EXPECT_EQ(Entries(bench->GetChildren()[0].get()),
            (std::vector<std::string>{"ZODSceneSearch>Search", "ZODSceneExplode>SimulationExplodeScene"}));
  EXPECT_STREQ(configuration->GetAddinInterfaceName(), "ZYLIDMUSceneConfigurationAddin");

  ZYLRawCollPV first;
  ZYLRawCollPV second;
  configuration->ListInterfaceSubstitutions(&first, &second);
  // The two lists are read in parallel and count from 1: the interface at a position in the first
  // is replaced by the one at the same position in the second. Both sizes are asserted before the
  // entries are dereferenced.
  ASSERT_EQ(first.Size(), 2);
  ASSERT_EQ(second.Size(), 2);
  // The raw collection holds untyped pointers, so the cast back to IID has to match what the
  // configuration put in. The values are compared, not the addresses.
  EXPECT_EQ(*static_cast<IID*>(first[1]), IID_ZYLISelectMove3D);
  EXPECT_EQ(*static_cast<IID*>(first[2]), IID_ZYLISelectShow);
  EXPECT_EQ(*static_cast<IID*>(second[1]), IID_ZYLIDMUSelectMove3D);
  EXPECT_EQ(*static_cast<IID*>(second[2]), IID_ZYLIWorkSceneSelectShow);
  // Either list may be left out on its own: the other one is still filled with both entries.
  ZYLRawCollPV only;
  configuration->ListInterfaceSubstitutions(nullptr, &only);
  EXPECT_EQ(only.Size(), 2);
}

TEST_F(Workshops, EachFactorySupportsExactlyItsNameAndMakesANewObjectEachTime) {
  struct Row {
    const char* _name;
    const char* _factory;
    const char* _interface;
  };
  const Row rows[] = {{"ZOD2D", "ZYLIDMU2DWorkshopFactory", "ZYLIWorkshop"},
                      {"ZOD2DConfiguration", "ZYLIDMU2DConfigurationFactory", "ZYLIDMU2DConfiguration"},
                      {"ZODScene", "ZYLIDMUSceneWorkshopFactory", "ZYLIWorkshop"},
                      {"ZODSceneConfiguration", "ZYLIDMUSceneConfigurationFactory", "ZYLIDMUSceneConfiguration"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row._name);
    void* out = nullptr;
    // The factories are reached as interfaces of the application frame, asked for by name, which
    // is also why the bindings test expects them on ZYLApplicationFrame.
    ASSERT_EQ(ZYLApplicationFrame::GetFrame()->QueryInterface(row._factory, &out), S_OK);
    // The pointer comes back untyped and is read as ZYLBaseUnknown first; the dynamic cast then
    // finds the general factory interface whichever of the four factory interfaces was asked for.
    ZYLIGenericFactory_var factory(dynamic_cast<ZYLIGenericFactory*>(static_cast<ZYLBaseUnknown*>(out)));
    // Gives back the reference that QueryInterface returned. It follows the handler's construction
    // so that the factory stays referenced in between.
    static_cast<ZYLBaseUnknown*>(out)->Release();
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->Support(ZYLUnicodeString(row._name)), ZYLTrue);
    // "Configuration" has 13 characters, so "ZODSceneConfiguration" (21) gives the sibling
    // "ZODScene" (8), and "ZOD2D" gives "ZOD2DConfiguration". A factory that matched by prefix
    // would fail on one of these.
    const std::string name(row._name);
    // Not the name with a blank, another case, or a sibling's name.
    const std::string sibling = name.ends_with("Configuration") ? name.substr(0, name.size() - 13)
                                                                : name + "Configuration";
    for (const std::string& other : {name + " ", std::string("zod2d"), std::string("Mockview"), sibling})
      if (other != row._name) {
        EXPECT_EQ(factory->Support(ZYLUnicodeString(other.c_str())), ZYLFalse) << other;
      }
    // Supporting the name is not enough: an interface that the made object does not answer yields
    // null.
    EXPECT_EQ(factory->Create(ZYLUnicodeString("ZYLIMockviewAddin")), nullptr);
    ZYLBaseUnknown_var a(factory->Create(ZYLUnicodeString(row._interface)), ZYLAdopt);
    ZYLBaseUnknown_var b(factory->Create(ZYLUnicodeString(row._interface)), ZYLAdopt);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    // Compares the implementation objects behind the interface pointers, since it is these that
    // must be distinct.
    EXPECT_NE(a->GetImpl(0), b->GetImpl(0));
  }
  // The dictionary never makes a workshop or configuration by itself.
  for (ZYLMetaClass* meta : {ZOD2D::MetaObject(), ZOD2DConfiguration::MetaObject(), ZODScene::MetaObject(),
                             ZODSceneConfiguration::MetaObject()})
    EXPECT_EQ(meta->CreateInstance(), nullptr);
  // The scene configuration made by its factory builds its workbench.
  auto configuration = Make<ZYLIDMUSceneConfiguration>("ZODSceneConfiguration");
  std::unique_ptr<ZYLCmdWorkbench> bench(configuration->BuildAccessTree());
  EXPECT_STREQ(bench->GetName().CastToCharPtr(), "ZODSceneConfiguration");
}

TEST_F(Workshops, TheLibraryRegistersItsNineInterfacesAndEightBindings) {
  for (const char* name : {"ZYLIDMU2DAddin", "ZYLIDMU2DConfiguration", "ZYLIDMU2DConfigurationAddin",
                           "ZYLIDMU2DConfigurationFactory", "ZYLIDMU2DWorkshopFactory", "ZYLIDMUSceneAddin",
                           "ZYLIDMUSceneConfigurationAddin", "ZYLIDMUSceneConfigurationFactory",
                           "ZYLIDMUSceneWorkshopFactory"}) {
    ZYLMetaClass* meta = QueryMetaObject(name);
    // Stops at the first unregistered name, because the next line dereferences the result.
    ASSERT_NE(meta, nullptr) << name;
    EXPECT_EQ(meta->GetTypeOfClass(), 7) << name;
  }
  struct Binding {
    const char* _interface;
    const char* _class;
  };
  // Spelling out Binding on the first element fixes the type of the whole list; the bare braces
  // after it convert to that type. The first four rows bind workshops and configurations, the last
  // four put the factories on the frame.
  for (const Binding& b : {Binding{"ZYLIWorkshop", "ZOD2D"}, {"ZYLIDMU2DConfiguration", "ZOD2DConfiguration"},
                           {"ZYLIWorkshop", "ZODScene"}, {"ZYLIDMUSceneConfiguration", "ZODSceneConfiguration"},
                           {"ZYLIDMU2DWorkshopFactory", "ZYLApplicationFrame"},
                           {"ZYLIDMU2DConfigurationFactory", "ZYLApplicationFrame"},
                           {"ZYLIDMUSceneWorkshopFactory", "ZYLApplicationFrame"},
                           {"ZYLIDMUSceneConfigurationFactory", "ZYLApplicationFrame"}})
    EXPECT_TRUE(ZYLMetaClass::ListOfSupportedClass(b._interface).Locate(ZYLString(b._class)))
        << b._interface << " on " << b._class;
  EXPECT_EQ(ZODSceneFactory::MetaObject()->GetTypeOfClass(), 2);
  // The late type makes the factory an extension of the frame, which is how a query on the frame
  // reaches it.
  EXPECT_STREQ(ZODSceneFactory::MetaObject()->GetLateType(), "ZYLApplicationFrame");
}

TEST_F(Workshops, TheFrameEntersASceneWorkshopWithItsConfigurationAndSubstitutions) {
  ZYLFrmWorkshops* frame = Frame();
  // A trailing blank is enough to make the name unknown. The failed entry returns 0 and leaves no
  // tree behind.
  EXPECT_EQ(frame->EnterWorkshop(ZYLUnicodeString("ZODScene ")), 0);
  EXPECT_EQ(frame->GetWorkshopTree(), nullptr);
  ASSERT_EQ(frame->EnterWorkshop(ZYLUnicodeString("ZODScene")), 1);
  EXPECT_EQ(frame->GetWorkshopName(), "ZODScene");
  EXPECT_STREQ(frame->GetWorkshopTree()->GetName().CastToCharPtr(), "ZODScene");
  ASSERT_EQ(frame->GetWorkbenchCount(), 1);
  EXPECT_STREQ(frame->GetWorkbenchTree(1)->GetName().CastToCharPtr(), "ZODSceneConfiguration");
  // Entering builds the headers of the workshop and of its configuration: 13 + 11.
  EXPECT_EQ(ZYLCommandHeader::GetHeaderCount(), 24);
  EXPECT_EQ(frame->GetSubstitute(IID_ZYLISelectMove3D), IID_ZYLIDMUSelectMove3D);
  EXPECT_EQ(frame->GetSubstitute(IID_ZYLISelectShow), IID_ZYLIWorkSceneSelectShow);
  // An interface without a substitute is answered unchanged, so callers can pass any identifier
  // through.
  EXPECT_EQ(frame->GetSubstitute(IID_ZYLIWorkshop), IID_ZYLIWorkshop);

  // The 2D workshop replaces it: its configuration substitutes nothing.
  ASSERT_EQ(frame->EnterWorkshop(ZYLUnicodeString("ZOD2D")), 1);
  // Still one workbench, not two: entering the second workshop drops the first one's
  // configuration, and its substitutions with it.
  ASSERT_EQ(frame->GetWorkbenchCount(), 1);
  EXPECT_STREQ(frame->GetWorkbenchTree(1)->GetName().CastToCharPtr(), "ZOD2DConfiguration");
  EXPECT_EQ(frame->GetSubstitute(IID_ZYLISelectMove3D), IID_ZYLISelectMove3D);
  frame->Leave();
  EXPECT_EQ(frame->GetWorkshopTree(), nullptr);
}

TEST_F(Workshops, HeaderClassesReportTheirResourceFilesAndClone) {
  const ZYLString id("Id");
  const ZYLString lib("Lib");
  const ZYLString cls("Cls");
  // The five objects cover the four constructors without a state, the one with three texts twice.
  // They share the id "Id", so the checks go through these handlers and not through a lookup by
  // id.
  std::vector<ZYLHandler<ZYLCommandHeader>> reps = {
      ZYLHandler<ZYLCommandHeader>(new AsmActRep(id), ZYLAdopt),
      ZYLHandler<ZYLCommandHeader>(new AsmDesactRep(id, lib), ZYLAdopt),
      ZYLHandler<ZYLCommandHeader>(new AsmActRepInside(id, lib, cls), ZYLAdopt),
      ZYLHandler<ZYLCommandHeader>(new AsmDesactRepInside(id, lib, cls, nullptr), ZYLAdopt),
      ZYLHandler<ZYLCommandHeader>(new PrdMultiRep(id, lib, cls), ZYLAdopt)};
  for (const auto& header : reps) {
    SCOPED_TRACE(header->GetMetaObject()->IsA());
    EXPECT_EQ(header->IsAvailable(), 1);
    // Level 0 and negative levels name the class's own resource file; level 1 moves up to the base
    // header's.
    for (int level : {0, -3}) EXPECT_STREQ(header->GetResourceFile(level).CastToCharPtr(), "PRDCmdWorkshop");
    EXPECT_STREQ(header->GetResourceFile(1).CastToCharPtr(), "ZYLCommandHeader");
    EXPECT_EQ(header->GetMetaObject()->CreateInstance(), nullptr);
  }
  ZYLHandler<ZYLCommandHeader> scene(new ZYLDMUSceneHeader(id, lib, cls, nullptr, 1), ZYLAdopt);
  EXPECT_STREQ(scene->GetResourceFile(0).CastToCharPtr(), "ZYLDMUSceneHeader");
  EXPECT_STREQ(scene->GetResourceFile(1).CastToCharPtr(), "ZYLCommandHeader");
  // Clone returns a new reference, which the handler adopts. The copy must keep the derived class
  // and the command class, not fall back to a plain ZYLCommandHeader.
  ZYLHandler<ZYLCommandHeader> clone(scene->Clone(), ZYLAdopt);
  EXPECT_STREQ(clone->GetMetaObject()->IsA(), "ZYLDMUSceneHeader");
  EXPECT_STREQ(clone->GetClass().CastToCharPtr(), "Cls");
}

TEST_F(Workshops, TheSceneCodesStartersReachTheWorkshopHeaders) {
  // The frame's selection header, which the workshops only name.
  ZYLHandler<ZYLCommandHeader> select(new ZYLCommandHeader("SelectHeader", "Platform", "TestWorkshopSelectCmd"),
                                      ZYLAdopt);
  ASSERT_EQ(Frame()->EnterWorkshop(ZYLUnicodeString(ZYLWorkSceneUIActivate::kWorkshop)), 1);
  // The workshop's selection starter, then every starter of a work scene's
  // contextual menu that names a representation header.
  std::vector<ZYLCmdStarter*> starters;
  // The cast is unchecked, so the entered workshop must have a "ZODSelection" starter in its tree.
  starters.push_back(static_cast<ZYLCmdStarter*>(Frame()->GetWorkshopTree()->Find("ZODSelection")));
  auto activation = ZYLMake<ZYLWorkSceneUIActivate>();
  ZYLCmdContainer* menu = activation->GetContextualMenu();
  std::vector<ZYLCmdAccess*> pending;
  // At the top level the walk also follows GetNext from each child; below that it goes through
  // GetChildren alone.
  for (const auto& child : menu->GetChildren())
    for (ZYLCmdAccess* a = child.get(); a; a = a->GetNext()) pending.push_back(a);
  // Taking from the back visits the accesses in no useful order, which is why the started names
  // are sorted before they are compared.
  while (!pending.empty()) {
    ZYLCmdAccess* access = pending.back();
    pending.pop_back();
    for (const auto& child : access->GetChildren()) pending.push_back(child.get());
    auto* starter = dynamic_cast<ZYLCmdStarter*>(access);
    // A case-sensitive search anywhere in the header id. An entry such as "SimulationReplay" would
    // match too, so adding one to this menu would change the count below.
    if (starter && std::string(starter->GetAccessCommand().CastToCharPtr()).find("Rep") != std::string::npos)
      starters.push_back(starter);
  }
  ASSERT_EQ(starters.size(), 7u);  // selection, PrdMultiRep, the four of the sub-menu, AsmActRepInside again
  for (ZYLCmdStarter* starter : starters) {
    SCOPED_TRACE(starter->GetName().CastToCharPtr());
    // Starting runs the whole chain: the starter's id finds the header, the header's command class
    // finds the creator registered above, and the new command records its name.
    EXPECT_NE(starter->Start(), nullptr);
  }
  std::vector<std::string> started = TestWorkshopRepCmd::_started;
  std::sort(started.begin(), started.end());
  // "ZYLAsmCmdActRepInside" stands twice because two starters name that header and each start
  // makes a new command.
  EXPECT_EQ(started, (std::vector<std::string>{"TestWorkshopSelectCmd", "ZYLAsmCmdActRep", "ZYLAsmCmdActRepInside",
                                               "ZYLAsmCmdActRepInside", "ZYLAsmCmdDesactRep",
                                               "ZYLAsmCmdDesactRepInside", "ZYLPrdCmdMultiRep"}));
}
