// A sketch seen as the section of a sketch-based feature (ZYLIPrtSketch):
// its contours (one per wire of its body), its plane (the support's when
// that is a plane, else its own), box and centre, its connection to the
// features that use it (Connect), the display of a sketch used inside a
// profile (ManageVisibility: 0 hidden as used, 1 shown again) and its
// validity test (1 valid, else 0 and the sketch input error's identifier;
// never raises).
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

#endif
