/*
 * Stores an enumeration as a startup feature whose string list carries the value names, and reads
 * that list back in the same order. Both directions use the same attribute name, so the reader
 * finds exactly what creation stored.
 */
#include "ZYLCkeEnumType.h"

#include <memory>

#include "ZYLFeatContainer.h"
#include "ZYLSpecObject.h"

const char* const ZYLICkeTypeName = "ZYLICkeType";
const char* const ZYLCkeEnumValuesAttribute = "EnumValues";

ZYLSpecObject* ZYLCkeCreateEnumType(ZYLFeatContainer* iContainer, const std::string& iName,
                                    const std::vector<std::string>& iValues) {
  const ZYLUnicodeString name(iName.c_str());
  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp(name, name, iContainer);
  ZYLSpecAttribute* key = type->AddAttribute(ZYLUnicodeString(ZYLCkeEnumValuesAttribute), tk_list, tk_string);
  ZYLList<ZYLUnicodeString> values;
  for (const std::string& value : iValues) values.Append(ZYLUnicodeString(value.c_str()));
  type->SetListString(key, values);
  return type;
}

std::vector<std::string> ZYLCkeEnumTypeValues(const ZYLSpecObject* iType) {
  std::vector<std::string> names;
  ZYLSpecAttribute* key = iType ? iType->GetAttrKeyPtr(ZYLUnicodeString(ZYLCkeEnumValuesAttribute)) : nullptr;
  if (!key) return names;
  // The list handed back is owned here and freed on return.
  std::unique_ptr<ZYLList<ZYLUnicodeString>> values(iType->GetListString(key));
  if (!values) return names;
  // ZYLList counts from 1, so the loop includes Size(); its first name becomes index 0 of the
  // vector.
  for (int i = 1; i <= values->Size(); ++i) names.emplace_back((*values)[i].ConvertToChar());
  return names;
}
