// The conversion rules of the generic value view (ZYLIAny) over a value of a
// feature attribute kind, used by the attribute's view (ZYLSpecAttrAnyExt);
// free typed values (ZYLSpecValue) truncate reals the same way.
//
// A target (ZYLSpecAnyTarget) is the value written or read: its kind (for a
// list, the element kind), a retyping of the "any" kind before the first
// write, and one setter and one getter per scalar kind. The rules answer
// S_OK when they wrote or read, E_FAIL for a refused kind or a value the
// kind cannot hold. Reals reach integers truncated toward zero; NaN and
// values outside the signed 32-bit range are refused (E_FAIL), never
// converted. Errors raised by the target pass through.
#ifndef ZYLSpecAnyRules_h
#define ZYLSpecAnyRules_h

#include "ZYLIAny.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTypes.h"
#include "ZYLUnicodeString.h"

class ZYLSpecAnyTarget {
 public:
  virtual ~ZYLSpecAnyTarget() = default;
  // The kind written or read (the element kind for a list).
  virtual int Kind() = 0;
  // Retypes a value of kind "any" before its first write.
  virtual void Retype(int iKind) = 0;
  virtual void SetDouble(double iValue) = 0;
  virtual void SetInteger(int iValue) = 0;
  virtual void SetBoolean(unsigned char iValue) = 0;
  virtual void SetOctet(unsigned char iValue) = 0;
  virtual void SetString(const ZYLUnicodeString& iValue) = 0;
  virtual double GetDouble() = 0;
  virtual int GetInteger() = 0;
  virtual unsigned char GetBoolean() = 0;
  virtual unsigned char GetOctet() = 0;
  virtual ZYLUnicodeString GetString() = 0;
};

namespace ZYLSpecAnyRules {
// The real truncated toward zero into oValue: false for NaN and for values
// outside the signed 32-bit range.
bool Truncate(double iValue, long& oValue);
HRESULT SetLong(ZYLSpecAnyTarget& ioTarget, long iValue);
HRESULT SetDouble(ZYLSpecAnyTarget& ioTarget, double iValue);
HRESULT SetOctet(ZYLSpecAnyTarget& ioTarget, unsigned char iValue);
HRESULT SetString(ZYLSpecAnyTarget& ioTarget, const ZYLUnicodeString& iValue);
HRESULT GetLong(ZYLSpecAnyTarget& iTarget, long& oValue);
HRESULT GetDouble(ZYLSpecAnyTarget& iTarget, double& oValue);
HRESULT GetOctet(ZYLSpecAnyTarget& iTarget, unsigned char& oValue);
// Narrowings of GetLong: E_FAIL when the value does not fit.
HRESULT GetInt(ZYLSpecAnyTarget& iTarget, int& oValue);
HRESULT GetShort(ZYLSpecAnyTarget& iTarget, short& oValue);

// Copies the scalar value of iValue, of kind iKind (real, boolean, octet,
// string or integer), into ioTo through its Set of the matching C type:
// E_FAIL when iValue cannot be read, E_NOTIMPL for any other kind.
template <class To>
HRESULT CopyScalar(ZYLIAny* iValue, int iKind, To& ioTo) {
  switch (iKind) {
    case tk_real: {
      double v = 0;
      return FAILED(iValue->Get(v)) ? E_FAIL : ioTo.Set(v);
    }
    case tk_boolean:
    case tk_octet: {
      unsigned char v = 0;
      return FAILED(iValue->Get(v)) ? E_FAIL : ioTo.Set(v);
    }
    case tk_string: {
      ZYLUnicodeString v;
      return FAILED(iValue->Get(v)) ? E_FAIL : ioTo.Set(v);
    }
    case tk_integer: {
      long v = 0;
      return FAILED(iValue->Get(v)) ? E_FAIL : ioTo.Set(v);
    }
    default:
      return E_NOTIMPL;
  }
}
}  // namespace ZYLSpecAnyRules

#endif
