#include "ZYLReps.h"

#include "ZYLMetaClass.h"
#include "ZYLSlotHash.h"

#include <algorithm>
#include <cmath>

ZYLImplementClass(ZYLRep, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DRep, ZYLRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DBagRep, ZYL3DRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DPointRep, ZYL3DRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DLineRep, ZYL3DRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DArcCircleRep, ZYL3DRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL2DImagePixelRep, ZYLRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLGraphicPrimitive, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClassNoCreate(ZYL3DFixedArrowGP, ZYLGraphicPrimitive, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClassNoCreate(ZYL3DAnnotationTextGP, ZYLGraphicPrimitive, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClassNoCreate(ZYL3DMarkerGP, ZYLGraphicPrimitive, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DCustomRep, ZYL3DRep, ZYLImplementation, "ZYLNull", "VisualReps");

namespace {

constexpr int kColorMax = 255;

// The sphere around a set of points (centre of the box, radius to the
// farthest point).
ZYL3DBoundingSphere AroundPoints(const std::vector<ZYLMathPointf>& iPoints) {
  if (iPoints.empty()) return {};
  float lo[3] = {iPoints[0][0], iPoints[0][1], iPoints[0][2]};
  float hi[3] = {lo[0], lo[1], lo[2]};
  for (const auto& p : iPoints)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  ZYLMathPointf center((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2);
  float radius = 0.0f;
  for (const auto& p : iPoints) radius = std::max(radius, center.DistanceTo(p));
  return {center, radius};
}

}  // namespace

ZYLRep::ZYLRep() = default;
ZYLRep::~ZYLRep() = default;

void ZYLRep::SetColorRGBA(int iRed, int iGreen, int iBlue, int iAlpha) {
  auto clamp = [](int v) { return std::clamp(v, 0, kColorMax); };
  _color = {clamp(iRed), clamp(iGreen), clamp(iBlue), clamp(iAlpha)};
}

ZYL3DBagRep::ZYL3DBagRep() = default;
ZYL3DBagRep::~ZYL3DBagRep() = default;

namespace {

constexpr uintptr_t kZYLRepsFreeSlot = 0;
constexpr uintptr_t kZYLRepsLeftSlot = 1;  // never an object's address
constexpr size_t kZYLRepsFirstCapacity = 16;

}  // namespace

bool ZYL3DBagRep::IsChild(const ZYLRep* iChild) const {
  if (_present.empty()) return false;
  const auto key = reinterpret_cast<uintptr_t>(iChild);
  const size_t mask = _present.size() - 1;
  for (size_t slot = ZYLSlotOfKey(key, mask);; slot = (slot + 1) & mask) {
    if (_present[slot] == key) return true;
    if (_present[slot] == kZYLRepsFreeSlot) return false;
  }
}

void ZYL3DBagRep::Rehash(size_t iCapacity) {
  std::vector<uintptr_t> old;
  old.swap(_present);
  _present.assign(iCapacity, kZYLRepsFreeSlot);
  _presentUsed = 0;
  for (uintptr_t key : old)
    if (key != kZYLRepsFreeSlot && key != kZYLRepsLeftSlot) Enter(reinterpret_cast<const ZYLRep*>(key));
}

void ZYL3DBagRep::Enter(const ZYLRep* iChild) {
  // At most half the slots are taken, so every probe ends on a free slot.
  if ((_presentUsed + 1) * 2 > _present.size()) {
    size_t capacity = kZYLRepsFirstCapacity;
    while (capacity < (_children.size() + 1) * 4) capacity *= 2;
    Rehash(capacity);
  }
  const auto key = reinterpret_cast<uintptr_t>(iChild);
  const size_t mask = _present.size() - 1;
  size_t slot = ZYLSlotOfKey(key, mask);
  while (_present[slot] != kZYLRepsFreeSlot) slot = (slot + 1) & mask;
  _present[slot] = key;
  ++_presentUsed;
}

void ZYL3DBagRep::Leave(const ZYLRep* iChild) {
  const auto key = reinterpret_cast<uintptr_t>(iChild);
  const size_t mask = _present.size() - 1;
  for (size_t slot = ZYLSlotOfKey(key, mask); _present[slot] != kZYLRepsFreeSlot; slot = (slot + 1) & mask) {
    if (_present[slot] == key) {
      _present[slot] = kZYLRepsLeftSlot;
      return;
    }
  }
}

int ZYL3DBagRep::AddChild(ZYLRep* iChild) {
  if (!iChild || iChild == this || IsChild(iChild)) return 0;
  Enter(iChild);
  _children.emplace_back(iChild);
  return 1;
}

int ZYL3DBagRep::RemoveChild(ZYLRep* iChild) {
  if (!iChild || !IsChild(iChild)) return 0;
  auto it = std::find_if(_children.begin(), _children.end(), [iChild](const ZYLHandler<ZYLRep>& c) { return c.Get() == iChild; });
  Leave(iChild);
  _children.erase(it);
  return 1;
}

ZYLRep* ZYL3DBagRep::GetChild(int iIndex) const {
  if (iIndex < 0 || iIndex >= GetChildCount()) return nullptr;
  return _children[static_cast<size_t>(iIndex)].Get();
}

void ZYL3DBagRep::SetChildrenShowMode(int iShow) {
  for (const ZYLHandler<ZYLRep>& child : _children) child->SetShowMode(iShow, 1);
}

ZYL3DBoundingSphere ZYL3DBagRep::GetBoundingElement() const {
  if (!_sphere.IsEmpty()) return _sphere;
  std::vector<ZYL3DBoundingSphere> spheres;
  spheres.reserve(_children.size());
  for (const auto& c : _children) {
    ZYL3DBoundingSphere s = c->GetBoundingElement();
    if (!s.IsEmpty()) spheres.push_back(s);
  }
  if (spheres.empty()) return {};
  float sum[3] = {0, 0, 0};
  for (const auto& s : spheres)
    for (int k = 0; k < 3; ++k) sum[k] += s._center[k];
  const float n = static_cast<float>(spheres.size());
  ZYLMathPointf center(sum[0] / n, sum[1] / n, sum[2] / n);
  float radius = 0.0f;
  for (const auto& s : spheres) radius = std::max(radius, center.DistanceTo(s._center) + s._radius);
  return {_matrix * center, radius};
}

ZYL3DPointRep::ZYL3DPointRep(const ZYLMathPointf& iPoint, int iSymbol) : _point(iPoint), _symbol(iSymbol) {}

ZYL3DBoundingSphere ZYL3DPointRep::GetBoundingElement() const {
  return _sphere.IsEmpty() ? ZYL3DBoundingSphere(_point, 0.0f) : _sphere;
}

ZYL3DLineRep::ZYL3DLineRep(const std::vector<ZYLMathPointf>& iPoints) : _points(iPoints) {}

ZYL3DBoundingSphere ZYL3DLineRep::GetBoundingElement() const {
  return _sphere.IsEmpty() ? AroundPoints(_points) : _sphere;
}

ZYL3DArcCircleRep::ZYL3DArcCircleRep(const ZYLMathPointf& iCenter, const ZYLMathVectorf& iNormal, float iRadius,
                                     const ZYLMathVectorf& iAxis, float iStart, float iEnd)
    : _center(iCenter), _normal(iNormal), _radius(iRadius), _axis(iAxis), _start(iStart), _end(iEnd) {}

ZYL3DBoundingSphere ZYL3DArcCircleRep::GetBoundingElement() const {
  return _sphere.IsEmpty() ? ZYL3DBoundingSphere(_center, std::fabs(_radius)) : _sphere;
}

ZYLGraphicPrimitive::ZYLGraphicPrimitive() = default;
ZYLGraphicPrimitive::~ZYLGraphicPrimitive() = default;

ZYL3DFixedArrowGP::ZYL3DFixedArrowGP(const ZYLMathPointf& iOrigin, const ZYLMathVectorf& iDirection, int iLength,
                                     int iHeadSize, int iMode)
    : _origin(iOrigin), _direction(iDirection), _length(iLength), _head(iHeadSize), _mode(iMode) {}

ZYL3DAnnotationTextGP::ZYL3DAnnotationTextGP(const ZYLMathPointf& iPosition, const std::string& iText, int iAnchor,
                                             float iHeight, int iMode)
    : _position(iPosition), _text(iText), _anchor(iAnchor), _height(iHeight), _mode(iMode) {}

ZYL3DMarkerGP::ZYL3DMarkerGP(const std::vector<ZYLMathPointf>& iPoints, int iSymbol)
    : _points(iPoints), _symbol(iSymbol) {}

ZYL3DCustomRep::ZYL3DCustomRep() = default;
ZYL3DCustomRep::~ZYL3DCustomRep() = default;

ZYL2DImagePixelRep::ZYL2DImagePixelRep(const ZYL2DPoint& iAnchor, ZYLPixelImage* iImage, int iFlag1, int iFlag2,
                                       int iFlag3, int iFlag4)
    : _width(iImage ? iImage->GetWidth() : 0),
      _height(iImage ? iImage->GetHeight() : 0),
      _anchor(iAnchor),
      _image(iImage),
      _flags{iFlag1, iFlag2, iFlag3, iFlag4} {}
ZYL2DImagePixelRep::~ZYL2DImagePixelRep() = default;

void ZYL3DCustomRep::AddGP(ZYLGraphicPrimitive* iPrimitive, uint32_t iAttribute1, uint32_t iAttribute2) {
  if (iPrimitive) _gps.push_back({ZYLHandler<ZYLGraphicPrimitive>(iPrimitive), iAttribute1, iAttribute2});
}
