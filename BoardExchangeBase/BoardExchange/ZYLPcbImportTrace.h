// The board import's trace channels: "BOARDEXCHANGE0" (details: locale
// names, units, file names, decisions), "BOARDEXCHANGE1" and
// "BOARDEXCHANGE2" (entries and exits, errors), described
// "BOARDEXCHANGE<n> Trace ", written to "STDERR" through a buffer of 1024,
// each line flushed. A channel writes when ZYLTRACE names it (ZYLTrace.h).
#ifndef ZYLPcbImportTrace_h
#define ZYLPcbImportTrace_h

#include <string>

void ZYLPcbImportTrace(int iChannel, const std::string& iLine);

#endif
