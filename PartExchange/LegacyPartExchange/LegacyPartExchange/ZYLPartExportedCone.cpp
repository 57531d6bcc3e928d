/*
 * Reads a modeler cone for the exchange. GetConeData gives the geometry and the angular range,
 * narrowed to a face when one with a parameter box is passed; GetAllConeData calls it first and
 * then adds a reference direction computed from the origin and axis it returned. IsAxisDirect
 * separately tells the handedness of the cone's axis system.
 */
#include "ZYLPartExportedCone.h"

#include "ZYLCloneManager.h"
#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathAxis.h"
#include "ZYLMathTransformation.h"
#include "ZYLMetaClass.h"
#include "ZYLPartError.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

#include <cmath>

ZYLImplementClass(ZYLPartExportedCone, ZYLPartExportedCanonicalSurface, ZYLDataExtension, "ZYLConeKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeCone, ZYLPartExportedCone);
ZYLBindInterface(ZYLIExchangeBSplineSurface, ZYLPartExportedCone);

namespace {
constexpr const char* kConeClass = "ZYLPartExportedCone";
const ZYLPartExportedCanonicalKind kConeKind{kConeClass, 1, 1};

// Removes the face-restricted copy once its angles are read.
struct RelimitedCopy {
  // The factory has to be the one the copy was made in. A null copy means that no face box was
  // given and nothing is to be removed.
  ZYLGeoFactory* factory = nullptr;
  ZYLSurface* copy = nullptr;
  ~RelimitedCopy() {
    if (copy) factory->Remove(static_cast<ZYLKRNObject*>(copy), 0);
  }
};
}  // namespace

ZYLPartExportedCone::ZYLPartExportedCone() : ZYLPartExportedCanonicalSurface(kConeKind) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedCone");
}

HRESULT ZYLPartExportedCone::GetConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle,
                                         int& oExpanding, double& oStartAngle, double& oEndAngle,
                                         const ZYLBaseUnknown_var& iFace) {
  // Set ahead of the run so that it is defined even on failure; the other outputs are written only
  // once the cone and its factory are found.
  oExpanding = 0;
  return ZYLPartExportedCallFail("GetConeData", kConeClass, 1,
                                 "<E> Exception capturee dans ZYLPartExportedCone::GetConeData\n", [&]() -> HRESULT {
    auto* cone = dynamic_cast<ZYLCone*>(GetImpl(0));
    if (!cone) return E_FAIL;
    ZYLGeoFactory* factory = ZYLPartFactoryOf(cone);
    if (!factory) return E_FAIL;
    // Declared before the copy is made, so that an error raised after the copy is stored still
    // removes it.
    RelimitedCopy relimited{factory, nullptr};
    // The new limits are set on a copy because setting them on the cone itself would change the
    // modeler's own surface.
    if (const ZYLSurLimits* box = FaceBox(iFace)) {
      ZYLTransfoManager copy(factory, ZYLMathTransformation(), 0);
      copy.Add(cone);
      copy.Run();
      relimited.copy = copy.ReadImageAs<ZYLSurface>(cone);
      relimited.copy->SetLimits(ZYLSurLimits(*box));
      ZYLPartTracePrint(4, "ZYLPartExportedCone::GetConeData : surface relimitee sur la face\n");
    }
    // The radii at v = 0 and v = 1: the cone widens along its axis when the
    // second is the larger.
    const double first = cone->GetRadius();
    // The length of the axis vector is the height between the two radii, so it is read before the
    // axis is normalised. With radius 10, length 20 and a half angle of 45 degrees the second
    // radius is 30 and the cone expands; a half angle of 0 gives equal radii and the flag 0.
    const double second = first + cone->GetAxis().Norm() * std::tan(cone->GetHalfAngle());
    oExpanding = first < second ? 1 : 0;
    // A local vector is normalised, so the caller gets a unit axis and the cone keeps its own.
    ZYLMathVector axis = cone->GetAxis();
    axis.Normalize();
    ZYLPartPutPoint(oOrigin, cone->GetOrigin());
    ZYLPartPutVector(oAxis, axis);
    oRadius = cone->GetRadius();
    oHalfAngle = cone->GetHalfAngle();
    // The face affects just the two angles; origin, axis, radius and half angle come from the full
    // cone. The V limits are read and dropped. The reference may point into the copy, which lives
    // until the end of this function.
    const ZYLSurLimits& limits = (relimited.copy ? relimited.copy : cone)->GetLimits();
    double lu, hu, lv, hv;
    limits.GetExtremities(lu, hu, lv, hv);
    oStartAngle = lu, oEndAngle = hu;
    return S_OK;
  });
}

HRESULT ZYLPartExportedCone::IsAxisDirect(int& oDirect) {
  // Direct is the default and also the answer for an object that is not a cone.
  oDirect = 1;
  return ZYLPartExportedCallFail("IsAxisDirect", kConeClass, 0,
                                 "<E> Exception capturee dans ZYLPartExportedCone::IsAxisDirect\n", [&]() -> HRESULT {
    auto* cone = dynamic_cast<ZYLCone*>(GetImpl(0));
    if (!cone) return S_OK;
    if (!AxisDirect(ZYLMathAxis(cone->GetOrigin(), cone->GetAxisX(), cone->GetAxisY(), cone->GetAxis())))
      oDirect = 0;
    return S_OK;
  });
}

HRESULT ZYLPartExportedCone::GetAllConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle,
                                            int& oExpanding, double& oStartAngle, double& oEndAngle,
                                            const ZYLBaseUnknown_var& iFace, double oReference[3]) {
  return ZYLPartExportedCallFail("GetAllConeData", kConeClass, 1,
                                 "<E> Exception capturee dans ZYLPartExportedCone::GetAllConeData\n",
                                 [&]() -> HRESULT {
    // Has to come first: the search below starts from the origin and unit axis that this call
    // writes.
    if (GetConeData(oOrigin, oAxis, oRadius, oHalfAngle, oExpanding, oStartAngle, oEndAngle, iFace) == E_FAIL)
      return E_FAIL;
    auto* cone = dynamic_cast<ZYLCone*>(GetImpl(0));
    // The middle of V is not tried (0), as a generating line of a cone meets the axis at the apex
    // alone, so one of its two ends lies off it. The direction is that of the whole cone, even
    // when iFace narrows the angles.
    return ReferenceDirection(GetImpl(0), cone, ZYLMathPoint(oOrigin[0], oOrigin[1], oOrigin[2]),
                              ZYLMathVector(oAxis[0], oAxis[1], oAxis[2]), 0, oReference) == E_FAIL
               ? E_FAIL
               : S_OK;
  });
}
