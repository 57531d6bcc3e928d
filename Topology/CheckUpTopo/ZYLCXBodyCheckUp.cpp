// The body's check-up: its domains (type and location, then their own
// check-ups), the points of its vertices (inside the modeler's space, none
// two closer than the resolution unless they end an open wire, inside the
// body's box) and, for an active body, the coherence of its cells'
// activation. Also the face's check-up and the references to the objects
// under check-up.
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXCheckUpTools.h"
#include "ZYLCXCloseVertexSearch.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCXShell.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLCell.h"
#include "ZYLCheckAuthorization.h"
#include "ZYLGeometry.h"
#include "ZYLLists.h"
#include "ZYLMathBox.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdVertex.h"

// Plain statics, not a stack: the destructor below writes null instead of the former values, so
// they describe one body check-up at a time.
ZYLCXBody* ZYLCXBody::CheckupCurrent = nullptr;
ZYLCXBody* ZYLCXBody::CheckupCurrentActive = nullptr;
ZYLCXShell* ZYLCXShell::CheckupCurrent = nullptr;
ZYLCXVolume* ZYLCXVolume::CheckupCurrent = nullptr;

namespace {

// The four references for the time of one body check-up, null again on
// every way out.
class BodyCheckUpReferences {
 public:
  // CheckupCurrentActive receives the body under check-up itself, not what GetActiveBody returned;
  // that call only decides between the body and null. Null silences ZYLCXActiveBodyHead for the
  // domains and makes CheckUp stop before CheckActiveBody.
  explicit BodyCheckUpReferences(ZYLCXBody* body) {
    ZYLCXBody::CheckupCurrent = body;
    ZYLCXShell::CheckupCurrent = nullptr;
    ZYLCXVolume::CheckupCurrent = nullptr;
    ZYLCXBody::CheckupCurrentActive = body->GetActiveBody() ? body : nullptr;
  }
  ~BodyCheckUpReferences() {
    ZYLCXBody::CheckupCurrent = nullptr;
    ZYLCXBody::CheckupCurrentActive = nullptr;
    ZYLCXShell::CheckupCurrent = nullptr;
    ZYLCXVolume::CheckupCurrent = nullptr;
  }
  // Not copyable, since the destruction of a copy would null the references while the check-up is
  // still running.
  BodyCheckUpReferences(const BodyCheckUpReferences&) = delete;
  BodyCheckUpReferences& operator=(const BodyCheckUpReferences&) = delete;
};

// The cells of one dimension below object, as concrete cells.
template <class Cell>
std::vector<Cell*> CellsBelow(ZYLCXTopology* object, short dimension) {
  ZYLListPtrZYLCell list;
  object->GetAllCells(list, dimension);
  std::vector<Cell*> cells;
  cells.reserve(static_cast<size_t>(list.Size()));
  // The list counts from 1. Null entries and cells whose implementation is not a Cell are dropped,
  // so the result holds no null but may be shorter than the list.
  for (int i = 1; i <= list.Size(); ++i)
    if (ZYLCell* cell = list[i])
      if (auto* impl = dynamic_cast<Cell*>(cell->GetImpl())) cells.push_back(impl);
  return cells;
}

// The kind is read from the domain's high dimension. CheckDomains reports the domains refused here
// as WrongType, unless the body is exempt.
bool IsBodyDomainKind(ZYLCXDomain* domain) {
  return domain->GetHighDimension() == ZYLCXTopology::KindVolumeDomain;
}

// The open wires of the body: its own wires, then those of its lumps'
// volumes located in 3D.
std::vector<ZYLCXEdgeDomain*> OpenWires(const ZYLCXBody* body) {
  std::vector<ZYLCXEdgeDomain*> wires;
  const ZYLCXLocatedDomains* domains = body->GetDomains();
  // Accepts null and domains that are not wires, so both passes below can hand over whatever they
  // find.
  const auto keepOpen = [&wires](ZYLCXDomain* domain) {
    ZYLCXEdgeDomain* wire = domain ? domain->CastToWire() : nullptr;
    if (wire && !wire->IsClosed()) wires.push_back(wire);
  };
  for (int32_t i = 0; i < domains->Size(); ++i) keepOpen((*domains)[i]);
  for (int32_t i = 0; i < domains->Size(); ++i) {
    ZYLCXLump* lump = (*domains)[i] ? (*domains)[i]->CastToLump() : nullptr;
    if (!lump) continue;
    // Volumes of a lump count from 1, whereas the domains of a body or of a volume count from 0.
    for (int32_t v = 1; v <= lump->GetNbVolumes(); ++v) {
      ZYLCXCell* volume = lump->GetCell(v);
      if (!volume) continue;
      const ZYLCXLocatedDomains& inside = volume->GetDomainsOrNone();
      for (int32_t d = 0; d < inside.Size(); ++d) {
        ZYLCXDomain* domain = nullptr;
        short location = 0;
        inside.Access(d, domain, location);
        // Low dimension 1 picks out the wires and location 3 those lying in 3D, the same location
        // code that CheckDomains reports as DomainIn3D.
        if (domain && domain->GetLowDimension() == 1 && location == 3) keepOpen(domain);
      }
    }
  }
  return wires;
}

// The point on edge curve of vertex at its end of edge (null when none or
// unreadable).
ZYLPointOnEdgeCurve* PointAtEnd(ZYLCXEdge* edge, ZYLCXVertex* vertex) {
  ZYLPointOnEdgeCurve* point = nullptr;
  if (!edge || !vertex) return nullptr;
  // The edge is read under ZYLCXCheckUpRead, so a failed read leaves point null and the report
  // simply lacks that object.
  ZYLCXCheckUpRead([&] {
    ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
    ZYLCXVertex *from = nullptr, *to = nullptr;
    edge->GetVerticesImpl(&from, &to);
    edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    // When the edge has the same vertex at both ends, the start point is the one returned.
    point = vertex == from ? start : vertex == to ? end : nullptr;
  });
  return point;
}

// The uses of a wire are chained in a ring, so the last edge is reached as the predecessor of the
// first one, without walking the wire. Null when the wire has no edge or the use's class is not a
// ZYLCXEdge.
ZYLCXEdge* EndEdgeOf(ZYLCXEdgeDomain* wire, bool first) {
  ZYLSubdBoundingEdge* use = wire->GetFirstEdge();
  if (use && !first) use = use->GetPreviousInEdgeDomain();
  return use ? dynamic_cast<ZYLCXEdge*>(use->GetClass()) : nullptr;
}

// Reads the vertex's point; false when it has none or cannot be read.
bool PointOf(ZYLCXVertex* vertex, ZYLMathPoint& point) {
  // On false, point may still hold its earlier value, so callers must test the answer before using
  // it.
  ZYLPoint* geometry = vertex->GetPoint();
  return geometry && ZYLCXCheckUpRead([&] { point = geometry->GetMathPoint(); });
}

void CheckDomains(ZYLCXBody* body, ZYLCX_CHECKUP* reporter) {
  const ZYLCXLocatedDomains* domains = body->GetDomains();
  // IsIn answers an index, negative when the body is not in the authorization list. Being listed
  // waives only the WrongType finding; the location is still judged.
  const bool exempt = ZYLCheckAuthorization::IsIn(body->GetBodyInterface()) >= 0;
  for (int32_t i = 0; i < domains->Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    // A null domain ends the whole loop, not just this turn.
    if (!domain) break;
    const ZYLKRNObject* related[1] = {domain};
    if (!IsBodyDomainKind(domain) && !exempt)
      reporter->PotDeVin(ZYLCX_CHECKUP::CategoryGeometry, body, "DomainInBody", "WrongType", 1, related, 0, nullptr,
                         0, nullptr);
    if (location == 3)
      reporter->Respect(body, "DomainIn3D", 1, related, 0, nullptr, 0, nullptr);
    else if (location == 4)
      reporter->Respect(body, "DomainIn2D", 1, related, 0, nullptr, 0, nullptr);
    else
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, body, "DomainInSpace", "failed", 1, related, 0, nullptr, 0,
                        nullptr);
    // Runs whatever was reported above, so a domain of the wrong type or location still has its
    // own content checked. It relies on the references set by CheckUp.
    domain->CheckUp(reporter);
  }
}

void ReportClosePair(ZYLCX_CHECKUP* reporter, ZYLCXVertex* first, ZYLCXVertex* second, const ZYLMathPoint& p1,
                     const ZYLMathPoint& p2, const std::vector<ZYLCXEdgeDomain*>& openWires, double res) {
  // The two ends of an open wire may legitimately coincide, so the pair is first compared with
  // each wire's ends. The first wire that matches takes the warning, under GeometryOpenWire, and
  // the pair is not reported as IdenticalVertex.
  for (ZYLCXEdgeDomain* wire : openWires) {
    ZYLCXVertex *start = nullptr, *end = nullptr;
    // Start and end are read separately: a failure leaves that one null, and the wire is then
    // passed over.
    ZYLCXCheckUpRead([&] { start = wire->GetRingStartVertex(nullptr); });
    ZYLCXCheckUpRead([&] { end = wire->GetRingEndVertex(nullptr); });
    // Both orders are tried because the order of the pair comes from the search, not from the
    // direction of the wire.
    if (!start || !end || !((start == first && end == second) || (start == second && end == first))) continue;
    const ZYLKRNObject* related[4] = {start, end, ZYLCXCheckUpObject(PointAtEnd(EndEdgeOf(wire, true), start)),
                                      ZYLCXCheckUpObject(PointAtEnd(EndEdgeOf(wire, false), end))};
    const ZYLUnicodeString strings[2] = {ZYLCXCheckUpNumber(p1.DistanceTo(p2)), ZYLCXCheckUpNumber(res)};
    reporter->Warning(wire, "GeometryOpenWire", "Coincident", 4, related, 0, nullptr, 2, strings);
    return;
  }
  const ZYLKRNObject* related[2] = {second, first};
  // The coordinates given are those of first, the vertex the warning is attached to; the two
  // points differ by no more than about the resolution.
  const ZYLUnicodeString strings[3] = {ZYLCXCheckUpNumber(p1.GetX()), ZYLCXCheckUpNumber(p1.GetY()),
                                       ZYLCXCheckUpNumber(p1.GetZ())};
  reporter->Warning(first, "Body", "IdenticalVertex", 2, related, 0, nullptr, 3, strings);
}

void CheckVertexPoints(ZYLCXBody* body, const std::vector<ZYLCXVertex*>& vertices, ZYLCX_CHECKUP* reporter) {
  const double res = ZYLCXCheckUpResolution();
  // The resolution is added so that a point lying on the limit of the space, give or take
  // rounding, is not reported.
  const double limit = ZYLCXCheckUpInfinite() + res;
  // Kept parallel to vertices, with a slot even for an unreadable point, because the search
  // answers with indices that are used in both.
  std::vector<ZYLMathPoint> points(vertices.size());
  bool failed = false;
  for (size_t i = 0; i < vertices.size(); ++i) {
    if (!PointOf(vertices[i], points[i])) {
      failed = true;
      continue;
    }
    const ZYLMathPoint& p = points[i];
    // Each coordinate is tested alone, so the space is a cube centred on the origin, not a sphere.
    if (std::fabs(p.GetX()) > limit || std::fabs(p.GetY()) > limit || std::fabs(p.GetZ()) > limit) {
      const ZYLKRNObject* related[1] = {vertices[i]};
      const ZYLUnicodeString strings[4] = {ZYLCXCheckUpNumber(p.GetX()), ZYLCXCheckUpNumber(p.GetY()),
                                           ZYLCXCheckUpNumber(p.GetZ()), ZYLCXCheckUpNumber(limit)};
      reporter->Warning(body, "Body", "PointOutOfSpace", 1, related, 0, nullptr, 4, strings);
    }
  }
  // An unread slot still holds a default point, which the search could take for a real one and
  // pair with others. The space test above has nevertheless run for every readable point.
  if (failed) return;
  ZYLCXCloseVertexSearch search;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  search.Run(points, res, pairs);
  if (pairs.empty()) return;
  // Collected only once a close pair exists, as the walk through all lumps and volumes serves
  // nothing else.
  const std::vector<ZYLCXEdgeDomain*> openWires = OpenWires(body);
  for (const auto& [a, b] : pairs)
    ReportClosePair(reporter, vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)],
                    points[static_cast<size_t>(a)], points[static_cast<size_t>(b)], openWires, res);
}

void CheckBox(ZYLCXBody* body, const std::vector<ZYLCXVertex*>& vertices, ZYLCX_CHECKUP* reporter) {
  // Only a box already computed and cached is compared with the vertices; otherwise the check
  // reports nothing.
  if (body->GetCachedBoxStatus() != ZYLCXCachedBoxComputed) return;
  const double res = ZYLCXCheckUpResolution();
  ZYLMathBox box;
  body->GetBoundingBox(box);
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  ZYLMathBox inflated = box;
  // Containment is judged on a copy enlarged by the resolution, while low and high keep the bounds
  // of the box as stored for the measures below.
  inflated.Inflate(res);
  bool outside = false;
  for (ZYLCXVertex* vertex : vertices) {
    const ZYLKRNObject* related[1] = {vertex};
    ZYLMathPoint p;
    if (!PointOf(vertex, p)) {
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, body, "Body", "BoundingBoxVertexNotComputable", 1, related, 0,
                        nullptr, 0, nullptr);
      // An unreadable vertex counts as outside, so that the final Respect is not given for a box
      // that was not compared with every vertex.
      outside = true;
      continue;
    }
    if (inflated.IsContaining(p)) continue;
    outside = true;
    // Distance from the point to the stored box: an axis adds its gap only where the point is
    // beyond a bound. With bounds 0 to 10 on each axis, the point (13, -4, 5) has gaps 3, 4 and 0,
    // so squared is 25 and the distance reported is 5.
    double squared = 0;
    for (int axis = 0; axis < 3; ++axis) {
      const double below = low[axis] - p[axis], above = p[axis] - high[axis];
      const double gap = below > 0 ? below : above > 0 ? above : 0;
      squared += gap * gap;
    }
    const ZYLUnicodeString strings[2] = {ZYLCXCheckUpNumber(res), ZYLCXCheckUpNumber(std::sqrt(squared))};
    reporter->Offense(ZYLCX_CHECKUP::CategoryBox, body, "Body", "BoundingBoxTooSmall", 1, related, 0, nullptr, 2,
                      strings);
    static const char* const kAxes[3] = {"X", "Y", "Z"};
    // One more offence per axis at fault, after the one for the whole vertex: the point (13, -4,
    // 5) of the example above gives one for X and one for Y, none for Z.
    for (int axis = 0; axis < 3; ++axis) {
      const double c = p[axis], min = low[axis] - res, max = high[axis] + res;
      if (!(c < min || c > max)) continue;
      const ZYLUnicodeString axisStrings[4] = {ZYLCXCheckUpNumber(c), ZYLCXCheckUpNumber(min),
                                               ZYLCXCheckUpNumber(max), ZYLUnicodeString(kAxes[axis])};
      reporter->Offense(ZYLCX_CHECKUP::CategoryBox, body, "Body", "BoundingBoxVertexOutside", 1, related, 0, nullptr,
                        4, axisStrings);
    }
  }
  // IsWithRespect is asked first to avoid formatting seven numbers for a reporter that does not
  // want successes. A body without vertices proves nothing about its box, so it earns no Respect
  // either.
  if (outside || vertices.empty() || !reporter->IsWithRespect()) return;
  const int32_t count = static_cast<int32_t>(vertices.size());
  const ZYLUnicodeString strings[7] = {ZYLCXCheckUpNumber(low[0]), ZYLCXCheckUpNumber(high[0]),
                                       ZYLCXCheckUpNumber(low[1]), ZYLCXCheckUpNumber(high[1]),
                                       ZYLCXCheckUpNumber(low[2]), ZYLCXCheckUpNumber(high[2]),
                                       ZYLCXCheckUpNumber(res)};
  reporter->Respect(body, "BoundingBoxVertices", 0, nullptr, 1, &count, 7, strings);
}

// A cell with no active body is reported just like one active in another body. The count goes up
// through offences, which the caller shares among vertices, edges and faces.
void ReportInactive(ZYLCXBody* body, ZYLCXCell* cell, ZYLCX_CHECKUP* reporter, int32_t& offences) {
  if (cell->GetActiveBody() == body) return;
  const ZYLKRNObject* related[1] = {cell};
  reporter->Offense(ZYLCX_CHECKUP::CategoryActiveBody, body, "ActiveBody", "InactiveCell", 1, related, 0, nullptr, 0,
                    nullptr);
  ++offences;
}

// Activation is followed upwards: the occurrences of each vertex must lead to edges of the body,
// and those of each edge to its faces. This is compared with the cells found downwards by
// CellsBelow. Errors are not caught here; CheckUp wraps the whole call.
void CheckActiveBody(ZYLCXBody* body, const std::vector<ZYLCXVertex*>& vertices, ZYLCX_CHECKUP* reporter) {
  int32_t n = 0;
  const std::vector<ZYLCXEdge*> edges = CellsBelow<ZYLCXEdge>(body, 1);
  const std::vector<ZYLCXFace*> faces = CellsBelow<ZYLCXFace>(body, 2);
  // Held as base cell pointers, because the subdivision answers its class as a ZYLCXCell and the
  // lookup is by address.
  std::unordered_set<const ZYLCXCell*> bodyEdges(edges.begin(), edges.end());
  std::unordered_set<const ZYLCXCell*> bodyFaces(faces.begin(), faces.end());
  std::unordered_set<uint32_t> givenEdges, givenFaces;
  for (ZYLCXVertex* vertex : vertices) {
    ReportInactive(body, vertex, reporter, n);
    for (int32_t i = 0; i < vertex->GetNbOccurences(); ++i) {
      auto* subd = dynamic_cast<ZYLSubdVertex*>(vertex->GetOccurence(i));
      ZYLSubdEdge* subdEdge = subd ? subd->RetrieveEdge() : nullptr;
      // Occurrences without an edge, or whose edge is not an edge curve, say nothing about the
      // cells of the body and are skipped.
      if (!subdEdge || subdEdge->IsEdgeCurve() != ZYLSubdTrue) continue;
      ZYLCXCell* edge = subdEdge->GetClass();
      if (!edge) continue;
      givenEdges.insert(edge->GetPersistentTag());
      if (bodyEdges.count(edge)) continue;
      auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(subdEdge);
      const ZYLKRNObject* related[2] = {edge, body};
      // The finding depends on how the foreign edge is used: GiveOutsideEdge when its use belongs
      // to an edge domain, SetGeometryOnSupport when it has no such use.
      reporter->Offense(ZYLCX_CHECKUP::CategoryActiveBody, vertex, "ActiveBody",
                        use && use->RetrieveEdgeDomain() ? "GiveOutsideEdge" : "SetGeometryOnSupport", 2, related, 0,
                        nullptr, 0, nullptr);
      ++n;
    }
  }
  if (givenEdges.size() < edges.size())
    for (ZYLCXEdge* edge : edges)
      if (!givenEdges.count(edge->GetPersistentTag())) {
        const ZYLKRNObject* related[1] = {body};
        reporter->Offense(ZYLCX_CHECKUP::CategoryActiveBody, edge, "ActiveBody", "NoVertexGiveItBack", 1, related, 0,
                          nullptr, 0, nullptr);
        ++n;
      }
  for (ZYLCXEdge* edge : edges) {
    ReportInactive(body, edge, reporter, n);
    // Same climb one dimension higher. An occurrence that is not a bounding edge, or that has no
    // face, is normal for a wire edge and is skipped.
    for (int32_t i = 0; i < edge->GetNbOccurences(); ++i) {
      auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(edge->GetOccurence(i));
      ZYLSubdFace* subdFace = use ? use->RetrieveFace() : nullptr;
      ZYLCXCell* face = subdFace ? subdFace->GetClass() : nullptr;
      if (!face) continue;
      givenFaces.insert(face->GetPersistentTag());
      if (bodyFaces.count(face)) continue;
      const ZYLKRNObject* related[2] = {face, body};
      reporter->Offense(ZYLCX_CHECKUP::CategoryActiveBody, edge, "ActiveBody", "GiveOutsideFace", 2, related, 0,
                        nullptr, 0, nullptr);
      ++n;
    }
  }
  for (ZYLCXFace* face : faces) ReportInactive(body, face, reporter, n);
  if (givenFaces.size() < faces.size())
    for (ZYLCXFace* face : faces)
      if (!givenFaces.count(face->GetPersistentTag())) {
        const ZYLKRNObject* related[1] = {body};
        reporter->Offense(ZYLCX_CHECKUP::CategoryActiveBody, face, "ActiveBody", "NoEdgeGiveItBack", 1, related, 0,
                          nullptr, 0, nullptr);
      }
  if (n != 0) return;
  const int32_t counts[3] = {static_cast<int32_t>(vertices.size()), static_cast<int32_t>(edges.size()),
                             static_cast<int32_t>(faces.size())};
  reporter->Respect(body, "ActiveBody", 0, nullptr, 3, counts, 0, nullptr);
}

}  // namespace

// ZYLCXCheckUpHead comes first and ends the check-up when it refuses the body. The references must
// be set before CheckDomains, since the domains' own check-ups read them. The vertices are
// gathered once and shared by the three checks that follow.
void ZYLCXBody::CheckUp(ZYLCX_CHECKUP* reporter) {
  if (!ZYLCXCheckUpHead(this, reporter)) return;
  const BodyCheckUpReferences references(this);
  CheckDomains(this, reporter);
  const std::vector<ZYLCXVertex*> vertices = CellsBelow<ZYLCXVertex>(this, 0);
  CheckVertexPoints(this, vertices, reporter);
  CheckBox(this, vertices, reporter);
  // Null here means the body has no active body, so there is no activation to compare.
  if (!CheckupCurrentActive) return;
  // An error raised during the walk becomes a "throw" offence instead of leaving the check-up;
  // what was reported before it stands.
  if (!ZYLCXCheckUpRead([&] { CheckActiveBody(this, vertices, reporter); }))
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, this, "ActiveBody", "throw", 0, nullptr, 0, nullptr, 0,
                      nullptr);
}
