// The activity state of the shape features.
#include "ZYLIMechanicalProperties.h"

#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecObject.h"

ZYLDefineInterface(ZYLIMechanicalProperties,
                   {0x3d7a61c4, 0x0b2e, 0x4f95, {0xa1, 0x6c, 0x58, 0xe2, 0x19, 0x7d, 0x40, 0xb3}});

ZYLImplementClass(ZYLMfMechanicalProperties, ZYLBaseUnknown, ZYLDataExtension, MfShapeFeature, "MechModeler");
ZYLBindInterface(ZYLIMechanicalProperties, ZYLMfMechanicalProperties);

// The result is null when the extended object is not a ZYLSpecObject, so both callers test it
// before use.
ZYLSpecObject* ZYLMfMechanicalProperties::Feature() { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

int ZYLMfMechanicalProperties::IsInactive() {
  ZYLSpecObject* feature = Feature();
  ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfInactiveAttribute)) : nullptr;
  // A missing attribute and one without a value both count as active; the integer is read only
  // after both tests.
  if (!key || !feature->TestAttributeValue(key)) return 0;
  return feature->GetInteger(key) != 0 ? 1 : 0;
}

HRESULT ZYLMfMechanicalProperties::SetInactive(int iInactive) {
  ZYLSpecObject* feature = Feature();
  if (!feature) return E_FAIL;
  ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfInactiveAttribute));
  if (!key) {
    // Switching on a feature that has no attribute is already satisfied, so none is added.
    if (!iInactive) return S_OK;
    key = feature->AddAttribute(ZYLUnicodeString(ZYLMfInactiveAttribute), tk_integer);
  }
  // The flag is normalised: 5 is stored as 1. Switching back on writes 0 and keeps the attribute.
  feature->SetInteger(key, iInactive ? 1 : 0);
  return S_OK;
}
