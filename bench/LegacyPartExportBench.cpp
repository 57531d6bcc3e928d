// The previous-generation export of curves and surfaces: the B-spline form
// (GetBSplineInfo then GetBSplineData) of 10,000 and 100,000 circles,
// ellipses and NURBS curves, beside Open CASCADE's
// GeomConvert::CurveToBSplineCurve on the same curves read back the same
// way; plane and cylinder patches fitted through the surface base, beside
// GeomConvert::SurfaceToBSplineSurface; and the listing of a modeler
// container of 100,000 objects. Items are curves, patches or objects, so
// the rate gives the time per item and the two sizes its growth. Each run
// makes its objects afresh (outside the timing): a form is made once per
// object.
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ZYLCircle.h"
#include "ZYLCylinder.h"
#include "ZYLEllipse.h"
#include "ZYLGeoFactory.h"
#include "ZYLPlane.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLKnotVector.h"
#include "ZYLNKRNInterface.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPartExportedPlane.h"
#include "ZYLPartExportedSurface.h"
#include "ZYLSurface.h"

namespace {
// Below 2*pi, so the Open CASCADE circles and ellipses are trimmed to open arcs of 5 radians. Both
// kernels' makers use this one end, which keeps the compared curves alike.
constexpr double kArcEnd = 5.0;
// The values travel as the first benchmark argument and are cast back from state.range(0), so
// reordering them changes what a run labelled 0, 1 or 2 measures.
enum Kind { kCircles, kEllipses, kNurbs };

// Columns wrap after 1000 items and the callers take the row from the integer quotient i / 1000.
// Item 2500 thus sits at x = 500 * 3 = 1500, y = 2 * 3 = 6. The step of 3 exceeds the diameter 2
// of the unit circles, so neighbours stay apart.
double Offset(int i) { return (i % 1000) * 3.0; }

// Returns raw pointers that the caller never deletes: it drops the whole factory instead, and must
// not use them afterwards.
std::vector<ZYLCurve*> MakeCurves(ZYLGeoFactory& f, Kind kind, int count) {
  std::vector<ZYLCurve*> curves;
  curves.reserve(count);
  const ZYLMathVector x(1, 0, 0), y(0, 1, 0);
  for (int i = 0; i < count; ++i) {
    // i / 1000 must stay an integer division done before the multiplication; a real quotient would
    // give a slanted row instead of a level one.
    const ZYLMathPoint c(Offset(i), i / 1000 * 3.0, 0);
    if (kind == kCircles) curves.push_back(f.CreateCircle(c, x, y, 1.0, ZYLCrvLimits(0.0, kArcEnd)));
    else if (kind == kEllipses) curves.push_back(f.CreateEllipse(c, x, y, 1.0, 0.5, ZYLCrvLimits(0.0, kArcEnd)));
    else
      curves.push_back(f.CreateNurbsCurve(ZYLKnotVector(3, {0, 0.5, 1}, {4, 1, 4}),
                                          {c, c + x, c + x + y, c + y * 2.0, c + x * 3.0}, {}));
  }
  return curves;
}

// Asks for the sizes of the form first, then for its data. Building and destroying the factory are
// kept out of the timing, so what is timed is the extraction alone.
void BM_ExportCurveForms(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto factory = std::make_unique<ZYLGeoFactoryKRN>(0.001);
    std::vector<ZYLCurve*> curves = MakeCurves(*factory, kind, count);
    // Room for 64 poles of three coordinates, 64 knots and 64 weights, allocated before the timer
    // resumes and shared by the curves of the run.
    std::vector<double> poles(3 * 64), knots(64), weights(64);
    state.ResumeTiming();
    for (ZYLCurve* curve : curves) {
      ZYLIExchangeBSplineCurve_var form(static_cast<ZYLBaseUnknown*>(curve));
      int degree = 0, n = 0, k = 0;
      short rational, closed, periodic, planar;
      double normal[3];
      // Has to come before GetBSplineData: the counts n and k set here decide the buffer sizes and
      // are passed on to that call.
      form->GetBSplineInfo(degree, n, k, rational, closed, periodic, planar, normal);
      if (n > 64 || k > 64) poles.resize(3 * n), knots.resize(k), weights.resize(n);
      form->GetBSplineData(n, k, n, poles.data(), knots.data(), weights.data());
      // Lets the pointer escape, so the compiler cannot drop the writes as unused.
      benchmark::DoNotOptimize(poles.data());
    }
    state.PauseTiming();
    factory.reset();
    // The timer must be running again when the iteration ends, because the next one starts with
    // PauseTiming and the library stops the timer itself after the last.
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// Builds the peer curves at the same positions and with the same shapes as MakeCurves, then
// converts them and copies the result into flat arrays like those the exchange interface fills.
void BM_OccCurveForms(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Handle(Geom_Curve)> curves;
    curves.reserve(count);
    for (int i = 0; i < count; ++i) {
      // Normal Z and X direction X give Y = Z x X = (0, 1, 0), the same frame as the x and y
      // vectors in MakeCurves.
      const gp_Ax2 axes(gp_Pnt(Offset(i), i / 1000 * 3.0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));
      if (kind == kCircles) curves.push_back(new Geom_TrimmedCurve(new Geom_Circle(axes, 1.0), 0.0, kArcEnd));
      else if (kind == kEllipses) curves.push_back(new Geom_TrimmedCurve(new Geom_Ellipse(axes, 1.0, 0.5), 0.0, kArcEnd));
      else {
        // Open CASCADE arrays count from 1 here. Five poles fit the knots: multiplicities 4 + 1 +
        // 4 give 9 flat knots, less the degree 3, less 1.
        TColgp_Array1OfPnt p(1, 5);
        const gp_Pnt c = axes.Location();
        p(1) = c, p(2) = c.Translated(gp_Vec(1, 0, 0)), p(3) = c.Translated(gp_Vec(1, 1, 0)),
        p(4) = c.Translated(gp_Vec(0, 2, 0)), p(5) = c.Translated(gp_Vec(3, 0, 0));
        TColStd_Array1OfReal k(1, 3);
        TColStd_Array1OfInteger m(1, 3);
        k(1) = 0, k(2) = 0.5, k(3) = 1, m(1) = 4, m(2) = 1, m(3) = 4;
        curves.push_back(new Geom_BSplineCurve(p, k, m, 3));
      }
    }
    std::vector<double> poles(3 * 64), knots(64), weights(64);
    state.ResumeTiming();
    for (const Handle(Geom_Curve)& curve : curves) {
      // For kNurbs the input is already a B-spline, so that case has no conic to convert and costs
      // differently from the other two.
      Handle(Geom_BSplineCurve) b = GeomConvert::CurveToBSplineCurve(curve);
      const int n = b->NbPoles();
      for (int i = 1; i <= n; ++i) {
        const gp_Pnt& p = b->Pole(i);
        // Moves from poles counted from 1 to packed triples counted from 0: pole 2 fills places 3,
        // 4 and 5.
        poles[3 * (i - 1)] = p.X(), poles[3 * (i - 1) + 1] = p.Y(), poles[3 * (i - 1) + 2] = p.Z();
        weights[i - 1] = b->Weight(i);
      }
      int j = 0;
      // Repeats each knot by its multiplicity: 0, 0.5, 1 with 4, 1, 4 becomes 0, 0, 0, 0, 0.5, 1,
      // 1, 1, 1. The test on j stops at the end of the 64-place buffer.
      for (int i = 1; i <= b->NbKnots(); ++i)
        for (int r = 0; r < b->Multiplicity(i) && j < 64; ++r) knots[j++] = b->Knot(i);
      benchmark::DoNotOptimize(poles.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// kind 0 planes, 1 cylinders: unit patches.
void BM_ExportSurfaceFits(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto factory = std::make_unique<ZYLGeoFactoryKRN>(0.001);
    std::vector<ZYLSurface*> surfaces;
    surfaces.reserve(count);
    const ZYLMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    for (int i = 0; i < count; ++i) {
      const ZYLMathPoint o(Offset(i), i / 1000 * 3.0, 0);
      if (kind == 0) surfaces.push_back(factory->CreatePlane(o, x, y, ZYLSurLimits(0, 0, 1, 1)));
      else surfaces.push_back(factory->CreateCylinder(o, z, x, 1.0, ZYLSurLimits(0, 0, 1, 1)));
    }
    state.ResumeTiming();
    for (ZYLSurface* surface : surfaces) {
      // The lookup goes through ZYLPartExportedPlane for cylinders as well; the result is used
      // only through the common surface base.
      ZYLPartExportedSurface* base = ZYLPartExportedPlane::SurfaceBaseOf(static_cast<ZYLBaseUnknown*>(surface));
      int degree[2], poles[2], knots[2];
      short rational, closed[2], periodic[2], further;
      base->GetFittingInfo(degree, poles, knots, rational, closed, periodic, further, ZYLBaseUnknown_var());
      // Sized from the counts just read, with the pole count as the product of both directions.
      // These allocations are made per patch and fall inside the timing.
      std::vector<double> p(3 * poles[0] * poles[1]), ku(knots[0]), kv(knots[1]), w(poles[0] * poles[1]);
      base->GetFittingData(poles[0] * poles[1], knots[0], knots[1], poles[0] * poles[1], p.data(), ku.data(),
                           kv.data(), w.data(), ZYLBaseUnknown_var());
      benchmark::DoNotOptimize(p.data());
    }
    state.PauseTiming();
    factory.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// Peer of BM_ExportSurfaceFits, with the same origins, axes and parameter ranges.
void BM_OccSurfaceFits(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Handle(Geom_Surface)> surfaces;
    surfaces.reserve(count);
    for (int i = 0; i < count; ++i) {
      const gp_Ax3 axes(gp_Pnt(Offset(i), i / 1000 * 3.0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));
      Handle(Geom_Surface) basis;
      if (kind == 0) basis = new Geom_Plane(axes);
      else basis = new Geom_CylindricalSurface(axes, 1.0);
      // The trim is needed because a plane and a cylinder are unbounded surfaces. On the cylinder
      // the first range is an angle, so the patch spans 1 radian around and 1 unit along the axis.
      surfaces.push_back(new Geom_RectangularTrimmedSurface(basis, 0.0, 1.0, 0.0, 1.0, Standard_True, Standard_True));
    }
    state.ResumeTiming();
    for (const Handle(Geom_Surface)& surface : surfaces) {
      Handle(Geom_BSplineSurface) b = GeomConvert::SurfaceToBSplineSurface(surface);
      std::vector<double> p(3 * b->NbUPoles() * b->NbVPoles());
      for (int j = 1; j <= b->NbVPoles(); ++j)
        for (int i = 1; i <= b->NbUPoles(); ++i) {
          const gp_Pnt& q = b->Pole(i, j);
          // U runs fastest. With 4 poles in U, pole (2, 1) starts at 3 and pole (1, 2) at 12.
          const size_t k = 3 * ((j - 1) * b->NbUPoles() + (i - 1));
          p[k] = q.X(), p[k + 1] = q.Y(), p[k + 2] = q.Z();
        }
      benchmark::DoNotOptimize(p.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// Writes a container of points, reopens it and times the listing alone. Unlike the other
// benchmarks here, the iterations share one opened container.
void BM_ListContainer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // The count is part of the name, so the two sizes use different files.
  const std::string stem = "/tmp/BenchLegacyPartExport." + std::to_string(count);
  {
    // The inner scope ends the writer's handle before the reader is created; the file must be
    // written and closed by then.
    ZYLIExchangeInterface_var out(new ZYLNKRNInterface, ZYLAdopt);
    out->InitializeAsOutput(ZYLUnicodeString(stem.c_str()));
    ZYLGeoFactory* f = dynamic_cast<ZYLNKRNInterface*>(out->GetImpl(0))->GetGeometricContainer();
    for (int i = 0; i < count; ++i) f->CreateCartesianPoint(ZYLMathPoint(Offset(i), i / 1000 * 3.0, 0));
    out->Close();
    out->Clean();
  }
  ZYLIExchangeInterface_var in(new ZYLNKRNInterface, ZYLAdopt);
  in->InitializeAsInput(ZYLUnicodeString(stem.c_str()));
  for (auto _ : state) {
    // The caller owns the list, so freeing it is part of the time measured.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(in->GetListOfElements());
    benchmark::DoNotOptimize(list.get());
  }
  in->Close();
  // Both interfaces were given the bare stem, so the suffix has to be added here. The result is
  // ignored: a failed removal goes unnoticed.
  std::remove((stem + ".NKRN").c_str());
  state.SetItemsProcessed(state.iterations() * count);
}

// Registers 3 x 2 = 6 runs. The order {kind, count} must match range(0) and range(1) in the curve
// benchmarks.
void CurveArgs(benchmark::internal::Benchmark* b) {
  for (int kind : {kCircles, kEllipses, kNurbs})
    for (int count : {10000, 100000}) b->Args({kind, count});
}
// The plain 0 and 1 are the plane and cylinder choices tested in the surface benchmarks, giving 4
// runs.
void SurfaceArgs(benchmark::internal::Benchmark* b) {
  for (int kind : {0, 1})
    for (int count : {10000, 100000}) b->Args({kind, count});
}
}  // namespace

// One fixed iteration stops the library from repeating the run to reach its minimum time, which
// would also repeat the costly untimed set-up.
BENCHMARK(BM_ExportCurveForms)->Apply(CurveArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OccCurveForms)->Apply(CurveArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportSurfaceFits)->Apply(SurfaceArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OccSurfaceFits)->Apply(SurfaceArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
// No fixed iteration count: the set-up lies outside the loop, so the library may repeat the
// listing until the time is steady enough.
BENCHMARK(BM_ListContainer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
