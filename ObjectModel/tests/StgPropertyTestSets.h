// Property sets for the storage property tests: a set named "ZYLTestPlainSet"
// that only holds values, and one named "ZYLTestPersistSet" that also saves
// and loads itself (and counts those calls).
#ifndef StgPropertyTestSets_h
#define StgPropertyTestSets_h

#include "ZYLIStorageInterfaces.h"

#include <vector>

// A property set that can only grow: values are added or replaced through define_property, while
// the delete methods do nothing and report nothing removed.
class StgTestSetExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  void define_property(ZYLUnicodeString iName, CORBAAny iValue);
  void define_properties(_SEQUENCE_Property iProperties);
  uint32_t get_number_of_properties() { return static_cast<uint32_t>(_values.size()); }
  _SEQUENCE_PropertyName get_all_property_names();
  CORBAAny get_property_value(ZYLUnicodeString iName);
  // Returns an empty sequence whatever names are asked for; use get_all_properties to read the
  // values back.
  _SEQUENCE_Property get_properties(_SEQUENCE_PropertyName) { return {}; }
  _SEQUENCE_Property get_all_properties();
  void delete_property(ZYLUnicodeString) {}
  void delete_properties(_SEQUENCE_PropertyName) {}
  int delete_all_properties() { return 0; }
  int is_property_defined(ZYLUnicodeString iName);

 private:
  std::vector<Property> _values;
};

// Stands in for a set that stores itself: Load and Save succeed without touching the storage and
// only leave a trace. The other methods answer E_NOTIMPL.
class StgTestPersistExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetClassID(CLSID*) { return E_NOTIMPL; }
  HRESULT IsDirty() { return E_NOTIMPL; }
  HRESULT InitNew(ZYLStorage*) { return E_NOTIMPL; }
  HRESULT SaveCompleted(ZYLStorage*) { return E_NOTIMPL; }
  HRESULT HandsOffStorage() { return E_NOTIMPL; }
  HRESULT IsLoaded() { return E_NOTIMPL; }
  HRESULT Load(ZYLStorage*) {
    ++Loads;
    return S_OK;
  }
  HRESULT Save(ZYLStorage*, uint32_t iFlags) {
    SaveFlags.push_back(iFlags);
    return S_OK;
  }

  // Shared by all instances and not reset here, so a test must clear them or compare with the
  // values before its calls. SaveFlags keeps one entry per Save, in call order.
  static inline int Loads = 0;
  static inline std::vector<uint32_t> SaveFlags;
};

#endif
