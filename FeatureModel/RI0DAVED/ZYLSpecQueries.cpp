/*
 * Answers questions about features from data already at hand: a container's table of instances for
 * searches by name, alias or interface, a feature's inverse links for the features pointing at it,
 * and father chains for common owners. Objects arrive as interfaces and are brought back to their
 * implementation first; a null or foreign object ends the call early. The name and alias searches
 * share one filter, and the array-behaviour calls share one lookup that also reports which feature
 * holds the list.
 */
#include "ZYLSpecQueries.h"

#include "ZYLSpecLink.h"

#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValues.h"

#include <memory>
#include <vector>

namespace {
ZYLSpecObject* FeatureOf(ZYLBaseUnknown* iObject) {
  return iObject ? dynamic_cast<ZYLSpecObject*>(iObject->GetImpl(0)) : nullptr;
}

// The features of the container's table of instances (partial loads completed).
const std::vector<ZYLSpecObject*>* InstancesOf(ZYLBaseUnknown* iContainer) {
  ZYLIFeatPlug_var plug(iContainer);
  if (!plug) return nullptr;
  return &plug->GetInstanceList(1);
}

// Does the owner's value of the attribute hold the feature?
bool Holds(ZYLSpecObject& iOwner, ZYLSpecAttribute& iAttr, ZYLSpecObject* iFeature) {
  // The set test comes before any read. A single value is read at position 0, a list at positions
  // 1 to its size; an attribute of another type answers false.
  if (!iOwner.TestAttributeValue(&iAttr)) return false;
  if (iAttr.GetType() == tk_specobject) return iOwner.GetSpecObject(&iAttr, 0) == iFeature;
  if (iAttr.GetType() == tk_list && (iAttr.GetListType() == tk_specobject || iAttr.GetListType() == tk_component)) {
    const int size = iOwner.GetListSize(&iAttr);
    for (int i = 1; i <= size; ++i)
      if (iOwner.GetSpecObject(&iAttr, i) == iFeature) return true;
  }
  return false;
}

// The list is created at the first match, so no match gives null, not an empty list. A table
// {null, A, B} with a test true for B alone gives a list of one.
template <class Match>
ZYLListValZYLISpecObject_var* Select(ZYLBaseUnknown* iContainer, Match iMatch) {
  const std::vector<ZYLSpecObject*>* table = InstancesOf(iContainer);
  if (!table) return nullptr;
  std::unique_ptr<ZYLListValZYLISpecObject_var> result;
  for (ZYLSpecObject* f : *table) {
    if (!f || !iMatch(f)) continue;
    if (!result) result = std::make_unique<ZYLListValZYLISpecObject_var>();
    result->Append(ZYLISpecObject_var(f));
  }
  return result.release();
}

// The owner chain of a feature or attribute, from the object to its root
// (fathers of features).
std::vector<ZYLSpecNamed*> Chain(ZYLSpecNamed* iObject) {
  std::vector<ZYLSpecNamed*> chain;
  // An attribute stands for the feature that holds it.
  ZYLSpecNamed* o = iObject;
  // iObject must not be null; the caller tests that. An attribute without a father falls back on
  // its implementation owner, and one with neither gives an empty chain.
  if (auto* attribute = iObject->IsAnAttribute() ? dynamic_cast<ZYLSpecAttribute*>(iObject) : nullptr)
    o = attribute->GetFather() ? attribute->GetFather() : attribute->GetImplOwner();
  for (; o; o = o->GetFather()) chain.push_back(o);
  return chain;
}
}  // namespace

ZYLListValZYLISpecObject_var* FindPointingSpecObjects(const ZYLISpecObject_var& iFeature, ZYLBaseUnknown* iContainer,
                                                      const ZYLUnicodeString& iAttrName) {
  ZYLIFeatPlug_var plug(iContainer);
  ZYLSpecObject* feature = FeatureOf(iFeature.Get());
  if (!feature) return nullptr;
  // The pointing attributes, each with the feature holding the value.
  ZYLFeatContainer* container = plug ? plug->GetFeatContainer() : nullptr;
  std::vector<std::pair<ZYLSpecObject*, ZYLSpecAttribute*>> kept;
  for (const ZYLSpecNamed::InverseLink& link : feature->GetInverseLinks()) {
    if (!link._feature || !link._attribute) continue;
    // The attribute is looked up again by name key, so each pair kept carries the linking
    // feature's own attribute.
    ZYLSpecAttribute* attribute = link._feature->GetAttrKeyPtr(link._attribute->GetNameKey());
    if (!attribute) continue;
    if (plug && link._feature->GetFeatPlug() != container) continue;
    bool known = false;
    // Pairs are compared, not features alone: links (F, a), (F, a), (F, b) keep (F, a) and (F, b),
    // since either attribute may be the one that passes the later tests.
    for (const auto& k : kept) known = known || (k.first == link._feature && k.second == attribute);
    if (!known) kept.emplace_back(link._feature, attribute);
  }
  if (kept.empty()) return nullptr;
  auto* result = new ZYLListValZYLISpecObject_var;
  std::vector<ZYLSpecObject*> owners;
  for (const auto& [owner, attribute] : kept) {
    if (!iAttrName.IsEmpty() && !(attribute->GetName() == iAttrName)) continue;
    // A recorded link is no proof of a value, so the value itself is read. The owner is marked as
    // known only after this, so an attribute that fails does not shut out a second one that holds
    // the feature.
    if (!Holds(*owner, *attribute, feature)) continue;
    bool known = false;
    for (ZYLSpecObject* o : owners) known = known || o == owner;
    if (known) continue;
    owners.push_back(owner);
    result->Append(ZYLISpecObject_var(owner));
  }
  return result;
}

ZYLListValZYLISpecObject_var* InstanceByName(const ZYLUnicodeString& iName, ZYLBaseUnknown* iContainer) {
  return Select(iContainer, [&](ZYLSpecObject* f) {
    ZYLISpecObject_var feature(f);
    return feature && feature->GetName() == iName;
  });
}

ZYLListValZYLISpecObject_var* InstanceByAlias(const ZYLUnicodeString& iAlias, ZYLBaseUnknown* iContainer) {
  return Select(iContainer, [&](ZYLSpecObject* f) {
    ZYLIAlias_var alias(f);
    return alias && alias->GetAlias() == iAlias;
  });
}

ZYLBaseUnknown* ZYLSpecGetFirstObject(ZYLBaseUnknown* iContainer, const IID& iIID) {
  if (!iContainer) return nullptr;
  const std::vector<ZYLSpecObject*>* table = InstancesOf(iContainer);
  if (!table) return nullptr;
  for (ZYLSpecObject* f : *table) {
    void* out = nullptr;
    // The reference gained by QueryInterface is not released here, as it goes to the caller. The
    // cast requires iIID to name an interface whose pointer is also a ZYLBaseUnknown pointer.
    if (f && SUCCEEDED(f->QueryInterface(iIID, &out)) && out) return static_cast<ZYLBaseUnknown*>(out);
  }
  return nullptr;
}

ZYLISpecObject* ZYLClosestCommonOwner(const ZYLBaseUnknown* iFirst, const ZYLBaseUnknown* iSecond) {
  auto* first = iFirst ? dynamic_cast<ZYLSpecNamed*>(iFirst->GetImpl(0)) : nullptr;
  auto* second = iSecond ? dynamic_cast<ZYLSpecNamed*>(iSecond->GetImpl(0)) : nullptr;
  if (!first || !second) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPut(1, " WARNING ZYLClosestCommonOwner : cannot use this function with non-feature objects !\n");
    return nullptr;
  }
  const std::vector<ZYLSpecNamed*> a = Chain(first);
  const std::vector<ZYLSpecNamed*> b = Chain(second);
  ZYLSpecNamed* common = nullptr;
  // Both chains end with the root, so they are compared from the back until they part. For C and D
  // under B under A, {C, B, A} and {D, B, A} agree on A, then B, and stop at C against D: the
  // answer is B. When one object lies under the other, the upper one is the answer.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    ZYLSpecNamed* x = a[a.size() - 1 - i];
    if (x != b[b.size() - 1 - i]) break;
    common = x;
  }
  if (!common) return nullptr;
  void* out = nullptr;
  return SUCCEEDED(common->QueryInterface(IID_ZYLISpecObject, &out)) ? static_cast<ZYLISpecObject*>(out) : nullptr;
}

int AttributesHaveSameValue(ZYLISpecAttribute_var& iFirst, ZYLISpecAttribute_var& iSecond) {
  ZYLSpecAttribute* a = iFirst ? iFirst->GetSpecAttributeImpl() : nullptr;
  ZYLSpecAttribute* b = iSecond ? iSecond->GetSpecAttributeImpl() : nullptr;
  if (!a || !b) return a == b;
  if (a->GetType() != b->GetType()) a->SendMismatchException();
  int kind = a->GetType();
  // With both bounds at 0 the loop runs once and reads a single value at position 0. A list of 3
  // runs over 1, 2 and 3; an empty list does not enter the loop.
  int first = 0;
  int last = 0;
  if (kind == tk_list) {
    if (a->GetListType() != b->GetListType()) a->SendMismatchException();
    // The loop reads both lists up to the size of the first, so the sizes must agree before it
    // starts.
    if (a->GetListSize() != b->GetListSize()) return 0;
    kind = a->GetListType();
    first = 1;
    last = a->GetListSize();
  }
  const int valued = a->TestAttributeValue() ? 1 : 0;
  // Two unset attributes are equal; a set and an unset one are not. Past this point both have a
  // value to read.
  if (valued != (b->TestAttributeValue() ? 1 : 0)) return 0;
  if (!valued) return 1;
  for (int i = first; i <= last; ++i) {
    switch (kind) {
      case tk_real:
        if (a->GetDouble(i) != b->GetDouble(i)) return 0;
        break;
      case tk_boolean:
        if (a->GetBoolean(i) != b->GetBoolean(i)) return 0;
        break;
      case tk_octet:
        if (a->GetOctet(i) != b->GetOctet(i)) return 0;
        break;
      case tk_integer:
        if (a->GetInteger(i) != b->GetInteger(i)) return 0;
        break;
      case tk_string:
        if (!(a->GetString(i) == b->GetString(i))) return 0;
        break;
      case tk_specobject:
      case tk_component: {
        ZYLSpecObject* x = a->GetSpecObject(i);
        ZYLSpecObject* y = b->GetSpecObject(i);
        // Two null pointers count as equal and a single null as different; IsEqual is called only
        // with both objects present.
        if (!x || !y ? x != y : !x->IsEqual(y)) return 0;
        break;
      }
      case tk_external: {
        ZYLBaseUnknown_var x = a->GetExternalObject(0, i);
        ZYLBaseUnknown_var y = b->GetExternalObject(0, i);
        if (!x || !y ? (x.Get() != y.Get()) : !x->IsEqual(y.Get())) return 0;
        break;
      }
      default:
        break;
    }
  }
  return 1;
}

namespace {
// The feature's list of features for the key, and the feature holding it.
ZYLSpecValListObject* FeatureList(ZYLSpecObject& iFeature, ZYLISpecAttrKey& iKey, ZYLSpecObject** oOwner) {
  ZYLSpecAttribute* attribute = iKey.GetSpecAttribute();
  if (!attribute) return nullptr;
  // Asking for tk_specobject leaves out lists of components. oOwner receives the feature where the
  // value was found, which may differ from iFeature.
  auto* list = dynamic_cast<ZYLSpecValListObject*>(iFeature.GetValRoot(attribute, oOwner));
  return list && list->GetListType() == tk_specobject ? list : nullptr;
}
}  // namespace

HRESULT GetSpecObjectName(_SEQUENCE_octet& oName, ZYLBaseUnknown* iFeature, ZYLISpecAttrKey* iKey, int iPosition) {
  ZYLSpecObject* feature = FeatureOf(iFeature);
  if (!feature || !iKey) return E_FAIL;
  ZYLSpecAttribute* attribute = iKey->GetSpecAttribute();
  ZYLSpecObject* pointed = attribute ? feature->GetSpecObjectPtr(attribute, iPosition) : nullptr;
  if (!pointed) return E_FAIL;
  if (pointed->IsLoaded()) {
    oName = ZYLSpecIdentifierOf(pointed);
    return S_OK;
  }
  // An object that is not loaded can give a name only if it is a ZYLSpecLink.
  const auto* link = dynamic_cast<const ZYLSpecLink*>(pointed);
  if (!link) return E_FAIL;
  link->GetCompleteName(oName);
  return S_OK;
}

HRESULT SetArrayBehaviour(ZYLBaseUnknown* iFeature, ZYLISpecAttrKey* iKey, unsigned char iBehaviour) {
  ZYLSpecObject* feature = FeatureOf(iFeature);
  if (!feature || !iKey) return E_UNEXPECTED;
  ZYLSpecObject* owner = nullptr;
  ZYLSpecValListObject* list = FeatureList(*feature, *iKey, &owner);
  // A list found on another feature is refused, because setting the flag there would change it for
  // that feature too.
  if (!list || owner != feature) return E_FAIL;
  list->SetArrayBehaviour(iBehaviour);
  return S_OK;
}

HRESULT GetArrayBehaviour(ZYLBaseUnknown* iFeature, ZYLISpecAttrKey* iKey, unsigned char* oBehaviour) {
  ZYLSpecObject* feature = FeatureOf(iFeature);
  if (!feature || !iKey || !oBehaviour) return E_UNEXPECTED;
  ZYLSpecObject* owner = nullptr;
  ZYLSpecValListObject* list = FeatureList(*feature, *iKey, &owner);
  // The owner is not compared here, as reading changes nothing. On failure oBehaviour keeps its
  // former content.
  if (!list) return E_FAIL;
  *oBehaviour = list->GetArrayBehaviour();
  return S_OK;
}
