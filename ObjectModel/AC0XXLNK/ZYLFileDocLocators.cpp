/*
 * Looks for the file a document link points to, with one class for each of six strategies.
 * RetrieveDocDescriptor is common to them: it calls the class's FindPath and turns the path found
 * into a descriptor. Each FindPath needs the path of the pointed document, and two of them also
 * use the pointing document. E_FAIL is an ordinary answer here, given when a strategy finds
 * nothing. The user-exit function is kept in globals of this file, not in its locator.
 */
#include "ZYLFileDocLocators.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocEnvManager.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLFileServices.h"
#include "ZYLILinkTables.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLSettingRepository.h"

#include <cstdlib>
#include <string>
#include <vector>

// Registers a locator class under its late type and writes its constructor. The late type must
// begin with "File_", since the file environment gathers its locators by that prefix; the key and
// default text serve GetName.
#define ZYLImplementFileDocLocator(Cls, LateType, Key, Default)                               \
  ZYLImplementClass(Cls, ZYLBaseUnknown, ZYLDataExtension, LateType, "ObjectModelerBase");    \
  Cls::Cls() : ZYLFileDocLocator(Key, Default) {}

ZYLImplementFileDocLocator(ZYLFileDocLocFeat, "File_FeatCatalog", "DocLocFeat.Name", "Feat catalog");
ZYLImplementFileDocLocator(ZYLFileDocLocStorageName, "File_StorageName", "DocLocStorageName.Name", "Storage name");
ZYLImplementFileDocLocator(ZYLFileDocLocCurrentDir, "File_CurrentDir", "DocLocCurrentDir.Name", "Current directory");
ZYLImplementFileDocLocator(ZYLFileDocLocRelativeDir, "File_RelativeDir", "DocLocRelativeDir.Name",
                           "Relative directory");
ZYLImplementFileDocLocator(ZYLFileDocLocSearchOrder, "File_SearchOrder", "DocLocSearchOrder.Name", "Search order");
ZYLImplementFileDocLocator(ZYLFileDocOWQUserExit, "File_OWQUSEREXIT", "DocLocOWQUserExit.Name", "OWQ UserExit");

ZYLBindInterface(ZYLIDocLocator, ZYLFileDocLocFeat);
ZYLBindInterface(ZYLIDocLocator, ZYLFileDocLocStorageName);
ZYLBindInterface(ZYLIDocLocator, ZYLFileDocLocCurrentDir);
ZYLBindInterface(ZYLIDocLocator, ZYLFileDocLocRelativeDir);
ZYLBindInterface(ZYLIDocLocator, ZYLFileDocLocSearchOrder);

ZYLBaseUnknown* CreateTIEZYLIDocLocatorZYLFileDocOWQUserExit(ZYLBaseUnknown* iTarget) {
  return ZYLMakeTie<TIEZYLIDocLocator, ZYLFileDocOWQUserExit>(iTarget);
}

namespace {
// The identifier text of a file-environment identifier.
HRESULT FilePathOf(ZYLIDocId* iId, ZYLUnicodeString& oPath) {
  if (!iId) return E_FAIL;
  ZYLIDocEnvironment_var environment;
  HRESULT rc = iId->GetDocEnvironment(environment.Out());
  if (FAILED(rc) || !environment) return FAILED(rc) ? rc : E_FAIL;
  ZYLBaseUnknown* object = environment->GetImpl(0);
  // Identifiers of another kind of environment need not be file paths, so they are refused.
  if (!object || !object->IsAKindOf("File")) return E_FAIL;
  return iId->GetIdentifier(oPath);
}

HRESULT PointedPath(ZYLIDocLink* iLink, ZYLUnicodeString& oPath) {
  if (!iLink) return E_FAIL;
  ZYLIDocId_var id;
  HRESULT rc = iLink->GetPointedDocId(id.Out());
  if (FAILED(rc) || !id) return FAILED(rc) ? rc : E_FAIL;
  return FilePathOf(id, oPath);
}

HRESULT PointingPath(ZYLIDocLink* iLink, ZYLUnicodeString& oPath) {
  if (!iLink) return E_FAIL;
  ZYLIDocDescriptor_var descriptor;
  HRESULT rc = iLink->GetPointingDocDescriptor(descriptor.Out());
  if (FAILED(rc) || !descriptor) return FAILED(rc) ? rc : E_FAIL;
  ZYLIDocId_var id;
  rc = descriptor->GetDocId(id.Out());
  if (FAILED(rc) || !id) return FAILED(rc) ? rc : E_FAIL;
  return FilePathOf(id, oPath);
}

// Leaves both outputs unchanged when the path cannot be split, so callers pass in empty strings
// and can test for them.
void SplitFile(const ZYLUnicodeString& iPath, std::string& oFolder, std::string& oFile) {
  char folder[ZYLMaxPath];
  char file[ZYLMaxPath];
  if (ZYLSplitPath(iPath.ConvertToChar(), folder, file) == 0) {
    oFolder = folder;
    oFile = file;
  }
}

HRESULT Existing(const std::string& iPath, ZYLUnicodeString& oPath) {
  if (iPath.empty() || !LinkExistUnicodeName(iPath.c_str())) return E_FAIL;
  oPath = ZYLUnicodeString(iPath.c_str());
  return S_OK;
}

// The user-exit function, looked for once per process.
bool gUserExitFetched = false;
ZYLUserExitLocateFunction gUserExit = nullptr;

// Gives null when the setting, the library name or the entry point is missing, and remembers that
// as well: the setting is not read again until ZYLResetUserExitLocator is called.
ZYLUserExitLocateFunction UserExit() {
  if (gUserExitFetched) return gUserExit;
  gUserExitFetched = true;
  ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("SymbolicLinks");
  ZYLString library;
  if (!settings || settings->ReadSetting("UserExitLibrary", &library) <= 0 || !library.CastToCharPtr() ||
      !*library.CastToCharPtr())
    return nullptr;
  void* address = nullptr;
  if (ZYLGetEntryPoint(library.CastToCharPtr(), ZYLUserExitEntryPoint, &address) == 0 && address)
    gUserExit = reinterpret_cast<ZYLUserExitLocateFunction>(address);
  return gUserExit;
}
}  // namespace

void ZYLResetUserExitLocator() {
  gUserExitFetched = false;
  gUserExit = nullptr;
}

HRESULT ZYLFileDocLocator::GetName(ZYLUnicodeString& oName) {
  oName = ZYLGetNLSResourceFromKey(_key, _defaultName);
  return S_OK;
}

HRESULT ZYLFileDocLocator::RetrieveDocDescriptor(ZYLIDocLink* iLink, ZYLIDocDescriptor** oDescriptor) {
  if (oDescriptor) *oDescriptor = nullptr;
  if (!oDescriptor) return E_FAIL;
  ZYLUnicodeString path;
  // This call is what differs between the locators. Its error goes straight back, with
  // *oDescriptor already null.
  HRESULT rc = FindPath(iLink, path);
  if (FAILED(rc)) return rc;
  return ZYLGetDocDescriptorFromStorageName(path, oDescriptor);
}

HRESULT ZYLFileDocLocFeat::FindPath(ZYLIDocLink* iLink, ZYLUnicodeString& oPath) {
  ZYLUnicodeString pointed;
  if (FAILED(PointedPath(iLink, pointed))) return E_FAIL;
  const std::string& text = pointed.Std();
  // The length test comes first because size() - 4 would wrap around on a shorter text and make
  // substr throw. For "x.feat" the type test sees "feat".
  if (text.size() < 4 || IsCatalogType(text.substr(text.size() - 4).c_str()) != S_OK) return E_FAIL;
  // Only the folders of ZYLGraphicPath are searched, by the file name: a
  // catalog that lies only at its stored path is not found.
  return ZYLFindCatalogInGraphicPath(pointed, oPath) ? S_OK : E_FAIL;
}

HRESULT ZYLFileDocLocStorageName::FindPath(ZYLIDocLink* iLink, ZYLUnicodeString& oPath) {
  ZYLUnicodeString pointed;
  if (FAILED(PointedPath(iLink, pointed))) return E_FAIL;
  return Existing(pointed.Std(), oPath);
}

HRESULT ZYLFileDocLocCurrentDir::FindPath(ZYLIDocLink* iLink, ZYLUnicodeString& oPath) {
  ZYLUnicodeString pointing, pointed;
  // The two results are not looked at here; what decides is whether a file name of the pointed
  // document came out.
  PointingPath(iLink, pointing);
  PointedPath(iLink, pointed);
  std::string pointingFolder, pointingFile, pointedFolder, pointedFile;
  SplitFile(pointing, pointingFolder, pointingFile);
  SplitFile(pointed, pointedFolder, pointedFile);
  if (pointedFile.empty()) return E_FAIL;
  char candidate[ZYLMaxPath];
  // The pointed file is looked for beside the pointing one: when "/new/a.Asm" points to
  // "/old/b.Part", the candidate is "/new/b.Part".
  if (ZYLMakePath(pointingFolder.c_str(), pointedFile.c_str(), candidate) != 0) return E_FAIL;
  return Existing(candidate, oPath);
}

// Finds documents that were moved together. The path from the pointing document's stored name to
// the pointed document is applied to its current name: stored "/old/p/a.Asm", pointed
// "/old/q/b.Part" and current "/new/p/a.Asm" lead to "/new/q/b.Part".
HRESULT ZYLFileDocLocRelativeDir::FindPath(ZYLIDocLink* iLink, ZYLUnicodeString& oPath) {
  if (!iLink) return E_FAIL;
  ZYLIDocDescriptor_var descriptor;
  if (FAILED(iLink->GetPointingDocDescriptor(descriptor.Out())) || !descriptor) return E_FAIL;
  ZYLUnicodeString pointing;
  ZYLDocument* document = nullptr;
  ZYLIDocId_var id;
  // The order matters: the first call fills id before it is read. FilePathOf serves as a check
  // that the pointing document belongs to a file environment; its text is not used afterwards.
  const bool ok = SUCCEEDED(descriptor->GetDocId(id.Out())) && id && SUCCEEDED(FilePathOf(id, pointing)) &&
                  SUCCEEDED(descriptor->GetDocument(&document)) && document;
  if (!ok) return E_FAIL;
  ZYLIPointedSymbols_var table(document);
  ZYLISymbolProperty_var own;
  if (!table || FAILED(table->GetOwnSymbolProperty(*own.Out())) || !own) return E_FAIL;
  const ZYLUnicodeString current = GetFileFromName_B(own->GetName_B());
  const ZYLUnicodeString stored = GetFileFromName_B(own->GetStoredName_B());
  ZYLUnicodeString pointed;
  if (FAILED(PointedPath(iLink, pointed)) || stored.IsEmpty()) return E_FAIL;
  ZYLUnicodeString relative, moved;
  if (GetRelatPath(stored, pointed, relative) != S_OK || GetAbsolutPath(current, relative, moved) != S_OK)
    return E_FAIL;
  return Existing(moved.Std(), oPath);
}

HRESULT ZYLFileDocLocSearchOrder::FindPath(ZYLIDocLink* iLink, ZYLUnicodeString& oPath) {
  ZYLUnicodeString pointed;
  if (FAILED(PointedPath(iLink, pointed))) return E_FAIL;
  int found = 0;
  // The flag tells whether the search succeeded, so oPath counts only when S_OK is returned.
  StorageToSearchOrder(pointed, oPath, found);
  return found ? S_OK : E_FAIL;
}

HRESULT ZYLFileDocOWQUserExit::FindPath(ZYLIDocLink* iLink, ZYLUnicodeString& oPath) {
  ZYLUnicodeString pointed;
  HRESULT rc = PointedPath(iLink, pointed);
  if (FAILED(rc)) return rc;
  ZYLUserExitLocateFunction function = UserExit();
  if (!function) return E_FAIL;
  ZYLListValZYLString folders;
  GetSearchOrder(folders);
  // The copies are all made before a pointer is taken: a growing vector moves its strings, which
  // would leave earlier pointers dangling. The function takes char*, so it gets these copies and
  // not the list's own text.
  std::vector<std::string> copies;
  for (const ZYLString& folder : folders) copies.emplace_back(folder.CastToCharPtr());
  std::vector<char*> array;
  for (std::string& copy : copies) array.push_back(copy.data());
  // Without folders the function gets a count of 0 and a null array.
  char* found = function(static_cast<int>(array.size()), array.empty() ? nullptr : array.data(), pointed.ConvertToChar());
  if (!found) return E_FAIL;
  oPath = ZYLUnicodeString(found);
  // The user function must allocate its result with malloc or a relative of it, because the result
  // is released with free here.
  std::free(found);
  return S_OK;
}
