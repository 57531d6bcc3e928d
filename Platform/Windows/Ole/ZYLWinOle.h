// The data-transfer types of the OLE layer: the counted object interface,
// data objects, format enumerators, format descriptions and media, plus the
// task allocator and medium release.
//
// Layout: FORMATETC and STGMEDIUM are plain records. A medium holds global
// memory (kind 1), a file name from CoTaskMemAlloc (kind 2), a stream (4) or
// a storage (8) as a counted object; pUnkForRelease, when set, is released
// instead of freeing the content.
// Lifetime: objects are reference counted (AddRef/Release).
// Failures: HRESULT codes; null arguments are refused, never dereferenced.
#ifndef ZYLWinOle_h
#define ZYLWinOle_h

#include "ZYLTypes.h"
#include "ZYLWinGlobal.h"

#include <cstddef>
#include <cstdint>

using CLIPFORMAT = uint16_t;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;

constexpr CLIPFORMAT CF_TEXT = 1;
constexpr CLIPFORMAT CF_UNICODETEXT = 13;
constexpr uint32_t DVASPECT_CONTENT = 1;

constexpr uint32_t TYMED_NULL = 0;
constexpr uint32_t TYMED_HGLOBAL = 1;
constexpr uint32_t TYMED_FILE = 2;
constexpr uint32_t TYMED_ISTREAM = 4;
constexpr uint32_t TYMED_ISTORAGE = 8;

constexpr uint32_t DATADIR_GET = 1;
constexpr uint32_t DATADIR_SET = 2;

constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
constexpr HRESULT DATA_S_SAMEFORMATETC = static_cast<HRESULT>(0x00040130u);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003u);
constexpr HRESULT CLIPBRD_E_CANT_OPEN = static_cast<HRESULT>(0x800401D0u);

struct DVTARGETDEVICE {
  uint32_t tdSize;
};

struct FORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  uint32_t dwAspect;
  int32_t lindex;
  uint32_t tymed;
};

class IUnknown {
 public:
  virtual HRESULT QueryInterface(const IID& iIID, void** oObject) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

struct STGMEDIUM {
  uint32_t tymed;
  union {
    HGLOBAL hGlobal;
    LPOLESTR lpszFileName;
    IUnknown* pstm;
    IUnknown* pstg;
  };
  IUnknown* pUnkForRelease;
};

class IEnumFORMATETC : public IUnknown {
 public:
  virtual HRESULT Next(uint32_t iCount, FORMATETC* oRecords, uint32_t* oFetched) = 0;
  virtual HRESULT Skip(uint32_t iCount) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumFORMATETC** oClone) = 0;
};

class IAdviseSink;
class IEnumSTATDATA;

class IDataObject : public IUnknown {
 public:
  virtual HRESULT GetData(FORMATETC* iFormat, STGMEDIUM* oMedium) = 0;
  virtual HRESULT GetDataHere(FORMATETC* iFormat, STGMEDIUM* ioMedium) = 0;
  virtual HRESULT QueryGetData(FORMATETC* iFormat) = 0;
  virtual HRESULT GetCanonicalFormatEtc(FORMATETC* iFormat, FORMATETC* oFormat) = 0;
  virtual HRESULT SetData(FORMATETC* iFormat, STGMEDIUM* iMedium, int iRelease) = 0;
  virtual HRESULT EnumFormatEtc(uint32_t iDirection, IEnumFORMATETC** oEnum) = 0;
  virtual HRESULT DAdvise(FORMATETC* iFormat, uint32_t iFlags, IAdviseSink* iSink, uint32_t* oConnection) = 0;
  virtual HRESULT DUnadvise(uint32_t iConnection) = 0;
  virtual HRESULT EnumDAdvise(IEnumSTATDATA** oEnum) = 0;
};

extern const IID IID_IUnknown;
extern const IID IID_IDataObject;
extern const IID IID_IEnumFORMATETC;

// The task allocator (file names handed through media).
void* CoTaskMemAlloc(size_t iSize);
void CoTaskMemFree(void* iBlock);

// Frees a medium's content (or releases pUnkForRelease instead) and clears it.
void ReleaseStgMedium(STGMEDIUM* ioMedium);

// Length of a null-terminated wide string.
size_t ZYLWideLength(const OLECHAR* iText);

#endif
