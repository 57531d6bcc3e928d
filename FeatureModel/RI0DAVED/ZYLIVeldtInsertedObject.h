// The inserted-object interface of a product document embedded in another
// document's feature container: the inserted object behind the site, and its
// type (the class name of its implementation).
#ifndef ZYLIVeldtInsertedObject_h
#define ZYLIVeldtInsertedObject_h

#include "ZYLIInsertedObject.h"

class ZYLIVeldtInsertedObject : public ZYLIInsertedObject {
  ZYLDeclareInterface(ZYLIVeldtInsertedObject);

 public:
  virtual ZYLBaseUnknown_var GetInsertedObject() = 0;
  virtual ZYLUnicodeString GetInsertedObjectType() = 0;
};
ZYLDeclareHandler(ZYLIVeldtInsertedObject);

template <class T>
class TIEZYLIVeldtInsertedObject : public ZYLTie<ZYLIVeldtInsertedObject, T> {
 public:
  using ZYLTie<ZYLIVeldtInsertedObject, T>::ZYLTie;
  ZYLForwardInsertedObjectOperations
  ZYLBaseUnknown_var GetInsertedObject() override { return this->Target()->GetInsertedObject(); }
  ZYLUnicodeString GetInsertedObjectType() override { return this->Target()->GetInsertedObjectType(); }
};

#endif
