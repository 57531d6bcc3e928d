// The feature tree of the solid features: the children each type
// shows, the icons, and the update error's geometry in the viewer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PrismCommandFixture.h"
#include "ZYLGeoFactory.h"
#include "ZYLICst.h"
#include "ZYLIDescendants.h"
#include "ZYLIIcon.h"
#include "ZYLINavigateFilter.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIVisu.h"
#include "ZYLMMTreeViewSettings.h"
#include "ZYLMetaClass.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtFeatureGeomUpdateError.h"
#include "ZYLPrtGraphNavigs.h"
#include "ZYLPrtUITrace.h"
#include "ZYLReps.h"
#include "ZYLSO.h"
#include "ZYLSpecAttribute.h"

// ---------------------------------------------------------------------------
// Test types: sub-features that filter themselves by name ("Shown..." agree),
// constraints, a boolean operation whose tool is set by the test, and
// geometry with a representation (planes; points have none).
// ---------------------------------------------------------------------------

namespace {
ZYLINavigateObject* gLastParent = nullptr;
ZYLISpecObject_var gTool;
}  // namespace

class TstNavigFilter : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int IsVisible(const ZYLINavigateObject_var& iParent) {
    gLastParent = iParent.Get();
    ZYLISpecObject_var self(GetImpl(0));
    return std::string(self->GetName().ConvertToChar()).rfind("Shown", 0) == 0 ? 1 : 0;
  }
};
ZYLImplementClass(TstNavigFilter, ZYLBaseUnknown, ZYLDataExtension, "TstNavigSub", "SolidShapingUITests");
ZYLBindInterface(ZYLINavigateFilter, TstNavigFilter);

class TstCst : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int GetCstType() { return 1; }
};
ZYLImplementClass(TstCst, ZYLBaseUnknown, ZYLDataExtension, "TstConstraint", "SolidShapingUITests");
ZYLBindInterface(ZYLICst, TstCst);

class TstBoolean : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLISpecObject_var GetTool() {
    if (std::string(ZYLISpecObject_var(GetImpl(0))->GetName().ConvertToChar()) == "Raising")
      ZYLThrow(new ZYLError(0x20001));
    return gTool;
  }
  ZYLBody* GetFirstOperand() { return nullptr; }
  ZYLBody* GetSecondOperand() { return nullptr; }
  ZYLISpecObject_var GetSpecFirstOperand() { return ZYLISpecObject_var(); }
  ZYLISpecObject_var GetSpecSecondOperand() { return ZYLISpecObject_var(); }
};
ZYLImplementClass(TstBoolean, ZYLBaseUnknown, ZYLDataExtension, "TstBool", "SolidShapingUITests");
ZYLBindInterface(ZYLIPrtBooleanOperation, TstBoolean);

class TstPlaneVisu : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLRep* BuildRep() override { return new ZYL3DBagRep; }
};
ZYLImplementClass(TstPlaneVisu, ZYLExtIVisu, ZYLDataExtension, "ZYLPlaneKRN", "SolidShapingUITests");
ZYLBindInterface(ZYLI3DGeoVisu, TstPlaneVisu);

namespace {

// The test types answer the boolean navigation and the update error as
// their late types' would; "TstNotBool" is a boolean without its interface.
[[maybe_unused]] const bool gTestTypesExtended = [] {
  ZYLPrtBooleanGraphNavig::MetaObject()->SetExtensionOf("TstBool");
  ZYLPrtBooleanGraphNavig::MetaObject()->SetExtensionOf("TstNotBool");
  return true;
}();

}  // namespace

class FeatureTreeTest : public PrismCommandTest {
 protected:
  void TearDown() override {
    gTool = NULL_var;
    gLastParent = nullptr;
    ZYLMMTreeViewSettings::GetTreeViewSettings()->SetVisuTool(0);
    unsetenv("HOLE_THREAD");
    ZYLPrtUIReadSwitches();
    PrismCommandTest::TearDown();
  }
  // An instance of a test type (its startup made on first use).
  ZYLISpecObject_var Make(const char* iType, const char* iName) {
    const ZYLUnicodeString type(iType);
    ZYLSpecObject* startup = part->LocateStartUp(type);
    if (!startup) startup = ZYLSpecObject::CreateStartUp(type, type, part);
    return ZYLISpecObject_var(startup->Instanciate(ZYLUnicodeString(iName)));
  }
  // The names of the children the feature's node shows; "null" when none
  // is answered.
  static std::vector<std::string> Children(const ZYLISpecObject_var& iFeature) {
    ZYLINavigateObject_var navigation(iFeature.Get());
    if (!navigation) return {"no navigation"};
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigation->GetChildren());
    if (!children) return {"null"};
    std::vector<std::string> names;
    for (int i = 1; i <= children->Size(); ++i) {
      ZYLISpecObject_var child((*children)[i].Get());
      names.push_back(child ? child->GetName().ConvertToChar() : "?");
    }
    return names;
  }
  static std::string Name(const ZYLISpecObject_var& iFeature) { return iFeature->GetName().ConvertToChar(); }
  static std::string Icon(const ZYLISpecObject_var& iFeature) {
    ZYLIIcon_var icon(iFeature.Get());
    if (!icon) return "no icon";
    ZYLUnicodeString name("unchanged");
    EXPECT_EQ(icon->GetIconName(name), 1);
    EXPECT_EQ(icon->SetIconName(ZYLUnicodeString("other")), E_FAIL);
    return name.ConvertToChar();
  }
};

// A pad shows its sub-features that agree (asked with the pad's own
// navigation), then its sketch, then its constraints in their order; a
// refusing sub-feature and a child without filter are not shown.
TEST_F(FeatureTreeTest, APadShowsItsFilteredSubFeaturesItsSketchAndItsConstraints) {
  ZYLISpecObject_var sketch = Sketch();
  ZYLISpecObject_var pad = Factory()->CreatePad(sketch);
  ASSERT_TRUE(pad);
  ZYLIDescendants_var descendants(pad.Get());
  ASSERT_TRUE(descendants);
  ZYLISpecObject_var first = Make("TstConstraint", "Cst.1");
  ZYLISpecObject_var shown = Make("TstNavigSub", "Shown.1");
  ZYLISpecObject_var hidden = Make("TstNavigSub", "Hidden.1");
  ZYLISpecObject_var plain = Make("TstPlain", "Plain.1");
  ZYLISpecObject_var second = Make("TstConstraint", "Cst.2");
  for (const auto& child : {first, shown, hidden, plain, second}) descendants->AddChild(child);

  EXPECT_EQ(Children(pad), (std::vector<std::string>{"Shown.1", Name(sketch), "Cst.1", "Cst.2"}));
  EXPECT_TRUE(ZYLINavigateObject_var(pad.Get())->IsEqual(gLastParent));
  EXPECT_TRUE(dynamic_cast<ZYLPrtPrismGraphNavig*>(ZYLFindExtension(pad.Get(), "ZYLPrtPrismGraphNavig")));
  // The base's identificators: the feature's name.
  std::unique_ptr<ZYLListValZYLUnicodeString> texts(ZYLINavigateObject_var(pad.Get())->GetIdentificators());
  ASSERT_EQ(texts->Size(), 1);
  EXPECT_EQ(std::string((*texts)[1].ConvertToChar()), Name(pad));
}

// A hole shows the feature its "Sketch" attribute holds, then its
// constraints.
TEST_F(FeatureTreeTest, AHoleShowsItsSketchAttribute) {
  ZYLISpecObject_var sketch = Sketch();
  ZYLISpecObject_var hole = Factory()->CreateHole(ZYLISpecObject_var(), sketch, ZYLISpecObject_var());
  ASSERT_TRUE(hole);
  ZYLIDescendants_var(hole.Get())->AddChild(Make("TstConstraint", "Cst.1"));
  EXPECT_EQ(Children(hole), (std::vector<std::string>{Name(sketch), "Cst.1"}));
}

// A rib shows its profile's first element (the sketch) and its centre
// curve's element; a slot without centre curve shows its profile only.
TEST_F(FeatureTreeTest, ARibShowsItsProfilesSketchAndItsCentreCurve) {
  ZYLISpecObject_var profile = Sketch();
  ZYLISpecObject_var curve = Sketch({{0, 0}, {0, 30}}, false, 0);
  ZYLISpecObject_var rib = Factory()->CreateRib(profile, curve);
  ASSERT_TRUE(rib);
  EXPECT_EQ(Children(rib), (std::vector<std::string>{Name(profile), Name(curve)}));
  ZYLISpecObject_var slot = Factory()->CreateSlot(profile, ZYLISpecObject_var());
  ASSERT_TRUE(slot);
  EXPECT_EQ(Children(slot), (std::vector<std::string>{Name(profile)}));
}

// A boolean operation shows its tool body with the setting on, the tool's
// own children with it off; without tool nothing; without its boolean
// interface an empty list. An error raised by the boolean interface itself
// (before the setting is read) is the caller's.
TEST_F(FeatureTreeTest, ABooleanShowsItsToolByTheTreeViewSetting) {
  ZYLISpecObject_var boolean = Make("TstBool", "Remove.1");
  EXPECT_EQ(Children(boolean), std::vector<std::string>{});

  ZYLISpecObject_var sketch = Sketch();
  ZYLISpecObject_var pad = Factory()->CreatePad(sketch);
  gTool = pad;
  ZYLMMTreeViewSettings::GetTreeViewSettings()->SetVisuTool(1);
  EXPECT_EQ(Children(boolean), (std::vector<std::string>{Name(pad)}));
  ZYLMMTreeViewSettings::GetTreeViewSettings()->SetVisuTool(0);
  EXPECT_EQ(Children(boolean), (std::vector<std::string>{Name(sketch)}));

  EXPECT_EQ(Children(Make("TstNotBool", "NotBool.1")), std::vector<std::string>{});
  EXPECT_THROW(Children(Make("TstBool", "Raising")), ZYLErrorException);
}

// A feature whose gathering meets a ZYLError answers null, not a partial
// list: here the constraint query of a pad raises.
class TstRaisingFilter : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  [[noreturn]] int IsVisible(const ZYLINavigateObject_var&) { ZYLThrow(new ZYLError(0x20001)); }
};
ZYLImplementClass(TstRaisingFilter, ZYLBaseUnknown, ZYLDataExtension, "TstRaisingSub", "SolidShapingUITests");
ZYLBindInterface(ZYLINavigateFilter, TstRaisingFilter);

TEST_F(FeatureTreeTest, AnErrorWhileGatheringAnswersNull) {
  ZYLISpecObject_var pad = Factory()->CreatePad(Sketch());
  ZYLIDescendants_var(pad.Get())->AddChild(Make("TstRaisingSub", "Raising.1"));
  EXPECT_EQ(Children(pad), (std::vector<std::string>{"null"}));
}

// Icons by kind: a threaded hole only with the thread switch on.
TEST_F(FeatureTreeTest, TheIconsFollowTheFeaturesKind) {
  ZYLISpecObject_var hole = Factory()->CreateHole(ZYLISpecObject_var(), Sketch(), ZYLISpecObject_var());
  ASSERT_TRUE(hole);
  EXPECT_EQ(Icon(hole), "I_Hole");
  ZYLINewHole_var(hole.Get())->SetThreadType(1);
  EXPECT_EQ(Icon(hole), "I_Hole");
  setenv("HOLE_THREAD", "", 1);
  ZYLPrtUIReadSwitches();
  EXPECT_EQ(Icon(hole), "I_HoleThread");
  ZYLINewHole_var(hole.Get())->SetThreadType(0);
  EXPECT_EQ(Icon(hole), "I_Hole");

  ZYLISpecObject_var constant = Factory()->CreateDefaultEdgeFillet();
  ZYLISpecObject_var variable = Factory()->CreateDefaultVarEdgeFillet();
  ZYLISpecObject_var face = Factory()->CreateDefaultFaceFillet();
  ASSERT_TRUE(constant && variable && face);
  ASSERT_EQ(ZYLIEdgeFillet_var(variable.Get())->GetFilletType(), 1);
  ASSERT_NE(ZYLIEdgeFillet_var(constant.Get())->GetFilletType(), 1);
  EXPECT_EQ(Icon(constant), "I_Fillet");
  EXPECT_EQ(Icon(variable), "I_FilletVarCub");
  EXPECT_EQ(Icon(face), "I_FilletFaceFace");
  // A pad has no icon of these.
  EXPECT_EQ(Icon(Factory()->CreatePad(Sketch())), "no icon");
}

// The update error of a pad is the feature's own (one holder for the build
// and the frame); its geometry shows in two bags, coloured 247 and 246 with
// thickness 3, each put once in the interactive set, and goes again.
TEST_F(FeatureTreeTest, AnUpdateErrorShowsItsTwoListsOfGeometryAndTakesThemAway) {
  ZYLISpecObject_var pad = Factory()->CreatePad(Sketch());
  ZYLIUpdateError_var updateError(pad.Get());
  ASSERT_TRUE(updateError);
  auto* extension =
      dynamic_cast<ZYLPrtFeatureGeomUpdateError*>(ZYLFindExtension(pad.Get(), "ZYLPrtFeatureGeomUpdateError"));
  ASSERT_NE(extension, nullptr);

  auto* error = new ZYLMfErrUpdate;
  error->SetDiagnostic(1, "first");
  error->SetDiagnostic(2, "second");
  updateError->SetUpdateError(error);
  error->Release();
  EXPECT_EQ(ZYLMfShapeFeature::Of(pad.Get())->GetUpdateError(), error);
  EXPECT_EQ(updateError->TestExistingUpdateError(), 1);
  EXPECT_EQ(std::string(updateError->GetFullDiagnostic().ConvertToChar()), "first\nsecond");

  ZYLSpecObject* feature = pad->GetSpecObject();
  ZYLGeoFactory* geometry = part->GetGeometricContainer();
  ZYLSpecAttribute* list1 =
      feature->AddAttribute(ZYLUnicodeString("listErrorGeom1"), tk_list, tk_external, ZYLUnicodeString(), sp_NEUTRAL);
  ZYLSpecAttribute* list2 =
      feature->AddAttribute(ZYLUnicodeString("listErrorGeom2"), tk_list, tk_external, ZYLUnicodeString(), sp_NEUTRAL);
  ZYLPlane* a = geometry->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLPlane* b = geometry->CreatePlane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLCartesianPoint* point = geometry->CreateCartesianPoint(ZYLMathPoint(1, 2, 3));
  feature->SetExternalObject(list1, a);
  feature->SetExternalObject(list1, point);  // no representation: not shown
  feature->SetExternalObject(list1, b);
  feature->SetExternalObject(list2, b);

  ZYLISO* iso = ZYLFrameDriver::Editor()->GetISO();
  const int before = iso->GetSize();
  updateError->BuildErrorRep();
  EXPECT_EQ(iso->GetSize(), before + 2);
  for (int list : {1, 2}) {
    ZYLPrtErrorRep* errorRep = extension->GetErrorRep(list);
    ASSERT_TRUE(iso->IsPresent(errorRep));
    auto* bag = dynamic_cast<ZYL3DBagRep*>(errorRep->GetRep());
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->GetChildCount(), list == 1 ? 2 : 1);
    // b is in both lists: the second list's colour is the last given.
    EXPECT_EQ(bag->GetChild(0)->GetColorIndex(), list == 1 ? 247 : 246);
    EXPECT_EQ(bag->GetChild(0)->GetThickness(), 3);
  }
  // Built again, the bags are replaced (the former ones freed) and the set
  // holds each error representation once.
  updateError->BuildErrorRep();
  EXPECT_EQ(iso->GetSize(), before + 2);

  updateError->UnreferenceErrorRep();
  EXPECT_EQ(iso->GetSize(), before);
  EXPECT_EQ(feature->GetAttrKeyPtr(ZYLUnicodeString("listErrorGeom1")), nullptr);
  EXPECT_EQ(feature->GetAttrKeyPtr(ZYLUnicodeString("listErrorGeom2")), nullptr);
  // Without the attributes, only the set is asked.
  updateError->UnreferenceErrorRep();
  updateError->BuildErrorRep();
  EXPECT_EQ(iso->GetSize(), before);

  updateError->UnsetUpdateError();
  EXPECT_EQ(updateError->TestExistingUpdateError(), 0);
  EXPECT_EQ(std::string(updateError->GetFullDiagnostic().ConvertToChar()), "");
}

// The form step's error: the fifth operation drops the attribute only when
// it holds an error.
TEST_F(FeatureTreeTest, TheFormErrorAttributeGoesOnlyWhenItHoldsAnError) {
  ZYLISpecObject_var pad = Factory()->CreatePad(Sketch());
  ZYLIUpdateError_var updateError(pad.Get());
  ZYLSpecObject* feature = pad->GetSpecObject();
  ZYLSpecAttribute* key = feature->AddAttribute(ZYLUnicodeString(MaFormUpdateError), tk_error, sp_NEUTRAL);
  ASSERT_NE(key, nullptr);
  updateError->UnsetFormUpdateError();
  EXPECT_NE(feature->GetAttrKeyPtr(ZYLUnicodeString(MaFormUpdateError)), nullptr);
  auto* error = new ZYLMfErrUpdate;
  feature->SetError(key, error);
  error->Release();
  updateError->SetFormUpdateError(nullptr);  // kept apart: nothing here
  EXPECT_EQ(updateError->TestFormUpdateError(), 0);
  updateError->UnsetFormUpdateError();
  EXPECT_EQ(feature->GetAttrKeyPtr(ZYLUnicodeString(MaFormUpdateError)), nullptr);
}

// A user pattern shows its first position when that is a sketch, nothing
// else of its positions.
TEST_F(FeatureTreeTest, AUserPatternShowsItsFirstPositionWhenASketch) {
  ZYLISpecObject_var pad = Factory()->CreatePad(Sketch());
  ZYLISpecObject_var points = Sketch({{1, 1}, {2, 2}}, false);
  ZYLPrtFeatureList positions;
  positions.Append(points);
  ZYLISpecObject_var user = Factory()->CreateUserPatt(pad, 3, positions, ZYLISpecObject_var());
  ASSERT_TRUE(user);
  EXPECT_EQ(Children(user), (std::vector<std::string>{Name(points)}));
  EXPECT_EQ(Icon(user), "I_UserPattern");
}
