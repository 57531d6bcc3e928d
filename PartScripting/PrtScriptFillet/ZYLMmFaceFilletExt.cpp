/*
 * Lets scripts read and replace the faces of face-face and tritangent fillets, and read the radius
 * of the face-face one. The face accessors of both classes go through two templates, GetFace and
 * PutFace, which take the feature interface as a type and its getter or setter as a member
 * pointer, so a change there reaches both fillets. Work on the feature runs inside ZYLScriptGuard,
 * between an entry line and a "<--" line in the trace. GiveTrace serves the journal by comparing
 * an object's name with the radius that get_Radius hands out.
 */
#include "ZYLMmFaceFilletExt.h"

#include "ZYLCkeParm.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMmDressUpFeaturize.h"
#include "ZYLPartAutomation.h"
#include "ZYLSpecLiteral.h"

#include <string>

ZYLImplementClass(ZYLMmFaceFilletExt, ZYLMmFilletExt, ZYLDataExtension, "FaceFillet", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOFaceFillet, ZYLMmFaceFilletExt);
ZYLBindScriptBaseAs(ZYLMOFaceFillet, ZYLMmFaceFilletExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmFaceFilletExt);
ZYLImplementClass(ZYLMmTritangentFilletExt, ZYLMmFilletExt, ZYLDataExtension, "TritangentFillet",
                  "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOTritangentFillet, ZYLMmTritangentFilletExt);
ZYLBindScriptBaseAs(ZYLMOTritangentFillet, ZYLMmTritangentFilletExt);

namespace {
// A face getter: I the part interface, iGet its face.
template <class I>
HRESULT GetFace(const char* iClass, const char* iMethod, ZYLBaseUnknown* iFeature,
                ZYLISpecObject_var (I::*iGet)(), ZYLMOReference** oFace) {
  // The entry line comes before the output check, so a call with a null output leaves an entry
  // line with no matching "<--" line.
  ZYLPartAutomationWrite(iClass, iMethod);
  if (!oFace) return E_INVALIDARG;
  // The closing trace line below is still written when the lambda fails, because its early returns
  // leave only the lambda.
  const HRESULT hr = ZYLScriptGuard(iClass, iMethod, [&]() -> HRESULT {
    ZYLHandler<I> fillet(iFeature);
    if (!fillet) return E_FAIL;
    const ZYLISpecObject_var face = (fillet.Get()->*iGet)();
    if (!face) return E_FAIL;
    return GetReferenceFromSpec(face, oFace);
  });
  ZYLPartAutomationWrite(std::string("<-- ") + iClass + "::" + iMethod);
  return hr;
}

// A face setter: the reference featurized into a B-rep feature.
template <class I>
HRESULT PutFace(const char* iClass, const char* iMethod, ZYLBaseUnknown* iFeature,
                void (I::*iSet)(const ZYLISpecObject_var&), ZYLMOReference* iFace) {
  ZYLPartAutomationWrite(iClass, iMethod);
  // Both objects live outside the lambda so that the clean-up after the guard still sees what the
  // conversion made.
  ZYLISpecObject_var converted, face;
  bool taken = false;
  const HRESULT hr = ZYLScriptGuard(iClass, iMethod, [&]() -> HRESULT {
    // Compared with S_OK, not tested for failure: another success code also ends the call here, is
    // passed to the caller, and leaves the face unset.
    const HRESULT status = ZYLScriptFeaturize(iFeature, iFace, converted, face);
    if (status != S_OK) return status;
    // Tested before the fillet is asked for its setter, so a refused reference never reaches the
    // feature.
    if (!ZYLIMfBRep_var(face.Get())) return E_INVALIDARG;
    ZYLHandler<I> fillet(iFeature);
    if (!fillet) return E_FAIL;
    (fillet.Get()->*iSet)(face);
    // Set only once the setter has returned. If the setter throws, the flag stays false and the
    // converted objects are dropped below.
    taken = true;
    return S_OK;
  });
  if (!taken) ZYLScriptDropFeaturized(converted, face);
  ZYLPartAutomationWrite(std::string("<-- ") + iClass + "::" + iMethod);
  return hr;
}

constexpr const char* kFace = "ZYLMmFaceFilletExt";
constexpr const char* kTri = "ZYLMmTritangentFilletExt";
}  // namespace

// Face-face fillet.
ZYLMmFaceFilletExt::ZYLMmFaceFilletExt() { ZYLPartAutomationWrite("ZYLMmFaceFilletExt::Constructor"); }
ZYLMmFaceFilletExt::~ZYLMmFaceFilletExt() { ZYLPartAutomationWrite("ZYLMmFaceFilletExt::Destructor"); }

// Goes from the fillet to its radius parameter, then to that parameter's literal, which is asked
// for ZYLMOLength. The output is nulled first, unlike in GetFace. A fillet without the interface
// gives E_NOINTERFACE, a missing parameter or literal E_FAIL.
HRESULT ZYLMmFaceFilletExt::get_Radius(ZYLMOLength** oRadius) {
  ZYLPartAutomationWrite(kFace, "get_Radius");
  if (!oRadius) return E_INVALIDARG;
  *oRadius = nullptr;
  const HRESULT hr = ZYLScriptGuard(kFace, "get_Radius", [&]() -> HRESULT {
    ZYLIFaceFillet_var fillet(GetImpl(0));
    if (!fillet) return E_NOINTERFACE;
    ZYLCkeParm* parameter = fillet->GetRadiusParm();
    ZYLSpecLiteral* literal = parameter ? parameter->GetLiteral() : nullptr;
    if (!literal) return E_FAIL;
    return ZYLScriptQueryNotNull(static_cast<ZYLBaseUnknown*>(literal), oRadius);
  });
  ZYLPartAutomationWrite(std::string("<-- ") + kFace + "::get_Radius");
  return hr;
}

HRESULT ZYLMmFaceFilletExt::get_FirstFace(ZYLMOReference** oFace) {
  return GetFace(kFace, "get_FirstFace", GetImpl(0), &ZYLIFaceFillet::GetFace1, oFace);
}
HRESULT ZYLMmFaceFilletExt::put_FirstFace(ZYLMOReference* iFace) {
  return PutFace(kFace, "put_FirstFace", GetImpl(0), &ZYLIFaceFillet::SetFace1, iFace);
}
HRESULT ZYLMmFaceFilletExt::get_SecondFace(ZYLMOReference** oFace) {
  return GetFace(kFace, "get_SecondFace", GetImpl(0), &ZYLIFaceFillet::GetFace2, oFace);
}
HRESULT ZYLMmFaceFilletExt::put_SecondFace(ZYLMOReference* iFace) {
  return PutFace(kFace, "put_SecondFace", GetImpl(0), &ZYLIFaceFillet::SetFace2, iFace);
}

// Returns a trace record when iObject bears the same name as this fillet's radius, and null
// otherwise. The match is by name, not by pointer.
ZYLICallTrac2* ZYLMmFaceFilletExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite("ZYLMmFaceFilletExt::GiveTrace");
  if (iObject) ZYLPartAutomationWrite(iObject->IsA());
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (!record) return nullptr;
  ZYLUnicodeString name, radiusName;
  ZYLMOLength_var radius;
  // The order matters: the name of iObject is read first, and get_Radius runs only if that worked,
  // so the radius name is never read from an unset pointer.
  if (!ZYLScriptNameOf(iObject, name) || !SUCCEEDED(get_Radius(radius.Out())) ||
      !ZYLScriptNameOf(radius.Get(), radiusName) || !(radiusName == name))
    return nullptr;
  ZYLPartAutomationWrite("Radius");
  return ZYLScriptHandOutTrace(*record, "ZYLMOFaceFillet", "get_Radius", 1, this, iObject);
}

// Tritangent fillet.
ZYLMmTritangentFilletExt::ZYLMmTritangentFilletExt() {
  ZYLPartAutomationWrite("ZYLMmTritangentFilletExt::Constructor");
}
ZYLMmTritangentFilletExt::~ZYLMmTritangentFilletExt() {
  ZYLPartAutomationWrite("ZYLMmTritangentFilletExt::Destructor");
}

HRESULT ZYLMmTritangentFilletExt::get_FirstFace(ZYLMOReference** oFace) {
  return GetFace(kTri, "get_FirstFace", GetImpl(0), &ZYLITritangentFillet::GetFace1, oFace);
}
HRESULT ZYLMmTritangentFilletExt::put_FirstFace(ZYLMOReference* iFace) {
  return PutFace(kTri, "put_FirstFace", GetImpl(0), &ZYLITritangentFillet::SetFace1, iFace);
}
HRESULT ZYLMmTritangentFilletExt::get_SecondFace(ZYLMOReference** oFace) {
  return GetFace(kTri, "get_SecondFace", GetImpl(0), &ZYLITritangentFillet::GetFace2, oFace);
}
HRESULT ZYLMmTritangentFilletExt::put_SecondFace(ZYLMOReference* iFace) {
  return PutFace(kTri, "put_SecondFace", GetImpl(0), &ZYLITritangentFillet::SetFace2, iFace);
}
// The third face uses the same templates, so it follows the same B-rep rule as the two support
// faces.
HRESULT ZYLMmTritangentFilletExt::get_FaceToRemove(ZYLMOReference** oFace) {
  return GetFace(kTri, "get_FaceToRemove", GetImpl(0), &ZYLITritangentFillet::GetRemoveFace, oFace);
}
HRESULT ZYLMmTritangentFilletExt::put_FaceToRemove(ZYLMOReference* iFace) {
  return PutFace(kTri, "put_FaceToRemove", GetImpl(0), &ZYLITritangentFillet::SetRemoveFace, iFace);
}
