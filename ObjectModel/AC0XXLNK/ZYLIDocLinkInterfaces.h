// Interfaces of the resolution of links between documents: document
// identifiers and links, document descriptors, document environments and
// their locators, bind parameters and the locators of locator types.
//
// Reference rules: every operation with an out pointer (X** oOut) hands out
// one reference that the caller releases; S_OK (or another non-negative
// status) with a non-null pointer, a negative status with null.
#ifndef ZYLIDocLinkInterfaces_h
#define ZYLIDocLinkInterfaces_h

#include "ZYLDictionary.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
class ZYLIDocEnvironment;
class ZYLIDocDescriptor;
class ZYLUuid;

// ---------------------------------------------------------------------------
// Bind parameters: what a resolution may do.
enum ZYLParameterKind : int32_t {
  SearchOrderOnly = 1,      // 1: look for a pointed file through the search order only
  NoLoad = 2,               // 1: no document may be loaded to resolve a link
  SearchOrderActivity = 3,  // -1: search order first; 1: search order not used
};

class ZYLIBindParameters : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIBindParameters);

 public:
  // The value of a kind; 0 for an unknown kind.
  virtual int32_t Get(ZYLParameterKind iKind) = 0;
  // Sets a kind; an unknown kind is ignored.
  virtual void Set(ZYLParameterKind iKind, int32_t iValue) = 0;
};
ZYLDeclareHandler(ZYLIBindParameters);
template <class T>
class TIEZYLIBindParameters : public ZYLTie<ZYLIBindParameters, T> {
 public:
  using ZYLTie<ZYLIBindParameters, T>::ZYLTie;
  int32_t Get(ZYLParameterKind k) override { return this->Target()->Get(k); }
  void Set(ZYLParameterKind k, int32_t v) override { this->Target()->Set(k, v); }
};

// ---------------------------------------------------------------------------
// A document identifier: an environment and the text it interprets.
class ZYLIDocId : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocId);

 public:
  virtual HRESULT GetDocEnvironment(ZYLIDocEnvironment** oEnvironment) = 0;
  virtual HRESULT GetIdentifier(ZYLUnicodeString& oIdentifier) = 0;
};
ZYLDeclareHandler(ZYLIDocId);
template <class T>
class TIEZYLIDocId : public ZYLTie<ZYLIDocId, T> {
 public:
  using ZYLTie<ZYLIDocId, T>::ZYLTie;
  HRESULT GetDocEnvironment(ZYLIDocEnvironment** o) override { return this->Target()->GetDocEnvironment(o); }
  HRESULT GetIdentifier(ZYLUnicodeString& o) override { return this->Target()->GetIdentifier(o); }
};

// A link from a pointing document (its descriptor) to a pointed one (its
// identifier and type).
class ZYLIDocLink : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocLink);

 public:
  virtual HRESULT GetPointedDocId(ZYLIDocId** oId) = 0;
  virtual HRESULT GetPointedDocType(ZYLUnicodeString& oType) = 0;
  virtual HRESULT GetPointingDocDescriptor(ZYLIDocDescriptor** oDescriptor) = 0;
  virtual HRESULT GetCounter(int& oCount) = 0;
  virtual HRESULT GetCounterForSave(int& oCount) = 0;
};
ZYLDeclareHandler(ZYLIDocLink);
template <class T>
class TIEZYLIDocLink : public ZYLTie<ZYLIDocLink, T> {
 public:
  using ZYLTie<ZYLIDocLink, T>::ZYLTie;
  HRESULT GetPointedDocId(ZYLIDocId** o) override { return this->Target()->GetPointedDocId(o); }
  HRESULT GetPointedDocType(ZYLUnicodeString& o) override { return this->Target()->GetPointedDocType(o); }
  HRESULT GetPointingDocDescriptor(ZYLIDocDescriptor** o) override {
    return this->Target()->GetPointingDocDescriptor(o);
  }
  HRESULT GetCounter(int& o) override { return this->Target()->GetCounter(o); }
  HRESULT GetCounterForSave(int& o) override { return this->Target()->GetCounterForSave(o); }
};

// A document file (or a document being loaded) seen through its storage
// property.
class ZYLIDocDescriptor : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocDescriptor);

 public:
  virtual HRESULT GetPointedSymbols(ZYLListValZYLBaseUnknown_var& oSymbols) = 0;
  virtual HRESULT GetDocId(ZYLIDocId** oId) = 0;
  virtual HRESULT GetDocType(ZYLUnicodeString& oType) = 0;
  virtual HRESULT GetDocEnvironment(ZYLIDocEnvironment** oEnvironment) = 0;
  // The document when it is in the session (no reference added).
  virtual HRESULT GetDocument(ZYLDocument** oDocument) = 0;
  // The document, loaded from its file when it is not in the session.
  virtual HRESULT LoadDocument(ZYLDocument** oDocument) = 0;
};
ZYLDeclareHandler(ZYLIDocDescriptor);
template <class T>
class TIEZYLIDocDescriptor : public ZYLTie<ZYLIDocDescriptor, T> {
 public:
  using ZYLTie<ZYLIDocDescriptor, T>::ZYLTie;
  HRESULT GetPointedSymbols(ZYLListValZYLBaseUnknown_var& o) override { return this->Target()->GetPointedSymbols(o); }
  HRESULT GetDocId(ZYLIDocId** o) override { return this->Target()->GetDocId(o); }
  HRESULT GetDocType(ZYLUnicodeString& o) override { return this->Target()->GetDocType(o); }
  HRESULT GetDocEnvironment(ZYLIDocEnvironment** o) override { return this->Target()->GetDocEnvironment(o); }
  HRESULT GetDocument(ZYLDocument** o) override { return this->Target()->GetDocument(o); }
  HRESULT LoadDocument(ZYLDocument** o) override { return this->Target()->LoadDocument(o); }
};

// A kind of store that documents come from ("File").
class ZYLIDocEnvironment : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocEnvironment);

 public:
  virtual HRESULT GetName(ZYLUnicodeString& oName) = 0;
  virtual HRESULT GetDocLocators(ZYLListValZYLBaseUnknown_var& oLocators) = 0;
  virtual HRESULT RecoverDocId(const ZYLUnicodeString& iIdentifier, ZYLIDocId** oId) = 0;
  virtual HRESULT RecoverDocDescriptor(ZYLIDocId* iId, ZYLIDocDescriptor** oDescriptor) = 0;
  virtual HRESULT RegisterDoc(ZYLDocument* iDocument, ZYLIDocId* iId) = 0;
};
ZYLDeclareHandler(ZYLIDocEnvironment);
template <class T>
class TIEZYLIDocEnvironment : public ZYLTie<ZYLIDocEnvironment, T> {
 public:
  using ZYLTie<ZYLIDocEnvironment, T>::ZYLTie;
  HRESULT GetName(ZYLUnicodeString& o) override { return this->Target()->GetName(o); }
  HRESULT GetDocLocators(ZYLListValZYLBaseUnknown_var& o) override { return this->Target()->GetDocLocators(o); }
  HRESULT RecoverDocId(const ZYLUnicodeString& i, ZYLIDocId** o) override {
    return this->Target()->RecoverDocId(i, o);
  }
  HRESULT RecoverDocDescriptor(ZYLIDocId* i, ZYLIDocDescriptor** o) override {
    return this->Target()->RecoverDocDescriptor(i, o);
  }
  HRESULT RegisterDoc(ZYLDocument* d, ZYLIDocId* i) override { return this->Target()->RegisterDoc(d, i); }
};

// One way of finding a pointed document's file again.
class ZYLIDocLocator : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocLocator);

 public:
  virtual HRESULT GetName(ZYLUnicodeString& oName) = 0;
  virtual HRESULT RetrieveDocDescriptor(ZYLIDocLink* iLink, ZYLIDocDescriptor** oDescriptor) = 0;
};
ZYLDeclareHandler(ZYLIDocLocator);
template <class T>
class TIEZYLIDocLocator : public ZYLTie<ZYLIDocLocator, T> {
 public:
  using ZYLTie<ZYLIDocLocator, T>::ZYLTie;
  HRESULT GetName(ZYLUnicodeString& o) override { return this->Target()->GetName(o); }
  HRESULT RetrieveDocDescriptor(ZYLIDocLink* l, ZYLIDocDescriptor** o) override {
    return this->Target()->RetrieveDocDescriptor(l, o);
  }
};

// A locator that can show or change its own configuration.
class ZYLIConfigureDocLocator : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIConfigureDocLocator);

 public:
  virtual void Configure() = 0;
};
ZYLDeclareHandler(ZYLIConfigureDocLocator);
template <class T>
class TIEZYLIConfigureDocLocator : public ZYLTie<ZYLIConfigureDocLocator, T> {
 public:
  using ZYLTie<ZYLIConfigureDocLocator, T>::ZYLTie;
  void Configure() override { this->Target()->Configure(); }
};

// The locator of a locator type: finds what the parts of a binary name
// designate.
class ZYLILocate : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLILocate);

 public:
  virtual ZYLUnicodeString Description() = 0;
  // The object named, as the named interface (one reference), or null.
  virtual ZYLBaseUnknown* Seek(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                               const _SEQUENCE_octet& iHint, ZYLDocument* iDocument,
                               ZYLIBindParameters* iParameters, const char* iInterfaceName) = 0;
  virtual _SEQUENCE_octet GetAdditionalInformations(const _SEQUENCE_octet& iIdentifier,
                                                    const ZYLBaseUnknown_var& iObject) = 0;
  virtual HRESULT Compare(const _SEQUENCE_octet& iIdentifier1, const _SEQUENCE_octet& iLocatorType1,
                          const _SEQUENCE_octet& iHint1, const _SEQUENCE_octet& iIdentifier2,
                          const _SEQUENCE_octet& iLocatorType2, const _SEQUENCE_octet& iHint2,
                          ZYLIBindParameters* iParameters, unsigned char& oSame) = 0;
};
ZYLDeclareHandler(ZYLILocate);
template <class T>
class TIEZYLILocate : public ZYLTie<ZYLILocate, T> {
 public:
  using ZYLTie<ZYLILocate, T>::ZYLTie;
  ZYLUnicodeString Description() override { return this->Target()->Description(); }
  ZYLBaseUnknown* Seek(const _SEQUENCE_octet& i, const _SEQUENCE_octet& l, const _SEQUENCE_octet& h,
                       ZYLDocument* d, ZYLIBindParameters* p, const char* n) override {
    return this->Target()->Seek(i, l, h, d, p, n);
  }
  _SEQUENCE_octet GetAdditionalInformations(const _SEQUENCE_octet& i, const ZYLBaseUnknown_var& o) override {
    return this->Target()->GetAdditionalInformations(i, o);
  }
  HRESULT Compare(const _SEQUENCE_octet& i1, const _SEQUENCE_octet& l1, const _SEQUENCE_octet& h1,
                  const _SEQUENCE_octet& i2, const _SEQUENCE_octet& l2, const _SEQUENCE_octet& h2,
                  ZYLIBindParameters* p, unsigned char& s) override {
    return this->Target()->Compare(i1, l1, h1, i2, l2, h2, p, s);
  }
};

#endif
