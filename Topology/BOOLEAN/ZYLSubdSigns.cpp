/*
 * Converts integer signatures to signs, inverts and merges signs, spreads a sign over the before
 * and after sides, and reads positions from pairs of signs. The functions share constant data
 * only, so calls need no particular order. Converters and retrievers raise on a value they do not
 * accept, whereas the name functions answer with a fallback text.
 */
#include "ZYLSubdSigns.h"

#include "ZYLTopologyErrors.h"

namespace {
constexpr const char* kSubdSignsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdSigns";

// Being noreturn, it can end a switch case without a break and a function without a return. The
// number is a literal that differs at each call, so it does not shift when code moves.
[[noreturn]] void Abort(int line) { ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdSignsSource, line); }

constexpr int kValuatedSigns = 5;
constexpr ZYLSubdPosition I = ZYLSubdPosIn, O = ZYLSubdPosOut, U = ZYLSubdPosUnknown;
// Rows are the first sign and columns the second, in the numeric order of the enumeration, so
// reordering the signs would break the lookup. The table is not symmetric: row + with column >>
// gives IN, but row >> with column + gives UNKNOWN.
constexpr ZYLSubdPosition kPositions[kValuatedSigns][kValuatedSigns] = {
    // +  -  >> <> ?
    {I, U, I, U, U},  // +
    {U, O, O, U, U},  // -
    {U, U, U, U, U},  // >>
    {I, O, U, U, U},  // <>
    {U, U, U, U, U},  // ?
};

bool IsValuated(int sign) { return sign >= ZYLSubdSignPlus && sign <= ZYLSubdSignUnknown; }

constexpr ZYLSubdPositionTable thePositionTable;
}  // namespace

ZYLSubdPosition ZYLSubdInvertPosition(ZYLSubdPosition position) {
  if (position == ZYLSubdPosIn) return ZYLSubdPosOut;
  if (position == ZYLSubdPosOut) return ZYLSubdPosIn;
  return position;
}

ZYLSubdSign ZYLSubdInvertSign(ZYLSubdSign sign) {
  switch (sign) {
    case ZYLSubdSignPlus: return ZYLSubdSignMinus;
    case ZYLSubdSignMinus: return ZYLSubdSignPlus;
    // Cross and Touch are exchanged here too, while ZYLSubdInvertValuatedSign leaves them as they
    // are.
    case ZYLSubdSignCross: return ZYLSubdSignTouch;
    case ZYLSubdSignTouch: return ZYLSubdSignCross;
    default: return sign;
  }
}

ZYLSubdSign ZYLSubdInvertValuatedSign(ZYLSubdSign sign) {
  if (sign == ZYLSubdSignPlus) return ZYLSubdSignMinus;
  if (sign == ZYLSubdSignMinus) return ZYLSubdSignPlus;
  return sign;
}

const char* ZYLSubdSignName(int sign) {
  switch (sign) {
    case ZYLSubdSignPlus: return "+";
    case ZYLSubdSignMinus: return "-";
    case ZYLSubdSignCross: return ">>";
    case ZYLSubdSignTouch: return "<>";
    case ZYLSubdSignUnknown: return "?";
    case ZYLSubdSignNone: return "0";
    default: return "!";
  }
}

const char* ZYLSubdBooleanName(int value) {
  switch (value) {
    case ZYLSubdTrue: return "True";
    case ZYLSubdFalse: return "False";
    case ZYLSubdUnset: return "Unset";
    default: return "???";
  }
}

const char* ZYLSubdPositionName(int position) {
  switch (position) {
    case ZYLSubdPosIn: return "IN";
    case ZYLSubdPosOut: return "OUT";
    case ZYLSubdPosUnknown: return "UNKNOWN";
    case ZYLSubdPosBoundary: return "BOUNDARY";
    case ZYLSubdPosUnset: return "UNSET";
    default: return "";
  }
}

ZYLSubdBoolean ZYLSubdAbsorbSign(ZYLSubdSign& sign, ZYLSubdSign other) {
  if (!IsValuated(sign) || !IsValuated(other)) Abort(100);
  // Unknown is neutral and simply takes the other sign. A conflict is stored as Unknown too, so
  // only the returned True marks it: + absorbing - becomes ? with True, and a later + turns it
  // back to + with False.
  if (sign == ZYLSubdSignUnknown) {
    sign = other;
    return ZYLSubdFalse;
  }
  if (other == ZYLSubdSignUnknown || other == sign) return ZYLSubdFalse;
  sign = ZYLSubdSignUnknown;
  return ZYLSubdTrue;
}

int ZYLSubdInvertEdgeGeometricSign(int sign) {
  switch (sign) {
    case 0: Abort(120);
    case 1: return -1;
    case -1: return 1;
    case 3: return 4;
    case 4: return 3;
    default: return 5;
  }
}

int ZYLSubdInvertVertexGeometricSign(int sign) {
  switch (sign) {
    case 6: Abort(132);
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    default: return 5;
  }
}

int ZYLSubdOppositeOrientation(int orientation) {
  if (orientation == 0) Abort(142);
  if (orientation == 1) return -1;
  if (orientation == -1) return 1;
  return orientation;
}

ZYLSubdBoolean ZYLSubdOrientationProduct(int a, int b) {
  if (a == ZYLSubdUnset || b == ZYLSubdUnset) return ZYLSubdUnset;
  return static_cast<ZYLSubdBoolean>(a * b);
}

ZYLSubdSign ZYLSubdConvertEdgeSignature(int sign) {
  switch (sign) {
    case 1: return ZYLSubdSignPlus;
    case -1: return ZYLSubdSignMinus;
    case 3: return ZYLSubdSignCross;
    case 4: return ZYLSubdSignTouch;
    case 5: return ZYLSubdSignUnknown;
    case 0: return ZYLSubdSignNone;
    default: ZYLSubdInternalRaise(ZYLSubdErrInvalidSign, kSubdSignsSource, 156);
  }
}

ZYLSubdSign ZYLSubdConvertVertexSignature(int sign) {
  if (sign < 1 || sign > 6) ZYLSubdInternalRaise(ZYLSubdErrInvalidSign, kSubdSignsSource, 162);
  // The shift by one maps 1 to the enumerator of value 0 and 6 to that of value 5, so it depends
  // on the enumeration's numeric order.
  return static_cast<ZYLSubdSign>(sign - 1);
}

ZYLSubdBoolean ZYLSubdConvertGeometricSign(int sign) {
  switch (sign) {
    case 0: return ZYLSubdUnset;
    case 1: return ZYLSubdTrue;
    case -1: return ZYLSubdFalse;
    case 3:
    case 4:
    case 5: return ZYLSubdUndetermined;
    default: ZYLSubdInternalRaise(ZYLSubdErrInvalidSign, kSubdSignsSource, 176);
  }
}

ZYLSubdConfusionLimitType ZYLSubdConfusionLimitTypeSwapForVertex(ZYLSubdConfusionLimitType type) {
  return ZYLSubdConfusionLimitTypeSwap(type);
}

void ZYLSubdRetrieveNonRedressedTopoSigns(ZYLSubdSign sign, ZYLSubdBoolean a, ZYLSubdBoolean b, ZYLSubdSign& bb,
                                          ZYLSubdSign& ba, ZYLSubdSign& ab, ZYLSubdSign& aa) {
  const auto all = [&](ZYLSubdSign s) { bb = ba = ab = aa = s; };
  const auto split = [&](ZYLSubdSign before, ZYLSubdSign after) {
    bb = ba = before;
    ab = aa = after;
  };
  const bool flagKnown = a == ZYLSubdTrue || a == ZYLSubdFalse || a == ZYLSubdUndetermined;
  const bool directionKnown = b == ZYLSubdTrue || b == ZYLSubdFalse || b == ZYLSubdUndetermined;
  switch (sign) {
    case ZYLSubdSignPlus:
    case ZYLSubdSignMinus:
      if (a != ZYLSubdTrue) Abort(200);
      all(sign);
      return;
    case ZYLSubdSignCross:
    case ZYLSubdSignTouch: {
      if (!flagKnown) Abort(205);
      // The sign goes to all four outputs unless a is False and b gives a direction. This path
      // does not check b for Unset: with a True an Unset b is accepted, with a False it aborts
      // below.
      if (a != ZYLSubdFalse || b == ZYLSubdUndetermined) {
        all(sign);
        return;
      }
      if (!directionKnown) Abort(210);
      // A crossing goes from - to + in its direction; a touching the other way.
      const bool minusFirst = (sign == ZYLSubdSignCross) == (b == ZYLSubdTrue);
      // For a touching with b False both comparisons are false, hence equal: minus goes to bb and
      // ba, plus to ab and aa. With b True the two signs are exchanged.
      split(minusFirst ? ZYLSubdSignMinus : ZYLSubdSignPlus, minusFirst ? ZYLSubdSignPlus : ZYLSubdSignMinus);
      return;
    }
    case ZYLSubdSignUnknown:
      all(sign);
      return;
    default:
      Abort(220);
  }
}

void ZYLSubdRetrieveRedressedTopoSigns(ZYLSubdSign sign, ZYLSubdBoolean a, ZYLSubdSign& redressed) {
  bool accepted = false;
  switch (sign) {
    case ZYLSubdSignPlus:
    case ZYLSubdSignMinus: accepted = a == ZYLSubdTrue; break;
    case ZYLSubdSignCross:
    case ZYLSubdSignTouch: accepted = a == ZYLSubdUndetermined; break;
    case ZYLSubdSignUnknown: accepted = a == ZYLSubdTrue || a == ZYLSubdUndetermined; break;
    default: break;
  }
  // The output is written only after this test, so a refused combination, such as a plus with a
  // other than True, leaves the caller's value as it was.
  if (!accepted) Abort(240);
  redressed = sign;
}

void ZYLSubdSignsToBeValuated(int first, int second, ZYLSubdBoolean& bb, ZYLSubdBoolean& ba, ZYLSubdBoolean& ab,
                              ZYLSubdBoolean& aa) {
  // Side before of an order: 3 and 1; side after: 3 and -1. The sign of a
  // pair of sides is to be valuated when both orders concern them.
  const auto index = [](int order) {
    if (order == ZYLSubdOrderBoth) return 0;
    if (order == ZYLSubdOrderBefore) return 1;
    if (order == ZYLSubdOrderAfter) return 2;
    return -1;
  };
  if (index(first) < 0 || index(second) < 0) Abort(260);
  const auto concerns = [](int order, bool before) {
    return order == ZYLSubdOrderBoth || (before ? order == ZYLSubdOrderBefore : order == ZYLSubdOrderAfter);
  };
  const auto flag = [&](bool firstBefore, bool secondBefore) {
    return concerns(first, firstBefore) && concerns(second, secondBefore) ? ZYLSubdTrue : ZYLSubdFalse;
  };
  // The first letter is the side of the first order, the second letter that of the second. Both
  // with Before gives True for bb and ab, False for ba and aa.
  bb = flag(true, true);
  ba = flag(true, false);
  ab = flag(false, true);
  aa = flag(false, false);
}

ZYLSubdPosition ZYLSubdPositionTable::EvaluateBeforePosition(ZYLSubdSign first, ZYLSubdSign second) const {
  if (!IsValuated(first) || !IsValuated(second)) Abort(280);
  return kPositions[first][second];
}

ZYLSubdPosition ZYLSubdPositionTable::EvaluateAfterPosition(ZYLSubdSign first, ZYLSubdSign second) const {
  if (!IsValuated(first) || !IsValuated(second)) Abort(285);
  // The before table serves again with the operands exchanged and the answer inverted: >> then +
  // reads row +, column >>, finds IN and returns OUT. UNKNOWN passes through the inversion
  // unchanged.
  return ZYLSubdInvertPosition(kPositions[second][first]);
}

const ZYLSubdPositionTable* ZYLSubdGetPositionTable() { return &thePositionTable; }
