// Fix-together groups of an assembly: products that move as one.
//
// A group is a feature of late type "ASMBLOC" in a product document's
// feature container, holding the product occurrences it fixes together
// ("Products", pointers to products of the same container, in the order
// added), so it is saved and read back with the document.
//
// ZYLIBlocFactory (answered by every feature container, "ZYLFeatCont";
// the board import finds it through ZYLMPMGetCont): CreateBloc makes a new
// empty group in the container, named "Fix Together.<n>" (n one past the
// groups the container holds), the caller's reference.
//
// ZYLIBloc: AddProduct adds an occurrence, given as a product (ZYLIProduct)
// or a scripting object whose implementation is one (ZYLMOProduct): S_OK,
// S_FALSE when it is in the group already (kept once), E_INVALIDARG for
// anything else or a product of another container. GetProductCount; and
// GetProduct (1 to the count) the occurrence as ZYLIProduct, the caller's
// reference, null out of range.
//
// The assembly-geometry object of a product (ASMGEOMETRY, ProductTree)
// answers ZYLMOFixTogethers over the groups connected to it, in
// connection order (see ZYLMOFixTogethers.h).
#ifndef ZYLIBloc_h
#define ZYLIBloc_h

#include "ZYLBaseUnknown.h"
#include "ZYLIProduct.h"

// The late type of the groups.
inline constexpr const char* ZYLBlocLateType = "ASMBLOC";

class ZYLIBloc : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIBloc);

 public:
  virtual HRESULT AddProduct(ZYLBaseUnknown* iOccurrence) = 0;
  virtual int GetProductCount() = 0;
  virtual ZYLIProduct* GetProduct(int iIndex) = 0;
};
ZYLDeclareHandler(ZYLIBloc);

template <class T>
class TIEZYLIBloc : public ZYLTie<ZYLIBloc, T> {
 public:
  using ZYLTie<ZYLIBloc, T>::ZYLTie;
  HRESULT AddProduct(ZYLBaseUnknown* o) override { return this->Target()->AddProduct(o); }
  int GetProductCount() override { return this->Target()->GetProductCount(); }
  ZYLIProduct* GetProduct(int i) override { return this->Target()->GetProduct(i); }
};

class ZYLIBlocFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIBlocFactory);

 public:
  virtual ZYLIBloc* CreateBloc() = 0;
};
ZYLDeclareHandler(ZYLIBlocFactory);

template <class T>
class TIEZYLIBlocFactory : public ZYLTie<ZYLIBlocFactory, T> {
 public:
  using ZYLTie<ZYLIBlocFactory, T>::ZYLTie;
  ZYLIBloc* CreateBloc() override { return this->Target()->CreateBloc(); }
};

#endif
