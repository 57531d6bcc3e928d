#include "ZYLGraphObject.h"

#include "ZYLINavigInterfaces.h"
#include "ZYLMetaClass.h"

#include <string>

ZYLImplementClassNoCreate(ZYLGraphObject, ZYLNavigAdaptor, ZYLImplementation, "ZYLNull", "GraphViewer");
ZYLBindInterface(ZYLINavigElementEvents, ZYLGraphObject);

ZYLGraphObject::~ZYLGraphObject() = default;

void ZYLGraphObject::PublishEdit(const char* iText) {
  const char* event = GetEditNotification();
  if (!event) return;
  std::string text = iText ? iText : "";
  // One reference is handed to the subscriber that takes the notification,
  // one is the viewer's while it is sent.
  auto* notification = new ZYLEditNotification(text.data());
  notification->AddRef();
  GetCallbackManager()->DispatchCallbacks(event, notification, static_cast<ZYLBaseUnknown*>(this));
  if (notification->Release() > 0) notification->Release();  // nobody took it
}
