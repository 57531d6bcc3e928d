/*
 * Receives notifications from other publishers for a feature container and passes them on under
 * the container's own event names. Subscriptions go through Relay, which keeps a route for each
 * and calls the chosen method of the extension with the subscriber's data. The generated callbacks
 * run CBTrace first, which traces the notification and appends the container to its path, then
 * Publish, which dispatches the same object. Publish depends on the manager cached by
 * GetCallbackManager: until that has been called, notifications are traced and extended but go no
 * further.
 */
#include "ZYLSpecContExt.h"

#include "ZYLEventSubscriber.h"
#include "ZYLISpecAttribute.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLMetaClass.h"
#include "ZYLNotifications.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"

#include <cstring>
#include <string>
#include <vector>

ZYLDefineInterface(ZYLISpecCB, {0x5a0c71e2, 0x4b21, 0x4f0e, {0x9a, 0x11, 0x2c, 0x63, 0x70, 0x01, 0xb1, 0x01}});
ZYLImplementClass(ZYLSpecContExt, ZYLExtensionAdapter, ZYLDataExtension, "ZYLFeatCont", "FeatureModeler");
ZYLBindInterface(ZYLISpecEvents, ZYLSpecContExt);
ZYLBindInterface(ZYLISpecCB, ZYLSpecContExt);

namespace {
// The event classes in the dictionary, for their names only.
[[maybe_unused]] const bool g_specContExtEventClassesKnown = [] {
// The initializer runs once, during static initialization, and its result is not read. It enters
// each event class under its ClassName, the same string that Publish later uses as the event; the
// registered creator returns null, so no instance comes from it.
#define ZYLSpecContExtRegister(Name)                                                                          \
  fct_RetrieveMetaObject(ZYLSpecContExtEvt##Name##NotificationEvt::ClassName(), ZYLImplementation,          \
                         ZYLNotification::MetaObject(), "ZYLNull", "FeatureModeler")                        \
      ->SetCreateItself(&ZYLSpecContExtEvt##Name##NotificationEvt::CreateItself);
  ZYLSpecEventNames(ZYLSpecContExtRegister)
#undef ZYLSpecContExtRegister
  return true;
}();

ZYLSpecAttribute* AttributeOf(const ZYLBaseUnknown_var& iObject) {
  return iObject ? dynamic_cast<ZYLSpecAttribute*>(iObject->GetImpl(0)) : nullptr;
}

// The name of a feature, else of an attribute; empty when neither.
std::string NameOf(const ZYLBaseUnknown_var& iObject, bool* oFound) {
  *oFound = true;
  // The feature is tried first. oFound tells an object with an empty name from one that is neither
  // feature nor attribute, since both give an empty string.
  if (ZYLSpecObject* feature = iObject ? ZYLSpecObjectOf(iObject.Get()) : nullptr) return feature->GetName().Std();
  if (ZYLSpecAttribute* attribute = AttributeOf(iObject)) return attribute->GetName().Std();
  *oFound = false;
  return std::string();
}

// The lines of the trace, by notification class name. What names the object
// concerned: the notification's object (feature or attribute), its
// component, or its attribute.
enum class Concerned { Object, Component, Attribute };
struct TraceLine {
  // Compared as a whole string with the notification's IsA, so a class derived from a listed one
  // needs its own entry.
  const char* _class;
  // Null marks the entry whose attribute CBTrace has to search for and whose text stands in the
  // code there.
  const char* _text;
  Concerned _concerned;
};
const TraceLine kTraceLines[] = {
    {"ZYLCreationNotification", "             : Notification de creation du composant ", Concerned::Object},
    {"ZYLDeleteNotification", "             : Notification de remove du composant ", Concerned::Object},
    {"ZYLModifNotification", "             : Notification de modify du composant ", Concerned::Object},
    {"ZYLCompoNotification", "             : Notification pour le composant ", Concerned::Component},
    {"ZYLCompoValNotification", "             : Notification de reevaluation du composant ", Concerned::Component},
    {"ZYLCompoStructNotification", "             : Notification de composition structurelle du composant ",
     Concerned::Component},
    {"ZYLCompoStructAddNotification",
     "             : Notification de composition structurelle du composant pour ajout", Concerned::Component},
    {"ZYLCompoStructRemoveNotification",
     "             : Notification de composition structurelle du composant pour remove", Concerned::Component},
    {"ZYLAttrNotification", "             : Notification pour l'attribut", Concerned::Attribute},
    {"ZYLAttrValNotification", nullptr, Concerned::Attribute},
    {"ZYLAttrStructNotification", "             : Notification structurelle pour l'attribut", Concerned::Attribute},
    {"ZYLAttrStructAddNotification", "             : Notification structurelle d'ajout pour l'attribut",
     Concerned::Attribute},
    {"ZYLAttrStructRemoveNotification", "             : Notification structurelle de remove pour l'attribut",
     Concerned::Attribute},
};
}  // namespace

// Holds the container's subscriptions to other publishers and its own
// callback manager. A subscription calls Relay::On with its route, which
// calls the extension's method with the subscriber's data.
class ZYLSpecContExt::Relay : public ZYLEventSubscriber {
 public:
  explicit Relay(ZYLSpecContExt* iExtension) : _extension(iExtension) {}

  // Each route has its own heap block because its address is the client data of the subscription:
  // growth of _routes moves the pointers, not the routes. The event and interface names are
  // copies, so the caller's strings need not outlive Add.
  struct Route {
    ZYLSubscriberMethod _method;
    void* _data;
    ZYLCallbackManager* _manager;  // the publisher's, identifies it
    std::string _event, _interface;
  };

  void On(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iRoute, ZYLCallback iId) {
    // The publisher hands back the route, not the subscriber's data, which is taken from the route
    // here. The route is read before the call and not after it.
    const Route* route = static_cast<Route*>(iRoute);
    (static_cast<ZYLBaseUnknown*>(_extension)->*(route->_method))(iEvent, iPublisher, iNotification, route->_data,
                                                                   iId);
  }

  ZYLCallback Add(ZYLInterfaceEvents* iPublisher, const char* iEvent, ZYLSubscriberMethod iMethod,
                  const char* iInterface, void* iData) {
    if (!iPublisher || !iEvent || !iMethod || !iInterface) return 0;
    auto route = std::make_unique<Route>(Route{iMethod, iData, iPublisher->GetCallbackManager(), iEvent, iInterface});
    const ZYLCallback id = AddSubscription(iPublisher, iEvent, ZYLMethod(&Relay::On), iInterface, route.get());
    // Kept once the subscription exists; if it was refused, the unique pointer frees the route on
    // return.
    if (id) _routes.push_back(std::move(route));
    return id;
  }

  // Drops the routes to iPublisher of that event (null: any) and interface,
  // with that data unless iAnyData.
  void Drop(ZYLInterfaceEvents* iPublisher, const char* iEvent, const char* iInterface, void* iData, bool iAnyData) {
    if (!iPublisher || !iInterface) return;
    ZYLCallbackManager* manager = iPublisher->GetCallbackManager();
    for (auto it = _routes.begin(); it != _routes.end();) {
      Route* route = it->get();
      // The publisher is recognised by its callback manager, not by the interface pointer passed
      // in. Names are compared by content, and a null iData without iAnyData matches just the
      // routes added with null data.
      if (route->_manager != manager || route->_interface != iInterface || (iEvent && route->_event != iEvent) ||
          (!iAnyData && route->_data != iData)) {
        ++it;
        continue;
      }
      // Unsubscribed before the route is erased, since the subscription holds its address until
      // then. As client data, the route also names this one subscription among others on the same
      // event.
      RemoveSubscriptionsOn(iPublisher, route->_event.c_str(), iInterface, route);
      it = _routes.erase(it);
    }
  }

 private:
  ZYLSpecContExt* _extension;
  std::vector<std::unique_ptr<Route>> _routes;
};

// Built empty, then filled. The deleter calls Release instead of delete, giving back the reference
// the relay was created with.
ZYLSpecContExt::ZYLSpecContExt() : _relay(nullptr, [](Relay* r) { r->Release(); }) {
  _relay.reset(new Relay(this));
}

ZYLSpecContExt::~ZYLSpecContExt() = default;

ZYLCallbackManager* ZYLSpecContExt::GetCallbackManager() {
  // The pointer doubles as the switch for Publish, which does nothing while it is null. The relay
  // owns the manager, so nothing is released here.
  if (!_callbackManager) _callbackManager = _relay->GetCallbackManager();
  return _callbackManager;
}

ZYLCallback ZYLSpecContExt::AddSubscription(ZYLInterfaceEvents* iPublisher, const char* iEvent,
                                            ZYLSubscriberMethod iMethod, const char* iInterface, void* iClientData) {
  return _relay->Add(iPublisher, iEvent, iMethod, iInterface, iClientData);
}

void ZYLSpecContExt::RemoveSubscriptionsOn(ZYLInterfaceEvents* iPublisher, const char* iEvent,
                                           const char* iInterface, void* iClientData) {
  _relay->Drop(iPublisher, iEvent, iInterface, iClientData, false);
}

void ZYLSpecContExt::RemoveInterfaceSubscriptions(ZYLInterfaceEvents* iPublisher, const char* iInterface) {
  _relay->Drop(iPublisher, nullptr, iInterface, nullptr, true);
}

void ZYLSpecContExt::UnSubscribeToAllEventsFrom(const ZYLISpecEvents_var& iPublisher, int) {
  ZYLInterfaceEvents_var events(iPublisher.Get());
  if (events) RemoveInterfaceSubscriptions(events.Get(), "ZYLISpecCB");
}

void ZYLSpecContExt::Publish(const char* iEvent, ZYLNotification* iNotification) {
  if (_callbackManager) _callbackManager->DispatchCallbacks(iEvent, iNotification, this);
}

// CBTrace comes before Publish so that the container's subscribers find the container already on
// the path. The incoming iEvent is replaced by the container's event of the same kind: what
// arrives at CBCreation leaves under EvtCreationNotification().
#define ZYLSpecContExtCallback(Name)                                                                              \
  void ZYLSpecContExt::CB##Name(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData, \
                                ZYLCallback iId) {                                                                \
    CBTrace(iEvent, iPublisher, iNotification, iData, iId);                                                       \
    Publish(Evt##Name##Notification(), iNotification);                                                            \
  }
ZYLSpecEventNames(ZYLSpecContExtCallback)
#undef ZYLSpecContExtCallback

void ZYLSpecContExt::CBTrace(const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
  if (!iNotification) return;
  // Null for an object that is no feature notification: its class is still traced, but there is no
  // path to extend.
  auto* spec = dynamic_cast<ZYLSpecNotification*>(iNotification);
  if (ZYLSpecTraceOn(ZYLSpecChannel::Events)) {
    ZYLTrace& trace = ZYLSpecTrace(ZYLSpecChannel::Events);
    const char* className = iNotification->IsA();
    trace.TraPrint(1, "### INFO EVT : Le container feature recoit une Notification de type %s\n", className);
    auto* about = dynamic_cast<ZYLObjectSpecNotification*>(iNotification);
    auto* attributeNotification = dynamic_cast<ZYLAttrNotification*>(iNotification);
    for (const TraceLine& line : kTraceLines) {
      if (std::strcmp(line._class, className) != 0) continue;
      if (!line._text) {
        // The attribute whose value changed: the notification's object, else
        // the element before the last of its path.
        ZYLSpecAttribute* attribute = about ? AttributeOf(about->GetObjectW()) : nullptr;
        // This runs before FeedPath below, so the path does not yet end with the container.
        // Positions count from 1: of three elements the second is taken, while a path of one
        // element has none before its last and the trace shows <unknown>.
        ZYLListValZYLBaseUnknown_var* path = spec ? spec->GivePath() : nullptr;
        if (!attribute && path && path->Size() > 1) attribute = AttributeOf((*path)[path->Size() - 1]);
        trace.TraPrint(1, "             : Notification de reevaluation de l'attribut %s\n",
                       attribute ? attribute->GetName().ConvertToChar() : "<unknown>");
        continue;
      }
      ZYLBaseUnknown_var object;
      if (line._concerned == Concerned::Attribute)
        object = attributeNotification ? attributeNotification->GetAttribute() : ZYLBaseUnknown_var();
      else
        object = about ? about->GetObjectW() : ZYLBaseUnknown_var();
      bool found = false;
      const std::string name = NameOf(object, &found);
      // An Object line is left out when there is no feature or attribute to name; Component and
      // Attribute lines are printed even with an empty name.
      if (line._concerned != Concerned::Object || found) trace.TraPrint(1, "%s%s\n", line._text, name.c_str());
    }
  }
  // Done whether or not the trace is on, as the path travels with the notification that Publish
  // sends on.
  ZYLISpecEvents_var events(this);
  if (events && spec) spec->FeedPath(ZYLBaseUnknown_var(events.Get()));
}
