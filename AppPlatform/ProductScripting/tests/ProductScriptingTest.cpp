#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIProduct.h"
#include "ZYLIMovable.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMOProducts.h"
#include "ZYLMathLine.h"
#include "ZYLProduct.h"
#include "ZYLProductServices.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr const char* ScriptingSession = "product scripting session";

template <class Itf>
ZYLHandler<Itf> Script(ZYLBaseUnknown* iObject) {
  void* out = nullptr;
  if (!iObject || FAILED(iObject->QueryInterface(Itf::ClassId(), &out))) return ZYLHandler<Itf>();
  return ZYLHandler<Itf>(static_cast<Itf*>(out), ZYLAdopt);
}

std::string Text(BSTR iText) {
  ZYLUnicodeString text;
  BuildFromBSTR(iText, text);
  SysFreeString(iText);
  return text.Std();
}

// A product document with a root product; part documents made bare and
// initialised as the board libraries make them.
class ProductScriptingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(ScriptingSession, session), S_OK);
    _document = ZYLDocument::Create(ZYLProductDocumentType, "Assembly.ZYLProduct");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(_document, "Assembly"), ZYLAdopt);
    ASSERT_TRUE(_root);
  }
  void TearDown() override {
    _root = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(ScriptingSession, 0, 0);
  }
  static ZYLDocument* NewPart(const char* iName) {
    ZYLDocument* part = ZYLDocument::Create("ZYLPart", iName);
    if (ZYLInit_var init(part); init) init->Init(0);
    return part;
  }

  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLIProduct_var _root;
};

// A part document initialised has a root product named after it, whose
// "Default" representation is the part; an instance of it under the
// assembly keeps it as its reference and shares its part number.
TEST_F(ProductScriptingTest, AnExternalComponentIsAnInstanceOfTheDocumentsRootProduct) {
  ZYLDocument* part = NewPart("C:\\boards\\U1.ZYLPart");
  ZYLIProduct_var partRoot(PrdGiveDocRootProduct(part), ZYLAdopt);
  ASSERT_TRUE(partRoot);
  EXPECT_EQ(ZYLISpecObject_var(partRoot)->GetName().Std(), "U1");
  ZYLBaseUnknown_var shape;
  ASSERT_EQ(partRoot->GetShapeRep(shape, "Default", 1), S_OK);
  ASSERT_TRUE(shape);
  EXPECT_EQ(ZYLISpecObject_var(shape)->GetType().Std(), "MechanicalPart");
  EXPECT_EQ(partRoot->GetShapeRep(shape, "Other", 1), E_FAIL);
  EXPECT_FALSE(shape);
  // The assembly's root has no shape of its own.
  EXPECT_EQ(_root->GetShapeRep(shape, "Default", 1), E_FAIL);

  auto products = Script<ZYLMOProducts>(_root.Get());
  auto document = Script<ZYLMODocument>(part);
  ASSERT_TRUE(products && document);
  ZYLMOProduct* added = nullptr;
  ASSERT_EQ(products->AddExternalComponent(document.Get(), &added), S_OK);
  ZYLHandler<ZYLMOProduct> instance(added, ZYLAdopt);
  ASSERT_TRUE(instance);
  ZYLMOProduct* again = nullptr;
  ASSERT_EQ(products->AddExternalComponent(document.Get(), &again), S_OK);
  ZYLHandler<ZYLMOProduct> second(again, ZYLAdopt);

  BSTR name = nullptr;
  ASSERT_EQ(instance->get_Name(&name), S_OK);
  EXPECT_EQ(Text(name), "U1.1");
  ASSERT_EQ(second->get_Name(&name), S_OK);
  EXPECT_EQ(Text(name), "U1.2");
  int32_t count = 0;
  EXPECT_EQ(products->get_Count(&count), S_OK);
  EXPECT_EQ(count, 2);
  // A child already named as the next instance would be is passed over.
  ZYLIProduct_var named(ZYLPrdAddProduct(_root, "U1.3"), ZYLAdopt);
  ZYLMOProduct* third = nullptr;
  ASSERT_EQ(products->AddExternalComponent(document.Get(), &third), S_OK);
  ZYLHandler<ZYLMOProduct> thirdHeld(third, ZYLAdopt);
  ASSERT_EQ(thirdHeld->get_Name(&name), S_OK);
  EXPECT_EQ(Text(name), "U1.4");

  // The instance stands for the part's root product: its reference, its
  // part number and its shape.
  ZYLListValZYLBaseUnknown_var* listed = _root->GetChildren("ZYLIProduct");
  ASSERT_EQ(listed->Size(), 4);
  ZYLIProduct_var child((*listed)[1]);
  delete listed;
  ZYLIProduct_var reference(child->GetReferenceProduct(), ZYLAdopt);
  EXPECT_EQ(ZYLProduct::Of(reference.Get()), ZYLProduct::Of(partRoot.Get()));
  ZYLIProduct_var self(partRoot->GetReferenceProduct(), ZYLAdopt);
  EXPECT_EQ(ZYLProduct::Of(self.Get()), ZYLProduct::Of(partRoot.Get()));
  ASSERT_EQ(child->GetShapeRep(shape, "Default", 1), S_OK);
  BSTR newNumber = nullptr;
  ASSERT_EQ(ConvertToBSTR(ZYLUnicodeString("R 10K"), &newNumber), S_OK);
  EXPECT_EQ(instance->put_PartNumber(newNumber), S_OK);
  SysFreeString(newNumber);
  EXPECT_EQ(partRoot->GetPartNumber().Std(), "R 10K");
  BSTR number = nullptr;
  ASSERT_EQ(second->get_PartNumber(&number), S_OK);
  EXPECT_EQ(Text(number), "R 10K");
  ZYLMOProduct* referenced = nullptr;
  ASSERT_EQ(second->get_ReferenceProduct(&referenced), S_OK);
  ZYLHandler<ZYLMOProduct> referenceScript(referenced, ZYLAdopt);
  ASSERT_EQ(referenceScript->get_Name(&name), S_OK);
  EXPECT_EQ(Text(name), "U1");

  // Items by position and by instance name; out of range and unknown names
  // give nothing.
  struct {
    VARIANT index;
    HRESULT status;
    const char* name;
  } rows[] = {{ZYLMakeVariant(int32_t{2}), S_OK, "U1.2"},
              {ZYLMakeVariant(ZYLUnicodeString("U1.1")), S_OK, "U1.1"},
              {ZYLMakeVariant(int32_t{5}), E_FAIL, ""},
              {ZYLMakeVariant(int32_t{0}), E_FAIL, ""},
              {ZYLMakeVariant(ZYLUnicodeString("U2.1")), E_FAIL, ""}};
  for (const auto& row : rows) {
    ZYLMOProduct* item = nullptr;
    EXPECT_EQ(products->Item(row.index, &item), row.status);
    ZYLHandler<ZYLMOProduct> held(item, ZYLAdopt);
    if (row.status == S_OK) {
      ASSERT_TRUE(held);
      ASSERT_EQ(held->get_Name(&name), S_OK);
      EXPECT_EQ(Text(name), row.name);
    } else {
      EXPECT_FALSE(held);
    }
  }
  for (auto& row : rows) VariantClear(&row.index);
}

// The refusals: no document, a document without root product, the
// father's own document.
TEST_F(ProductScriptingTest, AComponentNeedsAnotherDocumentsRootProduct) {
  auto products = Script<ZYLMOProducts>(_root.Get());
  ZYLMOProduct* added = nullptr;
  EXPECT_EQ(products->AddExternalComponent(nullptr, &added), E_INVALIDARG);
  ZYLDocument* bare = ZYLDocument::Create(ZYLProductDocumentType, "Empty.ZYLProduct");
  EXPECT_EQ(products->AddExternalComponent(Script<ZYLMODocument>(bare).Get(), &added), E_FAIL);
  EXPECT_EQ(products->AddExternalComponent(Script<ZYLMODocument>(_document).Get(), &added), E_FAIL);
  EXPECT_EQ(added, nullptr);
  EXPECT_EQ(_root->GetChildrenCount(), 0);
}

// Placements compose down the tree: a child placed in its father's frame
// moves with its father; an absolute placement set on the child keeps its
// father's frame; a placement relative to a sibling reads back.
TEST_F(ProductScriptingTest, PlacementsAreInTheFathersFrame) {
  ZYLIProduct_var father(ZYLPrdAddProduct(_root, "Father"), ZYLAdopt);
  ZYLIProduct_var child(ZYLPrdAddProduct(father, "Child"), ZYLAdopt);
  ZYLIProduct_var sibling(ZYLPrdAddProduct(_root, "Sibling"), ZYLAdopt);
  const double pi = std::acos(-1.0);
  const ZYLMathTransformation turn(ZYLMathLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)), pi / 2);
  const ZYLMathTransformation shift(ZYLMathVector(10, 0, 0));
  ASSERT_EQ(ZYLIMovable_var(father)->SetPosition(shift * turn, ZYLIMovable_var()), S_OK);
  ASSERT_EQ(ZYLIMovable_var(child)->SetPosition(ZYLMathTransformation(ZYLMathVector(1, 0, 0)), ZYLIMovable_var()),
            S_OK);
  ZYLMathTransformation absolute;
  ASSERT_EQ(ZYLIMovable_var(child)->GetAbsPosition(absolute), S_OK);
  // (0,0,0) of the child: one along the father's x (turned to y), then ten along x.
  const ZYLMathPoint origin = absolute * ZYLMathPoint(0, 0, 0);
  EXPECT_NEAR((origin - ZYLMathPoint(10, 1, 0)).Norm(), 0.0, 1e-12);

  const ZYLMathTransformation wanted(ZYLMathVector(0, 0, 5));
  ASSERT_EQ(ZYLIMovable_var(child)->SetAbsPosition(wanted), S_OK);
  ASSERT_EQ(ZYLIMovable_var(child)->GetAbsPosition(absolute), S_OK);
  EXPECT_NEAR((absolute * ZYLMathPoint(1, 2, 3) - ZYLMathPoint(1, 2, 8)).Norm(), 0.0, 1e-12);
  const ZYLMathTransformation local = ZYLIMovable_var(child)->GetPosition(ZYLIMovable_var());
  EXPECT_NEAR((shift * turn * local * ZYLMathPoint(0, 0, 0) - ZYLMathPoint(0, 0, 5)).Norm(), 0.0, 1e-12);

  ASSERT_EQ(ZYLIMovable_var(sibling)->SetPosition(ZYLMathTransformation(ZYLMathVector(0, 3, 0)), ZYLIMovable_var()),
            S_OK);
  const ZYLMathTransformation relative = ZYLIMovable_var(child)->GetPosition(ZYLIMovable_var(sibling));
  EXPECT_NEAR((relative * ZYLMathPoint(0, 0, 0) - ZYLMathPoint(0, -3, 5)).Norm(), 0.0, 1e-12);
}

// The context's first operation is recorded with its two arguments.
TEST_F(ProductScriptingTest, TheContextCallIsRecorded) {
  ZYLPrdCallLog().clear();
  ZYLIProductContext_var context(_root);
  ASSERT_TRUE(context);
  EXPECT_EQ(context->GetContextStatus(2, 1), S_OK);
  EXPECT_EQ(context->GetContextStatus(1, 1), S_OK);
  EXPECT_EQ(ZYLPrdCallLog(), (std::vector<std::string>{"ContextStatus Assembly 2 1", "ContextStatus Assembly 1 1"}));
}

}  // namespace
