// The library's trace channel "SolidShapingUI" (made on the first call,
// gone when the library unloads), the entry and error lines every operation
// writes on it, and the environment switches read once at load (set when
// the variable is defined, whatever its value; ZYLPrtUIReadSwitches reads
// them again for tests).
#ifndef ZYLPrtUITrace_h
#define ZYLPrtUITrace_h

class ZYLTrace;

ZYLTrace* GetPrtUITrace();
// "Class::Operation" on entry; "ERROR in Class::Operation" in a handler.
void ZYLPrtUITraceEntry(const char* iClassOperation);
void ZYLPrtUITraceError(const char* iClassOperation);

struct ZYLPrtUISwitches {
  int _offsetFromSurface = 0;
  int _holeThread = 0;
  int _threadDebugMethod = 0;
  int _forceOldShape = 0;
  int _keepEdge = 0;
  int _multiRsur = 0;
};
const ZYLPrtUISwitches& ZYLPrtUIGetSwitches();
void ZYLPrtUIReadSwitches();

#endif
