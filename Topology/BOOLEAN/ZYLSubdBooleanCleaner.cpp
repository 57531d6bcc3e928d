// The subdivision session's clean-up: contents, composites, parameters.
#include "ZYLSubdBooleanCleaner.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBooleanCleanerSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBooleanCleaner";

[[noreturn]] void ZYLSubdBooleanCleanerToDo(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, ZYLSubdBooleanCleanerSource, line);
}

}  // namespace

void ZYLSubdBooleanCleaner(ZYLListPtrZYLBody&) { ZYLSubdBooleanCleanerToDo(__LINE__); }
void ZYLSubdBooleanCleaner(ZYLCXBody*, ZYLCXBody*, int) { ZYLSubdBooleanCleanerToDo(__LINE__); }
void ZYLSubdCleanComposites(ZYLCXBody*) { ZYLSubdBooleanCleanerToDo(__LINE__); }
void ZYLSubdCleanComposite(ZYLCXCell*) { ZYLSubdBooleanCleanerToDo(__LINE__); }
void ZYLSubdCleanComposite(ZYLCXDomain*) { ZYLSubdBooleanCleanerToDo(__LINE__); }
void ZYLSubdCleanIsoAndLowerDimContents(ZYLCXBody*) { ZYLSubdBooleanCleanerToDo(__LINE__); }
void ZYLSubdCleanIsoAndLowerDimContents(ZYLCXCell*) { ZYLSubdBooleanCleanerToDo(__LINE__); }
void ZYLSubdResetSessionParameters() { ZYLSubdBooleanCleanerToDo(__LINE__); }
