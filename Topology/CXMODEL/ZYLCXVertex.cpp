// The vertex: its point, its points on the edges it bounds, merging.
#include <algorithm>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLEnv.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTypes.h"
#include "ZYLGeometry.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLKRNJournal.h"
#include "ZYLCX_POEC.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathError.h"
#include "ZYLMetaClass.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const VertexSource = ZYLCX_SOURCE("Vertex");

// A null geometry and a geometry without a kernel object both give null, so callers need to test
// only one pointer before asking for the type.
const ZYLKRNObject* ObjectOf(const ZYLGeometry* geometry) { return geometry ? geometry->GetKRNObject() : nullptr; }

// False for a null geometry, so _point may be passed unchecked. A true answer is what permits the
// static_cast to ZYLMacroPoint in EstimateCenter, Merge, RemovePointIfUnused and
// DuplicateMacroPointIfShared.
bool IsMacroPoint(const ZYLGeometry* geometry) {
  const ZYLKRNObject* object = ObjectOf(geometry);
  return object && object->IsATypeOf(ZYLGeoCode::MacroPoint);
}

// The subdivision vertices that stand for vertex.
std::vector<ZYLSubdVertex*> SubdVerticesOf(const ZYLCXCell* vertex) {
  // Callers get a copied list of pointers and not the live occurrence list; Merge walks such a
  // copy while it calls SetClass on its elements. Occurrences of another kind are left out.
  std::vector<ZYLSubdVertex*> subds;
  for (int32_t i = 0; i < vertex->GetNbOccurences(); ++i)
    if (auto* subd = dynamic_cast<ZYLSubdVertex*>(vertex->GetOccurence(i))) subds.push_back(subd);
  return subds;
}

}  // namespace

ZYLImplementClassNoCreate(ZYLCXVertex, ZYLCXCell, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLCXVertex, 200)

ZYLCXVertex::ZYLCXVertex() : ZYLCXCell(0) { SetCellInterface(ZYLCXMakeCellInterface(this)); }

// The point is left to the container's cleanup. A graph object still
// standing at the vertex forgets it, so that it never names a vertex gone.
ZYLCXVertex::~ZYLCXVertex() {
  if (_graphObject) UnlinkGraphObject(_graphObject);
}

// The modifiable test comes before the equality test, so even setting the same point again on an
// unmodifiable vertex goes through the freeze error. The new point is attached before the old one
// is detached, so the vertex is not without a support in between. Null is accepted and simply
// drops the current point.
void ZYLCXVertex::SetPoint(ZYLPoint* point, int) {
  if (!IsModifiable()) ZYLCX_FREEZE::Error(this, "VertexSetPoint", 1);
  if (point == _point) return;
  if (point) AttachSupport(point);
  if (_point) DetachSupport(_point);
  _point = point;
}

// Takes the vertex out of what uses it before its own content goes: users, subdivision
// occurrences, then the point.
void ZYLCXVertex::Clear() {
  LeaveUsers();
  if (GetNbOccurences() > 0) ClearSubd();
  _users.Clear();
  if (ZYLPoint* point = _point) {
    // The member is emptied before the detach, so nothing reached from DetachSupport can find the
    // old point through this vertex.
    _point = nullptr;
    DetachSupport(point);
  }
  ClearZYLCXTopology();
}

// Gives the stored point as it is, without the redirection GetPoint applies to a frozen vertex.
// The orientation is 1 even when there is no point.
ZYLGeometry* ZYLCXVertex::GetGeometry(short* orientation) const {
  if (orientation) *orientation = 1;
  return _point;
}

// Null passes the check and clears the point through SetPoint. Anything else must carry the Point
// type code, since the static_cast below does no checking of its own.
void ZYLCXVertex::SetGeometry(ZYLGeometry* geometry, short) {
  const ZYLKRNObject* object = ObjectOf(geometry);
  if (geometry && (!object || !object->IsATypeOf(ZYLGeoCode::Point)))
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, VertexSource, 380);
  SetPoint(static_cast<ZYLPoint*>(geometry), 1);
}

// The box is reset before the point is tested, so a caller that catches the error holds an empty
// box and not its earlier content.
void ZYLCXVertex::GetBoundingBox(ZYLMathBox& box) const {
  box.SetToEmpty();
  if (!_point) ZYLThrowOnNullPointer(VertexSource, 182);
  _point->GetBoundingBox(box);
}

void ZYLCXVertex::EstimateCenter(ZYLMathPoint& center) const {
  if (!_point) ZYLThrowOnNullPointer(VertexSource, 290);
  const std::vector<ZYLSubdVertex*> subds = SubdVerticesOf(this);
  // An empty macro point is not asked for its position; the first subdivision vertex that has a
  // support point supplies the centre instead.
  const bool emptyMacro = IsMacroPoint(_point) && static_cast<ZYLMacroPoint*>(_point)->GetNumberOfPoints() == 0;
  if (!emptyMacro) {
    center = _point->GetMathPoint();
  } else {
    for (ZYLSubdVertex* subd : subds)
      if (ZYLPoint* support = subd->GetSupportPoint()) {
        center = support->GetMathPoint();
        break;
      }
  }
  // With the check switch on, every subdivision point must lie within the
  // merge tolerance of the centre.
  ZYLSubdDebug* const debug = GetSubdDebug();
  if (!debug->GetCheck()) return;
  for (ZYLSubdVertex* subd : subds) {
    ZYLPoint* support = subd->GetSupportPoint();
    if (!support) continue;
    const ZYLMathPoint at = support->GetMathPoint();
    const double distance = at.DistanceTo(center);
    // The bound is inclusive: with a tolerance of 0.01, a distance of 0.01 passes, while 0.011
    // prints both positions and raises.
    if (distance <= debug->GetMaxMergeTol()) continue;
    ZYLKRNOutput::GetStandardOutput() << "ZYLCXVertex::EstimateCenter : Vertex " << GetPersistentTag() << " ("
                                      << center.GetX() << " " << center.GetY() << " " << center.GetZ() << ") ("
                                      << at.GetX() << " " << at.GetY() << " " << at.GetZ() << ") distance "
                                      << distance << "\n";
    ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 336);
  }
}

// Only cells of dimension 1 are accepted, which is what the cast to an edge rests on. The side
// keeps the meaning it has in GetGeometryOnEdge, and the last argument is not written.
ZYLGeometry* ZYLCXVertex::GetGeometryOnCell(ZYLCXCell* cell, short side, short*) const {
  if (!cell) ZYLThrowOnNullPointer(VertexSource, 472);
  if (cell->GetLowDimension() != 1) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, VertexSource, 474);
  return GetGeometryOnEdge(static_cast<ZYLCXEdge*>(cell), side);
}

// A null geometry is refused here, so this route cannot clear a point; SetGeometryOnEdge itself
// makes no such test.
void ZYLCXVertex::SetGeometryOnCell(ZYLCXCell* cell, short side, ZYLGeometry* geometry) {
  if (!cell) ZYLThrowOnNullPointer(VertexSource, 426);
  if (!geometry) ZYLThrowOnNullPointer(VertexSource, 427);
  if (cell->GetLowDimension() != 1) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, VertexSource, 429);
  const ZYLKRNObject* object = ObjectOf(geometry);
  auto* point = dynamic_cast<ZYLPointOnEdgeCurve*>(geometry);
  // The type code and the C++ type must both agree before the point reaches the edge.
  if (!object || !object->IsATypeOf(ZYLGeoCode::PointOnEdgeCurve) || !point)
    ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 430);
  SetGeometryOnEdge(static_cast<ZYLCXEdge*>(cell), side, point);
}

// Side 1 asks for the start of the edge, -1 for its end, and 2 lets the vertex work out which end
// it holds. A vertex that only ends the edge turns 2 into -1 and gets the end point, while asking
// it for side 1 raises. The result can be null when the edge has no point at that end, so callers
// must test it, as GetParamOnEdgeCurve does.
ZYLPointOnEdgeCurve* ZYLCXVertex::GetGeometryOnEdge(ZYLCXEdge* edge, short side) const {
  if (!edge) ZYLThrowOnNullPointer(VertexSource, 489);
  const bool isStart = edge->GetStartVertex() == this;
  const bool isEnd = edge->GetEndVertex() == this;
  if (!isStart && !isEnd) {
    auto* error = new ZYLTopObjInternalError(ZYLTopErrInvalid);
    const char* const parameters[] = {"GetGeometry", "ZYLCXVertex"};
    error->SetNLSParameters(2, parameters);
    ZYLTopRaise(error, VertexSource, 497);
  }
  if (side == 2) {
    // On an edge closed at this vertex, side 2 has two possible answers, so the caller must say 1
    // or -1.
    if (isStart && isEnd) ZYLTopObjInternalRaise(ZYLTopErrNonManifold, VertexSource, 507);
    side = isStart ? 1 : -1;
  }
  if (side == 1 && isStart) return edge->GetStartPointOnEdgeCurve();
  if (side == -1 && isEnd) return edge->GetEndPointOnEdgeCurve();
  ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 516);
}

// The point is stored on the edge, not on the vertex, so it is the edge that must not be frozen.
// Unlike in GetGeometryOnEdge, side 2 is not resolved here and raises, as does a side this vertex
// does not hold.
void ZYLCXVertex::SetGeometryOnEdge(ZYLCXEdge* edge, short side, ZYLPointOnEdgeCurve* point) {
  if (!edge) ZYLThrowOnNullPointer(VertexSource, 447);
  if (edge->IsFrozen()) ZYLCX_FREEZE::Error(this, "VertexSetGeometryOnEdge", 1);
  if (side == 1 && edge->GetStartVertex() == this)
    edge->SetStartPointOnEdgeCurve(point, 1, 1);
  else if (side == -1 && edge->GetEndVertex() == this)
    edge->SetEndPointOnEdgeCurve(point, 1, 1);
  else
    ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 461);
}

// The curve is set to null first, so it stays null if a check raises. A missing point is an error
// here, because there would be no parameter to return.
void ZYLCXVertex::GetParamOnEdgeCurve(ZYLCXEdge* edge, ZYLEdgeCurve*& curve, ZYLCrvParam& param,
                                      short side) const {
  curve = nullptr;
  if (!edge) ZYLThrowOnNullPointer(VertexSource, 524);
  ZYLPointOnEdgeCurve* point = GetGeometryOnEdge(edge, side);
  if (!point) ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 527);
  curve = edge->GetCurve(nullptr);
  param = point->GetParam();
}

// A null pcurve is the answer when the edge is not used in the face, the vertex is not found at
// that use, or no parameter can be had. Only null arguments raise. Callers must test pcurve before
// using param.
void ZYLCXVertex::GetGeometryOnEdgeAndFace(ZYLCXEdge* edge, ZYLCXCell* face, ZYLPCurve*& pcurve,
                                           ZYLCrvParam& param) const {
  pcurve = nullptr;
  if (!face) ZYLThrowOnNullPointer(VertexSource, 397);
  if (!edge) ZYLThrowOnNullPointer(VertexSource, 398);
  ZYLSubdBoundingEdge* use = edge->GetSubdEdge(face, 2);
  if (!use) return;
  ZYLSubdBoundingVertex* end = use->GetStartVertex();
  // The start is tried first, so where both ends of the use belong to this vertex the start
  // supplies the point.
  if (!end || end->RetrieveClass() != this) end = use->GetEndVertex();
  if (!end || end->RetrieveClass() != this) return;
  ZYLPointOnEdgeCurve* point = end->ReturnPOEC();
  ZYLPCurve* curve = point ? use->RetrievePCurve() : nullptr;
  // The curve is handed out only once its parameter was obtained, so the two results belong
  // together.
  if (curve && point->GetParamOnCurve(curve, param)) pcurve = curve;
}

// Zero means that the cell is null or not an edge; otherwise the edge decides.
short ZYLCXVertex::GetSide(ZYLCXCell* cell) const {
  auto* edge = cell ? dynamic_cast<ZYLCXEdge*>(cell) : nullptr;
  return edge ? edge->GetVertexSide(this) : short{0};
}

// Combines two sources: the users of the vertex, then the edges reached through its subdivision
// vertices. The output is emptied first, and an edge met several times, such as one using the
// vertex at both ends, is listed once.
void ZYLCXVertex::GetBoundedCells(std::vector<ZYLCXEdge*>& edges) const {
  edges.clear();
  const ZYLCXUpwardVertex& users = GetVertexUsers();
  for (int32_t i = users.Size() - 1; i >= 0; --i) {
    ZYLCXLinkType link;
    auto* edge = dynamic_cast<ZYLCXEdge*>(users.Access(i, link));
    if (edge && std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
  }
  // The edges the subdivision vertices lead to must be among them: with
  // the switch set an edge missing there is an error, else it is added
  // when it is active in the vertex's body.
  static const bool throwIfActivateError = ZYLGetEnv("ThrowIfActivateError") != nullptr;
  // The environment variable is read at the first call and kept in a static, so a later change to
  // it has no effect.
  for (ZYLSubdVertex* subd : SubdVerticesOf(this)) {
    ZYLSubdEdge* curve = subd->RetrieveEdge();
    if (!curve || curve->IsEdgeCurve() != ZYLSubdTrue) continue;
    auto* edge = static_cast<ZYLCXEdge*>(curve->GetClass());
    if (!edge) continue;
    // A vertex without an active body makes this false even when the edge has none either, so two
    // nulls do not count as a match.
    const bool active = GetActiveBody() && edge->GetActiveBody() == GetActiveBody();
    if (active && std::find(edges.begin(), edges.end(), edge) != edges.end()) continue;
    if (throwIfActivateError) {
      ZYLKRNOutput::GetErrorOutput() << (active ? " >>>  ERROR detected SubdVertices incoherent with _UpwardTopology"
                                                : " >>>  ERROR detected SubdVertices incoherent with Activate ")
                                     << "\n";
      ZYLTopObjInternalRaise(ZYLTopErrUnavailable, VertexSource, active ? 225 : 235);
    }
    // With the switch unset, an inactive edge is passed over silently and only an active one
    // completes the list.
    if (active) edges.push_back(edge);
  }
}

// Not a plain query: it activates the body on the vertex before reading the users. The walk goes
// from the last user to the first, and null means that no user is a vertex in volume.
ZYLCXVertexInVolume* ZYLCXVertex::GetVertexInVolume(ZYLCXBody* body) {
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, VertexSource, 860);
  Activate(body, 1);
  const ZYLCXUpwardVertex& users = GetVertexUsers();
  for (int32_t i = users.Size() - 1; i >= 0; --i) {
    ZYLCXLinkType link;
    ZYLCXTopology* upper = users.Access(i, link);
    if (upper && upper->GetType() == ZYLCXVertexInVolume::TypeNumber) return static_cast<ZYLCXVertexInVolume*>(upper);
  }
  return nullptr;
}

// The edges are gathered in a local list before the first duplication, so a change to the users of
// the vertex during the loop cannot disturb it.
void ZYLCXVertex::DuplicateIncidentEdgesIfNecessary() {
  std::vector<ZYLCXEdge*> edges;
  GetBoundedCells(edges);
  for (ZYLCXEdge* edge : edges) edge->DuplicateIfNecessary();
}

// Recomputes the flag from the subdivision vertices, clearing it first and stopping at the first
// touched one. Those without an edge have no say, so a vertex with none that counts is untouched.
ZYLSubdBoolean ZYLCXVertex::CalculateTouched() {
  SetTouched(0);
  ZYLSubdBoolean touched = ZYLSubdFalse;
  for (ZYLSubdVertex* subd : SubdVerticesOf(this)) {
    if (!subd->RetrieveEdge()) continue;
    touched = subd->IsTouched();
    if (touched == ZYLSubdTrue) {
      SetTouched(1);
      break;
    }
    // A boolean that is neither true nor false is refused and not read as untouched.
    if (touched != ZYLSubdFalse) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, VertexSource, 1683);
  }
  return touched;
}

// Follows each subdivision vertex to its edge curve, loop and subdivision face, and keeps it when
// that face stands for the given one. A break in this chain means the vertex is skipped. Matches
// are added to out, whose earlier content stays.
void ZYLCXVertex::GetSubdVertices(ZYLCXCell* face, ZYLSubdArrayOccurenceP& out) const {
  for (ZYLSubdVertex* subd : SubdVerticesOf(this)) {
    ZYLSubdEdge* edge = subd->RetrieveEdge();
    ZYLCXEdgeDomain* loop = edge && edge->IsEdgeCurve() == ZYLSubdTrue ? edge->ReturnLoop() : nullptr;
    ZYLSubdFace* subdFace = loop ? loop->RetrieveFace() : nullptr;
    if (subdFace && subdFace->GetClass() == face) out.Add(subd);
  }
}

// Collects one entry per subdivision vertex whose edge lies in a wire, so a wire that has two of
// them here appears twice. The answer is 1 when the way the wires meet at this vertex is accepted.
unsigned char ZYLCXVertex::CheckWireDecomposition() const {
  std::vector<ZYLCXEdgeDomain*> wires;
  for (ZYLSubdVertex* subd : SubdVerticesOf(this))
    if (ZYLSubdEdge* edge = subd->RetrieveEdge())
      if (ZYLCXEdgeDomain* wire = edge->ReturnWire()) wires.push_back(wire);
  if (wires.size() <= 1) return 1;
  // Exactly two entries pass only as the two ends of one closed wire: A, A with A closed gives 1,
  // while A, B gives 0.
  if (wires.size() == 2) return wires[0] == wires[1] && wires[0]->IsClosed() ? 1 : 0;
  // From three entries on, different wires may meet, but a wire may appear twice only if it is
  // closed. A, B, C gives 1; A, A, B gives 1 only when A is closed; A, A, A gives 0.
  for (ZYLCXEdgeDomain* wire : wires) {
    const auto times = std::count(wires.begin(), wires.end(), wire);
    if (times > 2 || (times == 2 && !wire->IsClosed())) return 0;
  }
  return 1;
}

// Only subdivision vertices that pass ZYLCXKeepsSupport contribute, and a container shared by
// several is added once.
void ZYLCXVertex::RetrieveContainers(ZYLSubdArrayOccurenceP& out, int) const {
  for (ZYLSubdVertex* subd : SubdVerticesOf(this))
    if (ZYLSubdOccurence* container = subd->GetContainer(); container && ZYLCXKeepsSupport(subd))
      out.FindOrAdd(container);
}

namespace {

// The edges a merge of absorbed updates: those that use it, then those of
// the edge curves of its subdivision vertices that move; frozen ones stay
// as they are.
std::vector<ZYLCXEdge*> VertexMergeEdges(ZYLCXVertex* absorbed) {
  std::vector<ZYLCXEdge*> edges;
  const auto collect = [&edges](ZYLCXEdge* edge) {
    // Users that are not edges arrive here as null from the cast and are dropped with the frozen
    // and repeated ones.
    if (edge && !edge->IsFrozen() && std::find(edges.begin(), edges.end(), edge) == edges.end())
      edges.push_back(edge);
  };
  const ZYLCXUpwardVertex& users = absorbed->GetVertexUsers();
  for (int32_t i = users.Size() - 1; i >= 0; --i) {
    ZYLCXLinkType link;
    collect(dynamic_cast<ZYLCXEdge*>(users.Access(i, link)));
  }
  for (ZYLSubdVertex* subd : SubdVerticesOf(absorbed))
    if (subd->IsModifiable() == ZYLSubdTrue)
      if (ZYLSubdEdge* curve = subd->RetrieveEdge()) collect(static_cast<ZYLCXEdge*>(curve->GetClass()));
  return edges;
}

// The edge curve an edge that absorbed does not bound takes its vertices
// from (null for an edge it bounds); none raises 0x2000d.
ZYLSubdEdge* VertexMergeReference(ZYLCXEdge* edge, ZYLCXVertex* absorbed) {
  if (edge->GetStartVertex() == absorbed || edge->GetEndVertex() == absorbed) return nullptr;
  for (int32_t i = 0; i < edge->GetNbOccurences(); ++i)
    if (auto* curve = dynamic_cast<ZYLSubdEdge*>(edge->GetOccurence(i)); curve && curve->IsEdgeCurve() == ZYLSubdTrue)
      return curve;
  ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 791);
}

}  // namespace

// Makes no change itself, so Merge can run it in full before touching anything. The distance test
// runs only with the check switch on; the structural tests that follow run regardless.
void ZYLCXVertex::CheckMerge(ZYLCXCell* other) const {
  ZYLSubdDebug* const debug = GetSubdDebug();
  auto* absorbed = other ? dynamic_cast<ZYLCXVertex*>(other) : nullptr;
  if (absorbed && debug->GetCheck()) {
    ZYLMathPoint mine, theirs;
    EstimateCenter(mine);
    absorbed->EstimateCenter(theirs);
    const double distance = mine.DistanceTo(theirs);
    if (distance > debug->GetMaxMergeTol()) {
      ZYLKRNOutput::GetStandardOutput() << "ZYLCXVertex::Merge : (" << mine.GetX() << " " << mine.GetY() << " "
                                        << mine.GetZ() << ") (" << theirs.GetX() << " " << theirs.GetY() << " "
                                        << theirs.GetZ() << ") distance " << distance << "\n";
      ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 631);
    }
  }
  if (!absorbed) ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 638);
  if (IsFrozen()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 639);
  if (absorbed == this) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 641);
  // When both vertices have a point, this one must be a macro point, the only kind that can take
  // in further points. If either side has no point, there is no conflict.
  if (_point && absorbed->_point && !IsMacroPoint(_point)) ZYLTopObjInternalRaise(ZYLTopErrInvalid, VertexSource, 649);
  // Two different graph objects cannot both stand at the merged vertex; the same one on both sides
  // is accepted.
  if (_graphObject && absorbed->_graphObject && _graphObject != absorbed->_graphObject)
    ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 715);
  // An unfrozen vertex is removed at the end of the merge, so all its subdivision vertices must be
  // able to move. A frozen one stays, and may keep those that cannot.
  if (!absorbed->IsFrozen())
    for (ZYLSubdVertex* subd : SubdVerticesOf(absorbed))
      if (subd->IsModifiable() != ZYLSubdTrue) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 727);
  // The result is dropped: the call is made for its raise, so that an edge with neither this bound
  // nor an edge curve stops the merge before any change.
  for (ZYLCXEdge* edge : VertexMergeEdges(absorbed)) VertexMergeReference(edge, absorbed);
}

// Moves the subdivision vertices, the graph object and the edges of the other vertex over to this
// one, then removes the other from its container unless it is frozen.
void ZYLCXVertex::Merge(ZYLCXCell* other) {
  ZYLSubdDebug* const debug = GetSubdDebug();
  auto* absorbed = other ? dynamic_cast<ZYLCXVertex*>(other) : nullptr;
  if (absorbed && debug->GetGraph())
    ZYLKRNOutput::GetStandardOutput() << "ZYLCXVertex::Merge : " << GetPersistentTag() << " <- "
                                      << absorbed->GetPersistentTag() << "\n";
  // Every check comes before the first change.
  CheckMerge(other);
  // The edges, subdivision vertices and references are all gathered before the first change,
  // because the steps below alter the bounds and classes they are worked out from.
  const std::vector<ZYLCXEdge*> edges = VertexMergeEdges(absorbed);
  const std::vector<ZYLSubdVertex*> subds = SubdVerticesOf(absorbed);
  // An edge that other does not bound takes its vertices from its first
  // edge curve.
  std::vector<ZYLSubdEdge*> references(edges.size(), nullptr);
  for (size_t k = 0; k < edges.size(); ++k) references[k] = VertexMergeReference(edges[k], absorbed);

  auto* macro = IsMacroPoint(_point) ? static_cast<ZYLMacroPoint*>(_point) : nullptr;
  for (ZYLSubdVertex* subd : subds) {
    // Such a vertex gets past CheckMerge only when the absorbed vertex is frozen; it then stays
    // where it is.
    if (subd->IsModifiable() != ZYLSubdTrue) continue;
    subd->SetClass(this);
    if (macro && subd->GetSupportPoint()) {
      macro->Append(subd->GetSupportPoint());
      if (debug->GetDumpMacroPoint())
        ZYLKRNOutput::GetStandardOutput() << "ZYLCXVertex::MergeInWire : MacroPoint[ "
                                          << macro->GetKRNObject()->GetPersistentTag() << "]->Append("
                                          << subd->GetSupportPoint()->GetKRNObject()->GetPersistentTag() << ")\n";
    }
  }
  // The graph object standing at other stands here now; other lets go of
  // it without telling it, so that other's end does not cut it off.
  if (absorbed->_graphObject) {
    if (!_graphObject) LinkGraphObject(absorbed->_graphObject, absorbed->GetOriVsGraphObject());
    absorbed->_graphObject = nullptr;
    absorbed->_oriVsGraphObject = ZYLSubdUnset;
  }
  // Other leaves once the edges no longer use it (a removed vertex takes
  // no unlinking).
  // With the point-on-edge-curve switch on, the edges move their own points.
  ZYLMacroPoint* const edgePoints = ZYLCX_POEC::IsOn() ? nullptr : macro;
  for (size_t k = 0; k < edges.size(); ++k) {
    ZYLCXEdge* edge = edges[k];
    if (references[k]) {
      // These edges are updated from the subdivision alone and add no edge point to the macro
      // point here.
      edge->UpdateRefToVertices(references[k]);
      continue;
    }
    // The two ends are tested one after the other and not as alternatives, so an edge closed at
    // the absorbed vertex has both ends moved.
    if (edge->GetStartVertex() == absorbed) {
      if (edgePoints && edge->GetStartPointOnEdgeCurve()) edgePoints->Append(edge->GetStartPointOnEdgeCurve());
      edge->SetStartVertex(this, 2);
    }
    if (edge->GetEndVertex() == absorbed) {
      if (edgePoints && edge->GetEndPointOnEdgeCurve()) edgePoints->Append(edge->GetEndPointOnEdgeCurve());
      edge->SetEndVertex(this, 2);
    }
  }
  // A frozen vertex has given up only what could move. It remains in its container, and no
  // deletion is journalled.
  if (absorbed->IsFrozen()) return;
  ZYLSubdParameters* const parameters = GetParameters();
  if (ZYLKRNJournalList* journal = parameters->GetJournal(); journal && parameters->GetVertexJournalling() == ZYLSubdTrue) {
    ZYLListPtrZYLGeometry olds;
    // The journal entry names the cell interface, so it is written while the absorbed vertex is
    // still in its container. An empty second list leaves the deletion without a replacement.
    olds.Append(absorbed->GetCellInterface());
    journal->Report(ZYLKRNJournalItem::Deletion, olds, ZYLListPtrZYLGeometry());
  }
  if (ZYLKRNContainer* container = absorbed->GetContainer())
    container->Remove(static_cast<ZYLKRNObject*>(absorbed), ZYLKRNContainer::ZYLKeepDependancies);
}

// Returns 1 when the point was taken out of the macro point and -1 when it must stay: the vertex
// is frozen, the point is still used, or the macro point cannot be modified. A null point, or a
// vertex whose own point is missing or not a macro point, raises.
int ZYLCXVertex::RemovePointIfUnused(ZYLPoint* point) {
  if (IsFrozen()) return -1;
  if (!point) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1023);
  // Asked once per subdivision vertex isolated: the occurrences are read
  // in place.
  for (int32_t i = 0; i < GetNbOccurences(); ++i)
    if (auto* subd = dynamic_cast<ZYLSubdVertex*>(GetOccurence(i)); subd && subd->GetSupportPoint() == point) return -1;
  const ZYLCXUpwardVertex& users = GetVertexUsers();
  for (int32_t i = users.Size() - 1; i >= 0; --i) {
    ZYLCXLinkType link;
    auto* edge = dynamic_cast<ZYLCXEdge*>(users.Access(i, link));
    if (!edge) continue;
    // The side of the link tells which end of the edge this vertex holds, so each link is tested
    // against the point at its own end only.
    const short side = link.GetSide();
    if (side != 1 && side != -1) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1049);
    if ((side == 1 ? edge->GetStartPointOnEdgeCurve() : edge->GetEndPointOnEdgeCurve()) == point) return -1;
  }
  if (!_point) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1065);
  if (!IsMacroPoint(_point)) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1068);
  auto* macro = static_cast<ZYLMacroPoint*>(_point);
  if (!macro->IsModifiable()) return -1;
  if (GetSubdDebug()->GetDumpMacroPoint())
    ZYLKRNOutput::GetStandardOutput() << "MacroPoint[ " << macro->GetKRNObject()->GetPersistentTag() << "]->Remove("
                                      << point->GetKRNObject()->GetPersistentTag() << ")\n";
  macro->Remove(point);
  return 1;
}

// The stored point is replaced by its run point only when the vertex is frozen, a subdivision
// session is on and there is an active body. In the remaining cases the caller gets _point itself,
// which may be null.
ZYLPoint* ZYLCXVertex::GetPoint() const {
  if (!_point || !IsFrozen()) return _point;
  ZYLSubdParameters* const parameters = GetParameters();
  if (parameters->GetSubdSession() != ZYLSubdTrue || !parameters->GetActiveBody()) return _point;
  return parameters->RetrieveRunPoint(_point);
}

// Gives this vertex a macro point of its own before it is changed, so that other users of the
// shared one are not affected. A use count below 2 returns at once whatever the kind of point;
// from 2 on, it must be a macro point.
void ZYLCXVertex::DuplicateMacroPointIfShared() {
  if (!_point) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1704);
  if (_point->GetUseCount() < 2) return;
  if (!IsMacroPoint(_point)) ZYLSubdInternalRaise(ZYLSubdErrAbort, VertexSource, 1709);
  auto* shared = static_cast<ZYLMacroPoint*>(_point);
  ZYLMacroPoint* own = GetFactory()->CreateMacroPoint();
  const bool dump = GetSubdDebug()->GetDumpMacroPoint() != 0;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  if (dump)
    out << "ZYLCXVertex::DuplicateMacroPointIfShared : MacroPoint[ " << own->GetKRNObject()->GetPersistentTag()
        << "]->Append(";
  // Points are numbered from 1 to the count inclusive. The new macro point refers to the same
  // points; they are not duplicated.
  for (int i = 1; i <= shared->GetNumberOfPoints(); ++i) {
    own->Append(shared->GetPoint(i));
    if (dump) out << shared->GetPoint(i)->GetKRNObject()->GetPersistentTag() << ",";
  }
  if (dump) out << ")\n";
  // SetPoint attaches the copy and detaches the shared point, which keeps its content for its
  // other users.
  SetPoint(own, 1);
}
