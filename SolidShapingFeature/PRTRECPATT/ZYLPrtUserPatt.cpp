#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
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

// The positions of a site's list of triples (i, j, state), indexed: the
// list positions (1-based, of each triple's first value) by (i, j). One
// index is kept, the last site's, and trusted while the site's time stamp
// (moved by every write of its inputs, put back by undo) and the list's
// size are those it was made or last written at; otherwise it is made
// again from one read of the list. Additions append their triple; a
// removal moves the last triple into the freed place and drops the last
// three values, so a click on a site costs the same whatever the list's
// length. Of several triples of one position the last one answers, as a
// scan of the list would (a move keeps the moved position's last state
// last).
class ZYLPrtSiteIndex {
 public:
  // The index of the site's list; null when the site has no list.
  static ZYLPrtSiteIndex* Of(ZYLSpecObject* iSite) {
    static ZYLPrtSiteIndex index;
    ZYLISpecAttrAccess_var access = Access(iSite);
    if (!access || !access->TestAttrName(PositionsName)) return nullptr;
    ZYLISpecAttrKey_var key(access->GetAttrKey(PositionsName), ZYLAdopt);
    if (!key) return nullptr;
    if (index._site != iSite || index._stamp != access->GetTimeStamp(key.Get()) ||
        index._size != access->GetListSize(key.Get()))
      index.Make(iSite, access, key);
    else
      index._access = access, index._key = key;
    return &index;
  }
  int GetState(int i, int j) const {
    const auto found = _positions.find(Key(i, j));
    if (found == _positions.end() || found->second.empty()) return -1;
    return _access->GetInteger(_key.Get(), Last(found->second) + 2);
  }
  void Add(int i, int j, int iState) {
    for (int value : {i, j, iState}) _access->SetInteger(_key.Get(), value, 0);
    _positions[Key(i, j)].push_back(_size + 1);
    Written(3);
  }
  // Every triple of the position goes.
  void Remove(int i, int j) {
    const auto found = _positions.find(Key(i, j));
    if (found == _positions.end()) return;
    std::vector<int> places = std::move(found->second);
    _positions.erase(found);
    // From the highest place down, so that each move takes a triple from
    // above every place still to free.
    std::sort(places.begin(), places.end());
    for (auto place = places.rbegin(); place != places.rend(); ++place) RemoveAt(*place);
  }

 private:
  static uint64_t Key(int i, int j) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(i)) << 32) | static_cast<uint32_t>(j);
  }
  static int Last(const std::vector<int>& iPlaces) { return *std::max_element(iPlaces.begin(), iPlaces.end()); }
  void Make(ZYLSpecObject* iSite, const ZYLISpecAttrAccess_var& iAccess, const ZYLISpecAttrKey_var& iKey) {
    _site = iSite, _access = iAccess, _key = iKey;
    _positions.clear();
    std::unique_ptr<ZYLList<int>> list(_access->GetListInteger(_key.Get()));
    _size = list ? list->Size() : 0;
    _positions.reserve(static_cast<size_t>(_size / 3));
    for (int t = 1; t + 2 <= _size; t += 3) _positions[Key((*list)[t], (*list)[t + 1])].push_back(t);
    _stamp = _access->GetTimeStamp(_key.Get());
  }
  // The triple at iPlace goes: the last triple takes its place (unless it
  // is the last), then the last three values go.
  void RemoveAt(int iPlace) {
    const int last = _size - 2;
    if (last < 1) return;
    if (iPlace != last) {
      const int i = _access->GetInteger(_key.Get(), last);
      const int j = _access->GetInteger(_key.Get(), last + 1);
      int state = _access->GetInteger(_key.Get(), last + 2);
      std::vector<int>& moved = _positions[Key(i, j)];
      std::erase(moved, last);
      // Below a triple of its own position the moved one would stop being
      // the last: that one takes its state, it takes that one's.
      if (!moved.empty() && Last(moved) > iPlace) {
        const int other = Last(moved);
        const int otherState = _access->GetInteger(_key.Get(), other + 2);
        _access->SetInteger(_key.Get(), state, other + 2);
        state = otherState;
      }
      _access->SetInteger(_key.Get(), i, iPlace);
      _access->SetInteger(_key.Get(), j, iPlace + 1);
      _access->SetInteger(_key.Get(), state, iPlace + 2);
      moved.push_back(iPlace);
    }
    for (int k = 0; k < 3; ++k) _access->RemovePosition(_key.Get(), _size - k);
    Written(-3);
  }
  void Written(int iChange) {
    _size += iChange;
    _stamp = _access->GetTimeStamp(_key.Get());
  }
  const ZYLSpecObject* _site = nullptr;
  int32_t _stamp = 0;
  int _size = -1;
  ZYLISpecAttrAccess_var _access;
  ZYLISpecAttrKey_var _key;
  std::unordered_map<uint64_t, std::vector<int>> _positions;
};

}  // namespace

void ZYLPrtSite::AddPosition(int i, int j, int iState) {
  if (ZYLPrtSiteIndex* index = ZYLPrtSiteIndex::Of(ZYLPrtFeatureOf(this))) index->Add(i, j, iState);
}

int ZYLPrtSite::GetState(int i, int j) {
  ZYLPrtSiteIndex* index = ZYLPrtSiteIndex::Of(ZYLPrtFeatureOf(this));
  return index ? index->GetState(i, j) : -1;
}

void ZYLPrtSite::RemovePosition(int i, int j, int) {
  if (ZYLPrtSiteIndex* index = ZYLPrtSiteIndex::Of(ZYLPrtFeatureOf(this))) index->Remove(i, j);
}

void ZYLPrtSite::RemoveAllPositions() {
  ZYLSpecObject* site = ZYLPrtFeatureOf(this);
  ZYLISpecAttrAccess_var access = Access(site);
  if (!access || !access->TestAttrName(PositionsName)) return;
  access->SetListInteger(PositionsName, ZYLList<int>());
}
