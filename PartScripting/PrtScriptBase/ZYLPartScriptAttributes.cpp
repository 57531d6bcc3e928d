/*
 * Looks up an attribute by name on a feature and returns the feature it holds, adopting both
 * references it receives so that the handlers release them.
 */
#include "ZYLPartScriptAttributes.h"

#include "ZYLISpecAttribute.h"

ZYLISpecObject_var ZYLScriptAttributeFeature(ZYLBaseUnknown* iFeature, const ZYLUnicodeString& iName) {
  ZYLISpecObject_var feature(iFeature);
  if (!feature) return ZYLISpecObject_var();
  ZYLBaseUnknown_var held(feature->GetAttribute(iName.ConvertToChar()), ZYLAdopt);
  ZYLISpecAttribute_var attribute(held.Get());
  if (!attribute || !attribute->TestAttributeValue()) return ZYLISpecObject_var();
  return ZYLISpecObject_var(attribute->GetSpecObject(0), ZYLAdopt);
}
