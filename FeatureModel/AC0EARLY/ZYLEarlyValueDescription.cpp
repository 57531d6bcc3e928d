/*
 * Builds the description of one value from copied names, so the caller's strings need not outlive
 * the call, and answers its type.
 */
#include "ZYLEarlyValueDescription.h"

#include "ZYLDictionary.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecValRoot.h"

#include <cstring>

ZYLImplementClassNoCreate(ZYLEarlyValueDescription, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLBindInterface(ZYLISpecAttrKey, ZYLEarlyValueDescription);

namespace {
constexpr const char* kEarlyValueDescriptionSource = "VuzuzeDadarOrurivi\\AC0EARLY.m\\src\\ZYLEarlyValueDescription";
constexpr int kBadIndexLine = 27;
}  // namespace

ZYLEarlyValueDescription::ZYLEarlyValueDescription(const char* iSlotName, int iKind, int iIndex,
                                                   const char* iValueName, unsigned char iIsList)
    : _kind(iKind), _isList(iIsList ? 1 : 0) {
  // Tested before the name is allocated: the destructor does not run for an object whose
  // constructor throws.
  if (iIndex <= 0) ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kEarlyValueDescriptionSource, kBadIndexLine);
  _index = iIndex;
  const char* name = iValueName ? iValueName : "";
  size_t length = std::strlen(name);
  _valueName = new char[length + 1];
  std::memcpy(_valueName, name, length + 1);
  // Copies at most 18 bytes into a buffer that starts zeroed, so the last byte stays the
  // terminator even for a cut name.
  if (iSlotName) std::strncpy(_slotName, iSlotName, kSlotNameSize - 1);
}

ZYLEarlyValueDescription::~ZYLEarlyValueDescription() { delete[] _valueName; }

int ZYLEarlyValueDescription::GetType() const { return _isList ? tk_list : _kind; }
