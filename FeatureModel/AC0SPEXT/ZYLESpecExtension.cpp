/*
 * Answers the extension interface with the feature's own type name and with fixed results for the
 * other operations, storing nothing.
 */
#include "ZYLESpecExtension.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLESpecExtension, ZYLBaseUnknown, ZYLDataExtension, "FeatExt", "VuzuzeDadarOrurivi");
ZYLDefineInterface(ZYLIExtension, {0x0a15f0e1, 0x0017, 0x4c17, {0x8f, 0x17, 0x00, 0x00, 0x00, 0x00, 0x17, 0x02}});
ZYLBindInterface(ZYLIExtension, ZYLESpecExtension);

ZYLESpecExtension::ZYLESpecExtension() = default;
ZYLESpecExtension::~ZYLESpecExtension() = default;

ZYLUnicodeString ZYLESpecExtension::GetID() {
  auto* feature = dynamic_cast<ZYLSpecObject*>(GetImpl(0));
  // An empty name means that the implementation object is not a ZYLSpecObject, since the cast then
  // gives null.
  return feature ? feature->GetTypeName() : ZYLUnicodeString();
}

int ZYLESpecExtension::IsActive() { return 0; }

HRESULT ZYLESpecExtension::QueryBaseObject(const IID&, void** oObject) {
  // A null oObject is accepted; otherwise the caller's pointer is cleared before the failure is
  // answered.
  if (oObject) *oObject = nullptr;
  return E_UNEXPECTED;
}

HRESULT ZYLESpecExtension::ExtendedQueryInterface(const IID&, void** oObject, const char*) {
  if (oObject) *oObject = nullptr;
  return E_UNEXPECTED;
}
