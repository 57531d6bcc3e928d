// The place of network objects in the feature tree: ZYLIPpdNavigate
// extends ZYLINavigateObject (texts and children) with an object-centric
// reference, the object around which a tree is built, and the roots of a
// node's or branch's tree (its linked plant elements).
//
// Lists answered by pointer are new lists the caller deletes, or null. The
// object-centric reference does not keep its object alive: it is forgotten
// when that object goes (an element centred on itself, or a node and an
// element centred on each other, would otherwise never be freed). Nothing
// raises.
#ifndef ZYLIPpdNavigate_h
#define ZYLIPpdNavigate_h

#include "ZYLDictionary.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLists.h"

class ZYLIPpdNavigate;
ZYLDeclareHandler(ZYLIPpdNavigate);
using ZYLListValZYLIPpdNavigate_var = ZYLListVal<ZYLIPpdNavigate_var>;

class ZYLIPpdNavigate : public ZYLINavigateObject {
  ZYLDeclareInterface(ZYLIPpdNavigate);

 public:
  virtual ZYLIPpdNavigate_var GetObjectCentric() = 0;
  virtual void SetObjectCentric(ZYLIPpdNavigate_var iCentric) = 0;
  virtual ZYLListValZYLIPpdNavigate_var* ListRoots() = 0;
};

template <class T>
class TIEZYLIPpdNavigate : public ZYLTie<ZYLIPpdNavigate, T> {
 public:
  using ZYLTie<ZYLIPpdNavigate, T>::ZYLTie;
  ZYLListValZYLUnicodeString* GetIdentificators() override { return this->Target()->GetIdentificators(); }
  ZYLListValZYLBaseUnknown_var* GetChildren() override { return this->Target()->GetChildren(); }
  ZYLIPpdNavigate_var GetObjectCentric() override { return this->Target()->GetObjectCentric(); }
  void SetObjectCentric(ZYLIPpdNavigate_var c) override { this->Target()->SetObjectCentric(c); }
  ZYLListValZYLIPpdNavigate_var* ListRoots() override { return this->Target()->ListRoots(); }
};

#endif
