// An interface of the session implemented outside this system, called only
// while the environment variable VERELE is set: the session calls the first
// operation when it makes its roll environment, the feature document gives
// a document to the second after saving and loading it. Nothing in this
// system answers it.
#ifndef ZYLIVerele_h
#define ZYLIVerele_h

#include "ZYLDictionary.h"

class ZYLDocument;

class ZYLIVerele : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIVerele);

 public:
  virtual HRESULT StartRollEnvironment() = 0;
  virtual HRESULT TakeDocument(ZYLDocument* iDocument) = 0;
};
ZYLDeclareHandler(ZYLIVerele);

#endif
