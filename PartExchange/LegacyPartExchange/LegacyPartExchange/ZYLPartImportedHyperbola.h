// ZYLPartImportedHyperbola: the imported curve that rebuilds a hyperbola: recorded with status 3, checked as the
// parabola, and never built: "ZYLPartImportedHyperbola.Error.Hyperbole" and
// a ZYLPartError.
// Made curves go to the caller's list and the element's result (status 1).
#ifndef ZYLPartImportedHyperbola_h
#define ZYLPartImportedHyperbola_h

#include "ZYLPartImportedCurve.h"

class ZYLPartImportedHyperbola : public ZYLPartImportedCurve {
  ZYLDeclareClass;

 public:
  ZYLPartImportedHyperbola();
  ~ZYLPartImportedHyperbola() override;
  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
};

#endif
