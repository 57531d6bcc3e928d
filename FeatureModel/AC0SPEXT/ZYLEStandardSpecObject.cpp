/*
 * Tells whether a feature is a standard, where it comes from and whether a copy is still current.
 * The interface operations first get the kind from IsReference and fail when there is none; a
 * local standard then answers for itself and a copied one through its reference. GetTimeStamps is
 * static and needs no standard, so the factory container also applies it to plain features. The
 * cached kind is the only state.
 */
#include "ZYLEStandardSpecObject.h"

#include "ZYLDocument.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLBinaryNames.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

ZYLImplementClass(ZYLEStandardSpecObject, ZYLBaseUnknown, ZYLDataExtension, "ZYLSpecObject", "VuzuzeDadarOrurivi");
ZYLDefineInterface(ZYLIStandard, {0x0a15f0e1, 0x0017, 0x4c17, {0x8f, 0x17, 0x00, 0x00, 0x00, 0x00, 0x17, 0x04}});
ZYLBindInterface(ZYLIStandard, ZYLEStandardSpecObject);

ZYLEStandardSpecObject::ZYLEStandardSpecObject() = default;
ZYLEStandardSpecObject::~ZYLEStandardSpecObject() = default;

ZYLSpecObject* ZYLEStandardSpecObject::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

int ZYLEStandardSpecObject::IsReference() {
  // NotAStandard also means not known yet, so a negative result is worked out again on each call.
  // FindOrCreateFrom relies on this: it asks IsLocal, marks the feature, and later calls see the
  // new kind.
  if (_kind != NotAStandard) return _kind;
  ZYLSpecObject* feature = Feature();
  if (!feature || !feature->IsStandard()) return NotAStandard;
  ZYLSpecAttribute* types = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSpecObject::_LocalTypesAttr));
  // Having the attribute is not enough to be a copy; it must also hold a value.
  _kind = types && feature->GetOwnValRoot(types) ? CopiedStandard : LocalStandard;
  return _kind;
}

namespace {
// The latest stamp of a feature and of every feature below it (its
// components, at every depth).
int32_t SubTreeStamp(const ZYLSpecObject* iFeature) {
  int32_t latest = 0;
  // An explicit stack replaces recursion, so deep component trees do not use up the call stack.
  std::vector<const ZYLSpecObject*> pending{iFeature};
  std::unordered_set<const ZYLSpecObject*> seen;
  while (!pending.empty()) {
    const ZYLSpecObject* feature = pending.back();
    pending.pop_back();
    // A component reached by two paths is visited once, and a cycle cannot keep the loop running.
    // Null entries are dropped.
    if (!feature || !seen.insert(feature).second) continue;
    latest = std::max(latest, feature->GetTimeStamp());
    ZYLListPtrZYLSpecObject components;
    feature->ListComponents(components);
    for (ZYLSpecObject* component : components) pending.push_back(component);
  }
  return latest;
}
}  // namespace

void ZYLEStandardSpecObject::GetTimeStamps(const ZYLSpecObject* iFeature, ZYLTime& oCreation,
                                           ZYLTime& oLastModification) {
  // A feature stamped 40 with a component stamped 55 gives creation 40 and modification 55. The
  // walk includes the feature itself, so modification is never before creation. A null feature
  // gives 0 for both.
  oCreation = ZYLTime(iFeature ? iFeature->GetTimeStamp() : 0);
  oLastModification = ZYLTime(iFeature ? SubTreeStamp(iFeature) : 0);
}

HRESULT ZYLEStandardSpecObject::GetOrigin(const IID& iIID, void** oObject) {
  const int kind = IsReference();
  // For a feature that is not a standard, oObject is left as it was, so callers should set their
  // pointer to null beforehand.
  if (kind == NotAStandard || !oObject) return E_UNEXPECTED;
  *oObject = nullptr;
  ZYLSpecObject* feature = Feature();
  if (kind == LocalStandard) return feature->QueryInterface(iIID, oObject);
  // A reference held as a link is resolved first.
  ZYLSpecObject* origin = feature->GetReference();
  if (!origin) return E_FAIL;
  return origin->QueryInterface(iIID, oObject);
}

HRESULT ZYLEStandardSpecObject::GetOriginContext(ZYLUnicodeString& oContext) {
  const int kind = IsReference();
  if (kind == NotAStandard) return E_UNEXPECTED;
  ZYLSpecObject* feature = Feature();
  ZYLSpecObject* origin = kind == LocalStandard ? feature : feature->GetReferencePtr();
  // An origin that is null or not loaded is not an error here, since its file name can still be
  // read from the feature's link.
  if (origin && origin->IsLoaded()) {
    ZYLDocument* document = ZYLSpecDocumentOf(origin);
    oContext = document ? document->StorageName() : ZYLUnicodeString();
  } else {
    // Not loaded: the file named by the link table entry of the feature's link.
    _SEQUENCE_octet name;
    feature->GetSequenceReference(name);
    oContext = GetFileFromName_B(name);
  }
  // An empty name is a failure, so a copy never matches a feature without a document in
  // FindOrCreateFrom, where the context is empty too.
  return oContext.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT ZYLEStandardSpecObject::GetCreationTime(ZYLTime& oTime) {
  if (IsReference() == NotAStandard) return E_UNEXPECTED;
  ZYLTime modification;
  GetTimeStamps(Feature(), oTime, modification);
  return S_OK;
}

HRESULT ZYLEStandardSpecObject::GetLastModifTime(ZYLTime& oTime) {
  if (IsReference() == NotAStandard) return E_UNEXPECTED;
  ZYLTime creation;
  GetTimeStamps(Feature(), creation, oTime);
  return S_OK;
}

HRESULT ZYLEStandardSpecObject::IsSynchronized() {
  const int kind = IsReference();
  if (kind == NotAStandard) return E_UNEXPECTED;
  // A local standard is its own origin and cannot be behind it.
  if (kind == LocalStandard) return S_OK;
  void* found = nullptr;
  const HRESULT status = GetOrigin(IID_ZYLISpecObject, &found);
  if (FAILED(status)) return status;
  const ZYLISpecObject_var origin(static_cast<ZYLISpecObject*>(found), ZYLAdopt);
  ZYLSpecObject* feature = Feature();
  ZYLSpecObject* originFeature = origin ? origin->GetSpecObject() : nullptr;
  // With no origin feature, or the feature as its own origin, there is nothing to compare.
  if (!originFeature || originFeature == feature) return S_OK;
  ZYLTime created, modified, originCreated, originModified;
  GetTimeStamps(feature, created, modified);
  GetTimeStamps(originFeature, originCreated, originModified);
  // A copy made at 120 is current for an origin last changed at 120 and out of date at 121.
  // S_FALSE is a success code, so callers must compare the value instead of testing for failure.
  return created < originModified ? S_FALSE : S_OK;
}

HRESULT ZYLEStandardSpecObject::IsLocal() {
  const int kind = IsReference();
  if (kind == NotAStandard) return E_UNEXPECTED;
  // Both values pass as success codes, so SUCCEEDED cannot tell local from copied; callers compare
  // with 0 and 1.
  return kind == LocalStandard ? 1 : 0;
}
