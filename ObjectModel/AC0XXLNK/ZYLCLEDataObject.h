// The data object of the clipboard and drag engines, and its format
// enumerator.
//
// IMyDataObjectCLE holds private copies of an engine's objects (one counted
// reference each) and formats; it gives the data of one format at a time and
// keeps that data valid for every receiver until another format is asked
// for or the object dies. ZYLFormatEtcEnumerator owns its array of records.
// Lifetime: reference counted, destroyed at 0.
#ifndef ZYLCLEDataObject_h
#define ZYLCLEDataObject_h

#include "ZYLBaseUnknown.h"
#include "ZYLFormat.h"
#include "ZYLWinOle.h"

#include <memory>
#include <vector>

class IMyDataObjectCLE : public IDataObject {
 public:
  IMyDataObjectCLE(const ZYLListValZYLBaseUnknown_var& iObjects, const ZYLListPtrZYLFormat& iFormats);

  HRESULT QueryInterface(const IID& iIID, void** oObject) override;
  uint32_t AddRef() override;
  uint32_t Release() override;
  HRESULT GetData(FORMATETC* iFormat, STGMEDIUM* oMedium) override;
  HRESULT GetDataHere(FORMATETC* iFormat, STGMEDIUM* ioMedium) override;
  HRESULT QueryGetData(FORMATETC* iFormat) override;
  HRESULT GetCanonicalFormatEtc(FORMATETC* iFormat, FORMATETC* oFormat) override;
  HRESULT SetData(FORMATETC* iFormat, STGMEDIUM* iMedium, int iRelease) override;
  HRESULT EnumFormatEtc(uint32_t iDirection, IEnumFORMATETC** oEnum) override;
  HRESULT DAdvise(FORMATETC* iFormat, uint32_t iFlags, IAdviseSink* iSink, uint32_t* oConnection) override;
  HRESULT DUnadvise(uint32_t iConnection) override;
  HRESULT EnumDAdvise(IEnumSTATDATA** oEnum) override;

  // The object paired with the format that answers the description.
  ZYLBaseUnknown* ObjectFor(FORMATETC* iFormat);

 private:
  ~IMyDataObjectCLE() override;
  void ReleaseCurrentData();

  uint32_t _refCount = 0;
  ZYLFormat* _currentFormat = nullptr;
  std::unique_ptr<STGMEDIUM> _currentMedium;
  ZYLListValZYLBaseUnknown_var _objects;
  ZYLListPtrZYLFormat _formats;
};

class ZYLFormatEtcEnumerator : public IEnumFORMATETC {
 public:
  ZYLFormatEtcEnumerator(std::vector<FORMATETC> iRecords, uint32_t iIndex = 0);

  HRESULT QueryInterface(const IID& iIID, void** oObject) override;
  uint32_t AddRef() override;
  uint32_t Release() override;
  HRESULT Next(uint32_t iCount, FORMATETC* oRecords, uint32_t* oFetched) override;
  HRESULT Skip(uint32_t iCount) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumFORMATETC** oClone) override;

 private:
  ~ZYLFormatEtcEnumerator() override = default;
  uint32_t _refCount = 0;
  uint32_t _index;
  std::vector<FORMATETC> _records;
};

#endif
