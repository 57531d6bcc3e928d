/*
 * Checks the container lookup on a real product document: one root container with a second one
 * below it, and a root product. It first confirms that the outermost container wins over the
 * nested one, then runs a table of inputs that must give null.
 */
#include "ZYLMPMGetCont.h"

#include "ZYLDocument.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLProductServices.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kSession = "assembly selection session";

TEST(MPMGetCont, TheFirstContainerOfTheProductsDocumentThatAnswers) {
  ZYLMOExtTestPlugIn plugIn;
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  {
    ZYLDocument* document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(root);
    ZYLMOPlug* below = ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    const ZYLIProduct_var product(ZYLPrdCreateRootProduct(document, "Root"), ZYLAdopt);
    ASSERT_TRUE(product);

    // The lookup returns a reference that belongs to the caller, so the handle adopts it instead
    // of adding another.
    const ZYLBaseUnknown_var first(ZYLMPMGetCont(product, "ZYLIContainer", 1), ZYLAdopt);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsEqual(document->ListContainer()[1])) << first->IsA();
    // Each root container comes before the containers below it.
    EXPECT_FALSE(first->IsEqual(below));
    (void)root;

    struct Case {
      const char* what;
      ZYLBaseUnknown* product;
      const char* name;
    };
    ZYLBaseUnknown_var loose(new ZYLBaseUnknown, ZYLAdopt);
    // The first row runs through both loops without a match, the next two stop at the argument
    // test, and the last stops because its object yields no document.
    const Case none[] = {{"an interface no container answers", product, "ZYLNoSuchInterface"},
                         {"no name", product, nullptr},
                         {"no product", nullptr, "ZYLIContainer"},
                         {"an object in no document", loose, "ZYLIContainer"}};
    for (const Case& c : none) EXPECT_EQ(ZYLMPMGetCont(c.product, c.name, 1), nullptr) << c.what;
  }
  // The inner block has ended, so its handles are released before the models and the session go.
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(kSession, 0, 0);
}

}  // namespace
