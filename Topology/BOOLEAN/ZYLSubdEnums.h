// The shared vocabulary of the subdivision cells: statuses of a
// disconnection or selection, positions, topological signs, locations of a
// vertex on its support edge and the sides concerned by an intersection.
// Values are 4-byte integers and are binding (they are dumped and stored).
#ifndef ZYLSubdEnums_h
#define ZYLSubdEnums_h

#include "ZYLSubdBoolean.h"

enum ZYLSubdStatus : int {
  ZYLSubdStatusKept = 1,
  ZYLSubdStatusReplaced = 2,
  ZYLSubdStatusFailed = 3,
  ZYLSubdStatusUnset = 4
};

enum ZYLSubdPosition : int {
  ZYLSubdPosOut = -1,
  ZYLSubdPosIn = 1,
  ZYLSubdPosUnknown = 2,
  ZYLSubdPosBoundary = 3,
  ZYLSubdPosUnset = 4,
  ZYLSubdPosOnBoundary = 6
};

enum ZYLSubdSign : int {
  ZYLSubdSignPlus = 0,
  ZYLSubdSignMinus = 1,
  ZYLSubdSignCross = 2,
  ZYLSubdSignTouch = 3,
  ZYLSubdSignUnknown = 4,
  ZYLSubdSignNone = 5
};

enum ZYLSubdLocationOnSupport : int {
  ZYLSubdLocationStart = 1,
  ZYLSubdLocationEnd = 2,
  ZYLSubdLocationInside = 7,
  ZYLSubdLocationOutside = 8,
  ZYLSubdLocationNoGeometry = 9
};

enum ZYLSubdOrder : int {
  ZYLSubdOrderAfter = -1,
  ZYLSubdOrderBefore = 1,
  ZYLSubdOrderBoth = 3,
  ZYLSubdOrderUnset = 5
};

#endif
