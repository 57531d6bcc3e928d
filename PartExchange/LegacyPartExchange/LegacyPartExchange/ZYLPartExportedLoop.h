// ZYLPartExportedLoop: a modeler loop as an exchange loop: whether it is
// the outer loop, its edges in loop order, and the edge uses its face gave
// it (owned; none before its face's first loop enumeration), answered last
// first when the face runs reversed.
#ifndef ZYLPartExportedLoop_h
#define ZYLPartExportedLoop_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLTypes.h"

#include <memory>

class ZYLPartExportedLoop : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedLoop();
  ~ZYLPartExportedLoop() override;

  HRESULT IsOuterLoop(short& oOuter);
  // A new list the caller frees; null while the loop holds no use.
  ZYLListValZYLIExchangeEdgeUse_var* EnumEdgeUses();
  ZYLListValZYLIExchangeEdge_var* EnumEdges();

  void AddEdgeUse(const ZYLIExchangeEdgeUse_var& iUse);
  void SetReverseOrder(int iReverse) { _reverse = iReverse; }
  int HoldsEdgeUses() const { return _uses && _uses->Size() > 0; }

 private:
  std::unique_ptr<ZYLListValZYLIExchangeEdgeUse_var> _uses;
  int32_t _reverse = 0;
};

#endif
