// The structure that two coupled intersection vertices of different
// concrete vertices lack when their edge curve and the facing surface
// share a stretch (a merged curve): a confused edge between them on the
// edge holding this vertex, an intersection edge along it with its twin
// on the surface's p-curve, one concrete edge for both, and the reports
// of both vertices on the other edge of the pair.
//
// Every check runs before the first object is made: a refusal leaves the
// subdivision as it was.
#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdEdgeCurveSurfaceData.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionVertexMissingSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionVertexMissing";

[[noreturn]] void ZYLSubdIntersectionVertexMissingRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionVertexMissingSource, line);
}

// The product of two orientations, 2 when either is not 1 or -1.
ZYLSubdBoolean ZYLSubdIntersectionVertexMissingProduct(int first, int second) {
  if (!ZYLSubdIsOrientation(first) || !ZYLSubdIsOrientation(second)) return ZYLSubdUnset;
  return static_cast<ZYLSubdBoolean>(first * second);
}

// Start and end exchanged, any other location kept.
ZYLSubdLocationOnSupport ZYLSubdIntersectionVertexMissingSwap(ZYLSubdLocationOnSupport location) {
  if (location == ZYLSubdLocationStart) return ZYLSubdLocationEnd;
  if (location == ZYLSubdLocationEnd) return ZYLSubdLocationStart;
  return location;
}

// The macro point of a concrete vertex, null when it has another point.
ZYLMacroPoint* ZYLSubdIntersectionVertexMissingMacro(ZYLCXVertex* cell) {
  ZYLPoint* point = cell->GetPoint();
  return point && point->IsATypeOf(ZYLGeoCode::MacroPoint) ? static_cast<ZYLMacroPoint*>(point) : nullptr;
}

}  // namespace

void ZYLSubdIntersectionVertex::CreateMissingStructure(ZYLSubdEdgeCurveSurfaceData* data, ZYLSubdBoundingEdge* first,
                                                       ZYLSubdBoundingEdge* second) {
  if (!data || !first || !second) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1630);
  // 1, 3: the orientation of the pair, this vertex's reference edge.
  const ZYLSubdBoolean orientation =
      ZYLSubdIntersectionVertexMissingProduct(first->GetOriVsClass(), second->GetOriVsClass());
  ZYLSubdBoundingEdge* reference = nullptr;
  ZYLSubdLocationOnSupport location = ZYLSubdLocationNoGeometry;
  RetrieveAdequatReference(first, second, &reference, nullptr, &location);
  ZYLSubdBoundingEdge* receiver = reference == first ? second : reference == second ? first : nullptr;
  if (!receiver) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1638);
  // Reports at an unknown location could not be linked to their edges.
  if (!ZYLSubdIsOrientation(orientation)) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1643);
  // Every other check before anything is made (the merged curve's
  // orientations of both p-curves, the twin's orientation, this vertex's
  // intersection edge and the face of its twin, the list of results, the
  // classes and their macro points).
  ZYLMergedCurve* merged = data->GetMC();
  ZYLPCurve* onReference = reference->RetrievePCurve();
  ZYLPCurve* onSurface = data->GetPCOnSurface();
  if (!merged || !onReference || !onSurface) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1640);
  const short referenceOrientation = merged->GetOrientation(onReference);
  const short surfaceOrientation = merged->GetOrientation(onSurface);
  if (!ZYLSubdIsOrientation(referenceOrientation)) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1648);
  if (!ZYLSubdIsOrientation(surfaceOrientation)) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1652);
  const auto classOrientation = static_cast<ZYLSubdBoolean>(referenceOrientation);
  const auto twinOrientation = static_cast<ZYLSubdBoolean>(referenceOrientation * surfaceOrientation);
  ZYLSubdEdge* intersection = RetrieveIntersectionEdge();
  auto* inter = dynamic_cast<ZYLSubdIntersectionEdge*>(intersection);
  ZYLSubdIntersectionEdge* interTwin = inter ? inter->GetInter() : nullptr;
  ZYLSubdOccurence* face = interTwin ? interTwin->GetContainer() : nullptr;
  if (!face) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1656);
  ZYLSubdArrayOccurenceP* results = GetParameters()->GetInterTopoResult();
  if (!results) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1665);
  // The coupled vertex: the data's partner of this one, with its
  // reference edge.
  ZYLSubdIntersectionVertex* other = data->GetMarried(this);
  if (!other || other == this) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1631);
  ZYLSubdBoundingEdge* otherReference = nullptr;
  ZYLSubdLocationOnSupport otherLocation = ZYLSubdLocationNoGeometry;
  other->RetrieveAdequatReference(first, second, &otherReference, nullptr, &otherLocation);
  ZYLSubdBoundingEdge* otherReceiver = otherReference == first ? second : otherReference == second ? first : nullptr;
  if (!otherReceiver) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1639);
  // 4: the locations of the reports.
  ZYLSubdLocationOnSupport reportedAt = ZYLSubdLocationNoGeometry;
  ZYLSubdLocationOnSupport otherReportedAt = ZYLSubdLocationNoGeometry;
  if (orientation == ZYLSubdTrue) {
    reportedAt = location;
    otherReportedAt = otherLocation;
  } else if (orientation == ZYLSubdFalse) {
    reportedAt = ZYLSubdIntersectionVertexMissingSwap(location);
    otherReportedAt = ZYLSubdIntersectionVertexMissingSwap(otherLocation);
  }
  auto* mineClass = dynamic_cast<ZYLCXVertex*>(GetClass());
  auto* itsClass = dynamic_cast<ZYLCXVertex*>(other->GetClass());
  ZYLMacroPoint* mineMacro = mineClass ? ZYLSubdIntersectionVertexMissingMacro(mineClass) : nullptr;
  ZYLMacroPoint* itsMacro = itsClass ? ZYLSubdIntersectionVertexMissingMacro(itsClass) : nullptr;
  if (!mineMacro || !itsMacro) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1641);
  ZYLPCurve* receiverCurve = receiver->RetrievePCurve();
  ZYLPCurve* otherReceiverCurve = otherReceiver->RetrievePCurve();
  if (!receiverCurve || !otherReceiverCurve) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1642);
  // 2: the points on the merged curve (a query).
  ZYLPointOnEdgeCurve* onMerged = data->GetPOECOnMC(this);
  ZYLPointOnEdgeCurve* otherOnMerged = data->GetPOECOnMC(other);
  if (!onMerged || !otherOnMerged) ZYLSubdIntersectionVertexMissingRaise(ZYLSubdErrAbort, 1636);

  // 5: the reports of both vertices on the other edge of the pair.
  ZYLSubdIntersectionVertex* report = CreateNonZero(RetrievePOEC(), receiverCurve, reportedAt);
  ZYLSubdIntersectionVertex* otherReport = CreateNonZero(other->RetrievePOEC(), otherReceiverCurve, otherReportedAt);
  AddReport(report);
  other->AddReport(otherReport);
  mineClass->LinkOccurence(report);
  itsClass->LinkOccurence(otherReport);
  report->SetFullLink(receiver);
  otherReport->SetFullLink(otherReceiver);
  // 6: the vertex on this vertex's reference edge standing for other.
  ZYLSubdIntersectionVertex* facing = reference == otherReference ? other : otherReport;
  mineMacro->Append(onMerged);
  if (auto* facingClass = dynamic_cast<ZYLCXVertex*>(facing->GetClass()))
    if (ZYLMacroPoint* macro = ZYLSubdIntersectionVertexMissingMacro(facingClass)) macro->Append(otherOnMerged);
  // 7: the order along the reference edge.
  ZYLCrvParam mine, its;
  RetrieveParamOnEdge(reference, mine);
  facing->RetrieveParamOnEdge(reference, its);
  const bool before = mine.GetParam() < its.GetParam();
  ZYLSubdIntersectionVertex* low = before ? this : facing;
  ZYLSubdIntersectionVertex* high = before ? facing : this;
  ZYLPointOnEdgeCurve* lowOnMerged = before ? onMerged : otherOnMerged;
  ZYLPointOnEdgeCurve* highOnMerged = before ? otherOnMerged : onMerged;
  ZYLCXCell* lowClass = low->GetClass();
  ZYLCXCell* highClass = high->GetClass();
  // 8-10: the confused edge on the reference edge.
  const ZYLSubdBoolean material = reference->RetrieveOriVsMaterial();
  auto* confused = new ZYLSubdConfusedEdge();
  auto* edge = new ZYLSubdIntersectionEdge(onReference, lowOnMerged, highOnMerged);
  reference->LinkIsoDimContent(confused);
  for (ZYLSubdIntersectionVertex* end : {low, high})
    if (end->LimitsConfusion() == ZYLSubdTrue) end->RedressConfusionLimitsVsTopo(material, ZYLSubdTrue);
  confused->SetFeatures(onReference, low, high, ZYLSubdTrue);
  for (ZYLSubdIntersectionVertex* end : {low, high}) end->RedressConfusionLimitsVsTopo(material, ZYLSubdTrue);
  // 11-13: its ends on the merged curve, the intersection edge along it.
  confused->GetStart()->SetSupportPoint(lowOnMerged);
  confused->GetEnd()->SetSupportPoint(highOnMerged);
  edge->LinkConfusedEdge(confused, ZYLSubdTrue);
  edge->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  edge->SetTopoStatus(ZYLSubdTopoRedressed);
  edge->SetContainerDimension(0);
  confused->SetOriVsClass(classOrientation);
  edge->SetOriVsClass(classOrientation);
  // 14-16: the ends in the concrete vertices, the twin intersection edge
  // on the surface's p-curve.
  lowClass->LinkOccurence(edge->GetStart());
  highClass->LinkOccurence(edge->GetEnd());
  const bool along = twinOrientation == ZYLSubdTrue;
  auto* twin = new ZYLSubdIntersectionEdge(onSurface, along ? lowOnMerged : highOnMerged,
                                           along ? highOnMerged : lowOnMerged);
  lowClass->LinkOccurence(along ? twin->GetStart() : twin->GetEnd());
  highClass->LinkOccurence(along ? twin->GetEnd() : twin->GetStart());
  edge->LinkInter(twin, twinOrientation);
  twin->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  twin->SetTopoStatus(ZYLSubdTopoRedressed);
  // 17-18: the twin in the face of this vertex's intersection edge's twin,
  // the four ends twins.
  face->LinkLowerDimContent(twin);
  for (ZYLSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd(), twin->GetStart(), twin->GetEnd()})
    end->BecomeTwin();
  // 19: the concrete edge on the merged curve.
  ZYLCXEdge* cell = edge->BuildClass(merged, 1, nullptr, nullptr);
  cell->LinkOccurence(confused);
  cell->UpdateRefToVertices(edge);
  // 20-22: the confusion reported on the receiving edge, checked, and the
  // new edge in the results.
  receiver->ReportConfusion(confused, orientation);
  if (GetSubdDebug()->GetCheck()) ZYLSubdCheckOccurenceEdge("CreateMissingStructure", confused, 1);
  const bool faceFirst = results->GetCount() > 0 && (*results)[0] && (*results)[0]->GetContainer() == face;
  results->Add(faceFirst ? static_cast<ZYLSubdOccurence*>(twin) : edge);
}
