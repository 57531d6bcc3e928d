// The startups factory (ZYLIPrtStartUpsFactory): answered by every feature
// container (ZYLPrtStartUpsFactory.h), it builds the startups (feature
// types) of the solid features in the container it is given (not
// necessarily the one it extends: a catalog container being made or
// upgraded), one operation per feature family, each calling that family's
// startup definition. The creations build only what is missing (a second
// call builds nothing); the five release-2 upgrades (Modify...R2) declare
// their attributes again on every call. Order matters where a type needs
// another of this library: "SimpleLimit", then "Limit", then "HoleLimit";
// every type under MfInternalFeature needs that type in the container.
// A family that cannot build (its supertype missing) leaves its startups
// absent and the operation returns normally; the two propagation
// operations answer the startup. The feature modeler's errors pass through.
#ifndef ZYLIPrtStartUpsFactory_h
#define ZYLIPrtStartUpsFactory_h

#include "ZYLISpecObject.h"

// Declares the contract through which the solid feature types are put into a container, with the
// template that lets an implementation class answer it. A call made on the interface arrives at
// the TIE object, which forwards it, with the same container pointer, to the operation of the same
// name on its target. The pointer is not checked on the way: a null one reaches the target as it
// is. Neither class declares a field, so what one call leaves for the next lies in the container
// itself, as the types it already has.
class ZYLFeatContainer;

// An operation added here needs its forwarding line in TIEZYLIPrtStartUpsFactory too: all are pure
// virtual, so a TIE lacking one stays abstract and cannot be instantiated. The place of a
// declaration matters as well: on the usual C++ ABIs it fixes the slot in the virtual table, so
// inserting or moving one requires rebuilding every client.
class ZYLIPrtStartUpsFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtStartUpsFactory);

 public:
  // Nothing is returned by the creations, so a caller that depends on a type must look it up in
  // the container afterwards; a normal return does not prove that the type is there.
  virtual void CreateSite(ZYLFeatContainer* iContainer) = 0;
  // The definition in ZYLPrtFAxis1 covers two types: "Direction" is made before "Axis1", and
  // "Axis1" is not tried when "Direction" cannot be had.
  virtual void CreateAxis1(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateProfile(ZYLFeatContainer* iContainer) = 0;
  // The definition in ZYLPrtFCenterCurve accepts a container without MfInternalFeature, so finding
  // "CenterCurve" there does not prove that MfInternalFeature is present.
  virtual void CreateCenterCurve(ZYLFeatContainer* iContainer) = 0;
  // The chamfer definition only names "ChamferRibbon" as the element type of its list and does not
  // make it; that type comes from CreateChamferRibbon.
  virtual void CreateChamfer(ZYLFeatContainer* iContainer) = 0;
  // The ribbon takes as supertype whatever the lookup of MfInternalFeature gives at that moment. A
  // ribbon type made too early has no supertype, and a later call finds it and returns without
  // changing it.
  virtual void CreateChamferRibbon(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateCircPatt(ZYLFeatContainer* iContainer) = 0;
  // The definition in ZYLPrtFDraft also makes "PullDir", the type that holds the pulling
  // direction, just before "Draft". Once "Draft" is found, "PullDir" is not looked at again.
  virtual void CreateDraft(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateFilletEdgeRibbon(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateCstEdgeFilletRibbon(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateVarEdgeFilletRibbon(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateFillet(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateRootFillet(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateFilletRadius(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateHole(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateHoleType(ZYLFeatContainer* iContainer) = 0;
  // Declared ahead of CreateSimpleLimit and CreateLimit although it has to be called after both:
  // the order of the declarations is not the order of the calls.
  virtual void CreateHoleLimit(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateSimpleLimit(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateLimit(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateMirror(ZYLFeatContainer* iContainer) = 0;
  virtual void CreatePrism(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateRectPatt(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateUserPatt(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateRevol(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateScaling(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateOffset(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateShell(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateSplit(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateSewing(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateClose(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateStiffener(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateRib(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateSlot(ZYLFeatContainer* iContainer) = 0;
  virtual void CreateThick(ZYLFeatContainer* iContainer) = 0;
  virtual void ModifyPrismR2(ZYLFeatContainer* iContainer) = 0;
  virtual void ModifyRevolR2(ZYLFeatContainer* iContainer) = 0;
  virtual void ModifyStiffenerR2(ZYLFeatContainer* iContainer) = 0;
  // Unlike the other four upgrades, this one has no creation with the matching name in the
  // interface, so upgrades and creations cannot be paired by name alone.
  virtual void ModifySweepR2(ZYLFeatContainer* iContainer) = 0;
  virtual void ModifyFilletR2(ZYLFeatContainer* iContainer) = 0;
  // This operation and the next hand back a handler, so their forwarders in the TIE must return
  // the target's result, where the others only pass the call on.
  virtual ZYLISpecObject_var CreateEdgeTangencyPropagation(ZYLFeatContainer* iContainer) = 0;
  virtual ZYLISpecObject_var CreateEdgeMinimalPropagation(ZYLFeatContainer* iContainer) = 0;
};
ZYLDeclareHandler(ZYLIPrtStartUpsFactory);

// T does not have to derive from the interface: it only needs operations with these names that
// accept the container pointer, and a missing one shows up as a compile error. The inherited
// constructors are those of ZYLTie, so a TIE is built in the same way as its base.
template <class T>
class TIEZYLIPrtStartUpsFactory : public ZYLTie<ZYLIPrtStartUpsFactory, T> {
 public:
  using ZYLTie<ZYLIPrtStartUpsFactory, T>::ZYLTie;
  // Target() is written with this-> because the base class depends on T; without it the compiler
  // would not search that base for the name. The override on each forwarder turns a signature that
  // has drifted from the interface into a compile error.
  void CreateSite(ZYLFeatContainer* iContainer) override { this->Target()->CreateSite(iContainer); }
  void CreateAxis1(ZYLFeatContainer* iContainer) override { this->Target()->CreateAxis1(iContainer); }
  void CreateProfile(ZYLFeatContainer* iContainer) override { this->Target()->CreateProfile(iContainer); }
  void CreateCenterCurve(ZYLFeatContainer* iContainer) override { this->Target()->CreateCenterCurve(iContainer); }
  void CreateChamfer(ZYLFeatContainer* iContainer) override { this->Target()->CreateChamfer(iContainer); }
  void CreateChamferRibbon(ZYLFeatContainer* iContainer) override { this->Target()->CreateChamferRibbon(iContainer); }
  void CreateCircPatt(ZYLFeatContainer* iContainer) override { this->Target()->CreateCircPatt(iContainer); }
  void CreateDraft(ZYLFeatContainer* iContainer) override { this->Target()->CreateDraft(iContainer); }
  void CreateFilletEdgeRibbon(ZYLFeatContainer* iContainer) override { this->Target()->CreateFilletEdgeRibbon(iContainer); }
  void CreateCstEdgeFilletRibbon(ZYLFeatContainer* iContainer) override { this->Target()->CreateCstEdgeFilletRibbon(iContainer); }
  void CreateVarEdgeFilletRibbon(ZYLFeatContainer* iContainer) override { this->Target()->CreateVarEdgeFilletRibbon(iContainer); }
  void CreateFillet(ZYLFeatContainer* iContainer) override { this->Target()->CreateFillet(iContainer); }
  void CreateRootFillet(ZYLFeatContainer* iContainer) override { this->Target()->CreateRootFillet(iContainer); }
  void CreateFilletRadius(ZYLFeatContainer* iContainer) override { this->Target()->CreateFilletRadius(iContainer); }
  void CreateHole(ZYLFeatContainer* iContainer) override { this->Target()->CreateHole(iContainer); }
  void CreateHoleType(ZYLFeatContainer* iContainer) override { this->Target()->CreateHoleType(iContainer); }
  void CreateHoleLimit(ZYLFeatContainer* iContainer) override { this->Target()->CreateHoleLimit(iContainer); }
  void CreateSimpleLimit(ZYLFeatContainer* iContainer) override { this->Target()->CreateSimpleLimit(iContainer); }
  void CreateLimit(ZYLFeatContainer* iContainer) override { this->Target()->CreateLimit(iContainer); }
  void CreateMirror(ZYLFeatContainer* iContainer) override { this->Target()->CreateMirror(iContainer); }
  void CreatePrism(ZYLFeatContainer* iContainer) override { this->Target()->CreatePrism(iContainer); }
  void CreateRectPatt(ZYLFeatContainer* iContainer) override { this->Target()->CreateRectPatt(iContainer); }
  void CreateUserPatt(ZYLFeatContainer* iContainer) override { this->Target()->CreateUserPatt(iContainer); }
  void CreateRevol(ZYLFeatContainer* iContainer) override { this->Target()->CreateRevol(iContainer); }
  void CreateScaling(ZYLFeatContainer* iContainer) override { this->Target()->CreateScaling(iContainer); }
  void CreateOffset(ZYLFeatContainer* iContainer) override { this->Target()->CreateOffset(iContainer); }
  void CreateShell(ZYLFeatContainer* iContainer) override { this->Target()->CreateShell(iContainer); }
  void CreateSplit(ZYLFeatContainer* iContainer) override { this->Target()->CreateSplit(iContainer); }
  void CreateSewing(ZYLFeatContainer* iContainer) override { this->Target()->CreateSewing(iContainer); }
  void CreateClose(ZYLFeatContainer* iContainer) override { this->Target()->CreateClose(iContainer); }
  void CreateStiffener(ZYLFeatContainer* iContainer) override { this->Target()->CreateStiffener(iContainer); }
  void CreateRib(ZYLFeatContainer* iContainer) override { this->Target()->CreateRib(iContainer); }
  void CreateSlot(ZYLFeatContainer* iContainer) override { this->Target()->CreateSlot(iContainer); }
  void CreateThick(ZYLFeatContainer* iContainer) override { this->Target()->CreateThick(iContainer); }
  void ModifyPrismR2(ZYLFeatContainer* iContainer) override { this->Target()->ModifyPrismR2(iContainer); }
  void ModifyRevolR2(ZYLFeatContainer* iContainer) override { this->Target()->ModifyRevolR2(iContainer); }
  void ModifyStiffenerR2(ZYLFeatContainer* iContainer) override { this->Target()->ModifyStiffenerR2(iContainer); }
  void ModifySweepR2(ZYLFeatContainer* iContainer) override { this->Target()->ModifySweepR2(iContainer); }
  void ModifyFilletR2(ZYLFeatContainer* iContainer) override { this->Target()->ModifyFilletR2(iContainer); }
  ZYLISpecObject_var CreateEdgeTangencyPropagation(ZYLFeatContainer* iContainer) override { return this->Target()->CreateEdgeTangencyPropagation(iContainer); }
  ZYLISpecObject_var CreateEdgeMinimalPropagation(ZYLFeatContainer* iContainer) override { return this->Target()->CreateEdgeMinimalPropagation(iContainer); }
};

#endif
