/*
 * Lets a hole's type object hand out its parameters and manage its descendants. The four classes
 * differ only in the attribute keys they name: each getter passes a key function to the shared
 * Parameter, which does the reading. The descendant calls go from the common base to the ZYLMf
 * functions, applied to the type object's own feature. Nothing is kept between calls, so a
 * parameter is looked up afresh each time.
 */
#include "ZYLPrtHoleTypeExt.h"

#include "ZYLIDescendants.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtTaperedHoleTypeExt, ZYLBaseUnknown, ZYLDataExtension, "HoleTaperedType",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtHoleTaperedType, ZYLPrtTaperedHoleTypeExt);
ZYLBindInterface(ZYLIDescendants, ZYLPrtTaperedHoleTypeExt);
ZYLImplementClass(ZYLPrtCBHoleTypeExt, ZYLBaseUnknown, ZYLDataExtension, "HoleCounterBoredType",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtHoleCBType, ZYLPrtCBHoleTypeExt);
ZYLBindInterface(ZYLIDescendants, ZYLPrtCBHoleTypeExt);
ZYLImplementClass(ZYLPrtCSHoleTypeExt, ZYLBaseUnknown, ZYLDataExtension, "HoleCounterSunkType",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtHoleCSType, ZYLPrtCSHoleTypeExt);
ZYLBindInterface(ZYLIDescendants, ZYLPrtCSHoleTypeExt);
ZYLImplementClass(ZYLPrtCDHoleTypeExt, ZYLBaseUnknown, ZYLDataExtension, "HoleCounterDrilledType",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtHoleCDType, ZYLPrtCDHoleTypeExt);
ZYLBindInterface(ZYLIDescendants, ZYLPrtCDHoleTypeExt);

namespace {
// The feature behind the object, or null when it does not answer ZYLISpecObject; the callers pass
// that null on as it is.
ZYLSpecObject* TypeSpec(ZYLBaseUnknown* iObject) {
  ZYLISpecObject_var type(iObject);
  return type ? type->GetSpecObject() : nullptr;
}
}  // namespace

// Gives the same call as InsertChild with a position of 0.
void ZYLPrtHoleTypeExtBase::AddChild(const ZYLISpecObject_var& iChild) {
  ZYLMfInsertDescendant(TypeSpec(GetImpl()), iChild, 0);
}
void ZYLPrtHoleTypeExtBase::InsertChild(const ZYLISpecObject_var& iChild, int iPosition) {
  ZYLMfInsertDescendant(TypeSpec(GetImpl()), iChild, iPosition);
}
void ZYLPrtHoleTypeExtBase::ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren) {
  ZYLMfListDescendants(TypeSpec(GetImpl()), iInterfaceName, oChildren);
}
int ZYLPrtHoleTypeExtBase::RemoveChild(const ZYLISpecObject_var& iChild) {
  return ZYLMfRemoveDescendant(TypeSpec(GetImpl()), iChild);
}

void ZYLPrtHoleTypeExtBase::Parameter(KeyGetter iKey, ZYLICkeParm_var& oParm) {
  // Cleared first, so the caller's handler does not keep the parameter of an earlier call when one
  // of the steps below ends the read.
  oParm = NULL_var;
  ZYLISpecAttrAccess_var access(GetImpl());
  ZYLISpecAttrKey* key = access ? iKey(access.Get()) : nullptr;
  // The value is tested before it is read, so an attribute that exists but is unset ends here.
  if (!key || !access->TestAttributeValue(key)) return;
  ZYLISpecObject_var held = access->GetSpecObject(key);
  // The conversion asks the held object for ZYLICkeParm, so an object of another kind also gives a
  // null handler.
  if (held) oParm = ZYLICkeParm_var(held.Get());
}

void ZYLPrtTaperedHoleTypeExt::GetAngle(ZYLICkeParm_var& oParm) {
  Parameter(&ZYLKeySetSolidShaping::GetKeyHoleTaperedTypeAngle, oParm);
}
void ZYLPrtCBHoleTypeExt::GetDiameter(ZYLICkeParm_var& oParm) {
  Parameter(&ZYLKeySetSolidShaping::GetKeyHoleCounterBoredTypeDiameter, oParm);
}
void ZYLPrtCBHoleTypeExt::GetDepth(ZYLICkeParm_var& oParm) {
  Parameter(&ZYLKeySetSolidShaping::GetKeyHoleCounterBoredTypeDepth, oParm);
}
void ZYLPrtCSHoleTypeExt::GetAngle(ZYLICkeParm_var& oParm) {
  Parameter(&ZYLKeySetSolidShaping::GetKeyHoleCounterSunkTypeAngle, oParm);
}
void ZYLPrtCSHoleTypeExt::GetDepth(ZYLICkeParm_var& oParm) {
  Parameter(&ZYLKeySetSolidShaping::GetKeyHoleCounterSunkTypeDepth, oParm);
}
void ZYLPrtCDHoleTypeExt::GetDiameter(ZYLICkeParm_var& oParm) {
  Parameter(&ZYLKeySetSolidShaping::GetKeyHoleCounterDrilledTypeDiameter, oParm);
}
void ZYLPrtCDHoleTypeExt::GetAngle(ZYLICkeParm_var& oParm) {
  Parameter(&ZYLKeySetSolidShaping::GetKeyHoleCounterDrilledTypeAngle, oParm);
}
void ZYLPrtCDHoleTypeExt::GetDepth(ZYLICkeParm_var& oParm) {
  Parameter(&ZYLKeySetSolidShaping::GetKeyHoleCounterDrilledTypeDepth, oParm);
}
