// The trace channels of the power distribution utilities: "POWERDISTUtils1"
// (construction, destruction, entries of the conduit and of the project's
// node and branch operations), "POWERDISTUtils2" (other entries, steps,
// caught errors), "POWERDISTUtils3". Made at the first use, they live to the
// end of the process. Lines carry a level: 3 marks unusual situations.
#ifndef ZYLPpdUtilsTrace_h
#define ZYLPpdUtilsTrace_h

#include "ZYLTrace.h"

// Channel 1, 2 or 3 (any other number gives channel 3).
ZYLTrace& ZYLPpdUtilsTrace(int iChannel);

#endif
