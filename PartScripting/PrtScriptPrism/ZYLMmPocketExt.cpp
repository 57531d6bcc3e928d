/*
 * Registers the pocket's scripting object, which inherits its properties from the prism and adds a
 * journal entry point naming ZYLMOPocket as the called interface.
 */
#include "ZYLMmPocketExt.h"

#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"

ZYLImplementClass(ZYLMmPocketExt, ZYLMmPrismExt, ZYLDataExtension, "Pocket", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOPocket, ZYLMmPocketExt);
ZYLBindScriptBaseAs(ZYLMOPocket, ZYLMmPocketExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmPocketExt);

ZYLMmPocketExt::ZYLMmPocketExt() { ZYLPartAutomationWrite("ZYLMmPocketExt::Constructor"); }
ZYLMmPocketExt::~ZYLMmPocketExt() { ZYLPartAutomationWrite("ZYLMmPocketExt::Destructor"); }

// Null when iObject's name matches neither limit nor the sketch.
ZYLICallTrac2* ZYLMmPocketExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite("ZYLMmPocketExt::GiveTrace");
  return PrismTrace(iObject, "ZYLMOPocket");
}
