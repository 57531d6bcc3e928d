#include "ZYLDynBooleanOperator.h"

#include "ZYLTopOpErrors.h"

ZYLDynBooleanOperator::ZYLDynBooleanOperator(ZYLGeoFactory* iFactory, int iType, ZYLBody* iFirst, ZYLBody* iSecond,
                                             ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _type(iType), _first(iFirst), _second(iSecond) {
  if (iType < ZYLDynUnion || iType > ZYLDynSubtraction) ZYLTopOpBadInput("ZYLDynBooleanOperator", "boolean type");
  if (!iFirst || !iSecond) ZYLTopOpBadInput("ZYLDynBooleanOperator", "missing body");
}

int ZYLDynBooleanOperator::Run() {
  SetResult(nullptr);
  ZYLTopOpNotYet("ZYLDynBooleanOperator");
}

ZYLDynBooleanOperator* ZYLDynCreateBoolean(ZYLGeoFactory* iFactory, int iType, ZYLBody* iFirst, ZYLBody* iSecond,
                                           ZYLKRNJournalList* iJournal) {
  return new ZYLDynBooleanOperator(iFactory, iType, iFirst, iSecond, iJournal);
}
