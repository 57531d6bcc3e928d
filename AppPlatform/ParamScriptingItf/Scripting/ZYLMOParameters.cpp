/*
 * Lets scripts read and write parameters through objects that keep no value of their own. One
 * shared base class does the work, and macros derive from it an extension class per parameter late
 * type and bind the interfaces that type answers. A put is first tested by the parameter and only
 * then written.
 */
#include "ZYLMOParameters.h"

#include "ZYLICkeParm.h"
#include "ZYLMetaClass.h"

#include <cmath>

ZYLDefineScriptInterface(ZYLMOParameter, "Parameter",
                         {0x5A591204, 0x0001, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x04, 0x01}});
ZYLDefineScriptInterface(ZYLMORealParam, "RealParam",
                         {0x5A591204, 0x0002, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x04, 0x02}});
ZYLDefineScriptInterface(ZYLMOLength, "Length",
                         {0x5A591204, 0x0003, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x04, 0x03}});
ZYLDefineScriptInterface(ZYLMOAngle, "Angle",
                         {0x5A591204, 0x0004, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x04, 0x04}});
ZYLDefineScriptInterface(ZYLMOIntParam, "IntParam",
                         {0x5A591204, 0x0005, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x04, 0x05}});

// The scripting object of a parameter literal: reads and writes the
// parameter through its ZYLICkeParm at every call.
class ZYLMmParameterObject : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  HRESULT get_Name(BSTR* oName) override {
    if (!oName) return E_INVALIDARG;
    ZYLICkeParm_var parm(GetImpl(0));
    // An object without a parameter still gets a name from the base class, whereas the value
    // methods below answer E_FAIL.
    if (!parm) return ZYLBaseObject::get_Name(oName);
    return ConvertToBSTR(ZYLUnicodeString(parm->GetName().c_str()), oName);
  }
  HRESULT ValueAsString(BSTR* oValue) {
    if (!oValue) return E_INVALIDARG;
    *oValue = nullptr;
    // The output is already null here, so a caller that gets E_FAIL holds no stale string.
    ZYLICkeParm_var parm(GetImpl(0));
    if (!parm) return E_FAIL;
    return ConvertToBSTR(ZYLUnicodeString(parm->Show().c_str()), oValue);
  }
  HRESULT get_Value(double* oValue) {
    if (!oValue) return E_INVALIDARG;
    ZYLICkeParm_var parm(GetImpl(0));
    if (!parm) return E_FAIL;
    *oValue = parm->Value();
    return S_OK;
  }
  HRESULT put_Value(double iValue) {
    ZYLICkeParm_var parm(GetImpl(0));
    // NaN and infinity are turned down before TestValue is asked, and a non-zero answer from
    // TestValue counts as a refusal. In each case Valuate is not reached.
    if (!parm || !std::isfinite(iValue) || parm->TestValue(iValue) != 0) return E_FAIL;
    parm->Valuate(iValue);
    return S_OK;
  }
  // Reads the real value and rounds it to the nearest integer, halves away from zero: 2.5 gives 3
  // and -2.5 gives -3. On failure the output is left as it was.
  HRESULT get_Value(int32_t* oValue) {
    if (!oValue) return E_INVALIDARG;
    double value = 0;
    const HRESULT hr = get_Value(&value);
    if (SUCCEEDED(hr)) *oValue = static_cast<int32_t>(std::lround(value));
    return hr;
  }
  // The cast selects the double overload; without it this method would call itself endlessly.
  HRESULT put_Value(int32_t iValue) { return put_Value(static_cast<double>(iValue)); }
};
ZYLImplementClassNoCreate(ZYLMmParameterObject, ZYLBaseObject, ZYLImplementation, "ZYLNull", "ParamScriptingItf");

// One extension class per parameter late type, answering its interfaces.
#define ZYLMmParameterFor(Cls, LateType)                                                      \
  class Cls : public ZYLMmParameterObject {                                                   \
    ZYLDeclareClass;                                                                          \
  };                                                                                          \
  ZYLImplementClass(Cls, ZYLMmParameterObject, ZYLDataExtension, LateType, "ParamScriptingItf"); \
  ZYLBindScriptInterface(ZYLMOBase, Cls);                                                     \
  ZYLBindScriptInterface(ZYLMOParameter, Cls)
#define ZYLMmRealParameterFor(Cls, LateType) \
  ZYLMmParameterFor(Cls, LateType);          \
  ZYLBindScriptInterface(ZYLMORealParam, Cls)

ZYLMmRealParameterFor(ZYLMmLengthParamExt, "CkeLength");
ZYLBindScriptInterface(ZYLMOLength, ZYLMmLengthParamExt);
ZYLMmRealParameterFor(ZYLMmLengthDimParamExt, "CkeLengthDimension");
ZYLBindScriptInterface(ZYLMOLength, ZYLMmLengthDimParamExt);
ZYLMmRealParameterFor(ZYLMmAngleParamExt, "CkeAngle");
ZYLBindScriptInterface(ZYLMOAngle, ZYLMmAngleParamExt);
ZYLMmRealParameterFor(ZYLMmAngleDimParamExt, "CkeAngleDimension");
ZYLBindScriptInterface(ZYLMOAngle, ZYLMmAngleDimParamExt);
// Plain reals stop at ZYLMORealParam and answer neither the length nor the angle interface.
ZYLMmRealParameterFor(ZYLMmRealParamExt, "CkeReal");
ZYLMmRealParameterFor(ZYLMmRealDimParamExt, "CkeRealDimension");
// Uses the base macro because the integer interface brings its own get_Value and put_Value on
// int32_t.
ZYLMmParameterFor(ZYLMmIntParamExt, "CkeInteger");
ZYLBindScriptInterface(ZYLMOIntParam, ZYLMmIntParamExt);
