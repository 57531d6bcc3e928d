/*
 * Answers link, copy, navigation and listing requests on behalf of the document this extension is
 * attached to. The link and symbol calls keep nothing here: each looks up the document's property
 * table again and hands its arguments straight to it. The copy calls share one piece of state,
 * _copy, which MakeCopy fills by saving the document to a temporary file and loading that file
 * into a second document. GetCopy then hands the copy out and DiscardCopy gives it up, so MakeCopy
 * has to succeed first. The navigation and listing calls build their results from the document's
 * name, its pointed documents and its symbol entries.
 */
#include "ZYLDocumentExt.h"

#include "ZYLDocument.h"
#include "ZYLDocumentProperty.h"
#include "ZYLFileServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkTables.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLSymbolProperty.h"

#include <string>
#include <utility>

ZYLDefineInterface(ZYLIDocCCP, {0x6c1a0e45, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x02, 0x01}});

ZYLImplementClass(ZYLDocumentExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLDocument", "ObjectModelerBase");
// These bindings let a query on the document reach this extension; ListDocLinks itself depends on
// that when it asks the document for ZYLIPointedSymbols.
ZYLBindInterface(ZYLIDocLinkManager, ZYLDocumentExt);
ZYLBindInterface(ZYLIPointedSymbols, ZYLDocumentExt);
ZYLBindInterface(ZYLIDocCCP, ZYLDocumentExt);
ZYLBindInterface(ZYLINavigateObject, ZYLDocumentExt);
ZYLBindInterface(ZYLIDocLinks, ZYLDocumentExt);

namespace {

// Only reads the session's error and never clears it; a session that does not offer
// ZYLISaveLoadError counts as having no error.
bool SessionHasSaveLoadError() {
  ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
  return keeper && keeper->GetSaveLoadError() != nullptr;
}

// Falls back to the whole path when it cannot be split, so callers get a name in either case.
std::string FilePart(const std::string& iPath) {
  char folder[ZYLMaxPath] = {};
  char file[ZYLMaxPath] = {};
  if (ZYLSplitPath(iPath.c_str(), folder, file) != 0) return iPath;
  return file;
}

}  // namespace

// Null when the object behind the extension is missing or is not a ZYLDocument, which is why
// callers test the result.
ZYLDocument* ZYLDocumentExt::Document() const { return dynamic_cast<ZYLDocument*>(GetImpl(0)); }

ZYLDocumentProperty* ZYLDocumentExt::Table() const {
  ZYLDocument* document = Document();
  return document ? document->GetDocumentProperty(1) : nullptr;
}

// Every link operation: the table's answer, E_FAIL without table.
#define ZYLForwardToTable(Call)                    \
  ZYLDocumentProperty* table = Table();            \
  return table ? table->Call : E_FAIL

// The forwarding macro declares a local and returns, so it has to be the whole body. Without a
// table the out-parameters are left untouched.
HRESULT ZYLDocumentExt::Bind(int32_t iIndex, const _SEQUENCE_octet& iRelativeName, ZYLBaseUnknown_var& oObject,
                             ZYLIBindParameters* iParameters, ZYLUnicodeString* oMessage) {
  ZYLForwardToTable(Bind(iIndex, iRelativeName, oObject, iParameters, oMessage));
}
HRESULT ZYLDocumentExt::GetCompleteName(int32_t iIndex, const _SEQUENCE_octet& iRelativeName, _SEQUENCE_octet& oName) {
  ZYLForwardToTable(GetCompleteName(iIndex, iRelativeName, oName));
}
HRESULT ZYLDocumentExt::GetIndex(ZYLBaseUnknown* iObject, int32_t& oIndex, int32_t iMode) {
  ZYLForwardToTable(GetIndex(iObject, oIndex, iMode));
}
HRESULT ZYLDocumentExt::GetIndexLightName(const _SEQUENCE_octet& iName, int32_t& oIndex, _SEQUENCE_octet& oLight,
                                          int32_t iMode) {
  ZYLForwardToTable(GetIndexLightName(iName, oIndex, oLight, iMode));
}
HRESULT ZYLDocumentExt::GetIndexLightName(ZYLBaseUnknown* iObject, int32_t& oIndex, _SEQUENCE_octet& oLight,
                                          int32_t iMode) {
  ZYLForwardToTable(GetIndexLightName(iObject, oIndex, oLight, iMode));
}
HRESULT ZYLDocumentExt::GetIndexList(ZYLRawCollint& oIndexes) { ZYLForwardToTable(GetIndexList(oIndexes)); }
HRESULT ZYLDocumentExt::GetRootNameFromIndex(int32_t iIndex, _SEQUENCE_octet& oName) {
  ZYLForwardToTable(GetRootNameFromIndex(iIndex, oName));
}
HRESULT ZYLDocumentExt::AddRefForLink(int32_t iIndex, int iMode, uint8_t iForSave) {
  ZYLForwardToTable(AddRefForLink(iIndex, iMode, iForSave));
}
HRESULT ZYLDocumentExt::ReleaseForLink(int32_t iIndex, int iMode, uint8_t iForSave) {
  ZYLForwardToTable(ReleaseForLink(iIndex, iMode, iForSave));
}
HRESULT ZYLDocumentExt::GetPointedSymbols(ZYLListValZYLBaseUnknown_var& oEntries) {
  ZYLForwardToTable(GetPointedSymbols(oEntries));
}
HRESULT ZYLDocumentExt::AddPointedSymbolList(ZYLISymbolicLink* iLink, int32_t iSaveFlag) {
  ZYLForwardToTable(AddPointedSymbolList(iLink, iSaveFlag));
}
HRESULT ZYLDocumentExt::ResetPointedSymbolList() { ZYLForwardToTable(ResetPointedSymbolList()); }
HRESULT ZYLDocumentExt::GetOwnSymbolProperty(ZYLISymbolProperty*& oOwn) {
  ZYLForwardToTable(GetOwnSymbolProperty(oOwn));
}
HRESULT ZYLDocumentExt::GetRootSymbolProperty(const _SEQUENCE_octet& iName, ZYLBaseUnknown_var& oEntry) {
  ZYLForwardToTable(GetRootSymbolProperty(iName, oEntry));
}
HRESULT ZYLDocumentExt::GetPointedFileNames(ZYLListValZYLUnicodeString& oFiles) {
  ZYLForwardToTable(GetPointedFileNames(oFiles));
}
HRESULT ZYLDocumentExt::ReplaceLink(const ZYLUnicodeString& iOldDirectory, const ZYLUnicodeString& iNewFile) {
  ZYLForwardToTable(ReplaceLink(iOldDirectory, iNewFile));
}
HRESULT ZYLDocumentExt::GetCounter(const ZYLUnicodeString& iFile, int16_t& oCount) {
  ZYLForwardToTable(GetCounter(iFile, oCount));
}
// Without a table oDocuments keeps the caller's value, so the pointer means something only after
// the status has been checked.
HRESULT ZYLDocumentExt::GetPointedDocuments(ZYLListPtr<ZYLDocument>*& oDocuments) {
  ZYLForwardToTable(GetPointedDocuments(oDocuments));
}
HRESULT ZYLDocumentExt::GetPointingDocuments(ZYLListPtr<ZYLDocument>*& oDocuments) {
  ZYLForwardToTable(GetPointingDocuments(oDocuments));
}
HRESULT ZYLDocumentExt::GetPointedDocumentsToSave(ZYLListPtr<ZYLDocument>*& oDocuments) {
  ZYLForwardToTable(GetPointedDocumentsToSave(oDocuments));
}

#undef ZYLForwardToTable

// ---------------------------------------------------------------------------
// Internal copy.
// ---------------------------------------------------------------------------

HRESULT ZYLDocumentExt::MakeCopy() {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLDocumentExtension::MakeCopy.");
  // One copy at most is held: an earlier one is removed before the new one is made under a path
  // derived from the same document name.
  if (_copy) DiscardCopy();
  ZYLDocument* document = Document();
  if (!document) return E_FAIL;
  const ZYLUnicodeString storageName = document->StorageName();
  const int point = storageName.SearchSubString(ZYLUnicodeString("."), 0, 2);
  // A name with no dot, or with the dot found at position 0, ends in S_OK with no copy made, so a
  // caller still has to test GetCopy for null.
  if (point <= 0) {
    ZYLOMTrace(TraceLife, "\n WARNING : Document Type unknown !");
    return S_OK;
  }
  const std::string& name = storageName.Std();
  const size_t cut = static_cast<size_t>(point);
  // The suffix goes in front of the dot so that the extension survives. For "/d/part1.asm" the dot
  // is at 8: "/d/part1" + "_INTERNALCOPY" + ".asm", of which the file part is
  // "part1_INTERNALCOPY.asm".
  const std::string copyName = FilePart(name.substr(0, cut) + "_INTERNALCOPY" + name.substr(cut));
  char folder[ZYLMaxPath] = {};
  char path[ZYLMaxPath] = {};
  if (ZYLGetTempDirectory(folder) != 0 || ZYLMakePath(folder, copyName.c_str(), path) != 0) return E_FAIL;
  ZYLIPersistent_var persistent(document);
  if (!persistent) return E_FAIL;
  const std::string kept = name;
  persistent->SaveAs(path, 1);
  // The original name is put back before the error test, so that a failed save also leaves the
  // document under its own name.
  document->storageName(kept.c_str());
  if (SessionHasSaveLoadError()) return E_FAIL;
  // The copy gets the same type as the document, and the temporary path as its name.
  _copy = ZYLDocument::Create(document->IsA(), path);
  if (!_copy) return E_FAIL;
  if (ZYLIPersistent_var copyPersistent = ZYLIPersistent_var(_copy)) copyPersistent->Load(path, 0);
  // Init runs only on a copy that loaded without error; otherwise the half-loaded document is
  // discarded below and _copy is null again.
  if (!SessionHasSaveLoadError()) {
    if (ZYLInit_var init = ZYLInit_var(_copy)) init->Init(1);
    return S_OK;
  }
  DiscardCopy();
  return E_FAIL;
}

// The pointer stops being valid at the next DiscardCopy or MakeCopy, since both remove the copy.
ZYLDocument* ZYLDocumentExt::GetCopy() {
  if (!_copy) ZYLOMTrace(TraceLife, "\n The document has not been copied yet !");
  return _copy;
}

HRESULT ZYLDocumentExt::DiscardCopy() {
  ZYLOMTrace(TraceLife, "\n ZYLDocumentExtension::DiscardCopy.");
  if (!_copy) return S_OK;
  ZYLOMTrace(TraceLife, "\n ZYLDocument::DiscardCopy() : docname=%s ", _copy->StorageName().ConvertToChar());
  // _copy is cleared before the removal starts, so anything that calls back into this extension
  // meanwhile finds no copy rather than one being removed.
  ZYLDocument* copy = std::exchange(_copy, nullptr);
  if (LifeCycleObject_var life = LifeCycleObject_var(copy)) life->remove(0);
  return S_OK;
}

// ---------------------------------------------------------------------------
// Navigation and links.
// ---------------------------------------------------------------------------

ZYLListValZYLUnicodeString* ZYLDocumentExt::GetIdentificators() {
  auto* list = new ZYLListValZYLUnicodeString;
  ZYLDocument* document = Document();
  // The list has exactly one entry, even when there is no document.
  list->Append(ZYLUnicodeString(FilePart(document ? document->StorageName().Std() : std::string()).c_str()));
  return list;
}

// The children are the documents this one points to; with no document or no pointed list the
// result is an empty list, not null.
ZYLListValZYLBaseUnknown_var* ZYLDocumentExt::GetChildren() {
  auto* list = new ZYLListValZYLBaseUnknown_var;
  ZYLDocument* document = Document();
  if (ZYLListPtrZYLDocument* pointed = document ? document->IsPointingAt() : nullptr) {
    for (ZYLDocument* child : *pointed) list->Append(ZYLBaseUnknown_var(child));
    // IsPointingAt hands over a list that is deleted here; this frees the list, not the documents
    // in it.
    delete pointed;
  }
  return list;
}

HRESULT ZYLDocumentExt::ListDocLinks(ZYLListValZYLUnicodeString& oNames, ZYLListVal<_SEQUENCE_octet>& oBinaryNames,
                                     ZYLRawCollint& oValues) {
  ZYLIPointedSymbols_var symbols(static_cast<ZYLBaseUnknown*>(Document()));
  ZYLListValZYLBaseUnknown_var entries;
  // A document without symbols or without a table is reported as having no links: S_OK, with
  // nothing appended.
  if (!symbols || !Table() || FAILED(symbols->GetPointedSymbols(entries))) return S_OK;
  for (const ZYLBaseUnknown_var& entry : entries) {
    ZYLISymbolProperty_var symbol(entry.Get());
    // An entry that is no symbol property is skipped in all three lists, which keeps them
    // parallel: of three entries with the second unsuitable, each list gains two items. The lists
    // are not emptied first, so new items follow what the caller already had.
    if (!symbol) continue;
    oNames.Append(ZYLUnicodeString());
    oBinaryNames.Append(symbol->GetName_B());
    oValues.Append(1);
  }
  return S_OK;
}
