// The coupling criteria of two intersection vertices and their confusion
// tests. A coupling is decided logically first (one class, one concrete
// vertex under the containers, the shells of the cutting faces), then
// geometrically: the platform's edge-curve/surface coupling, two edge
// curves within the larger of their tolerances, or a projection test.
// Tolerances: the factory's resolution; for two edge curves the larger of
// their own tolerances, never less than the resolution.
//
// With the homogenization-table switch on, each answer is printed; the
// prints change no answer.
//
// ZYLSubdCouplingIndex tells before asking which pairs Coupling may couple
// (its branches and tolerances below): a change to them goes there too.
#include <algorithm>
#include <memory>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCurveConfusion.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLInclusion.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdCoupling.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurveSurfaceData.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexCouplingSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionVertexCoupling";

// ZYLSubdReportIntError's projection failure.
constexpr uint32_t ZYLSubdIntersectionVertexCouplingProjectionError = 0x20001;

// Marked noreturn so the null and state checks below can raise in a single statement and the code
// after them can use the checked pointers without a branch of its own.
[[noreturn]] void ZYLSubdIntersectionVertexCouplingRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexCouplingSource, line);
}

// Raises a ZYLSubdReportIntError instead of the internal error above. It is used where a report or
// projection cannot be prepared: no receiving edge for a vertex, no pair of reported vertices, or
// a missing cutting vertex in WireCoupling. A handler can thus tell these two kinds of failure
// apart by type.
[[noreturn]] void ZYLSubdIntersectionVertexCouplingReportRaise(uint32_t id, int line) {
  ZYLTopRaise(new ZYLSubdReportIntError(id), ZYLSubdIntersectionVertexCouplingSource, line);
}

// Tag used in the printed lines. An occurrence that is null or has no concrete cell yet gives 0,
// so printing works for vertices that have not been given a class.
uint32_t ZYLSubdIntersectionVertexCouplingTag(ZYLSubdOccurence* occurrence) {
  ZYLCXCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  return cell ? cell->GetPersistentTag() : 0u;
}

// title "(" a " [" tag "] / " b " [" tag "]) = " answer, with the
// homogenization-table switch on.
void ZYLSubdIntersectionVertexCouplingPrint(const char* title, ZYLSubdIntersectionVertex* a,
                                            ZYLSubdIntersectionVertex* b, ZYLSubdBoolean answer) {
  // The switch is tested here as well, so callers may print unconditionally on any exit path.
  if (!GetSubdDebug()->GetHomoTable()) return;
  ZYLKRNOutput::GetStandardOutput() << title << static_cast<const void*>(a) << " ["
                                    << ZYLSubdIntersectionVertexCouplingTag(a) << "] / " << static_cast<const void*>(b)
                                    << " [" << ZYLSubdIntersectionVertexCouplingTag(b) << "]) = " << answer << "\n";
}

// Two occurrences without a class are not the same: the null test comes before the comparison,
// since otherwise two vertices not yet classified would compare equal and be taken as already
// coupled.
bool ZYLSubdIntersectionVertexCouplingSameClass(ZYLSubdOccurence* a, ZYLSubdOccurence* b) {
  return a && b && a->GetClass() && a->GetClass() == b->GetClass();
}

// The concrete cell of a vertex's container (null without).
ZYLCXCell* ZYLSubdIntersectionVertexCouplingContainerClass(ZYLSubdIntersectionVertex* vertex) {
  ZYLSubdOccurence* container = vertex ? vertex->GetContainer() : nullptr;
  return container ? container->GetClass() : nullptr;
}

// The intersection vertices limiting the far ends of the confusions that
// limit starts or ends: for each of its confusion-limit vertices, the
// limit of the confused edge's opposite end, where it has one.
std::vector<ZYLSubdIntersectionVertex*> ZYLSubdIntersectionVertexCouplingFarLimits(ZYLSubdIntersectionVertex* limit) {
  // Holds at most four entries, one for each confusion-limit slot of limit. The same vertex can
  // appear twice when two slots lead to it, which does no harm to the callers because they only
  // search the list for a match.
  std::vector<ZYLSubdIntersectionVertex*> farLimits;
  for (ZYLSubdConfusionLimitVertex* near :
       {limit->RetrieveLeftLeftConfusionLimit(), limit->RetrieveLeftRightConfusionLimit(),
        limit->RetrieveRightLeftConfusionLimit(), limit->RetrieveRightRightConfusionLimit()}) {
    ZYLSubdEdge* confusion = near ? near->GetEdge() : nullptr;
    if (!confusion) continue;
    // The opposite end is found by comparing with near itself: if near is the start, the end is
    // taken, and otherwise the start. The cast that follows drops an edge whose other end is not a
    // confusion-limit vertex, so such an edge adds nothing to the list.
    ZYLSubdBoundingVertex* opposite =
        confusion->GetStartVertex() == near ? confusion->GetEndVertex() : confusion->GetStartVertex();
    auto* far = dynamic_cast<ZYLSubdConfusionLimitVertex*>(opposite);
    if (ZYLSubdIntersectionVertex* farLimit = far ? far->GetLimit() : nullptr) farLimits.push_back(farLimit);
  }
  return farLimits;
}

// Whether other stands for the far end of a confusion that limit starts
// or ends: it has the class of the intersection vertex limiting the
// confused edge's opposite end, or lies on a bounding vertex of the same
// concrete vertex as that one does. One vertex never stands for both ends
// of a confusion whose ends are apart (two concrete vertices), however
// close to the surface the edge curve runs between them.
bool ZYLSubdIntersectionVertexCouplingAtFarEnd(ZYLSubdIntersectionVertex* limit, ZYLSubdIntersectionVertex* other) {
  for (ZYLSubdIntersectionVertex* farLimit : ZYLSubdIntersectionVertexCouplingFarLimits(limit)) {
    // A confusion whose far limit is limit itself, or has its class, has no distinct far end.
    // Without this skip, a vertex sharing that class would be refused as the opposite end of the
    // very vertex it stands for.
    if (farLimit == limit || ZYLSubdIntersectionVertexCouplingSameClass(farLimit, limit)) continue;
    if (ZYLSubdIntersectionVertexCouplingSameClass(farLimit, other)) return true;
    ZYLCXCell* corner = ZYLSubdIntersectionVertexCouplingContainerClass(farLimit);
    // The corner test needs both vertices to be full in a vertex, because a container may also be
    // an edge or a face: two vertices inside one edge share a container class without being at the
    // same place.
    if (corner && farLimit->IsFullInVertex() == ZYLSubdTrue && other->IsFullInVertex() == ZYLSubdTrue &&
        corner == ZYLSubdIntersectionVertexCouplingContainerClass(other))
      return true;
  }
  return false;
}

// The parameter on curve, between the limits low and high, at which it
// passes within the resolution of point; false when it does not.
bool ZYLSubdIntersectionVertexCouplingParam(ZYLEdgeCurve* curve, double low, double high, const ZYLMathPoint& point,
                                           double& param) {
  // Solves an inclusion of the point in the curve with the resolution as tolerance, and takes the
  // first solution. param is written only when the result is true, so callers must not read it
  // after false.
  ZYLGeoFactory* factory = GetFactory();
  ZYLInclusionPtCrv inclusion(factory, point, curve, nullptr, factory->GetResolution());
  // The edge may run against its curve, so low can exceed high. Limits are put in ascending order
  // first: a start at 5 and an end at 2 give the range 2 to 5.
  inclusion.SetLimits(ZYLCrvLimits(std::min(low, high), std::max(low, high)));
  inclusion.Run();
  inclusion.BeginningSolution();
  if (!inclusion.NextSolution()) return false;
  ZYLCrvParam found;
  inclusion.GetParam(found);
  param = found.GetParam();
  return true;
}

// Whether other lies along a confusion that limit starts or ends, on edge
// curve between start and end, farther than the resolution from both the
// confusion's ends: inside it or past its far end. Neither end stands for
// such a vertex, however close to the surface the edge curve runs there:
// a confused stretch lies between the limit and it.
bool ZYLSubdIntersectionVertexCouplingAlongConfusion(ZYLSubdIntersectionVertex* limit,
                                                     ZYLSubdIntersectionVertex* other, ZYLEdgeCurve* edgeCurve,
                                                     ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) {
  const double resolution = GetFactory()->GetResolution();
  // Parameters can be compared only if they belong to one curve, so both end points must lie on
  // this very edge curve. If either vertex has no point on edge curve there is nothing to compare,
  // and the answer is false, which leaves the decision to the later tests.
  if (!edgeCurve || !start || !end || start->GetEdgeCurve() != edgeCurve || end->GetEdgeCurve() != edgeCurve ||
      !limit->ReturnPOEC() || !other->ReturnPOEC())
    return false;
  const double low = start->GetParam().GetParam(), high = end->GetParam().GetParam();
  ZYLMathPoint here, point;
  limit->Retrieve3DPoint(here);
  other->Retrieve3DPoint(point);
  // On a closed edge a point at its ends has two parameters: not told.
  const ZYLMathPoint ends = start->GetMathPoint();
  // An edge is taken as closed when its two end points coincide within the resolution. The point
  // there answers to both the low and the high parameter, and the sign test below could then give
  // either result.
  const bool closed = ends.DistanceTo(end->GetMathPoint()) <= resolution;
  const auto atEnds = [&](const ZYLMathPoint& p) { return closed && p.DistanceTo(ends) <= resolution; };
  double tHere = 0, tPoint = 0;
  // The cheap distance tests come first and the two inclusions last, so the curve is searched only
  // for points that are apart and have one parameter. The inclusions also fill tHere and tPoint,
  // which the loop below relies on.
  if (point.DistanceTo(here) <= resolution || atEnds(here) || atEnds(point) ||
      !ZYLSubdIntersectionVertexCouplingParam(edgeCurve, low, high, here, tHere) ||
      !ZYLSubdIntersectionVertexCouplingParam(edgeCurve, low, high, point, tPoint))
    return false;
  for (ZYLSubdIntersectionVertex* farLimit : ZYLSubdIntersectionVertexCouplingFarLimits(limit)) {
    if (farLimit == limit || !farLimit->ReturnPOEC()) continue;
    ZYLMathPoint far;
    farLimit->Retrieve3DPoint(far);
    double tFar = 0;
    // A far limit at the same place as point is the end itself, which is the case handled by the
    // far-end test, and one at the place of here gives no direction along the curve. Both are
    // passed over, and the next far limit is tried.
    if (point.DistanceTo(far) <= resolution || far.DistanceTo(here) <= resolution || atEnds(far) ||
        !ZYLSubdIntersectionVertexCouplingParam(edgeCurve, low, high, far, tFar))
      continue;
    // The product is positive when point lies on the same side of here as the far end. With here
    // at 2 and the far end at 5, a point at 3 gives 1 * 3 and a point at 7 gives 5 * 3, both true,
    // while a point at 1 gives -1 * 3 and is on the free side, so it may still couple.
    if ((tPoint - tHere) * (tFar - tHere) > 0) return true;
  }
  return false;
}

// Returns the squared distance, so callers compare it with a squared tolerance and no root is
// taken. Points 0.003 apart in x and 0.004 in y give 0.000025, which is below 0.0001, the square
// of a tolerance of 0.01.
double ZYLSubdIntersectionVertexCouplingDistance2(ZYLSubdVertex* a, ZYLSubdVertex* b) {
  ZYLMathPoint p, q;
  a->Retrieve3DPoint(p);
  b->Retrieve3DPoint(q);
  const double dx = p.GetX() - q.GetX(), dy = p.GetY() - q.GetY(), dz = p.GetZ() - q.GetZ();
  return dx * dx + dy * dy + dz * dz;
}

// The tolerance of edge's edge curve, at least the resolution.
double ZYLSubdIntersectionVertexCouplingTolerance(ZYLSubdEdge* edge, double resolution) {
  // An edge that is null or carries no edge curve counts as tolerance 0, and the maximum then
  // lifts it to the resolution. A curve with a tolerance tighter than the resolution is lifted in
  // the same way.
  short orientation = 2;
  ZYLEdgeCurve* curve = edge ? edge->RetrieveEdgeCurve(&orientation) : nullptr;
  return std::max(curve ? curve->GetTolerance() : 0.0, resolution);
}

// 1 when the two points are confused on curve within tolerance.
bool ZYLSubdIntersectionVertexCouplingConfused(ZYLPoint* first, ZYLPoint* second, ZYLCurve* curve, double tolerance) {
  // A missing point or curve means not confused rather than an error, because the projection
  // criterion passes points that a vertex may not have been able to supply.
  if (!first || !second || !curve) return false;
  std::unique_ptr<ZYLConfusionPtOnCrvPtOnCrv> confusion(
      CreateConfusion(GetFactory(), first, second, curve, tolerance));
  confusion->Run();
  return confusion->GetConfusion() != 0;
}

// The same test made on a surface: the two points are given by their surface parameters, which
// must both refer to the surface passed, so callers compare the surfaces before they come here.
bool ZYLSubdIntersectionVertexCouplingConfused(const ZYLSurParam& first, const ZYLSurParam& second,
                                               ZYLSurface* surface, double tolerance) {
  std::unique_ptr<ZYLConfusionPtOnCrvPtOnCrv> confusion(
      CreateConfusion(GetFactory(), first, second, surface, tolerance));
  confusion->Run();
  return confusion->GetConfusion() != 0;
}

// The face a cutting vertex lies on: its own answer, else, for an
// intersection vertex on a bounding edge, the face of the edge's loop.
ZYLSubdBoundingFace* ZYLSubdIntersectionVertexCouplingFace(ZYLSubdVertex* vertex) {
  // Null is returned when no face is found, and also when the face found is not a bounding face.
  // The caller needs a bounding face to ask for a common shell, and raises on null.
  ZYLSubdFace* face = vertex->RetrieveFace();
  if (auto* intersection = dynamic_cast<ZYLSubdIntersectionVertex*>(vertex); !face && intersection)
    if (auto* edge = dynamic_cast<ZYLSubdBoundingEdge*>(intersection->RetrieveContainerEdge()))
      face = edge->RetrieveFace();
  return dynamic_cast<ZYLSubdBoundingFace*>(face);
}

// The bounding vertex of end of an edge: its point on edge curve.
ZYLPointOnEdgeCurve* ZYLSubdIntersectionVertexCouplingEnd(ZYLSubdBoundingVertex* end) {
  return end ? end->ReturnPOEC() : nullptr;
}

// The active shell of the parameters put back on every exit.
class ZYLSubdIntersectionVertexCouplingShell {
 public:
  // The active shell is state shared through the global parameters. It is saved on construction
  // and put back by the destructor, so the change stays confined to the guard's scope even when a
  // call inside it throws.
  ZYLSubdIntersectionVertexCouplingShell() : _saved(GetParameters()->GetActiveShell()) {}
  ~ZYLSubdIntersectionVertexCouplingShell() { GetParameters()->SetActiveShell(_saved); }
  // A copy would put the saved shell back a second time, at the end of some other scope, and could
  // overwrite a shell set in between.
  ZYLSubdIntersectionVertexCouplingShell(const ZYLSubdIntersectionVertexCouplingShell&) = delete;
  ZYLSubdIntersectionVertexCouplingShell& operator=(const ZYLSubdIntersectionVertexCouplingShell&) = delete;

 private:
  ZYLCXShell* _saved;
};

}  // namespace

// --- the coupling functions

ZYLSubdBoolean ZYLSubdIntersectionVertex::Coupling(ZYLSubdIntersectionVertex* first, ZYLSubdIntersectionVertex* second,
                                                   ZYLSubdBoundingEdge* firstEdge, ZYLSubdBoundingEdge* secondEdge,
                                                   ZYLSubdEdgeCurveSurfaceData*& data) {
  // Cleared before any exit, so the caller can test data after each answer. It is filled only when
  // the geometric coupling at the end succeeds: an answer of true reached by class, by corner or
  // between two edge curves leaves it null.
  data = nullptr;
  if (!first || !second) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  if (ZYLSubdIntersectionVertexCouplingSameClass(first, second)) return ZYLSubdTrue;
  ZYLSubdVertex *c1 = nullptr, *c2 = nullptr;
  ZYLSurface *s1 = nullptr, *s2 = nullptr;
  ZYLSurParam p1, p2;
  first->RetrieveCuttingInfo(&c1, &s1, &p1);
  second->RetrieveCuttingInfo(&c2, &s2, &p2);
  // Surfaces are compared by address. When they differ, the vertices were cut by different faces,
  // no single surface can carry both, and the question becomes whether the two cutting edges meet
  // there.
  if (s1 != s2) return first->EdgeCurveEdgeCurveCoupling(firstEdge, secondEdge, second, c1, c2);

  // Same surface: both cutting vertices, on faces sharing a shell. Their
  // own cutting vertices may be missing: the end of an intersection edge
  // inside a face holds none, and the geometry decides.
  ZYLCXShell* shell = nullptr;
  ZYLSubdVertex *k1 = nullptr, *k2 = nullptr;
  if (c1 && c2) {
    ZYLSubdBoundingFace* f1 = ZYLSubdIntersectionVertexCouplingFace(c1);
    ZYLSubdBoundingFace* f2 = ZYLSubdIntersectionVertexCouplingFace(c2);
    if (!f1 || !f2) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
    // A zero answer means no common shell. The variable is then reset explicitly because the test
    // below looks at shell alone. It also stays null when either cutting vertex is missing, and
    // both cases end in an answer of false.
    if (f1->RetrieveCommonShell(f2, shell) == 0) shell = nullptr;
    k1 = c1->RetrieveCuttingVertex();
    k2 = c2->RetrieveCuttingVertex();
  }
  if (!shell) {
    if (GetSubdDebug()->GetHomoTable())
      ZYLSubdIntersectionVertexCouplingPrint("EdgeCurveSurfaceCoupling Logique: Shells intersectants differents (",
                                             first, second, ZYLSubdFalse);
    return ZYLSubdFalse;
  }
  auto* i1 = dynamic_cast<ZYLSubdIntersectionVertex*>(k1);
  auto* i2 = dynamic_cast<ZYLSubdIntersectionVertex*>(k2);
  bool coupled = false;
  // The logical decision is tried on two levels: first the two vertices themselves at corners of
  // their own edges, then the vertices cutting their cutters. At either level both must stand at a
  // concrete vertex. If one is at a corner and the other is inside an edge, neither level applies
  // and the geometry decides.
  if (first->IsFullInVertex() == ZYLSubdTrue && second->IsFullInVertex() == ZYLSubdTrue) {
    ZYLCXCell* a = ZYLSubdIntersectionVertexCouplingContainerClass(first);
    coupled = a && a == ZYLSubdIntersectionVertexCouplingContainerClass(second);
  } else if (i1 && i2 && i1->IsFullInVertex() == ZYLSubdTrue && i2->IsFullInVertex() == ZYLSubdTrue) {
    ZYLCXCell* a = ZYLSubdIntersectionVertexCouplingContainerClass(i1);
    coupled = a && a == ZYLSubdIntersectionVertexCouplingContainerClass(i2);
  } else {
    return first->EdgeCurveSurfaceCoupling(second, s1, p1, p2, firstEdge, secondEdge, &data);
  }
  // Two different corners are a final refusal: the geometry is not asked, even if the corners are
  // closer together than the resolution. A corner without a concrete cell is refused too.
  if (!coupled) return ZYLSubdFalse;
  ZYLSubdIntersectionVertexCouplingPrint("EdgeCurveSurfaceCoupling Logique (", first, second, ZYLSubdTrue);
  return ZYLSubdTrue;
}

// Decides by making the reports rather than by measuring first: each vertex is reported on the
// receiving edge of the pair, the reports are judged, and they are then either built into the
// structure or taken away again. The reports already present are noted beforehand, since that is
// the only way to tell them from those made here.
ZYLSubdBoolean ZYLSubdIntersectionVertex::SimpleCoupling(ZYLSubdIntersectionVertex* first,
                                                         ZYLSubdIntersectionVertex* second,
                                                         ZYLSubdBoundingEdge* firstEdge,
                                                         ZYLSubdBoundingEdge* secondEdge,
                                                         ZYLSubdEdgeCurveSurfaceData*& data) {
  data = nullptr;
  if (!first || !second) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  if (ZYLSubdIntersectionVertexCouplingSameClass(first, second)) return ZYLSubdTrue;
  ZYLSubdBoundingEdge* r1 = first->RetrieveAdequatReceiver(firstEdge, secondEdge);
  ZYLSubdBoundingEdge* r2 = second->RetrieveAdequatReceiver(firstEdge, secondEdge);
  if (!r1 || !r2) ZYLSubdIntersectionVertexCouplingReportRaise(ZYLSubdErrAbort, __LINE__);
  // Must be read before TwinReport, which can hand back an existing report as n1 or n2. Read
  // afterwards, a new report would look like an old one and the cleanup below would leave it in
  // place.
  ZYLSubdIntersectionVertex* previous1 = first->GetReport(r1);
  ZYLSubdIntersectionVertex* previous2 = second->GetReport(r2);
  ZYLSubdArrayIntersectionVertexP made;
  ZYLSubdIntersectionVertex *n1 = nullptr, *n2 = nullptr;
  first->TwinReport(second, firstEdge, secondEdge, &made, &n1, &n2);
  if (!n1 || !n2) ZYLSubdIntersectionVertexCouplingReportRaise(ZYLSubdIntersectionVertexCouplingProjectionError, __LINE__);
  ZYLSubdBoolean needed = ZYLSubdUnset;
  if (first->ReportValidity(firstEdge, second, n1, n2, &needed) == ZYLSubdFalse) {
    first->CreateReportStructure(second, n1, n2, previous1, previous2);
    return ZYLSubdTrue;
  }
  for (ZYLSubdIntersectionVertex* reported : {n1, n2})
    if (reported != previous1 && reported != previous2) {
      // A report that existed before the call belongs to the structure and is kept. A new one is
      // isolated first, so that its neighbours no longer refer to it, and only then deleted.
      reported->Isolate();
      delete reported;
    }
  return ZYLSubdFalse;
}

// A lighter test than the static Coupling, for the joining of wires: it makes no data record and
// looks at neither shells nor confusion limits. On one surface it compares corners where it can
// and surface parameters otherwise, and on two surfaces it uses the edge-curve test.
ZYLSubdBoolean ZYLSubdIntersectionVertex::WireCoupling(ZYLSubdBoundingEdge* first, ZYLSubdBoundingEdge* second,
                                                       ZYLSubdIntersectionVertex* other) {
  if (!other) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  if (ZYLSubdIntersectionVertexCouplingSameClass(this, other)) return ZYLSubdTrue;
  ZYLSubdVertex *c1 = nullptr, *c2 = nullptr;
  ZYLSurface *s1 = nullptr, *s2 = nullptr;
  ZYLSurParam p1, p2;
  RetrieveCuttingInfo(&c1, &s1, &p1);
  other->RetrieveCuttingInfo(&c2, &s2, &p2);
  // Checked before the surfaces are compared, so a vertex that comes from a point solution and has
  // no cutting vertex raises here, even when both surfaces are the same.
  if (!c1 || !c2) ZYLSubdIntersectionVertexCouplingReportRaise(ZYLSubdErrAbort, __LINE__);
  if (s1 != s2) return EdgeCurveEdgeCurveCoupling(first, second, other, c1, c2);
  auto* k1 = dynamic_cast<ZYLSubdIntersectionVertex*>(c1->RetrieveCuttingVertex());
  auto* k2 = dynamic_cast<ZYLSubdIntersectionVertex*>(c2->RetrieveCuttingVertex());
  // Corners take precedence over distance: once both cutters stand at concrete vertices, the cell
  // comparison is the answer and the parameters are not measured.
  if (k1 && k2 && k1->IsFullInVertex() == ZYLSubdTrue && k2->IsFullInVertex() == ZYLSubdTrue) {
    ZYLCXCell* a = ZYLSubdIntersectionVertexCouplingContainerClass(k1);
    return a && a == ZYLSubdIntersectionVertexCouplingContainerClass(k2) ? ZYLSubdTrue : ZYLSubdFalse;
  }
  return ZYLSubdIntersectionVertexCouplingConfused(p1, p2, s1, GetFactory()->GetResolution()) ? ZYLSubdTrue
                                                                                              : ZYLSubdFalse;
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::Coupling(ZYLSubdBoundingEdge* first, ZYLSubdBoundingEdge* second) {
  // The two null tests are equal when the vertex has both neighbours or neither. Only a vertex
  // with exactly one of them is an open end that can be coupled, and not when that end belongs to
  // a confused edge.
  if ((_left != nullptr) == (_right != nullptr) || ZYLSubdEndsConfusedEdge(this)) return ZYLSubdFalse;
  ZYLSubdVertex* cutting = nullptr;
  ZYLSurface* surface = nullptr;
  ZYLSurParam param;
  RetrieveCuttingInfo(&cutting, &surface, &param);
  return EdgeCurveSurfaceCoupling(surface, param, first, second);
}

// The surface parameters are not used: the points reach the platform's operator as points on edge
// curves. The tests before the operator can only refuse, and they stand in order of cost, so a
// pair that comes through them is decided by the operator alone.
ZYLSubdBoolean ZYLSubdIntersectionVertex::EdgeCurveSurfaceCoupling(ZYLSubdIntersectionVertex* other,
                                                                   ZYLSurface* surface, const ZYLSurParam&,
                                                                   const ZYLSurParam&, ZYLSubdBoundingEdge* first,
                                                                   ZYLSubdBoundingEdge* second,
                                                                   ZYLSubdEdgeCurveSurfaceData** data) {
  if (!other || !first || !second || !surface) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  if (data) *data = nullptr;
  // 1. The edge curve of first, its ends and both p-curves.
  short orientation = 2;
  ZYLEdgeCurve* edgeCurve = first->RetrieveEdgeCurve(&orientation);
  ZYLPointOnEdgeCurve* start = ZYLSubdIntersectionVertexCouplingEnd(first->GetStart());
  ZYLPointOnEdgeCurve* end = ZYLSubdIntersectionVertexCouplingEnd(first->GetEnd());
  // 2. Both references on (first, second).
  ZYLSubdBoundingEdge *r1 = nullptr, *r2 = nullptr;
  ZYLPointOnEdgeCurve *q1 = nullptr, *q2 = nullptr;
  ZYLSubdLocationOnSupport l1 = ZYLSubdLocationNoGeometry, l2 = ZYLSubdLocationNoGeometry;
  RetrieveAdequatReference(first, second, &r1, &q1, &l1);
  other->RetrieveAdequatReference(first, second, &r2, &q2, &l2);
  // 3. Two point solutions of one edge do not couple.
  ZYLSubdBoolean answer = ZYLSubdFalse;
  // r1 is tested for null as well, since two vertices without a reference edge would otherwise
  // pass as lying on the same one.
  if (r1 && r1 == r2 && IsPointSolution() == ZYLSubdTrue && other->IsPointSolution() == ZYLSubdTrue) {
    ZYLSubdIntersectionVertexCouplingPrint("EdgeCurveSurfaceCoupling (", this, other, answer);
    return answer;
  }
  const ZYLSubdBoolean mine = LimitsConfusion(), its = other->LimitsConfusion();
  // The operator takes one confusion point at most. Two vertices that both limit a confusion
  // therefore cannot be put to it, and this is treated as an error rather than as a refusal.
  if (mine == ZYLSubdTrue && its == ZYLSubdTrue) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  if (!edgeCurve || !start || !end || !q1) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  // The vertex limiting a confusion and one standing for the confusion's
  // far end are its two ends, even where the edge curve runs on the
  // surface all the way between them.
  if ((mine == ZYLSubdTrue && ZYLSubdIntersectionVertexCouplingAtFarEnd(this, other)) ||
      (its == ZYLSubdTrue && ZYLSubdIntersectionVertexCouplingAtFarEnd(other, this))) {
    ZYLSubdIntersectionVertexCouplingPrint("EdgeCurveSurfaceCoupling (", this, other, answer);
    return answer;
  }
  // Nor with a vertex inside the confusion it limits or past its far end.
  if ((mine == ZYLSubdTrue && ZYLSubdIntersectionVertexCouplingAlongConfusion(this, other, edgeCurve, start, end)) ||
      (its == ZYLSubdTrue && ZYLSubdIntersectionVertexCouplingAlongConfusion(other, this, edgeCurve, start, end))) {
    ZYLSubdIntersectionVertexCouplingPrint("EdgeCurveSurfaceCoupling (", this, other, answer);
    return answer;
  }
  // 4. The platform's coupling of the edge curve with the surface.
  std::unique_ptr<ZYLCouplingEdgeCrvSur> coupling(new ZYLCouplingEdgeCrvSur(
      GetFactory(), edgeCurve, start, end, first->RetrievePCurve(), second->RetrievePCurve(), surface));
  // q1 and q2 are each given with the p-curve of their own reference edge, which may be first or
  // second. The same two pointers are used again below to find their images on the merged curve,
  // so they must not be replaced in between.
  coupling->SetInputData(q1, r1 ? r1->RetrievePCurve() : nullptr, nullptr, q2, r2 ? r2->RetrievePCurve() : nullptr,
                         nullptr);
  // Has to be set before Run. At most one branch can apply because the case of two limits was
  // raised above.
  if (mine == ZYLSubdTrue)
    coupling->SetConfusionPoint(q1);
  else if (its == ZYLSubdTrue)
    coupling->SetConfusionPoint(q2);
  coupling->Run();
  // 5. A coupling gives the pair's record, with the merged curve's data.
  if (coupling->GetCoupling()) {
    ZYLEdgeCurve* merged = nullptr;
    ZYLPCurve* onSurface = nullptr;
    coupling->GetMergedCurve(merged, onSurface);
    // Held by a unique_ptr while it is being filled, so that an exception from the calls below
    // frees it. The pair is recorded in the order this, other, and the points numbered 1 and 2
    // follow that order.
    auto record = std::make_unique<ZYLSubdEdgeCurveSurfaceData>(this, other);
    // The operator may answer with a curve that is not a merged curve. The pair still couples, and
    // the record then carries the two vertices without curve data, which its readers must allow
    // for.
    if (auto* curve = dynamic_cast<ZYLMergedCurve*>(merged)) {
      record->SetMC(curve);
      record->SetPCOnSurface(onSurface);
      record->SetPOEC1OnMC(coupling->GetCorrespondingPOEC(q1));
      record->SetPOEC2OnMC(coupling->GetCorrespondingPOEC(q2));
    }
    // Ownership passes to the caller with release. A caller that gave no place for the record
    // still gets the answer, and the record is destroyed at the end of this block.
    if (data) *data = record.release();
    answer = ZYLSubdTrue;
  }
  // 6.
  ZYLSubdIntersectionVertexCouplingPrint("EdgeCurveSurfaceCoupling (", this, other, answer);
  return answer;
}

// The test of one vertex alone has three answers: undetermined when the operator finds no
// coupling, true when the point it chose is this vertex's own, and false when the coupling exists
// but holds at another point.
ZYLSubdBoolean ZYLSubdIntersectionVertex::EdgeCurveSurfaceCoupling(ZYLSurface* surface, const ZYLSurParam&,
                                                                   ZYLSubdBoundingEdge* first,
                                                                   ZYLSubdBoundingEdge* second) {
  if (!first || !second || !surface) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  short orientation = 2;
  ZYLEdgeCurve* edgeCurve = first->RetrieveEdgeCurve(&orientation);
  ZYLPointOnEdgeCurve* start = ZYLSubdIntersectionVertexCouplingEnd(first->GetStart());
  ZYLPointOnEdgeCurve* end = ZYLSubdIntersectionVertexCouplingEnd(first->GetEnd());
  ZYLPointOnEdgeCurve* point = ReturnPOEC();
  if (!edgeCurve || !start || !end || !point) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  // The first p-curve is that of the vertex, not of the edge first, unlike the test of two
  // vertices. It is the same p-curve that is given with the point below.
  std::unique_ptr<ZYLCouplingEdgeCrvSur> coupling(new ZYLCouplingEdgeCrvSur(
      GetFactory(), edgeCurve, start, end, RetrievePCurve(), second->RetrievePCurve(), surface));
  coupling->SetInputData(point, RetrievePCurve(), nullptr);
  coupling->Run();
  if (!coupling->GetCoupling()) return ZYLSubdUndetermined;
  // The points are compared by address, not by position: a different point object at the same
  // place counts as another point.
  return coupling->GetOutputPOEC() == point ? ZYLSubdTrue : ZYLSubdFalse;
}

// Works from the most certain evidence to the least. If both cutters are themselves cut on edges
// or corners, their concrete cells decide first, then distance, then projection. If that
// information is missing, only the distance between the two vertices remains. The tolerance is
// kept in a variable outside the branches because the print at the end shows the one last used.
ZYLSubdBoolean ZYLSubdIntersectionVertex::EdgeCurveEdgeCurveCoupling(ZYLSubdBoundingEdge* first,
                                                                     ZYLSubdBoundingEdge* second,
                                                                     ZYLSubdIntersectionVertex* other,
                                                                     ZYLSubdVertex* firstCutting,
                                                                     ZYLSubdVertex* secondCutting) {
  if (!other) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  const double resolution = GetFactory()->GetResolution();
  double tolerance = resolution;
  ZYLSubdBoolean answer = ZYLSubdFalse;
  if (firstCutting && secondCutting) {
    auto* k1 = dynamic_cast<ZYLSubdIntersectionVertex*>(firstCutting->RetrieveCuttingVertex());
    auto* k2 = dynamic_cast<ZYLSubdIntersectionVertex*>(secondCutting->RetrieveCuttingVertex());
    // Dimension 2 is a cutter inside a face, which has no container edge to compare. Such a pair
    // goes to the plain distance test further down.
    if (k1 && k2 && k1->GetContainerDimension() != 2 && k2->GetContainerDimension() != 2) {
      // 1. The container edges and the vertices standing for them.
      const ZYLSubdBoolean in1 = k1->IsFullInVertex(), in2 = k2->IsFullInVertex();
      ZYLSubdEdge *e1 = nullptr, *e2 = nullptr;
      ZYLSubdIntersectionVertex *a1 = k1, *a2 = k2;
      // A vertex a corner report made is isolated and deleted on every exit
      // (one that cannot be isolated is left alone rather than deleted
      // while others still name it).
      std::unique_ptr<ZYLSubdIntersectionVertex> made;
      // Declared after made, so it is destroyed before it: the vertex is isolated while it still
      // exists, and the unique_ptr deletes it afterwards. If Isolate throws, the pointer is
      // released, and nothing escapes from the destructor.
      struct Made {
        std::unique_ptr<ZYLSubdIntersectionVertex>& held;
        ~Made() {
          if (!held) return;
          try {
            held->Isolate();
          } catch (...) {
            (void)held.release();
          }
        }
      } const isolate{made};
      // For a cutter at a corner, finds which edge at that corner matches the container edge of
      // the other cutter. If this yields a new vertex on that edge, it is kept in made and
      // replaces the corner vertex in a, so the projection test below works with a vertex lying on
      // the edge found.
      const auto corner = [&made](ZYLSubdIntersectionVertex* k, ZYLSubdEdge* edge, ZYLSubdIntersectionVertex*& a) {
        auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(edge);
        if (!bounding) return static_cast<ZYLSubdEdge*>(nullptr);
        ZYLSubdIntersectionVertex* reported = nullptr;
        ZYLSubdEdge* found = k->RetrieveContainerEdgeInCorner(bounding, &reported);
        // A reported vertex equal to k is the caller's own and must not go into made, which would
        // delete it on exit.
        if (reported && reported != k) {
          made.reset(reported);
          a = reported;
        }
        return found;
      };
      if (in1 == ZYLSubdFalse && in2 == ZYLSubdFalse) {
        e1 = k1->RetrieveContainerEdge();
        e2 = k2->RetrieveContainerEdge();
      } else if (in1 == ZYLSubdTrue && in2 == ZYLSubdFalse) {
        // The edge of the inner cutter has to be known first, because the search at the corner
        // starts from it. The branch after this one does the same with the roles exchanged.
        e2 = k2->RetrieveContainerEdge();
        e1 = corner(k1, e2, a1);
      } else if (in1 == ZYLSubdFalse && in2 == ZYLSubdTrue) {
        e1 = k1->RetrieveContainerEdge();
        e2 = corner(k2, e1, a2);
      } else if (in1 == ZYLSubdTrue && in2 == ZYLSubdTrue) {
        ZYLCXCell* a = ZYLSubdIntersectionVertexCouplingContainerClass(k1);
        ZYLCXCell* b = ZYLSubdIntersectionVertexCouplingContainerClass(k2);
        if (!k1->GetContainer() || !k2->GetContainer()) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
        answer = a && a == b ? ZYLSubdTrue : ZYLSubdFalse;
        ZYLSubdIntersectionVertexCouplingPrint("EdgeCurveEdgeCurveCoupling Logique (", this, other, answer);
        return answer;
      } else {
        ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
      }
      // 2. Both container edges, of one concrete edge.
      if (!e1 || !e2) {
        answer = ZYLSubdFalse;
      } else {
        if (!e1->GetClass() || !e2->GetClass()) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
        // Occurrences are compared through their concrete edge, so two different occurrences of
        // one edge are accepted. Different concrete edges end the matter here, however near the
        // cutters are to each other.
        if (e1->GetClass() != e2->GetClass()) {
          answer = ZYLSubdFalse;
        } else {
          // 3, 4. Within the larger tolerance, or projected onto a curve.
          // A cutting vertex on a bounding vertex has no point of its own:
          // the intersection vertex it stands for (k1, k2) carries it, and
          // an intersection vertex stands for itself.
          tolerance = std::max(ZYLSubdIntersectionVertexCouplingTolerance(first, resolution),
                               ZYLSubdIntersectionVertexCouplingTolerance(e1, resolution));
          // Strictly less: two cutters exactly one tolerance apart go on to the projection tests
          // instead of being accepted here.
          if (ZYLSubdIntersectionVertexCouplingDistance2(k1, k2) < tolerance * tolerance) {
            answer = ZYLSubdTrue;
          } else {
            auto* b1 = dynamic_cast<ZYLSubdBoundingEdge*>(e1);
            auto* b2 = dynamic_cast<ZYLSubdBoundingEdge*>(e2);
            // Projection is tried first between the cutters, on their container edges, and then
            // between the two vertices themselves, on first and second. One success is enough, and
            // the second test runs only when the first has refused.
            answer = (b1 && b2) ? a1->ProjectionCouplingCriterion(a2, b1, b2, tolerance) : ZYLSubdFalse;
            if (answer == ZYLSubdFalse) answer = ProjectionCouplingCriterion(other, first, second, tolerance);
          }
        }
      }
    } else {
      // No edge links the cutters here, so the edge tolerances are left out and the vertices must
      // agree within the bare resolution.
      answer = ZYLSubdIntersectionVertexCouplingDistance2(this, other) < resolution * resolution ? ZYLSubdTrue
                                                                                                 : ZYLSubdFalse;
    }
  } else {
    tolerance = ZYLSubdIntersectionVertexCouplingTolerance(first, resolution);
    answer =
        ZYLSubdIntersectionVertexCouplingDistance2(this, other) < tolerance * tolerance ? ZYLSubdTrue : ZYLSubdFalse;
  }
  if (GetSubdDebug()->GetHomoTable()) {
    ZYLKRNOutput::GetStandardOutput() << "EdgeCurveEdgeCurveCoupling avec Tol = " << tolerance << " ("
                                      << static_cast<const void*>(this) << " ["
                                      << ZYLSubdIntersectionVertexCouplingTag(this) << "] / "
                                      << static_cast<const void*>(other) << " ["
                                      << ZYLSubdIntersectionVertexCouplingTag(other) << "]) = " << answer << "\n";
  }
  return answer;
}

// Two vertices couple by projection if their reference points are confused on the support curve of
// at least one of the two edges. It is called both for the vertices under test and for their
// cutters, with the matching pair of edges each time.
ZYLSubdBoolean ZYLSubdIntersectionVertex::ProjectionCouplingCriterion(ZYLSubdIntersectionVertex* other,
                                                                      ZYLSubdBoundingEdge* first,
                                                                      ZYLSubdBoundingEdge* second, double tolerance) {
  if (!other) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  if (ZYLSubdIntersectionVertexCouplingSameClass(this, other)) return ZYLSubdTrue;
  ZYLSubdBoundingEdge* r1 = RetrieveAdequatReceiver(first, second);
  ZYLSubdBoundingEdge* r2 = other->RetrieveAdequatReceiver(first, second);
  if (!r1 || !r2) ZYLSubdIntersectionVertexCouplingReportRaise(ZYLSubdErrAbort, __LINE__);
  // Two vertices received by the same edge have no second edge to be projected onto, so the
  // criterion does not hold for them.
  if (r1 == r2) return ZYLSubdFalse;
  ZYLSubdBoundingEdge *e1 = nullptr, *e2 = nullptr;
  ZYLPointOnEdgeCurve *q1 = nullptr, *q2 = nullptr;
  ZYLSubdLocationOnSupport l1 = ZYLSubdLocationNoGeometry, l2 = ZYLSubdLocationNoGeometry;
  RetrieveAdequatReference(first, second, &e1, &q1, &l1);
  other->RetrieveAdequatReference(first, second, &e2, &q2, &l2);
  // Trying both curves makes the answer independent of which of the two edges bends away: a
  // projection can succeed on one curve and fail on the other.
  for (ZYLSubdBoundingEdge* edge : {first, second})
    if (edge && ZYLSubdIntersectionVertexCouplingConfused(q1, q2, edge->GetSupportCurve(), tolerance))
      return ZYLSubdTrue;
  return ZYLSubdFalse;
}

// Gives the cutter, the surface and the parameters on it, from the first source that exists: the
// linked intersector, then the twin intersector, then the point solution. The last has no vertex,
// so *cutting is null on return while the surface is set, and callers must test it before use.
void ZYLSubdIntersectionVertex::RetrieveCuttingInfo(ZYLSubdVertex** cutting, ZYLSurface** surface,
                                                    ZYLSurParam* param) {
  if (!cutting || !surface || !param) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  *surface = nullptr;
  ZYLSubdVertex* holder = _inter;
  if (!holder) holder = RetrieveTwinIntersector();
  *cutting = holder;
  if (holder) {
    *surface = holder->RetrieveSurface();
    holder->EvaluateUV(*param);
    return;
  }
  // Reached when there is no intersector at all. A vertex without a point solution either has no
  // surface to report, so this is an error and not an empty result.
  if (!_pointSolution) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  *surface = _pointSolution->GetSurface();
  *param = *_pointSolution->GetParam();
}

// --- the pairwise tests

ZYLSubdBoolean ZYLSubdIntersectionVertex::OrientationCriterion(ZYLSubdIntersectionVertex* other) {
  if (!other) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  // 1.
  if (ZYLSubdIntersectionVertexCouplingSameClass(this, other)) return ZYLSubdTrue;
  // A vertex with an intersection edge on both sides is already joined and leaves no open end
  // whose direction could conflict.
  if ((_left && _right) || (other->_left && other->_right)) return ZYLSubdTrue;
  // 2. Both intersection edges and their twins.
  auto* i1 = dynamic_cast<ZYLSubdIntersectionEdge*>(RetrieveIntersectionEdge());
  auto* i2 = dynamic_cast<ZYLSubdIntersectionEdge*>(other->RetrieveIntersectionEdge());
  // Up to the sign comparison, true means that nothing speaks against the pair, not that agreement
  // was shown. Each piece of information missing along the way ends the test with that answer, and
  // false comes only from two known signs that differ.
  if (!i1 || !i2) return ZYLSubdTrue;
  ZYLSubdIntersectionEdge* j1 = i1->GetInter();
  ZYLSubdIntersectionEdge* j2 = i2->GetInter();
  // 3. The geometric signs.
  const int g1 = ZYLSubdConvertGeometricSign(i1->GetGeometricSign());
  const int g2 = ZYLSubdConvertGeometricSign(i2->GetGeometricSign());
  if (g1 == 0 || g2 == 0) return ZYLSubdTrue;
  // 4. The twins' container faces must be one face.
  ZYLSubdFace* face = j1 ? j1->RetrieveContainerFace(nullptr) : nullptr;
  // j1 needs no test of its own: face is null when j1 is null, so passing this line proves both
  // twins exist, and they are used without checks further down.
  if (!face || !j2 || j2->RetrieveContainerFace(nullptr) != face) return ZYLSubdTrue;
  ZYLSubdFace* f1 = i1->RetrieveContainerFace(nullptr);
  ZYLSubdFace* f2 = i2->RetrieveContainerFace(nullptr);
  if (!f1 || !f2) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  const int h1 = f1->RetrieveOriVsMaterial();
  const int h2 = f2->RetrieveOriVsMaterial();
  int h3 = ZYLSubdUnset;
  {
    // The orientation of the common face against the material is read with the active shell set to
    // the one it bounds, when exactly one side has a shell. With a shell on both sides or on
    // neither, the shell already active is kept. The inner block ends before h3 is used, and the
    // earlier shell is back by then.
    const ZYLSubdIntersectionVertexCouplingShell restore;
    ZYLCXShell *left = nullptr, *right = nullptr;
    face->RetrieveShells(left, right);
    if ((left != nullptr) != (right != nullptr)) GetParameters()->SetActiveShell(left ? left : right);
    h3 = face->RetrieveOriVsMaterial();
  }
  // 5. The orientations against the edges.
  const int o = ZYLSubdOrientationProduct(RetrieveOriVsEdge(), other->RetrieveOriVsEdge());
  // 6. Both twin intersectors at an intersection vertex.
  ZYLSubdBoundingVertex* t1 = RetrieveTwinIntersector();
  ZYLSubdBoundingVertex* t2 = other->RetrieveTwinIntersector();
  if (t1 && t2 && t1->RetrieveInter() && t2->RetrieveInter()) return ZYLSubdTrue;
  // 7.
  int p = ZYLSubdOrientationProduct(ZYLSubdOrientationProduct(g1, h1), h3);
  int q = ZYLSubdOrientationProduct(ZYLSubdOrientationProduct(g2, h2), h3);
  // An edge confused with another takes its sign through that confusion, so the relative
  // orientation is multiplied in. The first vertex's edge and its twin act on p, the second
  // vertex's on q.
  if (i1->GetConfusedEdge()) p = ZYLSubdOrientationProduct(p, i1->RetrieveConfusionRelativeOri());
  if (j1->GetConfusedEdge()) p = ZYLSubdOrientationProduct(p, j1->RetrieveConfusionRelativeOri());
  if (i2->GetConfusedEdge()) q = ZYLSubdOrientationProduct(q, i2->RetrieveConfusionRelativeOri());
  if (j2->GetConfusedEdge()) q = ZYLSubdOrientationProduct(q, j2->RetrieveConfusionRelativeOri());
  // Two vertices with the same orientation against their edges are expected to have opposite
  // signs, so q is turned over before the comparison. With p = 1 and q = -1, q becomes 1 and the
  // pair agrees; without the turn the same values would be refused. An unset q is left alone so
  // that the check below still recognises it.
  if (o == ZYLSubdTrue && q != ZYLSubdUnset) q = -q;
  // 8.
  if (p == ZYLSubdUnset || q == ZYLSubdUnset || p == 0 || q == 0)
    ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  const ZYLSubdBoolean answer = p == q ? ZYLSubdTrue : ZYLSubdFalse;
  // 9.
  if (answer == ZYLSubdFalse && GetSubdDebug()->GetCheck()) {
    ZYLMathPoint a, b;
    Retrieve3DPoint(a);
    other->Retrieve3DPoint(b);
    if (ZYLSubdIntersectionVertexCouplingDistance2(this, other) <
        GetFactory()->GetResolution() * GetFactory()->GetResolution()) {
      ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
      out << " **************** Critere d'orientation ****************" << "\n";
      out << " IV " << a.GetX() << " " << a.GetY() << " " << a.GetZ() << " incompatible avec IV " << b.GetX() << " "
          << b.GetY() << " " << b.GetZ() << "\n" << "\n";
    }
  }
  return answer;
}

ZYLSubdBoolean ZYLSubdIntersectionVertex::IsConfused(ZYLSubdIntersectionVertex* other) {
  if (!other) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  const double resolution = GetFactory()->GetResolution();
  // 1. Points on surface.
  ZYLPointOnSurface* mine = ReturnPOS();
  ZYLPointOnSurface* its = other->ReturnPOS();
  if (mine) {
    // Points on different surfaces are not compared in space: they count as not confused, wherever
    // they lie.
    if (!its || its->GetSurface() != mine->GetSurface()) return ZYLSubdFalse;
    return ZYLSubdIntersectionVertexCouplingConfused(mine->GetParam(), its->GetParam(), mine->GetSurface(), resolution)
               ? ZYLSubdTrue
               : ZYLSubdFalse;
  }
  // One vertex on a surface and the other on an edge curve are never confused by this test,
  // whichever of the two is asked.
  if (its) return ZYLSubdFalse;
  // 2. Points on edge curves.
  ZYLSubdEdge* a = RetrieveAssociatedEdge();
  ZYLSubdEdge* b = other->RetrieveAssociatedEdge();
  if (a != b) {
    // On two different edges, only corners can coincide. The test is then topological: other must
    // sit on the bounding vertex adjacent to this one's container within the edge domain, and no
    // distance is measured.
    if (IsFullInVertex() != ZYLSubdTrue || other->IsFullInVertex() != ZYLSubdTrue) return ZYLSubdFalse;
    auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(_container);
    ZYLSubdBoundingVertex* adjacent = bounding ? bounding->GetAdjacentVertexInEdgeDomain() : nullptr;
    return adjacent && other->GetContainer() == adjacent ? ZYLSubdTrue : ZYLSubdFalse;
  }
  ZYLCurve* curve = a ? a->GetSupportCurve() : nullptr;
  if (!curve) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  return ZYLSubdIntersectionVertexCouplingConfused(ReturnPOEC(), other->ReturnPOEC(), curve, resolution)
             ? ZYLSubdTrue
             : ZYLSubdFalse;
}

// Looks for a neighbour of this vertex, first or second, with which it is confused. *confused is
// set only when such a neighbour is found by computation: if the vertex is itself one of the two,
// the answer is true and *confused stays null, so a caller must not take true as proof of a
// pointer.
ZYLSubdBoolean ZYLSubdIntersectionVertex::IsConfusedWith(ZYLSubdIntersectionVertex* first,
                                                         ZYLSubdIntersectionVertex* second,
                                                         ZYLSubdIntersectionVertex** confused) {
  if (!confused) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  *confused = nullptr;
  // Null and corner vertices are both left out by this filter, which lets callers pass an absent
  // neighbour. If neither candidate passes, the answer is false.
  const auto inside = [](ZYLSubdIntersectionVertex* vertex) {
    return vertex && vertex->IsFullInVertex() == ZYLSubdFalse;
  };
  if ((this == first && inside(first)) || (this == second && inside(second))) return ZYLSubdTrue;
  ZYLSubdBoolean answer = ZYLSubdFalse;
  for (ZYLSubdIntersectionVertex* candidate : {first, second}) {
    if (!inside(candidate)) continue;
    answer = ComputeOneSideConfusion(candidate);
    if (answer == ZYLSubdTrue) {
      *confused = candidate;
      return ZYLSubdTrue;
    }
    // An answer that is neither true nor false is not passed on to the caller, who would have to
    // choose between keeping and merging without a basis.
    if (answer != ZYLSubdFalse) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  }
  return answer;
}

// A vertex at a corner is preferred over one inside an edge, since the corner ties it to a
// concrete vertex. With both or neither at a corner, this is kept, so the result depends on which
// vertex the method is called on.
ZYLSubdIntersectionVertex* ZYLSubdIntersectionVertex::FindBestToKeep(ZYLSubdIntersectionVertex* other) {
  if (!other) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  const bool mine = IsFullInVertex() == ZYLSubdTrue;
  const bool its = other->IsFullInVertex() == ZYLSubdTrue;
  if (mine && its) {
    ZYLCXCell* a = ZYLSubdIntersectionVertexCouplingContainerClass(this);
    // Two vertices at different corners can never be merged into one, so being asked to choose
    // between them is an error in the calling code.
    if (!a || a != ZYLSubdIntersectionVertexCouplingContainerClass(other))
      ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
    return this;
  }
  return (!mine && its) ? other : this;
}

// Returns the edge on which both vertices lie, or null. Each vertex contributes up to two edges,
// so a corner vertex can share an edge with its neighbour on either side of the corner. A vertex
// inside a face has dimension 2 and raises.
ZYLSubdEdge* ZYLSubdIntersectionVertex::HasSameContainerEdge(ZYLSubdIntersectionVertex* other) {
  if (!other || !_container || !other->_container) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  // The edges a vertex lies on: its container edge, or the edges of its
  // bounding vertex and of that vertex's adjacent vertex.
  const auto edgesOf = [](ZYLSubdIntersectionVertex* vertex, ZYLSubdEdge* (&edges)[2]) {
    // Both slots are cleared because a vertex inside an edge fills only the first, and an adjacent
    // vertex may be missing. The search below then skips or fails to match the empty ones.
    edges[0] = edges[1] = nullptr;
    if (vertex->_containerDimension == 1) {
      edges[0] = dynamic_cast<ZYLSubdEdge*>(vertex->_container);
    } else if (vertex->_containerDimension == 0) {
      auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(vertex->_container);
      if (!bounding) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
      edges[0] = bounding->GetEdge();
      if (ZYLSubdBoundingVertex* adjacent = bounding->GetAdjacentVertex()) edges[1] = adjacent->GetEdge();
    } else {
      ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
    }
  };
  ZYLSubdEdge* mine[2];
  ZYLSubdEdge* its[2];
  edgesOf(this, mine);
  edgesOf(other, its);
  // The null test on edge matters: without it, an empty slot on each side would compare equal and
  // end the search early with null. The edge of the vertex itself is tried before that of the
  // adjacent vertex.
  for (ZYLSubdEdge* edge : mine)
    if (edge && (edge == its[0] || edge == its[1])) return edge;
  return nullptr;
}

// Answers with the point solution to use for the pair, or null when neither vertex is one or when
// the two do not refer to the same edge. If both are point solutions, this is taken in preference
// to other.
ZYLSubdIntersectionVertex* ZYLSubdIntersectionVertex::AdmissiblePointSolution(ZYLSubdIntersectionVertex* other,
                                                                              ZYLSubdBoundingEdge* first,
                                                                              ZYLSubdBoundingEdge* second) {
  if (!other) ZYLSubdIntersectionVertexCouplingRaise(ZYLSubdErrAbort, __LINE__);
  const bool mine = IsPointSolution() == ZYLSubdTrue;
  const bool its = other->IsPointSolution() == ZYLSubdTrue;
  if (!mine && !its) return nullptr;
  ZYLSubdBoundingEdge *r1 = nullptr, *r2 = nullptr;
  ZYLPointOnEdgeCurve *q1 = nullptr, *q2 = nullptr;
  ZYLSubdLocationOnSupport l1 = ZYLSubdLocationNoGeometry, l2 = ZYLSubdLocationNoGeometry;
  RetrieveAdequatReference(first, second, &r1, &q1, &l1);
  other->RetrieveAdequatReference(first, second, &r2, &q2, &l2);
  // One missing reference is enough for null: either r1 itself is null, or a null r2 differs from
  // it.
  if (!r1 || r1 != r2) return nullptr;
  return mine ? this : other;
}
