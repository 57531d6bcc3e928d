// A part's sketch (late type "PRTSketch") used directly where a profile or
// a centre curve is expected.
//   ZYLPrtSketchProfileExt (ZYLIPrtProfile): the sketch is the profile's
//     only element (the list operations change nothing); contours, planes,
//     box, centre and the test are the sketch's (ZYLIPrtSketch); GetBody
//     answers the wire body, or with bit 0 of the flags (FaceWanted) on a
//     single closed contour, and always on several contours, the face they
//     bound on the sketch's plane.
//   The kinds ZYLPrtSketchPrismProfileExt, ZYLPrtSketchRevolProfileExt,
//     ZYLPrtSketchStiffenerProfileExt, ZYLPrtSketchSweepProfileExt answer
//     their profile kind with the sketch kind's test.
//   ZYLPrtSketchCenterCurveExt (ZYLIPrtCenterCurve): the sketch is its own
//     element (SetElement changes nothing), its plane the support, its wire
//     body the body; valid with exactly one wire with edges (0x20007 for no
//     wire or several, 0x20001 for a wire without edges, 0x20006 for an
//     isolated point).
// Lifetime: data extensions of the sketch, no state of their own.
// Failures: GetBody raises ZYLPrtSketchInputError 0x20001 when the face
// cannot be made or crosses itself, leaving nothing in the factory.
#ifndef ZYLPrtSketchProfileExt_h
#define ZYLPrtSketchProfileExt_h

#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtSketch.h"

class ZYLPrtSketchProfileExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtSketchProfileExt();
  ~ZYLPrtSketchProfileExt() override;

  virtual int GetElementCount();
  virtual void AddElement(ZYLISpecObject_var iElement);
  virtual void GetElement(int iPosition, ZYLISpecObject_var& oElement);
  virtual void RemoveElement(ZYLISpecObject_var iElement);
  virtual void RemoveElement(int iPosition);
  virtual void RemoveAllElements();
  virtual int GetContourCount();
  virtual void GetContour(int iPosition, ZYLIPrtContour_var& oContour);
  virtual void GetSpecPlane(ZYLISpecObject_var& oPlane);
  virtual void GetGeomPlane(ZYLGeometry_var& oPlane);
  virtual HRESULT GetPlane(ZYLMathPlane& oPlane);
  virtual void GetBoundingBox(ZYLMathBox& oBox);
  virtual void GetCenter(ZYLMathPoint& oCenter);
  // Bit 0 of iFlags asks for the face of a single closed contour.
  virtual void GetBody(int iFlags, ZYLBody_var& ioBody);
  virtual int TestValidity(int iArgument, int& oError);

  static constexpr int FaceWanted = 1;

 protected:
  ZYLIPrtSketch_var Sketch() const;
};

class ZYLPrtSketchPrismProfileExt : public ZYLPrtSketchProfileExt {
  ZYLDeclareClass;

 public:
  ZYLPrtSketchPrismProfileExt();
  ~ZYLPrtSketchPrismProfileExt() override;
  int TestValidity(int iFirst, int& oError) override;
};

class ZYLPrtSketchRevolProfileExt : public ZYLPrtSketchProfileExt {
  ZYLDeclareClass;

 public:
  ZYLPrtSketchRevolProfileExt();
  ~ZYLPrtSketchRevolProfileExt() override;
  int TestValidity(int iFirst, int& oError) override;
};

class ZYLPrtSketchStiffenerProfileExt : public ZYLPrtSketchProfileExt {
  ZYLDeclareClass;

 public:
  ZYLPrtSketchStiffenerProfileExt();
  ~ZYLPrtSketchStiffenerProfileExt() override;
  int TestValidity(int iUnused, int& oError) override;
};

class ZYLPrtSketchSweepProfileExt : public ZYLPrtSketchProfileExt {
  ZYLDeclareClass;

 public:
  ZYLPrtSketchSweepProfileExt();
  ~ZYLPrtSketchSweepProfileExt() override;
  int TestValidity(int iFirst, int& oError) override;
};

class ZYLPrtSketchCenterCurveExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtSketchCenterCurveExt();
  ~ZYLPrtSketchCenterCurveExt() override;

  virtual void SetElement(ZYLISpecObject_var iElement);
  virtual void GetElement(ZYLISpecObject_var& oElement);
  virtual void GetGeomSupport(ZYLGeometry_var& oSupport);
  virtual void GetBody(ZYLBody_var& oBody);
  virtual int TestValidity(int iUnused, int& oError);
};

#endif
