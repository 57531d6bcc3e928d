/*
 * Answers whether a fillet stands in a body and removes, shows or hides it for the creation and
 * edit commands. The functions are independent, share no state and accept a null feature where
 * they test or remove one.
 */
#include "ZYLPrtFilletCreation.h"

#include "ZYLICutAndPastable.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIMMNotifier.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLSpecObject.h"

bool ZYLPrtFatherIsABody(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return false;
  // Adopting takes over the reference GetFather returns, so none is left over.
  ZYLISpecObject_var father(iFeature->GetFather(), ZYLAdopt);
  return father && ZYLIMechanicalTool_var(father.Get());
}

// The father test comes first; only if it fails is the main body's feature list searched. Each
// missing link from container to part to body ends in false.
bool ZYLPrtInABody(const ZYLISpecObject_var& iFeature) {
  if (ZYLPrtFatherIsABody(iFeature)) return true;
  if (!iFeature) return false;
  ZYLBaseUnknown_var container = iFeature->GetFeatContainer();
  ZYLIPrtContainer_var parts(container.Get());
  ZYLIPrtPart_var part = parts ? parts->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var tool = part ? part->GetMainTool() : ZYLIMechanicalTool_var();
  if (!tool) return false;
  for (ZYLSpecObject* feature : tool->GetFeatures())
    if (feature == iFeature->GetSpecObject()) return true;
  return false;
}

void ZYLPrtRemoveCreatedFeature(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return;
  ZYLICutAndPastable_var container(ZYLPrtUIContainer().Get());
  ZYLListValZYLBaseUnknown_var objects;
  objects.Append(ZYLBaseUnknown_var(iFeature.Get()));
  // A container without a removal format (0) leaves the feature: it is
  // then taken out of the body's features and deleted.
  if (!container || !container->Remove(objects, nullptr)) {
    // Unlisting comes before deletion, so the body does not keep a deleted feature in its list.
    ZYLMfRemoveFromProceduralView(iFeature->GetSpecObject());
    if (LifeCycleObject_var life{iFeature.Get()}) life->remove(0);
  }
}

void ZYLPrtShowFeature(const ZYLISpecObject_var& iFeature, int iShow) {
  // The attribute changes before the notifier is told, so a redraw finds the new value.
  if (ZYLIGraphicProperties_var graphic{iFeature.Get()}) graphic->SetShowAttr(iShow);
  if (ZYLIMMNotifier_var notifier{iFeature.Get()}) notifier->NotifyDisplay();
}
