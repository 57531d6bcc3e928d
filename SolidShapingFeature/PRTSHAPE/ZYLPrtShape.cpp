#include "ZYLPrtShape.h"

#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLSpecObject* ZYLPrtShape::Feature() const {
  return _feature ? dynamic_cast<ZYLSpecObject*>(_feature->GetImpl(0)) : nullptr;
}

ZYLSpecObject* ZYLPrtShape::Holder() const {
  ZYLSpecObject* feature = Feature();
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part = container ? ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(container))
                                        : ZYLIPrtContainer_var();
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  return prtPart ? prtPart->GetDefaultValueHolder() : nullptr;
}

ZYLSpecAttribute* ZYLPrtShape::Attribute(const ZYLUnicodeString& iName, int iKind) const {
  ZYLSpecObject* holder = Holder();
  if (!holder) return nullptr;
  if (ZYLSpecAttribute* key = holder->GetAttrKeyPtr(iName)) return key;
  return holder->AddAttribute(iName, iKind, tk_list, ZYLUnicodeString(), sp_NEUTRAL);
}

void ZYLPrtShape::SetDefaultValue(const ZYLUnicodeString& iName, int iValue) {
  if (ZYLSpecAttribute* key = Attribute(iName, tk_integer)) Holder()->SetInteger(key, iValue);
}

void ZYLPrtShape::SetDefaultValue(const ZYLUnicodeString& iName, double iValue) {
  if (ZYLSpecAttribute* key = Attribute(iName, tk_real)) Holder()->SetDouble(key, iValue);
}

void ZYLPrtShape::SetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& iValue) {
  if (ZYLSpecAttribute* key = Attribute(iName, tk_specobject))
    Holder()->SetSpecObject(key, iValue ? iValue->GetSpecObject() : nullptr);
}

void ZYLPrtShape::GetDefaultValue(const ZYLUnicodeString& iName, int& ioValue) {
  ZYLSpecAttribute* key = Attribute(iName, tk_integer);
  if (key && Holder()->TestAttributeValue(key)) ioValue = Holder()->GetInteger(key);
}

void ZYLPrtShape::GetDefaultValue(const ZYLUnicodeString& iName, double& ioValue) {
  ZYLSpecAttribute* key = Attribute(iName, tk_real);
  if (key && Holder()->TestAttributeValue(key)) ioValue = Holder()->GetDouble(key);
}

void ZYLPrtShape::GetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& ioValue) {
  ZYLSpecAttribute* key = Attribute(iName, tk_specobject);
  if (!key || !Holder()->TestAttributeValue(key)) return;
  ZYLSpecObject* value = Holder()->GetSpecObject(key);
  ioValue = value ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(value)) : ZYLISpecObject_var();
}

int ZYLPrtShape::IsFirstInTool() {
  ZYLPrtTrace().TraPutLN("ZYLPrtShape::IsFirstInTool");
  ZYLSpecObject* feature = Feature();
  if (!feature) return 0;
  if (ZYLSpecObject* father = feature->GetFatherObject()) {
    ZYLIMechanicalTool_var tool(static_cast<ZYLBaseUnknown*>(father));
    return tool && tool->GetFirstFeature() == feature ? 1 : 0;
  }
  ZYLFeatContainer* container = feature->GetFeatContainer();
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var tool = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
  // The tool's features are its list, not its children: the feature heads
  // its body when the tool has no feature yet or this one first.
  ZYLSpecObject* first = tool ? tool->GetFirstFeature() : nullptr;
  return tool && (!first || first == feature) ? 1 : 0;
}

double ZYLPrtShape::GetModelResolution() {
  ZYLPrtTrace().TraPutLN("ZYLPrtShape::GetModelResolution");
  ZYLSpecObject* feature = Feature();
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  return factory ? factory->GetResolution() : 0.0;
}
