// The graph viewer's objects (nodes, links, container) share this base: a
// navigation adaptor typed by its viewer class, which publishes the tree
// element events (ZYLINavigElementEvents) under the class names of the
// notifications below. Nodes are editable (ZYLEditNotification); links and
// the container are not (no edit event).
//
// Publishing is synchronous (the platform's callback manager). An edit
// notification is handed to the subscribers: the viewer keeps its own
// reference while it is dispatched, so it is freed whether or not a
// subscriber releases it.
#ifndef ZYLGraphObject_h
#define ZYLGraphObject_h

#include "ZYLFreeList.h"
#include "ZYLNavigAdaptor.h"
#include "ZYLNotifications.h"

#define ZYLGraphEventKind(Cls)                          \
  class Cls : public ZYLNotification {                  \
    ZYLNamedNotification(Cls, ZYLNotification);         \
                                                        \
   public:                                              \
    Cls() : ZYLNotification(0) {}                       \
  }

ZYLGraphEventKind(ZYLGraphSelectNotification);
ZYLGraphEventKind(ZYLGraphExtSelectNotification);
ZYLGraphEventKind(ZYLGraphActionNotification);
ZYLGraphEventKind(ZYLGraphExpandNotification);
ZYLGraphEventKind(ZYLGraphDeleteNotification);
ZYLGraphEventKind(ZYLGraphMethodsNotification);
// A context menu asked on a node of the graph.
ZYLGraphEventKind(ZYLGraphContextNotification);

// The place of a node or link that no container lists.
inline constexpr size_t ZYLGraphUnlisted = static_cast<size_t>(-1);

class ZYLGraphObject : public ZYLNavigAdaptor {
  ZYLDeclareLateTypedClass;

 public:
  explicit ZYLGraphObject(ZYLMetaClass* iMetaClass) : ZYLNavigAdaptor(iMetaClass) {}
  ~ZYLGraphObject() override;

  // ZYLINavigElementEvents (the subscription operations are the event
  // subscriber's).
  const char* GetSelectNotification() const { return ZYLGraphSelectNotification::ClassName(); }
  const char* GetExtSelectNotification() const { return ZYLGraphExtSelectNotification::ClassName(); }
  const char* GetActionNotification() const { return ZYLGraphActionNotification::ClassName(); }
  const char* GetExpandNotification() const { return ZYLGraphExpandNotification::ClassName(); }
  const char* GetDeleteNotification() const { return ZYLGraphDeleteNotification::ClassName(); }
  virtual const char* GetEditNotification() const { return nullptr; }
  const char* GetMethodsNotification() const { return ZYLGraphMethodsNotification::ClassName(); }

  // Sends a new notification of class N under its name, this object as publisher.
  template <class N>
  void Publish() {
    auto notification = ZYLMake<N>();
    GetCallbackManager()->DispatchCallbacks(N::ClassName(), notification.Get(), static_cast<ZYLBaseUnknown*>(this));
  }
  // Sends an edit notification with the text (when the object is editable).
  void PublishEdit(const char* iText);
};

#endif
