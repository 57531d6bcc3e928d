// ZYLPartImportedParabola: the imported curve that rebuilds a parabola: recorded with status 3, its end points and
// axis checked against its plane, and never built:
// "ZYLPartImportedParabola.Error.Parabole" and a ZYLPartError (a span
// within the resolution: "ZYLPartImported.Error.Degenere", status 2; an
// invalid angle: nothing more, no list).
// Made curves go to the caller's list and the element's result (status 1).
#ifndef ZYLPartImportedParabola_h
#define ZYLPartImportedParabola_h

#include "ZYLPartImportedCurve.h"

class ZYLPartImportedParabola : public ZYLPartImportedCurve {
  ZYLDeclareClass;

 public:
  ZYLPartImportedParabola();
  ~ZYLPartImportedParabola() override;
  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
};

#endif
