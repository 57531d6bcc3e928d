// The navigator tab: the tree of a chosen node or branch and of the
// selection, a branch's length, the context menu by kind of object and its
// callbacks (unlink, the result dialog), the tree handed back to the
// selection when the tab is left, and the lists' filter.
#include "PpdUIFixture.h"
#include "ZYLAECElementKit.h"
#include "ZYLApplicationFrame.h"
#include "ZYLCkeUnitFrame.h"
#include "ZYLGraphContainer.h"
#include "ZYLMockupBase.h"
#include "ZYLCkeParm.h"
#include "ZYLNavigBox.h"
#include "ZYLNavigController.h"
#include "ZYLPathElement.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPpdConduit.h"
#include "ZYLPpdNavigViewer.h"
#include "ZYLPpdNavigatorFrm.h"
#include "ZYLPpdResultAnalyzerDlg.h"
#include "ZYLSpecObject.h"

#include <memory>

namespace {

class PpdNavigatorTab : public PpdUITest {
 protected:
  ZYLPpdNavigatorFrm* Navigator() { return Panel()->GetNavigatorTab(); }
  std::string Tree() { return Navigator()->GetViewer()->GetGraphViewer()->GetGraphContainer()->Print(); }
  ZYLIAECElement_var Elem(const char* iLabel) { return ZYLIAECElement_var(Element(_product, iLabel).Get()); }
  // A master file, so that the project answers its path.
  void Master() {
    Work("PLANT.mas", "");
    ASSERT_EQ(Project()->SetMasterFilePath(Work("PLANT.mas").c_str()), 0);
  }
  void LinkNode(const ZYLIAECElement_var& iElement, const char* iNode) {
    ASSERT_EQ(Project()->LinkNode(iElement, Project()->SearchForNodeId(iNode)), 0);
  }
  // An agent whose value is the path of the object (with a contextual menu
  // when one is given).
  static ZYLHandler<ZYLPathElementAgent> Agent(ZYLBaseUnknown* iObject, ZYLDlgContextualMenu* iMenu = nullptr) {
    ZYLHandler<ZYLPathElementAgent> agent = ZYLMake<ZYLPathElementAgent>(ZYLString("CtxMenuAgent"));
    ZYLPathElement* path = GetPathElement(iObject);
    agent->SetValue(path);
    if (path) path->Release();
    agent->SetContextualMenu(iMenu);
    return agent;
  }
  Strings MenuItems() {
    Strings items;
    for (ZYLDialog* item : Navigator()->GetMenuItems())
      items.push_back(std::string(item->GetName()) +
                      (item->GetTitle().IsEmpty() ? "" : "=" + std::string(item->GetTitle().CastToCharPtr())));
    return items;
  }
  static Strings Rows(const ZYLDlgLineList* iList) {
    Strings rows;
    for (int row = 0; row < iList->GetLineCount(); ++row) {
      std::string line;
      for (int column = 0; column < iList->GetColumnCount(); ++column) {
        ZYLString cell;
        iList->GetColumnItem(column, cell, row);
        line += (column ? "|" : "") + std::string(cell.CastToCharPtr());
      }
      rows.push_back(line);
    }
    return rows;
  }
  // The labels of the plant elements in a selection set, in order.
  static Strings Labels(const ZYLSO* iSet) {
    Strings labels;
    for (int i = 1; iSet && i <= iSet->GetSize(); ++i) {
      auto* path = dynamic_cast<ZYLPathElement*>(iSet->GetElement(i));
      ZYLBaseUnknown* leaf = path ? path->SearchObject(ZYLIAECElement::ClassName()) : nullptr;
      if (const ZYLIAECElement_var element(leaf); element) labels.push_back(element->GetLabel().Std());
      if (leaf) leaf->Release();
    }
    return labels;
  }
  static ZYLFrmEditor* Editor() { return ZYLFrmEditor::GetCurrentEditor(); }
};

// A node linked to three elements shows them as roots, each with that node
// alone below; picking one of them shows it with all its links below.
TEST_F(PpdNavigatorTab, ANodeShowsItsElementsAndAnElementItsLinks) {
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  ASSERT_EQ(Project()->CreateNode("N2"), 0);
  const ZYLIAECElement_var a = Elem("A"), b = Elem("B"), c = Elem("C");
  for (const ZYLIAECElement_var& element : {a, b, c}) LinkNode(element, "N1");
  LinkNode(a, "N2");
  Panel()->UpdateModelNodeBranchData();
  ASSERT_EQ(Navigator()->GetNodeList()->GetLineCount(), 2);
  ASSERT_EQ(ZYLFrameDriver::SelectLine("NodeMultiList", 0), 1);
  EXPECT_EQ(Tree(), "A\n  N1\nB\n  N1\nC\n  N1\n");

  const auto agent = Agent(a->GetImpl(0));
  Navigator()->UpdateNavigator(agent.Get());
  EXPECT_EQ(Tree(), "A\n  N1\n  N2\n");
}

// A node without links shows alone, and is selected and highlighted.
TEST_F(PpdNavigatorTab, ANodeWithoutLinksIsShownSelectedAndHighlighted) {
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  const ZYLIPpdNode_var node = Project()->SearchForNodeId("N1");
  Editor()->GetHSO()->AddElement(Elem("OLD")->GetImpl(0));
  const auto agent = Agent(node->GetImpl(0));
  Navigator()->UpdateNavigator(agent.Get());
  EXPECT_EQ(Tree(), "N1\n");
  ASSERT_EQ(Editor()->GetCSO()->GetSize(), 1);
  ASSERT_EQ(Editor()->GetHSO()->GetSize(), 1) << "the old highlight goes";
  auto* path = dynamic_cast<ZYLPathElement*>(Editor()->GetHSO()->GetElement(1));
  ASSERT_NE(path, nullptr);
  ZYLBaseUnknown* leaf = path->SearchObject(ZYLIPpdNode::ClassName());
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(ZYLIPpdNode_var(leaf)->GetId().Std(), "N1");
  leaf->Release();
}

// Without a current editor, showing an object changes nothing (and does
// not reach for the editor's sets).
TEST_F(PpdNavigatorTab, NothingIsShownWithoutAnEditor) {
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  const ZYLIPpdNode_var node = Project()->SearchForNodeId("N1");
  Panel()->UpdateModelNodeBranchData();
  Navigator();
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  frame->CloseWindow(frame->GetLayout()->GetCurrentWindow());
  ASSERT_EQ(ZYLFrmEditor::GetCurrentEditor(), nullptr);
  const auto agent = Agent(node->GetImpl(0));
  Navigator()->UpdateNavigator(agent.Get());
  Navigator()->ProcessCSO();
  Navigator()->ReturnObjsToCSO();
  EXPECT_EQ(Tree(), "");
}

// The selected elements become roots with their nodes and branches below;
// leaving the tab for another page makes the roots the selection and
// empties the tree.
TEST_F(PpdNavigatorTab, TheSelectionIsShownAndHandedBackWhenTheTabIsLeft) {
  Master();
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  ASSERT_EQ(Project()->CreateNode("N2"), 0);
  const ZYLIAECElement_var a = Elem("A"), b = Elem("B"), c = Elem("C");
  LinkNode(a, "N1");
  LinkNode(b, "N1");
  LinkNode(c, "N2");
  Panel()->UpdateModelNodeBranchData();
  Editor()->GetCSO()->AddElement(c->GetImpl(0));
  Navigator()->ProcessCSO();
  EXPECT_EQ(Tree(), "C\n  N2\n");

  ZYLDlgTabContainer* tabs = Panel()->GetTabContainer();
  tabs->SetSelectedPage(Panel()->GetPage(ZYLPpdPanel::NavigatorPage), 1);
  ASSERT_EQ(Panel()->GetCurrentTab(), ZYLPpdPanel::NavigatorPage);
  ASSERT_EQ(ZYLFrameDriver::SelectLine("NodeMultiList", 0), 1);
  ASSERT_EQ(Tree(), "A\n  N1\nB\n  N1\n");
  tabs->SetSelectedPage(Panel()->GetPage(ZYLPpdPanel::AnalysisPage), 1);
  EXPECT_EQ(Labels(Editor()->GetCSO()), (Strings{"A", "B"}));
  // The tabs read the new selection: the navigator shows it again.
  EXPECT_EQ(Tree(), "A\n  N1\nB\n  N1\n");
}

// A branch's length is the conduit's length of its elements times 0.001;
// a branch without elements shows 0.
TEST_F(PpdNavigatorTab, BranchLength) {
  ASSERT_EQ(Project()->CreateBranch("N1", "N2"), 0);
  ASSERT_EQ(Project()->CreateBranch("N2", "N3"), 0);
  auto straight = [this](const char* iLabel, double iFrom, double iTo) {
    const ZYLIAECElement_var created(ZYLAECElementKit::CreateElement(Plant(_product), ZYLAECElementKit::PartType,
                                                                     ZYLUnicodeString(iLabel), ZYLUnicodeString("Conduit")));
    auto* feature = dynamic_cast<ZYLSpecObject*>(created->GetImpl(0));
    const double normal[3] = {0, 0, 1};
    const double start[3] = {iFrom, 0, 0}, end[3] = {iTo, 0, 0};
    const double back[3] = {-1, 0, 0}, ahead[3] = {1, 0, 0};
    ZYLAECElementKit::AddConnector(feature, start, back, normal);
    ZYLAECElementKit::AddConnector(feature, end, ahead, normal);
    return created;
  };
  const ZYLIAECElement_var c1 = straight("C1", 0, 1000), c2 = straight("C2", 1000, 3000);
  for (const ZYLIAECElement_var& element : {c1, c2})
    ASSERT_EQ(Project()->LinkBranch(element, Project()->SearchForBranchId("N1", "N2")), 0);
  ASSERT_EQ(Project()->LinkBranch(c1, Project()->SearchForBranchId("N2", "N3")), 0);
  Panel()->UpdateModelNodeBranchData();
  ASSERT_EQ(Rows(Navigator()->GetBranchList()), (Strings{"X|N1|N2", "X|N2|N3"}));

  ZYLListValZYLBaseUnknown_var run;
  run.Append(ZYLBaseUnknown_var(c1.Get()));
  run.Append(ZYLBaseUnknown_var(c2.Get()));
  const double total = Project()->GetPpdConduitObj()->GetTotalLength(&run);
  ASSERT_GT(total, 0.0);
  ASSERT_EQ(ZYLFrameDriver::SelectLine("BranchMultiList", 0), 1);
  EXPECT_DOUBLE_EQ(Navigator()->GetLengthField()->GetValue(), total * ZYLPpdNavigatorFrm::LengthFactor);
  EXPECT_EQ(Tree(), "C1\n  N1 -> N2\nC2\n  N1 -> N2\n");
  EXPECT_EQ(ZYLApplicationFrame::GetFrame()->GetBusyCursor(), 0) << "the cursor is put back";
  // One element gives no run: 0.
  ASSERT_EQ(ZYLFrameDriver::SelectLine("BranchMultiList", 1), 1);
  EXPECT_DOUBLE_EQ(Navigator()->GetLengthField()->GetValue(), 0.0);
}

// The context menu by kind of object: an element has only the reframe item;
// a node or branch has its edit and delete items, the results item when
// there are analysed nodes or branches, and the unlink and reframe-related
// items when it is linked.
TEST_F(PpdNavigatorTab, ContextMenuItemsByKind) {
  Master();
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  ASSERT_EQ(Project()->CreateNode("N2"), 0);
  ASSERT_EQ(Project()->CreateBranch("N1", "N2"), 0);
  const ZYLIAECElement_var a = Elem("A");
  LinkNode(a, "N2");
  ASSERT_EQ(Project()->LinkBranch(a, Project()->SearchForBranchId("N1", "N2")), 0);
  Panel()->UpdateModelNodeBranchData();
  Panel()->GetTabContainer()->SetSelectedPage(Panel()->GetPage(ZYLPpdPanel::NavigatorPage), 0);
  ZYLHandler<ZYLDlgContextualMenu> menu = ZYLMake<ZYLDlgContextualMenu>(nullptr, ZYLString("ContextualMenu"));
  auto Build = [&](ZYLBaseUnknown* iObject) {
    const auto agent = Agent(iObject, menu.Get());
    Panel()->BldCtxMenu(agent.Get());
    const Strings items = MenuItems();
    Panel()->DelCtxMenu();
    EXPECT_TRUE(Navigator()->GetMenuItems().empty());
    EXPECT_TRUE(Navigator()->GetCurrentId().IsEmpty());
    return items;
  };
  const Strings linked{"CtxSep2", "CtxUnlinkAttrMenu=Unlink{K}", "CtxSep3", "CtxDelAttr=Delete{K}", "CtxSep4",
                       "CtxNdBrReframeMenu=ReframeRelated"};
  auto Linked = [&](const char* iKind) {
    Strings items;
    for (const std::string& item : linked) items.push_back(ppdtest::Replace(item, {{"{K}", iKind}}));
    return items;
  };
  EXPECT_EQ(Build(a->GetImpl(0)), (Strings{"NewCtxMenu=ReframeObject"}));
  EXPECT_EQ(Build(Project()->SearchForNodeId("N1")->GetImpl(0)),
            (Strings{"NewCtxMenu=EditNode N1", "CtxSep2", "CtxDelAttr=DeleteNode"}));
  Strings node2{"NewCtxMenu=EditNode N2"};
  for (const std::string& item : Linked("Node")) node2.push_back(item);
  EXPECT_EQ(Build(Project()->SearchForNodeId("N2")->GetImpl(0)), node2);
  Strings branch{"NewCtxMenu=EditBranch N1->N2"};
  for (const std::string& item : Linked("Branch")) branch.push_back(item);
  EXPECT_EQ(Build(Project()->SearchForBranchId("N1", "N2")->GetImpl(0)), branch);

  // Analysed nodes and branches add the results item after the edit item.
  ppdtest::WriteText(Work("PLANT.net"), "1\nN1\n0\n");
  Project()->AnalyzeTextAnnotation();
  ppdtest::WaitForPrograms();
  ASSERT_GT(Project()->GetListOfNodesBranches(ZYLPpdNavigatorFrm::ResultKind).Size(), 0);
  EXPECT_EQ(Build(Project()->SearchForNodeId("N1")->GetImpl(0)),
            (Strings{"NewCtxMenu=EditNode N1", "CtxSep1", "ViewTxtRslt=ViewTxtResults", "CtxSep2",
                     "CtxDelAttr=DeleteNode"}));

  // On another page the request builds nothing.
  Panel()->GetTabContainer()->SetSelectedPage(Panel()->GetPage(ZYLPpdPanel::ProjectPage), 0);
  EXPECT_EQ(Build(a->GetImpl(0)), Strings{});
}

// Without a usable master file the project's error shows as a warning and
// no item is built.
TEST_F(PpdNavigatorTab, NoMasterFileNoItems) {
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  ZYLHandler<ZYLDlgContextualMenu> menu = ZYLMake<ZYLDlgContextualMenu>(nullptr, ZYLString("ContextualMenu"));
  const auto agent = Agent(Project()->SearchForNodeId("N1")->GetImpl(0), menu.Get());
  Navigator()->BldNavCtxMenu(agent.Get());
  EXPECT_TRUE(Navigator()->GetMenuItems().empty());
  EXPECT_EQ(Shown().size(), 1u);
  Navigator()->DelNavCtxMenu();
}

// The menu's callbacks: unlinking takes the node out of the list of linked
// nodes, the reframe items highlight and frame the elements, the results
// item opens one dialog until its OK.
TEST_F(PpdNavigatorTab, MenuCallbacks) {
  Master();
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  ASSERT_EQ(Project()->CreateNode("N2"), 0);
  const ZYLIAECElement_var a = Elem("A"), b = Elem("B");
  LinkNode(a, "N1");
  LinkNode(b, "N1");
  LinkNode(b, "N2");
  Panel()->UpdateModelNodeBranchData();
  ZYLHandler<ZYLDlgContextualMenu> menu = ZYLMake<ZYLDlgContextualMenu>(nullptr, ZYLString("ContextualMenu"));
  auto Press = [&](ZYLBaseUnknown* iObject, const char* iItem) {
    const auto agent = Agent(iObject, menu.Get());
    Navigator()->BldNavCtxMenu(agent.Get());
    int pushed = 0;
    for (ZYLDialog* item : Navigator()->GetMenuItems())
      if (std::string(item->GetName()) == iItem) pushed = static_cast<ZYLDlgPushItem*>(item)->Push();
    Navigator()->DelNavCtxMenu();
    return pushed;
  };
  const ZYLIPpdNode_var n1 = Project()->SearchForNodeId("N1");

  ZYL3DViewer* viewer = nullptr;
  ZYLISO* iso = Editor()->GetISO();
  iso->Init3DViewerList();
  viewer = iso->GetNext3DViewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_EQ(Press(n1->GetImpl(0), "CtxNdBrReframeMenu"), 1);
  EXPECT_EQ(Labels(Editor()->GetHSO()), (Strings{"A", "B"}));
  EXPECT_EQ(viewer->GetReframeCount(), 1);
  EXPECT_EQ(viewer->GetLastReframed().size(), 2u);

  ZYLMockupBaseReset();
  ASSERT_EQ(Press(a->GetImpl(0), "NewCtxMenu"), 1);
  EXPECT_EQ(ZYLMockupBaseRecorded()._reframeOnObject, 1);
  EXPECT_EQ(Labels(Editor()->GetHSO()), (Strings{"A"}));

  ASSERT_EQ(Rows(Navigator()->GetNodeList()), (Strings{"X|N1", "X|N2"}));
  ASSERT_EQ(Press(n1->GetImpl(0), "CtxUnlinkAttrMenu"), 1);
  EXPECT_EQ(Rows(Navigator()->GetNodeList()), (Strings{"X|N2"}));
  EXPECT_TRUE(Project()->SearchForNodeId("N1")) << "unlinked, not deleted";
  ASSERT_EQ(Press(Project()->SearchForNodeId("N2")->GetImpl(0), "CtxDelAttr"), 1);
  EXPECT_FALSE(Project()->SearchForNodeId("N2"));
  EXPECT_EQ(Rows(Navigator()->GetNodeList()), Strings{});

  // The results dialog, once.
  ppdtest::WriteText(Work("PLANT.net"), "1\nN1\n0\n");
  Project()->AnalyzeTextAnnotation();
  ppdtest::WaitForPrograms();
  const auto agent = Agent(Project()->SearchForNodeId("N1")->GetImpl(0), menu.Get());
  Navigator()->BldNavCtxMenu(agent.Get());
  for (ZYLDialog* item : Navigator()->GetMenuItems())
    if (std::string(item->GetName()) == "ViewTxtRslt") {
      static_cast<ZYLDlgPushItem*>(item)->Push();
      ZYLPpdResultAnalyzerDlg* first = Navigator()->GetResultDialog();
      ASSERT_NE(first, nullptr);
      static_cast<ZYLDlgPushItem*>(item)->Push();
      EXPECT_EQ(Navigator()->GetResultDialog(), first) << "one dialog";
    }
  Navigator()->DelNavCtxMenu();
  ASSERT_NE(Navigator()->GetResultDialog(), nullptr);
  ASSERT_EQ(Navigator()->GetResultDialog()->PressOK(), 1);
  EXPECT_EQ(Navigator()->GetResultDialog(), nullptr);
  ZYLFrameDriver::Pump();
  // Left open, the dialog goes with the panel (once: ASan).
  Navigator()->BldNavCtxMenu(agent.Get());
  for (ZYLDialog* item : Navigator()->GetMenuItems())
    if (std::string(item->GetName()) == "ViewTxtRslt") static_cast<ZYLDlgPushItem*>(item)->Push();
  EXPECT_NE(Navigator()->GetResultDialog(), nullptr);
}

// The edit item starts the suite's node or branch editor on the object
// under the menu (a branch's identifier split into its two ends), and waits
// for it.
TEST_F(PpdNavigatorTab, TheEditItemStartsTheEditorOfTheObject) {
  Master();
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  ASSERT_EQ(Project()->CreateNode("N2"), 0);
  ASSERT_EQ(Project()->CreateBranch("N1", "N2"), 0);
  ZYLHandler<ZYLDlgContextualMenu> menu = ZYLMake<ZYLDlgContextualMenu>(nullptr, ZYLString("ContextualMenu"));
  struct Case {
    ZYLBaseUnknown* _object;
    const char* _program;
    const char* _ends;
  };
  const Case cases[] = {
      {Project()->SearchForNodeId("N1")->GetImpl(0), "program wjobnode.exe\n", " N1 -B "},
      {Project()->SearchForBranchId("N1", "N2")->GetImpl(0), "program wjobbran.exe\n", " N1 N2 -B "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c._program);
    _scene.ClearLog();
    const auto agent = Agent(c._object, menu.Get());
    Navigator()->BldNavCtxMenu(agent.Get());
    ASSERT_FALSE(Navigator()->GetMenuItems().empty());
    ASSERT_EQ(std::string(Navigator()->GetMenuItems().front()->GetName()), "NewCtxMenu");
    ASSERT_EQ(static_cast<ZYLDlgPushItem*>(Navigator()->GetMenuItems().front())->Push(), 1);
    const std::string log = _scene.Log();
    EXPECT_EQ(log.rfind(c._program, 0), 0u) << log;
    EXPECT_NE(log.find(c._ends), std::string::npos) << log;
    Navigator()->DelNavCtxMenu();
  }
}

// Unchecked (the initial state) only linked nodes and branches have a row,
// marked "X"; checked, every one, " " for unlinked ones.
TEST_F(PpdNavigatorTab, ListsShowLinkedOnesUnlessAllAreAsked) {
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  ASSERT_EQ(Project()->CreateNode("N2"), 0);
  ASSERT_EQ(Project()->CreateBranch("N1", "N2"), 0);
  ASSERT_EQ(Project()->CreateBranch("N2", "N1"), 0);
  const ZYLIAECElement_var a = Elem("A");
  LinkNode(a, "N2");
  ASSERT_EQ(Project()->LinkBranch(a, Project()->SearchForBranchId("N2", "N1")), 0);
  Panel()->UpdateModelNodeBranchData();
  EXPECT_EQ(Navigator()->GetShowAllCheck()->GetState(), ZYLDlgUncheck);
  EXPECT_EQ(Rows(Navigator()->GetNodeList()), (Strings{"X|N2"}));
  EXPECT_EQ(Rows(Navigator()->GetBranchList()), (Strings{"X|N2|N1"}));
  ASSERT_EQ(ZYLFrameDriver::Click("ShowAllCheck"), 1);
  EXPECT_EQ(Rows(Navigator()->GetNodeList()), (Strings{" |N1", "X|N2"}));
  EXPECT_EQ(Rows(Navigator()->GetBranchList()), (Strings{" |N1|N2", "X|N2|N1"}));
}

// The viewer's tree: depth 3, centred, the reframe check checked and hidden.
TEST_F(PpdNavigatorTab, TheViewersTree) {
  ZYLPpdNavigViewer* viewer = Navigator()->GetViewer();
  ASSERT_NE(viewer->GetController(), nullptr);
  EXPECT_EQ(viewer->GetController()->GetDepth(), ZYLPpdNavigViewer::TreeDepth);
  EXPECT_EQ(viewer->GetGraphViewer()->GetGraphContainer()->GetViewer()->isHorizontalCentered(), 1);
  EXPECT_EQ(viewer->GetReframe(), 1);
  EXPECT_EQ(viewer->GetReframeCheck()->GetVisibility(), ZYLDlgHide);
  EXPECT_EQ(Navigator()->GetLengthField()->GetMagnitude(), ZYLParmDictionary::FindMagnitude("LENGTH"));
}

}  // namespace
