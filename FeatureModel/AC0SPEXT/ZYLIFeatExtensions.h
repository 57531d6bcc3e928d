// The interfaces of feature extensions: extension features are features of
// an extension type (the catalog type "FeatExt" or a type derived from it)
// that live in an applicative container of the extended feature's document
// and point back to the feature through their attribute "_ExtensionOf".
//
// ZYLIExtendable    every feature: activates (creates) an extension of it;
// ZYLIExtension     every extension feature;
// ZYLIExtensionFactory  every feature container: makes extension types.
// Only activation and the factory do real work; the other operations answer
// the fixed statuses their implementations document. Interfaces handed out
// carry one reference for the caller.
#ifndef ZYLIFeatExtensions_h
#define ZYLIFeatExtensions_h

#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLIExtendable : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExtendable);

 public:
  virtual HRESULT ActivateExtension(const char* iExtensionType, const char* iStreamId, int iFlag) = 0;
  virtual HRESULT DeactivateExtension(const char* iExtensionType, int iFlag) = 0;
  virtual HRESULT IsExtensionActive(const char* iExtensionType, const char* iStreamId) = 0;
  virtual HRESULT QueryTopExtension(const IID& iIID, void** oObject) = 0;
  virtual HRESULT QueryAllExtensions(const IID& iIID, ZYLListValZYLBaseUnknown_var** oList) = 0;
};
ZYLDeclareHandler(ZYLIExtendable);

template <class T>
class TIEZYLIExtendable : public ZYLTie<ZYLIExtendable, T> {
 public:
  using ZYLTie<ZYLIExtendable, T>::ZYLTie;
  HRESULT ActivateExtension(const char* e, const char* s, int f) override {
    return this->Target()->ActivateExtension(e, s, f);
  }
  HRESULT DeactivateExtension(const char* e, int f) override { return this->Target()->DeactivateExtension(e, f); }
  HRESULT IsExtensionActive(const char* e, const char* s) override { return this->Target()->IsExtensionActive(e, s); }
  HRESULT QueryTopExtension(const IID& i, void** o) override { return this->Target()->QueryTopExtension(i, o); }
  HRESULT QueryAllExtensions(const IID& i, ZYLListValZYLBaseUnknown_var** o) override {
    return this->Target()->QueryAllExtensions(i, o);
  }
};

class ZYLIExtension : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExtension);

 public:
  // The extension feature's type name.
  virtual ZYLUnicodeString GetID() = 0;
  virtual int IsActive() = 0;
  virtual HRESULT QueryBaseObject(const IID& iIID, void** oObject) = 0;
  virtual HRESULT ExtendedQueryInterface(const IID& iIID, void** oObject, const char* iName) = 0;
};
ZYLDeclareHandler(ZYLIExtension);

template <class T>
class TIEZYLIExtension : public ZYLTie<ZYLIExtension, T> {
 public:
  using ZYLTie<ZYLIExtension, T>::ZYLTie;
  ZYLUnicodeString GetID() override { return this->Target()->GetID(); }
  int IsActive() override { return this->Target()->IsActive(); }
  HRESULT QueryBaseObject(const IID& i, void** o) override { return this->Target()->QueryBaseObject(i, o); }
  HRESULT ExtendedQueryInterface(const IID& i, void** o, const char* n) override {
    return this->Target()->ExtendedQueryInterface(i, o, n);
  }
};

class ZYLIExtensionFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExtensionFactory);

 public:
  virtual HRESULT CreateExtension(const char* iExtensionName, const char* iBaseTypeName,
                                  ZYLIExtension** oExtension) = 0;
  virtual HRESULT AddAttributeOnExt(const char* iExtensionName, const ZYLUnicodeString* iName, int iListKind,
                                    int iElementKind) = 0;
  virtual HRESULT AddAttributeOnExt(const char* iExtensionName, const ZYLUnicodeString* iName, int iKind) = 0;
};
ZYLDeclareHandler(ZYLIExtensionFactory);

template <class T>
class TIEZYLIExtensionFactory : public ZYLTie<ZYLIExtensionFactory, T> {
 public:
  using ZYLTie<ZYLIExtensionFactory, T>::ZYLTie;
  HRESULT CreateExtension(const char* n, const char* b, ZYLIExtension** o) override {
    return this->Target()->CreateExtension(n, b, o);
  }
  HRESULT AddAttributeOnExt(const char* e, const ZYLUnicodeString* n, int l, int k) override {
    return this->Target()->AddAttributeOnExt(e, n, l, k);
  }
  HRESULT AddAttributeOnExt(const char* e, const ZYLUnicodeString* n, int k) override {
    return this->Target()->AddAttributeOnExt(e, n, k);
  }
};

#endif
