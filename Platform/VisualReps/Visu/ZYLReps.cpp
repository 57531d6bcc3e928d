/*
 * Implements the reps and graphic primitives, most of which simply store what their constructors
 * receive. The bag rep does the real work: it keeps its children in an ordered list and, beside
 * it, a hash table of list positions that answers whether a child is present. Each add or remove
 * changes the list first and the table second, because the table code reads child addresses back
 * through the list. Bounding spheres are computed on request: a sphere set on a rep wins,
 * otherwise one is derived from its geometry, and a bag merges those of its children.
 */
#include "ZYLReps.h"

#include "ZYLMetaClass.h"
#include "ZYLSlotHash.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

ZYLImplementClass(ZYLRep, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DRep, ZYLRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DBagRep, ZYL3DRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DPointRep, ZYL3DRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DLineRep, ZYL3DRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DArcCircleRep, ZYL3DRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL2DImagePixelRep, ZYLRep, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLGraphicPrimitive, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualReps");
// The NoCreate form is used for the primitives whose constructors cannot be called without
// arguments.
ZYLImplementClassNoCreate(ZYL3DFixedArrowGP, ZYLGraphicPrimitive, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClassNoCreate(ZYL3DAnnotationTextGP, ZYLGraphicPrimitive, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClassNoCreate(ZYL3DMarkerGP, ZYLGraphicPrimitive, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClassNoCreate(ZYL3DArcCircleGP, ZYLGraphicPrimitive, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClassNoCreate(ZYL3DLineGP, ZYLGraphicPrimitive, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYL3DCustomRep, ZYL3DRep, ZYLImplementation, "ZYLNull", "VisualReps");

namespace {

constexpr int kColorMax = 255;

// The sphere around a set of points (centre of the box, radius to the
// farthest point).
ZYL3DBoundingSphere AroundPoints(const std::vector<ZYLMathPointf>& iPoints) {
  // The default sphere has radius -1, which IsEmpty reports as empty, so a bag leaves it out of
  // its merge. A single point gives radius 0 instead, which is not empty.
  if (iPoints.empty()) return {};
  float lo[3] = {iPoints[0][0], iPoints[0][1], iPoints[0][2]};
  float hi[3] = {lo[0], lo[1], lo[2]};
  for (const auto& p : iPoints)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  // For (0,0,0), (4,0,0) and (0,2,0) the box centre is (2,1,0) and the radius is the square root
  // of 5, about 2.24.
  ZYLMathPointf center((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2);
  float radius = 0.0f;
  for (const auto& p : iPoints) radius = std::max(radius, center.DistanceTo(p));
  return {center, radius};
}

}  // namespace

ZYLRep::ZYLRep() = default;
ZYLRep::~ZYLRep() = default;

// Out-of-range components are pulled to the nearest bound: 300 is stored as 255 and -5 as 0.
void ZYLRep::SetColorRGBA(int iRed, int iGreen, int iBlue, int iAlpha) {
  auto clamp = [](int v) { return std::clamp(v, 0, kColorMax); };
  _color = {clamp(iRed), clamp(iGreen), clamp(iBlue), clamp(iAlpha)};
}

ZYL3DBagRep::ZYL3DBagRep() = default;
ZYL3DBagRep::~ZYL3DBagRep() = default;

namespace {

constexpr uint32_t kZYLRepsFreeSlot = 0;
constexpr size_t kZYLRepsFirstCapacity = 16;
// The largest table whose positions fit a 32-bit slot.
constexpr size_t kZYLRepsLargestCapacity = size_t{1} << 31;
// At most 13/16 of the slots are taken: probes end within a cache line or
// two while the slots hold part of the address, and 100,000 children fit a
// table of 2^17 slots (512 KB).
constexpr size_t kZYLRepsLoadNumerator = 13;
constexpr size_t kZYLRepsLoadDenominator = 16;
constexpr size_t kZYLRepsAllBits = ~size_t{0};

// 16 slots allow 13 children and 32 allow 26. An unallocated table of 0 slots allows 0, so the
// first child added always causes a Rehash.
size_t ZYLRepsMaxChildren(size_t iCapacity) { return iCapacity / kZYLRepsLoadDenominator * kZYLRepsLoadNumerator; }

// The child's address spread over all its bits: the low bits choose the
// slot, the high 32 bits are kept in it.
uint64_t ZYLRepsSpread(const ZYLRep* iChild) { return ZYLSlotOfKey(reinterpret_cast<uintptr_t>(iChild), kZYLRepsAllBits); }

}  // namespace

// Linear probing from the child's home slot. The loop has no other bound than a free slot, so it
// relies on the load limit keeping some slots free.
bool ZYL3DBagRep::IsChild(const ZYLRep* iChild) const {
  if (_present.empty()) return false;
  const uint64_t spread = ZYLRepsSpread(iChild);
  // The bits that hold the position in a slot are masked off here too, so both sides compare
  // alike. With 16 slots, 4 bits are the position and 28 are compared.
  const uint32_t high = static_cast<uint32_t>(spread >> 32) & ~_positionMask;
  const size_t mask = _present.size() - 1;
  for (size_t slot = spread & mask;; slot = (slot + 1) & mask) {
    const uint32_t value = _present[slot];
    if (value == kZYLRepsFreeSlot) return false;
    // The address bits are only a filter that spares most reads of the list; different children
    // may share them, so the pointer comparison decides.
    if ((value & ~_positionMask) == high && _children[(value & _positionMask) - 1].Get() == iChild) return true;
  }
}

// Takes the smallest power of two with room enough: 14 children exceed the 13 allowed in 16 slots
// and get 32. A power of two is required because size less 1 serves as the bit mask.
void ZYL3DBagRep::Rehash(size_t iMinimumCount) {
  size_t capacity = kZYLRepsFirstCapacity;
  while (ZYLRepsMaxChildren(capacity) < iMinimumCount) {
    if (capacity >= kZYLRepsLargestCapacity) throw std::length_error("ZYL3DBagRep: too many children");
    capacity *= 2;
  }
  _present.assign(capacity, kZYLRepsFreeSlot);
  _positionMask = static_cast<uint32_t>(capacity - 1);
  for (size_t i = 0; i < _children.size(); ++i) Enter(i);
}

// Needs a free slot, a current _positionMask and a child that is not yet in the table, since it
// does not look for duplicates. Storing the position plus 1 keeps a taken slot from ever equalling
// the free value 0.
void ZYL3DBagRep::Enter(size_t iPosition) {
  const uint64_t spread = ZYLRepsSpread(_children[iPosition].Get());
  const size_t mask = _present.size() - 1;
  size_t slot = spread & mask;
  while (_present[slot] != kZYLRepsFreeSlot) slot = (slot + 1) & mask;
  _present[slot] = (static_cast<uint32_t>(spread >> 32) & ~_positionMask) | static_cast<uint32_t>(iPosition + 1);
}

int ZYL3DBagRep::AddChild(ZYLRep* iChild) {
  if (!iChild || iChild == this || IsChild(iChild)) return 0;
  _children.emplace_back(iChild);
  if (_children.size() > ZYLRepsMaxChildren(_present.size()))
    Rehash(_children.size());  // places the new child too
  else
    Enter(_children.size() - 1);
  return 1;
}

// The table rejects an absent child quickly; a present one is then found by a scan of the list.
// The erase must precede Leave, which expects the renumbered list.
int ZYL3DBagRep::RemoveChild(ZYLRep* iChild) {
  if (!iChild || !IsChild(iChild)) return 0;
  auto it = std::find_if(_children.begin(), _children.end(), [iChild](const ZYLHandler<ZYLRep>& c) { return c.Get() == iChild; });
  const auto position = static_cast<size_t>(it - _children.begin());
  // The list is consistent before the child may go.
  ZYLHandler<ZYLRep> child = std::move(*it);
  _children.erase(it);
  Leave(position);
  return 1;
}

void ZYL3DBagRep::Leave(size_t iPosition) {
  // The children after the one that left moved down by one: so do their
  // positions (the low bits, which never borrow from the address bits
  // above them as each is at least 2).
  const size_t mask = _present.size() - 1;
  // The table size stands for "not found", as no slot has that index.
  size_t hole = _present.size();
  for (size_t slot = 0; slot < _present.size(); ++slot) {
    const uint32_t value = _present[slot];
    if (value == kZYLRepsFreeSlot) continue;
    // When position 2 of 5 children leaves, the slot holding 3 becomes the hole, and those holding
    // 4 and 5 become 3 and 4.
    const size_t at = (value & _positionMask) - 1;
    if (at == iPosition)
      hole = slot;
    else if (at > iPosition)
      _present[slot] = value - 1;
  }
  if (hole == _present.size()) return;
  // Empty the slot, then pull back the children after it in its run that
  // may stand there, so that every probe still meets its child before a
  // free slot.
  _present[hole] = kZYLRepsFreeSlot;
  for (size_t slot = (hole + 1) & mask; _present[slot] != kZYLRepsFreeSlot; slot = (slot + 1) & mask) {
    const uint32_t value = _present[slot];
    // This lookup is right only because the positions were renumbered above to match the closed
    // list.
    const size_t home = ZYLRepsSpread(_children[(value & _positionMask) - 1].Get()) & mask;
    // The child stays when its home lies cyclically in (hole, slot].
    const bool stays = hole <= slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
    // With 16 slots, hole 14 and slot 1, a child with home 15, 0 or 1 stays; one with home 13
    // moves to 14, as its probe would otherwise stop at the hole.
    if (stays) continue;
    _present[hole] = value;
    _present[slot] = kZYLRepsFreeSlot;
    hole = slot;
  }
}

ZYLRep* ZYL3DBagRep::GetChild(int iIndex) const {
  if (iIndex < 0 || iIndex >= GetChildCount()) return nullptr;
  return _children[static_cast<size_t>(iIndex)].Get();
}

void ZYL3DBagRep::SetChildrenShowMode(int iShow) {
  // Passing 1 makes nested bags hand the mode on to their own children.
  for (const ZYLHandler<ZYLRep>& child : _children) child->SetShowMode(iShow, 1);
}

ZYL3DBoundingSphere ZYL3DBagRep::GetBoundingElement() const {
  if (!_sphere.IsEmpty()) return _sphere;
  std::vector<ZYL3DBoundingSphere> spheres;
  spheres.reserve(_children.size());
  for (const auto& c : _children) {
    // A nested bag returns its sphere already moved by its own matrix, so each level adds just its
    // own.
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
  // Spheres at x = 0 with radius 1 and x = 4 with radius 2 give centre 2 and radius max(2 + 1, 2 +
  // 2) = 4.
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

// Covers the full circle whatever the angles. The absolute value matters because a negative radius
// would read as an empty sphere.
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

// The size is copied once, here; a null image gives 0 x 0.
ZYL2DImagePixelRep::ZYL2DImagePixelRep(const ZYL2DPoint& iAnchor, ZYLPixelImage* iImage, int iFlag1, int iFlag2,
                                       int iFlag3, int iFlag4)
    : _width(iImage ? iImage->GetWidth() : 0),
      _height(iImage ? iImage->GetHeight() : 0),
      _anchor(iAnchor),
      _image(iImage),
      _flags{iFlag1, iFlag2, iFlag3, iFlag4} {}
ZYL2DImagePixelRep::~ZYL2DImagePixelRep() = default;

// A null primitive is ignored. Unlike a bag's children, the same primitive may be added
// repeatedly, each time with its own attribute words.
void ZYL3DCustomRep::AddGP(ZYLGraphicPrimitive* iPrimitive, uint32_t iAttribute1, uint32_t iAttribute2) {
  if (iPrimitive) _gps.push_back({ZYLHandler<ZYLGraphicPrimitive>(iPrimitive), iAttribute1, iAttribute2});
}

ZYL3DArcCircleGP::ZYL3DArcCircleGP(const ZYLMathPointf& iCenter, const ZYLMathVectorf& iNormal, float iRadius,
                                   const ZYLMathVectorf& iStartDirection, float iStartAngle, float iEndAngle)
    : _center(iCenter),
      _normal(iNormal),
      _radius(iRadius),
      _start(iStartDirection),
      _startAngle(iStartAngle),
      _endAngle(iEndAngle) {}

ZYL3DLineGP::ZYL3DLineGP(const std::vector<ZYLMathPointf>& iPoints, int iCount, int iFirstMode, int iSecondMode)
    : _points(iPoints), _count(iCount), _first(iFirstMode), _second(iSecondMode) {}
