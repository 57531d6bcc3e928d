/*
 * Keeps one registered object per file path and ties each to the directory object of its folder.
 * Create looks the file up first and builds it only when that fails; the constructors then take a
 * reference on the father and enter the object in a shared static list, which Find walks. remove
 * undoes both steps. A hook set at load time lets the session empty the file list, then the
 * directory list.
 */
#include "ZYLTechnoFile.h"

#include "ZYLMetaClass.h"
#include "ZYLSession.h"
#include "ZYLTechnoDir.h"
#include "ZYLTechnoPaths.h"
#include "ZYLTechnoTrace.h"

ZYLImplementClass(ZYLTechnoFile, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");

ZYLRawCollPV* ZYLTechnoFile::_TechnoFileList = nullptr;

// Builds an unregistered object, on which remove returns at once.
ZYLTechnoFile::ZYLTechnoFile() = default;

ZYLTechnoFile::ZYLTechnoFile(const ZYLString& iPath) : _completePath(iPath) {
  ZYLString folder, last;
  ZYLTechnoCutPath(iPath, folder, last);
  _name = last;
  if (folder.GetLengthInByte() > 0) {
    _father = ZYLTechnoDir::Create(folder);
    _father->AddRef();
  }
  Register();
}

ZYLTechnoFile::ZYLTechnoFile(const ZYLString& iName, ZYLTechnoDir* iFather) : _name(iName), _father(iFather) {
  if (_father) _father->AddRef();
  _completePath = ZYLTechnoJoinPath(_father ? _father->GetCompletePath() : ZYLString(), iName);
  Register();
}

ZYLTechnoFile::~ZYLTechnoFile() {
  if (_father) _father->Release();
}

void ZYLTechnoFile::Register() {
  _registered = true;
  if (!_TechnoFileList) _TechnoFileList = new ZYLRawCollPV;
  // The list stores a bare pointer and adds no reference: the one from creation now counts as the
  // registry's, and remove releases it.
  _TechnoFileList->Append(this);
}

ZYLTechnoFile* ZYLTechnoFile::Create(const ZYLString& iPath) {
  if (ZYLTechnoFile* found = Find(iPath)) {
    ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n    ZYLTechnoFile::Create l'objet existe deja %s\n ",
                        found->GetName().CastToCharPtr());
    // Returned without an AddRef, like a new object below, so a caller that keeps the pointer must
    // add its own reference.
    return found;
  }
  ZYLString folder, last;
  ZYLTechnoCutPath(iPath, folder, last);
  ZYLTechnoDir* father = folder.GetLengthInByte() > 0 ? ZYLTechnoDir::Create(folder) : nullptr;
  return new ZYLTechnoFile(last, father);
}

ZYLTechnoFile* ZYLTechnoFile::Create(const ZYLString& iName, ZYLTechnoDir* iFather) {
  if (ZYLTechnoFile* found = Find(iName, iFather)) {
    ZYLTechnoTracePrint(ZYLTechnoTraceServices, "\n    ZYLTechnoFile::Create l'objet existe deja %s\n ",
                        found->GetName().CastToCharPtr());
    return found;
  }
  return new ZYLTechnoFile(iName, iFather);
}

ZYLTechnoFile* ZYLTechnoFile::Find(const ZYLString& iPath) {
  if (!_TechnoFileList) return nullptr;
  for (void* item : *_TechnoFileList) {
    auto* file = static_cast<ZYLTechnoFile*>(item);
    if (file->IsNamed(iPath)) return file;
  }
  return nullptr;
}

ZYLTechnoFile* ZYLTechnoFile::Find(const ZYLString& iName, ZYLTechnoDir* iFather) {
  if (!_TechnoFileList) return nullptr;
  for (void* item : *_TechnoFileList) {
    auto* file = static_cast<ZYLTechnoFile*>(item);
    // Fathers are compared by address, so a null iFather finds only files without a folder.
    if (file->_father == iFather && file->_name == iName) return file;
  }
  return nullptr;
}

// Takes entry 1 each turn because remove shrinks the list, and tests the pointer again because
// remove deletes the list with its last entry.
void ZYLTechnoFile::RemoveAll() {
  while (_TechnoFileList && _TechnoFileList->Size() > 0) static_cast<ZYLTechnoFile*>((*_TechnoFileList)[1])->remove();
}

void ZYLTechnoFile::remove() {
  if (!_registered) return;
  _registered = false;
  if (_father) {
    _father->Release();
    // Cleared so that the destructor does not release the father a second time.
    _father = nullptr;
  }
  if (_TechnoFileList) {
    _TechnoFileList->RemoveValue(this);
    if (_TechnoFileList->Size() == 0) {
      delete _TechnoFileList;
      _TechnoFileList = nullptr;
    }
  }
  // Must stay last, since it may destroy the object.
  Release();
}

ZYLBaseUnknown* CreateTechnoFile(const ZYLString& iPath, const IID& iIID) {
  return ZYLTechnoQuery(ZYLTechnoFile::Create(iPath), iIID);
}

ZYLBaseUnknown* CreateTechnoFile(const ZYLString& iPath, const char* iIntfName) {
  return ZYLTechnoQuery(ZYLTechnoFile::Create(iPath), iIntfName);
}

ZYLBaseUnknown* FindTechnoFile(const ZYLString& iPath, const char* iIntfName) {
  return ZYLTechnoQuery(ZYLTechnoFile::Find(iPath), iIntfName);
}

void RemoveAllTechnoFileDir() {
  ZYLTechnoFile::RemoveAll();
  ZYLTechnoDir::RemoveAll();
}

namespace {
// The session's destructor empties the registries through this hook, set
// while the library is loaded.
struct SessionCleanupHook {
  SessionCleanupHook() { ZYLSetTechnoCleanupHook(&RemoveAllTechnoFileDir); }
  // Unset at unload, so that the session does not call into a library that is gone.
  ~SessionCleanupHook() { ZYLSetTechnoCleanupHook(nullptr); }
};
const SessionCleanupHook gSessionCleanupHook;
}  // namespace
