// Primitive values holding a text or a byte string: copies share the
// payload, yet each copy reads as an independent value (outlives the others,
// changes alone), also when copies of one value are made and dropped on
// several threads at once.
#include "SdaiPrimitive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct PayloadRow {
  const char* name;
  SdaiPrimitiveH (*make)();
};

const std::string kLongText(200, 'q');
const std::vector<uint8_t> kLongBytes(40, 0xA5);

const PayloadRow kPayloadRows[] = {
    {"empty text", [] { return SdaiPrimitiveH(""); }},
    {"short text", [] { return SdaiPrimitiveH("part 7"); }},
    {"long text", [] { return SdaiPrimitiveH(kLongText.c_str()); }},
    {"long text given", [] { return SdaiPrimitiveH(SdaiString(kLongText)); }},
    {"empty bytes", [] { return SdaiPrimitiveH(SdaiBinary()); }},
    {"one byte", [] { return SdaiPrimitiveH(SdaiBinary(std::vector<uint8_t>{0x80})); }},
    {"long bytes", [] { return SdaiPrimitiveH(SdaiBinary(kLongBytes)); }},
};

std::string NameOf(const ::testing::TestParamInfo<PayloadRow>& iInfo) {
  std::string name;
  for (const char* c = iInfo.param.name; *c; ++c) name += *c == ' ' ? '_' : *c;
  return name;
}

class SdaiPrimitivePayloads : public ::testing::TestWithParam<PayloadRow> {};

// Copies made every way outlive the value they came from; a new value given
// to one of them (or a self-assignment, or an assignment between copies of
// one payload) leaves the others as they were. Under the address sanitizer
// a payload freed while a copy still holds it is a use after free, one
// never freed a leak.
TEST_P(SdaiPrimitivePayloads, CopiesOutliveTheOriginalAndChangeAlone) {
  const PayloadRow& row = GetParam();
  const SdaiPrimitiveH expected = row.make();
  auto original = std::make_unique<SdaiPrimitiveH>(row.make());
  SdaiPrimitiveH constructed(*original);
  SdaiPrimitiveH assigned("a value that goes");
  assigned = *original;
  SdaiPrimitiveH taken(*original);
  SdaiPrimitiveH moved(std::move(taken));
  EXPECT_FALSE(taken.exists());
  original.reset();

  for (const SdaiPrimitiveH* copy : {&constructed, &assigned, &moved}) {
    EXPECT_EQ(*copy, expected);
    EXPECT_EQ(copy->UnderlyingTypeCode(), expected.UnderlyingTypeCode());
    EXPECT_EQ(copy->GetStdString(), expected.GetStdString());
    EXPECT_EQ(copy->GetBytes(), expected.GetBytes());
  }

  constructed = SdaiPrimitiveH("new");
  EXPECT_STREQ(constructed.GetString(), "new");
  SdaiPrimitiveH& alias = assigned;
  assigned = alias;
  assigned = moved;
  moved = SdaiPrimitiveH(SdaiInteger(5));
  EXPECT_EQ(assigned, expected);
  EXPECT_EQ(assigned.GetStdString(), expected.GetStdString());
  EXPECT_EQ(assigned.GetBytes(), expected.GetBytes());
  EXPECT_EQ(moved.GetInteger(), 5);
  assigned.Unset();
  EXPECT_FALSE(assigned.exists());
  EXPECT_EQ(expected, row.make());
}

INSTANTIATE_TEST_SUITE_P(TextsAndBytes, SdaiPrimitivePayloads, ::testing::ValuesIn(kPayloadRows), NameOf);

// A text or byte string lent to a value (not given for good) stays with
// its owner.
TEST(SdaiPrimitives, ALentTextOrByteStringStaysWithItsOwner) {
  SdaiString lentText(kLongText);
  SdaiBinary lentBytes(kLongBytes);
  EXPECT_EQ(SdaiPrimitiveH(lentText).GetStdString(), kLongText);
  EXPECT_EQ(SdaiPrimitiveH(lentBytes).GetBytes(), kLongBytes);
  EXPECT_EQ(lentText.Std(), kLongText);
  EXPECT_EQ(lentBytes.Std(), kLongBytes);
}

// A text and the same bytes are different values; equal texts made apart
// are equal.
TEST(SdaiPrimitives, EqualityComparesKindAndContentNotPayload) {
  const uint8_t bytes[] = {'a', 'b'};
  EXPECT_NE(SdaiPrimitiveH("ab"), SdaiPrimitiveH(SdaiBinary(bytes, 2)));
  EXPECT_EQ(SdaiPrimitiveH("ab"), SdaiPrimitiveH(SdaiString(std::string("ab"))));
  EXPECT_NE(SdaiPrimitiveH("ab"), SdaiPrimitiveH("abc"));
  EXPECT_EQ(SdaiPrimitiveH(SdaiBinary(bytes, 2)), SdaiPrimitiveH(SdaiBinary(bytes, 2)));
  EXPECT_NE(SdaiPrimitiveH(SdaiBinary(bytes, 2)), SdaiPrimitiveH(SdaiBinary(bytes, 1)));
}

// Copies of one value made and dropped on several threads at once: the
// value and every copy still read the same afterwards, and the payload goes
// exactly once (a lost or doubled count is a leak or a double free under
// the address sanitizer).
TEST(SdaiPrimitives, CopiesOfOneValueComeAndGoOnSeveralThreads) {
  constexpr int kThreads = 4;
  constexpr int kCopies = 20000;
  for (const PayloadRow& row : kPayloadRows) {
    const SdaiPrimitiveH shared = row.make();
    std::vector<std::vector<SdaiPrimitiveH>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&shared, &kept, t] {
        std::vector<SdaiPrimitiveH> copies;
        for (int i = 0; i < kCopies; ++i) {
          copies.push_back(shared);
          if (i % 2) copies.pop_back();
        }
        kept[t] = std::move(copies);
      });
    }
    for (std::thread& t : threads) t.join();
    for (const std::vector<SdaiPrimitiveH>& copies : kept) {
      ASSERT_EQ(copies.size(), static_cast<size_t>(kCopies / 2)) << row.name;
      EXPECT_EQ(copies.front(), shared) << row.name;
      EXPECT_EQ(copies.back(), shared) << row.name;
    }
    EXPECT_EQ(shared, row.make()) << row.name;
  }
}

}  // namespace
