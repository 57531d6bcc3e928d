/*
 * Adds event names to sessions and documents, and gives the session a place to keep one save or
 * load error. The event accessors turn each name into a metaclass once and then return the same
 * pointer. The error holder owns the error it is given and decides, when several arrive, which one
 * stays.
 */
#include "ZYLSessionExtensions.h"

#include "ZYLDictionary.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLNotification.h"
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSystemInfo.h"

#include <cstdio>

ZYLImplementClass(ZYLSessionEventsExt, ZYLEventSubscriber, ZYLDataExtension, "ZYLSession", "ObjectModelerBase");
ZYLImplementClass(ZYLSessionSaveLoadExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLSession", "ObjectModelerBase");
ZYLImplementClass(ZYLDocumentEventsExt, ZYLEventSubscriber, ZYLDataExtension, "ZYLDocument", "ObjectModelerBase");

ZYLBindInterface(ZYLIDocLifeEvents, ZYLSessionEventsExt);
ZYLBindInterface(ZYLInterfaceEvents, ZYLSessionEventsExt);
ZYLBindInterface(ZYLISaveLoadError, ZYLSessionSaveLoadExt);
ZYLBindInterface(ZYLIDocModificationEvents, ZYLDocumentEventsExt);

ZYLDefineInterface(ZYLIDocLifeEvents, {0x6c1a0e01, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x01, 0x01}});
ZYLDefineInterface(ZYLIDocModificationEvents,
                   {0x6c1a0e02, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x01, 0x02}});
ZYLDefineInterface(ZYLISaveLoadError, {0x6c1a0e03, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x01, 0x03}});

namespace {
// The operating system on which every save-load error prints the call stack.
constexpr int kStackPrintingSystem = ZYLOSWindows;

// The event names are the class names of event metaclasses made on first use.
const char* EventName(const char* iName) {
  // The metaclass derives from ZYLNotification's, and its class name serves as the event name, so
  // the returned text belongs to the metaclass.
  ZYLMetaClass* meta = fct_RetrieveMetaObject(iName, ZYLImplementation, ZYLNotification::MetaObject(), "ZYLNull",
                                              "ObjectModelerBase");
  return meta->IsA();
}
}  // namespace

// The name is put together from the class and the event: ZYLSessionEventsExt with
// RemoveDocumentNotification gives "ZYLSessionEventsExtEvtRemoveDocumentNotificationEvt". The
// static local makes the lookup run on the first call only.
#define ZYLEventAccessor(Cls, Event)                                  \
  const char* Cls::Evt##Event() {                                     \
    static const char* const name = EventName(#Cls "Evt" #Event "Evt"); \
    return name;                                                      \
  }

ZYLEventAccessor(ZYLSessionEventsExt, CreateDocumentNotification)
ZYLEventAccessor(ZYLSessionEventsExt, InitializeDocumentNotification)
ZYLEventAccessor(ZYLSessionEventsExt, RemoveDocumentNotification)
ZYLEventAccessor(ZYLDocumentEventsExt, LinkAdditionNotification)
ZYLEventAccessor(ZYLDocumentEventsExt, LinkDeletionNotification)
ZYLEventAccessor(ZYLDocumentEventsExt, NameModificationNotification)
ZYLEventAccessor(ZYLDocumentEventsExt, EditorModificationNotification)

ZYLCallbackManager* ZYLDocumentEventsExt::GetCallbackManager() {
  // Callbacks belong to the extended document, so its manager is used; the extension's own serves
  // only when there is no separate document behind it.
  ZYLBaseUnknown* document = GetImpl(0);
  if (!document || document == this) return ZYLEventSubscriber::GetCallbackManager();
  return GetDefaultCallbackManager(document);
}

// ---------------------------------------------------------------------------

ZYLSessionSaveLoadExt::~ZYLSessionSaveLoadExt() {
  if (_saveLoadError) _saveLoadError->Release();
  _saveLoadError = nullptr;
}

// Takes over the caller's reference to iError, whether or not the error is kept, so the caller
// must not use it afterwards without a reference of its own. Null drops the stored error.
void ZYLSessionSaveLoadExt::SetSaveLoadError(ZYLSaveLoadError* iError) {
  if (!iError) {
    if (_saveLoadError) _saveLoadError->Release();
    _saveLoadError = nullptr;
    return;
  }
  // All tracing comes before the choice below, because that choice may release iError.
  ZYLTrace channel("SaveLoadError", "SAVE-LOAD VEROLE", 0, "STDERR", 1024);
  if (channel.IsActive()) {
    channel.TraPut(0, "\n ERRROR IN SAVE OR LOAD (ZYLSessionSaveLoadExt::SetSaveLoadError) \n");
    channel.TraPrint(0, "\n type error %s", iError->GetMsgCatalog());
    channel.TraPut(0, "\n \n");
    channel.TraFlush();
  }
  const bool traced = (TraceCompo && TraceCompo->IsActive()) || (TracePersistence && TracePersistence->IsActive());
  if (traced || ZYLGetOperatingSystem(0) == kStackPrintingSystem) ZYLStackTrace(stderr);
  // The first error stays, except that one of type 3 gives way to the first of another type. Types
  // 3, 1, 2 in that order leave 1 stored: 1 replaces 3, and 2 is released. A second error of type
  // 3 does not replace the first.
  if (!_saveLoadError) {
    _saveLoadError = iError;
  } else if (_saveLoadError->GetInformationOnErrorType() == 3 && iError->GetInformationOnErrorType() != 3) {
    _saveLoadError->Release();
    _saveLoadError = iError;
  } else {
    // The earlier error stays; the session owns what it was given, so the
    // offered one is let go here rather than leaked.
    iError->Release();
  }
}
