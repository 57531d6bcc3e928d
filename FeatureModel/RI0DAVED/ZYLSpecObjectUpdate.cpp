// Impact propagation and the update of feature values.
#include "ZYLISpecObject.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLSpecTransaction.h"

#include <algorithm>
#include <vector>

int ZYLSpecObject::IsInactive() { return ZYLSpecFeatureIsInactive(this); }

void ZYLSpecObject::PropUpdateEvent(const char* iEvent, void*, ZYLNotification*, void*, ZYLCallback) {
  NotifyImpact(iEvent);
}

void ZYLSpecObject::SetUpToDate(int iUpToDate) {
  if (iUpToDate) {
    _rebuild = 0;
    SetUpdateStamp(NextClock());
    return;
  }
  if (_rebuild == 0) {
    NotifyImpact(UpdateEvent());
    return;
  }
  _rebuild = 1;
}

// The impact of a change goes from a value to the features and values that
// depend on it, depth first: a value marks the feature it is an input of,
// then the values that point to it; a feature marks its output values, then
// the values of features that point to it, and tells its subscribers last.
// The steps wait on a stack of their own (a chain of dependent features does
// not nest calls), each taken in the order the depth-first walk reaches it.
void ZYLSpecObject::NotifyImpact(const char* iEvent) { RunImpact(this, nullptr, nullptr, iEvent); }

void ZYLSpecObject::NotifyImpact(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, const char* iEvent) {
  if (iValue) RunImpact(this, iValue, iKey, iEvent);
}

void ZYLSpecObject::RunImpact(ZYLSpecObject* iFeature, ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey,
                              const char* iEvent) {
  enum Kind { Feature, FeatureDone, Output, Pointers, Value, ValuePointers, PointingValue, PointingOwn };
  struct Step {
    Kind _kind;
    ZYLSpecObject* _feature;
    ZYLSpecAttribute* _key = nullptr;
    ZYLSpecValRoot* _value = nullptr;
  };
  const bool forced = ZYLSpecForcePropagation();
  std::vector<Step> steps{iValue ? Step{Value, iFeature, iKey, iValue} : Step{Feature, iFeature}};
  while (!steps.empty()) {
    const Step step = steps.back();
    steps.pop_back();
    ZYLSpecObject* f = step._feature;
    switch (step._kind) {
      case Feature: {
        if (f->_rebuild != 0 && !forced) break;
        f->_rebuild = 2;
        f->SetUpToDate(0);
        if (f->IsInactive()) break;
        steps.push_back({FeatureDone, f});
        steps.push_back({Pointers, f});
        ZYLListPtrZYLSpecAttribute keys;
        f->ListAttrKeys(keys);
        for (int i = keys.Size(); i >= 1; --i) steps.push_back({Output, f, keys[i]});
        break;
      }
      case Output: {
        ZYLSpecValRoot* value = f->GetValRoot(step._key);
        if (!value || value->GetQuality() != sp_OUT) break;
        if (ZYLSpecValRoot* own = f->GetOwnValRootCopied(step._key)) steps.push_back({Value, f, step._key, own});
        break;
      }
      case Pointers: {
        const std::vector<InverseLink> pointing = f->GetInverseLinks();
        for (auto it = pointing.rbegin(); it != pointing.rend(); ++it)
          steps.push_back({PointingOwn, it->_feature, it->_attribute});
        break;
      }
      case PointingOwn:
        if (ZYLSpecValRoot* value = f->GetOwnValRoot(step._key)) steps.push_back({Value, f, step._key, value});
        break;
      case FeatureDone:
        f->Propagate(iEvent ? iEvent : UpdateEvent(), nullptr);
        break;
      case Value: {
        ZYLSpecValRoot* value = step._value;
        if (!value->IsUpToDate() && !forced) break;
        if (step._key && f->GetOwnValRoot(step._key) == value) f->RegisterChange(step._key, value);
        value->SetUpToDateBit(0);
        steps.push_back({ValuePointers, f, step._key, value});
        if (value->GetQuality() == sp_IN) steps.push_back({Feature, f});
        break;
      }
      case ValuePointers: {
        const std::vector<ZYLSpecValRoot::Pointing> pointing = step._value->GetPointing();
        for (auto it = pointing.rbegin(); it != pointing.rend(); ++it)
          steps.push_back({PointingValue, it->_feature, it->_attribute});
        break;
      }
      case PointingValue:
        if (ZYLSpecValRoot* value = f->GetValRoot(step._key)) steps.push_back({Value, f, step._key, value});
        break;
    }
  }
}

namespace {
// One element of a value: the stamp it brings, after updating it (or
// testing it when iUpdate is false). Answers non-zero on failure.
int Element(ZYLSpecObject* iElement, ZYLSpecAttribute* iAttribute, bool iUpdate, int32_t iOwnStamp,
            int& ioSwitchable, int32_t& oCandidate) {
  oCandidate = iOwnStamp;
  if (!iElement) return 0;
  if (iAttribute) {
    ZYLSpecValRoot* value = iUpdate ? iElement->GetOwnValRootCopied(iAttribute) : iElement->GetValRoot(iAttribute);
    if (!value) return 0;
    if (iUpdate) {
      if (int r = iElement->Update(value, iAttribute)) return r;
    } else if (!iElement->IsUpToDate(value, iAttribute)) {
      return 1;
    }
    if (!value->IsActive()) ioSwitchable = 0;
    oCandidate = value->GetStamp();
    return 0;
  }
  if (!ZYLSpecHasUpdateRoad(iElement)) return 0;
  if (iUpdate) {
    if (int r = ZYLSpecFeatureUpdate(iElement)) return r;
  } else if (ZYLSpecFeatureIsInactive(iElement)) {
    oCandidate = 0;
    return 0;
  } else if (!ZYLSpecFeatureIsUpToDate(iElement)) {
    return 1;
  }
  if (!iElement->ActiveUpdate()) ioSwitchable = 0;
  oCandidate = iElement->GetUpdateStamp();
  return 0;
}

bool OwnerNotUpToDate(ZYLSpecObject* iOwner) {
  return ZYLSpecHasUpdateRoad(iOwner) && !ZYLSpecFeatureIsUpToDate(iOwner) && !ZYLSpecFeatureIsInactive(iOwner);
}
}  // namespace

int ZYLSpecObject::Update(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey) {
  if (!iValue) return 0;
  int switchable = ZYLSpecActiveUpdateAllowed();
  const int wasActive = iValue->IsActive();
  if (wasActive && iValue->IsUpToDate()) return 0;
  int result = 0;
  int32_t greatest = 0;
  if (iValue->GetQuality() == sp_OUT && ZYLSpecHasUpdateRoad(this)) {
    if (int r = ZYLSpecFeatureUpdate(this)) return r;
    if (!ActiveUpdate()) switchable = 0;
  }
  for (int i = 1; i <= iValue->GetElementCount() && result == 0; ++i) {
    ZYLSpecAttribute* attribute = nullptr;
    ZYLSpecObject* element = iValue->GetSpecObject(i, &attribute);
    int32_t candidate = 0;
    result = Element(element, attribute, true, iValue->GetStamp(), switchable, candidate);
    greatest = std::max(greatest, candidate);
  }
  if (result) return result;
  bool stays = false;
  if (switchable || wasActive) {
    if (iValue->GetQuality() == sp_OUT && OwnerNotUpToDate(this)) {
      stays = true;
    } else if (iValue->TestAttributeValue()) {
      int32_t again = 0;
      int ignored = 1;
      for (int i = 1; i <= iValue->GetElementCount() && !stays; ++i) {
        ZYLSpecAttribute* attribute = nullptr;
        ZYLSpecObject* element = iValue->GetSpecObject(i, &attribute);
        int32_t candidate = 0;
        if (Element(element, attribute, false, iValue->GetStamp(), ignored, candidate))
          stays = true;
        else
          again = std::max(again, candidate);
      }
      if (!stays && again != greatest) stays = true;
    }
  }
  if (iValue->GetStamp() != greatest) {
    if (!wasActive && iValue->GetQuality() == sp_IN) MarkForRebuild(1);
    iValue->SetStamp(greatest);
  }
  if (!stays) {
    if (iKey && GetOwnValRoot(iKey) == iValue) RegisterChange(iKey, iValue);
    iValue->SetUpToDateBit(1);
  }
  if (switchable && !wasActive) iValue->SetActiveBit(1);
  return 0;
}

unsigned char ZYLSpecObject::IsUpToDate(ZYLSpecValRoot* iValue, ZYLSpecAttribute*) {
  if (!iValue) return 1;
  if (iValue->IsActive()) return iValue->IsUpToDate() ? 1 : 0;
  if (iValue->GetQuality() == sp_OUT && OwnerNotUpToDate(this)) return 0;
  int switchable = ZYLSpecActiveUpdateAllowed();
  int32_t greatest = iValue->GetStamp();
  for (int i = 1; i <= iValue->GetElementCount(); ++i) {
    ZYLSpecAttribute* attribute = nullptr;
    ZYLSpecObject* element = iValue->GetSpecObject(i, &attribute);
    int32_t candidate = 0;
    if (Element(element, attribute, false, iValue->GetStamp(), switchable, candidate)) return 0;
    greatest = std::max(greatest, candidate);
  }
  if (greatest != iValue->GetStamp()) return 0;
  if (switchable) {
    iValue->SetUpToDateBit(1);
    iValue->SetActiveBit(1);
  }
  return 1;
}
