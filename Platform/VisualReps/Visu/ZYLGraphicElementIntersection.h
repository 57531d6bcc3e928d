// The place where a pick met a picked element: the 3D point, in model
// coordinates, of the element under the cursor. A pick that knows it puts
// it at the leaf of the selection path, below the element it lies on, so
// that a command can place what it shows there (an axis on a picked edge).
// Lifetime: a counted object held by the paths that hold it. No failures.
#ifndef ZYLGraphicElementIntersection_h
#define ZYLGraphicElementIntersection_h

#include "ZYLBaseUnknown.h"
#include "ZYLMathVector.h"

class ZYLGraphicElementIntersection : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  explicit ZYLGraphicElementIntersection(const ZYLMathPoint& iPoint = ZYLMathPoint());
  ~ZYLGraphicElementIntersection() override;
  const ZYLMathPoint& GetPoint() const { return _point; }
  void SetPoint(const ZYLMathPoint& iPoint) { _point = iPoint; }

 private:
  ZYLMathPoint _point;
};

#endif
