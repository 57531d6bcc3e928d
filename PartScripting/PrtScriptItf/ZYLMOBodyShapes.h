// The scripting interfaces of the operations between bodies and of the
// surface-based features. ZYLMOBooleanShape adds get_Body (the operand
// body's ZYLMOBody); ZYLMOAdd, ZYLMOAssemble, ZYLMOIntersect and ZYLMORemove
// add nothing, so their forwarders number get_Body 1 and ZYLMOBase's
// operations 2 to 6. ZYLMOSewing's scripting name is "SewSurface".
#ifndef ZYLMOBodyShapes_h
#define ZYLMOBodyShapes_h

#include "ZYLMOMechanical.h"

#define ZYLMOBooleanShape_OPS(M, L) M(L, 1, get_Body, (ZYLMOBody * *oBody), (oBody))
#define ZYLMOBooleanShape_ALL(M) ZYLMOShape_ALL(M) ZYLMOBooleanShape_OPS(M, ZYLMOBooleanShape)
ZYLScriptInterface(ZYLMOBooleanShape, ZYLMOShape, ZYLMOBooleanShape_OPS);

#define ZYLMOAdd_OPS(M, L)
#define ZYLMOAdd_ALL(M) ZYLMOBooleanShape_ALL(M)
ZYLScriptInterface(ZYLMOAdd, ZYLMOBooleanShape, ZYLMOAdd_OPS);
#define ZYLMOAssemble_OPS(M, L)
#define ZYLMOAssemble_ALL(M) ZYLMOBooleanShape_ALL(M)
ZYLScriptInterface(ZYLMOAssemble, ZYLMOBooleanShape, ZYLMOAssemble_OPS);
#define ZYLMOIntersect_OPS(M, L)
#define ZYLMOIntersect_ALL(M) ZYLMOBooleanShape_ALL(M)
ZYLScriptInterface(ZYLMOIntersect, ZYLMOBooleanShape, ZYLMOIntersect_OPS);
#define ZYLMORemove_OPS(M, L)
#define ZYLMORemove_ALL(M) ZYLMOBooleanShape_ALL(M)
ZYLScriptInterface(ZYLMORemove, ZYLMOBooleanShape, ZYLMORemove_OPS);

// The trim's and the surface-based features' operations are listed with
// their objects.
#define ZYLMOTrim_OPS(M, L)
#define ZYLMOTrim_ALL(M) ZYLMOBooleanShape_ALL(M) ZYLMOTrim_OPS(M, ZYLMOTrim)
ZYLScriptInterface(ZYLMOTrim, ZYLMOBooleanShape, ZYLMOTrim_OPS);

#define ZYLMOSurfaceBasedShape_OPS(M, L)
#define ZYLMOSurfaceBasedShape_ALL(M) ZYLMOShape_ALL(M)
ZYLScriptInterface(ZYLMOSurfaceBasedShape, ZYLMOShape, ZYLMOSurfaceBasedShape_OPS);
#define ZYLMOCloseSurface_OPS(M, L)
#define ZYLMOCloseSurface_ALL(M) ZYLMOSurfaceBasedShape_ALL(M) ZYLMOCloseSurface_OPS(M, ZYLMOCloseSurface)
ZYLScriptInterface(ZYLMOCloseSurface, ZYLMOSurfaceBasedShape, ZYLMOCloseSurface_OPS);
#define ZYLMOThickSurface_OPS(M, L)
#define ZYLMOThickSurface_ALL(M) ZYLMOSurfaceBasedShape_ALL(M) ZYLMOThickSurface_OPS(M, ZYLMOThickSurface)
ZYLScriptInterface(ZYLMOThickSurface, ZYLMOSurfaceBasedShape, ZYLMOThickSurface_OPS);
#define ZYLMOSewing_OPS(M, L)
#define ZYLMOSewing_ALL(M) ZYLMOSurfaceBasedShape_ALL(M) ZYLMOSewing_OPS(M, ZYLMOSewing)
ZYLScriptInterface(ZYLMOSewing, ZYLMOSurfaceBasedShape, ZYLMOSewing_OPS);
#define ZYLMOSplit_OPS(M, L)
#define ZYLMOSplit_ALL(M) ZYLMOSurfaceBasedShape_ALL(M) ZYLMOSplit_OPS(M, ZYLMOSplit)
ZYLScriptInterface(ZYLMOSplit, ZYLMOSurfaceBasedShape, ZYLMOSplit_OPS);

#endif
