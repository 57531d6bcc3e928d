// Rectangular and circular patterns and their sites made by the part
// factory: parameters with their part defaults, manipulators and values,
// senses, site and internal shape, and the parameter and float forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FeatureTypesFixture.h"
#include "ZYLMathConstants.h"
#include "ZYLPrtErrors.h"

namespace pattern_types {
using namespace feature_types;

// A parameter as the tests compare it: name, magnitude, value, manipulator
// range and steps ("none" without manipulator).
std::string Describe(ZYLCkeParm* iParm) {
  // A missing parameter gives its own text instead of a null dereference, so it fails as a
  // readable mismatch in the list comparison and the other parameters are still described.
  if (!iParm) return "no parameter";
  char value[64];
  // Fifteen significant digits print 12.5 as "12.5" and 60 as "60" even if the last bits of the
  // double are off. Tests that need the exact double compare Value() directly.
  std::snprintf(value, sizeof value, "%.15g", iParm->Value());
  std::string text = iParm->GetName() + " " + iParm->GetMagnitude()->Name() + " " + value;
  ZYLIParmManipulator* manipulator = iParm->GetManipulator();
  if (!manipulator) return text + " none";
  // Zero and false stand for any bound that Range leaves untouched, which then prints as "0 off".
  double low = 0, high = 0;
  bool hasLow = false, hasHigh = false;
  manipulator->Range(low, hasLow, high, hasHigh);
  char range[128];
  // The number is printed even when its bound is off, so "[0 off, 0.02 off]" still pins the 0.02.
  // The upper bound needs nine digits here because FullTurn is formatted the same way; changing
  // one format without the other breaks the angle rows.
  std::snprintf(range, sizeof range, " [%g%s, %.9g%s]", low, hasLow ? " on" : " off", high, hasHigh ? " on" : " off");
  text += range;
  // std::to_string writes six decimals, hence "step 1.000000" in the expected texts. An empty step
  // list adds nothing.
  for (double step : manipulator->Steps()) text += " step " + std::to_string(step);
  return text;
}

// Formatted once, before the tests run, with the same "%.9g" that Describe uses for an upper
// bound, so the two texts can be compared character by character.
const std::string FullTurn = [] {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", 360.0 * ZYLDegreeToRadian);
  return std::string(text);
}();

class PatternTest : public FeatureTypesTest {
 protected:
  // Each text starts with the key that was looked up, followed by the parameter's own name, so
  // "Nb1: Nb1 ..." checks both. The result keeps the order of iNames, and the expected lists must
  // follow it.
  std::vector<std::string> Parameters(ZYLSpecObject* iPattern, const std::vector<const char*>& iNames) {
    std::vector<std::string> described;
    for (const char* name : iNames) described.push_back(std::string(name) + ": " + Describe(FtParm(iPattern, name)));
    return described;
  }
  int Sense(ZYLSpecObject* iPattern, const char* iName) { return iPattern->GetBoolean(FtKey(iPattern, iName)); }
  // The ASSERT macros need a void function and leave only this helper when they fail; the calling
  // test carries on with its next line.
  void ExpectSiteAndShape(ZYLSpecObject* iPattern) {
    ZYLSpecObject* site = FtValue(iPattern, "Site");
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(FtType(site), "Site");
    EXPECT_EQ(FtList(site, "Posi"), std::vector<std::string>{});
    EXPECT_EQ(FtList(site, "Posj"), std::vector<std::string>{});
    ZYLSpecObject* shape = FtValue(iPattern, "Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(FtName(shape), "InternalPattern");
    // The pattern must be the last feature of the main tool, so neither its site nor its shape may
    // be inserted there after it.
    EXPECT_EQ(part->GetPrtPart()->GetMainTool()->GetLastFeature(), iPattern);
  }
};

// The order matters twice: the expected parameter texts are listed in it, and the pattern's
// children are expected in it.
const std::vector<const char*> kRectParameters = {"Nb1", "Nb2", "Step1", "Step2", "Nu", "Nv", "i", "j", "AngleXY"};

TEST_F(PatternTest, RectangularPatternsTakeTheirCountsAndSpacingsOrThePartDefaults) {
  const struct {
    const char* name;
    bool defaults;  // RectPattern_Nb1 5, RectPattern_Step2 7.5
    std::vector<std::string> parameters;
  } rows[] = {
      {"caller's values",
       false,
       {"Nb1: Nb1 INTEGER 3 [1 on, 2 off] step 1.000000", "Nb2: Nb2 INTEGER 2 [1 on, 2 off] step 1.000000",
        "Step1: Step1 LENGTH 12.5 [0 off, 0.02 off] step 1.000000",
        "Step2: Step2 LENGTH 20 [0 off, 0.02 off] step 1.000000", "Nu: Nu INTEGER 2 [1 on, 2 off] step 1.000000",
        "Nv: Nv INTEGER 1 [1 on, 2 off] step 1.000000", "i: i INTEGER 1 none", "j: j INTEGER 1 none",
        "AngleXY: AngleXY ANGLE 30 [0 off, " + FullTurn + " off] step 5.000000"}},
      {"part defaults",
       true,
       {"Nb1: Nb1 INTEGER 5 [1 on, 2 off] step 1.000000", "Nb2: Nb2 INTEGER 2 [1 on, 2 off] step 1.000000",
        "Step1: Step1 LENGTH 12.5 [0 off, 0.02 off] step 1.000000",
        "Step2: Step2 LENGTH 7.5 [0 off, 0.02 off] step 1.000000", "Nu: Nu INTEGER 2 [1 on, 2 off] step 1.000000",
        "Nv: Nv INTEGER 1 [1 on, 2 off] step 1.000000", "i: i INTEGER 1 none", "j: j INTEGER 1 none",
        "AngleXY: AngleXY ANGLE 30 [0 off, " + FullTurn + " off] step 5.000000"}},
  };
  // Each row gets a new session and part, so defaults set for one row cannot reach the other.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewSession();
    part = ZYLPartDocCreate(document);
    // Defaults have to be in place before the pattern is created, as creation reads them. They win
    // over the arguments: Nb1 is passed as 3 and becomes 5, Step2 is passed as 20 and becomes 7.5,
    // while Nb2 and Step1 keep the caller's 2 and 12.5.
    if (row.defaults) {
      SetDefault("RectPattern_Nb1", 5);
      SetDefault("RectPattern_Step2", 7.5);
    }
    ZYLISpecObject_var item = BRep("Item.1"), first = Plain("Line.1"), second = BRep("Line.2");
    // The second sense is passed as 2 on purpose: Sens2 is expected to read back as 1, so a
    // nonzero sense is stored as a plain true.
    ZYLISpecObject_var made = Factory()->CreateRectPatt(item, first, second, 0, 2, 3, 2, 12.5, 20.0, 2, 1, 30.0);
    ASSERT_TRUE(made);
    ZYLSpecObject* pattern = made->GetSpecObject();
    EXPECT_EQ(FtType(pattern), "RectPattern");
    EXPECT_EQ(FtValue(pattern, "Item"), ZYLPrtFFeature(item));
    EXPECT_EQ(FtValue(pattern, "Line1"), ZYLPrtFFeature(first));
    EXPECT_EQ(FtValue(pattern, "Line2"), ZYLPrtFFeature(second));
    EXPECT_EQ(Sense(pattern, "Sens1"), 0);
    EXPECT_EQ(Sense(pattern, "Sens2"), 1);
    EXPECT_EQ(Parameters(pattern, kRectParameters), row.parameters);
    ExpectSiteAndShape(pattern);
    // Only the inputs made with BRep are expected as children. Line.1 comes from Plain, so it is
    // reachable through Line1 but absent here.
    std::vector<std::string> children{"Item.1", "Line.2"};
    children.insert(children.end(), kRectParameters.begin(), kRectParameters.end());
    // The site's name is read back from the pattern instead of being written out; its place after
    // the parameters is what is checked.
    children.push_back(FtName(FtValue(pattern, "Site")));
    EXPECT_EQ(FtChildren(pattern), children);
    // The defaults read exist afterwards; the others were added unvalued.
    for (const char* name : {"RectPattern_Nb1", "RectPattern_Nb2", "RectPattern_Step1", "RectPattern_Step2"})
      EXPECT_NE(FtKey(Holder(), name), nullptr) << name;
    // Nu takes no part default. Had creation looked one up, the holder would now have this key, as
    // it has the four above even in the row that sets none.
    EXPECT_EQ(FtKey(Holder(), "RectPattern_Nu"), nullptr);
  }
}

const std::vector<const char*> kCircParameters = {"RadialNumber",   "AngularNumber",   "RadialStep", "AngularStep",
                                                  "RadialPosition", "AngularPosition", "i",          "j",
                                                  "AngleXY"};

TEST_F(PatternTest, CircularPatternsTakeTheirCountsAndSpacingsOrThePartDefaults) {
  const struct {
    const char* name;
    bool defaults;  // CircPattern_AngularNumber 8, CircPattern_AngularStep 22.5
    bool crownForm;
  } rows[] = {{"caller's values", false, true}, {"part defaults", true, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewSession();
    part = ZYLPartDocCreate(document);
    if (row.defaults) {
      SetDefault("CircPattern_AngularNumber", 8);
      SetDefault("CircPattern_AngularStep", 22.5);
    }
    ZYLISpecObject_var item = Plain("Item.1"), axis = BRep("Axis.1"), origin = Plain("Origin.1");
    // The two overloads differ in their tail. The longer call ends in 0, 5: InstanceRotation reads
    // 0 and the 5 is stored as CompleteCrown 1. The shorter one ends in 1 for InstanceRotation and
    // leaves CompleteCrown at 0.
    ZYLISpecObject_var made = row.crownForm
                                  ? Factory()->CreateCircPatt(item, axis, origin, 1, 2, 6, 15.0, 60.0, 1, 3, 10.0, 0, 5)
                                  : Factory()->CreateCircPatt(item, axis, origin, 0, 2, 6, 15.0, 60.0, 1, 3, 10.0, 1);
    ASSERT_TRUE(made);
    ZYLSpecObject* pattern = made->GetSpecObject();
    EXPECT_EQ(FtType(pattern), "CircPattern");
    EXPECT_EQ(FtValue(pattern, "Direction"), ZYLPrtFFeature(axis));
    EXPECT_EQ(FtValue(pattern, "OriginPoint"), ZYLPrtFFeature(origin));
    // Only the angular count and step have defaults set in this test, so 6 turns into 8 and 60
    // into 22.5, while the radial 2 and 15 stay as passed in both rows.
    const std::string angular = row.defaults ? "8" : "6", step = row.defaults ? "22.5" : "60";
    EXPECT_EQ(Parameters(pattern, kCircParameters),
              (std::vector<std::string>{
                  "RadialNumber: RadialNumber INTEGER 2 [1 on, 2 off] step 1.000000",
                  "AngularNumber: AngularNumber INTEGER " + angular + " [1 on, 2 off] step 1.000000",
                  "RadialStep: RadialStep LENGTH 15 [0 off, 0.02 off] step 1.000000",
                  "AngularStep: AngularStep ANGLE " + step + " [0 off, " + FullTurn + " off] step 5.000000",
                  "RadialPosition: RadialPosition INTEGER 1 [1 on, 2 off] step 1.000000",
                  "AngularPosition: AngularPosition INTEGER 3 [1 on, 2 off] step 1.000000", "i: i INTEGER 1 none",
                  "j: j INTEGER 1 none",
                  // Unlike the rectangular pattern's, no full turn above.
                  "AngleXY: AngleXY ANGLE 10 [0 off, 0 off] step 5.000000"}));
    EXPECT_EQ(Sense(pattern, "AxialSens"), row.crownForm ? 1 : 0);
    EXPECT_EQ(Sense(pattern, "InstanceRotation"), row.crownForm ? 0 : 1);
    EXPECT_EQ(Sense(pattern, "CompleteCrown"), row.crownForm ? 1 : 0);
    ExpectSiteAndShape(pattern);
    // The axis is the only input made with BRep here, so the item and the origin do not appear
    // among the children.
    std::vector<std::string> children{"Axis.1"};
    children.insert(children.end(), kCircParameters.begin(), kCircParameters.end());
    children.push_back(FtName(FtValue(pattern, "Site")));
    EXPECT_EQ(FtChildren(pattern), children);
  }
}

TEST_F(PatternTest, ParameterFormsReadTheirParametersAndPassSpacingsThroughSinglePrecision) {
  ZYLCkeParmFactory* parms = ZYLPrtFParmFactory(part);
  ASSERT_NE(parms, nullptr);
  ZYLCkeParm* count = parms->CreateInteger("Count", 4);
  ZYLCkeParm* spacing = parms->CreateLength("Spacing", 0.1);
  ZYLCkeParm* angle = parms->CreateAngle("Angle", 0.1);
  ZYLCkeParm* one = parms->CreateInteger("One", 1);
  // 0.1 has no exact binary form, so its float and double versions differ from about the ninth
  // digit. That makes it a value on which the exact comparisons below can tell the two paths
  // apart.
  const double single = static_cast<double>(0.1f);
  ASSERT_EQ(single, 0.100000001490116119384765625);

  // This form has no sense arguments, and both senses are expected to come out as 1.
  ZYLISpecObject_var rect = Factory()->CreateRectPatt(Plain("Item.1"), Plain("L.1"), Plain("L.2"), count, count,
                                                      spacing, spacing, one, one, angle);
  ASSERT_TRUE(rect);
  ZYLSpecObject* pattern = rect->GetSpecObject();
  EXPECT_EQ(FtParm(pattern, "Nb1")->ValueAsInt(), 4);
  EXPECT_EQ(FtParm(pattern, "Step1")->Value(), single);
  EXPECT_EQ(FtParm(pattern, "Step2")->Value(), single);
  // The angle keeps its full double 0.1, unlike the spacings, which come back as the widened
  // float.
  EXPECT_EQ(FtParm(pattern, "AngleXY")->Value(), 0.1);
  EXPECT_EQ(Sense(pattern, "Sens1"), 1);
  EXPECT_EQ(Sense(pattern, "Sens2"), 1);

  ZYLISpecObject_var circ = Factory()->CreateCircPatt(Plain("Item.2"), Plain("A.1"), Plain("O.1"), count, count,
                                                      spacing, spacing, one, one, angle);
  ASSERT_TRUE(circ);
  pattern = circ->GetSpecObject();
  EXPECT_EQ(FtParm(pattern, "AngularNumber")->ValueAsInt(), 4);
  EXPECT_EQ(FtParm(pattern, "RadialStep")->Value(), single);
  // The angular step was given the length parameter Spacing, so it too comes back as the
  // single-precision value; only AngleXY was given the angle.
  EXPECT_EQ(FtParm(pattern, "AngularStep")->Value(), single);
  EXPECT_EQ(FtParm(pattern, "AngleXY")->Value(), 0.1);
  EXPECT_EQ(Sense(pattern, "AxialSens"), 1);
  EXPECT_EQ(Sense(pattern, "InstanceRotation"), 1);
  EXPECT_EQ(Sense(pattern, "CompleteCrown"), 0);

  // The float form widens its floats as they are.
  ZYLISpecObject_var widened =
      Factory()->CreateRectPatt(Plain("Item.3"), Plain("L.3"), Plain("L.4"), 1, 0, 2, 2, 1, 1, 0.1f, 2.5f, 0.1f);
  ASSERT_TRUE(widened);
  EXPECT_EQ(FtParm(widened->GetSpecObject(), "Step1")->Value(), single);
  // Here the angle is itself passed as 0.1f, so it equals the widened float, not the 0.1 of the
  // parameter form.
  EXPECT_EQ(FtParm(widened->GetSpecObject(), "AngleXY")->Value(), single);
  EXPECT_EQ(Sense(widened->GetSpecObject(), "Sens2"), 0);
}

TEST_F(PatternTest, AParameterFormWithoutAParameterIsRefusedBeforeAnythingIsMade) {
  ZYLCkeParm* count = ZYLPrtFParmFactory(part)->CreateInteger("Count", 4);
  // The count parameter and the catalog come before the snapshot, so whatever they change is
  // already part of it and only the refused calls can make a difference.
  Factory()->OpenCatalog();
  const PartState before = State();
  for (bool circular : {false, true}) {
    SCOPED_TRACE(circular ? "circular" : "rectangular");
    // The key starts empty in each round, so a call that throws nothing fails the comparison with
    // "PrtInp1" below. The null sits in a different place in the two calls: last for the
    // rectangular form, fourth of the seven parameters for the circular one.
    std::string key;
    try {
      if (circular)
        Factory()->CreateCircPatt(ZYLISpecObject_var(), ZYLISpecObject_var(), ZYLISpecObject_var(), count, count, count,
                                  nullptr, count, count, count);
      else
        Factory()->CreateRectPatt(ZYLISpecObject_var(), ZYLISpecObject_var(), ZYLISpecObject_var(), count, count, count,
                                  count, count, count, nullptr);
    } catch (ZYLErrorException& e) {
      EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLPrtInputError::ClassName()));
      key = e.Peek()->GetMsgId();
    }
    EXPECT_EQ(key, "PrtInp1");
    EXPECT_TRUE(State() == before);
  }
}

TEST_F(PatternTest, SitesAreMadeWithEmptyListsOutsideTheProceduralView) {
  ZYLISpecObject_var site = Factory()->CreateSite();
  ASSERT_TRUE(site);
  EXPECT_EQ(FtType(site->GetSpecObject()), "Site");
  // Posi must hold no value at all, which is stricter than the empty list that ExpectSiteAndShape
  // accepts.
  EXPECT_FALSE(FtValued(site->GetSpecObject(), "Posi"));
  // A site made on its own stays out of the main tool's features, whereas a pattern becomes the
  // last of them.
  EXPECT_TRUE(part->GetPrtPart()->GetMainTool()->GetFeatures().empty());
}

}  // namespace pattern_types
