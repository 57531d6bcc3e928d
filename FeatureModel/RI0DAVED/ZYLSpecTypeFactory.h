// The type factory of a feature container: a data extension of the
// container (late types "ZYLFeatCont" and "ZYLFeatContainer") answering
// ZYLITypeFactory. It makes user types (ZYLSpecType) by name, keeps them in
// a dictionary by name together with the five basic types "Integer",
// "Real", "String", "Octet" and "Boolean" ("Any" is never entered), finds
// and lists them.
//
// Lifetime: the factory lives as long as its container. The dictionary
// holds one reference per entry. When the factory goes it takes the basic
// types out of its dictionary (the last factory of the process also resets
// them, see ZYLSpecType), removes every type it made that its dictionary
// still holds, and lets the rest go. The types it made that outlive it
// forget it.
//
// Failures: every refusal answers null and is traced on "SpecError";
// nothing raises.
#ifndef ZYLSpecTypeFactory_h
#define ZYLSpecTypeFactory_h

#include "ZYLExtensionAdapter.h"
#include "ZYLITypeDefinition.h"
#include "ZYLUnicodeString.h"

#include <vector>

class ZYLHashDico;
class ZYLSpecType;

class ZYLSpecTypeFactory : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLSpecTypeFactory();
  ~ZYLSpecTypeFactory() override;
  ZYLSpecTypeFactory(const ZYLSpecTypeFactory&) = delete;
  ZYLSpecTypeFactory& operator=(const ZYLSpecTypeFactory&) = delete;

  // The factory of a container (its extension), null when it answers none.
  static ZYLSpecTypeFactory* Of(ZYLBaseUnknown* iContainer);
  // The number of entries a new dictionary holds (the basic types: 5).
  static int GetNbBasicTypes();
  // The number of live factories of the process.
  static int GetNbFactories();

  // ZYLITypeFactory.
  // A new type under the type of that name (an empty name: "Any"); null
  // when that type is not found.
  ZYLITypeDefinition* CreateType(const ZYLUnicodeString& iName, const ZYLUnicodeString& iSuperTypeName,
                                 ZYLBaseUnknown* iContainer);
  // A new type under iSuperType (null: "Any"), made by the type factory of
  // iContainer (null: this factory's container) and entered in this
  // factory's dictionary. Null when the container has a startup of that
  // type name, is no type factory, or when this dictionary already knows
  // the name (the existing type stays).
  ZYLITypeDefinition* CreateType(const ZYLUnicodeString& iName, ZYLITypeDefinition* iSuperType,
                                 ZYLBaseUnknown* iContainer);
  // The type of that name (a counted reference), or null.
  ZYLITypeDefinition* FindType(const ZYLUnicodeString& iName);
  // Every type of the dictionary, each a counted reference, in the order
  // they were entered: a new list the caller deletes.
  ZYLListPtrZYLITypeDefinition* ListTypes();

  // The type of that name, not counted (null when none).
  ZYLSpecType* LocateType(const ZYLUnicodeString& iName) const;
  // The dictionary of types by name (null while the factory goes).
  ZYLHashDico* GetDictionary() const { return _types; }
  // Called by a type that is removed: its entry (when it is this type) goes
  // with its reference.
  void ForgetType(ZYLSpecType* iType);
  // Kept by the types this factory makes, so that those that outlive it
  // forget it.
  void TypeMade(ZYLSpecType* iType) { _made.push_back(iType); }
  void TypeGone(ZYLSpecType* iType);

 private:
  // With the object modeler's partial loading on, the container is loaded
  // before the first type is made or looked up in it.
  void EnsureContainerLoaded();

  ZYLHashDico* _types = nullptr;  // owned; each entry counted
  std::vector<ZYLSpecType*> _made;
  uint8_t _loadAsked = 0;
};

#endif
