#include "ZYLIPrtContainer.h"

const char* const MfShapeFeature = "MfShapeFeature";
const char* const MfFormFeature = "MfFormFeature";
const char* const MfContextualFeature = "MfContextualFeature";
const char* const MfInternalFeature = "MfInternalFeature";
const char* const MfPropagation = "MfPropagation";
const char* const MfBrep = "MfBrep";
const char* const MfTool = "MfTool";
const char* const MaResultOUT = "MaResultOUT";
