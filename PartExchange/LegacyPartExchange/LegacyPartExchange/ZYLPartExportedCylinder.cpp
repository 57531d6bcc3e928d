/*
 * Reads origin, axis and radius straight from the modeler cylinder, inside the common error
 * wrapper. The B-spline form comes from the base class, which is given this class's kind record at
 * construction.
 */
#include "ZYLPartExportedCylinder.h"

#include "ZYLCylinder.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartExportedCylinder, ZYLPartExportedCanonicalSurface, ZYLDataExtension, "ZYLCylinderKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeCylinder, ZYLPartExportedCylinder);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedCylinder);

namespace {
constexpr const char* kCylinderClass = "ZYLPartExportedCylinder";
const ZYLPartExportedCanonicalKind kCylinderKind{kCylinderClass, 1, 0};
}  // namespace

ZYLPartExportedCylinder::ZYLPartExportedCylinder() : ZYLPartExportedCanonicalSurface(kCylinderKind) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedCylinder");
}

HRESULT ZYLPartExportedCylinder::GetCylinderData(double oOrigin[3], double oAxis[3], double& oRadius,
                                                 const ZYLBaseUnknown_var&) {
  return ZYLPartExportedRun("GetCylinderData", kCylinderClass, 0, [&]() -> HRESULT {
    auto* cylinder = dynamic_cast<ZYLCylinder*>(GetImpl(0));
    if (!cylinder) return S_OK;
    oRadius = cylinder->GetRadius();
    // Taking the cross product, not a stored axis, makes the exported system right-handed by
    // construction: directions (1,0,0) and (0,1,0) give the axis (0,0,1).
    ZYLPartPutVector(oAxis, cylinder->GetAxisX() ^ cylinder->GetAxisY());
    ZYLPartPutPoint(oOrigin, cylinder->GetOrigin());
    return S_OK;
  });
}
