/*
 * Intersects a curve with the surface of each face of a body, keeps the crossings that the face's
 * loops hold, and orders and merges them along the curve. Run fills the list of hits and NextPoint
 * moves a cursor over it. The getters read the hit under the cursor, so they need a Run and a
 * successful NextPoint first.
 */
#include "ZYLIntersectionCrvBodyOperator.h"

#include <algorithm>
#include <cmath>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoTolerance.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLSurface.h"
#include "ZYLSubdEdge.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopFaceLoops.h"
#include "ZYLTopResultScope.h"

namespace {

constexpr const char* IntersectionCrvBodyOperatorName = "ZYLDynCreateIntersectionCrvBody";

}  // namespace

ZYLIntersectionCrvBodyOperator::ZYLIntersectionCrvBodyOperator(ZYLGeoFactory* iFactory, ZYLCurve* iCurve,
                                                               ZYLBody* iBody, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _curve(iCurve), _body(iBody) {
  if (!iCurve) ZYLTopOpBadInput(IntersectionCrvBodyOperatorName, "no curve");
  if (!iBody || !dynamic_cast<ZYLCXBody*>(iBody->GetImpl())) ZYLTopOpBadInput(IntersectionCrvBodyOperatorName, "no body");
}

int ZYLIntersectionCrvBodyOperator::Run() {
  // Cleared before any work and filled only at the end, so a run that raises leaves no points from
  // an earlier one.
  _points.clear();
  _current = -1;
  ZYLGeoFactory* factory = GetFactory();
  const double tolerance = factory->GetResolution();
  ZYLTopOpConverting([&] {
    // The p-curves projected for edges without one on their face's
    // surface are dropped with the scope.
    ZYLTopResultScope scratch(factory);
    auto* body = dynamic_cast<ZYLCXBody*>(_body->GetImpl());
    ZYLListPtr<ZYLKRNObject> links;
    _body->GetAllLinks(links);
    std::vector<Hit> hits;
    for (int i = 1; i <= links.Size(); ++i) {
      auto* face = dynamic_cast<ZYLCXFace*>(links[i]);
      if (!face) continue;
      short orientation = 1;
      ZYLSurface* surface = face->GetSurface(&orientation);
      if (!surface) ZYLTopOpBadInput(IntersectionCrvBodyOperatorName, "a face without surface");
      const ZYLTopFaceLoops loops(factory, face, IntersectionCrvBodyOperatorName);
      ZYLIntersectionCrvSur meet(factory, _curve, surface, 1);
      meet.Run();
      meet.BeginningPoint();
      while (meet.NextPoint()) {
        ZYLCrvParam t;
        ZYLSurParam uv;
        meet.GetParams(t, uv);
        // The resolution is a length in space while the loops are held in surface parameters, so
        // it is converted at each crossing, where the surface's own scale applies.
        const double uvTolerance = surface->ComputeParamTolerance(uv, tolerance);
        // A crossing on an edge shared by two faces can be kept once for each of them here; the
        // merge after the sort reduces these to one.
        if (loops.Holds(uv, uvTolerance)) hits.push_back({t.GetParam(), _curve->Eval(t), face->GetCellInterface()});
      }
    }
    (void)body;
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; });
    // Each hit is compared with the last one kept, not with all. At a tolerance of 0.001, hits at
    // distances 0, 0.0008 and 0.0016 along a line give two points, the first and the third. A
    // curve that comes back to a place after another kept point gives that place again.
    for (const Hit& hit : hits)
      if (_points.empty() || (hit.point - _points.back().point).Norm() > tolerance) _points.push_back(hit);
  });
  return 0;
}

int ZYLIntersectionCrvBodyOperator::NextPoint() {
  // With two points the cursor goes from -1 to 0, 1 and then 2, where it stays, so the getters
  // raise after the end instead of repeating the last point.
  if (_current + 1 >= static_cast<int>(_points.size())) {
    _current = static_cast<int>(_points.size());
    return 0;
  }
  ++_current;
  return 1;
}

const ZYLIntersectionCrvBodyOperator::Hit& ZYLIntersectionCrvBodyOperator::Current() const {
  if (_current < 0 || _current >= static_cast<int>(_points.size()))
    ZYLTopOpRaiseIn(ZYLTopOpInError::NotRun, IntersectionCrvBodyOperatorName, "", __FILE__, __LINE__);
  return _points[_current];
}

double ZYLIntersectionCrvBodyOperator::GetParam() const { return Current().t; }
ZYLMathPoint ZYLIntersectionCrvBodyOperator::GetPoint() const { return Current().point; }
ZYLCell* ZYLIntersectionCrvBodyOperator::GetFace() const { return Current().face; }

ZYLIntersectionCrvBodyOperator* ZYLDynCreateIntersectionCrvBody(ZYLGeoFactory* iFactory, ZYLCurve* iCurve,
                                                                ZYLBody* iBody, ZYLKRNJournalList* iJournal) {
  return new ZYLIntersectionCrvBodyOperator(iFactory, iCurve, iBody, iJournal);
}
