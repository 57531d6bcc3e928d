/*
 * Turns a generic LifeCycleObject removal into the removal of the feature that the extension is
 * attached to.
 */
#include "ZYLSpecLifeCycleObjectExt.h"

#include "ZYLIDocumentInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLSpecLifeCycleObjectExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLSpecObject", "FeatureModeler");
ZYLBindInterface(LifeCycleObject, ZYLSpecLifeCycleObjectExt);

void ZYLSpecLifeCycleObjectExt::remove(int iMode) {
  ZYLBaseUnknown* impl = GetImpl(0);
  // GetImpl(0) answering this means nothing is extended.
  if (auto* feature = impl != this ? dynamic_cast<ZYLSpecObject*>(impl) : nullptr) feature->remove(iMode, 1);
}
