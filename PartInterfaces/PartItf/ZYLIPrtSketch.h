// A sketch seen as the section of a sketch-based feature (ZYLIPrtSketch):
// its contours (one per wire of its body), its plane (the support's when
// that is a plane, else its own), box and centre, its connection to the
// features that use it (Connect), the display of a sketch used inside a
// profile (ManageVisibility: 0 hidden as used, 1 shown again) and its
// validity test (1 valid, else 0 and the sketch input error's identifier;
// never raises). The kinds ZYLIPrtPrismSketch, ZYLIPrtRevolSketch,
// ZYLIPrtStiffenerSketch and ZYLIPrtSweepSketch: the same operations, the
// test being the kind's own (its argument: whether the feature is the
// first of its body).
#ifndef ZYLIPrtSketch_h
#define ZYLIPrtSketch_h

#include "ZYLIPrtProfile.h"

class ZYLIPrtSketch : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtSketch);

 public:
  virtual int GetContourCount() = 0;
  virtual void GetContour(int iPosition, ZYLIPrtContour_var& oContour) = 0;
  virtual void GetSpecPlane(ZYLISpecObject_var& oPlane) = 0;
  virtual void GetGeomPlane(ZYLGeometry_var& oPlane) = 0;
  virtual HRESULT GetPlane(ZYLMathPlane& oPlane) = 0;
  virtual void GetBoundingBox(ZYLMathBox& oBox) = 0;
  virtual void GetCenter(ZYLMathPoint& oCenter) = 0;
  virtual void Connect() = 0;
  virtual void ManageVisibility(int iShow) = 0;
  virtual int TestValidity(int iUnused, int& oError) = 0;
};
ZYLDeclareHandler(ZYLIPrtSketch);

#define ZYLDeclarePrtSketchKind(Itf) \
  class Itf : public ZYLIPrtSketch { \
    ZYLDeclareInterface(Itf);        \
  };                                 \
  ZYLDeclareHandler(Itf)
ZYLDeclarePrtSketchKind(ZYLIPrtPrismSketch);
ZYLDeclarePrtSketchKind(ZYLIPrtRevolSketch);
ZYLDeclarePrtSketchKind(ZYLIPrtStiffenerSketch);
ZYLDeclarePrtSketchKind(ZYLIPrtSweepSketch);

template <class Itf, class T>
class ZYLPrtSketchTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  int GetContourCount() override { return this->Target()->GetContourCount(); }
  void GetContour(int iPosition, ZYLIPrtContour_var& oContour) override {
    this->Target()->GetContour(iPosition, oContour);
  }
  void GetSpecPlane(ZYLISpecObject_var& oPlane) override { this->Target()->GetSpecPlane(oPlane); }
  void GetGeomPlane(ZYLGeometry_var& oPlane) override { this->Target()->GetGeomPlane(oPlane); }
  HRESULT GetPlane(ZYLMathPlane& oPlane) override { return this->Target()->GetPlane(oPlane); }
  void GetBoundingBox(ZYLMathBox& oBox) override { this->Target()->GetBoundingBox(oBox); }
  void GetCenter(ZYLMathPoint& oCenter) override { this->Target()->GetCenter(oCenter); }
  void Connect() override { this->Target()->Connect(); }
  void ManageVisibility(int iShow) override { this->Target()->ManageVisibility(iShow); }
  int TestValidity(int iArgument, int& oError) override { return this->Target()->TestValidity(iArgument, oError); }
};
template <class T>
using TIEZYLIPrtSketch = ZYLPrtSketchTie<ZYLIPrtSketch, T>;
template <class T>
using TIEZYLIPrtPrismSketch = ZYLPrtSketchTie<ZYLIPrtPrismSketch, T>;
template <class T>
using TIEZYLIPrtRevolSketch = ZYLPrtSketchTie<ZYLIPrtRevolSketch, T>;
template <class T>
using TIEZYLIPrtStiffenerSketch = ZYLPrtSketchTie<ZYLIPrtStiffenerSketch, T>;
template <class T>
using TIEZYLIPrtSweepSketch = ZYLPrtSketchTie<ZYLIPrtSweepSketch, T>;

#endif
