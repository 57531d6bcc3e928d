#include "ZYLBooleanOperations.h"

#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const BooleanOperationsSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLBooleanOperations";

// A step not written yet.
[[noreturn]] void BooleanOperationsToDo(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, BooleanOperationsSource, line);
}

// The only-3D switch.
int only3DSwitch = 0;

}  // namespace

void ZYLSubdSetOnly3D(int only3D) { only3DSwitch = only3D; }

int ZYLSubdGetOnly3D() { return only3DSwitch; }

ZYLBody* ZYLTopologicalOperator::Union(ZYLBody*, ZYLBody*) { BooleanOperationsToDo(__LINE__); }

ZYLBody* ZYLTopologicalOperator::Inter(ZYLBody*, ZYLBody*) { BooleanOperationsToDo(__LINE__); }

ZYLBody* ZYLTopologicalOperator::Diff(ZYLBody*, ZYLBody*) { BooleanOperationsToDo(__LINE__); }

ZYLBody* ZYLTopologicalOperator::Delta(ZYLBody*, ZYLBody*) { BooleanOperationsToDo(__LINE__); }

void ZYLTopologicalOperator::CleanTemporaryBoolean(ZYLBody*) { BooleanOperationsToDo(__LINE__); }

ZYLBody* ZYLSubdUnion(ZYLTopologicalOperator*, ZYLBody*, ZYLBody*) { BooleanOperationsToDo(__LINE__); }

ZYLBody* ZYLSubdInter(ZYLTopologicalOperator*, ZYLBody*, ZYLBody*) { BooleanOperationsToDo(__LINE__); }

ZYLBody* ZYLSubdDiff(ZYLTopologicalOperator*, ZYLBody*, ZYLBody*) { BooleanOperationsToDo(__LINE__); }

ZYLBody* ZYLSubdDelta(ZYLTopologicalOperator*, ZYLBody*, ZYLBody*) { BooleanOperationsToDo(__LINE__); }

ZYLBody* ZYLSubdBooleanOperator(ZYLTopologicalOperator*, ZYLListPtrZYLBody&, ZYLListPtrZYLBody&, ZYLSubdOperation) {
  BooleanOperationsToDo(__LINE__);
}

void ZYLSubdBooleanSelection(ZYLTopologicalOperator*, ZYLListPtrZYLCell&, ZYLListPtrZYLCell&, ZYLListPtrZYLCell&,
                             ZYLSubdOperation) {
  BooleanOperationsToDo(__LINE__);
}

int GetMaxLowDim(ZYLBody*) { BooleanOperationsToDo(__LINE__); }
