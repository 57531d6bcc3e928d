/*
 * Answers questions about the document behind a storage property: its pointed symbols, identifier,
 * type and environment, and the document itself. GetDocument and LoadDocument both start from
 * TypeAndFile, which derives the type and file from the property's current name or, failing that,
 * from its identifier. GetDocument searches the session and opens only catalogs; LoadDocument
 * reads a document that is not yet there. The load reports failure through the session's abort
 * flag and save-load error, so both are reset before it and examined after it.
 */
#include "ZYLEDocDescriptor.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocIdServices.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentEvents.h"
#include "ZYLDocumentServices.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"
#include "ZYLStorageProperty.h"

#include <memory>

ZYLImplementClass(ZYLEDocDescriptor, ZYLBaseUnknown, ZYLDataExtension, "ZYLStorageProperty", "ObjectModelerBase");
ZYLBindInterface(ZYLIDocDescriptor, ZYLEDocDescriptor);

ZYLEDocDescriptor::ZYLEDocDescriptor() = default;

ZYLEDocDescriptor::~ZYLEDocDescriptor() = default;

ZYLStorageProperty* ZYLEDocDescriptor::Property() const { return dynamic_cast<ZYLStorageProperty*>(GetImpl(0)); }

HRESULT ZYLEDocDescriptor::GetPointedSymbols(ZYLListValZYLBaseUnknown_var& oSymbols) {
  // The flag is raised before the attempt, so the table is asked once per descriptor: a failed
  // attempt is not repeated, and the caller then gets an empty list with S_OK.
  if (!_symbolsGathered) {
    _symbolsGathered = true;
    ZYLIPointedSymbols_var table;
    if (ZYLStorageProperty* property = Property())
      if (SUCCEEDED(property->GetDocumentProperty(table)) && table) table->GetPointedSymbols(_symbols);
  }
  oSymbols = _symbols;
  return S_OK;
}

HRESULT ZYLEDocDescriptor::GetDocId(ZYLIDocId** oId) {
  if (!oId) return E_FAIL;
  ZYLStorageProperty* property = Property();
  *oId = property ? property->GetDocId() : nullptr;
  // The caller receives a counted reference and must release it, which is why TypeAndFile adopts
  // the pointer.
  return *oId ? S_OK : E_FAIL;
}

HRESULT ZYLEDocDescriptor::GetDocType(ZYLUnicodeString& oType) {
  ZYLStorageProperty* property = Property();
  oType = property ? property->GetObjectType() : ZYLUnicodeString();
  return S_OK;
}

HRESULT ZYLEDocDescriptor::GetDocEnvironment(ZYLIDocEnvironment** oEnvironment) {
  if (oEnvironment) *oEnvironment = nullptr;
  ZYLIDocId_var id;
  HRESULT rc = GetDocId(id.Out());
  if (FAILED(rc) || !id) return FAILED(rc) ? rc : E_FAIL;
  return id->GetDocEnvironment(oEnvironment);
}

void ZYLEDocDescriptor::TypeAndFile(ZYLUnicodeString& oType, ZYLUnicodeString& oFile) const {
  ZYLStorageProperty* property = Property();
  _SEQUENCE_octet* name = property ? property->GetCurrentName() : nullptr;
  // An empty name counts as no name and falls through to the identifier.
  if (name && name->length() > 0) {
    oType = GetDocTypeFromName_B(*name);
    oFile = GetFileFromName_B(*name);
    return;
  }
  // A property read from a file carries no current name: the document is
  // the one of the identifier the descriptor was made for.
  oType = property ? property->GetObjectType() : ZYLUnicodeString();
  oFile = ZYLUnicodeString();
  if (const ZYLIDocId_var id(property ? property->GetDocId() : nullptr, ZYLAdopt); id) id->GetIdentifier(oFile);
}

HRESULT ZYLEDocDescriptor::GetDocument(ZYLDocument** oDocument) {
  if (!oDocument) return E_FAIL;
  *oDocument = nullptr;
  ZYLUnicodeString type, path;
  TypeAndFile(type, path);
  const bool catalog = IsCatalogType(type.ConvertToChar()) == S_OK;
  if (catalog) path = ZYLFindCatalogPath(path);
  ZYLDocument* document = nullptr;
  HRESULT rc = ZYLDocumentServices::GetDocumentInSession(path, document);
  // For a catalog the status of the open replaces that of the search; for other types the search
  // status is the answer.
  if (!document && catalog) rc = ZYLDocumentServices::Open(path, document, 0);
  *oDocument = FAILED(rc) ? nullptr : document;
  return rc;
}

HRESULT ZYLEDocDescriptor::LoadDocument(ZYLDocument** oDocument) {
  if (!oDocument) return E_FAIL;
  ZYLUnicodeString type, file;
  TypeAndFile(type, file);
  if (file.IsEmpty()) return E_FAIL;
  *oDocument = nullptr;
  ZYLSession* session = ZYLSession::GetPtrSession();
  if (!session) session = ZYLSession::Create_Session("test session");
  if (!session) return E_FAIL;
  // An error or abort left by an earlier load would make this one look failed at the check below.
  ZYLISaveLoadError_var keeper(session);
  if (keeper) keeper->SetSaveLoadError(nullptr);
  session->SetTransferAborted(0);

  ZYLDocument* document = nullptr;
  // A document already in session is returned as it is, without a second Init or Initialize event.
  if (SUCCEEDED(ZYLDocumentServices::GetDocumentInSession(file, document)) && document) {
    *oDocument = document;
    return S_OK;
  }
  ZYLStorageManager* manager = ZYLStorageManager::GetStorageManager(file, 0);
  // Remembers only a manager created here, so that one found already existing is not removed after
  // the load.
  ZYLStorageManager* made = nullptr;
  if (!manager) manager = made = ZYLStorageManager::CreateStorageManager(file);
  if (manager) {
    const std::unique_ptr<ZYLListPtrZYLDocument> toLoad(manager->ProvideDocToLoad());
    // The list counts from 1, so this is its first document.
    if (toLoad && toLoad->Size() > 0) document = (*toLoad)[1];
  }
  if (document) {
    ZYLIDocId_var id;
    ZYLIDocEnvironment_var environment;
    ZYLUnicodeString text;
    // Environment and storage name are set before Load, and only when all three queries succeed.
    if (SUCCEEDED(GetDocId(id.Out())) && id && SUCCEEDED(id->GetDocEnvironment(environment.Out())) && environment &&
        SUCCEEDED(id->GetIdentifier(text))) {
      document->SetDocEnvironment(environment);
      document->storageName(text.ConvertToChar());
    }
  }
  ZYLIPersistent_var persistent(document);
  if (!persistent) {
    // Without a document to load, the abort flag leads into the common failure exit.
    session->SetTransferAborted(1);
  } else {
    persistent->Load(file.ConvertToChar(), 1);
    document->SetSaveFlag(1);
  }
  // Releases this handle before the failure exit may remove the document.
  persistent = NULL_var;
  if (made) made->remove();
  if (session->GetTransferAborted() || (keeper && keeper->GetSaveLoadError())) {
    if (document)
      if (LifeCycleObject_var life = LifeCycleObject_var(document)) life->remove(0);
    if (keeper) keeper->SetSaveLoadError(nullptr);
    session->SetTransferAborted(0);
    return E_FAIL;
  }
  if (ZYLInit_var init = ZYLInit_var(document)) init->Init(1);
  ZYLSendDocumentLifeEvent(ZYLDocLifeEvent::Initialize, document);
  *oDocument = document;
  return document ? S_OK : E_FAIL;
}
