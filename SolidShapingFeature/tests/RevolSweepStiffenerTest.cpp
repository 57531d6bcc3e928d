// Shafts, grooves, ribs, slots and stiffeners made by the part factory:
// their sub-features, parameters and preference, what the creations keep
// and leave, and the creations whose type is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeatureTypesFixture.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtProfile.h"

namespace revol_sweep_stiffener {
using namespace feature_types;

// Adds two checks to the shared fixture: how many sketches a profile holds, and whether a new
// feature ended up last in the main tool and current in the part. The tests create a feature
// through the factories, then compare its attributes, its children in order and its place in the
// part.
class RevolSweepStiffenerTest : public FeatureTypesTest {
 protected:
  int ProfileElements(ZYLSpecObject* iProfile) {
    ZYLIPrtProfile_var profile(static_cast<ZYLBaseUnknown*>(iProfile));
    // A feature without the profile interface answers -1, which keeps it apart from a profile that
    // is there but empty, 0.
    return profile ? profile->GetElementCount() : -1;
  }
  void ExpectLast(ZYLSpecObject* iFeature) {
    EXPECT_EQ(part->GetPrtPart()->GetMainTool()->GetLastFeature(), iFeature);
    EXPECT_EQ(part->GetPrtPart()->GetCurrentFeature(), iFeature);
  }
};

TEST_F(RevolSweepStiffenerTest, ShaftsAndGroovesTurnAFullTurnWithTheirProfile) {
  const struct {
    const char* type;
    bool sketch;
  } rows[] = {{"Shaft", true}, {"Groove", true}, {"Shaft", false}, {"Groove", false}};
  // The rows build in one part, one feature after another, so ExpectLast also shows that each new
  // feature takes over from the one before.
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.type) + (row.sketch ? " with sketch" : " without sketch"));
    ZYLISpecObject_var sketch = row.sketch ? Sketch() : ZYLISpecObject_var();
    ZYLISpecObject_var made =
        std::string(row.type) == "Shaft" ? Factory()->CreateShaft(sketch) : Factory()->CreateGroove(sketch);
    ASSERT_TRUE(made);
    ZYLSpecObject* revol = made->GetSpecObject();
    EXPECT_EQ(FtType(revol), row.type);
    // The attribute and the parameter it holds have different names: EndAngle holds FirstAngle,
    // and StartAngle holds SecondAngle.
    ZYLCkeParm* end = FtParm(revol, "EndAngle");
    ZYLCkeParm* start = FtParm(revol, "StartAngle");
    ASSERT_TRUE(end && start);
    EXPECT_EQ(end->GetName(), "FirstAngle");
    EXPECT_STREQ(end->GetMagnitude()->Name(), "ANGLE");
    EXPECT_EQ(end->Value(), 360.0);
    EXPECT_EQ(start->GetName(), "SecondAngle");
    EXPECT_STREQ(start->GetMagnitude()->Name(), "ANGLE");
    EXPECT_EQ(start->Value(), 0.0);
    ZYLSpecObject* profile = FtValue(revol, "Profile");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(FtType(profile), "Profile");
    // The profile is made in either case; without a sketch it is just empty.
    EXPECT_EQ(ProfileElements(profile), row.sketch ? 1 : 0);
    // The sketch is reached through the profile's list, so the attribute of its own stays without
    // a value.
    EXPECT_FALSE(FtValued(revol, "Sketch"));
    // The comparison covers order and completeness. The profile's name is read from the feature
    // because the test does not fix it.
    EXPECT_EQ(FtChildren(revol), (std::vector<std::string>{"FirstAngle", "SecondAngle", FtName(profile)}));
    ExpectLast(revol);
  }
}

TEST_F(RevolSweepStiffenerTest, RibsAndSlotsGetLimitsProfileCentreCurveAndANullPullingAxis) {
  // The first three rows go through the part factory, the others call the sweep factory directly
  // with a kind. In the last row 7 is neither of the two named kinds and ends as a slot. Reference
  // and support vary between kinds of feature because the two are held differently.
  const struct {
    const char* name;
    int kind;  // 0: the part factory's rib, -1 its slot; else the sweep factory's kind
    bool sketches;
    const char* reference;  // "sketch", "plain" or none
    const char* support;    // "brep", "plain" or none
    const char* type;
  } rows[] = {
      {"rib with sketches", 0, true, nullptr, nullptr, "Rib"},
      {"slot with sketches", -1, true, nullptr, nullptr, "Slot"},
      {"rib without input", 0, false, nullptr, nullptr, "Rib"},
      {"kind 3 is a rib", ZYLPrtFSweepRib, true, "sketch", "brep", "Rib"},
      {"kind 4 is a slot", ZYLPrtFSweepSlot, true, "sketch", "plain", "Slot"},
      {"any other kind is a slot", 7, false, "plain", nullptr, "Slot"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var profileSketch = row.sketches ? Sketch("Profile.1") : ZYLISpecObject_var();
    ZYLISpecObject_var centerSketch = row.sketches ? Sketch("Center.1") : ZYLISpecObject_var();
    ZYLISpecObject_var reference, support;
    if (row.reference)
      reference = std::string(row.reference) == "sketch" ? Sketch("Reference.1") : Plain("Reference.1");
    if (row.support) support = std::string(row.support) == "brep" ? BRep("Face.1") : Plain("Support.1");
    ZYLISpecObject_var made;
    if (row.kind == 0)
      made = row.sketches ? Factory()->CreateRib(profileSketch, centerSketch) : Factory()->CreateRib();
    else if (row.kind == -1)
      made = Factory()->CreateSlot(profileSketch, centerSketch);
    else {
      // Create looks up its type and does not build it, as the last test shows, so the catalog is
      // opened before this direct call.
      Factory()->OpenCatalog();
      made = ZYLPrtFSweep(row.kind).Create(part, profileSketch, centerSketch, reference, support);
    }
    ASSERT_TRUE(made);
    ZYLSpecObject* sweep = made->GetSpecObject();
    EXPECT_EQ(FtType(sweep), row.type);
    // Collects the expected children in order while the checks go on: both limits, the profile,
    // the centre curve, the pulling direction and, for a B-rep support, the face.
    std::vector<std::string> children;
    for (const char* name : {"StartLimit", "EndLimit"}) {
      ZYLSpecObject* limit = FtValue(sweep, name);
      ASSERT_NE(limit, nullptr) << name;
      EXPECT_EQ(FtType(limit), "SimpleLimit");
      EXPECT_EQ(FtName(limit), name);
      EXPECT_EQ(ZYLISweepLimit_var(static_cast<ZYLBaseUnknown*>(limit))->GetExtentType(), 0);
      children.push_back(name);
    }
    ZYLSpecObject* profile = FtValue(sweep, "ExtendedProfile");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(ProfileElements(profile), row.sketches ? 1 : 0);
    ZYLSpecObject* center = FtValue(sweep, "ExtendedCenterCurve");
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(FtType(center), "CenterCurve");
    // One comparison serves both cases: without sketches the centre curve still exists, and its
    // item is compared with the feature of an empty handle.
    EXPECT_EQ(FtValue(center, "Item"), ZYLPrtFFeature(centerSketch));
    ZYLSpecObject* axis = FtValue(sweep, "Direction");
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(FtName(axis), "PullingDirection");
    // The null axis has three zero coordinates and, as the next check says, no direction feature.
    for (const char* coordinate : {"OX", "OY", "OZ"}) EXPECT_EQ(axis->GetDouble(FtKey(axis, coordinate)), 0.0);
    EXPECT_EQ(FtValue(axis, "Direction"), nullptr);
    children.push_back(FtName(profile));
    children.push_back(FtName(center));
    children.push_back("PullingDirection");
    // The reference curve is held, never aggregated; a B-rep support is.
    EXPECT_EQ(FtValue(sweep, "ReferenceCurve"), ZYLPrtFFeature(reference));
    EXPECT_EQ(FtValued(sweep, "ReferenceCurve"), bool(reference));
    EXPECT_EQ(FtValue(sweep, "Support"), ZYLPrtFFeature(support));
    // The value alone cannot tell an attribute left unset from one set to nothing, so the valued
    // state is checked as well.
    EXPECT_EQ(FtValued(sweep, "Support"), bool(support));
    // A plain support is held like the reference curve and must not appear among the children.
    if (row.support && std::string(row.support) == "brep") children.push_back("Face.1");
    EXPECT_EQ(FtChildren(sweep), children);
    EXPECT_FALSE(FtValued(sweep, "Sym"));
    // The inputs sit in ExtendedProfile and ExtendedCenterCurve; the attributes with the shorter
    // names stay without a value.
    EXPECT_FALSE(FtValued(sweep, "Profile"));
    EXPECT_FALSE(FtValued(sweep, "CenterCurve"));
    ExpectLast(sweep);
  }
}

TEST_F(RevolSweepStiffenerTest, StiffenersTakeTheirThicknessFromThePreference) {
  // A preference that is absent and one that is present without a value both lead to a thickness
  // of 1.0. Only a valued one is taken over, here 2.5.
  const struct {
    const char* name;
    int preference;  // 0 none, 1 present unvalued, 2 valued
    double value;
    bool sketch;
    double thickness;
  } rows[] = {
      // A stiffener made on a sketch also takes its matter side from the
      // sketch's open contour (StiffenerSweepTest); these have none.
      {"no preference", 0, 0.0, false, 1.0},
      {"an unvalued preference", 1, 0.0, false, 1.0},
      {"a valued preference", 2, 2.5, false, 2.5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Creating a stiffener leaves the preference attribute behind, as checked at the end of the
    // row. Without a new session the next row would not start from the state it names. The part is
    // made anew to go with the new document.
    NewSession();
    part = ZYLPartDocCreate(document);
    if (row.preference == 1) Holder()->AddAttribute(strStiffener_ThickValue, tk_real, tk_list, ZYLUnicodeString(), 0);
    if (row.preference == 2) SetDefault("Stiffener_ThicknessValue", row.value);
    ZYLISpecObject_var sketch = row.sketch ? Sketch() : ZYLISpecObject_var();
    ZYLISpecObject_var made = row.sketch ? Factory()->CreateStiffener(sketch) : Factory()->CreateStiffener();
    ASSERT_TRUE(made);
    ZYLSpecObject* stiffener = made->GetSpecObject();
    EXPECT_EQ(FtType(stiffener), "Stiffener");
    ZYLCkeParm* thickness = FtParm(stiffener, "ThicknessValue");
    ASSERT_NE(thickness, nullptr);
    EXPECT_EQ(thickness->GetName(), "ThicknessParm");
    EXPECT_STREQ(thickness->GetMagnitude()->Name(), "LENGTH");
    EXPECT_EQ(thickness->Value(), row.thickness);
    ASSERT_NE(thickness->GetManipulator(), nullptr);
    EXPECT_EQ(thickness->GetManipulator()->Steps(), std::vector<double>{1.0});
    // Values that no result expects, so each of the four outputs must really be written by
    // AccurateRange.
    double low = -1, high = -1;
    int lowKind = -1, highKind = -1;
    thickness->GetManipulator()->AccurateRange(low, lowKind, high, highKind);
    // Packing both bounds and their kinds into one list compares the four at once and prints them
    // together on a failure.
    EXPECT_EQ(std::vector<double>({low, double(lowKind), high, double(highKind)}),
              std::vector<double>({0.0, 2.0, 0.0, 0.0}));
    EXPECT_EQ(stiffener->GetInteger(FtKey(stiffener, "ThicknessDirection")), 1);
    EXPECT_EQ(stiffener->GetBoolean(FtKey(stiffener, "Sym")), 1);
    EXPECT_EQ(stiffener->GetInteger(FtKey(stiffener, "DepthDirection")), 0);
    ZYLSpecObject* profile = FtValue(stiffener, "ExtendedProfile");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(ProfileElements(profile), row.sketch ? 1 : 0);
    // The thickness parameter and the profile are the only children; a stiffener gets no limits or
    // pulling direction of its own here.
    EXPECT_EQ(FtChildren(stiffener), (std::vector<std::string>{"ThicknessParm", FtName(profile)}));
    EXPECT_FALSE(FtValued(stiffener, "Profile"));
    EXPECT_FALSE(FtValued(stiffener, "Direction"));
    // The preference exists afterwards, its value untouched.
    ZYLSpecAttribute* preference = FtKey(Holder(), "Stiffener_ThicknessValue");
    ASSERT_NE(preference, nullptr);
    EXPECT_EQ(preference->GetType(), tk_real);
    // The fallback of 1.0 is not written back: the attribute ends with a value only in the row
    // that set one.
    EXPECT_EQ(bool(Holder()->TestAttributeValue(preference)), row.preference == 2);
    ExpectLast(stiffener);
  }
}

TEST_F(RevolSweepStiffenerTest, CreationsWhoseTypeIsMissingAnswerNothing) {
  // A new container in which none of the types has been declared. It belongs to the test, which
  // releases it at the end.
  ZYLFeatContainer* bare = new ZYLFeatContainer;
  EXPECT_FALSE(ZYLPrtFRevol().CreateRevol(bare, strShaft, ZYLISpecObject_var()));
  EXPECT_FALSE(
      ZYLPrtFSweep(ZYLPrtFSweepRib)
          .Create(bare, ZYLISpecObject_var(), ZYLISpecObject_var(), ZYLISpecObject_var(), ZYLISpecObject_var()));
  EXPECT_FALSE(ZYLPrtFStiffener().Create(bare, ZYLISpecObject_var()));
  // Looked up, never built.
  for (const char* type : {"Revol", "Shaft", "Sweep", "Rib", "Stiffener"})
    EXPECT_EQ(bare->LocateStartUp(ZYLUnicodeString(type)), nullptr) << type;
  // The default thickness does not depend on the type being there: an empty container still
  // answers the fallback of 1.0.
  EXPECT_EQ(ZYLPrtFStiffener().GetDefaultValues(bare), 1.0);
  bare->Release();
}

}  // namespace revol_sweep_stiffener
