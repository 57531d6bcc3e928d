// The tables of the solid features' scripting interfaces.
#include "ZYLMOShapeFactory.h"

#include "ZYLMetaClass.h"

// Builds one interface identifier from a small number n. All but n is shared by the whole table,
// so n alone tells two interfaces apart, and it lands in two places: the second field and the last
// of the eight trailing bytes. ZYLSolidScriptIID(0x0D) gives {0x5A591206, 0x0D, 0x4000, {0x80,
// 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x06, 0x0D}}. The trailing place is a byte, so n has to stay at or
// below 0xFF. COM clients ask for an interface by this value, so a number already in use must be
// neither changed nor given to another interface.
#define ZYLSolidScriptIID(n) {0x5A591206, n, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x06, n}}

// This block uses 0x01 to 0x0D. The number is written out and does not follow from the line's
// position, so moving a line keeps its identifier, while a copied line needs a number of its own.
ZYLDefineScriptInterface(ZYLMOSketchBasedShape, "SketchBasedShape", ZYLSolidScriptIID(0x01));
ZYLDefineScriptInterface(ZYLMOLimit, "Limit", ZYLSolidScriptIID(0x02));
ZYLDefineScriptInterface(ZYLMOPrism, "Prism", ZYLSolidScriptIID(0x03));
ZYLDefineScriptInterface(ZYLMOPad, "Pad", ZYLSolidScriptIID(0x04));
ZYLDefineScriptInterface(ZYLMOPocket, "Pocket", ZYLSolidScriptIID(0x05));
ZYLDefineScriptInterface(ZYLMORevolution, "Revolution", ZYLSolidScriptIID(0x06));
ZYLDefineScriptInterface(ZYLMOShaft, "Shaft", ZYLSolidScriptIID(0x07));
ZYLDefineScriptInterface(ZYLMOGroove, "Groove", ZYLSolidScriptIID(0x08));
ZYLDefineScriptInterface(ZYLMOSweep, "Sweep", ZYLSolidScriptIID(0x09));
ZYLDefineScriptInterface(ZYLMORib, "Rib", ZYLSolidScriptIID(0x0A));
ZYLDefineScriptInterface(ZYLMOSlot, "Slot", ZYLSolidScriptIID(0x0B));
ZYLDefineScriptInterface(ZYLMOStiffener, "Stiffener", ZYLSolidScriptIID(0x0C));
ZYLDefineScriptInterface(ZYLMOHole, "Hole", ZYLSolidScriptIID(0x0D));

// Numbering starts again at 0x20; 0x0E to 0x1F appear nowhere in this table.
ZYLDefineScriptInterface(ZYLMOBooleanShape, "BooleanShape", ZYLSolidScriptIID(0x20));
ZYLDefineScriptInterface(ZYLMOAdd, "Add", ZYLSolidScriptIID(0x21));
ZYLDefineScriptInterface(ZYLMOAssemble, "Assemble", ZYLSolidScriptIID(0x22));
ZYLDefineScriptInterface(ZYLMOIntersect, "Intersect", ZYLSolidScriptIID(0x23));
ZYLDefineScriptInterface(ZYLMORemove, "Remove", ZYLSolidScriptIID(0x24));
ZYLDefineScriptInterface(ZYLMOTrim, "Trim", ZYLSolidScriptIID(0x25));
ZYLDefineScriptInterface(ZYLMOSurfaceBasedShape, "SurfaceBasedShape", ZYLSolidScriptIID(0x26));
ZYLDefineScriptInterface(ZYLMOCloseSurface, "CloseSurface", ZYLSolidScriptIID(0x27));
ZYLDefineScriptInterface(ZYLMOThickSurface, "ThickSurface", ZYLSolidScriptIID(0x28));
// The quoted name is given separately from the class and can differ from it: ZYLMOSewing goes by
// "SewSurface".
ZYLDefineScriptInterface(ZYLMOSewing, "SewSurface", ZYLSolidScriptIID(0x29));
ZYLDefineScriptInterface(ZYLMOSplit, "Split", ZYLSolidScriptIID(0x2A));

ZYLDefineScriptInterface(ZYLMODressUpShape, "DressUpShape", ZYLSolidScriptIID(0x40));
ZYLDefineScriptInterface(ZYLMOFillet, "Fillet", ZYLSolidScriptIID(0x41));
ZYLDefineScriptInterface(ZYLMOEdgeFillet, "EdgeFillet", ZYLSolidScriptIID(0x42));
ZYLDefineScriptInterface(ZYLMOConstRadEdgeFillet, "ConstRadEdgeFillet", ZYLSolidScriptIID(0x43));
ZYLDefineScriptInterface(ZYLMOVarRadEdgeFillet, "VarRadEdgeFillet", ZYLSolidScriptIID(0x44));
ZYLDefineScriptInterface(ZYLMOFaceFillet, "FaceFillet", ZYLSolidScriptIID(0x45));
ZYLDefineScriptInterface(ZYLMOTritangentFillet, "TritangentFillet", ZYLSolidScriptIID(0x46));
ZYLDefineScriptInterface(ZYLMOShell, "Shell", ZYLSolidScriptIID(0x47));
ZYLDefineScriptInterface(ZYLMOThickness, "Thickness", ZYLSolidScriptIID(0x48));
ZYLDefineScriptInterface(ZYLMOChamfer, "Chamfer", ZYLSolidScriptIID(0x49));
ZYLDefineScriptInterface(ZYLMODraft, "Draft", ZYLSolidScriptIID(0x4A));
ZYLDefineScriptInterface(ZYLMOScaling, "Scaling", ZYLSolidScriptIID(0x4B));
ZYLDefineScriptInterface(ZYLMOTransformationShape, "TransformationShape", ZYLSolidScriptIID(0x4C));
ZYLDefineScriptInterface(ZYLMOPattern, "Pattern", ZYLSolidScriptIID(0x4D));
ZYLDefineScriptInterface(ZYLMOCircPattern, "CircPattern", ZYLSolidScriptIID(0x4E));
ZYLDefineScriptInterface(ZYLMORectPattern, "RectPattern", ZYLSolidScriptIID(0x4F));
ZYLDefineScriptInterface(ZYLMOUserPattern, "UserPattern", ZYLSolidScriptIID(0x50));
ZYLDefineScriptInterface(ZYLMOMirror, "Mirror", ZYLSolidScriptIID(0x51));
// The numbers jump from 0x51 to 0x70, and 0x60 in between is taken further down by
// ZYLMOShapeFactory.
ZYLDefineScriptInterface(ZYLMORepartition, "Repartition", ZYLSolidScriptIID(0x70));
ZYLDefineScriptInterface(ZYLMOLinearRepartition, "LinearRepartition", ZYLSolidScriptIID(0x71));
ZYLDefineScriptInterface(ZYLMOAngularRepartition, "AngularRepartition", ZYLSolidScriptIID(0x72));
ZYLDefineScriptInterface(ZYLMOUserRepartition, "UserRepartition", ZYLSolidScriptIID(0x73));

// 0x60 stands out of sequence, and the next two lines carry on from 0x73, so look through the
// whole table for duplicates before adding an entry.
ZYLDefineScriptInterface(ZYLMOShapeFactory, "ShapeFactory", ZYLSolidScriptIID(0x60));
ZYLDefineScriptInterface(ZYLMODraftDomain, "DraftDomain", ZYLSolidScriptIID(0x74));
ZYLDefineScriptInterface(ZYLMODraftDomains, "DraftDomains", ZYLSolidScriptIID(0x75));
