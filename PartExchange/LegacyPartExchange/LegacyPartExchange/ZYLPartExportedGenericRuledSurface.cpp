/*
 * Exposes a modeler procedural surface through the ruled-surface and B-spline exchange interfaces.
 * The constructor passes a constant descriptor to the base class, which does the geometric work;
 * the descriptor carries the test that picks out the right objects.
 */
#include "ZYLPartExportedGenericRuledSurface.h"

#include "ZYLIExchangeSurfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLPartTrace.h"
#include "ZYLProceduralSurface.h"

#include <cstring>

ZYLImplementClass(ZYLPartExportedGenericRuledSurface, ZYLPartExportedRuledSurface, ZYLDataExtension,
                  "ZYLGenericRuledSurfaceKRN", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeRuledSurface, ZYLPartExportedGenericRuledSurface);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedGenericRuledSurface);

namespace {
ZYLSurface* QueryGenericRuled(ZYLBaseUnknown* iObject) {
  auto* surface = dynamic_cast<ZYLProceduralSurface*>(iObject);
  // The cast accepts any procedural surface, so the late type name decides; a null object fails
  // the cast before its name is read.
  return surface && std::strcmp(surface->GetLateTypeName(), "ZYLGenericRuledSurfaceKRN") == 0 ? surface : nullptr;
}
const ZYLPartExportedRuledKind kGenericRuledKind{
    {"ZYLPartExportedGenericRuledSurface", 0, 0}, "GGetRuledSurfaceSecondCurve", 1, &QueryGenericRuled};
}  // namespace

ZYLPartExportedGenericRuledSurface::ZYLPartExportedGenericRuledSurface()
    : ZYLPartExportedRuledSurface(kGenericRuledKind) {
  ZYLPartTracePrint(1, "CONSTRUCTOR ZYLPartExportedGenericRuledSurface");
}
