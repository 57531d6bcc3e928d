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

// Leaks in the library, not yet mended: none at present (an empty table).
[[maybe_unused]] const bool kInstalled = PoolLeakListener::Install(PoolLeakMode::Fail, {}, WarmUp);

}  // namespace
