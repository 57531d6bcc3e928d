#include "ZYLMfPointOnEdge.h"

#include <cmath>
#include <vector>

#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLSpecAttribute.h"
#include "ZYLISpecAttribute.h"
#include "ZYLSpecObject.h"

const char* const ZYLMfPointEdgeAttribute = "MfPointEdge";
const char* const ZYLMfPointRatioAttribute = "MfPointRatio";

namespace {

constexpr double RatioTolerance = 1e-9;

ZYLSpecAttribute* MfPointKey(ZYLSpecObject* iFeature, const char* iName) {
  return iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
}

int MfIsPointOnEdge(ZYLBaseUnknown* iObject, const IID*) {
  ZYLSpecObject* feature = ZYLSpecObjectOf(iObject);
  ZYLSpecAttribute* ratio = MfPointKey(feature, ZYLMfPointRatioAttribute);
  return ratio && feature->TestAttributeValue(ratio) ? 1 : 0;
}

}  // namespace

ZYLDefineInterface(ZYLIMfPointOnEdge, {0x7c2e94d3, 0x1a58, 0x4f6b, {0xb2, 0x07, 0x3e, 0x81, 0x5d, 0xc9, 0x46, 0x0e}});
ZYLImplementClass(ZYLMfPointOnEdge, ZYLBaseUnknown, ZYLDataExtension, MfBrep, "MechModeler");
ZYLBindInterfaceIf(ZYLIMfPointOnEdge, ZYLMfPointOnEdge, &MfIsPointOnEdge);

ZYLISpecObject_var ZYLMfCreatePointOnEdge(const ZYLISpecObject_var& iEdgeFeature, double iRatio) {
  ZYLIMfBRep_var edge(iEdgeFeature.Get());
  ZYLSpecObject* edgeFeature = iEdgeFeature ? iEdgeFeature->GetSpecObject() : nullptr;
  ZYLFeatContainer* container = edgeFeature ? edgeFeature->GetFeatContainer() : nullptr;
  ZYLMfBRepName name;
  if (!edge || !container || !ZYLMfParseBRepName(edge->GetPrintableName().ConvertToChar(), name))
    return ZYLISpecObject_var();
  ZYLISpecObject_var point = ZYLMfCreateBRepFeature(container, name, edge->GetBodyMode(), edge->GetBRepVersion());
  ZYLSpecObject* feature = point ? point->GetSpecObject() : nullptr;
  if (!feature) return ZYLISpecObject_var();
  feature->SetSpecObject(feature->AddAttribute(ZYLUnicodeString(ZYLMfPointEdgeAttribute), tk_specobject), edgeFeature);
  feature->SetDouble(feature->AddAttribute(ZYLUnicodeString(ZYLMfPointRatioAttribute), tk_real), iRatio);
  return point;
}

ZYLSpecObject* ZYLMfPointOnEdge::GetSpecObject() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

ZYLISpecObject_var ZYLMfPointOnEdge::GetEdgeFeature() {
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecAttribute* key = MfPointKey(feature, ZYLMfPointEdgeAttribute);
  return key ? ZYLISpecObject_var(feature->GetSpecObject(key)) : ZYLISpecObject_var();
}

double ZYLMfPointOnEdge::GetRatio() {
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecAttribute* key = MfPointKey(feature, ZYLMfPointRatioAttribute);
  return key ? feature->GetDouble(key) : 0.0;
}

HRESULT ZYLMfPointOnEdge::GetSupportEdge(ZYLEdge*& oEdge, double& oRatio) {
  oEdge = nullptr;
  oRatio = GetRatio();
  ZYLIMfBRep_var edge(GetEdgeFeature().Get());
  std::vector<ZYLCell*> cells;
  if (!edge || edge->GetCells(cells) != S_OK) return E_FAIL;
  for (ZYLCell* cell : cells)
    if ((oEdge = dynamic_cast<ZYLEdge*>(cell))) return S_OK;
  return E_FAIL;
}

HRESULT ZYLMfPointOnEdge::GetPoint(ZYLMathPoint& oPoint) {
  ZYLEdge* edge = nullptr;
  double ratio = 0;
  if (GetSupportEdge(edge, ratio) != S_OK) return E_FAIL;
  short orientation = 1;
  ZYLEdgeCurve* curve = edge->GetCurve(&orientation);
  if (!curve) return E_FAIL;
  ZYLCrvParam start, end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  const double t = start.GetParam() + ratio * (end.GetParam() - start.GetParam());
  oPoint = curve->Eval(ZYLCrvParam(t));
  return S_OK;
}

int ZYLMfPointOnEdge::IsSame(ZYLIMfPointOnEdge* iOther) {
  if (!iOther) return 0;
  ZYLIMfBRep_var mine(GetEdgeFeature().Get());
  ZYLIMfBRep_var theirs(iOther->GetEdgeFeature().Get());
  if (mine && theirs && mine->GetPrintableName() == theirs->GetPrintableName() &&
      std::fabs(GetRatio() - iOther->GetRatio()) <= RatioTolerance)
    return 1;
  ZYLMathPoint first, second;
  if (GetPoint(first) != S_OK || iOther->GetPoint(second) != S_OK) return 0;
  ZYLSpecObject* feature = GetSpecObject();
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  const double resolution = factory ? factory->GetResolution() : 1e-3;
  return first.DistanceTo(second) < resolution ? 1 : 0;
}
