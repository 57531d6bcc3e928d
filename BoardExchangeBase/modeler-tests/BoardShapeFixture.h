// A product document whose root holds a board product and a zone product,
// each with its behaviour and its own part document as "Default" shape
// representation, the solid and behaviour catalogs on the catalog path.
#ifndef BoardShapeFixture_h
#define BoardShapeFixture_h

#include <gtest/gtest.h>

#include <cstdlib>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIElecBehaviour.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLIPrtFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLPartDocument.h"
#include "ZYLPcbShapeAccess.h"
#include "ZYLProductServices.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

// The message key of the board error iAction raises ("" when none).
inline std::string BoardErrorKey(const std::function<void()>& iAction) {
  try {
    iAction();
  } catch (const ZYLErrorException& e) {
    EXPECT_TRUE(e.Peek()->IsAKindOf("ZYLPCBInternalError"));
    return e.Peek()->GetMsgId();
  }
  return "";
}

// The closed outline of those corners (angles 0), as a point list.
inline ZYLRawColldouble BoardOutline(std::initializer_list<std::array<double, 3>> iPoints) {
  ZYLRawColldouble list;
  for (const auto& p : iPoints)
    for (double v : p) list.Append(v);
  return list;
}

class BoardShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    ::setenv("ZYLGraphicPath", ZYL_PCB_CATALOG_DIR ";" ZYL_CKE_CATALOG_DIR ";" ZYL_SOLID_CATALOG_DIR, 1);
    CleanLocalCatalogPath();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    _document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(_document, "Root"), ZYLAdopt);
    ASSERT_TRUE(_root);
    ZYLPcbSetShapeFinder([this](const ZYLIProduct_var& iProduct) -> ZYLBaseUnknown* {
      const auto found = _parts.find(iProduct ? iProduct->GetImpl(0) : nullptr);
      return found == _parts.end() ? nullptr : static_cast<ZYLBaseUnknown*>(found->second->GetPart());
    });
  }
  void TearDown() override {
    ZYLPcbSetShapeFinder(nullptr);
    _parts.clear();
    _root = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    ::unsetenv("ZYLGraphicPath");
    CleanLocalCatalogPath();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }

  // A product under the root with a behaviour of that type and, unless
  // iWithPart is false, a part document of its own.
  ZYLIProduct_var AddObject(const char* iName, const char* iType, bool iWithPart = true) {
    ZYLIProduct_var product(ZYLPrdAddProduct(_root, iName), ZYLAdopt);
    EXPECT_TRUE(product);
    ZYLISpecObject_var behaviour;
    EXPECT_EQ(ZYLIElecInternalServ_var(product)->CreateComportment(iType, behaviour), S_OK);
    if (iWithPart) {
      ZYLDocument* document = nullptr;
      ZYLPrtCont* part = ZYLPartDocCreate(document);
      EXPECT_NE(part, nullptr);
      ZYLIPrtFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))->OpenCatalog();
      _parts[product->GetImpl(0)] = part;
    }
    return product;
  }
  ZYLPrtCont* PartOf(const ZYLIProduct_var& iProduct) { return _parts.at(iProduct->GetImpl(0)); }
  int FeaturesOfType(const ZYLIProduct_var& iProduct, const char* iType) {
    ZYLIMechanicalTool_var tool = PartOf(iProduct)->GetPrtPart()->GetMainTool();
    int n = 0;
    if (tool)
      for (ZYLSpecObject* feature : tool->GetFeatures())
        if (ZYLISpecObject_var(feature)->IsSubTypeOf(iType)) ++n;
    return n;
  }
  static ZYLIPcbRepresentation_var Shape(const ZYLIProduct_var& iProduct) {
    return ZYLIPcbRepresentation_var(iProduct);
  }
  static ZYLMOPad_var PadOf(const ZYLIProduct_var& iProduct) {
    ZYLMOPart_var part;
    ZYLMOPad_var pad;
    Shape(iProduct)->GetPad(part, pad);
    return pad;
  }

  static constexpr const char* kSession = "board shape session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLIProduct_var _root;
  std::map<ZYLBaseUnknown*, ZYLPrtCont*> _parts;

 private:
  int _previousCheck = 0;
};

#endif
