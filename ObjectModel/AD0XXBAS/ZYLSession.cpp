/*
 * Creates, serves and tears down the current session, which the static methods and the exported
 * functions reach through one file-level pointer. Documents enter both indexes together and leave
 * them together, and the session holds a counted reference on each attached document and object.
 * Creation sets the pointer and then starts the roll with its starter document. Deletion runs the
 * other way: the roll command and starter go first, then the documents, the attached objects and
 * the session's own reference, and last the roll's files. The destructor empties the process-wide
 * registries, so it has to run after the documents are gone.
 */
#include "ZYLSession.h"

#include <memory>

#include "ZYLCLE.h"
#include "ZYLFactoryToken.h"
#include "ZYLTextCopy.h"

#include "ZYLApplication.h"
#include "ZYLDocument.h"
#include "ZYLEnv.h"
#include "ZYLFileServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLObjectMetaType.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLRoll.h"
#include "ZYLRollFiles.h"
#include "ZYLSessionRollCmd.h"
#include "ZYLSettingRepository.h"
#include "ZYLStorageManager.h"
#include "ZYLDocEnvManager.h"
#include "ZYLDocLocatorManager.h"
#include "ZYLLocatorManager.h"
#include "ZYLSymbolicLink.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

ZYLImplementClassNoCreate(ZYLSession, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");

namespace {
ZYLSession* gPtrSession = nullptr;
// A borrowed pointer: SetCurrentDoc takes no reference, and Delete_DocumentFromSession clears it
// when that document leaves.
ZYLDocument* gCurrentDoc = nullptr;
ZYLListPtrZYLSession* gExistingSession = nullptr;
ZYLSessionCleanupHook gTechnoCleanup = nullptr;

struct LateTypeDef {
  const char* _type;
  const char* _super;
};
// The constructor declares these in table order, so a super type that is itself in the table
// stands before the types built on it: ZYLElement, ZYLContainer, ZYLFeatCont, then ZYLProdCont.
// Keep that order when adding a type.
const LateTypeDef kLateTypes[] = {
    {"ZYLElement", "ZYLMOPlug"},      {"ZYLContainer", "ZYLElement"},  {"SDMCont", "ZYLContainer"},
    {"ZYLFeatCont", "ZYLContainer"},  {"ZYLProdCont", "ZYLFeatCont"},  {"ZYLCompoundCont", "ZYLContainer"},
    {"ZYLSPPCont", "ZYLFeatCont"},    {"ZYLCatalog", "ZYLDocument"},   {"feat", "ZYLCatalog"},
    {"ZYLfct", "ZYLCatalog"},
};

// A null text matches nothing, not even another null.
bool SameText(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }
}  // namespace

void ZYLSetTechnoCleanupHook(ZYLSessionCleanupHook iHook) { gTechnoCleanup = iHook; }

// ---------------------------------------------------------------------------

ZYLSession::ZYLSession(const char* iId) : _documentsByName(1000) {
  // These settings go into the environment of the whole process, and the destructor does not take
  // them back.
  ZYLPutEnv("ZYLPartialLoad=1");
  ZYLPutEnv("ZYLPartialLoadBis=1");
  _idSession = ZYLCopyText(iId);
  _transferAborted = 0;
  _nameList = nullptr;
  for (const LateTypeDef& t : kLateTypes) ZYLObject::DefType(t._type, t._super);
}

ZYLSession::~ZYLSession() {
  ZYLOMTrace(TraceLife, "\n ZYLSession - destructor.");
  ZYLLocatorManager::RemoveAllLocators();
  ZYLSymbolicLink::RemoveAll();
  if (gTechnoCleanup) gTechnoCleanup();
  ZYLStorageManager::RemoveAll();
  ZYLObjectMetaType::RemoveAllMeta();
  ZYLFactoryToken::RemoveAll();
  ZYLAppliToken::RemoveAll();
  DeleteNameList();
  ZYLDocEnvManager::DeleteDocEnvManager();
  ZYLDocLocatorManager::DeleteDocLocatorManager();
  delete[] _idSession;
  _idSession = nullptr;
  // The remaining pointers are only cleared, not released or deleted: the session borrows these
  // documents and the two symbolic link lists, which stay the property of whoever set them.
  _recognizedDoc = nullptr;
  _starterDocument = nullptr;
  _symbolList = nullptr;
  _adapterList = nullptr;
}

// Makes the new session current without looking at an earlier one; the exported Create_Session
// does that check first.
ZYLSession* ZYLSession::Create_Session(const char* iId) {
  ZYLOMTrace(TraceRoll, "\n ZYLSession::Create_Session");
  ZYLOMTrace(TraceRoll, "\n Idsession = %s", iId ? iId : "");
  auto* session = new ZYLSession(iId);
  // Set before CreateEnvRoll, so that code run while the starter document is being made already
  // finds this session through GetPtrSession.
  gPtrSession = session;
  // A session without a roll is still usable, so a failure here is traced and the session is
  // returned all the same.
  if (session->CreateEnvRoll() != 0) ZYLOMTrace(TraceRoll, "\n Roll environnment creation KO : no roll in that session");
  if (!ActivePartialLoad) ZYLStorageManager::SetLoadMode(1);
  return gPtrSession;
}

ZYLSession* ZYLSession::GetPtrSession() { return gPtrSession; }
ZYLDocument* ZYLSession::GetCurrentDoc() { return gCurrentDoc; }
void ZYLSession::SetCurrentDoc(ZYLDocument* iDocument) { gCurrentDoc = iDocument; }

ZYLSession* ZYLSession::Find(const char* iId) {
  if (!gExistingSession || !iId) return nullptr;
  for (ZYLSession* s : *gExistingSession)
    if (s && SameText(s->Get_Id_Session(), iId)) return s;
  return nullptr;
}

HRESULT ZYLSession::SetCurrentSession(const char* iId) {
  ZYLSession* found = Find(iId);
  if (!found) return E_FAIL;
  gPtrSession = found;
  return S_OK;
}

const char* ZYLSession::Get_Id_Session() const { return _idSession; }

// ---------------------------------------------------------------------------
// Documents.
// ---------------------------------------------------------------------------

void ZYLSession::Attach_DocumentToSession(ZYLDocument* iDocument) {
  // Each call takes a reference and adds an entry without looking for an earlier one, while
  // Delete_DocumentFromSession removes a single entry, so a document is to be attached once.
  if (!iDocument) return;
  iDocument->AddRef();
  _documents.Append(iDocument);
  _documentsByName.Insert(iDocument);
}

void ZYLSession::Delete_DocumentFromSession(ZYLDocument* iDocument) {
  if (!iDocument) {
    ZYLOMTrace(TraceLife, "\n no document entry");
    return;
  }
  // The borrowed pointers are cleared first, since the releases below may free the document.
  if (_recognizedDoc == iDocument) _recognizedDoc = nullptr;
  if (gCurrentDoc == iDocument) gCurrentDoc = nullptr;
  ZYLStorageManager::Detach_Document(iDocument);
  _documentsByName.Remove(iDocument);
  // Positions in the list start at 1, so 0 means that the document is not in it. The name index
  // has been cleaned by then in either case, but no reference is released.
  int position = _documents.Locate(iDocument);
  if (!position) {
    ZYLOMTrace(TraceLife, "\n document not found");
    return;
  }
  _documents.RemovePosition(position);
  // The session holds its own reference and the one the document was
  // created with; each is let go exactly once.
  int32_t creation = iDocument->TakeCreationReference();
  // With only these two references the count goes from 2 to 1 here and to 0 below. When this first
  // call already gives 0 the document is gone and must not be touched, hence the test on count;
  // the creation reference was taken out beforehand for the same reason.
  uint32_t count = iDocument->Release();
  if (creation && count > 0) {
    count = iDocument->Release();
    ZYLOMTrace(TraceLife, "\n removing document : document interface meter = %u", count);
  }
}

// Takes one reference per object: a second attach of the same object does nothing, so one
// Detach_Object undoes any number of attaches.
void ZYLSession::Attach_Object(ZYLBaseUnknown* iObject) {
  if (!iObject || _attachedObjects.Locate(iObject)) return;
  iObject->AddRef();
  _attachedObjects.Append(iObject);
}

void ZYLSession::Detach_Object(ZYLBaseUnknown* iObject) {
  if (!iObject || iObject->IsNull()) return;
  // Releases only when the object was really in the list, so detaching an object that was not
  // attached leaves its count alone.
  if (_attachedObjects.RemoveValue(iObject)) iObject->Release();
}

void ZYLSession::Dump_Session(const char* iId) {
  if (!TraceRoll || !TraceRoll->IsActive()) return;
  ZYLOMTrace(TraceRoll, "\n---------------------------------------------");
  ZYLOMTrace(TraceRoll, " SESSION ID : %s ", iId ? iId : "");
  ZYLOMTrace(TraceRoll, "\n---------------------------------------------");
  for (ZYLDocument* d : _documents) ZYLOMTrace(TraceRoll, "\n Document Adress = %p ", static_cast<void*>(d));
  ZYLOMTrace(TraceRoll, "\n---------------------------------------------");
}

const ZYLListPtrZYLBaseUnknown* ZYLSession::AttachedObject() const { return &_attachedObjects; }
const ZYLListPtrZYLDocument* ZYLSession::SessionToDocuments() const { return &_documents; }
ZYLDocumentsInSession* ZYLSession::SessionToDocuments2() { return &_documentsByName; }

void ZYLSession::ManageGarbage() {
  // The loop walks a copy, so documents that Compact attaches or removes do not change the list
  // under the iteration.
  ZYLListPtrZYLDocument documents = _documents;
  for (ZYLDocument* d : documents) {
    if (!d || !d->Dirty()) continue;
    if (ZYLIManage_var manage = ZYLIManage_var(d)) {
      ZYLOMTrace(TraceRoll, "\n ZYLIManage recuperee sur le document ");
      manage->Compact();
    }
  }
  if (_starterDocument) {
    if (ZYLITime_var time = ZYLITime_var(_starterDocument)) {
      time->SetTimeStamp(ZYLTime::GetCurrentTime());
      ZYLOMTrace(TraceRoll, "\n Update TimeStamp. ");
    }
  }
}

// Accepts only a document present in the name index; null or an unregistered document resets the
// pointer to null. Together with the clearing in Delete_DocumentFromSession this keeps it from
// naming a document that has left the session.
void ZYLSession::RecognizedDoc(ZYLDocument* iDocument) {
  _recognizedDoc = iDocument && _documentsByName.Contains(iDocument) ? iDocument : nullptr;
}

ZYLDocument* ZYLSession::RecognizedDoc() const { return _recognizedDoc; }

ZYLListPtrZYLDocument* ZYLSession::GetListOfPointedDocument(ZYLDocument* iDocument) {
  if (!iDocument) return nullptr;
  ZYLListPtrZYLDocument* result = nullptr;
  for (ZYLDocument* d : _documents) {
    // The test asks each document whether iDocument points to it, and leaves out iDocument itself.
    // The list is made at the first match, so callers get null and not an empty list when there is
    // none.
    if (d == iDocument || !d->IsPointedBy(iDocument)) continue;
    if (!result) result = new ZYLListPtrZYLDocument;
    result->Append(d);
  }
  return result;
}

HRESULT ZYLSession::GetSymbolicLinkSymbolList(ZYLRawCollPV*& oList) {
  oList = _symbolList;
  return S_OK;
}
HRESULT ZYLSession::GetSymbolicLinkAdapterList(ZYLRawCollPV*& oList) {
  oList = _adapterList;
  return S_OK;
}
HRESULT ZYLSession::SetSymbolicLinkSymbolList(ZYLRawCollPV* iList) {
  _symbolList = iList;
  return S_OK;
}
HRESULT ZYLSession::SetSymbolicLinkAdapterList(ZYLRawCollPV* iList) {
  _adapterList = iList;
  return S_OK;
}

// With iCreate at 0 this only looks and may return null. The list belongs to the session, and
// pointers to it end with DeleteNameList.
ZYLListValZYLUnicodeString* ZYLSession::GetNameList(int iCreate) {
  if (!_nameList && iCreate) _nameList = new ZYLListValZYLUnicodeString;
  return _nameList;
}

void ZYLSession::DeleteNameList() {
  delete _nameList;
  _nameList = nullptr;
}

// ---------------------------------------------------------------------------
// Roll.
// ---------------------------------------------------------------------------

int ZYLSession::GetRollTime() {
  // The default is 1800000, or 0 when the environment variable DUD_ODT_IN exists. A stored
  // TimeRollSetting wins over both: with the variable set and a stored value of 600000, the result
  // is 600000.
  int period = ZYLGetEnv("DUD_ODT_IN") ? 0 : 1800000;
  if (ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository("WarmStart")) {
    int value = 0;
    if (repository->ReadSetting("TimeRollSetting", &value, 1) > 0) period = value;
  }
  ZYLOMTrace(TraceRoll, "\n TimeRoll = %d", period);
  return period;
}

// Returns 0 when the roll is ready, else 1. The main application, the roll and its folder are
// checked before anything is created.
int ZYLSession::CreateEnvRoll() {
  ZYLApplication* app = ZYLApplication::MainApplication();
  ZYLRoll* roll = ZYLRoll::GetMain();
  if (!app || !roll) {
    ZYLOMTrace(TraceRoll, "\n  No Main Application or no roll locator.");
    return 1;
  }
  if (!roll->GetRollCS()) {
    ZYLOMTrace(TraceRoll, "\n  No Roll Directory !!!!!");
    return 1;
  }
  // From here on a failure leaves the command in place; DeleteEnvRoll is what releases it.
  ZYLSessionRollCmd::PtrRollCmd = new ZYLSessionRollCmd(app, this);
  _starterDocument = ZYLDocument::Create("starter", "\\No\\No\\This\\is\\Provocation.starter");
  if (!_starterDocument) {
    ZYLOMTrace(TraceRoll, "\n Pas de document Starter cree");
    return 1;
  }
  ZYLInit_var init(_starterDocument);
  if (!init) {
    ZYLOMTrace(TraceRoll, "\n I must find a ZYLInit interface");
    return 1;
  }
  init->Init(1);
  ZYLOMTrace(TraceRoll, "\n CreateEnvRoll OK...");
  return 0;
}

// The result tells only whether there was a roll command to release; trouble with the starter
// document is traced but does not change it.
int ZYLSession::DeleteEnvRoll() {
  int result = 1;
  if (ZYLSessionRollCmd* roll = ZYLSessionRollCmd::PtrRollCmd) {
    ZYLOMTrace(TraceRoll, "\n effacement de ZYLSessionRollCmd");
    // The shared pointer is cleared before the release, so nothing run by the release can find the
    // dying command.
    ZYLSessionRollCmd::PtrRollCmd = nullptr;
    roll->Release();
    result = 0;
  } else {
    ZYLOMTrace(TraceRoll, "\n pas de ZYLSessionRollCmd trouve.");
  }
  if (_starterDocument) {
    ZYLDocument* starter = _starterDocument;
    if (LifeCycleObject_var lco = LifeCycleObject_var(starter)) {
      // Cleared before the removal for the same reason: GetStarterDocument must not hand out a
      // document that is being destroyed.
      _starterDocument = nullptr;
      lco->remove(0);
    } else {
      ZYLOMTrace(TraceRoll, "\n Pas de destruction de starter lco");
    }
  } else {
    ZYLOMTrace(TraceRoll, "\n Pas de destruction de starter");
  }
  return result;
}

// ---------------------------------------------------------------------------
// Deleting the session.
// ---------------------------------------------------------------------------

void ZYLSession::Delete_Session(const char* iId, int iKeepRollFiles, int iKeepDocuments) {
  // Only the current session can be deleted, and only under its own identifier. With
  // iKeepDocuments set, the documents, the attached objects and the session's own reference all
  // stay; the roll still ends and the session stops being current.
  ZYLSession* session = gPtrSession;
  if (!session || !SameText(iId, session->_idSession)) {
    ZYLOMTrace(TraceLife, " ZYLSession - KO - Session does not exist");
    return;
  }
  ZYLOpenClipboard();
  ZYLCloseClipboard();
  if (session->DeleteEnvRoll() != 0) ZYLOMTrace(TraceLife, "\n DeleteEnv bad action");
  // Runs while the documents are still attached, before the removals below take them away.
  if (ZYLISupervise_var supervise = ZYLISupervise_var(session)) supervise->ManageLink();

  if (!iKeepDocuments) {
    // Remove first the documents that nothing points to; a document that
    // cannot be removed is skipped so that the loop always ends.
    std::set<ZYLDocument*> skipped;
    for (;;) {
      ZYLDocument* start = nullptr;
      for (ZYLDocument* d : session->_documents)
        if (!skipped.count(d)) {
          start = d;
          break;
        }
      if (!start) break;
      std::set<ZYLDocument*> visited;
      ZYLDocument* current = start;
      // Climbs from start to a document that points to it, then to one that points to that, until
      // nothing points to the current one. If A is pointed to by B and B by nothing, B goes first.
      // When A and B point to each other, the walk goes A, B, A and stops there, because A is
      // already in visited.
      for (;;) {
        // The caller owns the list that IsPointedBy returns, so it is held in a unique_ptr and
        // freed at each step.
        const std::unique_ptr<ZYLListPtrZYLDocument> pointing(current->IsPointedBy(1));
        ZYLDocument* next = pointing && pointing->Size() > 0 ? (*pointing)[1] : nullptr;
        if (!next || visited.count(current)) break;
        visited.insert(current);
        current = next;
      }
      ZYLOMTrace(TraceLife, "\n Effacement document de type %s", current->IsA() ? current->IsA() : "");
      LifeCycleObject_var lco(current);
      if (lco) lco->remove(1);
      if (session->_documents.Locate(current)) skipped.insert(current);
    }
    while (session->_attachedObjects.Size() > 0) {
      ZYLBaseUnknown* object = session->_attachedObjects[1];
      ZYLOMTrace(TraceLife, "\n Traitement effacement objets temporaires");
      if (object && !object->IsNull()) {
        if (LifeCycleObject_var lco = LifeCycleObject_var(object)) lco->remove(0);
      }
      // The removal may already have detached the object, and then the first entry is another one
      // or the list is empty. Only when it is still in front does the session drop the entry and
      // its reference here, so the reference is not released twice. The object is compared by
      // address alone before that.
      if (session->_attachedObjects.Size() > 0 && session->_attachedObjects[1] == object) {
        session->_attachedObjects.RemovePosition(1);
        if (object) object->Release();
      }
    }
    // The session lets its own reference go; references that callers still
    // hold (handlers on its interfaces) stay valid and free it last.
    gPtrSession = nullptr;
    session->Release();
  }

  ZYLRoll* roll = ZYLRoll::GetMain();
  if (roll) {
    // Only the files the roll wrote go: the folder may hold others' files.
    if (!iKeepRollFiles && roll->GetRollCS() && ZYLDeleteRollFiles(roll->GetRollCS()) != 0)
      ZYLOMTrace(TraceLife, "Unexpected error when opening %s\n", roll->GetRollCS());
    // Told of the end even when its files are kept or it has no folder.
    roll->SessionEnd();
  }
  // Needed for the case where the documents are kept, which does not pass through the clearing
  // above.
  gPtrSession = nullptr;
}

// ---------------------------------------------------------------------------
// Exported services.
// ---------------------------------------------------------------------------

HRESULT Create_Session(const char* iId, ZYLSession*& oSession) {
  ZYLSession* session = ZYLSession::GetPtrSession();
  if (!session) {
    oSession = ZYLSession::Create_Session(iId);
    return oSession ? S_OK : E_FAIL;
  }
  if (SameText(session->Get_Id_Session(), iId)) {
    oSession = session;
    return S_FALSE;
  }
  oSession = nullptr;
  return E_FAIL;
}

// Answers S_OK even when no session matched; that case is only traced.
HRESULT Delete_Session(const char* iId, int iKeepRollFiles, int iKeepDocuments) {
  ZYLSession::Delete_Session(iId, iKeepRollFiles, iKeepDocuments);
  return S_OK;
}

HRESULT GetPtrSession(ZYLSession*& oSession) {
  oSession = ZYLSession::GetPtrSession();
  return oSession ? S_OK : E_FAIL;
}

// The session's own list and not a copy: it changes as documents come and go and must not be used
// after the session is deleted. Null when there is no session.
const ZYLListPtrZYLDocument* ListDocuments() {
  ZYLSession* session = ZYLSession::GetPtrSession();
  return session ? session->SessionToDocuments() : nullptr;
}

ZYLDocumentsInSession* ListDocuments2() {
  ZYLSession* session = ZYLSession::GetPtrSession();
  return session ? session->SessionToDocuments2() : nullptr;
}

ZYLDocument* GetDocumentFromStorageName(const ZYLUnicodeString& iName) {
  ZYLDocumentsInSession* table = ListDocuments2();
  return table ? table->Locate(iName) : nullptr;
}

HRESULT ZYLLockDocument(ZYLDocument& iDocument) {
  iDocument.AddRefForLock();
  return S_OK;
}

HRESULT ZYLUnLockDocument(ZYLDocument& iDocument) {
  // An unlock without a matching lock is refused, so the lock count does not drop below zero
  // through this call.
  if (iDocument.IsLocked() <= 0) return E_FAIL;
  iDocument.ReleaseForLock();
  return S_OK;
}
