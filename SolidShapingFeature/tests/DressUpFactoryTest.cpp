// The dress-up feature types and their creations: fillets with their
// ribbons and radius, chamfers, drafts, shells, thicknesses and thick
// surfaces. Their types on bare containers (made once, supertypes,
// attributes in order, defaults, the release-2 upgrade), their creations in
// a part document through the part factory, and creations that fail half
// way, which leave the part as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "ZYLCkeParm.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKRNDebug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFChamfer.h"
#include "ZYLPrtFDraft.h"
#include "ZYLPrtFEdgeRibbon.h"
#include "ZYLPrtFFillet.h"
#include "ZYLPrtFShell.h"
#include "ZYLPrtThickManipulator.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSession.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

// Named apart: the test sources are compiled together.
namespace dressup {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

std::string Text(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

// Gives null both for a null feature and for a name the feature does not know. Value, Integer,
// Real and List rest on this, so a caller can pass them the direct result of a lookup without
// testing it first.
ZYLSpecAttribute* KeyOf(ZYLSpecObject* iFeature, const char* iName) {
  return iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
}
// Position 0 reads an attribute that holds a single feature; list elements are read from position
// 1 up, as List does.
ZYLSpecObject* Value(ZYLSpecObject* iFeature, const char* iName, int iPosition = 0) {
  ZYLSpecAttribute* key = KeyOf(iFeature, iName);
  return key ? iFeature->GetSpecObject(key, iPosition) : nullptr;
}
// The -999 marks an attribute that does not exist on the feature, or a null feature. It differs
// from the -99 that GetInteger itself gives for a declared attribute without a value, which the
// variable fillet test relies on, so the two cases must stay apart.
int Integer(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = KeyOf(iFeature, iName);
  return key ? iFeature->GetInteger(key) : -999;
}
// Same marker as Integer for a missing attribute. No value expected in these tests comes near it,
// so a missing attribute cannot pass for a right one.
double Real(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = KeyOf(iFeature, iName);
  return key ? iFeature->GetDouble(key) : -999.0;
}
// Tells a declared attribute without a value from one that has a value, which Integer and Value
// show only through their marker results. A feature that does not give the access interface counts
// as not valued.
bool Valued(ZYLSpecObject* iFeature, const char* iName) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iFeature));
  return access && access->TestAttributeValue(iName);
}
// List positions run from 1 to the size, both included. A missing attribute gives an empty vector,
// just as an empty list does, so a test that must tell them apart has to look at the key.
std::vector<ZYLSpecObject*> List(ZYLSpecObject* iFeature, const char* iName) {
  std::vector<ZYLSpecObject*> values;
  ZYLSpecAttribute* key = KeyOf(iFeature, iName);
  for (int i = 1; key && i <= iFeature->GetListSize(key); ++i) values.push_back(iFeature->GetSpecObject(key, i));
  return values;
}
// Keeps the order in which the descendants are listed. The tests compare the whole vector, so they
// check the order of aggregation as well as its content: the children of a fillet with three
// ribbons must be these ribbons in list order.
std::vector<ZYLSpecObject*> Children(ZYLSpecObject* iFeature) {
  ZYLListVal<ZYLISpecObject_var> children;
  ZYLMfListDescendants(iFeature, nullptr, children);
  std::vector<ZYLSpecObject*> held;
  for (int i = 1; i <= children.Size(); ++i) held.push_back(children[i]->GetSpecObject());
  return held;
}
bool Holds(const std::vector<ZYLSpecObject*>& iList, ZYLSpecObject* iFeature) {
  return std::find(iList.begin(), iList.end(), iFeature) != iList.end();
}
// The attribute holds a literal feature, not a number; the parameter behind that literal carries
// the name, magnitude, value and manipulator. Callers test the result for null before using it, as
// a literal that was never set has no parameter to give.
ZYLCkeParm* Parm(ZYLSpecObject* iFeature, const char* iName) { return ZYLCkeParm::FromLiteral(Value(iFeature, iName)); }

// The lines the solid features' trace channel writes while iRun runs.
Names TraceOf(const std::function<void()>& iRun) {
  // The variable alone changes nothing until the switches are read again, so both steps come
  // before iRun, and both are undone the same way afterwards. Otherwise the channel would go on
  // writing in the tests that follow.
  setenv("ZYLTRACE", "SolidShapingFeat", 1);
  ZYLTrace::ReadSwitches();
  ::testing::internal::CaptureStderr();
  iRun();
  // Flushed while the capture is still on; lines left in the channel's buffer would otherwise miss
  // the captured text and the comparison would fail.
  ZYLPrtTrace().TraFlush();
  const std::string text = ::testing::internal::GetCapturedStderr();
  unsetenv("ZYLTRACE");
  ZYLTrace::ReadSwitches();
  Names lines;
  size_t from = 0;
  // Only text ended by a newline makes a line: "a\nb\n" gives a and b, while "a\nb" gives a alone.
  // Empty lines are kept as empty strings.
  for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    lines.push_back(text.substr(from, end - from));
  return lines;
}

// ---------------------------------------------------------------------------
// The types on bare containers.

// The attributes a startup declares itself (not its supertype's), in order.
Names OwnAttributes(ZYLSpecObject* iStartUp) {
  // The key list also holds what comes from the supertype, so each key is looked up there by name
  // and dropped when found. For "FaceFillet" this removes "BoundariesRelimitationMode", known to
  // "Fillet", and leaves "Face1", "Face2" and "Radius". Without a supertype nothing is dropped.
  ZYLListPtrZYLSpecAttribute keys;
  iStartUp->ListAttrKeys(keys);
  Names own;
  ZYLSpecObject* super = iStartUp->GetSuperTypePtr();
  for (ZYLSpecAttribute* key : keys)
    if (!super || !super->GetAttrKeyPtr(key->GetName())) own.push_back(Text(key->GetName()));
  return own;
}

// Every startup operation of the dress-up families, as a catalog is made.
void MakeDressUpTypes(ZYLFeatContainer* iContainer) {
  // The fillet operation already makes the root type on its way, so the next call normally finds
  // it and makes nothing. "PullDir" has no call of its own here, yet the tests expect it: it comes
  // along with the other types.
  ZYLPrtFFillet().CreateFilletStartUp(iContainer);
  ZYLPrtFFillet().CreateRootFilletStartUp(iContainer);
  ZYLPrtFEdgeRibbon ribbons;
  ribbons.CreateEdgeFilletRibbonStartUp(iContainer);
  ribbons.CreateCstEdgeFilletRibbonStartUp(iContainer);
  ribbons.CreateVarEdgeFilletRibbonStartUp(iContainer);
  ZYLPrtFFilletRadius().CreateFilletRadiusStartUp(iContainer);
  ZYLPrtFChamfer().CreateChamferStartUp(iContainer);
  ZYLPrtFChamferRibbon().CreateChamferRibbonStartUp(iContainer);
  ZYLPrtFDraft().CreateDraftStartUp(iContainer);
  ZYLPrtFShell().CreateShellStartUp(iContainer);
  ZYLPrtFThick().CreateThickStartUp(iContainer);
  ZYLPrtFOffset().CreateOffsetStartUp(iContainer);
}

// In the same order as the rows of the first test below, which pairs made[i] with rows[i]. A type
// added here needs its row at the same place there, or the identity check compares different
// types.
const char* const kTypes[] = {"Fillet",        "FaceFillet",   "TritangentFillet", "EdgeFillet", "EdgeRibbon",
                              "CstEdgeRibbon", "VarEdgeRibbon", "FilletRadius",    "Chamfer",    "ChamferRibbon",
                              "PullDir",       "Draft",         "Shell",           "Thickness",  "ThickSurface"};

// Works on containers alone, with neither session nor document, so the types are seen without the
// part factory or its catalog. The check of upward links is switched on for the length of each
// test.
class DressUpTypesTest : public ::testing::Test {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override {
    // Released before the check of upward links goes back to its former state, so that the release
    // itself still runs under the check.
    for (ZYLFeatContainer* container : _containers) container->Release();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  // A bare container, with the internal features' type when asked.
  ZYLFeatContainer* Bare(bool iInternal) {
    // Stored as soon as it is made, so TearDown releases it even when the test stops at a failed
    // assertion. A test may ask for several containers and must not release them itself.
    _containers.push_back(new ZYLFeatContainer);
    // Has to be there before any dress-up type is made: the sub-feature types take the internal
    // features' type as supertype only when they find it in the container.
    if (iInternal) ZYLMfMakeStartUp(_containers.back(), MfInternalFeature);
    return _containers.back();
  }
  std::vector<ZYLFeatContainer*> _containers;

 private:
  // The setting found by SetUp, put back by TearDown so that a test does not change the check for
  // the tests that run after it.
  int _previousCheck = 0;
};

TEST_F(DressUpTypesTest, EachTypeIsMadeOnceWithItsSupertypeAttributesInOrderAndDefaults) {
  ZYLFeatContainer* bare = Bare(true);
  // The first pass makes the types and their addresses are noted; the second pass, over the same
  // container, must then leave these same objects in place.
  MakeDressUpTypes(bare);
  std::vector<ZYLSpecObject*> made;
  for (const char* type : kTypes) made.push_back(bare->LocateStartUp(ZYLUnicodeString(type)));
  // Again: every type is found, none made twice (a second one of a name
  // would be refused by the container), none changed.
  MakeDressUpTypes(bare);
  const struct {
    const char* type;
    const char* super;
    // Only what the type declares itself, in declaration order, as OwnAttributes returns it.
    Names attributes;
    // Read through the type, so an inherited attribute can be named too: "FilletType" is declared
    // by "EdgeRibbon", yet its default is checked on "CstEdgeRibbon" (0) and "VarEdgeRibbon" (1),
    // which each give it their own.
    std::vector<std::pair<const char*, int>> integers;  // defaults; -999: unset
    std::vector<std::pair<const char*, double>> reals;
  } rows[] = {
      {"Fillet", MfContextualFeature, {"BoundariesRelimitationMode"}, {{"BoundariesRelimitationMode", 0}}, {}},
      {"FaceFillet", "Fillet", {"Face1", "Face2", "Radius"}, {}, {}},
      {"TritangentFillet", "Fillet", {"Face1", "Face2", "RemoveFace"}, {}, {}},
      {"EdgeFillet", "Fillet", {"RibbonList", "FilletRadiiSet", "VarFilletValidation"}, {}, {}},
      {"EdgeRibbon",
       MfInternalFeature,
       {"FilletType", "ObjectList", "Propagation", "Mode"},
       {{"Propagation", 0}, {"Mode", 0}},
       {}},
      {"CstEdgeRibbon", "EdgeRibbon", {"Radius", "KeepEdgeList"}, {{"FilletType", 0}}, {}},
      {"VarEdgeRibbon", "EdgeRibbon", {"Variation", "FilletRadiusList"}, {{"FilletType", 1}, {"Variation", 0}}, {}},
      {"FilletRadius", MfInternalFeature, {"Vertex", "Radius"}, {}, {}},
      {"Chamfer", MfContextualFeature, {"RibbonList"}, {}, {}},
      {"ChamferRibbon",
       MfInternalFeature,
       {"ObjectList", "Propagation", "Length1", "Length2", "Angle", "Mode", "ReferenceFace"},
       {{"Propagation", 0}, {"Mode", 1}, {"ReferenceFace", 0}},
       {}},
      {"PullDir",
       MfInternalFeature,
       {"XVector", "YVector", "ZVector", "PullDirSpec"},
       {},
       {{"XVector", 0.0}, {"YVector", 0.0}, {"ZVector", 1.0}}},
      {"Draft",
       MfContextualFeature,
       {"SupportToDraft", "Propagation", "Neutral", "NeutralPropagation", "Parting", "PullDir", "Mode", "Angle",
        "MultiselMode"},
       {{"Propagation", 0}, {"NeutralPropagation", 0}, {"Mode", 0}, {"MultiselMode", 0}},
       {}},
      {"Shell", MfContextualFeature, {"FaceList", "IntOffset", "ExtOffset"}, {}, {}},
      {"Thickness", MfContextualFeature, {"FaceList", "Thickness"}, {}, {}},
      {"ThickSurface", MfFormFeature, {"Surface", "IsensOffset", "TopOffset", "BotOffset"}, {}, {}},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& row = rows[i];
    SCOPED_TRACE(row.type);
    ZYLSpecObject* startup = bare->LocateStartUp(ZYLUnicodeString(row.type));
    ASSERT_NE(startup, nullptr);
    // Comparing addresses shows that the second pass found the type of the first one; comparing
    // names would also accept a type made anew.
    EXPECT_EQ(startup, made[i]);
    ASSERT_NE(startup->GetSuperTypePtr(), nullptr);
    EXPECT_EQ(Text(startup->GetSuperTypePtr()->GetTypeName()), row.super);
    EXPECT_EQ(OwnAttributes(startup), row.attributes);
    for (const auto& [name, value] : row.integers) {
      EXPECT_EQ(Integer(startup, name), value) << name;
    }
    for (const auto& [name, value] : row.reals) {
      EXPECT_EQ(Real(startup, name), value) << name;
    }
  }
  // The fillet types were made root first, then face, tritangent, edge.
  const std::vector<ZYLSpecObject*>& numbered = bare->GetInstanceList(0);
  // Each place is an index in the container's instance list. A type that is not in the list gets
  // the list's size as its place, since the search then ends at the end.
  std::vector<size_t> places;
  for (const char* type : {"Fillet", "FaceFillet", "TritangentFillet", "EdgeFillet"})
    places.push_back(std::find(numbered.begin(), numbered.end(), bare->LocateStartUp(ZYLUnicodeString(type))) -
                     numbered.begin());
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
  // Completes the order check: sorted places are all at most the last one, so a last place below
  // the size proves that the four types were really found. Without it, four missing types would
  // have equal places and still count as sorted.
  EXPECT_LT(places.back(), numbered.size());
  // The ribbons' base type leaves the fillet type unset; the fillet types
  // below the root set nothing of their own.
  EXPECT_FALSE(Valued(bare->LocateStartUp(strEdgeRibbon), "FilletType"));
  // Declared by the edge fillet type but left without a value; it is the creation of a variable
  // fillet that sets it.
  EXPECT_FALSE(Valued(bare->LocateStartUp(strEdgeFillet), "VarFilletValidation"));
  // The list attributes take the types given.
  for (const auto& [type, list, element] :
       {std::tuple{"EdgeFillet", "RibbonList", "EdgeRibbon"}, std::tuple{"EdgeFillet", "FilletRadiiSet", "FilletRadius"},
        std::tuple{"Chamfer", "RibbonList", "ChamferRibbon"}, std::tuple{"Shell", "FaceList", MfBrep},
        std::tuple{"Draft", "SupportToDraft", MfBrep}, std::tuple{"EdgeRibbon", "ObjectList", MfBrep}})
    EXPECT_EQ(Text(KeyOf(bare->LocateStartUp(ZYLUnicodeString(type)), list)->GetTypeName()), element)
        << type << " " << list;
}

TEST_F(DressUpTypesTest, WithoutInternalFeaturesTheSubFeatureTypesHaveNoSupertype) {
  // The internal features' type is left out on purpose. The operations look for it without making
  // it, unlike the contextual and form bases, so the four sub-feature types end up as types
  // without a supertype instead of failing.
  ZYLFeatContainer* bare = Bare(false);
  MakeDressUpTypes(bare);
  for (const char* type : {"EdgeRibbon", "FilletRadius", "ChamferRibbon", "PullDir"}) {
    ZYLSpecObject* startup = bare->LocateStartUp(ZYLUnicodeString(type));
    ASSERT_NE(startup, nullptr) << type;
    EXPECT_EQ(startup->GetSuperTypePtr(), nullptr) << type;
  }
  // The contextual and form bases are made for the others.
  for (const char* type : {MfContextualFeature, MfFormFeature, "Fillet", "Draft", "ThickSurface"})
    EXPECT_NE(bare->LocateStartUp(ZYLUnicodeString(type)), nullptr) << type;
}

TEST_F(DressUpTypesTest, TheRootFilletGainsAMissingModeAndGetsItsDefaultBack) {
  // The two operations are run over the same two starting points: a "Fillet" without the mode, and
  // one that has it with another default. In the second case the 3 must become 0 again, whichever
  // operation is used.
  const struct {
    const char* name;
    bool declared;   // "Fillet" made elsewhere with the attribute
    int defaulted;   // its default there
    bool upgrade;    // ModifyFilletStartUpR2 rather than CreateRootFilletStartUp
    int expected;
  } rows[] = {
      {"root: attribute missing", false, 0, false, 0},
      {"root: default set back", true, 3, false, 0},
      {"upgrade: attribute missing", false, 0, true, 0},
      {"upgrade: declared again", true, 3, true, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLFeatContainer* bare = Bare(true);
    // Made by hand with the right supertype but, at this point, without the mode. The operations
    // must therefore complete a type they find, not only make one that is missing.
    ZYLSpecObject* fillet =
        ZYLSpecObject::CreateStartUp(strFillet, strFillet, bare, ZYLMfMakeStartUp(bare, MfContextualFeature));
    if (row.declared)
      fillet->SetInteger(fillet->AddAttribute(strBoundariesRelimitationMode, tk_integer), row.defaulted);
    if (row.upgrade)
      ZYLPrtFFillet().ModifyFilletStartUpR2(bare);
    else
      EXPECT_EQ(ZYLPrtFFillet().CreateRootFilletStartUp(bare)->GetSpecObject(), fillet);
    // Integer gives -999 when the attribute is missing, so a 0 here shows both that the attribute
    // was added and that its default was set.
    EXPECT_EQ(Integer(fillet, "BoundariesRelimitationMode"), row.expected);
    // The other fillet types stay the caller's business.
    EXPECT_EQ(bare->LocateStartUp(strEdgeFillet), nullptr);
  }
  // The upgrade of a container without fillets makes nothing.
  ZYLFeatContainer* empty = Bare(true);
  // Unlike CreateRootFilletStartUp, the upgrade only touches a type that is already there; a
  // container without "Fillet" must stay without it.
  ZYLPrtFFillet().ModifyFilletStartUpR2(empty);
  EXPECT_EQ(empty->LocateStartUp(strFillet), nullptr);
}

// Each startup operation writes its entry line, then a line per type and
// attribute group it makes; a second call only its entry line.
TEST_F(DressUpTypesTest, TheStartupStepsAreTraced) {
  // Shared by all the rows, so the order of the rows counts: types made by an earlier row are
  // already there for the later ones, and each family must not have been made before its own row.
  ZYLFeatContainer* bare = Bare(true);
  const struct {
    const char* name;
    std::function<void()> run;
    // The complete trace of the first run, nothing filtered out. A line added to or removed from a
    // startup operation, or to one it calls, has to be reflected here.
    Names first;
  } rows[] = {
      {"fillets", [&] { ZYLPrtFFillet().CreateFilletStartUp(bare); },
       {"ZYLPrtFFillet::CreateFilletStartUp", "creation des startup de fillet", "Feature RootFillet",
        "ZYLPrtFFillet::CreateRootFilletStartUp", "creation du startup de fillet", "Feature Fillet",
        "Feature FaceFillet", "Attributs Fsur", "Attributs Rayon", "Feature TritangentFillet", "Attributs Fsur",
        "Attributs Remove Rsur", "Feature EdgeFillet", "Attributs Ribbon", "Attributs FilletRadiiSet",
        "Attributs VarFilletValidation"}},
      {"chamfer", [&] { ZYLPrtFChamfer().CreateChamferStartUp(bare); },
       {"ZYLPrtFChamfer::CreateChamferStartUp", "creation du startup de Chamfer", "Feature Chamfer",
        "Attributs Ribbon"}},
      {"draft", [&] { ZYLPrtFDraft().CreateDraftStartUp(bare); },
       {"ZYLPrtFDraft::CreateDraftStartUp", "creation du startup de Draft"}},
      {"shell", [&] { ZYLPrtFShell().CreateShellStartUp(bare); },
       {"ZYLPrtFShell::CreateShellStartUp", "creation des startup de Shell", "Feature Shell", "Attribut IntOffset",
        "Attribut ExtOffset"}},
      {"thickness", [&] { ZYLPrtFThick().CreateThickStartUp(bare); },
       {"ZYLPrtFThick::CreateThickStartUp", "creation des startup de Thickness", "Feature Thickness",
        "Attribut Offset"}},
      {"thick surface", [&] { ZYLPrtFOffset().CreateOffsetStartUp(bare); },
       {"ZYLPrtFOffset::CreateOffsetStartUp", "creation des startup de ThickSurface"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The first run makes the types and the second finds them, so the two checks cannot be
    // swapped. The expected second trace is the first line of the row alone, which is the
    // operation's entry line.
    EXPECT_EQ(TraceOf(row.run), row.first);
    EXPECT_EQ(TraceOf(row.run), Names{row.first.front()});
  }
}

TEST_F(DressUpTypesTest, ARootFilletMadeAloneStillGetsTheFilletTypesBelowIt) {
  ZYLFeatContainer* bare = Bare(true);
  // Leaves the container with the root and none of the types below it. CreateFilletStartUp must
  // not take the root's presence as a sign that the whole family is there, or the other three
  // would never be made.
  ZYLSpecObject* root = ZYLPrtFFeature(ZYLPrtFFillet().CreateRootFilletStartUp(bare));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(bare->LocateStartUp(strEdgeFillet), nullptr);
  ZYLPrtFFillet().CreateFilletStartUp(bare);
  for (const char* type : {"FaceFillet", "TritangentFillet", "EdgeFillet"}) {
    ZYLSpecObject* startup = bare->LocateStartUp(ZYLUnicodeString(type));
    ASSERT_NE(startup, nullptr) << type;
    // Same object, not merely the same name: the types below must hang from the root that was
    // found.
    EXPECT_EQ(startup->GetSuperTypePtr(), root) << type;
  }
}

TEST_F(DressUpTypesTest, ARibbonTypeFoundAloneStillGetsTheEdgeRibbonAboveIt) {
  const struct {
    const char* type;
    void (*run)(ZYLFeatContainer*);
  } rows[] = {
      {"CstEdgeRibbon", [](ZYLFeatContainer* iBare) { ZYLPrtFEdgeRibbon().CreateCstEdgeFilletRibbonStartUp(iBare); }},
      {"VarEdgeRibbon", [](ZYLFeatContainer* iBare) { ZYLPrtFEdgeRibbon().CreateVarEdgeFilletRibbonStartUp(iBare); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    ZYLFeatContainer* bare = Bare(true);
    // Made without a supertype, which the factory would not do. The operation must then still make
    // "EdgeRibbon", whose making may not depend on the ribbon type being absent.
    ZYLSpecObject* own = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(row.type), ZYLUnicodeString(row.type), bare);
    row.run(bare);
    EXPECT_NE(bare->LocateStartUp(strEdgeRibbon), nullptr);
    // The type found is left as it was.
    EXPECT_EQ(bare->LocateStartUp(ZYLUnicodeString(row.type)), own);
    // Finding the type does not repair it: its supertype stays null even though "EdgeRibbon" now
    // exists in the container.
    EXPECT_EQ(own->GetSuperTypePtr(), nullptr);
  }
}

// ---------------------------------------------------------------------------
// Creations in a part document.

class DressUpFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    // The process id and the test's name keep apart runs that go on at the same time, since each
    // one removes its own folder at the end.
    _empty = fs::temp_directory_path() / ("dressup_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(_empty);
    // Set before the part is made and before the part factory is first asked for, because that
    // factory opens the catalog found through this path.
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
  }
  void TearDown() override {
    // The handle is on an implementation of the part, so it is let go before the models, and the
    // part with them, are deleted.
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // The session is missing when SetUp stopped at a failed Create_Session; TearDown still runs
    // then, hence the test.
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    // With an error code the removal reports a failure instead of throwing, so the check of upward
    // links below is put back in any case.
    std::error_code ec;
    fs::remove_all(_empty, ec);
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  // Asked for on first use and then kept for the test. It belongs to the part it was taken from: a
  // test that replaces part must first empty factory, or later calls would still go to the former
  // part.
  ZYLIPrtFactory_var Factory() {
    if (!factory) factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    return factory;
  }
  // B-rep features naming cells of a pad ("Edge" or "Face").
  ZYLPrtFeatureList BReps(const char* iLabel, int iCount) {
    // The keys run from 1 to iCount and the resulting list is read from position 1 as well. Two
    // calls with the same label give separate features naming the same cells, so a list of edges
    // and a list of kept edges can be told apart by address.
    ZYLPrtFeatureList list;
    for (int i = 1; i <= iCount; ++i)
      list.Append(ZYLMfCreateBRepFeature(part, ZYLMfBRepName{iLabel, "Pad.1", "Key", i, "Pad.1"}, MfPermanentBody));
    return list;
  }
  // A feature that is no B-rep feature.
  ZYLISpecObject_var Plain() {
    // The type is made on the first call and found afterwards, so the helper can be called more
    // than once on a part. Such a feature serves to show what a creation does with an object it
    // may reference but not aggregate.
    const ZYLUnicodeString type("TestPlainElement");
    ZYLSpecObject* startup = part->LocateStartUp(type);
    if (!startup) startup = ZYLSpecObject::CreateStartUp(type, type, part);
    return ZYLPrtFHandler(startup->Instanciate(ZYLUnicodeString("Plain"), part));
  }
  // Gives the tool's own list, not a copy. A test that compares states before and after further
  // creations has to copy it first.
  const std::vector<ZYLSpecObject*>& Tool() { return part->GetPrtPart()->GetMainTool()->GetFeatures(); }
  // The feature is the last of the main tool and the part's current one.
  void ExpectInView(ZYLSpecObject* iFeature) {
    // Checked right after a creation, because both conditions move on with the next feature made
    // in the part.
    EXPECT_EQ(part->GetPrtPart()->GetMainTool()->GetLastFeature(), iFeature);
    EXPECT_EQ(part->GetPrtPart()->GetCurrentFeature(), iFeature);
  }
  // Points the catalog path at an empty folder: the part factory makes nothing.
  void LoseTheCatalog() { setenv("ZYLGraphicPath", _empty.c_str(), 1); }

  static constexpr const char* kSession = "dress-up factory session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;

 private:
  // An existing folder without a catalog in it; LoseTheCatalog points the catalog path here.
  fs::path _empty;
  int _previousCheck = 0;
};

TEST_F(DressUpFactoryTest, EdgeFilletsGetOneRibbonPerObjectOutOfTheProceduralView) {
  const ZYLPrtFeatureList edges = BReps("Edge", 3);
  // Names the same cells as the first two edges but through other features, so the checks below
  // can tell the ribbon's object from its kept edges.
  const ZYLPrtFeatureList kept = BReps("Edge", 2);
  const struct {
    const char* name;
    // Held as a function so that each fillet is made inside the loop, once the previous one has
    // been checked; made all at once, only the last would be the current feature.
    std::function<ZYLISpecObject_var()> create;
    size_t ribbons;
    size_t keptEdges;  // on the first ribbon
  } rows[] = {
      {"three edges", [&] { return Factory()->CreateFillet(edges, 1, 2.5, ZYLISpecObject_var()); }, 3, 0},
      {"no list", [&] { return Factory()->CreateDefaultEdgeFillet(); }, 1, 0},
      {"an empty list", [&] { return Factory()->CreateFillet(ZYLPrtFeatureList(), 0, 2.5, ZYLISpecObject_var()); }, 0, 0},
      {"kept edges", [&] { return Factory()->CreateFillet(edges, 0, 2.5, kept, ZYLISpecObject_var()); }, 3, 2},
      {"kept edges, null lists",
       [&] { return ZYLPrtFFillet().CreateFillet(part, nullptr, 0, 2.5, nullptr, ZYLISpecObject_var()); }, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var made = row.create();
    ASSERT_TRUE(made);
    ZYLSpecObject* fillet = made->GetSpecObject();
    EXPECT_EQ(Text(fillet->GetTypeName()), "EdgeFillet");
    ExpectInView(fillet);
    const std::vector<ZYLSpecObject*> ribbons = List(fillet, "RibbonList");
    // No list and an empty list are not the same: the default creation still gives one ribbon,
    // with no object, while an empty or null list passed to CreateFillet gives none.
    ASSERT_EQ(ribbons.size(), row.ribbons);
    EXPECT_EQ(Children(fillet), ribbons);  // aggregated, in order
    for (ZYLSpecObject* ribbon : ribbons) {
      EXPECT_EQ(Text(ribbon->GetTypeName()), "CstEdgeRibbon");
      EXPECT_EQ(Integer(ribbon, "FilletType"), 0);
      EXPECT_FALSE(Holds(Tool(), ribbon));
    }
    if (!ribbons.empty()) {
      std::vector<ZYLSpecObject*> expected;
      // Empty for the rows without kept edges, in which case the list on the ribbon must be empty
      // too. ZYLPrtFeatureList counts from 1.
      for (int i = 1; i <= static_cast<int>(row.keptEdges); ++i) expected.push_back(kept[i]->GetSpecObject());
      EXPECT_EQ(List(ribbons[0], "KeepEdgeList"), expected);
      // The ribbon aggregates its radius parameter, its object and the kept edges.
      const std::vector<ZYLSpecObject*> children = Children(ribbons[0]);
      // Having three ribbons stands here for having an object, as only the rows built on edges do.
      // With kept edges the sum is 1 + 1 + 2 = 4 children, for three plain edges 1 + 1 + 0 = 2,
      // and for the default fillet the radius alone.
      ASSERT_EQ(children.size(), 1 + (row.ribbons == 3 ? 1 : 0) + expected.size());
      EXPECT_EQ(Text(children[0]->GetName()), "Radius");
      if (row.ribbons == 3) {
        EXPECT_EQ(children[1], edges[1]->GetSpecObject());
      }
      // Takes as many children from the end as there are kept edges, which must come last and in
      // order. With no kept edges both sides are empty.
      EXPECT_EQ(std::vector<ZYLSpecObject*>(children.end() - static_cast<long>(expected.size()), children.end()),
                expected);
    }
  }
}

TEST_F(DressUpFactoryTest, VariableFilletsAreValidatedWithAListOnly) {
  const ZYLPrtFeatureList edges = BReps("Edge", 2);
  // The integer 2, where the constant-radius calls pass 2.5, picks the variable form of
  // CreateFillet. Writing 2.0 would select the other form and the test would no longer check
  // variable fillets.
  ZYLISpecObject_var with = Factory()->CreateFillet(edges, 1, 2, ZYLISpecObject_var());
  ASSERT_TRUE(with);
  EXPECT_EQ(Integer(with->GetSpecObject(), "VarFilletValidation"), 0);
  ZYLISpecObject_var without = Factory()->CreateDefaultVarEdgeFillet();
  ASSERT_TRUE(without);
  // The default variable fillet leaves the attribute without a value, which GetInteger reports as
  // -99. A missing attribute would give -999 instead and fail here.
  EXPECT_EQ(Integer(without->GetSpecObject(), "VarFilletValidation"), -99);
  ExpectInView(without->GetSpecObject());
}

TEST_F(DressUpFactoryTest, FaceAndTritangentFilletsAndTheFilletTypesMadeOnce) {
  const ZYLPrtFeatureList faces = BReps("Face", 3);
  // The number after the two faces makes this a face fillet; with two feature handles in its
  // place, as further down, the call makes a tritangent fillet.
  ZYLISpecObject_var face = Factory()->CreateFillet(faces[1], faces[2], 7.5, ZYLISpecObject_var());
  ASSERT_TRUE(face);
  ZYLSpecObject* fillet = face->GetSpecObject();
  EXPECT_EQ(Text(fillet->GetTypeName()), "FaceFillet");
  ExpectInView(fillet);
  ZYLCkeParm* radius = Parm(fillet, "Radius");
  ASSERT_NE(radius, nullptr);
  EXPECT_EQ(radius->GetName(), "Radius");
  EXPECT_EQ(std::string(radius->GetMagnitude()->Name()), "LENGTH");
  EXPECT_DOUBLE_EQ(radius->Value(), 7.5);
  ASSERT_NE(radius->GetManipulator(), nullptr);
  EXPECT_EQ(radius->GetManipulator()->Steps(), std::vector<double>{1.0});
  EXPECT_EQ(radius->GetManipulator()->Values(), std::vector<double>{5.0});
  // Preset to -1, a value expected for none of the four, so that an output AccurateRange leaves
  // unwritten makes the comparison fail.
  double low = -1, high = -1;
  int lowKind = -1, highKind = -1;
  radius->GetManipulator()->AccurateRange(low, lowKind, high, highKind);
  EXPECT_EQ(std::tuple(low, lowKind, high, highKind), std::tuple(0.0, 2, 0.0, 0));
  // The faces set through the fillet's own setters join its children.
  EXPECT_EQ(Children(fillet), (std::vector<ZYLSpecObject*>{radius->GetLiteral(), faces[1]->GetSpecObject(),
                                                           faces[2]->GetSpecObject()}));
  // The 5.0 used when no radius is given is also the one value the radius manipulator proposes.
  EXPECT_DOUBLE_EQ(Parm(Factory()->CreateDefaultFaceFillet()->GetSpecObject(), "Radius")->Value(), 5.0);

  // The face to remove is given as an empty handle, so "RemoveFace" must remain without a value
  // while the fillet is still made.
  ZYLISpecObject_var tritangent = Factory()->CreateFillet(faces[1], faces[2], ZYLISpecObject_var(), ZYLISpecObject_var());
  ASSERT_TRUE(tritangent);
  EXPECT_EQ(Text(tritangent->GetSpecObject()->GetTypeName()), "TritangentFillet");
  EXPECT_FALSE(Valued(tritangent->GetSpecObject(), "RemoveFace"));
  ExpectInView(tritangent->GetSpecObject());

  // The four fillet types, found once whatever the number of fillets (the
  // written catalog holds them).
  const std::vector<ZYLSpecObject*> tool = Tool();
  // The three features are the face fillet, the default face fillet and the tritangent one. The
  // list compared is a copy, so it still shows this state after the sub-features below are made.
  EXPECT_EQ(tool.size(), 3u);
  ZYLSpecObject* root = ZYLPrtFFindStartUp(part, strFillet);
  ASSERT_NE(root, nullptr);
  for (const char* type : {"FaceFillet", "TritangentFillet", "EdgeFillet"})
    EXPECT_EQ(ZYLPrtFFindStartUp(part, ZYLUnicodeString(type))->GetSuperTypePtr(), root) << type;
  // The ribbons and radius answer the part factory too, outside the view.
  for (ZYLISpecObject_var made : {Factory()->CreateEdgeFilletRibbon(), Factory()->CreateCstEdgeFilletRibbon(),
                                  Factory()->CreateVarEdgeFilletRibbon(), Factory()->CreateFilletRadius(),
                                  Factory()->CreateChamferRibbon()}) {
    ASSERT_TRUE(made);
    EXPECT_FALSE(Holds(Tool(), made->GetSpecObject())) << Text(made->GetSpecObject()->GetTypeName());
  }
  // Compared as a whole, so that making the five sub-features may neither add to the main tool nor
  // reorder it.
  EXPECT_EQ(Tool(), tool);
}

TEST_F(DressUpFactoryTest, ChamfersGetOneRibbonPerObjectEachWithTheMode) {
  const ZYLPrtFeatureList edges = BReps("Edge", 2);
  const struct {
    const char* name;
    std::function<ZYLISpecObject_var()> create;
    size_t ribbons;
    // The type's own default for "Mode" is 1, so the 0 of the first row can only come from the
    // creation, which must write it on each ribbon.
    int mode;
  } rows[] = {
      {"two edges, two lengths",
       [&] { return Factory()->CreateChamfer(edges, 1, 0, 2.0, 3.0, 1, ZYLISpecObject_var()); }, 2, 0},
      {"argument-less: length and angle", [&] { return Factory()->CreateChamfer(); }, 1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var made = row.create();
    ASSERT_TRUE(made);
    ZYLSpecObject* chamfer = made->GetSpecObject();
    EXPECT_EQ(Text(chamfer->GetTypeName()), "Chamfer");
    ExpectInView(chamfer);
    const std::vector<ZYLSpecObject*> ribbons = List(chamfer, "RibbonList");
    ASSERT_EQ(ribbons.size(), row.ribbons);
    // Holds for the children exactly: the chamfer aggregates its ribbons and nothing else, in the
    // order of its list.
    EXPECT_EQ(Children(chamfer), ribbons);
    for (ZYLSpecObject* ribbon : ribbons) {
      EXPECT_EQ(Text(ribbon->GetTypeName()), "ChamferRibbon");
      EXPECT_EQ(Integer(ribbon, "Mode"), row.mode);
      EXPECT_FALSE(Holds(Tool(), ribbon));
    }
  }
}

TEST_F(DressUpFactoryTest, DraftsHoldTheirPullingDirectionAndAngle) {
  const ZYLPrtFeatureList faces = BReps("Face", 2);
  ZYLISpecObject_var plane = BReps("Face", 1)[1];
  const double alongX[3] = {1.0, 0.0, 0.0};
  const struct {
    const char* name;
    std::function<ZYLISpecObject_var()> create;
    // The direction the "PullDir" feature must hold in the end, which is the z axis when the
    // creation was given none.
    double direction[3];
    bool element;    // "PullDirSpec" holds the plane, which the draft aggregates
    double angle;
    bool accurate;   // the second form's range, steps and values
    size_t faces;
  } rows[] = {
      {"argument-less", [&] { return Factory()->CreateDraft(); }, {0, 0, 1}, false, 5.0, true, 0},
      {"second form along x with a plane",
       [&] { return Factory()->CreateDraft(faces, 1, ZYLISpecObject_var(), 0, ZYLISpecObject_var(), alongX, plane, 0, 12.0, 1); },
       {1, 0, 0}, true, 12.0, true, 2},
      {"second form, an element but no direction",
       [&] {
         // The plane is given but the direction is null: the z axis stays and the plane is neither
         // set in "PullDirSpec" nor aggregated by the draft. An element counts only together with
         // a direction.
         return ZYLPrtFDraft().CreateDraft(part, &faces, 0, ZYLISpecObject_var(), 0, ZYLISpecObject_var(), nullptr, plane, 0, 3.0, 0);
       },
       {0, 0, 1}, false, 3.0, true, 2},
      {"first form", [&] { return Factory()->CreateDraft(faces, 0, faces[1], 1, faces[2], alongX, ZYLISpecObject_var(), 2, -4.0); },
       {1, 0, 0}, false, -4.0, false, 2},
      {"first form, null faces",
       [&] {
         // Here the direction and the origin are passed as mathematical objects instead of an
         // array and an element, and the null list of faces gives a draft without faces, not a
         // failure.
         return ZYLPrtFDraft().CreateDraft(part, nullptr, 0, ZYLISpecObject_var(), 0, ZYLISpecObject_var(),
                                           ZYLMathDirection(0, 1, 0), ZYLMathPoint(), 0, 1.0);
       },
       {0, 1, 0}, false, 1.0, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var made = row.create();
    ASSERT_TRUE(made);
    ZYLSpecObject* draft = made->GetSpecObject();
    EXPECT_EQ(Text(draft->GetTypeName()), "Draft");
    ExpectInView(draft);
    ZYLSpecObject* pullDir = Value(draft, "PullDir");
    ASSERT_NE(pullDir, nullptr);
    // The pulling direction is made first.
    const std::vector<ZYLSpecObject*>& instances = part->GetInstanceList(0);
    // Both searches run over the same instance list, so the iterators compare as places in it; the
    // pulling direction must come earlier than the draft that refers to it.
    EXPECT_LT(std::find(instances.begin(), instances.end(), pullDir), std::find(instances.begin(), instances.end(), draft));
    EXPECT_EQ(Text(ZYLPrtFHandler(pullDir)->GetName()), "PullDir");
    EXPECT_FALSE(Holds(Tool(), pullDir));
    // Compared exactly and not within a tolerance: the components are plain zeros and ones that
    // must arrive unchanged.
    EXPECT_EQ(Real(pullDir, "XVector"), row.direction[0]);
    EXPECT_EQ(Real(pullDir, "YVector"), row.direction[1]);
    EXPECT_EQ(Real(pullDir, "ZVector"), row.direction[2]);
    EXPECT_EQ(Value(pullDir, "PullDirSpec"), row.element ? plane->GetSpecObject() : nullptr);
    ZYLCkeParm* angle = Parm(draft, "Angle");
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->GetName(), "Angle");
    EXPECT_EQ(std::string(angle->GetMagnitude()->Name()), "ANGLE");
    EXPECT_DOUBLE_EQ(angle->Value(), row.angle);
    const ZYLIParmManipulator* range = angle->GetManipulator();
    ASSERT_NE(range, nullptr);
    double low = 0, high = 0;
    // The two forms set up the angle differently. The second one, which the argument-less creation
    // matches, gives limits with their kinds plus steps and proposed values; the first gives plain
    // limits and no steps. Both stop at -90 and 90.
    if (row.accurate) {
      int lowKind = 0, highKind = 0;
      range->AccurateRange(low, lowKind, high, highKind);
      EXPECT_EQ(std::tuple(low, lowKind, high, highKind), std::tuple(-90.0, 2, 90.0, 2));
      EXPECT_EQ(range->Steps(), (std::vector<double>{0.5, 1.0, 2.0}));
      EXPECT_EQ(range->Values(), (std::vector<double>{5.0, 7.0, 10.0, 15.0}));
    } else {
      // Both flags start as false, so a limit that was never set cannot pass.
      bool hasLow = false, hasHigh = false;
      range->Range(low, hasLow, high, hasHigh);
      EXPECT_EQ(std::tuple(low, hasLow, high, hasHigh), std::tuple(-90.0, true, 90.0, true));
      EXPECT_TRUE(range->Steps().empty());
    }
    // The faces listed and, as B-rep features with no father, aggregated.
    const std::vector<ZYLSpecObject*> listed = List(draft, "SupportToDraft");
    EXPECT_EQ(listed.size(), row.faces);
    const std::vector<ZYLSpecObject*> children = Children(draft);
    EXPECT_TRUE(Holds(children, pullDir));
    EXPECT_TRUE(Holds(children, angle->GetLiteral()));
    for (ZYLSpecObject* face : listed) {
      EXPECT_TRUE(Holds(children, face));
    }
    // Checked both ways: the plane is a child where "PullDirSpec" holds it, and must not be one in
    // the row that passes it without a direction.
    EXPECT_EQ(Holds(children, plane->GetSpecObject()), row.element);
  }
}

// The trace's lines that are among the lines looked for, in their order
// (the startups made on the way and the sub-features write their own).
Names Among(const Names& iTrace, const Names& iLooked) {
  // Keeps repeated lines as often as they occur, so comparing the result with the expected list
  // checks the number of steps and not only their order.
  Names kept;
  for (const std::string& line : iTrace)
    if (std::find(iLooked.begin(), iLooked.end(), line) != iLooked.end()) kept.push_back(line);
  return kept;
}

// Each creation writes its entry line, then a line at each step.
TEST_F(DressUpFactoryTest, TheCreationStepsAreTraced) {
  const ZYLPrtFeatureList edges = BReps("Edge", 2);
  const ZYLPrtFeatureList faces = BReps("Face", 2);
  const struct {
    const char* name;
    // Calls the feature classes directly, without the part factory between, so that the first line
    // of the trace is the entry line of the creation itself.
    std::function<void()> run;
    Names lines;
  } rows[] = {
      {"face fillet", [&] { ZYLPrtFFillet().CreateFillet(part, faces[1], faces[2], 2.0, ZYLISpecObject_var()); },
       {"ZYLPrtFFillet::CreateFillet Face", "Instanciate ", "Valuation des attributs "}},
      {"tritangent fillet",
       [&] { ZYLPrtFFillet().CreateFillet(part, faces[1], faces[2], ZYLISpecObject_var(), ZYLISpecObject_var()); },
       {"ZYLPrtFFillet::CreateFillet Tritangent", "Instanciate ", "Valuation des attributs "}},
      {"variable fillet without objects",
       [&] { ZYLPrtFFillet().CreateFillet(part, nullptr, 0, 0, ZYLISpecObject_var()); },
       {"ZYLPrtFFillet::CreateFillet Edge Variable ", "Instanciate Fillet",
        "Valuation des attributs du fillet", "Creation d'un ruban vide fillet variable"}},
      {"shell", [&] { ZYLPrtFShell().CreateShell(part, &faces, 1.0, 0.0); },
       {"ZYLPrtFShell::CreateShell", "ZYLPrtFShell::CreateShellStartUp", "Instanciate Shell",
        "Valuation des attributs du Shell", "Valuation des faces a retirer", "Valuation de l attribut IntOffset",
        "Valuation de l attribut ExtOffset"}},
      {"thickness", [&] { ZYLPrtFThick().CreateThickness(part, &faces, 1.0); },
       {"ZYLPrtFThick::CreateThickness", "ZYLPrtFThick::CreateThickStartUp", "Instanciate Thickness",
        "Valuation des attributs du Thickness", "Valuation des faces a retirer", "Valuation de l attribut Offset"}},
      {"thick surface", [&] { ZYLPrtFOffset().CreateOffset(part, faces[1], 1, 1.0, 2.0); },
       {"ZYLPrtFOffset::CreateOffset", "ZYLPrtFOffset::CreateOffsetStartUp", "Instanciate ThickSurface",
        "Valuation de la surface a offseter", "Valuation de l attribut TopOffset",
        "Valuation de l attribut BotOffset"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Names trace = TraceOf(row.run);
    ASSERT_FALSE(trace.empty());
    // The entry line must open the whole trace, while the later steps may have other lines between
    // them. In the next check, each line looked for must appear just as often as the row lists it.
    EXPECT_EQ(trace.front(), row.lines.front());
    EXPECT_EQ(Among(trace, row.lines), row.lines);
  }
  // One ribbon step and one fillet or chamfer step per object.
  const Names ribbonSteps = {"Instanciate Fillet", "Instanciate Chamfer", "Valuation des attributs du ribbon",
                             "Valuation des attributs du fillet", "Valuation des attributs du Chamfer"};
  const auto steps = [&](const Names& iTrace) { return Among(iTrace, ribbonSteps); };
  // Two edges give the pair of ribbon and fillet lines twice after a single instantiation, so one
  // line for the instantiation and four for the values.
  EXPECT_EQ(steps(TraceOf([&] { ZYLPrtFFillet().CreateFillet(part, &edges, 0, 2.0, ZYLISpecObject_var()); })),
            (Names{"Instanciate Fillet", "Valuation des attributs du ribbon", "Valuation des attributs du fillet",
                   "Valuation des attributs du ribbon", "Valuation des attributs du fillet"}));
  // Same pattern as the fillet: one instantiation, then for each edge the ribbon's values followed
  // by the chamfer's.
  EXPECT_EQ(steps(TraceOf([&] { ZYLPrtFChamfer().CreateChamfer(part, &edges, 0, 0, 1.0, 2.0, 0, ZYLISpecObject_var()); })),
            (Names{"Instanciate Chamfer", "Valuation des attributs du ribbon", "Valuation des attributs du Chamfer",
                   "Valuation des attributs du ribbon", "Valuation des attributs du Chamfer"}));
}

TEST_F(DressUpFactoryTest, ShellsThicknessesAndThickSurfacesHoldTheirLengths) {
  // Position 1 is a B-rep face and position 2 a plain feature. Both must be listed by the shell
  // and the thickness, but only the first may become a child.
  ZYLPrtFeatureList faces = BReps("Face", 1);
  ZYLISpecObject_var plain = Plain();
  faces.Append(plain);
  // Although it is a B-rep feature too, the surface is only referenced: the children expected of
  // the thick surface are its two lengths alone.
  ZYLISpecObject_var surface = BReps("Face", 1)[1];
  const struct {
    const char* name;
    std::function<ZYLISpecObject_var()> create;
    const char* type;
    // The attribute and the parameter it holds do not always share a name: "Thickness" holds
    // "Thickness_Value" and "TopOffset" holds "strTopOffset". The attribute is used for the
    // lookup, the parameter's name is then checked. The order is that of the children.
    std::vector<std::tuple<const char*, const char*, double>> lengths;  // attribute, parameter, value
    size_t faces;
  } rows[] = {
      {"shell", [&] { return Factory()->CreateShell(faces, 2.0, 0.0); }, "Shell",
       {{"IntOffset", "IntOffset", 2.0}, {"ExtOffset", "ExtOffset", 0.0}}, 2},
      {"shell, null faces", [&] { return ZYLPrtFShell().CreateShell(part, nullptr, 1.0, 0.5); }, "Shell",
       {{"IntOffset", "IntOffset", 1.0}, {"ExtOffset", "ExtOffset", 0.5}}, 0},
      {"thickness", [&] { return Factory()->CreateThickness(faces, 1.5); }, "Thickness",
       {{"Thickness", "Thickness_Value", 1.5}}, 2},
      {"thick surface", [&] { return Factory()->CreateOffset(surface, 2, 3.0, 4.0); }, "ThickSurface",
       {{"TopOffset", "strTopOffset", 3.0}, {"BotOffset", "strBotOffset", 4.0}}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var made = row.create();
    ASSERT_TRUE(made);
    ZYLSpecObject* feature = made->GetSpecObject();
    EXPECT_EQ(Text(feature->GetTypeName()), row.type);
    ExpectInView(feature);
    std::vector<ZYLSpecObject*> expected;
    for (const auto& [attribute, name, value] : row.lengths) {
      ZYLCkeParm* length = Parm(feature, attribute);
      ASSERT_NE(length, nullptr) << attribute;
      EXPECT_EQ(length->GetName(), name);
      EXPECT_EQ(std::string(length->GetMagnitude()->Name()), "LENGTH");
      EXPECT_DOUBLE_EQ(length->Value(), value);
      // Only the thickness has a manipulator of its own (it refuses 0).
      EXPECT_EQ(dynamic_cast<ZYLPrtThickManipulator*>(length->GetManipulator()) != nullptr,
                std::string(row.type) == "Thickness");
      // The other lengths must have no manipulator at all, and not just one of another class,
      // which the check above would let through.
      EXPECT_EQ(length->GetManipulator() != nullptr, std::string(row.type) == "Thickness");
      // Collects the literals in the order of the row. For the shell the list becomes IntOffset,
      // ExtOffset, and the B-rep face is then put in front, giving three children; the plain
      // feature never enters it.
      expected.push_back(length->GetLiteral());
    }
    const std::vector<ZYLSpecObject*> listed = List(feature, "FaceList");
    ASSERT_EQ(listed.size(), row.faces);
    // The B-rep face aggregated first, the other one only referenced.
    if (row.faces) {
      EXPECT_EQ(listed[1], plain->GetSpecObject());
      expected.insert(expected.begin(), listed[0]);
    }
    EXPECT_EQ(Children(feature), expected);
  }
  // The last feature of the main tool is the one made by the last row, so the thick surface has to
  // stay at the end of the table for these two checks.
  ZYLSpecObject* thick = Tool().back();
  EXPECT_EQ(Value(thick, "Surface"), surface->GetSpecObject());
  EXPECT_EQ(Integer(thick, "IsensOffset"), 2);
}

// ---------------------------------------------------------------------------
// Creations that fail after the feature was made.

// What a failed creation must leave as it was: the features of the part
// (the types it made stay, as any type does once made), its main tool and
// current feature, the children of every feature.
struct PartState {
  std::vector<ZYLSpecObject*> features;
  std::vector<ZYLSpecObject*> tool;
  ZYLSpecObject* current = nullptr;
  // Runs parallel to features: entry i holds the children of features[i], in their order.
  std::vector<std::vector<ZYLSpecObject*>> children;
  bool operator==(const PartState&) const = default;
};

PartState StateOf(ZYLPrtCont* iPart) {
  PartState state;
  for (ZYLSpecObject* feature : iPart->GetInstanceList(0))
    if (feature && !feature->IsAStartUp()) {
      // Empty places in the instance list and types are passed over. Types made by a failing
      // creation therefore do not count as a difference, while an instance left behind does.
      state.features.push_back(feature);
      state.children.push_back(Children(feature));
    }
  // Copied, since the tool's own list would change along with the part and the state before would
  // then always equal the one after.
  state.tool = iPart->GetPrtPart()->GetMainTool()->GetFeatures();
  state.current = iPart->GetPrtPart()->GetCurrentFeature();
  return state;
}

// A type made ahead of the factory, whose attribute iWrong holds integers
// where the factory puts features (the others as the factory declares them).
void Misdeclared(ZYLFeatContainer* iPart, const char* iType, const char* iSuper,
                 const std::vector<std::pair<const char*, int>>& iAttributes, const char* iWrong) {
  // Only the modeler's base types can be made here when missing. A dress-up supertype such as
  // "Fillet" has to be declared by an earlier call, which is why the face fillet row calls this
  // twice.
  ZYLSpecObject* super = iPart->LocateStartUp(ZYLUnicodeString(iSuper));
  if (!super) super = ZYLMfMakeStartUp(iPart, iSuper);
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), iPart, super);
  for (const auto& [name, kind] : iAttributes) {
    // An empty iWrong matches no attribute, so the type is then declared entirely right. For a
    // list it is the element type that becomes integer; the attribute itself stays a list.
    const int wrong = std::string(name) == iWrong;
    if (kind == tk_list)
      startup->AddAttribute(ZYLUnicodeString(name), tk_list, wrong ? tk_integer : tk_specobject);
    else
      startup->AddAttribute(ZYLUnicodeString(name), wrong ? tk_integer : kind);
  }
  ZYLPrtFHandler(startup)->MakeDefinitionReady();
}

TEST_F(DressUpFactoryTest, ACreationThatFailsAfterTheInstantiationLeavesThePartAsItWas) {
  // Without the catalog the part factory gives no ribbon; the other
  // families meet a type whose attribute cannot take what they set.
  ZYLPrtFeatureList edges, faces;
  const struct {
    const char* name;
    // Runs once the part of the row exists and just before its state is noted. The types must be
    // declared by then, because the creation uses the type it finds in the part instead of making
    // its own.
    std::function<void()> prepare;
    std::function<ZYLISpecObject_var()> create;
    uint32_t id;  // of the part's internal error; 0: the feature modeler's
  } rows[] = {
      {"edge fillet", [] {}, [&] { return ZYLPrtFFillet().CreateFillet(part, &edges, 0, 2.0, ZYLISpecObject_var()); },
       0x20001},
      {"kept edges fillet", [] {},
       [&] { return ZYLPrtFFillet().CreateFillet(part, &edges, 0, 2.0, &faces, ZYLISpecObject_var()); }, 0x20001},
      {"chamfer", [] {},
       [&] { return ZYLPrtFChamfer().CreateChamfer(part, &edges, 0, 1, 1.0, 45.0, 0, ZYLISpecObject_var()); }, 0x20001},
      {"face fillet",
       [&] {
         // Declared right, with no wrong attribute, only to serve as supertype for the next one.
         Misdeclared(part, "Fillet", MfContextualFeature, {{"BoundariesRelimitationMode", tk_integer}}, "");
         Misdeclared(part, "FaceFillet", "Fillet",
                     {{"Face1", tk_specobject}, {"Face2", tk_specobject}, {"Radius", tk_specobject}}, "Radius");
       },
       [&] { return ZYLPrtFFillet().CreateFillet(part, faces[1], faces[2], 3.0, ZYLISpecObject_var()); }, 0},
      {"draft",
       [&] {
         // "Parting" is made to hold integers while the creation passes the second face for it, so
         // the failure comes after the draft was instantiated and its pulling direction made.
         Misdeclared(part, "Draft", MfContextualFeature,
                     {{"SupportToDraft", tk_list}, {"Propagation", tk_integer}, {"Neutral", tk_specobject},
                      {"NeutralPropagation", tk_integer}, {"Parting", tk_specobject}, {"PullDir", tk_specobject},
                      {"Mode", tk_integer}, {"Angle", tk_specobject}, {"MultiselMode", tk_integer}},
                     "Parting");
       },
       [&] {
         return ZYLPrtFDraft().CreateDraft(part, &faces, 0, faces[1], 0, faces[2], ZYLMathDirection(1, 0, 0),
                                           ZYLMathPoint(), 0, 5.0);
       },
       0},
      {"shell",
       [&] {
         // "ExtOffset" is the last thing a shell sets, as its trace shows: the faces and
         // "IntOffset" have gone through by the time it fails, so there is a partly filled feature
         // to undo.
         Misdeclared(part, "Shell", MfContextualFeature,
                     {{"FaceList", tk_list}, {"IntOffset", tk_specobject}, {"ExtOffset", tk_specobject}}, "ExtOffset");
       },
       [&] { return ZYLPrtFShell().CreateShell(part, &faces, 2.0, 0.0); }, 0},
      {"thickness",
       [&] {
         // The faces are set before the offset, so this failure too meets a feature that already
         // holds something.
         Misdeclared(part, "Thickness", MfContextualFeature, {{"FaceList", tk_list}, {"Thickness", tk_specobject}},
                     "Thickness");
       },
       [&] { return ZYLPrtFThick().CreateThickness(part, &faces, 1.0); }, 0},
      {"thick surface",
       [&] {
         // "BotOffset" follows the surface and "TopOffset" in the creation, which makes this the
         // latest point of failure for a thick surface.
         Misdeclared(part, "ThickSurface", MfFormFeature,
                     {{"Surface", tk_specobject}, {"IsensOffset", tk_integer}, {"TopOffset", tk_specobject},
                      {"BotOffset", tk_specobject}},
                     "BotOffset");
       },
       [&] { return ZYLPrtFOffset().CreateOffset(part, faces[1], 1, 1.0, 2.0); }, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A part of its own, holding a feature made before, with children.
    factory = NULL_var;
    // A new part for each row, as a type declared wrongly in one part would be met again by the
    // following rows. The former handle on the part factory is dropped just before for the same
    // reason.
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    // The creations capture these lists by reference, so refilling them here hands each row the
    // features of its own part.
    edges = BReps("Edge", 3);
    faces = BReps("Face", 2);
    // Made without the part factory, which opens the catalog.
    LoseTheCatalog();
    // The feature made beforehand must not be of the family under test. A shell made here would
    // declare the right "Shell" type first, and the wrong declaration that follows could no longer
    // take its place.
    if (std::string(row.name) == "shell") {
      ASSERT_TRUE(ZYLPrtFThick().CreateThickness(part, &faces, 1.0));
    } else {
      ASSERT_TRUE(ZYLPrtFShell().CreateShell(part, &faces, 1.0, 1.0));
    }
    row.prepare();
    // Noted after prepare, so that the comparison covers the failing creation alone.
    const PartState before = StateOf(part);
    uint32_t id = 0;
    bool raised = false;
    try {
      row.create();
    } catch (ZYLErrorException& e) {
      raised = true;
      id = e.Peek()->GetId();
      // These rows fail inside the feature modeler, when a feature is put where integers are
      // declared, so the kind of error is checked instead of an identifier.
      if (!row.id) {
        EXPECT_TRUE(e.Peek()->IsAKindOf("ZYLSpecInputError")) << e.Peek()->IsA();
      }
    }
    // Needed apart from the identifier: a creation that went through would leave id at 0, and the
    // rows without an identifier would not notice.
    EXPECT_TRUE(raised);
    if (row.id) {
      EXPECT_EQ(id, row.id);
    }
    const PartState after = StateOf(part);
    // Compared member by member instead of as one state, so that a failure tells which part of the
    // state was not put back.
    EXPECT_EQ(after.features, before.features);
    EXPECT_EQ(after.tool, before.tool);
    EXPECT_EQ(after.current, before.current);
    // Also covers the faces, which the feature made first has aggregated: the failed creation may
    // not have taken them away from it.
    EXPECT_EQ(after.children, before.children);
  }
}

}  // namespace dressup
