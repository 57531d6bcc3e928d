/*
 * Builds the macro records of fillet edits and answers, through hash lookups, which fillet edge a
 * pick belongs to and whether a vertex is already imposed. Both lookup classes read their list
 * once, in the constructor, so they must be built again after the list or the body changes. A null
 * list gives an empty lookup, not an error.
 */
#include "ZYLPrtVarFilletCommon.h"

#include <vector>

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLMOScripting.h"
#include "ZYLMfBRep.h"
#include "ZYLSpecObject.h"

// The exchange is its own inverse, so the same call turns a code back into a mode: 3 gives 4, 4
// gives 3, and 1 stays 1.
int ZYLVarFilletBoundaryCode(int iMode) { return iMode == 3 ? 4 : iMode == 4 ? 3 : iMode; }

void ZYLVarFilletJournalReal(const char* iMethod, const ZYLISpecObject_var& iFillet,
                             const ZYLISpecObject_var& iObject, double iValue) {
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(ZYLMOVarRadEdgeFilletName);
  record->SetCalledObject(ZYLMOJournalObject(iFillet.Get(), ZYLMOVarRadEdgeFilletName).Get());
  ZYLMOReference_var reference;
  GetReferenceFromSpec(iObject.Get(), reference);
  record->SetInputObject(reference.Get(), 1, 1);
  record->SetDoubleArgument(iValue, 2);
  ZYLIExecLogEnv::InsertLogItem(record);
}

void ZYLVarFilletJournalEdge(const ZYLISpecObject_var& iFillet, const ZYLISpecObject_var& iEdge, double iRadius) {
  ZYLVarFilletJournalReal("AddEdgeToFillet", iFillet, iEdge, iRadius);
}

void ZYLVarFilletDeleteReferences(ZYLListVal<ZYLISpecObject_var>& ioReferences) {
  for (int i = 1; i <= ioReferences.Size(); ++i)
    if (LifeCycleObject_var life{ioReferences[i].Get()}) life->remove(0);
}

ZYLVarFilletEdgeIndex::ZYLVarFilletEdgeIndex(ZYLListVal<ZYLISpecObject_var>* iEdges) {
  for (int i = 1; iEdges && i <= iEdges->Size(); ++i) {
    ZYLIMfBRep_var brep((*iEdges)[i].Get());
    std::vector<ZYLCell*> cells;
    try {
      if (!brep || brep->GetCells(cells) != S_OK) continue;
    } catch (ZYLErrorException& e) {
      // A name that no longer decodes names nothing.
      e.Take()->Release();
      continue;
    }
    // emplace keeps the first entry of a cell, so a cell named by edges 2 and 5 stays at position
    // 2.
    for (ZYLCell* cell : cells) _positions.emplace(cell, i);
  }
}

int ZYLVarFilletEdgeIndex::Locate(ZYLIBRepAccess* iEdge) const {
  if (!iEdge) return 0;
  ZYLListPtrZYLCell cells;
  iEdge->GetCells(cells);
  // Positions start at 1, which leaves 0 free to mean "none yet". Cells found at positions 4 and 2
  // give 2, whatever order they come in.
  int first = 0;
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto found = _positions.find(cells[i]); found != _positions.end())
      if (!first || found->second < first) first = found->second;
  return first;
}

ZYLVarFilletPlaceSet::ZYLVarFilletPlaceSet(ZYLListVal<ZYLISpecObject_var>* iPlaces) {
  for (int i = 1; iPlaces && i <= iPlaces->Size(); ++i)
    if ((*iPlaces)[i]) _places.insert((*iPlaces)[i]->GetSpecObject());
}

bool ZYLVarFilletPlaceSet::Holds(const ZYLISpecObject_var& iPlace) const {
  return iPlace && _places.count(iPlace->GetSpecObject()) > 0;
}
