// The object-centric view of related objects (ZYLIDMURelatedObjects): every
// object of the current-selection tree remembers the centre it is shown for,
// and its children depend on whether it is that centre. The centre's
// children are its roots not yet claimed by another centre (they are
// claimed for it) followed by all its leaves; another object shows only the
// centre among its leaves.
//
// ZYLDMUObjectCentric is a data extension of every object ("ZYLBaseUnknown"),
// made on the first query of ZYLIDMUObjectCentric and kept with the object.
// It holds one reference on its centre, none when the centre is the object
// itself (so a centre does not keep itself alive).
//
// Lists answered are new and owned by the caller; null where stated.
// Failures: none; an object without related objects has no children.
#ifndef ZYLDMUObjectCentric_h
#define ZYLDMUObjectCentric_h

#include "ZYLIStorageInterfaces.h"

class ZYLIDMUObjectCentric;
using ZYLIDMUObjectCentric_var = ZYLHandler<ZYLIDMUObjectCentric>;
ZYLDeclareListVal(ZYLIDMUObjectCentric_var);

class ZYLIDMUObjectCentric : public ZYLINavigateObject {
  ZYLDeclareInterface(ZYLIDMUObjectCentric);

 public:
  virtual ZYLIDMUObjectCentric_var GetObjectCentric() = 0;
  virtual void SetObjectCentric(const ZYLIDMUObjectCentric_var& iCentre) = 0;
  // The object-centric roots of the related objects: null when the object
  // has no related objects or no roots at all; an empty list when none of
  // its roots is object-centric.
  virtual ZYLListValZYLIDMUObjectCentric_var* ListRoots() = 0;
};
extern const IID IID_ZYLIDMUObjectCentric;

template <class T>
class TIEZYLIDMUObjectCentric : public ZYLTie<ZYLIDMUObjectCentric, T> {
 public:
  using ZYLTie<ZYLIDMUObjectCentric, T>::ZYLTie;
  // The forwarder also answers its base interface: the navigation asks the
  // object-centric view for ZYLINavigateObject.
  using ZYLTie<ZYLIDMUObjectCentric, T>::QueryInterface;
  HRESULT QueryInterface(const IID& iIID, void** oPtr) override {
    if (oPtr && iIID == ZYLINavigateObject::ClassId()) {
      *oPtr = static_cast<ZYLBaseUnknown*>(static_cast<ZYLINavigateObject*>(this));
      this->AddRef();
      return S_OK;
    }
    return ZYLTie<ZYLIDMUObjectCentric, T>::QueryInterface(iIID, oPtr);
  }
  ZYLListValZYLUnicodeString* GetIdentificators() override { return this->Target()->GetIdentificators(); }
  ZYLListValZYLBaseUnknown_var* GetChildren() override { return this->Target()->GetChildren(); }
  ZYLIDMUObjectCentric_var GetObjectCentric() override { return this->Target()->GetObjectCentric(); }
  void SetObjectCentric(const ZYLIDMUObjectCentric_var& iCentre) override {
    this->Target()->SetObjectCentric(iCentre);
  }
  ZYLListValZYLIDMUObjectCentric_var* ListRoots() override { return this->Target()->ListRoots(); }
};

class ZYLDMUObjectCentric : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDMUObjectCentric();
  ~ZYLDMUObjectCentric() override;
  ZYLListValZYLUnicodeString* GetIdentificators();
  // Null when the object has no centre.
  ZYLListValZYLBaseUnknown_var* GetChildren();
  ZYLIDMUObjectCentric_var GetObjectCentric();
  void SetObjectCentric(const ZYLIDMUObjectCentric_var& iCentre);
  ZYLListValZYLIDMUObjectCentric_var* ListRoots();

 private:
  ZYLIDMUObjectCentric_var _centre;  // empty when none or when it is the object itself
  bool _selfCentred = false;
};

ZYLBaseUnknown* CreateTIEZYLIDMUObjectCentricZYLDMUObjectCentric(ZYLBaseUnknown* iTarget);
// 1 when the object's implementation answers ZYLIDMURelatedObjects; 0 for a
// null object or one without related objects.
int ZYLDMUObjectCentric_PreCond(ZYLBaseUnknown* iObject);

#endif
