// Lying on and cutting: what every cell does (ZYLCXCell) and the records
// the cutting operations put aside (ZYLCXPutAside).
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLCXCutting.h"
#include "ZYLCell.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdOccurence.h"
#include "ZYLTopIterators.h"

namespace {

// The cell behind a boundary cell's interface.
ZYLCXCell* ZYLCXCellLyingOnBehind(ZYLCell* cell) { return cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr; }

// Hands one cutting operation to each cell of cell's boundary.
template <class Operation>
void ZYLCXCellLyingOnPropagate(ZYLCXCell& cell, Operation operation) {
  std::unique_ptr<ZYLBoundaryIterator> boundary(cell.CreateBoundaryIterator());
  if (!boundary) return;
  while (ZYLCell* next = boundary->Next(nullptr)) {
    if (ZYLCXCell* bounding = ZYLCXCellLyingOnBehind(next)) operation(*bounding);
  }
}

}  // namespace

void ZYLCXCell::DesactivateCutting() {
  ZYLCXCellLyingOnPropagate(*this, [](ZYLCXCell& cell) { cell.DesactivateCutting(); });
}

void ZYLCXCell::ActivateCutting(ZYLCXBody* body, int) {
  ZYLCXCellLyingOnPropagate(*this, [body](ZYLCXCell& cell) { cell.ActivateCutting(body, 0); });
}

void ZYLCXCell::DestroyCutting(ZYLCXBody* body) {
  ZYLCXCellLyingOnPropagate(*this, [body](ZYLCXCell& cell) { cell.DestroyCutting(body); });
}

ZYLCXPutAside::~ZYLCXPutAside() {
  // An error ended the walk: what was put aside goes all the same. A
  // record that refuses to be isolated stays with its cell, which still
  // owns it.
  for (ZYLSubdOccurence* occurrence : _records) {
    try {
      occurrence->Isolate();
    } catch (...) {
      continue;
    }
    delete occurrence;
  }
}

void ZYLCXPutAside::Add(ZYLSubdOccurence* occurrence) {
  for (ZYLSubdOccurence* held : _records)
    if (held == occurrence) return;
  _records.push_back(occurrence);
}

void ZYLCXPutAside::Dispose() {
  while (!_records.empty()) {
    ZYLSubdOccurence* occurrence = _records.front();
    _records.erase(_records.begin());
    // Taken off the list first: a raising Isolate leaves it with its cell.
    occurrence->Isolate();
    delete occurrence;
  }
}

ZYLSubdArrayOccurenceP* ZYLCXContentsFor(ZYLSubdOccurence* container, int32_t dimension) {
  if (!container) return nullptr;
  switch (dimension) {
    case 0: return container->GetIsoDimContents();
    case 1: return container->GetLowerDimContents();
    case 2: return container->GetLower2DimContents();
    default: return nullptr;
  }
}

int ZYLCXIsAmongContents(ZYLSubdOccurence* container, int32_t dimension, ZYLSubdOccurence* record) {
  const ZYLSubdArrayOccurenceP* contents = ZYLCXContentsFor(container, dimension);
  return contents && contents->Find(record) >= 0 ? 1 : 0;
}

void ZYLCXLinkIntoContents(ZYLSubdOccurence* container, int32_t dimension, ZYLSubdOccurence* record) {
  switch (dimension) {
    case 0: container->LinkIsoDimContent(record); break;
    case 1: container->LinkLowerDimContent(record); break;
    default: container->LinkLower2DimContent(record); break;
  }
}

int ZYLCXTakeOutOfContents(ZYLSubdOccurence* container, int32_t dimension, ZYLSubdOccurence* record) {
  ZYLSubdArrayOccurenceP* contents = ZYLCXContentsFor(container, dimension);
  return contents && contents->Remove(record) >= 0 ? 1 : 0;
}
