/*
 * Checks plant elements from end to end: the kit builds them in a container, and the tests read
 * them back through the interfaces alone. The fixture gives each test a fresh container, so no
 * element carries over to the next test. The converter is tested apart from it with a table of
 * values, and also serves to compare property values as text.
 */
#include "ZYLAECBConverter.h"
#include "ZYLAECElementKit.h"
#include "ZYLFeatContainer.h"
#include "ZYLIAECElement.h"
#include "ZYLILinkableObject.h"
#include "ZYLSpecObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Text(const ZYLUnicodeString& iText) { return iText.Std(); }

class AecElements : public ::testing::Test {
 protected:
  AecElements() : _container(new ZYLFeatContainer) {}
  // The container holds the features, so the tests keep plain pointers to them and delete none.
  // Handlers local to a test body are gone before this runs.
  ~AecElements() override { _container->Release(); }

  ZYLSpecObject* Part(const char* iLabel, const char* iClass) {
    return ZYLAECElementKit::CreateElement(_container, ZYLAECElementKit::PartType, ZYLUnicodeString(iLabel),
                                           ZYLUnicodeString(iClass));
  }

  ZYLFeatContainer* _container;
};

// Covers one property of each accepted kind: double, integer and text. They must come back in the
// order they were added.
TEST_F(AecElements, ElementsAnswerLabelClassAndPropertiesInOrder) {
  ZYLSpecObject* conduit = Part("C1", "Conduit");
  ASSERT_NE(conduit, nullptr);
  // The late type is spelled out rather than taken from PartType, so a change to the constant
  // fails here.
  EXPECT_TRUE(conduit->IsAKindOf("ZYL_*AEC_MDLR_APRT"));
  ASSERT_EQ(ZYLAECElementKit::AddProperty(conduit, ZYLUnicodeString("Inside_Diameter"), CORBAAny(40.5)), S_OK);
  ASSERT_EQ(ZYLAECElementKit::AddProperty(conduit, ZYLUnicodeString("Count"), CORBAAny(int32_t{3})), S_OK);
  ASSERT_EQ(ZYLAECElementKit::AddProperty(conduit, ZYLUnicodeString("Spec"), CORBAAny("A-1")), S_OK);
  // An empty value is refused and must leave nothing behind; the size of 3 checked below confirms
  // it.
  EXPECT_EQ(ZYLAECElementKit::AddProperty(conduit, ZYLUnicodeString("Bad"), CORBAAny()), E_INVALIDARG);

  ZYLIAECElement_var element(conduit);
  ASSERT_TRUE(element);
  EXPECT_EQ(Text(element->GetLabel()), "C1");
  ZYLIAECClass_var cls = element->GetClass();
  ASSERT_TRUE(cls);
  EXPECT_EQ(Text(cls->GetUserName()), "Conduit");

  // The caller owns the list, hence the unique_ptr.
  std::unique_ptr<ZYLListValZYLIAECProperty_var> properties(element->ListProperties());
  ASSERT_TRUE(properties);
  ASSERT_EQ(properties->Size(), 3);
  const char* names[] = {"Inside_Diameter", "Count", "Spec"};
  const char* texts[] = {"40.5", "3", "A-1"};
  // Lists count from 1 and the arrays from 0, hence i - 1.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Text((*properties)[i]->GetName()), names[i - 1]);
    // Name and value are two interfaces of the same property object, so the value is reached by
    // querying the property.
    ZYLIAECPropertyValue_var value((*properties)[i]);
    ASSERT_TRUE(value);
    ZYLUnicodeString text;
    EXPECT_EQ(ZYLAECBConverter::ConvertCORBAAnyToUString(value->GetValue(), ZYLUnicodeString(), ZYLUnicodeString(),
                                                         text),
              S_OK);
    EXPECT_EQ(Text(text), texts[i - 1]);
  }
  // No property: no list. Elements are linkable.
  EXPECT_EQ(ZYLIAECElement_var(Part("C2", "Conduit"))->ListProperties(), nullptr);
  // Queries an interface that the element extension does not bind itself.
  EXPECT_TRUE(ZYLILinkableObject_var(conduit));
}

// Two connectors with different frames show that each keeps its own values and that both lead back
// to the elbow.
TEST_F(AecElements, ConnectorsKeepOriginAndVectorsAndTheirConnectable) {
  ZYLSpecObject* elbow = Part("E1", "Conduit Elbow");
  const double o1[] = {0, 0, 0}, d1[] = {1, 0, 0}, n1[] = {0, 0, 1};
  const double o2[] = {100, 50, -2.5}, d2[] = {0, 1, 0}, n2[] = {0, 0, -1};
  ZYLAECElementKit::AddConnector(elbow, o1, d1, n1);
  ZYLAECElementKit::AddConnector(elbow, o2, d2, n2);

  ZYLIAECConnectable_var connectable(elbow);
  ASSERT_TRUE(connectable);
  std::unique_ptr<ZYLListValZYLIAECConnector_var> connectors(connectable->ListConnectors());
  ASSERT_TRUE(connectors);
  ASSERT_EQ(connectors->Size(), 2);
  ZYLIAECLocation_var second((*connectors)[2]);
  ASSERT_TRUE(second);
  // The 9s must all be overwritten, and the 7 in the fourth cell must survive, which shows that
  // exactly three doubles are written.
  double origin[4] = {9, 9, 9, 7}, first[4] = {9, 9, 9, 7}, other[4] = {9, 9, 9, 7};
  second->GetOriginPoint(origin);
  second->GetVectors(first, other);
  const double expected[3][4] = {{100, 50, -2.5, 7}, {0, 1, 0, 7}, {0, 0, -1, 7}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(origin[i], expected[0][i]) << i;
    EXPECT_EQ(first[i], expected[1][i]) << i;
    EXPECT_EQ(other[i], expected[2][i]) << i;
  }
  ZYLIAECConnectable_var owner = (*connectors)[1]->GetConnectable();
  ASSERT_TRUE(owner);
  // IsEqual asks whether both handlers stand for the same object, which does not depend on their
  // pointers being equal.
  EXPECT_TRUE(owner->IsEqual(connectable.Get()));
  // The elbow has connectors but no nodes, so it is no segment; its part type keeps it from being
  // a string.
  EXPECT_FALSE(ZYLIAECSegment_var(elbow));
  EXPECT_FALSE(ZYLIAECString_var(elbow));
}

// Walks the whole chain, from string to segment to node to location, with one segment of two
// nodes.
TEST_F(AecElements, StringsListTheirSegmentsAndSegmentsTheirNodes) {
  ZYLSpecObject* run = ZYLAECElementKit::CreateElement(_container, ZYLAECElementKit::StringType,
                                                       ZYLUnicodeString("S1"), ZYLUnicodeString("Conduit"));
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->IsAKindOf("ZYL_*AEC_MDLR_ASTG"));
  ZYLSpecObject* segment = Part("SG1", "Conduit");
  // The nodes lie 500 mm apart along z, and both point along z.
  const double a[] = {0, 0, 0}, b[] = {0, 0, 500}, z[] = {0, 0, 1}, x[] = {1, 0, 0};
  ZYLAECElementKit::AddSegmentNode(segment, a, z, x);
  ZYLAECElementKit::AddSegmentNode(segment, b, z, x);
  ZYLAECElementKit::AddSegment(run, segment);

  ZYLIAECString_var string(run);
  ASSERT_TRUE(string);
  // A string is refused as a segment by its type, whatever nodes it has.
  EXPECT_FALSE(ZYLIAECSegment_var(run));
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> segments(string->ListSegments());
  ASSERT_TRUE(segments);
  ASSERT_EQ(segments->Size(), 1);
  // Works because the segment was given its nodes before this query; a part without nodes would
  // give an empty handler.
  ZYLIAECSegment_var asSegment((*segments)[1]);
  ASSERT_TRUE(asSegment);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> nodes(asSegment->ListNodes());
  ASSERT_TRUE(nodes);
  ASSERT_EQ(nodes->Size(), 2);
  double origin[3] = {};
  ZYLIAECLocation_var((*nodes)[2])->GetOriginPoint(origin);
  // The first node has 0 here, so 500 shows that position 2 is the second node added.
  EXPECT_EQ(origin[2], 500.0);
  EXPECT_FALSE(ZYLIAECString_var(segment));
}

// Refused input answers null at each entry point and must not crash.
TEST_F(AecElements, UnknownLateTypeOrNoContainerMakesNothing) {
  EXPECT_EQ(ZYLAECElementKit::CreateElement(_container, "ZYLOther", ZYLUnicodeString("X"), ZYLUnicodeString()),
            nullptr);
  EXPECT_EQ(ZYLAECElementKit::CreateElement(nullptr, ZYLAECElementKit::PartType, ZYLUnicodeString("X"),
                                            ZYLUnicodeString()),
            nullptr);
  const double p[] = {0, 0, 0};
  EXPECT_EQ(ZYLAECElementKit::AddConnector(nullptr, p, p, p), nullptr);
}

// Needs no fixture, as the converter works on values alone.
TEST(AecConverter, ValuesBecomeTexts) {
  struct Case {
    CORBAAny value;
    const char* unit;
    HRESULT status;
    const char* text;
  };
  // 4000000000 is above the largest int32_t, 2147483647, so it comes out right only if read as
  // unsigned. The last case is an empty value, the kind that is refused.
  const Case cases[] = {
      {CORBAAny(40.0), "", S_OK, "40"},
      {CORBAAny(0.05), "", S_OK, "0.05"},
      {CORBAAny(int32_t{-7}), "", S_OK, "-7"},
      {CORBAAny(uint32_t{4000000000u}), "", S_OK, "4000000000"},
      {CORBAAny(ZYLUnicodeString("Steel")), "", S_OK, "Steel"},
      {CORBAAny(12.5), "mm", S_OK, "12.5 mm"},
      {CORBAAny(), "", E_INVALIDARG, ""},
  };
  for (const Case& c : cases) {
    // Starts with old content, so the refused case passes only if the converter clears the text.
    ZYLUnicodeString text("stale");
    EXPECT_EQ(ZYLAECBConverter::ConvertCORBAAnyToUString(c.value, ZYLUnicodeString(), ZYLUnicodeString(c.unit), text),
              c.status);
    EXPECT_EQ(Text(text), c.text);
  }
}

}  // namespace
