/*
 * Binds the shared edge walk of ZYLPartImportedEdgeBase to the edges of trimmed surfaces: it
 * supplies the variant, and the surface call just reads the edge's reversal before CreateOnSurface
 * does the work.
 */
#include "ZYLPartImportedEdgeOnSurface.h"

#include "ZYLIExchangeTopology.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLPartImportedEdgeOnSurface, ZYLPartImportedEdgeBase, ZYLImplementation, "ZYLNull",
                  "LegacyDocExchange");

namespace {
ZYLPartImportedEdgeBase::PendingInit theOnSurfacePending;
// The base keeps a reference to this variant, so it must outlive every edge; all edges of the
// class write to the one pending point.
const ZYLPartImportedEdgeBase::Variant theOnSurfaceVariant{"ZYLPartImportedEdgeOnSurface",
                                                  "ZYLPartImportedEdgeOnSurface.Error.Edge",
                                                  "ZYLPartImportedEdgeOnSurface.Error.EdgeProj", true, &theOnSurfacePending};
}  // namespace

ZYLPartImportedEdgeOnSurface::ZYLPartImportedEdgeOnSurface() : ZYLPartImportedEdgeBase(theOnSurfaceVariant) {}

ZYLPartImportedEdgeOnSurface::~ZYLPartImportedEdgeOnSurface() = default;

ZYLListValZYLBaseUnknown_var* ZYLPartImportedEdgeOnSurface::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                                 ZYLPartImportedSurface* iSurface,
                                                                                 ZYLPartInterface* iPart) {
  ZYLIExchangeEdge_var edge(iElement.Get());
  // An element that does not answer as an exchange edge counts as not reversed.
  const int reversed = edge ? edge->IsParamReversed() : 0;
  return CreateOnSurface(iElement, iSurface, iPart, reversed, 0);
}
