/*
 * Registers the 2D representation classes and the interface identifier, and fills and reads the
 * two containers, which keep their elements in the order added.
 */
#include "ZYL2DReps.h"

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLI2DGeoVisu, {0x3a8c5e21, 0x6b0f, 0x4d2a, {0x8e, 0x51, 0x07, 0xc4, 0x9d, 0x22, 0x6a, 0x11}});

ZYLImplementClass(ZYL2DBagRep, ZYLRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClassNoCreate(ZYL2DAnnotationTextGP, ZYLGraphicPrimitive, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL2DCustomRep, ZYLRep, ZYLImplementation, "ZYLNull", "VisualReps");

ZYL2DBagRep::ZYL2DBagRep() = default;
ZYL2DBagRep::~ZYL2DBagRep() = default;

int ZYL2DBagRep::AddChild(ZYLRep* iChild) {
  if (!iChild) return 0;
  // Compares addresses, so the same object is refused while an equal but separate one is accepted.
  // The search is linear in the number of children.
  for (const ZYLHandler<ZYLRep>& child : _children)
    if (child.Get() == iChild) return 0;
  _children.emplace_back(iChild);
  return 1;
}

ZYLRep* ZYL2DBagRep::GetChild(int iIndex) const {
  // The check must precede the cast, which would turn -1 into a huge index.
  if (iIndex < 0 || iIndex >= GetChildCount()) return nullptr;
  return _children[static_cast<size_t>(iIndex)].Get();
}

ZYL2DAnnotationTextGP::ZYL2DAnnotationTextGP(const ZYL2DPoint& iPosition, const std::string& iText, int iAnchor,
                                             float iHeight, int iMode)
    : _position(iPosition), _text(iText), _anchor(iAnchor), _height(iHeight), _mode(iMode) {}

ZYL2DCustomRep::ZYL2DCustomRep() = default;
ZYL2DCustomRep::~ZYL2DCustomRep() = default;

void ZYL2DCustomRep::AddGP(ZYLGraphicPrimitive* iPrimitive, uint32_t iAttribute1, uint32_t iAttribute2) {
  // A null primitive is ignored. Unlike AddChild, repeats are kept, so one primitive can appear
  // with different attribute words.
  if (iPrimitive) _gps.push_back({ZYLHandler<ZYLGraphicPrimitive>(iPrimitive), iAttribute1, iAttribute2});
}
