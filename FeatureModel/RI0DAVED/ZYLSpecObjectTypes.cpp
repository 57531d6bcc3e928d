// Declarations of attributes from feature types.
#include "ZYLSpecErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecType.h"

// The kind comes from the type itself. If the type cannot give it, null is returned before
// anything is declared.
ZYLSpecAttribute* ZYLSpecObject::AddAttribute(const ZYLUnicodeString& iName, ZYLSpecType* iType, int iQuality) {
  if (!iType) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
  int kind = 0;
  if (FAILED(iType->GetTypeCode(kind))) return nullptr;
  ZYLSpecAttribute* attribute = AddAttribute(iName, kind, tk_list, ZYLUnicodeString(), iQuality);
  if (attribute) attribute->SetTemplate(iType);
  return attribute;
}

// Here the caller gives the kind and the type gives its name: tk_list is declared with
// tk_specobject as element kind, another kind with tk_list in that place. The template is set
// last, on an attribute that was really made.
ZYLSpecAttribute* ZYLSpecObject::AddAttribute(const ZYLUnicodeString& iName, int iKind, ZYLSpecType* iType,
                                              int iQuality) {
  if (!iType) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
  ZYLUnicodeString typeName;
  if (FAILED(iType->GetType(typeName))) return nullptr;
  // With a type name, a list holds features.
  ZYLSpecAttribute* attribute = AddAttribute(iName, iKind, iKind == tk_list ? tk_specobject : tk_list, typeName,
                                             iQuality);
  if (attribute) attribute->SetTemplate(iType);
  return attribute;
}
