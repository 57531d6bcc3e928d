// The composition interfaces.
// - ZYLIComponent (every named feature, through ZYLESpecComponent): the
//   composites a feature belongs to (its fathers, in registration order).
// - ZYLIComposite / ZYLIOrderedComposite (composite features, through
//   ZYLESpecComposite): the ordered components of a composite.
// Interfaces handed out through an output are new references the caller
// releases; lists handed out belong to the caller, with one reference per
// element for the caller to release. Positions are 1-based.
#ifndef ZYLIComposite_h
#define ZYLIComposite_h

#include "ZYLDictionary.h"

// The two interfaces name each other, a component giving its composites and a composite taking its
// components, so both must be declared before the list aliases and the classes.
// ZYLCompositeProperties is passed only by pointer here, so its definition is not needed.
class ZYLCompositeProperties;
class ZYLIComposite;
class ZYLIComponent;
using ZYLListPtrZYLIComposite = ZYLListPtr<ZYLIComposite>;
using ZYLListPtrZYLIComponent = ZYLListPtr<ZYLIComponent>;

class ZYLIComponent : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIComponent);

 public:
  virtual int GetNumberOfFathers() = 0;
  virtual HRESULT GetExclusiveFather(ZYLIComposite** oFather) = 0;
  // The double pointer lets the implementation hand out a list it creates itself, so the caller
  // passes the address of a list pointer, not a list to fill.
  virtual HRESULT GetAllFathers(ZYLListPtrZYLIComposite** oFathers) = 0;
};
ZYLDeclareHandler(ZYLIComponent);

class ZYLIComposite : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIComposite);

 public:
  virtual HRESULT AddChild(ZYLIComponent* iChild) = 0;
  virtual HRESULT RemoveChild(ZYLIComponent* iChild) = 0;
  virtual int GetNumberOfChildren() = 0;
  virtual HRESULT GetDirectChildren(ZYLListPtrZYLIComponent** oChildren) = 0;
  virtual HRESULT GetAllChildren(ZYLListPtrZYLIComponent** oChildren) = 0;
  // The composite's properties (kept by the composite), or null.
  virtual ZYLCompositeProperties* GetCompositeProperties() = 0;
};
ZYLDeclareHandler(ZYLIComposite);

// Extends ZYLIComposite, so a pointer to this interface also serves wherever a plain composite is
// expected. A tie for it must therefore override the inherited operations as well as the ordered
// ones.
class ZYLIOrderedComposite : public ZYLIComposite {
  ZYLDeclareInterface(ZYLIOrderedComposite);

 public:
  virtual HRESULT Append(ZYLIComponent* iChild) = 0;
  virtual HRESULT Prepend(ZYLIComponent* iChild) = 0;
  virtual HRESULT InsertAt(ZYLIComponent* iChild, int iPosition) = 0;
  // A bare int with no HRESULT beside it, so failure could only show in the value itself; as
  // positions start at 1, 0 names no child.
  virtual int GetPosition(ZYLIComponent* iChild) = 0;
  virtual HRESULT ChangePosition(ZYLIComponent* iChild, int iPosition) = 0;
  // The position comes first here and the child second, the reverse of InsertAt and
  // ChangePosition.
  virtual HRESULT GetChildAt(int iPosition, ZYLIComponent** oChild) = 0;
  virtual HRESULT RemoveChildAt(int iPosition) = 0;
};
ZYLDeclareHandler(ZYLIOrderedComposite);

// T need not derive from ZYLIComponent: it only has to offer methods of these names with
// compatible arguments, checked when the template is instantiated. A new pure virtual in the
// interface needs a forwarder here too, or the tie stays abstract.
template <class T>
class TIEZYLIComponent : public ZYLTie<ZYLIComponent, T> {
 public:
  using ZYLTie<ZYLIComponent, T>::ZYLTie;
  // Target comes from a base class that depends on T, so it has to be reached through this->; the
  // bare name would not be looked up there.
  int GetNumberOfFathers() override { return this->Target()->GetNumberOfFathers(); }
  HRESULT GetExclusiveFather(ZYLIComposite** oFather) override { return this->Target()->GetExclusiveFather(oFather); }
  HRESULT GetAllFathers(ZYLListPtrZYLIComposite** oFathers) override { return this->Target()->GetAllFathers(oFathers); }
};

// The forwarders of ZYLIComposite, shared by both composite interfaces.
template <class Itf, class T>
class ZYLCompositeTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  // These overrides fit both values of Itf because ZYLIOrderedComposite inherits the six
  // operations from ZYLIComposite.
  HRESULT AddChild(ZYLIComponent* iChild) override { return this->Target()->AddChild(iChild); }
  HRESULT RemoveChild(ZYLIComponent* iChild) override { return this->Target()->RemoveChild(iChild); }
  int GetNumberOfChildren() override { return this->Target()->GetNumberOfChildren(); }
  HRESULT GetDirectChildren(ZYLListPtrZYLIComponent** oChildren) override {
    return this->Target()->GetDirectChildren(oChildren);
  }
  // Same signature as GetDirectChildren, so forwarding to the wrong one of the two would still
  // compile.
  HRESULT GetAllChildren(ZYLListPtrZYLIComponent** oChildren) override {
    return this->Target()->GetAllChildren(oChildren);
  }
  ZYLCompositeProperties* GetCompositeProperties() override { return this->Target()->GetCompositeProperties(); }
};

template <class T>
class TIEZYLIComposite : public ZYLCompositeTie<ZYLIComposite, T> {
 public:
  using ZYLCompositeTie<ZYLIComposite, T>::ZYLCompositeTie;
};

// Adds the seven ordered operations to the six inherited from ZYLCompositeTie, so T must supply
// all thirteen.
template <class T>
class TIEZYLIOrderedComposite : public ZYLCompositeTie<ZYLIOrderedComposite, T> {
 public:
  using ZYLCompositeTie<ZYLIOrderedComposite, T>::ZYLCompositeTie;
  HRESULT Append(ZYLIComponent* iChild) override { return this->Target()->Append(iChild); }
  HRESULT Prepend(ZYLIComponent* iChild) override { return this->Target()->Prepend(iChild); }
  HRESULT InsertAt(ZYLIComponent* iChild, int iPosition) override { return this->Target()->InsertAt(iChild, iPosition); }
  int GetPosition(ZYLIComponent* iChild) override { return this->Target()->GetPosition(iChild); }
  HRESULT ChangePosition(ZYLIComponent* iChild, int iPosition) override {
    return this->Target()->ChangePosition(iChild, iPosition);
  }
  HRESULT GetChildAt(int iPosition, ZYLIComponent** oChild) override { return this->Target()->GetChildAt(iPosition, oChild); }
  HRESULT RemoveChildAt(int iPosition) override { return this->Target()->RemoveChildAt(iPosition); }
};

#endif
