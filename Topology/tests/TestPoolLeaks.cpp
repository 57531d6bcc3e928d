// Every test of this executable is checked for pooled objects left alive
// (ZYLPoolLeakListener.h): a test that leaves any fails, unless it is in
// the table below of leaks the library cannot yet mend, each with why.
#include "ZYLPoolLeakListener.h"
#include "ZYLSubdParameters.h"

namespace {

// The subdivision parameters are made on first use and kept to the end
// (they hold a confusion limit vertex of their own).
void WarmUp() { GetParameters(); }

// Leaks in the library, not yet mended.
constexpr PoolLeakKnown kKnownLeaks[] = {
    // The intersection vertices a vertex record makes are held by the
    // concrete vertex alone; a load refused in a later record clears the
    // container (ZYLKRNContainer::Load), which deletes the cells in any
    // order without the cleaning a removal runs. Freeing the vertices there
    // is not sound: each still releases the face, use or domain it lies on
    // (held references), which the same clearing may have freed already.
    // It needs the load to free what the records made, in order, before
    // the container deletes its objects: a hook from the container's load
    // into the topology records, which it does not have.
    {"StreamLyingOnTest.HostileLyingOnDataIsRefused",
     "a load refused in a later record leaves the intersection vertices of a vertex record read whole "
     "before it on that vertex (ZYLKRNContainer::Load clears the container without cleaning the cells)"},
    {"StreamConfusedEdgeTest.MalformedConfusedEdgeEntriesAreRefused",
     "as above: the intersection vertices of a vertex read before the refused edge record stay on it"},
    // The same clearing closes a container: the records a stored confused
    // edge gives its cells (the edge pair, its limits and their vertices)
    // are held by the cells alone and stay in their pools.
    {"TopologyStreamSeeds.EachSeedLoads",
     "closing a container that holds a loaded confused edge deletes its cells without the cleaning a removal "
     "runs, so the records they hold stay"},
};

[[maybe_unused]] const bool kInstalled = PoolLeakListener::Install(PoolLeakMode::Fail, kKnownLeaks, WarmUp);

}  // namespace
