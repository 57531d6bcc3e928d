// What the hole's classes share: the hole trace channel "PRTHOLE" (title
// "Part PRTHOLE", output "STDERR", buffer 1024, built on first use), the
// switch HOLE_THREAD read once at load (1 when defined), the raise of the
// library's errors with a class's source path, and small readers of a
// feature's attributes by name (unset or missing: empty handlers, the
// default integer). ZYLPrtHoleLineDirection: the direction a direction
// element gives: a line of its geometry (ZYLIMfGeom), or a straight edge of
// a solid (its curve made of lines; from its start to its end); false for
// anything else (a curved or closed edge, a plane).
#ifndef ZYLPrtHoleServices_h
#define ZYLPrtHoleServices_h

#include <cmath>
#include <cstdint>

#include "ZYLError.h"
#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"
#include "ZYLMathVector.h"
#include "ZYLPrtErrors.h"
#include "ZYLTrace.h"

class ZYLSpecObject;

ZYLTrace& ZYLPrtHoleTrace();
void ZYLPrtHoleTraceLine(const char* iLine);
bool ZYLPrtHoleThreadOn();

inline double ZYLPrtHolePi() { return std::acos(-1.0); }

template <class E>
[[noreturn]] void ZYLPrtHoleRaise(uint32_t iId, const char* iKey, const char* iSource, int iLine) {
  ZYLRaise(new E(iId, iKey, ZYLPrtErrorCatalog), iSource, iLine);
}

// The feature of an object (its implementation), or null.
ZYLSpecObject* ZYLPrtHoleSpec(ZYLBaseUnknown* iObject);
// An attribute's value read by name.
ZYLISpecObject_var ZYLPrtHoleFeature(ZYLSpecObject* iFeature, const char* iName);
int ZYLPrtHoleInteger(ZYLSpecObject* iFeature, const char* iName, int iDefault);
bool ZYLPrtHoleValued(ZYLSpecObject* iFeature, const char* iName);
// The stored value of a parameter (iDefault without one), and its setter.
double ZYLPrtHoleStored(const ZYLICkeParm_var& iParm, double iDefault = 0.0);
void ZYLPrtHoleStore(const ZYLICkeParm_var& iParm, double iValue);
bool ZYLPrtHoleLineDirection(const ZYLISpecObject_var& iElement, ZYLMathVector& oDirection);

#endif
