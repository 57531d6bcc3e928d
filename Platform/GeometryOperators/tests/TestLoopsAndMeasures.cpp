#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "GeoOpTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLKRNThread.h"
#include "ZYLKnotVector.h"
#include "ZYLLine.h"
#include "ZYLNurbsCurve.h"
#include "ZYLOrientationLoop.h"
#include "ZYLPCurve.h"
#include "ZYLPositionPtLoop.h"

namespace {

// A loop as the arrays the operators take.
struct Loop {
  std::vector<ZYLPCurve*> curves;
  std::vector<ZYLCrvParam> starts, ends;
  void Add(ZYLPCurve* c, double s, double e) {
    curves.push_back(c), starts.emplace_back(s), ends.emplace_back(e);
  }
  int Count() const { return static_cast<int>(curves.size()); }
};

struct LoopTest : GeoOpFixture {
  // The unit square, counter-clockwise, and a hole of radius 0.25 about its
  // middle, clockwise. A sphere's face seen in its parameter plane: its
  // seam up at u = 2 pi and down at u = 0, the steps between them at the
  // poles being one point in space.
  Loop square, hole, halfDisc, seams;
  LoopTest() {
    const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      ZYLPLine* l = factory.CreatePLine(xy, ZYLSurParam(corners[i][0], corners[i][1]),
                                        ZYLSurParam(corners[i + 1][0], corners[i + 1][1]));
      square.Add(l, 0, 1);
    }
    hole.Add(factory.CreatePCircle(xy, ZYLSurParam(0.5, 0.5), 0.25, ZYLCrvLimits(0, ZYL2PI)), ZYL2PI, 0);
    // Upper half of the unit disc: the arc, then the diameter back.
    halfDisc.Add(factory.CreatePCircle(xy, ZYLSurParam(0, 0), 1, ZYLCrvLimits(0, ZYLPI)), 0, ZYLPI);
    halfDisc.Add(factory.CreatePLine(xy, ZYLSurParam(-1, 0), ZYLSurParam(1, 0)), 0, 2);
    seams.Add(factory.CreatePLine(xy, ZYLSurParam(ZYL2PI, -ZYLPIBY2), ZYLSurParam(ZYL2PI, ZYLPIBY2)), 0, ZYLPI);
    seams.Add(factory.CreatePLine(xy, ZYLSurParam(0, ZYLPIBY2), ZYLSurParam(0, -ZYLPIBY2)), 0, ZYLPI);
  }
  int Position(const Loop& loop, double u, double v, int* index = nullptr, double* param = nullptr) {
    ZYLPositionPtLoop op(&factory, ZYLSurParam(u, v), loop.Count(), loop.curves.data(), loop.starts.data(),
                         loop.ends.data(), res / 2, 0);
    if (op.GetPosition() == 0 && index) {
      ZYLCrvParam t;
      op.GetPositionOnFrontier(*index, t);
      *param = t.GetParam();
    }
    return op.GetPosition();
  }
};

}  // namespace

TEST_F(LoopTest, SquareWithAHoleInsideOutsideAndOn) {
  struct Case {
    double u, v;
    int onSquare, onHole;
  };
  const Case cases[] = {
      {0.1, 0.1, 1, -1},      // in the material
      {0.5, 0.5, 1, 1},       // in the hole
      {0.5, 0.74, 1, 1},      // in the hole, near its edge
      {2, 0.5, -1, -1},       // outside both
      {0.5, 0.7506, 1, -1},   // just beyond the hole's edge and the tolerance
      {-0.0004, 0.5, 0, -1},  // on the square within half the resolution
      {0.5, 0.75, 1, 0},      // on the hole's edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.u << ", " << c.v);
    EXPECT_EQ(Position(square, c.u, c.v), c.onSquare);
    EXPECT_EQ(Position(hole, c.u, c.v), c.onHole);
  }
  int index = -1;
  double t = -1;
  ASSERT_EQ(Position(square, 1, 0.3, &index, &t), 0);
  EXPECT_EQ(index, 1);
  EXPECT_NEAR(t, 0.3, 1e-12);
  ASSERT_EQ(Position(hole, 0.5, 0.75, &index, &t), 0);
  EXPECT_EQ(index, 0);
  EXPECT_NEAR(t, ZYLPIBY2, 1e-9);
}

TEST_F(LoopTest, PointsNearTheTopOfACircleStartedOffItsExtremes) {
  // A circle of radius 10 walked from pi/16 round to pi/16 again: its
  // highest point is no end of any piece.
  Loop circle;
  ZYLPCircle* c = factory.CreatePCircle(xy, ZYLSurParam(0, 0), 10, ZYLCrvLimits(0, ZYL2PI));
  circle.Add(c, ZYLPI / 16, ZYL2PI);
  circle.Add(c, 0, ZYLPI / 16);
  EXPECT_EQ(Position(circle, 0.0, 9.95), 1);
  EXPECT_EQ(Position(circle, 0.0, 10.0), 0);
  EXPECT_EQ(Position(circle, 0.0, 10.01), -1);
}

TEST_F(LoopTest, PointsBetweenAnArcAndItsChords) {
  // Inside the half disc but outside the polygon of its chords.
  EXPECT_EQ(Position(halfDisc, 0.0, 0.99), 1);
  EXPECT_EQ(Position(halfDisc, 0.9, 0.42), 1);
  EXPECT_EQ(Position(halfDisc, 0.0, 1.01), -1);
  EXPECT_EQ(Position(halfDisc, 0.9, -0.1), -1);
  EXPECT_EQ(Position(halfDisc, 0.3, 0.0), 0);
}

// A point lying exactly on the chord of a circle's piece, inside the
// circle: (4, 1) on the chord from (5, 0) to (0, 5) of a circle of radius 5
// walked either way, and on the chords of the other quarters; the
// polygon's edge and the bulge beyond it both left it uncounted.
TEST_F(LoopTest, PointsOnTheChordsOfACircle) {
  ZYLPCircle* c = factory.CreatePCircle(xy, ZYLSurParam(0, 0), 5, ZYLCrvLimits(0, ZYL2PI));
  Loop counterClockwise, clockwise;
  counterClockwise.Add(c, 0, ZYL2PI);
  clockwise.Add(c, ZYL2PI, 0);
  for (const Loop* loop : {&counterClockwise, &clockwise})
    for (const auto& [u, v] : {std::pair{4.0, 1.0}, {2.5, 2.5}, {-1.0, 4.0}, {-4.0, -1.0}, {1.0, -4.0}}) {
      SCOPED_TRACE(testing::Message() << u << ", " << v << (loop == &clockwise ? ", clockwise" : ""));
      EXPECT_EQ(Position(*loop, u, v), 1);
    }
  // A hole's quarter bulging into the square: its chord lies outside.
  Loop notched;
  const double corners[5][2] = {{1, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    const ZYLSurParam from(corners[i][0], corners[i][1]), to(corners[i + 1][0], corners[i + 1][1]);
    notched.Add(factory.CreatePLine(xy, from, to), 0, std::hypot(to.GetParamU() - from.GetParamU(),
                                                                 to.GetParamV() - from.GetParamV()));
  }
  notched.Add(factory.CreatePCircle(xy, ZYLSurParam(0, 0), 1, ZYLCrvLimits(0, ZYL2PI)), ZYLPIBY2, 0);
  EXPECT_EQ(Position(notched, 0.5, 0.5), -1);
  EXPECT_EQ(Position(notched, 0.6, 0.6), -1);
  EXPECT_EQ(Position(notched, 0.8, 0.8), 1);
}

// The seams joined at the poles hold the band between them: a point
// beyond a pole's step is outside, one on a seam on the loop.
TEST_F(LoopTest, SeamsJoinedAtThePolesHoldTheBandBetweenThem) {
  EXPECT_EQ(Position(seams, 0.549403, 0.381974), 1);
  EXPECT_EQ(Position(seams, 3.65217, 0.997854), 1);
  EXPECT_EQ(Position(seams, 3.0, -1.5), 1);
  EXPECT_EQ(Position(seams, 3.0, 1.6), -1);
  EXPECT_EQ(Position(seams, 7.0, 0.0), -1);
  EXPECT_EQ(Position(seams, 0.0, 0.5), 0);
}

TEST_F(LoopTest, BoxAndRepeatedQueriesAndUnsupportedCurves) {
  ZYLPositionPtLoop op(&factory, ZYLSurParam(0.1, 0.1), square.Count(), square.curves.data(), square.starts.data(),
                       square.ends.data(), res / 2, 1);
  op.Run();
  EXPECT_EQ(op.GetPosition(), 1);
  op.SetSurParam(ZYLSurParam(3, 3));
  op.Run();
  EXPECT_EQ(op.GetPosition(), -1);
  op.SetSurParam(ZYLSurParam(0.9, 0.9));
  op.SetBoxUV(ZYLSurLimits(0, 0, 0.5, 0.5));
  op.Run();
  EXPECT_EQ(op.GetPosition(), -1) << "outside the given box";
  EXPECT_EQ(RaisedKey([&] { ZYLCrvParam t; int i; op.GetPositionOnFrontier(i, t); }, "ZYLGeoOpInError"),
            "NoCurrentResult");
  EXPECT_EQ(RaisedKey([&] { ZYLPositionPtLoop bad(&factory, ZYLSurParam(0, 0), 0, nullptr, nullptr, nullptr, res); },
                      "ZYLGeoOpInError"),
            "InvalidInput");
}

TEST_F(LoopTest, OrientationAndArea) {
  struct Case {
    const char* name;
    const Loop* loop;
    int orientation;
    double area;
  };
  const Case cases[] = {{"unit square", &square, 1, 1.0},
                        {"hole", &hole, -1, -ZYLPI / 16},
                        {"half disc", &halfDisc, 1, ZYLPIBY2},
                        {"seams joined at the poles", &seams, 1, 2 * ZYLPI * ZYLPI}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLOrientationLoop op(&factory, c.loop->Count(), c.loop->curves.data(), c.loop->starts.data(),
                          c.loop->ends.data(), 0);
    EXPECT_EQ(op.GetOrientation(), c.orientation);
    EXPECT_NEAR(op.GetArea(), c.area, 1e-12);
  }
}

TEST_F(LoopTest, LengthsOfLinesArcsAndCurvesOnACylinder) {
  ZYLCircle* quarter = factory.CreateCircle(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2,
                                            ZYLCrvLimits(0, ZYLPIBY2));
  EXPECT_NEAR(ZYLMassProperties1D(&factory, quarter).GetLength(), ZYLPI, 1e-12);
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(3, 4, 0));
  ZYLMassProperties1D lineLength(&factory, line);
  EXPECT_NEAR(lineLength.GetLength(), 5, 1e-12);
  EXPECT_NEAR(lineLength.GetLengthFromParams(ZYLCrvParam(4), ZYLCrvParam(1)), -3, 1e-12);
  // A helix on a cylinder of radius 1: (u, v) = (t, t), speed sqrt(2).
  ZYLCylinder* cyl = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1,
                                            ZYLSurLimits(0, -10, ZYL2PI, 10));
  ZYLPLine* helix = factory.CreatePLine(cyl, ZYLSurParam(0, 0), 1, 1, ZYLCrvLimits(0, ZYL2PI));
  EXPECT_NEAR(ZYLMassProperties1D(&factory, helix).GetLength(), ZYL2PI * std::sqrt(2.0), res / 10);
  // The circle u -> (u, 2) of a cylinder of radius 2 between 0 and pi/2.
  ZYLCylinder* wide = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 2,
                                             ZYLSurLimits(0, -10, ZYL2PI, 10));
  ZYLPLine* arc = factory.CreatePLine(wide, ZYLSurParam(0, 2), 1, 0, ZYLCrvLimits(0, ZYLPIBY2));
  EXPECT_NEAR(ZYLMassProperties1D(&factory, arc).GetLength(), ZYLPI, res / 10);
}

TEST_F(LoopTest, CurvatureOfACylinderAndClosure) {
  ZYLCylinder* cyl = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 2,
                                            ZYLSurLimits(0, -1, ZYL2PI, 1));
  ZYLLocalAnalysis2D a(&factory, cyl, ZYLSurParam(0.7, 0.3));
  EXPECT_NEAR(std::fabs(a.GetCurvatureAlongDirection(1, 0)), 0.5, 1e-12);
  EXPECT_NEAR(a.GetCurvatureAlongDirection(1, 0), -0.5, 1e-12) << "the normal points outwards";
  EXPECT_NEAR(a.GetCurvatureAlongDirection(0, 1), 0, 1e-12);
  EXPECT_NEAR(a.GetCurvatureAlongDirection(1, 2), -0.5 * 4 / (4 + 4), 1e-12) << "Euler: k = k1 cos^2";
  EXPECT_NEAR(a.GetCurvatureAlongDirection(ZYLMathVector(0, 0, 5)), 0, 1e-12);
  double e, f, g;
  a.GetFirstFundamentalForm(e, f, g);
  EXPECT_NEAR(e, 4, 1e-12);
  EXPECT_NEAR(f, 0, 1e-12);
  EXPECT_NEAR(g, 1, 1e-12);
  ZYLLocalAnalysis2D flat(&factory, xy, ZYLSurParam(1, 1));
  EXPECT_EQ(flat.GetCurvatureAlongDirection(1, 1), 0);
  EXPECT_EQ(RaisedKey([&] { flat.GetCurvatureAlongDirection(0, 0); }, "ZYLGeoOpInError"), "InvalidInput");

  ZYLSurfaceClosure full(&factory, cyl, 0);
  EXPECT_EQ(full.IsClosedG0(), 1);
  ZYLSurfaceClosure alongV(&factory, cyl, 1);
  alongV.SetIsoparType(2);
  alongV.Run();
  EXPECT_EQ(alongV.IsClosedG0(), 0);
  ZYLCylinder* half = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 2,
                                             ZYLSurLimits(0, -1, ZYLPI, 1));
  EXPECT_EQ(ZYLSurfaceClosure(&factory, half, 0).IsClosedG0(), 0);
}

TEST_F(LoopTest, WorkersMatchTheSequentialAnswers) {
  // A grid of queries against the square with its hole, answered by four
  // workers with their own operators and compared with one thread.
  struct Worker : ZYLKRNThread {
    LoopTest* test;
    int first, step;
    std::vector<int> answers;
    int Run() override {
      ZYLPositionPtLoop square(&test->factory, ZYLSurParam(0, 0), test->square.Count(), test->square.curves.data(),
                               test->square.starts.data(), test->square.ends.data(), test->res / 2, 1);
      ZYLPositionPtLoop hole(&test->factory, ZYLSurParam(0, 0), test->hole.Count(), test->hole.curves.data(),
                             test->hole.starts.data(), test->hole.ends.data(), test->res / 2, 1);
      for (int i = first; i < 400; i += step) {
        const ZYLSurParam p(-0.2 + 1.4 * (i % 20) / 19.0, -0.2 + 1.4 * (i / 20) / 19.0);
        square.SetSurParam(p), hole.SetSurParam(p);
        square.Run(), hole.Run();
        answers.push_back(square.GetPosition() * 10 + hole.GetPosition());
      }
      return 0;
    }
  };
  Worker sequential;
  sequential.test = this, sequential.first = 0, sequential.step = 1;
  sequential.Run();
  Worker workers[4];
  ZYLKRNThread* list[4];
  for (int k = 0; k < 4; ++k) workers[k].test = this, workers[k].first = k, workers[k].step = 4, list[k] = &workers[k];
  EXPECT_EQ(ZYLKRNThreadManager::MultiRun(list, 4, 4), 0);
  for (int i = 0; i < 400; ++i) EXPECT_EQ(workers[i % 4].answers[i / 4], sequential.answers[i]) << i;
}

namespace {

// Loops mixing lines, circles and p-nurbs, and the answers they give
// against a dense polygon of each loop.
struct CurvedLoopTest : LoopTest {
  const double w = std::sqrt(0.5);
  // The unit circle about the origin as a rational quadratic p-nurbs.
  ZYLPNurbs* circle = factory.CreatePNurbs(
      xy, ZYLKnotVector(2, {0.0, 0.25, 0.5, 0.75, 1.0}, {3, 2, 2, 2, 3}),
      {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}}, {1, w, 1, w, 1, w, 1, w, 1});
  // A cubic from (0, 0) to (2, 0) that rises to 0.1732 near u = 0.43 and
  // falls as low near u = 1.57: v turns back twice inside one knot span.
  ZYLPNurbs* wave = factory.CreatePNurbs(xy, ZYLKnotVector(3, {0.0, 1.0}, {4, 4}),
                                         {{0, 0}, {0.7, 0.6}, {1.3, -0.6}, {2, 0}}, {});
  // v = 0.5 from u = 0 to 2 pi with a noise of 1e-12 in its poles, as the
  // circle where two spheres about one axis cross runs on each of them.
  ZYLPNurbs* latitude = factory.CreatePNurbs(
      xy, ZYLKnotVector(3, {0.0, 1.0, 2.0, 3.0, 4.0}, {4, 1, 1, 1, 4}),
      {{0, 0.5}, {0.9, 0.5 + 1e-12}, {1.9, 0.5 - 1e-12}, {3.1, 0.5 + 1e-12}, {4.4, 0.5 - 1e-12}, {5.4, 0.5 + 1e-12},
       {ZYL2PI, 0.5}},
      {});
  // The wave closed by its right side, the upper half circle of radius 1
  // about (1, 2) and its left side; the unit disc, and as a hole; its
  // upper half closed by the diameter; a band of a sphere between the
  // latitude and v = 1 closed by the seams.
  Loop waveBox, disc, discHole, dome, band;
  CurvedLoopTest() {
    waveBox.Add(wave, 0, 1);
    waveBox.Add(factory.CreatePLine(xy, ZYLSurParam(2, 0), ZYLSurParam(2, 2)), 0, 2);
    waveBox.Add(factory.CreatePCircle(xy, ZYLSurParam(1, 2), 1, ZYLCrvLimits(0, ZYL2PI)), 0, ZYLPI);
    waveBox.Add(factory.CreatePLine(xy, ZYLSurParam(0, 2), ZYLSurParam(0, 0)), 0, 2);
    disc.Add(circle, 0, 1);
    discHole.Add(circle, 1, 0);
    dome.Add(circle, 0, 0.5);
    dome.Add(factory.CreatePLine(xy, ZYLSurParam(-1, 0), ZYLSurParam(1, 0)), 0, 2);
    band.Add(latitude, 0, 4);
    band.Add(factory.CreatePLine(xy, ZYLSurParam(ZYL2PI, 0.5), ZYLSurParam(ZYL2PI, 1)), 0, 0.5);
    band.Add(factory.CreatePLine(xy, ZYLSurParam(ZYL2PI, 1), ZYLSurParam(0, 1)), 0, ZYL2PI);
    band.Add(factory.CreatePLine(xy, ZYLSurParam(0, 1), ZYLSurParam(0, 0.5)), 0, 0.5);
  }
  // The loop sampled densely, closed.
  static std::vector<ZYLMathPoint2D> Dense(const Loop& loop) {
    std::vector<ZYLMathPoint2D> points;
    for (int i = 0; i < loop.Count(); ++i) {
      const double s = loop.starts[i].GetParam(), e = loop.ends[i].GetParam();
      for (int k = 0; k <= 400; ++k) {
        ZYLSurParam uv;
        loop.curves[i]->EvalParam(ZYLCrvParam(s + (e - s) * k / 400), uv);
        points.emplace_back(uv.GetParamU(), uv.GetParamV());
      }
    }
    return points;
  }
};

}  // namespace

TEST_F(CurvedLoopTest, PointsAgainstLoopsOfLinesCirclesAndNurbs) {
  const double crest = (3 - std::sqrt(3.0)) / 6;  // the wave's highest point, 0.1732 at u = 0.4323
  ZYLSurParam top;
  wave->EvalParam(ZYLCrvParam(crest), top);
  const double cu = top.GetParamU(), cv = top.GetParamV();
  struct Case {
    const char* what;
    const Loop* loop;
    double u, v;
    int position;
  };
  const Case cases[] = {
      {"disc: middle", &disc, 0, 0, 1},
      {"disc: near its edge", &disc, 0.99, 0, 1},
      {"disc: on its edge", &disc, 0.7071, 0.7071, 0},
      {"disc: just beyond", &disc, 0.71, 0.71, -1},
      {"disc: at a knot's v, inside", &disc, -0.5, 0, 1},
      {"disc: its half-line tangent at the top", &disc, -2, 1, -1},
      {"disc: its half-line tangent at the bottom", &disc, -2, -1, -1},
      {"disc: half-line through a knot point", &disc, -2, 0, -1},
      {"disc: within the tolerance", &disc, 0, -1.0002, 0},
      {"hole: middle", &discHole, 0.3, -0.2, 1},
      {"hole: outside", &discHole, 1.3, -0.2, -1},
      {"dome: inside", &dome, 0.2, 0.9, 1},
      {"dome: below the diameter", &dome, 0.2, -0.1, -1},
      {"dome: on the diameter", &dome, -0.2, 0, 0},
      {"wave: under its crest", &waveBox, cu, cv - 0.003, -1},
      {"wave: over its crest", &waveBox, cu, cv + 0.003, 1},
      {"wave: on its crest", &waveBox, cu, cv + 0.0004, 0},
      {"wave: half-line tangent to the crest", &waveBox, -0.5, cv, -1},
      {"wave: half-line just over the crest", &waveBox, 0.3, cv + 0.001, 1},
      {"wave: half-line crossing it twice", &waveBox, 0.1, 0.15, 1},
      {"wave: over its trough", &waveBox, 2 - cu, -cv + 0.003, 1},
      {"wave: under its trough", &waveBox, 2 - cu, -cv - 0.003, -1},
      {"wave: in the half circle", &waveBox, 1.2, 2.9, 1},
      {"wave: beyond the half circle", &waveBox, 1.8, 2.7, -1},
      {"band: on the latitude", &band, 1, 0.5, 0},
      {"band: just over it", &band, 3, 0.501, 1},
      {"band: just under it", &band, 3, 0.499, -1},
      {"band: beyond the seam", &band, 6.4, 0.7, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Position(*c.loop, c.u, c.v), c.position);
  }
  // On the loop: the curve met and the parameter on it.
  struct OnCase {
    const Loop* loop;
    double u, v;
    int index;
    double t;
  };
  const OnCase onCases[] = {{&waveBox, cu, cv, 0, crest}, {&disc, 0, -1, 0, 0.75}, {&waveBox, 1, 3, 2, ZYLPIBY2}};
  for (const OnCase& c : onCases) {
    SCOPED_TRACE(testing::Message() << c.u << ", " << c.v);
    int index = -1;
    double t = -1;
    ASSERT_EQ(Position(*c.loop, c.u, c.v, &index, &t), 0);
    EXPECT_EQ(index, c.index);
    EXPECT_NEAR(t, c.t, 1e-9);
  }
}

TEST_F(CurvedLoopTest, GridMatchesADensePolygon) {
  // Every point of a grid farther than twice the tolerance from the loop's
  // dense polygon is inside where the polygon winds round it.
  const double tol = res / 2;
  const Loop* loops[] = {&waveBox, &disc, &discHole, &dome, &band};
  for (const Loop* loop : loops) {
    const std::vector<ZYLMathPoint2D> dense = Dense(*loop);
    ZYLPositionPtLoop op(&factory, ZYLSurParam(0, 0), loop->Count(), loop->curves.data(), loop->starts.data(),
                         loop->ends.data(), tol, 1);
    double ulo = 1e300, vlo = 1e300, uhi = -1e300, vhi = -1e300;
    for (const ZYLMathPoint2D& q : dense)
      ulo = std::min(ulo, q.GetX()), uhi = std::max(uhi, q.GetX()), vlo = std::min(vlo, q.GetY()),
      vhi = std::max(vhi, q.GetY());
    int compared = 0;
    for (int i = 0; i <= 44; ++i)
      for (int j = 0; j <= 44; ++j) {
        const ZYLMathPoint2D p(ulo - 0.3 + (uhi - ulo + 0.6) * i / 44, vlo - 0.3 + (vhi - vlo + 0.6) * j / 44);
        double near = 1e300;
        int winding = 0;
        for (size_t k = 0; k < dense.size(); ++k) {
          const ZYLMathPoint2D& a = dense[k];
          const ZYLMathPoint2D& b = dense[(k + 1) % dense.size()];
          const ZYLMathVector2D ab = b - a;
          const double len2 = ab.SquareNorm();
          const double s = len2 > 0 ? std::clamp(((p - a) * ab) / len2, 0.0, 1.0) : 0.0;
          near = std::min(near, p.DistanceTo(a + ab * s));
          if (a.GetY() <= p.GetY() && b.GetY() > p.GetY() && (ab ^ (p - a)) > 0) ++winding;
          if (a.GetY() > p.GetY() && b.GetY() <= p.GetY() && (ab ^ (p - a)) < 0) --winding;
        }
        if (near < 2 * tol) continue;
        op.SetSurParam(ZYLSurParam(p.GetX(), p.GetY()));
        op.Run();
        ++compared;
        EXPECT_EQ(op.GetPosition(), winding != 0 ? 1 : -1) << p.GetX() << ", " << p.GetY();
      }
    EXPECT_GT(compared, 1500);
  }
}
