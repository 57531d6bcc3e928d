/*
 * Checks the topology error classes through three routes: the message tables they return, the
 * copies they make of themselves, and the converter that turns one error into another by raising
 * it. Errors made with new, cloned or taken from an exception are released by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestTopologyHelpers.h"
#include "ZYLTopologyErrors.h"

namespace {

TEST(TopologyErrors, Tables) {
  unsigned int count = 0;
  const ZYLErrDsc* table = nullptr;
  ZYLSubdInternalError(0x2000d).GetErrorTable(&count, &table);
  // A fatal check, since table[16] is read next and a shorter table would be overrun. Ids follow
  // the index from 0x20001: entry 16 has 0x20001 + 16 = 0x20011.
  ASSERT_EQ(count, 17u);
  EXPECT_STREQ(table[0]._Key, "CopyOrEqualOpIllegal");
  EXPECT_EQ(table[16]._Id, 0x20011u);
  EXPECT_STREQ(table[16]._Key, "ToDo");
  ZYLTopObIntError(6, "TopObIntBadTopology", "BrepTopology").GetErrorTable(&count, &table);
  EXPECT_EQ(count, 0u);
  ZYLSubdPathIntError(1).GetErrorTable(&count, &table);
  ASSERT_EQ(count, 14u);
  EXPECT_EQ(table[13]._Id, 0x2000eu);
  EXPECT_STREQ(table[13]._Key, "Unknown");
  ZYLSubdPositionIntError(1).GetErrorTable(&count, &table);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(table[0]._Id, 0x20001u);
  EXPECT_STREQ(ZYLSubdInternalError(0x2000d).GetMsgId(), "Abort");
}

TEST(TopologyErrors, KindsAndClones) {
  int kinds = 0;
// Comparing IsA with the class's own name catches a kind that inherits CloneSelf and so copies
// itself as its base.
#define ZYLTEST_KIND(Cls)                                          \
  {                                                                \
    Cls error(0x20001);                                            \
    EXPECT_TRUE(error.IsAKindOf("ZYLSubdInternalError"));          \
    EXPECT_TRUE(error.IsAKindOf("ZYLInternalError"));              \
    EXPECT_FALSE(error.IsAKindOf("ZYLSubdCheckIntError") && std::string(#Cls) != "ZYLSubdCheckIntError"); \
    ZYLError* copy = error.CloneSelf();                            \
    EXPECT_STREQ(copy->IsA(), #Cls);                               \
    EXPECT_STREQ(copy->GetMsgId(), error.GetMsgId());              \
    copy->Release();                                               \
    ++kinds;                                                       \
  }
  ZYLSUBD_ERROR_KINDS(ZYLTEST_KIND)
#undef ZYLTEST_KIND
  EXPECT_EQ(kinds, 43);
}

TEST(TopologyErrors, Converter) {
  const char* cls = nullptr;
  ZYLError* converted = nullptr;
  auto convert = [&](ZYLError* error) {
    try {
      ZYLTopObErrorConverter(error);
    } catch (ZYLErrorException& e) {
      // Take hands the error over to the test, which releases it after the checks.
      converted = e.Take();
      return;
    }
    // Reached only when nothing was raised; without it the pointer released after the previous
    // conversion would remain.
    converted = nullptr;
  };
  convert(new ZYLTopObjInputError(0x20001));
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->GetId(), 6u);
  EXPECT_STREQ(converted->GetMsgId(), "TopObIntBadTopology");
  EXPECT_STREQ(converted->GetMsgCatalog(), "BrepTopology");
  EXPECT_EQ(converted->GetParameterCount(), 0);
  converted->Release();

  auto* unrelated = new ZYLSubdInternalError(0x2000d);
  convert(unrelated);
  EXPECT_EQ(converted, nullptr);
  EXPECT_EQ(unrelated->GetId(), 0x2000du);  // left alive
  unrelated->Release();
  (void)cls;
}

}  // namespace
