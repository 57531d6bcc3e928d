/*
 * Forwards the face edits of a trim from script references to the feature's ZYLITrim. The public
 * methods are one-line calls that pass a trace name and a pointer to the ZYLITrim member to run;
 * OnFace and OnFaces do the shared work of tracing, converting, guarding and calling. A new face
 * operation therefore needs just another such pair.
 */
#include "ZYLMmTrimExt.h"

#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"

#include <string>

ZYLImplementClass(ZYLMmTrimExt, ZYLMmBooleanFeatureExt, ZYLDataExtension, "Trim", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOTrim, ZYLMmTrimExt);
ZYLBindScriptBaseAs(ZYLMOTrim, ZYLMmTrimExt);

namespace {
constexpr const char* kTrim = "ZYLMmTrimExt";
}  // namespace

ZYLMmTrimExt::ZYLMmTrimExt() { ZYLPartAutomationWrite("ZYLMmTrimExt::Constructor"); }
ZYLMmTrimExt::~ZYLMmTrimExt() { ZYLPartAutomationWrite("ZYLMmTrimExt::Destructor"); }

HRESULT ZYLMmTrimExt::OnFace(const char* iMethod, ZYLMOReference* iFace, OneFace iOperation) {
  ZYLPartAutomationWrite(kTrim, iMethod);
  ZYLISpecObject_var face;
  HRESULT status = GetSpecFromReference(iFace, face);
  // Conversion is done outside the guard, and a missing feature returns at once, without the "<--"
  // line.
  if (!face) return status;
  status = ZYLScriptGuard(kTrim, iMethod, [&]() -> HRESULT {
    // The interface is fetched inside the guard, so its absence gives E_NOINTERFACE and still
    // reaches the exit line below.
    ZYLITrim_var trim(GetImpl(0));
    if (!trim) return E_NOINTERFACE;
    ((*trim).*iOperation)(face);
    return S_OK;
  });
  ZYLPartAutomationWrite(std::string("<-- ") + kTrim + "::" + iMethod);
  return status;
}

HRESULT ZYLMmTrimExt::OnFaces(const char* iMethod, ZYLMOReference* iFace, ZYLMOReference* iAdjacent,
                              TwoFaces iOperation) {
  // The suffix tells the two-face form apart in the trace: "AddFaceToRemove" ends as "<--
  // ZYLMmTrimExt::AddFaceToRemove 2 ", trailing space included. The string is a named local
  // because the c_str() pointers below must stay valid through the guarded call.
  const std::string method = std::string(iMethod) + " 2 ";
  ZYLPartAutomationWrite(kTrim, method.c_str());
  ZYLISpecObject_var face, adjacent;
  HRESULT status = GetSpecFromReference(iFace, face);
  // When the first face fails, the adjacent one is not converted; both must exist before the trim
  // is touched.
  if (!face) return status;
  status = GetSpecFromReference(iAdjacent, adjacent);
  if (!adjacent) return status;
  status = ZYLScriptGuard(kTrim, method.c_str(), [&]() -> HRESULT {
    ZYLITrim_var trim(GetImpl(0));
    if (!trim) return E_NOINTERFACE;
    ((*trim).*iOperation)(face, adjacent);
    return S_OK;
  });
  ZYLPartAutomationWrite(std::string("<-- ") + kTrim + "::" + method);
  return status;
}

// Name and member pointer must be kept in step by hand: the operations of one arity share a
// signature, so a Keep name with a Remove member would compile and mislabel the trace.
HRESULT ZYLMmTrimExt::AddFaceToRemove(ZYLMOReference* iFace) {
  return OnFace("AddFaceToRemove", iFace, &ZYLITrim::AddFaceToRemove);
}
HRESULT ZYLMmTrimExt::AddFaceToRemove2(ZYLMOReference* iFace, ZYLMOReference* iAdjacent) {
  // The name is passed without a 2, since OnFaces appends it.
  return OnFaces("AddFaceToRemove", iFace, iAdjacent, &ZYLITrim::AddFaceToRemove2);
}
HRESULT ZYLMmTrimExt::WithdrawFaceToRemove(ZYLMOReference* iFace) {
  return OnFace("WithdrawFaceToRemove", iFace, &ZYLITrim::WithdrawFaceToRemove);
}
HRESULT ZYLMmTrimExt::WithdrawFaceToRemove2(ZYLMOReference* iFace, ZYLMOReference* iAdjacent) {
  return OnFaces("WithdrawFaceToRemove", iFace, iAdjacent, &ZYLITrim::WithdrawFaceToRemove2);
}
HRESULT ZYLMmTrimExt::AddFaceToKeep(ZYLMOReference* iFace) {
  return OnFace("AddFaceToKeep", iFace, &ZYLITrim::AddFaceToKeep);
}
HRESULT ZYLMmTrimExt::AddFaceToKeep2(ZYLMOReference* iFace, ZYLMOReference* iAdjacent) {
  return OnFaces("AddFaceToKeep", iFace, iAdjacent, &ZYLITrim::AddFaceToKeep2);
}
HRESULT ZYLMmTrimExt::WithdrawFaceToKeep(ZYLMOReference* iFace) {
  return OnFace("WithdrawFaceToKeep", iFace, &ZYLITrim::WithdrawFaceToKeep);
}
HRESULT ZYLMmTrimExt::WithdrawFaceToKeep2(ZYLMOReference* iFace, ZYLMOReference* iAdjacent) {
  return OnFaces("WithdrawFaceToKeep", iFace, iAdjacent, &ZYLITrim::WithdrawFaceToKeep2);
}
