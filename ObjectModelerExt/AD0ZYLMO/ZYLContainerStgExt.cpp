/*
 * Loads and saves a container's data as a stream in its document's compound file, and keeps its
 * time stamp, user identifier and alias. Load asks IsLoaded first, then reaches LoadFromStorage,
 * either directly with a given storage or through LoadOnDemand, which opens one with the
 * document's manager and calls Load again. Prepare fills the storage property and the applicative
 * mark on which the save, timer and identifier methods rely, so they call it first. Once set,
 * _loaded makes a repeated load return at once; once cleared, _loadable blocks both Load and Save.
 */
#include "ZYLContainerStgExt.h"

#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOPlug.h"
#include "ZYLMOSaveLoad.h"
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLStatStg.h"
#include "ZYLStorage.h"
#include "ZYLStorageManager.h"
#include "ZYLStorageProperty.h"
#include "ZYLStream.h"
#include "ZYLSystemInfo.h"

#include <cstring>
#include <vector>

ZYLImplementClass(ZYLContainerStgExt, ZYLBaseUnknown, ZYLDataExtension, ZYLMOContainerType, ZYLMOFramework);
ZYLBindInterface(ZYLIPersistStorage, ZYLContainerStgExt);
ZYLBindInterface(ZYLIUserId, ZYLContainerStgExt);
ZYLBindInterface(ZYLIAlias, ZYLContainerStgExt);
ZYLBindInterface(ZYLITime, ZYLContainerStgExt);

namespace {
constexpr uint32_t kModeRead = 0;
constexpr uint32_t kModeWrite = 2;
const char* const kModelTypeName = "ZYL_Model";
// SetTimeStamp and LoadTimer share these names by index. Their value arrays and the arguments of
// ZYLTime follow the same order, so a change here must be made there too, or a month would come
// back as a day.
const char* const kTimeNames[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};

// Gives an empty text rather than null for a missing object or type name, because the result goes
// straight into strcmp and the %s traces.
const char* ClassOf(const ZYLBaseUnknown* iObject) { return iObject && iObject->IsA() ? iObject->IsA() : ""; }

// Closes a stream or a storage on every exit.
struct StreamCloser {
  // Set back to null after a failed open, as Load and Save do; otherwise the destructor would call
  // Close on whatever the failed call left here.
  ZYLStream* _stream = nullptr;
  ~StreamCloser() {
    if (_stream) _stream->Close();
  }
};
struct StorageCloser {
  ZYLStorage* _storage = nullptr;
  ~StorageCloser() {
    if (_storage) _storage->Close(0);
  }
};

// With either switch off, SetTimeStamp keeps the time in memory without storing it in the property
// set, and LoadTimer reads nothing.
bool TimerActive() { return ActiveProperties && StoreAppliTimer; }
}  // namespace

ZYLContainerStgExt::ZYLContainerStgExt() = default;

ZYLContainerStgExt::~ZYLContainerStgExt() { Reset(); }

ZYLContainerStgExt* ZYLContainerStgExt::Of(ZYLBaseUnknown* iContainer) {
  ZYLIPersistStorage_var persist(iContainer);
  if (!persist) return nullptr;
  if (auto* ext = dynamic_cast<ZYLContainerStgExt*>(persist->GetImpl(1))) return ext;
  return dynamic_cast<ZYLContainerStgExt*>(ZYLFindExtension(iContainer, ZYLContainerStgExt::ClassName()));
}

void ZYLContainerStgExt::Prepare() {
  if (_prepared) return;
  // Marked before the work, so a call that comes back here while the property is being filled does
  // not create a second one. Reset leaves the mark set, so the property is not built again
  // afterwards.
  _prepared = true;
  ZYLBaseUnknown* impl = GetImpl(0);
  _property = new ZYLStorageProperty();
  ZYLStorageProperty::CreateContBasicProperties(ZYLIStorageProperty_var(_property), ZYLIContainer_var(impl));
  ZYLImplementationZYLMO_var element(impl);
  ZYLBaseUnknown_var father;
  if (element) father = ZYLBaseUnknown_var(element->GetElementContainer(ZYLIContainer::ClassName()), ZYLAdopt);
  // Decided once, from the father found at the first Prepare. A container prepared before it has a
  // father stays non-applicative, even if it is attached to the compound container later.
  _applicative = father && std::strcmp(ClassOf(father->GetImpl(0)), ZYLMOCompoundContType) == 0;
}

ZYLStorageProperty* ZYLContainerStgExt::GetStorageProperty() {
  Prepare();
  return _property;
}

ZYLDocument* ZYLContainerStgExt::Document() {
  ZYLILinkableObject_var linkable(GetImpl(0));
  return linkable ? linkable->GetDocument() : nullptr;
}

// The answer is neither S_OK nor S_FALSE, so a caller cannot learn from it whether the container
// has changed.
HRESULT ZYLContainerStgExt::IsDirty() { return E_NOTIMPL; }
HRESULT ZYLContainerStgExt::InitNew(ZYLStorage*) { return E_NOTIMPL; }
HRESULT ZYLContainerStgExt::SaveCompleted(ZYLStorage*) { return E_NOTIMPL; }
HRESULT ZYLContainerStgExt::HandsOffStorage() { return E_NOTIMPL; }
HRESULT ZYLContainerStgExt::GetClassID(CLSID*) { return E_NOTIMPL; }

ZYLUnicodeString ZYLContainerStgExt::GetStreamName(ZYLBaseUnknown* iContainer, int iCurrent) {
  ZYLIUuid_var identified(iContainer);
  const ZYLUuid* uuid = identified ? identified->GetUuid() : nullptr;
  // Without an identifier the name is empty, which callers must treat as a failed open. For the
  // identifier text T, flag 1 gives "Cont_T" and flag 0 gives "ContainerStream,T".
  if (!uuid) return ZYLUnicodeString();
  const ZYLUnicodeString text = BuildNameFromUuid(*uuid);
  return ZYLUnicodeString((std::string(iCurrent ? ZYLMOStreamPrefix : ZYLMOOldStreamPrefix) + text.Std()).c_str());
}

HRESULT ZYLContainerStgExt::IsLoaded() {
  if (_loaded) return 0;
  ZYLBaseUnknown* impl = GetImpl(0);
  if (std::strcmp(ClassOf(impl), kModelTypeName) == 0) {
    _loaded = 1;
    return 0;
  }
  ZYLDocument* document = Document();
  if (!document) return E_FAIL;
  ZYLBaseUnknown_var compound = document->GetCompoundContainer();
  ZYLIAscendant_var current(impl);
  // Climbs from father to father. For a container C under an applicative container A, the first
  // turn finds A and the second finds the compound container, so C is reported as not loaded. A
  // chain that ends without meeting the compound container needs no load and gives 0. Only the 0
  // answer is remembered; an unloaded container is examined again at the next call.
  while (current) {
    ZYLBaseUnknown_var father = current->GetFather();
    if (!father) break;
    if (compound && father == compound) {
      ZYLOMTrace(TraceCompo, " \n NOT LOADED container : %s", ClassOf(impl));
      ZYLOMTrace(TraceCompo, " \n of document : %s", document->StorageName().ConvertToChar());
      return 1;
    }
    current = father;
  }
  _loaded = 1;
  return 0;
}

HRESULT ZYLContainerStgExt::Load(ZYLStorage* iStorage) {
  ZYLBaseUnknown* impl = GetImpl(0);
  ZYLOMTrace(TraceCompo, "\n ZYLContainerStgExt::Load called for %s", ClassOf(impl));
  // This test comes before the refusals, so a container already in memory still answers 0 while
  // documents are being removed.
  if (IsLoaded() == 0) return 0;
  if (!_loadable || ZYLDocument::GetNumDocUnderRemove() != 0) return E_FAIL;
  if (!iStorage) return LoadOnDemand();
  return LoadFromStorage(iStorage);
}

HRESULT ZYLContainerStgExt::LoadOnDemand() {
  ZYLOMTrace(TraceCompo, "\n -> Loading Storage == NULL !!! ");
  ZYLBaseUnknown* impl = GetImpl(0);
  if (ZYLMOEntity* entity = GetZYLMOEntity(impl)) {
    int words = 0;
    // One word in the entity's block is enough to show that the data is in the model, so the
    // compound file is not opened.
    if (entity->DataAccess(ZYLMOBlockContainerStream, words) && words >= 1) return 0;
  }
  ZYLDocument* document = Document();
  if (!document) return E_FAIL;
  ZYLMOManagerScope manager(document, document->StorageName());
  if (!manager.Get()) return E_FAIL;
  // Declared after the manager scope, so the storage is closed before that scope ends.
  StorageCloser storage{manager.Get()->ProvideContainerStorage(ZYLIContainer_var(impl), kModeRead)};
  if (!storage._storage) return E_FAIL;
  // Going back through Load repeats the loaded and loadable tests after the storage was opened.
  // The storage is not null here, so Load cannot lead back into this method.
  return Load(storage._storage);
}

HRESULT ZYLContainerStgExt::LoadFromStorage(ZYLStorage* iStorage) {
  ZYLBaseUnknown* impl = GetImpl(0);
  ZYLOMTrace(TraceCompo, "\n -> Loading Storage Is Given");
  Prepare();
  // Set before the data is read: if unstreaming leads back to Load for this container, IsLoaded
  // answers 0 and no second read starts. The end of the method takes the mark back when the result
  // is not 0.
  _loaded = 1;
  if (_applicative) {
    // The property has to be read before LoadTimer, which takes the time values from its property
    // set.
    if (_property) _property->Load(iStorage);
    LoadTimer();
  }
  ZYLOMTrace(TraceCompo, " \n-------------------------------------------------------");
  ZYLOMTrace(TraceCompo, " \n-------------------------------------------------------");
  ZYLOMTrace(TraceCompo, " \n LOAD of  appli container : %s", ClassOf(impl));
  ZYLOMTrace(TraceCompo, " \n-------------------------------------------------------");

  HRESULT result = 0;
  ZYLUnicodeString name = GetStreamName(impl, 1);
  StreamCloser stream;
  result = name.GetLengthInChar() ? iStorage->OpenStream(name, kModeRead, stream._stream) : E_FAIL;
  ZYLOMTrace(TraceCompo, "\n Name of stream = %s", name.ConvertToChar());
  // Second try, for a stream stored under the older name. A container without identifier fails
  // both tries and ends in the branch without stream.
  if (FAILED(result) || !stream._stream) {
    stream._stream = nullptr;
    name = GetStreamName(impl, 0);
    result = name.GetLengthInChar() ? iStorage->OpenStream(name, kModeRead, stream._stream) : E_FAIL;
    if (FAILED(result)) stream._stream = nullptr;
  }
  if (stream._stream) {
    ZYLStatStg stat;
    result = stream._stream->Stat(stat, ZYLStatNoName);
    // An empty stream is no error: nothing is unstreamed, the result stays that of Stat, and on 0
    // the container counts as loaded.
    if (SUCCEEDED(result) && stat.type == ZYLStgTypeStream && stat.size != 0) {
      // Read takes a 32-bit count: a size of 4294967296 would be cast to a request for 0 bytes,
      // after a buffer of the full size had been allocated.
      if (stat.size > UINT32_MAX) {
        result = E_FAIL;
      } else {
        std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
        uint32_t done = 0;
        result = stream._stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &done);
        ZYLOMTrace(TraceCompo, "\n Load Of Container Type: %s ", ClassOf(impl));
        ZYLOMTrace(TraceCompo, "\n Length to read: %u ", static_cast<unsigned>(bytes.size()));
        ZYLOMTrace(TraceCompo, "\n Length read   : %u ", done);
        // A read can succeed with fewer bytes than asked for, and a shortened area must not reach
        // UnStream.
        if (SUCCEEDED(result) && done != bytes.size()) result = E_FAIL;
        if (SUCCEEDED(result)) {
          ZYLOMTrace(TraceCompo, "\n : Unstream des donnees");
          ZYLStreamArea area;
          area.Put(bytes.data());
          area.length(done);
          ZYLIStream_var streamed(impl);
          result = streamed ? streamed->UnStream(&area) : E_FAIL;
          // An answer other than 0 is a failure here, even a positive success code. Nothing in
          // this class sets _loadable again, so from now on Load gives E_FAIL and Save refuses to
          // write. Failures before UnStream leave the mark alone, so such a load can be tried
          // again.
          if (result != 0) {
            ZYLMOSetSaveLoadError(ZYLMOErrUnstream, "ERR_1127", ZYLMOSaveLoadCatalog);
            _loadable = 0;
          } else if (ActivePartialLoadBis && _applicative) {
            if (ZYLInit_var init{impl}) {
              ZYLOMTrace(TraceCompo, " \n ATTENTION Init du container : %s", ClassOf(impl));
              if (TracePersistence && TracePersistence->IsActive()) ZYLStackTrace(stderr);
              init->Init(0);
            }
          }
        }
      }
    }
  } else {
    ZYLOMTrace(TraceCompo, "\n !!! FAILED TO OPEN STREAM %s", name.ConvertToChar());
    ZYLOMTrace(TraceCompo, "\nMAY BE IT WAS A TEMPORARY CONTAINER ");
    ZYLStatStg element;
    // Besides tracing, the loop replaces the result of the failed open by the code that ended the
    // enumeration. STG_E_INVALIDFLAG is taken as the normal end and becomes 0, so a container
    // without a stream counts as loaded; another code is returned as a failure.
    while (SUCCEEDED(result = iStorage->EnumElements(element, 0)))
      ZYLOMTrace(TraceCompo, "\n Name ofStream Or Storage found  = %s ", element.name.c_str());
    if (result == STG_E_INVALIDFLAG) result = 0;
  }
  if (TraceCompo && TraceCompo->IsActive()) {
    ZYLOMTrace(TraceCompo, "\n Name of Storage Type Read  = %s ",
               _property ? _property->GetObjectType().ConvertToChar() : "");
    ZYLOMTrace(TraceCompo, "\n Name of Storage User Id Read  = %s ",
               _property ? _property->GetObjectUserId().ConvertToChar() : "");
    ZYLOMTrace(TraceCompo, "\n Name of Container Alias   = %s ", _alias ? _alias->ConvertToChar() : "");
    ZYLOMTrace(TraceCompo, "\n End Of Load Of ZYLContainer \n");
  }
  if (result != 0) _loaded = 0;
  return result;
}

HRESULT ZYLContainerStgExt::Save(ZYLStorage* iStorage, uint32_t) {
  ZYLBaseUnknown* impl = GetImpl(0);
  ZYLOMTrace(TraceCompo, "\n ZYLContainerStgExt::Save  %s", ClassOf(impl));
  if (!iStorage || !ZYLIContainer_var(impl)) return E_NOTIMPL;
  // A container whose stream did not read holds nothing of its own: writing
  // it would replace the stored stream with an empty one.
  if (!_loadable) return E_FAIL;
  Prepare();
  ZYLIStream_var streamed(impl);
  ZYLStreamArea* area = nullptr;
  // The holder below does not exist yet, so this exit frees the area by hand.
  if (!streamed || FAILED(streamed->Stream(area))) {
    ZYLFreeStreamArea(area);
    return E_FAIL;
  }
  // The area's bytes are freed on every road.
  std::unique_ptr<ZYLStreamArea, void (*)(ZYLStreamArea*)> held(area, [](ZYLStreamArea* a) { ZYLFreeStreamArea(a); });
  ZYLUnicodeString name = GetStreamName(impl, 1);
  if (!name.GetLengthInChar()) return E_FAIL;
  StreamCloser stream;
  HRESULT result = iStorage->OpenStream(name, kModeWrite, stream._stream);
  ZYLOMTrace(TraceCompo, "\n Name of stream = %s.", name.ConvertToChar());
  if (FAILED(result) || !stream._stream) {
    // The older name is written too: opened for writing.
    stream._stream = nullptr;
    // The name needs no length test here: both names come from the same identifier, and the test
    // above showed that it exists.
    result = iStorage->OpenStream(GetStreamName(impl, 0), kModeWrite, stream._stream);
    if (FAILED(result) || !stream._stream) {
      stream._stream = nullptr;
      ZYLOMTrace(TraceCompo, "\n !!!! FAILED TO CREATE CONTAINER STREAM (ZYLContainerStgExt::Save) !!!");
      return FAILED(result) ? result : E_FAIL;
    }
  }
  result = 0;
  if (area) {
    const void* bytes = area->Get();
    const uint32_t length = area->length();
    if (!bytes) return 0;
    ZYLOMTrace(TraceCompo, "\n openStream OK");
    ZYLOMTrace(TraceCompo, "\n length to write = %u.", length);
    uint32_t done = 0;
    result = stream._stream->Write(bytes, length, &done);
    // A write can succeed in part: 1000 bytes out of 4096 become STG_E_MEDIUMFULL and take the
    // same road as a plain failure.
    if (SUCCEEDED(result) && done != length) result = STG_E_MEDIUMFULL;
    if (FAILED(result)) {
      ZYLOMTrace(TraceCompo, "\n FAILED TO WRITE IN STREAM.");
      if (ZYLSession* session = ZYLSession::GetPtrSession()) session->SetTransferAborted(1);
      if (result == STG_E_MEDIUMFULL) ZYLMOSetSaveLoadError(ZYLMOErrMediumFull, "ERR_0070", ZYLOMSaveLoadCatalog);
      return result;
    }
  }
  // Reached after the stream was written, since a failed write returns earlier. The containers
  // under an applicative one share its sub-storage, so the property is left to the applicative
  // container.
  if (_applicative && _property) result = _property->Save(iStorage, 1);
  return result;
}

// The identifier lives in the property, so after Reset this call has no effect and GetUserId
// returns an empty text.
void ZYLContainerStgExt::SetUserId(const ZYLUnicodeString& iId) {
  Prepare();
  if (_property) _property->SetObjectUserId(iId);
}

ZYLUnicodeString ZYLContainerStgExt::GetUserId() {
  Prepare();
  ZYLUnicodeString id = _property ? _property->GetObjectUserId() : ZYLUnicodeString();
  ZYLOMTrace(TraceCompo, "\n Container User Id    = %s.", id.ConvertToChar());
  return id;
}

void ZYLContainerStgExt::SetAlias(const ZYLUnicodeString& iAlias) {
  ZYLOMTrace(TraceCompo, "\n ZYLContainerStgExt::SetAlias.");
  // An empty alias is ignored, so a former one cannot be cleared this way.
  if (!iAlias.GetLengthInChar()) return;
  ZYLOMTrace(TraceCompo, "\n  SetAlias: %s .", iAlias.ConvertToChar());
  _alias = std::make_unique<ZYLUnicodeString>(iAlias);
  SetUserId(iAlias);
}

// Alias and user identifier are one value in the property: after SetAlias with "A" and SetUserId
// with "B", this gives "B". The _alias member serves the load trace.
ZYLUnicodeString ZYLContainerStgExt::GetAlias() { return GetUserId(); }

HRESULT ZYLContainerStgExt::IsRecursivelyLoaded() {
  if (_recursivelyLoaded) return 0;
  ZYLListValZYLBaseUnknown_var* containers = GetListContainers(ZYLBaseUnknown_var(GetImpl(0)));
  HRESULT result = 0;
  if (containers) {
    for (const ZYLBaseUnknown_var& container : *containers) {
      ZYLIPersistStorage_var persist(container.Get());
      // The first container that is not loaded ends the loop and gives the result; those without
      // ZYLIPersistStorage are passed over. Only success is remembered, so a failed test is made
      // again next time.
      if (persist && (result = persist->IsLoaded()) != 0) break;
    }
    delete containers;
  }
  if (result == 0) _recursivelyLoaded = 1;
  return result;
}

HRESULT ZYLContainerStgExt::LoadRecursiveContainers() {
  // Has to come first: _applicative is 0 until Prepare has run, and the call would be refused.
  Prepare();
  if (!_applicative) return E_FAIL;
  if (IsRecursivelyLoaded() == 0) return 0;
  ZYLDocument* document = Document();
  if (!document) return E_FAIL;
  ZYLMOManagerScope manager(document, document->StorageName());
  if (!manager.Get()) return E_FAIL;
  StorageCloser storage{manager.Get()->ProvideContainerStorage(ZYLIContainer_var(GetImpl(0)), kModeRead)};
  HRESULT result = 0;
  if (storage._storage) {
    ZYLListValZYLBaseUnknown_var* containers = GetListContainers(ZYLBaseUnknown_var(GetImpl(0)));
    if (containers) {
      for (const ZYLBaseUnknown_var& container : *containers) {
        ZYLIPersistStorage_var persist(container.Get());
        // One open storage serves the whole list: each container looks for its own stream name in
        // it, and those already loaded return 0 at once. A failure ends the loop but leaves the
        // earlier containers loaded.
        if (persist && (result = persist->Load(storage._storage)) != 0) break;
      }
      delete containers;
    }
  }
  if (result == 0) _recursivelyLoaded = 1;
  return result;
}

ZYLTime ZYLContainerStgExt::GetTimeStamp() { return _timeStamp; }

void ZYLContainerStgExt::SetTimeStamp(const ZYLTime& iTime) {
  ZYLBaseUnknown* impl = GetImpl(0);
  ZYLOMTrace(TraceCompo, "\n ZYLContainerStgExt::SetTimeStamp  of %s", ClassOf(impl));
  _timeStamp = iTime;
  if (!Document()) return;
  ZYLIAscendant_var ascendant(impl);
  // The time goes up the chain of fathers, so a change deep in the tree reaches the applicative
  // container, which stores it. With C under the applicative container A, setting the time of C
  // sets that of A, and A writes the six values if both switches are on.
  if (ZYLITime_var father{ascendant ? ascendant->GetFather().Get() : nullptr}) father->SetTimeStamp(iTime);
  Prepare();
  if (!_applicative || !TimerActive() || !_property) return;
  ZYLOMTrace(TraceCompo, "\n PROPERTY Stored for  of %s", ClassOf(impl));
  ZYLIProperty* set = nullptr;
  if (FAILED(_property->GetPropertySet(ZYLUnicodeString(ZYLMOInformationsSet), set)) || !set) {
    ZYLOMTrace(TraceCompo, "\n FAILED TO GET ZYLInformations property set !!!!!");
    return;
  }
  ZYLIProperty_var held(set, ZYLAdopt);
  const int values[] = {iTime.GetYear(), iTime.GetMonth(), iTime.GetDay(),
                        iTime.GetHour(), iTime.GetMinute(), iTime.GetSecond()};
  const char* const traces[] = {"\n Year = %d",   "\n Month = %d.",  "\n day = %d.",
                                "\n Hour = %d.", "\n Minute = %d.", "\n Second = %d."};
  for (int i = 0; i < 6; ++i) {
    held->define_property(ZYLUnicodeString(kTimeNames[i]), CORBAAny(static_cast<int32_t>(values[i])));
    ZYLOMTrace(TraceCompo, traces[i], values[i]);
  }
}

void ZYLContainerStgExt::LoadTimer() {
  Prepare();
  if (!_applicative || !TimerActive() || !_property) return;
  ZYLIProperty* set = nullptr;
  if (FAILED(_property->GetPropertySet(ZYLUnicodeString(ZYLMOInformationsSet), set)) || !set) {
    ZYLOMTrace(TraceCompo, "\n FAILED TO GET ZYLInformations property set !!!!!");
    return;
  }
  ZYLIProperty_var held(set, ZYLAdopt);
  int32_t values[6] = {};
  for (int i = 0; i < 6; ++i) held->get_property_value(ZYLUnicodeString(kTimeNames[i])) >> values[i];
  // Going through SetTimeStamp also writes the same values back to the property set and passes the
  // time to the fathers.
  SetTimeStamp(ZYLTime(values[0], values[1], values[2], values[3], values[4], values[5]));
}

void ZYLContainerStgExt::SetLoadedState() {
  // Load then returns 0 without opening a storage, so the data must really be in place when this
  // is called.
  _loaded = 1;
  ZYLOMTrace(TraceCompo, " \n ZYLContainerStgExt::SetLoadedState of container : %s", ClassOf(GetImpl(0)));
}

void ZYLContainerStgExt::SetRecursiveLoadedState() {
  // Leaves the _loaded marks of the containers below as they are; LoadRecursiveContainers just
  // stops visiting them.
  _recursivelyLoaded = 1;
  ZYLOMTrace(TraceCompo, " \n ZYLContainerStgExt::SetRecursiveLoadedState of container : %s", ClassOf(GetImpl(0)));
}

HRESULT ZYLContainerStgExt::ChangeUUID(const ZYLUuid& iUuid) {
  Prepare();
  // Changes the stored property alone. Stream names are built from the object's own identifier, so
  // that one must be renewed as well, as ZYLDocumentUuidExt does before it calls this.
  if (_property) _property->SetObjectUuid(iUuid);
  return 0;
}

void ZYLContainerStgExt::Reset() {
  // May run more than once, since the destructor calls it again after an earlier Reset. The loaded
  // marks and the time stamp are kept.
  if (_property) {
    _property->Release();
    _property = nullptr;
  }
  _alias.reset();
}
