// Conversion of attribute and aggregate member values between the object
// modeler's tagged value (CORBAAny) and the SDAI primitive value.
//
// To SDAI (operator<< into a ZYLSDMValue): short and unsigned short are
// sign- or zero-extended integers, long and unsigned long their 32 bits,
// double a real, boolean a boolean, character and Unicode strings a string,
// octets a binary, an interface the SDAI instance behind its
// ZYLImplementationSDM, and a sequence of interfaces a new SDAI list of the
// instances behind them (stopping at the first member without one). Other
// kinds leave the target as it was.
// To the object modeler (operator>>): integer long, real double, boolean
// and logical a boolean value (logical unknown gives 2), string a
// character string (copied into the value), binary octets, an instance its
// SDM_AppInstance interface and an aggregate its SDM_AggrInstance one.
//
// Lifetime: a ZYLSDMValue owns the SDAI list that a sequence makes, so the
// list lives as long as the value that names it, and goes with it; the run
// time copies an aggregate's members when it is stored in an attribute.
// Failures: none reported; an unconvertible value leaves the target.
#ifndef ZYLSDMConvert_h
#define ZYLSDMConvert_h

#include "CORBAAny.h"
#include "SdaiPrimitive.h"

#include <memory>

class SdaiAggrInstance;
class SdaiAppInstance;

class ZYLSDMValue {
 public:
  ZYLSDMValue() = default;
  ~ZYLSDMValue();
  ZYLSDMValue(const ZYLSDMValue&) = delete;
  ZYLSDMValue& operator=(const ZYLSDMValue&) = delete;

  const SdaiPrimitiveH& Primitive() const { return _value; }
  SdaiPrimitiveH& Primitive() { return _value; }

 private:
  friend ZYLSDMValue& operator<<(ZYLSDMValue& oValue, const CORBAAny& iAny);
  // Declared after the value that may name it: the value goes first.
  std::unique_ptr<SdaiAggrInstance> _list;
  SdaiPrimitiveH _value;
};

ZYLSDMValue& operator<<(ZYLSDMValue& oValue, const CORBAAny& iAny);
const SdaiPrimitiveH& operator>>(const SdaiPrimitiveH& iValue, CORBAAny& oAny);

// The SDAI instance behind an object of the store (its ZYLImplementationSDM),
// or null.
SdaiAppInstance* ZYLSDMInstanceOf(const ZYLBaseUnknown* iObject);
// The SDAI object behind an object of the store, or null.
SdaiObject* ZYLSDMReferenceOf(const ZYLBaseUnknown* iObject);

#endif
