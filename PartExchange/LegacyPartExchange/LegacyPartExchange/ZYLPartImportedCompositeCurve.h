// ZYLPartImportedCompositeCurve: an exchange composite curve made as the
// curves its members import as (each by its own kind, through the run's
// mapping), in member order. A member the mapping does not map ends it with
// status 4 and null, one without an imported element or that makes an
// empty entry with null; a member whose creation raises is skipped. Curves
// made for earlier members stay with their own records.
#ifndef ZYLPartImportedCompositeCurve_h
#define ZYLPartImportedCompositeCurve_h

#include "ZYLPartImportedCurve.h"

class ZYLPartImportedCompositeCurve : public ZYLPartImportedCurve {
  ZYLDeclareClass;

 public:
  ZYLPartImportedCompositeCurve();
  ~ZYLPartImportedCompositeCurve() override;

  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
};

#endif
