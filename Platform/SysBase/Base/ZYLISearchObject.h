// The search of an object that stands for another one (a path element, a
// selection entry, a scripting object) for an object that answers an
// interface: the object found is not necessarily the searched object
// itself (for example the feature behind a path).
//
// Lifetime: the object found is handed out with one reference for the
// caller. Failures: E_NOINTERFACE when no object answering the interface is
// found (the out pointer is null), E_INVALIDARG for a null out pointer.
#ifndef ZYLISearchObject_h
#define ZYLISearchObject_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLISearchObject : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISearchObject);

 public:
  virtual HRESULT SearchObject(const IID& iIID, void** oObject) = 0;
};
ZYLDeclareHandler(ZYLISearchObject);

template <class T>
class TIEZYLISearchObject : public ZYLTie<ZYLISearchObject, T> {
 public:
  using ZYLTie<ZYLISearchObject, T>::ZYLTie;
  HRESULT SearchObject(const IID& iIID, void** oObject) override { return this->Target()->SearchObject(iIID, oObject); }
};

// The object answering iIID that iObject stands for: iObject itself when it
// answers, else what its ZYLISearchObject finds; a new reference, or null.
ZYLBaseUnknown* ZYLSearchForInterface(ZYLBaseUnknown* iObject, const IID& iIID);

#endif
