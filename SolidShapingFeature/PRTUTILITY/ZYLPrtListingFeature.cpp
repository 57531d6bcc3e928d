#include "ZYLPrtListingFeature.h"

#include "ZYLFeatContainer.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"

ZYLSpecObject* ZYLPrtListingFeature(ZYLSpecObject* iFeature) {
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  if (!container) return nullptr;
  const ZYLUnicodeString descendants(ZYLMfDescendantsAttribute);
  for (ZYLSpecObject* each : container->GetInstanceList(0)) {
    if (!each || each == iFeature) continue;
    ZYLSpecAttribute* key = each->GetAttrKeyPtr(descendants);
    if (key && each->GetPosition(key, iFeature) > 0) return each;
  }
  return nullptr;
}
