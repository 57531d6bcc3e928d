// The draft feature's interface (ZYLIDraft, beside ZYLIShape): its angle
// (the stored value of its "Angle" parameter), mode, propagations, faces
// to draft ("SupportToDraft"), neutral and parting elements, the pulling
// direction of its "PullDir" sub-feature (a vector, or the plane or line
// of "PullDirSpec") and its multi-selection mode; and the faces it drafts
// and hinges on, resolved on the solid before it.
// Setting a B-rep feature as support, neutral, parting or direction
// element aggregates it under the draft; a null element unsets the
// attribute. Lists answered are new and belong to the caller. Errors of
// the feature modeler pass through.
#ifndef ZYLIDraft_h
#define ZYLIDraft_h

#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLMathVector.h"

class ZYLCkeParm;
class ZYLFace;
ZYLDeclareListPtr(ZYLFace);

using ZYLPrtDraftElements = ZYLListVal<ZYLISpecObject_var>;

class ZYLIDraft : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDraft);

 public:
  virtual void ModifyAngle(double iAngle) = 0;
  virtual void ModifyMode(int iMode) = 0;
  virtual void ModifyPropagation(int iPropagation) = 0;
  virtual void ModifyNeutralPropagation(int iPropagation) = 0;
  virtual void AddSupportToDraft(const ZYLPrtDraftElements& iSupports) = 0;
  virtual void DeleteSupportToDraft(const ZYLPrtDraftElements& iSupports) = 0;
  virtual void Neutral(const ZYLISpecObject_var& iNeutral) = 0;
  virtual void Parting(const ZYLISpecObject_var& iParting) = 0;
  virtual void ModifyPullingDirection(const ZYLISpecObject_var& iElement) = 0;
  virtual void ModifyPullingDirection(double iX, double iY, double iZ) = 0;
  virtual void ModifyMultiselMode(int iMode) = 0;
  virtual double GetAngle() = 0;
  virtual ZYLCkeParm* GetAngleParm() = 0;
  virtual int GetMode() = 0;
  virtual int GetPropagation() = 0;
  virtual int GetNeutralPropagation() = 0;
  virtual ZYLMathDirection GetPullingDirection() = 0;
  virtual ZYLISpecObject_var GetPullingDirectionObject() = 0;
  virtual ZYLISpecObject_var GetNeutral() = 0;
  virtual ZYLISpecObject_var GetParting() = 0;
  virtual ZYLPrtDraftElements* GetSupportToDraft() = 0;
  virtual ZYLListPtrZYLFace GetFacesToDraft() = 0;
  virtual ZYLListPtrZYLFace GetNeutralFaces() = 0;
  virtual int GetMultiselMode() = 0;
};
ZYLDeclareHandler(ZYLIDraft);

template <class T>
class TIEZYLIDraft : public ZYLTie<ZYLIDraft, T> {
 public:
  using ZYLTie<ZYLIDraft, T>::ZYLTie;
  void ModifyAngle(double iAngle) override { this->Target()->ModifyAngle(iAngle); }
  void ModifyMode(int iMode) override { this->Target()->ModifyMode(iMode); }
  void ModifyPropagation(int iPropagation) override { this->Target()->ModifyPropagation(iPropagation); }
  void ModifyNeutralPropagation(int iPropagation) override { this->Target()->ModifyNeutralPropagation(iPropagation); }
  void AddSupportToDraft(const ZYLPrtDraftElements& iSupports) override { this->Target()->AddSupportToDraft(iSupports); }
  void DeleteSupportToDraft(const ZYLPrtDraftElements& iSupports) override {
    this->Target()->DeleteSupportToDraft(iSupports);
  }
  void Neutral(const ZYLISpecObject_var& iNeutral) override { this->Target()->Neutral(iNeutral); }
  void Parting(const ZYLISpecObject_var& iParting) override { this->Target()->Parting(iParting); }
  void ModifyPullingDirection(const ZYLISpecObject_var& iElement) override {
    this->Target()->ModifyPullingDirection(iElement);
  }
  void ModifyPullingDirection(double iX, double iY, double iZ) override {
    this->Target()->ModifyPullingDirection(iX, iY, iZ);
  }
  void ModifyMultiselMode(int iMode) override { this->Target()->ModifyMultiselMode(iMode); }
  double GetAngle() override { return this->Target()->GetAngle(); }
  ZYLCkeParm* GetAngleParm() override { return this->Target()->GetAngleParm(); }
  int GetMode() override { return this->Target()->GetMode(); }
  int GetPropagation() override { return this->Target()->GetPropagation(); }
  int GetNeutralPropagation() override { return this->Target()->GetNeutralPropagation(); }
  ZYLMathDirection GetPullingDirection() override { return this->Target()->GetPullingDirection(); }
  ZYLISpecObject_var GetPullingDirectionObject() override { return this->Target()->GetPullingDirectionObject(); }
  ZYLISpecObject_var GetNeutral() override { return this->Target()->GetNeutral(); }
  ZYLISpecObject_var GetParting() override { return this->Target()->GetParting(); }
  ZYLPrtDraftElements* GetSupportToDraft() override { return this->Target()->GetSupportToDraft(); }
  ZYLListPtrZYLFace GetFacesToDraft() override { return this->Target()->GetFacesToDraft(); }
  ZYLListPtrZYLFace GetNeutralFaces() override { return this->Target()->GetNeutralFaces(); }
  int GetMultiselMode() override { return this->Target()->GetMultiselMode(); }
};

#endif
