#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZYLGeoFactory.h"
#include "OwnValues.h"
#include "ZYLICkeParm.h"
#include "ZYLIDescendants.h"
#include "ZYLIFeatContRead.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfProcReport.h"
#include "ZYLPrtCont.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecObject.h"

namespace {

TEST(PartContainerTest, PartToolsStartupsAndReleases) {
  ZYLPrtCont* container = ZYLPrtCont::Create();
  EXPECT_TRUE(container->IsAKindOf("ZYLPrtCont"));
  // The container, the part feature and the body answer their interfaces
  // through the dictionary.
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(container)));
  ASSERT_TRUE(part);
  ASSERT_NE(part->GetPart(), nullptr);
  EXPECT_EQ(std::string(part->GetPart()->GetTypeName().ConvertToChar()), "MechanicalPart");
  ASSERT_NE(part->GetGeometricContainer(), nullptr);
  EXPECT_EQ(part->GetGeometricContainer(), container->GetGeometricContainer());
  EXPECT_EQ(part->GetGeometricContainer()->GetResolution(), 0.001);
  EXPECT_EQ(part->GetBRepContainer()->GetNumberOfReports(), 0);
  EXPECT_EQ(part->GetScopeContainer(), container->GetScopeContainer());
  EXPECT_NE(part->GetScopeContainer(), part->GetBRepContainer());
  ZYLIPrtPart_var prtPart(part->GetPart());
  ASSERT_TRUE(prtPart);
  EXPECT_TRUE(part->GetPrtPart() == prtPart);
  ASSERT_NE(prtPart->GetDefaultValueHolder(), nullptr);
  EXPECT_EQ(std::string(prtPart->GetDefaultValueHolder()->GetName().ConvertToChar()), "PartDefaults");
  EXPECT_EQ(prtPart->GetCurrentFeature(), nullptr);
  ZYLIMechanicalTool_var tool = prtPart->GetMainTool();
  ASSERT_TRUE(tool);
  EXPECT_TRUE(ZYLISpecObject_var(tool->GetFeature())->IsSubTypeOf(MfTool));
  EXPECT_TRUE(ZYLIMechanicalTool_var(tool->GetFeature()) == tool);
  EXPECT_EQ(tool->GetFirstFeature(), nullptr);
  EXPECT_TRUE(tool->GetFeatures().empty());
  // Other features answer neither part nor tool.
  EXPECT_FALSE(ZYLIPrtPart_var(prtPart->GetDefaultValueHolder()));
  EXPECT_FALSE(ZYLIMechanicalTool_var(part->GetPart()));
  EXPECT_FALSE(ZYLIPrtContainer_var(part->GetPart()));
  // Startups: the form and contextual types derive from the shape type.
  ZYLSpecObject* pad = container->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Pad.1"));
  EXPECT_TRUE(ZYLISpecObject_var(pad)->IsSubTypeOf(MfShapeFeature));
  EXPECT_FALSE(ZYLISpecObject_var(pad)->IsSubTypeOf(MfContextualFeature));
  for (const char* type : {MfShapeFeature, MfFormFeature, MfContextualFeature, MfInternalFeature, MfPropagation,
                           MfBrep, MfTool})
    EXPECT_NE(container->LocateStartUp(ZYLUnicodeString(type)), nullptr) << type;
  ZYLSpecObject* pocket =
      container->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Pocket.1"));
  EXPECT_FALSE(ZYLIMechanicalTool_var(pad));
  tool->AppendFeature(pad);
  tool->AppendFeature(nullptr);
  container->GetPrtPart()->GetMainTool()->AppendFeature(pocket);
  prtPart->SetCurrentFeature(pad);
  EXPECT_EQ(tool->GetFeatures(), (std::vector<ZYLSpecObject*>{pad, pocket}));
  EXPECT_EQ(tool->GetFirstFeature(), pad);
  EXPECT_EQ(tool->GetLastFeature(), pocket);
  EXPECT_EQ(ZYLIPrtPart_var(part->GetPart())->GetCurrentFeature(), pad);
  // The part publishes parameters for its editors, each once.
  ZYLIParmPublisher_var publisher(part->GetPart());
  ASSERT_TRUE(publisher);
  ZYLCkeParm* depth = ZYLICkeParmFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(container)))
                          ->GetFactory()
                          ->CreateLength("Depth", 5.0);
  EXPECT_EQ(publisher->Append(depth), 1);
  EXPECT_EQ(publisher->Append(depth), 0);
  EXPECT_EQ(ZYLIParmPublisher_var(part->GetPart())->GetParms(), std::vector<ZYLCkeParm*>{depth});
  publisher = NULL_var;
  tool = NULL_var;
  prtPart = NULL_var;
  part = NULL_var;
  container->Release();
}

// The current feature follows undo: a creation aborted with its
// transaction leaves the feature current before it (the aborted one is
// freed with its records), and a redo makes the new one current again.
TEST(PartContainerTest, TheCurrentFeatureFollowsAnAbortAndARedo) {
  ZYLPrtCont* container = ZYLPrtCont::Create();
  container->SetUndoLog(1);
  ZYLIPrtPart_var part = container->GetPrtPart();
  ZYLSpecObject* form = container->LocateStartUp(ZYLUnicodeString(MfFormFeature));
  const int first = container->NewTransaction();
  ZYLSpecObject* pad = form->Instanciate(ZYLUnicodeString("Pad.1"));
  part->SetCurrentFeature(pad);
  container->CommitTransaction(first);
  EXPECT_EQ(part->GetCurrentFeature(), pad);
  // A pocket made and made current, then aborted: the pad is current.
  const int mark = container->NewTransaction();
  ZYLSpecObject* pocket = form->Instanciate(ZYLUnicodeString("Pocket.1"));
  part->SetCurrentFeature(pocket);
  EXPECT_EQ(part->GetCurrentFeature(), pocket);
  container->AbortTransaction(mark);
  EXPECT_EQ(part->GetCurrentFeature(), pad);
  container->RedoTransaction(mark);
  EXPECT_EQ(part->GetCurrentFeature(), pocket);
  // Aborted again, and the aborted branch dropped by a new change: the
  // records go, the pocket with them, and the pad stays current.
  container->AbortTransaction(mark);
  const int next = container->NewTransaction();
  form->Instanciate(ZYLUnicodeString("Pad.2"));
  container->CommitTransaction(next);
  EXPECT_EQ(part->GetCurrentFeature(), pad);
  EXPECT_EQ(ZYLISpecObject_var(part->GetCurrentFeature())->GetName(), ZYLUnicodeString("Pad.1"));
  // A current feature removed is no current feature.
  part->SetCurrentFeature(pad);
  pad->remove(0, 0);
  EXPECT_EQ(part->GetCurrentFeature(), nullptr);
  part = NULL_var;
  container->Release();
}

}  // namespace

namespace {

// Shape features answer the aggregation interface: children kept in order,
// listed by interface, removed.
TEST(DescendantsTest, ShapeFeaturesAggregateChildren) {
  ZYLPrtCont* container = ZYLPrtCont::Create();
  ZYLSpecObject* form = container->LocateStartUp(ZYLUnicodeString(MfFormFeature));
  ZYLISpecObject_var pad(form->Instanciate(ZYLUnicodeString("Pad.2")));
  ZYLISpecObject_var first(container->LocateStartUp(ZYLUnicodeString(MfBrep))->Instanciate(ZYLUnicodeString("B.1")));
  ZYLISpecObject_var second(container->LocateStartUp(ZYLUnicodeString(MfBrep))->Instanciate(ZYLUnicodeString("B.2")));
  ZYLIDescendants_var descendants(pad);
  ASSERT_TRUE(descendants);
  descendants->AddChild(first);
  descendants->InsertChild(second, 1);
  descendants->AddChild(first);  // once
  ZYLListVal<ZYLISpecObject_var> all;
  descendants->ListChildren(nullptr, all);
  ASSERT_EQ(all.Size(), 2);
  EXPECT_EQ(all[1]->GetSpecObject(), second->GetSpecObject());
  ZYLListVal<ZYLISpecObject_var> orienting;
  descendants->ListChildren("ZYLIOrientation", orienting);
  EXPECT_EQ(orienting.Size(), 0);
  EXPECT_EQ(descendants->RemoveChild(second), 1);
  EXPECT_EQ(descendants->RemoveChild(second), 0);
  // A feature that is no shape feature does not answer it.
  EXPECT_FALSE(ZYLIDescendants_var(first));
  descendants = NULL_var;
  pad = first = second = NULL_var;
  container->Release();
}

// The part's children: its bodies (those its descendants list holds too)
// and its other descendants, each once.
TEST(DescendantsTest, ThePartListsEachBodyOnce) {
  ZYLPrtCont* container = ZYLPrtCont::Create();
  ZYLSpecObject* part = container->GetPart();
  ZYLSpecObject* body = ZYLMfCreateTool(container, ZYLUnicodeString("Body.2"));
  ASSERT_NE(body, nullptr);
  ZYLMfAppendNewDescendant(part, body);
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(part));
  ASSERT_TRUE(descendants);
  for (const char* interfaceName : {static_cast<const char*>(nullptr), "ZYLIMechanicalTool"}) {
    ZYLListVal<ZYLISpecObject_var> children;
    descendants->ListChildren(interfaceName, children);
    std::vector<ZYLSpecObject*> listed;
    for (int i = 1; i <= children.Size(); ++i) listed.push_back(children[i] ? children[i]->GetSpecObject() : nullptr);
    const ZYLSpecObject* mainBody = container->GetMainToolFeature();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), mainBody), 1) << (interfaceName ? interfaceName : "all");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), body), 1) << (interfaceName ? interfaceName : "all");
    for (ZYLSpecObject* child : listed) {
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(std::count(listed.begin(), listed.end(), child), 1) << child->GetName().ConvertToChar();
    }
  }
  descendants = NULL_var;
  container->Release();
}

// Children added in a transaction go with its undo and come back with its
// redo, each still kept once; a child taken out is added again at the end.
TEST(DescendantsTest, ChildrenFollowUndoAndRedoOnce) {
  ZYLPrtCont* container = ZYLPrtCont::Create();
  container->SetUndoLog(1);
  ZYLISpecObject_var pad(container->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Pad.3")));
  ZYLSpecObject* brep = container->LocateStartUp(ZYLUnicodeString(MfBrep));
  std::vector<ZYLISpecObject_var> made;
  for (const char* name : {"B.1", "B.2", "B.3", "B.4"}) made.emplace_back(brep->Instanciate(ZYLUnicodeString(name)));
  ZYLIDescendants_var descendants(pad);
  ASSERT_TRUE(descendants);
  descendants->AddChild(made[0]);
  const auto names = [&descendants] {
    ZYLListVal<ZYLISpecObject_var> all;
    descendants->ListChildren(nullptr, all);
    std::string joined;
    for (int i = 1; i <= all.Size(); ++i) joined += std::string(all[i]->GetName().ConvertToChar()) + " ";
    return joined;
  };
  const int t = container->NewTransaction();
  for (const ZYLISpecObject_var& child : made) descendants->AddChild(child);
  descendants->AddChild(made[2]);
  EXPECT_EQ(names(), "B.1 B.2 B.3 B.4 ");
  container->AbortTransaction(t);
  EXPECT_EQ(names(), "B.1 ");
  descendants->AddChild(made[0]);
  EXPECT_EQ(names(), "B.1 ");
  ASSERT_NE(container->RedoTransaction(t), nullptr);
  EXPECT_EQ(names(), "B.1 B.2 B.3 B.4 ");
  for (const ZYLISpecObject_var& child : made) descendants->AddChild(child);
  EXPECT_EQ(names(), "B.1 B.2 B.3 B.4 ");
  EXPECT_EQ(descendants->RemoveChild(made[1]), 1);
  descendants->AddChild(made[1]);
  descendants->InsertChild(made[3], 1);  // held: stays where it is
  EXPECT_EQ(names(), "B.1 B.3 B.4 B.2 ");
  descendants = NULL_var;
  pad = NULL_var;
  made.clear();
  container->Release();
}

std::vector<std::string> NamesOf(const std::vector<ZYLSpecObject*>& iFeatures) {
  std::vector<std::string> names;
  for (ZYLSpecObject* feature : iFeatures) names.emplace_back(ZYLISpecObject_var(feature)->GetName().ConvertToChar());
  return names;
}

// The main body and the default-value holder are the instances of their
// types' startups: what the part's features write goes to them, the
// startups hold nothing, and the part's bodies are the main body and the
// bodies made, each once, no startup among them.
TEST(MainBodyTest, TheMainBodyAndTheDefaultsAreInstances) {
  ZYLPrtCont* container = ZYLPrtCont::Create();
  ZYLSpecObject* body = container->GetMainToolFeature();
  ZYLSpecObject* defaults = container->GetDefaultValueHolder();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(defaults, nullptr);
  ZYLSpecObject* bodyType = container->LocateStartUp(ZYLUnicodeString("PartBody"));
  ZYLSpecObject* defaultsType = container->LocateStartUp(ZYLUnicodeString("PartDefaults"));
  EXPECT_FALSE(body->IsAStartUp());
  EXPECT_EQ(body->GetStartUpPtr(), bodyType);
  EXPECT_EQ(std::string(body->GetName().ConvertToChar()), "PartBody");
  EXPECT_FALSE(defaults->IsAStartUp());
  EXPECT_EQ(defaults->GetStartUpPtr(), defaultsType);
  EXPECT_TRUE(container->GetPrtPart()->GetMainTool()->GetFeature() == body);
  EXPECT_EQ(container->GetPrtPart()->GetDefaultValueHolder(), defaults);

  ZYLSpecObject* form = container->LocateStartUp(ZYLUnicodeString(MfFormFeature));
  ZYLSpecObject* pad = form->Instanciate(ZYLUnicodeString("Pad.1"));
  ASSERT_EQ(ZYLMfInsertInProceduralView(pad), S_OK);
  ASSERT_NE(ZYLMfToolResultOUT(body), nullptr);
  ZYLIShapeFeatureProperties_var(body)->SetPolarity(ZYLUnicodeString("Remove"));
  defaults->SetInteger(defaults->AddAttribute(ZYLUnicodeString("CreationRelease"), tk_integer), 5);
  EXPECT_EQ(NamesOf(ZYLIMechanicalTool_var(body)->GetFeatures()), std::vector<std::string>{"Pad.1"});
  EXPECT_EQ(pad->GetOwnerTable(), body);
  EXPECT_EQ(ZYLMfToolResultIfAny(body)->GetFatherObject(), body);
  EXPECT_TRUE(OwnValues(bodyType).empty());
  EXPECT_TRUE(OwnValues(defaultsType).empty());
  EXPECT_EQ(ZYLIShapeFeatureProperties_var(body)->GetPolarity(), ZYLUnicodeString("Remove"));
  EXPECT_EQ(defaults->GetInteger("CreationRelease"), 5);

  ZYLSpecObject* second = ZYLMfCreateTool(container, ZYLUnicodeString("Body.2"));
  ZYLListVal<ZYLISpecObject_var> children;
  ZYLIDescendants_var(static_cast<ZYLBaseUnknown*>(container->GetPart()))->ListChildren("ZYLIMechanicalTool", children);
  std::vector<ZYLSpecObject*> bodies;
  for (int i = 1; i <= children.Size(); ++i) bodies.push_back(children[i]->GetSpecObject());
  EXPECT_EQ(bodies, (std::vector<ZYLSpecObject*>{body, second}));
  container->Release();
}

// Undo and redo across the first feature of the main body: the feature
// leaves the body and comes back, the startup holding nothing throughout.
TEST(MainBodyTest, TheFirstFeatureFollowsUndoAndRedo) {
  ZYLPrtCont* container = ZYLPrtCont::Create();
  container->SetUndoLog(1);
  ZYLIPrtPart_var part = container->GetPrtPart();
  ZYLSpecObject* body = container->GetMainToolFeature();
  ZYLSpecObject* bodyType = container->LocateStartUp(ZYLUnicodeString("PartBody"));
  ZYLSpecObject* form = container->LocateStartUp(ZYLUnicodeString(MfFormFeature));
  const int t = container->NewTransaction();
  ZYLSpecObject* pad = form->Instanciate(ZYLUnicodeString("Pad.1"));
  ASSERT_EQ(ZYLMfInsertInProceduralView(pad), S_OK);
  EXPECT_EQ(part->GetMainTool()->GetFeatures(), std::vector<ZYLSpecObject*>{pad});
  container->AbortTransaction(t);
  EXPECT_EQ(container->GetMainToolFeature(), body);
  EXPECT_TRUE(part->GetMainTool()->GetFeatures().empty());
  EXPECT_EQ(part->GetCurrentFeature(), nullptr);
  EXPECT_TRUE(OwnValues(bodyType).empty());
  ASSERT_NE(container->RedoTransaction(t), nullptr);
  EXPECT_EQ(container->GetMainToolFeature(), body);
  EXPECT_EQ(part->GetMainTool()->GetFeatures(), std::vector<ZYLSpecObject*>{pad});
  EXPECT_EQ(part->GetCurrentFeature(), pad);
  EXPECT_TRUE(OwnValues(bodyType).empty());
  part = NULL_var;
  container->Release();
}

// Read back, a part whose startup held the main body's data hands it to
// the instance (ZYLIFeatContRead): the startup's own features come first, a
// feature only the instance listed stays after them; the part's entries
// that held the startup hold the instance. A part of the new layout is
// left as it is.
TEST(MainBodyTest, TheStartUpsDataGoesToTheInstance) {
  ZYLPrtCont* container = ZYLPrtCont::Create();
  ZYLSpecObject* body = container->GetMainToolFeature();
  ZYLSpecObject* bodyType = container->LocateStartUp(ZYLUnicodeString("PartBody"));
  ZYLSpecObject* form = container->LocateStartUp(ZYLUnicodeString(MfFormFeature));
  ZYLSpecObject* a = form->Instanciate(ZYLUnicodeString("A"));
  ZYLSpecObject* b = form->Instanciate(ZYLUnicodeString("B"));
  ZYLSpecObject* c = form->Instanciate(ZYLUnicodeString("C"));
  ZYLIMechanicalTool_var(body)->AppendFeature(a);
  // A new part read back again: nothing moves.
  ZYLIFeatContRead_var read(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(container)));
  ASSERT_TRUE(read);
  read->ContentRead();
  EXPECT_EQ(ZYLIMechanicalTool_var(body)->GetFeatures(), std::vector<ZYLSpecObject*>{a});
  EXPECT_TRUE(OwnValues(bodyType).empty());
  // The older layout: the startup lists a then b, the instance a then c.
  ZYLIMechanicalTool_var(bodyType)->AppendFeature(a);
  ZYLIMechanicalTool_var(bodyType)->AppendFeature(b);
  ZYLIMechanicalTool_var(body)->AppendFeature(c);
  b->SetOwnerTable(bodyType);
  ZYLMfAppendNewDescendant(container->GetPart(), bodyType);
  read->ContentRead();
  EXPECT_EQ(ZYLIMechanicalTool_var(body)->GetFeatures(), (std::vector<ZYLSpecObject*>{a, b, c}));
  EXPECT_TRUE(ZYLIMechanicalTool_var(bodyType)->GetFeatures().empty());
  EXPECT_TRUE(OwnValues(bodyType).empty());
  EXPECT_EQ(b->GetOwnerTable(), body);
  ZYLListVal<ZYLISpecObject_var> descendants;
  ZYLMfListDescendants(container->GetPart(), nullptr, descendants);
  ASSERT_EQ(descendants.Size(), 1);
  EXPECT_EQ(descendants[1]->GetSpecObject(), body);
  descendants.RemoveAll();
  read = NULL_var;
  container->Release();
}

// Without an instance to take it, the startup's data goes to a new one.
TEST(MainBodyTest, AStartUpWithoutInstanceGetsOne) {
  ZYLPrtCont* container = ZYLPrtCont::Create();
  ZYLSpecObject* bodyType = container->LocateStartUp(ZYLUnicodeString("PartBody"));
  container->GetMainToolFeature()->remove(0, 0);
  EXPECT_EQ(container->GetMainToolFeature(), nullptr);
  ZYLSpecObject* a = container->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("A"));
  ZYLIMechanicalTool_var(bodyType)->AppendFeature(a);
  ZYLIFeatContRead_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(container)))->ContentRead();
  ZYLSpecObject* body = container->GetMainToolFeature();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->IsAStartUp());
  EXPECT_EQ(std::string(body->GetName().ConvertToChar()), "PartBody");
  EXPECT_EQ(ZYLIMechanicalTool_var(body)->GetFeatures(), std::vector<ZYLSpecObject*>{a});
  EXPECT_TRUE(OwnValues(bodyType).empty());
  container->Release();
}

}  // namespace

#include "ZYLCkeParm.h"
#include "ZYLMfDimensions.h"
#include "ZYLSpecLiteral.h"

namespace {

// A feature's dimension extension registers its dimensions; they are
// recorded under the feature, and closed handles refuse.
class PadDimensions : public ZYLDimVisualizationAdapter {
 public:
  void Register(ZYLIDimProvider* iProvider) override {
    const int handle = iProvider->Open("Pad.1");
    iProvider->AddDimension(handle, {"FirstLength", ZYLDimLength, 20.0});
    iProvider->AddDimension(handle, {"SecondLength", ZYLDimLength, 0.0});
    iProvider->RemoveDimension(handle, 2);
    iProvider->Close(handle);
  }
};

TEST(DimensionsTest, RecordedNotDrawn) {
  ZYLDimLiteProvider provider;
  PadDimensions().Register(&provider);
  const std::vector<ZYLDimSolution> dimensions = provider.GetDimensions("Pad.1");
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_EQ(dimensions[0].parameter, "FirstLength");
  EXPECT_EQ(dimensions[0].value, 20.0);
  EXPECT_EQ(provider.AddDimension(1, {"Late", ZYLDimAngle, 1.0}), 0);
  EXPECT_EQ(provider.RemoveDimension(7, 1), 0);
  EXPECT_EQ(provider.IsOpen(1), 0);
  ZYLDimVisualizationAdapter().Register(&provider);  // the default records nothing
  EXPECT_TRUE(provider.GetDimensions("Other").empty());
}

// What an extension fills for a radius dimension is kept as given; slots
// and elements outside the range are refused, a second SetElements
// replaces the first.
TEST(DimensionsTest, GeometryAndTemporaryConstraintAreRecorded) {
  ZYLPrtCont* container = ZYLPrtCont::Create();
  {
    ZYLCkeParmFactory* factory =
        ZYLICkeParmFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(container)))->GetFactory();
    ZYLCkeParm* radius = factory->CreateLength("Radius", 5.0);
    ZYLCkeParm* offset = factory->CreateLength("Offset", 1.0);
    const auto unknown = [](ZYLCkeParm* iParm) { return static_cast<ZYLBaseUnknown*>(iParm->GetLiteral()); };
    const ZYLMathPoint centre(0, 0, 0), first(5, 0, 0), second(0, 5, 0);

    ZYLDimMath math;
    ZYLMathPoint point;
    EXPECT_EQ(math.GetPoint(1, point), 0);  // unset
    EXPECT_EQ(math.GetType(), 0);
    EXPECT_EQ(math.SetPoint(1, first), 1);
    EXPECT_EQ(math.SetPoint(2, second), 1);
    EXPECT_EQ(math.SetPoint(3, centre), 1);
    for (int slot : {0, -1, ZYLDimMath::MaxSlots + 1}) {
      EXPECT_EQ(math.SetPoint(slot, centre), 0) << slot;
      EXPECT_EQ(math.SetDirection(slot, ZYLMathVector(1, 0, 0)), 0) << slot;
      EXPECT_EQ(math.GetPoint(slot, point), 0) << slot;
    }
    EXPECT_EQ(math.SetDirection(1, ZYLMathVector(1, 0, 0)), 1);
    math.SetDefaultOffset(2.2 * 5.0);
    math.SetType(13);
    ASSERT_EQ(math.GetPoint(2, point), 1);
    EXPECT_EQ(point, second);
    ZYLMathVector direction;
    ASSERT_EQ(math.GetDirection(1, direction), 1);
    EXPECT_EQ(direction, ZYLMathVector(1, 0, 0));
    EXPECT_EQ(math.GetDirection(2, direction), 0);
    EXPECT_DOUBLE_EQ(math.GetDefaultOffset(), 11.0);
    EXPECT_EQ(math.GetType(), 13);

    const ZYLBaseUnknown_var constraint(unknown(radius));
    const ZYLBaseUnknown_var element(unknown(offset));
    math.SetElements(constraint, element, element, NULL_var);
    EXPECT_EQ(math.GetConstraint(), constraint);
    EXPECT_EQ(math.GetElement(2), element);
    EXPECT_FALSE(math.GetElement(3));
    EXPECT_FALSE(math.GetElement(0));
    EXPECT_FALSE(math.GetElement(ZYLDimMath::MaxElements + 1));
    math.SetElements(NULL_var, element, NULL_var, NULL_var);
    EXPECT_FALSE(math.GetConstraint());
    EXPECT_FALSE(math.GetElement(2));

    ZYLDimTempCst constraintOut(13, ZYLICkeParm_var(unknown(radius)), 1, 1);
    constraintOut.quick = 1;
    constraintOut.SetParameterHandle(ZYLICkeParm_var(unknown(offset)));
    EXPECT_EQ(constraintOut.GetType(), 13);
    EXPECT_EQ(constraintOut.GetFirstFlag(), 1);
    EXPECT_EQ(constraintOut.GetSecondFlag(), 1);
    ASSERT_TRUE(constraintOut.GetParameter());
    EXPECT_EQ(constraintOut.GetParameter(), ZYLICkeParm_var(unknown(radius)));
    EXPECT_EQ(constraintOut.GetParameterHandle(), ZYLICkeParm_var(unknown(offset)));
    EXPECT_FALSE(ZYLDimTempCst().GetParameter());
  }
  container->Release();
}

}  // namespace
