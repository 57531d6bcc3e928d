/*
 * Lets a link path step through a file, up to its folder or into the root container of its
 * document. ListNamedObjects gathers these objects, at most two, GetName gives each its step name,
 * and GetObjectFromNameOnly combines them: it lists, names each entry and keeps the one whose name
 * matches. FindDocument supplies the document and may open it, so a mere listing can load a file.
 * The overloads that take an interface name turn it into an identifier and forward.
 */
#include "ZYLTechnoFileExt.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLDictionary.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLLinkServices.h"
#include "ZYLMetaClass.h"
#include "ZYLNameServices.h"
#include "ZYLTechnoDir.h"
#include "ZYLTechnoFile.h"
#include "ZYLTechnoPaths.h"
#include "ZYLTechnoTrace.h"

ZYLImplementClass(ZYLTechnoFileExt, ZYLTechnoDirExt, ZYLDataExtension, "ZYLTechnoFile", "ObjectModelerBase");
ZYLBindInterface(ZYLITechnoLinkable, ZYLTechnoFileExt);

namespace {
constexpr const char* kRootContainerName = "RootContainer";

// True while the defaults of the bind parameters forbid loading documents
// to solve links.
bool LoadingForbidden() {
  // Without parameters the answer is false, so loading goes ahead.
  const ZYLIBindParameters_var parameters = ZYLParametersOrDefaults(nullptr);
  return parameters && parameters->Get(NoLoad) == 1;
}
}  // namespace

ZYLTechnoFileExt::ZYLTechnoFileExt() : _protocolName("default") {}
ZYLTechnoFileExt::~ZYLTechnoFileExt() = default;

void ZYLTechnoFileExt::GetProtName(ZYLUnicodeString& oProt) { oProt = _protocolName; }

void ZYLTechnoFileExt::GetName(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n     -> ZYLTechnoFileExt::GetName de  %s ", ObjectClass());
  oName = ZYLUnicodeString();
  if (!iObject) {
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n     -> ZYLTechnoFileExt::GetName, argument NULL");
    return;
  }
  ZYLTechnoDir* father = FatherDirectory();
  // Compares the implementation behind iObject, since the caller may hold the directory through an
  // interface pointer with another address.
  if (father && iObject->GetImpl(0) == father) {
    oName = ZYLUnicodeString("..");
    return;
  }
  // Nothing checks that the object belongs to this file; the name is enough for listed entries,
  // because ListNamedObjects adds only the parent and the root container.
  oName = ZYLUnicodeString(kRootContainerName);
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n     <- ZYLTechnoFileExt::GetName , nom:  %s ",
                      oName.ConvertToChar());
}

ZYLDocument* ZYLTechnoFileExt::FindDocument() const {
  const ZYLUnicodeString path(CompletePath().CastToCharPtr());
  const ZYLUnicodeString type = GetFileExtensionName(path);
  // Must come before SeekDocument, which may open the file. The type taken from the file extension
  // serves both lookups.
  if (LoadingForbidden()) return FindThroughStorageName(type, path, 0);
  const _SEQUENCE_octet hint =
      ZYLAssembleHint_B(UnicodeToSequence(type), UnicodeToSequence(path), _SEQUENCE_octet(), _SEQUENCE_octet());
  try {
    return SeekDocument(hint, StorageNameFirst, 1);
  } catch (ZYLErrorException& e) {
    // The file cannot be opened as a document: it lists no container.
    if (ZYLError* error = e.Take()) error->Flush();
    return nullptr;
  }
}

// Appends to oList without clearing it and returns only the number added here, from 0 to 2. Each
// entry carries a reference that the caller has to release.
int ZYLTechnoFileExt::ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const IID& iIID) {
  int count = 0;
  ZYLString folder, last;
  ZYLTechnoCutPath(CompletePath(), folder, last);
  if (folder.GetLengthInByte() > 0)
    if (ZYLBaseUnknown* parent = CreateTechnoDir(folder, iIID)) {
      oList.Append(parent);
      ++count;
    }
  ZYLDocument* document = FindDocument();
  if (!document) {
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n    ZYLTechnoFileExt::ListNamedObjects doc NULL");
    // A parent appended above still counts, so a file without a document answers 1, or 0 when no
    // parent was added.
    return count;
  }
  ZYLMetaClass* meta = ZYLTechnoMetaOf(iIID);
  if (!meta) return count;
  if (ZYLBaseUnknown* root = document->GetRootContainer(meta->IsA())) {
    oList.Append(root);
    ++count;
  }
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLTechnoFileExt::ListNamedObjects de  %d ", count);
  return count;
}

int ZYLTechnoFileExt::ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  // A name that gives no identifier lists nothing and leaves oList as it was.
  return iid ? ListNamedObjects(oList, *iid) : 0;
}

ZYLBaseUnknown* ZYLTechnoFileExt::GetObjectFromNameOnly(const ZYLUnicodeString& iName, const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLTechnoFileExt::GetObjectFromNameOnly de    %s ",
                      ObjectClass());
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n ->                     on cherche objet associe a  %s ",
                      iName.ConvertToChar());
  // Answered ahead of the listing, which could open the document just to go up one folder.
  if (iName == ZYLUnicodeString("..")) return GetPreferedSon(iIID);
  ZYLListPtrZYLBaseUnknown named;
  const int count = ListNamedObjects(named, iIID);
  ZYLBaseUnknown* found = nullptr;
  // Each entry except the returned one must be released, so the loop runs on after a match.
  // Looking for "RootContainer" among a parent and a root container, entry 1 is named ".." and
  // released, while entry 2 matches and keeps its reference through the continue. A name such as
  // "x" releases both and gives null.
  for (int i = 1; i <= count && i <= named.Size(); ++i) {
    ZYLBaseUnknown* entry = named[i];
    if (!found) {
      ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n   ZYLTechnoFileExt::GetObjectFromNameOnly, name =  %s ",
                          iName.ConvertToChar());
      ZYLUnicodeString shortName;
      GetName(entry, shortName);
      ZYLTechnoTracePrint(ZYLTechnoTraceExtensions,
                          "\n    ZYLTechnoFileExt::GetObjectFromNameOnly, short_name =  %s ",
                          shortName.ConvertToChar());
      if (shortName == iName) {
        found = entry;
        ZYLTechnoTracePrint(ZYLTechnoTraceExtensions,
                            "\n <- ZYLTechnoFileExt::GetObjectFromNameOnly, on a trouve objet de type:  %s ",
                            ZYLTechnoClassOf(entry));
        continue;
      }
    }
    if (entry) entry->Release();
  }
  return found;
}

ZYLBaseUnknown* ZYLTechnoFileExt::GetObjectFromNameOnly(const ZYLUnicodeString& iName, const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? GetObjectFromNameOnly(iName, *iid) : nullptr;
}
