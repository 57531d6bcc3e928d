// The merges of two vertices or two edges that stand for one, the points
// on edge curves that go with them, and the destruction of the
// subdivision objects an edge or a vertex no longer needs.
//
// Every merge makes all its checks before its first change: the moves of
// the points are planned first (a plan holds what moves where), the
// concrete merges are asked whether they would refuse, and only then are
// the plans carried out.

#include "ZYLMergeCells.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTypes.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSplitEdges.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const MergeSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLSubdMerge";
const char* const DestroySource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLSubdDestroy";

[[noreturn]] void MergeRaise(int line) { ZYLSubdInternalRaise(ZYLSubdErrAbort, MergeSource, line); }
[[noreturn]] void DestroyRaise(int line) { ZYLSubdInternalRaise(ZYLSubdErrAbort, DestroySource, line); }

// Edge ends as the callers name them.
constexpr short MergeEdgeStart = 1;
constexpr short MergeEdgeEnd = -1;
// The initial capacity of the cutting-vertex lists.
constexpr int32_t MergeCuttingSlots = 4;
// The journal item of an edge deletion.
constexpr int MergeEdgeDeletionItem = 26;

template <class Cell>
Cell* MergeBehind(ZYLCell* cell) {
  return cell ? dynamic_cast<Cell*>(cell->GetImpl()) : nullptr;
}

std::vector<ZYLSubdVertex*> MergeSubdVertices(const ZYLCXVertex* vertex) {
  std::vector<ZYLSubdVertex*> out;
  for (int32_t i = 0; i < vertex->GetNbOccurences(); ++i)
    if (auto* subd = dynamic_cast<ZYLSubdVertex*>(vertex->GetOccurence(i))) out.push_back(subd);
  return out;
}

std::vector<ZYLSubdEdge*> MergeSubdEdges(const ZYLCXEdge* edge) {
  std::vector<ZYLSubdEdge*> out;
  for (int32_t i = 0; i < edge->GetNbOccurences(); ++i)
    if (auto* subd = dynamic_cast<ZYLSubdEdge*>(edge->GetOccurence(i))) out.push_back(subd);
  return out;
}

// The moves of ReplacePOECSInSubdVertices (edge form), checked and not yet
// made: the vertices to put on the new point and the subdivision edges
// whose boxes go.
struct EdgeEndMoves {
  std::vector<ZYLSubdVertex*> vertices;
  std::vector<ZYLSubdEdge*> edges;
};

EdgeEndMoves PlanEdgeEndMoves(ZYLCXEdge* edge, short end, ZYLPointOnEdgeCurve* oldPoint) {
  if (!edge) MergeRaise(__LINE__);
  short s = 0;
  if (end == MergeEdgeStart) s = edge->GetGeometryOrientation();
  else if (end == MergeEdgeEnd) s = static_cast<short>(-edge->GetGeometryOrientation());
  else MergeRaise(__LINE__);
  EdgeEndMoves moves;
  for (ZYLSubdEdge* subd : MergeSubdEdges(edge)) {
    const short orientation = subd->GetOriVsClass();
    ZYLSubdVertex* vertex = nullptr;
    if (orientation == ZYLSubdTrue) vertex = s == 1 ? subd->GetStart() : s == -1 ? subd->GetEnd() : nullptr;
    else if (orientation == ZYLSubdFalse) vertex = s == 1 ? subd->GetEnd() : s == -1 ? subd->GetStart() : nullptr;
    if (!vertex) MergeRaise(__LINE__);
    if (vertex->ReturnPOEC() != oldPoint) MergeRaise(__LINE__);
    moves.vertices.push_back(vertex);
    moves.edges.push_back(subd);
  }
  if (moves.edges.empty()) MergeRaise(__LINE__);
  return moves;
}

void MakeEdgeEndMoves(const EdgeEndMoves& moves, ZYLPointOnEdgeCurve* newPoint, ZYLPointOnEdgeCurve* oldPoint) {
  for (size_t k = 0; k < moves.vertices.size(); ++k) {
    moves.vertices[k]->SetSupportPoint(newPoint);
    moves.edges[k]->ResetBoundingBox();
  }
  // The vertex at that end now (a vertex merge made before may have
  // replaced the one seen while planning).
  ZYLCXCell* owner = moves.vertices.front()->GetClass();
  if (ZYLCXVertex* vertex = owner ? owner->CastToVertex() : nullptr) vertex->RemovePointIfUnused(oldPoint);
}

// The moves of ReplacePOECSInSubdVertices (two vertices): each cutting
// vertex of the second vertex that goes onto a point of the first, and the
// points merged afterwards (kept, absorbed).
struct CuttingMoves {
  std::vector<std::pair<ZYLSubdVertex*, ZYLPointOnEdgeCurve*>> vertices;
  std::vector<std::pair<ZYLPointOnEdgeCurve*, ZYLPointOnEdgeCurve*>> points;
};

CuttingMoves PlanCuttingMoves(ZYLCXVertex* first, ZYLCXVertex* second) {
  if (!first || !second) MergeRaise(__LINE__);
  ZYLSubdArrayOccurenceP mine(MergeCuttingSlots), theirs(MergeCuttingSlots);
  GetCuttingSubdVertices(first, mine);
  GetCuttingSubdVertices(second, theirs);
  // The points of the second vertex's cutting vertices as the moves
  // planned so far leave them.
  std::vector<ZYLPointOnEdgeCurve*> current(static_cast<size_t>(theirs.GetCount()));
  for (int32_t j = 0; j < theirs.GetCount(); ++j) current[j] = static_cast<ZYLSubdVertex*>(theirs[j])->ReturnPOEC();
  CuttingMoves moves;
  for (int32_t i = 0; i < mine.GetCount(); ++i) {
    ZYLPointOnEdgeCurve* p = static_cast<ZYLSubdVertex*>(mine[i])->RetrievePOEC();
    ZYLEdgeCurve* curve = p->GetEdgeCurve();
    ZYLPointOnEdgeCurve* q = nullptr;
    for (int32_t j = 0; j < theirs.GetCount(); ++j) {
      ZYLPointOnEdgeCurve* point = current[j];
      if (!point || point == p || point->GetEdgeCurve() != curve) continue;
      if (q && q != point) MergeRaise(__LINE__);
      q = point;
      current[j] = p;
      moves.vertices.emplace_back(static_cast<ZYLSubdVertex*>(theirs[j]), p);
    }
    if (q) moves.points.emplace_back(p, q);
  }
  return moves;
}

void CheckMergePOECS(ZYLPointOnEdgeCurve* kept, ZYLPointOnEdgeCurve* absorbed) {
  if (!kept || !absorbed || kept == absorbed) MergeRaise(__LINE__);
  if (!IsFactorySet()) MergeRaise(__LINE__);
}

void MakeCuttingMoves(const CuttingMoves& moves) {
  for (const auto& [vertex, point] : moves.vertices) vertex->SetSupportPoint(point);
  for (const auto& [kept, absorbed] : moves.points) MergePOECS(kept, absorbed);
}

// The checks of MergeVertices (a refusal comes before any change), with
// the moves of the cutting vertices it will make.
struct VertexMerge {
  ZYLCXVertex* first = nullptr;
  ZYLCXVertex* second = nullptr;
  CuttingMoves moves;
};

ZYLVertex* MergeInterface(ZYLCXVertex* vertex) { return dynamic_cast<ZYLVertex*>(vertex->GetCellInterface()); }

VertexMerge PlanVertexMerge(ZYLCXVertex* first, ZYLCXVertex* second, int points) {
  VertexMerge plan;
  plan.first = first;
  plan.second = second;
  if (!plan.first || !plan.second) MergeRaise(__LINE__);
  if (!ZYLKRN_WeakAddRef_To_ModelReference(plan.first) || !ZYLKRN_WeakAddRef_To_ModelReference(plan.second))
    MergeRaise(__LINE__);
  plan.moves = PlanCuttingMoves(plan.first, plan.second);
  for (const auto& [kept, absorbed] : plan.moves.points) CheckMergePOECS(kept, absorbed);
  if (points) {
    ZYLPoint* p1 = plan.first->GetPoint();
    ZYLPoint* p2 = plan.second->GetPoint();
    if (!p1 || !p2) MergeRaise(__LINE__);
    if (!p1->GetKRNObject()->IsATypeOf(ZYLGeoCode::MacroPoint) || !p2->GetKRNObject()->IsATypeOf(ZYLGeoCode::MacroPoint))
      MergeRaise(__LINE__);
    if (p1 != p2 && !static_cast<ZYLMacroPoint*>(p1)->IsModifiable()) MergeRaise(__LINE__);
  }
  plan.first->CheckMerge(plan.second);
  return plan;
}

void ApplyVertexMerge(const VertexMerge& plan, int points) {
  MakeCuttingMoves(plan.moves);
  if (points) {
    auto* kept = static_cast<ZYLMacroPoint*>(plan.first->GetPoint());
    auto* taken = static_cast<ZYLMacroPoint*>(plan.second->GetPoint());
    if (kept != taken)
      for (int i = 1; i <= taken->GetNumberOfPoints(); ++i) kept->Append(taken->GetPoint(i));
  }
  plan.first->Merge(plan.second);
}

// The point moves of one end pair of MergeEdges.
struct EndPointMerge {
  ZYLPointOnEdgeCurve* kept;
  ZYLPointOnEdgeCurve* absorbed;
  short end;  // the end of the second edge
  EdgeEndMoves moves;
};

}  // namespace

void MergePOECS(ZYLPointOnEdgeCurve* kept, ZYLPointOnEdgeCurve* absorbed) {
  CheckMergePOECS(kept, absorbed);
  // A point on an edge curve holds its parameters on every component of
  // its edge curve; the kept point has the absorbed one's on the curves
  // they share. The absorbed point leaves the factory (the objects that
  // still hold it keep it until they let it go).
  ZYLGeoFactory* factory = ::GetFactory();
  factory->Remove(static_cast<ZYLKRNObject*>(absorbed), 0);
}

void ReplacePOECSInSubdVertices(ZYLCXEdge* edge, short end, ZYLPointOnEdgeCurve* newPoint,
                                ZYLPointOnEdgeCurve* oldPoint) {
  MakeEdgeEndMoves(PlanEdgeEndMoves(edge, end, oldPoint), newPoint, oldPoint);
}

void ReplacePOECSInSubdVertices(ZYLCXVertex* first, ZYLCXVertex* second) {
  const CuttingMoves moves = PlanCuttingMoves(first, second);
  for (const auto& [kept, absorbed] : moves.points) CheckMergePOECS(kept, absorbed);
  MakeCuttingMoves(moves);
}

void ReplacePOECSInSubdVertices(ZYLCXVertex* vertex, ZYLPointOnEdgeCurve* oldPoint, ZYLPointOnEdgeCurve* newPoint) {
  if (!vertex || !oldPoint || !newPoint) MergeRaise(__LINE__);
  if (oldPoint->GetEdgeCurve() != newPoint->GetEdgeCurve()) MergeRaise(__LINE__);
  for (ZYLSubdVertex* subd : MergeSubdVertices(vertex))
    if (subd->GetSupportPoint() == oldPoint) subd->SetSupportPoint(newPoint);
}

namespace {

// The trace line of a vertex merge: the two objects' addresses.
void MergeTraceVertices(ZYLVertex* first, ZYLVertex* second) {
  ZYLKRNOutput::GetStandardOutput() << "MergeVertices " << static_cast<const void*>(first->GetImpl()) << " et "
                                    << static_cast<const void*>(second->GetImpl()) << "\n";
}

}  // namespace

void ZYLTopologicalOperator::MergeVertices(ZYLVertex* first, ZYLVertex* second, int points) {
  if (!first || !second) MergeRaise(__LINE__);
  if (GetTraceMode()) MergeTraceVertices(first, second);
  const VertexMerge plan = PlanVertexMerge(MergeBehind<ZYLCXVertex>(first), MergeBehind<ZYLCXVertex>(second), points);
  ApplyVertexMerge(plan, points);
  EliminateCuttingRedondancies(first);
}

void ZYLTopologicalOperator::MergeEdges(ZYLEdge* first, ZYLEdge* second, int reversed) {
  // 1.
  auto* c1 = MergeBehind<ZYLCXEdge>(first);
  auto* c2 = MergeBehind<ZYLCXEdge>(second);
  if (!c1 || !c2 || c1 == c2) MergeRaise(__LINE__);
  c1->CheckTemporaryState();
  c2->CheckTemporaryState();
  // 2.
  ZYLCXVertex *s1 = nullptr, *t1 = nullptr, *s2 = nullptr, *t2 = nullptr;
  c1->GetVerticesImpl(&s1, &t1);
  c2->GetVerticesImpl(&s2, &t2);
  if (!s1 || !t1 || !s2 || !t2) MergeRaise(__LINE__);
  ZYLPointOnEdgeCurve* ps1 = s1->GetGeometryOnEdge(c1, MergeEdgeStart);
  ZYLPointOnEdgeCurve* pt1 = t1->GetGeometryOnEdge(c1, MergeEdgeEnd);
  ZYLPointOnEdgeCurve* ps2 = s2->GetGeometryOnEdge(c2, MergeEdgeStart);
  ZYLPointOnEdgeCurve* pt2 = t2->GetGeometryOnEdge(c2, MergeEdgeEnd);
  if (!ps1 || !pt1 || !ps2 || !pt2) MergeRaise(__LINE__);
  // 5. and 6. The orientation is checked before anything moves.
  short o1 = 2, o2 = 2;
  ZYLEdgeCurve* k1 = c1->GetCurve(&o1);
  ZYLEdgeCurve* k2 = c2->GetCurve(&o2);
  if (!k1 || !k2) MergeRaise(__LINE__);
  short d = 1;
  if (k1 != k2) {
    d = k1->GetOrientation(k2);
    if (d == 0) d = k2->GetOrientation(k1);
    if (d != 1 && d != -1) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, MergeSource, __LINE__);
  }
  const short r = (o1 == ZYLSubdUnset || o2 == ZYLSubdUnset) ? short{ZYLSubdUnset} : static_cast<short>(d * o1 * o2);
  if (r != (reversed ? -1 : 1)) MergeRaise(__LINE__);
  // 3. The vertex pairs, each merge checked.
  ZYLCXVertex* pairs[2][2] = {{s1, reversed ? t2 : s2}, {t1, reversed ? s2 : t2}};
  if (pairs[0][1] == pairs[1][1] && pairs[0][0] != pairs[1][0]) MergeRaise(__LINE__);
  std::vector<VertexMerge> vertexMerges;
  for (auto& pair : pairs) {
    if (pair[0] == pair[1]) continue;
    if (!vertexMerges.empty() && vertexMerges.front().first == pair[0] && vertexMerges.front().second == pair[1])
      continue;
    vertexMerges.push_back(PlanVertexMerge(pair[0], pair[1], 0));
  }
  // 4. The point pairs, each move checked.
  std::vector<EndPointMerge> pointMerges;
  const auto planPoints = [&](ZYLPointOnEdgeCurve* kept, ZYLPointOnEdgeCurve* absorbed, short end) {
    if (kept == absorbed) return;
    CheckMergePOECS(kept, absorbed);
    pointMerges.push_back({kept, absorbed, end, PlanEdgeEndMoves(c2, end, absorbed)});
  };
  if (!reversed) {
    planPoints(ps1, ps2, MergeEdgeStart);
    planPoints(pt1, pt2, MergeEdgeEnd);
  } else {
    planPoints(ps1, pt2, MergeEdgeEnd);
    planPoints(pt1, ps2, MergeEdgeStart);
  }
  // 7. The edge merge is checked too.
  c1->CheckMerge(c2);

  // Every check passed: the moves.
  for (const VertexMerge& merge : vertexMerges) {
    if (GetTraceMode()) MergeTraceVertices(MergeInterface(merge.first), MergeInterface(merge.second));
    ApplyVertexMerge(merge, 0);
    EliminateCuttingRedondancies(MergeInterface(merge.first));
  }
  for (const EndPointMerge& merge : pointMerges) MakeEdgeEndMoves(merge.moves, merge.kept, merge.absorbed);
  if (d == -1)
    for (ZYLSubdEdge* subd : MergeSubdEdges(c2)) {
      const short orientation = subd->GetOriVsClass();
      if (orientation == ZYLSubdTrue || orientation == ZYLSubdFalse) subd->SetOriVsClass(static_cast<short>(-orientation));
    }
  c1->Merge(c2);
  // The absorbed points leave the factory once the second edge, which
  // held them as its ends, is gone.
  for (const EndPointMerge& merge : pointMerges) MergePOECS(merge.kept, merge.absorbed);
  c1->CheckTemporaryState();
}

// ----------------------------------------------------------- destruction

namespace {

// The subdivision session flag, on for the scope and off on every exit.
class DestroySessionScope {
 public:
  DestroySessionScope() { GetParameters()->SetSubdSession(ZYLSubdTrue); }
  ~DestroySessionScope() { GetParameters()->SetSubdSession(ZYLSubdFalse); }
  DestroySessionScope(const DestroySessionScope&) = delete;
  DestroySessionScope& operator=(const DestroySessionScope&) = delete;
};

// A hold on a vertex for the scope (none for null).
class DestroyVertexHold {
 public:
  explicit DestroyVertexHold(ZYLCXVertex* vertex) : _vertex(vertex) {
    if (_vertex) _vertex->KRNAddRef();
  }
  ~DestroyVertexHold() {
    if (_vertex) _vertex->KRNRelease();
  }
  DestroyVertexHold(const DestroyVertexHold&) = delete;
  DestroyVertexHold& operator=(const DestroyVertexHold&) = delete;
  ZYLCXVertex* Get() const { return _vertex; }

 private:
  ZYLCXVertex* _vertex;
};

void DestroyOccurence(ZYLSubdOccurence* occurrence) {
  occurrence->Isolate();
  delete occurrence;
}

}  // namespace

int NbEdgesBoundedByVertex(ZYLCXVertex* vertex, ZYLCXEdge* edge) {
  if (!vertex) DestroyRaise(__LINE__);
  std::vector<ZYLCXCell*> edges;
  const auto collect = [&edges](ZYLCXCell* cell) {
    if (!cell) return;
    if (!cell->CastToEdge()) DestroyRaise(__LINE__);
    if (std::find(edges.begin(), edges.end(), cell) == edges.end()) edges.push_back(cell);
  };
  for (ZYLSubdVertex* subd : MergeSubdVertices(vertex)) {
    if (ZYLSubdEdge* own = subd->RetrieveEdge()) {
      collect(own->GetClass());
      continue;
    }
    auto* inter = subd->GetContainer() ? dynamic_cast<ZYLSubdIntersectionVertex*>(subd) : nullptr;
    if (!inter) continue;
    for (ZYLSubdConfusionLimitVertex* limit :
         {inter->GetLeftLeftConfusionLimit(), inter->GetLeftRightConfusionLimit(), inter->GetRightLeftConfusionLimit(),
          inter->GetRightRightConfusionLimit()})
      if (ZYLSubdEdge* limited = limit ? limit->RetrieveEdge() : nullptr) collect(limited->GetClass());
  }
  collect(edge);
  std::vector<ZYLCXEdge*> bounded;
  vertex->GetBoundedCells(bounded);
  for (ZYLCXEdge* other : bounded) collect(other);
  return static_cast<int>(edges.size());
}

void CleanUnusedIV(ZYLCXVertex* vertex, ZYLCXEdge* edge, int force) {
  if (!vertex) return;
  if (!edge) DestroyRaise(__LINE__);
  NbCuttingEdgesBoundedByVertex(vertex, nullptr);
  IsEdgeCutting(edge);
  if (NbEdgesBoundedByVertex(vertex, edge) != 1 && !force) return;
  ZYLSubdArrayOccurenceP cutting(MergeCuttingSlots);
  GetCuttingSubdVertices(vertex, cutting);
  for (int32_t i = 0; i < cutting.GetCount(); ++i) DestroyOccurence(cutting[i]);
}

void CleanUnusedIV(ZYLCXEdge* edge, int force) {
  if (!edge) DestroyRaise(__LINE__);
  ZYLCXVertex *start = nullptr, *end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  CleanUnusedIV(start, edge, force);
  CleanUnusedIV(end, edge, force);
}

void ZYLTopologicalOperator::DestroyEdge(ZYLEdge* edge, int force, ZYLFace*) {
  // 1.
  auto* concrete = MergeBehind<ZYLCXEdge>(edge);
  if (!concrete) return;
  // 2.
  ZYLCXVertex *startVertex = nullptr, *endVertex = nullptr;
  concrete->GetVerticesImpl(&startVertex, &endVertex);
  const DestroyVertexHold start(startVertex), end(endVertex);
  // 3.
  const DestroySessionScope session;
  const int32_t initial = concrete->GetSubdEdgesCount();
  CleanUnusedIV(concrete, force);
  // 4.
  const bool empty = concrete->GetSubdEdgesCount() == 0;
  ZYLKRNJournalList* const journal = GetEdgeReporting() ? GetJournal() : nullptr;
  const auto reportDeletion = [journal, edge] {
    if (!journal) return;
    ZYLListPtrZYLGeometry olds, news;
    olds.Append(edge);
    journal->Report(MergeEdgeDeletionItem, olds, news);
  };
  // 5.
  if (!empty) {
    int32_t destroyed = 0;
    const auto count = [&] {
      if (++destroyed == initial) reportDeletion();
    };
    // a.
    ZYLSubdArrayOccurenceP cutting(MergeCuttingSlots);
    GetCuttingSubdEdges(concrete, cutting);
    for (int32_t i = 0; i < cutting.GetCount(); ++i) {
      auto* x = static_cast<ZYLSubdEdge*>(cutting[i]);
      if (x->IsIE() != ZYLSubdTrue) DestroyRaise(__LINE__);
      ZYLSubdEdge* c = x->GetConfusedEdge();
      ZYLSubdEdge* j = c && c->IsIE() == ZYLSubdTrue ? c : nullptr;
      if (c && j) {
        x->UnlinkConfusedEdge();
      } else {
        count();
        DestroyOccurence(x);
      }
      if (!c) continue;
      auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(c);
      ZYLCXEdgeDomain* domain = bounding ? bounding->RetrieveEdgeDomain() : nullptr;
      if (domain && domain->IsDeleted()) DestroyRaise(__LINE__);
      // A confused edge in a wire is no loop's: its loop query refuses it.
      ZYLCXEdgeDomain* const loop = bounding ? bounding->RetrieveLoop() : nullptr;
      if (!loop && !j) {
        count();
        DestroyOccurence(c);
      }
    }
    // b.
    if (destroyed != initial) {
      if (concrete->GetSubdEdgesCount() != initial - destroyed) DestroyRaise(__LINE__);
      std::vector<ZYLSubdEdge*> left;
      for (ZYLSubdEdge* subd : MergeSubdEdges(concrete)) {
        auto* bounding = subd->IsEdgeCurve() == ZYLSubdTrue ? dynamic_cast<ZYLSubdBoundingEdge*>(subd) : nullptr;
        const bool inDomain = bounding && bounding->RetrieveEdgeDomain();
        if (!inDomain && subd->IsIE() != ZYLSubdTrue) left.push_back(subd);
      }
      for (ZYLSubdEdge* subd : left) {
        count();
        DestroyOccurence(subd);
      }
    }
  }
  // 6.
  for (ZYLCXVertex* vertex : {start.Get(), end.Get()})
    if (vertex && ZYLKRN_WeakAddRef_To_ModelReference(vertex)) EliminateCuttingRedondancies(MergeInterface(vertex));
  // 7.
  if (empty) {
    if (!GetFactory()) DestroyRaise(__LINE__);
    reportDeletion();
    GetFactory()->Remove(static_cast<ZYLKRNObject*>(concrete), 0);
  }
}

void ZYLTopologicalOperator::DestroyVertex(ZYLVertex* vertex) {
  auto* concrete = MergeBehind<ZYLCXVertex>(vertex);
  if (!concrete) DestroyRaise(__LINE__);
  const DestroySessionScope session;
  NbCuttingEdgesBoundedByVertex(concrete, nullptr);
  std::vector<ZYLSubdVertex*> doomed;
  for (ZYLSubdVertex* subd : MergeSubdVertices(concrete)) {
    if (subd->RetrieveEdge()) continue;
    auto* inter = subd->IsIV() == ZYLSubdTrue ? dynamic_cast<ZYLSubdIntersectionVertex*>(subd) : nullptr;
    if (inter && inter->LimitsConfusion() == ZYLSubdTrue) continue;
    doomed.push_back(subd);
  }
  for (ZYLSubdVertex* subd : doomed) DestroyOccurence(subd);
}
