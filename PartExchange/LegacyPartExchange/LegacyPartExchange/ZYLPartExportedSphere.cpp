/*
 * Answers the exchange's questions on a modeler sphere by reading the sphere behind the extension
 * anew at each call, so nothing is cached here. Centre, radius and axis are copied straight out,
 * while the reference direction is worked out by ReferenceDirection. The B-spline interface bound
 * below has no method in this class; its calls go to the inherited ones.
 */
#include "ZYLPartExportedSphere.h"

#include "ZYLElementarySurface.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartExportedSphere, ZYLPartExportedCanonicalSurface, ZYLDataExtension, "ZYLSphereKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeSphere, ZYLPartExportedSphere);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedSphere);

namespace {
constexpr const char* kSphereClass = "ZYLPartExportedSphere";
const ZYLPartExportedCanonicalKind kSphereKind{kSphereClass, 1, 1};
}  // namespace

ZYLPartExportedSphere::ZYLPartExportedSphere() : ZYLPartExportedCanonicalSurface(kSphereKind) {
  ZYLPartTracePrint(1, "CONSTRUCTOR ZYLPartExportedSphere");
}

HRESULT ZYLPartExportedSphere::GetSphereData(double oCenter[3], double& oRadius, double oAxis[3],
                                             const ZYLBaseUnknown_var&) {
  return ZYLPartExportedRun("GetSphereData", kSphereClass, 1, [&]() -> HRESULT {
    auto* sphere = dynamic_cast<ZYLSphere*>(GetImpl(0));
    // Without a ZYLSphere behind it the call still answers S_OK and leaves the three outputs as
    // the caller set them.
    if (!sphere) return S_OK;
    oRadius = sphere->GetRadius();
    // With X = (1,0,0) and Y = (0,1,0) the axis is (0,0,1); swapping the operands would reverse
    // it.
    ZYLPartPutVector(oAxis, sphere->GetAxisX() ^ sphere->GetAxisY());
    ZYLPartPutPoint(oCenter, sphere->GetOrigin());
    return S_OK;
  });
}

HRESULT ZYLPartExportedSphere::GetSphereInfo(double oReference[3]) {
  return ZYLPartExportedCallFail("GetSphereInfo", kSphereClass, 1,
                                 "<E> Exception capturee dans ZYLPartExportedSphere::GetSphereInfo\n",
                                 [&]() -> HRESULT {
    auto* sphere = dynamic_cast<ZYLSphere*>(GetImpl(0));
    if (!sphere) return E_FAIL;
    return ReferenceDirection(GetImpl(0), sphere, sphere->GetOrigin(), sphere->GetAxis(), 1, oReference);
  });
}
