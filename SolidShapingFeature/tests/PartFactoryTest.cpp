// The part factory on part documents: the catalog written at build time,
// the startup operations on bare containers, pads and pockets made from
// sketches, the prologue, a creation that cannot get its sub-features, the
// round trip of saved pads, and the propagation factory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ZYLCatalogWriter.h"
#include "ZYLCkeEnumType.h"
#include "ZYLCkeErrors.h"
#include "ZYLCkeParm.h"
#include "ZYLDocument.h"
#include "ZYLICatalogManager.h"
#include "ZYLICkeParm.h"
#include "ZYLIDescendants.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketch.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKRNDebug.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfPropagation.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLMetaClass.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFAxis1.h"
#include "ZYLPrtFPrism.h"
#include "ZYLPrtFPropagation.h"
#include "ZYLPrtFSimpleLimit.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFactory.h"
#include "ZYLPrtNames.h"
#include "ZYLSession.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

// A sketch standing in for the sketches of a part: its centre is (3, 4, 5).
// Its class is named apart from the late type it extends: a startup of a
// name already taken by a class would take that class.
class TestPrtSketchExt : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  int GetContourCount() { return 0; }
  void GetContour(int, ZYLIPrtContour_var&) {}
  void GetSpecPlane(ZYLISpecObject_var&) {}
  void GetGeomPlane(ZYLGeometry_var&) {}
  // Fails without writing the plane, so a caller has to test the result before using it.
  HRESULT GetPlane(ZYLMathPlane&) { return E_FAIL; }
  void GetBoundingBox(ZYLMathBox&) {}
  // Three different non-zero coordinates, so that a swapped or missing one shows up when the tests
  // read "OX", "OY" and "OZ" of the axis.
  void GetCenter(ZYLMathPoint& oCenter) { oCenter = ZYLMathPoint(3.0, 4.0, 5.0); }
  void Connect() {}
  void ManageVisibility(int) {}
  // The comma expression first clears oError, then returns 1.
  int TestValidity(int, int& oError) { return oError = 0, 1; }
};

// Ties the extension to the late type "TestPrtSketch", the type name that the fixture's Sketch()
// gives to its startup.
ZYLImplementClass(TestPrtSketchExt, ZYLSpecObjectExt, ZYLDataExtension, "TestPrtSketch", "SolidFeaturesTests");
ZYLBindInterface(ZYLIPrtSketch, TestPrtSketchExt);

// A sketch whose centre cannot be had: a pad made on it fails once its
// limits and profile are made.
class TestBrokenSketchExt : public TestPrtSketchExt {
  ZYLDeclareClass;

 public:
  // Replaces the centre by an error. The contour, plane and validity answers stay those of the
  // base class, so a creation gets as far as asking for the centre.
  void GetCenter(ZYLMathPoint&) {
    ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  }
};

ZYLImplementClass(TestBrokenSketchExt, TestPrtSketchExt, ZYLDataExtension, "TestBrokenSketch", "SolidFeaturesTests");
ZYLBindInterface(ZYLIPrtSketch, TestBrokenSketchExt);

namespace {

namespace fs = std::filesystem;

// Returns a std::string of its own, so the result stays valid after iText is gone.
std::string Text(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

// A null feature gives null, so calls can be nested, as in reading the "Direction" of an axis that
// may be missing. Null does not tell an unknown attribute from one without a value.
ZYLSpecObject* Value(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  return key ? iFeature->GetSpecObject(key) : nullptr;
}
// The value -999 stands for a missing feature or attribute. No test expects it, so a missing
// attribute fails the comparison instead of passing for a real 0.
double Real(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  return key ? iFeature->GetDouble(key) : -999.0;
}
int Integer(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  return key ? iFeature->GetInteger(key) : -999;
}
// The length parameter of a limit (null when none).
ZYLCkeParm* LengthOf(ZYLSpecObject* iLimit) {
  // Goes through the limit's interface instead of reading an attribute by name, so the same helper
  // serves pads, whose parameter is called "Length", and pockets, whose parameter is called
  // "Depth".
  ZYLIPrismLimit_var limit(static_cast<ZYLBaseUnknown*>(iLimit));
  ZYLICkeParm_var length = limit ? limit->GetOffsetParm() : ZYLICkeParm_var();
  return length ? length->GetParm() : nullptr;
}

// Runs the action and turns its outcome into a number: 0 when nothing is raised, the error's id
// for a ZYLCkeInputError, and 1 for another ZYLErrorException. Exceptions of other types pass
// through.
uint32_t CkeErrorOf(const std::function<void()>& iAction) {
  try {
    iAction();
  } catch (ZYLErrorException& e) {
    return e.Peek()->IsAKindOf(ZYLCkeInputError::ClassName()) ? e.Peek()->GetId() : 1;
  }
  return 0;
}

// Names of the direct descendants, in the order listed. A feature that answers ZYLIDescendants
// lists its own; for the others the general listing function is used.
std::vector<std::string> Children(ZYLSpecObject* iFeature) {
  ZYLListVal<ZYLISpecObject_var> children;
  if (ZYLIDescendants_var descendants = ZYLIDescendants_var(static_cast<ZYLBaseUnknown*>(iFeature)))
    descendants->ListChildren(nullptr, children);
  else
    ZYLMfListDescendants(iFeature, nullptr, children);
  std::vector<std::string> names;
  // These lists count from 1, so the loop runs up to and including Size().
  for (int i = 1; i <= children.Size(); ++i) names.push_back(Text(children[i]->GetName()));
  return names;
}

// A catalog like the build's but without the limit types, in a folder of
// its own (the "Limit" builder does not build "SimpleLimit").
const char* FillWithoutLimit(ZYLFeatContainer* iFeatures) {
  // The internal feature type has to come first: the prism, axis and profile startups are not
  // built in a container that lacks it.
  ZYLMfMakeStartUp(iFeatures, MfInternalFeature);
  ZYLPrtFPrism().CreatePrismStartUp(iFeatures, strPad);
  ZYLPrtFPrism().ModifyPrismStartUp(iFeatures);
  ZYLPrtFAxis1().CreateAxis1StartUp(iFeatures);
  ZYLPrtFProfile().CreateProfileStartUp(iFeatures);
  return nullptr;
}

// Gives each test a new session holding one empty part document, and the catalog folder in the
// environment. The catalog without limits is written once for the whole suite, because the tests
// only read it. Tests that need another catalog change the environment variable before their first
// creation.
class PartFactoryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the name keeps two runs at the same time from sharing, and then deleting,
    // one folder.
    _noLimitFolder = fs::temp_directory_path() / ("prtfactory_nolimit_" + std::to_string(::getpid()));
    fs::create_directories(_noLimitFolder);
    const std::string file = (_noLimitFolder / "SolidShaping.feat").string();
    // The writer takes arguments in the form of main, as writable characters, so the path is
    // copied into a vector and given its closing null by hand.
    std::vector<char> program(file.begin(), file.end());
    program.push_back('\0');
    char name[] = "PartFactoryTest";
    char* argv[] = {name, program.data()};
    ASSERT_EQ(ZYLWriteStartupCatalog(name, 2, argv, FillWithoutLimit), 0);
  }
  static void TearDownTestSuite() {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(_noLimitFolder, ec);
  }
  void SetUp() override {
    // The call switches the check on and returns the former setting, which TearDown puts back.
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    _folder = fs::temp_directory_path() / ("prtfactory_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(_folder);
    // Setting the variable here does not open the catalog. It takes effect when a factory call
    // opens it, which is why a test can still point it to another folder after SetUp.
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    NewSession();
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
  }
  // The session is closed before the folder goes, as a test may have saved or loaded documents
  // there. The link check is restored last, so that closing still runs under it.
  void TearDown() override {
    CloseSession();
    unsetenv("ZYLGraphicPath");
    std::error_code ec;
    fs::remove_all(_folder, ec);
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  // The factory handle is emptied first, since it refers to the part about to be deleted with the
  // models. Also works when no session is open, as NewSession calls it at the start of each test.
  // It does not reset document and part: they have to be set again before their next use.
  void CloseSession() {
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  // Closes what is open first, so the fixed session name is free again. The reopening test relies
  // on this to lose all the objects of the first session.
  void NewSession() {
    CloseSession();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
  }
  // Made on first use and kept. CloseSession empties it, so after a new session the next call
  // takes the factory of the part that is then current.
  ZYLIPrtFactory_var Factory() {
    if (!factory) factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    return factory;
  }
  // The startup is created in the part on the first call and found again afterwards. Each call
  // makes a new instance, asked for under the same name "Sketch.1".
  ZYLISpecObject_var Sketch() {
    ZYLSpecObject* startup = part->LocateStartUp(ZYLUnicodeString("TestPrtSketch"));
    if (!startup) startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestPrtSketch"),
                                                         ZYLUnicodeString("TestPrtSketch"), part);
    return ZYLPrtFHandler(startup->Instanciate(ZYLUnicodeString("Sketch.1"), part));
  }
  // The object that carries the creation release attribute written by the prologue.
  ZYLSpecObject* Holder() { return part->GetDefaultValueHolder(); }
  int CatalogCount() {
    // The list returned belongs to the caller, hence the unique_ptr. A null list counts as no
    // catalog.
    std::unique_ptr<ZYLListValZYLUnicodeString> names(
        ZYLICatalogManager_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0))->ListCatalog());
    return names ? names->Size() : 0;
  }

  static constexpr const char* kSession = "part factory session";
  static fs::path _noLimitFolder;
  fs::path _folder;
  // As a member it is built before SetUp and destroyed after TearDown, so it outlives the session
  // of its test.
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;

 private:
  int _previousCheck = 0;
};
fs::path PartFactoryTest::_noLimitFolder;

// Looks up each type by name from the part and compares its supertype, its own attributes and, for
// the enumerated types, its values.
TEST_F(PartFactoryTest, TheCatalogHoldsEachStartUpWithItsSupertypeAttributesAndEnumerations) {
  // Opened explicitly, since no feature is created here and nothing else would have opened it.
  Factory()->OpenCatalog();
  // Only attributes a type adds itself are listed. "Limit", for example, has just "Length" here,
  // since "Type" and "Init" come from its supertype "SimpleLimit".
  const struct {
    const char* type;
    const char* super;
    std::vector<std::string> attributes;  // in the order declared
  } rows[] = {
      {"Prism", MfFormFeature, {"Sketch", "Direction", "EndLimit", "StartLimit", "Sym", "SymRel", "Profile"}},
      {"Pad", "Prism", {}},
      {"Pocket", "Prism", {}},
      {"Direction", MfInternalFeature, {"DX", "DY", "DZ"}},
      {"Axis1", MfInternalFeature, {"OX", "OY", "OZ", "Direction", "Rev"}},
      {"Profile", MfInternalFeature, {"ProfileList"}},
      {"CenterCurve", MfInternalFeature, {"Item"}},
      {"SimpleLimit", MfInternalFeature, {"Type", "Init"}},
      {"Limit", "SimpleLimit", {"Length"}},
      {"EdgeTangencyPropagation", MfPropagation, {}},
      {"EdgeMinimalPropagation", MfPropagation, {}},
      {"HoleLimit", "Limit", {"BottomAngle"}},
      {"Hole",
       MfFormFeature,
       {"Type", "BottomType", "ThreadType", "AnchorType", "Sketch", "Profile", "Direction", "Rev", "StartLimit",
        "EndLimit", "Diameter", "TypeObject", "ThreadDepth", "Support", "RefPlane"}},
      {"HoleSimpleType", MfInternalFeature, {}},
      {"HoleTaperedType", "HoleSimpleType", {"Angle"}},
      {"HoleCounterSunkType", "HoleSimpleType", {"Angle", "Depth"}},
      {"HoleCounterBoredType", "HoleSimpleType", {"Diameter", "Depth"}},
      {"HoleCounterDrilledType", "HoleSimpleType", {"Diameter", "Depth", "Angle"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    ZYLSpecObject* startup = ZYLPrtFFindStartUp(part, ZYLUnicodeString(row.type));
    ASSERT_NE(startup, nullptr);
    // The startup must be found in the catalog's own container, not copied or rebuilt in the part.
    EXPECT_NE(startup->GetFeatContainer(), static_cast<ZYLFeatContainer*>(part));  // the catalog's
    ASSERT_NE(startup->GetSuperTypePtr(), nullptr);
    EXPECT_EQ(Text(startup->GetSuperTypePtr()->GetTypeName()), row.super);
    ZYLListPtrZYLSpecAttribute keys;
    startup->ListAttrKeys(keys);
    std::vector<std::string> own;
    ZYLSpecAttribute* superKey = nullptr;
    for (ZYLSpecAttribute* key : keys) {
      const std::string name = Text(key->GetName());
      // A key that the supertype also knows is inherited and left out. For "Limit", "Type" and
      // "Init" are found on "SimpleLimit" and skipped, which leaves "Length".
      superKey = startup->GetSuperTypePtr()->GetAttrKeyPtr(key->GetName());
      if (!superKey) own.push_back(name);
    }
    EXPECT_EQ(own, row.attributes);
  }
  // Both default to 0. A missing attribute would give -999 and fail.
  EXPECT_EQ(Integer(ZYLPrtFFindStartUp(part, strPrism), "Sym"), 0);
  EXPECT_EQ(Integer(ZYLPrtFFindStartUp(part, strAxis1), "Rev"), 0);
  // The values are compared in order and to the letter, including the space that ends "Up To Last
  // ". The three types differ in their first value, which is the one at index 0.
  const struct {
    const char* type;
    std::vector<std::string> values;
  } enums[] = {
      {"SweepLimitType", {"None", "Up To Next", "Up To Last ", "Up To Plane", "Up To Surface"}},
      {"PrismLimitType", {"Dimension", "Up To Next", "Up To Last ", "Up To Plane", "Up To Surface"}},
      {"HoleLimitType", {"Blind", "Up To Next", "Up To Last ", "Up To Plane", "Up To Surface", "Thru Next"}},
  };
  for (const auto& row : enums)
    EXPECT_EQ(ZYLCkeEnumTypeValues(ZYLPrtFFindStartUp(part, ZYLUnicodeString(row.type))), row.values) << row.type;
}

TEST_F(PartFactoryTest, StartUpOperationsBuildOnlyWhatIsMissingAndNothingWithoutInternalFeatures) {
  // A bare container with the internal features' type.
  ZYLFeatContainer* bare = new ZYLFeatContainer;
  // This type is the only thing the prism and limit startups need to find. The form feature type
  // is absent here and gets built along with the prism.
  ZYLMfMakeStartUp(bare, MfInternalFeature);
  // A name other than those of the prism and the pad gives the pocket, so "Other" returns the
  // startup "Pocket". This one call also leaves "Prism" and "Pad" in the container.
  ZYLISpecObject_var pocket = ZYLPrtFPrism().CreatePrismStartUp(bare, ZYLUnicodeString("Other"));
  ASSERT_TRUE(pocket);
  EXPECT_EQ(Text(pocket->GetSpecObject()->GetTypeName()), "Pocket");
  EXPECT_EQ(Text(bare->LocateStartUp(strPrism)->GetAttrKeyPtr(strSymRel)->GetTypeName()), "RelationSymetric");
  for (const char* type : {"Prism", "Pad", "Pocket", MfFormFeature}) EXPECT_NE(bare->LocateStartUp(ZYLUnicodeString(type)), nullptr) << type;
  // Found again: nothing more is built.
  EXPECT_EQ(ZYLPrtFPrism().CreatePrismStartUp(bare, strPrism)->GetSpecObject(), bare->LocateStartUp(strPrism));
  // The same object must come back, which shows that the existing startup is reused and not
  // replaced by a second one of the same name.
  EXPECT_EQ(ZYLPrtFPrism().CreatePrismStartUp(bare, strPad)->GetSpecObject(), bare->LocateStartUp(strPad));
  ZYLISpecObject_var limit = ZYLPrtFSimpleLimit().CreateLimitStartUp(bare);
  EXPECT_EQ(ZYLPrtFSimpleLimit().CreateLimitStartUp(bare)->GetSpecObject(), limit->GetSpecObject());
  // A limit made on it: its "Type" is the sweep limit type's parameter, valued to its first value.
  ZYLICkeParmFactory_var parms(static_cast<ZYLBaseUnknown*>(bare));
  // Making a limit needs parameters. When the bare container has no parameter factory, this part
  // of the test is skipped.
  if (parms && parms->GetFactory()) {
    ZYLISpecObject_var made = ZYLPrtFSimpleLimit().CreateLimit(bare, strSweepLimitType);
    ASSERT_TRUE(made);
    ZYLCkeParm* type = ZYLCkeParm::FromLiteral(Value(made->GetSpecObject(), "Type"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetName(), "SweepLimitType");
    // Index 0 is "None", the first value of the sweep limit type.
    EXPECT_EQ(type->ValueAsInt(), 0);
    EXPECT_EQ(Value(made->GetSpecObject(), "Init"), nullptr);
  }
  bare->Release();

  // Without MfInternalFeature: no prism, axis, profile nor limits; the centre curve has no supertype.
  ZYLFeatContainer* empty = new ZYLFeatContainer;
  EXPECT_FALSE(ZYLPrtFPrism().CreatePrismStartUp(empty, strPad));
  // The refusal must come before anything is built: a null result is not enough if a "Prism"
  // startup stays behind.
  EXPECT_EQ(empty->LocateStartUp(strPrism), nullptr);
  EXPECT_FALSE(ZYLPrtFAxis1().CreateAxis1StartUp(empty));
  EXPECT_FALSE(ZYLPrtFProfile().CreateProfileStartUp(empty));
  EXPECT_FALSE(ZYLPrtFSimpleLimit().CreateLimitStartUp(empty));
  // The enumerated type must not be left behind either when the limit startup is refused.
  EXPECT_EQ(empty->LocateStartUp(strSweepLimitType), nullptr);
  EXPECT_FALSE(ZYLPrtFLimit().CreateLimitStartUp(empty));
  // The centre curve is the exception: it is built even without the internal feature type, and
  // then simply has no supertype.
  ZYLISpecObject_var curve = ZYLPrtFCenterCurve().CreateStartUp(empty);
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->GetSpecObject()->GetSuperTypePtr(), nullptr);
  empty->Release();
}

TEST_F(PartFactoryTest, PadsAndPocketsGetTheirLimitsProfileAndAxis) {
  // Each row gives the call to make and the values expected. In the sketch-only form the numbers
  // are the defaults the factory must apply: 20 for the first length, 0 for the second and no
  // direction. The direction 1e-9 shows that only an exactly null vector counts as none.
  const struct {
    const char* name;
    bool pocket;
    bool sketch;
    bool lengths;  // else the sketch-only form (20, 0, null direction)
    double first, second, dx, dy, dz;
    bool directionFeature;  // a "Direction" sub-feature, else tied to the profile
  } rows[] = {
      {"pad on a sketch", false, true, false, 20, 0, 0, 0, 0, false},
      {"pocket on a sketch", true, true, false, 20, 0, 0, 0, 0, false},
      {"pad with lengths and direction", false, true, true, 10, 5, 0, 0, 1, true},
      {"tiny direction is not null", false, true, true, 10, 5, 0, 0, 1e-9, true},
      {"pocket with direction", true, true, true, 7, 2, 1, 0, 0, true},
      {"no sketch", false, false, true, 20, 0, 0, 0, 0, false},
  };
  // All six prisms go into the same part, so each turn also checks that the newest one takes over
  // as last and current feature.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // An empty handle is passed when there is no sketch. The prism must still be made, with an
    // empty profile and its axis at the origin.
    ZYLISpecObject_var sketch = row.sketch ? Sketch() : ZYLISpecObject_var();
    ZYLISpecObject_var prism;
    if (row.lengths)
      prism = row.pocket ? Factory()->CreatePocket(sketch, row.first, row.second, row.dx, row.dy, row.dz)
                         : Factory()->CreatePad(sketch, row.first, row.second, row.dx, row.dy, row.dz);
    else
      prism = row.pocket ? Factory()->CreatePocket(sketch) : Factory()->CreatePad(sketch);
    ASSERT_TRUE(prism);
    ZYLSpecObject* feature = prism->GetSpecObject();
    EXPECT_EQ(Text(feature->GetTypeName()), row.pocket ? "Pocket" : "Pad");
    // The parameter carries the name "Depth" for pockets and "Length" for pads, on both limits.
    const std::string parm = row.pocket ? "Depth" : "Length";
    ZYLSpecObject* end = Value(feature, "EndLimit");
    ZYLSpecObject* start = Value(feature, "StartLimit");
    ASSERT_TRUE(end && start);
    // The attribute and the feature in it have different names: "EndLimit" holds "FirstLimit" and
    // "StartLimit" holds "SecondLimit".
    EXPECT_EQ(Text(end->GetName()), "FirstLimit");
    EXPECT_EQ(Text(start->GetName()), "SecondLimit");
    // The first length goes to the end limit and the second to the start limit. For the row with
    // 10 and 5, "EndLimit" answers 10 and "StartLimit" answers 5.
    for (auto [limit, length] : {std::pair{end, row.first}, std::pair{start, row.second}}) {
      ZYLIPrismLimit_var prismLimit(static_cast<ZYLBaseUnknown*>(limit));
      ASSERT_TRUE(prismLimit);
      EXPECT_DOUBLE_EQ(prismLimit->GetOffset(), length);
      EXPECT_EQ(prismLimit->GetOffsetParm()->GetName(), parm);
      EXPECT_EQ(prismLimit->GetExtentType(), 0);
    }
    ZYLSpecObject* axis = Value(feature, "Direction");
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(Text(axis->GetName()), "Direction");
    // Scales the sketch centre: with a sketch the axis starts at (3, 4, 5), without one at (0, 0,
    // 0).
    const double origin = row.sketch ? 1.0 : 0.0;
    EXPECT_EQ(Real(axis, "OX"), 3.0 * origin);
    EXPECT_EQ(Real(axis, "OY"), 4.0 * origin);
    EXPECT_EQ(Real(axis, "OZ"), 5.0 * origin);
    ZYLSpecObject* profile = Value(feature, "Profile");
    ASSERT_NE(profile, nullptr);
    ZYLSpecObject* direction = Value(axis, "Direction");
    if (row.directionFeature) {
      ASSERT_NE(direction, nullptr);
      EXPECT_EQ(Text(direction->GetTypeName()), "Direction");
      EXPECT_EQ(Real(direction, "DX"), row.dx);
      EXPECT_EQ(Real(direction, "DY"), row.dy);
      EXPECT_EQ(Real(direction, "DZ"), row.dz);
      // A given direction is taken as it is, for a pocket too: the axis is not reversed.
      EXPECT_EQ(Integer(axis, "Rev"), 0);
      EXPECT_EQ(Children(axis), std::vector<std::string>{Text(direction->GetName())});
    } else {
      // Without a direction the axis points to the profile itself, the very same object. Then
      // "Rev" tells the two kinds apart: 0 for a pad and 1 for a pocket, which so runs the
      // opposite way.
      EXPECT_EQ(direction, profile);
      EXPECT_EQ(Integer(axis, "Rev"), row.pocket ? 1 : 0);
    }
    EXPECT_EQ(ZYLIPrtProfile_var(static_cast<ZYLBaseUnknown*>(profile))->GetElementCount(), row.sketch ? 1 : 0);
    // The prism's own "Sketch" stays without a value. The sketch is reached through the profile,
    // which lists it as its one element.
    EXPECT_EQ(Value(feature, "Sketch"), nullptr);
    EXPECT_EQ(Integer(feature, "Sym"), 0);
    // The symmetry between the lengths, made inactive: the lengths stay.
    ZYLSpecObject* symRel = Value(feature, "SymRel");
    ASSERT_NE(symRel, nullptr);
    EXPECT_EQ(Text(symRel->GetName()), "SymRel");
    EXPECT_EQ(Text(symRel->GetTypeName()), "RelationSymetric");
    ZYLICkeRelation_var relation(static_cast<ZYLBaseUnknown*>(symRel));
    ASSERT_TRUE(relation && relation->GetRelation());
    EXPECT_EQ(relation->IsActive(), 0);
    const ZYLCkeRelation& sym = *relation->GetRelation();
    // The parameters are compared by address, so the relation must be tied to the very parameters
    // that the limits answer, not to copies with equal values.
    EXPECT_EQ(sym.GetInputs(), std::vector<ZYLCkeParm*>{LengthOf(end)});
    EXPECT_EQ(sym.GetOutput(), LengthOf(start));
    EXPECT_EQ(std::vector<std::string>({sym.GetComment(), sym.GetFamily()}),
              std::vector<std::string>({"comment", "family"}));
    // With factor 1 and offset 0 the output equals the input when the relation is active. It is
    // inactive here, so a first length of 20 leaves the second at 0.
    EXPECT_EQ(std::vector<double>({sym.GetFactor(), sym.GetOffset()}), std::vector<double>({1.0, 0.0}));
    EXPECT_EQ(LengthOf(start)->GetUserAccess(), ZYLCkeEditable);
    // Order counts in this comparison. The sketch is not a child of the prism, and neither is the
    // direction feature, which belongs to the axis.
    EXPECT_EQ(Children(feature), (std::vector<std::string>{"Direction", "FirstLimit", "SecondLimit", "SymRel",
                                                           Text(profile->GetName())}));
    // In the procedural view: last of the main tool and the part's current feature.
    EXPECT_EQ(part->GetPrtPart()->GetMainTool()->GetLastFeature(), feature);
    EXPECT_EQ(part->GetPrtPart()->GetCurrentFeature(), feature);
  }
}

// Activating a pad's "SymRel" makes its second length follow the first and
// refuse edits; deactivating it frees the second length, which keeps its
// value.
TEST_F(PartFactoryTest, APadsSecondLengthFollowsTheFirstOnlyWhileItsRelationIsActive) {
  // The second length goes through 3, then 12 on activation, 15 when the first changes, 4 once it
  // is free, and stays at 4 when the first becomes 6.
  ZYLISpecObject_var pad = Factory()->CreatePad(Sketch(), 12.0, 3.0, 0, 0, 1);
  ASSERT_TRUE(pad);
  ZYLSpecObject* feature = pad->GetSpecObject();
  ZYLCkeParm* first = LengthOf(Value(feature, "EndLimit"));
  ZYLCkeParm* second = LengthOf(Value(feature, "StartLimit"));
  ZYLICkeRelation_var relation(static_cast<ZYLBaseUnknown*>(Value(feature, "SymRel")));
  ASSERT_TRUE(first && second && relation);
  relation->Activate();
  EXPECT_EQ(relation->IsActive(), 1);
  EXPECT_EQ(second->Value(), 12.0);
  EXPECT_EQ(second->GetUserAccess(), ZYLCkeDriven);
  first->Valuate(15.0);
  // Read through the limit this time, to show that the driven value is what the feature itself
  // answers, not only what the parameter holds.
  EXPECT_DOUBLE_EQ(ZYLIPrismLimit_var(static_cast<ZYLBaseUnknown*>(Value(feature, "StartLimit")))->GetOffset(), 15.0);
  // An edit of a driven parameter raises this input error, and the length is still 15 after the
  // relation is switched off.
  EXPECT_EQ(CkeErrorOf([&] { second->Valuate(4.0); }), ZYLCkeInputError::DrivenParameter);
  relation->Deactivate();
  EXPECT_EQ(relation->IsActive(), 0);
  EXPECT_EQ(second->Value(), 15.0);
  EXPECT_EQ(CkeErrorOf([&] { second->Valuate(4.0); }), 0u);
  first->Valuate(6.0);
  EXPECT_EQ(second->Value(), 4.0);
}

// A relation handed to a creation that fails leaves the container with the
// rest, and no longer drives its output even when it was activated.
TEST_F(PartFactoryTest, ARelationOfAFailedCreationGoesWithIt) {
  ZYLCkeParmFactory* parms = ZYLPrtFParmFactory(part);
  ASSERT_NE(parms, nullptr);
  ZYLCkeParm* first = parms->CreateLength("First", 12.0);
  ZYLCkeParm* second = parms->CreateLength("Second", 3.0);
  // Declared outside the block that raises, so both can be examined after the creation has been
  // undone.
  ZYLSpecObject* made = nullptr;
  ZYLCkeRelation* relation = nullptr;
  EXPECT_THROW(
      {
        ZYLPrtFCreation creation;
        relation = parms->CreateRelation("SymRel", "comment", "family", first, second, 1.0, 0.0);
        made = ZYLPrtFNeeded(ZYLPrtFHandler(relation->GetFeature()), creation);
        relation->Activate();
        ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
      },
      ZYLErrorException);
  // Not null means that the relation's feature was made and handed over before the error, so the
  // checks below test the undoing and not an earlier failure.
  ASSERT_NE(made, nullptr);
  const std::vector<ZYLSpecObject*>& living = part->GetInstanceList(0);
  EXPECT_EQ(std::find(living.begin(), living.end(), made), living.end());
  EXPECT_EQ(part->FindInstanceByName(ZYLUnicodeString("SymRel")), nullptr);
  // The activation had already moved the second length from 3 to 12. Undoing the creation frees
  // the parameter but does not bring back its old value.
  EXPECT_EQ(second->Value(), 12.0);
  EXPECT_EQ(second->GetUserAccess(), ZYLCkeEditable);
  // A relation still at work would carry the 20 over to the second length.
  first->Valuate(20.0);
  EXPECT_EQ(second->Value(), 12.0);
  // Its relation cannot be switched on again.
  relation->Activate();
  EXPECT_EQ(relation->IsActive(), 0);
  EXPECT_EQ(second->Value(), 12.0);
}

TEST_F(PartFactoryTest, ThePrologueRunsOnceAndKeepsAReleaseItFinds) {
  ASSERT_TRUE(Factory()->CreatePad(Sketch()));
  // Counted after the first creation, so the catalog opened by the prologue is included and a
  // second opening would raise the number.
  const int catalogs = CatalogCount();
  ZYLSpecAttribute* key = Holder()->GetAttrKeyPtr(strCreationRelease);
  ASSERT_NE(key, nullptr);
  int release = 0, level = 0;
  ZYLIPartDoc_var(document)->GetReleaseNumbers(release, level);
  // The attribute receives the second of the two numbers, the level, not the release.
  EXPECT_EQ(Holder()->GetInteger(key), level);
  ZYLIMfPropagationFactory* registered = ZYLMfPropagFactManagerOf(part)->Find(strPrtPropagationFactory.Std());
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(Text(registered->GetFactoryName()), "PrtPropagationFactory");
  // Stands for a part that already records another release. The next creation must leave the 7
  // alone.
  Holder()->SetInteger(key, 7);
  ASSERT_TRUE(Factory()->CreatePocket(Sketch()));
  EXPECT_EQ(CatalogCount(), catalogs);
  // The same address shows that the propagation factory was not registered again in place of the
  // first.
  EXPECT_EQ(ZYLMfPropagFactManagerOf(part)->Find(strPrtPropagationFactory.Std()), registered);
  EXPECT_EQ(Holder()->GetInteger(key), 7);
  // The feature kinds made elsewhere answer nothing, after the prologue.
  EXPECT_FALSE(Factory()->CreatePositiveLoft());
}

TEST_F(PartFactoryTest, WithoutItsCatalogTheFactoryMakesNothing) {
  // The test's own folder is empty, so no catalog is found. The variable must change before the
  // first creation, because nothing has opened the catalog yet.
  setenv("ZYLGraphicPath", _folder.c_str(), 1);
  EXPECT_FALSE(Factory()->CreatePad(Sketch()));
  EXPECT_FALSE(Factory()->CreateLimit(10.0));
  // The prologue must stop before it records a release: a part that could not get its catalog
  // stays unmarked.
  EXPECT_EQ(Holder()->GetAttrKeyPtr(strCreationRelease), nullptr);
  EXPECT_TRUE(part->GetPrtPart()->GetMainTool()->GetFeatures().empty());
  // A type no catalog holds is looked up, never built.
  EXPECT_FALSE(ZYLPrtFPrism().CreatePrism(part, ZYLUnicodeString("NoSuchPrism"), Sketch()));
}

TEST_F(PartFactoryTest, APadWhoseLimitCannotBeMadeRaisesAndLeavesNothing) {
  // This catalog has prisms, axes and profiles but no limits, so the prologue succeeds and the
  // failure comes later, inside the pad's creation.
  setenv("ZYLGraphicPath", _noLimitFolder.c_str(), 1);
  // Asked for directly, a limit that cannot be made gives an empty handle. Inside a pad the same
  // lack raises an error, as checked next.
  EXPECT_FALSE(Factory()->CreateLimit(10.0));
  // Both keep these starting values if nothing is raised, so the comparisons after the try block
  // also fail when the error does not come.
  uint32_t id = 0;
  std::string key;
  try {
    Factory()->CreatePad(Sketch());
  } catch (ZYLErrorException& e) {
    EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLPrtInternalError::ClassName())) << e.Peek()->IsA();
    id = e.Peek()->GetId();
    key = e.Peek()->GetMsgId();
  }
  EXPECT_EQ(id, 0x20001u);
  EXPECT_EQ(key, "PrtInt1");
  EXPECT_TRUE(part->GetPrtPart()->GetMainTool()->GetFeatures().empty());
  EXPECT_EQ(part->GetPrtPart()->GetCurrentFeature(), nullptr);
  // Neither the pad nor what was made for it before the limit failed.
  std::vector<std::string> living;
  // The instance list may hold null entries, which are skipped.
  for (ZYLSpecObject* feature : part->GetInstanceList(0))
    if (feature) living.push_back(Text(feature->GetTypeName()));
  // The sketch is not looked for here: it was made before the pad was asked for, so undoing the
  // pad does not concern it.
  for (const char* type : {"Pad", "Profile", "Axis1", "Direction"})
    EXPECT_EQ(std::count(living.begin(), living.end(), std::string(type)), 0) << type;
}

TEST_F(PartFactoryTest, APadFailingAfterItsLimitsLeavesNoneOfTheirParameters) {
  // Counts the living instances of a type. A null name counts them all; a name restricts the count
  // to the parameters or relations called so, whatever others of that type the part holds.
  auto living = [this](const char* iType, const char* iName) {
    int count = 0;
    for (ZYLSpecObject* feature : part->GetInstanceList(0))
      if (feature && Text(feature->GetTypeName()) == iType && (!iName || Text(feature->GetName()) == iName)) ++count;
    return count;
  };
  // Sketch() only makes the working kind, so the startup of the broken one is created here by
  // hand.
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestBrokenSketch"),
                                                        ZYLUnicodeString("TestBrokenSketch"), part);
  const ZYLISpecObject_var broken = ZYLPrtFHandler(startup->Instanciate(ZYLUnicodeString("Broken.1"), part));
  // The error comes when the axis asks for the centre, at which point the limits, their parameters
  // and the profile already exist and have to be removed.
  EXPECT_THROW(Factory()->CreatePad(broken), ZYLErrorException);
  const struct {
    const char* type;
    const char* name;
  } gone[] = {{"Pad", nullptr},        {"Limit", nullptr},          {"Profile", nullptr},
              {"CkeLength", "Length"}, {"CkeEnum", "PrismLimitType"}, {"RelationSymetric", nullptr}};
  for (const auto& g : gone) EXPECT_EQ(living(g.type, g.name), 0) << g.type;
  // A pad made afterwards has its own parameters, and only those.
  ASSERT_TRUE(Factory()->CreatePad(Sketch()));
  // One length and one limit type for each of the two limits, and a single relation between them.
  // Leftovers of the failed pad would make these counts higher.
  EXPECT_EQ(living("CkeLength", "Length"), 2);
  EXPECT_EQ(living("CkeEnum", "PrismLimitType"), 2);
  EXPECT_EQ(living("RelationSymetric", "SymRel"), 1);
}

TEST_F(PartFactoryTest, PropagationFactoryListsAndMakesItsTwoTypes) {
  ZYLPrtFPropagationFactory propagations;
  ZYLListVal<ZYLUnicodeString> types;
  // The list is filled beforehand to show that its contents are replaced: the result is 2 names,
  // not 5.
  for (const char* name : {"a", "b", "c"}) types.Append(ZYLUnicodeString(name));
  EXPECT_EQ(propagations.ListPropagationTypes(types), 2);
  ASSERT_EQ(types.Size(), 2);
  EXPECT_EQ(Text(types[1]), "EdgeTangencyPropagation");
  EXPECT_EQ(Text(types[2]), "EdgeMinimalPropagation");
  // The part gets the two types from its catalog, unlike the bare container further down, where
  // they have to be built.
  Factory()->OpenCatalog();
  for (const char* type : {"EdgeTangencyPropagation", "EdgeMinimalPropagation"}) {
    ZYLIMfPropagation_var made = propagations.CreateMfPropagation(part, ZYLUnicodeString(type));
    ASSERT_TRUE(made) << type;
    EXPECT_EQ(Text(ZYLISpecObject_var(made.Get())->GetSpecObject()->GetTypeName()), type);
    EXPECT_EQ(made->IsInitialized(), 1);
  }
  // The type name must match exactly: other case, an empty name and a trailing space all give an
  // empty handle.
  for (const char* type : {"edgetangencypropagation", "", "EdgeTangencyPropagation "})
    EXPECT_FALSE(propagations.CreateMfPropagation(part, ZYLUnicodeString(type))) << type;
  // A container without the types: made through the startups, MfPropagation too.
  ZYLFeatContainer* bare = new ZYLFeatContainer;
  ZYLIMfPropagation_var made = propagations.CreateMfPropagation(bare, strEdgeMinimalPropagation);
  EXPECT_TRUE(made);
  EXPECT_NE(bare->LocateStartUp(ZYLUnicodeString(MfPropagation)), nullptr);
  EXPECT_NE(bare->LocateStartUp(strEdgeMinimalPropagation), nullptr);
  // The handle is emptied before the container holding its feature is released.
  made = NULL_var;
  bare->Release();
}

TEST_F(PartFactoryTest, SavedPadsReopenWithTheirValuesAndDescendants) {
  // What a prism holds, by name: its descendants, limits with their
  // lengths, axis, profile with the sketches it lists.
  auto describe = [](ZYLSpecObject* iPrism) {
    // Describes the prism by names and values instead of addresses, since the result is compared
    // with that of objects loaded in another session. Order matters, because the checks below read
    // entries by index: 0 and 1 are the type and name, 2 to 6 the five children, 7 and 8 the
    // limits, 9 the relation, then the axis and the listed sketches.
    std::vector<std::string> held{Text(iPrism->GetTypeName()), Text(ZYLPrtFHandler(iPrism)->GetName())};
    for (const std::string& child : Children(iPrism)) held.push_back("child " + child);
    for (const char* name : {"EndLimit", "StartLimit"}) {
      // The length as the limit answers it: its parameter and its value.
      ZYLIPrismLimit_var limit(static_cast<ZYLBaseUnknown*>(Value(iPrism, name)));
      ZYLICkeParm_var length = limit ? limit->GetOffsetParm() : ZYLICkeParm_var();
      held.push_back(std::string(name) + " " +
                     (length ? length->GetName() + " " + length->GetMagnitude()->Name() + " " +
                                   std::to_string(limit->GetOffset())
                             : "no length"));
    }
    // The relation: its activity, and whether it reads the end limit's
    // length and drives the start limit's.
    ZYLICkeRelation_var symRel(static_cast<ZYLBaseUnknown*>(Value(iPrism, "SymRel")));
    ZYLCkeRelation* relation = symRel ? symRel->GetRelation() : nullptr;
    // Besides the activity, this records that the relation is tied to the limits' own parameters,
    // which would be lost if loading made separate ones.
    held.push_back(relation ? "SymRel active " + std::to_string(symRel->IsActive()) +
                                  (relation->GetInputs() ==
                                           std::vector<ZYLCkeParm*>{LengthOf(Value(iPrism, "EndLimit"))} &&
                                           relation->GetOutput() == LengthOf(Value(iPrism, "StartLimit"))
                                       ? " between the lengths"
                                       : " elsewhere")
                            : "no relation");
    ZYLSpecObject* axis = Value(iPrism, "Direction");
    ZYLSpecObject* profile = Value(iPrism, "Profile");
    if (axis) {
      held.push_back("axis " + std::to_string(Real(axis, "OX")) + " " + std::to_string(Real(axis, "OY")) + " " +
                     std::to_string(Real(axis, "OZ")) + " rev " + std::to_string(Integer(axis, "Rev")));
      ZYLSpecObject* direction = Value(axis, "Direction");
      // A direction equal to the profile means that the prism had no direction of its own.
      // Otherwise only "DZ" is recorded, which is 1 for the pad of this test.
      held.push_back(direction == profile ? "along the profile"
                                          : "direction " + std::to_string(Real(direction, "DZ")));
    }
    if (ZYLIPrtProfile_var listing = ZYLIPrtProfile_var(static_cast<ZYLBaseUnknown*>(profile)))
      for (int i = 1; i <= listing->GetElementCount(); ++i) {
        ZYLISpecObject_var element;
        listing->GetElement(i, element);
        // Asks the element for the sketch interface, so a reloaded sketch must still have its
        // extension and not just its name.
        const bool sketch = element && ZYLIPrtSketch_var(element.Get());
        held.push_back(element ? "lists " + Text(element->GetName()) + (sketch ? " sketch" : "") : "lists nothing");
      }
    return held;
  };
  ZYLISpecObject_var first = Factory()->CreatePad(Sketch(), 12.0, 3.0, 0, 0, 1);
  ZYLISpecObject_var second = Factory()->CreatePocket(Sketch());
  ASSERT_TRUE(first && second);
  // The pocket symmetric: its start depth follows its end depth.
  ZYLICkeRelation_var(static_cast<ZYLBaseUnknown*>(Value(second->GetSpecObject(), "SymRel")))->Activate();
  // Taken before saving, while the original objects still exist.
  const std::vector<std::string> pad = describe(first->GetSpecObject());
  const std::vector<std::string> pocket = describe(second->GetSpecObject());
  // Each profile lists its sketch; the limits answer their lengths.
  EXPECT_EQ(pad.back(), "lists Sketch.1 sketch");
  EXPECT_EQ(pad[7], "EndLimit Length LENGTH 12.000000");
  EXPECT_EQ(pad[8], "StartLimit Length LENGTH 3.000000");
  EXPECT_EQ(pad[9], "SymRel active 0 between the lengths");
  EXPECT_EQ(pocket.back(), "lists Sketch.1 sketch");
  // The pocket was made with depths 20 and 0. Activating its relation set the second to 20 as
  // well, so the next entry shows 20 too.
  EXPECT_EQ(pocket[7], "EndLimit Depth LENGTH 20.000000");
  EXPECT_EQ(pocket[8], "StartLimit Depth LENGTH 20.000000");
  EXPECT_EQ(pocket[9], "SymRel active 1 between the lengths");
  // Both handles are emptied before the session that holds their features is closed.
  first = NULL_var;
  second = NULL_var;
  const std::string path = (_folder / "Part1.ZYLPart").string();
  document->storageName(path.c_str());
  ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
  ASSERT_TRUE(fs::exists(path));

  // Deletes the models of the first session, so what is read below can only come from the file.
  // From here until part is set again, its old address must not be used.
  NewSession();
  // Defines the types of part documents in the new session before a "ZYLPart" document is created
  // by name.
  ZYLPartDocDefineTypes();
  ZYLDocument* reopened = ZYLDocument::Create("ZYLPart", "");
  reopened->storageName(path.c_str());
  ZYLIPersistent_var(reopened)->Load(path.c_str(), 0);
  part = ZYLPartDocGetPart(reopened);
  ASSERT_NE(part, nullptr);
  // The features come back in the order they were made: the pad at 0 and the pocket at 1.
  const std::vector<ZYLSpecObject*> tool = part->GetPrtPart()->GetMainTool()->GetFeatures();
  ASSERT_EQ(tool.size(), 2u);
  EXPECT_EQ(describe(tool[0]), pad);
  EXPECT_EQ(describe(tool[1]), pocket);
  // The pocket's relation drives again, the pad's does not.
  LengthOf(Value(tool[1], "EndLimit"))->Valuate(25.0);
  // The relation was saved active, so 25 on the end depth gives 25 on the start depth.
  EXPECT_EQ(LengthOf(Value(tool[1], "StartLimit"))->Value(), 25.0);
  LengthOf(Value(tool[0], "EndLimit"))->Valuate(25.0);
  // The pad's relation was saved inactive, so its second length keeps the 3 it was made with.
  EXPECT_EQ(LengthOf(Value(tool[0], "StartLimit"))->Value(), 3.0);
  // The keys are found again through the reloaded catalog.
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(tool[0]));
  // The key is obtained from the reloaded pad, and reading through it must give the same object as
  // looking up "EndLimit" by name.
  ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyPrismEndLimit(access.Get());
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(access->GetSpecObject(key)->GetSpecObject(), Value(tool[0], "EndLimit"));
}

}  // namespace
