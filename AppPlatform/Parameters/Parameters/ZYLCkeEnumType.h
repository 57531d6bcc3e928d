// Named enumerated types of a feature container (ZYLICkeType, ZYLIEnumere):
// a startup whose type name is the enumeration's name, holding the names of
// its values, in order, in its string list "EnumValues". Being a startup, a
// type made in a catalog is found by every container linked to it
// (FindStartUp) and saved with the catalog.
//
// Failures: CreateEnumType raises what the feature modeler raises for a
// type name already taken (ZYLSpecInputError TypeMismatch); the readers
// answer empty for a null feature or a feature that is no enumerated type.
#ifndef ZYLCkeEnumType_h
#define ZYLCkeEnumType_h

#include <string>
#include <vector>

class ZYLFeatContainer;
class ZYLSpecObject;

// The class name under which the types are looked up (FindStartUp).
extern const char* const ZYLICkeTypeName;
// The list attribute holding the value names.
extern const char* const ZYLCkeEnumValuesAttribute;

// A new enumerated type named iName with those values, in iContainer.
ZYLSpecObject* ZYLCkeCreateEnumType(ZYLFeatContainer* iContainer, const std::string& iName,
                                    const std::vector<std::string>& iValues);
// The value names of an enumerated type (ZYLIEnumere); empty for another feature.
std::vector<std::string> ZYLCkeEnumTypeValues(const ZYLSpecObject* iType);

#endif
