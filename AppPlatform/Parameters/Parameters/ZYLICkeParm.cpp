/*
 * Makes the parameter, relation and factory objects answer the dictionary's interfaces. A call on
 * a literal's interface goes through a tie to the literal's extension, which looks the parameter
 * up again with ZYLCkeParm::FromLiteral and passes the call on; relation features take the same
 * path through ZYLCkeRelation::FromFeature. Of the extensions written here, the factory's alone
 * has a data member: the factory it builds at the first request that finds a container. The
 * literals' interfaces are bound under a condition, so a query can itself cause a parameter to be
 * read back.
 */
#include "ZYLICkeParm.h"

#include <algorithm>

#include "ZYLCkeErrors.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObjectExt.h"

// GetChangeValueEventName returns this same constant, so a subscriber that takes the name from the
// interface and one that uses the constant listen for one event.
const char* const ZYLCkeParmValueChangedEvent = "ZYLCkeParmValueChanged";

// The seven ids must stay different from one another, since the id is what tells one interface
// from the next.
ZYLDefineInterface(ZYLICkeParm, {0x51c0e7a1, 0x0b3d, 0x4f62, {0xa4, 0x19, 0x6e, 0x23, 0x7c, 0x90, 0x11, 0x01}});
ZYLDefineInterface(ZYLIParmAsStored, {0x51c0e7a2, 0x0b3d, 0x4f62, {0xa4, 0x19, 0x6e, 0x23, 0x7c, 0x90, 0x11, 0x02}});
ZYLDefineInterface(ZYLIParmEvents, {0x51c0e7a3, 0x0b3d, 0x4f62, {0xa4, 0x19, 0x6e, 0x23, 0x7c, 0x90, 0x11, 0x03}});
ZYLDefineInterface(ZYLICkeParmFactory, {0x51c0e7a4, 0x0b3d, 0x4f62, {0xa4, 0x19, 0x6e, 0x23, 0x7c, 0x90, 0x11, 0x04}});
ZYLDefineInterface(ZYLIParmPublisher, {0x51c0e7a5, 0x0b3d, 0x4f62, {0xa4, 0x19, 0x6e, 0x23, 0x7c, 0x90, 0x11, 0x05}});
ZYLDefineInterface(ZYLICkeRelation, {0x51c0e7a6, 0x0b3d, 0x4f62, {0xa4, 0x19, 0x6e, 0x23, 0x7c, 0x90, 0x11, 0x06}});
ZYLDefineInterface(ZYLICkeNaming, {0x51c0e7a7, 0x0b3d, 0x4f62, {0xa4, 0x19, 0x6e, 0x23, 0x7c, 0x90, 0x11, 0x07}});

// Searches before adding, so the list has no duplicates and keeps the order of first appending:
// appending a1 twice gives 1, then 0, and leaves one entry. The pointers are not owned, so a
// parameter has to be removed before it is destroyed or its entry dangles.
int ZYLCkeParmPublisher::Append(ZYLCkeParm* iParm) {
  if (!iParm || std::find(_parms.begin(), _parms.end(), iParm) != _parms.end()) return 0;
  _parms.push_back(iParm);
  return 1;
}

int ZYLCkeParmPublisher::Remove(ZYLCkeParm* iParm) {
  // A null or unpublished pointer is not found and gives 0, as Append stores no null. Erasing
  // keeps the order of the others.
  const auto it = std::find(_parms.begin(), _parms.end(), iParm);
  if (it == _parms.end()) return 0;
  _parms.erase(it);
  return 1;
}

// The literal's side: one extension class per parameter startup (each late
// type needs its own), all forwarding to the parameter made for the literal.
// A forwarder outlives the parameter (the dictionary keeps it with the
// literal): every call finds the parameter again (one the container's
// factory reads back once the first is gone) and raises "NoParameter" when
// there is none.
class ZYLCkeParmExt : public ZYLSpecObjectExt {
 public:
  // Gives null when there is no parameter, where the methods that go through Parm() raise.
  ZYLCkeParm* GetParm() { return ZYLCkeParm::FromLiteral(GetSpecObject()); }
  std::string ParmName() { return Parm().GetName(); }
  const ZYLICkeMagnitude* GetMagnitude() { return Parm().GetMagnitude(); }
  double Value() { return Parm().Value(); }
  void Valuate(double iValue) { Parm().Valuate(iValue); }
  std::string Show() { return Parm().Show(); }
  int GetUserAccess() { return Parm().GetUserAccess(); }
  ZYLIParmManipulator* GetManipulator() { return Parm().GetManipulator(); }
  void SetManipulator(std::shared_ptr<ZYLIParmManipulator> iManipulator) {
    Parm().SetManipulator(std::move(iManipulator));
  }
  int TestValue(double iValue) { return Parm().TestValue(iValue); }
  ZYLCke::Boolean GetActivity() { return Parm().GetActivity(); }
  void SetActivity(ZYLCke::Boolean iActivity) { Parm().SetActivity(iActivity); }
  double GetValueStored() { return Parm().GetValueStored(); }
  void SetValueStored(double iValue) { Parm().SetValueStored(iValue); }
  // Needs no parameter, so it answers even where Parm() would raise.
  const char* GetChangeValueEventName() { return ZYLCkeParmValueChangedEvent; }

 private:
  // Looks the parameter up anew and gives a reference meant for one call. Storing that reference
  // would defeat the lookup, because the parameter can be destroyed and replaced by one read back.
  ZYLCkeParm& Parm() {
    ZYLCkeParm* parm = GetParm();
    if (!parm) {
      ZYLSpecObject* literal = GetSpecObject();
      // The literal may be missing too; the error then carries an empty name.
      const std::string name = literal ? literal->GetName().ConvertToChar() : std::string();
      ZYLCkeRaise(ZYLCkeInputError::NoParameter, name.c_str(), "", __FILE__, __LINE__);
    }
    // With a null parm this relies on ZYLCkeRaise leaving by an exception.
    return *parm;
  }
};

namespace {

// T is an extension class. Its methods are found by name at compile time, so they need not be
// virtual, but a method renamed there must be renamed here; GetName, for one, is answered by
// ParmName.
template <class T>
class TIEZYLICkeParm : public ZYLTie<ZYLICkeParm, T> {
 public:
  using ZYLTie<ZYLICkeParm, T>::ZYLTie;
  ZYLCkeParm* GetParm() override { return this->Target()->GetParm(); }
  std::string GetName() override { return this->Target()->ParmName(); }
  const ZYLICkeMagnitude* GetMagnitude() override { return this->Target()->GetMagnitude(); }
  double Value() override { return this->Target()->Value(); }
  void Valuate(double iValue) override { this->Target()->Valuate(iValue); }
  std::string Show() override { return this->Target()->Show(); }
  int GetUserAccess() override { return this->Target()->GetUserAccess(); }
  ZYLIParmManipulator* GetManipulator() override { return this->Target()->GetManipulator(); }
  void SetManipulator(std::shared_ptr<ZYLIParmManipulator> iManipulator) override {
    this->Target()->SetManipulator(std::move(iManipulator));
  }
  int TestValue(double iValue) override { return this->Target()->TestValue(iValue); }
  ZYLCke::Boolean GetActivity() override { return this->Target()->GetActivity(); }
  void SetActivity(ZYLCke::Boolean iActivity) override { this->Target()->SetActivity(iActivity); }
};

template <class T>
class TIEZYLIParmAsStored : public ZYLTie<ZYLIParmAsStored, T> {
 public:
  using ZYLTie<ZYLIParmAsStored, T>::ZYLTie;
  double GetValueStored() override { return this->Target()->GetValueStored(); }
  void SetValueStored(double iValue) override { this->Target()->SetValueStored(iValue); }
};

template <class T>
class TIEZYLIParmEvents : public ZYLTie<ZYLIParmEvents, T> {
 public:
  using ZYLTie<ZYLIParmEvents, T>::ZYLTie;
  const char* GetChangeValueEventName() override { return this->Target()->GetChangeValueEventName(); }
};

template <class T>
class TIEZYLICkeParmFactory : public ZYLTie<ZYLICkeParmFactory, T> {
 public:
  using ZYLTie<ZYLICkeParmFactory, T>::ZYLTie;
  ZYLCkeParmFactory* GetFactory() override { return this->Target()->GetFactory(); }
};

// Only a literal with a parameter (or one to read back) answers.
int ZYLICkeParmHasParm(ZYLBaseUnknown* iObject, const IID*) {
  // Uses the forwarders' own lookup, so an object that answers had a parameter when it was asked.
  // A startup has none and does not answer.
  return ZYLCkeParm::FromLiteral(dynamic_cast<ZYLSpecObject*>(iObject)) ? 1 : 0;
}

}  // namespace

// The three bindings share one condition, so a literal answers all three interfaces or none of
// them. ZYLCkeParmExt has no ZYLDeclareClass, hence ZYLSpecObjectExt is the base named to the
// dictionary. The last binding leaves its semicolon to the place of use.
#define ZYLCkeParmExtFor(Cls, LateType)                                                       \
  class Cls : public ZYLCkeParmExt {                                                          \
    ZYLDeclareClass;                                                                          \
  };                                                                                          \
  ZYLImplementClass(Cls, ZYLSpecObjectExt, ZYLDataExtension, LateType, "Parameters");         \
  ZYLBindInterfaceIf(ZYLICkeParm, Cls, ZYLICkeParmHasParm);                                   \
  ZYLBindInterfaceIf(ZYLIParmAsStored, Cls, ZYLICkeParmHasParm);                              \
  ZYLBindInterfaceIf(ZYLIParmEvents, Cls, ZYLICkeParmHasParm)

// Each late type must equal the type name of a literal's startup. A new kind of literal needs its
// own line, or its literals do not get these bindings.
ZYLCkeParmExtFor(ZYLCkeLengthExt, "CkeLength");
ZYLCkeParmExtFor(ZYLCkeAngleExt, "CkeAngle");
ZYLCkeParmExtFor(ZYLCkeRealExt, "CkeReal");
ZYLCkeParmExtFor(ZYLCkeIntegerExt, "CkeInteger");
ZYLCkeParmExtFor(ZYLCkeStringExt, "CkeString");
ZYLCkeParmExtFor(ZYLCkeEnumExt, "CkeEnum");
ZYLCkeParmExtFor(ZYLCkeLengthDimensionExt, "CkeLengthDimension");
ZYLCkeParmExtFor(ZYLCkeAngleDimensionExt, "CkeAngleDimension");
ZYLCkeParmExtFor(ZYLCkeRealDimensionExt, "CkeRealDimension");

// The relation feature's side, forwarding to the relation made for the
// feature (or read back), found again at every call.
class ZYLCkeRelationExt : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLCkeRelation* GetRelation() { return ZYLCkeRelation::FromFeature(GetSpecObject()); }
  std::string RelationName() { return Relation().GetName(); }
  void ActivateRelation() { Relation().Activate(); }
  void DeactivateRelation() { Relation().Deactivate(); }
  int IsRelationActive() { return Relation().IsActive(); }
  int GetLevel() { return Relation().GetLevel(); }
  void SetLevel(int iLevel) { Relation().SetLevel(iLevel); }
  std::string GetMessage() { return Relation().GetMessage(); }
  void SetMessage(const std::string& iMessage) { Relation().SetMessage(iMessage); }

 private:
  // Raises the same error id as a missing parameter does, with the feature's name, so callers
  // handle both cases alike.
  ZYLCkeRelation& Relation() {
    ZYLCkeRelation* relation = GetRelation();
    if (!relation) {
      ZYLSpecObject* feature = GetSpecObject();
      const std::string name = feature ? feature->GetName().ConvertToChar() : std::string();
      ZYLCkeRaise(ZYLCkeInputError::NoParameter, name.c_str(), "", __FILE__, __LINE__);
    }
    return *relation;
  }
};

namespace {

template <class T>
class TIEZYLICkeRelation : public ZYLTie<ZYLICkeRelation, T> {
 public:
  using ZYLTie<ZYLICkeRelation, T>::ZYLTie;
  ZYLCkeRelation* GetRelation() override { return this->Target()->GetRelation(); }
  std::string GetName() override { return this->Target()->RelationName(); }
  void Activate() override { this->Target()->ActivateRelation(); }
  void Deactivate() override { this->Target()->DeactivateRelation(); }
  int IsActive() override { return this->Target()->IsRelationActive(); }
  int GetLevel() override { return this->Target()->GetLevel(); }
  void SetLevel(int iLevel) override { this->Target()->SetLevel(iLevel); }
};

// Works on the same extension class as TIEZYLICkeRelation, so the message is set on the relation
// whose level and activity that tie reaches.
template <class T>
class TIEZYLICkeNaming : public ZYLTie<ZYLICkeNaming, T> {
 public:
  using ZYLTie<ZYLICkeNaming, T>::ZYLTie;
  std::string GetMessage() override { return this->Target()->GetMessage(); }
  void SetMessage(const std::string& iMessage) override { this->Target()->SetMessage(iMessage); }
};

}  // namespace

ZYLImplementClass(ZYLCkeRelationExt, ZYLSpecObjectExt, ZYLDataExtension, "RelationSymetric", "Parameters");
// Bound without a condition, unlike the literals' interfaces: a feature that keeps no relation
// still answers, and its lack shows at the first call, as a null from GetRelation or as a raised
// error.
ZYLBindInterface(ZYLICkeRelation, ZYLCkeRelationExt);
ZYLBindInterface(ZYLICkeNaming, ZYLCkeRelationExt);

// The container's side: its factory, made with the extension. A feature
// container alone answers through its own class; one of a document through
// its container's late type "ZYLFeatCont" (and the types below it).
class ZYLCkeParmFactoryExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCkeParmFactory* GetFactory() {
    if (!_factory) {
      ZYLBaseUnknown* object = GetImpl(0);
      auto* container = dynamic_cast<ZYLFeatContainer*>(object);
      // The plug is asked for only when the object is not itself a feature container; a null
      // object leaves the handler empty.
      ZYLIFeatPlug_var plug(container ? nullptr : object);
      if (plug) container = plug->GetFeatContainer();
      // Nothing is stored on this path, so a later call tries again.
      if (!container) return nullptr;
      _factory = std::make_unique<ZYLCkeParmFactory>(container);
    }
    return _factory.get();
  }

 private:
  // Destroyed with the extension. Callers of GetFactory borrow the pointer and must not delete it.
  std::unique_ptr<ZYLCkeParmFactory> _factory;
};
ZYLImplementClass(ZYLCkeParmFactoryExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatContainer", "Parameters");
ZYLBindInterface(ZYLICkeParmFactory, ZYLCkeParmFactoryExt);

// Adds no code of its own: a second class is what lets the inherited GetFactory be bound to a
// second late type.
class ZYLCkeParmFactoryPlugExt : public ZYLCkeParmFactoryExt {
  ZYLDeclareClass;
};
ZYLImplementClass(ZYLCkeParmFactoryPlugExt, ZYLCkeParmFactoryExt, ZYLDataExtension, "ZYLFeatCont", "Parameters");
ZYLBindInterface(ZYLICkeParmFactory, ZYLCkeParmFactoryPlugExt);
