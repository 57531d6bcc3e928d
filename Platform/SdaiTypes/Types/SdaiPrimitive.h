// Values of the SDAI run time: texts, binaries, booleans, logicals and the
// tagged primitive value SdaiPrimitiveH that every attribute and aggregate
// member passes through.
//
// Lifetime: a primitive's text or bytes are an immutable payload that its
// copies share (a reference count, atomic so that copies of one value may be
// made and dropped on several threads); the last copy to go frees it, and
// giving a primitive a new value makes a new payload. A text or byte
// pointer handed out by a getter stays valid as long as the primitive it
// came from is alive and unchanged. Instance and aggregate values are not
// owned: they name run-time objects that live in their model or with their
// owner.
// Failures: a getter asked for a kind the value does not hold answers the
// empty value of that kind (0, "", null); nothing throws.
#ifndef SdaiPrimitive_h
#define SdaiPrimitive_h

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ZYLUnicodeString;
class SdaiEntityInstance;
class SdaiAggrInstance;
template <class T>
class SdaiSharedPayload;

// Underlying type codes of values and types.
enum SdaiTypeCode : int32_t {
  SdaiTypeUnset = 0,
  SdaiTypeInteger = 1,
  SdaiTypeReal = 2,
  SdaiTypeBoolean = 3,
  SdaiTypeLogical = 4,
  SdaiTypeString = 5,
  SdaiTypeBinary = 6,
  SdaiTypeInstance = 9,
  SdaiTypeAggregate = 10
};

enum SdaiBoolean : int32_t { sdaiFALSE = 0, sdaiTRUE = 1 };
enum SdaiLogical : int32_t { sdaiLFALSE = 0, sdaiLTRUE = 1, sdaiUNKNOWN = 3 };

using SdaiInteger = int32_t;
using SdaiReal = double;

// An 8-bit (UTF-8) text.
class SdaiString {
 public:
  SdaiString() = default;
  SdaiString(const char* iText) : _text(iText ? iText : "") {}
  SdaiString(std::string iText) : _text(std::move(iText)) {}
  SdaiString(const ZYLUnicodeString& iText);
  const char* CastToChar() const { return _text.c_str(); }
  const std::string& Std() const { return _text; }
  bool IsEmpty() const { return _text.empty(); }
  friend bool operator==(const SdaiString& a, const SdaiString& b) { return a._text == b._text; }

 private:
  friend class SdaiPrimitiveH;  // takes a text given to it for good
  std::string _text;
};

// A byte string.
class SdaiBinary {
 public:
  SdaiBinary() = default;
  SdaiBinary(const uint8_t* iBytes, size_t iLength) : _bytes(iBytes, iBytes + iLength) {}
  explicit SdaiBinary(std::vector<uint8_t> iBytes) : _bytes(std::move(iBytes)) {}
  size_t Length() const { return _bytes.size(); }
  const uint8_t* Bytes() const { return _bytes.data(); }
  const std::vector<uint8_t>& Std() const { return _bytes; }
  bool IsEmpty() const { return _bytes.empty(); }
  friend bool operator==(const SdaiBinary& a, const SdaiBinary& b) { return a._bytes == b._bytes; }

 private:
  friend class SdaiPrimitiveH;  // takes bytes given to it for good
  std::vector<uint8_t> _bytes;
};

// 16 bytes: the type code and one word (a number, a pointer to a run-time
// object, or a shared text or byte string).
class SdaiPrimitiveH {
 public:
  SdaiPrimitiveH() { _int = 0; }
  SdaiPrimitiveH(SdaiInteger iValue) : _code(SdaiTypeInteger) { _int = iValue; }
  SdaiPrimitiveH(SdaiReal iValue) : _code(SdaiTypeReal) { _real = iValue; }
  SdaiPrimitiveH(SdaiBoolean iValue) : _code(SdaiTypeBoolean) { _int = iValue == sdaiFALSE ? 0 : 1; }
  SdaiPrimitiveH(SdaiLogical iValue);
  SdaiPrimitiveH(const SdaiString& iValue);
  // A text or byte string given for good becomes the payload itself.
  SdaiPrimitiveH(SdaiString&& iValue);
  SdaiPrimitiveH(const char* iValue);
  SdaiPrimitiveH(const SdaiBinary& iValue);
  SdaiPrimitiveH(SdaiBinary&& iValue);
  // Null instance or aggregate pointers give the unset value.
  SdaiPrimitiveH(SdaiEntityInstance* iValue);
  SdaiPrimitiveH(SdaiAggrInstance* iValue);
  // Copies and ends of values without a payload (most of them: numbers,
  // instances, aggregates) stay inline.
  SdaiPrimitiveH(const SdaiPrimitiveH& iOther) : _code(iOther._code) {
    CopyWord(iOther);
    if (HoldsPayload()) SharePayload();
  }
  SdaiPrimitiveH(SdaiPrimitiveH&& iOther) noexcept : _code(iOther._code) {
    CopyWord(iOther);
    iOther._code = SdaiTypeUnset;
    iOther._int = 0;
  }
  SdaiPrimitiveH& operator=(const SdaiPrimitiveH& iOther);
  SdaiPrimitiveH& operator=(SdaiPrimitiveH&& iOther) noexcept;
  ~SdaiPrimitiveH() {
    if (HoldsPayload()) ReleasePayload();
  }

  // 0 unset, else one of SdaiTypeCode.
  int32_t UnderlyingTypeCode() const { return _code; }
  bool exists() const { return _code != SdaiTypeUnset; }
  void Unset();

  SdaiInteger GetInteger() const { return _code == SdaiTypeInteger ? _int : 0; }
  SdaiReal GetReal() const { return _code == SdaiTypeReal ? _real : 0.0; }
  SdaiBoolean GetBoolean() const { return _code == SdaiTypeBoolean && _int ? sdaiTRUE : sdaiFALSE; }
  // 0, 1 or 3 (unknown); sdaiLFALSE when the value is not a logical.
  SdaiLogical GetLogical() const;
  // Valid while this value is alive and unchanged.
  const char* GetString() const { return GetStdString().c_str(); }
  const std::string& GetStdString() const;
  SdaiBinary GetBinary() const { return SdaiBinary(GetBytes()); }
  const std::vector<uint8_t>& GetBytes() const;
  SdaiEntityInstance* GetInstance() const { return _code == SdaiTypeInstance ? _instance : nullptr; }
  SdaiAggrInstance* GetAggr() const { return _code == SdaiTypeAggregate ? _aggr : nullptr; }

  // Same kind and same value; instances and aggregates by identity; reals
  // compare exactly.
  friend bool operator==(const SdaiPrimitiveH& a, const SdaiPrimitiveH& b);
  friend bool operator!=(const SdaiPrimitiveH& a, const SdaiPrimitiveH& b) { return !(a == b); }

 private:
  bool HoldsPayload() const { return _code == SdaiTypeString || _code == SdaiTypeBinary; }
  void SharePayload();
  void ReleasePayload();
  void Release();
  // The whole word, whichever member of the union it holds.
  void CopyWord(const SdaiPrimitiveH& iOther) {
    std::memcpy(static_cast<void*>(&_int), static_cast<const void*>(&iOther._int), sizeof(SdaiReal));
  }
  int32_t _code = SdaiTypeUnset;
  union {
    SdaiInteger _int;
    SdaiReal _real;
    SdaiEntityInstance* _instance;
    SdaiAggrInstance* _aggr;
    SdaiSharedPayload<std::string>* _text;
    SdaiSharedPayload<std::vector<uint8_t>>* _bytes;
  };
};

#endif
