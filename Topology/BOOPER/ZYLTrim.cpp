#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrimSelection.h"

namespace {

const char* const TrimSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLTrim";

// A step not written yet.
[[noreturn]] void TrimToDo(int line) { ZYLSubdInternalRaise(ZYLSubdErrToDo, TrimSource, line); }

}  // namespace

ZYLBody* ZYLTopologicalOperator::Trim(ZYLBody*, ZYLBody*, ZYLCell**, int, ZYLCell**, int, ZYLCell**, ZYLCell**, int,
                                      ZYLCell**, ZYLCell**, int) {
  TrimToDo(__LINE__);
}

ZYLBody* ZYLTopologicalOperator::Trim(ZYLListPtrZYLBody&, ZYLListPtrZYLBody&, ZYLCell**, int, ZYLCell**, int, ZYLCell**,
                                      ZYLCell**, int, ZYLCell**, ZYLCell**, int) {
  TrimToDo(__LINE__);
}

void ZYLSubdTrimSelection(ZYLCXBody*, ZYLTopologicalOperator*, ZYLListPtrZYLCell&, ZYLListPtrZYLCell&,
                          ZYLListPtrZYLCell&, ZYLCell**, int, ZYLCell**, ZYLCell**, int, ZYLCell**, int, ZYLCell**,
                          ZYLCell**, int) {
  TrimToDo(__LINE__);
}

void ZYLSubdTrimSelectionRemove(ZYLCXBody*, ZYLKRNJournalList*, ZYLCell**, int, ZYLCell**, ZYLCell**, int) {
  TrimToDo(__LINE__);
}

void ZYLSubdTrimSelectionKeep(ZYLCXBody*, ZYLKRNJournalList*, ZYLCell**, int, ZYLCell**, ZYLCell**, int,
                              ZYLListPtrZYLCell&, ZYLListPtrZYLCell&, ZYLListPtrZYLCell&) {
  TrimToDo(__LINE__);
}

ZYLSubdFace* RetrieveFaceFromCell(ZYLCell*) { TrimToDo(__LINE__); }

int IsAdjacent(ZYLCell*, ZYLListPtrZYLGeometry&) { TrimToDo(__LINE__); }

void RemoveOccIfModifiableForBodyTrim(ZYLSubdOccurence*, ZYLBody*) { TrimToDo(__LINE__); }

void ZYLSubdTrimCheckSelectionCells(ZYLListPtrZYLBody&, ZYLListPtrZYLBody&, ZYLCell**, int, ZYLCell**, ZYLCell**, int,
                                    ZYLCell**, int, ZYLCell**, ZYLCell**, int) {
  TrimToDo(__LINE__);
}

void ZYLSubdTrimCheckSelectionCells(ZYLListPtrZYLBody&, ZYLCell**, int) { TrimToDo(__LINE__); }
