// The shape features' interfaces: bodies from the part's reports, the input
// feature and its body, the previous shape of the tool, polarity, scope, and
// aggregated children written with the container and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BoxFixture.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDescendants.h"
#include "ZYLISpecAttribute.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtCont.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecObject.h"

namespace {

class ShapeFeatureTest : public ::testing::Test {
 protected:
  ShapeFeatureTest() : container(ZYLPrtCont::Create()) {}
  ~ShapeFeatureTest() override {
    if (container) container->Release();
  }

  ZYLSpecObject* Make(const char* iType, const char* iName) {
    ZYLSpecObject* feature = container->LocateStartUp(ZYLUnicodeString(iType))->Instanciate(ZYLUnicodeString(iName));
    container->GetPrtPart()->GetMainTool()->AppendFeature(feature);
    return feature;
  }
  ZYLGeoFactoryKRN& Factory() { return *static_cast<ZYLGeoFactoryKRN*>(container->GetGeometricContainer()); }

  ZYLPrtCont* container;
};

TEST_F(ShapeFeatureTest, BodiesInputAndPreviousShapeComeFromThePart) {
  ZYLSpecObject* pad = Make(MfFormFeature, "Pad.1");
  ZYLSpecObject* pocket = Make(MfFormFeature, "Pocket.1");
  BoxFixture box(Factory());
  ZYLBody* body = box.Box(10);
  container->GetBRepContainer()->CreateReport("Pad.1", {}, {MfKeyNone})->StoreBody(body);

  ZYLIShapeFeatureBody_var padBody(pad), pocketBody(pocket);
  ZYLIShapeInOutAccess_var pocketAccess(pocket);
  ASSERT_TRUE(padBody && pocketBody && pocketAccess);
  std::unique_ptr<ZYLMfGeometryList> shapes = padBody->GetShape("ZYLBody");
  ASSERT_TRUE(shapes);
  EXPECT_EQ(*shapes, ZYLMfGeometryList{body});
  EXPECT_TRUE(padBody->GetShape("ZYLPlane")->empty());
  EXPECT_FALSE(pocketBody->GetShape("ZYLBody"));  // no result yet

  ZYLBody* in = nullptr;
  ASSERT_EQ(pocketAccess->GetBodyIN(in), S_OK);
  EXPECT_EQ(in, nullptr);  // no input yet
  ASSERT_EQ(pocketAccess->SetInputFeature(ZYLISpecObject_var(pad)), S_OK);
  ZYLISpecObject_var input, result;
  pocketAccess->GetInputFeature(input);
  ASSERT_TRUE(input);
  EXPECT_EQ(input->GetSpecObject(), pad);
  pocketAccess->GetBodyIN(in);
  EXPECT_EQ(in, body);
  EXPECT_EQ(*pocketBody->GetBodyIN("ZYLBody"), ZYLMfGeometryList{body});
  // The result is carried by a feature of its own, the pocket's component,
  // the same on every question.
  ASSERT_EQ(pocketAccess->GetResultOUT(result), S_OK);
  ASSERT_TRUE(result);
  EXPECT_NE(result->GetSpecObject(), pocket);
  EXPECT_TRUE(result->IsSubTypeOf(MaResultOUT));
  EXPECT_EQ(result->GetSpecObject()->GetFatherObject(), pocket);
  ZYLISpecObject_var again;
  pocketAccess->GetResultOUT(again);
  EXPECT_EQ(again->GetSpecObject(), result->GetSpecObject());
  ZYLISpecObject_var padResult;
  ZYLIShapeInOutAccess_var(pad)->GetResultOUT(padResult);
  ASSERT_TRUE(padResult);
  EXPECT_NE(padResult->GetSpecObject(), result->GetSpecObject());

  ZYLISpecObject_var previous = pocketBody->GetPreviousShape();
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous->GetSpecObject(), pad);
  EXPECT_FALSE(padBody->GetPreviousShape());
}

// A stored result is the feature's shape and its successors' input; the
// report it lands on keeps its journal when the result is set again.
// A shape feature's body is its result (its scope's when it has one), and
// its surface references are one reference surface per face of it, picked
// on the feature; without body, none.
TEST_F(ShapeFeatureTest, GeometryAccessGivesOneSurfaceReferencePerFace) {
  ZYLSpecObject* pad = Make(MfFormFeature, "Pad.1");
  ZYLIMfGeometryAccess_var access(pad);
  ZYLIGeometricalElement_var element(pad);
  ASSERT_TRUE(access && element);
  ZYLListValZYLBaseUnknown_var references;
  EXPECT_EQ(access->GetBReps(references), E_FAIL);
  EXPECT_EQ(element->GetBodyResult(), nullptr);
  BoxFixture box(Factory());
  ZYLBody* body = box.Box(10);
  ASSERT_EQ(ZYLIShapeFeatureBody_var(pad)->SetBodyOUT(body), S_OK);
  EXPECT_EQ(element->GetBodyResult(), body);
  ASSERT_EQ(access->GetBReps(references), S_OK);
  ASSERT_EQ(references.Size(), 6);
  std::vector<ZYLCell*> faces;
  for (const ZYLBaseUnknown_var& reference : references) {
    ZYLIRSur_var surface(reference.Get());
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->GetSelectingFeature()->GetSpecObject(), pad);
    ZYLListPtrZYLCell cells;
    surface->GetCells(cells);
    ASSERT_EQ(cells.Size(), 1);
    faces.push_back(cells[1]);
  }
  EXPECT_EQ(faces, std::vector<ZYLCell*>(box.faces, box.faces + 6));
}

TEST_F(ShapeFeatureTest, StoredResultAndTheWalkThroughTheTool) {
  ZYLSpecObject* pad = Make(MfFormFeature, "Pad.1");
  ZYLSpecObject* edge = Make(MfBrep, "Edge.1");  // not a shape: skipped
  ZYLSpecObject* pocket = Make(MfFormFeature, "Pocket.1");
  ZYLIShapeFeatureBody_var padBody(pad), pocketBody(pocket);
  ASSERT_TRUE(padBody && pocketBody);
  BoxFixture box(Factory());
  ZYLBody* first = box.Box(10);
  ZYLBody* second = box.Box(20);

  ASSERT_EQ(container->GetBRepContainer()->Find("Pad.1"), nullptr);
  ASSERT_EQ(padBody->SetBodyOUT(first), S_OK);
  ZYLMfProcReport* report = container->GetBRepContainer()->Find("Pad.1");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->GetResult(), first);
  EXPECT_EQ(*padBody->GetShape(nullptr), ZYLMfGeometryList{first});
  ZYLIShapeInOutAccess_var(pocket)->SetInputFeature(ZYLISpecObject_var(pad));
  ZYLBody* in = nullptr;
  ZYLIShapeInOutAccess_var(pocket)->GetBodyIN(in);
  EXPECT_EQ(in, first);

  report->ReportCreation(first, MfKeyTop);
  ASSERT_EQ(padBody->SetShape(second), S_OK);
  EXPECT_EQ(container->GetBRepContainer()->Find("Pad.1"), report);  // same report, journal kept
  EXPECT_EQ(report->GetJournal()->GetNumberOfEntries(), 1);
  EXPECT_EQ(container->GetBRepContainer()->GetCurrentBody(), second);
  ASSERT_EQ(padBody->SetBodyOUT(nullptr), S_OK);  // a null result is set too
  EXPECT_FALSE(padBody->GetShape(nullptr));
  EXPECT_EQ(container->GetBRepContainer()->GetNumberOfReports(), 1);

  ZYLISpecObject_var next = padBody->GetNextShape();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->GetSpecObject(), pocket);
  EXPECT_FALSE(pocketBody->GetNextShape());
  ZYLISpecObject_var previous = pocketBody->GetPreviousShape();
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous->GetSpecObject(), pad);
  (void)edge;

  // A feature outside a part stores nothing.
  auto* bare = new ZYLFeatContainer;
  ZYLMfMakeStartUps(bare);
  ZYLSpecObject* loose = bare->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Pad.9"));
  ZYLIShapeFeatureBody_var looseBody(loose);
  ASSERT_TRUE(looseBody);
  EXPECT_EQ(looseBody->SetBodyOUT(first), E_FAIL);
  EXPECT_FALSE(looseBody->GetNextShape());
  EXPECT_FALSE(looseBody->GetPreviousShape());
  bare->Release();
}

// The list forms: one body at most (a report keeps one result), the input
// set from a feature attribute, the attributes the bodies go through, and
// every shape feature on either side in the tool's order.
TEST_F(ShapeFeatureTest, TheListFormsOfTheBodyAccess) {
  ZYLSpecObject* pad = Make(MfFormFeature, "Pad.1");
  Make(MfBrep, "Edge.1");  // not a shape: skipped
  ZYLSpecObject* pocket = Make(MfFormFeature, "Pocket.1");
  ZYLSpecObject* hole = Make(MfFormFeature, "Hole.1");
  ZYLIShapeFeatureBody_var padBody(pad), pocketBody(pocket);
  BoxFixture box(Factory());
  ZYLBody* first = box.Box(10);
  ZYLBody* second = box.Box(20);

  EXPECT_EQ(padBody->GetBodyOUT(), nullptr);
  EXPECT_EQ(padBody->SetBodyOUT(ZYLMfGeometryList{first, second}), E_INVALIDARG);
  EXPECT_EQ(container->GetBRepContainer()->Find("Pad.1"), nullptr);  // nothing changed
  ASSERT_EQ(padBody->SetBodyOUT(ZYLMfGeometryList{first}), S_OK);
  EXPECT_EQ(padBody->GetBodyOUT(), first);
  ASSERT_EQ(padBody->SetShape(ZYLMfGeometryList{second}), S_OK);
  EXPECT_EQ(padBody->GetBodyOUT(), second);
  ASSERT_EQ(padBody->SetShape(ZYLMfGeometryList{}), S_OK);
  EXPECT_EQ(padBody->GetBodyOUT(), nullptr);
  padBody->SetBodyOUT(first);

  // The input: from a feature, then from an attribute holding one.
  ASSERT_EQ(pocketBody->SetBodyIN(ZYLISpecObject_var()), S_OK);
  EXPECT_FALSE(pocketBody->GetBodyIN("ZYLBody"));
  ZYLListValZYLBaseUnknown_var inputs;
  ASSERT_EQ(pocketBody->GetBodyINAttributes(inputs), S_OK);
  ASSERT_EQ(inputs.Size(), 1);
  ZYLISpecAttribute_var input(inputs[1].Get());
  ASSERT_TRUE(input);
  EXPECT_EQ(std::string(input->GetName().ConvertToChar()), ZYLMfResultINAttribute);
  ASSERT_EQ(ZYLIShapeFeatureBody_var(hole)->SetBodyIN(ZYLISpecObject_var(pad)), S_OK);
  ZYLListValZYLBaseUnknown_var holeInputs;
  ZYLIShapeFeatureBody_var(hole)->GetBodyINAttributes(holeInputs);
  ASSERT_EQ(holeInputs.Size(), 1);
  ASSERT_EQ(pocketBody->SetBodyIN(ZYLISpecAttribute_var(holeInputs[1].Get()).Get()), S_OK);
  EXPECT_EQ(*pocketBody->GetBodyIN("ZYLBody"), ZYLMfGeometryList{first});
  EXPECT_EQ(pocketBody->SetBodyIN(static_cast<ZYLISpecAttribute*>(nullptr)), E_FAIL);
  ZYLListValZYLBaseUnknown_var outputs;
  ZYLISpecObject_var result;
  ASSERT_EQ(pocketBody->GetResultOUT(result), S_OK);
  ASSERT_EQ(pocketBody->GetBodyOUTAttributes(outputs), S_OK);
  ASSERT_EQ(outputs.Size(), 1);
  ZYLISpecAttribute_var output(outputs[1].Get());
  ASSERT_TRUE(output);
  EXPECT_EQ(std::string(output->GetName().ConvertToChar()), MaResultOUT);
  ZYLISpecObject_var held(output->GetSpecObject(0), ZYLAdopt);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->GetSpecObject(), result->GetSpecObject());
  // A string attribute holds no feature.
  ZYLIShapeFeatureProperties_var(pocket)->SetPolarity(ZYLUnicodeString(ZYLMfPolarityAdd));
  uint32_t nameKey = 0;
  ZYLISpecAttribute_var polarity(
      static_cast<ZYLBaseUnknown*>(pocket->GetAttribute(ZYLUnicodeString(ZYLMfPolarityAttribute), nameKey)));
  ASSERT_TRUE(polarity);
  EXPECT_EQ(pocketBody->SetBodyIN(polarity.Get()), E_FAIL);

  auto names = [](const ZYLListVal<ZYLISpecObject_var>& iFeatures) {
    std::vector<std::string> out;
    for (const ZYLISpecObject_var& feature : iFeatures) out.emplace_back(feature->GetName().ConvertToChar());
    return out;
  };
  ZYLListVal<ZYLISpecObject_var> before, after;
  pocketBody->ListPreviousShapeFeatures(before);
  pocketBody->ListNextShapeFeatures(after);
  EXPECT_EQ(names(before), std::vector<std::string>{"Pad.1"});
  EXPECT_EQ(names(after), std::vector<std::string>{"Hole.1"});
  ZYLListVal<ZYLISpecObject_var> beforePad, afterPad;
  padBody->ListPreviousShapeFeatures(beforePad);
  padBody->ListNextShapeFeatures(afterPad);
  EXPECT_EQ(beforePad.Size(), 0);
  EXPECT_EQ(names(afterPad), (std::vector<std::string>{"Pocket.1", "Hole.1"}));
  // A feature not yet in the tool follows every one of them.
  ZYLSpecObject* loose = container->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Pad.2"));
  ZYLListVal<ZYLISpecObject_var> beforeLoose, afterLoose;
  ZYLIShapeFeatureBody_var(loose)->ListPreviousShapeFeatures(beforeLoose);
  ZYLIShapeFeatureBody_var(loose)->ListNextShapeFeatures(afterLoose);
  EXPECT_EQ(names(beforeLoose), (std::vector<std::string>{"Pad.1", "Pocket.1", "Hole.1"}));
  EXPECT_EQ(afterLoose.Size(), 0);
}

TEST_F(ShapeFeatureTest, PolarityContextAndScope) {
  ZYLSpecObject* pad = Make(MfFormFeature, "Pad.1");
  ZYLSpecObject* split = Make(MfContextualFeature, "Split.1");
  ZYLIShapeFeatureProperties_var padProps(pad), splitProps(split);
  ASSERT_TRUE(padProps && splitProps);
  EXPECT_EQ(std::string(padProps->GetPolarity().ConvertToChar()), PrtNone);
  padProps->SetPolarity(ZYLUnicodeString(ZYLMfPolarityRemove));
  EXPECT_EQ(std::string(padProps->GetPolarity().ConvertToChar()), ZYLMfPolarityRemove);
  EXPECT_EQ(padProps->IsAContextualFeature(), 0);
  EXPECT_EQ(splitProps->IsAContextualFeature(), 1);
  EXPECT_EQ(padProps->CanBePatterned(), 1);
  ZYLListVal<ZYLISpecObject_var> specs;
  padProps->GiveMeYourBRepSpecifications(specs);
  EXPECT_EQ(specs.Size(), 0);

  ZYLIGeometricalElement_var element(pad);
  ASSERT_TRUE(element);
  EXPECT_EQ(element->GetScope(), nullptr);
  ZYLMfProcReport* scope = container->GetScopeContainer()->CreateReport("Pad.1", {}, {MfKeyNone});
  EXPECT_EQ(element->GetScope(), scope);
  element->DeleteScope();
  EXPECT_EQ(element->GetScope(), nullptr);
  EXPECT_EQ(container->GetScopeContainer()->GetNumberOfReports(), 0);
}

// Children are feature values of the holder: written with the container,
// read back in a fresh one in their order.
TEST_F(ShapeFeatureTest, ChildrenAreKeptAcrossAReload) {
  ZYLSpecObject* pad = Make(MfFormFeature, "Pad.1");
  ZYLSpecObject* first = container->LocateStartUp(ZYLUnicodeString(MfBrep))->Instanciate(ZYLUnicodeString("B.1"));
  ZYLSpecObject* second = container->LocateStartUp(ZYLUnicodeString(MfBrep))->Instanciate(ZYLUnicodeString("B.2"));
  {
    ZYLIDescendants_var descendants(pad);
    ASSERT_TRUE(descendants);
    descendants->AddChild(ZYLISpecObject_var(first));
    descendants->InsertChild(ZYLISpecObject_var(second), 1);
  }
  ZYLSpecNewStream writer;
  writer.SetContainer(container);
  ZYLStreamArea* area = writer.WriteAll();
  ASSERT_NE(area, nullptr);
  auto* fresh = new ZYLFeatContainer;
  ZYLSpecNewStream reader;
  reader.SetContainer(fresh);
  EXPECT_EQ(reader.ReadAll(area), 0);
  ZYLFreeStreamArea(area);
  {
    ZYLSpecObject* padAgain = fresh->FindInstanceByName(ZYLUnicodeString("Pad.1"));
    ASSERT_NE(padAgain, nullptr);
    ZYLIDescendants_var descendants(padAgain);
    ASSERT_TRUE(descendants);
    ZYLListVal<ZYLISpecObject_var> children;
    descendants->ListChildren(nullptr, children);
    ASSERT_EQ(children.Size(), 2);
    EXPECT_EQ(std::string(children[1]->GetName().ConvertToChar()), "B.2");
    EXPECT_EQ(std::string(children[2]->GetName().ConvertToChar()), "B.1");
    EXPECT_EQ(descendants->RemoveChild(children[1]), 1);
    EXPECT_EQ(descendants->RemoveChild(children[1]), 0);
  }
  fresh->Release();
}

// An update error naming the feature that holds it keeps no reference on
// it: the feature goes with its part (the error, held elsewhere too,
// forgets it), and takes the reference back when it lets the error go.
TEST_F(ShapeFeatureTest, AnUpdateErrorNamingItsFeatureLetsTheFeatureGo) {
  ZYLSpecObject* pad = Make(MfFormFeature, "Pad.1");
  ZYLSpecObject* pocket = Make(MfFormFeature, "Pocket.1");
  ZYLSpecObject* hole = Make(MfFormFeature, "Hole.1");
  // Named before it is set, and after.
  auto* padError = new ZYLMfErrUpdate();
  padError->AddSickFeature(ZYLISpecObject_var(pad));
  ZYLIUpdateError_var(pad)->SetUpdateError(padError);
  auto* pocketError = new ZYLMfErrUpdate();
  ZYLIUpdateError_var(pocket)->SetUpdateError(pocketError);
  pocketError->AddSickFeature(ZYLISpecObject_var(pocket));
  pocketError->AddSickFeature(ZYLISpecObject_var(hole));
  // The hole lets its error go: the error names it counted again, and a
  // copy of a held error holds what it names.
  auto* holeError = new ZYLMfErrUpdate();
  holeError->AddSickFeature(ZYLISpecObject_var(hole));
  ZYLIUpdateError_var(hole)->SetUpdateError(holeError);
  auto* copy = static_cast<ZYLMfErrUpdate*>(holeError->CloneSelf());
  ZYLIUpdateError_var(hole)->SetUpdateError(padError);
  ASSERT_EQ(holeError->GetSickFeatures().size(), 1u);
  EXPECT_EQ(holeError->GetSickFeatures()[0]->GetSpecObject(), hole);
  holeError->Release();
  ASSERT_EQ(copy->GetSickFeatures().size(), 1u);
  copy->Release();

  ASSERT_EQ(padError->GetSickFeatures().size(), 1u);
  EXPECT_EQ(padError->GetSickFeatures()[0]->GetSpecObject(), pad);
  ASSERT_EQ(pocketError->GetSickFeatures().size(), 2u);
  EXPECT_EQ(pocketError->GetSickFeatures()[0]->GetSpecObject(), pocket);
  EXPECT_EQ(ZYLIUpdateError_var(pocket)->GetUpdateError(), pocketError);
  // The part goes, and its features with it: the errors the test still
  // holds forget them (the pocket's error holds the hole: it goes with it).
  container->Release();
  container = nullptr;
  EXPECT_TRUE(padError->GetSickFeatures().empty());
  ASSERT_EQ(pocketError->GetSickFeatures().size(), 1u);
  pocketError->Release();
  padError->Release();
}

}  // namespace


// A new feature goes after the given destination, else after the part's
// current feature, in the body that lists it; the feature after it reads
// the new one. A feature moved to another body answers that body as its
// father and its neighbours there.
TEST_F(ShapeFeatureTest, InsertionFollowsTheCurrentFeatureInItsOwnBody) {
  ZYLIPrtPart_var prtPart = container->GetPrtPart();
  ZYLIMechanicalTool_var main = prtPart->GetMainTool();
  ZYLSpecObject* second = ZYLMfCreateTool(container, ZYLUnicodeString("Body.2"));
  ASSERT_NE(second, nullptr);
  ZYLIMechanicalTool_var other(static_cast<ZYLBaseUnknown*>(second));
  auto make = [&](const char* iName) {
    return container->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
  };
  auto inputOf = [](ZYLSpecObject* iFeature) -> ZYLSpecObject* {
    ZYLISpecObject_var input;
    ZYLIShapeInOutAccess_var(static_cast<ZYLBaseUnknown*>(iFeature))->GetInputFeature(input);
    return input ? input->GetSpecObject() : nullptr;
  };
  using Features = std::vector<ZYLSpecObject*>;
  ZYLSpecObject* a = make("A");
  ZYLSpecObject* b = make("B");
  ZYLSpecObject* c = make("C");
  ZYLSpecObject* d = make("D");
  ZYLSpecObject* e = make("E");
  ZYLSpecObject* f = make("F");
  ZYLSpecObject* g = make("G");
  const struct {
    const char* name;
    ZYLSpecObject* current;  // made current first (null: left as it is)
    ZYLSpecObject* feature;
    ZYLSpecObject* after;
    Features main, other;
    ZYLSpecObject* input;
  } rows[] = {
      {"nothing current: the main body's end", nullptr, a, nullptr, {a}, {}, nullptr},
      {"after the current last feature", nullptr, b, nullptr, {a, b}, {}, a},
      {"after an earlier current feature", a, c, nullptr, {a, c, b}, {}, a},
      {"a body current: its end", second, d, nullptr, {a, c, b}, {d}, nullptr},
      {"the current feature's own body", nullptr, e, nullptr, {a, c, b}, {d, e}, d},
      {"after a destination", nullptr, f, a, {a, f, c, b}, {d, e}, a},
      {"a body as destination: its end", nullptr, g, second, {a, f, c, b}, {d, e, g}, e},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.current) prtPart->SetCurrentFeature(row.current);
    ASSERT_EQ(ZYLMfInsertInProceduralView(row.feature, row.after), S_OK);
    EXPECT_EQ(main->GetFeatures(), row.main);
    EXPECT_EQ(other->GetFeatures(), row.other);
    EXPECT_EQ(inputOf(row.feature), row.input);
    EXPECT_EQ(prtPart->GetCurrentFeature(), row.feature);
    const bool inMain = std::find(row.main.begin(), row.main.end(), row.feature) != row.main.end();
    EXPECT_EQ(ZYLIMechanicalFeature_var(static_cast<ZYLBaseUnknown*>(row.feature))->GetMechanicalFather(),
              inMain ? main->GetFeature() : second);
  }
  // The features after an insertion read the new one.
  EXPECT_EQ(inputOf(c), f);
  EXPECT_EQ(inputOf(b), c);
  // Names stay unique in the whole part: every feature numbered by the main
  // body, whichever body lists it.
  EXPECT_EQ(d->GetOwnerTable(), main->GetFeature());

  // A feature moved to the other body: its father, its neighbours there,
  // its removal from there.
  main->RemoveFeature(b);
  other->AppendFeature(b);
  EXPECT_EQ(ZYLMfMechanicalFather(b), second);
  ZYLISpecObject_var previous = ZYLIShapeFeatureBody_var(static_cast<ZYLBaseUnknown*>(b))->GetPreviousShape();
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous->GetSpecObject(), g);
  EXPECT_FALSE(ZYLIShapeFeatureBody_var(static_cast<ZYLBaseUnknown*>(c))->GetNextShape());
  prtPart->SetCurrentFeature(b);
  ASSERT_EQ(ZYLMfRemoveFromProceduralView(b), S_OK);
  EXPECT_EQ(other->GetFeatures(), (Features{d, e, g}));
  EXPECT_EQ(main->GetFeatures(), (Features{a, f, c}));
  EXPECT_EQ(prtPart->GetCurrentFeature(), g);
  EXPECT_EQ(ZYLMfMechanicalFather(b), nullptr);
  EXPECT_EQ(ZYLMfInsertInProceduralView(nullptr, a), E_FAIL);
  // A B-rep feature is in no body (and answered so without a walk).
  ZYLSpecObject* brep = container->LocateStartUp(ZYLUnicodeString(MfBrep))->Instanciate(ZYLUnicodeString("B.1"));
  EXPECT_TRUE(brep->IsAKindOf(MfBrep));
  EXPECT_FALSE(a->IsAKindOf(MfBrep));
  EXPECT_EQ(ZYLMfListingTool(brep), nullptr);
}

// A sketch a body lists answers that body as its father (the climb from a
// current sketch to its body), and heads no body: the body's first feature
// is its first solid one. A sketch in no body answers no father.
TEST_F(ShapeFeatureTest, ASketchListedByABodyAnswersThatBodyAndHeadsNone) {
  const ZYLUnicodeString type("Sketch");
  ZYLSpecObject* startUp = ZYLSpecObject::CreateStartUp(type, type, container);
  ZYLSpecObject* second = ZYLMfCreateTool(container, ZYLUnicodeString("Body.2"));
  ASSERT_NE(second, nullptr);
  ZYLIMechanicalTool_var main = container->GetPrtPart()->GetMainTool();
  ZYLIMechanicalTool_var other(static_cast<ZYLBaseUnknown*>(second));
  ZYLSpecObject* inSecond = startUp->Instanciate(ZYLUnicodeString("Sketch.1"));
  ZYLSpecObject* inMain = startUp->Instanciate(ZYLUnicodeString("Sketch.2"));
  ZYLSpecObject* inNone = startUp->Instanciate(ZYLUnicodeString("Sketch.3"));
  other->AppendFeature(inSecond);
  main->AppendFeature(inMain);
  ZYLSpecObject* pad = Make(MfFormFeature, "Pad.1");
  const struct {
    const char* name;
    ZYLSpecObject* sketch;
    ZYLSpecObject* father;
  } rows[] = {
      {"listed by the second body", inSecond, second},
      {"listed by the main body", inMain, main->GetFeature()},
      {"in no body", inNone, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLIMechanicalFeature_var mechanical(static_cast<ZYLBaseUnknown*>(row.sketch));
    ASSERT_TRUE(mechanical);
    EXPECT_EQ(mechanical->GetMechanicalFather(), row.father);
  }
  EXPECT_EQ(other->GetFirstFeature(), nullptr);
  EXPECT_EQ(other->GetLastFeature(), inSecond);
  EXPECT_EQ(main->GetFirstFeature(), pad);
}

// A feature out of the part (removed, its creation undone) takes its
// reports with it: the current body is again the one before it and a later
// feature of its name finds no report; undo and redo give them back in
// their places.
TEST(FeatureRemovalTest, AFeatureOutOfThePartTakesItsReportsAlongUndoAndRedo) {
  ZYLPrtCont* container = ZYLPrtCont::Create();
  container->SetUndoLog(1);
  ZYLSpecObject* form = container->LocateStartUp(ZYLUnicodeString(MfFormFeature));
  ZYLMfReportHistory& history = *container->GetBRepContainer();
  ZYLMfReportHistory& scopes = *container->GetScopeContainer();
  BoxFixture box(*static_cast<ZYLGeoFactoryKRN*>(container->GetGeometricContainer()));
  ZYLBody* padBody = box.Box(10);
  ZYLBody* filletBody = box.Box(20);
  ZYLBody* pocketBody = box.Box(30);

  ZYLSpecObject* pad = form->Instanciate(ZYLUnicodeString("Pad.1"));
  ZYLSpecObject* fillet = form->Instanciate(ZYLUnicodeString("EdgeFillet.1"));
  history.CreateReport("Pad.1", {}, {MfKeyNone})->StoreBody(padBody);
  ZYLMfProcReport* filletReport = history.CreateReport("EdgeFillet.1", {"Pad.1"}, {MfKeyNone});
  filletReport->StoreBody(filletBody);
  ZYLMfProcReport* filletScope = scopes.CreateReport("EdgeFillet.1", {}, {MfKeyNone});
  ASSERT_EQ(history.GetCurrentBody(), filletBody);

  // Removed in a transaction: out of both histories.
  const int removal = container->NewTransaction();
  fillet->remove();
  EXPECT_EQ(history.Find("EdgeFillet.1"), nullptr);
  EXPECT_EQ(scopes.Find("EdgeFillet.1"), nullptr);
  EXPECT_EQ(history.GetCurrentBody(), padBody);
  EXPECT_EQ(history.Find("Pad.1")->GetResult(), padBody);

  // A new feature of the same name made and built, then undone.
  const int again = container->NewTransaction();
  ZYLSpecObject* other = form->Instanciate(ZYLUnicodeString("EdgeFillet.1"));
  ASSERT_NE(other, fillet);
  EXPECT_EQ(history.Find("EdgeFillet.1"), nullptr);
  ZYLMfProcReport* otherReport = history.CreateReport("EdgeFillet.1", {"Pad.1"}, {MfKeyNone});
  otherReport->StoreBody(pocketBody);
  EXPECT_EQ(history.GetCurrentBody(), pocketBody);
  container->AbortTransaction(again);
  EXPECT_EQ(history.Find("EdgeFillet.1"), nullptr);
  EXPECT_EQ(history.GetCurrentBody(), padBody);
  ASSERT_NE(container->RedoTransaction(again), nullptr);
  EXPECT_EQ(history.Find("EdgeFillet.1"), otherReport);
  EXPECT_EQ(history.GetCurrentBody(), pocketBody);
  container->AbortTransaction(again);
  EXPECT_EQ(history.GetCurrentBody(), padBody);

  // The removal undone: the same reports, the fillet's after the pad's.
  container->AbortTransaction(removal);
  EXPECT_EQ(history.Find("EdgeFillet.1"), filletReport);
  EXPECT_EQ(scopes.Find("EdgeFillet.1"), filletScope);
  EXPECT_EQ(history.IndexOf(filletReport), 1);
  EXPECT_EQ(history.GetCurrentBody(), filletBody);
  // Redone, and undone again.
  ASSERT_NE(container->RedoTransaction(removal), nullptr);
  EXPECT_EQ(history.Find("EdgeFillet.1"), nullptr);
  EXPECT_EQ(history.GetCurrentBody(), padBody);
  container->AbortTransaction(removal);
  EXPECT_EQ(history.Find("EdgeFillet.1"), filletReport);
  EXPECT_EQ(history.GetCurrentBody(), filletBody);

  // A removal out of any transaction, and a feature of the same name
  // still in the part keeping the report.
  fillet->remove();
  EXPECT_EQ(history.Find("EdgeFillet.1"), nullptr);
  EXPECT_EQ(history.GetCurrentBody(), padBody);
  ZYLSpecObject* twin = form->Instanciate(ZYLUnicodeString("Pad.1"));
  twin->remove();
  EXPECT_EQ(history.Find("Pad.1")->GetResult(), padBody);
  (void)pad;
  container->Release();
}
