// The part trace: the one trace channel "PartTrace" on which the part
// exchange writes its debug lines, and the writers of its lines.
//
// The current trace is a process-wide pointer (no lock: the exchange runs on
// one thread). GetPartTrace answers it, making one when there is none; that
// one belongs to this module (freed when a later one replaces it or at
// exit). A trace installed with SetPartTrace belongs to its installer,
// which deletes it and, when it is still current, installs none.
//
// Levels: 1 life cycle, 2 creation banners and file names, 3 write
// failures, 4 caught errors, names, warnings and counts, 6 coordinates.
// Lines are formatted only when the channel is on.
#ifndef ZYLPartTrace_h
#define ZYLPartTrace_h

class ZYLTrace;

// The current part trace; made (and made current) when there is none.
ZYLTrace* GetPartTrace();
// Makes the given trace current (null allowed); the previous one is
// neither deleted nor closed.
void SetPartTrace(ZYLTrace* iTrace);
// A new channel "PartTrace" ("*** PartTrace ***", mode 0, "STDERR", 1024),
// owned by the caller.
ZYLTrace* ZYLPartNewTrace();

// Writes a formatted line at a level when the part trace is on.
void ZYLPartTracePrint(int iLevel, const char* iFormat, ...) __attribute__((format(printf, 2, 3)));

#endif
