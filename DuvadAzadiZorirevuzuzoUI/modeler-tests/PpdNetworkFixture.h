// The fixture of the network tests: a catalog folder and session per test
// (CatalogFolderTest), product documents with a feature root, plant elements
// in a "Plant" container of their own, and a document saved and opened
// again in a new session.
#pragma once

#include "CatalogFolderFixture.h"
#include "ZYLAECElementKit.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIPpdNetwork.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLSpecObject.h"

#include <string>

class PpdNetworkTest : public CatalogFolderTest {
 protected:
  PpdNetworkTest(const char* iPrefix, const char* iSession) : CatalogFolderTest(iPrefix, iSession) {}

  static ZYLDocument* NewProduct() {
    ZYLDocument* product = ZYLDocument::Create("ZYLProduct", "");
    ZYLBaseUnknown_var root(ZYLMOCreateRootContainer(product, ZYLMOFeatContType, "ZYLIContainer", ZYLMOFeatContType),
                            ZYLAdopt);
    EXPECT_TRUE(root);
    return product;
  }
  ZYLDocument* Reopen(const char* iName) {
    NewSession();
    ZYLDocument* product = ZYLDocument::Create("ZYLProduct", "");
    product->storageName(File(iName).c_str());
    ZYLIPersistent_var(product)->Load(File(iName).c_str(), 0);
    return product;
  }
  // The feature container of the document's "Plant" container, made at the
  // first call.
  static ZYLFeatContainer* Plant(ZYLDocument* iProduct) {
    ZYLICompoundContainer_var compound(iProduct->GetCompoundContainer().Get());
    ZYLBaseUnknown_var plant = compound->GetApplicativeContainer(ZYLUnicodeString("Plant"));
    if (!plant) {
      ZYLIFactoryOfContainers_var factory(iProduct->GetCompoundContainer().Get());
      plant = ZYLBaseUnknown_var(factory->CreateContainer("Plant", "ZYLIContainer", "ZYLFeatCont"), ZYLAdopt);
      ZYLIUserId_var(plant.Get())->SetUserId(ZYLUnicodeString("Plant"));
    }
    return ZYLIFeatPlug_var(plant.Get())->GetFeatContainer();
  }
  // A plant element of late type iType in the document's "Plant" container.
  static ZYLIPpd3DComponent_var Element(ZYLDocument* iProduct, const char* iLabel,
                                        const char* iType = ZYLAECElementKit::PartType) {
    return ZYLIPpd3DComponent_var(
        ZYLAECElementKit::CreateElement(Plant(iProduct), iType, ZYLUnicodeString(iLabel), ZYLUnicodeString("Conduit")));
  }
};
