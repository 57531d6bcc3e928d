/*
 * Connects the face lists of the shell and the thickness to the replace and selection mechanisms
 * of the feature modeler. The behaviour classes tell a caller which interface an element must
 * offer for the list, and the replace classes first judge a candidate and then carry out the
 * exchange. Each pair differs only in the owner's interface, so the checks live in shared helpers
 * and the exchange in ZYLPrtReplaceFace, to which Replace hands the owner's own list, withdraw and
 * add calls. The classes keep no data of their own here: the feature is fetched again through
 * GetSpecObject on each call.
 */
#include "ZYLPrtShellReplace.h"

#include <string>

#include "ZYLIShellFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

// Ties an extension class to the feature type named by LateType and to the one interface it
// answers for. The closing static_assert does nothing but take the semicolon written after each
// use.
#define ZYLPrtImplementFaceListExt(Cls, Base, LateType, Itf)                                   \
  ZYLImplementClass(Cls, Base, ZYLDataExtension, LateType, "SolidShapingFeature");              \
  ZYLBindInterface(Itf, Cls);                                                                  \
  Cls::Cls() { ZYLPrtTrace().TraPutLN(#Cls "::" #Cls); }                                       \
  Cls::~Cls() { ZYLPrtTrace().TraPutLN(#Cls "::~" #Cls); }                                     \
  static_assert(true, "")

ZYLPrtImplementFaceListExt(ZYLPrtShellReplace, ZYLSpecReplaceExt, "Shell", ZYLIReplace);
ZYLPrtImplementFaceListExt(ZYLPrtThickReplace, ZYLSpecReplaceExt, "Thickness", ZYLIReplace);
ZYLPrtImplementFaceListExt(ZYLPrtShellBehavior, ZYLBaseUnknown, "Shell", ZYLIAttrBehavior);
ZYLPrtImplementFaceListExt(ZYLPrtThickBehavior, ZYLBaseUnknown, "Thickness", ZYLIAttrBehavior);

namespace {

bool IsFaceList(const ZYLUnicodeString& iName) { return iName == strOpeningList; }

// The null test comes first, so a missing element is simply not a reference surface.
bool IsReferenceSurface(ZYLBaseUnknown* iElement) { return iElement && ZYLIRSur_var(iElement); }

// The outer list holds the alternatives and each inner list the interfaces asked for together.
// Both are allocated here and handed out through oAlternatives, and nothing in this function frees
// them.
HRESULT FaceListBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives) {
  // Cleared before the name is tested, so that a refusal does not leave the caller with an old
  // pointer.
  oAlternatives = nullptr;
  if (!IsFaceList(iName)) return E_FAIL;
  oAlternatives = new ZYLSpecBehaviorAlternatives;
  auto* alternative = new ZYLSpecBehaviors;
  alternative->Append(&ZYLIRSur::ClassId());
  oAlternatives->Append(alternative);
  return S_OK;
}

// Owner is an interface handle type. Building it from the feature and testing it tells whether the
// feature is of the expected kind, which lets one body serve both classes.
template <class Owner>
HRESULT FaceListValid(ZYLSpecReplaceExt& iExtension, const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                      ZYLUnicodeString& oMessage, int& oValidity, ZYLBaseUnknown* iOther) {
  // The qualified name calls the base check directly. A call dispatched to the derived class would
  // come back into this function without end.
  const HRESULT base = iExtension.ZYLSpecReplaceExt::IsElementValidForReplace(iName, iElement, oMessage, oValidity,
                                                                              iOther);
  // A success code alone is not enough: the base may return one and still set the validity to 0,
  // which counts as a refusal.
  if (FAILED(base) || oValidity == 0) return E_FAIL;
  // The base has just left a nonzero validity. It is reset so that a refusal by the tests below
  // reports 0, and it becomes 1 again only once they have passed.
  oValidity = 0;
  ZYLSpecObject* owner = iExtension.GetSpecObject();
  if (!IsFaceList(iName) || !IsReferenceSurface(iElement) || !Owner(static_cast<ZYLBaseUnknown*>(owner)))
    return E_FAIL;
  ZYLPrtTrace().TraPutLN("IsElementValidForReplace OK");
  oValidity = 1;
  return S_OK;
}

}  // namespace

HRESULT ZYLPrtShellReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                     ZYLUnicodeString& oMessage, int& oValidity,
                                                     ZYLBaseUnknown* iOther) {
  ZYLPrtTrace().TraPutLN("ZYLPrtShellReplace::IsElementValidForReplace");
  return FaceListValid<ZYLIShell_var>(*this, iName, iElement, oMessage, oValidity, iOther);
}

HRESULT ZYLPrtThickReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                     ZYLUnicodeString& oMessage, int& oValidity,
                                                     ZYLBaseUnknown* iOther) {
  ZYLPrtTrace().TraPutLN("ZYLPrtThickReplace::IsElementValidForReplace");
  return FaceListValid<ZYLIThick_var>(*this, iName, iElement, oMessage, oValidity, iOther);
}

HRESULT ZYLPrtShellReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                    ZYLBaseUnknown* iOldElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtShellReplace::Replace");
  // The test is made on the new element only; the old one plays no part in choosing between the
  // base replace and the face exchange.
  if (!IsReferenceSurface(ioNewElement)) {
    ZYLPrtTrace().TraPutLN("nouvel element =/ RSur");
    return ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement);
  }
  // A null old element is traced but accepted: nothing is withdrawn and the new face is just
  // added.
  if (!iOldElement) ZYLPrtTrace().TraPutLN("ancien element = NULL_var");
  ZYLIShell_var shell(static_cast<ZYLBaseUnknown*>(GetSpecObject()));
  if (!shell) return E_FAIL;
  // The lambdas capture the local handle by reference. This holds because ZYLPrtReplaceFace runs
  // them before it returns and does not keep them.
  return ZYLPrtReplaceFace(
      GetSpecObject(), ioNewElement, iOldElement, [&] { return shell->GetShellSpec(); },
      [&](const ZYLISpecObject_var& iFace) { shell->WithdrawFaceToRemove(iFace); },
      [&](const ZYLISpecObject_var& iFace) { shell->AddFaceToRemove(iFace); }, "ZYLPrtShellReplace");
}

HRESULT ZYLPrtThickReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                    ZYLBaseUnknown* iOldElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtThickReplace::Replace");
  if (!IsReferenceSurface(ioNewElement)) {
    ZYLPrtTrace().TraPutLN("nouvel element =/ RSur");
    return ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement);
  }
  if (!iOldElement) ZYLPrtTrace().TraPutLN("ancien element = NULL_var");
  ZYLIThick_var thick(static_cast<ZYLBaseUnknown*>(GetSpecObject()));
  if (!thick) return E_FAIL;
  // Same exchange as for the shell, with the thickness's calls. The list that GetThickSpec returns
  // is deleted by ZYLPrtReplaceFace, so it must be one the caller owns.
  return ZYLPrtReplaceFace(
      GetSpecObject(), ioNewElement, iOldElement, [&] { return thick->GetThickSpec(); },
      [&](const ZYLISpecObject_var& iFace) { thick->WithdrawFaceToThicken(iFace); },
      [&](const ZYLISpecObject_var& iFace) { thick->AddFaceToThicken(iFace); }, "ZYLPrtThickReplace");
}

HRESULT ZYLPrtShellBehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                  ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ZYLPrtTrace().TraPutLN("ZYLPrtShellBehavior::GetRequestedBehavior");
  return FaceListBehavior(iName, oAlternatives);
}

HRESULT ZYLPrtThickBehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                  ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ZYLPrtTrace().TraPutLN("ZYLPrtThickBehavior::GetRequestedBehavior");
  if (IsFaceList(iName)) ZYLPrtTrace().TraPutLN("Selection RSUR autorisee");
  return FaceListBehavior(iName, oAlternatives);
}
