// A part's sketch (late type "PRTSketch") seen as the section of a
// sketch-based feature (ZYLIPrtSketch): its wire body and wires, the
// contours they make (each holding the sketch as its profile), its plane
// (the sketch's own: its absolute axis), box and centre, its connection
// (Connect: the sketch's geometry connected in edition while the macro
// journal is suspended), its display while a feature uses it
// (ManageVisibility: 0 hidden, non-zero shown again when nothing points at
// it) and its validity test. The kinds answer their interfaces with their
// own test (argument: the feature is the first of its body):
//   ZYLPrtPrismSketchExt (ZYLIPrtPrismSketch): closed contours, or one open
//     contour for a later feature;
//   ZYLPrtRevolSketchExt (ZYLIPrtRevolSketch): one contour and the sketch's
//     axis, the ends of an open contour on that axis within the part's
//     resolution;
//   ZYLPrtStiffenerSketchExt (ZYLIPrtStiffenerSketch): one open contour;
//   ZYLPrtSweepSketchExt (ZYLIPrtSweepSketch): one contour, closed for the
//     first feature of a body.
// Lifetime: data extensions of the sketch, no state of their own; lists
// handed out hold counted references the caller releases.
// Failures: the validity tests never raise (ZYLPrtSection.h gives the
// identifiers); Connect swallows what the sketcher raises, after closing
// the edition and resuming the journal.
#ifndef ZYLPrtSketchExt_h
#define ZYLPrtSketchExt_h

#include <vector>

#include "ZYLIPrtSketch.h"
#include "ZYLPrtSection.h"

class ZYLPrtSketchExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtSketchExt();
  ~ZYLPrtSketchExt() override;

  virtual int GetContourCount();
  virtual void GetContour(int iPosition, ZYLIPrtContour_var& oContour);
  virtual void GetSpecPlane(ZYLISpecObject_var& oPlane);
  virtual void GetGeomPlane(ZYLGeometry_var& oPlane);
  virtual HRESULT GetPlane(ZYLMathPlane& oPlane);
  virtual void GetBoundingBox(ZYLMathBox& oBox);
  virtual void GetCenter(ZYLMathPoint& oCenter);
  virtual void Connect();
  virtual void ManageVisibility(int iShow);
  virtual int TestValidity(int iUnused, int& oError);
  virtual int TestVertexInVolume();
  virtual void GetListBody(ZYLListPtrZYLBody& oBodies);
  virtual void GetListWire(ZYLListPtrZYLDomain& oWires);

 protected:
  // The sketch's contours, its wires listed once.
  std::vector<ZYLIPrtContour_var> Contours();
};

class ZYLPrtPrismSketchExt : public ZYLPrtSketchExt {
  ZYLDeclareClass;

 public:
  ZYLPrtPrismSketchExt();
  ~ZYLPrtPrismSketchExt() override;
  int TestValidity(int iFirst, int& oError) override;
};

class ZYLPrtRevolSketchExt : public ZYLPrtSketchExt {
  ZYLDeclareClass;

 public:
  ZYLPrtRevolSketchExt();
  ~ZYLPrtRevolSketchExt() override;
  int TestValidity(int iFirst, int& oError) override;
};

class ZYLPrtStiffenerSketchExt : public ZYLPrtSketchExt {
  ZYLDeclareClass;

 public:
  ZYLPrtStiffenerSketchExt();
  ~ZYLPrtStiffenerSketchExt() override;
  int TestValidity(int iUnused, int& oError) override;
};

class ZYLPrtSweepSketchExt : public ZYLPrtSketchExt {
  ZYLDeclareClass;

 public:
  ZYLPrtSweepSketchExt();
  ~ZYLPrtSweepSketchExt() override;
  int TestValidity(int iFirst, int& oError) override;
};

#endif
