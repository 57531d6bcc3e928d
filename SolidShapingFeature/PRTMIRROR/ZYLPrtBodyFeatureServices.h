// What the mirror, the scaling and the split read of their inputs:
//   ZYLPrtElementGeometry: the geometry an element stands for: a plane or
//     point feature's geometry (ZYLIMfGeom), else its first "ZYLGeometry"
//     value, a face standing for its surface and a vertex for its point,
//     else its first "ZYLBody" value (a surface feature's skin); null when
//     it has none.
//   ZYLPrtFirstBodyOf: the first "ZYLBody" value of a feature (null when
//     none).
//   ZYLPrtResultFeatureOf: the feature carrying a body's or a shape
//     feature's result (null when none).
//   ZYLPrtReplaceBRepInput: a feature attribute's change that keeps the
//     feature's descendants in step: the former value leaves them when it
//     is a B-rep feature, the new one joins them when it is one.
//   ZYLPrtBaseReplaceAccepts: the generic replace check of the feature
//     modeler first; the validity is 0 afterwards in every case, and the
//     answer is whether the generic check accepted the element.
// No state; the caller's thread; the feature modeler's errors pass.
#ifndef ZYLPrtBodyFeatureServices_h
#define ZYLPrtBodyFeatureServices_h

#include "ZYLISpecObject.h"
#include "ZYLSpecReplaceExt.h"

class ZYLBody;
class ZYLGeometry;
class ZYLSpecObject;

ZYLGeometry* ZYLPrtElementGeometry(const ZYLISpecObject_var& iElement);
ZYLBody* ZYLPrtFirstBodyOf(const ZYLISpecObject_var& iFeature);
ZYLISpecObject_var ZYLPrtResultFeatureOf(const ZYLISpecObject_var& iBody);
bool ZYLPrtBaseReplaceAccepts(ZYLSpecReplaceExt& iExtension, const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                              ZYLUnicodeString& oMessage, int& oValidity, ZYLBaseUnknown* iOther);
void ZYLPrtReplaceBRepInput(ZYLSpecObject* iFeature, const char* iAttribute, const ZYLISpecObject_var& iNew);

#endif
