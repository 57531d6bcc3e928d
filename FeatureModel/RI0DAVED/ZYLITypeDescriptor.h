// The type of a value or of a feature type: its name, value kind (the
// attribute value kinds of ZYLSpecValRoot.h), supertype and type tests.
// Answered by feature types (ZYLSpecType) and by typed values, which ask
// their own type.
//
// Statuses: S_OK on success; E_FAIL for a failed test or a missing answer;
// E_UNEXPECTED where the implementation cannot answer at all (see each
// implementation). Lists answered through pointer arguments are new and
// belong to the caller; descriptors answered so are counted references.
#ifndef ZYLITypeDescriptor_h
#define ZYLITypeDescriptor_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

using ZYLListValZYLUnicodeString = ZYLListVal<ZYLUnicodeString>;

class ZYLITypeDescriptor : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITypeDescriptor);

 public:
  virtual HRESULT GetType(ZYLUnicodeString& oName) = 0;
  virtual HRESULT GetTypeCode(int& oKind) = 0;
  virtual HRESULT GetSuperType(ZYLUnicodeString& oName) = 0;
  virtual HRESULT GetSuperType(ZYLITypeDescriptor*& oSuperType) = 0;
  virtual HRESULT IsOfType(const ZYLUnicodeString& iName) = 0;
  virtual HRESULT IsOfType(ZYLITypeDescriptor* iType) = 0;
  virtual HRESULT IsCastable(const ZYLUnicodeString& iName) = 0;
  virtual HRESULT IsCastable(ZYLITypeDescriptor* iType) = 0;
  virtual HRESULT CastTo(ZYLITypeDescriptor* iType) = 0;
  virtual HRESULT GetAssociateTypes(ZYLListValZYLUnicodeString*& oNames) = 0;
  virtual HRESULT GetTypeAttributes(ZYLListValZYLUnicodeString*& oNames, ZYLListValZYLUnicodeString*& oTypes) = 0;
};
ZYLDeclareHandler(ZYLITypeDescriptor);

template <class T>
class TIEZYLITypeDescriptor : public ZYLTie<ZYLITypeDescriptor, T> {
 public:
  using ZYLTie<ZYLITypeDescriptor, T>::ZYLTie;
  HRESULT GetType(ZYLUnicodeString& n) override { return this->Target()->GetType(n); }
  HRESULT GetTypeCode(int& k) override { return this->Target()->GetTypeCode(k); }
  HRESULT GetSuperType(ZYLUnicodeString& n) override { return this->Target()->GetSuperType(n); }
  HRESULT GetSuperType(ZYLITypeDescriptor*& s) override { return this->Target()->GetSuperType(s); }
  HRESULT IsOfType(const ZYLUnicodeString& n) override { return this->Target()->IsOfType(n); }
  HRESULT IsOfType(ZYLITypeDescriptor* t) override { return this->Target()->IsOfType(t); }
  HRESULT IsCastable(const ZYLUnicodeString& n) override { return this->Target()->IsCastable(n); }
  HRESULT IsCastable(ZYLITypeDescriptor* t) override { return this->Target()->IsCastable(t); }
  HRESULT CastTo(ZYLITypeDescriptor* t) override { return this->Target()->CastTo(t); }
  HRESULT GetAssociateTypes(ZYLListValZYLUnicodeString*& l) override { return this->Target()->GetAssociateTypes(l); }
  HRESULT GetTypeAttributes(ZYLListValZYLUnicodeString*& n, ZYLListValZYLUnicodeString*& t) override {
    return this->Target()->GetTypeAttributes(n, t);
  }
};

#endif
