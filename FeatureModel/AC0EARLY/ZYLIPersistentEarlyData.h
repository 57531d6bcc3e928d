// The interface of the factories of compact data blocks: CreateData makes an
// empty block of the factory's block class (the caller's). Factories derive
// from ZYLEarlyDataFactory, to which the interface is bound.
#ifndef ZYLIPersistentEarlyData_h
#define ZYLIPersistentEarlyData_h

#include "ZYLDictionary.h"

class ZYLEarlyData;

class ZYLIPersistentEarlyData : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPersistentEarlyData);

 public:
  virtual ZYLEarlyData* CreateData() = 0;
};
ZYLDeclareHandler(ZYLIPersistentEarlyData);

template <class T>
class TIEZYLIPersistentEarlyData : public ZYLTie<ZYLIPersistentEarlyData, T> {
 public:
  using ZYLTie<ZYLIPersistentEarlyData, T>::ZYLTie;
  ZYLEarlyData* CreateData() override { return this->Target()->CreateData(); }
};

#endif
