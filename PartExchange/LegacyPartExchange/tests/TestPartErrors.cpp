// The library's two error kinds: one empty record each, copies of their own
// class, and kinds apart (a catch by the one's class name never takes the
// other).
#include <gtest/gtest.h>

#include "ZYLPartError.h"
#include "ZYLPartError_UnusedEntity.h"

namespace {

TEST(PartErrors, OneEmptyRecordCopiesOfTheirClassAndSeparateCatches) {
  struct Case {
    const char* name;
    ZYLError* (*make)();
    const char* other;
  };
  const Case cases[] = {
      {"ZYLPartError", [] { return static_cast<ZYLError*>(new ZYLPartError); }, "ZYLPartError_UnusedEntity"},
      {"ZYLPartError_UnusedEntity", [] { return static_cast<ZYLError*>(new ZYLPartError_UnusedEntity); },
       "ZYLPartError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLError* error = c.make();
    unsigned int count = 0;
    const ZYLErrDsc* table = nullptr;
    error->GetErrorTable(&count, &table);
    ASSERT_EQ(1u, count);
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(0u, table[0]._Id);
    EXPECT_EQ(nullptr, table[0]._Key);
    EXPECT_EQ(nullptr, table[0]._ShortText);
    EXPECT_EQ(nullptr, table[0]._DetailedText);
    // The empty record gives the error no key or text of its own.
    EXPECT_STREQ("", error->GetMsgId());
    EXPECT_TRUE(error->IsAKindOf("ZYLResourceError"));
    EXPECT_FALSE(error->IsAKindOf(c.other));

    ZYLError* copy = error->CloneSelf();
    EXPECT_STREQ(c.name, copy->IsA());
    copy->Flush();

    error->Flush();
  }
}

}  // namespace
