#include "ZYLPrtPatternPreview.h"

#include <cstdint>
#include <memory>

#include "ZYL4x4Matrix.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIVisu.h"
#include "ZYLMathTransformation.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtPattAdapters.h"
#include "ZYLSpecObject.h"
#include "ZYLPrtModifyPatternCommand.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLReps.h"

namespace {
constexpr int kPreviewColour = 247;
// The instances inherit from the root; the root, as the commands show it
// (mode 0), highlights and passes its modes down.
constexpr int kInstanceInheritance = 80;
constexpr int kRootHighlight = 1;
constexpr int kRootInheritance = 16;
constexpr int kAllEdgesUpTo = 20;
// The axis arrow: length, head size and mode, its attribute words.
constexpr int kArrowLength = 15;
constexpr int kArrowHead = 3;
constexpr int kArrowMode = 0;
constexpr uint32_t kArrowAttribute1 = 0xfb014300;
constexpr uint32_t kArrowAttribute2 = 0xff;

// The body the item's copies show: the one the pattern copies (a
// feature's own shape, not its result with what came before it; a body's
// result; for an item that is itself a pattern the union down its chain
// of items, made on the part's geometry). Without the part's geometry: its
// own body value, else (a body) the result of its last feature, else its
// result as a geometrical element.
ZYLBody* ItemBody(const ZYLIPrtPattern_var& iPattern, const ZYLISpecObject_var& iItem) {
  if (!iItem) return nullptr;
  ZYLISpecObject_var feature(iPattern.Get());
  ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
  ZYLIPrtContainer_var parts(container.Get());
  if (ZYLGeoFactory* factory = parts ? parts->GetGeometricContainer() : nullptr)
    if (ZYLBody* copied = ZYLPrtPatternCopiedBodyToRead(feature, factory)) return copied;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(iItem->GetImplementationValue("ZYLBody"));
  if (bodies && bodies->Size() > 0)
    if (auto* body = dynamic_cast<ZYLBody*>((*bodies)[1].Get())) return body;
  ZYLBaseUnknown* holder = iItem.Get();
  if (ZYLIMechanicalTool_var tool{iItem.Get()})
    if (ZYLSpecObject* last = tool->GetLastFeature()) holder = static_cast<ZYLBaseUnknown*>(last);
  ZYLIGeometricalElement_var geometric(holder);
  return geometric ? geometric->GetBodyResult() : nullptr;
}

}  // namespace

ZYLPrtPatternAxis::ZYLPrtPatternAxis(int iNumber, int iReversible) : _number(iNumber), _reversible(iReversible) {
  ZYLPrtPatternTrace("ZYLPrtPatternAxis::ZYLPrtPatternAxis");
}

void ZYLPrtPatternAxis::NoShow() { SetVisibility(0); }

void ZYLPrtPatternAxis::SetDirection(const ZYLMathDirection& iDirection) {
  _direction = iDirection;
  SetVisibility(1);
}

void ZYLPrtPatternAxis::SetOrigin(const ZYLMathPoint& iOrigin) {
  _origin = iOrigin;
  SetVisibility(1);
}

void ZYLPrtPatternAxis::Click() {
  _click = _click ? 0 : 1;
  if (!_reversible) return;
  if (_number == 1)
    Send(new ZYLPrtAxisRevNotification);
  else
    Send(new ZYLPrtAxisRev2Notification);
  _direction = ZYLMathDirection(-_direction.GetX(), -_direction.GetY(), -_direction.GetZ());
}

ZYL3DRep* ZYLPrtPatternAxis::BuildSpec3DRep() {
  ZYLPrtPatternTrace("ZYLPrtPatternAxis::BuildSpec3DRep");
  const ZYLMathPointf origin(float(_origin.GetX()), float(_origin.GetY()), float(_origin.GetZ()));
  const ZYLMathVectorf direction(float(_direction.GetX()), float(_direction.GetY()), float(_direction.GetZ()));
  auto* rep = new ZYL3DCustomRep;
  auto* arrow = new ZYL3DFixedArrowGP(origin, direction, kArrowLength, kArrowHead, kArrowMode);
  if (_number == 1 || _number == 2) arrow->AssociateText(_number == 1 ? "1" : "2");
  rep->AddGP(arrow, kArrowAttribute1, kArrowAttribute2);
  arrow->Release();
  rep->SetBoundingElement(ZYL3DBoundingSphere(origin, 0.0f, kArrowLength));
  return rep;
}

void ZYLPrtPatternAxis::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtPatternTrace("ZYLPrtPatternAxis::ActivateMan");
  Click();
}

ZYLPrtPatternPreview::ZYLPrtPatternPreview() : ZYLPrtObjectAgent(ZYL3DManipulator::ManipulationStyle(0),
                                                                 ZYL3DManipulator::ManipulationStyle(0),
                                                                 "ZYLPrtObjectAgent") {}

ZYLPrtPatternPreview::~ZYLPrtPatternPreview() { SetVisibility(0); }

ZYL3DRep* ZYLPrtPatternPreview::BuildSpec3DRep() {
  ZYLPrtUITraceEntry("ZYLPrtPatternPreview::BuildSpec3DRep");
  auto* root = new ZYL3DBagRep;
  _drawn = 0;
  if (!_pattern) return root;
  auto* shape = new ZYL3DBagRep;
  // The item's edges, all of them up to 20, else the sharp ones: one shape
  // bag every instance shares under its own matrix.
  _shapeEdges = 0;
  if (ZYLBody* body = ItemBody(_pattern, _pattern->GetItem())) {
    ZYLListPtrZYLCell edges;
    body->GetAllCells(edges, 1);
    const bool all = edges.Size() <= kAllEdgesUpTo;
    for (ZYLCell* edge : edges) {
      if (!all && !ZYLPrtSharpnessOf(static_cast<ZYLEdge*>(edge), body)) continue;
      ZYLI3DGeoVisu_var visu(static_cast<ZYLBaseUnknown*>(edge));
      // The edge's own representation, shared by the bag.
      ZYLRep* rep = visu ? visu->GetRep() : nullptr;
      if (!rep) continue;
      shape->AddChild(rep);
      ++_shapeEdges;
    }
  }
  std::unique_ptr<ZYLMathGridOfVectors> grid(_pattern->GetPositions());
  ZYLISpecObject_var siteFeature = _pattern->GetSite();
  // The states read once: a lookup per instance, not a scan.
  const ZYLPrtSiteTriples states(siteFeature.Get());
  ZYLIPrtSite_var site(siteFeature.Get());
  if (grid)
    for (int j = 0; j < grid->GetSecondSize(); ++j)
      for (int i = 0; i < grid->GetFirstSize(); ++i) {
        const ZYLMathVector& v = grid->Get(i, j);
        ZYLMathTransformation extra;
        const int hasExtra = _pattern->GetInstanceRotation(extra, i, j);
        if (v.GetX() == 0.0 && v.GetY() == 0.0 && v.GetZ() == 0.0 && !hasExtra) continue;
        int s = states.IsValid() ? states.GetState(i, j) : site ? site->GetState(i, j) : -1;
        if (s == 3) s = 1;
        if (_mode == 0 && s == 1) s = -1;
        if (s == 0) continue;
        ZYLMathTransformation t;
        t.SetVector(v);
        if (hasExtra) t = t * extra;
        auto* child = new ZYL3DBagRep;
        child->AddChild(shape);
        child->SetMatrix(ZYL4x4Matrix(t));
        child->SetColor(kPreviewColour);
        child->SetInheritanceMode(kInstanceInheritance);
        root->AddChild(child);
        child->Release();
        ++_drawn;
      }
  shape->Release();
  if (_mode == 0) {
    root->SetHighlightMode(kRootHighlight, 0);
    root->SetInheritanceMode(kRootInheritance);
  }
  return root;
}
