/*
 * Makes a folder usable as a step in a techno link. Going down, a name is looked for on disk and
 * the entry found becomes a directory or file object; ".." goes to the father directory instead.
 * Going the other way, GetName does not read the disk but checks how the objects are related in
 * memory. Lookups and listings that take an interface name resolve it to an IID and then share the
 * IID versions.
 */
#include "ZYLTechnoDirExt.h"

#include "ZYLDictionary.h"
#include "ZYLFileServices.h"
#include "ZYLMetaClass.h"
#include "ZYLTechnoDir.h"
#include "ZYLTechnoFile.h"
#include "ZYLTechnoPaths.h"
#include "ZYLTechnoTrace.h"

ZYLImplementClass(ZYLTechnoDirExt, ZYLTechnoRootExt, ZYLDataExtension, "ZYLTechnoDir", "ObjectModelerBase");
ZYLBindInterface(ZYLITechnoLinkable, ZYLTechnoDirExt);

// This is the word in front of the colon in links such as "default:FeatCont!N2".
ZYLTechnoDirExt::ZYLTechnoDirExt() : _protocolName("default") {}
ZYLTechnoDirExt::~ZYLTechnoDirExt() = default;

// The object behind the extension may be a directory or a techno file, so both classes are tried.
// The pointer is lent, without a reference; null means a root or an object of another class.
ZYLTechnoDir* ZYLTechnoDirExt::FatherDirectory() const {
  ZYLBaseUnknown* object = GetImpl(0);
  if (auto* dir = dynamic_cast<ZYLTechnoDir*>(object)) return dir->GetFatherDirectory();
  if (auto* file = dynamic_cast<ZYLTechnoFile*>(object)) return file->GetFatherDirectory();
  return nullptr;
}

// The empty path for other objects matters: lookups and listings test for it before they read the
// disk.
ZYLString ZYLTechnoDirExt::CompletePath() const {
  ZYLBaseUnknown* object = GetImpl(0);
  if (auto* dir = dynamic_cast<ZYLTechnoDir*>(object)) return dir->GetCompletePath();
  if (auto* file = dynamic_cast<ZYLTechnoFile*>(object)) return file->GetCompletePath();
  return ZYLString();
}

// The preferred son is the father directory, so following it climbs towards the root. The
// preferred father gives the same answer.
ZYLBaseUnknown* ZYLTechnoDirExt::GetPreferedSon(const IID& iIID) { return ZYLTechnoQuery(FatherDirectory(), iIID); }

ZYLBaseUnknown* ZYLTechnoDirExt::GetPreferedSon(const char* iIntfName) {
  return ZYLTechnoQuery(FatherDirectory(), iIntfName);
}

ZYLBaseUnknown* ZYLTechnoDirExt::GetPreferedFather(const IID& iIID) { return GetPreferedSon(iIID); }

ZYLBaseUnknown* ZYLTechnoDirExt::GetPreferedFather(const char* iIntfName) { return GetPreferedSon(iIntfName); }

void ZYLTechnoDirExt::GetProtName(ZYLUnicodeString& oProt) { oProt = _protocolName; }

void ZYLTechnoDirExt::GetName(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) {
  // Emptied first, so that each exit without a match leaves an empty name.
  oName = ZYLUnicodeString();
  if (!iObject) {
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n   -> ZYLTechnoDirExt::GetName, argument NULL");
    return;
  }
  // Implementations are compared, because the caller may pass a pointer to another interface of
  // the same object.
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  ZYLTechnoDir* father = FatherDirectory();
  if (father && impl == father) {
    oName = ZYLUnicodeString("..");
    return;
  }
  auto* self = dynamic_cast<ZYLTechnoDir*>(GetImpl(0));
  if (impl && impl->IsAKindOf("ZYLTechnoDir")) {
    if (auto* dir = dynamic_cast<ZYLTechnoDir*>(impl)) {
      const ZYLString name = dir->GetName();
      ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n   on recupere dir %s ", name.CastToCharPtr());
      // The name alone is not enough. If this folder is asked about a directory "lib" that lies
      // elsewhere, FindChild answers its own "lib" or null; neither is that object, so no name is
      // given.
      if (self && self->FindChild(name) == dir) {
        oName = ZYLUnicodeString(name.CastToCharPtr());
        return;
      }
    }
  }
  if (impl && impl->IsAKindOf("ZYLTechnoFile")) {
    if (auto* file = dynamic_cast<ZYLTechnoFile*>(impl)) {
      const ZYLString name = file->GetName();
      ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n   on recupere File %s ", name.CastToCharPtr());
      // Files are not looked up with FindChild as directories are; the file itself tells which
      // directory it belongs to.
      if (self && file->GetFatherDirectory() == self) {
        oName = ZYLUnicodeString(name.CastToCharPtr());
        return;
      }
    }
  }
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n   <- ZYLTechnoDirExt::GetName , nom:  %s ", oName.ConvertToChar());
}

ZYLBaseUnknown* ZYLTechnoDirExt::GetObjectFromNameOnly(const ZYLUnicodeString& iName, const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLTechnoDirExt::GetObjectFromNameOnly de    %s ",
                      ObjectClass());
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n ->                     on cherche objet associe a  %s ",
                      iName.ConvertToChar());
  // Answered before the disk is read, so the way up works even when the folder no longer exists.
  if (iName == ZYLUnicodeString("..")) return GetPreferedSon(iIID);
  const ZYLString folder = CompletePath();
  ZYLListValZYLString entries;
  // The empty path is tested first, so the read is not tried without a folder. A non-zero result
  // means that the folder could not be read.
  if (folder.GetLengthInByte() == 0 || ZYLReadDirectory(folder.CastToCharPtr(), nullptr, entries) != 0) {
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "      ZYLTechnoDirExt::GetObjectFromNameOnly, unknown directory");
    return nullptr;
  }
  const ZYLString wanted(iName.Std());
  for (const ZYLString& entry : entries) {
    // Comparing with the entries of the folder limits a step to direct children: a name such as
    // "sub/b.part" equals no entry and finds nothing.
    if (!(entry == wanted)) continue;
    const ZYLString full = ZYLTechnoJoinPath(folder, entry);
    ZYLFileInfo info;
    // The entry can disappear between the reading of the folder and this call; it then counts as
    // not found.
    if (ZYLGetFileInfo(full.CastToCharPtr(), &info) != 0) continue;
    // The mode decides the class of the object. Create answers the registered directory when there
    // is one, so repeated lookups of a folder give the same object.
    if (info._Mode & ZYLFileModeFolder) return ZYLTechnoQuery(ZYLTechnoDir::Create(full), iIID);
    return ZYLTechnoQuery(ZYLTechnoFile::Create(full), iIID);
  }
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLTechnoDirExt::GetObjectFromNameOnly , on ne recupere rien ");
  return nullptr;
}

ZYLBaseUnknown* ZYLTechnoDirExt::GetObjectFromNameOnly(const ZYLUnicodeString& iName, const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? GetObjectFromNameOnly(iName, *iid) : nullptr;
}

// Appends to oList without clearing it and counts only what it adds. With a parent folder and
// three usable entries the answer is 4, parent first. The entries carry references that the caller
// must release.
int ZYLTechnoDirExt::ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const IID& iIID) {
  const ZYLString path = CompletePath();
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLTechnoDirExt::ListNamedObjects de  %s ", ObjectClass());
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n    ZYLTechnoDirExt::ListNamedObjects de nom   %s ",
                      path.CastToCharPtr());
  int count = 0;
  ZYLString folder, last;
  ZYLTechnoCutPath(path, folder, last);
  // The parent comes from the path and not from FatherDirectory, so it is created if it is not
  // registered. A path without a folder part has no parent to list.
  if (folder.GetLengthInByte() > 0)
    if (ZYLBaseUnknown* parent = CreateTechnoDir(folder, iIID)) {
      oList.Append(parent);
      ++count;
    }
  ZYLListValZYLString entries;
  if (path.GetLengthInByte() > 0 && ZYLReadDirectory(path.CastToCharPtr(), nullptr, entries) == 0) {
    for (const ZYLString& entry : entries) {
      const ZYLString full = ZYLTechnoJoinPath(path, entry);
      ZYLFileInfo info;
      if (ZYLGetFileInfo(full.CastToCharPtr(), &info) != 0) continue;
      ZYLBaseUnknown* named =
          (info._Mode & ZYLFileModeFolder) ? CreateTechnoDir(full, iIID) : CreateTechnoFile(full, iIID);
      // An object without the wanted interface is left out, so the list gets no null entries and
      // the count matches what was appended.
      if (!named) continue;
      oList.Append(named);
      ++count;
    }
  }
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLTechnoDirExt::ListNamedObjects de  %d ", count);
  return count;
}

int ZYLTechnoDirExt::ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  // An unknown interface name gives 0 and leaves oList as it was.
  return iid ? ListNamedObjects(oList, *iid) : 0;
}
