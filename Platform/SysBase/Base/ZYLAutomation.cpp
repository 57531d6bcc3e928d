/*
 * Provides Automation strings, one-dimensional arrays, variants and an object enumerator on top of
 * malloc, std::vector and reference counts. A variant owns what it holds: VariantCopy duplicates
 * strings and arrays and adds a reference to objects, and VariantClear gives them back. Arrays
 * store variants and so rely on the same pair for their elements, which makes nested arrays work
 * by recursion. Except where a function initialises its target itself, the target must already be
 * a valid variant, because its old contents are released first.
 */
#include "ZYLAutomation.h"

#include "ZYLMetaClass.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

ZYLDefineInterface(IEnumVARIANT, {0x00020404, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}});
ZYLImplementClassNoCreate(ZYLEnumDisp, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");

// ---------------------------------------------------------------------------
// Strings: [uint32 length in bytes][text][0].
// ---------------------------------------------------------------------------

namespace {
constexpr size_t kPrefix = sizeof(uint32_t);

// Counts code units up to the terminating zero, so it is meant for plain text; a BSTR may contain
// zeros and has its length in the prefix.
uint32_t Length(const OLECHAR* iText) {
  uint32_t n = 0;
  if (iText)
    while (iText[n]) ++n;
  return n;
}
}  // namespace

// Answers a pointer to the text, four bytes into the block. For "ab" the block has 10 bytes: the
// prefix with the value 4, two code units and the final zero, which the prefix does not count. A
// null iText gives iLength zeros for the caller to fill in.
BSTR SysAllocStringLen(const OLECHAR* iText, uint32_t iLength) {
  auto* block = static_cast<char*>(std::malloc(kPrefix + (static_cast<size_t>(iLength) + 1) * sizeof(OLECHAR)));
  if (!block) return nullptr;
  const uint32_t bytes = iLength * static_cast<uint32_t>(sizeof(OLECHAR));
  std::memcpy(block, &bytes, kPrefix);
  auto* text = reinterpret_cast<BSTR>(block + kPrefix);
  if (iText)
    std::memcpy(text, iText, iLength * sizeof(OLECHAR));
  else
    std::memset(text, 0, iLength * sizeof(OLECHAR));
  text[iLength] = 0;
  return text;
}

// Null text gives an allocated string of length 0, not a null pointer.
BSTR SysAllocString(const OLECHAR* iText) { return SysAllocStringLen(iText, Length(iText)); }

// The block begins before the text, so free needs the address moved back by the prefix. Only
// strings made by the two functions above may be passed.
void SysFreeString(BSTR iString) {
  if (iString) std::free(reinterpret_cast<char*>(iString) - kPrefix);
}

// Reads the stored length instead of searching for a zero, so embedded zeros count. On text that
// did not come from SysAllocStringLen it would read whatever lies in front.
uint32_t SysStringLen(const OLECHAR* iString) {
  if (!iString) return 0;
  uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<const char*>(iString) - kPrefix, kPrefix);
  return bytes / static_cast<uint32_t>(sizeof(OLECHAR));
}

HRESULT ConvertToBSTR(const ZYLUnicodeString& iText, BSTR* oString) {
  if (!oString) return E_INVALIDARG;
  const std::u16string text = iText.ConvertToUTF16();
  *oString = SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()));
  return *oString ? S_OK : E_OUTOFMEMORY;
}

// Null and empty strings both give an empty text; the old contents of oText are dropped in either
// case.
void BuildFromBSTR(const OLECHAR* iString, ZYLUnicodeString& oText) {
  oText = ZYLUnicodeString();
  if (iString) oText.BuildFromUTF16(iString, static_cast<int>(SysStringLen(iString)));
}

// ---------------------------------------------------------------------------
// Arrays.
// ---------------------------------------------------------------------------

struct SAFEARRAY {
  VARTYPE _type = VT_VARIANT;
  int32_t _lower = 0;
  // Whatever _type says, each element is a full VARIANT with its own tag, and the array owns what
  // it refers to.
  std::vector<VARIANT> _items;
};

namespace {
// The zero value that fills a new array. It never owns anything, so SafeArrayCreateVector may copy
// it bit by bit into each element. Types outside the list give VT_EMPTY.
VARIANT EmptyOfType(VARTYPE iType) {
  VARIANT v;
  VariantInit(&v);
  switch (iType) {
    case VT_I2: v.vt = VT_I2; v.iVal = 0; break;
    case VT_I4: v.vt = VT_I4; v.lVal = 0; break;
    case VT_UI1: v.vt = VT_UI1; v.bVal = 0; break;
    case VT_R8: v.vt = VT_R8; v.dblVal = 0.0; break;
    case VT_BOOL: v.vt = VT_BOOL; v.boolVal = VARIANT_FALSE; break;
    case VT_BSTR: v.vt = VT_BSTR; v.bstrVal = nullptr; break;
    case VT_DISPATCH: v.vt = VT_DISPATCH; v.pdispVal = nullptr; break;
    case VT_UNKNOWN: v.vt = VT_UNKNOWN; v.punkVal = nullptr; break;
    default: break;
  }
  return v;
}

bool IsNumber(VARTYPE iType) {
  return iType == VT_I2 || iType == VT_I4 || iType == VT_UI1 || iType == VT_R8 || iType == VT_BOOL;
}

// The slot of an index, or null outside the array.
VARIANT* Slot(const SAFEARRAY* iArray, int32_t iIndex) {
  if (!iArray) return nullptr;
  // Subtracts in 64 bits, because an index near one end of the 32-bit range less a lower bound of
  // the opposite sign would overflow.
  const int64_t at = static_cast<int64_t>(iIndex) - iArray->_lower;
  if (at < 0 || at >= static_cast<int64_t>(iArray->_items.size())) return nullptr;
  return const_cast<VARIANT*>(&iArray->_items[static_cast<size_t>(at)]);
}
}  // namespace

SAFEARRAY* SafeArrayCreateVector(VARTYPE iType, int32_t iLower, uint32_t iCount) {
  auto* array = new (std::nothrow) SAFEARRAY;
  if (!array) return nullptr;
  array->_type = iType;
  array->_lower = iLower;
  array->_items.assign(iCount, EmptyOfType(iType));
  return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* iArray) {
  if (!iArray) return E_INVALIDARG;
  // Elements must be cleared by hand: deleting the vector alone would leak their strings, nested
  // arrays and object references.
  for (VARIANT& v : iArray->_items) VariantClear(&v);
  delete iArray;
  return S_OK;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* iArray, uint32_t iDim, int32_t* oBound) {
  if (!iArray || !oBound) return E_INVALIDARG;
  // Dimensions count from 1, and these arrays have just one.
  if (iDim != 1) return DISP_E_BADINDEX;
  *oBound = iArray->_lower;
  return S_OK;
}

// The bound is inclusive: lower bound 1 and three elements give 3. An empty array answers one less
// than its lower bound, so a loop from lower to upper runs zero times.
HRESULT SafeArrayGetUBound(const SAFEARRAY* iArray, uint32_t iDim, int32_t* oBound) {
  if (!iArray || !oBound) return E_INVALIDARG;
  if (iDim != 1) return DISP_E_BADINDEX;
  *oBound = iArray->_lower + static_cast<int32_t>(iArray->_items.size()) - 1;
  return S_OK;
}

HRESULT SafeArrayGetVartype(const SAFEARRAY* iArray, VARTYPE* oType) {
  if (!iArray || !oType) return E_INVALIDARG;
  *oType = iArray->_type;
  return S_OK;
}

HRESULT ZYLSafeArrayGetVariant(const SAFEARRAY* iArray, int32_t iIndex, VARIANT& oValue) {
  if (!iArray) return E_INVALIDARG;
  const VARIANT* slot = Slot(iArray, iIndex);
  if (!slot) return DISP_E_BADINDEX;
  // oValue is treated as uninitialised, since VariantCopy would otherwise try to release whatever
  // bits it held. A caller must therefore clear an old value itself.
  VariantInit(&oValue);
  return VariantCopy(&oValue, slot);
}

HRESULT InsertInVariantArray(SAFEARRAY* iArray, int32_t iIndex, const VARIANT& iValue) {
  if (!iArray) return E_INVALIDARG;
  VARIANT* slot = Slot(iArray, iIndex);
  if (!slot) return DISP_E_BADINDEX;
  // An array of variants takes any value and a typed array its own type; both get a copy, so the
  // caller keeps ownership of iValue.
  if (iArray->_type == VT_VARIANT || iArray->_type == iValue.vt) return VariantCopy(slot, &iValue);
  // Between number types the value is converted to the array's type, so that each element's tag
  // keeps matching _type. Strings and objects are never converted.
  if (IsNumber(iArray->_type) && IsNumber(iValue.vt)) {
    if (iArray->_type == VT_R8) {
      double d = 0;
      ZYLVariantToDouble(iValue, d);
      VariantClear(slot);
      *slot = ZYLMakeVariant(d);
      return S_OK;
    }
    int32_t n = 0;
    if (iValue.vt == VT_R8) return DISP_E_TYPEMISMATCH;  // no silent truncation
    ZYLVariantToInteger(iValue, n);
    VARIANT v = EmptyOfType(iArray->_type);
    switch (iArray->_type) {
      case VT_I2: v.iVal = static_cast<int16_t>(n); break;
      case VT_UI1: v.bVal = static_cast<uint8_t>(n); break;
      // Any nonzero number becomes VARIANT_TRUE: 5 is stored as true.
      case VT_BOOL: v.boolVal = n ? VARIANT_TRUE : VARIANT_FALSE; break;
      default: v.lVal = n; break;
    }
    VariantClear(slot);
    *slot = v;
    return S_OK;
  }
  return DISP_E_TYPEMISMATCH;
}

// ---------------------------------------------------------------------------
// Variants.
// ---------------------------------------------------------------------------

void VariantInit(VARIANT* ioValue) {
  if (!ioValue) return;
  std::memset(static_cast<void*>(ioValue), 0, sizeof(VARIANT));
  ioValue->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* ioValue) {
  if (!ioValue) return E_INVALIDARG;
  // The array flag is combined with the element type in vt, so it must be tested before the
  // switch, whose cases would not match.
  if (ioValue->vt & VT_ARRAY) {
    if (ioValue->parray) SafeArrayDestroy(ioValue->parray);
  } else {
    switch (ioValue->vt) {
      case VT_BSTR: SysFreeString(ioValue->bstrVal); break;
      case VT_DISPATCH:
      case VT_UNKNOWN:
        // Both object types are released through punkVal, which shares its storage with pdispVal.
        if (ioValue->punkVal) ioValue->punkVal->Release();
        break;
      default: break;
    }
  }
  // Leaves VT_EMPTY behind, so clearing the same variant twice does not release its contents
  // twice.
  VariantInit(ioValue);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* oTarget, const VARIANT* iSource) {
  if (!oTarget || !iSource) return E_INVALIDARG;
  // Without this test the clearing below would destroy the source of a self-copy.
  if (oTarget == iSource) return S_OK;
  VariantClear(oTarget);
  if (iSource->vt & VT_ARRAY) {
    const SAFEARRAY* from = iSource->parray;
    SAFEARRAY* copy = nullptr;
    if (from) {
      copy = SafeArrayCreateVector(from->_type, from->_lower, static_cast<uint32_t>(from->_items.size()));
      // The target was cleared above, so on this failure it is left as VT_EMPTY.
      if (!copy) return E_OUTOFMEMORY;
      for (size_t i = 0; i < from->_items.size(); ++i) VariantCopy(&copy->_items[i], &from->_items[i]);
    }
    oTarget->vt = iSource->vt;
    oTarget->parray = copy;
    return S_OK;
  }
  *oTarget = *iSource;
  switch (iSource->vt) {
    case VT_BSTR:
      // The assignment above made both variants point to one string; a copy of its own keeps the
      // two clears from freeing it twice. The length comes from the prefix, so embedded zeros
      // survive.
      oTarget->bstrVal = iSource->bstrVal ? SysAllocStringLen(iSource->bstrVal, SysStringLen(iSource->bstrVal)) : nullptr;
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (oTarget->punkVal) oTarget->punkVal->AddRef();
      break;
    default: break;
  }
  return S_OK;
}

VARIANT ZYLMakeVariant(int32_t iValue) {
  VARIANT v = EmptyOfType(VT_I4);
  v.lVal = iValue;
  return v;
}

VARIANT ZYLMakeVariant(double iValue) {
  VARIANT v = EmptyOfType(VT_R8);
  v.dblVal = iValue;
  return v;
}

VARIANT ZYLMakeBoolVariant(bool iValue) {
  VARIANT v = EmptyOfType(VT_BOOL);
  v.boolVal = iValue ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT ZYLMakeVariant(const ZYLUnicodeString& iText) {
  VARIANT v = EmptyOfType(VT_BSTR);
  ConvertToBSTR(iText, &v.bstrVal);
  return v;
}

// Takes a reference of its own, which VariantClear later releases; the caller's reference is
// untouched. A null object gives VT_DISPATCH with a null pointer, not VT_EMPTY.
VARIANT ZYLMakeVariant(ZYLBaseUnknown* iObject) {
  VARIANT v = EmptyOfType(VT_DISPATCH);
  v.pdispVal = iObject;
  if (iObject) iObject->AddRef();
  return v;
}

HRESULT ZYLVariantToInteger(const VARIANT& iValue, int32_t& oValue) {
  switch (iValue.vt) {
    case VT_I2: oValue = iValue.iVal; return S_OK;
    case VT_I4: oValue = iValue.lVal; return S_OK;
    case VT_UI1: oValue = iValue.bVal; return S_OK;
    // VARIANT_TRUE is stored as -1 but reads here as 1.
    case VT_BOOL: oValue = iValue.boolVal ? 1 : 0; return S_OK;
    // The range is tested before the cast, because converting a double outside it to int32_t is
    // undefined. So 3.0 gives 3, while 3.5, 3e9 and NaN are mismatches and leave oValue as it was.
    case VT_R8:
      // Only whole numbers within range read as integers.
      if (iValue.dblVal >= -2147483648.0 && iValue.dblVal <= 2147483647.0 &&
          static_cast<double>(static_cast<int32_t>(iValue.dblVal)) == iValue.dblVal) {
        oValue = static_cast<int32_t>(iValue.dblVal);
        return S_OK;
      }
      return DISP_E_TYPEMISMATCH;
    default: return DISP_E_TYPEMISMATCH;
  }
}

// Integers and booleans take the path through ZYLVariantToInteger; each 32-bit integer is exact as
// a double.
HRESULT ZYLVariantToDouble(const VARIANT& iValue, double& oValue) {
  if (iValue.vt == VT_R8) {
    oValue = iValue.dblVal;
    return S_OK;
  }
  int32_t n = 0;
  const HRESULT hr = ZYLVariantToInteger(iValue, n);
  if (SUCCEEDED(hr)) oValue = n;
  return hr;
}

// any_cast matches the exact stored type only, so a long, a string literal or a pointer to a
// derived class ends as a mismatch. oValue must be initialised beforehand and is VT_EMPTY after a
// mismatch.
HRESULT ConvertAnyToVariant(const std::any& iValue, VARIANT& oValue) {
  VariantClear(&oValue);
  if (const int* i = std::any_cast<int>(&iValue)) {
    oValue = ZYLMakeVariant(static_cast<int32_t>(*i));
  } else if (const short* s = std::any_cast<short>(&iValue)) {
    oValue = EmptyOfType(VT_I2);
    oValue.iVal = *s;
  } else if (const double* d = std::any_cast<double>(&iValue)) {
    oValue = ZYLMakeVariant(*d);
  } else if (const float* f = std::any_cast<float>(&iValue)) {
    oValue = ZYLMakeVariant(static_cast<double>(*f));
  } else if (const bool* b = std::any_cast<bool>(&iValue)) {
    oValue = ZYLMakeBoolVariant(*b);
  } else if (const ZYLUnicodeString* t = std::any_cast<ZYLUnicodeString>(&iValue)) {
    oValue = ZYLMakeVariant(*t);
  } else if (ZYLBaseUnknown* const* o = std::any_cast<ZYLBaseUnknown*>(&iValue)) {
    oValue = ZYLMakeVariant(*o);
  } else {
    return DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

// ---------------------------------------------------------------------------
// Enumerator.
// ---------------------------------------------------------------------------

// A null member stays an entry, so that the enumeration counts as the
// collection does.
ZYLEnumDisp::ZYLEnumDisp(std::vector<ZYLBaseUnknown*> iAdopted) : _members(std::move(iAdopted)) {}

// Releases the references that came with the adopted vector; the constructor adds none of its own.
ZYLEnumDisp::~ZYLEnumDisp() {
  for (ZYLBaseUnknown* o : _members)
    if (o) o->Release();
}

HRESULT ZYLEnumDisp::QueryInterface(const IID& iIID, void** oPtr) {
  if (oPtr && iIID == IID_IEnumVARIANT) {
    AddRef();
    *oPtr = static_cast<IEnumVARIANT*>(this);
    return S_OK;
  }
  return IEnumVARIANT::QueryInterface(iIID, oPtr);
}

// With three members, Next(2) fetches two and answers S_OK, and a second Next(2) fetches one and
// answers S_FALSE. The variants are overwritten without being cleared, and each one fetched holds
// a reference that the caller must release with VariantClear.
HRESULT ZYLEnumDisp::Next(uint32_t iCount, VARIANT* oValues, uint32_t* oFetched) {
  if (iCount > 0 && !oValues) return E_INVALIDARG;
  uint32_t n = 0;
  for (; n < iCount && _next < _members.size(); ++n, ++_next) oValues[n] = ZYLMakeVariant(_members[_next]);
  if (oFetched) *oFetched = n;
  return n == iCount ? S_OK : S_FALSE;
}

HRESULT ZYLEnumDisp::Skip(uint32_t iCount) {
  const size_t left = _members.size() - _next;
  // Compares with what is left instead of adding to _next, so a huge count cannot overflow;
  // skipping past the end stops there.
  if (iCount > left) {
    _next = _members.size();
    return S_FALSE;
  }
  _next += iCount;
  return S_OK;
}

HRESULT ZYLEnumDisp::Reset() {
  _next = 0;
  return S_OK;
}

HRESULT ZYLEnumDisp::Clone(IEnumVARIANT** oEnum) {
  if (!oEnum) return E_INVALIDARG;
  std::vector<ZYLBaseUnknown*> copy = _members;
  // The clone's destructor will release each member once, so each needs one more reference before
  // the clone adopts the vector.
  for (ZYLBaseUnknown* o : copy)
    if (o) o->AddRef();
  auto* clone = new ZYLEnumDisp(std::move(copy));
  // The clone starts where this enumerator stands; after that the two advance independently.
  clone->_next = _next;
  *oEnum = clone;
  return S_OK;
}
