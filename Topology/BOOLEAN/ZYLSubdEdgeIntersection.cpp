// Edge against edge: the double dispatch of IntersectGeometry, the box
// filters, the crossings of two p-curves of one surface (or of two edge
// curves in space) made into linked intersection vertices, the search of
// the points where an asker already meets this edge, and the checking
// variant that tells whether two edges meet anywhere but at known points.
//
// Known points are matched within the resolution, not by identity: the
// operators make new points on every call, so identity would take every
// shared end for a new intersection. The support search keeps the cells
// it has seen, so a cyclic support relation ends.
#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLInclusion.h"
#include "ZYLIntersectionEdgeCrvEdgeCrv.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeOwnCurve.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPointParam.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

// Finds where two subdivision edges cross or run together and turns each meeting into linked
// topology. Edges whose p-curves share a surface are compared in its parameter plane, others in
// space; in both cases a box test comes first and the geometric operator runs only if the boxes
// touch. A crossing becomes a pair of linked vertices and a common stretch a pair of linked
// confused edges with one class, and the asker's half of each pair goes to the results. The
// checking methods near the end build no such topology: they answer 0 or 1 and drop the edges'
// boxes afterwards.
const char* const ZYLSubdEdgeIntersectionSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";

[[noreturn]] void ZYLSubdEdgeIntersectionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeIntersectionSource, line);
}

// Signatures and crossings not valuated.
constexpr int ZYLSubdEdgeIntersectionUnvaluated = 5;
// Signatures of a tangent point.
constexpr int ZYLSubdEdgeIntersectionTangentIn = 3;
constexpr int ZYLSubdEdgeIntersectionTangentOut = 4;

// A geometric operator owned by the scope: removed on every exit.
template <class Operator>
using ZYLSubdEdgeIntersectionOperator = std::unique_ptr<Operator>;

// Raises when the point has no parameter on the curve, so callers can use the value without a
// test. The number each caller passes goes into the error and tells the calling places apart.
double ZYLSubdEdgeIntersectionParam(ZYLPointOnEdgeCurve* point, const ZYLCurve* curve, int line) {
  double param = 0;
  if (!ZYLSubdParamOnCurve(point, curve, param)) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, line);
  return param;
}

// The limits on curve of a span (its two support points).
ZYLCrvLimits ZYLSubdEdgeIntersectionLimits(ZYLSubdBoundingBoxS* span, const ZYLCurve* curve, int line) {
  // The span's first point need not have the lower parameter: a curve that runs against the span
  // may give a = 8 and b = 3, and the limits then become (3, 8).
  const double a = ZYLSubdEdgeIntersectionParam(span->GetSminSupportPoint(), curve, line);
  const double b = ZYLSubdEdgeIntersectionParam(span->GetSmaxSupportPoint(), curve, line);
  return ZYLCrvLimits(std::min(a, b), std::max(a, b));
}

// Locates vertex on the span: at its first point (1), its second (2),
// strictly between (7) or outside (8), within the resolution. On a closed
// span both points are one place: the vertex there stands at the one
// nearer along the curve.
void ZYLSubdEdgeIntersectionLocate(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoundingBoxS* span, double tolerance) {
  // The vertex is not located yet: its point is read as it stands.
  auto* point = dynamic_cast<ZYLPointOnEdgeCurve*>(vertex->GetSupportPoint());
  if (!point) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 79);
  const ZYLMathPoint at = point->GetMathPoint();
  ZYLPointOnEdgeCurve* const first = span->GetSminSupportPoint();
  ZYLPointOnEdgeCurve* const second = span->GetSmaxSupportPoint();
  const ZYLCurve* curve = first->GetEdgeCurve();
  // Closeness to the two ends is measured in space before any parameter is read. A point whose
  // parameter falls just past an end, but within the resolution of it, therefore counts as
  // standing at that end and not as outside.
  const bool atFirst = at.DistanceTo(first->GetMathPoint()) <= tolerance;
  const bool atSecond = at.DistanceTo(second->GetMathPoint()) <= tolerance;
  ZYLSubdLocationOnSupport location = ZYLSubdLocationInside;
  if (atFirst && atSecond) {
    // Distance cannot choose between two ends at one place, so the parameters do. With a = 0, b =
    // 10 and t = 9.9, the gap to b is 0.1 against 9.9 to a, which gives the end; an exact tie
    // gives the start.
    const double t = ZYLSubdEdgeIntersectionParam(point, curve, 86);
    const double a = ZYLSubdEdgeIntersectionParam(first, curve, 87);
    const double b = ZYLSubdEdgeIntersectionParam(second, curve, 88);
    location = std::fabs(b - t) < std::fabs(t - a) ? ZYLSubdLocationEnd : ZYLSubdLocationStart;
  } else if (atFirst) {
    location = ZYLSubdLocationStart;
  } else if (atSecond) {
    location = ZYLSubdLocationEnd;
  } else {
    // Both ends are ruled out by now, so the parameter has only to tell inside from outside.
    // Everything is read on the first point's edge curve, and the second point must have a
    // parameter there too, or the call raises.
    const double t = ZYLSubdEdgeIntersectionParam(point, curve, 92);
    const ZYLCrvLimits limits = ZYLSubdEdgeIntersectionLimits(span, curve, 93);
    if (t < limits.GetLow() || t > limits.GetHigh()) location = ZYLSubdLocationOutside;
  }
  vertex->SetLocationVsEdgeRelimitedSupport(location);
}

// The span box of an edge (its S part); 0x2000d without one.
ZYLSubdBoundingBoxS* ZYLSubdEdgeIntersectionSpan(ZYLSubdEdge* edge, int line) {
  // A box already cached on the edge is used as it is; otherwise one is calculated on the support.
  // Both support points are checked here, so the callers read them without testing for null.
  ZYLSubdBoundingBox* box = edge->GetBox() ? edge->GetBox() : edge->CalculateBoxOnSupport();
  ZYLSubdBoundingBoxS* span = box ? box->GetS() : nullptr;
  if (!span || !span->GetSminSupportPoint() || !span->GetSmaxSupportPoint())
    ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, line);
  return span;
}

// The 3D box of an edge: that of its parameter box when it has one, else
// of its curve between its two points.
ZYLMathBox ZYLSubdEdgeIntersectionBox3D(ZYLSubdEdge* edge, ZYLSubdBoundingBoxS* span) {
  if (ZYLSubdBoundingBoxXYZ* xyz = span->GetXYZ(); xyz && xyz->GetMathBox()) return *xyz->GetMathBox();
  // The limits are read on the same edge curve that gives the box. No tolerance is added to it:
  // the callers pass theirs to IsIntersecting when they compare two boxes.
  ZYLEdgeCurve* curve = span->GetSminSupportPoint()->GetEdgeCurve();
  ZYLMathBox box;
  curve->GetBoxOnLimits(ZYLSubdEdgeIntersectionLimits(span, curve, 118), box);
  (void)edge;
  return box;
}

// Whether the pair (first, second) is among the known pairs, within the
// resolution.
bool ZYLSubdEdgeIntersectionKnown(ZYLSubdArrayPointOnEdgeCurveP* known, const ZYLMathPoint& first,
                                  const ZYLMathPoint& second, double tolerance) {
  const auto& pairs = static_cast<const ZYLSubdArrayPointOnEdgeCurveP&>(*known);
  // The array is a flat list of couples: with four points the loop visits (0, 1) and (2, 3). The
  // bound on i + 1 keeps a last point without a partner from being read as a couple.
  for (int32_t i = 0; i + 1 < pairs.GetCount(); i += 2) {
    ZYLPointOnEdgeCurve* a = pairs[i];
    ZYLPointOnEdgeCurve* b = pairs[i + 1];
    // Both halves must match, and in order: the first point belongs to the edge being checked, the
    // second to the other edge. A couple stored the other way round is not recognised, and a
    // couple with a null half is passed over.
    if (a && b && a->GetMathPoint().DistanceTo(first) <= tolerance && b->GetMathPoint().DistanceTo(second) <= tolerance)
      return true;
  }
  return false;
}

// Drops both edges' cached boxes when the scope ends.
struct ZYLSubdEdgeIntersectionBoxesDropped {
  ZYLSubdEdge* first;
  ZYLSubdEdge* second;
  // Runs on every way out, including a raise. The spans read from these boxes must not be used
  // after that, which is why the checking methods create this guard first and finish their work on
  // the spans within its scope.
  ~ZYLSubdEdgeIntersectionBoxesDropped() {
    first->ResetBoundingBox();
    second->ResetBoundingBox();
  }
};

// The operator's couples read on the two p-curves, carried onto the two
// edge curves that hold them: a confused edge's mapping pairs parameters
// of the edge curves (the merged curve is built from their points), and a
// p-curve may run its edge curve the other way or at another scale.
std::unique_ptr<ZYLMathSetOfPointsND> ZYLSubdEdgeIntersectionEdgeMapping(const ZYLMathSetOfPointsND& onPCurves,
                                                                         ZYLEdgeCurve* e1, const ZYLCurve* c1,
                                                                         ZYLEdgeCurve* e2, const ZYLCurve* c2) {
  // One couple comes out for each couple that goes in, in the same order: coordinate 0 belongs to
  // the first edge curve and coordinate 1 to the second.
  auto onEdges = std::make_unique<ZYLMathSetOfPointsND>(2, onPCurves.GetNumberOfPoints());
  for (int i = 0; i < onPCurves.GetNumberOfPoints(); ++i) {
    ZYLCrvParam t1, t2;
    // Each coordinate is converted by its own edge curve. If e1 runs c1 backwards as 10 - t and e2
    // keeps the parameter of c2, the couple (3, 4) becomes (7, 4). One failed conversion raises,
    // so a partial mapping is never returned.
    if (!e1->GetParamFromCurve(c1, ZYLCrvParam(onPCurves.GetCoord(i, 0)), t1) ||
        !e2->GetParamFromCurve(c2, ZYLCrvParam(onPCurves.GetCoord(i, 1)), t2))
      ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 263);
    const double couple[2] = {t1.GetParam(), t2.GetParam()};
    onEdges->AddPoint(couple);
  }
  return onEdges;
}

}  // namespace

void ZYLSubdEdge::IntersectGeometry(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) {
  if (!other) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 147);
  // The roles swap here: the other edge becomes the one that works, and this edge becomes its
  // asker. In the methods below, mine therefore refers to the edge that was passed in, and its to
  // the edge that asked.
  other->IsIntersectedByEdge(this, results);
}

void ZYLSubdEdge::IsIntersectedByEdge(ZYLSubdEdge* asker, ZYLSubdArrayOccurenceP* results) {
  if (!asker) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 152);
  ZYLPCurve* mine = RetrievePCurve();
  ZYLPCurve* its = asker->RetrievePCurve();
  // Surfaces are compared by pointer. Two distinct surface objects of equal shape, or an edge
  // without a p-curve, lead to the comparison in space.
  if (mine && its && mine->GetSurface() == its->GetSurface()) IsIntersected2DByEdge(asker, results);
  else IsIntersected3DByEdge(asker, results);
}

// True means that the parameter boxes are known to be disjoint. Each case that cannot be decided
// this way, such as no asker, no p-curve, different surfaces or a missing UV part, gives false, so
// false does not mean that the edges meet. An edge without a usable span box still raises.
bool ZYLSubdEdge::IsApartIn2DFrom(ZYLSubdEdge* asker) {
  if (!asker) return false;
  ZYLPCurve* mine = RetrievePCurve();
  ZYLPCurve* its = asker->RetrievePCurve();
  if (!mine || !its || mine->GetSurface() != its->GetSurface()) return false;
  ZYLSubdBoundingBoxS* myBox = ZYLSubdEdgeIntersectionSpan(this, 160);
  ZYLSubdBoundingBoxS* itsBox = ZYLSubdEdgeIntersectionSpan(asker, 161);
  if (!myBox->GetUV() || !itsBox->GetUV()) return false;
  return myBox->GetUV()->IsIntersectedBy(*itsBox->GetUV()) == ZYLSubdFalse;
}

void ZYLSubdEdge::IsIntersected2DByEdge(ZYLSubdEdge* asker, ZYLSubdArrayOccurenceP* results) {
  ZYLSubdBoundingBoxS* mine = ZYLSubdEdgeIntersectionSpan(this, 160);
  ZYLSubdBoundingBoxS* its = ZYLSubdEdgeIntersectionSpan(asker, 161);
  // The parameter boxes are required on this path, unlike in IsApartIn2DFrom, which answers false
  // without them.
  if (!mine->GetUV() || !its->GetUV()) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 162);
  // The box test has three possible outcomes: true goes on to the operator, false ends without
  // results, and a value that is neither raises instead of being taken for a miss.
  switch (mine->GetUV()->IsIntersectedBy(*its->GetUV())) {
    case ZYLSubdTrue:
      if (GetSubdDebug()->GetDumpEdge()) {
        SubdDumpEdge("Arete1", mine->GetSminSupportPoint(), mine->GetSmaxSupportPoint());
        asker->SubdDumpEdge("Arete2", its->GetSminSupportPoint(), its->GetSmaxSupportPoint());
      }
      Manage2DGeometricIntersection(asker, mine, its, results);
      return;
    case ZYLSubdFalse:
      return;
    default:
      ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 170);
  }
}

void ZYLSubdEdge::IsIntersected3DByEdge(ZYLSubdEdge* asker, ZYLSubdArrayOccurenceP* results) {
  ZYLSubdBoundingBoxS* mine = ZYLSubdEdgeIntersectionSpan(this, 175);
  ZYLSubdBoundingBoxS* its = ZYLSubdEdgeIntersectionSpan(asker, 176);
  const double tolerance = ::GetFactory()->GetResolution();
  // The resolution widens the test, so edges whose boxes are apart by less than that still reach
  // the operator.
  if (!ZYLSubdEdgeIntersectionBox3D(this, mine).IsIntersecting(ZYLSubdEdgeIntersectionBox3D(asker, its), tolerance))
    return;
  if (GetSubdDebug()->GetDumpEdge()) {
    ZYLKRNOutput::GetDebugOutput() << "-> Intersection 3D\n";
    SubdDumpEdge("Arete1", mine->GetSminSupportPoint(), mine->GetSmaxSupportPoint());
    asker->SubdDumpEdge("Arete2", its->GetSminSupportPoint(), its->GetSmaxSupportPoint());
  }
  Manage3DGeometricIntersection(asker, mine, its, results);
}

void ZYLSubdEdge::Manage2DGeometricIntersection(ZYLSubdEdge* asker, ZYLSubdBoundingBoxS* mine,
                                                ZYLSubdBoundingBoxS* its, ZYLSubdArrayOccurenceP* results) {
  ZYLPCurve* c1 = RetrievePCurve();
  ZYLPCurve* c2 = asker->RetrievePCurve();
  if (!c1 || !c2 || !results) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 189);
  short o1 = 2, o2 = 2;
  // The p-curves are used to intersect, but the points and the classes are built on the edge
  // curves, so both kinds of curve are needed for each edge.
  ZYLEdgeCurve* e1 = ZYLSubdEdgeOwnCurve(this, o1, 191);
  ZYLEdgeCurve* e2 = ZYLSubdEdgeOwnCurve(asker, o2, 192);
  const bool wire1 = ReturnWire() != nullptr;
  const bool wire2 = asker->ReturnWire() != nullptr;
  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = factory->GetResolution();
  // The setting is checked before the operator is built, so an unset value stops the call while
  // the results are still untouched.
  const ZYLSubdBoolean conditional = GetParameters()->GetConditionalEdgeIntersection();
  if (conditional != ZYLSubdTrue && conditional != ZYLSubdFalse)
    ZYLSubdEdgeIntersectionRaise(ZYLSubdErrInvalidBoolean, 199);

  // These limits are parameters on the p-curves. The same span read on its edge curve may give
  // other values, so they cannot be exchanged with limits taken there.
  const ZYLCrvLimits l1 = ZYLSubdEdgeIntersectionLimits(mine, c1, 201);
  const ZYLCrvLimits l2 = ZYLSubdEdgeIntersectionLimits(its, c2, 202);
  const bool check = GetSubdDebug()->GetCheck() != 0;
  if (check) {
    // A span shorter than the resolution is a broken edge.
    for (auto [edge, span] : {std::pair{this, mine}, std::pair{asker, its}}) {
      ZYLSubdEdgeIntersectionOperator<ZYLConfusionPtOnCrvPtOnCrv> confusion(
          CreateConfusion(factory, span->GetSminSupportPoint(), span->GetSmaxSupportPoint(),
                          span->GetSminSupportPoint()->GetEdgeCurve(), tolerance));
      confusion->Run();
      if (!confusion->GetConfusion()) continue;
      ZYLCXCell* cls = edge->GetClass();
      ZYLKRNOutput::GetDebugOutput() << " ******** ZYLSubdEdge::Manage2DGeometricIntersection *********\n"
                                     << "Edge " << (cls ? cls->GetPersistentTag() : 0)
                                     << " de longueur inferieure a la resolution\n";
      ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 212);
    }
  }
  ZYLSubdEdgeIntersectionOperator<ZYLIntersectionPCrvPCrv> op(
      new ZYLIntersectionPCrvPCrv(factory, c1, l1, c2, l2, 1));
  // The asker's end points already known to meet this edge are given to the operator before it
  // runs. Either may be null, when no earlier meeting was found for that end.
  if (conditional == ZYLSubdTrue) {
    ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
    HasAlreadyIntersection(asker, start, end);
    op->SetNoTangentialExtremitySolution(start, end, tolerance);
  }
  op->Run();

  int32_t crossings = 0;
  for (op->BeginningPoint(); op->NextPoint();) {
    ++crossings;
    if (check) {
      ZYLCrvParam t1, t2;
      op->GetPointParams(t1, t2);
      // In checking mode both curves are evaluated at the operator's parameters to measure the gap
      // it left. With a resolution of 0.001, a gap of 0.0015 prints a warning and the crossing is
      // kept, while 0.002 or more prints the failure and raises.
      const ZYLMathPoint q1 = c1->Eval(t1), q2 = c2->Eval(t2);
      const double d = q1.DistanceTo(q2);
      if (d > tolerance) {
        ZYLCXCell* k1 = GetClass();
        ZYLCXCell* k2 = asker->GetClass();
        ZYLKRNOutput::GetDebugOutput()
            << "\n"
            << (d < 2 * tolerance ? "**************** WARNING Intersection PCrv/PCrv : Res < Dist < 2*Res **************** "
                                  : "**************** Intersection PCrv/PCrv KO : Dist > 2*Res **************** ")
            << "\n  Distance from Pt on [" << (k1 ? k1->GetPersistentTag() : 0) << "] " << q1.GetX() << " "
            << q1.GetY() << " " << q1.GetZ() << " to Pt on [" << (k2 ? k2->GetPersistentTag() : 0) << "] "
            << q2.GetX() << " " << q2.GetY() << " " << q2.GetZ() << " = " << d << "\n";
        if (d >= 2 * tolerance) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 243);
      }
    }
    int signature1 = ZYLSubdEdgeIntersectionUnvaluated, signature2 = ZYLSubdEdgeIntersectionUnvaluated;
    int crossing1 = ZYLSubdEdgeIntersectionUnvaluated, crossing2 = ZYLSubdEdgeIntersectionUnvaluated;
    if (wire1 != wire2) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 219);
    // Signatures and crossings are read only when neither edge belongs to a wire. For two wire
    // edges all four values stay unvaluated, so the tangent test below cannot hold for them; one
    // wire edge against one that is not raises.
    if (!wire1) {
      signature1 = op->GetPointSignature(1), crossing1 = op->GetPointCrossing(1);
      signature2 = op->GetPointSignature(2), crossing2 = op->GetPointCrossing(2);
    }
    // Each point is made on the edge curve and not on the p-curve, with side 1 for this edge and
    // side 2 for the asker.
    ZYLPointOnEdgeCurve* p1 = op->GetPointOnEdgeCurve(e1, 1);
    ZYLPointOnEdgeCurve* p2 = op->GetPointOnEdgeCurve(e2, 2);
    ZYLSubdIntersectionVertex* v1 = ZYLSubdVertex::CreateLinkedIntersectionVertices(
        p1, p2, c1, c2, ZYLSubdLocationNoGeometry, ZYLSubdLocationNoGeometry, signature1, signature2, crossing1,
        crossing2, 1);
    ZYLSubdIntersectionVertex* v2 = v1->GetInter();
    // The pair is created without a location, and each vertex is then placed on its own edge's
    // span. The test for ends below reads these locations, so it has to come after both calls.
    ZYLSubdEdgeIntersectionLocate(v1, mine, tolerance);
    ZYLSubdEdgeIntersectionLocate(v2, its, tolerance);
    auto atEnd = [](ZYLSubdIntersectionVertex* v) {
      const ZYLSubdLocationOnSupport l = v->GetLocationVsEdgeRelimitedSupport();
      return l == ZYLSubdLocationStart || l == ZYLSubdLocationEnd;
    };
    auto tangent = [](int s) { return s == ZYLSubdEdgeIntersectionTangentIn || s == ZYLSubdEdgeIntersectionTangentOut; };
    // One tangent signature and one vertex at an end are enough, and they need not be on the same
    // side. With signature1 = 3 and the asker's vertex at its end, the crossings of both vertices
    // go back to unvaluated.
    if ((tangent(signature1) || tangent(signature2)) && (atEnd(v1) || atEnd(v2))) {
      v1->SetGeometricCrossing(static_cast<ZYLIntersectionPCrvPCrvCrossing>(ZYLSubdEdgeIntersectionUnvaluated));
      v2->SetGeometricCrossing(static_cast<ZYLIntersectionPCrvPCrvCrossing>(ZYLSubdEdgeIntersectionUnvaluated));
    }
    v1->SetNullConfusionZone();
    // The asker's vertex is the one returned; this edge's vertex is reached from it through
    // GetInter.
    results->Add(v2);
  }
  if (GetSubdDebug()->GetInter())
    ZYLKRNOutput::GetDebugOutput() << "          >   Nb Inter Franc Arete/Arete Initiale = " << crossings << "\n";

  // Each overlap: a pair of linked confused edges between the vertex pairs
  // at its two ends, with one class over both edge curves.
  int32_t overlaps = 0;
  for (op->BeginningConfusion(); op->NextConfusion();) {
    ZYLSubdIntersectionVertex *h = nullptr, *g = nullptr;
    ZYLSubdBoolean o = ZYLSubdUnset;
    // The operator must stand on the current overlap, since the call reads the start and end of
    // that overlap from it. Both vertices it returns belong to this edge, and their partners
    // belong to the asker.
    PackIntersectionVerticesOnSupport(asker, op.get(), mine, its, &h, &g, &o);
    ZYLSubdIntersectionVertex* h2 = h->GetInter();
    ZYLSubdIntersectionVertex* g2 = g->GetInter();
    auto k1 = std::make_unique<ZYLSubdConfusedEdge>();
    auto k2 = std::make_unique<ZYLSubdConfusedEdge>();
    k1->SetFeatures(c1, h, g, o);
    // The asker's confused edge must run forward along its own p-curve. When the two curves run in
    // opposite directions the overlap's end comes first on c2, so the two vertices change places.
    if (o == ZYLSubdTrue) k2->SetFeatures(c2, h2, g2, ZYLSubdTrue);
    else k2->SetFeatures(c2, g2, h2, ZYLSubdFalse);
    k1->LinkConfusedEdge(k2.get(), o);
    const std::unique_ptr<ZYLMathSetOfPointsND> onPCurves(op->GetParamMapping());
    if (!onPCurves) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 262);
    // The mapping is converted to the edge curves before it is stored, and both confused edges
    // point to the same object. Only one of them may own it, otherwise it would be deleted twice.
    ZYLMathSetOfPointsND* mapping = ZYLSubdEdgeIntersectionEdgeMapping(*onPCurves, e1, c1, e2, c2).release();
    k2->SetMapping(mapping);
    k1->SetMapping(mapping);
    ZYLSubdConfusedEdge* partner = k2.release();
    try {
      // No merged curve is passed, because this operator gives only the parameter mapping; the
      // class is built from the two edge curves and their orientations. In the 3D case the
      // operator's own merged curve takes that place.
      k1->BuildClass(e1, o1, e2, o2, nullptr);
    } catch (...) {
      // The partner alone owns the mapping; both edges and their limits go.
      k1->ReleaseMapping();
      k1->Destroy(nullptr);
      throw;
    }
    k1.release();
    h->SetNullConfusionZone();
    g->SetNullConfusionZone();
    results->Add(partner);
    ++overlaps;
  }
  if (GetSubdDebug()->GetInter())
    ZYLKRNOutput::GetDebugOutput() << "          >   Nb Confusion Numerique Arete/Arete Initiale = " << overlaps << "\n";
}

void ZYLSubdEdge::PackIntersectionVerticesOnSupport(ZYLSubdEdge* asker, ZYLIntersectionPCrvPCrv* op,
                                                    ZYLSubdBoundingBoxS* mine, ZYLSubdBoundingBoxS* its,
                                                    ZYLSubdIntersectionVertex** first,
                                                    ZYLSubdIntersectionVertex** last, ZYLSubdBoolean* orientation) {
  // All three outputs are required, since each is written without a further test. The operator
  // must already stand on an overlap, as its start and end are read below.
  if (!asker || !op || !first || !last || !orientation) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 283);
  short o1 = 2, o2 = 2;
  ZYLEdgeCurve* e1 = ZYLSubdEdgeOwnCurve(this, o1, 285);
  ZYLEdgeCurve* e2 = ZYLSubdEdgeOwnCurve(asker, o2, 286);
  ZYLPCurve* c1 = RetrievePCurve();
  ZYLPCurve* c2 = asker->RetrievePCurve();
  ZYLCrvParam s1, s2, t1, t2;
  // Start and end each give a parameter on both curves, and the direction is judged on the second
  // alone, with the first taken to rise. From (2, 9) to (5, 4) the second falls from 9 to 4, so
  // the orientation is false.
  op->GetConfusionStart(s1, s2);
  op->GetConfusionEnd(t1, t2);
  *orientation = s2.GetParam() > t2.GetParam() ? ZYLSubdFalse : ZYLSubdTrue;
  const double tolerance = ::GetFactory()->GetResolution();
  // An overlap shrunk to a point on either curve is refused, but only in checking mode, because it
  // needs four evaluations for each overlap.
  if (GetSubdDebug()->GetCheck() &&
      (c1->Eval(s1).DistanceTo(c1->Eval(t1)) <= tolerance || c2->Eval(s2).DistanceTo(c2->Eval(t2)) <= tolerance)) {
    ZYLKRNOutput::GetErrorOutput() << " Confusion Degeneree\n";
    ZYLTopRaise(new ZYLSubdIntersectGeometryIntError(ZYLSubdErrCopyOrEqualOpIllegal), ZYLSubdEdgeIntersectionSource,
                297);
  }
  // The ends of an overlap are not crossings, so signatures and crossings stay unvaluated. The two
  // vertices are still placed on their own spans, just as for a single crossing.
  auto pair = [&](ZYLPointOnEdgeCurve* p1, ZYLPointOnEdgeCurve* p2) {
    ZYLSubdIntersectionVertex* v = ZYLSubdVertex::CreateLinkedIntersectionVertices(
        p1, p2, c1, c2, ZYLSubdLocationNoGeometry, ZYLSubdLocationNoGeometry, ZYLSubdEdgeIntersectionUnvaluated,
        ZYLSubdEdgeIntersectionUnvaluated, ZYLSubdEdgeIntersectionUnvaluated, ZYLSubdEdgeIntersectionUnvaluated, 1);
    ZYLSubdEdgeIntersectionLocate(v, mine, tolerance);
    ZYLSubdEdgeIntersectionLocate(v->GetInter(), its, tolerance);
    return v;
  };
  *first = pair(op->GetConfusionStartPoint(e1, 1), op->GetConfusionStartPoint(e2, 2));
  *last = pair(op->GetConfusionEndPoint(e1, 1), op->GetConfusionEndPoint(e2, 2));
}

void ZYLSubdEdge::Manage3DGeometricIntersection(ZYLSubdEdge* asker, ZYLSubdBoundingBoxS* mine,
                                                ZYLSubdBoundingBoxS* its, ZYLSubdArrayOccurenceP* results) {
  if (!results) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 248);
  short o1 = 2, o2 = 2;
  ZYLEdgeCurve* e1 = ZYLSubdEdgeOwnCurve(this, o1, 250);
  ZYLEdgeCurve* e2 = ZYLSubdEdgeOwnCurve(asker, o2, 251);
  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = factory->GetResolution();
  // The operator takes the edge curves with the support points of the spans, so no p-curve limits
  // are needed and an edge without a p-curve can be handled.
  ZYLSubdEdgeIntersectionOperator<ZYLIntersectionEdgeCrvEdgeCrv> op(new ZYLIntersectionEdgeCrvEdgeCrv(
      factory, e1, mine->GetSminSupportPoint(), mine->GetSmaxSupportPoint(), e2, its->GetSminSupportPoint(),
      its->GetSmaxSupportPoint(), 1));
  op->Run();
  const bool check = GetSubdDebug()->GetCheck() != 0;
  int32_t crossings = 0;
  for (op->BeginningPoint(); op->NextPoint();) {
    ZYLPointOnEdgeCurve* p1 = op->GetPoint(1);
    ZYLPointOnEdgeCurve* p2 = op->GetPoint(2);
    // The check is stricter than the one for p-curves: a gap above the resolution raises at once,
    // with no band that only warns.
    if (check && p1->GetMathPoint().DistanceTo(p2->GetMathPoint()) > tolerance) {
      ZYLKRNOutput::GetDebugOutput() << "\n******************* Intersection EdgeCrv/EdgeCrv KO ******************* \n"
                                     << "  Distance = " << p1->GetMathPoint().DistanceTo(p2->GetMathPoint())
                                     << " > Resolution\n";
      ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 262);
    }
    ++crossings;
    ZYLSubdIntersectionVertex* v1 = ZYLSubdVertex::CreateLinkedIntersectionVertices(
        p1, p2, e1, e2, ZYLSubdLocationNoGeometry, ZYLSubdLocationNoGeometry, ZYLSubdEdgeIntersectionUnvaluated,
        ZYLSubdEdgeIntersectionUnvaluated, ZYLSubdEdgeIntersectionUnvaluated, ZYLSubdEdgeIntersectionUnvaluated, 1);
    ZYLSubdIntersectionVertex* v2 = v1->GetInter();
    ZYLSubdEdgeIntersectionLocate(v1, mine, tolerance);
    ZYLSubdEdgeIntersectionLocate(v2, its, tolerance);
    // Both halves are marked as found in space, so later steps can tell them from vertices that
    // come from a parameter plane.
    v1->SetFrom2DIntersection(ZYLSubdFalse);
    v2->SetFrom2DIntersection(ZYLSubdFalse);
    v1->SetNullConfusionZone();
    results->Add(v2);
  }
  if (GetSubdDebug()->GetInter())
    ZYLKRNOutput::GetDebugOutput() << "          >   Nb Inter Franc Arete/Arete Initiale = " << crossings << "\n";

  // Each common stretch: vertex pairs at its two ends and a pair of linked
  // confused edges whose class takes the operator's merged curve.
  int32_t stretches = 0;
  for (op->BeginningCurve(); op->NextCurve();) {
    ++stretches;
    ZYLEdgeCurve* merged = nullptr;
    ZYLPointOnEdgeCurve *ma = nullptr, *mb = nullptr, *f1 = nullptr, *f2 = nullptr, *t1 = nullptr, *t2 = nullptr;
    // The operator gives the merged curve with its two points, then the couple of points at each
    // end of the stretch. All seven must be present, since the vertices and the class below are
    // built from them.
    op->GetEdgeCurve(merged, ma, mb);
    op->GetFirstConfusionPoint(f1, f2);
    op->GetSecondConfusionPoint(t1, t2);
    if (!merged || !ma || !mb || !f1 || !f2 || !t1 || !t2) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 300);
    if (check) {
      // The merged curve must run from ma to mb. The three points at each end, one on each edge
      // curve and one on the merged curve, must also lie within the resolution of one another,
      // compared pair by pair.
      if (ma->GetParam().GetParam() > mb->GetParam().GetParam()) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 302);
      auto apart = [tolerance](ZYLPointOnEdgeCurve* a, ZYLPointOnEdgeCurve* b, ZYLPointOnEdgeCurve* c) {
        const ZYLMathPoint pa = a->GetMathPoint(), pb = b->GetMathPoint(), pc = c->GetMathPoint();
        return pa.DistanceTo(pb) > tolerance || pa.DistanceTo(pc) > tolerance || pb.DistanceTo(pc) > tolerance;
      };
      if (apart(f1, f2, ma) || apart(t1, t2, mb)) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 308);
    }
    // Each flag tells whether its edge curve rises from the first couple to the second. With f1 =
    // 2, t1 = 5 and f2 = 9, t2 = 4, l1 is true and l2 false, so the two edges run in opposite
    // directions.
    const bool l1 = f1->GetParam().GetParam() < t1->GetParam().GetParam();
    const bool l2 = f2->GetParam().GetParam() < t2->GetParam().GetParam();
    const ZYLSubdBoolean o = l1 == l2 ? ZYLSubdTrue : ZYLSubdFalse;
    const short m1 = merged->GetOrientation(e1);
    const short m2 = merged->GetOrientation(e2);
    // Both orientations must be settled, because onMerged takes whatever is not 1 as reversed and
    // an unset value would silently swap the ends.
    if ((m1 != 1 && m1 != -1) || (m2 != 1 && m2 != -1)) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 314);
    // The product of the orientations against the merged curve must give the same relative
    // direction as the parameters did: 1 and -1 give -1, which agrees with opposite directions.
    if (check && m1 * m2 != o) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 315);
    auto pair = [&](ZYLPointOnEdgeCurve* p1, ZYLPointOnEdgeCurve* p2) {
      ZYLSubdIntersectionVertex* v = ZYLSubdVertex::CreateLinkedIntersectionVertices(
          p1, p2, e1, e2, ZYLSubdLocationNoGeometry, ZYLSubdLocationNoGeometry, ZYLSubdEdgeIntersectionUnvaluated,
          ZYLSubdEdgeIntersectionUnvaluated, ZYLSubdEdgeIntersectionUnvaluated, ZYLSubdEdgeIntersectionUnvaluated, 1);
      ZYLSubdEdgeIntersectionLocate(v, mine, tolerance);
      ZYLSubdEdgeIntersectionLocate(v->GetInter(), its, tolerance);
      v->SetFrom2DIntersection(ZYLSubdFalse);
      v->GetInter()->SetFrom2DIntersection(ZYLSubdFalse);
      return v;
    };
    ZYLSubdIntersectionVertex* x = pair(f1, f2);
    ZYLSubdIntersectionVertex* y = pair(t1, t2);
    auto k1 = std::make_unique<ZYLSubdConfusedEdge>();
    auto k2 = std::make_unique<ZYLSubdConfusedEdge>();
    // Each confused edge starts at the lower parameter of its own curve. In the case of l1 true
    // and l2 false, the first runs from x to y and the second from the partner of y to the partner
    // of x.
    k1->SetFeatures(e1, l1 ? x : y, l1 ? y : x, o);
    k2->SetFeatures(e2, l2 ? x->GetInter() : y->GetInter(), l2 ? y->GetInter() : x->GetInter(), o);
    // The ends lie on the merged curve, each edge running with its curve.
    auto onMerged = [ma, mb](ZYLSubdConfusedEdge* k, short along) {
      // The vertices were placed on the spans with their points on the original curves; here those
      // points are replaced by the ones on the merged curve. An edge that runs against it starts
      // at mb, so that its ends keep their places in space.
      k->GetStartVertex()->SetSupportPoint(along == 1 ? ma : mb);
      k->GetEndVertex()->SetSupportPoint(along == 1 ? mb : ma);
      k->SetOriVsClass(along);
    };
    onMerged(k1.get(), m1);
    onMerged(k2.get(), m2);
    k1->LinkConfusedEdge(k2.get(), o);
    ZYLSubdConfusedEdge* partner = k2.release();
    try {
      // The merged curve is passed along, so the common class uses it, and the orientations set by
      // onMerged refer to that curve.
      k1->BuildClass(e1, o1, e2, o2, merged);
    } catch (...) {
      k1->Destroy(nullptr);
      throw;
    }
    k1.release();
    x->SetNullConfusionZone();
    y->SetNullConfusionZone();
    results->Add(partner);
  }
  if (GetSubdDebug()->GetInter())
    ZYLKRNOutput::GetDebugOutput() << "          >   Nb Confusion Numerique Arete/Arete Initiale = " << stretches << "\n";
}

void ZYLSubdEdge::HasAlreadyIntersection(ZYLSubdEdge* asker, ZYLPointOnEdgeCurve*& start, ZYLPointOnEdgeCurve*& end) {
  // Both outputs start as null and stay so if no meeting is found. What comes back are the asker's
  // own end points, not those of this edge. Each step looks only for what is still missing, from a
  // direct comparison to the search through supports.
  start = end = nullptr;
  if (!asker) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 278);
  ZYLSubdBoundingVertex* a0 = asker->GetStartVertex();
  ZYLSubdBoundingVertex* a1 = asker->GetEndVertex();
  ZYLCXCell* askerStart = a0 ? a0->GetClass() : nullptr;
  ZYLCXCell* askerEnd = a1 ? a1->GetClass() : nullptr;
  ZYLCXCell* mineStart = Body().start ? Body().start->GetClass() : nullptr;
  ZYLCXCell* mineEnd = Body().end ? Body().end->GetClass() : nullptr;
  // A null class matches nothing; without that test, two ends that both lack a class would count
  // as the same vertex.
  auto mineEndClass = [&](ZYLCXCell* c) { return c && (c == mineStart || c == mineEnd); };
  // 1. The same concrete vertices.
  if (mineEndClass(askerStart)) start = a0->ReturnPOEC();
  if (mineEndClass(askerEnd)) end = a1->ReturnPOEC();
  if (start && end) return;

  // 2. Contents of this edge's ends (and of the corners next to them in
  // the edge domain, beyond a gap if there is one) and its cutting
  // vertices, in that order.
  auto look = [&](ZYLSubdArrayOccurenceP* contents) {
    const int32_t count = contents ? contents->GetCount() : 0;
    for (int32_t i = 0; i < count && !(start && end); ++i) {
      ZYLSubdOccurence* content = (*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[i];
      ZYLCXCell* c = content ? content->GetClass() : nullptr;
      if (!c) continue;
      // The two tests are separate and not exclusive: on a closed asker both ends may have the
      // same class, and one content then settles both.
      if (!start && c == askerStart) start = a0->ReturnPOEC();
      if (!end && c == askerEnd) end = a1->ReturnPOEC();
    }
  };
  for (ZYLSubdBoundingVertex* v : {Body().start, Body().end}) {
    if (!v) continue;
    look(v->GetIsoDimContents());
    if (ZYLSubdBoundingVertex* adjacent = v->GetAdjacentVertexInEdgeDomain()) look(adjacent->GetIsoDimContents());
  }
  look(GetLowerDimContents());
  if (start && end) return;

  // 3. Contents of the asker's ends naming one of this edge's ends.
  auto lookOn = [&](ZYLSubdBoundingVertex* v, ZYLPointOnEdgeCurve*& out) {
    // The vertex itself is searched before its adjacent one. Whichever of them holds the match,
    // the point handed back is that of the asker's own end.
    for (ZYLSubdBoundingVertex* w : {v, v ? v->GetAdjacentVertex() : nullptr}) {
      ZYLSubdArrayOccurenceP* contents = w ? w->GetIsoDimContents() : nullptr;
      const int32_t count = contents ? contents->GetCount() : 0;
      for (int32_t i = 0; i < count && !out; ++i) {
        ZYLSubdOccurence* content = (*static_cast<const ZYLSubdArrayOccurenceP*>(contents))[i];
        if (content && mineEndClass(content->GetClass())) out = v->ReturnPOEC();
      }
    }
  };
  if (!start) lookOn(a0, start);
  if (!end) lookOn(a1, end);

  // 4. The cells the asker's end classes lie on, breadth first, each once.
  auto search = [&](ZYLCXCell* from, ZYLSubdBoundingVertex* v, ZYLPointOnEdgeCurve*& out) {
    if (out || !from || !v) return;
    std::deque<ZYLCXCell*> queue{from};
    std::unordered_set<ZYLCXCell*> seen{from};
    while (!queue.empty()) {
      ZYLCXCell* cell = queue.front();
      queue.pop_front();
      ZYLListPtrZYLCell supports;
      cell->GetLyingOn(supports, nullptr);
      for (int i = 1; i <= supports.Size(); ++i) {
        ZYLCell* support = supports[i];
        auto* cx = support ? dynamic_cast<ZYLCXCell*>(support->GetImpl()) : nullptr;
        if (!cx) continue;
        // Reaching this edge's class is enough as well: an asker's end that lies inside this edge
        // has met it, even if it is at neither of its ends.
        if (cx == _class || mineEndClass(cx)) {
          out = v->ReturnPOEC();
          return;
        }
        // The insertion succeeds only for a cell not seen before, and only then is it queued. Each
        // cell is thus expanded once, and the loop ends when no new support turns up.
        if (seen.insert(cx).second) queue.push_back(cx);
      }
    }
  };
  search(askerStart, a0, start);
  search(askerEnd, a1, end);
}

// --- the checking variant

short ZYLSubdEdge::CheckGeometricIntersection(ZYLSurface* surface, ZYLSubdEdge* other,
                                              ZYLSubdArrayPointOnEdgeCurveP* known) {
  // An edge compared with itself is refused, because it would overlap itself along its whole
  // length.
  if (!other || other == this) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 350);
  ZYLPCurve *mine = nullptr, *its = nullptr;
  ZYLSubdBoolean found = ZYLSubdFalse;
  // A surface given by the caller is binding: both edges need a p-curve on it, or the call raises.
  // Without one, a shared surface is looked for, and finding none leads to the check in space.
  if (surface) {
    found = FindPCurvesOnRefSurface(other, surface, &mine, &its);
    if (found != ZYLSubdTrue) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 355);
  } else {
    found = FindPCurvesOnSameSurface(other, &mine, &its);
  }
  if (found == ZYLSubdTrue) {
    if (!mine || !its) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 360);
    return Check2DGeometricIntersection(other, mine, its, known);
  }
  return Check3DGeometricIntersection(other, known);
}

ZYLSubdBoolean ZYLSubdEdge::FindPCurvesOnRefSurface(ZYLSubdEdge* other, ZYLSurface* surface, ZYLPCurve** mine,
                                                    ZYLPCurve** its) {
  auto* a = dynamic_cast<ZYLCXEdge*>(_class);
  auto* b = other ? dynamic_cast<ZYLCXEdge*>(other->GetClass()) : nullptr;
  if (!a || !b || !mine || !its) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 370);
  auto onSurface = [surface](ZYLEdgeCurve* curve) -> ZYLPCurve* {
    // Curves are numbered from 1, and the first p-curve on the surface is taken. An edge curve
    // with two p-curves there, as along a seam, gives the one with the lower number.
    for (int i = 1; curve && i <= curve->GetNumberOfCurves(); ++i)
      if (auto* p = dynamic_cast<ZYLPCurve*>(curve->GetCurve(i)); p && p->GetSurface() == surface) return p;
    return nullptr;
  };
  *mine = onSurface(a->GetCurve(nullptr));
  *its = onSurface(b->GetCurve(nullptr));
  return *mine && *its ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLSubdBoolean ZYLSubdEdge::FindPCurvesOnSameSurface(ZYLSubdEdge* other, ZYLPCurve** mine, ZYLPCurve** its) {
  auto* a = dynamic_cast<ZYLCXEdge*>(_class);
  auto* b = other ? dynamic_cast<ZYLCXEdge*>(other->GetClass()) : nullptr;
  if (!a || !b || !mine || !its) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 385);
  ZYLEdgeCurve* ca = a->GetCurve(nullptr);
  ZYLEdgeCurve* cb = b->GetCurve(nullptr);
  // The other edge's curves lead the search and the first couple on one surface wins. The outputs
  // are written only on success, so the caller's initial null values remain when there is no
  // couple.
  for (int j = 1; ca && cb && j <= cb->GetNumberOfCurves(); ++j) {
    auto* q = dynamic_cast<ZYLPCurve*>(cb->GetCurve(j));
    if (!q) continue;
    for (int i = 1; i <= ca->GetNumberOfCurves(); ++i)
      if (auto* p = dynamic_cast<ZYLPCurve*>(ca->GetCurve(i)); p && p->GetSurface() == q->GetSurface()) {
        *mine = p;
        *its = q;
        return ZYLSubdTrue;
      }
  }
  return ZYLSubdFalse;
}

short ZYLSubdEdge::Check2DGeometricIntersection(ZYLSubdEdge* other, ZYLPCurve* mine, ZYLPCurve* its,
                                                ZYLSubdArrayPointOnEdgeCurveP* known) {
  if (!other || !mine || !its || !known) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 403);
  // Known points come in couples, one point on each edge, so an odd count means a broken list.
  if (known->GetCount() % 2) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 404);
  ZYLSubdEdgeIntersectionBoxesDropped dropped{this, other};
  ZYLSubdBoundingBoxS* s1 = ZYLSubdEdgeIntersectionSpan(this, 406);
  ZYLSubdBoundingBoxS* s2 = ZYLSubdEdgeIntersectionSpan(other, 407);
  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = factory->GetResolution();
  ZYLSubdBoundingBoxUV* u1 = s1->GetUV();
  ZYLSubdBoundingBoxUV* u2 = s2->GetUV();
  const bool empty1 = !u1 || u1->IsEmpty() == ZYLSubdTrue;
  const bool empty2 = !u2 || u2->IsEmpty() == ZYLSubdTrue;
  bool overlap = false;
  // Two filled parameter boxes are compared directly. If both are empty the boxes in space decide,
  // and if just one is filled there is no common ground for a comparison and the call raises.
  if (!empty1 && !empty2) overlap = u1->IsIntersectedBy(*u2) == ZYLSubdTrue;
  else if (empty1 && empty2)
    overlap = ZYLSubdEdgeIntersectionBox3D(this, s1).IsIntersecting(ZYLSubdEdgeIntersectionBox3D(other, s2), tolerance);
  else ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 418);
  if (!overlap) return 0;

  short met = 0;
  ZYLIntersectionPCrvPCrv op(factory, mine, ZYLSubdEdgeIntersectionLimits(s1, mine, 422), its,
                             ZYLSubdEdgeIntersectionLimits(s2, its, 423), 0);
  // Overlaps are asked for before points: a common stretch counts as a meeting whatever points are
  // known, so the list is not consulted for it.
  op.BeginningConfusion();
  if (op.NextConfusion()) return 1;
  for (op.BeginningPoint(); op.NextPoint() && !met;) {
    ZYLCrvParam t1, t2;
    op.GetPointParams(t1, t2);
    const ZYLMathPoint p1 = mine->Eval(t1);
    const ZYLMathPoint p2 = its->Eval(t2);
    if (GetSubdDebug()->GetCheck() && p1.DistanceTo(p2) > tolerance)
      ZYLKRNOutput::GetDebugOutput() << "******************* Check2DIntersection PCrv/PCrv KO ******************* \n"
                                     << "  Distance = " << p1.DistanceTo(p2) << " > Resolution\n";
    // The loop stops at the first point that matches no known couple. Points that do match are
    // passed over, so edges that meet only at a shared end already in the list give 0.
    if (known->GetCount() == 0 || !ZYLSubdEdgeIntersectionKnown(known, p1, p2, tolerance)) met = 1;
  }
  return met;
}

short ZYLSubdEdge::Check3DGeometricIntersection(ZYLSubdEdge* other, ZYLSubdArrayPointOnEdgeCurveP* known) {
  if (!other || !known) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 440);
  if (known->GetCount() % 2) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 441);
  ZYLSubdEdgeIntersectionBoxesDropped dropped{this, other};
  ZYLSubdBoundingBoxS* s1 = ZYLSubdEdgeIntersectionSpan(this, 443);
  ZYLSubdBoundingBoxS* s2 = ZYLSubdEdgeIntersectionSpan(other, 444);
  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = factory->GetResolution();
  // Boxes farther apart than the resolution give 0 without building the operator; the guard above
  // drops the boxes on this path too.
  if (!ZYLSubdEdgeIntersectionBox3D(this, s1).IsIntersecting(ZYLSubdEdgeIntersectionBox3D(other, s2), tolerance))
    return 0;
  ZYLIntersectionEdgeCrvEdgeCrv op(factory, s1->GetSminSupportPoint()->GetEdgeCurve(), s1->GetSminSupportPoint(),
                                   s1->GetSmaxSupportPoint(), s2->GetSminSupportPoint()->GetEdgeCurve(),
                                   s2->GetSminSupportPoint(), s2->GetSmaxSupportPoint(), 0);
  op.BeginningCurve();
  if (op.NextCurve()) return 1;
  for (op.BeginningPoint(); op.NextPoint();) {
    ZYLCrvParam t1, t2;
    op.GetParams(t1, t2);
    // The parameters belong to the edge curves given to the operator, which are those of each
    // span's first support point, so they are evaluated on the same curves.
    const ZYLMathPoint p1 = s1->GetSminSupportPoint()->GetEdgeCurve()->Eval(t1);
    const ZYLMathPoint p2 = s2->GetSminSupportPoint()->GetEdgeCurve()->Eval(t2);
    if (known->GetCount() == 0 || !ZYLSubdEdgeIntersectionKnown(known, p1, p2, tolerance)) return 1;
  }
  return 0;
}

ZYLPointOnEdgeCurve* ZYLSubdEdge::BuildPOEC(ZYLEdgeCurve* edge, ZYLPCurve* first, ZYLCrvParam& firstParam,
                                            ZYLPCurve* second, ZYLCrvParam& secondParam) {
  if (!edge || !first || !second) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 661);
  // One point standing for both couples (the factory checks that they meet).
  ZYLPointOnEdgeCurve* point = ::GetFactory()->CreatePointOnEdgeCurve(
      edge, std::vector<ZYLCurveParamCouple>{{first, firstParam}, {second, secondParam}});
  if (GetSubdDebug()->GetDumpMacroPoint())
    ZYLKRNOutput::GetDebugOutput() << "ZYLSubdEdge::BuildPOEC : Creation POEC : " << point->GetPersistentTag() << "\n";
  return point;
}

ZYLPointOnEdgeCurve* ZYLSubdEdge::BuildPOEC(ZYLEdgeCurve* edge, ZYLPCurve* curve, ZYLCrvParam& param) {
  ZYLCrvParam onEdge;
  // The parameter is given on the p-curve and must be carried onto the edge curve first, because
  // the point is created there. A conversion that fails raises instead of leaving a point at a
  // default parameter.
  if (!edge || !edge->GetParamFromCurve(curve, param, onEdge)) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, 474);
  ZYLPointOnEdgeCurve* point = ::GetFactory()->CreatePointOnEdgeCurve(edge, onEdge);
  if (GetSubdDebug()->GetDumpMacroPoint())
    ZYLKRNOutput::GetDebugOutput() << "ZYLSubdEdge::BuildPOEC : Creation POEC : " << point->GetPersistentTag() << "\n";
  return point;
}

ZYLEdgeCurve* ZYLSubdEdgeOwnCurve(ZYLSubdEdge* edge, short& orientation, int line) {
  orientation = 2;
  // The concrete edge is asked first, as it knows both its curve and the orientation of this edge.
  // The later branches apply only when the edge has no such class.
  if (dynamic_cast<ZYLCXEdge*>(edge->GetClass())) {
    ZYLEdgeCurve* found = edge->RetrieveEdgeCurve(&orientation);
    if (!found) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, line);
    return found;
  }
  // A confusion-limit edge has no class of its own: its limit's gives it.
  if (edge->IsCLE() == ZYLSubdTrue)
    if (auto* cell = dynamic_cast<ZYLCXEdge*>(edge->RetrieveClass())) {
      ZYLEdgeCurve* found = cell->GetCurve(&orientation);
      if (!found) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, line);
      return found;
    }
  // The last resort is the edge's own support, accepted only if it is itself an edge curve. The
  // orientation is then 1, since there is no class to run against.
  auto* curve = dynamic_cast<ZYLEdgeCurve*>(edge->GetSupportCurve());
  if (!curve) ZYLSubdEdgeIntersectionRaise(ZYLSubdErrAbort, line);
  orientation = 1;
  return curve;
}
