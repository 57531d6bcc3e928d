// A single value of one basic kind (real, boolean, octet, string, integer)
// belonging to a feature, with a set/unset state. The feature lists keep
// their elements of basic kinds as such values.
//
// Layout: the kind (6 bits), the set flag (1 bit), the value (a double, an
// int, one byte, or a string owned by the value and made empty at
// construction for kind tk_string), and the owner (not counted).
//
// Failures: a setter or getter of another kind, a getter on an unset value,
// and DumpValue of a set value of another kind raise ZYLSpecInputError
// TypeMismatch from "ZYLSpecSimple"; the value is unchanged. The kind
// constructor refuses tk_specobject, tk_list and tk_component the same way.
// Lifetime: reference counted like every spec object; remove and
// PhysicalRemove let go of the string.
#ifndef ZYLSpecSimple_h
#define ZYLSpecSimple_h

#include "ZYLSpecRoot.h"
#include "ZYLSpecValRoot.h"

class ZYLSpecObject;
class ZYLNotification;

class ZYLSpecSimple : public ZYLSpecRoot {
  ZYLDeclareClass;

 public:
  ZYLSpecSimple(int iKind, ZYLSpecObject* iOwner);
  // The same kind as iOther; its value copied when it is set.
  ZYLSpecSimple(const ZYLSpecSimple& iOther, ZYLSpecObject* iOwner);
  // The argument matching the kind is stored when iSet is true.
  ZYLSpecSimple(int iKind, ZYLSpecObject* iOwner, double iReal, int iInteger, unsigned char iOctet,
                unsigned char iBoolean, const ZYLUnicodeString& iString, unsigned char iSet);
  ~ZYLSpecSimple() override;
  // Leaves the value unchanged.
  ZYLSpecSimple& operator=(const ZYLSpecSimple&) { return *this; }

  int GetKind() const { return _kind; }
  ZYLSpecObject* GetOwner() const { return _owner; }
  void SetDatasAfterLoad(ZYLSpecObject* iOwner) { _owner = iOwner; }
  int IsASimple() const override { return 1; }

  unsigned char TestAttributeValue() const { return _set; }
  void UnsetAttributeValue(int = 0) { _set = 0; }
  void SetValuateFlag(const unsigned char& iFlag) { _set = iFlag & 1; }

  void SetDouble(double iValue);
  void SetInteger(int iValue);
  void SetBoolean(unsigned char iValue);
  void SetOctet(unsigned char iValue);
  void SetString(const ZYLUnicodeString& iValue);
  double GetDouble() const;
  int GetInteger() const;
  unsigned char GetBoolean() const;
  unsigned char GetOctet() const;
  ZYLUnicodeString GetString() const;

  // "Unset", or the value as text ("%g", "TRUE"/"FALSE", "%d", the string).
  virtual ZYLUnicodeString DumpValue() const;
  // Propagates nothing (a line on "SpecEvents" when it is on).
  virtual void Propagate(const char* iEvent, ZYLNotification* iNotification, ZYLSpecRoot* iOrigin);

  void remove(int iMode = 0, int iUnused = 0);
  void PhysicalRemove(int iUnused = 0);
  int GetSizeInBytes() const;

 private:
  // Raises TypeMismatch unless the kind is iKind (and, for reads, set).
  void Check(int iKind, bool iRead, int iLine) const;
  void FreeString();

  uint8_t _kind : 6;
  uint8_t _set : 1;
  union {
    double _real;
    int _integer;
    unsigned char _byte;
    ZYLUnicodeString* _string;
  } _value;
  ZYLSpecObject* _owner;  // not counted
};

#endif
