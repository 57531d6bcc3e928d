/*
 * Keeps one node of a graph: its parent and child links, its texts, its activator state and its
 * selected flag. Link and text indexes count from 1, and an index out of range answers null or an
 * empty string. Neighbouring nodes are reached through the links. Reordering the children and
 * selecting in mode 2 also call the container, when there is one.
 */
#include "ZYLGraphNode.h"

#include "ZYLGraphContainer.h"
#include "ZYLGraphLink.h"
#include "ZYLMetaClass.h"

#include <algorithm>

ZYLImplementClassNoCreate(ZYLGraphNode, ZYLGraphObject, ZYLImplementation, "ZYLNull", "GraphViewer");
ZYLBindInterface(ZYLIGraphNode, ZYLGraphNode);

ZYLGraphNode::ZYLGraphNode(ZYLGraphContainer* iContainer, ZYLMetaClass* iType, int iExtensionMode)
    : ZYLGraphObject(iType ? iType : MetaObject()), _Container(iContainer), _ExtensionMode(iExtensionMode) {}

ZYLGraphNode::~ZYLGraphNode() = default;

ZYLBaseUnknown* ZYLGraphNode::GetGraphContainer() { return _Container; }

ZYLBaseUnknown* ZYLGraphNode::GetParentLink(int iIndex) {
  return iIndex >= 1 && iIndex <= GetParentLinkCount() ? _Parents[static_cast<size_t>(iIndex - 1)] : nullptr;
}

ZYLBaseUnknown* ZYLGraphNode::GetChildLink(int iIndex) {
  return iIndex >= 1 && iIndex <= GetChildLinkCount() ? _Children[static_cast<size_t>(iIndex - 1)] : nullptr;
}

ZYLBaseUnknown* ZYLGraphNode::GetChildNode(int iIndex) {
  auto* link = static_cast<ZYLGraphLink*>(GetChildLink(iIndex));
  return link ? link->Child() : nullptr;
}

ZYLBaseUnknown* ZYLGraphNode::GetFatherNode(int iIndex) {
  auto* link = static_cast<ZYLGraphLink*>(GetParentLink(iIndex));
  return link ? link->Father() : nullptr;
}

void ZYLGraphNode::SetTexts(const ZYLListValZYLUnicodeString* iTexts) {
  std::vector<ZYLUnicodeString> texts;
  // A null list counts as an empty one, so passing null removes the node's texts.
  if (iTexts) texts.assign(iTexts->begin(), iTexts->end());
  if (texts == _Texts) {
    SetMarked(0);
    return;
  }
  _Texts = std::move(texts);
}

ZYLUnicodeString ZYLGraphNode::GetText(int iIndex) const {
  return iIndex >= 1 && iIndex <= GetTextCount() ? _Texts[static_cast<size_t>(iIndex - 1)] : ZYLUnicodeString();
}

// The k-th position is the new place, from 1, of the k-th child: children A, B, C with positions
// 3, 1, 2 become B, C, A.
void ZYLGraphNode::ReorderChildLinks(const ZYLListValInt& iPositions) {
  const size_t count = _Children.size();
  if (static_cast<size_t>(iPositions.Size()) != count) return;
  std::vector<ZYLGraphLink*> ordered(count, nullptr);
  std::vector<int> positions;
  for (size_t k = 0; k < count; ++k) {
    const int wanted = iPositions[static_cast<int>(k + 1)];
    // A place out of range or already taken ends the call before any member has changed. The list
    // has as many places as children, so distinct places fill each slot.
    if (wanted < 1 || static_cast<size_t>(wanted) > count || ordered[static_cast<size_t>(wanted - 1)]) return;
    ordered[static_cast<size_t>(wanted - 1)] = _Children[k];
    positions.push_back(wanted);
  }
  _Children = std::move(ordered);
  _LastReorder = positions;
  if (_Container) _Container->RecordReorder(positions);
}

void ZYLGraphNode::SetActivator(int iState) {
  if (iState >= ZYLGraphCollapsedWithActivator && iState <= ZYLGraphExpandedNoActivator) _Activator = iState;
}

int ZYLGraphNode::IsExpanded() const {
  return _Activator == ZYLGraphExpandedWithActivator || _Activator == ZYLGraphExpandedNoActivator ? 1 : 0;
}

// Mode 2 has the container clear its selection before this node's flag is set, so the clearing
// cannot undo it. Mode 0 unselects; other values select this node without calling the container.
void ZYLGraphNode::Select(int iMode) {
  if (iMode == 2 && _Container) _Container->ClearSelection();
  _Selected = iMode != 0 ? 1 : 0;
}
