/*
 * Keeps a link to another document as an encoded name and turns it into a live object on demand.
 * The name is the lasting part: Bind looks it up, then stores the object and its link, and from
 * then on a live link supplies the name, except for catalog types. Giving a new name through
 * SetName drops the bound object, so that the next Bind searches again. Changes are reported to
 * the owning property through TellOwner. The entry's version decides whether persistent link
 * counters are kept, and PrepareRecord and TakeRecord carry the lasting state to and from a
 * record.
 */
#include "ZYLSymbolProperty.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocIdSequence.h"
#include "ZYLDocEnvManager.h"
#include "ZYLDocIdServices.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentProperty.h"
#include "ZYLIDocLinkInterfaces.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkTables.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLinkBinder.h"
#include "ZYLLinkTraces.h"
#include "ZYLNameServices.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLOctetArray.h"
#include "ZYLSession.h"
#include "ZYLSymbolicLink.h"

#include <cstdlib>

ZYLImplementClassNoCreate(ZYLSymbolProperty, ZYLBaseClassProperty, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
ZYLBindInterface(ZYLISymbolProperty, ZYLSymbolProperty);
ZYLBindInterface(LifeCycleObject, ZYLSymbolProperty);
ZYLBindInterface(ZYLIDuplicateData, ZYLSymbolProperty);

namespace {

// Returns a copy, so the bytes stay usable after the array is released; a null array reads as an
// empty sequence.
_SEQUENCE_octet SequenceOf(const ZYLOctetArray* iArray) { return iArray ? iArray->GetSequence() : _SEQUENCE_octet(); }

ZYLOctetArray* ArrayOf(const _SEQUENCE_octet& iBytes) { return new ZYLOctetArray(iBytes); }

void SymbolPropertyReleaseArray(ZYLOctetArray*& ioArray) {
  if (ioArray) ioArray->Release();
  ioArray = nullptr;
}

void ReleaseLink(ZYLISymbolicLink*& ioLink) {
  if (ioLink) ioLink->Release();
  ioLink = nullptr;
}

ZYLSymbolicLink* LinkImpl(ZYLISymbolicLink* iLink) {
  return iLink ? dynamic_cast<ZYLSymbolicLink*>(iLink->GetImpl(0)) : nullptr;
}

const char* SymbolPropertyText(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

}  // namespace

// Version 2 is the first whose record holds persistent counters, so an entry made while
// ActiveLinkCount is off gets version 1, and AddRefForLink leaves its persistent counters alone.
int32_t ZYLSymbolProperty::LastVersion() { return ActiveLinkCount ? 2 : 1; }

void ZYLSymbolProperty::Init(int32_t iSaveFlag, ZYLDocumentProperty* iOwner) {
  _owner = iOwner;
  _saveFlag = iSaveFlag;
  _version = _lastVersion = LastVersion();
}

ZYLSymbolProperty::ZYLSymbolProperty(ZYLISymbolicLink* iLink, int32_t iSaveFlag, ZYLDocumentProperty* iOwner) {
  Init(iSaveFlag, iOwner);
  if (iLink) {
    _link = iLink;
    _link->AddRef();
    // The link must be in place by now: GetDocument reaches the pointed document through _link.
    ZYLDocument* document = GetDocument();
    ZYLDocument* container = nullptr;
    int32_t mode = 0;
    if (document && SUCCEEDED(document->GetEmbedConnection(container, mode)) && container) {
      if (ZYLSymbolicLink* containerLink = ZYLSymbolicLink::find(container, 1)) containerLink->Reset();
      _embeddingName = ArrayOf(container->GetName_B(ZYLFullName));
      _insertionMode = mode;
      _embeddingContainer = container;
    }
  }
  UpdateName();
}

ZYLSymbolProperty::ZYLSymbolProperty(const _SEQUENCE_octet& iName, int32_t iSaveFlag, ZYLDocumentProperty* iOwner) {
  Init(iSaveFlag, iOwner);
  _name = ArrayOf(iName);
  if (TraceCompo && TraceCompo->IsActive()) {
    ZYLOMTrace(TraceCompo, "\n ZYLSymbolProperty::ZYLSymbolProperty \n .");
    Dump();
  }
}

ZYLSymbolProperty::~ZYLSymbolProperty() {
  // Runs while _owner is still set, since remove reports the change to it.
  remove(0);
  _owner = nullptr;
  _embeddingContainer = nullptr;
}

// Copies the state but keeps this entry's own owner, and leaves it without a related entry. The
// arrays are cloned, so that each entry releases its own, while the link and the bound object are
// shared.
ZYLSymbolProperty& ZYLSymbolProperty::operator=(const ZYLSymbolProperty& iOther) {
  if (this == &iOther) return *this;
  remove(0);
  _removed = 0;
  if (iOther._link) {
    _link = iOther._link;
    _link->AddRef();
  }
  _bound = iOther._bound;
  _embeddingContainer = iOther._embeddingContainer;
  if (iOther._name) _name = new ZYLOctetArray(*iOther._name);
  if (iOther._storedName) _storedName = new ZYLOctetArray(*iOther._storedName);
  if (iOther._embeddingName) _embeddingName = new ZYLOctetArray(*iOther._embeddingName);
  _saveFlag = iOther._saveFlag;
  _mcRefSession = iOther._mcRefSession;
  _mcRefPersist = iOther._mcRefPersist;
  _mcRefSessionForSave = iOther._mcRefSessionForSave;
  _mcRefPersistForSave = iOther._mcRefPersistForSave;
  _mcRefCusto = iOther._mcRefCusto;
  _removed = iOther._removed;
  _catalogState = iOther._catalogState;
  _insertionMode = iOther._insertionMode;
  _version = iOther._version;
  _lastVersion = iOther._lastVersion;
  _related = nullptr;
  TellOwner();
  return *this;
}

// ---------------------------------------------------------------------------
// Names.
// ---------------------------------------------------------------------------

void ZYLSymbolProperty::TellOwner() {
  if (_owner) _owner->EntryChanged(this);
}

void ZYLSymbolProperty::SetName(const _SEQUENCE_octet& iName) {
  // The old array goes first, so iName must not point into it; UpdateName and the setters below
  // pass copies of their own.
  SymbolPropertyReleaseArray(_name);
  _name = ArrayOf(iName);
  // The object was found under the old name, so it no longer answers for this entry.
  _bound = NULL_var;
  TellOwner();
}

HRESULT ZYLSymbolProperty::GetName_B(_SEQUENCE_octet& oName) {
  // A state of -1 means undecided: the first call with a name settles it as 1 for a catalog type
  // or 0 for another. A catalog entry keeps its recorded name even with a live link.
  if (_catalogState == -1 && _name) {
    oName = SequenceOf(_name);
    const ZYLUnicodeString type = GetDocTypeFromName_B(oName);
    if (IsCatalogType(type.ConvertToChar()) == S_OK) {
      _catalogState = 1;
      return S_OK;
    }
    _catalogState = 0;
  }
  if (_catalogState == 0 && _link && !_link->GetImpl(0)->IsNull()) {
    _SEQUENCE_octet linkName;
    const int32_t rc = _link->GetName_B(linkName, ZYLFullName, 0);
    if (FAILED(rc)) {
      oName.length(0);
      return rc;
    }
    // The field is replaced directly, not through SetName: InternalBind calls this method just
    // after storing _bound, and SetName would drop that binding again.
    if (!_name || !(SequenceOf(_name) == linkName)) {
      SymbolPropertyReleaseArray(_name);
      _name = ArrayOf(linkName);
    }
    oName = linkName;
    return S_OK;
  }
  oName = SequenceOf(_name);
  return S_OK;
}

_SEQUENCE_octet ZYLSymbolProperty::GetName_B() {
  _SEQUENCE_octet name;
  GetName_B(name);
  return name;
}

_SEQUENCE_octet ZYLSymbolProperty::GetStoredName_B() const { return SequenceOf(_storedName); }

void ZYLSymbolProperty::SetStoredName(const _SEQUENCE_octet& iName) {
  SymbolPropertyReleaseArray(_storedName);
  _storedName = ArrayOf(iName);
}

void ZYLSymbolProperty::UpdateName() {
  if (_link) {
    _SEQUENCE_octet name;
    GetName_B(name);
    if (_name && SequenceOf(_name) == name) {
      ZYLOMTrace(TraceCompo, "\n ZYLSymbolProperty: the name is up to date");
    } else {
      SetName(name);
    }
  } else if (!_name) {
    _name = new ZYLOctetArray;
    TellOwner();
  }
}

namespace {

// The document-identifier sequence that a name's hint gives: from a
// document-link hint its first (pointing) or second (pointed) sequence, a
// document-identifier hint as it is, any other hint through the "File"
// environment for its path.
HRESULT DocIdSequenceOf(const _SEQUENCE_octet& iName, bool iPointing, _SEQUENCE_octet& oSequence) {
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
  if (!ZYLSplitName_B(iName, id, rel, loc, hint) || !ZYLSplitHint_B(hint, type, path, infos, last)) return E_FAIL;
  if (ZYLIsDocLink(type)) {
    _SHAREDSEQUENCE_octet pointing, pointed;
    if (FAILED(ZYLSplitDocLinkSequence(path, pointing, pointed))) return E_FAIL;
    // Made into an owning sequence, so that the result does not depend on the bytes of iName.
    oSequence = iPointing ? _SEQUENCE_octet(pointing) : _SEQUENCE_octet(pointed);
    return S_OK;
  }
  if (ZYLIsDocId(type)) {
    oSequence = path;
    return S_OK;
  }
  const ZYLIDocEnvironment_var environment(ZYLDocEnvManager::GetEnvironment(ZYLUnicodeString("File")), ZYLAdopt);
  if (!environment) return E_FAIL;
  ZYLIDocId_var identifier;
  HRESULT status = environment->RecoverDocId(SequenceToUnicode(path), identifier.Out());
  if (SUCCEEDED(status) && identifier)
    status = ZYLCreateSequenceFromDocId(oSequence, identifier, SequenceToUnicode(type));
  else
    status = E_FAIL;
  return status;
}

}  // namespace

// Turns the hint into a document link from the document of iPointingName to the one already
// pointed at: with pointing A and a hint for B, the hint becomes the pair (A, B). Run again with
// pointing C it gives (C, B), since DocIdSequenceOf then takes the pointed half alone. The name
// stays as it was when a part cannot be split or assembled.
void ZYLSymbolProperty::UpdateName(const _SEQUENCE_octet& iPointingName) {
  if (_link || _catalogState == 1) return;
  _bound = NULL_var;
  const _SEQUENCE_octet name = SequenceOf(_name);
  _SEQUENCE_octet pointing, pointed, link;
  if (FAILED(DocIdSequenceOf(iPointingName, true, pointing)) || FAILED(DocIdSequenceOf(name, false, pointed)) ||
      FAILED(ZYLAssembleDocLinkSequence(link, pointing, pointed)))
    return;
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
  if (!ZYLSplitName_B(name, id, rel, loc, hint) || !ZYLSplitHint_B(hint, type, path, infos, last)) return;
  const _SEQUENCE_octet renamed =
      ZYLAssembleName_B(id, rel, loc, ZYLAssembleHint_B(ZYLGetDocLinkId(), link, infos, last));
  if (renamed.length() != 0) SetName(renamed);
}

void ZYLSymbolProperty::UpdateName(const ZYLUnicodeString& iCurrentFile, const ZYLUnicodeString& iStoredFile) {
  if (_link || _catalogState == 1) return;
  const _SEQUENCE_octet name = SequenceOf(_name);
  ZYLUnicodeString pointed = GetFileFromName_B(name);
  if (pointed.IsEmpty()) return;
  const ZYLUnicodeString before = pointed;
  // FindDoc may change pointed in place, hence the copy in before; a file found under its recorded
  // name needs no rename and keeps the binding.
  if (FAILED(FindDoc(iCurrentFile, pointed, iStoredFile)) || pointed == before) return;
  const _SEQUENCE_octet renamed = ZYLReplaceDocStorageName(name, pointed);
  if (renamed.length() == 0) return;
  SetName(renamed);
}

HRESULT ZYLSymbolProperty::GetPointedFileName(ZYLUnicodeString& oFile) {
  oFile = GetFileFromName_B(GetName_B());
  return oFile.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT ZYLSymbolProperty::SetPointedFileName(const ZYLUnicodeString& iFile) {
  ZYLOMTrace(TraceCompo, "\n  ZYLSymbolProperty::SetPointedFileName ");
  if (iFile.IsEmpty()) {
    ZYLOMTrace(TraceCompo, "\n  !!!! Try to valuate with empty file name !!! ");
    return E_FAIL;
  }
  // While a link is held nothing changes; S_FALSE is not a failure for a caller that tests FAILED,
  // such as MoveRelatedEntries.
  if (_link) return S_FALSE;
  const _SEQUENCE_octet name = SequenceOf(_name);
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
  if (!ZYLSplitName_B(name, id, rel, loc, hint) || !ZYLSplitHint_B(hint, type, path, infos, last)) return E_FAIL;
  // Unless AcceptAnyLink is set, the extension of the new file must match the document type
  // recorded in the name: recorded type A takes extension A and refuses B. An empty type or
  // "ZYLUnloadable" accepts every file.
  if (!AcceptAnyLink) {
    const ZYLUnicodeString recorded = GetDocTypeFromName_B(name);
    const ZYLUnicodeString extension = GetFileExtensionName(iFile);
    if (!(recorded == extension) && !(recorded == ZYLUnicodeString("ZYLUnloadable")) && !recorded.IsEmpty()) {
      ZYLTrace* error = ZYLLinkDataErrorTrace();
      ZYLOMTrace(error, "\n ERRROR IN ZYLSymbolProperty::SetPointedFileName ( const ZYLUnicodeString& iFileName) \n");
      ZYLOMTrace(error, " ==> CANNOT LINK FROM DOC TYPE %s", SymbolPropertyText(recorded));
      ZYLOMTrace(error, "  TO %s", SymbolPropertyText(iFile));
      Dump();
      return E_FAIL;
    }
  }
  _SEQUENCE_octet documentName;
  const _SEQUENCE_octet file = UnicodeToSequence(iFile);
  // A document-identifier sequence keeps its version, environment and type
  // and takes the new file as its identifier; a document link does so with
  // its pointed sequence.
  auto withFile = [&file](const _SEQUENCE_octet& iDocId, _SEQUENCE_octet& oDocId) {
    _SHAREDSEQUENCE_octet version, environment, docType, identifier;
    if (FAILED(ZYLSplitDocIdSequence(iDocId, version, environment, docType, identifier))) return E_FAIL;
    return ZYLAssembleDocIdSequence(oDocId, version, environment, docType, file);
  };
  if (ZYLIsDocLink(type)) {
    _SHAREDSEQUENCE_octet pointing, pointedId;
    _SEQUENCE_octet pointed;
    if (FAILED(ZYLSplitDocLinkSequence(path, pointing, pointedId)) || FAILED(withFile(pointedId, pointed)) ||
        FAILED(ZYLAssembleDocLinkSequence(documentName, pointing, pointed)))
      return E_FAIL;
  } else if (ZYLIsDocId(type)) {
    if (FAILED(withFile(path, documentName))) return E_FAIL;
  } else {
    documentName = file;
  }
  const _SEQUENCE_octet renamed = ZYLAssembleName_B(id, rel, loc, ZYLAssembleHint_B(type, documentName, infos, last));
  if (renamed.length() == 0) return E_FAIL;
  SetName(renamed);
  // The entry has a new target, so Bind may search again after an earlier failure.
  _broken = 0;
  return S_OK;
}

// Puts a document-identifier hint in place of the old one whatever its kind, so a document link
// loses its pointing half; the other parts of the name are carried over.
HRESULT ZYLSymbolProperty::SetPointedDocId(ZYLIDocId* iDocId, const ZYLUnicodeString& iType) {
  if (!iDocId) return E_FAIL;
  const _SEQUENCE_octet name = SequenceOf(_name);
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
  if (!ZYLSplitName_B(name, id, rel, loc, hint)) {
    ZYLOMTrace(TraceCompo, "\n  Split Name FAILED !!!!!!!");
    Dump();
    return E_FAIL;
  }
  if (!ZYLSplitHint_B(hint, type, path, infos, last)) {
    ZYLOMTrace(TraceCompo, "\n  Split Hint FAILED !!!!!!!");
    Dump();
    return E_FAIL;
  }
  _SEQUENCE_octet sequence;
  if (FAILED(ZYLCreateSequenceFromDocId(sequence, iDocId, iType))) return E_FAIL;
  const _SEQUENCE_octet renamed =
      ZYLAssembleName_B(id, rel, loc, ZYLAssembleHint_B(ZYLGetDocIdId(), sequence, infos, last));
  if (renamed.length() == 0) return E_FAIL;
  SetName(renamed);
  _broken = 0;
  return S_OK;
}

// ---------------------------------------------------------------------------
// Link and binding.
// ---------------------------------------------------------------------------

ZYLISymbolicLink* ZYLSymbolProperty::GetSymbolicLink() {
  // A link whose implementation has become null counts as no link, and the bound object goes with
  // it. A live link is returned with a reference that the caller must release.
  if (!_link || _link->GetImpl(0)->IsNull()) {
    ReleaseLink(_link);
    _bound = NULL_var;
    return nullptr;
  }
  _link->AddRef();
  return _link;
}

void ZYLSymbolProperty::SetSymbolicLink(ZYLISymbolicLink* iLink) {
  // AddRef comes before the release, so that passing the link already held cannot destroy it when
  // the entry has the last reference.
  if (iLink) iLink->AddRef();
  ReleaseLink(_link);
  _link = iLink;
  TellOwner();
}

ZYLDocument* ZYLSymbolProperty::GetDocument() {
  ZYLSymbolicLink* link = LinkImpl(_link);
  ZYLILinkableObject_var pointed(link ? link->GetPointedObject() : nullptr);
  return pointed ? pointed->GetDocument() : nullptr;
}

ZYLSymbolProperty* ZYLSymbolProperty::GetRelatedSymbol() const {
  return _related && !_related->IsNull() ? _related : nullptr;
}

HRESULT ZYLSymbolProperty::Bind(ZYLBaseUnknown_var& oObject, ZYLIBindParameters* iParameters,
                                ZYLUnicodeString* oMessage) {
  // The owner's current entry marks where a walk over related entries began. It is cleared here so
  // that a Bind nested in another one starts its own walk, and put back afterwards for the outer
  // one.
  ZYLSymbolProperty* saved = _owner ? _owner->GetCurrentSymbolProperty() : nullptr;
  if (_owner) _owner->SetCurrentSymbolProperty(nullptr);
  const HRESULT rc = InternalBind(oObject, iParameters, oMessage);
  if (_owner) _owner->SetCurrentSymbolProperty(saved);
  return rc;
}

HRESULT ZYLSymbolProperty::InternalBind(ZYLBaseUnknown_var& oObject, ZYLIBindParameters* iParameters,
                                        ZYLUnicodeString* oMessage) {
  ZYLOMTrace(TraceCompo, "\n **************ZYLSymbolProperty::Bind****************");
  // Set by an earlier failure to find the file, which saves repeating the search;
  // SetPointedFileName and SetPointedDocId clear it.
  if (_broken) {
    ZYLOMTrace(TraceCompo, "\n  ZYLSymbolProperty::Bind -> Links were broken");
    return E_FAIL;
  }
  oObject = NULL_var;
  if (_bound) {
    oObject = _bound;
    return S_OK;
  }
  _SEQUENCE_octet name = GetName_B();
  ZYLBaseUnknown_var object = ZYLBindLinkName(name, iParameters, 0, oMessage);
  if (!object) {
    ZYLOMTrace(TraceCompo, "\n  Failed to bind SymbolProperty");
    bool madeCurrent = false;
    // The first entry to fail becomes the current one, which stops the recursion. With related
    // entries A, B and C in a ring under one owner, A tries B, B tries C, and C finds A current
    // and gives up.
    if (_owner && !_owner->GetCurrentSymbolProperty()) {
      _owner->SetCurrentSymbolProperty(this);
      madeCurrent = true;
    }
    ZYLSymbolProperty* related = GetRelatedSymbol();
    if (related && related != this && (!_owner || related != _owner->GetCurrentSymbolProperty() || madeCurrent)) {
      if (!_owner || related != _owner->GetCurrentSymbolProperty()) {
        ZYLOMTrace(TraceCompo, "\n  Trying to bind a Related SymbolProperty");
        ZYLBaseUnknown_var relatedObject;
        if (SUCCEEDED(related->InternalBind(relatedObject, iParameters, oMessage)) && relatedObject) {
          ZYLOMTrace(TraceCompo, "\n  Retry after a successful bind on a related SymbolProperty");
          // The related bind may have found the file elsewhere and renamed this entry through
          // MoveRelatedEntries, so the name is read again.
          name = GetName_B();
          object = ZYLBindLinkName(name, iParameters, 0, oMessage);
        }
      }
    }
    if (madeCurrent) _owner->SetCurrentSymbolProperty(nullptr);
  }
  if (!object) {
    ZYLOMTrace(TraceCompo, "\n  !!!! FAILED TO BIND TO RootOBJECT ");
    // With loading prohibited a failure need not mean that the file is missing, so the entry is
    // not marked and a later Bind can still succeed.
    if (!ZYLLoadProhibited(iParameters)) {
      ZYLUnicodeString file = GetFileFromName_B(name);
      if (!file.IsEmpty()) {
        // The session reports the files it could not find, each once.
        if (ZYLSession* session = ZYLSession::GetPtrSession())
          if (ZYLListValZYLUnicodeString* missing = session->GetNameList(1); missing && missing->Locate(file) == 0)
            missing->Append(file);
        _broken = 1;
      }
    }
    return E_FAIL;
  }
  _bound = object;
  oObject = object;
  ZYLILinkableObject_var linkable(object.Get());
  // The link is stored as received, without AddRef, and later given back by ReleaseLink, so the
  // entry takes over its reference. It is fetched before the old one is released, which keeps it
  // alive if both are the same. An object that is not linkable leaves the entry without a link.
  ZYLISymbolicLink* link = linkable ? linkable->GetSymbolicLink() : nullptr;
  ReleaseLink(_link);
  _link = link;
  TellOwner();
  // The pointed document was found under another name (moved): the other
  // entries of its file follow it.
  const _SEQUENCE_octet bound = GetName_B();
  // Only a change of file concerns the other entries; a name that differs in another part stays
  // local to this one.
  if (bound == name || GetFileFromName_B(bound) == GetFileFromName_B(name)) return S_OK;
  const HRESULT moved = MoveRelatedEntries(bound);
  if (FAILED(moved)) oObject = NULL_var;
  return FAILED(moved) ? moved : S_OK;
}

HRESULT ZYLSymbolProperty::MoveRelatedEntries(const _SEQUENCE_octet& iName) {
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
  if (!ZYLSplitName_B(iName, id, rel, loc, hint) || !ZYLSplitHint_B(hint, type, path, infos, last)) return S_OK;
  // Follows the related chain until it ends or comes back to this entry. The first failure stops
  // the walk, with the entries before it already renamed.
  for (ZYLSymbolProperty* other = GetRelatedSymbol(); other && other != this; other = other->GetRelatedSymbol()) {
    ZYLOMTrace(TraceCompo, "\n  Updating related symbol Path ");
    HRESULT status = S_OK;
    if (ZYLIsDocId(type)) {
      ZYLIDocId_var identifier;
      ZYLUnicodeString docType;
      status = ZYLCreateDocIdFromSequence(identifier.Out(), docType, path);
      if (SUCCEEDED(status)) status = other->SetPointedDocId(identifier, docType);
    } else {
      status = other->SetPointedFileName(GetFileFromName_B(iName));
    }
    if (FAILED(status)) return status;
  }
  return S_OK;
}

_SEQUENCE_octet ZYLSymbolProperty::GetEmbeddingName() {
  if (!_embeddingName) return {};
  // A live container has the last word: if its name has changed since, the recorded one is
  // replaced and the new one returned. Without a container the recorded name stands.
  if (_embeddingContainer) {
    _SEQUENCE_octet current = _embeddingContainer->GetName_B(ZYLFullName);
    if (!(current == SequenceOf(_embeddingName))) {
      SymbolPropertyReleaseArray(_embeddingName);
      _embeddingName = ArrayOf(current);
    }
    return current;
  }
  return SequenceOf(_embeddingName);
}

// ---------------------------------------------------------------------------
// Counters.
// ---------------------------------------------------------------------------

void ZYLSymbolProperty::WarnCounters(const char* iOperation) {
  ZYLTrace* error = ZYLLinkDataErrorTrace();
  const char* condition = nullptr;
  // The first broken rule is reported and the rest are not tested. Persistent 1 with session 2
  // gives the first message, as the persistent count is expected to be at least the session count.
  // The counters themselves are not corrected.
  if (_mcRefPersist < _mcRefSession)
    condition = "\n>> condition ( _mcRefSession <= _mcRefPersist ) not checked\n";
  else if (_mcRefSession < 0)
    condition = "\n>> condition ( _mcRefSession >= 0 ) not checked\n";
  else if (_mcRefSessionForSave < 0)
    condition = "\n>> condition ( _mcRefSessionForSave >= 0 ) not checked\n";
  else if (_mcRefPersist < 0)
    condition = "\n>> condition ( _mcRefPersist >= 0 ) not checked\n";
  else if (_mcRefPersistForSave < 0)
    condition = "\n>> condition ( _mcRefPersistForSave >= 0 ) not checked\n";
  if (!condition) return;
  ZYLOMTrace(error, "\nWARNING in ZYLSymbolProperty::%s", iOperation);
  ZYLDocument* pointing = _owner ? _owner->GetDocument() : nullptr;
  ZYLOMTrace(error, "\n>> on document %s", pointing ? SymbolPropertyText(pointing->StorageName()) : "");
  ZYLUnicodeString file;
  GetPointedFileName(file);
  ZYLOMTrace(error, "\n>> and index = %d (pointed doc = %s)", _owner ? static_cast<int>(_owner->GetIndexOf(this)) : 0,
             SymbolPropertyText(file));
  ZYLOMTrace(error, "\n>>   _mcRefSession = %d", static_cast<int>(_mcRefSession));
  ZYLOMTrace(error, "\n>>   _mcRefPersist = %d", static_cast<int>(_mcRefPersist));
  ZYLOMTrace(error, "%s", condition);
}

HRESULT ZYLSymbolProperty::AddRefForLink(int iMode, uint8_t iForSave) {
  const bool forSave = iForSave == 1;
  const bool counted = _version > 1;
  if (!counted) ZYLOMTrace(TraceLinkCount, "\n  ==> WARNING : OLD VERSIONED SymbolProperty : persistent counters not considered");
  // On a version 2 entry at zero, ZYLLinkBoth for save raises all four counters to 1; on version 1
  // only the two session counters move.
  if (counted && (iMode == ZYLLinkPersistent || iMode == ZYLLinkBoth)) {
    ++_mcRefPersist;
    if (forSave) ++_mcRefPersistForSave;
  }
  if (iMode == ZYLLinkSession || iMode == ZYLLinkBoth) {
    ++_mcRefSession;
    if (forSave) ++_mcRefSessionForSave;
  }
  if (counted) WarnCounters("AddRefForLink");
  ZYLOMTrace(TraceLinkCount, "\n  counters: session %d (for save %d), persistent %d (for save %d)",
             static_cast<int>(_mcRefSession), static_cast<int>(_mcRefSessionForSave), static_cast<int>(_mcRefPersist),
             static_cast<int>(_mcRefPersistForSave));
  return S_OK;
}

HRESULT ZYLSymbolProperty::ReleaseForLink(int iMode, uint8_t iForSave) {
  const bool forSave = iForSave == 1;
  const bool counted = _version > 1;
  const bool persistent = counted && (iMode == ZYLLinkPersistent || iMode == ZYLLinkBoth);
  const bool session = iMode == ZYLLinkSession || iMode == ZYLLinkBoth;
  // Each counter is checked before it is decreased; a counter already at 0
  // stops here, keeping the decrements already made.
  if (session && _mcRefSession == 0) return E_FAIL;
  // Both counters are tested before either falls: session 1 with persistent 0 fails here and
  // leaves the session at 1.
  if (persistent && _mcRefPersist == 0) return E_FAIL;
  if (session) --_mcRefSession;
  if (persistent) --_mcRefPersist;
  if (forSave) {
    if (session && _mcRefSessionForSave == 0) return E_FAIL;
    if (persistent && _mcRefPersistForSave == 0) return E_FAIL;
    if (session) --_mcRefSessionForSave;
    if (persistent) --_mcRefPersistForSave;
  }
  if (counted) WarnCounters("ReleaseForLink");
  return S_OK;
}

HRESULT ZYLSymbolProperty::GetLinkCounter(int32_t& oCount, uint8_t iSession, uint8_t iForSave) const {
  // The counter is handed out whatever the status. S_FALSE tells that the owner's version is below
  // 2, E_NOTIMPL that this entry itself keeps no persistent counters, as when a version 1 record
  // left them at -1.
  if (iForSave)
    oCount = iSession ? _mcRefSessionForSave : _mcRefPersistForSave;
  else
    oCount = iSession ? _mcRefSession : _mcRefPersist;
  if (!_owner) return E_UNEXPECTED;
  if (_owner->GetVersion() < 2) return S_FALSE;
  if (_version > 1 || iSession) return S_OK;
  return E_NOTIMPL;
}

HRESULT ZYLSymbolProperty::SetLinkCounter(int32_t iValue, uint8_t iSession, uint8_t iForSave, uint8_t iUpgrade) {
  if (_version < 2) {
    if (!iSession && !iUpgrade) return E_FAIL;
    if (iUpgrade) {
      _version = _lastVersion = LastVersion();
      // The save flag gives a starting value, set before the write below so that a for-save value
      // asked for wins over it. With save flag 1 and a call for persistent value 3, the entry ends
      // with persistent 3 and persistent for save 1.
      _mcRefPersistForSave = static_cast<int16_t>(_saveFlag & 0xffff);
    }
  }
  // For-save values are cut to their low 16 bits: 70000 is stored as 4464.
  if (iForSave) {
    (iSession ? _mcRefSessionForSave : _mcRefPersistForSave) = static_cast<int16_t>(iValue & 0xffff);
  } else {
    (iSession ? _mcRefSession : _mcRefPersist) = iValue;
  }
  return S_OK;
}

// ---------------------------------------------------------------------------
// Removal, copy, dump, record.
// ---------------------------------------------------------------------------

void ZYLSymbolProperty::remove(int) {
  // The names are released once; a repeated call still lets go of a link or object acquired since,
  // and tells the owner again. operator= uses this to empty the entry before refilling it.
  if (!_removed) {
    SymbolPropertyReleaseArray(_name);
    SymbolPropertyReleaseArray(_storedName);
    SymbolPropertyReleaseArray(_embeddingName);
    _related = nullptr;
    _removed = 1;
  }
  _bound = NULL_var;
  ReleaseLink(_link);
  TellOwner();
}

ZYLBaseUnknown_var ZYLSymbolProperty::Duplicate() {
  // The null is cast so that the link constructor is chosen. It gives the copy the same owner,
  // which operator= does not transfer; the empty state it sets up is then replaced.
  ZYLHandler<ZYLSymbolProperty> copy =
      ZYLMake<ZYLSymbolProperty>(static_cast<ZYLISymbolicLink*>(nullptr), _saveFlag, _owner);
  *copy = *this;
  return ZYLBaseUnknown_var(copy.Get());
}

void ZYLSymbolProperty::Dump() {
  if (!TraceCompo || !TraceCompo->IsActive()) return;
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
  const _SEQUENCE_octet name = SequenceOf(_name);
  ZYLSplitName_B(name, id, rel, loc, hint);
  ZYLSplitHint_B(hint, type, path, infos, last);
  ZYLOMTrace(TraceCompo, "\n\t\t\tpointed = %s", SymbolPropertyText(SequenceToUnicode(path)));
  ZYLOMTrace(TraceCompo, "\n\t\t\tlocator = %s", SymbolPropertyText(SequenceToUnicode(loc)));
  ZYLOMTrace(TraceCompo, "\n\t\t\ttype = %s", SymbolPropertyText(SequenceToUnicode(type)));
  ZYLOMTrace(TraceCompo, "\n\t\t\tsave flag = %d", static_cast<int>(_saveFlag));
  if (ActiveLinkCount)
    ZYLOMTrace(TraceCompo, "\n\t\t\tZYLCountLink is activated: %d %d %d", static_cast<int>(_mcRefPersist),
               static_cast<int>(_mcRefPersistForSave), static_cast<int>(_mcRefCusto));
}

ZYLSymbolProperty::Record ZYLSymbolProperty::PrepareRecord() {
  UpdateName();
  Record record;
  record.version = _version;
  record.name = GetName_B();
  const ZYLUnicodeString type = GetDocTypeFromName_B(record.name);
  // The session is marked as aborted, but the record is completed all the same: there is no error
  // return here, and Write goes on.
  if (type == ZYLUnicodeString("ZYLSpecClip")) {
    ZYLTrace* error = ZYLLinkDataErrorTrace();
    ZYLOMTrace(error, "\n ERRROR IN ZYLSymbPropertyExt::Marshalling \n");
    ZYLOMTrace(error, "\n ==> CANNOT SAVE LINK TO DOC OF TYPE %s", SymbolPropertyText(type));
    ZYLOMTrace(error, "  (Which name is %s)", SymbolPropertyText(GetFileFromName_B(record.name)));
    Dump();
    if (ZYLSession* session = ZYLSession::GetPtrSession()) session->SetTransferAborted(1);
  }
  // Remembers the name as recorded; GetStoredName_B goes on answering it if the entry is renamed
  // later.
  SetStoredName(record.name);
  record.saveFlag = _saveFlag;
  record.insertionMode = _insertionMode;
  if (_version > 0 && _insertionMode != 0) record.embeddingName = GetEmbeddingName();
  record.persist = _mcRefPersist;
  record.persistForSave = _mcRefPersistForSave;
  record.custo = _mcRefCusto;
  return record;
}

void ZYLSymbolProperty::TakeRecord(const Record& iRecord) {
  _version = iRecord.version;
  SymbolPropertyReleaseArray(_name);
  // Set directly rather than by SetName, so that the owner is told once, at the end, when the
  // other fields are in place.
  _name = ArrayOf(iRecord.name);
  SetStoredName(iRecord.name);
  _saveFlag = iRecord.saveFlag;
  // A version 0 record has no insertion mode, so the entry counts as not embedded and gets no
  // embedding name.
  _insertionMode = iRecord.version > 0 ? iRecord.insertionMode : 0;
  SymbolPropertyReleaseArray(_embeddingName);
  if (_insertionMode != 0) _embeddingName = ArrayOf(iRecord.embeddingName);
  if (iRecord.version > 1) {
    _mcRefPersist = iRecord.persist;
    _mcRefPersistForSave = iRecord.persistForSave;
    _mcRefCusto = iRecord.custo;
  } else {
    // The value -1 tells counters that the record did not hold from a real count of 0.
    _mcRefPersist = -1;
    _mcRefPersistForSave = -1;
    _mcRefCusto = 0;
  }
  // The choices above go by the record's version, not by this one. With ActiveLinkCount off, a
  // version 2 record thus leaves a version 1 entry that still holds the counters read.
  if (UpgradeVersion) _version = LastVersion();
  TellOwner();
}
