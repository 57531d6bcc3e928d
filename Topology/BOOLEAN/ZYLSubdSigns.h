// Signs and positions of the subdivision's intersection objects.
//
// Free functions: inversions of positions, signs and geometric signs,
// the conversions of the intersection operators' geometric signs into
// topological signs and booleans, the absorption of a sign into another,
// and three tables that the intersection vertices and edges use to derive
// their four signs (before/before, before/after, after/before,
// after/after). A value outside a function's domain raises
// ZYLSubdInternalError: 0x20008 for the signature conversions, 0x2000d for
// the others. Nothing allocates.
//
// ZYLSubdPositionTable: the constant 5 x 5 table of positions indexed by
// two valuated signs (+ - >> <> ?). A none sign or any value outside 0..4
// is refused with 0x2000d. ZYLSubdGetPositionTable answers the one table.
#ifndef ZYLSubdSigns_h
#define ZYLSubdSigns_h

#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEnums.h"

enum : uint32_t { ZYLSubdErrInvalidSign = 0x20008 };

ZYLSubdPosition ZYLSubdInvertPosition(ZYLSubdPosition position);
ZYLSubdSign ZYLSubdInvertSign(ZYLSubdSign sign);
ZYLSubdSign ZYLSubdInvertValuatedSign(ZYLSubdSign sign);
// "+", "-", ">>", "<>", "?", "0"; "!" for any other value.
const char* ZYLSubdSignName(int sign);
// "True", "False", "Unset"; "???" for any other value.
const char* ZYLSubdBooleanName(int value);
// "IN", "OUT", "UNKNOWN", "BOUNDARY", "UNSET"; "" for any other value.
const char* ZYLSubdPositionName(int position);
// Absorbs other into sign; True when two different known signs met (sign
// becomes unknown).
ZYLSubdBoolean ZYLSubdAbsorbSign(ZYLSubdSign& sign, ZYLSubdSign other);
int ZYLSubdInvertEdgeGeometricSign(int sign);
int ZYLSubdInvertVertexGeometricSign(int sign);
int ZYLSubdOppositeOrientation(int orientation);
// True for the two orientations, True (1) and False (-1).
inline bool ZYLSubdIsOrientation(int value) { return value == ZYLSubdTrue || value == ZYLSubdFalse; }
// The product of two orientations: 2 when either is 2, else a x b.
ZYLSubdBoolean ZYLSubdOrientationProduct(int a, int b);
ZYLSubdSign ZYLSubdConvertEdgeSignature(int sign);
ZYLSubdSign ZYLSubdConvertVertexSignature(int sign);
ZYLSubdBoolean ZYLSubdConvertGeometricSign(int sign);
// 1 <-> 2; other values unchanged.
ZYLSubdConfusionLimitType ZYLSubdConfusionLimitTypeSwapForVertex(ZYLSubdConfusionLimitType type);

void ZYLSubdRetrieveNonRedressedTopoSigns(ZYLSubdSign sign, ZYLSubdBoolean notCrossing, ZYLSubdBoolean direction,
                                          ZYLSubdSign& beforeBefore, ZYLSubdSign& beforeAfter,
                                          ZYLSubdSign& afterBefore, ZYLSubdSign& afterAfter);
void ZYLSubdRetrieveRedressedTopoSigns(ZYLSubdSign sign, ZYLSubdBoolean notCrossing, ZYLSubdSign& redressed);
void ZYLSubdSignsToBeValuated(int firstOrder, int secondOrder, ZYLSubdBoolean& beforeBefore,
                              ZYLSubdBoolean& beforeAfter, ZYLSubdBoolean& afterBefore, ZYLSubdBoolean& afterAfter);

class ZYLSubdPositionTable {
 public:
  constexpr ZYLSubdPositionTable() = default;
  ZYLSubdPositionTable(const ZYLSubdPositionTable&) = delete;
  ZYLSubdPositionTable& operator=(const ZYLSubdPositionTable&) = delete;

  // The entry at (first, second).
  ZYLSubdPosition EvaluateBeforePosition(ZYLSubdSign first, ZYLSubdSign second) const;
  // The inverted entry at (second, first).
  ZYLSubdPosition EvaluateAfterPosition(ZYLSubdSign first, ZYLSubdSign second) const;
};

const ZYLSubdPositionTable* ZYLSubdGetPositionTable();

#endif
