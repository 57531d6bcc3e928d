// The basic properties of a feature: its own records of a name and a value,
// made on first access with the three reserved ones, or read back.
#include "CORBAAny.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLSpecDocument.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecPrivateServices.h"
#include "ZYLSpecTransaction.h"

namespace {
// These spellings identify the reserved records: GetBasicProperty and SetBasicProperty find a
// record by comparing its name, so a changed spelling would no longer match records read back with
// the former one.
constexpr const char* kOwnerName = "OwnerName";
constexpr const char* kCreationDate = "CreationDate";
constexpr const char* kIdentifier = "Identifier";
// The value of "CreationDate" when the records are made.
constexpr int32_t kNoCreationDate = 0;
}  // namespace

// Both lists are filled in step, so a name stands at the same position as its record. The records
// are copied to the heap because the array is local, while the list keeps bare pointers.
void InitProperties(ZYLSpecObject* iFeature, ZYLListPtr<Property>* iProperties,
                    ZYLListVal<ZYLUnicodeString>* iNames) {
  if (!iFeature || !iProperties || !iNames) return;
  const Property records[] = {
      {ZYLUnicodeString(kOwnerName), CORBAAny(iFeature->GetUserId().ConvertToChar())},
      {ZYLUnicodeString(kCreationDate), CORBAAny(kNoCreationDate)},
      {ZYLUnicodeString(kIdentifier), CORBAAny(iFeature->GetDisplayName().ConvertToChar())},
  };
  for (const Property& record : records) {
    iProperties->Append(new Property(record));
    iNames->Append(record.name);
  }
}

// The list holds plain pointers, so the records are deleted before the list that leads to them.
void ZYLSpecObject::PropertyRecords::operator()(ZYLListPtr<Property>* iList) const {
  if (!iList) return;
  for (Property* record : *iList) delete record;
  delete iList;
}

// Answers 1 once both lists exist, which lets the callers go through _seldom without testing it,
// and 0 when it refuses to make records.
int ZYLSpecObject::InitForProperties() {
  // A save makes none (records made before are written).
  if ((!_seldom || !_seldom->_properties) && ZYLSpecStreamState == 1) return 0;
  Seldom& seldom = SeldomData();
  if (seldom._properties && seldom._propertyNames) return 1;
  // The reserved records are added only when the record list itself is made here. A list already
  // made by SetPropertySize gets just its missing name list, so that records read back do not meet
  // a second "OwnerName".
  const bool made = !seldom._properties;
  if (!seldom._properties) seldom._properties.reset(new ZYLListPtr<Property>);
  if (!seldom._propertyNames) seldom._propertyNames = std::make_unique<ZYLListVal<ZYLUnicodeString>>();
  if (made) InitProperties(this, seldom._properties.get(), seldom._propertyNames.get());
  return 1;
}

CORBAAny ZYLSpecObject::GetBasicProperty(const ZYLUnicodeString& iName) {
  if (!InitForProperties()) return CORBAAny();
  for (const Property* record : *_seldom->_properties)
    if (record && record->name == iName) return record->value;
  return CORBAAny();
}

const ZYLListVal<ZYLUnicodeString>* ZYLSpecObject::GetBasicPropertyNames() {
  return InitForProperties() ? _seldom->_propertyNames.get() : nullptr;
}

// Changes existing records only: an unknown name adds nothing.
void ZYLSpecObject::SetBasicProperty(const ZYLUnicodeString& iName, const CORBAAny& iValue) {
  if (!InitForProperties()) return;
  for (Property* record : *_seldom->_properties) {
    if (!record || record->name != iName) continue;
    // Must come before the assignment below, while record->value still holds the old value the
    // modification is given.
    if (ZYLSpecTransaction* transaction = GetCurrentTransaction())
      transaction->Register(
          new ZYLSpecDefineProperty(this, nullptr, iName, record->value, iValue, _SEQUENCE_Property()));
    record->value = iValue;
  }
}

// The sequence stays owned by the feature and is refilled by the next call, so a caller must
// neither delete it nor count on its content after that call.
const ZYLSequence<ZYLUnicodeString>* ZYLSpecObject::GetBasicPropertyNameSequence() {
  const ZYLListVal<ZYLUnicodeString>* names = GetBasicPropertyNames();
  if (!names) return nullptr;
  std::unique_ptr<ZYLSequence<ZYLUnicodeString>>& sequence = SeldomData()._propertyNameSequence;
  if (!sequence) sequence = std::make_unique<ZYLSequence<ZYLUnicodeString>>();
  // Without this reset, a second call on three names would give six.
  sequence->length(0);
  for (const ZYLUnicodeString& name : *names) sequence->Append(name);
  return sequence.get();
}

void ZYLSpecObject::SetPropertySize(int iSize) {
  Seldom& seldom = SeldomData();
  if (!seldom._properties) seldom._properties.reset(new ZYLListPtr<Property>);
  // The list grows as the records read are appended; nothing to reserve
  // beyond making it.
  (void)iSize;
}

// The list takes the pointer itself, not a copy, so the caller must not delete the record
// afterwards.
void ZYLSpecObject::SetPropertyAfterLoad(Property* iProperty) {
  if (!iProperty) return;
  Seldom& seldom = SeldomData();
  if (!seldom._properties) seldom._properties.reset(new ZYLListPtr<Property>);
  if (!seldom._propertyNames) seldom._propertyNames = std::make_unique<ZYLListVal<ZYLUnicodeString>>();
  seldom._properties->Append(iProperty);
  seldom._propertyNames->Append(iProperty->name);
}
