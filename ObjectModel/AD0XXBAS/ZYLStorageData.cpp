/*
 * Builds, in the constructors, a tree of nodes that copies the storage structure of a file, then
 * answers questions from that tree with the file closed. The root constructor opens the file, and
 * BuildChildren recurses through the child constructor, so a node loads its property while its
 * parent's storage is still open. Later calls match a node to the session's documents by file name
 * and object type, and to containers by user id. SaveProperties reopens the storages by path to
 * write the link table back, and remove empties a node together with its children.
 */
#include "ZYLStorageData.h"

#include <memory>

#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLStatStg.h"
#include "ZYLStorage.h"
#include "ZYLStorageProperty.h"
#include "ZYLLinkServices.h"

ZYLImplementClassNoCreate(ZYLStorageData, ZYLBaseUnknown, ZYLImplementation, "ZYLnull", "ObjectModelerBase");
ZYLBindInterface(ZYLIStorageData, ZYLStorageData);
ZYLBindInterface(ZYLINavigateObject, ZYLStorageData);
ZYLBindInterface(LifeCycleObject, ZYLStorageData);

namespace {
// The document of a type and storage name in the session; opened when asked
// and not there.
ZYLDocument* FindDocument(const ZYLUnicodeString& iType, const ZYLUnicodeString& iFile, int iLoad) {
  ZYLDocument* document = GetDocumentFromStorageName(iFile);
  // A document of another type under the same name counts as absent, so with iLoad set an open
  // with the wanted type is tried.
  if (document && !iType.IsEmpty() && !document->IsAKindOf(iType.ConvertToChar())) document = nullptr;
  if (!document && iLoad) {
    ZYLDocument* opened = nullptr;
    if (SUCCEEDED(ZYLDocumentServices::Open(iFile, opened, iType, 0))) document = opened;
  }
  return document;
}

std::vector<ZYLBaseUnknown_var> UserIdMembers(ZYLDocument* iDocument) {
  std::vector<ZYLBaseUnknown_var> result;
  ZYLIContainer_var compound(iDocument ? iDocument->GetCompoundContainer().Get() : nullptr);
  if (!compound) return result;
  _SEQUENCE_ZYLBaseUnknown_ptr* members = compound->ListMembers("ZYLIUserId");
  if (!members) return result;
  for (uint32_t i = 0; i < members->length(); ++i)
    if ((*members)[i]) result.emplace_back((*members)[i]);
  // The handlers in result hold their own references by now, so those of the list can go.
  ZYLReleaseMembers(members);
  return result;
}
}  // namespace

ZYLStorageData::ZYLStorageData(const ZYLUnicodeString& iPath)
    : _name(iPath), _storagePath(iPath), _property(new ZYLStorageProperty) {
  if (SUCCEEDED(ZYLStorage::OpenRootStg(iPath, 0, _storage)) && _storage) {
    _property->Load(_storage);
    BuildChildren();
    // The whole tree is built by now. Later GetChildren calls find _children set and do not need
    // the storage.
    _storage->Close(0);
    _storage = nullptr;
  } else {
    _storage = nullptr;
  }
}

ZYLStorageData::ZYLStorageData(ZYLStorage* iParent, const ZYLUnicodeString& iName,
                               const ZYLUnicodeString& iFatherPath, ZYLStorageData* iFather)
    : _name(iName), _property(new ZYLStorageProperty), _father(iFather) {
  // On failure the node keeps its name, an empty path and an unloaded property; the empty path
  // makes SaveProperties return E_FAIL on it.
  if (!iParent || FAILED(iParent->OpenStorage(iName, 0, _storage)) || !_storage) {
    _storage = nullptr;
    return;
  }
  // Under the father path "a.x" a storage "S1" gets the path "a.x|S1", the form that
  // SaveProperties hands to GetStgListToDocStg.
  _storagePath = iFatherPath + ZYLUnicodeString("|") + iName;
  _property->Load(_storage);
  ZYLStorageType type = _property->GetStorageType();
  if (type == ZYLDocumentStorage || type == ZYLEmbeddedStorage) {
    // The document's binary name, and its link table read from the storage.
    _SEQUENCE_octet name = GetDocumentLinkableName(iFatherPath, _property->GetObjectType());
    _property->SetCurrentName(name.length() ? &name : nullptr);
    ZYLBaseUnknown* table = nullptr;
    if (SUCCEEDED(ZYLDocument::CreateDocLinkManager(_storage, table, name.length() ? &name : nullptr)) && table) {
      _property->SetDocumentProperty(ZYLIPointedSymbols_var(table));
      table->Release();
    } else {
      ZYLOMTrace(TraceCompo, "\n !!!! FAILED TO LOAD DOCUMENT PROPERTY !!!!!\n");
    }
  }
  BuildChildren();
  _storage->Close(0);
  _storage = nullptr;
}

ZYLStorageData::~ZYLStorageData() { remove(0); }

void ZYLStorageData::BuildChildren() {
  if (_children) return;
  // Created even without a storage, so GetChildren has a list to copy and the elements are
  // enumerated at most once.
  _children = new ZYLListValZYLBaseUnknown_var;
  if (!_storage) return;
  ZYLStatStg stat;
  while (SUCCEEDED(_storage->EnumElements(stat, 0))) {
    if (stat.type != ZYLStgTypeStorage) continue;
    _children->Append(ZYLBaseUnknown_var(
        new ZYLStorageData(_storage, ZYLUnicodeString(stat.name.c_str()), _storagePath, this), ZYLAdopt));
  }
}

ZYLIStorageProperty_var ZYLStorageData::GetStorageProperty() { return ZYLIStorageProperty_var(_property); }

ZYLIStorageData_var ZYLStorageData::GetFatherData() { return ZYLIStorageData_var(_father); }

ZYLListValZYLUnicodeString* ZYLStorageData::GetIdentificators() {
  auto* list = new ZYLListValZYLUnicodeString;
  list->Append(_name);
  return list;
}

ZYLListValZYLBaseUnknown_var* ZYLStorageData::GetChildren() {
  BuildChildren();
  return new ZYLListValZYLBaseUnknown_var(*_children);
}

ZYLBaseUnknown_var ZYLStorageData::FindObject(int iLoad) {
  if (!_property) return NULL_var;
  ZYLStorageType type = _property->GetStorageType();
  // A container node takes the document type from its father node, because FindDocument checks the
  // type of the document and not that of the container.
  ZYLUnicodeString objectType = type == ZYLContainerStorage && _father && _father->_property
                                    ? _father->_property->GetObjectType()
                                    : _property->GetObjectType();
  ZYLDocument* document = FindDocument(objectType, GetFileName(_storagePath), iLoad);
  if (!document) return NULL_var;
  if (type == ZYLDocumentStorage) return ZYLBaseUnknown_var(document);
  if (type != ZYLContainerStorage) return NULL_var;
  ZYLBaseUnknown_var found;
  ZYLUnicodeString userId = _property->GetObjectUserId();
  for (const ZYLBaseUnknown_var& member : UserIdMembers(document)) {
    ZYLIUserId_var id(member.Get());
    // No break here: with duplicate user ids the last member wins.
    if (id && id->GetUserId() == userId) found = member;
  }
  return found;
}

ZYLBaseUnknown_var ZYLStorageData::GetAssociatedData() { return FindObject(0); }

// A return of 1 means not loaded, yet it passes SUCCEEDED, so callers have to compare with S_OK.
HRESULT ZYLStorageData::AreDataLoaded() {
  if (!_property) return E_FAIL;
  ZYLBaseUnknown_var object = GetAssociatedData();
  if (!object) return 1;
  ZYLStorageType type = _property->GetStorageType();
  if (type == ZYLDocumentStorage) return S_OK;
  if (type == ZYLContainerStorage) {
    ZYLIPersistStorage_var persist(object.Get());
    return persist ? persist->IsLoaded() : 1;
  }
  return 1;
}

HRESULT ZYLStorageData::LoadData(ZYLBaseUnknown_var& oObject) {
  oObject = NULL_var;
  if (!_property) return E_FAIL;
  ZYLStorageType type = _property->GetStorageType();
  ZYLUnicodeString objectType = type == ZYLContainerStorage && _father && _father->_property
                                    ? _father->_property->GetObjectType()
                                    : _property->GetObjectType();
  ZYLDocument* document = FindDocument(objectType, GetFileName(_storagePath), 1);
  if (!document) return E_FAIL;
  if (type == ZYLDocumentStorage) {
    oObject = document;
    return S_OK;
  }
  if (type != ZYLContainerStorage) return E_FAIL;
  ZYLICompoundContainer_var compound(document->GetCompoundContainer().Get());
  if (!compound) return E_FAIL;
  ZYLUnicodeString userId = _property->GetObjectUserId();
  for (const ZYLBaseUnknown_var& member : UserIdMembers(document)) {
    ZYLIUserId_var id(member.Get());
    if (!id || !(id->GetUserId() == userId)) continue;
    // The member only proves that the user id is known; the object returned is the one the
    // compound container gives for that id.
    ZYLBaseUnknown_var container = compound->GetApplicativeContainer(userId);
    if (container) {
      oObject = container;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT ZYLStorageData::SaveProperties() {
  if (!_property || _storagePath.IsEmpty()) return E_FAIL;
  const std::unique_ptr<ZYLRawCollPV> chain(GetStgListToDocStg(_storagePath, 2));
  HRESULT rc = E_FAIL;
  if (chain->Size() > 0) {
    ZYLIPointedSymbols_var table;
    ZYLIPersistStorage_var persist;
    if (SUCCEEDED(_property->GetDocumentProperty(table)) && table) persist = ZYLIPersistStorage_var(table.Get());
    // The collection counts from 1 and goes from the root inwards, so its last entry is the node's
    // own storage.
    auto* innermost = static_cast<ZYLStorage*>((*chain)[chain->Size()]);
    rc = persist ? persist->Save(innermost, 0) : E_FAIL;
    if (SUCCEEDED(rc)) rc = CommitStorages(chain.get());
    // Runs whether or not the save succeeded, and a failed close replaces a successful result.
    const HRESULT closed = CloseStorages(chain.get());
    if (FAILED(closed)) rc = closed;
  }
  return rc;
}

void ZYLStorageData::ResetProperties() {
  if (!_property) return;
  ZYLBaseUnknown_var duplicate = _property->Duplicate();
  auto* copy = duplicate ? dynamic_cast<ZYLStorageProperty*>(duplicate->GetImpl(0)) : nullptr;
  if (!copy) return;
  // duplicate drops its reference at the end of the method, so the node takes one of its own
  // before it lets the old property go.
  copy->AddRef();
  _property->Release();
  _property = copy;
}

void ZYLStorageData::remove(int) {
  if (_removed) return;
  _removed = 1;
  if (_children) {
    // Children are emptied explicitly because a handler held elsewhere can keep a child alive
    // after the list is deleted.
    for (const ZYLBaseUnknown_var& child : *_children)
      if (auto* node = dynamic_cast<ZYLStorageData*>(child->GetImpl(0))) node->remove(0);
    delete _children;
    _children = nullptr;
  }
  if (_storage) _storage->Close(0);
  _storage = nullptr;
  if (_property) _property->Release();
  _property = nullptr;
}
