/*
 * Offers a fixed set of objects as OLE data and renders a format only when it is asked for.
 * GetData resolves the description to a format, takes the object at the same position, lets the
 * format's operating-system side fill the medium and caches the result for further requests. Each
 * medium handed out carries a reference on the data object, so the cached data outlives its
 * receivers. The enumerator walks its own array of descriptions, independent of the data object.
 */
#include "ZYLCLEDataObject.h"

#include "ZYLCLE.h"
#include "ZYLSystemFormat.h"

// Private identifier answered by IMyDataObjectCLE; the engine queries it to tell its own data
// object from a foreign one.
const IID IID_IMyDataObjectCLE = {0xF92D7C10, 0x7319, 0x11D2, {0xA5, 0xEF, 0x00, 0xA0, 0xC9, 0x5A, 0xF8, 0x0E}};

IMyDataObjectCLE::IMyDataObjectCLE(const ZYLListValZYLBaseUnknown_var& iObjects, const ZYLListPtrZYLFormat& iFormats)
    : _objects(iObjects), _formats(iFormats) {
  ZYLClipDebugf("\n Creation d'un IMyDataObjectCLE");
}

IMyDataObjectCLE::~IMyDataObjectCLE() {
  ReleaseCurrentData();
  ZYLClipDebugf("\n Destruction d'un IMyDataObjectCLE");
}

HRESULT IMyDataObjectCLE::QueryInterface(const IID& iIID, void** oObject) {
  if (!oObject) return E_POINTER;
  // The three identifiers give the same IDataObject pointer, and callers that ask for the private
  // one cast the result back to that type.
  if (iIID == IID_IUnknown || iIID == IID_IDataObject || iIID == IID_IMyDataObjectCLE) {
    *oObject = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
  }
  *oObject = nullptr;
  return E_NOINTERFACE;
}

// The count starts at 0, so whoever creates the object must call AddRef before handing it on.
uint32_t IMyDataObjectCLE::AddRef() { return ++_refCount; }

uint32_t IMyDataObjectCLE::Release() {
  uint32_t count = --_refCount;
  if (count == 0) delete this;
  return count;
}

void IMyDataObjectCLE::ReleaseCurrentData() {
  if (_currentFormat && _currentMedium) {
    // The format's side lets go of its temporary data first, while the medium is still intact;
    // then the medium itself is freed.
    if (ZYLSystemFormat* impl = _currentFormat->GetImpl()) impl->ReleaseTempoData(_currentMedium.get());
    ReleaseStgMedium(_currentMedium.get());
  }
  _currentMedium.reset();
  _currentFormat = nullptr;
}

HRESULT IMyDataObjectCLE::GetData(FORMATETC* iFormat, STGMEDIUM* oMedium) {
  // This check also covers a null description, so the code below can rely on iFormat.
  if (QueryGetData(iFormat) != S_OK || !oMedium) {
    ZYLClipTracef("\n *** IMyDataObjectCLE: GetData Server Error");
    return DV_E_FORMATETC;
  }
  ZYLFormat* format = OleToZYLFormat(iFormat, _formats);
  int position = format ? _formats.Locate(format) : 0;
  ZYLBaseUnknown* object = position >= 1 && position <= _objects.Size() ? _objects[position].Get() : nullptr;
  if (!object) {
    ZYLClipTracef("\n *** IMyDataObjectCLE: invalid server definition");
    return DV_E_FORMATETC;
  }
  // Asking for another format frees the cached medium, which ends the validity of what was handed
  // out for the former one.
  if (_currentFormat && _currentFormat != format) ReleaseCurrentData();
  int done = 0;
  // With no current format the data is rendered. For the same format again the cached medium is
  // copied, so receivers share one handle. If the last rendering of this format failed there is no
  // cached medium, and the request is refused without a new attempt.
  if (!_currentFormat) {
    FORMATETC* description = iFormat;
    ZYLSystemFormat* impl = format->GetImpl();
    done = impl ? impl->ProvideTempoData(object, description, oMedium) : 0;
  } else if (_currentMedium) {
    *oMedium = *_currentMedium;
    done = 1;
  }
  _currentFormat = format;
  if (!done) {
    _currentMedium.reset();
    return DV_E_FORMATETC;
  }
  if (!_currentMedium) {
    _currentMedium = std::make_unique<STGMEDIUM>(*oMedium);
    // The cached copy has no release object, so ReleaseStgMedium in ReleaseCurrentData frees the
    // storage itself.
    _currentMedium->pUnkForRelease = nullptr;
  }
  // With this pointer set, a receiver's ReleaseStgMedium calls Release on the data object and
  // leaves the shared handle alone. The AddRef below is the matching reference.
  oMedium->pUnkForRelease = static_cast<IDataObject*>(this);
  AddRef();
  return S_OK;
}

HRESULT IMyDataObjectCLE::GetDataHere(FORMATETC*, STGMEDIUM*) { return DV_E_FORMATETC; }

HRESULT IMyDataObjectCLE::QueryGetData(FORMATETC* iFormat) {
  if (!iFormat) return DV_E_FORMATETC;
  return OleToZYLFormat(iFormat, _formats) ? S_OK : DV_E_FORMATETC;
}

HRESULT IMyDataObjectCLE::GetCanonicalFormatEtc(FORMATETC* iFormat, FORMATETC* oFormat) {
  if (!oFormat) return E_INVALIDARG;
  // The device pointer is cleared even when the call then fails, so the caller never reads a stale
  // one.
  oFormat->ptd = nullptr;
  if (!iFormat) return E_INVALIDARG;
  HRESULT hr = QueryGetData(iFormat);
  if (hr != S_OK) return hr;
  *oFormat = *iFormat;
  // The target device plays no part here: a description without one is already canonical, and one
  // with a device is returned without it.
  if (!iFormat->ptd) return DATA_S_SAMEFORMATETC;
  oFormat->ptd = nullptr;
  return S_OK;
}

HRESULT IMyDataObjectCLE::SetData(FORMATETC*, STGMEDIUM* iMedium, int iRelease) {
  if (iRelease && iMedium) ReleaseStgMedium(iMedium);
  return DV_E_FORMATETC;
}

HRESULT IMyDataObjectCLE::EnumFormatEtc(uint32_t iDirection, IEnumFORMATETC** oEnum) {
  if (iDirection != DATADIR_GET || !oEnum) return DV_E_FORMATETC;
  *oEnum = nullptr;
  std::vector<FORMATETC> records;
  for (ZYLFormat* format : _formats) {
    // Formats with no operating-system side or description are left out. If none remains the call
    // fails and the output stays null.
    ZYLSystemFormat* impl = format ? format->GetImpl() : nullptr;
    if (FORMATETC* description = impl ? impl->SystemFormat() : nullptr) records.push_back(*description);
  }
  if (records.empty()) return DV_E_FORMATETC;
  auto* enumerator = new ZYLFormatEtcEnumerator(std::move(records));
  // Raises the count from 0 to 1; that reference belongs to the caller.
  enumerator->AddRef();
  *oEnum = enumerator;
  return S_OK;
}

HRESULT IMyDataObjectCLE::DAdvise(FORMATETC*, uint32_t, IAdviseSink*, uint32_t*) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT IMyDataObjectCLE::DUnadvise(uint32_t) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT IMyDataObjectCLE::EnumDAdvise(IEnumSTATDATA** oEnum) {
  if (oEnum) *oEnum = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}

// Returns a pointer without adding a reference; the object list keeps it alive. Positions start at
// 1, and null is returned when the format has no object at its position.
ZYLBaseUnknown* IMyDataObjectCLE::ObjectFor(FORMATETC* iFormat) {
  if (QueryGetData(iFormat) != S_OK) return nullptr;
  int position = _formats.Locate(OleToZYLFormat(iFormat, _formats));
  return position >= 1 && position <= _objects.Size() ? _objects[position].Get() : nullptr;
}

// ---------------------------------------------------------------------------

ZYLFormatEtcEnumerator::ZYLFormatEtcEnumerator(std::vector<FORMATETC> iRecords, uint32_t iIndex)
    : _index(iIndex), _records(std::move(iRecords)) {}

HRESULT ZYLFormatEtcEnumerator::QueryInterface(const IID& iIID, void** oObject) {
  if (!oObject) return E_POINTER;
  if (iIID == IID_IUnknown || iIID == IID_IEnumFORMATETC) {
    *oObject = static_cast<IEnumFORMATETC*>(this);
    AddRef();
    return S_OK;
  }
  *oObject = nullptr;
  return E_NOINTERFACE;
}

uint32_t ZYLFormatEtcEnumerator::AddRef() { return ++_refCount; }

uint32_t ZYLFormatEtcEnumerator::Release() {
  uint32_t count = --_refCount;
  if (count == 0) delete this;
  return count;
}

HRESULT ZYLFormatEtcEnumerator::Next(uint32_t iCount, FORMATETC* oRecords, uint32_t* oFetched) {
  if (_records.empty()) return S_FALSE;
  // The fetched count may be omitted only when a single record is asked for. With 2 records,
  // single requests succeed twice and the third returns S_FALSE.
  if (!oFetched && iCount != 1) return E_POINTER;
  if (oFetched) *oFetched = 0;
  if (!oRecords || _index >= _records.size()) return S_FALSE;
  uint32_t copied = 0;
  while (copied < iCount && _index < _records.size()) oRecords[copied++] = _records[_index++];
  if (oFetched) *oFetched = copied;
  return S_OK;
}

HRESULT ZYLFormatEtcEnumerator::Skip(uint32_t iCount) {
  // The sum is made in 64 bits: at index 1 a count of 4294967295 would wrap to 0 in 32 bits and
  // pass the test.
  if (!_records.empty() && static_cast<uint64_t>(_index) + iCount < _records.size()) {
    _index += iCount;
    return S_OK;
  }
  return S_FALSE;
}

HRESULT ZYLFormatEtcEnumerator::Reset() {
  _index = 0;
  return S_OK;
}

HRESULT ZYLFormatEtcEnumerator::Clone(IEnumFORMATETC** oClone) {
  if (!oClone) return E_POINTER;
  // The clone gets the records and the current position, then advances on its own.
  auto* clone = new ZYLFormatEtcEnumerator(_records, _index);
  clone->AddRef();
  *oClone = clone;
  return S_OK;
}
