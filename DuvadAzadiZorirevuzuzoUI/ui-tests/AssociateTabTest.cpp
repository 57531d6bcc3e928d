// The associate tab and the new node and branch dialog: the proposal of a
// node identifier from the selection, linking the chosen rows to a node or
// a branch (once), creating through the dialog (OK and cancel), the node
// and branch lists with and without linked entries, and the dialog's states.
#include "PpdUIFixture.h"
#include "ZYLAECBConverter.h"
#include "ZYLApplicationFrame.h"
#include "ZYLPathElement.h"
#include "ZYLPpdAssociateFrm.h"
#include "ZYLPpdCreateNdBrDlg.h"
#include "ZYLPpdNodeBrData.h"

#include <memory>

namespace {

class PpdAssociateTab : public PpdUITest {
 protected:
  ZYLPpdAssociateFrm* Associate() { return Panel()->GetAssociateTab(); }
  // Makes these elements the current selection and lets the panel read it.
  void Select(const std::vector<ZYLIAECElement_var>& iElements) {
    ZYLCSO* cso = ZYLFrmEditor::GetCurrentEditor()->GetCSO();
    cso->Empty();
    for (const ZYLIAECElement_var& element : iElements) cso->AddElement(element.Get());
    Panel()->ProcessCSO();
  }
  ZYLIAECElement_var Plant(const char* iLabel) { return ZYLIAECElement_var(Element(_product, iLabel).Get()); }
  // The rows of a list, cells joined by "|".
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
  // The labels of the elements linked to a node.
  Strings LinkedTo(const char* iNode) {
    Strings labels;
    const ZYLIPpdNode_var node = Project()->SearchForNodeId(iNode);
    if (!node) return labels;
    std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> linked(node->List3DComponents());
    for (int i = 1; linked && i <= linked->Size(); ++i)
      labels.push_back(ZYLIAECElement_var((*linked)[i].Get())->GetLabel().Std());
    return labels;
  }
  static bool Sensitive(const ZYLDialog* iWidget) { return iWidget->GetSensitivity() == ZYLDlgSensitive; }
};

// The proposal is the single selected element's label of 1 to 8 characters
// that no node bears; several elements enable the button without one.
TEST_F(PpdAssociateTab, NewNodeProposalFromTheSelection) {
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  Panel()->UpdateModelNodeBranchData();
  const struct {
    std::vector<const char*> _labels;
    bool _newNode;
    const char* _proposal;
  } cases[] = {{{"ABCDE"}, true, "ABCDE"},
               {{"ABCDEFGH"}, true, "ABCDEFGH"},
               {{"ABCDEFGHI"}, true, ""},
               {{"N1"}, false, ""},
               {{"P1", "P2"}, true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c._labels.front());
    std::vector<ZYLIAECElement_var> elements;
    for (const char* label : c._labels) elements.push_back(Plant(label));
    Select(elements);
    EXPECT_EQ(Sensitive(Associate()->GetNewNodeButton()), c._newNode);
    EXPECT_TRUE(Sensitive(Associate()->GetNewBranchButton()));
    EXPECT_EQ(Associate()->GetProposedNodeId().Std(), c._proposal);
    EXPECT_EQ(Associate()->GetObjectList()->GetLineCount(), static_cast<int>(c._labels.size()));
  }
  Select({});
  EXPECT_FALSE(Sensitive(Associate()->GetNewNodeButton()));
  EXPECT_FALSE(Sensitive(Associate()->GetNewBranchButton()));
}

// Linking takes the element of each chosen row, also when the selection
// holds an element without label (which has no row); a second link of the
// same element to the node is refused.
TEST_F(PpdAssociateTab, LinkingTakesTheElementOfEachRowOnce) {
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  Panel()->UpdateModelNodeBranchData();
  Select({Plant(""), Plant("A"), Plant("B")});
  ZYLPpdAssociateFrm* tab = Associate();
  EXPECT_EQ(Rows(tab->GetObjectList()), (Strings{"A|Conduit", "B|Conduit"}));
  ASSERT_EQ(Rows(tab->GetNodeList()), (Strings{" |N1"}));
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    tab->GetNodeList()->UserSelect(0);
    EXPECT_TRUE(Sensitive(tab->GetObjectList()));
    EXPECT_FALSE(Sensitive(tab->GetLinkButton()));
    tab->GetObjectList()->UserSelect(1);  // "B"
    ASSERT_TRUE(Sensitive(tab->GetLinkButton()));
    ASSERT_EQ(tab->GetLinkButton()->Push(), 1);
    EXPECT_EQ(LinkedTo("N1"), (Strings{"B"}));
    EXPECT_FALSE(Sensitive(tab->GetLinkButton()));
    EXPECT_FALSE(Sensitive(tab->GetObjectList()));
    // Unchecked, the linked node leaves the list; checked, it shows "X".
    if (pass == 0) {
      EXPECT_TRUE(Rows(tab->GetNodeList()).empty());
      tab->GetShowAllCheck()->Click();
    }
    EXPECT_EQ(Rows(tab->GetNodeList()), (Strings{"X|N1"}));
  }
}

// The plant elements of the selection: an element itself, or the element
// nearest the leaf of a path; other members are left out.
TEST_F(PpdAssociateTab, PlantElementsOfTheSelection) {
  const ZYLIAECElement_var a = Plant("A"), b = Plant("B");
  ZYLHandler<ZYLPathElement> path(new ZYLPathElement(_product), ZYLAdopt);
  path->AddChildElement(b.Get());
  ZYLCSO* cso = ZYLFrmEditor::GetCurrentEditor()->GetCSO();
  cso->Empty();
  cso->AddElement(_product);
  cso->AddElement(a.Get());
  cso->AddElement(path.Get());
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> found(ZYLAECBConverter::GetObjectsInCSO(ZYLIAECElement::ClassName()));
  ASSERT_TRUE(found);
  Strings labels;
  for (int i = 1; i <= found->Size(); ++i) labels.push_back(ZYLIAECElement_var((*found)[i].Get())->GetLabel().Std());
  EXPECT_EQ(labels, (Strings{"A", "B"}));
  EXPECT_EQ(ZYLAECBConverter::GetObjectsInCSO(nullptr), nullptr);
}

// Choosing objects without a chosen node or branch tells the user and
// chooses nothing.
TEST_F(PpdAssociateTab, ObjectsWithoutNodeOrBranchAreRefused) {
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  Panel()->UpdateModelNodeBranchData();
  Select({Plant("A")});
  ZYLPpdAssociateFrm* tab = Associate();
  tab->GetObjectList()->SetSensitivity(ZYLDlgSensitive);
  tab->GetObjectList()->UserSelect(0);
  EXPECT_EQ(tab->GetObjectList()->GetSelectCount(), 0);
  EXPECT_FALSE(Sensitive(tab->GetLinkButton()));
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages().size(), 1u);
}

// The lists: a branch record without "->" and empty or null records give no
// row; a null list empties both lists.
TEST_F(PpdAssociateTab, NodeAndBranchListsFromTheRecords) {
  ZYLPpdAssociateFrm* tab = Associate();
  ZYLListPtrZYLPpdNodeBrData records;
  const std::unique_ptr<ZYLPpdNodeBrData> kept[] = {
      std::make_unique<ZYLPpdNodeBrData>(1, "N1", 0), std::make_unique<ZYLPpdNodeBrData>(1, "N2", 1),
      std::make_unique<ZYLPpdNodeBrData>(1, "", 0),   std::make_unique<ZYLPpdNodeBrData>(2, "N1->N2", 0),
      std::make_unique<ZYLPpdNodeBrData>(2, "N1N2", 0), std::make_unique<ZYLPpdNodeBrData>(2, "N2->N3", 1),
      std::make_unique<ZYLPpdNodeBrData>(3, "N3", 0)};
  for (const auto& record : kept) records.Append(record.get());
  records.Append(nullptr);
  tab->UpdateNodeBranchLists(&records);
  EXPECT_EQ(Rows(tab->GetNodeList()), (Strings{" |N1"}));
  EXPECT_EQ(Rows(tab->GetBranchList()), (Strings{" |N1|N2"}));
  tab->GetShowAllCheck()->SetState(ZYLDlgCheck);
  tab->UpdateNodeBranchLists(&records);
  EXPECT_EQ(Rows(tab->GetNodeList()), (Strings{" |N1", "X|N2"}));
  EXPECT_EQ(Rows(tab->GetBranchList()), (Strings{" |N1|N2", "X|N2|N3"}));
  tab->UpdateNodeBranchLists(nullptr);
  EXPECT_EQ(tab->GetNodeList()->GetLineCount() + tab->GetBranchList()->GetLineCount(), 0);
}

// The node dialog: opened once with the proposal and the labels; OK creates
// the node and links the selection; cancel creates nothing.
TEST_F(PpdAssociateTab, NewNodeThroughTheDialog) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "cancel");
    Panel()->UpdateModelNodeBranchData();
    Select({Plant("ABCDE")});
    ZYLPpdAssociateFrm* tab = Associate();
    ASSERT_EQ(tab->GetNewNodeButton()->Push(), 1);
    ZYLPpdCreateNdBrDlg* dialog = tab->GetOpenDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(tab->GetNewNodeButton()->Push(), 1);
    EXPECT_EQ(tab->GetOpenDialog(), dialog) << "no second dialog";
    EXPECT_EQ(dialog->GetDialogType(), ZYLPpdCreateNdBrDlg::NodeDialog);
    EXPECT_STREQ(dialog->GetNodeEditor()->GetText().CastToCharPtr(), "ABCDE");
    EXPECT_EQ(Rows(dialog->GetObjectList()), (Strings{"ABCDE"}));
    ASSERT_EQ(ok ? dialog->PressOK() : dialog->PressCancel(), 1);
    EXPECT_EQ(tab->GetOpenDialog(), nullptr);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(static_cast<bool>(Project()->SearchForNodeId("ABCDE")), ok);
    EXPECT_EQ(LinkedTo("ABCDE"), ok ? Strings{"ABCDE"} : Strings{});
    EXPECT_TRUE(tab->GetProposedNodeId().IsEmpty());
  }
}

// The branch dialog creates the branch between the chosen ends and links
// the selection to it.
TEST_F(PpdAssociateTab, NewBranchThroughTheDialog) {
  for (const char* node : {"A", "B"}) ASSERT_EQ(Project()->CreateNode(node), 0);
  Panel()->UpdateModelNodeBranchData();
  Select({Plant("C1"), Plant("C2")});
  ZYLPpdAssociateFrm* tab = Associate();
  ASSERT_EQ(tab->GetNewBranchButton()->Push(), 1);
  ZYLPpdCreateNdBrDlg* dialog = tab->GetOpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Rows(dialog->GetObjectList()), (Strings{"C1", "C2"}));
  dialog->GetFromCombo()->UserSelect(0);
  dialog->GetToCombo()->UserSelect(0);
  ASSERT_EQ(dialog->PressOK(), 1);
  ZYLFrameDriver::Pump();
  const ZYLIPpdBranch_var branch = Project()->SearchForBranchId("A", "B");
  ASSERT_TRUE(branch);
  std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> linked(branch->List3DComponents());
  EXPECT_EQ(linked ? linked->Size() : 0, 2);
}

// The dialog's states: the proposal's length, a typed duplicate, and the
// to candidates of each from node (only branches in the chosen direction
// count; the from node is fixed once chosen).
TEST_F(PpdAssociateTab, DialogStates) {
  for (const char* node : {"A", "B", "C"}) ASSERT_EQ(Project()->CreateNode(node), 0);
  ASSERT_EQ(Project()->CreateBranch("A", "B"), 0);
  Panel()->UpdateModelNodeBranchData();
  ZYLDialog* page = Panel()->GetPage(ZYLPpdPanel::AssociatePage);
  const struct {
    const char* _proposal;
    const char* _text;
    int _ok;
  } proposals[] = {{"ABCDEFGH", "ABCDEFGH", ZYLDlgSensitive}, {"ABCDEFGHI", "", ZYLDlgInsensitive},
                   {"", "", ZYLDlgInsensitive}};
  for (const auto& c : proposals) {
    SCOPED_TRACE(c._proposal);
    ZYLHandler<ZYLPpdCreateNdBrDlg> dialog(
        new ZYLPpdCreateNdBrDlg(page, Panel(), ZYLPpdCreateNdBrDlg::NodeDialog, c._proposal, {}), ZYLAdopt);
    EXPECT_STREQ(dialog->GetNodeEditor()->GetText().CastToCharPtr(), c._text);
    EXPECT_EQ(dialog->GetOKSensitivity(), c._ok);
  }
  {
    ZYLHandler<ZYLPpdCreateNdBrDlg> dialog(
        new ZYLPpdCreateNdBrDlg(page, Panel(), ZYLPpdCreateNdBrDlg::NodeDialog, "", {}), ZYLAdopt);
    dialog->GetNodeEditor()->Type("B");
    EXPECT_EQ(Shown(), (Strings{"Duplicate Node Id: Specify another"}));
    EXPECT_STREQ(dialog->GetNodeEditor()->GetText().CastToCharPtr(), "");
    EXPECT_EQ(dialog->GetOKSensitivity(), ZYLDlgInsensitive);
    dialog->GetNodeEditor()->Type("LONGNAME9");
    EXPECT_STREQ(dialog->GetNodeEditor()->GetText().CastToCharPtr(), "LONGNAME");
    EXPECT_EQ(dialog->GetOKSensitivity(), ZYLDlgSensitive);
    ZYLUnicodeString id;
    dialog->GetNewNodeId(id);
    EXPECT_EQ(id.Std(), "LONGNAME");
  }
  const struct {
    int _from;
    Strings _to;
  } branches[] = {{0, {"C"}}, {1, {"A", "C"}}};
  for (const auto& c : branches) {
    SCOPED_TRACE(c._from);
    ZYLHandler<ZYLPpdCreateNdBrDlg> dialog(
        new ZYLPpdCreateNdBrDlg(page, Panel(), ZYLPpdCreateNdBrDlg::BranchDialog, "", {}), ZYLAdopt);
    EXPECT_EQ(Rows(dialog->GetFromCombo()), (Strings{"A", "B", "C"}));
    EXPECT_EQ(dialog->GetToCombo()->GetSensitivity(), ZYLDlgInsensitive);
    dialog->GetFromCombo()->UserSelect(c._from);
    EXPECT_EQ(Rows(dialog->GetToCombo()), c._to);
    EXPECT_EQ(dialog->GetFromCombo()->GetSensitivity(), ZYLDlgInsensitive);
    EXPECT_EQ(dialog->GetOKSensitivity(), ZYLDlgInsensitive);
    dialog->GetToCombo()->UserSelect(0);
    EXPECT_EQ(dialog->GetOKSensitivity(), ZYLDlgSensitive);
    dialog->SetVisibility(ZYLDlgShow);
    ASSERT_EQ(dialog->PressCancel(), 1);
    ZYLUnicodeString from, to;
    dialog->GetNewBranchId(from, to);
    EXPECT_TRUE(from.IsEmpty() && to.IsEmpty());
  }
}

// One link call refuses the elements already linked to the node and an
// element the selection holds twice (itself and at the leaf of a path).
TEST_F(PpdAssociateTab, OneLinkCallLinksEachElementOnce) {
  ASSERT_EQ(Project()->CreateNode("N1"), 0);
  const ZYLIAECElement_var a = Plant("A"), b = Plant("B"), c = Plant("C");
  ASSERT_EQ(Project()->LinkNode(a, Project()->SearchForNodeId("N1")), 0);
  Panel()->UpdateModelNodeBranchData();
  ZYLHandler<ZYLPathElement> path(new ZYLPathElement(_product), ZYLAdopt);
  path->AddChildElement(b.Get());
  ZYLCSO* cso = ZYLFrmEditor::GetCurrentEditor()->GetCSO();
  cso->Empty();
  for (ZYLBaseUnknown* member : {static_cast<ZYLBaseUnknown*>(a.Get()), static_cast<ZYLBaseUnknown*>(b.Get()),
                                 static_cast<ZYLBaseUnknown*>(path.Get()), static_cast<ZYLBaseUnknown*>(c.Get())})
    cso->AddElement(member);
  Panel()->ProcessCSO();
  ZYLPpdAssociateFrm* tab = Associate();
  ASSERT_EQ(Rows(tab->GetObjectList()), (Strings{"A|Conduit", "B|Conduit", "B|Conduit", "C|Conduit"}));
  tab->GetShowAllCheck()->Click();
  ASSERT_EQ(Rows(tab->GetNodeList()), (Strings{"X|N1"}));
  tab->GetNodeList()->UserSelect(0);
  ASSERT_EQ(tab->GetSelectAllButton()->Push(), 1);
  ASSERT_EQ(tab->GetLinkButton()->Push(), 1);
  EXPECT_EQ(LinkedTo("N1"), (Strings{"A", "B", "C"}));
}

}  // namespace
