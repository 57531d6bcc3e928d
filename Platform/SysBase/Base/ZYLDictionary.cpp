#include "ZYLDictionary.h"
#include "ZYLFreeList.h"

#include "ZYLDictionaryQueries.h"
#include "ZYLMetaRegistry.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace {

// Positions of a list by hash: open addressing with linear probing over a
// power-of-two table at most half full; -1 marks a free slot.
class SmallIndex {
 public:
  // The position whose entry iSame accepts, probing from iHash; -1 when none.
  template <class Same>
  int Find(size_t iHash, Same iSame) const {
    if (_slots.empty()) return -1;
    const size_t mask = _slots.size() - 1;
    for (size_t i = iHash & mask;; i = (i + 1) & mask) {
      const int32_t position = _slots[i];
      if (position < 0) return -1;
      if (iSame(position)) return position;
    }
  }
  // Records position iPosition under iHash; iHashOf gives the hash of any
  // position before it, all of which are recorded again when the table
  // grows (the first record of a list thus indexes the positions before it).
  template <class HashOf>
  void Add(size_t iHash, int32_t iPosition, HashOf iHashOf) {
    const size_t needed = static_cast<size_t>(iPosition + 1) * 2;
    if (needed > _slots.size()) {
      size_t size = _slots.empty() ? kFirstSize : 2 * _slots.size();
      while (size < needed) size *= 2;
      std::vector<int32_t> slots(size, -1);
      _slots.swap(slots);
      for (int32_t p = 0; p < iPosition; ++p) Place(iHashOf(p), p);
    }
    Place(iHash, iPosition);
  }

 private:
  static constexpr size_t kFirstSize = 8;
  void Place(size_t iHash, int32_t iPosition) {
    const size_t mask = _slots.size() - 1;
    size_t i = iHash & mask;
    while (_slots[i] >= 0) i = (i + 1) & mask;
    _slots[i] = iPosition;
  }
  std::vector<int32_t> _slots;
};

size_t HashOfPointer(const void* iPointer) {
  const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(iPointer)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

// The entries of a list past those it keeps in place, with their index.
template <class T>
struct ZYLCacheMore {
  std::vector<T> _entries;
  SmallIndex _index;
};

// A list that keeps its first kInline entries in place and the rest in a
// block made when needed; entries keep the order they were added in. Up to
// kInline entries a scan finds them; past that, a hash index of all of
// them does. The list is a view over parts its owner lays out (its count,
// its inline entries, and its part kMore of a block of more that several
// lists share, made for the first of them to overflow), so that the owner
// can put the counts and first entries of several lists side by side.
template <class T, size_t kInline, class Key, Key T::*kKey, size_t (*kHash)(const Key&), class Shared,
          ZYLCacheMore<T> Shared::*kMore>
class ZYLCacheList {
 public:
  ZYLCacheList(uint32_t& ioCount, T (&ioInline)[kInline], std::unique_ptr<Shared>& ioShared)
      : _count(ioCount), _inline(ioInline), _shared(ioShared) {}

  size_t Size() const { return _count; }
  const T& At(size_t iPosition) const {
    return iPosition < kInline ? _inline[iPosition] : More()._entries[iPosition - kInline];
  }
  // The entry of that key, or null.
  const T* Find(const Key& iKey) const {
    if (_count <= kInline) {
      for (size_t i = 0; i < _count; ++i)
        if (_inline[i].*kKey == iKey) return &_inline[i];
      return nullptr;
    }
    const int at =
        More()._index.Find(kHash(iKey), [&](int32_t p) { return At(static_cast<size_t>(p)).*kKey == iKey; });
    return at < 0 ? nullptr : &At(static_cast<size_t>(at));
  }
  void Add(const T& iEntry) {
    if (_count < kInline) {
      _inline[_count++] = iEntry;
      return;
    }
    if (!_shared) _shared = std::make_unique<Shared>();
    More()._entries.push_back(iEntry);
    ++_count;
    More()._index.Add(kHash(iEntry.*kKey), static_cast<int32_t>(_count - 1),
                      [this](int32_t p) { return kHash(At(static_cast<size_t>(p)).*kKey); });
  }

 private:
  // Made once the list holds more than kInline entries.
  ZYLCacheMore<T>& More() const { return (*_shared).*kMore; }
  uint32_t& _count;
  T (&_inline)[kInline];
  std::unique_ptr<Shared>& _shared;
};

std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gQueries{0};

}  // namespace

// The forwarders and extensions that the dictionary made for one object, in
// the order they were made. An object has a handful of them: they sit in
// this one block (made on the object's first forwarder or extension), found
// by a scan; more go to lists found by hash, in a block both lists share. A
// tree element's objects answer one to five interfaces and have at most one
// extension.
// Layout: both counts, the block of more, the extension and the first
// forwarder and a third of the second fill the first cache line, which is
// all that making the block writes and all that an object with one
// forwarder reads; the extension and four forwarders (a tree node's) end
// with the second line, six with the third. The block is three lines long,
// so that the slab hands out blocks on line boundaries (its blocks follow
// a one-line header).
struct ZYLObjectCache {
  // One per object that answered an interface: blocks of slabs (ZYLFreeList.h).
  static void* operator new(size_t iSize) { return ZYLSlabList<ZYLObjectCache>::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept { ZYLSlabList<ZYLObjectCache>::Give(iBlock, iSize); }

  struct Tie {
    IID _iid;
    ZYLBaseUnknown* _tie;
  };
  struct Extension {
    ZYLMetaClass* _meta;
    ZYLBaseUnknown* _object;
  };
  // A forwarder made by a binding under a condition, or by one that a
  // conditional step comes before: the query weighs the conditions again
  // each time and serves the forwarder of the step that holds, kept here by
  // its binding and the object it forwards to.
  struct Held {
    IID _iid;
    const ZYLBinding* _binding;
    ZYLBaseUnknown* _target;
    ZYLBaseUnknown* _tie;
  };
  struct More {
    ZYLCacheMore<Tie> _ties;
    ZYLCacheMore<Extension> _extensions;
    std::vector<Held> _held;
  };
  static size_t HashOfIID(const IID& iIID) { return ZYLGuidHash()(iIID); }
  static size_t HashOfMeta(ZYLMetaClass* const& iMeta) { return HashOfPointer(iMeta); }
  static constexpr size_t kInlineTies = 6;
  static constexpr size_t kInlineExtensions = 1;
  using Ties = ZYLCacheList<Tie, kInlineTies, IID, &Tie::_iid, &ZYLObjectCache::HashOfIID, More, &More::_ties>;
  using Extensions = ZYLCacheList<Extension, kInlineExtensions, ZYLMetaClass*, &Extension::_meta,
                                  &ZYLObjectCache::HashOfMeta, More, &More::_extensions>;

  // Views of the two lists (the const ones only read).
  Ties TieList() { return Ties(_tieCount, _ties, _more); }
  Extensions ExtensionList() { return Extensions(_extensionCount, _extensions, _more); }
  const Ties TieList() const { return const_cast<ZYLObjectCache*>(this)->TieList(); }
  const Extensions ExtensionList() const { return const_cast<ZYLObjectCache*>(this)->ExtensionList(); }

  ZYLBaseUnknown* FindTie(const IID& iIID) const {
    const Tie* found = TieList().Find(iIID);
    return found ? found->_tie : nullptr;
  }
  void AddTie(const IID& iIID, ZYLBaseUnknown* iTie) { TieList().Add({iIID, iTie}); }
  ZYLBaseUnknown* FindExtension(ZYLMetaClass* iMeta) const {
    const Extension* found = ExtensionList().Find(iMeta);
    return found ? found->_object : nullptr;
  }
  void AddExtension(ZYLMetaClass* iMeta, ZYLBaseUnknown* iObject) { ExtensionList().Add({iMeta, iObject}); }
  ZYLBaseUnknown* FindHeld(const IID& iIID, const ZYLBinding* iBinding, const ZYLBaseUnknown* iTarget) const {
    if (!_more) return nullptr;
    for (const Held& h : _more->_held)
      if (h._binding == iBinding && h._target == iTarget && h._iid == iIID) return h._tie;
    return nullptr;
  }
  void AddHeld(const Held& iHeld) {
    if (!_more) _more = std::make_unique<More>();
    _more->_held.push_back(iHeld);
  }
  size_t HeldCount() const { return _more ? _more->_held.size() : 0; }
  ZYLBaseUnknown* HeldAt(size_t iPosition) const { return _more->_held[iPosition]._tie; }

  uint32_t _tieCount = 0;
  uint32_t _extensionCount = 0;
  std::unique_ptr<More> _more;
  Extension _extensions[kInlineExtensions];
  Tie _ties[kInlineTies];
  static constexpr size_t kLineBytes = 64;
  static constexpr size_t kHeadBytes = 2 * sizeof(uint32_t) + sizeof(void*);
  static constexpr size_t kUsedBytes =
      kHeadBytes + kInlineExtensions * sizeof(Extension) + kInlineTies * sizeof(Tie);
  unsigned char _toLineEnd[(kLineBytes - kUsedBytes % kLineBytes) % kLineBytes];
};
static_assert(sizeof(std::unique_ptr<ZYLObjectCache::More>) == sizeof(void*), "the block of more is a pointer");
static_assert(ZYLObjectCache::kHeadBytes + ZYLObjectCache::kInlineExtensions * sizeof(ZYLObjectCache::Extension) +
                      sizeof(ZYLObjectCache::Tie) <=
                  ZYLObjectCache::kLineBytes,
              "the counts, the extension and the first forwarder share the first line");
static_assert(ZYLObjectCache::kHeadBytes + ZYLObjectCache::kInlineExtensions * sizeof(ZYLObjectCache::Extension) +
                      4 * sizeof(ZYLObjectCache::Tie) <=
                  2 * ZYLObjectCache::kLineBytes,
              "a tree node's extension and four forwarders hold in two lines");
static_assert(sizeof(ZYLObjectCache) % ZYLObjectCache::kLineBytes == 0, "blocks of whole lines");
static_assert(sizeof(ZYLObjectCache) == ZYLBaseUnknown::kCacheBlockBytes,
              "an object asks for the whole block when it prefetches it");

void ZYLCountDictionaryQueries(bool iOn) {
  gQueries = 0;
  gCounting = iOn;
}

uint64_t ZYLDictionaryQueries() { return gQueries; }

// Access to the private links of ZYLBaseUnknown.
struct ZYLDictionaryAccess {
  static ZYLObjectCache& Cache(ZYLBaseUnknown* iObject) {
    if (!iObject->_cache) iObject->_cache = new ZYLObjectCache;
    return *iObject->_cache;
  }
  static ZYLObjectCache* Peek(ZYLBaseUnknown* iObject) { return iObject->_cache; }
  static void Link(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iImpl, ZYLBaseUnknown* iServed) {
    iObject->_implObject = iImpl;
    iObject->_extObject = iServed;
  }
  static void DestroyCache(ZYLBaseUnknown* iObject) {
    // Whatever the destructors below make again for the object is destroyed
    // by the next round.
    for (int round = 0; round < 8 && iObject->_cache; ++round) {
      ZYLObjectCache* cache = iObject->_cache;
      iObject->_cache = nullptr;
      const ZYLObjectCache::Ties ties = cache->TieList();
      for (size_t i = cache->HeldCount(); i > 0; --i) delete cache->HeldAt(i - 1);
      for (size_t i = ties.Size(); i > 0; --i) delete ties.At(i - 1)._tie;
      const ZYLObjectCache::Extensions extensions = cache->ExtensionList();
      for (size_t i = extensions.Size(); i > 0; --i) delete extensions.At(i - 1)._object;
      delete cache;
    }
  }
};

void ZYLDestroyObjectCache(ZYLBaseUnknown* iObject) { ZYLDictionaryAccess::DestroyCache(iObject); }

namespace {

bool IsExtensionKind(int iKind) {
  return iKind == ZYLDataExtension || iKind == ZYLCodeExtension || iKind == ZYLCacheExtension;
}

bool IsNullType(const std::string& iName) {
  return iName.empty() || iName == "ZYLNull" || iName == "ZYLNULL";
}

// Names under which bindings of an object's class are looked for: each class
// of its chain, with the late type of implementations that name one.
std::vector<std::string> ChainNames(const ZYLMetaClass* iMeta, bool iImplementationLateTypes) {
  std::vector<std::string> names;
  int guard = 0;
  for (const ZYLMetaClass* m = iMeta; m && guard < 1000; m = m->GetMetaObjectOfBaseClass(), ++guard) {
    names.emplace_back(m->IsA());
    if (iImplementationLateTypes && !IsExtensionKind(m->GetTypeOfClass())) {
      std::string late = m->GetLateType();
      if (!IsNullType(late) && late != names.back()) names.push_back(late);
    }
  }
  return names;
}

bool Contains(const std::vector<std::string>& iNames, const std::string& iName) {
  for (const std::string& n : iNames)
    if (n == iName) return true;
  return false;
}

ZYLBaseUnknown* GetOrCreateExtension(ZYLBaseUnknown* iImpl, ZYLMetaClass* iMeta) {
  if (ZYLObjectCache* cache = ZYLDictionaryAccess::Peek(iImpl))
    if (ZYLBaseUnknown* found = cache->FindExtension(iMeta)) return found;
  ZYLBaseUnknown* ext = iMeta->CreateInstance();
  if (!ext) return nullptr;
  ZYLDictionaryAccess::Link(ext, iImpl, nullptr);
  ZYLDictionaryAccess::Cache(iImpl).AddExtension(iMeta, ext);
  return ext;
}

HRESULT Serve(ZYLBaseUnknown* iImpl, ZYLBaseUnknown* iTie, void** oPtr) {
  iImpl->AddRef();
  *oPtr = iTie;
  return S_OK;
}

// A forwarder of a step that no condition comes before answers the
// interface for the object's life: found first thing by the next query.
HRESULT Install(ZYLBaseUnknown* iImpl, const IID& iIID, ZYLBaseUnknown* iTie, ZYLBaseUnknown* iTarget,
                void** oPtr) {
  ZYLDictionaryAccess::Link(iTie, iImpl, iTarget);
  ZYLDictionaryAccess::Cache(iImpl).AddTie(iIID, iTie);
  return Serve(iImpl, iTie, oPtr);
}

// One that a condition decided: kept with its binding, served again when
// the same step holds.
HRESULT InstallHeld(ZYLBaseUnknown* iImpl, const IID& iIID, const ZYLBinding* iBinding, ZYLBaseUnknown* iTie,
                    ZYLBaseUnknown* iTarget, void** oPtr) {
  ZYLDictionaryAccess::Link(iTie, iImpl, iTarget);
  ZYLDictionaryAccess::Cache(iImpl).AddHeld({iIID, iBinding, iTarget, iTie});
  return Serve(iImpl, iTie, oPtr);
}

bool Accepts(const ZYLBinding& iBinding, ZYLBaseUnknown* iImpl, const IID& iIID) {
  return !iBinding._preCond || iBinding._preCond(iImpl, &iIID) != 0;
}

}  // namespace

namespace {

// The steps answering interface iInterface for objects of class iMeta: walk
// the class and late-type chain from the most derived name; at each level,
// the bindings of that class, then the extensions of that late type;
// "ZYLBaseUnknown" extends every object. A document type's own extension
// thus answers before the bindings of the document class.
ZYLQueryPlan MakePlan(const ZYLMetaClass* iMeta, const ZYLMetaClass* iInterface) {
  ZYLQueryPlan plan;
  auto& reg = ZYLMetaRegistry::Get();
  auto indexed = reg._bindingsByInterface.find(std::string_view(iInterface->IsA()));
  if (indexed == reg._bindingsByInterface.end() || indexed->second.empty()) return plan;
  const std::vector<const ZYLBinding*>& bindings = indexed->second;
  std::vector<std::string> types = ChainNames(iMeta, true);
  if (!Contains(types, "ZYLBaseUnknown")) types.emplace_back("ZYLBaseUnknown");
  for (const std::string& type : types) {
    for (const ZYLBinding* b : bindings)
      if (b->_class == type) plan.push_back({b, nullptr});
    auto found = reg._extensionsByType.find(type);
    if (found == reg._extensionsByType.end()) continue;
    const std::vector<ZYLMetaClass*>& extensions = found->second;
    // The extension class and its extension bases may carry the binding:
    // the extensions' own bindings first, then their bases' level by level,
    // so that an extension's own binding wins over one another extension of
    // the same late type only inherits.
    std::vector<std::vector<std::string>> extNames(extensions.size());
    size_t depth = 0;
    for (size_t e = 0; e < extensions.size(); ++e) {
      ZYLMetaClass* ext = extensions[e];
      if (!IsExtensionKind(ext->GetTypeOfClass())) continue;
      int guard = 0;
      for (const ZYLMetaClass* m = ext; m && guard < 1000 && (m == ext || IsExtensionKind(m->GetTypeOfClass()));
           m = m->GetMetaObjectOfBaseClass(), ++guard)
        extNames[e].emplace_back(m->IsA());
      depth = std::max(depth, extNames[e].size());
    }
    for (size_t d = 0; d < depth; ++d)
      for (size_t e = 0; e < extensions.size(); ++e) {
        if (d >= extNames[e].size()) continue;
        for (const ZYLBinding* b : bindings)
          if (b->_class == extNames[e][d]) plan.push_back({b, extensions[e]});
      }
  }
  return plan;
}

// The plan of the class for the interface, worked out on its first use. It
// is shared: a creation below may change the registry, which drops its
// plans, while the query still walks this one.
std::shared_ptr<const ZYLQueryPlan> PlanFor(const ZYLMetaClass* iMeta, const IID& iIID) {
  auto& reg = ZYLMetaRegistry::Get();
  const ZYLMetaRegistry::PlanKey key{iMeta, iIID};
  auto found = reg._plans.find(key);
  if (found != reg._plans.end()) return found->second;
  ZYLMetaClass* itf = ZYLFindInterface(iIID);
  auto plan = std::make_shared<const ZYLQueryPlan>(itf ? MakePlan(iMeta, itf) : ZYLQueryPlan());
  reg._plans.emplace(key, plan);
  return plan;
}

}  // namespace

HRESULT ZYLDictionaryQuery(ZYLBaseUnknown* iObject, const IID& iIID, void** oPtr) {
  if (!oPtr) return E_POINTER;
  *oPtr = nullptr;
  if (!iObject) return E_INVALIDARG;
  if (gCounting.load(std::memory_order_relaxed)) gQueries.fetch_add(1, std::memory_order_relaxed);
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  if (iIID == IID_ZYLBaseUnknown) {
    impl->AddRef();
    *oPtr = impl;
    return S_OK;
  }
  if (ZYLObjectCache* cache = ZYLDictionaryAccess::Peek(impl)) {
    if (ZYLBaseUnknown* tie = cache->FindTie(iIID)) {
      impl->AddRef();
      *oPtr = tie;
      return S_OK;
    }
  }
  // Past a condition, the answer may change with the object's state: what
  // the steps from there make is held apart from the cache read above.
  const std::shared_ptr<const ZYLQueryPlan> plan = PlanFor(impl->GetMetaObject(), iIID);
  bool conditional = false;
  for (const ZYLQueryStep& step : *plan) {
    conditional = conditional || step._binding->_preCond;
    if (!Accepts(*step._binding, impl, iIID)) continue;
    ZYLBaseUnknown* target = step._extension ? GetOrCreateExtension(impl, step._extension) : impl;
    if (!target) continue;
    if (conditional)
      if (ZYLObjectCache* cache = ZYLDictionaryAccess::Peek(impl))
        if (ZYLBaseUnknown* held = cache->FindHeld(iIID, step._binding, target)) return Serve(impl, held, oPtr);
    ZYLBaseUnknown* tie = step._binding->_create(target);
    if (!tie) continue;
    return conditional ? InstallHeld(impl, iIID, step._binding, tie, target, oPtr)
                       : Install(impl, iIID, tie, target, oPtr);
  }
  return E_NOINTERFACE;
}

bool ZYLDictionaryAlwaysAnswers(const ZYLMetaClass* iMeta, const IID& iIID) {
  if (!iMeta) return false;
  const std::shared_ptr<const ZYLQueryPlan> plan = PlanFor(iMeta, iIID);
  if (plan->empty()) return false;
  // The query takes the first step whose condition holds: without one, the
  // first step always serves. Its extension, made for the object, is of the
  // binding's class or derives from it (MakePlan pairs them so), so the
  // forwarder is always made.
  const ZYLQueryStep& first = plan->front();
  return !first._binding->_preCond && first._extension && first._extension->GetCreateItself();
}

bool ZYLDictionaryAnswersByClass(const ZYLBaseUnknown* iObject, const IID& iIID) {
  if (!iObject) return false;
  // The query looks in the object's cache first; what it holds there was
  // made by an earlier query through the same plan, since a change of the
  // registry is counted (and answers kept by the caller dropped with it).
  const ZYLMetaClass* meta = const_cast<ZYLBaseUnknown*>(iObject)->GetImpl(0)->GetMetaObject();
  if (!meta) return false;
  const std::shared_ptr<const ZYLQueryPlan> plan = PlanFor(meta, iIID);
  return std::none_of(plan->begin(), plan->end(),
                      [](const ZYLQueryStep& iStep) { return iStep._binding->_preCond != nullptr; });
}

uint64_t ZYLDictionaryChanges() { return ZYLMetaRegistry::Get()._changes; }

void ZYLPrefetchForwarders(const ZYLBaseUnknown* iObject) {
  const ZYLObjectCache* cache = iObject ? ZYLDictionaryAccess::Peek(const_cast<ZYLBaseUnknown*>(iObject)) : nullptr;
  if (!cache) return;
  const ZYLObjectCache::Ties ties = cache->TieList();
  for (size_t i = 0; i < ties.Size(); ++i) __builtin_prefetch(ties.At(i)._tie);
  for (size_t i = 0; i < cache->HeldCount(); ++i) __builtin_prefetch(cache->HeldAt(i));
  const ZYLObjectCache::Extensions extensions = cache->ExtensionList();
  for (size_t i = 0; i < extensions.Size(); ++i) __builtin_prefetch(extensions.At(i)._object);
}

ZYLBaseUnknown* ZYLFindExtension(ZYLBaseUnknown* iObject, const char* iExtension) {
  if (!iObject || !iExtension) return nullptr;
  ZYLObjectCache* cache = ZYLDictionaryAccess::Peek(iObject->GetImpl(0));
  if (!cache) return nullptr;
  const ZYLObjectCache::Extensions extensions = cache->ExtensionList();
  for (size_t i = 0; i < extensions.Size(); ++i)
    if (std::strcmp(extensions.At(i)._meta->IsA(), iExtension) == 0) return extensions.At(i)._object;
  return nullptr;
}

std::vector<ZYLChainLink> ZYLScanExtensionChain(const ZYLBaseUnknown* iObject) {
  std::vector<ZYLChainLink> chain;
  ZYLObjectCache* cache = iObject ? ZYLDictionaryAccess::Peek(iObject->GetImpl(0)) : nullptr;
  if (!cache) return chain;
  const ZYLObjectCache::Extensions extensions = cache->ExtensionList();
  for (size_t i = 0; i < extensions.Size(); ++i) {
    const ZYLObjectCache::Extension& e = extensions.At(i);
    chain.push_back({e._meta, e._object, 1});
  }
  const ZYLObjectCache::Ties ties = cache->TieList();
  for (size_t i = 0; i < ties.Size(); ++i) {
    const ZYLObjectCache::Tie& t = ties.At(i);
    chain.push_back({t._tie->GetMetaObject(), t._tie, 4});
  }
  for (size_t i = 0; i < cache->HeldCount(); ++i) {
    ZYLBaseUnknown* held = cache->HeldAt(i);
    chain.push_back({held->GetMetaObject(), held, 4});
  }
  return chain;
}

// ---------------------------------------------------------------------------
// ZYLFillDictionary
// ---------------------------------------------------------------------------

ZYLFillDictionary::ZYLFillDictionary(const char* iInterfaceName, const char* iClassName, ZYLTieCreator iCreator,
                                     ZYLBindingPreCond iPreCond)
    : _entry(nullptr) {
  if (!iInterfaceName || !iClassName || !iCreator) return;
  auto& reg = ZYLMetaRegistry::Get();
  reg._bindings.push_back(ZYLBinding{iInterfaceName, iClassName, iCreator, iPreCond});
  _entry = &reg._bindings.back();
  reg._bindingsByInterface[iInterfaceName].push_back(&reg._bindings.back());
  reg.Changed();
}

ZYLFillDictionary::ZYLFillDictionary(const char* iClassName, ZYLClassCreator iCreator) : _entry(nullptr) {
  if (!iClassName || !iCreator) return;
  auto& reg = ZYLMetaRegistry::Get();
  reg._creators.push_back(ZYLCreatorEntry{iClassName, iCreator, nullptr});
  _entry = &reg._creators.back();
}

ZYLFillDictionary::ZYLFillDictionary(const char* iClassName, ZYLClassCreatorWithArg iCreator) : _entry(nullptr) {
  if (!iClassName || !iCreator) return;
  auto& reg = ZYLMetaRegistry::Get();
  reg._creators.push_back(ZYLCreatorEntry{iClassName, nullptr, iCreator});
  _entry = &reg._creators.back();
}

ZYLFillDictionary::~ZYLFillDictionary() {
  if (!_entry) return;
  auto& reg = ZYLMetaRegistry::Get();
  for (auto& [name, list] : reg._bindingsByInterface)
    std::erase(list, static_cast<const ZYLBinding*>(_entry));
  reg._bindings.remove_if([this](const ZYLBinding& b) { return &b == _entry; });
  reg.Changed();
  reg._creators.remove_if([this](const ZYLCreatorEntry& c) { return &c == _entry; });
}

// ---------------------------------------------------------------------------
// Creation by class name
// ---------------------------------------------------------------------------

namespace {

// The last creator of that kind registered under the class name.
template <class F>
F FindCreator(const char* iClassName, F ZYLCreatorEntry::*iField) {
  if (!iClassName) return nullptr;
  const auto& creators = ZYLMetaRegistry::Get()._creators;
  for (auto it = creators.rbegin(); it != creators.rend(); ++it)
    if ((*it).*iField && it->_class == iClassName) return (*it).*iField;
  return nullptr;
}

}  // namespace

ZYLClassCreator ZYLFindClassCreator(const char* iClassName) {
  return FindCreator(iClassName, &ZYLCreatorEntry::_create);
}

ZYLClassCreatorWithArg ZYLFindClassCreatorWithArg(const char* iClassName) {
  return FindCreator(iClassName, &ZYLCreatorEntry::_createWithArg);
}

namespace {

HRESULT QueryAndRelease(ZYLBaseUnknown* iObject, const IID& iIID, void** oPtr) {
  if (!iObject) return E_FAIL;
  HRESULT hr = iObject->QueryInterface(iIID, oPtr);
  iObject->Release();
  return FAILED(hr) ? E_NOINTERFACE : S_OK;
}

}  // namespace

HRESULT ZYLCreateClassInstance(const char* iClassName, const IID& iIID, void** oPtr) {
  if (!oPtr) return E_POINTER;
  *oPtr = nullptr;
  if (!iClassName) return E_INVALIDARG;
  ZYLBaseUnknown* object = nullptr;
  if (ZYLClassCreator create = ZYLFindClassCreator(iClassName))
    object = create();
  else if (ZYLMetaClass* meta = QueryMetaObject(iClassName))
    object = meta->CreateInstance();
  return QueryAndRelease(object, iIID, oPtr);
}

HRESULT ZYLCreateClassInstance(const char* iClassName, void* iArgument, const IID& iIID, void** oPtr) {
  if (!oPtr) return E_POINTER;
  *oPtr = nullptr;
  ZYLClassCreatorWithArg create = ZYLFindClassCreatorWithArg(iClassName);
  if (!create) return E_FAIL;
  return QueryAndRelease(create(iArgument), iIID, oPtr);
}
