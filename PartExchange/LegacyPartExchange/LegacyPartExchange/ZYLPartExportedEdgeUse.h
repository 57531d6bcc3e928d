// ZYLPartExportedEdgeUse: one occurrence of an exported edge in a loop,
// made by the exported face (not creatable by class name): the edge and
// whether the use runs against it (1), along it (0) or not set (-1, read
// as 0 and set so). The use names the edge's modeler object without
// holding it: edges live with their body, which may go before the loop
// that keeps the use.
#ifndef ZYLPartExportedEdgeUse_h
#define ZYLPartExportedEdgeUse_h

#include "ZYLIExchangeTopology.h"

class ZYLPartExportedEdgeUse : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPartExportedEdgeUse();
  ZYLPartExportedEdgeUse(const ZYLIExchangeEdge_var& iEdge, int iOrientation);
  ~ZYLPartExportedEdgeUse() override;

  ZYLIExchangeEdge_var GetEdge();
  int IsOpposedToEdge();
  ZYLIExchangePCurve_var GetPCurve() { return ZYLIExchangePCurve_var(); }
  HRESULT IsOpposedToPCurve(int& oFlag);

 private:
  ZYLBaseUnknown* _edge = nullptr;
  int32_t _orientation = -1;
};

#endif
