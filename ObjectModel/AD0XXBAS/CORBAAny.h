// The object modeler's tagged value: one value of a small set of basic kinds.
#ifndef CORBAAny_h
#define CORBAAny_h

#include "ZYLBaseUnknown.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

// Declared ahead because the class takes its own sequence type in its members.
class CORBAAny;
using _SEQUENCE_CORBAAny = ZYLSequence<CORBAAny>;

// A copyable holder of one value. The kind says what the untyped pointer leads to, and the flag
// whether the holder must free it, so the three fields have to change together.
class CORBAAny {
 public:
  // The order matters: copying one holder into another takes tk_short to tk_unicode as the range
  // of kinds that StoreCopy can copy.
  enum TCKind : int32_t {
    tk_null = 0,
    tk_pointer = 1,
    tk_short = 2,
    tk_long = 3,
    tk_ushort = 4,
    tk_ulong = 5,
    tk_double = 6,
    tk_boolean = 7,
    tk_char = 8,
    tk_octet = 9,
    tk_interface = 10,
    tk_string = 11,
    tk_sequence = 12,
    tk_octets = 13,
    tk_unicode = 14
  };
  // A boolean and an octet are both uint8_t, so overloading could not tell them apart; the wrapper
  // type picks the kind on insertion.
  struct from_boolean {
    explicit from_boolean(uint8_t v) : val(v) {}
    uint8_t val;
  };
  struct from_char {
    explicit from_char(char v) : val(v) {}
    char val;
  };
  struct from_octet {
    explicit from_octet(uint8_t v) : val(v) {}
    uint8_t val;
  };
  // The counterpart for extraction: it holds a reference, so the caller's variable is written
  // through it.
  struct to_boolean {
    explicit to_boolean(uint8_t& r) : ref(r) {}
    uint8_t& ref;
  };
  struct to_char {
    explicit to_char(char& r) : ref(r) {}
    char& ref;
  };
  struct to_octet {
    explicit to_octet(uint8_t& r) : ref(r) {}
    uint8_t& ref;
  };

  CORBAAny();
  CORBAAny(TCKind iKind, void* iValue, uint8_t iRelease);
  CORBAAny(int16_t iValue);
  CORBAAny(uint16_t iValue);
  CORBAAny(int32_t iValue);
  CORBAAny(uint32_t iValue);
  CORBAAny(double iValue);
  CORBAAny(const char* iValue);
  CORBAAny(const ZYLUnicodeString& iValue);
  CORBAAny(ZYLBaseUnknown* iObject);
  CORBAAny(const CORBAAny& iOther);
  CORBAAny& operator=(const CORBAAny& iOther);
  ~CORBAAny();

  CORBAAny& operator<<(int16_t iValue);
  CORBAAny& operator<<(uint16_t iValue);
  CORBAAny& operator<<(int32_t iValue);
  CORBAAny& operator<<(uint32_t iValue);
  CORBAAny& operator<<(double iValue);
  CORBAAny& operator<<(from_boolean iValue);
  CORBAAny& operator<<(from_char iValue);
  CORBAAny& operator<<(from_octet iValue);
  CORBAAny& operator<<(const char* iValue);
  CORBAAny& operator<<(const ZYLUnicodeString& iValue);
  CORBAAny& operator<<(const _SEQUENCE_CORBAAny& iValue);
  CORBAAny& operator<<(const _SEQUENCE_octet& iValue);
  CORBAAny& operator<<(const CORBAAny& iOther);

  // Returns 1 only for the exact kind. With the other signedness of the same width the variable is
  // still written, but the result is 0.
  uint8_t operator>>(int16_t& oValue) const;
  uint8_t operator>>(uint16_t& oValue) const;
  uint8_t operator>>(int32_t& oValue) const;
  uint8_t operator>>(uint32_t& oValue) const;
  uint8_t operator>>(double& oValue) const;
  uint8_t operator>>(to_boolean oValue) const;
  uint8_t operator>>(to_char oValue) const;
  uint8_t operator>>(to_octet oValue) const;
  // A new copy (free() by the caller).
  uint8_t operator>>(char*& oValue) const;
  // Accepts tk_string as well as tk_unicode.
  uint8_t operator>>(ZYLUnicodeString& oValue) const;
  uint8_t operator>>(_SEQUENCE_CORBAAny& oValue) const;
  uint8_t operator>>(_SEQUENCE_octet& oValue) const;

  bool operator==(const CORBAAny& iOther) const;
  bool operator!=(const CORBAAny& iOther) const { return !(*this == iOther); }

  TCKind type() const { return _kind; }
  const void* value() const;
  // A bare cast without a check: valid only when type() is tk_interface.
  operator const ZYLBaseUnknown*() const { return static_cast<const ZYLBaseUnknown*>(_value); }
  void replace(TCKind iKind, void* iValue, uint8_t iRelease);
  // Says nothing about an interface, whose reference is held whatever the flag is.
  uint8_t release() const { return _release; }

 protected:
  void ReleaseData();
  static void* CopyInterface(void* iObject);

 private:
  void StoreCopy(TCKind iKind, const void* iValue);
  TCKind _kind = tk_null;
  // Null is possible with any kind, for example after inserting a null string.
  void* _value = nullptr;
  // 1 when the value is freed with the holder; otherwise it is borrowed, interfaces excepted.
  uint8_t _release = 0;
};

class ZYLBaseUnknown;
template <class T>
class ZYLHandler;

// Conversions between sequences of interfaces and lists of objects.
ZYLListValZYLBaseUnknown_var& operator<<(ZYLListValZYLBaseUnknown_var& oList, const _SEQUENCE_CORBAAny& iSequence);
// Any kind but tk_sequence leaves the list unchanged.
ZYLListValZYLBaseUnknown_var& operator<<(ZYLListValZYLBaseUnknown_var& oList, const CORBAAny& iValue);
CORBAAny& operator<<(CORBAAny& oValue, const ZYLListValZYLBaseUnknown_var& iList);

#endif
