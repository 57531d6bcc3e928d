// The four booleans of two bodies on the subdivision road: both operands
// are cut against each other into one new body (ZYLCutBodies.h), the
// volumes the operation wants stay selected, the others are toggled, and
// the body is trimmed down to the selected ones. The operator's members
// Union, Inter, Diff and Delta choose this road when an operand holds a
// lump, the compatible road otherwise.
//
// Layout: the operation code, the process-wide only-3D switch (0 at load,
// 1 while a boolean or a compatible cut runs; the cut hands it to its
// multi-volumes) with its scope, and the free functions of the road; each
// takes the operator for its factory, journal and reporting switches.
//
// Lifetime: a result body is new, made in the operator's factory, and the
// caller's; an empty one is removed from its factory and null is answered.
// The switch scope puts the switch back to 0 on every exit.
//
// Failures: a null operand or an unknown operation raises
// ZYLSubdInternalError 0x2000d; the engine's errors are printed (message,
// history) by the one-body forms and raised again unchanged.
#ifndef ZYLBooleanOperations_h
#define ZYLBooleanOperations_h

#include <cstdint>

#include "ZYLLists.h"

class ZYLBody;
class ZYLErrorException;
class ZYLTopologicalOperator;
ZYLDeclareListPtr(ZYLBody);
ZYLDeclareListPtr(ZYLCell);

enum ZYLSubdOperation : int32_t {
  ZYLSubdOperationInter = 1,
  ZYLSubdOperationUnion = 2,
  ZYLSubdOperationDiff = 3,
  ZYLSubdOperationDelta = 4,
};

// The only-3D switch.
void ZYLSubdSetOnly3D(int only3D);
int ZYLSubdGetOnly3D();

// Sets the only-3D switch for its lifetime; 0 again on every exit.
class ZYLSubdOnly3DScope {
 public:
  ZYLSubdOnly3DScope() { ZYLSubdSetOnly3D(1); }
  ~ZYLSubdOnly3DScope() { ZYLSubdSetOnly3D(0); }
  ZYLSubdOnly3DScope(const ZYLSubdOnly3DScope&) = delete;
  ZYLSubdOnly3DScope& operator=(const ZYLSubdOnly3DScope&) = delete;
};

ZYLBody* ZYLSubdUnion(ZYLTopologicalOperator* op, ZYLBody* first, ZYLBody* second);
ZYLBody* ZYLSubdInter(ZYLTopologicalOperator* op, ZYLBody* first, ZYLBody* second);
ZYLBody* ZYLSubdDiff(ZYLTopologicalOperator* op, ZYLBody* first, ZYLBody* second);
ZYLBody* ZYLSubdDelta(ZYLTopologicalOperator* op, ZYLBody* first, ZYLBody* second);
// The cut, the selection and the trim: a new body or null.
ZYLBody* ZYLSubdBooleanOperator(ZYLTopologicalOperator* op, ZYLListPtrZYLBody& firstBodies,
                                ZYLListPtrZYLBody& secondBodies, ZYLSubdOperation operation);
// Toggles the volumes of the cut's lists that the operation does not keep.
void ZYLSubdBooleanSelection(ZYLTopologicalOperator* op, ZYLListPtrZYLCell& onlyFirst, ZYLListPtrZYLCell& onlySecond,
                             ZYLListPtrZYLCell& common, ZYLSubdOperation operation);
// The message text of a caught error and its history, on the modeler's
// standard output, as the booleans print an error before raising it again.
void ZYLBooleanPrintError(const ZYLErrorException& caught);
// The highest low dimension of the body's domains, 0 to 3 (0 for a null
// body or one without domains).
int GetMaxLowDim(ZYLBody* body);

#endif
