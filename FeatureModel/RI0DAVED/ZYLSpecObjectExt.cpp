#include "ZYLSpecObjectExt.h"

#include "ZYLEnv.h"
#include "ZYLISpecUpdate.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

ZYLImplementClass(ZYLSpecObjectExt, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSpecObject", "FeatureModeler");
ZYLBindInterface(ZYLISpecObject, ZYLSpecObjectExt);

int ZYLSpecActiveUpdateAllowed() { return !ZYLSpecSwitch(ZYLSpecSwitchId::ForcePassiveUpdate); }

int ZYLSpecForcePropagation() { return ZYLSpecSwitch(ZYLSpecSwitchId::ForcePropagation); }

namespace {
// The default road: this extension's inactive test, marking and build
// (ZYLIBuild when the feature answers it, else Build).
class ImplementationRoad final : public ZYLSpecUpdateRoad {
 public:
  explicit ImplementationRoad(ZYLSpecObjectExt& iExt) : _ext(iExt) {}
  ZYLSpecObject* Feature() override { return _ext.GetSpecObject(); }
  int Inactive() override { return _ext.IsInactive(); }
  void MarkUpToDate(unsigned char iUpToDate) override { _ext.SetUpToDate(iUpToDate); }
  int Build() override {
    ZYLIBuild_var build(_ext.GetSpecObject());
    if (build) return build->Build() < 0 ? 1 : 0;
    return _ext.Build();
  }
  unsigned char Compute() override { return _ext.ComputeIsUpToDate(nullptr); }

 private:
  ZYLSpecObjectExt& _ext;
};

// While "NEW_UPDATE" is on, the feature's update extension answers.
ZYLISpecUpdate_var UpdateRoad(ZYLSpecObject* iFeature) { return ZYLISpecUpdate_var(iFeature); }
}  // namespace

// The road of the update is fixed when the first implementation is made (or
// at the first update, whichever comes first).
ZYLSpecObjectExt::ZYLSpecObjectExt() { ZYLSpecNewUpdate(); }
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
  ImplementationRoad road(*this);
  ZYLSpecRunActivate(road);
}


int ZYLSpecObjectExt::Update(ZYLBaseUnknown*) {
  if (ZYLSpecNewUpdate()) {
    ZYLISpecUpdate_var road = UpdateRoad(GetSpecObject());
    return road ? road->Update(nullptr) : 1;
  }
  ImplementationRoad road(*this);
  return ZYLSpecRunUpdate(road);
}

unsigned char ZYLSpecObjectExt::IsUpToDate(ZYLBaseUnknown*) {
  if (ZYLSpecNewUpdate()) {
    ZYLISpecUpdate_var road = UpdateRoad(GetSpecObject());
    return road ? road->IsUpToDate(nullptr) : 0;
  }
  ImplementationRoad road(*this);
  return ZYLSpecRunIsUpToDate(road);
}

unsigned char ZYLSpecObjectExt::ComputeIsUpToDate(ZYLBaseUnknown*) {
  if (ZYLSpecNewUpdate()) return 0;
  return ZYLSpecInputsUpToDate(GetSpecObject());
}


int ZYLSpecObjectBatchUpdate(ZYLListVal<ZYLISpecObject_var>& iFeatures, ZYLBaseUnknown*) {
  for (ZYLISpecObject_var& feature : iFeatures) {
    if (!feature) {
      ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, "UPDATE WARNING : corrupted spec\n");
      continue;
    }
    if (int result = feature->Update(nullptr)) return result;
  }
  return 0;
}
