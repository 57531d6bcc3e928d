/*
 * Checks the message tables of the three specification error classes and the way a cycle error
 * collects its elements. The first test walks each table through GetErrorTable and compares its
 * size, identifiers and selected texts. The second feeds a cycle error until it closes, then
 * checks that it ignores further elements and that a clone carries the same state.
 */
#include "FeatureFixture.h"

#include <cstring>

namespace {
// The error pointer is borrowed from a local of the test.
struct TableCase {
  const ZYLError* _error;
  unsigned int _count;
  const char* _lastKey;
};
}  // namespace

TEST(SpecErrors, TablesHaveTheirEntriesInOrder) {
  ZYLSpecInputError input(ZYLSpecInputError::TypeMismatch);
  ZYLSpecInternalError internal(ZYLSpecInternalError::DataNotSet);
  ZYLSpecCycleError cycle(ZYLSpecCycleError::Detected);
  for (const TableCase& c : {TableCase{&input, 7, "DuplicateName"}, TableCase{&internal, 3, "DataNotSet"},
                             TableCase{&cycle, 1, "Detected"}}) {
    unsigned int count = 0;
    const ZYLErrDsc* table = nullptr;
    c._error->GetErrorTable(&count, &table);
    ASSERT_EQ(count, c._count);
    // Identifiers run without gaps from 0x20001 in each table, so the seventh input entry is
    // 0x20007.
    for (unsigned int i = 0; i < count; ++i) EXPECT_EQ(table[i]._Id, 0x20001u + i);
    EXPECT_STREQ(table[count - 1]._Key, c._lastKey);
  }
  EXPECT_STREQ(input.GetMsgId(), "TypeMismatch");
  unsigned int count = 0;
  const ZYLErrDsc* table = nullptr;
  input.GetErrorTable(&count, &table);
  EXPECT_STREQ(table[0]._ShortText, "Erased element ");
  // The keys are compared letter for letter, so the spelling here must follow the table's.
  EXPECT_STREQ(table[2]._Key, "LinkForbiden");
  EXPECT_STREQ(table[4]._Key, "MultiFatherForbiden");
  internal.GetErrorTable(&count, &table);
  EXPECT_STREQ(table[0]._DetailedText, "Bind to referenced ZYLSpecObject failed. Is bind parameter correct ?");
  EXPECT_TRUE(cycle.IsAKindOf("ZYLInputError"));
  EXPECT_TRUE(internal.IsAKindOf("ZYLInternalError"));
}

TEST_F(FeatureTest, CycleElementsStopOnceLooped) {
  ZYLSpecObject* a = StartUp("ErrA");
  ZYLSpecObject* b = StartUp("ErrB");
  ZYLSpecObject* c = StartUp("ErrC");
  auto* error = new ZYLSpecCycleError(ZYLSpecCycleError::Detected, ZYLISpecObject_var(a));
  error->AddCycleElement(ZYLISpecObject_var(c));
  error->AddCycleElement(ZYLISpecObject_var(b));
  // Adding the starting element again closes the loop.
  error->AddCycleElement(ZYLISpecObject_var(a));
  EXPECT_EQ(error->IsLooped(), 1);
  error->AddCycleElement(ZYLISpecObject_var(a->Instanciate()));
  // Three entries remain, for a, c and b: the repeated a is not held twice, and the instance
  // offered after the loop closed is dropped.
  ASSERT_EQ(error->GetCycle().Size(), 3);
  EXPECT_TRUE(error->GetCycle()[2] == ZYLISpecObject_var(c));

  ZYLError* clone = error->CloneSelf();
  auto* cloned = dynamic_cast<ZYLSpecCycleError*>(clone);
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->GetCycle().Size(), 3);
  EXPECT_EQ(cloned->IsLooped(), 1);
  // The clone is an object of its own, so each is released once; cloned is only another view of
  // clone.
  clone->Release();
  error->Release();
}
