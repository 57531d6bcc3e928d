// The scripting interface of a sketch (ZYLMOSketch, on ZYLMOBase), answered
// by every sketch feature with its name and its father's scripting object.
#ifndef ZYLMOSketch_h
#define ZYLMOSketch_h

#include "ZYLScripting.h"

#define ZYLMOSketch_OPS(M, L)
#define ZYLMOSketch_ALL(M) ZYLMOBase_ALL(M)
ZYLScriptInterface(ZYLMOSketch, ZYLMOBase, ZYLMOSketch_OPS);

#endif
