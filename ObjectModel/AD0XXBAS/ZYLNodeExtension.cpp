#include "ZYLNodeExtension.h"

#include "ZYLNavigController.h"
#include "ZYLNavigElementSupport.h"
#include "ZYLNavigInstance.h"
#include "ZYLPrefetch.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// How many child nodes ahead the object a node will show is first asked
// for; the steps of pointers after it come one place nearer each.
constexpr int kShownLookAhead = 4;
// The bytes of a shown object that making its node reads first.
constexpr size_t kShownObjectBytes = 4 * kZYLCacheLineBytes;

// The objects that thousands of child nodes show lie anywhere in memory,
// and making a node reads each of them (its forwarders, its children, its
// texts, its events): the node made at place iNext asks for what the nodes
// a few places after it will read, one step of pointers per place, so that
// each step reads only a line asked for one node earlier. The controller
// (when there is one) looks up and records each child's instance and shown
// object in tables too large to stay cached: their slots are asked for as
// soon as the keys are known.
void PrefetchShown(const ZYLListPtrZYLNavigInstance& iChildren, int iNext, const ZYLNavigController* iController) {
  const int count = iChildren.Size();
  const auto shown = [&](int iPlaces) -> const ZYLBaseUnknown* {
    const int at = iNext + iPlaces;
    return at <= count && iChildren[at] ? iChildren[at]->GetReference().Get() : nullptr;
  };
  const auto impl = [&](int iPlaces) -> const ZYLBaseUnknown* {
    const ZYLBaseUnknown* object = shown(iPlaces);
    return object ? object->GetImpl(0) : nullptr;
  };
  if (const ZYLBaseUnknown* object = shown(kShownLookAhead)) ZYLPrefetchLines(object, kZYLCacheLineBytes);
  if (iController && iNext + kShownLookAhead <= count)
    iController->PrefetchRecords(iChildren[iNext + kShownLookAhead], nullptr);
  if (const ZYLBaseUnknown* object = impl(kShownLookAhead - 1)) {
    ZYLPrefetchLines(object, kShownObjectBytes);
    if (iController) iController->PrefetchRecords(nullptr, object);
  }
  if (const ZYLBaseUnknown* object = impl(kShownLookAhead - 2)) object->PrefetchCache();
  if (const ZYLBaseUnknown* object = impl(kShownLookAhead - 3)) ZYLPrefetchForwarders(object);
}

}  // namespace

ZYLImplementClass(ZYLNodeExtension, ZYLExtensionAdapter, ZYLDataExtension, "ZYLNull", "ObjectModelerBase");
ZYLBindInterface(ZYLINavigElement, ZYLNodeExtension);
ZYLBindInterface(ZYLINavigNodeCtrl, ZYLNodeExtension);
ZYLBindInterface(ZYLINavigModify, ZYLNodeExtension);

ZYLNodeExtension::ZYLNodeExtension() = default;
ZYLNodeExtension::~ZYLNodeExtension() = default;

ZYLNavigAdaptor* ZYLNodeExtension::Adaptor() const { return ZYLAdaptorOf(this); }

int ZYLNodeExtension::ActivatorsVisible() {
  ZYLNavigController* controller = GetController();
  return controller ? controller->GetActivatorsVisibility() : 1;
}

// ---------------------------------------------------------------------------
// Common element operations.
// ---------------------------------------------------------------------------

ZYLNavigInstance* ZYLNodeExtension::GetAssociatedInstance() {
  ZYLNavigAdaptor* adaptor = Adaptor();
  return adaptor ? static_cast<ZYLNavigInstance*>(adaptor->GetData()) : nullptr;
}

void ZYLNodeExtension::PutAssociatedInstance(ZYLNavigInstance* iInstance) {
  if (ZYLNavigAdaptor* adaptor = Adaptor()) adaptor->SetData(iInstance);
}

void ZYLNodeExtension::SetMarked(int iMark) {
  if (ZYLNavigAdaptor* adaptor = Adaptor()) adaptor->SetMarked(iMark);
}

int ZYLNodeExtension::GetMarked() {
  ZYLNavigAdaptor* adaptor = Adaptor();
  return adaptor ? adaptor->GetMarked() : -1;
}

ZYLINavigContainer* ZYLNodeExtension::GetFatherContainer() {
  ZYLINavigContainer_var container = ZYLGraphContainerOf<ZYLINavigContainer>(Adaptor());
  if (container) container->AddRef();
  return container;
}

ZYLNavigController* ZYLNodeExtension::GetController() {
  ZYLINavigContainer_var container = ZYLGraphContainerOf<ZYLINavigContainer>(Adaptor());
  return container ? container->GetController() : nullptr;
}

void ZYLNodeExtension::Remove(int) {
  ZYLNavigAdaptor* adaptor = Adaptor();
  if (ZYLIGraphContainer_var graph = ZYLGraphContainerOf<ZYLIGraphContainer>(adaptor)) graph->RemoveNode(adaptor);
}

void ZYLNodeExtension::UpdateElem(ZYLNavigInstance*) {}

void ZYLNodeExtension::Select(int iMode) {
  if (ZYLIGraphNode_var node{static_cast<ZYLBaseUnknown*>(Adaptor())}) node->Select(iMode);
}

int ZYLNodeExtension::IsSelected() {
  ZYLIGraphNode_var node{static_cast<ZYLBaseUnknown*>(Adaptor())};
  return node ? node->IsSelected() : 0;
}

// UpdateElem of the node's application class, with the controller's depth and
// the node's mark kept.
void ZYLNodeExtension::CallUpdateElem(ZYLNavigInstance* iInstance) {
  ZYLNavigAdaptor* adaptor = Adaptor();
  ZYLNavigDepthKeeper depth(GetController());
  ZYLNavigMarkKeeper mark(adaptor);
  if (ZYLINavigModify_var modify{static_cast<ZYLBaseUnknown*>(adaptor)}) modify->UpdateElem(iInstance);
}

// ---------------------------------------------------------------------------
// User actions.
// ---------------------------------------------------------------------------

void ZYLNodeExtension::ProcessAfterExpand() {
  ZYLNavigAdaptor* adaptor = Adaptor();
  ZYLIGraphNode_var node{static_cast<ZYLBaseUnknown*>(adaptor)};
  ZYLNavigController* controller = GetController();
  if (!node || !controller) return;
  if (ZYLINavigNodeCtrl_var control{static_cast<ZYLBaseUnknown*>(adaptor)}) {
    if (node->IsExpanded())
      control->Undereference();
    else
      control->Dereference(controller->GetDepth());
  }
  if (ZYLIGraphContainer_var graph = ZYLGraphContainerOf<ZYLIGraphContainer>(adaptor)) graph->Redisplay();
}

void ZYLNodeExtension::ProcessAfterAction() { ProcessAfterExpand(); }

void ZYLNodeExtension::ProcessAfterSelect() {
  if (ZYLINavigModify_var modify{static_cast<ZYLBaseUnknown*>(Adaptor())}) modify->Select(2);
}

void ZYLNodeExtension::ProcessAfterExtSelect() {
  if (ZYLINavigModify_var modify{static_cast<ZYLBaseUnknown*>(Adaptor())}) modify->Select(1);
}

void ZYLNodeExtension::ProcessAfterMethod() {}

// ---------------------------------------------------------------------------
// Expansion and collapse.
// ---------------------------------------------------------------------------

void ZYLNodeExtension::Dereference(int iLevels) {
  if (iLevels == 0) {
    _SkipUpdateElem = 0;
    return;
  }
  ZYLNavigAdaptor* adaptor = Adaptor();
  ZYLNavigInstance* instance = GetAssociatedInstance();
  ZYLNavigController* controller = GetController();
  if (!adaptor || !instance || !controller) return;
  std::unique_ptr<ZYLListPtrZYLNavigInstance> children(instance->Dereference(controller->GetNavigateIID()));
  const int count = children ? children->Size() : 0;
  _ChildCount = count;
  for (int i = 1; i <= count; ++i) {
    PrefetchShown(*children, i, controller);
    CreateNode(adaptor, instance, (*children)[i], iLevels);
  }
  if (ZYLIGraphNode_var node{static_cast<ZYLBaseUnknown*>(adaptor)})
    node->SetActivator(ActivatorsVisible() && _ChildCount ? ZYLGraphExpandedWithActivator
                                                          : ZYLGraphExpandedNoActivator);
  if (!_SkipUpdateElem) CallUpdateElem(instance);
  _SkipUpdateElem = 0;
}

void ZYLNodeExtension::Undereference() {
  ZYLNavigAdaptor* adaptor = Adaptor();
  ZYLIGraphNode_var node{static_cast<ZYLBaseUnknown*>(adaptor)};
  if (!node) return;
  const int visible = ActivatorsVisible();
  if (node->IsExpanded()) {
    node->SetActivator(ZYLGraphCollapsedNoActivator);
    if (node->GetChildLinkCount() > 0) {
      if (ZYLIGraphContainer_var graph = ZYLGraphContainerOf<ZYLIGraphContainer>(adaptor))
        graph->RemoveChildLinks(adaptor);
      node->SetActivator(visible ? ZYLGraphCollapsedWithActivator : ZYLGraphCollapsedNoActivator);
    }
  } else {
    node->SetActivator(_ChildCount != 0 && visible ? ZYLGraphCollapsedWithActivator : ZYLGraphCollapsedNoActivator);
  }
  CallUpdateElem(GetAssociatedInstance());
}

void ZYLNodeExtension::CreateNode(ZYLBaseUnknown* iFatherNode, ZYLNavigInstance* iFather, ZYLNavigInstance* iChild,
                                  int iLevels) {
  std::unique_ptr<ZYLNavigInstance> child(iChild);
  ZYLNavigController* controller = GetController();
  if (!controller || !iFather || !child) return;
  child->SetDepth(iFather->GetDepth() - 1);
  auto* fatherAdaptor = dynamic_cast<ZYLNavigAdaptor*>(iFatherNode);
  ZYLIGraphFactory_var factory = ZYLGraphContainerOf<ZYLIGraphFactory>(fatherAdaptor);
  ZYLIGraphContainer_var graph = ZYLGraphContainerOf<ZYLIGraphContainer>(fatherAdaptor);
  if (!factory || !graph) return;
  ZYLNavigInstance* twin = controller->GetFirstTwinInstance(child.get());
  const int visible = controller->GetActivatorsVisibility();
  ZYLBaseUnknown* node = nullptr;
  ZYLBaseUnknown* link = nullptr;
  const bool shared = graph->AllowsSharedNodes() && twin;
  if (shared) {
    node = controller->GetAssociatedElement(twin);
    if (!node) return;
    link = factory->CreateLink(iFatherNode, node);
    if (ZYLIGraphNode_var graphNode{node}) {
      if (graphNode->IsExpanded())
        graphNode->SetActivator(visible ? ZYLGraphExpandedWithActivator : ZYLGraphExpandedNoActivator);
      else
        graphNode->SetActivator(visible ? ZYLGraphCollapsedWithActivator : ZYLGraphCollapsedNoActivator);
    }
  } else {
    node = factory->CreateNode(iFatherNode, child.get(), controller->GetExtensionMode());
    if (!node) return;
    link = factory->CreateLink(iFatherNode, node);
  }
  ZYLBaseUnknown_var linkHandle(link);
  bool registered = false;
  for (ZYLNavigInstance* ancestor = child->GetFather(); ancestor && ancestor != iFather;
       ancestor = ancestor->GetFather()) {
    controller->AddElement(ancestor, linkHandle, 0);
    registered = true;
  }
  if (!registered) controller->AddElement(nullptr, linkHandle, 0);
  if (shared) {
    twin->SetFather(child->GetFather());
    child.reset();
  } else {
    ZYLNavigInstance* kept = child.release();  // recorded by the controller from here
    controller->AddElement(kept, ZYLBaseUnknown_var(node), 0);
    ZYLINavigNodeCtrl_var control(node);
    ZYLINavigElement_var element(node);
    if (control) control->PutAssociatedInstance(kept);
    int depthAfter = 0;
    {
      ZYLNavigDepthKeeper depth(controller);
      if (element) element->Update();
      depthAfter = depth.Current();
    }
    graph->AddNode(node, iFatherNode);
    if (iLevels != 1 && depthAfter != 0 && control) {
      _SkipUpdateElem = 1;
      control->Dereference(iLevels - 1);
    }
  }
  if (ZYLINavigElement_var linkElement{link}) linkElement->Update();
}

// ---------------------------------------------------------------------------
// Refresh.
// ---------------------------------------------------------------------------

void ZYLNodeExtension::Update() {
  ZYLNavigAdaptor* adaptor = Adaptor();
  if (!adaptor) return;
  const int text = UpdateText();
  const int children = UpdateChildren();
  const int icon = UpdateIcon();
  const int changed = text || children || icon ? 1 : 0;
  if (ZYLINavigContainer_var container = ZYLGraphContainerOf<ZYLINavigContainer>(adaptor))
    container->SetMarked(changed);
}

int ZYLNodeExtension::UpdateText() {
  ZYLNavigAdaptor* adaptor = Adaptor();
  ZYLNavigInstance* instance = GetAssociatedInstance();
  if (!adaptor || !instance) return 0;
  ZYLNavigController* controller = GetController();
  ZYLNavigMarkKeeper mark(adaptor, 1);
  std::unique_ptr<ZYLListValZYLUnicodeString> texts(
      instance->GetInformation(controller ? controller->GetNavigateIID() : nullptr));
  if (ZYLIGraphNode_var node{static_cast<ZYLBaseUnknown*>(adaptor)}) node->SetTexts(texts.get());
  return mark.Current();
}

int ZYLNodeExtension::UpdateIcon() {
  ZYLNavigAdaptor* adaptor = Adaptor();
  if (!adaptor) return 0;
  // The controller's depth is kept by the caller of Update: an application
  // that sets it to 0 here stops the expansion below the node.
  ZYLNavigMarkKeeper mark(adaptor, 0);
  if (ZYLINavigModify_var modify{static_cast<ZYLBaseUnknown*>(adaptor)}) modify->UpdateElem(GetAssociatedInstance());
  return mark.Current() ? 1 : 0;
}

// The children of an expanded node are matched by object against the child
// links it has: links whose object is no longer a child are removed, new
// children get nodes appended after the existing links, and the graph node
// is given, for each child link in its current order, the position it must
// take. Positions of children met in their old order are "kept"; once a
// child is out of order (or new), the positions of the next matched children
// are stored by their old position, and new children come last.
int ZYLNodeExtension::UpdateChildren() {
  ZYLNavigAdaptor* adaptor = Adaptor();
  ZYLNavigInstance* instance = GetAssociatedInstance();
  ZYLIGraphNode_var node{static_cast<ZYLBaseUnknown*>(adaptor)};
  if (!instance || !node) return 0;
  ZYLNavigController* controller = GetController();
  const IID* navigateIID = controller ? controller->GetNavigateIID() : nullptr;
  const int visible = ActivatorsVisible();

  if (!node->IsExpanded()) {
    if (controller && controller->GetDereferenceMode()) {
      ZYLINavigateObject_var navigate = ZYLNavigInstance::NavigateObject(instance->GetReference(), navigateIID);
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigate ? navigate->GetChildren() : nullptr);
      _ChildCount = children ? children->Size() : 0;
    }
    node->SetActivator(visible && _ChildCount != 0 ? ZYLGraphCollapsedWithActivator : ZYLGraphCollapsedNoActivator);
    return 1;
  }

  std::unique_ptr<ZYLListPtrZYLNavigInstance> children(instance->Dereference(navigateIID));
  _ChildCount = children ? children->Size() : 0;

  struct Shown {
    ZYLBaseUnknown* _link;
    int _position;
  };
  std::unordered_map<ZYLBaseUnknown*, Shown> existing;
  const int linkCount = node->GetChildLinkCount();
  for (int k = 1; k <= linkCount; ++k) {
    ZYLIGraphLink_var link(node->GetChildLink(k));
    ZYLINavigElement_var child(link ? link->GetChildNode() : nullptr);
    ZYLNavigInstance* shown = child ? child->GetAssociatedInstance() : nullptr;
    ZYLBaseUnknown* object = shown && shown->GetReference() ? shown->GetReference()->GetImpl(0) : nullptr;
    if (object) existing.emplace(object, Shown{node->GetChildLink(k), k});
  }

  ZYLListValInt kept;
  std::map<int, int> stored;  // old position -> new position
  ZYLListValInt added;
  std::vector<ZYLNavigInstance*> fresh;
  bool inOrder = true;
  int position = 0;
  if (children) {
    for (ZYLNavigInstance* child : *children) {
      ++position;
      ZYLBaseUnknown* object = child->GetReference() ? child->GetReference()->GetImpl(0) : nullptr;
      auto found = object ? existing.find(object) : existing.end();
      if (found != existing.end()) {
        const int old = found->second._position;
        existing.erase(found);
        delete child;
        if (inOrder && old == position) {
          kept.Append(position);
        } else {
          inOrder = false;
          stored[old] = position;
        }
      } else {
        fresh.push_back(child);
        added.Append(position);
      }
    }
  }
  int changed = 0;
  if (!existing.empty()) {
    std::map<int, ZYLBaseUnknown*> gone;
    for (const auto& [object, shown] : existing) gone[shown._position] = shown._link;
    if (ZYLIGraphContainer_var graph = ZYLGraphContainerOf<ZYLIGraphContainer>(adaptor))
      for (const auto& [old, link] : gone) graph->RemoveLink(link);
    changed = 1;
  }
  for (ZYLNavigInstance* child : fresh) CreateNode(adaptor, instance, child, controller ? controller->GetDepth() : 1);
  if (!fresh.empty()) changed = 1;
  if (!inOrder || !fresh.empty()) {
    ZYLListValInt order(kept);
    for (const auto& [old, wanted] : stored) order.Append(wanted);
    order.Append(added);
    node->ReorderChildLinks(order);
    changed = 1;
  }
  node->SetActivator(visible && _ChildCount > 0 ? ZYLGraphExpandedWithActivator : ZYLGraphExpandedNoActivator);
  return changed;
}

