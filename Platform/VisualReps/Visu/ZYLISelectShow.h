// The select/show request of an object in a viewer: GetSelectShowIID names
// the interface that answers it (a derived interface substituted by a
// workshop), SelectShow handles the request for a picked path and answers
// a status (0 when not handled).
#ifndef ZYLISelectShow_h
#define ZYLISelectShow_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLPathElement;

class ZYLISelectShow : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISelectShow);

 public:
  virtual IID GetSelectShowIID() = 0;
  virtual int SelectShow(ZYLPathElement* iPath) = 0;
};
ZYLDeclareHandler(ZYLISelectShow);

template <class T>
class TIEZYLISelectShow : public ZYLTie<ZYLISelectShow, T> {
 public:
  using ZYLTie<ZYLISelectShow, T>::ZYLTie;
  IID GetSelectShowIID() override { return this->Target()->GetSelectShowIID(); }
  int SelectShow(ZYLPathElement* iPath) override { return this->Target()->SelectShow(iPath); }
};

#endif
