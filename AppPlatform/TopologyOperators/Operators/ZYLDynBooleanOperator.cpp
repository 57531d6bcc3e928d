/*
 * Runs one union, intersection or subtraction of two bodies through the topology library and holds
 * the resulting body. The constructor refuses a bad type or a null body, so Run can pick the
 * library call from the type alone.
 */
#include "ZYLDynBooleanOperator.h"

#include "ZYLTopOpErrors.h"
#include "ZYLTopologicalOperator.h"

ZYLDynBooleanOperator::ZYLDynBooleanOperator(ZYLGeoFactory* iFactory, int iType, ZYLBody* iFirst, ZYLBody* iSecond,
                                             ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _type(iType), _first(iFirst), _second(iSecond) {
  if (iType < ZYLDynUnion || iType > ZYLDynSubtraction) ZYLTopOpBadInput("ZYLDynBooleanOperator", "boolean type");
  if (!iFirst || !iSecond) ZYLTopOpBadInput("ZYLDynBooleanOperator", "missing body");
}

int ZYLDynBooleanOperator::Run() {
  // Cleared before the work starts, so a run that throws leaves null instead of the body of an
  // earlier run.
  SetResult(nullptr);
  ZYLBody* result = nullptr;
  ZYLTopOpConverting([&] {
    ZYLTopBooleanOperator boolean(GetFactory(), GetJournal(), nullptr);
    switch (_type) {
      case ZYLDynUnion:
        result = boolean.Union(_first, _second);
        break;
      case ZYLDynIntersection:
        result = boolean.Inter(_first, _second);
        break;
      // Just 3 gets here, as the constructor refused values outside 1 to 3.
      default:
        result = boolean.Diff(_first, _second);
        break;
    }
  });
  SetResult(result);
  return 0;
}

ZYLDynBooleanOperator* ZYLDynCreateBoolean(ZYLGeoFactory* iFactory, int iType, ZYLBody* iFirst, ZYLBody* iSecond,
                                           ZYLKRNJournalList* iJournal) {
  return new ZYLDynBooleanOperator(iFactory, iType, iFirst, iSecond, iJournal);
}
