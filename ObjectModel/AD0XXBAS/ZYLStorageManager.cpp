/*
 * Keeps a registry of managers, one per file path, and runs the loads and saves of a file's
 * documents through nested storages. A manager opens the root storage on demand and the document
 * storages below it, and records them so that it can close them innermost first. Loads and saves
 * are entries on a stack: an Init method fills the top entry, the work uses its document and
 * storage, and StandardEndOperation commits if asked, closes and pops. A separate tree of storage
 * data, rebuilt after the path changes, tells which documents and containers the file holds.
 */
#include "ZYLStorageManager.h"

#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLFileServices.h"
#include "ZYLILinkableObject.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMsgCatalog.h"
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLStatStg.h"
#include "ZYLStorage.h"
#include "ZYLStorageData.h"
#include "ZYLStorageProperty.h"
#include "ZYLSymbolicLink.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Ends, on every exit from an operation step, exceptions included, the
// operations the step began: those above the depth found when the scope was
// made (lowered by IncludeCurrent to take the current one in). They end
// without commit, so nothing of theirs reaches the file. Keep hands them to
// the protocol's own end instead.
class ZYLStorageOperationScope {
 public:
  // The depth is the stack size at this moment, so a scope has to be made before the operation it
  // guards is pushed. Made at size 2, it ends one operation if the size is 3 at the end; after
  // IncludeCurrent it would end two.
  ZYLStorageOperationScope(ZYLStorageManager& iManager, uint8_t iAbandon)
      : _manager(iManager), _depth(iManager._operations.size()), _abandon(iAbandon) {}
  // The loop ends because StandardEndOperation pops an entry whenever the stack is not empty. If
  // the step already ended its own operation, the size is back at the depth and nothing happens
  // here.
  ~ZYLStorageOperationScope() {
    if (_kept) return;
    while (_manager._operations.size() > _depth) _manager.StandardEndOperation(0, _abandon);
  }
  ZYLStorageOperationScope(const ZYLStorageOperationScope&) = delete;
  ZYLStorageOperationScope& operator=(const ZYLStorageOperationScope&) = delete;
  void IncludeCurrent() {
    if (_depth > 0) --_depth;
  }
  void Keep() { _kept = true; }

 private:
  ZYLStorageManager& _manager;
  size_t _depth;
  uint8_t _abandon;
  bool _kept = false;
};

namespace {

// A function static is built at first use, so the order in which other statics are initialised
// does not matter. The pointers do not own the managers: the constructor adds one and the
// destructor takes it out.
std::vector<ZYLStorageManager*>& Registry() {
  static std::vector<ZYLStorageManager*> managers;
  return managers;
}

// Shared by all managers. In a global load, EndOfLoadOperation loads the containers only when this
// is 1; with the initial 0 they stay unloaded until asked for.
ZYLLoadMode gLoadMode = 0;

// Files being replaced by a save as (SetReplaceAtSave).
std::vector<std::string>& ReplacedAtSave() {
  static std::vector<std::string> files;
  return files;
}

#define ZYLSMTrace(...) ZYLOMTrace(TraceCompo, __VA_ARGS__)

// A storage the caller opened, closed when the handle goes.
struct StorageCloser {
  // unique_ptr does not call its deleter on null, so a failed open can go into a StorageHandle
  // without a test here.
  void operator()(ZYLStorage* iStorage) const { iStorage->Close(0); }
};
using StorageHandle = std::unique_ptr<ZYLStorage, StorageCloser>;

bool SameText(const ZYLUnicodeString& a, const ZYLUnicodeString& b) { return a == b; }

ZYLBaseUnknown_var CompoundContainerOf(ZYLDocument* iDocument) {
  return iDocument ? iDocument->GetCompoundContainer() : ZYLBaseUnknown_var();
}

// The members of the compound container that answer the interface (counted
// handlers).
std::vector<ZYLBaseUnknown_var> CompoundMembers(ZYLDocument* iDocument, const char* iInterface) {
  std::vector<ZYLBaseUnknown_var> result;
  ZYLIContainer_var compound(CompoundContainerOf(iDocument).Get());
  if (!compound) return result;
  _SEQUENCE_ZYLBaseUnknown_ptr* members = compound->ListMembers(iInterface);
  if (!members) return result;
  for (uint32_t i = 0; i < members->length(); ++i)
    if ((*members)[i]) result.emplace_back((*members)[i]);
  // The handlers collected above count for themselves, so the references of the list are released
  // here and the result stays usable.
  ZYLReleaseMembers(members);
  return result;
}

// The document that lists the container, else the one the container says it
// belongs to (a container below the document's root).
ZYLDocument* DocumentOf(const ZYLBaseUnknown_var& iObject) {
  if (!iObject) return nullptr;
  if (ZYLDocument* listing = ZYLDocument::GetDocumentOfContainer(iObject)) return listing;
  ZYLILinkableObject_var linkable(iObject.Get());
  return linkable ? linkable->GetDocument() : nullptr;
}

// The container and every container below it, breadth first.
std::vector<ZYLIContainer_var> ContainerTree(const ZYLIContainer_var& iContainer) {
  std::vector<ZYLIContainer_var> list;
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> all(GetListContainers(ZYLBaseUnknown_var(iContainer.Get())));
  if (!all) return list;
  for (const ZYLBaseUnknown_var& c : *all)
    if (ZYLIContainer_var container = ZYLIContainer_var(c.Get())) list.push_back(container);
  return list;
}

void SetSessionError(int iId, const char* iKey, const ZYLUnicodeString& iPath) {
  ZYLSession* session = ZYLSession::GetPtrSession();
  if (!session) return;
  // Set even when there is no key or keeper. This flag is what makes StandardEndOperation refuse
  // to commit, whereas the error object only carries the message.
  session->SetTransferAborted(1);
  if (!iKey) return;
  ZYLISaveLoadError_var keeper(session);
  if (!keeper) return;
  auto* error = new ZYLSaveLoadError(static_cast<uint32_t>(iId), iKey, ZYLOMSaveLoadCatalog);
  const ZYLUnicodeString parameters[1] = {iPath};
  error->SetNLSParameters(1, parameters);
  // The keeper takes ownership and may release the error at once when an earlier one is kept, so
  // error must not be used after this call.
  keeper->SetSaveLoadError(error);
}

bool TransferAborted() {
  ZYLSession* session = ZYLSession::GetPtrSession();
  return session && session->GetTransferAborted();
}

// A catalog name must be a bare name: no folder, no climbing.
bool IsBareCatalogName(const ZYLUnicodeString& iName) {
  const std::string& text = iName.Std();
  if (text.empty() || text == "." || text == "..") return false;
  // "Part1" passes, while "a/b", "C:x" and "a..b" are refused. The separators of both path styles
  // are tested, whatever the platform.
  return text.find_first_of("/\\:") == std::string::npos && text.find("..") == std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------
// Registry.
// ---------------------------------------------------------------------------

ZYLStorageManager::ZYLStorageManager(const ZYLUnicodeString& iPath) : _filePath(iPath) {
  Registry().push_back(this);
}

ZYLStorageManager::~ZYLStorageManager() {
  auto& managers = Registry();
  managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
  // Read before the stack is cleared, because the current document is known only from its top
  // entry.
  ZYLDocument* current = CurrentDocument();
  // With no operation left, HeldBySuspended answers false for any storage, so CloseFileStorage
  // below closes the document storages without setting some aside.
  _operations.clear();
  if (_storageData) _storageData->Release();
  _storageData = nullptr;
  if (IsValidDocument(current)) current->SetStorage(nullptr);
  CloseFileStorage(0);
  _fileDocument = nullptr;
  _rootStorage = nullptr;
}

ZYLStorageManager* ZYLStorageManager::CreateStorageManager(const ZYLUnicodeString& iPath) {
  // Reusing the manager found keeps one manager per path; two of them would each open the same
  // root and hold their own idea of the current document.
  if (ZYLStorageManager* existing = GetStorageManager(iPath, 0)) return existing;
  return new ZYLStorageManager(iPath);
}

ZYLStorageManager* ZYLStorageManager::GetStorageManager(const ZYLUnicodeString& iPath, int iByRoll) {
  // iByRoll chooses which path is compared: the file's own path when it is 0, the path of the
  // recovery copy otherwise. The two are not mixed in one search.
  for (ZYLStorageManager* m : Registry()) {
    if (!iByRoll && SameText(m->_filePath, iPath)) return m;
    if (iByRoll && SameText(m->_rollFilePath, iPath)) return m;
  }
  return nullptr;
}

ZYLStorageManager* ZYLStorageManager::GetStorageManager(ZYLDocument* iDocument) {
  if (!iDocument) return nullptr;
  for (ZYLStorageManager* m : Registry())
    if (m->GetDocument() == iDocument) return m;
  return nullptr;
}

void ZYLStorageManager::RemoveAll() {
  // Pending operations are abandoned so that every manager goes.
  while (!Registry().empty()) {
    // The front is fetched again on each turn because the destructor erases the manager from the
    // registry, which would invalidate an iterator. Deleting directly also avoids remove, which
    // refuses while an operation is suspended.
    ZYLStorageManager* m = Registry().front();
    m->_operations.clear();
    delete m;
  }
}

ZYLLoadMode ZYLStorageManager::GetLoadMode() { return gLoadMode; }
void ZYLStorageManager::SetLoadMode(ZYLLoadMode iMode) { gLoadMode = iMode; }
int ZYLStorageManager::GetManagerCount() { return static_cast<int>(Registry().size()); }

void ZYLStorageManager::SetReplaceAtSave(const ZYLUnicodeString& iPath, int iReplace) {
  std::vector<std::string>& files = ReplacedAtSave();
  // Stored in the form GetFileName gives, the same form GetRootStorage looks up. A name is added
  // once at most, so a single erase is enough to withdraw it.
  const std::string file = GetFileName(iPath).Std();
  auto it = std::find(files.begin(), files.end(), file);
  if (iReplace && it == files.end()) files.push_back(file);
  if (!iReplace && it != files.end()) files.erase(it);
}

void ZYLStorageManager::Detach_Document(ZYLDocument* iDocument) {
  for (ZYLStorageManager* m : Registry()) {
    if (m->_fileDocument == iDocument) m->RemoveDocument(iDocument);
    // Collected first and closed afterwards, because CloseDocumentStorage erases from
    // _documentStorages and would break a loop running over it. Storages held by suspended
    // operations are left to the loop over the operations below.
    std::vector<ZYLStorage*> held;
    for (const OpenedStorage& o : m->_documentStorages)
      if (o._document == iDocument && !m->HeldBySuspended(o._storage)) held.push_back(o._storage);
    for (ZYLStorage* s : held) m->CloseDocumentStorage(s, 0);
    // The document's operations stay on the stack, emptied, for the ends
    // their callers will still call.
    bool had = false;
    for (Operation& op : m->_operations) {
      if (op._document != iDocument) continue;
      had = true;
      // CloseDocumentStorage also clears this pointer in every operation that shares the storage,
      // so a second entry of the document does not close it again.
      if (op._storage && m->OwnsStorage(op._storage)) m->CloseDocumentStorage(op._storage, 0);
      op = Operation();
    }
    if (had) iDocument->SetStorage(nullptr);
  }
}

void ZYLStorageManager::remove() {
  // One operation may be pending, but not a suspended one below it, whose caller still has to end
  // it through this object. Past this test the object deletes itself, so the caller must drop its
  // pointer.
  if (_operations.size() > 1) return;
  delete this;
}

ZYLStorageManager::Operation& ZYLStorageManager::Current() {
  // An empty entry is made on demand, so callers can assign to the result without testing the
  // stack.
  if (_operations.empty()) _operations.emplace_back();
  return _operations.back();
}

bool ZYLStorageManager::HeldBySuspended(ZYLStorage* iStorage) const {
  // The last entry is the current operation and is left out: with A, B and C on the stack, A and B
  // are searched. Writing i + 1 < size avoids the unsigned wrap that size - 1 would give on an
  // empty stack.
  for (size_t i = 0; i + 1 < _operations.size(); ++i)
    if (_operations[i]._storage == iStorage) return true;
  return false;
}

HRESULT ZYLStorageManager::EnterOperation(ZYLDocument* iDocument, uint32_t iMode) {
  // Returns without pushing when the document is already being worked on, so the caller cannot
  // know whether there is an operation to end. Callers therefore make a ZYLStorageOperationScope
  // first, which ends just what was added.
  if (iDocument && CurrentDocument() == iDocument && CurrentStorage()) return S_OK;
  // If the initialisation fails, this entry stays on the stack, emptied; the scope of the caller
  // pops it.
  _operations.emplace_back();
  return StandardInitOperation(iDocument, iMode, 0);
}

void ZYLStorageManager::SetFilePath(const ZYLUnicodeString& iPath) {
  if (!SameText(iPath, _filePath)) {
    // The other manager is deleted before this one takes the path, which keeps the lookup by path
    // unambiguous. Pointers to that other manager are invalid from here on.
    if (ZYLStorageManager* other = GetStorageManager(iPath, 0); other && other != this) {
      ZYLSMTrace("\n A storage manager with same path will be removed .");
      delete other;
    }
    _filePath = iPath;
    SetDirty();
  }
  // Done even when the path is unchanged, so the next access opens the file again instead of using
  // the root held so far.
  CloseFileStorage(0);
}

bool ZYLStorageManager::IsValidDocument(ZYLDocument* iDocument) const {
  // Only the pointer value is compared with the list of documents. The document is not touched,
  // which allows the test on a stored pointer whose document may have gone.
  if (!iDocument) return false;
  const ZYLListPtrZYLDocument* documents = ListDocuments();
  return documents && documents->Locate(iDocument) != 0;
}

// ---------------------------------------------------------------------------
// Storages.
// ---------------------------------------------------------------------------

ZYLStorage* ZYLStorageManager::GetRootStorage(uint32_t iMode, int iRoll) {
  if (_rootStorage) {
    // The root is reused only for the same mode and the same choice of file. Any other request
    // closes the whole file, document storages included, and opens it again.
    if (_rootMode == iMode && _rootRoll == (iRoll ? 1 : 0)) return _rootStorage;
    CloseFileStorage(0);
  }
  const ZYLUnicodeString& path = iRoll ? _rollFilePath : _filePath;
  ZYLStorage* root = nullptr;
  const std::vector<std::string>& replaced = ReplacedAtSave();
  uint32_t openMode = iMode;
  // A file registered by SetReplaceAtSave is created afresh when opened for writing. The flag goes
  // into openMode only: _rootMode keeps iMode, so the next request for the same mode finds the
  // root it expects.
  if (iMode == ZYLStgModeWrite &&
      std::find(replaced.begin(), replaced.end(), GetFileName(path).Std()) != replaced.end())
    openMode |= ZYLStgModeCreate;
  HRESULT rc = ZYLStorage::OpenRootStg(GetFileName(path), openMode, root);
  if (SUCCEEDED(rc) && root) {
    _rootStorage = root;
    _rootMode = iMode;
    _rootRoll = iRoll ? 1 : 0;
    return root;
  }
  // Two causes get a message of their own. For the others the null key makes SetSessionError mark
  // the transfer as aborted without creating an error.
  if (rc == STG_E_ACCESSDENIED)
    SetSessionError(5, "ERR_0005", path);
  else if (rc == STG_E_INVALIDNAME)
    SetSessionError(6, "ERR_0006", path);
  else
    SetSessionError(0, nullptr, path);
  return nullptr;
}

ZYLStorage* ZYLStorageManager::DocumentStorageOf(ZYLDocument* iDocument, uint32_t iMode, int iRoll) {
  ZYLStorage* held = nullptr;
  // The document may remember a storage that was closed since. It is looked up among the open ones
  // before Stat is called on it, because a call on a closed storage could use a dead pointer; if
  // it fails either test, the document forgets it and the storage is opened anew.
  if (SUCCEEDED(iDocument->GetStorage(held)) && held) {
    // Only a storage this manager still has open is trusted.
    bool open = OwnsStorage(held) || (_storagePath && _storagePath->Locate(held));
    ZYLStatStg stat;
    if (open && SUCCEEDED(held->Stat(stat, ZYLStatNoName))) return held;
    if (open) CloseDocumentStorage(held, 0);
    iDocument->SetStorage(nullptr);
  }
  ZYLStorage* root = GetRootStorage(iMode, iRoll);
  if (!root) return nullptr;
  ZYLDocument* embedding = nullptr;
  int32_t number = 0;
  ZYLStorage* result = nullptr;
  if (FAILED(iDocument->GetEmbedConnection(embedding, number)) || !embedding) {
    ZYLUnicodeString name = ActiveDocEnv ? _filePath : iDocument->StorageName();
    size_t bar = name.Std().find('|');
    if (bar != std::string::npos && bar > 0) {
      // A name such as "a.x|ZYLMO1|S" with the bar past the first character describes a chain of
      // storages. GetStgListToDocStg opens that chain from the root down, so the root opened above
      // is closed first; the mode and roll flag are set again because CloseFileStorage resets
      // them.
      CloseFileStorage(0);
      _rootMode = iMode;
      _rootRoll = iRoll ? 1 : 0;
      _storagePath = GetStgListToDocStg(name, iMode);
      if (_storagePath && _storagePath->Size() > 0) {
        // Both pointers belong to _storagePath: its first entry is the root and its last the
        // document's storage. They are not added to _documentStorages, since closing the path
        // closes them.
        _rootStorage = static_cast<ZYLStorage*>((*_storagePath)[1]);
        result = static_cast<ZYLStorage*>((*_storagePath)[_storagePath->Size()]);
        ZYLSMTrace(" STORAGE NAME USED  %s ", name.ConvertToChar());
      } else {
        ZYLSMTrace(" NO STORAGE FOUND !!!!!!!!!!   ");
        CloseStoragePath();
        return nullptr;
      }
    } else {
      if (FAILED(root->OpenStorage("ZYLMO1", iMode, result)) || !result) {
        ZYLSMTrace(" (1) !!! NO SUB STORAGE  %s ", "ZYLMO1");
        return nullptr;
      }
      // Recorded so that CloseDocumentStorages can close it later and OwnsStorage can recognise it
      // at the next request.
      _documentStorages.push_back({iDocument, result});
    }
  } else {
    // The storage of an embedded document lies inside that of its host, which is fetched first by
    // the same method. A host that is itself embedded takes one more turn, up to a document
    // without a connection.
    ZYLStorage* parent = DocumentStorageOf(embedding, iMode, iRoll);
    if (!parent) return nullptr;
    std::string sub = std::string("ZYLEmbed_") + (iDocument->IsA() ? iDocument->IsA() : "") + "_" +
                      std::to_string(number);
    if (FAILED(parent->OpenStorage(sub.c_str(), iMode, result)) || !result) {
      ZYLSMTrace(" (2) NO SUB STORAGE  %s ", sub.c_str());
      return nullptr;
    }
    _documentStorages.push_back({iDocument, result});
    // A document of type "T" embedded as number 2 in a host named "a.x" gets the name
    // "a.x|ZYLMO1|ZYLEmbed_T_2". InitSaveOperation builds names in the same way, so the two have
    // to change together.
    std::string storageName = embedding->StorageName().Std() + "|ZYLMO1|" + sub;
    iDocument->storageName(storageName.c_str());
  }
  iDocument->SetStorage(nullptr);
  iDocument->SetStorage(result);
  return result;
}

ZYLStorage* ZYLStorageManager::GetDocumentStorage(ZYLDocument* iDocument, uint32_t iMode, int iRoll) {
  // A root open for writing serves reads too.
  if (_rootStorage && (_rootMode != iMode || _rootRoll != (iRoll ? 1 : 0)) &&
      !(_rootMode == ZYLStgModeWrite && iMode == ZYLStgModeRead && _rootRoll == (iRoll ? 1 : 0)))
    CloseFileStorage(0);
  // Without an argument the current operation's document comes first, then the document of the
  // file.
  ZYLDocument* document = iDocument ? iDocument : (CurrentDocument() ? CurrentDocument() : _fileDocument);
  if (!document) {
    ZYLSMTrace("\n!!!!! FAILED TO GET DOCUMENT STORAGE !!!!");
    return nullptr;
  }
  if (document == CurrentDocument() && CurrentStorage()) return CurrentStorage();
  // A read under a root open for writing is raised to write mode. GetRootStorage compares modes
  // exactly, so passing read on would make it close the root and drop what was being saved.
  uint32_t mode = (_rootStorage && _rootMode == ZYLStgModeWrite) ? ZYLStgModeWrite : iMode;
  return DocumentStorageOf(document, mode, iRoll);
}

ZYLStorage* ZYLStorageManager::GetCompoundStorage(uint32_t iMode, int iRoll) {
  return GetDocumentStorage(CurrentDocument(), iMode, iRoll);
}

// _rootStorage may point to the first entry of this path and is not cleared here; that is left to
// CloseFileStorage.
void ZYLStorageManager::CloseStoragePath() {
  if (!_storagePath) return;
  CloseStorages(_storagePath);
  delete _storagePath;
  _storagePath = nullptr;
}

// Storages reached through _storagePath are not in this list, so they count as not owned and are
// closed with their path.
bool ZYLStorageManager::OwnsStorage(ZYLStorage* iStorage) const {
  for (const OpenedStorage& o : _documentStorages)
    if (o._storage == iStorage) return true;
  return false;
}

void ZYLStorageManager::CloseDocumentStorage(ZYLStorage* iStorage, int iAbandon) {
  for (auto it = _documentStorages.begin(); it != _documentStorages.end(); ++it) {
    if (it->_storage != iStorage) continue;
    // Copied out because the erase below invalidates the iterator. A storage that is not in the
    // list is left alone: the loop ends and nothing is closed.
    ZYLDocument* document = it->_document;
    _documentStorages.erase(it);
    ZYLStorage* held = nullptr;
    if (IsValidDocument(document) && SUCCEEDED(document->GetStorage(held)) && held == iStorage)
      document->SetStorage(nullptr);
    if (FAILED(iStorage->Close(iAbandon))) ZYLSMTrace("\n !!!!!! failed to close _StudiedStorage !!!!!!!!");
    // Any operation that used the storage loses its pointer, so a later CurrentStorage does not
    // return a closed one.
    for (Operation& op : _operations)
      if (op._storage == iStorage) op._storage = nullptr;
    return;
  }
}

void ZYLStorageManager::CloseDocumentStorages(int iAbandon) {
  // Innermost (latest opened) first.
  while (!_documentStorages.empty()) {
    ZYLStorage* s = _documentStorages.back()._storage;
    // With A, B and C in the list and only B suspended, C is closed, B is set aside, the recursive
    // call closes A, and B is put back. Taking B out of the list is what lets the recursion reach
    // what lies behind it.
    if (HeldBySuspended(s)) {
      // A suspended operation keeps its storage.
      std::vector<OpenedStorage> kept{_documentStorages.back()};
      _documentStorages.pop_back();
      CloseDocumentStorages(iAbandon);
      _documentStorages.insert(_documentStorages.begin(), kept.begin(), kept.end());
      return;
    }
    CloseDocumentStorage(s, iAbandon);
  }
}

HRESULT ZYLStorageManager::CloseFileStorage(uint8_t iAbandon) {
  HRESULT result = S_OK;
  // Storages inside the root go first, then the path or the root itself. Failures on the inner
  // ones are only traced; the result reports the closing of the root.
  CloseDocumentStorages(iAbandon);
  if (_storagePath || _rootStorage) {
    if (IsValidDocument(CurrentDocument())) CurrentDocument()->SetStorage(nullptr);
    if (!_operations.empty()) _operations.back()._storage = nullptr;
  }
  if (_storagePath) {
    CloseStoragePath();
    // The root was the first entry of the path and has just been closed with it. Clearing the
    // pointer keeps the block below from closing it twice.
    _rootStorage = nullptr;
  }
  if (_rootStorage) {
    HRESULT rc = _rootStorage->Close(iAbandon);
    if (FAILED(rc)) result = rc;
    _rootStorage = nullptr;
  }
  // Back to the defaults, so a caller that needs another mode after this call has to set it again,
  // as DocumentStorageOf does.
  _rootMode = ZYLStgModeRead;
  _rootRoll = 0;
  if (std::any_of(_operations.begin(), _operations.end(), [&](const Operation& op) {
        return op._storage && HeldBySuspended(op._storage);
      }))
    ZYLSMTrace("\n !!!!!! ZYLStorageManager::CloseFileStorage: THERE ARE STORAGES NOT CLOSED !!!!!!!!");
  return result;
}

// ---------------------------------------------------------------------------
// Operations.
// ---------------------------------------------------------------------------

HRESULT ZYLStorageManager::StandardInitOperation(ZYLDocument* iDocument, uint32_t iMode, int iRoll) {
  if (!iDocument) return E_FAIL;
  // The entry starts with a null storage on purpose: GetDocumentStorage returns the storage of the
  // current entry at once when the document matches, so a pointer left from before would come back
  // instead of being checked.
  Current() = Operation{iDocument, nullptr, iMode};
  ZYLStorage* storage = GetDocumentStorage(iDocument, iMode, iRoll);
  if (!storage) {
    // The entry is emptied but stays on the stack; ending it is up to the caller or its scope.
    Current() = Operation();
    return E_FAIL;
  }
  Current()._storage = storage;
  // An embedded document does not become the file's document. StandardEndOperation relies on this
  // to commit and close the root for the outer document and not for the ones inside it.
  if (!iDocument->IsZYLEmbedded()) _fileDocument = iDocument;
  return S_OK;
}

void ZYLStorageManager::UpdateDocProperties(ZYLDocument* iDocument) {
  ZYLStorageData* root = RootData();
  if (!root || !iDocument) return;
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(root->GetChildren());
  if (children && children->Size() > 0) {
    // The list counts from 1. The first storage below the root is taken as the document, and its
    // property is used only if its type confirms that.
    ZYLIStorageData_var first((*children)[1].Get());
    ZYLIStorageProperty_var descriptor = first ? first->GetStorageProperty() : ZYLIStorageProperty_var();
    if (descriptor && descriptor->GetStorageType() == ZYLDocumentStorage) {
      iDocument->SetDocumentDescriptor(descriptor);
      // The document now uses the node's property as its descriptor. Giving the node a duplicate
      // separates the two, so changes the document makes during its life do not alter the tree.
      if (auto* data = dynamic_cast<ZYLStorageData*>(first->GetImpl(0))) data->ResetProperties();
    }
  }
}

HRESULT ZYLStorageManager::InitLoadOperation(ZYLDocument* iDocument) {
  ZYLSMTrace("\n ZYLStorageManager::InitLoadOperation.");
  ZYLDocument* current = CurrentDocument();
  if (current && current != iDocument) {
    ZYLDocumentsInSession* table = ListDocuments2();
    // A current document that is still in the session keeps its entry, and a new one goes on top.
    // One that has left the session cannot come back to end its operation, so its entry is emptied
    // and used again.
    if (table && table->Contains(current)) {
      // Suspended until the new operation ends.
      _operations.emplace_back();
    } else {
      if (CurrentStorage() && OwnsStorage(CurrentStorage())) CloseDocumentStorage(CurrentStorage(), 0);
      Current() = Operation();
    }
  }
  UpdateDocProperties(iDocument);
  return StandardInitOperation(iDocument, ZYLStgModeRead, 0);
}

HRESULT ZYLStorageManager::EndOfLoadOperation() {
  ZYLSMTrace("\n ZYLStorageManager::EndOfLoadOperation.");
  ZYLDocument* document = CurrentDocument();
  if (!document) return E_FAIL;
  // Covers exceptions: the current operation is then ended without commit. On the normal way
  // StandardEndOperation has already popped it and the scope finds nothing to do.
  ZYLStorageOperationScope step(*this, 0);
  step.IncludeCurrent();
  HRESULT result = S_OK;
  // Has to come before the unit load: it gives the containers the user ids read from the file, and
  // GetAssociatedData finds a node's container by comparing those ids.
  UpdateAppliContProperties();
  if (_storagesToLoad.Size() > 0) {
    ZYLSMTrace("\n --> CHARGEMENT UNITAIRE");
    // Works on a copy, because InitStorageData empties _storagesToLoad when the tree is marked as
    // dirty, and loading a container can reach it.
    ZYLListValZYLBaseUnknown_var toLoad = _storagesToLoad;
    for (const ZYLBaseUnknown_var& item : toLoad) {
      ZYLIStorageData_var data(item.Get());
      ZYLIStorageProperty_var descriptor = data ? data->GetStorageProperty() : ZYLIStorageProperty_var();
      if (!descriptor || descriptor->GetStorageType() != ZYLContainerStorage) continue;
      auto* node = dynamic_cast<ZYLStorageData*>(data->GetImpl(0));
      ZYLIContainer_var container(node ? node->GetAssociatedData().Get() : nullptr);
      if (!container) continue;
      HRESULT rc = LoadApplicativeContainer(container);
      // A failure does not stop the loop. The last failing code is returned after the remaining
      // containers have been tried.
      if (FAILED(rc)) result = rc;
    }
  } else {
    ZYLSMTrace("\n --> CHARGEMENT GLOBAL (<> UNITAIRE) ");
    for (const ZYLBaseUnknown_var& member : CompoundMembers(document, "ZYLIContainer")) {
      if (gLoadMode != 1) continue;
      HRESULT rc = LoadApplicativeContainer(ZYLIContainer_var(member.Get()));
      if (FAILED(rc)) result = rc;
    }
  }
  UpdateDocLinks();
  StandardEndOperation(0, 0);
  return result;
}

HRESULT ZYLStorageManager::InitSaveOperation(ZYLDocument* iDocument, int iRoll, uint8_t) {
  ZYLSMTrace("\n ZYLStorageManager::InitSaveOperation.");
  HRESULT rc = StandardInitOperation(iDocument, ZYLStgModeWrite, iRoll);
  if (FAILED(rc)) return rc;
  // An exception abandons the save; a failure is ended by the caller.
  ZYLStorageOperationScope step(*this, 1);
  step.IncludeCurrent();
  ZYLListPtrZYLDocument embedded;
  if (SUCCEEDED(iDocument->GetEmbeddedDocuments(embedded))) {
    ZYLDocument* keptDocument = iDocument;
    const ZYLUnicodeString& file = iRoll ? _rollFilePath : _filePath;
    for (int i = 1; i <= embedded.Size(); ++i) {
      ZYLDocument* d = embedded[i];
      // True when the embedded document still carries the name of another file, as when its host
      // is saved under a new path. It is then renamed and saved even if it has not been modified.
      bool otherFile = !(GetFileName(d->StorageName()) == GetFileName(file));
      if (otherFile) {
        ZYLDocument* host = nullptr;
        int32_t number = 0;
        // Without a usable number from the connection, the position in the list serves as one,
        // which keeps the names distinct among documents treated this way.
        if (FAILED(d->GetEmbedConnection(host, number)) || number == 0) number = i;
        std::string name = keptDocument->StorageName().Std() + "|ZYLMO1|ZYLEmbed_" + (d->IsA() ? d->IsA() : "") +
                           "_" + std::to_string(number);
        d->storageName(name.c_str());
      }
      ZYLIPersistent_var persistent(d);
      if (persistent && (otherFile || persistent->Dirty() == 1)) {
        // The embedded document's save runs as a nested operation.
        ZYLStorageOperationScope nested(*this, 1);
        // The empty entry receives the nested save, whose StandardInitOperation overwrites the top
        // of the stack. Without it the host's own entry would be lost. The scope made just before
        // ends the entry if Save leaves it behind.
        _operations.emplace_back();
        persistent->Save();
      }
    }
  }
  rc = UpdateDocRootLinks(nullptr);
  if (SUCCEEDED(rc)) rc = iDocument->UpdateProperties();
  // Reached on success and on failure alike: the operation stays open, either for
  // EndOfSaveOperation to write and commit or for the caller to end.
  step.Keep();
  return rc;
}

HRESULT ZYLStorageManager::UpdateDocRootLinks(ZYLDocument* iDocument) {
  // The names of the document's links are computed again at their next
  // request: the document's own link, then those of its containers.
  ZYLDocument* document = iDocument ? iDocument : CurrentDocument();
  if (!document) return S_OK;
  // The result is ignored, so a document without a link is no failure.
  ResetLinks(ZYLSymbolicLink::find(document, 1));
  if (const ZYLIContainer_var root(document->GetRootContainer("ZYLIContainer"), ZYLAdopt); root)
    ResetContainerLinks(root);
  return S_OK;
}

HRESULT ZYLStorageManager::EndOfSaveOperation(int iRoll) {
  ZYLSMTrace("\n ZYLStorageManager::EndOfSaveOperation.");
  // An exception abandons the save; a failure is ended by the caller.
  ZYLStorageOperationScope step(*this, 1);
  step.IncludeCurrent();
  // The parts are written in order and the first failure skips the rest. The lambda gives these
  // early returns one exit, where the choice between keeping and committing the operation is made.
  HRESULT rc = [&]() -> HRESULT {
    ZYLStorage* root = GetRootStorage(ZYLStgModeWrite, iRoll);
    ZYLStorage* documentStorage = root ? GetDocumentStorage(CurrentDocument(), ZYLStgModeWrite, iRoll) : nullptr;
    if (!root || !documentStorage) {
      ZYLSMTrace("\n --> Pb: COULD NOT GET RIGHT STORAGES !!!!!!!");
      return E_FAIL;
    }
    HRESULT written = SaveCompoundContainer(*documentStorage);
    if (SUCCEEDED(written)) written = SaveDocProperty(*documentStorage);
    // The property of the file sits on the root and is written once, with the file's own document;
    // the save of an embedded document leaves it out.
    if (SUCCEEDED(written) && CurrentDocument() == _fileDocument) written = SaveFileStorageProperty(*root, iRoll);
    return written;
  }();
  if (FAILED(rc)) {
    // The operation is kept on the stack, uncommitted, for the caller to end.
    step.Keep();
    return rc;
  }
  return StandardEndOperation(1, 0);
}

HRESULT ZYLStorageManager::SaveCompoundContainer(ZYLStorage& iStorage) {
  ZYLDocument* document = CurrentDocument();
  if (!document || !CompoundContainerOf(document)) return E_FAIL;
  bool otherFile = !(GetFileName(document->StorageName()) == _filePath);
  for (const ZYLBaseUnknown_var& member : CompoundMembers(document, "ZYLIContainer")) {
    ZYLIContainer_var container(member.Get());
    // A container that is not loaded has nothing in memory to write, so its storage is left as it
    // is. When the names differ, the target may not hold it yet and it is written in any case.
    if (!container || !(ContainerLoaded(container) || otherFile)) continue;
    HRESULT rc = SaveApplicativeContainer(container, iStorage);
    if (FAILED(rc)) return rc;
  }
  return S_OK;
}

HRESULT ZYLStorageManager::SaveApplicativeContainer(const ZYLIContainer_var& iContainer, ZYLStorage& iParent) {
  ZYLUnicodeString name = CreateApplicativeStgName(iContainer);
  if (name.IsEmpty()) return E_FAIL;
  ZYLStorage* opened = nullptr;
  if (FAILED(iParent.OpenStorage(name, ZYLStgModeWrite, opened)) || !opened) return E_FAIL;
  StorageHandle storage(opened);
  // The container and those below it share one storage, which is how LoadContainerFromStorage
  // reads them back.
  for (const ZYLIContainer_var& c : ContainerTree(iContainer)) {
    ZYLIPersistStorage_var persist(c.Get());
    if (!persist) continue;
    HRESULT rc = persist->Save(storage.get(), 1);
    if (FAILED(rc)) return rc;
  }
  // Commits this level only. StandardEndOperation commits the document's storage and the root
  // later, and an early return above closes the storage through its handle without a commit.
  return storage->Commit();
}

HRESULT ZYLStorageManager::SaveDocProperty(ZYLStorage& iStorage) {
  ZYLIPersistStorage_var persist(CurrentDocument() ? CurrentDocument()->GetDocumentDescriptor() : nullptr);
  if (!persist) return E_FAIL;
  return persist->Save(&iStorage, 1);
}

HRESULT ZYLStorageManager::SaveFileStorageProperty(ZYLStorage& iRoot, int iRoll) {
  const ZYLHandler<ZYLStorageProperty> property = ZYLMake<ZYLStorageProperty>();
  property->SetStorageType(ZYLFileStorage);
  property->SetObjectType("ZYLMO");
  char folder[ZYLMaxPath * 4];
  char file[ZYLMaxPath * 4];
  const ZYLUnicodeString& path = iRoll ? _rollFilePath : _filePath;
  // A result of 0 means the path was split, and the file part alone becomes the user id; otherwise
  // the whole name is used.
  if (ZYLSplitPath(GetFileName(path).ConvertToChar(), folder, file, sizeof(file)) == 0)
    property->SetObjectUserId(file);
  else
    property->SetObjectUserId(GetFileName(path));
  return property->Save(&iRoot, 1);
}

HRESULT ZYLStorageManager::StandardEndOperation(uint8_t iCommit, uint8_t iAbandon) {
  ZYLSMTrace("\n ZYLStorageManager::StandardEndOperation.");
  // An aborted transfer overrides iCommit: the operation still closes and pops, but nothing is
  // committed here. Since the method returns S_OK in all cases, the session's flag is also where a
  // failed root commit shows.
  bool aborted = TransferAborted();
  if (aborted) ZYLSMTrace("\n !!!! CANNOT CONTINUE SAVE OR LOAD OPERATION !!!!!");
  uint8_t abandon = iAbandon;
  ZYLDocument* document = CurrentDocument();
  ZYLStorage* storage = CurrentStorage();
  if (iCommit && !aborted) {
    // Committed from the inside out: the document's storage first, then the path or the root that
    // contains it.
    if (storage) storage->Commit();
    if (document && document == _fileDocument && _rootStorage) {
      if (_storagePath) CommitStorages(_storagePath);
      if (!_storagePath && FAILED(_rootStorage->Commit())) {
        // Makes the close below abandon the root as well, so the half-accepted changes are not
        // kept.
        abandon = 1;
        if (ZYLSession* session = ZYLSession::GetPtrSession()) session->SetTransferAborted(1);
      }
    } else if (_storagePath) {
      CommitStorages(_storagePath);
    }
  }
  if (IsValidDocument(document)) document->SetStorage(nullptr);
  const bool suspended = _operations.size() > 1;
  // The whole file is closed when a path is open and nothing is suspended, or when the file's own
  // document ends. In the remaining case just the document's storage is closed, so the end of an
  // embedded save leaves the root open for its host.
  if (_storagePath && !suspended) {
    CloseFileStorage(abandon);
  } else if (document && document == _fileDocument) {
    CloseFileStorage(abandon);
  } else if (storage && OwnsStorage(storage)) {
    CloseDocumentStorage(storage, 0);
  }
  // The operation it suspended, if any, is current again.
  if (!_operations.empty()) _operations.pop_back();
  return S_OK;
}

// ---------------------------------------------------------------------------
// Applicative containers.
// ---------------------------------------------------------------------------

uint8_t ZYLStorageManager::ContainerLoaded(const ZYLIContainer_var& iContainer) {
  // IsLoaded answers 0 for a loaded container, so the sense is turned round here. An object
  // without the interface counts as not loaded.
  ZYLIPersistStorage_var persist(iContainer.Get());
  return persist && persist->IsLoaded() == 0 ? 1 : 0;
}

ZYLUnicodeString ZYLStorageManager::CreateApplicativeStgName(const ZYLIContainer_var& iContainer) {
  return GetContainerUUIDInString(iContainer);
}

// For writing, the name is computed from the container's uuid; for reading, it is looked up in the
// tree by comparing uuids, so the name found in the file is used as it stands. The storage
// returned is not recorded by the manager: the caller has to close it.
ZYLStorage* ZYLStorageManager::ProvideApplicativeStorage(const ZYLIContainer_var& iContainer, uint32_t iMode,
                                                         ZYLStorage* iParent) {
  if (!iParent || !iContainer) return nullptr;
  ZYLUnicodeString name;
  if (iMode == ZYLStgModeWrite) {
    name = CreateApplicativeStgName(iContainer);
  } else {
    const std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(GetRootStorageData());
    if (!roots || roots->Size() != 1) {
      ZYLSMTrace("\n ZYLStorageManager::RootData->Size() != 1 !!!!!!!!!!!!!!!!!!!!!! ");
      return nullptr;
    }
    ZYLIUuid_var uuid(iContainer.Get());
    const ZYLUuid* wanted = uuid ? uuid->GetUuid() : nullptr;
    ZYLINavigateObject_var navigate((*roots)[1].Get());
    const std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigate ? navigate->GetChildren() : nullptr);
    if (children && wanted) {
      for (const ZYLBaseUnknown_var& child : *children) {
        ZYLIStorageData_var data(child.Get());
        ZYLIStorageProperty_var descriptor = data ? data->GetStorageProperty() : ZYLIStorageProperty_var();
        if (descriptor && descriptor->GetObjectUuid() == *wanted) {
          const std::string path = data->GetStoragePath().Std();
          size_t bar = path.rfind('|');
          // Keeps the part after the last bar: "a.x|ZYLMO1|U1" gives "U1", which is relative to
          // iParent. A path without a bar is taken whole.
          name = ZYLUnicodeString(path.substr(bar == std::string::npos ? 0 : bar + 1).c_str());
          break;
        }
      }
    }
  }
  if (name.IsEmpty()) {
    ZYLSMTrace("\n ZYLStorageManager::ProvideApplicativeStorage  CAN'T FIND CONTAINER !!!");
    return nullptr;
  }
  ZYLStorage* storage = nullptr;
  if (FAILED(iParent->OpenStorage(name, iMode, storage)) || !storage) {
    ZYLSMTrace("\n CANNOT Open Storage: %s . ", name.ConvertToChar());
    return nullptr;
  }
  return storage;
}

ZYLStorage* ZYLStorageManager::ProvideContainerStorage(const ZYLIContainer_var& iContainer, uint32_t iMode) {
  if (!iContainer) return nullptr;
  // Builds the tree before the root is opened, since building it opens the same file on its own.
  InitStorageData();
  ZYLDocument* document = DocumentOf(iContainer);
  if (CurrentDocument() && document != CurrentDocument()) {
    ZYLSMTrace("\n!!!!!!!!\n ZYLStorageManager::ProvideContainerStorage FAILED !!!!\n!!!!!!!!");
    return nullptr;
  }
  // An operation begun here is not ended on return, because the storage handed back lies inside
  // the one it holds open.
  if (!CurrentDocument() || !CurrentStorage())
    if (FAILED(StandardInitOperation(document, iMode, 0))) return nullptr;
  ZYLStorage* documentStorage = GetCompoundStorage(iMode, 0);
  ZYLBaseUnknown_var compound = CompoundContainerOf(document);
  if (!documentStorage || !compound) return nullptr;
  ZYLBaseUnknown_var current(iContainer.Get());
  // Climbs from the container to the ancestor directly below the compound container, since that
  // ancestor's storage holds the whole branch. The bound of 1000 steps stops the climb if the
  // fathers form a ring.
  for (int guard = 0; current && guard < 1000; ++guard) {
    ZYLIAscendant_var ascendant(current.Get());
    ZYLBaseUnknown_var father = ascendant ? ascendant->GetFather() : ZYLBaseUnknown_var();
    if (!father) return nullptr;
    if (father->IsEqual(compound)) return ProvideApplicativeStorage(ZYLIContainer_var(current.Get()), iMode, documentStorage);
    current = father;
  }
  return nullptr;
}

HRESULT ZYLStorageManager::LoadApplicativeContainer(const ZYLIContainer_var& iContainer) {
  if (ContainerLoaded(iContainer)) {
    ZYLSMTrace("\n --> YES: it is a loaded container. No Need To Load It Again");
    return S_OK;
  }
  ZYLStorageOperationScope step(*this, 0);
  // A container being loaded may not know its document yet: it is then the
  // current operation's (or the file's).
  ZYLDocument* document = DocumentOf(iContainer);
  if (!document) document = CurrentDocument() ? CurrentDocument() : _fileDocument;
  if (FAILED(EnterOperation(document, ZYLStgModeRead))) return E_FAIL;
  // Declared after the scope, so it is destroyed first: the container's storage closes before the
  // operation ends and closes the storage around it.
  StorageHandle storage(ProvideApplicativeStorage(iContainer, ZYLStgModeRead,
                                                  GetDocumentStorage(CurrentDocument(), ZYLStgModeRead, 0)));
  if (!storage) {
    ZYLSMTrace("\n-> failed to get applicative storage.");
    return E_FAIL;
  }
  return LoadContainerFromStorage(iContainer, storage.get());
}

HRESULT ZYLStorageManager::LoadAllContainers(ZYLDocument* iDocument) {
  std::vector<ZYLIContainer_var> toLoad;
  for (const ZYLBaseUnknown_var& member : CompoundMembers(iDocument, "ZYLIContainer"))
    if (ZYLIContainer_var container = ZYLIContainer_var(member.Get()); container && !ContainerLoaded(container))
      toLoad.push_back(container);
  // Nothing to load means the file is not opened at all.
  if (toLoad.empty()) return S_OK;
  InitStorageData();
  ZYLStorageOperationScope step(*this, 0);
  // One operation serves the whole loop. LoadApplicativeContainer finds the document current with
  // its storage open, so it neither pushes an entry nor reopens the file for each container.
  HRESULT rc = EnterOperation(iDocument, ZYLStgModeRead);
  if (FAILED(rc)) return rc;
  HRESULT result = S_OK;
  for (const ZYLIContainer_var& container : toLoad) {
    rc = LoadApplicativeContainer(container);
    // The first failure is the one returned, though the remaining containers are still tried.
    if (FAILED(rc) && SUCCEEDED(result)) result = rc;
  }
  return result;
}

ZYLIContainer_var ZYLStorageManager::GetApplicativeContainer(ZYLDocument* iDocument,
                                                             const ZYLUnicodeString& iIdentifier) {
  if (!iDocument || !CompoundContainerOf(iDocument)) return NULL_var;
  ZYLSMTrace("\n Try To Find Cont From Id = %s ", iIdentifier.ConvertToChar());
  ZYLIContainer_var found;
  for (const ZYLBaseUnknown_var& member : CompoundMembers(iDocument, "ZYLIUserId")) {
    ZYLIUserId_var userId(member.Get());
    ZYLSMTrace("\n       --> to compare with Identificator = %s ", userId->GetUserId().ConvertToChar());
    if (userId->GetUserId() == iIdentifier) {
      found = ZYLIContainer_var(member.Get());
      break;
    }
  }
  if (!found) return NULL_var;
  if (ContainerLoaded(found)) {
    ZYLSMTrace("\n Container Already Loaded");
    return found;
  }
  ZYLSMTrace("\n Container To Be Loaded ");
  ZYLStorageOperationScope step(*this, 0);
  EnterOperation(iDocument, ZYLStgModeRead);
  ZYLStorage* documentStorage = GetDocumentStorage(iDocument, ZYLStgModeRead, 0);
  for (const ZYLIContainer_var& c : ContainerTree(found)) {
    StorageHandle storage(ProvideApplicativeStorage(c, ZYLStgModeRead, documentStorage));
    ZYLIPersistStorage_var persist(c.Get());
    // A failed load is only traced and found is returned all the same, so a non-null result shows
    // that the identifier exists, not that its content was read.
    if (!storage || !persist || FAILED(persist->Load(storage.get())))
      ZYLSMTrace("\n  !!!! FAILED TO LOAD CONT  !!!!!!");
  }
  return found;
}

HRESULT ZYLStorageManager::UpdateAppliContProperties() {
  ZYLDocument* document = CurrentDocument();
  if (!document || !CompoundContainerOf(document)) return E_FAIL;
  ZYLStorage* documentStorage = GetDocumentStorage(document, ZYLStgModeRead, 0);
  if (!documentStorage) return E_FAIL;
  std::vector<ZYLBaseUnknown_var> members = CompoundMembers(document, "ZYLIContainer");
  if (members.empty()) ZYLSMTrace("\n No Appli Cont Property To Load");
  HRESULT result = S_OK;
  for (const ZYLBaseUnknown_var& member : members) {
    ZYLIContainer_var container(member.Get());
    StorageHandle storage(ProvideApplicativeStorage(container, ZYLStgModeRead, documentStorage));
    // A missing storage ends the method at once, unlike a property that fails to load, which is
    // noted while the loop goes on.
    if (!storage) return E_FAIL;
    HRESULT rc = UpdateAppliContProperties(container, *storage);
    if (FAILED(rc)) {
      result = rc;
      ZYLSMTrace("\n--> Failed To Load Cont Property !!!!!!!");
    }
  }
  return result;
}

HRESULT ZYLStorageManager::UpdateAppliContProperties(const ZYLIContainer_var& iContainer, ZYLStorage& iStorage) {
  const ZYLHandler<ZYLStorageProperty> property = ZYLMake<ZYLStorageProperty>();
  property->Load(&iStorage);
  const ZYLUnicodeString userId = property->GetObjectUserId();
  if (ZYLIUserId_var id = ZYLIUserId_var(iContainer.Get())) id->SetUserId(userId);
  // The catalog is named by the user id read from the file: only a bare
  // catalog name is looked up.
  if (!IsBareCatalogName(userId)) return S_OK;
  ZYLUnicodeString alias;
  bool loaded = false;
  ZYLTry {
    ZYLMsgCatalog catalog;
    catalog.LoadMsgCatalog(userId.ConvertToChar());
    alias = catalog.BuildMessage(userId.ConvertToChar(), nullptr, 0, userId.ConvertToChar());
    loaded = true;
  }
  ZYLCatch(ZYLError, e) {
    ZYLSMTrace("/n -> !!!!! le fichier NLS suivant n'existe pas = %s . ", userId.ConvertToChar());
    e->Flush();
  }
  ZYLEndTry;
  // Without a catalog the container keeps the alias it had, and the method still returns S_OK.
  if (loaded) {
    if (ZYLIAlias_var aliasItf = ZYLIAlias_var(iContainer.Get())) aliasItf->SetAlias(alias);
  }
  return S_OK;
}

// ---------------------------------------------------------------------------
// What the file holds.
// ---------------------------------------------------------------------------

ZYLStorageData* ZYLStorageManager::RootData() {
  InitStorageData();
  return _storageData;
}

void ZYLStorageManager::InitStorageData() {
  // The entries of _storagesToLoad are nodes of the tree being released, so the list is emptied
  // with it; a selection made before a change of path does not survive.
  if (_dirty) {
    if (_storageData) _storageData->Release();
    _storageData = nullptr;
    _storagesToLoad.RemoveAll();
    _dirty = 0;
  }
  // A file that cannot be opened still gives a node, one without children, so _storageData is not
  // null after this call.
  if (!_storageData) _storageData = new ZYLStorageData(GetFileName(_filePath));
}

ZYLListValZYLBaseUnknown_var* ZYLStorageManager::GetRootStorageData() {
  InitStorageData();
  // The list is a new one and belongs to the caller, who holds it in a unique_ptr throughout this
  // code.
  return _storageData->GetChildren();
}

ZYLListValZYLUnicodeString* ZYLStorageManager::GetListIdUnderlyingDoc() {
  auto* result = new ZYLListValZYLUnicodeString;
  // The type is worked out once and kept in _documentType. The file's first storage is asked
  // first, and the extension of the file name serves when the file holds no storage.
  if (_documentType.IsEmpty()) {
    const std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(GetRootStorageData());
    if (roots && roots->Size() > 0) {
      ZYLIStorageData_var first((*roots)[1].Get());
      ZYLIStorageProperty_var descriptor = first ? first->GetStorageProperty() : ZYLIStorageProperty_var();
      if (descriptor) _documentType = descriptor->GetObjectType();
    } else {
      ZYLSMTrace("\n --> No Spec DOCUMENT !!!!!");
      ZYLSMTrace("\n Doc Type Assumed: extension file name");
      ZYLUnicodeString extension = GetFileExtensionName(GetFileName(_filePath));
      if (extension.Compare("model") == 1 || extension.Compare("model") == 2) {
        extension.ToLower();
      } else {
        for (const ZYLString& cls : ZYLMetaClass::ListOfSupportedClass("ZYLIPersistent")) {
          // The extension is replaced by the spelling of the class it matches, because the type is
          // later passed to ZYLDocument::Create as a class name.
          if (extension.Compare(ZYLUnicodeString(cls.CastToCharPtr())) == 1) {
            extension = ZYLUnicodeString(cls.CastToCharPtr());
            break;
          }
        }
      }
      _documentType = extension;
    }
  }
  // Also reached when a first storage exists but its property names no type. With no extension
  // either, the caller gets an empty list, not null.
  if (_documentType.IsEmpty()) {
    ZYLSMTrace("\n !!! NO TYPE OF NGX DOCUMENT DECODED FROM FILE!!!!!");
    _documentType = GetFileExtensionName(GetFileName(_filePath));
    if (_documentType.IsEmpty()) return result;
  }
  result->Append(_documentType);
  return result;
}

uint8_t ZYLStorageManager::IsACompoundFile() {
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(GetRootStorageData());
  uint8_t answer = 0;
  // Several storages under the root are enough; a single one counts only if it has storages of its
  // own. An empty or unreadable file gives 0.
  if (roots && roots->Size() > 1) {
    answer = 1;
  } else if (roots && roots->Size() == 1) {
    ZYLINavigateObject_var navigate((*roots)[1].Get());
    const std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigate ? navigate->GetChildren() : nullptr);
    answer = children && children->Size() > 0 ? 1 : 0;
  }
  return answer;
}

void ZYLStorageManager::AddStorageToLoad(const ZYLIStorageData_var& iData) {
  if (!iData) {
    ZYLSMTrace("\n --> Storage data to load == WRONG DATA !!!!!.");
    return;
  }
  // Adding the same node twice has no effect, so its container is not loaded twice.
  for (const ZYLBaseUnknown_var& d : _storagesToLoad)
    if (d == iData) return;
  _storagesToLoad.Append(ZYLBaseUnknown_var(iData.Get()));
}

void ZYLStorageManager::ResetStoragesToLoad() { _storagesToLoad.RemoveAll(); }

ZYLDocument* ZYLStorageManager::ProvideDocumentToLoad() {
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(GetRootStorageData());
  ZYLDocument* document = nullptr;
  if (roots && roots->Size() > 0) {
    ZYLIStorageData_var first((*roots)[1].Get());
    ZYLIStorageProperty_var descriptor = first ? first->GetStorageProperty() : ZYLIStorageProperty_var();
    if (descriptor && descriptor->GetStorageType() == ZYLDocumentStorage) {
      document = ZYLDocument::Create(descriptor->GetObjectType().ConvertToChar(), _filePath.ConvertToChar());
      if (document) {
        document->SetDocumentDescriptor(descriptor);
        document->ComputeReadOnly();
      }
      // Comes after the descriptor was given to the document, so the document keeps the property
      // read from the file and the node goes on with a duplicate.
      if (auto* node = dynamic_cast<ZYLStorageData*>(first->GetImpl(0))) node->ResetProperties();
    }
  } else {
    const std::unique_ptr<ZYLListValZYLUnicodeString> types(GetListIdUnderlyingDoc());
    if (types && types->Size() > 0) {
      document = ZYLDocument::Create((*types)[1].ConvertToChar(), _filePath.ConvertToChar());
      if (document) document->ComputeReadOnly();
    }
  }
  return document;
}

ZYLListPtrZYLDocument* ZYLStorageManager::ProvideDocToLoad() { return ProvideDocToLoad(ZYLUnicodeString()); }

ZYLListPtrZYLDocument* ZYLStorageManager::ProvideDocToLoad(const ZYLUnicodeString& iType) {
  auto* result = new ZYLListPtrZYLDocument;
  if (_storagesToLoad.Size() > 0) {
    std::vector<ZYLIStorageData_var> documents;
    for (const ZYLBaseUnknown_var& item : _storagesToLoad) {
      ZYLIStorageData_var data(item.Get());
      ZYLIStorageProperty_var descriptor = data ? data->GetStorageProperty() : ZYLIStorageProperty_var();
      // The file node lies above the documents and the climb below would miss them, so it is
      // replaced by its first child.
      if (descriptor && descriptor->GetStorageType() == ZYLFileStorage) {
        const std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(GetRootStorageData());
        data = roots && roots->Size() > 0 ? ZYLIStorageData_var((*roots)[1].Get()) : ZYLIStorageData_var();
      }
      // A container node climbs to the document that holds it; a node without a document above it
      // ends as null and is skipped.
      for (int guard = 0; data && guard < 1000; ++guard) {
        ZYLIStorageProperty_var p = data->GetStorageProperty();
        if (p && p->GetStorageType() == ZYLDocumentStorage) break;
        data = data->GetFatherData();
      }
      if (!data) continue;
      // Two containers chosen from one document lead to the same node, which must give one
      // document and not two.
      if (std::none_of(documents.begin(), documents.end(), [&](const ZYLIStorageData_var& d) { return d == data; })) {
        ZYLSMTrace("\n --> Found A Doc To Load");
        documents.push_back(data);
      }
    }
    for (const ZYLIStorageData_var& data : documents) {
      ZYLIStorageProperty_var descriptor = data->GetStorageProperty();
      ZYLDocument* d = ZYLDocument::Create(descriptor->GetObjectType().ConvertToChar(), _filePath.ConvertToChar());
      if (!d) continue;
      d->ComputeReadOnly();
      result->Append(d);
    }
    if (documents.empty()) ZYLSMTrace("\n  >>> NO DOCUMENT TO LOAD !!!!!!!!!!! ");
    // With storages selected, iType plays no part: the types come from the nodes themselves.
    return result;
  }
  ZYLSMTrace("\n --> CHARGEMENT GLOBAL: WE LOAD ALL DOCS CONTAINED IN FILE");
  ZYLUnicodeString type = iType;
  if (type.IsEmpty()) {
    const std::unique_ptr<ZYLListValZYLUnicodeString> types(GetListIdUnderlyingDoc());
    if (types && types->Size() > 0) type = (*types)[1];
  }
  if (type.IsEmpty()) return result;
  // A path containing "ISTO:" is accepted without asking the file system; any other has to be an
  // existing regular file, or the list comes back empty.
  bool accept = _filePath.Std().find("ISTO:") != std::string::npos;
  if (!accept) {
    ZYLFileInfo info;
    accept = ZYLGetFileInfo(GetFileName(_filePath).ConvertToChar(), &info) == 0 && (info._Mode & ZYLFileModeRegular);
  }
  if (accept) {
    ZYLDocument* d = ZYLDocument::Create(type.ConvertToChar(), _filePath.ConvertToChar());
    if (d) {
      d->ComputeReadOnly();
      result->Append(d);
    }
  }
  return result;
}

void ZYLStorageManager::UpdateListDoc(ZYLDocument* iDocument) {
  if (iDocument) {
    AddDocument(iDocument);
    return;
  }
  // Without an argument the document is searched in the session by the path, which gives null if
  // it is not open.
  _fileDocument = GetDocumentFromStorageName(_filePath);
}

ZYLDocument* ZYLStorageManager::GetDocument() const { return CurrentDocument() ? CurrentDocument() : _fileDocument; }

void ZYLStorageManager::AddDocument(ZYLDocument* iDocument) {
  if (_fileDocument != iDocument) _fileDocument = iDocument;
}

// The argument is not compared, so a caller that needs the check makes it first, as
// Detach_Document does.
void ZYLStorageManager::RemoveDocument(ZYLDocument*) { _fileDocument = nullptr; }

// ---------------------------------------------------------------------------
// Container identifiers, container loads and links.
// ---------------------------------------------------------------------------

ZYLUnicodeString ZYLStorageManager::GetContainerUUIDInString(const ZYLIContainer_var& iContainer) {
  ZYLIUuid_var uuid(iContainer.Get());
  const ZYLUuid* value = uuid ? uuid->GetUuid() : nullptr;
  return value ? BuildNameFromUuid(*value) : ZYLUnicodeString();
}

ZYLUnicodeString ZYLStorageManager::GetContainerUUID(const ZYLUnicodeString& iText) {
  const std::string& text = iText.Std();
  // "U1,more" gives "U1"; text without a comma comes back whole.
  const size_t comma = text.find(',');
  return comma == std::string::npos ? iText : ZYLUnicodeString(text.substr(0, comma).c_str());
}

HRESULT ZYLStorageManager::LoadContainerFromStorage(const ZYLIContainer_var& iContainer, ZYLStorage* iStorage) {
  if (!iContainer || !iStorage) return E_FAIL;
  HRESULT result = S_OK;
  for (const ZYLIContainer_var& c : ContainerTree(iContainer)) {
    ZYLIPersistStorage_var persist(c.Get());
    if (!persist) continue;
    HRESULT rc = persist->Load(iStorage);
    // The last failing code is returned, and the containers after a failure are still loaded.
    if (FAILED(rc)) result = rc;
  }
  return result;
}

// Changes no link: the result only tells whether an operation with a document is current.
HRESULT ZYLStorageManager::UpdateDocLinks() { return CurrentDocument() ? S_OK : E_FAIL; }

HRESULT ZYLStorageManager::ResetContainerLinks(const ZYLIContainer_var& iContainer) {
  if (!iContainer) return E_FAIL;
  for (const ZYLIContainer_var& c : ContainerTree(iContainer)) ResetLinks(ZYLSymbolicLink::find(c.Get(), 1));
  return S_OK;
}

HRESULT ZYLStorageManager::ResetLinks(ZYLSymbolicLink* iLink) {
  // A container without a link ends here with E_FAIL, which ResetContainerLinks ignores so that
  // the walk goes on.
  if (!iLink) return E_FAIL;
  iLink->Reset();
  return S_OK;
}
