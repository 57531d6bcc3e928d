// The place where a pick met the picked element: the viewer appends it to
// the picked path, below that element, holding the 3D point of the hit in
// model coordinates. Commands look for it in a path (by its class name) to
// read where the user clicked; it stands for no model object of its own.
//
// Lifetime: counted, held by the paths it is in.
#ifndef ZYLGraphicElementIntersection_h
#define ZYLGraphicElementIntersection_h

#include "ZYLBaseUnknown.h"
#include "ZYLMathVector.h"

class ZYLGraphicElementIntersection : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  explicit ZYLGraphicElementIntersection(const ZYLMathPoint& iPoint = ZYLMathPoint()) : _point(iPoint) {}
  ~ZYLGraphicElementIntersection() override;
  const ZYLMathPoint& GetPoint() const { return _point; }
  void SetPoint(const ZYLMathPoint& iPoint) { _point = iPoint; }

 private:
  ZYLMathPoint _point;
};

#endif
