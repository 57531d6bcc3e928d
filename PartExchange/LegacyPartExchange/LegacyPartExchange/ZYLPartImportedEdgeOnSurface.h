// ZYLPartImportedEdgeOnSurface: the imported edge of trimmed surfaces, the
// twin of ZYLPartImportedEdge (ZYLPartImportedEdgeBase.h): the first edge of
// a loop starts the walk afresh, the others go on from the working curve
// handed to them; the curve's own reversal (IsParamReversed) turns it; a
// border is used as the confusion test gives it; of two matching borders
// the first is taken. It has no migration road of its own.
#ifndef ZYLPartImportedEdgeOnSurface_h
#define ZYLPartImportedEdgeOnSurface_h

#include "ZYLPartImportedEdgeBase.h"

class ZYLPartImportedEdgeOnSurface : public ZYLPartImportedEdgeBase {
  ZYLDeclareClass;

 public:
  ZYLPartImportedEdgeOnSurface();
  ~ZYLPartImportedEdgeOnSurface() override;

  using ZYLPartImportedEdgeBase::CreateInSolidShaping;
  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartImportedSurface* iSurface,
                                                     ZYLPartInterface* iPart);
  void IsNotTheFirstEdgeInLoop() { _firstInLoop = 0; }

 protected:
  int StartsAfresh() const override { return _firstInLoop; }
};

#endif
