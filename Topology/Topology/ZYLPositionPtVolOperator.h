// Point-in-volume operator: classifies one 3D point against a volume cell
// or against the region bounded by given faces, with the codes of the
// point-in-face operator (ZYLPositionPtFaceOperator.h): -1 inside, 1
// outside, 2 on the boundary, 10 not determined.
//
// ZYLCreatePositionPtVolOperator makes the library's operator; the caller
// deletes it; an allocation failure answers null. The operator gathers the
// bounding faces and their box at creation; Run classifies the point with
// the subdivision's ray classifier (ZYLSubdPositionPtVol), whose errors
// pass through.
#ifndef ZYLPositionPtVolOperator_h
#define ZYLPositionPtVolOperator_h

#include "ZYLMathVector.h"

class ZYLFace;
class ZYLGeoFactory;
class ZYLVolume;

class ZYLPositionPtVolOperator {
 public:
  ZYLPositionPtVolOperator() = default;
  virtual ~ZYLPositionPtVolOperator() = default;
  ZYLPositionPtVolOperator(const ZYLPositionPtVolOperator&) = delete;
  ZYLPositionPtVolOperator& operator=(const ZYLPositionPtVolOperator&) = delete;

  virtual void Run() = 0;
  virtual short GetResult() = 0;
};

ZYLPositionPtVolOperator* ZYLCreatePositionPtVolOperator(ZYLGeoFactory* factory, ZYLMathPoint& point,
                                                         ZYLVolume* volume);
// orientations: the caller's, kept and not used.
ZYLPositionPtVolOperator* ZYLCreatePositionPtVolOperator(ZYLGeoFactory* factory, ZYLMathPoint& point,
                                                         ZYLFace** faces, long count, short* orientations);

#endif
