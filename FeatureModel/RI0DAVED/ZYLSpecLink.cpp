#include "ZYLSpecLink.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindInterface.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLILinkTables.h"
#include "ZYLILinkableObject.h"
#include "ZYLLinkTraces.h"
#include "ZYLMetaClass.h"
#include "ZYLNameServices.h"
#include "ZYLOMErrors.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecTraces.h"
#include "ZYLTime.h"

#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// Links per chunk of their pools: a chunk of links is some 34 KB.
constexpr int ZYLSpecLinkPoolChunk = 64;
constexpr int ZYLSpecLinkListPoolChunk = 16;
ZYLCGAMEM_DEFINE_POOL(ZYLSpecLink, ZYLSpecLinkPoolChunk)
// A link and the pool's two words before it fit eight cache lines, so that
// each slot starts a line: a find reads the counter and the name's fields
// from two lines, and making or dropping a link touches eight.
constexpr size_t ZYLSpecLinkSlotLines = 8;
static_assert(sizeof(ZYLSpecLink) + 16 <= ZYLSpecLinkSlotLines * 64, "a link slot fits eight cache lines");
ZYLCGAMEM_DEFINE_POOL(ZYLLinkRefInList, ZYLSpecLinkListPoolChunk)

namespace {
// The pools answer null when no memory is left; a link's maker raises, as the
// standard allocator would.
template <class Link>
Link* SpecLinkMade(Link* iLink) {
  if (!iLink) throw std::bad_alloc();
  return iLink;
}

// The bytes of a name (empty for none) and their hash (the standard one,
// its two halves folded into 32 bits).
std::string_view SpecLinkBytesOf(const _SEQUENCE_octet& iName) {
  return iName.length() ? std::string_view(reinterpret_cast<const char*>(iName.buffer()), iName.length())
                        : std::string_view();
}
uint32_t SpecLinkHashOf(std::string_view iBytes) {
  constexpr int kHalf = 32;
  const uint64_t hash = std::hash<std::string_view>{}(iBytes);
  return static_cast<uint32_t>(hash ^ (hash >> kHalf));
}

// The anonymous links by name: open addressing with linear probing over
// slots holding the first link of a name, at most seven eighths full
// (counting the slots of names gone); the link keeps its name's hash. Beside
// the slots, one byte per slot tells whether it is free, taken (then with
// seven bits of its hash) or left by a name gone: a probe runs over these
// bytes (a table eight times smaller than the slots) and reads a slot and its
// link only where the bits match, so that a name not yet indexed is told by
// the bytes alone. A slot of one pointer keeps the table small (1 MiB for
// 100,000 names), so that it stays in cache while the links it points to do
// not. The links of a name keep the place of its slot, so that a name
// leaves the table by its byte alone, without its slot being read or its
// name hashed: its byte becomes free when the slot after it is free (and so
// do the bytes of names gone just before it), otherwise it marks a name
// gone, which probes pass over and a new name may take. A rebuild, when
// taken and gone slots fill seven eighths of the table, leaves no such marks
// and tells each name's links their new place.
class SpecLinkNameIndex {
 public:
  // The first link of the name, or null. The slot at the name's home is
  // fetched while its byte is read; when the name is not indexed, the slot it
  // would take is fetched for the write that a new link's indexing makes
  // (PlaceOf), so that neither waits on memory in turn.
  ZYLSpecLink* Find(std::string_view iBytes, uint32_t iHash) const {
    if (_tags.empty()) return nullptr;
    __builtin_prefetch(&_firsts[iHash & (_tags.size() - 1)]);
    const size_t i = Probe(iBytes, iHash);
    if (_tags[i]) return _firsts[i];
    __builtin_prefetch(&_firsts[i], 1);
    return nullptr;
  }
  // The place of the name's slot, taken for it (its first link null, to be
  // set) when the name has none. Room is made first: when the slots move,
  // iMoved (first link, new place) is called for each name. The links of the
  // table give their name's hash (GetIndexedNameHash).
  template <class Moved>
  uint32_t PlaceOf(std::string_view iBytes, uint32_t iHash, Moved&& iMoved) {
    if (kFullEighths * _tags.size() < kEighths * (_used + _gone + 1)) Rebuild(iMoved);
    size_t i = Probe(iBytes, iHash);
    if (!_tags[i]) {
      // A new name: the first slot of a name gone on its way, else the free
      // one that ends it.
      const size_t mask = _tags.size() - 1;
      for (size_t j = iHash & mask; j != i; j = (j + 1) & mask)
        if (_tags[j] == kGone) {
          i = j;
          --_gone;
          break;
        }
      _tags[i] = TagOf(iHash);
      _firsts[i] = nullptr;
      ++_used;
    }
    return static_cast<uint32_t>(i);
  }
  ZYLSpecLink*& FirstAt(uint32_t iPlace) { return _firsts[iPlace]; }
  // Fetches the byte of the slot at iPlace for Erase, which reads it and the
  // next one.
  void Prefetch(uint32_t iPlace) const { __builtin_prefetch(&_tags[iPlace], 1); }
  // Frees the slot at iPlace (taken), reading only the bytes.
  void Erase(uint32_t iPlace) {
    const size_t mask = _tags.size() - 1;
    --_used;
    if (_tags[(iPlace + 1) & mask] != kFree) {
      _tags[iPlace] = kGone;  // a probe to a later slot of the run passes here
      ++_gone;
      return;
    }
    // The run ends here: the marks just before end with it.
    _tags[iPlace] = kFree;
    for (size_t i = (iPlace - 1) & mask; _tags[i] == kGone; i = (i - 1) & mask) {
      _tags[i] = kFree;
      --_gone;
    }
  }

 private:
  static constexpr size_t kFirstSlots = 64;
  static constexpr size_t kEighths = 8;
  static constexpr size_t kFullEighths = 7;  // taken and gone slots at most
  static constexpr size_t kRoomEighths = 4;  // names alone after a rebuild at most (else twice the slots)
  static constexpr uint8_t kFree = 0;
  static constexpr uint8_t kGone = 1;      // a name gone; never a taken byte
  static constexpr uint8_t kTaken = 0x80;  // set in the byte of every taken slot
  static constexpr int kTagShift = 25;     // the top seven bits of the hash

  static uint8_t TagOf(uint32_t iHash) { return static_cast<uint8_t>(kTaken | (iHash >> kTagShift)); }
  // The slot holding the name, else the free slot that ends its run.
  size_t Probe(std::string_view iBytes, uint32_t iHash) const {
    const size_t mask = _tags.size() - 1;
    const uint8_t tag = TagOf(iHash);
    for (size_t i = iHash & mask;; i = (i + 1) & mask) {
      const uint8_t taken = _tags[i];
      if (taken == kFree) return i;
      if (taken != tag) continue;
      const ZYLSpecLink* first = _firsts[i];
      if (first->GetIndexedNameHash() == iHash && SpecLinkBytesOf(first->GetObjectName()) == iBytes) return i;
    }
  }
  // Twice the slots when the names alone would fill more than half, else as
  // many; the marks of names gone are dropped.
  template <class Moved>
  void Rebuild(Moved& iMoved) {
    size_t size = _tags.empty() ? kFirstSlots : _tags.size();
    if (kRoomEighths * size < kEighths * (_used + 1)) size *= 2;
    std::vector<uint8_t> oldTags(size, kFree);
    std::vector<ZYLSpecLink*> oldFirsts(size);
    oldTags.swap(_tags);
    oldFirsts.swap(_firsts);
    _gone = 0;
    const size_t mask = size - 1;
    for (size_t j = 0; j < oldTags.size(); ++j) {
      if (!(oldTags[j] & kTaken)) continue;
      size_t i = oldFirsts[j]->GetIndexedNameHash() & mask;
      while (_tags[i]) i = (i + 1) & mask;
      _tags[i] = oldTags[j];
      _firsts[i] = oldFirsts[j];
      if (i != j) iMoved(_firsts[i], static_cast<uint32_t>(i));
    }
  }

  std::vector<uint8_t> _tags;        // one per slot: kFree, kGone, or kTaken and seven bits of its hash
  std::vector<ZYLSpecLink*> _firsts;  // the first link of each taken slot's name; a power of two, or none
  size_t _used = 0;                  // taken
  size_t _gone = 0;                  // marked gone
};

// The registry in creation order (chained through the links), and the
// anonymous links by name.
struct Registry {
  ZYLSpecLink* _first = nullptr;
  ZYLSpecLink* _last = nullptr;
  SpecLinkNameIndex _anonymous;
  uint64_t _next = 0;
};
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}
ZYLTrace& SpecLinkLinks() { return ZYLSpecTrace(ZYLSpecChannel::Links); }
ZYLTrace& SpecLinkErrors() { return ZYLSpecTrace(ZYLSpecChannel::Error); }
std::string NameOf(const ZYLSpecNamed* iObject, const char* iNone) {
  return iObject && !iObject->IsNull() ? std::string(iObject->GetName().ConvertToChar()) : std::string(iNone);
}
// The link manager's own document (its implementation), or null.
ZYLDocument* DocumentOfManager(ZYLIDocLinkManager* iManager) {
  return iManager ? dynamic_cast<ZYLDocument*>(iManager->GetImpl(0)) : nullptr;
}
// Traces a link-resolution error; anything else goes on.
const ZYLLinkSolveError* AsLinkSolveError(const ZYLErrorException& iException) {
  ZYLError* error = iException.Peek();
  return error && error->IsAKindOf(ZYLLinkSolveError::ClassName()) ? dynamic_cast<ZYLLinkSolveError*>(error)
                                                                     : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------
// Life cycle and registry.
// ---------------------------------------------------------------------------

namespace {
// The addresses of the live links, as one bit per 8-byte word of each
// memory page that holds a link: pages are kept in a flat table (open
// addressing with linear probing, at most half full, by page number), each
// with its bits. Links made one after another lie together in their pools,
// so they share a page's record, which stays in cache, where a set with one
// slot or node per link would reach a new random place for each. A page
// leaves the table with its last link. The object itself is never read.
class SpecLinkAddressSet {
 public:
  void Insert(const void* iAddress) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(iAddress);
    if (2 * (_used + 1) > _pages.size()) Grow();
    Page& page = _pages[Probe(address >> kPageShift)];
    if (!page._number) {
      page._number = address >> kPageShift;
      ++_used;
    }
    page._bits[WordOf(address)] |= BitOf(address);
  }
  bool Contains(const void* iAddress) const {
    const uintptr_t address = reinterpret_cast<uintptr_t>(iAddress);
    if (_pages.empty() || address % kWordBytes != 0) return false;
    const Page& page = _pages[Probe(address >> kPageShift)];
    return page._number && (page._bits[WordOf(address)] & BitOf(address)) != 0;
  }
  void Erase(const void* iAddress) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(iAddress);
    if (_pages.empty() || address % kWordBytes != 0) return;
    size_t hole = Probe(address >> kPageShift);
    Page& page = _pages[hole];
    if (!page._number) return;
    page._bits[WordOf(address)] &= ~BitOf(address);
    for (uint64_t bits : page._bits)
      if (bits) return;
    // The page's last link: its record goes, the later records of its run
    // moving back into the hole when it lies between their home and them.
    const size_t mask = _pages.size() - 1;
    for (size_t i = (hole + 1) & mask; _pages[i]._number; i = (i + 1) & mask) {
      if (((i - Home(_pages[i]._number)) & mask) >= ((i - hole) & mask)) {
        _pages[hole] = _pages[i];
        hole = i;
      }
    }
    _pages[hole] = Page{};
    --_used;
  }

 private:
  static constexpr int kPageShift = 12;    // 4 KiB pages
  static constexpr uintptr_t kWordBytes = 8;  // objects start on a word
  static constexpr size_t kWordsPerPage = (uintptr_t(1) << kPageShift) / kWordBytes;
  static constexpr size_t kFirstPages = 16;
  struct Page {
    uintptr_t _number = 0;  // 0: a free record (page 0 holds no object)
    uint64_t _bits[kWordsPerPage / 64] = {};
  };

  static size_t WordOf(uintptr_t iAddress) { return ((iAddress / kWordBytes) % kWordsPerPage) / 64; }
  static uint64_t BitOf(uintptr_t iAddress) { return uint64_t(1) << ((iAddress / kWordBytes) % 64); }
  size_t Home(uintptr_t iNumber) const {
    // The final mix of a 64-bit murmur hash: neighbouring pages spread.
    constexpr uint64_t kFirstMultiplier = 0xff51afd7ed558ccdull;
    constexpr uint64_t kSecondMultiplier = 0xc4ceb9fe1a85ec53ull;
    constexpr int kFold = 33;
    uint64_t h = iNumber;
    h ^= h >> kFold;
    h *= kFirstMultiplier;
    h ^= h >> kFold;
    h *= kSecondMultiplier;
    h ^= h >> kFold;
    return static_cast<size_t>(h) & (_pages.size() - 1);
  }
  // The record of the page, else the free record that ends its run.
  size_t Probe(uintptr_t iNumber) const {
    const size_t mask = _pages.size() - 1;
    size_t i = Home(iNumber);
    while (_pages[i]._number && _pages[i]._number != iNumber) i = (i + 1) & mask;
    return i;
  }
  void Grow() {
    std::vector<Page> old(_pages.empty() ? kFirstPages : 2 * _pages.size());
    old.swap(_pages);
    const size_t mask = _pages.size() - 1;
    for (const Page& page : old) {
      if (!page._number) continue;
      size_t i = Home(page._number);
      while (_pages[i]._number) i = (i + 1) & mask;
      _pages[i] = page;
    }
  }

  std::vector<Page> _pages;  // a power of two of them, or none
  size_t _used = 0;
};

// The links alive, by address.
SpecLinkAddressSet& LiveLinks() {
  static auto* links = new SpecLinkAddressSet;  // outlives static destruction
  return *links;
}
}  // namespace

ZYLSpecLink::ZYLSpecLink(ZYLSpecNamed* iPointing, const _SEQUENCE_octet& iName, int iIndex)
    : ZYLSpecObject(0), _index(iIndex), _pointing(iPointing), _objectName(iName) {
  ZYLLinkDebugTrace();  // the first link opens the link layer's debug channel
  if (_pointing) _pointing->AddRef();
  LiveLinks().Insert(this);
}

bool ZYLSpecLink::IsALiveLink(const void* iObject) { return iObject && LiveLinks().Contains(iObject); }

ZYLSpecLink::~ZYLSpecLink() {
  // The byte of its name's slot is fetched while the work before its
  // unindexing runs.
  if (_samePrevious) TheRegistry()._anonymous.Prefetch(_namePlace);
  if (SpecLinkLinks().IsActive())
    SpecLinkLinks().TraPrint(1, ">>> ZYLSpecLink::destr %p , pointing obj = %s <<<\n", static_cast<void*>(this),
                     NameOf(_pointing, "<void>").c_str());
  SetRemoved(1);
  LiveLinks().Erase(this);
  if (_registered) Unregister();
  if (_pointing) _pointing->Release();
  _pointing = nullptr;
  _retrieved = nullptr;
  SetContainerField(nullptr);
}

void ZYLSpecLink::Register() {
  Register(IsAnonymous() ? SpecLinkHashOf(SpecLinkBytesOf(_objectName)) : 0);
}

void ZYLSpecLink::Register(uint32_t iNameHash) {
  Registry& registry = TheRegistry();
  _registryPrevious = registry._last;
  _registryNext = nullptr;
  (registry._last ? registry._last->_registryNext : registry._first) = this;
  registry._last = this;
  _order = ++registry._next;
  _registered = 1;
  if (IsAnonymous()) IndexByName(iNameHash);
}

void ZYLSpecLink::Unregister() {
  Registry& registry = TheRegistry();
  (_registryPrevious ? _registryPrevious->_registryNext : registry._first) = _registryNext;
  (_registryNext ? _registryNext->_registryPrevious : registry._last) = _registryPrevious;
  _registryPrevious = nullptr;
  _registryNext = nullptr;
  if (IsAnonymous()) UnindexByName();
  _registered = 0;
}

void ZYLSpecLink::IndexByName(uint32_t iNameHash) {
  SpecLinkNameIndex& index = TheRegistry()._anonymous;
  _nameHash = iNameHash;
  _namePlace = index.PlaceOf(SpecLinkBytesOf(_objectName), iNameHash, [](ZYLSpecLink* iFirst, uint32_t iPlace) {
    for (ZYLSpecLink* link = iFirst; link; link = link->_sameNext) link->_namePlace = iPlace;
  });
  ZYLSpecLink*& first = index.FirstAt(_namePlace);
  if (!first) {
    first = this;
    _samePrevious = this;
    _sameNext = nullptr;
    return;
  }
  ZYLSpecLink* last = first->_samePrevious;
  if (last->_order < _order) {  // the newest of its name: a new link always is
    last->_sameNext = this;
    _samePrevious = last;
    _sameNext = nullptr;
    first->_samePrevious = this;
  } else if (_order < first->_order) {
    _sameNext = first;
    _samePrevious = last;
    first->_samePrevious = this;
    first = this;
  } else {
    ZYLSpecLink* before = first;
    while (before->_sameNext->_order < _order) before = before->_sameNext;
    _sameNext = before->_sameNext;
    _samePrevious = before;
    before->_sameNext = this;
    _sameNext->_samePrevious = this;
  }
}

void ZYLSpecLink::UnindexByName() {
  if (!_samePrevious) return;  // not indexed
  SpecLinkNameIndex& index = TheRegistry()._anonymous;
  // The first of its name is the one whose previous (the last) has no next.
  if (_samePrevious->_sameNext != this) {
    if (_sameNext) {
      _sameNext->_samePrevious = _samePrevious;
      index.FirstAt(_namePlace) = _sameNext;
    } else {
      index.Erase(_namePlace);
    }
  } else {
    _samePrevious->_sameNext = _sameNext;
    (_sameNext ? _sameNext : index.FirstAt(_namePlace))->_samePrevious = _samePrevious;
  }
  _sameNext = nullptr;
  _samePrevious = nullptr;
}

ZYLSpecLink* ZYLSpecLink::FindOrCreate(ZYLSpecNamed* iPointing, const _SEQUENCE_octet& iName, int iIndex) {
  if (!iPointing && iIndex == 0) {
    const std::string_view bytes = SpecLinkBytesOf(iName);
    const uint32_t hash = SpecLinkHashOf(bytes);
    if (ZYLSpecLink* link = TheRegistry()._anonymous.Find(bytes, hash)) {
      link->AddRef();
      // Written only when set: a find leaves the line of the name clean.
      if (link->_retrieved) link->_retrieved = nullptr;
      return link;
    }
    auto* link = SpecLinkMade(new ZYLSpecLink(iPointing, iName, iIndex));
    link->Register(hash);
    return link;
  }
  auto* link = SpecLinkMade(new ZYLSpecLink(iPointing, iName, iIndex));
  link->Register();
  return link;
}

ZYLListPtrZYLSpecLink ZYLSpecLink::GetList_Lnk() {
  ZYLListPtrZYLSpecLink list;
  for (ZYLSpecLink* link = TheRegistry()._first; link; link = link->_registryNext) list.Append(link);
  return list;
}

HRESULT ZYLSpecLink::SetUuidSequenceOfName(const _SHAREDSEQUENCE_octet& iIdentifier) {
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  if (!ZYLSplitName_B(_objectName, identifier, relative, locatorType, hint)) return E_FAIL;
  // The parts are views into the name: assemble apart, then replace.
  _SEQUENCE_octet name;
  if (FAILED(ZYLAssembleName_B(name, iIdentifier, relative, locatorType, hint))) return E_FAIL;
  // An anonymous link moves to its new name, keeping its creation order.
  const bool indexed = _registered && IsAnonymous();
  if (indexed) UnindexByName();
  _objectName = name;
  if (indexed) IndexByName(SpecLinkHashOf(SpecLinkBytesOf(_objectName)));
  return S_OK;
}

// ---------------------------------------------------------------------------
// Names and indexes.
// ---------------------------------------------------------------------------

int ZYLSpecLink::GetIndex(const ZYLSpecNamed* iPointing) const {
  if (_pointing) return _index;
  if (iPointing) {
    if (!ZYLSpecPlugOf(iPointing)) return 0;
    ZYLDocument* document = ZYLSpecDocumentOf(iPointing);
    if (!document) {
      SpecLinkErrors().TraPut(1, "\n\n\n\n#WARNING#ZYLSpecLink::GetIndex# document already destroyed\n");
      return -2;
    }
    ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(document));
    int32_t index = 0;
    _SEQUENCE_octet light;
    if (manager && SUCCEEDED(manager->GetIndexLightName(_objectName, index, light, ZYLFindOrCreateIndex)))
      return index;
    return 0;
  }
  SpecLinkErrors().TraPut(1, "#WARNING#ZYLSpecLink::GetIndex# undetermined result\n");
  return 0;
}

int ZYLSpecLink::GetCompleteName(_SEQUENCE_octet& oName) const {
  return ::GetCompleteName(oName, ZYLSpecDocumentOf(_pointing), _objectName, _index);
}

// ---------------------------------------------------------------------------
// Resolution.
// ---------------------------------------------------------------------------

ZYLSpecRoot* ZYLSpecLink::Retrieve(ZYLIBindParameters* iParameters, ZYLIDocLinkManager* iManager) {
  // Held for the call: a resolution may release the last holder.
  struct Hold {
    explicit Hold(ZYLSpecLink* iLink) : _link(iLink) { _link->AddRef(); }
    ~Hold() { _link->Release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ZYLSpecLink* _link;
  } hold(this);
  ZYLTrace& links = SpecLinkLinks();
  const bool tracing = links.IsActive();
  if (tracing) {
    links.TraPut(1, " >>>>>> ZYLSpecLink::Retrieve\n");
    links.TraPrint(1, " ^ pointing object name = %s\n", NameOf(_pointing, "<unknown>").c_str());
  }
  if (!_retrieved) {
    ZYLDocument* pointingDocument = DocumentOfManager(iManager);
    if (_pointing) {
      ZYLDocument* plugDocument = ZYLSpecDocumentOf(_pointing);
      if (plugDocument && pointingDocument && plugDocument != pointingDocument) {
        SpecLinkErrors().TraPut(1, " ^ WARNING inconsistent pointing_doc :\n");
        SpecLinkErrors().TraPrint(1, " ^ 1. <%s>\n 2. <%s>\n", plugDocument->StorageName().ConvertToChar(),
                          pointingDocument->StorageName().ConvertToChar());
      } else if (plugDocument) {
        pointingDocument = plugDocument;
      }
    }
    if (_objectName.length() == 0) {
      links.TraPut(1, " ^  _object_name is void\n");
    } else {
      ZYLBaseUnknown_var linkable;
      bool intraDocument = false;
      if (_index != 0 && pointingDocument) {
        ZYLIDocLinkManager_var own;
        ZYLIDocLinkManager* manager = iManager;
        if (!manager) {
          own = ZYLIDocLinkManager_var(static_cast<ZYLBaseUnknown*>(pointingDocument));
          manager = own.Get();
        }
        HRESULT bound = E_FAIL;
        if (manager) {
          ZYLUnicodeString message;
          try {
            bound = manager->Bind(_index, _objectName, linkable, iParameters, &message);
          } catch (ZYLErrorException& e) {
            if (const ZYLLinkSolveError* solve = AsLinkSolveError(e)) {
              if (tracing) {
                links.TraPrint(1, " ^ linkmanager exception rc=%s", Hresult2String(E_FAIL).ConvertToChar());
                links.TraPrint(1, " on document : %s\n", solve->GetDocName().ConvertToChar());
              }
              bound = E_FAIL;
            } else {
              if (ZYLError* error = e.Peek())
                links.TraPrint(1, " ^ exception during Bind : error is a %s \n", error->IsA());
              throw;
            }
          }
        }
        if (FAILED(bound) || !linkable) {
          linkable = ZYLBaseUnknown_var();
          links.TraPrint(1, " ^ !!! linkmanger->Bind KO, idx = %d\n", _index);
        }
      } else if (_index == 0) {
        _SEQUENCE_octet name;
        _SHAREDSEQUENCE_octet identifier, relative, type, hint, docType, docName, third, fourth;
        if (!ZYLSplitName_B(_objectName, identifier, relative, type, hint)) {
          links.TraPut(1, " ^  ZYLSplitName_B failed\n");
        } else {
          name = _objectName;
          const bool emptyType = hint.length() == 0 ||
                                 (ZYLSplitHint_B(hint, docType, docName, third, fourth) && docType.length() == 0);
          if (emptyType && _pointing) {
            links.TraPut(1, " ^  Retrieve intra-document\n");
            intraDocument = true;
            _SEQUENCE_octet completed;
            if (CompleteIntraDocumentName(completed, pointingDocument, _objectName)) name = completed;
          }
        }
        ZYLUnicodeString message;
        try {
          ZYLBaseUnknown* object = ZYLBindInterface_B(name, "ZYLILinkableObject", iParameters, &message);
          linkable = ZYLBaseUnknown_var(object, ZYLAdopt);
        } catch (ZYLErrorException& e) {
          const ZYLLinkSolveError* solve = AsLinkSolveError(e);
          if (!solve) throw;
          links.TraPut(1, " ^ !!! ZYLBindInterface_B KO ");
          links.TraPrint(1, "on document : %s\n", solve->GetDocName().ConvertToChar());
        }
      }
      if (linkable) {
        _retrieved = dynamic_cast<ZYLSpecRoot*>(linkable->GetImpl(0));
        if (!ZYLSpecCountLinks() && !intraDocument && _pointing && tracing) {
          ZYLILinkableObject_var asLinkable(linkable);
          ZYLDocument* pointedDocument = asLinkable ? asLinkable->GetDocument() : nullptr;
          if (pointedDocument && pointingDocument && pointedDocument != pointingDocument) {
            links.TraPrint(1, " ^ ZYLSpecLink : reference added from <%s> to <%s>\n",
                           pointingDocument->StorageName().ConvertToChar(),
                           pointedDocument->StorageName().ConvertToChar());
          } else {
            std::string text = " ^ WARNING !!! Doc-to-doc link could not be set because : ";
            if (!pointedDocument) text += "pointed doc is unknown ;";
            if (!pointingDocument) text += "pointing doc is unknown ;";
            text += std::string("\n ^ pointing object IsA ") + _pointing->IsA() + " ; linkable object IsA " +
                    linkable->GetImpl(0)->IsA() + "\n";
            links.TraPut(1, text.c_str());
          }
        }
      }
    }
  }
  if (tracing) {
    links.TraPrint(1, " ^<<<< Retrieved = %p", static_cast<void*>(_retrieved));
    links.TraPrint(1, " %s\n", _retrieved ? _retrieved->GetName().ConvertToChar() : "<none>");
  }
  return _retrieved;
}

// ---------------------------------------------------------------------------
// Pseudo startup.
// ---------------------------------------------------------------------------

ZYLMetaClass* ZYLSpecLink::BrokenMetaObject() {
  static ZYLMetaClass* const meta = fct_RetrieveMetaObject("ZYLSpecObject_Broken", ZYLImplementation,
                                                           ZYLSpecObject::MetaObject(), "ZYLNull", "FeatureModeler");
  return meta;
}

void ZYLSpecLink::InitAsPseudoStartUp(ZYLFeatContainer* iContainer, ZYLSpecObject* iStartUp) {
  if (GetLateMetaObject() && GetLateMetaObject() != ZYLSpecObject::MetaObject()) return;
  SetLateMetaObject(iStartUp ? iStartUp->GetMetaObject() : BrokenMetaObject());
  SetChains(this, nullptr, nullptr);
  SetContainerField(iContainer);
  if (!iStartUp) return;
  const ZYLListPtrZYLSpecAttribute& attributes = iStartUp->GetOwnAttributes();
  if (attributes.Size() == 0) return;
  ZYLTrace& unload = ZYLSpecTrace(ZYLSpecChannel::Life);
  unload.TraPrint(5, "Init pseudo-su %s \n", IsA());
  for (int i = attributes.Size(); i >= 1; --i) {
    ZYLSpecAttribute* attribute = attributes[i];
    if (!attribute || attribute->GetAccess() != sp_PUBLIC) continue;
    unload.TraPrint(5, " Retrieving key <%s> \n", attribute->GetName().ConvertToChar());
    // Declared by the link itself, at the startup's index: the values its
    // instances keep at this level stay in place when the startup replaces it.
    ZYLSpecAttribute* declared = AddAttribute(attribute, 1);
    if (declared && declared != attribute) declared->SetOrigin(nullptr, attribute->GetIndex());
  }
}

// ---------------------------------------------------------------------------
// Removal and size.
// ---------------------------------------------------------------------------

void ZYLSpecLink::remove(int, int) { SetRemoved(1); }

void ZYLSpecLink::PhysicalRemove(int) { SetRemoved(1); }

int ZYLSpecLink::GetSizeInBytes() const {
  return RealMemCost(static_cast<int>(sizeof(ZYLSpecLink))) + ZYLSpecObject::GetSizeInBytes() -
         RealMemCost(static_cast<int>(sizeof(ZYLSpecObject))) + RealMemCost(static_cast<int>(_objectName.maximum()));
}

// ---------------------------------------------------------------------------
// List links.
// ---------------------------------------------------------------------------

ZYLLinkRefInList::ZYLLinkRefInList(const _SEQUENCE_octet& iName, int iIndex, ZYLSpecObject* iPointing,
                                   ZYLLinkRefInList* iReference, const ZYLUnicodeString& iInstanceName,
                                   ZYLFeatContainer* iContainer)
    : ZYLSpecLink(iPointing, iName, iIndex),
      _referenceLink(iReference),
      _instanceName(iInstanceName),
      _instanceContainer(iContainer) {
  // Held while this link counts against it, so that it never dangles.
  if (_referenceLink) _referenceLink->AddRef();
  Register();
}

ZYLLinkRefInList::~ZYLLinkRefInList() {
  if (_referenceLink) {
    --_referenceLink->_instances;
    _referenceLink->Release();
  }
  _referenceLink = nullptr;
  _attribute = nullptr;
}

ZYLSpecRoot* ZYLLinkRefInList::Retrieve(ZYLIBindParameters* iParameters, ZYLIDocLinkManager* iManager) {
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  links.TraPut(1, "\n >>>>>> ZYLLinkRefInList::Retrieve \n");
  if (!_retrieved) {
    if (ZYLLinkRefInList* reference = _referenceLink) {
      _retrieved = reference->Retrieve(iParameters, iManager);
      // This link stops counting against its reference.
      --reference->_instances;
      _referenceLink = nullptr;
      reference->Release();
    } else {
      ZYLSpecLink::Retrieve(iParameters, iManager);
    }
  } else {
    links.TraPut(1, " ^ Lien deja dereference !\n");
  }
  if (links.IsActive())
    links.TraPrint(1, " ^<<<< LinkRef : Retrieved = %p, name = %s \n", static_cast<void*>(_retrieved),
                   _retrieved ? _retrieved->GetName().ConvertToChar() : "<none>");
  return _retrieved;
}

ZYLSpecObject* ZYLLinkRefInList::Instanciate(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer, int) {
  ZYLSpecTrace(ZYLSpecChannel::Links).TraPut(1, "\n >>>>>> On passe dans ZYLLinkRefInList::Instanciate \n");
  auto* instance = SpecLinkMade(new ZYLLinkRefInList(_SEQUENCE_octet(), 0, dynamic_cast<ZYLSpecObject*>(_pointing),
                                                     this, iName, iContainer));
  ++_instances;
  return instance;
}
