/*
 * Gives fillet, hole and pattern features their icon names through three small extension classes
 * that declare no data of their own. The macros attach each class to a first late type and to
 * ZYLIIcon, and a static initialiser attaches the fillet and pattern classes to further types. One
 * class can thus serve several types, so its GetIconName asks the extended object which type it is
 * before writing a name.
 */
#include "ZYLPrtFeatureIcons.h"

#include "ZYLIIcon.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClass(ZYLPrtFilletIcon, ZYLBaseUnknown, ZYLDataExtension, "EdgeFillet", "SolidShapingUI");
ZYLBindInterface(ZYLIIcon, ZYLPrtFilletIcon);
ZYLImplementClass(ZYLPrtHoleIcone, ZYLBaseUnknown, ZYLDataExtension, "Hole", "SolidShapingUI");
ZYLBindInterface(ZYLIIcon, ZYLPrtHoleIcone);
ZYLImplementClass(ZYLPrtPatternIcone, ZYLBaseUnknown, ZYLDataExtension, "RectPattern", "SolidShapingUI");
ZYLBindInterface(ZYLIIcon, ZYLPrtPatternIcone);

namespace {

bool ExtendTheIconTypes() {
  // A type added here also needs a branch in the matching GetIconName, otherwise its icon name is
  // left unchanged.
  for (const char* type : {"FaceFillet", "TritangentFillet"}) ZYLPrtFilletIcon::MetaObject()->SetExtensionOf(type);
  for (const char* type : {"CircPattern", "UserPattern"}) ZYLPrtPatternIcone::MetaObject()->SetExtensionOf(type);
  return true;
}
// Exists to run the registration during static initialisation; its value is not read.
[[maybe_unused]] const bool zylIconTypesExtended = ExtendTheIconTypes();

}  // namespace

#define ZYLPrtDefineFeatureIconLife(Cls)                               \
  Cls::Cls() = default;                                                \
  Cls::~Cls() = default;                                               \
  HRESULT Cls::SetIconName(const ZYLUnicodeString&) { return E_FAIL; }

ZYLPrtDefineFeatureIconLife(ZYLPrtFilletIcon)
ZYLPrtDefineFeatureIconLife(ZYLPrtHoleIcone)
ZYLPrtDefineFeatureIconLife(ZYLPrtPatternIcone)

int ZYLPrtFilletIcon::GetIconName(ZYLUnicodeString& ioName) {
  ZYLPrtUITraceEntry("ZYLPrtFilletIcon::GetIconName");
  ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return 1;
  if (feature->IsSubTypeOf("EdgeFillet")) {
    ZYLIEdgeFillet_var fillet(GetImpl(0));
    // The condition includes the null test, so an edge fillet that does not answer ZYLIEdgeFillet
    // gets the plain icon.
    ioName = fillet && fillet->GetFilletType() == 1 ? "I_FilletVarCub" : "I_Fillet";
  } else if (feature->IsSubTypeOf("FaceFillet")) {
    ioName = "I_FilletFaceFace";
  } else if (feature->IsSubTypeOf("TritangentFillet")) {
    ioName = "I_FilletRemoveFace";
  }
  return 1;
}

int ZYLPrtHoleIcone::GetIconName(ZYLUnicodeString& ioName) {
  ZYLPrtUITraceEntry("ZYLPrtHoleIcone::GetIconName");
  // With the switch off the thread type is not even asked for: a hole of thread type 2 shows
  // I_Hole then, and I_HoleThread once the switch is on.
  if (ZYLINewHole_var hole{GetImpl(0)})
    ioName = ZYLPrtUIGetSwitches()._holeThread && hole->GetThreadType() != 0 ? "I_HoleThread" : "I_Hole";
  return 1;
}

int ZYLPrtPatternIcone::GetIconName(ZYLUnicodeString& ioName) {
  ZYLPrtUITraceEntry("ZYLPrtPatternIcone::GetIconName");
  ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return 1;
  if (feature->IsSubTypeOf("RectPattern"))
    ioName = "I_RectangularPattern";
  else if (feature->IsSubTypeOf("CircPattern"))
    ioName = "I_CircularPattern";
  else if (feature->IsSubTypeOf("UserPattern"))
    ioName = "I_UserPattern";
  return 1;
}
