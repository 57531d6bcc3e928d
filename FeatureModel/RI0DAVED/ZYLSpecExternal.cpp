#include "ZYLSpecExternal.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

#include <cstdio>

ZYLImplementClassNoCreate(ZYLSpecExternal, ZYLSpecRoot, ZYLImplementation, "ZYLNull", "FeatureModeler");

ZYLSpecExternal::ZYLSpecExternal(ZYLSpecObject* iOwner) : _owner(iOwner) {}

// Within one document the copy designates the same entry: the same object
// (when resolved), the same saved name and index.
ZYLSpecExternal::ZYLSpecExternal(const ZYLSpecExternal& iSource, ZYLSpecAttribute* iAttribute,
                                 ZYLSpecObject* iOwner)
    : _attribute(iAttribute), _owner(iOwner), _index(iSource._index), _object(iSource._object) {
  if (iSource._savedName) _savedName = std::make_unique<_SEQUENCE_octet>(*iSource._savedName);
}

ZYLSpecExternal::ZYLSpecExternal(const _SEQUENCE_octet& iSavedName, int32_t iIndex) : _index(iIndex) {
  if (iSavedName.length()) _savedName = std::make_unique<_SEQUENCE_octet>(iSavedName);
}

ZYLSpecExternal::~ZYLSpecExternal() = default;

uint8_t ZYLSpecExternal::TestAttributeValue() const { return _object || _savedName ? 1 : 0; }

const ZYLBaseUnknown_var& ZYLSpecExternal::GetExternalObject(int iFlavour) {
  if (iFlavour == NoBindFlavour || _object || !_savedName) return _object;
  // Binding a saved name asks the pointing document's link manager; a
  // document without one cannot resolve it.
  ZYLSpecTrace(ZYLSpecChannel::Links)
      .TraPrint(1, "#WARNING#ZYLSpecExternal::GetExternalObject# Bind failed rc=%s\n  pointing obj=%s \n  index=%d\n",
                "E_UNEXPECTED", _owner ? _owner->GetName().ConvertToChar() : "", _index < 1 ? 0 : _index);
  return _object;
}

void ZYLSpecExternal::SetExternalObject(ZYLBaseUnknown* iObject, uint8_t) {
  if (!iObject) return;
  _object = ZYLBaseUnknown_var(iObject);
  ComputeSaveNameAndIndex(nullptr);
}

void ZYLSpecExternal::SetExternalName(const _SEQUENCE_octet& iCompleteName) {
  if (!iCompleteName.length()) return;
  if (ComputeSaveNameAndIndex(&iCompleteName) != 0) return;
  _object = ZYLBaseUnknown_var();
}

_SEQUENCE_octet ZYLSpecExternal::GetExternalName() const {
  ZYLSpecTrace(ZYLSpecChannel::Error).TraPrint(1, "ZYLSpecExternal::GetExternalName rc=%s\n", "E_FAIL");
  return _SEQUENCE_octet();
}

int32_t ZYLSpecExternal::GetSaveNameAndIndex(_SEQUENCE_octet& oSavedName) const {
  if (_savedName) oSavedName = *_savedName;
  return _index;
}

void ZYLSpecExternal::UnsetAttributeValue(int) {
  if (!TestAttributeValue()) return;
  _object = ZYLBaseUnknown_var();
  _savedName.reset();
  _index = -1;
}

void ZYLSpecExternal::ResetLink() { _object = ZYLBaseUnknown_var(); }

void ZYLSpecExternal::SetAttr(ZYLSpecAttribute* iAttribute) {
  if (!iAttribute) return;
  if (!_attribute) _attribute = iAttribute;
  _owner = iAttribute->GetOwner();
}

void ZYLSpecExternal::SetOwner(ZYLSpecObject* iOwner) { _owner = iOwner; }

int ZYLSpecExternal::ComputeSaveNameAndIndex(const _SEQUENCE_octet*) {
  // The pointing document's link manager names objects; none is reachable
  // from a feature container yet.
  ZYLSpecTrace(ZYLSpecChannel::Error).TraPrint(1, " ZYLSpecExternal::ComputeSaveNameAndIndex : ier=%d \n", 2);
  return 2;
}

ZYLUnicodeString ZYLSpecExternal::DumpValue() const {
  std::string text = " External attribute DumpValue \n";
  char line[64];
  std::snprintf(line, sizeof line, " |     doc index = %d  \n", static_cast<int>(_index));
  text += line;
  if (_savedName) {
    std::snprintf(line, sizeof line, " | save_name length = %u \n", _savedName->length());
    text += line;
  }
  text += " | SymbolicLink is not valuated \n";
  if (_savedName) {
    text += " | _save_name -> \n";
    const uint32_t length = _savedName->length();
    for (uint32_t row = 0; row <= length / 20; ++row) {
      for (uint32_t i = row * 20; i < length && i < row * 20 + 20; ++i) {
        const uint8_t byte = (*_savedName)[i];
        std::snprintf(line, sizeof line, "%x | %c ", byte, byte < 30 || byte > 'z' ? '_' : static_cast<char>(byte));
        text += line;
      }
      text += "\n";
    }
  }
  ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, text.c_str());
  return ZYLUnicodeString();
}
