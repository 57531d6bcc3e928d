// The interface of objects that other objects can point to: their names,
// their symbolic link, their naming context and the parts of their binary
// name. ZYLLinkableAdapter gives the neutral answers; the forwarder below
// passes each call to the implementation and answers neutrally for an
// operation the implementation does not have.
#ifndef ZYLILinkableObject_h
#define ZYLILinkableObject_h

#include "ZYLDictionary.h"
#include "ZYLLinkableAdapter.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
class ZYLISymbolicLink;
class ZYLIBindParameters;

class ZYLILinkableObject : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLILinkableObject);

 public:
  virtual const char* GetName(ZYLNameKind iKind) = 0;
  virtual _SEQUENCE_octet GetName_B(ZYLNameKind iKind) = 0;
  virtual void AddInverseLink(const ZYLBaseUnknown_var& iPointing) = 0;
  virtual void RemoveInverseLink(const ZYLBaseUnknown_var& iPointing) = 0;
  virtual ZYLListValZYLBaseUnknown_var GetInverseLinks() = 0;
  // A counted link, or null.
  virtual ZYLISymbolicLink* GetSymbolicLink() = 0;
  // The object that names this one, queried by the interface name (counted),
  // or null for an object without naming context.
  virtual ZYLBaseUnknown* GetNamingContext(const char* iInterfaceName) = 0;
  // The identifier of the object and whether it names the object directly
  // (a universal identifier: 1).
  virtual void GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oHasUuid) = 0;
  virtual ZYLDocument* GetDocument() = 0;
  virtual _SEQUENCE_octet GetLastModificationId() = 0;
  virtual _SEQUENCE_octet GetLocatorType() = 0;
  virtual _SEQUENCE_octet GetAdditionalInfos() = 0;
  virtual void ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString* ioAreas, uint8_t& oFlag) = 0;
  virtual int IsAFilledArea(const ZYLUnicodeString& iArea) = 0;
  virtual void FillArea(const ZYLUnicodeString& iArea, _SEQUENCE_octet iBytes, uint8_t iFlag) = 0;
  virtual _SEQUENCE_octet GetStoredName(const ZYLUnicodeString& iArea) = 0;
  virtual ZYLListValZYLBaseUnknown_var ExternalBindPointedObjects(const char* iName,
                                                                  ZYLIBindParameters* iParameters) = 0;
};
ZYLDeclareHandler(ZYLILinkableObject);

template <class T>
class TIEZYLILinkableObject : public ZYLTie<ZYLILinkableObject, T> {
 public:
  using ZYLTie<ZYLILinkableObject, T>::ZYLTie;
  const char* GetName(ZYLNameKind k) override { return this->Target()->GetName(k); }
  _SEQUENCE_octet GetName_B(ZYLNameKind k) override { return this->Target()->GetName_B(k); }
  void AddInverseLink(const ZYLBaseUnknown_var& p) override { this->Target()->AddInverseLink(p); }
  void RemoveInverseLink(const ZYLBaseUnknown_var& p) override { this->Target()->RemoveInverseLink(p); }
  ZYLListValZYLBaseUnknown_var GetInverseLinks() override { return this->Target()->GetInverseLinks(); }
  ZYLISymbolicLink* GetSymbolicLink() override { return this->Target()->GetSymbolicLink(); }
  ZYLBaseUnknown* GetNamingContext(const char* iName) override {
    T* t = this->Target();
    if constexpr (requires { t->GetNamingContext(iName); }) {
      return t->GetNamingContext(iName);
    } else if constexpr (requires { t->GetNamingContext(); }) {
      ZYLBaseUnknown* context = t->GetNamingContext();
      if (!context) return nullptr;
      void* out = nullptr;
      if (FAILED(context->QueryInterface(iName ? iName : "ZYLBaseUnknown", &out))) out = nullptr;
      context->Release();
      return static_cast<ZYLBaseUnknown*>(out);
    } else {
      return nullptr;
    }
  }
  void GetIdentifier(_SEQUENCE_octet& o, uint8_t& f) override { this->Target()->GetIdentifier(o, f); }
  ZYLDocument* GetDocument() override { return this->Target()->GetDocument(); }
  _SEQUENCE_octet GetLastModificationId() override {
    T* t = this->Target();
    if constexpr (requires { t->GetLastModificationId(); })
      return t->GetLastModificationId();
    else
      return {};
  }
  _SEQUENCE_octet GetLocatorType() override { return this->Target()->GetLocatorType(); }
  _SEQUENCE_octet GetAdditionalInfos() override { return this->Target()->GetAdditionalInfos(); }
  void ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString* a, uint8_t& f) override {
    this->Target()->ListSupportedAreasIdentifier(a, f);
  }
  int IsAFilledArea(const ZYLUnicodeString& a) override { return this->Target()->IsAFilledArea(a); }
  void FillArea(const ZYLUnicodeString& a, _SEQUENCE_octet b, uint8_t f) override {
    this->Target()->FillArea(a, b, f);
  }
  _SEQUENCE_octet GetStoredName(const ZYLUnicodeString& a) override { return this->Target()->GetStoredName(a); }
  ZYLListValZYLBaseUnknown_var ExternalBindPointedObjects(const char* n, ZYLIBindParameters* p) override {
    return this->Target()->ExternalBindPointedObjects(n, p);
  }
};

// The object that names the objects inside it. GetObject_B is the one every
// context serves; the forwarder answers neutrally (null, an empty or new
// empty sequence, 0) for the other operations when the implementation does
// not have them.
class ZYLINamingContext : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLINamingContext);

 public:
  // The object of a printable name inside this one, queried by the
  // interface name (counted), or null.
  virtual ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const char* iInterfaceName,
                                    ZYLIBindParameters* iParameters) = 0;
  // The object that a segment of a relative name designates inside this
  // one, queried by the interface name (counted), or null.
  virtual ZYLBaseUnknown* GetObject_B(const _SEQUENCE_octet& iSegment, const char* iInterfaceName,
                                      ZYLIBindParameters* iParameters) = 0;
  // The objects named here that answer the interface, each counted: a new
  // sequence that the caller frees (never null).
  virtual ZYLSequence<ZYLBaseUnknown*>* ListNamedObjects(const char* iInterfaceName) = 0;
  // The same into the caller's sequence from its first position; the count.
  virtual HRESULT ListNamedObjectsHere(const char* iInterfaceName, ZYLSequence<ZYLBaseUnknown*>& oObjects) = 0;
  // The name of an object relative to this one.
  virtual _SEQUENCE_octet GetRelativeName_B(ZYLBaseUnknown* iObject, const char* iText) = 0;
  // Builds or frees the context's index of names; 0 on success.
  virtual int CreateIndex() = 0;
  virtual int UnsetIndex() = 0;
};
ZYLDeclareHandler(ZYLINamingContext);

template <class T>
class TIEZYLINamingContext : public ZYLTie<ZYLINamingContext, T> {
 public:
  using ZYLTie<ZYLINamingContext, T>::ZYLTie;
  ZYLBaseUnknown* GetObject(const ZYLUnicodeString& s, const char* n, ZYLIBindParameters* p) override {
    T* t = this->Target();
    if constexpr (requires { t->GetObject(s, n, p); })
      return t->GetObject(s, n, p);
    else
      return nullptr;
  }
  ZYLBaseUnknown* GetObject_B(const _SEQUENCE_octet& s, const char* n, ZYLIBindParameters* p) override {
    return this->Target()->GetObject_B(s, n, p);
  }
  ZYLSequence<ZYLBaseUnknown*>* ListNamedObjects(const char* n) override {
    T* t = this->Target();
    if constexpr (requires { t->ListNamedObjects(n); })
      return t->ListNamedObjects(n);
    else
      return new ZYLSequence<ZYLBaseUnknown*>;
  }
  HRESULT ListNamedObjectsHere(const char* n, ZYLSequence<ZYLBaseUnknown*>& o) override {
    T* t = this->Target();
    if constexpr (requires { t->ListNamedObjectsHere(n, o); })
      return t->ListNamedObjectsHere(n, o);
    else
      return 0;
  }
  _SEQUENCE_octet GetRelativeName_B(ZYLBaseUnknown* o, const char* x) override {
    T* t = this->Target();
    if constexpr (requires { t->GetRelativeName_B(o, x); })
      return t->GetRelativeName_B(o, x);
    else
      return {};
  }
  int CreateIndex() override {
    T* t = this->Target();
    if constexpr (requires { t->CreateIndex(); })
      return t->CreateIndex();
    else
      return 0;
  }
  int UnsetIndex() override {
    T* t = this->Target();
    if constexpr (requires { t->UnsetIndex(); })
      return t->UnsetIndex();
    else
      return 0;
  }
};

#endif
