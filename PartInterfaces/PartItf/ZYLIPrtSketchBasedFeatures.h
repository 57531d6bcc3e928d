// What the inputs and the part factory ask of the sketch-based features
// (pads and pockets, shafts and grooves, stiffeners, ribs and slots,
// holes), declared here for them; the features answer them.
//   ZYLIPrism, ZYLIStiffener, ZYLISweep: the public
//     kinds, asked whether the feature is the first of its body and for
//     the model resolution (its part's geometric factory's).
//   ZYLIPrism also gives a pad's or pocket's inputs: the Modify operations
//     change one and send its modification notification, the Get
//     operations read it (limit types 0 "Dimension" .. 4 "Up To Surface",
//     -1 without limit; elements are empty handlers when missing).
//     ZYLIPad and ZYLIPocket tell the two apart and add nothing;
//     ZYLIPrtPreview builds the feature's shape alone, left in its build
//     state, for the edit commands.
//   ZYLIPrtPrism: whether a direction suits the pad (w: the direction's
//     projection on the pad's reference direction, signed by its own
//     orientation; 1 when |w| is at least the square of its tolerance) and
//     whether a plane can limit it (1 when the plane is not parallel to its
//     direction); the sketch normal, the part-wide default length and
//     pocket type, the limit a length parameter belongs to (1 first, 2
//     second, 0 none), the preview shape and the dimensions' refresh.
//   The revolutions' interfaces, with ZYLIPrtPreview and ZYLIPrtToPattern
//     that pads and pockets answer too: ZYLIRevol.h.
//   ZYLIPrtStiffener: the thickness parameter, GenerateSide (records the
//     side of the stiffener's single open contour against its input body;
//     raises ZYLPrtInternalError 0x20001 unless there is one contour) and
//     the thickness direction.
//   The hole's interfaces: ZYLIPrtHoleInterfaces.h.
#ifndef ZYLIPrtSketchBasedFeatures_h
#define ZYLIPrtSketchBasedFeatures_h

#include "ZYLDictionary.h"
#include "ZYLICkeParm.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIRevol.h"
#include "ZYLISpecObject.h"
#include "ZYLMathLine.h"
#include "ZYLMathPlane.h"
#include "ZYLMathVector.h"

class ZYLSpecAttribute;

// The stiffener's inputs (ZYLIStiffener): the symmetry ("Sym": 1, 0, -1
// unset), the thickness (the stored value of the "ThicknessValue"
// parameter), its side ("ThicknessDirection" 1: towards the negative side
// of the profile's plane) and the matter side ("DepthDirection", 0 not
// chosen yet); the setters send the modification notifications.
class ZYLIStiffener : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIStiffener);

 public:
  virtual int IsFirstInTool() = 0;
  virtual double GetModelResolution() = 0;
  virtual void SetSymmetry(int iOn) = 0;
  virtual void SetThicknessValue(double iThickness) = 0;
  virtual void SetReversedThicknessDirection(int iOn) = 0;
  virtual void SetInnerSide(int iSide) = 0;
  virtual ZYLISpecObject_var GetSketch() = 0;
  virtual ZYLISpecObject_var GetProfile() = 0;
  virtual int GetSymmetry() = 0;
  virtual double GetThicknessValue() = 0;
  virtual int IsReversedThicknessDirection() = 0;
  virtual int GetInnerSide() = 0;
};
ZYLDeclareHandler(ZYLIStiffener);

// The rib's and slot's inputs (ZYLISweep; ZYLIRib and ZYLISlot tell the
// two apart): the profile and centre-curve objects, the reference
// surface, the extent-type names of the limits (index 2 the start limit,
// any other the end limit; "None" or "Up To Next" only, else
// ZYLPrtInputError "PrtInp1"), the pulling direction (an axis named
// "PullingDirection", by a reference element or a vector).
class ZYLISweep : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISweep);

 public:
  virtual int IsFirstInTool() = 0;
  virtual double GetModelResolution() = 0;
  virtual void SetProfile(ZYLISpecObject_var iProfile) = 0;
  virtual void SetCenterCurve(ZYLISpecObject_var iCenterCurve) = 0;
  virtual void SetReferenceSurface(ZYLISpecObject_var iSurface) = 0;
  virtual void SetLimit(int iIndex, const ZYLUnicodeString& iExtentType) = 0;
  virtual void SetPullingDirection(ZYLISpecObject_var iReference) = 0;
  virtual void SetPullingDirection(double iX, double iY, double iZ) = 0;
  virtual void UnsetPullingDirection() = 0;
  virtual ZYLISpecObject_var GetProfile() = 0;
  virtual ZYLISpecObject_var GetCenterCurve() = 0;
  virtual ZYLISpecObject_var GetReferenceSurface() = 0;
  virtual ZYLUnicodeString GetLimit(int iIndex) = 0;
  virtual void GetPullingDirection(ZYLISpecObject_var& oReference) = 0;
  virtual void GetPullingDirection(ZYLMathDirection& oDirection) = 0;
  virtual int HasPullingDirection() = 0;
};
ZYLDeclareHandler(ZYLISweep);

class ZYLIRib : public ZYLISweep {
  ZYLDeclareInterface(ZYLIRib);
};
ZYLDeclareHandler(ZYLIRib);

class ZYLISlot : public ZYLISweep {
  ZYLDeclareInterface(ZYLISlot);
};
ZYLDeclareHandler(ZYLISlot);


class ZYLIPrism : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrism);

 public:
  virtual int IsFirstInTool() = 0;
  virtual double GetModelResolution() = 0;
  virtual void ModifySym(int iOn) = 0;
  virtual void ModifyInnerSide(int iSide) = 0;
  virtual void ModifyDirection(ZYLISpecObject_var iReference) = 0;
  virtual void ModifyDirection(const ZYLMathVector& iDirection) = 0;
  virtual void ReverseDirection() = 0;
  virtual void ModifyEndType(int iType) = 0;
  virtual void ModifyEndOffset(double iLength) = 0;
  virtual void ModifyEndInit(ZYLISpecObject_var iElement) = 0;
  virtual void ModifyEndOffsetFromSurface(double iLength) = 0;
  virtual void ModifyStartType(int iType) = 0;
  virtual void ModifyStartOffset(double iLength) = 0;
  virtual void ModifyStartInit(ZYLISpecObject_var iElement) = 0;
  virtual void ModifyStartOffsetFromSurface(double iLength) = 0;
  virtual ZYLISpecObject_var GetSketch() = 0;
  virtual ZYLISpecObject_var GetProfile() = 0;
  virtual int GetSym() = 0;
  virtual int GetInnerSide() = 0;
  virtual ZYLISpecObject_var GetAxis() = 0;
  virtual ZYLMathVector GetDirection() = 0;
  virtual ZYLISpecObject_var GetReferenceDir() = 0;
  virtual int IsDirectionReversed() = 0;
  virtual ZYLISpecObject_var GetEndLimit() = 0;
  virtual int GetEndType() = 0;
  virtual double GetEndOffset() = 0;
  virtual ZYLISpecObject_var GetEndInit() = 0;
  virtual double GetEndOffsetFromSurface() = 0;
  virtual ZYLISpecObject_var GetStartLimit() = 0;
  virtual int GetStartType() = 0;
  virtual double GetStartOffset() = 0;
  virtual ZYLISpecObject_var GetStartInit() = 0;
  virtual double GetStartOffsetFromSurface() = 0;
};
ZYLDeclareHandler(ZYLIPrism);

class ZYLIPad : public ZYLIPrism {
  ZYLDeclareInterface(ZYLIPad);
};
ZYLDeclareHandler(ZYLIPad);

class ZYLIPocket : public ZYLIPrism {
  ZYLDeclareInterface(ZYLIPocket);
};
ZYLDeclareHandler(ZYLIPocket);

class ZYLBody;

class ZYLIPrtPrism : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtPrism);

 public:
  virtual int IsDirNormal() = 0;
  virtual ZYLMathDirection GetNormalDir() = 0;
  virtual ZYLMathVector SetDirNormal() = 0;
  virtual int GetLimitFromParam(ZYLBaseUnknown* iParameter) = 0;
  virtual void StoreEndOffsetDefaultValue() = 0;
  virtual void RetrieveEndOffsetDefaultValue() = 0;
  virtual void StoreEndTypeDefaultValue() = 0;
  virtual void RetrieveEndTypeDefaultValue() = 0;
  virtual int TestDirectionValidity(const ZYLMathVector& iDirection, double& oW) = 0;
  virtual int TestPlaneValidity(const ZYLMathPlane& iPlane) = 0;
  virtual int TestDimValidity() = 0;
  virtual ZYLBody* UpdateShape() = 0;
  virtual void UpdateDim() = 0;
};
ZYLDeclareHandler(ZYLIPrtPrism);

class ZYLIPrtStiffener : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtStiffener);

 public:
  // The "ThicknessValue" parameter; ioParm untouched when there is none.
  virtual void GetThicknessValueParm(ZYLICkeParm_var& ioParm) = 0;
  virtual void GenerateSide() = 0;
  // The profile plane's normal, negated for a reversed thickness side.
  virtual void GetDirection(ZYLMathVector& oDirection) = 0;
};
ZYLDeclareHandler(ZYLIPrtStiffener);

// What the rib's and slot's build asks of them (ZYLIPrtSweep): the limit
// objects, the pulling direction's check (raises ZYLPrtSweepInputError)
// and the centre curve's position against the profile (1 valid, 0 not).
class ZYLIPrtSweep : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtSweep);

 public:
  virtual void GetLimit(int iIndex, ZYLISpecObject_var& oLimit) = 0;
  virtual void BuildSpineFromPullingDir() = 0;
  virtual int TestCrvPositionValidity() = 0;
};
ZYLDeclareHandler(ZYLIPrtSweep);

// The upgrade of a feature of an older model (ZYLIUpgrade).
class ZYLIUpgrade : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUpgrade);

 public:
  virtual int Upgrade() = 0;
};
ZYLDeclareHandler(ZYLIUpgrade);


// The prism forwarders, one per level of the interface tree.
template <class Itf, class T>
class ZYLPrismTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  int IsFirstInTool() override { return this->Target()->IsFirstInTool(); }
  double GetModelResolution() override { return this->Target()->GetModelResolution(); }
  void ModifySym(int iOn) override { this->Target()->ModifySym(iOn); }
  void ModifyInnerSide(int iSide) override { this->Target()->ModifyInnerSide(iSide); }
  void ModifyDirection(ZYLISpecObject_var iReference) override { this->Target()->ModifyDirection(iReference); }
  void ModifyDirection(const ZYLMathVector& iDirection) override { this->Target()->ModifyDirection(iDirection); }
  void ReverseDirection() override { this->Target()->ReverseDirection(); }
  void ModifyEndType(int iType) override { this->Target()->ModifyEndType(iType); }
  void ModifyEndOffset(double iLength) override { this->Target()->ModifyEndOffset(iLength); }
  void ModifyEndInit(ZYLISpecObject_var iElement) override { this->Target()->ModifyEndInit(iElement); }
  void ModifyEndOffsetFromSurface(double iLength) override { this->Target()->ModifyEndOffsetFromSurface(iLength); }
  void ModifyStartType(int iType) override { this->Target()->ModifyStartType(iType); }
  void ModifyStartOffset(double iLength) override { this->Target()->ModifyStartOffset(iLength); }
  void ModifyStartInit(ZYLISpecObject_var iElement) override { this->Target()->ModifyStartInit(iElement); }
  void ModifyStartOffsetFromSurface(double iLength) override {
    this->Target()->ModifyStartOffsetFromSurface(iLength);
  }
  ZYLISpecObject_var GetSketch() override { return this->Target()->GetSketch(); }
  ZYLISpecObject_var GetProfile() override { return this->Target()->GetProfile(); }
  int GetSym() override { return this->Target()->GetSym(); }
  int GetInnerSide() override { return this->Target()->GetInnerSide(); }
  ZYLISpecObject_var GetAxis() override { return this->Target()->GetAxis(); }
  ZYLMathVector GetDirection() override { return this->Target()->GetDirection(); }
  ZYLISpecObject_var GetReferenceDir() override { return this->Target()->GetReferenceDir(); }
  int IsDirectionReversed() override { return this->Target()->IsDirectionReversed(); }
  ZYLISpecObject_var GetEndLimit() override { return this->Target()->GetEndLimit(); }
  int GetEndType() override { return this->Target()->GetEndType(); }
  double GetEndOffset() override { return this->Target()->GetEndOffset(); }
  ZYLISpecObject_var GetEndInit() override { return this->Target()->GetEndInit(); }
  double GetEndOffsetFromSurface() override { return this->Target()->GetEndOffsetFromSurface(); }
  ZYLISpecObject_var GetStartLimit() override { return this->Target()->GetStartLimit(); }
  int GetStartType() override { return this->Target()->GetStartType(); }
  double GetStartOffset() override { return this->Target()->GetStartOffset(); }
  ZYLISpecObject_var GetStartInit() override { return this->Target()->GetStartInit(); }
  double GetStartOffsetFromSurface() override { return this->Target()->GetStartOffsetFromSurface(); }
};
template <class T>
class TIEZYLIPrism : public ZYLPrismTie<ZYLIPrism, T> {
 public:
  using ZYLPrismTie<ZYLIPrism, T>::ZYLPrismTie;
};
template <class T>
class TIEZYLIPad : public ZYLPrismTie<ZYLIPad, T> {
 public:
  using ZYLPrismTie<ZYLIPad, T>::ZYLPrismTie;
};
template <class T>
class TIEZYLIPocket : public ZYLPrismTie<ZYLIPocket, T> {
 public:
  using ZYLPrismTie<ZYLIPocket, T>::ZYLPrismTie;
};

template <class T>
class TIEZYLIPrtPrism : public ZYLTie<ZYLIPrtPrism, T> {
 public:
  using ZYLTie<ZYLIPrtPrism, T>::ZYLTie;
  int IsDirNormal() override { return this->Target()->IsDirNormal(); }
  ZYLMathDirection GetNormalDir() override { return this->Target()->GetNormalDir(); }
  ZYLMathVector SetDirNormal() override { return this->Target()->SetDirNormal(); }
  int GetLimitFromParam(ZYLBaseUnknown* iParameter) override { return this->Target()->GetLimitFromParam(iParameter); }
  void StoreEndOffsetDefaultValue() override { this->Target()->StoreEndOffsetDefaultValue(); }
  void RetrieveEndOffsetDefaultValue() override { this->Target()->RetrieveEndOffsetDefaultValue(); }
  void StoreEndTypeDefaultValue() override { this->Target()->StoreEndTypeDefaultValue(); }
  void RetrieveEndTypeDefaultValue() override { this->Target()->RetrieveEndTypeDefaultValue(); }
  int TestDirectionValidity(const ZYLMathVector& iDirection, double& oW) override {
    return this->Target()->TestDirectionValidity(iDirection, oW);
  }
  int TestPlaneValidity(const ZYLMathPlane& iPlane) override { return this->Target()->TestPlaneValidity(iPlane); }
  int TestDimValidity() override { return this->Target()->TestDimValidity(); }
  ZYLBody* UpdateShape() override { return this->Target()->UpdateShape(); }
  void UpdateDim() override { this->Target()->UpdateDim(); }
};

template <class T>
class TIEZYLIPrtStiffener : public ZYLTie<ZYLIPrtStiffener, T> {
 public:
  using ZYLTie<ZYLIPrtStiffener, T>::ZYLTie;
  void GetThicknessValueParm(ZYLICkeParm_var& ioParm) override { this->Target()->GetThicknessValueParm(ioParm); }
  void GenerateSide() override { this->Target()->GenerateSide(); }
  void GetDirection(ZYLMathVector& oDirection) override { this->Target()->GetDirection(oDirection); }
};

template <class T>
class TIEZYLIPrtSweep : public ZYLTie<ZYLIPrtSweep, T> {
 public:
  using ZYLTie<ZYLIPrtSweep, T>::ZYLTie;
  void GetLimit(int iIndex, ZYLISpecObject_var& oLimit) override { this->Target()->GetLimit(iIndex, oLimit); }
  void BuildSpineFromPullingDir() override { this->Target()->BuildSpineFromPullingDir(); }
  int TestCrvPositionValidity() override { return this->Target()->TestCrvPositionValidity(); }
};

template <class T>
class TIEZYLIUpgrade : public ZYLTie<ZYLIUpgrade, T> {
 public:
  using ZYLTie<ZYLIUpgrade, T>::ZYLTie;
  int Upgrade() override { return this->Target()->Upgrade(); }
};

template <class T>
class TIEZYLIStiffener : public ZYLTie<ZYLIStiffener, T> {
 public:
  using ZYLTie<ZYLIStiffener, T>::ZYLTie;
  int IsFirstInTool() override { return this->Target()->IsFirstInTool(); }
  double GetModelResolution() override { return this->Target()->GetModelResolution(); }
  void SetSymmetry(int iOn) override { this->Target()->SetSymmetry(iOn); }
  void SetThicknessValue(double iThickness) override { this->Target()->SetThicknessValue(iThickness); }
  void SetReversedThicknessDirection(int iOn) override { this->Target()->SetReversedThicknessDirection(iOn); }
  void SetInnerSide(int iSide) override { this->Target()->SetInnerSide(iSide); }
  ZYLISpecObject_var GetSketch() override { return this->Target()->GetSketch(); }
  ZYLISpecObject_var GetProfile() override { return this->Target()->GetProfile(); }
  int GetSymmetry() override { return this->Target()->GetSymmetry(); }
  double GetThicknessValue() override { return this->Target()->GetThicknessValue(); }
  int IsReversedThicknessDirection() override { return this->Target()->IsReversedThicknessDirection(); }
  int GetInnerSide() override { return this->Target()->GetInnerSide(); }
};

// The sweep forwarders, one per level of the interface tree.
template <class Itf, class T>
class ZYLSweepTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  int IsFirstInTool() override { return this->Target()->IsFirstInTool(); }
  double GetModelResolution() override { return this->Target()->GetModelResolution(); }
  void SetProfile(ZYLISpecObject_var iProfile) override { this->Target()->SetProfile(iProfile); }
  void SetCenterCurve(ZYLISpecObject_var iCenterCurve) override { this->Target()->SetCenterCurve(iCenterCurve); }
  void SetReferenceSurface(ZYLISpecObject_var iSurface) override { this->Target()->SetReferenceSurface(iSurface); }
  void SetLimit(int iIndex, const ZYLUnicodeString& iExtentType) override {
    this->Target()->SetLimit(iIndex, iExtentType);
  }
  void SetPullingDirection(ZYLISpecObject_var iReference) override { this->Target()->SetPullingDirection(iReference); }
  void SetPullingDirection(double iX, double iY, double iZ) override {
    this->Target()->SetPullingDirection(iX, iY, iZ);
  }
  void UnsetPullingDirection() override { this->Target()->UnsetPullingDirection(); }
  ZYLISpecObject_var GetProfile() override { return this->Target()->GetProfile(); }
  ZYLISpecObject_var GetCenterCurve() override { return this->Target()->GetCenterCurve(); }
  ZYLISpecObject_var GetReferenceSurface() override { return this->Target()->GetReferenceSurface(); }
  ZYLUnicodeString GetLimit(int iIndex) override { return this->Target()->GetLimit(iIndex); }
  void GetPullingDirection(ZYLISpecObject_var& oReference) override {
    this->Target()->GetPullingDirection(oReference);
  }
  void GetPullingDirection(ZYLMathDirection& oDirection) override { this->Target()->GetPullingDirection(oDirection); }
  int HasPullingDirection() override { return this->Target()->HasPullingDirection(); }
};
template <class T>
class TIEZYLISweep : public ZYLSweepTie<ZYLISweep, T> {
 public:
  using ZYLSweepTie<ZYLISweep, T>::ZYLSweepTie;
};
template <class T>
class TIEZYLIRib : public ZYLSweepTie<ZYLIRib, T> {
 public:
  using ZYLSweepTie<ZYLIRib, T>::ZYLSweepTie;
};
template <class T>
class TIEZYLISlot : public ZYLSweepTie<ZYLISlot, T> {
 public:
  using ZYLSweepTie<ZYLISlot, T>::ZYLSweepTie;
};

#endif
