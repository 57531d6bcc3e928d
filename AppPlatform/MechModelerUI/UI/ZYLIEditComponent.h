// The components a feature is edited through (the sketches of a profile):
// GetComponent answers a new list the caller owns.
#ifndef ZYLIEditComponent_h
#define ZYLIEditComponent_h

#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"

class ZYLIEditComponent : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIEditComponent);

 public:
  virtual ZYLListValZYLBaseUnknown_var* GetComponent() = 0;
};
ZYLDeclareHandler(ZYLIEditComponent);

template <class T>
class TIEZYLIEditComponent : public ZYLTie<ZYLIEditComponent, T> {
 public:
  using ZYLTie<ZYLIEditComponent, T>::ZYLTie;
  ZYLListValZYLBaseUnknown_var* GetComponent() override { return this->Target()->GetComponent(); }
};

#endif
