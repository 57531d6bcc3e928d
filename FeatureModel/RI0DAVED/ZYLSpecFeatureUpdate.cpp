// The update of a feature on either road, and the choice of the road.
#include "ZYLSpecFeatureUpdate.h"

#include "ZYLISpecObject.h"
#include "ZYLISpecUpdate.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLSpecTraces.h"

#include <unordered_set>
#include <vector>

int ZYLSpecNewUpdate() { return ZYLSpecSwitch(ZYLSpecSwitchId::NewUpdate); }

namespace {
// Runs iAction on the feature's interface of the road in use; iNone when
// the feature answers neither.
template <class R, class Action>
R OnRoad(ZYLSpecObject* iFeature, R iNone, Action iAction) {
  if (ZYLSpecNewUpdate()) {
    ZYLISpecUpdate_var road(iFeature);
    return road ? iAction(road.Get()) : iNone;
  }
  ZYLISpecObject_var road(iFeature);
  return road ? iAction(road.Get()) : iNone;
}
}  // namespace

int ZYLSpecHasUpdateRoad(ZYLSpecObject* iFeature) {
  return OnRoad(iFeature, 0, [](auto*) { return 1; });
}
int ZYLSpecFeatureUpdate(ZYLSpecObject* iFeature) {
  return OnRoad(iFeature, 0, [](auto* iRoad) { return iRoad->Update(nullptr); });
}
unsigned char ZYLSpecFeatureIsUpToDate(ZYLSpecObject* iFeature) {
  return OnRoad(iFeature, static_cast<unsigned char>(1), [](auto* iRoad) { return iRoad->IsUpToDate(nullptr); });
}
int ZYLSpecFeatureIsInactive(ZYLSpecObject* iFeature) {
  return OnRoad(iFeature, 0, [](auto* iRoad) { return iRoad->IsInactive(); });
}
void ZYLSpecFeatureSetUpToDate(ZYLSpecObject* iFeature, unsigned char iUpToDate) {
  OnRoad(iFeature, 0, [iUpToDate](auto* iRoad) {
    iRoad->SetUpToDate(iUpToDate);
    return 0;
  });
}

int ZYLSpecAddINObject(ZYLSpecObject* iDependent, ZYLSpecObject* iInput) {
  if (!iDependent || !iInput) return 1;
  iDependent->AddCallback(iInput, ZYLSpecRoot::UpdateEvent(), ZYLMethod(&ZYLSpecObject::PropUpdateEvent), nullptr);
  return 0;
}

int ZYLSpecRemoveINObject(ZYLSpecObject* iDependent, ZYLSpecObject* iInput) {
  if (!iDependent || !iInput) return 1;
  iDependent->RemoveCallbacksOn(iInput, ZYLSpecRoot::UpdateEvent(), nullptr);
  return 0;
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

// The walk of the inputs of an update. Done the plain way, the update of a
// feature updates each feature its inputs point to from inside its own
// update, one nesting level per link of a chain. The walk visits the same
// features in the same order with a stack of its own and updates a feature
// itself, after everything it depends on, when its inputs are all active and
// up to date (the update of such a feature nests no further and leaves it
// active and up to date, so its dependents' updates find nothing to do
// there). Every copy of an inherited input and every build happens at the
// same moment as in the plain update. At the first place where the plain
// update would do more than that (an attribute reference, an inactive
// feature, a feature that stays passive, a cycle) the walk stops and the
// update goes on the plain way from there: what the walk already did is
// exactly what the plain update would have done before reaching that place.
namespace {
int g_inWalk = 0;  // set while the walk updates a feature: no nested walk

// Nothing for an update to do there: active and up to date.
bool Clean(ZYLSpecObject* iFeature) { return iFeature->ActiveUpdate() && iFeature->MustBeRebuilt() == 0; }

class InputWalk {
 public:
  enum Outcome { Finished, Failed, Stopped };
  explicit InputWalk(ZYLSpecObject* iRoot) { Push(iRoot); }
  ~InputWalk() {
    while (!_frames.empty()) Pop();
  }
  InputWalk(const InputWalk&) = delete;
  InputWalk& operator=(const InputWalk&) = delete;

  // Finished: the root's inputs point only to clean features now; Failed:
  // the update of a feature answered oResult; Stopped: the plain update
  // takes over.
  Outcome Run(int& oResult) {
    while (true) {
      Frame& frame = _frames.back();
      if (frame._value && frame._element < frame._value->GetElementCount()) {
        ZYLSpecAttribute* attribute = nullptr;
        ZYLSpecObject* element = frame._value->GetSpecObject(++frame._element, &attribute);
        if (!element) continue;
        if (attribute) return Stopped;
        if (Clean(element) || !ZYLSpecHasUpdateRoad(element)) continue;
        if (element->IsUpdateRunning() || OnStack(element) || ZYLSpecFeatureIsInactive(element)) return Stopped;
        Push(element);
        continue;
      }
      frame._value = nullptr;
      if (frame._key < frame._keys.Size()) {
        ZYLSpecAttribute* key = frame._keys[++frame._key];
        ZYLSpecValRoot* value = key ? frame._feature->GetValRoot(key) : nullptr;
        if (!value || value->GetQuality() != sp_IN) continue;
        value = frame._feature->GetOwnValRootCopied(key);
        if (value->IsActive() && value->IsUpToDate()) continue;
        frame._value = value;
        frame._element = 0;
        continue;
      }
      if (_frames.size() == 1) return Finished;
      ZYLSpecObject* feature = frame._feature;
      if (!WillBeClean(frame)) return Stopped;
      Pop();
      int result = 0;
      try {
        ++g_inWalk;
        result = ZYLSpecFeatureUpdate(feature);
        --g_inWalk;
      } catch (ZYLErrorException& raised) {
        --g_inWalk;
        Unwind(raised.Peek());
        throw;
      } catch (...) {
        --g_inWalk;
        Unwind(nullptr);
        throw;
      }
      if (result) {
        oResult = result;
        return Failed;
      }
      if (!Clean(feature)) return Stopped;
    }
  }

 private:
  struct Frame {
    ZYLSpecObject* _feature;
    ZYLListPtrZYLSpecAttribute _keys;  // counted while the frame lives
    int _key = 0;
    ZYLSpecValRoot* _value = nullptr;
    int _element = 0;
  };
  void Push(ZYLSpecObject* iFeature) {
    _frames.emplace_back();
    Frame& frame = _frames.back();
    frame._feature = iFeature;
    _onStack.insert(iFeature);
    iFeature->ListAttrKeys(frame._keys);
    for (ZYLSpecAttribute* key : frame._keys)
      if (key) key->AddRef();
  }
  void Pop() {
    for (ZYLSpecAttribute* key : _frames.back()._keys)
      if (key) key->Release();
    _onStack.erase(_frames.back()._feature);
    _frames.pop_back();
  }
  bool OnStack(const ZYLSpecObject* iFeature) const { return _onStack.count(iFeature) != 0; }
  // The update of the frame's feature will leave it active: every input it
  // holds is active and up to date or points only to clean features.
  static bool WillBeClean(const Frame& iFrame) {
    if (!ZYLSpecActiveUpdateAllowed()) return false;
    for (ZYLSpecAttribute* key : iFrame._keys) {
      ZYLSpecValRoot* value = key ? iFrame._feature->GetValRoot(key) : nullptr;
      if (!value || value->GetQuality() != sp_IN || (value->IsActive() && value->IsUpToDate())) continue;
      for (int i = 1; i <= value->GetElementCount(); ++i) {
        ZYLSpecAttribute* attribute = nullptr;
        ZYLSpecObject* element = value->GetSpecObject(i, &attribute);
        if (attribute) return false;
        if (element && ZYLSpecHasUpdateRoad(element) && !Clean(element)) return false;
      }
    }
    return true;
  }
  // An error leaves the update of a feature: the features whose updates it
  // would have passed through, innermost first, learn of it as they do on
  // the plain way out (the root's own update does the same for itself).
  void Unwind(ZYLError* iError) {
    const bool cycle = iError && iError->IsAKindOf(ZYLSpecCycleError::ClassName());
    for (size_t i = _frames.size(); i-- > 1;) {
      ZYLSpecObject* feature = _frames[i]._feature;
      if (cycle) static_cast<ZYLSpecCycleError*>(iError)->AddCycleElement(ZYLISpecObject_var(feature));
      ZYLSpecFeatureSetUpToDate(feature, 0);
    }
  }

  std::vector<Frame> _frames;
  std::unordered_set<const ZYLSpecObject*> _onStack;
};
}  // namespace

int ZYLSpecRunUpdate(ZYLSpecUpdateRoad& iRoad) {
  ZYLSpecObject* f = iRoad.Feature();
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
    if (iRoad.Inactive()) return 0;
    if (!g_inWalk) {
      InputWalk walk(f);
      int failed = 0;
      if (walk.Run(failed) == InputWalk::Failed) return failed;
    }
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
      result = iRoad.Build();
      bool reimpacted = false;
      for (ZYLSpecAttribute* key : scope.Keys()) {
        if (reimpacted || !active || result) break;
        ZYLSpecValRoot* own = f->GetOwnValRoot(key);
        if (own && own->GetQuality() == sp_IN && !f->IsUpToDate(own, key)) reimpacted = true;
      }
      if (!reimpacted && result == 0) iRoad.MarkUpToDate(1);
    }
  } catch (ZYLErrorException& raised) {
    // The feature adds itself to a cycle on the way out; in every case it
    // stays out of date and the error goes on.
    ZYLError* error = raised.Peek();
    if (error && error->IsAKindOf(ZYLSpecCycleError::ClassName()))
      static_cast<ZYLSpecCycleError*>(error)->AddCycleElement(ZYLISpecObject_var(f));
    f->SetUpdateRunning(0);
    iRoad.MarkUpToDate(0);
    throw;
  } catch (...) {
    f->SetUpdateRunning(0);
    iRoad.MarkUpToDate(0);
    throw;
  }
  return result;
}

unsigned char ZYLSpecRunIsUpToDate(ZYLSpecUpdateRoad& iRoad) {
  ZYLSpecObject* f = iRoad.Feature();
  if (f && f->ActiveUpdate()) return f->MustBeRebuilt() == 0;
  return iRoad.Compute();
}

unsigned char ZYLSpecInputsUpToDate(ZYLSpecObject* f) {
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

void ZYLSpecRunActivate(ZYLSpecUpdateRoad& iRoad) {
  ZYLSpecObject* f = iRoad.Feature();
  if (!f || !f->MustBeRebuilt()) return;
  iRoad.MarkUpToDate(1);
  iRoad.MarkUpToDate(0);
}
