// The storage manager of one document file: finds or creates, in the file's
// compound storage, the storage of each document and applicative container,
// writes the descriptions that let a later reader find them again, and drives
// the loading of applicative containers (all at the end of a document's load,
// or each on demand). One manager per file path, in a class-wide registry.
//
// Layout of a document file:
//   root: 0x03"ZYLStorageProperty" (the file's description), "ZYLMO1" (the
//         file's document)
//   document storage: 0x03"ZYLStorageProperty", 0x03"ZYLDocumentProperty",
//         property-set streams, one storage per applicative container named
//         by its identifier's text, one storage "ZYLEmbed_<class>_<n>" per
//         embedded document (the same layout, recursively).
//
// Operations: a load or save in progress is an operation (its document, the
// document's storage, the storage mode) on the manager's stack; the top one
// is current. Init…Operation makes one current and EndOf…Operation or
// StandardEndOperation ends it (a failed EndOf…Operation leaves it to the
// caller's StandardEndOperation, as the drivers do). A load begun while
// another document's operation is current suspends that one until it ends;
// the save of an embedded document runs as a nested operation. An exception
// leaving an operation step abandons what that step began: its storages are
// closed and nothing is committed, so the file stays as it was.
#ifndef ZYLStorageManager_h
#define ZYLStorageManager_h

#include "ZYLIDocumentInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLists.h"
#include "ZYLStatStg.h"
#include "ZYLUnicodeString.h"

#include <vector>

class ZYLDocument;
class ZYLStorage;
class ZYLStorageData;
class ZYLSymbolicLink;
class ZYLStorageOperationScope;
using ZYLListPtrZYLDocument = ZYLListPtr<ZYLDocument>;

// 0: applicative containers load on demand; 1: all at the end of a load.
using ZYLLoadMode = int32_t;

class ZYLStorageManager {
 public:
  static ZYLStorageManager* CreateStorageManager(const ZYLUnicodeString& iPath);
  static ZYLStorageManager* GetStorageManager(const ZYLUnicodeString& iPath, int iByRoll);
  static ZYLStorageManager* GetStorageManager(ZYLDocument* iDocument);
  static void RemoveAll();
  static ZYLLoadMode GetLoadMode();
  static void SetLoadMode(ZYLLoadMode iMode);
  static void Detach_Document(ZYLDocument* iDocument);
  static int GetManagerCount();
  // Set (iReplace 1) while a document is saved as a file that is not its
  // own: a root opened for writing at that path then starts empty, and its
  // commit replaces the file whole, so that nothing of what the file held
  // before stays beside the document. Cleared with iReplace 0.
  static void SetReplaceAtSave(const ZYLUnicodeString& iPath, int iReplace);

  // Operations.
  HRESULT InitLoadOperation(ZYLDocument* iDocument);
  HRESULT EndOfLoadOperation();
  HRESULT InitSaveOperation(ZYLDocument* iDocument, int iRoll, uint8_t iFileChanged);
  HRESULT EndOfSaveOperation(int iRoll);
  // Loads every applicative container of the document not loaded yet:
  // S_OK, or the first failing load.
  HRESULT LoadAllContainers(ZYLDocument* iDocument);
  ZYLIContainer_var GetApplicativeContainer(ZYLDocument* iDocument, const ZYLUnicodeString& iIdentifier);
  HRESULT StandardEndOperation(uint8_t iCommit, uint8_t iAbandon);

  // The storage of a container being loaded or saved (closed by the caller).
  ZYLStorage* ProvideContainerStorage(const ZYLIContainer_var& iContainer, uint32_t iMode);
  ZYLStorage* GetDocumentStorage(ZYLDocument* iDocument, uint32_t iMode, int iRoll);

  // What the file holds.
  ZYLListValZYLUnicodeString* GetListIdUnderlyingDoc();
  uint8_t IsACompoundFile();
  void InitStorageData();
  ZYLListValZYLBaseUnknown_var* GetRootStorageData();
  void AddStorageToLoad(const ZYLIStorageData_var& iData);
  void ResetStoragesToLoad();
  ZYLDocument* ProvideDocumentToLoad();
  ZYLListPtrZYLDocument* ProvideDocToLoad();
  ZYLListPtrZYLDocument* ProvideDocToLoad(const ZYLUnicodeString& iType);

  void UpdateListDoc(ZYLDocument* iDocument);
  ZYLDocument* GetDocument() const;
  void SetFilePath(const ZYLUnicodeString& iPath);
  void SetRollFilePath(const ZYLUnicodeString& iPath) { _rollFilePath = iPath; }
  ZYLUnicodeString GetFilePath() const { return _filePath; }
  ZYLUnicodeString GetRollFilePath() const { return _rollFilePath; }
  void SetDirty() { _dirty = 1; }
  HRESULT UpdateDocRootLinks(ZYLDocument* iDocument);
  // Deletes the manager unless a document is pending.
  void remove();

 protected:
  explicit ZYLStorageManager(const ZYLUnicodeString& iPath);
  virtual ~ZYLStorageManager();

  HRESULT StandardInitOperation(ZYLDocument* iDocument, uint32_t iMode, int iRoll);
  ZYLStorage* GetRootStorage(uint32_t iMode, int iRoll);
  ZYLStorage* GetCompoundStorage(uint32_t iMode, int iRoll);
  ZYLStorage* ProvideApplicativeStorage(const ZYLIContainer_var& iContainer, uint32_t iMode, ZYLStorage* iParent);
  HRESULT CloseFileStorage(uint8_t iAbandon);
  uint8_t ContainerLoaded(const ZYLIContainer_var& iContainer);
  ZYLUnicodeString CreateApplicativeStgName(const ZYLIContainer_var& iContainer);
  // The container's identifier in the platform's text form (the name of its
  // sub-storage); empty when it has none.
  ZYLUnicodeString GetContainerUUIDInString(const ZYLIContainer_var& iContainer);
  // The identifier part of a text: what comes before its first ",".
  ZYLUnicodeString GetContainerUUID(const ZYLUnicodeString& iText);
  // Loads the container and every container below it from iStorage; S_OK or
  // the last failing load (E_FAIL for a null container or storage).
  HRESULT LoadContainerFromStorage(const ZYLIContainer_var& iContainer, ZYLStorage* iStorage);
  // S_OK when a document is current, else E_FAIL; the links of a loaded
  // document need no update here.
  HRESULT UpdateDocLinks();
  // Reset the symbolic link of the container and of every container below
  // it; reset one link (E_FAIL for none).
  HRESULT ResetContainerLinks(const ZYLIContainer_var& iContainer);
  HRESULT ResetLinks(ZYLSymbolicLink* iLink);
  HRESULT SaveApplicativeContainer(const ZYLIContainer_var& iContainer, ZYLStorage& iParent);
  HRESULT LoadApplicativeContainer(const ZYLIContainer_var& iContainer);
  HRESULT SaveCompoundContainer(ZYLStorage& iStorage);
  HRESULT SaveFileStorageProperty(ZYLStorage& iRoot, int iRoll);
  HRESULT SaveDocProperty(ZYLStorage& iStorage);
  HRESULT UpdateAppliContProperties();
  HRESULT UpdateAppliContProperties(const ZYLIContainer_var& iContainer, ZYLStorage& iStorage);
  void UpdateDocProperties(ZYLDocument* iDocument);
  void AddDocument(ZYLDocument* iDocument);
  void RemoveDocument(ZYLDocument* iDocument);

 private:
  ZYLStorageManager(const ZYLStorageManager&) = delete;
  ZYLStorageManager& operator=(const ZYLStorageManager&) = delete;
  ZYLStorage* DocumentStorageOf(ZYLDocument* iDocument, uint32_t iMode, int iRoll);
  ZYLStorageData* RootData();
  void CloseStoragePath();
  bool IsValidDocument(ZYLDocument* iDocument) const;
  // Storages opened for documents (not those of the storage path): each is
  // closed once, by the operation that ends it or with the file.
  bool OwnsStorage(ZYLStorage* iStorage) const;
  void CloseDocumentStorage(ZYLStorage* iStorage, int iAbandon);
  void CloseDocumentStorages(int iAbandon);

  ZYLUnicodeString _filePath;
  ZYLUnicodeString _rollFilePath;
  ZYLUnicodeString _documentType;
  ZYLDocument* _fileDocument = nullptr;
  ZYLStorageData* _storageData = nullptr;
  ZYLListValZYLBaseUnknown_var _storagesToLoad;
  uint8_t _dirty = 0;
  // One operation in progress.
  struct Operation {
    ZYLDocument* _document = nullptr;
    ZYLStorage* _storage = nullptr;
    uint32_t _mode = ZYLStgModeRead;
  };
  friend class ZYLStorageOperationScope;
  ZYLDocument* CurrentDocument() const { return _operations.empty() ? nullptr : _operations.back()._document; }
  ZYLStorage* CurrentStorage() const { return _operations.empty() ? nullptr : _operations.back()._storage; }
  // The current operation, made when there is none.
  Operation& Current();
  // A storage held by an operation that is not the current one.
  bool HeldBySuspended(ZYLStorage* iStorage) const;
  // Makes iDocument's operation current for a step: reuses the current one
  // when it is iDocument's, else begins one, which the step's scope (made
  // before the call) ends.
  HRESULT EnterOperation(ZYLDocument* iDocument, uint32_t iMode);

  std::vector<Operation> _operations;
  ZYLRawCollPV* _storagePath = nullptr;
  ZYLStorage* _rootStorage = nullptr;
  uint32_t _rootMode = ZYLStgModeRead;
  int32_t _rootRoll = 0;
  struct OpenedStorage {
    ZYLDocument* _document;
    ZYLStorage* _storage;
  };
  std::vector<OpenedStorage> _documentStorages;
};

#endif
