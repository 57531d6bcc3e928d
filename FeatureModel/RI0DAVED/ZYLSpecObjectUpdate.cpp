// Impact propagation and the update of feature values.
#include "ZYLFeatContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

int ZYLSpecObject::IsInactive() { return ZYLSpecFeatureIsInactive(this); }

void ZYLSpecObject::PropUpdateEvent(const char* iEvent, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
  NotifyImpact(iEvent, iNotification);
}

void ZYLSpecObject::SetUpToDate(int iUpToDate) {
  if (iUpToDate) {
    MarkForRebuild(0);
    ChronoTop(kChronoTime | kChronoStamp | kChronoNoImpact);
    return;
  }
  if (_rebuild == 0) NotifyImpact(UpdateEvent());
  MarkForRebuild(1);
}

// The impact of a change goes from a value to the features and values that
// depend on it, depth first: a value marks the feature it is an input of,
// then the values that point to it; a feature marks its output values, then
// the values of features that point to it, and tells its subscribers last.
// The steps wait on a stack of their own (a chain of dependent features does
// not nest calls), each taken in the order the depth-first walk reaches it.
void ZYLSpecObject::NotifyImpact(const char* iEvent, ZYLNotification* iNotification) {
  RunImpact(this, nullptr, nullptr, iEvent, iNotification);
}

void ZYLSpecObject::NotifyImpact(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, const char* iEvent,
                                 ZYLNotification* iNotification) {
  if (iValue) RunImpact(this, iValue, iKey, iEvent, iNotification);
}

namespace {
// A name for a trace line; not spelled out while update tracing is off.
std::string ImpactName(ZYLSpecNamed* iNamed) {
  if (!ZYLSpecUpdateTracing()) return std::string();
  return iNamed ? iNamed->GetName().ConvertToChar() : std::string("?");
}
}  // namespace

void ZYLSpecObject::RunImpact(ZYLSpecObject* iFeature, ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey,
                              const char* iEvent, ZYLNotification* iNotification) {
  enum Kind { Feature, FeatureDone, Output, Pointers, Value, ValuePointers, PointingValue, PointingOwn, ValueDone };
  struct Step {
    Kind _kind;
    ZYLSpecObject* _feature;
    ZYLSpecAttribute* _key = nullptr;
    ZYLSpecValRoot* _value = nullptr;
  };
  ZYLFeatContainer::NoDocumentHold hold;  // the features impacted look once for a document
  const bool forced = ZYLSpecForcePropagation();
  const char* event = iEvent ? iEvent : UpdateEvent();
  ZYLSpecUpdateTraceLevel level;
  // Forced, the walk goes on through what is already out of date: each
  // feature and value is still impacted once per walk, so that a cycle of
  // dependencies ends it.
  std::unordered_set<const void*> impacted;
  auto firstTime = [&](const void* iObject) { return !forced || impacted.insert(iObject).second; };
  // The stack keeps its room from one impact to the next (it grows with the
  // features impacted); an impact started meanwhile, from a subscriber,
  // takes another one.
  static thread_local std::vector<std::vector<Step>> spareStacks;
  struct Stack {
    std::vector<Step> _steps;
    Stack() {
      if (spareStacks.empty()) return;
      _steps.swap(spareStacks.back());
      spareStacks.pop_back();
    }
    ~Stack() {
      _steps.clear();
      spareStacks.push_back(std::move(_steps));
    }
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;
  } stack;
  std::vector<Step>& steps = stack._steps;
  steps.push_back(iValue ? Step{Value, iFeature, iKey, iValue} : Step{Feature, iFeature});
  while (!steps.empty()) {
    const Step step = steps.back();
    steps.pop_back();
    ZYLSpecObject* f = step._feature;
    switch (step._kind) {
      case Feature: {
        if ((f->_rebuild != 0 && !forced) || !firstTime(f)) break;
        ZYLSpecFeatureRoad road(f);
        if (!road) {
          // Nothing to mark without an implementation: only the subscribers learn of it.
          f->Propagate(event, iNotification);
          break;
        }
        f->_rebuild = 2;
        road.SetUpToDate(0);
        ZYLSpecUpdateTrace("testing IsInactive\n");
        if (road.IsInactive()) {
          ZYLSpecUpdateTrace("%s IsInactive : no impact propagated\n", ImpactName(f).c_str());
          break;
        }
        ZYLSpecUpdateTrace("%s impacted : informs sp_OUTs\n", ImpactName(f).c_str());
        steps.push_back({FeatureDone, f});
        steps.push_back({Pointers, f});
        ZYLListPtrZYLSpecAttribute keys;
        f->ListAttrKeys(keys);
        for (int i = keys.Size(); i >= 1; --i) steps.push_back({Output, f, keys[i]});
        break;
      }
      case Output: {
        ZYLSpecValRoot* value = step._key ? f->GetValRoot(step._key) : nullptr;
        if (!value || value->GetQuality() != sp_OUT) break;
        if (ZYLSpecValRoot* own = f->GetOwnValRootCopied(step._key)) {
          if (forced && f->IsUpToDate(own, step._key))
            ZYLSpecUpdateTrace(" Out Attribute %s WAS NOT IMPACTED !!!\n", ImpactName(step._key).c_str());
          steps.push_back({Value, f, step._key, own});
        }
        break;
      }
      case Pointers: {
        ZYLSpecUpdateTrace("%s impacted : informs pointing attributes\n", ImpactName(f).c_str());
        const std::vector<InverseLink> pointing = f->GetInverseLinks();
        for (auto it = pointing.rbegin(); it != pointing.rend(); ++it)
          steps.push_back({PointingOwn, it->_feature, it->_attribute});
        f->NotifyInverseEarlyLinks();
        break;
      }
      case PointingOwn:
        if (ZYLSpecValRoot* value = f->GetOwnValRoot(step._key)) {
          if (forced && f->IsUpToDate(value, step._key))
            ZYLSpecUpdateTrace(" Pointing Attribute %s WAS NOT IMPACTED !!!", ImpactName(step._key).c_str());
          steps.push_back({Value, f, step._key, value});
        }
        break;
      case FeatureDone:
        f->Propagate(event, iNotification);
        break;
      case Value: {
        ZYLSpecValRoot* value = step._value;
        if (!value->IsUpToDate()) {
          ZYLSpecUpdateTrace("%s/%s impacted : %lx already outOfDate\n", ImpactName(f).c_str(),
                             ImpactName(step._key).c_str(),
                             static_cast<unsigned long>(reinterpret_cast<uintptr_t>(value)));
          if (!forced) break;
        }
        if (!firstTime(value)) break;
        if (step._key && f->GetOwnValRoot(step._key) == value) f->RegisterChange(step._key, value);
        value->SetUpToDateBit(0);
        // The attribute's subscribers learn of it once the value's
        // dependents did (the last thing the value's impact does).
        if (step._key && step._key->GetOwner() == f) steps.push_back({ValueDone, f, step._key, value});
        steps.push_back({ValuePointers, f, step._key, value});
        if (value->GetQuality() == sp_IN) {
          ZYLSpecUpdateTrace("%s/%s impacted  : SP_IN -> owner\n", ImpactName(f).c_str(),
                             ImpactName(step._key).c_str());
          if (forced && f->_rebuild == 0)
            ZYLSpecUpdateTrace("att owner %s WAS NOT IMPACTED!!! \n", ImpactName(f).c_str());
          steps.push_back({Feature, f});
        }
        break;
      }
      case ValuePointers: {
        const std::vector<ZYLSpecValRoot::Pointing> pointing = step._value->GetPointing();
        if (!pointing.empty())
          ZYLSpecUpdateTrace("%s/%s impacted : -> pointing attr\n", ImpactName(f).c_str(),
                             ImpactName(step._key).c_str());
        for (auto it = pointing.rbegin(); it != pointing.rend(); ++it)
          steps.push_back({PointingValue, it->_feature, it->_attribute});
        break;
      }
      case PointingValue:
        if (ZYLSpecValRoot* value = f->GetValRoot(step._key)) {
          if (forced && f->IsUpToDate(value, step._key))
            ZYLSpecUpdateTrace(" Pointing Attribute %s WAS NOT IMPACTED !!!\n", ImpactName(step._key).c_str());
          steps.push_back({Value, f, step._key, value});
        }
        break;
      case ValueDone:
        step._key->Propagate(event, iNotification);
        break;
    }
  }
}

namespace {
std::string SpecObjectUpdateNameOf(ZYLSpecNamed* iNamed) { return iNamed ? iNamed->GetName().ConvertToChar() : std::string("?"); }
const char* QualityWord(int iQuality) { return iQuality == sp_IN ? "In" : iQuality == sp_OUT ? "Out" : "Neutre"; }

// What is done with the elements of a value: the value update updates them,
// the value test tests them, and the check after an update tests them again
// (an inactive feature then brings its update stamp, where the test counts
// it with 0).
enum class Walk { Update, Test, Recheck };

// The road of the last feature element met: a value's update and its check
// after it visit the same elements, and most values hold one, so that its
// interface is asked for once for both.
class ElementRoads {
 public:
  ZYLSpecFeatureRoad& Of(ZYLSpecObject* iElement) {
    if (!_road || _element != iElement) {
      _road.reset();
      _road.emplace(iElement);
      _element = iElement;
    }
    return *_road;
  }

 private:
  ZYLSpecObject* _element = nullptr;
  std::optional<ZYLSpecFeatureRoad> _road;
};

// One element of a value: the stamp it brings, after updating or testing
// it. Answers non-zero on failure.
int Element(ZYLSpecObject* iElement, ZYLSpecAttribute* iAttribute, Walk iWalk, int32_t iOwnStamp,
            ZYLBaseUnknown* iDomain, ElementRoads& ioRoads, int& ioSwitchable, int32_t& oCandidate) {
  oCandidate = iOwnStamp;
  if (!iElement) return 0;
  if (iAttribute) {
    ZYLSpecValRoot* value = iWalk == Walk::Update ? iElement->GetOwnValRootCopied(iAttribute)
                                                  : iElement->GetValRoot(iAttribute);
    if (!value) return 0;
    if (iWalk == Walk::Update) {
      if (int r = iElement->Update(value, iAttribute, iDomain)) return r;
    } else if (!iElement->IsUpToDate(value, iAttribute, iDomain)) {
      return 1;
    }
    if (!value->IsActive()) ioSwitchable = 0;
    oCandidate = value->GetStamp();
    return 0;
  }
  ZYLSpecFeatureRoad& road = ioRoads.Of(iElement);
  if (!road) return 0;
  if (iWalk == Walk::Update) {
    if (int r = road.Update(iDomain)) return r;
  } else if (road.IsInactive()) {
    oCandidate = iWalk == Walk::Test ? 0 : iElement->GetUpdateStamp();
    return 0;
  } else if (!road.IsUpToDate(iDomain)) {
    return 1;
  }
  if (!iElement->ActiveUpdate()) ioSwitchable = 0;
  oCandidate = iElement->GetUpdateStamp();
  return 0;
}

bool OwnerNotUpToDate(ZYLSpecObject* iOwner) {
  ZYLSpecFeatureRoad road(iOwner);
  return road && !road.IsUpToDate() && !road.IsInactive();
}
}  // namespace

int ZYLSpecObject::Update(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, ZYLBaseUnknown* iDomain) {
  if (!iValue) return 0;
  ZYLSpecUpdateTraceLevel level;
  ZYLSpecTraceName name([this] { return SpecObjectUpdateNameOf(this); });
  ZYLSpecTraceName key([iKey] { return SpecObjectUpdateNameOf(iKey); });
  int switchable = ZYLSpecActiveUpdateAllowed();
  const int wasActive = iValue->IsActive();
  if (wasActive && iValue->IsUpToDate()) {
    ZYLSpecUpdateTrace("Attribute update --> %s/%s %s UpToDate TS:%u \n", name.c_str(), key.c_str(),
                       QualityWord(iValue->GetQuality()), static_cast<unsigned>(iValue->GetStamp()));
    return 0;
  }
  ZYLSpecUpdateTrace("Attribute update --> %s/%s %s  TS:%u \n", name.c_str(), key.c_str(),
                     QualityWord(iValue->GetQuality()), static_cast<unsigned>(iValue->GetStamp()));
  int result = 0;
  int32_t greatest = 0;
  ElementRoads roads;
  try {
    if (ZYLSpecFeatureRoad owner(iValue->GetQuality() == sp_OUT ? this : nullptr); owner) {
      ZYLSpecUpdateTrace("Attribute update %s OUT Attribute, Updating owner\n", key.c_str());
      if (int r = owner.Update()) {
        ZYLSpecUpdateTrace("Attribute update %s Updating owner failed\n", key.c_str());
        return r;
      }
      ZYLSpecUpdateTrace("Attribute-Update %s Updating owner successful\n", key.c_str());
      if (!ActiveUpdate()) switchable = 0;
    }
    for (int i = 1; i <= iValue->GetElementCount() && result == 0; ++i) {
      ZYLSpecAttribute* attribute = nullptr;
      ZYLSpecObject* element = ZYLSpecElementOf(this, iValue, iKey, i, &attribute);
      int32_t candidate = 0;
      result = Element(element, attribute, Walk::Update, iValue->GetStamp(), iDomain, roads, switchable, candidate);
      greatest = std::max(greatest, candidate);
    }
  } catch (...) {
    ZYLSpecUpdateTrace("Attribute-Update %s failed to update because of a throw\n", key.c_str());
    throw;
  }
  if (result) {
    ZYLSpecUpdateTrace("Attribute-Update %s/%s Failed\n", name.c_str(), key.c_str());
    return result;
  }
  bool stays = false;
  if (switchable || wasActive) {
    if (iValue->GetQuality() == sp_OUT && OwnerNotUpToDate(this)) {
      stays = true;
      ZYLSpecUpdateTrace("Attribute-Update %s Owner not uptodate after update :attribute stays not uptodate\n",
                         key.c_str());
    } else if (iValue->TestAttributeValue()) {
      int32_t again = 0;
      int ignored = 1;
      for (int i = 1; i <= iValue->GetElementCount() && !stays; ++i) {
        ZYLSpecAttribute* attribute = nullptr;
        ZYLSpecObject* element = ZYLSpecElementOf(this, iValue, iKey, i, &attribute);
        int32_t candidate = 0;
        if (Element(element, attribute, Walk::Recheck, iValue->GetStamp(), iDomain, roads, ignored, candidate))
          stays = true;
        else
          again = std::max(again, candidate);
      }
      if (!stays && again != greatest) stays = true;
      if (stays)
        ZYLSpecUpdateTrace("Attribute-Update %s Content not uptodate after update :attribute remains not uptodate \n",
                           key.c_str());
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
  ZYLSpecUpdateTrace("Attribute-Update %s/%s successful,  TS=%u\n", name.c_str(), key.c_str(),
                     static_cast<unsigned>(greatest));
  return 0;
}

unsigned char ZYLSpecObject::IsUpToDate(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, ZYLBaseUnknown* iDomain) {
  if (!iValue) return 1;
  ZYLSpecUpdateTraceLevel level;
  ZYLSpecTraceName name([this] { return SpecObjectUpdateNameOf(this); });
  ZYLSpecTraceName key([iKey] { return SpecObjectUpdateNameOf(iKey); });
  const char* indent = ZYLSpecUpdateTracing() ? ZYLSpecObjectExtUpdateindentation(0) : "";
  ZYLSpecUpdateTrace("%s ** %s %s/%s %s %u\n", indent, " IsUpToDate on attr ", name.c_str(), key.c_str(), "TS = ",
                     static_cast<unsigned>(iValue->GetStamp()));
  if (iValue->IsActive()) {
    ZYLSpecUpdateTrace("%s ** %s %s/%s %s %s\n", indent, " attribute ", name.c_str(), key.c_str(),
                       iValue->IsUpToDate() ? " UPTODATE" : " NOT UpToDate", " (ACTIVE)");
    return iValue->IsUpToDate() ? 1 : 0;
  }
  if (iValue->GetQuality() == sp_OUT && OwnerNotUpToDate(this)) {
    ZYLSpecUpdateTrace("%s ** %s %s/%s\n", indent, " attribute ", name.c_str(), " : owner NOT UpToDate");
    return 0;
  }
  int switchable = ZYLSpecActiveUpdateAllowed();
  int32_t greatest = iValue->GetStamp();
  ElementRoads roads;
  for (int i = 1; i <= iValue->GetElementCount(); ++i) {
    ZYLSpecAttribute* attribute = nullptr;
    ZYLSpecObject* element = ZYLSpecElementOf(this, iValue, iKey, i, &attribute);
    int32_t candidate = 0;
    if (Element(element, attribute, Walk::Test, iValue->GetStamp(), iDomain, roads, switchable, candidate)) {
      ZYLSpecUpdateTrace("%s ** %s %s/%s %s\n", indent, " attribute ", name.c_str(), key.c_str(), " NOT UptoDate");
      return 0;
    }
    greatest = std::max(greatest, candidate);
  }
  if (greatest != iValue->GetStamp()) {
    ZYLSpecUpdateTrace("%s ** %s %s/%s %s\n", indent, " attribute ", name.c_str(), key.c_str(),
                       " not synchronized : NOT UPTODATE");
    return 0;
  }
  if (switchable) {
    iValue->SetUpToDateBit(1);
    iValue->SetActiveBit(1);
  }
  ZYLSpecUpdateTrace("%s ** %s %s/%s %s\n", indent, " attribute ", name.c_str(), key.c_str(), " UPTODATE");
  return 1;
}
