// The hole's private extension (late type "Hole", ZYLIPrtHole): its top
// limit ("EndLimit", a simple limit), its positioning sketch and axis
// data, the direction tests against the sketch plane (the threshold is the
// model resolution squared), the thread attributes ("DiameterThread",
// "Pas": length parameters aggregated under the hole; "SensThread": an
// integer) and their values, and the thread pipeline.
//
// Thread pipeline: CreateProfileRevolute revolves the thread zone's
// profile (thread radius from the thread's start to the thread depth,
// ending flat or by a 60-degree cone to the hole's diameter) into the
// thread solid; CreateIntersection cuts it by the plane of the hole's axis
// and first direction; CreateIntersectionBody relimits it by the body of
// the hole's tool; ExtractOuterSkin gives the skin of copies of the faces
// made from the thread edge and the end edge and, where they meet in one
// closed loop (their common edges), a second shell with the disc closing
// the thread at its depth, the face answered; CleanBody removes
// the pipeline's bodies. A thread solid is made only for a threaded hole
// that is not the first of its tool, in a tool of polarity other than
// "Remove", whose thread diameter exceeds its diameter.
//
// Failures: SetOrigin2D without 2D point ZYLPrtInternalError "PrtInt3";
// SetTopLimit with no surface ZYLPrtInputError "PrtInp1", a face that
// cannot be featurized "PrtInt3"; CheckDirection in the sketch plane
// ZYLPrtPrismInputError "PrtPrismInp3", CheckLimitPlane "PrtPrismInp2".
// The pipeline's operations catch the platform's errors, clean up and
// answer a null body. Lifetime: a data extension of the hole (of the
// object kind: one of the feature kind would stand for the hole's own
// update); the
// pipeline's results live until CleanBody, the next run or its end.
#ifndef ZYLPrtPrivateHoleExt_h
#define ZYLPrtPrivateHoleExt_h

#include <memory>

#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"
#include "ZYLMathPlane.h"
#include "ZYLMathVector.h"
#include "ZYLBaseUnknown.h"

class ZYLBody;
class ZYLEdge;
class ZYLFace;
class ZYLKRNJournalList;
class ZYLSpecAttribute;
class ZYLSpecObject;

class ZYLPrtPrivateHoleExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtPrivateHoleExt();
  ~ZYLPrtPrivateHoleExt() override;
  ZYLPrtPrivateHoleExt(const ZYLPrtPrivateHoleExt&) = delete;
  ZYLPrtPrivateHoleExt& operator=(const ZYLPrtPrivateHoleExt&) = delete;

  void SetOrigin2D(double iU, double iV);
  void SetTopLimit(int iExtentType, const ZYLISpecObject_var& iElement);
  void SetTopLimitInit(int iExtentType, ZYLSpecAttribute* iInit);
  void GetTopLimit(int& oExtentType, ZYLISpecObject_var& oElement);
  void GetTopLimitData(int& oLimitType, int& oPropagType, ZYLBaseUnknown_var& oGeometry);
  void GetSketch(ZYLISpecObject_var& oSketch);
  void GetAxisData(ZYLMathPoint& oOrigin, ZYLMathVector& oDirection, ZYLMathVector& oFirstDirection);
  void CheckDirection(const ZYLMathDirection& iDirection, int iSetRev);
  void CheckLimitPlane(const ZYLMathPlane& iPlane);
  void TestChangeTopLimit();
  int CkeckDirectionValidity(const ZYLMathDirection& iDirection);
  void AddThreadAttribute();
  void GetThreadDiameter(double& oValue);
  void GetThreadDiameter(ZYLICkeParm_var& oParm);
  void SetThreadDiameter(double iValue);
  void GetPitch(double& oValue);
  void GetPitch(ZYLICkeParm_var& oParm);
  void SetPitch(double iValue);
  int GetThreadSense();
  void SetThreadSense(int iSense);
  void CreateProfileRevolute(ZYLBody*& oBody);
  void CreateIntersection(ZYLBody* iThread, ZYLBody*& oBody);
  void CreateIntersectionBody(ZYLBody* iThread, ZYLBody*& oBody);
  void ExtractOuterSkin(ZYLBody* iBody, ZYLBody*& oSkin, ZYLFace*& oFace);
  void GetThreadDepth(double& oValue);
  void GetThreadDepth(ZYLICkeParm_var& oParm);
  void SetThreadDepth(double iValue);
  void CleanBody();

 private:
  ZYLSpecObject* Hole() const;
  // The sketch's normal H x V (null without sketch), and the model
  // resolution.
  ZYLMathVector SketchNormal();
  double Resolution();
  ZYLICkeParm_var Parm(const char* iName);

  ZYLEdge* _threadEdge = nullptr;
  ZYLEdge* _endEdge = nullptr;
  std::unique_ptr<ZYLKRNJournalList> _journal;
  ZYLMathPoint _threadCorner;
  ZYLMathPoint _axisEnd;
  ZYLBody* _threadSolid = nullptr;
  ZYLBody* _sectionBody = nullptr;
  ZYLBody* _relimitedBody = nullptr;
};

#endif
