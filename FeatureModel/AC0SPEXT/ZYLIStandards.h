// The interfaces of standards: features that other documents reuse as a
// shared definition. A local standard is a feature marked as such in its
// own container; a copied standard is the local copy, made in another
// document's container, of a feature of another document.
//
// ZYLIStandard            every feature: where a standard comes from and
//                         whether its copy is up to date;
// ZYLIFactoryOfStandards  every feature container: finds or makes the
//                         standard standing for a feature, lists standards.
// Statuses: E_UNEXPECTED for a feature that is not a standard or a missing
// out argument; see the implementations for the rest. Interfaces and lists
// handed out belong to the caller (one reference each).
#ifndef ZYLIStandards_h
#define ZYLIStandards_h

#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLTime.h"
#include "ZYLUnicodeString.h"

class ZYLIStandard : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIStandard);

 public:
  virtual HRESULT GetOrigin(const IID& iIID, void** oObject) = 0;
  virtual HRESULT GetOriginContext(ZYLUnicodeString& oContext) = 0;
  virtual HRESULT GetCreationTime(ZYLTime& oTime) = 0;
  virtual HRESULT GetLastModifTime(ZYLTime& oTime) = 0;
  // S_OK, or S_FALSE for a copy older than the last change of its origin.
  virtual HRESULT IsSynchronized() = 0;
  // 1 local, 0 copied; E_UNEXPECTED for a feature that is not a standard.
  virtual HRESULT IsLocal() = 0;
};
ZYLDeclareHandler(ZYLIStandard);
using ZYLListValZYLIStandard_var = ZYLListVal<ZYLIStandard_var>;

template <class T>
class TIEZYLIStandard : public ZYLTie<ZYLIStandard, T> {
 public:
  using ZYLTie<ZYLIStandard, T>::ZYLTie;
  HRESULT GetOrigin(const IID& i, void** o) override { return this->Target()->GetOrigin(i, o); }
  HRESULT GetOriginContext(ZYLUnicodeString& c) override { return this->Target()->GetOriginContext(c); }
  HRESULT GetCreationTime(ZYLTime& t) override { return this->Target()->GetCreationTime(t); }
  HRESULT GetLastModifTime(ZYLTime& t) override { return this->Target()->GetLastModifTime(t); }
  HRESULT IsSynchronized() override { return this->Target()->IsSynchronized(); }
  HRESULT IsLocal() override { return this->Target()->IsLocal(); }
};

class ZYLIFactoryOfStandards : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIFactoryOfStandards);

 public:
  virtual HRESULT FindOrCreateFrom(ZYLBaseUnknown* iObject, ZYLIStandard** oStandard) = 0;
  virtual HRESULT ListReferences(int iWithLocal, ZYLListValZYLIStandard_var** oList) = 0;
  virtual HRESULT FindReferenceOf(ZYLBaseUnknown* iObject, ZYLIStandard** oStandard) = 0;
};
ZYLDeclareHandler(ZYLIFactoryOfStandards);

template <class T>
class TIEZYLIFactoryOfStandards : public ZYLTie<ZYLIFactoryOfStandards, T> {
 public:
  using ZYLTie<ZYLIFactoryOfStandards, T>::ZYLTie;
  HRESULT FindOrCreateFrom(ZYLBaseUnknown* i, ZYLIStandard** o) override {
    return this->Target()->FindOrCreateFrom(i, o);
  }
  HRESULT ListReferences(int f, ZYLListValZYLIStandard_var** o) override {
    return this->Target()->ListReferences(f, o);
  }
  HRESULT FindReferenceOf(ZYLBaseUnknown* i, ZYLIStandard** o) override {
    return this->Target()->FindReferenceOf(i, o);
  }
};

#endif
