/*
 * Keeps the description of one stored object in memory and moves it to and from two streams of the
 * object's storage, one for the record and one for the property sets. Load reads the record, then
 * the sets; Save writes the record, then the link table where the storage type allows one, then
 * the sets. The storage type has to be set before the root container identifier, the link table or
 * the associated document. The property sets live in two parallel lists, names and objects,
 * changed together. Other held pointers are counted references or own copies that remove lets go,
 * except the associated data.
 */
#include "ZYLStorageProperty.h"

#include "ZYLDocIdServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentProperty.h"
#include "ZYLObject.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLOctetArray.h"
#include "ZYLPropertySetStream.h"
#include "ZYLStorage.h"
#include "ZYLStream.h"

#include <memory>


ZYLImplementClass(ZYLStorageProperty, ZYLBaseClassProperty, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
ZYLBindInterface(ZYLIStorageProperty, ZYLStorageProperty);
ZYLBindInterface(ZYLIPersistStorage, ZYLStorageProperty);
ZYLBindInterface(ZYLIDuplicateData, ZYLStorageProperty);
ZYLBindInterface(LifeCycleObject, ZYLStorageProperty);

namespace {

// The hexadecimal escape ends at the Z, which is no hexadecimal digit. A stream name that began
// with a letter from A to F would be swallowed into the escape and give another first character.
constexpr const char* kPropertyStream = "\x03ZYLStorageProperty";
constexpr const char* kPropertySetsStream = "\x03ZYLPropertySets";
constexpr int kUuidBytes = 16;

// Either flag switches on the whole property set machinery; which standard sets are then made
// depends on the single flags.
bool PropertySetsActive() { return ActiveProperties || ActivePreview; }

// The storage type as marshalled: 1 to 4 as they are, anything else 0.
int32_t SavedStorageTypeOf(ZYLStorageType iType) {
  // A type of 3 is marshalled as 3, while 7 or -1 gives 0.
  return iType >= ZYLFileStorage && iType <= ZYLEmbeddedStorage ? iType : 0;
}

// The new array goes to the caller with its creation reference, which the Adopt methods take over
// without adding one.
ZYLOctetArray* NewUuidArray(const ZYLUuid& iUuid) { return new ZYLOctetArray(iUuid.GetBytes(), kUuidBytes); }

// The size must be exactly 16, so an array that is empty or of another length counts as no
// identifier.
bool HoldsUuid(const ZYLOctetArray* iArray) {
  return iArray && iArray->GetTabSize() == kUuidBytes && iArray->GetTab();
}

// Setting the pointer to null lets the call be repeated: a second release of the same member does
// nothing.
void ReleaseArray(ZYLOctetArray*& ioArray) {
  if (ioArray) ioArray->Release();
  ioArray = nullptr;
}

// A deep copy, so the result can be deleted without regard to the name it came from.
_SEQUENCE_octet* CopyName(const _SEQUENCE_octet* iName) { return iName ? new _SEQUENCE_octet(*iName) : nullptr; }

// Defines each named property as an empty value of one kind.
void DefineEmpty(ZYLIProperty* iSet, std::initializer_list<const char*> iNames, CORBAAny::TCKind iKind) {
  for (const char* name : iNames) iSet->define_property(ZYLUnicodeString(name), CORBAAny(iKind, nullptr, 0));
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction.
// ---------------------------------------------------------------------------

ZYLStorageProperty::ZYLStorageProperty() : _objectUuid(new ZYLOctetArray()) {
  // Both version fields start at the version this build writes.
  _version = _lastVersion = CurrentVersion;
}

ZYLStorageProperty::ZYLStorageProperty(const ZYLStorage&, _SEQUENCE_octet* iCurrentName)
    : ZYLStorageProperty(iCurrentName) {}

ZYLStorageProperty::ZYLStorageProperty(_SEQUENCE_octet* iCurrentName) : ZYLStorageProperty() {
  _currentName = CopyName(iCurrentName);
}

ZYLStorageProperty::ZYLStorageProperty(ZYLIDocId* iId, _SEQUENCE_octet* iCurrentName)
    : ZYLStorageProperty(iCurrentName) {
  SetDocId(iId);
}

ZYLStorageProperty::~ZYLStorageProperty() {
  // Does nothing if remove has already run, as its flag stays set.
  remove(0);
  SetDocId(nullptr);  // one given after a remove
  _propertySets.RemoveAll();
  _propertySetNames.RemoveAll();
}

// The flag makes a second call return at once, so an explicit remove followed by the destructor
// releases things a single time. The associated data is left alone because no reference to it is
// held.
void ZYLStorageProperty::remove(int) {
  if (_removed) return;
  ReleaseArray(_objectUuid);
  if (_documentProperty) _documentProperty->Release();
  _documentProperty = nullptr;
  ReleaseArray(_rootContainerUuid);
  _propertySets.RemoveAll();
  _propertySetNames.RemoveAll();
  delete _currentName;
  _currentName = nullptr;
  SetDocId(nullptr);
  _removed = 1;
}

// Empties this object through remove and then copies the plain fields, deep-copies the arrays and
// the name, and duplicates the link table. The test for self-assignment is needed because remove
// would otherwise destroy the source before it is read.
ZYLStorageProperty& ZYLStorageProperty::operator=(const ZYLStorageProperty& iOther) {
  if (this == &iOther) return *this;
  remove(0);
  _savedStorageType = iOther._savedStorageType;
  _storageType = iOther._storageType;
  _objectType = iOther._objectType;
  _objectUserId = iOther._objectUserId;
  // Replaces the 1 that remove has just set. With a live source the flag is 0 again, so a later
  // remove or the destructor releases the copies made below; with the flag left at 1 they would
  // stay allocated.
  _removed = iOther._removed;
  if (iOther._objectUuid) _objectUuid = new ZYLOctetArray(*iOther._objectUuid);
  if (iOther._rootContainerUuid) _rootContainerUuid = new ZYLOctetArray(*iOther._rootContainerUuid);
  if (iOther._documentProperty) {
    // The link table is copied through its own duplication interface, so the two descriptions do
    // not share one table. If it offers none, or the result is of another class, this object is
    // left without a table.
    ZYLIDuplicateData_var duplicator(iOther._documentProperty);
    ZYLBaseUnknown_var copy = duplicator ? duplicator->Duplicate() : ZYLBaseUnknown_var();
    if (auto* table = dynamic_cast<ZYLDocumentProperty*>(copy ? copy->GetImpl(0) : nullptr)) {
      // The smart pointer gives up its reference at the end of the block, so the member needs one
      // of its own.
      table->AddRef();
      _documentProperty = table;
    }
  }
  _currentName = CopyName(iOther._currentName);
  SetDocId(iOther._docId);  // shared
  return *this;
}

ZYLBaseUnknown_var ZYLStorageProperty::Duplicate() {
  const ZYLHandler<ZYLStorageProperty> copy = ZYLMake<ZYLStorageProperty>();
  *copy = *this;
  return ZYLBaseUnknown_var(copy.Get());
}

void ZYLStorageProperty::Dump() {
  if (!TraceCompo || !TraceCompo->IsActive()) return;
  ZYLOMTrace(TraceCompo, "\n ====================== ZYLStorageProperty ======================");
  ZYLOMTrace(TraceCompo, "\n Storage Type = %d", static_cast<int>(_storageType));
  if (_objectUuid) _objectUuid->Dump();
}

// ---------------------------------------------------------------------------
// Description.
// ---------------------------------------------------------------------------

ZYLStorageType ZYLStorageProperty::GetStorageType() { return _storageType; }

// Sets both forms of the type together. After a call with 7, GetStorageType answers 7 while the
// marshalled value is 0.
void ZYLStorageProperty::SetStorageType(const ZYLStorageType& iType) {
  _storageType = iType;
  _savedStorageType = SavedStorageTypeOf(iType);
}

ZYLUnicodeString ZYLStorageProperty::GetObjectType() { return _objectType; }
void ZYLStorageProperty::SetObjectType(const ZYLUnicodeString& iType) { _objectType = iType; }

ZYLUnicodeString ZYLStorageProperty::GetObjectUserId() {
  ZYLOMTrace(TraceCompo, "\n ZYLStorageProperty::GetObjectUserId :  Property User Id    = %s.",
             _objectUserId.ConvertToChar());
  return _objectUserId;
}
void ZYLStorageProperty::SetObjectUserId(const ZYLUnicodeString& iId) { _objectUserId = iId; }

ZYLUuid ZYLStorageProperty::GetObjectUuid() { return HoldsUuid(_objectUuid) ? ZYLUuid(_objectUuid->GetTab()) : ZYLUuid(); }

void ZYLStorageProperty::SetObjectUuid(const ZYLUuid& iUuid) { AdoptObjectUuidArray(NewUuidArray(iUuid)); }

// On failure oUuid is left as the caller passed it.
HRESULT ZYLStorageProperty::GetRootContainerUuid(ZYLUuid& oUuid) {
  if (_storageType != ZYLDocumentStorage || !HoldsUuid(_rootContainerUuid)) return E_FAIL;
  oUuid = ZYLUuid(_rootContainerUuid->GetTab());
  return S_OK;
}

// The type test comes first, so setting the identifier before the document type has no effect and
// gives E_FAIL.
HRESULT ZYLStorageProperty::SetRootContainerUuid(const ZYLUuid& iUuid) {
  if (_storageType != ZYLDocumentStorage) return E_FAIL;
  AdoptRootContainerUuidArray(NewUuidArray(iUuid));
  return S_OK;
}

// Takes over the caller's reference. The array must not be the one already held, since that one is
// released before the new pointer is stored.
void ZYLStorageProperty::AdoptObjectUuidArray(ZYLOctetArray* iArray) {
  ReleaseArray(_objectUuid);
  _objectUuid = iArray;
}

void ZYLStorageProperty::AdoptRootContainerUuidArray(ZYLOctetArray* iArray) {
  ReleaseArray(_rootContainerUuid);
  _rootContainerUuid = iArray;
}

HRESULT ZYLStorageProperty::GetDocumentProperty(ZYLIPointedSymbols_var& oTable) {
  if (_storageType != ZYLDocumentStorage && _storageType != ZYLEmbeddedStorage) return E_FAIL;
  // The table is made with the current name of this moment, so a name meant for it has to be set
  // before the first call. Its creation reference belongs to the member.
  if (!_documentProperty) _documentProperty = new ZYLDocumentProperty(nullptr, _currentName);
  oTable = ZYLIPointedSymbols_var(_documentProperty);
  return !oTable ? E_FAIL : S_OK;
}

// Replaces the table whatever the storage type. A null table, or one whose implementation is not a
// ZYLDocumentProperty, leaves none, and GetDocumentProperty may then make a new one.
void ZYLStorageProperty::SetDocumentProperty(const ZYLIPointedSymbols_var& iTable) {
  if (_documentProperty) _documentProperty->Release();
  _documentProperty = nullptr;
  if (!iTable) return;
  if (auto* table = dynamic_cast<ZYLDocumentProperty*>(iTable->GetImpl(0))) {
    table->AddRef();
    _documentProperty = table;
  }
}

void ZYLStorageProperty::SetAssociatedData(const ZYLBaseUnknown_var& iObject) {
  // A bare pointer without a reference: the object must outlive its use here, or be replaced by a
  // null one first.
  _associatedData = !iObject ? nullptr : iObject->GetImpl(0);
  if (!_associatedData) return;
  ZYLIPointedSymbols_var table;
  // The call also creates the link table when there is none yet. With a storage type other than
  // document or embedded it fails and the document is not passed on, so the type must be set
  // beforehand.
  if (FAILED(GetDocumentProperty(table)) || !_associatedData->IsAKindOf("ZYLDocument")) return;
  auto* document = dynamic_cast<ZYLDocument*>(_associatedData);
  if (_documentProperty && document) _documentProperty->SetDocument(document);
}

_SEQUENCE_octet* ZYLStorageProperty::GetCurrentName() { return _currentName; }

void ZYLStorageProperty::SetCurrentName(_SEQUENCE_octet* iName) {
  // Copying before deleting allows iName to be the very pointer that GetCurrentName returned.
  _SEQUENCE_octet* copy = CopyName(iName);
  delete _currentName;
  _currentName = copy;
}

void ZYLStorageProperty::SetDocId(ZYLIDocId* iId) {
  // Adding the new reference before releasing the old one keeps the identifier alive when the same
  // one is set again.
  if (iId) iId->AddRef();
  if (_docId) _docId->Release();
  _docId = iId;
}

// The identifier is made once and kept, so a current name set afterwards does not change it until
// SetDocId(nullptr) lets it go. A failed attempt leaves nothing held, and the next call tries
// again.
ZYLIDocId* ZYLStorageProperty::GetDocId() {
  if (!_docId) {
    ZYLIDocId* made = nullptr;
    // A non-empty name decides the matter: if no identifier can be made from it, the document's
    // environment is not tried.
    if (_currentName && _currentName->length() > 0) {
      ZYLUnicodeString type;
      // A failing call may still have filled the pointer; that object is released here so it is
      // neither leaked nor kept.
      if (FAILED(ZYLCreateDocIdFromNameB(&made, type, *_currentName)) && made) {
        made->Release();
        made = nullptr;
      }
    } else if (auto* document = dynamic_cast<ZYLDocument*>(_associatedData)) {
      ZYLBaseUnknown* held = nullptr;
      if (SUCCEEDED(document->GetDocEnvironment(held)) && held) {
        // Adopting the pointer means the reference obtained from GetDocEnvironment is given back
        // when this block ends.
        const ZYLIDocEnvironment_var environment(held, ZYLAdopt);
        if (environment && FAILED(environment->RecoverDocId(document->StorageName(), &made)) && made) {
          made->Release();
          made = nullptr;
        }
      }
    }
    _docId = made;
  }
  // The reference from the creation stays with the member; this second one is the caller's to
  // release.
  if (_docId) _docId->AddRef();
  return _docId;
}

// ---------------------------------------------------------------------------
// Property sets.
// ---------------------------------------------------------------------------

int ZYLStorageProperty::FindPropertySet(const ZYLUnicodeString& iName) const { return _propertySetNames.Locate(iName); }

// Makes an object named after the set and appends it to both lists, after the interface has been
// obtained, so a failure leaves the lists as they were. A name already present gives E_FAIL.
HRESULT ZYLStorageProperty::CreatePropertySet(const ZYLUnicodeString& iName, ZYLIProperty*& oSet) {
  oSet = nullptr;
  if (!PropertySetsActive() || FindPropertySet(iName) > 0) return E_FAIL;
  const ZYLBaseUnknown_var set(new ZYLObject(iName.ConvertToChar(), "ZYLPropertySet"), ZYLAdopt);
  void* out = nullptr;
  const HRESULT status = set->QueryInterface(IID_ZYLIProperty, &out);
  if (FAILED(status) || !out) return FAILED(status) ? status : E_FAIL;
  oSet = static_cast<ZYLIProperty*>(out);
  // The list holds the set from now on.
  _propertySets.Append(set);
  // The name must land at the same position as its set, because lookups find the position in this
  // list and use it in the other.
  _propertySetNames.Append(iName);
  return S_OK;
}

HRESULT ZYLStorageProperty::GetPropertySet(const ZYLUnicodeString& iName, ZYLIProperty*& oSet) {
  oSet = nullptr;
  // Positions start at 1, so 0 stands for a name not found or for property sets switched off.
  const int position = PropertySetsActive() ? FindPropertySet(iName) : 0;
  if (position <= 0 || !_propertySets[position]) return E_FAIL;
  void* out = nullptr;
  const HRESULT status = _propertySets[position]->QueryInterface(IID_ZYLIProperty, &out);
  if (SUCCEEDED(status)) oSet = static_cast<ZYLIProperty*>(out);
  return status;
}

HRESULT ZYLStorageProperty::RemovePropertySet(const ZYLUnicodeString& iName) {
  const int position = PropertySetsActive() ? FindPropertySet(iName) : 0;
  if (position <= 0) return E_FAIL;
  // Both lists drop the same position, which keeps the names and sets after it aligned.
  _propertySetNames.RemovePosition(position);
  _propertySets.RemovePosition(position);
  return S_OK;
}

// Hands out copies of the two lists; the name at position i belongs to the set at position i.
HRESULT ZYLStorageProperty::ListPropertySets(ZYLListValZYLUnicodeString& oNames, ZYLListValZYLBaseUnknown_var& oSets) {
  if (!PropertySetsActive()) return E_FAIL;
  oNames = _propertySetNames;
  oSets = _propertySets;
  return S_OK;
}

HRESULT ZYLStorageProperty::CreateDocBasicProperties(const ZYLIStorageProperty_var& iProperty) {
  // With both flags off there is nothing to create, and that counts as success here, unlike in
  // CreateContBasicProperties.
  if (!PropertySetsActive()) return S_OK;
  if (!iProperty) return E_FAIL;
  HRESULT status = S_OK;
  if (ActiveProperties) {
    ZYLIProperty* set = nullptr;
    const ZYLUnicodeString name("ZYLSummaryInformation");
    status = iProperty->CreatePropertySet(name, set);
    // The summary set may exist already, and then the existing one is accepted. The preview set
    // below has no such fallback: a second call with preview active ends in failure.
    if (FAILED(status)) status = iProperty->GetPropertySet(name, set);
    if (set) set->Release();
  }
  if (ActivePreview) {
    ZYLIProperty* set = nullptr;
    status = iProperty->CreatePropertySet(ZYLUnicodeString("ZYLPreview"), set);
    if (FAILED(status)) return status;
    DefineEmpty(set, {"ThumbnailFormat"}, CORBAAny::tk_ushort);
    DefineEmpty(set, {"Thumbnail"}, CORBAAny::tk_octets);
    set->Release();
  }
  return status;
}

// Describes the container first and creates its property sets afterwards, so the type and
// identifiers are filled in even when the call returns E_FAIL because property sets are off.
HRESULT ZYLStorageProperty::CreateContBasicProperties(const ZYLIStorageProperty_var& iProperty,
                                                      const ZYLIContainer_var& iContainer) {
  auto* property = !iProperty ? nullptr : dynamic_cast<ZYLStorageProperty*>(iProperty->GetImpl(0));
  if (!property) return E_FAIL;
  property->SetStorageType(ZYLContainerStorage);
  ZYLBaseUnknown* container = !iContainer ? nullptr : iContainer->GetImpl(0);
  if (container) {
    const ZYLUnicodeString className(container->IsA());
    property->SetObjectType(className);
    // The class name serves as both object type and user identifier.
    property->SetObjectUserId(className);
    ZYLIUuid_var identified(container);
    // A container without a universal identifier leaves the one held by the property unchanged.
    if (const ZYLUuid* uuid = !identified ? nullptr : identified->GetUuid()) property->SetObjectUuid(*uuid);
  }
  if (!PropertySetsActive()) return E_FAIL;
  if (property->GetStorageType() != ZYLContainerStorage) return S_OK;
  HRESULT status = S_OK;
  // The flags set is made just for containers that answer to the ZYLIProjectFlag interface.
  if (ActiveFlags && container && !!ZYLIProjectFlag_var(container)) {
    ZYLIProperty* set = nullptr;
    status = property->CreatePropertySet(ZYLUnicodeString("ZYLProjectFlags"), set);
    if (SUCCEEDED(status) && set) {
      DefineEmpty(set, {"ProjectFlags"}, CORBAAny::tk_sequence);
      set->Release();
    }
  }
  if (StoreAppliTimer) {
    ZYLIProperty* set = nullptr;
    status = property->CreatePropertySet(ZYLUnicodeString("ZYLInformations"), set);
    if (SUCCEEDED(status) && set) {
      DefineEmpty(set, {"Year", "Month", "Day", "Hour", "Minute", "Second"}, CORBAAny::tk_long);
      set->Release();
    }
  }
  return status;
}

// ---------------------------------------------------------------------------
// Persistence.
// ---------------------------------------------------------------------------

HRESULT ZYLStorageProperty::Load(ZYLStorage* iStorage) {
  ZYLOMTrace(TraceCompo, "\n ZYLStorageProperty::Load\n");
  if (!iStorage) return E_FAIL;
  const HRESULT status = LoadFromStorageStream(iStorage, kPropertyStream);
  // The result is dropped on purpose of the return value: it is E_FAIL whenever property sets are
  // off, and the record alone decides whether Load succeeded.
  LoadProperties(iStorage);
  return status;
}

HRESULT ZYLStorageProperty::Save(ZYLStorage* iStorage, uint32_t iFlags) {
  ZYLOMTrace(TraceCompo, "\n ZYLStorageProperty::Save\n");
  if (!iStorage) return E_FAIL;
  ZYLStream* stream = nullptr;
  HRESULT status = iStorage->OpenStream(kPropertyStream, ZYLStgModeWrite, stream);
  if (SUCCEEDED(status) && stream) {
    status = SaveInStream(stream);
    stream->Close();
    // A record that could not be written ends the save before the link table and the property
    // sets.
    if (FAILED(status)) return status;
  } else {
    ZYLOMTrace(TraceCompo, "\n --> FAILED TO FIND PROPERTY STREAM \n");
  }
  // Makes sure a document or embedded document has a link table to write even if nobody has asked
  // for it. For other storage types the pointer stays null and the sets are saved directly.
  if (!_documentProperty) {
    ZYLIPointedSymbols_var table;
    GetDocumentProperty(table);
  }
  if (_documentProperty) {
    status = _documentProperty->Save(iStorage, iFlags);
    if (SUCCEEDED(status)) status = SaveProperties(iStorage);
  } else {
    status = SaveProperties(iStorage);
  }
  return status;
}

HRESULT ZYLStorageProperty::SaveProperties(ZYLStorage* iStorage) {
  if (!PropertySetsActive() || !iStorage) return E_FAIL;
  ZYLOMTrace(TraceProperty, "\n ZYLStorageProperty::SaveProperties ");
  if (_propertySets.Size() == 0) return S_OK;
  ZYLStream* stream = nullptr;
  HRESULT status = iStorage->OpenStream(kPropertySetsStream, ZYLStgModeWrite, stream);
  if (SUCCEEDED(status) && stream) {
    ZYLPropertySetStream writer;
    status = writer.SetProperties(&_propertySets, &_propertySetNames);
    if (SUCCEEDED(status)) {
      writer.SetVersion(1);
      ZYLStreamArea* area = writer.WriteAll();
      if (!area) status = E_FAIL;
      // The area and its bytes are freed separately, so the pointer and length are taken before
      // the area is deleted, and the bytes are deleted after the write.
      auto* bytes = static_cast<uint8_t*>(area ? area->Get() : nullptr);
      const uint32_t length = area ? area->length() : 0;
      delete area;
      if (length != 0 && bytes) {
        uint32_t done = 0;
        status = stream->Write(bytes, length, &done);
        // A short write counts as a failure: 60 bytes done out of 100 gives E_FAIL even though the
        // stream reported success.
        if (SUCCEEDED(status) && done != length) status = E_FAIL;
        if (FAILED(status)) ZYLOMTrace(TraceCompo, "\n !!!!! FAILED TO WRITE PROPERTY  STREAM !!!!!\n");
      }
      delete[] bytes;
    }
    stream->Close();
  }
  // Sets with a persistence interface of their own also write to the storage, after the common
  // stream is closed. The first failure stops the loop.
  for (int i = 1; SUCCEEDED(status) && i <= _propertySets.Size(); ++i) {
    ZYLIPersistStorage_var persist(_propertySets[i].Get());
    if (!!persist) status = persist->Save(iStorage, 1);
  }
  return status;
}

HRESULT ZYLStorageProperty::LoadProperties(ZYLStorage* iStorage) {
  if (!PropertySetsActive() || !iStorage) return E_FAIL;
  ZYLStream* stream = nullptr;
  HRESULT status = iStorage->OpenStream(kPropertySetsStream, ZYLStgModeRead, stream);
  if (SUCCEEDED(status) && stream) {
    ZYLStatStg stat;
    status = stream->Stat(stat, ZYLStatNoName);
    if (SUCCEEDED(status) && stat.type == ZYLStgTypeStream) {
      // The stream is read in one block, which its size must fit.
      if (stat.size == 0 || stat.size > static_cast<uint64_t>(INT32_MAX)) {
        // INT32_MAX is 2147483647, so a stream of 2147483648 bytes is turned away like an empty
        // one. This return also skips the loop at the end, and the sets already held stay as they
        // are.
        stream->Close();
        return E_FAIL;
      }
      const uint32_t size = static_cast<uint32_t>(stat.size);
      std::unique_ptr<uint8_t[]> block(new uint8_t[size]);
      uint32_t done = 0;
      status = stream->Read(block.get(), size, &done);
      if (SUCCEEDED(status) && done != size) status = E_FAIL;
      if (FAILED(status)) {
        ZYLOMTrace(TraceCompo, "\n !!!!! FAILED TO READ PROPERTY STREAM !!!!!\n");
      } else {
        // The lists are emptied after the whole block has been read, so a failed or short read
        // keeps the sets held before. The reader then fills these same lists.
        _propertySets.RemoveAll();
        _propertySetNames.RemoveAll();
        ZYLPropertySetStream reader;
        reader.SetProperties(&_propertySets, &_propertySetNames);
        // Must agree with the version SaveProperties gives its writer.
        reader.SetVersion(1);
        ZYLStreamArea area;
        // The area merely points into the block, which the unique_ptr frees; the block therefore
        // has to live until ReadAll is done.
        area.Put(block.get());
        area.length(size);
        reader.SetStreamArea(&area);
        if (reader.ReadAll() != ZYLPropertySetStream::ReadDone) status = E_FAIL;
      }
    }
    stream->Close();
  }
  // Runs over whatever sets the lists now hold, even if the stream could not be opened. The result
  // of a set's own load is ignored and the others still get their turn, unlike in SaveProperties.
  for (int i = 1; i <= _propertySets.Size(); ++i) {
    ZYLIPersistStorage_var persist(_propertySets[i].Get());
    if (!!persist) persist->Load(iStorage);
  }
  return status;
}
