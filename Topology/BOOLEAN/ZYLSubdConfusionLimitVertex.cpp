// The confusion-limit vertex's own operations: its isolation from its
// limit's slots, its disconnection and reports, and the walks that start
// from it along a confusion.
#include <unordered_set>

#include "ZYLCXCell.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

// Implements the vertex that ends a confused edge and occupies one of the four typed slots of an
// intersection vertex, its limit. The link has two sides, _limit here and the slot there, so the
// isolation methods look the slot up by pointer before emptying it. The walks alternate between
// both kinds of link: from a vertex to its limit, across to the vertex in the inverted slot, then
// along that vertex's edge to its far end. EliminateConfusionRedondancy2x2 uses such a walk to
// find where a propagation starts and then clears, deletes or shortens the confusion. Inconsistent
// links raise an error that carries the source name and line.
const char* const ZYLSubdConfusionLimitVertexSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusionLimitVertex";

// A bounding vertex holding more than one intersection vertex cannot be
// disconnected or reported.
constexpr uint32_t ZYLSubdConfusionLimitVertexTwoContents = 0x20005;

// The order in which the four slots of a limit are searched for a vertex.
constexpr ZYLSubdConfusionLimitType ZYLSubdConfusionLimitVertexSlotOrder[] = {
    ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitPlusMinus, ZYLSubdConfusionLimitMinusMinus,
    ZYLSubdConfusionLimitMinusPlus};

// Being noreturn, it lets callers end a branch, or a whole non-void method such as GetDimension,
// without a return statement.
[[noreturn]] void ZYLSubdConfusionLimitVertexRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusionLimitVertexSource, line);
}

[[noreturn]] void ZYLSubdConfusionLimitVertexDisconnectRaise(int line) {
  ZYLTopRaise(new ZYLSubdDisconnectIntError(ZYLSubdConfusionLimitVertexTwoContents), ZYLSubdConfusionLimitVertexSource,
              line);
}

// The slot of limit that holds vertex (searched in the fixed order), or
// unset when none does.
ZYLSubdConfusionLimitType ZYLSubdConfusionLimitVertexSlotOf(const ZYLSubdIntersectionVertex* limit,
                                                            const ZYLSubdConfusionLimitVertex* vertex) {
  // The first match wins: a vertex held in both PlusMinus and MinusMinus is reported as PlusMinus,
  // and the isolation methods would then empty that slot alone.
  for (ZYLSubdConfusionLimitType type : ZYLSubdConfusionLimitVertexSlotOrder)
    if (limit->GetConfusionLimitVertexFromType(type) == vertex) return type;
  return ZYLSubdConfusionLimitUnset;
}

// Isolates and deletes an edge (its own checks come first).
void ZYLSubdConfusionLimitVertexDelete(ZYLSubdEdge* edge) {
  // Null is accepted because the confused partner of an edge is passed on without a test. If
  // Isolate raises, the delete is not reached and the edge stays allocated.
  if (!edge) return;
  edge->Isolate();
  delete edge;
}

// Destroys and deletes an intersection vertex with its twin.
void ZYLSubdConfusionLimitVertexDestroy(ZYLSubdIntersectionVertex* vertex) {
  vertex->Destroy(nullptr);
  delete vertex;
}

// Destroys and deletes an edge.
void ZYLSubdConfusionLimitVertexDestroy(ZYLSubdEdge* edge) {
  edge->Destroy(nullptr);
  delete edge;
}

}  // namespace

// --- type and isolation

void ZYLSubdConfusionLimitVertex::SetGeometricType(ZYLSubdConfusionLimitType type) {
  // Without a limit, no check is made. With one, the first sign must agree with the end of the
  // edge: a true side takes PlusPlus or PlusMinus, a false side MinusPlus or MinusMinus. MinusPlus
  // on a true side therefore raises, and _type keeps its old value. Unset is neither left nor
  // right, so it passes on both sides.
  if (_limit) {
    const ZYLSubdBoolean side = GetOriVsEdge();
    const bool left = type == ZYLSubdConfusionLimitPlusPlus || type == ZYLSubdConfusionLimitPlusMinus;
    const bool right = type == ZYLSubdConfusionLimitMinusPlus || type == ZYLSubdConfusionLimitMinusMinus;
    if (side == ZYLSubdTrue) {
      if (right) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
    } else if (side == ZYLSubdFalse) {
      if (left) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
    } else {
      ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
    }
  }
  _type = type;
}

void ZYLSubdConfusionLimitVertex::Isolate() {
  // The slot is found before anything changes, so that a broken link
  // leaves the vertex as it was.
  ZYLSubdConfusionLimitType slot = ZYLSubdConfusionLimitUnset;
  if (_limit) {
    slot = ZYLSubdConfusionLimitVertexSlotOf(_limit, this);
    if (slot == ZYLSubdConfusionLimitUnset) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrLinkBroken, __LINE__);
  }
  ZYLSubdBoundingVertex::Isolate();
  // The slot is emptied last: if the base isolation raises, the limit still holds this vertex.
  if (_limit) _limit->SetConfusionLimitVertexFromType(slot, nullptr);
}

// Cuts the link to the limit on both sides and leaves out the base class isolation. With _limit
// reset, a second call returns at once.
void ZYLSubdConfusionLimitVertex::LightIsolate() {
  if (!_limit) return;
  const ZYLSubdConfusionLimitType slot = ZYLSubdConfusionLimitVertexSlotOf(_limit, this);
  if (slot == ZYLSubdConfusionLimitUnset) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrLinkBroken, __LINE__);
  _limit->SetConfusionLimitVertexFromType(slot, nullptr);
  _limit = nullptr;
}

// --- answers of a bounding vertex that do not apply, or apply through the
// limit

int32_t ZYLSubdConfusionLimitVertex::GetDimension() {
  ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}

void ZYLSubdConfusionLimitVertex::CleanTwin(ZYLSubdBoolean) {
  ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}

ZYLCXCell* ZYLSubdConfusionLimitVertex::RetrieveClass() {
  // A vertex made an occurrence of its limit's concrete vertex (the
  // confused edge's class building does) answers it; a class of its own
  // that is not its limit's is an inconsistency.
  ZYLCXCell* const limitClass = _limit ? _limit->GetClass() : nullptr;
  ZYLCXCell* const own = GetClass();
  if (own && limitClass && own != limitClass) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  // When both classes exist they are equal by now, so the choice matters only when one is missing.
  // With neither, the answer is null.
  return own ? own : limitClass;
}

void ZYLSubdConfusionLimitVertex::DisconnectBoundary() {}

ZYLSubdStatus ZYLSubdConfusionLimitVertex::DisconnectInterior(ZYLSubdArrayOccurenceP* results) {
  if (GetIsoDimContentsCount() != 0) ZYLSubdConfusionLimitVertexDisconnectRaise(__LINE__);
  if (!results) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  // Both checks precede this line, so a raise leaves results unchanged.
  results->Add(this);
  return ZYLSubdStatusKept;
}

ZYLSubdOccurence* ZYLSubdConfusionLimitVertex::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  return ZYLSubdBoundingVertex::duplicate(body, duplicator);
}

ZYLPointOnEdgeCurve* ZYLSubdConfusionLimitVertex::RetrieveLimitPOEC() {
  if (!_limit) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  return _limit->ReturnPOEC();
}

// Brings the single content of another bounding vertex together with this vertex's limit, by
// class, and answers the limit. An empty vertex answers null before _limit is tested, so this
// vertex needs a limit only when there is something to report.
ZYLSubdIntersectionVertex* ZYLSubdConfusionLimitVertex::ReportVertex(ZYLSubdBoundingVertex* vertex, ZYLSubdBoolean) {
  if (!vertex) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t count = vertex->GetIsoDimContentsCount();
  if (count > 1) ZYLSubdConfusionLimitVertexDisconnectRaise(__LINE__);
  if (count == 0) return nullptr;
  if (!_limit) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdOccurence* content = (*vertex->GetIsoDimContents())[0];
  auto* contentClass = content ? dynamic_cast<ZYLCXVertex*>(content->GetClass()) : nullptr;
  if (!contentClass) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCXCell* limitClass = _limit->GetClass();
  // Three cases: a limit without a class becomes an occurrence of the content's class; a different
  // class is merged, with the content's class as the receiver of the call; an equal class needs
  // nothing.
  if (!limitClass)
    contentClass->LinkOccurence(_limit);
  else if (limitClass != contentClass)
    contentClass->Merge(limitClass);
  return _limit;
}

// --- the walks of the confusion limits

ZYLSubdIntersectionVertex* ZYLSubdConfusionLimitVertex::SearchPropagationStart(ZYLSubdBoolean orientation) {
  if (!ZYLSubdIsOrientation(orientation)) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdEdge* edge = GetEdge();
  if (!edge) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoundingVertex *first = nullptr, *last = nullptr;
  edge->RetrieveTopologicalLimits(first, last);
  // True takes the last topological limit, false the first. An end that is not a confusion-limit
  // vertex, or has no limit, gives null rather than an error, and the caller decides whether that
  // is acceptable.
  auto* end = dynamic_cast<ZYLSubdConfusionLimitVertex*>(orientation == ZYLSubdTrue ? last : first);
  return end ? end->GetLimit() : nullptr;
}

// Finds the end of edge that lies at this vertex's limit by comparing classes, not pointers. Both
// ends and the limit must therefore already have a class.
ZYLSubdBoundingVertex* ZYLSubdConfusionLimitVertex::RetrieveHomologueViaClasses(ZYLSubdEdge* edge) {
  if (!edge || !_limit) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoundingVertex* start = edge->GetStart();
  ZYLSubdBoundingVertex* end = edge->GetEnd();
  if (!start || !end) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCXCell* startClass = start->GetClass();
  ZYLCXCell* endClass = end->GetClass();
  ZYLCXCell* limitClass = _limit->GetClass();
  if (!startClass || !endClass || !limitClass) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  if (startClass == endClass) {
    // A closed edge: the sides of the limit tell which end stands for it.
    if (startClass != limitClass) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
    // Left is tried before right. With start on the right and end on the left, the first test
    // fails and end is returned. If neither end is on a side of the limit, start is the default.
    if (start == _limit->GetLeft()) return start;
    if (end == _limit->GetLeft()) return end;
    if (end == _limit->GetRight() && start != _limit->GetRight()) return end;
    return start;
  }
  // The two end classes differ here, so at most one can match and the order of these tests does
  // not matter.
  if (startClass == limitClass) return start;
  if (endClass == limitClass) return end;
  ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
}

// Appends one cell and one orientation for each edge crossed, so the two arrays grow in step. A
// chain origin, e1, e2, origin adds two entries and answers true; a chain that stops after e1 adds
// one and answers false. Entries already added stay there on false or on a raise.
ZYLSubdBoolean ZYLSubdConfusionLimitVertex::FindNextEdgeWire(ZYLSubdEdge* origin, ZYLSubdArrayCXEdgeP* edges,
                                                             ZYLSubdArrayBoolean* orientations) {
  if (!edges || !orientations) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  // A chain that loops without coming back to origin would never end: an
  // edge met twice is an inconsistency.
  std::unordered_set<ZYLSubdEdge*> met;
  ZYLSubdConfusionLimitVertex* current = this;
  for (;;) {
    ZYLSubdIntersectionVertex* limit = current->GetLimit();
    if (!limit) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
    // Crosses the limit: the type under which it holds current is inverted, and the vertex in that
    // slot bounds the next edge. An empty slot is the open end of the chain.
    ZYLSubdConfusionLimitVertex* opposite =
        limit->RetrieveConfusionLimitVertexFromType(ZYLSubdConfusionLimitTypeInvert(limit->RetrieveLimitType(current)));
    if (!opposite) return ZYLSubdFalse;
    ZYLSubdEdge* next = opposite->GetEdge();
    // Tested before the edge is recorded, so origin itself is not added to the arrays.
    if (next == origin) return ZYLSubdTrue;
    if (!next || !met.insert(next).second) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
    auto* cell = dynamic_cast<ZYLCXEdge*>(next->GetClass());
    if (!cell) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
    // A true side means the walk enters at the start of the edge and leaves by its end; false is
    // the reverse. The same value thus serves as the walking direction in the orientation product
    // below.
    const ZYLSubdBoolean side = opposite->GetOriVsEdge();
    ZYLSubdBoundingVertex* far = nullptr;
    if (side == ZYLSubdTrue)
      far = next->GetEnd();
    else if (side == ZYLSubdFalse)
      far = next->GetStart();
    else
      ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
    auto* farLimit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(far);
    if (!farLimit) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
    // The checks on this edge are complete here, so an edge whose far end is unsuitable is neither
    // updated, journaled nor added.
    next->UpdateMacroPoints();
    next->JournalReport(cell);
    edges->Add(cell);
    orientations->Add(ZYLSubdOrientationProduct(next->GetOriVsClass(), side));
    current = farLimit;
  }
}

// The outcome depends on where the propagation starts. With no start, or a start at vertex itself,
// at most the slots are cleared. With a start elsewhere, a true status deletes the edge and its
// confused partner, while a false one may shorten the confusion so that vertex takes the place of
// the next limit.
void ZYLSubdConfusionLimitVertex::EliminateConfusionRedondancy2x2(ZYLSubdIntersectionVertex* vertex,
                                                                  ZYLSubdBoolean first, ZYLSubdBoolean second,
                                                                  ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!vertex) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  // 1. The type of the confusion and its swap.
  const ZYLSubdConfusionLimitType type = ZYLSubdConfusionLimitTypeFromOrientations(first, second);
  const ZYLSubdConfusionLimitType swapped = ZYLSubdConfusionLimitTypeSwap(type);
  // Called on the parameters' unset vertex, the method gets its start from InitializeConfusion
  // instead of from a walk along this vertex's edge. Only then are slots cleared.
  const bool unset = this == GetParameters()->GetUnsetCLV();
  ZYLSubdIntersectionVertex* twin = vertex->GetInter();
  // Clears the confusion at vertex and its twin.
  const auto clear = [&] {
    // Tested before either slot is changed, so a missing twin cannot leave the pair half cleared.
    if (!twin) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
    vertex->SetConfusionLimitVertexFromType(type, nullptr);
    twin->SetConfusionLimitVertexFromType(swapped, nullptr);
  };
  // 2. Where the propagation starts.
  ZYLSubdIntersectionVertex* start = nullptr;
  ZYLSubdBoolean initialized = ZYLSubdFalse;
  bool started = false;
  if (unset) {
    start = vertex->InitializeConfusion(first, second, vertices, initialized);
    started = start != nullptr;
  } else {
    start = SearchPropagationStart(first);
    if (!start) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
    // A zero intersection counts as no start, and since unset is false on this branch the method
    // then returns without clearing.
    if (start->GetStatus() == ZYLSubdIntersectionZero) start = nullptr;
  }
  // 4. No propagation.
  if (!start) {
    if (unset && initialized == ZYLSubdTrue) clear();
    return;
  }
  // 3. The propagation.
  const ZYLSubdBoolean status = start->ManageConfusionPropagation(first, second, vertices);
  if (start == vertex) {
    if (unset && status == ZYLSubdTrue) clear();
    return;
  }
  ZYLSubdConfusionLimitVertex* limit = vertex->RetrieveConfusionLimitVertexFromType(type);
  ZYLSubdEdge* edge = limit ? limit->GetEdge() : nullptr;
  if (!edge) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  if (status == ZYLSubdTrue) {
    // The partner must be read first, because the edge is gone after the next line.
    ZYLSubdEdge* partner = edge->GetConfusedEdge();
    ZYLSubdConfusionLimitVertexDelete(edge);
    ZYLSubdConfusionLimitVertexDelete(partner);
    return;
  }
  if (status != ZYLSubdFalse) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  // Only a start given by InitializeConfusion goes on to the shortening; one found by the walk
  // leaves the edge in place.
  if (!started) return;
  // The limit at the other end of the edge. It, its twin and the twin of vertex are all required
  // before any link is cut.
  ZYLSubdIntersectionVertex* further = limit->SearchPropagationStart(first);
  ZYLSubdIntersectionVertex* furtherTwin = further ? further->GetInter() : nullptr;
  if (!further || !furtherTwin || !twin) ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdConfusionLimitVertex* moved = further->RetrieveConfusionLimitVertexFromType(type);
  ZYLSubdConfusionLimitVertex* movedTwin = furtherTwin->RetrieveConfusionLimitVertexFromType(swapped);
  // The slots at vertex and its twin are freed first so that they can receive the moved vertices.
  vertex->UnlinkConfusionLimitVertexFromType(type);
  if (twin->RetrieveConfusionLimitVertexFromType(swapped)) twin->UnlinkConfusionLimitVertexFromType(swapped);
  // The next stretch is rehung: vertex, edge, further, next edge becomes vertex, next edge. Then
  // further and edge are destroyed.
  if (moved && movedTwin) {
    further->UnlinkConfusionLimitVertexFromType(type);
    furtherTwin->UnlinkConfusionLimitVertexFromType(swapped);
    vertex->LinkConfusionLimitVertexFromType(type, moved);
    twin->LinkConfusionLimitVertexFromType(swapped, movedTwin);
    ZYLSubdConfusionLimitVertexDestroy(further);
  } else if (moved || movedTwin) {
    // Only one side continues, which is inconsistent. The remaining link is cut and further and
    // edge are destroyed before the raise, so neither may be used by a handler.
    if (moved)
      further->UnlinkConfusionLimitVertexFromType(type);
    else
      furtherTwin->UnlinkConfusionLimitVertexFromType(swapped);
    ZYLSubdConfusionLimitVertexDestroy(further);
    ZYLSubdConfusionLimitVertexDestroy(edge);
    ZYLSubdConfusionLimitVertexRaise(ZYLSubdErrAbort, __LINE__);
  }
  // Reached after a rehang and also when nothing continues beyond further; in the latter case
  // further itself is kept.
  ZYLSubdConfusionLimitVertexDestroy(edge);
}
