// Test support of the open-interface fake: what it owns right now, how often
// the session was ended, and its last fixture error.
#ifndef ZYLUgOpenApiTesting_h
#define ZYLUgOpenApiTesting_h

#include <string>

// Faceted models plus allocations handed to the caller and not yet freed.
int ZYLUgFakeLiveObjects();
// Calls of UF_terminate since the process started.
int ZYLUgFakeTerminations();
// The last fixture or script error ("FILE:LINE: reason"), empty when none.
const std::string& ZYLUgFakeLastError();

#endif
