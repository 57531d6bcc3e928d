// A creation that fails after its feature is instantiated leaves the part
// as it was: the features, the procedural view and the descendants of the
// features already there; the error reaches the caller unchanged. The
// feature types are the part's own (the catalog holds the pad road's
// only), one of them with an attribute of the wrong kind, written last or
// nearly so: the creation raises when it writes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FeatureTypesFixture.h"

namespace creation_rollback {
using namespace feature_types;

// Makes the part's factory fail part-way through a creation, once per feature type, and compares
// the part before and after. Each row declares a feature type whose attribute kinds make the
// creation raise, and its prepare function builds the caller's inputs and hands back the creation
// as a closure. The test starts a new session, puts a pad in the part, declares the row's type,
// takes a snapshot, runs the closure and takes a second snapshot. The inputs have to exist before
// the first snapshot, or they would count as leftovers of the failed creation.
class CreationRollbackTest : public FeatureTypesTest {
 public:
  static void SetUpTestSuite() { WriteCatalog(FillPadRoadCatalog); }
  // For the rows' creations.
  using FeatureTypesTest::BRep;
  using FeatureTypesTest::Factory;
  using FeatureTypesTest::Plain;
  using FeatureTypesTest::Sketch;
};

TEST_F(CreationRollbackTest, AnErrorAfterTheInstantiationLeavesThePartAsItWas) {
  // Short names for the attribute kinds, so that the one wrong kind of a row stands out from its
  // neighbours.
  const int F = tk_specobject, I = tk_integer, B = tk_boolean, L = tk_list;
  using Attributes = std::vector<std::pair<const char*, int>>;
  const struct Row {
    const char* type;
    const char* super;
    // Name and kind of each attribute. In the Mirror row, for instance, ListSpec is an integer,
    // where the UserPattern row declares the same name as a list.
    Attributes attributes;
    // Makes the inputs and answers the creation.
    std::function<std::function<ZYLISpecObject_var()>(CreationRollbackTest&)> prepare;
  } rows[] = {
      {"Shaft",
       MfFormFeature,
       {{"EndAngle", F}, {"StartAngle", F}, {"Profile", I}},
       [](CreationRollbackTest& t) {
         // Made here and not inside the closure: the sketch belongs to the caller and has to
         // survive the failure.
         auto sketch = t.Sketch("Rolled.Sketch");
         // The sketch is captured by value because this lambda runs after prepare has returned;
         // the fixture outlives both and is captured by reference.
         return [&t, sketch] { return t.Factory()->CreateShaft(sketch); };
       }},
      {"Rib",
       MfFormFeature,
       {{"StartLimit", F},
        {"EndLimit", F},
        {"ExtendedProfile", F},
        {"ExtendedCenterCurve", F},
        {"Direction", I},
        {"ReferenceCurve", F},
        {"Support", F}},
       [](CreationRollbackTest& t) {
         auto profile = t.Sketch("Rolled.Profile"), center = t.Sketch("Rolled.Center");
         return [&t, profile, center] { return t.Factory()->CreateRib(profile, center); };
       }},
      {"Stiffener",
       MfFormFeature,
       {{"ThicknessValue", F}, {"ThicknessDirection", I}, {"Sym", B}, {"ExtendedProfile", F}, {"DepthDirection", F}},
       [](CreationRollbackTest& t) {
         auto sketch = t.Sketch("Rolled.Sketch");
         return [&t, sketch] { return t.Factory()->CreateStiffener(sketch); };
       }},
      {"Mirror",
       MfFormFeature,
       {{"SymPlane", F}, {"ListSpec", I}},
       [](CreationRollbackTest& t) {
         ZYLPrtFeatureList features;
         // The list is filled before the closure copies it, so the creation works on a list that
         // already holds its feature.
         features.Append(t.BRep("Rolled.Mirrored"));
         auto plane = t.BRep("Rolled.Plane");
         return [&t, plane, features] { return t.Factory()->CreateMirror(plane, features); };
       }},
      {"Scaling",
       MfContextualFeature,
       {{"RefSupport", F}, {"Factor", I}},
       [](CreationRollbackTest& t) {
         auto point = t.BRep("Rolled.Point");
         return [&t, point] { return t.Factory()->CreateScaling(point, 2.0); };
       }},
      {"UserPattern",
       MfFormFeature,
       {{"Item", F}, {"NbCopy", F}, {"ListSpec", L}, {"StepElt", F}, {"Site", F}, {"Shape", I}},
       [](CreationRollbackTest& t) {
         ZYLPrtFeatureList positions;
         positions.Append(t.BRep("Rolled.Position"));
         auto item = t.BRep("Rolled.Item");
         return [&t, item, positions] { return t.Factory()->CreateUserPatt(item, 3, positions, ZYLISpecObject_var()); };
       }},
      {"Split",
       MfContextualFeature,
       {{"SplitPlane", F}, {"SplitType", F}},
       [](CreationRollbackTest& t) {
         auto face = t.BRep("Rolled.Face");
         // SplitType is declared as a feature here, so the plain number -1 has no matching
         // attribute to go to.
         return [&t, face] { return t.Factory()->CreateSplit(face, -1); };
       }},
      {"SewSurface",
       MfContextualFeature,
       {{"SplitPlane", F}, {"SplitType", F}},
       [](CreationRollbackTest& t) {
         auto surface = t.BRep("Rolled.Surface");
         return [&t, surface] { return t.Factory()->CreateSewing(surface, 2); };
       }},
      {"CloseSurface",
       MfFormFeature,
       {{"CloseElement", I}},
       [](CreationRollbackTest& t) {
         auto surface = t.BRep("Rolled.Surface");
         return [&t, surface] { return t.Factory()->CreateClose(surface); };
       }},
      {"RectPattern",
       MfFormFeature,
       {{"Item", F},
        {"Line1", F},
        {"Line2", F},
        {"Nb1", F},
        {"Nb2", F},
        {"i", F},
        {"j", F},
        {"Sens1", B},
        {"Sens2", B},
        {"Step1", F},
        {"Step2", F},
        {"Nu", F},
        {"Nv", F},
        {"AngleXY", F},
        {"Site", F},
        {"Shape", I}},
       [](CreationRollbackTest& t) {
         auto item = t.BRep("Rolled.Item"), line = t.Plain("Rolled.Line");
         return [&t, item, line] {
           // The second line is null and the rest are plain numbers; the wrong kind is Shape, the
           // last attribute of the row.
           return t.Factory()->CreateRectPatt(item, line, ZYLISpecObject_var(), 1, 1, 3, 2, 10.0, 10.0, 1, 1, 0.0);
         };
       }},
      {"CircPattern",
       MfFormFeature,
       {{"Item", F},
        {"Direction", F},
        {"OriginPoint", F},
        {"RadialNumber", F},
        {"AngularNumber", F},
        {"i", F},
        {"j", F},
        {"AxialSens", B},
        {"RadialStep", F},
        {"AngularStep", F},
        {"RadialPosition", F},
        {"AngularPosition", F},
        {"AngleXY", F},
        {"InstanceRotation", B},
        {"CompleteCrown", B},
        {"Site", F},
        {"Shape", I}},
       [](CreationRollbackTest& t) {
         auto item = t.BRep("Rolled.Item");
         return [&t, item] {
           return t.Factory()->CreateCircPatt(item, ZYLISpecObject_var(), ZYLISpecObject_var(), 1, 1, 4, 5.0, 90.0, 1,
                                              1, 0.0, 1, 0);
         };
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    // Each row needs a session of its own, as the type it breaks must not be there for the next
    // row.
    NewSession();
    part = ZYLPartDocCreate(document);
    // A feature already in the part, with its descendants.
    ASSERT_TRUE(Factory()->CreatePad(Sketch("Pad.Sketch")));
    // The broken type is described first and made in the part by the next call.
    BreakType(row.type, row.super, row.attributes);
    MakeFeatureTypes(part);
    // The inputs are made first: they belong to the caller.
    std::function<ZYLISpecObject_var()> create = row.prepare(*this);
    // Taken after the pad and the inputs, so that any difference later comes from the creation
    // alone.
    const PartState before = State();
    std::string raised;
    try {
      ZYLISpecObject_var made = create();
      // Does not stop the test: the comparisons below still run, and the empty name in raised
      // fails the first of them.
      ADD_FAILURE() << "made " << (made ? FtName(made->GetSpecObject()) : std::string("nothing"));
    } catch (ZYLErrorException& e) {
      // The name of the raised error's own class, so an error wrapped or replaced on its way out
      // would show.
      raised = e.Peek()->IsA();
    }
    EXPECT_EQ(raised, "ZYLSpecInputError");
    const PartState after = State();
    EXPECT_EQ(after.features, before.features);
    EXPECT_TRUE(after.tool == before.tool);
    EXPECT_EQ(after.current, before.current);
    // The pad's sketch and the row's inputs were there before, so a child left hanging on one of
    // them is caught here.
    EXPECT_EQ(after.children, before.children);
  }
}

}  // namespace creation_rollback
