/*
 * Converts confusion limit types to and from pairs of orientations, and gives the limit vertices
 * and limit edges their destruction and copy guards. The table is written out once in each
 * direction, and the retrieval that applies two further orientations decodes a type, multiplies
 * and encodes again. Inversion and swapping map type to type directly. The vertex uses its stored
 * type to decide which of a caller's left or right slots it fills, so the type must be set before
 * those calls.
 */
#include "ZYLSubdConfusionLimit.h"

#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {
constexpr const char* kDefineSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusionLimitDefine";
constexpr const char* kRetrieveSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusionLimitTopoRetrieve";
constexpr const char* kVertexSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusionLimitVertex";

constexpr const char* ZYLSubdConfusionLimitEdgeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusionLimitEdge";
}  // namespace

// The check comes first because the code below tests only for ZYLSubdTrue; any other value would
// otherwise be taken as -1.
ZYLSubdConfusionLimitType ZYLSubdConfusionLimitTypeFromOrientations(ZYLSubdBoolean first, ZYLSubdBoolean second) {
  if (!ZYLSubdIsOrientation(first) || !ZYLSubdIsOrientation(second)) ZYLSubdInternalRaise(ZYLSubdErrAbort, kDefineSource, 20);
  if (first == ZYLSubdTrue) return second == ZYLSubdTrue ? ZYLSubdConfusionLimitPlusPlus : ZYLSubdConfusionLimitPlusMinus;
  return second == ZYLSubdTrue ? ZYLSubdConfusionLimitMinusPlus : ZYLSubdConfusionLimitMinusMinus;
}

// For a type outside the four, the raise comes before either output is written.
void ZYLSubdConfusionLimitOrientationsFromType(ZYLSubdConfusionLimitType type, ZYLSubdBoolean& first,
                                               ZYLSubdBoolean& second) {
  switch (type) {
    case ZYLSubdConfusionLimitPlusPlus: first = ZYLSubdTrue, second = ZYLSubdTrue; return;
    case ZYLSubdConfusionLimitPlusMinus: first = ZYLSubdTrue, second = ZYLSubdFalse; return;
    case ZYLSubdConfusionLimitMinusPlus: first = ZYLSubdFalse, second = ZYLSubdTrue; return;
    case ZYLSubdConfusionLimitMinusMinus: first = ZYLSubdFalse, second = ZYLSubdFalse; return;
    default: ZYLSubdInternalRaise(ZYLSubdErrAbort, kDefineSource, 40);
  }
}

// Negates both orientations: type 1, (1, -1), becomes (-1, 1), type 2. Unlike the conversions,
// this accepts the unset type.
ZYLSubdConfusionLimitType ZYLSubdConfusionLimitTypeInvert(ZYLSubdConfusionLimitType type) {
  switch (type) {
    case ZYLSubdConfusionLimitPlusPlus: return ZYLSubdConfusionLimitMinusMinus;
    case ZYLSubdConfusionLimitMinusMinus: return ZYLSubdConfusionLimitPlusPlus;
    case ZYLSubdConfusionLimitPlusMinus: return ZYLSubdConfusionLimitMinusPlus;
    case ZYLSubdConfusionLimitMinusPlus: return ZYLSubdConfusionLimitPlusMinus;
    default: return type;
  }
}

// Exchanges first and second. Types 0 and 3 have two equal orientations, so they stay as they are,
// whereas inversion turns one into the other.
ZYLSubdConfusionLimitType ZYLSubdConfusionLimitTypeSwap(ZYLSubdConfusionLimitType type) {
  if (type == ZYLSubdConfusionLimitPlusMinus) return ZYLSubdConfusionLimitMinusPlus;
  if (type == ZYLSubdConfusionLimitMinusPlus) return ZYLSubdConfusionLimitPlusMinus;
  return type;
}

ZYLSubdConfusionLimitType ZYLSubdConfusionLimitTopoRetrieve(ZYLSubdConfusionLimitType type, ZYLSubdBoolean a,
                                                            ZYLSubdBoolean b) {
  // The range test relies on the four types being numbered 0 to 3 without a gap.
  if (type < ZYLSubdConfusionLimitPlusPlus || type > ZYLSubdConfusionLimitMinusMinus || !ZYLSubdIsOrientation(a) ||
      !ZYLSubdIsOrientation(b))
    ZYLSubdInternalRaise(ZYLSubdErrAbort, kRetrieveSource, 20);
  ZYLSubdBoolean first = ZYLSubdUnset, second = ZYLSubdUnset;
  ZYLSubdConfusionLimitOrientationsFromType(type, first, second);
  // Products of 1 and -1 are again 1 or -1, so the encoding accepts them. Type 1, (1, -1), with a
  // = 1 and b = -1 gives (1, 1), type 0; with a = b = -1 it gives type 2, the same as inversion.
  return ZYLSubdConfusionLimitTypeFromOrientations(static_cast<ZYLSubdBoolean>(first * a),
                                                   static_cast<ZYLSubdBoolean>(second * b));
}

ZYLSubdConfusionLimitVertex::~ZYLSubdConfusionLimitVertex() { _limit = nullptr; }

ZYLSubdConfusionLimitVertex::ZYLSubdConfusionLimitVertex(const ZYLSubdConfusionLimitVertex&) : ZYLSubdBoundingVertex() {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kVertexSource, 70);
}

ZYLSubdConfusionLimitVertex& ZYLSubdConfusionLimitVertex::operator=(const ZYLSubdConfusionLimitVertex&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kVertexSource, 74);
}

// Writes at most one output and leaves the other alone, so the caller must initialise both.
void ZYLSubdConfusionLimitVertex::RetrieveLeftGeometricVertex(ZYLSubdConfusionLimitVertex*& first,
                                                              ZYLSubdConfusionLimitVertex*& second) {
  switch (_type) {
    case ZYLSubdConfusionLimitPlusMinus: first = this; return;
    case ZYLSubdConfusionLimitPlusPlus: second = this; return;
    case ZYLSubdConfusionLimitMinusPlus:
    case ZYLSubdConfusionLimitMinusMinus: return;
    default: ZYLSubdInternalRaise(ZYLSubdErrAbort, kVertexSource, 80);
  }
}

// Complements the left retrieval: a typed vertex writes a slot in exactly one of the two.
void ZYLSubdConfusionLimitVertex::RetrieveRightGeometricVertex(ZYLSubdConfusionLimitVertex*& first,
                                                               ZYLSubdConfusionLimitVertex*& second) {
  switch (_type) {
    case ZYLSubdConfusionLimitMinusPlus: first = this; return;
    case ZYLSubdConfusionLimitMinusMinus: second = this; return;
    case ZYLSubdConfusionLimitPlusPlus:
    case ZYLSubdConfusionLimitPlusMinus: return;
    default: ZYLSubdInternalRaise(ZYLSubdErrAbort, kVertexSource, 91);
  }
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdConfusionLimitVertex, 150)

// --- confusion-limit edges

ZYLSubdConfusionLimitEdge::~ZYLSubdConfusionLimitEdge() {
  // The limit points back to this edge from a slot, which would dangle if it were not emptied
  // before the edge goes.
  if (_limit) _limit->ForgetConfusionLimitEdge(this);
  _limit = nullptr;
  _refClass = nullptr;
}

ZYLSubdConfusionLimitEdge::ZYLSubdConfusionLimitEdge(const ZYLSubdConfusionLimitEdge&) : ZYLSubdBoundingEdge() {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, ZYLSubdConfusionLimitEdgeSource, 20);
}

ZYLSubdConfusionLimitEdge& ZYLSubdConfusionLimitEdge::operator=(const ZYLSubdConfusionLimitEdge&) {
  ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, ZYLSubdConfusionLimitEdgeSource, 24);
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdConfusionLimitEdge, 100)
