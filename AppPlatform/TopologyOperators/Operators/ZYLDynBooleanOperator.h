// The boolean operator of two bodies: 1 union, 2 intersection, 3 the first
// minus the second (ZYLDynBooleanType). Run hands the operation to the
// topology library's boolean operator (ZYLTopBooleanOperator: Union, Inter,
// Diff) on the same factory and journal; its result is a new body, or null
// when the result is empty. The inputs are checked when the operator is
// made (another type, a null factory or body: ZYLTopOpInError
// "InvalidInput"); the topology library's errors during Run leave
// converted (ZYLTopOpErrors.h) with no result.
#ifndef ZYLDynBooleanOperator_h
#define ZYLDynBooleanOperator_h

#include "ZYLTopOperator.h"

enum ZYLDynBooleanType : int { ZYLDynUnion = 1, ZYLDynIntersection = 2, ZYLDynSubtraction = 3 };

class ZYLDynBooleanOperator : public ZYLTopOperator {
 public:
  ZYLDynBooleanOperator(ZYLGeoFactory* iFactory, int iType, ZYLBody* iFirst, ZYLBody* iSecond,
                        ZYLKRNJournalList* iJournal);
  int Run() override;
  int GetType() const { return _type; }
  ZYLBody* GetFirstBody() const { return _first; }
  ZYLBody* GetSecondBody() const { return _second; }

 private:
  int _type;
  ZYLBody* _first;
  ZYLBody* _second;
};

// Makes the boolean operator (the caller deletes it).
ZYLDynBooleanOperator* ZYLDynCreateBoolean(ZYLGeoFactory* iFactory, int iType, ZYLBody* iFirst, ZYLBody* iSecond,
                                           ZYLKRNJournalList* iJournal = nullptr);

#endif
