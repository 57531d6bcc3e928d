// The interfaces of electrical behaviours, the features that make board
// objects of products, holes and pockets.
//
// ZYLIElecProperty (on a behaviour): its parameters, one attribute each,
// named as the parameter, whose value is the parameter's literal feature.
// Create gives E_FAIL (nothing added) for an unknown magnitude or a
// behaviour without parameter factory; Get gives S_OK with an empty handler
// when the behaviour has no such parameter.
//
// ZYLIElectricalBase (on a behaviour): its relations, attributes of kind
// external pointing at another object. CreateRelation gives E_FAIL for an
// attribute the behaviour lacks and sets nothing on one of another kind.
// ScanRelation reads the relation forward (direction 0: what it points at)
// or backward (the behaviour that points at the target through that name).
//
// ZYLIElecInternalServ (on a product, a hole or a pocket): its behaviour,
// kept in the behaviour container "BoardExchangeData" of its document.
// CreateComportment raises ZYLPCBInternalError "ERR_1000" when the object
// has one already and "NoDictionary" when the catalog "PCBDictionary.feat"
// cannot be opened; a type the catalog lacks gives E_FAIL.
#ifndef ZYLIElecBehaviour_h
#define ZYLIElecBehaviour_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLICkeParm.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

// Direction of a relation scan: 0 forward, any other value backward.
using ZYLElecRelationSens = int;

class ZYLIElecProperty : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIElecProperty);

 public:
  virtual HRESULT CreateDimensionProperty(ZYLUnicodeString iName, ZYLUnicodeString iMagnitude) = 0;
  virtual HRESULT CreateStringProperty(ZYLUnicodeString iName) = 0;
  virtual HRESULT GetProperty(const ZYLUnicodeString& iName, ZYLICkeParm_var& oParameter) = 0;
  virtual HRESULT GetAllPropertyNames(ZYLListVal<ZYLUnicodeString>& oNames) = 0;
};
ZYLDeclareHandler(ZYLIElecProperty);

template <class T>
class TIEZYLIElecProperty : public ZYLTie<ZYLIElecProperty, T> {
 public:
  using ZYLTie<ZYLIElecProperty, T>::ZYLTie;
  HRESULT CreateDimensionProperty(ZYLUnicodeString n, ZYLUnicodeString m) override {
    return this->Target()->CreateDimensionProperty(n, m);
  }
  HRESULT CreateStringProperty(ZYLUnicodeString n) override { return this->Target()->CreateStringProperty(n); }
  HRESULT GetProperty(const ZYLUnicodeString& n, ZYLICkeParm_var& p) override {
    return this->Target()->GetProperty(n, p);
  }
  HRESULT GetAllPropertyNames(ZYLListVal<ZYLUnicodeString>& o) override {
    return this->Target()->GetAllPropertyNames(o);
  }
};

class ZYLIElectricalBase : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIElectricalBase);

 public:
  virtual HRESULT CreateRelation(ZYLUnicodeString iName, const ZYLBaseUnknown_var& iTarget) = 0;
  virtual HRESULT DeleteRelation(ZYLUnicodeString iName, const ZYLBaseUnknown_var& iTarget) = 0;
  virtual HRESULT ScanRelation(ZYLUnicodeString iName, ZYLElecRelationSens iDirection,
                               const ZYLListValZYLBaseUnknown_var& iTargets) = 0;
  virtual HRESULT ScanRelation(ZYLUnicodeString iName, ZYLElecRelationSens iDirection,
                               ZYLBaseUnknown_var& oTarget) = 0;
  virtual HRESULT TestRelation(ZYLUnicodeString iName, ZYLElecRelationSens iDirection,
                               const ZYLBaseUnknown_var& iTarget, int& oAnswer) = 0;
};
ZYLDeclareHandler(ZYLIElectricalBase);

template <class T>
class TIEZYLIElectricalBase : public ZYLTie<ZYLIElectricalBase, T> {
 public:
  using ZYLTie<ZYLIElectricalBase, T>::ZYLTie;
  HRESULT CreateRelation(ZYLUnicodeString n, const ZYLBaseUnknown_var& t) override {
    return this->Target()->CreateRelation(n, t);
  }
  HRESULT DeleteRelation(ZYLUnicodeString n, const ZYLBaseUnknown_var& t) override {
    return this->Target()->DeleteRelation(n, t);
  }
  HRESULT ScanRelation(ZYLUnicodeString n, ZYLElecRelationSens d, const ZYLListValZYLBaseUnknown_var& l) override {
    return this->Target()->ScanRelation(n, d, l);
  }
  HRESULT ScanRelation(ZYLUnicodeString n, ZYLElecRelationSens d, ZYLBaseUnknown_var& o) override {
    return this->Target()->ScanRelation(n, d, o);
  }
  HRESULT TestRelation(ZYLUnicodeString n, ZYLElecRelationSens d, const ZYLBaseUnknown_var& t, int& a) override {
    return this->Target()->TestRelation(n, d, t, a);
  }
};

class ZYLIElecInternalServ : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIElecInternalServ);

 public:
  virtual HRESULT CreateElecContainer(ZYLIContainer_var& oContainer) = 0;
  virtual HRESULT GetElecContainer(ZYLIContainer_var& oContainer) = 0;
  virtual HRESULT CreateComportment(ZYLUnicodeString iType, ZYLISpecObject_var& oBehaviour) = 0;
  virtual HRESULT GetComportment(ZYLISpecObject_var& oBehaviour) = 0;
  virtual HRESULT DeleteComportment() = 0;
};
ZYLDeclareHandler(ZYLIElecInternalServ);

template <class T>
class TIEZYLIElecInternalServ : public ZYLTie<ZYLIElecInternalServ, T> {
 public:
  using ZYLTie<ZYLIElecInternalServ, T>::ZYLTie;
  HRESULT CreateElecContainer(ZYLIContainer_var& o) override { return this->Target()->CreateElecContainer(o); }
  HRESULT GetElecContainer(ZYLIContainer_var& o) override { return this->Target()->GetElecContainer(o); }
  HRESULT CreateComportment(ZYLUnicodeString t, ZYLISpecObject_var& o) override {
    return this->Target()->CreateComportment(t, o);
  }
  HRESULT GetComportment(ZYLISpecObject_var& o) override { return this->Target()->GetComportment(o); }
  HRESULT DeleteComportment() override { return this->Target()->DeleteComportment(); }
};

// 1 when iObject is a product that points back from a behaviour and
// iInterface is ZYLIPcbRepresentation's identifier, else 0. Links of a
// document just read are not resolved here.
int ZYLElecProdPreCond(ZYLBaseUnknown* iObject, const GUID& iInterface);
extern const IID IID_ZYLIPcbRepresentation;

// The names the behaviours share.
inline constexpr const char* ZYLElecBehaviourType = "ElecBehaviour";
inline constexpr const char* ZYLElecExtensionRelation = "_ElecExtension";
inline constexpr const char* ZYLElecRepresentationRelation = "_ElecRepresentation";
inline constexpr const char* ZYLElecPublishedList = "_ElecAttrForLiterals";
// The parameters a behaviour type publishes (its startup's list of
// "name" or "name:magnitude" texts).
inline constexpr const char* ZYLElecParameterList = "_ElecParameters";
inline constexpr const char* ZYLElecContainerType = "ZYLPcbBehaviourCont";
inline constexpr const char* ZYLElecContainerId = "BoardExchangeData";
inline constexpr const char* ZYLElecDictionary = "PCBDictionary.feat";

#endif
