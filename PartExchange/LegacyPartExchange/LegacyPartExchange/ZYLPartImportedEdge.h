// ZYLPartImportedEdge: the imported edge of faces (ZYLPartImportedEdgeBase.h
// holds the road). The face marks the first edge of each loop, tells each
// edge whether it starts the walk afresh (IsTheFirstEdgeToCompute) or goes
// on from the working curve the face hands it, calls CreateInSolidShaping
// with its imported surface, then reads the status, the last working curve
// (which it takes over), the alternatives and whether the edge ran along
// borders. Through the mapping alone the edge makes its 3D curves; on the
// migration road it hands on its curve's migration object.
#ifndef ZYLPartImportedEdge_h
#define ZYLPartImportedEdge_h

#include "ZYLPartImportedEdgeBase.h"

class ZYLPartImportedEdge : public ZYLPartImportedEdgeBase {
  ZYLDeclareClass;

 public:
  ZYLPartImportedEdge();
  ~ZYLPartImportedEdge() override;

  using ZYLPartImportedEdgeBase::CreateInSolidShaping;
  // Stages 1 to 3 on the surface; reversed: the curve runs against the
  // edge; iSplitIfClosed: a closed curve is cut in two.
  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartImportedSurface* iSurface,
                                                     ZYLPartInterface* iPart, int iReversed, int iSplitIfClosed);
  ZYLMMMObject* CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  void IsTheFirstEdgeToCompute() { _firstToCompute = 1; }
  void IsNotTheFirstEdgeToCompute() { _firstToCompute = 0; }

 protected:
  int StartsAfresh() const override { return _firstToCompute; }
};

#endif
