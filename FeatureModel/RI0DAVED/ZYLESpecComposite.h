// The composite view of a composite feature: a data extension of the late
// type "ZYLSpecComposite" answering ZYLIComposite and ZYLIOrderedComposite,
// forwarding to the ZYLSpecComposite it extends. A component enters only
// when the composition rules allow it (IsCompositionAllowed), which also
// registers the composite as the component's father. Moving a child
// (ChangePosition) is not offered: E_FAIL.
#ifndef ZYLESpecComposite_h
#define ZYLESpecComposite_h

#include "ZYLIComposite.h"

class ZYLSpecComposite;

class ZYLESpecComposite : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLESpecComposite();
  ~ZYLESpecComposite() override;

  HRESULT AddChild(ZYLIComponent* iChild) { return Append(iChild); }
  // Removes the child and unregisters this composite as its father; E_FAIL
  // when it is not a child.
  HRESULT RemoveChild(ZYLIComponent* iChild);
  int GetNumberOfChildren();
  HRESULT GetDirectChildren(ZYLListPtrZYLIComponent** oChildren);
  // The children and, depth first, the children of composite children.
  HRESULT GetAllChildren(ZYLListPtrZYLIComponent** oChildren);
  ZYLCompositeProperties* GetCompositeProperties();
  HRESULT Append(ZYLIComponent* iChild);
  HRESULT Prepend(ZYLIComponent* iChild);
  HRESULT InsertAt(ZYLIComponent* iChild, int iPosition);
  int GetPosition(ZYLIComponent* iChild);
  HRESULT ChangePosition(ZYLIComponent*, int) { return E_FAIL; }
  HRESULT GetChildAt(int iPosition, ZYLIComponent** oChild);
  HRESULT RemoveChildAt(int iPosition);

  ZYLSpecComposite* GetComposite() const;

 private:
  // The composition rules; registers this composite as the child's father.
  bool IsCompositionAllowed(ZYLIComponent* iChild);
};

#endif
