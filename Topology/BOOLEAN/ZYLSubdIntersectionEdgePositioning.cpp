// The intersection edge's side of the separation and positioning protocol
// (double dispatch between occurrences), its repositioning after its ends
// changed, and the compatibility of two edges for a manifold report.
//
// An edge's position against a face of the other operand comes from its
// ends first (their positions against the 2D disconnector); only two
// unknown ends make the face compute it. The repositioning separates the
// edge with the parameters' conditional edge intersection switched on;
// the switch is held by a scope that gives the former value back on every
// exit, errors included.
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionEdgePositioningSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionEdge";
// The kinds raised here that have no enumerator of their own: two ends on
// opposite sides, and a boundary where no confusion is known.
constexpr uint32_t ZYLSubdIntersectionEdgePositioningIncompatible = 0x20006;
constexpr uint32_t ZYLSubdIntersectionEdgePositioningUndetectedConfusion = 0x20010;
constexpr int32_t ZYLSubdIntersectionEdgePositioningLocalList = 2;

// Being noreturn, it lets callers use a pointer straight after the test that raises on null. The
// line argument is a fixed number chosen at each call, not __LINE__, so it does not follow the
// source when lines are added.
[[noreturn]] void ZYLSubdIntersectionEdgePositioningRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionEdgePositioningSource, line);
}

// Boundary is not a side, so callers must deal with it separately from the unknown values.
bool ZYLSubdIntersectionEdgePositioningIsSide(ZYLSubdPosition position) {
  return position == ZYLSubdPosIn || position == ZYLSubdPosOut;
}

// Unset counts as unknown, so an end that was never positioned leaves the decision to the other
// end or to the face.
bool ZYLSubdIntersectionEdgePositioningIsUnknown(ZYLSubdPosition position) {
  return position == ZYLSubdPosUnknown || position == ZYLSubdPosUnset;
}

// The position of an end against the 2D disconnector (unknown without
// end).
ZYLSubdPosition ZYLSubdIntersectionEdgePositioningOf(ZYLSubdBoundingVertex* end) {
  return end ? end->RetrievePositionVs2DDisconnector() : ZYLSubdPosUnknown;
}

ZYLSubdIntersectionVertex* ZYLSubdIntersectionEdgePositioningInter(ZYLSubdBoundingVertex* end) {
  return end ? end->RetrieveInter() : nullptr;
}

// The conditional edge intersection switch on for the scope's life, then
// back to its former value.
class ZYLSubdIntersectionEdgePositioningConditional {
 public:
  // The former value is read in the initializer list, before the body overwrites it. The pointer
  // is dereferenced without a test, so it must not be null.
  explicit ZYLSubdIntersectionEdgePositioningConditional(ZYLSubdParameters* parameters)
      : _parameters(parameters), _former(parameters->GetConditionalEdgeIntersection()) {
    _parameters->SetConditionalEdgeIntersection(ZYLSubdTrue);
  }
  ~ZYLSubdIntersectionEdgePositioningConditional() { _parameters->SetConditionalEdgeIntersection(_former); }
  // A copy would write the former value back a second time, possibly while the original scope is
  // still open, hence no copying.
  ZYLSubdIntersectionEdgePositioningConditional(const ZYLSubdIntersectionEdgePositioningConditional&) = delete;
  ZYLSubdIntersectionEdgePositioningConditional& operator=(const ZYLSubdIntersectionEdgePositioningConditional&) =
      delete;

 private:
  ZYLSubdParameters* _parameters;
  ZYLSubdBoolean _former;
};

}  // namespace

// The roles are reversed by the dispatch: other is the occurrence being positioned and this edge
// is what it is positioned against. If other raises, the caller's position keeps its earlier
// value.
void ZYLSubdIntersectionEdge::Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) {
  if (!other) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 75);
  position = other->IsPositionnedByIntersectionEdge(this);
}

// On a Replaced status, other is isolated and then deleted here, so the caller must drop its
// pointer and go on with the pieces. With any other status, other stays alive.
void ZYLSubdIntersectionEdge::Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) {
  if (!other) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 80);
  if (other->IsSeparatedByIntersectionEdge(this, pieces) == ZYLSubdStatusReplaced) {
    other->Isolate();
    delete other;
  }
}

// With a the start's position and b the end's, one known side is enough: In with Unknown gives In,
// Unknown with Out gives Out. Two equal sides give that side, and two unknowns go to the face.
// Every other pair raises. Besides returning the position, the method updates the links between
// edge and face, so it is not a plain query.
ZYLSubdPosition ZYLSubdIntersectionEdge::IsPositionnedByFaceSurface(ZYLSubdOccurence* by) {
  auto* const face = dynamic_cast<ZYLSubdFace*>(by);
  if (!face) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 89);
  ZYLSubdPosition result = ZYLSubdPosUnset;
  // A confused edge is on the boundary by definition, so its ends are not consulted and the face
  // computes nothing.
  if (GetConfusedEdge()) {
    result = ZYLSubdPosBoundary;
    SetContainerDimension(0);
  } else {
    const ZYLSubdPosition a = ZYLSubdIntersectionEdgePositioningOf(GetStart());
    const ZYLSubdPosition b = ZYLSubdIntersectionEdgePositioningOf(GetEnd());
    if (ZYLSubdIntersectionEdgePositioningIsSide(a)) {
      result = a;
      if (ZYLSubdIntersectionEdgePositioningIsSide(b) && b != a) {
        // In against Out cannot be settled by choosing one end, so it raises a position
        // propagation error instead of the internal error used by the other cases.
        ZYLTopRaise(new ZYLSubdPropagatePositionIntError(ZYLSubdIntersectionEdgePositioningIncompatible),
                    ZYLSubdIntersectionEdgePositioningSource, 101);
      } else if (b == ZYLSubdPosBoundary) {
        ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 103);
      } else if (!ZYLSubdIntersectionEdgePositioningIsSide(b) && !ZYLSubdIntersectionEdgePositioningIsUnknown(b)) {
        // What is left for b here is neither a side, Boundary nor unknown.
        ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdIntersectionEdgePositioningUndetectedConfusion, 105);
      }
    } else if (ZYLSubdIntersectionEdgePositioningIsUnknown(a)) {
      if (ZYLSubdIntersectionEdgePositioningIsSide(b)) {
        result = b;
      } else if (ZYLSubdIntersectionEdgePositioningIsUnknown(b)) {
        // Neither end gives a side, so the answer has to come from geometry. This is the one path
        // that asks the face to calculate.
        result = face->MathematicalCalculatePosition(this);
        // The trace is written before the result is checked, so a result about to raise still
        // shows up in the output. A position other than the three named ones prints an empty word.
        if (GetSubdDebug()->GetInter()) {
          ZYLCXCell* const cell = GetClass();
          const char* const word = result == ZYLSubdPosIn    ? "IN"
                                   : result == ZYLSubdPosOut ? "OUT"
                                   : result == ZYLSubdPosBoundary ? "BOUNDARY"
                                                                  : "";
          ZYLKRNOutput::GetStandardOutput() << "IE[" << (cell ? cell->GetPersistentTag() : 0u)
                                            << "] Positionnee geometriquement a " << word << "\n";
        }
        // The confused case was handled at the top, so Boundary at this point means the edge
        // touches a limit with which no confusion was recorded.
        if (result == ZYLSubdPosBoundary)
          ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdIntersectionEdgePositioningUndetectedConfusion, 121);
        // After this test a calculated result can be nothing but In or Out, which the linking
        // below relies on.
        if (!ZYLSubdIntersectionEdgePositioningIsSide(result))
          ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrInvalidPosition, 123);
      } else {
        ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdIntersectionEdgePositioningUndetectedConfusion, 125);
      }
    } else {
      // Here a is neither a side nor unknown, for example Boundary on an edge with no confused
      // edge. The other end is not looked at.
      ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdIntersectionEdgePositioningUndetectedConfusion, 128);
    }
  }
  // In attaches the edge to the face as lower dimensional content. Boundary changes no link here,
  // because that edge is held through its confused edge.
  if (result == ZYLSubdPosIn)
    face->LinkLowerDimContent(this);
  else if (result == ZYLSubdPosOut)
    DestroyIsolatedMultiConfused();
  if ((result == ZYLSubdPosIn || result == ZYLSubdPosBoundary) && GetSubdDebug()->GetCheck()) {
    // The concrete edge's curve between the ends' parameters against the
    // ends' own points: only written out.
    auto* const cell = dynamic_cast<ZYLCXEdge*>(GetClass());
    // The cast gives null when the class is not a concrete edge. The curve is then null too and
    // the check is skipped, so a non-null curve implies a non-null cell in the message below.
    ZYLEdgeCurve* const curve = cell ? cell->GetCurve(nullptr) : nullptr;
    ZYLPointOnEdgeCurve* const start = GetStart() ? GetStart()->ReturnPOEC() : nullptr;
    ZYLPointOnEdgeCurve* const end = GetEnd() ? GetEnd()->ReturnPOEC() : nullptr;
    if (curve && start && end) {
      // Both values are straight distances between the two end points, not lengths along the
      // curve, so they can be compared even when the curve bends.
      const double onCurve = curve->Eval(start->GetParam()).DistanceTo(curve->Eval(end->GetParam()));
      const double onPoints = start->GetMathPoint().DistanceTo(end->GetMathPoint());
      // Without a factory the tolerance is 0, and any difference at all is then written out.
      const double resolution = GetFactory() ? GetFactory()->GetResolution() : 0.0;
      constexpr double ZYLSubdIntersectionEdgePositioningSmall = 1e-8;
      // With a resolution of 0.001, distances 5.0 and 5.002 differ by 0.002 and are reported.
      // Distances below 1e-8 are reported even when they agree, since the ends then practically
      // coincide.
      if (onCurve - onPoints > resolution || onPoints - onCurve > resolution ||
          onCurve < ZYLSubdIntersectionEdgePositioningSmall || onPoints < ZYLSubdIntersectionEdgePositioningSmall)
        ZYLKRNOutput::GetStandardOutput() << " ********* ATTENTION : Pb d'evalution sur EdgeCurve *********\n"
                                          << "IE [" << cell->GetPersistentTag() << "] : DistanceOnEC (" << onCurve
                                          << ") , DistanceOnPC (" << onPoints << ")\n\n";
    }
  }
  return result;
}

// Valid just for an edge that already has a confused edge; the answer is then Boundary with no
// calculation.
ZYLSubdPosition ZYLSubdIntersectionEdge::IsPositionnedByEdgeCurve(ZYLSubdOccurence* by) {
  if (!by || !GetConfusedEdge()) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 158);
  SetContainerDimension(0);
  return ZYLSubdPosBoundary;
}

ZYLSubdStatus ZYLSubdIntersectionEdge::IsSeparatedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) {
  auto* face = dynamic_cast<ZYLSubdFace*>(by);
  if (!face) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 164);
  // Each loop of the face but the one set aside is closed by its gaps and
  // meets this edge; then the edge's cuttings are made one and it is cut.
  ZYLCXLoop* aside = GetParameters()->GetLoopNotToIntersect();
  const ZYLCXLocatedDomains& domains = face->GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i) {
    // Domains that are not loops give null and are passed over.
    ZYLCXLoop* loop = domains[i] ? domains[i]->CastToLoop() : nullptr;
    if (!loop || loop == aside) continue;
    loop->Hermetise();
    loop->IntersectTopology(this);
  }
  // This must wait until every loop has been intersected, since later loops can still add
  // cuttings, and must precede Disconnect, which cuts the edge at them.
  _HomogenizeCuttings();
  return Disconnect(pieces);
}

// An edge confused with an edge of this very container is not cut again: it is its own single
// piece. Returning Kept matters, because Separate deletes the occurrence on Replaced while the
// pieces still point to it.
ZYLSubdStatus ZYLSubdIntersectionEdge::IsSeparatedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) {
  ZYLSubdEdge* const confused = GetConfusedEdge();
  if (!by || !pieces || !confused || confused->GetContainer() != by)
    ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 173);
  pieces->Add(this);
  return ZYLSubdStatusKept;
}

// The answer is drawn from which ends of this edge, and which homologous ends of its twin, carry
// an intersection vertex. A twin that is confused, or two ends without such a vertex, means no
// positioning is needed.
ZYLSubdBoolean ZYLSubdIntersectionEdge::NeedToBePositionned() {
  ZYLSubdIntersectionEdge* const twin = _inter;
  if (!twin) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 180);
  if (twin->GetConfusedEdge()) return ZYLSubdFalse;
  ZYLSubdIntersectionVertex* const v1 = ZYLSubdIntersectionEdgePositioningInter(GetStart());
  ZYLSubdIntersectionVertex* const v2 = ZYLSubdIntersectionEdgePositioningInter(GetEnd());
  if (!v1 && !v2) return ZYLSubdFalse;
  // One end may be missing while the other has an intersection vertex, and both are dereferenced
  // just below.
  if (!GetStart() || !GetEnd()) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 185);
  ZYLSubdIntersectionVertex* const w1 =
      ZYLSubdIntersectionEdgePositioningInter(GetStart()->RetrieveHomologue(this, twin));
  ZYLSubdIntersectionVertex* const w2 = ZYLSubdIntersectionEdgePositioningInter(GetEnd()->RetrieveHomologue(this, twin));
  // With both ends on intersection vertices, positioning is skipped when both homologues are too;
  // a single missing one is enough to require it.
  if (v1 && v2) return (w1 && w2) ? ZYLSubdFalse : ZYLSubdTrue;
  // One end only: its homologue decides first, then the other homologue's
  // sign.
  ZYLSubdIntersectionVertex* const mine = v1 ? w1 : w2;
  ZYLSubdIntersectionVertex* const other = v1 ? w2 : w1;
  if (mine) return ZYLSubdFalse;
  if (!other) return ZYLSubdTrue;
  const int sign = other->GetGeometricSign();
  constexpr int ZYLSubdIntersectionEdgePositioningEnteringSign = 1;
  constexpr int ZYLSubdIntersectionEdgePositioningLeavingSign = 2;
  // Sign 1 or 2 makes positioning unnecessary; any other sign, such as 0, requires it.
  return (sign == ZYLSubdIntersectionEdgePositioningEnteringSign || sign == ZYLSubdIntersectionEdgePositioningLeavingSign)
             ? ZYLSubdFalse
             : ZYLSubdTrue;
}

// Returns Kept while the edge still belongs with the occurrence and Replaced when it turns out to
// lie outside. The edge is not deleted here, so acting on Replaced is left to the caller.
ZYLSubdStatus ZYLSubdIntersectionEdge::IsRepositionnedBy(ZYLSubdOccurence* occurrence) {
  if (!occurrence) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 206);
  ZYLSubdStatus result = ZYLSubdStatusKept;
  // Taken before the separation, so that the test further down can tell which end has gained an
  // intersection vertex.
  ZYLSubdIntersectionVertex* const v1 = ZYLSubdIntersectionEdgePositioningInter(GetStart());
  ZYLSubdIntersectionVertex* const v2 = ZYLSubdIntersectionEdgePositioningInter(GetEnd());
  ZYLSubdArrayOccurenceP pieces(ZYLSubdIntersectionEdgePositioningLocalList);
  {
    // The inner block ends the scope right after the separation, so the positioning below runs
    // with the switch back at its former value.
    ZYLSubdIntersectionEdgePositioningConditional conditional(GetParameters());
    // The cached box must go before the separation, since the ends it was built from have changed.
    ResetBoundingBox();
    occurrence->Separate(this, &pieces);
  }
  // The separation may change the ends but must not split the edge: the single piece has to be
  // this very object.
  if (pieces.GetCount() != 1 || pieces[0] != static_cast<ZYLSubdOccurence*>(this))
    ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 217);
  if (GetConfusedEdge()) {
    occurrence->UnlinkLowerDimContent(this);
    // The edge has become confused, so it leaves the occurrence's content and takes the state that
    // the positioning methods give to a boundary edge.
    SetContainerDimension(0);
  } else if ((!v1 && ZYLSubdIntersectionEdgePositioningInter(GetStart())) ||
             (!v2 && ZYLSubdIntersectionEdgePositioningInter(GetEnd()))) {
    // The old link is removed before positioning, because an In result from
    // IsPositionnedByFaceSurface links the edge again. If neither end gained a vertex, this branch
    // is skipped and the existing link stays.
    occurrence->UnlinkLowerDimContent(this);
    ZYLSubdPosition position = ZYLSubdPosUnset;
    occurrence->Position(this, position);
    if (position == ZYLSubdPosOut)
      result = ZYLSubdStatusReplaced;
    else if (position != ZYLSubdPosIn)
      ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 230);
  }
  return result;
}

// Without a manifold report, or when either edge is multi-confused, there is no restriction and
// the answer is true. Otherwise the edges must share a face or a concrete edge, or pass the shell
// test at the end.
ZYLSubdBoolean ZYLSubdIntersectionEdge::IsCompatibleWith(ZYLSubdIntersectionEdge* other) {
  if (!other) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 236);
  if (GetParameters()->GetManifoldReport() != ZYLSubdTrue) return ZYLSubdTrue;
  if (GetMultiConfused() == ZYLSubdTrue || other->GetMultiConfused() == ZYLSubdTrue) return ZYLSubdTrue;
  const ZYLSubdBoolean c = GetIsoDimContainer();
  const ZYLSubdBoolean d = other->GetIsoDimContainer();
  const auto placed = [](ZYLSubdBoolean value) { return value == ZYLSubdTrue || value == ZYLSubdFalse; };
  // The boolean type can hold values other than true and false, and the four-way choice below
  // would send such a value to its last branch.
  if (!placed(c) || !placed(d)) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrInvalidBoolean, 242);
  // An edge along a boundary edge has two faces: the one of its boundary
  // edge and the one across that edge in the active shell.
  ZYLSubdFace* secondOfThis = nullptr;
  ZYLSubdFace* secondOfOther = nullptr;
  // The second face is requested just for an edge along a boundary edge; a null argument tells the
  // callee that none is wanted.
  ZYLSubdFace* const p = RetrieveContainerFace(c == ZYLSubdTrue ? &secondOfThis : nullptr);
  ZYLSubdFace* const q = other->RetrieveContainerFace(d == ZYLSubdTrue ? &secondOfOther : nullptr);
  ZYLSubdBoolean result = ZYLSubdFalse;
  if (c == ZYLSubdFalse && d == ZYLSubdFalse) {
    if (p == q) result = ZYLSubdTrue;
  } else if (c == ZYLSubdTrue && d == ZYLSubdFalse) {
    // The null test on q keeps a missing face from matching a second face that was never filled
    // in.
    if (q == p || (q && q == secondOfThis)) result = ZYLSubdTrue;
  } else if (c == ZYLSubdFalse && d == ZYLSubdTrue) {
    if (q == p || (p && p == secondOfOther)) result = ZYLSubdTrue;
  } else {
    // Both along boundary edges: the same concrete edge under both.
    ZYLSubdEdge* const mine = GetConfusedEdge();
    ZYLSubdEdge* const its = other->GetConfusedEdge();
    ZYLSubdOccurence* const a = mine ? mine->GetContainer() : nullptr;
    ZYLSubdOccurence* const b = its ? its->GetContainer() : nullptr;
    if (!a || !b) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 246);
    // The classes are compared, not the containers, so two occurrences of one concrete edge match.
    // A null class matches nothing.
    if (a->GetClass() && a->GetClass() == b->GetClass()) result = ZYLSubdTrue;
  }
  if (result == ZYLSubdFalse && p && q) {
    auto* const first = dynamic_cast<ZYLSubdBoundingFace*>(p);
    auto* const second = dynamic_cast<ZYLSubdBoundingFace*>(q);
    ZYLCXShell* shell = nullptr;
    // A last chance for two different bounding faces: a return of 0 makes the edges compatible.
    // The shell handed back is not read.
    if (first && second && first->RetrieveCommonShell(second, shell) == 0) result = ZYLSubdTrue;
  }
  return result;
}

// Passes the calculation to the other edge with the roles exchanged: the two point pairs, the
// limit type and the two distance outputs are all swapped, so the caller still receives results in
// its own order. Changing one swap without the others would mix up the two edges.
ZYLSubdBoolean ZYLSubdIntersectionEdge::CalculateConfusion(
    ZYLSubdEdge* other, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
    ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex, ZYLSubdConfusionLimitType type,
    ZYLSubdIntersectionVertex*& end, ZYLPointOnEdgeCurve*& firstDistance, ZYLPointOnEdgeCurve*& secondDistance,
    ZYLSubdBoolean& flag) {
  if (!other) ZYLSubdIntersectionEdgePositioningRaise(ZYLSubdErrAbort, 264);
  ZYLSubdIntersectionVertex* found = nullptr;
  const ZYLSubdBoolean result = other->ConfusionIsCalculatedOnEdge(
      this, third, fourth, first, second, vertex ? vertex->GetInter() : nullptr, ZYLSubdConfusionLimitTypeSwap(type),
      found, secondDistance, firstDistance, flag);
  // The vertex found belongs to the other edge's view, so it is converted back through GetInter.
  // When none is found, end keeps the value the caller gave it.
  if (found) end = found->GetInter();
  return result;
}

// True when both ends lie on boundary edges of the same concrete cell. A missing intersection
// vertex, container or class gives false rather than an error.
ZYLSubdBoolean ZYLSubdIntersectionEdge::WillBeDegenerated() {
  ZYLSubdIntersectionVertex* const v1 = ZYLSubdIntersectionEdgePositioningInter(GetStart());
  ZYLSubdIntersectionVertex* const v2 = ZYLSubdIntersectionEdgePositioningInter(GetEnd());
  if (!v1 || !v2) return ZYLSubdFalse;
  if (v1->GetIsoDimContainer() != ZYLSubdTrue || v2->GetIsoDimContainer() != ZYLSubdTrue) return ZYLSubdFalse;
  ZYLSubdOccurence* const c1 = v1->GetContainer();
  ZYLSubdOccurence* const c2 = v2->GetContainer();
  ZYLCXCell* const k1 = c1 ? c1->GetClass() : nullptr;
  // Comparing classes lets two different container occurrences of one cell count as the same.
  return (k1 && c2 && k1 == c2->GetClass()) ? ZYLSubdTrue : ZYLSubdFalse;
}
