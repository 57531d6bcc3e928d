// The board objects' interfaces of the property dialog.
//
// ZYLICBDRootProperties: the root properties of a board object (a product
// or a hole), adding nothing to ZYLIRootProperties; ZYLCBDProperties
// answers it (ZYLCBDProperties.h).
//
// The factory interfaces of the four editors, each a generic factory that
// adds nothing, answered by the editor manager's extensions
// (GDPropEditFactories.h): ZYLIPropEditAreaFactory, ZYLIPropEditBoardFactory,
// ZYLIPropEditComponentFactory, ZYLIPropEditHoleFactory.
#ifndef ZYLICBDRootProperties_h
#define ZYLICBDRootProperties_h

#include "ZYLIGenericFactory.h"
#include "ZYLIRootProperties.h"

class ZYLICBDRootProperties : public ZYLIRootProperties {
  ZYLDeclareInterface(ZYLICBDRootProperties);
};
ZYLDeclareHandler(ZYLICBDRootProperties);

template <class T>
class TIEZYLICBDRootProperties : public ZYLTie<ZYLICBDRootProperties, T> {
 public:
  using ZYLTie<ZYLICBDRootProperties, T>::ZYLTie;
  ZYLListValZYLString GetListOfEditors() override { return this->Target()->GetListOfEditors(); }
  void EndEdition() override { this->Target()->EndEdition(); }
};

// The forwarder of a factory interface: Support and Create, in that order.
template <class Itf, class T>
class ZYLPropEditFactoryTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  ZYLBoolean Support(const ZYLUnicodeString& iName) override { return this->Target()->Support(iName); }
  ZYLBaseUnknown* Create(const ZYLUnicodeString& iInterfaceName) override {
    return this->Target()->Create(iInterfaceName);
  }
};

#define ZYLDeclarePropEditFactoryInterface(Itf) \
  class Itf : public ZYLIGenericFactory {       \
    ZYLDeclareInterface(Itf);                   \
  };                                            \
  ZYLDeclareHandler(Itf);                       \
  template <class T>                            \
  using TIE##Itf = ZYLPropEditFactoryTie<Itf, T>

ZYLDeclarePropEditFactoryInterface(ZYLIPropEditAreaFactory);
ZYLDeclarePropEditFactoryInterface(ZYLIPropEditBoardFactory);
ZYLDeclarePropEditFactoryInterface(ZYLIPropEditComponentFactory);
ZYLDeclarePropEditFactoryInterface(ZYLIPropEditHoleFactory);

#endif
