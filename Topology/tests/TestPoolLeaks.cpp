// Every test of this executable is checked for pooled objects left alive
// (ZYLPoolLeakListener.h): a test that leaves any fails, unless it is in
// a table of leaks the library cannot yet mend, each with why, given to
// Install.
#include "ZYLPoolLeakListener.h"
#include "ZYLSubdParameters.h"

namespace {

// The subdivision parameters are made on first use and kept to the end
// (they hold a confusion limit vertex of their own).
void WarmUp() { GetParameters(); }

// Leaks in the library, not yet mended.
const PoolLeakKnown kKnownLeaks[] = {
    {"PeerFailedBoolean.ACutOfConfusedCapsFreesItsBars",
     "the relimitation of the confused caps keeps one confusion-limit edge out of its loop; "
     "once the cut of the caps fails, nothing frees it and its two ends"},
};

[[maybe_unused]] const bool kInstalled = PoolLeakListener::Install(PoolLeakMode::Fail, kKnownLeaks, WarmUp);

}  // namespace
