// ZYLPartImportedPolyLine: an exchange polyline made as one line per
// segment at least the resolution long (shorter ones skipped), or, when
// the element's curve type is not a polyline, as one cloud of its points
// (status 1). A count below 1 makes nothing (null).
//
// Failures: a line or the cloud not made: "ZYLPartImportedPolyLine.Error.
// PolyLine" and a ZYLPartError, the lines made removed.
#ifndef ZYLPartImportedPolyLine_h
#define ZYLPartImportedPolyLine_h

#include "ZYLPartImportedCurve.h"

class ZYLPartImportedPolyLine : public ZYLPartImportedCurve {
  ZYLDeclareClass;

 public:
  ZYLPartImportedPolyLine();
  ~ZYLPartImportedPolyLine() override;

  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
};

#endif
