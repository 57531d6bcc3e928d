/*
 * Measures an edge against limits set on it and counts those it exceeds. The constructors record
 * the edge and up to two faces, SetMax turns a limit on, and Check collects the geometry through
 * GetObjects, measures it with ZYLEdgeCurveQuality and keeps the results. The faces are shared
 * state that must stay balanced: KeepFaces registers this attribute with each, DropFaces undoes
 * it, and KeptObjectFreed clears a pointer whose face is gone. Any change of the faces therefore
 * has to go through these methods.
 */
#include "ZYLEdgeCheckAttribute.h"

#include <cmath>
#include <memory>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXCheckUpTools.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEdgeCurveQuality.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopIterators.h"
#include "ZYLTopToolsAttr.h"

namespace {
ZYLKRNAttribute* CreateEdgeCheckAttribute() { return new ZYLEdgeCheckAttribute(); }

// Registers the attribute during static initialisation; the local static in GetAttributeDef keeps
// it to one registration, whichever call comes first.
[[maybe_unused]] const int theEdgeCheckAttributeDefinition = ZYLEdgeCheckAttribute::GetAttributeDef();
}  // namespace

const ZYLTopToolsAttrIdentifier* ZYLEdgeCheckAttribute::GetKRNAttrId() {
  static const ZYLTopToolsAttrIdentifier identifier{"ZYLEdgeCheckAttribute", "NoAppDef",
                                                    ZYLKRNStreamAttribute::GetStreamAttributeId()};
  return &identifier;
}

int ZYLEdgeCheckAttribute::GetAttributeDef() {
  static const int definition = ZYLKRNAttribute::LoadAttributeDef(GetKRNAttrId()->name, GetKRNAttrId()->application,
                                                                  GetKRNAttrId()->parentId, &CreateEdgeCheckAttribute);
  return definition;
}

ZYLEdgeCheckAttribute::ZYLEdgeCheckAttribute() : ZYLKRNStreamAttribute(GetAttributeDef()) {}

ZYLEdgeCheckAttribute::ZYLEdgeCheckAttribute(ZYLCXEdge* edge, ZYLBody* body) : ZYLEdgeCheckAttribute() {
  _edge = edge;
  if (!edge || !body) return;
  std::unique_ptr<ZYLBoundedCellsIterator> neighbours(edge->CreateBoundedCellsIterator(body));
  int found = 0;
  // Cells that are not faces are passed over. With fewer than two faces the free slots stay null,
  // and GetObjects then answers 1.
  while (neighbours && found < 2) {
    ZYLCell* cell = neighbours->Next();
    if (!cell) break;
    if (auto* face = dynamic_cast<ZYLCXFace*>(cell->GetImpl())) _faces[found++] = face;
  }
  KeepFaces();
}

ZYLEdgeCheckAttribute::ZYLEdgeCheckAttribute(ZYLCXEdge* edge, ZYLCXFace* const faces[2]) : ZYLEdgeCheckAttribute() {
  _edge = edge;
  if (faces) _faces[0] = faces[0], _faces[1] = faces[1];
  KeepFaces();
}

ZYLEdgeCheckAttribute::ZYLEdgeCheckAttribute(const ZYLEdgeCheckAttribute& other)
    : ZYLKRNStreamAttribute(GetAttributeDef()), ZYLKRNKeeper() {
  *this = other;
}

ZYLEdgeCheckAttribute& ZYLEdgeCheckAttribute::operator=(const ZYLEdgeCheckAttribute& other) {
  // Without this test, self-assignment would lose the faces, since DropFaces clears them before
  // they are copied.
  if (this == &other) return *this;
  DropFaces();
  _gapSet = other._gapSet, _angleSet = other._angleSet;
  _gapLimit = other._gapLimit, _angleLimit = other._angleLimit;
  _lastGap = other._lastGap, _lastAngle = other._lastAngle;
  _edge = other._edge;
  _faces[0] = other._faces[0], _faces[1] = other._faces[1];
  KeepFaces();
  return *this;
}

ZYLEdgeCheckAttribute::~ZYLEdgeCheckAttribute() {
  DropFaces();
  _edge = nullptr;
}

// A face present in both slots is kept twice, and DropFaces releases it twice.
void ZYLEdgeCheckAttribute::KeepFaces() {
  for (ZYLCXFace* face : _faces)
    if (face) face->Keep(this);
}

void ZYLEdgeCheckAttribute::DropFaces() {
  for (ZYLCXFace*& face : _faces) {
    if (face) face->Unkeep(this);
    // Cleared so that a second call releases nothing again.
    face = nullptr;
  }
}

void ZYLEdgeCheckAttribute::KeptObjectFreed(ZYLKRNObject* object) {
  // Only forgets the face and does not call Unkeep on an object being freed.
  for (ZYLCXFace*& face : _faces)
    if (face && static_cast<ZYLKRNObject*>(face) == object) face = nullptr;
}

void ZYLEdgeCheckAttribute::SetMax(short kind, double value) {
  if (kind == KindGap) {
    _gapLimit = std::fabs(value);
    // The flag is separate from the value, so a limit of 0 is a real limit.
    _gapSet = 1;
  } else if (kind == KindAngle) {
    _angleLimit = std::fabs(value);
    _angleSet = 1;
  }
}

int ZYLEdgeCheckAttribute::GetObjects(ZYLKRNContainer*& container, ZYLEdgeCurve*& curve, ZYLPointOnEdgeCurve*& start,
                                      ZYLPointOnEdgeCurve*& end, ZYLPCurve*& first, ZYLPCurve*& second) const {
  const auto missing = [](const ZYLKRNObject* object) { return !object || object->IsDeleted(); };
  // The output arguments are left untouched on this path, so callers must initialise them.
  if (missing(_edge) || missing(_faces[0]) || missing(_faces[1])) return 1;
  container = _edge->GetContainer();
  curve = _edge->GetCurve(nullptr);
  _edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  ZYLPCurve* pcurves[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    const short side = _edge->GetSideOnFace(_faces[k]);
    // Geometry that is not a p-curve becomes null while the answer is still 0, which is why Check
    // tests each pointer as well.
    pcurves[k] = dynamic_cast<ZYLPCurve*>(_edge->GetGeometryOnCell(_faces[k], side, nullptr));
  }
  first = pcurves[0], second = pcurves[1];
  return 0;
}

ZYLError** ZYLEdgeCheckAttribute::Check(int& count) {
  count = 0;
  // When no limit is set or some geometry is missing, the last gap and angle keep their former
  // values.
  if (!_gapSet && !_angleSet) return nullptr;
  ZYLKRNContainer* container = nullptr;
  ZYLEdgeCurve* curve = nullptr;
  ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
  ZYLPCurve *first = nullptr, *second = nullptr;
  if (GetObjects(container, curve, start, end, first, second) || !curve || !start || !end || !first || !second)
    return nullptr;
  ZYLGeoFactory factory(container, 0);
  ZYLEdgeCurveQuality quality(&factory, curve, start, end, first, second);
  if (_gapSet) {
    _lastGap = quality.GetMaxGap();
    // Strictly greater: with both limits at 0.2, a gap of 0.3 and an angle of 0.2 give a count of
    // 1.
    if (_lastGap > _gapLimit) ++count;
  }
  if (_angleSet) {
    double low = 0;
    // Only the upper end of the interval is kept and compared; low is dropped.
    quality.GetAngleInterval(low, _lastAngle);
    if (_lastAngle > _angleLimit) ++count;
  }
  return nullptr;
}

ZYLEdgeCheckAttribute* ZYLCreateCheckAttribute(ZYLCXEdge* edge, ZYLBody* body) {
  if (!edge) return nullptr;
  auto* attribute = new ZYLEdgeCheckAttribute(edge, body);
  // The edge owns the attribute from here on, so the returned pointer is for setting limits and
  // reading results, not for deleting.
  edge->PutAttribute(attribute);
  return attribute;
}

ZYLEdgeCheckAttribute* ZYLCreateCheckAttribute(ZYLCXEdge* edge, ZYLCXFace* const faces[2]) {
  if (!edge) return nullptr;
  auto* attribute = new ZYLEdgeCheckAttribute(edge, faces);
  edge->PutAttribute(attribute);
  return attribute;
}
