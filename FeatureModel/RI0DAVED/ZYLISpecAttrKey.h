// The key of an attribute, as other frameworks see it: answered by the
// attribute object (ZYLSpecAttribute). ZYLSpecObject::GetAttrKey gives it by
// name; GetSpecAttribute leads back to the attribute for the key forms of
// the attribute access.
#ifndef ZYLISpecAttrKey_h
#define ZYLISpecAttrKey_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLSpecAttribute;
class ZYLISpecObject;

class ZYLISpecAttrKey : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecAttrKey);

 public:
  // The feature declaring the attribute (a new reference), or null.
  virtual ZYLISpecObject* GetOwner() = 0;
  virtual ZYLUnicodeString GetName() = 0;
  // The value kind (ZYLSpecKind) and, for a list, its element kind.
  virtual int GetType() = 0;
  virtual int GetListType() = 0;
  virtual ZYLSpecAttribute* GetSpecAttribute() = 0;
};
ZYLDeclareHandler(ZYLISpecAttrKey);

template <class T>
class TIEZYLISpecAttrKey : public ZYLTie<ZYLISpecAttrKey, T> {
 public:
  using ZYLTie<ZYLISpecAttrKey, T>::ZYLTie;
  ZYLISpecObject* GetOwner() override { return this->Target()->GetOwnerInterface(); }
  ZYLUnicodeString GetName() override { return this->Target()->GetName(); }
  int GetType() override { return this->Target()->GetType(); }
  int GetListType() override { return this->Target()->GetListType(); }
  ZYLSpecAttribute* GetSpecAttribute() override { return this->Target()->GetSpecAttribute(); }
};

#endif
