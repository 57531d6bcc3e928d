// The trace channel of the solid features ("SolidShapingFeat"): every
// operation writes its entry line ("Class::Operation") to it; it prints
// only when switched on (ZYLTRACE). Made on the first request, kept until
// the library is unloaded. User-interface thread only.
#ifndef ZYLPrtTrace_h
#define ZYLPrtTrace_h

#include "ZYLTrace.h"

ZYLTrace& ZYLPrtTrace();
// The same channel under the name the feature classes know it by.
inline ZYLTrace& GetSolidShapingFeatTrace() { return ZYLPrtTrace(); }

#endif
