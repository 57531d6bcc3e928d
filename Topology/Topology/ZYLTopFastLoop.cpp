/*
 * Copies a loop's p-curves and parameters into parallel arrays, then passes those arrays to a
 * point-in-loop operator; curves have to be added before the first query, because a later Add does
 * not remake the cached operator.
 */
#include "ZYLTopFastLoop.h"

#include "ZYLDomain.h"

ZYLCGAMEM_DEFINE_POOL(ZYLTopFastLoop, 10)

ZYLTopFastLoop::ZYLTopFastLoop(ZYLLoop* loop)
    : _loop(loop),
      _location(loop ? loop->GetLocation() : short{0}),
      _capacity(loop ? loop->GetNbCellUses() : 0),
      _curves(new ZYLPCurve*[static_cast<size_t>(_capacity > 0 ? _capacity : 0)]()),
      _starts(new ZYLCrvParam[static_cast<size_t>(_capacity > 0 ? _capacity : 0)]),
      _ends(new ZYLCrvParam[static_cast<size_t>(_capacity > 0 ? _capacity : 0)]) {}

ZYLTopFastLoop::~ZYLTopFastLoop() = default;

void ZYLTopFastLoop::Add(ZYLPCurve* curve, const ZYLCrvParam& start, const ZYLCrvParam& end) {
  // A null loop gives capacity 0, so every curve is ignored; with capacity 4 the fifth is.
  if (_count >= _capacity) return;
  _curves[static_cast<size_t>(_count)] = curve;
  _starts[static_cast<size_t>(_count)] = start;
  _ends[static_cast<size_t>(_count)] = end;
  ++_count;
}

ZYLPositionPtLoop* ZYLTopFastLoop::GetPositionPtLoop(ZYLGeoFactory* factory, const ZYLSurParam& point,
                                                     double tolerance) {
  // Tolerances are compared exactly. A null result is not remembered: _cached stays empty, so the
  // next call tries again.
  if (_cached && _cachedTolerance == tolerance) {
    _cached->SetSurParam(point);
    return _cached.get();
  }
  _cached.reset(CreatePositionPtLoop(factory, point, tolerance));
  _cachedTolerance = tolerance;
  return _cached.get();
}

ZYLPositionPtLoop* ZYLTopFastLoop::CreatePositionPtLoop(ZYLGeoFactory* factory, const ZYLSurParam& point,
                                                        double tolerance) const {
  if (_count == 0) return nullptr;
  return new ZYLPositionPtLoop(factory, point, _count, _curves.get(), _starts.get(), _ends.get(), tolerance);
}
