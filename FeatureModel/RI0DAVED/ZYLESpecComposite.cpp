/*
 * Puts children into a composite feature under its composition rules and answers queries about
 * them. The three insertions share one path: IsCompositionAllowed checks the child and registers
 * this composite as its father, then the underlying composite stores the child. The other
 * operations forward to that composite, and an extension on any other object answers with a
 * failure, zero or null.
 */
#include "ZYLESpecComposite.h"

#include "ZYLCompositeProperties.h"
#include "ZYLESpecComponent.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecComposite.h"

ZYLImplementClass(ZYLESpecComposite, ZYLBaseUnknown, ZYLDataExtension, "ZYLSpecComposite", "FeatureModeler");
ZYLBindInterface(ZYLIComposite, ZYLESpecComposite);
ZYLBindInterface(ZYLIOrderedComposite, ZYLESpecComposite);

ZYLESpecComposite::ZYLESpecComposite() = default;
ZYLESpecComposite::~ZYLESpecComposite() = default;

ZYLSpecComposite* ZYLESpecComposite::GetComposite() const { return dynamic_cast<ZYLSpecComposite*>(GetImpl(0)); }

bool ZYLESpecComposite::IsCompositionAllowed(ZYLIComponent* iChild) {
  ZYLSpecComposite* composite = GetComposite();
  if (!iChild || !composite) return false;
  ZYLIComposite* exclusive = nullptr;
  // Success means the child already has an exclusive father and may not enter another composite.
  // Both failure codes let it through: no father yet, or a first father that shares its
  // components.
  if (SUCCEEDED(iChild->GetExclusiveFather(&exclusive))) {
    // The query returned a new reference, which is not needed here.
    if (exclusive) exclusive->Release();
    return false;
  }
  ZYLBaseUnknown* impl = iChild->GetImpl(0);
  if (!impl || !impl->IsAKindOf("ZYLSpecNamed")) return false;
  // Only a child that is itself a composite must also match this composite's properties.
  if (auto* inner = dynamic_cast<ZYLSpecComposite*>(impl)) {
    ZYLCompositeProperties* own = composite->GetCompositeProperties();
    if (!own || !own->CanComposeWith(inner->GetCompositeProperties())) return false;
  }
  // Registration comes last because it changes the child; a refusal after it would leave a father
  // that never took the child.
  if (auto* fathers = dynamic_cast<ZYLESpecComponent*>(iChild->GetImpl(1))) {
    ZYLIComposite_var self(composite);
    return self && SUCCEEDED(fathers->RegisterFather(self));
  }
  return true;
}

HRESULT ZYLESpecComposite::Append(ZYLIComponent* iChild) {
  if (!IsCompositionAllowed(iChild)) return E_FAIL;
  // GetComposite cannot be null here, since the check above refuses without a composite.
  GetComposite()->AppendChild(iChild);
  return S_OK;
}

HRESULT ZYLESpecComposite::Prepend(ZYLIComponent* iChild) {
  if (!IsCompositionAllowed(iChild)) return E_FAIL;
  GetComposite()->InsertChildAt(iChild, 1);
  return S_OK;
}

HRESULT ZYLESpecComposite::InsertAt(ZYLIComponent* iChild, int iPosition) {
  if (!IsCompositionAllowed(iChild)) return E_FAIL;
  GetComposite()->InsertChildAt(iChild, iPosition);
  return S_OK;
}

int ZYLESpecComposite::GetPosition(ZYLIComponent* iChild) {
  ZYLSpecComposite* composite = GetComposite();
  return composite ? composite->GetChildPosition(iChild) : 0;
}

int ZYLESpecComposite::GetNumberOfChildren() {
  ZYLSpecComposite* composite = GetComposite();
  return composite ? composite->GetNumberOfChildren() : 0;
}

ZYLCompositeProperties* ZYLESpecComposite::GetCompositeProperties() {
  ZYLSpecComposite* composite = GetComposite();
  return composite ? composite->GetCompositeProperties() : nullptr;
}

HRESULT ZYLESpecComposite::RemoveChild(ZYLIComponent* iChild) {
  // Zero stands for a missing composite as well as for an unknown child, so the call below has a
  // composite to work on.
  const int position = GetPosition(iChild);
  if (position == 0) return E_FAIL;
  return GetComposite()->RemoveChildAt(position);
}

HRESULT ZYLESpecComposite::RemoveChildAt(int iPosition) {
  ZYLSpecComposite* composite = GetComposite();
  return composite ? composite->RemoveChildAt(iPosition) : E_FAIL;
}

HRESULT ZYLESpecComposite::GetChildAt(int iPosition, ZYLIComponent** oChild) {
  if (!oChild) return E_FAIL;
  ZYLSpecComposite* composite = GetComposite();
  *oChild = composite ? composite->GetChildAt(iPosition) : nullptr;
  return *oChild ? S_OK : E_FAIL;
}

HRESULT ZYLESpecComposite::GetDirectChildren(ZYLListPtrZYLIComponent** oChildren) {
  if (!oChildren) return E_FAIL;
  ZYLSpecComposite* composite = GetComposite();
  *oChildren = composite ? composite->GetDirectChildren() : nullptr;
  return *oChildren ? S_OK : E_FAIL;
}

HRESULT ZYLESpecComposite::GetAllChildren(ZYLListPtrZYLIComponent** oChildren) {
  if (FAILED(GetDirectChildren(oChildren))) return E_FAIL;
  ZYLListPtrZYLIComponent& all = **oChildren;
  // Walking down from the original size keeps the appended descendants out of the loop; each
  // nested call has already collected its whole subtree. With children A and B, where A holds a1
  // and B holds b1 and b2, the result is A, B, b2, b1, a1.
  for (int i = all.Size(); i >= 1; --i) {
    ZYLIComposite_var inner(all[i]);
    ZYLListPtrZYLIComponent* below = nullptr;
    // A child that is not a composite, or whose own collection fails, adds nothing and does not
    // fail the whole call.
    if (!inner || FAILED(inner->GetAllChildren(&below)) || !below) continue;
    for (int j = below->Size(); j >= 1; --j) all.Append((*below)[j]);
    delete below;
  }
  return S_OK;
}
