// The container of the graph viewer: it owns the nodes and links it made
// (ZYLIGraphFactory), keeps the root nodes in order, and answers the graph
// container interface the tree elements call. The dictionary extends it
// with ZYLContainerExtension, its nodes with ZYLNodeExtension (or the node
// class bound to "<object type>_node" when one is), its links with
// ZYLLinkExtension.
//
// Removal: removing a node removes its child links, its parent links and
// then the node; removing a link removes its child node when no other link
// reaches it and it is not a root. Each link and node removed publishes its
// delete event before the removal returns (children before their father).
// Counters for tests: redisplays, and the reorder lists given to nodes.
// The nodes and links it owns are listed contiguously, each knowing its
// place: whether an object is one of them is read on the object (its
// container), and removing one takes the last of the list into its place,
// so a tree of many nodes costs no table of its own.
// LifeCycleObject::remove empties the container and forgets its controller.
#ifndef ZYLGraphContainer_h
#define ZYLGraphContainer_h

#include "ZYLGraphObject.h"
#include "ZYLGraphOrderedList.h"
#include "ZYLIGraphInterfaces.h"
#include "ZYLImplViewer.h"

#include <span>
#include <string>
#include <vector>

class ZYLGraphLink;
class ZYLGraphNode;
class ZYLNavigController;

class ZYLGraphContainer : public ZYLGraphObject {
  ZYLDeclareLateTypedClass;

 public:
  // iName: the graph style name (ZYLIUnknown); iAllowShared: whether a node
  // may be the child of several links.
  explicit ZYLGraphContainer(const char* iName = "", int iAllowShared = 1);
  ~ZYLGraphContainer() override;

  // ZYLIGraphFactory.
  ZYLBaseUnknown* CreateNode(ZYLBaseUnknown* iFather, ZYLNavigInstance* iInstance, int iExtensionMode);
  ZYLBaseUnknown* CreateLink(ZYLBaseUnknown* iFather, ZYLBaseUnknown* iChild);
  // ZYLIGraphContainer.
  void AddNode(ZYLBaseUnknown* iNode, ZYLBaseUnknown* iFather);
  void RemoveChildLinks(ZYLBaseUnknown* iNode);
  void RemoveLink(ZYLBaseUnknown* iLink);
  void RemoveNode(ZYLBaseUnknown* iNode);
  ZYLListValZYLBaseUnknown_var* GetRootNodes();
  int AllowsSharedNodes() const { return _AllowShared; }
  void Redisplay() { ++_Redisplays; }
  void ClearSelection();
  // ZYLIUnknown.
  const char* GetName() const { return _Name.c_str(); }
  // LifeCycleObject.
  void remove(int iForce);

  // Viewer bookkeeping and reading.
  ZYLGraphNode* AsNode(ZYLBaseUnknown* iObject) const;
  ZYLGraphLink* AsLink(ZYLBaseUnknown* iObject) const;
  std::span<ZYLGraphNode* const> Roots() const { return _Roots.Items(); }
  int GetNodeCount() const { return static_cast<int>(_Nodes.size()); }
  int GetLinkCount() const { return static_cast<int>(_Links.size()); }
  int GetRedisplayCount() const { return _Redisplays; }
  void RecordReorder(const std::vector<int>& iPositions) { _Reorders.push_back(iPositions); }
  const std::vector<std::vector<int>>& GetReorders() const { return _Reorders; }
  void ClearReorders() { _Reorders.clear(); }
  // The tree as text: one line per node shown from the roots, indented two
  // spaces per level, with its texts separated by " | "; "[+]" for a
  // collapsed node with an activator.
  std::string Print() const;
  // The viewer showing the graph.
  ZYLImplViewer* GetViewer() { return &_Viewer; }

 private:
  // Takes the link out of its father and child and out of the container,
  // then publishes its delete event; the child is left as it is.
  void DetachLink(ZYLGraphLink* iLink);
  // Asks the processor for what removing the links before the last one of
  // the list will read (see the source); iFollower: the subscriber whose
  // callbacks on the links and nodes the removals take off (null: none).
  static void PrefetchRemovals(std::span<ZYLGraphLink* const> iLinks, const ZYLNavigController* iFollower);

  std::string _Name;
  int _AllowShared;
  // Takes the node or link out of its list (the container's reference goes
  // with it, when the caller holds none): the last one takes its place.
  template <class T>
  static void Unlist(std::vector<ZYLHandler<T>>& ioList, T* iObject);

  std::vector<ZYLHandler<ZYLGraphNode>> _Nodes;
  std::vector<ZYLHandler<ZYLGraphLink>> _Links;
  ZYLGraphOrderedList<ZYLGraphNode> _Roots;
  std::vector<std::vector<int>> _Reorders;
  int _Redisplays = 0;
  ZYLImplViewer _Viewer;
};

#endif
