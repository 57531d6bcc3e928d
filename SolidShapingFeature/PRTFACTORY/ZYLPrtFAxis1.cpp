/*
 * Builds the "Axis1", "Direction", "Profile" and "CenterCurve" types in a container and makes
 * features from them. The type operations go through InternalStartUp, which looks the type up
 * first and declares it only when missing. The operations that make a feature call the type
 * operation first, answer an empty handler when it gives nothing, and otherwise instantiate the
 * type and fill in its attributes. The container is the only state shared between calls.
 */
#include "ZYLPrtFAxis1.h"

#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

const ZYLUnicodeString strCenterCurveType("CenterCurve");
const ZYLUnicodeString strItemAttribute("Item");

// The startup of that type under MfInternalFeature, made with its
// attributes when missing; null without MfInternalFeature (iOptional: then
// made without supertype).
template <class Declare>
ZYLSpecObject* InternalStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType, int iOptional,
                               Declare iDeclare) {
  // A type that is found is answered as it stands and iDeclare is not run. An attribute added to
  // one of the declaring lambdas therefore does not reach containers that already have the type.
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, iType)) return found;
  ZYLSpecObject* internal = ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfInternalFeature));
  if (!internal && !iOptional) return nullptr;
  ZYLSpecObject* startup = ZYLPrtFNewStartUp(iContainer, iType, internal);
  // The attributes are declared before MakeDefinitionReady, so the definition is announced ready
  // only once it is complete.
  iDeclare(startup);
  ZYLPrtFHandler(startup)->MakeDefinitionReady();
  return startup;
}

}  // namespace

ZYLISpecObject_var ZYLPrtFAxis1::CreateAxis1StartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFAxis1::CreateAxis1StartUp");
  // Only "Axis1" is checked here; when it exists, "Direction" is not verified, which is why
  // CreateAxis1 looks that type up for itself.
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strAxis1)) return ZYLPrtFHandler(found);
  if (!InternalStartUp(iContainer, strDirection, 0, [](ZYLSpecObject* iStartUp) {
        // The list holds pointers because an initializer list of strings would copy each name.
        for (const ZYLUnicodeString* name : {&strDX, &strDY, &strDZ})
          ZYLPrtFDeclare(iStartUp, *name, tk_real, ZYLPrtFInput);
      }))
    return ZYLISpecObject_var();
  return ZYLPrtFHandler(InternalStartUp(iContainer, strAxis1, 0, [](ZYLSpecObject* iStartUp) {
    for (const ZYLUnicodeString* name : {&strOX, &strOY, &strOZ}) ZYLPrtFDeclare(iStartUp, *name, tk_real, ZYLPrtFInput);
    ZYLPrtFDeclare(iStartUp, strDirection, tk_specobject, ZYLPrtFInput);
    // The key answered by the declaration serves at once to put the default 0 on the startup.
    iStartUp->SetInteger(ZYLPrtFDeclare(iStartUp, strRev, tk_integer, ZYLPrtFInput), 0);
  }));
}

ZYLISpecObject_var ZYLPrtFAxis1::CreateAxis1(ZYLFeatContainer* iContainer, const double iOrigin[3],
                                             const double iDirection[3]) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFAxis1::CreateAxis1");
  ZYLISpecObject_var startup = CreateAxis1StartUp(iContainer);
  if (!startup) return ZYLISpecObject_var();
  ZYLISpecObject_var axis = ZYLPrtFHandler(ZYLPrtFInstanciate(ZYLPrtFFeature(startup), iContainer));
  ZYLISpecAttrAccess_var access(axis.Get());
  // The squared length only decides whether there is a direction; the components are stored as
  // given, not normalized. For (0, 0, 2) it is 4 and "DZ" receives 2; for (0, 0, 0) it is 0 and
  // the axis gets no "Direction".
  const double squared = iDirection[0] * iDirection[0] + iDirection[1] * iDirection[1] + iDirection[2] * iDirection[2];
  // Exact: any direction not null, however short, is kept.
  if (squared != 0.0) {
    ZYLSpecObject* directionType = ZYLPrtFFindStartUp(iContainer, strDirection);
    if (!directionType) return axis;
    ZYLISpecObject_var direction = ZYLPrtFHandler(ZYLPrtFInstanciate(directionType, iContainer));
    ZYLISpecAttrAccess_var components(direction.Get());
    components->SetDouble(ZYLKeySetSolidShaping::GetKeyDirectionDX(components.Get()), iDirection[0]);
    components->SetDouble(ZYLKeySetSolidShaping::GetKeyDirectionDY(components.Get()), iDirection[1]);
    components->SetDouble(ZYLKeySetSolidShaping::GetKeyDirectionDZ(components.Get()), iDirection[2]);
    // Two separate links are made: the attribute refers to the direction, and the aggregation
    // below makes it a descendant of the axis.
    access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyAxis1Direction(access.Get()), direction.Get());
    ZYLPrtFAddDescendant(ZYLPrtFFeature(axis), ZYLPrtFFeature(direction));
  }
  access->SetDouble(ZYLKeySetSolidShaping::GetKeyAxis1OX(access.Get()), iOrigin[0]);
  access->SetDouble(ZYLKeySetSolidShaping::GetKeyAxis1OY(access.Get()), iOrigin[1]);
  access->SetDouble(ZYLKeySetSolidShaping::GetKeyAxis1OZ(access.Get()), iOrigin[2]);
  return axis;
}

ZYLISpecObject_var ZYLPrtFProfile::CreateProfileStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFProfile::CreateProfileStartUp");
  return ZYLPrtFHandler(InternalStartUp(iContainer, strProfile, 0, [](ZYLSpecObject* iStartUp) {
    ZYLPrtFDeclare(iStartUp, strProfileList, tk_list, ZYLPrtFInput);
  }));
}

ZYLISpecObject_var ZYLPrtFProfile::CreateProfile(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFProfile::CreateProfile");
  ZYLISpecObject_var startup = CreateProfileStartUp(iContainer);
  if (!startup) return ZYLISpecObject_var();
  return ZYLPrtFHandler(ZYLPrtFInstanciate(ZYLPrtFFeature(startup), iContainer));
}

ZYLISpecObject_var ZYLPrtFCenterCurve::CreateStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFCenterCurve::CreateStartUp");
  // The 1 makes the supertype optional, where the other types of these factories pass 0.
  return ZYLPrtFHandler(InternalStartUp(iContainer, strCenterCurveType, 1, [](ZYLSpecObject* iStartUp) {
    ZYLPrtFDeclare(iStartUp, strItemAttribute, tk_specobject, ZYLPrtFInput);
  }));
}

ZYLISpecObject_var ZYLPrtFCenterCurve::Create(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iCurve) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFCenterCurve::Create");
  ZYLISpecObject_var startup = CreateStartUp(iContainer);
  if (!startup) return ZYLISpecObject_var();
  ZYLISpecObject_var curve = ZYLPrtFHandler(ZYLPrtFInstanciate(ZYLPrtFFeature(startup), iContainer));
  ZYLISpecAttrAccess_var access(curve.Get());
  // The curve is only referred to, not aggregated, unlike the direction of an axis: it stays where
  // it was.
  access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyCenterCurveItem(access.Get()), iCurve.Get());
  return curve;
}
