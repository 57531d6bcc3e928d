// The extensions of the session's late type: its document-life events and its
// keeper of the last save or load error; and the extension of the document
// late type that publishes a document's modification events.
#ifndef ZYLSessionExtensions_h
#define ZYLSessionExtensions_h

#include "ZYLEventSubscriber.h"

class ZYLSaveLoadError;

class ZYLSessionEventsExt : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLSessionEventsExt() = default;
  ~ZYLSessionEventsExt() override = default;

  static const char* EvtCreateDocumentNotification();
  static const char* EvtInitializeDocumentNotification();
  static const char* EvtRemoveDocumentNotification();

  const char* GetCreateDocumentNotification() { return EvtCreateDocumentNotification(); }
  const char* GetInitializeDocumentNotification() { return EvtInitializeDocumentNotification(); }
  const char* GetRemoveDocumentNotification() { return EvtRemoveDocumentNotification(); }
};

class ZYLSessionSaveLoadExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSessionSaveLoadExt() = default;
  ~ZYLSessionSaveLoadExt() override;
  ZYLSessionSaveLoadExt(const ZYLSessionSaveLoadExt&) = delete;
  ZYLSessionSaveLoadExt& operator=(const ZYLSessionSaveLoadExt&) = delete;

  ZYLSaveLoadError* GetSaveLoadError() { return _saveLoadError; }
  // Takes ownership of iError: kept, or released when an earlier error
  // stays kept.
  void SetSaveLoadError(ZYLSaveLoadError* iError);

 private:
  ZYLSaveLoadError* _saveLoadError = nullptr;
};

class ZYLDocumentEventsExt : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLDocumentEventsExt() = default;
  ~ZYLDocumentEventsExt() override = default;

  static const char* EvtLinkAdditionNotification();
  static const char* EvtLinkDeletionNotification();
  static const char* EvtNameModificationNotification();
  static const char* EvtEditorModificationNotification();

  const char* GetLinkAdditionNotification() { return EvtLinkAdditionNotification(); }
  const char* GetLinkDeletionNotification() { return EvtLinkDeletionNotification(); }
  const char* GetNameModificationNotification() { return EvtNameModificationNotification(); }
  const char* GetEditorModificationNotification() { return EvtEditorModificationNotification(); }

  // A document publishes its events through its own callback manager.
  ZYLCallbackManager* GetCallbackManager() override;
};

#endif
