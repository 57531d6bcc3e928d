/*
 * Saves and loads a property object as one marshalled buffer per stream. On saving, the
 * marshalling extension of the object's class fills an archive, which is flushed to memory and
 * written in one piece. On loading, the stream is read whole, checked for a header, and the
 * extension of the class named in the record fills the object. The storage variants open a named
 * stream, run one of these on it and close it. A failed write also marks the session's transfer as
 * aborted.
 */
#include "ZYLBaseClassProperty.h"

#include "ZYLDictionary.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMarshallableCorba.h"
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLStorage.h"
#include "ZYLStream.h"

#include <cstring>
#include <memory>

ZYLImplementClassNoCreate(ZYLBaseClassProperty, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");

void ZYLBaseClassProperty::Dump() {
  ZYLOMTrace(TraceCompo, "\n ****************************************");
  ZYLOMTrace(TraceCompo, "\n Version = %d", static_cast<int>(_version));
  ZYLOMTrace(TraceCompo, "\n ****************************************\n");
}

HRESULT ZYLBaseClassProperty::GetClassID(CLSID*) { return E_NOTIMPL; }
HRESULT ZYLBaseClassProperty::IsDirty() { return E_NOTIMPL; }
HRESULT ZYLBaseClassProperty::InitNew(ZYLStorage*) { return E_NOTIMPL; }
HRESULT ZYLBaseClassProperty::SaveCompleted(ZYLStorage*) { return E_NOTIMPL; }
HRESULT ZYLBaseClassProperty::HandsOffStorage() { return E_NOTIMPL; }
HRESULT ZYLBaseClassProperty::IsLoaded() { return E_NOTIMPL; }
HRESULT ZYLBaseClassProperty::Load(ZYLStorage*) { return E_NOTIMPL; }
HRESULT ZYLBaseClassProperty::Save(ZYLStorage*, uint32_t) { return E_NOTIMPL; }

namespace {

// A failed write of a property stream aborts the transfer; a full medium is
// also the session's save-load error.
void ReportWriteFailure(HRESULT iStatus) {
  ZYLOMTrace(TraceCompo, "\n FAILED TO WRITE IN STREAM !!!!!!!");
  ZYLSession* session = ZYLSession::GetPtrSession();
  if (!session) return;
  // Set for each kind of write failure, before the status is looked at; only a full medium goes on
  // to leave an error record.
  session->SetTransferAborted(1);
  if (iStatus != STG_E_MEDIUMFULL) return;
  ZYLISaveLoadError_var keeper(session);
  if (!keeper) return;
  keeper->SetSaveLoadError(new ZYLSaveLoadError(70, "ERR_0070", ZYLOMSaveLoadCatalog));
}

}  // namespace

HRESULT ZYLBaseClassProperty::SaveInStream(ZYLStream* iStream) {
  ZYLOMTrace(TraceCompo, "\n ZYLBaseClassProperty::SaveInStream .\n");
  if (!iStream) return E_FAIL;
  ZYLMarshal archive(3);
  ZYLMarshalHandle handle = archive.OpenArchiving();
  // The extension is found by querying this object, so a derived property takes part once its
  // class has one bound.
  ZYLMarshallableCorba_var marshallable(this);
  if (!marshallable) {
    ZYLOMTrace(TraceCompo, "Objet unmarshallable: No adhesion to ZYLMashallableCorba\n");
    archive.CloseArchiving();
    return E_FAIL;
  }
  marshallable->Marshalling(handle, 0);
  marshallable = NULL_var;
  // The length sizes the buffer and the write. Zero or less means that the extension marshalled
  // nothing, and no empty stream is written.
  const int32_t length = archive.FlushBufferLength();
  if (length <= 0) {
    ZYLOMTrace(TraceCompo, "====>>> NOTHING TO SAVE (ZYLBaseClassProperty) !!!!!");
    archive.CloseArchiving();
    return E_FAIL;
  }
  std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(length)]);
  const HRESULT flushed = archive.FlushMarshalBuffer(buffer.get(), length);
  archive.CloseArchiving();
  // Nothing has reached the stream yet, so the session is not told.
  if (FAILED(flushed)) return flushed;
  uint32_t done = 0;
  HRESULT status = iStream->Write(buffer.get(), static_cast<uint32_t>(length), &done);
  // A write can report success and still store fewer bytes. That counts as a failure, since a
  // truncated record could not be loaded.
  if (SUCCEEDED(status) && done != static_cast<uint32_t>(length)) status = E_FAIL;
  if (FAILED(status)) ReportWriteFailure(status);
  // Success codes other than S_OK are folded into S_OK.
  return FAILED(status) ? status : S_OK;
}

HRESULT ZYLBaseClassProperty::LoadFromStream(ZYLStream* iStream) {
  ZYLOMTrace(TraceCompo, "\n ZYLBaseClassProperty::LoadFromStream .\n");
  if (!iStream) return E_FAIL;
  ZYLStatStg stat;
  HRESULT status = iStream->Stat(stat, ZYLStatNoName);
  if (FAILED(status)) return status;
  // The whole stream is one archive buffer, which the archive keeps under 2 GiB.
  const uint32_t low = static_cast<uint32_t>(stat.size);
  // The upper limit keeps the cast to a signed size below from turning negative.
  if (low == 0 || low > static_cast<uint32_t>(INT32_MAX)) return E_FAIL;
  const int32_t size = static_cast<int32_t>(low);
  std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(size)]);
  uint32_t done = 0;
  status = iStream->Read(buffer.get(), low, &done);
  if (FAILED(status)) return status;
  if (done != low) return E_FAIL;

  ZYLMarshal archive(4);
  ZYLMarshalHandle handle = archive.OpenMemoryBuffer(buffer.get(), size);
  if (!handle) return E_FAIL;
  // Bytes 5 to 21 tell a stream with an archive header from an old one
  // without; a stream too short to hold them has no header either.
  char marker[ZYLMarshalMarkerLength + 1] = {};
  if (size >= ZYLMarshalMarkerOffset + ZYLMarshalMarkerLength)
    std::memcpy(marker, buffer.get() + ZYLMarshalMarkerOffset, ZYLMarshalMarkerLength);
  // The marker was copied out first because the buffer goes here. Reading continues through the
  // handle, which relies on the archive not needing this memory any more.
  buffer.reset();
  if (std::memcmp(marker, ZYLMarshalMarker, ZYLMarshalMarkerLength) == 0) {
    ZYLOMTrace(TraceCompo, "\n Right Version Of File: Header In Stream");
  } else {
    ZYLOMTrace(TraceCompo, "\n OLD FILE: NO HEADER IN STREAM");
    ZYLOMTrace(TraceCompo, " %s (%d)", marker, static_cast<int>(std::strlen(marker)));
    archive.InitHeader();
    archive.SetMachineType('N');
  }

  // The class name of the record, then its marshalling extension.
  const int32_t length = ImportMarshalBuffer(handle, 0, nullptr, 0);
  if (length < 0) {
    archive.CloseArchiving();
    return E_FAIL;
  }
  std::unique_ptr<char[]> name(new char[static_cast<size_t>(length) + 1]);
  if (ImportMarshalBuffer(handle, 0, name.get(), length) != length) {
    archive.CloseArchiving();
    return E_FAIL;
  }
  name[static_cast<size_t>(length)] = 0;
  ZYLMarshallableCorba_var marshallable;
  // The extension is chosen by the class name in the record, not by the class of this object.
  if (FAILED(ZYLQueryInterfaceOnClass(name.get(), IID_ZYLMarshallableCorba,
                                      reinterpret_cast<void**>(marshallable.Out()))) ||
      !marshallable) {
    ZYLOMTrace(TraceCompo, "pt_demarchall=NULL\n");
    archive.CloseArchiving();
    return E_FAIL;
  }
  ZYLBaseUnknown* read = marshallable->Unmarshalling(handle, this, 0);
  // A record that could not be read to its end (truncated, corrupt, of
  // another class) is a failure, not a silent half load.
  if (read && read != this) read->Release();
  // Closed before the verdict, because a failure to close also fails the load.
  const HRESULT closed = archive.CloseArchiving();
  return read == this && SUCCEEDED(closed) ? S_OK : E_FAIL;
}

namespace {

// Shared by saving and loading, which differ in the open mode and the member function. The stream
// is closed whether or not that function succeeds.
HRESULT RunOnStream(ZYLStorage* iStorage, const char* iName, uint32_t iMode,
                    HRESULT (ZYLBaseClassProperty::*iRun)(ZYLStream*), ZYLBaseClassProperty* iProperty) {
  if (!iStorage) return E_FAIL;
  ZYLStream* stream = nullptr;
  HRESULT status = iStorage->OpenStream(iName, iMode, stream);
  if (FAILED(status) || !stream) {
    ZYLOMTrace(TraceCompo, "\n --> FAILED TO FIND PROPERTY STREAM \n");
    // An open that reports success without giving a stream becomes E_FAIL, so the caller does not
    // take it for a completed run.
    return FAILED(status) ? status : E_FAIL;
  }
  status = (iProperty->*iRun)(stream);
  stream->Close();
  return status;
}

}  // namespace

HRESULT ZYLBaseClassProperty::SaveInStorageStream(ZYLStorage* iStorage, const char* iName) {
  return RunOnStream(iStorage, iName, ZYLStgModeWrite, &ZYLBaseClassProperty::SaveInStream, this);
}

HRESULT ZYLBaseClassProperty::LoadFromStorageStream(ZYLStorage* iStorage, const char* iName) {
  return RunOnStream(iStorage, iName, ZYLStgModeRead, &ZYLBaseClassProperty::LoadFromStream, this);
}
