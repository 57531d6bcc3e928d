// The interface of formulas: an attribute valued by a formula holds it
// (ZYLSpecAttribute::SetFormula). It has no operation of its own; the typed
// reads are those of the implementation (ZYLSpecFormula).
#ifndef ZYLISpecFormula_h
#define ZYLISpecFormula_h

#include "ZYLDictionary.h"

class ZYLISpecFormula : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecFormula);
};
ZYLDeclareHandler(ZYLISpecFormula);

template <class T>
class TIEZYLISpecFormula : public ZYLTie<ZYLISpecFormula, T> {
 public:
  using ZYLTie<ZYLISpecFormula, T>::ZYLTie;
};

#endif
