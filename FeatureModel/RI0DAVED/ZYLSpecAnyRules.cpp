/*
 * Converts between C scalar types and the kind of a target, through the target's own setters and
 * getters. Each write first gives an "any" target a kind suited to the value, then switches on the
 * resulting kind; reads do not retype, so an "any" target is refused by them. Narrowing reads go
 * through GetLong and then check the smaller range.
 */
#include "ZYLSpecAnyRules.h"

#include "ZYLSpecValRoot.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace ZYLSpecAnyRules {

namespace {
constexpr double kIntMin = static_cast<double>(std::numeric_limits<int32_t>::min());
constexpr double kIntMax = static_cast<double>(std::numeric_limits<int32_t>::max());

// The kind after the retyping of an "any" value to iKind.
int KindFor(ZYLSpecAnyTarget& ioTarget, int iKind) {
  // The kind is asked again after Retype, so the callers switch on what the target really became.
  if (ioTarget.Kind() == tk_any) ioTarget.Retype(iKind);
  return ioTarget.Kind();
}

// long may be 64 bits wide, so the range is tested before the cast to int.
bool FitsInt(long iValue) {
  return iValue >= std::numeric_limits<int32_t>::min() && iValue <= std::numeric_limits<int32_t>::max();
}
}  // namespace

bool Truncate(double iValue, long& oValue) {
  // NaN compares false with both bounds and would pass the range test below, leading to an
  // undefined cast.
  if (std::isnan(iValue)) return false;
  const double t = std::trunc(iValue);
  // The bounds apply after truncation: 2147483647.9 becomes 2147483647 and is accepted,
  // 2147483648.0 is refused. oValue is untouched on refusal.
  if (t < kIntMin || t > kIntMax) return false;
  oValue = static_cast<long>(t);
  return true;
}

HRESULT SetLong(ZYLSpecAnyTarget& ioTarget, long iValue) {
  switch (KindFor(ioTarget, tk_integer)) {
    case tk_real:
      ioTarget.SetDouble(static_cast<double>(iValue));
      return S_OK;
    case tk_boolean:
      // A boolean takes exactly 0 or 1; 2 is refused rather than read as true.
      if (iValue != 0 && iValue != 1) return E_FAIL;
      ioTarget.SetBoolean(static_cast<unsigned char>(iValue));
      return S_OK;
    case tk_integer:
      if (!FitsInt(iValue)) return E_FAIL;
      ioTarget.SetInteger(static_cast<int>(iValue));
      return S_OK;
    default:
      return E_FAIL;
  }
}

HRESULT SetDouble(ZYLSpecAnyTarget& ioTarget, double iValue) {
  switch (KindFor(ioTarget, tk_real)) {
    case tk_real:
      ioTarget.SetDouble(iValue);
      return S_OK;
    case tk_boolean:
      // NaN differs from both constants and is refused here too.
      if (iValue != 0.0 && iValue != 1.0) return E_FAIL;
      ioTarget.SetBoolean(iValue == 1.0 ? 1 : 0);
      return S_OK;
    case tk_integer: {
      long value = 0;
      if (!Truncate(iValue, value)) return E_FAIL;
      ioTarget.SetInteger(static_cast<int>(value));
      return S_OK;
    }
    default:
      return E_FAIL;
  }
}

HRESULT SetOctet(ZYLSpecAnyTarget& ioTarget, unsigned char iValue) {
  // An "any" target becomes boolean for 0 or 1 and octet from 2 up, so the first value written
  // fixes the kind.
  switch (KindFor(ioTarget, iValue <= 1 ? tk_boolean : tk_octet)) {
    case tk_boolean:
      ioTarget.SetBoolean(iValue);
      return S_OK;
    case tk_octet:
      ioTarget.SetOctet(iValue);
      return S_OK;
    default:
      return E_FAIL;
  }
}

HRESULT SetString(ZYLSpecAnyTarget& ioTarget, const ZYLUnicodeString& iValue) {
  // The resulting kind is not tested: the answer is S_OK unless the target's SetString raises.
  KindFor(ioTarget, tk_string);
  ioTarget.SetString(iValue);
  return S_OK;
}

HRESULT GetLong(ZYLSpecAnyTarget& iTarget, long& oValue) {
  switch (iTarget.Kind()) {
    case tk_real:
      // The fraction is dropped: -2.7 reads as -2.
      return Truncate(iTarget.GetDouble(), oValue) ? S_OK : E_FAIL;
    case tk_boolean:
      oValue = iTarget.GetBoolean() ? 1 : 0;
      return S_OK;
    case tk_integer:
      oValue = iTarget.GetInteger();
      return S_OK;
    default:
      return E_FAIL;
  }
}

HRESULT GetDouble(ZYLSpecAnyTarget& iTarget, double& oValue) {
  switch (iTarget.Kind()) {
    case tk_real:
      oValue = iTarget.GetDouble();
      return S_OK;
    case tk_boolean:
      oValue = iTarget.GetBoolean() ? 1.0 : 0.0;
      return S_OK;
    case tk_integer:
      oValue = iTarget.GetInteger();
      return S_OK;
    default:
      return E_FAIL;
  }
}

HRESULT GetOctet(ZYLSpecAnyTarget& iTarget, unsigned char& oValue) {
  switch (iTarget.Kind()) {
    case tk_boolean:
      oValue = iTarget.GetBoolean();
      return S_OK;
    case tk_octet:
      oValue = iTarget.GetOctet();
      return S_OK;
    default:
      return E_FAIL;
  }
}

HRESULT GetInt(ZYLSpecAnyTarget& iTarget, int& oValue) {
  long value = 0;
  const HRESULT hr = GetLong(iTarget, value);
  if (FAILED(hr)) return hr;
  if (!FitsInt(value)) return E_FAIL;
  oValue = static_cast<int>(value);
  return S_OK;
}

HRESULT GetShort(ZYLSpecAnyTarget& iTarget, short& oValue) {
  long value = 0;
  const HRESULT hr = GetLong(iTarget, value);
  if (FAILED(hr)) return hr;
  // A real of 40000.5 passes GetLong as 40000 but exceeds a 16-bit short, so it gives E_FAIL and
  // leaves oValue alone.
  if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max()) return E_FAIL;
  oValue = static_cast<short>(value);
  return S_OK;
}

}  // namespace ZYLSpecAnyRules
