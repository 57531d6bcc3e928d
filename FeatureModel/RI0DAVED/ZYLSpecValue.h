// A free-standing typed value: one value of a feature type (ZYLSpecType),
// optionally restricted by a domain, with an alias. It answers ZYLIAny (set
// and read in native types, unset, show), ZYLITypeDescriptor (answered by
// its type), ZYLIAlias and LifeCycleObject; its data extension
// ZYLSpecValueExt makes it an argument of an operation (ZYLISpecArgument).
//
// Layout: the kind comes from the type's code (11 when the type gives
// none). Scalar kinds hold their value in the slot: real 7 (double),
// boolean 8 and octet 10 (a byte), integer 28 (int), string 18 (a text
// beside the slot). Every other kind is an object kind: the slot holds an
// object answering ZYLIAny, counted while the value is valuated.
//
// Lifetime: counted; made only by Create. The value holds a reference on
// its type descriptor and its domain. remove unsets it, lets its type go
// and releases the value's own reference once.
//
// Failures: statuses only, nothing raises: E_FAIL for a kind the call does
// not fit, for reads of an unvaluated value, for a domain that refuses a
// value and for reals that do not fit a 32-bit integer (NaN included);
// E_UNEXPECTED for UnSet of an unvaluated value.
#ifndef ZYLSpecValue_h
#define ZYLSpecValue_h

#include "ZYLBaseUnknown.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLIAny;
class ZYLIDomain;
class ZYLITypeDescriptor;
using ZYLListValZYLUnicodeString = ZYLListVal<ZYLUnicodeString>;

class ZYLSpecValue : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // A new value (count 1) of the basic type of iKind ("Any" for a kind
  // without one), or of iType (null: Create (11, domain)).
  static ZYLSpecValue* Create(int iKind, ZYLIDomain* iDomain);
  static ZYLSpecValue* Create(ZYLITypeDescriptor* iType, ZYLIDomain* iDomain);
  ZYLSpecValue(const ZYLSpecValue&) = delete;
  ZYLSpecValue& operator=(const ZYLSpecValue&) = delete;

  // True for the kinds held in the slot: 7, 8, 10, 18, 28.
  static int IsScalarKind(int iKind);
  int GetKind() const { return _kind; }

  // ZYLIAny.
  HRESULT Set(ZYLIAny* iValue);
  HRESULT Set(const ZYLUnicodeString& iValue);
  HRESULT Set(double iValue);
  HRESULT Set(float iValue);
  HRESULT Set(unsigned char iValue);
  HRESULT Set(long iValue);
  HRESULT Set(int iValue);
  HRESULT Set(short iValue);
  HRESULT Get(ZYLIAny*& ioValue);
  HRESULT Get(ZYLUnicodeString& oValue);
  HRESULT Get(double& oValue);
  HRESULT Get(float& oValue);
  HRESULT Get(unsigned char& oValue);
  HRESULT Get(long& oValue);
  HRESULT Get(int& oValue);
  HRESULT Get(short& oValue);
  HRESULT UnSet();
  HRESULT IsValuated();
  HRESULT Show(ZYLUnicodeString& oText);

  // ZYLITypeDescriptor: the type's answers (E_FAIL without a type), but
  // CastTo, which changes the value's type and converts its content.
  HRESULT GetType(ZYLUnicodeString& oName);
  HRESULT GetTypeCode(int& oKind);
  HRESULT GetSuperType(ZYLUnicodeString& oName);
  HRESULT GetSuperType(ZYLITypeDescriptor*& oSuperType);
  HRESULT IsOfType(const ZYLUnicodeString& iName);
  HRESULT IsOfType(ZYLITypeDescriptor* iType);
  HRESULT IsCastable(const ZYLUnicodeString& iName);
  HRESULT IsCastable(ZYLITypeDescriptor* iType);
  HRESULT CastTo(ZYLITypeDescriptor* iType);
  HRESULT GetAssociateTypes(ZYLListValZYLUnicodeString*& oNames);
  HRESULT GetTypeAttributes(ZYLListValZYLUnicodeString*& oNames, ZYLListValZYLUnicodeString*& oTypes);

  // ZYLIAlias: an empty name is ignored; the alias gives the hash key.
  void SetAlias(const ZYLUnicodeString& iName);
  ZYLUnicodeString GetAlias() { return _alias; }
  unsigned int HashKey() const { return _hashKey; }

  // LifeCycleObject.
  void remove(int iFlag);

  // The value as ZYLIAny (a counted reference), null when not valuated: the
  // value itself for a scalar kind, the held object otherwise.
  ZYLIAny* GetValue();
  int IsADefDomain() const { return _domain != nullptr; }
  // The domain, with a reference added (null when none).
  ZYLIDomain* GetDomain() const;
  void SetFacette(unsigned long iFacette) { _facette = iFacette; }
  unsigned long GetFacette() const { return _facette; }
  void SetOccurenceNbr(int iNumber) { _occurrences = iNumber; }
  int GetOccurenceNbr() const { return _occurrences; }
  int IsRemoved() const { return _removed; }

 private:
  ZYLSpecValue(ZYLITypeDescriptor* iType, ZYLIDomain* iDomain);
  ~ZYLSpecValue() override;
  // Lets the held object of an object kind go (when valuated).
  void ReleaseHeld();
  // The content converted for a new kind (CastTo of a valuated value).
  HRESULT Convert(int iOldKind);
  // The value's ZYLITypeDescriptor forwarded to its type.
  template <class Call>
  HRESULT AskType(Call iCall);

  uint8_t _valuated = 0;
  uint8_t _removed = 0;
  ZYLIDomain* _domain = nullptr;        // counted
  ZYLITypeDescriptor* _type = nullptr;  // counted
  int _kind = 11;
  union Slot {
    double _real;
    unsigned char _byte;
    int _integer;
    ZYLIAny* _object;  // counted while valuated
  } _slot{};
  ZYLUnicodeString _string;
  ZYLUnicodeString _alias;
  int _occurrences = 0;
  unsigned int _hashKey = 0;
  unsigned long _facette = 1;
};

#endif
