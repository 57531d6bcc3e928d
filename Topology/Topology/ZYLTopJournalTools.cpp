/*
 * Walks the journal item by item and gathers replacements in a separate prefix journal, inserted
 * only once the walk is over. For each item, the produced cells are filtered against the output
 * body first; the operands are then looked up in every input body, unless the filtering left
 * nothing. Input bodies and the output body therefore have to be set before ReplaceOperandes runs.
 */
#include "ZYLTopJournalTools.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ZYLCell.h"
#include "ZYLTopIterators.h"

namespace {

// Edges and vertices are the cells a journal may name from inside a body.
bool ZYLTopJournalToolsIsEdgeOrVertex(ZYLCell* cell) {
  return cell && (cell->GetDimension() == 0 || cell->GetDimension() == 1);
}

void ZYLTopJournalToolsAppendOnce(ZYLListPtrZYLGeometry& list, ZYLGeometry* object) {
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i] == object) return;
  list.Append(object);
}

}  // namespace

ZYLTopJournalTools::ZYLTopJournalTools(ZYLKRNJournalList* journal, ZYLBody* output)
    : _output(output), _journal(journal) {}

ZYLTopJournalTools::~ZYLTopJournalTools() {
  // A prefix never inserted (an error left ReplaceOperandes) goes here.
  delete _prefix;
}

ZYLTopJournalTools::ZYLTopJournalTools(const ZYLTopJournalTools& other)
    : _inputs(other._inputs), _output(other._output), _journal(other._journal) {}

ZYLTopJournalTools& ZYLTopJournalTools::operator=(const ZYLTopJournalTools& other) {
  if (this == &other) return *this;
  _inputs = other._inputs;
  _output = other._output;
  _journal = other._journal;
  delete _prefix;
  _prefix = nullptr;
  return *this;
}

void ZYLTopJournalTools::AddInputBody(ZYLBody* body) {
  if (body) _inputs.Append(body);
}

void ZYLTopJournalTools::AddInputBodies(const ZYLListPtrZYLBody& bodies) {
  for (int i = 1; i <= bodies.Size(); ++i) AddInputBody(bodies[i]);
}

int ZYLTopJournalTools::IsInBody(ZYLGeometry* object, ZYLBody* body) {
  auto* cell = dynamic_cast<ZYLCell*>(object);
  return cell && body && cell->IsInside(body) ? 1 : 0;
}

// Climbs from the cell to the cells it bounds and stops at a face or at a cell bounding fewer than
// two others. Example: a vertex where four edges meet, each between two of four faces, expands the
// four edges and leaves the four faces in around, once each although every face is reached twice.
// The result says only that the cell is inside; around is appended to, not cleared.
int ZYLTopJournalTools::IsInsideCell(ZYLCell* cell, ZYLBody* body, ZYLListPtrZYLGeometry& around) {
  if (!IsInBody(cell, body) || cell->GetNbBoundedCells(body) < 2) return 0;
  // A work list instead of recursion: cells met inside are explored in
  // turn.
  std::vector<ZYLCell*> work{cell};
  // A cell reached by several paths is explored once; the starting cell is listed from the outset.
  std::vector<ZYLCell*> seen{cell};
  while (!work.empty()) {
    ZYLCell* current = work.back();
    work.pop_back();
    std::unique_ptr<ZYLBoundedCellsIterator> bounded(current->CreateBoundedCellsIterator(body));
    if (!bounded) continue;
    while (ZYLCell* d = bounded->Next()) {
      if (d->GetDimension() == 2 || d->GetNbBoundedCells(body) < 2) {
        ZYLTopJournalToolsAppendOnce(around, d);
      } else if (std::find(seen.begin(), seen.end(), d) == seen.end()) {
        seen.push_back(d);
        work.push_back(d);
      }
    }
  }
  return 1;
}

void ZYLTopJournalTools::SortBorderCells(ZYLListPtrZYLGeometry& list, ZYLBody* body) {
  // Runs backwards so that a removal does not shift the positions still to visit. Faces and cells
  // outside the body stay in the list.
  for (int i = list.Size(); i >= 1; --i) {
    auto* cell = dynamic_cast<ZYLCell*>(list[i]);
    if (ZYLTopJournalToolsIsEdgeOrVertex(cell) && IsInBody(cell, body) && cell->GetNbBoundedCells(body) > 1)
      list.RemovePosition(i);
  }
}

ZYLKRNJournalList* ZYLTopJournalTools::Prefix() {
  if (!_prefix) _prefix = new ZYLKRNJournalList();
  return _prefix;
}

void ZYLTopJournalTools::ReplaceOperandes(const ZYLListPtrZYLGeometry* operands) {
  if (!operands) return;
  for (int i = 1; i <= operands->Size(); ++i) {
    auto* operand = dynamic_cast<ZYLCell*>((*operands)[i]);
    if (!ZYLTopJournalToolsIsEdgeOrVertex(operand)) continue;
    ZYLListPtrZYLGeometry around;
    for (int b = 1; b <= _inputs.Size(); ++b) {
      if (!IsInsideCell(operand, _inputs[b], around)) continue;
      // The creation goes in before the deletion, so the operand is introduced from its
      // surrounding cells before it is removed.
      Prefix()->ReportCreation(around, operand);
      ZYLListPtrZYLGeometry deleted;
      deleted.Append(operand);
      Prefix()->ReportDeletion(deleted);
    }
  }
}

void ZYLTopJournalTools::ReplaceOperandes() {
  if (!_journal) return;
  // Drops what an interrupted earlier run may have left, so its entries cannot mix with this
  // run's.
  delete _prefix;
  _prefix = nullptr;
  _journal->Tass();
  for (ZYLKRNJournal* entry = _journal->Next(); entry; entry = _journal->Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    const int type = item->GetType();
    // Creations supply operands only, so their new cells are not filtered. Types outside the two
    // branches below supply neither list and pass through unchanged.
    const ZYLListPtrZYLGeometry* operands = nullptr;
    const ZYLListPtrZYLGeometry* produced = nullptr;
    if (type == ZYLKRNJournalItem::Creation) {
      operands = &item->GetOldObjects();
    } else if (type == ZYLKRNJournalItem::Modification || type == ZYLKRNJournalItem::Modification2 ||
               type == ZYLKRNJournalItem::Modification3 || type == ZYLKRNJournalItem::Keeping) {
      operands = &item->GetOldObjects();
      produced = &item->GetNewObjects();
    }
    bool internal = false;
    if (produced && produced->Size() > 0 && _output) {
      ZYLListPtrZYLGeometry border(*produced);
      SortBorderCells(border, _output);
      // Any difference in size means inside cells were removed. With three produced cells, one of
      // them inside, border keeps two: the prefix gets an item for those two and the original is
      // switched off. If all three are inside, the original is switched off with no substitute.
      if (border.Size() != produced->Size()) {
        if (border.Size() == 0)
          internal = true;
        else
          Prefix()->Report(type, *operands, border, item->GetInfo() ? item->GetInfo()->Duplicate() : nullptr);
        item->SetActiveMode(0);
      }
    }
    // An item left without border cells needs no replacement for its operands, so they are
    // skipped.
    if (!internal) ReplaceOperandes(operands);
  }
  // The member is cleared before the insertion so that neither the destructor nor a later run
  // deletes a prefix the journal now uses.
  if (_prefix) {
    ZYLKRNJournalList* prefix = _prefix;
    _prefix = nullptr;
    _journal->InsertJournal(prefix);
  }
}
