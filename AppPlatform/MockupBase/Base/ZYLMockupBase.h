// Mock-up base services, headless. The reframes redraw the current
// window's viewer and are recorded for tests (ZYLMockupBaseRecord): how many
// of each were asked and the last object reframed on. GetPathElement
// answers a new path (count 1 for the caller) holding the object, or null
// for a null object. Failures: without a current window a reframe is only
// recorded.
#ifndef ZYLMockupBase_h
#define ZYLMockupBase_h

#include "ZYLBaseUnknown.h"

class ZYLPathElement;

void ReframeAllCSO();
void ReframeOnObject(ZYLBaseUnknown* iObject);
ZYLPathElement* GetPathElement(ZYLBaseUnknown* iObject);

// Test support.
struct ZYLMockupBaseRecord {
  int _reframeAllCSO = 0;
  int _reframeOnObject = 0;
  ZYLBaseUnknown_var _lastObject;
};
ZYLMockupBaseRecord& ZYLMockupBaseRecorded();
void ZYLMockupBaseReset();

#endif
