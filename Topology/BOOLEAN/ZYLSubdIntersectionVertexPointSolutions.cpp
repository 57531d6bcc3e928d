// Point solutions (isolated points of contact, with the twin's surface
// and surface parameter), multi-confusion marks, the touch-and-go test,
// the links a vertex gives up, what the reduction of a confused edge to
// one point hands over to the vertex that stays, and the vertex's record
// in a visual report.
#include <algorithm>
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLCurve.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdVisualRecords.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

// Manages the links an intersection vertex holds: its twin in _inter, the bounding vertices _left
// and _right, and the confusion limits stored by type in _limits. Point-solution data is read from
// the twin while the pair is linked, so the functions that link or isolate a pair do their reading
// before they cut anything. When a confused edge shrinks to one point, FindSimplificationCriteria
// names what remains on the far side, and MoveCuttingEdgeOn and MoveConfusionOn pass links to the
// vertex that is kept. CalculateEquivalentParam turns a position on an edge into a value from the
// start at 0 to the end at 100, which Recover stores in visual records.
const char* const ZYLSubdIntersectionVertexPointSolutionsSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionVertexPointSolutions";

// Never returns, so the code after a failed check can use the tested pointer without an else
// branch.
[[noreturn]] void ZYLSubdIntersectionVertexPointSolutionsRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexPointSolutionsSource, line);
}

// The point-solution data of vertex read from its twin: the twin's
// surface and surface parameter. Null unless both come from 2D
// intersections.
std::unique_ptr<ZYLSubdPointSolutionData> ZYLSubdIntersectionVertexPointSolutionsData(ZYLSubdIntersectionVertex* vertex,
                                                                                    ZYLSubdIntersectionVertex* twin) {
  if (vertex->GetFrom2DIntersection() != ZYLSubdTrue || twin->GetFrom2DIntersection() != ZYLSubdTrue) return nullptr;
  ZYLSurParam uv;
  twin->EvaluateUV(uv);
  ZYLSurface* surface = twin->RetrieveSurface();
  return std::make_unique<ZYLSubdPointSolutionData>(surface, uv, ZYLSubdTrue);
}

}  // namespace

// Needs the twin still linked, which is why IsolateFrom calls it before cutting the pair. Data
// already stored is never replaced.
void ZYLSubdIntersectionVertex::ComputePointSolutionData() {
  if (!_inter) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2230);
  std::unique_ptr<ZYLSubdPointSolutionData> data = ZYLSubdIntersectionVertexPointSolutionsData(this, _inter);
  if (!data) return;
  // After release the unique_ptr no longer deletes the data; from here it belongs to the vertex.
  if (!_pointSolution) {
    SetPointSolutionData(data.release());
    return;
  }
  // Data from an earlier call stays as it is. Only in check mode is it compared with what the twin
  // gives now.
  if (!GetSubdDebug()->GetCheck()) return;
  const ZYLMathPoint stored = _pointSolution->GetSurface()->EvalPoint(*_pointSolution->GetParam());
  const ZYLMathPoint twin = data->GetSurface()->EvalPoint(*data->GetParam());
  const double resolution = GetFactory()->GetResolution();
  // Both sides are squared, which saves a square root: with a resolution of 0.001, a squared
  // distance up to 0.000001 passes.
  if (stored.SquareDistanceTo(twin) > resolution * resolution)
    ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2236);
}

// Makes the two vertices twins, gives each the surface and parameter of the other, and puts both
// in the same neutral state. When one of them does not come from a 2D intersection, the pair is
// still linked, but without new data.
void ZYLSubdIntersectionVertex::CreatePointSolution(ZYLSubdIntersectionVertex* twin) {
  if (!twin || twin == this) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2226);
  // The data is read before the pair is linked: a refusal changes nothing.
  std::unique_ptr<ZYLSubdPointSolutionData> mine =
      _pointSolution ? nullptr : ZYLSubdIntersectionVertexPointSolutionsData(this, twin);
  // Arguments are exchanged here: the twin's data is read from this vertex. A side that already
  // has data keeps it.
  std::unique_ptr<ZYLSubdPointSolutionData> its =
      twin->_pointSolution ? nullptr : ZYLSubdIntersectionVertexPointSolutionsData(twin, this);
  LinkInter(twin);
  if (mine) SetPointSolutionData(mine.release());
  if (its) twin->SetPointSolutionData(its.release());
  // Both vertices go through the same reset, so neither keeps a confusion zone or signs computed
  // before they were paired.
  for (ZYLSubdIntersectionVertex* vertex : {this, twin}) {
    vertex->ResetConfusionZone();
    vertex->SetStatus(ZYLSubdIntersectionZero);
    vertex->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    vertex->SetTopoStatus(ZYLSubdTopoRedressed);
  }
  if (GetSubdDebug()->GetScar()) VisuPointSolution("IV/Edge", 3);
}

// Answers whether anything besides the given end of edge still holds this vertex. An opposite side
// or another confusion limit gives false.
ZYLSubdBoolean ZYLSubdIntersectionVertex::WillBePointSolution(ZYLSubdBoundingVertex* vertex,
                                                              ZYLSubdIntersectionEdge* edge) {
  if (!vertex || !edge) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2240);
  // With vertex equal to _left, a linked _right is enough to refuse, and the reverse. A vertex
  // that is neither side passes on to the next test.
  if ((vertex == _left && _right) || (vertex == _right && _left)) return ZYLSubdFalse;
  if (ZYLSubdEdge* confused = edge->GetConfusedEdge()) {
    if (confused->IsCE() != ZYLSubdTrue) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2243);
    // The matching end on the confused edge must be a limit of this very vertex. Anything else
    // means the links disagree, and the call raises instead of answering.
    auto* homologue = dynamic_cast<ZYLSubdConfusionLimitVertex*>(vertex->RetrieveHomologue(edge, confused));
    if (!homologue || homologue->GetLimit() != this) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2244);
    // The homologue itself does not count, only a limit beyond it: with two known limits the
    // answer is false, with the homologue alone it is true.
    for (ZYLSubdConfusionLimitVertex* limit : _limits)
      if (Known(limit) && limit != homologue) return ZYLSubdFalse;
    return ZYLSubdTrue;
  }
  // Without a confused edge no limit can be matched to vertex, so a single confusion limit here is
  // enough to refuse.
  return LimitsConfusion() == ZYLSubdTrue ? ZYLSubdFalse : ZYLSubdTrue;
}

// Needs both sides and no confusion limit. After that the answer is true unless both sides lead to
// confused edges, at different intersection vertices, whose containers share one concrete cell.
ZYLSubdBoolean ZYLSubdIntersectionVertex::IsTouchAndGo() {
  if (!_left || !_right || LimitsConfusion() == ZYLSubdTrue) return ZYLSubdFalse;
  ZYLSubdBoundingVertex* left = _left->RetrieveVertexOfRelimitation();
  ZYLSubdBoundingVertex* right = _right->RetrieveVertexOfRelimitation();
  ZYLSubdEdge* leftEdge = left ? left->GetEdge() : nullptr;
  ZYLSubdEdge* rightEdge = right ? right->GetEdge() : nullptr;
  ZYLSubdEdge* leftConfused = leftEdge ? leftEdge->GetConfusedEdge() : nullptr;
  ZYLSubdEdge* rightConfused = rightEdge ? rightEdge->GetConfusedEdge() : nullptr;
  // Past this test left and right are both non-null, since each confused edge was reached through
  // them; the lines below rely on that.
  if (!leftConfused || !rightConfused) return ZYLSubdTrue;
  ZYLSubdIntersectionVertex* leftInter = left->RetrieveInter();
  ZYLSubdIntersectionVertex* rightInter = right->RetrieveInter();
  if (!leftInter || !rightInter) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2250);
  // Both sides end at the same intersection vertex, so the containers need no comparison.
  if (leftInter == rightInter) return ZYLSubdTrue;
  ZYLSubdOccurence* leftContainer = leftConfused->GetContainer();
  ZYLSubdOccurence* rightContainer = rightConfused->GetContainer();
  ZYLCXCell* leftCell = leftContainer ? leftContainer->GetClass() : nullptr;
  ZYLCXCell* rightCell = rightContainer ? rightContainer->GetClass() : nullptr;
  // A missing cell never counts as shared: two null cells give true, as two different cells do.
  return leftCell && leftCell == rightCell ? ZYLSubdFalse : ZYLSubdTrue;
}

// Marks multi-confusion in one of two ways. When both vertices have links, the marks go to this
// vertex and through the links of both, and an edge is flagged as flattened. Otherwise a single
// vertex is marked.
void ZYLSubdIntersectionVertex::Degenerate(ZYLSubdIntersectionVertex* other) {
  if (!other || other == this) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2215);
  const bool mineLinked = _inter || _left || _right;
  const bool itsLinked = other->_inter || other->_left || other->_right;
  if (mineLinked && itsLinked) {
    // The edge to mark flattened is found before anything changes.
    ZYLSubdBoundingVertex* itsSide = other->_left ? other->_left : other->_right;
    // itsSide is non-null whenever other has no twin, because itsLinked then holds through _left
    // or _right.
    ZYLSubdEdge* edge = other->_inter ? other->_inter->RetrieveContainerEdge() : itsSide->GetEdge();
    if (!edge) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2218);
    SetMultiConfused(ZYLSubdTrue);
    SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    if (_inter) {
      _inter->SetMultiConfused(ZYLSubdTrue);
      // Called on the twin, so the data stored there describes this vertex. It raises unless the
      // twin links back.
      _inter->ComputePointSolutionData();
    } else {
      (_left ? _left : _right)->PropagateMultiConfused(ZYLSubdTrue);
    }
    if (other->_inter) {
      other->_inter->SetMultiConfused(ZYLSubdTrue);
      other->_inter->ComputePointSolutionData();
    } else {
      itsSide->PropagateMultiConfused(ZYLSubdTrue);
    }
    edge->SetFlattenedContainerFace(ZYLSubdTrue);
    return;
  }
  // The unlinked vertex takes the mark: if only this vertex has links, other is marked; if only
  // other has them, or neither does, this one is marked.
  ZYLSubdIntersectionVertex* marked = mineLinked ? other : this;
  if (marked->GetMultiConfused() != ZYLSubdTrue) marked->SetMultiConfused(ZYLSubdTrue);
}

// Cuts one link from both ends. A vertex that is not linked here is left untouched, so its link to
// another intersection vertex survives.
void ZYLSubdIntersectionVertex::DetachFrom(ZYLSubdVertex* vertex) {
  if (!vertex) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2222);
  if (vertex == _inter)
    _inter = nullptr;
  else if (vertex == _left)
    _left = nullptr;
  else if (vertex == _right)
    _right = nullptr;
  else
    return;
  // Reached only after one of the three pointers matched and was cleared.
  vertex->SetInter(nullptr);
}

// The sides' back pointers are cleared first, while _left and _right still lead to them.
void ZYLSubdIntersectionVertex::IsolateLeftAndRight() {
  for (ZYLSubdBoundingVertex* side : {_left, _right})
    if (side) side->SetInter(nullptr);
  _left = _right = nullptr;
}

// Gives up the twin and both sides. Confusion limits are not touched here.
void ZYLSubdIntersectionVertex::IsolateFrom() {
  if (ZYLSubdIntersectionVertex* twin = _inter) {
    // Must come before the two pointers are cleared: the call raises without a link and reads this
    // vertex's surface and parameter through it. Afterwards the twin keeps them without needing
    // this vertex.
    twin->ComputePointSolutionData();
    twin->SetInter(nullptr);
    _inter = nullptr;
  }
  IsolateLeftAndRight();
}

namespace {

// The homologue of vertex, an end of from, on to: through the concrete
// edge when both edges share it, else through the classes.
ZYLSubdBoundingVertex* ZYLSubdIntersectionVertexPointSolutionsHomologue(ZYLSubdBoundingVertex* vertex,
                                                                        ZYLSubdEdge* from, ZYLSubdEdge* to) {
  // The first test keeps two edges without a class from passing as edges of the same concrete
  // edge.
  if (from->GetClass() && from->GetClass() == to->GetClass()) return vertex->RetrieveHomologue(from, to);
  // Two concrete edges: the confusion limit finds its homologue through
  // the classes of to's ends.
  auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(vertex);
  if (!limit) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2246);
  return limit->RetrieveHomologueViaClasses(to);
}

}  // namespace

// Starting from limit, an end of confused, finds what meets this vertex. first receives the
// matching end on the partner edge, null without a partner. Beyond it, edge receives the confused
// edge of an opposite limit, or second a side vertex, never both. single is true when neither
// exists.
void ZYLSubdIntersectionVertex::FindSimplificationCriteria(ZYLSubdConfusedEdge* confused,
                                                           ZYLSubdConfusionLimitVertex* limit,
                                                           ZYLSubdBoundingVertex** first, ZYLSubdBoundingVertex** second,
                                                           ZYLSubdConfusedEdge** edge, ZYLSubdBoolean* single) {
  if (!confused || !limit || !first || !second || !edge || !single)
    ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2245);
  ZYLSubdEdge* partner = confused->GetConfusedEdge();
  ZYLSubdBoundingVertex* h1 = partner ? ZYLSubdIntersectionVertexPointSolutionsHomologue(limit, confused, partner) : nullptr;
  ZYLSubdBoundingVertex* h2 = nullptr;
  ZYLSubdConfusedEdge* found = nullptr;
  // An opposite limit takes priority over _left and _right, which are looked at only when there is
  // none.
  if (ZYLSubdConfusionLimitVertex* opposite = RetrieveOppositeConfusionLimitVertex(limit)) {
    found = dynamic_cast<ZYLSubdConfusedEdge*>(opposite->GetEdge());
    if (!found) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2248);
    ZYLSubdEdge* itsPartner = found->GetConfusedEdge();
    h2 = itsPartner ? ZYLSubdIntersectionVertexPointSolutionsHomologue(opposite, found, itsPartner) : nullptr;
  } else if (_left) {
    // The side already given as first must not be given again. If _left is h1 and _right is null,
    // second stays null and single becomes true.
    h2 = _left != h1 ? _left : _right;
  } else if (_right) {
    h2 = _right != h1 ? _right : nullptr;
  }
  *first = h1;
  *second = found ? nullptr : h2;
  *edge = found;
  *single = h2 || found ? ZYLSubdFalse : ZYLSubdTrue;
}

// Transfers one side link to kept, which must have a free side. The side may change: a vertex held
// in _right here lands in kept's _left if that is free.
void ZYLSubdIntersectionVertex::MoveCuttingEdgeOn(ZYLSubdIntersectionVertex* kept, ZYLSubdBoundingVertex* vertex) {
  if (!kept || kept == this || !vertex) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2252);
  // Every check first.
  if (vertex != _left && vertex != _right) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2253);
  if (kept->_left && kept->_right) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2254);
  // The back pointer must agree with the side link before either is changed.
  if (vertex->GetInter() != this) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2255);
  if (vertex == _left)
    _left = nullptr;
  else
    _right = nullptr;
  if (kept->_left)
    kept->_right = vertex;
  else
    kept->_left = vertex;
  // Completes the transfer; until this line vertex still points back to this vertex, which no
  // longer holds it.
  vertex->SetInter(kept);
}

// Hands kept the confusion limit that this vertex has on confused, or reports this vertex onto
// receiver when the containers do not allow the transfer. edge, receiver and vertices serve only
// the report.
void ZYLSubdIntersectionVertex::MoveConfusionOn(ZYLSubdIntersectionVertex* kept, ZYLSubdConfusedEdge* confused,
                                                ZYLSubdBoundingEdge* edge, ZYLSubdEdge* receiver,
                                                ZYLSubdArrayIntersectionVertexP* vertices) {
  if (!kept || kept == this || !confused) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2256);
  if (!_container || !kept->_container) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2257);
  // Dimension 0 means the container is a bounding vertex, dimension 1 an edge.
  const bool mineOnVertex = _containerDimension == 0;
  const bool itsOnVertex = kept->_containerDimension == 0;
  // Dimensions 0 here and 1 on kept lead to the report, as do 0 and 0 with different classes.
  // Dimensions 1 and 0, or 0 and 0 with one class, go on to the transfer.
  if ((mineOnVertex && kept->_containerDimension == 1) ||
      (mineOnVertex && itsOnVertex && _container->GetClass() != kept->_container->GetClass())) {
    // This vertex is reported onto the receiving edge instead.
    auto* other = dynamic_cast<ZYLSubdBoundingEdge*>(receiver);
    if (!other) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2259);
    other->ReportOnEdgeCurve(this, nullptr, edge, vertices);
    return;
  }
  ZYLSubdConfusionLimitVertex* limit = nullptr;
  // Finds the end of confused that is limited by this vertex; the other end may belong to another
  // vertex.
  for (ZYLSubdBoundingVertex* end : {confused->GetStart(), confused->GetEnd()}) {
    auto* candidate = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
    if (candidate && candidate->GetLimit() == this) {
      limit = candidate;
      break;
    }
  }
  if (!limit) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2262);
  const ZYLSubdConfusionLimitType type = RetrieveLimitType(limit);
  // The limit keeps its type when it moves, so the same slot must be free on kept; otherwise its
  // limit would be overwritten.
  if (kept->RetrieveConfusionLimitVertexFromType(type)) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2264);
  // Runs before the first change, whereas FillFreeLinks comes last, once the limit has moved.
  kept->FillFreeLinksCheck(this);
  // Both directions of the old link are cut before kept takes the limit, so it is never held by
  // two vertices.
  _limits[type] = nullptr;
  limit->SetLimit(nullptr);
  kept->LinkConfusionLimitVertexFromType(type, limit);
  kept->FillFreeLinks(this);
}

// Gives the position along edge as a percentage of its length, not of its parameter range. On an
// edge 40 long, a vertex 10 from the start gives 100 * 10 / 40 = 25. A container of dimension
// other than 0 or 1 raises.
double ZYLSubdIntersectionVertex::CalculateEquivalentParam(ZYLSubdEdge* edge) {
  if (!edge) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2270);
  constexpr double whole = 100.0;
  if (_containerDimension == 0) {
    auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(_container);
    if (!bounding) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2272);
    // An end matches directly or through its adjacent vertex, since the container may be the
    // neighbouring edge's vertex at the same corner.
    const auto at = [bounding](ZYLSubdBoundingVertex* end) {
      return end && (bounding == end || bounding == end->GetAdjacentVertex());
    };
    // The start is tested first, so if both ends match, the result is 0.
    if (at(edge->GetStart())) return 0.0;
    if (at(edge->GetEnd())) return whole;
    ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2276);
  }
  if (_containerDimension != 1) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2278);
  ZYLCurve* curve = edge->GetSupportCurve();
  if (!curve || !edge->GetStart() || !edge->GetEnd()) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2280);
  ZYLCrvParam start, end, at;
  edge->GetStart()->RetrieveParam(start);
  edge->GetEnd()->RetrieveParam(end);
  RetrieveParamOnEdge(edge, at);
  std::unique_ptr<ZYLMassProperties1D> properties(new ZYLMassProperties1D(GetFactory(), curve));
  properties->Run();
  const double total = properties->GetLengthFromParams(start, end);
  ZYLKRNOutput::GetStandardOutput() << "Longueur de " << static_cast<const void*>(edge) << " = " << total << "\n";
  // The total is the divisor below, so an edge of zero length has no percentage.
  if (total == 0.0) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2286);
  return whole * properties->GetLengthFromParams(start, at) / total;
}

// Returns this vertex's visual record on edge, reusing one already in the lists or making a new
// one a level above those it meets. index receives the highest level met, 0 when there is none,
// and found tells whether the record existed.
ZYLSubdVisualIV* ZYLSubdIntersectionVertex::Recover(ZYLSubdEdge* edge, ZYLSubdColor* colour,
                                                   ZYLSubdArrayVisualCEP* confusedVisuals,
                                                   ZYLSubdArrayVisualIVP* vertexVisuals,
                                                   ZYLSubdArrayVisualIVP* colouredVisuals, int32_t* index,
                                                   ZYLSubdBoolean* found) {
  if (!edge || !confusedVisuals || !vertexVisuals || !colouredVisuals || !index || !found)
    ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2290);
  // Without a given colour, the class is the key for finding one among the coloured records.
  if (!colour && !GetClass()) ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2291);
  // Both lists are checked in full first, so the loops below can follow their pointers without
  // testing them.
  for (int32_t i = 0; i < confusedVisuals->GetCount(); ++i) {
    const ZYLSubdVisualCE* record = (*confusedVisuals)[i];
    if (!record || !record->start || !record->end || !record->start->vertex || !record->end->vertex)
      ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2292);
  }
  for (int32_t i = 0; i < vertexVisuals->GetCount(); ++i)
    if (!(*vertexVisuals)[i] || !(*vertexVisuals)[i]->vertex)
      ZYLSubdIntersectionVertexPointSolutionsRaise(ZYLSubdErrAbort, 2292);
  ZYLCrvParam at;
  RetrieveParamOnEdge(edge, at);
  // Computed before index and found are written, so a raise here leaves both outputs unchanged.
  const double abscissa = CalculateEquivalentParam(edge);
  *index = 0;
  *found = ZYLSubdFalse;
  // A record met raises the index to its level; the first of this very
  // vertex is kept.
  ZYLSubdVisualIV* mine = nullptr;
  // A record is met if it belongs to this vertex or to one that ComputeOneSideConfusion accepts.
  const auto meets = [&](ZYLSubdVisualIV* record) {
    if (record->vertex != this && ComputeOneSideConfusion(record->vertex) != ZYLSubdTrue) return false;
    if (record->level > *index) *index = record->level;
    if (!mine && record->vertex == this) mine = record;
    return true;
  };
  for (int32_t i = 0; i < confusedVisuals->GetCount(); ++i) {
    const ZYLSubdVisualCE* record = (*confusedVisuals)[i];
    // Both ends are tested in separate statements, so a match at the start does not skip the end,
    // which may hold a higher level or this vertex's own record.
    const bool atStart = meets(record->start);
    const bool atEnd = meets(record->end);
    if (atStart || atEnd) continue;
    ZYLCrvParam first, second;
    record->start->vertex->RetrieveParamOnEdge(edge, first);
    record->end->vertex->RetrieveParamOnEdge(edge, second);
    // The ends may run against the edge's direction, so they are sorted before the comparison.
    const double low = std::min(first.GetParam(), second.GetParam());
    const double high = std::max(first.GetParam(), second.GetParam());
    // Counts a confused stretch that passes over this vertex without meeting it at an end. With
    // ends at 0.8 and 0.2, a parameter of 0.5 lies inside, while 0.2 itself does not.
    if (low < at.GetParam() && at.GetParam() < high && record->level > *index) *index = record->level;
  }
  // The result is not needed; the calls raise index and may find this vertex's record.
  for (int32_t i = 0; i < vertexVisuals->GetCount(); ++i) meets((*vertexVisuals)[i]);
  if (mine) {
    *found = ZYLSubdTrue;
    return mine;
  }
  auto made = std::make_unique<ZYLSubdVisualIV>();
  made->vertex = this;
  made->abscissa = abscissa;
  // Levels 1 and 3 met give a new level of 4, while index stays at 3. With nothing met the new
  // level is 1.
  made->level = *index + 1;
  made->colour = colour;
  // Vertices of one concrete vertex share a colour; the loop stops once one is found.
  for (int32_t i = 0; !made->colour && i < colouredVisuals->GetCount(); ++i) {
    const ZYLSubdVisualIV* other = (*colouredVisuals)[i];
    if (other && other->vertex && other->vertex->GetClass() == GetClass()) made->colour = other->colour;
  }
  // Read after the search, so only a record that brings a new colour enters colouredVisuals below,
  // where later calls can find it by class.
  const bool newColour = !made->colour;
  if (newColour) made->colour = GetColorGarbage()->ReturnNewColor();
  // A vertex that limits a confusion is not added to vertexVisuals; the caller receives its record
  // through the return value.
  const bool alone = LimitsConfusion() != ZYLSubdTrue;
  ZYLSubdVisualIV* record = made.release();
  if (newColour) colouredVisuals->Add(record);
  if (alone) vertexVisuals->Add(record);
  return record;
}
