/*
 * Turns a missing source away while the base class arguments are evaluated, then passes piece
 * requests on to it. A surface asks its source whenever MakeC2 runs; a curve stores the first
 * answer.
 */
#include "ZYLDXKZEngine.h"

namespace {
// Raised before the object reaches its engine, so that nothing half made
// is adopted.
template <class T>
T* Required(T* source, const char* op) {
  if (!source) ZYLMMMBadInput(op, "no source");
  return source;
}
}  // namespace

ZYLDXKZSurface::ZYLDXKZSurface(ZYLDXKZSurfaceSource* source, ZYLMMMEngine* engine, ZYLMMMId id)
    : ZYLMMMSurface((Required(source, "DXKZSurface"), engine), id), _source(source) {}

void ZYLDXKZSurface::MakeC2(std::vector<ZYLSurface*>& pieces, int& nU, int& nV, int /*flag*/) {
  _source->CreateC2(pieces, nU, nV);
}

ZYLDXKZCurve::ZYLDXKZCurve(ZYLDXKZCurveSource* source, ZYLMMMEngine* engine, ZYLMMMId id)
    : ZYLMMMObject((Required(source, "DXKZCurve"), engine), id), _source(source) {}

const std::vector<ZYLCurve*>& ZYLDXKZCurve::GetC2Pieces() {
  if (!_made) {
    std::vector<ZYLCurve*> pieces;
    _source->CreateC2(pieces);
    // Set only after CreateC2 returns, so a throw leaves the curve unasked; an empty answer counts
    // as made.
    _pieces = std::move(pieces), _made = true;
  }
  return _pieces;
}
