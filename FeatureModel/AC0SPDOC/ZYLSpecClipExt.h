// The clipboard document: the extension of the document type "ZYLSpecClip"
// (the documents that copies of features are held in, see
// ImplementationCCP_SPEC::NewTempoSpecContainer), answering ZYLInit and
// LifeCycleObject. It ties the document's life to the object clipboard:
// Init subscribes to the clipboard's empty event, and the document is
// removed when the clipboard is emptied, once. A remove asked meanwhile
// leaves the document in place; without subscription a remove removes it
// at once.
//
// Layout after the base: the clipboard subscribed to (a counted reference,
// empty when none) and the callback's cookie.
// Failures: none; a clipboard that is no callback manager is not watched.
#ifndef ZYLSpecClipExt_h
#define ZYLSpecClipExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLCallbackManager.h"

class ZYLDocument;

class ZYLSpecClipExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSpecClipExt();
  ~ZYLSpecClipExt() override;
  ZYLSpecClipExt(const ZYLSpecClipExt&) = delete;
  ZYLSpecClipExt& operator=(const ZYLSpecClipExt&) = delete;

  virtual void remove(int iForce);
  virtual void Init(int iFlag);
  virtual ZYLBaseUnknown* GetRootContainer(const char* iInterfaceName);

  // The callback of the clipboard's empty event.
  void _OnClipboardFlushCB(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                           ZYLCallback iCallbackId);
  int IsSubscribed() const { return _clipboard ? 1 : 0; }

 private:
  ZYLDocument* Document() const;
  void Unsubscribe();

  ZYLHandler<ZYLCallbackManager> _clipboard;
  ZYLCallback _cookie = 0;
};

#endif
