/*
 * Presents a type as a tree node: its name identifies it, and the types of its attributes are its
 * children. Type finds the extended object and both navigation methods start from it, answering an
 * empty list when there is none.
 */
#include "ZYLSpecTypeExt.h"

#include "ZYLIStorageInterfaces.h"
#include "ZYLITypeDefinition.h"
#include "ZYLSpecType.h"
#include "ZYLSpecTypeFactory.h"

#include <memory>

ZYLImplementClass(ZYLSpecTypeExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLSpecType", "FeatureModeler");
ZYLBindInterface(ZYLINavigateObject, ZYLSpecTypeExt);

ZYLSpecType* ZYLSpecTypeExt::Type() {
  if (!_type) _type = dynamic_cast<ZYLSpecType*>(GetImpl(0));
  return _type;
}

ZYLListValZYLUnicodeString* ZYLSpecTypeExt::GetIdentificators() {
  auto* names = new ZYLListValZYLUnicodeString;
  if (ZYLSpecType* type = Type()) names->Append(type->GetName());
  return names;
}

ZYLListValZYLBaseUnknown_var* ZYLSpecTypeExt::GetChildren() {
  auto* children = new ZYLListValZYLBaseUnknown_var;
  ZYLSpecType* type = Type();
  if (!type) return children;
  ZYLListValZYLUnicodeString* rawNames = nullptr;
  ZYLListValZYLUnicodeString* rawTypes = nullptr;
  type->GetTypeAttributes(rawNames, rawTypes);
  std::unique_ptr<ZYLListValZYLUnicodeString> names(rawNames), types(rawTypes);
  ZYLSpecTypeFactory* factory = type->GetFactory();
  if (!types || !factory) return children;
  for (int i = 1; i <= types->Size(); ++i) {
    // FindType hands over a counted reference, so it is adopted here rather than counted again; a
    // type that does not answer ZYLINavigateObject is left out.
    ZYLITypeDefinition_var found(factory->FindType((*types)[i]), ZYLAdopt);
    if (ZYLINavigateObject_var child = ZYLINavigateObject_var(found.Get())) children->Append(child.Get());
  }
  return children;
}
