// Compact attributes held by an ordinary feature: the class each kind flag
// makes, the default and forbidden names shared with the compact feature's
// slots, and the lookup by name.
#include "EarlyFixture.h"
#include "FeatureFixture.h"
#include "ZYLEarlyAppInfoAttribute.h"
#include "ZYLEarlyInfoAttribute.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLEarlyUpdateAttribute.h"
#include "ZYLSpecErrors.h"

#include <gtest/gtest.h>

namespace {

// Adds compact attributes to startup features and reads them back by name. One test adds five
// under different kind flags to a single feature and expects each name to lead to its own data.
// The other covers the naming rule: what a first attribute without name is called, and which later
// additions are refused. Refusals arrive as raised errors, whose class and identifier RaisedId
// checks.
class FeatureEarlyAttribute : public FeatureTest {};

TEST_F(FeatureEarlyAttribute, EachKindFlagIsFoundByItsNameWithItsData) {
  ZYLSpecObject* feature = StartUp("EaHolder");
  const struct {
    const char* name;
    unsigned long flags;
  } cases[] = {{"plain", 0},
               {"update", ZYLEarlySpecAttr::kUpdateSlot},
               {"appinfo", ZYLEarlySpecAttr::kAppInfoSlot},
               {"info", ZYLEarlySpecAttr::kValueInfoSlot},
               {"update first", ZYLEarlySpecAttr::kUpdateSlot | ZYLEarlySpecAttr::kValueInfoSlot}};
  std::vector<ZYLEarlyData*> data;
  for (const auto& c : cases) {
    data.push_back(new ZYLTestEarlyData);
    feature->AddEarlyAttribute(data.back(), c.name, c.flags, 0, 1);
  }
  // Looked up only after all five additions, so an addition that displaced an earlier one would
  // show here.
  for (size_t i = 0; i < data.size(); ++i) EXPECT_EQ(feature->GetEarlyAttribute(cases[i].name), data[i]);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { feature->GetEarlyAttribute("absent"); }),
            ZYLSpecInputError::TypeMismatch);
}

TEST_F(FeatureEarlyAttribute, NamesFollowTheCompactSlotRule) {
  ZYLSpecObject* unnamed = StartUp("EaUnnamed");
  auto* first = new ZYLTestEarlyData;
  unnamed->AddEarlyAttribute(first, nullptr, 0, 0, 0);
  // The default name "nonname" differs by one letter from the "noname" used below, which bars
  // further attributes; the two are not interchangeable.
  EXPECT_EQ(unnamed->GetEarlyAttribute("nonname"), first);
  // Lives on the stack because both additions that receive it are expected to raise.
  ZYLTestEarlyData second;
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { unnamed->AddEarlyAttribute(&second, nullptr, 0, 0, 0); }),
            ZYLSpecInputError::TypeMismatch)
      << "only the first may be unnamed";

  ZYLSpecObject* forbidding = StartUp("EaForbidding");
  forbidding->AddEarlyAttribute(new ZYLTestEarlyData, "noname", 0, 0, 0);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { forbidding->AddEarlyAttribute(&second, "more", 0, 0, 0); }),
            ZYLSpecInputError::TypeMismatch)
      << "a first attribute named noname takes no other";
}

}  // namespace
