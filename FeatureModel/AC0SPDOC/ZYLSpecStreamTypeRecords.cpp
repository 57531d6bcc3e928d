// The records of feature types and typed values made from, and given back
// to, the types of a container's type factory.
#include "ZYLHashTable.h"
#include "ZYLITypeDefinition.h"
#include "ZYLITypeDescriptor.h"
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecType.h"
#include "ZYLSpecTypeFactory.h"
#include "ZYLSpecValue.h"

namespace {

// Written for a type without supertype. IsRootName takes an empty name the same way, so neither is
// looked up in the factory.
constexpr const char* kRootTypeName = "Any";

// Bound of a supertype chain walked.
constexpr int kMostTypeDepth = 10000;

// True when iType is iSuper or one of its supertypes (a cycle to refuse).
bool IsInChain(const ZYLSpecType* iType, const ZYLSpecType* iSuper) {
  // Walks up from iSuper. If B already has A as supertype, giving A the supertype B walks B, then
  // A, and answers true. A chain of more than 10000 steps also answers true, so a loop already
  // present is refused instead of walked forever.
  int depth = 0;
  for (const ZYLSpecType* t = iSuper; t; t = t->GetSuperTypePtr())
    if (t == iType || ++depth > kMostTypeDepth) return true;
  return false;
}

bool IsRootName(const ZYLUnicodeString& iName) { return iName.IsEmpty() || iName == ZYLUnicodeString(kRootTypeName); }

}  // namespace

// The function keeps the bare factory pointer, so the factory must outlive it. No factory, an
// unknown name and a type without a readable code all give -1, which ReadSpecValue treats as an
// unknown type.
std::function<int(const ZYLUnicodeString&)> ZYLSpecKindOfTypes(ZYLSpecTypeFactory* iFactory) {
  return [iFactory](const ZYLUnicodeString& iName) {
    ZYLSpecType* type = iFactory ? iFactory->LocateType(iName) : nullptr;
    int kind = tk_any;
    if (!type || FAILED(type->GetTypeCode(kind))) return -1;
    return kind;
  };
}

ZYLSpecTypeRecord ZYLSpecTypeRecord::From(ZYLSpecType& iType) {
  ZYLSpecTypeRecord record;
  record._name = iType.GetAlias();
  int kind = tk_any;
  record._typeCode = SUCCEEDED(iType.GetTypeCode(kind)) ? kind : tk_any;
  return record;
}

// Finds or creates the type by name. A type already there is reused, but its type code is replaced
// by the one of the record. Null when there is no factory, no name, or the type cannot be found
// after its creation.
ZYLSpecType* ZYLSpecTypeRecord::Make(ZYLSpecTypeFactory* iFactory) const {
  if (!iFactory || _name.IsEmpty()) return nullptr;
  ZYLSpecType* type = iFactory->LocateType(_name);
  if (!type) {
    // The interface handed back by CreateType is released at once; the type is then taken from the
    // factory by its name.
    if (ZYLITypeDefinition* made = iFactory->CreateType(_name, static_cast<ZYLITypeDefinition*>(nullptr), nullptr))
      made->Release();
    type = iFactory->LocateType(_name);
  }
  if (type) type->SetTypeCode(_typeCode);
  return type;
}

ZYLSpecTypeValueRecord ZYLSpecTypeValueRecord::From(ZYLSpecValue& iValue) {
  ZYLSpecTypeValueRecord record;
  record._name = iValue.GetAlias();
  iValue.GetType(record._typeName);
  record._occurrences = iValue.GetOccurenceNbr();
  record._facet = static_cast<int32_t>(iValue.GetFacette());
  // Another success code, such as S_FALSE, counts as not valuated.
  record._valuated = iValue.IsValuated() == S_OK ? 1 : 0;
  int kind = tk_any;
  record._kind = SUCCEEDED(iValue.GetTypeCode(kind)) ? kind : tk_any;
  if (!record._valuated) return record;
  switch (record._kind) {
    case tk_real:
      iValue.Get(record._real);
      break;
    // Booleans share the _integer field with integers, as 0 or the flag's value; Make turns
    // nonzero back into 1.
    case tk_boolean: {
      unsigned char flag = 0;
      iValue.Get(flag);
      record._integer = flag;
      break;
    }
    case tk_integer: {
      int integer = 0;
      iValue.Get(integer);
      record._integer = integer;
      break;
    }
    case tk_string:
      iValue.Get(record._text);
      break;
    default:
      // Other kinds carry no value in the record: read back unvaluated.
      record._valuated = 0;
      break;
  }
  return record;
}

// An unknown type does not stop the creation: the value is made without a type descriptor and
// still gets its alias, occurrences and facet.
ZYLSpecValue* ZYLSpecTypeValueRecord::Make(ZYLSpecTypeFactory* iFactory) const {
  ZYLSpecType* type = iFactory ? iFactory->LocateType(_typeName) : nullptr;
  ZYLSpecValue* value = nullptr;
  if (type) {
    ZYLITypeDescriptor_var described(type);
    value = ZYLSpecValue::Create(static_cast<ZYLITypeDescriptor*>(described), nullptr);
  } else {
    value = ZYLSpecValue::Create(static_cast<ZYLITypeDescriptor*>(nullptr), nullptr);
  }
  if (!value) return nullptr;
  value->SetAlias(_name);
  value->SetOccurenceNbr(_occurrences);
  value->SetFacette(static_cast<unsigned long>(_facet));
  if (!_valuated) return value;
  // The kind comes from the value just made, not from _kind in the record, so the setter fits the
  // type as the factory knows it now.
  switch (value->GetKind()) {
    case tk_real:
      value->Set(_real);
      break;
    case tk_boolean:
      value->Set(static_cast<unsigned char>(_integer != 0));
      break;
    case tk_integer:
      value->Set(static_cast<int>(_integer));
      break;
    case tk_string:
      value->Set(_text);
      break;
    default:
      break;
  }
  return value;
}

ZYLSpecTypeRelationsRecord ZYLSpecTypeRelationsRecord::From(ZYLSpecType& iType) {
  ZYLSpecTypeRelationsRecord record;
  record._name = iType.GetAlias();
  // A missing or unreadable supertype is stored under the root name, which ApplyTo leaves alone.
  if (FAILED(iType.GetSuperType(record._superType)) || record._superType.IsEmpty())
    record._superType = ZYLUnicodeString(kRootTypeName);
  if (ZYLHashTable* attributes = iType.GetAttributes()) {
    int position = 0;
    while (void* item = attributes->Next(&position))
      record._values.push_back(ZYLSpecTypeValueRecord::From(*static_cast<ZYLSpecValue*>(item)));
  }
  return record;
}

// Returns 0 only for a supertype that is unknown, would close a cycle or is refused, and then
// before a definition is added. A definition that cannot be made is passed over and the result
// stays 1.
int ZYLSpecTypeRelationsRecord::ApplyTo(ZYLSpecType& ioType, ZYLSpecTypeFactory* iFactory) const {
  if (!IsRootName(_superType)) {
    ZYLSpecType* super = iFactory ? iFactory->LocateType(_superType) : nullptr;
    if (!super || IsInChain(&ioType, super) || FAILED(ioType.SetSuperType(super))) return 0;
  }
  for (const ZYLSpecTypeValueRecord& definition : _values) {
    ZYLHashTable* attributes = ioType.GetAttributes(1);
    // A definition the type already has stays as it is.
    const unsigned int key = definition._name.ComputeHashKey();
    // The table is searched again for each definition, so one inserted by an earlier turn counts
    // as known too.
    bool known = false;
    int position = 0;
    while (void* item = attributes->Next(&position)) known = known || static_cast<ZYLSpecValue*>(item)->HashKey() == key;
    if (known) continue;
    if (ZYLSpecValue* value = definition.Make(iFactory)) {
      // A value the table does not accept has no holder and is removed here.
      if (!attributes->Insert(value)) value->remove(0);
    }
  }
  return 1;
}
