// The position of a point against a closed set of faces, by rays.
#include "ZYLSubdPositionPtVol.h"

#include "ZYLGeoFactory.h"
#include "ZYLGeoParams.h"
#include "ZYLLine.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdInterCrvFace.h"
#include "ZYLTopologyErrors.h"

namespace {

// The fixed ray directions, brought to the ray length when cast. The first
// two decide when they agree; the last three settle a disagreement.
constexpr int ZYLSubdPositionPtVolNbRays = 5;
constexpr double ZYLSubdPositionPtVolRays[ZYLSubdPositionPtVolNbRays][3] = {
    {0.348132454, 0.57893487, 0.4453654},   {-0.329271377, -0.08965348, 0.2843774},
    {0.391901324, -0.27121487, -0.3942496}, {0.348132454, -0.31009742, 0.2253654},
    {-0.328121377, 0.29265348, 0.2845521},
};
const char* const ZYLSubdPositionPtVolSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdPositionPtVol";
// The classifier's answers.
constexpr int32_t ZYLSubdPositionPtVolIn = 1;
constexpr int32_t ZYLSubdPositionPtVolOut = -1;
constexpr int32_t ZYLSubdPositionPtVolOn = 0;

}  // namespace

double ZYLSubdRayLength(const ZYLMathBox& box) {
  if (box.IsEmpty()) return 0.0;
  const ZYLMathVector span = box.GetHigh() - box.GetLow();
  return span.GetX() + span.GetY() + span.GetZ();
}

ZYLSubdRayLine::ZYLSubdRayLine(ZYLGeoFactory* factory, const ZYLMathPoint& start, const ZYLMathPoint& end)
    : _factory(factory), _line(factory->CreateLine(start, end)) {}

ZYLSubdRayLine::~ZYLSubdRayLine() {
  if (_line) _factory->Remove(static_cast<ZYLKRNObject*>(_line));
}

ZYLSubdPositionPtVol::ZYLSubdPositionPtVol(ZYLGeoFactory* factory, const ZYLMathBox& box, int32_t count,
                                           ZYLSubdBoundingFace** faces, const ZYLMathPoint& point, double tolerance)
    : _factory(factory), _tolerance(tolerance), _count(count), _faces(faces), _point(point), _box(box) {}

ZYLSubdPositionPtVol::~ZYLSubdPositionPtVol() {
  _factory = nullptr;
  _faces = nullptr;
}

void ZYLSubdPositionPtVol::Run() {
  // Without a factory no ray can be cast; a missing face is refused by the
  // crossing of the first ray.
  if (!_factory || (_count > 0 && !_faces)) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdPositionPtVolSource, __LINE__);
  const double length = ZYLSubdRayLength(_box);
  // Each direction is brought to the ray length: a ray from a point of the
  // box then always leaves it (the raw directions are shorter than 1).
  auto cast = [&](int ray) {
    const double* d = ZYLSubdPositionPtVolRays[ray];
    return ComputePositionFromRay(_point + ZYLMathVector(d[0], d[1], d[2]).GetNormalizedVector() * length);
  };
  const int32_t first = cast(0);
  _position = first;
  if (first == ZYLSubdPositionPtVolOn) return;
  const int32_t second = cast(1);
  _position = second;
  if (second == ZYLSubdPositionPtVolOn || second == first) return;
  // The two rays disagree: three more, and the majority of five.
  int32_t votes = first + second;
  for (int ray = 2; ray < ZYLSubdPositionPtVolNbRays; ++ray) {
    const int32_t vote = cast(ray);
    if (vote == ZYLSubdPositionPtVolOn) {
      _position = ZYLSubdPositionPtVolOn;
      return;
    }
    votes += vote;
  }
  _position = votes > 0 ? ZYLSubdPositionPtVolIn : ZYLSubdPositionPtVolOut;
}

int32_t ZYLSubdPositionPtVol::ComputePositionFromRay(const ZYLMathPoint& end) {
  ZYLSubdRayLine ray(_factory, _point, end);
  const double squareTolerance = _tolerance * _tolerance;
  int64_t total = 0;
  for (int32_t i = 0; i < _count; ++i) {
    ZYLSubdInterCrvFace crossings(_factory, ray.Get(), _faces[i]);
    crossings.Run();
    while (crossings.NextPoint()) {
      ZYLCrvParam t;
      crossings.GetCurveParam(t);
      if (ray.Get()->Eval(t).SquareDistanceTo(_point) < squareTolerance) return ZYLSubdPositionPtVolOn;
    }
    total += crossings.GetNumberOfPoints();
  }
  return (total % 2) ? ZYLSubdPositionPtVolIn : ZYLSubdPositionPtVolOut;
}
