/*
 * Fills and searches the type description of a compact feature, one slot name and one value at a
 * time. Both additions append without looking for duplicates, so a lookup goes through the entries
 * in order and stops at the first match. Slot names sit in a plain array that is reallocated at
 * each addition, value descriptions in a pointer list; the destructor gives up both.
 */
#include "ZYLEarlySpecDescription.h"

#include "ZYLEarlyValueDescription.h"

#include <cstring>
#include <memory>

namespace {
char* CopyName(const char* iName) {
  const char* name = iName ? iName : "";
  size_t length = std::strlen(name);
  char* copy = new char[length + 1];
  // The count of length + 1 takes the terminator along; a null name becomes an empty string.
  std::memcpy(copy, name, length + 1);
  return copy;
}
}  // namespace

ZYLEarlySpecDescription::~ZYLEarlySpecDescription() {
  for (ZYLEarlyValueDescription* value : _values) {
    if (value) value->Release();
  }
  for (int i = 0; i < _slotCount; ++i) delete[] _slotNames[i];
  delete[] _slotNames;
}

void ZYLEarlySpecDescription::AddValueDescription(const char* iSlotName, int iKind, int iIndex,
                                                  const char* iValueName, unsigned char iIsList) {
  _values.Append(new ZYLEarlyValueDescription(iSlotName, iKind, iIndex, iValueName, iIsList));
}

ZYLEarlyValueDescription* ZYLEarlySpecDescription::GetValueDescription(const char* iValueName) const {
  if (!iValueName) return nullptr;
  for (ZYLEarlyValueDescription* value : _values) {
    if (value && std::strcmp(value->GetValueName(), iValueName) == 0) return value;
  }
  return nullptr;
}

ZYLListValZYLUnicodeString* ZYLEarlySpecDescription::ListValueNames() const {
  auto names = std::make_unique<ZYLListValZYLUnicodeString>();
  for (ZYLEarlyValueDescription* value : _values) {
    if (value) names->Append(value->GetName());
  }
  return names.release();
}

void ZYLEarlySpecDescription::AddAttributeName(const char* iSlotName) {
  // Held by a smart pointer until the larger array exists, so a failed allocation leaks no name
  // and leaves the old array and count as they were.
  std::unique_ptr<char[]> copy(CopyName(iSlotName));
  char** grown = new char*[static_cast<size_t>(_slotCount) + 1];
  for (int i = 0; i < _slotCount; ++i) grown[i] = _slotNames[i];
  grown[_slotCount] = copy.release();
  delete[] _slotNames;
  _slotNames = grown;
  ++_slotCount;
}

int ZYLEarlySpecDescription::IsDescribed(const char* iSlotName) const {
  if (!iSlotName) return 0;
  for (int i = 0; i < _slotCount; ++i) {
    if (std::strcmp(_slotNames[i], iSlotName) == 0) return 1;
  }
  return 0;
}
