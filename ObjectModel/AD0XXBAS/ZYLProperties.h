// The property machinery of property sets and of the feature extensions: an
// owned list of named values (Property records) plus, for derived classes,
// "basic" properties whose names and values the derived class keeps itself.
// One name may hold one entry per kind of value.
#ifndef ZYLProperties_h
#define ZYLProperties_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIStorageInterfaces.h"

#include <memory>
#include <vector>

class ZYLProperties : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLProperties();
  ~ZYLProperties() override;
  // Copies every entry.
  ZYLProperties(const ZYLProperties& iOther);
  ZYLProperties& operator=(const ZYLProperties& iOther);

  // A basic name goes to SetBasicProperty; otherwise the first entry of the
  // same name and the same kind takes a copy of the value, or a new entry is
  // appended.
  virtual void define_property(ZYLUnicodeString iName, CORBAAny iValue);
  virtual void define_properties(_SEQUENCE_Property iProperties);
  // Ordinary properties plus basic ones.
  virtual uint32_t get_number_of_properties();
  // Basic names first, then the ordinary names in definition order.
  virtual _SEQUENCE_PropertyName get_all_property_names();
  // The basic value, else a copy of the first entry of that name, else an
  // empty value (kind 0).
  virtual CORBAAny get_property_value(ZYLUnicodeString iName);
  // One element per defined name, in the order asked; undefined names are skipped.
  virtual _SEQUENCE_Property get_properties(_SEQUENCE_PropertyName iNames);
  virtual _SEQUENCE_Property get_all_properties();
  // Removes the first ordinary entry of that name (basic names stay).
  virtual void delete_property(ZYLUnicodeString iName);
  virtual void delete_properties(_SEQUENCE_PropertyName iNames);
  // The number of ordinary entries removed.
  virtual int delete_all_properties();
  // 1 for a basic or an ordinary name, else 0.
  virtual int is_property_defined(ZYLUnicodeString iName);

 protected:
  // Hooks of derived classes; here they do nothing.
  virtual void SetBasicProperty(const ZYLUnicodeString& iName, const CORBAAny& iValue);
  virtual CORBAAny GetBasicProperty(const ZYLUnicodeString& iName);
  // The basic names, kept by the derived object (null: none).
  virtual const _SEQUENCE_PropertyName* GetBasicPropertyNames();
  // Called before an entry changes: old and new value (empty when absent);
  // once with an empty name and two empty values before every entry goes.
  virtual void ManageUndoForProperty(const ZYLUnicodeString& iName, const CORBAAny& iOldValue,
                                     const CORBAAny& iNewValue);

 private:
  bool IsBasicName(const ZYLUnicodeString& iName);
  Property* FindEntry(const ZYLUnicodeString& iName);

  // Created on the first definition.
  std::unique_ptr<std::vector<Property>> _properties;
};

#endif
