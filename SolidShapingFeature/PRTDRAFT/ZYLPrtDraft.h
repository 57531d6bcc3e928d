// The draft feature's implementation (late type "Draft"): it tilts the
// faces of its supports on the solid before it in its body by its angle,
// from its pulling direction, hinged on its neutral element, through the
// draft operator (ZYLIDraft, ZYLIShape).
//   Build: nothing to draft (multi-selection 0 and no support, or no
//     neutral in mode 0) or a mode other than 0, 1, 2 fails with the
//     "PrtInp1" update error before any operator; the operator's errors
//     become the feature's update error; both raise.
//   ZYLPrtDraftDomainType: the operator's domain type of a mode (0: 3,
//     1: 2, 2: 4), -1 for any other.
//   ZYLPrtElementDirection: the direction a plane, planar face, line or
//     straight edge element gives.
// The pulling direction taken from a plane or line element is oriented
// along the stored vector (reversed when their product is not above 0)
// and written back at every build.
// Lifetime: a data extension of the feature, no data of its own besides
// the mark of a parting handed to the operator during one build.
#ifndef ZYLPrtDraft_h
#define ZYLPrtDraft_h

#include "ZYLIDraft.h"
#include "ZYLPrtFormFeature.h"

class ZYLBody;
class ZYLGeoFactory;

int ZYLPrtDraftDomainType(int iMode);
// The direction of a pulling element: the normal of a plane or of a planar
// face (outwards), the direction of a line or of a straight edge; false
// (oDirection untouched) for any other element.
bool ZYLPrtElementDirection(const ZYLISpecObject_var& iElement, ZYLMathVector& oDirection);

class ZYLPrtDraft : public ZYLPrtContextualFeature {
  ZYLDeclareClass;

 public:
  int Build() override;
  int BuildShape() override;
  ZYLBody* CreateDraft(ZYLGeoFactory* iFactory, ZYLBody* iInput, ZYLKRNJournalList* iJournal);

  void ModifyAngle(double iAngle);
  void ModifyMode(int iMode);
  void ModifyPropagation(int iPropagation);
  void ModifyNeutralPropagation(int iPropagation);
  void AddSupportToDraft(const ZYLPrtDraftElements& iSupports);
  void DeleteSupportToDraft(const ZYLPrtDraftElements& iSupports);
  void Neutral(const ZYLISpecObject_var& iNeutral);
  void Parting(const ZYLISpecObject_var& iParting);
  void ModifyPullingDirection(const ZYLISpecObject_var& iElement);
  void ModifyPullingDirection(double iX, double iY, double iZ);
  void ModifyMultiselMode(int iMode);
  double GetAngle();
  ZYLCkeParm* GetAngleParm();
  int GetMode();
  int GetPropagation();
  int GetNeutralPropagation();
  ZYLMathDirection GetPullingDirection();
  ZYLISpecObject_var GetPullingDirectionObject();
  ZYLISpecObject_var GetNeutral();
  ZYLISpecObject_var GetParting();
  ZYLPrtDraftElements* GetSupportToDraft();
  ZYLListPtrZYLFace GetFacesToDraft();
  ZYLListPtrZYLFace GetNeutralFaces();
  int GetMultiselMode();

 protected:
  const char* ImplName() const override { return "ZYLPrtDraft"; }

 private:
  bool _partingGiven = false;
};

#endif
