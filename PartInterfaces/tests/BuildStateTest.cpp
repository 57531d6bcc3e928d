// The build state of a feature: answers of a new state, what forgetting the
// shape keeps, and who deletes the boolean journal.
#include <gtest/gtest.h>

#include <memory>

#include "PrtBooleanNames.h"
#include "ZYLKRNJournal.h"
#include "ZYLPrtManageFeatBuildExt.h"

namespace {

TEST(BooleanNames, ValuesAreExactAndCaseCounts) {
  const struct {
    const ZYLUnicodeString& name;
    const char* value;
  } rows[] = {
      {PrtBooleanOperation, "BooleanOperation"},
      {PrtAdd, "Add"},
      {PrtRemove, "Remove"},
      {PrtIntersect, "Intersect"},
      {PrtAssemble, "Assemble"},
      {PrtTrim, "Trim"},
      {PrtOpe1, "FirstOperand"},
      {PrtOpe2, "SecondOperand"},
      {PrtRemoveFaces, "RemoveFacesList"},
      {PrtKeepFaces, "KeepFacesList"},
      {PrtRemoveByAdjacentFaces, "RemoveByAdjacentFacesList"},
      {PrtKeepByAdjacentFaces, "KeepByAdjacentFacesList"},
      {PrtAdjacentForRemoveFaces, "AdjacentForRemoveFacesList"},
      {PrtAdjacentForKeepFaces, "AdjacentForKeepFacesList"},
      {PrtTransformation, "Transformation"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.name, ZYLUnicodeString(row.value)) << row.value;
  EXPECT_FALSE(PrtRemove == ZYLUnicodeString("remove"));
}

TEST(BuildState, ANewStateWantsEverythingAndHoldsNothing) {
  ZYLPrtManageFeatBuildExt state;
  EXPECT_TRUE(state.BuildNecessity());
  EXPECT_TRUE(state.ReportNecessity());
  EXPECT_TRUE(state.ShapeNecessity());
  EXPECT_EQ(state.IsBothMode(), 0);
  EXPECT_FALSE(state.GetBody());
  EXPECT_FALSE(state.GetBodyToPattern());
  EXPECT_EQ(state.GetCurrentJournal(), nullptr);
  EXPECT_EQ(state.GetBooleanBody(), nullptr);
  EXPECT_EQ(state.GetBooleanJournal(), nullptr);
  EXPECT_EQ(state.GetMultiBody().Size(), 0);
}

TEST(BuildState, FlagsFollowTheirCallsAndShapeIsAlwaysNeeded) {
  ZYLPrtManageFeatBuildExt state;
  state.ReportIsNotNecessary();
  EXPECT_FALSE(state.BuildNecessity());
  EXPECT_FALSE(state.ReportNecessity());
  state.ShapeIsUpToDate();
  EXPECT_TRUE(state.ShapeNecessity());
  state.ShapeIsNotUpToDate();
  EXPECT_TRUE(state.ShapeNecessity());
  EXPECT_FALSE(state.ReportNecessity());  // kept by ShapeIsNotUpToDate
  state.ReportIsNecessary();
  EXPECT_TRUE(state.BuildNecessity());
}

TEST(BuildState, ForgettingTheShapeKeepsPatternBodiesAndPlacement) {
  ZYLPrtManageFeatBuildExt state;
  ZYLListValZYLBaseUnknown_var bodies;
  bodies.Append(ZYLBaseUnknown_var(new ZYLPrtManageFeatBuildExt, ZYLAdopt));
  state.SetMultiBody(bodies);
  const double coefs[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1.0, 2.0, 3.0};
  const ZYLMathTransformation moved(coefs);
  state.SetLocalSketchTransfo(moved);
  ZYLListValZYLBaseUnknown_var operands = bodies;
  ZYLListValZYLUnicodeString keys;
  keys.Append(ZYLUnicodeString("Operand"));
  state.SetOperand(operands, keys);
  ZYLKRNJournalList journal;
  state.SetCurrentJournal(&journal);
  state.SetBothMode(2);

  state.ShapeIsNotUpToDate();
  EXPECT_EQ(state.GetMultiBody().Size(), 1);
  EXPECT_TRUE(state.GetLocalSketchTransfo() == moved);
  EXPECT_EQ(state.GetCurrentJournal(), nullptr);
  EXPECT_EQ(state.IsBothMode(), 0);
  // The caller's lists are emptied by an empty state.
  ZYLListValZYLBaseUnknown_var outOperands = bodies;
  ZYLListValZYLUnicodeString outKeys = keys;
  state.GetOperand(outOperands, outKeys);
  EXPECT_EQ(outOperands.Size(), 0);
  EXPECT_EQ(outKeys.Size(), 0);
}

// Who frees a boolean journal: LeakSanitizer reports one nobody deletes,
// AddressSanitizer one deleted twice.
TEST(BuildState, TheBooleanJournalIsFreedOnceByItsOwner) {
  {  // stored, then the shape forgotten: the state deletes it
    ZYLPrtManageFeatBuildExt state;
    state.SetBooleanJournal(new ZYLKRNJournalList);
    state.ShapeIsNotUpToDate();
    EXPECT_EQ(state.GetBooleanJournal(), nullptr);
  }
  {  // handed out: the caller owns it, the state forgets it
    ZYLPrtManageFeatBuildExt state;
    std::unique_ptr<ZYLKRNJournalList> given(new ZYLKRNJournalList);
    state.SetBooleanJournal(given.get());
    EXPECT_EQ(state.GetBooleanJournal(), given.get());
    state.ShapeIsNotUpToDate();
    EXPECT_EQ(state.GetBooleanJournal(), nullptr);
  }
  {  // stored and never handed out: the state's end deletes it
    ZYLPrtManageFeatBuildExt state;
    state.SetBooleanJournal(new ZYLKRNJournalList);
  }
  {  // a copy sees the journal without owning it
    ZYLPrtManageFeatBuildExt state;
    state.SetBooleanJournal(new ZYLKRNJournalList);
    ZYLPrtManageFeatBuildExt copy(state);
    EXPECT_NE(copy.GetBooleanJournal(), nullptr);
  }
}

}  // namespace
