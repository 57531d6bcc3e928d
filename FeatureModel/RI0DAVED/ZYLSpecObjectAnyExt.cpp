/*
 * Answers generic value and type questions about a feature while keeping no copy of the feature's
 * own data. Each query looks the feature up afresh through GetSpecObject; questions about its late
 * type go to the feature, while castings, associate types and type attributes go on to the type
 * that GetTemplate finds. The overloads taking a descriptor fetch its name and end in the
 * overloads taking text. The associated operand is plain storage and plays no part in these
 * answers.
 */
#include "ZYLSpecObjectAnyExt.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecType.h"
#include "ZYLSpecValRoot.h"

ZYLImplementClass(ZYLSpecObjectAnyExt, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSpecObject", "FeatureModeler");
ZYLBindInterface(ZYLIAny, ZYLSpecObjectAnyExt);
ZYLBindInterface(ZYLITypeDescriptor, ZYLSpecObjectAnyExt);
ZYLBindInterface(ZYLISpecArgument, ZYLSpecObjectAnyExt);

ZYLSpecObjectAnyExt::ZYLSpecObjectAnyExt() = default;
ZYLSpecObjectAnyExt::~ZYLSpecObjectAnyExt() = default;

ZYLSpecObject* ZYLSpecObjectAnyExt::GetSpecObject() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

ZYLIAny* ZYLSpecObjectAnyExt::GetValue() {
  ZYLIAny* self = nullptr;
  if (FAILED(QueryInterface(IID_ZYLIAny, reinterpret_cast<void**>(&self)))) return nullptr;
  return self;
}

HRESULT ZYLSpecObjectAnyExt::Get(ZYLIAny*& ioValue) {
  if (!ioValue) {
    ioValue = GetValue();
    return ioValue ? S_OK : E_FAIL;
  }
  // GetValue returns a counted reference, so self adopts it and gives it back on leaving; counting
  // it once more would keep the extension alive.
  ZYLIAny_var self(GetValue(), ZYLAdopt);
  return ioValue->Set(self.Get());
}

HRESULT ZYLSpecObjectAnyExt::Show(ZYLUnicodeString& oText) {
  oText = ZYLUnicodeString("<SPECOBJECT>");
  return S_OK;
}

HRESULT ZYLSpecObjectAnyExt::GetType(ZYLUnicodeString& oType) {
  ZYLSpecObject* feature = GetSpecObject();
  if (!feature) return E_FAIL;
  oType = ZYLUnicodeString(feature->IsA());
  return S_OK;
}

// The result code is dropped here: without a feature the caller gets an empty text and no other
// sign.
ZYLUnicodeString ZYLSpecObjectAnyExt::GetType() {
  ZYLUnicodeString type;
  GetType(type);
  return type;
}

HRESULT ZYLSpecObjectAnyExt::GetTypeCode(int& oKind) {
  oKind = tk_specobject;
  return S_OK;
}

HRESULT ZYLSpecObjectAnyExt::GetSuperType(ZYLUnicodeString& oType) {
  ZYLSpecObject* feature = GetSpecObject();
  if (!feature) return E_FAIL;
  ZYLSpecObject* super = feature->GetSuperTypePtr();
  oType = super ? ZYLUnicodeString(super->IsA()) : ZYLUnicodeString();
  return S_OK;
}

// S_OK with a null oType means that there is no supertype or that it does not offer the interface.
// A non-null result carries the reference QueryInterface gave, and the caller must release it.
HRESULT ZYLSpecObjectAnyExt::GetSuperType(ZYLITypeDescriptor*& oType) {
  oType = nullptr;
  ZYLSpecObject* feature = GetSpecObject();
  if (!feature) return E_FAIL;
  if (ZYLSpecObject* super = feature->GetSuperTypePtr()) {
    void* out = nullptr;
    if (SUCCEEDED(super->QueryInterface(IID_ZYLITypeDescriptor, &out))) oType = static_cast<ZYLITypeDescriptor*>(out);
  }
  return S_OK;
}

HRESULT ZYLSpecObjectAnyExt::IsOfType(const ZYLUnicodeString& iType) {
  if (iType.IsEmpty()) return E_FAIL;
  // Answered before the feature is looked up, so "Any" matches even when there is none.
  if (iType == ZYLUnicodeString("Any")) return S_OK;
  ZYLSpecObject* feature = GetSpecObject();
  if (!feature) return E_FAIL;
  if (feature->IsAKindOf(iType.Std().c_str())) return S_OK;
  // Only a name the late type refuses reaches the template, whose own code is then returned as it
  // is.
  ZYLSpecType* type = GetTemplate();
  return type ? type->IsOfType(iType) : E_FAIL;
}

HRESULT ZYLSpecObjectAnyExt::IsOfType(ZYLITypeDescriptor* iType) {
  if (!iType) return E_UNEXPECTED;
  ZYLUnicodeString name;
  if (FAILED(iType->GetType(name))) return E_FAIL;
  return IsOfType(name);
}

HRESULT ZYLSpecObjectAnyExt::IsCastable(const ZYLUnicodeString& iType) {
  ZYLSpecType* type = GetTemplate();
  return type ? type->IsCastable(iType) : E_UNEXPECTED;
}

HRESULT ZYLSpecObjectAnyExt::GetAssociateTypes(ZYLListValZYLUnicodeString*& oTypes) {
  ZYLSpecType* type = GetTemplate();
  return type ? type->GetAssociateTypes(oTypes) : E_UNEXPECTED;
}

HRESULT ZYLSpecObjectAnyExt::GetTypeAttributes(ZYLListValZYLUnicodeString*& oNames,
                                               ZYLListValZYLUnicodeString*& oTypes) {
  ZYLSpecType* type = GetTemplate();
  return type ? type->GetTypeAttributes(oNames, oTypes) : E_UNEXPECTED;
}

ZYLSpecType* ZYLSpecObjectAnyExt::GetTemplate() const {
  ZYLSpecObject* feature = GetSpecObject();
  return feature ? feature->GetTemplate() : nullptr;
}

HRESULT ZYLSpecObjectAnyExt::IsCastable(ZYLITypeDescriptor* iType) {
  if (!iType) return E_UNEXPECTED;
  ZYLUnicodeString name;
  if (FAILED(iType->GetType(name))) return E_FAIL;
  return IsCastable(name);
}

void ZYLSpecObjectAnyExt::SetAssociatedOperand(const ZYLUnicodeString& iOperand) { _AssociatedOperand = iOperand; }

ZYLUnicodeString ZYLSpecObjectAnyExt::GetAssociatedOperand() { return _AssociatedOperand; }
