/*
 * Lets scripts read and change the inputs of mirror and scaling features. Each call fetches the
 * feature with GetImpl(0) and works on it directly, so the objects hold no copy that could go
 * stale. References are converted to features on the way in and back to references on the way out,
 * the latter through TransfoHandOutReference. The scaling can also journal its factor, which
 * GiveTrace recognises by reading it through get_Factor and comparing names.
 */
#include "ZYLMmMirrorScalingExts.h"

#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"
#include "ZYLPartScriptAttributes.h"
#include "ZYLPrtNames.h"

#include <string>

ZYLImplementClass(ZYLMmMirrorExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Mirror", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOMirror, ZYLMmMirrorExt);
ZYLBindScriptBaseAs(ZYLMOMirror, ZYLMmMirrorExt);
ZYLImplementClass(ZYLMmScalingExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Scaling", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOScaling, ZYLMmScalingExt);
ZYLBindScriptBaseAs(ZYLMOScaling, ZYLMmScalingExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmScalingExt);

namespace {
constexpr const char* kMirror = "ZYLMmMirrorExt";
constexpr const char* kScaling = "ZYLMmScalingExt";

// Shared end of both reference getters. They look up their part interface first, so a null output
// pointer gives E_INVALIDARG only once that interface was found; without it the answer is E_FAIL.
HRESULT TransfoHandOutReference(const ZYLISpecObject_var& iElement, ZYLMOReference** oElement) {
  if (!oElement) return E_INVALIDARG;
  if (!iElement) return E_FAIL;
  return GetReferenceFromSpec(iElement, oElement);
}
}  // namespace

ZYLMmMirrorExt::ZYLMmMirrorExt() { ZYLPartAutomationWrite("ZYLMmMirrorExt::Constructor"); }
ZYLMmMirrorExt::~ZYLMmMirrorExt() { ZYLPartAutomationWrite("ZYLMmMirrorExt::Destructor"); }

HRESULT ZYLMmMirrorExt::get_MirroringPlane(ZYLMOReference** oPlane) {
  ZYLPartAutomationWrite(kMirror, "get_MirroringPlane");
  ZYLIMirror_var mirror(GetImpl(0));
  if (!mirror) return E_FAIL;
  return TransfoHandOutReference(mirror->GetPlane(), oPlane);
}

HRESULT ZYLMmMirrorExt::put_MirroringPlane(ZYLMOReference* iPlane) {
  ZYLPartAutomationWrite(kMirror, "put_MirroringPlane");
  ZYLIMirror_var mirror(GetImpl(0));
  if (!mirror) return E_FAIL;
  ZYLISpecObject_var plane;
  const HRESULT status = GetSpecFromReference(iPlane, plane);
  // Anything but S_OK stops here, even another success code, and the mirror keeps its plane.
  if (status != S_OK) return status;
  mirror->ModifyMirrorPlane(plane);
  return S_OK;
}

HRESULT ZYLMmMirrorExt::get_MirroringObject(ZYLMOBase** oObject) {
  ZYLPartAutomationWrite(kMirror, "get_MirroringObject");
  // The answer is the feature's own scripting object, so ZYLIMirror is not needed here.
  return ZYLScriptQuery(GetImpl(0), oObject);
}

HRESULT ZYLMmMirrorExt::AddObjectToMirror(ZYLMOBase* iObject) {
  ZYLPartAutomationWrite(kMirror, "AddObjectToMirror");
  // An argument that gives no feature returns before the guard, so the trace shows the entry line
  // without the "<--" line. Past this point the exit line follows whatever status the guard
  // returns.
  ZYLISpecObject_var object(iObject);
  if (!object) return E_FAIL;
  const HRESULT status = ZYLScriptGuard(kMirror, "AddObjectToMirror", [&]() -> HRESULT {
    ZYLIMirror_var mirror(GetImpl(0));
    // This method reports a missing ZYLIMirror as E_NOINTERFACE, where the plane's getter and
    // setter answer E_FAIL.
    if (!mirror) return E_NOINTERFACE;
    mirror->SetObject(object);
    return S_OK;
  });
  ZYLPartAutomationWrite("<-- ZYLMmMirrorExt::AddObjectToMirror");
  return status;
}

ZYLMmScalingExt::ZYLMmScalingExt() { ZYLPartAutomationWrite("ZYLMmScalingExt::Constructor"); }
ZYLMmScalingExt::~ZYLMmScalingExt() { ZYLPartAutomationWrite("ZYLMmScalingExt::Destructor"); }

HRESULT ZYLMmScalingExt::get_ScalingReference(ZYLMOReference** oReference) {
  ZYLPartAutomationWrite(kScaling, "get_ScalingReference");
  ZYLIScaling_var scaling(GetImpl(0));
  if (!scaling) return E_FAIL;
  return TransfoHandOutReference(scaling->GetSupport(), oReference);
}

HRESULT ZYLMmScalingExt::put_ScalingReference(ZYLMOReference* iReference) {
  ZYLPartAutomationWrite(kScaling, "put_ScalingReference");
  ZYLIScaling_var scaling(GetImpl(0));
  if (!scaling) return E_FAIL;
  ZYLISpecObject_var reference;
  const HRESULT status = GetSpecFromReference(iReference, reference);
  // The test is on the converted feature, not on the status: once there is a feature the support
  // is changed and S_OK returned, whatever the conversion reported.
  if (!reference) return status;
  scaling->ModifyScalingSupport(reference);
  return S_OK;
}

HRESULT ZYLMmScalingExt::get_Factor(ZYLMORealParam** oFactor) {
  ZYLPartAutomationWrite(kScaling, "get_Factor");
  if (!oFactor) return E_INVALIDARG;
  // The factor is found as an attribute of the feature, without going through ZYLIScaling.
  ZYLISpecObject_var factor = ZYLScriptAttributeFeature(GetImpl(0), strFactor);
  if (!factor) return E_FAIL;
  return ZYLScriptQuery(factor.Get(), oFactor);
}

ZYLICallTrac2* ZYLMmScalingExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite(kScaling, "GiveTrace");
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  // Written before the record is checked, so the trace has this line even when no record can be
  // made; a null object gives an empty one.
  ZYLPartAutomationWrite(iObject ? iObject->IsA() : "");
  if (!record) return nullptr;
  ZYLUnicodeString name;
  if (!ZYLScriptNameOf(iObject, name)) return nullptr;
  ZYLPartAutomationWrite(name.ConvertToChar());
  ZYLMORealParam_var factor;
  ZYLUnicodeString factorName;
  // The order matters: the factor's name is read only after get_Factor succeeded, and compared
  // only once it was obtained. Since get_Factor writes its own entry line, that line comes between
  // the object's name and "Factor" in the trace.
  if (FAILED(get_Factor(factor.Out())) || !ZYLScriptNameOf(factor.Get(), factorName) || !(factorName == name))
    return nullptr;
  ZYLPartAutomationWrite("Factor");
  return ZYLScriptHandOutTrace(*record, "ZYLMOScaling", "get_Factor", 1, this, iObject);
}
