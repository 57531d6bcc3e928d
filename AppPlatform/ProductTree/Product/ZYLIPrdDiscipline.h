// The disciplines of a product and the objects published on it.
//
// A discipline object gathers, for one product, the objects of one
// technical discipline. The assembly-geometry object (ASMGEOMETRY) of a
// product is a feature of late type "ASMGEOMETRY" in the product's own
// feature container: it names its product ("Product") and keeps the
// objects connected to it as its components ("Connected"), each under a
// name ("ConnectedNames"), so it is saved and read back with the
// product's document. ZYLPrdGetDiscipline (product, name, create) answers
// the product's object of that discipline, found again among the
// container's features, made when missing and iCreate is 1; it answers
// ZYLIPrdDiscipline, ZYLISpecObject and ZYLILinkableObject (and what other
// libraries bind to its late type: the fix-together groups of the
// mechanical modeler). Null for a product that is none (an instance's
// reference is not followed: pass the product that holds the groups), a
// discipline name other than ASMGEOMETRY, or a missing object without
// iCreate.
//
// ZYLIPrdDiscipline::Connect (object, product, name): the object (a feature
// of the same container without a father) becomes a component of the
// discipline object under the name; the connection answered is the object
// itself (the caller's reference). Null, nothing changed, for a null
// object, an object that is no feature, a feature of another container or
// one that already has a father, or a product other than the discipline
// object's. ListConnected gives the connected objects in connection order.
//
// ZYLIPrdObjectPublisher (answered by every product): Publish (name,
// object) publishes an object (a connector, an element) on the product
// under a name, replacing what that name published before; 0 on success,
// 1 for an empty name or a null object (nothing changed). GetPublished
// (name) answers the object published under the name (the caller's
// reference) or null; ListPublicationNames the names in publishing order.
// Publications are kept in memory beside the product (a data extension),
// gone with it.
#ifndef ZYLIPrdDiscipline_h
#define ZYLIPrdDiscipline_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLIProduct.h"
#include "ZYLUnicodeString.h"

#include <vector>

// The assembly-geometry discipline, and the late type of its objects.
inline constexpr const char* ASMGEOMETRY = "ASMGEOMETRY";

class ZYLIPrdDiscipline : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrdDiscipline);

 public:
  virtual ZYLBaseUnknown* Connect(ZYLBaseUnknown* iObject, ZYLIProduct* iProduct, const ZYLUnicodeString& iName) = 0;
  virtual ZYLListValZYLBaseUnknown_var ListConnected() = 0;
};
ZYLDeclareHandler(ZYLIPrdDiscipline);

template <class T>
class TIEZYLIPrdDiscipline : public ZYLTie<ZYLIPrdDiscipline, T> {
 public:
  using ZYLTie<ZYLIPrdDiscipline, T>::ZYLTie;
  ZYLBaseUnknown* Connect(ZYLBaseUnknown* o, ZYLIProduct* p, const ZYLUnicodeString& n) override {
    return this->Target()->Connect(o, p, n);
  }
  ZYLListValZYLBaseUnknown_var ListConnected() override { return this->Target()->ListConnected(); }
};

class ZYLIPrdObjectPublisher : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrdObjectPublisher);

 public:
  virtual int Publish(const ZYLUnicodeString& iName, ZYLBaseUnknown* iObject) = 0;
  virtual ZYLBaseUnknown* GetPublished(const ZYLUnicodeString& iName) = 0;
  virtual std::vector<ZYLUnicodeString> ListPublicationNames() = 0;
};
ZYLDeclareHandler(ZYLIPrdObjectPublisher);

template <class T>
class TIEZYLIPrdObjectPublisher : public ZYLTie<ZYLIPrdObjectPublisher, T> {
 public:
  using ZYLTie<ZYLIPrdObjectPublisher, T>::ZYLTie;
  int Publish(const ZYLUnicodeString& n, ZYLBaseUnknown* o) override { return this->Target()->Publish(n, o); }
  ZYLBaseUnknown* GetPublished(const ZYLUnicodeString& n) override { return this->Target()->GetPublished(n); }
  std::vector<ZYLUnicodeString> ListPublicationNames() override { return this->Target()->ListPublicationNames(); }
};

ZYLBaseUnknown* ZYLPrdGetDiscipline(ZYLIProduct* iProduct, const char* iDiscipline, int iCreate);

class ZYLFeatContainer;
class ZYLSpecObject;
// The startup of late type iLateType in iContainer, made with the given
// attributes (name, type, list type) when missing; null without container.
struct ZYLPrdStartUpAttribute {
  const char* name;
  int type;
  int listType;
};
ZYLSpecObject* ZYLPrdEnsureStartUp(ZYLFeatContainer* iContainer, const char* iLateType,
                                   const std::vector<ZYLPrdStartUpAttribute>& iAttributes);

#endif
