/*
 * Exercises the behaviours that make an ordinary product a board, component, zone or pocket. The
 * behaviour services create, find and remove them, the property and relation interfaces work on a
 * behaviour once it exists, and the factory and object interfaces reach the same behaviours
 * through the product. The fixture sets up a fresh session, document and three products for each
 * test, with the catalogs found through an environment variable. A plain absence is answered with
 * success and an empty handle, while a second behaviour on a product or a catalog that can't be
 * found raises an error, whose key the tests read.
 */
#include "BoardTraceCapture.h"
#include "ZYLBoardServices.h"
#include "ZYLDocument.h"
#include "ZYLCkeParm.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLIElecBehaviour.h"
#include "ZYLIPcbObject.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLinkServices.h"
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

// Creation and deletion of the session must use the same name.
constexpr const char* BehaviourSession = "board behaviour session";

// The message key of the board error iAction raises ("" when none).
std::string RaisedKey(const std::function<void()>& iAction) {
  // Only the error exceptions of the platform are caught; another exception would go through and
  // fail the test. The key is copied into a string, so it outlives the exception.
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
    ::setenv("ZYLGraphicPath", ZYL_PCB_CATALOG_DIR ";" ZYL_CKE_CATALOG_DIR, 1);
    // The catalog path is reset after the variable is set, so that nothing found along an earlier
    // path is used.
    CleanLocalCatalogPath();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(BehaviourSession, session), S_OK);
    _document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    // The creating call hands over a reference; adopting it lets the handle release it without
    // counting it twice.
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(_document, "Root"), ZYLAdopt);
    ASSERT_TRUE(_root);
    _board = ZYLIProduct_var(ZYLPrdAddProduct(_root, "Board"), ZYLAdopt);
    _component = ZYLIProduct_var(ZYLPrdAddProduct(_root, "U1"), ZYLAdopt);
    ASSERT_TRUE(_board && _component);
  }
  void TearDown() override {
    // The handles let go of their products before the models that hold these are deleted.
    _component = _board = _root = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // Set-up may have stopped before there was a session, so it is deleted only when one exists.
    if (ZYLSession::GetPtrSession()) Delete_Session(BehaviourSession, 0, 0);
    ::unsetenv("ZYLGraphicPath");
    CleanLocalCatalogPath();
  }
  // The status is S_OK whether or not there is a behaviour, so callers must test the handle: an
  // empty one means none.
  static ZYLISpecObject_var Behaviour(const ZYLIProduct_var& iProduct) {
    ZYLISpecObject_var behaviour;
    EXPECT_EQ(ZYLIElecInternalServ_var(iProduct)->GetComportment(behaviour), S_OK);
    return behaviour;
  }

  // Declared first, so it is built before the product handles and destroyed after them.
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLIProduct_var _root, _board, _component;
};

// Follows a behaviour through its life: none at first, one created, a second on another product
// sharing the container, a repeat refused, then removal.
TEST_F(BehaviourTest, ABehaviourIsCreatedFoundAndRemovedOnce) {
  ZYLIElecInternalServ_var services(_board);
  ASSERT_TRUE(services);
  EXPECT_FALSE(Behaviour(_board));
  ZYLIContainer_var container;
  // Asking for the container doesn't create it: before the first behaviour the call succeeds with
  // an empty handle.
  EXPECT_EQ(services->GetElecContainer(container), S_OK);
  EXPECT_FALSE(container);

  ZYLISpecObject_var behaviour;
  ASSERT_EQ(services->CreateComportment("ElecBoard", behaviour), S_OK);
  ASSERT_TRUE(behaviour);
  EXPECT_EQ(std::string(behaviour->GetType().ConvertToChar()), "ElecBoard");
  EXPECT_TRUE(behaviour->IsSubTypeOf("ElecBehaviour"));
  // Looking it up again gives the very same object, and the sibling product isn't touched.
  EXPECT_EQ(Behaviour(_board).Get(), behaviour.Get());
  EXPECT_FALSE(Behaviour(_component));
  // The extension relation leads back from the behaviour to the product it was created on.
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

  // A product takes one behaviour whatever its type: the zone is refused on the board just as a
  // second board is.
  EXPECT_EQ(RaisedKey([&] { ZYLISpecObject_var b; services->CreateComportment("ElecBoard", b); }), "ERR_1000");
  EXPECT_EQ(RaisedKey([&] { ZYLISpecObject_var b; services->CreateComportment("ElecZone", b); }), "ERR_1000");

  // The test's own handle is emptied before the behaviour is deleted, so that it doesn't point at
  // a removed object.
  behaviour = NULL_var;
  EXPECT_EQ(services->DeleteComportment(), S_OK);
  EXPECT_FALSE(Behaviour(_board));
  // The container is shared, yet deleting the board's behaviour must leave the component's in it.
  EXPECT_EQ(Behaviour(_component).Get(), second.Get());
  // Deleting where nothing is left is a success, so callers needn't check first.
  EXPECT_EQ(services->DeleteComportment(), S_OK);
}

// A type that the catalog doesn't know is an ordinary failure, E_FAIL without an exception, and
// leaves the product without a behaviour.
TEST_F(BehaviourTest, AnUnknownTypeMakesNothing) {
  ZYLISpecObject_var behaviour;
  EXPECT_EQ(ZYLIElecInternalServ_var(_board)->CreateComportment("ElecNothing", behaviour), E_FAIL);
  EXPECT_FALSE(behaviour);
  EXPECT_FALSE(Behaviour(_board));
}

TEST_F(BehaviourTest, WithoutTheCatalogNoDictionaryIsRaised) {
  ::setenv("ZYLGraphicPath", "/nonexistent-catalogs", 1);
  // Without this reset after the change, the catalog found along the path from set-up could still
  // be used.
  CleanLocalCatalogPath();
  EXPECT_EQ(RaisedKey([&] {
              ZYLISpecObject_var b;
              ZYLIElecInternalServ_var(_board)->CreateComportment("ElecBoard", b);
            }),
            "NoDictionary");
}

// The precondition answers 1 for one combination only: the representation interface asked of a
// product that carries a board behaviour. The other cases vary one condition at a time.
TEST_F(BehaviourTest, ThePreconditionAnswersOnlyForBoardRepresentations) {
  EXPECT_EQ(ZYLElecProdPreCond(_board.Get(), IID_ZYLIPcbRepresentation), 0);
  // The shape interface is bound under it: a product answers it once it
  // is a board object, and only then.
  EXPECT_FALSE(ZYLIPcbRepresentation_var(_board));
  ZYLISpecObject_var behaviour;
  ASSERT_EQ(ZYLIElecInternalServ_var(_board)->CreateComportment("ElecBoard", behaviour), S_OK);
  EXPECT_EQ(ZYLElecProdPreCond(_board.Get(), IID_ZYLIPcbRepresentation), 1);
  EXPECT_TRUE(ZYLIPcbRepresentation_var(_board));
  EXPECT_FALSE(ZYLIPcbRepresentation_var(_component));
  // The right product, but another interface.
  EXPECT_EQ(ZYLElecProdPreCond(_board.Get(), ZYLIProduct::ClassId()), 0);
  EXPECT_EQ(ZYLElecProdPreCond(_component.Get(), IID_ZYLIPcbRepresentation), 0);
  // The behaviour itself isn't the product it extends, so it gets 0 too.
  EXPECT_EQ(ZYLElecProdPreCond(behaviour.Get(), IID_ZYLIPcbRepresentation), 0);
  EXPECT_EQ(ZYLElecProdPreCond(nullptr, IID_ZYLIPcbRepresentation), 0);
}

TEST_F(BehaviourTest, ParametersArePublishedAndListedByName) {
  ZYLISpecObject_var behaviour;
  ASSERT_EQ(ZYLIElecInternalServ_var(_board)->CreateComportment("ElecPocket", behaviour), S_OK);
  ZYLIElecProperty_var properties(behaviour);
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->CreateStringProperty("ElecTopLayer"), S_OK);
  EXPECT_EQ(properties->CreateDimensionProperty("ElecThickness", "LENGTH"), S_OK);
  // An unknown magnitude fails and must leave no parameter behind; the lookup of "ElecWeight"
  // below and the count of two names confirm it.
  EXPECT_EQ(properties->CreateDimensionProperty("ElecWeight", "NoSuchMagnitude"), E_FAIL);

  ZYLICkeParm_var layer, missing;
  ASSERT_EQ(properties->GetProperty("ElecTopLayer", layer), S_OK);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->GetName(), "ElecTopLayer");
  // A missing parameter is no error: S_OK with an empty handle, as for a missing behaviour.
  EXPECT_EQ(properties->GetProperty("ElecWeight", missing), S_OK);
  EXPECT_FALSE(missing);
  // The relation attribute is never listed.
  EXPECT_EQ(properties->GetProperty(ZYLElecExtensionRelation, missing), S_OK);
  EXPECT_FALSE(missing);
  ZYLListVal<ZYLUnicodeString> names;
  ASSERT_EQ(properties->GetAllPropertyNames(names), S_OK);
  // Lists count from 1, and the names come in the order of creation.
  ASSERT_EQ(names.Size(), 2);
  EXPECT_EQ(std::string(names[1].ConvertToChar()), "ElecTopLayer");
  EXPECT_EQ(std::string(names[2].ConvertToChar()), "ElecThickness");

  // Both parameters are the behaviour's published children, in order.
  ZYLIParmPublisher_var publisher(behaviour);
  ASSERT_TRUE(publisher);
  ZYLListVal<ZYLISpecObject_var> children;
  publisher->GetDirectChildren("ZYLICkeParm", children);
  ASSERT_EQ(children.Size(), 2);
  EXPECT_EQ(ZYLICkeParm_var(children[1])->GetName(), "ElecTopLayer");
  // Removing the first child leaves the second published; the list read before still holds its own
  // two entries, so the children are read again.
  publisher->RemoveChild(children[1]);
  ZYLListVal<ZYLISpecObject_var> left;
  publisher->GetAllChildren("ZYLICkeParm", left);
  ASSERT_EQ(left.Size(), 1);
  EXPECT_EQ(ZYLICkeParm_var(left[1])->GetName(), "ElecThickness");
}

TEST_F(BehaviourTest, RelationsAreSetOnExternalAttributesOnly) {
  ZYLISpecObject_var behaviour;
  ASSERT_EQ(ZYLIElecInternalServ_var(_board)->CreateComportment("ElecBoard", behaviour), S_OK);
  ZYLIElectricalBase_var base(behaviour);
  ASSERT_TRUE(base);
  // The relation must name an attribute that the behaviour has; an unknown name is refused with
  // E_FAIL.
  EXPECT_EQ(base->CreateRelation("NoSuchRelation", ZYLBaseUnknown_var(_component)), E_FAIL);
  ASSERT_EQ(base->CreateRelation(ZYLElecRepresentationRelation, ZYLBaseUnknown_var(_component)), S_OK);
  ZYLBaseUnknown_var target;
  // Direction 0 follows the relation from the behaviour to its target; direction 1 looks for
  // objects pointing back at it.
  EXPECT_EQ(base->ScanRelation(ZYLElecRepresentationRelation, 0, target), S_OK);
  EXPECT_EQ(ZYLIProduct_var(target).Get(), _component.Get());
  // The extension relation was set when the behaviour was created, and adding the representation
  // relation leaves it alone.
  EXPECT_EQ(base->ScanRelation(ZYLElecExtensionRelation, 0, target), S_OK);
  EXPECT_EQ(ZYLIProduct_var(target).Get(), _board.Get());
  // Backward from the behaviour: nothing points at it.
  EXPECT_EQ(base->ScanRelation(ZYLElecExtensionRelation, 1, target), S_OK);
  EXPECT_FALSE(target);
  ZYLIElecProperty_var(behaviour)->CreateStringProperty("ElecStatus");
  EXPECT_EQ(base->CreateRelation("ElecStatus", ZYLBaseUnknown_var(_component)), S_OK);
  int answer = 7;
  EXPECT_EQ(base->TestRelation(ZYLElecExtensionRelation, 0, ZYLBaseUnknown_var(_board), answer), S_OK);
  EXPECT_EQ(answer, 7);
}

// The behaviour services trace their entry and exit, what they miss and,
// for an error raised inside, the class and operation before it goes on.
TEST_F(BehaviourTest, TheServicesTraceTheirStepsAndErrors) {
  ZYLIElecInternalServ_var services(_board);
  // The board has no behaviour yet, so the trace shows the entry, the miss and a normal exit with
  // S_OK.
  Lines traced = TraceOf([&] { EXPECT_EQ(services->DeleteComportment(), S_OK); });
  EXPECT_TRUE(Holds(traced, "-> ZYLElecInternalServImpl::DeleteComportment"));
  EXPECT_TRUE(Holds(traced, "ZYLElecInternalServImpl::DeleteComportment Comportment NOT FOUND"));
  EXPECT_TRUE(Holds(traced, "<- ZYLElecInternalServImpl::DeleteComportment RETURNS S_OK"));

  ZYLISpecObject_var behaviour;
  ASSERT_EQ(services->CreateComportment("ElecBoard", behaviour), S_OK);
  traced = TraceOf([&] {
    EXPECT_EQ(RaisedKey([&] { ZYLISpecObject_var b; services->CreateComportment("ElecZone", b); }), "ERR_1000");
  });
  EXPECT_TRUE(Holds(traced, "ZYLElecInternalServImpl::CreateComportment  ***ERROR***"));
  // The raised error leaves the operation before its normal end, so the error line stands in place
  // of the exit line.
  EXPECT_FALSE(Holds(traced, "<- ZYLElecInternalServImpl::CreateComportment RETURNS S_OK"));

  ZYLIElectricalBase_var base(behaviour);
  ZYLIElecProperty_var properties(behaviour);
  // Gives the behaviour one parameter, which a row of the table needs and which makes the list of
  // names below non-empty.
  ZYLIElecProperty_var(behaviour)->CreateStringProperty("ElecStatus");
  // Each row has a label for the failure message, an action to run and the text its trace must
  // hold. The actions capture by reference, so they are valid only within this test.
  const struct {
    const char* what;
    std::function<void()> action;
    const char* line;
  } rows[] = {
      {"missing relation", [&] { base->CreateRelation("NoSuchRelation", ZYLBaseUnknown_var(_component)); },
       " NOT FOUND !!!!!"},
      {"relation on a parameter", [&] { base->CreateRelation("ElecStatus", ZYLBaseUnknown_var(_component)); },
       " Pas encore codee !!!!"},
      {"relation test",
       [&] {
         int answer = 0;
         base->TestRelation(ZYLElecExtensionRelation, 0, ZYLBaseUnknown_var(_board), answer);
       },
       " Pas encore codee !!!!"},
      {"unknown magnitude", [&] { properties->CreateDimensionProperty("Weight", "NoSuchMagnitude"); },
       "ERROR: The given magnitude:Weight does not exist"},
      {"board precondition", [&] { ZYLElecProdPreCond(_board.Get(), IID_ZYLIPcbRepresentation); },
       "ZYLElecProdPreCond: behaviour ElecBoard"},
      {"other precondition", [&] { ZYLElecProdPreCond(_component.Get(), IID_ZYLIPcbRepresentation); },
       "ZYLElecProdPreCond: no behaviour"},
  };
  // Only the trace is checked here; what the actions return is dropped.
  for (const auto& row : rows) EXPECT_TRUE(Holds(TraceOf(row.action), row.line)) << row.what;
  // The names listed are counted.
  ZYLListVal<ZYLUnicodeString> names;
  traced = TraceOf([&] { properties->GetAllPropertyNames(names); });
  // Keeps the next check from passing on an empty list.
  EXPECT_GT(names.Size(), 0);
  EXPECT_TRUE(Holds(traced, "ZYLElecPropertyImpl::GetAllPropertyNames " + std::to_string(names.Size())));
}

// Given existing products, the factory adds behaviours to them and makes no new ones. The object
// interface then reports type and parameters from the behaviour, or from the plain product when
// there is none.
TEST_F(BehaviourTest, TheFactoryGivesProductsTheirBoardMeaning) {
  ZYLIPcbFactory_var factory(_root);
  ASSERT_TRUE(factory);
  // The handles go in and out: filled ones select the product to extend, and must come back
  // unchanged.
  ZYLIProduct_var board = _board, zone = _component;
  ASSERT_EQ(factory->AddBoard("MainBoard", board), S_OK);
  EXPECT_EQ(board.Get(), _board.Get());
  ASSERT_EQ(factory->AddZone("Region_1", zone), S_OK);
  EXPECT_EQ(zone.Get(), _component.Get());
  // The factory doesn't hide the refusal of a second behaviour; the error reaches its caller.
  EXPECT_EQ(RaisedKey([&] {
              ZYLIProduct_var again = _board;
              factory->AddBoard("MainBoard", again);
            }),
            "ERR_1000");

  // The root was given no behaviour, so it answers with the type of a plain product, "ASMPRODUCT".
  struct Case {
    ZYLIProduct_var product;
    const char* type;
  } cases[] = {{_board, "ElecBoard"}, {_component, "ElecZone"}, {_root, "ASMPRODUCT"}};
  for (const Case& c : cases) {
    ZYLUnicodeString type;
    ASSERT_EQ(ZYLIPcbObject_var(c.product)->GetClassType(type), S_OK);
    EXPECT_EQ(std::string(type.ConvertToChar()), c.type);
  }

  // The root has no behaviour: no list, no parameter, success.
  ZYLListVal<ZYLUnicodeString>* names = nullptr;
  EXPECT_EQ(ZYLIPcbObject_var(_root)->ListAttributes(names), S_OK);
  EXPECT_EQ(names, nullptr);
  // The board's parameters offer the two faces, the top one by default.
  ASSERT_EQ(ZYLIPcbObject_var(_board)->ListAttributes(names), S_OK);
  ASSERT_NE(names, nullptr);
  // One name only: the relation attributes of the board are not listed as parameters.
  ASSERT_EQ(names->Size(), 1);
  EXPECT_EQ(std::string((*names)[1].ConvertToChar()), "ElecTopLayer");
  // The list is allocated for the caller, who must delete it before the pointer is used for the
  // next one.
  delete names;
  ZYLICkeParm_var layer;
  EXPECT_EQ(ZYLIPcbObject_var(_board)->GetAttribute("ElecTopLayer", layer), S_OK);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->Show(), "TOP");
  // The list of authorized values is read from the concrete manipulator, so the cast must succeed
  // first.
  auto* manipulator = dynamic_cast<ZYLCkeParmManipulator*>(layer->GetManipulator());
  ASSERT_NE(manipulator, nullptr);
  EXPECT_EQ(manipulator->GetAuthorizedValues(), (std::vector<std::string>{"TOP", "BOTTOM"}));
  // The zone lists its parameters in the catalog's order, each its own.
  ASSERT_EQ(ZYLIPcbObject_var(_component)->ListAttributes(names), S_OK);
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->Size(), 3);
  EXPECT_EQ(std::string((*names)[1].ConvertToChar()), "ElecSubType");
  EXPECT_EQ(std::string((*names)[3].ConvertToChar()), "ElecHeightMax");
  delete names;
  ZYLICkeParm_var zoneType;
  ZYLIPcbObject_var(_component)->GetAttribute("ElecSubType", zoneType);
  ASSERT_TRUE(zoneType);
  // Changing the zone's type must not reach the board's layer: parameters of different behaviours
  // share no value.
  zoneType->GetParm()->Valuate(std::string("ROUTE_KEEPOUT"));
  EXPECT_EQ(layer->Show(), "TOP");
  EXPECT_EQ(zoneType->Show(), "ROUTE_KEEPOUT");

  // Without its extension the board is a plain product again and answers as the root did.
  EXPECT_EQ(ZYLIPcbObject_var(_board)->DeleteExtension(), S_OK);
  ZYLUnicodeString type;
  ZYLIPcbObject_var(_board)->GetClassType(type);
  EXPECT_EQ(std::string(type.ConvertToChar()), "ASMPRODUCT");
}

}  // namespace
