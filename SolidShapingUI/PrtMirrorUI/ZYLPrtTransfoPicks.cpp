#include "ZYLPrtTransfoPicks.h"

#include "ZYLFeatureImportAgent.h"
#include "ZYLMOScripting.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLPrtUIGeometry.h"

ZYLISpecObject_var ZYLPrtTransfoReference(ZYLFeatureImportAgent* iAgent) {
  if (!iAgent) return ZYLISpecObject_var();
  ZYLPathElement* path = iAgent->GetValue();
  // A plane a feature of the path carries.
  if (path)
    if (ZYLISpecObject_var datum = ZYLPrtDraftDatumFromPath(path, "ZYLIMfBiDimResult")) return datum;
  ZYLBaseUnknown* element = iAgent->GetElementValue();
  if (ZYLISpecObject_var feature{element}) return feature;
  // A cell of a result: its B-rep feature in the part.
  return element ? ZYLPrtDraftFeatureOf(element) : ZYLISpecObject_var();
}

ZYLISpecObject_var ZYLPrtTransfoPlane(ZYLFeatureImportAgent* iAgent) {
  ZYLISpecObject_var plane = ZYLPrtTransfoReference(iAgent);
  if (plane && (plane->IsAKindOf("ZYLPlane") || ZYLPrtPlaneOf(plane.Get()) || ZYLIMfBRep_var(plane.Get()))) return plane;
  return ZYLISpecObject_var();
}

int ZYLPrtTransfoUsable(const ZYLISpecObject_var& iElement) { return ZYLPrtDraftUnresolved(iElement) ? 0 : 1; }

ZYLIPrtFactory_var ZYLPrtTransfoFactory(ZYLISpecObject_var& oPart, ZYLBaseUnknown_var& oContainer) {
  oPart = ZYLPrtDraftEditorPart();
  oContainer = oPart ? oPart->GetFeatContainer() : ZYLBaseUnknown_var();
  ZYLIPrtFactory_var factory(oContainer.Get());
  if (!factory && oContainer) factory = ZYLIPrtFactory_var(oContainer->GetImpl(0));
  return factory;
}

void ZYLPrtTransfoAddReference(ZYLICallTrac2& ioRecord, const ZYLISpecObject_var& iElement, int iPosition) {
  ZYLMOReference_var reference;
  if (iElement) GetReferenceFromSpec(iElement.Get(), reference);
  if (!reference) reference = GetNullReference();
  ioRecord.AddArgument(reference.Get(), 1, iPosition);
}
