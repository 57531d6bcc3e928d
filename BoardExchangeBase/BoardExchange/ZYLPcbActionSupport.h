// Small steps the board import's parse actions share.
//
// ZYLPcbInstanceOf: the root product's child whose reference product is
// iReference, the first or (iLast) the last; empty when none.
// ZYLPcbNameInstance: the instance's alias and feature name become iName
// and the instance is updated (nothing for an empty instance).
// ZYLPcbSetText: the board object's parameter of that name takes the text
// (nothing when the object or parameter is missing).
// ZYLPcbSketchAxes: a sketch's absolute axes (origin, first and second
// direction); false, outputs untouched, for what is no sketch.
#ifndef ZYLPcbActionSupport_h
#define ZYLPcbActionSupport_h

#include "ZYLIProduct.h"
#include "ZYLIPrtSketch.h"

ZYLIProduct_var ZYLPcbInstanceOf(const ZYLIProduct_var& iRoot, ZYLIProduct* iReference, bool iLast);
void ZYLPcbNameInstance(const ZYLIProduct_var& iInstance, const char* iName);
void ZYLPcbSetText(ZYLIProduct* iProduct, const char* iParameter, const char* iValue);
bool ZYLPcbSketchAxes(const ZYLIPrtSketch_var& iSketch, double oOrigin[3], double oFirst[3], double oSecond[3]);

#endif
