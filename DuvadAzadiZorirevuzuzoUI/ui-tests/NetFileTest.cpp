// The synchronisation with the ".net" file beside the master file: golden
// files of data/ copied beside a master file, the questions asked and the
// network left in the model.
#include "PpdUIFixture.h"
#include "ZYLApplicationFrame.h"
#include "ZYLPpdAssociateFrm.h"
#include "ZYLPpdCreateNdBrDlg.h"

#include <filesystem>

namespace {

class PpdNetFile : public PpdUITest {
 protected:
  // Takes base + ".mss" as master file with the fixture beside it as
  // base + ".net" (none when iFixture is null).
  void MasterWith(const char* iBase, const char* iFixture) {
    const std::string master = Work(std::string(iBase) + ".mss", "");
    if (iFixture)
      std::filesystem::copy_file(std::string(PPD_UI_DATA_DIR) + "/" + iFixture, Work(std::string(iBase) + ".net"),
                                 std::filesystem::copy_options::overwrite_existing);
    Tab()->SetMasterFilePath(master.c_str());
    ASSERT_EQ(Project()->GetMasterFilePath().Std(), master);
    Panel()->UpdateModelNodeBranchData();
  }
  Strings ModelNodes() {
    Panel()->UpdateModelNodeBranchData();
    return Ids(Panel()->GetListOfAllNodes());
  }
  Strings ModelBranches() {
    Panel()->UpdateModelNodeBranchData();
    return Ids(Panel()->GetListOfAllBranches());
  }
  static std::string AddQuestion(int iNodes, int iBranches) {
    return "SynchroMainMsg_Add\nSynchroNewNodesRead" + std::to_string(iNodes) + "\nSynchroNewBranchesRead" +
           std::to_string(iBranches) + "\nSynchroImport";
  }
  static std::string DeleteQuestion(int iNodes, int iBranches) {
    return "SynchroMainMsg_Delete\nSynchroNodesDeleted" + std::to_string(iNodes) + "\nSynchroBranchesDelete" +
           std::to_string(iBranches) + "\nSynchroDeleteYesNo";
  }
  void Synchronize(int iAnswer = 0) {
    ZYLDlgNotify::Reset();
    if (iAnswer) ZYLFrameDriver::QueueAnswer(iAnswer);
    ASSERT_EQ(ZYLFrameDriver::Push("Synchronize"), 1);
  }
};

// Each fixture, answered yes: the question and the network made.
TEST_F(PpdNetFile, GoldenFilesGiveTheirQuestionAndNetwork) {
  struct Case {
    const char* _fixture;
    Strings _shown;
    Strings _nodes;
    Strings _branches;
  };
  const Case cases[] = {
      {"five-lines.net", {AddQuestion(2, 1)}, {"N1", "N2"}, {"N1->N2"}},
      {"first-token.net", {AddQuestion(1, 0)}, {"N1"}, {}},
      // Character 9 is the layout's separator: "XN2" from character 9 is N2.
      {"column-nine.net", {AddQuestion(0, 2)}, {}, {"N1->N2", "N2->N3"}},
      {"named-twice.net", {AddQuestion(2, 0)}, {"N1", "N2"}, {}},
      // A line longer than 79 characters is one record.
      {"long-line.net", {AddQuestion(2, 0)}, {"N1", "N2"}, {}},
      // A count beyond the int range counts as 0; so does a negative one.
      {"count-overflow.net", {}, {}, {}},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c._fixture);
    const std::string base = "P" + std::to_string(++round);
    MasterWith(base.c_str(), c._fixture);
    // Start from an empty model.
    for (const std::string& node : ModelNodes()) Panel()->UnLinkNode(ZYLPpdPanel::UnlinkAndDelete, node.c_str());
    for (const std::string& branch : ModelBranches())
      Panel()->UnLinkBranch(ZYLPpdPanel::UnlinkAndDelete, branch.c_str());
    Panel()->UpdateModelNodeBranchData();
    Synchronize(1);
    EXPECT_EQ(Shown(), c._shown);
    EXPECT_EQ(ModelNodes(), c._nodes);
    EXPECT_EQ(ModelBranches(), c._branches);
  }
}

TEST_F(PpdNetFile, ASecondSynchronisationOffersNothing) {
  MasterWith("PLANT1", "five-lines.net");
  Synchronize(1);
  EXPECT_EQ(Shown(), (Strings{AddQuestion(2, 1)}));
  Synchronize(1);
  EXPECT_EQ(Shown(), Strings{});
  EXPECT_EQ(ModelNodes(), (Strings{"N1", "N2"}));
}

TEST_F(PpdNetFile, OnlyModelNodesAbsentFromTheFileAreOfferedForDeletion) {
  MasterWith("PLANT1", "two-nodes.net");
  ZYLPpdProject* project = Project();
  for (const char* node : {"N1", "N2", "N3"}) ASSERT_EQ(project->CreateNode(node), 0);
  ASSERT_EQ(project->CreateBranch("N1", "N3"), 0);
  const ZYLIAECElement_var element(Element(_product, "C1").Get());
  ASSERT_EQ(project->LinkNode(element, project->SearchForNodeId("N3")), 0);
  Panel()->UpdateModelNodeBranchData();
  Synchronize(2);
  EXPECT_EQ(Shown(), (Strings{DeleteQuestion(1, 1)}));
  EXPECT_EQ(ModelNodes(), (Strings{"N1", "N2", "N3"})) << "answer 2 keeps them";
  Synchronize(1);
  EXPECT_EQ(Shown(), (Strings{DeleteQuestion(1, 1)}));
  EXPECT_EQ(ModelNodes(), (Strings{"N1", "N2"})) << "unlinked, then deleted";
  EXPECT_EQ(ModelBranches(), Strings{});
}

TEST_F(PpdNetFile, RefusedFiles) {
  MasterWith("LONGNAME9", "five-lines.net");
  Synchronize();
  EXPECT_EQ(Shown(), (Strings{"MaxFileLength"}));
  MasterWith("NONET", nullptr);
  Synchronize();
  EXPECT_EQ(Shown(), (Strings{"NETFileNotFound"}));
  EXPECT_EQ(ModelNodes(), Strings{});
  // Straight to the reader: a wrong extension, a missing file.
  ZYLDlgNotify::Reset();
  Tab()->ImportNETFile(Work("PLANT1.txt", "1\nN1\n0\n").c_str());
  Tab()->ImportNETFile(Work("ABSENT.net").c_str());
  EXPECT_EQ(Shown(), (Strings{"IncorrectNETFileExt", "UnableToFindFileABSENT.net"}));
  EXPECT_EQ(ModelNodes(), Strings{});
}

TEST_F(PpdNetFile, KeepOrDeleteLooksTheIdentifierUp) {
  ZYLListValZYLUnicodeString list;
  list.Append("N1");
  EXPECT_EQ(Tab()->KeepOrDeleteNdBr("N1", &list), 1);
  EXPECT_EQ(Tab()->KeepOrDeleteNdBr("N2", &list), 0);
  EXPECT_EQ(Tab()->KeepOrDeleteNdBr("", &list), 0);
  EXPECT_EQ(Tab()->KeepOrDeleteNdBr("N1", nullptr), 0);
}

// Nodes and a branch made from the associate tab reach the suite's network
// file through its editors, so a synchronisation afterwards asks nothing
// and changes nothing.
TEST_F(PpdNetFile, WhatTheAssociateTabMakesSynchronisesToNothing) {
  MasterWith("PLANT1", nullptr);
  ZYLCSO* cso = ZYLFrmEditor::GetCurrentEditor()->GetCSO();
  ZYLPpdAssociateFrm* tab = Panel()->GetAssociateTab();
  for (const char* label : {"N1", "N2"}) {
    cso->Empty();
    cso->AddElement(Element(_product, label).Get());
    Panel()->ProcessCSO();
    ASSERT_EQ(tab->GetProposedNodeId().Std(), label);
    ASSERT_EQ(tab->GetNewNodeButton()->Push(), 1);
    ASSERT_NE(tab->GetOpenDialog(), nullptr);
    ASSERT_EQ(tab->GetOpenDialog()->PressOK(), 1);
    ZYLFrameDriver::Pump();
  }
  cso->Empty();
  cso->AddElement(Element(_product, "C1").Get());
  Panel()->ProcessCSO();
  ASSERT_EQ(tab->GetNewBranchButton()->Push(), 1);
  ZYLPpdCreateNdBrDlg* dialog = tab->GetOpenDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->GetFromCombo()->UserSelect(0);
  dialog->GetToCombo()->UserSelect(0);
  ASSERT_EQ(dialog->PressOK(), 1);
  ZYLFrameDriver::Pump();
  ppdtest::WaitForPrograms();
  ASSERT_EQ(ModelNodes(), (Strings{"N1", "N2"}));
  ASSERT_EQ(ModelBranches(), (Strings{"N1->N2"}));
  EXPECT_EQ(ppdtest::ReadText(Work("PLANT1.net")), "2\nN1\nN2\n1\nN1       N2\n");
  Synchronize(1);
  EXPECT_EQ(Shown(), Strings{});
  EXPECT_EQ(ModelNodes(), (Strings{"N1", "N2"}));
  EXPECT_EQ(ModelBranches(), (Strings{"N1->N2"}));
}

}  // namespace
