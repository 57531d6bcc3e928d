// Every new feature container links the literals' catalog "Literals.feat":
// found on the catalog path it is opened, missing the link stays unresolved
// and the container is made all the same; the starter container links none.
#include "CatalogFolderFixture.h"
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLFeatContExt.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLSession.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class LiteralsCatalog : public CatalogFolderTest {
 protected:
  LiteralsCatalog() : CatalogFolderTest("fmliterals_", "literals session") {}
  // A new part whose root feature container is made the way documents make
  // it: the part is current meanwhile, so its links are named in the part.
  static ZYLMOPlug* NewPartRoot() {
    ZYLDocument* part = ZYLDocument::Create("ZYLPart", "");
    ZYLBaseUnknown_var root(ZYLMOCreateRootContainer(part, ZYLMOFeatContType, "ZYLIContainer", ZYLMOFeatContType),
                            ZYLAdopt);
    return root ? dynamic_cast<ZYLMOPlug*>(root->GetImpl(0)) : nullptr;
  }
  static ZYLFeatContainer* FeaturesOf(ZYLMOPlug* iPlug) {
    ZYLIFeatPlug_var plug(static_cast<ZYLBaseUnknown*>(iPlug));
    return plug ? plug->GetFeatContainer() : nullptr;
  }
  // The file names of the catalogs the container links, in order.
  static std::vector<std::string> Catalogs(ZYLFeatContainer* iFeatures) {
    std::vector<std::string> names;
    ZYLFeatContExt* catalogs = ZYLFeatContExt::Of(iFeatures);
    if (!catalogs) return names;
    const std::unique_ptr<ZYLListValZYLUnicodeString> listed(catalogs->ListCatalog());
    for (int i = 1; i <= listed->Size(); ++i) names.push_back(Str((*listed)[i]));
    return names;
  }

};

TEST_F(LiteralsCatalog, MissingCatalogLeavesTheLinkAndTheContainerIsMade) {
  ZYLMOPlug* root = NewPartRoot();
  ASSERT_NE(root, nullptr);
  ZYLFeatContainer* features = FeaturesOf(root);
  ASSERT_TRUE(features);
  EXPECT_EQ(Catalogs(features), std::vector<std::string>{"Literals.feat"});
  EXPECT_FALSE(ZYLFeatContExt::Of(features)->IsLoaded(ZYLUnicodeString("Literals.feat")));
  // A sub-container of a feature type links it too; the starter container not.
  ZYLMOPlug* sub = ZYLMOPlug::CreateContainer("ZYLFeatMirrorCont", root, 1, ZYLMOFeatContType);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(Catalogs(FeaturesOf(sub)), std::vector<std::string>{"Literals.feat"});
  ZYLMOPlug* starter = ZYLMOPlug::CreateContainer(ZYLMOStarterContType, nullptr, 1, ZYLMOFeatContType);
  ASSERT_NE(starter, nullptr);
  EXPECT_TRUE(Catalogs(FeaturesOf(starter)).empty());
  ZYLMOPlug* plain = ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(ZYLICatalogManager_var(static_cast<ZYLBaseUnknown*>(plain))) << "not a feature container";
}

TEST_F(LiteralsCatalog, CatalogOnThePathIsOpenedAndItsStartUpsFound) {
  {
    ZYLDocument* catalog = ZYLDocument::Create("feat", File("Literals.feat").c_str());
    ZYLBaseUnknown* root = ZYLMOCreateRootContainer(catalog, "ZYLFeatCont", "ZYLIContainer", "");
    ASSERT_TRUE(root);
    ZYLFeatContainer* features = ZYLIFeatPlug_var(root)->GetFeatContainer();
    ZYLSpecObject::CreateStartUp("Length", "Length", features);
    ZYLIPersistent_var(catalog)->SaveAs(File("Literals.feat").c_str(), 0);
    root->Release();
  }
  NewSession();
  ZYLMOPlug* root = NewPartRoot();
  ASSERT_NE(root, nullptr);
  ZYLFeatContainer* features = FeaturesOf(root);
  ASSERT_TRUE(features);
  EXPECT_EQ(Catalogs(features), std::vector<std::string>{"Literals.feat"});
  ZYLFeatContExt* catalogs = ZYLFeatContExt::Of(features);
  EXPECT_TRUE(catalogs->IsLoaded(ZYLUnicodeString("Literals.feat"))) << "the catalog document was opened";
  EXPECT_TRUE(catalogs->FindInCatalog(ZYLUnicodeString("Length")));
}

}  // namespace
