// The command and its panel: activation, the settings key of the panel, the
// ends of the command (each saves), tab selection with and without a usable
// master file, the node and branch lists, unlinking, and a panel whose tabs
// are missing.
#include "PpdUIFixture.h"
#include "ZYLDictionary.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPpdCmd.h"
#include "ZYLPpdNodeBrData.h"
#include "ZYLStateEngine.h"
#include "ZYLStateNotifications.h"

namespace {

// The tests here make their own commands or panels, or use the fixture's Panel() and Project();
// these helpers add the settings and the page switch made as a user makes it.
class PpdCommandPanel : public PpdUITest {
 protected:
  // Looked up on each call and not stored, because the tests reset the repositories between uses.
  static ZYLSettingRepository* Repository() { return ZYLSettingRepository::GetRepository("EdsaProject"); }
  // The "PrevTab" saved in the file (-1 when absent).
  static int SavedPrevTab() {
    // Without the reset the read could be answered from the value still held in memory, which
    // would not prove that the command saved it.
    ZYLSettingRepository::ResetRepositories();
    int value = -1;
    Repository()->ReadSetting("PrevTab", &value);
    return value;
  }
  // Selects a page as the user does (the tab-select notification goes).
  static void UserSelects(ZYLPpdPanel* iPanel, int iPage) {
    // The second argument 1 sends the notification; MissingTabsAreSkipped passes 0 to change the
    // page without it.
    iPanel->GetTabContainer()->SetSelectedPage(iPanel->GetPage(iPage), 1);
    ZYLFrameDriver::Pump();
  }
};

TEST_F(PpdCommandPanel, TheCommandIsMadeByNameWithItsPanelHidden) {
  const ZYLClassCreator creator = ZYLFindClassCreator("ZYLPpdCmd");
  ASSERT_NE(creator, nullptr);
  // The handle adopts the object the creator returns, so it is released when the test ends; the
  // command pointer below is only borrowed from it.
  ZYLHandler<ZYLBaseUnknown> made(creator(), ZYLAdopt);
  auto* command = dynamic_cast<ZYLPpdCmd*>(made.Get());
  ASSERT_NE(command, nullptr);
  EXPECT_STREQ(command->GetName(), "EDSA Command");
  EXPECT_EQ(command->GetRepeatMode(), 0);
  ASSERT_NE(command->GetPanel(), nullptr);
  EXPECT_EQ(command->GetPanel()->GetVisibility(), ZYLDlgHide);
  EXPECT_STREQ(command->GetPanel()->GetResourceFilename(0), "ZYLPpdPanel");
  // A resumption neither loads the settings nor shows the panel.
  int five = ZYLPpdPanel::CablesPage;
  // A page other than the default is stored, so that a load of the settings would show in the
  // selected index checked below.
  Repository()->WriteSetting("PrevTab", &five);
  ZYLStateActivateNotification resumption(1);
  EXPECT_EQ(command->Activate(nullptr, &resumption), 0);
  EXPECT_EQ(command->GetPanel()->GetVisibility(), ZYLDlgHide);
  // -1 means that no page was ever selected; had PrevTab been read, the index would be CablesPage.
  EXPECT_EQ(command->GetPanel()->GetSelectedPageIndex(), -1);
}

// Each end of the command saves the settings; the panel goes once with the
// command (the sanitizer sees a second delete).
TEST_F(PpdCommandPanel, CancelAndWindowCloseBothSaveAndEndTheCommand) {
  struct Case {
    bool _prevTab;
    bool _windowClose;
    int _page;
  };
  // The case without a setting must run first: ending the command writes PrevTab, so in the other
  // order that case would find a saved page and no longer test the default.
  for (const Case c : {Case{false, false, ZYLPpdPanel::ProjectPage}, Case{true, true, ZYLPpdPanel::CablesPage}}) {
    SCOPED_TRACE(c._windowClose ? "window close" : "cancel");
    ZYLSettingRepository::ResetRepositories();
    int five = ZYLPpdPanel::CablesPage;
    if (c._prevTab) Repository()->WriteSetting("PrevTab", &five);
    auto* command = static_cast<ZYLPpdCmd*>(fctCreateZYLPpdCmd());
    ZYLStateEngine::StartCommand(command);
    ZYLFrameDriver::Pump();
    // Borrowed from the command and not to be used once the command has ended, since the panel
    // goes with it.
    ZYLPpdPanel* panel = command->GetPanel();
    EXPECT_EQ(panel->GetVisibility(), ZYLDlgShow);
    EXPECT_EQ(panel->GetSelectedPageIndex(), c._page);
    EXPECT_STREQ(command->GetCurrentStateName(), "Select Element or Option");
    UserSelects(panel, ZYLPpdPanel::AnalysisPage);  // no master file: back to the project page
    EXPECT_EQ(panel->GetCurrentTab(), ZYLPpdPanel::ProjectPage);
    // Only one of the two ends is taken in each round, and either must answer 1 before the pump
    // lets the command finish.
    ASSERT_EQ(c._windowClose ? panel->Close() : panel->PressCancel(), 1);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    // In the second round PrevTab started as CablesPage, so reading ProjectPage here shows that
    // the page current at the end was written, not the one loaded at the start.
    EXPECT_EQ(SavedPrevTab(), ZYLPpdPanel::ProjectPage);
  }
}

TEST_F(PpdCommandPanel, TabSelectionNeedsAProjectWithAUsableMasterFile) {
  const std::string master = Work("PLANT1.mss", "");
  // _page is the page expected after the user asks for the analysis page, and _shown the messages
  // expected on the way; an empty list means the switch is silent.
  struct Case {
    const char* _name;
    bool _project;
    bool _master;
    int _page;
    Strings _shown;
  };
  const Case cases[] = {
      {"no project", false, false, ZYLPpdPanel::ProjectPage, {"Define Valid EDSA Master File First"}},
      {"no master file", true, false, ZYLPpdPanel::ProjectPage, {"No valid master file is set."}},
      {"valid master file", true, true, ZYLPpdPanel::AnalysisPage, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c._name);
    // The shown messages pile up between rounds; without this the second case would also see the
    // message of the first.
    ZYLDlgNotify::Reset();
    std::unique_ptr<ZYLPpdProject> project;
    if (c._project) project = std::make_unique<ZYLPpdProject>(_product);
    // A case that sets _master must set _project too, as the project is dereferenced here.
    if (c._master) project->SetMasterFilePath(master.c_str());
    // The panel takes over the project, which may be null; the local pointer is empty from here
    // on, so the later check asks c._project instead.
    auto* panel = new ZYLPpdPanel(std::move(project));
    UserSelects(panel, ZYLPpdPanel::AnalysisPage);
    // The container's page and the panel's own current tab are checked apart, because a refused
    // switch has to bring both back to the project page.
    EXPECT_EQ(panel->GetSelectedPageIndex(), c._page);
    EXPECT_EQ(panel->GetCurrentTab(), c._page);
    EXPECT_EQ(Shown(), c._shown);
    if (!c._project) {
      EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._title, "Undefined EDSA Project File");
    }
    panel->Release();
  }
}

TEST_F(PpdCommandPanel, BranchIdentifiersSplitAtTheArrow) {
  // Without an arrow both ends come back empty, so "N1N2" is not taken as a from end; "N1->" keeps
  // its from end and gives an empty to end.
  const struct {
    const char* _id;
    const char* _from;
    const char* _to;
  } cases[] = {{"N1->N2", "N1", "N2"}, {"N1->", "N1", ""}, {"N1N2", "", ""}, {"", "", ""}};
  for (const auto& c : cases) {
    // Both outputs start with text, so the empty results prove that the split clears them and does
    // not just leave them alone.
    ZYLUnicodeString from("x"), to("y");
    ZYLPpdPanel::SplitBranchId(c._id, from, to);
    EXPECT_EQ(from.Std(), c._from) << c._id;
    EXPECT_EQ(to.Std(), c._to) << c._id;
  }
}

TEST_F(PpdCommandPanel, ListsHoldTheModelsIdsAndLinkStatus) {
  ZYLPpdPanel* panel = Panel();
  // -1 tells "no lists yet" apart from 0, which is the answer for an identifier missing from lists
  // that have been built.
  EXPECT_EQ(panel->DoesNodeExistAlready("N1"), -1) << "before the first build";
  ZYLPpdProject* project = Project();
  ASSERT_NE(project, nullptr);
  for (const char* node : {"N1", "N2", "N3"}) ASSERT_EQ(project->CreateNode(node), 0);
  ASSERT_EQ(project->CreateBranch("N1", "N2"), 0);
  ASSERT_EQ(project->CreateBranch("N2", "N3"), 0);
  const ZYLIAECElement_var c1(Element(_product, "C1").Get()), c2(Element(_product, "C2").Get());
  ASSERT_EQ(project->LinkNode(c1, project->SearchForNodeId("N1")), 0);
  ASSERT_EQ(project->LinkNode(c2, project->SearchForNodeId("N1")), 0);
  ASSERT_EQ(project->LinkBranch(c1, project->SearchForBranchId("N1", "N2")), 0);
  project->SearchForBranchId("N2", "N3")->SetToId("");  // an end without identifier

  // The lists are a snapshot of the model, so they must be rebuilt after the changes above before
  // a look-up can see them.
  panel->UpdateModelNodeBranchData();
  EXPECT_EQ(Ids(panel->GetListOfAllNodes()), (Strings{"N1", "N2", "N3"}));
  // N2->N3 lost its to end above, so it is left out here and has no record below either.
  EXPECT_EQ(Ids(panel->GetListOfAllBranches()), (Strings{"N1->N2"}));
  Strings records;
  for (ZYLPpdNodeBrData* record : *panel->GetListOfNodesBranches())
    records.push_back(std::to_string(record->GetIdClass()) + " " + record->GetId().Std() + " " +
                      std::to_string(record->GetAssocStatus()));
  // Each record reads as class, identifier, status: nodes have class 1 and branches 2. N1 is
  // linked to two elements and still has one record with status 1, so the status is a flag and not
  // a count.
  EXPECT_EQ(records, (Strings{"1 N1 1", "1 N2 0", "1 N3 0", "2 N1->N2 1"}));
  EXPECT_EQ(panel->DoesNodeExistAlready("N2"), 1);
  EXPECT_EQ(panel->DoesNodeExistAlready("N9"), 0);
  EXPECT_EQ(panel->DoesBranchExistAlready("N1->N2"), 1);
  // Direction counts: the reversed identifier is a different branch.
  EXPECT_EQ(panel->DoesBranchExistAlready("N2->N1"), 0);
  EXPECT_EQ(panel->IsNdBrAssociated("N1"), 1);
  EXPECT_EQ(panel->IsNdBrAssociated("N2"), 0);
  EXPECT_EQ(panel->IsNdBrAssociated("N1->N2"), 1);
  // An unknown identifier answers 0, just as an unlinked one does; only DoesNodeExistAlready and
  // DoesBranchExistAlready tell the two apart.
  EXPECT_EQ(panel->IsNdBrAssociated("N9"), 0);
}

// The record look-up compares the identifiers the records hold: a branch of
// two eight-character ends has an identifier longer than a short string, so
// it is held apart from the record and must be read where it lies.
TEST_F(PpdCommandPanel, LongBranchIdentifiersAnswerTheirLinkStatus) {
  ZYLPpdPanel* panel = Panel();
  ZYLPpdProject* project = Project();
  ASSERT_NE(project, nullptr);
  // Two of these names and the arrow make 8 + 2 + 8 = 18 characters.
  for (const char* node : {"FEEDER01", "FEEDER02", "FEEDER03"}) ASSERT_EQ(project->CreateNode(node), 0);
  ASSERT_EQ(project->CreateBranch("FEEDER01", "FEEDER02"), 0);
  ASSERT_EQ(project->CreateBranch("FEEDER02", "FEEDER03"), 0);
  const ZYLIAECElement_var element(Element(_product, "C1").Get());
  ASSERT_EQ(project->LinkBranch(element, project->SearchForBranchId("FEEDER01", "FEEDER02")), 0);
  panel->UpdateModelNodeBranchData();
  // The three zeros differ in cause: a branch without a link, a branch that does not exist, and a
  // node that exists but is not linked itself although its branch is.
  const struct {
    const char* id;
    int status;
  } cases[] = {{"FEEDER01->FEEDER02", 1}, {"FEEDER02->FEEDER03", 0}, {"FEEDER03->FEEDER01", 0}, {"FEEDER01", 0}};
  for (const auto& c : cases) EXPECT_EQ(panel->IsNdBrAssociated(c.id), c.status) << c.id;
}

// Two nodes of one identifier: the look-ups answer for the first in the
// model's order, linked or not.
TEST_F(PpdCommandPanel, TheFirstRecordOfAnIdentifierAnswers) {
  ZYLPpdPanel* panel = Panel();
  ZYLPpdProject* project = Project();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->CreateNode("N1"), 0);
  ASSERT_EQ(project->CreateNode("N2"), 0);
  // Both handles are taken while the identifiers still differ; once the second is renamed to N1, a
  // search by identifier could not pick between them.
  const ZYLIPpdNode_var first = project->SearchForNodeId("N1");
  const ZYLIPpdNode_var second = project->SearchForNodeId("N2");
  const ZYLIAECElement_var element(Element(_product, "C1").Get());
  const struct {
    const ZYLIPpdNode_var& linked;
    int status;
  } cases[] = {{first, 1}, {second, 0}};
  // With the first node linked the answer is 1; with only the second linked it is 0, because the
  // search stops at the first N1 and does not go on to a linked one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    ASSERT_EQ(project->LinkNode(element, c.linked), 0);
    second->SetId("N1");
    panel->UpdateModelNodeBranchData();
    EXPECT_EQ(Ids(panel->GetListOfAllNodes()), (Strings{"N1", "N1"}));
    EXPECT_EQ(panel->DoesNodeExistAlready("N1"), 1);
    EXPECT_EQ(panel->DoesNodeExistAlready("N2"), 0);
    EXPECT_EQ(panel->IsNdBrAssociated("N1"), c.status);
    // The name and the link are put back for the next round; a link left on the first node would
    // make the second case answer 1.
    second->SetId("N2");
    ASSERT_EQ(project->UnLinkNode(ZYLIPpd3DComponent_var(element.Get()), c.linked), 0);
  }
}

TEST_F(PpdCommandPanel, UnlinkingByMode) {
  // Mode 1 unlinks and keeps the object, mode 2 also deletes it, and modes 0 and 3 change nothing.
  const struct {
    int _mode;
    bool _linked;
    bool _exists;
  } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}, {3, true, true}};
  ZYLPpdProject* project = Project();
  const ZYLIAECElement_var element(Element(_product, "C1").Get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c._mode);
    ASSERT_EQ(project->CreateNode("N1"), 0);
    ASSERT_EQ(project->CreateBranch("N1", "N2"), 0);
    ASSERT_EQ(project->LinkNode(element, project->SearchForNodeId("N1")), 0);
    ASSERT_EQ(project->LinkBranch(element, project->SearchForBranchId("N1", "N2")), 0);
    Panel()->UnLinkNode(c._mode, "N1");
    Panel()->UnLinkBranch(c._mode, "N1->N2");
    const ZYLIPpdNode_var node = project->SearchForNodeId("N1");
    const ZYLIPpdBranch_var branch = project->SearchForBranchId("N1", "N2");
    EXPECT_EQ(static_cast<bool>(node), c._exists);
    EXPECT_EQ(static_cast<bool>(branch), c._exists);
    if (node) {
      // The caller owns the returned list, hence the unique_ptr, and the check below allows for a
      // null list as well as an empty one.
      std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> linked(node->List3DComponents());
      EXPECT_EQ(linked && linked->Size() > 0, c._linked);
      std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> branchLinked(branch->List3DComponents());
      EXPECT_EQ(branchLinked && branchLinked->Size() > 0, c._linked);
      // Leave the network empty for the next mode.
      Panel()->UnLinkNode(ZYLPpdPanel::UnlinkAndDelete, "N1");
      Panel()->UnLinkBranch(ZYLPpdPanel::UnlinkAndDelete, "N1->N2");
    }
    // Fatal on purpose: the next round creates N1 again and needs it gone.
    ASSERT_FALSE(project->SearchForNodeId("N1"));
  }
}

// Tabs that are missing (not built here) are skipped by every forwarding
// operation, whatever page is shown.
TEST_F(PpdCommandPanel, MissingTabsAreSkipped) {
  ZYLPpdPanel* panel = Panel();
  ZYLHandler<ZYLPathElementAgent> agent = ZYLMake<ZYLPathElementAgent>(ZYLString("AecObject"));
  // The navigator page is put in front without a notification, so the calls below are made while a
  // page whose tab is missing is shown. Most of them have no check of their own: the test is that
  // they return.
  panel->GetTabContainer()->SetSelectedPage(panel->GetPage(ZYLPpdPanel::NavigatorPage), 0);
  panel->ProcessSelect(agent.Get());
  panel->ProcessCSO();
  panel->BldCtxMenu(agent.Get());
  panel->DelCtxMenu();
  panel->UpdateModelNodeBranchData();
  panel->LoadEDSASettings();
  EXPECT_EQ(panel->GetSelectedPageIndex(), ZYLPpdPanel::ProjectPage) << "PrevTab absent";
  panel->GoToTabPage(0);
  EXPECT_EQ(panel->GetSelectedPageIndex(), ZYLPpdPanel::ProjectPage);
  panel->GoToTabPage(ZYLPpdPanel::CablesPage);
  EXPECT_EQ(panel->GetSelectedPageIndex(), ZYLPpdPanel::CablesPage);
  // PageCount is past the last page, so the call is ignored and the page of the previous call
  // stays.
  panel->GoToTabPage(ZYLPpdPanel::PageCount);
  EXPECT_EQ(panel->GetSelectedPageIndex(), ZYLPpdPanel::CablesPage);
}

}  // namespace
