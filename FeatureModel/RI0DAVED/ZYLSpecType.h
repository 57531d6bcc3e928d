// A feature type: a named description of values. It carries a type code
// (an attribute value kind: 11 for every type created by name), an optional
// supertype, the attribute definitions of a user type (typed values,
// ZYLSpecValue, keyed by their name) and the associate types it can be cast
// to (the supertype always among them). Answers ZYLITypeDefinition,
// ZYLITypeDescriptor, ZYLIAlias and LifeCycleObject.
//
// Basic types: "Any" (11, no supertype), "String" (18), "Real" (7, castable
// to "Integer"), "Integer" (28, under "Real"), "Octet" (10) and "Boolean"
// (8, castable to "Integer"), all under "Any" unless said. They are built
// together on first need and kept in process-wide statics; they are reset
// (marked removed, their links released, the statics cleared) when the last
// type factory of the process goes, and built again on the next use. Basic
// types are never removed otherwise. User types are made by the type
// factory of a feature container (ZYLSpecTypeFactory).
//
// Lifetime: counted. A type holds its own creation reference until it is
// removed; it holds one reference on its supertype and one per associate
// type (the supertype thus twice), and owns its attribute definitions (each
// holding the definition's creation reference). remove lets all of them go
// and takes the type out of its factory's dictionary. A type released
// without being removed lets them go in its destructor.
//
// Failures: statuses only (S_OK, E_FAIL, E_UNEXPECTED, see each operation);
// every refusal is also traced on "SpecError". Nothing raises.
#ifndef ZYLSpecType_h
#define ZYLSpecType_h

#include "ZYLBaseUnknown.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLHashDico;
class ZYLHashTable;
class ZYLIAny;
class ZYLIDomain;
class ZYLITypeDefinition;
class ZYLITypeDescriptor;
class ZYLITypeFactory;
class ZYLSpecTypeFactory;
class ZYLSpecValue;
using ZYLListValZYLUnicodeString = ZYLListVal<ZYLUnicodeString>;

// Facet flags of an attribute definition (their names are the words Dump
// prints).
enum ZYLAttrFacette : unsigned long {
  ZYLAttrNoFacette = 0x01,
  ZYLAttrParameters = 0x02,
  ZYLAttrComposed = 0x04,
  ZYLAttrProcedural = 0x08,
  ZYLAttrDefDomain = 0x10,
  ZYLAttrDefault = 0x20
};

class ZYLSpecType : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // A type of that name under iSuperType (null: "Any", unless the name is
  // "Any"), code 11, made by iFactory (null: none). The supertype is also
  // entered among the associate types.
  ZYLSpecType(const ZYLUnicodeString& iName, ZYLSpecType* iSuperType, ZYLSpecTypeFactory* iFactory);
  ZYLSpecType(const ZYLSpecType&) = delete;
  ZYLSpecType& operator=(const ZYLSpecType&) = delete;

  // The basic type of a code (7, 8, 10, 18, 28), "Any" for another code;
  // not counted (the statics hold them). Builds the basic types if needed.
  static ZYLSpecType* GetBasicType(int iKind);
  // Enters "Integer", "Real", "String", "Octet" and "Boolean" (not "Any")
  // in a dictionary of types by name, one reference each; a name already
  // there is traced and left.
  static void AddBasicTypes(ZYLHashDico& ioDictionary);
  // Takes those five entries out (releasing them); with iKeep 0 the basic
  // types are also reset.
  static void RemoveBasicTypes(ZYLHashDico& ioDictionary, int iKeep);
  // True for one of the six basic types (current or reset ones).
  int IsBasic() const { return _basic; }

  // The attribute definitions (typed values keyed by the hash key of their
  // alias), null when none; iCreate makes the table when missing. The table
  // owns a reference on each value it holds.
  ZYLHashTable* GetAttributes(int iCreate = 0);
  const ZYLUnicodeString& GetName() const { return _name; }
  ZYLSpecType* GetSuperTypePtr() const { return _superType; }
  ZYLSpecTypeFactory* GetFactory() const { return _factory; }
  int IsRemoved() const { return _removed; }
  // The names of the associate types, in the order they were entered.
  ZYLListValZYLUnicodeString ListAssociateNames() const;

  // ZYLITypeDefinition.
  HRESULT SetTypeCode(int iKind);
  // Only a type of code 11 takes attribute definitions (E_UNEXPECTED); an
  // empty name or occurrences below 1 give E_FAIL, as do a default that is
  // neither of the named type nor castable to it, a name already defined
  // and a default the new value refuses. The type named is looked up in
  // the type's factory; the new value takes name, facets and occurrences.
  HRESULT AddAttribute(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName, ZYLIDomain* iDomain,
                       ZYLIAny* iDefault, int iOccurrences, unsigned long iFacets);
  HRESULT AddAttribute(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName, ZYLIAny* iDefault,
                       int iOccurrences, unsigned long iFacets);
  // The same with a value of a basic kind and no domain; the default, when
  // given, is set into the value.
  HRESULT AddIntAttribute(const ZYLUnicodeString& iName, const int* iDefault, int iOccurrences,
                          unsigned long iFacets);
  HRESULT AddRealAttribute(const ZYLUnicodeString& iName, const double* iDefault, int iOccurrences,
                           unsigned long iFacets);
  HRESULT AddStringAttribute(const ZYLUnicodeString& iName, const ZYLUnicodeString* iDefault, int iOccurrences,
                             unsigned long iFacets);
  HRESULT AddOctetAttribute(const ZYLUnicodeString& iName, const unsigned char* iDefault, int iOccurrences,
                            unsigned long iFacets);
  HRESULT AddBooleanAttribute(const ZYLUnicodeString& iName, const unsigned char* iDefault, int iOccurrences,
                              unsigned long iFacets);
  // Enters the type found by name in the type's factory (E_FAIL without
  // factory or when not found), or the given one, among the associate
  // types; E_FAIL for null, a definition without implementation, or a name
  // already entered.
  HRESULT SetAssociateType(const ZYLUnicodeString& iName);
  HRESULT SetAssociateType(ZYLITypeDefinition* iType);
  // The description of the type on "SpecError".
  void Dump();
  // Replaces the supertype (E_UNEXPECTED for null).
  HRESULT SetSuperType(ZYLSpecType* iSuperType);

  // ZYLITypeDescriptor.
  HRESULT GetType(ZYLUnicodeString& oName);
  HRESULT GetTypeCode(int& oKind);
  HRESULT GetSuperType(ZYLUnicodeString& oName);
  HRESULT GetSuperType(ZYLITypeDescriptor*& oSuperType);
  HRESULT IsOfType(const ZYLUnicodeString& iName);
  HRESULT IsOfType(ZYLITypeDescriptor* iType);
  HRESULT IsCastable(const ZYLUnicodeString& iName);
  HRESULT IsCastable(ZYLITypeDescriptor* iType);
  // Always E_UNEXPECTED.
  HRESULT CastTo(ZYLITypeDescriptor* iType);
  HRESULT GetAssociateTypes(ZYLListValZYLUnicodeString*& oNames);
  HRESULT GetTypeAttributes(ZYLListValZYLUnicodeString*& oNames, ZYLListValZYLUnicodeString*& oTypes);

  // ZYLIAlias: a type is never renamed (traced).
  void SetAlias(const ZYLUnicodeString& iName);
  ZYLUnicodeString GetAlias() { return _name; }

  // LifeCycleObject.
  void remove(int iFlag);
  // Called by a factory that goes: the type no longer knows it.
  void ForgetFactory() { _factory = nullptr; }

 private:
  ~ZYLSpecType() override;
  // Enters a type among the associate types (one reference); 0 when the
  // name was there already.
  int Associate(ZYLSpecType* iType);
  // The first refusals of every AddAttribute form: E_UNEXPECTED for a type
  // of another code than 11, E_FAIL for no name or no occurrence.
  HRESULT CheckDefinition(const ZYLUnicodeString& iName, int iOccurrences) const;
  // The attribute-definition steps shared by the AddAttribute forms:
  // iMake makes the value (null: creation failed), iSetDefault sets the
  // default into it.
  template <class Make, class SetDefault>
  HRESULT AddDefinition(const ZYLUnicodeString& iName, int iOccurrences, unsigned long iFacets, const char* iDuplicate,
                        Make iMake, SetDefault iSetDefault);
  // Lets go of the supertype, the associate types and the definitions.
  void ReleaseLinks(int iFlag);
  static void BuildBasicTypes();
  static void ResetBasicTypes();

  ZYLUnicodeString _name;
  int _code = 11;
  uint8_t _removed = 0;
  uint8_t _basic = 0;
  ZYLSpecType* _superType = nullptr;     // counted
  ZYLHashDico* _associates = nullptr;    // owned; each entry counted
  ZYLHashTable* _attributes = nullptr;   // owned; each value counted
  ZYLSpecTypeFactory* _factory = nullptr;
};

#endif
