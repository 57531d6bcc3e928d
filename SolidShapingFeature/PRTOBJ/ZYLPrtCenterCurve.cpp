/*
 * Keeps the centre-curve element in one attribute and derives its plane, wire body and validity
 * from it on request. The readers go through GetElement, so they follow a change at once.
 * SetElement also carries the side effects of a change, in a fixed order: attribute, dropped
 * sketch, taken sketch, redraws, notification.
 */
#include "ZYLPrtCenterCurve.h"

#include "ZYLINavigInterfaces.h"
#include "ZYLIPrtSketch.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtSection.h"
#include "ZYLPrtTrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtCenterCurve, ZYLBaseUnknown, ZYLDataExtension, "CenterCurve", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtCenterCurve, ZYLPrtCenterCurve);

namespace {

ZYLBaseUnknown* CenterCurveFatherOf(const ZYLISpecObject_var& iFeature) {
  ZYLSpecObject* object = iFeature ? iFeature->GetSpecObject() : nullptr;
  return object ? object->GetFatherObject() : nullptr;
}

void CenterCurveRedrawChildren(ZYLBaseUnknown* iObject) {
  if (ZYLIRedrawEvent_var redraw = ZYLIRedrawEvent_var(iObject)) redraw->RedrawChildren();
}

}  // namespace

ZYLPrtCenterCurve::ZYLPrtCenterCurve() { ZYLPrtTrace().TraPutLN("ZYLPrtCenterCurve::ZYLPrtCenterCurve"); }
ZYLPrtCenterCurve::~ZYLPrtCenterCurve() { ZYLPrtTrace().TraPutLN("ZYLPrtCenterCurve::~ZYLPrtCenterCurve"); }

ZYLISpecAttrAccess_var ZYLPrtCenterCurve::Access() const { return ZYLISpecAttrAccess_var(GetImpl()); }

void ZYLPrtCenterCurve::SetElement(ZYLISpecObject_var iElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtCenterCurve::SetElement");
  ZYLISpecAttrAccess_var access = Access();
  ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeyCenterCurveItem(access.Get()) : nullptr;
  if (!key) return;
  ZYLISpecObject_var old;
  // Read before the attribute is overwritten; otherwise the dropped sketch could not be found and
  // shown again.
  if (access->TestAttributeValue(key)) old = access->GetSpecObject(key);
  if (iElement)
    access->SetSpecObject(key, iElement.Get());
  else
    access->UnsetAttributeValue(key);
  const bool oldSketch = old && ZYLISketch_var(old.Get());
  const bool newSketch = iElement && ZYLISketch_var(iElement.Get());
  // The dropped sketch is treated before the taken one. When the same sketch is set again it is
  // shown, then hidden, and so ends hidden as it should.
  if (oldSketch) {
    if (ZYLIPrtSketch_var sketch = ZYLIPrtSketch_var(old.Get())) sketch->ManageVisibility(1);
    CenterCurveRedrawChildren(CenterCurveFatherOf(old));
  }
  if (newSketch) {
    if (ZYLIPrtSketch_var sketch = ZYLIPrtSketch_var(iElement.Get())) {
      sketch->Connect();
      sketch->ManageVisibility(0);
    }
    if (ZYLIRedrawEvent_var redraw = ZYLIRedrawEvent_var(iElement.Get())) redraw->RedrawParent();
  }
  // One redraw of the feature's surroundings serves both cases; replacing an edge by another edge
  // needs none.
  if (oldSketch || newSketch) CenterCurveRedrawChildren(CenterCurveFatherOf(ZYLISpecObject_var(GetImpl())));
  // Comes last, when attribute and visibility are settled, and goes out even if the element is
  // unchanged.
  ZYLPrtNotifyModification<ZYLPrtModifyCenterCurveNotification>(GetImpl());
}

void ZYLPrtCenterCurve::GetElement(ZYLISpecObject_var& oElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtCenterCurve::GetElement");
  oElement = NULL_var;
  ZYLISpecAttrAccess_var access = Access();
  ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeyCenterCurveItem(access.Get()) : nullptr;
  if (key && access->TestAttributeValue(key)) oElement = access->GetSpecObject(key);
}

void ZYLPrtCenterCurve::GetGeomSupport(ZYLGeometry_var& oSupport) {
  ZYLPrtTrace().TraPutLN("ZYLPrtCenterCurve::GetGeomSupport");
  oSupport = NULL_var;
  ZYLISpecObject_var element;
  GetElement(element);
  // Only a sketch can give a plane; for any other element the output stays null.
  if (ZYLIPrtSketch_var sketch = ZYLIPrtSketch_var(element.Get())) sketch->GetGeomPlane(oSupport);
}

void ZYLPrtCenterCurve::GetBody(ZYLBody_var& oBody) {
  ZYLPrtTrace().TraPutLN("ZYLPrtCenterCurve::GetBody");
  oBody = NULL_var;
  ZYLISpecObject_var element;
  GetElement(element);
  if (ZYLBody* body = ZYLPrtSection::FirstBodyOf(element)) {
    oBody = body;
    // The handle holds its own reference, so the one that came with FirstBodyOf is given back;
    // without this the body would never be freed.
    body->Release();
  }
}

int ZYLPrtCenterCurve::TestValidity(int, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtCenterCurve::TestValidity");
  ZYLBody_var body;
  GetBody(body);
  // The first argument is ignored, and an element without a body reaches the test as a null body.
  return ZYLPrtSection::TestCenterCurve(body.Get(), ZYLPrtSection::NoContour, oError);
}
