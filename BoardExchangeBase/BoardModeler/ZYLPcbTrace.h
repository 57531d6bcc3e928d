// The board modeler's trace channels, shared by name by every source file
// of the library: "BOARDMODELER0" (object life), "BOARDMODELER1" (entry and
// exit of operations), "BOARDMODELER2" (details and errors), described
// "BOARDMODELER<n> Trace ", written to "STDERR" through a buffer of 1024,
// each line flushed. A channel writes when ZYLTRACE names it (ZYLTrace.h).
//
// ZYLPcbRun runs an operation's body as the library's operations run:
// "-> <class>::<operation>" on channel 1, the body inside a try block, then
// "<- <class>::<operation> RETURNS S_OK" (or E_FAIL, or the status in hex)
// on channel 1; an error raised inside is traced "<class>::<operation>
// ***ERROR***" (two blanks) on channel 2 and raised again.
#ifndef ZYLPcbTrace_h
#define ZYLPcbTrace_h

#include "ZYLBaseUnknown.h"

#include <string>

void ZYLPcbTraceLine(int iChannel, const std::string& iLine);
// The same on the channels "<iFamily>0" to "<iFamily>2" of another board
// library ("BOARDEXCHANGE").
void ZYLPcbTraceLineOf(const char* iFamily, int iChannel, const std::string& iLine);
// "S_OK", "E_FAIL", else "0x" and the status's eight hex digits.
std::string ZYLPcbStatusText(HRESULT iStatus);

template <class Body>
HRESULT ZYLPcbRun(const char* iWhere, Body&& iBody) {
  ZYLPcbTraceLine(1, std::string("-> ") + iWhere);
  try {
    const HRESULT status = iBody();
    ZYLPcbTraceLine(1, std::string("<- ") + iWhere + " RETURNS " + ZYLPcbStatusText(status));
    return status;
  } catch (...) {
    ZYLPcbTraceLine(2, std::string(iWhere) + "  ***ERROR***");
    throw;
  }
}

#endif
