// The hole feature (late type "Hole"): ZYLPrtHoleExt answers ZYLIShape,
// ZYLINewHole, ZYLIHole, the per-type interface of the hole's own type
// (ZYLISimpleHole, ZYLITaperedHole, ZYLICounterBoredHole,
// ZYLICounterSunkHole, ZYLICounterDrilledHole: bound on "Type" modulo
// 10), ZYLIPrtPreview and ZYLIGenDrwThreadable.
//
// Attributes: "Sketch" (its first 2D point is the origin), "Support" and
// "RefPlane" (a curved support), "Direction" (a line; unset: the sketch
// normal), "Rev" (the effective direction is the direction times -Rev),
// "Type" (modulo 10), "TypeObject" (the type's parameters, none for a
// simple hole), "AnchorType", "BottomType", "ThreadType", "ThreadDepth",
// "Diameter", "StartLimit" (the bottom "HoleLimit"), "EndLimit" (the top
// limit), "Profile" (the revolved sketch the behaviour object draws).
//
// The setters a user sees notify (type before and after, anchor, bottom,
// threading, origin, direction, direction sense); SetLimit, SetDiameter,
// SetNonPlanarData and the type accessors do not. Per-type work goes to
// the behaviour object of the hole's type (ZYLPrtHoleBehaviors.h), made by
// BuildTypeExt and replaced when the type changes; the build to the shape
// object ZYLPrtHole.
//
// Failures: GetOrigin, a direction element that gives no direction:
// ZYLPrtPrismInputError "PrtPrismInp5"; SetLimit up to a plane with no
// plane: ZYLPrtInputError "PrtLimitInp1"; SetOrigin without 2D point:
// ZYLPrtInternalError "PrtInt3"; SetDirection with no line:
// ZYLPrtInputError "PrtInt3"; a direction in the sketch plane:
// ZYLPrtPrismInputError "PrtPrismInp3"; a curved support without solid
// "PrtInt1", neither face nor geometry "PrtInt3". GiveThread answers the
// face revolved from the thread's profile curve (the second of a blind
// hole, else the first), E_FAIL for an unthreaded hole, when there is no
// such face or on any error.
// Lifetime: a data extension of the hole; the shape and behaviour objects
// die with it.
#ifndef ZYLPrtHoleExt_h
#define ZYLPrtHoleExt_h

#include <memory>
#include <vector>

#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"
#include "ZYLMathVector.h"
#include "ZYLPrtFormFeature.h"

class ZYLCell;
class ZYLFace;
class ZYLI2DCurve;
class ZYLPrtHole;
class ZYLPrtHoleTypeBehavior;
class ZYLSpecObject;

class ZYLPrtHoleExt : public ZYLPrtFormFeature {
  ZYLDeclareClass;

 public:
  ZYLPrtHoleExt();
  ~ZYLPrtHoleExt() override;
  ZYLPrtHoleExt(const ZYLPrtHoleExt&) = delete;
  ZYLPrtHoleExt& operator=(const ZYLPrtHoleExt&) = delete;

  int Build() override;
  int BuildShape() override;
  // The face of the hole's result that its last build revolved from its
  // drawn profile curve number iCurve (from 1, construction curves left
  // out), found by its name in the part (of iContainer when given); null
  // when there is none, before a build and when it is lost.
  ZYLCell* FaceOfProfileCurve(int iCurve, ZYLBaseUnknown* iContainer = nullptr) const;
  int Upgrade();
  HRESULT GiveThread(ZYLFace** oFace, ZYLBaseUnknown* iOwner);

  int GetType();
  int GetAnchorType();
  int GetBottomType();
  int GetThreadType();
  void GetDiameter(double& oValue);
  void GetDiameter(ZYLICkeParm_var& oParm);

  void SetType(int iType);
  void SetAnchorType(int iAnchor);
  void SetBottomType(int iBottom);
  void SetThreadType(int iThread);
  void SetOrigin(const ZYLMathPoint& iPoint);
  void SetDirection(const ZYLISpecObject_var& iElement);
  void SetLimit(int iExtentType, const ZYLISpecObject_var& iElement);
  void SetDiameter(double iValue);

  void BuildProfile(ZYLISpecObject_var& oProfile);
  void CheckParameters();
  void ActivateDepthCheck(int iOn);

  void GetAngle(double& oValue);
  void GetAngle(ZYLICkeParm_var& oParm);
  void SetAngle(double iValue);
  void GetCBDiameter(double& oValue);
  void GetCBDiameter(ZYLICkeParm_var& oParm);
  void GetCBDepth(double& oValue);
  void GetCBDepth(ZYLICkeParm_var& oParm);
  void SetCBDiameter(double iValue);
  void SetCBDepth(double iValue);
  void GetCSAngle(double& oValue);
  void GetCSAngle(ZYLICkeParm_var& oParm);
  void GetCSDepth(double& oValue);
  void GetCSDepth(ZYLICkeParm_var& oParm);
  void SetCSAngle(double iValue);
  void SetCSDepth(double iValue);
  void GetCDDiameter(double& oValue);
  void GetCDDiameter(ZYLICkeParm_var& oParm);
  void GetCDAngle(double& oValue);
  void GetCDAngle(ZYLICkeParm_var& oParm);
  void GetCDDepth(double& oValue);
  void GetCDDepth(ZYLICkeParm_var& oParm);
  void SetCDDiameter(double iValue);
  void SetCDAngle(double iValue);
  void SetCDDepth(double iValue);

  void GetOrigin(ZYLMathPoint& oPoint, ZYLMathVector& ioDirection);
  void GetDirection(ZYLISpecObject_var& oElement);
  void GetStartLimit(ZYLISpecObject_var& oLimit);
  void GetParameters(int& oType, int& oBottom, int& oThread, int& oAnchor, ZYLICkeParm_var& oDiameter,
                     ZYLICkeParm_var& oDepth, ZYLICkeParm_var& oBottomAngle, ZYLICkeParm_var& oHeadDiameter,
                     ZYLICkeParm_var& oHeadDepth, ZYLICkeParm_var& oAngle, ZYLICkeParm_var& oThreadDepth);
  void GetValues(int& oType, int& oBottom, int& oThread, int& oAnchor, double& oDiameter, double& oDepth,
                 double& oBottomAngle, double& oHeadDiameter, double& oHeadDepth, double& oAngle,
                 double& oThreadDepth);
  void GetNonPlanarData(ZYLISpecObject_var& oSupport, ZYLISpecObject_var& oPlane);
  void SetNonPlanarData(const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iPlane);
  void ReverseDirection();
  int BuildPreviewShape();
  // The behaviour object of the hole's type (made or replaced as needed;
  // null for a type outside 0-4).
  ZYLPrtHoleTypeBehavior* BuildTypeExt();
  // On a curved support: the point projected on it and the oriented normal
  // there (a plane leaves both as they are).
  void GetSupportOrientation(const ZYLISpecObject_var& iSupport, const ZYLMathPoint& iPoint,
                             ZYLMathPoint& oProjected, ZYLMathVector& oNormal);

  // For the profile builders: the profile's curves not in construction, in
  // order; the records of the names the new curves take over (index k
  // flagged when curve k of the new chain keeps the name of an old one);
  // the removal of curves.
  void ListProfileCurves(std::vector<ZYLI2DCurve*>& oCurves);
  void MarkProfileReports(int iNewCurves, std::vector<int>& oRecords, std::vector<int>& oFlags);
  // Applies the records: each new curve whose flag is set takes over the
  // name of the face the recorded old curve made at the last build (none
  // given: every face takes the rank its creation comes to).
  void ApplyProfileReports(const std::vector<int>& iRecords, const std::vector<int>& iFlags);
  void DeleteGeometries(const std::vector<ZYLI2DCurve*>& iCurves);

 protected:
  const char* ImplName() const override { return "ZYLPrtHoleExt"; }

 private:
  ZYLSpecObject* Spec() const;
  ZYLBaseUnknown* Object() const;
  void Trace(const char* iOperation) const;

  std::unique_ptr<ZYLPrtHole> _shape;
  std::unique_ptr<ZYLPrtHoleTypeBehavior> _behavior;
};

// The type predicates of a hole feature: 1 when its type object says so.
int ZYLPrtIsASimpleHole(const ZYLISpecObject_var& iHole);
int ZYLPrtIsATaperedHole(const ZYLISpecObject_var& iHole);
int ZYLPrtIsACounterBoredHole(const ZYLISpecObject_var& iHole);
int ZYLPrtIsACounterSunkHole(const ZYLISpecObject_var& iHole);
int ZYLPrtIsACounterDrilledHole(const ZYLISpecObject_var& iHole);

#endif
