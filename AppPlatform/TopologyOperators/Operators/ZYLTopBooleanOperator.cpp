/*
 * Checks and holds the type and the two operand bodies of a boolean, with a plain function to
 * create the operator.
 */
#include "ZYLTopBooleanOperator.h"

#include "ZYLTopOpErrors.h"

ZYLTopBooleanOperator::ZYLTopBooleanOperator(ZYLGeoFactory* iFactory, int iType, ZYLBody* iFirst, ZYLBody* iSecond,
                                             ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _type(iType), _first(iFirst), _second(iSecond) {
  // Both ends of the range are accepted; the test relies on the types being consecutive values.
  if (iType < ZYLDynUnion || iType > ZYLDynSubtraction) ZYLTopOpBadInput("ZYLTopBooleanOperator", "boolean type");
  if (!iFirst || !iSecond) ZYLTopOpBadInput("ZYLTopBooleanOperator", "missing body");
}

int ZYLTopBooleanOperator::Run() {
  SetResult(nullptr);
  ZYLTopOpNotYet("ZYLTopBooleanOperator");
}

ZYLTopBooleanOperator* ZYLDynCreateBoolean(ZYLGeoFactory* iFactory, int iType, ZYLBody* iFirst, ZYLBody* iSecond,
                                           ZYLKRNJournalList* iJournal) {
  // The caller receives a plain pointer from new and has to delete it.
  return new ZYLTopBooleanOperator(iFactory, iType, iFirst, iSecond, iJournal);
}
