// Test support of the open-interface fake: what it owns right now and its
// last fixture error.
#ifndef ZYLUgOpenApiTesting_h
#define ZYLUgOpenApiTesting_h

#include <string>

// Faceted models plus allocations handed to the caller and not yet freed.
int ZYLUgFakeLiveObjects();
// The last fixture or script error ("FILE:LINE: reason"), empty when none.
const std::string& ZYLUgFakeLastError();

#endif
