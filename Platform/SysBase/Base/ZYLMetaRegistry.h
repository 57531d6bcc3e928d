// Internal to SysBase: the process-wide registry behind metaclasses and the
// dictionary. Not for use outside this library.
#ifndef ZYLMetaRegistry_h
#define ZYLMetaRegistry_h

#include "ZYLDictionary.h"
#include "ZYLMetaClass.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <string_view>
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

// Hash of a name, looked up from a text without making a string of it.
struct ZYLNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view iName) const { return std::hash<std::string_view>()(iName); }
};
template <class Value>
using ZYLByName = std::unordered_map<std::string, Value, ZYLNameHash, std::equal_to<>>;

// Hash of a 16-byte identifier: both halves folded and mixed.
struct ZYLGuidHash {
  size_t operator()(const GUID& iId) const {
    uint64_t low = 0, high = 0;
    std::memcpy(&low, &iId, sizeof(low));
    std::memcpy(&high, reinterpret_cast<const unsigned char*>(&iId) + sizeof(low), sizeof(high));
    uint64_t h = (low ^ (high * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 31));
  }
};

// One step of the answer to an interface for objects of one class: a
// binding taken either on the object itself (null extension) or on its
// extension of that class, in the order the chain walk meets them.
struct ZYLQueryStep {
  const ZYLBinding* _binding;
  ZYLMetaClass* _extension;
};
using ZYLQueryPlan = std::vector<ZYLQueryStep>;

struct ZYLMetaRegistry {
  static ZYLMetaRegistry& Get();

  ZYLMetaClass* Find(const char* iName) const;
  ZYLMetaClass* Make(const char* iName);
  void IndexExtension(ZYLMetaClass* iMeta, const std::string& iType);
  static ZYLMetaClass::Data& D(ZYLMetaClass* iMeta) { return *iMeta->_data; }
  static const ZYLMetaClass::Data& D(const ZYLMetaClass* iMeta) { return *iMeta->_data; }

  std::vector<ZYLMetaClass*> _all;  // every metaclass ever made (never freed)
  ZYLByName<ZYLMetaClass*> _byName;
  std::unordered_map<CLSID, ZYLMetaClass*, ZYLGuidHash> _byId;
  std::unordered_map<IID, ZYLMetaClass*, ZYLGuidHash> _interfaces;
  ZYLByName<std::vector<ZYLMetaClass*>> _extensionsByType;
  std::list<ZYLBinding> _bindings;
  // The same bindings by interface name, in registration order, so that a
  // query reads only the bindings of the interface it asks for.
  ZYLByName<std::vector<const ZYLBinding*>> _bindingsByInterface;
  std::list<ZYLCreatorEntry> _creators;
  struct Chain {
    std::deque<std::string> _names;
    std::deque<SupportedInterface> _records;
  };
  std::unordered_map<std::string, Chain> _supported;

  // The steps of a query, by class and interface, worked out once from the
  // names above; dropped whenever a class, a late type, an interface or a
  // binding changes (Changed).
  struct PlanKey {
    const ZYLMetaClass* _class;
    IID _interface;
    bool operator==(const PlanKey& iOther) const {
      return _class == iOther._class && _interface == iOther._interface;
    }
  };
  struct PlanKeyHash {
    size_t operator()(const PlanKey& iKey) const {
      return ZYLGuidHash()(iKey._interface) ^ (reinterpret_cast<uintptr_t>(iKey._class) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<PlanKey, std::shared_ptr<const ZYLQueryPlan>, PlanKeyHash> _plans;
  // Counts the changes (ZYLDictionaryChanges).
  uint64_t _changes = 0;
  void Changed() {
    _plans.clear();
    ++_changes;
  }
};

#endif
