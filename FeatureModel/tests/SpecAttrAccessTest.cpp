// The attribute access interface of features: key and name forms reach
// the same values; unknown names and null keys read empty and write
// nothing.
#include "FeatureFixture.h"
#include "ZYLISpecAttrAccess.h"

#include <memory>

namespace {

// Checks that the attribute access interface of a feature reads and writes the feature's own
// values, whether an attribute is given by key or by name. The fixture declares a string, a real
// and a list of objects on a startup and makes one instance. The first test writes with one form
// and reads with the other; the second does the same calls with an unknown name or a null key and
// expects empty results.
class SpecAttrAccess : public FeatureTest {
 protected:
  SpecAttrAccess() {
    _startup = StartUp("SaaNode");
    _startup->AddAttribute(ZYLUnicodeString("Id"), tk_string);
    _startup->AddAttribute(ZYLUnicodeString("Length"), tk_real);
    _startup->AddAttribute(ZYLUnicodeString("Items"), tk_list, tk_specobject);
    _feature = _startup->Instanciate(ZYLUnicodeString("N"));
  }
  ZYLSpecObject* _startup;
  ZYLSpecObject* _feature;
};

TEST_F(SpecAttrAccess, KeyAndNameFormsReachTheFeaturesValues) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(_feature));
  ASSERT_TRUE(access);
  ZYLISpecAttrKey_var id(access->GetAttrKey("Id"), ZYLAdopt);
  ASSERT_TRUE(id);
  access->SetString(id.Get(), ZYLUnicodeString("N1"));
  EXPECT_EQ(Str(access->GetString("Id")), "N1");
  // Read from the feature directly, to show that the interface keeps no separate copy.
  EXPECT_EQ(Str(_feature->GetString("Id")), "N1");
  access->SetDouble("Length", 12.5);
  ZYLISpecAttrKey_var length(access->GetAttrKey("Length"), ZYLAdopt);
  EXPECT_EQ(access->GetDouble(length.Get()), 12.5);

  ZYLSpecObject* a = _startup->Instanciate(ZYLUnicodeString("A"));
  ZYLSpecObject* b = _startup->Instanciate(ZYLUnicodeString("B"));
  ZYLISpecAttrKey_var items(access->GetAttrKey("Items"), ZYLAdopt);
  access->SetSpecObject(items.Get(), ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(a)).Get());
  // Setting an object on the list without a position appends: a goes to position 1 and b to
  // position 2.
  access->SetSpecObject("Items", ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(b)).Get());
  ASSERT_EQ(access->GetListSize(items.Get()), 2);
  EXPECT_EQ(access->GetSpecObject("Items", 2)->GetSpecObject(), b);
  access->RemovePosition("Items", 1);
  ASSERT_EQ(access->GetListSize("Items"), 1);
  // Removing position 1 moves b from 2 to 1, leaving no gap.
  EXPECT_EQ(access->GetSpecObject(items.Get(), 1)->GetSpecObject(), b);
  // The returned list belongs to the caller, so the smart pointer deletes it.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> ofType(access->ListSpecObjects("Items", "SaaNode"));
  ASSERT_TRUE(ofType);
  // Only b is left in the list, and it is an instance of SaaNode.
  EXPECT_EQ(ofType->Size(), 1);
}

TEST_F(SpecAttrAccess, UnknownNamesAndNullKeysReadEmptyAndWriteNothing) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(_feature));
  ASSERT_TRUE(access);
  EXPECT_EQ(access->GetAttrKey("Nothing"), nullptr);
  access->SetString("Nothing", ZYLUnicodeString("x"));
  // The cast picks the key overload; a bare nullptr could also stand for a name.
  access->SetString(static_cast<ZYLISpecAttrKey*>(nullptr), ZYLUnicodeString("x"));
  EXPECT_EQ(Str(access->GetString("Nothing")), "");
  EXPECT_EQ(access->GetDouble(static_cast<ZYLISpecAttrKey*>(nullptr)), 0.0);
  EXPECT_EQ(access->GetListSize("Nothing"), 0);
  access->RemovePosition("Nothing", 1);
  EXPECT_FALSE(access->GetExternalObject("Nothing"));
  // Id was never set on this feature, so the answer is about the name being declared and not about
  // a value.
  EXPECT_EQ(access->TestAttrName("Id"), 1);
  EXPECT_EQ(access->TestAttrName("Nothing"), 0);
}

}  // namespace
