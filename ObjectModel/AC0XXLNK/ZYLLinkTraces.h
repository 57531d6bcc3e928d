// The trace channels of the links between documents, made on first use:
// "OMLNKDebug" (steps of the symbolic links, to the standard output),
// "LinkDataError" (link errors, to the error stream) and "SetCounters"
// (the report of the counters' re-synchronisation, to the error stream).
#ifndef ZYLLinkTraces_h
#define ZYLLinkTraces_h

class ZYLTrace;

ZYLTrace* ZYLLinkDebugTrace();
ZYLTrace* ZYLLinkDataErrorTrace();
ZYLTrace* ZYLSetCountersTrace();

#endif
