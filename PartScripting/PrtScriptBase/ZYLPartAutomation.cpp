/*
 * Implements what the solid features' scripting classes share: trace output, reading of scripting
 * names, journal records, feature naming and removal, and the check that admits a call. Trace text
 * ends in the const char* form of ZYLPartAutomationWrite, which tests the channel and flushes
 * after the line. Loading the library installs the admission check and keeps the one it replaces,
 * so the two form a chain.
 */
#include "ZYLPartAutomation.h"

#include "ZYLICutAndPastable.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecObject.h"

ZYLTrace* GetPartAutomationTrace() {
  static ZYLTrace trace("PartAutomation", "PartAutomation", 0, "STDERR", 1024);
  return &trace;
}

void ZYLPartAutomationWrite(const char* iText) {
  ZYLTrace* trace = GetPartAutomationTrace();
  if (!trace->IsActive()) return;
  trace->TraPrint(1, "%s\n", iText ? iText : "");
  trace->TraFlush();
}

void ZYLPartAutomationWrite(const char* iClass, const char* iOperation) {
  // Tested before the text is put together, so a channel that is off costs no string building.
  if (!GetPartAutomationTrace()->IsActive()) return;
  ZYLPartAutomationWrite(std::string(iClass) + "::" + iOperation);
}

bool ZYLScriptNameOf(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) {
  if (!iObject) return false;
  // An object that already is a ZYLMOBase is used as it stands; any other is asked for that
  // interface through the handler.
  auto* same = dynamic_cast<ZYLMOBase*>(iObject);
  ZYLMOBase_var base = same ? ZYLMOBase_var(same) : ZYLMOBase_var(iObject);
  if (!base) return false;
  BSTR name = nullptr;
  const HRESULT hr = base->get_Name(&name);
  if (!SUCCEEDED(hr) || !name) {
    // A string may have come back with a failure, and SysFreeString accepts null.
    SysFreeString(name);
    return false;
  }
  BuildFromBSTR(name, oName);
  SysFreeString(name);
  return true;
}

void ZYLScriptFillTrace(ZYLICallTrac2& ioRecord, const char* iInterface, const char* iMethod, int iPosition,
                        ZYLBaseUnknown* iCalled, ZYLBaseUnknown* iOutput) {
  ioRecord.SetInterfaceName(iInterface);
  ioRecord.SetMethod(iMethod, iPosition);
  // Stays empty when iCalled does not answer the interface; the record then gets a null called
  // object.
  ZYLBaseUnknown_var called;
  if (iCalled) {
    void* out = nullptr;
    if (SUCCEEDED(iCalled->QueryInterface(iInterface, &out)) && out)
      called = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(out), ZYLAdopt);
  }
  ioRecord.SetCalledObject(called.Get());
  ioRecord.SetOutputObject(iOutput, 0, iPosition);
}

ZYLICallTrac2* ZYLScriptHandOutTrace(ZYLICallTrac2& ioRecord, const char* iInterface, const char* iMethod,
                                     int iPosition, ZYLBaseUnknown* iCalled, ZYLBaseUnknown* iOutput) {
  ZYLScriptFillTrace(ioRecord, iInterface, iMethod, iPosition, iCalled, iOutput);
  ioRecord.AddRef();
  return &ioRecord;
}

HRESULT ZYLScriptFeatureName(ZYLBaseUnknown* iFeature, BSTR* oName) {
  if (!oName) return E_INVALIDARG;
  *oName = nullptr;
  ZYLISpecObject_var feature(iFeature);
  if (!feature) return E_FAIL;
  return ConvertToBSTR(feature->GetName(), oName);
}

void ZYLScriptRemoveFeature(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return;
  ZYLICutAndPastable_var container(iFeature->GetFeatContainer().Get());
  ZYLListValZYLBaseUnknown_var objects;
  objects.Append(ZYLBaseUnknown_var(iFeature.Get()));
  // A container without a removal format (0) leaves the feature: it is
  // then taken out of the body's features and deleted.
  if (!container || !container->Remove(objects, nullptr)) {
    // The view entry goes first, because this step still needs the feature's spec object.
    ZYLMfRemoveFromProceduralView(iFeature->GetSpecObject());
    if (LifeCycleObject_var life{iFeature.Get()}) life->remove(0);
  }
}

namespace {
// Null before any dynamic initialization runs, so the installer below can fill it safely in the
// same file.
ZYLScriptAdmission theFormerAdmission = nullptr;
[[maybe_unused]] const bool theAdmissionInstalled = [] {
  theFormerAdmission = ZYLSetScriptAdmission(&ZYLScriptAdmitFeatureCall);
  return true;
}();
}  // namespace

HRESULT ZYLScriptAdmitFeatureCall(ZYLBaseUnknown* iTarget) {
  // An extension's implementation is its feature.
  ZYLBaseUnknown* implementation = iTarget ? iTarget->GetImpl(0) : nullptr;
  // The cast gives null for a null target or another kind of object, and both go on to the former
  // check.
  if (const auto* feature = dynamic_cast<const ZYLSpecObject*>(implementation); feature && feature->IsNull())
    return E_FAIL;
  return theFormerAdmission ? theFormerAdmission(iTarget) : S_OK;
}
