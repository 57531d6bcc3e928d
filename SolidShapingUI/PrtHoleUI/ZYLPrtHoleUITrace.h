// The hole commands' trace channel "PRTHOLEUI" (made on first use, gone
// when the library unloads): a line break, "-> ", the operation and its
// class on entry; free text for the lines that carry data.
#ifndef ZYLPrtHoleUITrace_h
#define ZYLPrtHoleUITrace_h

class ZYLTrace;

ZYLTrace* GetPrtHoleUITrace();
void ZYLPrtHoleTrace(const char* iOperation, const char* iClass);
void ZYLPrtHoleTraceText(const char* iText);
int ZYLPrtHoleTraceIsOn();

#endif
