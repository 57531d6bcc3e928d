/*
 * Supplies trees with plain data: a name and a list of children, handed out as freshly built
 * lists. Its events are sent only on request, and publishing one changes neither the name nor the
 * children.
 */
#include "ZYLTreeTestObject.h"

#include "ZYLIDataEvents.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLTreeTestObject, ZYLImplementationAdapter, ZYLImplementation, "ZYLNull", "GraphViewer");
ZYLBindInterface(ZYLINavigateObject, ZYLTreeTestObject);
ZYLBindInterface(ZYLIDataEvents, ZYLTreeTestObject);

ZYLTreeTestObject::ZYLTreeTestObject(const char* iName) : _Name(iName ? iName : "") {}
ZYLTreeTestObject::~ZYLTreeTestObject() = default;

ZYLHandler<ZYLTreeTestObject> ZYLTreeTestObject::Make(const char* iName) { return ZYLMake<ZYLTreeTestObject>(iName); }

ZYLListValZYLUnicodeString* ZYLTreeTestObject::GetIdentificators() {
  auto* texts = new ZYLListValZYLUnicodeString;
  texts->Append(ZYLUnicodeString(_Name.c_str()));
  return texts;
}

ZYLListValZYLBaseUnknown_var* ZYLTreeTestObject::GetChildren() {
  auto* children = new ZYLListValZYLBaseUnknown_var;
  for (const ZYLBaseUnknown_var& child : _Children) children->Append(child);
  return children;
}

void ZYLTreeTestObject::Modify() {
  // Holds a reference during the dispatch, so a subscriber letting go of this object cannot
  // destroy it midway. The notification lives on the stack, which suffices because dispatch is
  // synchronous.
  ZYLBaseUnknown_var self(this);
  ZYLTreeTestModifyNotification notification;
  GetCallbackManager()->DispatchCallbacks(GetModifyNotification(), &notification, static_cast<ZYLBaseUnknown*>(this));
}

void ZYLTreeTestObject::Delete() {
  ZYLBaseUnknown_var self(this);
  ZYLTreeTestDeleteNotification notification;
  GetCallbackManager()->DispatchCallbacks(GetDeleteNotification(), &notification, static_cast<ZYLBaseUnknown*>(this));
}

// iCreated travels inside the notification and is not added to _Children; call AddChild for
// GetChildren to list it.
void ZYLTreeTestObject::Create(const ZYLBaseUnknown_var& iCreated) {
  ZYLCreateNotification notification(iCreated);
  GetCallbackManager()->DispatchCallbacks(GetCreateNotification(), &notification, static_cast<ZYLBaseUnknown*>(this));
}
