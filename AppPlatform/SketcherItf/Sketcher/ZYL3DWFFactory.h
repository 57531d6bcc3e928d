// Wireframe planes as features of a part.
//
// A part's feature container (alone, or through its document container's
// late type "ZYLFeatCont") answers ZYLI3DWFFactory: CreatePlane makes the
// "RefPlane" startup on first use (its "PlaneAxis" value: the origin and
// the plane's two unit, orthogonal axes, nine reals) and an instance of it
// on the mathematical plane given, under the name given (empty: the
// container's own numbering). A plane feature answers ZYLIMfGeom with one
// plane (ZYLPlane) of the part's geometric container on that axis, made on
// the first question of a session; it has no body.
//
// ZYL3DWFSetPlane puts a plane feature on another plane: its axis value,
// which its plane follows at the next question (nothing for another
// feature).
//
// Failures (ZYLTopOpInError "InvalidInput"): a container that is no part;
// a plane feature whose axis value is missing or damaged answers E_FAIL.
#ifndef ZYL3DWFFactory_h
#define ZYL3DWFFactory_h

#include "ZYLISpecObject.h"
#include "ZYLMathPlane.h"

extern const char* const ZYL3DWFPlaneType;           // "RefPlane"
extern const char* const ZYL3DWFPlaneAxisAttribute;  // "PlaneAxis"

class ZYLI3DWFFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLI3DWFFactory);

 public:
  virtual ZYLISpecObject_var CreatePlane(const ZYLMathPlane& iPlane, const ZYLUnicodeString& iName) = 0;
};
ZYLDeclareHandler(ZYLI3DWFFactory);

class ZYLSpecObject;
void ZYL3DWFSetPlane(ZYLSpecObject* iPlane, const ZYLMathPlane& iValue);

#endif
