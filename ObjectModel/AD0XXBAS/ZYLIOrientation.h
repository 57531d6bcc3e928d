// The orientation of an object with respect to a body (an empty handler:
// the object's own). GetOrientation answers +1 or -1 (0 when the object
// has none); it may raise a ZYLError, which callers catch. The body is
// passed as a base object: the object modeler knows no topology.
#ifndef ZYLIOrientation_h
#define ZYLIOrientation_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLIOrientation : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIOrientation);

 public:
  virtual int GetOrientation(const ZYLBaseUnknown_var& iBody) = 0;
};
ZYLDeclareHandler(ZYLIOrientation);

template <class T>
class TIEZYLIOrientation : public ZYLTie<ZYLIOrientation, T> {
 public:
  using ZYLTie<ZYLIOrientation, T>::ZYLTie;
  int GetOrientation(const ZYLBaseUnknown_var& iBody) override { return this->Target()->GetOrientation(iBody); }
};

#endif
