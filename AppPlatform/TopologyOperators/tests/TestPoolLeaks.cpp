// Every test of this executable is checked for pooled objects left alive
// (ZYLPoolLeakListener.h): a test that leaves any fails.
#include "ZYLPoolLeakListener.h"
#include "ZYLSubdParameters.h"

namespace {

// The subdivision parameters are made on first use and kept to the end
// (they hold a confusion limit vertex of their own).
void WarmUp() { GetParameters(); }

[[maybe_unused]] const bool kInstalled = PoolLeakListener::Install(PoolLeakMode::Fail, {}, WarmUp);

}  // namespace
