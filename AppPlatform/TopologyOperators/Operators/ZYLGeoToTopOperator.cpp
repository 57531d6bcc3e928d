/*
 * Ties the freezing of a result body to the moment it is read: the mode is looked up at each call,
 * so one operator can hand out the body open and later frozen.
 */
#include "ZYLGeoToTopOperator.h"

#include "ZYLCell.h"
#include "ZYLGeometry.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNObject.h"

ZYLGeoToTopOperator::ZYLGeoToTopOperator(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLBodyFreezeMode iFreezeMode,
                                         ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody), _freezeMode(iFreezeMode) {}

ZYLBody* ZYLGeoToTopOperator::GetResult() {
  ZYLBody* body = ZYLTopOperator::GetResult();
  if (body && _freezeMode == ZYLBodyFreezeOn) {
    body->Freeze();
    if (auto* object = dynamic_cast<ZYLKRNObject*>(body->GetImpl())) object->Completed(0, "");
  }
  return body;
}

void ZYLGeoToTopOperator::ReportCreation(ZYLGeometry* iFrom, ZYLCell* iCell) const {
  ZYLKRNJournalList* journal = GetJournal();
  if (!journal || !iCell) return;
  // Without a source geometry the cell is still reported, with an empty source list.
  ZYLListPtrZYLGeometry from;
  if (iFrom) from.Append(iFrom);
  journal->ReportCreation(from, iCell);
}
