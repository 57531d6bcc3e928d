#include "ZYLSubdOccurence.h"

#include "ZYLCXCell.h"
#include "ZYLKRNContainer.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {
constexpr const char* kSubdOccurenceSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdOccurence";
}

void ZYLSubdOccurence::Raise(uint32_t id, int line) { ZYLSubdInternalRaise(id, kSubdOccurenceSource, line); }
void ZYLSubdOccurence::NotProvided(int line) { Raise(ZYLSubdErrVirtualMethodCallIllegal, line); }

ZYLSubdOccurence::~ZYLSubdOccurence() {
  // The contents are not owned: they forget this container.
  if (_isoDimContents)
    for (int32_t i = 0; i < _isoDimContents->GetCount(); ++i) {
      ZYLSubdOccurence* content = (*static_cast<const ZYLSubdArrayOccurenceP*>(_isoDimContents))[i];
      if (content && content->GetContainer() == this) {
        content->SetContainer(nullptr);
        content->SetContainerDimension(-1);
      }
    }
  delete _isoDimContents;
}

ZYLSubdOccurence::ZYLSubdOccurence(const ZYLSubdOccurence&) { Raise(ZYLSubdErrCopyOrEqualOpIllegal, 30); }
ZYLSubdOccurence& ZYLSubdOccurence::operator=(const ZYLSubdOccurence&) {
  Raise(ZYLSubdErrCopyOrEqualOpIllegal, 31);
}

ZYLSubdOccurence* ZYLSubdOccurence::CloneSelf() { NotProvided(40); }
void ZYLSubdOccurence::Destroy(ZYLSubdArrayOccurenceP*) { NotProvided(41); }
ZYLSubdBoundingBox* ZYLSubdOccurence::GetBox() { NotProvided(42); }
void ZYLSubdOccurence::LinkLowerDimContent(ZYLSubdOccurence*) { NotProvided(43); }
void ZYLSubdOccurence::UnlinkLowerDimContent(ZYLSubdOccurence*) { NotProvided(44); }
void ZYLSubdOccurence::LinkLower2DimContent(ZYLSubdOccurence*) { NotProvided(45); }
void ZYLSubdOccurence::UnlinkLower2DimContent(ZYLSubdOccurence*) { NotProvided(46); }
void ZYLSubdOccurence::SetContainer(ZYLSubdOccurence*) { NotProvided(47); }
ZYLSubdBoolean ZYLSubdOccurence::GetIsoDimContainer() { NotProvided(48); }
int32_t ZYLSubdOccurence::GetContainerDimension() { NotProvided(49); }
void ZYLSubdOccurence::SetContainerDimension(int32_t) { NotProvided(50); }
int32_t ZYLSubdOccurence::GetDimension() { NotProvided(51); }
ZYLCXCell* ZYLSubdOccurence::GetClass() { NotProvided(52); }
ZYLSubdOccurence* ZYLSubdOccurence::RetrieveConfusedOccurence() { NotProvided(53); }
ZYLCXCell* ZYLSubdOccurence::RetrieveClass() { NotProvided(54); }
void ZYLSubdOccurence::SetLyingOn(ZYLSubdBoolean) { NotProvided(55); }
ZYLSubdBoolean ZYLSubdOccurence::IsTouched() { NotProvided(56); }
ZYLSubdBoolean ZYLSubdOccurence::MustBeLogged() { NotProvided(57); }
ZYLSubdBoolean ZYLSubdOccurence::IsModifiable() { NotProvided(58); }

void ZYLSubdOccurence::RemoveBackwardLinks() {
  if (ZYLCXCell* cell = GetClass(); cell && cell->GetInterface()) cell->RemoveUpwardLink(this);
}

void ZYLSubdOccurence::ChangeClass(ZYLCXCell*& field, ZYLCXCell* cell) {
  if (field == cell) return;
  ZYLCXCell* old = field;
  field = cell;
  if (cell) {
    // The new class already names itself when it takes the occurrence; a
    // refusal gives the old class back and the hold taken on the new one.
    cell->RestrictivedTemporaryLock(1, 0);
    try {
      cell->LinkOccurence(this);
    } catch (...) {
      field = old;
      cell->RestrictivedTemporaryLock(0, 0);
      throw;
    }
  }
  if (old) {
    old->RemoveOccurence(this, 0);
    old->RestrictivedTemporaryLock(0, 0);
  }
}

void ZYLSubdOccurence::LeaveContainer(ZYLSubdOccurence* container, int32_t dimension) {
  if (!container) return;
  if (dimension == 0)
    container->UnlinkIsoDimContent(this);
  else if (dimension == 1)
    container->UnlinkLowerDimContent(this);
}

int32_t ZYLSubdOccurence::GetIsoDimContentsCount() const { return _isoDimContents ? _isoDimContents->GetCount() : 0; }

void ZYLSubdOccurence::LinkIsoDimContent(ZYLSubdOccurence* content) {
  if (!content || content == this) Raise(ZYLSubdErrAbort, 70);
  if (!_isoDimContents) _isoDimContents = new ZYLSubdArrayOccurenceP(5);
  if (!_isoDimContents) Raise(ZYLSubdErrAbort, 72);
  _isoDimContents->Add(content);
  content->SetContainer(this);
  content->SetContainerDimension(0);
  // The geometric checks of the check switch need the support points and
  // the cell centres: they come with the vertices' algorithms.
}

void ZYLSubdOccurence::UnlinkIsoDimContent(ZYLSubdOccurence* content) {
  if (!_isoDimContents || !content) Raise(ZYLSubdErrAbort, 80);
  if (_isoDimContents->Remove(content) < 0 && content->IsLyingOn() != ZYLSubdTrue) Raise(ZYLSubdErrAbort, 81);
  content->SetContainer(nullptr);
  content->SetContainerDimension(-1);
}

void ZYLSubdOccurence::Isolate() {
  if (ZYLCXCell* cell = GetClass()) {
    const ZYLSubdBoolean session = GetParameters()->GetSubdSession();
    if (session != ZYLSubdTrue && session != ZYLSubdFalse) Raise(ZYLSubdErrAbort, 90);
    // Outside a run the backward link is dropped; during a run a cell left
    // without occurrence that is not frozen disappears from its container.
    const int status = cell->RemoveOccurence(this, 0);
    if (session == ZYLSubdTrue && status == ZYLSubdStatusReplaced && !cell->IsDeleted())
      if (ZYLKRNContainer* container = cell->GetContainer()) container->Remove(cell);
  }
  while (GetIsoDimContentsCount() > 0)
    UnlinkIsoDimContent((*static_cast<const ZYLSubdArrayOccurenceP*>(_isoDimContents))[0]);
}

void ZYLSubdOccurence::DestroyContents() {
  ZYLSubdArrayOccurenceP* arrays[2] = {_isoDimContents, GetLowerDimContents()};
  for (ZYLSubdArrayOccurenceP* contents : arrays) {
    if (!contents) continue;
    // Every content must be modifiable before any is destroyed: nothing is
    // lost when one is not.
    for (int32_t i = 0; i < contents->GetCount(); ++i)
      if ((*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[i]->IsModifiable() != ZYLSubdTrue)
        Raise(ZYLSubdErrAbort, 100);
    while (contents->GetCount() > 0) {
      ZYLSubdOccurence* content = (*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[contents->GetCount() - 1];
      contents->RemoveAllFrom(contents->GetCount() - 1);
      content->SetContainer(nullptr);
      content->Destroy(nullptr);
      delete content;
    }
    contents->Reset(5);
  }
}
