// Body tools: edits and derivations of bodies through their cell factory.
// Each operation that builds a result body keeps the pieces it creates in
// a scope that removes them from the factory when it leaves by an error.
#include "ZYLTopBodyTools.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLInclusion.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSmartBodyDuplicator.h"
#include "ZYLTopIterators.h"
#include "ZYLTopTools.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLTopBodyToolsSource = "VorIrezuverovoZivuvar\\Topology.m\\src\\ZYLTopBodyTools";
// The value -1 stands beside the real dimensions 0 to 3 as a request for cells of every dimension,
// which is why the range check in GetDomainBoundingCells lets it through.
constexpr short ZYLTopBodyToolsLowestDimension = -1;
constexpr short ZYLTopBodyToolsHighestDimension = 3;
// A cell bounded by fewer cells than this lies on the border.
constexpr int ZYLTopBodyToolsInnerUses = 2;
// The journal item of an edge replaced by its pieces.
constexpr int ZYLTopBodyToolsSplitReport = 24;

// Being noreturn, it lets callers use a pointer straight after the test that raises when it is
// null.
[[noreturn]] void ZYLTopBodyToolsRaise(uint32_t id, int line) {
  ZYLTopObjInternalRaise(id, ZYLTopBodyToolsSource, line);
}

// Gives null both for a null body and for an implementation of another type; Inactivate and
// ForceActivate then do nothing.
ZYLCXBody* ZYLTopBodyToolsConcrete(ZYLBody* body) {
  return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
}

// Raises instead of returning null, so callers may dereference the result at once. The line they
// pass tells in the error which call failed.
ZYLCXEdge* ZYLTopBodyToolsEdge(ZYLCell* edge, int line) {
  auto* cell = edge ? dynamic_cast<ZYLCXCell*>(edge->GetImpl()) : nullptr;
  ZYLCXEdge* concrete = cell ? cell->CastToEdge() : nullptr;
  if (!concrete) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, line);
  return concrete;
}

// Serves both the loops of faces and the wires of a body. Like the edge version it raises on a
// null or foreign domain, so the result needs no test.
ZYLCXEdgeDomain* ZYLTopBodyToolsEdgeDomain(ZYLDomain* domain, int line) {
  auto* concrete = domain ? dynamic_cast<ZYLCXEdgeDomain*>(domain->GetImpl()) : nullptr;
  if (!concrete) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, line);
  return concrete;
}

// A null vertex stays null here and in the reverse conversion below, so an edge end without a
// vertex can travel through the vertex chain of SplitEdge without an error.
ZYLVertex* ZYLTopBodyToolsItf(ZYLCXVertex* vertex) {
  return vertex ? static_cast<ZYLVertex*>(vertex->GetCellInterface()) : nullptr;
}

ZYLCXVertex* ZYLTopBodyToolsVertex(ZYLVertex* vertex) {
  auto* cell = vertex ? dynamic_cast<ZYLCXCell*>(vertex->GetImpl()) : nullptr;
  return cell ? cell->CastToVertex() : nullptr;
}

// A new edge of body on curve (with the curve orientation) from start to
// end, each end bounded with its point on the curve.
ZYLEdge* ZYLTopBodyToolsNewEdge(ZYLBody* body, ZYLEdgeCurve* curve, short orientation, ZYLVertex* start,
                                ZYLVertex* end, ZYLPointOnEdgeCurve* startPoint, ZYLPointOnEdgeCurve* endPoint) {
  // The points must be given in the same order as the vertices, in the direction of the edge. The
  // orientation tells separately how that direction runs along the curve, so a reversed edge still
  // has its start first.
  ZYLEdge* edge = body->CreateEdge();
  ZYLCXEdge* concrete = ZYLTopBodyToolsEdge(edge, 90);
  concrete->SetStartVertex(ZYLTopBodyToolsVertex(start));
  concrete->SetEndVertex(ZYLTopBodyToolsVertex(end));
  edge->SetCurve(curve, orientation);
  edge->SetVerticesPointsOnEdgeCurve(startPoint, endPoint);
  return edge;
}

// A new vertex whose new macro point holds the given points.
ZYLVertex* ZYLTopBodyToolsNewVertex(ZYLGeoFactory& factory, ZYLBody* body,
                                    std::initializer_list<ZYLPointOnEdgeCurve*> points) {
  // One macro point can hold points on several curves, which lets a single vertex end edges on
  // different curves, as the closure vertex of CloseWire does.
  ZYLMacroPoint* macro = factory.CreateMacroPoint();
  for (ZYLPointOnEdgeCurve* point : points) macro->Append(point);
  ZYLVertex* vertex = body->CreateVertex();
  vertex->SetPoint(macro);
  return vertex;
}

// A result body being built: removed from its factory (its shared domains
// taken out first, so that they stay) unless kept.
class ZYLTopBodyToolsResult {
 public:
  // A null factory is accepted here and raises in Create, so SplitEdge can set up the scope even
  // when it will edit in place and create nothing.
  explicit ZYLTopBodyToolsResult(ZYLGeoFactory* factory) : _factory(factory) {}
  ~ZYLTopBodyToolsResult() {
    if (_body) Discard();
  }
  // A copy would make two scopes discard the same body.
  ZYLTopBodyToolsResult(const ZYLTopBodyToolsResult&) = delete;
  ZYLTopBodyToolsResult& operator=(const ZYLTopBodyToolsResult&) = delete;

  // The scope is responsible for the body from this call until Keep. Call it once per scope: a
  // second call would overwrite the pointer and the first body would no longer be removed on
  // error.
  ZYLBody* Create() {
    if (!_factory) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 214);
    _body = _factory->CreateBody();
    return _body;
  }
  ZYLBody* Get() const { return _body; }
  // The body from now on belongs to the caller.
  ZYLBody* Keep() {
    ZYLBody* body = _body;
    _body = nullptr;
    return body;
  }
  void Discard() {
    // The member is cleared first so that the destructor cannot discard the same body again. The
    // body must not be null here, which the destructor checks before calling.
    ZYLBody* body = _body;
    _body = nullptr;
    try {
      while (body->GetNbDomains() > 0) body->RemoveDomain(body->GetDomain(body->GetNbDomains()));
      // This runs from the destructor, often while another error is unwinding; an exception
      // escaping from there would end the program, hence the catch below.
      _factory->Remove(body, ZYLKRNContainer::ZYLKeepDependancies);
    } catch (ZYLErrorException&) {
      // The body stays in the factory, empty; the first error goes on.
    }
  }

 private:
  ZYLGeoFactory* _factory;
  ZYLBody* _body = nullptr;
};

// Raises for a null vertex as well as for one without a point, so distances are never computed
// from a missing position.
ZYLMathPoint ZYLTopBodyToolsPointOf(ZYLVertex* vertex) {
  ZYLPoint* point = vertex ? vertex->GetPoint() : nullptr;
  if (!point) ZYLTopBodyToolsRaise(ZYLTopErrNoGeometry, 130);
  return point->GetMathPoint();
}

// The start (first = true) or end vertex of a wire's use.
ZYLVertex* ZYLTopBodyToolsEndOf(ZYLEdge* edge, short orientation, bool first) {
  ZYLCXEdge* concrete = ZYLTopBodyToolsEdge(edge, 140);
  // A use with orientation -1 runs through the edge backwards, so its first vertex is the end
  // vertex of the edge: with orientation -1 and first true, start is false and the end vertex is
  // returned.
  const bool start = (orientation == 1) == first;
  return ZYLTopBodyToolsItf(start ? concrete->GetStartVertex() : concrete->GetEndVertex());
}

}  // namespace

// Gathers the domains of one dimension in result without copying them, so body and result share
// them. A result passed in non-null is extended; a null one is created at the first match and
// stays null when nothing matches, so callers must test it.
void ZYLTopBodyTools::GetMonoDimensionBody(ZYLGeoFactory* factory, ZYLBody* body, short dimension, ZYLBody*& result,
                                           FreezeMode mode) {
  if (!body || dimension < 0 || dimension > ZYLTopBodyToolsHighestDimension) return;
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    ZYLDomain* domain = body->GetDomain(i);
    if (!domain || domain->GetLowDimension() != dimension) continue;
    if (!result) {
      // The factory is needed only when a body has to be created, so a null one is no error if
      // result was given or no domain matches.
      if (!factory) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 640);
      result = factory->CreateBody();
    }
    result->AddDomain(domain);
  }
  if (result && mode == FreezeOn) result->Completed(1, "ZYLTopBodyTools::GetMonoDimensionBody()");
}

// Appends to list the cells that bound fewer than two others, counted in the whole body or, when a
// domain is given, among the cells of that domain. In a shell, an edge between two faces is left
// out and an edge with a single face is listed. The list is not cleared first.
void ZYLTopBodyTools::GetDomainBoundingCells(ZYLBody* body, ZYLListPtrZYLCell& list, short dimension,
                                             ZYLDomain* domain) {
  if (!body || dimension < ZYLTopBodyToolsLowestDimension || dimension > ZYLTopBodyToolsHighestDimension) return;
  if (!domain) {
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, dimension);
    // Walks from last to first, so cells are appended in the reverse of the order GetAllCells
    // gave; the branch for a domain keeps that order.
    for (int i = cells.Size(); i >= 1; --i)
      if (cells[i] && cells[i]->GetNbBoundedCells(body) < ZYLTopBodyToolsInnerUses) list.Append(cells[i]);
    return;
  }
  ZYLListPtrZYLCell candidates;
  domain->GetAllCells(candidates, dimension);
  ZYLListPtrZYLCell upper;
  // Only cells one dimension up can be bounded by the candidates. For -1 the candidates already
  // hold every dimension and serve for both roles. At or above the domain's own dimension the set
  // stays empty, so each candidate counts zero uses and is listed, as the edges of a wire are for
  // dimension 1.
  if (dimension == ZYLTopBodyToolsLowestDimension)
    upper = candidates;
  else if (dimension < domain->GetLowDimension())
    domain->GetAllCells(upper, static_cast<short>(dimension + 1));
  const std::unordered_set<ZYLCell*> inDomain(upper.begin(), upper.end());
  std::unique_ptr<ZYLBoundedCellsIterator> bounded;
  for (ZYLCell* cell : candidates) {
    if (!cell) continue;
    // One iterator is created for the first cell and then aimed at the following ones, which saves
    // a creation per cell.
    if (!bounded)
      bounded.reset(cell->CreateBoundedCellsIterator(body));
    else
      bounded->SetElement(cell, body);
    int uses = 0;
    if (bounded) {
      bounded->Reset();
      // The iterator covers the whole body, so cells outside the domain are passed over without
      // being counted. A cell returned twice counts twice, and the walk stops at the second use
      // because more would not change the answer.
      while (ZYLCell* above = bounded->Next())
        if (inDomain.count(above) && ++uses >= ZYLTopBodyToolsInnerUses) break;
    }
    if (uses < ZYLTopBodyToolsInnerUses) list.Append(cell);
  }
}

// Returns 1 when the body reaches the factory's limit for infinite geometry, and 0 otherwise or
// for a null body. The flags carried by the cells are tried first, then the bounding box.
int ZYLTopBodyTools::GetInfinite(ZYLBody* body) {
  if (!body) return 0;
  short highest = -1, homogeneous = 0;
  body->GetCellsHighestDimension(highest, homogeneous, nullptr);
  // Bodies whose highest dimension is 0 or 3 are answered here, without a look at their flags or
  // box. A highest dimension left at -1 goes on to the box test.
  if (highest == 0 || highest == ZYLTopBodyToolsHighestDimension) return 0;
  if (highest == 1 || highest == 2) {
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, highest);
    for (ZYLCell* cell : cells) {
      const ZYLKRNObject* object = cell ? ZYLKRNObject::FromInterface(cell) : nullptr;
      if (object && object->GetInfinite()) return 1;
    }
  }
  ZYLGeoFactory* factory = body->GetFactory();
  if (!factory) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 763);
  const double limit = factory->GetInfinite();
  ZYLMathBox box;
  body->GetBoundingBox(box);
  // An empty box has no meaningful corners to compare, so it counts as finite.
  if (box.IsEmpty()) return 0;
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  double diagonal = 0.;
  for (int k = 0; k < 3; ++k) {
    // A corner at the limit on one axis is enough. Otherwise the diagonal decides, compared as
    // squares to avoid a root: with a limit of 1000 and a flat box from -600 to 600 along one
    // axis, neither corner reaches 1000, but 1200 squared is 1440000 against 1000000, so the
    // result is 1.
    if (std::abs(low[k]) >= limit || std::abs(high[k]) >= limit) return 1;
    diagonal += (high[k] - low[k]) * (high[k] - low[k]);
  }
  return diagonal >= limit * limit ? 1 : 0;
}

// Works on the body in place: the edge is taken out of the cells it bounds, its two end vertices
// are merged so that the gap closes, and only then is it removed from the factory, since the
// earlier steps still read from it.
void ZYLTopBodyTools::RemoveEdge(ZYLBody* body, ZYLEdge* edge) {
  if (!body || !edge) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 800);
  ZYLGeoFactory* factory = body->GetFactory();
  if (!factory) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 811);
  // The cells the edge bounds in the body, read before any leaves.
  std::vector<ZYLCell*> bounded;
  {
    std::unique_ptr<ZYLBoundedCellsIterator> cells(edge->CreateBoundedCellsIterator(body));
    if (cells) cells->Reset();
    while (ZYLCell* cell = cells ? cells->Next() : nullptr)
      if (std::find(bounded.begin(), bounded.end(), cell) == bounded.end()) bounded.push_back(cell);
  }
  // Done from the collected list because detaching cells would change what the iterator is walking
  // over. A cell met twice was stored once, so it is asked only once to drop the edge.
  for (ZYLCell* cell : bounded) cell->RemoveBoundingCell(edge);
  ZYLListPtrZYLCell vertices;
  edge->GetBoundingCells(vertices, 0);
  // An edge closed on one vertex, or lacking one, has nothing to merge. The list counts from 1.
  if (vertices.Size() == 2 && vertices[1] && vertices[2] && vertices[1] != vertices[2]) {
    ZYLTopologicalOperator op(factory, nullptr, nullptr);
    op.MergeVertices(static_cast<ZYLVertex*>(vertices[1]), static_cast<ZYLVertex*>(vertices[2]), 0);
  }
  ZYLKRNObject* object = ZYLKRNObject::FromInterface(edge);
  if (!object) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 817);
  factory->Remove(object, 0);
}

void ZYLTopBodyTools::Inactivate(ZYLBody* body) {
  if (ZYLCXBody* concrete = ZYLTopBodyToolsConcrete(body)) concrete->Inactivate(1);
}

void ZYLTopBodyTools::ForceActivate(ZYLBody* body) {
  // Inactivating first means that Activate starts from an inactive body, whatever its state was
  // before the call.
  ZYLCXBody* concrete = ZYLTopBodyToolsConcrete(body);
  if (!concrete) return;
  concrete->Inactivate(1);
  concrete->Activate();
}

namespace {

// A domain that uses the edge being split: a face's loop (face set, side
// of the edge there) or a wire of the body (no face).
struct ZYLTopBodyToolsUse {
  // When the split works on a duplicate, domain and face are redirected to their copies, while
  // side stays as read. For a wire side is 0 and unused; the orientation is read from the wire
  // itself later.
  ZYLDomain* domain;
  ZYLFace* face;
  short side;
};

}  // namespace

// Replaces the edge by n + 1 pieces in each loop and wire that uses it. The body is edited in
// place if it and all those domains are modifiable, and result is then body itself; otherwise a
// duplicate is edited and returned. The array vertices, if given, needs room for one entry per
// parameter.
void ZYLTopBodyTools::SplitEdge(ZYLGeoFactory* factory, ZYLBody* body, ZYLEdge* edge, const ZYLSetOfCrvParams& params,
                                ZYLBody*& result, FreezeMode mode, ZYLKRNJournalList* journal, ZYLVertex** vertices) {
  const int n = params.GetNumberOfParams();
  // Cleared before any check, so a caller whose arguments are refused finds nulls and no stale
  // pointers.
  if (vertices)
    for (int j = 0; j < n; ++j) vertices[j] = nullptr;
  if (n == 0) {
    result = body;
    return;
  }
  if (!factory || !body || !edge) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 100);
  // Strictly increasing, strictly inside the edge's range on its curve.
  ZYLCrvParam first, last;
  edge->GetVerticesParamsOnEdgeCurve(&first, &last);
  // An edge that runs against its curve starts at the larger parameter, so the two ends are sorted
  // before the range is used.
  const double low = std::min(first.GetParam(), last.GetParam());
  const double high = std::max(first.GetParam(), last.GetParam());
  double previous = low;
  for (int j = 0; j < n; ++j) {
    const double t = params[j].GetParam();
    // On a range from 0 to 10, the parameters 2 and 5 pass, while 2 and 2, or a last value of 10,
    // raise: each would give a piece of no length. Written as a negation, the test also refuses a
    // NaN.
    if (!(t > previous && t < high)) ZYLTopBodyToolsRaise(ZYLTopErrInvalid, 120);
    previous = t;
  }

  // The uses are collected before any change, because replacing the edge alters what the iterator
  // and the domains report.
  std::vector<ZYLTopBodyToolsUse> uses;
  bool modifiable = body->IsModifiable() != 0;
  {
    std::unique_ptr<ZYLBoundedCellsIterator> bounded(edge->CreateBoundedCellsIterator(body));
    short side = 0;
    ZYLDomain* domain = nullptr;
    if (bounded) bounded->Reset();
    while (ZYLCell* cell = bounded ? bounded->Next(&side, &domain) : nullptr) {
      // The iterator supplies the faces with the loop and side of each use; wires are found by the
      // loop over the domains below.
      if (cell->GetDimension() != 2 || !domain) continue;
      uses.push_back({domain, static_cast<ZYLFace*>(cell), side});
      modifiable = modifiable && domain->IsModifiable();
    }
  }
  // One domain that cannot be modified is enough to send the whole split to a duplicate.
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    ZYLDomain* domain = body->GetDomain(i);
    if (!domain || domain->GetLowDimension() != 1) continue;
    if (!ZYLTopBodyToolsEdgeDomain(domain, 160)->Owns(edge)) continue;
    uses.push_back({domain, nullptr, 0});
    modifiable = modifiable && domain->IsModifiable();
  }

  ZYLTopBodyToolsResult made(factory);
  ZYLBody* target = body;
  ZYLEdge* work = edge;
  if (!modifiable) {
    target = made.Create();
    // The edge is touched before the duplication because the split needs a duplicate of this very
    // edge; finding none afterwards is an error.
    edge->Touch(body);
    std::unique_ptr<ZYLSmartBodyDuplicator> duplicator(target->CreateSmartDuplicator(body, journal));
    if (!duplicator) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 190);
    duplicator->Run();
    // From here on the uses must name the domains and faces of the duplicate, or the edits below
    // would land in the given body.
    for (ZYLTopBodyToolsUse& use : uses) {
      use.domain = duplicator->GetDuplicatedDomain(use.domain);
      if (use.face) use.face = static_cast<ZYLFace*>(duplicator->GetDuplicatedCell(use.face));
    }
    work = static_cast<ZYLEdge*>(duplicator->GetDuplicatedCell(edge));
    if (!work) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 200);
  }

  short orientation = 1;
  ZYLEdgeCurve* curve = work->GetCurve(&orientation);
  if (!curve) ZYLTopBodyToolsRaise(ZYLTopErrNoGeometry, 205);
  ZYLCXEdge* concrete = ZYLTopBodyToolsEdge(work, 206);
  // The chain and the points both end up with n + 2 entries, in the direction of the edge: piece j
  // runs from entry j to entry j + 1, so neighbouring pieces share a vertex and a point.
  std::vector<ZYLVertex*> chain{ZYLTopBodyToolsItf(concrete->GetStartVertex())};
  std::vector<ZYLPointOnEdgeCurve*> points(1);
  ZYLPointOnEdgeCurve* endPoint = nullptr;
  work->GetVerticesPointsOnEdgeCurve(&points[0], &endPoint);
  for (int j = 0; j < n; ++j) {
    // The parameters increase along the curve while the chain follows the edge, so a reversed edge
    // reads them from the back: for 2 and 5 the first new vertex is at 5 and the second at 2. The
    // entries of vertices follow the same order, from the start of the edge to its end.
    ZYLPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(curve, params[orientation == 1 ? j : n - 1 - j]);
    ZYLVertex* vertex = ZYLTopBodyToolsNewVertex(*factory, target, {point});
    chain.push_back(vertex);
    points.push_back(point);
    if (vertices) vertices[j] = vertex;
  }
  chain.push_back(ZYLTopBodyToolsItf(concrete->GetEndVertex()));
  points.push_back(endPoint);
  ZYLListPtrZYLGeometry pieces;
  std::vector<ZYLEdge*> edges;
  for (int j = 0; j <= n; ++j) {
    edges.push_back(ZYLTopBodyToolsNewEdge(target, curve, orientation, chain[j], chain[j + 1], points[j],
                                           points[j + 1]));
    pieces.Append(edges.back());
  }

  for (const ZYLTopBodyToolsUse& use : uses) {
    ZYLCXEdgeDomain* domain = ZYLTopBodyToolsEdgeDomain(use.domain, 230);
    short inDomain = 1;
    // The rank is read before the edge is taken out, as the pieces go into the same place to keep
    // the order of the loop or wire.
    const int32_t rank = domain->GetCellRank(work, &inDomain);
    if (rank < 1) continue;
    if (!use.face) {
      domain->RemoveCellImpl(concrete);
      // A wire that runs through the edge backwards meets the pieces in reverse. With n = 2, rank
      // 3 and inDomain -1, pieces 2, 1 and 0 go to ranks 3, 4 and 5, each with orientation -1.
      for (int k = 0; k <= n; ++k)
        domain->InsertEdgeImpl(ZYLTopBodyToolsEdge(edges[inDomain == 1 ? k : n - k], 236),
                               static_cast<uint32_t>(rank + k), inDomain, 0);
      continue;
    }
    auto* face = dynamic_cast<ZYLCXCell*>(use.face->GetImpl());
    // Read while the edge is still in the loop, because the pieces reuse this p-curve and differ
    // only in the points that bound them.
    ZYLPCurve* pcurve = concrete->GetGeometryOnFace(face, use.side, nullptr, nullptr, nullptr);
    // A use on a p-curve takes its end points in the p-curve's direction.
    const bool along = pcurve && orientation * curve->GetOrientation(pcurve) == 1;
    domain->RemoveCellImpl(concrete);
    for (int k = 0; k <= n; ++k) {
      const int piece = use.side == 1 ? k : n - k;
      ZYLCXEdge* cut = ZYLTopBodyToolsEdge(edges[piece], 244);
      domain->InsertEdge(cut, static_cast<uint32_t>(rank + k), use.side);
      // When the p-curve runs against the edge, the two points change places: piece 0 is then
      // bounded by points 1 and 0, in that order. A use without a p-curve gets none on its pieces
      // either.
      if (pcurve)
        cut->SetGeometryOnFace(face, use.side, pcurve, points[along ? piece : piece + 1],
                               points[along ? piece + 1 : piece]);
    }
    domain->Done();
  }

  // Only the duplicate of the edge is removed. After an edit in place the given edge stays in the
  // factory, where other bodies may still use it, as the given wire does in InsertClosureVertex.
  if (work != edge) factory->Remove(work, ZYLKRNContainer::ZYLKeepDependancies);
  // The item names the caller's edge as the old one, even if the split was made on its duplicate,
  // and is written only when a single domain uses the edge.
  if (journal && uses.size() == 1) {
    ZYLListPtrZYLGeometry olds;
    olds.Append(edge);
    journal->Report(ZYLTopBodyToolsSplitReport, olds, pieces);
  }
  if (mode == FreezeOn) target->Completed(1, "ZYLTopBodyTools::SplitEdge()");
  // Kept only after the last step that can raise, so an earlier error still discards the
  // duplicate. After an edit in place the scope is empty and this does nothing.
  made.Keep();
  result = target;
}

// Puts the domains of all the bodies in one new body, sharing them without copying. Domains that
// have a cell in common cannot go together: one clash makes the whole merge raise. A result that
// is already set makes the call do nothing.
void ZYLTopBodyTools::MergeBodies(ZYLGeoFactory* factory, ZYLListPtrZYLBody bodies, ZYLBody*& result,
                                  FreezeMode mode) {
  if (result) return;
  ZYLTopBodyToolsResult made(factory);
  ZYLBody* merged = made.Create();
  std::unordered_set<ZYLCell*> met;
  bool refused = false;
  for (ZYLBody* body : bodies) {
    if (!body) continue;
    for (int i = 1; i <= body->GetNbDomains(); ++i) {
      ZYLDomain* domain = body->GetDomain(i);
      if (!domain) continue;
      ZYLListPtrZYLCell cells;
      // Cells of every dimension are compared, so two domains that share no more than a vertex
      // already clash.
      domain->GetAllCells(cells, -1);
      bool repeated = false;
      for (ZYLCell* cell : cells) {
        // The insertion fails only for a cell met before, either in an accepted domain or in a
        // refused one. This relies on GetAllCells naming a cell once per domain, since a repeat
        // would look like a clash.
        if (!cell || met.insert(cell).second) continue;
        repeated = true;
        const ZYLBaseUnknown* cellObject = cell->GetImpl();
        const ZYLBaseUnknown* domainObject = domain->GetImpl();
        ZYLKRNOutput::GetErrorOutput() << " WARNING : " << (cellObject ? cellObject->IsA() : "")
                                       << cell->GetPersistentTag() << " of "
                                       << (domainObject ? domainObject->IsA() : "") << domain->GetPersistentTag()
                                       << " is already in merged body !" << "\n";
      }
      if (repeated) {
        ZYLKRNOutput::GetErrorOutput() << "WARNING : ZYLDomain is not attached to merge body" << "\n";
        refused = true;
        // The walk goes on after a refusal so that all clashes are printed before the error is
        // raised.
        continue;
      }
      merged->AddDomain(domain);
    }
  }
  // A merge that left a domain out is no result: the partial body goes.
  if (refused) ZYLTopBodyToolsRaise(ZYLTopErrWrongCell, 4840);
  if (mode == FreezeOn) merged->Completed(1, "ZYLTopBodyTools::MergeBodies()");
  result = made.Keep();
}

// Builds a body whose wires run the other way over the same edges. Domains that are not wires are
// left out, and a null body gives an empty result.
void ZYLTopBodyTools::InvertWire(ZYLGeoFactory* factory, ZYLBody* body, ZYLBody*& result) {
  ZYLTopBodyToolsResult made(factory);
  ZYLBody* inverted = made.Create();
  const int count = body ? body->GetNbDomains() : 0;
  for (int i = 1; i <= count; ++i) {
    ZYLDomain* wire = body->GetDomain(i);
    if (!wire || wire->GetLowDimension() != 1) continue;
    ZYLWire* copy = inverted->CreateWire();
    // Both the order and the orientations must be turned for the wire to stay connected: uses A
    // with 1 and B with -1 become B with 1 and A with -1.
    for (int k = wire->GetNbCellUses(); k >= 1; --k) {
      short orientation = 1;
      ZYLCell* edge = wire->GetCell(k, &orientation);
      copy->AddCell(edge, static_cast<short>(-orientation));
    }
    inverted->AddDomain(copy);
  }
  inverted->Completed(1, "ZYLTopBodyTools::InvertWire()");
  result = made.Keep();
}

// Returns 0 with the closed wire in result, 1 if the wire is closed already and 2 if its ends are
// too far apart; result is set only for 0. The given wire is not changed: the first and last edges
// are rebuilt on a common vertex and those between are shared.
long ZYLTopBodyTools::CloseWire(ZYLGeoFactory* factory, ZYLWire* wire, ZYLBody*& result) {
  if (!factory || !wire) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 300);
  if (wire->IsClosed()) return 1;
  const int n = wire->GetNbCellUses();
  if (n < 1) ZYLTopBodyToolsRaise(ZYLTopErrInvalid, 303);
  short firstSide = 1, lastSide = 1;
  auto* firstEdge = static_cast<ZYLEdge*>(wire->GetCell(1, &firstSide));
  auto* lastEdge = static_cast<ZYLEdge*>(wire->GetCell(n, &lastSide));
  ZYLVertex* ws = ZYLTopBodyToolsEndOf(firstEdge, firstSide, true);
  ZYLVertex* we = ZYLTopBodyToolsEndOf(lastEdge, lastSide, false);
  const ZYLMathVector gap = ZYLTopBodyToolsPointOf(ws) - ZYLTopBodyToolsPointOf(we);
  // The gap must be strictly below the resolution: a gap equal to it gives 2, and so does a NaN.
  if (!(gap.Norm() < factory->GetResolution())) return 2;

  ZYLTopBodyToolsResult made(factory);
  ZYLBody* closed = made.Create();
  // The first and last pieces to rebuild on the closure vertex: the first
  // and last edges, or the two halves of a single edge (built here, in the
  // result, so the given wire stays as it is).
  struct Piece {
    ZYLEdgeCurve* curve;
    short curveOrientation;
    ZYLVertex* start;
    ZYLVertex* end;
    ZYLCrvParam startParam, endParam;
  };
  // The values are copied out of the edge, so head and tail can be altered below without touching
  // the edge itself.
  auto pieceOf = [](ZYLEdge* edge) {
    Piece piece{};
    piece.curve = edge->GetCurve(&piece.curveOrientation);
    ZYLCXEdge* concrete = ZYLTopBodyToolsEdge(edge, 330);
    piece.start = ZYLTopBodyToolsItf(concrete->GetStartVertex());
    piece.end = ZYLTopBodyToolsItf(concrete->GetEndVertex());
    edge->GetVerticesParamsOnEdgeCurve(&piece.startParam, &piece.endParam);
    if (!piece.curve) ZYLTopBodyToolsRaise(ZYLTopErrNoGeometry, 335);
    return piece;
  };
  Piece head = pieceOf(firstEdge), tail = pieceOf(lastEdge);
  // With a single edge, head and tail describe the same one. It is cut at its middle so that the
  // result has two distinct edges, one starting at the closure vertex and one ending there.
  if (n == 1) {
    ZYLCrvParam middle;
    middle.SetParam(0.5, head.startParam, head.endParam);
    ZYLVertex* split = ZYLTopBodyToolsNewVertex(*factory, closed, {factory->CreatePointOnEdgeCurve(head.curve, middle)});
    // In wire direction: the first half from Ws, the second to We.
    if (firstSide == 1) {
      head.end = split, head.endParam = middle;
      tail.start = split, tail.startParam = middle;
    } else {
      // The wire begins at the end of a reversed edge, so the head is the half next to that end.
      // For an edge from 0 to 10 the head covers 5 to 10 and the tail 0 to 5; in the forward case
      // it is the other way round.
      head.start = split, head.startParam = middle;
      tail.end = split, tail.endParam = middle;
    }
  }
  // The ends coincide only within the resolution, so the closure vertex gets one point on each
  // curve instead of a single point lying exactly on one of them.
  ZYLPointOnEdgeCurve* atWs = factory->CreatePointOnEdgeCurve(head.curve, firstSide == 1 ? head.startParam : head.endParam);
  ZYLPointOnEdgeCurve* atWe = factory->CreatePointOnEdgeCurve(tail.curve, lastSide == 1 ? tail.endParam : tail.startParam);
  ZYLVertex* closure = ZYLTopBodyToolsNewVertex(*factory, closed, {atWs, atWe});
  // Moves one end of a piece to the closure vertex and keeps the vertex at its other end, so the
  // piece stays joined to its neighbour in the wire.
  auto rebuild = [&](const Piece& piece, bool replaceStart, ZYLPointOnEdgeCurve* atClosure) {
    ZYLPointOnEdgeCurve* startPoint =
        replaceStart ? atClosure : factory->CreatePointOnEdgeCurve(piece.curve, piece.startParam);
    ZYLPointOnEdgeCurve* endPoint = replaceStart ? factory->CreatePointOnEdgeCurve(piece.curve, piece.endParam) : atClosure;
    return ZYLTopBodyToolsNewEdge(closed, piece.curve, piece.curveOrientation, replaceStart ? closure : piece.start,
                                  replaceStart ? piece.end : closure, startPoint, endPoint);
  };
  // The wire starts at the start of a forward first edge and finishes at the start of a reversed
  // last edge, hence the opposite tests on the two sides.
  ZYLEdge* newFirst = rebuild(head, firstSide == 1, atWs);
  ZYLEdge* newLast = rebuild(tail, lastSide != 1, atWe);
  ZYLWire* rebuilt = closed->CreateWire();
  rebuilt->AddCell(newFirst, firstSide);
  // Copies uses 2 to n - 1, so nothing is copied for one or two edges, where the two rebuilt
  // pieces make up the whole wire.
  for (int k = 2; k < n; ++k) {
    short side = 1;
    ZYLCell* edge = wire->GetCell(k, &side);
    rebuilt->AddCell(edge, side);
  }
  rebuilt->AddCell(newLast, lastSide);
  closed->AddDomain(rebuilt);
  closed->Completed(1, "ZYLTopBodyTools::CloseWire()");
  result = made.Keep();
  return 0;
}

// Makes the given point the closure of a closed wire, in a new body. If the point falls on a
// vertex of the wire, that vertex is chosen; if it falls inside an edge, the edge is split there.
// Any return other than ClosureDone leaves result as it was.
int ZYLTopBodyTools::InsertClosureVertex(ZYLGeoFactory* factory, ZYLBody* wireBody, ZYLBody* vertexBody,
                                         ZYLBody*& result, ZYLKRNJournalList* journal) {
  if (!factory || !wireBody || !vertexBody) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 400);
  // The counts are checked before GetDomain(1) is called, so each later check can rely on the
  // domain being there.
  if (vertexBody->GetNbDomains() != 1) return ClosureVertexNotOneDomain;
  if (vertexBody->GetDomain(1)->GetLowDimension() != 0) return ClosureVertexNotDimension0;
  if (wireBody->GetNbDomains() != 1) return ClosureWireNotOneDomain;
  ZYLDomain* wire = wireBody->GetDomain(1);
  if (wire->GetLowDimension() != 1) return ClosureWireNotDimension1;
  if (!wire->IsClosed()) return ClosureWireNotClosed;
  ZYLListPtrZYLCell given;
  vertexBody->GetAllCells(given, 0);
  if (given.Size() < 1) return ClosureVertexNotDimension0;
  auto* vertex = static_cast<ZYLVertex*>(given[1]);
  const ZYLMathPoint p = ZYLTopBodyToolsPointOf(vertex);
  const double tolerance = factory->GetResolution();

  ZYLListPtrZYLCell wireVertices;
  wireBody->GetAllCells(wireVertices, 0);
  ZYLVertex* chosen = nullptr;
  // The loop does not stop at a match, so when several vertices lie within the tolerance the last
  // one is used.
  for (ZYLCell* cell : wireVertices)
    if (cell == vertex || (ZYLTopBodyToolsPointOf(static_cast<ZYLVertex*>(cell)) - p).Norm() < tolerance)
      chosen = static_cast<ZYLVertex*>(cell);
  if (chosen) {
    ZYLTopBodyToolsResult made(factory);
    ZYLBody* moved = made.Create();
    ZYLWire* copy = moved->CreateWire();
    for (int k = 1; k <= wire->GetNbCellUses(); ++k) {
      short side = 1;
      ZYLCell* edge = wire->GetCell(k, &side);
      copy->AddCell(edge, side);
    }
    moved->AddDomain(copy);
    // The closure is changed on the copy, so the given wire keeps its own; the edges are shared by
    // both.
    ZYLTopBodyToolsEdgeDomain(copy, 420)->ChangeClosureVertex(ZYLTopBodyToolsVertex(chosen));
    moved->Completed(1, "ZYLTopBodyTools::InsertClosureVertex(1)");
    result = made.Keep();
    return ClosureDone;
  }

  // Edges are tried in the order of the wire, and the first one with the point strictly inside it
  // is split. An edge without a curve is passed over.
  for (int k = 1; k <= wire->GetNbCellUses(); ++k) {
    auto* edge = static_cast<ZYLEdge*>(wire->GetCell(k, nullptr));
    ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
    if (!curve) continue;
    ZYLCrvParam first, last;
    edge->GetVerticesParamsOnEdgeCurve(&first, &last);
    const double low = std::min(first.GetParam(), last.GetParam());
    const double high = std::max(first.GetParam(), last.GetParam());
    std::unique_ptr<ZYLInclusionPtCrv> inclusion(CreateInclusion(factory, p, curve, tolerance, 1));
    inclusion->SetLimits(ZYLCrvLimits(low, high));
    inclusion->Run();
    std::vector<double> inside;
    inclusion->BeginningSolution();
    while (inclusion->NextSolution()) {
      ZYLCrvParam t;
      inclusion->GetParam(t);
      // Solutions at the very ends of the range are dropped, because SplitEdge raises on a
      // parameter that is not strictly inside it.
      if (t.GetParam() > low && t.GetParam() < high) inside.push_back(t.GetParam());
    }
    if (inside.empty()) continue;
    if (inside.size() > 1)
      ZYLKRNOutput::GetErrorOutput() << "ZYLTopBodyTools::InsertClosureVertex ambiguity detected" << "\n";
    // The split works on a copy of the wire in a body of its own.
    ZYLTopBodyToolsResult made(factory);
    ZYLBody* split = made.Create();
    ZYLWire* copy = split->CreateWire();
    for (int i = 1; i <= wire->GetNbCellUses(); ++i) {
      short side = 1;
      ZYLCell* use = wire->GetCell(i, &side);
      copy->AddCell(use, side);
    }
    split->AddDomain(copy);
    ZYLSetOfCrvParams at;
    // With several solutions on one edge, the last one found is taken after the warning.
    at.Append(inside.back());
    ZYLVertex* created = nullptr;
    ZYLBody* splitResult = nullptr;
    // FreezeOff leaves the body open, since the closure vertex is still to be changed; Completed
    // is called after that. The new vertex comes back in created, the only entry needed for one
    // parameter.
    SplitEdge(factory, split, edge, at, splitResult, FreezeOff, journal, &created);
    ZYLTopBodyToolsEdgeDomain(copy, 460)->ChangeClosureVertex(ZYLTopBodyToolsVertex(created));
    split->Completed(1, "ZYLTopBodyTools::InsertClosureVertex(2)");
    result = made.Keep();
    return ClosureDone;
  }
  return ClosurePointOnNoEdge;
}

namespace {

// What the collapse of a two-edge face reads of one of its edges, all
// before anything changes: its curve, vertices, points, the other face it
// bounds (its side and loop there) and its p-curve on that face with the
// edge's two ends as parameters on it.
struct ZYLTopBodyToolsFaceEdge {
  ZYLEdge* edge = nullptr;
  ZYLCXEdge* concrete = nullptr;
  ZYLEdgeCurve* curve = nullptr;
  short curveOrientation = 1;
  ZYLCXVertex* start = nullptr;
  ZYLCXVertex* end = nullptr;
  ZYLCrvParam startParam, endParam;
  ZYLCXCell* other = nullptr;
  // The side and loop are those of the use in the other face, not in the face being removed.
  short side = 0;
  ZYLDomain* loop = nullptr;
  ZYLPCurve* pcurve = nullptr;
  // These follow the direction of the edge, so pcurveStart is the larger of the two when the
  // p-curve runs against it.
  ZYLCrvParam pcurveStart, pcurveEnd;
};

// Raises when anything needed is missing, so RemoveFace can use the fields without further tests
// and with nothing changed yet.
ZYLTopBodyToolsFaceEdge ZYLTopBodyToolsReadFaceEdge(ZYLBody* body, ZYLCell* face, ZYLCell* cell) {
  ZYLTopBodyToolsFaceEdge read;
  read.edge = static_cast<ZYLEdge*>(cell);
  read.concrete = ZYLTopBodyToolsEdge(cell, 860);
  read.curve = read.concrete->GetCurve(&read.curveOrientation);
  if (!read.curve) ZYLTopBodyToolsRaise(ZYLTopErrNoGeometry, 862);
  read.start = read.concrete->GetStartVertex();
  read.end = read.concrete->GetEndVertex();
  if (!read.start || !read.end) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 865);
  read.concrete->GetVerticesParamsOnEdgeCurve(&read.startParam, &read.endParam);
  std::unique_ptr<ZYLBoundedCellsIterator> bounded(cell->CreateBoundedCellsIterator(body));
  if (bounded) bounded->Reset();
  short side = 0;
  ZYLDomain* loop = nullptr;
  int others = 0;
  while (ZYLCell* above = bounded ? bounded->Next(&side, &loop) : nullptr) {
    // The face to remove is itself among the cells above the edge and is skipped. A second use
    // counts as a second face even if the same face returns, so an edge used twice by its
    // neighbour is refused.
    if (above == face || above->GetDimension() != 2) continue;
    if (++others > 1) break;
    read.other = dynamic_cast<ZYLCXCell*>(above->GetImpl());
    read.side = side;
    read.loop = loop;
  }
  // The edge must join the face to exactly one other face.
  if (others != 1 || !read.other || !read.loop) ZYLTopBodyToolsRaise(ZYLTopErrInvalid, 875);
  read.pcurve = read.concrete->GetGeometryOnFace(read.other, read.side, nullptr, nullptr, nullptr);
  // The ends are known as parameters on the edge curve and are converted to the p-curve here,
  // where a failure can still leave the body untouched.
  if (!read.pcurve || !read.curve->GetParamOnCurve(read.startParam, read.pcurve, read.pcurveStart) ||
      !read.curve->GetParamOnCurve(read.endParam, read.pcurve, read.pcurveEnd))
    ZYLTopBodyToolsRaise(ZYLTopErrNoGeometry, 880);
  return read;
}

}  // namespace

// Collapses a face bounded by two edges, in place. The first edge E0 stays and gets a curve merged
// from both p-curves; the second, E1, gives up its place in the loop of its other face to E0, so
// the two neighbours then meet along E0.
void ZYLTopBodyTools::RemoveFace(ZYLBody* body, ZYLFace* face) {
  if (!body || !face) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 835);
  ZYLShell* shell = ZYLTopTools::GetShell(body, face);
  if (!shell) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 835);

  // Everything is read and checked before the first change.
  ZYLListPtrZYLCell boundary;
  face->GetBoundingCells(boundary, 1);
  constexpr int ZYLTopBodyToolsFaceEdges = 2;
  ZYLTopBodyToolsFaceEdge e[ZYLTopBodyToolsFaceEdges];
  int count = 0;
  for (ZYLCell* cell : boundary) {
    if (!cell) continue;
    // A third edge raises before it is read, which also keeps the index inside the array; the test
    // after the loop refuses a face with fewer than two.
    if (count == ZYLTopBodyToolsFaceEdges) ZYLTopBodyToolsRaise(ZYLTopErrInvalid, 858);
    e[count++] = ZYLTopBodyToolsReadFaceEdge(body, face, cell);
  }
  if (count != ZYLTopBodyToolsFaceEdges) ZYLTopBodyToolsRaise(ZYLTopErrInvalid, 892);
  // The edges run in opposite senses when their start vertices differ.
  const bool opposite = e[0].start != e[1].start;
  // Converts a side given for E1 into one for E0: if E0 runs from V to W and E1 from W to V, the
  // starts differ and the factor is -1.
  const short turn = opposite ? -1 : 1;

  ZYLGeoFactory* factory = body->GetFactory();
  if (!factory) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 907);
  // The new edge curve joins E0's p-curve over E0's range to E1's over the
  // range of E1 read in E0's sense.
  const double tolerance =
      std::max({factory->GetResolution(), e[0].curve->GetTolerance(), e[1].curve->GetTolerance()});
  ZYLMergedCurve* merged =
      factory->CreateMergedCurve(e[0].pcurve, e[0].pcurveStart, e[0].pcurveEnd, e[1].pcurve,
                                 opposite ? e[1].pcurveEnd : e[1].pcurveStart,
                                 opposite ? e[1].pcurveStart : e[1].pcurveEnd, tolerance);
  if (!merged) ZYLTopBodyToolsRaise(ZYLTopErrMissingObject, 913);
  ZYLCrvParam newStart, newEnd;
  // Both ends are taken from E0's p-curve, so E0 keeps its start and end vertices on the new
  // curve.
  merged->GetParamFromCurve(e[0].pcurve, e[0].pcurveStart, newStart);
  merged->GetParamFromCurve(e[0].pcurve, e[0].pcurveEnd, newEnd);
  // The sign is chained from merged curve to p-curve, from p-curve to old curve and from old curve
  // to edge. Two reversals cancel out: 1, -1 and -1 give 1. E0 thus keeps its direction, and its
  // side in its own loop stays valid.
  const short orientation = static_cast<short>(merged->GetOrientation(e[0].pcurve) *
                                               e[0].curve->GetOrientation(e[0].pcurve) * e[0].curveOrientation);
  ZYLCXCell* f0 = e[0].other;
  ZYLCXCell* f1 = e[1].other;
  ZYLCXEdgeDomain* loop1 = ZYLTopBodyToolsEdgeDomain(e[1].loop, 918);
  short inLoop = 1;
  // The rank is read while E1 is still in its loop, and a missing edge raises before the shell is
  // touched.
  const int32_t rank = loop1->GetCellRank(e[1].edge, &inLoop);
  if (rank < 1) ZYLTopBodyToolsRaise(ZYLTopErrInvalid, 921);

  shell->RemoveCell(face);
  ZYLCXEdge* e0 = e[0].concrete;
  // The new curve is set before the points, which lie on it and bound the edge there.
  e0->SetCurve(merged, orientation);
  ZYLPointOnEdgeCurve* startPoint = factory->CreatePointOnEdgeCurve(merged, newStart);
  ZYLPointOnEdgeCurve* endPoint = factory->CreatePointOnEdgeCurve(merged, newEnd);
  // The vertices of E0 stay, and their macro points gain the new points, which tie them to the
  // merged curve.
  for (auto [vertex, point] : {std::pair{e[0].start, startPoint}, std::pair{e[0].end, endPoint}})
    if (auto* macro = dynamic_cast<ZYLMacroPoint*>(ZYLTopBodyToolsItf(vertex)->GetPoint())) macro->Append(point);
  e0->SetVerticesPointsOnEdgeCurve(startPoint, endPoint);
  // A use on a p-curve takes its end points in the p-curve's direction.
  const auto onPCurve = [&](ZYLCXCell* on, short side, ZYLPCurve* pcurve) {
    const bool along = orientation * merged->GetOrientation(pcurve) == 1;
    e0->SetGeometryOnFace(on, side, pcurve, along ? startPoint : endPoint, along ? endPoint : startPoint);
  };
  // E0 never leaves this loop, so only its geometry on the face has to be renewed with the new
  // points.
  onPCurve(f0, e[0].side, e[0].pcurve);

  loop1->RemoveCellImpl(e[1].concrete);
  // E0 takes the place of E1, but must run the same way round the loop: a side of 1 for E1 becomes
  // -1 when the two edges are opposite.
  const short side1 = static_cast<short>(e[1].side * turn);
  loop1->InsertEdge(e0, static_cast<uint32_t>(rank), side1);
  onPCurve(f1, side1, e[1].pcurve);
  loop1->Done();

  // The face leaves the factory last, when the shell no longer holds it and the loop of the
  // neighbour is complete again.
  factory->Remove(face);
}
