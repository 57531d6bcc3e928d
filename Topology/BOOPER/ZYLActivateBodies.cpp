#include "ZYLCutBodies.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ActivateBodiesSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLActivateBodies";

// A step not written yet.
[[noreturn]] void ActivateBodiesToDo(int line) { ZYLSubdInternalRaise(ZYLSubdErrToDo, ActivateBodiesSource, line); }

}  // namespace

int ZYLCXActivateBodies(ZYLBody*&, ZYLCXBody*&, ZYLCXBody*, ZYLKRNJournalList*, int, int, int, ZYLDomain**,
                        ZYLCXDomain**, ZYLCXDomain*) {
  ActivateBodiesToDo(__LINE__);
}

int ZYLTopBooleanOperator::ActivateBodies(ZYLBody*&, ZYLBody*, ZYLDomain*&, ZYLDomain*) {
  ActivateBodiesToDo(__LINE__);
}

ZYLBody* ZYLTopBooleanOperator::BuildFaceConfusion(ZYLBody*, ZYLBody*) { ActivateBodiesToDo(__LINE__); }

ZYLBody* ZYLTopBooleanOperator::Compatible(ZYLBody*, ZYLBody*) { ActivateBodiesToDo(__LINE__); }

void DestroyCellsComposites(ZYLListPtrZYLCell&) { ActivateBodiesToDo(__LINE__); }
