// The update of a feature on either road, and the choice of the road.
#include "ZYLSpecFeatureUpdate.h"

#include "ZYLFeatContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLISpecUpdate.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecRelative.h"
#include "ZYLSpecScopes.h"
#include "ZYLSpecTraces.h"
#include "ZYLTime.h"
#include "ZYLTrace.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int ZYLSpecNewUpdate() { return ZYLSpecSwitch(ZYLSpecSwitchId::NewUpdate); }

// ---------------------------------------------------------------------------
// Update traces.
// ---------------------------------------------------------------------------

namespace {
constexpr int kIndentSize = 32;
constexpr int kDeepestLevel = 29;
struct Indentation {
  int _level = 0;
  char _buffer[kIndentSize];
  Indentation() {
    std::memset(_buffer, 0, sizeof(_buffer));
    std::memset(_buffer + 1, ' ', kDeepestLevel);
  }
};
Indentation& TheIndentation() {
  static Indentation indentation;
  return indentation;
}
bool Writable(int iLevel) { return iLevel >= 0 && iLevel <= kDeepestLevel; }
}  // namespace

int gZYLSpecUpdateTracing = -1;

const char* ZYLSpecObjectExtUpdateindentation(int iStep) {
  if (gZYLSpecUpdateTracing < 0) gZYLSpecUpdateTracing = ZYLSpecSwitch(ZYLSpecSwitchId::TraceFeatureUpdate) ? 1 : 0;
  if (gZYLSpecUpdateTracing == 0) return nullptr;
  Indentation& in = TheIndentation();
  if (iStep == 0) return in._buffer;
  if (Writable(in._level)) in._buffer[in._level] = ' ';
  in._level += iStep > 0 ? 1 : -1;
  if (Writable(in._level)) in._buffer[in._level] = 0;
  return in._buffer;
}

void ZYLUpdateSpecActivateTraces(unsigned char iOn) {
  Indentation& in = TheIndentation();
  if (iOn) {
    gZYLSpecUpdateTracing = 1;
    return;
  }
  gZYLSpecUpdateTracing = 0;
  std::memset(in._buffer, ' ', kIndentSize - 1);
  in._buffer[0] = 0;
  in._level = 0;
}

void ZYLSpecUpdateTraceLine(const char* iFormat, ...) {
  const char* indentation = ZYLSpecObjectExtUpdateindentation(0);
  if (!indentation || !ZYLSpecTraceOn(ZYLSpecChannel::Error)) return;
  va_list args;
  va_start(args, iFormat);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, iFormat, copy);
  va_end(copy);
  std::string text(indentation);
  if (length > 0) {
    std::string body(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(body.data(), body.size(), iFormat, args);
    body.resize(static_cast<size_t>(length));
    text += body;
  }
  va_end(args);
  ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, text.c_str());
}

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

ZYLSpecFeatureRoad::ZYLSpecFeatureRoad(ZYLSpecObject* iFeature) {
  if (!iFeature) return;
  void* found = nullptr;
  if (ZYLSpecNewUpdate()) {
    if (SUCCEEDED(iFeature->QueryInterface(ZYLISpecUpdate::ClassId(), &found))) _update = static_cast<ZYLISpecUpdate*>(found);
  } else if (SUCCEEDED(iFeature->QueryInterface(ZYLISpecObject::ClassId(), &found))) {
    _object = static_cast<ZYLISpecObject*>(found);
  }
}

ZYLSpecFeatureRoad::~ZYLSpecFeatureRoad() {
  if (_update) _update->Release();
  if (_object) _object->Release();
}

int ZYLSpecFeatureRoad::Update(ZYLBaseUnknown* iDomain) {
  if (_update) return _update->Update(iDomain);
  return _object ? _object->Update(iDomain) : 0;
}

unsigned char ZYLSpecFeatureRoad::IsUpToDate(ZYLBaseUnknown* iDomain) {
  if (_update) return _update->IsUpToDate(iDomain);
  return _object ? _object->IsUpToDate(iDomain) : 1;
}

int ZYLSpecFeatureRoad::IsInactive() {
  if (_update) return _update->IsInactive();
  return _object ? _object->IsInactive() : 0;
}

void ZYLSpecFeatureRoad::SetUpToDate(unsigned char iUpToDate) {
  if (_update)
    _update->SetUpToDate(iUpToDate);
  else if (_object)
    _object->SetUpToDate(iUpToDate);
}

int ZYLSpecHasUpdateRoad(ZYLSpecObject* iFeature) {
  return OnRoad(iFeature, 0, [](auto*) { return 1; });
}
int ZYLSpecFeatureUpdate(ZYLSpecObject* iFeature, ZYLBaseUnknown* iDomain) {
  return OnRoad(iFeature, 0, [iDomain](auto* iRoad) { return iRoad->Update(iDomain); });
}
unsigned char ZYLSpecFeatureIsUpToDate(ZYLSpecObject* iFeature, ZYLBaseUnknown* iDomain) {
  return OnRoad(iFeature, static_cast<unsigned char>(1),
                [iDomain](auto* iRoad) { return iRoad->IsUpToDate(iDomain); });
}

ZYLSpecValRoot* ZYLSpecValueToWork(ZYLSpecObject* iFeature, ZYLSpecAttribute* iKey) {
  if (!iFeature || !iKey) return nullptr;
  if (ZYLSpecValRoot* own = iFeature->GetOwnValRoot(iKey)) return own;
  ZYLSpecValRoot* inherited = iFeature->GetValRoot(iKey);
  if (!inherited || inherited->IsComponent()) return inherited;
  return iFeature->GetOwnValRootCopied(iKey);
}

ZYLSpecObject* ZYLSpecElementOf(ZYLSpecObject* iHolder, ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey,
                                int iPosition, ZYLSpecAttribute** oAttribute) {
  *oAttribute = nullptr;
  if (!iValue) return nullptr;
  ZYLSpecRelative* relative = iValue->GetRelative(iPosition);
  if (!relative) return iValue->GetSpecObject(iPosition, oAttribute);
  ZYLSpecNamed* found = iHolder ? relative->GetSpecObject(iHolder, iKey ? iKey->GetNameKey() : 0) : nullptr;
  if (!found || found->IsARelative()) return nullptr;
  if (found->IsAnAttribute()) {
    *oAttribute = static_cast<ZYLSpecAttribute*>(found);
    return (*oAttribute)->GetOwner();
  }
  return dynamic_cast<ZYLSpecObject*>(found);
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

int ZYLSpecAddINAttribute(ZYLSpecObject* iDependent, ZYLSpecAttribute* iInput) {
  if (!iDependent || !iInput) return 1;
  iDependent->AddCallback(iInput, ZYLSpecRoot::UpdateEvent(), ZYLMethod(&ZYLSpecObject::PropUpdateEvent), nullptr);
  return 0;
}

int ZYLSpecRemoveINAttribute(ZYLSpecObject* iDependent, ZYLSpecAttribute* iInput) {
  if (!iDependent || !iInput) return 1;
  iDependent->RemoveCallbacksOn(iInput, ZYLSpecRoot::UpdateEvent(), nullptr);
  return 0;
}

namespace {
ZYLSpecObject* FeatureOf(ZYLISpecObject* iFeature) { return iFeature ? iFeature->GetSpecObject() : nullptr; }
}  // namespace

void ZYLSpecAddINExternal(ZYLISpecObject* iDependent, ZYLISpecObject* iInput) {
  ZYLSpecObject* dependent = FeatureOf(iDependent);
  ZYLSpecObject* input = FeatureOf(iInput);
  if (!dependent || !input) return;
  dependent->AddCallback(input, ZYLSpecRoot::UpdateStampEvent(), ZYLMethod(&ZYLSpecObject::PropUpdateEvent),
                         nullptr);
  dependent->AddCallback(input, input->GetDeleteNotification(), ZYLMethod(&ZYLSpecObject::PropUpdateEvent),
                         nullptr);
}

void ZYLSpecRemoveINExternal(ZYLISpecObject* iDependent, ZYLISpecObject* iInput) {
  ZYLSpecObject* dependent = FeatureOf(iDependent);
  ZYLSpecObject* input = FeatureOf(iInput);
  if (!dependent || !input) return;
  dependent->RemoveCallbacksOn(input, ZYLSpecRoot::UpdateStampEvent(), nullptr);
  dependent->RemoveCallbacksOn(input, input->GetDeleteNotification(), nullptr);
}

namespace {
// Holds the attributes listed for an update (inherited ones and those of the
// feature's extensions included) and, whatever the way out, releases them
// and clears the feature's running mark.
class UpdateScope {
 public:
  explicit UpdateScope(ZYLSpecObject* iFeature) : _feature(iFeature) {
    _feature->ListAttrKeys(_keys);
    for (ZYLSpecAttribute* k : _keys)
      if (k) k->AddRef();
    _feature->SetUpdateRunning(1);
  }
  ~UpdateScope() {
    _feature->SetUpdateRunning(0);
    for (ZYLSpecAttribute* k : _keys)
      if (k) k->Release();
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
// same moment as in the plain update, and a feature on the walk's stack
// carries its running mark as it would inside the plain update, so that a
// build reaching back into it meets the same cycle. At the first place where
// the plain update would do more than that (an attribute reference, a
// relative entry, an inactive feature, a feature that stays passive, a
// cycle) the walk stops and the update goes on the plain way from there:
// what the walk already did is exactly what the plain update would have
// done before reaching that place. The walk only runs where nothing else can
// tell the two apart: update tracing off and no domain to pass on.
namespace {
int g_inWalk = 0;  // set while the walk updates a feature: no nested walk

// Nothing for an update to do there: active and up to date.
bool Clean(ZYLSpecObject* iFeature) { return iFeature->ActiveUpdate() && iFeature->MustBeRebuilt() == 0; }

class InputWalk {
 public:
  enum Outcome { Finished, Failed, Stopped };
  // iRootKeys: the root's attributes, listed and held by the root's update.
  InputWalk(ZYLSpecObject* iRoot, const ZYLListPtrZYLSpecAttribute& iRootKeys) {
    _frames.emplace_back();
    _frames.back()._feature = iRoot;
    _frames.back()._listed = &iRootKeys;
  }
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
        const int position = ++frame._element;
        if (frame._value->GetRelative(position)) return Stopped;
        ZYLSpecAttribute* attribute = nullptr;
        ZYLSpecObject* element = frame._value->GetSpecObject(position, &attribute);
        if (!element) continue;
        if (attribute) return Stopped;
        if (Clean(element) || !ZYLSpecHasUpdateRoad(element)) continue;
        if (element->IsUpdateRunning() || ZYLSpecFeatureIsInactive(element)) return Stopped;
        Push(element);
        continue;
      }
      frame._value = nullptr;
      if (frame._key < frame.Keys().Size()) {
        ZYLSpecAttribute* key = frame.Keys()[++frame._key];
        ZYLSpecValRoot* value = key ? frame._feature->GetValRoot(key) : nullptr;
        if (!value || value->GetQuality() != sp_IN) continue;
        value = ZYLSpecValueToWork(frame._feature, key);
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
        ZYLSpecScopedValue<int> inWalk(g_inWalk, g_inWalk + 1);
        result = ZYLSpecFeatureUpdate(feature);
      } catch (ZYLErrorException& raised) {
        Unwind(raised.Peek());
        throw;
      } catch (...) {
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
    const ZYLListPtrZYLSpecAttribute* _listed = nullptr;  // the root's, held by its update
    const ZYLListPtrZYLSpecAttribute& Keys() const { return _listed ? *_listed : _keys; }
    int _key = 0;
    ZYLSpecValRoot* _value = nullptr;
    int _element = 0;
  };
  // Every frame but the root's (whose own update holds its mark) carries
  // the running mark while it is on the stack.
  void Push(ZYLSpecObject* iFeature) {
    _frames.emplace_back();
    Frame& frame = _frames.back();
    frame._feature = iFeature;
    if (_frames.size() > 1) iFeature->SetUpdateRunning(1);
    iFeature->ListAttrKeys(frame._keys);
    for (ZYLSpecAttribute* key : frame._keys)
      if (key) key->AddRef();
  }
  void Pop() {
    for (ZYLSpecAttribute* key : _frames.back()._keys)
      if (key) key->Release();
    if (_frames.size() > 1) _frames.back()._feature->SetUpdateRunning(0);
    _frames.pop_back();
  }
  // The update of the frame's feature will leave it active: every input it
  // holds is active and up to date or points only to clean features.
  static bool WillBeClean(const Frame& iFrame) {
    if (!ZYLSpecActiveUpdateAllowed()) return false;
    for (ZYLSpecAttribute* key : iFrame.Keys()) {
      ZYLSpecValRoot* value = key ? iFrame._feature->GetValRoot(key) : nullptr;
      if (!value || value->GetQuality() != sp_IN || (value->IsActive() && value->IsUpToDate())) continue;
      for (int i = 1; i <= value->GetElementCount(); ++i) {
        if (value->GetRelative(i)) return false;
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
      feature->SetUpdateRunning(0);
      ZYLSpecFeatureSetUpToDate(feature, 0);
    }
  }

  std::vector<Frame> _frames;
};
}  // namespace

namespace {
std::string SpecFeatureUpdateNameOf(ZYLSpecNamed* iNamed) { return iNamed ? iNamed->GetName().ConvertToChar() : std::string("?"); }
// The feature's name as its interface gives it (with its number).
std::string FeatureName(ZYLSpecObject* iFeature) {
  if (!iFeature) return std::string();
  ZYLISpecObject_var feature(iFeature);
  return (feature ? feature->GetName() : iFeature->GetName()).ConvertToChar();
}
unsigned StampOf(ZYLSpecObject* iFeature) { return iFeature ? static_cast<unsigned>(iFeature->GetUpdateStamp()) : 0u; }

constexpr const char* kStars = "************************************";

// The build, timed and traced when "FEATURE_UPDATE_CPU" is on.
template <class Name>
int TimedBuild(ZYLSpecUpdateRoad& iRoad, Name& iName) {
  const bool timed = ZYLSpecSwitch(ZYLSpecSwitchId::FeatureUpdateCpu);
  if (timed) ZYLResetTimes(0);
  const int result = iRoad.Build();
  if (timed) {
    uint32_t cpu = 0, elapsed = 0;
    ZYLGetTimes(0, &cpu, &elapsed);
    if (elapsed != 0) {
      ZYLSpecUpdateTrace("\n\n%s\n\n", kStars);
      ZYLSpecUpdateTrace("Build de %s : \tCPU :%u ms \tELAPSED : %u ms\n", iName.c_str(), cpu, elapsed);
    }
  }
  return result;
}
}  // namespace

int ZYLSpecRunUpdate(ZYLSpecUpdateRoad& iRoad, ZYLBaseUnknown* iDomain) {
  ZYLFeatContainer::NoDocumentHold hold;  // the features visited look once for a document
  ZYLSpecUpdateTraceLevel level;
  ZYLSpecObject* f = iRoad.Feature();
  ZYLSpecTraceName name([f] { return FeatureName(f); });
  unsigned char active = f ? f->ActiveUpdate() : 0;
  ZYLSpecUpdateTrace("Object-Update : Update request : %s TS=%u &0x%lX%s\n", name.c_str(), StampOf(f),
                     static_cast<unsigned long>(reinterpret_cast<uintptr_t>(f)), active ? " (ACTIVE)" : "");
  if (!f) {
    ZYLSpecUpdateTrace("Object-Update : failed(no object) : %s TS %u\n", name.c_str(), 0u);
    return 1;
  }
  if (active && f->MustBeRebuilt() == 0) {
    ZYLSpecUpdateTrace("Object %s already UpToDate\n", name.c_str());
    return 0;
  }
  if (active) ZYLSpecUpdateTrace("Object %s OutOfDate : updates content\n", name.c_str());
  if (f->IsUpdateRunning()) {
    ZYLSpecUpdateTrace("Object %s Update already running. Cycle detected ,update failed \n", name.c_str());
    ZYLISpecObject_var feature(f);
    auto* error = new ZYLSpecCycleError(ZYLSpecCycleError::Detected, feature);
    ZYLUnicodeString fullName;
    GetFullName(fullName, feature);
    error->SetNLSParameters(1, &fullName);
    ZYLSpecRaise(error);
  }
  UpdateScope scope(f);
  int result = 0;
  // Every error leaves the feature out of date (after it joined a cycle on
  // its way out) and goes on to the caller.
  auto failed = [&](ZYLError* iError) {
    const bool cycle = iError && iError->IsAKindOf(ZYLSpecCycleError::ClassName());
    if (cycle) static_cast<ZYLSpecCycleError*>(iError)->AddCycleElement(ZYLISpecObject_var(f));
    f->SetUpdateRunning(0);
    iRoad.MarkUpToDate(0);
    ZYLSpecUpdateTrace(cycle ? "Object-Update :  %s failed to update : cycle detected \n"
                             : "Object-Update :  %s failed to update because of a throw \n",
                       name.c_str());
  };
  try {
    if (iRoad.Inactive()) {
      ZYLSpecUpdateTrace("Object %s Is Inactive : Update Skipped\n", name.c_str());
      return 0;
    }
    if (!g_inWalk && !iDomain && !ZYLSpecUpdateTracing()) {
      InputWalk walk(f, scope.Keys());
      int walkResult = 0;
      if (walk.Run(walkResult) == InputWalk::Failed) return walkResult;
    }
    int switchable = ZYLSpecActiveUpdateAllowed();
    for (ZYLSpecAttribute* key : scope.Keys()) {
      if (!key) continue;
      ZYLSpecValRoot* value = f->GetValRoot(key);
      if (!value) {
        ZYLSpecUpdateTrace("ZYLUpdateSpecObjectExt::Update : value not found for %s\n", SpecFeatureUpdateNameOf(key).c_str());
        continue;
      }
      if (value->GetQuality() != sp_IN) continue;
      value = ZYLSpecValueToWork(f, key);
      ZYLSpecUpdateTrace("Object-Update : %s update %s IN value\n", name.c_str(), SpecFeatureUpdateNameOf(key).c_str());
      result = f->Update(value, key, iDomain);
      if (result) break;
      if (!value->IsActive()) switchable = 0;
    }
    if (result == 0 && switchable && !active) {
      ZYLSpecUpdateTrace("Object-Update :  %s SWITCHING TO ACTIVE MODE\n", name.c_str());
      f->SetActiveUpdate(1);
      active = 1;
    }
    if (result == 0 && f->MustBeRebuilt()) {
      ZYLSpecUpdateTrace("Object-Update :  %s MUST BE REBUILT\n", name.c_str());
      result = TimedBuild(iRoad, name);
      bool reimpacted = false;
      for (ZYLSpecAttribute* key : scope.Keys()) {
        if (reimpacted || !active || result) break;
        ZYLSpecValRoot* own = key ? f->GetOwnValRoot(key) : nullptr;
        if (own && own->GetQuality() == sp_IN && !f->IsUpToDate(own, key, iDomain)) {
          reimpacted = true;
          ZYLSpecUpdateTrace("Object-Update : %s reimpacted by attribute %s during update\n", name.c_str(),
                             SpecFeatureUpdateNameOf(key).c_str());
        }
      }
      if (!reimpacted && result == 0) iRoad.MarkUpToDate(1);
    }
    ZYLSpecUpdateTrace("Object-Update : Update  : %s %s TS %u \n", name.c_str(), result == 0 ? "Ok " : "Failed ",
                       StampOf(f));
  } catch (ZYLErrorException& raised) {
    failed(raised.Peek());
    throw;
  } catch (...) {
    failed(nullptr);
    throw;
  }
  return result;
}

unsigned char ZYLSpecRunIsUpToDate(ZYLSpecUpdateRoad& iRoad, ZYLBaseUnknown* iDomain) {
  ZYLSpecUpdateTraceLevel level;
  ZYLSpecObject* f = iRoad.Feature();
  ZYLSpecTraceName name([f] { return FeatureName(f); });
  const char* indentation = ZYLSpecUpdateTracing() ? ZYLSpecObjectExtUpdateindentation(0) : "";
  unsigned char answer;
  if (f && f->ActiveUpdate()) {
    ZYLSpecUpdateTrace("%s **IsUpToDate request on %s (ACTIVE)\n", indentation, name.c_str());
    answer = f->MustBeRebuilt() == 0;
  } else {
    ZYLSpecUpdateTrace("%s **IsUpToDate request on %s\n", indentation, name.c_str());
    answer = iRoad.Compute(iDomain);
  }
  ZYLSpecUpdateTrace("%s ** %s %s\n", ZYLSpecObjectExtUpdateindentation(0), name.c_str(),
                     answer ? " TRUE" : " FALSE");
  return answer;
}

unsigned char ZYLSpecInputsUpToDate(ZYLSpecObject* f, ZYLBaseUnknown* iDomain) {
  if (!f || f->MustBeRebuilt()) return 0;
  int switchable = ZYLSpecActiveUpdateAllowed();
  ZYLListPtrZYLSpecAttribute keys;
  f->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    if (!key) continue;
    ZYLSpecValRoot* value = f->GetValRoot(key);
    if (!value) {
      ZYLSpecUpdateTrace("ZYLUpdateSpecObjectExt::Update : value not found for %s\n", SpecFeatureUpdateNameOf(key).c_str());
      continue;
    }
    if (value->GetQuality() != sp_IN) continue;
    value = ZYLSpecValueToWork(f, key);
    if (!f->IsUpToDate(value, key, iDomain)) return 0;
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
