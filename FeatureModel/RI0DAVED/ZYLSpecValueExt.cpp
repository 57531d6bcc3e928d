/*
 * Lets a typed value serve as an operation argument: its value and type name are asked from the
 * extended object, and the operand name is kept here.
 */
#include "ZYLSpecValueExt.h"

#include "ZYLISpecArgument.h"
#include "ZYLSpecValue.h"

ZYLImplementClass(ZYLSpecValueExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLSpecValue", "FeatureModeler");
ZYLBindInterface(ZYLISpecArgument, ZYLSpecValueExt);

// Null when the extended object is not a ZYLSpecValue, so callers test the result.
ZYLSpecValue* ZYLSpecValueExt::Value() const { return dynamic_cast<ZYLSpecValue*>(GetImpl(0)); }

ZYLIAny* ZYLSpecValueExt::GetValue() {
  ZYLSpecValue* value = Value();
  return value ? value->GetValue() : nullptr;
}

ZYLUnicodeString ZYLSpecValueExt::GetType() {
  ZYLUnicodeString name;
  if (ZYLSpecValue* value = Value()) value->GetType(name);
  return name;
}
