// The centre-curve input of ribs and slots (late type "CenterCurve",
// ZYLIPrtCenterCurve): its element ("Item": a sketch, an edge, a curve or a
// one-dimensional result), the element's plane when it is a sketch, the
// element's wire body, and the validity test (1 with exactly one wire with
// edges; 0x20006 for an isolated point, 0x20001 otherwise). A sketch taken
// is connected and hidden, a sketch dropped shown again, and their trees
// redrawn; every SetElement is announced once
// (ZYLPrtModifyCenterCurveNotification).
// Lifetime: a data extension of the centre-curve feature, no state of its
// own. Failures: none raised; outputs are emptied first.
#ifndef ZYLPrtCenterCurve_h
#define ZYLPrtCenterCurve_h

#include "ZYLIPrtAxis1.h"
#include "ZYLISpecAttrAccess.h"

class ZYLPrtCenterCurve : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtCenterCurve();
  ~ZYLPrtCenterCurve() override;

  virtual void SetElement(ZYLISpecObject_var iElement);
  virtual void GetElement(ZYLISpecObject_var& oElement);
  virtual void GetGeomSupport(ZYLGeometry_var& oSupport);
  virtual void GetBody(ZYLBody_var& oBody);
  virtual int TestValidity(int iUnused, int& oError);

 private:
  ZYLISpecAttrAccess_var Access() const;
};

#endif
