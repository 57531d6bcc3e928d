#include "ZYLTrimmedBodies.h"

#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const TrimmedBodiesSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLTrimmedBodies";

// A step not written yet.
[[noreturn]] void TrimmedBodiesToDo(int line) { ZYLSubdInternalRaise(ZYLSubdErrToDo, TrimmedBodiesSource, line); }

}  // namespace

void ZYLTopologicalOperator::BuildTrimmedAndIntermediateBodies(ZYLBody*, ZYLListPtrZYLBody&, ZYLListPtrZYLBody&,
                                                               ZYLListPtrZYLCell&, ZYLListPtrZYLCell&,
                                                               ZYLListPtrZYLCell&, ZYLBooleanOperation, ZYLBody*&) {
  TrimmedBodiesToDo(__LINE__);
}

void ZYLTopologicalOperator::BuildTrimmedAndIntermediateBodies(ZYLBody*, ZYLDomain*, ZYLListPtrZYLCell&,
                                                               ZYLListPtrZYLCell&, ZYLListPtrZYLCell&,
                                                               ZYLBooleanOperation, ZYLBody*) {
  TrimmedBodiesToDo(__LINE__);
}

void ZYLSubdBuildTrimmedAndIntermediateBodiesSelection(ZYLTopologicalOperator*, ZYLListPtrZYLCell&, ZYLListPtrZYLCell&,
                                                       ZYLListPtrZYLCell&, ZYLBooleanOperation) {
  TrimmedBodiesToDo(__LINE__);
}
