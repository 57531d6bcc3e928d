// The section of a sketch-based feature.
//   ZYLIPrtProfile: a profile feature (or a sketch used as one): its list of
//     elements (sketches), the contours its wires make, its plane, box and
//     centre, its face (GetBody) and its test for use by a feature
//     (TestValidity: 1 valid, else 0 and the sketch input error's
//     identifier; never raises).
//   ZYLIPrtContour: one contour (one wire) of a profile: its edges and
//     curves with their orientations (+1 along the contour, -1 against),
//     closedness, box, centre, end points, and for an open contour the side
//     of a body it lies on (GetClosingDirection: 1 when found; the point is
//     the middle of the middle edge, the direction the in-plane normal
//     turned to the body, side +1 left of the contour seen from the plane's
//     normal, -1 right, 0 for a null normal).
//   The kinds (ZYLIPrtPrismProfile, ZYLIPrtRevolProfile,
//     ZYLIPrtStiffenerProfile, ZYLIPrtSweepProfile; ZYLIPrtPrismContour):
//     the same operations, the profile kinds testing for their feature.
// Lists handed out hold counted cells and curves: the caller releases them.
#ifndef ZYLIPrtProfile_h
#define ZYLIPrtProfile_h

#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLDictionary.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLISpecObject.h"
#include "ZYLMathBox.h"
#include "ZYLMathPlane.h"
#include "ZYLMathVector.h"

using ZYLGeometry_var = ZYLHandler<ZYLGeometry>;
ZYLDeclareListPtr(ZYLEdge);
ZYLDeclareListPtr(ZYLCurve);

class ZYLIPrtContour : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtContour);

 public:
  virtual void GetListCurve(ZYLListPtrZYLCurve& oCurves, ZYLList<int>& oSenses) = 0;
  virtual void GetListEdge(ZYLListPtrZYLEdge& oEdges, ZYLList<int>& oOrientations) = 0;
  virtual int IsClosed() = 0;
  virtual void GetBoundingBox(ZYLMathBox& oBox) = 0;
  virtual void GetCenter(ZYLMathPoint& oCenter) = 0;
  virtual void GetExtremities(ZYLMathPoint& oStart, ZYLMathPoint& oEnd) = 0;
  virtual int GetClosingDirection(ZYLBody_var iBody, ZYLMathPoint& oPoint, ZYLMathDirection& oDirection,
                                  int& oSide) = 0;
};
ZYLDeclareHandler(ZYLIPrtContour);

class ZYLIPrtProfile : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtProfile);

 public:
  virtual int GetElementCount() = 0;
  virtual void AddElement(ZYLISpecObject_var iElement) = 0;
  virtual void GetElement(int iPosition, ZYLISpecObject_var& oElement) = 0;
  virtual void RemoveElement(ZYLISpecObject_var iElement) = 0;
  virtual void RemoveElement(int iPosition) = 0;
  virtual void RemoveAllElements() = 0;
  virtual int GetContourCount() = 0;
  virtual void GetContour(int iPosition, ZYLIPrtContour_var& oContour) = 0;
  virtual void GetSpecPlane(ZYLISpecObject_var& oPlane) = 0;
  virtual void GetGeomPlane(ZYLGeometry_var& oPlane) = 0;
  virtual HRESULT GetPlane(ZYLMathPlane& oPlane) = 0;
  virtual void GetBoundingBox(ZYLMathBox& oBox) = 0;
  virtual void GetCenter(ZYLMathPoint& oCenter) = 0;
  virtual void GetBody(int iFlags, ZYLBody_var& ioBody) = 0;
  virtual int TestValidity(int iUnused, int& oError) = 0;
};
ZYLDeclareHandler(ZYLIPrtProfile);

// The prism kind of contour: the same operations.
class ZYLIPrtPrismContour : public ZYLIPrtContour {
  ZYLDeclareInterface(ZYLIPrtPrismContour);
};
ZYLDeclareHandler(ZYLIPrtPrismContour);

// The profile kinds of the sketch-based features (pad and pocket, shaft and
// groove, stiffener, rib and slot): the same operations; TestValidity is
// the kind's own test.
#define ZYLDeclarePrtProfileKind(Itf) \
  class Itf : public ZYLIPrtProfile { \
    ZYLDeclareInterface(Itf);         \
  };                                  \
  ZYLDeclareHandler(Itf)
ZYLDeclarePrtProfileKind(ZYLIPrtPrismProfile);
ZYLDeclarePrtProfileKind(ZYLIPrtRevolProfile);
ZYLDeclarePrtProfileKind(ZYLIPrtStiffenerProfile);
ZYLDeclarePrtProfileKind(ZYLIPrtSweepProfile);

// Forwarders, for each interface of a family.
template <class Itf, class T>
class ZYLPrtContourTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  void GetListCurve(ZYLListPtrZYLCurve& oCurves, ZYLList<int>& oSenses) override {
    this->Target()->GetListCurve(oCurves, oSenses);
  }
  void GetListEdge(ZYLListPtrZYLEdge& oEdges, ZYLList<int>& oOrientations) override {
    this->Target()->GetListEdge(oEdges, oOrientations);
  }
  int IsClosed() override { return this->Target()->IsClosed(); }
  void GetBoundingBox(ZYLMathBox& oBox) override { this->Target()->GetBoundingBox(oBox); }
  void GetCenter(ZYLMathPoint& oCenter) override { this->Target()->GetCenter(oCenter); }
  void GetExtremities(ZYLMathPoint& oStart, ZYLMathPoint& oEnd) override {
    this->Target()->GetExtremities(oStart, oEnd);
  }
  int GetClosingDirection(ZYLBody_var iBody, ZYLMathPoint& oPoint, ZYLMathDirection& oDirection,
                          int& oSide) override {
    return this->Target()->GetClosingDirection(iBody, oPoint, oDirection, oSide);
  }
};

template <class T>
using TIEZYLIPrtContour = ZYLPrtContourTie<ZYLIPrtContour, T>;
template <class T>
using TIEZYLIPrtPrismContour = ZYLPrtContourTie<ZYLIPrtPrismContour, T>;

template <class Itf, class T>
class ZYLPrtProfileTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  int GetElementCount() override { return this->Target()->GetElementCount(); }
  void AddElement(ZYLISpecObject_var iElement) override { this->Target()->AddElement(iElement); }
  void GetElement(int iPosition, ZYLISpecObject_var& oElement) override {
    this->Target()->GetElement(iPosition, oElement);
  }
  void RemoveElement(ZYLISpecObject_var iElement) override { this->Target()->RemoveElement(iElement); }
  void RemoveElement(int iPosition) override { this->Target()->RemoveElement(iPosition); }
  void RemoveAllElements() override { this->Target()->RemoveAllElements(); }
  int GetContourCount() override { return this->Target()->GetContourCount(); }
  void GetContour(int iPosition, ZYLIPrtContour_var& oContour) override {
    this->Target()->GetContour(iPosition, oContour);
  }
  void GetSpecPlane(ZYLISpecObject_var& oPlane) override { this->Target()->GetSpecPlane(oPlane); }
  void GetGeomPlane(ZYLGeometry_var& oPlane) override { this->Target()->GetGeomPlane(oPlane); }
  HRESULT GetPlane(ZYLMathPlane& oPlane) override { return this->Target()->GetPlane(oPlane); }
  void GetBoundingBox(ZYLMathBox& oBox) override { this->Target()->GetBoundingBox(oBox); }
  void GetCenter(ZYLMathPoint& oCenter) override { this->Target()->GetCenter(oCenter); }
  void GetBody(int iFlags, ZYLBody_var& ioBody) override { this->Target()->GetBody(iFlags, ioBody); }
  int TestValidity(int iUnused, int& oError) override { return this->Target()->TestValidity(iUnused, oError); }
};
template <class T>
using TIEZYLIPrtProfile = ZYLPrtProfileTie<ZYLIPrtProfile, T>;
template <class T>
using TIEZYLIPrtPrismProfile = ZYLPrtProfileTie<ZYLIPrtPrismProfile, T>;
template <class T>
using TIEZYLIPrtRevolProfile = ZYLPrtProfileTie<ZYLIPrtRevolProfile, T>;
template <class T>
using TIEZYLIPrtStiffenerProfile = ZYLPrtProfileTie<ZYLIPrtStiffenerProfile, T>;
template <class T>
using TIEZYLIPrtSweepProfile = ZYLPrtProfileTie<ZYLIPrtSweepProfile, T>;

#endif
