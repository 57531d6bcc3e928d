// The board context of product and part documents: ZYLIPCBProduct, added
// to the document types "ZYLProduct" and "ZYLPart" by the extension
// ZYLPCBProductExt, and the context of the document in the current window
// (GetCurrentContextPtr, made on first demand; null without current editor
// or for a document of another type). One context per document; see
// ZYLPCBContext.h for its lifetime.
#ifndef ZYLPCBProductExt_h
#define ZYLPCBProductExt_h

#include "ZYLDictionary.h"
#include "ZYLPCBContext.h"
#include "ZYLScripting.h"

class ZYLIPCBProduct : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPCBProduct);

 public:
  virtual ZYLPCBContext* GetContextPtr() = 0;
  virtual void CreateContext() = 0;
};
ZYLDeclareHandler(ZYLIPCBProduct);

template <class T>
class TIEZYLIPCBProduct : public ZYLTie<ZYLIPCBProduct, T> {
 public:
  using ZYLTie<ZYLIPCBProduct, T>::ZYLTie;
  ZYLPCBContext* GetContextPtr() override { return this->Target()->GetContextPtr(); }
  void CreateContext() override { this->Target()->CreateContext(); }
};

class ZYLPCBProductExt : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  ZYLPCBProductExt() = default;
  ~ZYLPCBProductExt() override { _context = nullptr; }
  ZYLPCBProductExt(const ZYLPCBProductExt&) = delete;
  ZYLPCBProductExt& operator=(const ZYLPCBProductExt&) = delete;

  ZYLPCBContext* GetContextPtr() { return _context; }
  void CreateContext();

  static ZYLPCBContext* GetCurrentContextPtr();

 private:
  ZYLPCBContext* _context = nullptr;  // held by the process (see ZYLPCBContext.h)
};

#endif
