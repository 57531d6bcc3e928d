// The element class of a tree node: a node shows one object at one position
// (its ZYLNavigInstance, kept as the graph object's data). It expands and
// collapses the node, creates child nodes from the object's children,
// refreshes its texts, icon and children, and forwards selection to the
// application (ZYLINavigModify, which application node classes override).
//
// Expansion depth: the controller's depth D is the number of levels shown
// when a node is made (1: the node alone, collapsed). Around every call into
// an element's Update or the application's UpdateElem, D is saved and
// restored (ZYLNavigDepthKeeper); the application may set it to 0 inside the
// call to stop expansion below the node.
//
// Every operation does nothing (0, null, -1 for GetMarked) when the
// extension has no graph object, and the tree operations nothing when the
// node has no controller.
#ifndef ZYLNodeExtension_h
#define ZYLNodeExtension_h

#include "ZYLExtensionAdapter.h"
#include "ZYLFreeList.h"
#include "ZYLINavigInterfaces.h"

#include <cstdint>

class ZYLNavigAdaptor;

class ZYLNodeExtension : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLNodeExtension();
  ~ZYLNodeExtension() override;
  // One per tree element: kept blocks (ZYLFreeList.h).
  static void* operator new(size_t iSize) { return ZYLFreeList<ZYLNodeExtension, kZYLKeptTreeElements>::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept {
    ZYLFreeList<ZYLNodeExtension, kZYLKeptTreeElements>::Give(iBlock, iSize);
  }

  // ZYLINavigElement.
  virtual void Update();
  virtual void Remove(int iFlag);
  virtual ZYLINavigContainer* GetFatherContainer();  // counted
  virtual ZYLNavigController* GetController();
  virtual void ProcessAfterSelect();
  virtual void ProcessAfterExtSelect();
  virtual void ProcessAfterAction();
  virtual void ProcessAfterExpand();
  virtual void ProcessAfterMethod();
  virtual ZYLNavigInstance* GetAssociatedInstance();
  virtual void SetMarked(int iMark);
  virtual int GetMarked();
  // ZYLINavigNodeCtrl.
  virtual void Dereference(int iLevels);
  virtual void Undereference();
  virtual void PutAssociatedInstance(ZYLNavigInstance* iInstance);
  // ZYLINavigModify (defaults).
  virtual void UpdateElem(ZYLNavigInstance* iInstance);
  virtual void Select(int iMode);
  virtual int IsSelected();

  // Parts of Update, each answering 1 when the node changed.
  int UpdateText();
  int UpdateIcon();
  int UpdateChildren();

  int32_t GetChildCount() const { return _ChildCount; }
  void SetSkipUpdateElem(int iSkip) { _SkipUpdateElem = iSkip; }
  int GetSkipUpdateElem() const { return _SkipUpdateElem; }
  // Selection count, kept between 0 and 2; both answer the new value.
  int AddRefForSelect() { return _SelectCount < 2 ? ++_SelectCount : _SelectCount; }
  int ReleaseForSelect() { return _SelectCount > 0 ? --_SelectCount : _SelectCount; }

 protected:
  // Makes the node of child instance iChild (owned from here) under
  // iFatherNode, whose instance is iFather, expanded iLevels levels.
  void CreateNode(ZYLBaseUnknown* iFatherNode, ZYLNavigInstance* iFather, ZYLNavigInstance* iChild, int iLevels);

 private:
  ZYLNavigAdaptor* Adaptor() const;
  int ActivatorsVisible();
  void CallUpdateElem(ZYLNavigInstance* iInstance);

  int32_t _ChildCount = -1;
  int _SkipUpdateElem = 0;
  int _SelectCount = 0;
};

#endif
