// The type description of a compact feature type: the names of the slots
// already described and, in the order of addition, one value description
// (ZYLEarlyValueDescription, the key of the value) per value. The data blocks
// fill it slot by slot (ZYLEarlyData::StoreValueDescriptions).
//
// Lifetime: a plain object owned by the compact feature type that answers it;
// it only grows. It owns its value descriptions and slot-name copies and
// destroys them with itself. Not copyable.
#ifndef ZYLEarlySpecDescription_h
#define ZYLEarlySpecDescription_h

#include "ZYLEarlyLists.h"
#include "ZYLUnicodeString.h"

using ZYLListValZYLUnicodeString = ZYLListVal<ZYLUnicodeString>;

class ZYLEarlySpecDescription {
 public:
  ZYLEarlySpecDescription() = default;
  ~ZYLEarlySpecDescription();
  ZYLEarlySpecDescription(const ZYLEarlySpecDescription&) = delete;
  ZYLEarlySpecDescription& operator=(const ZYLEarlySpecDescription&) = delete;

  // Makes a value description from the arguments and appends it; an index of
  // 0 or less raises TypeMismatch and adds nothing.
  void AddValueDescription(const char* iSlotName, int iKind, int iIndex, const char* iValueName,
                           unsigned char iIsList);
  // The first description whose value name is iValueName (case-sensitive), or null.
  ZYLEarlyValueDescription* GetValueDescription(const char* iValueName) const;
  // A new list (the caller's) of the value names, in order.
  ZYLListValZYLUnicodeString* ListValueNames() const;
  // The description's own list.
  ZYLListPtrZYLEarlyValueDescription* ListValueDescriptions() { return &_values; }
  // Records that the slot iSlotName is described (no duplicate test).
  void AddAttributeName(const char* iSlotName);
  // 1 when iSlotName is one of the described slot names (exact), else 0.
  int IsDescribed(const char* iSlotName) const;

 private:
  char** _slotNames = nullptr;
  int _slotCount = 0;
  ZYLListPtrZYLEarlyValueDescription _values;
};

#endif
