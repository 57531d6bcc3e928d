// A constraint of the part (a dimension or a geometric constraint set on a
// feature's inputs and aggregated under it). GetCstType answers its kind,
// as the constraint's own code.
#ifndef ZYLICst_h
#define ZYLICst_h

#include "ZYLDictionary.h"

class ZYLICst : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICst);

 public:
  virtual int GetCstType() = 0;
};
ZYLDeclareHandler(ZYLICst);

template <class T>
class TIEZYLICst : public ZYLTie<ZYLICst, T> {
 public:
  using ZYLTie<ZYLICst, T>::ZYLTie;
  int GetCstType() override { return this->Target()->GetCstType(); }
};

#endif
