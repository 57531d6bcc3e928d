#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const CompatibleOperationsSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLCompatibleOperations";

// A step not written yet.
[[noreturn]] void CompatibleOperationsToDo(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, CompatibleOperationsSource, line);
}

}  // namespace

ZYLBody* ZYLTopologicalOperator::CompatibleUnion(ZYLBody*, ZYLBody*) { CompatibleOperationsToDo(__LINE__); }

ZYLBody* ZYLTopologicalOperator::CompatibleInter(ZYLBody*, ZYLBody*) { CompatibleOperationsToDo(__LINE__); }

ZYLBody* ZYLTopologicalOperator::CompatibleDiff(ZYLBody*, ZYLBody*) { CompatibleOperationsToDo(__LINE__); }

ZYLBody* ZYLTopologicalOperator::CompatibleDelta(ZYLBody*, ZYLBody*) { CompatibleOperationsToDo(__LINE__); }

void ZYLTopologicalOperator::CompatibleDomainDomain(ZYLDomain*, ZYLListPtrZYLDomain&, ZYLListPtrZYLDomain&,
                                                    ZYLListPtrZYLCell&, ZYLListPtrZYLCell&, ZYLListPtrZYLCell&, int) {
  CompatibleOperationsToDo(__LINE__);
}

void ZYLTopologicalOperator::CompatibleCellDomain(ZYLListPtrZYLCell&, ZYLDomain*, ZYLListPtrZYLCell&,
                                                  ZYLListPtrZYLCell&, ZYLListPtrZYLCell&, int) {
  CompatibleOperationsToDo(__LINE__);
}
