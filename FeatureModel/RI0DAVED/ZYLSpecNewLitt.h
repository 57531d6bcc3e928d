// A literal of a feature: the pair (feature, attribute key) that a feature
// hands out for one of its keys (ZYLSpecObject::GetLiteral), so that callers
// can hold "this attribute of this feature" as one object.
//
// Layout: two pointers, neither counted. Lifetime: the feature keeps its
// literals (one per key asked for) until it goes; the destructor clears the
// pair. No failure.
#ifndef ZYLSpecNewLitt_h
#define ZYLSpecNewLitt_h

#include "ZYLBaseUnknown.h"

class ZYLSpecObject;
class ZYLISpecAttrKey;

class ZYLSpecNewLitt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSpecNewLitt(const ZYLSpecObject* iObject, const ZYLISpecAttrKey* iKey) : _object(iObject), _key(iKey) {}
  ZYLSpecNewLitt(const ZYLSpecNewLitt& iOther) : ZYLBaseUnknown(), _object(iOther._object), _key(iOther._key) {}
  ZYLSpecNewLitt& operator=(const ZYLSpecNewLitt&) = delete;
  ~ZYLSpecNewLitt() override;

  const ZYLSpecObject* GetObj() const { return _object; }
  const ZYLISpecAttrKey* GetKey() const { return _key; }

 private:
  const ZYLSpecObject* _object;
  const ZYLISpecAttrKey* _key;
};

#endif
