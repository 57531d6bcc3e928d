// Broken features: inert implementation and the icon of their navigation node.
#include "FeatureFixture.h"
#include "ZYLGraphContainer.h"
#include "ZYLGraphNode.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigInstance.h"
#include "ZYLSpecBrokenNodeExt.h"

#include <memory>

namespace {
// Checks what a feature named "ZYLSpecObject_Broken" answers through its interfaces and which icon
// its graph node gets. The constructor gives it a real and a component attribute, so empty answers
// come from the type and not from a feature that has nothing to list.
class BrokenFeature : public FeatureTest {
 protected:
  BrokenFeature() {
    _broken = StartUp("ZYLSpecObject_Broken");
    _broken->AddAttribute("Length", tk_real);
    _broken->AddAttribute("Parts", tk_component);
  }
  ZYLSpecObject* _broken;
};
}  // namespace

TEST_F(BrokenFeature, ShowsNothingAndIsAlwaysUpToDate) {
  ZYLISpecObject_var feature(_broken);
  ASSERT_TRUE(feature);
  // The caller owns a returned list; the unique_ptr would free one that came back against
  // expectation.
  EXPECT_EQ(std::unique_ptr<ZYLListValZYLBaseUnknown_var>(feature->ListAttributes()), nullptr);
  EXPECT_EQ(std::unique_ptr<ZYLListVal<ZYLISpecObject_var>>(feature->ListComponents()), nullptr);
  EXPECT_EQ(feature->Update(), 0);
  EXPECT_TRUE(feature->IsUpToDate());
  EXPECT_TRUE(_broken->ActiveUpdate());
  ZYLINavigateObject_var navigate(_broken);
  ASSERT_TRUE(navigate);
  EXPECT_EQ(std::unique_ptr<ZYLListValZYLBaseUnknown_var>(navigate->GetChildren()), nullptr);
}

TEST_F(BrokenFeature, TheNodeShowsTheBrokenLinkIcon) {
  // The node is a plain ZYLGraphNode whose type, made here by name, is the feature's type name
  // plus "_node".
  ZYLMetaClass* nodeType = fct_RetrieveMetaObject("ZYLSpecObject_Broken_node", ZYLImplementation,
                                                  ZYLGraphNode::MetaObject(), "ZYLSpecObject_Broken_node",
                                                  "FeatureModelerTests");
  ZYLHandler<ZYLGraphContainer> graph(new ZYLGraphContainer("tree"), ZYLAdopt);
  ZYLHandler<ZYLGraphNode> node(new ZYLGraphNode(graph.Get(), nodeType, 0), ZYLAdopt);
  ZYLINavigModify_var modify(node.Get());
  ASSERT_TRUE(modify);
  // Without an instance the update must do nothing, so the icon set below comes from the second
  // call.
  modify->UpdateElem(nullptr);
  EXPECT_EQ(Str(node->GetIconName()), "");
  ZYLNavigInstance instance(ZYLBaseUnknown_var(ZYLISpecObject_var(_broken)), nullptr);
  modify->UpdateElem(&instance);
  EXPECT_EQ(Str(node->GetIconName()), "I_BrokenDocumentLink");
}
