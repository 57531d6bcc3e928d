/*
 * Implements a document that holds containers, a descriptor with its link table, undo data and
 * embedded documents, and that belongs to a session. Construct gives it a name and descriptor,
 * then attaches it to the session and announces it; AddContainerToDocument fills it, and the first
 * container completes the descriptor. A registry of tokens shared by the documents leads from a
 * container back to its document. Closing goes through remove, which asks IsRemovable unless
 * forced, closes the documents pointing here, takes the parts down in a fixed order and finally
 * asks the documents it pointed to to close.
 */
#include "ZYLDocument.h"

#include <memory>

#include "ZYLCLE.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocumentEvents.h"
#include "ZYLDocumentProperty.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLLinkServices.h"
#include "ZYLLinkServices.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLNameServices.h"
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLTextCopy.h"
#include "ZYLSessionRollCmd.h"
#include "ZYLStorageProperty.h"
#include "ZYLUndoDocument.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

ZYLDocumentToken* ZYLDocument::_token_head = nullptr;
int32_t ZYLDocument::_mcRefForDocUnderRemove = 0;

namespace {

int16_t gCreationModeCounter = 0;

// Every token made, linked into the registry or not; the registry lookup
// walks the linked ones from the newest.
std::vector<ZYLDocumentToken*>& AllTokens() {
  static std::vector<ZYLDocumentToken*> tokens;
  return tokens;
}

// The linked tokens by the implementation of their container: a container
// is linked at most once (a token is linked only when none is). Never
// destroyed: tokens may go after the statics.
std::unordered_map<const ZYLBaseUnknown*, ZYLDocumentToken*>& LinkedTokens() {
  static auto* linked = new std::unordered_map<const ZYLBaseUnknown*, ZYLDocumentToken*>;
  return *linked;
}

// Gives a null handle without a session or a starter document, so callers test the result and skip
// their bookkeeping.
ZYLIDocData_var StarterDocData() {
  ZYLSession* session = ZYLSession::GetPtrSession();
  if (!session || !session->GetStarterDocument()) return NULL_var;
  return ZYLIDocData_var(session->GetStarterDocument());
}

}  // namespace

// ---------------------------------------------------------------------------
// Container registry.
// ---------------------------------------------------------------------------

ZYLDocumentToken::ZYLDocumentToken(ZYLDocument* iDocument, ZYLIContainer* iContainer)
    : _document(iDocument), _container(iContainer) {
  // The token holds a reference on its container, given back in the destructor, but keeps a plain
  // pointer to the document. The document therefore has to delete its tokens before it goes, which
  // DeleteTokens does.
  if (_container) _container->AddRef();
  AllTokens().push_back(this);
}

ZYLDocumentToken::~ZYLDocumentToken() {
  auto& tokens = AllTokens();
  tokens.erase(std::remove(tokens.begin(), tokens.end(), this), tokens.end());
  if (_linked && _container) {
    auto& linked = LinkedTokens();
    // The entry is erased only if it leads to this token. A token made for a container that
    // another document had already registered must not remove that document's entry.
    if (auto found = linked.find(_container->GetImpl(0)); found != linked.end() && found->second == this)
      linked.erase(found);
  }
  // Released after the map lookup above, which still calls GetImpl on the container.
  if (_container) _container->Release();
  _container = nullptr;
  _document = nullptr;
  _next = nullptr;
}

// Finds the document by the container's implementation, so any interface pointer of the container
// will do. The result is a plain pointer without a reference, or null for a null or unregistered
// container.
ZYLDocument* ZYLDocument::GetDocumentOfContainer(ZYLBaseUnknown* iContainer) {
  if (!iContainer) return nullptr;
  const auto& linked = LinkedTokens();
  const auto found = linked.find(iContainer->GetImpl(0));
  return found == linked.end() ? nullptr : found->second->_document;
}

void ZYLDocument::DeleteTokens() {
  // The tokens are collected first because the destructor of a token erases it from AllTokens,
  // which would upset a loop walking that vector.
  std::vector<ZYLDocumentToken*> mine;
  for (ZYLDocumentToken* t : AllTokens())
    if (t->_document == this) mine.push_back(t);
  for (ZYLDocumentToken* t : mine) delete t;
}

// ---------------------------------------------------------------------------
// Construction.
// ---------------------------------------------------------------------------

ZYLMetaClass* ZYLDocument::MetaObject() {
  // The static is set up on the first call and reused afterwards. Construct calls MetaObject, so
  // the class is described before a document is announced.
  static ZYLMetaClass* const meta = [] {
    ZYLObjectMetaType* type = ZYLObjectMetaType::create("ZYLDocument", nullptr);
    ZYLMetaClass* m = type->GetMetaObject();
    m->SetTypeOfClass(ZYLImplementation);
    return m;
  }();
  return meta;
}

ZYLDocument::ZYLDocument(const char* iType, const char* iStorageName) : ZYLObject(iType, "ZYLDocument") {
  ZYLOMTrace(TraceRoll, "\n ZYLDocument::ZYLDocument 1");
  Construct(iStorageName);
}

ZYLDocument::ZYLDocument(const char* iType, const _SEQUENCE_octet& iUuid, const char* iStorageName)
    : ZYLObject(iType, "ZYLDocument") {
  ZYLOMTrace(TraceRoll, "\n ZYLDocument::ZYLDocument 2");
  // Must be set before Construct, which chooses the kind of descriptor by testing whether the
  // identifier is empty.
  _uuid = iUuid;
  Construct(iStorageName);
}

void ZYLDocument::Construct(const char* iStorageName) {
  MetaObject();
  _timeStamp = ZYLTime::GetCurrentTime();
  // Both times start equal. Dirty compares them with a strict less-than, so a new document does
  // not count as modified.
  _modificationTime = _timeStamp;
  _storageName = ZYLCopyText(iStorageName);
  _unicodeStorageName = ZYLUnicodeString(iStorageName ? iStorageName : "");
  _editorClsId = ZYLIEditor::ClassId();
  // The description of the document in its file: named by the document's
  // linkable name, except for a document made with its own identifier.
  ZYLStorageProperty* descriptor = nullptr;
  if (_uuid.length() == 0) {
    _SEQUENCE_octet name = GetDocumentLinkableName(_unicodeStorageName, ZYLUnicodeString(IsA() ? IsA() : ""));
    // An empty linkable name is passed on as null rather than as an empty sequence.
    descriptor = new ZYLStorageProperty(name.length() ? &name : nullptr);
  } else {
    descriptor = new ZYLStorageProperty;
  }
  descriptor->SetStorageType(ZYLDocumentStorage);
  descriptor->SetObjectType(IsA() ? IsA() : "");
  descriptor->SetObjectUserId(IsA() ? IsA() : "");
  _descriptor = descriptor;
  if (IsA() && std::strcmp(IsA(), "starter") == 0) {
    // Both times of the starter are moved back together, so it too starts unmodified. Its time
    // stamp is what Dirty compares other documents with in one of the roll states.
    _timeStamp = ZYLTime::GetCurrentTime() - ZYLTimeSpan(0, 0, 0, 1);
    _modificationTime = _timeStamp;
  }
  ZYLSession* session = ZYLSession::GetPtrSession();
  if (!session) {
    ZYLOMTrace(TraceRoll, "\nno session created");
    // Without a session the document still has its name, times and descriptor, but it is attached
    // nowhere, gets no document data and sends no event.
    return;
  }
  // Notes the reference that comes with creation; TakeCreationReference hands it over once.
  _creationReference = 1;
  session->Attach_DocumentToSession(this);
  if (ZYLIDocData_var data = StarterDocData()) {
    ZYLOMTrace(TraceRoll, "\n ZYLIDocData recuperee sur le document ");
    data->CreateDocData(this);
  }
  // Sent last, so a listener finds the document already attached to the session and its data
  // created.
  ZYLSendDocumentLifeEvent(ZYLDocLifeEvent::Create, this);
}

ZYLDocument::~ZYLDocument() {
  ZYLOMTrace(TraceLife, "\n destructeur ZYLDocument.");
  delete[] _storageName;
  _storageName = nullptr;
  if (_docEnvironment) _docEnvironment->Release();
  // The environment and the descriptor are released because the document holds a reference on
  // each. The storage, the embedding document and the link table, cleared at the end, are plain
  // pointers and are not released.
  _docEnvironment = nullptr;
  if (_descriptor) _descriptor->Release();
  _descriptor = nullptr;
  // Containers still held when the last reference goes are let go here.
  for (ZYLIContainer* c : _containers)
    if (c) c->Release();
  _containers.RemoveAll();
  ReleaseUndoContainers();
  delete _docRoots;
  _docRoots = nullptr;
  DeleteTokens();
  _storage = nullptr;
  _embeddingDocument = nullptr;
  _documentProperty = nullptr;
}

ZYLDocument* ZYLDocument::Create(const char* iType, const char* iStorageName) {
  if (!iType || !*iType) return nullptr;
  return new ZYLDocument(iType, iStorageName);
}

// Gives back an existing document when one has the same identifier and is of the requested type;
// iStorageName is then ignored and no reference is added. Otherwise a new document is made.
ZYLDocument* ZYLDocument::Create(const char* iType, const _SEQUENCE_octet& iUuid, const char* iStorageName) {
  if (!iType || !*iType) return nullptr;
  if (iStorageName) {
    char *id, *rel, *loc, *hint;
    const char* text = iStorageName;
    // A name that splits into parts with a non-empty third or fourth part is refused.
    if (ZYLSplitName(text, id, rel, loc, hint) && ((loc && *loc) || (hint && *hint))) return nullptr;
  }
  if (const ZYLListPtrZYLDocument* documents = ListDocuments()) {
    for (ZYLDocument* d : *documents)
      if (d && d->_uuid == iUuid && d->IsAKindOf(iType)) return d;
  }
  return new ZYLDocument(iType, iUuid, iStorageName);
}

// Takes the type from the descriptor, which must describe a document. Construct has already made a
// descriptor of its own by then, and SetDocumentDescriptor replaces it with the given one.
ZYLDocument* ZYLDocument::Create(ZYLBaseUnknown* iDescriptor, const char* iStorageName) {
  ZYLIStorageProperty_var descriptor(iDescriptor);
  if (!descriptor || descriptor->GetStorageType() != ZYLDocumentStorage) return nullptr;
  ZYLDocument* document = Create(descriptor->GetObjectType().ConvertToChar(), iStorageName);
  if (document) document->SetDocumentDescriptor(iDescriptor);
  return document;
}

int32_t ZYLDocument::GetNumDocUnderRemove() { return _mcRefForDocUnderRemove; }

// Answers 1 on the first call for a document attached to a session and 0 afterwards, so the
// creation reference is not given back twice.
int32_t ZYLDocument::TakeCreationReference() {
  int32_t held = _creationReference;
  _creationReference = 0;
  return held;
}

// A removed document counts as null although the object is still alive. The loops in remove rely
// on this to pass over documents that have already been closed.
int ZYLDocument::IsNull() const { return _removed ? 1 : ZYLObject::IsNull(); }

// ---------------------------------------------------------------------------
// Containers.
// ---------------------------------------------------------------------------

void ZYLDocument::AddContainerToDocument(ZYLBaseUnknown* iContainer) {
  if (!iContainer || iContainer->IsNull()) return;
  ZYLIContainer_var container(iContainer);
  if (!container) return;
  // Adding a container a second time changes nothing: no further reference, token or undo entry.
  for (ZYLIContainer* c : _containers)
    if (c && c->IsEqual(container)) return;
  if (!ZYLSession::GetPtrSession()) ZYLOMTrace(TraceRoll, "\nno session created");
  // The list stores plain pointers, so this reference keeps the container alive.
  // RemoveContainerToDocument, remove or the destructor gives it back.
  container->AddRef();
  _containers.Append(container.Get());
  auto* token = new ZYLDocumentToken(this, container.Get());
  // Asked before the map is written below. If another document already registered the container,
  // that entry stays and this token remains unlinked.
  token->_linked = GetDocumentOfContainer(container) == nullptr;
  if (token->_linked) {
    LinkedTokens()[container->GetImpl(0)] = token;
    token->_next = _token_head;
    _token_head = token;
  }
  AddContainerForUndo(container);
  if (_containers.Size() == 1) {
    // Makes the root container's link exist.
    if (ZYLILinkableObject_var linkable = ZYLILinkableObject_var(container.Get()))
      if (ZYLISymbolicLink* link = linkable->GetSymbolicLink()) link->Release();
  }
  // Done for the first container, which acts as the root: the basic properties and the link table
  // are made, and the root's identifier is written into the descriptor if both are available.
  if (_containers.Size() == 1 && _descriptor) {
    ZYLStorageProperty::CreateDocBasicProperties(ZYLIStorageProperty_var(_descriptor));
    GetDocumentProperty(1);
    ZYLIUuid_var uuid(container.Get());
    const ZYLUuid* value = uuid ? uuid->GetUuid() : nullptr;
    auto* descriptor = dynamic_cast<ZYLStorageProperty*>(_descriptor->GetImpl(0));
    if (value && descriptor) descriptor->SetRootContainerUuid(*value);
  }
}

void ZYLDocument::RemoveContainerToDocument(ZYLBaseUnknown* iContainer) {
  if (!iContainer || iContainer->IsNull()) return;
  const ZYLBaseUnknown_var self(this);  // alive until the call ends, whatever it releases
  int position = 0;
  for (int i = 1; i <= _containers.Size(); ++i)
    if (_containers[i] && _containers[i]->IsEqual(iContainer)) {
      position = i;
      break;
    }
  if (!position) return;
  ZYLIContainer* container = _containers[position];
  // The pointer is taken out of the list first and released further down, because the token search
  // still compares containers with iContainer.
  _containers.RemovePosition(position);
  for (ZYLDocumentToken* t : AllTokens())
    if (t->_container && t->_container->IsEqual(iContainer)) {
      delete t;
      // The loop has to end here: deleting the token has just erased it from the vector being
      // walked.
      break;
    }
  container->Release();
  if (_containers.Size() == 0) {
    // Losing the last container ends the document. It is flagged before the session is told, so
    // code called from there already sees it as null.
    _removed = 1;
    if (ZYLSession* session = ZYLSession::GetPtrSession()) session->Delete_DocumentFromSession(this);
  }
}

// Answers only when the document has exactly one container; with none or several it gives null.
// The pointer comes from QueryInterface and carries a reference that the caller releases, as
// GetLastModificationId does.
ZYLBaseUnknown* ZYLDocument::GetRootContainer(const char* iInterfaceName) {
  if (_containers.Size() != 1 || !_containers[1]) return nullptr;
  void* out = nullptr;
  if (FAILED(_containers[1]->QueryInterface(iInterfaceName ? iInterfaceName : "ZYLIContainer", &out))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(out);
}

// Containers that lack the interface are left out, so the sequence may be empty but is not null.
// The caller owns the sequence and the references in it.
_SEQUENCE_ZYLBaseUnknown_ptr* ZYLDocument::ListMembers(const char* iInterfaceName) {
  auto* members = new _SEQUENCE_ZYLBaseUnknown_ptr;
  for (ZYLIContainer* c : _containers) {
    void* out = nullptr;
    if (c && SUCCEEDED(c->QueryInterface(iInterfaceName, &out)) && out)
      members->Append(static_cast<ZYLBaseUnknown*>(out));
  }
  return members;
}

HRESULT ZYLDocument::ListMembersHere(const char*, _SEQUENCE_ZYLBaseUnknown_ptr& oMembers) {
  // The references are given back before the length is set to 0, since the pointers are lost after
  // that.
  for (uint32_t i = 0; i < oMembers.length(); ++i)
    if (oMembers[i]) oMembers[i]->Release();
  oMembers.length(0);
  return S_OK;
}

ZYLBaseUnknown_var ZYLDocument::GetCompoundContainer() {
  ZYLOMTrace(TraceRoll, "\n ZYLDocument::GetCompoundContainer.");
  if (_containers.Size() != 1 || !_containers[1]) return NULL_var;
  _SEQUENCE_ZYLBaseUnknown_ptr* members = _containers[1]->ListMembers("ZYLIContainer");
  ZYLBaseUnknown_var found;
  if (members) {
    // Stops at the first member whose implementation is a compound container. The handle is filled
    // before the members are released below, so the result outlives the sequence.
    for (uint32_t i = 0; i < members->length() && !found; ++i) {
      ZYLBaseUnknown* m = (*members)[i];
      if (m && m->GetImpl(0) && m->GetImpl(0)->IsAKindOf("ZYLCompoundCont")) found = m;
    }
    ZYLReleaseMembers(members);
  }
  return found;
}

// Triples per container taking part in undo: its ZYLIUndoTransaction (one
// reference held), an owned ZYLRawCollint of deltas, an owned 32-bit cell
// holding the running offset of the deltas.
void ZYLDocument::AddContainerForUndo(ZYLBaseUnknown* iContainer) {
  if (!_containersForUndo) _containersForUndo = new ZYLRawCollPV;
  if (!iContainer) return;
  if (ZYLIUndoTransaction_var undo = ZYLIUndoTransaction_var(iContainer)) {
    const int size = _containersForUndo->Size();
    int32_t offset = 0;
    // The new offset is the previous offset plus the number of previous deltas. If the last triple
    // has offset 5 and 3 deltas, the new one starts at 8; the first triple starts at 0.
    if (size >= 3) {
      const auto* previousDeltas = static_cast<const ZYLRawCollint*>((*_containersForUndo)[size - 1]);
      const auto* previousOffset = static_cast<const int32_t*>((*_containersForUndo)[size]);
      offset = (previousOffset ? *previousOffset : 0) + (previousDeltas ? previousDeltas->Size() : 0);
    }
    undo->AddRef();
    // Stored as an untyped pointer, so ReleaseUndoContainers has to cast it back to exactly this
    // interface type.
    _containersForUndo->Append(undo.Get());
    _containersForUndo->Append(new ZYLRawCollint);
    _containersForUndo->Append(new int32_t(offset));
  }
  ZYLIContainer_var container(iContainer);
  if (!container) return;
  // Held so that a member raising below lets the list go.
  const ZYLMembersHolder members(container->ListMembers("ZYLIContainer"));
  if (!members) return;
  for (uint32_t i = 0; i < members->length(); ++i) {
    ZYLBaseUnknown* member = (*members)[i];
    // Containers inside this one take part as well, by recursion. A container that lists itself as
    // a member is skipped, which would otherwise recurse without end.
    if (member && !member->IsEqual(iContainer)) AddContainerForUndo(member);
  }
}

void ZYLDocument::ReleaseUndoContainers() {
  if (_containersForUndo) {
    // Steps from triple to triple: with 6 entries it visits positions 1 and 4, then 7 + 2 exceeds
    // 6 and the loop ends. The bound also keeps it from reading past an incomplete triple.
    for (int i = 1; i + 2 <= _containersForUndo->Size(); i += 3) {
      if (auto* undo = static_cast<ZYLIUndoTransaction*>((*_containersForUndo)[i])) undo->Release();
      delete static_cast<ZYLRawCollint*>((*_containersForUndo)[i + 1]);
      delete static_cast<int32_t*>((*_containersForUndo)[i + 2]);
    }
  }
  delete _containersForUndo;
  // Null again, so the next AddContainerForUndo starts a fresh collection, and a second call here
  // does nothing.
  _containersForUndo = nullptr;
}

// ---------------------------------------------------------------------------
// Identity and names.
// ---------------------------------------------------------------------------

char* ZYLDocument::storageName() const { return ZYLCopyText(_storageName); }

void ZYLDocument::storageName(const char* iNewName) {
  const ZYLBaseUnknown_var self(this);  // alive until the call ends, whatever it releases
  // The new name may be the document's own text: keep a copy.
  const bool hasName = iNewName != nullptr;
  const std::string newName = hasName ? iNewName : "";
  const char* iName = hasName ? newName.c_str() : nullptr;
  std::string oldName = _storageName ? _storageName : "";
  ZYLSession* session = ZYLSession::GetPtrSession();
  ZYLDocumentsInSession* table = nullptr;
  bool wasInTable = false;
  if (session) {
    // The document data is renamed while the old name is still in place, and both names are
    // passed.
    if (ZYLIDocData_var data = StarterDocData()) data->RenameDocData(this, oldName.c_str(), iName);
    table = session->SessionToDocuments2();
    wasInTable = table && table->Contains(this);
    // The document leaves the session's table under its old name and is put back after the change,
    // so the table does not hold it while its name changes. A document that was not in the table
    // is not added.
    if (wasInTable) table->Remove(this);
  }
  delete[] _storageName;
  _storageName = ZYLCopyText(iName);
  _unicodeStorageName = ZYLUnicodeString(iName ? iName : "");
  if (wasInTable) table->Insert(this);
  // Sent after the table is up to date. The old name comes from a copy, because the original text
  // has been deleted.
  ZYLSendDocumentModificationEvent(ZYLDocModificationEvent::NameModification, this, this, oldName.c_str(),
                                   iName ? iName : "");
}

int ZYLDocument::IsNamed(const ZYLUnicodeString& iName) const { return _unicodeStorageName.Compare(iName) != 0; }

ZYLUnicodeString ZYLDocument::displayName() const {
  return _displayName.IsEmpty() ? _unicodeStorageName : _displayName;
}

// A document that overrides its locator type answers its own; otherwise the generic one is given
// as a byte sequence.
_SEQUENCE_octet ZYLDocument::GetLocatorType() {
  if (OverloadLocatorType()) return _locatorType;
  return UnicodeToSequence(ZYLUnicodeString("GenericLocate"));
}

void ZYLDocument::ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString*, uint8_t& oFlag) { oFlag = 1; }

ZYLISymbolicLink* ZYLDocument::GetSymbolicLink() {
  return static_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(this, "ZYLISymbolicLink"));
}

_SEQUENCE_octet ZYLDocument::GetLastModificationId() {
  ZYLBaseUnknown* root = GetRootContainer("ZYLILinkableObject");
  // Without a single root container that can be linked, the identifier is an empty sequence.
  if (!root) return {};
  _SEQUENCE_octet identifier = static_cast<ZYLILinkableObject*>(root)->GetLastModificationId();
  root->Release();
  return identifier;
}

ZYLListValZYLBaseUnknown_var ZYLDocument::ExternalBindPointedObjects(const char*, ZYLIBindParameters*) {
  return {};
}

HRESULT ZYLDocument::SetDocEnvironment(ZYLBaseUnknown* iEnvironment) {
  if (_docEnvironment) _docEnvironment->Release();
  _docEnvironment = nullptr;
  // Null clears the environment and still answers E_FAIL, so that result does not mean the old
  // environment was kept.
  if (!iEnvironment) return E_FAIL;
  _docEnvironment = iEnvironment;
  _docEnvironment->AddRef();
  return S_OK;
}

HRESULT ZYLDocument::GetDocEnvironment(ZYLBaseUnknown*& oEnvironment) {
  oEnvironment = _docEnvironment;
  if (!_docEnvironment) return E_FAIL;
  _docEnvironment->AddRef();
  return S_OK;
}

void ZYLDocument::SetDocumentDescriptor(ZYLBaseUnknown* iDescriptor) {
  // The new descriptor is referenced before the old one is released, so setting the same
  // descriptor again does not destroy it.
  if (iDescriptor) iDescriptor->AddRef();
  if (_descriptor) _descriptor->Release();
  _descriptor = iDescriptor;
  // The cached table belonged to the old descriptor; it is dropped so that the next line fetches
  // the new descriptor's table.
  _documentProperty = nullptr;
  GetDocumentProperty(1);
}

ZYLDocumentProperty* ZYLDocument::GetDocumentProperty(int iCreate) {
  // A table that has been removed is looked up again, but only when iCreate is set. With 0 the
  // cached pointer is returned as it is and nothing is created.
  bool stale = !_documentProperty || _documentProperty->IsRemoved();
  if (stale && iCreate) {
    _documentProperty = nullptr;
    // A descriptor of another class gives null here, and the document then has no link table.
    auto* descriptor = _descriptor ? dynamic_cast<ZYLStorageProperty*>(_descriptor->GetImpl(0)) : nullptr;
    if (!descriptor) return nullptr;
    ZYLIPointedSymbols_var table;
    if (SUCCEEDED(descriptor->GetDocumentProperty(table)) && table) {
      // The descriptor holds the table; the document keeps a plain pointer.
      _documentProperty = dynamic_cast<ZYLDocumentProperty*>(table->GetImpl(0));
      descriptor->SetAssociatedData(ZYLBaseUnknown_var(this));
    }
  }
  return _documentProperty;
}

HRESULT ZYLDocument::UpdateProperties() {
  if (_descriptor) {
    ZYLStorageProperty::CreateDocBasicProperties(ZYLIStorageProperty_var(_descriptor));
    GetDocumentProperty(1);
  }
  if (ActivePreview) {
    if (ZYLIDocVisualization_var visualization = ZYLIDocVisualization_var(this)) visualization->VisualizationOperation3();
  }
  return S_OK;
}

// ---------------------------------------------------------------------------
// Persistence.
// ---------------------------------------------------------------------------

int ZYLDocument::Dirty() {
  ZYLOMTrace(TracePersistence, "\n ZYLDocument::Dirty");
  ZYLTime t = ZYLTime::GetCurrentTime();
  ZYLSessionRollCmd* roll = ZYLSessionRollCmd::PtrRollCmd;
  if (roll && roll->GiveStateRollCmd() == -2) {
    const ZYLListPtrZYLDocument* documents = ListDocuments();
    if (documents && documents->Size() > 0) {
      ZYLDocument* first = (*documents)[1];
      if (first && first->IsAKindOf("starter")) {
        ZYLOMTrace(TracePersistence, "\n Recovery of last roll operations time.");
        t = first->GetTimeStamp();
      }
    }
    return t < _modificationTime ? 1 : 0;
  }
  ZYLOMTrace(TracePersistence, "\n Recovery of last save operations time.");
  if (ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(this)) return undo->Dirty();
  return _timeStamp < _modificationTime ? 1 : 0;
}

void ZYLDocument::SetDirty(int iFlag) {
  // Without an undo manager the flag is not stored anywhere, and Dirty goes on comparing times.
  if (ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(this)) undo->SetDirty(iFlag);
}

// An embedded document reports itself as saved whatever its own flag says.
int ZYLDocument::IsSaved() const { return IsEmbedded() ? 1 : _saveFlag; }

uint8_t ZYLDocument::ComputeReadOnly() {
  // Zero stands for not yet known. A non-zero mode is kept for later calls, while a zero answer is
  // asked for again each time.
  if (_readOnly) return _readOnly;
  _readOnly = GetDocAccessMode(_unicodeStorageName);
  return _readOnly;
}

HRESULT ZYLDocument::SetStorage(ZYLStorage* iStorage) {
  // A storage is not replaced directly: it has to be set to null first, and then the new one is
  // accepted.
  if (_storage && iStorage) return E_FAIL;
  ZYLOMTrace(TraceCompo, "\n ZYLDocument::SetStorage %s", _storageName ? _storageName : "");
  _storage = iStorage;
  return S_OK;
}

HRESULT ZYLDocument::GetStorage(ZYLStorage*& oStorage) {
  oStorage = _storage;
  return _storage ? S_OK : E_FAIL;
}

void ZYLDocument::Load(const char* iPath, int) {
  const char* name = iPath ? iPath : _storageName;
  if (!name) return;
  // The type and the whole name are the defaults for the error text. If the name can be split, its
  // first two parts take their place.
  std::string locatorType = IsA() ? IsA() : "";
  std::string shortName = name;
  {
    char *id, *rel, *loc, *hint;
    const char* text = name;
    if (ZYLSplitName(text, id, rel, loc, hint)) {
      locatorType = id ? id : "";
      shortName = rel ? rel : "";
    }
  }
  // No container factory can be bound for the document's type: report it
  // to the session (the caller reads it there).
  ZYLSession* session = ZYLSession::GetPtrSession();
  // Without a session, or one that can keep errors, the call ends without a trace of the failure;
  // there is no return value to show it.
  if (!session) return;
  ZYLISaveLoadError_var keeper(session);
  if (!keeper) return;
  auto* error = new ZYLSaveLoadError(1155, "ERR_1155", ZYLOMSaveLoadCatalog);
  // The order fixes the message parameters: the name comes first, then the type. Both point into
  // local strings that live until the call ends.
  const char* parameters[2] = {shortName.c_str(), locatorType.c_str()};
  error->SetNLSParameters(2, parameters);
  keeper->SetSaveLoadError(error);
}

void ZYLDocument::Load_B(const _SEQUENCE_octet& iName, int iFlag) {
  if (iName.length() == 0) {
    Load(nullptr, iFlag);
    return;
  }
  // The bytes need not end in a zero, so the length is passed along. An empty name, handled above,
  // makes Load use the document's own storage name.
  std::string text(reinterpret_cast<const char*>(iName.buffer()), iName.length());
  Load(text.c_str(), iFlag);
}

// ---------------------------------------------------------------------------
// Times, roots, backup.
// ---------------------------------------------------------------------------

void ZYLDocument::SetModificationTimer(const ZYLTime& iTime) {
  _modificationTime = iTime;
  if (_creationMode != 0) {
    ++gCreationModeCounter;
    if (gCreationModeCounter >= 2) _creationMode = 0;
  }
}

HRESULT ZYLDocument::SetCreationMode(int32_t iMode) {
  _creationMode = iMode;
  return S_OK;
}

HRESULT ZYLDocument::GetCreationMode(int32_t& oMode) const {
  oMode = _creationMode;
  return S_OK;
}

ZYLListValZYLBaseUnknown_var* ZYLDocument::GiveDocRoots() {
  // The caller gets its own copy to delete, so it can change that list without touching the
  // document's. Null means that no root was ever fed.
  return _docRoots ? new ZYLListValZYLBaseUnknown_var(*_docRoots) : nullptr;
}

void ZYLDocument::FeedDocRoots(const ZYLBaseUnknown_var& iRoot) {
  if (!iRoot) return;
  if (!_docRoots) _docRoots = new ZYLListValZYLBaseUnknown_var;
  // A root already in the list is not added twice.
  if (!_docRoots->Locate(iRoot)) _docRoots->Append(iRoot);
}

HRESULT ZYLDocument::Rollout() {
  // Goes through the interface rather than calling Load directly, so the implementation bound to
  // the document is used. S_OK is answered whatever comes of the load.
  if (ZYLIPersistent_var persistent = ZYLIPersistent_var(this)) persistent->Load(_storageName, 0);
  return S_OK;
}

HRESULT ZYLDocument::Rollin() {
  ZYLOMTrace(TraceRoll, "\n pas de roll effectue");
  return S_OK;
}

// ---------------------------------------------------------------------------
// Meters and locks.
// ---------------------------------------------------------------------------

void ZYLDocument::SetWindowsMeter(int32_t iCount) {
  _windowsMeter = iCount;
  ZYLOMTrace(TraceRoll, "\n ZYLDocument::SetWindowsMeter, Doc = %p, WindowsMeter_ = %d  ", static_cast<void*>(this),
             _windowsMeter);
  if (ZYLIDocData_var data = StarterDocData()) data->UpdateDocData(this);
  // Sent after the counter and the document data have changed, so a listener reads the new values.
  ZYLSendDocumentModificationEvent(ZYLDocModificationEvent::EditorModification, this, this);
}

void ZYLDocument::IncreaseEditorMeter(int32_t iDelta) {
  _editorMeter += iDelta;
  ZYLOMTrace(TraceRoll, "\n ZYLDocument::IncreaseEditorMeter, Doc = %p, EditorMeter_ = %d  ",
             static_cast<void*>(this), _editorMeter);
  if (_editorMeter == 0) SetWindowsMeter(-WindowsMeter());
}

int32_t ZYLDocument::AddRefForLock() { return ++_locks; }

int32_t ZYLDocument::ReleaseForLock() {
  // A release without a matching lock changes nothing, so the counter does not go below zero.
  if (_locks <= 0) return _locks;
  const ZYLBaseUnknown_var self(this);  // alive until the call ends, whatever it releases
  --_locks;
  int32_t count = _locks;
  if (count == 0) {
    _closeAskedWhileLocked = 0;
    // Giving back the last lock always asks for the removal, unlike ReleaseForHold. The removal
    // may still be refused by IsRemovable.
    remove(0);
  }
  return count;
}

int32_t ZYLDocument::AddRefForHold() { return AddRefForLock(); }

// Shares its counter with the locks, but the last release closes the document only if a closing
// was refused while it was held. For example, after AddRefForHold, remove(0) and ReleaseForHold
// the document is asked to close; without the remove(0) it stays open.
int32_t ZYLDocument::ReleaseForHold() {
  if (_locks <= 0) return _locks;
  const ZYLBaseUnknown_var self(this);  // alive until the call ends, whatever it releases
  --_locks;
  const int32_t count = _locks;
  if (count == 0 && _closeAskedWhileLocked) {
    // Cleared before asking again, so one refused closing leads to one new attempt.
    _closeAskedWhileLocked = 0;
    ZYLOMTrace(TraceLife, "\n closing asked while held: %s", _storageName ? _storageName : "");
    remove(0);
  }
  return count;
}

// ---------------------------------------------------------------------------
// Embedding.
// ---------------------------------------------------------------------------

int ZYLDocument::IsEmbedded() const { return _storageName && std::strncmp(_storageName, "ISTO:", 5) == 0; }

HRESULT ZYLDocument::GetEmbedConnection(ZYLDocument*& oDocument, int32_t& oNumber) {
  // Number 0 stands for not embedded; oDocument is then left as the caller passed it.
  if (_embedNumber == 0) {
    oNumber = 0;
    return E_FAIL;
  }
  if (_embeddingDocument) oDocument = _embeddingDocument;
  oNumber = _embedNumber;
  return S_OK;
}

HRESULT ZYLDocument::SetEmbedConnection(ZYLDocument* iDocument, int32_t iNumber) {
  _embeddingDocument = iDocument;
  _embedNumber = iNumber;
  return S_OK;
}

HRESULT ZYLDocument::RemoveEmbedMode() {
  if (!_embeddingDocument) return E_FAIL;
  _embeddingDocument = nullptr;
  _embedNumber = 0;
  return S_OK;
}

HRESULT ZYLDocument::AddEmbeddedDocument(ZYLDocument* iDocument, int32_t iNumber) {
  if (!iDocument) return E_FAIL;
  ++_lastEmbedNumber;
  // A given number takes precedence, but the counter moves on all the same. With 4 as the last
  // number, passing 0 gives the document 5; passing 9 gives it 9, and the counter is 5 in both
  // cases.
  HRESULT rc = iDocument->SetEmbedConnection(this, iNumber ? iNumber : _lastEmbedNumber);
  if (FAILED(rc)) {
    --_lastEmbedNumber;
    return rc;
  }
  _embeddedDocuments.Append(iDocument);
  return S_OK;
}

HRESULT ZYLDocument::RemoveEmbeddedDocument(ZYLDocument* iDocument) {
  // Fails for a document that is not in the list, so another document's embedding is not undone by
  // mistake.
  if (!iDocument || !_embeddedDocuments.RemoveValue(iDocument)) return E_FAIL;
  iDocument->RemoveEmbedMode();
  return S_OK;
}

HRESULT ZYLDocument::GetEmbeddedDocuments(ZYLListPtrZYLDocument& oDocuments) {
  // With nothing embedded the caller's list is left untouched and E_FAIL is answered.
  if (_embeddedDocuments.Size() == 0) return E_FAIL;
  oDocuments = _embeddedDocuments;
  return S_OK;
}

// ---------------------------------------------------------------------------
// Links between documents. Without a link table the document points to
// nothing and nothing points to it.
// ---------------------------------------------------------------------------

namespace {
// A copy of one of the link table's lists (the caller deletes it), or null.
ZYLListPtrZYLDocument* CopyOfTableList(ZYLDocumentProperty* iTable,
                                       HRESULT (ZYLDocumentProperty::*iList)(ZYLListPtrZYLDocument*&)) {
  // The list chosen by the member pointer belongs to the table. Callers get a copy because remove
  // closes documents while it works with such lists, which can change the table.
  ZYLListPtrZYLDocument* list = nullptr;
  if (!iTable || FAILED((iTable->*iList)(list)) || !list) return nullptr;
  return new ZYLListPtrZYLDocument(*list);
}
}  // namespace

ZYLListPtrZYLDocument* ZYLDocument::IsPointedBy(int iCreate) {
  // With iCreate 0 a document without a table is not given one just to be asked; IsRemovable and
  // remove use it that way.
  return CopyOfTableList(GetDocumentProperty(iCreate), &ZYLDocumentProperty::GetPointingDocuments);
}

int ZYLDocument::IsPointedBy(ZYLDocument* iDocument) {
  const std::unique_ptr<ZYLListPtrZYLDocument> pointing(IsPointedBy(1));
  return pointing && iDocument ? pointing->Locate(iDocument) != 0 : 0;
}

ZYLListPtrZYLDocument* ZYLDocument::IsPointingAt() {
  return CopyOfTableList(GetDocumentProperty(1), &ZYLDocumentProperty::GetPointedDocuments);
}

// Asks the other document who points to it instead of searching this document's own list.
int ZYLDocument::IsPointingAt(ZYLDocument* iDocument) { return iDocument ? iDocument->IsPointedBy(this) : 0; }

ZYLListPtrZYLDocument* ZYLDocument::GetListDocumentToSave() {
  return CopyOfTableList(GetDocumentProperty(1), &ZYLDocumentProperty::GetPointedDocumentsToSave);
}

void ZYLDocument::SetDocumentToSave(ZYLDocument* iDocument) {
  if (!iDocument) return;
  ZYLDocumentProperty* table = GetDocumentProperty(1);
  if (!table) return;
  ZYLBaseUnknown* root = iDocument->GetRootContainer("ZYLIContainer");
  ZYLISymbolicLink* link =
      static_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(root ? root : iDocument, "ZYLISymbolicLink"));
  if (root) root->Release();
  if (!link) return;
  // The link's own reference is given back only after the table has received it.
  table->AddPointedSymbolList(link, 1);
  link->Release();
}

void ZYLDocument::RemoveDocumentToSave(ZYLDocument*) {
  ZYLOMTrace(TraceLinkCount, "\n ZYLDocument::RemoveDocumentToSave");
}

HRESULT ZYLDocument::CreateDocLinkManager(ZYLDocument* iDocument, ZYLBaseUnknown*& oTable) {
  oTable = new ZYLDocumentProperty(iDocument);
  return S_OK;
}

HRESULT ZYLDocument::CreateDocLinkManager(ZYLStorage* iStorage, ZYLBaseUnknown*& oTable,
                                          const _SEQUENCE_octet* iName) {
  auto* table = new ZYLDocumentProperty(nullptr, iName);
  const HRESULT status = table->Load(iStorage);
  if (FAILED(status)) {
    // A table that could not be loaded is released here, so on failure the caller gets null and
    // the status and has nothing to free.
    table->Release();
    oTable = nullptr;
    return status;
  }
  oTable = table;
  return status;
}

// ---------------------------------------------------------------------------
// Undo support.
// ---------------------------------------------------------------------------

void ZYLDocument::AddDocForUndo(ZYLDocument* iDocument) {
  if (iDocument && !_docsForUndo.Locate(iDocument)) _docsForUndo.Append(iDocument);
}

void ZYLDocument::RemoveDocForUndo(ZYLDocument* iDocument) {
  int position = _docsForUndo.Locate(iDocument);
  if (!position) return;
  _docsForUndo.RemovePosition(position);
  // The deltas run parallel to the documents, so the same position is removed from both. The test
  // is needed because the delta list can be shorter.
  if (_deltaForUndo.Size() >= position) _deltaForUndo.RemovePosition(position);
}

// ---------------------------------------------------------------------------
// Life cycle.
// ---------------------------------------------------------------------------

HRESULT ZYLDocument::IsRemovable(int& oClipboardFlag) {
  if (_removed || _removing) {
    ZYLOMTrace(TraceLife, "\n document deja efface ou est en train d'etre efface.");
    return E_FAIL;
  }
  if (IsCatalogType(IsA()) == S_OK) {
    ZYLOMTrace(TraceLife, "\n Les catalogues ne se dechargent qu'en fin de session.");
    return S_FALSE;
  }
  oClipboardFlag = 0;
  const int isClipboardSource = ZYLClipIsDocSource(this);
  if (_locks != 0) {
    ZYLOMTrace(TraceLife, "\n document locke");
    return S_FALSE;
  }
  if (_editorMeter != 0) {
    ZYLOMTrace(TraceLife, "\n Test de l'editeur.");
    // Runs before the window counter is read, so a change that this call makes to the counter is
    // taken into account.
    if (ZYLIDocVisualization_var visualization = ZYLIDocVisualization_var(this))
      visualization->VisualizationOperation2();
    if (_windowsMeter != 0) {
      ZYLOMTrace(TraceLife, "\n Document possedant toujours une fenetre graphique. %d", _windowsMeter);
      return S_FALSE;
    }
  }
  uint8_t lockedByClipboard = 0;
  uint8_t clipboardSource = 0;
  if (const std::unique_ptr<ZYLListPtrZYLDocument> pointing(IsPointedBy(0)); pointing) {
    if (pointing->Size() > 0) {
      ZYLOMTrace(TraceLinkCount, "\n Doc %s", _storageName ? _storageName : "");
      ZYLOMTrace(TraceLinkCount, "  cannot be removed because it is pointed by other documents: ");
      for (ZYLDocument* d : *pointing) ZYLOMTrace(TraceLinkCount, "\n    %s  ", d ? d->StorageName().ConvertToChar() : "");
      // Being pointed to is not an obstacle by itself; this test decides. When it does not answer
      // S_OK, its clipboard result is still looked at below.
      if (ZYLTestEditorForPointingDocuments(this, lockedByClipboard, clipboardSource) == S_OK) return S_FALSE;
    }
  }
  // Comes before the test of the clipboard lock: a document that is itself the clipboard's source
  // may go, and the flag tells remove to deal with the clipboard first.
  if (isClipboardSource) {
    oClipboardFlag = 1;
    return S_OK;
  }
  if (!lockedByClipboard) return S_OK;
  ZYLOMTrace(TraceLife, "\n Document bloque par le clipboard");
  return S_FALSE;
}

void ZYLDocument::remove(int iForce) {
  if (_removed || _removing) {
    ZYLOMTrace(TraceLife, "\n document deja efface ou est en train d'etre efface.");
    return;
  }
  int clipboardFlag = 0;
  // A forced removal skips IsRemovable altogether, so locks, open windows and pointing documents
  // do not stop it.
  if (iForce == 0 && IsRemovable(clipboardFlag) != S_OK) {
    ZYLOMTrace(TraceLife, "\n document non effacable");
    // Put off while a lock holds it (ReleaseForHold asks again).
    if (_locks != 0) _closeAskedWhileLocked = 1;
    return;
  }
  // The session lets its references go during the removal; the document
  // stays alive until the removal is over.
  const ZYLBaseUnknown_var self(this);  // alive until the call ends, whatever it releases
  ZYLOMTrace(TraceLife, "\n============================================");
  ZYLOMTrace(TraceLife, "\nRemove du document: %s ", _storageName ? _storageName : "");
  ZYLOMTrace(TraceLife, "\n============================================");
  ++_mcRefForDocUnderRemove;
  // Makes a nested call on this document return at once. Closing the documents linked with this
  // one can lead back here, and without the flag the removal would start over.
  _removing = 1;
  // When forced, IsRemovable has not run and the flag is still 0, so the clipboard is asked
  // directly.
  if ((iForce != 0 && ZYLClipIsDocSource(this)) || (iForce == 0 && clipboardFlag)) {
    ZYLOpenClipboard();
    ZYLCloseClipboard();
  }

  // Documents that point to this one are closed first.
  std::vector<LifeCycleObject_var> toRemove;
  if (const std::unique_ptr<ZYLListPtrZYLDocument> pointing(IsPointedBy(0)); pointing)
    for (ZYLDocument* d : *pointing)
      if (LifeCycleObject_var lco = LifeCycleObject_var(d); lco && !d->IsNull()) toRemove.push_back(lco);
  // Forced, since these documents cannot keep links to a document that is going away. They are
  // collected beforehand because closing them changes the lists.
  for (auto& lco : toRemove) lco->remove(1);
  // The targets have to be noted now: the link table that names them is removed further down, and
  // they are closed only at the very end.
  std::vector<LifeCycleObject_var> pointed;
  if (const std::unique_ptr<ZYLListPtrZYLDocument> targets(IsPointingAt()); targets)
    for (ZYLDocument* d : *targets)
      if (LifeCycleObject_var lco = LifeCycleObject_var(d); lco && !d->IsNull()) pointed.push_back(lco);

  if (ZYLIDocData_var data = StarterDocData()) {
    ZYLOMTrace(TraceLife, "\n recuperation interface ZYLIDocData.");
    data->RemoveDocData(this);
  }
  ZYLOMTrace(TraceLife, "\n ZYLRemoveDocumentNotification envoyee ");
  // Sent while the containers, the descriptor and the link table are still there for listeners to
  // read.
  ZYLSendDocumentLifeEvent(ZYLDocLifeEvent::Remove, this);

  ZYLIManage* manage = nullptr;
  if (SUCCEEDED(QueryInterface(ZYLIManage::ClassId(), reinterpret_cast<void**>(&manage))) && manage) {
    manage->Close();
    // Gives back the reference obtained by QueryInterface; the count is used for the trace alone.
    uint32_t count = manage->Release();
    ZYLOMTrace(TraceLife, "\n removing ZYLIManage : document interface meter = %u", count);
  } else {
    ZYLOMTrace(TraceLife, "\n pas de methode close recupere.");
  }

  // The table goes before the descriptor, which holds it; the plain pointer would otherwise
  // outlast the table.
  if (_documentProperty) _documentProperty->remove(0);
  _documentProperty = nullptr;
  if (_descriptor) {
    if (LifeCycleObject_var lco = LifeCycleObject_var(_descriptor)) lco->remove(0);
    _descriptor->Release();
    _descriptor = nullptr;
  }

  if (_embeddingDocument) {
    ZYLOMTrace(TraceLife, "\n update embedding doc data");
    if (FAILED(_embeddingDocument->RemoveEmbeddedDocument(this)))
      ZYLOMTrace(TraceLife, "\n failed to update embedding doc data");
  }
  // A copy is walked because an embedded document, on its removal, takes itself out of the list of
  // the document that embeds it.
  ZYLListPtrZYLDocument embedded = _embeddedDocuments;
  for (ZYLDocument* d : embedded) {
    ZYLOMTrace(TraceLife, "\n remove embedded documents");
    if (LifeCycleObject_var lco = LifeCycleObject_var(d)) lco->remove(0);
  }

  _storage = nullptr;
  // Set before the containers are released and the session is told, so code called from there sees
  // the document as null.
  _removed = 1;
  delete _docRoots;
  _docRoots = nullptr;

  if (ZYLSession* session = ZYLSession::GetPtrSession()) {
    ZYLOMTrace(TraceLife, "\n mise a jour liste container .");
    // The undo entries hold references of their own on containers; they are let go before the root
    // is released below.
    ReleaseUndoContainers();
    // A single container is taken off the list before its release. With several, they stay listed
    // and the destructor releases them.
    if (_containers.Size() == 1) {
      ZYLIContainer* root = _containers[1];
      _containers.RemovePosition(1);
      uint32_t count = root ? root->Release() : 0;
      ZYLOMTrace(TraceLife, "\n Dernier compteur sur le root container = %u", count);
    }
    ZYLOMTrace(TraceLife, "\n mise a jour liste document .");
    session->Delete_DocumentFromSession(this);
  }

  // Ends the registration of the containers and drops the references that the tokens hold on them.
  DeleteTokens();
  _removing = 0;
  // Not forced, so a target that is locked, or that IsRemovable holds back for another reason,
  // stays open. This comes last, when this document no longer has a link table that points to it.
  for (auto& lco : pointed) lco->remove(0);
  // Balances the increment above, so the counter covers the whole removal, including the closing
  // of linked documents.
  --_mcRefForDocUnderRemove;
}

// ---------------------------------------------------------------------------
// Interfaces bound to the class.
// ---------------------------------------------------------------------------

ZYLBindInterface(ZYLIPersistent, ZYLDocument);
// Needed for the life cycle handles in remove: they are made from plain document pointers, and a
// document for which no handle is obtained is passed over.
ZYLBindInterface(LifeCycleObject, ZYLDocument);
ZYLBindInterface(ZYLILinkableObject, ZYLDocument);
ZYLBindInterface(ZYLInit, ZYLDocument);
ZYLBindInterface(ZYLIContainer, ZYLDocument);
ZYLBindInterface(ZYLITime, ZYLDocument);
ZYLBindInterface(ZYLIBackup, ZYLDocument);
ZYLBindInterface(ZYLIDocRoots, ZYLDocument);
ZYLBindInterface(ZYLIEditor, ZYLDocument);
ZYLBindInterface(ZYLIDataObject, ZYLDocument);
