// Test support of the toolkit fake: what it owns right now and its last
// fixture error.
#ifndef ZYLProToolkitTesting_h
#define ZYLProToolkitTesting_h

#include <string>

// Arrays and data handed out and not yet released (tessellations, layer
// items, coordinate-system data, caller-owned arrays).
int ZYLProFakeLiveObjects();
// The last fixture or script error ("FILE:LINE: reason"), empty when none.
const std::string& ZYLProFakeLastError();

#endif
