/*
 * Subscribes a document to the clipboard's empty event and removes it when that event arrives.
 * Init stores the callback manager and its cookie as a pair, remove takes a set manager as the
 * sign to wait, and the callback clears both before it removes the document.
 */
#include "ZYLSpecClipExt.h"

#include "ZYLCLE.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLSpecClipExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLSpecClip", "VuzuzeDadarOrurivi");
ZYLBindInterface(LifeCycleObject, ZYLSpecClipExt);
ZYLBindInterface(ZYLInit, ZYLSpecClipExt);

ZYLSpecClipExt::ZYLSpecClipExt() = default;

// The registered callback holds a bare this, so it must be withdrawn before the object goes.
ZYLSpecClipExt::~ZYLSpecClipExt() { Unsubscribe(); }

ZYLDocument* ZYLSpecClipExt::Document() const { return dynamic_cast<ZYLDocument*>(GetImpl(0)); }

void ZYLSpecClipExt::Unsubscribe() {
  if (_clipboard && _cookie) _clipboard->RemoveCallback(_cookie);
  _cookie = 0;
  _clipboard = ZYLHandler<ZYLCallbackManager>();
}

void ZYLSpecClipExt::Init(int) {
  // A repeated Init would otherwise overwrite the cookie and leave the earlier callback
  // registered.
  Unsubscribe();
  ZYLCLE* clipboard = ZYLGetObjectClipboard();
  if (!clipboard || !clipboard->IsAKindOf(ZYLCallbackManager::ClassName())) return;
  _clipboard = ZYLHandler<ZYLCallbackManager>(static_cast<ZYLCallbackManager*>(clipboard));
  _cookie = _clipboard->AddCallback(
      ZYLCLE::GetEmptyClipEvent(),
      [this](const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData, ZYLCallback iId) {
        _OnClipboardFlushCB(iEvent, iPublisher, iNotification, iData, iId);
      });
}

ZYLBaseUnknown* ZYLSpecClipExt::GetRootContainer(const char* iInterfaceName) {
  ZYLDocument* document = Document();
  return document ? document->GetRootContainer(iInterfaceName) : nullptr;
}

void ZYLSpecClipExt::remove(int iForce) {
  if (_clipboard) return;  // the document goes when the clipboard is emptied
  if (ZYLDocument* document = Document()) document->remove(iForce);
}

// The local handler keeps this extension alive until the return, even if removing the document
// drops the last other reference.
void ZYLSpecClipExt::_OnClipboardFlushCB(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // The subscription goes first: removing the document may empty the
  // clipboard again.
  const ZYLBaseUnknown_var self(this);
  Unsubscribe();
  if (ZYLDocument* document = Document()) document->remove(1);
}
