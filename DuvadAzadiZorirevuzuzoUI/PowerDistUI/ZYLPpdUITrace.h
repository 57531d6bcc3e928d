// The trace channels of the power distribution user interface: "PPDUI1"
// (construction, destruction), "PPDUI2" (callbacks), "PPDUI3". Made at the
// first use, they live to the end of the process.
#ifndef ZYLPpdUITrace_h
#define ZYLPpdUITrace_h

#include "ZYLTrace.h"

// Channel 1, 2 or 3 (any other number gives channel 3).
ZYLTrace& ZYLPpdUITrace(int iChannel);

#endif
