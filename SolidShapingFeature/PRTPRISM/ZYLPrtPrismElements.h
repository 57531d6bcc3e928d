// Two answers of pads and pockets (late type "Prism") about their result:
//   ZYLPrtPrismPatt (ZYLIPrtToPattern): a pattern needs a build of its own
//     when either limit goes up to an element or the profile has an open
//     contour (the result then depends on the solid met); any pad or
//     pocket may be taken by a user pattern.
//   ZYLPrtPrismSpecElt (ZYLISpecificElement): the inputs standing for the
//     report keys of the build: MfKeyExtrudedFrom (known, nothing
//     appended), MfKeyTop and MfKeyBottom (the first or second limit's
//     element when that limit goes up to a plane or a surface).
// No data; errors of the feature's operations pass through.
#ifndef ZYLPrtPrismElements_h
#define ZYLPrtPrismElements_h

#include <string>

#include "ZYLISpecObject.h"

class ZYLPrtPrismPatt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int SpecificPatternNecessity();
  int ValidForUserPattern();
};

class ZYLPrtPrismSpecElt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void GetSpecificElement(const std::string& iKey, ZYLListVal<ZYLISpecObject_var>& ioElements, int& oFound);
};

#endif
