// ZYLSubdInterCrvFace: the crossings of one curve (a line for the ray
// classifiers) with one bounding face, inside the face's boundary, handed
// out one by one with their curve and surface parameters.
//
// Layout: the geometric factory, the curve and the face (none owned), the
// index of the current point (-1 before the first), the owned arrays of
// curve and surface parameters of the kept points, and the number of kept
// points (-1 until Run).
//
// Lifetime: constructor, Run (a second Run replaces the points), then
// NextPoint in a loop reading the parameters after each success;
// BeginningPoint starts the iteration again. The object owns its arrays
// and is not copyable. The intersection operator made by Run is removed on
// every exit of Run.
//
// Failures: Run without factory, curve or face, or on a face without
// parameter box or surface, raises ZYLSubdInternalError 0x2000d; reading
// the parameters without a current point too. Otherwise the errors of the
// intersection and of the face's positioning pass through (the points of
// the previous Run are gone then).
#ifndef ZYLSubdInterCrvFace_h
#define ZYLSubdInterCrvFace_h

#include <cstdint>
#include <memory>

class ZYLCrvParam;
class ZYLCurve;
class ZYLGeoFactory;
class ZYLSubdBoundingFace;
class ZYLSurParam;

class ZYLSubdInterCrvFace {
 public:
  ZYLSubdInterCrvFace(ZYLGeoFactory* factory, ZYLCurve* curve, ZYLSubdBoundingFace* face);
  virtual ~ZYLSubdInterCrvFace();
  ZYLSubdInterCrvFace(const ZYLSubdInterCrvFace&) = delete;
  ZYLSubdInterCrvFace& operator=(const ZYLSubdInterCrvFace&) = delete;

  // Computes the kept points.
  void Run();
  // -1 before Run.
  int32_t GetNumberOfPoints() const { return _nbPoints; }
  void BeginningPoint() { _current = -1; }
  // Advances to the next point: 1 while there is one, else 0.
  uint8_t NextPoint();
  // The parameters of the current point.
  void GetCurveParam(ZYLCrvParam& param) const;
  void GetSurfaceParam(ZYLSurParam& param) const;

 private:
  ZYLGeoFactory* _factory;
  ZYLCurve* _curve;
  ZYLSubdBoundingFace* _face;
  int32_t _current = -1;
  std::unique_ptr<ZYLCrvParam[]> _curveParams;
  std::unique_ptr<ZYLSurParam[]> _surfaceParams;
  int32_t _nbPoints = -1;
};

#endif
