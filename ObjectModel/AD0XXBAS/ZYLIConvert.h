// The conversion interface of the object modeler: a converter bound to a
// late type (a file format) writes a document through Transcript. What the
// area carries (a path, a stream) is the converter's to say; failures are
// the converter's to report.
#ifndef ZYLIConvert_h
#define ZYLIConvert_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLIStorageInterfaces.h"

class ZYLDocument;

class ZYLIConvert : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIConvert);

 public:
  virtual void Transcript(ZYLDocument* iDocument, ZYLStreamArea* iArea) = 0;
};
ZYLDeclareHandler(ZYLIConvert);

template <class T>
class TIEZYLIConvert : public ZYLTie<ZYLIConvert, T> {
 public:
  using ZYLTie<ZYLIConvert, T>::ZYLTie;
  void Transcript(ZYLDocument* iDocument, ZYLStreamArea* iArea) override {
    this->Target()->Transcript(iDocument, iArea);
  }
};

#endif
