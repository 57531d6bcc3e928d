#include "SdaiPrimitive.h"

#include "ZYLUnicodeString.h"

#include <cstring>
#include <utility>

SdaiString::SdaiString(const ZYLUnicodeString& iText) : _text(iText.Std()) {}

SdaiPrimitiveH::SdaiPrimitiveH(const SdaiPrimitiveH& iOther) : _code(iOther._code) {
  if (_code == SdaiTypeString) {
    _text = new std::string(*iOther._text);
  } else if (_code == SdaiTypeBinary) {
    _bytes = new std::vector<uint8_t>(*iOther._bytes);
  } else {
    CopyWord(iOther);
  }
}

SdaiPrimitiveH::SdaiPrimitiveH(SdaiPrimitiveH&& iOther) noexcept : _code(iOther._code) {
  CopyWord(iOther);
  iOther._code = SdaiTypeUnset;
  iOther._int = 0;
}

SdaiPrimitiveH& SdaiPrimitiveH::operator=(const SdaiPrimitiveH& iOther) {
  if (this != &iOther) {
    SdaiPrimitiveH copy(iOther);
    *this = std::move(copy);
  }
  return *this;
}

SdaiPrimitiveH& SdaiPrimitiveH::operator=(SdaiPrimitiveH&& iOther) noexcept {
  if (this != &iOther) {
    Release();
    _code = iOther._code;
    CopyWord(iOther);
    iOther._code = SdaiTypeUnset;
    iOther._int = 0;
  }
  return *this;
}

// The whole word, whichever member of the union it holds.
void SdaiPrimitiveH::CopyWord(const SdaiPrimitiveH& iOther) {
  std::memcpy(static_cast<void*>(&_int), static_cast<const void*>(&iOther._int), sizeof(SdaiReal));
}

void SdaiPrimitiveH::Release() {
  if (_code == SdaiTypeString) delete _text;
  if (_code == SdaiTypeBinary) delete _bytes;
  _code = SdaiTypeUnset;
  _int = 0;
}

const std::string& SdaiPrimitiveH::GetStdString() const {
  static const std::string empty;
  return _code == SdaiTypeString ? *_text : empty;
}

const std::vector<uint8_t>& SdaiPrimitiveH::GetBytes() const {
  static const std::vector<uint8_t> empty;
  return _code == SdaiTypeBinary ? *_bytes : empty;
}

SdaiPrimitiveH::SdaiPrimitiveH(SdaiLogical iValue) : _code(SdaiTypeLogical) {
  _int = iValue == sdaiLTRUE ? sdaiLTRUE : (iValue == sdaiLFALSE ? sdaiLFALSE : sdaiUNKNOWN);
}

SdaiPrimitiveH::SdaiPrimitiveH(SdaiEntityInstance* iValue) {
  _int = 0;
  if (iValue) {
    _code = SdaiTypeInstance;
    _instance = iValue;
  }
}

SdaiPrimitiveH::SdaiPrimitiveH(SdaiAggrInstance* iValue) {
  _int = 0;
  if (iValue) {
    _code = SdaiTypeAggregate;
    _aggr = iValue;
  }
}

void SdaiPrimitiveH::Unset() { Release(); }

SdaiLogical SdaiPrimitiveH::GetLogical() const {
  if (_code != SdaiTypeLogical) return sdaiLFALSE;
  return static_cast<SdaiLogical>(_int);
}

bool operator==(const SdaiPrimitiveH& a, const SdaiPrimitiveH& b) {
  if (a._code != b._code) return false;
  switch (a._code) {
    case SdaiTypeUnset: return true;
    case SdaiTypeInteger:
    case SdaiTypeBoolean:
    case SdaiTypeLogical: return a._int == b._int;
    case SdaiTypeReal: return a._real == b._real;
    case SdaiTypeString: return *a._text == *b._text;
    case SdaiTypeBinary: return *a._bytes == *b._bytes;
    case SdaiTypeInstance: return a._instance == b._instance;
    case SdaiTypeAggregate: return a._aggr == b._aggr;
    default: return false;
  }
}
