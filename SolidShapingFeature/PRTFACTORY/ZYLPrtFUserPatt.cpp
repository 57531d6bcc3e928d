/*
 * Finds or defines the startup of user patterns and instantiates patterns from it. CreateUserPatt
 * calls CreateUserPattStartUp first, so it does not need the startup to exist beforehand. It then
 * fills the new feature through keys taken from ZYLKeySetSolidShaping, with one creation record
 * spanning the whole sequence, so that a failure halfway leaves no partial pattern behind.
 */
#include "ZYLPrtFUserPatt.h"

#include "ZYLCkeParm.h"
#include "ZYLFeatContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFSteps.h"
#include "ZYLPrtNames.h"
#include "ZYLSpecObject.h"

namespace {

constexpr double UserPattCopiesInitial = 1.0;
constexpr double UserPattCopiesLow = 1.0;
constexpr double UserPattCopiesHigh = 2.0;
constexpr double UserPattCopiesStep = 1.0;

}  // namespace

ZYLISpecObject_var ZYLPrtFUserPatt::CreateUserPattStartUp(ZYLFeatContainer* iContainer) {
  GetPrtFactoryTrace().TraPutLN("ZYLPrtFUserPatt::CreateUserPattStartUp");
  ZYLSpecObject* form = ZYLPrtFBaseStartUp(iContainer, MfFormFeature);
  // An existing startup wins even when the base one could not be had; the base is required only
  // for a new definition. Testing form first would refuse a startup that is already there.
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, StrUserPatt)) return ZYLPrtFHandler(found);
  if (!form) return ZYLISpecObject_var();
  GetPrtFactoryTrace().TraPutLN("creation du startup de UserPatt");
  return ZYLPrtFHandler(ZYLPrtFDefine(iContainer, StrUserPatt, form,
                                      {{&StrItem, tk_specobject, ZYLPrtFInput},
                                       {&StrNbCopy, tk_specobject, ZYLPrtFInput},
                                       {&StrLstSpec, tk_list, ZYLPrtFInput},
                                       {&StrStepElt, tk_specobject, ZYLPrtFInput},
                                       {&strSite, tk_specobject, ZYLPrtFInput},
                                       {&strShape, tk_component, ZYLPrtFNeutral}}));
}

ZYLISpecObject_var ZYLPrtFUserPatt::CreateUserPatt(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iItem,
                                                   int iCopies, const ZYLPrtFeatureList& iPositions,
                                                   const ZYLISpecObject_var& iStepElement) {
  GetPrtFactoryTrace().TraPutLN("ZYLPrtFUserPatt::CreateUserPatt");
  ZYLISpecObject_var startup = CreateUserPattStartUp(iContainer);
  if (!startup) return ZYLISpecObject_var();
  // Declared before the instantiation so that it covers what follows: an error raised from here
  // on, such as a missing parameter factory, leaves before Keep and the pattern is undone.
  ZYLPrtFCreation creation;
  ZYLSpecObject* pattern = ZYLPrtFBegin(ZYLPrtFFeature(startup), iContainer, creation);
  ZYLCkeParmFactory* parms = ZYLPrtFNeededParmFactory(iContainer);
  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(pattern).Get());
  ZYLPrtFSetInput(pattern, ZYLKeySetSolidShaping::GetKeyUserPatternItem(access.Get()), iItem);

  // A local copy, because the part's default may replace the number asked: with 3 asked and a
  // default valued 5, the parameter below gets 5.
  int copies = iCopies;
  ZYLPrtFDefaultValue(pattern, ZYLUnicodeString((StrUserPatt.Std() + "_" + StrNbCopy.Std()).c_str()), copies);
  GetPrtFactoryTrace().TraPutLN("ZYLPrtFUserPatt::CreateUserPatt1");
  ZYLCkeParm* count = ZYLPrtFParameter(parms, pattern, ZYLKeySetSolidShaping::GetKeyUserPatternNbCopy(access.Get()),
                                       ZYLPrtFMagnitude::Integer, StrNbCopy, UserPattCopiesInitial, creation);
  // Replaces the initial 1 that the parameter was created with.
  count->Valuate(copies);
  ZYLIParmManipulator* manipulator = ZYLPrtFManipulator(parms, count);
  manipulator->SetRange(UserPattCopiesLow, true, UserPattCopiesHigh, false);
  manipulator->SetStep(UserPattCopiesStep);

  ZYLISpecAttrKey* positions = ZYLKeySetSolidShaping::GetKeyUserPatternListSpec(access.Get());
  // The list counts from 1, and an empty one leaves the attribute without entries. The order of
  // insertion is the order of the positions.
  for (int i = 1; i <= iPositions.Size(); ++i) ZYLPrtFSetInput(pattern, positions, iPositions[i]);
  ZYLPrtFSetInput(pattern, ZYLKeySetSolidShaping::GetKeyUserPatternStepElt(access.Get()), iStepElement);
  ZYLPrtFPatternSite(iContainer, pattern, ZYLKeySetSolidShaping::GetKeyUserPatternSite(access.Get()), creation);
  ZYLPrtFInternalPattern(iContainer, pattern, ZYLKeySetSolidShaping::GetKeyUserPatternShape(access.Get()), creation);
  GetPrtFactoryTrace().TraPutLN("ZYLPrtFUserPatt::CreateUserPatt4");
  // Must stay the last step that can matter to the pattern: anything failing after it would no
  // longer be undone.
  creation.Keep();
  return ZYLPrtFHandler(pattern);
}
