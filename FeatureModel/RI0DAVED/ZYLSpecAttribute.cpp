#include "ZYLSpecAttribute.h"

#include "ZYLISpecAttrKey.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLSpecAttribute, ZYLSpecNamed, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLBindInterface(ZYLISpecAttrKey, ZYLSpecAttribute);

ZYLSpecAttribute::ZYLSpecAttribute(const ZYLUnicodeString& iName, ZYLSpecObject* iOwner, int iKind, int iListKind,
                                   const ZYLUnicodeString& iTypeName, int iIndex)
    : ZYLSpecNamed(iName, 0),
      _owner(iOwner),
      _kind(iKind),
      _listKind(iKind == tk_list ? iListKind : tk_list),
      _typeName(iTypeName),
      _index(iIndex) {}

ZYLSpecAttribute::~ZYLSpecAttribute() = default;

int ZYLSpecAttribute::HoldsObjects() const {
  int kind = _kind == tk_list ? _listKind : _kind;
  return kind == tk_specobject || kind == tk_component;
}

ZYLSpecTransaction* ZYLSpecAttribute::GetCurrentTransaction() const {
  return _owner ? _owner->GetCurrentTransaction() : nullptr;
}
