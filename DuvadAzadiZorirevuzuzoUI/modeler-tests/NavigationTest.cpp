// The network in the feature tree: texts by kind, roots of nodes and
// branches, children of plant elements by their centric object, references
// that let their objects go, and the icons of node and branch tree nodes.
#include "PpdNetworkFixture.h"
#include "ZYLApplicationFrame.h"
#include "ZYLFrameDriver.h"
#include "ZYLGraphDriver.h"
#include "ZYLNavigBox.h"
#include "ZYLNavigInstance.h"
#include "ZYLPixelImage.h"
#include "ZYLPpdNavigate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class PpdNavigation : public PpdNetworkTest {
 protected:
  PpdNavigation() : PpdNetworkTest("ppdnav_", "ppd navigation") {}
  void SetUp() override {
    PpdNetworkTest::SetUp();
    ZYLFrameDriver::Setup();
    _product = NewProduct();
    _factory = ZYLIPpdEDSAFactory_var(_product);
    ASSERT_TRUE(_factory);
  }
  void TearDown() override {
    _factory = NULL_var;
    ZYLFrameDriver::Teardown();
    PpdNetworkTest::TearDown();
  }
  static ZYLIPpdNavigate_var Nav(const ZYLBaseUnknown_var& iObject) { return ZYLIPpdNavigate_var(iObject.Get()); }
  // The first texts of the objects of a list (deleted here).
  template <class Handler>
  static std::vector<std::string> Texts(ZYLListVal<Handler>* iList) {
    std::unique_ptr<ZYLListVal<Handler>> list(iList);
    std::vector<std::string> texts;
    if (!list) return {"(null)"};
    for (int i = 1; i <= list->Size(); ++i) {
      std::unique_ptr<ZYLListValZYLUnicodeString> ids(ZYLIPpdNavigate_var((*list)[i].Get())->GetIdentificators());
      texts.push_back(ids && ids->Size() == 1 ? (*ids)[1].Std() : "?");
    }
    return texts;
  }
  static std::string Text(const ZYLBaseUnknown_var& iObject) {
    auto* list = new ZYLListValZYLBaseUnknown_var;
    list->Append(iObject);
    return Texts(list)[0];
  }
  // A JPEG icon of that name in the catalog folder (on the icon path).
  void Icon(const char* iName, int iWidth) {
    ZYLHandler<ZYLPixelImage> image(new ZYLPixelImage(iWidth, 1), ZYLAdopt);
    uint8_t* bytes = nullptr;
    size_t count = 0;
    ASSERT_EQ(WriteToMemoryJPEGPixelImage(image.Get(), &bytes, &count), S_OK);
    std::ofstream(File((std::string(iName) + ".jpg").c_str()), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    delete[] bytes;
  }

  ZYLDocument* _product = nullptr;
  ZYLIPpdEDSAFactory_var _factory;
};

TEST_F(PpdNavigation, TextsByKind) {
  const ZYLIPpdNode_var node = _factory->CreateNode("N1");
  const ZYLIPpdBranch_var branch = _factory->CreateBranch("A", "B");
  const ZYLIPpd3DComponent_var element = Element(_product, "Conduit-7");
  EXPECT_EQ(Text(ZYLBaseUnknown_var(node.Get())), "N1");
  EXPECT_EQ(Text(ZYLBaseUnknown_var(branch.Get())), "A -> B");
  EXPECT_EQ(Text(ZYLBaseUnknown_var(element.Get())), "Conduit-7");
  EXPECT_EQ(Text(ZYLBaseUnknown_var(Element(_product, "S1", ZYLAECElementKit::StringType).Get())), "S1");
  auto alone = ZYLMake<ZYLPpdNavigate>();
  EXPECT_EQ(alone->GetIdentificators(), nullptr);
  EXPECT_EQ(alone->ListRoots(), nullptr);
}

TEST_F(PpdNavigation, RootsAndChildrenFollowTheCentricObject) {
  const ZYLIPpdNode_var n1 = _factory->CreateNode("N1");
  const ZYLIPpdBranch_var b12 = _factory->CreateBranch("N1", "N2");
  const ZYLIPpd3DComponent_var e1 = Element(_product, "E1"), e2 = Element(_product, "E2");
  e1->LinkNode(n1);
  e2->LinkNode(n1);
  e1->LinkBranch(b12);
  const ZYLIPpdNavigate_var nav1 = Nav(ZYLBaseUnknown_var(e1.Get()));
  const ZYLIPpdNavigate_var nav2 = Nav(ZYLBaseUnknown_var(e2.Get()));
  EXPECT_EQ(nav1->GetChildren(), nullptr);  // no centric object yet

  EXPECT_EQ(Texts(Nav(ZYLBaseUnknown_var(n1.Get()))->ListRoots()), (std::vector<std::string>{"E1", "E2"}));
  EXPECT_EQ(nav1->GetObjectCentric()->GetImpl(0), n1->GetImpl(0));
  EXPECT_EQ(nav1->GetChildren(), nullptr);  // no current document
  ZYLFrameDriver::OpenWindow(_product);
  EXPECT_EQ(Texts(nav1->GetChildren()), (std::vector<std::string>{"N1"}));
  EXPECT_EQ(Texts(nav2->GetChildren()), (std::vector<std::string>{"N1"}));
  EXPECT_EQ(Texts(Nav(ZYLBaseUnknown_var(b12.Get()))->ListRoots()), (std::vector<std::string>{"E1"}));
  EXPECT_EQ(Texts(nav1->GetChildren()), (std::vector<std::string>{"N1 -> N2"}));
  // Its own centric object: every linked node, then every branch.
  nav1->SetObjectCentric(nav1);
  EXPECT_EQ(Texts(nav1->GetChildren()), (std::vector<std::string>{"N1", "N1 -> N2"}));
  EXPECT_EQ(Nav(ZYLBaseUnknown_var(n1.Get()))->GetChildren(), nullptr);  // a node has no component side
  // An unlinked node has no component: an empty list of roots.
  EXPECT_EQ(Texts(Nav(ZYLBaseUnknown_var(_factory->CreateNode("N3").Get()))->ListRoots()),
            std::vector<std::string>{"(null)"});
  // Children are the features themselves, as the tree shows them.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(nav1->GetChildren());
  ASSERT_TRUE(children);
  EXPECT_EQ((*children)[1].Get(), n1->GetImpl(0));
}

// An element centred on itself, and a node and an element centred on each
// other, still go with their document (the leak check of the sanitizer
// run sees it); a reference to an object that went is empty.
TEST_F(PpdNavigation, CentricReferencesLetTheirObjectsGo) {
  auto keeper = ZYLMake<ZYLPpdNavigate>();
  {
    const ZYLIPpdNode_var node = _factory->CreateNode("N9");
    const ZYLIPpd3DComponent_var x = Element(_product, "X"), y = Element(_product, "Y");
    const ZYLIPpdNavigate_var nodeNav = Nav(ZYLBaseUnknown_var(node.Get()));
    const ZYLIPpdNavigate_var xNav = Nav(ZYLBaseUnknown_var(x.Get())), yNav = Nav(ZYLBaseUnknown_var(y.Get()));
    xNav->SetObjectCentric(xNav);
    yNav->SetObjectCentric(nodeNav);
    nodeNav->SetObjectCentric(yNav);
    keeper->SetObjectCentric(nodeNav);
    ASSERT_TRUE(keeper->GetObjectCentric());
    EXPECT_EQ(keeper->GetObjectCentric()->GetImpl(0), node->GetImpl(0));
    // Replacing the reference leaves the former object alone.
    keeper->SetObjectCentric(xNav);
    keeper->SetObjectCentric(nodeNav);
  }
  _factory = NULL_var;
  CloseSession();
  EXPECT_FALSE(keeper->GetObjectCentric());
  NewSession();
}

TEST_F(PpdNavigation, NodeAndBranchTreeNodesGetTheirIcons) {
  Icon("I_PpdNode", 3);
  Icon("I_PpdBranch", 5);
  const ZYLIPpdNode_var node = _factory->CreateNode("N1");
  const ZYLIPpdBranch_var branch = _factory->CreateBranch("N1", "N2");
  const ZYLIPpd3DComponent_var element = Element(_product, "E1");
  ZYLNavigBox box;
  // The tree shows the features themselves.
  for (ZYLBaseUnknown* root : {node->GetImpl(0), branch->GetImpl(0), element->GetImpl(0)})
    box.AddRoot(ZYLBaseUnknown_var(root));
  struct Row {
    const char* text;
    const char* type;
    int width;  // 0: no image
  };
  for (const Row& row : {Row{"N1", "ZYLEDSANodeFeat_node", 3}, Row{"N1 -> N2", "ZYLEDSABranchFeat_node", 5},
                         Row{"E1", "ZYL_*AEC_MDLR_APRT_node", 0}}) {
    ZYLGraphNode* graph = ZYLGraphDriver::Find(box.GetGraphContainer(), row.text);
    ASSERT_NE(graph, nullptr) << row.text;
    EXPECT_STREQ(graph->IsA(), row.type);
    auto* image = static_cast<ZYLPixelImage*>(graph->GetPixelImage());
    EXPECT_EQ(image ? image->GetWidth() : 0, row.width) << row.text;
  }
  // On a tree node of another object: the display call with 0, no icon.
  ZYLGraphNode* other = ZYLGraphDriver::Find(box.GetGraphContainer(), "E1");
  other->SetActivationMark(1);
  auto modify = ZYLMake<ZYLPpdNavigModify>();
  modify->SetImpl(other);
  ZYLNavigInstance instance(ZYLBaseUnknown_var(element.Get()), nullptr);
  modify->UpdateElem(&instance);
  modify->UpdateElem(nullptr);
  EXPECT_EQ(other->GetActivationMark(), 0);
  EXPECT_EQ(other->GetPixelImage(), nullptr);
  modify->SetImpl(nullptr);
}

}  // namespace
