// The check-up of loops and wires: a well linked, complete chain whose
// consecutive edges share their vertex; for a loop also the continuity of
// the chain on the face's surface, the turning sense its location asks
// for and, inside a shell, the same edges as its neighbour loops.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXCheckUpTools.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoParams.h"
#include "ZYLMathConstants.h"
#include "ZYLOrientationLoop.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"

namespace {

// A gap larger than this many resolutions is tolerated, no longer a
// warning.
constexpr double kTolerableGapFactor = 100.0;

// Treats a deleted object like a missing one, so callers need a single null test.
template <class T>
T* Present(T* object) {
  return object && !object->IsDeleted() ? object : nullptr;
}

// Null for a missing use, for a class object of another type and for a deleted edge; callers
// cannot tell these apart.
ZYLCXEdge* ClassEdgeOf(ZYLSubdBoundingEdge* use) {
  return use ? Present(dynamic_cast<ZYLCXEdge*>(use->GetClass())) : nullptr;
}

ZYLCXVertex* ClassVertexOf(ZYLSubdBoundingVertex* vertex) {
  return vertex ? Present(dynamic_cast<ZYLCXVertex*>(vertex->GetClass())) : nullptr;
}

// The working values of one check-up.
struct DomainCheck {
  DomainCheck(ZYLCXEdgeDomain* d, ZYLCX_CHECKUP* r)
      : domain(d), reporter(r), isLoop(d->IsLoop() != 0), res(ZYLCXCheckUpResolution()) {}
  ZYLCXEdgeDomain* domain;
  ZYLCX_CHECKUP* reporter;
  bool isLoop;
  double res;
  // Number of edge uses in the chain, counted by ChainIsComplete. It is compared later with the
  // number of curves collected, so it must be final before the joints are walked.
  long n = 0;
  double largestGap = 0;
  // Raised by hand beside certain findings, not by Offense() below. Any non-zero value withholds
  // the closing ClosedEdges respect, so a new finding that must withhold it has to raise this too.
  int32_t offences = 0;
  bool withArrays = false;
  // Parallel to starts and ends: one entry of each is added per joint, in chain order, and
  // ZYLOrientationLoop reads them by a common count.
  std::vector<ZYLPCurve*> curves;
  std::vector<ZYLCrvParam> starts, ends;
  // Surface of the last joint whose two sides agreed on one; it is only named in the matter side
  // finding.
  ZYLSurface* lastSurface = nullptr;

  void Offense(int category, const ZYLKRNObject* object, const char* subject, const char* keyword, int nbRelated,
               const ZYLKRNObject* const* related, int nbIntegers = 0, const int32_t* integers = nullptr,
               int nbStrings = 0, const ZYLUnicodeString* strings = nullptr) {
    reporter->Offense(category, object, subject, keyword, nbRelated, related, nbIntegers, integers, nbStrings,
                      strings);
  }
};

// Chain walk: every successor's predecessor is the edge itself.
bool ChainIsSound(DomainCheck& c, ZYLSubdBoundingEdge* first) {
  // The walk must end. Each edge reached names the one before it as its predecessor, so no edge
  // can be entered from two sides, and the first edge to come round again is the starting one. The
  // later walks rely on this and stop only on meeting first.
  ZYLSubdBoundingEdge* use = first;
  for (int32_t r = 1;; ++r) {
    ZYLSubdBoundingEdge* next = nullptr;
    ZYLSubdBoundingEdge* back = nullptr;
    ZYLCXCheckUpRead([&] { next = use->GetNextInEdgeDomain(); });
    if (next) ZYLCXCheckUpRead([&] { back = next->GetPreviousInEdgeDomain(); });
    if (!next || back != use) {
      // r is the rank, from 1, of the edge whose link is broken.
      c.Offense(ZYLCX_CHECKUP::CategoryGeometry, c.domain, "AdjacentEdges", "AbortedEdge", 0, nullptr, 1, &r);
      return false;
    }
    use = next;
    if (use == first) return true;
  }
}

// Completeness walk; false when the check-up ends.
bool ChainIsComplete(DomainCheck& c, ZYLSubdBoundingEdge* first) {
  // The class edges in chain order and, for each, how many of its uses are
  // still ahead in the walk.
  std::vector<ZYLSubdBoundingEdge*> uses;
  // Filled completely before the second walk, which needs to know of repetitions still to come.
  std::unordered_map<const ZYLCXEdge*, int32_t> ahead;
  ZYLSubdBoundingEdge* use = first;
  do {
    uses.push_back(use);
    if (ZYLCXEdge* edge = ClassEdgeOf(use)) ++ahead[edge];
    use = use->GetNextInEdgeDomain();
  } while (use != first);
  for (ZYLSubdBoundingEdge* each : uses) {
    // Counted before the class edge is tested, so a use without one still belongs to n;
    // CheckJoints reports it as InvalidEdge.
    ++c.n;
    ZYLCXEdge* edge = ClassEdgeOf(each);
    if (!edge) continue;
    ZYLCXVertex *start = nullptr, *end = nullptr;
    ZYLPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
    ZYLCXCheckUpRead([&] { edge->GetVerticesImpl(&start, &end); });
    ZYLCXCheckUpRead([&] { edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint); });
    if (!Present(start) || !Present(end)) {
      const ZYLKRNObject* related[2] = {start, end};
      // The finding is put on the edge, and the domain's check-up stops here, as the joints could
      // not be compared without the vertices.
      c.Offense(ZYLCX_CHECKUP::CategoryTopology, edge, "IsMadeOf", "incomplete", 2, related);
      return false;
    }
    if (!startPoint || !endPoint) {
      const ZYLKRNObject* related[2] = {ZYLCXCheckUpObject(startPoint), ZYLCXCheckUpObject(endPoint)};
      c.Offense(ZYLCX_CHECKUP::CategoryTopology, edge, "IsMadeOf", "incompletePOEC", 2, related);
      return false;
    }
    // One warning for each later use of the same class edge.
    const int32_t later = --ahead[edge];
    const ZYLKRNObject* related[1] = {edge};
    // An edge used twice gives 1 warning at its first use and 0 at its second; used three times it
    // gives 2, 1 and 0, so one for each pair of uses.
    for (int32_t k = 0; k < later; ++k)
      c.reporter->Warning(c.domain, "AdjacentEdges", "SameEdgeTwice", 1, related, 0, nullptr, 0, nullptr);
    each->CheckUp(c.reporter);
  }
  return true;
}

// The point on edge curve of vertex and its (u, v) on use's p-curve
// (pcurve null when the use has none).
struct JointSide {
  ZYLPointOnEdgeCurve* point = nullptr;
  ZYLPCurve* pcurve = nullptr;
  ZYLSurParam uv;
};

// Fills side step by step and stops at the first thing missing: no point, a point without a
// p-curve, or both with uv evaluated. The caller tells the cases apart by the null members. The
// vertex must be non-null.
void ReadJointSide(ZYLSubdBoundingEdge* use, ZYLSubdBoundingVertex* vertex, JointSide& side) {
  ZYLCXCheckUpRead([&] { side.point = vertex->ReturnPOEC(); });
  if (!side.point) return;
  ZYLCXCheckUpRead([&] { side.pcurve = use->RetrievePCurve(); });
  if (!side.pcurve) return;
  const bool evaluated = ZYLCXCheckUpRead([&] {
    ZYLCrvParam t;
    // A point that is not on the p-curve takes the same way out as a failed evaluation.
    if (!side.point->GetParamOnCurve(side.pcurve, t)) ZYLThrowOnNullPointer(__FILE__, __LINE__);
    side.pcurve->EvalParam(t, side.uv);
  });
  // A p-curve that could not be evaluated is dropped, so uv is never read unset: without a p-curve
  // the joint has no surface and is reported as Incomplete.
  if (!evaluated) side.pcurve = nullptr;
}

// The parameter of point on pcurve (0 when it is not on it).
ZYLCrvParam ParamOn(ZYLPointOnEdgeCurve* point, ZYLPCurve* pcurve) {
  ZYLCrvParam t;
  if (point && pcurve) ZYLCXCheckUpRead([&] { point->GetParamOnCurve(pcurve, t); });
  return t;
}

void CheckUVLimits(DomainCheck& c, ZYLCXVertex* w1, ZYLCXEdge* edge, const JointSide& side, ZYLSurface* surface) {
  ZYLSurLimits limits;
  surface->GetLimits(limits);
  double umin = 0, umax = 0, vmin = 0, vmax = 0;
  limits.GetExtremities(umin, umax, vmin, vmax);
  // One tolerance serves both directions, the larger of the two. With u from 0 to 10 and v from 0
  // to 1, u gives 10 * 10 = 100 times ZYLSqrtEpsg and v gives 1 time, so 100 times is used for
  // both.
  const double tolerance = std::max(std::max(1.0, std::fabs(umax)) * std::fabs(umax - umin) * ZYLSqrtEpsg,
                                    std::max(1.0, std::fabs(vmax)) * std::fabs(vmax - vmin) * ZYLSqrtEpsg);
  if (limits.IsInside(side.uv, tolerance)) return;
  const ZYLKRNObject* related[5] = {c.domain, edge, ZYLCXCheckUpObject(side.point), ZYLCXCheckUpObject(side.pcurve),
                                    ZYLCXCheckUpObject(surface)};
  const ZYLUnicodeString strings[6] = {ZYLCXCheckUpNumber(side.uv.GetParamU()), ZYLCXCheckUpNumber(side.uv.GetParamV()),
                                       ZYLCXCheckUpNumber(umin), ZYLCXCheckUpNumber(umax),
                                       ZYLCXCheckUpNumber(vmin), ZYLCXCheckUpNumber(vmax)};
  c.Offense(ZYLCX_CHECKUP::CategoryGeometry, w1, "EvalUV", "MaxLimits", 5, related, 0, nullptr, 6, strings);
}

// Whether the iso-line from a towards b (u running when alongU, else v; the
// other parameter that of a) stays within res of a's point all the way: a
// pole or an apex, where the surface shrinks to one point.
bool ShrinksToAPoint(ZYLSurface* surface, const ZYLSurParam& a, const ZYLSurParam& b, bool alongU, double res) {
  // The line is sampled, not proved: the points at 1/16, 2/16 and so on up to b's parameter are
  // tested. Sample 0 would be a's own point and is left out. Comparing the far end alone would
  // take a closed line, such as a full circle, for a single point.
  constexpr int kSamples = 16;
  const ZYLMathPoint at = surface->EvalPoint(a);
  const double u0 = a.GetParamU(), v0 = a.GetParamV();
  const double du = b.GetParamU() - u0, dv = b.GetParamV() - v0;
  for (int i = 1; i <= kSamples; ++i) {
    const double s = static_cast<double>(i) / kSamples;
    const ZYLMathPoint p = alongU ? surface->EvalPointAt(u0 + s * du, v0) : surface->EvalPointAt(u0, v0 + s * dv);
    if (at.DistanceTo(p) > res) return false;
  }
  return true;
}

// Whether the surface tells the two parameter points apart; category 4
// when they lie across the seam of a surface closed in one direction. Two
// points apart in one parameter alone where the surface shrinks to a point
// along it (a sphere's pole, a cone's apex) are one point of the surface.
bool ApartInUV(ZYLSurface* surface, const ZYLSurParam& a, const ZYLSurParam& b, double res, bool& acrossSeam) {
  // The tolerance is the parameter counterpart of the resolution at a, so the answer can depend on
  // which point is given first.
  const double tolerance = surface->ComputeParamTolerance(a, res);
  const double du = std::fabs(a.GetParamU() - b.GetParamU()), dv = std::fabs(a.GetParamV() - b.GetParamV());
  acrossSeam = false;
  if (!(du > tolerance || dv > tolerance)) return false;
  // Tried only when exactly one parameter differs, since the samples run along a single iso-line.
  if ((du > tolerance) != (dv > tolerance) && ShrinksToAPoint(surface, a, b, du > tolerance, res)) return false;
  ZYLSurLimits limits;
  surface->GetLimits(limits);
  double umin = 0, umax = 0, vmin = 0, vmax = 0;
  limits.GetExtremities(umin, umax, vmin, vmax);
  const bool closedU = surface->IsClosedU() != 0, closedV = surface->IsClosedV() != 0;
  // Closed in u with a range of 0 to 6, points at 0.1 and 5.9 differ by 5.8, more than the half
  // range of 3, and so lie across the seam. A surface closed in both directions or in neither
  // leaves the flag false.
  if (closedU != closedV) acrossSeam = closedU ? du > 0.5 * (umax - umin) : dv > 0.5 * (vmax - vmin);
  return true;
}

// The joint of E1 and E2 at W (a loop's): continuity on the surface and
// the neighbour in the shell. False when the check-up ends.
bool CheckLoopJoint(DomainCheck& c, ZYLSubdBoundingEdge* e1, ZYLSubdBoundingEdge* e2, ZYLSubdBoundingVertex* v1,
                    ZYLSubdBoundingVertex* v2, ZYLCXEdge* c1, ZYLCXEdge* c2, ZYLCXVertex* w) {
  const ZYLKRNObject* four[4] = {c1, c2, w, w};
  // The adjacency must hold both ways, and is asked for only while an active body is under
  // check-up.
  if (ZYLCXBody::CheckupCurrentActive && (v1->GetAdjacentVertex() != v2 || v2->GetAdjacentVertex() != v1)) {
    c.Offense(ZYLCX_CHECKUP::CategoryGeometry, c.domain, "AdjacentEdges", "BooleanAdjacence", 4, four);
    ++c.offences;
  }
  JointSide s1, s2;
  ReadJointSide(e1, v1, s1);
  ReadJointSide(e2, v2, s2);
  // When both points are missing, only the first edge is named. This is the one case that stops
  // the walk over the joints.
  if (!s1.point || !s2.point) {
    const ZYLKRNObject* related[2] = {c.domain, w};
    c.Offense(ZYLCX_CHECKUP::CategoryTopology, !s1.point ? c1 : c2, "IsMadeOf", "incompletePOECEdgeDomain", 2,
              related);
    return false;
  }
  ZYLSurface* surface1 = s1.pcurve ? s1.pcurve->GetSurface() : nullptr;
  ZYLSurface* surface2 = s2.pcurve ? s2.pcurve->GetSurface() : nullptr;
  // The two (u, v) can be compared only on one and the same surface object. A missing p-curve on
  // either side, or two different surfaces, goes to the Incomplete finding.
  if (surface1 && surface1 == surface2) {
    c.lastSurface = surface1;
    CheckUVLimits(c, w, c1, s1, surface1);
    CheckUVLimits(c, w, c2, s2, surface1);
    const ZYLMathPoint p1 = surface1->EvalPoint(s1.uv), p2 = surface1->EvalPoint(s2.uv);
    const double d = p1.DistanceTo(p2);
    // The objects and texts of the findings, made for a finding only.
    const ZYLKRNObject* seven[7] = {c.domain, c1, c2, nullptr, nullptr, nullptr, nullptr};
    // The last four slots stay null until this is called; each path that reports seven must call
    // it first. Calling it twice does no harm.
    const auto completeSeven = [&] {
      seven[3] = ZYLCXCheckUpObject(s1.point);
      seven[4] = ZYLCXCheckUpObject(s2.point);
      seven[5] = ZYLCXCheckUpObject(s1.pcurve);
      seven[6] = ZYLCXCheckUpObject(s2.pcurve);
    };
    bool tolerated = false;
    if (d > c.res || c.reporter->IsWithRespect()) completeSeven();
    if (d > c.res) {
      const ZYLUnicodeString gap[2] = {ZYLCXCheckUpNumber(d), ZYLCXCheckUpNumber(c.res)};
      // With a resolution of 0.001, a gap of 0.05 is a warning and one of 0.2 goes to the other
      // branch, as the bound is 0.1.
      if (kTolerableGapFactor * c.res >= d) {
        c.reporter->Warning(w, "LoopContinuity", "GapXYZPoec", 7, seven, 0, nullptr, 2, gap);
      } else {
        c.reporter->PotDeVin(ZYLCX_CHECKUP::CategoryContinuity, w, "LoopContinuity", "GapXYZPoec", 7, seven, 0,
                             nullptr, 2, gap);
        // Skips the comparison in (u, v) below: points this far apart in space would give a second
        // finding for the same gap.
        tolerated = true;
      }
    } else if (c.reporter->IsWithRespect()) {
      const ZYLUnicodeString gap[2] = {ZYLCXCheckUpNumber(d), ZYLCXCheckUpNumber(c.res)};
      c.reporter->Respect(w, "LoopContinuity", 7, seven, 0, nullptr, 2, gap);
    }
    c.largestGap = std::max(c.largestGap, d);
    if (!tolerated) {
      // Evaluating the surface may raise an error, so the whole comparison is guarded. The return
      // inside leaves only the lambda and counts as compared.
      const bool compared = ZYLCXCheckUpRead([&] {
        bool acrossSeam = false;
        if (!ApartInUV(surface1, s1.uv, s2.uv, c.res, acrossSeam)) return;
        // Needed again here: with a gap within the resolution and no respects asked for, the slots
        // are still null.
        completeSeven();
        const ZYLUnicodeString uv[4] = {ZYLCXCheckUpNumber(s1.uv.GetParamU()), ZYLCXCheckUpNumber(s1.uv.GetParamV()),
                                        ZYLCXCheckUpNumber(s2.uv.GetParamU()), ZYLCXCheckUpNumber(s2.uv.GetParamV())};
        if (acrossSeam)
          c.Offense(ZYLCX_CHECKUP::CategoryContinuity, w, "LoopContinuity", "GapUVPoec", 7, seven, 0, nullptr, 4, uv);
        else
          c.reporter->Warning(w, "LoopContinuity", "GapUVPoec", 7, seven, 0, nullptr, 4, uv);
      });
      if (!compared) c.Offense(ZYLCX_CHECKUP::CategoryGeometry, c.domain, "ActiveBody", "throw", 0, nullptr);
    }
    // Describes e1 as the loop runs through it: from its entry vertex to the point at this joint.
    // Each joint adds its first edge, so a full round gives each edge use once.
    if (c.withArrays) {
      ZYLSubdBoundingVertex *from = nullptr, *to = nullptr;
      ZYLCXCheckUpRead([&] { e1->RetrieveLimitsVsEdgeDomain(&from, &to); });
      ZYLPointOnEdgeCurve* fromPoint = nullptr;
      if (from) ZYLCXCheckUpRead([&] { fromPoint = from->ReturnPOEC(); });
      c.curves.push_back(s1.pcurve);
      c.starts.push_back(ParamOn(fromPoint, s1.pcurve));
      c.ends.push_back(ParamOn(s1.point, s1.pcurve));
    }
  } else {
    const ZYLKRNObject* related[9] = {w,
                                      c1,
                                      c2,
                                      ZYLCXCheckUpObject(s1.point),
                                      ZYLCXCheckUpObject(s2.point),
                                      ZYLCXCheckUpObject(s1.pcurve),
                                      ZYLCXCheckUpObject(s2.pcurve),
                                      ZYLCXCheckUpObject(surface1),
                                      ZYLCXCheckUpObject(surface2)};
    c.Offense(ZYLCX_CHECKUP::CategoryTopology, c.domain, "Geometry", "Incomplete", 9, related);
  }
  ZYLCXShell* shell = ZYLCXShell::CheckupCurrent;
  // The neighbour is looked up across the current shell, so this needs an active body, a shell and
  // a volume all under check-up.
  if (ZYLCXBody::CheckupCurrentActive && shell && ZYLCXVolume::CheckupCurrent) {
    ZYLSubdEdgeCurve* adjacent = nullptr;
    if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(e1))
      ZYLCXCheckUpRead([&] { adjacent = curve->GetAdjacentEdge(shell, 0); });
    if (adjacent && adjacent->GetClass() != c1) {
      ZYLCXEdgeDomain* other = adjacent->RetrieveEdgeDomain();
      // The domain with the lower tag comes first, so the finding names the two loops in the same
      // order from whichever side it is met. A neighbour without a domain comes last, as null.
      const bool domainFirst = !other || c.domain->GetPersistentTag() <= other->GetPersistentTag();
      const ZYLKRNObject* related[3] = {shell, domainFirst ? c.domain : other, domainFirst ? other : c.domain};
      c.Offense(ZYLCX_CHECKUP::CategoryGeometry, c1, "EulerOnAdjacentLoop", "DistinctEdge", 3, related);
    }
  }
  return true;
}

// Adjacency walk; false when the check-up ends.
bool CheckJoints(DomainCheck& c, ZYLSubdBoundingEdge* first) {
  // Visits each joint once, including the one from the last edge back to the first. A faulty joint
  // is reported and the walk goes on; only CheckLoopJoint can end it.
  ZYLSubdBoundingEdge* e1 = first;
  for (int32_t r = 1;; ++r) {
    ZYLSubdBoundingEdge* e2 = e1->GetNextInEdgeDomain();
    ZYLCXEdge* c1 = ClassEdgeOf(e1);
    ZYLCXEdge* c2 = ClassEdgeOf(e2);
    if (!c1 || !c2) {
      const ZYLKRNObject* related[2] = {c1, c2};
      c.Offense(ZYLCX_CHECKUP::CategoryGeometry, c.domain, "AdjacentEdges", "InvalidEdge", 2, related, 1, &r);
      ++c.offences;
    } else {
      const short o1 = e1->GetOriVsEdgeDomain(), o2 = e2->GetOriVsEdgeDomain();
      bool oriented = true;
      // Both orientations are tested before going on, so two bad edges give two findings. The
      // vertices are then not read, because the choice below needs 1 or -1.
      for (auto [o, edge] : {std::pair{o1, c1}, std::pair{o2, c2}})
        if (o != 1 && o != -1) {
          const ZYLKRNObject* related[1] = {edge};
          c.Offense(ZYLCX_CHECKUP::CategoryGeometry, c.domain, "AdjacentEdges", "InvalidOrientation", 1, related);
          ++c.offences;
          oriented = false;
        }
      if (oriented) {
        // v1 is where the chain leaves e1 and v2 where it enters e2. An edge run backwards (-1) is
        // left at its start vertex and entered at its end vertex.
        ZYLSubdBoundingVertex* v1 = o1 == 1 ? e1->GetEndVertex() : e1->GetStartVertex();
        ZYLSubdBoundingVertex* v2 = o2 == 1 ? e2->GetStartVertex() : e2->GetEndVertex();
        ZYLCXVertex* w1 = ClassVertexOf(v1);
        ZYLCXVertex* w2 = ClassVertexOf(v2);
        const ZYLKRNObject* four[4] = {c1, c2, w1, w2};
        if (!w1 || !w2) {
          c.Offense(ZYLCX_CHECKUP::CategoryGeometry, c.domain, "AdjacentEdges", "InvalidVertices", 4, four);
          ++c.offences;
        } else if (w1 != w2) {
          // A wire may be open, so its closing joint, where e2 is first again, is excused. A loop
          // is excused only when its single edge follows itself.
          if (c.isLoop ? e1 != e2 : e2 != first) {
            c.Offense(ZYLCX_CHECKUP::CategoryGeometry, c.domain, "AdjacentEdges", "DisjointVertices", 4, four);
            ++c.offences;
          }
        } else if (c.isLoop && !CheckLoopJoint(c, e1, e2, v1, v2, c1, c2, w1)) {
          return false;
        }
      }
    }
    e1 = e2;
    if (e1 == first) return true;
  }
}

// Compares the turning sense of the collected p-curves with the loop's orientation on the face,
// then with its location. Needs one curve for each edge use; CheckUp tests this before the call.
void CheckMatterSide(DomainCheck& c) {
  const short location = c.domain->GetLocation();
  const int f = c.domain->GetOriVsFace();
  int o = 0;
  const bool oriented = ZYLCXCheckUpRead([&] {
    // Declared before the orientation object that uses it, so it is destroyed after it.
    ZYLGeoFactory factory(c.domain->GetContainer(), 0);
    ZYLOrientationLoop orientation(&factory, static_cast<int>(c.curves.size()), c.curves.data(), c.starts.data(),
                                   c.ends.data(), 0);
    o = orientation.GetOrientation();
  });
  if (!oriented) o = 0;
  // 1 when the turning sense agrees with OriVsFace, -1 when it is opposite, and 0 when either is
  // unknown; a note is written exactly in that last case.
  int h = 0;
  char note[64] = "";
  if ((o == 1 || o == -1) && (f == 1 || f == -1))
    h = o == f ? 1 : -1;
  else if (f != 1 && f != -1)
    std::snprintf(note, sizeof note, "(unset OriVsFace)");
  else
    std::snprintf(note, sizeof note, "(ZYLOrientationLoop=%d)", o);
  // An inner loop with o = 1 and f = -1 gives h = -1 and is sound; the same values on an outer
  // loop are an offence. h = 0 is never sound, so an undetermined sense is reported as failed,
  // with the note saying why.
  const bool sound = (location == 1 && h == 1) || (location == -1 && h == -1);
  if (sound && !c.reporter->IsWithRespect()) return;
  const ZYLUnicodeString strings[2] = {
      ZYLUnicodeString(location == 1 ? "Outer" : location == -1 ? "Inner" : "Unknown"),
      ZYLUnicodeString(note[0] ? note : h == 1 ? "Trigonometric" : "ClockWise")};
  ZYLSubdFace* subdFace = c.domain->RetrieveFace();
  const ZYLKRNObject* related[2] = {subdFace ? subdFace->GetClass() : nullptr, ZYLCXCheckUpObject(c.lastSurface)};
  const int32_t n = static_cast<int32_t>(c.n);
  if (sound) {
    c.reporter->Respect(c.domain, "GeometryMatterSide", 2, related, 1, &n, 2, strings);
    return;
  }
  c.Offense(ZYLCX_CHECKUP::CategoryGeometry, c.domain, "GeometryMatterSide", "failed", 2, related, 1, &n, 2, strings);
  ++c.offences;
}

}  // namespace

// Each stage relies on the one before: the links are proved first, then the edges and their count,
// then the joints, which collect the curves, and last the turning sense.
void ZYLCXEdgeDomain::CheckUp(ZYLCX_CHECKUP* reporter) {
  if (!ZYLCXCheckUpHead(this, reporter)) return;
  ZYLCXActiveBodyHead(this, reporter);
  DomainCheck c(this, reporter);
  ZYLSubdBoundingEdge* first = GetFirstEdge();
  if (!first) {
    c.Offense(ZYLCX_CHECKUP::CategoryTopology, this, "AdjacentEdges", "NoEdge", 0, nullptr);
    return;
  }
  const short location = GetLocation();
  const bool located = location == 1 || location == -1;
  // Such a loop has no pair of distinct edges to compare: the warning is its only finding here,
  // and neither its edge nor its turning sense is examined.
  if (c.isLoop && located && first->GetNextInEdgeDomain() == first) {
    const ZYLKRNObject* related[1] = {first->GetClass()};
    reporter->Warning(this, "AdjacentEdges", "OneEdge", 1, related, 0, nullptr, 0, nullptr);
    return;
  }
  // The order matters: ChainIsComplete follows the next links unguarded and would not end on a
  // broken chain.
  if (!ChainIsSound(c, first) || !ChainIsComplete(c, first)) return;
  // Curves are collected only for a loop with a known location, as the turning sense is judged
  // against it.
  c.withArrays = c.isLoop && located;
  if (!CheckJoints(c, first)) return;
  // A joint that failed adds no curve. With four edges and one such joint, 3 differs from 4 and
  // the test is left out, since an incomplete contour has no reliable turning sense.
  if (c.withArrays && static_cast<long>(c.curves.size()) == c.n) CheckMatterSide(c);
  // Wires reach this as well; their largest gap stays 0, because gaps are measured at the joints
  // of loops only.
  if (c.offences != 0 || !reporter->IsWithRespect()) return;
  const int32_t n = static_cast<int32_t>(c.n);
  const ZYLUnicodeString strings[2] = {ZYLCXCheckUpNumber(c.largestGap), ZYLCXCheckUpNumber(c.res)};
  reporter->Respect(this, "ClosedEdges", 0, nullptr, 1, &n, 2, strings);
}
