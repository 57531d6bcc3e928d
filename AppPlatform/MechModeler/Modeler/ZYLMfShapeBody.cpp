/*
 * Answers what a shape feature's bodies and neighbours are without keeping anything itself. Bodies
 * are read from the part's report history under the feature's name: SetBodyOUT writes to the
 * report that GetShape, GetBodyOUT and a following feature's GetBodyIN read. The input and the
 * result feature go through the ZYLIShapeInOutAccess of the same feature, and neighbours come from
 * the order of the tool that lists it.
 */
#include "ZYLMfShapeBody.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttribute.h"
#include "ZYLMetaClass.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecValRoot.h"

ZYLImplementClass(ZYLMfShapeBody, ZYLBaseUnknown, ZYLDataExtension, MfShapeFeature, "MechModeler");
ZYLBindInterface(ZYLIShapeFeatureBody, ZYLMfShapeBody);

ZYLSpecObject* ZYLMfShapeBody::Feature() { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

ZYLISpecObject_var ZYLMfShapeBody::Input() {
  ZYLISpecObject_var input;
  if (ZYLIShapeInOutAccess_var access = ZYLIShapeInOutAccess_var(static_cast<ZYLBaseUnknown*>(Feature())))
    access->GetInputFeature(input);
  return input;
}

std::unique_ptr<ZYLMfGeometryList> ZYLMfShapeBody::GetShape(const char* iClassName) {
  return ZYLMfShapesOf(Feature(), iClassName);
}

// Reads the report of the input feature, not its own; null when there is no input or the input has
// no result yet.
std::unique_ptr<ZYLMfGeometryList> ZYLMfShapeBody::GetBodyIN(const char* iClassName) {
  ZYLISpecObject_var input = Input();
  return input ? ZYLMfShapesOf(input->GetSpecObject(), iClassName) : nullptr;
}

HRESULT ZYLMfShapeBody::SetBodyOUT(ZYLBody* iBody) {
  ZYLSpecObject* feature = Feature();
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  // The name is the key ZYLMfShapesOf looks the report up by, so a feature without a name is
  // refused rather than stored under an empty key.
  const std::string name = feature ? ZYLISpecObject_var(feature)->GetName().ConvertToChar() : std::string();
  if (!history || name.empty()) return E_FAIL;
  // A report already there is reused, so storing twice does not create a second one under the same
  // name.
  ZYLMfProcReport* report = history->Find(name);
  if (!report) report = history->CreateReport(name, {}, {MfKeyNone});
  if (!report) return E_FAIL;
  report->StoreBody(iBody);
  return S_OK;
}

// With a tool listing A, B, C, D, all shape features, and this feature being C: side -1 gives B
// when iNearest is set and A, B when not; side +1 gives D.
void ZYLMfShapeBody::ShapesBeside(int iSide, bool iNearest, ZYLListVal<ZYLISpecObject_var>& oFeatures) {
  ZYLSpecObject* feature = Feature();
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  // Its neighbours in the body that lists it (the main body for a feature
  // in none).
  ZYLSpecObject* listing = ZYLMfListingTool(feature);
  ZYLIMechanicalTool_var tool = listing ? ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(listing))
                                : prtPart ? prtPart->GetMainTool()
                                          : ZYLIMechanicalTool_var();
  if (!tool) return;
  const std::vector<ZYLSpecObject*>& features = tool->GetFeatures();
  // A feature not yet in the tool comes after all of its features.
  const auto self = std::find(features.begin(), features.end(), feature);
  // Returns true only when a shape feature was taken and the nearest alone is wanted, which stops
  // the loops; features of other types are passed over.
  auto take = [&](ZYLSpecObject* iNeighbour) {
    ZYLISpecObject_var neighbour(iNeighbour);
    if (!neighbour || !neighbour->IsSubTypeOf(MfShapeFeature)) return false;
    oFeatures.Append(neighbour);
    return iNearest;
  };
  if (iSide < 0) {
    if (iNearest) {
      // A reverse iterator made from self starts on the element before it, or on the last feature
      // when self is the end.
      for (auto it = std::make_reverse_iterator(self); it != features.rend(); ++it)
        if (take(*it)) return;
    } else {
      for (auto it = features.begin(); it != self; ++it) take(*it);
    }
  } else if (self != features.end()) {
    for (auto it = self + 1; it != features.end(); ++it)
      if (take(*it)) return;
  }
}

ZYLISpecObject_var ZYLMfShapeBody::GetPreviousShape() {
  ZYLListVal<ZYLISpecObject_var> nearest;
  ShapesBeside(-1, true, nearest);
  // These lists count from 1.
  return nearest.Size() ? nearest[1] : ZYLISpecObject_var();
}

ZYLISpecObject_var ZYLMfShapeBody::GetNextShape() {
  ZYLListVal<ZYLISpecObject_var> nearest;
  ShapesBeside(1, true, nearest);
  return nearest.Size() ? nearest[1] : ZYLISpecObject_var();
}

void ZYLMfShapeBody::ListPreviousShapeFeatures(ZYLListVal<ZYLISpecObject_var>& oFeatures) {
  ShapesBeside(-1, false, oFeatures);
}

void ZYLMfShapeBody::ListNextShapeFeatures(ZYLListVal<ZYLISpecObject_var>& oFeatures) {
  ShapesBeside(1, false, oFeatures);
}

HRESULT ZYLMfShapeBody::GetResultOUT(ZYLISpecObject_var& oResult) {
  oResult = NULL_var;
  ZYLIShapeInOutAccess_var access(static_cast<ZYLBaseUnknown*>(Feature()));
  return access ? access->GetResultOUT(oResult) : E_FAIL;
}

// S_OK is answered even when the feature does not have the attribute; the list is then left as it
// was.
HRESULT ZYLMfShapeBody::GetBodyOUTAttributes(ZYLListValZYLBaseUnknown_var& oAttributes) {
  ZYLMfAppendAttribute(Feature(), MaResultOUT, oAttributes);
  return S_OK;
}

HRESULT ZYLMfShapeBody::GetBodyINAttributes(ZYLListValZYLBaseUnknown_var& oAttributes) {
  ZYLMfAppendAttribute(Feature(), ZYLMfResultINAttribute, oAttributes);
  return S_OK;
}

ZYLBody* ZYLMfShapeBody::GetBodyOUT() {
  std::unique_ptr<ZYLMfGeometryList> bodies = GetShape("ZYLBody");
  return bodies && !bodies->empty() ? static_cast<ZYLBody*>(bodies->front()) : nullptr;
}

// An empty list stores a null body. More than one shape, or one that is not a body, is refused
// before the report is touched.
HRESULT ZYLMfShapeBody::SetBodyOUT(const ZYLMfGeometryList& iBodies) {
  if (iBodies.size() > 1) return E_INVALIDARG;
  ZYLBody* body = iBodies.empty() ? nullptr : dynamic_cast<ZYLBody*>(iBodies.front());
  if (!iBodies.empty() && !body) return E_INVALIDARG;
  return SetBodyOUT(body);
}

HRESULT ZYLMfShapeBody::SetBodyIN(const ZYLISpecObject_var& iFeature) {
  ZYLIShapeInOutAccess_var access(static_cast<ZYLBaseUnknown*>(Feature()));
  return access ? access->SetInputFeature(iFeature) : E_FAIL;
}

// An attribute holding nothing fails here and leaves the input alone, whereas a null handler given
// to the other overload clears the input.
HRESULT ZYLMfShapeBody::SetBodyIN(ZYLISpecAttribute* iAttribute) {
  if (!iAttribute || iAttribute->GetType() != tk_specobject) return E_FAIL;
  ZYLISpecObject_var held(iAttribute->GetSpecObject(0), ZYLAdopt);
  return held ? SetBodyIN(held) : E_FAIL;
}
