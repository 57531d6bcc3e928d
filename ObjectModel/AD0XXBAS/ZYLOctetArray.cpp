/*
 * Holds a byte array owned through new[] and delete[]. Constructors, assignment and outside
 * callers replace the bytes through SetTab, which keeps one rule: _tab is null exactly when
 * _tabSize is 0. Reading gives either the owned pointer or a sequence, and Dump traces the
 * content.
 */
#include "ZYLOctetArray.h"

#include "ZYLDictionary.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLString.h"
#include "ZYLUuid.h"

#include <cstring>

ZYLImplementClass(ZYLOctetArray, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");

ZYLOctetArray::ZYLOctetArray(const unsigned char* iBytes, int iSize) {
  ZYLOMTrace(TraceCompo, "\n ZYLOctetArray::ZYLOctetArray (1) \n");
  SetTab(iBytes, iSize);
  ZYLOMTrace(TraceCompo, "\n    ZYLOctetArraySize = %d", static_cast<int>(_tabSize));
}

ZYLOctetArray::ZYLOctetArray(const ZYLOctetArray& iOther) : ZYLBaseUnknown(iOther) {
  ZYLOMTrace(TraceCompo, "\n ZYLOctetArray::ZYLOctetArray (2) \n");
  SetTab(iOther._tab, iOther._tabSize);
  ZYLOMTrace(TraceCompo, "\n    ZYLOctetArraySize = %d", static_cast<int>(_tabSize));
}

// A sequence that is too long is not reported: the array just stays empty.
ZYLOctetArray::ZYLOctetArray(const _SEQUENCE_octet& iBytes) {
  ZYLOMTrace(TraceCompo, "\n ZYLOctetArray::ZYLOctetArray (3) \n");
  // A sequence longer than an int can count cannot be held.
  if (iBytes.length() <= static_cast<uint32_t>(INT32_MAX))
    SetTab(iBytes.buffer(), static_cast<int>(iBytes.length()));
  ZYLOMTrace(TraceCompo, "\n    ZYLOctetArraySize = %d", static_cast<int>(_tabSize));
}

ZYLOctetArray::~ZYLOctetArray() {
  delete[] _tab;
  _tab = nullptr;
  _tabSize = 0;
}

ZYLOctetArray& ZYLOctetArray::operator=(const ZYLOctetArray& iOther) {
  ZYLOMTrace(TraceCompo, "\n ZYLOctetArray::operator = \n");
  if (this != &iOther) SetTab(iOther._tab, iOther._tabSize);
  return *this;
}

void ZYLOctetArray::SetTab(const unsigned char* iBytes, int iSize) {
  unsigned char* bytes = nullptr;
  int32_t size = 0;
  if (iSize > 0 && iBytes) {
    // The copy is made before the old bytes are freed, so iBytes may point into this very array:
    // with 8 bytes held, SetTab(GetTab() + 4, 4) keeps the last four. If the allocation throws,
    // the old content is still in place.
    bytes = new unsigned char[static_cast<size_t>(iSize)];
    std::memcpy(bytes, iBytes, static_cast<size_t>(iSize));
    size = iSize;
  }
  delete[] _tab;
  _tab = bytes;
  _tabSize = size;
}

_SEQUENCE_octet ZYLOctetArray::GetSequence() const {
  if (_tabSize <= 0 || !_tab) return {};
  return _SEQUENCE_octet(static_cast<uint32_t>(_tabSize), _tab);
}

void ZYLOctetArray::Dump() {
  // Tested here as well as in ZYLOMTrace, to avoid building the identifier's text for a channel
  // that is off.
  if (!TraceCompo || !TraceCompo->IsActive()) return;
  ZYLOMTrace(TraceCompo, "\n ZYLOctetArray::Dump \n");
  ZYLOMTrace(TraceCompo, "\n          --> array size : %d ", static_cast<int>(_tabSize));
  // Only the length decides: 16 bytes of another kind are shown as an identifier too, and other
  // non-zero sizes get the size line alone.
  if (_tabSize == 16 && _tab) {
    ZYLOMTrace(TraceCompo, " It is a Uuid :  %s ", ZYLUuid(_tab).UUID_to_chaine().Std().c_str());
  } else if (_tabSize == 0) {
    ZYLOMTrace(TraceCompo, "\n !!! cannot decode ZYLOctetArray !!!\n");
  }
}
