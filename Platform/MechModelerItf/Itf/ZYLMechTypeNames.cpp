/*
 * Defines the mechanical type names, each string spelled like its constant, and the identifiers of
 * two interfaces. Startups are looked up by these strings, so changing one changes which startup
 * is found or made.
 */
#include "ZYLIPrtContainer.h"

const char* const MfShapeFeature = "MfShapeFeature";
const char* const MfFormFeature = "MfFormFeature";
const char* const MfContextualFeature = "MfContextualFeature";
const char* const MfInternalFeature = "MfInternalFeature";
const char* const MfPropagation = "MfPropagation";
const char* const MfBrep = "MfBrep";
const char* const MfTool = "MfTool";
const char* const MaResultOUT = "MaResultOUT";

#include "ZYLIMfGeom.h"
#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLIMfGeom, {0x7a2e41c0, 0x55d3, 0x4b8e, {0x81, 0x6f, 0x2c, 0x44, 0x0d, 0x9e, 0x73, 0x01}});
ZYLDefineInterface(ZYLIPartDoc, {0x7a2e41c1, 0x55d3, 0x4b8e, {0x81, 0x6f, 0x2c, 0x44, 0x0d, 0x9e, 0x73, 0x02}});
