/*
 * Moves a whole stream between a storage and memory for the derived property sets, and answers
 * E_NOTIMPL for the persistence calls they do not offer. A derived Load or Save is expected to go
 * through ReadWholeStream or WriteWholeStream, which open the stream, transfer the bytes and close
 * it again within one call. Neither helper keeps state between calls.
 */
#include "ZYLSelfStoredPropertySet.h"

#include "ZYLObjectModelerTrace.h"
#include "ZYLStorage.h"
#include "ZYLStream.h"

#include <algorithm>
#include <string>

ZYLSelfStoredPropertySet::ZYLSelfStoredPropertySet() = default;

ZYLSelfStoredPropertySet::~ZYLSelfStoredPropertySet() = default;

HRESULT ZYLSelfStoredPropertySet::GetClassID(CLSID*) { return E_NOTIMPL; }
HRESULT ZYLSelfStoredPropertySet::IsDirty() { return E_NOTIMPL; }
HRESULT ZYLSelfStoredPropertySet::InitNew(ZYLStorage*) { return E_NOTIMPL; }
HRESULT ZYLSelfStoredPropertySet::SaveCompleted(ZYLStorage*) { return E_NOTIMPL; }
HRESULT ZYLSelfStoredPropertySet::HandsOffStorage() { return E_NOTIMPL; }
HRESULT ZYLSelfStoredPropertySet::IsLoaded() { return E_NOTIMPL; }

// GetImpl(0) gives the extended object; when it gives nothing or this very object, there is no set
// to reach and the result is null.
ZYLIProperty_var ZYLSelfStoredPropertySet::OwnSet() const {
  ZYLBaseUnknown* set = GetImpl(0);
  if (!set || set == this) return NULL_var;
  return ZYLIProperty_var(set);
}

HRESULT ZYLSelfStoredPropertySet::WriteWholeStream(ZYLStorage* iStorage, const char* iName, const void* iBytes,
                                                   uint32_t iCount, const char* iFailure) {
  ZYLStream* stream = nullptr;
  if (!iStorage || FAILED(iStorage->OpenStream(iName, ZYLStgModeWrite, stream)) || !stream) return E_FAIL;
  uint32_t done = 0;
  // With a count of 0 nothing is written, and opening the stream is all that happens.
  HRESULT hr = iCount ? stream->Write(iBytes, iCount, &done) : S_OK;
  // A write that reports success but took fewer bytes than given still counts as a failure, so a
  // cut stream is not reported as saved.
  if (SUCCEEDED(hr) && done != iCount) hr = STG_E_WRITEFAULT;
  if (FAILED(hr)) ZYLOMTrace(TraceProperty, "%s", iFailure);
  stream->Close();
  return hr;
}

HRESULT ZYLSelfStoredPropertySet::ReadWholeStream(ZYLStorage* iStorage, const char* iName,
                                                  const char* iOpenFailureEnd, uint32_t iMinimum, uint32_t iMaximum,
                                                  std::vector<uint8_t>& oBytes) {
  oBytes.clear();
  if (!iStorage) return E_FAIL;
  ZYLStream* stream = nullptr;
  HRESULT hr = iStorage->OpenStream(iName, ZYLStgModeRead, stream);
  if (FAILED(hr) || !stream) {
    ZYLOMTrace(TraceProperty, "\n !!! FAILED To Open Stream named %s%s", iName, iOpenFailureEnd);
    return FAILED(hr) ? hr : E_FAIL;
  }
  ZYLStatStg stat;
  hr = stream->Stat(stat, ZYLStatNoName);
  if (FAILED(hr)) {
    stream->Close();
    return hr;
  }
  ZYLOMTrace(TraceCompo, "  \n   LENGTH OF Property Stream To Load = %s ", std::to_string(stat.size).c_str());
  if (stat.size == 0 || stat.size < iMinimum) {
    if (stat.size) ZYLOMTrace(TraceProperty, "\n Stream %s too short: %s bytes", iName, std::to_string(stat.size).c_str());
    stream->Close();
    return E_FAIL;
  }
  // Grown as the bytes arrive: the statistics alone never size a block.
  const uint64_t wanted = std::min<uint64_t>(stat.size, iMaximum);
  constexpr uint32_t kChunk = 65536;
  while (oBytes.size() < wanted) {
    // For a stream of 150000 bytes and a maximum of 100000, the first pass asks for 65536 bytes
    // and the second for the remaining 34464.
    const uint32_t asked = static_cast<uint32_t>(std::min<uint64_t>(kChunk, wanted - oBytes.size()));
    const size_t at = oBytes.size();
    oBytes.resize(at + asked);
    uint32_t done = 0;
    hr = stream->Read(oBytes.data() + at, asked, &done);
    // The block is cut back to what arrived, so the next pass continues right behind it. A short
    // read is no error; only a failure or a read of 0 bytes ends the loop early.
    oBytes.resize(at + std::min(done, asked));
    if (FAILED(hr) || done == 0) break;
  }
  stream->Close();
  if (FAILED(hr)) {
    oBytes.clear();
    return hr;
  }
  if (oBytes.size() < wanted) {
    ZYLOMTrace(TraceProperty, "\n Stream %s ends before its length", iName);
    oBytes.clear();
    return E_FAIL;
  }
  return S_OK;
}
