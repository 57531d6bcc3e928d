// What a dress-up build (chamfer, edge fillet) does with the error that
// ended it: the catch chain tested in order on the caught error (the
// part's input errors, the naming report's, the topology library's, the
// operator's input and internal errors, any other error of the platform).
// A normal build refreshes the feature (UpdateLightContextualFeature),
// makes or reuses its update error and raises that; a preview clears the
// build state's body and raises the error itself (or the fillet input
// error of a non-sharp edge). Operator errors first scan the objects for
// edges that are not sharp on the body they were picked on: the first
// makes a "PrtFilletInp1" fillet input error, each is marked sick on the
// update error. With iCheckUpToDate (the fillet), a preview ended by a
// topology error raises it only while every object is up to date, else
// the internal error "PrtInt1". Every branch writes a banner of stars,
// its title, the message and the stars again on the solid features'
// channel. Never returns; the error handed in is consumed.
#ifndef ZYLPrtDressUpErrors_h
#define ZYLPrtDressUpErrors_h

#include <functional>

#include "ZYLISpecObject.h"
#include "ZYLLists.h"

class ZYLError;
class ZYLSpecObject;

struct ZYLPrtDressUpTitles {
  const char* input;     // the part's input errors
  const char* report;    // the naming report's errors
  const char* topology;  // the topology library's internal errors
  const char* opInput;   // the operator's input errors
  const char* opInternal;
  const char* other;
};

[[noreturn]] void ZYLPrtAnalyseDressUpError(
    ZYLError* iError, ZYLSpecObject* iFeature, bool iNormal,
    const std::function<ZYLListVal<ZYLISpecObject_var>*()>& iObjects, const ZYLPrtDressUpTitles& iTitles,
    bool iCheckUpToDate);

#endif
