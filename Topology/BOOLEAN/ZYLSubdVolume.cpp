#include "ZYLSubdVolume.h"

#include "ZYLCXCell.h"
#include "ZYLTopologyErrors.h"

ZYLSubdVolume::~ZYLSubdVolume() {
  LinkConfusedVolume(nullptr);
  ChangeClass(_class, nullptr);
}

void ZYLSubdVolume::SetClass(ZYLCXCell* cell) {
  if (cell && !cell->CastToCell(3)) Raise(ZYLSubdErrAbort, 15);
  ChangeClass(_class, cell);
  if (cell) _domains.SetOwner(cell);
}

void ZYLSubdVolume::LinkConfusedVolume(ZYLSubdVolume* volume) {
  if (volume == _confused) return;
  if (volume == this) Raise(ZYLSubdErrAbort, 22);
  if (_confused && _confused->_confused == this) _confused->_confused = nullptr;
  _confused = volume;
  if (volume) {
    if (volume->_confused && volume->_confused != this) volume->_confused->_confused = nullptr;
    volume->_confused = this;
  }
}

ZYLSubdBoolean ZYLSubdVolume::IsModifiable() {
  if (!_class) Raise(ZYLSubdErrLinkBroken, 30);
  return _class->IsFrozen() ? ZYLSubdFalse : ZYLSubdTrue;
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdVolume, 50)
