// Where a point lies, for the topological operator: a 3D point against a
// volume (its subdivision volume answers), a parameter point of a face
// against the face's loops (the platform's point-in-loop operator, or the
// face's bounding face through the subdivision engine) and a 3D point
// against a closed set of faces (a box test, then rays).
//
// Codes: -1 inner, 0 on the boundary, 1 outer, 2 on a loop (the loop
// walk only), 10 unknown.
//
// Each query works with the operator's own factory, handed down with the
// call: the subdivision queries make it the engine's current factory for
// their time only, and the rays and the loop walk take it as an argument.
// Nothing outlives a call: the loop arrays, the point-in-loop and
// intersection operators and the rays' lines go on every exit, and a volume
// query removes the composites it had to build, also when it fails.
//
// Failures: a missing face, volume or face list, or a null face in the
// list, raise ZYLTopObjInternalError 0x20008; an operator without factory,
// a face or volume without subdivision object, a boundary answer without
// its edge ZYLSubdInternalError 0x2000d; an edge whose two orientation
// signs do not multiply to 1 or -1 ZYLTopObjInputError 0x2000b. What the
// engine and the geometric operators raise goes through.
#include <memory>
#include <new>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLLine.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEnums.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopFastLoop.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLTopPositionsSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\Positions";

// The operator's codes.
constexpr short ZYLOperatorPositionInner = -1;
constexpr short ZYLOperatorPositionBoundary = 0;
constexpr short ZYLOperatorPositionOuter = 1;
constexpr short ZYLOperatorPositionOnLoop = 2;
constexpr short ZYLOperatorPositionUnknown = 10;

// The location of a face's domain that holds isolated vertices.
constexpr short ZYLTopPositionsVertexLocation = 2;

// The rays: their directions in order, their length, and how close an
// intersection must come to the point for the point to lie on a face.
constexpr double ZYLTopPositionsRays[][3] = {
    {0.43, -0.68, 0.21}, {-0.91, -0.13, -0.41}, {0.91, 0.13, -0.41}, {-0.51, 0.11, -0.88}};
constexpr double ZYLTopPositionsRayLength = 1.0e6;
constexpr double ZYLTopPositionsOnPoint = 1.0e-10;

[[noreturn]] void ZYLTopPositionsMissing(int line) {
  ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopPositionsSource, line);
}

[[noreturn]] void ZYLTopPositionsAbort(int line) { ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLTopPositionsSource, line); }

ZYLGeoFactory* ZYLTopPositionsFactory(ZYLGeoFactory* factory, int line) {
  if (!factory) ZYLTopPositionsAbort(line);
  return factory;
}

// An engine position (1 inside, -1 outside, 3 on the boundary) as the
// operator's code.
short ZYLTopPositionsFromEngine(ZYLSubdPosition position) {
  switch (position) {
    case ZYLSubdPosIn: return ZYLOperatorPositionInner;
    case ZYLSubdPosOut: return ZYLOperatorPositionOuter;
    case ZYLSubdPosBoundary: return ZYLOperatorPositionBoundary;
    default: return ZYLOperatorPositionUnknown;
  }
}

// The engine's current factory is the operator's while a subdivision
// query runs; without one the engine keeps the factory it has.
std::unique_ptr<ZYLSubdFactoryScope> ZYLTopPositionsEngineFactory(ZYLGeoFactory* factory) {
  return factory ? std::make_unique<ZYLSubdFactoryScope>(factory) : nullptr;
}

// The arrays of one loop, sized by its cell uses.
std::unique_ptr<ZYLTopFastLoop> ZYLTopPositionsNewLoop(ZYLDomain* domain) {
  try {
    return std::make_unique<ZYLTopFastLoop>(dynamic_cast<ZYLLoop*>(domain));
  } catch (const std::bad_alloc&) {
    ZYLTopPositionsMissing(__LINE__);
  }
}

// The code one complete loop gives: 1 outside an outer loop or inside a
// hole, 2 on the loop, else -1 (the next loop decides).
short ZYLTopPositionsOfLoop(ZYLGeoFactory* factory, const ZYLTopFastLoop& loop, const ZYLSurParam& point,
                            double tolerance) {
  std::unique_ptr<ZYLPositionPtLoop> position(loop.CreatePositionPtLoop(factory, point, tolerance));
  if (!position) return ZYLOperatorPositionInner;
  position->Run();
  const int d = position->GetPosition();
  const short location = loop.GetLocation();
  if ((d == 1 && location == -1) || (d == -1 && location == 1)) return ZYLOperatorPositionOuter;
  if (d == 0) return ZYLOperatorPositionOnLoop;
  return ZYLOperatorPositionInner;
}

// The loop walk: each loop of the face in boundary order (the domains of
// isolated vertices skipped) until one gives 1 or 2; -1 when none does.
short ZYLTopPositionsOnLoops(ZYLGeoFactory* factory, ZYLFace* face, const ZYLSurParam& point, double tolerance) {
  std::unique_ptr<ZYLBoundaryIterator> boundary(face->CreateBoundaryIterator());
  if (!boundary) ZYLTopPositionsMissing(__LINE__);
  std::unique_ptr<ZYLTopFastLoop> loop;
  ZYLDomain* current = nullptr;
  bool skipping = false;
  short orientation = 0, newDomain = 0, pcurveOrientation = 0;
  ZYLDomain* domain = nullptr;
  ZYLPCurve* pcurve = nullptr;
  ZYLCrvParam start, end;
  while (boundary->Next(&orientation, &domain, &newDomain, &pcurve, &pcurveOrientation, &start, &end)) {
    if (newDomain || domain != current) {
      if (loop) {
        const short code = ZYLTopPositionsOfLoop(factory, *loop, point, tolerance);
        if (code != ZYLOperatorPositionInner) return code;
        loop.reset();
      }
      current = domain;
      skipping = !domain || domain->GetLocation() == ZYLTopPositionsVertexLocation;
      if (!skipping) loop = ZYLTopPositionsNewLoop(domain);
    }
    if (skipping) continue;
    switch (orientation * pcurveOrientation) {
      case 1: loop->Add(pcurve, start, end); break;
      case -1: loop->Add(pcurve, end, start); break;
      default: ZYLTopRaise(new ZYLTopObjInputError(ZYLTopErrBadOrientation), ZYLTopPositionsSource, __LINE__);
    }
  }
  if (loop) return ZYLTopPositionsOfLoop(factory, *loop, point, tolerance);
  return ZYLOperatorPositionInner;
}

// A line of the factory, removed from it on every exit.
class ZYLTopPositionsRay {
 public:
  ZYLTopPositionsRay(ZYLGeoFactory* factory, const ZYLMathPoint& from, const ZYLMathVector& direction)
      : _factory(factory), _line(factory->CreateLine(from, from + direction * ZYLTopPositionsRayLength)) {}
  ~ZYLTopPositionsRay() {
    ZYLSubdQuietly([this] { _factory->Remove(static_cast<ZYLBaseUnknown*>(_line)); });
  }
  ZYLTopPositionsRay(const ZYLTopPositionsRay&) = delete;
  ZYLTopPositionsRay& operator=(const ZYLTopPositionsRay&) = delete;
  ZYLLine* GetLine() const { return _line; }

 private:
  ZYLGeoFactory* _factory;
  ZYLLine* _line;
};

// What one ray says: the crossings it counted, or that it met a loop
// (ambiguous), or that the point lies on a face.
struct ZYLTopPositionsRayAnswer {
  int crossings = 0;
  bool ambiguous = false;
  bool onFace = false;
};

ZYLTopPositionsRayAnswer ZYLTopPositionsCast(ZYLGeoFactory* factory, ZYLFace* const* faces, long count,
                                             const ZYLMathPoint& point, const ZYLMathVector& direction) {
  ZYLTopPositionsRayAnswer answer;
  ZYLTopPositionsRay ray(factory, point, direction);
  const double tolerance = factory->GetResolution();
  for (long f = 0; f < count; ++f) {
    ZYLFace* face = faces[f];
    std::unique_ptr<ZYLIntersectionCrvSur> hits(CreateIntersection(factory, ray.GetLine(), face->GetSurface(nullptr), 0));
    hits->BeginningPoint();
    while (hits->NextPoint()) {
      ZYLCrvParam onLine;
      ZYLSurParam onSurface;
      hits->GetParams(onLine, onSurface);
      const ZYLMathPoint hit = ray.GetLine()->Eval(onLine);
      const short code = ZYLTopPositionsOnLoops(factory, face, onSurface, tolerance);
      if (code != ZYLOperatorPositionOuter && hit.DistanceTo(point) <= ZYLTopPositionsOnPoint) {
        answer.onFace = true;
        return answer;
      }
      if (code == ZYLOperatorPositionOnLoop) {
        answer.ambiguous = true;
        return answer;
      }
      if (code == ZYLOperatorPositionInner) ++answer.crossings;
    }
  }
  return answer;
}

// Whether the point lies within the union of the faces' boxes. A face
// keeps the box it computes in its subdivision face, where the engine
// wants to compute its own (a shell's box, a volume's position): a box the
// query made goes again.
class ZYLTopPositionsFaceBox {
 public:
  explicit ZYLTopPositionsFaceBox(ZYLFace* face) : _face(dynamic_cast<ZYLCXFace*>(face->GetImpl())) {
    ZYLSubdFaceSurface* subd = _face ? _face->GetSubdFace() : nullptr;
    if (!subd || subd->GetBox()) _face = nullptr;
  }
  ~ZYLTopPositionsFaceBox() {
    if (_face) _face->ResetBoundingBox();
  }
  ZYLTopPositionsFaceBox(const ZYLTopPositionsFaceBox&) = delete;
  ZYLTopPositionsFaceBox& operator=(const ZYLTopPositionsFaceBox&) = delete;

 private:
  ZYLCXFace* _face;  // null: the face keeps what it had
};

bool ZYLTopPositionsInBoxes(ZYLFace* const* faces, long count, const ZYLMathPoint& point) {
  ZYLMathBox all;
  for (long f = 0; f < count; ++f) {
    const ZYLTopPositionsFaceBox restore(faces[f]);
    ZYLMathBox box;
    faces[f]->GetBoundingBox(box);
    all.SetToUnion(box);
  }
  return all.IsContaining(point, 0.0);
}

// The composites a volume query builds go with it when the volume had
// none before, on every exit; a failure of that clean-up on the error
// path gives way to the first error.
class ZYLTopPositionsComposites {
 public:
  explicit ZYLTopPositionsComposites(ZYLSubdVolume* volume)
      : _volume(volume), _built(volume->RetrieveCompositeVolume() == nullptr) {}
  ~ZYLTopPositionsComposites() {
    if (_built) ZYLSubdQuietly([this] { _volume->DestroyComposites(ZYLSubdFalse); });
  }
  ZYLTopPositionsComposites(const ZYLTopPositionsComposites&) = delete;
  ZYLTopPositionsComposites& operator=(const ZYLTopPositionsComposites&) = delete;
  void Finish() {
    if (!_built) return;
    _built = false;
    _volume->DestroyComposites(ZYLSubdFalse);
  }

 private:
  ZYLSubdVolume* _volume;
  bool _built;
};

}  // namespace

short ZYLTopologicalOperator::CalculatePosition(ZYLVolume* volume, const ZYLMathPoint& point) {
  auto* concrete = volume ? dynamic_cast<ZYLCXVolume*>(volume->GetImpl()) : nullptr;
  if (!concrete) ZYLTopPositionsMissing(__LINE__);
  ZYLSubdVolume* subd = concrete->GetSubdVolume();
  if (!subd) ZYLTopPositionsAbort(__LINE__);
  const auto engineFactory = ZYLTopPositionsEngineFactory(_Factory);
  ZYLTopPositionsComposites composites(subd);
  ZYLMathPoint asked = point;
  const ZYLSubdPosition position = subd->CalculatePosition(asked);
  composites.Finish();
  return ZYLTopPositionsFromEngine(position);
}

short ZYLTopologicalOperator::CalculatePosition(ZYLFace* face, const ZYLSurParam& point, double* tolerance) {
  if (!face) ZYLTopPositionsMissing(__LINE__);
  ZYLGeoFactory* factory = ZYLTopPositionsFactory(_Factory, __LINE__);
  return ZYLTopPositionsOnLoops(factory, face, point, tolerance ? *tolerance : factory->GetResolution());
}

short ZYLTopologicalOperator::CalculatePosition(ZYLFace* face, const ZYLSurParam& point, ZYLEdge** edge,
                                                ZYLCrvParam& parameter, double*) {
  if (edge) *edge = nullptr;
  auto* concrete = face ? dynamic_cast<ZYLCXFace*>(face->GetImpl()) : nullptr;
  ZYLSubdBoundingFace* bounding = concrete ? concrete->GetSubdFace() : nullptr;
  if (!bounding) ZYLTopPositionsAbort(__LINE__);
  const auto engineFactory = ZYLTopPositionsEngineFactory(_Factory);
  ZYLSubdBoundingEdge* met = nullptr;
  ZYLCrvParam onEdge;
  const ZYLSubdPosition position = bounding->MathematicalCalculatePosition(point, met, onEdge);
  if (position == ZYLSubdPosBoundary) {
    ZYLCXCell* cell = met ? met->GetClass() : nullptr;
    auto* metEdge = cell ? dynamic_cast<ZYLEdge*>(cell->GetCellInterface()) : nullptr;
    if (!metEdge) ZYLTopPositionsAbort(__LINE__);
    if (edge) *edge = metEdge;
    parameter = onEdge;
  }
  return ZYLTopPositionsFromEngine(position);
}

short ZYLTopologicalOperator::CalculatePosition(ZYLFace** faces, short*, long count, const ZYLMathPoint& point) {
  if (count > 0 && !faces) ZYLTopPositionsMissing(__LINE__);
  for (long f = 0; f < count; ++f)
    if (!faces[f]) ZYLTopPositionsMissing(__LINE__);
  if (!ZYLTopPositionsInBoxes(faces, count, point)) return ZYLOperatorPositionOuter;
  ZYLGeoFactory* factory = ZYLTopPositionsFactory(_Factory, __LINE__);
  for (const auto& d : ZYLTopPositionsRays) {
    const ZYLTopPositionsRayAnswer answer = ZYLTopPositionsCast(factory, faces, count, point, ZYLMathVector(d[0], d[1], d[2]));
    if (answer.onFace) return ZYLOperatorPositionBoundary;
    if (!answer.ambiguous) return answer.crossings % 2 ? ZYLOperatorPositionInner : ZYLOperatorPositionOuter;
  }
  return ZYLOperatorPositionUnknown;
}
