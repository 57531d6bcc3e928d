// Slave geometry (ZYLISlaveGeometry): a feature whose geometry repeats
// that of another feature, its master (a copy kept linked, an element
// seen through another one). GetMaster answers that feature (empty when it
// has lost it). No feature of the modeler answers it by itself; the
// features that are slaves bind it. ZYLMfMasterOrSelf: the feature, or its
// master when it is slave geometry that has one.
// Failures: none.
#ifndef ZYLISlaveGeometry_h
#define ZYLISlaveGeometry_h

#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"

class ZYLISlaveGeometry : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISlaveGeometry);

 public:
  virtual ZYLISpecObject_var GetMaster() = 0;
};
ZYLDeclareHandler(ZYLISlaveGeometry);

inline ZYLISpecObject_var ZYLMfMasterOrSelf(const ZYLISpecObject_var& iFeature) {
  ZYLISlaveGeometry_var slave = iFeature ? ZYLISlaveGeometry_var(iFeature.Get()) : ZYLISlaveGeometry_var();
  ZYLISpecObject_var master = slave ? slave->GetMaster() : ZYLISpecObject_var();
  return master ? master : iFeature;
}

template <class T>
class TIEZYLISlaveGeometry : public ZYLTie<ZYLISlaveGeometry, T> {
 public:
  using ZYLTie<ZYLISlaveGeometry, T>::ZYLTie;
  ZYLISpecObject_var GetMaster() override { return this->Target()->GetMaster(); }
};

#endif
