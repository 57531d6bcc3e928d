#include "ZYLSpecObjectExt.h"

#include "ZYLEnv.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLSpecObjectExt, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSpecObject", "FeatureModeler");
ZYLBindInterface(ZYLISpecObject, ZYLSpecObjectExt);

int ZYLSpecActiveUpdateAllowed() {
  static const int allowed = ZYLGetEnv("FORCE_PASSIVE_UPDATE") == nullptr;
  return allowed;
}

int ZYLSpecForcePropagation() {
  static const int forced = ZYLGetEnv("FORCE_PROPAGATION") != nullptr;
  return forced;
}

ZYLSpecObjectExt::ZYLSpecObjectExt() = default;
ZYLSpecObjectExt::~ZYLSpecObjectExt() = default;

ZYLSpecObject* ZYLSpecObjectExt::GetSpecObject() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

ZYLUnicodeString ZYLSpecObjectExt::GetName() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetName() : ZYLUnicodeString();
}

ZYLUnicodeString ZYLSpecObjectExt::GetDisplayName() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetDisplayName() : ZYLUnicodeString();
}

unsigned char ZYLSpecObjectExt::ActiveUpdate() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->ActiveUpdate() : 0;
}

int ZYLSpecObjectExt::SetActiveUpdate(unsigned char iOn) {
  if (ZYLSpecObject* f = GetSpecObject()) f->SetActiveUpdate(iOn);
  return 0;
}

void ZYLSpecObjectExt::SetUpToDate(unsigned char iUpToDate) {
  if (ZYLSpecObject* f = GetSpecObject()) f->SetUpToDate(iUpToDate);
}

void ZYLSpecObjectExt::Activate() {
  ZYLSpecObject* f = GetSpecObject();
  if (!f || !f->MustBeRebuilt()) return;
  SetUpToDate(1);
  SetUpToDate(0);
}

namespace {
// Holds the attributes listed for an update and, whatever the way out,
// releases them and clears the feature's running mark.
class UpdateScope {
 public:
  explicit UpdateScope(ZYLSpecObject* iFeature) : _feature(iFeature) {
    _feature->ListAttrKeys(_keys);
    for (ZYLSpecAttribute* k : _keys) k->AddRef();
    _feature->SetUpdateRunning(1);
  }
  ~UpdateScope() {
    _feature->SetUpdateRunning(0);
    for (ZYLSpecAttribute* k : _keys) k->Release();
  }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;
  const ZYLListPtrZYLSpecAttribute& Keys() const { return _keys; }

 private:
  ZYLSpecObject* _feature;
  ZYLListPtrZYLSpecAttribute _keys;
};
}  // namespace

int ZYLSpecObjectExt::Update(ZYLBaseUnknown*) {
  ZYLSpecObject* f = GetSpecObject();
  if (!f) return 1;
  unsigned char active = f->ActiveUpdate();
  if (active && f->MustBeRebuilt() == 0) return 0;
  if (f->IsUpdateRunning()) {
    auto* error = new ZYLSpecCycleError(ZYLSpecCycleError::Detected, ZYLISpecObject_var(f));
    const ZYLUnicodeString name = f->GetDisplayName();
    error->SetNLSParameters(1, &name);
    ZYLSpecRaise(error);
  }
  UpdateScope scope(f);
  int result = 0;
  try {
    if (IsInactive()) return 0;
    int switchable = ZYLSpecActiveUpdateAllowed();
    for (ZYLSpecAttribute* key : scope.Keys()) {
      ZYLSpecValRoot* value = f->GetValRoot(key);
      if (!value || value->GetQuality() != sp_IN) continue;
      value = f->GetOwnValRootCopied(key);
      result = f->Update(value, key);
      if (result) break;
      if (!value->IsActive()) switchable = 0;
    }
    if (result == 0 && switchable && !active) {
      f->SetActiveUpdate(1);
      active = 1;
    }
    if (result == 0 && f->MustBeRebuilt()) {
      ZYLIBuild_var build(f);
      if (build)
        result = build->Build() < 0 ? 1 : 0;
      else
        result = Build();
      bool reimpacted = false;
      for (ZYLSpecAttribute* key : scope.Keys()) {
        if (reimpacted || !active || result) break;
        ZYLSpecValRoot* own = f->GetOwnValRoot(key);
        if (own && own->GetQuality() == sp_IN && !f->IsUpToDate(own, key)) reimpacted = true;
      }
      if (!reimpacted && result == 0) SetUpToDate(1);
    }
  } catch (ZYLErrorException& raised) {
    // The feature adds itself to a cycle on the way out; in every case it
    // stays out of date and the error goes on.
    ZYLError* error = raised.Peek();
    if (error && error->IsAKindOf(ZYLSpecCycleError::ClassName()))
      static_cast<ZYLSpecCycleError*>(error)->AddCycleElement(ZYLISpecObject_var(f));
    f->SetUpdateRunning(0);
    SetUpToDate(0);
    throw;
  } catch (...) {
    f->SetUpdateRunning(0);
    SetUpToDate(0);
    throw;
  }
  return result;
}

unsigned char ZYLSpecObjectExt::IsUpToDate(ZYLBaseUnknown* iDomain) {
  ZYLSpecObject* f = GetSpecObject();
  if (f && f->ActiveUpdate()) return f->MustBeRebuilt() == 0;
  return ComputeIsUpToDate(iDomain);
}

unsigned char ZYLSpecObjectExt::ComputeIsUpToDate(ZYLBaseUnknown*) {
  ZYLSpecObject* f = GetSpecObject();
  if (!f || f->MustBeRebuilt()) return 0;
  int switchable = ZYLSpecActiveUpdateAllowed();
  ZYLListPtrZYLSpecAttribute keys;
  f->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    ZYLSpecValRoot* value = f->GetValRoot(key);
    if (!value || value->GetQuality() != sp_IN) continue;
    value = f->GetOwnValRootCopied(key);
    if (!f->IsUpToDate(value, key)) return 0;
    if (!value->IsActive()) switchable = 0;
  }
  if (switchable) f->SetActiveUpdate(1);
  return 1;
}

int ZYLSpecObjectBatchUpdate(ZYLListVal<ZYLISpecObject_var>& iFeatures, ZYLBaseUnknown*) {
  for (ZYLISpecObject_var& feature : iFeatures) {
    if (!feature) continue;
    if (int result = feature->Update(nullptr)) return result;
  }
  return 0;
}
