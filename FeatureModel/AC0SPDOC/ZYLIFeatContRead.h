// What a feature container of a derived kind does once its content was
// read back: the container stream (ZYLSpecContStream::UnStream) asks the
// container for this interface after a successful read, the container back
// in its normal state, and calls it once; a container that does not answer
// it keeps what it read as it is. Such a container brings there what it
// read to the layout it writes itself (the layout of an older document, for
// one). Nothing is recorded for undo then: no transaction of the container
// is open while it is read.
#ifndef ZYLIFeatContRead_h
#define ZYLIFeatContRead_h

#include "ZYLDictionary.h"

class ZYLIFeatContRead : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIFeatContRead);

 public:
  virtual void ContentRead() = 0;
};
ZYLDeclareHandler(ZYLIFeatContRead);

template <class T>
class TIEZYLIFeatContRead : public ZYLTie<ZYLIFeatContRead, T> {
 public:
  using ZYLTie<ZYLIFeatContRead, T>::ZYLTie;
  void ContentRead() override { this->Target()->ContentRead(); }
};

#endif
