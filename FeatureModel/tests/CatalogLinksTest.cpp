// A part whose features are instances of a catalog startup, each with an
// external value on a feature of a second part: both saved, opened again
// in a new session, the values bound and the link counters checked.
#include "CatalogFolderFixture.h"
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLFeatContExt.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLISpecAttribute.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLSession.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class CatalogLinks : public CatalogFolderTest {
 protected:
  CatalogLinks() : CatalogFolderTest("fmcatlinks_", "links session") {}
  // A new part: its root container is a feature container, made while the
  // part is the current document so that the links made with it (the
  // literals' catalog) are named in the part.
  static ZYLFeatContainer* NewPart(ZYLDocument*& oDocument) {
    oDocument = ZYLDocument::Create("ZYLPart", "");
    ZYLIFeatPlug_var root(ZYLMOCreateRootContainer(oDocument, ZYLMOFeatContType, "ZYLIFeatPlug", ZYLMOFeatContType),
                          ZYLAdopt);
    return root ? root->GetFeatContainer() : nullptr;
  }
  static ZYLFeatContainer* RootFeatures(ZYLDocument* iDocument) {
    ZYLIFeatPlug_var plug(iDocument->GetRootContainer("ZYLIFeatPlug"), ZYLAdopt);
    return plug ? plug->GetFeatContainer() : nullptr;
  }
  ZYLDocument* Open(const char* iName) {
    ZYLDocument* document = ZYLDocument::Create("ZYLPart", "");
    document->storageName(File(iName).c_str());
    ZYLIPersistent_var(document)->Load(File(iName).c_str(), 0);
    return document;
  }

};

TEST_F(CatalogLinks, InstancesOfACatalogStartUpPointIntoASecondPartAcrossSaveAndOpen) {
  constexpr int kCount = 5;
  {
    // The catalog: the startup Bolt with an external attribute.
    ZYLDocument* catalog = ZYLDocument::Create("feat", File("Bolts.feat").c_str());
    ZYLBaseUnknown* root = ZYLMOCreateRootContainer(catalog, "ZYLFeatCont", "ZYLIContainer", "");
    ZYLFeatContainer* features = ZYLIFeatPlug_var(root)->GetFeatContainer();
    ZYLSpecObject* bolt = ZYLSpecObject::CreateStartUp("Bolt", "Bolt", features);
    bolt->AddAttribute("Target", tk_external);
    ZYLIPersistent_var(catalog)->SaveAs(File("Bolts.feat").c_str(), 0);
    root->Release();
  }
  ZYLDocument* b = nullptr;
  ZYLFeatContainer* featuresB = NewPart(b);
  ZYLSpecObject* hole = ZYLSpecObject::CreateStartUp("Hole", "Hole", featuresB);
  ZYLSpecObject* target = hole->Instanciate("Target.1");
  ZYLIPersistent_var(b)->SaveAs(File("B.ZYLPart").c_str(), 0);

  ZYLDocument* a = nullptr;
  ZYLFeatContainer* featuresA = NewPart(a);
  ZYLFeatContExt* catalogs = ZYLFeatContExt::Of(featuresA);
  ASSERT_TRUE(catalogs);
  ZYLBaseUnknown_var opened(catalogs->OpenCatalog(ZYLUnicodeString("Bolts.feat"), "ZYLIContainer"), ZYLAdopt);
  ASSERT_TRUE(opened);
  ZYLISpecObject_var boltItf(FindStartUp("ZYLISpecObject", "", "Bolt", featuresA), ZYLAdopt);
  ASSERT_TRUE(boltItf);
  ZYLSpecObject* bolt = boltItf->GetSpecObject();
  ASSERT_NE(bolt->GetFeatContainer(), featuresA);
  ZYLSpecAttribute* key = bolt->GetAttrKeyPtr("Target");
  for (int i = 0; i < kCount; ++i) {
    ZYLSpecObject* instance = bolt->Instanciate(ZYLUnicodeString(), featuresA);
    instance->SetExternalObject(key, target);
    ASSERT_TRUE(instance->GetExternalObject(key, 100));
  }
  EXPECT_EQ(CheckLinksCounters(a, 0), 0);
  ZYLIPersistent_var(a)->SaveAs(File("A.ZYLPart").c_str(), 0);

  NewSession();
  ZYLDocument* reopenedA = Open("A.ZYLPart");
  ZYLDocument* reopenedB = Open("B.ZYLPart");
  RetrieveLoadedModels();
  ZYLFeatContainer* backA = RootFeatures(reopenedA);
  ZYLFeatContainer* backB = RootFeatures(reopenedB);
  ASSERT_TRUE(backA && backB);
  ZYLSpecObject* backTarget = backB->FindInstanceByName(ZYLUnicodeString("Target.1"));
  ASSERT_TRUE(backTarget);
  int bound = 0;
  for (ZYLSpecObject* feature : backA->GetInstanceList(1)) {
    if (!feature || feature->IsAStartUp()) continue;
    ZYLSpecAttribute* backKey = feature->GetAttrKeyPtr("Target");
    if (!backKey) continue;
    ZYLBaseUnknown_var object = feature->GetExternalObject(backKey, 0);

    if (object && ZYLSpecObjectOf(object.Get()) == backTarget) ++bound;
  }
  EXPECT_EQ(bound, kCount);
  // The recount finds the catalog's link and the values' links again on
  // their entries of A's link table.
  ZYLRawCollint counters;
  ASSERT_EQ(ZYLGetSpecLinkCounters(reopenedA, counters), 0);
  // The literals' catalog link, made with the part's container, comes first.
  ASSERT_GE(counters.Size(), 4);
  EXPECT_EQ(counters[1], 1);
  EXPECT_EQ(counters[2], 1);
  EXPECT_EQ(counters[4], kCount);
  // The catalog links came back with their owner: listed and resolved.
  ZYLFeatContExt* backCatalogs = ZYLFeatContExt::Of(backA);
  ASSERT_TRUE(backCatalogs);
  std::unique_ptr<ZYLListValZYLUnicodeString> listed(backCatalogs->ListCatalog());
  // The literals' catalog, linked when the part's container was made, first.
  ASSERT_EQ(listed->Size(), 2);
  EXPECT_EQ(Str((*listed)[1]), "Literals.feat");
  EXPECT_EQ(Str((*listed)[2]), "Bolts.feat");
  EXPECT_TRUE(backCatalogs->IsAccessed(ZYLUnicodeString("Bolts.feat")));
  EXPECT_TRUE(backCatalogs->FindInCatalog(ZYLUnicodeString("Bolt")));
}

}  // namespace
