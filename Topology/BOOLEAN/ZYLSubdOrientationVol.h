// ZYLSubdOrientationVol: decides on which side of one of the bounding
// faces that close a volume the matter lies, by casting a ray from a point
// of the face along its normal (times sense) and counting how often the
// ray crosses the faces (odd: 1, even: -1). The composite shells orient
// themselves with it.
//
// Layout, in order: the factory (not owned), the tolerance under which a
// crossing counts as the ray's own start, the faces (the caller's array,
// not owned) and their count, the face to orient (not owned), the sense
// (+1 or -1), the orientation (-2 until Run) and the volume's box by value.
//
// Lifetime: made for one question, run once, read and deleted. Copies copy
// every field (the face pointers are shared, never owned). The ray line
// the factory makes is removed on every exit of Run.
//
// Failures: ZYLSubdInternalError 0x2000d (no face, a face without domain,
// a loop without first edge, no point found on the face); failures of the
// curve/face intersection propagate.
#ifndef ZYLSubdOrientationVol_h
#define ZYLSubdOrientationVol_h

#include <cstdint>

#include "ZYLMathBox.h"
#include "ZYLMathVector.h"

class ZYLGeoFactory;
class ZYLSubdBoundingFace;

class ZYLSubdOrientationVol {
 public:
  ZYLSubdOrientationVol(ZYLGeoFactory* factory, const ZYLMathBox& box, ZYLSubdBoundingFace** faces, int32_t count,
                        ZYLSubdBoundingFace* face, int sense, double tolerance);
  virtual ~ZYLSubdOrientationVol();

  void Run();
  // 1 or -1 after Run, -2 before.
  int32_t GetOrientation() const { return _orientation; }
  double GetTolerance() const { return _tolerance; }
  int32_t GetFaceCount() const { return _count; }
  int GetSense() const { return _sense; }

 private:
  // The orientation given by the crossings of the ray from start to end.
  int32_t ComputeOrientationFromRay(const ZYLMathPoint& start, const ZYLMathPoint& end);

  ZYLGeoFactory* _factory;
  double _tolerance;
  ZYLSubdBoundingFace** _faces;
  int32_t _count;
  ZYLSubdBoundingFace* _face;
  int _sense;
  int32_t _orientation = -2;
  ZYLMathBox _box;
};

#endif
