// ZYLPositionPtVolOperatorCx3: the library's point-in-volume operator (see
// ZYLPositionPtVolOperator.h). It keeps the factory and the volume (not
// owned), the point, the factory's resolution as tolerance, the box of
// the region (the volume's box, or the union of the given faces' boxes)
// and the subdivision faces of the bounding faces (ZYLSubdBoundingFace,
// the faces' own; an owned array of them, in the volume's boundary order
// or the given order). A face without subdivision face gives a null
// entry. The faces, the volume and the orientations stay the caller's.
//
// The construction ends by making the ray classifier (ZYLSubdPositionPtVol,
// owned) over that array, the box, the point and the tolerance; Run runs
// it once, the engine's current factory being the operator's for the run
// (a face without subdivision face, or a null factory, makes the
// classifier raise ZYLSubdInternalError 0x2000d; the errors of its rays
// pass through). GetResult translates the classifier's answer (1 inside,
// -1 outside, 0 on the boundary) into -1, 1, 2, anything else into 10;
// before Run it is 10. Not copyable: the operator owns the array and the
// classifier.
#ifndef ZYLPositionPtVolOperatorCx3_h
#define ZYLPositionPtVolOperatorCx3_h

#include <memory>
#include <vector>

#include "ZYLMathBox.h"
#include "ZYLPositionPtVolOperator.h"

class ZYLSubdBoundingFace;
class ZYLSubdPositionPtVol;

class ZYLPositionPtVolOperatorCx3 : public ZYLPositionPtVolOperator {
 public:
  ZYLPositionPtVolOperatorCx3(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLVolume* volume);
  ZYLPositionPtVolOperatorCx3(ZYLGeoFactory* factory, const ZYLMathPoint& point, ZYLFace** faces, long count,
                              short* orientations);
  ~ZYLPositionPtVolOperatorCx3() override;

  void Run() override;
  short GetResult() override;
  // The translation of a classifier position into a position code.
  static short TranslatePosition(int position);

  long GetFaceCount() const { return _count; }
  ZYLSubdBoundingFace* const* GetBoundingFaces() const { return _faces.data(); }
  const ZYLMathBox& GetBox() const { return _box; }
  double GetTolerance() const { return _tolerance; }
  const short* GetOrientations() const { return _orientations; }

 private:
  void SetVolume(ZYLVolume* volume);
  void SetFacesArray(ZYLFace** faces, long count);

  ZYLGeoFactory* _factory;
  ZYLVolume* _volume = nullptr;
  std::unique_ptr<ZYLSubdPositionPtVol> _classifier;
  ZYLMathBox _box;
  long _count = 0;
  std::vector<ZYLSubdBoundingFace*> _faces;
  short* _orientations = nullptr;
  ZYLMathPoint _point;
  double _tolerance = 0.0;
};

#endif
