// The automation types that cross the scripting interfaces, as portable
// structs with the ownership rules scripts rely on:
// - BSTR: a counted UTF-16 string (its length in the four bytes before the
//   text, a terminating zero after it). A BSTR handed out is the caller's,
//   freed with SysFreeString; null reads as the empty string.
// - VARIANT: a tagged value (vt). VariantClear frees what it holds (a BSTR,
//   a reference on an object, an array); VariantCopy copies deeply.
// - SAFEARRAY: a one-dimensional array with a lower bound (0 for the
//   vectors made here); indexes are 0-based from that bound. Its elements
//   are VARIANTs of the array's type (VT_VARIANT: of any type).
// - DISPPARAMS: the arguments of a call by name, in call order (first
//   argument first).
// - IEnumVARIANT / ZYLEnumDisp: the enumerator a collection hands out; it
//   takes the references of the objects it is given over; a null member
//   is an empty entry.
// Failures are statuses: E_INVALIDARG for a null or ill-typed argument,
// DISP_E_BADINDEX outside an array, DISP_E_TYPEMISMATCH for a value that
// does not convert.
#ifndef ZYLAutomation_h
#define ZYLAutomation_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

#include <any>
#include <cstdint>
#include <vector>

using OLECHAR = char16_t;
using BSTR = OLECHAR*;
using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_UI1 = 17,
  VT_ARRAY = 0x2000
};

inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
inline constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);

// Strings. SysAllocString(null) and SysAllocStringLen(null, n) give an
// empty string (n zero characters for the second); SysFreeString(null) and
// SysStringLen(null) (0) are allowed.
BSTR SysAllocString(const OLECHAR* iText);
BSTR SysAllocStringLen(const OLECHAR* iText, uint32_t iLength);
void SysFreeString(BSTR iString);
uint32_t SysStringLen(const OLECHAR* iString);
// A new BSTR of the string's text (the caller's); E_INVALIDARG for a null
// output.
HRESULT ConvertToBSTR(const ZYLUnicodeString& iText, BSTR* oString);
// The BSTR's text (null: empty).
void BuildFromBSTR(const OLECHAR* iString, ZYLUnicodeString& oText);

struct SAFEARRAY;

struct VARIANT {
  VARTYPE vt;
  union {
    int16_t iVal;
    int32_t lVal;
    uint8_t bVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    ZYLBaseUnknown* punkVal;
    ZYLBaseUnknown* pdispVal;
    SAFEARRAY* parray;
  };
};

void VariantInit(VARIANT* ioValue);
// Frees what the value holds and leaves it VT_EMPTY; null: E_INVALIDARG.
HRESULT VariantClear(VARIANT* ioValue);
// Clears oTarget, then copies iSource deeply into it (a new BSTR, a new
// reference, a new array).
HRESULT VariantCopy(VARIANT* oTarget, const VARIANT* iSource);

// A variant of an integer, real, boolean, string or object; the owner
// clears it. The object constructor takes a reference.
VARIANT ZYLMakeVariant(int32_t iValue);
VARIANT ZYLMakeVariant(double iValue);
VARIANT ZYLMakeBoolVariant(bool iValue);
VARIANT ZYLMakeVariant(const ZYLUnicodeString& iText);
VARIANT ZYLMakeVariant(ZYLBaseUnknown* iObject);
// Reads a variant as a number (VT_I2, VT_I4, VT_UI1, VT_BOOL, VT_R8 convert
// one into the other); DISP_E_TYPEMISMATCH for anything else.
HRESULT ZYLVariantToInteger(const VARIANT& iValue, int32_t& oValue);
HRESULT ZYLVariantToDouble(const VARIANT& iValue, double& oValue);

// The platform's any value (int, int32_t, short, double, float, bool,
// ZYLUnicodeString, a counted object pointer) into a variant (cleared
// first); DISP_E_TYPEMISMATCH for an empty any or another type.
HRESULT ConvertAnyToVariant(const std::any& iValue, VARIANT& oValue);

// Arrays. SafeArrayCreateVector gives a vector of iCount elements of type
// iType (VT_I4, VT_R8, VT_BSTR, VT_DISPATCH, VT_VARIANT ...), set to
// zero/empty, from the lower bound iLower; the owner destroys it.
SAFEARRAY* SafeArrayCreateVector(VARTYPE iType, int32_t iLower, uint32_t iCount);
HRESULT SafeArrayDestroy(SAFEARRAY* iArray);
HRESULT SafeArrayGetLBound(const SAFEARRAY* iArray, uint32_t iDim, int32_t* oBound);
HRESULT SafeArrayGetUBound(const SAFEARRAY* iArray, uint32_t iDim, int32_t* oBound);
HRESULT SafeArrayGetVartype(const SAFEARRAY* iArray, VARTYPE* oType);
// The element at an index as a variant copy (the caller clears it).
HRESULT ZYLSafeArrayGetVariant(const SAFEARRAY* iArray, int32_t iIndex, VARIANT& oValue);
// Stores a copy of the value at the index; the value must be of the
// array's type (any for VT_VARIANT; numbers convert between VT_I4 and
// VT_R8), else DISP_E_TYPEMISMATCH.
HRESULT InsertInVariantArray(SAFEARRAY* iArray, int32_t iIndex, const VARIANT& iValue);

// Call-by-name arguments, in call order.
struct DISPPARAMS {
  VARIANT* rgvarg = nullptr;
  int32_t* rgdispidNamedArgs = nullptr;
  uint32_t cArgs = 0;
  uint32_t cNamedArgs = 0;
};
inline constexpr uint16_t DISPATCH_METHOD = 1;
inline constexpr uint16_t DISPATCH_PROPERTYGET = 2;
inline constexpr uint16_t DISPATCH_PROPERTYPUT = 4;

// The enumerator of a collection's members.
class IEnumVARIANT : public ZYLBaseUnknown {
  ZYLDeclareInterface(IEnumVARIANT);

 public:
  // Up to iCount members from the current position into oValues (each a
  // VT_DISPATCH with a reference for the caller, null for an empty entry);
  // S_FALSE when fewer came.
  virtual HRESULT Next(uint32_t iCount, VARIANT* oValues, uint32_t* oFetched) = 0;
  virtual HRESULT Skip(uint32_t iCount) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumVARIANT** oEnum) = 0;
};
ZYLDeclareHandler(IEnumVARIANT);

// The enumerator over a list of objects, taking over the references it is
// given and releasing them when it dies. A null member is an empty entry
// (a VT_DISPATCH null), so the entries match the collection's count.
class ZYLEnumDisp : public IEnumVARIANT {
  ZYLDeclareClass;

 public:
  explicit ZYLEnumDisp(std::vector<ZYLBaseUnknown*> iAdopted = {});
  ~ZYLEnumDisp() override;
  ZYLEnumDisp(const ZYLEnumDisp&) = delete;
  ZYLEnumDisp& operator=(const ZYLEnumDisp&) = delete;
  HRESULT QueryInterface(const IID& iIID, void** oPtr) override;
  HRESULT Next(uint32_t iCount, VARIANT* oValues, uint32_t* oFetched) override;
  HRESULT Skip(uint32_t iCount) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumVARIANT** oEnum) override;

 private:
  std::vector<ZYLBaseUnknown*> _members;
  size_t _next = 0;
};

#endif
