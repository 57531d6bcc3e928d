/*
 * Defines the name strings of the mechanical feature types, a test for body class names and the
 * identifiers of the mechanical interfaces. The strings are const at namespace scope, so other
 * files can link to them only when an extern declaration comes first; keep the include above them.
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

#include <string_view>

#include "ZYLIMfGeom.h"
#include "ZYLMetaClass.h"

// Compares whole names, case included: "ZYLBody" answers true, "ZYLBody2" false. A class derived
// from one of these is not recognised by its own name.
bool ZYLMfIsBodyClass(const char* iClassName) {
  // A null name counts as a body class. The test must come first, since a string_view cannot be
  // built from a null pointer.
  if (!iClassName) return true;
  const std::string_view name(iClassName);
  return name == "ZYLBody" || name == "ZYLTopology" || name == "ZYLGeometry";
}

ZYLDefineInterface(ZYLIMfGeom, {0x7a2e41c0, 0x55d3, 0x4b8e, {0x81, 0x6f, 0x2c, 0x44, 0x0d, 0x9e, 0x73, 0x01}});
ZYLDefineInterface(ZYLIPartDoc, {0x7a2e41c1, 0x55d3, 0x4b8e, {0x81, 0x6f, 0x2c, 0x44, 0x0d, 0x9e, 0x73, 0x02}});
ZYLDefineInterface(ZYLIPrtContainer, {0x7a2e41c2, 0x55d3, 0x4b8e, {0x81, 0x6f, 0x2c, 0x44, 0x0d, 0x9e, 0x73, 0x03}});
ZYLDefineInterface(ZYLIPrtPart, {0x7a2e41c3, 0x55d3, 0x4b8e, {0x81, 0x6f, 0x2c, 0x44, 0x0d, 0x9e, 0x73, 0x04}});
ZYLDefineInterface(ZYLIMechanicalTool, {0x7a2e41c4, 0x55d3, 0x4b8e, {0x81, 0x6f, 0x2c, 0x44, 0x0d, 0x9e, 0x73, 0x05}});
ZYLDefineInterface(ZYLIMechanicalFeature,
                   {0x7a2e41d0, 0x55d3, 0x4b8e, {0x81, 0x6f, 0x2c, 0x44, 0x0d, 0x9e, 0x73, 0x10}});
