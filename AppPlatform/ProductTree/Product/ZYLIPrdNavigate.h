// The navigation interfaces of product trees. ZYLIPrdNavigateObject is an
// object's place in a product tree: the same two operations as the object
// modeler's ZYLINavigateObject, from which it derives (texts shown, then
// the children, new lists the caller deletes). ZYLIPrdNavigContainer is
// answered by a container shown in a product tree: the name of the
// interface through which its children are navigated.
#ifndef ZYLIPrdNavigate_h
#define ZYLIPrdNavigate_h

#include "ZYLDictionary.h"
#include "ZYLIStorageInterfaces.h"

class ZYLIPrdNavigateObject : public ZYLINavigateObject {
  ZYLDeclareInterface(ZYLIPrdNavigateObject);
};
ZYLDeclareHandler(ZYLIPrdNavigateObject);
template <class T>
class TIEZYLIPrdNavigateObject : public ZYLTie<ZYLIPrdNavigateObject, T> {
 public:
  using ZYLTie<ZYLIPrdNavigateObject, T>::ZYLTie;
  ZYLListValZYLUnicodeString* GetIdentificators() override { return this->Target()->GetIdentificators(); }
  ZYLListValZYLBaseUnknown_var* GetChildren() override { return this->Target()->GetChildren(); }
};

class ZYLIPrdNavigContainer : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrdNavigContainer);

 public:
  virtual ZYLUnicodeString GetNavigInterfaceName() = 0;
};
ZYLDeclareHandler(ZYLIPrdNavigContainer);
template <class T>
class TIEZYLIPrdNavigContainer : public ZYLTie<ZYLIPrdNavigContainer, T> {
 public:
  using ZYLTie<ZYLIPrdNavigContainer, T>::ZYLTie;
  ZYLUnicodeString GetNavigInterfaceName() override { return this->Target()->GetNavigInterfaceName(); }
};

#endif
