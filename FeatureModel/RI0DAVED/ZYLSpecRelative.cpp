/*
 * Resolves a stored path to an object separately for each holder and keeps the answer until a
 * notification spoils it. A read goes through GetSpecObject, which returns the holder's cached
 * result or calls Compute to walk the path; IsModified later clears the state of the holder it
 * receives as client data. The path and the attribute key are shared by the holders, while
 * results, subscriptions and inverse links are kept per holder. A process-wide set of live
 * relatives lets a dying feature be forgotten by them.
 */
#include "ZYLSpecRelative.h"

#include "ZYLMetaClass.h"
#include "ZYLNotification.h"
#include "ZYLSpecObject.h"

#include <unordered_set>

ZYLImplementClassNoCreate(ZYLSpecRelative, ZYLSpecNamed, ZYLImplementation, "ZYLNull", "FeatureModeler");

namespace {
// The relatives alive in the process (plain global: one thread).
std::unordered_set<ZYLSpecRelative*>& Live() {
  // Never deleted, so relatives destroyed during process exit can still erase themselves from it.
  static auto* live = new std::unordered_set<ZYLSpecRelative*>;
  return *live;
}
}  // namespace

ZYLSpecRelative::ZYLSpecRelative(ZYLSpecNamed* iHolder, ZYLSpecRoot* iPointed) : _path(iHolder, iPointed) {
  Register();
}

ZYLSpecRelative::ZYLSpecRelative(ZYLSpecNamed* iHolder, ZYLSpecObject* iCarrier, ZYLSpecAttribute* iAttribute)
    : _path(iHolder, iCarrier, iAttribute) {
  Register();
}

ZYLSpecRelative::ZYLSpecRelative(int iTimesUp, ZYLRawCollint* iPathDown, ZYLRawCollint* iPathIndex)
    : _path(iTimesUp, iPathDown, iPathIndex) {
  Register();
}

void ZYLSpecRelative::Register() { Live().insert(this); }

ZYLSpecRelative::~ZYLSpecRelative() {
  Live().erase(this);
  // Every subscription goes with the subscriber (ZYLEventSubscriber).
  _holders.clear();
}

void ZYLSpecRelative::ForgetObject(ZYLSpecNamed* iObject) {
  if (Live().empty()) return;
  // The loop runs on a copy, so a relative entering or leaving the set meanwhile does not
  // invalidate the iteration.
  const std::vector<ZYLSpecRelative*> relatives(Live().begin(), Live().end());
  for (ZYLSpecRelative* r : relatives) r->Forget(iObject);
}

void ZYLSpecRelative::Forget(ZYLSpecNamed* iObject) {
  for (auto& [holder, state] : _holders) {
    if (state._result != iObject) continue;
    state._result = nullptr;
    // The object is going away, so the link recorded on it is only forgotten here, not removed
    // through it.
    state._linkKey = nullptr;
    state._validity = 0;
  }
  auto it = _holders.find(iObject);
  if (it == _holders.end()) return;
  DropInverseLink(iObject, it->second);
  RemoveAllCallbacks(iObject, 0);
  // The entry goes last: the two calls before it read its result, link key and subscriptions.
  _holders.erase(iObject);
}

// Must run while the result is still set, since the inverse link is removed from that object.
void ZYLSpecRelative::DropInverseLink(ZYLSpecNamed* iHolder, HolderState& ioState) {
  auto* feature = dynamic_cast<ZYLSpecObject*>(iHolder);
  if (ioState._result && ioState._linkKey && feature) ioState._result->RemoveInverseAttrImpl(feature, ioState._linkKey);
  ioState._linkKey = nullptr;
}

int ZYLSpecRelative::IsValidFor(ZYLSpecNamed* iHolder) const {
  auto it = _holders.find(iHolder);
  return it != _holders.end() && it->second._validity != 0;
}

ZYLSpecAttribute* ZYLSpecRelative::HolderKey(ZYLSpecNamed* iHolder) const {
  auto* feature = dynamic_cast<ZYLSpecObject*>(iHolder);
  return feature ? feature->GetAttrKeyPtr(_attributeKey) : nullptr;
}

ZYLSpecNamed* ZYLSpecRelative::GetSpecObject(ZYLSpecNamed* iHolder, uint32_t iAttributeKey) {
  if (!iHolder) return nullptr;
  HolderState& state = _holders[iHolder];
  // A null result is cached like any other: the validity, not the pointer, says whether to
  // compute.
  if (state._validity) return state._result;
  ZYLSpecNamed* result = Compute(iHolder, iAttributeKey);
  HolderState& after = _holders[iHolder];
  if (result) {
    auto* holder = dynamic_cast<ZYLSpecObject*>(iHolder);
    if (ZYLSpecAttribute* key = HolderKey(iHolder); holder && key && !after._linkKey) {
      result->AddInverseAttrImpl(holder, key);
      after._linkKey = key;
    }
  }
  // Zero means invalid, so a key of 0 is stored as 1, while a key of 57 stays 57.
  after._validity = iAttributeKey ? iAttributeKey : 1;
  after._result = result;
  return result;
}

ZYLSpecNamed* ZYLSpecRelative::Compute(ZYLSpecNamed* iHolder, uint32_t iAttributeKey) {
  _attributeKey = iAttributeKey;
  auto* result = dynamic_cast<ZYLSpecNamed*>(_path.ComputePointedObject(iHolder, this));
  // Without a result, the holder and its fathers are watched, so that a move among them can
  // trigger a new walk.
  if (!result) PutCallbackOnFather(iHolder, iHolder);
  HolderState& state = _holders[iHolder];
  state._validity = reinterpret_cast<uintptr_t>(iHolder);
  state._result = result;
  return result;
}

void ZYLSpecRelative::PutCallback(ZYLBaseUnknown* iObject, const char* iNotification, ZYLSpecNamed* iHolder) {
  if (!iObject || !iHolder) return;
  ZYLCallback id = AddCallback(iObject, iNotification, ZYLMethod(&ZYLSpecRelative::IsModified), iHolder);
  if (id) _holders[iHolder]._callbacks.push_back({id, iObject});
}

void ZYLSpecRelative::PutCallbackOnFather(ZYLSpecNamed* iHolder, ZYLSpecNamed* iStart) {
  int guard = 0;
  // The guard ends a father chain that loops. A chain of three objects asks for six subscriptions,
  // two on each.
  for (ZYLSpecNamed* o = iStart; o && guard < 10000; o = o->GetFather(), ++guard) {
    PutCallback(o, "ZYLSetFatherNotification", iHolder);
    PutCallback(o, "ZYLDeleteNotification", iHolder);
  }
}

ZYLBaseUnknown* ZYLSpecRelative::RemoveAllCallbacks(ZYLSpecNamed* iHolder, ZYLCallback iCallback) {
  auto it = _holders.find(iHolder);
  if (it == _holders.end()) return nullptr;
  ZYLBaseUnknown* found = nullptr;
  std::vector<Subscription> callbacks;
  callbacks.swap(it->second._callbacks);
  for (const Subscription& s : callbacks) {
    if (s._id == iCallback) found = s._object;
    // By identifier only: the subscribed object may be gone already.
    RemoveCallback(nullptr, s._id);
  }
  return found;
}

void ZYLSpecRelative::IsModified(const char*, void*, ZYLNotification* iNotification, void* iClientData,
                                 ZYLCallback iCallback) {
  auto* holder = static_cast<ZYLSpecNamed*>(iClientData);
  if (!holder || !iNotification) return;
  auto it = _holders.find(holder);
  if (it == _holders.end()) return;
  if (iNotification->IsAKindOf("ZYLAttrValNotification")) {
    // A pointed object that moved within its list is followed.
    ZYLRawCollint* index = _path.GetPathIndex();
    ZYLSpecNamed* result = it->second._result;
    // Positions count from 1, so Size() addresses the last step of the path. If that step is 2 and
    // the object is now found at 4, the step becomes 4 and the cached result stays valid.
    if (index && index->Size() > 0 && HolderKey(holder) && result) {
      uint32_t key = 0;
      int position = 0;
      if (result->SeekAttrName(key, position) && position > 0 && position != (*index)[index->Size()])
        (*index)[index->Size()] = position;
    }
    return;
  }
  // The old subscriptions go before Compute can add new ones, or they would pile up.
  if (!RemoveAllCallbacks(holder, iCallback)) return;
  HolderState& state = _holders[holder];
  DropInverseLink(holder, state);
  state._validity = 0;
  state._result = nullptr;
  // After a deletion nothing is computed here; validity 0 makes the next read walk the path.
  if (!iNotification->IsAKindOf("ZYLDeleteNotification")) Compute(holder, _attributeKey);
}
