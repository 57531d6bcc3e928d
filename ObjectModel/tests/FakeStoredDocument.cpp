/*
 * Saves and loads a document made of a root, a compound container and applicative containers
 * through a storage manager. Init builds the root and compound; SaveAs and Load on the extension
 * then run FakeSaveDoc and FakeLoadDoc, which find or create the manager for the file and remove
 * it again if they created it. Loading a document only adds containers marked as not loaded; a
 * payload is read when Load is called on its container. Failures of a document transfer end as the
 * session's aborted flag.
 */
#include "FakeStoredDocument.h"

#include "ZYLDocPathServices.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLLinkServices.h"
#include "ZYLSession.h"
#include "ZYLStatStg.h"
#include "ZYLStorage.h"
#include "ZYLStorageData.h"
#include "ZYLStorageManager.h"
#include "ZYLStorageProperty.h"
#include "ZYLStream.h"

#include <algorithm>
#include <stdexcept>

// Both switches are shared by all containers and keep their value until a test changes it.
int FakeAppContainer::_failSave = 0;
int FakeAppContainer::_throwSave = 0;

namespace {

// Gives each pairing of interface and implementation a function with the same plain signature, so
// its address can be passed to ZYLFillDictionary.
template <template <class> class Tie, class T>
ZYLBaseUnknown* MakeTie(ZYLBaseUnknown* iTarget) {
  return ZYLMakeTie<Tie, T>(iTarget);
}

// Bindings on the late types of the fakes.
ZYLFillDictionary gAppContainer("ZYLIContainer", "FakeAppCont", &MakeTie<TIEZYLIContainer, FakeAppContainer>);
ZYLFillDictionary gAppPersist("ZYLIPersistStorage", "FakeAppCont", &MakeTie<TIEZYLIPersistStorage, FakeAppContainer>);
ZYLFillDictionary gAppUuid("ZYLIUuid", "FakeAppCont", &MakeTie<TIEZYLIUuid, FakeAppContainer>);
ZYLFillDictionary gAppUserId("ZYLIUserId", "FakeAppCont", &MakeTie<TIEZYLIUserId, FakeAppContainer>);
ZYLFillDictionary gAppAlias("ZYLIAlias", "FakeAppCont", &MakeTie<TIEZYLIAlias, FakeAppContainer>);
ZYLFillDictionary gAppFather("ZYLIAscendant", "FakeAppCont", &MakeTie<TIEZYLIAscendant, FakeAppContainer>);
ZYLFillDictionary gRoot("ZYLIContainer", "FakeRootCont", &MakeTie<TIEZYLIContainer, FakeRoot>);
ZYLFillDictionary gCompound("ZYLIContainer", "ZYLCompoundCont", &MakeTie<TIEZYLIContainer, FakeCompound>);
ZYLFillDictionary gCompoundApp("ZYLICompoundContainer", "ZYLCompoundCont",
                               &MakeTie<TIEZYLICompoundContainer, FakeCompound>);

// Save and Load both derive the stream name from the uuid, so a container rebuilt with its stored
// uuid finds its own payload.
std::string StreamName(const FakeAppContainer& iContainer) {
  return "Cont_" + std::string(iContainer._uuid.UUID_to_chaine().CastToCharPtr());
}

}  // namespace

ZYLImplementClass(FakeStoredPersistent, ZYLExtensionAdapter, ZYLDataExtension, "ZYLStoredPart", "ObjectModelerTests");
ZYLBindInterface(ZYLIPersistent, FakeStoredPersistent);
ZYLBindInterface(ZYLInit, FakeStoredPersistent);

// _father is a plain pointer without a reference: the compound already holds its members, and a
// counted pointer back would form a cycle.
FakeAppContainer::FakeAppContainer(FakeCompound* iFather, const ZYLUuid& iUuid, const char* iUserId)
    : ZYLObject("FakeAppCont", "ZYLContainer"), _uuid(iUuid), _userId(iUserId), _father(iFather) {}

ZYLBaseUnknown_var FakeAppContainer::GetFather() { return ZYLBaseUnknown_var(_father); }

HRESULT FakeAppContainer::Save(ZYLStorage* iStorage, uint32_t) {
  if (_failSave) return E_FAIL;
  ZYLStream* stream = nullptr;
  HRESULT rc = iStorage->OpenStream(StreamName(*this).c_str(), ZYLStgModeWrite, stream);
  // A success code without a stream counts as a failure too, so the write below has a stream to
  // work on.
  if (FAILED(rc) || !stream) return FAILED(rc) ? rc : E_FAIL;
  uint32_t written = 0;
  rc = stream->Write(_payload.data(), static_cast<uint32_t>(_payload.size()), &written);
  stream->Release();
  if (FAILED(rc)) return rc;
  // Thrown once the stream is written and released but before the description is saved, which
  // leaves the container half stored.
  if (_throwSave) throw std::runtime_error("container save interrupted");
  // The container's own description.
  auto* property = new ZYLStorageProperty;
  // The smart pointer must take hold before the creation reference is released, because property
  // is still used below and lives on through itf.
  ZYLIStorageProperty_var itf(property);
  property->Release();
  ZYLStorageProperty::CreateContBasicProperties(itf, ZYLIContainer_var(this));
  property->SetObjectUserId(_userId);
  return property->Save(iStorage, 1);
}

HRESULT FakeAppContainer::Load(ZYLStorage* iStorage) {
  ZYLStream* stream = nullptr;
  HRESULT rc = iStorage->OpenStream(StreamName(*this).c_str(), ZYLStgModeRead, stream);
  if (FAILED(rc) || !stream) return FAILED(rc) ? rc : E_FAIL;
  ZYLStatStg stat;
  stream->Stat(stat, ZYLStatNoName);
  // The buffer gets the size the stream reports, and the bytes really read decide the payload: a
  // stream of 10 bytes that yields 6 gives a payload of 6 characters.
  std::string bytes(static_cast<size_t>(stat.size), '\0');
  uint32_t read = 0;
  rc = stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &read);
  stream->Release();
  // A failed read leaves _payload and _loaded as they were.
  if (FAILED(rc)) return rc;
  _payload = bytes.substr(0, read);
  _loaded = true;
  return S_OK;
}

FakeCompound::~FakeCompound() {
  // Drops the creation reference that Add kept for each member.
  for (FakeAppContainer* c : _members) c->Release();
}

// The returned pointer is borrowed: the compound keeps the only reference made here, so a caller
// must not release it.
FakeAppContainer* FakeCompound::Add(const ZYLUuid& iUuid, const char* iUserId) {
  auto* c = new FakeAppContainer(this, iUuid, iUserId);
  _members.push_back(c);
  return c;
}

_SEQUENCE_ZYLBaseUnknown_ptr* FakeCompound::ListMembers(const char* iInterface) {
  auto* members = new _SEQUENCE_ZYLBaseUnknown_ptr;
  for (FakeAppContainer* c : _members) {
    void* out = nullptr;
    // Members that do not answer the interface are left out, so the list can be shorter than
    // _members.
    if (SUCCEEDED(c->QueryInterface(iInterface, &out)) && out) members->Append(static_cast<ZYLBaseUnknown*>(out));
  }
  return members;
}

// Works only after _document is set, which Init does. A manager already open on the file is reused
// and left in place; one created here is removed after the container has been fetched.
ZYLBaseUnknown_var FakeCompound::GetApplicativeContainer(const ZYLUnicodeString& iIdentifier) {
  ZYLStorageManager* manager = ZYLStorageManager::GetStorageManager(GetFileName(_document->StorageName()), 0);
  bool made = false;
  if (!manager) {
    manager = ZYLStorageManager::CreateStorageManager(GetFileName(_document->StorageName()));
    made = true;
  }
  ZYLIContainer_var container = manager->GetApplicativeContainer(_document, iIdentifier);
  if (made) manager->remove();
  return ZYLBaseUnknown_var(container.Get());
}

// The compound is the one possible member, so the list has one entry or, if the compound lacks the
// interface, none.
_SEQUENCE_ZYLBaseUnknown_ptr* FakeRoot::ListMembers(const char* iInterface) {
  auto* members = new _SEQUENCE_ZYLBaseUnknown_ptr;
  void* out = nullptr;
  if (SUCCEEDED(_compound->QueryInterface(iInterface, &out)) && out) members->Append(static_cast<ZYLBaseUnknown*>(out));
  return members;
}

FakeCompound* FakeCompoundOf(ZYLDocument* iDocument) {
  if (!iDocument || iDocument->ListContainer().Size() < 1) return nullptr;
  // List positions start at 1. The root must be the document's first container; another kind of
  // object there makes the cast fail and the answer null.
  auto* root = dynamic_cast<FakeRoot*>(iDocument->ListContainer()[1]->GetImpl(0));
  return root ? root->_compound : nullptr;
}

void FakeStoredPersistent::Init(int) {
  auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
  // Makes a repeated call harmless: Load calls Init again, and a document that already has its
  // compound must not get a second root.
  if (!document || FakeCompoundOf(document)) return;
  auto* root = new FakeRoot;
  root->_compound->_document = document;
  document->AddContainerToDocument(root);
  // Drops the creation reference, leaving the root to the document that now lists it.
  root->Release();
}

namespace {
// Looks for a manager by document first, then by file name, and creates one only when both fail.
// oMade tells the caller that it must remove the manager when done.
ZYLStorageManager* FindManager(const char* iPath, ZYLDocument* iDocument, bool& oMade) {
  oMade = false;
  ZYLStorageManager* manager = ZYLStorageManager::GetStorageManager(iDocument);
  ZYLUnicodeString file = GetFileName(iPath);
  if (!manager) manager = ZYLStorageManager::GetStorageManager(file, 0);
  if (!manager) {
    manager = ZYLStorageManager::CreateStorageManager(file);
    oMade = true;
  }
  // A manager found through the document may still carry the name of an earlier file, as when a
  // document is saved under a new name, so it is pointed at the requested one.
  if (!(manager->GetFilePath() == file)) manager->SetFilePath(file);
  return manager;
}
}  // namespace

int FakeSaveDoc(const char* iPath, ZYLDocument* iDocument) {
  bool made = false;
  ZYLStorageManager* manager = FindManager(iPath, iDocument, made);
  // Set before the operation starts, so that a GetApplicativeContainer call made during the save
  // looks in the new file.
  iDocument->storageName(iPath);
  int failed = 1;
  // The end step runs only if the start succeeded. A failure of either one reaches
  // StandardEndOperation below, and the save flag and time stamp are then left alone.
  if (SUCCEEDED(manager->InitSaveOperation(iDocument, 0, 0)) && SUCCEEDED(manager->EndOfSaveOperation(0))) {
    failed = 0;
    iDocument->SetSaveFlag(1);
    iDocument->SetTimeStamp(ZYLTime::GetCurrentTime());
  } else {
    manager->StandardEndOperation(0, 1);
  }
  manager->SetDirty();
  if (made) manager->remove();
  return failed;
}

int FakeLoadDoc(const char* iPath, ZYLDocument* iDocument) {
  bool made = false;
  ZYLStorageManager* manager = FindManager(iPath, iDocument, made);
  int failed = 1;
  if (SUCCEEDED(manager->InitLoadOperation(iDocument))) {
    // The containers stored under the document's storage, not loaded yet.
    FakeCompound* compound = FakeCompoundOf(iDocument);
    ZYLListValZYLBaseUnknown_var* roots = manager->GetRootStorageData();
    // A missing compound or an empty root list adds no containers but is not an error in itself;
    // the result still comes from EndOfLoadOperation.
    if (compound && roots && roots->Size() > 0) {
      ZYLINavigateObject_var document((*roots)[1].Get());
      ZYLListValZYLBaseUnknown_var* children = document->GetChildren();
      for (const ZYLBaseUnknown_var& child : *children) {
        ZYLIStorageData_var data(child.Get());
        ZYLIStorageProperty_var p = data->GetStorageProperty();
        // Only children stored as containers become members; other stored entries are passed over.
        if (p && p->GetStorageType() == ZYLContainerStorage) {
          FakeAppContainer* c = compound->Add(p->GetObjectUuid(), p->GetObjectUserId().ConvertToChar());
          // The constructor marks a container as loaded, which is right for new ones. One that is
          // only known from storage must say otherwise until its own Load has read the payload.
          c->_loaded = false;
        }
      }
      delete children;
    }
    // The lists from GetRootStorageData and GetChildren are owned here and freed after use.
    delete roots;
    failed = FAILED(manager->EndOfLoadOperation()) ? 1 : 0;
  } else {
    manager->StandardEndOperation(0, 0);
  }
  if (made) manager->remove();
  return failed;
}

void FakeStoredPersistent::Save() {
  auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
  // A plain save is a SaveAs onto the name the document already has.
  if (document) SaveAs(document->StorageName().ConvertToChar(), 0);
}

void FakeStoredPersistent::SaveAs(const char* iPath, int) {
  auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
  // The drivers return 0 on success, so any other value, or an implementation that is not a
  // ZYLDocument, marks the transfer as aborted.
  if (!document || FakeSaveDoc(iPath, document) != 0) {
    ZYLSession* session = ZYLSession::GetPtrSession();
    if (session) session->SetTransferAborted(1);
  }
}

void FakeStoredPersistent::Load(const char* iPath, int) {
  auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
  // Must come before FakeLoadDoc, which adds the stored containers to the compound it finds in the
  // document; without one it would add none.
  if (document) Init(1);
  if (!document || FakeLoadDoc(iPath, document) != 0) {
    ZYLSession* session = ZYLSession::GetPtrSession();
    if (session) session->SetTransferAborted(1);
  }
}

// ---------------------------------------------------------------------------
// Linkable root containers.
// ---------------------------------------------------------------------------

int gLinkableRoots = 0;

// Makes the root container of a stored document linkable. It keeps no state: the link and the
// document are worked out from the extended object, GetImpl(0), at each call.
class FakeRootLinkable : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLISymbolicLink* GetSymbolicLink() override {
    return static_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(GetImpl(0), "ZYLISymbolicLink"));
  }
  ZYLBaseUnknown* GetNamingContext(const char*) { return nullptr; }
  void GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oUuid) override {
    static const uint8_t kRoot[] = {'r', 'o', 'o', 't'};
    // Four bytes without a closing zero; the length travels with the sequence.
    oIdentifier = _SEQUENCE_octet(4, kRoot);
    oUuid = 0;
  }
  ZYLDocument* GetDocument() override { return ZYLDocument::GetDocumentOfContainer(GetImpl(0)); }
};
ZYLImplementClass(FakeRootLinkable, ZYLExtensionAdapter, ZYLDataExtension, "FakeRootCont", "ObjectModelerTests");
// The condition returns the current gLinkableRoots, so at 0 the root does not offer the interface.
// The unary plus turns the lambda into a plain function pointer.
ZYLBindInterfaceIf(ZYLILinkableObject, FakeRootLinkable, +[](ZYLBaseUnknown*, const IID*) { return gLinkableRoots; });
