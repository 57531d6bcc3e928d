/*
 * Keeps named values in a list and lets a derived class answer for some names itself. Calls that
 * take a name ask IsBasicName first: basic names go to the hooks, the others to the list in
 * _properties. Changes to the list are announced through ManageUndoForProperty before they are
 * made, so the hook still sees the old state. Values are matched by name and kind on definition
 * but by name alone on lookup and deletion.
 */
#include "ZYLProperties.h"

#include "ZYLDictionary.h"

ZYLImplementClass(ZYLProperties, ZYLExtensionAdapter, ZYLDataExtension, "ZYLNull", "ObjectModelerBase");

ZYLProperties::ZYLProperties() = default;

ZYLProperties::~ZYLProperties() = default;

ZYLProperties::ZYLProperties(const ZYLProperties& iOther)
    : ZYLExtensionAdapter(iOther),
      _properties(iOther._properties ? std::make_unique<std::vector<Property>>(*iOther._properties) : nullptr) {}

ZYLProperties& ZYLProperties::operator=(const ZYLProperties& iOther) {
  if (this != &iOther)
    _properties = iOther._properties ? std::make_unique<std::vector<Property>>(*iOther._properties) : nullptr;
  return *this;
}

bool ZYLProperties::IsBasicName(const ZYLUnicodeString& iName) {
  const _SEQUENCE_PropertyName* names = GetBasicPropertyNames();
  if (!names) return false;
  for (uint32_t i = 0; i < names->length(); ++i)
    if ((*names)[i] == iName) return true;
  return false;
}

// The result points into the vector, so it is good only until an entry is added or removed.
Property* ZYLProperties::FindEntry(const ZYLUnicodeString& iName) {
  if (!_properties) return nullptr;
  for (Property& entry : *_properties)
    if (entry.name == iName) return &entry;
  return nullptr;
}

void ZYLProperties::define_property(ZYLUnicodeString iName, CORBAAny iValue) {
  if (IsBasicName(iName)) {
    SetBasicProperty(iName, iValue);
    return;
  }
  // By position: the undo hook of a derived class may touch the list.
  for (size_t i = 0; _properties && i < _properties->size(); ++i) {
    // Defining a long under a name that so far holds only a string therefore appends a second
    // entry, and get_property_value goes on returning the string, the first one.
    if ((*_properties)[i].name == iName && (*_properties)[i].value.type() == iValue.type()) {
      // A copy, because the hook may change the list while it still uses the old value.
      const CORBAAny old = (*_properties)[i].value;
      ManageUndoForProperty(iName, old, iValue);
      // The hook may have shortened the list, so the index is checked again before the write.
      if (_properties && i < _properties->size()) (*_properties)[i].value = iValue;
      return;
    }
  }
  ManageUndoForProperty(iName, CORBAAny(), iValue);
  if (!_properties) _properties = std::make_unique<std::vector<Property>>();
  _properties->push_back(Property{iName, iValue});
}

void ZYLProperties::define_properties(_SEQUENCE_Property iProperties) {
  // Runs in order, so of two ordinary elements with the same name and kind the later one wins.
  for (uint32_t i = 0; i < iProperties.length(); ++i) define_property(iProperties[i].name, iProperties[i].value);
}

uint32_t ZYLProperties::get_number_of_properties() {
  const _SEQUENCE_PropertyName* basic = GetBasicPropertyNames();
  // Counts entries, not distinct names: a name held under two kinds counts twice, just as it is
  // listed twice by get_all_property_names.
  uint32_t count = basic ? basic->length() : 0u;
  if (_properties) count += static_cast<uint32_t>(_properties->size());
  return count;
}

_SEQUENCE_PropertyName ZYLProperties::get_all_property_names() {
  _SEQUENCE_PropertyName names;
  if (const _SEQUENCE_PropertyName* basic = GetBasicPropertyNames()) names = *basic;
  if (_properties)
    for (const Property& entry : *_properties) names.Append(entry.name);
  return names;
}

CORBAAny ZYLProperties::get_property_value(ZYLUnicodeString iName) {
  if (IsBasicName(iName)) return GetBasicProperty(iName);
  if (const Property* entry = FindEntry(iName)) return entry->value;
  return CORBAAny();
}

// The lookup is by name alone, so a name with entries of two kinds yields its first one here,
// while get_all_properties returns both. A name asked twice is returned twice.
_SEQUENCE_Property ZYLProperties::get_properties(_SEQUENCE_PropertyName iNames) {
  _SEQUENCE_Property properties;
  for (uint32_t i = 0; i < iNames.length(); ++i)
    if (is_property_defined(iNames[i])) properties.Append(Property{iNames[i], get_property_value(iNames[i])});
  return properties;
}

_SEQUENCE_Property ZYLProperties::get_all_properties() {
  _SEQUENCE_Property properties;
  if (const _SEQUENCE_PropertyName* basic = GetBasicPropertyNames()) {
    const _SEQUENCE_PropertyName names = *basic;  // the hooks below may change the derived list
    for (uint32_t i = 0; i < names.length(); ++i) properties.Append(Property{names[i], GetBasicProperty(names[i])});
  }
  if (_properties)
    for (const Property& entry : *_properties) properties.Append(entry);
  return properties;
}

void ZYLProperties::delete_property(ZYLUnicodeString iName) {
  if (!_properties || IsBasicName(iName)) return;
  for (size_t i = 0; i < _properties->size(); ++i) {
    if ((*_properties)[i].name == iName) {
      const CORBAAny old = (*_properties)[i].value;
      ManageUndoForProperty(iName, old, CORBAAny());
      if (_properties && i < _properties->size()) _properties->erase(_properties->begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void ZYLProperties::delete_properties(_SEQUENCE_PropertyName iNames) {
  for (uint32_t i = 0; i < iNames.length(); ++i) delete_property(iNames[i]);
}

int ZYLProperties::delete_all_properties() {
  if (!_properties) return 0;
  ManageUndoForProperty(ZYLUnicodeString(), CORBAAny(), CORBAAny());
  int count = static_cast<int>(_properties->size());
  // The emptied list stays allocated, so a later call still reaches the undo hook and returns 0.
  _properties->clear();
  return count;
}

int ZYLProperties::is_property_defined(ZYLUnicodeString iName) {
  return IsBasicName(iName) || FindEntry(iName) ? 1 : 0;
}

void ZYLProperties::SetBasicProperty(const ZYLUnicodeString&, const CORBAAny&) {}

CORBAAny ZYLProperties::GetBasicProperty(const ZYLUnicodeString&) { return CORBAAny(); }

// With this default IsBasicName is false for every name, so the two hooks above are not reached
// and all values live in the list.
const _SEQUENCE_PropertyName* ZYLProperties::GetBasicPropertyNames() { return nullptr; }

void ZYLProperties::ManageUndoForProperty(const ZYLUnicodeString&, const CORBAAny&, const CORBAAny&) {}
