// A stored document type for tests, "ZYLStoredPart": its documents hold a
// compound container with applicative containers, and its persistence
// drives the storage manager the way the generic load and save drivers do.
#ifndef FakeStoredDocument_h
#define FakeStoredDocument_h

#include "ZYLDocument.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLObject.h"

#include <string>
#include <vector>

class FakeCompound;

// An applicative container: a uuid, a user id, a text payload written to
// its own stream, and a loaded flag.
class FakeAppContainer : public ZYLObject {
 public:
  FakeAppContainer(FakeCompound* iFather, const ZYLUuid& iUuid, const char* iUserId);
  // ZYLIContainer
  _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char*) { return new _SEQUENCE_ZYLBaseUnknown_ptr; }
  HRESULT ListMembersHere(const char*, _SEQUENCE_ZYLBaseUnknown_ptr&) { return S_OK; }
  // ZYLIPersistStorage
  HRESULT GetClassID(CLSID*) { return E_NOTIMPL; }
  HRESULT IsDirty() { return S_OK; }
  HRESULT InitNew(ZYLStorage*) { return E_NOTIMPL; }
  HRESULT SaveCompleted(ZYLStorage*) { return E_NOTIMPL; }
  HRESULT HandsOffStorage() { return E_NOTIMPL; }
  HRESULT Load(ZYLStorage* iStorage);
  HRESULT Save(ZYLStorage* iStorage, uint32_t iFlags);
  HRESULT IsLoaded() { return _loaded ? 0 : 1; }
  // ZYLIUuid, ZYLIUserId, ZYLIAlias, ZYLIAscendant
  const ZYLUuid* GetUuid() { return &_uuid; }
  HRESULT RegenerateUuid() { return E_NOTIMPL; }
  void SetUserId(const ZYLUnicodeString& iId) { _userId = iId; }
  ZYLUnicodeString GetUserId() { return _userId; }
  void SetAlias(const ZYLUnicodeString& iAlias) { _alias = iAlias; }
  ZYLUnicodeString GetAlias() { return _alias; }
  ZYLBaseUnknown_var GetFather();

  std::string _payload;
  bool _loaded = true;
  ZYLUuid _uuid;
  ZYLUnicodeString _userId;
  ZYLUnicodeString _alias;
  FakeCompound* _father;
  static int _failSave;
  // While non-zero, Save throws after writing its stream.
  static int _throwSave;
};

// The compound container: the document's root, holding the applicative
// containers.
class FakeCompound : public ZYLObject {
 public:
  FakeCompound() : ZYLObject("ZYLCompoundCont", "ZYLContainer") {}
  ~FakeCompound() override;
  _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char* iInterface);
  HRESULT ListMembersHere(const char*, _SEQUENCE_ZYLBaseUnknown_ptr&) { return S_OK; }
  ZYLBaseUnknown_var GetApplicativeContainer(const ZYLUnicodeString& iIdentifier);
  FakeAppContainer* Add(const ZYLUuid& iUuid, const char* iUserId);

  ZYLDocument* _document = nullptr;
  std::vector<FakeAppContainer*> _members;
};

// The root container of a stored document: holds the compound container.
class FakeRoot : public ZYLObject {
 public:
  FakeRoot() : ZYLObject("FakeRootCont", "ZYLContainer"), _compound(new FakeCompound) {}
  ~FakeRoot() override { _compound->Release(); }
  _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char* iInterface);
  HRESULT ListMembersHere(const char*, _SEQUENCE_ZYLBaseUnknown_ptr&) { return S_OK; }
  FakeCompound* _compound;
};

// The document type's persistence and initialisation.
class FakeStoredPersistent : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  int Dirty() { return 1; }
  void Save();
  void SaveAs(const char* iPath, int iFlag);
  void SaveAs_B(const _SEQUENCE_octet&, int) {}
  void Load(const char* iPath, int iFlag);
  void Load_B(const _SEQUENCE_octet&, int) {}
  void Init(int iFlag);
  ZYLBaseUnknown* GetRootContainer(const char*) { return nullptr; }
};

// While non-zero, the root containers of stored documents are linkable
// objects without universal identifier (named "root" inside their document).
extern int gLinkableRoots;

// The compound container of a stored document.
FakeCompound* FakeCompoundOf(ZYLDocument* iDocument);
// Generic drivers (0 on success, 1 on failure).
int FakeSaveDoc(const char* iPath, ZYLDocument* iDocument);
int FakeLoadDoc(const char* iPath, ZYLDocument* iDocument);

#endif
