#include "ZYLBoardServices.h"
#include "ZYLDocument.h"
#include "ZYLIElecBehaviour.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLPCBErrors.h"
#include "ZYLProductServices.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr const char* BehaviourSession = "board behaviour session";

// The message key of the board error iAction raises ("" when none).
std::string RaisedKey(const std::function<void()>& iAction) {
  try {
    iAction();
  } catch (const ZYLErrorException& e) {
    EXPECT_TRUE(e.Peek()->IsAKindOf("ZYLPCBInternalError"));
    return e.Peek()->GetMsgId();
  }
  return "";
}

// A product document with two products under its root, the behaviour
// catalog on the catalog path.
class BehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ZYLGraphicPath", ZYL_PCB_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(BehaviourSession, session), S_OK);
    _document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(_document, "Root"), ZYLAdopt);
    ASSERT_TRUE(_root);
    _board = ZYLIProduct_var(ZYLPrdAddProduct(_root, "Board"), ZYLAdopt);
    _component = ZYLIProduct_var(ZYLPrdAddProduct(_root, "U1"), ZYLAdopt);
    ASSERT_TRUE(_board && _component);
  }
  void TearDown() override {
    _component = _board = _root = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(BehaviourSession, 0, 0);
    ::unsetenv("ZYLGraphicPath");
  }
  static ZYLISpecObject_var Behaviour(const ZYLIProduct_var& iProduct) {
    ZYLISpecObject_var behaviour;
    EXPECT_EQ(ZYLIElecInternalServ_var(iProduct)->GetComportment(behaviour), S_OK);
    return behaviour;
  }

  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLIProduct_var _root, _board, _component;
};

TEST_F(BehaviourTest, ABehaviourIsCreatedFoundAndRemovedOnce) {
  ZYLIElecInternalServ_var services(_board);
  ASSERT_TRUE(services);
  EXPECT_FALSE(Behaviour(_board));
  ZYLIContainer_var container;
  EXPECT_EQ(services->GetElecContainer(container), S_OK);
  EXPECT_FALSE(container);

  ZYLISpecObject_var behaviour;
  ASSERT_EQ(services->CreateComportment("ElecBoard", behaviour), S_OK);
  ASSERT_TRUE(behaviour);
  EXPECT_EQ(std::string(behaviour->GetType().ConvertToChar()), "ElecBoard");
  EXPECT_TRUE(behaviour->IsSubTypeOf("ElecBehaviour"));
  EXPECT_EQ(Behaviour(_board).Get(), behaviour.Get());
  EXPECT_FALSE(Behaviour(_component));
  EXPECT_EQ(ZYLIProduct_var(PCBReadRelation(behaviour, ZYLElecExtensionRelation)).Get(), _board.Get());

  // One container, named, reused by the next behaviour.
  ASSERT_EQ(services->GetElecContainer(container), S_OK);
  ASSERT_TRUE(container);
  EXPECT_EQ(std::string(ZYLIUserId_var(container)->GetUserId().ConvertToChar()), ZYLElecContainerId);
  ZYLISpecObject_var second;
  ASSERT_EQ(ZYLIElecInternalServ_var(_component)->CreateComportment("ElecComponent", second), S_OK);
  ZYLIContainer_var again;
  ZYLIElecInternalServ_var(_component)->GetElecContainer(again);
  EXPECT_EQ(again.Get(), container.Get());

  EXPECT_EQ(RaisedKey([&] { ZYLISpecObject_var b; services->CreateComportment("ElecBoard", b); }), "ERR_1000");
  EXPECT_EQ(RaisedKey([&] { ZYLISpecObject_var b; services->CreateComportment("ElecZone", b); }), "ERR_1000");

  behaviour = NULL_var;
  EXPECT_EQ(services->DeleteComportment(), S_OK);
  EXPECT_FALSE(Behaviour(_board));
  EXPECT_EQ(Behaviour(_component).Get(), second.Get());
  EXPECT_EQ(services->DeleteComportment(), S_OK);
}

TEST_F(BehaviourTest, AnUnknownTypeMakesNothing) {
  ZYLISpecObject_var behaviour;
  EXPECT_EQ(ZYLIElecInternalServ_var(_board)->CreateComportment("ElecNothing", behaviour), E_FAIL);
  EXPECT_FALSE(behaviour);
  EXPECT_FALSE(Behaviour(_board));
}

TEST_F(BehaviourTest, WithoutTheCatalogNoDictionaryIsRaised) {
  ::setenv("ZYLGraphicPath", "/nonexistent-catalogs", 1);
  EXPECT_EQ(RaisedKey([&] {
              ZYLISpecObject_var b;
              ZYLIElecInternalServ_var(_board)->CreateComportment("ElecBoard", b);
            }),
            "NoDictionary");
}

TEST_F(BehaviourTest, ThePreconditionAnswersOnlyForBoardRepresentations) {
  EXPECT_EQ(ZYLElecProdPreCond(_board.Get(), IID_ZYLIPcbRepresentation), 0);
  ZYLISpecObject_var behaviour;
  ASSERT_EQ(ZYLIElecInternalServ_var(_board)->CreateComportment("ElecBoard", behaviour), S_OK);
  EXPECT_EQ(ZYLElecProdPreCond(_board.Get(), IID_ZYLIPcbRepresentation), 1);
  EXPECT_EQ(ZYLElecProdPreCond(_board.Get(), ZYLIProduct::ClassId()), 0);
  EXPECT_EQ(ZYLElecProdPreCond(_component.Get(), IID_ZYLIPcbRepresentation), 0);
  EXPECT_EQ(ZYLElecProdPreCond(behaviour.Get(), IID_ZYLIPcbRepresentation), 0);
  EXPECT_EQ(ZYLElecProdPreCond(nullptr, IID_ZYLIPcbRepresentation), 0);
}

}  // namespace
