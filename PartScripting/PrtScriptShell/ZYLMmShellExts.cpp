#include "ZYLMmShellExts.h"

#include "ZYLIShellFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMmDressUpFeaturize.h"
#include "ZYLPartAutomation.h"
#include "ZYLPartScriptAttributes.h"
#include "ZYLPrtNames.h"

#include <string>
#include <vector>

ZYLImplementClass(ZYLMmShellExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Shell", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOShell, ZYLMmShellExt);
ZYLBindScriptBaseAs(ZYLMOShell, ZYLMmShellExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmShellExt);
ZYLImplementClass(ZYLMmThicknessExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Thickness", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOThickness, ZYLMmThicknessExt);
ZYLBindScriptBaseAs(ZYLMOThickness, ZYLMmThicknessExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmThicknessExt);

namespace {
constexpr const char* kShell = "ZYLMmShellExt";
constexpr const char* kThickness = "ZYLMmThicknessExt";

// A thickness parameter held in the attribute of that name.
HRESULT ShellThickness(ZYLBaseUnknown* iFeature, const ZYLUnicodeString& iName, ZYLMOLength** oLength) {
  if (!oLength) return E_INVALIDARG;
  ZYLISpecObject_var parameter = ZYLScriptAttributeFeature(iFeature, iName);
  if (!parameter) return E_FAIL;
  return ZYLScriptQueryNotNull(parameter.Get(), oLength);
}

// The face's B-rep feature, named on the solid before the shell or
// thickness (as every dress-up input is): S_OK with oBRep empty when the
// featurization gives no B-rep feature (anything it made instead is taken
// out again); E_FAIL for an element that cannot be featurized.
HRESULT ShellFeaturize(ZYLBaseUnknown* iFeature, ZYLMOReference* iFace, ZYLISpecObject_var& oConverted,
                       ZYLISpecObject_var& oBRep) {
  const HRESULT status = ZYLScriptFeaturize(iFeature, iFace, oConverted, oBRep);
  if (status != S_OK) return status;
  if (oBRep && !ZYLIMfBRep_var(oBRep.Get())) {
    ZYLScriptDropFeaturized(oConverted, oBRep);
    oBRep = NULL_var;
  }
  return S_OK;
}

// The add road: the face's B-rep feature handed to iAdd (P: the part
// interface); a featurization giving none changes nothing.
template <class P, class Add>
HRESULT ShellAddFace(ZYLBaseUnknown* iFeature, const char* iClass, const char* iMethod, ZYLMOReference* iFace,
                     Add&& iAdd) {
  ZYLISpecObject_var face;
  HRESULT status = GetSpecFromReference(iFace, face);
  if (!face) return status;
  ZYLISpecObject_var converted, brep;
  bool taken = false;
  status = ZYLScriptGuard(iClass, iMethod, [&]() -> HRESULT {
    ZYLHandler<P> part(iFeature);
    if (!part) return E_NOINTERFACE;
    const HRESULT featurized = ShellFeaturize(iFeature, iFace, converted, brep);
    if (featurized != S_OK) return featurized;
    if (!brep) return S_OK;
    iAdd(*part, brep);
    taken = true;
    return S_OK;
  });
  // A B-rep feature the shell did not take goes again.
  if (!taken) ZYLScriptDropFeaturized(converted, brep);
  ZYLPartAutomationWrite(std::string("<-- ") + iClass + "::" + iMethod);
  return status;
}

// The withdraw road: the list member standing for the same face handed to
// iWithdraw; the B-rep feature made for the comparison deleted again.
template <class P, class Withdraw>
HRESULT ShellWithdrawFace(ZYLBaseUnknown* iFeature, const char* iClass, const char* iMethod, ZYLMOReference* iFace,
                          Withdraw&& iWithdraw) {
  ZYLISpecObject_var face;
  HRESULT status = GetSpecFromReference(iFace, face);
  if (!face) return status;
  ZYLISpecObject_var converted, brep, matched;
  status = ZYLScriptGuard(iClass, iMethod, [&]() -> HRESULT {
    ZYLHandler<P> part(iFeature);
    if (!part) return E_NOINTERFACE;
    const HRESULT featurized = ShellFeaturize(iFeature, iFace, converted, brep);
    if (featurized != S_OK) return featurized;
    ZYLISpecAttrAccess_var access(iFeature);
    ZYLISpecAttrKey_var key = access ? ZYLISpecAttrKey_var(access->GetAttrKey(strOpeningList.ConvertToChar()), ZYLAdopt)
                                     : ZYLISpecAttrKey_var();
    for (int i = 1; key && brep && i <= access->GetListSize(key.Get()); ++i) {
      ZYLISpecObject_var member = access->GetSpecObject(key.Get(), i);
      if (member && (member->GetSpecObject() == brep->GetSpecObject() || ZYLScriptSameFace(member, brep))) {
        matched = member;
        break;
      }
    }
    if (matched) iWithdraw(*part, matched);
    return S_OK;
  });
  // The B-rep feature the featurization made goes again, matched or not,
  // unless it is the member withdrawn itself.
  if (!(matched && brep && matched->GetSpecObject() == brep->GetSpecObject()))
    ZYLScriptDropFeaturized(converted, brep);
  ZYLPartAutomationWrite(std::string("<-- ") + iClass + "::" + iMethod);
  return status;
}

// The journal record of iSelf (as iInterface) for O among named
// parameters (iWriteClass: O's class name traced first), or the face collection.
struct ShellTraced {
  ZYLMOLength* _parameter;
  const char* _label;
  const char* _method;
};
ZYLICallTrac2* ShellTrace(ZYLBaseUnknown* iSelf, ZYLBaseUnknown* iObject, const char* iInterface,
                          const std::vector<ShellTraced>& iParameters, const char* iFacesLabel,
                          const char* iFacesMethod, bool iWriteClass = false) {
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (iWriteClass) ZYLPartAutomationWrite(iObject ? iObject->IsA() : "");
  if (!record || !iObject) return nullptr;
  const char* method = nullptr;
  // A collection is a ZYLMOBase here too, and has a name: it is told apart
  // first, or it would be taken for a parameter of another name.
  const bool faces = dynamic_cast<ZYLMOReferences*>(iObject) != nullptr;
  if (!faces && dynamic_cast<ZYLMOBase*>(iObject)) {
    ZYLUnicodeString name;
    if (!ZYLScriptNameOf(iObject, name)) return nullptr;
    for (const ShellTraced& p : iParameters) {
      ZYLUnicodeString candidate;
      if (p._parameter && ZYLScriptNameOf(p._parameter, candidate) && candidate == name) {
        ZYLPartAutomationWrite(p._label);
        method = p._method;
        break;
      }
    }
  } else if (faces) {
    ZYLPartAutomationWrite(iFacesLabel);
    method = iFacesMethod;
  }
  if (!method) return nullptr;
  return ZYLScriptHandOutTrace(*record, iInterface, method, 1, iSelf, iObject);
}
}  // namespace

// Shell.
ZYLMmShellExt::ZYLMmShellExt() { ZYLPartAutomationWrite("ZYLMmShellExt::Constructor"); }
ZYLMmShellExt::~ZYLMmShellExt() { ZYLPartAutomationWrite("ZYLMmShellExt::Destructor"); }

HRESULT ZYLMmShellExt::get_InternalThickness(ZYLMOLength** oThickness) {
  ZYLPartAutomationWrite(kShell, "get_InternalThickness");
  return ShellThickness(GetImpl(0), strIntOffset, oThickness);
}

HRESULT ZYLMmShellExt::get_ExternalThickness(ZYLMOLength** oThickness) {
  ZYLPartAutomationWrite(kShell, "get_ExternalThickness");
  return ShellThickness(GetImpl(0), strExtOffset, oThickness);
}

HRESULT ZYLMmShellExt::get_FacesToRemove(ZYLMOReferences** oFaces) {
  ZYLPartAutomationWrite(kShell, "get_FacesToRemove");
  return ZYLScriptQuery(GetImpl(0), oFaces);
}

HRESULT ZYLMmShellExt::AddFaceToRemove(ZYLMOReference* iFace) {
  ZYLPartAutomationWrite(kShell, "AddFaceToRemove");
  return ShellAddFace<ZYLIShell>(GetImpl(0), kShell, "AddFaceToRemove", iFace,
                                 [](ZYLIShell& s, const ZYLISpecObject_var& f) { s.AddFaceToRemove(f); });
}

HRESULT ZYLMmShellExt::WithdrawFaceToRemove(ZYLMOReference* iFace) {
  ZYLPartAutomationWrite(kShell, "WithdrawFaceToRemove");
  return ShellWithdrawFace<ZYLIShell>(GetImpl(0), kShell, "WithdrawFaceToRemove", iFace,
                                      [](ZYLIShell& s, const ZYLISpecObject_var& f) { s.WithdrawFaceToRemove(f); });
}

ZYLICallTrac2* ZYLMmShellExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite(kShell, "GiveTrace");
  if (ZYLIAlias_var alias{iObject})
    ZYLPartAutomationWrite(std::string(" IsA / Alias a traiter : ") + iObject->IsA() + " " +
                           alias->GetAlias().ConvertToChar());
  ZYLMOLength_var inner, outer;
  get_InternalThickness(inner.Out());
  get_ExternalThickness(outer.Out());
  return ShellTrace(this, iObject, "ZYLMOShell",
                    {{inner.Get(), "InternalThickness", "get_InternalThickness"},
                     {outer.Get(), "ExternalThickness", "get_ExternalThickness"}},
                    "FacesToRemove", "get_FacesToRemove");
}

// Thickness.
ZYLMmThicknessExt::ZYLMmThicknessExt() { ZYLPartAutomationWrite("ZYLMmThicknessExt::Constructor"); }
ZYLMmThicknessExt::~ZYLMmThicknessExt() { ZYLPartAutomationWrite("ZYLMmThicknessExt::Destructor"); }

HRESULT ZYLMmThicknessExt::get_Offset(ZYLMOLength** oOffset) {
  ZYLPartAutomationWrite(kThickness, "get_Offset");
  return ShellThickness(GetImpl(0), strThick, oOffset);
}

HRESULT ZYLMmThicknessExt::get_FacesToThicken(ZYLMOReferences** oFaces) {
  ZYLPartAutomationWrite(kThickness, "get_FacesToThicken");
  return ZYLScriptQuery(GetImpl(0), oFaces);
}

HRESULT ZYLMmThicknessExt::AddFaceToThicken(ZYLMOReference* iFace) {
  ZYLPartAutomationWrite(kThickness, "AddFaceToThicken");
  return ShellAddFace<ZYLIThick>(GetImpl(0), kThickness, "AddFaceToThicken", iFace,
                                 [](ZYLIThick& t, const ZYLISpecObject_var& f) { t.AddFaceToThicken(f); });
}

HRESULT ZYLMmThicknessExt::WithdrawFaceToThicken(ZYLMOReference* iFace) {
  ZYLPartAutomationWrite(kThickness, "WithdrawFaceToThicken");
  return ShellWithdrawFace<ZYLIThick>(GetImpl(0), kThickness, "WithdrawFaceToThicken", iFace,
                                      [](ZYLIThick& t, const ZYLISpecObject_var& f) { t.WithdrawFaceToThicken(f); });
}

ZYLICallTrac2* ZYLMmThicknessExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite(kThickness, "GiveTrace");
  ZYLMOLength_var offset;
  get_Offset(offset.Out());
  return ShellTrace(this, iObject, "ZYLMOThickness", {{offset.Get(), "Offset", "get_Offset"}}, "FacesToThicken",
                    "get_FacesToThicken", true);
}
