// The orientation of a face against the matter of a volume, by one ray.
#include "ZYLSubdOrientationVol.h"

#include "ZYLCXDomain.h"
#include "ZYLGeoParams.h"
#include "ZYLLine.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdInterCrvFace.h"
#include "ZYLSubdPositionPtVol.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdOrientationVolSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdOrientationVol";

[[noreturn]] void ZYLSubdOrientationVolRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdOrientationVolSource, line);
}

// The edge parameters tried in turn for a point inside the face.
constexpr double ZYLSubdOrientationVolRatios[] = {1.0 / 3.0, 2.0 / 3.0};

}  // namespace

// Only stores its arguments. The faces array is kept by pointer, so it must stay alive until Run
// has returned; null checks on the face and the factory wait until Run.
ZYLSubdOrientationVol::ZYLSubdOrientationVol(ZYLGeoFactory* factory, const ZYLMathBox& box, ZYLSubdBoundingFace** faces,
                                             int32_t count, ZYLSubdBoundingFace* face, int sense, double tolerance)
    : _factory(factory), _tolerance(tolerance), _faces(faces), _count(count), _face(face), _sense(sense), _box(box) {}

ZYLSubdOrientationVol::~ZYLSubdOrientationVol() {
  _factory = nullptr;
  _faces = nullptr;
  _face = nullptr;
}

// Searches the face's loops for one point inside it and lets the first point found decide through
// a single ray. Later edges and domains are then not looked at.
void ZYLSubdOrientationVol::Run() {
  if (!_face || !_factory) ZYLSubdOrientationVolRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSurface* surface = _face->GetSupportSurface();
  const ZYLCXLocatedDomains& domains = _face->GetDomains();
  if (domains.Size() == 0 || !surface) ZYLSubdOrientationVolRaise(ZYLSubdErrAbort, __LINE__);
  const double length = ZYLSubdRayLength(_box);
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = domains[i];
    ZYLCXLoop* loop = domain ? domain->CastToLoop() : nullptr;
    // Domains that are not loops are passed over; if none is a loop, the raise at the end is
    // reached.
    if (!loop) continue;
    ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
    if (!first) ZYLSubdOrientationVolRaise(ZYLSubdErrAbort, __LINE__);
    // The edges form a ring, so the walk ends on coming back to the first edge, or on a null link.
    for (ZYLSubdBoundingEdge* edge = first; edge;) {
      for (double ratio : ZYLSubdOrientationVolRatios) {
        ZYLSurParam uv;
        // Both ratios are tried on an edge, 1/3 before 2/3, before moving to the next edge.
        if (_face->CalculatePointInside(edge, ratio, uv) != ZYLSubdTrue) continue;
        const ZYLMathPoint start = surface->EvalPoint(uv);
        // A degenerate normal leaves the first axis.
        ZYLMathVector normal(1, 0, 0);
        const ZYLMathVector evaluated = surface->EvalNormal(uv);
        if (evaluated.SquareNorm() > 0) normal = evaluated;
        // With normal (0, 0, 1), sense -1 puts the end at the start's z minus length.
        const ZYLMathPoint end = start + normal * (_sense * length);
        _orientation = ComputeOrientationFromRay(start, end);
        return;
      }
      edge = edge->GetNextInEdgeDomain();
      if (edge == first) break;
    }
  }
  ZYLSubdOrientationVolRaise(ZYLSubdErrAbort, __LINE__);
}

int32_t ZYLSubdOrientationVol::ComputeOrientationFromRay(const ZYLMathPoint& start, const ZYLMathPoint& end) {
  // The line goes with the scope, whatever the crossings raise.
  ZYLSubdRayLine ray(_factory, start, end);
  const double squareTolerance = _tolerance * _tolerance;
  int64_t count = 0;
  for (int32_t i = 0; i < _count; ++i) {
    ZYLSubdInterCrvFace crossings(_factory, ray.Get(), _faces[i]);
    crossings.Run();
    while (crossings.NextPoint()) {
      ZYLCrvParam t;
      crossings.GetCurveParam(t);
      // The crossing at the ray's own start is the face itself.
      if (ray.Get()->Eval(t).SquareDistanceTo(start) > squareTolerance) ++count;
    }
  }
  // For a cube and a start on one face, a ray going inwards crosses the opposite face once and
  // gives 1; a ray going outwards counts 0 and gives -1.
  return (count % 2) ? 1 : -1;
}
