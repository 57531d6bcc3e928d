#include "ZYLBoardServices.h"
#include "ZYLCkeParm.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLError.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLFeatContainer.h"
#include "ZYLIElecBehaviour.h"
#include "ZYLIMovable.h"
#include "ZYLIPcbObject.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMathLine.h"
#include "ZYLProduct.h"
#include "ZYLProductServices.h"
#include "ZYLSession.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLStorageManager.h"
#include "BoardTraceCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* FactorySession = "board factory session";

std::string Text(const ZYLUnicodeString& iText) { return iText.Std(); }

std::string TypeOf(const ZYLIProduct_var& iProduct) {
  ZYLUnicodeString type;
  EXPECT_EQ(ZYLIPcbObject_var(iProduct)->GetClassType(type), S_OK);
  return Text(type);
}

// An assembly document: a root product and, under it, a sub-assembly turned
// a quarter about z and moved by (10, 0, 5); the behaviour catalog on the
// catalog path.
class BoardFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ZYLGraphicPath", ZYL_PCB_CATALOG_DIR ";" ZYL_CKE_CATALOG_DIR, 1);
    CleanLocalCatalogPath();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(FactorySession, session), S_OK);
    _document = ZYLDocument::Create(ZYLProductDocumentType, "Assembly.ZYLProduct");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(_document, "Assembly"), ZYLAdopt);
    _sub = ZYLIProduct_var(ZYLPrdAddProduct(_root, "Sub"), ZYLAdopt);
    ASSERT_TRUE(_root && _sub);
    _subAt = ZYLMathTransformation(ZYLMathVector(10, 0, 5)) *
             ZYLMathTransformation(ZYLMathLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)), std::acos(-1.0) / 2);
    ASSERT_EQ(ZYLIMovable_var(_sub)->SetPosition(_subAt, ZYLIMovable_var()), S_OK);
  }
  void TearDown() override {
    _sub = _root = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(FactorySession, 0, 0);
    ::unsetenv("ZYLGraphicPath");
    CleanLocalCatalogPath();
  }
  // The part documents of the session.
  static size_t DocumentCount() {
    const ZYLListPtrZYLDocument* documents = ListDocuments();
    size_t parts = 0;
    for (int i = 1; documents && i <= documents->Size(); ++i)
      if ((*documents)[i] && (*documents)[i]->IsAKindOf("ZYLPart")) ++parts;
    return parts;
  }
  // The father's children that are instances, by name.
  static ZYLIProduct_var Child(const ZYLIProduct_var& iFather, const std::string& iName) {
    ZYLListValZYLBaseUnknown_var* children = iFather->GetChildren("ZYLIProduct");
    ZYLIProduct_var found;
    for (int i = 1; children && i <= children->Size(); ++i)
      if (Text(ZYLISpecObject_var((*children)[i])->GetName()) == iName) found = ZYLIProduct_var((*children)[i]);
    delete children;
    return found;
  }

  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLIProduct_var _root, _sub;
  ZYLMathTransformation _subAt;
};

// A board, a component and a zone made without a product: each a new part
// document named after it, its root product returned with the behaviour,
// its part its "Default" shape and its name its part number, and an
// instance of it under the factory's product, placed in that product's
// frame.
TEST_F(BoardFactoryTest, ANewObjectIsThePartOfANewComponent) {
  ZYLIPcbFactory_var factory(_sub);
  ASSERT_TRUE(factory);
  const struct {
    const char* name;
    HRESULT (ZYLIPcbFactory::*add)(ZYLUnicodeString, ZYLIProduct_var&);
    const char* type;
  } rows[] = {{"MainBoard", &ZYLIPcbFactory::AddBoard, "ElecBoard"},
              {"U1", &ZYLIPcbFactory::AddComponent, "ElecComponent"},
              {"Region_1", &ZYLIPcbFactory::AddZone, "ElecZone"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const size_t documents = DocumentCount();
    ZYLIProduct_var product;
    ASSERT_EQ(((*factory).*row.add)(row.name, product), S_OK);
    ASSERT_TRUE(product);
    EXPECT_EQ(DocumentCount(), documents + 1);
    ZYLDocument* part = ZYLISpecObject_var(product)->GetSpecObject()->GetFeatContainer()->GetDocument();
    ASSERT_NE(part, nullptr);
    char* stored = part->storageName();
    EXPECT_EQ(std::string(stored), std::string(row.name) + ".ZYLPart");
    delete[] stored;
    EXPECT_TRUE(part->IsAKindOf("ZYLPart"));
    EXPECT_EQ(TypeOf(product), row.type);
    EXPECT_EQ(Text(product->GetPartNumber()), row.name);
    ZYLBaseUnknown_var shape;
    ASSERT_EQ(product->GetShapeRep(shape, "Default", 1), S_OK);
    EXPECT_EQ(Text(ZYLISpecObject_var(shape)->GetType()), "MechanicalPart");
    EXPECT_EQ(ZYLISpecObject_var(shape)->GetSpecObject()->GetFeatContainer()->GetDocument(), part);

    // The instance under the sub-assembly stands for it and carries no
    // behaviour of its own.
    const ZYLIProduct_var instance = Child(_sub, std::string(row.name) + ".1");
    ASSERT_TRUE(instance);
    ZYLIProduct_var reference(instance->GetReferenceProduct(), ZYLAdopt);
    EXPECT_EQ(ZYLProduct::Of(reference.Get()), ZYLProduct::Of(product.Get()));
    EXPECT_EQ(Text(instance->GetPartNumber()), row.name);
    EXPECT_EQ(TypeOf(instance), "ASMPRODUCT");
    // Placed in the sub-assembly's frame: its absolute placement is the
    // sub-assembly's, and a point of it one along its x lies one along y
    // from (10, 0, 5).
    ZYLMathTransformation at;
    ASSERT_EQ(ZYLIMovable_var(instance)->GetAbsPosition(at), S_OK);
    EXPECT_NEAR((at * ZYLMathPoint(1, 0, 0) - ZYLMathPoint(10, 1, 5)).Norm(), 0.0, 1e-12);
  }
  EXPECT_EQ(_sub->GetChildrenCount(), 3);
  // The board's parameters offer the two faces, the top one by default.
  ZYLICkeParm_var layer;
  const ZYLIProduct_var board = Child(_sub, "MainBoard.1");
  ZYLIProduct_var boardReference(board->GetReferenceProduct(), ZYLAdopt);
  EXPECT_EQ(ZYLIPcbObject_var(boardReference)->GetAttribute("ElecTopLayer", layer), S_OK);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->Show(), "TOP");
}

// An instance is numbered one past its father's instances of the same
// reference, then past the names its father's children bear now: a child
// renamed to the next name, or away from it since the last instance, and
// another reference's instances apart.
TEST_F(BoardFactoryTest, InstancesAreNumberedPastTheNamesOfTheChildren) {
  ZYLDocument* area = ZYLDocument::Create("ZYLPart", "Area.ZYLPart");
  ZYLInit_var(area)->Init(0);
  ZYLDocument* other = ZYLDocument::Create("ZYLPart", "Other.ZYLPart");
  ZYLInit_var(other)->Init(0);
  std::vector<ZYLIProduct_var> kept;
  const auto add = [&](ZYLDocument* iDocument) {
    kept.emplace_back(ZYLPrdAddComponent(_root, iDocument), ZYLAdopt);
    EXPECT_TRUE(kept.back());
    return kept.back() ? Text(ZYLISpecObject_var(kept.back())->GetName()) : std::string();
  };
  const auto rename = [](const ZYLIProduct_var& iProduct, const char* iName) {
    ZYLISpecObject_var(iProduct)->SetName(ZYLUnicodeString(iName));
  };
  const int before = _root->GetChildrenCount();
  const std::string a = Text(ZYLIProduct_var(PrdGiveDocRootProduct(area), ZYLAdopt)->GetPartNumber());
  const std::string o = Text(ZYLIProduct_var(PrdGiveDocRootProduct(other), ZYLAdopt)->GetPartNumber());
  ASSERT_NE(a, o);
  EXPECT_EQ(add(area), a + ".1");
  EXPECT_EQ(add(other), o + ".1");
  EXPECT_EQ(add(other), o + ".2");
  // Children already numbered against, renamed.
  rename(kept[1], (a + ".2").c_str());
  EXPECT_EQ(add(other), o + ".3");
  rename(kept[1], "R2");
  EXPECT_EQ(add(area), a + ".2");
  rename(kept[2], (a + ".3").c_str());
  EXPECT_EQ(add(area), a + ".4");
  EXPECT_EQ(_root->GetChildrenCount(), before + 6);
}

// Given an instance, the behaviour goes on its reference product; no
// document is made and the factory's product gets no child. A second
// board on the same reference raises "ERR_1000", traced and raised again.
TEST_F(BoardFactoryTest, AnInstanceGivesItsReferenceTheBehaviour) {
  ZYLIPcbFactory_var factory(_root);
  ZYLDocument* part = ZYLDocument::Create("ZYLPart", "Area.ZYLPart");
  ZYLInit_var(part)->Init(0);
  const ZYLIProduct_var instance(ZYLPrdAddComponent(_root, part), ZYLAdopt);
  ASSERT_TRUE(instance);
  const size_t documents = DocumentCount();
  const int children = _root->GetChildrenCount();
  ZYLIProduct_var given = instance;
  Lines traced = TraceOf([&] { EXPECT_EQ(factory->AddZone("Ignored", given), S_OK); });
  EXPECT_EQ(given.Get(), instance.Get());
  EXPECT_EQ(DocumentCount(), documents);
  EXPECT_EQ(_root->GetChildrenCount(), children);
  EXPECT_EQ(TypeOf(instance), "ASMPRODUCT");
  ZYLIProduct_var reference(instance->GetReferenceProduct(), ZYLAdopt);
  EXPECT_EQ(TypeOf(reference), "ElecZone");
  EXPECT_TRUE(Holds(traced, "-> ZYLPcbFactoryImpl::AddZone")) << traced.size();
  EXPECT_TRUE(Holds(traced, "Reference trouvee : Area"));
  EXPECT_TRUE(Holds(traced, "<- ZYLPcbFactoryImpl::AddZone RETURNS S_OK"));

  ZYLIProduct_var board = instance;
  ZYLIProduct_var again = instance;
  traced = TraceOf([&] {
    try {
      factory->AddBoard("Board", again);
      ADD_FAILURE() << "a second behaviour was accepted";
    } catch (const ZYLErrorException& e) {
      EXPECT_EQ(std::string(e.Peek()->GetMsgId()), "ERR_1000");
    }
  });
  EXPECT_TRUE(Holds(traced, "ZYLPcbFactoryImpl::AddBoard  ***ERROR***"));
  EXPECT_FALSE(Holds(traced, "<- ZYLPcbFactoryImpl::AddBoard RETURNS S_OK"));
  EXPECT_EQ(TypeOf(reference), "ElecZone");
}

// The object's operations trace their entry and exit; an object without
// behaviour is told and answers for itself.
TEST_F(BoardFactoryTest, ObjectOperationsTraceTheirSteps) {
  ZYLUnicodeString type;
  Lines traced = TraceOf([&] { EXPECT_EQ(ZYLIPcbObject_var(_sub)->GetClassType(type), S_OK); });
  EXPECT_EQ(Text(type), "ASMPRODUCT");
  // The object's life on channel 0, the steps on the others.
  EXPECT_TRUE(Holds(traced, "<-> ZYLPcbObjectImpl::ZYLPcbObjectImpl"));
  traced.erase(std::remove_if(traced.begin(), traced.end(),
                              [](const std::string& iLine) { return iLine.rfind("<->", 0) == 0; }),
               traced.end());
  // The behaviour services it calls trace theirs inside.
  EXPECT_EQ(traced, (Lines{"-> ZYLPcbObjectImpl::GetClassType", "-> ZYLElecInternalServImpl::GetComportment",
                           "-> ZYLElecInternalServImpl::GetElecContainer",
                           "ZYLElecInternalServImpl::GetElecContainer Container NOT FOUND",
                           "<- ZYLElecInternalServImpl::GetElecContainer RETURNS S_OK",
                           "<- ZYLElecInternalServImpl::GetComportment RETURNS S_OK",
                           "-> ZYLPcbObjectImpl::GetClassType Extension NOT FOUND",
                           "<- ZYLPcbObjectImpl::GetClassType RETURNS S_OK"}));
}

// A factory's product that cannot take a component: the part document is
// made, but the call fails, nothing carries a behaviour and the product
// given back is empty.
TEST_F(BoardFactoryTest, AComponentThatCannotJoinTheProductIsAFailure) {
  // Another document whose product type has no children attribute.
  ZYLDocument* other = ZYLDocument::Create(ZYLProductDocumentType, "Other.ZYLProduct");
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  other->AddContainerToDocument(root);
  ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  ZYLFeatContainer* features =
      ZYLSpecFeatContainerOf(ZYLBaseUnknown_var(other->GetRootContainer("ZYLIContainer"), ZYLAdopt).Get());
  ASSERT_NE(features, nullptr);
  ZYLSpecObject* bare = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(ZYLProductLateType),
                                                     ZYLUnicodeString(ZYLProductLateType), features);
  ASSERT_NE(bare, nullptr);
  ZYLSpecObject* childless = bare->Instanciate(ZYLUnicodeString("Childless"));
  ZYLIPcbFactory_var factory(static_cast<ZYLBaseUnknown*>(childless));
  ASSERT_TRUE(factory);
  ZYLIProduct_var product;
  EXPECT_EQ(factory->AddComponent("U9", product), E_FAIL);
  EXPECT_FALSE(product);
}

// A board's part document saved and opened alone: its root product is
// found again and is still the board.
TEST_F(BoardFactoryTest, ABoardsPartReopenedAloneIsStillTheBoard) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pcbfactory_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "MainBoard.ZYLPart").string();
  {
    ZYLIProduct_var board;
    ASSERT_EQ(ZYLIPcbFactory_var(_root)->AddBoard("MainBoard", board), S_OK);
    ZYLDocument* part = ZYLISpecObject_var(board)->GetSpecObject()->GetFeatContainer()->GetDocument();
    part->storageName(path.c_str());
    ZYLIPersistent_var(part)->SaveAs(path.c_str(), 0);
  }
  ASSERT_TRUE(std::filesystem::exists(path));
  _sub = _root = NULL_var;
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(FactorySession, 0, 0);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(FactorySession, session), S_OK);

  ZYLDocument* opened = nullptr;
  ASSERT_GE(ZYLDocumentServices::Open(ZYLUnicodeString(path.c_str()), opened, 0), 0);
  ZYLIProduct_var board(PrdGiveDocRootProduct(opened), ZYLAdopt);
  ASSERT_TRUE(board);
  EXPECT_EQ(Text(ZYLISpecObject_var(board)->GetName()), "MainBoard");
  EXPECT_EQ(TypeOf(board), "ElecBoard");
  // Its behaviour is found again from the file alone.
  ZYLISpecObject_var behaviour;
  ASSERT_EQ(ZYLIElecInternalServ_var(board)->GetComportment(behaviour), S_OK);
  ASSERT_TRUE(behaviour);
  EXPECT_EQ(Text(behaviour->GetType()), "ElecBoard");
  // Its published parameter comes back, an instance of the literals'
  // catalog's startup (found along the catalog path), with its kind, value
  // and the faces it offers.
  ZYLICkeParm_var layer;
  EXPECT_EQ(ZYLIPcbObject_var(board)->GetAttribute("ElecTopLayer", layer), S_OK);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->GetName(), "ElecTopLayer");
  EXPECT_STREQ(layer->GetMagnitude()->Name(), "STRING");
  EXPECT_EQ(layer->Show(), "TOP");
  ZYLSpecObject* literal = ZYLISpecObject_var(layer)->GetSpecObject();
  ASSERT_NE(literal, nullptr);
  EXPECT_FALSE(literal->IsAKindOf("ZYLSpecObject_Broken"));
  ASSERT_NE(literal->GetStartUpPtr(), nullptr);
  EXPECT_TRUE(literal->GetStartUpPtr()->IsLoaded());
  EXPECT_EQ(literal->GetStartUpPtr()->GetTypeName().Std(), "CkeString");
  auto* choices = dynamic_cast<ZYLCkeParmManipulator*>(layer->GetManipulator());
  ASSERT_NE(choices, nullptr);
  EXPECT_EQ(choices->GetAuthorizedValues(), (std::vector<std::string>{"TOP", "BOTTOM"}));
  layer = NULL_var;
  behaviour = NULL_var;
  board = NULL_var;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
