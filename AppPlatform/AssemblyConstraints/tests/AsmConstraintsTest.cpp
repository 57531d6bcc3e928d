/*
 * Runs the constraint functions against a real product tree: a root product with two children,
 * built anew for each test inside its own session and document. The first test follows one
 * constraint from connectors to creation, lookup and removal, and then checks the complete call
 * log. The second goes through the inputs that must give nothing. The third destroys the products
 * while a constraint is still held. Because the log is shared by the whole process, its contents
 * depend on the fixture clearing it before each test body.
 */
#include "ZYLAsmConstraints.h"

#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLProductServices.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kSession = "assembly constraints session";

// A root product with a board and a component under it; the faces are the
// products' own linkable objects.
class AsmConstraintsTest : public ::testing::Test {
 protected:
  // The order matters: the session comes before the document, and the document gets its containers
  // before the root product is created in it. The two children need the root.
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    ZYLDocument* document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(document, "Root"), ZYLAdopt);
    ASSERT_TRUE(_root);
    _board = ZYLIProduct_var(ZYLPrdAddProduct(_root, "Board"), ZYLAdopt);
    _component = ZYLIProduct_var(ZYLPrdAddProduct(_root, "U1"), ZYLAdopt);
    // Assigning a product to a handler of another type asks it for that interface. The check below
    // fails if a product does not answer it.
    _boardFace = _board;
    _componentFace = _component;
    ASSERT_TRUE(_boardFace && _componentFace);
    // Cleared last, so that a test comparing the whole log sees only its own calls.
    ZYLAsmCallLog().clear();
  }
  // Handlers are emptied before the models and documents are deleted, so none is left to release a
  // product that is gone. The session check lets this run twice, which happens when a test calls
  // it and the framework calls it again.
  void TearDown() override {
    _boardFace = _componentFace = NULL_var;
    _component = _board = _root = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  // GetKTBConnector hands its reference to the caller, so the handler adopts it and adds none.
  // Each connector made here has the common root and mode 0.
  ZYLBaseUnknown_var Connector(const ZYLILinkableObject_var& iFace, const ZYLIProduct_var& iInstance) {
    return ZYLBaseUnknown_var(GetKTBConnector(iFace, iInstance, _root, 0), ZYLAdopt);
  }
  ZYLMOExtTestPlugIn _plugIn;
  ZYLIProduct_var _root, _board, _component;
  ZYLILinkableObject_var _boardFace, _componentFace;
};

TEST_F(AsmConstraintsTest, ACoincidenceBetweenBoardAndComponentFaces) {
  const ZYLBaseUnknown_var boardConnector = Connector(_boardFace, _board);
  const ZYLBaseUnknown_var componentConnector = Connector(_componentFace, _component);
  ASSERT_TRUE(boardConnector && componentConnector);
  auto* c = dynamic_cast<ZYLAsmConnector*>(componentConnector.Get());
  ASSERT_NE(c, nullptr);
  // The connector stores implementation identities, so it is compared with GetImpl(0) and not with
  // the handler's interface pointer.
  EXPECT_EQ(c->GetInstance(), _component->GetImpl(0));
  EXPECT_EQ(c->GetRoot(), _root->GetImpl(0));

  const ZYLBaseUnknown_var container(GetAsmStartupFactory(_root), ZYLAdopt);
  ASSERT_TRUE(container);
  // The same container on every call: the root's own.
  const ZYLBaseUnknown_var again(GetAsmStartupFactory(_root), ZYLAdopt);
  // IsEqual compares the objects behind the pointers. Two queries need not give the same interface
  // pointer for one container.
  EXPECT_TRUE(again->IsEqual(container.Get()));
  ZYLICstFactory_var factory(container);
  ASSERT_TRUE(factory);

  const std::vector<ZYLCstPossibility> possible =
      TestConstraintsType(container, boardConnector, componentConnector, NULL_var, {AsmCoincidence, AsmOCoincid});
  ASSERT_EQ(possible.size(), 2u);
  EXPECT_EQ(possible[0].type, AsmCoincidence);
  EXPECT_EQ(possible[1].type, AsmOCoincid);
  const ZYLICst_var cst(factory->CreateConstraint(possible[0], ZYLCstVal_Mode_Constrained), ZYLAdopt);
  ASSERT_TRUE(cst);
  EXPECT_EQ(cst->GetCstType(), 3);
  EXPECT_EQ(std::string(cst->GetCstMode().ConvertToChar()), "CstAttr_Mode_Constrained");
  EXPECT_EQ(ZYLAsmCstConnectors(cst).Size(), 2);
  // A product is no constraint, so the answer is an empty list and not a failure.
  EXPECT_EQ(ZYLAsmCstConnectors(_root).Size(), 0);

  // The component's external constraints, then none once removed.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> external(GetComponentExternalCsts(_root, _component));
  // The constraint's second connector is on the component, which is enough for it to count as
  // external to that component.
  ASSERT_EQ(external->Size(), 1);
  EXPECT_TRUE((*external)[1]->IsEqual(cst.Get()));
  // Together with cst this keeps the constraint alive after the container drops its reference, so
  // remove can be called again below.
  LifeCycleObject_var life(cst);
  ASSERT_TRUE(life);
  life->remove(0);
  external.reset(GetComponentExternalCsts(_root, _component));
  EXPECT_EQ(external->Size(), 0);
  EXPECT_EQ(factory->ListConstraints().Size(), 0);
  life->remove(0);  // once only
  // "TestConstraintsType 2 2" means two types asked and two allowed; "CreateConstraint 3 0" is
  // type 3 in mode 0. The second remove is logged although it changes nothing. ListConstraints and
  // ZYLAsmCstConnectors leave no entry.
  EXPECT_EQ(ZYLAsmCallLog(), (std::vector<std::string>{"GetKTBConnector 0", "GetKTBConnector 0", "GetAsmStartupFactory",
                                                       "GetAsmStartupFactory", "TestConstraintsType 2 2",
                                                       "CreateConstraint 3 0", "GetComponentExternalCsts 1", "remove 3",
                                                       "GetComponentExternalCsts 0", "remove 3"}));
}

TEST_F(AsmConstraintsTest, WhatAllowsNoConstraint) {
  const ZYLBaseUnknown_var board = Connector(_boardFace, _board);
  const ZYLBaseUnknown_var component = Connector(_componentFace, _component);
  // A separate connector object on the same instance, so the refusal must come from comparing
  // instances and not connector pointers.
  const ZYLBaseUnknown_var sameInstance = Connector(_componentFace, _component);
  const ZYLBaseUnknown_var container(GetAsmStartupFactory(_root), ZYLAdopt);
  // The board is a product too and has a container of its own. The root of that container is the
  // board, which neither connector names as its root.
  const ZYLBaseUnknown_var otherContainer(GetAsmStartupFactory(_board), ZYLAdopt);
  const std::vector<ZYLCstType> types{AsmCoincidence, AsmOCoincid};
  struct Case {
    const char* what;
    ZYLBaseUnknown_var container, first, second;
  };
  const Case cases[] = {
      {"no container", NULL_var, board, component},
      {"a container of another root", otherContainer, board, component},
      {"a connector that is none", container, board, _component},
      {"a missing connector", container, board, NULL_var},
      {"one instance twice", container, component, sameInstance},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(TestConstraintsType(c.container, c.first, c.second, NULL_var, types).empty()) << c.what;
  // A possibility of another container makes nothing.
  ZYLICstFactory_var other(otherContainer);
  const std::vector<ZYLCstPossibility> possible = TestConstraintsType(container, board, component, NULL_var, types);
  ASSERT_FALSE(possible.empty());
  // The possibility carries the root's container, while the one asked is the board's. The refusal
  // comes before anything is created, so there is no reference to release.
  EXPECT_EQ(other->CreateConstraint(possible[0], ZYLCstVal_Mode_Constrained), nullptr);
  // Missing arguments.
  EXPECT_EQ(GetKTBConnector(nullptr, _board, _root, 0), nullptr);
  EXPECT_EQ(GetKTBConnector(_boardFace, _board, nullptr, 0), nullptr);
  EXPECT_EQ(GetAsmStartupFactory(nullptr), nullptr);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> none(GetComponentExternalCsts(nullptr, _component));
  EXPECT_EQ(none->Size(), 0);
}

// The constraint holds its connectors by counted reference, but they only point at the products.
// Its type is a field of its own and can still be read once the products are gone.
TEST_F(AsmConstraintsTest, AConstraintOutlivingItsProductsIsHarmless) {
  ZYLICst_var cst;
  {
    const ZYLBaseUnknown_var container(GetAsmStartupFactory(_root), ZYLAdopt);
    const std::vector<ZYLCstPossibility> possible =
        TestConstraintsType(container, Connector(_boardFace, _board), Connector(_componentFace, _component), NULL_var,
                            {AsmCoincidence});
    ASSERT_EQ(possible.size(), 1u);
    cst = ZYLICst_var(ZYLICstFactory_var(container)->CreateConstraint(possible[0], ZYLCstVal_Mode_Constrained),
                      ZYLAdopt);
  }
  // Called by hand to destroy the products while the local cst still holds the constraint. The
  // framework calls it once more after the test.
  TearDown();
  ASSERT_TRUE(cst);
  EXPECT_EQ(cst->GetCstType(), AsmCoincidence);
  // The container's destructor has already cleared the constraint's owner, so this call only
  // writes a log entry.
  LifeCycleObject_var(cst)->remove(0);
}

}  // namespace
