// Compact data blocks: keys and type descriptions, the typed storage of the
// ready-made block, the block factory and the upgrade chain.
#include "EarlyFixture.h"
#include "FeatureFixture.h"
#include "ZYLEarlyDataFactory.h"
#include "ZYLEarlySpecDescription.h"
#include "ZYLEarlyValueDescription.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The error identifier that each refusal in these tests is compared with.
constexpr uint32_t kMismatch = ZYLSpecInputError::TypeMismatch;

// A null array becomes an empty vector, so a block without values can be compared like any other.
template <class T>
std::vector<T> Values(const T* iArray, int iCount) {
  return iArray ? std::vector<T>(iArray, iArray + iCount) : std::vector<T>();
}

// The values are copied out, so the result stays valid when a later write moves the storage of the
// block.
std::vector<int> Ints(ZYLTestEarlyData& iBlock) {
  int count = 0;
  const int* array = iBlock.GetIntegerAsArray(count);
  return Values(array, count);
}

std::vector<double> Doubles(ZYLTestEarlyData& iBlock) {
  int count = 0;
  const double* array = iBlock.GetDoubleAsArray(count);
  return Values(array, count);
}

// The element type is deduced from the braces, so all values must have one type: {4.0, 5.0} makes
// a list of doubles, {5, 6} a list of integers.
template <class T>
ZYLList<T> ListOf(std::initializer_list<T> iValues) {
  ZYLList<T> list;
  for (const T& v : iValues) list.Append(v);
  return list;
}

// A block with no storage of any kind.
class BareBlock : public ZYLEasyEarlyData {
 public:
  ZYLEarlyData* CopyData(ZYLEarlySpecAttr*, ZYLEarlyAttribute*, int) override { return new BareBlock(*this); }
};

}  // namespace

TEST(EarlyValueDescription, AnswersKindsNamesAndRefusesBadIndex) {
  ZYLEarlySpecDescription description;
  EXPECT_EQ(description.IsDescribed("Plain"), 0);
  // With nothing described the answer is an empty list, not null, and the caller deletes it.
  std::unique_ptr<ZYLListValZYLUnicodeString> none(description.ListValueNames());
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Size(), 0);

  // The arguments are the attribute name, the kind, the index, the value name and the list flag.
  // With the flag set, the index is where the list starts: GetType then answers tk_list and
  // GetListType the kind of the elements. For a scalar both answer the same kind.
  description.AddValueDescription("Plain", tk_real, 4, "Lengths", 1);
  description.AddValueDescription("Plain", tk_real, 1, "Length", 0);
  description.AddValueDescription("Other", tk_integer, 2, "Length", 0);
  // Indexes count from 1, so 0 and negative ones are refused. The size of 3 checked afterwards
  // shows that a refused description leaves nothing behind.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { description.AddValueDescription("Plain", tk_real, 0, "X", 0); }),
            kMismatch);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { description.AddValueDescription("Plain", tk_real, -3, "X", 0); }),
            kMismatch);
  ASSERT_EQ(description.ListValueDescriptions()->Size(), 3);

  ZYLEarlyValueDescription* list = description.GetValueDescription("Lengths");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->GetType(), tk_list);
  EXPECT_EQ(list->GetListType(), tk_real);
  EXPECT_EQ(list->IsList(), 1);
  EXPECT_EQ(list->GetIndex(), 4);
  EXPECT_STREQ(list->GetEarlyAttributeName(), "Plain");
  EXPECT_EQ(list->GetOwner(), nullptr);

  // A shared name answers the first description added; names are case-sensitive.
  ZYLEarlyValueDescription* length = description.GetValueDescription("Length");
  ASSERT_TRUE(length);
  EXPECT_STREQ(length->GetEarlyAttributeName(), "Plain");
  EXPECT_EQ(length->GetType(), tk_real);
  EXPECT_EQ(length->GetListType(), tk_real);
  EXPECT_EQ(description.GetValueDescription("length"), nullptr);

  // Names come in the order of adding and are not made unique: Length was added for two attributes
  // and is listed twice.
  std::unique_ptr<ZYLListValZYLUnicodeString> names(description.ListValueNames());
  ASSERT_EQ(names->Size(), 3);
  EXPECT_EQ(Str((*names)[1]), "Lengths");
  EXPECT_EQ(Str((*names)[3]), "Length");

  // An attribute can be described without having any value: Update gets no value description and
  // still answers 1.
  description.AddAttributeName("Plain");
  description.AddAttributeName("Update");
  EXPECT_EQ(description.IsDescribed("Plain"), 1);
  EXPECT_EQ(description.IsDescribed("Update"), 1);
  EXPECT_EQ(description.IsDescribed("plain"), 0);
}

TEST(EarlyValueDescription, IsAnAttributeKey) {
  ZYLEarlySpecDescription description;
  description.AddValueDescription("SlotNameOf18Chars_", tk_integer, 1, "Count", 0);
  ZYLEarlyValueDescription* value = description.GetValueDescription("Count");
  EXPECT_STREQ(value->GetEarlyAttributeName(), "SlotNameOf18Chars_");
  ZYLISpecAttrKey_var key(value);
  ASSERT_TRUE(key);
  EXPECT_EQ(Str(key->GetName()), "Count");
  EXPECT_EQ(key->GetType(), tk_integer);
  EXPECT_EQ(key->GetListType(), tk_integer);
  // The description belongs to no live attribute, so code that takes it as a key must accept null
  // for both the owner and the attribute.
  EXPECT_EQ(key->GetOwner(), nullptr);
  EXPECT_EQ(key->GetSpecAttribute(), nullptr);
}

TEST(EasyEarlyData, ScalarWritesGrowWithZeros) {
  ZYLTestEarlyData block;
  block.SetInteger(1, 1);
  block.SetInteger(2, 2);
  // Two values are stored, so writing 7 at position 5 first fills 3 and 4 with zeros. Position 0
  // in the next write means append, which puts the second 7 at 6.
  block.SetInteger(7, 5);
  EXPECT_EQ(Ints(block), (std::vector<int>{1, 2, 0, 0, 7}));
  block.SetInteger(7, 0);
  EXPECT_EQ(Ints(block), (std::vector<int>{1, 2, 0, 0, 7, 7}));
  block.SetInteger(9, 3);
  EXPECT_EQ(block.GetInteger(3), 9);
  EXPECT_EQ(block.GetInteger(6), 7);

  block.SetString("a", 0);
  // Strings grow the same way, with empty strings in the gap: position 2 exists and reads as "".
  block.SetString("c", 3);
  EXPECT_EQ(Str(block.GetString(1)), "a");
  EXPECT_EQ(Str(block.GetString(2)), "");
  EXPECT_EQ(Str(block.GetString(3)), "c");
}

TEST(EasyEarlyData, ReadsRefuseWhatIsNotThere) {
  ZYLTestEarlyData block;
  // One boolean and one integer are stored, so position 2 is the first one beyond the integers,
  // while the doubles have storage but no values.
  block.SetBoolean(1, 1);
  block.SetInteger(4, 1);
  // The reads are kept as functions and run in the loop below, where each refusal is caught and
  // reported with its own text.
  struct Case {
    const char* _what;
    std::function<void()> _read;
  };
  const std::vector<Case> cases = {
      {"integer at 0", [&] { block.GetInteger(0); }},
      {"integer beyond", [&] { block.GetInteger(2); }},
      {"integer negative", [&] { block.GetInteger(-1); }},
      {"boolean at 0", [&] { block.GetBoolean(0); }},
      {"octet: no storage", [&] { block.GetOctet(1); }},
      {"octet at 0", [&] { block.GetOctet(0); }},
      {"double: storage without values", [&] { block.GetDouble(1); }},
      {"string: no list", [&] { block.GetString(1); }},
      {"string at 0", [&] { block.GetString(0); }},
      {"boolean list: no start", [&] { block.GetAbsolute(tk_boolean, 1); }},
      {"kind outside the eight", [&] { block.GetAbsolute(tk_any, 1); }},
  };
  for (const Case& c : cases) EXPECT_EQ(RaisedId<ZYLSpecInputError>(c._read), kMismatch) << c._what;
  // A list position becomes an absolute one by start + position - 1. The doubles start their list
  // at 4, so 2 gives 5; the strings start at 3, so 1 gives 3. Nothing needs to be stored there:
  // this block holds neither doubles nor strings.
  EXPECT_EQ(block.GetAbsolute(tk_real, 2), 5);
  EXPECT_EQ(block.GetAbsolute(tk_string, 1), 3);
}

TEST(EasyEarlyData, WholeListsKeepTheScalars) {
  ZYLTestEarlyData block;
  // Empty storage: the list goes after zeroed scalars.
  block.SetListInteger(ListOf({5, 6}));
  EXPECT_EQ(Ints(block), (std::vector<int>{0, 0, 5, 6}));
  EXPECT_EQ(block.GetIntegerListSize(), 2);
  // An empty list cuts the storage back to the positions before the list start, here the two
  // zeroed scalars, and does not clear them.
  block.SetListInteger(ZYLRawCollint());
  EXPECT_EQ(Ints(block), (std::vector<int>{0, 0}));
  EXPECT_EQ(block.GetIntegerListSize(), 0);

  // Two doubles, list from 4: 0.0 at 3, the list at 4 to 6.
  block.SetDouble(1.5, 1);
  block.SetDouble(2.5, 2);
  // The list would start at 4 and only two values exist, so the size is 0 and not the negative 2 -
  // 3.
  EXPECT_EQ(block.GetDoubleListSize(), 0);
  block.SetListDouble(ListOf({4.0, 5.0, 6.0}));
  EXPECT_EQ(Doubles(block), (std::vector<double>{1.5, 2.5, 0.0, 4.0, 5.0, 6.0}));
  // A shorter list in place drops the tail.
  block.SetListDouble(ListOf({8.0}));
  EXPECT_EQ(Doubles(block), (std::vector<double>{1.5, 2.5, 0.0, 8.0}));
  // The caller owns the returned list, which holds the list part only, without the scalars before
  // it.
  std::unique_ptr<ZYLRawColldouble> list(block.GetListDouble());
  EXPECT_EQ(*list, ListOf({8.0}));
  EXPECT_EQ(block.GetDoubleListSize(), 1);

  // Five strings, list from 3: the first two stay.
  for (const char* s : {"a", "b", "c", "d", "e"}) block.SetString(s, 0);
  ZYLListValZYLUnicodeString strings;
  strings.Append("x");
  block.SetListString(strings);
  EXPECT_EQ(block.GetStringListSize(), 1);
  std::unique_ptr<ZYLListValZYLUnicodeString> read(block.GetListString());
  ASSERT_EQ(read->Size(), 1);
  EXPECT_EQ(Str((*read)[1]), "x");
  EXPECT_EQ(Str(block.GetString(2)), "b");

  // Octets: no storage; a list operation without list start refuses.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { block.GetOctetListSize(); }), kMismatch);
}

TEST(EasyEarlyData, BareBlockHasNoStorage) {
  BareBlock block;
  // The count starts at 5 to prove that the call writes 0 into it even when it returns null.
  int count = 5;
  EXPECT_EQ(block.GetIntegerAsArray(count), nullptr);
  EXPECT_EQ(count, 0);
  // Reads, writes and list operations are all refused without storage, even putting an empty list.
  // The lists returned by the getters need no deleting because the calls raise before returning.
  const std::vector<std::function<void()>> calls = {
      [&] { block.SetInteger(1, 1); },        [&] { block.SetDouble(1, 0); },
      [&] { block.SetBoolean(1, 1); },        [&] { block.SetOctet(1, 1); },
      [&] { block.SetString("a", 0); },       [&] { block.SetListInteger(ZYLRawCollint()); },
      [&] { block.GetListDouble(); },         [&] { block.GetListString(); },
      [&] { block.GetIntegerListSize(); },    [&] { block.GetStringListSize(); },
  };
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(RaisedId<ZYLSpecInputError>(calls[i]), kMismatch) << i;
  // Without storage the size is the cost of the bare block, which the blocks with values in the
  // other tests must exceed.
  EXPECT_EQ(block.GetSizeInBytes(), RealMemCost(8));
}

TEST(EasyEarlyData, LockAndCopy) {
  ZYLTestEarlyData block;
  EXPECT_EQ(block.IsLocked(), 0);
  block.SetDouble(3.0, 2);
  block.Lock();
  EXPECT_EQ(block.IsLocked(), 1);
  // An exact copy takes over the lock along with the values. This block can be copied without a
  // feature or an attribute, and the caller owns the copy.
  std::unique_ptr<ZYLEarlyData> copy(block.CopyData(nullptr, nullptr, ZYLEarlyData::CopyExact));
  EXPECT_EQ(copy->IsLocked(), 1);
  EXPECT_EQ(copy->GetDouble(2), 3.0);
  EXPECT_GT(copy->GetSizeInBytes(), RealMemCost(8));
}

TEST(EarlyDataFactory, CreatesByNameAndUpgrades) {
  std::unique_ptr<ZYLEarlyData> block(ZYLEarlyDataFactory::CreateBlock("ZYLTestEarlyData"));
  ASSERT_TRUE(block);
  EXPECT_STREQ(block->GetName(), "ZYLTestEarlyData");
  // Null from Upgrade means that the block is already of the last class in its chain.
  EXPECT_EQ(block->Upgrade(), nullptr);
  // An unknown, null or empty name gives null and raises nothing, so callers must test the result.
  EXPECT_EQ(ZYLEarlyDataFactory::CreateBlock("ZYLUnknownEarlyData"), nullptr);
  EXPECT_EQ(ZYLEarlyDataFactory::CreateBlock(nullptr), nullptr);
  EXPECT_EQ(ZYLEarlyDataFactory::CreateBlock(""), nullptr);
  // The base factory cannot be made by name.
  EXPECT_EQ(ZYLEarlyDataFactory::CreateItself(), nullptr);

  std::unique_ptr<ZYLEarlyData> old(ZYLEarlyDataFactory::CreateBlock("ZYLTestEarlyDataOld"));
  ASSERT_TRUE(old);
  old->SetInteger(42, 1);
  // Upgrading makes a new block and leaves the old one to its owner, so both are held and deleted
  // here. The value 42 must move across at the same index.
  std::unique_ptr<ZYLEarlyData> upgraded(old->Upgrade());
  ASSERT_TRUE(upgraded);
  EXPECT_STREQ(upgraded->GetName(), "ZYLTestEarlyData");
  EXPECT_EQ(upgraded->GetInteger(1), 42);
  EXPECT_EQ(upgraded->Upgrade(), nullptr);

  ZYLEarlySpecDescription description;
  // The block describes its values under the attribute name passed in and also records that name,
  // which is why IsDescribed answers 1 without a call to AddAttributeName.
  upgraded->StoreValueDescriptions("Plain", &description);
  EXPECT_EQ(description.IsDescribed("Plain"), 1);
  EXPECT_EQ(description.GetValueDescription("Lengths")->GetIndex(), 4);
}

// Components refer to features, so these tests need the feature fixture, unlike the plain value
// tests above.
class EasyEarlyObjects : public FeatureTest {};

TEST_F(EasyEarlyObjects, ComponentReadsAndPositions) {
  ZYLTestEarlyData block;
  // Reading components from an empty block gives null or 0, whereas index 0 is refused with an
  // error as for the scalars.
  EXPECT_EQ(block.ListComponents(0), nullptr);
  EXPECT_EQ(block.GetComponent(1), nullptr);
  EXPECT_EQ(block.GetComponentListSize(), 0);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { block.GetComponent(0); }), kMismatch);

  ZYLISpecObject_var first(StartUp("First"));
  ZYLISpecObject_var second(StartUp("Second"));
  ZYLListValZYLISpecObject_var list;
  list.Append(first);
  // The null handler keeps its place, so second lands at position 3 and not at 2.
  list.Append(ZYLISpecObject_var());
  list.Append(second);
  block.PutComponents(list);

  // The component list starts at 2, so three stored components give a list size of 2.
  EXPECT_EQ(block.GetComponentListSize(), 2);
  // The flag selects how positions count: 1 from the start of the storage, 0 from the start of the
  // list. So second is at 3 or at 2, and first, stored before the list, answers 0 for not found in
  // the list.
  EXPECT_EQ(block.GetComponentPosition(second, 1), 3);
  EXPECT_EQ(block.GetComponentPosition(second, 0), 2);
  EXPECT_EQ(block.GetComponentPosition(first, 0), 0);
  // A null handler is never found, although position 2 holds one.
  EXPECT_EQ(block.GetComponentPosition(ZYLISpecObject_var(), 1), 0);
  ZYLISpecObject_var read(block.GetComponent(3), ZYLAdopt);
  EXPECT_TRUE(read == second);
  // An empty position and one beyond the end both give null, so the result does not tell them
  // apart.
  EXPECT_EQ(block.GetComponent(2), nullptr);
  EXPECT_EQ(block.GetComponent(4), nullptr);
  // The flag works as for positions: 0 lists from the list start, with the null kept as its first
  // entry, and 1 lists everything.
  std::unique_ptr<ZYLListValZYLISpecObject_var> tail(block.ListComponents(0));
  ASSERT_EQ(tail->Size(), 2);
  EXPECT_FALSE((*tail)[1]);
  EXPECT_TRUE((*tail)[2] == second);
  std::unique_ptr<ZYLListValZYLISpecObject_var> whole(block.ListComponents(1));
  EXPECT_EQ(whole->Size(), 3);
  EXPECT_GT(block.GetSizeInBytes(), RealMemCost(8) + RealMemCost(20));
  block.Dump();

  // No spec-object or external storage in this block.
  EXPECT_EQ(block.GetPosition(first, 1), 0);
  EXPECT_EQ(block.ListExternals(1), nullptr);
  // Without storage the search and the listing answer 0 or null, but asking for a list size or
  // testing an external value raises.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { block.GetSpecObjectListSize(); }), kMismatch);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { block.TestExternalValue(1); }), kMismatch);
  block.PutComponents(ZYLListValZYLISpecObject_var());
}
