// Every test of this executable is checked for pooled objects left alive
// (ZYLPoolLeakListener.h). Leaks are reported, not failed, while some
// remain in the library (the count is in the run's "[ POOLED  ]" lines).
#include "ZYLPoolLeakListener.h"
#include "ZYLSubdParameters.h"

namespace {

// The subdivision parameters are made on first use and kept to the end
// (they hold a confusion limit vertex of their own).
void WarmUp() { GetParameters(); }

// Leaks in the library, not yet mended.
constexpr PoolLeakKnown kKnownLeaks[] = {
    {"StreamLyingOnTest.HostileLyingOnDataIsRefused",
     "a refused load leaves the intersection records already read on their concrete cells "
     "(ZYLCXStreamLyingOn.cpp:460, :776): the cells go with the container without DestroyCutting"},
};

[[maybe_unused]] const bool kInstalled = PoolLeakListener::Install(PoolLeakMode::Report, kKnownLeaks, WarmUp);

}  // namespace
