// An edge projected on a face, and a point deposited on an edge as an
// intersection vertex.
#include <algorithm>
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLInclusion.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdEdgeProjectionSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdEdge";

[[noreturn]] void ZYLSubdEdgeProjectionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdEdgeProjectionSource, line);
}

// A sign or crossing not valuated; a topological status of a new edge.
constexpr int ZYLSubdEdgeProjectionUnvaluated = 5;
constexpr int ZYLSubdEdgeProjectionNoStatus = -1;

ZYLSubdBoundingBoxS* ZYLSubdEdgeProjectionSpan(ZYLSubdEdge* edge, int line) {
  ZYLSubdBoundingBox* box = edge->GetBox() ? edge->GetBox() : edge->CalculateBoxOnSupport();
  ZYLSubdBoundingBoxS* span = box ? box->GetS() : nullptr;
  if (!span || !span->GetSminSupportPoint() || !span->GetSmaxSupportPoint())
    ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, line);
  return span;
}

double ZYLSubdEdgeProjectionParam(ZYLPointOnEdgeCurve* point, const ZYLCurve* curve, int line) {
  if (point && point->GetEdgeCurve() == curve) return point->GetParam().GetParam();
  ZYLCrvParam param;
  if (!point || !point->GetParamOnCurve(curve, param)) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, line);
  return param.GetParam();
}

}  // namespace

void ZYLSubdEdge::ProjectXYZ(ZYLSubdOccurence* other, ZYLSubdBoundingBox*, ZYLSubdArrayOccurenceP* results) {
  if (!other) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 55);
  other->IsProjectedXYZOnParametricEdge(this, results);
}

void ZYLSubdEdge::IsProjectedXYZOnFace(ZYLSubdFace* face, ZYLSubdBoundingBox*, ZYLSubdArrayOccurenceP* results) {
  if (!face || !results) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 60);
  ZYLPCurve* pcurve = RetrievePCurve();
  if (!pcurve || pcurve->GetSurface() != face->RetrieveSurface()) ZYLSubdEdgeProjectionRaise(ZYLSubdErrToDo, 62);
  ZYLSubdBoundingBoxS* span = ZYLSubdEdgeProjectionSpan(this, 63);
  auto image = std::make_unique<ZYLSubdIntersectionEdge>(pcurve, span->GetSminSupportPoint(),
                                                         span->GetSmaxSupportPoint());
  image->SetGeometricFeatures(static_cast<ZYLIntersectionSign>(ZYLSubdEdgeProjectionUnvaluated),
                              static_cast<ZYLSubdTopologicalStatus>(ZYLSubdEdgeProjectionNoStatus),
                              static_cast<ZYLIntersectionCrossing>(ZYLSubdEdgeProjectionUnvaluated));
  image->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  image->SetInter(nullptr);
  image->SetOriVsClass(GetOriVsClass());
  results->Add(image.release());
}

void ZYLSubdEdge::Deposit(const ZYLMathPoint& point, ZYLCXVertex* vertex, ZYLSubdArrayOccurenceP* results) {
  if (!results) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 77);
  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = factory->GetResolution();
  ZYLSubdBoundingBoxS* span = ZYLSubdEdgeProjectionSpan(this, 80);
  ZYLPCurve* curve = RetrievePCurve();
  ZYLEdgeCurve* edge = span->GetSminSupportPoint()->GetEdgeCurve();
  if (!curve || !edge) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 83);
  ZYLMacroPoint* macro = nullptr;
  if (vertex) {
    macro = dynamic_cast<ZYLMacroPoint*>(vertex->GetPoint());
    if (!macro) ZYLSubdEdgeProjectionRaise(ZYLSubdErrAbort, 87);
  }
  const double a = ZYLSubdEdgeProjectionParam(span->GetSminSupportPoint(), curve, 89);
  const double b = ZYLSubdEdgeProjectionParam(span->GetSmaxSupportPoint(), curve, 90);
  ZYLInclusionPtCrv inclusion(factory, point, curve, edge, tolerance, 1, 1);
  inclusion.SetLimits(ZYLCrvLimits(std::min(a, b), std::max(a, b)));
  inclusion.Run();
  for (inclusion.BeginningSolution(); inclusion.NextSolution();) {
    ZYLPointOnEdgeCurve* on = inclusion.GetPointOnEdgeCurve();
    std::unique_ptr<ZYLSubdIntersectionVertex> deposited(
        ZYLSubdIntersectionVertex::CreateNonZero(on, curve, ZYLSubdLocationNoGeometry));
    // The vertex's place on the span, within the resolution.
    const ZYLMathPoint at = on->GetMathPoint();
    ZYLSubdLocationOnSupport location = ZYLSubdLocationInside;
    if (at.DistanceTo(span->GetSminSupportPoint()->GetMathPoint()) <= tolerance) location = ZYLSubdLocationStart;
    else if (at.DistanceTo(span->GetSmaxSupportPoint()->GetMathPoint()) <= tolerance) location = ZYLSubdLocationEnd;
    deposited->SetLocationVsEdgeRelimitedSupport(location);
    if (macro) {
      macro->Append(on);
      if (GetSubdDebug()->GetDumpMacroPoint())
        ZYLKRNOutput::GetDebugOutput() << "ZYLSubdEdge::Deposit : MacroPoint[ " << static_cast<const void*>(macro)
                                       << "]->Append(" << static_cast<const void*>(on) << ")\n";
    }
    if (GetSubdDebug()->GetCheck() && point.DistanceTo(at) > tolerance)
      ZYLKRNOutput::GetDebugOutput() << " ******* Projection calculee sur Edge - Distance = " << point.DistanceTo(at)
                                     << "\n";
    results->Add(deposited.release());
  }
}
