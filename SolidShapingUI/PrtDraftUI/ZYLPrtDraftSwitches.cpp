/*
 * Keeps the reflect-line switch and the trace channel in function-local statics, so each exists by
 * its first use, even while other statics initialise.
 */
#include "ZYLPrtDraftSwitches.h"

#include <memory>

#include "ZYLEnv.h"
#include "ZYLTrace.h"

namespace {

int& Switch() {
  static int reflectLine = 0;
  return reflectLine;
}

std::unique_ptr<ZYLTrace>& Channel() {
  static std::unique_ptr<ZYLTrace> channel;
  return channel;
}

// The comma expression runs the environment read at load; the bool only gives it a place to
// happen.
[[maybe_unused]] const bool gSwitchAtLoad = (ZYLPrtDraftReadSwitch(), true);

}  // namespace

int ZYLPrtDraftReflectLineSwitch() { return Switch(); }

void ZYLPrtDraftReadSwitch() { Switch() = ZYLGetEnvValue("DRAFT_REFLECTLINE", nullptr) == 0 ? 1 : 0; }

ZYLTrace* GetPrtDraftUITrace() {
  if (!Channel()) Channel() = std::make_unique<ZYLTrace>("PRTDRAFTUI", "Part PRTDRAFTUI", 0, "STDERR", 1024);
  return Channel().get();
}

void ZYLPrtDraftUITraceLine(const char* iLine) {
  ZYLTrace* trace = GetPrtDraftUITrace();
  if (trace->IsActive()) trace->TraPutLN(iLine);
}
