/*
 * Keeps the constraints of each product in an extension of that product and hands out counted
 * interface pointers to them. Connectors come first, then the test of what they allow, and a
 * possibility from that test is what the container turns into a constraint. The container holds
 * counted references to its constraints, while a constraint points back with a plain pointer that
 * is cleared on removal or when the container dies. Objects are matched by implementation
 * identity, never by interface pointer. The operations that build, test, query or remove write to
 * one shared log, which tests compare as a whole.
 */
#include "ZYLAsmConstraints.h"

#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLMetaClass.h"

#include <algorithm>

ZYLDefineInterface(ZYLICstFactory, {0x3f6d2a10, 0x5b7c, 0x4e21, {0x9d, 0x31, 0x7a, 0x02, 0x6b, 0x5e, 0x11, 0x02}});

namespace {

// Different interface pointers can stand for one object, so they are reduced to the implementation
// before being stored or compared with ==. Null stays null.
ZYLBaseUnknown* Identity(ZYLBaseUnknown* iObject) { return iObject ? iObject->GetImpl(0) : nullptr; }

}  // namespace

// The constraint container of one root product.
class ZYLAsmCstContainer : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ~ZYLAsmCstContainer() override;
  ZYLICst* CreateConstraint(const ZYLCstPossibility& iPossibility, ZYLCstVal_Mode iMode);
  ZYLListValZYLBaseUnknown_var ListConstraints() const;
  void Forget(ZYLBaseUnknown* iConstraint);
  // Seen from the extension, GetImpl(0) is the product it extends, while GetImpl(1) is the
  // container itself. Connectors store the product's identity as their root, so this is the value
  // to compare them with.
  ZYLBaseUnknown* Root() const { return GetImpl(0); }

 private:
  ZYLListValZYLBaseUnknown_var _constraints;
};

class ZYLAsmCst : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLAsmCst() = default;
  // Empty connectors are left out, so the list has no null entries and IsOn can dereference each
  // one unchecked.
  ZYLAsmCst(ZYLAsmCstContainer* iOwner, const ZYLCstPossibility& iPossibility, ZYLCstVal_Mode iMode)
      : _owner(iOwner), _type(iPossibility.type), _mode(iMode) {
    for (const ZYLBaseUnknown_var& c : iPossibility.connectors)
      if (c) _connectors.Append(c);
  }
  int GetCstType() const { return _type; }
  ZYLUnicodeString GetCstMode() const { return ZYLCstModeText(_mode); }
  ZYLListValZYLBaseUnknown_var GetConnectors() const { return _connectors; }
  // Compares plain pointers, so the caller must pass the identity of the instance. An interface
  // pointer to the same product might not match.
  bool IsOn(ZYLBaseUnknown* iInstance) const {
    for (int i = 1; i <= _connectors.Size(); ++i) {
      auto* c = dynamic_cast<ZYLAsmConnector*>(_connectors[i]->GetImpl(0));
      if (c && c->GetInstance() == iInstance) return true;
    }
    return false;
  }
  void remove(int) {
    const ZYLBaseUnknown_var self(this);  // the container's reference may be the last
    ZYLAsmCallLog().push_back("remove " + std::to_string(_type));
    // The owner is cleared before Forget is called, so a second remove is logged but no longer
    // touches the container.
    if (ZYLAsmCstContainer* owner = std::exchange(_owner, nullptr)) owner->Forget(this);
  }
  void Orphan() { _owner = nullptr; }

 private:
  // Not counted: the container already holds the constraint, and a counted pointer back would keep
  // both alive.
  ZYLAsmCstContainer* _owner = nullptr;
  int _type = AsmCoincidence;
  ZYLCstVal_Mode _mode = ZYLCstVal_Mode_Constrained;
  ZYLListValZYLBaseUnknown_var _connectors;
};

ZYLImplementClass(ZYLAsmConnector, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AssemblyConstraints");
ZYLImplementClass(ZYLAsmCstContainer, ZYLBaseUnknown, ZYLDataExtension, "ASMPRODUCT", "AssemblyConstraints");
ZYLBindInterface(ZYLICstFactory, ZYLAsmCstContainer);
ZYLImplementClassNoCreate(ZYLAsmCst, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AssemblyConstraints");
ZYLBindInterface(ZYLICst, ZYLAsmCst);
ZYLBindInterface(LifeCycleObject, ZYLAsmCst);

ZYLAsmConnector::ZYLAsmConnector(ZYLBaseUnknown* iFace, ZYLBaseUnknown* iInstance, ZYLBaseUnknown* iRoot, int iMode)
    : _face(iFace), _instance(iInstance), _root(iRoot), _mode(iMode) {}

// Callers may still hold constraints when the product goes. Orphaning them here keeps a later
// remove from following a pointer to the destroyed container.
ZYLAsmCstContainer::~ZYLAsmCstContainer() {
  for (int i = 1; i <= _constraints.Size(); ++i)
    if (auto* c = dynamic_cast<ZYLAsmCst*>(_constraints[i]->GetImpl(0))) c->Orphan();
}

ZYLICst* ZYLAsmCstContainer::CreateConstraint(const ZYLCstPossibility& iPossibility, ZYLCstVal_Mode iMode) {
  // Logged before the check, so a refused creation is recorded too.
  ZYLAsmCallLog().push_back("CreateConstraint " + std::to_string(iPossibility.type) + " " + std::to_string(iMode));
  ZYLICstFactory_var factory(iPossibility.container);
  // Position 1 is the extension behind the interface, so this compares containers and not
  // products. An empty container in the possibility is refused as well.
  if (!factory || factory->GetImpl(1) != this) return nullptr;
  // The local handler adopts the reference from new, the list adds its own, and QueryInterface
  // adds the caller's. When the local one is released, the container and the caller remain as
  // holders.
  ZYLBaseUnknown_var constraint(new ZYLAsmCst(this, iPossibility, iMode), ZYLAdopt);
  _constraints.Append(constraint);
  ZYLICst* result = nullptr;
  constraint->QueryInterface(IID_ZYLICst, reinterpret_cast<void**>(&result));
  return result;
}

ZYLListValZYLBaseUnknown_var ZYLAsmCstContainer::ListConstraints() const { return _constraints; }

void ZYLAsmCstContainer::Forget(ZYLBaseUnknown* iConstraint) {
  for (int i = 1; i <= _constraints.Size(); ++i)
    if (_constraints[i]->GetImpl(0) == iConstraint) {
      // Later positions move down by one after the removal, so the loop must not go on. Each
      // constraint is appended once, at creation, so there is no second entry to look for.
      _constraints.RemovePosition(i);
      return;
    }
}

ZYLListValZYLBaseUnknown_var ZYLAsmCstConnectors(const ZYLBaseUnknown_var& iConstraint) {
  auto* c = iConstraint ? dynamic_cast<ZYLAsmCst*>(iConstraint->GetImpl(0)) : nullptr;
  return c ? c->GetConnectors() : ZYLListValZYLBaseUnknown_var();
}

ZYLUnicodeString ZYLCstModeText(ZYLCstVal_Mode iMode) {
  return iMode == ZYLCstVal_Mode_Constrained ? ZYLUnicodeString("CstAttr_Mode_Constrained") : ZYLUnicodeString();
}

// One log for the whole process, created on first use. Its entries carry over from test to test
// unless cleared.
std::vector<std::string>& ZYLAsmCallLog() {
  static std::vector<std::string> log;
  return log;
}

ZYLBaseUnknown* GetKTBConnector(ZYLILinkableObject* iFace, ZYLIProduct* iInstance, ZYLIProduct* iRoot, int iMode) {
  ZYLAsmCallLog().push_back("GetKTBConnector " + std::to_string(iMode));
  if (!iFace || !iInstance || !iRoot) return nullptr;
  // Identities are stored instead of the interface pointers passed in, which lets the type test
  // and IsOn compare with ==.
  return new ZYLAsmConnector(Identity(iFace), Identity(iInstance), Identity(iRoot), iMode);
}

ZYLBaseUnknown* GetAsmStartupFactory(ZYLIProduct* iRoot) {
  ZYLAsmCallLog().push_back("GetAsmStartupFactory");
  ZYLICstFactory* factory = nullptr;
  if (iRoot && SUCCEEDED(iRoot->QueryInterface(IID_ZYLICstFactory, reinterpret_cast<void**>(&factory))))
    return factory;
  return nullptr;
}

// The answer is all or nothing, since no condition looks at the type. Two types asked for two
// connectors on different instances of the root log "TestConstraintsType 2 2"; with both on one
// instance the entry ends in "2 0".
std::vector<ZYLCstPossibility> TestConstraintsType(const ZYLBaseUnknown_var& iContainer,
                                                   const ZYLBaseUnknown_var& iFirst,
                                                   const ZYLBaseUnknown_var& iSecond,
                                                   const ZYLBaseUnknown_var& iThird,
                                                   const std::vector<ZYLCstType>& iTypes) {
  std::vector<ZYLCstPossibility> possible;
  ZYLICstFactory_var factory(iContainer);
  auto* container = factory ? dynamic_cast<ZYLAsmCstContainer*>(factory->GetImpl(1)) : nullptr;
  const auto connector = [](const ZYLBaseUnknown_var& c) {
    return c ? dynamic_cast<ZYLAsmConnector*>(c->GetImpl(0)) : nullptr;
  };
  ZYLAsmConnector* first = connector(iFirst);
  ZYLAsmConnector* second = connector(iSecond);
  // A missing third connector is accepted, but a third object that is not a connector rules out
  // every type.
  const bool third = !iThird || connector(iThird);
  if (container && first && second && third && first->GetRoot() == container->Root() &&
      second->GetRoot() == container->Root() && first->GetInstance() != second->GetInstance())
    for (ZYLCstType type : iTypes) {
      ZYLCstPossibility p{type, iContainer, {iFirst, iSecond}};
      if (iThird) p.connectors.push_back(iThird);
      possible.push_back(std::move(p));
    }
  ZYLAsmCallLog().push_back("TestConstraintsType " + std::to_string(iTypes.size()) + " " +
                            std::to_string(possible.size()));
  return possible;
}

ZYLListValZYLBaseUnknown_var* GetComponentExternalCsts(ZYLIProduct* iFather, ZYLIProduct* iInstance) {
  // Allocated before any check, so the caller gets a list to delete even when the father or the
  // instance is null.
  auto* result = new ZYLListValZYLBaseUnknown_var;
  ZYLICstFactory_var factory(iFather);
  if (factory && iInstance) {
    ZYLListValZYLBaseUnknown_var all = factory->ListConstraints();
    for (int i = 1; i <= all.Size(); ++i) {
      auto* c = dynamic_cast<ZYLAsmCst*>(all[i]->GetImpl(0));
      if (c && c->IsOn(Identity(iInstance))) result->Append(all[i]);
    }
  }
  ZYLAsmCallLog().push_back("GetComponentExternalCsts " + std::to_string(result->Size()));
  return result;
}
