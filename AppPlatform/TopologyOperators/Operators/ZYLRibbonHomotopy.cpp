#include "ZYLRibbonHomotopy.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLEdgeCurve.h"
#include "ZYLFilletTools.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopIterators.h"
#include "ZYLTopProfile.h"

namespace {

constexpr const char* HomotopyName = "ZYLRibbonHomotopy";
// Below this sine the two faces do not meet at an angle.
constexpr double HomotopyAngleTolerance = 1e-9;

ZYLMathVector HomotopyUnit(const ZYLMathVector& v) { return v / v.Norm(); }

// The faces of the body whose loops hold the edge, each once, read around
// the edge alone (its bounded cells in the body); none for an edge of
// another body. They come in the order their loops took the edge: the
// iterator gives the latest first. That is the order the body lists them
// when its faces were made in turn, which decides the first face.
std::vector<ZYLCXFace*> FacesOfEdge(ZYLBody* iBody, ZYLCXBody* body, ZYLEdge* iEdge, ZYLCXEdge* edge) {
  std::vector<ZYLCXFace*> faces;
  body->Activate();
  if (edge->HasUpwardPathToBody(body) != body) return faces;
  std::unique_ptr<ZYLBoundedCellsIterator> bounded(iEdge->CreateBoundedCellsIterator(iBody));
  for (ZYLCell* cell = bounded->Next(); cell; cell = bounded->Next()) {
    auto* face = dynamic_cast<ZYLCXFace*>(cell->GetImpl());
    if (face && std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  }
  std::reverse(faces.begin(), faces.end());
  return faces;
}

// The unit vector from the straight edge into the face in its plane (of
// normal n): left of the edge's run in its loop about the normal the loop
// turns anticlockwise about, the outer loop's inside, a hole's outside;
// false when no loop holds the edge.
bool HomotopyInto(const ZYLTopProfile::Region& region, ZYLCell* edge, const ZYLMathVector& n, ZYLMathVector& into) {
  std::vector<const ZYLTopProfile::Contour*> loops{&region.outer};
  for (const auto& hole : region.holes) loops.push_back(&hole);
  for (size_t l = 0; l < loops.size(); ++l) {
    const ZYLTopProfile::Contour& loop = *loops[l];
    for (size_t k = 0; k < loop.size(); ++k) {
      if (loop[k].edge != edge) continue;
      const ZYLMathVector run = loop[(k + 1) % loop.size()].point - loop[k].point;
      const bool anticlockwise = ZYLTopProfile::Area(loop) * n > 0;
      const ZYLMathVector left = HomotopyUnit(n ^ run);
      into = anticlockwise == (l == 0) ? left : left * -1.0;
      return true;
    }
  }
  return false;
}

}  // namespace

ZYLRibbonHomotopy::ZYLRibbonHomotopy(ZYLBody* iBody, ZYLEdge* iEdge, const ZYLMathPoint& iPoint,
                                     ZYLGeoFactory* iFactory, const ZYLConstantFilletTool* iTool)
    : _body(iBody), _edge(iEdge), _point(iPoint), _factory(iFactory), _fillet(iTool) {
  if (!iBody || !iEdge || !iFactory || !iTool) ZYLTopOpBadInput(HomotopyName, "no body, edge, factory or tool");
}

ZYLRibbonHomotopy::ZYLRibbonHomotopy(ZYLBody* iBody, ZYLEdge* iEdge, const ZYLMathPoint& iPoint,
                                     ZYLGeoFactory* iFactory, const ZYLChamferTool* iTool)
    : _body(iBody), _edge(iEdge), _point(iPoint), _factory(iFactory), _chamfer(iTool) {
  if (!iBody || !iEdge || !iFactory || !iTool) ZYLTopOpBadInput(HomotopyName, "no body, edge, factory or tool");
}

void ZYLRibbonHomotopy::Run() {
  _diagnostic = 0;
  _curve = nullptr;
  auto* body = dynamic_cast<ZYLCXBody*>(_body->GetImpl());
  auto* edge = dynamic_cast<ZYLCXEdge*>(_edge->GetImpl());
  if (!body || !edge || !edge->GetStartVertex() || !edge->GetEndVertex())
    ZYLTopOpBadInput(HomotopyName, "an edge without vertices or a body that is not one");
  const std::vector<ZYLCXFace*> faces = FacesOfEdge(_body, body, _edge, edge);
  if (faces.size() != 2) ZYLTopOpBadInput(HomotopyName, "an edge not between two faces of the body");
  const ZYLMathPoint a = edge->GetStartVertex()->GetPoint()->GetMathPoint();
  const ZYLMathPoint b = edge->GetEndVertex()->GetPoint()->GetMathPoint();
  const double resolution = _factory->GetResolution();
  if ((b - a).Norm() < resolution) return;
  const ZYLMathVector t = HomotopyUnit(b - a);
  // A straight edge: its middle lies on the chord.
  ZYLCrvParam t0, t1;
  edge->GetVerticesParamsOnEdgeCurve(&t0, &t1);
  const ZYLMathPoint middle = edge->GetCurve(nullptr)->Eval(ZYLCrvParam((t0.GetParam() + t1.GetParam()) / 2));
  const ZYLMathVector off = (middle - a) - t * ((middle - a) * t);
  if (off.Norm() > resolution) return;
  const ZYLMathPoint m = a + t * ((_point - a) * t);
  // Into each face from the edge: across the edge in the face's plane, on
  // the side its loop holding the edge bounds (its other edges of any
  // curve).
  ZYLMathVector into[2];
  for (int i = 0; i < 2; ++i) {
    auto* plane = dynamic_cast<ZYLPlane*>(faces[static_cast<size_t>(i)]->GetSurface(nullptr));
    if (!plane) return;
    const ZYLTopProfile::Region region = ZYLTopProfile::ReadFace(faces[static_cast<size_t>(i)]->GetCellInterface(),
                                                                 resolution, HomotopyName, false, true);
    const ZYLMathVector n = plane->GetFirstDirection() ^ plane->GetSecondDirection();
    if (!HomotopyInto(region, edge->GetCellInterface(), n, into[i]))
      ZYLTopOpBadInput(HomotopyName, "a face whose loops do not hold the edge");
  }
  const double cosine = into[0] * into[1];
  const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, cosine)));
  if (std::sin(angle) < HomotopyAngleTolerance) return;
  if (_fillet) {
    const double r = _fillet->GetRadius();
    const double reach = r / std::tan(angle / 2);
    const ZYLMathPoint p1 = m + into[0] * reach, p2 = m + into[1] * reach;
    const ZYLMathPoint centre = m + HomotopyUnit(into[0] + into[1]) * (r / std::sin(angle / 2));
    const ZYLMathVector x = HomotopyUnit(p1 - centre);
    ZYLMathVector y = HomotopyUnit(t ^ x);
    if (y * (p2 - centre) < 0) y = y * -1.0;
    _curve = _factory->CreateCircle(centre, x, y, r, ZYLCrvLimits(0, ZYLPI - angle));
  } else {
    const double first = _chamfer->GetFirst();
    double second = _chamfer->GetSecond();
    if (_chamfer->GetType() == 2 || _chamfer->GetType() == 4) {
      // A length on the first face and the chamfer's angle from it: the
      // second length by the sines of the triangle at the edge.
      const double chamferAngle = _chamfer->GetType() == 2 ? second * ZYLPI / 180 : second;
      const double opposite = ZYLPI - angle - chamferAngle;
      if (!(chamferAngle > 0) || !(opposite > 0)) return;
      second = first * std::sin(chamferAngle) / std::sin(opposite);
    }
    if (!(second > 0)) return;
    _curve = _factory->CreateLine(m + into[0] * first, m + into[1] * second);
  }
  _diagnostic = 1;
}
