// The update of one feature as a command step: Run brings the feature up to
// date and answers null, or the error its update raised or recorded on the
// feature (for a recorded one, a plain error of its identifier, key and
// catalog; the caller's to release). Objects thrown that are not
// errors pass through.
#ifndef ZYLPrtUpdateCom_h
#define ZYLPrtUpdateCom_h

#include "ZYLError.h"
#include "ZYLISpecObject.h"

class ZYLPrtUpdateCom {
 public:
  explicit ZYLPrtUpdateCom(const ZYLISpecObject_var& iFeature) : _feature(iFeature) {}
  ZYLError* Run();

 private:
  ZYLISpecObject_var _feature;
};

#endif
