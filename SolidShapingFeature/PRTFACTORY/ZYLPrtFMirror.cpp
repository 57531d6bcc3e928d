/*
 * Defines the mirror feature type when it is missing and makes mirrors of it. CreateMirror first
 * obtains the startup, then begins an instance, sets the mirroring element and the mirrored
 * features as inputs, and keeps the result last.
 */
#include "ZYLPrtFMirror.h"

#include "ZYLFeatContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFSteps.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

const ZYLUnicodeString MirrorTypeName("Mirror");
const ZYLUnicodeString MirrorSymPlaneName("SymPlane");

}  // namespace

ZYLISpecObject_var ZYLPrtFMirror::CreateMirrorStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFMirror::CreateMirrorStartUp");
  ZYLSpecObject* form = ZYLPrtFBaseStartUp(iContainer, MfFormFeature);
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, MirrorTypeName)) return ZYLPrtFHandler(found);
  if (!form) return ZYLISpecObject_var();
  ZYLPrtTrace().TraPutLN("creation du startup de Mirror");
  return ZYLPrtFHandler(
      ZYLPrtFDefine(iContainer, MirrorTypeName, form,
                    {{&MirrorSymPlaneName, tk_specobject, ZYLPrtFInput}, {&StrLstSpec, tk_list, ZYLPrtFInput}}));
}

ZYLISpecObject_var ZYLPrtFMirror::CreateMirror(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iElement,
                                               const ZYLPrtFeatureList& iFeatures) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFMirror::CreateMirror");
  ZYLISpecObject_var startup = CreateMirrorStartUp(iContainer);
  if (!startup) return ZYLISpecObject_var();
  ZYLPrtFCreation creation;
  ZYLSpecObject* mirror = ZYLPrtFBegin(ZYLPrtFFeature(startup), iContainer, creation);
  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(mirror).Get());
  ZYLPrtFSetInput(mirror, ZYLKeySetSolidShaping::GetKeyMirrorSymPlane(access.Get()), iElement);
  // The list counts from 1. Each feature goes into the same list attribute, so the caller's order
  // is preserved, and an empty list leaves a mirror with only its element.
  for (int i = 1; i <= iFeatures.Size(); ++i) ZYLPrtFSetInput(mirror, StrLstSpec, iFeatures[i]);
  // Must stay after the last input: until this call, leaving the function by an error undoes the
  // mirror.
  creation.Keep();
  return ZYLPrtFHandler(mirror);
}
