// The filter an object answers to say whether the navigation tree shows it
// under a given parent: IsVisible takes the navigation object of the parent
// node and answers 1 when the object is shown there, 0 when it is not. An
// object that does not answer the filter is shown or hidden by its parent
// alone.
#ifndef ZYLINavigateFilter_h
#define ZYLINavigateFilter_h

#include "ZYLDictionary.h"
#include "ZYLIStorageInterfaces.h"

class ZYLINavigateFilter : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLINavigateFilter);

 public:
  virtual int IsVisible(const ZYLINavigateObject_var& iParent) = 0;
};
ZYLDeclareHandler(ZYLINavigateFilter);

template <class T>
class TIEZYLINavigateFilter : public ZYLTie<ZYLINavigateFilter, T> {
 public:
  using ZYLTie<ZYLINavigateFilter, T>::ZYLTie;
  int IsVisible(const ZYLINavigateObject_var& iParent) override { return this->Target()->IsVisible(iParent); }
};

#endif
