// ZYLPartImportedEllipse: the imported curve that rebuilds an ellipse on the plane of its two directions, full or
// limited by parameters (angles) or end points (their angles once the
// ellipse is stretched onto the circle of its first radius). A minor
// radius within the resolution and the geometry refusal 0x20008 give
// status 2 and no curve; unreadable data or no ellipse made:
// "ZYLPartImportedEllipse.Error.Ellipse" and a ZYLPartError.
// Made curves go to the caller's list and the element's result (status 1).
#ifndef ZYLPartImportedEllipse_h
#define ZYLPartImportedEllipse_h

#include "ZYLPartImportedCurve.h"

class ZYLPartImportedEllipse : public ZYLPartImportedCurve {
  ZYLDeclareClass;

 public:
  ZYLPartImportedEllipse();
  ~ZYLPartImportedEllipse() override;
  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
};

#endif
