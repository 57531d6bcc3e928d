// The edge's check-up: no boolean working data left, an edge curve, two
// vertices and their points on the curve in the order of the edge's sense,
// and subdivision edges that agree on the points at the edge's ends.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXCheckUpTools.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLEdgeCheckAttribute.h"
#include "ZYLError.h"
#include "ZYLEdgeCurve.h"
#include "ZYLMathBox.h"
#include "ZYLMathConstants.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdVertex.h"

namespace {

// What the subdivision edges say of one end of the edge.
struct EndPoints {
  // The reference point when no body is active, and the sign that this end has been met. A null
  // point leaves the end unmet, so the next subdivision edge sets it anew.
  ZYLPointOnEdgeCurve* first = nullptr;
  // Set only while an active body is under check-up; when it stays null, the VertexPOEC respect at
  // the end of the check-up is withheld.
  ZYLPointOnEdgeCurve* active = nullptr;
  // Counts the first point too: three subdivision edges giving the same point make 3.
  int32_t agreeing = 0;
};

void ReportObjectCheck(ZYLKRNObject* object, ZYLCX_CHECKUP* reporter) {
  if (object) object->CheckUp(reporter);
}

// Three outcomes: one shared vertex gives a warning and no distance is measured; a missing or
// unreadable point ends the test without a finding; otherwise the distance decides between a
// warning and a respect. Both vertices must be non-null.
void CheckVertexDistance(ZYLCXEdge* edge, ZYLCXVertex* start, ZYLCXVertex* end, ZYLCX_CHECKUP* reporter) {
  if (start == end) {
    const ZYLKRNObject* related[1] = {start};
    reporter->Warning(edge, "Boundary", "SameVertex", 1, related, 0, nullptr, 0, nullptr);
    return;
  }
  ZYLPoint* p0 = start->GetPoint();
  ZYLPoint* p1 = end->GetPoint();
  double d = 0;
  if (!p0 || !p1 || !ZYLCXCheckUpRead([&] { d = p0->GetMathPoint().DistanceTo(p1->GetMathPoint()); })) return;
  const double res = ZYLCXCheckUpResolution();
  // Strictly less: a distance equal to the resolution still counts as two separate vertices.
  const bool coincident = d < res;
  // Leaves before the number texts are built when there is nothing to report.
  if (!coincident && !reporter->IsWithRespect()) return;
  const ZYLKRNObject* related[4] = {start, end, ZYLCXCheckUpObject(p0), ZYLCXCheckUpObject(p1)};
  const ZYLUnicodeString strings[2] = {ZYLCXCheckUpNumber(d), ZYLCXCheckUpNumber(res)};
  if (coincident)
    reporter->Warning(edge, "GeometryVertices", "Coincident", 4, related, 0, nullptr, 2, strings);
  else
    reporter->Respect(edge, "GeometryVertices", 4, related, 0, nullptr, 2, strings);
}

// Called once per end for each subdivision edge that passed its own check. The first non-null
// point becomes the reference and later ones are compared with it by address, not by position. A
// null point met after that counts as a different one. The vertex must be non-null, since its
// class goes into the finding.
void MeetEnd(ZYLCXEdge* edge, EndPoints& end, ZYLPointOnEdgeCurve* point, ZYLSubdVertex* vertex,
             ZYLCX_CHECKUP* reporter) {
  ZYLCXBody* activeBody = ZYLCXBody::CheckupCurrentActive;
  if (!end.first) {
    end.first = point;
    if (activeBody) end.active = point, end.agreeing = 1;
    return;
  }
  if (activeBody) {
    if (point == end.active) {
      ++end.agreeing;
      return;
    }
    // The reference is kept after a mismatch, so each later differing point gives its own finding
    // against the same first point.
    const ZYLKRNObject* related[4] = {ZYLCXCheckUpObject(end.active), ZYLCXCheckUpObject(point), vertex->GetClass(),
                                      activeBody};
    reporter->PotDeVin(ZYLCX_CHECKUP::CategoryGeometry, edge, "VertexPOEC", "DistinctSameActiveBody", 4, related, 0,
                       nullptr, 0, nullptr);
  } else if (point != end.first) {
    const ZYLKRNObject* related[3] = {ZYLCXCheckUpObject(end.first), ZYLCXCheckUpObject(point), vertex->GetClass()};
    reporter->PotDeVin(ZYLCX_CHECKUP::CategoryGeometry, edge, "VertexPOEC", "DistinctPassiveBodies", 3, related, 0,
                       nullptr, 0, nullptr);
  }
}

}  // namespace

// Findings that leave the later steps workable are reported and passed over; a missing curve,
// vertex or point on the curve ends the check-up, because the steps below dereference them without
// testing again.
void ZYLCXEdge::CheckUp(ZYLCX_CHECKUP* reporter) {
  // An edge is reached again from each neighbour that uses it; this return keeps its findings from
  // being repeated.
  if (!ZYLCXCheckUpHead(this, reporter)) return;
  if (GetIsScar() != ZYLSubdFalse)
    reporter->Offense(ZYLCX_CHECKUP::CategoryWorkingData, this, "BooleanData", "IsScar", 0, nullptr, 0, nullptr, 0,
                      nullptr);
  if (GetReportDone() != ZYLSubdFalse)
    reporter->Offense(ZYLCX_CHECKUP::CategoryWorkingData, this, "BooleanData", "ReportDone", 0, nullptr, 0, nullptr,
                      0, nullptr);
  // Filled by GetGeometry and used twice below: to put the ends of the subdivision edges in the
  // edge's order, and to judge the order of the parameters.
  short sense = 0;
  ZYLGeometry* geometry = GetGeometry(&sense);
  auto* curve = dynamic_cast<ZYLEdgeCurve*>(geometry);
  ZYLKRNObject* curveObject = const_cast<ZYLKRNObject*>(ZYLCXCheckUpObject(curve));
  if (!curve || !curveObject) {
    const ZYLKRNObject* related[1] = {ZYLCXCheckUpObject(geometry)};
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, this, "EdgeCurve", "Invalid", 1, related, 0, nullptr, 0,
                      nullptr);
    return;
  }
  ZYLCXVertex *start = nullptr, *end = nullptr;
  // Two separate reads, so that a failure at one end still lets the other vertex be found and
  // named in the finding.
  ZYLCXCheckUpRead([&] { GetVerticesImpl(&start, nullptr); });
  ZYLCXCheckUpRead([&] { GetVerticesImpl(nullptr, &end); });
  if (!start || !end) {
    const ZYLKRNObject* related[2] = {start, end};
    reporter->Offense(ZYLCX_CHECKUP::CategoryTopology, this, "IsMadeOf", "incomplete", 2, related, 0, nullptr, 0,
                      nullptr);
    return;
  }
  start->CheckUp(reporter);
  end->CheckUp(reporter);
  ZYLPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
  GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  if (!startPoint || !endPoint) {
    const ZYLKRNObject* related[2] = {ZYLCXCheckUpObject(startPoint), ZYLCXCheckUpObject(endPoint)};
    reporter->Offense(ZYLCX_CHECKUP::CategoryTopology, this, "IsMadeOf", "NoPOEC", 2, related, 0, nullptr, 0, nullptr);
    return;
  }
  ReportObjectCheck(const_cast<ZYLKRNObject*>(ZYLCXCheckUpObject(startPoint)), reporter);
  ReportObjectCheck(const_cast<ZYLKRNObject*>(ZYLCXCheckUpObject(endPoint)), reporter);
  // The same three objects accompany the bounding box, orientation and length findings.
  const ZYLKRNObject* three[3] = {curveObject, ZYLCXCheckUpObject(startPoint), ZYLCXCheckUpObject(endPoint)};
  ZYLMathBox box;
  // A failed read empties the box, so it ends in the same finding as a box that is truly empty.
  if (!ZYLCXCheckUpRead([&] { GetBoundingBox(box); })) box.SetToEmpty();
  if (box.IsEmpty())
    reporter->Offense(ZYLCX_CHECKUP::CategoryCurve, this, "BoundingBox", "Empty", 3, three, 0, nullptr, 0, nullptr);
  // The edge curve's own check-up; the curve is then marked as checked.
  curveObject->CheckUp(reporter);
  reporter->Visit(curveObject);
  CheckVertexDistance(this, start, end, reporter);

  // Index 0 is the start of the edge and index 1 its end, once the swaps below are done.
  EndPoints ends[2];
  int32_t ko = 0, minor = 0;
  for (int32_t i = 0; i < GetNbOccurences(); ++i) {
    auto* subd = dynamic_cast<ZYLSubdEdge*>(GetOccurence(i));
    if (!subd) {
      ++ko;
      continue;
    }
    // Zero lets the edge go on to the comparison of end points; a positive result counts as KO and
    // a negative one as minor, and both skip that comparison.
    const int internal = subd->CheckUpInternal(this, reporter);
    if (internal != 0) {
      ++(internal > 0 ? ko : minor);
      continue;
    }
    ZYLSubdVertex *from = nullptr, *to = nullptr;
    if (!ZYLCXCheckUpRead([&] { from = subd->GetStart(), to = subd->GetEnd(); }) || !from || !to) continue;
    ZYLPointOnEdgeCurve* points[2] = {nullptr, nullptr};
    ZYLCXCheckUpRead([&] { points[0] = from->ReturnPOEC(); });
    ZYLCXCheckUpRead([&] { points[1] = to->ReturnPOEC(); });
    ZYLSubdVertex* vertices[2] = {from, to};
    // Points and vertices swap together so that each point stays with its vertex. The two
    // reversals cancel out: with sense -1 and orientation -1 the pairs return to their first
    // order, while a single -1 exchanges the ends.
    if (sense == -1) std::swap(points[0], points[1]), std::swap(vertices[0], vertices[1]);
    if (subd->GetOriVsClass() == -1) std::swap(points[0], points[1]), std::swap(vertices[0], vertices[1]);
    for (int k = 0; k < 2; ++k) MeetEnd(this, ends[k], points[k], vertices[k], reporter);
  }
  // Minor results are reported only when there is no KO: with ko 1 and minor 3, a single offence
  // carrying 1 is given.
  if (ko > 0)
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, this, "SubdEdge", "NumberOfKO", 0, nullptr, 1, &ko, 0, nullptr);
  else if (minor > 0)
    reporter->PotDeVin(ZYLCX_CHECKUP::CategoryGeometry, this, "SubdEdge", "NumberOfKO", 0, nullptr, 1, &minor, 0,
                       nullptr);

  bool onCurve = true;
  for (ZYLPointOnEdgeCurve* point : {startPoint, endPoint}) {
    ZYLEdgeCurve* own = nullptr;
    // A failed read leaves own null, which differs from the curve and is reported as a wrong
    // curve.
    ZYLCXCheckUpRead([&] { own = point->GetEdgeCurve(); });
    if (own == curve) continue;
    onCurve = false;
    const ZYLKRNObject* related[3] = {ZYLCXCheckUpObject(point), curveObject, ZYLCXCheckUpObject(own)};
    reporter->PotDeVin(ZYLCX_CHECKUP::CategoryGeometry, this, "EdgePOEC", "WrongPoecEdgeCurve", 3, related, 0, nullptr,
                       0, nullptr);
  }
  // Parameters can be compared only when both points lie on this edge's curve; on another curve
  // their values would mean nothing here.
  if (onCurve) {
    const double p0 = startPoint->GetParam().GetParam(), p1 = endPoint->GetParam().GetParam();
    const double scale = ZYLCXCheckUpParamScale(curve);
    // The threshold grows with the parameters: limits 0 and 200 give a scale of 200, so a
    // difference below 200 times ZYLEpsilon is a degenerated edge.
    if (std::fabs(p0 - p1) >= scale * ZYLEpsilon) {
      // The texts go with a finding only.
      const bool ordered = (p0 < p1 && sense == 1) || (p0 > p1 && sense == -1);
      // With p0 = 2 and p1 = 5, sense 1 is ordered and sense -1 is an offence. A sense other than
      // 1 or -1 is never ordered.
      if (!ordered || reporter->IsWithRespect()) {
        const ZYLUnicodeString strings[3] = {ZYLCXCheckUpOrientation(sense), ZYLCXCheckUpNumber(p0),
                                             ZYLCXCheckUpNumber(p1)};
        if (ordered)
          reporter->Respect(this, "VertexGeometryOrientation", 3, three, 0, nullptr, 3, strings);
        else
          reporter->Offense(ZYLCX_CHECKUP::CategoryTopology, this, "VertexGeometryOrientation", "Failed", 3, three,
                            0, nullptr, 3, strings);
      }
    } else {
      reporter->Offense(ZYLCX_CHECKUP::CategoryCurve, this, "EdgeLength", "Degenerated", 3, three, 0, nullptr, 0,
                        nullptr);
    }
  }
  if (ZYLCXBody::CheckupCurrentActive && ends[0].active && ends[1].active) {
    const ZYLKRNObject* related[4] = {ZYLCXCheckUpObject(ends[0].active), ZYLCXCheckUpObject(ends[1].active), start,
                                      end};
    // How many subdivision edges gave the reference point at the start and at the end.
    const int32_t counts[2] = {ends[0].agreeing, ends[1].agreeing};
    reporter->Respect(this, "VertexPOEC", 4, related, 2, counts, 0, nullptr);
  }
  // The measuring attributes of the edge: each error they give is reported
  // and deleted (they give none today).
  if (auto* attribute = static_cast<ZYLEdgeCheckAttribute*>(GetAttribute(ZYLEdgeCheckAttribute::GetAttributeDef()))) {
    int count = 0;
    ZYLError** errors = nullptr;
    // If the read fails before the assignment, errors stays null and nothing is reported or freed.
    ZYLCXCheckUpRead([&] { errors = attribute->Check(count); });
    if (errors) {
      for (int i = 0; i < count; ++i) {
        // The report comes before the release, as the error may not be used after it. The array
        // itself belongs to this code and is freed once its elements are done.
        reporter->ReportError(this, nullptr, errors[i], ZYLCX_CHECKUP::CategoryCurve, 1);
        if (errors[i]) errors[i]->Release();
      }
      delete[] errors;
    }
  }
}
