// ZYLTopFastLoop: one usable loop of a face flattened for the point-in-face
// operator: its p-curves with their start and end parameters, run in the
// loop's sense, and the loop's location (1 outer, -1 hole). Fast loops of
// one face are chained (SetNext); the operator owns the chain.
//
// The capacity is the loop's number of cell uses at construction; Add
// ignores a curve beyond it. GetPositionPtLoop keeps one point-in-loop
// operator (owned), made on first use and made again when the tolerance
// asked differs from the one it was made with. CreatePositionPtLoop makes
// a new one for the caller. Both answer null for a loop without curves.
// Fast loops come from the pool "ZYLTopFastLoop".
#ifndef ZYLTopFastLoop_h
#define ZYLTopFastLoop_h

#include <memory>

#include "ZYLCGAMEM.h"
#include "ZYLGeoParams.h"
#include "ZYLPositionPtLoop.h"

class ZYLGeoFactory;
class ZYLLoop;
class ZYLPCurve;

class ZYLTopFastLoop {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  explicit ZYLTopFastLoop(ZYLLoop* loop);
  ~ZYLTopFastLoop();
  ZYLTopFastLoop(const ZYLTopFastLoop&) = delete;
  ZYLTopFastLoop& operator=(const ZYLTopFastLoop&) = delete;

  void Add(ZYLPCurve* curve, const ZYLCrvParam& start, const ZYLCrvParam& end);
  ZYLLoop* GetLoop() const { return _loop; }
  short GetLocation() const { return _location; }
  int GetCount() const { return _count; }
  void SetNext(ZYLTopFastLoop* next) { _next = next; }
  ZYLTopFastLoop* GetNext() const { return _next; }
  ZYLPositionPtLoop* GetPositionPtLoop(ZYLGeoFactory* factory, const ZYLSurParam& point, double tolerance);
  ZYLPositionPtLoop* CreatePositionPtLoop(ZYLGeoFactory* factory, const ZYLSurParam& point, double tolerance) const;

 private:
  ZYLLoop* _loop;
  short _location;
  int _count = 0;
  int _capacity;
  std::unique_ptr<ZYLPCurve*[]> _curves;
  std::unique_ptr<ZYLCrvParam[]> _starts;
  std::unique_ptr<ZYLCrvParam[]> _ends;
  ZYLTopFastLoop* _next = nullptr;
  std::unique_ptr<ZYLPositionPtLoop> _cached;
  double _cachedTolerance = 0.0;
};

#endif
