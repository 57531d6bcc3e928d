/*
 * Keeps a subdivision edge consistent with what hangs on it: its support curve, its two end
 * vertices, its class and its confused partner. The curve, the ends and the container sit in the
 * block reached through Body(), while the class and the packed flags are fields of the edge
 * itself. An end belongs to the edge only while it names the edge back, a link that LinkStart and
 * LinkEnd set and that deletion and isolation test. Orientations are held against the class, so a
 * change of one is carried to the other modifiable edges of that class. Confusing two edges first
 * settles class and orientation in UpdateClassAndOri and only then ties the two links.
 */
#include "ZYLSubdEdge.h"

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoTypes.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

// The edge's class is its last field, right before a bounding edge's next
// link; a bounding edge takes eight words (see the layout note).
static_assert(sizeof(ZYLSubdBoundingEdge) <= 64, "a use takes one cache line's worth of bytes");

ZYLCGAMEM_DEFINE_POOL(ZYLSubdEdgeBody, 300)

ZYLSubdEdgeBody* ZYLSubdEdge::NewBody() {
  auto* body = new ZYLSubdEdgeBody;
  if (!body) throw std::bad_alloc();
  return body;
}

ZYLSubdEdge::ZYLSubdEdge(ZYLCurve* curve, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) {
  // The new vertices stay in owning pointers until they are linked, so a raise from the second
  // allocation or from the curve frees them. A null curve leaves the edge without support.
  auto first = std::make_unique<ZYLSubdBoundingVertex>(start);
  auto last = std::make_unique<ZYLSubdBoundingVertex>(end);
  if (curve) SetSupportCurve(curve);
  LinkStart(first.release());
  LinkEnd(last.release());
}

ZYLSubdEdge::~ZYLSubdEdge() {
  // Neither side of a confused link may name a dead edge.
  UnlinkConfusedEdge();
  // Only the ends that name this edge are its own.
  if (Body().start && Body().start->GetEdge() == this) delete Body().start;
  // One vertex may serve as both ends; the comparison with start keeps it from being deleted
  // twice.
  if (Body().end && Body().end != Body().start && Body().end->GetEdge() == this) delete Body().end;
  SetSupportCurve(nullptr);
  ChangeClass(_class, nullptr);
  LeaveContainer(Body().container, _containerDimension);
}

void ZYLSubdEdge::Isolate() {
  // The confused edge must point back before anything is unlinked.
  if (ZYLSubdEdge* const confused = GetConfusedEdge(); confused && confused->GetConfusedEdge() != this)
    Raise(ZYLSubdErrLinkBroken, 34);
  ZYLSubdUpperDimContainer::Isolate();
  // The ends that name this edge are isolated; an isolated vertex leaves
  // its edge, but these stay the edge's own until it is deleted.
  ZYLSubdBoundingVertex* const start = Body().start;
  ZYLSubdBoundingVertex* const end = Body().end;
  if (start && start->GetEdge() == this) start->Isolate();
  // A vertex that is both ends is isolated once, through start.
  if (end && end != start && end->GetEdge() == this) end->Isolate();
  Body().start = start;
  Body().end = end;
  // Both sides: the partner must not name an edge about to go.
  UnlinkConfusedEdge();
}

void ZYLSubdEdge::SetSupportCurve(ZYLCurve* curve) {
  if (curve == Body().curve) return;
  // The new curve is held before the old one is released, so a curve that lives only through the
  // old one cannot go in between. Setting the same curve again returns early and leaves the count
  // alone.
  if (curve) curve->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  ZYLCurve* old = Body().curve;
  Body().curve = curve;
  if (old) old->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
}

void ZYLSubdEdge::SetMultiConfused(ZYLSubdBoolean value) {
  SetFlag(MultiConfusedShift, value);
  if (Body().start) Body().start->SetMultiConfused(value);
  if (Body().end) Body().end->SetMultiConfused(value);
}

ZYLSubdBoolean ZYLSubdEdge::RetrieveConfusionRelativeOri() const {
  const ZYLSubdEdge* const confused = GetConfusedEdge();
  if (!confused) Raise(ZYLSubdErrLinkBroken, 55);
  // Both edges are oriented against a common class, so the product tells how they run against each
  // other: 1 and 1, or -1 and -1, give the same way, and 1 and -1 give opposite ways.
  return ZYLSubdOrientationProduct(GetFlag(OriVsClassShift), confused->GetFlag(OriVsClassShift));
}

void ZYLSubdEdge::ChangeOriVsClass(ZYLSubdBoolean value) {
  if (!_class) return UpdateOriVsClass(value);
  // The factor is 1 when the orientation stays and -1 when it turns, and it is applied to the
  // modifiable edges of the class so that their relations to each other hold. With edges at 1, -1
  // and 1, asking the first for -1 gives the factor -1 and leaves -1, 1 and -1.
  const ZYLSubdBoolean factor = ZYLSubdOrientationProduct(value, GetOriVsClass());
  if (factor != ZYLSubdTrue && factor != ZYLSubdFalse) Raise(ZYLSubdErrInvalidBoolean, 65);
  // The modifiable edges are listed first: a refusal changes nothing.
  std::vector<ZYLSubdEdge*> turned;
  if (const ZYLSubdArrayMemOccurenceP* occurrences = _class->GetOccurences())
    for (int32_t i = 0; i < occurrences->GetCount(); ++i)
      if (auto* edge = dynamic_cast<ZYLSubdEdge*>((*occurrences)[i]); edge && edge->IsModifiable() == ZYLSubdTrue)
        turned.push_back(edge);
  for (ZYLSubdEdge* edge : turned) edge->UpdateOriVsClass(ZYLSubdOrientationProduct(edge->GetOriVsClass(), factor));
}

void ZYLSubdEdge::_UpdatePOECS(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) {
  bool changed = false;
  const std::pair<ZYLSubdBoundingVertex*, ZYLPointOnEdgeCurve*> ends[2] = {{Body().start, start}, {Body().end, end}};
  // A missing vertex or a null point leaves that end as it is. The box is computed from the ends,
  // so it is dropped only when a point really changed.
  for (const auto& [vertex, point] : ends)
    if (vertex && point && vertex->GetSupportPoint() != static_cast<ZYLPoint*>(point)) {
      vertex->SetSupportPoint(point);
      changed = true;
    }
  if (changed) ResetBoundingBox();
}

void ZYLSubdEdge::NewUpdatePOECS(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) {
  // start and end are given in the direction of the class. An edge that runs against its class
  // therefore takes them swapped: its own start gets the class's end point.
  if (GetOriVsClass() == ZYLSubdTrue) return _UpdatePOECS(start, end);
  if (GetOriVsClass() == ZYLSubdFalse) return _UpdatePOECS(end, start);
  Raise(ZYLSubdErrAbort, 88);
}

void ZYLSubdEdge::NewChangePOECS(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) {
  if (!_class) return NewUpdatePOECS(start, end);
  std::vector<ZYLSubdEdge*> edges;
  if (const ZYLSubdArrayMemOccurenceP* occurrences = _class->GetOccurences())
    for (int32_t i = 0; i < occurrences->GetCount(); ++i)
      if (auto* edge = dynamic_cast<ZYLSubdEdge*>((*occurrences)[i]); edge && edge->IsModifiable() == ZYLSubdTrue) {
        // Orientations are checked for the whole list before the first edge is updated, because
        // NewUpdatePOECS raises on an unset one and would leave the class half changed.
        if (edge->GetOriVsClass() != ZYLSubdTrue && edge->GetOriVsClass() != ZYLSubdFalse) Raise(ZYLSubdErrAbort, 99);
        edges.push_back(edge);
      }
  for (ZYLSubdEdge* edge : edges) edge->NewUpdatePOECS(start, end);
}

void ZYLSubdEdge::UpdateClassAndOri(ZYLSubdEdge* other, ZYLSubdBoolean orientation) {
  if (!other || other == this) Raise(ZYLSubdErrAbort, 77);
  const short mine = GetOriVsClass();
  const short its = other->GetOriVsClass();
  // An unset orientation here is accepted only when the other edge's is unset too; otherwise this
  // edge must be 1 or -1.
  if (mine == ZYLSubdUnset ? its != ZYLSubdUnset : (mine != ZYLSubdTrue && mine != ZYLSubdFalse))
    Raise(ZYLSubdErrInvalidBoolean, 81);
  // orientation says how other runs against this edge, and wanted is what other must then have
  // against the class. With this edge at -1 and the same way asked (1), wanted is -1; an unset
  // edge counts as 1.
  const ZYLSubdBoolean wanted = ZYLSubdOrientationProduct(mine == ZYLSubdUnset ? static_cast<int>(ZYLSubdTrue) : mine, orientation);
  // A confusion-limit edge stands for its limit: it answers the limit's
  // class, and the limit is what joins a class in its place.
  ZYLCXCell* const first = RetrieveClass();
  ZYLCXCell* const second = other->RetrieveClass();
  // Two different classes can only be joined by Merge, which is called on an edge class, so
  // another kind is refused before anything changes.
  if (first && second && first != second && !dynamic_cast<ZYLCXEdge*>(first)) Raise(ZYLSubdErrAbort, 85);
  const auto classifiable = [](ZYLSubdEdge* edge) -> ZYLSubdOccurence* {
    return edge->IsCLE() == ZYLSubdTrue ? static_cast<ZYLSubdConfusionLimitEdge*>(edge)->RetrieveClassifiableOcc()
                                        : edge;
  };
  // Two edges of one class run as their orientations against it say:
  // another relation asked between them cannot hold (turning the class
  // turns both), and is refused before anything changes.
  if (first && first == second && its != ZYLSubdUnset && its != wanted) Raise(ZYLSubdErrAbort, 86);
  // At most one of these two is set, the one whose side has no class yet. Both are settled before
  // any orientation or class is touched.
  ZYLSubdOccurence* const mineToClass = !first && second ? classifiable(this) : nullptr;
  ZYLSubdOccurence* const itsToClass = first && !second ? classifiable(other) : nullptr;
  if (mine == ZYLSubdUnset) SetOriVsClass(ZYLSubdTrue);
  // Orientations are settled before the classes are joined. ChangeOriVsClass turns the modifiable
  // edges of a class, so after the joining it would turn this edge along with other and their
  // relation would stay wrong.
  if (its == ZYLSubdUnset) {
    other->SetOriVsClass(static_cast<short>(wanted));
  } else if (its != wanted) {
    // An edge that answers a class not its own (a confusion-limit edge
    // stands for its limit's) turns alone: the class it answers turns with
    // it, else that class's edges would join this one's against their run.
    auto* standing = second && !other->GetClass() ? dynamic_cast<ZYLSubdEdge*>(classifiable(other)) : nullptr;
    if (standing && standing != other && standing->GetClass() == second)
      standing->ChangeOriVsClass(static_cast<ZYLSubdBoolean>(-standing->GetOriVsClass()));
    // The class's list may not hold the edge that answers it.
    if (other->GetOriVsClass() != wanted) other->ChangeOriVsClass(wanted);
  }
  // A side without class joins the class of the other side. When neither has one, no class is made
  // and only the orientations are set; when both have the same one, there is nothing to join.
  if (mineToClass) {
    second->LinkOccurence(mineToClass);
  } else if (itsToClass) {
    first->LinkOccurence(itsToClass);
  } else if (first && !second && GetMultiConfused() == ZYLSubdTrue && other->IsCLE() == ZYLSubdTrue) {
    // A limit without class keeps the class it was confused with.
    static_cast<ZYLSubdConfusionLimitEdge*>(other)->SetRefClass(first);
  } else if (first && second && first != second) {
    static_cast<ZYLCXEdge*>(first)->Merge(second);
  }
  // The mark spreads from this edge to other and not back, so which of the two edges is asked
  // matters.
  if (GetMultiConfused() == ZYLSubdTrue && other->GetMultiConfused() != ZYLSubdTrue) other->PropagateMultiConfused(ZYLSubdTrue);
}

void ZYLSubdEdge::LinkConfusedEdge(ZYLSubdEdge* edge, ZYLSubdBoolean orientation) {
  if (!edge || edge == this) Raise(ZYLSubdErrAbort, 102);
  // This comes first because it can raise, and the confused links are then still as they were.
  UpdateClassAndOri(edge, orientation);
  // A former partner is released only if it still points back, so that a link it has meanwhile
  // made elsewhere survives. Afterwards the two edges name each other, the symmetry that Isolate
  // checks for. The class and orientation of a former partner are not undone.
  if (ZYLSubdEdge* const mine = GetConfusedEdge(); mine && mine != edge && mine->GetConfusedEdge() == this)
    mine->SetConfusedEdge(nullptr);
  if (ZYLSubdEdge* const its = edge->GetConfusedEdge(); its && its != this && its->GetConfusedEdge() == edge)
    its->SetConfusedEdge(nullptr);
  SetConfusedEdge(edge);
  edge->SetConfusedEdge(this);
}

void ZYLSubdEdge::UnlinkConfusedEdge() {
  ZYLSubdEdge* partner = GetConfusedEdge();
  if (!partner) return;
  SetConfusedEdge(nullptr);
  // The partner may already name another edge; only a link that points here is cleared.
  if (partner->GetConfusedEdge() == this) partner->SetConfusedEdge(nullptr);
}

void ZYLSubdEdge::SetClass(ZYLCXCell* cell) {
  if (cell && !cell->CastToCell(1)) Raise(ZYLSubdErrAbort, 40);
  ChangeClass(_class, cell);
}

void ZYLSubdEdge::AbandonClasses() {
  // Nothing is released or taken off a list here, unlike in the destructor. With both pointers
  // null, the later SetSupportCurve(nullptr) finds no change and returns without touching the
  // curve.
  _class = nullptr;
  Body().curve = nullptr;
  // The objects of the container may be gone: the ends' points are
  // forgotten, not released.
  if (Body().start) Body().start->AbandonClass(), Body().start->AbandonSupport();
  if (Body().end) Body().end->AbandonClass(), Body().end->AbandonSupport();
}

void ZYLSubdEdge::SetFlag(int shift, ZYLSubdBoolean value) {
  // Each flag is a field of four bits, so 28 is the highest shift that fits in 32 bits, and shifts
  // less than four apart overlap. Fields starting at 14 to 18 can be read by GetFlag but are
  // refused here.
  if (shift < 0 || shift > 28 || (shift > 13 && shift < 19)) Raise(ZYLSubdErrAbort, 45);
  const uint32_t code = value == 0 ? 0u : value == 1 ? 1u : value == -1 ? 0xFu : 2u;
  // The orientations among the flags make the sides that the border
  // queries keep in an edge's index of faces (ZYLCXEdgeFacePaths).
  ZYLCXLinkGeneration::Raise();
  // The field is cleared before the code goes in, and the other bits stay. The value -1 at shift 4
  // is coded 0xF and writes 0xF0; a value other than 0, 1 and -1 is stored as 2 and reads back as
  // unset.
  _flags = (_flags & ~(0xFu << shift)) | (code << shift);
}

ZYLSubdBoolean ZYLSubdEdge::GetFlag(int shift) const {
  if (shift < 0 || shift > 28) Raise(ZYLSubdErrAbort, 51);
  const uint32_t code = (_flags >> shift) & 0xFu;
  return code == 0 ? ZYLSubdUndetermined : code == 1 ? ZYLSubdTrue : code == 0xF ? ZYLSubdFalse : ZYLSubdUnset;
}

ZYLSubdBoolean ZYLSubdEdge::IsTouched() {
  // The questions go from the edge's own contents to its ends and then to its class; the first yes
  // settles it, and an edge without class falls back to no.
  if (GetLowerDimContentsCount() > 0 || GetIsoDimContentsCount() > 0) return ZYLSubdTrue;
  for (ZYLSubdBoundingVertex* end : {Body().start, Body().end})
    if (end && end->IsTouched() == ZYLSubdTrue) return ZYLSubdTrue;
  return _class && _class->IsTouched() ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLCXEdgeDomain* ZYLSubdBoundingEdge::ReturnLoop() const {
  return Body().edgeDomain && Body().edgeDomain->IsLoop() ? Body().edgeDomain : nullptr;
}

ZYLCXEdgeDomain* ZYLSubdBoundingEdge::ReturnWire() const {
  return Body().edgeDomain && Body().edgeDomain->IsWire() ? Body().edgeDomain : nullptr;
}

namespace {

// The curve edge is drawn on (its support, else its class's edge curve)
// and the parameters of its two ends on it; 0x2000d when either is
// missing.
ZYLCurve* ZYLSubdEdgeVisuRange(ZYLSubdEdge* edge, ZYLCrvParam& first, ZYLCrvParam& last) {
  ZYLCurve* curve = edge->GetSupportCurve();
  if (!curve)
    if (auto* cell = dynamic_cast<ZYLCXEdge*>(edge->GetClass())) curve = cell->GetCurve(nullptr);
  ZYLSubdBoundingVertex* start = edge->GetStartVertex();
  ZYLSubdBoundingVertex* end = edge->GetEndVertex();
  ZYLPointOnEdgeCurve* from = start ? start->ReturnPOEC() : nullptr;
  ZYLPointOnEdgeCurve* to = end ? end->ReturnPOEC() : nullptr;
  // The two parameters follow the edge's own start and end, so first is greater than last when the
  // edge runs against the curve.
  if (!curve || !from || !to || !ZYLSubdParamOfPOEC(from, curve, first) || !ZYLSubdParamOfPOEC(to, curve, last))
    ZYLSubdInternalRaise(ZYLSubdErrAbort, "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge", 1700);
  return curve;
}

std::string ZYLSubdEdgeVisuColour(int red, int green, int blue) {
  return " Color(" + std::to_string(red) + ", " + std::to_string(green) + ", " + std::to_string(blue) + ")";
}

}  // namespace

ZYLPoint* ZYLSubdEdge::VisuPointOnEdge(double ratio, int red, int green, int blue) {
  ZYLCrvParam first, last;
  ZYLCurve* curve = ZYLSubdEdgeVisuRange(this, first, last);
  // Ratio 0 is the edge's start and 1 its end: parameters 2 and 6 with ratio 0.25 give 3. The
  // ratio is not limited, so a value outside 0 to 1 asks for a parameter beyond the ends.
  const ZYLCrvParam at(first.GetParam() + ratio * (last.GetParam() - first.GetParam()));
  const ZYLMathPoint where = curve->Eval(at);
  ZYLPoint* point = GetFactory()->CreateCartesianPoint(where);
  ZYLKRNDebug::PutColor(point, red, green, blue);
  const std::string line = "Edge[" + std::to_string(_class ? _class->GetPersistentTag() : 0u) + "] Ratio " +
                           std::to_string(ratio) + " Point(" + std::to_string(where.GetX()) + ", " +
                           std::to_string(where.GetY()) + ", " + std::to_string(where.GetZ()) + ")" +
                           ZYLSubdEdgeVisuColour(red, green, blue);
  ZYLCX_NKRN::GetDebug("VisuPointOnEdge")->Record(line.c_str());
  return point;
}

void ZYLSubdEdge::VisuEdgeGeometry(int red, int green, int blue) {
  ZYLCrvParam first, last;
  ZYLCurve* curve = ZYLSubdEdgeVisuRange(this, first, last);
  const std::string line = "Edge[" + std::to_string(_class ? _class->GetPersistentTag() : 0u) + "] Curve[" +
                           std::to_string(curve->GetPersistentTag()) + "] [" + std::to_string(first.GetParam()) +
                           ", " + std::to_string(last.GetParam()) + "]" + ZYLSubdEdgeVisuColour(red, green, blue);
  ZYLCX_NKRN::GetDebug("VisuEdgeGeometry")->Record(line.c_str());
}

void ZYLSubdBoundingEdge::CopySupportLinks(ZYLSubdEdge* from) {
  // Every check first.
  if (!from) Raise(ZYLSubdErrAbort, 181);
  ZYLSubdBoolean relative = ZYLSubdTrue;
  if (ZYLSubdEdge* confused = GetConfusedEdge()) {
    // The partner's cutting edge: an intersection edge cuts for itself, a
    // confusion-limit edge for its limit, a confused edge (whose own
    // partner is this edge) for the intersection edge it holds; another
    // kind has none (0x20002).
    ZYLSubdEdge* cutting = nullptr;
    if (confused->IsIE() == ZYLSubdTrue) {
      cutting = confused;
    } else if (auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(confused)) {
      cutting = limit->GetLimit();
    } else if (auto* coincident = dynamic_cast<ZYLSubdConfusedEdge*>(confused)) {
      cutting = coincident->GetFlattenedIE();
    } else {
      NotProvided(186);
    }
    if (!cutting || cutting != from) Raise(ZYLSubdErrAbort, 187);
    // Has to be read before SetOriVsClass below, which overwrites one of the two orientations it
    // is made from.
    relative = RetrieveConfusionRelativeOri();
  }
  if (relative != ZYLSubdTrue && relative != ZYLSubdFalse) Raise(ZYLSubdErrInvalidBoolean, 190);
  const bool along = relative == ZYLSubdTrue;
  // The ends of from are paired with this edge's ends by position. When the two run opposite ways,
  // this edge's start goes with the end of from.
  ZYLSubdBoundingVertex* const fromStart = along ? from->GetStartVertex() : from->GetEndVertex();
  ZYLSubdBoundingVertex* const fromEnd = along ? from->GetEndVertex() : from->GetStartVertex();
  ZYLSubdBoundingVertex* const start = GetStartVertex();
  ZYLSubdBoundingVertex* const end = GetEndVertex();
  // This edge must have both ends or neither. With neither, new vertices are built below, and
  // those need a point at each end of from.
  if (!start != !end || !fromStart || !fromEnd) Raise(ZYLSubdErrAbort, 196);
  ZYLPointOnEdgeCurve* const startPoint = fromStart->ReturnPOEC();
  ZYLPointOnEdgeCurve* const endPoint = fromEnd->ReturnPOEC();
  if (!start && (!startPoint || !endPoint)) Raise(ZYLSubdErrAbort, 199);

  SetSupportCurve(from->RetrievePCurve());
  SetOriVsClass(from->GetOriVsClass());
  if (!start) {
    auto first = std::make_unique<ZYLSubdBoundingVertex>(startPoint);
    auto last = std::make_unique<ZYLSubdBoundingVertex>(endPoint);
    // The new vertices join the classes of the matching ends while the owning pointers still hold
    // them; they pass to the edge only after that.
    if (ZYLCXCell* cell = fromStart->GetClass()) cell->LinkOccurence(first.get());
    if (ZYLCXCell* cell = fromEnd->GetClass()) cell->LinkOccurence(last.get());
    LinkStart(first.release());
    LinkEnd(last.release());
    return;
  }
  start->CopySupportLinks(fromStart);
  end->CopySupportLinks(fromEnd);
  if (along) return;
  // This edge has taken the orientation of from, so when it ran the opposite way its ends are
  // exchanged. If from goes A to B and this edge went B to A, it now goes A to B. LinkStart and
  // LinkEnd also renew each vertex's orientation against the edge.
  LinkStart(end);
  LinkEnd(start);
  const short domain = GetOriVsEdgeDomain();
  // The edge has been turned but its loop or wire keeps its direction, so the orientation against
  // the domain changes sign.
  if (RetrieveEdgeDomain() && (domain == 1 || domain == -1)) SetOriVsEdgeDomain(static_cast<short>(-domain));
}

ZYLSubdBoolean ZYLSubdBoundingEdge::RetrieveOriVsMaterial() {
  // An edge in no domain counts as running along. In a wire, or a loop without face, the domain's
  // orientation is the answer; in a face's loop it is multiplied by the loop's: -1 in the loop and
  // -1 against the face give 1.
  if (!Body().edgeDomain) return ZYLSubdTrue;
  const auto orientation = static_cast<ZYLSubdBoolean>(GetOriVsEdgeDomain());
  if (!Body().edgeDomain->IsLoop() || !Body().edgeDomain->RetrieveFace()) return orientation;
  const auto vsFace = static_cast<ZYLSubdBoolean>(Body().edgeDomain->GetOriVsFace());
  // An unset value is no sign, so it must not enter the product.
  if (orientation == ZYLSubdUnset || vsFace == ZYLSubdUnset) return ZYLSubdUnset;
  return static_cast<ZYLSubdBoolean>(orientation * vsFace);
}

void ZYLSubdBoundingEdge::RetrieveShells(ZYLCXShell*& first, ZYLCXShell*& second) {
  // Both stay null unless the edge is in a loop that has a face.
  first = second = nullptr;
  ZYLCXEdgeDomain* loop = ReturnLoop();
  if (ZYLSubdFace* face = loop ? loop->RetrieveFace() : nullptr) {
    first = face->GetLeftShell();
    second = face->GetRightShell();
  }
}

void ZYLSubdEdge::RetrieveTopologicalLimits(ZYLSubdBoundingVertex*& first, ZYLSubdBoundingVertex*& last) {
  const ZYLSubdBoolean orientation = RetrieveOriVsMaterial();
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) Raise(ZYLSubdErrAbort, 159);
  // The ends are answered in the order of the material's direction: with orientation -1, first is
  // the stored end and last the stored start.
  first = orientation == ZYLSubdTrue ? Body().start : Body().end;
  last = orientation == ZYLSubdTrue ? Body().end : Body().start;
}

ZYLPointOnEdgeCurve* ZYLSubdEdge::RetrieveEndOfPropagation(ZYLSubdBoolean direction) {
  const ZYLSubdBoolean orientation = RetrieveOriVsMaterial();
  const bool known = (direction == ZYLSubdTrue || direction == ZYLSubdFalse) &&
                     (orientation == ZYLSubdTrue || orientation == ZYLSubdFalse);
  if (!known) Raise(ZYLSubdErrAbort, 169);
  // Equal signs lead to the stored end and different ones to the start: direction -1 on an edge
  // oriented -1 reaches the end.
  ZYLSubdBoundingVertex* reached = direction * orientation == 1 ? Body().end : Body().start;
  if (!reached) Raise(ZYLSubdErrAbort, 171);
  return reached->RetrievePOEC();
}

ZYLCurve* ZYLSubdEdge::HasParametricSupport() {
  // Answers the support curve whatever its kind, and raises instead of answering null.
  if (!Body().curve) Raise(ZYLSubdErrAbort, 176);
  return Body().curve;
}

// This query and the others below that only call NotProvided have no answer for a plain edge; a
// derived kind overrides those it can answer, as the bounding edge does next.
ZYLSubdFace* ZYLSubdEdge::RetrieveContainerFace(ZYLSubdFace**) { NotProvided(158); }

ZYLSubdEdge* ZYLSubdEdge::RetrieveCuttingEdge() { NotProvided(159); }

ZYLSubdFace* ZYLSubdBoundingEdge::RetrieveContainerFace(ZYLSubdFace** adjacentFace) {
  ZYLCXEdgeDomain* loop = ReturnLoop();
  if (!loop) return nullptr;
  ZYLSubdFace* face = loop->RetrieveFace();
  if (!face) Raise(ZYLSubdErrAbort, 189);
  if (!adjacentFace) return face;
  // adjacentFace is written only when no shell is found, where it becomes null, or when an
  // adjacent edge is found. In the other cases it keeps the caller's value, so the caller has to
  // set it beforehand.
  auto* bounding = dynamic_cast<ZYLSubdBoundingFace*>(face);
  ZYLCXShell* shell = bounding ? bounding->DetermineShell() : nullptr;
  if (!shell) {
    *adjacentFace = nullptr;
    return face;
  }
  if (IsEdgeCurve() != ZYLSubdTrue) return face;
  if (ZYLSubdEdgeCurve* adjacent = static_cast<ZYLSubdEdgeCurve*>(this)->GetAdjacentEdge(shell, 0)) {
    ZYLCXEdgeDomain* itsLoop = adjacent->ReturnLoop();
    *adjacentFace = itsLoop ? itsLoop->RetrieveFace() : nullptr;
  }
  return face;
}

ZYLSubdBoundingEdge* ZYLSubdEdge::RetrieveBorder() { NotProvided(160); }

void ZYLSubdEdge::RetrieveBorderInRef(ZYLSubdFace*, ZYLSubdArrayBoundingEdgeP*) { NotProvided(162); }

void ZYLSubdEdge::SetFlattenedContainerFace(ZYLSubdBoolean) { NotProvided(164); }

ZYLSubdBoolean ZYLSubdEdge::ShallNotBeSimplified(ZYLSubdEdge*) { NotProvided(166); }

ZYLSubdBoolean ZYLSubdEdge::CalculateConfusion(ZYLSubdEdge*, ZYLPointOnEdgeCurve*, ZYLPointOnEdgeCurve*,
                                               ZYLPointOnEdgeCurve*, ZYLPointOnEdgeCurve*, ZYLSubdIntersectionVertex*,
                                               ZYLSubdConfusionLimitType, ZYLSubdIntersectionVertex*&,
                                               ZYLPointOnEdgeCurve*&, ZYLPointOnEdgeCurve*&, ZYLSubdBoolean&) {
  NotProvided(173);
}

ZYLSubdFace* RetrieveContainingFace(ZYLSubdEdge* edge) {
  // Each step climbs one container: a chain of containers ends (an
  // occurrence is never its own container).
  for (ZYLSubdOccurence* container = edge ? edge->GetContainer() : nullptr; container;
       container = container->GetContainer()) {
    const int32_t dimension = container->GetDimension();
    if (dimension == 2) return dynamic_cast<ZYLSubdFace*>(container);
    // Only edge containers are climbed: an edge lying in an edge that lies in a face gives that
    // face at the second step, while a container of dimension 0 or 3 ends the search with null.
    if (dimension != 1) return nullptr;
  }
  return nullptr;
}

void ZYLSubdBoundingEdge::RemoveBackwardLinks() {
  for (ZYLSubdBoundingVertex* end : {GetStartVertex(), GetEndVertex()})
    if (end && end->GetEdge() == this) end->RemoveBackwardLinks();
  ZYLSubdOccurence::RemoveBackwardLinks();
  // The test of the kind makes the static cast valid; adjacent links are looked for on edge curves
  // alone.
  if (IsEdgeCurve() == ZYLSubdTrue)
    if (auto* curve = static_cast<ZYLSubdEdgeCurve*>(this); curve->GetAdjacentLinks())
      ZYLSubdAdjacentLink::DetachAdjacentLinks(curve);
}

void ZYLSubdEdge::LinkStart(ZYLSubdBoundingVertex* vertex) {
  // The vertex that was there is neither deleted nor told, so the caller must still hold it or
  // have moved it. CopySupportLinks relies on this to exchange the two ends.
  Body().start = vertex;
  if (vertex) vertex->SetEdge(this), vertex->SetOriVsEdge(ZYLSubdTrue);
}

void ZYLSubdEdge::LinkEnd(ZYLSubdBoundingVertex* vertex) {
  Body().end = vertex;
  // If one vertex is linked as both ends, the later call decides its orientation.
  if (vertex) vertex->SetEdge(this), vertex->SetOriVsEdge(ZYLSubdFalse);
}

ZYLPCurve* ZYLSubdEdge::RetrievePCurve() const {
  if (!Body().curve) return nullptr;
  if (Body().curve->IsATypeOf(ZYLGeoCode::PCurve)) return static_cast<ZYLPCurve*>(Body().curve);
  if (!Body().curve->IsATypeOf(ZYLGeoCode::EdgeCurve)) return nullptr;
  // An edge curve can hold several components; the first parametric one in the iterator's order is
  // taken, and null is answered when there is none.
  ZYLEdgeCurveIterator components(static_cast<ZYLEdgeCurve*>(Body().curve));
  while (ZYLCurve* component = components.Next())
    if (component->IsATypeOf(ZYLGeoCode::PCurve)) return static_cast<ZYLPCurve*>(component);
  return nullptr;
}

void ZYLSubdEdge::ResetBoundingBox() { SetBox(nullptr); }

ZYLSubdBoundingBox* ZYLSubdEdge::CalculateBoxOnSupport() {
  // The box is kept once computed, so a change of the ends has to go through ResetBoundingBox to
  // be seen here.
  if (ZYLSubdBoundingBox* box = GetBox()) return box;
  if (!Body().curve) Raise(ZYLSubdErrAbort, 1420);
  ZYLPCurve* pcurve = RetrievePCurve();
  // Without a parametric curve there is no surface rectangle to compute, and the box is made in
  // space instead.
  if (!pcurve) return Calculate3DEdgeBox();
  auto* start = Body().start ? Body().start->ReturnPOEC() : nullptr;
  auto* end = Body().end ? Body().end->ReturnPOEC() : nullptr;
  ZYLCrvParam t0, t1;
  if (!start || !end || !ZYLSubdParamOfPOEC(start, pcurve, t0) || !ZYLSubdParamOfPOEC(end, pcurve, t1))
    Raise(ZYLSubdErrAbort, 1425);
  auto box = std::make_unique<ZYLSubdBoundingBoxS>(start, end);
  const double a = t0.GetParam(), b = t1.GetParam();
  ZYLMathBox2D range;
  // The limits are put in rising order, since the edge may run against its curve: parameters 5 and
  // 2 give the range 2 to 5.
  pcurve->GetParamBoxOnLimits(ZYLCrvLimits(ZYLCrvParam(a < b ? a : b), ZYLCrvParam(a < b ? b : a)), range);
  double lowHigh[4] = {};  // low u, low v, high u, high v
  range.GetExtremities(lowHigh);
  const ZYLSurLimits rectangle(lowHigh[0], lowHigh[1], lowHigh[2], lowHigh[3]);
  box->SetUV(new ZYLSubdBoundingBoxUV(rectangle, pcurve->GetSurface()));
  // The box is stored before the owning pointer lets go of it, so it is still freed if storing
  // raises.
  SetBox(box.get());
  return box.release();
}
