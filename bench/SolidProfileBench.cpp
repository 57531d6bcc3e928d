// The profile of a sketch-based feature on large sketches, n = 10,000 and
// 100,000 (and 1,000 for the face):
//   - the validity test of a profile whose sketch holds n closed unit
//     squares side by side (every contour closed, with edges);
//   - the face GetBody makes of a square with n square holes in a grid,
//     beside Open CASCADE's BRepBuilderAPI_MakeFace (the plane, the outer
//     wire and n inner wires) followed by BRepCheck_Analyzer on the face.
// The sketches are drawn and updated outside the timing. Each case reports
// its time per square (ns_per_square); the face's case also the ratio of
// its time to Open CASCADE's, timed once beside it: to MakeFace alone
// (occ_make_ratio) and to MakeFace and the analyzer (occ_ratio, with the
// analyzer's seconds occ_check_s). The analyzer compares every pair of
// wires and every vertex with the whole face (quadratic: more than ten
// minutes at 10,000 holes), so it is timed only up to kOccLargestCheck
// holes (a case of 1,000 holes gives that ratio); above, occ_check_skipped
// = 1 stands in place of occ_ratio. One face is made and removed before
// the timed runs (they then find the memory the first one had to map), and
// each run's face is removed again outside the timing.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtProfile.h"
#include "ZYLKRNDebug.h"
#include "ZYLPrtCont.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

namespace {

// Squares of the validity sketch: side and gap between neighbours.
constexpr double kSquareSide = 1.0;
constexpr double kSquareStep = 2.0;
// Holes of the face: side, pitch of the grid and the outer square's margin.
constexpr double kHoleSide = 1.0;
constexpr double kHolePitch = 2.0;
constexpr double kMargin = 1.0;
// The sketch's plane height.
constexpr double kSketchHeight = 0.0;

double Seconds(const std::function<void()>& iRun) {
  const auto start = std::chrono::steady_clock::now();
  iRun();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One axis-parallel square of the sketch, counter-clockwise or not.
void DrawSquare(ZYLI2DWFFactory& iFactory, double iLowH, double iLowV, double iSide, bool iCounterClockwise) {
  ZYLI2DPoint* corners[4] = {iFactory.CreatePoint(iLowH, iLowV), iFactory.CreatePoint(iLowH + iSide, iLowV),
                             iFactory.CreatePoint(iLowH + iSide, iLowV + iSide),
                             iFactory.CreatePoint(iLowH, iLowV + iSide)};
  for (int i = 0; i < 4; ++i) {
    const int next = (i + 1) % 4;
    if (iCounterClockwise)
      iFactory.CreateLine(corners[i], corners[next]);
    else
      iFactory.CreateLine(corners[next], corners[i]);
  }
}

// The number of holes per row of a grid of n.
int32_t GridSide(int32_t iCount) { return static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(iCount)))); }

// A part with a profile holding one sketch drawn by iDraw.
class ProfileScene {
 public:
  explicit ProfileScene(const std::function<void(ZYLI2DWFFactory&)>& iDraw)
      : _previousCheck(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(0)), _part(ZYLPrtCont::Create()) {
    ZYLSpecObject* startup =
        ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Profile"), ZYLUnicodeString("Profile"), _part);
    startup->AddAttribute(ZYLUnicodeString("ProfileList"), tk_list, tk_specobject);
    profile = ZYLIPrtProfile_var(startup->Instanciate(ZYLUnicodeString("Profile.1")));
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(_part)));
    ZYLISpecObject_var sketch = factory->CreateSketch(ZYLMathPoint(0, 0, kSketchHeight), ZYLMathVector(1, 0, 0),
                                                      ZYLMathVector(0, 1, 0));
    iDraw(*ZYLISketch_var(sketch)->GetFactory());
    sketch->Update();
    profile->AddElement(sketch);
  }
  ~ProfileScene() {
    profile = NULL_var;
    _part->Release();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  ProfileScene(const ProfileScene&) = delete;
  ProfileScene& operator=(const ProfileScene&) = delete;
  ZYLGeoFactory* Factory() { return _part->GetGeometricContainer(); }

  ZYLIPrtProfile_var profile;

 private:
  int _previousCheck;
  ZYLPrtCont* _part;
};

void BM_ProfileValidity(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  ProfileScene scene([n](ZYLI2DWFFactory& f) {
    for (int32_t i = 0; i < n; ++i) DrawSquare(f, i * kSquareStep, 0.0, kSquareSide, true);
  });
  if (scene.profile->GetContourCount() != n) {
    state.SkipWithError("the sketch does not hold one contour per square");
    return;
  }
  for (auto _ : state) {
    int error = 0;
    const int valid = scene.profile->TestValidity(0, error);
    benchmark::DoNotOptimize(valid);
    if (valid != 1) {
      state.SkipWithError("the squares are not a valid profile");
      return;
    }
  }
  state.counters["ns_per_square"] =
      benchmark::Counter(static_cast<double>(n) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProfileValidity)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Open CASCADE's face of the same square with its holes: the time of
// BRepBuilderAPI_MakeFace and, up to kOccLargestCheck holes, of
// BRepCheck_Analyzer on the face (its wire classification compares every
// pair of wires); check is -1 when not timed, make -1 when the face is not
// done or not valid.
struct OccFaceTimes {
  double make = -1.0;
  double check = -1.0;
};
constexpr int32_t kOccLargestCheck = 1000;

OccFaceTimes OccFaceSecondsOnce(int32_t iCount) {
  const int32_t side = GridSide(iCount);
  const double outer = 2 * kMargin + side * kHolePitch - (kHolePitch - kHoleSide);
  auto square = [](double iLowX, double iLowY, double iSide, bool iReversed) {
    BRepBuilderAPI_MakePolygon polygon;
    const gp_Pnt corners[4] = {gp_Pnt(iLowX, iLowY, kSketchHeight), gp_Pnt(iLowX + iSide, iLowY, kSketchHeight),
                               gp_Pnt(iLowX + iSide, iLowY + iSide, kSketchHeight),
                               gp_Pnt(iLowX, iLowY + iSide, kSketchHeight)};
    for (int i = 0; i < 4; ++i) polygon.Add(corners[iReversed ? 3 - i : i]);
    polygon.Close();
    return polygon.Wire();
  };
  std::vector<TopoDS_Wire> holes;
  holes.reserve(iCount);
  for (int32_t i = 0; i < iCount; ++i)
    holes.push_back(square(kMargin + (i % side) * kHolePitch, kMargin + (i / side) * kHolePitch, kHoleSide, true));
  const TopoDS_Wire boundary = square(0.0, 0.0, outer, false);
  OccFaceTimes times;
  TopoDS_Face face;
  bool done = false;
  const double make = Seconds([&] {
    BRepBuilderAPI_MakeFace maker(gp_Pln(gp_Pnt(0, 0, kSketchHeight), gp::DZ()), boundary);
    for (const TopoDS_Wire& hole : holes) maker.Add(hole);
    done = maker.IsDone();
    if (done) face = maker.Face();
  });
  if (!done) return times;
  if (iCount <= kOccLargestCheck) {
    bool valid = false;
    times.check = Seconds([&] { valid = BRepCheck_Analyzer(face).IsValid(); });
    if (!valid) return times;
  }
  times.make = make;
  return times;
}

// Timed once per count: the benchmark runs its case more than once.
OccFaceTimes OccFaceSeconds(int32_t iCount) {
  static std::map<int32_t, OccFaceTimes> timed;
  auto found = timed.find(iCount);
  if (found == timed.end()) found = timed.emplace(iCount, OccFaceSecondsOnce(iCount)).first;
  return found->second;
}

void BM_ProfileFaceWithHoles(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  const int32_t side = GridSide(n);
  const double outer = 2 * kMargin + side * kHolePitch - (kHolePitch - kHoleSide);
  ProfileScene scene([n, side, outer](ZYLI2DWFFactory& f) {
    DrawSquare(f, 0.0, 0.0, outer, true);
    for (int32_t i = 0; i < n; ++i)
      DrawSquare(f, kMargin + (i % side) * kHolePitch, kMargin + (i / side) * kHolePitch, kHoleSide, false);
  });
  // One face made and removed first: the timed runs find the memory the
  // first one had to map.
  {
    ZYLBody_var warm;
    scene.profile->GetBody(1, warm);
    ZYLBody* face = warm.Get();
    warm = NULL_var;
    if (face) scene.Factory()->Remove(static_cast<ZYLBaseUnknown*>(face));
  }
  double ours = 0.0;
  int64_t runs = 0;
  for (auto _ : state) {
    ZYLBody_var body;
    const double seconds = Seconds([&] { scene.profile->GetBody(1, body); });
    ours += seconds;
    ++runs;
    state.SetIterationTime(seconds);
    ZYLListPtrZYLCell faces;
    if (body) body->GetAllCells(faces, 2);
    if (faces.Size() != 1) {
      state.SkipWithError("no face of the square with its holes");
      return;
    }
    // The face goes as a failed GetBody's does: the handler first, then
    // the factory's object.
    ZYLBody* face = body.Get();
    body = NULL_var;
    scene.Factory()->Remove(static_cast<ZYLBaseUnknown*>(face));
  }
  const OccFaceTimes occ = OccFaceSeconds(n);
  if (occ.make <= 0.0) {
    state.SkipWithError("Open CASCADE's face is not made or not valid");
    return;
  }
  const double perRun = ours / static_cast<double>(runs);
  state.counters["ns_per_square"] =
      benchmark::Counter(static_cast<double>(n) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
  state.counters["occ_make_ratio"] = perRun / occ.make;
  if (occ.check >= 0.0) {
    state.counters["occ_ratio"] = perRun / (occ.make + occ.check);
    state.counters["occ_check_s"] = occ.check;
  } else {
    state.counters["occ_check_skipped"] = 1;
  }
}
BENCHMARK(BM_ProfileFaceWithHoles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
