// The values a feature holds itself (not those it reads from its startup
// or reference), by attribute name: what tells a startup that serves as a
// feature from a pure startup.
#ifndef OwnValues_h
#define OwnValues_h

#include <string>
#include <vector>

#include "ZYLSpecObject.h"

inline std::vector<std::string> OwnValues(ZYLSpecObject* iFeature) {
  ZYLListPtrZYLSpecAttribute keys;
  iFeature->ListAttrKeysModified(keys);
  std::vector<std::string> names;
  for (ZYLSpecAttribute* key : keys)
    if (key && iFeature->GetOwnValRoot(key)) names.emplace_back(key->GetName().ConvertToChar());
  return names;
}

#endif
