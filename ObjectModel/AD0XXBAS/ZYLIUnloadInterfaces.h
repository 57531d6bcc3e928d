// Interfaces of unloading: a container unloads what it holds; objects that
// point into it let go of what they point at first.
#ifndef ZYLIUnloadInterfaces_h
#define ZYLIUnloadInterfaces_h

#include "ZYLDictionary.h"

// Unloads an object from memory.
class ZYLIUnload : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUnload);

 public:
  virtual HRESULT Unload() = 0;
};
ZYLDeclareHandler(ZYLIUnload);
template <class T>
class TIEZYLIUnload : public ZYLTie<ZYLIUnload, T> {
 public:
  using ZYLTie<ZYLIUnload, T>::ZYLTie;
  HRESULT Unload() override { return this->Target()->Unload(); }
};

// The holder of a link lets go of the pointed object.
class ZYLIUntie : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUntie);

 public:
  virtual HRESULT Untie(const ZYLBaseUnknown_var& iPointed) = 0;
};
ZYLDeclareHandler(ZYLIUntie);
template <class T>
class TIEZYLIUntie : public ZYLTie<ZYLIUntie, T> {
 public:
  using ZYLTie<ZYLIUntie, T>::ZYLTie;
  HRESULT Untie(const ZYLBaseUnknown_var& iPointed) override { return this->Target()->Untie(iPointed); }
};

// The objects that point to an object.
class ZYLIPointingObjects : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPointingObjects);

 public:
  // Appends the pointing objects to oList.
  virtual HRESULT ListPointingObjects(ZYLListValZYLBaseUnknown_var& oList) = 0;
};
ZYLDeclareHandler(ZYLIPointingObjects);
template <class T>
class TIEZYLIPointingObjects : public ZYLTie<ZYLIPointingObjects, T> {
 public:
  using ZYLTie<ZYLIPointingObjects, T>::ZYLTie;
  HRESULT ListPointingObjects(ZYLListValZYLBaseUnknown_var& oList) override {
    return this->Target()->ListPointingObjects(oList);
  }
};

#endif
