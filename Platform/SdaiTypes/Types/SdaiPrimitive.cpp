#include "SdaiPrimitive.h"

#include "ZYLUnicodeString.h"

SdaiString::SdaiString(const ZYLUnicodeString& iText) : _text(iText.Std()) {}

SdaiPrimitiveH::SdaiPrimitiveH(SdaiLogical iValue) : _code(SdaiTypeLogical) {
  _int = iValue == sdaiLTRUE ? sdaiLTRUE : (iValue == sdaiLFALSE ? sdaiLFALSE : sdaiUNKNOWN);
}

SdaiPrimitiveH::SdaiPrimitiveH(SdaiEntityInstance* iValue) {
  if (iValue) {
    _code = SdaiTypeInstance;
    _instance = iValue;
  }
}

SdaiPrimitiveH::SdaiPrimitiveH(SdaiAggrInstance* iValue) {
  if (iValue) {
    _code = SdaiTypeAggregate;
    _aggr = iValue;
  }
}

void SdaiPrimitiveH::Unset() {
  _code = SdaiTypeUnset;
  _int = 0;
  _text.clear();
  _bytes.clear();
}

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
    case SdaiTypeString: return a._text == b._text;
    case SdaiTypeBinary: return a._bytes == b._bytes;
    case SdaiTypeInstance: return a._instance == b._instance;
    case SdaiTypeAggregate: return a._aggr == b._aggr;
    default: return false;
  }
}
