/*
 * Binds the shared edge code to the edges of a face: the constructor passes a file-wide variant of
 * names and message keys, and the two creation calls forward to the base, CreateOnSurface for the
 * walk on a surface and CurveKZNGX for the migration object.
 */
#include "ZYLPartImportedEdge.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLPartImportedEdge, ZYLPartImportedEdgeBase, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
// One object serves every edge of this class through the variant, so what is put there outlives
// the single edge.
ZYLPartImportedEdgeBase::PendingInit theEdgePending;
const ZYLPartImportedEdgeBase::Variant theEdgeVariant{"ZYLPartImportedEdge", "ZYLPartImportedEdge.Error.Edge",
                                                  "ZYLPartImportedEdge.Error.EdgeProj", false, &theEdgePending};
}  // namespace

ZYLPartImportedEdge::ZYLPartImportedEdge() : ZYLPartImportedEdgeBase(theEdgeVariant) {}

ZYLPartImportedEdge::~ZYLPartImportedEdge() = default;

ZYLListValZYLBaseUnknown_var* ZYLPartImportedEdge::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                        ZYLPartImportedSurface* iSurface,
                                                                        ZYLPartInterface* iPart, int iReversed,
                                                                        int iSplitIfClosed) {
  return CreateOnSurface(iElement, iSurface, iPart, iReversed, iSplitIfClosed);
}

ZYLMMMObject* ZYLPartImportedEdge::CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) {
  return CurveKZNGX(iElement, iPart);
}
