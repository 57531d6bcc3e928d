// A constraint of the part (a dimension or a geometric constraint set on a
// feature's inputs and aggregated under it). GetCstType answers its kind,
// as the constraint's own code; GetCstMode the text of its mode
// ("CstAttr_Mode_Constrained" for an assembly constraint that constrains),
// empty for a constraint that has none.
#ifndef ZYLICst_h
#define ZYLICst_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLICst : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICst);

 public:
  virtual int GetCstType() = 0;
  virtual ZYLUnicodeString GetCstMode() { return ZYLUnicodeString(); }
};
ZYLDeclareHandler(ZYLICst);

template <class T>
class TIEZYLICst : public ZYLTie<ZYLICst, T> {
 public:
  using ZYLTie<ZYLICst, T>::ZYLTie;
  int GetCstType() override { return this->Target()->GetCstType(); }
  ZYLUnicodeString GetCstMode() override {
    if constexpr (requires(T* t) { t->GetCstMode(); })
      return this->Target()->GetCstMode();
    else
      return ZYLUnicodeString();
  }
};

#endif
