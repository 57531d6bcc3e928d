// A feature type in the navigation tree: a data extension of the late
// type "ZYLSpecType" answering ZYLINavigateObject. Its identificator is the
// type's name; its children are the types of its attribute definitions,
// found through the type's factory. Lists are new and belong to the caller.
#ifndef ZYLSpecTypeExt_h
#define ZYLSpecTypeExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

class ZYLSpecType;
using ZYLListValZYLUnicodeString = ZYLListVal<ZYLUnicodeString>;

class ZYLSpecTypeExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSpecTypeExt() = default;
  ZYLSpecTypeExt(const ZYLSpecTypeExt&) = delete;
  ZYLSpecTypeExt& operator=(const ZYLSpecTypeExt&) = delete;

  // ZYLINavigateObject.
  ZYLListValZYLUnicodeString* GetIdentificators();
  // The types of the attribute definitions, in the order of their type
  // names (ZYLSpecType::GetTypeAttributes); a type the factory does not
  // know is left out. Empty without definitions.
  ZYLListValZYLBaseUnknown_var* GetChildren();

 private:
  // The type extended, found on first use.
  ZYLSpecType* Type();
  ZYLSpecType* _type = nullptr;  // not counted: it holds this extension
};

#endif
