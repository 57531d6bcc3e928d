// The startups of the revolution, sweep, stiffener, transformation,
// surface-based and pattern families in a bare catalog container: what each
// builds (supertype, attributes in order, no defaults), that a second call
// builds nothing, the release-2 upgrades, and the supertypes obtained from
// the mechanical startups factory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeatureTypesFixture.h"

namespace feature_type_startups {
using namespace feature_types;

// Checks the startups that the feature type classes declare in a bare container, with no part
// document or session behind it. The expected result is a table of rows, each giving a type, its
// supertype and its own attributes as text, which is compared with what FtOwnAttributes reads back
// from the container. The fixture makes a new container for each test and puts MfInternalFeature
// in it, because the site type takes its supertype from there. The first test runs the whole table
// through MakeFeatureTypes twice; the others call single creation and upgrade operations to see
// which types appear, and in what state.
const std::string F = std::to_string(tk_specobject), I = std::to_string(tk_integer), B = std::to_string(tk_boolean),
                  L = std::to_string(tk_list), C = std::to_string(tk_component);
// An attribute as OwnAttributes writes it.
std::string A(const char* iName, const std::string& iKind, int iQuality, const char* iType = nullptr) {
  // The type is left out together with its space when null, as FtOwnAttributes does for an empty
  // type name; a trailing space would fail the comparison. A("Sym", B, 1) gives "Sym", the number
  // of tk_boolean and "1", separated by single spaces.
  return std::string(iName) + " " + iKind + " " + std::to_string(iQuality) + (iType ? std::string(" ") + iType : "");
}

struct StartUpRow {
  const char* type;
  const char* super;
  // Holds only what the type adds itself: attributes its supertype also has are skipped by the
  // reader, so Shaft and Groove have an empty list although they inherit those of Revol.
  std::vector<std::string> attributes;
};

// The table describes the types after their upgrades, since MakeFeatureTypes runs the Modify calls
// as well. Attributes must stand in declaration order because whole vectors are compared, and
// upgrade attributes therefore come last, such as Profile of Revol.
std::vector<StartUpRow> Rows() {
  // A list's kind is written as the list kind, a dot and the element kind, the form
  // FtOwnAttributes builds from GetType and GetListType.
  const std::string list = L + "." + F, integers = L + "." + I;
  return {
      {"Revol",
       MfFormFeature,
       {A("Sketch", F, 1, "Sketch"), A("EndAngle", F, 1), A("StartAngle", F, 1), A("Profile", F, 1, "Profile")}},
      {"Shaft", "Revol", {}},
      {"Groove", "Revol", {}},
      {"Sweep",
       MfFormFeature,
       {A("Profile", F, 1, "Sketch"), A("CenterCurve", F, 1, "Sketch"), A("ReferenceCurve", F, 1, "Sketch"),
        A("Support", F, 1), A("Direction", F, 1, "Axis1"), A("StartLimit", F, 1, "SimpleLimit"),
        A("EndLimit", F, 1, "SimpleLimit"), A("Sym", B, 1), A("ExtendedProfile", F, 1, "Profile"),
        A("ExtendedCenterCurve", F, 1, "CenterCurve")}},
      {"Rib", "Sweep", {}},
      {"Slot", "Sweep", {}},
      {"Stiffener",
       MfFormFeature,
       {A("Profile", F, 1, "Sketch"), A("Direction", F, 1, "Axis1"), A("Sym", B, 1),
        A("ThicknessValue", F, 1, "Literal"), A("ThicknessDirection", I, 1), A("DepthDirection", I, 1),
        A("ExtendedProfile", F, 1, "Profile")}},
      {"Mirror", MfFormFeature, {A("SymPlane", F, 1), A("ListSpec", list, 1)}},
      {"Scaling", MfContextualFeature, {A("RefSupport", F, 1), A("Factor", F, 1)}},
      {"UserPattern",
       MfFormFeature,
       {A("Item", F, 1), A("NbCopy", F, 1), A("ListSpec", list, 1), A("StepElt", F, 1), A("Site", F, 1),
        A("Shape", C, 0)}},
      {"Split", MfContextualFeature, {A("SplitPlane", F, 1), A("SplitType", I, 1)}},
      {"SewSurface", MfContextualFeature, {A("SplitPlane", F, 1), A("SplitType", I, 1)}},
      {"CloseSurface", MfFormFeature, {A("CloseElement", F, 1)}},
      {"RectPattern",
       MfFormFeature,
       {A("Item", F, 1), A("Line1", F, 1), A("Line2", F, 1), A("Nb1", F, 1), A("Nb2", F, 1), A("i", F, 0), A("j", F, 0),
        A("Sens1", B, 1), A("Sens2", B, 1), A("Step1", F, 1), A("Step2", F, 1), A("Nu", F, 1), A("Nv", F, 1),
        A("AngleXY", F, 1), A("Site", F, 1), A("Shape", C, 0)}},
      {"CircPattern",
       MfFormFeature,
       {A("Item", F, 1), A("Direction", F, 1), A("OriginPoint", F, 1), A("RadialNumber", F, 1),
        A("AngularNumber", F, 1), A("i", F, 0), A("j", F, 0), A("AxialSens", B, 1), A("RadialStep", F, 1),
        A("AngularStep", F, 1), A("RadialPosition", F, 1), A("AngularPosition", F, 1), A("AngleXY", F, 1),
        A("InstanceRotation", B, 1), A("CompleteCrown", B, 1), A("Site", F, 1), A("Shape", C, 0)}},
      {"Site", MfInternalFeature, {A("Posi", integers, 1), A("Posj", integers, 1)}},
  };
}

class FeatureTypeStartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bare = new ZYLFeatContainer;
    // Must come before any type is made: a site startup created without MfInternalFeature gets no
    // supertype, and the Site row would fail.
    ZYLMfMakeStartUp(bare, MfInternalFeature);
  }
  void TearDown() override { bare->Release(); }
  ZYLSpecObject* Find(const char* iType) { return bare->LocateStartUp(ZYLUnicodeString(iType)); }
  ZYLFeatContainer* bare = nullptr;
};

TEST_F(FeatureTypeStartUpTest, EachStartUpIsMadeOnceWithItsSupertypeAndAttributesInOrderWithoutDefaults) {
  MakeFeatureTypes(bare);
  // Filled in row order, one entry per row, so that made[i] belongs to rows[i] in the second pass.
  // A missing startup ends the test at once, which keeps the two aligned.
  std::vector<ZYLSpecObject*> made;
  for (const StartUpRow& row : Rows()) {
    SCOPED_TRACE(row.type);
    ZYLSpecObject* startup = Find(row.type);
    ASSERT_NE(startup, nullptr);
    made.push_back(startup);
    ASSERT_NE(startup->GetSuperTypePtr(), nullptr);
    EXPECT_EQ(FtType(startup->GetSuperTypePtr()), row.super);
    EXPECT_EQ(FtOwnAttributes(startup), row.attributes);
    for (const std::string& attribute : row.attributes) {
      // The name is the text up to the first space: a row text starting "EndAngle " gives
      // "EndAngle".
      const std::string name = attribute.substr(0, attribute.find(' '));
      EXPECT_FALSE(FtValued(startup, name.c_str())) << name;
    }
  }
  // Again: the same startups, nothing declared twice.
  MakeFeatureTypes(bare);
  const std::vector<StartUpRow> rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Comparing pointers shows that the second call kept the same object; an equal but newly made
    // startup would fail here.
    EXPECT_EQ(Find(rows[i].type), made[i]) << rows[i].type;
    EXPECT_EQ(FtOwnAttributes(made[i]), rows[i].attributes) << rows[i].type;
  }
  // The startup operations that answer their startup answer the one found.
  EXPECT_EQ(ZYLPrtFFeature(ZYLPrtFMirror().CreateMirrorStartUp(bare)), Find("Mirror"));
  EXPECT_EQ(ZYLPrtFFeature(ZYLPrtFCircPatt().CreateCircPattStartUp(bare)), Find("CircPattern"));
  // A slot object is asked, yet the answer is Sweep, the supertype that ribs and slots share.
  EXPECT_EQ(ZYLPrtFFeature(ZYLPrtFSweep(ZYLPrtFSweepSlot).FindSweepStartUp(bare)), Find("Sweep"));
}

TEST_F(FeatureTypeStartUpTest, UpgradesAddTheSecondReleaseAttributesOnlyWhereTheyApply) {
  ZYLPrtFRevol().CreateRevolStartUp(bare);
  ZYLPrtFSweep(ZYLPrtFSweepRib).CreateRibStartUp(bare);
  ZYLPrtFStiffener().CreateStiffenerStartUp(bare);
  // Snapshots taken before any upgrade. The sizes below are the table's less the upgrade
  // attributes: Revol 4 - 1 = 3, Sweep 10 - 2 = 8, Stiffener 7 - 1 = 6.
  const std::vector<std::string> revol = FtOwnAttributes(Find("Revol"));
  const std::vector<std::string> sweep = FtOwnAttributes(Find("Sweep"));
  const std::vector<std::string> stiffener = FtOwnAttributes(Find("Stiffener"));
  EXPECT_EQ(revol.size(), 3u);
  EXPECT_EQ(sweep.size(), 8u);
  EXPECT_EQ(stiffener.size(), 6u);
  EXPECT_EQ(Find("Slot"), nullptr);  // a rib's startup only
  // None of these levels may touch Sweep. It must still equal its snapshot here, because the
  // expected upgraded list is built from that snapshot.
  for (int level : {0, 19, 21}) {
    ZYLPrtFSweep(ZYLPrtFSweepRib).ModifySweepStartUp(bare, level);
    EXPECT_EQ(FtOwnAttributes(Find("Sweep")), sweep) << level;
  }
  // The startup was made through a rib object and is upgraded through a slot object: the upgrade
  // acts on the shared Sweep type, whichever kind asks for it.
  ZYLPrtFSweep(ZYLPrtFSweepSlot).ModifySweepStartUp(bare, ZYLPrtFSweepRelease2Level);
  std::vector<std::string> upgraded = sweep;
  upgraded.push_back(A("ExtendedProfile", F, 1, "Profile"));
  upgraded.push_back(A("ExtendedCenterCurve", F, 1, "CenterCurve"));
  EXPECT_EQ(FtOwnAttributes(Find("Sweep")), upgraded);
  ZYLPrtFRevol().ModifyRevolStartUp(bare);
  // Only the last attribute is looked at, which is enough to show that the upgrade appends after
  // the three attributes already there.
  EXPECT_EQ(FtOwnAttributes(Find("Revol")).back(), A("Profile", F, 1, "Profile"));
  ZYLPrtFStiffener().ModifyStiffenerStartUp(bare);
  EXPECT_EQ(FtOwnAttributes(Find("Stiffener")).back(), A("ExtendedProfile", F, 1, "Profile"));
  // Without their startups the upgrades change nothing.
  ZYLFeatContainer* empty = new ZYLFeatContainer;
  // This container has no startups at all, not even MfInternalFeature. An upgrade has to look its
  // startup up and leave when there is none, rather than create it.
  ZYLPrtFRevol().ModifyRevolStartUp(empty);
  ZYLPrtFSweep(ZYLPrtFSweepRib).ModifySweepStartUp(empty, ZYLPrtFSweepRelease2Level);
  ZYLPrtFStiffener().ModifyStiffenerStartUp(empty);
  for (const char* type : {"Revol", "Sweep", "Stiffener"})
    EXPECT_EQ(empty->LocateStartUp(ZYLUnicodeString(type)), nullptr) << type;
  empty->Release();
}

TEST_F(FeatureTypeStartUpTest, AShaftFoundStandsForTheRevolutionTypes) {
  // Shaft is made by hand, without supertype. Finding it is enough for CreateRevolStartUp to skip
  // the family, so neither the Revol supertype nor Groove appears beside it.
  ZYLSpecObject::CreateStartUp(strShaft, strShaft, bare);
  ZYLPrtFRevol().CreateRevolStartUp(bare);
  EXPECT_EQ(Find("Revol"), nullptr);
  EXPECT_EQ(Find("Groove"), nullptr);
}

TEST_F(FeatureTypeStartUpTest, SupertypesComeFromTheMechanicalStartUpsFactoryAsEachTypeSays) {
  // The types exist without supertype: the split, mirror and patterns still
  // obtain theirs; the sewing and close surface only when they build.
  for (const char* type : {"Split", "SewSurface", "Mirror", "CloseSurface"})
    ZYLSpecObject::CreateStartUp(ZYLUnicodeString(type), ZYLUnicodeString(type), bare);
  // Sewing and close have to run first, while neither supertype is in the container. After the
  // split or mirror call the two null checks could no longer tell who had obtained them.
  ZYLPrtFSewing().CreateSewingStartUp(bare);
  ZYLPrtFClose().CreateCloseStartUp(bare);
  EXPECT_EQ(Find(MfContextualFeature), nullptr);
  EXPECT_EQ(Find(MfFormFeature), nullptr);
  // Split brings in MfContextualFeature and mirror MfFormFeature, each although its own startup
  // already exists and is not built again.
  ZYLPrtFSplit().CreateSplitStartUp(bare);
  EXPECT_NE(Find(MfContextualFeature), nullptr);
  ZYLPrtFMirror().CreateMirrorStartUp(bare);
  EXPECT_NE(Find(MfFormFeature), nullptr);

  // No MfInternalFeature: the site is made without supertype, and makes
  // sites; the other families do without it.
  ZYLFeatContainer* empty = new ZYLFeatContainer;
  MakeFeatureTypes(empty);
  ZYLSpecObject* site = empty->LocateStartUp(strSite);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->GetSuperTypePtr(), nullptr);
  ZYLISpecObject_var made = ZYLPrtFSite().CreateSite(empty);
  ASSERT_TRUE(made);
  // The instance must come from the startup found above, which shows that CreateSite used the
  // existing type instead of making another.
  EXPECT_EQ(made->GetSpecObject()->GetStartUpPtr(), site);
  // The handle is cleared before the container is released, so that it does not outlive the
  // container its site was created in.
  made = NULL_var;
  // Revol, Groove, Sweep and Site are not in this list; Site was checked above, and only existence
  // is tested here, not supertypes or attributes.
  for (const char* type : {"Shaft", "Rib", "Slot", "Stiffener", "Mirror", "Scaling", "UserPattern", "Split",
                           "SewSurface", "CloseSurface", "RectPattern", "CircPattern"})
    EXPECT_NE(empty->LocateStartUp(ZYLUnicodeString(type)), nullptr) << type;
  empty->Release();
}

}  // namespace feature_type_startups
