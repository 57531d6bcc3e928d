/*
 * Sets and reads the facets and access rights of a feature's attribute values, starting from
 * interface handles. Each service that takes both handles first turns them into a Target, and does
 * nothing or answers true when that is empty. The facet writers then pass through FacetTarget,
 * which makes sure the feature has its own value in a form that can carry facets, while the
 * readers ask the value that applies directly.
 */
#include "ZYLSpecFacetServices.h"

#include "ZYLISpecAttrKey.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecValues.h"

namespace {

struct Target {
  ZYLSpecObject* _feature = nullptr;
  ZYLSpecAttribute* _key = nullptr;
  explicit operator bool() const { return _feature && _key; }
};

// The feature and attribute behind the handles; empty for a compact feature.
Target Resolve(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey) {
  Target target;
  if (!iFeature || !iKey) return target;
  ZYLSpecObject* feature = iFeature->GetSpecObject();
  if (!feature || feature->IsEarly()) return target;
  target._feature = feature;
  // A null attribute here makes the bool test of Target fail, so callers need no check of their
  // own.
  target._key = iKey->GetSpecAttribute();
  return target;
}

// The facet form of a plain scalar value (null for another kind).
ZYLSpecValRoot* FacetForm(ZYLSpecValRoot* iValue) {
  if (auto* integer = dynamic_cast<ZYLSpecValInteger*>(iValue)) return new ZYLSpecValIntegerFacet(*integer);
  if (auto* real = dynamic_cast<ZYLSpecValReal*>(iValue)) return new ZYLSpecValRealFacet(*real);
  if (auto* text = dynamic_cast<ZYLSpecValString*>(iValue)) return new ZYLSpecValStringFacet(*text);
  return nullptr;
}

// The own value of the key, ready to take a facet (null when none).
ZYLSpecValRoot* FacetTarget(const Target& iTarget) {
  // Makes an inherited value the feature's own first, so that the facet does not land on the level
  // above.
  if (!iTarget._feature->GetOwnValRootCopied(iTarget._key)) return nullptr;
  // The address of the slot is needed because the value object itself may be exchanged below.
  ZYLSpecValRoot** slot = iTarget._feature->GetValRootRef(iTarget._key);
  if (!slot || !*slot) return nullptr;
  ZYLSpecValRoot* value = *slot;
  // A second facet on the same value ends here, so the value is not rebuilt and pointers to it
  // stay valid.
  if (value->IsAttributeReference() || value->HasFacets()) return value;
  ZYLSpecValRoot* facets = FacetForm(value);
  if (!facets) return nullptr;
  *slot = facets;
  // Deleted only once the facet form has been built from it and put in the slot. Pointers to the
  // plain value obtained earlier are invalid from here on.
  delete value;
  return facets;
}

}  // namespace

void ZYLSpecSetFacetDouble(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, int iFacet,
                           const ZYLRawColldouble& iValues) {
  if (const Target target = Resolve(iFeature, iKey))
    if (ZYLSpecValRoot* value = FacetTarget(target)) value->SetFacetDouble(iFacet, iValues);
}

void ZYLSpecSetFacetString(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, int iFacet,
                           const ZYLListValZYLUnicodeString& iValues) {
  if (const Target target = Resolve(iFeature, iKey))
    if (ZYLSpecValRoot* value = FacetTarget(target)) value->SetFacetString(iFacet, iValues);
}

void ZYLSpecGetFacetDouble(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, int iFacet, ZYLRawColldouble& oValues) {
  const Target target = Resolve(iFeature, iKey);
  if (!target) return;
  // GetFacet takes a list of reals and a list of strings; this one only fills the unused parameter
  // and is dropped.
  ZYLListValZYLUnicodeString scratch;
  if (ZYLSpecValRoot* value = target._feature->GetValRoot(target._key)) value->GetFacet(iFacet, oValues, scratch);
}

void ZYLSpecGetFacetString(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, int iFacet,
                           ZYLListValZYLUnicodeString& oValues) {
  const Target target = Resolve(iFeature, iKey);
  if (!target) return;
  ZYLRawColldouble scratch;
  if (ZYLSpecValRoot* value = target._feature->GetValRoot(target._key)) value->GetFacet(iFacet, scratch, oValues);
}

void ZYLSetReadAccess(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, bool iOn) {
  if (const Target target = Resolve(iFeature, iKey)) target._feature->SetReadAccess(target._key, iOn ? 1 : 0);
}

bool ZYLGetReadAccess(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey) {
  const Target target = Resolve(iFeature, iKey);
  return !target || target._feature->GetReadAccess(target._key);
}

void ZYLSetWriteAccess(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey, bool iOn) {
  if (const Target target = Resolve(iFeature, iKey)) target._feature->SetWriteAccess(target._key, iOn ? 1 : 0);
}

bool ZYLGetWriteAccess(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iKey) {
  const Target target = Resolve(iFeature, iKey);
  return !target || target._feature->GetWriteAccess(target._key);
}

const char* ZYLSpecGetMagnitude(ZYLISpecAttrKey* iKey) {
  ZYLSpecAttribute* attribute = iKey ? iKey->GetSpecAttribute() : nullptr;
  // A type name counts as a magnitude only on a tk_real attribute; an attribute of another type
  // gives null even when its type name is filled.
  if (!attribute || attribute->GetType() != tk_real || attribute->GetTypeName().IsEmpty()) return nullptr;
  return attribute->GetTypeName().ConvertToChar();
}
