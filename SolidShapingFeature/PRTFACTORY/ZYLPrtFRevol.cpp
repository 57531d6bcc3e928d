/*
 * Defines the Shaft and Groove startups under a common Revol, and makes features from them with a
 * profile and two angle parameters. The startups must be in place before CreateRevol, which
 * returns an empty handler when the type is not found. ModifyRevolStartUp adds the profile
 * attribute that CreateRevol sets. As with the prisms, a creation guard covers the steps up to
 * Keep.
 */
#include "ZYLPrtFRevol.h"

#include "ZYLCkeParm.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtProfile.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFSteps.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

// The end angle gets 360, while the start angle keeps the initial value 0.
constexpr double RevolFirstAngle = 360.0;
constexpr double RevolAngleInitialValue = 0.0;

}  // namespace

void ZYLPrtFRevol::CreateRevolStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFRevol::CreateRevolStartUp");
  // Shaft stands for the whole family: when it is found, Revol and Groove are not checked.
  if (ZYLPrtFFindStartUp(iContainer, strShaft)) return;
  ZYLSpecObject* form = ZYLPrtFBaseStartUp(iContainer, MfFormFeature);
  if (!form) return;
  ZYLSpecObject* revol = ZYLPrtFDefine(iContainer, strRevol, form,
                                       {{&strSketch, tk_specobject, ZYLPrtFInput, &strSketch},
                                        {&strEndAngle, tk_specobject, ZYLPrtFInput},
                                        {&strStartAngle, tk_specobject, ZYLPrtFInput}});
  // The empty lists mean that Shaft and Groove add no attributes to those of Revol.
  ZYLPrtFDefine(iContainer, strShaft, revol, {});
  ZYLPrtFDefine(iContainer, strGroove, revol, {});
}

void ZYLPrtFRevol::ModifyRevolStartUp(ZYLFeatContainer* iContainer) {
  ZYLSpecObject* revol = ZYLPrtFFindStartUp(iContainer, strRevol);
  // Does nothing while Revol is missing, so it belongs after CreateRevolStartUp.
  if (revol) ZYLPrtFDeclare(revol, strProfile, tk_specobject, ZYLPrtFInput, strProfile);
}

ZYLISpecObject_var ZYLPrtFRevol::CreateRevol(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                             const ZYLISpecObject_var& iSketch) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFRevol::CreateRevol");
  ZYLSpecObject* startup = ZYLPrtFFindStartUp(iContainer, iType);
  if (!startup) return ZYLISpecObject_var();
  ZYLPrtTrace().TraPutLN("ZYLPrtFRevol::CreateRevol StartUP de la Revol trouve");
  ZYLPrtFCreation creation;
  // Instantiates the startup and puts the new feature under the guard in one call, so errors in
  // the steps below are covered.
  ZYLSpecObject* revol = ZYLPrtFBegin(startup, iContainer, creation);
  ZYLPrtTrace().TraPutLN("ZYLPrtFRevol::CreateRevol Instanciate hRevolSU OK");
  ZYLSpecObject* profile = ZYLPrtFNeeded(ZYLPrtFPartFactory(iContainer)->CreateProfile(), creation);

  ZYLCkeParmFactory* parms = ZYLPrtFNeededParmFactory(iContainer);
  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(revol).Get());
  ZYLPrtTrace().TraPutLN("Valuation de l attribut EndAngle");
  ZYLCkeParm* first = ZYLPrtFParameter(parms, revol, ZYLKeySetSolidShaping::GetKeyRevolEndAngle(access.Get()),
                                       ZYLPrtFMagnitude::Angle, strFirstAngle, RevolAngleInitialValue, creation);
  // The end angle is created with 0 like the start angle, then its stored value is replaced by
  // 360.
  first->SetValueStored(RevolFirstAngle);
  ZYLPrtTrace().TraPutLN("Valuation de l attribut StartAngle");
  ZYLPrtFParameter(parms, revol, ZYLKeySetSolidShaping::GetKeyRevolStartAngle(access.Get()), ZYLPrtFMagnitude::Angle,
                   strSecondAngle, RevolAngleInitialValue, creation);
  ZYLPrtFSetChild(revol, ZYLKeySetSolidShaping::GetKeyRevolProfile(access.Get()), profile);
  // The type plays no part after the startup lookup: shaft and groove get the same angles and
  // profile. A null sketch leaves the new profile without an added element.
  if (iSketch) {
    ZYLIPrtProfile_var elements(ZYLPrtFHandler(profile).Get());
    if (elements) elements->AddElement(iSketch);
  }
  // Has to remain the last step before the return; an error raised earlier still undoes the
  // feature.
  creation.Keep();
  return ZYLPrtFHandler(revol);
}
