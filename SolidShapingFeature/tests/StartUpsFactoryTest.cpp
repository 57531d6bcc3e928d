// The startups factory on bare containers, as a catalog being made: what
// each operation builds, that a second run builds nothing, the order the
// types need, and the two operations that answer their startup.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZYLCkeEnumType.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtStartUpsFactory.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLSpecObject.h"

namespace {

// Made into std::string so that names compare by content and appear readable in a failure message.
std::string StartUpText(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

// The attributes the startup declares itself, in order.
std::vector<std::string> OwnAttributes(ZYLSpecObject* iStartUp) {
  // The listed keys include the inherited ones, so those the super type also has by name are
  // dropped. For "Limit" the attributes "Type" and "Init" belong to "SimpleLimit" and "Length"
  // remains. Without a super type everything counts as its own.
  ZYLListPtrZYLSpecAttribute keys;
  iStartUp->ListAttrKeys(keys);
  std::vector<std::string> own;
  ZYLSpecObject* super = iStartUp->GetSuperTypePtr();
  for (ZYLSpecAttribute* key : keys)
    if (!super || !super->GetAttrKeyPtr(key->GetName())) own.push_back(StartUpText(key->GetName()));
  return own;
}

int FeatureCount(ZYLFeatContainer* iContainer) {
  int count = 0;
  // Null entries of the list are passed over. Startups are features of the container too, so one
  // built a second time would raise this number.
  for (ZYLSpecObject* feature : iContainer->GetInstanceList(0)) count += feature != nullptr;
  return count;
}

class StartUpsFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = new ZYLFeatContainer;
    // The internal types derive from this one and are not built without it, as the last test shows
    // on a container that lacks it.
    ZYLMfMakeStartUp(container, MfInternalFeature);
    startups = ZYLIPrtStartUpsFactory_var(static_cast<ZYLBaseUnknown*>(container));
    ASSERT_TRUE(startups);
  }
  void TearDown() override {
    // The interface pointer was obtained from the container, so it is dropped before the container
    // is released.
    startups = NULL_var;
    container->Release();
  }
  ZYLFeatContainer* container = nullptr;
  ZYLIPrtStartUpsFactory_var startups;
};

using Operation = std::function<void(ZYLIPrtStartUpsFactory*, ZYLFeatContainer*)>;
// Gives operations with different return types one signature: the startup answered by the
// propagation operations is simply discarded.
#define SUF_OP(Name) [](ZYLIPrtStartUpsFactory* f, ZYLFeatContainer* c) { f->Name(c); }

TEST_F(StartUpsFactoryTest, EachOperationBuildsItsFamilyOnceInOrder) {
  // The name of the expected startup, its direct super type, and the attributes it adds to that
  // type, in their order of declaration.
  struct Type {
    const char* name;
    const char* super;
    std::vector<std::string> attributes;
  };
  const struct {
    const char* operation;
    Operation run;
    std::vector<Type> types;
  } rows[] = {
      {"CreateSimpleLimit", SUF_OP(CreateSimpleLimit), {{"SimpleLimit", MfInternalFeature, {"Type", "Init"}}}},
      {"CreateLimit", SUF_OP(CreateLimit), {{"Limit", "SimpleLimit", {"Length"}}}},
      {"CreateHoleLimit", SUF_OP(CreateHoleLimit), {{"HoleLimit", "Limit", {"BottomAngle"}}}},
      {"CreatePrism",
       SUF_OP(CreatePrism),
       {{"Prism", MfFormFeature, {"Sketch", "Direction", "EndLimit", "StartLimit", "Sym", "SymRel"}},
        {"Pad", "Prism", {}},
        {"Pocket", "Prism", {}}}},
      {"ModifyPrismR2",
       SUF_OP(ModifyPrismR2),
       {{"Prism", MfFormFeature, {"Sketch", "Direction", "EndLimit", "StartLimit", "Sym", "SymRel", "Profile"}}}},
      {"CreateAxis1",
       SUF_OP(CreateAxis1),
       {{"Direction", MfInternalFeature, {"DX", "DY", "DZ"}},
        {"Axis1", MfInternalFeature, {"OX", "OY", "OZ", "Direction", "Rev"}}}},
      {"CreateProfile", SUF_OP(CreateProfile), {{"Profile", MfInternalFeature, {"ProfileList"}}}},
      {"CreateCenterCurve", SUF_OP(CreateCenterCurve), {{"CenterCurve", MfInternalFeature, {"Item"}}}},
      {"CreateHole",
       SUF_OP(CreateHole),
       {{"Hole",
         MfFormFeature,
         {"Type", "BottomType", "ThreadType", "AnchorType", "Sketch", "Profile", "Direction", "Rev", "StartLimit",
          "EndLimit", "Diameter", "TypeObject", "ThreadDepth", "Support", "RefPlane"}}}},
      {"CreateHoleType",
       SUF_OP(CreateHoleType),
       {{"HoleSimpleType", MfInternalFeature, {}},
        {"HoleTaperedType", "HoleSimpleType", {"Angle"}},
        {"HoleCounterSunkType", "HoleSimpleType", {"Angle", "Depth"}},
        {"HoleCounterBoredType", "HoleSimpleType", {"Diameter", "Depth"}},
        {"HoleCounterDrilledType", "HoleSimpleType", {"Diameter", "Depth", "Angle"}}}},
      {"CreateEdgeTangencyPropagation",
       SUF_OP(CreateEdgeTangencyPropagation),
       {{"EdgeTangencyPropagation", MfPropagation, {}}}},
      {"CreateEdgeMinimalPropagation",
       SUF_OP(CreateEdgeMinimalPropagation),
       {{"EdgeMinimalPropagation", MfPropagation, {}}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.operation);
    // The rows share one container and build on each other, so their order matters: "HoleLimit"
    // needs "Limit", which needs "SimpleLimit". Each row is checked before the next runs, which is
    // why "Prism" can be expected first without and then, after ModifyPrismR2, with "Profile".
    row.run(startups.Get(), container);
    for (const Type& type : row.types) {
      ZYLSpecObject* startup = container->LocateStartUp(ZYLUnicodeString(type.name));
      // Assertions for the two pointers, because the comparisons below go through them.
      ASSERT_NE(startup, nullptr) << type.name;
      ASSERT_NE(startup->GetSuperTypePtr(), nullptr) << type.name;
      EXPECT_EQ(StartUpText(startup->GetSuperTypePtr()->GetTypeName()), type.super) << type.name;
      EXPECT_EQ(OwnAttributes(startup), type.attributes) << type.name;
    }
  }
  // The hole types are one family, made in their order.
  ZYLListPtrZYLSpecObject subTypes;
  // The sub types come back in the order they were made, so the list is compared as a whole and a
  // change in the order of creation fails here.
  container->LocateStartUp(strHoleSimpleType)->GetSubStartUps(subTypes);
  std::vector<std::string> names;
  for (ZYLSpecObject* subType : subTypes) names.push_back(StartUpText(subType->GetTypeName()));
  EXPECT_EQ(names, (std::vector<std::string>{"HoleTaperedType", "HoleCounterSunkType", "HoleCounterBoredType",
                                             "HoleCounterDrilledType"}));
  // The texts are compared exactly, including the space at the end of "Up To Last ".
  EXPECT_EQ(ZYLCkeEnumTypeValues(container->LocateStartUp(strHoleLimitType)),
            (std::vector<std::string>{"Blind", "Up To Next", "Up To Last ", "Up To Plane", "Up To Surface",
                                      "Thru Next"}));

  // The families of the other startup factories, then everything again:
  // nothing more is built (the hole types included; the upgrades are not
  // run twice).
  const std::initializer_list<Operation> elsewhere = {
      SUF_OP(CreateSite), SUF_OP(CreateChamfer), SUF_OP(CreateChamferRibbon), SUF_OP(CreateCircPatt),
      SUF_OP(CreateDraft), SUF_OP(CreateFilletEdgeRibbon), SUF_OP(CreateCstEdgeFilletRibbon),
      SUF_OP(CreateVarEdgeFilletRibbon), SUF_OP(CreateFillet), SUF_OP(CreateRootFillet), SUF_OP(CreateFilletRadius),
      SUF_OP(CreateMirror), SUF_OP(CreateRectPatt), SUF_OP(CreateUserPatt), SUF_OP(CreateRevol),
      SUF_OP(CreateScaling), SUF_OP(CreateOffset), SUF_OP(CreateShell), SUF_OP(CreateSplit), SUF_OP(CreateSewing),
      SUF_OP(CreateClose), SUF_OP(CreateStiffener), SUF_OP(CreateRib), SUF_OP(CreateSlot), SUF_OP(CreateThick)};
  for (const Operation& run : elsewhere) run(startups.Get(), container);
  // Taken after both groups have run once. The second run below must leave this number unchanged,
  // whatever the operations find already in place.
  const int before = FeatureCount(container);
  for (const auto& row : rows)
    if (std::string(row.operation) != "ModifyPrismR2") row.run(startups.Get(), container);
  for (const Operation& run : elsewhere) run(startups.Get(), container);
  EXPECT_EQ(FeatureCount(container), before);
}

TEST_F(StartUpsFactoryTest, TypesThatNeedAnotherWaitForIt) {
  // "Limit" needs "SimpleLimit", "HoleLimit" needs "Limit", the hole subtypes
  // their simple type: none is built first.
  startups->CreateHoleLimit(container);
  startups->CreateLimit(container);
  // Both calls above came too early and must have left nothing behind, neither the types
  // themselves nor a limit type made on the way.
  for (const char* type : {"HoleLimit", "Limit", "PrismLimitType"})
    EXPECT_EQ(container->LocateStartUp(ZYLUnicodeString(type)), nullptr) << type;
  // The same operations in the order they need. The early calls must not prevent the types from
  // being built now.
  startups->CreateSimpleLimit(container);
  startups->CreateLimit(container);
  startups->CreateHoleLimit(container);
  for (const char* type : {"HoleLimit", "Limit", "SimpleLimit"})
    EXPECT_NE(container->LocateStartUp(ZYLUnicodeString(type)), nullptr) << type;

  // Without MfInternalFeature: no internal type; the hole, a form feature,
  // is built all the same, its base asked of the mechanical startups factory.
  ZYLFeatContainer* bare = new ZYLFeatContainer;
  // Unlike the fixture's container, this one is not given MfInternalFeature, so each operation
  // shows whether it can do without it.
  ZYLIPrtStartUpsFactory_var other(static_cast<ZYLBaseUnknown*>(bare));
  other->CreateHoleType(bare);
  other->CreateAxis1(bare);
  other->CreateHole(bare);
  for (const char* type : {"HoleSimpleType", "HoleTaperedType", "Axis1", "Direction"})
    EXPECT_EQ(bare->LocateStartUp(ZYLUnicodeString(type)), nullptr) << type;
  EXPECT_NE(bare->LocateStartUp(strHole), nullptr);
  // Nothing in this test makes the form feature directly, so finding it shows that CreateHole had
  // its base built.
  EXPECT_NE(bare->LocateStartUp(ZYLUnicodeString(MfFormFeature)), nullptr);

  // The propagation operations answer their startup, found or built.
  ZYLISpecObject_var tangency = other->CreateEdgeTangencyPropagation(bare);
  ASSERT_TRUE(tangency);
  EXPECT_EQ(tangency->GetSpecObject(), bare->LocateStartUp(strEdgeTangencyPropagation));
  // The second call must answer the startup of the first and not build another.
  EXPECT_EQ(other->CreateEdgeTangencyPropagation(bare)->GetSpecObject(), tangency->GetSpecObject());
  // Made first: the arguments of one call are evaluated in no set order.
  ZYLISpecObject_var minimal = other->CreateEdgeMinimalPropagation(bare);
  ASSERT_TRUE(minimal);
  EXPECT_EQ(minimal->GetSpecObject(), bare->LocateStartUp(strEdgeMinimalPropagation));
  // The pointers into the container are given up before it is released, as in TearDown.
  minimal = NULL_var;
  other = NULL_var;
  tangency = NULL_var;
  bare->Release();
}

#undef SUF_OP

}  // namespace
