/*
 * Keeps a network of nodes and branches as features in a container of the document. The container,
 * the startups that instances are made from and the id index are each set up on first use.
 * Creating checks for a duplicate, gets the startup, brings the index up to date, makes the
 * instance, writes its ids and then enters it in the index. GetNode and GetBranch answer from that
 * index, which is rebuilt when the container's change count or the id change count has moved. The
 * node and branch classes read and write one feature's attributes and call IdsChanged before they
 * write an id.
 */
#include "ZYLPpdEDSAFactory.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecAttribute.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLPowerDistModelerErrors.h"
#include "ZYLPpdModelerTrace.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecValRoot.h"

#include <memory>
#include <unordered_set>

ZYLImplementClass(ZYLPpdEDSAFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLProduct", "DuvadAzadiZorirevuzuzoUI");
ZYLImplementClass(ZYLPpdNode, ZYLBaseUnknown, ZYLDataExtension, "ZYLEDSANodeFeat", "DuvadAzadiZorirevuzuzoUI");
ZYLImplementClass(ZYLPpdBranch, ZYLBaseUnknown, ZYLDataExtension, "ZYLEDSABranchFeat", "DuvadAzadiZorirevuzuzoUI");
ZYLBindInterface(ZYLIPpdEDSAFactory, ZYLPpdEDSAFactory);
ZYLBindInterface(ZYLIPpdNode, ZYLPpdNode);
ZYLBindInterface(ZYLIPpdBranch, ZYLPpdBranch);

namespace {

constexpr const char* ZYLPpdEDSAFactoryContType = "ZYLFeatCont";
constexpr const char* ZYLPpdEDSAFactoryContItf = "ZYLIContainer";

// A new instance of the startup, named iName, in the container (the
// feature interface's form with a container and flag 0); the container
// holds it, so the reference handed back is released here.
ZYLSpecObject* ZYLPpdEDSAFactoryInstance(const ZYLISpecObject_var& iStartUp, const char* iName,
                                         const ZYLIContainer_var& iContainer) {
  if (!iStartUp) return nullptr;
  const ZYLISpecObject_var instance(iStartUp->Instanciate(ZYLUnicodeString(iName), iContainer, 0), ZYLAdopt);
  return instance ? instance->GetSpecObject() : nullptr;
}

// Gets from an interface handler or an extension to the feature behind it; null for a null object
// or an implementation that is not a ZYLSpecObject.
ZYLSpecObject* ZYLPpdEDSAFactoryFeature(ZYLBaseUnknown* iObject) {
  return iObject ? dynamic_cast<ZYLSpecObject*>(iObject->GetImpl(0)) : nullptr;
}

// Callers test the key before use, as an empty access gives an empty one.
ZYLISpecAttrKey_var ZYLPpdEDSAFactoryKey(const ZYLISpecAttrAccess_var& iAccess, const char* iName) {
  if (!iAccess) return ZYLISpecAttrKey_var();
  return ZYLISpecAttrKey_var(iAccess->GetAttrKey(iName), ZYLAdopt);
}

// The plant elements of a link list, each once, in list order.
ZYLListValZYLIPpd3DComponent_var* ZYLPpdEDSAFactoryComponents(const ZYLISpecAttrAccess_var& iAccess,
                                                              const ZYLISpecAttrKey_var& iLinks) {
  // Null stands for "no components" here, as it does below when no entry of the list is a plant
  // element.
  if (!iAccess || !iLinks) return nullptr;
  ZYLListValZYLIPpd3DComponent_var* list = nullptr;
  std::unordered_set<const ZYLIPpd3DComponent*> listed;
  const int size = iAccess->GetListSize(iLinks.Get());
  for (int i = 1; i <= size; ++i) {
    ZYLIPpd3DComponent_var component(iAccess->GetExternalObject(iLinks.Get(), 0, i).Get());
    // Skips a position that reads as no object or whose object does not answer ZYLIPpd3DComponent.
    if (!component) continue;
    if (!list) list = new ZYLListValZYLIPpd3DComponent_var;
    // The second member of the insert result is true for the first occurrence only, so entries A,
    // B, A give the list A, B.
    if (listed.insert(component.Get()).second) list->Append(component);
  }
  return list;
}

}  // namespace

// ---------------------------------------------------------------- factory

void ZYLPpdEDSAFactory::InitContainer() {
  // A step that fails leaves _container empty and lets the code run on, so the one test at the end
  // raises InitFailure for all cases: no document, no compound container, no container factory or
  // no container made.
  ZYLPpdModelerScope scope("ZYLPpdEDSAFactory::InitContainer");
  ZYLDocument* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
  ZYLBaseUnknown_var compoundObject = document ? document->GetCompoundContainer() : ZYLBaseUnknown_var();
  ZYLICompoundContainer_var compound(compoundObject.Get());
  if (compound) {
    // An existing container is taken first, so a document that already has its network keeps using
    // it and no second container is made under this name.
    _container = ZYLIContainer_var(compound->GetApplicativeContainer(ZYLUnicodeString(ContainerName)).Get());
    if (!_container) {
      ZYLIFactoryOfContainers_var factory(compoundObject.Get());
      if (factory) {
        // The new object's reference is adopted by made and released at the end of the block;
        // _container holds the object through its own handler.
        ZYLBaseUnknown_var made(
            factory->CreateContainer(ContainerName, ZYLPpdEDSAFactoryContItf, ZYLPpdEDSAFactoryContType), ZYLAdopt);
        _container = ZYLIContainer_var(made.Get());
        ZYLIUserId_var userId(made.Get());
        if (userId) userId->SetUserId(ZYLUnicodeString(ContainerName));
      }
    }
  }
  if (!_container) ZYLPowerDistModelerInternalErr::Raise(ZYLPowerDistModelerInternalErr::InitFailure, {}, __FILE__, __LINE__);
}

// Makes the container ready on the first call, so the other methods need no set-up order. The
// result is never null: without a feature container it raises InitFailure.
ZYLFeatContainer* ZYLPpdEDSAFactory::Features() {
  if (!_container) InitContainer();
  ZYLIFeatPlug_var plug(_container.Get());
  ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr;
  if (!features) ZYLPowerDistModelerInternalErr::Raise(ZYLPowerDistModelerInternalErr::InitFailure, {}, __FILE__, __LINE__);
  return features;
}

ZYLIContainer_var ZYLPpdEDSAFactory::GetContainer() {
  ZYLPpdModelerScope scope("ZYLPpdEDSAFactory::GetContainer");
  if (!_container) InitContainer();
  return _container;
}

// The stored startup, else the one found in the container (as saved: no
// attribute added), else a new one with its attributes in table order.
ZYLSpecObject* ZYLPpdEDSAFactory::StartUp(ZYLISpecObject_var& ioStartUp, const char* iName, const char* iType,
                                          std::initializer_list<const char*> iStrings, bool iBranch) {
  // ioStartUp is the factory's own member for nodes or for branches; once it is filled, the
  // container is not searched again.
  if (ioStartUp) return ZYLSpecObjectOf(ioStartUp.Get());
  ZYLFeatContainer* features = Features();
  ZYLSpecObject* startup = features->FindStartUp(ZYLUnicodeString(iType));
  if (!startup) {
    startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iName), ZYLUnicodeString(iType), features);
    if (startup) {
      // The order is NodeId, Links for a node and FromId, ToId, Links, Length, Diameter for a
      // branch.
      for (const char* name : iStrings) startup->AddAttribute(ZYLUnicodeString(name), tk_string);
      startup->AddAttribute(ZYLUnicodeString(Links), tk_list, tk_external);
      if (iBranch) {
        startup->AddAttribute(ZYLUnicodeString(Length), tk_real);
        startup->AddAttribute(ZYLUnicodeString(Diameter), tk_real);
      }
    }
  }
  // If no startup could be made the member stays empty, so the next call tries again.
  ioStartUp = ZYLISpecObject_var(startup);
  return startup;
}

ZYLIPpdNode_var ZYLPpdEDSAFactory::CreateNode(const ZYLUnicodeString& iId) {
  ZYLPpdModelerScope scope("ZYLPpdEDSAFactory::CreateNode");
  // Checked first, so that a duplicate makes neither startup nor instance. An empty id is a key
  // like any other: a second node with it is refused too.
  if (GetNode(iId))
    ZYLPowerDistModelerInputErr::Raise(ZYLPowerDistModelerInputErr::DuplicateNode, {iId}, __FILE__, __LINE__);
  ZYLSpecObject* startup = StartUp(_hNodeSpecStartUp, NodeStartUp, NodeType, {NodeId}, false);
  // A missing startup gives an empty handle, while a failed instance below raises CreateFailure;
  // callers have to expect both.
  if (!startup) return ZYLIPpdNode_var();
  // The startup may have just been made: the index is checked again.
  EnsureIndex();
  // Read directly before the instance is made, so that IndexCreated can tell whether the index was
  // current up to this creation. Nothing that changes the container may come between.
  const uint64_t changesBefore = Features()->GetInstanceChangeCount();
  // _container is filled by now, since EnsureIndex goes through Features.
  ZYLSpecObject* instance = ZYLPpdEDSAFactoryInstance(_hNodeSpecStartUp, NodeStartUp, _container);
  if (!instance)
    ZYLPowerDistModelerInternalErr::Raise(ZYLPowerDistModelerInternalErr::CreateFailure, {ZYLUnicodeString("Node")},
                                          __FILE__, __LINE__);
  ZYLISpecAttrAccess_var access(instance);
  ZYLISpecAttrKey_var key = ZYLPpdEDSAFactoryKey(access, NodeId);
  // Written through the access and not with SetId, which would also call IdsChanged for an id that
  // IndexCreated is about to enter.
  if (key) access->SetString(key.Get(), iId, 0);
  IndexCreated(_nodeIndex, iId.Std(), instance, changesBefore);
  return ZYLIPpdNode_var(instance);
}

ZYLIPpdBranch_var ZYLPpdEDSAFactory::CreateBranch(const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId) {
  ZYLPpdModelerScope scope("ZYLPpdEDSAFactory::CreateBranch");
  // Direction counts: a branch from A to B does not stop one from B to A. The ids are not checked
  // against the existing nodes.
  if (GetBranch(iFromId, iToId))
    ZYLPowerDistModelerInputErr::Raise(ZYLPowerDistModelerInputErr::DuplicateBranch, {iFromId, iToId}, __FILE__,
                                       __LINE__);
  ZYLSpecObject* startup = StartUp(_hBranchSpecStartUp, BranchStartUp, BranchType, {FromId, ToId}, true);
  if (!startup) return ZYLIPpdBranch_var();
  // Needed for the same reason as in CreateNode: making the startup may have changed the container
  // since GetBranch looked.
  EnsureIndex();
  const uint64_t changesBefore = Features()->GetInstanceChangeCount();
  ZYLSpecObject* instance = ZYLPpdEDSAFactoryInstance(_hBranchSpecStartUp, BranchStartUp, _container);
  if (!instance)
    ZYLPowerDistModelerInternalErr::Raise(ZYLPowerDistModelerInternalErr::CreateFailure,
                                          {ZYLUnicodeString("Branch")}, __FILE__, __LINE__);
  ZYLISpecAttrAccess_var access(instance);
  ZYLISpecAttrKey_var from = ZYLPpdEDSAFactoryKey(access, FromId);
  if (from) access->SetString(from.Get(), iFromId, 0);
  ZYLISpecAttrKey_var to = ZYLPpdEDSAFactoryKey(access, ToId);
  if (to) access->SetString(to.Get(), iToId, 0);
  // The key comes from the same two ids that were just written, so the entry equals what a rebuild
  // would read from the feature.
  IndexCreated(_branchIndex, BranchKey(iFromId, iToId), instance, changesBefore);
  return ZYLIPpdBranch_var(instance);
}

// The instances of the container that answer the interface, in container
// order. Startups are left out by their kind, wherever they stand: a
// startup read from a catalog is not held by the container at all.
template <class Handler>
ZYLListVal<Handler>* ZYLPpdEDSAFactory::List() {
  ZYLFeatContainer* features = Features();
  ZYLListVal<Handler>* list = nullptr;
  for (ZYLSpecObject* feature : features->GetInstanceList(1)) {
    if (!feature || feature->IsAStartUp()) continue;
    Handler handler(feature);
    // A feature that does not answer the asked interface is passed over, such as a branch while
    // nodes are listed.
    if (!handler) continue;
    // Made at the first hit, so null means that there are none; the caller takes over the list.
    if (!list) list = new ZYLListVal<Handler>;
    list->Append(handler);
  }
  return list;
}

ZYLListValZYLIPpdNode_var* ZYLPpdEDSAFactory::ListNodes() {
  ZYLPpdModelerScope scope("ZYLPpdEDSAFactory::ListNodes");
  return List<ZYLIPpdNode_var>();
}

ZYLListValZYLIPpdBranch_var* ZYLPpdEDSAFactory::ListBranches() {
  ZYLPpdModelerScope scope("ZYLPpdEDSAFactory::ListBranches");
  return List<ZYLIPpdBranch_var>();
}

std::string ZYLPpdEDSAFactory::BranchKey(const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId) {
  // Ids hold no NUL: the separator keeps ("a", "bc") apart from ("ab", "c").
  return iFromId.Std() + std::string(1, '\0') + iToId.Std();
}

// Brings both indexes up to date, or returns at once if the container and both change counts are
// as noted at the last build. Instance changes and id changes are counted apart, so both counts
// have to match.
void ZYLPpdEDSAFactory::EnsureIndex() {
  ZYLFeatContainer* features = Features();
  const std::vector<ZYLSpecObject*>& instances = features->GetInstanceList(1);
  if (_indexed && _indexedChanges == features->GetInstanceChangeCount() && _indexedIds == _idChanges) return;
  _nodeIndex.clear();
  _branchIndex.clear();
  for (ZYLSpecObject* feature : instances) {
    if (!feature || feature->IsAStartUp()) continue;
    // Each key holds a vector, as several features can carry the same id; they stand in container
    // order.
    if (feature->IsAKindOf(NodeType))
      _nodeIndex[feature->GetString(NodeId).Std()].push_back(feature);
    else if (feature->IsAKindOf(BranchType))
      _branchIndex[BranchKey(feature->GetString(FromId), feature->GetString(ToId))].push_back(feature);
  }
  // The counts are noted after the walk, so they describe the container that the entries were read
  // from.
  _indexed = true;
  _indexedChanges = features->GetInstanceChangeCount();
  _indexedIds = _idChanges;
}

// Enters a new instance without a rebuild, which keeps a run of creations from walking the whole
// container each time. Say the index was noted at count 12 and iChangesBefore is 12: if the
// creation moves the count to 13, the entry is added and 13 is noted, so the next EnsureIndex
// returns at once. Noted at 11, the index had missed a change and is dropped.
void ZYLPpdEDSAFactory::IndexCreated(IdIndex& ioIndex, const std::string& iKey, ZYLSpecObject* iFeature,
                                     uint64_t iChangesBefore) {
  ZYLFeatContainer* features = Features();
  if (!_indexed || _indexedIds != _idChanges || _indexedChanges != iChangesBefore) {
    // Dropping the flag is enough: the next EnsureIndex clears both maps and fills them again.
    _indexed = false;
    return;
  }
  ioIndex[iKey].push_back(iFeature);
  _indexedChanges = features->GetInstanceChangeCount();
}

ZYLIPpdNode_var ZYLPpdEDSAFactory::GetNode(const ZYLUnicodeString& iId) {
  ZYLPpdModelerScope scope("ZYLPpdEDSAFactory::GetNode");
  EnsureIndex();
  const auto found = _nodeIndex.find(iId.Std());
  // An unknown id gives an empty handle and no error; CreateNode relies on this. Where features
  // share an id, the first one indexed is returned.
  if (found == _nodeIndex.end() || found->second.empty()) return ZYLIPpdNode_var();
  return ZYLIPpdNode_var(found->second.front());
}

ZYLIPpdBranch_var ZYLPpdEDSAFactory::GetBranch(const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId) {
  ZYLPpdModelerScope scope("ZYLPpdEDSAFactory::GetBranch");
  EnsureIndex();
  // Both ids have to match in the given order, as the key is built from the pair.
  const auto found = _branchIndex.find(BranchKey(iFromId, iToId));
  if (found == _branchIndex.end() || found->second.empty()) return ZYLIPpdBranch_var();
  return ZYLIPpdBranch_var(found->second.front());
}

void ZYLPpdEDSAFactory::DeleteNode(const ZYLIPpdNode_var& iNode) {
  ZYLPpdModelerScope scope("ZYLPpdEDSAFactory::DeleteNode");
  LifeCycleObject_var life(iNode.Get());
  // An empty node handle ends here too, before anything is removed.
  if (!life) ZYLPowerDistModelerInputErr::Raise(ZYLPowerDistModelerInputErr::InvalidInput, {}, __FILE__, __LINE__);
  // The index is not edited here; EnsureIndex finds out from the container's change count.
  // Branches that carry the node's id are not looked for.
  life->remove(0);
}

void ZYLPpdEDSAFactory::DeleteBranch(const ZYLIPpdBranch_var& iBranch) {
  ZYLPpdModelerScope scope("ZYLPpdEDSAFactory::DeleteBranch");
  LifeCycleObject_var life(iBranch.Get());
  if (!life) ZYLPowerDistModelerInputErr::Raise(ZYLPowerDistModelerInputErr::InvalidInput, {}, __FILE__, __LINE__);
  // As for a node, the index entry is left to the next EnsureIndex.
  life->remove(0);
}

// ---------------------------------------------------------------- node

ZYLISpecAttrAccess_var ZYLPpdNode::Keys() {
  ZYLISpecAttrAccess_var access(ZYLPpdEDSAFactoryFeature(this));
  // The keys are looked up once and kept, while the access is made anew for each call. Without an
  // access _keyed stays false, so a later call tries again; once it is true, a key that came back
  // empty is not asked for again.
  if (_keyed || !access) return access;
  _keyed = true;
  _id = ZYLPpdEDSAFactoryKey(access, ZYLPpdEDSAFactory::NodeId);
  _links = ZYLPpdEDSAFactoryKey(access, ZYLPpdEDSAFactory::Links);
  return access;
}

ZYLUnicodeString ZYLPpdNode::GetId() {
  ZYLPpdModelerScope scope("ZYLPpdNode::GetId");
  const ZYLISpecAttrAccess_var access = Keys();
  // An empty string is returned both for a node without the attribute and for one whose id is
  // empty.
  return access && _id ? access->GetString(_id.Get(), 0) : ZYLUnicodeString();
}

void ZYLPpdNode::SetId(const ZYLUnicodeString& iId) {
  ZYLPpdModelerScope scope("ZYLPpdNode::SetId");
  // Called before the write and even if no id can be written; at worst that costs one index
  // rebuild. The new id is not compared with those of other nodes, unlike in CreateNode.
  ZYLPpdEDSAFactory::IdsChanged();
  const ZYLISpecAttrAccess_var access = Keys();
  if (access && _id) access->SetString(_id.Get(), iId, 0);
}

ZYLListValZYLIPpd3DComponent_var* ZYLPpdNode::List3DComponents() {
  ZYLPpdModelerScope scope("ZYLPpdNode::List3DComponents");
  const ZYLISpecAttrAccess_var access = Keys();
  // _links is read after Keys has run, since Keys is what fills it; the same order holds for the
  // other accessors.
  return ZYLPpdEDSAFactoryComponents(access, _links);
}

// ---------------------------------------------------------------- branch

ZYLISpecAttrAccess_var ZYLPpdBranch::Keys() {
  // Works as for the node, with one flag for all five keys. A startup found in the container is
  // used as saved, so each key is tested on its own before use.
  ZYLISpecAttrAccess_var access(ZYLPpdEDSAFactoryFeature(this));
  if (_keyed || !access) return access;
  _keyed = true;
  _from = ZYLPpdEDSAFactoryKey(access, ZYLPpdEDSAFactory::FromId);
  _to = ZYLPpdEDSAFactoryKey(access, ZYLPpdEDSAFactory::ToId);
  _length = ZYLPpdEDSAFactoryKey(access, ZYLPpdEDSAFactory::Length);
  _diameter = ZYLPpdEDSAFactoryKey(access, ZYLPpdEDSAFactory::Diameter);
  _links = ZYLPpdEDSAFactoryKey(access, ZYLPpdEDSAFactory::Links);
  return access;
}

ZYLUnicodeString ZYLPpdBranch::GetFromId() {
  ZYLPpdModelerScope scope("ZYLPpdBranch::GetFromId");
  const ZYLISpecAttrAccess_var access = Keys();
  return access && _from ? access->GetString(_from.Get(), 0) : ZYLUnicodeString();
}

ZYLUnicodeString ZYLPpdBranch::GetToId() {
  ZYLPpdModelerScope scope("ZYLPpdBranch::GetToId");
  const ZYLISpecAttrAccess_var access = Keys();
  return access && _to ? access->GetString(_to.Get(), 0) : ZYLUnicodeString();
}

void ZYLPpdBranch::SetFromId(const ZYLUnicodeString& iId) {
  ZYLPpdModelerScope scope("ZYLPpdBranch::SetFromId");
  // Either end is part of the index key: changing the from id of A to B into C moves the branch
  // from key (A, B) to key (C, B).
  ZYLPpdEDSAFactory::IdsChanged();
  const ZYLISpecAttrAccess_var access = Keys();
  if (access && _from) access->SetString(_from.Get(), iId, 0);
}

void ZYLPpdBranch::SetToId(const ZYLUnicodeString& iId) {
  ZYLPpdModelerScope scope("ZYLPpdBranch::SetToId");
  // The to id is the second half of the key, so the index has to be told here as well.
  ZYLPpdEDSAFactory::IdsChanged();
  const ZYLISpecAttrAccess_var access = Keys();
  if (access && _to) access->SetString(_to.Get(), iId, 0);
}

double ZYLPpdBranch::GetLength() {
  ZYLPpdModelerScope scope("ZYLPpdBranch::GetLength");
  const ZYLISpecAttrAccess_var access = Keys();
  // 0.0 stands for a missing attribute as well as for a stored zero; a caller cannot tell them
  // apart.
  return access && _length ? access->GetDouble(_length.Get(), 0) : 0.0;
}

void ZYLPpdBranch::SetLength(double iLength) {
  ZYLPpdModelerScope scope("ZYLPpdBranch::SetLength");
  const ZYLISpecAttrAccess_var access = Keys();
  // No IdsChanged call, as the length is not part of an index key. Without the attribute the value
  // is dropped silently, and the value is not checked for range.
  if (access && _length) access->SetDouble(_length.Get(), iLength, 0);
}

double ZYLPpdBranch::GetDiameter() {
  ZYLPpdModelerScope scope("ZYLPpdBranch::GetDiameter");
  const ZYLISpecAttrAccess_var access = Keys();
  return access && _diameter ? access->GetDouble(_diameter.Get(), 0) : 0.0;
}

void ZYLPpdBranch::SetDiameter(double iDiameter) {
  ZYLPpdModelerScope scope("ZYLPpdBranch::SetDiameter");
  const ZYLISpecAttrAccess_var access = Keys();
  // The same holds for the diameter: no index update, no range check, and no error if the
  // attribute is missing.
  if (access && _diameter) access->SetDouble(_diameter.Get(), iDiameter, 0);
}

ZYLListValZYLIPpd3DComponent_var* ZYLPpdBranch::List3DComponents() {
  ZYLPpdModelerScope scope("ZYLPpdBranch::List3DComponents");
  const ZYLISpecAttrAccess_var access = Keys();
  // Null if the branch has no link list or no plant element in it; otherwise the caller takes over
  // the list.
  return ZYLPpdEDSAFactoryComponents(access, _links);
}
