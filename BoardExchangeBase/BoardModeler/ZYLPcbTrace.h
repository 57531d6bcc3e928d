// The board modeler's trace channels, shared by name by every source file
// of the library: "BOARDMODELER0" (object life), "BOARDMODELER1" (entry and
// exit of operations), "BOARDMODELER2" (details and errors), described
// "BOARDMODELER<n> Trace ", written to "STDERR" through a buffer of 1024,
// each line flushed. A channel writes when ZYLTRACE names it (ZYLTrace.h).
//
// ZYLPcbRunVoid: the same for an operation without status.
// ZYLPcbRun runs an operation's body as the library's operations run:
// "-> <class>::<operation>" on channel 1, the body inside a try block, then
// "<- <class>::<operation> RETURNS S_OK" (or E_FAIL, or the status in hex)
// on channel 1; an error raised inside is traced "<class>::<operation>
// ***ERROR***" (two blanks) on channel 2 and raised again.
#ifndef ZYLPcbTrace_h
#define ZYLPcbTrace_h

#include "ZYLBaseUnknown.h"

#include <string>

class ZYLTrace;

// Channel iChannel (0 to 2; another value: channel 2), made on first use.
ZYLTrace& ZYLPcbTraceChannel(int iChannel);
// The same for the channels "<iFamily>0" to "<iFamily>2" of another board
// library ("BOARDEXCHANGE").
ZYLTrace& ZYLPcbTraceChannelOf(const char* iFamily, int iChannel);
// One line on a channel, flushed.
void ZYLPcbTraceLine(int iChannel, const std::string& iLine);
// The same on the channels "<iFamily>0" to "<iFamily>2" of another board
// library ("BOARDEXCHANGE").
void ZYLPcbTraceLineOf(const char* iFamily, int iChannel, const std::string& iLine);
// "S_OK", "E_FAIL", else "0x" and the status's eight hex digits.
std::string ZYLPcbStatusText(HRESULT iStatus);

// Whether channel iChannel writes (the lines are only built then).
bool ZYLPcbTraceActive(int iChannel);

template <class Body>
HRESULT ZYLPcbRun(const char* iWhere, Body&& iBody) {
  const bool entries = ZYLPcbTraceActive(1);
  if (entries) ZYLPcbTraceLine(1, std::string("-> ") + iWhere);
  try {
    const HRESULT status = iBody();
    if (entries) ZYLPcbTraceLine(1, std::string("<- ") + iWhere + " RETURNS " + ZYLPcbStatusText(status));
    return status;
  } catch (...) {
    ZYLPcbTraceLine(2, std::string(iWhere) + "  ***ERROR***");
    throw;
  }
}

// The same for an operation that reports no status: its exit is traced
// "<- <class>::<operation>".
template <class Body>
void ZYLPcbRunVoid(const char* iWhere, Body&& iBody) {
  const bool entries = ZYLPcbTraceActive(1);
  if (entries) ZYLPcbTraceLine(1, std::string("-> ") + iWhere);
  try {
    iBody();
    if (entries) ZYLPcbTraceLine(1, std::string("<- ") + iWhere);
  } catch (...) {
    ZYLPcbTraceLine(2, std::string(iWhere) + "  ***ERROR***");
    throw;
  }
}

#endif
