/*
 * Keeps propagation factories by name, turns the initial cells of propagation features into B-rep
 * accesses, and answers topology and orientation questions about cells of a body. A registry fills
 * itself on construction; a caller gets a part's registry from its container, finds a factory
 * there and calls Init on the propagation it creates before resolving it. The topology services
 * keep no state between calls. GetFaceProjection takes its sign from GetFaceOrientation, which on
 * a solid relies on the crossing count of MfStartsInside.
 */
#include "ZYLMfPropagation.h"

#include <memory>
#include <unordered_set>

#include "ZYLCell.h"
#include "ZYLBody.h"
#include "ZYLKRNObject.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLPCurve3D.h"
#include "ZYLIntersectionCrvBodyOperator.h"
#include "ZYLCXCell.h"
#include "ZYLError.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLSurface.h"

#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtCont.h"
#include "ZYLTopIterators.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopSharpness.h"

const char* const strMfTangencyPropagation = "MfTangencyPropagation";
const char* const strMfSharpnessPropagation = "MfSharpnessPropagation";
const char* const strMfSBWithAutomaticSecoursInits = "MfSBWithAutomaticSecoursInits";

namespace {

// A propagation whose resolution is not available yet.
class Pending : public ZYLMfPropagation {
 public:
  // Only the pointer is kept, so the name must outlive the object; the constants above last for
  // the whole program.
  explicit Pending(const char* name) : _name(name) {}
  std::vector<ZYLCell*> ResolveInitialCells() override { ZYLTopOpNotYet(_name); }

 private:
  const char* _name;
};

class PendingFactory : public ZYLIMfPropagationFactory {
 public:
  explicit PendingFactory(const char* name) : _name(name) {}
  std::unique_ptr<ZYLMfPropagation> CreatePropagation() const override { return std::make_unique<Pending>(_name); }

 private:
  const char* _name;
};

}  // namespace

ZYLDefineInterface(ZYLIMfPropagation, {0x3f0c9a62, 0x7d21, 0x4c0e, {0x9b, 0x12, 0x40, 0x6a, 0xe1, 0x5c, 0x27, 0x12}});
ZYLImplementClass(ZYLMfPropagationFeature, ZYLSpecObjectExt, ZYLDataExtension, MfPropagation, "MechModeler");
ZYLBindInterface(ZYLIMfPropagation, ZYLMfPropagationFeature);

void ZYLMfPropagationFeature::GetInitialBRep(std::vector<ZYLIBRepAccess_var>& oElements) {
  oElements.clear();
  ZYLIGeometricalElement_var scope(_reference.Get());
  // One access is made per initial cell, in the same order. ZYLAdopt hands the reference returned
  // by the decode to the handle, so no separate release is needed here.
  for (ZYLCell* cell : _initial) oElements.emplace_back(ZYLBRepDecode(cell, scope.Get()), ZYLAdopt);
}

ZYLIMfPropagFactManager* ZYLMfPropagFactManagerOf(ZYLFeatContainer* iContainer) {
  // The cast also gives null for a null container, so callers test one result for both cases.
  ZYLPrtCont* part = dynamic_cast<ZYLPrtCont*>(iContainer);
  return part ? &part->GetPropagFactManager() : nullptr;
}

// The list is copied but the cells and the body are held as plain pointers: they must stay alive
// until the propagation has been resolved.
void ZYLMfPropagation::Init(ZYLBody* iBody, const std::vector<ZYLCell*>& iInitial, const std::string& iMode) {
  _body = iBody;
  _initial = iInitial;
  _mode = iMode;
}

ZYLMfPropagFactManager::ZYLMfPropagFactManager() {
  Register(strMfTangencyPropagation, std::make_shared<PendingFactory>(strMfTangencyPropagation));
  Register(strMfSharpnessPropagation, std::make_shared<PendingFactory>(strMfSharpnessPropagation));
}

void ZYLMfPropagFactManager::Register(const std::string& iName, std::shared_ptr<ZYLIMfPropagationFactory> iFactory) {
  // A null factory unregisters the name. Replacing or erasing an entry drops the registry's share
  // of the former factory, so a pointer obtained earlier from Find may no longer be valid.
  if (iFactory) _factories[iName] = std::move(iFactory);
  else _factories.erase(iName);
}

ZYLIMfPropagationFactory* ZYLMfPropagFactManager::Find(const std::string& iName) const {
  const auto it = _factories.find(iName);
  return it == _factories.end() ? nullptr : it->second.get();
}

int ZYLMfTopoServices::GetSharpness(ZYLCell* iEdge, ZYLBody* iBody) {
  ZYLEdge* edge = dynamic_cast<ZYLEdge*>(iEdge);
  if (!edge || !iBody) return 0;
  // The first two faces of the body the edge bounds.
  std::unique_ptr<ZYLBoundedCellsIterator> faces(edge->CreateBoundedCellsIterator(iBody));
  ZYLFace* sides[2] = {nullptr, nullptr};
  int found = 0;
  // The loop stops at the second face, so an edge bounding three faces is classified by the first
  // two the iterator gives. A null iterator counts as no face.
  for (ZYLCell* cell = faces ? faces->Next() : nullptr; cell && found < 2; cell = faces->Next())
    if (ZYLFace* face = dynamic_cast<ZYLFace*>(cell)) sides[found++] = face;
  if (found < 2) return 0;
  ZYLTopSharpness sharpness;
  edge->EvalGlobalSharpness(sides[0], sides[1], sharpness);
  return sharpness.GetContinuity();
}

void ZYLMfTopoServices::GetBoundaryCells(const ZYLListPtrZYLCell& iCells, ZYLListPtrZYLCell& oBoundary) {
  // Filters duplicates within this call only; cells already in oBoundary are not looked up. Two
  // four-edged faces sharing one edge append 4 + 3 = 7 edges.
  std::unordered_set<const ZYLCell*> seen;
  for (ZYLCell* cell : iCells) {
    // A vertex has dimension 0 and nothing below it to ask for.
    if (!cell || cell->GetDimension() <= 0) continue;
    ZYLListPtrZYLCell bounding;
    cell->GetBoundingCells(bounding, static_cast<short>(cell->GetDimension() - 1));
    for (ZYLCell* boundary : bounding)
      if (boundary && seen.insert(boundary).second) oBoundary.Append(boundary);
  }
}

void ZYLMfTopoServices::GetBoundedCells(const ZYLListPtrZYLCell& iCells, ZYLBody* iBody,
                                        ZYLListPtrZYLCell& oBounded) {
  if (!iBody) return;
  std::unordered_set<const ZYLCell*> seen;
  for (ZYLCell* cell : iCells) {
    if (!cell) continue;
    std::unique_ptr<ZYLBoundedCellsIterator> bounded(cell->CreateBoundedCellsIterator(iBody));
    for (ZYLCell* up = bounded ? bounded->Next() : nullptr; up; up = bounded->Next())
      if (seen.insert(up).second) oBounded.Append(up);
  }
}

namespace {

// 1 when the half-line from the point along the direction leaves the
// body's material an odd number of times (it starts inside), 0 when an
// even number, -1 when it cannot be told. Crossings within the resolution
// of the start are the start's own face.
int MfStartsInside(ZYLGeoFactory* iFactory, ZYLBody* iBody, const ZYLMathPoint& iPoint, const ZYLMathVector& iAlong) {
  const double infinite = iFactory->GetInfinite();
  const double resolution = iFactory->GetResolution();
  ZYLLine* line = iFactory->CreateLine(iPoint, iAlong, ZYLCrvLimits(-infinite, infinite));
  // Removes the temporary line from the factory on every way out. The operator lives inside the
  // try block, so it is destroyed before the line it was given.
  struct Cleanup {
    ZYLGeoFactory* factory;
    ZYLLine* line;
    ~Cleanup() { factory->Remove(static_cast<ZYLBaseUnknown*>(line)); }
  } cleanup{iFactory, line};
  try {
    std::unique_ptr<ZYLIntersectionCrvBodyOperator> crossing(
        ZYLDynCreateIntersectionCrvBody(iFactory, line, iBody, nullptr));
    crossing->Run();
    int ahead = 0;
    crossing->BeginningPoint();
    // The line runs both ways, so crossings behind the start have negative parameters and fail
    // this test too. The parameter is scaled by the direction's length before the comparison. With
    // a resolution of 0.001 and a unit direction, crossings at -3, 0 and 5 leave one beyond 0.01:
    // odd, so inside.
    while (crossing->NextPoint())
      if (crossing->GetParam() * iAlong.Norm() > 10 * resolution) ++ahead;
    return ahead % 2;
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return -1;
  }
}

}  // namespace

int ZYLMfTopoServices::GetFaceOrientation(ZYLCell* iFace, ZYLBody* iBody) {
  auto* face = dynamic_cast<ZYLFace*>(iFace);
  short onSurface = 1;
  ZYLSurface* surface = face ? face->GetSurface(&onSurface) : nullptr;
  if (!surface) return 0;
  // The face's orientation on its surface, which the operators make point
  // out of a solid's material; on a solid, checked at the middle of the
  // face's parameter box: the surface's normal points into the material
  // when the half-line along it from there leaves the solid oddly often.
  const int outward = onSurface == -1 ? -1 : 1;
  short dimension = -1, homogeneous = 0;
  if (iBody) iBody->GetCellsHighestDimension(dimension, homogeneous, nullptr);
  auto* cxFace = dynamic_cast<ZYLCXFace*>(face->GetImpl());
  ZYLGeoFactory* factory = ZYLGeoFactoryOf(ZYLKRNObject::FromInterface(face));
  constexpr short SolidDimension = 3;
  // Without a body the dimension is still -1, so that case takes this exit as well.
  if (dimension != SolidDimension || !cxFace || !factory) return -outward;
  ZYLSurParam middle;
  try {
    cxFace->EstimateCenterParam(middle);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return -outward;
  }
  const ZYLMathVector normal = surface->EvalNormal(middle);
  if (normal.Norm() == 0) return -outward;
  // On a box's top face with the normal upwards, only the start's own crossing is met: 0, answer
  // -1. With the normal downwards, the bottom face is crossed once: answer 1. In both cases minus
  // the answer times the normal points up, out of the box.
  const int inside = MfStartsInside(factory, iBody, surface->EvalPoint(middle), normal);
  if (inside < 0) return -outward;
  return inside ? 1 : -1;
}

int ZYLMfTopoServices::GetPointInside(ZYLCell* iFace, ZYLMathPoint& ioPoint) {
  auto* face = dynamic_cast<ZYLFace*>(iFace);
  ZYLSurface* surface = face ? face->GetSurface(nullptr) : nullptr;
  auto* cxFace = face ? dynamic_cast<ZYLCXFace*>(face->GetImpl()) : nullptr;
  if (!surface || !cxFace) return 0;
  ZYLSurParam middle;
  try {
    cxFace->EstimateCenterParam(middle);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return 0;
  }
  // Written only once the middle is known, so a failure leaves the caller's point untouched.
  ioPoint = surface->EvalPoint(middle);
  return 1;
}

int ZYLMfTopoServices::GetFaceProjection(ZYLCell* iFace, const ZYLMathPoint& iPoint, ZYLBody* iBody,
                                         ZYLGeoFactory* iFactory, ZYLMathVector& ioNormal, ZYLMathVector& ioU,
                                         ZYLMathVector& ioV) {
  auto* face = dynamic_cast<ZYLFace*>(iFace);
  ZYLSurface* surface = face ? face->GetSurface(nullptr) : nullptr;
  if (!surface || !iFactory) return 0;
  ZYLSurParam foot;
  try {
    // The search runs on the whole surface, not within the face's boundary, so the foot may lie
    // outside the face.
    std::unique_ptr<ZYLDistanceMinPtSur> nearest(ZYLDynCreateDistanceMin(iFactory, iPoint, surface, 0));
    nearest->GetParam(foot);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return 0;
  }
  ZYLMathVector du, dv;
  surface->EvalFirstDeriv(foot, du, dv);
  const ZYLMathVector normal = surface->EvalNormal(foot);
  // Checked before any output is written: a degenerate point, such as a pole where one derivative
  // vanishes, would otherwise mean dividing by zero.
  if (normal.Norm() == 0 || du.Norm() == 0 || dv.Norm() == 0) return 0;
  ioNormal = normal / normal.Norm();
  // U and V are scaled separately and not made perpendicular; they keep the angle of the surface's
  // parameter lines.
  ioU = du / du.Norm();
  ioV = dv / dv.Norm();
  return -GetFaceOrientation(face, iBody);
}
