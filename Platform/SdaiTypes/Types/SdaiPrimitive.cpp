/*
 * Makes, shares, compares and frees the tagged primitive value. A text or byte string goes into a
 * counted heap object: a copy adds a count, a move passes the pointer on and leaves its source
 * unset, and the last release deletes it. The type code alone tells which member of the union is
 * live, so code and word must change together.
 */
#include "SdaiPrimitive.h"

#include "ZYLUnicodeString.h"

#include <atomic>
#include <utility>

// A text or byte string that the values holding it share; it never changes
// once made. The count starts at the one value that made it.
template <class T>
class SdaiSharedPayload {
 public:
  explicit SdaiSharedPayload(T iValue) : _value(std::move(iValue)) {}
  const T& Value() const { return _value; }
  // Copies only read the payload: a relaxed increment suffices. The last
  // release must see every earlier use before the payload goes.
  void Share() { _refs.fetch_add(1, std::memory_order_relaxed); }
  static void Release(SdaiSharedPayload* iPayload) {
    // fetch_sub answers the count before the subtraction, so 1 means this was the last holder.
    // With two holders the first release sees 2 and the second sees 1 and deletes.
    if (iPayload->_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete iPayload;
  }

 private:
  std::atomic<uint32_t> _refs{1};
  const T _value;
};

SdaiString::SdaiString(const ZYLUnicodeString& iText) : _text(iText.Std()) {}

SdaiPrimitiveH::SdaiPrimitiveH(const SdaiString& iValue) : _code(SdaiTypeString) {
  _text = new SdaiSharedPayload<std::string>(iValue.Std());
}

SdaiPrimitiveH::SdaiPrimitiveH(SdaiString&& iValue) : _code(SdaiTypeString) {
  _text = new SdaiSharedPayload<std::string>(std::move(iValue._text));
}

SdaiPrimitiveH::SdaiPrimitiveH(const char* iValue) : _code(SdaiTypeString) {
  _text = new SdaiSharedPayload<std::string>(iValue ? iValue : "");
}

SdaiPrimitiveH::SdaiPrimitiveH(const SdaiBinary& iValue) : _code(SdaiTypeBinary) {
  _bytes = new SdaiSharedPayload<std::vector<uint8_t>>(iValue.Std());
}

SdaiPrimitiveH::SdaiPrimitiveH(SdaiBinary&& iValue) : _code(SdaiTypeBinary) {
  _bytes = new SdaiSharedPayload<std::vector<uint8_t>>(std::move(iValue._bytes));
}

SdaiPrimitiveH& SdaiPrimitiveH::operator=(const SdaiPrimitiveH& iOther) {
  if (this != &iOther) {
    // The copy takes its count before the old payload is released. If both sides share a payload
    // counted 2, it goes to 3, then back to 2, never to 0.
    SdaiPrimitiveH copy(iOther);
    *this = std::move(copy);
  }
  return *this;
}

SdaiPrimitiveH& SdaiPrimitiveH::operator=(SdaiPrimitiveH&& iOther) noexcept {
  if (this != &iOther) {
    // This must come before the new code and word are taken: afterwards the old pointer would be
    // lost and its payload leaked.
    Release();
    _code = iOther._code;
    CopyWord(iOther);
    iOther._code = SdaiTypeUnset;
    iOther._int = 0;
  }
  return *this;
}

void SdaiPrimitiveH::SharePayload() {
  if (_code == SdaiTypeString) _text->Share();
  if (_code == SdaiTypeBinary) _bytes->Share();
}

void SdaiPrimitiveH::ReleasePayload() {
  if (_code == SdaiTypeString) SdaiSharedPayload<std::string>::Release(_text);
  if (_code == SdaiTypeBinary) SdaiSharedPayload<std::vector<uint8_t>>::Release(_bytes);
}

void SdaiPrimitiveH::Release() {
  if (HoldsPayload()) ReleasePayload();
  _code = SdaiTypeUnset;
  _int = 0;
}

const std::string& SdaiPrimitiveH::GetStdString() const {
  // The getter answers a reference, so the empty text has to outlive the call.
  static const std::string empty;
  return _code == SdaiTypeString ? _text->Value() : empty;
}

const std::vector<uint8_t>& SdaiPrimitiveH::GetBytes() const {
  static const std::vector<uint8_t> empty;
  return _code == SdaiTypeBinary ? _bytes->Value() : empty;
}

SdaiPrimitiveH::SdaiPrimitiveH(SdaiLogical iValue) : _code(SdaiTypeLogical) {
  // A number that is neither true nor false is stored as unknown: 2 becomes 3.
  _int = iValue == sdaiLTRUE ? sdaiLTRUE : (iValue == sdaiLFALSE ? sdaiLFALSE : sdaiUNKNOWN);
}

SdaiPrimitiveH::SdaiPrimitiveH(SdaiEntityInstance* iValue) {
  // For a null pointer the code keeps its default, unset.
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
    // Copies sharing one payload are equal by pointer; the contents are compared only for separate
    // payloads.
    case SdaiTypeString: return a._text == b._text || a._text->Value() == b._text->Value();
    case SdaiTypeBinary: return a._bytes == b._bytes || a._bytes->Value() == b._bytes->Value();
    case SdaiTypeInstance: return a._instance == b._instance;
    case SdaiTypeAggregate: return a._aggr == b._aggr;
    default: return false;
  }
}
