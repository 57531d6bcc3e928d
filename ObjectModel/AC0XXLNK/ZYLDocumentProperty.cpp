/*
 * Keeps a document's table of links to other documents, where an entry is known to callers by a
 * number that survives the removal of its neighbours. _entries and _indexes run in parallel, and
 * hashes by link, name and file, built on first use, speed up the searches and give way to a plain
 * walk when they cannot be relied on. Entries that point to the same file form a ring, which tells
 * whether a document is still linked when one counter falls to 0. Counting links creates and drops
 * relations that are recorded in the tables of both documents. Loading goes through TakeLoaded and
 * then UpdateAfterLoad, saving goes through PrepareSave, and remove undoes the relations before it
 * empties the table.
 */
#include "ZYLDocumentProperty.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocIdServices.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentEvents.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkTables.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLinkBinder.h"
#include "ZYLLinkTraces.h"
#include "ZYLNameServices.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLSymbolProperty.h"
#include "ZYLSymbolicLink.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

ZYLImplementClassNoCreate(ZYLDocumentProperty, ZYLBaseClassProperty, ZYLImplementation, "ZYLNull",
                          "ObjectModelerBase");
ZYLBindInterface(ZYLIPointedSymbols, ZYLDocumentProperty);
ZYLBindInterface(ZYLIDocLinkManager, ZYLDocumentProperty);
ZYLBindInterface(ZYLIPersistStorage, ZYLDocumentProperty);
ZYLBindInterface(ZYLIDuplicateData, ZYLDocumentProperty);
ZYLBindInterface(LifeCycleObject, ZYLDocumentProperty);

namespace {

// Load and Save share this name, so a change here makes streams stored under the old name
// impossible to find. The escape ends after 03 because Z is not a hexadecimal digit.
constexpr const char* kStreamName = "\x03ZYLDocumentProperty";

const char* Text(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

const char* NameOf(ZYLDocument* iDocument) { return iDocument ? iDocument->StorageName().ConvertToChar() : ""; }

// The link queried as ZYLISymbolicLink (counted by the handler).
ZYLISymbolicLink_var InterfaceOf(ZYLSymbolicLink* iLink) {
  return ZYLISymbolicLink_var(static_cast<ZYLBaseUnknown*>(iLink));
}

// Gives null when the link is implemented by another class, so callers test the result before
// using it.
ZYLSymbolicLink* DocumentPropertyImplOf(ZYLISymbolicLink* iLink) {
  return iLink ? dynamic_cast<ZYLSymbolicLink*>(iLink->GetImpl(0)) : nullptr;
}

// The top of a link's tree of fathers.
ZYLSymbolicLink* RootFatherOf(ZYLSymbolicLink* iLink) {
  // The climb also stops at a link that is its own father, which would otherwise loop for ever. A
  // null link gives null.
  ZYLSymbolicLink* root = iLink;
  while (root && root->GetFather() && root->GetFather() != root) root = root->GetFather();
  return root;
}

// A null entry gives an empty string, which the searches and the ring building take as "points to
// no file".
ZYLUnicodeString PointedFileOf(ZYLSymbolProperty* iEntry) {
  ZYLUnicodeString file;
  if (iEntry) iEntry->GetPointedFileName(file);
  return file;
}

// The object's link (counted) through its ZYLILinkableObject.
ZYLISymbolicLink* LinkOfObject(ZYLBaseUnknown* iObject, ZYLDocument*& oDocument) {
  // The returned link carries a reference that callers adopt, whereas oDocument is a plain pointer
  // they do not release. Both are null when the object is not linkable.
  ZYLILinkableObject_var linkable(iObject);
  oDocument = linkable ? linkable->GetDocument() : nullptr;
  return linkable ? linkable->GetSymbolicLink() : nullptr;
}

ZYLIDocData_var DocumentPropertyStarterDocData() {
  ZYLSession* session = ZYLSession::GetPtrSession();
  if (!session || !session->GetStarterDocument()) return NULL_var;
  return ZYLIDocData_var(session->GetStarterDocument());
}

}  // namespace

// The version decides how links are counted: below 2, EntryToCount turns a request for a session
// link into one for both kinds.
int32_t ZYLDocumentProperty::LastVersion() { return ActiveLinkCount ? 2 : 1; }

// ---------------------------------------------------------------------------
// Construction, document, own symbol.
// ---------------------------------------------------------------------------

ZYLDocumentProperty::ZYLDocumentProperty(ZYLDocument* iDocument, const _SEQUENCE_octet* iName) : _document(iDocument) {
  // A table made with a document takes its name from there; the name argument serves only when
  // there is no document.
  _version = _lastVersion = LastVersion();
  if (iDocument) {
    _ownSymbol = MakeOwnSymbol();
    _documentName = iDocument->GetName_B(ZYLFullName);
  } else if (iName) {
    _documentName = *iName;
  }
}

// Does nothing more if remove was already called, since remove returns at once on a removed table.
ZYLDocumentProperty::~ZYLDocumentProperty() { remove(0); }

// The caller owns the reference that comes with the new symbol and has to release it before
// replacing _ownSymbol. The document's link arrives counted, hence the adoption. Without a
// document there is no own symbol.
ZYLSymbolProperty* ZYLDocumentProperty::MakeOwnSymbol() {
  if (!_document) return nullptr;
  ZYLISymbolicLink_var link(_document->GetSymbolicLink(), ZYLAdopt);
  return new ZYLSymbolProperty(link, 0, this);
}

void ZYLDocumentProperty::SetDocument(ZYLDocument* iDocument) {
  if (iDocument == _document) return;
  _document = iDocument;
  if (iDocument) {
    // The new name must be in place before RenameEntries, which reads _documentName to move the
    // entries.
    _documentName = iDocument->GetName_B(ZYLFullName);
    RenameEntries();
  } else {
    _documentName = _SEQUENCE_octet();
  }
  // The own symbol was built from the previous document's link, so it is made again. With a null
  // document MakeOwnSymbol returns null and the table is left without one.
  if (_ownSymbol) _ownSymbol->Release();
  _ownSymbol = MakeOwnSymbol();
  if (_ownSymbol && ActiveDocEnv) _ownSymbol->SetStoredName(_storedOwnName);
}

void ZYLDocumentProperty::Dump() {
  ZYLBaseClassProperty::Dump();
  ZYLOMTrace(TraceCompo, "\n Version = %d", static_cast<int>(_version));
  ZYLOMTrace(TraceCompo, " >>Nb Of Root Links %d", static_cast<int>(_nbEntries));
}

// ---------------------------------------------------------------------------
// Entries.
// ---------------------------------------------------------------------------

int32_t ZYLDocumentProperty::PositionOfIndex(int32_t iIndex) const {
  // Indexes are strictly increasing.
  int low = 1, high = _indexes.Size();
  // Binary search over positions that start at 1. With indexes 1, 3, 7 and 7 wanted, middle 2
  // holds 3, so low becomes 3 and position 3 is returned; with 4 wanted, low ends at 3 and high at
  // 2, and the answer is 0.
  while (low <= high) {
    const int middle = (low + high) / 2;
    if (_indexes[middle] == iIndex) return middle;
    if (_indexes[middle] < iIndex)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return 0;
}

// Searches by pointer and stops at the end of the shorter list, because entries loaded from a
// version 0 table have no indexes. The 0 returned here means "not found", while GetIndex uses 0
// for the document itself.
int32_t ZYLDocumentProperty::GetIndexOf(const ZYLSymbolProperty* iEntry) const {
  for (int i = 1; i <= _entries.Size() && i <= _indexes.Size(); ++i)
    if (_entries[i] == iEntry) return _indexes[i];
  return 0;
}

// The pointer is lent: the table keeps its reference, and a caller that needs the entry after a
// removal must take its own.
ZYLSymbolProperty* ZYLDocumentProperty::GetEntryOfIndex(int32_t iIndex) const {
  const int32_t position = PositionOfIndex(iIndex);
  return position && position <= _entries.Size() ? _entries[position] : nullptr;
}

// ---------------------------------------------------------------------------
// The index by link and by name.
// ---------------------------------------------------------------------------

// What each indexed entry was filed under, and the two hashes. An entry is
// in the index only while it is in the table.
struct ZYLDocumentProperty::Lookup {
  // The values as they were when the entry was filed. UnindexEntry needs them to find the entry in
  // the hashes after its link or name has changed.
  struct Keys {
    const ZYLBaseUnknown* link = nullptr;  // the link's implementation, or null
    std::string name;                      // empty: not filed by name
    std::string file;                      // the pointed file of the name (empty: not filed)
    bool nameSure = true;                  // the name's changes are told
    // The index and not the position, because positions shift when entries are inserted or
    // removed; PositionOfIndex gives the current position when it is needed.
    int32_t index = 0;
  };
  std::unordered_map<const ZYLSymbolProperty*, Keys> keys;
  // Several entries may share a link, a name or a file, hence the multimaps. Their order within a
  // key is unspecified, so the searches compare positions to find the first entry in table order.
  std::unordered_multimap<const ZYLBaseUnknown*, ZYLSymbolProperty*> byLink;
  std::unordered_multimap<std::string, ZYLSymbolProperty*> byName;
  std::unordered_multimap<std::string, ZYLSymbolProperty*> byFile;
  // ZYLSymbolicLink::WatchedNameChanges when the names were read.
  uint64_t nameChanges = 0;
  // Entries whose name changes are not told: names are then walked.
  int32_t unsureNames = 0;
  // While this is false the hashes are not kept up to date, and LookupReady fills them from the
  // table at the next search.
  bool built = false;
};

namespace {

// Copies by length, so zero bytes inside a binary name do not cut the key short.
std::string DocumentPropertyKey(const _SEQUENCE_octet& iName) {
  if (iName.length() == 0) return std::string();
  return std::string(reinterpret_cast<const char*>(iName.buffer()), iName.length());
}

// Erases the one pair that belongs to this entry. Erasing by key would also drop other entries
// filed under the same link, name or file.
template <class Map, class Key>
void DocumentPropertyUnfile(Map& ioMap, const Key& iKey, const ZYLSymbolProperty* iEntry) {
  auto [first, last] = ioMap.equal_range(iKey);
  for (auto it = first; it != last; ++it)
    if (it->second == iEntry) {
      ioMap.erase(it);
      return;
    }
}

}  // namespace

// Files an entry under its present link, name and file. The entry must not be filed already, or
// the multimaps would hold it twice; callers that refile go through UnindexEntry first.
void ZYLDocumentProperty::IndexEntry(ZYLSymbolProperty* iEntry, int32_t iIndex) const {
  Lookup& lookup = *_lookup;
  Lookup::Keys keys;
  keys.index = iIndex;
  ZYLISymbolicLink_var link(iEntry->GetSymbolicLink(), ZYLAdopt);
  if (link) {
    keys.link = link->GetImpl(0);
    // The name follows the live link: its changes must be counted.
    ZYLSymbolicLink* impl = DocumentPropertyImplOf(link);
    if (impl && impl->TracksNameChanges())
      impl->WatchName();
    else
      keys.nameSure = false;
  }
  _SEQUENCE_octet name;
  // A name that cannot be read cannot be searched for either, so the entry counts as unsure and
  // name searches walk the table while it is there.
  if (FAILED(iEntry->GetName_B(name))) keys.nameSure = false;
  keys.name = DocumentPropertyKey(name);
  if (!keys.name.empty()) keys.file = GetFileFromName_B(name).ConvertToChar();
  if (keys.link) lookup.byLink.emplace(keys.link, iEntry);
  if (!keys.name.empty()) lookup.byName.emplace(keys.name, iEntry);
  if (!keys.file.empty()) lookup.byFile.emplace(keys.file, iEntry);
  if (!keys.nameSure) ++lookup.unsureNames;
  // This comes last because it moves keys away, and the hashes and the counter above are fed from
  // it.
  lookup.keys[iEntry] = std::move(keys);
}

// Takes the entry out by the keys it was filed under, not by its present ones, so it works after
// the entry has changed. An entry that was not filed, or a null one, is ignored.
void ZYLDocumentProperty::UnindexEntry(const ZYLSymbolProperty* iEntry) const {
  if (!_lookup || !_lookup->built) return;
  Lookup& lookup = *_lookup;
  auto found = lookup.keys.find(iEntry);
  if (found == lookup.keys.end()) return;
  const Lookup::Keys& keys = found->second;
  if (keys.link) DocumentPropertyUnfile(lookup.byLink, keys.link, iEntry);
  if (!keys.name.empty()) DocumentPropertyUnfile(lookup.byName, keys.name, iEntry);
  if (!keys.file.empty()) DocumentPropertyUnfile(lookup.byFile, keys.file, iEntry);
  if (!keys.nameSure) --lookup.unsureNames;
  // The erase ends the life of the keys reference used above, so it has to stay the last step.
  lookup.keys.erase(found);
}

// Empties the hashes but keeps the Lookup object for the next build. Iterators and key references
// into the hashes are void afterwards, which is why the searches return straight after calling
// this.
void ZYLDocumentProperty::ForgetLookup() const {
  if (!_lookup) return;
  _lookup->keys.clear();
  _lookup->byLink.clear();
  _lookup->byName.clear();
  _lookup->byFile.clear();
  _lookup->unsureNames = 0;
  _lookup->built = false;
}

// Entry point of the hashed searches: creates, refreshes or rebuilds the hashes so that they
// reflect the name changes counted so far. Callers first check that _entries and _indexes have the
// same size, as entries without an index are not filed.
ZYLDocumentProperty::Lookup& ZYLDocumentProperty::LookupReady() const {
  if (!_lookup) _lookup = std::make_unique<Lookup>();
  // Names followed from live links changed since the names were read: the
  // entries of those links are filed again (all entries when the changes
  // are too old to be known one by one).
  if (_lookup->built && _lookup->nameChanges != ZYLSymbolicLink::WatchedNameChanges()) {
    std::vector<const ZYLBaseUnknown*> changed;
    if (ZYLSymbolicLink::WatchedNameChangesSince(_lookup->nameChanges, changed)) {
      // The entries are collected first because filing them again changes byLink, the map being
      // walked here.
      std::vector<ZYLSymbolProperty*> refiled;
      for (const ZYLBaseUnknown* link : changed) {
        auto [from, to] = _lookup->byLink.equal_range(link);
        for (auto it = from; it != to; ++it) refiled.push_back(it->second);
      }
      for (ZYLSymbolProperty* entry : refiled) {
        auto found = _lookup->keys.find(entry);
        if (found == _lookup->keys.end()) continue;
        // Copied before UnindexEntry, which erases the record the index is read from.
        const int32_t index = found->second.index;
        UnindexEntry(entry);
        IndexEntry(entry, index);
      }
      _lookup->nameChanges = ZYLSymbolicLink::WatchedNameChanges();
    } else {
      ForgetLookup();
    }
  }
  if (!_lookup->built) {
    _lookup->built = true;
    for (int i = 1; i <= _entries.Size() && i <= _indexes.Size(); ++i)
      if (_entries[i]) IndexEntry(_entries[i], _indexes[i]);
    // The names just filed are those of this count; a later difference from it triggers the
    // refresh above.
    _lookup->nameChanges = ZYLSymbolicLink::WatchedNameChanges();
  }
  return *_lookup;
}

// Files an entry again after its link or name has changed. It may be called after the change,
// since the old keys are kept in the lookup. With no hashes built there is nothing to do, as the
// build will read the new values.
void ZYLDocumentProperty::EntryChanged(ZYLSymbolProperty* iEntry) {
  if (!iEntry || !_lookup || !_lookup->built) return;
  auto found = _lookup->keys.find(iEntry);
  if (found == _lookup->keys.end()) return;
  const int32_t index = found->second.index;
  UnindexEntry(iEntry);
  IndexEntry(iEntry, index);
}

// Gives the index of the entry, as Locate does, and not its position. It uses neither the hashes
// nor PositionOfIndex, so it also works when the two lists differ in length.
int32_t ZYLDocumentProperty::WalkLocate(ZYLBaseUnknown* iWanted) const {
  for (int i = 1; i <= _entries.Size(); ++i) {
    ZYLISymbolicLink_var link(_entries[i] ? _entries[i]->GetSymbolicLink() : nullptr, ZYLAdopt);
    const bool same = link && link->GetImpl(0) == iWanted;
    if (same) return i <= _indexes.Size() ? _indexes[i] : 0;
  }
  return 0;
}

// Gives a position, unlike WalkLocate, which gives an index.
int32_t ZYLDocumentProperty::WalkLocateRootName(const _SEQUENCE_octet& iName) const {
  for (int i = 1; i <= _entries.Size(); ++i) {
    if (!_entries[i]) continue;
    _SEQUENCE_octet name;
    if (FAILED(_entries[i]->GetName_B(name))) return 0;
    if (name == iName) return i;
  }
  return 0;
}

// The first entry (in table order) whose live link is iRoot's: its index.
int32_t ZYLDocumentProperty::Locate(ZYLISymbolicLink* iRoot) const {
  // Links are compared by implementation, because two interface pointers on the same link may
  // differ.
  ZYLBaseUnknown* wanted = iRoot ? iRoot->GetImpl(0) : nullptr;
  if (!wanted) return 0;
  // Entries read from an old table without indexes: walked.
  if (_indexes.Size() != _entries.Size()) return WalkLocate(wanted);
  Lookup& lookup = LookupReady();
  // Holds the smallest position met: if the hash yields the entries at positions 5 and 2, in
  // whichever order, the result is 2, the same entry a walk would find.
  int32_t first = 0;
  // Filing an entry again changes byLink, so entries with an outdated link wait here until the
  // loop over that map is over.
  std::vector<ZYLSymbolProperty*> moved;
  auto [from, to] = lookup.byLink.equal_range(wanted);
  for (auto it = from; it != to; ++it) {
    ZYLSymbolProperty* entry = it->second;
    // A link that went null is let go by the entry: filed again below.
    ZYLISymbolicLink_var link(entry->GetSymbolicLink(), ZYLAdopt);
    if (!link || link->GetImpl(0) != wanted) {
      moved.push_back(entry);
      continue;
    }
    const int32_t position = PositionOfIndex(lookup.keys[entry].index);
    // The position found through the index must still hold this very entry. If not, the hashes no
    // longer match the table, so they are dropped and the walk answers.
    if (!position || _entries[position] != entry) {
      ForgetLookup();
      return WalkLocate(wanted);
    }
    if (!first || position < first) first = position;
  }
  for (ZYLSymbolProperty* entry : moved) {
    const int32_t index = lookup.keys[entry].index;
    UnindexEntry(entry);
    IndexEntry(entry, index);
  }
  // The search worked on positions; callers of Locate expect the index. For LocateRootName and
  // LocateFile it is the other way round.
  return first ? _indexes[first] : 0;
}

// The position of the first entry whose name is iName; 0 when none.
int32_t ZYLDocumentProperty::LocateRootName(const _SEQUENCE_octet& iName) const {
  // Entries without a name are not filed by name, so an empty name matches nothing.
  if (iName.length() == 0) return 0;
  if (_indexes.Size() != _entries.Size()) return WalkLocateRootName(iName);
  Lookup& lookup = LookupReady();
  // One entry whose name may change unnoticed is enough to make a miss in the hash meaningless, so
  // the names are read one by one.
  if (lookup.unsureNames != 0) return WalkLocateRootName(iName);
  int32_t first = 0;
  auto [from, to] = lookup.byName.equal_range(DocumentPropertyKey(iName));
  for (auto it = from; it != to; ++it) {
    ZYLSymbolProperty* entry = it->second;
    _SEQUENCE_octet name;
    const int32_t position = PositionOfIndex(lookup.keys[entry].index);
    // A change the index was not told of: never answer from it.
    if (FAILED(entry->GetName_B(name)) || !(name == iName) || !position || _entries[position] != entry) {
      ForgetLookup();
      return WalkLocateRootName(iName);
    }
    if (!first || position < first) first = position;
  }
  return first;
}

int32_t ZYLDocumentProperty::WalkLocateFile(const ZYLUnicodeString& iFile, const ZYLSymbolProperty* iExcept) const {
  for (int i = 1; i <= _entries.Size(); ++i)
    if (_entries[i] && _entries[i] != iExcept && PointedFileOf(_entries[i]) == iFile) return i;
  return 0;
}

// The position of the first entry other than iExcept that points to iFile;
// 0 when none.
int32_t ZYLDocumentProperty::LocateFile(const ZYLUnicodeString& iFile, const ZYLSymbolProperty* iExcept) const {
  // An empty file name means that the file is unknown, and two entries with unknown files must not
  // end up in one ring.
  if (iFile.IsEmpty()) return 0;
  if (_indexes.Size() != _entries.Size()) return WalkLocateFile(iFile, iExcept);
  Lookup& lookup = LookupReady();
  if (lookup.unsureNames != 0) return WalkLocateFile(iFile, iExcept);
  int32_t first = 0;
  auto [from, to] = lookup.byFile.equal_range(iFile.ConvertToChar());
  for (auto it = from; it != to; ++it) {
    ZYLSymbolProperty* entry = it->second;
    // Lets JoinRing look for a partner without finding the entry itself.
    if (entry == iExcept) continue;
    const int32_t position = PositionOfIndex(lookup.keys[entry].index);
    // A change the index was not told of: never answer from it.
    if (!position || _entries[position] != entry || !(PointedFileOf(entry) == iFile)) {
      ForgetLookup();
      return WalkLocateFile(iFile, iExcept);
    }
    if (!first || position < first) first = position;
  }
  return first;
}

// Links the entry into the ring of entries that point to the same file. A single entry has no
// related symbol. With A alone, adding B gives A to B and B to A; adding C then walks from A to
// the last one, B, and gives A to B, B to C and C to A.
void ZYLDocumentProperty::JoinRing(ZYLSymbolProperty* iEntry) {
  const ZYLUnicodeString file = PointedFileOf(iEntry);
  if (const int32_t position = LocateFile(file, iEntry)) {
    ZYLSymbolProperty* found = _entries[position];
    if (!found->GetRelatedSymbol()) {
      found->SetRelatedSymbol(iEntry);
      iEntry->SetRelatedSymbol(found);
    } else {
      ZYLSymbolProperty* last = found;
      while (last->GetRelatedSymbol() && last->GetRelatedSymbol() != found) last = last->GetRelatedSymbol();
      last->SetRelatedSymbol(iEntry);
      iEntry->SetRelatedSymbol(found);
    }
  }
  // An entry that found no partner goes into _fileEntries, the list that UpdateCustoCounters and
  // GetCounter walk. One that joined a ring is reached through the ring instead.
  if (!iEntry->GetRelatedSymbol()) _fileEntries.Append(iEntry);
}

// The new index is one above the last, which keeps the list increasing for PositionOfIndex: after
// 1, 4 comes 5. Gaps in the middle are not filled here, but the number of a removed last entry is
// given out again. The table takes over the caller's reference.
int32_t ZYLDocumentProperty::AppendEntry(ZYLSymbolProperty* iEntry) {
  const int32_t index = _indexes.Size() > 0 ? _indexes[_indexes.Size()] + 1 : 1;
  _entries.Append(iEntry);
  _indexes.Append(index);
  _nbEntries = _entries.Size();
  if (_lookup && _lookup->built) IndexEntry(iEntry, index);
  return index;
}

// Returns the index of the new entry, as does the overload with a name and a flag; the overload
// that is given an index returns a position.
int32_t ZYLDocumentProperty::CreateRootSymbolProperty(ZYLISymbolicLink* iLink, int32_t iSaveFlag) {
  auto* entry = new ZYLSymbolProperty(iLink, iSaveFlag, this);
  JoinRing(entry);
  if (iSaveFlag == 0 && _document) {
    ZYLDocument* pointed = entry->GetDocument();
    // A pointed document already marked for saving passes the mark on to further entries that
    // point to it, even when the caller did not ask for it.
    if (pointed && _pointedDocumentsToSave.Locate(pointed)) entry->SetSymbolicSaveFlag(1);
  }
  return AppendEntry(entry);
}

int32_t ZYLDocumentProperty::CreateRootSymbolProperty(const _SEQUENCE_octet& iName, int32_t iSaveFlag) {
  auto* entry = new ZYLSymbolProperty(iName, iSaveFlag, this);
  JoinRing(entry);
  if (iSaveFlag == 0 && _document) {
    ZYLBaseUnknown_var bound;
    // The entry knows only a name here, so it has to be bound before its document can be compared
    // with those to save.
    if (SUCCEEDED(entry->Bind(bound, nullptr, nullptr)) && bound) {
      ZYLILinkableObject_var linkable(bound.Get());
      ZYLDocument* pointed = linkable ? linkable->GetDocument() : nullptr;
      if (pointed && _pointedDocumentsToSave.Locate(pointed)) entry->SetSymbolicSaveFlag(1);
    }
  }
  return AppendEntry(entry);
}

int32_t ZYLDocumentProperty::CreateRootSymbolProperty(const _SEQUENCE_octet& iName, int32_t iIndex, int32_t iSaveFlag) {
  // Index 0 stands for the document itself, as GetCompleteName and Bind read it, so it cannot be
  // given to an entry.
  if (iIndex <= 0) return 0;
  auto* entry = new ZYLSymbolProperty(iName, iSaveFlag, this);
  JoinRing(entry);
  if (iSaveFlag == 0 && _document) {
    // Only documents already in the session.
    ZYLBaseUnknown_var bound = ZYLBindLinkName(entry->GetName_B(), nullptr, 1, nullptr);
    ZYLILinkableObject_var linkable(bound.Get());
    ZYLDocument* pointed = linkable ? linkable->GetDocument() : nullptr;
    if (!pointed)
      ZYLOMTrace(TraceCompo, "\n    !!!!!!!!!!  POINTED DOES NOT EXIST !!!!!!!!!!");
    else if (_pointedDocumentsToSave.Locate(pointed))
      entry->SetSymbolicSaveFlag(1);
  }
  int32_t position = PositionOfIndex(iIndex);
  if (position) {
    // The new entry has joined its ring by now. If it points to the same file as the one it
    // replaces, the ring passes to it when the old one leaves. The new entry then takes the freed
    // position.
    RemoveRootSymbolProperty(position, 1);
  } else {
    position = 1;
    // Looks for the nearest lower index to insert behind it, so the list stays increasing. With 1,
    // 3, 7 and 5 to insert, 4 is missing and 3 is at position 2, so the entry goes to position 3.
    // With no lower index it goes to position 1.
    for (int32_t below = iIndex - 1; below >= 1; --below)
      if (int32_t found = PositionOfIndex(below)) {
        position = found + 1;
        break;
      }
  }
  _entries.InsertAt(position, entry);
  _indexes.InsertAt(position, iIndex);
  _nbEntries = _entries.Size();
  if (_lookup && _lookup->built) IndexEntry(entry, iIndex);
  return position;
}

// Takes an entry out of the table, the hashes and its ring, then releases it. With iRelation not 0
// it also drops the relation to the pointed document, provided no other entry of the ring still
// has a session link.
HRESULT ZYLDocumentProperty::RemoveRootSymbolProperty(int32_t iPosition, int iRelation) {
  if (_entries.Size() == 0 || iPosition < 1 || iPosition > _entries.Size()) return E_FAIL;
  ZYLSymbolProperty* entry = _entries[iPosition];
  ZYLSymbolProperty* related = entry ? entry->GetRelatedSymbol() : nullptr;
  // Done before the lists change and while the entry is certainly alive.
  UnindexEntry(entry);
  _entries.RemovePosition(iPosition);
  if (iPosition <= _indexes.Size()) _indexes.RemovePosition(iPosition);
  _nbEntries = _entries.Size();
  _fileEntries.RemoveValue(entry);
  // Document and save flag are read now, because the relation is dropped further down with values
  // taken from this entry.
  ZYLDocument* pointed = entry ? entry->GetDocument() : nullptr;
  const int32_t toSave = entry ? entry->NeedToSavePointed() : 0;
  if (related && related != entry) {
    int32_t remaining = 0;
    // The ring had two members, so the one left becomes a single entry without a related symbol.
    if (related->GetRelatedSymbol() == entry) {
      related->SetRelatedSymbol(nullptr);
      related->GetLinkCounter(remaining, 1, 0);
    } else {
      ZYLSymbolProperty* before = related;
      // Walks from the entry's successor to its predecessor, keeping the first session counter
      // that is not 0. For the ring A, B, C without A it starts at B and stops at C, whose
      // successor is A; C is then tied to B to close the ring.
      while (before->GetRelatedSymbol() && before->GetRelatedSymbol() != entry) {
        int32_t count = 0;
        if (!remaining && SUCCEEDED(before->GetLinkCounter(count, 1, 0)) && count) remaining = count;
        before = before->GetRelatedSymbol();
      }
      int32_t count = 0;
      if (!remaining && SUCCEEDED(before->GetLinkCounter(count, 1, 0)) && count) remaining = count;
      before->SetRelatedSymbol(related);
    }
    if (remaining == 0 && iRelation) RemoveDocumentLinkRelation(pointed, toSave);
    // The removed entry may have been the one that stood for this file in _fileEntries, so its
    // successor is put there if it is missing.
    if (!_fileEntries.Locate(related)) _fileEntries.Append(related);
  } else if (iRelation) {
    RemoveDocumentLinkRelation(pointed, toSave);
  }
  if (_currentSymbol == entry) _currentSymbol = nullptr;
  if (entry) {
    // Others may still hold the entry, so it is cut off from the ring and from the table before
    // the table's reference is given up.
    entry->SetRelatedSymbol(nullptr);
    entry->SetOwner(nullptr);
    entry->Release();
  }
  return S_OK;
}

// ---------------------------------------------------------------------------
// Indexes and names.
// ---------------------------------------------------------------------------

HRESULT ZYLDocumentProperty::LightNameInDocument(const _SEQUENCE_octet& iName, _SEQUENCE_octet& oLightName) const {
  // Drops the document's type and path from the hint and keeps the rest, giving a name that is
  // relative to index 0. GetCompleteName puts the type and path back. oLightName is written only
  // on success.
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
  if (!ZYLSplitName_B(iName, id, rel, loc, hint) || !ZYLSplitHint_B(hint, type, path, infos, last)) return E_FAIL;
  _SEQUENCE_octet light = ZYLAssembleName_B(id, rel, loc, ZYLAssembleHint_B({}, {}, infos, last));
  if (light.length() == 0) return E_FAIL;
  oLightName = light;
  return S_OK;
}

// Tries the cheap and exact ways first: the live link, then the document itself, then the root's
// name, then the name read again after a reset. If these fail an entry is created, except in
// ZYLFindIndexOnly mode, which returns E_FAIL and leaves the table as it is.
HRESULT ZYLDocumentProperty::GetIndex(ZYLBaseUnknown* iObject, int32_t& oIndex, int32_t iMode) {
  if (!iObject) return E_FAIL;
  ZYLDocument* document = nullptr;
  ZYLISymbolicLink_var link(LinkOfObject(iObject, document), ZYLAdopt);
  if (!link) {
    ZYLOMTrace(TraceCompo, "\n !!!! SYMBOL IS NOT VALID  !!!!!!! (ZYLDocument Property) !!!!! ");
    return E_FAIL;
  }
  ZYLSymbolicLink* root = RootFatherOf(DocumentPropertyImplOf(link));
  ZYLISymbolicLink_var rootLink = InterfaceOf(root);
  oIndex = Locate(rootLink);
  if (oIndex) return S_OK;
  // An object of this very document needs no entry: index 0 means the document that owns the
  // table.
  if (document && document == _document) {
    oIndex = 0;
    return S_OK;
  }
  int32_t position = LocateRootName(root ? root->GetName_B(ZYLFullName, 0) : _SEQUENCE_octet());
  if (!position && iMode == ZYLFindIndexOnly) return E_FAIL;
  if (!position) {
    const _SEQUENCE_octet full = link->GetName_B(ZYLFullName, 0);
    // The file in the link's name differs from the place where its document is stored, or the
    // document is unknown. The links are then reset and the name is taken again, since an outdated
    // name would lead to a second entry for the same root.
    if (!document || !(GetFileFromName_B(full) == document->StorageName())) {
      if (root) root->Reset();
      if (ZYLSymbolicLink* impl = DocumentPropertyImplOf(link)) impl->Reset();
      _SEQUENCE_octet rootName, light;
      if (SUCCEEDED(ZYLExtractCompleteName_B(link->GetName_B(ZYLFullName, 0), rootName, light)))
        position = LocateRootName(rootName);
    }
  }
  if (!position) {
    oIndex = CreateRootSymbolProperty(rootLink, 0);
    return oIndex ? S_OK : E_FAIL;
  }
  // LocateRootName gave a position, and callers need the index, which stays valid when other
  // entries go.
  oIndex = _indexes[position];
  return S_OK;
}

HRESULT ZYLDocumentProperty::GetIndexLightName(ZYLBaseUnknown* iObject, int32_t& oIndex, _SEQUENCE_octet& oLightName,
                                               int32_t iMode) {
  if (!iObject) return E_FAIL;
  ZYLDocument* document = nullptr;
  ZYLISymbolicLink_var link(LinkOfObject(iObject, document), ZYLAdopt);
  if (!link) {
    ZYLOMTrace(TraceCompo, "\n !!!! SYMBOL IS NOT VALID  !!!!!!! (ZYLDocument Property) !!!!! ");
    return E_FAIL;
  }
  // Tested before the table is searched, so a name inside this document gets index 0 and a light
  // name without its type and path.
  if (document && document == _document) {
    oIndex = 0;
    return LightNameInDocument(link->GetName_B(ZYLFullName, 0), oLightName);
  }
  ZYLSymbolicLink* root = RootFatherOf(DocumentPropertyImplOf(link));
  ZYLISymbolicLink_var rootLink = InterfaceOf(root);
  oIndex = Locate(rootLink);
  _SEQUENCE_octet rootName;
  // Splits the full name into the root's part, used below to search the table, and the light part
  // handed to the caller. If the link's name cannot be split, the name given by the object itself
  // is tried.
  HRESULT status = ZYLExtractCompleteName_B(link->GetName_B(ZYLFullName, 0), rootName, oLightName);
  if (FAILED(status)) {
    ZYLILinkableObject_var linkable(iObject);
    if (linkable) status = ZYLExtractCompleteName_B(linkable->GetName_B(ZYLFullName), rootName, oLightName);
    if (FAILED(status)) ZYLOMTrace(TraceCompo, "\n !!!! NAME IS NOT VALID  !!!!!!! (ZYLDocument Property) !!!!! ");
  }
  // The entry is known by its link, but the status still tells whether the light name could be
  // made, so callers must check it before using oLightName.
  if (oIndex) return status;
  int32_t position = LocateRootName(root ? root->GetName_B(ZYLFullName, 0) : _SEQUENCE_octet());
  if (!position && iMode == ZYLFindIndexOnly) return E_FAIL;
  if (!position) {
    const _SEQUENCE_octet full = link->GetName_B(ZYLFullName, 0);
    if (!document || !(GetFileFromName_B(full) == document->StorageName())) {
      if (root) root->Reset();
      if (ZYLSymbolicLink* impl = DocumentPropertyImplOf(link)) impl->Reset();
      // The light name is taken again as well, so that it fits the name the links give after the
      // reset.
      status = ZYLExtractCompleteName_B(link->GetName_B(ZYLFullName, 0), rootName, oLightName);
      if (SUCCEEDED(status)) position = LocateRootName(rootName);
    }
  }
  if (!position) {
    oIndex = CreateRootSymbolProperty(rootLink, 0);
    return oIndex ? status : E_FAIL;
  }
  oIndex = _indexes[position];
  return status;
}

HRESULT ZYLDocumentProperty::GetIndexLightName(const _SEQUENCE_octet& iName, int32_t& oIndex,
                                               _SEQUENCE_octet& oLightName, int32_t iMode) {
  if (iName.length() == 0) return E_FAIL;
  const ZYLUnicodeString file = GetFileFromName_B(iName);
  // A name belongs to this document if it bears its present file or, in ZYLFindIndexOrStoredFile
  // mode, the file recorded when the table was stored. The second case lets names written before
  // the document moved still lead to index 0.
  if ((_document && !file.IsEmpty() && _document->IsNamed(file)) ||
      (iMode == ZYLFindIndexOrStoredFile && !file.IsEmpty() && file == _storedDocumentFile)) {
    oIndex = 0;
    return LightNameInDocument(iName, oLightName);
  }
  _SEQUENCE_octet rootName, light;
  HRESULT status = ZYLExtractCompleteName_B(iName, rootName, light);
  if (FAILED(status)) return status;
  int32_t position = LocateRootName(rootName);
  if (!position) {
    if (iMode == ZYLFindIndexOnly) return E_FAIL;
    // The name may be an outdated one for a root the table already has. If the object is in the
    // session, its live link is searched instead, and the other overload may find the entry or
    // create it.
    ZYLBaseUnknown_var object = ZYLBindLinkName(iName, nullptr, 1, nullptr);
    if (!object) object = ZYLBindLinkName(rootName, nullptr, 1, nullptr);
    if (object) {
      int32_t index = 0;
      _SEQUENCE_octet objectLight;
      if (SUCCEEDED(GetIndexLightName(object.Get(), index, objectLight, iMode)) && index) {
        // That overload returns an index, while the code below works with a position.
        position = PositionOfIndex(index);
        light = objectLight;
      }
    }
  }
  oIndex = position ? _indexes[position] : CreateRootSymbolProperty(rootName, 0);
  oLightName = light;
  return oIndex ? S_OK : E_FAIL;
}

// Completes a light name: an entry's index adds the name of its root, and index 0 adds the
// identity of this document, reversing LightNameInDocument.
HRESULT ZYLDocumentProperty::GetCompleteName(int32_t iIndex, const _SEQUENCE_octet& iRelativeName,
                                             _SEQUENCE_octet& oCompleteName) {
  if (iIndex != 0) {
    ZYLSymbolProperty* entry = GetEntryOfIndex(iIndex);
    if (!entry) {
      ZYLOMTrace(TraceCompo, "\n !!!! could not locate index index table: %d", static_cast<int>(iIndex));
      return E_FAIL;
    }
    return ZYLCreateCompleteName_B(oCompleteName, entry->GetName_B(), iRelativeName);
  }
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
  if (!_document || !ZYLSplitName_B(iRelativeName, id, rel, loc, hint)) return E_FAIL;
  // A name without a hint is accepted, and its infos and last parts then stay empty; a hint that
  // cannot be split is an error.
  if (hint.length() != 0 && !ZYLSplitHint_B(hint, type, path, infos, last)) return E_FAIL;
  // The document as its environment identifies it when environments are
  // active; otherwise its type and storage name.
  _SEQUENCE_octet docType, docName;
  if (ActiveDocEnv && SUCCEEDED(ZYLCreateSequenceFromDocument(docName, _document))) {
    docType = ZYLGetDocIdId();
  } else {
    docType = UnicodeToSequence(ZYLUnicodeString(_document->IsA() ? _document->IsA() : ""));
    docName = UnicodeToSequence(_document->StorageName());
  }
  return ZYLAssembleName_B(oCompleteName, id, rel, loc, ZYLAssembleHint_B(docType, docName, infos, last));
}

// Finds the object behind an index and a relative name. Index 0 goes straight through the complete
// name; for other indexes the entry's root is bound first and the object is then looked for inside
// it.
HRESULT ZYLDocumentProperty::Bind(int32_t iIndex, const _SEQUENCE_octet& iRelativeName, ZYLBaseUnknown_var& oObject,
                                  ZYLIBindParameters* iParameters, ZYLUnicodeString* oMessage) {
  oObject = NULL_var;
  _SEQUENCE_octet complete;
  if (iIndex == 0) {
    if (FAILED(GetCompleteName(0, iRelativeName, complete))) return E_FAIL;
    oObject = ZYLBindLinkName(complete, iParameters, 0, oMessage);
    return oObject ? S_OK : E_FAIL;
  }
  ZYLSymbolProperty* entry = GetEntryOfIndex(iIndex);
  if (!entry) {
    ZYLOMTrace(TraceCompo, "\n !!!! could not locate index index table: %d", static_cast<int>(iIndex));
    return E_FAIL;
  }
  ZYLBaseUnknown_var root;
  if (FAILED(entry->Bind(root, iParameters, oMessage)) || !root) {
    ZYLOMTrace(TraceCompo, "!!!!! FAILED TO FindDocument !!!!");
    // The root could not be bound, but the complete name may still lead to the object, so it is
    // tried once before giving up.
    const HRESULT status = ZYLCreateCompleteName_B(complete, entry->GetName_B(), iRelativeName);
    if (FAILED(status)) return status;
    oObject = ZYLBindLinkName(complete, iParameters, 0, oMessage);
    return oObject ? S_OK : E_FAIL;
  }
  // With no relative name the caller wants the object that the entry's link points to, which the
  // bind above has just made available.
  if (iRelativeName.length() == 0) {
    ZYLISymbolicLink_var link(entry->GetSymbolicLink(), ZYLAdopt);
    ZYLSymbolicLink* impl = DocumentPropertyImplOf(link);
    if (impl && impl->GetPointedObject()) oObject = ZYLBaseUnknown_var(impl->GetPointedObject());
    return oObject ? S_OK : E_FAIL;
  }
  _SHAREDSEQUENCE_octet id, rel, loc, hint;
  if (!ZYLSplitName_B(iRelativeName, id, rel, loc, hint)) return E_FAIL;
  // The name has no part inside the root, so the root is the answer.
  if (rel.length() == 0) {
    oObject = root;
    return S_OK;
  }
  // The object inside the bound root, by its name from the root.
  if (SUCCEEDED(ZYLCreateCompleteName_B(complete, entry->GetName_B(), iRelativeName)))
    oObject = ZYLBindLinkName(complete, iParameters, 1, oMessage);
  if (!oObject) {
    ZYLOMTrace(TraceCompo, "!!!!! FAILED TO FindObject !!!!");
    return E_FAIL;
  }
  return S_OK;
}

// An empty table gives S_FALSE and leaves oIndexes as it was. SUCCEEDED accepts S_FALSE, so a
// caller that passes a filled list has to compare with S_OK.
HRESULT ZYLDocumentProperty::GetIndexList(ZYLRawCollint& oIndexes) {
  if (_indexes.Size() == 0) return S_FALSE;
  oIndexes = _indexes;
  return S_OK;
}

HRESULT ZYLDocumentProperty::GetRootNameFromIndex(int32_t iIndex, _SEQUENCE_octet& oName) {
  ZYLSymbolProperty* entry = GetEntryOfIndex(iIndex);
  if (!entry) return E_FAIL;
  return entry->GetName_B(oName);
}

// ---------------------------------------------------------------------------
// Link counting and document relations.
// ---------------------------------------------------------------------------

int ZYLDocumentProperty::BindForCount(ZYLSymbolProperty* iEntry) {
  // Returns 1 if the entry has a live link, after trying to get one through its name. A link found
  // this way is stored in the entry, so the next call needs no search.
  ZYLISymbolicLink_var link(iEntry->GetSymbolicLink(), ZYLAdopt);
  if (!link) {
    // Only documents already in the session are used.
    _SEQUENCE_octet name = iEntry->GetName_B();
    ZYLBaseUnknown_var bound = ZYLBindLinkName(name, nullptr, 1, nullptr);
    if (bound) {
      ZYLILinkableObject_var linkable(bound.Get());
      ZYLISymbolicLink_var found(linkable ? linkable->GetSymbolicLink() : nullptr, ZYLAdopt);
      iEntry->SetSymbolicLink(found);
    }
    // Read back from the entry, so the result reflects what the entry really holds after the
    // attempt.
    link = ZYLISymbolicLink_var(iEntry->GetSymbolicLink(), ZYLAdopt);
  }
  return link ? 1 : 0;
}

// The traces of adding and dropping a link.
struct ZYLCountTexts {
  // call and unbound2 are used as trace formats: call receives the index and the mode, unbound2
  // the index. The other texts are printed through %s, so they need no placeholders.
  const char* call;
  const char* missing;
  const char* unbound1;
  const char* unbound2;
  const char* unbound3;
};

namespace {
const ZYLCountTexts kAddTexts = {"   AddRefForLink called on index = %d (AddRefMode = %d)",
                                 "\n ERROR IN ZYLDocumentProperty::AddRefForLink \n",
                                 "\n    ERROR IN ZYLDocumentProperty::AddRefForLink :",
                                 "\n    cannot increase counter of index %d ", "\n    because the pointed is not bound !!!"};
const ZYLCountTexts kReleaseTexts = {"  ReleaseForLink called on index = %d (ReleaseMode = %d)",
                                     "\n ERROR IN ZYLDocumentProperty::ReleaseForLink \n",
                                     "\n   ERROR IN ZYLDocumentProperty::ReleaseForLink :",
                                     "\n   cannot decrease counter of index %d ",
                                     "\n   because the pointed is not bound !!!\n"};
}  // namespace

// Common start of AddRefForLink and ReleaseForLink: finds the entry and makes sure it can be
// counted, or traces why not and returns null.
ZYLSymbolProperty* ZYLDocumentProperty::EntryToCount(int32_t iIndex, int& ioMode, const ZYLCountTexts& iTexts) {
  ZYLOMTrace(TraceLinkCount, "\n %s", NameOf(_document));
  ZYLOMTrace(TraceLinkCount, iTexts.call, static_cast<int>(iIndex), ioMode);
  // Changes the caller's mode too, so the counter is moved with the adjusted mode. A version 1
  // table asked for ZYLLinkSession counts ZYLLinkBoth.
  if (_version < 2 && ioMode == ZYLLinkSession) ioMode = ZYLLinkBoth;
  ZYLSymbolProperty* entry = GetEntryOfIndex(iIndex);
  ZYLTrace* error = ZYLLinkDataErrorTrace();
  if (!entry) {
    ZYLOMTrace(error, "%s", iTexts.missing);
    ZYLOMTrace(error, "\n cannot find symbol for index %d \n", static_cast<int>(iIndex));
    return nullptr;
  }
  // Session links need the pointed document in the session.
  if ((ioMode == ZYLLinkSession || ioMode == ZYLLinkBoth) && !BindForCount(entry)) {
    ZYLOMTrace(error, "%s", iTexts.unbound1);
    ZYLOMTrace(error, iTexts.unbound2, static_cast<int>(iIndex));
    ZYLOMTrace(error, "%s", iTexts.unbound3);
    return nullptr;
  }
  return entry;
}

// Counts one more link on an entry and, with the first session link, sets up the relation between
// the two documents.
HRESULT ZYLDocumentProperty::AddRefForLink(int32_t iIndex, int iMode, uint8_t iForSave) {
  ZYLSymbolProperty* entry = EntryToCount(iIndex, iMode, kAddTexts);
  if (!entry) return E_FAIL;
  const HRESULT status = entry->AddRefForLink(iMode, iForSave);
  ZYLDocument* pointed = entry->GetDocument();
  if (iForSave == 1 && pointed && !_pointedDocumentsToSave.Locate(pointed)) _pointedDocumentsToSave.Append(pointed);
  // E_NOTIMPL is not an error here: the entry keeps no count, and the relation is still needed.
  if (FAILED(status) && status != E_NOTIMPL) return status;
  int32_t session = 0;
  entry->GetLinkCounter(session, 1, 0);
  // A relation is due when the session counter reaches 1. Where nothing is counted the call is
  // made each time, and CreateDocumentLinkRelation keeps a document already listed from being
  // added twice.
  if ((session == 1 || status == E_NOTIMPL) && pointed) CreateDocumentLinkRelation(pointed, entry->NeedToSavePointed());
  return status;
}

// Counts one link less. The relation goes when this entry's session counter falls to 0 and no
// other entry of its ring has one left.
HRESULT ZYLDocumentProperty::ReleaseForLink(int32_t iIndex, int iMode, uint8_t iForSave) {
  ZYLSymbolProperty* entry = EntryToCount(iIndex, iMode, kReleaseTexts);
  if (!entry) return E_FAIL;
  int32_t before = 0;
  entry->GetLinkCounter(before, 1, 0);
  const HRESULT status = entry->ReleaseForLink(iMode, iForSave);
  if (FAILED(status)) return status;
  int32_t after = 0;
  entry->GetLinkCounter(after, 1, 0);
  // Only the step down to 0 matters. A counter that was 0 before has already had its relation
  // dealt with, and dropping it again would send a second deletion event.
  if (before != 0 && after == 0) {
    bool live = false;
    // Other entries may link to the same document through the same file. With counters 0 here and
    // 2 on the next entry of the ring, live becomes true and the relation stays. The walk ends
    // when it is back at this entry or the chain breaks off.
    for (ZYLSymbolProperty* other = entry->GetRelatedSymbol(); other && other != entry && !live;
         other = other->GetRelatedSymbol()) {
      int32_t count = 0;
      other->GetLinkCounter(count, 1, 0);
      live = count != 0;
    }
    if (!live) RemoveDocumentLinkRelation(entry->GetDocument(), entry->NeedToSavePointed());
  }
  int32_t persistent = 0;
  // The entry keeps its place and index but lets go of the live link. PrepareSave leaves it out
  // later if the counter is still 0.
  if (entry->GetLinkCounter(persistent, 0, 0) == S_OK && persistent == 0) {
    entry->SetSymbolicLink(nullptr);
    ZYLOMTrace(TraceLinkCount, "\n ---> PERSISTENT COUNTER SET TO 0 on index = %d\n", static_cast<int>(iIndex));
  }
  return status;
}

// Records the relation on both sides: this table holds a counted reference to the pointed
// document, and the pointed document's table notes this document without counting it.
void ZYLDocumentProperty::CreateDocumentLinkRelation(ZYLDocument* iPointed, int32_t iToSave) {
  if (!iPointed) return;
  if (!_pointedDocuments.Locate(iPointed)) {
    _pointedDocuments.Append(iPointed);
    // Balanced by the Release in RemoveDocumentLinkRelation, or in remove for documents still
    // listed there.
    iPointed->AddRef();
    if (_document && !_document->IsNull()) {
      ZYLDocumentProperty* table = iPointed->GetDocumentProperty(1);
      if (table && !table->IsRemoved()) {
        table->AddPointingDocument(_document);
        if (ZYLIDocData_var data = DocumentPropertyStarterDocData()) data->UpdateDocData(_document);
        ZYLSendDocumentModificationEvent(ZYLDocModificationEvent::LinkAddition, _document, iPointed);
        ZYLOMTrace(TraceRoll, "\n ZYLLinkAdditionNotification envoyee ");
      }
      ZYLOMTrace(TraceLinkCount, "\n  Add Link Between  %s", NameOf(_document));
      ZYLOMTrace(TraceLinkCount, " and %s", NameOf(iPointed));
    }
  }
  // Outside the test above, because a document that is already pointed to may be asked to be saved
  // later.
  if (iToSave && !_pointedDocumentsToSave.Locate(iPointed)) _pointedDocumentsToSave.Append(iPointed);
}

void ZYLDocumentProperty::RemoveDocumentLinkRelation(ZYLDocument* iPointed, int32_t iToSave) {
  if (!iPointed) return;
  // The pointed document may go with the reference let go here.
  ZYLBaseUnknown_var keep(static_cast<ZYLBaseUnknown*>(iPointed));
  // Released only if it was listed, so a second call for the same document does not give back a
  // reference this table does not hold.
  if (_pointedDocuments.RemoveValue(iPointed)) iPointed->Release();
  if (!_document) return;
  ZYLOMTrace(TraceLinkCount, "\n  Remove Link Between = %s", NameOf(_document));
  ZYLOMTrace(TraceLinkCount, "   and %s", NameOf(iPointed));
  if (iToSave) _pointedDocumentsToSave.RemoveValue(iPointed);
  ZYLDocumentProperty* table = iPointed->GetDocumentProperty(0);
  if (table && !table->IsRemoved()) {
    if (ZYLIDocData_var data = DocumentPropertyStarterDocData()) data->UpdateDocData(_document);
    ZYLSendDocumentModificationEvent(ZYLDocModificationEvent::LinkDeletion, _document, iPointed);
    ZYLOMTrace(TraceRoll, "\n ZYLLinkDeletionNotification envoyee ");
    // Comes last because it may remove the pointed document, which the event and the traces above
    // still use.
    table->RemovePointingDoc(_document);
  }
}

// No reference is taken: pointing and pointed documents counting each other would keep both alive.
void ZYLDocumentProperty::AddPointingDocument(ZYLDocument* iDocument) {
  if (_removed || !iDocument) return;
  if (!_pointingDocuments.Locate(iDocument)) _pointingDocuments.Append(iDocument);
}

// Acts only when the document was listed and was the last one, so a document nobody pointed to is
// not removed from here. The starter and catalogs stay loaded without pointing documents.
void ZYLDocumentProperty::RemovePointingDoc(ZYLDocument* iDocument) {
  if (!_pointingDocuments.RemoveValue(iDocument) || _pointingDocuments.Size() != 0 || !_document) return;
  const char* type = _document->IsA() ? _document->IsA() : "";
  if (std::strcmp(type, "starter") == 0 || IsCatalogType(type) == S_OK) return;
  // A document that only other documents had loaded goes with the last of
  // them (when nothing else keeps it).
  if (LifeCycleObject_var life = LifeCycleObject_var(_document)) life->remove(0);
}

// Gives the entries in _fileEntries the number of times their file appears among the links the
// document itself lists. If the listed names lead to files a, b, a, the entry that points to a
// gets 2.
void ZYLDocumentProperty::UpdateCustoCounters() {
  ZYLIDocLinks_var links(_document);
  if (!links) return;
  ZYLListValZYLUnicodeString names;
  ZYLListVal<_SEQUENCE_octet> binaryNames;
  ZYLRawCollint values;
  links->ListDocLinks(names, binaryNames, values);
  if (binaryNames.Size() == 0) return;
  ZYLListValZYLUnicodeString files;
  for (const _SEQUENCE_octet& name : binaryNames) files.Append(GetFileFromName_B(name));
  for (ZYLSymbolProperty* entry : _fileEntries) {
    const ZYLUnicodeString file = PointedFileOf(entry);
    if (file.IsEmpty()) continue;
    int16_t count = 0;
    for (const ZYLUnicodeString& listed : files)
      if (listed == file) ++count;
    entry->SetCustoCounter(count);
  }
}

// Answers from the first entry in _fileEntries that points to iFile. The document's own count has
// precedence if it is not 0; otherwise persistent counters are used, where one that cannot be read
// counts as 0.
HRESULT ZYLDocumentProperty::GetCounter(const ZYLUnicodeString& iFile, int16_t& oCount) {
  UpdateCustoCounters();
  for (ZYLSymbolProperty* entry : _fileEntries) {
    if (!entry || !(PointedFileOf(entry) == iFile)) continue;
    if (entry->GetCustoCounter() != 0) {
      oCount = entry->GetCustoCounter();
      return S_OK;
    }
    int32_t persistent = 0, related = 0;
    if (FAILED(entry->GetLinkCounter(persistent, 0, 0))) persistent = 0;
    if (ZYLSymbolProperty* other = entry->GetRelatedSymbol())
      if (FAILED(other->GetLinkCounter(related, 0, 0))) related = 0;
    oCount = static_cast<int16_t>(persistent + related);
    return S_OK;
  }
  return E_FAIL;
}

// ---------------------------------------------------------------------------
// ZYLIPointedSymbols.
// ---------------------------------------------------------------------------

HRESULT ZYLDocumentProperty::GetPointedSymbols(ZYLListValZYLBaseUnknown_var& oEntries) {
  oEntries.RemoveAll();
  for (ZYLSymbolProperty* entry : _entries) oEntries.Append(ZYLBaseUnknown_var(entry));
  return S_OK;
}

// Makes sure the root of the link has an entry: found by its live link, else by its name when the
// entry was not bound yet, else created.
HRESULT ZYLDocumentProperty::AddPointedSymbolList(ZYLISymbolicLink* iLink, int32_t iSaveFlag) {
  ZYLOMTrace(TraceCompo, "\n CZYLDocumentProperty::AddPointedSymbolList \n");
  if (!iLink) return E_FAIL;
  ZYLSymbolicLink* root = RootFatherOf(DocumentPropertyImplOf(iLink));
  ZYLISymbolicLink_var rootLink = InterfaceOf(root);
  if (int32_t index = Locate(rootLink)) {
    // A flag of 0 leaves the entry's present flag alone, so this call can set the mark but not
    // clear it.
    if (iSaveFlag) GetEntryOfIndex(index)->SetSymbolicSaveFlag(iSaveFlag);
  } else if (int32_t position = LocateRootName(root ? root->GetName_B(ZYLFullName, 0) : _SEQUENCE_octet())) {
    ZYLOMTrace(TraceCompo, "\n      !!! locate symbol property not bound yet !!!  ");
    _entries[position]->SetSymbolicLink(iLink);
    if (iSaveFlag) _entries[position]->SetSymbolicSaveFlag(iSaveFlag);
  } else {
    CreateRootSymbolProperty(rootLink, iSaveFlag);
  }
  _nbEntries = _entries.Size();
  return S_OK;
}

HRESULT ZYLDocumentProperty::ResetPointedSymbolList() {
  // The table is emptied first and the entries are dismantled from this copy. If an entry reports
  // a change meanwhile, EntryChanged finds no hashes and does nothing.
  ZYLListPtrZYLSymbolProperty entries = _entries;
  ForgetLookup();
  _entries.RemoveAll();
  _indexes.RemoveAll();
  _fileEntries.RemoveAll();
  _currentSymbol = nullptr;
  for (ZYLSymbolProperty* entry : entries) {
    if (!entry) continue;
    entry->remove(0);
    // An entry kept elsewhere no longer tells this table of its changes.
    entry->SetOwner(nullptr);
    entry->Release();
  }
  _nbEntries = _savedEntries = 0;
  return S_OK;
}

HRESULT ZYLDocumentProperty::GetOwnSymbolProperty(ZYLISymbolProperty*& oOwn) {
  oOwn = nullptr;
  if (!_ownSymbol) return E_FAIL;
  void* out = nullptr;
  if (FAILED(_ownSymbol->QueryInterface(ZYLISymbolProperty::ClassId(), &out)) || !out) return E_FAIL;
  oOwn = static_cast<ZYLISymbolProperty*>(out);
  return S_OK;
}

// May add an entry, since it searches in ZYLFindOrCreateIndex mode. A name inside this document
// gets index 0, which leads to no entry, and the call fails.
HRESULT ZYLDocumentProperty::GetRootSymbolProperty(const _SEQUENCE_octet& iName, ZYLBaseUnknown_var& oEntry) {
  oEntry = NULL_var;
  int32_t index = 0;
  _SEQUENCE_octet light;
  if (FAILED(GetIndexLightName(iName, index, light, ZYLFindOrCreateIndex))) return E_FAIL;
  ZYLSymbolProperty* entry = GetEntryOfIndex(index);
  if (!entry) return E_FAIL;
  oEntry = ZYLISymbolProperty_var(static_cast<ZYLBaseUnknown*>(entry));
  return oEntry ? S_OK : E_FAIL;
}

HRESULT ZYLDocumentProperty::GetPointedFileNames(ZYLListValZYLUnicodeString& oFiles) {
  // The list is not cleared, so files the caller already has in it stay and are not added again.
  for (ZYLSymbolProperty* entry : _entries) {
    ZYLUnicodeString file;
    if (entry && SUCCEEDED(entry->GetPointedFileName(file)) && !oFiles.Locate(file)) oFiles.Append(file);
  }
  return S_OK;
}

HRESULT ZYLDocumentProperty::ReplaceLink(const ZYLUnicodeString& iOldDirectory, const ZYLUnicodeString& iNewFile) {
  if (iNewFile.IsEmpty()) return E_FAIL;
  HRESULT failure = S_OK;
  int changed = 0;
  // One entry that cannot be changed does not stop the others; the last failure is what the caller
  // gets.
  for (ZYLSymbolProperty* entry : _entries) {
    ZYLUnicodeString file;
    if (!entry || FAILED(entry->GetPointedFileName(file)) || CompareDirectories(file, iOldDirectory) != 0) continue;
    const HRESULT status = entry->SetPointedFileName(iNewFile);
    if (FAILED(status))
      failure = status;
    else
      ++changed;
  }
  if (changed && SUCCEEDED(failure) && _document) _document->SetDirty(1);
  return failure;
}

HRESULT ZYLDocumentProperty::GetPointedDocuments(ZYLListPtrZYLDocument*& oDocuments) {
  // Hands out the table's own list and not a copy, so it changes with the table and must not be
  // deleted. The same holds for the two methods below.
  oDocuments = &_pointedDocuments;
  return S_OK;
}

HRESULT ZYLDocumentProperty::GetPointingDocuments(ZYLListPtrZYLDocument*& oDocuments) {
  oDocuments = &_pointingDocuments;
  return S_OK;
}

HRESULT ZYLDocumentProperty::GetPointedDocumentsToSave(ZYLListPtrZYLDocument*& oDocuments) {
  oDocuments = &_pointedDocumentsToSave;
  return S_OK;
}

// ---------------------------------------------------------------------------
// Persistence.
// ---------------------------------------------------------------------------

HRESULT ZYLDocumentProperty::Load(ZYLStorage* iStorage) {
  ZYLOMTrace(TraceCompo, "\n ZYLDocumentProperty::Load\n");
  // Reading fills the lists through TakeLoaded, but names and rings are settled by
  // UpdateAfterLoad, which returns at once if no entry came in.
  const HRESULT status = LoadFromStorageStream(iStorage, kStreamName);
  UpdateAfterLoad();
  return status;
}

HRESULT ZYLDocumentProperty::Save(ZYLStorage* iStorage, uint32_t) {
  ZYLOMTrace(TraceCompo, "\n ZYLDocumentProperty::Save\n");
  // The counters are brought up to date first, so that the entries are written with current
  // values.
  UpdateCustoCounters();
  return SaveInStorageStream(iStorage, kStreamName);
}

void ZYLDocumentProperty::RenameEntries() {
  // The entries follow the document to its new place: through document
  // identifiers with document environments, else from its files.
  if (ActiveDocEnv) {
    for (ZYLSymbolProperty* entry : _entries)
      if (entry) entry->UpdateName(_documentName);
    return;
  }
  const ZYLUnicodeString file = GetFileFromName_B(_documentName);
  // Without a file for the document there is no new place to move the entries to, so they keep
  // their names.
  if (file.IsEmpty()) return;
  for (ZYLSymbolProperty* entry : _entries)
    if (entry) entry->UpdateName(file, _storedDocumentFile);
}

// Finishes a table whose entries have just been loaded or copied: moves their names to the
// document's present place, then ties those with the same file into rings.
void ZYLDocumentProperty::UpdateAfterLoad() {
  if (_entries.Size() == 0) return;
  // Has to precede the rings, because renaming may change the pointed file by which the entries
  // are grouped.
  if (_documentName.length() != 0) RenameEntries();
  // The rings, in table order.
  std::vector<std::pair<ZYLUnicodeString, std::pair<ZYLSymbolProperty*, ZYLSymbolProperty*>>> rings;
  for (ZYLSymbolProperty* entry : _entries) {
    const ZYLUnicodeString pointed = PointedFileOf(entry);
    if (pointed.IsEmpty()) continue;
    // A ring is kept as its file with its first and last entry.
    auto ring = std::find_if(rings.begin(), rings.end(), [&](const auto& r) { return r.first == pointed; });
    if (ring == rings.end()) {
      rings.push_back({pointed, {entry, entry}});
      continue;
    }
    // The new entry goes behind the last and points back to the first, so the ring is closed after
    // each step. A, B, C on one file give A to B and B to A, then B to C and C to A. An entry
    // alone on its file keeps no related symbol.
    ring->second.second->SetRelatedSymbol(entry);
    entry->SetRelatedSymbol(ring->second.first);
    ring->second.second = entry;
  }
}

void ZYLDocumentProperty::PrepareSave(ZYLSymbolProperty*& oOwn, ZYLListPtrZYLSymbolProperty& oEntries,
                                      ZYLRawCollint& oIndexes) {
  // An older table moves to the current version when it is saved, so this must happen before the
  // version is written.
  _version = _lastVersion = LastVersion();
  oEntries.RemoveAll();
  oIndexes.RemoveAll();
  for (int i = 1; i <= _entries.Size(); ++i) {
    ZYLSymbolProperty* entry = _entries[i];
    if (!entry) continue;
    // Entries without persistent link are not kept (only where the table
    // counts links: elsewhere the counter means nothing).
    int32_t persistent = 0;
    if (entry->GetLinkCounter(persistent, 0, 0) == S_OK && persistent == 0) continue;
    // The entry takes its index along, so gaps stay: if the second of 1, 2, 3 has no persistent
    // link, 1 and 3 are saved and numbers held elsewhere still fit.
    oEntries.Append(entry);
    oIndexes.Append(i <= _indexes.Size() ? _indexes[i] : 0);
  }
  _savedEntries = oEntries.Size();
  if (_document) {
    // Made again so that the stored identity is that of the document as it is now, which
    // TakeLoaded later reads back as the stored name and file.
    if (_ownSymbol) _ownSymbol->Release();
    _ownSymbol = MakeOwnSymbol();
  }
  // Lent to the caller, like the entries above: the table keeps the references.
  oOwn = _ownSymbol;
}

void ZYLDocumentProperty::TakeLoaded(int32_t iVersion, ZYLSymbolProperty* iOwn,
                                     const ZYLListPtrZYLSymbolProperty& iEntries, const ZYLRawCollint& iIndexes) {
  // Takes over one reference for the own symbol and one for each entry. The entries must not be
  // null, as Apply has left those out.
  _version = iVersion;
  if (iVersion > 0) {
    if (_ownSymbol) _ownSymbol->Release();
    _ownSymbol = iOwn;
    if (_ownSymbol) {
      _ownSymbol->SetOwner(this);
      // Remembers where the document was when the table was stored. RenameEntries passes this old
      // file on with the new one, and GetIndexLightName can still recognise names that use it.
      _storedOwnName = _ownSymbol->GetName_B();
      _storedDocumentFile = GetFileFromName_B(_storedOwnName);
    }
  } else if (iOwn) {
    iOwn->Release();
  }
  for (int i = 1; i <= iEntries.Size(); ++i) {
    ZYLSymbolProperty* entry = iEntries[i];
    entry->SetOwner(this);
    _entries.Append(entry);
    // A version 0 table leaves _indexes empty. The sizes then differ, and Locate and its
    // companions walk the entries.
    if (iVersion > 0 && i <= iIndexes.Size()) _indexes.Append(iIndexes[i]);
  }
  _nbEntries = _entries.Size();
  // The entries were appended without being filed, so hashes built earlier would miss them.
  ForgetLookup();
}

// ---------------------------------------------------------------------------
// Removal and copy.
// ---------------------------------------------------------------------------

void ZYLDocumentProperty::remove(int) {
  // Makes a second call harmless, which the destructor and operator= rely on.
  if (_removed) return;
  if (_pointedDocuments.Size() > 0) {
    for (ZYLDocument* pointed : _pointedDocuments) ZYLOMTrace(TraceLinkCount, "\n  still points to %s", NameOf(pointed));
    for (int i = 1; i <= _entries.Size() && i <= _indexes.Size(); ++i)
      ZYLOMTrace(TraceLinkCount, "\n  index %d : %s", static_cast<int>(_indexes[i]), Text(PointedFileOf(_entries[i])));
  }
  ZYLTrace* error = ZYLLinkDataErrorTrace();
  // Relations go first, while _document and the entries still exist, so that the pointed
  // documents' tables are told. RemoveDocumentLinkRelation shortens the list, hence the first
  // element each time; a turn that shortens nothing ends the loop.
  while (_pointedDocuments.Size() > 0 && _document) {
    ZYLDocument* pointed = _pointedDocuments[1];
    ZYLOMTrace(error, "\n   !!!!! %s ", NameOf(_document));
    ZYLOMTrace(error, "    Still Points To %s   !!!!! ", NameOf(pointed));
    const int before = _pointedDocuments.Size();
    RemoveDocumentLinkRelation(pointed, 0);
    if (_pointedDocuments.Size() == before) {
      ZYLOMTrace(error, "\n !!!!!!!DocumentLinkRelation remove Failed \n");
      break;
    }
  }
  ResetPointedSymbolList();
  if (_ownSymbol) {
    // Someone else may still hold the own symbol, so it must not keep a pointer to this table.
    _ownSymbol->SetOwner(nullptr);
    _ownSymbol->Release();
  }
  _ownSymbol = nullptr;
  // Releases what the loop above could not deal with, for instance when there is no document. The
  // list is emptied before the releases, so it does not hold pointers to documents that may go
  // with them.
  ZYLListPtrZYLDocument pointed = _pointedDocuments;
  _pointedDocuments.RemoveAll();
  for (ZYLDocument* document : pointed)
    if (document) document->Release();
  _pointingDocuments.RemoveAll();
  _pointedDocumentsToSave.RemoveAll();
  _fileEntries.RemoveAll();
  _documentName = _SEQUENCE_octet();
  _storedOwnName = _SEQUENCE_octet();
  _removed = 1;
}

ZYLDocumentProperty& ZYLDocumentProperty::operator=(const ZYLDocumentProperty& iOther) {
  // Without this test, remove below would empty the source before it is copied.
  if (this == &iOther) return *this;
  remove(0);
  // A removed source has nothing to copy, and this table stays removed like it.
  if (iOther._removed) return *this;
  _removed = 0;
  _version = iOther._version;
  _lastVersion = iOther._lastVersion;
  _savedEntries = iOther._savedEntries;
  _indexes = iOther._indexes;
  _document = iOther._document;
  _storedDocumentFile = iOther._storedDocumentFile;
  _documentName = iOther._documentName;
  _pointedDocuments = iOther._pointedDocuments;
  // The list was copied as plain pointers. Each reference added here is given back by this table's
  // own remove; _pointingDocuments is not counted and needs none.
  for (ZYLDocument* document : _pointedDocuments)
    if (document) document->AddRef();
  _pointingDocuments = iOther._pointingDocuments;
  _pointedDocumentsToSave = iOther._pointedDocumentsToSave;
  _currentSymbol = nullptr;
  // Built for this table, because a symbol has one owner and the source's must go on reporting to
  // the source.
  _ownSymbol = MakeOwnSymbol();
  for (ZYLSymbolProperty* entry : iOther._entries) {
    if (!entry) continue;
    ZYLBaseUnknown_var copy = entry->Duplicate();
    auto* duplicate = dynamic_cast<ZYLSymbolProperty*>(copy.Get());
    if (!duplicate) continue;
    // The handler gives up its reference at the end of the turn, so the table needs one of its
    // own, which ResetPointedSymbolList later releases.
    duplicate->AddRef();
    duplicate->SetOwner(this);
    _entries.Append(duplicate);
  }
  _nbEntries = _entries.Size();
  ForgetLookup();
  // Ties the duplicates into rings among themselves, so that no ring mixes entries of both tables.
  UpdateAfterLoad();
  return *this;
}

ZYLBaseUnknown_var ZYLDocumentProperty::Duplicate() {
  // The handler keeps the new table alive while it is filled and until the returned variable holds
  // it.
  ZYLHandler<ZYLDocumentProperty> copy = ZYLMake<ZYLDocumentProperty>();
  *copy = *this;
  if (_removed) copy->_removed = 1;
  return ZYLBaseUnknown_var(copy.Get());
}
