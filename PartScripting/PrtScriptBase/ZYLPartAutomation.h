// What every scripting class of the solid features shares: the trace
// channel "PartAutomation", the guard that turns a ZYLError raised below an
// operation into E_FAIL (traced with the class, the method and the error's
// text; other exceptions pass), the feature queries that put a scripting
// interface straight into a caller's output, and the journal helpers that
// read an object's scripting name and fill a call record.
#ifndef ZYLPartAutomation_h
#define ZYLPartAutomation_h

#include "ZYLError.h"
#include "ZYLISpecObject.h"
#include "ZYLScripting.h"
#include "ZYLTrace.h"

#include <string>

// The channel (made on first use; writes only when switched on).
ZYLTrace* GetPartAutomationTrace();
// One line on the channel.
void ZYLPartAutomationWrite(const char* iText);
inline void ZYLPartAutomationWrite(const std::string& iText) { ZYLPartAutomationWrite(iText.c_str()); }
// "<iClass>::<iOperation>".
void ZYLPartAutomationWrite(const char* iClass, const char* iOperation);

// Runs iWork (returning a status). A ZYLError raised inside writes
// "<iClass>::<iMethod> -- ZYLError" and the error's message text and gives
// E_FAIL; anything else is thrown on unchanged.
template <class F>
HRESULT ZYLScriptGuard(const char* iClass, const char* iMethod, F&& iWork) {
  HRESULT status = E_FAIL;
  ZYLTry { status = iWork(); }
  ZYLCatch(ZYLError, error) {
    ZYLPartAutomationWrite(std::string(iClass) + "::" + iMethod + " -- ZYLError");
    const char* text = error->GetMessageText(0);
    ZYLPartAutomationWrite(text ? text : "");
    error->Flush();
    status = E_FAIL;
  }
  ZYLEndTry;
  return status;
}

// Asks the object for interface I straight into the output (set to null
// first); the query's status, E_FAIL for a null object.
template <class I>
HRESULT ZYLScriptQuery(ZYLBaseUnknown* iObject, I** oOutput) {
  if (!oOutput) return E_INVALIDARG;
  *oOutput = nullptr;
  if (!iObject) return E_FAIL;
  void* out = nullptr;
  const HRESULT hr = iObject->QueryInterface(I::ClassId(), &out);
  if (SUCCEEDED(hr)) *oOutput = static_cast<I*>(out);
  return hr;
}
// The same, E_FAIL also when the query succeeded without an object.
template <class I>
HRESULT ZYLScriptQueryNotNull(ZYLBaseUnknown* iObject, I** oOutput) {
  const HRESULT hr = ZYLScriptQuery(iObject, oOutput);
  if (!SUCCEEDED(hr)) return hr;
  return *oOutput ? hr : E_FAIL;
}

// The name an object gives through its ZYLMOBase get_Name; false when it
// answers none (an absent object never has a name).
bool ZYLScriptNameOf(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName);
// The name of a feature's scripting object answering interface I; false
// for an absent feature or one that does not answer.
template <class I>
bool ZYLScriptCandidateName(const ZYLISpecObject_var& iFeature, ZYLUnicodeString& oName) {
  if (!iFeature) return false;
  ZYLHandler<I> candidate(iFeature.Get());
  return candidate && ZYLScriptNameOf(candidate.Get(), oName);
}

// Fills a record in the journal's order: the interface name, the method
// with the position of its returned value, the called object (iSelf asked
// for the interface of that name), the output at that position (flag 0).
void ZYLScriptFillTrace(ZYLICallTrac2& ioRecord, const char* iInterface, const char* iMethod, int iPosition,
                        ZYLBaseUnknown* iCalled, ZYLBaseUnknown* iOutput);
// Fills the record so and hands it out, with one reference for the caller
// (what a journal operation answers on a match).
ZYLICallTrac2* ZYLScriptHandOutTrace(ZYLICallTrac2& ioRecord, const char* iInterface, const char* iMethod,
                                     int iPosition, ZYLBaseUnknown* iCalled, ZYLBaseUnknown* iOutput);

// A feature's name as a new string for the caller.
HRESULT ZYLScriptFeatureName(ZYLBaseUnknown* iFeature, BSTR* oName);

// Takes a feature that a failed creation made out of its part again (its
// container's removal, else out of the procedural view and deleted).
void ZYLScriptRemoveFeature(const ZYLISpecObject_var& iFeature);

// The admission of every scripting call (installed when the library
// loads): a scripting object whose feature is out of its part (removed, its
// creation undone) answers E_FAIL to every operation and changes nothing;
// any other object is admitted (S_OK), as the check installed before would
// admit it.
HRESULT ZYLScriptAdmitFeatureCall(ZYLBaseUnknown* iTarget);

#endif

