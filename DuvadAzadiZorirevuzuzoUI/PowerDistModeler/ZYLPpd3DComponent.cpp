/*
 * Links a plant element to network nodes and branches and finds those it is linked to. Link and
 * Unlink edit the list of the node or branch; the listing methods take what the factory lists and
 * keep the members for which IsLinkedTo is true. Inside a look-up scope IsLinkedTo answers from
 * sets kept in one static state that all components share. Link and Unlink drop the set of a
 * feature before they change its list, and the end of the last scope empties the state.
 */
#include "ZYLPpd3DComponent.h"

#include "ZYLILinkableObject.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLMetaClass.h"
#include "ZYLPowerDistModelerErrors.h"
#include "ZYLPpdModelerTrace.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

ZYLImplementClass(ZYLPpd3DComponent, ZYLBaseUnknown, ZYLDataExtension, "ZYL_*AEC_MDLR_APRT",
                  "DuvadAzadiZorirevuzuzoUI");
ZYLBindInterface(ZYLIPpd3DComponent, ZYLPpd3DComponent);

namespace {

constexpr const char* ZYLPpd3DComponentLinks = "EDSA_HasZYLMO";

// Adds the second late type while the file's statics are initialized, since the class macro above
// names just the first. The bool is there to give the lambda a place to run.
[[maybe_unused]] const bool ZYLPpd3DComponentStrings = [] {
  ZYLPpd3DComponent::MetaObject()->SetExtensionOf("ZYL_*AEC_MDLR_ASTG");
  return true;
}();

// The attribute access of a node or branch; "InvalidInput" without one.
ZYLISpecAttrAccess_var ZYLPpd3DComponentAccess(ZYLBaseUnknown* iFeature) {
  ZYLISpecAttrAccess_var access(iFeature);
  if (!access)
    ZYLPowerDistModelerInputErr::Raise(ZYLPowerDistModelerInputErr::InvalidInput, {}, __FILE__, __LINE__);
  return access;
}

// An empty access gives an empty key, which the callers take as "no link list". The key from
// GetAttrKey is adopted, so the handler takes over that reference.
ZYLISpecAttrKey_var ZYLPpd3DComponentKey(const ZYLISpecAttrAccess_var& iAccess) {
  return iAccess ? ZYLISpecAttrKey_var(iAccess->GetAttrKey(ZYLPpd3DComponentLinks), ZYLAdopt) : ZYLISpecAttrKey_var();
}

// An object's identity, as handler comparison sees it.
const ZYLBaseUnknown* ZYLPpd3DComponentIdentity(const ZYLBaseUnknown* iObject) {
  return iObject ? iObject->GetImpl(0) : nullptr;
}

// One node's or branch's list as read by a look-up scope.
struct ZYLPpd3DComponentLinkSet {
  ZYLBaseUnknown_var feature;  // held while the scope lives
  int size = 0;                // the list length when it was read
  // Kept apart because the set stores no null entry. It answers for a component whose Linked() is
  // empty, as the plain walk does when it compares two empty handlers.
  bool holdsEmpty = false;     // a position that reads as no object
  std::unordered_set<const ZYLBaseUnknown*> elements;
};

struct ZYLPpd3DComponentLookups {
  // Number of open scopes; sets are filled and read only while it is above 0.
  int depth = 0;
  std::unordered_map<const ZYLBaseUnknown*, ZYLPpd3DComponentLinkSet> sets;
};

ZYLPpd3DComponentLookups& ZYLPpd3DComponentLookupState() {
  static ZYLPpd3DComponentLookups state;
  return state;
}

// Drops what a scope read of the feature's list (it changed).
void ZYLPpd3DComponentForget(const ZYLISpecAttrAccess_var& iAccess) {
  ZYLPpd3DComponentLookups& state = ZYLPpd3DComponentLookupState();
  if (state.depth > 0) state.sets.erase(ZYLPpd3DComponentIdentity(iAccess.Get()));
}

// The feature's list as a set, read again when its length moved.
const ZYLPpd3DComponentLinkSet& ZYLPpd3DComponentSetOf(const ZYLISpecAttrAccess_var& iAccess,
                                                       const ZYLISpecAttrKey_var& iKey, int iSize) {
  ZYLPpd3DComponentLookups& state = ZYLPpd3DComponentLookupState();
  const auto [found, made] = state.sets.try_emplace(ZYLPpd3DComponentIdentity(iAccess.Get()));
  ZYLPpd3DComponentLinkSet& set = found->second;
  // The test of made matters for an empty list: a new set has size 0 and would match an iSize of
  // 0, returning before the feature is held and its address kept from reuse.
  if (!made && set.size == iSize) return set;
  set.feature = ZYLBaseUnknown_var(iAccess->GetImpl(0));
  set.size = iSize;
  set.holdsEmpty = false;
  set.elements.clear();
  set.elements.reserve(static_cast<size_t>(iSize));
  // Positions count from 1. A list of A, no object, A gives size 3, the one element A and
  // holdsEmpty true.
  for (int i = 1; i <= iSize; ++i) {
    const ZYLBaseUnknown_var object = iAccess->GetExternalObject(iKey.Get(), 0, i);
    if (object)
      set.elements.insert(ZYLPpd3DComponentIdentity(object.Get()));
    else
      set.holdsEmpty = true;
  }
  return set;
}

}  // namespace

ZYLPpdLinkLookupScope::ZYLPpdLinkLookupScope() { ++ZYLPpd3DComponentLookupState().depth; }

ZYLPpdLinkLookupScope::~ZYLPpdLinkLookupScope() {
  ZYLPpd3DComponentLookups& state = ZYLPpd3DComponentLookupState();
  // With two nested scopes the depth is 2; the end of the inner one leaves 1 and keeps the sets,
  // the end of the outer one reaches 0 and clears them.
  if (--state.depth == 0) state.sets.clear();
}

// Goes through ZYLILinkableObject and back to a base handler, so that storing and comparing use
// the same form of the element.
ZYLBaseUnknown_var ZYLPpd3DComponent::Linked() {
  ZYLILinkableObject_var linkable(GetImpl(0));
  return ZYLBaseUnknown_var(linkable.Get());
}

// Raises InvalidInput for a feature without attribute access, but returns silently if it has no
// link list or the element is not linkable.
void ZYLPpd3DComponent::Link(ZYLBaseUnknown* iFeature) {
  const ZYLISpecAttrAccess_var access = ZYLPpd3DComponentAccess(iFeature);
  const ZYLISpecAttrKey_var key = ZYLPpd3DComponentKey(access);
  if (!key) return;
  const ZYLBaseUnknown_var linked = Linked();
  if (!linked) return;
  // The length check alone would miss an unlink followed by a link: a list of 5 goes to 4 and back
  // to 5, and the old set would still match.
  ZYLPpd3DComponentForget(access);
  access->SetExternalObject(key.Get(), linked.Get(), 0, 0);
}

void ZYLPpd3DComponent::Unlink(ZYLBaseUnknown* iFeature) {
  const ZYLISpecAttrAccess_var access = ZYLPpd3DComponentAccess(iFeature);
  const ZYLISpecAttrKey_var key = ZYLPpd3DComponentKey(access);
  if (!key) return;
  const ZYLBaseUnknown_var linked = Linked();
  const int size = access->GetListSize(key.Get());
  for (int i = 1; i <= size; ++i)
    if (access->GetExternalObject(key.Get(), 0, i) == linked) {
      ZYLPpd3DComponentForget(access);
      access->RemovePosition(key.Get(), i);
      // Stops at the first match, as the size read above and the positions after i no longer hold
      // once an entry is removed.
      return;
    }
}

// Unlike Link and Unlink, a feature without attribute access does not raise here; it counts as not
// linked.
bool ZYLPpd3DComponent::IsLinkedTo(ZYLBaseUnknown* iFeature) {
  const ZYLISpecAttrAccess_var access(iFeature);
  const ZYLISpecAttrKey_var key = ZYLPpd3DComponentKey(access);
  if (!key) return false;
  const ZYLBaseUnknown_var linked = Linked();
  const int size = access->GetListSize(key.Get());
  if (ZYLPpd3DComponentLookupState().depth > 0) {
    const ZYLPpd3DComponentLinkSet& set = ZYLPpd3DComponentSetOf(access, key, size);
    return linked ? set.elements.count(ZYLPpd3DComponentIdentity(linked.Get())) != 0 : set.holdsEmpty;
  }
  for (int i = 1; i <= size; ++i)
    if (access->GetExternalObject(key.Get(), 0, i) == linked) return true;
  return false;
}

void ZYLPpd3DComponent::LinkNode(const ZYLIPpdNode_var& iNode) {
  ZYLPpdModelerScope scope("ZYLPpd3DComponent::LinkNode");
  Link(iNode.Get());
}

void ZYLPpd3DComponent::LinkBranch(const ZYLIPpdBranch_var& iBranch) {
  ZYLPpdModelerScope scope("ZYLPpd3DComponent::LinkBranch");
  Link(iBranch.Get());
}

void ZYLPpd3DComponent::UnlinkNode(ZYLIPpdNode_var iNode) {
  ZYLPpdModelerScope scope("ZYLPpd3DComponent::UnlinkNode");
  Unlink(iNode.Get());
}

void ZYLPpd3DComponent::UnlinkBranch(ZYLIPpdBranch_var iBranch) {
  ZYLPpdModelerScope scope("ZYLPpd3DComponent::UnlinkBranch");
  Unlink(iBranch.Get());
}

namespace {

// The members of the factory's list that link the component, each once.
template <class Handler, class Lister, class Linked>
ZYLListVal<Handler>* ZYLPpd3DComponentList(const ZYLIPpdEDSAFactory_var& iFactory, Lister iList, Linked iLinked) {
  if (!iFactory)
    ZYLPowerDistModelerInputErr::Raise(ZYLPowerDistModelerInputErr::InvalidInput, {}, __FILE__, __LINE__);
  // Takes over the factory's list, so it is freed on each way out, also if a look-up raises.
  std::unique_ptr<ZYLListVal<Handler>> all(iList());
  if (!all) return nullptr;
  ZYLListVal<Handler>* result = nullptr;
  std::unordered_set<const ZYLBaseUnknown*> listed;
  for (int i = 1; i <= all->Size(); ++i) {
    const Handler& member = (*all)[i];
    if (!iLinked(member.Get())) continue;
    // The result is made at the first hit: null means that nothing is linked, and a list handed to
    // the caller has at least one member.
    if (!result) result = new ZYLListVal<Handler>;
    if (listed.insert(ZYLPpd3DComponentIdentity(member.Get())).second) result->Append(member);
  }
  return result;
}

}  // namespace

ZYLListValZYLIPpdNode_var* ZYLPpd3DComponent::ListNodes(const ZYLIPpdEDSAFactory_var& iFactory) {
  ZYLPpdModelerScope scope("ZYLPpd3DComponent::ListNodes");
  return ZYLPpd3DComponentList<ZYLIPpdNode_var>(
      iFactory, [&] { return iFactory->ListNodes(); }, [this](ZYLBaseUnknown* f) { return IsLinkedTo(f); });
}

// Works as ListNodes does, on the factory's branches. In a scope both share one map, since nodes
// and branches are keyed by object identity.
ZYLListValZYLIPpdBranch_var* ZYLPpd3DComponent::ListBranches(const ZYLIPpdEDSAFactory_var& iFactory) {
  ZYLPpdModelerScope scope("ZYLPpd3DComponent::ListBranches");
  return ZYLPpd3DComponentList<ZYLIPpdBranch_var>(
      iFactory, [&] { return iFactory->ListBranches(); }, [this](ZYLBaseUnknown* f) { return IsLinkedTo(f); });
}
