/*
 * Defines the stiffener startup and creates stiffeners from it. Create runs under two guards: the
 * creation scope, which removes the new features, and StiffenerSketchGiven, which takes the
 * caller's sketch back out of the new profile. Between them it makes the profile and the thickness
 * parameter, fills in the attributes, hands over the sketch and asks for the side to be generated.
 * Both guards are released only at the very end, so an exception at any earlier step undoes the
 * work. The startup must already be reachable from the container, with its extended profile
 * attribute declared.
 */
#include "ZYLPrtFStiffener.h"

#include "ZYLCkeParm.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFSteps.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

constexpr double StiffenerThicknessStep = 1.0;
constexpr double StiffenerThicknessBound = 0.0;
constexpr int StiffenerThicknessDirection = 1;
constexpr int StiffenerDepthDirection = 0;
constexpr unsigned char StiffenerSymmetric = 1;

// The sketch handed to the new profile: the profile gives it back (shown
// again, no longer pointed at) when the creation ends without being kept,
// before the creation scope removes the profile. Declared after that scope.
class StiffenerSketchGiven {
 public:
  StiffenerSketchGiven() = default;
  ~StiffenerSketchGiven() {
    // Both are empty after Keep, and also when Give was never called because no sketch came in.
    if (!_profile || !_sketch) return;
    // The error that ends the creation is the caller's.
    try {
      _profile->RemoveElement(_sketch);
    } catch (ZYLErrorException& e) {
      // The error is taken over and flushed here because nothing may leave a destructor: an
      // exception escaping it would end the program.
      e.Take()->Flush();
    } catch (...) {
    }
  }
  StiffenerSketchGiven(const StiffenerSketchGiven&) = delete;
  StiffenerSketchGiven& operator=(const StiffenerSketchGiven&) = delete;
  void Give(const ZYLIPrtProfile_var& iProfile, const ZYLISpecObject_var& iSketch) {
    // Both fields are set before AddElement is called, so if that call throws part way the
    // destructor still asks the profile to release the sketch.
    _profile = iProfile;
    _sketch = iSketch;
    if (_profile && _sketch) _profile->AddElement(_sketch);
  }
  void Keep() {
    _profile = ZYLIPrtProfile_var();
    _sketch = ZYLISpecObject_var();
  }

 private:
  ZYLIPrtProfile_var _profile;
  ZYLISpecObject_var _sketch;
};

}  // namespace

// Does nothing when the startup can already be found, so repeated calls are harmless to an
// existing definition. Without the mechanical base startup it returns silently, and Create will
// later answer with an empty handler.
void ZYLPrtFStiffener::CreateStiffenerStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFStiffener::CreateStiffenerStartUp");
  if (ZYLPrtFFindStartUp(iContainer, strStiffener)) return;
  ZYLSpecObject* form = ZYLPrtFBaseStartUp(iContainer, MfFormFeature);
  if (!form) return;
  ZYLPrtFDefine(iContainer, strStiffener, form,
                {{&strProfile, tk_specobject, ZYLPrtFInput, &strSketch},
                 {&strDirection, tk_specobject, ZYLPrtFInput, &strAxis1},
                 {&strSym, tk_boolean, ZYLPrtFInput},
                 {&strThickValue, tk_specobject, ZYLPrtFInput, &strLiteral},
                 {&strThickDir, tk_integer, ZYLPrtFInput},
                 {&strDepthDir, tk_integer, ZYLPrtFInput}});
}

void ZYLPrtFStiffener::ModifyStiffenerStartUp(ZYLFeatContainer* iContainer) {
  ZYLSpecObject* stiffener = ZYLPrtFFindStartUp(iContainer, strStiffener);
  // Create stores the new profile through this attribute, so a freshly defined startup needs this
  // step before its first use. The declared type is the profile feature, while the older attribute
  // takes a sketch directly.
  if (stiffener) ZYLPrtFDeclare(stiffener, strExtendedProfile, tk_specobject, ZYLPrtFInput, strProfile);
}

// Starts from the built-in 1.0 and replaces it only with a valued preference: a stored 2.5 gives
// 2.5, while no part, no holder or an unvalued attribute gives 1.0. Reading can change the part,
// because a missing attribute is added to the holder.
double ZYLPrtFStiffener::GetDefaultValues(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFStiffener::GetDefaultValues");
  double thickness = ZYLPrtFStiffenerThickness;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(iContainer));
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLSpecObject* holder = prtPart ? prtPart->GetDefaultValueHolder() : nullptr;
  if (!holder) return thickness;
  ZYLSpecAttribute* key = holder->GetAttrKeyPtr(strStiffener_ThickValue);
  // Added without a value, so this call and later ones keep returning 1.0 until someone values it.
  // The creation scope does not take it away again if Create fails.
  if (!key)
    holder->AddAttribute(strStiffener_ThickValue, tk_real, tk_list, ZYLUnicodeString(), sp_NEUTRAL);
  else if (holder->TestAttributeValue(key))
    thickness = holder->GetDouble(key);
  return thickness;
}

ZYLISpecObject_var ZYLPrtFStiffener::Create(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iSketch) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFStiffener::Create");
  ZYLSpecObject* startup = ZYLPrtFFindStartUp(iContainer, strStiffener);
  if (!startup) return ZYLISpecObject_var();
  ZYLPrtFCreation creation;
  // Locals are destroyed in reverse order, so the sketch is released while the profile still
  // exists.
  StiffenerSketchGiven given;
  ZYLSpecObject* stiffener = ZYLPrtFBegin(startup, iContainer, creation);
  // Made early but linked to the stiffener only further down; until then the scope alone accounts
  // for it.
  ZYLSpecObject* profile = ZYLPrtFNeeded(ZYLPrtFPartFactory(iContainer)->CreateProfile(), creation);
  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(stiffener).Get());

  const double thickness = GetDefaultValues(iContainer);
  ZYLCkeParmFactory* parms = ZYLPrtFNeededParmFactory(iContainer);
  ZYLCkeParm* parm =
      ZYLPrtFParameter(parms, stiffener, ZYLKeySetSolidShaping::GetKeyStiffenerThicknessValue(access.Get()),
                       ZYLPrtFMagnitude::Length, strThickParm, thickness, creation);
  parm->SetValueStored(thickness);
  ZYLIParmManipulator* manipulator = ZYLPrtFManipulator(parms, parm);
  manipulator->SetStep(StiffenerThicknessStep);
  // The thickness must be greater than 0: the lower bound is excluded, so 0 is refused while 0.1
  // is accepted. There is no upper bound, which leaves the second 0.0 without effect.
  manipulator->SetAccurateRange(StiffenerThicknessBound, ZYLCkeBoundExclusive, StiffenerThicknessBound,
                                ZYLCkeBoundNone);

  access->SetInteger(ZYLKeySetSolidShaping::GetKeyStiffenerThicknessDirection(access.Get()),
                     StiffenerThicknessDirection);
  access->SetBoolean(ZYLKeySetSolidShaping::GetKeyStiffenerSym(access.Get()), StiffenerSymmetric);
  ZYLPrtFSetChild(stiffener, ZYLKeySetSolidShaping::GetKeyStiffenerExtendedProfile(access.Get()), profile);
  // The sketch goes in once the profile is attached to the stiffener. Without a sketch the profile
  // stays empty and no side is generated.
  if (iSketch) given.Give(ZYLIPrtProfile_var(ZYLPrtFHandler(profile).Get()), iSketch);
  access->SetInteger(ZYLKeySetSolidShaping::GetKeyStiffenerDepthDirection(access.Get()), StiffenerDepthDirection);
  if (iSketch) {
    // Answered once the stiffener feature is bound; until then skipped.
    ZYLIPrtStiffener_var side(ZYLPrtFHandler(stiffener).Get());
    // Runs after the profile, thickness, symmetry and directions have been set, so the generation
    // finds all of them in place.
    if (side) side->GenerateSide();
  }
  // Both releases are needed: without this one the finished profile would lose its sketch, and
  // without the next the stiffener itself would be removed on return.
  given.Keep();
  creation.Keep();
  return ZYLPrtFHandler(stiffener);
}
