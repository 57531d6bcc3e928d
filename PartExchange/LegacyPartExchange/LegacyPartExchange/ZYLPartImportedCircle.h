// ZYLPartImportedCircle: the imported curve that rebuilds a circle: a full circle, two half circles (SplitIfClosed),
// or an arc limited by parameters (angles from the point at parameter 0) or
// by end points. A degenerate arc (radius <= 0.01, ends apart) and the
// geometry refusal 0x20008 give status 2 and no curve; unreadable data or
// no circle made: "ZYLPartImportedCircle.Error.Circle" and a ZYLPartError.
// Made curves go to the caller's list and the element's result (status 1).
#ifndef ZYLPartImportedCircle_h
#define ZYLPartImportedCircle_h

#include "ZYLPartImportedCurve.h"

class ZYLPartImportedCircle : public ZYLPartImportedCurve {
  ZYLDeclareClass;

 public:
  ZYLPartImportedCircle();
  ~ZYLPartImportedCircle() override;
  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
};

#endif
