// The definition side of a feature type (ZYLSpecType): its type code, the
// attribute definitions of a user type and the associate types it can be
// cast to. Statuses as ZYLSpecType documents them; nothing raises.
#ifndef ZYLITypeDefinition_h
#define ZYLITypeDefinition_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

// Forward declarations are enough here because the interface passes both types by pointer and does
// not look inside them.
class ZYLIAny;
class ZYLIDomain;

// Abstract contract between a type's definition and its callers. An implementation class T need
// not derive from it, since the tie below carries the calls across. Adding, removing or reordering
// a virtual changes the vtable, so code built against this header must be rebuilt with it.
class ZYLITypeDefinition : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITypeDefinition);

 public:
  virtual HRESULT SetTypeCode(int iKind) = 0;
  virtual HRESULT AddAttribute(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName,
                               ZYLIDomain* iDomain, ZYLIAny* iDefault, int iOccurrences, unsigned long iFacets) = 0;
  // Same name as the overload above, told apart by argument count: five arguments here, six when a
  // domain is given.
  virtual HRESULT AddAttribute(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName, ZYLIAny* iDefault,
                               int iOccurrences, unsigned long iFacets) = 0;
  // The default comes by pointer, so a caller can tell "null" from a pointer to the value 0. The
  // same form serves the real, string, octet and boolean variants.
  virtual HRESULT AddIntAttribute(const ZYLUnicodeString& iName, const int* iDefault, int iOccurrences,
                                  unsigned long iFacets) = 0;
  virtual HRESULT AddRealAttribute(const ZYLUnicodeString& iName, const double* iDefault, int iOccurrences,
                                   unsigned long iFacets) = 0;
  virtual HRESULT AddStringAttribute(const ZYLUnicodeString& iName, const ZYLUnicodeString* iDefault,
                                     int iOccurrences, unsigned long iFacets) = 0;
  virtual HRESULT AddOctetAttribute(const ZYLUnicodeString& iName, const unsigned char* iDefault, int iOccurrences,
                                    unsigned long iFacets) = 0;
  // Octet and boolean defaults share the type const unsigned char*, so the method name alone tells
  // the two kinds apart; they could not be overloads of one name.
  virtual HRESULT AddBooleanAttribute(const ZYLUnicodeString& iName, const unsigned char* iDefault,
                                      int iOccurrences, unsigned long iFacets) = 0;
  virtual HRESULT SetAssociateType(const ZYLUnicodeString& iName) = 0;
  // A literal nullptr selects this overload, because a pointer conversion ranks above a conversion
  // to ZYLUnicodeString.
  virtual HRESULT SetAssociateType(ZYLITypeDefinition* iType) = 0;
  virtual void Dump() = 0;
};
ZYLDeclareHandler(ZYLITypeDefinition);
using ZYLListPtrZYLITypeDefinition = ZYLListPtr<ZYLITypeDefinition>;

// Forwards each call with its arguments unchanged to the same-named method of Target() and hands
// the status back as it came. A pure virtual added to the interface needs its forward here too,
// otherwise the tie stays abstract and cannot be instantiated.
template <class T>
class TIEZYLITypeDefinition : public ZYLTie<ZYLITypeDefinition, T> {
 public:
  using ZYLTie<ZYLITypeDefinition, T>::ZYLTie;
  HRESULT SetTypeCode(int k) override { return this->Target()->SetTypeCode(k); }
  HRESULT AddAttribute(const ZYLUnicodeString& n, const ZYLUnicodeString& t, ZYLIDomain* d, ZYLIAny* v, int o,
                       unsigned long f) override {
    return this->Target()->AddAttribute(n, t, d, v, o, f);
  }
  HRESULT AddAttribute(const ZYLUnicodeString& n, const ZYLUnicodeString& t, ZYLIAny* v, int o,
                       unsigned long f) override {
    return this->Target()->AddAttribute(n, t, v, o, f);
  }
  HRESULT AddIntAttribute(const ZYLUnicodeString& n, const int* v, int o, unsigned long f) override {
    return this->Target()->AddIntAttribute(n, v, o, f);
  }
  HRESULT AddRealAttribute(const ZYLUnicodeString& n, const double* v, int o, unsigned long f) override {
    return this->Target()->AddRealAttribute(n, v, o, f);
  }
  HRESULT AddStringAttribute(const ZYLUnicodeString& n, const ZYLUnicodeString* v, int o, unsigned long f) override {
    return this->Target()->AddStringAttribute(n, v, o, f);
  }
  HRESULT AddOctetAttribute(const ZYLUnicodeString& n, const unsigned char* v, int o, unsigned long f) override {
    return this->Target()->AddOctetAttribute(n, v, o, f);
  }
  HRESULT AddBooleanAttribute(const ZYLUnicodeString& n, const unsigned char* v, int o, unsigned long f) override {
    return this->Target()->AddBooleanAttribute(n, v, o, f);
  }
  HRESULT SetAssociateType(const ZYLUnicodeString& n) override { return this->Target()->SetAssociateType(n); }
  HRESULT SetAssociateType(ZYLITypeDefinition* t) override { return this->Target()->SetAssociateType(t); }
  void Dump() override { this->Target()->Dump(); }
};

#endif
