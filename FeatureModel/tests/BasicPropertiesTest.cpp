// The basic properties of a feature: made on first access with the three
// reserved records, or read back record by record; none while a document is
// being saved.
#include "CORBAAny.h"
#include "FeatureFixture.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLSpecDocument.h"
#include "ZYLSpecPrivateServices.h"

#include <memory>

namespace {

// Drives the property records of a feature through three entries: InitProperties on lists the test
// owns, the getters that work on the feature's own list, and the SetPropertySize and
// SetPropertyAfterLoad pair used when loading. Each test makes a startup and an instance, then
// compares names and values, with Text turning a string value into something comparable. A missing
// property shows as the type of a default-made CORBAAny, not as a null. ZYLSpecStreamState is
// global, so a test that sets it must put it back to 0.
class BasicProperties : public FeatureTest {
 protected:
  static std::string Text(const CORBAAny& iValue) {
    ZYLUnicodeString text;
    iValue >> text;
    return text.Std();
  }
};

TEST_F(BasicProperties, InitPropertiesAppendsTheThreeReservedRecordsInOrder) {
  ZYLSpecObject* part = StartUp("BpPart");
  ZYLSpecObject* feature = part->Instanciate(ZYLUnicodeString("Pad"));
  feature->SetUserId(ZYLUnicodeString("owner-1"));
  ZYLListPtr<Property> records;
  ZYLListVal<ZYLUnicodeString> names;
  // Seeds the list so that an InitProperties that cleared it first would be caught.
  names.Append(ZYLUnicodeString("Kept"));
  InitProperties(feature, &records, &names);
  ASSERT_EQ(records.Size(), 3);
  ASSERT_EQ(names.Size(), 4) << "appended after what the list held";
  const char* expected[] = {"OwnerName", "CreationDate", "Identifier"};
  // Lists count from 1 and the array from 0, and "Kept" holds names[1]: for i = 1, records[1] and
  // names[2] are both compared with expected[0].
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(records[i]->name.Std(), expected[i - 1]);
    EXPECT_EQ(names[i + 1].Std(), expected[i - 1]);
    EXPECT_TRUE(IsReservedPropertyName(records[i]->name));
  }
  EXPECT_EQ(Text(records[1]->value), "owner-1");
  // Starts at -1 so that an extraction that leaves it untouched cannot pass for the expected 0.
  int32_t date = -1;
  records[2]->value >> date;
  EXPECT_EQ(records[2]->value.type(), CORBAAny::tk_long);
  EXPECT_EQ(date, 0);
  EXPECT_EQ(Text(records[3]->value), feature->GetDisplayName().Std());
  // The list holds plain pointers, so the caller frees the records that InitProperties made.
  for (Property* record : records) delete record;
  // A null argument: nothing.
  ZYLListPtr<Property> none;
  InitProperties(nullptr, &none, &names);
  InitProperties(feature, nullptr, &names);
  InitProperties(feature, &none, nullptr);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_EQ(names.Size(), 4);
}

TEST_F(BasicProperties, TheFirstAccessMakesTheReservedRecordsUnlessADocumentIsBeingSaved) {
  ZYLSpecObject* feature = StartUp("BpPart")->Instanciate(ZYLUnicodeString("Pad"));
  feature->SetUserId(ZYLUnicodeString("me"));
  ZYLSpecStreamState = 1;
  EXPECT_EQ(feature->InitForProperties(), 0);
  EXPECT_EQ(feature->GetBasicPropertyNames(), nullptr);
  EXPECT_EQ(feature->GetBasicProperty(ZYLUnicodeString("OwnerName")).type(), CORBAAny().type());
  ZYLSpecStreamState = 0;
  // The accesses refused above must leave no empty list behind, or this one would find it and make
  // nothing.
  const ZYLListVal<ZYLUnicodeString>* names = feature->GetBasicPropertyNames();
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->Size(), 3);
  EXPECT_EQ(Text(feature->GetBasicProperty(ZYLUnicodeString("OwnerName"))), "me");
  // The records keep what they held at their making.
  feature->SetUserId(ZYLUnicodeString("someone else"));
  EXPECT_EQ(Text(feature->GetBasicProperty(ZYLUnicodeString("OwnerName"))), "me");
  EXPECT_EQ(feature->GetBasicProperty(ZYLUnicodeString("Color")).type(), CORBAAny().type());
}

TEST_F(BasicProperties, RecordsReadBackReplaceTheReservedOnes) {
  ZYLSpecObject* feature = StartUp("BpPart")->Instanciate(ZYLUnicodeString("Pad"));
  feature->SetPropertySize(2);
  feature->SetPropertyAfterLoad(new Property{ZYLUnicodeString("CreationDate"), CORBAAny("today")});
  feature->SetPropertyAfterLoad(nullptr);
  feature->SetPropertyAfterLoad(new Property{ZYLUnicodeString("Identifier"), CORBAAny("Pad.7")});
  const ZYLListVal<ZYLUnicodeString>* names = feature->GetBasicPropertyNames();
  ASSERT_NE(names, nullptr);
  // The null between the two records is skipped: three calls, two names, no gap in the order.
  ASSERT_EQ(names->Size(), 2);
  EXPECT_EQ((*names)[1].Std(), "CreationDate");
  EXPECT_EQ((*names)[2].Std(), "Identifier");
  EXPECT_EQ(Text(feature->GetBasicProperty(ZYLUnicodeString("CreationDate"))), "today");
  EXPECT_EQ(feature->GetBasicProperty(ZYLUnicodeString("OwnerName")).type(), CORBAAny().type());
  // A size alone makes an empty list: nothing reserved is added later.
  ZYLSpecObject* other = StartUp("BpPart2")->Instanciate(ZYLUnicodeString("Other"));
  other->SetPropertySize(3);
  ASSERT_NE(other->GetBasicPropertyNames(), nullptr);
  EXPECT_EQ(other->GetBasicPropertyNames()->Size(), 0);
}

}  // namespace
