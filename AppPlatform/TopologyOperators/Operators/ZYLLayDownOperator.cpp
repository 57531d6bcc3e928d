#include "ZYLLayDownOperator.h"

#include <cmath>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLPlane.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopProfile.h"
#include "ZYLTopResultScope.h"
#include "ZYLWireOperator.h"

namespace {

constexpr const char* LayDownName = "ZYLLayDownOperator";

}  // namespace

ZYLLayDownOperator::ZYLLayDownOperator(ZYLGeoFactory* iFactory, ZYLBody* iWire, ZYLBody* iSupport,
                                       ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _wire(iWire), _support(iSupport) {
  if (!iFactory) ZYLTopOpBadInput(LayDownName, "no factory");
  for (ZYLBody* body : {iWire, iSupport})
    if (!body || !dynamic_cast<ZYLCXBody*>(body->GetImpl())) ZYLTopOpBadInput(LayDownName, "no body");
}

int ZYLLayDownOperator::Run() {
  SetResult(nullptr);
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    const double resolution = factory->GetResolution();
    // The support's plane: that of all its faces.
    const std::vector<ZYLTopProfile::Region> faces = ZYLTopProfile::ReadFaces(_support, resolution, LayDownName);
    ZYLPlane* plane = nullptr;
    for (const auto& face : faces) {
      auto* surface = dynamic_cast<ZYLPlane*>(dynamic_cast<ZYLCXFace*>(face.face->GetImpl())->GetSurface(nullptr));
      if (!surface) ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, LayDownName, "a support off one plane", __FILE__, __LINE__);
      if (!plane) plane = surface;
    }
    if (!plane) ZYLTopOpBadInput(LayDownName, "a support without face");
    ZYLMathVector n = plane->GetFirstDirection() ^ plane->GetSecondDirection();
    n = n / n.Norm();
    const ZYLMathPoint o = plane->EvalPoint(ZYLSurParam(0, 0));
    for (const auto& face : faces)
      for (const ZYLMathPoint& p : ZYLTopProfile::Polyline(face.outer))
        if (std::fabs((p - o) * n) > resolution)
          ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, LayDownName, "a support off one plane", __FILE__, __LINE__);
    const auto onto = [&](const ZYLMathPoint& p) { return p - n * ((p - o) * n); };
    // The wire's corners, open or closed.
    ZYLTopProfile::Contour corners = ZYLTopProfile::ReadOpenWire(_wire, resolution, LayDownName);
    const bool closed = corners.empty();
    if (closed) {
      const ZYLTopProfile profile = ZYLTopProfile::Read(_wire, resolution, LayDownName);
      if (profile.regions.size() != 1 || !profile.regions.front().holes.empty())
        ZYLTopOpBadInput(LayDownName, "a wire body of more than one wire");
      corners = profile.regions.front().outer;
    }
    ZYLTopResultScope scope(factory);
    std::vector<ZYLCurve*> curves;
    const size_t pieces = closed ? corners.size() : corners.size() - 1;
    for (size_t k = 0; k < pieces; ++k) {
      const auto& from = corners[k];
      const ZYLMathPoint a = onto(from.point), b = onto(corners[(k + 1) % corners.size()].point);
      if (!from.arc.is) {
        curves.push_back(factory->CreateLine(a, b));
        continue;
      }
      if ((from.arc.axis ^ n).Norm() > resolution / std::max(1.0, from.arc.radius))
        ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, LayDownName, "an arc in a plane not parallel to the support",
                         __FILE__, __LINE__);
      const ZYLMathPoint centre = onto(from.arc.centre);
      const ZYLMathVector x = (a - centre) / (a - centre).Norm();
      curves.push_back(factory->CreateCircle(centre, x, from.arc.axis ^ x, from.arc.radius, ZYLCrvLimits(0, from.arc.sweep)));
    }
    ZYLWireOperator wire(factory, curves, GetJournal());
    wire.SetForceClosure(closed ? 1 : 0);
    wire.Run();
    scope.Keep(wire.GetResult());
    SetResult(wire.GetResult());
  });
  return 0;
}
