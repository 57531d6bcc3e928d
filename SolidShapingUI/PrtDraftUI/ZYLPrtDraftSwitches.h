// What the draft commands share: the reflect-line switch, 1 when the
// environment variable DRAFT_REFLECTLINE is defined (whatever its value)
// when the library loads, else 0, never changed afterwards (tests read it
// again with ZYLPrtDraftReadSwitch); and the draft axis's own trace channel
// "PRTDRAFTUI" (title "Part PRTDRAFTUI", standard error, made on first use,
// gone when the library unloads).
#ifndef ZYLPrtDraftSwitches_h
#define ZYLPrtDraftSwitches_h

class ZYLTrace;

int ZYLPrtDraftReflectLineSwitch();
void ZYLPrtDraftReadSwitch();
ZYLTrace* GetPrtDraftUITrace();
// "Class::Operation" (or any line) on the "PRTDRAFTUI" channel.
void ZYLPrtDraftUITraceLine(const char* iLine);

#endif
