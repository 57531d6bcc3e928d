#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "ExtrusionFixture.h"
#include "ZYLDynEdgeLength.h"
#include "ZYLKRNJournal.h"
#include "ZYLLayDownOperator.h"
#include "ZYLEllipse.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsCurve.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopProfile.h"

namespace {

class LayDownTest : public ExtrusionTest {};

// The laid wire's total edge length, and whether every point of its edges
// lies where onSupport says.
double LaidLength(ZYLGeoFactoryKRN& factory, ZYLBody* laid, const std::function<bool(const ZYLMathPoint&)>& onSupport) {
  ZYLListPtrZYLIKRNObject links;
  dynamic_cast<ZYLCXBody*>(laid->GetImpl())->GetAllLinks(links);
  double length = 0;
  for (ZYLKRNObject* link : links)
    if (auto* edge = dynamic_cast<ZYLCXEdge*>(link)) {
      std::unique_ptr<ZYLDynMassProperties1DOnEdge> measure(
          ZYLDynCreateMassProperties1DOnEdge(&factory, dynamic_cast<ZYLEdge*>(edge->GetCellInterface())));
      length += measure->GetLength();
    }
  bool on = true;
  ZYLTopProfile::EdgePoints(laid, [&](const ZYLMathPoint& p) { on = on && onSupport(p); });
  EXPECT_TRUE(on);
  return length;
}

// The perimeter of the ellipse of semi-axes a and b (the midpoint rule,
// exact to rounding for a smooth periodic integrand).
double EllipsePerimeter(double a, double b) {
  constexpr int steps = 4096;
  double sum = 0;
  for (int i = 0; i < steps; ++i) {
    const double t = 2 * M_PI * (i + 0.5) / steps;
    sum += std::hypot(a * std::sin(t), b * std::cos(t));
  }
  return sum * 2 * M_PI / steps;
}

// A wire drawn above a plane (a slot of lines and arcs, an open chain)
// lands on it with the same lengths.
TEST_F(LayDownTest, WiresLandOnAPlanarSupport) {
  ZYLPlane* below = factory.CreatePlane(ZYLMathPoint(0, 0, -3), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSkinOperator support(&factory, below, ZYLSurLimits(-20, -20, 20, 20));
  support.Run();
  ZYLBody* slot = CurvedProfile({{LineTo(10, 0), ArcTo(10, 4, 10, 2, true), LineTo(0, 4), ArcTo(0, 0, 0, 2, true)}});
  NewBody();
  ZYLCXVertex* a = Vertex(0, 0, 2);
  ZYLCXVertex* b = Vertex(5, 0, 2);
  ZYLCXVertex* c = Vertex(5, 5, 2);
  Wire({Line(a, b), Line(b, c)});
  const struct {
    const char* name;
    ZYLBody* wire;
    double length;
  } rows[] = {{"slot", slot, 20 + 4 * ZYLPI}, {"open chain", bodyItf, 10}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLLayDownOperator op(&factory, row.wire, support.GetResult());
    op.Run();
    const double length =
        LaidLength(factory, op.GetResult(), [](const ZYLMathPoint& p) { return std::fabs(p.GetZ() + 3) < 1e-9; });
    EXPECT_NEAR(length, row.length, 1e-6);
  }
}

// Circles tilted by 60 degrees to the support (a whole one, a half) land
// on the ellipses of their shadows: semi-axes the radius and half of it.
TEST_F(LayDownTest, TiltedArcsLandAsEllipses) {
  ZYLPlane* below = factory.CreatePlane(ZYLMathPoint(0, 0, -3), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSkinOperator support(&factory, below, ZYLSurLimits(-20, -20, 20, 20));
  support.Run();
  const double r = 4, c = 0.5, s = std::sqrt(3.0) / 2;
  const struct {
    const char* name;
    double sweep;
    double length;
  } rows[] = {{"whole circle", 2 * M_PI, EllipsePerimeter(r, r * c)}, {"half circle", M_PI, EllipsePerimeter(r, r * c) / 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewBody();
    ZYLCircle* tilted = factory.CreateCircle(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, c, s), r,
                                             ZYLCrvLimits(0, row.sweep));
    ZYLCXVertex* a = Vertex(r, 0, 2);
    ZYLCXVertex* b = row.sweep < 2 * M_PI ? Vertex(-r, 0, 2) : a;
    Wire({Edge(tilted, a, b, 0, row.sweep)});
    ZYLLayDownOperator op(&factory, bodyItf, support.GetResult());
    op.Run();
    const double length =
        LaidLength(factory, op.GetResult(), [](const ZYLMathPoint& p) { return std::fabs(p.GetZ() + 3) < 1e-9; });
    EXPECT_NEAR(length, row.length, 1e-6 * row.length);
  }
  // Edge-on, the circle has no shadow to lay.
  NewBody();
  ZYLCXVertex* v = Vertex(r, 0, 2);
  Wire({Edge(factory.CreateCircle(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1), r,
                                  ZYLCrvLimits(0, 2 * M_PI)),
             v, v, 0, 2 * M_PI)});
  const size_t before = Objects();
  ZYLLayDownOperator edgeOn(&factory, bodyItf, support.GetResult());
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { edgeOn.Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(Objects(), before);
}

// Supports of several faces, a solid cylinder (radius 5, 0 <= z <= 10: a
// curved side, two caps; also with no p-curve on its edges, on either side
// of its seam) and a box [0, 10]^3: a segment beside the cylinder lands on
// its side as an arc of the circle its feet make, one above lands on the
// top cap; over the box, on the face it faces; beside a sphere without
// p-curves (its seam's two uses a turn apart), on the arc of its feet; one
// that
// lands on no face (above the cap, beyond the rim) is refused, the factory
// kept.
TEST_F(LayDownTest, WiresLandOnTheNearestFaceOfTheSupport) {
  ZYLBody* drum = BuildPeerBody(factory, PeerCylinder(0, 0, 0, 5, 10));
  // The same drum drawn on its edges' curves alone (no p-curve: its faces'
  // loops read from the exact iso-lines of their surfaces).
  ZYLBody* bareDrum = WithoutPCurves(BuildPeerBody(factory, PeerCylinder(0, 0, 0, 5, 10)));
  ZYLBody* bareBall = WithoutPCurves(BuildPeerBody(factory, PeerSphere(0, 0, 0, 4)));
  ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
  const struct {
    const char* name;
    ZYLBody* support;
    ZYLMathPoint from, to;
    double length;
    std::function<bool(const ZYLMathPoint&)> onSupport;
  } rows[] = {
      {"beside the side", drum, ZYLMathPoint(-2, 8, 3), ZYLMathPoint(2, 8, 3), 10 * std::atan(0.25),
       [](const ZYLMathPoint& p) {
         return std::fabs(std::hypot(p.GetX(), p.GetY()) - 5) < 1e-3 && std::fabs(p.GetZ() - 3) < 1e-3;
       }},
      {"above the top cap", drum, ZYLMathPoint(-2, 1, 12), ZYLMathPoint(2, 1, 12), 4,
       [](const ZYLMathPoint& p) { return std::fabs(p.GetZ() - 10) < 1e-9; }},
      {"beside the side without p-curves", bareDrum, ZYLMathPoint(-2, 8, 3), ZYLMathPoint(2, 8, 3),
       10 * std::atan(0.25),
       [](const ZYLMathPoint& p) {
         return std::fabs(std::hypot(p.GetX(), p.GetY()) - 5) < 1e-3 && std::fabs(p.GetZ() - 3) < 1e-3;
       }},
      {"beside the far side without p-curves", bareDrum, ZYLMathPoint(2, -8, 3), ZYLMathPoint(-2, -8, 3),
       10 * std::atan(0.25),
       [](const ZYLMathPoint& p) {
         return std::fabs(std::hypot(p.GetX(), p.GetY()) - 5) < 1e-3 && std::fabs(p.GetZ() - 3) < 1e-3;
       }},
      {"beside a sphere without p-curves", bareBall, ZYLMathPoint(-6, 1, 1), ZYLMathPoint(-6, -1, 1),
       4 * std::acos(36.0 / 38), [](const ZYLMathPoint& p) { return std::fabs(p.DistanceTo(ZYLMathPoint(0, 0, 0)) - 4) < 1e-3; }},
      {"above the box", box, ZYLMathPoint(2, 3, 14), ZYLMathPoint(8, 3, 14), 6,
       [](const ZYLMathPoint& p) { return std::fabs(p.GetZ() - 10) < 1e-9; }},
      {"beside the box", box, ZYLMathPoint(13, 2, 5), ZYLMathPoint(13, 8, 7), std::hypot(6.0, 2.0),
       [](const ZYLMathPoint& p) { return std::fabs(p.GetX() - 10) < 1e-9; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewBody();
    Wire({Line(Vertex(row.from.GetX(), row.from.GetY(), row.from.GetZ()),
               Vertex(row.to.GetX(), row.to.GetY(), row.to.GetZ()))});
    ZYLLayDownOperator op(&factory, bodyItf, row.support);
    op.Run();
    EXPECT_NEAR(LaidLength(factory, op.GetResult(), row.onSupport), row.length, 1e-3 * row.length);
  }
  NewBody();
  Wire({Line(Vertex(0, 8, 20), Vertex(1, 8, 20))});
  const size_t before = Objects();
  ZYLLayDownOperator nowhere(&factory, bodyItf, drum);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { nowhere.Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(Objects(), before);
}

// Free edges (a tilted ellipse, a NURBS arch closed by its chord, a NURBS
// curve in a slanted plane) land on a plane as the NURBS of their poles'
// shadows, at the shadows' lengths (the midpoint rule along the shadow);
// one beside a cylinder lands on its side on the arc of its feet. A curve
// in a plane across the support that turns back along its shadow is
// refused, the factory kept.
TEST_F(LayDownTest, FreeEdgesLandOnTheirShadows) {
  ZYLPlane* below = factory.CreatePlane(ZYLMathPoint(0, 0, -3), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSkinOperator support(&factory, below, ZYLSurLimits(-20, -20, 20, 20));
  support.Run();
  ZYLBody* drum = BuildPeerBody(factory, PeerCylinder(0, 0, 0, 5, 10));
  const auto onPlane = [](const ZYLMathPoint& p) { return std::fabs(p.GetZ() + 3) < 1e-9; };
  // A cubic Bezier's length seen along z: the midpoint rule on its (x, y).
  const auto shadowLength = [](const std::vector<ZYLMathPoint>& poles) {
    constexpr int steps = 20000;
    double sum = 0;
    for (int i = 0; i < steps; ++i) {
      const double t = (i + 0.5) / steps, s = 1 - t;
      const ZYLMathVector d = (poles[1] - poles[0]) * (3 * s * s) + (poles[2] - poles[1]) * (6 * s * t) +
                              (poles[3] - poles[2]) * (3 * t * t);
      sum += std::hypot(d.GetX(), d.GetY());
    }
    return sum / steps;
  };
  const ZYLKnotVector bezier(3, {0, 1}, {4, 4});
  const std::vector<ZYLMathPoint> arch{ZYLMathPoint(0, 0, 2), ZYLMathPoint(1, 3, 2), ZYLMathPoint(3, 3, 2),
                                       ZYLMathPoint(4, 0, 2)};
  const std::vector<ZYLMathPoint> slanted{ZYLMathPoint(0, 0, 0), ZYLMathPoint(2, 1, 3), ZYLMathPoint(4, 3, 1),
                                          ZYLMathPoint(6, 2, 5)};
  const std::vector<ZYLMathPoint> beside{ZYLMathPoint(-2, 8, 3), ZYLMathPoint(-1, 9, 3), ZYLMathPoint(1, 9, 3),
                                         ZYLMathPoint(2, 8, 3)};
  const double c = 0.5, s = std::sqrt(3.0) / 2;
  const struct {
    const char* name;
    std::function<void()> draw;
    ZYLBody* support;
    double length;
    std::function<bool(const ZYLMathPoint&)> onSupport;
  } rows[] = {
      {"tilted ellipse",
       [&] {
         ZYLCXVertex* v = Vertex(4, 0, 2);
         Wire({Edge(factory.CreateEllipse(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, c, s), 4, 2,
                                          ZYLCrvLimits(0, 2 * M_PI)),
                    v, v, 0, 2 * M_PI)});
       },
       support.GetResult(), EllipsePerimeter(4, 1), onPlane},
      {"arch and chord",
       [&] {
         ZYLCXVertex* a = Vertex(0, 0, 2);
         ZYLCXVertex* b = Vertex(4, 0, 2);
         Wire({Edge(factory.CreateNurbsCurve(bezier, arch, {}), a, b, 0, 1), Line(b, a)});
       },
       support.GetResult(), shadowLength(arch) + 4, onPlane},
      {"slanted curve",
       [&] {
         Wire({Edge(factory.CreateNurbsCurve(bezier, slanted, {}), Vertex(0, 0, 0), Vertex(6, 2, 5), 0, 1)});
       },
       support.GetResult(), shadowLength(slanted), onPlane},
      {"beside the cylinder",
       [&] { Wire({Edge(factory.CreateNurbsCurve(bezier, beside, {}), Vertex(-2, 8, 3), Vertex(2, 8, 3), 0, 1)}); },
       drum, 10 * std::atan(0.25),
       [](const ZYLMathPoint& p) {
         return std::fabs(std::hypot(p.GetX(), p.GetY()) - 5) < 1e-3 && std::fabs(p.GetZ() - 3) < 1e-3;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewBody();
    row.draw();
    ZYLLayDownOperator op(&factory, bodyItf, row.support);
    op.Run();
    const double tolerance = row.support == drum ? 1e-3 : 1e-6;
    EXPECT_NEAR(LaidLength(factory, op.GetResult(), row.onSupport), row.length, tolerance * row.length);
  }
  // Across the support, turning back in x: its shadow stops twice.
  NewBody();
  Wire({Edge(factory.CreateNurbsCurve(bezier,
                                      {ZYLMathPoint(0, 0, 0), ZYLMathPoint(3, 0, 2), ZYLMathPoint(-1, 0, 4),
                                       ZYLMathPoint(2, 0, 6)},
                                      {}),
             Vertex(0, 0, 0), Vertex(2, 0, 6), 0, 1)});
  const size_t before = Objects();
  ZYLLayDownOperator edgeOn(&factory, bodyItf, support.GetResult());
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { edgeOn.Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(Objects(), before);
}

}  // namespace
