#include "ZYLDocumentServices.h"

#include "ZYLCLE.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentEvents.h"
#include "ZYLFileReplace.h"
#include "ZYLFileServices.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIUUIDManager.h"
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"
#include "ZYLUndoDocument.h"
#include "ZYLUuidTable.h"

#include <memory>
#include <set>
#include <string>

namespace {

// The storage manager of a file: the one registered for the path, or one
// made for the time of the guard, removed when the guard goes (unless it
// went already).
class FileManager {
 public:
  explicit FileManager(const ZYLUnicodeString& iPath) : _path(iPath) {
    _manager = ZYLStorageManager::GetStorageManager(iPath, 0);
    if (!_manager) _made = _manager = ZYLStorageManager::CreateStorageManager(iPath);
  }
  ~FileManager() {
    if (_made && ZYLStorageManager::GetStorageManager(_path, 0) == _made) _made->remove();
  }
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;
  ZYLStorageManager* operator->() const { return _manager; }

 private:
  ZYLUnicodeString _path;
  ZYLStorageManager* _manager = nullptr;
  ZYLStorageManager* _made = nullptr;
};

// The document to load for a path: the document the file's storage holds,
// or, for a file that holds none, a new document of the given type (of the
// path's extension when the type is empty). Null when the file does not
// exist.
ZYLDocument* DocumentToLoad(FileManager& iManager, const ZYLUnicodeString& iType) {
  std::unique_ptr<ZYLListPtrZYLDocument> documents(iManager->ProvideDocToLoad(iType));
  return documents && documents->Size() > 0 ? (*documents)[1] : nullptr;
}

ZYLSession* TakeSession() {
  ZYLSession* session = ZYLSession::GetPtrSession();
  if (!session) session = ZYLSession::Create_Session("test session");
  return session;
}

void ResetTransfer(ZYLSession* iSession) {
  if (ZYLISaveLoadError_var keeper = ZYLISaveLoadError_var(iSession)) keeper->SetSaveLoadError(nullptr);
  iSession->SetTransferAborted(0);
}

bool TransferFailed(ZYLSession* iSession) {
  if (iSession->GetTransferAborted()) return true;
  ZYLISaveLoadError_var keeper(iSession);
  return keeper && keeper->GetSaveLoadError();
}

int CountOfType(const char* iType) {
  int n = 0;
  if (const ZYLListPtrZYLDocument* documents = ListDocuments())
    for (ZYLDocument* d : *documents)
      if (d && d->IsAKindOf(iType)) ++n;
  return n;
}

ZYLUnicodeString NewName(const std::string& iPrefixType, const std::string& iType, int iNumber) {
  std::string prefix = iType == "asm" ? "part" : iPrefixType;
  return ZYLUnicodeString((prefix + std::to_string(iNumber) + "." + iType).c_str());
}

// Documents whose save is running: a pointed document already being saved
// is not saved again, which ends cycles of documents pointing at each other.
std::set<ZYLDocument*>& SavesRunning() {
  static std::set<ZYLDocument*> running;
  return running;
}

}  // namespace

HRESULT ZYLDocumentServices::GetDocumentInSession(const ZYLUnicodeString& iPath, ZYLDocument*& oDocument) {
  ZYLOMTrace(TracePersistence, "\n ZYLDocumentServices::GetDocumentInSession: %s", iPath.ConvertToChar());
  oDocument = GetDocumentFromStorageName(iPath);
  return oDocument ? S_OK : E_FAIL;
}

HRESULT ZYLDocumentServices::New(const ZYLUnicodeString& iType, ZYLDocument*& oDocument) {
  oDocument = nullptr;
  ZYLOMTrace(TracePersistence, "\n ZYLDocumentServices::New : %s", iType.ConvertToChar());
  if (iType.IsEmpty()) return E_FAIL;

  std::string type = iType.ConvertToChar();
  IID initInterface = ZYLInit::ClassId();
  {
    const ZYLHandler<ZYLObject> probe = ZYLMake<ZYLObject>(type.c_str(), "ZYLDocument");
    if (ZYLIDocAlias_var alias = ZYLIDocAlias_var(probe.Get())) {
      ZYLUnicodeString aliased = alias->GetDocAlias();
      if (!aliased.IsEmpty()) type = aliased.ConvertToChar();
    }
    if (ZYLIAppliAlias_var appli = ZYLIAppliAlias_var(probe.Get())) {
      if (const IID* other = appli->GetInitInterface()) initInterface = *other;
    }
  }

  TakeSession();
  int n = CountOfType(type.c_str()) + 1;
  ZYLUnicodeString name = NewName(iType.ConvertToChar(), type, n);
  ZYLDocument* document = ZYLDocument::Create(type.c_str(), name.ConvertToChar());
  if (!document) return E_FAIL;
  oDocument = document;

  ZYLInit* init = nullptr;
  HRESULT rc = document->QueryInterface(initInterface, reinterpret_cast<void**>(&init));
  if (FAILED(rc) || !init) return FAILED(rc) ? rc : E_NOINTERFACE;
  init->Init(1);
  init->Release();
  ZYLSendDocumentLifeEvent(ZYLDocLifeEvent::Initialize, document);
  document->SetModificationTimer(ZYLTime::GetCurrentTime() + ZYLTimeSpan(0, 0, 0, 1));
  return S_OK;
}

HRESULT ZYLDocumentServices::Open(const ZYLUnicodeString& iPath, ZYLDocument*& oDocument, uint8_t iReadOnly) {
  return Open(iPath, oDocument, ZYLUnicodeString(), iReadOnly);
}

HRESULT ZYLDocumentServices::Open(const ZYLUnicodeString& iPath, ZYLDocument*& oDocument,
                                  const ZYLUnicodeString& iType, uint8_t iReadOnly) {
  oDocument = nullptr;
  ZYLOMTrace(TracePersistence, "\n ZYLDocumentServices::Open %s", iPath.ConvertToChar());
  if (iPath.IsEmpty()) return E_FAIL;
  ZYLSession* session = TakeSession();
  ResetTransfer(session);

  ZYLDocument* existing = nullptr;
  if (SUCCEEDED(GetDocumentInSession(iPath, existing)) && existing) {
    existing->SetReadOnly(iReadOnly || existing->DocReadOnly() ? 1 : 0);
    oDocument = existing;
    return S_FALSE;
  }

  ZYLDocument* document = nullptr;
  {
    FileManager manager(iPath);
    document = DocumentToLoad(manager, iType);
    ZYLIPersistent_var persistent(document);
    if (!persistent) {
      ZYLOMTrace(TracePersistence, "\n PAS D'ADHESION DU DOCUMENT A ZYLIPersistent!!! !!!! ");
      session->SetTransferAborted(1);
    } else {
      persistent->Load(iPath.ConvertToChar(), 1);
      document->SetSaveFlag(1);
    }
  }

  if (!TransferFailed(session)) {
    document->SetReadOnly(iReadOnly || document->DocReadOnly() ? 1 : 0);
    if (ZYLInit_var init = ZYLInit_var(document)) init->Init(1);
    ZYLSendDocumentLifeEvent(ZYLDocLifeEvent::Initialize, document);
    oDocument = document;
    return S_OK;
  }

  if (document) {
    if (LifeCycleObject_var lco = LifeCycleObject_var(document)) lco->remove(0);
  }
  ZYLOMTrace(TracePersistence, "\n PB d'erreur detecte par ZYLSaveLoadError=> LOAD ABORTED!!! !!!! ");
  ZYLOMTrace(TracePersistence, "\n Erreur avec document %s ", iPath.ConvertToChar());
  // The reason of the failure stays in the session for the caller to read;
  // the next transfer clears it.
  session->SetTransferAborted(0);
  return E_FAIL;
}

HRESULT ZYLDocumentServices::Save(ZYLDocument* iDocument, uint8_t iSavePointed) {
  if (!iDocument) return E_FAIL;
  ZYLOMTrace(TracePersistence, "\n ZYLDocumentServices::Save : %s", iDocument->StorageName().ConvertToChar());
  ZYLIPersistent_var persistent(iDocument);
  if (persistent && persistent->Dirty())
    return SaveAs(iDocument, iDocument->StorageName(), ZYLUnicodeString(iDocument->IsA()), iSavePointed);
  ZYLOMTrace(TracePersistence, "\n document pas dirty ==> pas d'ecriture disque ");
  return S_FALSE;
}

HRESULT ZYLDocumentServices::SaveAs(ZYLDocument* iDocument, const ZYLUnicodeString& iPath,
                                    const ZYLUnicodeString& iFormat, uint8_t iSavePointed) {
  ZYLOMTrace(TracePersistence, "\n ZYLDocumentServices::SaveAs : %s ", iPath.ConvertToChar());
  if (iPath.IsEmpty()) return E_UNEXPECTED;
  if (!iDocument) return E_FAIL;
  ZYLIPersistent_var persistent(iDocument);
  if (!persistent) {
    ZYLOMTrace(TracePersistence, "\n le document n'adhere pas a ZYLIPersistent ");
    return E_FAIL;
  }
  if (SavesRunning().count(iDocument)) return S_FALSE;
  ZYLSession* session = TakeSession();
  ResetTransfer(session);
  ZYLUnicodeString oldName = iDocument->StorageName();

  ZYLUnicodeString fullPath = iPath;
  if (GetFileExtensionName(iPath).IsEmpty()) {
    ZYLUnicodeString extension = iFormat.IsEmpty() ? ZYLUnicodeString(iDocument->IsA()) : iFormat;
    fullPath = iPath + ZYLUnicodeString(".") + extension;
  }

  bool readOnly;
  if (oldName == iPath)
    readOnly = iDocument->DocReadOnly() != 0;
  else
    readOnly = ZYLFileAccess(iPath.ConvertToChar(), 0) == 0 && ZYLFileAccess(iPath.ConvertToChar(), 2) == -1;
  if (readOnly) {
    ZYLOMTrace(TracePersistence, "\n document en read only ==> pas de sauvegarde !!!");
    ZYLOMTrace(TracePersistence, "\n document concerne: %s ", iPath.ConvertToChar());
    return E_FAIL;
  }

  SavesRunning().insert(iDocument);
  struct Done {
    ZYLDocument* _document;
    ~Done() { SavesRunning().erase(_document); }
  } done{iDocument};

  // Export: a format that is neither empty nor the document's type and that
  // the document's data object accepts is written by that data object, given
  // the path in a stream area; the pointed documents are then not saved.
  bool exported = false;
  const std::string format = iFormat.Std();
  if (!format.empty() && format != (iDocument->IsA() ? iDocument->IsA() : "")) {
    if (ZYLIDataObject_var data = ZYLIDataObject_var(iDocument); data && data->QueryGetData(format.c_str())) {
      std::string target = iPath.ConvertToChar();
      auto area = std::make_unique<ZYLStreamArea>();
      area->Put(target.data());
      area->length(static_cast<uint32_t>(target.size()));
      data->ExportData(format.c_str(), area.get());
      area.reset();
      exported = true;
    }
  }

  if (iSavePointed && !exported) {
    if (const std::unique_ptr<ZYLListPtrZYLDocument> pointed(iDocument->GetListDocumentToSave()); pointed) {
      const ZYLListPtrZYLDocument list = *pointed;
      for (ZYLDocument* d : list) {
        HRESULT rc = Save(d, iSavePointed);
        if (FAILED(rc)) {
          ZYLOMTrace(TracePersistence, "\n Erreur de la sauvegarde d'un document pointe en sauverde !!!!! ");
          ZYLOMTrace(TracePersistence, "\n !!!! Erreur: on interdit la suite de la sauvegarde !!!!! ");
          ZYLOMTrace(TracePersistence, "\n document concerne: %s ", iPath.ConvertToChar());
          return rc;
        }
      }
      ResetTransfer(session);
    }
  }

  // Containers not loaded yet live only in the document's own file: a save
  // into another file loads them first, or fails rather than lose them.
  const std::string target = GetFileName(fullPath).Std();
  const std::string own = GetFileName(oldName).Std();
  if (!iDocument->IsEmbedded() && iDocument->IsSaved() && own != target && !ZYLIsSameFile(own, target)) {
    FileManager manager(own.c_str());
    if (FAILED(manager->LoadAllContainers(iDocument))) {
      ZYLOMTrace(TracePersistence, "\n containers not loaded cannot be read: no save into %s", target.c_str());
      return E_FAIL;
    }
  }

  // A file that is not the document's own (another document's, or any
  // other file) is replaced whole once the document is written, never
  // merged with it; the document's own file keeps what the save does not
  // rewrite (containers not loaded).
  const bool replace = !iDocument->IsEmbedded() && ZYLFileAccess(target.c_str(), 0) == 0 &&
                       !(iDocument->IsSaved() && ZYLIsSameFile(GetFileName(oldName).Std(), target));
  struct Replacing {
    std::string _file;
    explicit Replacing(std::string iFile) : _file(std::move(iFile)) {
      if (!_file.empty()) ZYLStorageManager::SetReplaceAtSave(_file.c_str(), 1);
    }
    ~Replacing() {
      if (!_file.empty()) ZYLStorageManager::SetReplaceAtSave(_file.c_str(), 0);
    }
  };
  {
    Replacing replacing(replace ? target : std::string());
    persistent->SaveAs(fullPath.ConvertToChar(), 0);
  }
  if (TransferFailed(session)) {
    ZYLOMTrace(TracePersistence, "\n Erreur lors de la sauvegarde (ZYLSaveLoadError ou DataTransferAborted) !!!!! ");
    ZYLOMTrace(TracePersistence, "\n document concerne: %s ", iPath.ConvertToChar());
    return E_FAIL;
  }
  // The save point of the undo manager: the document is clean from here.
  if (ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(iDocument)) undo->SetSaveTransaction(0);
  if (iDocument->IsEmbedded()) iDocument->storageName(oldName.ConvertToChar());
  iDocument->ComputeReadOnly();
  return S_OK;
}

HRESULT ZYLDocumentServices::Remove(ZYLDocument* iDocument, int16_t iClearClipboard) {
  ZYLOMTrace(TracePersistence, "\n ZYLDocumentServices::Close ");
  if (!iDocument) return E_FAIL;
  // The clipboard lets go of what was copied from the document, even when
  // the document itself stays.
  if (iClearClipboard != 0 && ZYLClipIsDocSource(iDocument) == 1) {
    ZYLOpenClipboard();
    ZYLCloseClipboard();
  }
  // The removal may let the session's references go: keep the document
  // alive until its state has been read.
  iDocument->AddRef();
  if (LifeCycleObject_var lco = LifeCycleObject_var(iDocument)) lco->remove(0);
  int stays = !iDocument->IsNull();
  if (stays) {
    ZYLOMTrace(TracePersistence, "\n failed to remove document !!!! ");
    ZYLOMTrace(TracePersistence, "\n document concerne: %s ", iDocument->StorageName().ConvertToChar());
  }
  iDocument->Release();
  return stays ? E_FAIL : S_OK;
}

namespace {
// New identities for a document made from a file: its objects get new
// universal identifiers and its links follow. 0 on success (also when the
// document has no identifier manager), else the failing code.
HRESULT RegenerateIdentifiers(ZYLDocument* iDocument) {
  ZYLIUUIDManager_var manager(iDocument);
  if (!manager) return 0;
  auto* table = new ZYLUuidTable;
  ZYLIUuidTable_var tableItf(table);
  HRESULT rc = tableItf ? manager->RegenerateAndPublishUuids(tableItf) : E_FAIL;
  if (rc) {
    ZYLOMTrace(TracePersistence, "\n WARNING : RegenerateAndPublishUuids failed on  the document !\n");
  } else {
    ZYLOMTrace(TracePersistence, "\n RegenerateAndPublishUuids SUCCEEDED on  the document !\n");
    rc = manager->ChangeLinks(tableItf);
    if (rc)
      ZYLOMTrace(TracePersistence, "\n WARNING : ChangeLinks failed on  the document !\n");
    else
      ZYLOMTrace(TracePersistence, "\n ChangeLinks SUCCEEDED on  the document !\n");
  }
  tableItf = NULL_var;
  table->Release();
  return rc;
}
}  // namespace

HRESULT ZYLDocumentServices::NewFrom(ZYLListValZYLUnicodeString* iPaths, ZYLListPtrZYLDocument* oDocuments,
                                     int16_t) {
  ZYLOMTrace(TracePersistence, "\n ZYLDocumentServices::NewFrom");
  ZYLSession* session = TakeSession();
  session->DeleteNameList();
  session->SetTransferAborted(0);
  if (!iPaths || iPaths->Size() == 0) return S_OK;
  for (const ZYLUnicodeString& path : *iPaths) {
    if (path.IsEmpty()) return E_FAIL;
    ZYLDocument* document = nullptr;
    HRESULT rc = Open(path, document, 0);
    if (FAILED(rc) || !document) {
      ZYLOMTrace(TracePersistence, "\n ** Open Failed !\n");
      return FAILED(rc) ? rc : E_FAIL;
    }
    if (rc == S_FALSE) {
      ZYLOMTrace(TracePersistence, "\n WARNING : document already  in session ==> NewFrom cannot work !\n");
      return S_FALSE;
    }
    ZYLOMTrace(TracePersistence, "\n ** Open SUCCEEDED !!!!!!!!!\n");
    if (HRESULT regenerated = RegenerateIdentifiers(document)) return regenerated;
    std::string type = document->IsA() ? document->IsA() : "";
    int k = CountOfType(type.c_str());
    ZYLUnicodeString candidate = NewName(type, type, k);
    while (GetDocumentFromStorageName(candidate)) candidate = NewName(type, type, ++k);
    document->storageName(candidate.ConvertToChar());
    UpdateDocumentLinks(document);
    document->SetDirty(1);
    document->SetReadOnly(0);
    document->SetSaveFlag(0);
    if (oDocuments) oDocuments->Append(document);
  }
  return S_OK;
}
