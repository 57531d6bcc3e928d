/*
 * Stands in for a user of the graph viewer: each action publishes the matching notification from
 * the given object, and the readers report the nodes and links as they stand. Any object passed in
 * is first cast to its viewer class; when the cast fails, actions do nothing and readers return an
 * empty value. Searches share one depth-first walk from the container's roots.
 */
#include "ZYLGraphDriver.h"

#include <functional>

ZYLGraphNode* ZYLGraphDriver::Node(ZYLBaseUnknown* iObject) {
  return iObject ? dynamic_cast<ZYLGraphNode*>(iObject->GetImpl(0)) : nullptr;
}

ZYLGraphLink* ZYLGraphDriver::Link(ZYLBaseUnknown* iObject) {
  return iObject ? dynamic_cast<ZYLGraphLink*>(iObject->GetImpl(0)) : nullptr;
}

namespace {

// Casts to the base shared by nodes, links and the container, so one action function serves them
// all.
ZYLGraphObject* Object(ZYLBaseUnknown* iObject) {
  return iObject ? dynamic_cast<ZYLGraphObject*>(iObject->GetImpl(0)) : nullptr;
}

// Visits a node before its children and stops everything once iVisit returns true. No visited set
// is kept: a node linked under two parents is visited twice, so Count gives 2 for it, and the
// links must form no cycle.
void WalkShown(const ZYLGraphContainer* iContainer, const std::function<bool(ZYLGraphNode*)>& iVisit) {
  if (!iContainer) return;
  std::function<bool(ZYLGraphNode*)> walk = [&](ZYLGraphNode* iNode) {
    if (iVisit(iNode)) return true;
    for (ZYLGraphLink* link : iNode->ChildLinks())
      if (link->Child() && walk(link->Child())) return true;
    return false;
  };
  for (ZYLGraphNode* root : iContainer->Roots())
    if (walk(root)) return;
}

}  // namespace

void ZYLGraphDriver::Expand(ZYLBaseUnknown* iObject) {
  if (ZYLGraphObject* object = Object(iObject)) object->Publish<ZYLGraphExpandNotification>();
}

void ZYLGraphDriver::Select(ZYLBaseUnknown* iObject) {
  if (ZYLGraphObject* object = Object(iObject)) object->Publish<ZYLGraphSelectNotification>();
}

void ZYLGraphDriver::ExtSelect(ZYLBaseUnknown* iObject) {
  if (ZYLGraphObject* object = Object(iObject)) object->Publish<ZYLGraphExtSelectNotification>();
}

void ZYLGraphDriver::Action(ZYLBaseUnknown* iObject) {
  if (ZYLGraphObject* object = Object(iObject)) object->Publish<ZYLGraphActionNotification>();
}

void ZYLGraphDriver::Methods(ZYLBaseUnknown* iObject) {
  if (ZYLGraphObject* object = Object(iObject)) object->Publish<ZYLGraphMethodsNotification>();
}

void ZYLGraphDriver::Edit(ZYLBaseUnknown* iObject, const char* iText) {
  if (ZYLGraphObject* object = Object(iObject)) object->PublishEdit(iText);
}

std::vector<std::string> ZYLGraphDriver::Texts(ZYLBaseUnknown* iNode) {
  std::vector<std::string> texts;
  // Texts are numbered from 1; GetText(0) would give an empty text.
  if (ZYLGraphNode* node = Node(iNode))
    for (int i = 1; i <= node->GetTextCount(); ++i) texts.emplace_back(node->GetText(i).ConvertToChar());
  return texts;
}

std::string ZYLGraphDriver::Text(ZYLBaseUnknown* iNode) {
  ZYLGraphNode* node = Node(iNode);
  return node && node->GetTextCount() > 0 ? node->GetText(1).ConvertToChar() : "";
}

int ZYLGraphDriver::Activator(ZYLBaseUnknown* iNode) {
  ZYLGraphNode* node = Node(iNode);
  return node ? node->GetActivator() : -1;
}

// A link without a child still adds "", so positions match the link order.
std::vector<std::string> ZYLGraphDriver::ChildTexts(ZYLBaseUnknown* iNode) {
  std::vector<std::string> texts;
  if (ZYLGraphNode* node = Node(iNode))
    for (ZYLGraphLink* link : node->ChildLinks()) texts.push_back(Text(link->Child()));
  return texts;
}

// iIndex starts at 1, like the node's own child numbering.
ZYLGraphNode* ZYLGraphDriver::Child(ZYLBaseUnknown* iNode, int iIndex) {
  ZYLGraphNode* node = Node(iNode);
  return node ? Node(node->GetChildNode(iIndex)) : nullptr;
}

ZYLGraphNode* ZYLGraphDriver::Find(const ZYLGraphContainer* iContainer, const std::string& iText) {
  ZYLGraphNode* found = nullptr;
  WalkShown(iContainer, [&](ZYLGraphNode* iNode) {
    if (Text(iNode) != iText) return false;
    found = iNode;
    return true;
  });
  return found;
}

int ZYLGraphDriver::Count(const ZYLGraphContainer* iContainer, const std::string& iText) {
  int count = 0;
  // Returning false keeps the walk going through the whole graph.
  WalkShown(iContainer, [&](ZYLGraphNode* iNode) {
    if (Text(iNode) == iText) ++count;
    return false;
  });
  return count;
}
