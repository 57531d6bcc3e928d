/*
 * Maintains the links that tie a bounding vertex or an edge curve to its twin, to its left and
 * right neighbours and to the intersection object it lies on. Links go both ways, so a change on
 * one side is matched in the other object's data. The CopyIntersection methods take the links of
 * an intersection vertex or edge, LinkTwin pairs two owners on one concrete cell, and Isolate
 * undoes the links after checking them, where IsolateLeftover undoes them without raising. An
 * intersection object that has both an intersector and side neighbours is refused. Pairing,
 * copying and isolating make their own checks before they touch a link.
 */
#include "ZYLSubdTwinData.h"

#include <memory>

#include "ZYLCXCell.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdRecords.h"
#include "ZYLSurface.h"
#include "ZYLKRNOutput.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdTwinDataSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\TwinData";

[[noreturn]] void ZYLSubdTwinDataRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdTwinDataSource, line); }

ZYLSubdTwinVertexData* ZYLSubdTwinDataOf(ZYLSubdBoundingVertex* vertex) {
  return vertex ? vertex->GetTwinData() : nullptr;
}

ZYLSubdTwinEdgeData* ZYLSubdTwinDataOf(ZYLSubdEdgeCurve* curve) { return curve ? curve->GetTwinData() : nullptr; }

ZYLCXEdge* ZYLSubdTwinDataEdgeOf(ZYLSubdEdgeCurve* curve) {
  return curve ? dynamic_cast<ZYLCXEdge*>(curve->GetClass()) : nullptr;
}

// The side of neighbour's data that names owner: 1 its left, -1 its
// right; 0x2000d when neither (or it has no data).
int ZYLSubdTwinDataSideHolding(ZYLSubdEdgeCurve* neighbour, ZYLSubdEdgeCurve* owner, int line) {
  ZYLSubdTwinEdgeData* its = ZYLSubdTwinDataOf(neighbour);
  // Left is tested first, so a neighbour that names owner on both sides answers 1.
  if (its && its->GetLeft() == owner) return 1;
  if (its && its->GetRight() == owner) return -1;
  ZYLSubdTwinDataRaise(ZYLSubdErrAbort, line);
}

// The side must come from ZYLSubdTwinDataSideHolding: its answer proves that neighbour has data,
// which is why there is no null test here. Any side other than 1 clears the right.
void ZYLSubdTwinDataClearSide(ZYLSubdEdgeCurve* neighbour, int side) {
  if (side == 1)
    neighbour->GetTwinData()->SetLeft(nullptr);
  else
    neighbour->GetTwinData()->SetRight(nullptr);
}

// The orientation product of two curves against their class: 1 or -1,
// else 0x20006.
ZYLSubdBoolean ZYLSubdTwinDataProduct(ZYLSubdEdgeCurve* first, ZYLSubdEdgeCurve* second, int line) {
  // An orientation is 1, -1 or 2 when unknown, so an unknown one always shows in the product: 1 x
  // -1 = -1 passes, while -1 x 2 = -2 and 2 x 2 = 4 are refused.
  const int product = first->GetOriVsClass() * second->GetOriVsClass();
  if (product != 1 && product != -1) ZYLSubdTwinDataRaise(ZYLSubdErrInvalidBoolean, line);
  return static_cast<ZYLSubdBoolean>(product);
}

// The federator of exactly one of the two shells, else null.
ZYLSubdUpperDimContainer* ZYLSubdTwinDataFederatorOf(ZYLCXShell* first, ZYLCXShell* second) {
  ZYLSubdUpperDimContainer* a = first ? first->GetFederator() : nullptr;
  ZYLSubdUpperDimContainer* b = second ? second->GetFederator() : nullptr;
  if (a && !b) return a;
  if (b && !a) return b;
  return nullptr;
}

// The same for the two shells of cell.
ZYLSubdUpperDimContainer* ZYLSubdTwinDataFederatorOf(ZYLSubdOccurence* cell) {
  // Callers pass their left or right link as it is, so null is an ordinary input and means no
  // federator.
  if (!cell) return nullptr;
  ZYLCXShell* first = nullptr;
  ZYLCXShell* second = nullptr;
  cell->RetrieveShells(first, second);
  return ZYLSubdTwinDataFederatorOf(first, second);
}

// The message of two twins on two different concrete vertices.
void ZYLSubdTwinDataReportMerge(ZYLSubdBoundingVertex* first, ZYLSubdBoundingVertex* second) {
  // Only writes the message; the caller raises afterwards. A vertex without a class, or without an
  // edge, is printed with tag 0.
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  const char* const line = "======================================================================";
  out << line << "\n" << "== ZYLSubdTwinVertexData::LinkTwin :PB Merge aberrant entre : " << "\n";
  for (ZYLSubdBoundingVertex* v : {first, second}) {
    ZYLCXCell* edge = v->GetEdge() ? v->GetEdge()->GetClass() : nullptr;
    out << "   - Vertex : " << (v->GetClass() ? v->GetClass()->GetPersistentTag() : 0u) << " bordant Edge : "
        << (edge ? edge->GetPersistentTag() : 0u) << "\n";
  }
  out << line << "\n";
}

}  // namespace

// Clears only this object's own pointers. Neighbours that still name the owner are not told, so
// the links must have been undone before by Isolate, IsolateLeftover or Destroy.
ZYLSubdTwinVertexData::~ZYLSubdTwinVertexData() {
  _owner = _twin = _left = _right = nullptr;
  _inter = nullptr;
}

ZYLSubdTwinVertexData::ZYLSubdTwinVertexData(const ZYLSubdTwinVertexData&) : _owner(nullptr) {
  // A copy would be a second data object for links whose back references lead to a single owner.
  ZYLSubdTwinDataRaise(ZYLSubdErrCopyOrEqualOpIllegal, 40);
}

ZYLSubdTwinVertexData& ZYLSubdTwinVertexData::operator=(const ZYLSubdTwinVertexData&) {
  ZYLSubdTwinDataRaise(ZYLSubdErrCopyOrEqualOpIllegal, 44);
}

// Makes the two vertices each other's twin and brings them onto one concrete vertex; null just
// undoes the present pairing. If A is paired with B and C with D, linking A to C leaves B and D
// without a twin.
void ZYLSubdTwinVertexData::LinkTwin(ZYLSubdBoundingVertex* vertex) {
  if (vertex == _owner) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 48);
  ZYLSubdTwinVertexData* its = ZYLSubdTwinDataOf(vertex);
  if (vertex && !its) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 50);
  ZYLCXCell* mine = _owner->GetClass();
  ZYLCXCell* theirs = vertex ? vertex->GetClass() : nullptr;
  // The refusal comes before any link changes.
  if (mine && theirs && mine != theirs) {
    ZYLSubdTwinDataReportMerge(_owner, vertex);
    ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 56);
  }
  // The former twin is released only if it still points back, so a pairing it has made since is
  // not broken. When vertex is already the twin, this clears its link and the lines below set it
  // again.
  if (ZYLSubdTwinVertexData* previous = ZYLSubdTwinDataOf(_twin); previous && previous->_twin == _owner)
    previous->_twin = nullptr;
  _twin = vertex;
  if (!vertex) return;
  // Must come before the new link is written: the former partner of vertex is reached through the
  // value about to be replaced.
  if (ZYLSubdTwinVertexData* previous = ZYLSubdTwinDataOf(its->_twin); previous && previous->_twin == vertex)
    previous->_twin = nullptr;
  its->_twin = _owner;
  // The side without a concrete vertex joins the other's. When neither has one, the pair stays
  // without a class.
  if (theirs && !mine)
    theirs->LinkOccurence(_owner);
  else if (mine && !theirs)
    mine->LinkOccurence(vertex);
}

// Takes the support of the intersection vertex, then its links. The link step can still refuse,
// and in that case the former support point is put back before the error goes on.
void ZYLSubdTwinVertexData::CopyIntersectionFeatures(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation) {
  if (!vertex) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 74);
  ZYLPoint* const former = _owner->GetSupportPoint();
  // The former point stays alive until the links are taken.
  if (former) former->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  _owner->CopySupportLinks(vertex);
  try {
    CopyIntersectionLinks(vertex, orientation);
  } catch (...) {
    // The point is set again before the extra reference is given up, since that reference may be
    // the last one holding it.
    _owner->SetSupportPoint(former);
    if (former) former->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
    throw;
  }
  if (former) former->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
}

// A neighbour counts whether it is the adjacent vertex or the twin.
ZYLSubdBoolean ZYLSubdTwinVertexData::HasAdjacent() const {
  return (_owner->GetAdjacentVertex() || _twin) ? ZYLSubdTrue : ZYLSubdFalse;
}

// Puts the owner on one side of the intersection vertex. Orientation True fills left slots and
// takes the position after the vertex; False fills right slots and takes the position before it.
// The owner ends up either on the vertex's intersector or linked directly to the vertex's left and
// right ends.
void ZYLSubdTwinVertexData::CopyIntersectionLinks(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation) {
  // Every check first.
  if (!vertex) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 80);
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) ZYLSubdTwinDataRaise(ZYLSubdErrInvalidBoolean, 81);
  ZYLCXCell* cell = vertex->GetClass();
  if (!cell) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 83);
  ZYLSubdIntersectionVertex* inter = vertex->GetInter();
  ZYLSubdBoundingVertex* left = vertex->GetLeft();
  ZYLSubdBoundingVertex* right = vertex->GetRight();
  // The two kinds of link exclude each other: with an intersector the ends are reached through it,
  // so direct neighbours as well would be contradictory.
  if (inter && (left || right)) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 87);
  for (ZYLSubdBoundingVertex* side : {left, right})
    if (side && !side->GetTwinData()) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 89);
  // With an intersection vertex already held, a link that does not point back is tolerated,
  // because the release below tests each side for itself.
  if (!_inter) CheckLinksBack();
  // Read while the vertex's links and class are still untouched by this copy.
  const ZYLSubdPosition position =
      orientation == ZYLSubdTrue ? vertex->RetrieveAfterPosition() : vertex->RetrieveBeforePosition();
  ZYLCXCell* mine = _owner->GetClass();
  // The static_cast to ZYLCXVertex below relies on this test that the cell has dimension 0.
  if (mine && mine != cell && !cell->CastToCell(0)) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 94);

  // The class is settled before any link changes, so an error raised in the merge leaves the links
  // as they were.
  if (!mine)
    cell->LinkOccurence(_owner);
  else if (mine != cell)
    static_cast<ZYLCXVertex*>(cell)->Merge(mine);
  // A vertex without links reported onto an end that already stands on
  // one side of an intersection vertex (the same point found from both
  // operands, as where two boundaries cross) brings nothing but its
  // class: the end keeps its links and its position. Taking the empty ones
  // would leave that vertex unknown to the end, and the edge would then
  // be positioned again and find it a second time.
  if (_inter && !inter && !left && !right) return;
  // Without an intersection vertex the owner was named by its left and right neighbours, and they
  // must forget it before _left and _right are overwritten.
  if (!_inter) {
    for (ZYLSubdBoundingVertex* side : {_left, _right})
      if (ZYLSubdTwinVertexData* data = ZYLSubdTwinDataOf(side)) {
        if (data->_left == _owner) data->_left = nullptr;
        if (data->_right == _owner) data->_right = nullptr;
      }
  } else {
    // The owner stands on one side of one intersection vertex: linked
    // anew (an end disconnected again), it first leaves every side it held,
    // of the same vertex or of another, so that none names it one-sidedly
    // and reads it after it is freed.
    ZYLSubdIntersectionVertex* const previous = _inter;
    if (previous->GetLeft() == _owner) previous->SetLeft(nullptr);
    if (previous->GetRight() == _owner) previous->SetRight(nullptr);
    if (_owner->GetInter() == previous) _owner->SetInter(nullptr);
  }
  // After the check above, either _inter is set and both sides are null, or _inter is null and the
  // sides may be set.
  _inter = inter;
  _right = right;
  _left = left;
  // Traced for orientation True: with intersector I, I's left becomes the owner. With none and
  // neighbours L and R, the _left slot of both L and R becomes the owner, while the owner's own
  // _left is L and its _right is R. For False the same slots are the right ones.
  const bool asRight = orientation == ZYLSubdFalse;
  if (inter) {
    // Another end may already occupy the slot. It is displaced here, where the edge version
    // refuses the copy.
    ZYLSubdBoundingVertex* former = asRight ? inter->GetRight() : inter->GetLeft();
    // The displaced vertex forgets inter on itself and in its twin data,
    // whose isolation would otherwise find a link that does not point back.
    if (former && former != _owner) {
      former->SetInter(nullptr);
      if (ZYLSubdTwinVertexData* its = former->GetTwinData(); its && its->_inter == inter) its->_inter = nullptr;
    }
    if (asRight)
      inter->SetRight(_owner);
    else
      inter->SetLeft(_owner);
    _owner->SetInter(inter);
  } else {
    if (ZYLSubdTwinVertexData* data = ZYLSubdTwinDataOf(left)) {
      ZYLSubdBoundingVertex*& slot = asRight ? data->_right : data->_left;
      // An end linked through the left neighbour keeps that neighbour in its own _left, whichever
      // slot it fills there. So the displaced end forgets its _left here, and its _right in the
      // block for the right neighbour.
      if (ZYLSubdTwinVertexData* former = ZYLSubdTwinDataOf(slot); former && slot != _owner) former->_left = nullptr;
      slot = _owner;
    }
    if (ZYLSubdTwinVertexData* data = ZYLSubdTwinDataOf(right)) {
      ZYLSubdBoundingVertex*& slot = asRight ? data->_right : data->_left;
      if (ZYLSubdTwinVertexData* former = ZYLSubdTwinDataOf(slot); former && slot != _owner) former->_right = nullptr;
      slot = _owner;
    }
  }
  _position = position;
  SetMultiConfused(vertex->GetMultiConfused());
}

// Sets the value on both members of the pair so that they agree; without a twin only the owner's
// data changes.
void ZYLSubdTwinVertexData::PropagateMultiConfused(ZYLSubdBoolean value) {
  if (ZYLSubdTwinVertexData* its = ZYLSubdTwinDataOf(_twin)) its->SetMultiConfused(value);
  SetMultiConfused(value);
}

// Checks the intersection vertex and the twin only; left and right are not looked at. A twin
// without data counts as a broken link, since it cannot point back.
void ZYLSubdTwinVertexData::CheckLinksBack() const {
  if (_inter && _inter->GetLeft() != _owner && _inter->GetRight() != _owner)
    ZYLSubdTwinDataRaise(ZYLSubdErrLinkBroken, 150);
  if (ZYLSubdTwinVertexData* its = ZYLSubdTwinDataOf(_twin); _twin && (!its || its->_twin != _owner))
    ZYLSubdTwinDataRaise(ZYLSubdErrLinkBroken, 152);
}

// The strict form: a one-sided link raises and leaves the links as they are.
void ZYLSubdTwinVertexData::Isolate() {
  CheckLinksBack();
  IsolateLeftover();
}

// The tolerant form, for use when a link may already be one-sided. A slot in another object is
// cleared only if it names the owner, so links made since to another vertex survive.
void ZYLSubdTwinVertexData::IsolateLeftover() noexcept {
  // The owner leaves every side that names it, the left and the right of
  // one vertex alike: a side left behind would name it once it is freed.
  if (_inter) {
    if (_inter->GetLeft() == _owner) _inter->SetLeft(nullptr);
    if (_inter->GetRight() == _owner) _inter->SetRight(nullptr);
    if (_owner->GetInter() == _inter) _owner->SetInter(nullptr);
    _inter = nullptr;
  }
  for (ZYLSubdBoundingVertex** side : {&_left, &_right})
    if (ZYLSubdTwinVertexData* data = ZYLSubdTwinDataOf(*side)) {
      if (data->_left == _owner) data->_left = nullptr;
      if (data->_right == _owner) data->_right = nullptr;
      *side = nullptr;
    }
  if (_twin) {
    if (ZYLSubdTwinVertexData* its = ZYLSubdTwinDataOf(_twin); its && its->_twin == _owner) its->_twin = nullptr;
    _twin = nullptr;
  }
}

// Only the support point is carried over. The clone has no class, edge or neighbour from the
// owner, and the caller receives the new object to own.
ZYLSubdBoundingVertex* ZYLSubdTwinVertexData::CloneSelf() const {
  // The clone is a twin too: it comes with twin data of its own.
  auto* copy = new ZYLSubdBoundingVertex(ZYLSubdTrue);
  copy->SetSupportPoint(_owner->GetSupportPoint());
  return copy;
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdTwinVertexData, 300)

// --- destruction, geometry, point solutions and report cycles of the
// vertex data

#include <string>
#include <vector>

#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdGarbage.h"

namespace {

// The visual garbage of the vertex views.
constexpr short ZYLSubdTwinDataVisuGarbage = 1;

// Clears the left and right links of vertex's data that name owner.
void ZYLSubdTwinDataForget(ZYLSubdBoundingVertex* vertex, ZYLSubdBoundingVertex* owner) {
  // A null vertex or one without twin data has nothing to forget.
  if (ZYLSubdTwinVertexData* data = vertex ? vertex->GetTwinData() : nullptr) {
    if (data->GetLeft() == owner) data->SetLeft(nullptr);
    if (data->GetRight() == owner) data->SetRight(nullptr);
  }
}

}  // namespace

// Destroys the intersection vertex and the left and right neighbours, and merely unlinks the twin.
// The owner itself is not deleted. A non-modifiable neighbour or twin refuses the whole operation.
void ZYLSubdTwinVertexData::Destroy() {
  // Every check first.
  for (ZYLSubdBoundingVertex* vertex : {_left, _right, _twin})
    if (vertex && vertex->IsModifiable() == ZYLSubdFalse) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 260);
  if (ZYLSubdIntersectionVertex* inter = _inter) {
    // Both directions are cut before inter is destroyed, so its sides no longer lead back to the
    // owner while it goes.
    _inter = nullptr;
    if (inter->GetLeft() == _owner) inter->SetLeft(nullptr);
    if (inter->GetRight() == _owner) inter->SetRight(nullptr);
    if (_owner->GetInter() == inter) _owner->SetInter(nullptr);
    inter->Destroy(nullptr);
    delete inter;
  }
  for (ZYLSubdBoundingVertex** side : {&_left, &_right})
    if (ZYLSubdBoundingVertex* vertex = *side) {
      *side = nullptr;
      // The neighbour's data must stop naming the owner before its own destruction starts, or its
      // left or right link could lead back here.
      ZYLSubdTwinDataForget(vertex, _owner);
      // The neighbour leaves its edge before it goes.
      if (vertex->GetTwinData()) vertex->Destroy(nullptr);
      vertex->Isolate();
      delete vertex;
    }
  // The twin outlives this call and is only made to forget the owner.
  if (_twin) {
    if (ZYLSubdTwinVertexData* its = _twin->GetTwinData(); its && its->_twin == _owner) its->_twin = nullptr;
    _twin = nullptr;
  }
  // The intersection vertex and the twin are null by now, so the back-link check has nothing left
  // to refuse.
  Isolate();
}

// While a twin is linked the support point is left in place. For a pair, the point can go only
// once the twin link has been cut.
void ZYLSubdTwinVertexData::RemoveAssociatedGeometry() {
  if (_twin) return;
  if (ZYLPoint* point = _owner->GetSupportPoint()) GetFactory()->Remove(static_cast<ZYLKRNObject*>(point), 0);
}

// Tries to keep the intersection vertex of this end as a point solution when the edge itself is
// not kept. Answers that vertex, or null when there is none or when either side says it will not
// be a point solution.
ZYLSubdIntersectionVertex* ZYLSubdTwinVertexData::KeepPointSolution(ZYLSubdIntersectionEdge* edge) {
  ZYLSubdIntersectionEdge* const twin = edge ? edge->GetInter() : nullptr;
  if (!twin) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 280);
  // The homologue is the matching end on the twin edge. It must have data and no twin yet,
  // otherwise the two ends have already been paired.
  ZYLSubdBoundingVertex* const homologue = _owner->RetrieveHomologue(edge, twin);
  ZYLSubdTwinVertexData* const its = homologue ? homologue->GetTwinData() : nullptr;
  if (!its || its->_twin) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 283);
  ZYLSubdIntersectionVertex* const mine = _inter;
  // Nothing to keep without an intersection vertex.
  if (!mine) return nullptr;
  ZYLSubdIntersectionVertex* const other = its->_inter;
  const ZYLSubdBoolean a = mine->WillBePointSolution(_owner, edge);
  // A homologue without an intersection vertex raises no objection; the missing partner is made
  // further down.
  const ZYLSubdBoolean b = other ? other->WillBePointSolution(homologue, twin) : ZYLSubdTrue;
  if (a != ZYLSubdTrue || b != ZYLSubdTrue) return nullptr;
  // Without a partner the point is made on the homologue's surface: both
  // surfaces are needed before anything changes.
  ZYLSurface* const itsSurface = other ? nullptr : homologue->RetrieveSurface();
  ZYLSurface* const mySurface = other ? nullptr : mine->RetrieveSurface();
  if (!other && (!itsSurface || !mySurface)) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 2911);
  // Cuts the link both ways, and clears both sides because the same end may be named left and
  // right.
  const auto forget = [](ZYLSubdBoundingVertex* owner, ZYLSubdIntersectionVertex* vertex) {
    owner->SetInter(nullptr);
    if (vertex->GetLeft() == owner) vertex->SetLeft(nullptr);
    if (vertex->GetRight() == owner) vertex->SetRight(nullptr);
  };
  // From here on links change, so the refusals that can be foreseen have all been made above.
  forget(_owner, mine);
  if (other) {
    forget(homologue, other);
    // Both sides have an intersection vertex: they are joined directly, and no new geometry is
    // needed.
    mine->CreatePointSolution(other);
    return mine;
  }
  ZYLSurParam itsUV;
  ZYLSurParam myUV;
  homologue->EvaluateUV(itsUV);
  mine->EvaluateUV(myUV);
  ZYLGeoFactory* const factory = GetFactory();
  if (!mine->GetPointSolutionData()) {
    mine->SetPointSolutionData(new ZYLSubdPointSolutionData(itsSurface, itsUV, ZYLSubdFalse));
  } else if (GetSubdDebug()->GetCheck()) {
    // Data already held is kept, not replaced. In check mode its point must agree with the
    // homologue's within the factory resolution.
    ZYLSubdPointSolutionData* const held = mine->GetPointSolutionData();
    const ZYLMathPoint stored = held->GetSurface()->EvalPoint(*held->GetParam());
    const ZYLMathPoint found = itsSurface->EvalPoint(itsUV);
    if (stored.DistanceTo(found) > factory->GetResolution()) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 2913);
  }
  // Surfaces are exchanged between the partners: mine describes the point on the homologue's
  // surface, and the new vertex describes it on mine's surface.
  auto data = std::make_unique<ZYLSubdPointSolutionData>(mySurface, myUV, ZYLSubdFalse);
  ZYLPointOnSurface* const point = factory->CreatePointOnSurface(itsSurface, itsUV);
  // The unique_ptr frees the new vertex if a step before the release raises. Once the point
  // solution is made, nothing here deletes it any more.
  std::unique_ptr<ZYLSubdIntersectionVertex> zero(
      ZYLSubdIntersectionVertex::CreateZero(point, nullptr, ZYLSubdLocationNoGeometry));
  zero->SetContainerDimension(2);
  zero->SetPointSolutionData(data.release());
  mine->CreatePointSolution(zero.get());
  ZYLSubdIntersectionVertex* const made = zero.release();
  // Read only after CreatePointSolution, because the new point is appended to the macro point of
  // the vertex the pair stands on.
  auto* const cell = dynamic_cast<ZYLCXVertex*>(made->GetClass());
  auto* const macro = cell ? dynamic_cast<ZYLMacroPoint*>(cell->GetPoint()) : nullptr;
  if (!macro) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 2915);
  macro->Append(point);
  if (GetSubdDebug()->GetDumpMacroPoint())
    ZYLKRNOutput::GetDebugOutput() << "ZYLSubdFace::PositionPoint: MacroPoint[ " << macro << "]->Append(" << point
                                   << ")\n";
  return mine;
}

// Answers True when there is no intersection vertex or the cycle was destroyed, and False when the
// concrete vertex still serves another edge. In the False case the vertices of the cycle are kept.
ZYLSubdBoolean ZYLSubdTwinVertexData::DestroyReportCycle(ZYLCXEdge* edge, ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!_inter) return ZYLSubdTrue;
  auto* const cell = dynamic_cast<ZYLCXVertex*>(_owner->GetClass());
  if (!cell) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 291);
  // The occurrences are read first: the answers may change the class.
  std::vector<ZYLSubdVertex*> occurrences;
  if (const ZYLSubdArrayMemOccurenceP* held = cell->GetSubdVertices())
    for (int32_t i = 0; i < held->GetCount(); ++i)
      if (auto* vertex = dynamic_cast<ZYLSubdVertex*>((*held)[i])) occurrences.push_back(vertex);
  ZYLSubdArrayOccurenceP connected(5);
  ZYLSubdArrayIntersectionVertexP cycle(2);
  bool elsewhere = false;
  // Each occurrence is asked, even after one has answered True, because the calls also fill
  // connected and cycle.
  for (ZYLSubdVertex* vertex : occurrences)
    if (vertex->ConnectedToOtherEdge(edge, &connected, &cycle) == ZYLSubdTrue) elsewhere = true;
  if (elsewhere) {
    // The vertex is used elsewhere, so the connected ends are only detached and nothing is
    // deleted.
    for (int32_t i = 0; i < connected.GetCount(); ++i)
      if (auto* vertex = dynamic_cast<ZYLSubdBoundingVertex*>(connected[i])) vertex->LightIsolate();
    return ZYLSubdFalse;
  }
  for (int32_t i = 0; i < cycle.GetCount(); ++i) {
    ZYLSubdIntersectionVertex* const vertex = cycle[i];
    if (!vertex) continue;
    // Its twin goes with it: neither stays in the caller's list.
    if (vertices) {
      // The twin is reached through vertex, so both leave the list while vertex is still alive.
      vertices->Remove(vertex);
      if (ZYLSubdIntersectionVertex* twin = vertex->GetInter()) vertices->Remove(twin);
    }
    vertex->Destroy(nullptr);
    delete vertex;
  }
  return ZYLSubdTrue;
}

// A debug display for ends that have an intersection vertex; others are passed over silently. The
// place shown is the edge's curve evaluated at the end's parameter, not the support point, so it
// reveals a disagreement between the two.
void ZYLSubdTwinVertexData::VisuVertex(int red, int green, int blue) {
  if (!_inter) return;
  ZYLSubdEdge* const edge = _owner->GetEdge();
  ZYLPCurve* const pcurve = edge ? edge->RetrievePCurve() : nullptr;
  if (!pcurve) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 320);
  ZYLCrvParam param;
  _owner->RetrieveParam(param);
  const ZYLMathPoint where = pcurve->Eval(param);
  ZYLPoint* point = GetFactory()->CreateCartesianPoint(where);
  ZYLKRNDebug::PutColor(point, red, green, blue);
  GetVisuGarbage(ZYLSubdTwinDataVisuGarbage)->Add(point);
  ZYLCXCell* const cell = _owner->GetClass();
  const std::string line = "Vertex[" + std::to_string(cell ? cell->GetPersistentTag() : 0u) + "] Point(" +
                           std::to_string(where.GetX()) + ", " + std::to_string(where.GetY()) + ", " +
                           std::to_string(where.GetZ()) + ") Color(" + std::to_string(red) + ", " +
                           std::to_string(green) + ", " + std::to_string(blue) + ")";
  ZYLCX_NKRN::GetDebug("VisuVertex")->Record(line.c_str());
}

// --- ZYLSubdTwinEdgeData

ZYLSubdTwinEdgeData::ZYLSubdTwinEdgeData(ZYLSubdEdgeCurve* owner) : _owner(owner) {
  // The concrete edge is marked as a scar as soon as its curve has twin data. An owner without a
  // class yet gets the mark later, when intersection links are applied.
  if (ZYLCXEdge* edge = ZYLSubdTwinDataEdgeOf(owner)) edge->SetIsScar(ZYLSubdTrue);
}

// Neighbours are not told, so the links must have been undone before.
ZYLSubdTwinEdgeData::~ZYLSubdTwinEdgeData() {
  _owner = _left = _right = _twin = nullptr;
  _inter = nullptr;
  _connector = nullptr;
  _shared = nullptr;
}

ZYLSubdTwinEdgeData::ZYLSubdTwinEdgeData(const ZYLSubdTwinEdgeData&) : _owner(nullptr) {
  ZYLSubdTwinDataRaise(ZYLSubdErrCopyOrEqualOpIllegal, 300);
}

ZYLSubdTwinEdgeData& ZYLSubdTwinEdgeData::operator=(const ZYLSubdTwinEdgeData&) {
  ZYLSubdTwinDataRaise(ZYLSubdErrCopyOrEqualOpIllegal, 304);
}

// The side of inter that names owner: 1 its left, -1 its right; 0x2000d
// when neither.
int ZYLSubdTwinDataInterSide(ZYLSubdIntersectionEdge* inter, ZYLSubdEdgeCurve* owner, int line) {
  // Left wins when both sides name owner, as in ZYLSubdTwinDataSideHolding.
  if (inter->GetLeft() == owner) return 1;
  if (inter->GetRight() == owner) return -1;
  ZYLSubdTwinDataRaise(ZYLSubdErrAbort, line);
}

// Finds which side of each neighbour names the owner, then clears exactly those. If the owner is
// the right of _inter, interSide is -1 and only that right is cleared. A link that does not point
// back raises while everything is still in place.
void ZYLSubdTwinEdgeData::Isolate() {
  // Every back-link is checked before anything is unlinked.
  const int interSide = _inter ? ZYLSubdTwinDataInterSide(_inter, _owner, 309) : 0;
  const int leftSide = _left ? ZYLSubdTwinDataSideHolding(_left, _owner, 310) : 0;
  const int rightSide = _right ? ZYLSubdTwinDataSideHolding(_right, _owner, 311) : 0;
  ZYLSubdTwinEdgeData* twins = ZYLSubdTwinDataOf(_twin);
  if (_twin && (!twins || twins->_twin != _owner)) ZYLSubdTwinDataRaise(ZYLSubdErrLinkBroken, 313);
  if (ZYLCXEdge* edge = ZYLSubdTwinDataEdgeOf(_owner)) edge->SetIsScar(ZYLSubdFalse);
  if (interSide == 1) _inter->SetLeft(nullptr);
  if (interSide == -1) _inter->SetRight(nullptr);
  _inter = nullptr;
  if (_left) ZYLSubdTwinDataClearSide(_left, leftSide);
  if (_right) ZYLSubdTwinDataClearSide(_right, rightSide);
  if (twins) twins->_twin = nullptr;
  _left = _right = _twin = nullptr;
}

// Does the same without raising: each slot is tested on the spot, and one that names another curve
// is left alone.
void ZYLSubdTwinEdgeData::IsolateLeftover() noexcept {
  if (ZYLCXEdge* edge = ZYLSubdTwinDataEdgeOf(_owner)) edge->SetIsScar(ZYLSubdFalse);
  if (_inter) {
    if (_inter->GetLeft() == _owner) _inter->SetLeft(nullptr);
    if (_inter->GetRight() == _owner) _inter->SetRight(nullptr);
  }
  for (ZYLSubdEdgeCurve* side : {_left, _right})
    if (ZYLSubdTwinEdgeData* its = ZYLSubdTwinDataOf(side)) {
      if (its->_left == _owner) its->_left = nullptr;
      if (its->_right == _owner) its->_right = nullptr;
    }
  if (ZYLSubdTwinEdgeData* twins = ZYLSubdTwinDataOf(_twin); twins && twins->_twin == _owner) twins->_twin = nullptr;
  _inter = nullptr;
  _left = _right = _twin = nullptr;
}

// Pairs two curves as for vertices, with one more condition on their orientations. Null only
// undoes the present pairing.
void ZYLSubdTwinEdgeData::LinkTwin(ZYLSubdEdgeCurve* curve) {
  if (curve == _owner) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 323);
  ZYLSubdTwinEdgeData* its = ZYLSubdTwinDataOf(curve);
  if (curve && !its) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 325);
  ZYLCXCell* mine = _owner->GetClass();
  ZYLCXCell* theirs = curve ? curve->GetClass() : nullptr;
  // The refusals come before any link changes.
  if (curve && mine && theirs && mine != theirs) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 329);
  constexpr short unknown = 2;
  // An unknown orientation is accepted only while neither curve has a class. Once one has, the
  // other will stand on the same edge, where its direction must be known.
  if (curve && (mine || theirs) && (curve->GetOriVsClass() == unknown || _owner->GetOriVsClass() == unknown))
    ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 332);
  if (ZYLSubdTwinEdgeData* previous = ZYLSubdTwinDataOf(_twin); previous && previous->_twin == _owner)
    previous->_twin = nullptr;
  _twin = curve;
  if (!curve) return;
  // The former partner of curve is freed before the link to it is overwritten, otherwise it would
  // go on naming curve.
  if (ZYLSubdTwinEdgeData* previous = ZYLSubdTwinDataOf(its->_twin); previous && previous->_twin == curve)
    previous->_twin = nullptr;
  its->_twin = _owner;
  // The curve without a class takes the other's; with none on either side there is nothing to
  // share.
  if (mine && !theirs)
    curve->SetClass(mine);
  else if (theirs && !mine)
    _owner->SetClass(theirs);
}

// Without an intersection edge the stored neighbours are the answer. With one, which must lie on a
// boundary edge, the neighbours are that boundary edge and the edge adjacent to it in the active
// shell.
void ZYLSubdTwinEdgeData::RetrieveLeftRight(ZYLSubdArrayOccurenceP*, ZYLSubdBoundingEdge*& left,
                                            ZYLSubdBoundingEdge*& right, int side) {
  if (!_inter) {
    left = _left;
    right = _right;
    return;
  }
  if (_left || _right || _inter->GetIsoDimContainer() != ZYLSubdTrue) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 349);
  // The border: the boundary edge that holds inter's confused edge.
  ZYLSubdEdge* confused = _inter->GetConfusedEdge();
  auto* border = confused ? dynamic_cast<ZYLSubdEdgeCurve*>(confused->GetContainer()) : nullptr;
  if (!border) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 353);
  ZYLCXShell* active = GetParameters()->GetActiveShell();
  if (!active) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 355);
  ZYLCXShell* first = nullptr;
  ZYLCXShell* second = nullptr;
  border->RetrieveShells(first, second);
  // A border outside the active shell is not an error: both answers are null, which callers must
  // expect.
  if (active != first && active != second) {
    left = right = nullptr;
    return;
  }
  ZYLSubdEdgeCurve* adjacent = border->GetAdjacentEdge(active, side);
  left = border;
  right = adjacent;
}

// The orientation is the neighbour's relative to the owner, found by comparing both with their
// class: left 1 and owner -1 give -1. Without a neighbour the answer is null and the orientation
// stays unset.
ZYLSubdEdgeCurve* ZYLSubdTwinEdgeData::RetrieveLeft(ZYLSubdBoolean& orientation) const {
  orientation = ZYLSubdUnset;
  if (!_left) return nullptr;
  orientation = ZYLSubdTwinDataProduct(_left, _owner, 357);
  return _left;
}

ZYLSubdEdgeCurve* ZYLSubdTwinEdgeData::RetrieveRight(ZYLSubdBoolean& orientation) const {
  orientation = ZYLSubdUnset;
  if (!_right) return nullptr;
  orientation = ZYLSubdTwinDataProduct(_right, _owner, 364);
  return _right;
}

// Goes through the owner's edge domain to its face each time instead of reading _shared. A missing
// face is a broken link, but a face that no skin shares gives null.
ZYLSubdIntersectionSkin* ZYLSubdTwinEdgeData::RetrieveShared() const {
  ZYLCXEdgeDomain* domain = _owner->RetrieveEdgeDomain();
  auto* face = domain ? dynamic_cast<ZYLSubdBoundingFace*>(domain->RetrieveFace()) : nullptr;
  if (!face) ZYLSubdTwinDataRaise(ZYLSubdErrLinkBroken, 371);
  return face->GetShared();
}

ZYLSubd3DBar* ZYLSubdTwinEdgeData::Retrieve3DBar() const {
  ZYLSubdIntersectionSkin* skin = RetrieveShared();
  return skin ? skin->Get3DBar() : nullptr;
}

// Gives the connector to each edge curve in a loop on the owner's concrete edge, not just to the
// owner. The curves are collected first, so one that already has a connector refuses the call
// before any is set.
void ZYLSubdTwinEdgeData::Link3DConnector(ZYLSubd3DConnector* connector) {
  ZYLCXCell* edge = _owner->GetClass();
  if (!edge || !connector) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 853);
  std::vector<ZYLSubdOccurence*> occurrences;
  edge->GetCopySubdEdges(occurrences);
  std::vector<ZYLSubdEdgeCurve*> curves;
  for (ZYLSubdOccurence* occurrence : occurrences) {
    auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(occurrence);
    if (!curve || curve->IsEdgeCurve() != ZYLSubdTrue || !curve->ReturnLoop()) continue;
    if (curve->Get3DConnector()) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 858);
    curves.push_back(curve);
  }
  for (ZYLSubdEdgeCurve* curve : curves) curve->Set3DConnector(connector);
  // Only the owner is recorded as the scar edge, although the other curves now refer to the
  // connector too.
  connector->AddScarEdge(_owner);
  if (GetSubdDebug()->GetPropag() == ZYLSubdTrue)
    ZYLKRNOutput::GetStandardOutput() << "  Connector [" << std::to_string(reinterpret_cast<uintptr_t>(connector)).c_str()
                                      << "] : ajout de l'Edge de Tag : " << edge->GetPersistentTag() << "\n";
}

// Adds the owner to its skin's scar and remembers the skin. The face must be shared by a skin,
// otherwise nothing is recorded.
void ZYLSubdTwinEdgeData::BuildScar() {
  ZYLSubdIntersectionSkin* skin = RetrieveShared();
  if (!skin) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 870);
  skin->GetScar().Add(_owner);
  _shared = skin;
}

// Looks for a face side with exactly one federated shell: first the intersection edge's container
// face, then the left neighbour, then the right. Two shells that are both federated decide
// nothing, and the search goes on.
ZYLSubdUpperDimContainer* ZYLSubdTwinEdgeData::Retrieve3DDisconnector() const {
  if (_inter) {
    ZYLSubdFace* face = _inter->RetrieveContainerFace(nullptr);
    if (!face) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 378);
    if (ZYLSubdUpperDimContainer* found = ZYLSubdTwinDataFederatorOf(face->GetLeftShell(), face->GetRightShell()))
      return found;
  }
  if (ZYLSubdUpperDimContainer* found = ZYLSubdTwinDataFederatorOf(_left)) return found;
  return ZYLSubdTwinDataFederatorOf(_right);
}

// The stored position has a meaning only against a disconnector, so without one it is reported as
// unknown.
ZYLSubdPosition ZYLSubdTwinEdgeData::RetrievePositionVs3DDisconnector() const {
  return Retrieve3DDisconnector() ? _position : ZYLSubdPosUnknown;
}

// The clone shares the curve, orientations, edge domain and position, but gets no class, twin,
// side or intersection link. The caller owns it; until the return, the unique_ptr frees it if a
// setter raises.
ZYLSubdEdgeCurve* ZYLSubdTwinEdgeData::CloneSelf() const {
  auto clone = std::make_unique<ZYLSubdEdgeCurve>(ZYLSubdTrue);
  clone->SetSupportCurve(_owner->RetrievePCurve());
  clone->SetOriVsClass(_owner->GetOriVsClass());
  clone->SetEdgeDomain(_owner->RetrieveEdgeDomain());
  clone->SetOriVsEdgeDomain(_owner->GetOriVsEdgeDomain());
  clone->SetPositionVs3DDisconnector(_position);
  return clone.release();
}

// Gathers what the link change needs without changing anything, so that a caller can do other work
// between the plan and its application. The plan holds the sides found now, so the links must not
// change before it is applied.
ZYLSubdTwinEdgeData::LinksCopy ZYLSubdTwinEdgeData::PlanIntersectionLinks(ZYLSubdIntersectionEdge* edge,
                                                                         ZYLSubdBoolean orientation) const {
  // Every check and every answer that may raise.
  auto* cell = edge ? dynamic_cast<ZYLCXEdge*>(edge->GetClass()) : nullptr;
  if (!cell) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 402);
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) ZYLSubdTwinDataRaise(ZYLSubdErrInvalidBoolean, 403);
  const int interSide = _inter ? ZYLSubdTwinDataInterSide(_inter, _owner, 404) : 0;
  const int leftSide = _left ? ZYLSubdTwinDataSideHolding(_left, _owner, 405) : 0;
  const int rightSide = _right ? ZYLSubdTwinDataSideHolding(_right, _owner, 406) : 0;
  ZYLSubdIntersectionEdge* const inter = edge->GetInter();
  ZYLSubdEdgeCurve* const left = edge->GetLeft();
  ZYLSubdEdgeCurve* const right = edge->GetRight();
  const bool onLeft = orientation == ZYLSubdTrue;
  if (inter) {
    if (left || right) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 412);
    ZYLSubdEdgeCurve* held = onLeft ? inter->GetLeft() : inter->GetRight();
    // The slot must be free or already the owner's; no other curve is displaced.
    if (held && held != _owner) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 414);
  }
  // Side neighbours count only when there is no intersector. Each must have data, with the slot to
  // be filled free or already the owner's.
  for (ZYLSubdEdgeCurve* neighbour : {inter ? nullptr : left, inter ? nullptr : right})
    if (neighbour) {
      ZYLSubdTwinEdgeData* its = ZYLSubdTwinDataOf(neighbour);
      ZYLSubdEdgeCurve* held = its ? (onLeft ? its->_left : its->_right) : nullptr;
      if (!its || (held && held != _owner)) ZYLSubdTwinDataRaise(ZYLSubdErrAbort, 420);
    }
  // As for vertices, True takes the position after the intersection and False the one before it.
  const ZYLSubdPosition position = onLeft ? edge->RetrieveAfterPosition() : edge->RetrieveBeforePosition();
  return {cell, inter, left, right, interSide, leftSide, rightSide, onLeft, position};
}

void ZYLSubdTwinEdgeData::CopyIntersectionLinks(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation) {
  ApplyIntersectionLinks(PlanIntersectionLinks(edge, orientation));
}

void ZYLSubdTwinEdgeData::ApplyIntersectionLinks(const LinksCopy& plan) {
  const auto [cell, inter, left, right, interSide, leftSide, rightSide, onLeft, position] = plan;
  // The class changes first: a refused merge leaves everything as it was.
  ZYLCXCell* const own = _owner->GetClass();
  // An owner without a class simply joins the cell, while one that stands on another edge has that
  // edge merged into it.
  if (!own)
    cell->LinkOccurence(_owner);
  else if (own != cell)
    cell->Merge(own);
  cell->SetIsScar(ZYLSubdTrue);
  // Old links go before new ones are written: if a neighbour or the intersector stays the same,
  // clearing afterwards would erase the new link.
  if (interSide == 1) _inter->SetLeft(nullptr);
  if (interSide == -1) _inter->SetRight(nullptr);
  if (_left) ZYLSubdTwinDataClearSide(_left, leftSide);
  if (_right) ZYLSubdTwinDataClearSide(_right, rightSide);
  _inter = inter;
  _left = left;
  _right = right;
  if (inter) {
    if (onLeft)
      inter->SetLeft(_owner);
    else
      inter->SetRight(_owner);
  } else {
    // With onLeft, the owner becomes the _left of both neighbours, not the left of one and the
    // right of the other.
    for (ZYLSubdEdgeCurve* neighbour : {left, right})
      if (neighbour) (onLeft ? neighbour->GetTwinData()->_left : neighbour->GetTwinData()->_right) = _owner;
  }
  _position = position;
}

// The plan comes before the support is copied, so a refusal by it leaves the support untouched and
// needs no restoring here.
void ZYLSubdTwinEdgeData::CopyIntersectionFeatures(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation) {
  const LinksCopy plan = PlanIntersectionLinks(edge, orientation);
  _owner->CopySupportLinks(edge);
  ApplyIntersectionLinks(plan);
}

// Answers In when the intersection edge lies inside face, and Boundary when it lies on an edge
// bounding face. Being asked by any other face means the links are broken.
ZYLSubdPosition ZYLSubdTwinEdgeData::IsAskedForPositionByFaceSurface(ZYLSubdFaceSurface* face) const {
  if (!_inter) ZYLSubdTwinDataRaise(ZYLSubdErrLinkBroken, 402);
  if (ZYLSubdOccurence* container = _inter->GetContainer()) {
    if (static_cast<ZYLSubdOccurence*>(face) != container) ZYLSubdTwinDataRaise(ZYLSubdErrLinkBroken, 404);
    return ZYLSubdPosIn;
  }
  ZYLSubdEdge* confused = _inter->GetConfusedEdge();
  auto* border = confused ? dynamic_cast<ZYLSubdBoundingEdge*>(confused->GetContainer()) : nullptr;
  ZYLCXEdgeDomain* domain = border ? border->RetrieveEdgeDomain() : nullptr;
  ZYLSubdFace* found = domain ? domain->RetrieveFace() : nullptr;
  // Both pointers are brought to the common base before they are compared, as they come from
  // different classes.
  if (!found || static_cast<ZYLSubdOccurence*>(found) != static_cast<ZYLSubdOccurence*>(face))
    ZYLSubdTwinDataRaise(ZYLSubdErrLinkBroken, 412);
  return ZYLSubdPosBoundary;
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdTwinEdgeData, 100)
