// The pad (late type "Pad") and the pocket (late type "Pocket"): feature
// implementations that extrude a profile, the pad adding material (boolean
// type 1), the pocket removing it (3); under a body of polarity "Remove"
// the two swap. Both hold one prism helper (ZYLPrtPrism.h) made with them
// and forward every operation to it; they answer ZYLIShape (build, shape
// step, part-wide defaults), ZYLIPrism with ZYLIPad or ZYLIPocket (the
// inputs), ZYLIPrtPrism's shape step alone for previews (ZYLIPrtPreview).
// Initialize makes a new feature's sub-features: length parameters named
// "Length" for a pad, "Depth" for a pocket, whose axis is also reversed.
// Failures: those of the helper, unchanged. Lifetime: data extensions of
// the feature; the helper dies with them.
#ifndef ZYLPrtPad_h
#define ZYLPrtPad_h

#include "ZYLPrtFormFeature.h"
#include "ZYLPrtPrism.h"

class ZYLPrtPrismFeature : public ZYLPrtFormFeature {
 public:
  ZYLPrtPrismFeature(const char* iType, int iBooleanType);
  ~ZYLPrtPrismFeature() override;
  ZYLPrtPrismFeature(const ZYLPrtPrismFeature&) = delete;
  ZYLPrtPrismFeature& operator=(const ZYLPrtPrismFeature&) = delete;

  void Initialize() override;
  int Build() override;
  int BuildShape() override;
  int BuildPreviewShape();
  int Upgrade();

  void ModifySym(int iOn) { _prism->ModifySym(iOn); }
  void ModifyInnerSide(int iSide) { _prism->ModifyInnerSide(iSide); }
  void ModifyDirection(ZYLISpecObject_var iReference) { _prism->ModifyDirection(iReference); }
  void ModifyDirection(const ZYLMathVector& iDirection) { _prism->ModifyDirection(iDirection); }
  void ReverseDirection() { _prism->ReverseDirection(); }
  void ModifyEndType(int iType) { _prism->ModifyEndType(iType); }
  void ModifyEndOffset(double iLength) { _prism->ModifyEndOffset(iLength); }
  void ModifyEndInit(ZYLISpecObject_var iElement) { _prism->ModifyEndInit(iElement); }
  void ModifyEndOffsetFromSurface(double iLength) { _prism->ModifyEndOffsetFromSurface(iLength); }
  void ModifyStartType(int iType) { _prism->ModifyStartType(iType); }
  void ModifyStartOffset(double iLength) { _prism->ModifyStartOffset(iLength); }
  void ModifyStartInit(ZYLISpecObject_var iElement) { _prism->ModifyStartInit(iElement); }
  void ModifyStartOffsetFromSurface(double iLength) { _prism->ModifyStartOffsetFromSurface(iLength); }
  ZYLISpecObject_var GetSketch() { return _prism->GetSketch(); }
  ZYLISpecObject_var GetProfile() { return _prism->GetProfile(); }
  int GetSym() { return _prism->GetSym(); }
  int GetInnerSide() { return _prism->GetInnerSide(); }
  ZYLISpecObject_var GetAxis() { return _prism->GetAxis(); }
  ZYLMathVector GetDirection() { return _prism->GetDirection(); }
  ZYLISpecObject_var GetReferenceDir() { return _prism->GetReferenceDir(); }
  int IsDirectionReversed() { return _prism->IsDirectionReversed(); }
  ZYLISpecObject_var GetEndLimit() { return _prism->GetEndLimit(); }
  int GetEndType() { return _prism->GetEndType(); }
  double GetEndOffset() { return _prism->GetEndOffset(); }
  ZYLISpecObject_var GetEndInit() { return _prism->GetEndInit(); }
  double GetEndOffsetFromSurface() { return _prism->GetEndOffsetFromSurface(); }
  ZYLISpecObject_var GetStartLimit() { return _prism->GetStartLimit(); }
  int GetStartType() { return _prism->GetStartType(); }
  double GetStartOffset() { return _prism->GetStartOffset(); }
  ZYLISpecObject_var GetStartInit() { return _prism->GetStartInit(); }
  double GetStartOffsetFromSurface() { return _prism->GetStartOffsetFromSurface(); }

 protected:
  const char* ImplName() const override { return _type; }

 private:
  // "ZYLPrtPad::<operation>" or "ZYLPrtPocket::<operation>".
  void Trace(const char* iOperation) const;

  const char* _type;
  int _booleanType;
  std::unique_ptr<ZYLPrtPrism> _prism;
};

class ZYLPrtPad : public ZYLPrtPrismFeature {
  ZYLDeclareClass;

 public:
  ZYLPrtPad();
};

class ZYLPrtPocket : public ZYLPrtPrismFeature {
  ZYLDeclareClass;

 public:
  ZYLPrtPocket();
};

#endif
