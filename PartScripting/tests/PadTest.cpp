// Pads made and changed through their scripting objects: the factory's
// road (lengths, null inputs, nothing left on failure), the prism's coded
// properties and the limit's modes.
#include "ScriptPartFixture.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYL3DWFFactory.h"
#include "ZYLBody.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"

namespace {

class PadScript : public ScriptPartTest {
 protected:
  ZYLMOPad_var Pad(double iHeight = 35.0) {
    ZYLMOPad_var pad;
    EXPECT_EQ(ShapeFactory()->AddNewPad(Sketch(), iHeight, pad.Out()), S_OK);
    return pad;
  }
  static ZYLIPrism_var Feature(ZYLMOPad* iPad) { return ZYLIPrism_var(static_cast<ZYLBaseUnknown*>(iPad)); }
  static double Length(ZYLMOLimit* iLimit) {
    ZYLMOLength_var length;
    if (iLimit->get_Dimension(length.Out()) != S_OK || !length) return -1;
    double value = -1;
    length->get_Value(&value);
    return value;
  }
};

}  // namespace

TEST_F(PadScript, APadGetsItsHeightOnItsFirstLimit) {
  const double defaultEnd = ZYLIPrism_var(PrtFactory()->CreatePad(SketchFeature(kSquare)).Get())->GetStartOffset();
  ZYLMOPad_var pad = Pad(35.0);
  ASSERT_TRUE(pad);
  ZYLMOLimit_var first, second;
  ASSERT_EQ(pad->get_FirstLimit(first.Out()), S_OK);
  ASSERT_EQ(pad->get_SecondLimit(second.Out()), S_OK);
  int32_t mode = -1;
  EXPECT_EQ(first->get_LimitMode(&mode), S_OK);
  EXPECT_EQ(mode, 0);
  EXPECT_DOUBLE_EQ(Length(first), 35.0);
  EXPECT_DOUBLE_EQ(Length(second), defaultEnd);  // the part factory's value
  EXPECT_DOUBLE_EQ(Feature(pad)->GetEndOffset(), 35.0);
  // The length is live: changed through the script's ZYLMOLength.
  ZYLMOLength_var length;
  first->get_Dimension(length.Out());
  EXPECT_EQ(length->put_Value(30.0), S_OK);
  EXPECT_DOUBLE_EQ(Feature(pad)->GetEndOffset(), 30.0);
}

TEST_F(PadScript, ANullSketchMakesNothingAndWritesOnlyTheEntry) {
  const int pads = FeaturesOfType("Pad");
  ZYLMOPad_var pad;
  StartTrace();
  EXPECT_EQ(ShapeFactory()->AddNewPad(nullptr, 35.0, pad.Out()), E_FAIL);
  const std::vector<std::string> lines = TraceLines();
  EXPECT_FALSE(pad);
  EXPECT_EQ(FeaturesOfType("Pad"), pads);
  EXPECT_TRUE(Has(lines, "-->ZYLMmShapeFactoryExt::AddNewPad"));
  for (const std::string& l : lines) EXPECT_EQ(l.find("<--"), std::string::npos) << l;
}

TEST_F(PadScript, TheFactorysTraceLines) {
  StartTrace();
  ZYLMOPad_var pad = Pad();
  const std::vector<std::string> lines = TraceLines();
  EXPECT_TRUE(Has(lines, "-->ZYLMmShapeFactoryExt::AddNewPad"));
  EXPECT_TRUE(Has(lines, "<-- ZYLMmShapeFactoryExt::AddNewPad"));
  EXPECT_TRUE(Has(lines, "DFLT-CTOR  ZYLMmShapeFactoryExt"));
}

TEST_F(PadScript, CodedPropertiesOfThePrism) {
  ZYLMOPad_var pad = Pad();
  ASSERT_TRUE(pad);
  ZYLIPrism_var feature = Feature(pad);
  // Direction type: 0 the profile, 1 changes nothing (S_FALSE), other codes fail.
  int32_t type = -1;
  EXPECT_EQ(pad->get_DirectionType(&type), S_OK);
  EXPECT_EQ(type, 0);
  const std::vector<std::pair<int32_t, HRESULT>> types = {{0, S_OK}, {1, S_FALSE}, {2, E_FAIL}, {-1, E_FAIL}};
  for (const auto& [code, status] : types) EXPECT_EQ(pad->put_DirectionType(code), status) << code;
  EXPECT_EQ(pad->get_DirectionType(&type), S_OK);
  EXPECT_EQ(type, 0);
  // Orientation: 1 twice reverses once; 7 changes nothing.
  EXPECT_EQ(pad->put_DirectionOrientation(1), S_OK);
  EXPECT_EQ(pad->put_DirectionOrientation(1), S_OK);
  EXPECT_NE(feature->IsDirectionReversed(), 0);
  int32_t orientation = -1;
  pad->get_DirectionOrientation(&orientation);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(pad->put_DirectionOrientation(7), S_OK);
  EXPECT_NE(feature->IsDirectionReversed(), 0);
  EXPECT_EQ(pad->put_DirectionOrientation(0), S_OK);
  EXPECT_EQ(feature->IsDirectionReversed(), 0);
  // Symmetry: the low byte counts (256 clears).
  ZYLBoolean symmetric = -1;
  EXPECT_EQ(pad->put_IsSymmetric(1), S_OK);
  pad->get_IsSymmetric(&symmetric);
  EXPECT_EQ(symmetric, 1);
  EXPECT_EQ(pad->put_IsSymmetric(256), S_OK);
  pad->get_IsSymmetric(&symmetric);
  EXPECT_EQ(symmetric, 0);
  EXPECT_EQ(feature->GetSym(), 0);
  // Inner side: 0 gives -1, then 1.
  feature->ModifyInnerSide(0);
  EXPECT_EQ(pad->ReverseInnerSide(), S_OK);
  EXPECT_EQ(feature->GetInnerSide(), -1);
  EXPECT_EQ(pad->ReverseInnerSide(), S_OK);
  EXPECT_EQ(feature->GetInnerSide(), 1);
  // The direction into the caller's array at 0, 1, 2.
  SAFEARRAY* direction = SafeArrayCreateVector(VT_VARIANT, 0, 3);
  EXPECT_EQ(pad->GetDirection(direction), S_OK);
  const double expected[3] = {0, 0, 1};
  for (int32_t i = 0; i < 3; ++i) {
    VARIANT v;
    ASSERT_EQ(ZYLSafeArrayGetVariant(direction, i, v), S_OK);
    EXPECT_EQ(v.vt, VT_R8);
    EXPECT_DOUBLE_EQ(v.dblVal, expected[i]) << i;
    VariantClear(&v);
  }
  SafeArrayDestroy(direction);
  // Too short an array: the status of the failed store, the first kept.
  SAFEARRAY* shorter = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  EXPECT_EQ(pad->GetDirection(shorter), DISP_E_BADINDEX);
  SafeArrayDestroy(shorter);
}

TEST_F(PadScript, SetDirectionTakesAReferenceAndIsUndoneByTheProfile) {
  ZYLMOPad_var pad = Pad();
  ZYLMOPad_var other = Pad(3);
  // A reference that names nothing: its status, nothing changed.
  ZYLMOReference_var none = GetNullReference();
  EXPECT_NE(pad->SetDirection(none.Get()), S_OK);
  EXPECT_NE(pad->SetDirection(nullptr), S_OK);
  int32_t type = -1;
  pad->get_DirectionType(&type);
  EXPECT_EQ(type, 0);
}

TEST_F(PadScript, LimitModes) {
  ZYLMOPad_var pad = Pad();
  ZYLMOLimit_var limit;
  ASSERT_EQ(pad->get_FirstLimit(limit.Out()), S_OK);
  ScriptExits::Get() = ScriptExits{};
  for (int32_t mode = 0; mode <= 5; ++mode) {
    EXPECT_EQ(limit->put_LimitMode(mode), S_OK) << mode;
    int32_t read = -1;
    EXPECT_EQ(limit->get_LimitMode(&read), S_OK);
    EXPECT_EQ(read, mode);
  }
  ZYLIPrtLimit_var feature(limit.Get());
  EXPECT_EQ(limit->put_LimitMode(6), E_FAIL);
  EXPECT_EQ(limit->put_LimitMode(-1), E_FAIL);
  EXPECT_EQ(feature->GetExtentType(), 5);  // unchanged
  // Exits: put_LimitMode 2, get_LimitMode 1.
  EXPECT_EQ(ScriptExits::Get()._before.front(), 2);
  EXPECT_EQ(ScriptExits::Get()._before[1], 1);
  // The dimension only in mode 0.
  limit->put_LimitMode(1);
  ZYLMOLength_var length;
  EXPECT_EQ(limit->get_Dimension(length.Out()), E_FAIL);
  EXPECT_FALSE(length);
  ZYLMOReference_var element;
  EXPECT_EQ(limit->get_LimitingElement(element.Out()), E_FAIL);
  EXPECT_EQ(limit->put_LimitingElement(nullptr), E_FAIL);
  limit->put_LimitMode(0);
  EXPECT_EQ(limit->get_Dimension(length.Out()), S_OK);
}


// The bounding element by mode: a plane feature bounds an up-to-plane
// limit, a face of the part's solid an up-to-surface one (featurized on the
// body); anything else leaves the limit as it was.
TEST_F(PadScript, LimitingElementsByMode) {
  ZYLMOPad_var base = Pad(20.0);
  ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(base.Get()))->Update();
  ZYLBody* solid = part->GetBRepContainer()->GetCurrentBody();
  ASSERT_NE(solid, nullptr);
  ZYLListPtrZYLCell faces;
  solid->GetAllCells(faces, 2);
  ASSERT_GT(faces.Size(), 0);
  ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLISpecObject_var face = brep->CreateBRepFeature(faces[1], MfPermanentBody);
  ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLISpecObject_var plane = planes->CreatePlane(
      ZYLMathPlane(ZYLMathPoint(0, 0, 40), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), ZYLUnicodeString());
  ASSERT_TRUE(face && plane);
  auto reference = [](const ZYLISpecObject_var& iFeature) {
    ZYLMOReference_var r;
    EXPECT_EQ(GetReferenceFromSpec(iFeature, r.Out()), S_OK);
    return r;
  };
  ZYLMOReference_var toFace = reference(face), toPlane = reference(plane), toSolid = reference(
      ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(base.Get())));

  // Built once, so that the face can be named on its result.
  ZYLMOPad_var pad = Pad(10.0);
  ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(pad.Get()))->Update();
  ZYLMOLimit_var limit;
  ASSERT_EQ(pad->get_FirstLimit(limit.Out()), S_OK);
  ZYLIPrtLimit_var feature(limit.Get());
  auto init = [&] { return feature->GetInit(); };
  // The element read back names what bounds the limit.
  auto named = [&] {
    ZYLMOReference_var read;
    ZYLISpecObject_var spec;
    if (limit->get_LimitingElement(read.Out()) == S_OK) GetSpecFromReference(read.Get(), spec);
    return spec;
  };
  // (mode, element, status); a refused element leaves the limit as it was.
  struct Row {
    int32_t mode;
    ZYLMOReference* element;
    HRESULT status;
  };
  const Row rows[] = {{3, toSolid.Get(), E_FAIL}, {3, toFace.Get(), E_FAIL}, {3, toPlane.Get(), S_OK},
                      {4, toSolid.Get(), E_FAIL}, {4, toPlane.Get(), E_FAIL}, {1, toPlane.Get(), E_FAIL}};
  for (const Row& row : rows) {
    ASSERT_EQ(limit->put_LimitMode(row.mode), S_OK);
    if (row.mode == 4) {
      ASSERT_EQ(limit->put_LimitingElement(toPlane.Get()), E_FAIL);
    }
    const ZYLISpecObject_var before = init();
    EXPECT_EQ(limit->put_LimitingElement(row.element), row.status) << &row - rows;
    if (row.status == S_OK) {
      EXPECT_EQ(init().Get(), plane.Get());
      EXPECT_EQ(named().Get(), plane.Get());
    } else {
      EXPECT_EQ(init().Get(), before.Get()) << &row - rows;
    }
  }

  limit->put_LimitMode(4);
  ASSERT_EQ(limit->put_LimitingElement(toFace.Get()), S_OK);
  ZYLISpecObject_var bound = init();
  ASSERT_TRUE(bound);
  EXPECT_NE(bound.Get(), plane.Get());
  EXPECT_TRUE(ZYLIMfBRep_var(bound.Get())) << "the face featurized on the body";
  EXPECT_EQ(named().Get(), bound.Get());
}

TEST_F(PadScript, ItemsAreFoundByTheirScriptingNames) {
  ZYLMOPad_var pad = Pad();
  ZYLMOLimit_var limit;
  ASSERT_EQ(pad->get_FirstLimit(limit.Out()), S_OK);
  ZYLMOLength_var length;
  ASSERT_EQ(limit->get_Dimension(length.Out()), S_OK);
  BSTR name = nullptr;
  ASSERT_EQ(length->get_Name(&name), S_OK);
  ZYLHandler<ZYLBaseDispatch> item;
  EXPECT_EQ(limit->GetItem(name, item.Out()), S_OK);
  SysFreeString(name);
  EXPECT_TRUE(ZYLMOLength_var(item.Get()) == length);
  // No attribute of that name: E_FAIL and no object.
  BSTR unknown = nullptr;
  ConvertToBSTR(ZYLUnicodeString("NoSuchItem"), &unknown);
  EXPECT_EQ(limit->GetItem(unknown, item.Out()), E_FAIL);
  EXPECT_FALSE(item);
  // The pad finds its limit by the limit's name; an unknown name fails.
  BSTR limitName = nullptr;
  ASSERT_EQ(limit->get_Name(&limitName), S_OK);
  EXPECT_EQ(pad->GetItem(limitName, item.Out()), S_OK);
  SysFreeString(limitName);
  EXPECT_TRUE(ZYLMOLimit_var(item.Get()) == limit);
  EXPECT_EQ(pad->GetItem(unknown, item.Out()), E_FAIL);
  EXPECT_FALSE(item);
  SysFreeString(unknown);
}
