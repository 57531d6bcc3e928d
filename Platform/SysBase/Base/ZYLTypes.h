// Fundamental types and status codes shared by every framework of the platform.
#ifndef ZYLTypes_h
#define ZYLTypes_h

#include <cstdint>
#include <cstring>

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
// A success code although it is not zero: SUCCEEDED accepts it, while a comparison with S_OK does
// not.
constexpr HRESULT S_FALSE = 1;
// Failure codes have the top bit set, so the cast to a signed 32-bit type makes them negative;
// SUCCEEDED and FAILED rely on that sign.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);

// Structured storage failures.
constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);
constexpr HRESULT STG_E_PATHNOTFOUND = static_cast<HRESULT>(0x80030003u);
// Not the same value as E_ACCESSDENIED: the low halves are both 5, but the upper halves are 0x8003
// and 0x8007, so a test for one does not match the other.
constexpr HRESULT STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005u);
constexpr HRESULT STG_E_INVALIDHANDLE = static_cast<HRESULT>(0x80030006u);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008u);
constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009u);
constexpr HRESULT STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001Du);
constexpr HRESULT STG_E_READFAULT = static_cast<HRESULT>(0x8003001Eu);
constexpr HRESULT STG_E_SHAREVIOLATION = static_cast<HRESULT>(0x80030020u);
constexpr HRESULT STG_E_LOCKVIOLATION = static_cast<HRESULT>(0x80030021u);
constexpr HRESULT STG_E_FILEALREADYEXISTS = static_cast<HRESULT>(0x80030050u);
constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);
constexpr HRESULT STG_E_INVALIDNAME = static_cast<HRESULT>(0x800300FCu);
constexpr HRESULT STG_E_INVALIDFLAG = static_cast<HRESULT>(0x800300FFu);
constexpr HRESULT STG_E_INVALIDHEADER = static_cast<HRESULT>(0x800300FBu);
constexpr HRESULT STG_E_DOCFILECORRUPT = static_cast<HRESULT>(0x80030109u);

inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

using ZYLBoolean = int;
// The type is a plain int, so test for non-zero rather than equality with ZYLTrue: 2 is true in a
// condition but differs from 1.
constexpr ZYLBoolean ZYLTrue = 1;
constexpr ZYLBoolean ZYLFalse = 0;

// 16-byte identifier of classes and interfaces.
struct GUID {
  // The fields take 4 + 2 + 2 + 8 = 16 bytes without padding, which lets the operators below
  // compare raw memory.
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;

inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
// Orders by bytes in memory, a consistent order for sorted containers but not a numeric one: on a
// little-endian machine a Data1 of 0x100 sorts before 1.
inline bool operator<(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }

// Kinds of classes recorded in a metaclass.
enum ZYLClassKind : int {
  // Zero, so a zero-initialized kind reads as unknown.
  ZYLKindUnknown = 0,
  ZYLImplementation = 1,
  ZYLDataExtension = 2,
  ZYLCodeExtension = 3,
  ZYLCacheExtension = 4,
  ZYLTIE = 5,
  ZYLTIEChain = 6,
  ZYLInterfaceKind = 7
};

#endif
