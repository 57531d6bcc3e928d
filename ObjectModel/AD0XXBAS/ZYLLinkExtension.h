// The element class of a tree link (from a father node to a child node).
// Selecting a link clears the graph's selection first; its Update calls the
// application's UpdateElem with no instance. It has no instance and no
// mark of its own (its graph object's mark is used). Every operation does
// nothing (0, null, -1 for GetMarked) without a graph object.
#ifndef ZYLLinkExtension_h
#define ZYLLinkExtension_h

#include "ZYLExtensionAdapter.h"
#include "ZYLFreeList.h"
#include "ZYLINavigInterfaces.h"

class ZYLNavigAdaptor;

class ZYLLinkExtension : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLLinkExtension();
  ~ZYLLinkExtension() override;
  // One per tree element: kept blocks (ZYLFreeList.h).
  static void* operator new(size_t iSize) { return ZYLFreeList<ZYLLinkExtension, kZYLKeptTreeElements>::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept {
    ZYLFreeList<ZYLLinkExtension, kZYLKeptTreeElements>::Give(iBlock, iSize);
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
  // ZYLINavigModify (defaults).
  virtual void UpdateElem(ZYLNavigInstance* iInstance);
  virtual void Select(int iMode);
  virtual int IsSelected();

 private:
  ZYLNavigAdaptor* Adaptor() const;
};

#endif
