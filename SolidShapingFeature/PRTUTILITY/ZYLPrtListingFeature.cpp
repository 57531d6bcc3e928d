/*
 * Finds which feature names a given feature in its descendants attribute, by two routes. The first
 * walks the container's instances and asks each one's attribute for the feature's position. The
 * second starts from the feature and filters the links pointing to it, so its cost follows the
 * number of links and not the size of the container. Neither changes the model, and both ignore
 * the feature itself and a holder in another container.
 */
#include "ZYLPrtListingFeature.h"

#include "ZYLFeatContainer.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecNamed.h"
#include "ZYLSpecObject.h"

ZYLSpecObject* ZYLPrtListingFeature(ZYLSpecObject* iFeature) {
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  if (!container) return nullptr;
  // Built once before the loop, since every instance is asked for the same attribute.
  const ZYLUnicodeString descendants(ZYLMfDescendantsAttribute);
  for (ZYLSpecObject* each : container->GetInstanceList(0)) {
    if (!each || each == iFeature) continue;
    ZYLSpecAttribute* key = each->GetAttrKeyPtr(descendants);
    // Positions count from 1, so a value above 0 means the feature is listed; instances without
    // the attribute are passed over.
    if (key && each->GetPosition(key, iFeature) > 0) return each;
  }
  return nullptr;
}

ZYLSpecObject* ZYLPrtLinkedListingFeature(ZYLSpecObject* iFeature) {
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  if (!container) return nullptr;
  const ZYLUnicodeString descendants(ZYLMfDescendantsAttribute);
  const uint32_t nameKey = ZYLSpecNamed::NameKey(descendants);
  // The modeler keeps one pair per entry pointing to the feature, made and
  // taken with the values themselves (writes, undo, removal, loading).
  const ZYLSpecInverseLinks& links = iFeature->GetInverseAttrLinks();
  ZYLSpecObject* holder = nullptr;
  for (int i = 1; i <= links.Size(); ++i) {
    ZYLSpecObject* each = links.GetObject(i);
    ZYLSpecAttribute* attribute = links.GetPosition(i);
    // A holder that lists the feature twice has two links here; skipping the holder already found
    // keeps it from counting as a second one.
    if (!each || each == iFeature || each == holder || !attribute || each->IsNull()) continue;
    if (each->GetFeatContainer() != container) continue;
    // The integer keys are compared first, so the names are compared only when the keys agree.
    if (attribute->GetNameKey() != nameKey || !(attribute->GetName() == descendants)) continue;
    // Two holders: which comes first is the container's order.
    if (holder) return nullptr;
    holder = each;
  }
  return holder;
}
