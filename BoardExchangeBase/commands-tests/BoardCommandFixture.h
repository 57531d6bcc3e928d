// Part and product documents shown in the headless frame, for the board
// commands: a part document ("<name>.ZYLPart", its part and root product)
// or a product document whose root holds an instance of such a part
// document, pads drawn in a part, the board and solid catalogs on the
// catalog path, and the readings the tests need (board types, names, the
// boxes shown, the board context's notifications). Messages are shown as
// their keys (no message catalog on the path).
#ifndef BoardCommandFixture_h
#define BoardCommandFixture_h

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ZYLCallbackManager.h"
#include "ZYLCommandHeader.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLFrameDriver.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIPcbObject.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLKRNDebug.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPCBProductExt.h"
#include "ZYLPcbObjectImpl.h"
#include "ZYLPcbShapeAccess.h"
#include "ZYLProductServices.h"
#include "ZYLSession.h"
#include "ZYLStateEngine.h"
#include "ZYLStorageManager.h"

class BoardCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    ::setenv("ZYLGraphicPath", ZYL_PCB_CATALOG_DIR ";" ZYL_CKE_CATALOG_DIR ";" ZYL_SOLID_CATALOG_DIR, 1);
    ::unsetenv("ZYLMsgCatalogPath");
    ZYLMsgCatalog::ResetCatalogs();
    CleanLocalCatalogPath();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    ZYLFrameDriver::Setup();
    ZYLDlgNotify::Reset();
  }
  void TearDown() override {
    StopWatchingContext();
    ZYLFrameDriver::Teardown();
    ZYLDlgNotify::Reset();
    _root = NULL_var;
    _instance = NULL_var;
    _part = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    ::unsetenv("ZYLGraphicPath");
    CleanLocalCatalogPath();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }

  // A new initialised part document; its root product.
  static ZYLIProduct_var NewPartDocument(const char* iName, ZYLDocument*& oDocument) {
    oDocument = ZYLDocument::Create("ZYLPart", (std::string(iName) + ".ZYLPart").c_str());
    if (!oDocument) return ZYLIProduct_var();
    ZYLInit_var(oDocument)->Init(0);
    ZYLIProduct_var root;
    ZYLIDocRoots_var roots(oDocument);
    const std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots ? roots->GiveDocRoots() : nullptr);
    for (int i = 1; list && i <= list->Size(); ++i)
      if (ZYLIProduct_var product((*list)[i]); product) root = product;
    return root;
  }
  // Shows a part document: the UI-active path is its part feature.
  void ShowPart(const char* iName = "Part1") {
    _root = NewPartDocument(iName, _document);
    ASSERT_TRUE(_root);
    _part = PartOf(_root);
    ASSERT_TRUE(_part);
    ZYLFrameDriver::OpenWindow(_document);
    ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement(PartFeature(_root).Get()));
  }
  // Shows a product document whose root holds an instance of a new part
  // document; the UI-active path goes down to the instance.
  void ShowProduct(const char* iComponent = "Comp") {
    _document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* container = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(container);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", container, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(_document, "Root"), ZYLAdopt);
    ASSERT_TRUE(_root);
    _instance = AddComponent(iComponent);
    ASSERT_TRUE(_instance);
    _part = PartOf(_instance);
    ASSERT_TRUE(_part);
    ZYLFrameDriver::OpenWindow(_document);
    ZYLFrameDriver::Editor()->SetUIActiveObject(ActivePath(_instance));
  }
  // A further instance under the root, of a new part document.
  ZYLIProduct_var AddComponent(const char* iName) {
    ZYLDocument* part = nullptr;
    if (!NewPartDocument(iName, part)) return ZYLIProduct_var();
    return ZYLIProduct_var(ZYLPrdAddComponent(_root, part), ZYLAdopt);
  }
  ZYLPathElement ActivePath(const ZYLIProduct_var& iInstance) {
    ZYLPathElement path(_root.Get());
    path.AddChildElement(iInstance.Get());
    return path;
  }
  // The path a user picks: the product (none in a part document), then the pad.
  ZYLHandler<ZYLPathElement> PadPath(const ZYLIProduct_var& iProduct, const ZYLMOPad_var& iPad) {
    auto path = ZYLMake<ZYLPathElement>();
    if (iProduct) {
      path->AddChildElement(_root.Get());
      path->AddChildElement(iProduct.Get());
    } else {
      path->AddChildElement(PartFeature(_root).Get());
    }
    path->AddChildElement(static_cast<ZYLBaseUnknown*>(iPad.Get()));
    return path;
  }

  static ZYLMOPart_var PartOf(const ZYLIProduct_var& iProduct) {
    ZYLBaseUnknown_var shape;
    ZYLPcbDefaultShape(ZYLPcbReferenceOf(iProduct), shape);
    return ZYLMOPart_var(shape);
  }
  static ZYLISpecObject_var PartFeature(const ZYLIProduct_var& iProduct) {
    return ZYLPcbPartFeature(PartOf(iProduct));
  }
  // A pad of a square outline in the plane z = 0, not linked to anything.
  static ZYLMOPad_var DrawPad(const ZYLMOPart_var& iPart, double iSide = 10) {
    const ZYLISpecObject_var sketch = ZYLPcbSketchOnPlane(
        ZYLPcbPartContainer(iPart), ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)));
    ZYLRawColldouble outline;
    for (double v : {0.0, 0.0, 0.0, iSide, 0.0, 0.0, iSide, iSide, 0.0, 0.0, iSide, 0.0, 0.0, 0.0, 0.0})
      outline.Append(v);
    ZYLPcbDrawOutline(sketch, &outline, 0.0);
    ZYLMOShapeFactory_var factory(ZYLPcbPartFeature(iPart));
    ZYLMOPad_var pad;
    if (!factory || FAILED(factory->AddNewPad(ZYLMOSketch_var(sketch.Get()), 1.6, pad.Out()))) return ZYLMOPad_var();
    ZYLPcbUpdatePart(iPart);
    return pad;
  }
  // A pocket of a square of that side from the plane z = 1.6 (the pad's
  // top), and a hole at its middle drilled from the same sketch; not
  // linked to anything.
  static ZYLMOPocket_var DrawPocket(const ZYLMOPart_var& iPart, double iSide, ZYLMOHole_var& oHole) {
    const ZYLISpecObject_var sketch =
        ZYLPcbSketchOnPlane(ZYLPcbPartContainer(iPart), ZYLMathPlane(ZYLMathPoint(0, 0, 1.6), ZYLMathVector(1, 0, 0),
                                                                     ZYLMathVector(0, 1, 0)));
    ZYLRawColldouble outline;
    for (double v : {1.0, 1.0, 0.0, 1 + iSide, 1.0, 0.0, 1 + iSide, 1 + iSide, 0.0, 1.0, 1 + iSide, 0.0, 1.0, 1.0, 0.0})
      outline.Append(v);
    ZYLPcbDrawOutline(sketch, &outline, 0.0);
    ZYLMOShapeFactory_var factory(ZYLPcbPartFeature(iPart));
    ZYLMOPocket_var pocket;
    if (!factory || FAILED(factory->AddNewPocket(ZYLMOSketch_var(sketch.Get()), 0.5, pocket.Out())))
      return ZYLMOPocket_var();
    ZYLMOReference_var support;
    GetReferenceFromSpec(sketch, support.Out());
    factory->AddNewHoleFromPoint(6, 6, 1.6, support.Get(), 1.0, oHole.Out());
    ZYLPcbUpdatePart(iPart);
    return pocket;
  }
  static ZYLMOPad_var LinkedPad(const ZYLIProduct_var& iProduct) {
    ZYLMOPart_var part;
    ZYLMOPad_var pad;
    if (ZYLIPcbRepresentation_var shape(ZYLPcbReferenceOf(iProduct)); shape) shape->GetPad(part, pad);
    return pad;
  }
  static std::string TypeOf(const ZYLIProduct_var& iProduct) {
    ZYLUnicodeString type;
    if (ZYLIPcbObject_var object(ZYLPcbReferenceOf(iProduct)); object) object->GetClassType(type);
    return type.Std();
  }
  static std::string NameOf(ZYLBaseUnknown* iObject) {
    ZYLISpecObject_var feature(iObject);
    return feature ? feature->GetName().Std() : "";
  }
  static std::string AliasOf(ZYLBaseUnknown* iObject) {
    ZYLIAlias_var alias(iObject);
    return alias ? alias->GetAlias().Std() : "";
  }
  static std::string TextParameter(const ZYLIProduct_var& iProduct, const char* iName) {
    ZYLIPcbObject_var object(ZYLPcbReferenceOf(iProduct));
    ZYLICkeParm_var parameter;
    if (!object || FAILED(object->GetAttribute(iName, parameter)) || !parameter || !parameter->GetParm()) return "<none>";
    return parameter->GetParm()->Show();
  }
  // The message keys shown so far, as "message/title".
  static std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const auto& box : ZYLDlgNotify::GetShownMessages()) shown.push_back(box._message + "/" + box._title);
    return shown;
  }

  // Records the values the current board context announces.
  void WatchContext() {
    _context = ZYLPCBProductExt::GetCurrentContextPtr();
    ASSERT_NE(_context, nullptr);
    _cookie = GetDefaultCallbackManager(_context)->AddCallback(
        ZYLPCBContextChanged::ClassName(),
        [this](const char*, void*, ZYLNotification*, void*, ZYLCallback) { _announced.push_back(_context->GetContext()); });
  }
  void StopWatchingContext() {
    if (_context && _cookie) GetDefaultCallbackManager(_context)->RemoveCallback(_cookie);
    _cookie = 0;
    _context = nullptr;
  }

  // Starts the command of that class through a header of its own.
  ZYLStateCommand* Start(const char* iClass) {
    ZYLMake<ZYLCommandHeader>(iClass, "BoardCommands", iClass);
    ZYLFrameDriver::StartCommand(iClass);
    return ZYLFrameDriver::CurrentCommand();
  }

  static constexpr const char* kSession = "board command session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLIProduct_var _root;
  ZYLIProduct_var _instance;
  ZYLMOPart_var _part;
  ZYLPCBContext* _context = nullptr;
  ZYLCallback _cookie = 0;
  std::vector<int> _announced;

 private:
  int _previousCheck = 0;
};

#endif
