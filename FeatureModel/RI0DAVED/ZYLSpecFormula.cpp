/*
 * Computes attribute values on demand and keeps each result until an input changes. The typed
 * reads go through Result, which returns the stored value while the attribute's mark in _computed
 * is set, and otherwise calls ComputeAny and stores what it gives. Inputs read through
 * GetWithListener subscribe the formula to their value event. That event reaches IsModified, which
 * ends the subscriptions, drops the inverse link, clears the mark and computes again, so that the
 * inputs are listened to anew. The four tables share one key, the address of the implementation
 * attribute, so ForgetAttribute clears it from all of them together.
 */
#include "ZYLSpecFormula.h"

#include "ZYLHashTable.h"
#include "ZYLISpecCB.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLNotifications.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecPath.h"
#include "ZYLSpecTraces.h"

#include <vector>

ZYLImplementClassNoCreate(ZYLSpecFormula, ZYLSpecNamed, ZYLImplementation, "ZYLNull", "VuzuzeDadarOrurivi");
ZYLDefineInterface(ZYLISpecFormula, {0x0a15f0e1, 0x0015, 0x4c15, {0x8f, 0x15, 0x00, 0x00, 0x00, 0x00, 0x15, 0x01}});
ZYLBindInterface(ZYLISpecFormula, ZYLSpecFormula);

// A cached computation: the result the formula computed (null when it gave
// none), which every typed read converts with its own Get, and, for a
// feature attribute, the feature recorded as pointed to by the attribute's
// owner (counted) so that exactly that link is dropped at invalidation.
struct ZYLSpecFormula::Cached {
  ~Cached() { SetPointed(nullptr); }
  // The new feature is counted before the old one is released, so passing the feature already held
  // cannot destroy it in between.
  void SetPointed(ZYLBaseUnknown* iFeature) {
    if (iFeature) iFeature->AddRef();
    if (_pointed) _pointed->Release();
    _pointed = iFeature;
  }
  ZYLIAny_var _value;
  ZYLBaseUnknown* _pointed = nullptr;
};

// A hash table of (key, data) pairs keyed by address, 10 buckets.
class ZYLSpecFormula::Table {
 public:
  Table() : _table(kBuckets, &Hash, &Compare) {}
  // Frees the pairs only. What their data points to belongs to the formula, which must free it
  // before the table goes.
  ~Table() {
    for (Pair* pair : AllPairs()) delete pair;
  }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // 1 when added (or nothing to add); 0 when refused (the pair is freed).
  int Insert(void* iKey, void* iData) {
    // A null key stores nothing yet still returns 1, so a caller handing over allocated data must
    // check the key first.
    if (!iKey) return 1;
    auto* pair = new Pair{iKey, iData};
    if (_table.Insert(pair)) return 1;
    delete pair;
    return 0;
  }
  // Null means either an absent key or a key stored with null data. Valid relies on this: putting
  // null in _computed invalidates an attribute just as if it had never been computed. Contains
  // tells the two cases apart.
  void* Locate(void* iKey) const {
    Pair probe{iKey, nullptr};
    auto* pair = static_cast<Pair*>(_table.Locate(&probe));
    return pair ? pair->_data : nullptr;
  }
  int Contains(void* iKey) const {
    Pair probe{iKey, nullptr};
    return _table.Locate(&probe) != nullptr;
  }
  // The data of the key's pair, which is freed (null when absent).
  void* Remove(void* iKey) {
    Pair probe{iKey, nullptr};
    auto* pair = static_cast<Pair*>(_table.Remove(&probe));
    if (!pair) return nullptr;
    void* data = pair->_data;
    delete pair;
    return data;
  }
  // Replaces the data in place without freeing the old one, so it suits the tables that only
  // borrow their data, _computed and _literals.
  int Put(void* iKey, void* iData) {
    Pair probe{iKey, nullptr};
    if (auto* pair = static_cast<Pair*>(_table.Locate(&probe))) {
      pair->_data = iData;
      return 1;
    }
    return Insert(iKey, iData);
  }
  struct Pair {
    void* _key;
    void* _data;
  };
  // The pairs are copied out before anyone works on them, so a caller can delete them, or add
  // entries to the table, without disturbing the walk.
  std::vector<Pair*> AllPairs() const {
    std::vector<Pair*> pairs;
    int position = 0;
    while (void* item = _table.Next(&position)) pairs.push_back(static_cast<Pair*>(item));
    return pairs;
  }

 private:
  static constexpr int kBuckets = 10;
  static unsigned int Hash(void* iItem) {
    const auto address = reinterpret_cast<uintptr_t>(static_cast<Pair*>(iItem)->_key);
    // Folds the high half of the address into the low one before the cast keeps 32 bits:
    // 0x00007f1234567890 gives 0x34567890 ^ 0x7f12 = 0x34560782.
    return static_cast<unsigned int>(address ^ (address >> 32));
  }
  static int Compare(void* iFirst, void* iSecond) {
    return static_cast<Pair*>(iFirst)->_key == static_cast<Pair*>(iSecond)->_key ? 0 : 1;
  }
  ZYLHashTable _table;
};

namespace {
using SubscriptionList = std::vector<std::pair<ZYLCallback, ZYLBaseUnknown*>>;

// A list is judged by the type of its elements: a list of tk_specobject gives 1, a list of
// anything else 0, and so does a null attribute.
int IsFeatureAttribute(const ZYLSpecAttribute* iAttribute) {
  if (!iAttribute) return 0;
  const int kind = iAttribute->GetType() == tk_list ? iAttribute->GetListType() : iAttribute->GetType();
  return kind == tk_specobject;
}
}  // namespace

ZYLSpecFormula::ZYLSpecFormula(int iKind)
    : ZYLSpecNamed(1),
      _callbacks(new Table),
      _literals(new Table),
      _kind(iKind),
      _computed(new Table),
      _values(new Table) {}

ZYLSpecFormula::ZYLSpecFormula() : ZYLSpecFormula(1) {}

// Only _callbacks and _values own their data. _computed holds the attribute itself as a mark and
// _literals holds uncounted features, so neither has anything to free here.
ZYLSpecFormula::~ZYLSpecFormula() {
  for (Table::Pair* pair : _callbacks->AllPairs()) delete static_cast<SubscriptionList*>(pair->_data);
  for (Table::Pair* pair : _values->AllPairs()) delete static_cast<Cached*>(pair->_data);
}

ZYLSpecAttribute* ZYLSpecFormula::Impl(const ZYLISpecAttribute_var& iAttribute) {
  return iAttribute ? dynamic_cast<ZYLSpecAttribute*>(iAttribute->GetImpl(0)) : nullptr;
}

// The mark in _computed decides, not the presence of an entry: after an invalidation the entry
// stays in _values, where CachedFeature can still find the feature it points to.
ZYLSpecFormula::Cached* ZYLSpecFormula::Valid(ZYLSpecAttribute* iAttribute) const {
  if (!iAttribute || !_computed->Locate(iAttribute)) return nullptr;
  return static_cast<Cached*>(_values->Locate(iAttribute));
}

// An existing entry is reused, so its _pointed survives a new computation and GetSpecObject can
// compare it with the newly designated feature.
ZYLSpecFormula::Cached* ZYLSpecFormula::Store(ZYLSpecAttribute* iAttribute) {
  _computed->Put(iAttribute, iAttribute);
  auto* cached = static_cast<Cached*>(_values->Locate(iAttribute));
  if (!cached) {
    cached = new Cached;
    if (!_values->Insert(iAttribute, cached)) {
      // Refused: the entry is lost, the next read computes again.
      delete cached;
      return nullptr;
    }
  }
  return cached;
}

// A null result is cached like any other and is not computed again. The mark is set only after
// ComputeAny returns, so an exception there leaves the attribute not computed. Without an
// implementation attribute the value is computed at every call.
ZYLIAny_var ZYLSpecFormula::Result(const ZYLISpecAttribute_var& iAttribute) {
  ZYLSpecAttribute* attribute = Impl(iAttribute);
  if (Cached* cached = Valid(attribute)) return cached->_value;
  ZYLIAny_var value = ComputeAny(iAttribute);
  if (attribute)
    if (Cached* cached = Store(attribute)) cached->_value = value;
  return value;
}

ZYLIAny_var ZYLSpecFormula::ComputeAny(const ZYLISpecAttribute_var&) { return ZYLIAny_var(); }

// Subscribes before reading, so an input that has no value yet is listened to as well and its
// first value triggers IsModified.
ZYLIAny_var ZYLSpecFormula::GetWithListener(const ZYLISpecAttribute_var& iInput, const ZYLISpecAttribute_var& iAttribute) {
  if (!iInput) return ZYLIAny_var();
  PutCallback(iInput->GetImpl(0), GetAttrValNotification(), iAttribute);
  ZYLIAny_var any(iInput);
  if (!any) return ZYLIAny_var();
  ZYLIAny* value = nullptr;
  if (FAILED(any->Get(value)) || !value) return ZYLIAny_var();
  ZYLIAny_var result(value);
  // Gives back the count received from Get; result holds its own.
  value->Release();
  return result;
}

void ZYLSpecFormula::PutCallback(ZYLBaseUnknown* iPublisher, const char* iEvent,
                                 const ZYLISpecAttribute_var& iAttribute) {
  ZYLSpecAttribute* attribute = Impl(iAttribute);
  if (!iPublisher || !attribute) return;
  // The attribute travels as the client data of the subscription; that is how IsModified knows
  // which result the changed input belongs to.
  const ZYLCallback id = AddCallback(iPublisher, iEvent, ZYLMethod(&ZYLSpecFormula::IsModified), attribute);
  auto* list = static_cast<SubscriptionList*>(_callbacks->Locate(attribute));
  if (!list) {
    list = new SubscriptionList;
    if (!_callbacks->Insert(attribute, list)) {
      delete list;
      return;
    }
  }
  list->emplace_back(id, iPublisher);
}

void ZYLSpecFormula::RemoveAllCallbacks(ZYLBaseUnknown* iAttribute) {
  auto* list = static_cast<SubscriptionList*>(_callbacks->Locate(iAttribute));
  if (!list) return;
  // The publisher is not counted and may be gone (an input removed): the
  // subscription is found among the formula's own, never through it. A
  // publisher that went took its subscriptions with it.
  for (const auto& subscription : *list) RemoveCallback(nullptr, subscription.first);
  list->clear();
}

// iOwnerAlive must be 0 once the owner is gone, because DropInverse goes through it. The counted
// feature is then released by deleting the cached entry. The link has to be dropped before the
// entry is removed from _values, where the feature is looked up.
void ZYLSpecFormula::ForgetAttribute(ZYLSpecAttribute* iAttribute, int iOwnerAlive) {
  if (!iAttribute) return;
  RemoveAllCallbacks(iAttribute);
  if (ZYLSpecNamed* feature = iOwnerAlive ? CachedFeature(iAttribute) : nullptr) DropInverse(iAttribute, feature);
  delete static_cast<SubscriptionList*>(_callbacks->Remove(iAttribute));
  delete static_cast<Cached*>(_values->Remove(iAttribute));
  _computed->Remove(iAttribute);
  _literals->Remove(iAttribute);
}

void ZYLSpecFormula::RenewDependencies(const ZYLISpecAttribute_var& iAttribute) {
  ZYLSpecAttribute* attribute = Impl(iAttribute);
  if (!attribute) return;
  RemoveAllCallbacks(attribute);  // never twice
  // Without clearing the mark, the read below would return the cached result and leave the
  // attribute with no subscription.
  _computed->Put(attribute, nullptr);
  PutDependencies(iAttribute);
}

// Reading is what subscribes: ComputeAny listens to the inputs it reads through GetWithListener.
// While the result is still valid, this does nothing.
void ZYLSpecFormula::PutDependencies(const ZYLISpecAttribute_var& iAttribute) { GetAny(iAttribute); }

namespace {
// The computed result read as T by its own conversion; the empty value of T
// when there is no result or it does not convert.
template <class T>
T Read(const ZYLIAny_var& iValue) {
  T value{};
  if (!iValue) return value;
  // Get writes to a separate variable, so a conversion that fails halfway cannot leak a partial
  // value to the caller.
  T read{};
  if (SUCCEEDED(iValue->Get(read))) value = read;
  return value;
}
}  // namespace

double ZYLSpecFormula::GetDouble(const ZYLISpecAttribute_var& iAttribute) { return Read<double>(Result(iAttribute)); }

int ZYLSpecFormula::GetInteger(const ZYLISpecAttribute_var& iAttribute) { return Read<int>(Result(iAttribute)); }

unsigned char ZYLSpecFormula::GetBoolean(const ZYLISpecAttribute_var& iAttribute) {
  return Read<unsigned char>(Result(iAttribute));
}

unsigned char ZYLSpecFormula::GetOctet(const ZYLISpecAttribute_var& iAttribute) { return GetBoolean(iAttribute); }

ZYLUnicodeString ZYLSpecFormula::GetString(const ZYLISpecAttribute_var& iAttribute) {
  return Read<ZYLUnicodeString>(Result(iAttribute));
}

ZYLIAny_var ZYLSpecFormula::GetAny(const ZYLISpecAttribute_var& iAttribute) { return Result(iAttribute); }

// The returned interface is counted and the caller must release it. Result has to run first, since
// the link is recorded in the entry it stores.
ZYLISpecObject* ZYLSpecFormula::GetSpecObject(const ZYLISpecAttribute_var& iAttribute) {
  ZYLSpecAttribute* attribute = Impl(iAttribute);
  void* out = nullptr;
  if (ZYLIAny_var value = Result(iAttribute)) value->QueryInterface(IID_ZYLISpecObject, &out);
  ZYLBaseUnknown* feature = out ? static_cast<ZYLBaseUnknown*>(out)->GetImpl(0) : nullptr;
  // The designated feature records the owner as pointing to it, once per
  // computation whichever read computed it.
  auto* named = dynamic_cast<ZYLSpecNamed*>(feature);
  Cached* cached = named && IsFeatureAttribute(attribute) ? Valid(attribute) : nullptr;
  // The first read finds _pointed null and adds the link; a second read finds the same feature and
  // adds nothing. If the feature has changed, the previous link is removed before the new one is
  // added.
  if (cached && cached->_pointed != named) {
    if (auto* previous = dynamic_cast<ZYLSpecNamed*>(cached->_pointed)) DropInverse(attribute, previous);
    named->AddInverseAttrImpl(attribute->GetOwner(), attribute, ValueLinkMode, 0);
    cached->SetPointed(named);
  }
  if (!out) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, "ZYLSpecFormula::GetSpecObject : QueryInterface failed, attr= %s\n",
                  attribute ? attribute->GetName().ConvertToChar() : "");
    return nullptr;
  }
  return static_cast<ZYLISpecObject*>(out);
}

// Finds the attribute whose reference pointer is this very list, comparing addresses only. The
// first one that yields a feature wins. Unlike the other overload, the result is not counted for
// the caller.
ZYLSpecObject* ZYLSpecFormula::GetSpecObject(const ZYLSpecList* iList) {
  for (Table::Pair* pair : _values->AllPairs()) {
    auto* attribute = static_cast<ZYLSpecAttribute*>(pair->_key);
    if (attribute->GetType() != tk_list || attribute->GetReferencePtr() != reinterpret_cast<const ZYLSpecRoot*>(iList))
      continue;
    ZYLISpecObject* feature = GetSpecObject(ZYLISpecAttribute_var(attribute));
    if (!feature) continue;
    auto* implementation = dynamic_cast<ZYLSpecObject*>(feature->GetImpl(0));
    feature->Release();
    return implementation;
  }
  return nullptr;
}

void ZYLSpecFormula::SetLiteral(ZYLSpecObject* iLiteral, ZYLSpecAttribute* iAttribute) {
  _literals->Put(iAttribute, iLiteral);
}

// Without a literal of its own, the attribute takes the one of the same-named attribute on its
// owner's reference, recursively up the chain, and transposes it. If B has A as reference and A's
// literal is L, the path from A to L is replayed from B, giving B's counterpart of L.
ZYLBaseUnknown* ZYLSpecFormula::GetLiteral(ZYLSpecAttribute* iAttribute) {
  if (!iAttribute) return nullptr;
  if (auto* literal = static_cast<ZYLSpecObject*>(_literals->Locate(iAttribute))) return literal;
  ZYLSpecObject* owner = iAttribute->GetOwner();
  ZYLSpecObject* reference = owner ? owner->GetReferencePtr() : nullptr;
  if (!reference || reference == owner || !reference->IsLoaded()) return nullptr;
  ZYLSpecAttribute* above = reference->GetAttrKeyPtr(iAttribute->GetName());
  if (!above || above == iAttribute) return nullptr;
  auto* literal = dynamic_cast<ZYLSpecRoot*>(GetLiteral(above));
  if (!literal) return nullptr;
  auto* path = new ZYLSpecPath(reference, literal);
  ZYLSpecRoot* pointed = path->ComputePointedObject(owner);
  path->Release();
  return pointed;
}

// Looks in _values without asking for a valid mark, so the feature is found for an invalidated
// result too.
ZYLSpecNamed* ZYLSpecFormula::CachedFeature(ZYLSpecAttribute* iAttribute) const {
  if (!IsFeatureAttribute(iAttribute)) return nullptr;
  auto* cached = static_cast<Cached*>(_values->Locate(iAttribute));
  return cached ? dynamic_cast<ZYLSpecNamed*>(cached->_pointed) : nullptr;
}

void ZYLSpecFormula::DropInverse(ZYLSpecAttribute* iAttribute, ZYLSpecNamed* iFeature) {
  iFeature->RemoveInverseAttrImpl(iAttribute->GetOwner(), iAttribute, ValueLinkMode);
  ZYLSpecTrace(ZYLSpecChannel::Error)
      .TraPrint(1, "ZYLSpecFormula::RemoveInverseAttrImpl att=%s, obj=%s\n", iAttribute->GetName().ConvertToChar(),
                iFeature->GetName().ConvertToChar());
  // Done last, because it may release the last count on the feature, whose name the trace above
  // still reads.
  if (auto* cached = static_cast<Cached*>(_values->Locate(iAttribute)); cached && cached->_pointed == iFeature)
    cached->SetPointed(nullptr);
}

void ZYLSpecFormula::RemoveInverseAttrImpl(ZYLSpecAttribute* iAttribute) {
  if (!iAttribute || !_computed->Locate(iAttribute)) return;
  if (ZYLSpecNamed* feature = CachedFeature(iAttribute)) DropInverse(iAttribute, feature);
}

void ZYLSpecFormula::IsModified(const char*, void*, ZYLNotification*, void* iAttribute, ZYLCallback) {
  auto* attribute = static_cast<ZYLSpecAttribute*>(iAttribute);
  if (!attribute) return;
  // Keeps the attribute alive to the end, whatever the calls below release.
  const ZYLBaseUnknown_var hold(attribute);
  RemoveAllCallbacks(attribute);
  if (ZYLSpecNamed* feature = CachedFeature(attribute)) DropInverse(attribute, feature);
  _computed->Put(attribute, nullptr);
  const ZYLISpecAttribute_var handler(attribute);
  // The value is not stored and the mark stays cleared, so the next read computes it. The call
  // serves to subscribe again to the inputs, whose subscriptions were just removed.
  ComputeAny(handler);
  ZYLBaseUnknown* literal = GetLiteral(attribute);
  attribute->Top(literal);
  // Top is called even with a null literal, but the value event needs a literal to be sent from.
  if (!literal) return;
  ZYLISpecCB_var callbacks(literal);
  if (!callbacks) return;
  auto* notification = new ZYLAttrValNotification(ZYLBaseUnknown_var(handler));
  callbacks->CBAttrVal(nullptr, nullptr, notification, nullptr, 0);
  notification->Release();
}
