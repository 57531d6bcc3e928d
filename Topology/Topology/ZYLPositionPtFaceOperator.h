// Point-in-face operator: classifies points given in the parameters (U, V)
// of a face's surface against the face.
//
// Position codes (16-bit): ZYLTopPositionInside (-1), ZYLTopPositionOutside
// (1), ZYLTopPositionOnBoundary (2) and ZYLTopPositionUnknown (10, not
// computed yet); the point-in-volume operators answer the same codes.
//
// ZYLCreatePositionPtFaceOperator makes the library's operator for one or
// for count points; the caller deletes it. The operator reads the face's
// loops once at creation; the face's topology must not change while it
// lives. Creation raises what reading the face raises (a face without an
// outer loop: ZYLSubdInternalError 0x2000d); an allocation failure answers
// null.
#ifndef ZYLPositionPtFaceOperator_h
#define ZYLPositionPtFaceOperator_h

#include "ZYLGeoParams.h"

class ZYLFace;
class ZYLGeoFactory;

constexpr short ZYLTopPositionInside = -1;
constexpr short ZYLTopPositionOutside = 1;
constexpr short ZYLTopPositionOnBoundary = 2;
constexpr short ZYLTopPositionUnknown = 10;

class ZYLPositionPtFaceOperator {
 public:
  ZYLPositionPtFaceOperator() = default;
  virtual ~ZYLPositionPtFaceOperator() = default;
  ZYLPositionPtFaceOperator(const ZYLPositionPtFaceOperator&) = delete;
  ZYLPositionPtFaceOperator& operator=(const ZYLPositionPtFaceOperator&) = delete;

  // One point replaces the points; results back to 10.
  virtual void SetSurParam(const ZYLSurParam& point) = 0;
  // count points (copied) replace the points; results back to 10.
  virtual void SetSurParams(int count, ZYLSurParam* const points) = 0;
  // Classifies every point.
  virtual void Run() = 0;
  // The result of a single point; 10 when there are several.
  virtual short GetOneResult() = 0;
  // count results in the order of the points (valid until the points
  // change).
  virtual const short* GetResults() = 0;
  // The tolerance in the parameter plane, for the next Run.
  virtual void SetToleranceOnBoundary(double tolerance) = 0;
};

ZYLPositionPtFaceOperator* ZYLCreatePositionPtFaceOperator(ZYLGeoFactory* factory, ZYLSurParam& point, ZYLFace* face);
ZYLPositionPtFaceOperator* ZYLCreatePositionPtFaceOperator(ZYLGeoFactory* factory, int count,
                                                           ZYLSurParam* const points, ZYLFace* face);

#endif
