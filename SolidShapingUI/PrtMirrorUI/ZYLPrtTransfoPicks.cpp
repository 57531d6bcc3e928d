/*
 * Turns a user's pick into a feature that a mirror or scaling can refer to, and supplies the
 * factory and journal argument for using it. ZYLPrtTransfoPlane narrows the result of
 * ZYLPrtTransfoReference to planar references. A failed lookup shows as an empty handle, which
 * callers have to test.
 */
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtTransfoPicks.h"

#include <memory>

#include "ZYLCell.h"
#include "ZYLPlane.h"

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

namespace {

// 1 for a B-rep feature naming faces, each on a plane.
int PlanarFaces(const ZYLISpecObject_var& iElement) {
  if (!ZYLIMfBRep_var(iElement.Get())) return 0;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> faces(iElement->GetImplementationValue("ZYLFace"));
  if (!faces || faces->Size() == 0) return 0;
  // The list counts from 1. One entry that is no face, or that lies on another surface than a
  // plane, rejects the whole feature.
  for (int i = 1; i <= faces->Size(); ++i) {
    auto* face = dynamic_cast<ZYLFace*>((*faces)[i].Get());
    short orientation = 0;
    if (!face || !dynamic_cast<ZYLPlane*>(face->GetSurface(&orientation))) return 0;
  }
  return 1;
}

}  // namespace

ZYLISpecObject_var ZYLPrtTransfoPlane(ZYLFeatureImportAgent* iAgent) {
  ZYLISpecObject_var plane = ZYLPrtTransfoReference(iAgent);
  // The emptiness test has to stay first, since IsAKindOf is called through the handle.
  if (plane && (plane->IsAKindOf("ZYLPlane") || ZYLPrtPlaneOf(plane.Get()) || PlanarFaces(plane))) return plane;
  return ZYLISpecObject_var();
}

int ZYLPrtTransfoUsable(const ZYLISpecObject_var& iElement) { return ZYLPrtDraftUnresolved(iElement) ? 0 : 1; }

ZYLIPrtFactory_var ZYLPrtTransfoFactory(ZYLISpecObject_var& oPart, ZYLBaseUnknown_var& oContainer) {
  oPart = ZYLPrtDraftEditorPart();
  // Without a part the container is emptied too, so a caller never keeps the one of an earlier
  // call.
  oContainer = oPart ? oPart->GetFeatContainer() : ZYLBaseUnknown_var();
  ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(oContainer);
  return factory;
}

void ZYLPrtTransfoAddReference(ZYLICallTrac2& ioRecord, const ZYLISpecObject_var& iElement, int iPosition) {
  ZYLMOReference_var reference;
  if (iElement) GetReferenceFromSpec(iElement.Get(), reference);
  // An empty element, or one that yields no reference, is recorded as the null reference, so the
  // argument at iPosition is filled either way.
  if (!reference) reference = GetNullReference();
  ioRecord.SetInputObject(reference.Get(), 1, iPosition);
}
