/*
 * Answers update calls for a feature while keeping no update state of its own: what is asked or
 * changed lives in the feature found by GetSpecObject. Update, IsUpToDate and Activate wrap the
 * extension in a short-lived ExtensionRoad and hand it to shared routines, which reach the
 * feature, its marking and its build through it. The road leads to the extension's virtual
 * methods, so overriding one of those also changes what the shared routines see. The other calls
 * forward to the feature or to helper functions.
 */
#include "ZYLSpecUpdateExt.h"

#include "ZYLISpecObject.h"
#include "ZYLISpecUpdate.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLSpecUpdateExt, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSpecObject", "FeatureModeler");
ZYLBindInterface(ZYLISpecUpdate, ZYLSpecUpdateExt);

namespace {
// The road of the update extension.
class ExtensionRoad final : public ZYLSpecUpdateRoad {
 public:
  // Keeps a plain reference to the extension, so a road must not outlive the call that made it.
  explicit ExtensionRoad(ZYLSpecUpdateExt& iExt) : _ext(iExt) {}
  ZYLSpecObject* Feature() override { return _ext.GetSpecObject(); }
  int Inactive() override { return _ext.IsInactive(); }
  void MarkUpToDate(unsigned char iUpToDate) override { _ext.SetUpToDate(iUpToDate); }
  int Build() override {
    ZYLIBuild_var build(_ext.GetSpecObject());
    // Only a negative result is a failure: -1 gives 1, while 0 or a positive result gives 0, as
    // does a feature that does not answer ZYLIBuild.
    return build && build->Build() < 0 ? 1 : 0;
  }
  unsigned char Compute(ZYLBaseUnknown* iDomain) override { return _ext.ComputeIsUpToDate(iDomain); }

 private:
  ZYLSpecUpdateExt& _ext;
};
}  // namespace

ZYLSpecUpdateExt::ZYLSpecUpdateExt() = default;
ZYLSpecUpdateExt::~ZYLSpecUpdateExt() = default;

ZYLSpecObject* ZYLSpecUpdateExt::GetSpecObject() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

int ZYLSpecUpdateExt::Update(ZYLBaseUnknown* iDomain) {
  ExtensionRoad road(*this);
  return ZYLSpecRunUpdate(road, iDomain);
}

unsigned char ZYLSpecUpdateExt::IsUpToDate(ZYLBaseUnknown* iDomain) {
  ExtensionRoad road(*this);
  return ZYLSpecRunIsUpToDate(road, iDomain);
}

unsigned char ZYLSpecUpdateExt::ComputeIsUpToDate(ZYLBaseUnknown* iDomain) {
  return ZYLSpecInputsUpToDate(GetSpecObject(), iDomain);
}

// The feature's own marking does what this road asks: up to date with a new
// stamp, or marked for rebuild after telling the impact when it was up to date.
void ZYLSpecUpdateExt::SetUpToDate(unsigned char iUpToDate) {
  if (ZYLSpecObject* f = GetSpecObject()) f->SetUpToDate(iUpToDate);
}

int32_t ZYLSpecUpdateExt::GetUpdateStamp() {
  ZYLSpecObject* f = GetSpecObject();
  // 0 is also the answer when there is no feature.
  return f ? f->GetUpdateStamp() : 0;
}

void ZYLSpecUpdateExt::Activate() {
  ExtensionRoad road(*this);
  ZYLSpecRunActivate(road);
}

int ZYLSpecUpdateExt::MarkForRebuild() {
  // Tested here because SetUpToDate silently does nothing without a feature, and the caller could
  // not tell.
  if (!GetSpecObject()) return 1;
  SetUpToDate(0);
  return 0;
}

unsigned char ZYLSpecUpdateExt::ActiveUpdate() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->ActiveUpdate() : 0;
}

int ZYLSpecUpdateExt::SetActiveUpdate(unsigned char iOn) {
  if (ZYLSpecObject* f = GetSpecObject()) f->SetActiveUpdate(iOn);
  return 0;
}

ZYLUnicodeString ZYLSpecUpdateExt::GetName() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetName() : ZYLUnicodeString();
}

int ZYLSpecUpdateExt::AddINObject(ZYLISpecObject* iInput) {
  // A null input is passed on as a null feature, which leaves the judgement of a missing side to
  // the helper.
  return ZYLSpecAddINObject(GetSpecObject(), iInput ? iInput->GetSpecObject() : nullptr);
}

int ZYLSpecUpdateExt::RemoveINObject(ZYLISpecObject* iInput) {
  return ZYLSpecRemoveINObject(GetSpecObject(), iInput ? iInput->GetSpecObject() : nullptr);
}

int ZYLSpecUpdateExt::AddINAttribute(ZYLSpecAttribute* iInput) { return ZYLSpecAddINAttribute(GetSpecObject(), iInput); }

int ZYLSpecUpdateExt::RemoveINAttribute(ZYLSpecAttribute* iInput) {
  return ZYLSpecRemoveINAttribute(GetSpecObject(), iInput);
}
