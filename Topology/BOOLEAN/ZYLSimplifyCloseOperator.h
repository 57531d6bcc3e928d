// ZYLSimplifyCloseOperator: whether a curve is closed, and a surface closed
// in U or in V, each answer computed once and kept on the geometry itself
// as a keyed attribute (4 bytes, 1 or 0) under a key of this operator, so
// that two operators never see each other's answers.
//
// Lifetime: the operator holds a reference on every curve and surface it
// answered, so that its destructor removes its answers from objects that
// are still whole; it must not outlive the container of that geometry. A
// curve or surface whose answer must be computed while the subdivision
// has no geometric factory raises ZYLSubdInternalError 0x2000d.
#ifndef ZYLSimplifyCloseOperator_h
#define ZYLSimplifyCloseOperator_h

#include <vector>

class ZYLCurve;
class ZYLKRNObject;
class ZYLSurface;

class ZYLSimplifyCloseOperator {
 public:
  ZYLSimplifyCloseOperator() = default;
  // Removes every answer it stored and lets the geometry go; never raises.
  ~ZYLSimplifyCloseOperator();
  ZYLSimplifyCloseOperator(const ZYLSimplifyCloseOperator&) = delete;
  ZYLSimplifyCloseOperator& operator=(const ZYLSimplifyCloseOperator&) = delete;

  // 1 when the curve reports itself closed, or when the ends of its
  // limits lie closer than the factory's resolution; else 0.
  int IsClosed(ZYLCurve* curve);
  // 1 when the surface reports itself closed in U (V), or closes in G0
  // along U (V); a plane answers 0.
  int IsClosedU(ZYLSurface* surface);
  int IsClosedV(ZYLSurface* surface);

 private:
  // The answer kept under key on object, computed by compute on first use.
  template <class Compute>
  int Answer(ZYLKRNObject* object, int& key, std::vector<ZYLKRNObject*>& answered, Compute compute);
  int IsClosedIn(ZYLSurface* surface, int type);
  static void Forget(std::vector<ZYLKRNObject*>& answered, int key);

  std::vector<ZYLKRNObject*> _surfacesU;
  std::vector<ZYLKRNObject*> _surfacesV;
  std::vector<ZYLKRNObject*> _curves;
  int _keyU = 0;
  int _keyV = 0;
  int _keyCurves = 0;
  int _true = 1;
  int _false = 0;
};

#endif
