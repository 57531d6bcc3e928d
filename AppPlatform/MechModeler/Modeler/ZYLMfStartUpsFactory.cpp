/*
 * Binds the startups interface to the feature container itself and wraps the plain pointer that
 * ZYLMfMakeStartUp answers in a handler, which is empty when that answer is null.
 */
#include "ZYLMfStartUpsFactory.h"

#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLSpecObject.h"

ZYLDefineInterface(ZYLIMechanicalStartUpsFactory,
                   {0x3f0c9a61, 0x7d21, 0x4c0e, {0x9b, 0x12, 0x40, 0x6a, 0xe1, 0x5c, 0x27, 0x11}});
ZYLBindInterface(ZYLIMechanicalStartUpsFactory, ZYLFeatContainer);

ZYLISpecObject_var ZYLMfMakeStartUpHandler(ZYLFeatContainer* iContainer, const char* iType) {
  ZYLSpecObject* startup = ZYLMfMakeStartUp(iContainer, iType);
  return startup ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(startup)) : ZYLISpecObject_var();
}
