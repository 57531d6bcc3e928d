#include "ZYLSubdFace.h"

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNDebug.h"
#include "ZYLSurface.h"
#include "ZYLSubdParameters.h"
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

void ZYLSubdFace::SetFlattened(ZYLSubdBoolean flattened) {
  constexpr int maximum = 128;
  if (flattened != ZYLSubdTrue && flattened != ZYLSubdFalse) Raise(ZYLSubdErrAbort, 27);
  const int count = _nbFlatten + flattened;
  if (count < 0 || count > maximum) Raise(ZYLSubdErrAbort, 29);
  _nbFlatten = static_cast<int16_t>(count);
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

ZYLSubdStatus ZYLSubdFace::CutSelfOnEdges(ZYLSubdArrayOccurenceP*) { Raise(ZYLSubdErrToDo, 50); }

ZYLCXShell* ZYLSubdBoundingFace::DetermineShell() const {
  ZYLCXShell* left = GetLeftShell();
  ZYLCXShell* right = GetRightShell();
  if (!left || !right) return left ? left : right;
  ZYLSubdParameters* parameters = GetParameters();
  if (ZYLCXShell* active = parameters->GetActiveShell()) {
    if (active != left && active != right) Raise(ZYLSubdErrAbort, 171);
    return active;
  }
  ZYLCXShell *first = nullptr, *second = nullptr;
  parameters->GetInterTopoShells(&first, &second);
  if (!first) Raise(ZYLSubdErrAbort, 176);
  const bool leftIn = left == first || left == second;
  const bool rightIn = right == first || right == second;
  if (leftIn && rightIn) Raise(ZYLSubdErrAbort, 179);
  return leftIn ? left : rightIn ? right : nullptr;
}

void ZYLSubdFace::AttachSurface(ZYLSurface* surface) {
  if (surface) surface = ZYLKRNDebug::zylcxitf(surface);
  if (surface == _surface) return;
  SetBox(nullptr);
  auto* face = dynamic_cast<ZYLCXTopology*>(_class);
  // The new support is held before the old one goes.
  if (face && surface) face->AttachSupport(surface);
  if (face && _surface) face->DetachSupport(_surface);
  _surface = surface;
}

void ZYLSubdFace::UpdateTouched() {
  const int32_t count = _domains.Size();
  if (!count) Raise(ZYLSubdErrAbort, 260);
  bool touched = false;
  for (int32_t i = 0; i < count; ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    _domains.Access(i, domain, location);
    auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domain);
    if (!loop) continue;
    loop->UpdateTouched();
    if (loop->IsTouched()) touched = true;
  }
  if (_class) _class->SetTouched(touched ? 1 : 0);
}
