/*
 * Publishes document events as callback notifications. Both senders ask their publisher (the
 * session for life events, a document for modification events) for its event interface, take the
 * callback manager and event name from there, and pass a notification built for that event to one
 * shared helper. When the publisher, the interface or the manager is null, the event is dropped
 * silently and the caller gets no status.
 */
#include "ZYLDocumentEvents.h"

#include "ZYLDocument.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLNotifications.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"

namespace {
// ioNotification is a local of the calling case and is destroyed when that block ends, so a
// callback must not keep its address. The trace is written before the dispatch, so it appears even
// if no callback is registered.
void Dispatch(ZYLCallbackManager* iManager, const char* iEvent, ZYLDocumentNotification& ioNotification,
              ZYLDocument* iDocument, void* iPublisher) {
  ZYLOMTrace(TraceRoll, "\n %s envoyee ", ioNotification.IsA());
  ioNotification.FeedDocument(iDocument);
  iManager->DispatchCallbacks(iEvent, &ioNotification, iPublisher);
}
}  // namespace

void ZYLSendDocumentLifeEvent(ZYLDocLifeEvent iEvent, ZYLDocument* iDocument) {
  ZYLSession* session = ZYLSession::GetPtrSession();
  if (!session) return;
  ZYLIDocLifeEvents_var events(session);
  if (!events) return;
  ZYLCallbackManager* manager = events->GetCallbackManager();
  if (!manager) return;
  switch (iEvent) {
    case ZYLDocLifeEvent::Create: {
      // The braces around each case are required: without them a later label would jump over the
      // initialisation of n.
      ZYLCreateDocumentNotification n;
      Dispatch(manager, events->GetCreateDocumentNotification(), n, iDocument, session);
      break;
    }
    case ZYLDocLifeEvent::Initialize: {
      ZYLInitializeDocumentNotification n;
      Dispatch(manager, events->GetInitializeDocumentNotification(), n, iDocument, session);
      break;
    }
    case ZYLDocLifeEvent::Remove: {
      ZYLRemoveDocumentNotification n;
      Dispatch(manager, events->GetRemoveDocumentNotification(), n, iDocument, session);
      break;
    }
  }
}

// iPublisher supplies the manager and is the publisher passed to the dispatch, while iDocument is
// the document carried in the notification; the two may differ. iOldName and iNewName are read
// only for NameModification.
void ZYLSendDocumentModificationEvent(ZYLDocModificationEvent iEvent, ZYLDocument* iPublisher, ZYLDocument* iDocument,
                                      const char* iOldName, const char* iNewName) {
  if (!iPublisher) return;
  ZYLIDocModificationEvents_var events(iPublisher);
  if (!events) return;
  ZYLCallbackManager* manager = events->GetCallbackManager();
  if (!manager) return;
  switch (iEvent) {
    case ZYLDocModificationEvent::LinkAddition: {
      ZYLLinkAdditionNotification n;
      Dispatch(manager, events->GetLinkAdditionNotification(), n, iDocument, iPublisher);
      break;
    }
    case ZYLDocModificationEvent::LinkDeletion: {
      ZYLLinkDeletionNotification n;
      Dispatch(manager, events->GetLinkDeletionNotification(), n, iDocument, iPublisher);
      break;
    }
    case ZYLDocModificationEvent::NameModification: {
      ZYLNameModificationNotification n;
      // Both names must be fed before Dispatch, which hands n to the callbacks.
      n.FeedOldName(ZYLUnicodeString(iOldName));
      n.FeedNewName(ZYLUnicodeString(iNewName));
      Dispatch(manager, events->GetNameModificationNotification(), n, iDocument, iPublisher);
      break;
    }
    case ZYLDocModificationEvent::EditorModification: {
      ZYLEditorModificationNotification n;
      Dispatch(manager, events->GetEditorModificationNotification(), n, iDocument, iPublisher);
      break;
    }
  }
}
