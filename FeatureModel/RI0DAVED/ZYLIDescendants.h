// The aggregated children of a feature (declared here, implemented by the
// platforms whose features aggregate others). In slot order:
// AddChild (the holder then keeps the child for as long as it holds it),
// InsertChild (at a 1-based position; past the end appends), ListChildren
// (the children that answer the interface named, in order, appended to a
// list the caller owns; a null name lists them all), RemoveChild (answers
// 1 when it was a child).
#ifndef ZYLIDescendants_h
#define ZYLIDescendants_h

#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"

class ZYLIDescendants : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDescendants);

 public:
  virtual void AddChild(const ZYLISpecObject_var& iChild) = 0;
  virtual void InsertChild(const ZYLISpecObject_var& iChild, int iPosition) = 0;
  virtual void ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren) = 0;
  virtual int RemoveChild(const ZYLISpecObject_var& iChild) = 0;
};
ZYLDeclareHandler(ZYLIDescendants);

template <class T>
class TIEZYLIDescendants : public ZYLTie<ZYLIDescendants, T> {
 public:
  using ZYLTie<ZYLIDescendants, T>::ZYLTie;
  void AddChild(const ZYLISpecObject_var& iChild) override { this->Target()->AddChild(iChild); }
  void InsertChild(const ZYLISpecObject_var& iChild, int iPosition) override {
    this->Target()->InsertChild(iChild, iPosition);
  }
  void ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren) override {
    this->Target()->ListChildren(iInterfaceName, oChildren);
  }
  int RemoveChild(const ZYLISpecObject_var& iChild) override { return this->Target()->RemoveChild(iChild); }
};

#endif
