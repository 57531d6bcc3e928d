/*
 * Sums edge lengths in one pass to place a point of one edge on the whole chain; the feature
 * overload first decodes its cells, then calls the chain overload.
 */
#include "ZYLMfGlobalRatio.h"

#include "ZYLCell.h"
#include "ZYLMfBRep.h"

HRESULT StaticGlobalRatio::ZYLGRFromLocale(const std::vector<ZYLCell*>& iChain, ZYLCell* iEdge, double iLocal,
                                           double& oGlobal) {
  double before = 0.0;
  double total = 0.0;
  double own = -1.0;
  for (ZYLCell* cell : iChain) {
    auto* edge = dynamic_cast<ZYLEdge*>(cell);
    if (!edge) continue;
    const double length = edge->CalcLength();
    if (cell == iEdge && own < 0) {
      own = length;
      before = total;
    }
    total += length;
  }
  if (own < 0 || total <= 0.0) return E_FAIL;
  // Lengths 2, 3 and 5 with local ratio 0.5 on the second edge give (2 + 0.5 * 3) / 10 = 0.35.
  oGlobal = (before + iLocal * own) / total;
  return S_OK;
}

HRESULT StaticGlobalRatio::ZYLGRFromLocale(ZYLBody*, const ZYLISpecObject_var& iEdgeFeature, ZYLCell* iEdge,
                                           double iLocal, double& oGlobal) {
  ZYLIMfBRep_var brep(iEdgeFeature.Get());
  std::vector<ZYLCell*> cells;
  if (!brep || brep->GetCells(cells) != S_OK) return E_FAIL;
  return ZYLGRFromLocale(cells, iEdge, iLocal, oGlobal);
}
