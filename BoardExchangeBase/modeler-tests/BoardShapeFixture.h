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
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZYLCkeParm.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLICkeParm.h"
#include "ZYLIElecBehaviour.h"
#include "ZYLIPcbObject.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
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
#include "ZYLTrace.h"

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

// What the trace channels named (ZYLTRACE's form) write while iAction runs.
inline std::string BoardTraceOf(const char* iChannels, const std::function<void()>& iAction) {
  ::setenv("ZYLTRACE", iChannels, 1);
  ZYLTrace::ReadSwitches();
  ::testing::internal::CaptureStderr();
  iAction();
  const std::string text = ::testing::internal::GetCapturedStderr();
  ::unsetenv("ZYLTRACE");
  ZYLTrace::ReadSwitches();
  return text;
}

// The offset parameters of a pad's end and start limits (null without).
inline std::pair<ZYLCkeParm*, ZYLCkeParm*> PadOffsets(const ZYLMOPad_var& iPad) {
  ZYLIPrism_var prism(static_cast<ZYLBaseUnknown*>(iPad.Get()));
  if (!prism) return {nullptr, nullptr};
  const ZYLICkeParm_var end = ZYLIPrismLimit_var(prism->GetEndLimit())->GetOffsetParm();
  const ZYLICkeParm_var start = ZYLIPrismLimit_var(prism->GetStartLimit())->GetOffsetParm();
  return {end ? end->GetParm() : nullptr, start ? start->GetParm() : nullptr};
}

// The relation of that name whose output the parameter is (null when none).
inline ZYLCkeRelation* RelationOn(const ZYLCkeParm* iOutput, const std::string& iName) {
  for (ZYLCkeRelation* relation : iOutput->GetDrivers())
    if (relation->GetName() == iName) return relation;
  return nullptr;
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
  }
  void TearDown() override {
    _instances.clear();
    _root = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    ::unsetenv("ZYLGraphicPath");
    CleanLocalCatalogPath();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }

  // A board object of that type under the root. With a part (iWithPart),
  // the board factory's own: a new part document whose root product (the
  // reference, returned) has the behaviour and whose part is its "Default"
  // shape representation, and an instance of it under the root (Instance).
  // Without, a product of the root's document, its own instance.
  ZYLIProduct_var AddObject(const char* iName, const char* iType, bool iWithPart = true) {
    ZYLIProduct_var product;
    if (!iWithPart) {
      product = ZYLIProduct_var(ZYLPrdAddProduct(_root, iName), ZYLAdopt);
      EXPECT_TRUE(product);
      ZYLISpecObject_var behaviour;
      EXPECT_EQ(ZYLIElecInternalServ_var(product)->CreateComportment(iType, behaviour), S_OK);
      _instances[product->GetImpl(0)] = product;
      return product;
    }
    const int before = _root->GetChildrenCount();
    ZYLIPcbFactory_var factory(_root);
    const std::string type = iType;
    const HRESULT added = type == "ElecBoard"   ? factory->AddBoard(iName, product)
                          : type == "ElecZone" ? factory->AddZone(iName, product)
                                               : factory->AddComponent(iName, product);
    EXPECT_EQ(added, S_OK);
    EXPECT_TRUE(product);
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(_root->GetChildren("ZYLIProduct"));
    EXPECT_TRUE(children && children->Size() == before + 1);
    if (product && children && children->Size() > 0)
      _instances[product->GetImpl(0)] = ZYLIProduct_var((*children)[children->Size()]);
    if (ZYLPrtCont* part = product ? PartOf(product) : nullptr; part)
      ZYLIPrtFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))->OpenCatalog();
    return product;
  }
  // The instance under the root of an object AddObject made.
  ZYLIProduct_var Instance(const ZYLIProduct_var& iProduct) { return _instances.at(iProduct->GetImpl(0)); }
  // The part of the object's "Default" shape representation.
  static ZYLPrtCont* PartOf(const ZYLIProduct_var& iProduct) {
    ZYLBaseUnknown_var shape;
    if (FAILED(iProduct->GetShapeRep(shape, "Default", 1)) || !shape) return nullptr;
    ZYLSpecObject* part = ZYLISpecObject_var(shape)->GetSpecObject();
    return part ? dynamic_cast<ZYLPrtCont*>(part->GetFeatContainer()) : nullptr;
  }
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
  std::map<ZYLBaseUnknown*, ZYLIProduct_var> _instances;

 private:
  int _previousCheck = 0;
};

#endif
