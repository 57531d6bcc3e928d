// Every test of this executable is checked for pooled objects left alive
// (ZYLPoolLeakListener.h). A test whose leak is in the library and not yet
// mended is listed below with where and why; it fails once the leak is gone,
// until it is taken out of the list.
#include "ZYLPoolLeakListener.h"

namespace {

[[maybe_unused]] const bool kInstalled = PoolLeakListener::Install({});

}  // namespace
