/*
 * Fills the switch table on the first call of ZYLPrtSwitches, which a static initialiser here
 * makes at load; the table is a function-local static, so variables changed later go unseen.
 */
#include "ZYLPrtEnvironment.h"

#include "ZYLEnv.h"

namespace {

int Defined(const char* iName) { return ZYLGetEnvValue(iName, nullptr) == 0 ? 1 : 0; }

// Read when the library is loaded.
[[maybe_unused]] const ZYLPrtEnvironment& readAtLoad = ZYLPrtSwitches();

}  // namespace

const ZYLPrtEnvironment& ZYLPrtSwitches() {
  static const ZYLPrtEnvironment switches = {Defined("OFFSET_FROM_SURFACE"), Defined("FORCE_OLDSHAPE"),
                                             Defined("KEEP_EDGE"),           Defined("HOLE_THREAD"),
                                             Defined("MULTI_RSUR"),          Defined("THREAD_DEBUG_METHOD")};
  return switches;
}
