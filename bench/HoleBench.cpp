// Holes at scale (time per element is what should stay flat):
// - 10,000 and 100,000 holes made in one part on one sketch (each hole
//   with its two limits, its parameters and its type codes; the first adds
//   the hole point to the sketch). One sketch: the sketch factory's naming
//   of a new sketch reads every name taken before it;
// - the projection of 10,000 and 100,000 points onto a cylinder and onto a
//   bicubic 8 x 8 B-spline surface as the holes project their anchors
//   (ZYLPrtFProjectOnSurfaces), beside Open CASCADE's
//   GeomAPI_ProjectPointOnSurf on the same surfaces and points.
#include <benchmark/benchmark.h>

#include <Geom_BSplineSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ZYLCylinder.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtFHole.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLStorageManager.h"

namespace {

// Used both to create and to delete the session, so the two calls name the same one.
constexpr const char* kSession = "hole bench";
constexpr int kPoles = 8, kDegree = 3;
constexpr double kRadius = 2.0, kHeight = 1.0, kTurn = 6.283185307179586;

// A session with one part document whose catalog is open.
struct PartSession {
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  PartSession() {
    // The last argument makes setenv replace a value already present in the environment.
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    // The session has to exist before the document is made in it. The local pointer is not kept;
    // the destructor asks ZYLSession for the current one.
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
  }
  ~PartSession() {
    // Released by hand because members are destroyed only after this body, when the models the
    // factory belongs to would already be deleted.
    factory = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
};

// Each iteration gets a new session, so the holes of one run do not add to the part of the next.
// Set-up and teardown sit between PauseTiming and ResumeTiming.
void CreateHoles(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PartSession>();
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(session->part)));
    ZYLISpecObject_var sketch =
        sketches->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    state.ResumeTiming();
    for (int i = 0; i < n; ++i)
      benchmark::DoNotOptimize(session->factory->CreateHole(ZYLISpecObject_var(), sketch, ZYLISpecObject_var()).Get());
    state.PauseTiming();
    // The sketch handle is dropped first, since resetting the session deletes the models it refers
    // to. Timing is resumed afterwards because the benchmark loop expects a running timer at the
    // end of an iteration.
    sketch = NULL_var;
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Shared by both surface builders, so the two B-splines have the same poles.
double Height(int i, int j) { return std::sin(0.7 * i) * std::cos(0.5 * j); }

// Points spread around the unit square (and the cylinder), off the surfaces.
std::vector<ZYLMathPoint> Points(int iCount, bool iAroundCylinder) {
  std::vector<ZYLMathPoint> points;
  points.reserve(static_cast<size_t>(iCount));
  for (int k = 0; k < iCount; ++k) {
    // The fractional parts of multiples of a constant spread the points without a random
    // generator, and both projection benchmarks get the same ones. For k = 2, a is 0.236 and b is
    // 0.828.
    const double a = std::fmod(k * 0.61803398875, 1.0), b = std::fmod(k * 0.41421356237, 1.0);
    // Lies in [0.5, 1.5). Around the cylinder it is added to the radius, giving distances of 2.5
    // to 3.5 from the axis; for the B-spline it is the z coordinate itself, not a distance from
    // the surface.
    const double off = 0.5 + std::fmod(k * 0.7320508, 1.0);
    if (iAroundCylinder)
      points.emplace_back((kRadius + off) * std::cos(a * kTurn), (kRadius + off) * std::sin(a * kTurn), b * kHeight);
    else
      points.emplace_back(a * (kPoles - 1), b * (kPoles - 1), off);
  }
  return points;
}

// Fills a clamped, evenly spaced knot vector. With 8 poles and degree 3 there are 4 inner knots:
// 0, 0.2, 0.4, 0.6, 0.8, 1 with multiplicities 4, 1, 1, 1, 1, 4. Their sum, 12, must equal poles +
// degree + 1.
void Knots(std::vector<double>& knots, std::vector<int32_t>& mults) {
  const int inner = kPoles - kDegree - 1;
  knots = {0.0};
  mults = {kDegree + 1};
  for (int i = 1; i <= inner; ++i) knots.push_back(double(i) / (inner + 1)), mults.push_back(1);
  knots.push_back(1.0), mults.push_back(kDegree + 1);
}

ZYLSurface* StandInSurface(ZYLGeoFactory& factory, bool iCylinder) {
  if (iCylinder)
    return factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), kRadius,
                                  ZYLSurLimits(0, 0, kTurn, kHeight));
  std::vector<double> k;
  std::vector<int32_t> m;
  Knots(k, m);
  const ZYLKnotVector knots(kDegree, k, m);
  std::vector<ZYLMathPoint> poles;
  // The first index runs slowest: pole (2, 3) lands at position 2 * 8 + 3 = 19. One knot vector
  // serves both directions because the grid is square.
  for (int i = 0; i < kPoles; ++i)
    for (int j = 0; j < kPoles; ++j) poles.emplace_back(i, j, Height(i, j));
  return factory.CreateNurbsSurface(knots, knots, poles, {});
}

// Must describe the same shape as StandInSurface, or the two timings would not compare.
Handle(Geom_Surface) OcctSurface(bool iCylinder) {
  if (iCylinder) return new Geom_CylindricalSurface(gp_Ax3(gp::XOY()), kRadius);
  std::vector<double> k;
  std::vector<int32_t> m;
  Knots(k, m);
  TColStd_Array1OfReal knots(1, int(k.size()));
  TColStd_Array1OfInteger mults(1, int(m.size()));
  // Open CASCADE's arrays are numbered from 1 here, the vectors from 0, hence the shift.
  for (size_t i = 0; i < k.size(); ++i) knots(int(i) + 1) = k[i], mults(int(i) + 1) = m[i];
  TColgp_Array2OfPnt poles(1, kPoles, 1, kPoles);
  for (int i = 0; i < kPoles; ++i)
    for (int j = 0; j < kPoles; ++j) poles(i + 1, j + 1) = gp_Pnt(i, j, Height(i, j));
  return new Geom_BSplineSurface(poles, knots, knots, mults, mults, kDegree, kDegree);
}

// range(0): the number of points; range(1): 1 the cylinder, 0 the B-spline.
void ProjectOnSupport(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool cylinder = state.range(1) != 0;
  ZYLGeoFactoryKRN factory;
  const std::vector<ZYLSurface*> surfaces = {StandInSurface(factory, cylinder)};
  const std::vector<ZYLMathPoint> points = Points(n, cylinder);
  for (auto _ : state) {
    double sum = 0;
    ZYLMathVector normal;
    // Both the projected point and the normal enter the sum, so neither result goes unused.
    for (const ZYLMathPoint& point : points)
      sum += ZYLPrtFProjectOnSurfaces(&factory, surfaces, point, &normal).GetZ() + normal.GetZ();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void OcctProjectOnSupport(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool cylinder = state.range(1) != 0;
  Handle(Geom_Surface) surface = OcctSurface(cylinder);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  surface->Bounds(u0, u1, v0, v1);
  // A Geom_CylindricalSurface is unbounded along its axis, so v is cut to the height that
  // StandInSurface gives its cylinder. The B-spline keeps its own bounds, 0 to 1.
  if (cylinder) v0 = 0, v1 = kHeight;
  const std::vector<ZYLMathPoint> points = Points(n, cylinder);
  for (auto _ : state) {
    double sum = 0;
    GeomAPI_ProjectPointOnSurf projection;
    for (const ZYLMathPoint& point : points) {
      // This form of Init sets the surface and bounds and also runs the projection, so no Perform
      // follows.
      projection.Init(gp_Pnt(point.GetX(), point.GetY(), point.GetZ()), surface, u0, u1, v0, v1);
      // NearestPoint throws when no projection was found, hence the test; such a point adds
      // nothing.
      if (projection.NbPoints() > 0) sum += projection.NearestPoint().Z();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// One iteration only, as each builds a whole part. Comparing items per second at the two sizes
// shows whether the cost of a hole grows with their number.
BENCHMARK(CreateHoles)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ProjectOnSupport)->Args({10000, 1})->Args({100000, 1})->Args({10000, 0})->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OcctProjectOnSupport)->Args({10000, 1})->Args({100000, 1})->Args({10000, 0})->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
