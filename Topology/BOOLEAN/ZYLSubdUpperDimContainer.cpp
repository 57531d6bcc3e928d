#include <cstdint>

#include "ZYLSubdUpperDimContainer.h"

#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLTopologyErrors.h"

ZYLSubdUpperDimContainer::~ZYLSubdUpperDimContainer() {
  if (_lowerContents)
    for (int32_t i = 0; i < _lowerContents->GetCount(); ++i) {
      ZYLSubdOccurence* content = (*static_cast<const ZYLSubdArrayOccurenceP*>(_lowerContents))[i];
      if (content && content->GetContainer() == this) {
        content->SetContainer(nullptr);
        content->SetContainerDimension(-1);
      }
    }
  delete _lowerContents;
  delete _box;
}

int32_t ZYLSubdUpperDimContainer::GetLowerDimContentsCount() { return _lowerContents ? _lowerContents->GetCount() : 0; }

// From this many contents on, the array's room is doubled ahead.
constexpr int32_t ZYLSubdUpperDimContainerDoublingFrom = 128;

void ZYLSubdUpperDimContainer::LinkLowerDimContent(ZYLSubdOccurence* content) {
  if (!content || content == this) Raise(ZYLSubdErrAbort, 20);
  if (!_lowerContents) _lowerContents = new ZYLSubdArrayOccurenceP(5);
  if (!_lowerContents) Raise(ZYLSubdErrAbort, 22);
  // Past its first hundred slots an occurrence array grows by a hundred at
  // a time, and an edge cut at many vertices holds them all here: room is
  // doubled ahead at each power of two, so the appends stay linear.
  const int32_t count = _lowerContents->GetCount();
  if (count >= ZYLSubdUpperDimContainerDoublingFrom && count <= INT32_MAX / 2 && (count & (count - 1)) == 0)
    _lowerContents->Reserve(2 * count);
  _lowerContents->Add(content);
  content->SetContainer(this);
  content->SetContainerDimension(1);
}

void ZYLSubdUpperDimContainer::UnlinkLowerDimContent(ZYLSubdOccurence* content) {
  if (!_lowerContents || !content) Raise(ZYLSubdErrAbort, 30);
  // The last content goes in place, without a search from the start: a
  // caller taking many out arranges them so.
  const int32_t last = _lowerContents->GetCount() - 1;
  if (last >= 0 && (*static_cast<const ZYLSubdArrayOccurenceP*>(_lowerContents))[last] == content)
    _lowerContents->RemoveByIndex(last);
  else
    _lowerContents->Remove(content);
  content->SetContainer(nullptr);
  content->SetContainerDimension(-1);
}

void ZYLSubdUpperDimContainer::Isolate() {
  ZYLSubdOccurence::Isolate();
  while (GetLowerDimContentsCount() > 0)
    UnlinkLowerDimContent((*static_cast<const ZYLSubdArrayOccurenceP*>(_lowerContents))[0]);
}

short ZYLSubdUpperDimContainer::GetOriVsClass() { Raise(ZYLSubdErrCopyOrEqualOpIllegal, 45); }

void ZYLSubdUpperDimContainer::SetBox(ZYLSubdBoundingBox* box) {
  if (box == _box) return;
  delete _box;
  _box = box;
}
