// The profile of a sketch-based feature (late type "Profile", answering
// ZYLIPrtProfile): the sketches of its "ProfileList" (connected and hidden
// while they are in it, shown again when they leave), their bodies and
// wires, the contours the wires make, its plane, box and centre, its
// validity test and the face a single closed profile bounds. Every change
// of the list is announced once (ZYLPrtModifyProfileNotification).
// Lifetime: an extension of the profile feature, no state of its own;
// lists of bodies and wires handed out hold counted references.
// Failures: GetBody raises ZYLPrtSketchInputError 0x20001 when the face
// cannot be built or crosses itself, leaving nothing in the factory and its
// output untouched (the sketch section's face making); out of
// range positions are no error.
#ifndef ZYLPrtProfile_h
#define ZYLPrtProfile_h

#include "ZYLIPrtSketch.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLPlane.h"

ZYLDeclareListPtr(ZYLBody);
ZYLDeclareListPtr(ZYLDomain);
using ZYLPlane_var = ZYLHandler<ZYLPlane>;

class ZYLPrtProfile : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtProfile();
  ~ZYLPrtProfile() override;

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
  virtual int TestValidity(int iUnused, int& oError);
  virtual int TestVertexInVolume();
  virtual void GetSupportPlane(ZYLPlane_var& oPlane);
  virtual void GetListBody(ZYLListPtrZYLBody& oBodies);
  virtual void GetListWire(ZYLListPtrZYLDomain& oWires);

  // Bit 0 of GetBody's flags.
  static constexpr int FaceWanted = 1;

 private:
  ZYLISpecAttrAccess_var Access() const;
  ZYLISpecAttrKey* ListKey() const;
  // The profile feature's father (null when none).
  ZYLBaseUnknown* Father() const;
  // A sketch leaving the list is shown again and its trees redrawn.
  void Released(const ZYLISpecObject_var& iElement);
  // A contour of this profile on that wire.
  ZYLIPrtContour_var ContourOf(ZYLDomain* iWire);
  // The first element as a sketch (null when not one).
  ZYLIPrtSketch_var FirstSketch();
};

#endif
