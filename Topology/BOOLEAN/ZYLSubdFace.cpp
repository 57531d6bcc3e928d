#include "ZYLSubdFace.h"

#include "ZYLCXCell.h"
#include "ZYLTopologyErrors.h"

ZYLSubdFace::~ZYLSubdFace() {
  LinkConfusedFace(nullptr);
  ChangeClass(_class, nullptr);
  LeaveContainer(_container, _containerDimension);
}

ZYLSubdOccurence* ZYLSubdFace::RetrieveConfusedOccurence() { return _confused; }

void ZYLSubdFace::SetClass(ZYLCXCell* cell) {
  if (cell && !cell->CastToCell(2)) Raise(ZYLSubdErrAbort, 25);
  ChangeClass(_class, cell);
  if (cell) _domains.SetOwner(cell);
}

void ZYLSubdFace::StoreClass(ZYLCXCell* cell) {
  if (cell && !cell->CastToCell(2)) Raise(ZYLSubdErrAbort, 25);
  _class = cell;
  if (cell) _domains.SetOwner(cell);
}

void ZYLSubdFace::LinkConfusedFace(ZYLSubdFace* face) {
  if (face == _confused) return;
  if (face == this) Raise(ZYLSubdErrAbort, 32);
  if (_confused && _confused->_confused == this) _confused->_confused = nullptr;
  _confused = face;
  if (face) {
    if (face->_confused && face->_confused != this) face->_confused->_confused = nullptr;
    face->_confused = this;
  }
}

void ZYLSubdFace::SetFlattened(ZYLSubdBoolean value) {
  constexpr int maxFlatten = 128;
  if (value != ZYLSubdTrue && value != ZYLSubdFalse) Raise(ZYLSubdErrAbort, 40);
  const int count = _nbFlatten + value;
  if (count < 0 || count > maxFlatten) Raise(ZYLSubdErrAbort, 42);
  _nbFlatten = static_cast<int16_t>(count);
}

ZYLSubdStatus ZYLSubdFace::CutSelfOnEdges(ZYLSubdArrayOccurenceP*) { Raise(ZYLSubdErrToDo, 50); }
