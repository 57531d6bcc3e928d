// A link of the graph viewer, from a father node to a child node. Owned by
// its container until removed; a removed link has no container, father or
// child.
#ifndef ZYLGraphLink_h
#define ZYLGraphLink_h

#include "ZYLGraphObject.h"

class ZYLGraphContainer;
class ZYLGraphNode;

class ZYLGraphLink : public ZYLGraphObject {
  ZYLDeclareLateTypedClass;

 public:
  ZYLGraphLink(ZYLGraphContainer* iContainer, ZYLGraphNode* iFather, ZYLGraphNode* iChild);
  ~ZYLGraphLink() override;
  // One per tree element: kept blocks (ZYLFreeList.h).
  static void* operator new(size_t iSize) { return ZYLFreeList<ZYLGraphLink, kZYLKeptTreeElements>::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept {
    ZYLFreeList<ZYLGraphLink, kZYLKeptTreeElements>::Give(iBlock, iSize);
  }

  // ZYLIGraphLink.
  ZYLBaseUnknown* GetGraphContainer();
  ZYLBaseUnknown* GetFatherNode();
  ZYLBaseUnknown* GetChildNode();
  void Select(int iMode);
  int IsSelected() const { return _Selected; }

  ZYLGraphNode* Father() const { return _Father; }
  ZYLGraphNode* Child() const { return _Child; }
  void SetSelected(int iSelected) { _Selected = iSelected; }

 private:
  friend class ZYLGraphContainer;
  ZYLGraphContainer* _Container;
  size_t _Place = ZYLGraphUnlisted;  // in the container's list
  ZYLGraphNode* _Father;
  ZYLGraphNode* _Child;
  int _Selected = 0;
};

#endif
