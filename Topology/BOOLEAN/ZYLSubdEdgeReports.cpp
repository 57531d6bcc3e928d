// Reports between twins: what lies on one edge (the intersection vertices
// of its ends, its cutting vertices) copied onto another edge and onto
// that edge's confused partner, each copy linked with its source; and the
// cleaning of twin links at an edge's ends, through the bounding vertices
// or through the concrete vertices (every subdivision vertex there).
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// Copies move one way, from a source edge to a receiving edge, and end vertices and contents take
// separate paths. Each end goes through ZYLSubdBoundingVertex::ReportVertex, which puts the copy
// on the receiving end and in the class of its source; contents go through ReportContents and
// ReportIsoDim. The double reports repeat the copy on the confused edge, so that edge must be set
// beforehand, and then join the two copies with LinkInter. Cleaning runs the other way: it
// isolates a vertex's twin data and then clears it, either for an edge's own two ends or for the
// vertices gathered from the ends' classes.
constexpr const char* ZYLSubdEdgeReportsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";
// The disconnection error of a vertex holding two intersection vertices.
constexpr uint32_t ZYLSubdEdgeReportsTwoDisconnectors = 0x20005;

// The receiving ends of edge for the source's start and end under
// orientation (crosswise for -1; other values 0x20006).
void ZYLSubdEdgeReportsPairs(ZYLSubdEdge* edge, ZYLSubdBoolean orientation, ZYLSubdBoundingVertex*& forStart,
                             ZYLSubdBoundingVertex*& forEnd) {
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse)
    ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLSubdEdgeReportsSource, 1725);
  forStart = orientation == ZYLSubdTrue ? edge->GetStart() : edge->GetEnd();
  forEnd = orientation == ZYLSubdTrue ? edge->GetEnd() : edge->GetStart();
  // Callers use both ends without testing them, so a missing one is refused here.
  if (!forStart || !forEnd) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdEdgeReportsSource, 1728);
}

}  // namespace

// The mode goes down to ReportVertex: true accepts an end that already holds a vertex of the
// source's class, false demands an empty end. A missing source end copies nothing.
void ZYLSubdEdge::ReportBoundary(ZYLSubdEdge* source, ZYLSubdBoolean orientation, ZYLSubdBoolean mode) {
  if (!source) Raise(ZYLSubdErrAbort, 1722);
  ZYLSubdBoundingVertex *forStart = nullptr, *forEnd = nullptr;
  ZYLSubdEdgeReportsPairs(this, orientation, forStart, forEnd);
  if (orientation == ZYLSubdTrue) {
    forStart->ReportVertex(source->GetStart(), mode);
    forEnd->ReportVertex(source->GetEnd(), mode);
  } else {
    // This edge's start takes the source's end, and goes first.
    forEnd->ReportVertex(source->GetEnd(), mode);
    forStart->ReportVertex(source->GetStart(), mode);
  }
}

void ZYLSubdEdge::DoubleReportBoundary(ZYLSubdEdge* source, ZYLSubdBoolean orientation) {
  if (!source) Raise(ZYLSubdErrAbort, 1740);
  if (!GetConfusedEdge()) Raise(ZYLSubdErrLinkBroken, 1741);
  ZYLSubdBoundingVertex *mineForStart = nullptr, *mineForEnd = nullptr;
  ZYLSubdEdgeReportsPairs(this, orientation, mineForStart, mineForEnd);
  // The source is oriented against the partner through this edge, so both orientations are
  // combined. All four receiving ends are resolved before the first copy: a bad orientation or a
  // missing end raises with nothing yet reported.
  const ZYLSubdBoolean itsOrientation = ZYLSubdOrientationProduct(orientation, RetrieveConfusionRelativeOri());
  ZYLSubdBoundingVertex *itsForStart = nullptr, *itsForEnd = nullptr;
  ZYLSubdEdgeReportsPairs(GetConfusedEdge(), itsOrientation, itsForStart, itsForEnd);
  // Mode false: an end of either edge that already holds an intersection vertex raises if the
  // source has one to give it.
  ZYLSubdIntersectionVertex* const i1 = mineForStart->ReportVertex(source->GetStart(), ZYLSubdFalse);
  ZYLSubdIntersectionVertex* const i2 = mineForEnd->ReportVertex(source->GetEnd(), ZYLSubdFalse);
  ZYLSubdIntersectionVertex* const j1 = itsForStart->ReportVertex(source->GetStart(), ZYLSubdFalse);
  ZYLSubdIntersectionVertex* const j2 = itsForEnd->ReportVertex(source->GetEnd(), ZYLSubdFalse);
  // Both copies of a pair come from the same source end, so they are either both made or both
  // null; one alone could not be linked.
  if (!i1 != !j1 || !i2 != !j2) Raise(ZYLSubdErrAbort, 1752);
  if (i1) i1->LinkInter(j1);
  if (i2) i2->LinkInter(j2);
}

void ZYLSubdEdge::DoubleReport(ZYLSubdEdge* source, ZYLSubdBoolean orientation) {
  if (!source) Raise(ZYLSubdErrAbort, 1757);
  // An empty source returns before the confused edge is required.
  if (source->GetLowerDimContentsCount() == 0) return;
  if (!GetConfusedEdge()) Raise(ZYLSubdErrLinkBroken, 1759);
  const ZYLSubdBoolean relative = RetrieveConfusionRelativeOri();
  const ZYLSubdBoolean itsOrientation = ZYLSubdOrientationProduct(orientation, relative);
  // Both orientations are checked before ReportContents changes either edge.
  if (relative != ZYLSubdTrue && relative != ZYLSubdFalse) Raise(ZYLSubdErrInvalidBoolean, 1762);
  if (itsOrientation != ZYLSubdTrue && itsOrientation != ZYLSubdFalse) Raise(ZYLSubdErrInvalidBoolean, 1763);
  ReportContents(source, orientation, ZYLSubdFalse);
  GetConfusedEdge()->ReportContents(source, itsOrientation, ZYLSubdFalse);
  ZYLSubdArrayOccurenceP* mine = GetLowerDimContents();
  ZYLSubdArrayOccurenceP* its = GetConfusedEdge()->GetLowerDimContents();
  // Pairing goes by position, so both lists must exist and have equal length. The walk covers the
  // whole lists, including vertices held before this call.
  if (!mine || !its || mine->GetCount() != its->GetCount()) Raise(ZYLSubdErrAbort, 1768);
  const int32_t count = its->GetCount();
  for (int32_t i = 0; i < mine->GetCount(); ++i) {
    auto* vertex = dynamic_cast<ZYLSubdIntersectionVertex*>((*mine)[i]);
    // With relative orientation -1 the partner's list is read backwards: for 3 vertices, 0 pairs
    // with 2, 1 with 1 and 2 with 0.
    auto* partner = dynamic_cast<ZYLSubdIntersectionVertex*>((*its)[relative == ZYLSubdTrue ? i : count - 1 - i]);
    if (!vertex || !partner) Raise(ZYLSubdErrAbort, 1773);
    vertex->LinkInter(partner);
  }
}

void ZYLSubdEdge::ReportAllDimContents(ZYLSubdEdge* source, ZYLSubdBoolean orientation, int reported,
                                       ZYLSubdBoolean check) {
  if (!source) Raise(ZYLSubdErrAbort, 1780);
  ReportContents(source, orientation, check);
  ReportIsoDimContents(source, orientation, reported, check);
}

void ZYLSubdEdge::ReportIsoDimContents(ZYLSubdEdge* source, ZYLSubdBoolean orientation, int reported,
                                       ZYLSubdBoolean check) {
  if (!source) Raise(ZYLSubdErrAbort, 1787);
  for (int32_t i = 0; i < source->GetIsoDimContentsCount(); ++i)
    ReportIsoDim(dynamic_cast<ZYLSubdEdge*>((*source->GetIsoDimContents())[i]), orientation, reported, check);
}

// A missing end is skipped here, whereas CleanBoundaryClassTwin raises.
void ZYLSubdEdge::CleanBoundaryTwin(ZYLSubdBoolean) {
  if (Body().start) Body().start->CleanTwin(ZYLSubdFalse);
  if (Body().end) Body().end->CleanTwin(ZYLSubdFalse);
}

ZYLSubdIntersectionVertex* ZYLSubdBoundingVertex::ReportVertex(ZYLSubdBoundingVertex* vertex, ZYLSubdBoolean mode) {
  // A null vertex counts as holding nothing, and the answer is then null, not an error.
  const int32_t n = vertex ? vertex->GetIsoDimContentsCount() : 0;
  if (n > 1)
    ZYLTopRaise(new ZYLSubdDisconnectIntError(ZYLSubdEdgeReportsTwoDisconnectors), ZYLSubdEdgeReportsSource, 3650);
  if (n == 0) return nullptr;
  auto* source = dynamic_cast<ZYLSubdIntersectionVertex*>((*vertex->GetIsoDimContents())[0]);
  if (!source) Raise(ZYLSubdErrAbort, 3653);
  ZYLCXCell* const cell = source->GetClass();
  const ZYLSubdBoolean side = GetOriVsEdge();
  if (side != ZYLSubdTrue && side != ZYLSubdFalse) Raise(ZYLSubdErrInvalidBoolean, 3656);
  const int32_t held = GetIsoDimContentsCount();
  // Reuse: the end must hold exactly one intersection vertex, of the source's own class; anything
  // else raises instead of gaining a second vertex.
  if (mode == ZYLSubdTrue && held > 0) {
    auto* existing = dynamic_cast<ZYLSubdIntersectionVertex*>((*GetIsoDimContents())[0]);
    if (held != 1 || !existing || existing->GetClass() != cell) Raise(ZYLSubdErrAbort, 3660);
    return existing;
  }
  if (mode != ZYLSubdTrue && mode != ZYLSubdFalse) Raise(ZYLSubdErrInvalidBoolean, 3663);
  if (held > 0 || !cell || !_edge) Raise(ZYLSubdErrAbort, 3664);
  // The copy lies on this end's own support point and its edge's curve, not the source's. Its
  // location follows this end's side: 1 gives start, -1 gives end.
  ZYLSubdIntersectionVertex* made = ZYLSubdIntersectionVertex::CreateNonZero(
      GetSupportPoint(), _edge->RetrieveCurve(), side == ZYLSubdTrue ? ZYLSubdLocationStart : ZYLSubdLocationEnd);
  LinkIsoDimContent(made);
  // Joining the source's class is what lets a later report in mode true recognise the copy.
  cell->LinkOccurence(made);
  return made;
}

void ZYLSubdBoundingVertex::CleanTwin(ZYLSubdBoolean) {
  if (!_twinData) return;
  // Isolation needs the twin data, so it comes before the field is cleared.
  _twinData->Isolate();
  SetTwinData(nullptr);
}

// Being noexcept, this must let no exception out, or the program terminates.
void ZYLSubdBoundingVertex::ReleaseTwin() noexcept {
  if (!_twinData) return;
  _twinData->IsolateLeftover();
  SetTwinData(nullptr);
}

void ZYLSubdEdge::CleanBoundaryClassTwin() {
  auto* start = Body().start ? dynamic_cast<ZYLCXVertex*>(Body().start->GetClass()) : nullptr;
  auto* end = Body().end ? dynamic_cast<ZYLCXVertex*>(Body().end->GetClass()) : nullptr;
  // Both classes are checked before either is cleaned, so a failure leaves both ends untouched.
  if (!start || !end) Raise(ZYLSubdErrAbort, 1726);
  start->CleanTwin();
  end->CleanTwin();
}

void ZYLSubdEdge::CleanBoundaryClassTwinInWire(ZYLCXEdgeDomain* wire) {
  auto* start = Body().start ? dynamic_cast<ZYLCXVertex*>(Body().start->GetClass()) : nullptr;
  auto* end = Body().end ? dynamic_cast<ZYLCXVertex*>(Body().end->GetClass()) : nullptr;
  if (!wire || !start || !end) Raise(ZYLSubdErrAbort, 1727);
  auto* edge = dynamic_cast<ZYLCXEdge*>(_class);
  start->CleanTwinInWireContext(wire, edge);
  end->CleanTwinInWireContext(wire, edge);
}

void ZYLCXVertex::CleanTwin() {
  // Edges sharing this vertex may each ask for the cleaning; the flag makes the walk happen once.
  // It is set before the walk, and nothing here resets it.
  if (GetCleanedTwin() != ZYLSubdFalse) return;
  SetCleanedTwin(ZYLSubdTrue);
  // A copy: cleaning changes no occurrence list, but the walk stays safe
  // if a vertex kind ever does.
  std::vector<ZYLSubdOccurence*> vertices;
  GetCopySubdVertices(vertices);
  for (ZYLSubdOccurence* vertex : vertices) vertex->CleanTwin(ZYLSubdFalse);
}

// The cleaned flag is neither read nor set, since only part of the vertices is cleaned and another
// wire may need its own pass.
void ZYLCXVertex::CleanTwinInWireContext(ZYLCXEdgeDomain* wire, ZYLCXEdge* edge) {
  std::vector<ZYLSubdOccurence*> vertices;
  GetCopySubdVertices(vertices);
  for (ZYLSubdOccurence* occurrence : vertices) {
    auto* vertex = dynamic_cast<ZYLSubdVertex*>(occurrence);
    ZYLSubdEdge* on = vertex ? vertex->RetrieveEdge() : nullptr;
    if (!on) continue;
    ZYLCXEdgeDomain* itsWire = on->ReturnWire();
    // An edge in a wire is judged by that wire alone: in a different wire it is left, even if its
    // class matches. The class decides only for an edge with no wire.
    if ((itsWire && itsWire == wire) || (!itsWire && on->GetClass() == edge)) occurrence->CleanTwin(ZYLSubdFalse);
  }
}
