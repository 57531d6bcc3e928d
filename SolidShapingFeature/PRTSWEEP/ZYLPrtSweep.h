// The sweep helper of ribs and slots (ZYLPrtSweep): reads and writes the
// feature's sweep inputs and builds the solid swept by the planar profile
// along the centre curve with the topology sweep operator; the combination
// with the current solid is the base's (ZYLPrtContourShape::Build), or the
// operator's own in both mode.
//
// Inputs (attributes of the feature): "ExtendedProfile" and
// "ExtendedCenterCurve" (a profile and a centre-curve object; an older
// feature holds its sketches in "Profile" and "CenterCurve", read as a
// fallback and handed to the part's main body when a new value is set),
// "Support" (the reference surface), "Direction" (an axis named
// "PullingDirection", made on the first pulling-direction setting),
// "StartLimit" and "EndLimit" (simple limits, "None" or "Up To Next").
// The profile is steered by the pulling direction when there is one, else
// by the reference surface (the centre curve laid down on its body), else
// by nothing.
//
// BuildShape (boolean type, preview 0/1): 1 when the feature is no sweep,
// else 0 after a sweep was built. The result goes to the naming report (a
// build), or to the build state (a preview, or a build that keeps no
// report: then the profile and the centre curve are first moved by the
// build state's local sketch transformation). The journal marks the centre
// curve's end vertices (ProcessJournalList).
// Failures: a preview raises ZYLPrtInternalError "PrtInt3" for a naming
// internal error, "PrtInt4" for an internal error of the operators, any
// other error as it is. A build raises a ZYLMfErrUpdate set on the feature
// with the caught message (feature input and internal errors and naming
// errors also name the unresolved B-rep inputs as sick); errors of other
// classes pass unchanged. On every way out the operator, a report begun,
// the errors of the operator's input check and every body made only for the
// build (the profile's face, moved or laid-down copies) leave the part.
// Lifetime: one per rib or slot, made and deleted by it; holds the
// feature, not counted.
#ifndef ZYLPrtSweep_h
#define ZYLPrtSweep_h

#include "ZYLIPrtAxis1.h"
#include "ZYLISpecObject.h"
#include "ZYLMathVector.h"
#include "ZYLPrtContourShape.h"

class ZYLBody;
class ZYLGeoFactory;
class ZYLSpecObject;

class ZYLPrtSweep : public ZYLPrtContourShape {
 public:
  ZYLPrtSweep();
  explicit ZYLPrtSweep(ZYLBaseUnknown* iFeature);
  ZYLPrtSweep(const ZYLPrtSweep& iOther);
  ~ZYLPrtSweep() override;

  int BuildShape(int iBooleanType, int iPreview) override;
  void ProcessJournalList(ZYLKRNJournalList* iJournal) override;

  void SetProfile(ZYLISpecObject_var iProfile);
  void SetCenterCurve(ZYLISpecObject_var iCenterCurve);
  void SetReferenceSurface(ZYLISpecObject_var iSurface);
  void SetLimit(int iIndex, const ZYLUnicodeString& iExtentType);
  void SetPullingDirection(ZYLISpecObject_var iReference);
  void SetPullingDirection(double iX, double iY, double iZ);
  void UnsetPullingDirection();
  ZYLISpecObject_var GetProfile();
  ZYLISpecObject_var GetCenterCurve();
  ZYLISpecObject_var GetReferenceSurface();
  ZYLUnicodeString GetLimit(int iIndex);
  void GetPullingDirection(ZYLISpecObject_var& oReference);
  void GetPullingDirection(ZYLMathDirection& oDirection);
  int HasPullingDirection();

  ZYLBody* CreateSweep(ZYLGeoFactory* iFactory, const ZYLISpecObject_var& iProfile,
                       const ZYLISpecObject_var& iCenterCurve, const ZYLISpecObject_var& iStartLimit,
                       const ZYLISpecObject_var& iEndLimit, int iBooleanType, int iPreview);
  void UpgradeProfileModel();
  void UpgradeCenterCrvModel();
  ZYLIPrtAxis1_var UpgradePullingDirModel();

 private:
  ZYLSpecObject* Spec() const;
  ZYLBaseUnknown* Object() const;
  // The attribute's value (empty when unset or missing).
  ZYLISpecObject_var Attribute(const char* iName) const;
  // The old sketch of that attribute handed to the part's main body, the
  // attribute unset.
  void UpgradeModel(const char* iName);
  // The "ExtendedProfile"/"ExtendedCenterCurve" object, made through the
  // part factory when the feature has none.
  ZYLISpecObject_var ExtendedInput(const char* iName, bool iCenterCurve);
};

// The limit objects' extent-type names a sweep accepts.
extern const char* const ZYLPrtSweepLimitNone;
extern const char* const ZYLPrtSweepLimitUpToNext;

#endif
