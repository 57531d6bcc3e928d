#include "ZYLGraphContainer.h"

#include "ZYLContainerExtension.h"
#include "ZYLDictionary.h"
#include "ZYLGraphLink.h"
#include "ZYLGraphNode.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLIUnknown.h"
#include "ZYLLinkExtension.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigController.h"
#include "ZYLNavigInstance.h"
#include "ZYLNodeExtension.h"
#include "ZYLPrefetch.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

ZYLImplementClassNoCreate(ZYLGraphContainer, ZYLGraphObject, ZYLImplementation, "ZYLNull", "GraphViewer");
ZYLBindInterface(ZYLIGraphContainer, ZYLGraphContainer);
ZYLBindInterface(ZYLIGraphFactory, ZYLGraphContainer);
ZYLBindInterface(ZYLIUnknown, ZYLGraphContainer);
ZYLBindInterface(LifeCycleObject, ZYLGraphContainer);

namespace {

// The tree's element classes extend the viewer's three object types.
[[maybe_unused]] const bool kElementsBound = [] {
  ZYLNodeExtension::MetaObject()->SetExtensionOf(ZYLGraphNode::MetaObject());
  ZYLLinkExtension::MetaObject()->SetExtensionOf(ZYLGraphLink::MetaObject());
  ZYLContainerExtension::MetaObject()->SetExtensionOf(ZYLGraphContainer::MetaObject());
  return true;
}();

// The type of a node showing the instance's object: "<object type>_node",
// derived from the viewer's node type, so that a node class an application
// binds to that name extends it; the viewer's node type for an object
// without type.
ZYLMetaClass* NodeType(ZYLNavigInstance* iInstance) {
  const char* type = iInstance && iInstance->GetReference() ? iInstance->GetReference()->IsA() : nullptr;
  if (!type || !*type) return ZYLGraphNode::MetaObject();
  const std::string name = std::string(type) + "_node";
  ZYLMetaClass* derived = QueryMetaObject(name.c_str());
  if (derived && derived->GetMetaObjectOfBaseClass() == ZYLGraphNode::MetaObject()) return derived;
  return DerivMetaObject(name.c_str(), ZYLGraphNode::MetaObject());
}

// How many links before its turn a link's lines are first asked for; the
// steps of pointers after it come one place nearer each.
constexpr size_t kRemovalLookAhead = 7;

}  // namespace

ZYLGraphContainer::ZYLGraphContainer(const char* iName, int iAllowShared)
    : ZYLGraphObject(MetaObject()), _Name(iName ? iName : ""), _AllowShared(iAllowShared) {}

ZYLGraphContainer::~ZYLGraphContainer() {
  for (const ZYLHandler<ZYLGraphNode>& node : _Nodes) node->_Container = nullptr;
  for (const ZYLHandler<ZYLGraphLink>& link : _Links) link->_Container = nullptr;
}

// A node or link is this container's while it is listed here: a removed
// one, or one of a container gone, is not.
ZYLGraphNode* ZYLGraphContainer::AsNode(ZYLBaseUnknown* iObject) const {
  auto* node = dynamic_cast<ZYLGraphNode*>(iObject ? iObject->GetImpl(0) : nullptr);
  return node && node->_Container == this && node->_Place != ZYLGraphUnlisted ? node : nullptr;
}

ZYLGraphLink* ZYLGraphContainer::AsLink(ZYLBaseUnknown* iObject) const {
  auto* link = dynamic_cast<ZYLGraphLink*>(iObject ? iObject->GetImpl(0) : nullptr);
  return link && link->_Container == this && link->_Place != ZYLGraphUnlisted ? link : nullptr;
}

template <class T>
void ZYLGraphContainer::Unlist(std::vector<ZYLHandler<T>>& ioList, T* iObject) {
  const size_t place = iObject->_Place;
  if (place >= ioList.size() || ioList[place].Get() != iObject) return;
  iObject->_Place = ZYLGraphUnlisted;
  if (place + 1 != ioList.size()) {
    ioList[place] = std::move(ioList.back());
    ioList[place]->_Place = place;
  }
  ioList.pop_back();
}

ZYLBaseUnknown* ZYLGraphContainer::CreateNode(ZYLBaseUnknown* iFather, ZYLNavigInstance* iInstance,
                                              int iExtensionMode) {
  if (iFather && !AsNode(iFather)) return nullptr;
  auto node = ZYLMake<ZYLGraphNode>(this, NodeType(iInstance), iExtensionMode);
  node->_Place = _Nodes.size();
  _Nodes.push_back(node);
  return node.Get();
}

ZYLBaseUnknown* ZYLGraphContainer::CreateLink(ZYLBaseUnknown* iFather, ZYLBaseUnknown* iChild) {
  ZYLGraphNode* father = AsNode(iFather);
  ZYLGraphNode* child = AsNode(iChild);
  if (!father || !child) return nullptr;
  auto link = ZYLMake<ZYLGraphLink>(this, father, child);
  father->_Children.push_back(link.Get());
  child->_Parents.push_back(link.Get());
  link->_Place = _Links.size();
  _Links.push_back(link);
  return link.Get();
}

void ZYLGraphContainer::AddNode(ZYLBaseUnknown* iNode, ZYLBaseUnknown* iFather) {
  ZYLGraphNode* node = AsNode(iNode);
  if (!node || iFather) return;
  // A node is listed among the roots exactly while it is marked as one.
  if (!node->_Root) _Roots.push_back(node);
  node->_Root = 1;
}

void ZYLGraphContainer::DetachLink(ZYLGraphLink* iLink) {
  if (!AsLink(iLink)) return;
  ZYLBaseUnknown_var keep(iLink);
  Unlist(_Links, iLink);
  if (ZYLGraphNode* father = iLink->_Father) father->_Children.Drop(iLink);
  if (ZYLGraphNode* child = iLink->_Child) child->_Parents.Drop(iLink);
  iLink->Publish<ZYLGraphDeleteNotification>();
  iLink->_Father = nullptr;
  iLink->_Child = nullptr;
  iLink->_Container = nullptr;
}

void ZYLGraphContainer::RemoveLink(ZYLBaseUnknown* iLink) {
  ZYLGraphLink* link = AsLink(iLink);
  if (!link) return;
  ZYLBaseUnknown_var keep(link);
  ZYLBaseUnknown_var child(link->_Child);
  DetachLink(link);
  ZYLGraphNode* orphan = AsNode(child);
  if (orphan && orphan->_Parents.empty() && !orphan->_Root) RemoveNode(orphan);
}

// A link, its child node, their forwarders and extensions, their callback
// managers and the instance the node shows lie anywhere in memory: removing
// thousands of child links one after the other would wait on each of them
// in turn. Each removal thus asks for the lines of the links a few places
// before it, one step of pointers per place: the link itself farthest, then
// what its line points to, and so on, each step reading only lines asked
// for one removal earlier (the link's and the node's callback managers,
// then the first entries of their lists, which the delete event each
// publishes reads). The tree's controller then takes its callbacks
// off each link and node: its counts of them, in a table of every element
// it follows, are asked for too, and so are the slots of its records of the
// child's instance and shown object, and then the list of the elements
// showing that object and the list's entries.
void ZYLGraphContainer::PrefetchRemovals(std::span<ZYLGraphLink* const> iLinks, const ZYLNavigController* iFollower) {
  const size_t count = iLinks.size();
  const auto ahead = [&](size_t iPlaces) { return count > iPlaces ? iLinks[count - 1 - iPlaces] : nullptr; };
  // The implementation of the object the child of the link iPlaces ahead
  // shows (its lines asked for earlier), or null.
  const auto shown = [&](size_t iPlaces) -> const ZYLBaseUnknown* {
    const ZYLGraphLink* link = ahead(iPlaces);
    const ZYLGraphNode* child = link ? link->_Child : nullptr;
    const auto* instance = child ? static_cast<const ZYLNavigInstance*>(child->GetData()) : nullptr;
    const ZYLBaseUnknown_var* object = instance ? &instance->GetReference() : nullptr;
    return object && *object ? (*object)->GetImpl(0) : nullptr;
  };
  if (ZYLGraphLink* link = ahead(kRemovalLookAhead)) ZYLPrefetchLines(link, sizeof(ZYLGraphLink));
  if (ZYLGraphLink* link = ahead(kRemovalLookAhead - 1)) {
    link->PrefetchCache();
    link->PrefetchCallbacks();
    if (link->_Child) ZYLPrefetchLines(link->_Child, sizeof(ZYLGraphNode));
  }
  if (ZYLGraphLink* link = ahead(kRemovalLookAhead - 2)) {
    ZYLPrefetchForwarders(link);
    link->PrefetchCallbackEntries();
    if (iFollower) {
      iFollower->PrefetchSubscriptionOn(link);
      iFollower->PrefetchSubscriptionOn(link->_Child);
    }
    if (ZYLGraphNode* child = link->_Child) {
      child->PrefetchCache();
      child->PrefetchCallbacks();
      __builtin_prefetch(child->GetData());
      if (iFollower) iFollower->PrefetchRecords(static_cast<const ZYLNavigInstance*>(child->GetData()), nullptr);
    }
  }
  if (ZYLGraphLink* link = ahead(kRemovalLookAhead - 3))
    if (ZYLGraphNode* child = link->_Child) {
      ZYLPrefetchForwarders(child);
      child->PrefetchCallbackEntries();
      if (auto* instance = static_cast<const ZYLNavigInstance*>(child->GetData()))
        __builtin_prefetch(instance->GetReference().Get());
    }
  if (!iFollower) return;
  if (const ZYLBaseUnknown* object = shown(kRemovalLookAhead - 4)) iFollower->PrefetchRecords(nullptr, object);
  if (const ZYLBaseUnknown* object = shown(kRemovalLookAhead - 5)) iFollower->PrefetchShownList(object);
  if (const ZYLBaseUnknown* object = shown(kRemovalLookAhead - 6)) iFollower->PrefetchShownEntries(object);
}

void ZYLGraphContainer::RemoveChildLinks(ZYLBaseUnknown* iNode) {
  ZYLGraphNode* node = AsNode(iNode);
  if (!node) return;
  ZYLBaseUnknown_var keep(node);
  // The controller is asked for once, where the look-ahead has links to go
  // over.
  ZYLNavigController* follower = nullptr;
  if (node->_Children.size() > kRemovalLookAhead)
    if (ZYLINavigContainer_var navigation{static_cast<ZYLBaseUnknown*>(this)}) follower = navigation->GetController();
  const ZYLBaseUnknown_var keepFollower(follower);
  while (!node->_Children.empty()) {
    PrefetchRemovals(node->_Children.Items(), follower);
    RemoveLink(node->_Children.back());
  }
}

void ZYLGraphContainer::RemoveNode(ZYLBaseUnknown* iNode) {
  ZYLGraphNode* node = AsNode(iNode);
  if (!node) return;
  ZYLBaseUnknown_var keep(node);
  RemoveChildLinks(node);
  while (!node->_Parents.empty()) DetachLink(node->_Parents.back());
  if (node->_Root) _Roots.Drop(node);
  node->_Root = 0;
  Unlist(_Nodes, node);
  node->Publish<ZYLGraphDeleteNotification>();
  node->_Container = nullptr;
}

ZYLListValZYLBaseUnknown_var* ZYLGraphContainer::GetRootNodes() {
  auto* roots = new ZYLListValZYLBaseUnknown_var;
  for (ZYLGraphNode* root : _Roots.Items()) roots->Append(ZYLBaseUnknown_var(root));
  return roots;
}

void ZYLGraphContainer::ClearSelection() {
  for (const ZYLHandler<ZYLGraphNode>& node : _Nodes) node->SetSelected(0);
  for (const ZYLHandler<ZYLGraphLink>& link : _Links) link->SetSelected(0);
}

void ZYLGraphContainer::remove(int) {
  ZYLBaseUnknown_var keep(this);
  if (ZYLINavigContainer_var navigation{static_cast<ZYLBaseUnknown*>(this)}) navigation->SetController(nullptr);
  SetData(nullptr);
  while (!_Roots.empty()) RemoveNode(_Roots.back());
  while (!_Nodes.empty()) RemoveNode(_Nodes.back().Get());
}

std::string ZYLGraphContainer::Print() const {
  std::string out;
  std::function<void(const ZYLGraphNode*, int)> print = [&](const ZYLGraphNode* iNode, int iLevel) {
    out.append(static_cast<size_t>(iLevel) * 2, ' ');
    for (int i = 1; i <= iNode->GetTextCount(); ++i) {
      if (i > 1) out += " | ";
      out += iNode->GetText(i).ConvertToChar();
    }
    if (iNode->GetActivator() == ZYLGraphCollapsedWithActivator) out += " [+]";
    out += '\n';
    for (const ZYLGraphLink* link : iNode->ChildLinks())
      if (link->Child()) print(link->Child(), iLevel + 1);
  };
  for (const ZYLGraphNode* root : _Roots.Items()) print(root, 0);
  return out;
}
