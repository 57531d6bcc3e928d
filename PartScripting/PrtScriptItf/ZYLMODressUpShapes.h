// The scripting interfaces of the dress-up and transformation features;
// their operations are listed with their objects.
#ifndef ZYLMODressUpShapes_h
#define ZYLMODressUpShapes_h

#include "ZYLMOMechanical.h"

#define ZYLMODressUpShape_OPS(M, L)
#define ZYLMODressUpShape_ALL(M) ZYLMOShape_ALL(M)
ZYLScriptInterface(ZYLMODressUpShape, ZYLMOShape, ZYLMODressUpShape_OPS);
#define ZYLMOFillet_OPS(M, L)
#define ZYLMOFillet_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOFillet_OPS(M, ZYLMOFillet)
ZYLScriptInterface(ZYLMOFillet, ZYLMODressUpShape, ZYLMOFillet_OPS);
#define ZYLMOEdgeFillet_OPS(M, L)
#define ZYLMOEdgeFillet_ALL(M) ZYLMOFillet_ALL(M) ZYLMOEdgeFillet_OPS(M, ZYLMOEdgeFillet)
ZYLScriptInterface(ZYLMOEdgeFillet, ZYLMOFillet, ZYLMOEdgeFillet_OPS);
#define ZYLMOConstRadEdgeFillet_OPS(M, L)
#define ZYLMOConstRadEdgeFillet_ALL(M) ZYLMOEdgeFillet_ALL(M) ZYLMOConstRadEdgeFillet_OPS(M, ZYLMOConstRadEdgeFillet)
ZYLScriptInterface(ZYLMOConstRadEdgeFillet, ZYLMOEdgeFillet, ZYLMOConstRadEdgeFillet_OPS);
#define ZYLMOVarRadEdgeFillet_OPS(M, L)
#define ZYLMOVarRadEdgeFillet_ALL(M) ZYLMOEdgeFillet_ALL(M) ZYLMOVarRadEdgeFillet_OPS(M, ZYLMOVarRadEdgeFillet)
ZYLScriptInterface(ZYLMOVarRadEdgeFillet, ZYLMOEdgeFillet, ZYLMOVarRadEdgeFillet_OPS);
#define ZYLMOFaceFillet_OPS(M, L)
#define ZYLMOFaceFillet_ALL(M) ZYLMOFillet_ALL(M) ZYLMOFaceFillet_OPS(M, ZYLMOFaceFillet)
ZYLScriptInterface(ZYLMOFaceFillet, ZYLMOFillet, ZYLMOFaceFillet_OPS);
#define ZYLMOTritangentFillet_OPS(M, L)
#define ZYLMOTritangentFillet_ALL(M) ZYLMOFillet_ALL(M) ZYLMOTritangentFillet_OPS(M, ZYLMOTritangentFillet)
ZYLScriptInterface(ZYLMOTritangentFillet, ZYLMOFillet, ZYLMOTritangentFillet_OPS);
#define ZYLMOShell_OPS(M, L)
#define ZYLMOShell_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOShell_OPS(M, ZYLMOShell)
ZYLScriptInterface(ZYLMOShell, ZYLMODressUpShape, ZYLMOShell_OPS);
#define ZYLMOThickness_OPS(M, L)
#define ZYLMOThickness_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOThickness_OPS(M, ZYLMOThickness)
ZYLScriptInterface(ZYLMOThickness, ZYLMODressUpShape, ZYLMOThickness_OPS);
#define ZYLMOChamfer_OPS(M, L)
#define ZYLMOChamfer_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOChamfer_OPS(M, ZYLMOChamfer)
ZYLScriptInterface(ZYLMOChamfer, ZYLMODressUpShape, ZYLMOChamfer_OPS);
#define ZYLMODraft_OPS(M, L)
#define ZYLMODraft_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMODraft_OPS(M, ZYLMODraft)
ZYLScriptInterface(ZYLMODraft, ZYLMODressUpShape, ZYLMODraft_OPS);
#define ZYLMOScaling_OPS(M, L)
#define ZYLMOScaling_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOScaling_OPS(M, ZYLMOScaling)
ZYLScriptInterface(ZYLMOScaling, ZYLMODressUpShape, ZYLMOScaling_OPS);

#define ZYLMOTransformationShape_OPS(M, L)
#define ZYLMOTransformationShape_ALL(M) ZYLMOShape_ALL(M)
ZYLScriptInterface(ZYLMOTransformationShape, ZYLMOShape, ZYLMOTransformationShape_OPS);
#define ZYLMOPattern_OPS(M, L)
#define ZYLMOPattern_ALL(M) ZYLMOTransformationShape_ALL(M) ZYLMOPattern_OPS(M, ZYLMOPattern)
ZYLScriptInterface(ZYLMOPattern, ZYLMOTransformationShape, ZYLMOPattern_OPS);
#define ZYLMOCircPattern_OPS(M, L)
#define ZYLMOCircPattern_ALL(M) ZYLMOPattern_ALL(M) ZYLMOCircPattern_OPS(M, ZYLMOCircPattern)
ZYLScriptInterface(ZYLMOCircPattern, ZYLMOPattern, ZYLMOCircPattern_OPS);
#define ZYLMORectPattern_OPS(M, L)
#define ZYLMORectPattern_ALL(M) ZYLMOPattern_ALL(M) ZYLMORectPattern_OPS(M, ZYLMORectPattern)
ZYLScriptInterface(ZYLMORectPattern, ZYLMOPattern, ZYLMORectPattern_OPS);
#define ZYLMOUserPattern_OPS(M, L)
#define ZYLMOUserPattern_ALL(M) ZYLMOPattern_ALL(M) ZYLMOUserPattern_OPS(M, ZYLMOUserPattern)
ZYLScriptInterface(ZYLMOUserPattern, ZYLMOPattern, ZYLMOUserPattern_OPS);
#define ZYLMOMirror_OPS(M, L)
#define ZYLMOMirror_ALL(M) ZYLMOTransformationShape_ALL(M) ZYLMOMirror_OPS(M, ZYLMOMirror)
ZYLScriptInterface(ZYLMOMirror, ZYLMOTransformationShape, ZYLMOMirror_OPS);

#endif
