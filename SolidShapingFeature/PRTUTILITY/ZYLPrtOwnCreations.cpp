/*
 * Rewrites an operator's journal as creations in two passes. The first walks the journal
 * recursively and notes each cell it reports as made; the second compares the result body with
 * those notes and reports the cells left over. The set of noted cells is the only link between the
 * passes, so the walk must come first.
 */
#include "ZYLPrtOwnCreations.h"

#include <unordered_set>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLKRNJournal.h"

namespace {

bool ProducesCells(int iType) {
  return iType == ZYLKRNJournalItem::Creation || iType == ZYLKRNJournalItem::Modification ||
         iType == ZYLKRNJournalItem::Modification2 || iType == ZYLKRNJournalItem::Modification3 ||
         iType == ZYLKRNJournalItem::Keeping;
}

// The item's information copied, else the key number's (null for 0).
ZYLKRNJournalInfo* InfoOf(const ZYLKRNJournalItem* iItem, int iKeyNumber) {
  // Runs once per created cell, so no two creations share one information object.
  if (iItem && iItem->GetInfo()) return iItem->GetInfo()->Duplicate();
  return iKeyNumber ? new ZYLKRNJournalInfo(iKeyNumber) : nullptr;
}

void AsCreations(const ZYLKRNJournalList& iMade, ZYLKRNJournalList& ioInto,
                 std::unordered_set<const ZYLGeometry*>& ioProduced, int iKeyNumber) {
  for (ZYLKRNJournal* entry = iMade.Next(); entry; entry = iMade.Next(entry)) {
    if (ZYLKRNJournalList* child = entry->CastToReportList()) {
      AsCreations(*child, ioInto, ioProduced, iKeyNumber);
      continue;
    }
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    if (!ProducesCells(item->GetType()) || item->GetNewObjects().Size() == 0) {
      ioInto.DuplicateItem(item);
      continue;
    }
    const ZYLListPtrZYLGeometry& olds = item->GetOldObjects();
    const ZYLListPtrZYLGeometry& news = item->GetNewObjects();
    // One creation per new cell: an item with old cell A and new cells A and B gives A from
    // nothing and B from A.
    for (int n = 1; n <= news.Size(); ++n) {
      // A cell kept as itself is made from nothing else.
      ZYLListPtrZYLGeometry from;
      for (int o = 1; o <= olds.Size(); ++o)
        if (olds[o] != news[n]) from.Append(olds[o]);
      ZYLKRNJournalItem* made = ioInto.ReportCreation(from, news[n], InfoOf(item, iKeyNumber));
      made->SetActiveMode(item->IsActive());
      ioProduced.insert(news[n]);
    }
  }
}

}  // namespace

void ZYLPrtJournalAsCreations(const ZYLKRNJournalList& iMade, ZYLKRNJournalList& ioInto, ZYLBody* iResult,
                              int iKeyNumber) {
  std::unordered_set<const ZYLGeometry*> produced;
  AsCreations(iMade, ioInto, produced, iKeyNumber);
  if (!iResult) return;
  // This order fixes the ranks by which the added cells are named; changing it would rename them.
  for (const short dimension : {2, 1, 0}) {
    ZYLListPtrZYLCell cells;
    iResult->GetAllCells(cells, dimension);
    for (ZYLCell* cell : cells)
      if (!produced.count(cell)) ioInto.ReportCreation(ZYLListPtrZYLGeometry(), cell, InfoOf(nullptr, iKeyNumber));
  }
}
