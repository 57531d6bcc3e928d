// Attribute access of compact features by key: a key (ZYLEarlyValueDescription)
// names a slot and a position; every keyed operation selects the slot, checks
// the key's kind against the operation and calls the positional operation.
#include "ZYLEarlyAttribute.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLEarlySpecDescription.h"
#include "ZYLEarlyValueDescription.h"
#include "ZYLError.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecValRoot.h"

#include <cstring>
#include <memory>

namespace {
// Raised together with __LINE__, so the number tells which check failed; inserting lines above a
// check changes the number reported for it.
constexpr const char* kEarlySpecAttrAccessSource = "VuzuzeDadarOrurivi\\AC0EARLY.m\\src\\ZYLEarlySpecAttrAccess";

// Declared noreturn because ReadTarget, GetPosition and ChangePosition end in this call without
// returning a value, and Resolve uses its key right after it.
[[noreturn]] void EarlySpecAttrAccessMismatch(int iLine) {
  ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kEarlySpecAttrAccessSource, iLine);
}

// Answers null both for an empty key and for a key implemented by another class, and never raises.
// The caller decides what that means: Resolve raises the mismatch, TestAttrKey answers 0.
ZYLEarlyValueDescription* Describe(const ZYLISpecAttrKey_var& iKey) {
  if (!iKey) return nullptr;
  return dynamic_cast<ZYLEarlyValueDescription*>(iKey->GetImpl());
}

// GetListType gives the value's own kind for a single value and the element kind for a list, so
// the kind alone cannot tell a real from a list of reals; IsList separates them here and in
// IsListOf.
bool IsScalar(const ZYLEarlyValueDescription* iKey, int iKind) { return !iKey->IsList() && iKey->GetListType() == iKind; }
bool IsListOf(const ZYLEarlyValueDescription* iKey, int iKind) { return iKey->IsList() && iKey->GetListType() == iKind; }
}  // namespace

// Changes the feature's state: the key's slot becomes the current one and stays so after the keyed
// operation, even when a later kind check raises. It has to run before any positional call, since
// those take no slot and act on the current one.
ZYLEarlyValueDescription* ZYLEarlySpecAttr::Resolve(const ZYLISpecAttrKey_var& iKey) {
  if (!iKey) EarlySpecAttrAccessMismatch(__LINE__);
  ZYLEarlyValueDescription* key = Describe(iKey);
  if (!key) EarlySpecAttrAccessMismatch(__LINE__);
  SetCurrentAttribute(key->GetEarlyAttributeName());
  return key;
}

namespace {
// The target of a write of kind iKind at iPosition; iSize answers the
// current list size (0: the block appends at the end of its array).
template <class Size>
int WriteTarget(const ZYLEarlyValueDescription* iKey, int iKind, int iPosition, Size iSize, int iLine) {
  // A single value has one place, so iPosition is ignored.
  if (IsScalar(iKey, iKind)) return iKey->GetIndex();
  if (!IsListOf(iKey, iKind)) EarlySpecAttrAccessMismatch(iLine);
  // Both the key's index and iPosition count from 1, hence the minus one: index 1 with position 3
  // gives 3, index 4 with position 2 gives 5. Position 0 is kept for appending.
  if (iPosition != 0) return iKey->GetIndex() + iPosition - 1;
  // The size is a callable so that the slot is read only when appending, after the kind check has
  // passed.
  const int size = iSize();
  // Gives the place just after the last entry: index 1 and size 4 give 5, and an empty list gives
  // the index itself. A negative size means the kind has no size query, and 0 then leaves finding
  // the end to the block.
  return size < 0 ? 0 : iKey->GetIndex() + size;
}

// Differs from WriteTarget in that position 0 of a list is an error, because a read has nothing to
// append. A single value still ignores iPosition.
int ReadTarget(const ZYLEarlyValueDescription* iKey, int iKind, int iPosition, int iLine) {
  if (IsScalar(iKey, iKind)) return iKey->GetIndex();
  if (IsListOf(iKey, iKind) && iPosition != 0) return iKey->GetIndex() + iPosition - 1;
  EarlySpecAttrAccessMismatch(iLine);
}
}  // namespace

// ---------------------------------------------------------------------------
// Writes.
// ---------------------------------------------------------------------------

void ZYLEarlySpecAttr::SetDouble(const ZYLISpecAttrKey_var& iKey, double iValue, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  // The target is worked out before the positional SetDouble runs, so a key of the wrong kind
  // raises with no value written. The lambda asks the size of the slot that Resolve has just made
  // current; the other keyed writes follow the same pattern.
  SetDouble(iValue, WriteTarget(key, tk_real, iPosition, [&] { return GetDoubleListSize(); }, __LINE__));
}
void ZYLEarlySpecAttr::SetInteger(const ZYLISpecAttrKey_var& iKey, int iValue, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  SetInteger(iValue, WriteTarget(key, tk_integer, iPosition, [&] { return GetIntegerListSize(); }, __LINE__));
}
void ZYLEarlySpecAttr::SetBoolean(const ZYLISpecAttrKey_var& iKey, unsigned char iValue, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  // The class has no size query for booleans, so -1 makes WriteTarget answer 0 when appending to a
  // list.
  SetBoolean(iValue, WriteTarget(key, tk_boolean, iPosition, [] { return -1; }, __LINE__));
}
void ZYLEarlySpecAttr::SetOctet(const ZYLISpecAttrKey_var& iKey, unsigned char iValue, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  SetOctet(iValue, WriteTarget(key, tk_octet, iPosition, [&] { return GetOctetListSize(); }, __LINE__));
}
void ZYLEarlySpecAttr::SetString(const ZYLISpecAttrKey_var& iKey, const ZYLUnicodeString& iValue, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  SetString(iValue, WriteTarget(key, tk_string, iPosition, [&] { return GetStringListSize(); }, __LINE__));
}
// The last argument, an option, is ignored: the positional calls get 0 in its place.
void ZYLEarlySpecAttr::SetSpecObject(const ZYLISpecAttrKey_var& iKey, const ZYLISpecObject_var& iObject,
                                     int iPosition, unsigned char iFlag, int) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  // One keyed operation serves both links to other objects and owned components; the key's kind
  // picks the positional call. A key of neither kind falls through to the component branch, where
  // WriteTarget raises.
  if (IsScalar(key, tk_specobject) || IsListOf(key, tk_specobject)) {
    SetSpecObject(iObject, WriteTarget(key, tk_specobject, iPosition, [&] { return GetSpecObjectListSize(); }, __LINE__),
                  iFlag, 0);
    return;
  }
  SetComponent(iObject, WriteTarget(key, tk_component, iPosition, [&] { return GetComponentListSize(); }, __LINE__),
               iFlag, 0);
}
void ZYLEarlySpecAttr::SetExternalObject(const ZYLISpecAttrKey_var& iKey, const ZYLBaseUnknown_var& iObject,
                                         int iPosition, unsigned char iFlag) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  // There is no size query for external objects either, so appending passes 0 as it does for
  // booleans.
  SetExternalObject(iObject, WriteTarget(key, tk_external, iPosition, [] { return -1; }, __LINE__), iFlag);
}
void ZYLEarlySpecAttr::SetExternalObjectName(const ZYLISpecAttrKey_var& iKey, const _SEQUENCE_octet& iName,
                                             int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  SetExternalObjectName(iName, WriteTarget(key, tk_external, iPosition, [] { return -1; }, __LINE__));
}

void ZYLEarlySpecAttr::SetListInteger(const ZYLISpecAttrKey_var& iKey, const ZYLRawCollint& iList) {
  // Only a list key of exactly this element kind is accepted; a key to a single integer raises
  // before the slot's list is touched. The other whole-list operations check in the same way.
  if (!IsListOf(Resolve(iKey), tk_integer)) EarlySpecAttrAccessMismatch(__LINE__);
  SetListInteger(iList);
}
void ZYLEarlySpecAttr::SetListDouble(const ZYLISpecAttrKey_var& iKey, const ZYLRawColldouble& iList) {
  if (!IsListOf(Resolve(iKey), tk_real)) EarlySpecAttrAccessMismatch(__LINE__);
  SetListDouble(iList);
}
void ZYLEarlySpecAttr::SetListString(const ZYLISpecAttrKey_var& iKey, const ZYLListValZYLUnicodeString& iList) {
  if (!IsListOf(Resolve(iKey), tk_string)) EarlySpecAttrAccessMismatch(__LINE__);
  SetListString(iList);
}

// ---------------------------------------------------------------------------
// Reads.
// ---------------------------------------------------------------------------

double ZYLEarlySpecAttr::GetDouble(const ZYLISpecAttrKey_var& iKey, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  return GetDouble(ReadTarget(key, tk_real, iPosition, __LINE__));
}
int ZYLEarlySpecAttr::GetInteger(const ZYLISpecAttrKey_var& iKey, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  return GetInteger(ReadTarget(key, tk_integer, iPosition, __LINE__));
}
unsigned char ZYLEarlySpecAttr::GetBoolean(const ZYLISpecAttrKey_var& iKey, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  return GetBoolean(ReadTarget(key, tk_boolean, iPosition, __LINE__));
}
unsigned char ZYLEarlySpecAttr::GetOctet(const ZYLISpecAttrKey_var& iKey, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  return GetOctet(ReadTarget(key, tk_octet, iPosition, __LINE__));
}
ZYLUnicodeString ZYLEarlySpecAttr::GetString(const ZYLISpecAttrKey_var& iKey, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  return GetString(ReadTarget(key, tk_string, iPosition, __LINE__));
}
ZYLISpecObject* ZYLEarlySpecAttr::GetSpecObject(const ZYLISpecAttrKey_var& iKey, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  // Same split as in the keyed SetSpecObject: whatever is not a specobject key is read as a
  // component, and ReadTarget raises if it is not one.
  if (IsScalar(key, tk_specobject) || IsListOf(key, tk_specobject))
    return GetSpecObject(ReadTarget(key, tk_specobject, iPosition, __LINE__));
  return GetComponent(ReadTarget(key, tk_component, iPosition, __LINE__));
}
ZYLBaseUnknown* ZYLEarlySpecAttr::GetExternalObject(const ZYLISpecAttrKey_var& iKey, int iFlavour, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  return GetExternalObject(iFlavour, ReadTarget(key, tk_external, iPosition, __LINE__), nullptr);
}
_SEQUENCE_octet ZYLEarlySpecAttr::GetExternalObjectName(const ZYLISpecAttrKey_var& iKey, int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  return GetExternalObjectName(ReadTarget(key, tk_external, iPosition, __LINE__));
}
ZYLRawCollint* ZYLEarlySpecAttr::GetListInteger(const ZYLISpecAttrKey_var& iKey) {
  if (!IsListOf(Resolve(iKey), tk_integer)) EarlySpecAttrAccessMismatch(__LINE__);
  return GetListInteger();
}
ZYLRawColldouble* ZYLEarlySpecAttr::GetListDouble(const ZYLISpecAttrKey_var& iKey) {
  if (!IsListOf(Resolve(iKey), tk_real)) EarlySpecAttrAccessMismatch(__LINE__);
  return GetListDouble();
}
ZYLListValZYLUnicodeString* ZYLEarlySpecAttr::GetListString(const ZYLISpecAttrKey_var& iKey) {
  if (!IsListOf(Resolve(iKey), tk_string)) EarlySpecAttrAccessMismatch(__LINE__);
  return GetListString();
}

// Answers the size of the slot's whole list, without subtracting the key's index. Kinds without a
// size query, such as boolean and external, answer 0 instead of raising; a key to a single value
// raises.
int ZYLEarlySpecAttr::GetListSize(const ZYLISpecAttrKey_var& iKey) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  if (!key->IsList()) EarlySpecAttrAccessMismatch(__LINE__);
  switch (key->GetListType()) {
    case tk_real: return GetDoubleListSize();
    case tk_octet: return GetOctetListSize();
    case tk_string: return GetStringListSize();
    case tk_specobject: return GetSpecObjectListSize();
    case tk_component: return GetComponentListSize();
    case tk_integer: return GetIntegerListSize();
    default: return 0;
  }
}

int ZYLEarlySpecAttr::GetListType(const ZYLISpecAttrKey_var& iKey) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  if (!key->IsList()) EarlySpecAttrAccessMismatch(__LINE__);
  return key->GetListType();
}

// Only lists of objects or components have positions to search; a key to a single object raises
// like any other kind.
int ZYLEarlySpecAttr::GetPosition(const ZYLISpecAttrKey_var& iKey, const ZYLISpecObject_var& iObject) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  if (IsListOf(key, tk_specobject)) return GetPosition(iObject);
  if (IsListOf(key, tk_component)) return GetComponentPosition(iObject);
  EarlySpecAttrAccessMismatch(__LINE__);
}

int ZYLEarlySpecAttr::ChangePosition(const ZYLISpecAttrKey_var& iKey, const ZYLISpecObject_var& iObject,
                                     int iPosition) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  if (IsListOf(key, tk_specobject)) return ChangePosition(iObject, iPosition);
  if (IsListOf(key, tk_component)) return ChangeComponentPosition(iObject, iPosition);
  EarlySpecAttrAccessMismatch(__LINE__);
}

// The two kinds of list end differently. For a specobject list only the link goes and the object
// lives on; for a component list the component is first taken out of the slot and then removed as
// a feature itself. A key to a single value raises.
void ZYLEarlySpecAttr::RemoveSpecObject(const ZYLISpecAttrKey_var& iKey, const ZYLISpecObject_var& iObject) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  if (IsListOf(key, tk_specobject)) {
    RemoveSpecObject(iObject);
    return;
  }
  if (!IsListOf(key, tk_component)) EarlySpecAttrAccessMismatch(__LINE__);
  RemoveComponent(iObject);
  // An empty object, or one with no feature behind it, leaves nothing further to remove.
  if (ZYLSpecObject* component = iObject ? iObject->GetSpecObject() : nullptr) component->remove(0, 1);
}

ZYLListValZYLBaseUnknown_var* ZYLEarlySpecAttr::ListSpecObjects(const ZYLISpecAttrKey_var& iKey,
                                                                const char* iInterfaceName) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  if (IsListOf(key, tk_specobject)) return ListSpecObjects(iInterfaceName);
  if (!IsListOf(key, tk_component)) EarlySpecAttrAccessMismatch(__LINE__);
  // The list from ListComponents belongs to this function and is freed on every way out.
  std::unique_ptr<ZYLListValZYLISpecObject_var> components(ListComponents());
  if (!components) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> result;
  for (const ZYLISpecObject_var& component : *components) {
    // Empty entries are dropped here, so a place in the result need not match the position in the
    // slot.
    if (!component) continue;
    ZYLBaseUnknown_var answer;
    if (iInterfaceName) {
      void* found = nullptr;
      // A component that does not answer the interface is left out; it is not an error.
      if (FAILED(component->QueryInterface(iInterfaceName, &found)) || !found) continue;
      // QueryInterface has already counted a reference for the caller, so the pointer is adopted;
      // counting it again would leak the component.
      answer = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(found), ZYLAdopt);
    } else {
      answer = ZYLBaseUnknown_var(component.Get());
    }
    // Made at the first match, so the caller gets null, not an empty list, when nothing qualifies.
    if (!result) result = std::make_unique<ZYLListValZYLBaseUnknown_var>();
    result->Append(answer);
  }
  return result.release();
}

ZYLListValZYLBaseUnknown_var* ZYLEarlySpecAttr::ListSpecObjects(const ZYLISpecAttrKey_var& iKey, const IID&) {
  return ListSpecObjects(iKey, static_cast<const char*>(nullptr));
}

unsigned char ZYLEarlySpecAttr::TestAttributeValue(const ZYLISpecAttrKey_var& iKey) {
  // Stands outside the try on purpose: an unusable key still raises, while an input error met when
  // reading the value only means that there is no value.
  ZYLEarlyValueDescription* key = Resolve(iKey);
  try {
    // A list counts as set when it has at least one entry; the key's index plays no part.
    if (key->IsList()) return GetListSize(iKey) != 0 ? 1 : 0;
    return TestAttributeValue(key->GetType(), key->GetIndex());
  } catch (ZYLErrorException& raised) {
    // Any error other than an input error goes on to the caller unchanged.
    if (!raised.Peek() || !raised.Peek()->IsAKindOf("ZYLSpecInputError")) throw;
    return 0;
  }
}

void ZYLEarlySpecAttr::UnsetAttributeValue(const ZYLISpecAttrKey_var& iKey) {
  ZYLEarlyValueDescription* key = Resolve(iKey);
  // Passes GetType, the kind of the value as a whole, where the reads and writes above compare the
  // element kind from GetListType.
  UnsetAttributeValue(key->GetType(), key->GetIndex());
}

int ZYLEarlySpecAttr::GetQuality(const ZYLISpecAttrKey_var& iKey) {
  // Called only to check the key and select its slot. As in TestAttributeValue, a bad key raises,
  // but an input error from the quality query itself becomes sp_NEUTRAL.
  Resolve(iKey);
  try {
    return GetQuality();
  } catch (ZYLErrorException& raised) {
    if (!raised.Peek() || !raised.Peek()->IsAKindOf("ZYLSpecInputError")) throw;
    return sp_NEUTRAL;
  }
}

// Works from the key interface alone, without Resolve: it needs no feature, leaves the current
// slot as it is and accepts keys of other classes. An empty key or an unlisted kind gives an empty
// string.
ZYLUnicodeString ZYLEarlySpecAttr::IsOfType(const ZYLISpecAttrKey_var& iKey) {
  if (!iKey) return ZYLUnicodeString();
  const int kind = iKey->GetType();
  // The element kind is asked for only on a list; a list of reals thus goes through tk_list to
  // tk_real and gives "List of real".
  const int element = kind == tk_list ? iKey->GetListType() : 0;
  switch (kind) {
    case tk_real: return ZYLUnicodeString("Real");
    case tk_boolean: return ZYLUnicodeString("Boolean");
    case tk_octet: return ZYLUnicodeString("Octet");
    case tk_string: return ZYLUnicodeString("String");
    case tk_specobject: return ZYLUnicodeString("SpecObject");
    case tk_external: return ZYLUnicodeString("External");
    case tk_component: return ZYLUnicodeString("Component");
    case tk_integer: return ZYLUnicodeString("Integer");
    case tk_list:
      switch (element) {
        case tk_real: return ZYLUnicodeString("List of real");
        case tk_boolean: return ZYLUnicodeString("List of boolean");
        case tk_octet: return ZYLUnicodeString("List of octet");
        case tk_string: return ZYLUnicodeString("List of string");
        case tk_specobject: return ZYLUnicodeString("List of SpecObject");
        case tk_external: return ZYLUnicodeString("List of External");
        case tk_component: return ZYLUnicodeString("List of Components");
        case tk_integer: return ZYLUnicodeString("List of integer");
        default: return ZYLUnicodeString();
      }
    default: return ZYLUnicodeString();
  }
}

// ---------------------------------------------------------------------------
// Keys and names.
// ---------------------------------------------------------------------------

ZYLISpecAttrKey* ZYLEarlySpecAttr::GetAttrKey(const char* iValueName) {
  ZYLEarlySpecDescription* description = GetDescription();
  // A null name, a class without description and an unknown name all end in the same null answer.
  ZYLEarlyValueDescription* value = description && iValueName ? description->GetValueDescription(iValueName) : nullptr;
  if (!value) return nullptr;
  ZYLISpecAttrKey_var key(value);
  if (!key) EarlySpecAttrAccessMismatch(__LINE__);
  // The local key drops its own reference when the function returns, so this one is counted for
  // the caller, who has to release it.
  key->AddRef();
  return key.Get();
}

ZYLListValZYLUnicodeString* ZYLEarlySpecAttr::ListAttrNames() {
  ZYLEarlySpecDescription* description = GetDescription();
  return description ? description->ListValueNames() : nullptr;
}

// Appends to what ioKeys already holds and leaves it unchanged when the class has no description.
// The keys stand for the description's own value objects, which is what lets TestAttrKey compare
// by address.
void ZYLEarlySpecAttr::ListAttrKeys(ZYLListVal<ZYLISpecAttrKey_var>& ioKeys) {
  ZYLEarlySpecDescription* description = GetDescription();
  if (!description) return;
  for (ZYLEarlyValueDescription* value : *description->ListValueDescriptions()) {
    ZYLISpecAttrKey_var key(value);
    if (!key) EarlySpecAttrAccessMismatch(__LINE__);
    ioKeys.Append(key);
  }
}

ZYLListVal<ZYLISpecAttrKey_var>* ZYLEarlySpecAttr::ListAttrKeys() {
  auto keys = std::make_unique<ZYLListVal<ZYLISpecAttrKey_var>>();
  ListAttrKeys(*keys);
  // An empty result becomes null, so callers test the pointer, not the size; a list that is
  // returned belongs to the caller.
  return keys->Size() ? keys.release() : nullptr;
}

// Accepts a key only if it is one of this class's own value objects; a key of the same name from
// another description answers 0. The slot it names must also be present in this feature. Unlike
// Resolve, it neither raises on a foreign key nor changes the current slot.
unsigned char ZYLEarlySpecAttr::TestAttrKey(const ZYLISpecAttrKey_var& iKey) {
  ZYLEarlyValueDescription* key = Describe(iKey);
  ZYLEarlySpecDescription* description = GetDescription();
  if (!key || !description) return 0;
  for (ZYLEarlyValueDescription* value : *description->ListValueDescriptions())
    if (value == key) return GetAttributeNumber(key->GetEarlyAttributeName()) ? 1 : 0;
  return 0;
}

// Looks only at the description, so unlike TestAttrKey it does not check that the feature has the
// slot.
unsigned char ZYLEarlySpecAttr::TestAttrName(const char* iValueName) {
  ZYLEarlySpecDescription* description = GetDescription();
  return description && iValueName && description->GetValueDescription(iValueName) ? 1 : 0;
}

ZYLListValZYLBaseUnknown_var* ZYLEarlySpecAttr::ListPointingObjects(const IID& iIID, const ZYLISpecAttrKey_var&,
                                                                    const ZYLISpecAttrKey_var& iSecondKey) {
  if (iSecondKey) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> result;
  // Writes through result, so result must exist before the first call; both blocks below create it
  // first. Objects that do not answer iIID are skipped.
  auto add = [&](ZYLBaseUnknown* iObject) {
    void* answer = nullptr;
    if (iObject && SUCCEEDED(iObject->QueryInterface(iIID, &answer)) && answer)
      result->Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(answer), ZYLAdopt));
  };
  // The list is created as soon as there are links, so it can come back empty when features point
  // here but none answers iIID; null means that there were no links to look at.
  if (!GetInverseLinks().empty()) {
    result = std::make_unique<ZYLListValZYLBaseUnknown_var>();
    for (const InverseLink& link : GetInverseLinks()) add(link._feature);
  }
  // Compact features are recorded by the slot that points here, not by feature. There is one entry
  // per link, so a feature pointing through two slots is listed twice.
  if (const ZYLListPtr<ZYLEarlyAttribute>* links = GetInverseEarlyLinks()) {
    if (!result) result = std::make_unique<ZYLListValZYLBaseUnknown_var>();
    for (ZYLEarlyAttribute* slot : *links) {
      // A recorded link must lead to a slot that has an owner; a broken one raises, and the
      // answers gathered so far are released with result.
      if (!slot || !slot->GetOwner()) EarlySpecAttrAccessMismatch(__LINE__);
      add(static_cast<ZYLSpecObject*>(slot->GetOwner()));
    }
  }
  return result.release();
}
