// The board modeler's shapes for the board file import: the shape steps of
// the parse actions and the component shape builder, both made through
// the products' ZYLIPcbRepresentation. They are the import's defaults.
//
// Board outline: the pad of the outline (plane z = 0, direction +z, the
// thickness), coloured 0, 128, 0; the board instance's "Top" and "Bottom"
// connectors are made and published on it as "TopBoard" and "BottomBoard"
// (a failed publication is traced). Pocket: a
// cut-out through the product's pad. Hole: drilled at (x, y, 0), the new
// hole's "ElecSubType" the plating word and "ElecCompName" the part. Zone:
// its pad from the side, loop, start offset and height, coloured by type;
// a "PLACE_KEEPOUT" or "OTHER_OUTLINE" zone's "ElecHeightMax" and
// "ElecHeightMin" take the pad's end and start limit lengths (a flat one
// keeps "ElecHeightMax" at its start offset's opposite). Component: the
// pad of the library outline, coloured 113, 137, 149.
//
// Failures: a product without representation, pad or graphic properties
// skips the step that needs it (traced) and answers E_FAIL; errors raised
// by the modeler pass through.
#ifndef ZYLPcbBoardShapes_h
#define ZYLPcbBoardShapes_h

#include "ZYLPcbComponentShape.h"
#include "ZYLPcbParseActions.h"

#include "ZYLMOMechanical.h"
#include "ZYLMOSketchBasedShapes.h"

#include <string>
#include <vector>

ZYLPcbBoardShapeSteps ZYLPcbRepresentationSteps();
HRESULT ZYLPcbBuildComponentShape(const ZYLIProduct_var& iComponent, const ZYLRawColldouble& iOutline,
                                  const ZYLMathPlane& iPlane, const double iDirection[3], double iHeight);

// The features under a part feature that answer iInterface, in model order.
std::vector<ZYLISpecObject_var> ZYLPcbDescendants(const ZYLISpecObject_var& iPart, const char* iInterface);
// Both limit lengths of a pad (first, second); false when either is missing.
bool ZYLPcbPadLimits(ZYLMOPad* iPad, double& oFirst, double& oSecond);
// The value of a limit's dimension; false without limit or dimension.
bool ZYLPcbLimitLength(ZYLMOLimit* iLimit, double& oValue);
// The plane of a face feature's surface; false when it is none.
bool ZYLPcbFacePlane(const ZYLISpecObject_var& iFace, ZYLMathPlane& oPlane);
// The colour of a zone type (its "ElecSubType" text); false for a text
// that is no zone type.
bool ZYLPcbZoneColour(const std::string& iType, unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue);

#endif
