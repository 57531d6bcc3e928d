// The support curve of a bounding edge, put back when the scope ends.
//
// An intersection may move an edge onto a better support for its time
// (OptimizeGeometricalSupport); the scope keeps the curve the edge had and,
// on every exit, gives it back unless the edge already runs on it. The
// edge outlives the scope.
#ifndef ZYLSubdSavedSupport_h
#define ZYLSubdSavedSupport_h

#include "ZYLSubdEdge.h"

class ZYLSubdSavedSupport {
 public:
  explicit ZYLSubdSavedSupport(ZYLSubdBoundingEdge* edge) : _edge(edge), _curve(edge->GetSupportCurve()) {}
  ~ZYLSubdSavedSupport() {
    if (_edge->GetSupportCurve() != _curve) _edge->ChangeGeometricalSupport(_curve);
  }
  ZYLSubdSavedSupport(const ZYLSubdSavedSupport&) = delete;
  ZYLSubdSavedSupport& operator=(const ZYLSubdSavedSupport&) = delete;

 private:
  ZYLSubdBoundingEdge* _edge;
  ZYLCurve* _curve;
};

#endif
