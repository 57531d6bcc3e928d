/*
 * Supplies the tree navigation shared by the part features. The derived extensions build their
 * child lists with the two helpers, which append to a list the caller already has, so several
 * calls can fill one list in display order.
 */
#include "ZYLPrtGraphNavig.h"

#include "ZYLIDescendants.h"
#include "ZYLISpecAttribute.h"
#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLPrtGraphNavig, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "MechModelerUI");

ZYLPrtGraphNavig::ZYLPrtGraphNavig() = default;
ZYLPrtGraphNavig::~ZYLPrtGraphNavig() = default;

// Built from the implementation extended, and empty when that is null, so callers test it before
// use.
ZYLISpecObject_var ZYLPrtGraphNavig::Feature() const { return ZYLISpecObject_var(GetImpl(0)); }

ZYLListValZYLUnicodeString* ZYLPrtGraphNavig::GetIdentificators() {
  auto* texts = new ZYLListValZYLUnicodeString;
  if (ZYLISpecObject_var feature = Feature()) texts->Append(feature->GetName());
  return texts;
}

ZYLListValZYLBaseUnknown_var* ZYLPrtGraphNavig::GetChildren() { return new ZYLListValZYLBaseUnknown_var; }

void ZYLPrtGraphNavig::AddAggregatedElement(ZYLListValZYLBaseUnknown_var& ioList, const char* iInterfaceName) const {
  ZYLIDescendants_var descendants(GetImpl(0));
  if (!descendants || !iInterfaceName) return;
  ZYLListVal<ZYLISpecObject_var> children;
  descendants->ListChildren(iInterfaceName, children);
  // These lists count from 1, so the loop runs from 1 to Size inclusive; null children are
  // skipped.
  for (int i = 1; i <= children.Size(); ++i)
    if (children[i]) ioList.Append(ZYLBaseUnknown_var(children[i].Get()));
}

void ZYLPrtGraphNavig::AddSpecAttribute(ZYLListValZYLBaseUnknown_var& ioList, const char* iAttributeName) const {
  ZYLISpecObject_var feature = Feature();
  if (!feature || !iAttributeName) return;
  // GetAttribute hands over a reference, which the handle adopts and releases on every return
  // path; without ZYLAdopt it would leak.
  ZYLISpecAttribute_var attribute(feature->GetAttribute(iAttributeName), ZYLAdopt);
  // An attribute can exist without a value; it is skipped before its object is asked for.
  if (!attribute || !attribute->TestAttributeValue()) return;
  ZYLISpecObject_var held(attribute->GetSpecObject(0), ZYLAdopt);
  if (held) ioList.Append(ZYLBaseUnknown_var(held.Get()));
}
