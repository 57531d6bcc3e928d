/*
 * Takes document names apart, rebuilds them, opens the storages they lead to, and walks the
 * documents and containers linked to a document. GetFileName and GetStgNameList part the file from
 * its sub-storages, and the path functions work on the folder lists made by SplitPathParts.
 * FindDoc joins GetRelatPath and GetAbsolutPath to follow a document that moved. Storage chains
 * run from the root inwards, so they are committed and closed from the end, and CommitStorages has
 * to come before CloseStorages. The walks remember what they have met, which ends them on cycles.
 */
#include "ZYLDocPathServices.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindInterface.h"
#include "ZYLBindParameters.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLFileServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLStorage.h"
#include "ZYLStorageManager.h"
#include "ZYLSymbolicLink.h"
#include "ZYLUuid.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The folder components of a path, root-most first, and its file name.
struct PathParts {
  std::vector<std::string> folders;
  std::string file;
};

// "/a//b/c.doc" gives the folders "a" and "b" and the file "c.doc". Empty components vanish, and
// with them the leading separators, so a caller that needs a rooted path must put them back as
// GetAbsolutPath does.
PathParts SplitPathParts(const std::string& iPath) {
  PathParts parts;
  size_t cut = iPath.size();
  while (cut > 0 && !IsSeparator(iPath[cut - 1])) --cut;
  parts.file = iPath.substr(cut);
  std::string component;
  for (size_t i = 0; i < cut; ++i) {
    if (IsSeparator(iPath[i])) {
      if (!component.empty()) parts.folders.push_back(component);
      component.clear();
    } else {
      component.push_back(iPath[i]);
    }
  }
  if (!component.empty()) parts.folders.push_back(component);
  return parts;
}

// Joins components with '/'.
std::string JoinComponents(const std::vector<std::string>& iComponents) {
  std::string path;
  for (const std::string& c : iComponents) {
    if (!path.empty()) path.push_back('/');
    path += c;
  }
  return path;
}

bool IsRegularFile(const std::string& iPath) {
  ZYLFileInfo info;
  // A failed query answers false, so a missing file and a folder look the same to the caller.
  return ZYLGetFileInfo(iPath.c_str(), &info) == 0 && (info._Mode & ZYLFileModeRegular);
}

bool IsFolder(const std::string& iPath) {
  ZYLFileInfo info;
  return ZYLGetFileInfo(iPath.c_str(), &info) == 0 && (info._Mode & ZYLFileModeFolder);
}

// Opens the sub-storage iName of iParent only when it exists (opening in
// write mode would create it).
HRESULT OpenExistingStorage(ZYLStorage* iParent, const ZYLUnicodeString& iName, uint32_t iMode, ZYLStorage*& oStorage) {
  oStorage = nullptr;
  ZYLStorage* probe = nullptr;
  HRESULT status = iParent->OpenStorage(iName, ZYLStgModeRead, probe);
  // For reading, the probe is already the wanted storage and is handed over still open.
  if (FAILED(status) || iMode == ZYLStgModeRead) {
    oStorage = probe;
    return status;
  }
  // The read-only probe is given up before the same storage is opened again in the wanted mode.
  probe->Close(0);
  return iParent->OpenStorage(iName, iMode, oStorage);
}

// Ends every storage of the chain and empties it.
void DropChain(ZYLRawCollPV* ioChain) {
  // Sub-storages are closed before the storage that contains them.
  for (int i = ioChain->Size(); i >= 1; --i) static_cast<ZYLStorage*>((*ioChain)[i])->Close(0);
  ioChain->RemoveAll();
}

using StorageStep = HRESULT (*)(ZYLStorage*);

HRESULT EachStorageFromLast(ZYLRawCollPV* iChain, StorageStep iStep) {
  if (!iChain || iChain->Size() == 0) return E_FAIL;
  for (int i = iChain->Size(); i >= 1; --i) {
    auto* storage = static_cast<ZYLStorage*>((*iChain)[i]);
    HRESULT status = storage ? iStep(storage) : E_FAIL;
    // Anything but S_OK stops the walk, S_FALSE included, and the storages nearer the root are
    // then left untouched.
    if (status != S_OK) return status;
  }
  return S_OK;
}

// Walks the pointing documents depth first and answers false at the first one that blocks. The
// visited list is shared by all levels: if A and B point at each other, the walk from A records B,
// finds A already listed and ends.
bool TestPointingDocuments(ZYLDocument* iDocument, ZYLListPtrZYLDocument& ioVisited, uint8_t& oClipDocument) {
  if (iDocument->IsLocked()) return false;
  const std::unique_ptr<ZYLListPtrZYLDocument> pointing(iDocument->IsPointedBy(1));
  if (!pointing) return true;
  for (ZYLDocument* document : *pointing) {
    if (!document || ioVisited.Locate(document)) continue;
    ioVisited.Append(document);
    // A clipboard document is only reported: its lock, its windows and the documents pointing at
    // it are not looked at.
    if (document->IsAKindOf("ZYLSpecClip")) {
      oClipDocument = 1;
      continue;
    }
    // Windows are counted only for a document with a non-zero editor count, and after the
    // visualization call has been made.
    if (document->EditorMeter() != 0) {
      if (ZYLIDocVisualization_var visualization = ZYLIDocVisualization_var(document))
        visualization->VisualizationOperation2();
      if (document->WindowsMeter() != 0) return false;
    }
    if (!TestPointingDocuments(document, ioVisited, oClipDocument)) return false;
  }
  return true;
}

}  // namespace

ZYLUnicodeString GetFileName(const ZYLUnicodeString& iStorageName) {
  const std::string& text = iStorageName.Std();
  size_t bar = text.find('|');
  // "f.doc|A|B" gives "f.doc". A bar in first place leaves no file part to cut out, so the name is
  // returned whole.
  if (bar == std::string::npos || bar == 0) return iStorageName;
  return ZYLUnicodeString(text.substr(0, bar).c_str());
}

ZYLUnicodeString GetFileExtensionName(const ZYLUnicodeString& iName) {
  const std::string& text = iName.Std();
  size_t dot = text.rfind('.');
  // "part.v2.doc" gives "doc". A name that ends with a dot gives an empty text, just like one
  // without a dot.
  if (dot == std::string::npos) return ZYLUnicodeString();
  return ZYLUnicodeString(text.substr(dot + 1).c_str());
}

HRESULT IsCatalogType(const char* iType) {
  if (!iType) return E_FAIL;
  // The comparison is case-sensitive. S_FALSE passes a SUCCEEDED test, so callers have to compare
  // with S_OK.
  return (std::strcmp(iType, "feat") == 0 || std::strcmp(iType, "ZYLfct") == 0) ? S_OK : S_FALSE;
}

uint8_t GetDocAccessMode(const ZYLUnicodeString& iStorageName) {
  ZYLUnicodeString file = GetFileName(iStorageName);
  ZYLFileInfo info;
  // A file whose information cannot be read answers 0, the same as a writable one, so 0 does not
  // prove that the file exists.
  if (ZYLGetFileInfo(file.ConvertToChar(), &info) != 0) return 0;
  return ZYLFileAccess(file.ConvertToChar(), 2) == -1 ? 1 : 0;
}

int CompareUnicodeStrings(const ZYLUnicodeString& iFirst, const ZYLUnicodeString& iSecond) {
  // Lower-casing works in place, hence the copies.
  ZYLUnicodeString a = iFirst, b = iSecond;
  a.ToLower();
  b.ToLower();
  if (a == b) return 0;
  return a < b ? -1 : 1;
}

int CompareDirectories(const ZYLUnicodeString& iFirst, const ZYLUnicodeString& iSecond) {
  auto trimmed = [](const ZYLUnicodeString& s) {
    std::string text = s.Std();
    // Just one separator goes: "/a/b/" equals "/A/B", but "/a/b//" does not.
    if (!text.empty() && IsSeparator(text.back())) text.pop_back();
    return ZYLUnicodeString(text.c_str(), static_cast<int>(text.size()));
  };
  return CompareUnicodeStrings(trimmed(iFirst), trimmed(iSecond));
}

int ZYLwcslen(const unsigned short* iText) {
  int length = 0;
  while (iText && iText[length] != 0) ++length;
  return length;
}

ZYLUnicodeString BuildNameFromUCChar(const unsigned short* iText) {
  const int length = ZYLwcslen(iText);
  std::u16string units(static_cast<size_t>(length), u'\0');
  // Units are copied one by one, which avoids reading the buffer through a pointer of another
  // type. A null buffer has length 0 and is never read.
  for (int i = 0; i < length; ++i) units[static_cast<size_t>(i)] = static_cast<char16_t>(iText[i]);
  return ZYLUnicodeString(units.c_str(), length);
}

ZYLUnicodeString BuildNameFromUuid(const ZYLUuid& iUuid) { return ZYLUnicodeString(iUuid.UUID_to_chaine()); }

ZYLListValZYLUnicodeString* GetStgNameList(const ZYLUnicodeString& iStorageName) {
  auto* parts = new ZYLListValZYLUnicodeString;
  const std::string& text = iStorageName.Std();
  if (text.empty() || text[0] == '|' || text.find('|') == std::string::npos) {
    parts->Append(iStorageName);
    return parts;
  }
  size_t start = 0;
  while (start <= text.size()) {
    size_t bar = text.find('|', start);
    if (bar == std::string::npos) bar = text.size();
    // Empty parts are skipped, so "f.doc||A|" gives "f.doc" and "A". A result of one part is what
    // GetStgListToDocStg takes as a document alone in its file.
    if (bar > start) parts->Append(ZYLUnicodeString(text.data() + start, static_cast<int>(bar - start)));
    start = bar + 1;
  }
  return parts;
}

ZYLUnicodeString CreateStgNameFromList(const ZYLListValZYLUnicodeString& iParts) {
  ZYLUnicodeString name;
  for (int i = 1; i <= iParts.Size(); ++i) {
    if (i > 1) name.Append("|");
    name.Append(iParts[i]);
  }
  return name;
}

ZYLStorage* GetDocumentStorage(const ZYLUnicodeString& iName, uint32_t iMode, int iExisting) {
  const ZYLUnicodeString file = GetFileName(iName);
  if (iExisting) {
    ZYLStorageManager* manager = ZYLStorageManager::GetStorageManager(file, 1);
    return manager ? manager->GetDocumentStorage(nullptr, iMode, 1) : nullptr;
  }
  ZYLStorageManager* manager = ZYLStorageManager::GetStorageManager(file, 0);
  // Remembers who made the manager: one that was there before the call may have other users and
  // must not be removed when no storage comes back.
  const bool made = !manager;
  if (made) manager = ZYLStorageManager::CreateStorageManager(file);
  ZYLStorage* storage = manager ? manager->GetDocumentStorage(nullptr, iMode, 0) : nullptr;
  if (!storage && made && manager) manager->remove();
  return storage;
}

// "f.doc|A|B" gives three storages: the root of f.doc, A opened in the root, and B opened in A.
// The caller can tell failure only by the empty list.
ZYLRawCollPV* GetStgListToDocStg(const ZYLUnicodeString& iStorageName, uint32_t iMode) {
  auto* chain = new ZYLRawCollPV;
  ZYLOMTrace(TraceCompo, " Try to Find Storage Names from:  %s ", iStorageName.ConvertToChar());
  const ZYLUnicodeString file = GetFileName(iStorageName);
  ZYLStorage* current = nullptr;
  if (FAILED(ZYLStorage::OpenRootStg(file, iMode, current)) || !current) {
    ZYLOMTrace(TraceCompo, " FAILED TO OPEN STORAGE: %s ", file.ConvertToChar());
    return chain;
  }
  chain->Append(current);
  const std::unique_ptr<ZYLListValZYLUnicodeString> parts(GetStgNameList(iStorageName));
  if (parts->Size() == 1) {
    ZYLOMTrace(TraceCompo, " ---> Single Stg Name  %s ", (*parts)[1].ConvertToChar());
    ZYLStorage* document = nullptr;
    if (SUCCEEDED(OpenExistingStorage(current, "ZYLMO1", iMode, document)) && document) {
      chain->Append(document);
    } else {
      ZYLOMTrace(TraceCompo, " NO SUB STORAGE  %s ", "ZYLMO1");
      ZYLOMTrace(TraceCompo, " >>> ??? OLD FILE VERSION ????? <<<<<");
      // For writing, the root alone is not an acceptable result, so it is closed and the chain
      // emptied; for reading, the chain keeps the root.
      if (iMode == ZYLStgModeWrite) {
        ZYLOMTrace(TraceCompo, " --> WRITE TO STORAGE FORBIDDEN");
        DropChain(chain);
      }
    }
  }
  // Part 1 is the file, already open as the root, so the sub-storages start at 2 and a single-part
  // name skips the loop.
  for (int i = 2; i <= parts->Size(); ++i) {
    const ZYLUnicodeString& name = (*parts)[i];
    ZYLOMTrace(TraceCompo, " ---> Stg Name  %s ", name.ConvertToChar());
    ZYLStorage* next = nullptr;
    if (FAILED(OpenExistingStorage(current, name, iMode, next)) || !next) {
      ZYLOMTrace(TraceCompo, " !!!! -> FAILED TO OPEN STORAGE: %s ", name.ConvertToChar());
      // A partial chain would end at the wrong storage, so what was opened is closed and the list
      // comes back empty.
      DropChain(chain);
      break;
    }
    chain->Append(next);
    current = next;
  }
  return chain;
}

HRESULT CommitStorages(ZYLRawCollPV* iChain) {
  return EachStorageFromLast(iChain, [](ZYLStorage* s) { return s->Commit(); });
}

HRESULT CloseStorages(ZYLRawCollPV* iChain) {
  return EachStorageFromLast(iChain, [](ZYLStorage* s) { return s->Close(0); });
}

HRESULT FindDoc(const ZYLUnicodeString& iCurrent, ZYLUnicodeString& ioPointed, const ZYLUnicodeString& iFormer) {
  // The attempts run from the least change to the greatest, and the first one that succeeds
  // decides.
  if (IsRegularFile(ioPointed.Std())) return S_OK;
  // Beside the pointing document.
  {
    PathParts current = SplitPathParts(iCurrent.Std());
    const std::string& text = iCurrent.Std();
    // Cutting off the file name keeps the folder's trailing separator, so the pointed file's name
    // can be added directly.
    std::string folder = text.substr(0, text.size() - current.file.size());
    std::string candidate = folder + SplitPathParts(ioPointed.Std()).file;
    if (IsRegularFile(candidate)) {
      ioPointed = ZYLUnicodeString(candidate.c_str(), static_cast<int>(candidate.size()));
      return S_OK;
    }
  }
  // At the same place relative to the pointing document.
  if (!iFormer.IsEmpty()) {
    ZYLUnicodeString relative, moved;
    // Former "/a/x/p.doc", pointed "/a/y/q.doc" and current "/b/x/p.doc" give the relative path
    // "../y/q.doc" and then "/b/y/q.doc".
    if (GetRelatPath(iFormer, ioPointed, relative) == S_OK && GetAbsolutPath(iCurrent, relative, moved) == S_OK) {
      // The computed path replaces ioPointed before the file test, so a caller that needs the old
      // name after E_FAIL has to keep its own copy.
      ioPointed = moved;
      if (IsRegularFile(ioPointed.Std())) return S_OK;
    }
  }
  // Embedded in the pointing document, which moved.
  if (GetFileName(iFormer) == GetFileName(ioPointed)) {
    const std::unique_ptr<ZYLListValZYLUnicodeString> parts(GetStgNameList(ioPointed));
    if (parts->Size() > 1) {
      parts->Replace(1, GetFileName(iCurrent));
      ioPointed = CreateStgNameFromList(*parts);
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT GetRelatPath(const ZYLUnicodeString& iFrom, const ZYLUnicodeString& iTo, ZYLUnicodeString& oPath) {
  const PathParts from = SplitPathParts(iFrom.Std());
  const PathParts to = SplitPathParts(iTo.Std());
  if (from.folders.empty() || to.folders.empty()) return E_FAIL;
  size_t common = 0;
  while (common < from.folders.size() && common < to.folders.size() && from.folders[common] == to.folders[common])
    ++common;
  // One ".." for each folder of iFrom below the shared part: from "/a/b/p.doc" to "/a/c/q.doc" one
  // folder is shared and the path is "../c/q.doc". Two files in one folder give a bare file name,
  // which GetAbsolutPath refuses; FindDoc has already tried that folder by then.
  std::vector<std::string> components(from.folders.size() - common, "..");
  components.insert(components.end(), to.folders.begin() + static_cast<std::ptrdiff_t>(common), to.folders.end());
  components.push_back(to.file);
  const std::string path = JoinComponents(components);
  oPath = ZYLUnicodeString(path.c_str(), static_cast<int>(path.size()));
  return common > 0 ? S_OK : E_FAIL;
}

HRESULT GetAbsolutPath(const ZYLUnicodeString& iBase, const ZYLUnicodeString& iRelative, ZYLUnicodeString& oPath) {
  PathParts base = SplitPathParts(iBase.Std());
  PathParts relative = SplitPathParts(iRelative.Std());
  if (base.folders.empty() || relative.folders.empty()) return E_FAIL;
  size_t climbed = 0;
  while (climbed < relative.folders.size() && relative.folders[climbed] == "..") {
    // Tested before each step up, so climbing exactly to the root is allowed and one step more
    // fails.
    if (base.folders.empty()) return E_FAIL;
    base.folders.pop_back();
    ++climbed;
  }
  std::vector<std::string> components = base.folders;
  components.insert(components.end(), relative.folders.begin() + static_cast<std::ptrdiff_t>(climbed),
                    relative.folders.end());
  components.push_back(relative.file);
  std::string path = JoinComponents(components);
  // A rooted base keeps its root; a network path keeps its double separator.
  const std::string& text = iBase.Std();
  // SplitPathParts dropped these separators. "/a/b/p.doc" with "../c/q.doc" becomes "a/c/q.doc"
  // and gets its "/" back; a base that begins with two separators gets two, written as '/' even if
  // they were '\'.
  if (!text.empty() && IsSeparator(text[0])) {
    path.insert(0, 1, '/');
    if (text.size() > 1 && IsSeparator(text[1])) path.insert(0, 1, '/');
  }
  oPath = ZYLUnicodeString(path.c_str(), static_cast<int>(path.size()));
  return S_OK;
}

void IsDocFoundAndLoaded(const _SEQUENCE_octet& iName, uint8_t& oFound, uint8_t& oLoaded) {
  oFound = oLoaded = 0;
  if (iName.length() == 0) return;
  const ZYLUnicodeString file = GetFileFromName_B(iName);
  if (file.IsEmpty()) return;
  // An open document counts as found without a test on disk.
  if (GetDocumentFromStorageName(file)) {
    oFound = oLoaded = 1;
    return;
  }
  const std::string& path = file.Std();
  size_t cut = path.size();
  while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
  // The trailing separator is dropped except when it is the whole folder, as in "/f.doc", where
  // dropping it would lose the root. A bare file name gives an empty folder, and the folder test
  // is skipped.
  const std::string folder = cut > 1 ? path.substr(0, cut - 1) : path.substr(0, cut);
  if ((folder.empty() || IsFolder(folder)) && IsRegularFile(path)) oFound = 1;
}

ZYLListValZYLBaseUnknown_var* GetListContainers(const ZYLBaseUnknown_var& iContainer) {
  auto* list = new ZYLListValZYLBaseUnknown_var;
  if (!iContainer) return list;
  list->Append(iContainer);
  auto listed = [list](ZYLBaseUnknown* iObject) {
    // Equality is tested by pointer and by IsEqual, since one object may be reached through
    // different pointers. Without this test, containers that hold each other would keep the list
    // growing for ever.
    for (const ZYLBaseUnknown_var& known : *list)
      if (known.Get() == iObject || (known && known->IsEqual(iObject))) return true;
    return false;
  };
  // The list is both result and queue: its size is read again on each turn, so containers appended
  // below are visited in their turn. A root holding A and B, with C in A, gives root, A, B, C.
  for (int i = 1; i <= list->Size(); ++i) {
    ZYLIContainer_var container((*list)[i]);
    if (!container) continue;
    const ZYLMembersHolder members(container->ListMembers("ZYLIContainer"));
    if (!members) continue;
    for (uint32_t m = 0; m < members->length(); ++m) {
      ZYLBaseUnknown* member = (*members)[m];
      if (member && !listed(member)) list->Append(ZYLBaseUnknown_var(member));
    }
  }
  return list;
}

HRESULT ZYLTestEditorForPointingDocuments(ZYLDocument* iDocument, uint8_t& oClipDocument, uint8_t&) {
  if (!iDocument) return 1;
  ZYLListPtrZYLDocument visited;
  // The document itself counts as visited, so a cycle leading back to it is not followed again.
  visited.Append(iDocument);
  // Callers have to compare with 1, because 1 and 0 both pass a SUCCEEDED test. oClipDocument is
  // raised but never cleared, so it must be set to 0 before the call, and after an answer of 0 the
  // walk may have stopped before reaching a clipboard document.
  return TestPointingDocuments(iDocument, visited, oClipDocument) ? 1 : 0;
}

HRESULT UpdateDocumentLinks(ZYLDocument* iDocument) {
  if (!iDocument) return S_OK;
  if (ZYLSymbolicLink* link = ZYLSymbolicLink::find(iDocument, 1)) link->Reset();
  const ZYLBaseUnknown_var root(iDocument->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  if (!root) return S_OK;
  // The list starts with the root container, so its link is reset along with those below it.
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> containers(GetListContainers(root));
  for (const ZYLBaseUnknown_var& container : *containers)
    if (ZYLSymbolicLink* link = ZYLSymbolicLink::find(container.Get(), 1)) link->Reset();
  return S_OK;
}

HRESULT GetRootContainerUUIDFromPath(const ZYLUnicodeString& iPath, ZYLUuid& oUuid) {
  ZYLStorageManager* manager = ZYLStorageManager::GetStorageManager(iPath, 0);
  ZYLStorageManager* made = nullptr;
  // made stays null when the manager was already there, so that only a manager created for this
  // call is removed at the end.
  if (!manager) manager = made = ZYLStorageManager::CreateStorageManager(iPath);
  if (!manager) return E_FAIL;
  HRESULT rc = E_FAIL;
  {
    // The inner block ends the handlers on the manager's data before the manager itself is
    // removed.
    const std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(manager->GetRootStorageData());
    if (roots && roots->Size() == 1) {
      ZYLIStorageData_var data((*roots)[1].Get());
      ZYLIStorageProperty_var property = data ? data->GetStorageProperty() : ZYLIStorageProperty_var();
      if (property) rc = property->GetRootContainerUuid(oUuid);
    }
  }
  if (made) made->remove();
  return rc;
}

ZYLILinkableObject_var BindInSession(_SEQUENCE_octet iName) {
  // The document is looked for through the search order only.
  const ZYLIBindParameters_var parameters(ZYLBindParams(), ZYLAdopt);
  // Without parameters the search could not be restricted, so no binding is tried.
  if (!parameters) return NULL_var;
  parameters->Set(SearchOrderOnly, 1);
  parameters->Set(NoLoad, 0);
  parameters->Set(SearchOrderActivity, -1);
  ZYLILinkableObject_var object;
  ZYLTry {
    object = ZYLILinkableObject_var(ZYLBindInterface_B(iName, "ZYLILinkableObject", parameters.Get(), nullptr),
                                    ZYLAdopt);
  }
  ZYLCatch(ZYLError, e) {
    // Emptied again, so that a failed binding looks to the caller like an object that was not
    // found.
    object = NULL_var;
    e->Flush();
  }
  ZYLEndTry;
  return object;
}
