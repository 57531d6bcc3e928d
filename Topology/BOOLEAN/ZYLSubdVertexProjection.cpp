// A subdivision vertex projected on an edge: logically when its point on
// edge curve lies on the edge's own edge curve (the same point, seen on the
// edge's curve), else by depositing its 3D point on the edge.
#include <memory>

#include "ZYLCXCell.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdVertexProjectionSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVertex";

[[noreturn]] void ZYLSubdVertexProjectionRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdVertexProjectionSource, line);
}

}  // namespace

void ZYLSubdVertex::IsProjectedXYZOnParametricEdge(ZYLSubdEdge* on, ZYLSubdArrayOccurenceP* results) {
  if (!on || !results) ZYLSubdVertexProjectionRaise(ZYLSubdErrAbort, 2557);
  const int32_t first = results->GetCount();
  auto* cell = dynamic_cast<ZYLCXVertex*>(GetClass());
  if (ZYLPointOnEdgeCurve* point = ReturnPOEC()) {
    if (point->GetEdgeCurve() == on->RetrieveEdgeCurve(nullptr)) {
      // The same point, seen on the edge's curve.
      ZYLCurve* curve = on->RetrieveCurve();
      ZYLCrvParam param;
      if (curve != point->GetEdgeCurve() && !point->GetParamOnCurve(curve, param))
        ZYLSubdVertexProjectionRaise(ZYLSubdErrAbort, 2561);
      if (GetSubdDebug()->GetCheck()) {
        ZYLMathPoint source, projected = point->GetMathPoint();
        Retrieve3DPoint(source);
        const double distance = source.DistanceTo(projected);
        if (distance > ::GetFactory()->GetResolution()) {
          ZYLCXCell* itsClass = on->GetClass();
          ZYLKRNOutput::GetDebugOutput()
              << " ******* Projection logique sur Edge[" << (itsClass ? itsClass->GetPersistentTag() : 0U)
              << "] - Distance entre Source (" << source.GetX() << ", " << source.GetY() << ", " << source.GetZ()
              << ") et Projete (" << projected.GetX() << ", " << projected.GetY() << ", " << projected.GetZ()
              << ") = " << distance << "\n";
        }
      }
      // Only an intersection vertex knows its place on its relimited support.
      auto* intersection = dynamic_cast<ZYLSubdIntersectionVertex*>(this);
      const ZYLSubdLocationOnSupport location =
          intersection ? intersection->GetLocationVsEdgeRelimitedSupport() : ZYLSubdLocationNoGeometry;
      results->Add(ZYLSubdIntersectionVertex::CreateNonZero(point, curve, location));
    } else {
      ZYLMathPoint at;
      Retrieve3DPoint(at);
      on->Deposit(at, cell, results);
    }
  } else {
    ZYLPointOnSurface* surfacePoint = ReturnPOS();
    if (!surfacePoint || !cell) ZYLSubdVertexProjectionRaise(ZYLSubdErrAbort, 2568);
    on->Deposit(surfacePoint->GetMathPoint(), cell, results);
  }
  if (RetrieveMultiConfused() == ZYLSubdTrue)
    for (int32_t i = first; i < results->GetCount(); ++i)
      if (auto* made = dynamic_cast<ZYLSubdIntersectionVertex*>((*results)[i])) made->SetMultiConfused(ZYLSubdTrue);
}
