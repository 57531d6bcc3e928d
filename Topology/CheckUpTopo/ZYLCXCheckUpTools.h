// What every check-up of the concrete topology shares: the visit head
// (each object once per reporter, and the "Touched" finding), the
// active-body head of the domains, the texts of numbers, orientations and
// sides, the resolution and infinite of the checked objects' factory, and
// the guarded read that turns a platform error into a missing value.
//
// Layout: free functions and one template; no state of their own (the
// references to the objects being checked are static members of the body,
// shell and volume classes).
// Lifetime: the strings and arrays they build belong to the caller.
// Failures: ZYLCXCheckUpRead swallows platform errors (ZYLErrorException)
// only; any other exception passes through.
#ifndef ZYLCXCheckUpTools_h
#define ZYLCXCheckUpTools_h

#include <utility>

#include "ZYLError.h"
#include "ZYLUnicodeString.h"

class ZYLCX_CHECKUP;
class ZYLCXDomain;
class ZYLCXTopology;
class ZYLKRNObject;
class ZYLBaseUnknown;
class ZYLCurve;
class ZYLGeometricObject;

// False when object was already visited by this check-up; else marks it
// and, when it is touched, reports it (pot-de-vin 3, "Topology" /
// "Touched").
bool ZYLCXCheckUpHead(ZYLCXTopology* object, ZYLCX_CHECKUP* reporter);
// Compares the domain's active body with the active body under check-up
// (nothing when there is none).
void ZYLCXActiveBodyHead(ZYLCXDomain* domain, ZYLCX_CHECKUP* reporter);

// The resolution and the infinite of the geometric factory of the checked
// objects (one per process here).
double ZYLCXCheckUpResolution();
double ZYLCXCheckUpInfinite();

// "%g" of a number; "+", "-", "?" of an orientation; "Left", "Right",
// "Unknown" of a side.
ZYLUnicodeString ZYLCXCheckUpNumber(double value);
ZYLUnicodeString ZYLCXCheckUpOrientation(int orientation);
ZYLUnicodeString ZYLCXCheckUpSide(int side);

// max(1, |low|, |high|) of the curve's parameter limits, the scale of a
// parameter difference: 1 without a curve or when its limits cannot be
// read; an end that is not finite is passed over.
double ZYLCXCheckUpParamScale(const ZYLCurve* curve);

// The modeler object of a geometry (null stays null).
const ZYLKRNObject* ZYLCXCheckUpObject(const ZYLBaseUnknown* geometry);
// The same for an object of this library's geometry, which is its own
// modeler object: no search through the classes of the object.
const ZYLKRNObject* ZYLCXCheckUpObject(const ZYLGeometricObject* geometry);

// Runs read; false when it raised a platform error (flushed).
template <class Read>
bool ZYLCXCheckUpRead(Read&& read) {
  try {
    std::forward<Read>(read)();
    return true;
  } catch (ZYLErrorException&) {
    return false;
  }
}

#endif
