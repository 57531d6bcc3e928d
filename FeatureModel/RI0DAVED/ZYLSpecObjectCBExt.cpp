/*
 * Passes each callback, arguments unchanged, to the feature that GetSpecObject finds at that
 * moment. One macro writes all the bodies from ZYLSpecEventNames, the list the header declares
 * them from, so a name added there also needs a CB operation on ZYLSpecObject or this code no
 * longer compiles.
 */
#include "ZYLSpecObjectCBExt.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLSpecObjectCBExt, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSpecObject", "FeatureModeler");
ZYLBindInterface(ZYLISpecCB, ZYLSpecObjectCBExt);

ZYLSpecObjectCBExt::ZYLSpecObjectCBExt() = default;
ZYLSpecObjectCBExt::~ZYLSpecObjectCBExt() = default;

ZYLSpecObject* ZYLSpecObjectCBExt::GetSpecObject() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

#define ZYLSpecCBDefine(Name)                                                                                  \
  void ZYLSpecObjectCBExt::CB##Name(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,      \
                                    void* iClientData, ZYLCallback iCallbackId) {                             \
    if (ZYLSpecObject* feature = GetSpecObject())                                                              \
      feature->CB##Name(iEvent, iPublisher, iNotification, iClientData, iCallbackId);                          \
  }
ZYLSpecEventNames(ZYLSpecCBDefine)
#undef ZYLSpecCBDefine
