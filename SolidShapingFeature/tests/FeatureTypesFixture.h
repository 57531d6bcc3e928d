// A part document whose solid-feature catalog holds, besides the pad
// road's types, the revolution, sweep, stiffener, transformation,
// surface-based and pattern types (written once per test program in a
// folder of its own), for the tests of those feature types: sketches and
// B-rep elements to give the creations, readers of what a feature holds,
// the state of the part to compare before and after a failed creation, and
// broken startups made in the part itself to make a creation fail after
// its instantiation.
#ifndef FeatureTypesFixture_h
#define FeatureTypesFixture_h

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ZYLCatalogWriter.h"
#include "ZYLCkeParm.h"
#include "ZYLDocument.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLKRNDebug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtFAxis1.h"
#include "ZYLPrtFMirror.h"
#include "ZYLPrtFPattern.h"
#include "ZYLPrtFPrism.h"
#include "ZYLPrtFRevol.h"
#include "ZYLPrtFScaling.h"
#include "ZYLPrtFSimpleLimit.h"
#include "ZYLPrtFSplit.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFStiffener.h"
#include "ZYLPrtFSweep.h"
#include "ZYLPrtFUserPatt.h"
#include "ZYLPrtNames.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace feature_types {

inline std::string FtText(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

inline ZYLSpecAttribute* FtKey(ZYLSpecObject* iFeature, const char* iName) {
  return iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
}
inline ZYLSpecObject* FtValue(ZYLSpecObject* iFeature, const char* iName, int iPosition = 0) {
  ZYLSpecAttribute* key = FtKey(iFeature, iName);
  return key ? iFeature->GetSpecObject(key, iPosition) : nullptr;
}
inline ZYLSpecObject* FtValue(const ZYLISpecObject_var& iFeature, const char* iName, int iPosition = 0) {
  return FtValue(ZYLPrtFFeature(iFeature), iName, iPosition);
}
// Whether the feature holds a value for the attribute.
inline bool FtValued(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = FtKey(iFeature, iName);
  return key && iFeature->TestAttributeValue(key);
}
// The parameter a feature's attribute holds (null when none).
inline ZYLCkeParm* FtParm(ZYLSpecObject* iFeature, const char* iName) {
  return ZYLCkeParm::FromLiteral(FtValue(iFeature, iName));
}
inline std::string FtName(ZYLSpecObject* iFeature) {
  return iFeature ? FtText(ZYLPrtFHandler(iFeature)->GetName()) : "";
}
inline std::string FtType(ZYLSpecObject* iFeature) { return iFeature ? FtText(iFeature->GetTypeName()) : ""; }
// The feature's aggregated children, by name.
inline std::vector<std::string> FtChildren(ZYLSpecObject* iFeature) {
  ZYLListVal<ZYLISpecObject_var> children;
  if (ZYLIDescendants_var descendants = ZYLIDescendants_var(static_cast<ZYLBaseUnknown*>(iFeature)))
    descendants->ListChildren(nullptr, children);
  else
    ZYLMfListDescendants(iFeature, nullptr, children);
  std::vector<std::string> names;
  for (int i = 1; i <= children.Size(); ++i) names.push_back(FtText(children[i]->GetName()));
  return names;
}
// The elements of a list attribute, by name.
inline std::vector<std::string> FtList(ZYLSpecObject* iFeature, const char* iName) {
  std::vector<std::string> names;
  ZYLSpecAttribute* key = FtKey(iFeature, iName);
  for (int i = 1; key && i <= iFeature->GetListSize(key); ++i) names.push_back(FtName(iFeature->GetSpecObject(key, i)));
  return names;
}
// A startup's own attributes, in order: "name kind[.element kind] quality[ type]".
inline std::vector<std::string> FtOwnAttributes(ZYLSpecObject* iStartUp) {
  ZYLListPtrZYLSpecAttribute keys;
  iStartUp->ListAttrKeys(keys);
  std::vector<std::string> own;
  ZYLSpecObject* super = iStartUp->GetSuperTypePtr();
  for (ZYLSpecAttribute* key : keys) {
    if (super && super->GetAttrKeyPtr(key->GetName())) continue;
    std::string text = FtText(key->GetName()) + " " + std::to_string(key->GetType());
    if (key->GetType() == tk_list) text += "." + std::to_string(key->GetListType());
    text += " " + std::to_string(key->GetDefaultQuality());
    if (!key->GetTypeName().IsEmpty()) text += " " + FtText(key->GetTypeName());
    own.push_back(text);
  }
  return own;
}

// Every startup of the families, in a container that has MfInternalFeature.
inline void MakeFeatureTypes(ZYLFeatContainer* iFeatures) {
  ZYLPrtFRevol revol;
  revol.CreateRevolStartUp(iFeatures);
  revol.ModifyRevolStartUp(iFeatures);
  ZYLPrtFSweep rib(ZYLPrtFSweepRib);
  rib.CreateRibStartUp(iFeatures);
  rib.CreateSlotStartUp(iFeatures);
  rib.ModifySweepStartUp(iFeatures, ZYLPrtFSweepRelease2Level);
  ZYLPrtFStiffener stiffener;
  stiffener.CreateStiffenerStartUp(iFeatures);
  stiffener.ModifyStiffenerStartUp(iFeatures);
  ZYLPrtFMirror().CreateMirrorStartUp(iFeatures);
  ZYLPrtFScaling().CreateScalingStartUp(iFeatures);
  ZYLPrtFUserPatt().CreateUserPattStartUp(iFeatures);
  ZYLPrtFSplit().CreateSplitStartUp(iFeatures);
  ZYLPrtFSewing().CreateSewingStartUp(iFeatures);
  ZYLPrtFClose().CreateCloseStartUp(iFeatures);
  ZYLPrtFRectPatt().CreateRectPattStartUp(iFeatures);
  ZYLPrtFCircPatt().CreateCircPattStartUp(iFeatures);
  ZYLPrtFSite().CreateSiteStartUp(iFeatures);
}

// The build's catalog: the pad road's types.
inline const char* FillPadRoadCatalog(ZYLFeatContainer* iFeatures) {
  if (!ZYLMfMakeStartUp(iFeatures, MfInternalFeature)) return "no internal feature type";
  ZYLPrtFSimpleLimit().CreateLimitStartUp(iFeatures);
  ZYLPrtFLimit().CreateLimitStartUp(iFeatures);
  ZYLPrtFPrism prisms;
  prisms.CreatePrismStartUp(iFeatures, strPad);
  prisms.ModifyPrismStartUp(iFeatures);
  ZYLPrtFAxis1().CreateAxis1StartUp(iFeatures);
  ZYLPrtFProfile().CreateProfileStartUp(iFeatures);
  ZYLPrtFCenterCurve().CreateStartUp(iFeatures);
  return nullptr;
}

// The build's catalog with the feature types added.
inline const char* FillFeatureTypesCatalog(ZYLFeatContainer* iFeatures) {
  if (const char* failure = FillPadRoadCatalog(iFeatures)) return failure;
  MakeFeatureTypes(iFeatures);
  return nullptr;
}

// What a part holds: its living features ("type name"; its startups are
// types, not features), its main tool, its current feature and the
// children of each feature of its tool.
struct PartState {
  std::vector<std::string> features;
  std::vector<ZYLSpecObject*> tool;
  ZYLSpecObject* current = nullptr;
  std::vector<std::vector<std::string>> children;
  bool operator==(const PartState&) const = default;
};

class FeatureTypesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WriteCatalog(FillFeatureTypesCatalog); }
  // Writes the suite's catalog with that filler in a folder of its own.
  static void WriteCatalog(const char* (*iFill)(ZYLFeatContainer*)) {
    namespace fs = std::filesystem;
    _catalogFolder = (fs::temp_directory_path() / ("featuretypes_" + std::to_string(::getpid()))).string();
    fs::create_directories(_catalogFolder);
    const std::string file = (fs::path(_catalogFolder) / "SolidShaping.feat").string();
    std::vector<char> program(file.begin(), file.end());
    program.push_back('\0');
    char name[] = "FeatureTypesTest";
    char* argv[] = {name, program.data()};
    ASSERT_EQ(ZYLWriteStartupCatalog(name, 2, argv, iFill), 0);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(_catalogFolder, ec);
  }
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    setenv("ZYLGraphicPath", _catalogFolder.c_str(), 1);
    NewSession();
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
  }
  void TearDown() override {
    CloseSession();
    unsetenv("ZYLGraphicPath");
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  void CloseSession() {
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  void NewSession() {
    CloseSession();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
  }
  ZYLIPrtFactory_var Factory() {
    if (!factory) factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    return factory;
  }
  // A sketch of the part (of the late type the part factory's tests bind
  // ZYLIPrtSketch to).
  ZYLISpecObject_var Sketch(const char* iName = "Sketch.1") {
    const ZYLUnicodeString type("TestPrtSketch");
    ZYLSpecObject* startup = part->LocateStartUp(type);
    if (!startup) startup = ZYLSpecObject::CreateStartUp(type, type, part);
    return ZYLPrtFHandler(startup->Instanciate(ZYLUnicodeString(iName), part));
  }
  // A B-rep element of the part (answers ZYLIMfBRep), and a plain element
  // (does not).
  ZYLISpecObject_var BRep(const char* iName) {
    return ZYLPrtFHandler(part->LocateStartUp(ZYLUnicodeString(MfBrep))->Instanciate(ZYLUnicodeString(iName), part));
  }
  ZYLISpecObject_var Plain(const char* iName) {
    const ZYLUnicodeString type("TestPlainElement");
    ZYLSpecObject* startup = part->LocateStartUp(type);
    if (!startup) startup = ZYLSpecObject::CreateStartUp(type, type, part);
    return ZYLPrtFHandler(startup->Instanciate(ZYLUnicodeString(iName), part));
  }
  ZYLSpecObject* Holder() { return part->GetDefaultValueHolder(); }
  // Values the part's default-value holder.
  void SetDefault(const char* iName, int iValue) {
    ZYLSpecAttribute* key = FtKey(Holder(), iName);
    if (!key) key = Holder()->AddAttribute(ZYLUnicodeString(iName), tk_integer, tk_list, ZYLUnicodeString(), 0);
    Holder()->SetInteger(key, iValue);
  }
  void SetDefault(const char* iName, double iValue) {
    ZYLSpecAttribute* key = FtKey(Holder(), iName);
    if (!key) key = Holder()->AddAttribute(ZYLUnicodeString(iName), tk_real, tk_list, ZYLUnicodeString(), 0);
    Holder()->SetDouble(key, iValue);
  }
  PartState State() {
    PartState state;
    for (ZYLSpecObject* feature : part->GetInstanceList(0))
      if (feature && !feature->IsAStartUp()) state.features.push_back(FtType(feature) + " " + FtName(feature));
    std::sort(state.features.begin(), state.features.end());
    state.tool = part->GetPrtPart()->GetMainTool()->GetFeatures();
    state.current = part->GetPrtPart()->GetCurrentFeature();
    for (ZYLSpecObject* feature : state.tool) state.children.push_back(FtChildren(feature));
    return state;
  }
  // A startup of the part itself (found before the catalog's) whose
  // attributes are declared with the kinds given: a creation of that type
  // raises when it writes a value of another kind.
  void BreakType(const char* iType, const char* iSuper, const std::vector<std::pair<const char*, int>>& iAttributes) {
    const ZYLUnicodeString type(iType);
    ZYLSpecObject* super = ZYLPrtFFindStartUp(part, ZYLUnicodeString(iSuper));
    ASSERT_NE(super, nullptr) << iSuper;
    ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(type, type, part, super);
    for (const auto& [name, kind] : iAttributes)
      kind == tk_list ? startup->AddAttribute(ZYLUnicodeString(name), tk_list, tk_specobject)
                      : startup->AddAttribute(ZYLUnicodeString(name), kind);
    ZYLPrtFHandler(startup)->MakeDefinitionReady();
  }

  static constexpr const char* kSession = "feature types session";
  static std::string _catalogFolder;
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;

 private:
  int _previousCheck = 0;
};
inline std::string FeatureTypesTest::_catalogFolder;

}  // namespace feature_types

#endif
