#include "ZYLCutBodies.h"

#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const CutBodiesSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLCutBodies";

// A step not written yet.
[[noreturn]] void CutBodiesToDo(int line) { ZYLSubdInternalRaise(ZYLSubdErrToDo, CutBodiesSource, line); }

}  // namespace

ZYLBody* ZYLTopologicalOperator::CutBodies(ZYLListPtrZYLBody&, ZYLListPtrZYLBody&, ZYLListPtrZYLCell&,
                                           ZYLListPtrZYLCell&, ZYLListPtrZYLCell&) {
  CutBodiesToDo(__LINE__);
}

ZYLBody* ZYLTopologicalOperator::CutBodies(ZYLBody*, ZYLBody*, ZYLListPtrZYLCell&, ZYLListPtrZYLCell&,
                                           ZYLListPtrZYLCell&) {
  CutBodiesToDo(__LINE__);
}

void ZYLTopologicalOperator::ToggleSelection(ZYLCell*) { CutBodiesToDo(__LINE__); }

void ZYLTopologicalOperator::GetAdjacentTrimmedCells(ZYLCell*, ZYLListPtrZYLCell&) { CutBodiesToDo(__LINE__); }

void ZYLTopologicalOperator::BuildTrimmedBody(ZYLBody*) { CutBodiesToDo(__LINE__); }

void CompatibleMultiMulti(ZYLSubdMultiVolume*, ZYLSubdMultiVolume*, ZYLListPtrZYLCell&, ZYLListPtrZYLCell&,
                          ZYLListPtrZYLCell&, int) {
  CutBodiesToDo(__LINE__);
}

void CalculateManifolds(ZYLSubdArrayOccurenceP&, ZYLSubdArrayOccurenceP&, ZYLSubdArrayOccurenceP&) {
  CutBodiesToDo(__LINE__);
}

void CalculateManifoldsRestricted(ZYLCXBody*, ZYLSubdArrayOccurenceP&) { CutBodiesToDo(__LINE__); }

void BuildTrimmedBody(ZYLBody*, ZYLDomain*) { CutBodiesToDo(__LINE__); }

void BuildTrimmedBody(ZYLBody*, ZYLDomain*, ZYLSubdArrayOccurenceP&, ZYLSubdArrayOccurenceP&) {
  CutBodiesToDo(__LINE__);
}

void ThrowIfBodyNotActive(ZYLCXBody*) { CutBodiesToDo(__LINE__); }
