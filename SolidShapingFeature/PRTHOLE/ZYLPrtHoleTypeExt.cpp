#include "ZYLPrtHoleTypeExt.h"

#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtTaperedHoleTypeExt, ZYLBaseUnknown, ZYLDataExtension, "HoleTaperedType",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtHoleTaperedType, ZYLPrtTaperedHoleTypeExt);
ZYLImplementClass(ZYLPrtCBHoleTypeExt, ZYLBaseUnknown, ZYLDataExtension, "HoleCounterBoredType",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtHoleCBType, ZYLPrtCBHoleTypeExt);
ZYLImplementClass(ZYLPrtCSHoleTypeExt, ZYLBaseUnknown, ZYLDataExtension, "HoleCounterSunkType",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtHoleCSType, ZYLPrtCSHoleTypeExt);
ZYLImplementClass(ZYLPrtCDHoleTypeExt, ZYLBaseUnknown, ZYLDataExtension, "HoleCounterDrilledType",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtHoleCDType, ZYLPrtCDHoleTypeExt);

void ZYLPrtHoleTypeExtBase::Parameter(KeyGetter iKey, ZYLICkeParm_var& oParm) {
  oParm = NULL_var;
  ZYLISpecAttrAccess_var access(GetImpl());
  ZYLISpecAttrKey* key = access ? iKey(access.Get()) : nullptr;
  if (!key || !access->TestAttributeValue(key)) return;
  ZYLISpecObject_var held = access->GetSpecObject(key);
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
