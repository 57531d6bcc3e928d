// The bounding vertex's neighbourhood and life: adjacency across an edge
// domain (gaps, edges without parametric support, are jumped), the
// intersection vertices lying on it sorted by kind, the twin data's life
// (BecomeTwin, LightIsolate, Destroy, CloneSelf) and what it forwards, and
// the queries of the connection of wires (class reference, dead end,
// connectors).
#include <charconv>
#include <cstdint>
#include <string>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdCutting.h"
#include "ZYLDomain.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// Walks from a bounding vertex to its neighbours and answers what stands on it. A walk goes from
// the vertex to its adjacent one, along that one's edge to the far end, and then to the far end's
// own adjacent vertex. The content queries filter the occurrences held by this vertex, some of
// them also those of the adjacent one. Twin data is optional: while present it takes over cloning
// and propagation, and some calls raise without it. Bars of a wire meet in the connector linked to
// the concrete vertex. Raise is relied on not to return, since pointers it guards are used right
// after it.
constexpr const char* ZYLSubdBoundingVertexLinksSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingVertexLinks";
// The error of a propagation with neither twin data nor adjacent vertex.
constexpr uint32_t ZYLSubdBoundingVertexLinksNoPropagation = 0x20007;

bool ZYLSubdBoundingVertexLinksKnown(ZYLSubdBoolean value) { return value == ZYLSubdTrue || value == ZYLSubdFalse; }

// The product of two orientations, 2 when either is unknown.
ZYLSubdBoolean ZYLSubdBoundingVertexLinksTimes(ZYLSubdBoolean a, ZYLSubdBoolean b) {
  // An unknown operand is caught before the multiplication, so it cannot turn into a valid looking
  // orientation. Callers that need an answer raise on Unset.
  if (!ZYLSubdBoundingVertexLinksKnown(a) || !ZYLSubdBoundingVertexLinksKnown(b)) return ZYLSubdUnset;
  // The multiplication gives an orientation only while the enum values act as signs; renumbering
  // them would break the callers.
  return static_cast<ZYLSubdBoolean>(a * b);
}

ZYLSubdIntersectionVertex* ZYLSubdBoundingVertexLinksContent(const ZYLSubdOccurence* holder, int32_t i) {
  // Null when the content is of another kind, so callers test the result. The index must lie below
  // GetIsoDimContentsCount, as it is not checked here.
  return dynamic_cast<ZYLSubdIntersectionVertex*>((*holder->GetIsoDimContents())[i]);
}

// The first content of holder other than skipped; null when none.
ZYLSubdIntersectionVertex* ZYLSubdBoundingVertexLinksOtherContent(const ZYLSubdOccurence* holder,
                                                                  const ZYLSubdIntersectionVertex* skipped) {
  // A null holder counts as empty, which lets RetrieveAReport pass _adjacent without testing it.
  const int32_t n = holder ? holder->GetIsoDimContentsCount() : 0;
  for (int32_t i = 0; i < n; ++i)
    if (ZYLSubdIntersectionVertex* content = ZYLSubdBoundingVertexLinksContent(holder, i); content && content != skipped)
      return content;
  return nullptr;
}

}  // namespace

// --- construction and adjacency

ZYLSubdBoundingVertex::ZYLSubdBoundingVertex(ZYLSubdBoolean withTwinData) {
  // The twin data receives this vertex as its owner. Any value other than True creates none, and
  // BecomeTwin can add it later.
  if (withTwinData == ZYLSubdTrue) _twinData = new ZYLSubdTwinVertexData(this);
}

void ZYLSubdBoundingVertex::UnlinkAdjacentVertex() {
  // The neighbour's link is cleared only when it points back here. If A points to B but B already
  // points to C, unlinking A leaves the pair B and C alone.
  if (_adjacent && _adjacent->_adjacent == this) _adjacent->_adjacent = nullptr;
  _adjacent = nullptr;
}

ZYLPointOnEdgeCurve* ZYLSubdBoundingVertex::RetrieveLimitPOEC() { NotProvided(3701); }

ZYLSubdFace* ZYLSubdBoundingVertex::RetrieveFace() {
  if (!_edge) Raise(ZYLSubdErrAbort, 3702);
  return _edge->RetrieveContainerFace(nullptr);
}

// Returns the edge beyond the neighbouring edge, and the point on it. For edges E1, E2, E3 in a
// row and this vertex at the end of E1, the adjacent vertex starts E2, the far end is E2's end,
// and its adjacent vertex gives E3. The neighbouring edge is crossed whether or not it has
// parametric support.
void ZYLSubdBoundingVertex::RetrieveAdjacentBoundary(ZYLSubdEdge*& edge, ZYLPointOnEdgeCurve*& point) {
  ZYLSubdEdge* const across = _adjacent ? _adjacent->_edge : nullptr;
  if (!across) Raise(ZYLSubdErrLinkBroken, 3703);
  ZYLSubdBoundingVertex* other = nullptr;
  // True means that the vertex starts its edge, the rule SubdCheck enforces, so the far end is
  // then GetEnd.
  if (_adjacent->_oriVsEdge == ZYLSubdTrue)
    other = across->GetEnd();
  else if (_adjacent->_oriVsEdge == ZYLSubdFalse)
    other = across->GetStart();
  else
    Raise(ZYLSubdErrAbort, 3704);
  ZYLSubdBoundingVertex* const beyond = other ? other->_adjacent : nullptr;
  if (!beyond) Raise(ZYLSubdErrLinkBroken, 3705);
  // The outputs are written only after the link checks, so a broken link leaves the caller's
  // values untouched.
  edge = beyond->_edge;
  point = beyond->ReturnPOEC();
}

// Null means a free vertex; an adjacent vertex without an edge is a broken link and raises.
ZYLSubdBoundingVertex* ZYLSubdBoundingVertex::GetAdjacentVertexInEdgeDomain() {
  if (!_adjacent) return nullptr;
  ZYLSubdEdge* const across = _adjacent->_edge;
  if (!across) Raise(ZYLSubdErrLinkBroken, 3706);
  // Only one gap is crossed: the edge of the vertex returned below is not tested for parametric
  // support in its turn.
  if (across->HasParametricSupport()) return _adjacent;
  // A gap: the corner beyond its other end.
  ZYLSubdBoundingVertex* other = nullptr;
  // The far end is found by comparing pointers rather than by orientation, so an edge that does
  // not list the adjacent vertex as one of its ends is detected.
  if (across->GetEnd() == _adjacent)
    other = across->GetStart();
  else if (across->GetStart() == _adjacent)
    other = across->GetEnd();
  else
    Raise(ZYLSubdErrAbort, 3707);
  return other ? other->_adjacent : nullptr;
}

// Jumps over the neighbouring edge only when this vertex is the limit lying on the given side.
// Unlike GetAdjacentVertexInEdgeDomain, it does not ask whether that edge has parametric support.
// Null also comes back when the vertex's own edge is a gap.
ZYLSubdBoundingVertex* ZYLSubdBoundingVertex::GapJumping(ZYLSubdBoolean side) {
  if (!_edge) Raise(ZYLSubdErrAbort, 3708);
  if (!_edge->HasParametricSupport()) return nullptr;
  ZYLSubdBoundingVertex* first = nullptr;
  ZYLSubdBoundingVertex* last = nullptr;
  _edge->RetrieveTopologicalLimits(first, last);
  ZYLSubdBoolean b = ZYLSubdUnset;
  // The first limit counts as False and the last as True. With side True, the last vertex gives
  // True and jumps, while the first gives False and returns null.
  if (first == this)
    b = ZYLSubdFalse;
  else if (last == this)
    b = ZYLSubdTrue;
  else
    Raise(ZYLSubdErrAbort, 3709);
  const ZYLSubdBoolean product = ZYLSubdBoundingVertexLinksTimes(side, b);
  if (product == ZYLSubdFalse) return nullptr;
  // An unknown side ends here, because its product is Unset and not False.
  if (product != ZYLSubdTrue) Raise(ZYLSubdErrAbort, 3710);
  ZYLSubdEdge* const across = _adjacent ? _adjacent->_edge : nullptr;
  if (!across) Raise(ZYLSubdErrLinkBroken, 3711);
  ZYLSubdBoundingVertex* other = nullptr;
  if (_adjacent->_oriVsEdge == ZYLSubdTrue)
    other = across->GetEnd();
  else if (_adjacent->_oriVsEdge == ZYLSubdFalse)
    other = across->GetStart();
  else
    Raise(ZYLSubdErrLinkBroken, 3712);
  return other ? other->_adjacent : nullptr;
}

ZYLSubdFace* ZYLSubdBoundingVertex::FindFace(ZYLCXShell* shell) {
  ZYLCXEdgeDomain* const loop = _edge ? _edge->ReturnLoop() : nullptr;
  ZYLSubdFace* const face = loop ? loop->RetrieveFace() : nullptr;
  // A missing loop or face raises even for a null shell; null is returned only when the face
  // exists but does not border the given shell.
  if (!face) Raise(ZYLSubdErrAbort, 3713);
  return shell && (shell == face->GetLeftShell() || shell == face->GetRightShell()) ? face : nullptr;
}

// --- contents

void ZYLSubdBoundingVertex::RetrieveCuttings(ZYLSubdArrayIntersectionVertexP& list) {
  // Kept are the contents that limit no confusion, have no intersection partner, have a left or
  // right neighbour and carry no report. Those with a report go to RetrieveReported, so no content
  // lands in both lists. The list is appended to, not cleared.
  for (int32_t i = 0; i < GetIsoDimContentsCount(); ++i)
    if (ZYLSubdIntersectionVertex* iv = ZYLSubdBoundingVertexLinksContent(this, i))
      if (iv->LimitsConfusion() == ZYLSubdFalse && !iv->GetInter() && (iv->GetLeft() || iv->GetRight()) &&
          !iv->GetReport())
        list.Add(iv);
}

void ZYLSubdBoundingVertex::RetrieveReported(ZYLSubdArrayIntersectionVertexP& list) {
  for (int32_t i = 0; i < GetIsoDimContentsCount(); ++i)
    if (ZYLSubdIntersectionVertex* iv = ZYLSubdBoundingVertexLinksContent(this, i); iv && iv->GetReport())
      list.Add(iv);
}

void ZYLSubdBoundingVertex::RetrievePointSolutions(ZYLSubdArrayIntersectionVertexP& list) {
  // The tests here are independent of those in RetrieveCuttings, so one content may qualify for
  // both lists.
  for (int32_t i = 0; i < GetIsoDimContentsCount(); ++i)
    if (ZYLSubdIntersectionVertex* iv = ZYLSubdBoundingVertexLinksContent(this, i))
      if (iv->IsPointSolution() == ZYLSubdTrue && !iv->GetReport()) list.Add(iv);
}

ZYLSubdIntersectionVertex* ZYLSubdBoundingVertex::RetrieveAReport(ZYLSubdIntersectionVertex* vertex) {
  // Any intersection vertex other than the given one qualifies, and GetReport is not consulted.
  // This vertex's own contents win over those of the adjacent one.
  if (ZYLSubdIntersectionVertex* found = ZYLSubdBoundingVertexLinksOtherContent(this, vertex)) return found;
  return ZYLSubdBoundingVertexLinksOtherContent(_adjacent, vertex);
}

ZYLSubdIntersectionVertex* ZYLSubdBoundingVertex::RetrieveACutting() {
  // The adjacent vertex is searched only when this one yields nothing.
  for (ZYLSubdBoundingVertex* holder : {this, _adjacent}) {
    if (!holder) continue;
    ZYLSubdIntersectionVertex* found = nullptr;
    for (int32_t i = 0; i < holder->GetIsoDimContentsCount(); ++i) {
      ZYLSubdIntersectionVertex* iv = ZYLSubdBoundingVertexLinksContent(holder, i);
      // The test is wider than in RetrieveCuttings: reports, partners and neighbours play no part.
      if (!iv || iv->LimitsConfusion() != ZYLSubdFalse) continue;
      // Two candidates on the same holder leave no unique answer. One on each holder is accepted,
      // and the one on this vertex is returned.
      if (found) Raise(ZYLSubdErrAbort, 3720);
      found = iv;
    }
    if (found) return found;
  }
  return nullptr;
}

ZYLSubdBoolean ZYLSubdBoundingVertex::CalculateTouched() {
  auto* const vertex = dynamic_cast<ZYLCXVertex*>(GetClass());
  // A missing class and a class that is not a vertex both fall back to the occurrence's own flag.
  if (!vertex) return IsTouched();
  if (GetIsoDimContentsCount() == 0) return vertex->CalculateTouched();
  // Any content touches the vertex, so the answer is stored on the concrete vertex without
  // calculating it.
  vertex->SetTouched(1);
  return ZYLSubdTrue;
}

// --- propagations

void ZYLSubdBoundingVertex::PropagatePositionVs2DDisconnector() {
  // Twin data takes precedence, and the way through the adjacent vertex is used only without it.
  if (_twinData) {
    _twinData->PropagatePositionVs2DDisconnector();
    return;
  }
  if (!_adjacent)
    ZYLTopRaise(new ZYLSubdPropagatePositionIntError(ZYLSubdBoundingVertexLinksNoPropagation),
                ZYLSubdBoundingVertexLinksSource, 3725);
  if (!_adjacent->_edge) Raise(ZYLSubdErrLinkBroken, 3726);
  // Across the corner lies a confusion-limit edge, which propagates.
  auto* limit = dynamic_cast<ZYLSubdConfusionLimitEdge*>(_adjacent->_edge);
  if (!limit) Raise(ZYLSubdErrAbort, 3727);
  limit->PropagatePositionVs2DDisconnector();
}

void ZYLSubdBoundingVertex::PropagateMultiConfused(ZYLSubdBoolean mark) {
  // Every check first.
  if (!_twinData || !_edge) Raise(ZYLSubdErrAbort, 3730);
  // An edge of a kind that has no cutting edge raises 0x20002.
  ZYLSubdEdge* const cutting = _edge->RetrieveCuttingEdge();
  if (!cutting) Raise(ZYLSubdErrAbort, 3732);
  ZYLSubdBoundingVertex* homologue = nullptr;
  ZYLSubdIntersectionVertex* inter = nullptr;
  // When the edge is its own cutting edge there is no homologue, and only this vertex's twin data
  // is marked. Otherwise three places must agree: this twin data, the homologue's, and the
  // homologue's intersection vertex.
  if (cutting != _edge) {
    homologue = RetrieveHomologue(_edge, cutting);
    if (!homologue || !homologue->_twinData) Raise(ZYLSubdErrAbort, 3733);
    inter = homologue->GetInter();
    if (!inter) Raise(ZYLSubdErrAbort, 3734);
  }
  // Marking starts only now, so that a failed check above cannot leave the mark on one side alone.
  _twinData->PropagateMultiConfused(mark);
  if (!homologue) return;
  homologue->_twinData->PropagateMultiConfused(mark);
  inter->SetMultiConfused(mark);
}

// --- connection of wires

namespace {

// The connector standing at a concrete vertex: null when none, and null in
// kind when another kind of graph object stands there (then held is set).
ZYLSubdConnector* ZYLSubdBoundingVertexLinksConnectorAt(ZYLCXVertex* vertex, bool& held) {
  ZYLSubdGraphObject* const object = vertex->GetGraphObject();
  held = object != nullptr;
  return dynamic_cast<ZYLSubdConnector*>(object);
}

}  // namespace

// Not a pure query: it may create a connector. One already standing at the concrete vertex is
// returned as it is. Otherwise one is made only if this vertex, its adjacent one or its twin is
// multi-confused, and null means that none of them is.
ZYLSubdConnector* ZYLSubdBoundingVertex::HasDisconnection() {
  ZYLCXCell* const cell = GetClass();
  ZYLCXVertex* const vertex = cell ? cell->CastToVertex() : nullptr;
  if (!vertex) Raise(ZYLSubdErrLinkBroken, 3740);
  bool held = false;
  if (ZYLSubdConnector* connector = ZYLSubdBoundingVertexLinksConnectorAt(vertex, held)) return connector;
  // Another kind of graph object already occupies the vertex, and a connector must not replace it.
  if (held) Raise(ZYLSubdErrAbort, 3741);
  ZYLSubdBoundingVertex* const twin = _twinData ? _twinData->GetTwin() : nullptr;
  bool multiConfused = false;
  for (const ZYLSubdBoundingVertex* v : {static_cast<const ZYLSubdBoundingVertex*>(this),
                                         static_cast<const ZYLSubdBoundingVertex*>(_adjacent),
                                         static_cast<const ZYLSubdBoundingVertex*>(twin)})
    multiConfused = multiConfused || (v && v->GetMultiConfused() == ZYLSubdTrue);
  if (!multiConfused) return nullptr;
  // The caller takes the new connector into its graph.
  auto* const connector = new ZYLSubdConnector;
  vertex->LinkGraphObject(connector, ZYLSubdUndetermined);
  return connector;
}

// Ties one end of the bar to the connector at this vertex, creating the connector if needed, and
// then classifies it again by its number of bars.
void ZYLSubdBoundingVertex::UpdateConnector(ZYLSubdBar* bar, ZYLSubdArrayConnectorP* connectors) {
  ZYLCXCell* const cell = GetClass();
  ZYLCXVertex* const vertex = cell ? cell->CastToVertex() : nullptr;
  if (!vertex) Raise(ZYLSubdErrAbort, 3745);
  // Every check before a connector is made.
  if (!bar || (_oriVsEdge != ZYLSubdTrue && _oriVsEdge != ZYLSubdFalse)) Raise(ZYLSubdErrAbort, 3746);
  bool held = false;
  ZYLSubdConnector* connector = ZYLSubdBoundingVertexLinksConnectorAt(vertex, held);
  if (held && !connector) Raise(ZYLSubdErrAbort, 3747);
  if (!connector) {
    // The list is needed only for a new connector; null is accepted when one already stands at the
    // vertex.
    if (!connectors) Raise(ZYLSubdErrAbort, 3748);
    connector = new ZYLSubdConnector;
    connectors->Add(connector);
    vertex->LinkGraphObject(connector, ZYLSubdTrue);
  }
  // A vertex that starts its edge also starts the bar, so the bar runs the same way as the edge.
  if (_oriVsEdge == ZYLSubdTrue)
    bar->SetStart(connector);
  else
    bar->SetEnd(connector);
  connector->AddBar(bar);
  const int32_t count = connector->GetBars()->GetCount();
  if (count < 1) Raise(ZYLSubdErrAbort, 3749);
  // The type is set anew on each call: the first bar makes an extremity, the second an
  // intermediate, and the third and later ones a node.
  connector->SetType(count == 1   ? ZYLSubdConnectorExtremity
                     : count == 2 ? ZYLSubdConnectorIntermediate
                                  : ZYLSubdConnectorNode);
}

ZYLSubdBoolean ZYLSubdBoundingVertex::IsDeadEnd() {
  // The confused edge: an intersection edge's twin on the other operand,
  // or the intersection edge an edge curve is confused with.
  auto* const curve = dynamic_cast<ZYLSubdEdgeCurve*>(_edge);
  auto* const own = _edge && _edge->IsIE() == ZYLSubdTrue ? dynamic_cast<ZYLSubdIntersectionEdge*>(_edge) : nullptr;
  // An intersection edge is asked first, and an edge curve counts only if it has twin data.
  // Without a confused edge the answer is False, not an error.
  ZYLSubdIntersectionEdge* const inter = own                               ? own->GetInter()
                                         : curve && curve->GetTwinData() ? curve->GetInter()
                                                                         : nullptr;
  if (!inter) return ZYLSubdFalse;
  ZYLSubdBoundingVertex* const homologue = RetrieveHomologue(_edge, inter);
  if (!homologue) Raise(ZYLSubdErrAbort, 3750);
  // A missing intersection on either side already makes a dead end, before classes or shells are
  // required.
  if (!GetInter() || !homologue->GetInter()) return ZYLSubdTrue;
  if (!GetClass() || !homologue->GetClass()) Raise(ZYLSubdErrAbort, 3752);
  ZYLCXShell* first = nullptr;
  ZYLCXShell* second = nullptr;
  GetParameters()->GetInterTopoShells(&first, &second);
  if (!first || !second) Raise(ZYLSubdErrAbort, 3754);
  const auto onBoundary = [](ZYLCXCell* cell, ZYLCXShell* shell) {
    return IsCellOnShellBoundary(cell->GetCellInterface(), static_cast<ZYLShell*>(shell->GetDomainInterface())) != 0;
  };
  // This vertex is tested against the first shell and its homologue against the second. The wire
  // goes on only if both lie on the boundary; a single miss makes a dead end.
  return onBoundary(GetClass(), first) && onBoundary(homologue->GetClass(), second) ? ZYLSubdFalse : ZYLSubdTrue;
}

ZYLSubdBoolean ZYLSubdBoundingVertex::IsEdgeClassReference(ZYLCXEdge* edge) {
  ZYLCXCell* const cell = _edge ? _edge->GetClass() : nullptr;
  // Without this check a missing class and a null argument would compare equal and give True.
  if (!cell) Raise(ZYLSubdErrAbort, 3760);
  return cell == edge ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLSubdBoolean ZYLSubdBoundingVertex::ConnectedToOtherEdge(ZYLCXEdge* edge, ZYLSubdArrayOccurenceP* vertices,
                                                           ZYLSubdArrayIntersectionVertexP*) {
  if (!_edge) Raise(ZYLSubdErrAbort, 3765);
  // The answer has three values, so it must not be read as a plain yes or no: Undetermined stands
  // for an edge that is neither of these two kinds.
  if (_edge->IsIE() != ZYLSubdTrue && _edge->IsCE() != ZYLSubdTrue) return ZYLSubdUndetermined;
  if (IsEdgeClassReference(edge) != ZYLSubdTrue) return ZYLSubdTrue;
  // The vertex is collected only when its edge has the given class, that is, together with the
  // answer False.
  if (vertices) vertices->Add(this);
  return ZYLSubdFalse;
}

// --- twin life

void ZYLSubdBoundingVertex::LightIsolate() {
  // The twin data is isolated but stays attached, whereas Destroy also detaches it.
  if (_twinData) _twinData->Isolate();
}

void ZYLSubdBoundingVertex::BecomeTwin() {
  // Existing twin data is never replaced, since its links would be lost.
  if (_twinData) Raise(ZYLSubdErrAbort, 3770);
  SetTwinData(new ZYLSubdTwinVertexData(this));
}

ZYLSubdOccurence* ZYLSubdBoundingVertex::CloneSelf() {
  if (_twinData) return _twinData->CloneSelf();
  auto* clone = new ZYLSubdBoundingVertex();
  // A plain clone is given the support point only; edge, orientation and adjacency are left for
  // the caller to set.
  clone->SetSupportPoint(GetSupportPoint());
  return clone;
}

void ZYLSubdBoundingVertex::Destroy(ZYLSubdArrayOccurenceP*) {
  if (!_twinData) Raise(ZYLSubdErrLinkBroken, 3775);
  _twinData->Destroy();
  // The vertex itself survives. Clearing the pointer makes a second Destroy raise instead of
  // reaching destroyed data.
  SetTwinData(nullptr);
}

void ZYLSubdBoundingVertex::SubdDumpVertex(const char* name, ZYLMathPoint& point) {
  ZYLPCurve* const pcurve = _edge ? _edge->RetrievePCurve() : nullptr;
  if (!pcurve) Raise(ZYLSubdErrAbort, 3780);
  ZYLCrvParam param;
  RetrieveParam(param);
  // The point is returned in any case; the name only decides whether it is also printed.
  point = pcurve->Eval(param);
  if (name)
    ZYLKRNOutput::GetDebugOutput() << name << " " << point.GetX() << " " << point.GetY() << " " << point.GetZ()
                                   << "\n";
}

// --- forwarded to the twin data

void ZYLSubdBoundingVertex::RemoveAssociatedGeometry() {
  if (!_twinData) Raise(ZYLSubdErrLinkBroken, 3785);
  _twinData->RemoveAssociatedGeometry();
}

ZYLSubdIntersectionVertex* ZYLSubdBoundingVertex::KeepPointSolution(ZYLSubdIntersectionEdge* edge) {
  if (!_twinData) Raise(ZYLSubdErrAbort, 3786);
  // A vertex already linked to a twin keeps no point solution, and null tells the caller so.
  if (_twinData->GetTwin()) return nullptr;
  return _twinData->KeepPointSolution(edge);
}

ZYLSubdBoolean ZYLSubdBoundingVertex::DestroyReportCycle(ZYLCXEdge* edge, ZYLSubdArrayIntersectionVertexP* vertices) {
  // Without twin data there is no cycle to undo, which counts as success.
  return _twinData ? _twinData->DestroyReportCycle(edge, vertices) : ZYLSubdTrue;
}

ZYLSubdVertex* ZYLSubdBoundingVertex::RetrieveCuttingVertex() {
  return _twinData ? _twinData->RetrieveInter() : nullptr;
}
