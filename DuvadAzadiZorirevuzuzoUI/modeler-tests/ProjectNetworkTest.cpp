// The analysis project's network operations on a product document: nodes
// and branches made (duplicates shown to the user), linked, refused deletion
// while linked, found and listed; branch ids split; the panel's id records;
// the plant elements coloured with the colour results of the analysis.
#include "PpdNetworkFixture.h"
#include "PpdTestSupport.h"
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLIVisu.h"
#include "ZYLMetaClass.h"
#include "ZYLPpdNodeBrData.h"
#include "ZYLPpdProject.h"
#include "ZYLViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Plant elements shown in the viewer: one point rep each.
class ProjectNetworkTestVisu : public ZYLExtIVisu {
  // Pairs with ZYLImplementClass below, whose arguments tie the class to the plant part type as a
  // data extension; that tie is how RepOf gets from an element to its rep.
  ZYLDeclareClass;

 public:
  // The tests read a rep after the project has painted it, so GiveRep has to hand out one lasting
  // rep per element; a fresh one per question would show the default colour again.
  ZYLRep* BuildRep() override { return new ZYL3DPointRep(); }
};
ZYLImplementClass(ProjectNetworkTestVisu, ZYLExtIVisu, ZYLDataExtension, ZYLAECElementKit::PartType,
                  "PowerDistModelerTests");

namespace {

class PpdProjectNetwork : public PpdNetworkTest {
 protected:
  PpdProjectNetwork() : PpdNetworkTest("ppdprj_", "ppd project") {}
  // The base fixture comes first. The shown messages are cleared because Shown is compared as a
  // whole list, and a box left from an earlier test would break that comparison. The catalogs are
  // reset last, when _catalogs has already set their path.
  void SetUp() override {
    PpdNetworkTest::SetUp();
    ZYLFrameDriver::Setup();
    ZYLDlgNotify::Reset();
    ZYLMsgCatalog::ResetCatalogs();
  }
  // Waits before anything is taken down, so that an analysis program started by the test does not
  // outlive the frame driver and the base fixture. The wait is bounded, about 10 s at most.
  void TearDown() override {
    ppdtest::WaitForPrograms();
    ZYLFrameDriver::Teardown();
    ZYLMsgCatalog::ResetCatalogs();
    PpdNetworkTest::TearDown();
  }
  // Joins each box as "title: message" in the order of the list, so one vector comparison checks
  // wording, number and order together.
  static std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const auto& box : ZYLDlgNotify::GetShownMessages()) shown.push_back(box._title + ": " + box._message);
    return shown;
  }
  // Asks the element for its visualization interface and answers null when there is none. The
  // colour test dereferences the result directly, so its elements must carry the extension
  // declared above.
  static ZYLRep* RepOf(const ZYLIPpd3DComponent_var& iElement) {
    ZYLI3DGeoVisu_var visu(iElement.Get());
    return visu ? visu->GiveRep() : nullptr;
  }

  // Being a member, it is set before SetUp runs and restored only after TearDown, so both catalog
  // resets happen with the path in place.
  ppdtest::ScopedEnv _catalogs{"ZYLMsgCatalogPath", PPD_MSG_DIR};
};

TEST_F(PpdProjectNetwork, NodesAndBranchesAreMadeOnceAndFound) {
  ZYLPpdProject none;
  // A project without a document refuses with 1, finds nothing and gives null lists rather than
  // empty ones, so callers have to test the pointer.
  EXPECT_EQ(none.CreateNode("N1"), 1);
  EXPECT_FALSE(none.SearchForNodeId("N1"));
  EXPECT_EQ(none.GetLstOfNodes(), nullptr);
  EXPECT_EQ(none.GetLstOfBranches(), nullptr);

  ZYLDocument* product = NewProduct();
  ZYLPpdProject project(product);
  ASSERT_TRUE(project.GetFactory());
  // Setting a null document is ignored: the project keeps the product and its factory.
  project.SetDocument(nullptr);
  EXPECT_EQ(project.GetDocument(), product);
  ASSERT_TRUE(project.GetFactory());

  // An empty id is refused with the same 1 as a duplicate but without a message; the empty Shown
  // list further down proves it for node and branch.
  EXPECT_EQ(project.CreateNode(""), 1);
  EXPECT_EQ(project.CreateNode("N1"), 0);
  EXPECT_EQ(project.CreateNode("N2"), 0);
  EXPECT_EQ(project.CreateBranch("N1", ""), 1);
  EXPECT_EQ(project.CreateBranch("N1", "N2"), 0);
  EXPECT_TRUE(Shown().empty());
  // From here the names exist already, so each refusal also adds one box.
  EXPECT_EQ(project.CreateNode("N1"), 1);
  EXPECT_EQ(project.CreateBranch("N1", "N2"), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Power Distribution Error: The node N1 already exists.",
                                               "Power Distribution Error: The branch from N1 to N2 already exists."}));

  EXPECT_EQ(project.SearchForNodeId("N2")->GetId().Std(), "N2");
  EXPECT_FALSE(project.SearchForNodeId(""));
  EXPECT_TRUE(project.SearchForBranchId("N1", "N2"));
  // A branch has a direction: N1 to N2 exists, N2 to N1 does not.
  EXPECT_FALSE(project.SearchForBranchId("N2", "N1"));
  EXPECT_FALSE(project.SearchForBranchId("", "N2"));
  // The caller owns the returned lists, hence the unique_ptr. Two nodes and one branch show that
  // the refused calls added nothing.
  std::unique_ptr<ZYLListValZYLIPpdNode_var> nodes(project.GetLstOfNodes());
  std::unique_ptr<ZYLListValZYLIPpdBranch_var> branches(project.GetLstOfBranches());
  ASSERT_TRUE(nodes && branches);
  EXPECT_EQ(nodes->Size(), 2);
  EXPECT_EQ(branches->Size(), 1);
}

TEST_F(PpdProjectNetwork, LinkedNodesAndBranchesAreKept) {
  ZYLDocument* product = NewProduct();
  ZYLPpdProject project(product);
  ASSERT_EQ(project.CreateNode("N1"), 0);
  // The branch is accepted although no node N2 was created: its ends are names and need not exist
  // as nodes.
  ASSERT_EQ(project.CreateBranch("N1", "N2"), 0);
  ZYLIPpdNode_var node = project.SearchForNodeId("N1");
  ZYLIPpdBranch_var branch = project.SearchForBranchId("N1", "N2");
  const ZYLIPpd3DComponent_var conduit = Element(product, "C1");
  const ZYLIAECElement_var element(conduit.Get());
  ASSERT_TRUE(element);

  // An empty node handle is refused and leaves no link behind.
  EXPECT_EQ(project.LinkNode(element, ZYLIPpdNode_var()), 1);
  EXPECT_EQ(project.LinkNode(element, node), 0);
  EXPECT_EQ(project.LinkBranch(element, branch), 0);
  // Refused with 1 while the element is linked; the searches below confirm that both objects are
  // still there.
  EXPECT_EQ(project.DeleteNode(node), 1);
  EXPECT_EQ(project.DeleteBranch(branch), 1);
  EXPECT_TRUE(project.SearchForNodeId("N1"));
  EXPECT_TRUE(project.SearchForBranchId("N1", "N2"));

  // Unlinking takes the component interface where linking took the element interface; both belong
  // to the same element C1.
  EXPECT_EQ(project.UnLinkNode(conduit, node), 0);
  EXPECT_EQ(project.UnLinkBranch(conduit, branch), 0);
  // Once the links are gone the same calls answer 0. The node can go before the branch that names
  // it.
  EXPECT_EQ(project.DeleteNode(node), 0);
  EXPECT_EQ(project.DeleteBranch(branch), 0);
  EXPECT_FALSE(project.SearchForNodeId("N1"));
  EXPECT_FALSE(project.SearchForBranchId("N1", "N2"));
  EXPECT_EQ(project.DeleteNode(ZYLIPpdNode_var()), 1);
  ZYLPpdProject none;
  EXPECT_EQ(none.UnLinkNode(conduit, node), 1);
}

TEST_F(PpdProjectNetwork, BranchIdsSplitAtTheFirstArrow) {
  struct Row {
    const char* id;
    const char* from;
    const char* to;
  };
  // Only the first arrow counts, so "A->B->C" gives "A" and "B->C". Without an arrow both parts
  // are empty, even for "N1", while a missing side leaves just that part empty.
  const Row rows[] = {{"N1->N2", "N1", "N2"},   {"N1", "", ""}, {"->N2", "", "N2"},
                      {"A->B->C", "A", "B->C"}, {"", "", ""},   {"N1->", "N1", ""}};
  for (const Row& row : rows) {
    // Both start with a text, so a row expecting an empty part also proves that the old value is
    // overwritten.
    ZYLUnicodeString from("old"), to("old");
    ZYLPpdProject::SplitBranchId(row.id, from, to);
    EXPECT_EQ(from.Std(), row.from) << row.id;
    EXPECT_EQ(to.Std(), row.to) << row.id;
  }
}

TEST_F(PpdProjectNetwork, NodeBranchRecordsAnswerOnlyValidValues) {
  ZYLPpdNodeBrData node(1, "N1", 1);
  EXPECT_EQ(node.GetIdClass(), 1);
  EXPECT_EQ(node.GetAssocStatus(), 1);
  node.SetAssocStatus(0);
  EXPECT_EQ(node.GetAssocStatus(), 0);
  // Values out of range are replaced, not kept: class 7 becomes 0 and status 5 becomes -1. Setting
  // status 2 afterwards leaves the -1.
  ZYLPpdNodeBrData odd(7, "", 5);
  EXPECT_EQ(odd.GetIdClass(), 0);
  EXPECT_EQ(odd.GetAssocStatus(), -1);
  odd.SetAssocStatus(2);
  EXPECT_EQ(odd.GetAssocStatus(), -1);
  EXPECT_TRUE(odd.GetId().IsEmpty());
  EXPECT_EQ(ZYLPpdNodeBrData(2, "N1->N2", 0).GetIdClass(), 2);
}

// The programs enter the nodes and the branch into the analysis network;
// the colour annotation's results colour exactly the elements linked to
// them, opaque and with their own colour, with one redraw.
TEST_F(PpdProjectNetwork, ColourResultsPaintTheLinkedElements) {
  // Has to stand before the first program start, since it points the program path at the stubs.
  // Declared first, it is also destroyed last.
  ppdtest::StubScene scene;
  const std::string master = scene.Work() + "/net1.mas";
  ppdtest::WriteText(master, "");
  ZYLDocument* product = NewProduct();
  ZYLPpdProject project(product);
  project.SetMasterFilePath(master.c_str());
  // N3 exists in the document only; it is never entered into the analysis network below, so its
  // element E3 must stay unpainted.
  for (const char* id : {"N1", "N2", "N3"}) ASSERT_EQ(project.CreateNode(id), 0);
  ASSERT_EQ(project.CreateBranch("N1", "N2"), 0);
  const ZYLIPpd3DComponent_var e1 = Element(product, "E1"), e2 = Element(product, "E2"), e3 = Element(product, "E3");
  ASSERT_EQ(project.LinkNode(ZYLIAECElement_var(e1.Get()), project.SearchForNodeId("N1")), 0);
  ASSERT_EQ(project.LinkBranch(ZYLIAECElement_var(e2.Get()), project.SearchForBranchId("N1", "N2")), 0);
  ASSERT_EQ(project.LinkNode(ZYLIAECElement_var(e3.Get()), project.SearchForNodeId("N3")), 0);
  project.CreateZYLEDSANode("N1");
  project.CreateZYLEDSANode("N2");
  project.CreateZYLEDSABranch("N1", "N2");
  // The editors run side by side without being waited for. The annotation reads the network file
  // they write, so it must not start earlier.
  ppdtest::WaitForPrograms();
  project.AnalyzeColorAnnotation();
  const ZYLListValZYLUnicodeString ids = project.GetListOfNodesBranches(2);
  // N1, N2 and N1->N2. The document holds four objects, N3 included, so the ids come from the
  // analysis.
  ASSERT_EQ(ids.Size(), 3);

  ZYL3DViewer viewer;
  // Without a viewer nothing is painted, and the mode stays 0.
  project.ColorWithEDSA_RGB(nullptr, ids);
  EXPECT_EQ(RepOf(e1)->GetInheritanceMode(), 0);
  project.ColorWithEDSA_RGB(&viewer, ids);
  // One redraw for three ids, so it is not done per element.
  EXPECT_EQ(viewer.GetRedrawCount(), 1);
  // The stub gives 255,0,0 to each node and 0,0,255 to each branch, so E1 turns red and E2 blue;
  // the fourth component, 255, is not in the file.
  EXPECT_EQ(RepOf(e1)->GetColor(), (ZYLRepColor{255, 0, 0, 255}));
  EXPECT_EQ(RepOf(e1)->GetInheritanceMode(), 4);
  EXPECT_EQ(RepOf(e2)->GetColor(), (ZYLRepColor{0, 0, 255, 255}));
  EXPECT_EQ(RepOf(e3)->GetColor(), ZYLRepColor());
  EXPECT_EQ(RepOf(e3)->GetInheritanceMode(), 0);
  EXPECT_EQ(project.GetRGBColor("N1->N2").blue, 255);
  // An id without a result answers -1 as component, which cannot be mistaken for black.
  EXPECT_EQ(project.GetRGBColor("").red, -1);

  // A colour with an unset component colours nothing.
  ppdtest::WriteText(project.GetUserJobFileLocation().Std() + "network.clr", "NODE\nN3       x,L1,5\n");
  // The row gives N3 the single component 5 where three are needed, so the colour is incomplete.
  ASSERT_EQ(project.GetAnalyzeResults()->AnalyzeColorAnnotation(), 0);
  project.ColorWithEDSA_RGB(&viewer, project.GetListOfNodesBranches(2));
  // The redraw is done even though nothing was painted.
  EXPECT_EQ(viewer.GetRedrawCount(), 2);
  EXPECT_EQ(RepOf(e3)->GetColor(), ZYLRepColor());
  EXPECT_EQ(RepOf(e3)->GetInheritanceMode(), 0);
}

}  // namespace
