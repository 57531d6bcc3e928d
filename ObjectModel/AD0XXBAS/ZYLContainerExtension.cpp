/*
 * Puts navigated objects into a graph as root nodes and refreshes the tree below them. The graph
 * operations reach the graph through the adaptor of this extension and give up quietly when it
 * offers no graph interface. SetController has to come before AddRoot, which needs the controller
 * to create a node and to record its instance. UpdateAll goes over the roots twice, first clearing
 * marks and then updating what is unmarked, so the marks on the nodes are the state that the two
 * passes share.
 */
#include "ZYLContainerExtension.h"

#include "ZYLIUnknown.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigController.h"
#include "ZYLNavigElementSupport.h"
#include "ZYLNodeExtension.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

ZYLImplementClass(ZYLContainerExtension, ZYLExtensionAdapter, ZYLDataExtension, "ZYLNull", "ObjectModelerBase");
ZYLBindInterface(ZYLINavigContainer, ZYLContainerExtension);

namespace {

// The child nodes of a graph node, in link order (held while walked).
std::vector<ZYLBaseUnknown_var> ChildNodes(ZYLBaseUnknown* iNode) {
  std::vector<ZYLBaseUnknown_var> nodes;
  ZYLIGraphNode_var node(iNode);
  if (!node) return nodes;
  // Links are numbered from 1. The children are gathered before the caller acts on them, so an
  // update that changes the links does not disturb the caller's loop.
  const int count = node->GetChildLinkCount();
  for (int k = 1; k <= count; ++k)
    if (ZYLIGraphLink_var link{node->GetChildLink(k)})
      if (ZYLBaseUnknown* child = link->GetChildNode()) nodes.emplace_back(child);
  return nodes;
}

// Goes from the node to its navigation instance and on to the implementation of the referenced
// object, giving null as soon as a step is missing. RemoveRoot compares implementations, so a
// different interface pointer of the same object still matches.
ZYLBaseUnknown* ObjectOfNode(ZYLBaseUnknown* iNode) {
  ZYLINavigElement_var element(iNode);
  ZYLNavigInstance* instance = element ? element->GetAssociatedInstance() : nullptr;
  return instance && instance->GetReference() ? instance->GetReference()->GetImpl(0) : nullptr;
}

}  // namespace

ZYLContainerExtension::ZYLContainerExtension() = default;
// The controller is not owned: the pointer is cleared and nothing is deleted.
ZYLContainerExtension::~ZYLContainerExtension() { _Controller = nullptr; }

ZYLNavigAdaptor* ZYLContainerExtension::Adaptor() const { return ZYLAdaptorOf(this); }

void ZYLContainerExtension::Update() {
  if (ZYLIGraphContainer_var graph{static_cast<ZYLBaseUnknown*>(Adaptor())}) graph->Redisplay();
}

void ZYLContainerExtension::Remove(int) {}
ZYLINavigContainer* ZYLContainerExtension::GetFatherContainer() { return nullptr; }
ZYLNavigController* ZYLContainerExtension::GetController() { return _Controller; }
void ZYLContainerExtension::ProcessAfterSelect() {}
void ZYLContainerExtension::ProcessAfterExtSelect() {}
void ZYLContainerExtension::ProcessAfterAction() {}
void ZYLContainerExtension::ProcessAfterExpand() {}
void ZYLContainerExtension::ProcessAfterMethod() {}
ZYLNavigInstance* ZYLContainerExtension::GetAssociatedInstance() { return nullptr; }
void ZYLContainerExtension::SetMarked(int iMark) { _Marked = iMark; }
int ZYLContainerExtension::GetMarked() { return _Marked; }

void ZYLContainerExtension::AddRoot(const ZYLBaseUnknown_var& iObject) {
  ZYLNavigController* controller = _Controller;
  ZYLNavigAdaptor* adaptor = Adaptor();
  ZYLIGraphFactory_var factory{static_cast<ZYLBaseUnknown*>(adaptor)};
  ZYLIGraphContainer_var graph{static_cast<ZYLBaseUnknown*>(adaptor)};
  if (!controller || !factory || !graph || !iObject) return;
  // The unique_ptr owns the instance until the node exists, so the return on a failed CreateNode
  // frees it.
  auto instance = std::make_unique<ZYLNavigInstance>(iObject, nullptr);
  ZYLBaseUnknown* node = factory->CreateNode(nullptr, instance.get(), controller->GetExtensionMode());
  if (!node) return;
  ZYLBaseUnknown_var nodeHandle(node);
  if (ZYLIGraphNode_var graphNode{node})
    graphNode->SetActivator(controller->GetActivatorsVisibility() ? ZYLGraphCollapsedWithActivator
                                                                  : ZYLGraphCollapsedNoActivator);
  ZYLNavigInstance* kept = instance.release();  // recorded by the controller from here
  controller->AddElement(kept, nodeHandle, 1);
  ZYLINavigNodeCtrl_var control(node);
  if (control) control->PutAssociatedInstance(kept);
  int depthBefore = 0;
  int depthAfter = 0;
  {
    // Both depths are read after the node's Update and while the keeper is still in scope. With a
    // saved depth of 3 and a current depth other than 0, Dereference(2) follows below; with a
    // saved depth of 1 nothing more is opened.
    ZYLNavigDepthKeeper depth(controller);
    if (ZYLINavigElement_var element{node}) element->Update();
    depthBefore = depth.Saved();
    depthAfter = depth.Current();
  }
  if (depthBefore != 1 && depthAfter != 0 && control) {
    // The flag has to be set before Dereference for it to be in place while the levels below are
    // opened.
    if (auto* extension = ZYLElementOf<ZYLNodeExtension>(node)) extension->SetSkipUpdateElem(1);
    control->Dereference(depthBefore - 1);
  }
  graph->AddNode(node, nullptr);
  // Marks the container itself as changed.
  SetMarked(1);
}

void ZYLContainerExtension::RemoveRoot(const ZYLBaseUnknown_var& iObject) {
  ZYLIGraphContainer_var graph{static_cast<ZYLBaseUnknown*>(Adaptor())};
  ZYLBaseUnknown* object = iObject ? iObject->GetImpl(0) : nullptr;
  if (!graph || !object) return;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(graph->GetRootNodes());
  if (roots)
    for (const ZYLBaseUnknown_var& root : *roots)
      if (ObjectOfNode(root) == object) {
        graph->RemoveNode(root);
        // Stops at the first match, so one call removes at most one node even when the object is a
        // root twice.
        break;
      }
  // Runs even when no root matched.
  graph->Redisplay();
}

void ZYLContainerExtension::RemoveAllRoots() {
  ZYLIGraphContainer_var graph{static_cast<ZYLBaseUnknown*>(Adaptor())};
  if (!graph) return;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(graph->GetRootNodes());
  if (roots)
    for (const ZYLBaseUnknown_var& root : *roots) graph->RemoveNode(root);
}

ZYLListValZYLBaseUnknown_var* ZYLContainerExtension::GetAllRoots() {
  ZYLIGraphContainer_var graph{static_cast<ZYLBaseUnknown*>(Adaptor())};
  if (!graph) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(graph->GetRootNodes());
  // An empty result is answered as null, here and at the end, so a caller has one case to test. A
  // list that is returned belongs to the caller.
  if (!roots || roots->Size() == 0) return nullptr;
  auto objects = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  for (const ZYLBaseUnknown_var& root : *roots) {
    ZYLINavigElement_var element(root.Get());
    ZYLNavigInstance* instance = element ? element->GetAssociatedInstance() : nullptr;
    if (instance) objects->Append(instance->GetReference());
  }
  return objects->Size() > 0 ? objects.release() : nullptr;
}

void ZYLContainerExtension::SetController(ZYLNavigController* iController) {
  ZYLNavigAdaptor* adaptor = Adaptor();
  // A controller that already has an identifier keeps it. Otherwise the interface name is built
  // from the graph's name: a graph named "Part" gives "ZYLINavigateObjectPart", and an unnamed one
  // the bare prefix.
  if (iController && !iController->GetNavigateIID()) {
    std::string name = "ZYLINavigateObject";
    if (ZYLIUnknown_var named{static_cast<ZYLBaseUnknown*>(adaptor)})
      if (const char* graphName = named->GetName(); graphName && *graphName) name += graphName;
    ZYLMetaClass* itf = QueryMetaObject(name.c_str());
    if (itf && itf->GetTypeOfClass() == ZYLInterfaceKind && itf->GetClassId())
      iController->SetNavigateIID(*itf->GetClassId());
  }
  _Controller = iController;
  // The adaptor's data is filled once; a later controller replaces _Controller but not data that
  // is already set.
  if (adaptor && !adaptor->GetData()) adaptor->SetData(iController);
}

void ZYLContainerExtension::SetNoMarkedTree(ZYLBaseUnknown* iNode) {
  // Keyed by implementation, this set ends the walk on cycles and visits a node shared by several
  // parents once.
  std::unordered_set<ZYLBaseUnknown*> seen;
  std::vector<ZYLBaseUnknown_var> pending{ZYLBaseUnknown_var(iNode)};
  while (!pending.empty()) {
    ZYLBaseUnknown_var node = std::move(pending.back());
    pending.pop_back();
    if (!node || !seen.insert(node->GetImpl(0)).second) continue;
    if (ZYLINavigElement_var element{node.Get()}) element->SetMarked(0);
    for (ZYLBaseUnknown_var& child : ChildNodes(node)) pending.push_back(std::move(child));
  }
}

void ZYLContainerExtension::UpdateIfNotDone(ZYLBaseUnknown* iNode) {
  // Holds the node for the whole call, since its own Update may drop other references to it.
  ZYLBaseUnknown_var keep(iNode);
  ZYLINavigElement_var element(iNode);
  if (!element || element->GetMarked() != 0) return;
  // Marked before the update, so a cycle that leads back here finds 1 and stops.
  element->SetMarked(1);
  {
    ZYLNavigDepthKeeper depth(_Controller);
    element->Update();
  }
  // The children are read after Update, so nodes it has just linked are visited too.
  for (const ZYLBaseUnknown_var& child : ChildNodes(iNode)) UpdateIfNotDone(child);
}

void ZYLContainerExtension::UpdateAll() {
  ZYLIGraphContainer_var graph{static_cast<ZYLBaseUnknown*>(Adaptor())};
  if (!graph) return;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(graph->GetRootNodes());
  if (roots) {
    // Clearing has to finish for the whole set of roots before updating starts. Otherwise a node
    // shared by two roots would be cleared again after its update and updated twice.
    for (const ZYLBaseUnknown_var& root : *roots) SetNoMarkedTree(root);
    for (const ZYLBaseUnknown_var& root : *roots) UpdateIfNotDone(root);
  }
  Update();
}
