// Mirrors, scalings, user patterns, splits, sewings and close surfaces made
// by the part factory: the inputs they hold and aggregate, their parameters
// and defaults, and their internal shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeatureTypesFixture.h"

namespace transform_surface {
using namespace feature_types;

// Adds nothing to the shared fixture and only gives these tests their own suite name. Creation
// goes through Factory(); Plain() and BRep() make the named inputs, and whether an input came from
// BRep() decides in most tests whether it becomes a child of the new feature.
class TransformSurfaceTest : public FeatureTypesTest {};

// Checks two lists that must not be confused: ListSpec names each mirrored feature in the order
// given, while the children hold just the B-rep inputs, plane first. In the third row ListSpec is
// Feature0.3, Feature1.3, Feature2.3, but the children are Feature0.3 and Feature2.3, because the
// plane and the middle feature are plain.
TEST_F(TransformSurfaceTest, MirrorsHoldTheirListInOrderAndAggregateTheBRepElements) {
  const struct {
    const char* name;
    bool brepPlane;
    std::vector<bool> brepFeatures;  // one element per feature mirrored
    bool oneArgument;
  } rows[] = {
      {"plane alone", false, {}, true},
      {"empty list", true, {}, false},
      {"three features", false, {true, false, true}, false},
  };
  int made = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ++made;
    // The rows build in one and the same part, so the row number keeps the input names apart: the
    // second row's plane is Plane.2.
    const std::string suffix = "." + std::to_string(made);
    ZYLISpecObject_var plane = row.brepPlane ? BRep(("Plane" + suffix).c_str()) : Plain(("Plane" + suffix).c_str());
    ZYLPrtFeatureList features;
    std::vector<std::string> names, children;
    if (row.brepPlane) children.push_back("Plane" + suffix);
    for (size_t i = 0; i < row.brepFeatures.size(); ++i) {
      names.push_back("Feature" + std::to_string(i) + suffix);
      features.Append(row.brepFeatures[i] ? BRep(names.back().c_str()) : Plain(names.back().c_str()));
      if (row.brepFeatures[i]) children.push_back(names.back());
    }
    // The overload without a list must leave ListSpec empty, just as an empty list does; names is
    // empty in both rows.
    ZYLISpecObject_var mirror =
        row.oneArgument ? Factory()->CreateMirror(plane) : Factory()->CreateMirror(plane, features);
    ASSERT_TRUE(mirror);
    ZYLSpecObject* feature = mirror->GetSpecObject();
    EXPECT_EQ(FtType(feature), "Mirror");
    EXPECT_EQ(FtValue(feature, "SymPlane"), ZYLPrtFFeature(plane));
    EXPECT_EQ(FtList(feature, "ListSpec"), names);
    EXPECT_EQ(FtChildren(feature), children);
    // Each creation must move the main tool's last feature to the new mirror, so this is checked
    // before the next row replaces it.
    EXPECT_EQ(part->GetPrtPart()->GetMainTool()->GetLastFeature(), feature);
  }
}

// Both entry points are covered, CreateScaling2 with the B-rep reference and CreateScaling with
// the plain one, and they must give the same feature and the same Factor parameter. They differ in
// the children only: Factor is a child both times, the reference just when it is B-rep.
TEST_F(TransformSurfaceTest, ScalingsHoldAFactorParameterMadeAsOneWithItsStep) {
  for (bool brep : {false, true}) {
    SCOPED_TRACE(brep ? "B-rep reference" : "plain reference");
    ZYLISpecObject_var reference = brep ? BRep("Point.1") : Plain("Point.1");
    ZYLISpecObject_var scaling =
        brep ? Factory()->CreateScaling2(reference, 2.5) : Factory()->CreateScaling(reference, 2.5);
    ASSERT_TRUE(scaling);
    ZYLSpecObject* feature = scaling->GetSpecObject();
    EXPECT_EQ(FtType(feature), "Scaling");
    EXPECT_EQ(FtValue(feature, "RefSupport"), ZYLPrtFFeature(reference));
    ZYLCkeParm* factor = FtParm(feature, "Factor");
    ASSERT_NE(factor, nullptr);
    EXPECT_EQ(factor->GetName(), "Factor");
    EXPECT_STREQ(factor->GetMagnitude()->Name(), "REAL");
    EXPECT_EQ(factor->Value(), 2.5);
    ASSERT_NE(factor->GetManipulator(), nullptr);
    EXPECT_EQ(factor->GetManipulator()->Steps(), std::vector<double>{0.1});
    // All four outputs start at -1, which is none of the expected values, so an output that the
    // call leaves untouched fails the comparison.
    double low = -1, high = -1;
    int lowKind = -1, highKind = -1;
    factor->GetManipulator()->AccurateRange(low, lowKind, high, highKind);
    // Bounds and kinds are compared as one vector, so a failure prints the four values together.
    EXPECT_EQ(std::vector<double>({low, double(lowKind), high, double(highKind)}),
              std::vector<double>({0.0, 2.0, 0.0, 0.0}));
    const std::vector<std::string> children =
        brep ? std::vector<std::string>{"Point.1", "Factor"} : std::vector<std::string>{"Factor"};
    EXPECT_EQ(FtChildren(feature), children);
  }
}

// A stored default wins over the count passed to the call: with 6 stored and 4 asked the pattern
// gets 6 copies, and with nothing stored it gets the 4.
TEST_F(TransformSurfaceTest, UserPatternsCountTheirCopiesFromThePartDefault) {
  const struct {
    const char* name;
    int defaultCopies;  // 0: none
    int asked;
    int expected;
  } rows[] = {{"no default", 0, 4, 4}, {"default 6", 6, 4, 6}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs a fresh session and part, since creating a pattern leaves a
    // UserPattern_NbCopy default behind, and that would be found by a later row.
    NewSession();
    part = ZYLPartDocCreate(document);
    // The default has to be stored before CreateUserPatt runs, because the count is settled during
    // creation.
    if (row.defaultCopies) SetDefault("UserPattern_NbCopy", row.defaultCopies);
    ZYLISpecObject_var item = BRep("Item.1");
    ZYLPrtFeatureList positions;
    positions.Append(Plain("Position.1"));
    positions.Append(BRep("Position.2"));
    ZYLISpecObject_var step = Plain("Step.1");
    ZYLISpecObject_var made = Factory()->CreateUserPatt(item, row.asked, positions, step);
    ASSERT_TRUE(made);
    ZYLSpecObject* pattern = made->GetSpecObject();
    EXPECT_EQ(FtType(pattern), "UserPattern");
    EXPECT_EQ(FtValue(pattern, "Item"), ZYLPrtFFeature(item));
    ZYLCkeParm* copies = FtParm(pattern, "NbCopy");
    ASSERT_NE(copies, nullptr);
    EXPECT_EQ(copies->GetName(), "NbCopy");
    EXPECT_STREQ(copies->GetMagnitude()->Name(), "INTEGER");
    EXPECT_EQ(copies->ValueAsInt(), row.expected);
    // The flags start as the opposite of what is expected, so the call must write both. The count
    // is bounded below by 1 and has no upper bound.
    double low = -1, high = -1;
    bool hasLow = false, hasHigh = true;
    copies->GetManipulator()->Range(low, hasLow, high, hasHigh);
    EXPECT_EQ(low, 1.0);
    EXPECT_TRUE(hasLow);
    EXPECT_FALSE(hasHigh);
    EXPECT_EQ(copies->GetManipulator()->Steps(), std::vector<double>{1.0});
    // Both positions are listed in order, although Position.2 alone becomes a child, being the
    // B-rep one.
    EXPECT_EQ(FtList(pattern, "ListSpec"), (std::vector<std::string>{"Position.1", "Position.2"}));
    EXPECT_EQ(FtValue(pattern, "StepElt"), ZYLPrtFFeature(step));
    ZYLSpecObject* site = FtValue(pattern, "Site");
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(FtType(site), "Site");
    ZYLSpecObject* shape = FtValue(pattern, "Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(FtName(shape), "InternalPattern");
    EXPECT_EQ(FtType(shape), MfShapeFeature);
    // The shape is held, not a child; the default exists afterwards.
    EXPECT_EQ(FtChildren(pattern), (std::vector<std::string>{"Item.1", "NbCopy", "Position.2", FtName(site)}));
    // This holds in the first row too, where no default was stored before the call.
    EXPECT_NE(FtKey(Holder(), "UserPattern_NbCopy"), nullptr);
  }
}

TEST_F(TransformSurfaceTest, WithoutShapeFeatureAndPartFactoryPatternsHaveNeitherShapeNorSite) {
  // A container whose form features are no shape features, without
  // MfShapeFeature, outside a part (no part factory makes a site).
  ZYLFeatContainer* bare = new ZYLFeatContainer;
  // Form features are registered here under their own type, so nothing in this container leads to
  // MfShapeFeature. The two assertions that follow confirm the setup: no shape start-up, but a
  // parameter factory, which the pattern's parameters need.
  ZYLSpecObject::CreateStartUp(ZYLUnicodeString(MfFormFeature), ZYLUnicodeString(MfFormFeature), bare);
  ASSERT_EQ(bare->LocateStartUp(ZYLUnicodeString(MfShapeFeature)), nullptr);
  ASSERT_NE(ZYLPrtFParmFactory(bare), nullptr);
  {
    // The inner scope drops both pattern handles before the container itself is released. Item,
    // positions and step are null or empty, and creation must still succeed.
    ZYLISpecObject_var user =
        ZYLPrtFUserPatt().CreateUserPatt(bare, ZYLISpecObject_var(), 3, ZYLPrtFeatureList(), ZYLISpecObject_var());
    ZYLISpecObject_var rect = ZYLPrtFRectPatt().CreateRectPatt(bare, ZYLISpecObject_var(), ZYLISpecObject_var(),
                                                               ZYLISpecObject_var(), 1, 1, 2, 2, 5.0, 5.0, 1, 1, 0.0);
    for (const ZYLISpecObject_var& made : {user, rect}) {
      ASSERT_TRUE(made);
      SCOPED_TRACE(FtType(made->GetSpecObject()));
      EXPECT_EQ(FtValue(made, "Shape"), nullptr);
      EXPECT_EQ(FtValue(made, "Site"), nullptr);
    }
    // The count asked for is used as it is, since no default was stored in this container.
    EXPECT_EQ(FtParm(user->GetSpecObject(), "NbCopy")->ValueAsInt(), 3);
    // Creating the patterns must not have added a site start-up to the container as a side effect.
    EXPECT_EQ(bare->LocateStartUp(strSite), nullptr);
  }
  bare->Release();
}

// Splits and sewings share one layout: the element goes into SplitPlane and the code into
// SplitType, whatever the feature's type. The negative codes -3 and -1 must come back unchanged,
// so creation may neither clamp nor reject them.
TEST_F(TransformSurfaceTest, SplitsAndSewingsKeepTheirElementAndTypeCode) {
  const struct {
    const char* name;
    bool sewing;
    bool brep;
    int code;
  } rows[] = {
      {"split by a plane", false, false, 1},      {"split by a face of the solid", false, true, 0},
      {"negative code", false, false, -3},        {"sewing of a B-rep surface", true, true, 2},
      {"sewing, negative code", true, false, -1},
  };
  int made = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Elements are numbered across the rows because these all build in the same part.
    const std::string name = "Element." + std::to_string(++made);
    ZYLISpecObject_var element = row.brep ? BRep(name.c_str()) : Plain(name.c_str());
    ZYLISpecObject_var feature =
        row.sewing ? Factory()->CreateSewing(element, row.code) : Factory()->CreateSplit(element, row.code);
    ASSERT_TRUE(feature);
    ZYLSpecObject* spec = feature->GetSpecObject();
    EXPECT_EQ(FtType(spec), row.sewing ? "SewSurface" : "Split");
    EXPECT_EQ(FtValue(spec, "SplitPlane"), ZYLPrtFFeature(element));
    EXPECT_EQ(spec->GetInteger(FtKey(spec, "SplitType")), row.code);
    const std::vector<std::string> children = row.brep ? std::vector<std::string>{name} : std::vector<std::string>{};
    EXPECT_EQ(FtChildren(spec), children);
    EXPECT_EQ(part->GetPrtPart()->GetMainTool()->GetLastFeature(), spec);
  }
}

// A close surface holds its surface but does not own it, even though the surface is B-rep; the
// same input given to a split or a mirror would become a child.
TEST_F(TransformSurfaceTest, CloseSurfacesHoldTheirSurfaceWithoutAggregatingIt) {
  ZYLISpecObject_var surface = BRep("Surface.1");
  ZYLISpecObject_var closed = Factory()->CreateClose(surface);
  ASSERT_TRUE(closed);
  EXPECT_EQ(FtType(closed->GetSpecObject()), "CloseSurface");
  EXPECT_EQ(FtValue(closed, "CloseElement"), ZYLPrtFFeature(surface));
  EXPECT_TRUE(FtChildren(closed->GetSpecObject()).empty());
  // A null surface still gives a feature, with an empty CloseElement, and it becomes the main
  // tool's last feature.
  ZYLISpecObject_var empty = Factory()->CreateClose(ZYLISpecObject_var());
  ASSERT_TRUE(empty);
  EXPECT_EQ(FtValue(empty, "CloseElement"), nullptr);
  EXPECT_EQ(part->GetPrtPart()->GetMainTool()->GetLastFeature(), empty->GetSpecObject());
}

}  // namespace transform_surface
