// ZYLPartImportedPoint: the imported element that rebuilds an exchange
// point as a cartesian point of the output container (the direct road at
// every level; no migration object). The point is read before the
// container is looked at; a point the container does not make records
// "ZYLPartImportedPoint.Error.Point" and answers null; a missing container
// records "ZYLPartImported.Error.GeomFact" and raises a ZYLPartError.
#ifndef ZYLPartImportedPoint_h
#define ZYLPartImportedPoint_h

#include "ZYLPartImportedElement.h"

class ZYLPartImportedPoint : public ZYLPartImportedElement {
  ZYLDeclareClass;

 public:
  ZYLPartImportedPoint();
  ~ZYLPartImportedPoint() override;
  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
};

#endif
