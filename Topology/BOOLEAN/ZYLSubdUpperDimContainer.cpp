#include <cstdint>

#include "ZYLSubdUpperDimContainer.h"

#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLTopologyErrors.h"

ZYLSubdUpperDimContainer::~ZYLSubdUpperDimContainer() {
  if (ZYLSubdArrayOccurenceP* const contents = LowerContents()) {
    for (int32_t i = 0; i < contents->GetCount(); ++i) {
      ZYLSubdOccurence* content = (*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[i];
      if (content && content->GetContainer() == this) {
        content->SetContainer(nullptr);
        content->SetContainerDimension(-1);
      }
    }
    delete contents;
    Side()->lowerDimContents = nullptr;
  }
  delete _box;
}

int32_t ZYLSubdUpperDimContainer::GetLowerDimContentsCount() {
  const ZYLSubdArrayOccurenceP* const contents = LowerContents();
  return contents ? contents->GetCount() : 0;
}

// From this many contents on, the array's room is doubled ahead.
constexpr int32_t ZYLSubdUpperDimContainerDoublingFrom = 128;

void ZYLSubdUpperDimContainer::LinkLowerDimContent(ZYLSubdOccurence* content) {
  if (!content || content == this) Raise(ZYLSubdErrAbort, 20);
  ZYLSubdArrayOccurenceP*& contents = MakeSide().lowerDimContents;
  if (!contents) contents = new ZYLSubdArrayOccurenceP(5);
  // Past its first hundred slots an occurrence array grows by a hundred at
  // a time, and an edge cut at many vertices holds them all here: room is
  // doubled ahead at each power of two, so the appends stay linear.
  const int32_t count = contents->GetCount();
  if (count >= ZYLSubdUpperDimContainerDoublingFrom && count <= INT32_MAX / 2 && (count & (count - 1)) == 0)
    contents->Reserve(2 * count);
  contents->Add(content);
  content->SetContainer(this);
  content->SetContainerDimension(1);
}

void ZYLSubdUpperDimContainer::UnlinkLowerDimContent(ZYLSubdOccurence* content) {
  ZYLSubdArrayOccurenceP* const contents = LowerContents();
  if (!contents || !content) Raise(ZYLSubdErrAbort, 30);
  // The last content goes in place, without a search from the start: a
  // caller taking many out arranges them so.
  const int32_t last = contents->GetCount() - 1;
  if (last >= 0 && (*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[last] == content)
    contents->RemoveByIndex(last);
  else
    contents->Remove(content);
  content->SetContainer(nullptr);
  content->SetContainerDimension(-1);
}

void ZYLSubdUpperDimContainer::Isolate() {
  ZYLSubdOccurence::Isolate();
  while (GetLowerDimContentsCount() > 0)
    UnlinkLowerDimContent((*static_cast<const ZYLSubdArrayOccurenceP*>(LowerContents()))[0]);
}

short ZYLSubdUpperDimContainer::GetOriVsClass() { Raise(ZYLSubdErrCopyOrEqualOpIllegal, 45); }

void ZYLSubdUpperDimContainer::SetBox(ZYLSubdBoundingBox* box) {
  if (box == _box) return;
  delete _box;
  _box = box;
}
