// The description of one value of a compact feature type, which is also the
// key of that value (it answers ZYLISpecAttrKey): its name, its kind (for a
// list, the element kind), its 1-based index in the slot's array of that kind
// (for a list, where the list starts), the list flag and the name of the slot
// that holds it.
//
// Layout: the value name is a heap copy owned by the object; the slot name
// sits in an inline 19-byte buffer (names of up to 18 characters; slot names
// are limited to 15 when slots are made, longer ones are cut).
// Lifetime: owned by the type description (ZYLEarlySpecDescription) that made
// it; it goes with that description whatever references remain. It cannot be
// copied and cannot be created by class name.
// Failures: an index of 0 or less raises ZYLSpecInputError TypeMismatch
// (0x20006); no object is made.
#ifndef ZYLEarlyValueDescription_h
#define ZYLEarlyValueDescription_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

class ZYLISpecObject;
class ZYLSpecAttribute;

class ZYLEarlyValueDescription : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  static constexpr int kSlotNameSize = 19;

  ZYLEarlyValueDescription(const char* iSlotName, int iKind, int iIndex, const char* iValueName,
                           unsigned char iIsList);
  ~ZYLEarlyValueDescription() override;
  ZYLEarlyValueDescription(const ZYLEarlyValueDescription&) = delete;
  ZYLEarlyValueDescription& operator=(const ZYLEarlyValueDescription&) = delete;

  const char* GetValueName() const { return _valueName; }
  ZYLUnicodeString GetName() const { return ZYLUnicodeString(_valueName); }
  const char* GetEarlyAttributeName() const { return _slotName; }
  int GetIndex() const { return _index; }
  int IsList() const { return _isList; }
  // tk_list (25) for a list, else the kind.
  int GetType() const;
  // The stored kind (the element kind of a list).
  int GetListType() const { return _kind; }
  // A compact key has no owning feature: always null.
  ZYLISpecObject* GetOwner() const { return nullptr; }
  // The forms the key interface asks for; both null.
  ZYLISpecObject* GetOwnerInterface() const { return nullptr; }
  ZYLSpecAttribute* GetSpecAttribute() const { return nullptr; }

 private:
  char* _valueName = nullptr;
  int _kind = 0;
  int _index = 0;
  unsigned char _isList : 1;
  char _slotName[kSlotNameSize] = {};
};

#endif
