/*
 * Pairs an edge with the direction in which a loop runs along it. The edge is kept as a bare
 * implementation pointer and its exchange interface is asked for again on request, so no reference
 * is held.
 */
#include "ZYLPartExportedEdgeUse.h"

#include "ZYLMetaClass.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartExportedEdgeUse, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeEdgeUse, ZYLPartExportedEdgeUse);

ZYLPartExportedEdgeUse::ZYLPartExportedEdgeUse() {
  ZYLPartTracePrint(4, "*** PURIFY : ------> CONSTRUCTOR ZYLPartExportedEdgeUse ***\n");
}

// An empty handle gives a null edge pointer instead of a call through nothing.
ZYLPartExportedEdgeUse::ZYLPartExportedEdgeUse(const ZYLIExchangeEdge_var& iEdge, int iOrientation)
    : _edge(iEdge ? iEdge->GetImpl(0) : nullptr), _orientation(iOrientation) {
  ZYLPartTracePrint(4, "*** PURIFY : ------> COPYCONSTRUCTOR ZYLPartExportedEdgeUse ***\n");
}

ZYLPartExportedEdgeUse::~ZYLPartExportedEdgeUse() {
  ZYLPartTracePrint(4, "*** PURIFY : ------> DESTRUCTOR ZYLPartExportedEdgeUse ***\n");
}

ZYLIExchangeEdge_var ZYLPartExportedEdgeUse::GetEdge() { return ZYLIExchangeEdge_var(_edge); }

int ZYLPartExportedEdgeUse::IsOpposedToEdge() {
  int result = 0;
  ZYLPartExportedRun("IsOpposedToEdge", "ZYLPartExportedEdgeUse", 0, [&]() -> HRESULT {
    // The unset value is turned into 0 on the first read and stored, so callers see no -1.
    if (_orientation == -1) _orientation = 0;
    result = _orientation;
    return S_OK;
  });
  return result;
}

HRESULT ZYLPartExportedEdgeUse::IsOpposedToPCurve(int& oFlag) {
  // No p-curve is offered by the use, so the flag is a constant 0.
  oFlag = 0;
  return S_OK;
}
