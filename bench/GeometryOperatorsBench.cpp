// Geometric operators against the analytic routines of Open CASCADE that a
// user would call for the same work:
//   - 1,000,000 point-in-loop queries on a loop of 64 edges (32 chords and
//     32 arcs of a circle of radius 10), against CSLib_Class2d on the loop
//     with each arc cut into 8 chords (an approximation the operator does
//     not need);
//   - 100,000 intersections of two p-lines, against IntAna2d_AnaIntersection
//     of two gp_Lin2d;
//   - 10,000 plane/cylinder intersections (two lines each, with their
//     p-curves and merged edge curves made and removed), against
//     IntAna_QuadQuadGeo (lines only, no p-curves).
#include <benchmark/benchmark.h>

#include <CSLib_Class2d.hxx>
#include <IntAna2d_AnaIntersection.hxx>
#include <IntAna_QuadQuadGeo.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin2d.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <random>
#include <vector>

#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLIntersectionPCrvPCrv.h"
#include "ZYLIntersectionSurSur.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPositionPtLoop.h"

namespace {

// Must stay even: the parity of k picks chord or arc, and the polygon array below is sized from
// kEdges / 2. With 65 edges there would be 33 chords and 32 arcs, which is 289 points for 288
// places.
constexpr int kEdges = 64;
constexpr double kRadius = 10.0;
constexpr int kQueries = 1000000;
constexpr int kLinePairs = 100000;
constexpr int kSurfacePairs = 10000;
constexpr int kChordsPerArc = 8;

// The factory is declared first because the initializer of plane calls it, and members are
// initialized in declaration order.
struct LoopModel {
  ZYLGeoFactoryKRN factory;
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  std::vector<ZYLPCurve*> curves;
  std::vector<ZYLCrvParam> starts, ends;
  std::vector<ZYLSurParam> queries;
  LoopModel() {
    const double step = ZYL2PI / kEdges;
    // Edge k covers the angles from k * step to (k + 1) * step, so each edge starts where the one
    // before ended and edge 63 closes the loop at a full turn. Curves, starts and ends gain one
    // entry per pass, since they are handed over with a single count.
    for (int k = 0; k < kEdges; ++k) {
      const double a = k * step, b = (k + 1) * step;
      if (k % 2 == 0) {
        ZYLPLine* l = factory.CreatePLine(plane, ZYLSurParam(kRadius * std::cos(a), kRadius * std::sin(a)),
                                          ZYLSurParam(kRadius * std::cos(b), kRadius * std::sin(b)));
        curves.push_back(l), starts.emplace_back(l->GetLimits().GetLow()), ends.emplace_back(l->GetLimits().GetHigh());
      } else {
        curves.push_back(factory.CreatePCircle(plane, ZYLSurParam(0, 0), kRadius, ZYLCrvLimits(a, b)));
        starts.emplace_back(a), ends.emplace_back(b);
      }
    }
    // The fixed seed gives both point benchmarks the same queries. The square reaches 11 on each
    // side of the centre, so about 65% of it (314 / 484) lies in the circle and both outcomes
    // occur.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1.1 * kRadius, 1.1 * kRadius);
    // The length is a power of two so that i & 4095 wraps the index: a million queries pass
    // through the list 244 times and then take its first 576 points.
    for (int i = 0; i < 4096; ++i) queries.emplace_back(coordinate(random), coordinate(random));
  }
};

void BM_PositionPtLoop(benchmark::State& state) {
  LoopModel m;
  // Built once ahead of the timed loop, so its set-up is not counted. It receives raw pointers
  // into the vectors of m, which must not grow while it is in use.
  ZYLPositionPtLoop op(&m.factory, ZYLSurParam(0, 0), kEdges, m.curves.data(), m.starts.data(), m.ends.data(),
                       m.factory.GetResolution() / 2, 1);
  for (auto _ : state) {
    int inside = 0;
    for (int i = 0; i < kQueries; ++i) {
      // The point has to be set before Run, and the position read after it, because one operator
      // serves all the queries.
      op.SetSurParam(m.queries[i & 4095]);
      op.Run();
      inside += op.GetPosition() == 1;
    }
    benchmark::DoNotOptimize(inside);
  }
  state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_PositionPtLoop)->Unit(benchmark::kMillisecond);

void BM_OcctClass2dOnPolygon(benchmark::State& state) {
  LoopModel m;
  // One point per chord and eight per arc: 32 + 32 * 8 = 288.
  const int n = kEdges / 2 + kEdges / 2 * kChordsPerArc;
  TColgp_Array1OfPnt2d polygon(1, n);
  int j = 1;
  const double step = ZYL2PI / kEdges;
  for (int k = 0; k < kEdges; ++k) {
    const int pieces = k % 2 == 0 ? 1 : kChordsPerArc;
    for (int p = 0; p < pieces; ++p) {
      // Only the start of each piece is stored, as its end is the start of the next and the last
      // piece ends at the first point. The cast matters: an integer p / pieces would be 0 and put
      // all eight points of an arc at its start. For k = 1 and p = 4 the angle is 1.5 * step.
      const double a = (k + static_cast<double>(p) / pieces) * step;
      polygon.SetValue(j++, gp_Pnt2d(kRadius * std::cos(a), kRadius * std::sin(a)));
    }
  }
  // The last four arguments are the bounds of the polygon in u and v, here the square around the
  // circle.
  CSLib_Class2d classifier(polygon, m.factory.GetResolution() / 2, m.factory.GetResolution() / 2, -kRadius, -kRadius,
                           kRadius, kRadius);
  for (auto _ : state) {
    int inside = 0;
    for (int i = 0; i < kQueries; ++i) {
      const ZYLSurParam& q = m.queries[i & 4095];
      // SiDans gives 1 inside, 0 on the boundary within the tolerance and -1 outside, so the test
      // with 1 leaves boundary points uncounted.
      inside += classifier.SiDans(gp_Pnt2d(q.GetParamU(), q.GetParamV())) == 1;
    }
    benchmark::DoNotOptimize(inside);
  }
  state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_OcctClass2dOnPolygon)->Unit(benchmark::kMillisecond);

struct LinePairs {
  ZYLGeoFactoryKRN factory;
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  std::vector<ZYLPLine*> a, b;
  LinePairs() {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    for (int i = 0; i < 1024; ++i) {
      a.push_back(factory.CreatePLine(plane, ZYLSurParam(coordinate(random), coordinate(random)),
                                      ZYLSurParam(coordinate(random), coordinate(random))));
      b.push_back(factory.CreatePLine(plane, ZYLSurParam(coordinate(random), coordinate(random)),
                                      ZYLSurParam(coordinate(random), coordinate(random))));
    }
  }
};

void BM_IntersectionPLines(benchmark::State& state) {
  LinePairs m;
  for (auto _ : state) {
    int points = 0;
    for (int i = 0; i < kLinePairs; ++i) {
      ZYLPLine* a = m.a[i & 1023];
      ZYLPLine* b = m.b[i & 1023];
      // The operator is built anew for each pair, so its construction is part of the measured
      // time. The count is read straight after, with no separate run call.
      ZYLIntersectionPCrvPCrv op(&m.factory, a, a->GetLimits(), b, b->GetLimits(), 0);
      points += op.GetNumberOfPoints();
    }
    benchmark::DoNotOptimize(points);
  }
  state.SetItemsProcessed(state.iterations() * kLinePairs);
}
BENCHMARK(BM_IntersectionPLines)->Unit(benchmark::kMillisecond);

void BM_OcctAnaIntersectionLines(benchmark::State& state) {
  LinePairs m;
  // Keeps the origin and direction but drops the limits, since gp_Lin2d is unbounded. gp_Dir2d
  // normalizes the direction, so parameters on the result are lengths from the origin.
  auto toLin = [](ZYLPLine* l) {
    double u, v, du, dv;
    l->GetOrigin(u, v), l->GetDirection(du, dv);
    return gp_Lin2d(gp_Pnt2d(u, v), gp_Dir2d(du, dv));
  };
  std::vector<gp_Lin2d> a, b;
  std::vector<double> la, lb;
  for (int i = 0; i < 1024; ++i) {
    a.push_back(toLin(m.a[i])), b.push_back(toLin(m.b[i]));
    // Only the high limits are kept; the test in the timed loop takes 0 as the low one.
    la.push_back(m.a[i]->GetLimits().GetHigh()), lb.push_back(m.b[i]->GetLimits().GetHigh());
  }
  for (auto _ : state) {
    int points = 0;
    for (int i = 0; i < kLinePairs; ++i) {
      IntAna2d_AnaIntersection x(a[i & 1023], b[i & 1023]);
      // The same limits test as the operator's.
      if (x.IsDone() && x.NbPoints() == 1) {
        // Reached only with exactly one point, so Point(1) exists; parallel or coincident lines
        // add nothing.
        const double t1 = x.Point(1).ParamOnFirst(), t2 = x.Point(1).ParamOnSecond();
        points += t1 >= 0 && t1 <= la[i & 1023] && t2 >= 0 && t2 <= lb[i & 1023];
      }
    }
    benchmark::DoNotOptimize(points);
  }
  state.SetItemsProcessed(state.iterations() * kLinePairs);
}
BENCHMARK(BM_OcctAnaIntersectionLines)->Unit(benchmark::kMillisecond);

void BM_IntersectionPlaneCylinder(benchmark::State& state) {
  ZYLGeoFactoryKRN factory;
  ZYLCylinder* cyl = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1,
                                            ZYLSurLimits(0, -5, ZYL2PI, 5));
  std::vector<ZYLPlane*> planes;
  // The offsets run evenly from -0.9 to 0.9, inside the radius of 1, so each plane cuts the
  // cylinder in two lines and none is tangent. At 0.9 the lines lie at y = +-0.436.
  for (int i = 0; i < 64; ++i)
    planes.push_back(factory.CreatePlane(ZYLMathPoint(-0.9 + 1.8 * i / 63.0, 0, 0), ZYLMathVector(0, 1, 0),
                                         ZYLMathVector(0, 0, 1), ZYLSurLimits(-5, -5, 5, 5)));
  for (auto _ : state) {
    int curves = 0;
    for (int i = 0; i < kSurfacePairs; ++i) {
      ZYLPlane* p = planes[i & 63];
      ZYLIntersectionSurSur op(&factory, cyl, cyl->GetLimits(), p, p->GetLimits(), 0);
      // The walk has to be started here before NextCurve, which moves to the next curve and ends
      // the loop when there is none.
      op.BeginningCurve();
      while (op.NextCurve()) {
        ++curves;
        ZYLEdgeCurve* e = op.GetEdgeCurve();
        ZYLPCurve* c1 = op.GetPCurve(1);
        ZYLPCurve* c2 = op.GetPCurve(2);
        // The results are removed at once so that they do not pile up in the factory: two lines
        // with three objects each would leave 60,000 per iteration.
        factory.Remove(static_cast<ZYLKRNObject*>(e));
        factory.Remove(static_cast<ZYLKRNObject*>(c1));
        factory.Remove(static_cast<ZYLKRNObject*>(c2));
      }
    }
    benchmark::DoNotOptimize(curves);
  }
  state.SetItemsProcessed(state.iterations() * kSurfacePairs);
}
BENCHMARK(BM_IntersectionPlaneCylinder)->Unit(benchmark::kMillisecond);

void BM_OcctQuadQuadPlaneCylinder(benchmark::State& state) {
  const gp_Cylinder cyl(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0)), 1);
  std::vector<gp_Pln> planes;
  // The same 64 offsets as in the benchmark above, given by point and normal.
  for (int i = 0; i < 64; ++i) planes.emplace_back(gp_Pnt(-0.9 + 1.8 * i / 63.0, 0, 0), gp_Dir(1, 0, 0));
  for (auto _ : state) {
    int curves = 0;
    for (int i = 0; i < kSurfacePairs; ++i) {
      // After the two surfaces come an angular tolerance, a distance tolerance and a height.
      IntAna_QuadQuadGeo x(planes[i & 63], cyl, 0.0087266463, 0.001, 10.0);
      curves += x.IsDone() ? x.NbSolutions() : 0;
    }
    benchmark::DoNotOptimize(curves);
  }
  state.SetItemsProcessed(state.iterations() * kSurfacePairs);
}
BENCHMARK(BM_OcctQuadQuadPlaneCylinder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
