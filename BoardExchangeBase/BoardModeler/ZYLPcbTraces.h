// The trace channels of the board libraries, made when the library that
// uses them is loaded: "BOARDMODELER0" to "BOARDMODELER2" (board modeler)
// and "BOARDEXCHANGE0" to "BOARDEXCHANGE2" (board exchange), each described
// by its name and " Trace ", mode 0, written to "STDERR" through a
// 1024-byte buffer. A channel writes only when ZYLTRACE names it.
#ifndef ZYLPcbTraces_h
#define ZYLPcbTraces_h

#include "ZYLTrace.h"

// iChannel 0 to 2 (another value: channel 2): the channels of
// ZYLPcbTrace.h, one set for the whole library.
ZYLTrace& ZYLBoardModelerTrace(int iChannel);
// One line on a board modeler channel.
void ZYLBoardModelerTraceLine(int iChannel, const char* iText);

#endif
