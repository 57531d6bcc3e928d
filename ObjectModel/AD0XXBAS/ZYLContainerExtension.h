// The element class of a tree's container: it holds the link to the
// navigation controller, creates root nodes (AddRoot) and runs the full
// update of the tree (UpdateAll). Its Update redisplays the graph; its mark
// (_Marked) is how a node's Update tells its caller that the node changed.
// Without a controller AddRoot does nothing; without a graph object the
// other operations do nothing.
#ifndef ZYLContainerExtension_h
#define ZYLContainerExtension_h

#include "ZYLExtensionAdapter.h"
#include "ZYLINavigInterfaces.h"

class ZYLNavigAdaptor;

class ZYLContainerExtension : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLContainerExtension();
  ~ZYLContainerExtension() override;

  // ZYLINavigElement operations of a container.
  virtual void Update();
  virtual void Remove(int iFlag);
  virtual ZYLINavigContainer* GetFatherContainer();  // always null
  virtual ZYLNavigController* GetController();
  virtual void ProcessAfterSelect();
  virtual void ProcessAfterExtSelect();
  virtual void ProcessAfterAction();
  virtual void ProcessAfterExpand();
  virtual void ProcessAfterMethod();
  virtual ZYLNavigInstance* GetAssociatedInstance();  // always null
  virtual void SetMarked(int iMark);
  virtual int GetMarked();
  // ZYLINavigContainer.
  virtual void AddRoot(const ZYLBaseUnknown_var& iObject);
  virtual void RemoveRoot(const ZYLBaseUnknown_var& iObject);
  virtual void RemoveAllRoots();
  virtual ZYLListValZYLBaseUnknown_var* GetAllRoots();
  virtual void SetController(ZYLNavigController* iController);
  virtual void UpdateAll();
  // Steps of UpdateAll on one node: updates it once (mark 0 -> 1), then its
  // child nodes depth first; clears the marks of a node and all below it.
  virtual void UpdateIfNotDone(ZYLBaseUnknown* iNode);
  virtual void SetNoMarkedTree(ZYLBaseUnknown* iNode);

 private:
  ZYLNavigAdaptor* Adaptor() const;

  ZYLNavigController* _Controller = nullptr;
  int _Marked = 0;
};

#endif
