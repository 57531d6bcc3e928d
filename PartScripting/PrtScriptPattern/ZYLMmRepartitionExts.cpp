/*
 * Lets scripts read the count and spacing of a pattern through small objects that hold only a
 * plain pointer to the pattern object that made them. A call goes from that owner to its part
 * interface, then to a parameter, then to the parameter's scripting interface, and fails at the
 * first missing link. One macro generates the four repartitions of circular and rectangular
 * patterns, which differ only in interfaces, accessors and labels; the user pattern's is written
 * out after it. Journal requests go the other way: a repartition recognises itself and records the
 * property call on its parent that returns it.
 */
#include "ZYLMmRepartitionExts.h"

#include "ZYLIPrtPattern.h"
#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"

#include <string>

// The metaclass that the repartition classes below name as their parent; it binds no scripting
// interface itself.
ZYLImplementClassNoCreate(ZYLMmRepartitionBase, ZYLBaseObject, ZYLImplementation, "ZYLNull", "SolidShapingFeature");

namespace {
// A parameter handed out through its scripting interface I (E_FAIL when
// there is none).
template <class I>
HRESULT HandOutParameter(const ZYLICkeParm_var& iParameter, I** oOutput) {
  // The output is tested before the parameter, so a call with both missing gives E_INVALIDARG
  // rather than E_FAIL.
  if (!oOutput) return E_INVALIDARG;
  if (!iParameter) return E_FAIL;
  return ZYLScriptQuery(iParameter.Get(), oOutput);
}

// The owner's part interface P and its parameter (Get), as I.
template <class P, class I, class Get>
HRESULT OwnerParameter(ZYLMmPatternExt* iOwner, I** oOutput, Get&& iGet) {
  // The tests go from the caller's mistake to the pattern's state: a null output gives
  // E_INVALIDARG, then an orphaned owner or a feature without P gives E_FAIL. iGet runs only once
  // all three pass, so the accessor lambdas can take P by reference without testing it.
  if (!oOutput) return E_INVALIDARG;
  if (!iOwner) return E_FAIL;
  ZYLHandler<P> pattern(iOwner->GetImpl(0));
  if (!pattern) return E_FAIL;
  return HandOutParameter(iGet(*pattern), oOutput);
}

// The owner asked for its scripting interface I (the repartition's parent).
template <class I>
HRESULT OwnerAs(ZYLMmPatternExt* iOwner, ZYLBaseDispatch** oParent) {
  if (!oParent) return E_INVALIDARG;
  *oParent = nullptr;
  // Reached after Orphan; the output is already null, so the caller is left with no parent to
  // release.
  if (!iOwner) return E_FAIL;
  // Queried into a typed local because an I** cannot be passed off as a ZYLBaseDispatch**; the
  // assignment after the query converts the pointer to its base. It starts at null, so the caller
  // gets null when the query leaves it untouched.
  I* parent = nullptr;
  const HRESULT hr = ZYLScriptQuery(iOwner, &parent);
  *oParent = parent;
  return hr;
}

// The record of the pattern's property call that gives this repartition
// (iSelf) as iObject; null for any other object.
template <class Self>
ZYLICallTrac2* RepartitionTrace(Self* iSelf, const char* iClass, ZYLBaseUnknown* iObject, const char* iLabel,
                                const char* iInterface, const char* iProperty) {
  ZYLPartAutomationWrite(iClass, "GiveTrace");
  // Adopted: the handle takes over the reference GenTrac returns and drops it on the early returns
  // below.
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  // Written before the null test, so the class name needs its own guard; a null object is traced
  // with an empty one.
  ZYLPartAutomationWrite(std::string(" IsA a traiter : ") + (iObject ? iObject->IsA() : ""));
  if (!record || !iObject) return nullptr;
  // Two ways to match: the same implementation behind both pointers, or the very same pointer. The
  // object is refused only when both differ. Names could not decide this, as the two repartitions
  // of a rectangular pattern return the same one.
  if (iObject->GetImpl(0) != iSelf->GetImpl(0) && iObject != iSelf) return nullptr;
  ZYLPartAutomationWrite(iLabel);
  // Stays null when the owner is gone, since get_Parent then fails; hence the test before Release.
  ZYLBaseDispatch* parent = nullptr;
  iSelf->get_Parent(&parent);
  record->SetInterfaceName(iInterface);
  record->SetMethod(iProperty, 1);
  record->SetCalledObject(parent);
  record->SetOutputObject(iObject, 0, 1);
  // Gives back the reference obtained through get_Parent, and only after the record has been told
  // its called object.
  if (parent) parent->Release();
  // The handle releases its reference when the function returns, so one more is added for the
  // caller, who must release it.
  ZYLICallTrac2* out = record.Get();
  out->AddRef();
  return out;
}
}  // namespace

// Each class: its metaclass (no creation: only its owner makes one), its
// two bindings, the trace lines, the parent, the name, the two getters.
#define ZYL_REPARTITION_DEFINE(Cls, Itf, P, OwnerItf, SpacingItf, SpacingOp, Spacing, Count, Label, Property)  \
  ZYLImplementClassNoCreate(Cls, ZYLMmRepartitionBase, ZYLImplementation, "ZYLNull", "SolidShapingFeature");   \
  ZYLBindScriptInterface(Itf, Cls);                                                                             \
  ZYLBindScriptBaseAs(Itf, Cls);                                                                                \
  ZYLBindInterface(ZYLIGenTrac, Cls);                                                                           \
  Cls::Cls(ZYLMmPatternExt* iOwner) : ZYLMmRepartitionBase(iOwner) {                                            \
    ZYLPartAutomationWrite(#Cls "::Constructor");                                                               \
  }                                                                                                             \
  Cls::~Cls() { ZYLPartAutomationWrite(#Cls "::Destructor"); }                                                  \
  HRESULT Cls::get_Parent(ZYLBaseDispatch** oParent) {                                                          \
    ZYLPartAutomationWrite(#Cls, "get_Parent");                                                                 \
    return OwnerAs<OwnerItf>(Owner(), oParent);                                                                 \
  }                                                                                                             \
  HRESULT Cls::get_Name(BSTR* oName) {                                                                          \
    ZYLPartAutomationWrite(#Cls, "get_Name");                                                                   \
    return ConvertToBSTR(ZYLUnicodeString(Itf::DispTable()._alias), oName);                                     \
  }                                                                                                             \
  HRESULT Cls::SpacingOp(SpacingItf** oSpacing) {                                                               \
    ZYLPartAutomationWrite(#Cls, #SpacingOp);                                                                   \
    return OwnerParameter<P>(Owner(), oSpacing, [](P& p) { return p.Spacing(); });                              \
  }                                                                                                             \
  HRESULT Cls::get_InstancesCount(ZYLMOIntParam** oCount) {                                                     \
    ZYLPartAutomationWrite(#Cls, "get_InstancesCount");                                                         \
    return OwnerParameter<P>(Owner(), oCount, [](P& p) { return p.Count(); });                                  \
  }                                                                                                             \
  ZYLICallTrac2* Cls::GiveTrace(ZYLBaseUnknown* iObject) {                                                      \
    return RepartitionTrace(this, #Cls, iObject, Label, #OwnerItf, Property);                                   \
  }

// For this first use, get_Spacing hands out GetParmStepr and get_InstancesCount hands out
// GetParmNbr, both read from ZYLICircPatt, and GiveTrace records get_RadialRepartition called on
// ZYLMOCircPattern. The spacing accessor comes before the count accessor in the arguments;
// swapped, the count parameter would be asked for a length. The two rectangular uses bind the same
// ZYLMOLinearRepartition and so return the same name; they differ in accessors, trace label and
// recorded property.
ZYL_REPARTITION_DEFINE(ZYLMmLinearRepartitionExt, ZYLMOLinearRepartition, ZYLICircPatt, ZYLMOCircPattern,
                       ZYLMOLength, get_Spacing, GetParmStepr, GetParmNbr, "Radial Repartition",
                       "get_RadialRepartition")
ZYL_REPARTITION_DEFINE(ZYLMmAngularRepartitionExt, ZYLMOAngularRepartition, ZYLICircPatt, ZYLMOCircPattern,
                       ZYLMOAngle, get_AngularSpacing, GetParmStepa, GetParmNba, "Angular Repartition",
                       "get_AngularRepartition")
ZYL_REPARTITION_DEFINE(ZYLMmFirstLinearRepartitionExt, ZYLMOLinearRepartition, ZYLIRectPatt, ZYLMORectPattern,
                       ZYLMOLength, get_Spacing, GetParmStep1, GetParmNb1, "First Repartition",
                       "get_FirstDirectionRepartition")
ZYL_REPARTITION_DEFINE(ZYLMmSecondLinearRepartitionExt, ZYLMOLinearRepartition, ZYLIRectPatt, ZYLMORectPattern,
                       ZYLMOLength, get_Spacing, GetParmStep2, GetParmNb2, "Second Repartition",
                       "get_SecondDirectionRepartition")
#undef ZYL_REPARTITION_DEFINE

ZYLImplementClassNoCreate(ZYLMmUserRepartitionExt, ZYLMmRepartitionBase, ZYLImplementation, "ZYLNull",
                          "SolidShapingFeature");
// Written by hand because the macro requires a spacing operation, which this class does not have;
// the three bindings are the same ones the macro makes.
ZYLBindScriptInterface(ZYLMOUserRepartition, ZYLMmUserRepartitionExt);
ZYLBindScriptBaseAs(ZYLMOUserRepartition, ZYLMmUserRepartitionExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmUserRepartitionExt);

ZYLMmUserRepartitionExt::ZYLMmUserRepartitionExt(ZYLMmPatternExt* iOwner) : ZYLMmRepartitionBase(iOwner) {
  ZYLPartAutomationWrite("ZYLMmUserRepartitionExt::Constructor");
}
ZYLMmUserRepartitionExt::~ZYLMmUserRepartitionExt() { ZYLPartAutomationWrite("ZYLMmUserRepartitionExt::Destructor"); }

HRESULT ZYLMmUserRepartitionExt::get_Parent(ZYLBaseDispatch** oParent) {
  ZYLPartAutomationWrite("ZYLMmUserRepartitionExt", "get_Parent");
  return OwnerAs<ZYLMOUserPattern>(Owner(), oParent);
}

// The name is the alias of the interface, not of the pattern, so two user repartitions cannot be
// told apart by it.
HRESULT ZYLMmUserRepartitionExt::get_Name(BSTR* oName) {
  ZYLPartAutomationWrite("ZYLMmUserRepartitionExt", "get_Name");
  return ConvertToBSTR(ZYLUnicodeString(ZYLMOUserRepartition::DispTable()._alias), oName);
}

// Takes the same path as the generated classes, with ZYLIUserPatt as the part interface: an
// orphaned owner, a feature without that interface and an absent parameter all give E_FAIL.
HRESULT ZYLMmUserRepartitionExt::get_InstancesCount(ZYLMOIntParam** oCount) {
  ZYLPartAutomationWrite("ZYLMmUserRepartitionExt", "get_InstancesCount");
  return OwnerParameter<ZYLIUserPatt>(Owner(), oCount, [](ZYLIUserPatt& p) { return p.GetParmNbCopy(); });
}

HRESULT ZYLMmUserRepartitionExt::get_FeatureToLocatePosotions(ZYLMOBase** oFeature) {
  ZYLPartAutomationWrite("ZYLMmUserRepartitionExt", "get_FeatureToLocatePosotions");
  // Cleared although the call fails, so the script is not left with a stale pointer. A null output
  // is tolerated and gives E_FAIL too, not the E_INVALIDARG of get_InstancesCount.
  if (oFeature) *oFeature = nullptr;
  return E_FAIL;
}

HRESULT ZYLMmUserRepartitionExt::AddFeatureToLocatePositions(ZYLMOBase*) {
  ZYLPartAutomationWrite("ZYLMmUserRepartitionExt", "AddFeatureToLocatePositions");
  return E_FAIL;
}

ZYLICallTrac2* ZYLMmUserRepartitionExt::GiveTrace(ZYLBaseUnknown* iObject) {
  return RepartitionTrace(this, "ZYLMmUserRepartitionExt", iObject, "Repartition", "ZYLMOUserPattern",
                          "get_Repartition");
}
