// Small steps the board import's parse actions share.
//
// ZYLPcbInstanceOf: the root product's child whose reference product is
// iReference, the first or (iLast) the last; empty when none.
// ZYLPcbNameInstance: the instance's alias and feature name become iName
// and the instance is updated (nothing for an empty instance).
// ZYLPcbSetText: the board object's parameter of that name takes the text
// (nothing when the object or parameter is missing).
#ifndef ZYLPcbActionSupport_h
#define ZYLPcbActionSupport_h

#include "ZYLIProduct.h"

ZYLIProduct_var ZYLPcbInstanceOf(const ZYLIProduct_var& iRoot, ZYLIProduct* iReference, bool iLast);
void ZYLPcbNameInstance(const ZYLIProduct_var& iInstance, const char* iName);
void ZYLPcbSetText(ZYLIProduct* iProduct, const char* iParameter, const char* iValue);

#endif
