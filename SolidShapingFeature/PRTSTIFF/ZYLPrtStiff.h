// The stiffener helper (ZYLPrtStiff): thickens the stiffener's open
// profile across its plane with the topology prism operator, on one side
// (0 to T along the plane's normal, or 0 to -T when the thickness side is
// reversed) or symmetrically (T/2 each side; "Sym" unset counts as
// symmetric), the open wire closed against the current solid on its
// matter side ("DepthDirection", set to 1 by the first build when still 0).
// The combination with the current solid is the base's
// (ZYLPrtContourShape::Build), or the operator's own in both mode.
//
// BuildShape (boolean type, preview 0/1): CreatePrism, then the thickness
// becomes the part's default "Stiffener_ThicknessValue" (the next
// stiffener starts with it). Answers 0. The result goes to the naming
// report (a build) or to the build state (a preview, or a build that keeps
// no report: then the profile and the direction are first moved by the
// build state's local sketch transformation, a rotation as two half
// turns).
// Failures: the profile test's code becomes ZYLPrtSketchInputError
// "PrtSketchInp3" (a closed contour), "PrtSketchInp4" (several),
// "PrtSketchInp6", else "PrtSketchInp1"; a thickness within the model
// resolution is ZYLPrtInputError "PrtInp1"; a preview without input body
// ZYLPrtInternalError "PrtInt1". A preview raises them (a naming internal
// error as "PrtInt3", an internal error of the operators as "PrtInt4"); a
// build raises a ZYLMfErrUpdate set on the feature with the same message;
// errors of other classes pass unchanged. On every way out the operator, a
// report begun and the moved profiles leave the part.
// Lifetime: one per stiffener, made and deleted by it; holds the feature,
// not counted.
#ifndef ZYLPrtStiff_h
#define ZYLPrtStiff_h

#include "ZYLISpecObject.h"
#include "ZYLPrtContourShape.h"

class ZYLBody;
class ZYLGeoFactory;
class ZYLSpecObject;

class ZYLPrtStiff : public ZYLPrtContourShape {
 public:
  ZYLPrtStiff();
  explicit ZYLPrtStiff(ZYLBaseUnknown* iFeature);
  ZYLPrtStiff(const ZYLPrtStiff& iOther);
  ~ZYLPrtStiff() override;

  int BuildShape(int iBooleanType, int iPreview) override;
  ZYLBody* CreatePrism(ZYLGeoFactory* iFactory, const ZYLISpecObject_var& iProfile, int iBooleanType, int iPreview);

 private:
  ZYLSpecObject* Spec() const;
};

#endif
