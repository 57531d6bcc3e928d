// The bounding edge's answers that depend on its edge domain: the face,
// loop or wire it lies in, the gaps of its ring, its ends in the domain's
// direction, the shells around it, its orientations against the material,
// the class, the shared skin and the adjacent edge, and the choice of its
// support among the curves of its class's edge curve.
//
// Orientations are ZYLSubdBoolean values composed by ZYLSubdOrientationProduct
// (2, unset, absorbs). Failures raise ZYLSubdInternalError with the ids
// written at each operation in ZYLSubdEdge.h.
#include <cstdint>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLSubdBoundingEdgeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingEdge";

[[noreturn]] void ZYLSubdBoundingEdgeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdBoundingEdgeSource, line);
}

// The orientation of curve within edge: 1 for the edge curve itself, its
// component's orientation (1 or -1) for a component, 0 for another curve.
short ZYLSubdBoundingEdgeOrientationIn(ZYLEdgeCurve* edge, ZYLCurve* curve) {
  if (!edge || !curve) return 0;
  if (curve == edge) return 1;
  return edge->GetOrientation(curve);
}

// The walk from edge along the ring (forward or backward) to the first
// edge without parametric support; null back at edge. A ring that does not
// come back to edge raises 0x2000d.
ZYLSubdBoundingEdge* ZYLSubdBoundingEdgeFirstGap(const ZYLSubdBoundingEdge* edge, bool forward, int line) {
  const auto step = [forward](const ZYLSubdBoundingEdge* e) {
    return forward ? e->GetNextInEdgeDomain() : e->GetPreviousInEdgeDomain();
  };
  ZYLSubdBoundingEdge* reached = step(edge);
  if (!reached) ZYLSubdBoundingEdgeRaise(ZYLSubdErrAbort, line);
  // A ring closing on itself away from edge meets a marked edge again: the
  // mark moves on after 1, 2, 4... steps, so the walk takes no memory and
  // stops within twice the ring's length. The edges walked past the first
  // one met twice were all checked before, so the answer is that of a walk
  // stopping there.
  const ZYLSubdBoundingEdge* mark = edge;
  size_t sinceMark = 0;
  size_t markEvery = 1;
  while (reached != edge) {
    if (!reached || reached == mark) ZYLSubdBoundingEdgeRaise(ZYLSubdErrAbort, line + 1);
    if (!reached->HasParametricSupport()) return reached;
    if (++sinceMark == markEvery) {
      mark = reached;
      sinceMark = 0;
      markEvery *= 2;
    }
    reached = step(reached);
  }
  return nullptr;
}

}  // namespace

short ZYLSubdBooleanToZYLOrientation(ZYLSubdBoolean value) {
  switch (value) {
    case ZYLSubdTrue: return 1;
    case ZYLSubdFalse: return -1;
    case ZYLSubdUndetermined: return 2;
    default: ZYLSubdBoundingEdgeRaise(ZYLSubdErrInvalidBoolean, 95);
  }
}

ZYLSubdBoundingEdge::~ZYLSubdBoundingEdge() {
  if (Body().edgeDomain) SetEdgeDomain(nullptr);
  _previous = nullptr;
  _next = nullptr;
}

void ZYLSubdBoundingEdge::Isolate() {
  // Checked first: a refused isolation changes nothing.
  if (Body().edgeDomain) Raise(ZYLSubdErrAbort, 3700);
  ZYLSubdEdge::Isolate();
}

ZYLSubdFace* ZYLSubdBoundingEdge::RetrieveFace() const {
  ZYLCXEdgeDomain* const domain = Body().edgeDomain;
  return domain ? domain->RetrieveFace() : nullptr;
}

ZYLCXEdgeDomain* ZYLSubdBoundingEdge::RetrieveLoop() const {
  if (!Body().edgeDomain) return nullptr;
  if (!Body().edgeDomain->IsLoop()) Raise(ZYLSubdErrAbort, 3701);
  return Body().edgeDomain;
}

ZYLCXEdgeDomain* ZYLSubdBoundingEdge::RetrieveWire() const {
  if (!Body().edgeDomain) return nullptr;
  if (!Body().edgeDomain->IsWire()) Raise(ZYLSubdErrAbort, 3702);
  return Body().edgeDomain;
}

ZYLSubdBoundingEdge* ZYLSubdBoundingEdge::GetPreviousGapInEdgeDomain() const {
  return ZYLSubdBoundingEdgeFirstGap(this, false, 3703);
}

ZYLSubdBoundingEdge* ZYLSubdBoundingEdge::GetNextGapInEdgeDomain() const {
  return ZYLSubdBoundingEdgeFirstGap(this, true, 3705);
}

void ZYLSubdBoundingEdge::RetrieveLimitsVsEdgeDomain(ZYLSubdBoundingVertex** first,
                                                     ZYLSubdBoundingVertex** second) const {
  const short orientation = GetOriVsEdgeDomain();
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) Raise(ZYLSubdErrInvalidBoolean, 3707);
  const bool along = orientation == ZYLSubdTrue;
  if (first) *first = along ? GetStart() : GetEnd();
  if (second) *second = along ? GetEnd() : GetStart();
}

void ZYLSubdBoundingEdge::RetrieveFutureAdjacent(ZYLSubdEdge* a, ZYLSubdEdge* b, ZYLSubdArrayEdgeCurveP* curves) {
  if (!curves) Raise(ZYLSubdErrAbort, 3708);
  ZYLCXShell* const shell = GetParameters()->GetActiveShell();
  ZYLCXCell* const cell = GetClass();
  if (!shell || !cell) return;
  const ZYLSubdArrayMemOccurenceP* occurrences = cell->GetOccurences();
  for (int32_t i = 0; occurrences && i < occurrences->GetCount(); ++i) {
    auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>((*occurrences)[i]);
    if (!curve || curve == a || curve == b) continue;
    ZYLCXShell *left = nullptr, *right = nullptr;
    curve->RetrieveShells(left, right);
    if (left == shell || right == shell) curves->Add(curve);
  }
}

ZYLCXShell* ZYLSubdBoundingEdge::RetrieveCommonShellIfExists(ZYLSubdBoundingEdge* other) {
  ZYLSubdFace* const mine = RetrieveFace();
  ZYLSubdFace* const its = other ? other->RetrieveFace() : nullptr;
  ZYLSubdBoundingFace* const a = mine ? mine->IsBoundingFace() : nullptr;
  ZYLSubdBoundingFace* const b = its ? its->IsBoundingFace() : nullptr;
  ZYLCXShell* shell = nullptr;
  if (!a || !b || a->RetrieveCommonShell(b, shell) < 1 || !shell) Raise(ZYLSubdErrAbort, 3709);
  return shell;
}

ZYLSubdBoundingEdge* ZYLSubdBoundingEdge::RetrieveCommonEdgeInBinomial(ZYLSubdBoundingEdge* a, ZYLSubdBoundingEdge* b,
                                                                       ZYLSubdBoundingEdge* c) {
  if (this == b || this == c) return this;
  if (a && (a == b || a == c)) return a;
  return nullptr;
}

ZYLCXShell* ZYLSubdBoundingEdge::RetrieveMonomeShell(ZYLCXShell* shell) {
  ZYLCXShell *left = nullptr, *right = nullptr;
  RetrieveShells(left, right);
  if (left && right) {
    if (!shell || (shell != left && shell != right)) Raise(ZYLSubdErrAbort, 3710);
    return shell;
  }
  if (left || right) return left ? left : right;
  Raise(ZYLSubdErrAbort, 3711);
}

ZYLSubdBoolean ZYLSubdBoundingEdge::NeedReport() {
  const ZYLSubdBoolean touched = IsTouched();
  if (touched != ZYLSubdFalse) return touched;
  // An end without an adjacent vertex (a wire's free end) has nothing to
  // report from.
  const auto adjacentTouched = [](ZYLSubdBoundingVertex* end) {
    ZYLSubdBoundingVertex* adjacent = end ? end->GetAdjacentVertex() : nullptr;
    return adjacent ? adjacent->IsTouched() : ZYLSubdFalse;
  };
  const ZYLSubdBoolean start = adjacentTouched(GetStart());
  return start == ZYLSubdFalse ? adjacentTouched(GetEnd()) : start;
}

ZYLSubdBoolean ZYLSubdBoundingEdge::IsMultiConfusedReference() {
  ZYLSubdEdge* const confused = GetConfusedEdge();
  if (!confused) return ZYLSubdFalse;
  // A confusion-limit edge is a reference; an intersection edge answers
  // through its twin (or, alone, its edge curves); other kinds answer
  // nothing.
  if (dynamic_cast<ZYLSubdConfusionLimitEdge*>(confused)) return ZYLSubdTrue;
  if (confused->IsIE() == ZYLSubdTrue) return static_cast<ZYLSubdIntersectionEdge*>(confused)->_IsMultiConfusedReference();
  NotProvided(3713);
}

ZYLSubdBoolean ZYLSubdBoundingEdge::DetectLogicalFlatten(ZYLSubdBoundingEdge* other) {
  if (!other) Raise(ZYLSubdErrAbort, 3714);
  ZYLSubdBoundingVertex* const ends[4] = {GetStart(), GetEnd(), other->GetStart(), other->GetEnd()};
  ZYLCXCell* cells[4] = {};
  for (int i = 0; i < 4; ++i) {
    cells[i] = ends[i] ? ends[i]->GetClass() : nullptr;
    if (!cells[i]) Raise(ZYLSubdErrAbort, 3715);
  }
  const bool same = (cells[0] == cells[2] && cells[1] == cells[3]) || (cells[0] == cells[3] && cells[1] == cells[2]);
  return same ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLSubdStatus ZYLSubdBoundingEdge::AdjacentDisconnectInterior(ZYLSubdArrayOccurenceP* results) {
  return DisconnectInterior(results);
}

void ZYLSubdBoundingEdge::AdjacentDisconnectBoundary() {
  if (GetSubdDebug()->GetCheck()) CheckVerticesCoupling(RetrieveAdjacentRelativeOri());
  DisconnectBoundary();
}

ZYLSubdBoolean ZYLSubdBoundingEdge::IsLeft() {
  ZYLSubdBoolean a = RetrieveOriVsMaterial();
  ZYLCXEdgeDomain* const loop = ReturnLoop();
  if (ZYLSubdFace* face = loop ? loop->RetrieveFace() : nullptr)
    a = ZYLSubdOrientationProduct(a, face->RetrieveOriVsMaterial());
  return ZYLSubdOrientationProduct(a, GetOriVsClass());
}

ZYLSubdBoolean ZYLSubdBoundingEdge::RetrieveOriClassVsIS() {
  const ZYLSubdBoolean a = RetrieveOriVsMaterial();
  ZYLCXEdgeDomain* const loop = RetrieveLoop();
  if (!loop) Raise(ZYLSubdErrAbort, 3717);
  ZYLSubdFace* const face = loop->RetrieveFace();
  ZYLSubdBoundingFace* const bounding = face ? face->IsBoundingFace() : nullptr;
  if (!bounding) Raise(ZYLSubdErrAbort, 3718);
  return ZYLSubdOrientationProduct(ZYLSubdOrientationProduct(a, bounding->GetOriVsShared()), GetOriVsClass());
}

ZYLSubdBoolean ZYLSubdBoundingEdge::RetrieveAdjacentRelativeOri() {
  ZYLCXShell* const shell = GetParameters()->GetActiveShell();
  if (!shell) Raise(ZYLSubdErrAbort, 3719);
  ZYLSubdEdgeCurve* const adjacent =
      IsEdgeCurve() == ZYLSubdTrue ? static_cast<ZYLSubdEdgeCurve*>(this)->GetAdjacentEdge(shell, 0) : nullptr;
  ZYLCXEdgeDomain* const loop = ReturnLoop();
  if (!adjacent || !loop) Raise(ZYLSubdErrLinkBroken, 3720);
  ZYLCXEdgeDomain* const itsLoop = adjacent->ReturnLoop();
  if (!itsLoop) Raise(ZYLSubdErrLinkBroken, 3721);
  const ZYLSubdBoolean domains = ZYLSubdOrientationProduct(GetOriVsEdgeDomain(), adjacent->GetOriVsEdgeDomain());
  const ZYLSubdBoolean federators = ZYLSubdOrientationProduct(loop->RetrieveOriVs3DFederator(),
                                                              itsLoop->RetrieveOriVs3DFederator());
  const ZYLSubdBoolean product = ZYLSubdOrientationProduct(domains, federators);
  return product == ZYLSubdUnset ? ZYLSubdUnset : static_cast<ZYLSubdBoolean>(-product);
}

void ZYLSubdBoundingEdge::OptimizeGeometricalSupport(ZYLSubdBoundingEdge* other) {
  if (!other) Raise(ZYLSubdErrAbort, 3722);
  ZYLPCurve* mine = nullptr;
  ZYLPCurve* its = nullptr;
  if (FindPCurvesOnSameSurface(other, &mine, &its) != ZYLSubdTrue) return;
  ChangeGeometricalSupport(mine);
  other->ChangeGeometricalSupport(its);
}

void ZYLSubdBoundingEdge::OptimizeGeometricalSupport(ZYLSubdBoundingFace* face) {
  auto* cell = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!cell || !face) Raise(ZYLSubdErrAbort, 3723);
  ZYLSurface* const surface = face->RetrieveSurface();
  ZYLEdgeCurve* const curve = cell->GetCurve(nullptr);
  for (int i = 1; curve && i <= curve->GetNumberOfCurves(); ++i)
    if (auto* pcurve = dynamic_cast<ZYLPCurve*>(curve->GetCurve(i)); pcurve && pcurve->GetSurface() == surface) {
      ChangeGeometricalSupport(pcurve);
      return;
    }
}

void ZYLSubdBoundingEdge::ResetBoundingBox() {
  ZYLSubdEdge::ResetBoundingBox();
  if (ZYLCXEdgeDomain* domain = RetrieveEdgeDomain()) domain->UseBoxReset();
}

void ZYLSubdBoundingEdge::ChangeGeometricalSupport(ZYLCurve* curve) {
  ZYLCurve* const old = GetSupportCurve();
  if (curve == old) return;
  short orientation = ZYLSubdUnset;
  ZYLEdgeCurve* const edge = RetrieveEdgeCurve(&orientation);
  const int product = ZYLSubdBoundingEdgeOrientationIn(edge, old) * ZYLSubdBoundingEdgeOrientationIn(edge, curve);
  if (product != 1) return;
  SetSupportCurve(curve);
  ResetBoundingBox();
}

void ZYLSubdBoundingEdge::RemoveAssociatedGeometry() {
  // Only a p-curve the edge stands on: one inside an edge curve (which
  // RetrievePCurve also answers) belongs to that edge curve and stays.
  if (ZYLPCurve* pcurve = ReturnPCurve()) GetFactory()->Remove(static_cast<ZYLKRNObject*>(pcurve), 0);
}

void ZYLSubdBoundingEdge::_RetrieveLeftRight(ZYLSubdArrayOccurenceP* faces, ZYLSubdBoundingEdge** left,
                                             ZYLSubdBoundingEdge** right, int) {
  // A confusion-limit edge's class is its limit's.
  ZYLCXCell* const cell = RetrieveClass();
  if (!cell || !faces) Raise(ZYLSubdErrAbort, 3724);
  ZYLSubdBoundingEdge* found[2] = {nullptr, nullptr};
  int count = 0;
  const ZYLSubdArrayMemOccurenceP* edges = cell->GetSubdEdges();
  for (int32_t i = 0; edges && i < edges->GetCount(); ++i) {
    auto* edge = dynamic_cast<ZYLSubdBoundingEdge*>((*edges)[i]);
    if (!edge || edge->IsEdgeCurve() != ZYLSubdTrue) continue;
    ZYLSubdFace* const face = edge->RetrieveFace();
    bool listed = false;
    for (int32_t j = 0; face && j < faces->GetCount() && !listed; ++j) listed = (*faces)[j] == face;
    if (!listed) continue;
    if (count == 2) Raise(ZYLSubdErrAbort, 3725);
    found[count++] = edge;
  }
  if (count == 0) Raise(ZYLSubdErrAbort, 3726);
  if (left) *left = found[0];
  if (right) *right = found[1];
}
