// The dress-up features as a script sees them: fillets and chamfers made
// through the shape factory on the edges of a scripted 10 x 10 x 10 block,
// their codes translated both ways, the radius-specific objects offered
// under their conditions, the live collections of their inputs (also past
// their owner's death), the edits by reference, and the journal records.
#include <cmath>
#include <functional>
#include <memory>

#include "ScriptBlockCells.h"
#include "ScriptPartFixture.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLIChamfer.h"
#include "ZYLIDraft.h"
#include "ZYLIFillet.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMmEdgeFilletExt.h"
#include "ZYLPoint.h"

namespace {

using Where = ScriptWhere;
Where At(int iAxis, double iValue) { return ScriptAt(iAxis, iValue); }
Where Both(const Where& iFirst, const Where& iSecond) { return ScriptBoth(iFirst, iSecond); }

class DressUps : public ScriptPartTest {
 protected:
  void SetUp() override {
    ScriptPartTest::SetUp();
    ASSERT_EQ(ShapeFactory()->AddNewPad(Sketch().Get(), 10.0, pad.Out()), S_OK);
    ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(pad.Get()))->Update();
  }
  void TearDown() override {
    pad = nullptr;
    ScriptPartTest::TearDown();
  }
  // A reference to the B-rep feature of the block's cell of that dimension
  // whose vertices all pass the test.
  ZYLMOReference_var CellReference(short iDimension, const Where& iTest) {
    return ScriptCellReference(part, iDimension, iTest);
  }
  // The block's four top edges and its top face.
  ZYLMOReference_var TopEdge(int i) {
    static const Where sides[4] = {At(0, 0), At(0, 10), At(1, 0), At(1, 10)};
    return CellReference(1, Both(At(2, 10), sides[i]));
  }
  ZYLMOReference_var TopFace() { return CellReference(2, At(2, 10)); }
  ZYLMOConstRadEdgeFillet_var ConstantFillet(double iRadius = 2.0) {
    ZYLMOConstRadEdgeFillet_var fillet;
    EXPECT_EQ(ShapeFactory()->AddNewEdgeFilletWithConstantRadius(TopEdge(0).Get(), 0, iRadius, fillet.Out()), S_OK);
    return fillet;
  }
  ZYLMOVarRadEdgeFillet_var VariableFillet(double iRadius = 2.0) {
    ZYLMOVarRadEdgeFillet_var fillet;
    EXPECT_EQ(ShapeFactory()->AddNewEdgeFilletWithVaryingRadius(TopEdge(0).Get(), 0, 0, iRadius, fillet.Out()),
              S_OK);
    return fillet;
  }
  template <class I>
  static ZYLISpecObject_var FeatureOf(const ZYLHandler<I>& iObject) {
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iObject.Get()));
  }
  static int32_t Count(ZYLMOReferences* iCollection) {
    int32_t n = -1;
    EXPECT_EQ(iCollection->get_Count(&n), S_OK);
    return n;
  }
  ZYLMOPad_var pad;
};

}  // namespace

TEST_F(DressUps, FilletCodesTranslateBothWaysAndOutOfRangeCodesLeaveTheFeature) {
  ZYLMOConstRadEdgeFillet_var fillet = ConstantFillet();
  ASSERT_TRUE(fillet);
  ZYLIFillet_var feature(FeatureOf(fillet).Get());
  ZYLIEdgeFillet_var edgeFillet(FeatureOf(fillet).Get());
  int32_t code = -1;
  // Never set: the feature's own default (automatic here), read as is.
  ASSERT_EQ(feature->GetBoundariesRelimitation(), 0);
  ASSERT_EQ(fillet->get_FilletBoundaryRelimitation(&code), S_OK);
  EXPECT_EQ(code, 0);
  // (script code, feature's code)
  for (const auto& [script, stored] : {std::pair{3, 4}, {4, 3}, {0, 0}, {2, 2}}) {
    EXPECT_EQ(fillet->put_FilletBoundaryRelimitation(script), S_OK);
    EXPECT_EQ(feature->GetBoundariesRelimitation(), stored);
    EXPECT_EQ(fillet->get_FilletBoundaryRelimitation(&code), S_OK);
    EXPECT_EQ(code, script);
  }
  for (int32_t bad : {5, -1}) {
    EXPECT_EQ(fillet->put_FilletBoundaryRelimitation(bad), E_FAIL);
    EXPECT_EQ(feature->GetBoundariesRelimitation(), 2);
  }
  // Propagation: the factory's 0 (minimal) stored as 1.
  EXPECT_EQ(edgeFillet->GetPropagation(), 1);
  for (const auto& [script, stored] : {std::pair{1, 0}, {0, 1}}) {
    EXPECT_EQ(fillet->put_EdgePropagation(script), S_OK);
    EXPECT_EQ(edgeFillet->GetPropagation(), stored);
    EXPECT_EQ(fillet->get_EdgePropagation(&code), S_OK);
    EXPECT_EQ(code, script);
  }
  EXPECT_EQ(fillet->put_EdgePropagation(2), E_FAIL);
  EXPECT_EQ(edgeFillet->GetPropagation(), 1);

  ZYLMOVarRadEdgeFillet_var variable = VariableFillet();
  ASSERT_TRUE(variable);
  ZYLIEdgeFillet_var varFeature(FeatureOf(variable).Get());
  EXPECT_EQ(varFeature->GetVariation(), 1);  // the factory's 0 (linear)
  for (const auto& [script, stored] : {std::pair{1, 0}, {0, 1}}) {
    EXPECT_EQ(variable->put_FilletVariation(script), S_OK);
    EXPECT_EQ(varFeature->GetVariation(), stored);
    EXPECT_EQ(variable->get_FilletVariation(&code), S_OK);
    EXPECT_EQ(code, script);
  }
  EXPECT_EQ(variable->put_FilletVariation(-1), E_FAIL);
  EXPECT_EQ(varFeature->GetVariation(), 1);
}

TEST_F(DressUps, TheFactoryChecksFlagsBeforeMakingAnything) {
  ZYLMOShapeFactory_var f = ShapeFactory();
  ZYLMOConstRadEdgeFillet_var constant;
  ZYLMOVarRadEdgeFillet_var variable;
  ZYLMOChamfer_var chamfer;
  ZYLMODraft_var draft;
  ZYLMOReference_var edge = TopEdge(1);
  // The featurization of the edge itself is what each call may add.
  const std::vector<std::pair<const char*, std::function<HRESULT()>>> calls{
      {"constant 2", [&] { return f->AddNewEdgeFilletWithConstantRadius(edge.Get(), 2, 1.0, constant.Out()); }},
      {"variable -1", [&] { return f->AddNewEdgeFilletWithVaryingRadius(edge.Get(), -1, 0, 1.0, variable.Out()); }},
      {"variation 2", [&] { return f->AddNewEdgeFilletWithVaryingRadius(edge.Get(), 0, 2, 1.0, variable.Out()); }},
      {"chamfer mode 2", [&] { return f->AddNewChamfer(edge.Get(), 0, 2, 0, 1.0, 1.0, chamfer.Out()); }},
      {"draft mode 3",
       [&] { return f->AddNewDraft(nullptr, nullptr, 0, nullptr, 0, 0, 1, 3, 5.0, 0, draft.Out()); }},
      {"draft multi 2",
       [&] { return f->AddNewDraft(nullptr, nullptr, 0, nullptr, 0, 0, 1, 2, 5.0, 2, draft.Out()); }},
  };
  for (const auto& [name, call] : calls) {
    EXPECT_EQ(call(), E_INVALIDARG) << name;
    EXPECT_EQ(FeaturesOfType("Fillet") + FeaturesOfType("Chamfer") + FeaturesOfType("Draft"), 0) << name;
  }
  EXPECT_FALSE(constant || variable || chamfer || draft);
  // Propagation 1 (tangency) reaches the part factory as 0.
  ASSERT_EQ(f->AddNewEdgeFilletWithConstantRadius(edge.Get(), 1, 1.0, constant.Out()), S_OK);
  EXPECT_EQ(ZYLIEdgeFillet_var(FeatureOf(constant).Get())->GetPropagation(), 0);
}

// The fillet command journals its new fillet with a reference naming
// nothing: the factory still makes a constant fillet (radius and
// propagation given), which takes its edges next.
TEST_F(DressUps, AConstantFilletMadeWithoutAnEdgeIsConstantAndTakesEdgesLater) {
  for (const int32_t propagation : {1, 0}) {
    ZYLMOConstRadEdgeFillet_var fillet;
    ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithConstantRadius(GetNullReference().Get(), propagation, 4.0,
                                                                  fillet.Out()),
              S_OK)
        << propagation;
    ASSERT_TRUE(fillet);
    ZYLIEdgeFillet_var feature(FeatureOf(fillet).Get());
    ASSERT_TRUE(feature);
    EXPECT_EQ(feature->GetFilletType(), 0);
    EXPECT_DOUBLE_EQ(feature->GetRadius(), 4.0);
    EXPECT_EQ(feature->GetPropagation(), 1 - propagation);
    EXPECT_EQ(std::unique_ptr<ZYLListVal<ZYLISpecObject_var>>(feature->GetObject())->Size(), 0);
    if (propagation == 1) {
      ASSERT_EQ(fillet->AddObjectToFillet(TopEdge(0).Get()), S_OK);
      EXPECT_EQ(std::unique_ptr<ZYLListVal<ZYLISpecObject_var>>(feature->GetObject())->Size(), 1);
    }
  }
}

TEST_F(DressUps, TheVaryingFilletCarriesItsRadiusOnTheEdgeAndAnswersOnlyAsVariable) {
  ZYLMOVarRadEdgeFillet_var variable = VariableFillet(3.0);
  ASSERT_TRUE(variable);
  const ZYLISpecObject_var feature = FeatureOf(variable);
  ZYLIEdgeFillet_var edgeFillet(feature.Get());
  EXPECT_EQ(edgeFillet->GetFilletType(), 1);
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> vertices(edgeFillet->GetVertex());
  ASSERT_TRUE(vertices);
  // The edge's two ends carry the radius.
  ASSERT_EQ(vertices->Size(), 2);
  for (int i = 1; i <= 2; ++i) EXPECT_DOUBLE_EQ(edgeFillet->GetRadiusOnVertex((*vertices)[i]), 3.0);
  // The conditions: (object, identifier) -> 1 only for the matching pair.
  ZYLMOConstRadEdgeFillet_var constantObject = ConstantFillet();
  const ZYLISpecObject_var constant = FeatureOf(constantObject);
  const ZYLISpecObject_var padFeature = FeatureOf(pad);
  struct Row {
    int (*cond)(ZYLBaseUnknown*, const IID*);
    ZYLBaseUnknown* object;
    const IID* iid;
    int expected;
  };
  const Row rows[] = {
      {ZYLMOVarRadiusEdgeFilletPreCond, feature.Get(), &ZYLMOVarRadEdgeFillet::ClassId(), 1},
      {ZYLMOVarRadiusEdgeFilletPreCond, feature.Get(), &ZYLMOConstRadEdgeFillet::ClassId(), 0},
      {ZYLMOVarRadiusEdgeFilletPreCond, constant.Get(), &ZYLMOVarRadEdgeFillet::ClassId(), 0},
      {ZYLMOCstRadiusEdgeFilletPreCond, constant.Get(), &ZYLMOConstRadEdgeFillet::ClassId(), 1},
      {ZYLMOCstRadiusEdgeFilletPreCond, constant.Get(), &ZYLMOVarRadEdgeFillet::ClassId(), 0},
      {ZYLMOCstRadiusEdgeFilletPreCond, feature.Get(), &ZYLMOConstRadEdgeFillet::ClassId(), 0},
      {ZYLMOCstRadiusEdgeFilletPreCond, padFeature.Get(), &ZYLMOConstRadEdgeFillet::ClassId(), 0},
  };
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(rows[i].cond(rows[i].object, rows[i].iid), rows[i].expected) << i;
  EXPECT_FALSE(ZYLMOConstRadEdgeFillet_var(feature.Get()));
  EXPECT_FALSE(ZYLMOVarRadEdgeFillet_var(constant.Get()));
  // The exposed object.
  for (const auto& [object, variableExpected] : {std::pair{feature, true}, {constant, false}}) {
    ZYLBaseDispatch* exposed = nullptr;
    ASSERT_EQ(ZYLMmEdgeFilletBaseAccessExt::ExposedObjectOf(object.Get(), &exposed), S_OK);
    ASSERT_NE(exposed, nullptr);
    EXPECT_EQ(ZYLMOVarRadEdgeFillet_var(exposed).Get() != nullptr, variableExpected);
    EXPECT_EQ(ZYLMOConstRadEdgeFillet_var(exposed).Get() != nullptr, !variableExpected);
    exposed->Release();
  }
}

TEST_F(DressUps, CollectionsAreLiveAndOutliveTheirOwnerSafely) {
  ZYLMOConstRadEdgeFillet_var fillet = ConstantFillet();
  ASSERT_TRUE(fillet);
  ZYLMOReferences_var objects, again, kept;
  ASSERT_EQ(fillet->get_ObjectsToFillet(objects.Out()), S_OK);
  ASSERT_EQ(fillet->get_ObjectsToFillet(again.Out()), S_OK);
  EXPECT_EQ(objects->GetImpl(0), again->GetImpl(0));  // one collection per owner
  ASSERT_EQ(fillet->get_EdgesToKeep(kept.Out()), S_OK);
  EXPECT_EQ(Count(objects.Get()), 1);
  EXPECT_EQ(Count(kept.Get()), 0);
  // An enumerator over no member.
  ZYLBaseUnknown* none = nullptr;
  ASSERT_EQ(kept->get__NewEnum(&none), S_OK);
  IEnumVARIANT_var noMembers(none);
  none->Release();
  VARIANT value;
  VariantInit(&value);
  uint32_t fetched = 7;
  EXPECT_EQ(noMembers->Next(1, &value, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  // A second edge through the fillet object: the same collection counts it.
  ASSERT_EQ(fillet->AddObjectToFillet(TopEdge(1).Get()), S_OK);
  EXPECT_EQ(Count(objects.Get()), 2);
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_I4;
  {
  // Item by position and by a member's name (the first of that name).
  ZYLMOReference_var second;
  index.lVal = 2;
  ASSERT_EQ(objects->Item(index, second.Out()), S_OK);
  ZYLISpecObject_var secondFeature;
  ASSERT_EQ(GetSpecFromReference(second.Get(), secondFeature), S_OK);
  ZYLMOReference_var byName;
  VARIANT name = ZYLMakeVariant(secondFeature->GetName());
  ASSERT_EQ(objects->Item(name, byName.Out()), S_OK);
  VariantClear(&name);
  ZYLISpecObject_var byNameFeature;
  GetSpecFromReference(byName.Get(), byNameFeature);
  ASSERT_TRUE(byNameFeature);
  index.lVal = 1;
  ZYLMOReference_var first;
  ASSERT_EQ(objects->Item(index, first.Out()), S_OK);
  ZYLISpecObject_var firstFeature;
  GetSpecFromReference(first.Get(), firstFeature);
  EXPECT_EQ(byNameFeature->GetSpecObject(), secondFeature->GetName() == firstFeature->GetName()
                                                ? firstFeature->GetSpecObject()
                                                : secondFeature->GetSpecObject());
  index.lVal = 3;
  ZYLMOReference_var past;
  EXPECT_NE(objects->Item(index, past.Out()), S_OK);
  EXPECT_FALSE(past);
  }
  {
  // The enumeration hands out both members.
  ZYLBaseUnknown* e = nullptr;
  ASSERT_EQ(objects->get__NewEnum(&e), S_OK);
  IEnumVARIANT_var members(e);
  e->Release();
  VARIANT two[2];
  ASSERT_EQ(members->Next(2, two, &fetched), S_OK);
  EXPECT_EQ(fetched, 2u);
  for (VARIANT& v : two) {
    EXPECT_EQ(v.vt, VT_DISPATCH);
    VariantClear(&v);
  }
  }
  // The journal names the property that hands the collection out.
  ZYLIGenTrac_var journal(static_cast<ZYLBaseUnknown*>(objects.Get()));
  ASSERT_TRUE(journal);
  ZYLICallTrac2_var record(journal->GiveTrace(objects.Get()), ZYLAdopt);
  ASSERT_TRUE(record);
  ZYLICallTrac2_var other(journal->GiveTrace(kept.Get()), ZYLAdopt);
  EXPECT_FALSE(other);
  // The fillet goes: the collection kept by the script answers E_FAIL.
  record = nullptr;
  // The document goes, and with it the fillet and its scripting object:
  // the collections the script kept answer E_FAIL, outputs untouched.
  fillet = nullptr;
  again = nullptr;
  pad = nullptr;
  part = nullptr;
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(kSession, 0, 0);
  int32_t n = -5;
  EXPECT_EQ(objects->get_Count(&n), E_FAIL);
  EXPECT_EQ(n, -5);
  ZYLBaseDispatch* parent = nullptr;
  EXPECT_EQ(objects->get_Parent(&parent), E_FAIL);
  EXPECT_EQ(parent, nullptr);
  ZYLMOReference_var gone;
  index.lVal = 1;
  EXPECT_EQ(objects->Item(index, gone.Out()), E_FAIL);
  EXPECT_FALSE(gone);
  EXPECT_EQ(kept->get_Count(&n), E_FAIL);
}

// Item by position reads its member in place: every position answers the
// member the fillet's own copied list holds there; positions outside the list and non-numeric ones fail.
TEST_F(DressUps, ItemByPositionAnswersTheMembersOfTheFilletsLists) {
  ZYLMOConstRadEdgeFillet_var fillet = ConstantFillet();
  ASSERT_TRUE(fillet);
  for (int i = 1; i < 3; ++i) ASSERT_EQ(fillet->AddObjectToFillet(TopEdge(i).Get()), S_OK);
  ASSERT_EQ(fillet->AddEdgeToKeep(TopEdge(3).Get()), S_OK);
  ZYLIEdgeFillet_var edgeFillet(FeatureOf(fillet).Get());
  ASSERT_TRUE(edgeFillet);
  ZYLMOReferences_var objects, kept;
  ASSERT_EQ(fillet->get_ObjectsToFillet(objects.Out()), S_OK);
  ASSERT_EQ(fillet->get_EdgesToKeep(kept.Out()), S_OK);
  struct Case {
    ZYLMOReferences* collection;
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> copy;
  } cases[] = {{objects.Get(), std::unique_ptr<ZYLListVal<ZYLISpecObject_var>>(edgeFillet->GetObject())},
               {kept.Get(), std::unique_ptr<ZYLListVal<ZYLISpecObject_var>>(edgeFillet->GetKeepEdge())}};
  EXPECT_EQ(cases[0].copy->Size(), 3);
  EXPECT_EQ(cases[1].copy->Size(), 1);
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_I4;
  for (Case& c : cases) {
    ASSERT_EQ(Count(c.collection), c.copy->Size());
    for (int i = 1; i <= c.copy->Size(); ++i) {
      index.lVal = i;
      ZYLMOReference_var member;
      ASSERT_EQ(c.collection->Item(index, member.Out()), S_OK);
      ZYLISpecObject_var feature;
      ASSERT_EQ(GetSpecFromReference(member.Get(), feature), S_OK);
      EXPECT_EQ(feature->GetSpecObject(), (*c.copy)[i]->GetSpecObject()) << i;
    }
    for (int32_t outside : {0, -1, c.copy->Size() + 1}) {
      index.lVal = outside;
      ZYLMOReference_var none;
      EXPECT_EQ(c.collection->Item(index, none.Out()), E_FAIL) << outside;
      EXPECT_FALSE(none);
    }
    VARIANT flag;
    VariantInit(&flag);
    flag.vt = VT_BOOL;
    flag.boolVal = VARIANT_TRUE;
    ZYLMOReference_var none;
    EXPECT_EQ(c.collection->Item(flag, none.Out()), E_INVALIDARG);
    EXPECT_FALSE(none);
  }
}

TEST_F(DressUps, EditsByReferenceChangeTheFilletAndLeaveNothingBehind) {
  ZYLMOConstRadEdgeFillet_var fillet = ConstantFillet();
  ASSERT_TRUE(fillet);
  ZYLIEdgeFillet_var feature(FeatureOf(fillet).Get());
  auto objects = [&] {
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> list(feature->GetObject());
    return list ? list->Size() : -1;
  };
  const int bRepsBefore = FeaturesOfType("MfBRepFeature");
  // A withdraw of an edge the fillet does not hold, then of the one it
  // holds (through a fresh reference): neither leaves its probe behind.
  EXPECT_EQ(fillet->WithdrawObjectToFillet(TopEdge(2).Get()), S_OK);
  EXPECT_EQ(objects(), 1);
  EXPECT_EQ(fillet->WithdrawObjectToFillet(TopEdge(0).Get()), S_OK);
  EXPECT_EQ(objects(), 0);
  EXPECT_EQ(FeaturesOfType("MfBRepFeature"), bRepsBefore);
  // A reference naming nothing: E_INVALIDARG, nothing changed.
  ZYLMOReference_var none = GetNullReference();
  EXPECT_EQ(fillet->AddObjectToFillet(none.Get()), E_INVALIDARG);
  EXPECT_EQ(fillet->AddEdgeToKeep(none.Get()), E_INVALIDARG);
  EXPECT_EQ(objects(), 0);
  // A sketch is no element a fillet can be featurized from.
  ZYLMOReference_var sketch;
  GetReferenceFromSpec(SketchFeature(kSquare), sketch.Out());
  EXPECT_EQ(fillet->AddObjectToFillet(sketch.Get()), E_FAIL);
  // The radius is the live parameter; the journal names it.
  ZYLMOLength_var radius;
  ASSERT_EQ(fillet->get_Radius(radius.Out()), S_OK);
  ASSERT_EQ(radius->put_Value(4.5), S_OK);
  EXPECT_DOUBLE_EQ(feature->GetRadius(), 4.5);
  ZYLIGenTrac_var journal(static_cast<ZYLBaseUnknown*>(fillet.Get()));
  ASSERT_TRUE(journal);
  ZYLICallTrac2_var record(journal->GiveTrace(radius.Get()), ZYLAdopt);
  EXPECT_TRUE(record);
  // A length of another name: no record.
  ZYLMOLimit_var limit;
  ASSERT_EQ(pad->get_FirstLimit(limit.Out()), S_OK);
  ZYLMOLength_var other;
  ASSERT_EQ(limit->get_Dimension(other.Out()), S_OK);
  ZYLICallTrac2_var none2(journal->GiveTrace(other.Get()), ZYLAdopt);
  EXPECT_FALSE(none2);
}

TEST_F(DressUps, TheChamferReadsAndSetsItsFlagsParametersAndElements) {
  ZYLMOChamfer_var chamfer;
  ASSERT_EQ(ShapeFactory()->AddNewChamfer(TopEdge(0).Get(), 1, 0, 0, 1.0, 2.0, chamfer.Out()), S_OK);
  ZYLIChamfer_var feature(FeatureOf(chamfer).Get());
  ASSERT_TRUE(feature);
  EXPECT_EQ(feature->GetPropagation(), 1);  // passed unchanged
  // (setter, getter, the feature's reading)
  struct Row {
    HRESULT (ZYLMOChamfer::*put)(int32_t);
    HRESULT (ZYLMOChamfer::*get)(int32_t*);
    int (ZYLIChamfer::*read)();
  };
  for (const Row& row : {Row{&ZYLMOChamfer::put_Mode, &ZYLMOChamfer::get_Mode, &ZYLIChamfer::GetMode},
                         Row{&ZYLMOChamfer::put_Propagation, &ZYLMOChamfer::get_Propagation,
                             &ZYLIChamfer::GetPropagation},
                         Row{&ZYLMOChamfer::put_Orientation, &ZYLMOChamfer::get_Orientation,
                             &ZYLIChamfer::GetReferenceFace}}) {
    for (int32_t code : {1, 0}) {
      EXPECT_EQ((chamfer.Get()->*row.put)(code), S_OK);
      EXPECT_EQ((feature.Get()->*row.read)(), code);
      int32_t read = -1;
      EXPECT_EQ((chamfer.Get()->*row.get)(&read), S_OK);
      EXPECT_EQ(read, code);
    }
    for (int32_t bad : {2, -1}) {
      EXPECT_EQ((chamfer.Get()->*row.put)(bad), E_FAIL);
      EXPECT_EQ((feature.Get()->*row.read)(), 0);
    }
  }
  // The live first length.
  ZYLMOLength_var length;
  ASSERT_EQ(chamfer->get_Length1(length.Out()), S_OK);
  ASSERT_EQ(length->put_Value(1.5), S_OK);
  EXPECT_DOUBLE_EQ(feature->GetLength1(), 1.5);
  // The elements: one more after an add, the same collection; a reference
  // naming nothing changes nothing.
  ZYLMOReferences_var elements;
  ASSERT_EQ(chamfer->get_ElementsToChamfer(elements.Out()), S_OK);
  EXPECT_EQ(Count(elements.Get()), 1);
  ASSERT_EQ(chamfer->AddElementToChamfer(TopEdge(1).Get()), S_OK);
  EXPECT_EQ(Count(elements.Get()), 2);
  ZYLMOReference_var none = GetNullReference();
  EXPECT_EQ(chamfer->AddElementToChamfer(none.Get()), E_INVALIDARG);
  EXPECT_EQ(Count(elements.Get()), 2);
  ASSERT_EQ(chamfer->WithdrawElementToChamfer(TopEdge(1).Get()), S_OK);
  EXPECT_EQ(Count(elements.Get()), 1);
  // The journal: the first length and the collection; another length none.
  ZYLIGenTrac_var journal(static_cast<ZYLBaseUnknown*>(chamfer.Get()));
  ASSERT_TRUE(journal);
  ZYLICallTrac2_var lengthRecord(journal->GiveTrace(length.Get()), ZYLAdopt);
  EXPECT_TRUE(lengthRecord);
  ZYLICallTrac2_var collectionRecord(journal->GiveTrace(elements.Get()), ZYLAdopt);
  EXPECT_TRUE(collectionRecord);
  ZYLMOLimit_var limit;
  ASSERT_EQ(pad->get_FirstLimit(limit.Out()), S_OK);
  ZYLMOLength_var other;
  ASSERT_EQ(limit->get_Dimension(other.Out()), S_OK);
  ZYLICallTrac2_var none2(journal->GiveTrace(other.Get()), ZYLAdopt);
  EXPECT_FALSE(none2);
}

TEST_F(DressUps, TheDraftKeepsItsFaceWithoutNeutralAndIsItsOwnSingleDomain) {
  ZYLMODraft_var draft;
  ZYLMOReference_var none = GetNullReference();
  // The face to draft stays when the neutral element names nothing.
  ASSERT_EQ(ShapeFactory()->AddNewDraft(CellReference(2, At(0, 0)).Get(), none.Get(), 0, nullptr, 0, 0, 1, 2, 5.0, 0,
                                        draft.Out()),
            S_OK);
  ZYLIDraft_var feature(FeatureOf(draft).Get());
  ASSERT_TRUE(feature);
  auto supports = [&] {
    std::unique_ptr<ZYLPrtDraftElements> list(feature->GetSupportToDraft());
    return list ? list->Size() : -1;
  };
  EXPECT_EQ(supports(), 1);
  EXPECT_FALSE(feature->GetNeutral());
  EXPECT_EQ(feature->GetMode(), 2);
  // Modes.
  EXPECT_EQ(draft->put_Mode(1), S_OK);
  EXPECT_EQ(draft->put_Mode(3), E_FAIL);
  EXPECT_EQ(feature->GetMode(), 1);
  // One domain, the draft itself, for any index.
  ZYLMODraftDomains_var domains;
  ASSERT_EQ(draft->get_DraftDomains(domains.Out()), S_OK);
  int32_t n = 0;
  ASSERT_EQ(domains->get_Count(&n), S_OK);
  EXPECT_EQ(n, 1);
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_I4;
  for (int32_t i : {1, 2}) {
    index.lVal = i;
    ZYLMODraftDomain_var domain;
    ASSERT_EQ(domains->Item(index, domain.Out()), S_OK);
    EXPECT_EQ(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(domain.Get()))->GetSpecObject(),
              FeatureOf(draft)->GetSpecObject());
  }
  index.lVal = 1;
  ZYLMODraftDomain_var domain;
  ASSERT_EQ(domains->Item(index, domain.Out()), S_OK);
  // Faces: an add then a remove of the same face through a fresh reference
  // leave the supports as they were, and no probe behind; a face that is no
  // support removes nothing.
  ZYLMOReferences_var faces;
  ASSERT_EQ(domain->get_FacesToDraft(faces.Out()), S_OK);
  EXPECT_EQ(Count(faces.Get()), 1);
  const int bReps = FeaturesOfType("MfBRepFeature");
  ASSERT_EQ(domain->AddFaceToDraft(CellReference(2, At(0, 10)).Get()), S_OK);
  EXPECT_EQ(Count(faces.Get()), 2);
  ASSERT_EQ(domain->RemoveFaceToDraft(CellReference(2, At(0, 10)).Get()), S_OK);
  EXPECT_EQ(Count(faces.Get()), 1);
  EXPECT_EQ(domain->RemoveFaceToDraft(CellReference(2, At(1, 10)).Get()), S_OK);
  EXPECT_EQ(Count(faces.Get()), 1);
  EXPECT_EQ(FeaturesOfType("MfBRepFeature"), bReps);
  // A neutral face of the solid.
  ASSERT_EQ(domain->put_NeutralElement(TopFace().Get()), S_OK);
  EXPECT_TRUE(feature->GetNeutral());
  // The journal: the domain as the first item of the domains, the faces as
  // the domain's property; the angle by name.
  ZYLIGenTrac_var journal(static_cast<ZYLBaseUnknown*>(draft.Get()));
  ASSERT_TRUE(journal);
  for (ZYLBaseUnknown* traced : {static_cast<ZYLBaseUnknown*>(domain.Get()), static_cast<ZYLBaseUnknown*>(faces.Get()),
                                 static_cast<ZYLBaseUnknown*>(domains.Get())}) {
    ZYLICallTrac2_var record(journal->GiveTrace(traced), ZYLAdopt);
    EXPECT_TRUE(record);
  }
  ZYLMOAngle_var angle;
  ASSERT_EQ(domain->get_DraftAngle(angle.Out()), S_OK);
  ZYLICallTrac2_var angleRecord(journal->GiveTrace(angle.Get()), ZYLAdopt);
  EXPECT_TRUE(angleRecord);
}

TEST_F(DressUps, FaceFilletsTakeFacesOfTheSolidAndRefuseReferencesNamingNone) {
  ZYLMOFaceFillet_var faceFillet;
  ASSERT_EQ(ShapeFactory()->AddNewFaceFillet(TopFace().Get(), CellReference(2, At(0, 0)).Get(), 2.0,
                                             faceFillet.Out()),
            S_OK);
  ZYLMOTritangentFillet_var tritangent;
  ASSERT_EQ(ShapeFactory()->AddNewTritangentFillet(CellReference(2, At(0, 0)).Get(), CellReference(2, At(0, 10)).Get(),
                                                   nullptr, tritangent.Out()),
            S_OK);
  // A face set, then read: the same cell.
  ASSERT_EQ(faceFillet->put_FirstFace(CellReference(2, At(1, 0)).Get()), S_OK);
  ZYLMOReference_var first;
  ASSERT_EQ(faceFillet->get_FirstFace(first.Out()), S_OK);
  ZYLISpecObject_var firstFeature, expected;
  GetSpecFromReference(first.Get(), firstFeature);
  GetSpecFromReference(CellReference(2, At(1, 0)).Get(), expected);
  std::vector<ZYLCell*> got, want;
  ASSERT_TRUE(ZYLIMfBRep_var(firstFeature.Get()));
  ZYLIMfBRep_var(firstFeature.Get())->GetCells(got);
  ZYLIMfBRep_var(expected.Get())->GetCells(want);
  EXPECT_EQ(got, want);
  // References naming nothing: E_INVALIDARG on both kinds, nothing changed.
  ZYLMOReference_var none = GetNullReference();
  EXPECT_EQ(faceFillet->put_SecondFace(none.Get()), E_INVALIDARG);
  EXPECT_EQ(tritangent->put_SecondFace(none.Get()), E_INVALIDARG);
  EXPECT_TRUE(ZYLITritangentFillet_var(FeatureOf(tritangent).Get())->GetFace2());
  // Never set: E_FAIL, output untouched.
  ZYLMOReference_var removed;
  EXPECT_EQ(tritangent->get_FaceToRemove(removed.Out()), E_FAIL);
  EXPECT_FALSE(removed);
  // The live radius and its journal.
  ZYLMOLength_var radius;
  ASSERT_EQ(faceFillet->get_Radius(radius.Out()), S_OK);
  ASSERT_EQ(radius->put_Value(3.0), S_OK);
  EXPECT_DOUBLE_EQ(ZYLIFaceFillet_var(FeatureOf(faceFillet).Get())->GetRadius(), 3.0);
  ZYLIGenTrac_var journal(static_cast<ZYLBaseUnknown*>(faceFillet.Get()));
  ASSERT_TRUE(journal);
  ZYLICallTrac2_var record(journal->GiveTrace(radius.Get()), ZYLAdopt);
  EXPECT_TRUE(record);
  ZYLICallTrac2_var none2(journal->GiveTrace(first.Get()), ZYLAdopt);
  EXPECT_FALSE(none2);
}

TEST_F(DressUps, TheShellsFacesAreAFaceListCollection) {
  ZYLISpecObject_var top;
  GetSpecFromReference(TopFace().Get(), top);
  ZYLListVal<ZYLISpecObject_var> faces;
  faces.Append(top);
  const ZYLISpecObject_var shell = PrtFactory()->CreateShell(faces, 1.0, 0.0);
  ASSERT_TRUE(shell);
  ZYLMOReferences_var collection(shell.Get());
  ASSERT_TRUE(collection);
  EXPECT_EQ(Count(collection.Get()), 1);
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_I4;
  index.lVal = 1;
  ZYLMOReference_var face;
  ASSERT_EQ(collection->Item(index, face.Out()), S_OK);
  ZYLISpecObject_var member;
  GetSpecFromReference(face.Get(), member);
  ASSERT_TRUE(member);
  EXPECT_EQ(member->GetSpecObject(), top->GetSpecObject());
  index.lVal = 2;
  ZYLMOReference_var past;
  EXPECT_NE(collection->Item(index, past.Out()), S_OK);
  EXPECT_FALSE(past);
}

TEST_F(DressUps, TheVariableJournalNamesTheFirstVertexWhoseRadiusMatches) {
  ZYLMOVarRadEdgeFillet_var fillet = VariableFillet(3.0);
  ASSERT_TRUE(fillet);
  ZYLMOReferences_var vertices;
  ASSERT_EQ(fillet->get_ImposedVertices(vertices.Out()), S_OK);
  ASSERT_EQ(Count(vertices.Get()), 2);
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_I4;
  index.lVal = 1;
  ZYLMOReference_var vertex;
  ASSERT_EQ(vertices->Item(index, vertex.Out()), S_OK);
  ZYLMOLength_var radius;
  ASSERT_EQ(fillet->ImposedVertexRadius(vertex.Get(), radius.Out()), S_OK);
  double value = 0;
  ASSERT_EQ(radius->get_Value(&value), S_OK);
  EXPECT_DOUBLE_EQ(value, 3.0);
  ZYLIGenTrac_var journal(static_cast<ZYLBaseUnknown*>(fillet.Get()));
  ASSERT_TRUE(journal);
  ZYLICallTrac2_var record(journal->GiveTrace(radius.Get()), ZYLAdopt);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetInterfaceName(), "ZYLMOVarRadEdgeFillet");
  EXPECT_EQ(record->GetMethodName(), "ImposedVertexRadius");
  EXPECT_EQ(record->GetCount(), 2);
  // One input, the first vertex (both radii share their parameter name):
  // the record is filled once.
  ASSERT_EQ(record->GetArgumentCount(), 1);
  const ZYLCallArgument* input = record->GetArgument(1);
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->_position, 1);
  ZYLISpecObject_var recorded, first;
  GetSpecFromReference(dynamic_cast<ZYLMOReference*>(input->_object.Get()), recorded);
  GetSpecFromReference(vertex.Get(), first);
  ASSERT_TRUE(recorded && first);
  EXPECT_EQ(recorded->GetSpecObject(), first->GetSpecObject());
  EXPECT_TRUE(record->HasResult());
}

// Shell and thickness, one table: the live thickness parameters, faces
// added and withdrawn through the object (a fresh reference withdraws the
// member standing for the same face), the same collection following, no
// B-rep feature left behind by a withdraw, and the journal naming the
// parameters and the face collection.
TEST_F(DressUps, ShellAndThicknessFacesComeAndGoThroughTheirObjects) {
  struct Kind {
    const char* name;
    std::function<ZYLBaseUnknown*(ZYLMOReference*)> make;  // the object, one reference for the caller
    std::function<HRESULT(ZYLBaseUnknown*, ZYLMOReferences**)> faces;
    std::function<HRESULT(ZYLBaseUnknown*, ZYLMOReference*)> add, withdraw;
    std::vector<std::function<HRESULT(ZYLBaseUnknown*, ZYLMOLength**)>> parameters;
    std::vector<const char*> parameterMethods;
    const char* interfaceName;
    const char* facesMethod;
  };
  auto shell = [](ZYLBaseUnknown* o) { return dynamic_cast<ZYLMOShell*>(o); };
  auto thick = [](ZYLBaseUnknown* o) { return dynamic_cast<ZYLMOThickness*>(o); };
  const Kind kinds[] = {
      {"shell",
       [&](ZYLMOReference* f) -> ZYLBaseUnknown* {
         ZYLMOShell* s = nullptr;
         EXPECT_EQ(ShapeFactory()->AddNewShell(f, 1.0, 0.5, &s), S_OK);
         return s;
       },
       [&](ZYLBaseUnknown* o, ZYLMOReferences** r) { return shell(o)->get_FacesToRemove(r); },
       [&](ZYLBaseUnknown* o, ZYLMOReference* f) { return shell(o)->AddFaceToRemove(f); },
       [&](ZYLBaseUnknown* o, ZYLMOReference* f) { return shell(o)->WithdrawFaceToRemove(f); },
       {[&](ZYLBaseUnknown* o, ZYLMOLength** l) { return shell(o)->get_InternalThickness(l); },
        [&](ZYLBaseUnknown* o, ZYLMOLength** l) { return shell(o)->get_ExternalThickness(l); }},
       {"get_InternalThickness", "get_ExternalThickness"},
       "ZYLMOShell",
       "get_FacesToRemove"},
      {"thickness",
       [&](ZYLMOReference* f) -> ZYLBaseUnknown* {
         ZYLMOThickness* t = nullptr;
         EXPECT_EQ(ShapeFactory()->AddNewThickness(f, 1.0, &t), S_OK);
         return t;
       },
       [&](ZYLBaseUnknown* o, ZYLMOReferences** r) { return thick(o)->get_FacesToThicken(r); },
       [&](ZYLBaseUnknown* o, ZYLMOReference* f) { return thick(o)->AddFaceToThicken(f); },
       [&](ZYLBaseUnknown* o, ZYLMOReference* f) { return thick(o)->WithdrawFaceToThicken(f); },
       {[&](ZYLBaseUnknown* o, ZYLMOLength** l) { return thick(o)->get_Offset(l); }},
       {"get_Offset"},
       "ZYLMOThickness",
       "get_FacesToThicken"},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    ZYLBaseUnknown_var object(kind.make(TopFace().Get()), ZYLAdopt);
    ASSERT_TRUE(object);
    const ZYLISpecObject_var feature(object.Get());
    ASSERT_TRUE(feature);
    ZYLMOReferences_var faces;
    ASSERT_EQ(kind.faces(object.Get(), faces.Out()), S_OK);
    ASSERT_EQ(Count(faces.Get()), 1);
    // Each thickness is the live parameter of its attribute.
    std::vector<ZYLMOLength_var> parameters;
    for (const auto& get : kind.parameters) {
      ZYLMOLength_var length;
      ASSERT_EQ(get(object.Get(), length.Out()), S_OK);
      ASSERT_EQ(length->put_Value(2.25), S_OK);
      ZYLMOLength_var again;
      ASSERT_EQ(get(object.Get(), again.Out()), S_OK);
      double value = 0;
      ASSERT_EQ(again->get_Value(&value), S_OK);
      EXPECT_DOUBLE_EQ(value, 2.25);
      parameters.push_back(length);
    }
    const int bReps = FeaturesOfType("MfBRepFeature");
    // A side face added: the same collection counts it.
    const Where side = At(0, 0);
    ASSERT_EQ(kind.add(object.Get(), CellReference(2, side).Get()), S_OK);
    EXPECT_EQ(Count(faces.Get()), 2);
    const int bRepsWithSide = FeaturesOfType("MfBRepFeature");
    // A face the feature does not hold: S_OK, nothing withdrawn, no probe left.
    EXPECT_EQ(kind.withdraw(object.Get(), CellReference(2, At(0, 10)).Get()), S_OK);
    EXPECT_EQ(Count(faces.Get()), 2);
    EXPECT_EQ(FeaturesOfType("MfBRepFeature"), bRepsWithSide);
    // A fresh reference to the side face withdraws the member standing for it.
    EXPECT_EQ(kind.withdraw(object.Get(), CellReference(2, side).Get()), S_OK);
    ASSERT_EQ(Count(faces.Get()), 1);
    EXPECT_EQ(FeaturesOfType("MfBRepFeature"), bReps);
    VARIANT index;
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = 1;
    ZYLMOReference_var left;
    ASSERT_EQ(faces->Item(index, left.Out()), S_OK);
    ZYLISpecObject_var leftFeature, top;
    GetSpecFromReference(left.Get(), leftFeature);
    GetSpecFromReference(TopFace().Get(), top);
    ASSERT_TRUE(leftFeature && top);
    std::vector<ZYLCell*> got, want;
    ZYLIMfBRep_var(leftFeature.Get())->GetCells(got);
    ZYLIMfBRep_var(top.Get())->GetCells(want);
    EXPECT_EQ(got, want);
    // The journal: each parameter by its method, the face collection by
    // its property, anything else none.
    ZYLIGenTrac_var journal(object.Get());
    ASSERT_TRUE(journal);
    for (size_t i = 0; i < parameters.size(); ++i) {
      ZYLICallTrac2_var record(journal->GiveTrace(parameters[i].Get()), ZYLAdopt);
      ASSERT_TRUE(record);
      EXPECT_EQ(record->GetInterfaceName(), kind.interfaceName);
      EXPECT_EQ(record->GetMethodName(), kind.parameterMethods[i]);
      EXPECT_EQ(record->GetResult()._object.Get(), static_cast<ZYLBaseUnknown*>(parameters[i].Get()));
    }
    ZYLICallTrac2_var ofFaces(journal->GiveTrace(faces.Get()), ZYLAdopt);
    ASSERT_TRUE(ofFaces);
    EXPECT_EQ(ofFaces->GetInterfaceName(), kind.interfaceName);
    EXPECT_EQ(ofFaces->GetMethodName(), kind.facesMethod);
    EXPECT_EQ(ofFaces->GetCount(), 1);
    EXPECT_TRUE(ofFaces->HasResult());
    ZYLMOLimit_var limit;
    ASSERT_EQ(pad->get_FirstLimit(limit.Out()), S_OK);
    ZYLMOLength_var other;
    ASSERT_EQ(limit->get_Dimension(other.Out()), S_OK);
    ZYLICallTrac2_var none(journal->GiveTrace(other.Get()), ZYLAdopt);
    EXPECT_FALSE(none);
    // The row leaves the block as it found it: the next row's faces are
    // named on the pad.
    journal = nullptr;
    faces = nullptr;
    parameters.clear();
    object = nullptr;
    ZYLScriptRemoveFeature(feature);
  }
}

// A chamfer edit leaves without its exit line when the reference cannot
// be featurized (it returns at once), with it otherwise.
TEST_F(DressUps, AChamferEditThatReturnsAtOnceWritesNoExitLine) {
  ZYLMOChamfer_var chamfer;
  ASSERT_EQ(ShapeFactory()->AddNewChamfer(TopEdge(0).Get(), 1, 0, 0, 1.0, 2.0, chamfer.Out()), S_OK);
  ZYLMOReference_var sketch;
  ASSERT_EQ(GetReferenceFromSpec(SketchFeature(kSquare), sketch.Out()), S_OK);
  const ZYLMOReference_var edge = TopEdge(1);
  struct Row {
    const char* method;
    std::function<HRESULT()> call;
    HRESULT result;
    bool exitLine;
  };
  const Row rows[] = {
      {"AddElementToChamfer", [&] { return chamfer->AddElementToChamfer(sketch.Get()); }, E_FAIL, false},
      {"WithdrawElementToChamfer", [&] { return chamfer->WithdrawElementToChamfer(sketch.Get()); }, E_FAIL, false},
      {"AddElementToChamfer", [&] { return chamfer->AddElementToChamfer(edge.Get()); }, S_OK, true},
      {"WithdrawElementToChamfer", [&] { return chamfer->WithdrawElementToChamfer(edge.Get()); }, S_OK, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.method);
    StartTrace();
    EXPECT_EQ(row.call(), row.result);
    const std::vector<std::string> lines = TraceLines();
    EXPECT_TRUE(Has(lines, std::string("ZYLMmChamferExt::") + row.method));
    EXPECT_EQ(Has(lines, std::string("<-- ZYLMmChamferExt::") + row.method), row.exitLine);
  }
}
