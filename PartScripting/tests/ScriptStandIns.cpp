/*
 * Generates one placeholder class for each scripting interface listed at the end and registers its
 * creator in the dictionary under that interface's name. The entries share one condition function,
 * which reads a single flag, so Enable switches them together. Registration happens during static
 * initialization, while the flag is still false.
 */
#include "ScriptStandIns.h"

#include "ZYLMOShapeFactory.h"
#include "ZYLMetaClass.h"

namespace {
bool gOn = false;
int StandInsOn(ZYLBaseUnknown*, const IID*) { return gOn ? 1 : 0; }
}  // namespace

// The flag holds for the whole process, so a test that sets it has to clear it again.
void ScriptStandIns::Enable(bool iOn) { gOn = iOn; }

#if defined(__clang__)
#pragma clang diagnostic ignored "-Wunused-parameter"
#else
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif

// Only the name and the parameter list are used; the parameters stay unread, hence the warning
// turned off above.
#define ZYL_STAND_IN_OP(L, num, name, params, args) \
  HRESULT name params { return E_NOTIMPL; }
#define ZYLScriptStandIn(Itf, LateType)                                                            \
  class ZYLStandIn##Itf : public ZYLBaseUnknown {                                                 \
    ZYLDeclareClass;                                                                              \
                                                                                                  \
   public:                                                                                        \
    Itf##_ALL(ZYL_STAND_IN_OP)                                                                    \
  };                                                                                              \
  ZYLImplementClass(ZYLStandIn##Itf, ZYLBaseUnknown, ZYLDataExtension, LateType, "SolidScriptingTests"); \
  static ZYLBaseUnknown* CreateStandIn##Itf(ZYLBaseUnknown* iTarget) {                            \
    return Tie_Construct<TIE##Itf, ZYLStandIn##Itf>(iTarget);                                     \
  }                                                                                               \
  static ZYLFillDictionary zylStandIn##Itf(#Itf, "ZYLStandIn" #Itf, &CreateStandIn##Itf, &StandInsOn)

ZYLScriptStandIn(ZYLMOPocket, "Pocket");
ZYLScriptStandIn(ZYLMOHole, "Hole");
ZYLScriptStandIn(ZYLMOShaft, "Shaft");
ZYLScriptStandIn(ZYLMOGroove, "Groove");
ZYLScriptStandIn(ZYLMORib, "Rib");
ZYLScriptStandIn(ZYLMOSlot, "Slot");
ZYLScriptStandIn(ZYLMOStiffener, "Stiffener");
ZYLScriptStandIn(ZYLMOTrim, "Trim");
ZYLScriptStandIn(ZYLMOSplit, "Split");
// The second argument is the feature type extended, which need not match the interface's name.
ZYLScriptStandIn(ZYLMOSewing, "SewSurface");
ZYLScriptStandIn(ZYLMOCloseSurface, "CloseSurface");
ZYLScriptStandIn(ZYLMOThickSurface, "ThickSurface");
