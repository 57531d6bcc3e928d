// ZYLSubdPositionPtVol: decides whether a point lies inside (1), outside
// (-1) or on (0) a set of bounding faces that close a volume, by casting
// rays in fixed directions and voting: two rays when they agree, five and
// a majority when they do not; a crossing nearer than the tolerance to the
// point means the boundary at once. The composite shells and the
// point-in-volume operator use it.
//
// Layout, in order: the factory (not owned), the tolerance, the face count,
// the faces (the caller's array, not owned), the point, the position (-2
// until Run) and the volume's box by value.
//
// Lifetime: made for one question, run once, read and deleted. Copies copy
// every field (the face pointers are shared, never owned). Each ray line
// the factory makes is removed on every exit (ZYLSubdRayLine, declared
// here for both ray operators).
//
// Failures: ZYLSubdInternalError 0x2000d when Run has no factory (or a
// face count without faces); failures of the curve/face intersection (a
// null face among the faces) propagate.
#ifndef ZYLSubdPositionPtVol_h
#define ZYLSubdPositionPtVol_h

#include <cstdint>

#include "ZYLMathBox.h"
#include "ZYLMathVector.h"

class ZYLGeoFactory;
class ZYLLine;
class ZYLSubdBoundingFace;

// The length of the rays cast in box: the sum of its three spans, never
// shorter than its diagonal, so that a ray from a point of the box leaves
// it. An empty box gives 0.
double ZYLSubdRayLength(const ZYLMathBox& box);

// A ray line of the factory from start to end, removed from the factory
// when the scope ends, on every exit. Not copyable.
class ZYLSubdRayLine {
 public:
  ZYLSubdRayLine(ZYLGeoFactory* factory, const ZYLMathPoint& start, const ZYLMathPoint& end);
  ~ZYLSubdRayLine();
  ZYLSubdRayLine(const ZYLSubdRayLine&) = delete;
  ZYLSubdRayLine& operator=(const ZYLSubdRayLine&) = delete;
  ZYLLine* Get() const { return _line; }

 private:
  ZYLGeoFactory* _factory;
  ZYLLine* _line;
};

class ZYLSubdPositionPtVol {
 public:
  ZYLSubdPositionPtVol(ZYLGeoFactory* factory, const ZYLMathBox& box, int32_t count, ZYLSubdBoundingFace** faces,
                       const ZYLMathPoint& point, double tolerance);
  virtual ~ZYLSubdPositionPtVol();

  void Run();
  // 1 inside, -1 outside, 0 on the boundary after Run; -2 before.
  int32_t GetPosition() const { return _position; }
  double GetTolerance() const { return _tolerance; }
  int32_t GetFaceCount() const { return _count; }

 private:
  // The position given by the crossings of the ray from the point to end.
  int32_t ComputePositionFromRay(const ZYLMathPoint& end);

  ZYLGeoFactory* _factory;
  double _tolerance;
  int32_t _count;
  ZYLSubdBoundingFace** _faces;
  ZYLMathPoint _point;
  int32_t _position = -2;
  ZYLMathBox _box;
};

#endif
