// A value of one scalar attribute kind (real, boolean, octet, string,
// integer) that belongs to no feature: what the generic view of an attribute
// hands out when asked for its value as a new ZYLIAny. It answers ZYLIAny and
// ZYLITypeDescriptor (type code = its kind, type name = the kind's name) with
// the conversion rules of ZYLSpecAnyRules.h; it is unset at creation.
// Lifetime: counted; Create hands out the creation reference.
#ifndef ZYLSpecLooseValue_h
#define ZYLSpecLooseValue_h

#include "ZYLIAny.h"
#include "ZYLISpecArgument.h"
#include "ZYLITypeDescriptor.h"
#include "ZYLSpecAnyRules.h"

class ZYLSpecLooseValue : public ZYLBaseUnknown, private ZYLSpecAnyTarget {
  ZYLDeclareClass;

 public:
  // Null for a kind that is not scalar.
  static ZYLSpecLooseValue* Create(int iKind);
  ~ZYLSpecLooseValue() override;

  HRESULT Set(ZYLIAny* iValue);
  HRESULT Set(const ZYLUnicodeString& iValue) { return Written(ZYLSpecAnyRules::SetString(*this, iValue)); }
  HRESULT Set(double iValue) { return Written(ZYLSpecAnyRules::SetDouble(*this, iValue)); }
  HRESULT Set(float iValue) { return Set(static_cast<double>(iValue)); }
  HRESULT Set(unsigned char iValue) { return Written(ZYLSpecAnyRules::SetOctet(*this, iValue)); }
  HRESULT Set(long iValue) { return Written(ZYLSpecAnyRules::SetLong(*this, iValue)); }
  HRESULT Set(int iValue) { return Set(static_cast<long>(iValue)); }
  HRESULT Set(short iValue) { return Set(static_cast<long>(iValue)); }
  HRESULT Get(ZYLIAny*& ioValue);
  HRESULT Get(ZYLUnicodeString& oValue);
  HRESULT Get(double& oValue) { return _set ? ZYLSpecAnyRules::GetDouble(*this, oValue) : E_FAIL; }
  HRESULT Get(float& oValue);
  HRESULT Get(unsigned char& oValue) { return _set ? ZYLSpecAnyRules::GetOctet(*this, oValue) : E_FAIL; }
  HRESULT Get(long& oValue) { return _set ? ZYLSpecAnyRules::GetLong(*this, oValue) : E_FAIL; }
  HRESULT Get(int& oValue) { return _set ? ZYLSpecAnyRules::GetInt(*this, oValue) : E_FAIL; }
  HRESULT Get(short& oValue) { return _set ? ZYLSpecAnyRules::GetShort(*this, oValue) : E_FAIL; }
  HRESULT UnSet();
  HRESULT IsValuated() { return _set ? S_OK : E_FAIL; }
  HRESULT Show(ZYLUnicodeString& oText);

  HRESULT GetType(ZYLUnicodeString& oType);
  HRESULT GetTypeCode(int& oKind) {
    oKind = _kind;
    return S_OK;
  }
  HRESULT GetSuperType(ZYLUnicodeString&) { return E_FAIL; }
  HRESULT GetSuperType(ZYLITypeDescriptor*& oType) {
    oType = nullptr;
    return E_FAIL;
  }
  HRESULT IsOfType(const ZYLUnicodeString& iType);
  HRESULT IsOfType(ZYLITypeDescriptor* iType);
  HRESULT IsCastable(const ZYLUnicodeString&) { return E_FAIL; }
  HRESULT IsCastable(ZYLITypeDescriptor* iType) { return iType ? E_FAIL : E_UNEXPECTED; }
  HRESULT CastTo(ZYLITypeDescriptor*) { return E_UNEXPECTED; }
  HRESULT GetAssociateTypes(ZYLListValZYLUnicodeString*&) { return E_FAIL; }
  HRESULT GetTypeAttributes(ZYLListValZYLUnicodeString*&, ZYLListValZYLUnicodeString*&) { return E_FAIL; }

 private:
  explicit ZYLSpecLooseValue(int iKind = 0) : _kind(iKind) {}
  HRESULT Written(HRESULT iResult) {
    if (SUCCEEDED(iResult)) _set = 1;
    return iResult;
  }

  int Kind() override { return _kind; }
  void Retype(int) override {}
  void SetDouble(double iValue) override { _real = iValue; }
  void SetInteger(int iValue) override { _integer = iValue; }
  void SetBoolean(unsigned char iValue) override { _octet = iValue ? 1 : 0; }
  void SetOctet(unsigned char iValue) override { _octet = iValue; }
  void SetString(const ZYLUnicodeString& iValue) override { _string = iValue; }
  double GetDouble() override { return _real; }
  int GetInteger() override { return _integer; }
  unsigned char GetBoolean() override { return _octet; }
  unsigned char GetOctet() override { return _octet; }
  ZYLUnicodeString GetString() override;

  int _kind;
  double _real = 0.0;
  int _integer = 0;
  unsigned char _octet = 0;
  unsigned char _set = 0;
  ZYLUnicodeString _string;
};

#endif
