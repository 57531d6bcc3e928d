#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLDynOffsetOperators.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMetaClass.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLPoint.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtPatterns.h"
#include "ZYLPrtShellServices.h"
#include "ZYLSketch.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtUserPatt, ZYLBaseUnknown, ZYLDataExtension, "UserPattern", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtUserPatt);
ZYLBindInterface(ZYLIPrtPattern, ZYLPrtUserPatt);
ZYLBindInterface(ZYLIUserPatt, ZYLPrtUserPatt);
ZYLBindInterface(ZYLIPrtToPattern, ZYLPrtUserPatt);
ZYLBindInterface(ZYLIUpgrade, ZYLPrtUserPatt);

ZYLImplementClass(ZYLPrtSite, ZYLBaseUnknown, ZYLDataExtension, "Site", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtSite, ZYLPrtSite);

[[noreturn]] void ZYLPrtPattRaiseMissingInput(ZYLSpecObject* iFeature, const char* iSource, int iLine);

namespace {

constexpr const char* UserSource = "SolidShapingFeature\\PRTRECPATT.m\\src\\ZYLPrtUserPatt";
constexpr const char* ListSpecName = "ListSpec";
constexpr const char* StepEltName = "StepElt";
constexpr const char* PositionsName = "Posi";

void Trace(const char* iLine) { GetPrtPatternTrace().TraPutLN(iLine); }

ZYLISpecAttrAccess_var Access(ZYLSpecObject* iFeature) {
  return ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(iFeature));
}

// The point at the parameter of an edge's curve.
ZYLMathPoint EdgePoint(ZYLEdge* iEdge, double iParameter) {
  short orientation = 1;
  ZYLEdgeCurve* curve = iEdge->GetCurve(&orientation);
  ZYLCrvDerivs derivatives;
  curve->EvalUpTo(iParameter, 0, derivatives);
  return derivatives.P;
}

}  // namespace

int ZYLPrtUserPatt::Build() {
  Trace("ZYLPrtUserPatt::Build");
  if (!GetItem() || GetListSpec().empty()) ZYLPrtPattRaiseMissingInput(Feature(), UserSource, 141);
  return RunBuild();
}

int ZYLPrtUserPatt::BuildShape() {
  Trace("ZYLPrtUserPatt::BuildShape");
  RunShapeBuild();
  return 0;
}

ZYLMathGridOfVectors* ZYLPrtUserPatt::GetPositions() {
  Trace("ZYLPrtUserPatt::GetPositions");
  const std::vector<ZYLISpecObject_var> elements = GetListSpec();
  auto grid = std::make_unique<ZYLMathGridOfVectors>(1, 1);
  if (elements.empty() || !elements.front()) return grid.release();
  const ZYLMathPoint anchor = GetAnchorPoint();
  // A sketch: its points but its construction points, projected into its
  // plane.
  if (ZYLISketch_var sketch = ZYLISketch_var(elements.front().Get())) {
    ZYLMathPoint origin;
    ZYLMathVector h, v;
    sketch->GetAbsoluteAxisData(origin, h, v);
    std::vector<ZYLI2DPoint*> kept;
    for (ZYLI2DPoint* point : sketch->GetPoints())
      if (point && !point->IsConstruction()) kept.push_back(point);
    grid->Resize(1 + static_cast<int>(kept.size()), 1);
    for (size_t k = 0; k < kept.size(); ++k) {
      double u = 0, w = 0;
      kept[k]->GetCoordinates(u, w);
      const ZYLMathVector d = (origin + u * h + w * v) - anchor;
      grid->Set(static_cast<int>(k) + 1, 0, (d * h) * h + (d * v) * v);
    }
    return grid.release();
  }
  ZYLGeometry* first = ZYLPrtElementGeometry(elements.front());
  if (dynamic_cast<ZYLPoint*>(first)) {
    grid->Resize(1 + static_cast<int>(elements.size()), 1);
    for (size_t k = 0; k < elements.size(); ++k)
      if (auto* point = dynamic_cast<ZYLPoint*>(ZYLPrtElementGeometry(elements[k])))
        grid->Set(static_cast<int>(k) + 1, 0, point->GetMathPoint() - anchor);
    return grid.release();
  }
  ZYLEdge* edge = dynamic_cast<ZYLEdge*>(first);
  if (!edge) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> edges(elements.front()->GetImplementationValue("ZYLEdge"));
    if (edges && edges->Size() > 0) edge = dynamic_cast<ZYLEdge*>(static_cast<ZYLBaseUnknown*>((*edges)[1]));
  }
  if (edge) {
    const int copies = std::max(GetNbCopy(), 0);
    grid->Resize(1 + copies, 1);
    if (GetStepElt() || copies == 0) return grid.release();
    ZYLCrvParam start, end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    const double t0 = start.GetParam(), t1 = end.GetParam();
    // One copy sits at the first vertex: no spacing to divide.
    const double delta = copies > 1 ? (t1 - t0) / (copies - 1) : 0.0;
    for (int q = 1; q <= copies; ++q) grid->Set(q, 0, EdgePoint(edge, t0 + (q - 1) * delta) - anchor);
  }
  return grid.release();
}

ZYLMathPoint ZYLPrtUserPatt::GetAnchorPoint() {
  Trace("ZYLPrtUserPatt::GetAnchorPoint");
  ZYLISpecObject_var item = GetItem();
  if (!item) return ZYLMathPoint(0, 0, 0);
  ZYLIPrtContainer_var part(Feature() ? static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()) : nullptr);
  ZYLBody* body = ItemBody(item, part ? part->GetGeometricContainer() : nullptr);
  if (!body) return ZYLMathPoint(0, 0, 0);
  if (ZYLIMechanicalTool_var(item.Get()) || ZYLIPrtPattern_var(item.Get())) {
    std::unique_ptr<ZYLDynMassProperties3D> mass(ZYLDynCreateMassProperties3D(body));
    const ZYLMathPoint centre = mass->GetCenterOfGravity();
    LetGoItemBody(item, body);
    return centre;
  }
  if (ZYLICharacteristicGeomElem_var characteristic = ZYLICharacteristicGeomElem_var(item.Get())) {
    ZYLMathPoint point;
    if (characteristic->GetAnchorPoint(point) == S_OK) return point;
  }
  if (ZYLIMechanicalCCP_var ccp = ZYLIMechanicalCCP_var(item.Get())) return ccp->GetAnchorPoint();
  return MeanOfEdgeEnds();
}

int ZYLPrtUserPatt::GetNbCopy() { return ZYLPrtPattInteger(Feature(), "NbCopy"); }
ZYLICkeParm_var ZYLPrtUserPatt::GetParmNbCopy() { return ZYLPrtPattParm(Feature(), "NbCopy"); }

std::vector<ZYLISpecObject_var> ZYLPrtUserPatt::GetListSpec() {
  std::vector<ZYLISpecObject_var> elements;
  ZYLISpecAttrAccess_var access = Access(Feature());
  if (!access || !access->TestAttrName(ListSpecName)) return elements;
  for (int i = 1; i <= access->GetListSize(ListSpecName); ++i) elements.push_back(access->GetSpecObject(ListSpecName, i));
  return elements;
}

ZYLISpecObject_var ZYLPrtUserPatt::GetStepElt() { return ZYLPrtPattFeature(Feature(), StepEltName); }

int ZYLPrtUserPatt::AddLocatingElement(const ZYLISpecObject_var& iElement) {
  Trace("ZYLPrtUserPatt::AddLocatingElement");
  ZYLISpecAttrAccess_var access = Access(Feature());
  if (!access || !access->TestAttrName(ListSpecName)) return 0;
  const std::vector<ZYLISpecObject_var> elements = GetListSpec();
  const bool sketch = iElement && iElement->IsSubTypeOf("Sketch");
  if (!elements.empty() && elements.front()) {
    if (elements.front()->IsSubTypeOf("Sketch")) {
      access->RemoveSpecObject(ListSpecName, elements.front().Get());
    } else if (!dynamic_cast<ZYLPoint*>(ZYLPrtElementGeometry(elements.front())) || sketch) {
      access->RemoveAll(ListSpecName);
    }
  }
  if (!iElement) return 1;
  if (!sketch && access->GetPosition(ListSpecName, iElement.Get()) > 0) {
    access->RemoveSpecObject(ListSpecName, iElement.Get());
    return 0;
  }
  access->SetSpecObject(ListSpecName, iElement.Get(), 0);
  return 1;
}

int ZYLPrtUserPatt::ModifyStepElt(const ZYLISpecObject_var& iElement) {
  Trace("ZYLPrtUserPatt::ModifyStepElt");
  ZYLSpecObject* feature = Feature();
  ZYLISpecAttrAccess_var access = Access(feature);
  if (!access || !access->TestAttrName(StepEltName)) return 1;
  if (ZYLISpecObject_var old = access->GetSpecObject(StepEltName, 0))
    if (ZYLIDescendants_var descendants = ZYLIDescendants_var(static_cast<ZYLBaseUnknown*>(feature)))
      descendants->RemoveChild(old);
  if (iElement)
    access->SetSpecObject(StepEltName, iElement.Get(), 0);
  else
    access->UnsetAttributeValue(StepEltName);
  return 1;
}

namespace {

std::vector<int> Triples(ZYLSpecObject* iSite) {
  std::vector<int> values;
  ZYLISpecAttrAccess_var access = Access(iSite);
  if (!access || !access->TestAttrName(PositionsName)) return values;
  std::unique_ptr<ZYLList<int>> list(access->GetListInteger(PositionsName));
  if (list)
    for (int i = 1; i <= list->Size(); ++i) values.push_back((*list)[i]);
  return values;
}

void WriteTriples(ZYLSpecObject* iSite, const std::vector<int>& iValues) {
  ZYLISpecAttrAccess_var access = Access(iSite);
  if (!access || !access->TestAttrName(PositionsName)) return;
  ZYLList<int> list;
  for (int value : iValues) list.Append(value);
  access->SetListInteger(PositionsName, list);
}

}  // namespace

void ZYLPrtSite::AddPosition(int i, int j, int iState) {
  ZYLSpecObject* site = ZYLPrtFeatureOf(this);
  std::vector<int> values = Triples(site);
  values.insert(values.end(), {i, j, iState});
  WriteTriples(site, values);
}

int ZYLPrtSite::GetState(int i, int j) {
  const std::vector<int> values = Triples(ZYLPrtFeatureOf(this));
  int state = -1;
  for (size_t t = 0; t + 2 < values.size(); t += 3)
    if (values[t] == i && values[t + 1] == j) state = values[t + 2];
  return state;
}

void ZYLPrtSite::RemovePosition(int i, int j, int) {
  ZYLSpecObject* site = ZYLPrtFeatureOf(this);
  const std::vector<int> values = Triples(site);
  std::vector<int> kept;
  for (size_t t = 0; t + 2 < values.size(); t += 3)
    if (values[t] != i || values[t + 1] != j) kept.insert(kept.end(), {values[t], values[t + 1], values[t + 2]});
  WriteTriples(site, kept);
}

void ZYLPrtSite::RemoveAllPositions() { WriteTriples(ZYLPrtFeatureOf(this), {}); }
