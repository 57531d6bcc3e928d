// The type factory of a feature container: creates user feature types by
// name, finds them (basic types included, "Any" excepted) and lists them.
// Answered on every feature container by ZYLSpecTypeFactory. Refusals answer
// null (traced on "SpecError"); nothing raises. Types are answered as counted
// references; ListTypes answers a new list the caller deletes, whose
// elements it releases.
#ifndef ZYLITypeFactory_h
#define ZYLITypeFactory_h

#include "ZYLITypeDefinition.h"

class ZYLITypeFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITypeFactory);

 public:
  virtual ZYLITypeDefinition* CreateType(const ZYLUnicodeString& iName, const ZYLUnicodeString& iSuperTypeName,
                                         ZYLBaseUnknown* iContainer) = 0;
  virtual ZYLITypeDefinition* CreateType(const ZYLUnicodeString& iName, ZYLITypeDefinition* iSuperType,
                                         ZYLBaseUnknown* iContainer) = 0;
  virtual ZYLITypeDefinition* FindType(const ZYLUnicodeString& iName) = 0;
  virtual ZYLListPtrZYLITypeDefinition* ListTypes() = 0;
};
ZYLDeclareHandler(ZYLITypeFactory);

template <class T>
class TIEZYLITypeFactory : public ZYLTie<ZYLITypeFactory, T> {
 public:
  using ZYLTie<ZYLITypeFactory, T>::ZYLTie;
  ZYLITypeDefinition* CreateType(const ZYLUnicodeString& n, const ZYLUnicodeString& s, ZYLBaseUnknown* c) override {
    return this->Target()->CreateType(n, s, c);
  }
  ZYLITypeDefinition* CreateType(const ZYLUnicodeString& n, ZYLITypeDefinition* s, ZYLBaseUnknown* c) override {
    return this->Target()->CreateType(n, s, c);
  }
  ZYLITypeDefinition* FindType(const ZYLUnicodeString& n) override { return this->Target()->FindType(n); }
  ZYLListPtrZYLITypeDefinition* ListTypes() override { return this->Target()->ListTypes(); }
};

#endif
