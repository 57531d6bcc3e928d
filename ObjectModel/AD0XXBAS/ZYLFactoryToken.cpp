/*
 * Fills and searches two parallel in-memory lists of name pairs, one for factories and one for
 * applications. A list query calls InitFactoryDico while its list is empty; that scans the
 * configured directories and hands each kept file to LecFactoryDico, which constructs a token per
 * entry, and the constructor links the token in. GetToken reads no file and sees just what is
 * already listed. A repeated pair replaces the earlier token, so the order in which files are read
 * decides which one stays.
 */
#include "ZYLFactoryToken.h"

#include "ZYLEnv.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLTrace.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

ZYLFactoryToken* ZYLFactoryToken::_head = nullptr;
ZYLAppliToken* ZYLAppliToken::_head = nullptr;

// ---------------------------------------------------------------------------
// Factory tokens.
// ---------------------------------------------------------------------------

ZYLFactoryToken::ZYLFactoryToken(const ZYLString& iFactory, const ZYLString& iObject)
    : _factory(iFactory), _object(iObject) {
  // Registration happens here, so callers may drop the pointer. Tokens must come from new, because
  // AddToken and RemoveAll delete them.
  AddToken(this);
}

// Copies no names and leaves _listed false, so destroying the copy does not touch the list.
ZYLFactoryToken::ZYLFactoryToken(const ZYLFactoryToken&) {}

// The link and _listed stay as they are: a listed target remains in the list, but GetToken can no
// longer find it because it refuses empty names.
ZYLFactoryToken& ZYLFactoryToken::operator=(const ZYLFactoryToken&) {
  _factory = ZYLString();
  _object = ZYLString();
  return *this;
}

ZYLFactoryToken::~ZYLFactoryToken() {
  // Covers copies and tokens taken out by RemoveToken.
  if (!_listed) return;
  // Unlink this very token (its names may have been emptied by assignment).
  ZYLFactoryToken** link = &_head;
  while (*link && *link != this) link = &(*link)->_next;
  if (*link) *link = _next;
}

// Each destructor moves _head on to the next token, which is what ends the loop.
void ZYLFactoryToken::RemoveAll() {
  while (_head) delete _head;
}

ZYLFactoryToken* ZYLFactoryToken::GetNext() { return _next; }
ZYLFactoryToken* ZYLFactoryToken::GetHead() { return _head; }
ZYLString ZYLFactoryToken::GetFactory() { return _factory; }
ZYLString ZYLFactoryToken::GetObjectW() { return _object; }
void ZYLFactoryToken::SetNext(ZYLFactoryToken* iNext) { _next = iNext; }

// Tokens with the same pair are deleted before iToken is linked; afterwards the search would find
// iToken itself. Pointers to a replaced token become invalid. A token with an empty name is listed
// without any duplicate check.
void ZYLFactoryToken::AddToken(ZYLFactoryToken* iToken) {
  if (!iToken) return;
  while (ZYLFactoryToken* same = GetToken(iToken->_factory, iToken->_object)) delete same;
  iToken->SetNext(_head);
  iToken->_listed = true;
  _head = iToken;
}

ZYLFactoryToken* ZYLFactoryToken::GetToken(const ZYLString& iFactory, const ZYLString& iObject) {
  if (iFactory.IsEmpty() || iObject.IsEmpty()) return nullptr;
  for (ZYLFactoryToken* t = _head; t; t = t->_next)
    if (t->_factory == iFactory && t->_object == iObject) return t;
  return nullptr;
}

// Unlinks the token without deleting it. Clearing _listed tells its destructor that there is
// nothing left to unlink.
void ZYLFactoryToken::RemoveToken(const ZYLString& iFactory, const ZYLString& iObject) {
  if (iFactory.IsEmpty() || iObject.IsEmpty()) return;
  for (ZYLFactoryToken** link = &_head; *link; link = &(*link)->_next) {
    ZYLFactoryToken* t = *link;
    if (t->_factory == iFactory && t->_object == iObject) {
      *link = t->_next;
      t->_listed = false;
      return;
    }
  }
}

ZYLListPtrZYLFactoryToken* ZYLFactoryToken::GetTokensFromFactory(const ZYLString& iFactory) {
  auto* list = new ZYLListPtrZYLFactoryToken;
  // Comes before the test for an empty name, so even such a query loads the files. If they yield
  // no token, the next query scans the directories again.
  if (!_head) InitFactoryDico(0);
  if (iFactory.IsEmpty()) return list;
  for (ZYLFactoryToken* t = _head; t; t = t->_next)
    if (t->_factory == iFactory) list->Append(t);
  return list;
}

ZYLListPtrZYLFactoryToken* ZYLFactoryToken::GetTokensFromObject(const ZYLString& iObject) {
  auto* list = new ZYLListPtrZYLFactoryToken;
  if (!_head) InitFactoryDico(0);
  if (iObject.IsEmpty()) return list;
  for (ZYLFactoryToken* t = _head; t; t = t->_next)
    if (t->_object == iObject) list->Append(t);
  return list;
}

// ---------------------------------------------------------------------------
// Application tokens.
// ---------------------------------------------------------------------------

namespace {

// An unknown word is no error: the token is still registered, as Unspecified.
ZYLAppliToken::InfoType TypeOfWord(const ZYLUnicodeString& iWord) {
  if (iWord == ZYLUnicodeString("DocumentType")) return ZYLAppliToken::DocumentType;
  if (iWord == ZYLUnicodeString("ReadableContainer")) return ZYLAppliToken::ReadableContainer;
  return ZYLAppliToken::Unspecified;
}

// The wildcard works on the asked side only: asking for DocumentType does not match a token held
// as Unspecified.
bool TypeMatches(ZYLAppliToken::InfoType iAsked, ZYLAppliToken::InfoType iHeld) {
  return iAsked == ZYLAppliToken::Unspecified || iAsked == iHeld;
}

}  // namespace

ZYLAppliToken::ZYLAppliToken(const ZYLUnicodeString& iAppli, const ZYLUnicodeString& iObject,
                             const ZYLUnicodeString& iDataType)
    : _appli(iAppli), _object(iObject), _dataType(TypeOfWord(iDataType)) {
  ZYLOMTrace(TraceCompo, "\n ZYLAppliToken constructor.");
  ZYLOMTrace(TraceCompo, "\n Application name = %s.", _appli.ConvertToChar());
  ZYLOMTrace(TraceCompo, "\n Object name      = %s.", _object.ConvertToChar());
  AddToken(this);
}

ZYLAppliToken::ZYLAppliToken(const ZYLAppliToken&) {}

ZYLAppliToken& ZYLAppliToken::operator=(const ZYLAppliToken&) {
  _appli = ZYLUnicodeString();
  _object = ZYLUnicodeString();
  _dataType = Unspecified;
  return *this;
}

ZYLAppliToken::~ZYLAppliToken() {
  if (!_listed) return;
  ZYLAppliToken** link = &_head;
  while (*link && *link != this) link = &(*link)->_next;
  if (*link) *link = _next;
}

void ZYLAppliToken::RemoveAll() {
  while (_head) delete _head;
}

ZYLAppliToken* ZYLAppliToken::GetNext() { return _next; }
ZYLAppliToken* ZYLAppliToken::GetHead() { return _head; }
ZYLUnicodeString ZYLAppliToken::GetAppli() { return _appli; }
ZYLUnicodeString ZYLAppliToken::GetObjectW() { return _object; }
ZYLAppliToken::InfoType ZYLAppliToken::GetDataType() { return _dataType; }
void ZYLAppliToken::SetNext(ZYLAppliToken* iNext) { _next = iNext; }

// The duplicate search ignores the type, so a pair has one type at a time: adding the same pair
// first as DocumentType and then as ReadableContainer leaves just the second.
void ZYLAppliToken::AddToken(ZYLAppliToken* iToken) {
  if (!iToken) return;
  while (ZYLAppliToken* same = GetToken(iToken->_appli, iToken->_object, Unspecified)) delete same;
  iToken->SetNext(_head);
  iToken->_listed = true;
  _head = iToken;
}

ZYLAppliToken* ZYLAppliToken::GetToken(const ZYLUnicodeString& iAppli, const ZYLUnicodeString& iObject,
                                       InfoType iType) {
  if (iAppli.IsEmpty() || iObject.IsEmpty()) return nullptr;
  // The first token with the pair settles the answer; if its type does not match, the result is
  // null and the search stops.
  for (ZYLAppliToken* t = _head; t; t = t->_next)
    if (t->_appli == iAppli && t->_object == iObject) return TypeMatches(iType, t->_dataType) ? t : nullptr;
  return nullptr;
}

// As for factory tokens, the token is unlinked but not deleted.
void ZYLAppliToken::RemoveToken(const ZYLUnicodeString& iAppli, const ZYLUnicodeString& iObject) {
  if (iAppli.IsEmpty() || iObject.IsEmpty()) return;
  for (ZYLAppliToken** link = &_head; *link; link = &(*link)->_next) {
    ZYLAppliToken* t = *link;
    if (t->_appli == iAppli && t->_object == iObject) {
      *link = t->_next;
      t->_listed = false;
      return;
    }
  }
}

ZYLListPtrZYLAppliToken* ZYLAppliToken::GetTokensFromAppli(const ZYLUnicodeString& iAppli, InfoType iType) {
  auto* list = new ZYLListPtrZYLAppliToken;
  ZYLOMTrace(TraceCompo, "\n ZYLAppliToken::GetTokensFromAppli.");
  // Any listed token, even one constructed directly by a caller, keeps the files from being read
  // here.
  if (!_head) InitFactoryDico(1);
  if (iAppli.IsEmpty()) return list;
  for (ZYLAppliToken* t = _head; t; t = t->_next) {
    if (t->_appli == iAppli && TypeMatches(iType, t->_dataType)) {
      ZYLOMTrace(TraceCompo, "\n Appli found.");
      list->Append(t);
    }
  }
  return list;
}

ZYLListPtrZYLAppliToken* ZYLAppliToken::GetTokensFromObject(const ZYLUnicodeString& iObject, InfoType iType) {
  auto* list = new ZYLListPtrZYLAppliToken;
  ZYLOMTrace(TraceCompo, "\n ZYLAppliToken::GetTokensFromObject.");
  if (!_head) InitFactoryDico(1);
  if (iObject.IsEmpty()) return list;
  for (ZYLAppliToken* t = _head; t; t = t->_next) {
    if (t->_object == iObject && TypeMatches(iType, t->_dataType)) {
      ZYLOMTrace(TraceCompo, "\n Appli found.");
      list->Append(t);
    }
  }
  return list;
}

// ---------------------------------------------------------------------------
// Reading the dictionary files.
// ---------------------------------------------------------------------------

namespace {

// One read takes at most this many characters; a longer line goes on as the
// next read.
constexpr int kDictionaryReadSize = 2047;
// Shared by IsBlank and the word splitting; '\r' is included so that lines ending in CR LF leave
// no stray character on the last word.
constexpr const char* kWordSeparators = " \t\n\r";

ZYLTrace* FactoryTrace() {
  static ZYLTrace channel("OMFactoryTrace", "Factory dictionaries");
  return &channel;
}

bool EndsWith(const char* iName, const char* iSuffix) {
  size_t n = std::strlen(iName), s = std::strlen(iSuffix);
  // The length test comes first, as a name shorter than the suffix would put the pointer before
  // its start.
  return n >= s && std::strcmp(iName + n - s, iSuffix) == 0;
}

// Kept entries: longer than 5 characters and ending in the kind's extension.
int KeepFact(const struct dirent* iEntry) {
  // The length test excludes a file called just ".fact", which has 5 characters.
  return std::strlen(iEntry->d_name) > 5 && EndsWith(iEntry->d_name, ".fact");
}
int KeepAppli(const struct dirent* iEntry) {
  return std::strlen(iEntry->d_name) > 5 && EndsWith(iEntry->d_name, ".appli");
}

bool IsBlank(const char* iLine) {
  for (const char* c = iLine; *c; ++c)
    if (!std::strchr(kWordSeparators, *c)) return false;
  return true;
}

struct FileCloser {
  void operator()(FILE* iFile) const { std::fclose(iFile); }
};

// The entries of a directory listing, freed on every exit.
struct DirEntries {
  struct dirent** _list = nullptr;
  int _count = 0;
  ~DirEntries() {
    for (int i = 0; i < _count; ++i) std::free(_list[i]);
    std::free(_list);
  }
};

}  // namespace

// A line with too few words ends the reading of this file, but tokens made from earlier lines stay
// registered. Words beyond those needed are ignored.
void LecFactoryDico(const char* iPath, int iKind) {
  ZYLTrace* trace = FactoryTrace();
  ZYLOMTrace(trace, "\n\n====> LecFactoryDico <====\n\n");
  ZYLOMTrace(trace, "Dictionnaire courant = %s\n", iPath);
  std::unique_ptr<FILE, FileCloser> file(std::fopen(iPath, "r"));
  if (!file) {
    std::perror("fopen()");
    return;
  }
  // One extra place for the terminating null that fgets writes.
  char buffer[kDictionaryReadSize + 1];
  while (std::fgets(buffer, sizeof(buffer), file.get())) {
    ZYLOMTrace(trace, "Buffer lu = %s\n", buffer);
    // '#' marks a comment only in the first column; after leading blanks it is read as part of a
    // name.
    if (buffer[0] == '#' || IsBlank(buffer)) continue;
    char* save = nullptr;
    // Splits the buffer in place, so the words point into it and last until the next read; the
    // tokens are built from them before that.
    char* first = strtok_r(buffer, kWordSeparators, &save);
    if (!first) {
      std::fputs("Problem reading class name\n", stderr);
      return;
    }
    ZYLOMTrace(trace, "Nom de la classe = %s\n", first);
    char* second = strtok_r(nullptr, kWordSeparators, &save);
    if (!second) {
      std::fputs("Problem reading interface name\n", stderr);
      return;
    }
    ZYLOMTrace(trace, "Nom de l'interface = %s\n", second);
    if (iKind == 0) {
      // The file gives the object first and the constructor takes the factory first, hence the
      // swap: "Part PartFactory" registers factory PartFactory for object Part.
      new ZYLFactoryToken(ZYLString(second), ZYLString(first));
      continue;
    }
    char* third = strtok_r(nullptr, kWordSeparators, &save);
    if (!third) {
      std::fputs("Problem reading datatype name\n", stderr);
      return;
    }
    // Here the words are already in the constructor's order: application, object, type.
    new ZYLAppliToken(ZYLUnicodeString(first), ZYLUnicodeString(second), ZYLUnicodeString(third));
  }
}

void InitFactoryDico(int iKind) {
  ZYLTrace* trace = FactoryTrace();
  ZYLOMTrace(trace, "\n\n====> InitFactoryDico <====\n\n");
  // A single token counts as filled, so a registry is never topped up from the files.
  bool filled = iKind == 0 ? ZYLFactoryToken::GetHead() != nullptr : ZYLAppliToken::GetHead() != nullptr;
  if (filled) {
    ZYLOMTrace(trace, "Dictionnaire deja initialise\n");
    return;
  }
  const char* path = ZYLGetEnv("ZYLDictionaryPath");
  if (!path) {
    ZYLOMTrace(trace, "Aucun repertoire de dictionnaires\n");
    return;
  }
  ZYLOMTrace(trace, "Repertoires des dictionnaires = %s\n", path);
  std::string directories(path);
  size_t start = 0;
  // Splits the path at ';' and skips empty pieces: "/a;;/b" gives "/a", an empty piece, then "/b",
  // after which start is 7, past the size of 6, and the loop ends.
  while (start <= directories.size()) {
    size_t end = directories.find(';', start);
    if (end == std::string::npos) end = directories.size();
    std::string directory = directories.substr(start, end - start);
    start = end + 1;
    if (directory.empty()) continue;
    ZYLOMTrace(trace, "Repertoire traite = %s\n", directory.c_str());
    // Declared inside the loop so that each listing is freed before the next directory is scanned.
    DirEntries entries;
    // Sorting by name makes the reading order predictable. For a pair found in several files, the
    // last file read wins, so later directories override earlier ones.
    entries._count = scandir(directory.c_str(), &entries._list, iKind == 0 ? &KeepFact : &KeepAppli, alphasort);
    if (entries._count < 0) {
      entries._count = 0;
      std::fprintf(stderr, "Scandir Problem into %s\n", directory.c_str());
      // An unreadable directory is skipped and the remaining ones are still scanned.
      continue;
    }
    ZYLOMTrace(trace, "Nombre de fichiers trouves = %d\n", entries._count);
    for (int i = 0; i < entries._count; ++i) {
      std::string file = directory + "/" + entries._list[i]->d_name;
      ZYLOMTrace(trace, "Dictionnaire traite = %s\n", file.c_str());
      LecFactoryDico(file.c_str(), iKind);
    }
  }
}
