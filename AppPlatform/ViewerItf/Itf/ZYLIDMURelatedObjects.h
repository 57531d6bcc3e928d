// The objects of the viewer that are related to others (an annotation to
// the parts it points at, a group to its members): their roots and their
// leaves. Each call answers a new list that the caller deletes, or null.
// Failures: none; an object without relations answers null or empty lists.
#ifndef ZYLIDMURelatedObjects_h
#define ZYLIDMURelatedObjects_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLLists.h"

class ZYLIDMURelatedObjects : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDMURelatedObjects);

 public:
  virtual ZYLListValZYLBaseUnknown_var* GetRoots() = 0;
  virtual ZYLListValZYLBaseUnknown_var* GetLeaves() = 0;
};
ZYLDeclareHandler(ZYLIDMURelatedObjects);

template <class T>
class TIEZYLIDMURelatedObjects : public ZYLTie<ZYLIDMURelatedObjects, T> {
 public:
  using ZYLTie<ZYLIDMURelatedObjects, T>::ZYLTie;
  ZYLListValZYLBaseUnknown_var* GetRoots() override { return this->Target()->GetRoots(); }
  ZYLListValZYLBaseUnknown_var* GetLeaves() override { return this->Target()->GetLeaves(); }
};

#endif
