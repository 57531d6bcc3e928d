/*
 * Creates or loads the root container of a document and resolves the file names and record numbers
 * needed for that. Creation makes a container plug without a father, while loading turns a name
 * into an origin, finds or reads the model and takes its master entity. Both paths add the
 * container to the document and then query the requested interface; a document that already has
 * containers answers its first one instead. The origin functions check paths on disk, with blanks
 * as given or substituted, under a search policy. The remaining functions find the compound
 * container below the root and bind an interface to a record number.
 */
#include "ZYLMORootContainer.h"

#include "ZYLDocument.h"
#include "ZYLFileServices.h"
#include "ZYLLinkServices.h"
#include "ZYLMOBinaryNames.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORoutines.h"
#include "ZYLMOSaveLoad.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

const char* const kMORootContainerContainerName = "ZYLIContainer";
constexpr std::string_view kFilePrefix = "FILE:";
constexpr std::string_view kDbmsPrefix = "DBMS:";
constexpr std::string_view kIstoPrefix = "ISTO:";
constexpr std::string_view kHttpPrefix = "http://";
constexpr std::string_view kLgxMarker = "<ZYLNGX>";
constexpr char kPathSeparator = '/';
// The read errors that keep their own message key ("ERR_0" and the number).
constexpr int kOwnKeyErrors[] = {206, 286, 927};

// Fields of a database key after "DBMS:": offset in the name and length;
// each but the last is followed by its separator.
struct DbmsField {
  size_t _offset;
  size_t _length;
  char _separator;
};
// Each offset is the previous field's end plus one separator: 5+8=13 holds '/', so the next field
// starts at 14. The last field ends at 58, the shortest length accepted, and the four fields pack
// into 50 characters.
constexpr DbmsField kDbmsFields[] = {{5, 8, '/'}, {14, 8, '.'}, {23, 18, ':'}, {42, 16, ';'}};

// substr shortens the count to what the text holds, so a text shorter than the prefix compares
// unequal instead of failing.
bool StartsWith(std::string_view iText, std::string_view iPrefix) { return iText.substr(0, iPrefix.size()) == iPrefix; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool Exists(const std::string& iPath) { return _access(iPath.c_str(), 0) == 0; }

// The path exists as given or with its blanks substituted.
bool ExistsAnyForm(const std::string& iPath) {
  return Exists(iPath) || Exists(substitute_special_characters(iPath.c_str()));
}

std::string Join(const std::string& iDirectory, const std::string& iFile) {
  return iDirectory + kPathSeparator + iFile;
}

// The packed database origin, or empty when the key is not of the form.
std::string PackDbmsKey(std::string_view iName) {
  std::string packed;
  packed.reserve(ZYLMODbmsOriginLength);
  for (const DbmsField& field : kDbmsFields) {
    const size_t end = field._offset + field._length;
    if (iName.size() < end) return {};
    // The last field may also end the name.
    const bool last = &field == &kDbmsFields[std::size(kDbmsFields) - 1];
    // When the name stops exactly at the field's end, only the last field is accepted. Otherwise
    // the character there must be the separator, so a 58-character name passes and a longer one
    // needs ';' at index 58.
    if (iName.size() == end ? !last : iName[end] != field._separator) return {};
    packed.append(iName.substr(field._offset, field._length));
  }
  return packed;
}

bool IsOuterStoreName(std::string_view iName) {
  return StartsWith(iName, kIstoPrefix) || StartsWith(iName, kHttpPrefix) || StartsWith(iName, kDbmsPrefix);
}

// The first of the document's containers, queried by the interface name.
ZYLBaseUnknown* FirstContainer(ZYLDocument* iDocument, const char* iInterfaceName) {
  const ZYLListPtrZYLIContainer& containers = iDocument->ListContainer();
  if (containers.Size() == 0) return nullptr;
  // The container list is indexed from 1.
  ZYLIContainer* first = containers[1];
  void* out = nullptr;
  if (!first || !iInterfaceName || FAILED(first->QueryInterface(iInterfaceName, &out))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(out);
}

void TraceNullQuery(const char* iWhere) {
  ZYLOMTrace(TraceOMZylmo, "\n Null QueryInterface result for %s...", iWhere);
  ZYLOMTrace(TraceOMZylmo, "\n Check VELDT_DICTIONARY or dicos...");
}

// The session's current document, put back when the scope ends.
class CurrentDocumentScope {
 public:
  // The previous document is saved in the initializer, before the body replaces it.
  explicit CurrentDocumentScope(ZYLDocument* iDocument) : _previous(ZYLSession::GetCurrentDoc()) {
    ZYLSession::SetCurrentDoc(iDocument);
  }
  ~CurrentDocumentScope() { ZYLSession::SetCurrentDoc(_previous); }
  CurrentDocumentScope(const CurrentDocumentScope&) = delete;
  CurrentDocumentScope& operator=(const CurrentDocumentScope&) = delete;

 private:
  ZYLDocument* _previous;
};

}  // namespace

// ---------------------------------------------------------------------------
// Root containers.
// ---------------------------------------------------------------------------

ZYLBaseUnknown* ZYLMOCreateRootContainer(ZYLDocument* iDocument, const char* iType, const char* iInterfaceName,
                                         const char* iSuperType) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLMOCreateRootContainer.");
  if (!iDocument) return nullptr;
  // A document gets one root only: a second call makes nothing, ignores iType and answers the
  // existing container.
  if (iDocument->ListContainer().Size() > 0) return FirstContainer(iDocument, iInterfaceName);
  // The document stays current throughout the creation, and each later return puts the previous
  // one back.
  CurrentDocumentScope current(iDocument);
  ZYLMOPlug* plug = ZYLMOPlug::CreateContainer(iType, nullptr, 1, iSuperType);
  if (!plug) {
    ZYLOMTrace(TraceOMZylmo, "\n ZYLMOContainer creation failed...");
    return nullptr;
  }
  {
    // The inner block ends this reference as soon as the document has received the container.
    ZYLIContainer_var container(plug);
    iDocument->AddContainerToDocument(container);
  }
  // This reference is the caller's on success. It is taken after the container has joined the
  // document.
  ZYLBaseUnknown* root = ZYLMOQueryByName(plug, iInterfaceName);
  if (!root) {
    TraceNullQuery("ZYLMOCreateRootContainer");
    return nullptr;
  }
  if (ZYLITime_var time(root); time) time->SetTimeStamp(ZYLTime());
  if (ZYLIFactoryOfContainers_var factory(root); factory) {
    // The compound container's returned reference is not needed and is released at once. A root
    // without the factory interface, or a factory that answers null, is still returned as a valid
    // result.
    if (ZYLBaseUnknown* compound = factory->CreateContainer(ZYLMOCompoundContType, kMORootContainerContainerName, ""))
      compound->Release();
  }
  return root;
}

ZYLBaseUnknown* ZYLMOLoadRootContainer(ZYLDocument* iDocument, const char* iName, unsigned char,
                                       const char* iInterfaceName) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLMOLoadRootContainer.");
  if (!iDocument) return nullptr;
  if (iDocument->ListContainer().Size() > 0) return FirstContainer(iDocument, iInterfaceName);
  if (!iName || !*iName) return nullptr;
  std::string_view name(iName);
  // The marker is stripped and what follows skips the form test below: "<ZYLNGX>a.model" is used
  // as "a.model". Unmarked names must begin with a known prefix, a slash, a backslash or an ASCII
  // letter, so "1.model" is refused.
  if (StartsWith(name, kLgxMarker)) {
    name.remove_prefix(kLgxMarker.size());
  } else if (!(StartsWith(name, kFilePrefix) || StartsWith(name, kDbmsPrefix) || StartsWith(name, kHttpPrefix) ||
               name[0] == '/' || name[0] == '\\' || IsAsciiLetter(name[0]))) {
    return nullptr;
  }
  const std::string used(name);
  std::string origin;
  // This policy accepts only an existing file at the path given; the link path is not searched.
  ZYLMOGetModelOrigin(used.c_str(), origin, ZYLMOGivenPathIfExists);
  // No origin, or one in a database or behind a network scheme, which no
  // store of this system reaches.
  if (origin.empty() || IsOuterStoreName(used)) {
    ZYLMOSetSaveLoadError(ZYLMOErrNoStore, "ERR_6077", ZYLMOSaveLoadCatalog);
    return nullptr;
  }

  ZYLMOEntity* top = nullptr;
  int error = 0;
  // The file is read only when gimsearch yields no entity for the origin, so a model it finds is
  // reused. In that case error stays 0.
  if (gimsearch(origin.c_str(), top) != 0 || !top) gimread(origin.c_str(), top, error);
  ZYLMOModel* model = top ? top->IsOfModel() : nullptr;
  if (error != 0 || !model) {
    ZYLOMTrace(TraceOMZylmo, "\n **** ERREUR DANS LA LECTURE DE MODEL IER=%d", error);
    // A listed error keeps its number: 206 is reported as 206 with key "ERR_0206". Any other one,
    // including a null model with error 0, is reported as ZYLMOErrUnstream with key "ERR_1127".
    const bool ownKey = std::find(std::begin(kOwnKeyErrors), std::end(kOwnKeyErrors), error) != std::end(kOwnKeyErrors);
    const uint32_t number = ownKey ? static_cast<uint32_t>(error) : ZYLMOErrUnstream;
    const std::string key = "ERR_0" + std::to_string(number);
    ZYLMOSetSaveLoadError(number, ownKey ? key.c_str() : "ERR_1127", ZYLMOSaveLoadCatalog);
    return nullptr;
  }

  ZYLMOEntity* entity = top;
  int flag = 0;
  int master = 0;
  int work[2] = {0, 0};
  // When gisfws answers 0, the master record it gives replaces the top entity as the root. Any
  // other answer leaves the top entity in place.
  if (gisfws(model, flag, master, work) == 0) {
    entity = model->EntityFromJele(master);
    if (!entity) {
      ZYLOMTrace(TraceOMZylmo, "\n Null WS MASTER for LGX model to load...ZYLMOLoadRootContainer failed..");
      return nullptr;
    }
  }
  ZYLMOPlug* plug = entity->GetPlug();
  if (!plug) {
    ZYLOMTrace(TraceOMZylmo, "\n Null ZYLMOPlug for loaded model.....ERROR.");
    return nullptr;
  }
  {
    ZYLIContainer_var container(plug);
    iDocument->AddContainerToDocument(container);
  }
  ZYLBaseUnknown* root = ZYLMOQueryByName(plug, iInterfaceName);
  if (!root) TraceNullQuery("ZYLMOLoadRootContainer");
  return root;
}

// ---------------------------------------------------------------------------
// Origins.
// ---------------------------------------------------------------------------

int ZYLMOGetModelOrigin(const char* iName, std::string& oOrigin, SearchPolicy iPolicy) {
  // The value returned is the length of the whole name as given, prefix included, and not that of
  // the origin; 0 means that no origin was found. "FILE:C:\data\a.model" can give
  // "C:/data/a.model" with a return of 20.
  oOrigin.clear();
  if (!iName) return 0;
  std::string_view name(iName);
  const int length = static_cast<int>(name.size());
  // These names are copied unchanged, prefix included, without any look at the disk.
  if (StartsWith(name, kIstoPrefix) || StartsWith(name, kHttpPrefix)) {
    oOrigin = name;
    return length;
  }
  if (StartsWith(name, kDbmsPrefix)) {
    oOrigin = PackDbmsKey(name);
    return oOrigin.empty() ? 0 : length;
  }
  if (StartsWith(name, kFilePrefix)) name.remove_prefix(kFilePrefix.size());

  std::string path(name);
  // Separators are unified first so that one search for the last '/' splits both path styles.
  for (char& c : path)
    if (c == '\\') c = kPathSeparator;
  const size_t cut = path.rfind(kPathSeparator);
  // Kept apart from the directory text because "/a.model" has a directory that is empty. Joining
  // it gives "/a.model" again, whereas a bare "a.model" must not gain the slash.
  const bool hasDirectory = cut != std::string::npos;
  const std::string file = hasDirectory ? path.substr(cut + 1) : path;
  const std::string given = hasDirectory ? path.substr(0, cut) : std::string();
  // A name that ends in a separator, or has nothing after "FILE:", designates no file.
  if (file.empty()) return 0;

  std::string directory;
  bool found = false;
  // The policy sets the order of the tries. This one asks the link path first and falls back to
  // the given path below.
  if (iPolicy == ZYLMOLinkPathThenGivenPath) {
    ZYLMOSearchMemberInFileLinkPath(file.c_str(), directory);
    found = !directory.empty();
  }
  // Under this policy the directory is accepted without an existence check, so a file not yet
  // written still gets an origin.
  if (iPolicy == ZYLMOGivenDirectory) {
    directory = given;
    found = true;
  } else if (!found && hasDirectory && ExistsAnyForm(Join(given, file))) {
    directory = given;
    found = true;
  }
  // The reverse order: the link path is asked only after the given path has failed, or when the
  // name has no directory.
  if (iPolicy == ZYLMOGivenPathThenLinkPath && !found) {
    ZYLMOSearchMemberInFileLinkPath(file.c_str(), directory);
    found = !directory.empty();
  }
  if (!found) return 0;
  // A bare file name taken as given stays bare: joined to an empty
  // directory it would name a file at the root.
  oOrigin = (iPolicy == ZYLMOGivenDirectory && !hasDirectory) ? file : Join(directory, file);
  return length;
}

int ZYLMOGetModelOrigin(const char* iName, char* oOrigin, size_t iSize, SearchPolicy iPolicy) {
  if (!oOrigin || iSize == 0) return 0;
  // The buffer is made an empty string first, so a failure never leaves old text in it.
  oOrigin[0] = '\0';
  std::string origin;
  const int length = ZYLMOGetModelOrigin(iName, origin, iPolicy);
  // The terminating null needs room too: a 15-character origin takes a buffer of 16. A smaller one
  // gives 0 and no partial text.
  if (length == 0 || origin.size() + 1 > iSize) return 0;
  std::memcpy(oOrigin, origin.c_str(), origin.size() + 1);
  return length;
}

void ZYLMOSearchMemberInFileLinkPath(const char* iFileName, std::string& oDirectory) {
  oDirectory.clear();
  if (!iFileName || !*iFileName) return;
  // The folders of "FileLinkPath" by the object modeler's one rule (the
  // platform keeps the repository once made).
  for (const std::string& directory : ZYLGetFileLinkPathFolders()) {
    // Folders are tried in list order and the first match wins. Only the directory is answered; it
    // does not tell whether the file matched with its blanks or with the substitutes.
    if (ExistsAnyForm(Join(directory, iFileName))) {
      oDirectory = directory;
      return;
    }
  }
}

// Each blank becomes one character, so the length is unchanged; null gives an empty string.
std::string substitute_special_characters(const char* iText) {
  std::string text = iText ? iText : "";
  for (char& c : text)
    if (c == ' ') c = static_cast<char>(ZYLMOBlankSubstitute);
  return text;
}

int substitute_special_characters(const char* iText, char* oBuffer, size_t iSize) {
  const std::string text = substitute_special_characters(iText);
  // A null or too small buffer is left untouched and gives -1; 0 means that the text and its
  // terminator were copied.
  if (!oBuffer || text.size() + 1 > iSize) return -1;
  std::memcpy(oBuffer, text.c_str(), text.size() + 1);
  return 0;
}

// ---------------------------------------------------------------------------
// Compound container and binding by record number.
// ---------------------------------------------------------------------------

ZYLIContainer_var FindCompoundContainer(ZYLDocument* iDocument) {
  ZYLOMTrace(TraceOMZylmo, "\n FindCompoundContainer.");
  ZYLIContainer_var answer;
  if (!iDocument) return answer;
  // The root is adopted, so the reference obtained here ends with this function.
  ZYLIContainer_var root(iDocument->GetRootContainer(kMORootContainerContainerName), ZYLAdopt);
  if (!root) return answer;
  ZYLMembersHolder members(root->ListMembers(kMORootContainerContainerName));
  if (!members) return answer;
  // The loop stops at the first match, since a filled answer ends the condition. Without a match
  // the empty answer is returned.
  for (uint32_t i = 0; i < members->length() && !answer; ++i) {
    ZYLBaseUnknown* member = (*members)[i];
    // The kind is tested on the implementation because the member listed is only an interface on
    // it; the answer is then queried from the member itself.
    ZYLBaseUnknown* impl = member ? member->GetImpl(0) : nullptr;
    if (!impl) continue;
    ZYLOMTrace(TraceOMZylmo, "\n --> type of container found under root container: %s ",
               impl->IsA() ? impl->IsA() : "");
    if (impl->IsAKindOf(ZYLMOCompoundContType)) answer = ZYLIContainer_var(member);
  }
  return answer;
}

ZYLBaseUnknown* ZYLMOBindInterface(int iJele, const IID& iIID, uintptr_t iModelNumber) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLMOBindInterface.");
  auto* model = reinterpret_cast<ZYLMOModel*>(iModelNumber);
  // The number is a model's address in integer form. It is checked before use, and when the check
  // fails the current model takes its place, so the record number is then looked up there.
  if (!ZYLMOModel::CheckAdress(model)) model = gimcur();
  ZYLMOEntity* entity = model ? model->EntityFromJele(iJele) : nullptr;
  if (!entity) {
    ZYLOMTrace(TraceOMZylmo, "\n Null ZYLMOEntity from given jele...ZYLMOBindInterface failed... jele= %d", iJele);
    return nullptr;
  }
  ZYLMOPlug* plug = entity->GetPlug();
  if (!plug) {
    ZYLOMTrace(TraceOMZylmo, "\n Null ZYLMOPlug from given jele's ZYLMOEntity...ZYLMOBindInterface failed...");
    return nullptr;
  }
  void* out = nullptr;
  // A successful query hands its reference straight to the caller, so nothing is released here.
  if (FAILED(plug->QueryInterface(iIID, &out)) || !out) {
    ZYLOMTrace(TraceOMZylmo, "\n Null QueryInterface result for ZYLMOBindInterface...");
    return nullptr;
  }
  return static_cast<ZYLBaseUnknown*>(out);
}

ZYLBaseUnknown* ZYLMOBindInterface(int iJele, const char* iInterfaceName, uintptr_t iModelNumber) {
  // The base of every object answers with the object itself.
  if (iInterfaceName && std::strcmp(iInterfaceName, ZYLBaseUnknown::ClassName()) == 0)
    return ZYLMOBindInterface(iJele, IID_ZYLBaseUnknown, iModelNumber);
  // The name is turned into an interface identifier through its meta object. A null or unknown
  // name, or one without an identifier, gives null before any model is consulted.
  ZYLMetaClass* meta = iInterfaceName ? QueryMetaObject(iInterfaceName) : nullptr;
  if (!meta || !meta->GetClassId()) return nullptr;
  return ZYLMOBindInterface(iJele, *meta->GetClassId(), iModelNumber);
}
