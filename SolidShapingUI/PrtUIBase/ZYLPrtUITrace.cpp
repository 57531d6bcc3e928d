/*
 * Keeps one trace channel and one set of switches, both in function-local statics so that they
 * exist whenever first asked for, even during static initialisation. Lines are written only while
 * the channel is active, and a new read refills the switches in place.
 */
#include "ZYLPrtUITrace.h"

#include "ZYLEnv.h"
#include "ZYLTrace.h"

#include <memory>
#include <string>

namespace {

std::unique_ptr<ZYLTrace>& Channel() {
  static std::unique_ptr<ZYLTrace> channel;
  return channel;
}

ZYLPrtUISwitches& Switches() {
  static ZYLPrtUISwitches switches;
  return switches;
}

int Defined(const char* iName) {
  const char* value = nullptr;
  // Zero from the lookup means found; the text is ignored, so HOLE_THREAD=0 still gives 1.
  return ZYLGetEnvValue(iName, &value) == 0 ? 1 : 0;
}

// Initialising this does the load-time read; the comma expression only supplies a value to store.
[[maybe_unused]] const bool gSwitchesAtLoad = (ZYLPrtUIReadSwitches(), true);

}  // namespace

ZYLTrace* GetPrtUITrace() {
  if (!Channel()) Channel() = std::make_unique<ZYLTrace>("SolidShapingUI", "SolidShapingUI", 0, "STDERR", 1024);
  return Channel().get();
}

void ZYLPrtUITraceEntry(const char* iClassOperation) {
  ZYLTrace* trace = GetPrtUITrace();
  if (trace->IsActive()) trace->TraPutLN(iClassOperation);
}

void ZYLPrtUITraceError(const char* iClassOperation) {
  ZYLTrace* trace = GetPrtUITrace();
  if (trace->IsActive()) trace->TraPutLN((std::string("ERROR in ") + iClassOperation).c_str());
}

const ZYLPrtUISwitches& ZYLPrtUIGetSwitches() { return Switches(); }

void ZYLPrtUIReadSwitches() {
  ZYLPrtUISwitches& s = Switches();
  s._offsetFromSurface = Defined("OFFSET_FROM_SURFACE");
  s._holeThread = Defined("HOLE_THREAD");
  s._threadDebugMethod = Defined("THREAD_DEBUG_METHOD");
  s._forceOldShape = Defined("FORCE_OLDSHAPE");
  s._keepEdge = Defined("KEEP_EDGE");
  s._multiRsur = Defined("MULTI_RSUR");
}
