// The implementation of a variable edge fillet's radius (late type
// "FilletRadius"): ZYLPrtFilletRadius answers ZYLIPrtFilletRadius over the
// feature's "Vertex" (the place: a point, a plane or a point on an edge)
// and "Radius" (a length parameter "Radius" among its descendants).
// ModifyRadius valuates the parameter it holds; without one it takes
// over the edge fillet's radius literal (its stored value, made the
// part-wide default radius when above 0.0, is kept: the radius given is
// not applied), else makes its own parameter (range from 0.0, step 1.0)
// of that radius. GetRadius answers -1.0 without parameter.
// Lifetime: a data extension of the feature; the radius is a descendant of
// its edge fillet, which is its mechanical father. Failures: the
// platform's errors are traced and raised again; nothing of its own.
#ifndef ZYLPrtFilletRadius_h
#define ZYLPrtFilletRadius_h

#include "ZYLBaseUnknown.h"
#include "ZYLISpecObject.h"

class ZYLCkeParm;
class ZYLSpecObject;


class ZYLPrtFilletRadius : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtFilletRadius();
  ~ZYLPrtFilletRadius() override;
  void ModifyRadius(double iRadius);
  double GetRadius();
  ZYLCkeParm* GetRadiusParm();
  ZYLISpecObject_var GetObject();

 private:
  ZYLSpecObject* Radius() const;
};

#endif
