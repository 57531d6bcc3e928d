// The dictionary interfaces of the parameters.
//
// A parameter's literal (of the startups "CkeLength" ... "CkeEnum" and the
// dimensions' "CkeLengthDimension" ... "CkeRealDimension") answers
// ZYLICkeParm, ZYLIParmAsStored and ZYLIParmEvents through an extension
// that reaches the parameter made for it (ZYLCkeParm::FromLiteral): while
// that parameter lives, the literal answers through it; a literal without
// one (read back from a file, or whose factory is gone) answers through the
// one its container's factory makes from what it stores.
//   ZYLICkeParm      name, magnitude, value, user access, manipulator, test,
//                    activity (ZYLCke::True until deactivated).
//   ZYLIParmAsStored the value in the stored unit (mm, degrees).
//   ZYLIParmEvents   the name of the event the literal publishes (through its
//                    callback manager, null notification, the literal as
//                    publisher) after every change of the value, by hand or
//                    by a relation.
// A relation feature (an instance of "RelationSymetric") answers
// ZYLICkeRelation the same way, through the relation made for it or read
// back from what it keeps (ZYLCkeRelation::FromFeature):
//   ZYLICkeRelation  the relation, its name; Activate, Deactivate and
//                    IsActive (1 active, 0 inactive); its level; a feature
//                    that keeps no relation raises "NoParameter".
//   ZYLICkeNaming    the message the relation shows (a check's, when it
//                    fails), kept on the feature.
// A feature container answers ZYLICkeParmFactory (an extension owning the
// container's ZYLCkeParmFactory, made on the first query and gone with the
// container): a container alone through its own class, one of a document
// through its document container's late type "ZYLFeatCont" (one factory,
// whichever of the two is asked).
// ZYLIParmPublisher: the parameters an object publishes for its editors (the
// part, see MechModeler): appended once each, in order; ZYLCkeParmPublisher
// is the list the implementations hold.
//
// Failures: those of ZYLCkeParm.h and ZYLCkeParmFactory.h.
#ifndef ZYLICkeParm_h
#define ZYLICkeParm_h

#include <memory>
#include <string>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"

// The value-change event of every parameter.
extern const char* const ZYLCkeParmValueChangedEvent;

class ZYLICkeParm : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICkeParm);

 public:
  virtual ZYLCkeParm* GetParm() = 0;
  virtual std::string GetName() = 0;
  virtual const ZYLICkeMagnitude* GetMagnitude() = 0;
  virtual double Value() = 0;
  virtual void Valuate(double iValue) = 0;
  virtual std::string Show() = 0;
  virtual int GetUserAccess() = 0;
  virtual ZYLIParmManipulator* GetManipulator() = 0;
  virtual void SetManipulator(std::shared_ptr<ZYLIParmManipulator> iManipulator) = 0;
  virtual int TestValue(double iValue) = 0;
  virtual ZYLCke::Boolean GetActivity() = 0;
  virtual void SetActivity(ZYLCke::Boolean iActivity) = 0;
};
ZYLDeclareHandler(ZYLICkeParm);

class ZYLIParmAsStored : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIParmAsStored);

 public:
  virtual double GetValueStored() = 0;
  virtual void SetValueStored(double iValue) = 0;
};
ZYLDeclareHandler(ZYLIParmAsStored);

class ZYLIParmEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIParmEvents);

 public:
  virtual const char* GetChangeValueEventName() = 0;
};
ZYLDeclareHandler(ZYLIParmEvents);

class ZYLICkeRelation : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICkeRelation);

 public:
  virtual ZYLCkeRelation* GetRelation() = 0;
  virtual std::string GetName() = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  virtual int IsActive() = 0;
  virtual int GetLevel() = 0;
  virtual void SetLevel(int iLevel) = 0;
};
ZYLDeclareHandler(ZYLICkeRelation);

class ZYLICkeNaming : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICkeNaming);

 public:
  virtual std::string GetMessage() = 0;
  virtual void SetMessage(const std::string& iMessage) = 0;
};
ZYLDeclareHandler(ZYLICkeNaming);

class ZYLICkeParmFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICkeParmFactory);

 public:
  // The container's factory (ZYLCkeParmFactory.h gives its operations).
  virtual ZYLCkeParmFactory* GetFactory() = 0;
};
ZYLDeclareHandler(ZYLICkeParmFactory);

class ZYLIParmPublisher : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIParmPublisher);

 public:
  // 1 when appended, 0 for a null parameter or one already published.
  virtual int Append(ZYLCkeParm* iParm) = 0;
  virtual int Remove(ZYLCkeParm* iParm) = 0;
  virtual const std::vector<ZYLCkeParm*>& GetParms() = 0;
  // The features an object shows below it in the parameter tree (its
  // children): appended at the end, removed with every occurrence, listed
  // directly or with the children of the children that publish too (both
  // lists without duplicates), filtered by the interface named. An object
  // whose implementation has no children answers none.
  virtual void Append(const ZYLISpecObject_var&) {}
  virtual void RemoveChild(const ZYLISpecObject_var&) {}
  virtual void GetDirectChildren(const char*, ZYLListVal<ZYLISpecObject_var>&) {}
  virtual void GetAllChildren(const char*, ZYLListVal<ZYLISpecObject_var>&) {}
};
ZYLDeclareHandler(ZYLIParmPublisher);

class ZYLCkeParmPublisher {
 public:
  int Append(ZYLCkeParm* iParm);
  int Remove(ZYLCkeParm* iParm);
  const std::vector<ZYLCkeParm*>& GetParms() const { return _parms; }

 private:
  std::vector<ZYLCkeParm*> _parms;
};

template <class T>
class TIEZYLIParmPublisher : public ZYLTie<ZYLIParmPublisher, T> {
 public:
  using ZYLTie<ZYLIParmPublisher, T>::ZYLTie;
  int Append(ZYLCkeParm* iParm) override { return this->Target()->Append(iParm); }
  int Remove(ZYLCkeParm* iParm) override { return this->Target()->Remove(iParm); }
  const std::vector<ZYLCkeParm*>& GetParms() override { return this->Target()->GetParms(); }
  void Append(const ZYLISpecObject_var& iChild) override {
    if constexpr (requires(T* t) { t->AppendChild(iChild); }) this->Target()->AppendChild(iChild);
  }
  void RemoveChild(const ZYLISpecObject_var& iChild) override {
    if constexpr (requires(T* t) { t->RemoveChild(iChild); }) this->Target()->RemoveChild(iChild);
  }
  void GetDirectChildren(const char* iName, ZYLListVal<ZYLISpecObject_var>& oList) override {
    if constexpr (requires(T* t) { t->GetDirectChildren(iName, oList); }) this->Target()->GetDirectChildren(iName, oList);
  }
  void GetAllChildren(const char* iName, ZYLListVal<ZYLISpecObject_var>& oList) override {
    if constexpr (requires(T* t) { t->GetAllChildren(iName, oList); }) this->Target()->GetAllChildren(iName, oList);
  }
};

#endif
