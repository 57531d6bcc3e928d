// A merge of two journal informations (ZYLReportMergeInfo): an item's
// information made of two others, both owned. It numbers the cells an
// operation made once per place it made them at: a pattern gives each
// creation of its instance (i, j) the merge of the numbers i and j, or,
// when the creation already had an information (the key of the feature
// that made it), the merge of that information and the instance's merge.
// GetNumber answers the first information's number, so that a reader of
// numbers alone still finds the creation's own key.
// Stored with its journal (ZYLKRNJournalList::Write, information flag 2:
// the first information's record, then the second's), duplicated whole.
// Lifetime: owned by its item; owns both parts.
// Failures: none (a missing part reads as the number 0).
#ifndef ZYLReportMergeInfo_h
#define ZYLReportMergeInfo_h

#include <memory>

#include "ZYLKRNJournal.h"

class ZYLReportMergeInfo : public ZYLKRNJournalInfo {
 public:
  // Adopts both (null: none).
  ZYLReportMergeInfo(ZYLKRNJournalInfo* iFirst, ZYLKRNJournalInfo* iSecond)
      : ZYLKRNJournalInfo(iFirst ? iFirst->GetNumber() : 0), _first(iFirst), _second(iSecond) {}
  const ZYLKRNJournalInfo* GetFirst() const { return _first.get(); }
  const ZYLKRNJournalInfo* GetSecond() const { return _second.get(); }
  ZYLKRNJournalInfo* Duplicate() const override {
    return new ZYLReportMergeInfo(_first ? _first->Duplicate() : nullptr, _second ? _second->Duplicate() : nullptr);
  }

 private:
  std::unique_ptr<ZYLKRNJournalInfo> _first;
  std::unique_ptr<ZYLKRNJournalInfo> _second;
};

#endif
