/*
 * Presents an attribute as a generic value, a type descriptor and an argument. Typed writes wrap
 * the attribute in a short-lived target and let the conversion rules choose the setter; typed
 * reads first require a value and then go the same way back, except strings, which are read
 * directly. Generic values are dispatched on a kind: scalars go through the typed overloads, while
 * features and external objects are passed as objects. Type questions go to the attribute's
 * template, apart from the type name of an attribute with a value and the kind code, which come
 * from the attribute itself.
 */
#include "ZYLSpecAttrAnyExt.h"

#include "ZYLError.h"
#include "ZYLILinkableObject.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecAnyRules.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecType.h"
#include "ZYLSpecValue.h"

ZYLImplementClass(ZYLSpecAttrAnyExt, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSpecAttribute", "FeatureModeler");
ZYLBindInterface(ZYLIAny, ZYLSpecAttrAnyExt);
ZYLBindInterface(ZYLITypeDescriptor, ZYLSpecAttrAnyExt);
ZYLBindInterface(ZYLISpecArgument, ZYLSpecAttrAnyExt);

namespace {
// The attribute as the target of the conversion rules (writes at position 0).
class AttrTarget final : public ZYLSpecAnyTarget {
 public:
  explicit AttrTarget(ZYLSpecAttribute& iAttr) : _attr(iAttr) {}
  // Asked afresh on each call, so a Retype is seen at once. A list of reals answers tk_real here.
  int Kind() override { return _attr.GetType() == tk_list ? _attr.GetListType() : _attr.GetType(); }
  void Retype(int iKind) override { _attr.SetType(iKind); }
  void SetDouble(double iValue) override { _attr.SetDouble(iValue, 0); }
  void SetInteger(int iValue) override { _attr.SetInteger(iValue, 0); }
  void SetBoolean(unsigned char iValue) override { _attr.SetBoolean(iValue, 0); }
  void SetOctet(unsigned char iValue) override { _attr.SetOctet(iValue, 0); }
  void SetString(const ZYLUnicodeString& iValue) override { _attr.SetString(iValue, 0); }
  double GetDouble() override { return _attr.GetDouble(0); }
  int GetInteger() override { return _attr.GetInteger(0); }
  unsigned char GetBoolean() override { return _attr.GetBoolean(0); }
  unsigned char GetOctet() override { return _attr.GetOctet(0); }
  ZYLUnicodeString GetString() override { return _attr.GetString(0); }

 private:
  ZYLSpecAttribute& _attr;
};

int KindOf(ZYLSpecAttribute& iAttr) { return AttrTarget(iAttr).Kind(); }

// Runs iWork; a ZYLError raised inside is deleted and gives E_FAIL.
template <class Work>
HRESULT Guarded(Work iWork) {
  // Errors must not leave the status-returning methods that use this; exceptions of other types
  // still pass through.
  try {
    return iWork();
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
}

// These are the kinds that ZYLSpecValue::Create is asked for in Get(ZYLIAny*&); the objects are
// handed out as themselves instead.
bool IsScalar(int iKind) {
  return iKind == tk_real || iKind == tk_boolean || iKind == tk_octet || iKind == tk_string || iKind == tk_integer;
}
}  // namespace

ZYLSpecAttrAnyExt::ZYLSpecAttrAnyExt() = default;
ZYLSpecAttrAnyExt::~ZYLSpecAttrAnyExt() = default;
ZYLSpecAttrAnyExt::ZYLSpecAttrAnyExt(const ZYLSpecAttrAnyExt& iOther) : ZYLExtensionAdapter(iOther) {}

// Null when the extended object is not a ZYLSpecAttribute. Callers test for it, or call IsValuated
// first, which does.
ZYLSpecAttribute* ZYLSpecAttrAnyExt::GetAttribute() const { return dynamic_cast<ZYLSpecAttribute*>(GetImpl(0)); }

// --- Writes ----------------------------------------------------------------

HRESULT ZYLSpecAttrAnyExt::Set(const ZYLUnicodeString& iValue) {
  ZYLSpecAttribute* attr = GetAttribute();
  if (!attr) return E_UNEXPECTED;
  AttrTarget target(*attr);
  return Guarded([&] { return ZYLSpecAnyRules::SetString(target, iValue); });
}

HRESULT ZYLSpecAttrAnyExt::Set(double iValue) {
  ZYLSpecAttribute* attr = GetAttribute();
  if (!attr) return E_UNEXPECTED;
  AttrTarget target(*attr);
  return Guarded([&] { return ZYLSpecAnyRules::SetDouble(target, iValue); });
}

// Widening to double is exact, so the double rules apply unchanged.
HRESULT ZYLSpecAttrAnyExt::Set(float iValue) { return Set(static_cast<double>(iValue)); }

HRESULT ZYLSpecAttrAnyExt::Set(unsigned char iValue) {
  ZYLSpecAttribute* attr = GetAttribute();
  if (!attr) return E_UNEXPECTED;
  AttrTarget target(*attr);
  return Guarded([&] { return ZYLSpecAnyRules::SetOctet(target, iValue); });
}

HRESULT ZYLSpecAttrAnyExt::Set(long iValue) {
  ZYLSpecAttribute* attr = GetAttribute();
  if (!attr) return E_UNEXPECTED;
  AttrTarget target(*attr);
  return Guarded([&] { return ZYLSpecAnyRules::SetLong(target, iValue); });
}

// int and short share the long rules, including the 0 or 1 test for a boolean attribute.
HRESULT ZYLSpecAttrAnyExt::Set(int iValue) { return Set(static_cast<long>(iValue)); }
HRESULT ZYLSpecAttrAnyExt::Set(short iValue) { return Set(static_cast<long>(iValue)); }

HRESULT ZYLSpecAttrAnyExt::Set(ZYLIAny* iValue) {
  // Declared outside the try so that the handler can trace the kind; it stays 0 if the error came
  // before the kind was read.
  int code = 0;
  try {
    return SetFromAny(iValue, code);
  } catch (ZYLErrorException&) {
    if (ZYLSpecTraceOn(ZYLSpecChannel::UF)) {
      ZYLSpecAttribute* attr = GetAttribute();
      // Copied into strings because the c_str pointers must stay valid until the trace call has
      // finished.
      const std::string name = attr ? attr->GetName().Std() : std::string();
      const std::string type = GetType().Std();
      ZYLSpecTrace(ZYLSpecChannel::UF)
          .TraPrint(1, "#ERROR#SpecAttrAnyExt::Set(ZYLIAny) failed on attr <%s>, Typecode=<%d>, Type=<%s>",
                    name.c_str(), code, type.c_str());
    }
    return E_FAIL;
  }
}

// Dispatches on the kind the source value declares, not on the attribute's kind. oCode is an
// output so that the caller can report it when an error is raised.
HRESULT ZYLSpecAttrAnyExt::SetFromAny(ZYLIAny* iValue, int& oCode) {
  ZYLITypeDescriptor_var type(iValue);
  if (!type || FAILED(type->GetTypeCode(oCode))) return E_FAIL;
  switch (oCode) {
    case tk_real:
    case tk_boolean:
    case tk_octet:
    case tk_string:
    case tk_integer:
      // Calls back the typed Set overloads, so the attribute's kind still decides: an integer 1
      // can enter a boolean attribute, but a boolean is passed as unsigned char and an integer
      // attribute refuses it. Errors raised inside those overloads are already turned into E_FAIL
      // there.
      return ZYLSpecAnyRules::CopyScalar(iValue, oCode, *this);
    case tk_specobject:
    case tk_component: {
      ZYLSpecAttribute* attr = GetAttribute();
      if (!attr) return E_FAIL;
      ZYLUnicodeString ownType;
      // The value must be of the attribute's declared type. When the attribute has no type name,
      // GetType fails and the test is skipped.
      if (SUCCEEDED(GetType(ownType)) && FAILED(type->IsOfType(ownType))) return E_FAIL;
      // An "any" attribute takes the value's kind first; the next line asks the kind again and
      // must see the result.
      if (KindOf(*attr) == tk_any) attr->SetType(oCode);
      // An external attribute also accepts a feature, provided that it is linkable.
      if (KindOf(*attr) == tk_external) {
        ZYLILinkableObject_var linkable(iValue);
        if (!linkable) return E_FAIL;
        attr->SetExternalObject(linkable, 0, 0);
        return S_OK;
      }
      ZYLUnicodeString valueType;
      if (SUCCEEDED(type->GetType(valueType)) && !valueType.IsEmpty()) attr->SetTypeAttr(valueType);
      ZYLISpecObject_var feature(iValue);
      // SetSpecObject needs the implementation object, not an interface. The feature handle stays
      // in scope until the call is done.
      auto* object = feature ? dynamic_cast<ZYLSpecObject*>(feature->GetImpl(0)) : nullptr;
      if (!object) return E_FAIL;
      attr->SetSpecObject(object, 0);
      return S_OK;
    }
    case tk_external: {
      ZYLSpecAttribute* attr = GetAttribute();
      // The attribute is made external whatever its kind was; a non-zero answer from SetType
      // counts as a refusal.
      if (!attr || attr->SetType(tk_external) != 0) return E_FAIL;
      ZYLILinkableObject_var linkable(iValue);
      if (!linkable) return E_FAIL;
      attr->SetExternalObject(linkable, 0, 0);
      return S_OK;
    }
    // Lists are refused as a whole; the element kind is not looked at.
    case tk_list:
      return E_UNEXPECTED;
    default:
      return E_FAIL;
  }
}

// --- Reads -----------------------------------------------------------------

HRESULT ZYLSpecAttrAnyExt::IsValuated() {
  ZYLSpecAttribute* attr = GetAttribute();
  if (!attr) return E_FAIL;
  // E_FAIL stands for no value, no attribute and a raised error alike, so callers cannot tell them
  // apart.
  return Guarded([&] { return attr->TestAttributeValue() ? S_OK : E_FAIL; });
}

HRESULT ZYLSpecAttrAnyExt::Get(ZYLUnicodeString& oValue) {
  const HRESULT valuated = IsValuated();
  // Beyond this test GetAttribute is known to be non-null, which is why the typed reads
  // dereference it without a further check.
  if (valuated != S_OK) return valuated;
  return Guarded([&] {
    oValue = GetAttribute()->GetString(0);
    return S_OK;
  });
}

HRESULT ZYLSpecAttrAnyExt::Get(double& oValue) {
  const HRESULT valuated = IsValuated();
  if (valuated != S_OK) return valuated;
  AttrTarget target(*GetAttribute());
  return Guarded([&] { return ZYLSpecAnyRules::GetDouble(target, oValue); });
}

HRESULT ZYLSpecAttrAnyExt::Get(float& oValue) {
  double value = 0;
  const HRESULT hr = Get(value);
  // oValue is written on success only, so a failed read leaves the caller's float as it was.
  if (SUCCEEDED(hr)) oValue = static_cast<float>(value);
  return hr;
}

HRESULT ZYLSpecAttrAnyExt::Get(unsigned char& oValue) {
  const HRESULT valuated = IsValuated();
  if (valuated != S_OK) return valuated;
  AttrTarget target(*GetAttribute());
  return Guarded([&] { return ZYLSpecAnyRules::GetOctet(target, oValue); });
}

HRESULT ZYLSpecAttrAnyExt::Get(long& oValue) {
  const HRESULT valuated = IsValuated();
  if (valuated != S_OK) return valuated;
  AttrTarget target(*GetAttribute());
  return Guarded([&] { return ZYLSpecAnyRules::GetLong(target, oValue); });
}

HRESULT ZYLSpecAttrAnyExt::Get(int& oValue) {
  const HRESULT valuated = IsValuated();
  if (valuated != S_OK) return valuated;
  AttrTarget target(*GetAttribute());
  return Guarded([&] { return ZYLSpecAnyRules::GetInt(target, oValue); });
}

HRESULT ZYLSpecAttrAnyExt::Get(short& oValue) {
  const HRESULT valuated = IsValuated();
  if (valuated != S_OK) return valuated;
  AttrTarget target(*GetAttribute());
  return Guarded([&] { return ZYLSpecAnyRules::GetShort(target, oValue); });
}

// Two modes: with a non-null ioValue the value is written into that object; with null, ioValue
// receives an object with one reference for the caller. On failure a null ioValue stays null.
HRESULT ZYLSpecAttrAnyExt::Get(ZYLIAny*& ioValue) {
  const HRESULT valuated = IsValuated();
  if (valuated != S_OK) return valuated;
  ZYLSpecAttribute* attr = GetAttribute();
  return Guarded([&]() -> HRESULT {
    const int kind = KindOf(*attr);
    if (IsScalar(kind)) {
      ZYLIAny_var created;
      if (!ioValue) {
        // A free value of the kind, without domain; the caller owns it.
        ZYLSpecValue* value = ZYLSpecValue::Create(kind, nullptr);
        if (!value) return E_FAIL;
        created = ZYLIAny_var(value);
        // The handle keeps its own reference, so the one from Create is given back here. If a
        // later step fails, the handle frees the new value.
        value->Release();
        if (!created) return E_FAIL;
      }
      ZYLIAny* out = ioValue ? ioValue : created.Get();
      HRESULT hr = E_FAIL;
      // The value passes through the C type matching its kind, in Get and then in Set, so the
      // receiver applies its own conversions.
      switch (kind) {
        case tk_string: {
          ZYLUnicodeString v;
          hr = Get(v);
          if (SUCCEEDED(hr)) hr = out->Set(v);
          break;
        }
        case tk_real: {
          double v = 0;
          hr = Get(v);
          if (SUCCEEDED(hr)) hr = out->Set(v);
          break;
        }
        case tk_integer: {
          long v = 0;
          hr = Get(v);
          if (SUCCEEDED(hr)) hr = out->Set(v);
          break;
        }
        // IsScalar leaves just boolean and octet for this case; both travel as unsigned char.
        default: {
          unsigned char v = 0;
          hr = Get(v);
          if (SUCCEEDED(hr)) hr = out->Set(v);
          break;
        }
      }
      // Published after the copy has succeeded. AddRef is needed because the handle drops its
      // reference on leaving the block.
      if (!ioValue && SUCCEEDED(hr)) {
        ioValue = created.Get();
        ioValue->AddRef();
      }
      return hr;
    }
    ZYLIAny_var value;
    if (kind == tk_specobject || kind == tk_component) {
      // The feature's own ZYLIAny is handed out, not a copy, so the caller works on the referenced
      // object itself.
      value = ZYLIAny_var(attr->GetSpecObject(0));
    } else if (kind == tk_external) {
      ZYLBaseUnknown_var external = attr->GetExternalObject(0, 0);
      value = ZYLIAny_var(external.Get());
    } else {
      return E_UNEXPECTED;
    }
    // Null when there is no object at position 0 or when it does not answer ZYLIAny.
    if (!value) return E_FAIL;
    // The receiver decides whether it accepts the object, through its own Set(ZYLIAny*).
    if (ioValue) return ioValue->Set(value.Get());
    ioValue = value.Get();
    ioValue->AddRef();
    return S_OK;
  });
}

HRESULT ZYLSpecAttrAnyExt::UnSet() {
  // Clearing an attribute without value is an error here, not a silent success.
  if (IsValuated() != S_OK) return E_UNEXPECTED;
  return Guarded([&] {
    GetAttribute()->UnsetAttributeValue(0);
    return S_OK;
  });
}

// No value is required, unlike the Get methods: DumpValue is asked in either case.
HRESULT ZYLSpecAttrAnyExt::Show(ZYLUnicodeString& oText) {
  ZYLSpecAttribute* attr = GetAttribute();
  if (!attr) return E_FAIL;
  return Guarded([&] {
    oText = attr->DumpValue();
    return S_OK;
  });
}

// --- Type description ------------------------------------------------------

HRESULT ZYLSpecAttrAnyExt::GetType(ZYLUnicodeString& oType) {
  ZYLSpecAttribute* attr = GetAttribute();
  if (!attr) return E_FAIL;
  // An attribute without value is described by its feature type, when it
  // was declared from one.
  if (ZYLSpecType* type = attr->GetTemplate(); type && IsValuated() != S_OK) return type->GetType(oType);
  // With a value, or without a template, the attribute's own type name counts; an empty one is
  // reported as E_FAIL.
  oType = attr->GetTypeAttr();
  return oType.IsEmpty() ? E_FAIL : S_OK;
}

ZYLUnicodeString ZYLSpecAttrAnyExt::GetType() {
  ZYLUnicodeString type;
  // Failure gives an empty name, whatever the other overload may have left in the local.
  return SUCCEEDED(GetType(type)) ? type : ZYLUnicodeString();
}

HRESULT ZYLSpecAttrAnyExt::GetTypeCode(int& oKind) {
  ZYLSpecAttribute* attr = GetAttribute();
  if (!attr) return E_FAIL;
  // The raw kind: a list answers tk_list, not its element kind as KindOf does. This is how a list
  // attribute given as a source reaches the tk_list refusal in SetFromAny.
  oKind = attr->GetType();
  return S_OK;
}

ZYLSpecType* ZYLSpecAttrAnyExt::GetTemplate() const {
  ZYLSpecAttribute* attr = GetAttribute();
  return attr ? attr->GetTemplate() : nullptr;
}

HRESULT ZYLSpecAttrAnyExt::GetSuperType(ZYLUnicodeString& oType) {
  ZYLSpecType* type = GetTemplate();
  return type ? type->GetSuperType(oType) : E_FAIL;
}

HRESULT ZYLSpecAttrAnyExt::GetSuperType(ZYLITypeDescriptor*& oType) {
  oType = nullptr;
  ZYLSpecType* type = GetTemplate();
  return type ? type->GetSuperType(oType) : E_FAIL;
}

// Compares the own name first, then climbs one supertype at a time. For a type B derived from A,
// asking for A fails on "B" and is passed to the descriptor of the supertype. "Any" matches even
// when the attribute has no type name. Without a template there is no supertype, so an exact match
// or "Any" is needed.
HRESULT ZYLSpecAttrAnyExt::IsOfType(const ZYLUnicodeString& iType) {
  if (iType.IsEmpty()) return E_FAIL;
  if (iType == ZYLUnicodeString("Any")) return S_OK;
  ZYLUnicodeString own;
  if (FAILED(GetType(own))) return E_FAIL;
  if (own == iType) return S_OK;
  ZYLITypeDescriptor* super = nullptr;
  if (SUCCEEDED(GetSuperType(super)) && super) {
    // Adopting takes over the reference GetSuperType returned, so it is released after the
    // recursive call.
    ZYLITypeDescriptor_var held(super, ZYLAdopt);
    return held->IsOfType(iType);
  }
  return E_FAIL;
}

// Reduced to a comparison by name: two descriptors with the same type name are equivalent here.
HRESULT ZYLSpecAttrAnyExt::IsOfType(ZYLITypeDescriptor* iType) {
  if (!iType) return E_UNEXPECTED;
  ZYLUnicodeString name;
  if (FAILED(iType->GetType(name))) return E_FAIL;
  return IsOfType(name);
}

HRESULT ZYLSpecAttrAnyExt::IsCastable(const ZYLUnicodeString& iType) {
  // Castings belong to the feature type, so an attribute without template refuses each of them.
  ZYLSpecType* type = GetTemplate();
  return type ? type->IsCastable(iType) : E_FAIL;
}

HRESULT ZYLSpecAttrAnyExt::IsCastable(ZYLITypeDescriptor* iType) {
  if (!iType) return E_UNEXPECTED;
  ZYLUnicodeString name;
  if (FAILED(iType->GetType(name))) return E_FAIL;
  return IsCastable(name);
}

// Casting an attribute in place is refused for every type, including those IsCastable accepts.
HRESULT ZYLSpecAttrAnyExt::CastTo(ZYLITypeDescriptor*) { return E_UNEXPECTED; }

HRESULT ZYLSpecAttrAnyExt::GetAssociateTypes(ZYLListValZYLUnicodeString*& oTypes) {
  ZYLSpecType* type = GetTemplate();
  return type ? type->GetAssociateTypes(oTypes) : E_FAIL;
}

HRESULT ZYLSpecAttrAnyExt::GetTypeAttributes(ZYLListValZYLUnicodeString*& oNames,
                                             ZYLListValZYLUnicodeString*& oTypes) {
  ZYLSpecType* type = GetTemplate();
  return type ? type->GetTypeAttributes(oNames, oTypes) : E_FAIL;
}

// --- Argument view ---------------------------------------------------------

ZYLIAny* ZYLSpecAttrAnyExt::GetValue() {
  // Must start null: that makes Get hand out an object instead of writing into one.
  ZYLIAny* value = nullptr;
  if (FAILED(Get(value))) {
    if (value) value->Release();
    return nullptr;
  }
  return value;
}

// Kept in the extension alone; the attribute is neither changed nor told.
void ZYLSpecAttrAnyExt::SetAssociatedOperand(const ZYLUnicodeString& iOperand) { _AssociatedOperand = iOperand; }

ZYLUnicodeString ZYLSpecAttrAnyExt::GetAssociatedOperand() { return _AssociatedOperand; }
