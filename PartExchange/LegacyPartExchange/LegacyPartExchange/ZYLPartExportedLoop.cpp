/*
 * Presents a modeler loop to the exchange. The edges are read from the modeler at each call, while
 * the edge uses must first be stored through AddEdgeUse and are then handed out as copies of the
 * stored list, in either direction.
 */
#include "ZYLPartExportedLoop.h"

#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTopology.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartExportedLoop, ZYLExtensionAdapter, ZYLDataExtension, "ZYLCXLoop", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeLoop, ZYLPartExportedLoop);

namespace {
constexpr const char* kLoopClass = "ZYLPartExportedLoop";
}  // namespace

ZYLPartExportedLoop::ZYLPartExportedLoop() {
  ZYLPartTracePrint(4, "*** PURIFY : ----> CONSTRUCTOR ZYLPartExportedLoop ***\n");
}

ZYLPartExportedLoop::~ZYLPartExportedLoop() {
  if (_uses) _uses->RemoveAll();
  ZYLPartTracePrint(4, "*** PURIFY : ----> DESTRUCTOR ZYLPartExportedLoop ***\n");
}

HRESULT ZYLPartExportedLoop::IsOuterLoop(short& oOuter) {
  return ZYLPartExportedRun("IsOuterLoop", kLoopClass, 0, [&]() -> HRESULT {
    // Without a loop domain oOuter keeps the caller's value.
    if (ZYLLoop* loop = ZYLPartDomainOf<ZYLLoop>(GetImpl(0))) oOuter = loop->GetLocation() == ZYLLocationOuter ? 1 : 0;
    return S_OK;
  });
}

ZYLListValZYLIExchangeEdgeUse_var* ZYLPartExportedLoop::EnumEdgeUses() {
  ZYLListValZYLIExchangeEdgeUse_var* result = nullptr;
  ZYLPartExportedRun("EnumEdgeUses", kLoopClass, 0, [&]() -> HRESULT {
    if (!_uses) return S_OK;
    auto list = std::make_unique<ZYLListValZYLIExchangeEdgeUse_var>();
    const int n = _uses->Size();
    // Lists count from 1: with n = 3 and _reverse set, i = 1, 2, 3 reads uses 3, 2, 1.
    for (int i = 1; i <= n; ++i) list->Append((*_uses)[_reverse ? n + 1 - i : i]);
    // Ownership passes to the caller only once the list is full, so an exception while filling
    // frees it and leaves the result null.
    result = list.release();
    return S_OK;
  });
  return result;
}

ZYLListValZYLIExchangeEdge_var* ZYLPartExportedLoop::EnumEdges() {
  auto list = std::make_unique<ZYLListValZYLIExchangeEdge_var>();
  ZYLPartExportedRun("EnumEdges", kLoopClass, 0, [&]() -> HRESULT {
    ZYLLoop* loop = ZYLPartDomainOf<ZYLLoop>(GetImpl(0));
    if (!loop) return S_OK;
    // Cells without an exchange edge are skipped, so the list may be shorter than the number of
    // cell uses; _reverse plays no part here.
    for (int i = 1; i <= loop->GetNbCellUses(); ++i)
      if (ZYLIExchangeEdge_var edge(static_cast<ZYLBaseUnknown*>(loop->GetCell(i, nullptr))); edge) list->Append(edge);
    return S_OK;
  });
  return list.release();
}

void ZYLPartExportedLoop::AddEdgeUse(const ZYLIExchangeEdgeUse_var& iUse) {
  ZYLPartExportedRun("AddEdgeUse", kLoopClass, 0, [&]() -> HRESULT {
    if (!_uses) _uses = std::make_unique<ZYLListValZYLIExchangeEdgeUse_var>();
    _uses->Append(iUse);
    return S_OK;
  });
}
