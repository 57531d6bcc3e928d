// Internal to SysBase: the process-wide registry behind metaclasses and the
// dictionary. Not for use outside this library.
#ifndef ZYLMetaRegistry_h
#define ZYLMetaRegistry_h

#include "ZYLDictionary.h"
#include "ZYLMetaClass.h"

#include <deque>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct ZYLMetaClass::Data {
  std::string _name;
  bool _hasId = false;
  CLSID _id{};
  int _kind = 0;
  ZYLMetaClass* _base = nullptr;
  std::string _lateType;
  std::vector<std::string> _extraTypes;
  std::string _framework;
  ZYLCreateItselfFunction _create = nullptr;
  bool _permanent = false;  // compiled class or interface: survives ZYLResetDictionary
  bool _registered = true;  // found by name
};

struct ZYLBinding {
  std::string _interface;
  std::string _class;
  ZYLTieCreator _create = nullptr;
  ZYLBindingPreCond _preCond = nullptr;
};

struct ZYLCreatorEntry {
  std::string _class;
  ZYLClassCreator _create = nullptr;
  ZYLClassCreatorWithArg _createWithArg = nullptr;
};

struct ZYLMetaRegistry {
  static ZYLMetaRegistry& Get();

  ZYLMetaClass* Find(const char* iName) const;
  ZYLMetaClass* Make(const char* iName);
  void IndexExtension(ZYLMetaClass* iMeta, const std::string& iType);
  static ZYLMetaClass::Data& D(ZYLMetaClass* iMeta) { return *iMeta->_data; }
  static const ZYLMetaClass::Data& D(const ZYLMetaClass* iMeta) { return *iMeta->_data; }

  std::vector<ZYLMetaClass*> _all;  // every metaclass ever made (never freed)
  std::unordered_map<std::string, ZYLMetaClass*> _byName;
  std::map<CLSID, ZYLMetaClass*> _byId;
  std::map<IID, ZYLMetaClass*> _interfaces;
  std::unordered_map<std::string, std::vector<ZYLMetaClass*>> _extensionsByType;
  std::list<ZYLBinding> _bindings;
  // The same bindings by interface name, in registration order, so that a
  // query reads only the bindings of the interface it asks for.
  std::unordered_map<std::string, std::vector<const ZYLBinding*>> _bindingsByInterface;
  std::list<ZYLCreatorEntry> _creators;
  struct Chain {
    std::deque<std::string> _names;
    std::deque<SupportedInterface> _records;
  };
  std::unordered_map<std::string, Chain> _supported;
};

#endif
