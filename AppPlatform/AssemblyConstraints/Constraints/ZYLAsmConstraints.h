// Assembly constraints between the products of an assembly, as a recording
// stand-in: connectors on faces of product instances, the constraint
// container of a root product, the test of which constraint types two
// connectors allow, constraints with their type and mode, and the external
// constraints of a component.
//
// GetKTBConnector (face, instance, root, mode): a new connector (the
// caller's reference) naming the face, the product instance and the root
// product it is made in; null when the face, instance or root is missing.
// A connector names them by identity only (it holds no reference): its
// getters are read while those objects live.
//
// GetAsmStartupFactory (root): the root product's constraint container (a
// data extension of every product, made on first use and gone with the
// product), answering ZYLICstFactory; the caller's reference; null for an
// object that is no product.
//
// TestConstraintsType (container, first, second, third, types): the
// constraints that the connectors allow, one per type of the list in its
// order: every type is allowed between two connectors (the third may be
// empty) on two different instances of the container's root; nothing
// otherwise (a missing container, a connector that is none, one instance).
//
// ZYLICstFactory::CreateConstraint (possibility, mode): a new constraint of
// the possibility's type and connectors, kept by the container; the
// caller's reference; null for a possibility of another container.
// The constraint answers ZYLICst (the part constraints' interface of the
// mechanical modeler): its type (ZYLCstType) and its mode text
// ("CstAttr_Mode_Constrained" for ZYLCstVal_Mode_Constrained);
// LifeCycleObject::remove takes it out of its container (the container's
// reference is dropped; once). ZYLAsmCstConnectors lists its connectors.
//
// GetComponentExternalCsts (father, instance): the constraints of the
// father's container, in creation order, one of whose connectors is on the
// instance (a new list for the caller; empty when there is none).
//
// Every call is recorded in ZYLAsmCallLog as "<operation> <arguments...>"
// (tests clear it).
#ifndef ZYLAsmConstraints_h
#define ZYLAsmConstraints_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLICst.h"
#include "ZYLIProduct.h"
#include "ZYLUnicodeString.h"

#include <string>
#include <vector>

class ZYLILinkableObject;

// Constraint types (values ours): the contact of two faces, and the
// oriented contact.
enum ZYLCstType : int { AsmCoincidence = 3, AsmOCoincid = 4 };
// Constraint modes (value ours).
enum ZYLCstVal_Mode : int { ZYLCstVal_Mode_Constrained = 0 };

// A connector: a face of a product instance within a root product.
class ZYLAsmConnector : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLAsmConnector() = default;
  ZYLAsmConnector(ZYLBaseUnknown* iFace, ZYLBaseUnknown* iInstance, ZYLBaseUnknown* iRoot, int iMode);
  ZYLBaseUnknown* GetFace() const { return _face; }
  ZYLBaseUnknown* GetInstance() const { return _instance; }
  ZYLBaseUnknown* GetRoot() const { return _root; }
  int GetMode() const { return _mode; }

 private:
  ZYLBaseUnknown* _face = nullptr;
  ZYLBaseUnknown* _instance = nullptr;
  ZYLBaseUnknown* _root = nullptr;
  int _mode = 0;
};

// A constraint that two or three connectors allow.
struct ZYLCstPossibility {
  ZYLCstType type = AsmCoincidence;
  ZYLBaseUnknown_var container;
  std::vector<ZYLBaseUnknown_var> connectors;
};

class ZYLICstFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICstFactory);

 public:
  virtual ZYLICst* CreateConstraint(const ZYLCstPossibility& iPossibility, ZYLCstVal_Mode iMode) = 0;
  // The constraints kept, in creation order (a new list).
  virtual ZYLListValZYLBaseUnknown_var ListConstraints() = 0;
};
ZYLDeclareHandler(ZYLICstFactory);

template <class T>
class TIEZYLICstFactory : public ZYLTie<ZYLICstFactory, T> {
 public:
  using ZYLTie<ZYLICstFactory, T>::ZYLTie;
  ZYLICst* CreateConstraint(const ZYLCstPossibility& p, ZYLCstVal_Mode m) override {
    return this->Target()->CreateConstraint(p, m);
  }
  ZYLListValZYLBaseUnknown_var ListConstraints() override { return this->Target()->ListConstraints(); }
};

ZYLBaseUnknown* GetKTBConnector(ZYLILinkableObject* iFace, ZYLIProduct* iInstance, ZYLIProduct* iRoot, int iMode);
ZYLBaseUnknown* GetAsmStartupFactory(ZYLIProduct* iRoot);
std::vector<ZYLCstPossibility> TestConstraintsType(const ZYLBaseUnknown_var& iContainer,
                                                   const ZYLBaseUnknown_var& iFirst,
                                                   const ZYLBaseUnknown_var& iSecond,
                                                   const ZYLBaseUnknown_var& iThird,
                                                   const std::vector<ZYLCstType>& iTypes);
ZYLListValZYLBaseUnknown_var* GetComponentExternalCsts(ZYLIProduct* iFather, ZYLIProduct* iInstance);

// The connectors of a constraint of this library, in the order of its
// possibility (empty for any other object).
ZYLListValZYLBaseUnknown_var ZYLAsmCstConnectors(const ZYLBaseUnknown_var& iConstraint);

// The mode text of a mode ("CstAttr_Mode_Constrained").
ZYLUnicodeString ZYLCstModeText(ZYLCstVal_Mode iMode);

std::vector<std::string>& ZYLAsmCallLog();

#endif
