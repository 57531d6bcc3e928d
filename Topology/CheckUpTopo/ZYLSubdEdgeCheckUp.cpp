// The check-ups of the subdivision edges and vertices against their
// classes: the internal checks the edge and vertex check-ups count (the
// class, the vertices' classes at the right ends, the points where the
// class's geometry holds them), the edge curve's check-up (its p-curve in
// the class's edge curve, its two points in the order of its orientation,
// no boolean working data left) and the bounding vertex's (at the end of
// its edge that its orientation names).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXCheckUpTools.h"
#include "ZYLCXDomain.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoParams.h"
#include "ZYLKRNObject.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdVertex.h"

namespace {

// The tests run in order and the first that answers ZYLSubdTrue gives the name, so an edge that
// answers to several takes the earliest one.
ZYLUnicodeString SubdEdgeClassName(ZYLSubdEdge* edge) {
  return ZYLUnicodeString(edge->IsCLE() == ZYLSubdTrue         ? "ZYLSubdConfusionLimitEdge"
                          : edge->IsCE() == ZYLSubdTrue        ? "ZYLSubdConfusedEdge"
                          : edge->IsIE() == ZYLSubdTrue        ? "ZYLSubdIntersectionEdge"
                          : edge->IsEdgeCurve() == ZYLSubdTrue ? "ZYLSubdEdgeCurve"
                                                               : "ZYLSubdUnknownEdge");
}

ZYLUnicodeString SubdVertexClassName(ZYLSubdVertex* vertex) {
  if (vertex->IsIV() == ZYLSubdTrue) return ZYLUnicodeString("ZYLSubdIntersectionVertex");
  auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(vertex);
  if (bounding && bounding->IsCLV() == ZYLSubdTrue) return ZYLUnicodeString("ZYLSubdConfusionLimitVertex");
  return ZYLUnicodeString("ZYLSubdBoundingVertex");
}

// The answer is null for a null occurrence, for a class of another type, and when the read stores
// nothing, because cell starts as null. Callers therefore need a single null test.
template <class Cell>
Cell* SubdClassOf(ZYLSubdOccurence* occurrence) {
  Cell* cell = nullptr;
  if (occurrence) ZYLCXCheckUpRead([&] { cell = dynamic_cast<Cell*>(occurrence->RetrieveClass()); });
  return cell;
}

// True for an edge curve that hangs in no edge domain.
bool IsEdgeCurveWithoutDomain(ZYLSubdEdge* edge) {
  // The cast comes first: an edge that is not a ZYLSubdBoundingEdge answers false and its domain
  // is not asked for.
  auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(edge);
  return use && use->IsEdgeCurve() == ZYLSubdTrue && !use->RetrieveEdgeDomain();
}

// True when cell lists occurrence among its subdivision objects.
bool HoldsOccurence(const ZYLCXCell* cell, const ZYLSubdOccurence* occurrence) {
  for (int32_t i = 0; i < cell->GetNbOccurences(); ++i)
    if (cell->GetOccurence(i) == occurrence) return true;
  return false;
}

// No missing class for the vertex at one end of edge: 0, or the finding's
// result (1 an offence, -1 tolerated).
int CheckEndClass(ZYLSubdEdge* edge, ZYLCXEdge* classEdge, ZYLSubdBoundingVertex* end, ZYLCXVertex* endClass,
                  ZYLCX_CHECKUP* reporter) {
  if (endClass) return 0;
  bool tolerated = false;
  // One case is tolerated: a confused edge that ends at a confusion limit vertex for which no
  // limit point is obtained. Since limit starts as null, a read that stores nothing falls under
  // the same case.
  if (edge->IsCE() == ZYLSubdTrue && end->IsCLV() == ZYLSubdTrue) {
    ZYLPointOnEdgeCurve* limit = nullptr;
    ZYLCXCheckUpRead([&] { limit = end->RetrieveLimitPOEC(); });
    tolerated = !limit;
  }
  const ZYLUnicodeString strings[2] = {SubdEdgeClassName(edge), SubdVertexClassName(end)};
  if (tolerated) {
    reporter->PotDeVin(ZYLCX_CHECKUP::CategoryTopology, classEdge, "SubdEdge", "SubdVertexNoClass", 0, nullptr, 0,
                       nullptr, 2, strings);
    return -1;
  }
  reporter->Offense(ZYLCX_CHECKUP::CategoryTopology, classEdge, "SubdEdge", "SubdVertexNoClass", 0, nullptr, 0,
                    nullptr, 2, strings);
  return 1;
}

// The parameter of point on curve; false when it has none there.
bool ParamOfPointOn(ZYLPointOnEdgeCurve* point, const ZYLCurve* curve, double& param) {
  ZYLCrvParam value;
  int found = 0;
  // Both the read and the point's own answer must succeed. On false, param keeps its former value.
  if (!ZYLCXCheckUpRead([&] { found = point->GetParamOnCurve(curve, value); }) || !found) return false;
  param = value.GetParam();
  return true;
}

}  // namespace

// Tests the class, the two ends, their classes and finally the orientation, and stops at the first
// stage that fails. A positive answer is an offence or something needed that could not be
// obtained; -1 is a tolerated finding. The orientation stage answers its state: 1 or 2 for ends in
// the wrong order, 3 for an orientation that is not 1 or -1.
int ZYLSubdEdge::CheckUpInternal(ZYLCXEdge* given, ZYLCX_CHECKUP* reporter) {
  ZYLCXEdge* x = SubdClassOf<ZYLCXEdge>(this);
  // No finding is written here. ZYLSubdEdgeCurve::CheckUp reports a missing class itself before it
  // calls this method.
  if (!x) return 1;
  // The class name goes with a finding only: none is made for a sound edge.
  if (given && given != x) {
    const ZYLKRNObject* related[1] = {x};
    const ZYLUnicodeString name = SubdEdgeClassName(this);
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, given, "SubdEdge", "wrongClass", 1, related, 0, nullptr, 1,
                      &name);
    return 1;
  }
  ZYLSubdBoundingVertex *start = GetStart(), *end = GetEnd();
  if (!start || !end) {
    const ZYLUnicodeString name = SubdEdgeClassName(this);
    reporter->Offense(ZYLCX_CHECKUP::CategoryTopology, x, "SubdEdge", "NoSubdVertex", 0, nullptr, 0, nullptr, 1,
                      &name);
    return 1;
  }
  ZYLCXVertex* startClass = SubdClassOf<ZYLCXVertex>(start);
  ZYLCXVertex* endClass = SubdClassOf<ZYLCXVertex>(end);
  const int startResult = CheckEndClass(this, x, start, startClass, reporter);
  const int endResult = CheckEndClass(this, x, end, endClass, reporter);
  // Both ends have been examined by now, so two missing classes give two findings, and an offence
  // outranks a tolerated finding. Past this line both classes are non-null.
  if (startResult != 0 || endResult != 0) return std::max(startResult, endResult);
  ZYLCXVertex *xStart = nullptr, *xEnd = nullptr;
  ZYLCXCheckUpRead([&] { x->GetVerticesImpl(&xStart, nullptr); });
  ZYLCXCheckUpRead([&] { x->GetVerticesImpl(nullptr, &xEnd); });
  if (!xStart || !xEnd) return 1;
  // This tests membership only, not order. With class vertices V1 and V2, a start at V2 and an end
  // at V1 pass here and are judged by the orientation below; so does an edge with both ends at V1,
  // which the later test rejects.
  const auto isEnd = [&](ZYLCXVertex* v) { return v == xStart || v == xEnd; };
  if (!isEnd(startClass) || !isEnd(endClass)) {
    const ZYLKRNObject* related[4] = {startClass, endClass, xStart, xEnd};
    const ZYLUnicodeString name = SubdEdgeClassName(this);
    auto* intersection = dynamic_cast<ZYLSubdIntersectionEdge*>(this);
    // An intersection edge that does not limit a confusion is allowed to end at other vertices, so
    // it gets a tolerated finding where other edges get an offence.
    if (IsIE() == ZYLSubdTrue && intersection && intersection->LimitsConfusion() == ZYLSubdFalse) {
      reporter->PotDeVin(ZYLCX_CHECKUP::CategoryGeometry, x, "SubdEdge", "IncoherentVertex", 4, related, 0, nullptr,
                         1, &name);
      return -1;
    }
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, x, "SubdEdge", "IncoherentVertex", 4, related, 0, nullptr, 1,
                      &name);
    return 1;
  }
  const short w = GetOriVsClass();
  short e = 0;
  // e starts at 0, so a read that stores nothing leads to state 3 rather than to a guess about the
  // direction.
  ZYLCXCheckUpRead([&] { x->GetGeometry(&e); });
  int state = 0;
  if ((w == 1 || w == -1) && (e == 1 || e == -1)) {
    // The product tells which way round the ends must be. With w = -1 and e = -1 it is 1, so the
    // start must be xStart and the end xEnd. With w = 1 and e = -1 it is -1, so the start must be
    // xEnd and the end xStart. On a closed edge, where xStart equals xEnd, either sign passes.
    if (w * e == 1 && (startClass != xStart || endClass != xEnd)) state = 1;
    if (w * e == -1 && (startClass != xEnd || endClass != xStart)) state = 2;
  } else {
    state = 3;
  }
  if (state == 0) {
    // Asked last, so the missing domain is mentioned only for an edge whose ends and orientation
    // agree.
    if (!IsEdgeCurveWithoutDomain(this)) return 0;
    reporter->PotDeVin(ZYLCX_CHECKUP::CategoryGeometry, x, "SubdEdge", "EdgeCurveWithoutEdgeDomain", 0, nullptr, 0,
                       nullptr, 0, nullptr);
    return -1;
  }
  const ZYLUnicodeString strings[3] = {ZYLCXCheckUpOrientation(w), ZYLCXCheckUpOrientation(e),
                                       SubdEdgeClassName(this)};
  if (state == 1 || state == 2) {
    const ZYLKRNObject* related[2] = {startClass, endClass};
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, x, "SubdEdge", "OppositeVertex", 2, related, 0, nullptr, 3,
                      strings);
    return state;
  }
  reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, x, "SubdEdge", "NonOriented", 0, nullptr, 0, nullptr, 3,
                    strings);
  return state;
}

// Tests the class, the kind of support point, its place in the class's macro point and the domain
// of the vertex's edge, stopping at the first finding. It answers 0 when nothing is found, 1 for
// an offence or a missing class, and -1 for a tolerated finding. A missing class is not reported
// here, so the caller has to do it.
int ZYLSubdVertex::CheckUpInternal(ZYLCXVertex* given, ZYLCX_CHECKUP* reporter) {
  ZYLCXVertex* y = SubdClassOf<ZYLCXVertex>(this);
  if (!y) return 1;
  // The class name goes with a finding only: none is made for a sound vertex.
  if (given && given != y) {
    const ZYLKRNObject* related[1] = {y};
    const ZYLUnicodeString name = SubdVertexClassName(this);
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, given, "SubdVertex", "wrongClass", 1, related, 0, nullptr, 1,
                      &name);
    return 1;
  }
  ZYLPoint* support = GetSupportPoint();
  // A point on an edge curve suits any vertex, while a point on a surface suits an intersection
  // vertex only. A null support fails both casts and is reported as the wrong kind.
  const bool onEdgeCurve = dynamic_cast<ZYLPointOnEdgeCurve*>(support) != nullptr;
  const bool onSurface = IsIV() == ZYLSubdTrue && dynamic_cast<ZYLPointOnSurface*>(support) != nullptr;
  if (!onEdgeCurve && !onSurface) {
    const ZYLKRNObject* related[1] = {ZYLCXCheckUpObject(support)};
    const ZYLUnicodeString name = SubdVertexClassName(this);
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, y, "SubdVertex", "wrongPOEC", 1, related, 0, nullptr, 1,
                      &name);
    return 1;
  }
  ZYLPoint* point = nullptr;
  ZYLCXCheckUpRead([&] { point = y->GetPoint(); });
  // Only a macro point can be searched for the support. When the class's point is of another kind,
  // or was not obtained, the test is skipped. An answer of 0 or less from Locate counts as not
  // found.
  if (auto* macro = dynamic_cast<ZYLMacroPoint*>(point); macro && macro->Locate(support) <= 0) {
    const ZYLKRNObject* related[2] = {ZYLCXCheckUpObject(support), ZYLCXCheckUpObject(point)};
    const ZYLUnicodeString name = SubdVertexClassName(this);
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, y, "SubdVertex", "PoecNotInMacroPoint", 2, related, 0, nullptr,
                      1, &name);
    return 1;
  }
  ZYLSubdEdge* edge = nullptr;
  ZYLCXCheckUpRead([&] { edge = RetrieveEdge(); });
  // No edge, or an edge that the helper does not single out, leaves the vertex without a finding.
  if (!edge || !IsEdgeCurveWithoutDomain(edge)) return 0;
  const ZYLKRNObject* related[1] = {edge->GetClass()};
  reporter->PotDeVin(ZYLCX_CHECKUP::CategoryGeometry, y, "SubdVertex", "EdgeCurveWithoutEdgeDomain", 1, related, 0,
                     nullptr, 0, nullptr);
  return -1;
}

void ZYLSubdBoundingVertex::CheckUp(ZYLCX_CHECKUP* reporter) {
  ZYLCXVertex* w = SubdClassOf<ZYLCXVertex>(this);
  ZYLSubdEdge* edge = GetEdge();
  // A null edge gives a null class, so the test of c below also guarantees that edge is non-null
  // before its ends are read.
  ZYLCXEdge* c = SubdClassOf<ZYLCXEdge>(edge);
  ZYLPointOnEdgeCurve* point = nullptr;
  ZYLCXCheckUpRead([&] { point = ReturnPOEC(); });
  const ZYLKRNObject* cp[2] = {c, ZYLCXCheckUpObject(point)};
  if (!w) {
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, nullptr, "BoundingVertex", "InvalidVertex", 0, nullptr, 0,
                      nullptr, 0, nullptr);
    return;
  }
  if (!c) {
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, w, "BoundingVertex", "InvalidEdge", 2, cp, 0, nullptr, 0,
                      nullptr);
    return;
  }
  // The null argument skips the comparison with an expected class, since w was taken from this
  // vertex itself. A tolerated finding ends the check-up here just as an offence does.
  if (CheckUpInternal(nullptr, reporter) != 0) return;
  // Starts as true so that the branches which report can leave it alone; only finding this vertex
  // at the named end clears it.
  bool failed = true;
  const ZYLSubdBoolean orientation = GetOriVsEdge();
  if (orientation == ZYLSubdTrue || orientation == ZYLSubdFalse) {
    // ZYLSubdTrue places the vertex at the start of the edge and ZYLSubdFalse at its end. If it is
    // ZYLSubdTrue but the edge has this vertex at its end, the finding is InvertOrientation; if
    // the vertex is at neither end, it is BadOrientation, with the classes of both ends attached.
    ZYLSubdBoundingVertex* here = orientation == ZYLSubdTrue ? edge->GetStart() : edge->GetEnd();
    ZYLSubdBoundingVertex* there = orientation == ZYLSubdTrue ? edge->GetEnd() : edge->GetStart();
    if (here == this) {
      failed = false;
    } else if (there == this) {
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, w, "BoundingVertex", "InvertOrientation", 2, cp, 0, nullptr,
                        0, nullptr);
    } else {
      const ZYLKRNObject* related[4] = {c, ZYLCXCheckUpObject(point), SubdClassOf<ZYLCXVertex>(here),
                                        SubdClassOf<ZYLCXVertex>(there)};
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, w, "BoundingVertex", "BadOrientation", 4, related, 0,
                        nullptr, 0, nullptr);
    }
  } else {
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, w, "BoundingVertex", "UnsetOrientation", 2, cp, 0, nullptr, 0,
                      nullptr);
  }
  // The vertex's entry in its class is required only while a body is set as the active one.
  if (ZYLCXBody::CheckupCurrentActive && !HoldsOccurence(w, this)) {
    const ZYLKRNObject* related[2] = {c, nullptr};
    reporter->Offense(ZYLCX_CHECKUP::CategoryActiveBody, w, "ActiveBody", "BoundingVertex", 2, related, 0, nullptr, 0,
                      nullptr);
  }
  const bool contents = GetIsoDimContentsCount() != 0, twin = GetTwinData() != nullptr;
  // The code adds a number for each kind of data that is absent. Contents alone give 300 + 0 + 20
  // = 320, twin data alone 300 + 1 + 0 = 301, and both together 300.
  const int32_t code = 300 + (contents ? 0 : 1) + (twin ? 0 : 20);
  if (contents)
    reporter->Offense(ZYLCX_CHECKUP::CategoryWorkingData, w, "BooleanVertex", "IntersectionVertex", 2, cp, 1, &code,
                      0, nullptr);
  if (twin)
    reporter->Offense(ZYLCX_CHECKUP::CategoryWorkingData, w, "BooleanVertex", "TwinData", 2, cp, 1, &code, 0,
                      nullptr);
  // Comes before the exit on failed, so the class vertex is checked even when the orientation was
  // reported.
  w->CheckUp(reporter);
  if (failed) return;
  ZYLPoint* wPoint = nullptr;
  ZYLCXCheckUpRead([&] { wPoint = w->GetPoint(); });
  const ZYLKRNObject* related[3] = {c, ZYLCXCheckUpObject(point), ZYLCXCheckUpObject(wPoint)};
  reporter->Respect(w, "BoundingVertex", 3, related, 0, nullptr, 0, nullptr);
}

// Goes from structure to geometry: class and domain, the internal checks, the class and both
// vertices, working data, p-curve, active body, and last the order of the two points. The first
// stages return at once because the later ones dereference what they establish. From the p-curve
// on, failed lets several findings be reported before the order of the points is given up.
void ZYLSubdEdgeCurve::CheckUp(ZYLCX_CHECKUP* reporter) {
  ZYLCXEdge* c = SubdClassOf<ZYLCXEdge>(this);
  ZYLCXEdgeDomain* d = RetrieveEdgeDomain();
  if (!c) {
    const ZYLKRNObject* related[1] = {GetClass()};
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, d, "BoundingEdge", "InvalidEdge", 1, related, 0, nullptr, 0,
                      nullptr);
    return;
  }
  // This stands before CheckUpInternal, so an edge curve without a domain gets an offence here and
  // not the tolerated finding that method would give it.
  if (!d || (!d->IsLoop() && !d->IsWire())) {
    const ZYLKRNObject* related[1] = {d};
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, c, "BoundingEdge", "InvalidEdgeDomain", 1, related, 0, nullptr,
                      0, nullptr);
    return;
  }
  // An answer of 0 also means that both vertices exist, which the calls on start and end below
  // rely on.
  if (CheckUpInternal(nullptr, reporter) != 0) return;
  ZYLSubdBoundingVertex *start = GetStart(), *end = GetEnd();
  c->CheckUp(reporter);
  start->CheckUp(reporter);
  end->CheckUp(reporter);

  // Boolean working data left on the edge.
  const bool iso = GetIsoDimContentsCount() != 0, lower = GetLowerDimContentsCount() != 0;
  const bool twin = GetTwinData() != nullptr, confused = GetConfusedEdge() != nullptr;
  // As with the vertex code, absent data adds its number. An edge with only a confused edge left
  // gives 50000 + 1 + 20 + 4000 = 54021, and one with all four kinds gives 50000. The findings of
  // one edge share this code, so a single one tells the whole state.
  const int32_t code = 50000 + (iso ? 0 : 1) + (lower ? 0 : 20) + (twin ? 0 : 4000) + (confused ? 0 : 300);
  const ZYLKRNObject* domainOnly[1] = {d};
  const auto workingData = [&](bool present, const char* keyword) {
    if (present)
      reporter->Offense(ZYLCX_CHECKUP::CategoryWorkingData, c, "BooleanEdge", keyword, 1, domainOnly, 1, &code, 0,
                        nullptr);
  };
  workingData(iso, "IntersectionEdge");
  workingData(lower, "IntersectionVertex");
  workingData(confused, "ConfusedEdge");
  workingData(twin, "TwinData");

  ZYLEdgeCurve* curve = nullptr;
  ZYLCXCheckUpRead([&] { curve = dynamic_cast<ZYLEdgeCurve*>(c->GetGeometry(nullptr)); });
  // The remaining tests compare against the class's edge curve; with no such curve the check-up
  // ends without a further finding.
  if (!curve) return;
  const ZYLKRNObject* curveObject = ZYLCXCheckUpObject(curve);
  const short w = GetOriVsClass();
  bool failed = false;
  ZYLPCurve* pcurve = nullptr;
  ZYLCXCheckUpRead([&] { pcurve = RetrievePCurve(); });
  if (pcurve) {
    const ZYLKRNObject* related[3] = {curveObject, ZYLCXCheckUpObject(pcurve), d};
    // An orientation of 0 is taken as a p-curve that does not belong to the edge curve. Otherwise
    // it must equal the edge's own orientation: o = -1 with w = -1 agrees, o = 1 with w = -1 is
    // incoherent. A mismatch leaves failed unset, so the order of the points is still tested.
    const short o = curve->GetOrientation(pcurve);
    if (o == 0) {
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, c, "BoundingEdge", "PCurveOutside", 3, related, 0, nullptr,
                        0, nullptr);
      failed = true;
    } else if (o == w) {
      if (reporter->IsWithRespect()) {
        const ZYLUnicodeString strings[1] = {ZYLCXCheckUpOrientation(o)};
        reporter->Respect(c, "PCurveOrientation", 3, related, 0, nullptr, 1, strings);
      }
    } else {
      const ZYLUnicodeString strings[2] = {ZYLCXCheckUpOrientation(o), ZYLCXCheckUpOrientation(w)};
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, c, "PCurveOrientation", "Incoherent", 3, related, 0,
                        nullptr, 2, strings);
    }
  }
  ZYLCXBody* activeBody = ZYLCXBody::CheckupCurrentActive;
  if (activeBody && !HoldsOccurence(c, this)) {
    const ZYLKRNObject* related[3] = {d, activeBody, curveObject};
    reporter->Offense(ZYLCX_CHECKUP::CategoryActiveBody, c, "ActiveLoop", "NoBackward", 3, related, 0, nullptr, 0,
                      nullptr);
    failed = true;
  }

  // The two points lie on the class's edge curve.
  ZYLPointOnEdgeCurve* points[2] = {nullptr, nullptr};
  ZYLSubdBoundingVertex* ends[2] = {start, end};
  for (int k = 0; k < 2; ++k) {
    ZYLCXCheckUpRead([&] { points[k] = ends[k]->ReturnPOEC(); });
    ZYLEdgeCurve* pointCurve = nullptr;
    // A point that is missing, or whose curve cannot be read, is passed over without a finding. A
    // missing point stops the check-up after the loop instead.
    if (!points[k] || !ZYLCXCheckUpRead([&] { pointCurve = points[k]->GetEdgeCurve(); }) || pointCurve == curve)
      continue;
    const ZYLKRNObject* related[5] = {ZYLCXCheckUpObject(points[k]), d, SubdClassOf<ZYLCXVertex>(ends[k]),
                                      curveObject, ZYLCXCheckUpObject(pointCurve)};
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, c, "BoundingVertices", "PoecOutside", 5, related, 0, nullptr,
                      0, nullptr);
    failed = true;
  }
  if (failed || !points[0] || !points[1]) return;
  const ZYLKRNObject* p0 = ZYLCXCheckUpObject(points[0]);
  const ZYLKRNObject* p1 = ZYLCXCheckUpObject(points[1]);

  // Their order on the p-curve, then on the edge curve.
  double a = 0, b = 0;
  // On the p-curve the parameter must grow from start to end, whatever the value of w. If there is
  // no p-curve, or either point has no parameter on it, the block is skipped and the edge curve
  // alone decides.
  if (pcurve && ParamOfPointOn(points[0], pcurve, a) && ParamOfPointOn(points[1], pcurve, b)) {
    const ZYLKRNObject* related[4] = {d, ZYLCXCheckUpObject(pcurve), p0, p1};
    // The limit grows with the curve's parameter scale, so nearly equal parameters count as an
    // edge without length before their order is judged.
    if (std::fabs(a - b) < ZYLCXCheckUpParamScale(pcurve) * ZYLEpsilon) {
      // The offset passes the list without the domain, leaving the p-curve and the two points.
      reporter->Offense(ZYLCX_CHECKUP::CategoryCurve, c, "EdgeLength", "Degenerated", 3, related + 1, 0, nullptr, 0,
                        nullptr);
      return;
    }
    // The parameters' texts go with a finding only.
    if (a >= b) {
      const ZYLUnicodeString params[2] = {ZYLCXCheckUpNumber(a), ZYLCXCheckUpNumber(b)};
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, c, "POECOrientation", "Failed", 4, related, 0, nullptr, 2,
                        params);
      return;
    }
    if (reporter->IsWithRespect()) {
      const ZYLUnicodeString params[2] = {ZYLCXCheckUpNumber(a), ZYLCXCheckUpNumber(b)};
      reporter->Respect(c, "POECOrientation", 4, related, 0, nullptr, 2, params);
    }
  }
  // These are the points' own parameters, comparable because the loop above found no point on
  // another edge curve. They replace whatever the p-curve test left in a and b.
  a = points[0]->GetParam().GetParam();
  b = points[1]->GetParam().GetParam();
  const ZYLKRNObject* related[4] = {d, curveObject, p0, p1};
  if (std::fabs(a - b) < ZYLCXCheckUpParamScale(curve) * ZYLEpsilon) {
    reporter->Offense(ZYLCX_CHECKUP::CategoryCurve, c, "EdgeLength", "Degenerated", 4, related, 0, nullptr, 0,
                      nullptr);
    return;
  }
  // On the edge curve the direction depends on w. With a = 0.2 and b = 0.8 the order is right for
  // w = 1 and wrong for w = -1.
  const bool ordered = (w == 1 && a < b) || (w == -1 && a > b);
  // The texts are built only when a finding or a respect will use them, so a sound edge costs
  // nothing here when respects are off.
  if (!ordered || reporter->IsWithRespect()) {
    const ZYLUnicodeString strings[3] = {ZYLCXCheckUpOrientation(w), ZYLCXCheckUpNumber(a), ZYLCXCheckUpNumber(b)};
    if (ordered) {
      reporter->Respect(c, "VertexGeometryOrientation", 4, related, 0, nullptr, 3, strings);
    } else {
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, c, "VertexGeometryOrientation", "Failed", 4, related, 0,
                        nullptr, 3, strings);
      return;
    }
  }
  if (!reporter->IsWithRespect()) return;
  // The active body stands last so that the count can leave it out: 8 entries with an active body,
  // 7 without. The p-curve entry may come from a null pointer, since an edge without one can get
  // this far.
  const ZYLKRNObject* final[8] = {d,         ZYLCXCheckUpObject(pcurve),     p0, p1, curveObject,
                                  SubdClassOf<ZYLCXVertex>(start), SubdClassOf<ZYLCXVertex>(end), activeBody};
  reporter->Respect(c, activeBody ? "ActiveLoop" : "BoundingEdge", activeBody ? 8 : 7, final, 0, nullptr, 0, nullptr);
}
