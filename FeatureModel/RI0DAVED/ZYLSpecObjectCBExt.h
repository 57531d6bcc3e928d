// The callback view of a feature: a data extension of every feature (late
// type "ZYLSpecObject") answering ZYLISpecCB. Each callback is handed to the
// feature's operation of the same name, which traces the event and passes it
// on under the feature's own event; nothing happens without a feature.
#ifndef ZYLSpecObjectCBExt_h
#define ZYLSpecObjectCBExt_h

#include "ZYLExtensionAdapter.h"
#include "ZYLISpecCB.h"

class ZYLSpecObject;

class ZYLSpecObjectCBExt : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLSpecObjectCBExt();
  ~ZYLSpecObjectCBExt() override;

#define ZYLSpecCBDeclare(Name)                                                                            \
  virtual void CB##Name(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData, \
                        ZYLCallback iCallbackId);
  ZYLSpecEventNames(ZYLSpecCBDeclare)
#undef ZYLSpecCBDeclare

  ZYLSpecObject* GetSpecObject() const;
};

#endif
