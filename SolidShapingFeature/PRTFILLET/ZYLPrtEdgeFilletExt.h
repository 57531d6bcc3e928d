// The edge fillet's radius literal and default radius (ZYLIPrtEdgeFillet
// on "EdgeFillet"). The literal is a length parameter "Radius" among the
// fillet's descendants: AddVarRadiusLitteral answers the first one, else
// makes one (range from 0.0, step 1.0) valued with the fillet's radius, or
// the default radius when that is not above 0.0; RemoveVarRadiusLitteral
// drops every one; GetVarRadiusLitteral lists them in order. The default
// radius is the part-wide value "EdgeFillet_Radius" (5.0 when none is
// stored). Keeps nothing; a data extension of the fillet. Failures: the
// platform's errors are traced and raised again.
#ifndef ZYLPrtEdgeFilletExt_h
#define ZYLPrtEdgeFilletExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"

class ZYLCkeParm;
class ZYLSpecObject;

class ZYLPrtEdgeFilletExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCkeParm* AddVarRadiusLitteral();
  void RemoveVarRadiusLitteral();
  ZYLListVal<ZYLISpecObject_var> GetVarRadiusLitteral();
  double GetDefaultRadius();
  void SetDefaultRadius(double iRadius);

 private:
  ZYLSpecObject* Fillet() const;
};

#endif
