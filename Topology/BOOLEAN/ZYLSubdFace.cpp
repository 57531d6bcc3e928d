#include "ZYLSubdFace.h"

#include <algorithm>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdBoundingBox.h"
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

// The first loop of location 1 among the face's domains, or null.
static ZYLCXDomain* ZYLSubdFaceOuterLoop(const ZYLCXLocatedDomains& domains) {
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains.Access(i, domain, location);
    if (domain && location == 1 && domain->GetType() == ZYLCXLoop::TypeNumber) return domain;
  }
  return nullptr;
}

ZYLSubdBoundingBox* ZYLSubdFace::CalculateBoxOnSupport() {
  constexpr double inflation = 0.1;
  if (GetBox()) Raise(ZYLSubdErrAbort, 109);
  ZYLCXDomain* loop = ZYLSubdFaceOuterLoop(_domains);
  if (!loop) Raise(ZYLSubdErrAbort, 111);
  ZYLSubdBoundingBox* box = loop->HasAlreadyBox();
  const bool inflate = GetSubdDebug()->GetInflateBox() != 0;
  const bool borrowed = box && !inflate;
  if (!box) box = loop->CalculateBoxOnSupport();
  if (!box) Raise(ZYLSubdErrAbort, 115);
  ZYLSubdBoundingBoxUV* uv = box->GetUV();
  if (!uv) Raise(ZYLSubdErrAbort, 117);
  uv->SetInflate(1);
  if (borrowed) return box;
  if (inflate) uv->Increase(inflation);
  if (_surface) {
    const ZYLSurLimits& surface = _surface->GetLimits();
    const ZYLSurLimits& limits = *uv->GetGeometricBox();
    double slu, shu, slv, shv, lu, hu, lv, hv;
    surface.GetExtremities(slu, shu, slv, shv);
    limits.GetExtremities(lu, hu, lv, hv);
    if (!surface.IsEmpty() && !limits.IsEmpty() && (lu < slu || hu > shu || lv < slv || hv > shv))
      uv->SetGeometricBox(ZYLSurLimits(std::max(lu, slu), std::max(lv, slv), std::min(hu, shu), std::min(hv, shv)));
  }
  return box;
}

void ZYLSubdFace::ResetBoundingBox() {
  SetBox(nullptr);
  if (ZYLCXDomain* loop = ZYLSubdFaceOuterLoop(_domains)) loop->ResetBoundingBox();
}
