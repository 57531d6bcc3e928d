// ZYLBrpScope: the B-rep scope of a geometrical element's result, seen as
// nodes: one node per face of the result body (ranks 1..GetSize()), then
// one per edge (ranks up to GetNbNodes()). A node's associated objects are
// its cell (a ZYLFace or ZYLEdge), which it does not own. A node shows as
// its element does: GetDisplay answers the element the scope was made from
// (not counted), whose graphic forms stand for the node's own (cells keep
// no colour of their own here).
//
// Made from a geometrical element (its scope's result body, else its own,
// ZYLIGeometricalElement::GetBodyResult): null when it has no body. The
// scope holds the cells as they were when made; it lives no longer than
// the body.
#ifndef ZYLBrpScope_h
#define ZYLBrpScope_h

#include <memory>
#include <vector>

#include "ZYLBaseUnknown.h"

class ZYLCell;
class ZYLIGeometricalElement;

class ZYLBrpScopeNode {
 public:
  explicit ZYLBrpScopeNode(ZYLCell* iCell, ZYLBaseUnknown* iDisplay = nullptr) : _objects{iCell}, _display(iDisplay) {}
  // The objects the node stands for (its cell).
  const std::vector<ZYLCell*>& GetAssociatedObjects() const { return _objects; }
  // The object answering the node's graphic forms (null: none).
  ZYLBaseUnknown* GetDisplay() const { return _display; }

 private:
  std::vector<ZYLCell*> _objects;
  ZYLBaseUnknown* _display;
};

class ZYLBrpScope {
 public:
  static std::unique_ptr<ZYLBrpScope> Of(ZYLIGeometricalElement* iElement);

  // The face nodes.
  int GetSize() const { return _faces; }
  // Every node: faces, then edges.
  int GetNbNodes() const { return static_cast<int>(_nodes.size()); }
  // Node iRank (from 1); null out of range.
  const ZYLBrpScopeNode* GetNode(int iRank) const {
    return iRank >= 1 && iRank <= GetNbNodes() ? &_nodes[static_cast<size_t>(iRank - 1)] : nullptr;
  }

 private:
  std::vector<ZYLBrpScopeNode> _nodes;
  int _faces = 0;
};

#endif
