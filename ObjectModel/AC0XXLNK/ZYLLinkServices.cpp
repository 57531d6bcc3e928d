/*
 * Finds the document that a link hint designates and, the other way round, builds the binary name
 * of a whole document. SeekDocument splits the hint and, by its kind, passes it to the document
 * locators or tries storage names in the order that the seek mode sets; FindDocumentPath follows
 * the same order but only tests for files. Both lean on the search-order folders of the repository
 * and on the catalog search along ZYLGraphicPath. The graphic path and the UUID status are kept
 * between calls in variables of this unit. The last functions join an object to its symbolic link
 * and register link sources on it.
 */
#include "ZYLLinkServices.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLDocEnvManager.h"
#include "ZYLDocIdServices.h"
#include "ZYLDocLocatorManager.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLEnv.h"
#include "ZYLFileServices.h"
#include "ZYLBindInterface.h"
#include "ZYLILinkableObject.h"
#include "ZYLLinkTraces.h"
#include "ZYLNameServices.h"
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSettingRepository.h"
#include "ZYLSymbolicLink.h"
#include "ZYLTrace.h"

#include <string>

namespace {
// The kept copy of ZYLGraphicPath.
bool gGraphicPathRead = false;
// Meaningful only while gGraphicPathRead is true; an unset variable is kept as an empty text, so
// it is not looked up again either.
std::string gGraphicPath;
// The cached answer of "UUIDStatus" (-1: not read).
int gUuidOnly = -1;

// A change of the variable during the session goes unnoticed until CleanLocalCatalogPath. The
// reference designates the kept text itself, which that call empties, so it should not be held
// across it.
const std::string& GraphicPath() {
  if (!gGraphicPathRead) {
    gGraphicPathRead = true;
    const char* value = ZYLGetEnv("ZYLGraphicPath");
    gGraphicPath = value ? value : "";
  }
  return gGraphicPath;
}

ZYLUnicodeString FolderOf(const ZYLUnicodeString& iPath) {
  char folder[ZYLMaxPath];
  char file[ZYLMaxPath];
  if (ZYLSplitPath(iPath.ConvertToChar(), folder, file) != 0) return {};
  return ZYLUnicodeString(folder);
}

// A path that ZYLSplitPath refuses gives an empty name, which StorageToSearchOrder and
// ZYLFindCatalogInGraphicPath take as nothing to search for.
ZYLUnicodeString LinkServicesFileNameOf(const ZYLUnicodeString& iPath) {
  char folder[ZYLMaxPath];
  char file[ZYLMaxPath];
  if (ZYLSplitPath(iPath.ConvertToChar(), folder, file) != 0) return {};
  return ZYLUnicodeString(file);
}

bool IsCatalog(const ZYLUnicodeString& iType) { return IsCatalogType(iType.ConvertToChar()) == S_OK; }

// Raises a link-solve error "DocLinkFail" (never returns).
ZYLDocument* RaiseDocLinkFail(const ZYLUnicodeString& iFirst, const ZYLUnicodeString& iSecond,
                              const ZYLUnicodeString& iDocName) {
  auto* error = new ZYLLinkSolveError(0x20001);
  const ZYLUnicodeString parameters[2] = {iFirst, iSecond};
  error->SetNLSParameters(2, parameters);
  error->SetDocName(iDocName);
  static_cast<ZYLError*>(error)->Throw("ObjectModelerBase\\AC0XXLNK.m\\src\\ZYLLinkServices", __LINE__);
  // Serves only the return type, which lets SeekDocument raise the error from within a return
  // statement.
  return nullptr;
}

// The branch of doc-id and doc-link hints: the document locators find the
// file, its descriptor gives the document.
ZYLDocument* SeekThroughLocators(const _SHAREDSEQUENCE_octet& iKind, const _SHAREDSEQUENCE_octet& iValue,
                                 unsigned char iLoad) {
  ZYLDocLocatorManager* manager = ZYLDocLocatorManager::GetDocLocatorManager();
  if (!manager) return nullptr;
  ZYLIDocLink_var link;
  if (ZYLIsDocId(iKind)) {
    ZYLIDocId_var id;
    ZYLUnicodeString type;
    if (SUCCEEDED(ZYLCreateDocIdFromSequence(id.Out(), type, iValue)) && id)
      ZYLCreateDocLinkFromDocId(link.Out(), id, type);
  } else {
    ZYLCreateDocLinkFromSequence(link.Out(), iValue);
  }
  // The statuses of the link creations above are not consulted: an empty handler is what tells
  // that the value gave no link.
  if (!link) return nullptr;
  ZYLDocument* document = nullptr;
  ZYLIDocDescriptor_var descriptor;
  if (SUCCEEDED(manager->Retrieve(link, descriptor.Out(), nullptr)) && descriptor) {
    // Loading comes second: it needs a descriptor without a document, the caller's load flag and
    // no document under removal.
    descriptor->GetDocument(&document);
    if (!document && iLoad && ZYLDocument::GetNumDocUnderRemove() == 0 &&
        SUCCEEDED(descriptor->LoadDocument(&document)) && document) {
      // Only a document loaded just now receives the descriptor's environment; one that
      // GetDocument already supplied is left as it is.
      ZYLIDocEnvironment_var environment;
      if (SUCCEEDED(descriptor->GetDocEnvironment(environment.Out())) && environment)
        document->SetDocEnvironment(environment);
    }
  }
  return document;
}
}  // namespace

ZYLDocument* SeekDocument(const _SEQUENCE_octet& iHint, int32_t iMode, unsigned char iLoad) {
  if (iHint.length() == 0) {
    if (!iLoad) return nullptr;
    return RaiseDocLinkFail("SeekDocument", "???", "<Unknown>");
  }
  _SHAREDSEQUENCE_octet kind, value, infos, last;
  // A hint that splits but lacks a kind or a value is treated like one that cannot be split: null
  // without the load flag, an error with it.
  if (!ZYLSplitHint_B(iHint, kind, value, infos, last) || kind.length() == 0 || value.length() == 0) {
    if (!iLoad) return nullptr;
    ZYLUnicodeString hint = SequenceToUnicode(iHint);
    return RaiseDocLinkFail("ZYLSplitHint_B", hint + "???", hint);
  }
  // These values are not storage names, so they have to leave before the conversion to text below;
  // iMode plays no part for them.
  if (ZYLIsDocId(kind) || ZYLIsDocLink(kind)) return SeekThroughLocators(kind, value, iLoad);

  const ZYLUnicodeString type = SequenceToUnicode(kind);
  const ZYLUnicodeString storageName = SequenceToUnicode(value);
  ZYLDocument* document = nullptr;
  const bool catalog = IsCatalog(type);
  if (!catalog) {
    // Mode 0 tries the stored name, then the folders; mode 1 skips this step, tries the folders
    // and comes back to the stored name last; mode 2 ends after this step; mode 3 tries the
    // folders alone.
    if (iMode == StorageNameFirst || iMode == StorageNameOnly)
      document = FindThroughStorageName(type, storageName, iLoad);
    if (!document && iMode != StorageNameOnly) {
      ZYLUnicodeString found;
      int ok = 0;
      StorageToSearchOrder(storageName, found, ok);
      // The path found in the folders replaces the stored one, so without the load flag the
      // session is asked for a document under that new path.
      if (ok) document = FindThroughStorageName(type, found, iLoad);
    }
    if (!document && iMode == SearchOrderFirst) document = FindThroughStorageName(type, storageName, iLoad);
  } else {
    // A catalog is always opened when found.
    document = FindThroughStorageName(type, ZYLFindCatalogPath(storageName), 1);
  }
  // For other documents without the load flag, not being in the session is an ordinary answer,
  // hence null rather than an error.
  if (!document && (catalog || iLoad)) return RaiseDocLinkFail("FindThroughStorageName", storageName, storageName);
  return document;
}

ZYLDocument* FindThroughStorageName(const ZYLUnicodeString& iType, const ZYLUnicodeString& iStorageName,
                                    unsigned char iLoad) {
  if (iStorageName.IsEmpty()) return nullptr;
  ZYLDocument* document = nullptr;
  HRESULT rc;
  if (iLoad && ZYLDocument::GetNumDocUnderRemove() == 0)
    rc = ZYLDocumentServices::Open(iStorageName, document, iType, 0);
  else
    rc = ZYLDocumentServices::GetDocumentInSession(iStorageName, document);
  // The status decides and not the pointer: a document set by a call that failed is not handed on.
  return FAILED(rc) ? nullptr : document;
}

void StorageToSearchOrder(const ZYLUnicodeString& iStorageName, ZYLUnicodeString& oPath, int& oFound) {
  const ZYLUnicodeString file = LinkServicesFileNameOf(iStorageName);
  if (file.IsEmpty()) return;
  for (const std::string& folder : ZYLGetFileLinkPathFolders()) {
    char path[ZYLMaxPath];
    // A folder that cannot be joined with the file name is passed over and does not end the
    // search.
    if (ZYLMakePath(folder.c_str(), file.ConvertToChar(), path) != 0) continue;
    if (LinkExistUnicodeName(path)) {
      oPath = ZYLUnicodeString(path);
      oFound = 1;
      return;
    }
  }
}

bool GetSearchOrder(ZYLListValZYLString& oFolders) {
  bool appended = false;
  for (const std::string& folder : ZYLGetFileLinkPathFolders()) {
    oFolders.Append(ZYLString(folder.c_str()));
    appended = true;
  }
  return appended;
}

HRESULT ZYLGetSearchOrderDirectories(ZYLListValZYLUnicodeString* oFolders) {
  if (!oFolders) return E_FAIL;
  ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("SymbolicLinks");
  ZYLUnicodeString text;
  // A non-empty FileLinkPath2 replaces FileLinkPath altogether; the folders of the two settings
  // are never mixed in one answer.
  if (settings && settings->ReadSetting("FileLinkPath2", &text) > 0 && !text.IsEmpty()) {
    for (const std::string& folder : ZYLSplitSearchOrder(text.Std()))
      oFolders->Append(ZYLUnicodeString(folder.c_str()));
    return S_OK;
  }
  std::vector<std::string> folders = ZYLGetFileLinkPathFolders();
  if (folders.empty()) return S_FALSE;
  for (const std::string& folder : folders) oFolders->Append(ZYLUnicodeString(folder.c_str()));
  return S_OK;
}

const ZYLUnicodeString& SearchOrderSeparator() {
  static const ZYLUnicodeString separator(";");
  return separator;
}

std::vector<std::string> ZYLSplitSearchOrder(const std::string& iText) {
  std::vector<std::string> folders;
  const std::string& separator = SearchOrderSeparator().Std();
  size_t start = 0;
  // For "a;;b" the pieces are 0 to 1 (a), 2 to 2 (empty, left out) and 3 to 4 (b); start then
  // becomes 5, past the size 4, and the loop ends. The step over the separator guarantees progress
  // even on empty pieces.
  while (start <= iText.size()) {
    size_t end = iText.find(separator, start);
    if (end == std::string::npos) end = iText.size();
    if (end > start) folders.push_back(iText.substr(start, end - start));
    start = end + separator.size();
  }
  return folders;
}

std::vector<std::string> ZYLGetFileLinkPathFolders() {
  ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("SymbolicLinks");
  ZYLString text;
  // A missing repository, an unread setting and a null text all give an empty list, so callers
  // simply loop over nothing.
  if (!settings || settings->ReadSetting("FileLinkPath", &text) <= 0 || !text.CastToCharPtr()) return {};
  return ZYLSplitSearchOrder(text.CastToCharPtr());
}

bool IsUUIDOnlyMode() {
  if (gUuidOnly < 0) {
    // The mode is off by default: a setting that cannot be read counts as 1, and the test after
    // the read restores that value should the failed call have changed it.
    int status = 1;
    ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("SymbolicLinks");
    if (!settings || settings->ReadSetting("UUIDStatus", &status) <= 0) status = 1;
    // The kept value is the reverse of the setting: status 0 is stored as 1 (mode on), any other
    // status as 0. Since neither is negative, the repository is not asked again.
    gUuidOnly = status == 0 ? 1 : 0;
  }
  return gUuidOnly == 1;
}

void CleanLocalCatalogPath() {
  gGraphicPathRead = false;
  gGraphicPath.clear();
}

bool LinkExistUnicodeName(const ZYLUnicodeString& iPath) {
  ZYLFileInfo info;
  // Existence alone is not enough: a directory of that name also has file information, and the
  // mode bit is what rules it out.
  return ZYLGetFileInfo(iPath.ConvertToChar(), &info) == 0 && (info._Mode & ZYLFileModeRegular) != 0;
}

bool ZYLFindCatalogInGraphicPath(const ZYLUnicodeString& iPath, ZYLUnicodeString& oFound) {
  const ZYLUnicodeString file = LinkServicesFileNameOf(iPath);
  char found[ZYLMaxPath];
  // The folder part of iPath has been dropped, so only the file name is searched for; oFound is
  // written only on success.
  if (file.IsEmpty() || ZYLFindPath(file.ConvertToChar(), GraphicPath().c_str(), found) != 0) return false;
  oFound = ZYLUnicodeString(found);
  return true;
}

ZYLUnicodeString ZYLFindCatalogPath(const ZYLUnicodeString& iPath) {
  ZYLUnicodeString found;
  // A catalog found along the graphic path takes precedence over a file that exists at iPath
  // itself.
  return ZYLFindCatalogInGraphicPath(iPath, found) ? found : iPath;
}

bool FindDocumentPath(const ZYLUnicodeString& iStorageName, ZYLUnicodeString& oPath,
                      ZYLIBindParameters* iParameters) {
  const int32_t mode = ZYLSeekModeFromParameters(iParameters, true);
  // There is no hint kind to tell the type here, so the extension of the file name decides whether
  // the catalog rules apply.
  const ZYLUnicodeString extension = GetFileExtensionName(iStorageName);
  const bool catalog = IsCatalog(extension);
  // A bare file name gives no place to look when the search folders are excluded; catalogs escape
  // this because they are found by file name along the graphic path.
  if (FolderOf(iStorageName).IsEmpty() && !catalog && mode == StorageNameOnly) return false;
  if (catalog) {
    ZYLUnicodeString candidate = GetFileName(ZYLFindCatalogPath(iStorageName));
    // The test is needed because ZYLFindCatalogPath returns the path unchanged when its search
    // finds nothing; a catalog at its stored path is thereby accepted too.
    if (LinkExistUnicodeName(candidate)) {
      oPath = candidate;
      return true;
    }
    return false;
  }
  const ZYLUnicodeString stored = GetFileName(iStorageName);
  if ((mode == StorageNameFirst || mode == StorageNameOnly) && LinkExistUnicodeName(stored)) {
    oPath = stored;
    return true;
  }
  if (mode != StorageNameOnly) {
    ZYLUnicodeString found;
    int ok = 0;
    StorageToSearchOrder(iStorageName, found, ok);
    if (ok) {
      oPath = found;
      return true;
    }
  }
  // SearchOrderOnlyMode also gets this far but must not fall back on the stored path, hence the
  // test for this one mode.
  if (mode == SearchOrderFirst && LinkExistUnicodeName(stored)) {
    oPath = stored;
    return true;
  }
  return false;
}

_SEQUENCE_octet GetDocumentLinkableName(const ZYLUnicodeString& iStorageName, const ZYLUnicodeString& iType) {
  static const uint8_t kIdentifier[1] = {'o'};
  static const uint8_t kGenericLocate[13] = {'G', 'e', 'n', 'e', 'r', 'i', 'c', 'L', 'o', 'c', 'a', 't', 'e'};
  _SEQUENCE_octet kind, value;
  // Becomes true only once the whole doc-id route has succeeded; otherwise kind and value are both
  // written anew below, so the two forms cannot be mixed in one name.
  bool made = false;
  if (ActiveDocEnv) {
    ZYLIDocEnvironment_var environment;
    ZYLDocument* document = nullptr;
    if (SUCCEEDED(ZYLDocumentServices::GetDocumentInSession(iStorageName, document)) && document) {
      ZYLBaseUnknown* held = nullptr;
      // The raw pointer comes with a reference, which the handler takes over and releases at the
      // end.
      if (SUCCEEDED(document->GetDocEnvironment(held)) && held) environment = ZYLIDocEnvironment_var(held, ZYLAdopt);
    }
    // A document outside the session, or one without an environment of its own, is identified
    // through the "File" environment.
    if (!environment) environment = ZYLIDocEnvironment_var(ZYLDocEnvManager::GetEnvironment("File"), ZYLAdopt);
    if (environment) {
      ZYLIDocId_var id;
      if (SUCCEEDED(environment->RecoverDocId(iStorageName, id.Out())) && id &&
          SUCCEEDED(ZYLCreateSequenceFromDocId(value, id, iType))) {
        kind = ZYLGetDocIdId();
        made = true;
      }
    }
  }
  if (!made) {
    kind = UnicodeToSequence(iType);
    // A catalog is stored without its folder, which matches how SeekDocument finds it again, by
    // file name along ZYLGraphicPath; other types keep the full storage name.
    value = UnicodeToSequence(IsCatalog(iType) ? LinkServicesFileNameOf(iStorageName) : iStorageName);
  }
  _SEQUENCE_octet hint;
  if (FAILED(ZYLAssembleHint_B(hint, kind, value, _SEQUENCE_octet(), _SEQUENCE_octet()))) return {};
  return ZYLAssembleName_B(_SEQUENCE_octet(1, kIdentifier), _SEQUENCE_octet(), _SEQUENCE_octet(13, kGenericLocate),
                           hint);
}

_SEQUENCE_octet GetDocumentLinkableName(ZYLDocument* iDocument) {
  if (!iDocument) return {};
  // An embedded document still gets a name; the trace only warns that links to it will not be
  // saved.
  if (iDocument->IsEmbedded())
    if (ZYLTrace* trace = ZYLLinkDebugTrace(); trace && trace->IsActive())
      trace->TraPrint(0, "%s",
                      "\n ###########  THE DOCUMENT IS EMBEDDED: INTER DOCUMENT LINKS TO ITSELF WILL NOT BE SAVED "
                      "#####<");
  return GetDocumentLinkableName(iDocument->StorageName(), ZYLUnicodeString(iDocument->IsA() ? iDocument->IsA() : ""));
}

ZYLBaseUnknown* ZYLLink_BindInterface(ZYLBaseUnknown* iObject, const char* iInterfaceName) {
  if (!iObject || !iInterfaceName) return nullptr;
  ZYLSymbolicLink* link = ZYLSymbolicLink::create(iObject);
  if (!link) return nullptr;
  ZYLBaseUnknown* out = nullptr;
  if (FAILED(link->QueryInterface(iInterfaceName, reinterpret_cast<void**>(&out)))) return nullptr;
  // The reference obtained from QueryInterface passes to the caller, who has to release it.
  return out;
}

ZYLBaseUnknown* ZYLLink_Find(ZYLBaseUnknown* iObject, const char* iInterfaceName) {
  if (!iObject || !iInterfaceName) return nullptr;
  ZYLBaseUnknown* implementation = iObject->GetImpl(0);
  // The link is looked up under the implementation, or under the object itself when it has none;
  // unlike ZYLLink_BindInterface, a missing link is not created.
  ZYLSymbolicLink* link = ZYLSymbolicLink::find(implementation ? implementation : iObject, 1);
  if (!link) return nullptr;
  ZYLBaseUnknown* out = nullptr;
  if (FAILED(link->QueryInterface(iInterfaceName, reinterpret_cast<void**>(&out)))) return nullptr;
  return out;
}

namespace {
// The object's symbolic link as a handler (the extra reference of
// GetSymbolicLink let go).
ZYLISymbolicLink_var SymbolicLinkOf(ZYLILinkableObject* iObject) {
  return ZYLISymbolicLink_var(iObject ? iObject->GetSymbolicLink() : nullptr, ZYLAdopt);
}
}  // namespace

ZYLISymbolicLink_var ZYLCreateExternalLink(ZYLILinkableObject* iSource, const ZYLUnicodeString& iArea,
                                           ZYLILinkableObject* iTarget, unsigned char iFlag) {
  if (!iSource || !iTarget) return NULL_var;
  // Documents are compared by address; the result goes into the request for the target's name.
  const int sameDocument = iSource->GetDocument() == iTarget->GetDocument() ? 1 : 0;
  ZYLISymbolicLink_var link = SymbolicLinkOf(iTarget);
  // Checked before the area is filled, so a target without a symbolic link leaves the source's
  // area as it was.
  if (!link) return NULL_var;
  iSource->FillArea(iArea, link->GetName_B(3, sameDocument), iFlag);
  link->AddInverseLink(ZYLBaseUnknown_var(iSource));
  return link;
}

ZYLISymbolicLink_var ZYLSolveExternalLink(ZYLILinkableObject* iSource, const ZYLUnicodeString& iArea,
                                          ZYLIBindParameters* iParameters) {
  if (!iSource) return NULL_var;
  ZYLILinkableObject_var object(
      ZYLBindInterface_B(iSource->GetStoredName(iArea), "ZYLILinkableObject", iParameters, nullptr), ZYLAdopt);
  if (!object) return NULL_var;
  ZYLISymbolicLink_var link = SymbolicLinkOf(object);
  // Solving registers the source on the link just as creation does, so the inverse link is there
  // again after a name has been read back from its area.
  if (link) link->AddInverseLink(ZYLBaseUnknown_var(iSource));
  return link;
}

ZYLISymbolicLink_var ZYLCreateExternalLink(ZYLILinkableObject* iSource, ZYLILinkableObject* iTarget,
                                           unsigned char) {
  if (iSource && iTarget) {
    uint8_t flag = 0;
    iSource->ListSupportedAreasIdentifier(nullptr, flag);
  }
  return NULL_var;
}

ZYLISymbolicLink_var ZYLSolveExternalLink(ZYLILinkableObject* iSource, ZYLIBindParameters*) {
  if (iSource) {
    uint8_t flag = 0;
    iSource->ListSupportedAreasIdentifier(nullptr, flag);
  }
  return NULL_var;
}
