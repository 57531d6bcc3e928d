/*
 * Holds property values in a vector, in the order they were first defined, and binds the test sets
 * to their late types. "ZYLTestPersistSet" is served by two extensions: one answers
 * ZYLIPersistStorage and the other, derived from the plain set, answers ZYLIProperty.
 */
#include "StgPropertyTestSets.h"

#include "ZYLDictionary.h"

ZYLImplementClass(StgTestSetExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLTestPlainSet", "ObjectModelerTests");
ZYLImplementClass(StgTestPersistExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLTestPersistSet", "ObjectModelerTests");
ZYLBindInterface(ZYLIProperty, StgTestSetExt);
ZYLBindInterface(ZYLIPersistStorage, StgTestPersistExt);

// The persisting set holds values too.
class StgTestPersistValuesExt : public StgTestSetExt {
  ZYLDeclareClass;
};
ZYLImplementClass(StgTestPersistValuesExt, StgTestSetExt, ZYLDataExtension, "ZYLTestPersistSet",
                  "ObjectModelerTests");
ZYLBindInterface(ZYLIProperty, StgTestPersistValuesExt);

// A value is replaced only if both name and type match. Defining "x" as a long, then as a string,
// keeps two entries; a second long replaces the first in place.
void StgTestSetExt::define_property(ZYLUnicodeString iName, CORBAAny iValue) {
  for (Property& p : _values)
    if (p.name == iName && p.value.type() == iValue.type()) {
      p.value = iValue;
      return;
    }
  _values.push_back(Property{iName, iValue});
}

void StgTestSetExt::define_properties(_SEQUENCE_Property iProperties) {
  for (uint32_t i = 0; i < iProperties.length(); ++i) define_property(iProperties[i].name, iProperties[i].value);
}

_SEQUENCE_PropertyName StgTestSetExt::get_all_property_names() {
  _SEQUENCE_PropertyName names;
  for (const Property& p : _values) names.Append(p.name);
  return names;
}

// Returns the first value defined under the name, whatever its type, and an empty CORBAAny if
// there is none.
CORBAAny StgTestSetExt::get_property_value(ZYLUnicodeString iName) {
  for (const Property& p : _values)
    if (p.name == iName) return p.value;
  return {};
}

_SEQUENCE_Property StgTestSetExt::get_all_properties() {
  _SEQUENCE_Property all;
  for (const Property& p : _values) all.Append(p);
  return all;
}

int StgTestSetExt::is_property_defined(ZYLUnicodeString iName) {
  for (const Property& p : _values)
    if (p.name == iName) return 1;
  return 0;
}
