/*
 * Makes and evaluates points stored as a feature with two attributes, an edge feature and a ratio.
 * Creation from a position first turns it into a ratio with ZYLMfRatioOnEdge, then uses the ratio
 * overload; evaluation goes the other way, GetSupportEdge decoding the edge and GetPoint
 * evaluating its curve. The position itself is not stored, so the point is worked out again from
 * the edge's cells at each call. Both directions interpolate linearly between the curve parameters
 * of the edge's two vertices and must stay matched.
 */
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

// Condition of the interface binding below. It tests the ratio attribute alone: a feature with a
// ratio but no edge still answers the interface, and its GetSupportEdge then returns E_FAIL.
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
  // The edge's name is parsed before anything is created, so a name that cannot be parsed adds no
  // feature to the container.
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

HRESULT ZYLMfRatioOnEdge(ZYLEdge* iEdge, const ZYLMathPoint& iPoint, double& oRatio) {
  short orientation = 1;
  ZYLEdgeCurve* curve = iEdge ? iEdge->GetCurve(&orientation) : nullptr;
  if (!curve) return E_FAIL;
  ZYLCrvParam start, end;
  iEdge->GetVerticesParamsOnEdgeCurve(&start, &end);
  const double t0 = start.GetParam();
  const double t1 = end.GetParam();
  // Both vertices at one parameter: the division below would be by zero, so the ratio is set to
  // the start.
  if (t1 == t0) {
    oRatio = 0.0;
    return S_OK;
  }
  // The nearest of a few samples, then refined on the curve.
  constexpr int Samples = 32;
  // Sampling gives the refinement a start near the closest part of the curve. With t0 = 2 and t1 =
  // 10, sample 8 of 32 stands at 4; the formula also holds when t1 is less than t0.
  double best = t0;
  double bestDistance = -1.0;
  for (int i = 0; i <= Samples; ++i) {
    const double t = t0 + (t1 - t0) * i / Samples;
    const double distance = curve->Eval(ZYLCrvParam(t)).DistanceTo(iPoint);
    // The negative distance marks that no sample is held yet; on a tie the earlier sample stays.
    if (bestDistance < 0 || distance < bestDistance) bestDistance = distance, best = t;
  }
  double refined = best;
  // The refined parameter is taken only if it is no farther from the point than the sample, so a
  // failed or worse refinement costs nothing.
  if (curve->LocateParam(iPoint, best, bestDistance + 1e-9, refined) &&
      curve->Eval(ZYLCrvParam(refined)).DistanceTo(iPoint) <= bestDistance)
    best = refined;
  const double ratio = (best - t0) / (t1 - t0);
  // LocateParam is not given the edge's bounds, so its answer may fall beyond a vertex; clamping
  // brings it back to the nearer end.
  oRatio = ratio < 0.0 ? 0.0 : ratio > 1.0 ? 1.0 : ratio;
  return S_OK;
}

ZYLISpecObject_var ZYLMfCreatePointOnEdge(const ZYLISpecObject_var& iEdgeFeature, const ZYLMathPoint& iPoint) {
  ZYLIMfBRep_var brep(iEdgeFeature.Get());
  std::vector<ZYLCell*> cells;
  if (!brep || brep->GetCells(cells) != S_OK) return ZYLISpecObject_var();
  // Stops at the first edge that yields a ratio; distances are not compared between edges.
  for (ZYLCell* cell : cells) {
    double ratio = 0.0;
    if (auto* edge = dynamic_cast<ZYLEdge*>(cell); edge && ZYLMfRatioOnEdge(edge, iPoint, ratio) == S_OK)
      return ZYLMfCreatePointOnEdge(iEdgeFeature, ratio);
  }
  return ZYLISpecObject_var();
}

// Null when the extended object is no ZYLSpecObject. MfPointKey accepts that null, so the two
// getters below need no test of their own.
ZYLSpecObject* ZYLMfPointOnEdge::GetSpecObject() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

ZYLISpecObject_var ZYLMfPointOnEdge::GetEdgeFeature() {
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecAttribute* key = MfPointKey(feature, ZYLMfPointEdgeAttribute);
  return key ? ZYLISpecObject_var(feature->GetSpecObject(key)) : ZYLISpecObject_var();
}

// A missing attribute reads as 0.0, which a caller cannot tell from a point at the edge's start.
double ZYLMfPointOnEdge::GetRatio() {
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecAttribute* key = MfPointKey(feature, ZYLMfPointRatioAttribute);
  return key ? feature->GetDouble(key) : 0.0;
}

HRESULT ZYLMfPointOnEdge::GetSupportEdge(ZYLEdge*& oEdge, double& oRatio) {
  // Both outputs are written before anything can fail: on E_FAIL the edge is null while the ratio
  // still holds the stored value.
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
  // The inverse of ZYLMfRatioOnEdge: parameters 2 and 10 with ratio 0.25 give 4.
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
  // Names differ yet positions may agree, as for the end of one edge and the start of the next at
  // a shared vertex, so the evaluated points decide.
  ZYLMathPoint first, second;
  if (GetPoint(first) != S_OK || iOther->GetPoint(second) != S_OK) return 0;
  ZYLSpecObject* feature = GetSpecObject();
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  // The fallback serves a point whose part or geometric container cannot be reached.
  const double resolution = factory ? factory->GetResolution() : 1e-3;
  return first.DistanceTo(second) < resolution ? 1 : 0;
}

ZYLISpecObject_var ZYLIMfBRepFactory::CreatePointOnEdge(const ZYLISpecObject_var& iEdgeFeature,
                                                        const ZYLMathPoint& iPoint) {
  return ZYLMfCreatePointOnEdge(iEdgeFeature, iPoint);
}

ZYLISpecObject_var ZYLIMfBRepFactory::CreatePointOnEdge(const ZYLISpecObject_var& iEdgeFeature, double iRatio) {
  return ZYLMfCreatePointOnEdge(iEdgeFeature, iRatio);
}
