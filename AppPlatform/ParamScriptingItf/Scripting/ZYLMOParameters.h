// The scripting interfaces of parameters. A script holding one holds the
// live parameter: its value is read and set on the parameter itself
// (lengths in mm, angles in degrees), never copied.
//
// ZYLMOParameter (on ZYLMOBase): ValueAsString, the value as shown.
// ZYLMORealParam (on ZYLMOParameter): Value (get/put, a real);
// ZYLMOLength and ZYLMOAngle derive from it and add nothing.
// ZYLMOIntParam (on ZYLMOParameter): Value (get/put, a 32-bit integer).
// A put the parameter refuses (read-only, out of its range) gives E_FAIL
// and leaves the value.
#ifndef ZYLMOParameters_h
#define ZYLMOParameters_h

#include "ZYLScripting.h"

#define ZYLMOParameter_OPS(M, L) M(L, 1, ValueAsString, (BSTR * oValue), (oValue))
#define ZYLMOParameter_ALL(M) ZYLMOBase_ALL(M) ZYLMOParameter_OPS(M, ZYLMOParameter)
ZYLScriptInterface(ZYLMOParameter, ZYLMOBase, ZYLMOParameter_OPS);

#define ZYLMORealParam_OPS(M, L)                     \
  M(L, 1, get_Value, (double* oValue), (oValue))     \
  M(L, 2, put_Value, (double iValue), (iValue))
#define ZYLMORealParam_ALL(M) ZYLMOParameter_ALL(M) ZYLMORealParam_OPS(M, ZYLMORealParam)
ZYLScriptInterface(ZYLMORealParam, ZYLMOParameter, ZYLMORealParam_OPS);

#define ZYLMOLength_OPS(M, L)
#define ZYLMOLength_ALL(M) ZYLMORealParam_ALL(M)
ZYLScriptInterface(ZYLMOLength, ZYLMORealParam, ZYLMOLength_OPS);

#define ZYLMOAngle_OPS(M, L)
#define ZYLMOAngle_ALL(M) ZYLMORealParam_ALL(M)
ZYLScriptInterface(ZYLMOAngle, ZYLMORealParam, ZYLMOAngle_OPS);

#define ZYLMOIntParam_OPS(M, L)                      \
  M(L, 1, get_Value, (int32_t * oValue), (oValue))   \
  M(L, 2, put_Value, (int32_t iValue), (iValue))
#define ZYLMOIntParam_ALL(M) ZYLMOParameter_ALL(M) ZYLMOIntParam_OPS(M, ZYLMOIntParam)
ZYLScriptInterface(ZYLMOIntParam, ZYLMOParameter, ZYLMOIntParam_OPS);

#endif
