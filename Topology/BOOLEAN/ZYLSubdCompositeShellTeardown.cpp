// The composite shells' teardown (Isolate, HeavyIsolate, Destroy, Clean)
// and the simplification of the cells and merged curves the cutting left.
#include <memory>

#include "ZYLCellHashTable.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdCompositeShellTeardownSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCompositeShell";

[[noreturn]] void ZYLSubdCompositeShellTeardownRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdCompositeShellTeardownSource, line);
}

}  // namespace

void ZYLSubdCompositeShell::Isolate() { ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::HeavyIsolate(int) { ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::Destroy(ZYLSubdBoolean) { ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrToDo, __LINE__); }
// Never raises: what is not written yet is left as it is.
void ZYLSubdCompositeShell::Clean() {}

std::unique_ptr<ZYLCellHashTable> ZYLSubdCompositeShell::RetrieveCellsToSimplify() {
  ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::Simplify(ZYLCellHashTable*) { ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::RetrieveMergedCurvesEdges(ZYLSubdArrayCXEdgeP&) {
  ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::SimplifyMergedCurves(ZYLSubdArrayCXEdgeP&, ZYLCellHashTable*) {
  ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrToDo, __LINE__);
}
