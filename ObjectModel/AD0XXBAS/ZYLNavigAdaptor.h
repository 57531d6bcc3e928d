// The base of the graph viewer's objects (nodes, links, container of a
// navigation tree): an event publisher whose type is the metaclass the
// viewer gives it, so that the dictionary extends it with the element class
// bound to that type (ZYLNodeExtension, ZYLLinkExtension,
// ZYLContainerExtension or an application's node class).
//
// Data: for a node its ZYLNavigInstance, for the container its
// ZYLNavigController; neither is owned. Mark: a scratch value of the tree's
// updates (0 at construction).
#ifndef ZYLNavigAdaptor_h
#define ZYLNavigAdaptor_h

#include "ZYLEventSubscriber.h"

#include <cstdint>

class ZYLNavigAdaptor : public ZYLEventSubscriber {
  ZYLDeclareLateTypedClass;

 public:
  // iMetaClass: the graph object's type (null: ZYLNavigAdaptor's own).
  explicit ZYLNavigAdaptor(ZYLMetaClass* iMetaClass);
  ~ZYLNavigAdaptor() override;
  ZYLNavigAdaptor(const ZYLNavigAdaptor&) = delete;
  ZYLNavigAdaptor& operator=(const ZYLNavigAdaptor&) = delete;

  ZYLMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  void SetData(void* iData) { _Data = iData; }
  void* GetData() const { return _Data; }
  void SetMarked(int32_t iMark) { _Marked = iMark; }
  int32_t GetMarked() const { return _Marked; }

 private:
  ZYLMetaClass* _MetaClass;
  void* _Data = nullptr;
  int32_t _Marked = 0;
};

#endif
