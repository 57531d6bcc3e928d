// The cleaning of the cuttings that lie on a disconnector, and the count
// of cutting edges at a vertex.
#include "ZYLSubdCutting.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdCuttingCleaningSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCuttingCleaning";

[[noreturn]] void ZYLSubdCuttingCleaningToDo(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, ZYLSubdCuttingCleaningSource, line);
}

}  // namespace

int NbCuttingEdgesBoundedByVertex(ZYLCXVertex*, ZYLCXShell*) { ZYLSubdCuttingCleaningToDo(__LINE__); }
void CleanCuttings(ZYLSubdConfusedFace*, int) { ZYLSubdCuttingCleaningToDo(__LINE__); }
void CleanCuttings(ZYLCXEdge*, int) { ZYLSubdCuttingCleaningToDo(__LINE__); }
void CleanCuttings(ZYLCXVertex*, int) { ZYLSubdCuttingCleaningToDo(__LINE__); }
