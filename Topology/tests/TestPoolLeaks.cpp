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
     "a load refused in a later record leaves the intersection vertices of a vertex record read whole "
     "before it on that vertex (ZYLKRNContainer.cpp:407, Clear of the loaded cells)"},
    {"StreamConfusedEdgeTest.MalformedConfusedEdgeEntriesAreRefused",
     "as above: the intersection vertices of a vertex read before the refused edge record stay on it"},
};

[[maybe_unused]] const bool kInstalled = PoolLeakListener::Install(PoolLeakMode::Report, kKnownLeaks, WarmUp);

}  // namespace
