// A list of objects held by reference: the list interface ZYLIUnknownList
// and its implementation ZYLIUnknownListImpl.
//
// Layout: the objects in order, positions from 0. Add (position, object)
// inserts the object before the one at position (at the end for a position
// past it, or -1) and adds a reference to it; Remove (position) releases
// it; Item (position) answers a new reference (the caller releases it).
// Lifetime: the list is a counted object (new: count 1, owned by its
// creator); it releases every object it holds when it dies.
// Failures: E_INVALIDARG for a null object or out pointer, a position out
// of range for Remove and Item (the out pointer is then null).
#ifndef ZYLIUnknownList_h
#define ZYLIUnknownList_h

#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLIUnknownList : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUnknownList);

 public:
  virtual HRESULT Count(int32_t* oCount) = 0;
  virtual HRESULT Add(int32_t iPosition, ZYLBaseUnknown* iObject) = 0;
  virtual HRESULT Remove(int32_t iPosition) = 0;
  virtual HRESULT Item(int32_t iPosition, ZYLBaseUnknown** oObject) = 0;
};
ZYLDeclareHandler(ZYLIUnknownList);

template <class T>
class TIEZYLIUnknownList : public ZYLTie<ZYLIUnknownList, T> {
 public:
  using ZYLTie<ZYLIUnknownList, T>::ZYLTie;
  HRESULT Count(int32_t* oCount) override { return this->Target()->Count(oCount); }
  HRESULT Add(int32_t iPosition, ZYLBaseUnknown* iObject) override { return this->Target()->Add(iPosition, iObject); }
  HRESULT Remove(int32_t iPosition) override { return this->Target()->Remove(iPosition); }
  HRESULT Item(int32_t iPosition, ZYLBaseUnknown** oObject) override { return this->Target()->Item(iPosition, oObject); }
};

class ZYLIUnknownListImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLIUnknownListImpl();
  ~ZYLIUnknownListImpl() override;
  ZYLIUnknownListImpl(const ZYLIUnknownListImpl&) = delete;
  ZYLIUnknownListImpl& operator=(const ZYLIUnknownListImpl&) = delete;

  HRESULT Count(int32_t* oCount);
  HRESULT Add(int32_t iPosition, ZYLBaseUnknown* iObject);
  HRESULT Remove(int32_t iPosition);
  HRESULT Item(int32_t iPosition, ZYLBaseUnknown** oObject);

 private:
  std::vector<ZYLBaseUnknown*> _objects;
};

#endif
