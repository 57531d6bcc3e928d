/*
 * Gives an object its graphic representation: GetRep builds it through BuildRep on first use and
 * hands out the same one until ModifyRep or UnreferenceRep drops it. BuildRep answers null here,
 * and while it does, the methods that need a representation answer E_FAIL. Attributes are written
 * to the top representation and reach the children of a bag through PropagateAttribut.
 */
#include "ZYLIVisu.h"

#include "ZYLMetaClass.h"
#include "ZYLPathElement.h"
#include "ZYLViewer.h"

ZYLDefineInterface(ZYLI3DGeoVisu, {0x3b7d2e57, 0x1a64, 0x4c0e, {0x8f, 0x21, 0x6d, 0x40, 0x9a, 0x12, 0x55, 0x07}});
ZYLDefineInterface(ZYLIFaceForceColor,
                   {0x3b7d2e58, 0x1a64, 0x4c0e, {0x8f, 0x21, 0x6d, 0x40, 0x9a, 0x12, 0x55, 0x08}});

ZYLImplementClass(ZYLExtIVisu, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "VisualReps");
ZYLBindInterface(ZYLI3DGeoVisu, ZYLExtIVisu);

ZYLExtIVisu::ZYLExtIVisu() = default;
ZYLExtIVisu::~ZYLExtIVisu() = default;

ZYLRep* ZYLExtIVisu::BuildRep() { return nullptr; }

HRESULT ZYLExtIVisu::SetGraphicAttribut(const ZYLGraphicAttributeSet& iAttributes) {
  ZYLRep* rep = GetRep();
  return rep ? SetGraphicAttribut(rep, iAttributes) : E_FAIL;
}

HRESULT ZYLExtIVisu::SetGraphicAttribut(ZYLRep* iRep, const ZYLGraphicAttributeSet& iAttributes) {
  if (!iRep) return E_INVALIDARG;
  // The attribute set has no alpha, so the representation's present one is passed back unchanged.
  const ZYLRepColor& alpha = iRep->GetColor();
  iRep->SetColorRGBA(static_cast<int>(iAttributes._color._red), static_cast<int>(iAttributes._color._green),
                     static_cast<int>(iAttributes._color._blue), alpha._alpha);
  iRep->SetLineType(iAttributes._lineType);
  iRep->SetThickness(iAttributes._thickness);
  iRep->SetShowMode(iAttributes._show);
  return S_OK;
}

HRESULT ZYLExtIVisu::SetGraphicMaterial(const char* iMaterial) {
  _material = iMaterial ? iMaterial : "";
  return S_OK;
}

ZYLRep* ZYLExtIVisu::GiveRep() { return GetRep(); }

// A null from BuildRep is not remembered: the next call tries again, and _builds counts that
// attempt too.
ZYLRep* ZYLExtIVisu::GetRep() {
  if (!_rep) {
    _rep = ZYLHandler<ZYLRep>(BuildRep(), ZYLAdopt);
    ++_builds;
    if (_rep) _rep->SetOwner(GetImpl(0));
  }
  return _rep.Get();
}

// The old representation is dropped before the new one is built, so after E_FAIL there is none at
// all.
HRESULT ZYLExtIVisu::ModifyRep() {
  _rep = NULL_var;
  return GetRep() ? S_OK : E_FAIL;
}

void ZYLExtIVisu::UnreferenceRep() { _rep = NULL_var; }

// Elements without a representation are skipped, so indexes in oRepPath need not match path
// positions: three elements, the second without one, give two entries. Path positions count from
// 1.
HRESULT ZYLExtIVisu::BuildRepPath(const ZYLPathElement& iPath, std::vector<ZYLRep*>& oRepPath) {
  oRepPath.clear();
  if (!GetRep()) return E_FAIL;
  for (int position = 1; position <= iPath.GetSize(); ++position) {
    ZYLI3DGeoVisu_var visu(iPath.GetElement(position));
    if (ZYLRep* rep = visu ? visu->GetRep() : nullptr) oRepPath.push_back(rep);
  }
  return S_OK;
}

HRESULT ZYLExtIVisu::BuildHighlightLook(int iMode, int iValue) {
  ZYLRep* rep = GetRep();
  if (!rep) return E_FAIL;
  rep->SetHighlightMode(iMode, iValue);
  return S_OK;
}

int ZYLExtIVisu::DecodeGraphic(const ZYLPickPath& iPick, ZYLPathElement& ioPath) {
  ZYLBaseUnknown* object = GetImpl(0);
  // IsEmpty is tested before _path is followed.
  if (iPick.IsEmpty() || !object || !iPick._path->Contains(object)) return 0;
  return SUCCEEDED(ioPath.AddChildElement(object)) ? 1 : 0;
}

std::vector<ZYLBaseUnknown_var> ZYLExtIVisu::GetChildrenList() { return {}; }

namespace {
// Each child takes the values first and then serves as the source for its own children, so a root
// thickness of 3 reaches every depth. A representation that is not a bag ends the descent. The
// highlight mode is not passed down.
void ZYLIVisuPropagate(const ZYLRep& iFrom, ZYLRep& ioRep) {
  auto* bag = dynamic_cast<ZYL3DBagRep*>(&ioRep);
  if (!bag) return;
  const ZYLRepColor& color = iFrom.GetColor();
  for (int index = 0; index < bag->GetChildCount(); ++index) {
    ZYLRep* child = bag->GetChild(index);
    child->SetColorRGBA(color._red, color._green, color._blue, color._alpha);
    child->SetLineType(iFrom.GetLineType());
    child->SetThickness(iFrom.GetThickness());
    child->SetShowMode(iFrom.GetShowMode());
    ZYLIVisuPropagate(iFrom, *child);
  }
}
}  // namespace

HRESULT ZYLExtIVisu::PropagateAttribut() {
  ZYLRep* rep = GetRep();
  if (!rep) return E_FAIL;
  ZYLIVisuPropagate(*rep, *rep);
  return S_OK;
}

HRESULT ZYLExtIVisu::VisPropertiesMigration() { return S_OK; }
