// Small steps the board import's parse actions share.
//
// ZYLPcbInstanceOf: the root product's child whose reference product is
// iReference, the first or (iLast) the last; empty when none.
// ZYLPcbNameInstance: the instance's alias and feature name become iName
// and, with iUpdate, the instance is updated; 0 for an empty instance.
// ZYLPcbSetText: the board object's (ZYLIPcbObject) parameter of that name
// takes the text; 0 when the object or parameter is missing ("no parameter
// <name>" traced on the channel iTraceChannel).
// ZYLPcbSketchAxes: a sketch's absolute axes (origin, first and second
// direction); false, outputs untouched, for what is no sketch.
#ifndef ZYLPcbActionSupport_h
#define ZYLPcbActionSupport_h

#include "ZYLIProduct.h"
#include "ZYLIPrtSketch.h"
#include "ZYLUnicodeString.h"

ZYLIProduct_var ZYLPcbInstanceOf(const ZYLIProduct_var& iRoot, ZYLIProduct* iReference, bool iLast);
int ZYLPcbNameInstance(const ZYLIProduct_var& iInstance, const ZYLUnicodeString& iName, bool iUpdate = true);
int ZYLPcbSetText(ZYLBaseUnknown* iObject, const char* iParameter, const char* iValue, int iTraceChannel = 0);
bool ZYLPcbSketchAxes(const ZYLIPrtSketch_var& iSketch, double oOrigin[3], double oFirst[3], double oSecond[3]);

#endif
