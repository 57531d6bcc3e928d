// The hole's shape object (ZYLPrtHole): the hole's solid is its profile
// sketch (drawn by the behaviour object of its type) turned a whole turn
// about the hole's axis by the topology revolution operator, bounded at
// the bottom by the bottom limit (a blind hole's profile closes on the
// axis; an up-to limit carries the wall on along the axis, the depth then
// measured and stored) and at the top by the top limit; the base
// (ZYLPrtContourShape::Build) removes it from the current solid, or the
// operator's own removal in both mode is taken. After each build the
// hole's main values go to the part as the next hole's defaults
// (StoreHoleDefaults: "Hole_Type" .. "Hole_THDepth"; "DiameterThread",
// "Pas", "SensThread" when threaded and HOLE_THREAD is defined).
//
// BuildShape (boolean type, preview 0/1) answers 0 or raises: in a
// preview an internal error of the operator as ZYLPrtInputError "PrtInp1",
// a naming internal error as ZYLPrtInternalError "PrtInp1", others as they
// are; in an update the library's input and internal errors, the
// operator's and the naming's become the hole's update error (raised),
// others pass as they are. On every way out the operator and a report
// begun go. The axis origin of the measure lies 0.1 before the hole's
// origin, against its direction, so the depth stored is the depth from the
// origin. Lifetime: one per hole extension; holds the hole, not counted.
#ifndef ZYLPrtHole_h
#define ZYLPrtHole_h

#include <utility>
#include <vector>

#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"
#include "ZYLMathVector.h"
#include "ZYLPrtContourShape.h"

class ZYLBody;
class ZYLTopRevol;

class ZYLPrtHole : public ZYLPrtContourShape {
 public:
  ZYLPrtHole();
  explicit ZYLPrtHole(ZYLBaseUnknown* iFeature);
  ZYLPrtHole(const ZYLPrtHole& iOther);
  ~ZYLPrtHole() override;

  int BuildShape(int iBooleanType, int iPreview) override;
  void Upgrade() override;
  // The depth parameter of an up-to limit set to the run operator's extent
  // along the axis from iOrigin, less 0.1.
  void GetLentgh(const ZYLMathPoint& iOrigin, const ZYLMathVector& iDirection, const ZYLICkeParm_var& iDepth,
                 ZYLTopRevol* iOperator);
  void StoreHoleDefaults();
  // By drawn curve of the profile, in order: the rank under
  // MfKeyExtrudedFrom of the face the last build made from it (0: none).
  // Kept on the hole ("CurveFaceRanks", without stamp: the build's record,
  // not the hole's definition), so that a hole read back names its faces
  // before its next build; empty when no build recorded them.
  std::vector<int> GetCurveFaceRanks() const;
  // The ranks the next build gives the faces of the profile's curves, by
  // curve in order (0: the rank its creation comes to): the names the
  // faces of the curves they take over had (the profile's identity
  // records). Used by the next build only.
  void SetCurveIdentities(std::vector<int> iRanks) { _identities = std::move(iRanks); }

 private:
  std::vector<int> _curveFaceRanks;
  std::vector<int> _identities;
};

// The body a top limit up to a face stops on: the first body of the
// feature that carries the face's support, or of the support's master when
// the support is slave geometry; null when the element is no face or the
// feature has no body.
ZYLBody* ZYLPrtHoleTopFaceBody(const ZYLISpecObject_var& iFace);

#endif
