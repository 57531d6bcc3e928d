// What the mirror and scaling commands ask of a pick and of the part: the
// reference feature a picked element stands for, the part factory of the
// current editor's part, and the scripting reference of a feature put into
// a journal record.
//
// Reference: a plane that a feature of the path carries, made a
// datum or a B-rep feature of the part; else the picked element itself
// when it is a feature; else the B-rep feature of the picked element (a
// face, an edge or a vertex of a result). Empty when none of them gives a
// feature. A reference is usable unless it is a B-rep feature that no
// longer finds its cells.
// Stateless; the modeler's errors pass.
#ifndef ZYLPrtTransfoPicks_h
#define ZYLPrtTransfoPicks_h

#include "ZYLExecLog.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISpecObject.h"

class ZYLFeatureImportAgent;

ZYLISpecObject_var ZYLPrtTransfoReference(ZYLFeatureImportAgent* iAgent);
// The reference of a mirror: a plane feature, a feature whose geometry is
// a plane, or a B-rep feature of planar faces; empty otherwise.
ZYLISpecObject_var ZYLPrtTransfoPlane(ZYLFeatureImportAgent* iAgent);
// 1 unless the element is a B-rep feature whose cells are lost.
int ZYLPrtTransfoUsable(const ZYLISpecObject_var& iElement);
// The part of the current editor's active path and the factory of its
// feature container (both empty without a part).
ZYLIPrtFactory_var ZYLPrtTransfoFactory(ZYLISpecObject_var& oPart, ZYLBaseUnknown_var& oContainer);
// Adds the element's scripting reference as an argument at that position.
void ZYLPrtTransfoAddReference(ZYLICallTrac2& ioRecord, const ZYLISpecObject_var& iElement, int iPosition);

#endif
