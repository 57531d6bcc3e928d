#include "ZYLTopPrism.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ZYLCylinder.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopProfile.h"

namespace {

constexpr const char* PrismName = "ZYLTopPrism";

// A plane of the tool with its orthonormal frame, and the p-lines on it.
struct PrismSide {
  ZYLPlane* plane;
  ZYLMathPoint origin;
  ZYLMathVector u, v;
  ZYLSurParam At(const ZYLMathPoint& p) const { return ZYLSurParam((p - origin) * u, (p - origin) * v); }
};

PrismSide MakePrismSide(ZYLGeoFactory* factory, const ZYLMathPoint& origin, const ZYLMathVector& u, const ZYLMathVector& v) {
  return {factory->CreatePlane(origin, u, v), origin, u, v};
}

// Adds the use of the edge from a to b (its start and end vertices) on the
// face of side.
void PrismUse(ZYLGeoFactory* factory, ZYLTopBrepBuilder& builder, int edge, int face, short orientation, const PrismSide& side,
         const ZYLMathPoint& a, const ZYLMathPoint& b) {
  ZYLPLine* line = factory->CreatePLine(side.plane, side.At(a), side.At(b));
  builder.AddUse(edge, {face, orientation, line, line->GetLimits().GetLow(), line->GetLimits().GetHigh()});
}

ZYLMathVector PrismUnit(const ZYLMathVector& v) { return v / v.Norm(); }

}  // namespace

ZYLTopPrism::ZYLTopPrism(ZYLGeoFactory* iFactory, ZYLBody* iProfile, const ZYLMathVector& iDirection, double iSecond,
                         double iFirst, ZYLKRNJournalList* iJournal)
    : ZYLTopExtrude(iFactory, iProfile, iJournal, PrismName), _direction(iDirection), _lengths{iSecond, iFirst} {
  if (!(iDirection.Norm() > 0) || !std::isfinite(iDirection.Norm())) ZYLTopOpBadInput(PrismName, "a null direction");
  if (!std::isfinite(iSecond) || !std::isfinite(iFirst)) ZYLTopOpBadInput(PrismName, "a length that is no number");
  _direction = PrismUnit(iDirection);
}

void ZYLTopPrism::SetLimit(int iIndex, int iCode, int /*iFlag*/, double iOffset, ZYLGeometry* iGeometry,
                           ZYLBody* iBody, int iPropagation, int iHasOffset) {
  Limit limit;
  limit.code = iCode, limit.offset = iOffset, limit.geometry = iGeometry, limit.body = iBody;
  limit.propagation = iPropagation, limit.hasOffset = iHasOffset;
  StoreLimit(iIndex, limit);
}

void ZYLTopPrism::SetLimit(int iIndex, int iCode, int iFlag, double iOffset, const ZYLListPtrZYLGeometry& iCells,
                           ZYLBody* iBody, int iPropagation, int iHasOffset) {
  SetLimit(iIndex, iCode, iFlag, iOffset, nullptr, iBody, iPropagation, iHasOffset);
  _limits[iIndex ? 1 : 0].cells = iCells;
}

void ZYLTopPrism::Describe(ZYLTopBrepBuilder& oBuilder) {
  ZYLGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  ZYLTopProfile profile = ZYLTopProfile::Read(Profile(), resolution, PrismName);
  const ZYLMathVector d = _direction;
  if (std::fabs(d * profile.normal) < resolution) ZYLTopOpBadInput(PrismName, "a direction in the profile's plane");
  if (d * profile.normal < 0) profile.Flip();
  const ZYLMathVector n = profile.normal;
  _centre = profile.Centre();
  // Lengths along d: the first limit forwards, the second backwards.
  const auto drawn = [&](int index) { return _limits[index].set && _limits[index].code == 0 ? _limits[index].offset : _lengths[index]; };
  const double high = LimitDistance(_limits[1], _centre, d, drawn(1));
  const double low = -LimitDistance(_limits[0], _centre, d * -1.0, drawn(0));
  if (high - low < resolution) ZYLTopOpBadInput(PrismName, "a prism whose ends meet");
  const ZYLMathVector toLow = d * low, toHigh = d * high;

  for (size_t r = 0; r < profile.regions.size(); ++r) {
    const ZYLTopProfile::Region& region = profile.regions[r];
    const int solid = static_cast<int>(r);
    const std::vector<ZYLMathPoint> outline = ZYLTopProfile::Polyline(region.outer);
    const ZYLMathVector u = PrismUnit(outline[1] - outline[0]);
    const PrismSide top = MakePrismSide(factory, region.outer[0].point + toHigh, u, n ^ u);
    const PrismSide bottom = MakePrismSide(factory, region.outer[0].point + toLow, u, (n ^ u) * -1.0);
    const int topFace = oBuilder.AddFace(top.plane, solid);
    const int bottomFace = oBuilder.AddFace(bottom.plane, solid);
    Note(Made::Face, topFace, region.face, ZYLTopExtrudeEndNumber);
    Note(Made::Face, bottomFace, region.face, ZYLTopExtrudeStartNumber);
    std::vector<const ZYLTopProfile::Contour*> contours{&region.outer};
    for (const auto& hole : region.holes) contours.push_back(&hole);
    for (const ZYLTopProfile::Contour* contour : contours) {
      const int count = static_cast<int>(contour->size());
      std::vector<int> lowV, highV, lowE, highE, rise;
      for (const auto& corner : *contour) {
        lowV.push_back(oBuilder.AddVertex(corner.point + toLow));
        highV.push_back(oBuilder.AddVertex(corner.point + toHigh));
        Note(Made::Vertex, lowV.back(), corner.vertex);
        Note(Made::Vertex, highV.back(), corner.vertex);
        rise.push_back(oBuilder.AddEdge(lowV.back(), highV.back()));
        Note(Made::Edge, rise.back(), corner.vertex);
      }
      for (int k = 0; k < count; ++k) {
        const int next = (k + 1) % count;
        lowE.push_back(oBuilder.AddEdge(lowV[k], lowV[next]));
        highE.push_back(oBuilder.AddEdge(highV[k], highV[next]));
        Note(Made::Edge, lowE.back(), (*contour)[k].edge);
        Note(Made::Edge, highE.back(), (*contour)[k].edge);
      }
      std::vector<std::pair<int, short>> topLoop, bottomLoop;
      for (int k = 0; k < count; ++k) {
        const int next = (k + 1) % count;
        const ZYLMathPoint& p = (*contour)[k].point;
        const ZYLMathPoint& q = (*contour)[next].point;
        const ZYLTopProfile::Arc& arc = (*contour)[k].arc;
        int face = -1;
        if (!arc.is) {
          const ZYLMathVector along = PrismUnit(q - p);
          const PrismSide side = MakePrismSide(factory, p + toLow, along, PrismUnit(d - along * (d * along)));
          face = oBuilder.AddFace(side.plane, solid);
          PrismUse(factory, oBuilder, lowE[k], face, 1, side, p + toLow, q + toLow);
          PrismUse(factory, oBuilder, rise[next], face, 1, side, q + toLow, q + toHigh);
          PrismUse(factory, oBuilder, highE[k], face, -1, side, p + toHigh, q + toHigh);
          PrismUse(factory, oBuilder, rise[k], face, -1, side, p + toLow, p + toHigh);
          PrismUse(factory, oBuilder, highE[k], topFace, 1, top, p + toHigh, q + toHigh);
          PrismUse(factory, oBuilder, lowE[k], bottomFace, -1, bottom, p + toLow, q + toLow);
        } else {
          // A cylinder along d whose angle runs the way the arc does; its
          // normal out of the material (inwards about a concave arc).
          if ((arc.axis ^ d).Norm() > resolution / std::max(1.0, arc.radius))
            ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, PrismName, "an arc swept along a direction off its axis",
                             __FILE__, __LINE__);
          const double sense = arc.axis * d > 0 ? 1.0 : -1.0;
          const ZYLMathVector x = PrismUnit(p - arc.centre);
          const double height = high - low;
          ZYLSurface* cylinder = factory->CreateCylinder(arc.centre + toLow, d, x, (d ^ x) * sense, arc.radius,
                                                         ZYLSurLimits(0, 0, arc.sweep, height));
          face = oBuilder.AddFace(cylinder, solid);
          const auto line = [&](int edge, short orientation, double u0, double v0, double u1, double v1) {
            ZYLPLine* pline = factory->CreatePLine(cylinder, ZYLSurParam(u0, v0), ZYLSurParam(u1, v1));
            oBuilder.AddUse(edge, {face, orientation, pline, pline->GetLimits().GetLow(), pline->GetLimits().GetHigh()});
          };
          line(lowE[k], 1, 0, 0, arc.sweep, 0);
          line(rise[next], 1, arc.sweep, 0, arc.sweep, height);
          line(highE[k], -1, 0, height, arc.sweep, height);
          line(rise[k], -1, 0, 0, 0, height);
          // On the end planes, circles about the arc's centre.
          const auto circle = [&](int edge, int endFace, short orientation, const PrismSide& plane,
                                  const ZYLMathVector& shift) {
            const ZYLSurParam centre = plane.At(arc.centre + shift);
            const ZYLSurParam start = plane.At(p + shift);
            const double t0 = std::atan2(start.GetParamV() - centre.GetParamV(), start.GetParamU() - centre.GetParamU());
            const double t1 = t0 + arc.sweep * (arc.axis * (plane.u ^ plane.v) > 0 ? 1.0 : -1.0);
            ZYLPCircle* pcircle = factory->CreatePCircle(plane.plane, centre, arc.radius,
                                                         ZYLCrvLimits(std::min(t0, t1), std::max(t0, t1)));
            oBuilder.AddUse(edge, {endFace, orientation, pcircle, t0, t1});
          };
          circle(highE[k], topFace, 1, top, toHigh);
          circle(lowE[k], bottomFace, -1, bottom, toLow);
        }
        Note(Made::Face, face, (*contour)[k].edge, 1);
        oBuilder.AddLoop(face, {{lowE[k], 1}, {rise[next], 1}, {highE[k], -1}, {rise[k], -1}});
        topLoop.push_back({highE[k], 1});
        bottomLoop.push_back({lowE[k], -1});
      }
      oBuilder.AddLoop(topFace, std::move(topLoop));
      std::reverse(bottomLoop.begin(), bottomLoop.end());
      oBuilder.AddLoop(bottomFace, std::move(bottomLoop));
    }
  }
}

ZYLTopPrism* ZYLTopCreatePrism(ZYLGeoFactory* iFactory, ZYLBody* iProfile, const ZYLMathVector& iDirection,
                               double iSecond, double iFirst, ZYLKRNJournalList* iJournal) {
  return new ZYLTopPrism(iFactory, iProfile, iDirection, iSecond, iFirst, iJournal);
}
