// Synchronisation of instances with their reference: components, copied
// values and relations between features.
#include "ZYLNotifications.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecPath.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValues.h"
#include "ZYLTrace.h"

#include <algorithm>
#include <vector>

namespace {
// A null list concerns all attributes, an empty one none. Keys are compared by name key and not by
// address, so a key declared on another feature matches here.
bool Concerned(const ZYLListPtrZYLSpecAttribute* iKeys, const ZYLSpecAttribute* iKey) {
  if (!iKeys) return true;
  for (const ZYLSpecAttribute* k : *iKeys)
    if (k && k->GetNameKey() == iKey->GetNameKey()) return true;
  return false;
}
// Bound on the passes of the reordering loop, which can stay on the same position after a move and
// so has no end of its own if the moves do not settle.
constexpr int kReorderSteps = 1001;
}  // namespace

// The values are brought in line first, so subscribers are told of a finished state. Removal is
// off (0): components whose reference has left the reference's list are kept.
void ZYLSpecObject::Synchronize(const ZYLListPtrZYLSpecAttribute* iKeys, int iRecursive) {
  SynchroCompo(iKeys, iRecursive, 0);
  if (!_reference || !HasSubscribers()) return;
  auto* notification = new ZYLAttrNotification(GetNotificationHandler());
  Propagate(nullptr, notification);
  notification->Release();
}

// Runs over the attributes and compares the value of the level above with the feature's own.
// Components are paired by their reference, then the missing ones instanced and the order
// restored; other values are refreshed if still marked as copied. iKeys filters this level only:
// components synchronized from here get a null list, hence all their attributes.
void ZYLSpecObject::SynchroCompo(const ZYLListPtrZYLSpecAttribute* iKeys, int iRecursive, int iRemove) {
  ZYLSpecObject* reference = LevelAbove();
  if (!reference) return;
  ZYLListPtrZYLSpecAttribute keys;
  ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    if (!Concerned(iKeys, key)) continue;
    ZYLSpecValRoot* source = reference->GetValRoot(key);
    if (!source) continue;
    if (key->IsComponent()) {
      if (!source->IsComponent() || source->GetAccess() == sp_PRIVATE || !source->TestAttributeValue()) continue;
      ZYLSpecTrace(ZYLSpecChannel::Archi)
          .TraPrint(1, " ** SynchroCompo : attr. %s/%s ; val %p \n", GetName().ConvertToChar(),
                    key->GetName().ConvertToChar(), static_cast<void*>(source));
      // With no own value there is nothing to pair, so the components are copied in one go.
      if (!GetOwnValRoot(key)) {
        CopyComponentsOf(key);
        continue;
      }
      // The reference's components not matched yet.
      std::vector<ZYLSpecObject*> pending;
      for (int i = 1; i <= source->GetListSize(); ++i)
        if (ZYLSpecObject* c = source->GetSpecObject(i)) pending.push_back(c);
      ZYLSpecValRoot* own = GetOwnValRoot(key);
      // Goes from the end because RemoveSpecObject shortens the list: removing element 3 leaves 1
      // and 2 where they were. The own value is fetched again on each pass, as a removal or a
      // nested synchronization may have changed it.
      for (int i = own->GetListSize(); i >= 1; --i) {
        own = GetOwnValRoot(key);
        ZYLSpecObject* mine = own ? own->GetSpecObject(i) : nullptr;
        if (!mine) continue;
        if (ZYLSpecObject* ref = mine->GetReferencePtr()) {
          auto it = std::find(pending.begin(), pending.end(), ref);
          if (it != pending.end()) {
            // Erased so that a reference component is matched once. If two of the feature's
            // components come from the same one, the later in the list takes the match and the
            // earlier goes to the branches below, where iRemove takes it out.
            pending.erase(it);
            if (iRecursive) mine->Synchronize(nullptr, 1);
          } else if (iRemove) {
            RemoveSpecObject(key, mine, 1);
          } else if (iRecursive) {
            mine->Synchronize(nullptr, 1);
          }
        } else if (mine->HasAFather()) {
          RemoveSpecObject(key, mine, 1);
        } else {
          ZYLSpecTrace(ZYLSpecChannel::Error)
              .TraPrint(1, "SPEC-SYNC WNG : Synchro done on partially unstreamed object %s (FORBIDDEN) \n",
                        mine->GetName().ConvertToChar());
        }
      }
      // Measured before the insertions and kept fixed. With A B C D in the reference and instances
      // of A and C here, the size is 2: B, at position 2, goes before the instance of C, while D,
      // at position 4, is past the size and is set with position 0.
      const int sizeAfterMatch = GetListSize(key);
      for (ZYLSpecObject* missing : pending) {
        ZYLSpecTrace(ZYLSpecChannel::Archi)
            .TraPrint(1, " ** SynchroCompo : Instanciate de  %s\n", missing->GetName().ConvertToChar());
        ZYLSpecObject* made = missing->Instanciate(ZYLUnicodeString(), _container);
        const int p = source->GetPosition(missing);
        auto* list = dynamic_cast<ZYLSpecValListObject*>(GetOwnValRoot(key));
        if (list && p >= 1 && p <= sizeAfterMatch) {
          list->SetCurrentPosition(p);
          InsertBeforeCurrent(key, made);
        } else {
          SetSpecObject(key, made, 0);
        }
      }
      // The order follows the reference's.
      own = GetOwnValRoot(key);
      // Reordering needs a list at least as long as the reference's; a shorter one is left in its
      // present order.
      if (key->GetType() != tk_list || !own || own->GetListSize() < source->GetListSize() || own->GetListSize() < 1)
        continue;
      int steps = 0;
      for (int t = 1; t <= GetListSize(key); ++t) {
        if (++steps > kReorderSteps) {
          ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " SPEC : Synchro = InfiniteLoop\n");
          break;
        }
        ZYLSpecObject* mine = GetOwnValRoot(key)->GetSpecObject(t);
        const int b = mine && mine->GetReferencePtr() ? source->GetPosition(mine->GetReferencePtr()) : 0;
        // For A B C in the reference and instances in the order B A C, t = 1 gives b = 2, and the
        // target passed is 3, one further because the move is towards the end. After a successful
        // move t is held back, so that the feature now standing there is checked too. A component
        // without a reference, or not found in it, has b = 0 and is not moved.
        if (GetListSize(key) > 1 && b > 0 && b != t && ChangePosition(key, mine, b > t ? b + 1 : b)) --t;
      }
      continue;
    }
    // Values still copied from the reference take its current value.
    ZYLSpecValRoot* own = GetOwnValRoot(key);
    // A value no longer marked as copied belongs to the feature and is kept.
    if (own && own->IsCopied() && !IsUpdateRunning()) {
      ZYLSpecTrace(ZYLSpecChannel::Archi).TraPut(1, " SYNCHRO : copy of val !\n");
      ZYLSpecValRoot* fresh = source->Copy();
      RegisterChange(key, own);
      ExchangeValue(key, fresh);
      delete fresh;
      // The value is asked for again: own was read before the exchange.
      ValueModified(GetOwnValRoot(key), key);
    }
  }
}

// An instance is synchronized before its own instances, so that a change goes down one level at a
// time. oInstances may be null; otherwise it receives the instances in that same order, after what
// it already holds.
void ZYLSpecObject::SynchronizeAllInstances(const ZYLListPtrZYLSpecAttribute* iKeys,
                                            ZYLListPtrZYLSpecObject* oInstances) {
  ZYLListPtrZYLSpecObject instances;
  GetInstances(instances);
  for (ZYLSpecObject* instance : instances) {
    if (oInstances) oInstances->Append(instance);
    instance->Synchronize(iKeys, 1);
    instance->SynchronizeAllInstances(iKeys, oInstances);
  }
}

// The attribute is matched by name key and declared here with the same kind, type name, quality
// and access if missing. Components are instanced into this feature's container rather than shared
// with the source; other values are copied.
void ZYLSpecObject::CopyValue(ZYLSpecObject* iSource, ZYLSpecAttribute* iAttribute) {
  if (!iSource || !iAttribute) return;
  ZYLSpecValRoot* value = iSource->GetValRoot(iAttribute);
  if (!value) return;
  ZYLSpecAttribute* key = GetAttrKeyPtr(iAttribute->GetNameKey());
  if (!key)
    key = AddAttribute(iAttribute->GetName(), iAttribute->GetType(), iAttribute->GetListType(),
                       iAttribute->GetTypeName(), iAttribute->GetDefaultQuality(), iAttribute->GetAccess());
  ZYLSpecValRoot** slot = WriteSlot(key);
  if (!slot) return;
  ZYLSpecTrace(ZYLSpecChannel::Archi)
      .TraPrint(1, "--SPEC : CopyValue : obj %s,attr. %s ; val %p \n", GetName().ConvertToChar(),
                key->GetName().ConvertToChar(), static_cast<void*>(value));
  RegisterChange(key, *slot);
  ZYLSpecValRoot* copy = nullptr;
  if (value->IsComponent()) {
    copy = ZYLSpecCreateEmptyValue(key->GetType(), key->GetListType());
    if (!copy) return;
    copy->SetAccess(value->GetAccess());
    copy->SetQuality(value->GetQuality());
    const bool list = key->GetType() == tk_list;
    for (int i = 1; i <= value->GetListSize(); ++i)
      if (ZYLSpecObject* component = value->GetSpecObject(i))
        copy->SetSpecObject(component->Instanciate(ZYLUnicodeString(), _container), nullptr, list ? 0 : 1);
  } else {
    copy = value->Copy();
  }
  ExchangeValue(key, copy);
  delete copy;
  ValueModified(GetOwnValRoot(key), key);
}

void ZYLSpecObject::CopyRelative() {
  if (!LevelAbove()) return;
  ZYLListPtrZYLSpecAttribute keys;
  ListAttrKeys(keys);
  CopyRelative(keys);
}

// Redirects relations within the reference's structure to the matching features here. If a
// reference R points to its component B, the path from R to B is computed again from this feature
// and gives its own counterpart of B. Components are skipped, as they are handled by SynchroCompo.
void ZYLSpecObject::CopyRelative(const ZYLListPtrZYLSpecAttribute& iKeys) {
  ZYLSpecObject* reference = LevelAbove();
  if (!reference) return;
  for (ZYLSpecAttribute* key : iKeys) {
    if (key->IsComponent() || !key->HoldsObjects()) continue;
    ZYLSpecObject* level = nullptr;
    // The path must start from the feature that really holds the value, which may be further up
    // than the direct reference.
    ZYLSpecValRoot* value = reference->GetValRoot(key, &level);
    if (!value || !level || value->GetAccess() == sp_PRIVATE || !value->TestAttributeValue()) continue;
    const bool list = key->GetType() == tk_list;
    // A single value is read once with index 0, a list from 1 to its size.
    const int count = list ? value->GetListSize() : 1;
    for (int i = 1; i <= count; ++i) {
      if (value->GetRelative(list ? i : 0)) continue;
      ZYLSpecAttribute* attribute = nullptr;
      ZYLSpecObject* entry = value->GetSpecObject(list ? i : 0, &attribute);
      if (!entry) continue;
      auto* path = new ZYLSpecPath(level, entry);
      auto* pointed = dynamic_cast<ZYLSpecObject*>(path->ComputePointedObject(this));
      path->Release();
      ZYLSpecTrace(ZYLSpecChannel::Archi)
          .TraPrint(1, " CopyRelative : obj2 est %s\n", pointed ? pointed->GetName().ConvertToChar() : "??");
      // Relations to features outside the structure keep their feature.
      if (!pointed || pointed == entry) continue;
      // A relation to an attribute needs the attribute of the same name on the feature found;
      // without it the relation is left as it was.
      if (attribute) {
        if (ZYLSpecAttribute* target = pointed->GetAttrKeyPtr(attribute->GetNameKey()))
          SetSpecAttribute(key, pointed, target);
        else
          ZYLSpecTrace(ZYLSpecChannel::Error)
              .TraPrint(1,
                        "#ZYLSpecObject::CopyRelative#WARNING# att->att pointing pb ( %s/%s -> %s/%s ) : pointed "
                        "att could not be evaluated.\n",
                        GetName().ConvertToChar(), key->GetName().ConvertToChar(), pointed->GetName().ConvertToChar(),
                        attribute->GetName().ConvertToChar());
        continue;
      }
      SetSpecObject(key, pointed, list ? i : 0);
    }
  }
  // The relations of the components are redirected in turn. iKeys selects which components are
  // visited, but the call on them takes all their attributes.
  ZYLListPtrZYLSpecObject components;
  ListComponents(iKeys, components);
  for (ZYLSpecObject* component : components) component->CopyRelative();
}
