// Interfaces of the session and of documents as event publishers, and of the
// session's keeper of save-load errors.
#ifndef ZYLISessionInterfaces_h
#define ZYLISessionInterfaces_h

#include "ZYLCallbackManager.h"
#include "ZYLDictionary.h"

// Pointers are all the signatures below need of these two classes, so naming them is enough here;
// code that looks inside an error or deletes one must include its full definition.
class ZYLInterfaceEvents;
class ZYLSaveLoadError;

// Expands to four pure virtual functions shared by both event interfaces. The last one has no
// semicolon, so the line using the macro supplies it. RemoveSubscriptionsOn takes no method: two
// subscriptions that differ only by iMethod cannot be told apart through it.
// RemoveInterfaceSubscriptions is wider still, with neither event nor client data to narrow it.
#define ZYLSubscriptionOperations                                                                         \
  virtual ZYLCallback AddSubscription(ZYLInterfaceEvents* iPublisher, const char* iEvent,                 \
                                      ZYLSubscriberMethod iMethod, const char* iInterface,                \
                                      void* iClientData) = 0;                                             \
  virtual void RemoveSubscriptionsOn(ZYLInterfaceEvents* iPublisher, const char* iEvent,                  \
                                     const char* iInterface, void* iClientData) = 0;                      \
  virtual void RemoveInterfaceSubscriptions(ZYLInterfaceEvents* iPublisher, const char* iInterface) = 0;  \
  virtual ZYLCallbackManager* GetCallbackManager() = 0

// The tie side of the list above, to be changed together with it. An operation added only there
// leaves both ties abstract, and a signature changed on one side alone stops at override. The
// expansion ends with a function body, so it is used without a semicolon.
#define ZYLForwardSubscriptionOperations                                                                    \
  ZYLCallback AddSubscription(ZYLInterfaceEvents* iPublisher, const char* iEvent, ZYLSubscriberMethod iMethod, \
                              const char* iInterface, void* iClientData) override {                          \
    return this->Target()->AddSubscription(iPublisher, iEvent, iMethod, iInterface, iClientData);          \
  }                                                                                                          \
  void RemoveSubscriptionsOn(ZYLInterfaceEvents* iPublisher, const char* iEvent, const char* iInterface,     \
                             void* iClientData) override {                                                   \
    this->Target()->RemoveSubscriptionsOn(iPublisher, iEvent, iInterface, iClientData);                     \
  }                                                                                                          \
  void RemoveInterfaceSubscriptions(ZYLInterfaceEvents* iPublisher, const char* iInterface) override {       \
    this->Target()->RemoveInterfaceSubscriptions(iPublisher, iInterface);                                    \
  }                                                                                                          \
  ZYLCallbackManager* GetCallbackManager() override { return this->Target()->GetCallbackManager(); }

// Document-life events published by the session.
class ZYLIDocLifeEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocLifeEvents);

 public:
  // These operations come ahead of the interface's own, so a change to the macro alters the
  // virtual functions of both event interfaces, and code using either must be rebuilt.
  ZYLSubscriptionOperations;
  // The three getters answer text of the type that AddSubscription takes as iEvent, so a
  // subscriber can ask for the name instead of spelling it.
  virtual const char* GetCreateDocumentNotification() = 0;
  virtual const char* GetInitializeDocumentNotification() = 0;
  virtual const char* GetRemoveDocumentNotification() = 0;
};
ZYLDeclareHandler(ZYLIDocLifeEvents);
// T needs members with these names and compatible signatures but need not derive from the
// interface. The base depends on T, so Target() must be reached through this->; without it the
// compiler would not look in the base.
template <class T>
class TIEZYLIDocLifeEvents : public ZYLTie<ZYLIDocLifeEvents, T> {
 public:
  using ZYLTie<ZYLIDocLifeEvents, T>::ZYLTie;
  ZYLForwardSubscriptionOperations
  const char* GetCreateDocumentNotification() override { return this->Target()->GetCreateDocumentNotification(); }
  const char* GetInitializeDocumentNotification() override {
    return this->Target()->GetInitializeDocumentNotification();
  }
  const char* GetRemoveDocumentNotification() override { return this->Target()->GetRemoveDocumentNotification(); }
};

// Modification events published by a document.
class ZYLIDocModificationEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocModificationEvents);

 public:
  // Same operations as in ZYLIDocLifeEvents, yet the two interfaces are unrelated types: a pointer
  // to one does not convert to the other.
  ZYLSubscriptionOperations;
  virtual const char* GetLinkAdditionNotification() = 0;
  virtual const char* GetLinkDeletionNotification() = 0;
  virtual const char* GetNameModificationNotification() = 0;
  virtual const char* GetEditorModificationNotification() = 0;
};
ZYLDeclareHandler(ZYLIDocModificationEvents);
template <class T>
class TIEZYLIDocModificationEvents : public ZYLTie<ZYLIDocModificationEvents, T> {
 public:
  using ZYLTie<ZYLIDocModificationEvents, T>::ZYLTie;
  ZYLForwardSubscriptionOperations
  const char* GetLinkAdditionNotification() override { return this->Target()->GetLinkAdditionNotification(); }
  const char* GetLinkDeletionNotification() override { return this->Target()->GetLinkDeletionNotification(); }
  const char* GetNameModificationNotification() override { return this->Target()->GetNameModificationNotification(); }
  const char* GetEditorModificationNotification() override {
    return this->Target()->GetEditorModificationNotification();
  }
};

// The save-load error kept by the session for the caller of a document service.
class ZYLISaveLoadError : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISaveLoadError);

 public:
  // The kept error (still owned by the session), or null.
  virtual ZYLSaveLoadError* GetSaveLoadError() = 0;
  // Offers an error, whose ownership passes to the session (null clears).
  virtual void SetSaveLoadError(ZYLSaveLoadError* iError) = 0;
};
ZYLDeclareHandler(ZYLISaveLoadError);
template <class T>
class TIEZYLISaveLoadError : public ZYLTie<ZYLISaveLoadError, T> {
 public:
  using ZYLTie<ZYLISaveLoadError, T>::ZYLTie;
  // Passes on the target's own pointer without a copy, so the caller must not delete it.
  ZYLSaveLoadError* GetSaveLoadError() override { return this->Target()->GetSaveLoadError(); }
  // The tie neither keeps nor deletes the error; null goes through to the target like any other
  // value.
  void SetSaveLoadError(ZYLSaveLoadError* iError) override { this->Target()->SetSaveLoadError(iError); }
};

#endif
