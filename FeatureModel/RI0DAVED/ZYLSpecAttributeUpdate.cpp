// The update of an attribute: its owner's value for it brought up to date
// or tested, element by element.
#include "ZYLSpecAttribute.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"
#include "ZYLTrace.h"

#include <algorithm>
#include <string>

namespace {
std::string NameOf(ZYLSpecNamed* iNamed) { return iNamed ? iNamed->GetName().ConvertToChar() : std::string("?"); }

// The value of an attribute as its owner finds it (own or inherited).
ZYLSpecValRoot* ValueOf(ZYLSpecAttribute* iAttribute) {
  // Null without an owner, so a value obtained here also proves that the attribute has an owner.
  ZYLSpecObject* owner = iAttribute ? iAttribute->GetOwner() : nullptr;
  return owner ? owner->GetValRoot(iAttribute) : nullptr;
}

int32_t StampOf(ZYLSpecAttribute* iAttribute) { return iAttribute ? iAttribute->GetUpdateStamp() : 0; }

bool ActiveOf(ZYLSpecAttribute* iAttribute) { return iAttribute && iAttribute->ActiveUpdate(); }

bool OwnerOutOfDate(ZYLSpecObject* iOwner) {
  // An inactive owner is not reported as out of date, so it does not make its output attributes
  // fail the test.
  return iOwner && ZYLSpecHasUpdateRoad(iOwner) && !ZYLSpecFeatureIsUpToDate(iOwner) &&
         !ZYLSpecFeatureIsInactive(iOwner);
}

// The candidate stamp of an element (G, B) of a value: the value update or
// test of G's value of B (an attribute object belongs to the feature that
// declares it; G's value is the one it designates); for a feature G, its
// update or test (an inactive one counts 0 in the test). Answers non-zero
// on failure.
int Element(ZYLSpecAttribute* iHolder, ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, bool iUpdate,
            ZYLBaseUnknown* iDomain, int& ioSwitchable, int32_t& ioGreatest) {
  if (iFeature && iAttribute) {
    // An update works on the feature's own value, copied from the level above if needed; a test
    // reads the value wherever it is found and makes no copy here.
    ZYLSpecValRoot* value = iUpdate ? iFeature->GetOwnValRootCopied(iAttribute) : iFeature->GetValRoot(iAttribute);
    // A missing value is no failure: it adds no stamp and leaves ioSwitchable as it was.
    if (!value) return 0;
    if (iUpdate) {
      if (int r = iFeature->Update(value, iAttribute, iDomain)) return r;
    } else if (!iFeature->IsUpToDate(value, iAttribute, iDomain)) {
      return 1;
    }
    // The activity and stamp are read after the update or test, because an update may change both.
    // With 5 as the greatest so far, a value stamped 8 raises it to 8.
    if (!value->IsActive()) ioSwitchable = 0;
    ioGreatest = std::max(ioGreatest, value->GetStamp());
    return 0;
  }
  if (iUpdate) return iHolder->UpdateRef(iFeature, iDomain, ioSwitchable, ioGreatest);
  // This returns before the stamp and ioSwitchable are touched, so an inactive feature neither
  // makes the holder out of date nor stops it from becoming active.
  if (iFeature && ZYLSpecHasUpdateRoad(iFeature) && ZYLSpecFeatureIsInactive(iFeature)) return 0;
  // The two answers are opposite: IsRefUpToDate gives 1 for success, this function gives 0.
  return iHolder->IsRefUpToDate(iFeature, iDomain, ioSwitchable, ioGreatest) ? 0 : 1;
}
}  // namespace

int32_t ZYLSpecAttribute::GetUpdateStamp() const {
  if (!_owner) return ZYLSpecNamed::GetUpdateStamp();
  ZYLSpecValRoot* value = _owner->GetValRoot(this);
  return value ? value->GetStamp() : 0;
}

void ZYLSpecAttribute::SetUpdateStamp(int32_t iStamp) {
  if (!_owner) {
    ZYLSpecNamed::SetUpdateStamp(iStamp);
    return;
  }
  ZYLSpecValRoot* own = _owner->GetOwnValRootCopied(this);
  // Without a value of its own the owner has nowhere to keep the stamp: it is dropped and no
  // subscriber is told.
  if (!own) return;
  own->SetStamp(iStamp);
  if (HasSubscribers()) Propagate(UpdateStampEvent(), nullptr);
}

unsigned char ZYLSpecAttribute::ActiveUpdate() const {
  if (!_owner) return ZYLSpecNamed::ActiveUpdate();
  // Although const, this question may give the owner its own copy of an inherited value. No own
  // value counts as inactive.
  ZYLSpecValRoot* own = _owner->GetOwnValRootCopied(const_cast<ZYLSpecAttribute*>(this));
  return own && own->IsActive() ? 1 : 0;
}

int ZYLSpecAttribute::SetActiveUpdate(unsigned char iOn) {
  if (!_owner) return ZYLSpecNamed::SetActiveUpdate(iOn);
  // The answer is 0 even when there is no own value to switch.
  if (ZYLSpecValRoot* own = _owner->GetOwnValRootCopied(this)) own->SetActiveBit(iOn ? 1 : 0);
  return 0;
}

void ZYLSpecAttribute::NotifyImpact(const char* iEvent, ZYLNotification* iNotification) {
  ZYLSpecUpdateTraceLevel level;
  SwitchFromRelayToCache();
  const char* event = iEvent ? iEvent : UpdateEvent();
  ZYLSpecTraceName name([this] { return NameOf(this); });
  bool forced = false;
  // Stopping at an attribute already out of date ends the propagation when subscribers form a
  // loop: the flag is cleared before anyone is told, so an impact coming back to this attribute
  // returns here. Forcing lifts that stop.
  if (!_upToDate) {
    ZYLSpecUpdateTrace("%s impacted : already outOfDate\n", name.c_str());
    if (!ZYLSpecForcePropagation()) return;
    forced = true;
  }
  const unsigned char was = _upToDate;
  _upToDate = 0;
  // The transaction receives the former flag, so it must be read before the flag is cleared.
  if (ZYLSpecTransaction* t = GetCurrentTransaction()) t->Register(new ZYLSpecChangeAttr(this, was, 0));
  // Only an input makes its owner out of date. The owner is impacted first, then the attribute's
  // own subscribers hear of the same event.
  if (GetQuality() == sp_IN && _owner) {
    ZYLSpecUpdateTrace("%s impacted : SP_IN propagates to owner\n", name.c_str());
    if (forced && _owner->MustBeRebuilt() == 0)
      ZYLSpecUpdateTrace(" owner %s WAS NOT IMPACTED!!! \n", NameOf(_owner).c_str());
    _owner->NotifyImpact(event, iNotification);
  }
  Propagate(event, iNotification);
}

int ZYLSpecAttribute::UpdateRef(ZYLSpecRoot* iElement, ZYLBaseUnknown* iDomain, int& ioSwitchable,
                                int32_t& ioGreatest) {
  if (!iElement) return 0;
  // The attribute's own stamp is the candidate for an element that is neither an attribute nor a
  // feature with an update road. Such an element therefore cannot make the holder look older: with
  // stamp 7 and a greatest of 3, it gives 7.
  int32_t candidate = StampOf(this);
  if (auto* attribute = dynamic_cast<ZYLSpecAttribute*>(iElement)) {
    // The element is updated before its stamp is read, since the update may advance it. A failure
    // returns at once and leaves ioGreatest unchanged.
    if (int r = attribute->Update(iDomain)) return r;
    if (!ActiveOf(attribute)) ioSwitchable = 0;
    candidate = StampOf(attribute);
  } else if (auto* feature = dynamic_cast<ZYLSpecObject*>(iElement)) {
    if (ZYLSpecFeatureRoad road(feature); road) {
      if (int r = road.Update()) return r;
      if (!feature->ActiveUpdate()) ioSwitchable = 0;
      candidate = feature->GetUpdateStamp();
    }
  }
  ioGreatest = std::max(ioGreatest, candidate);
  return 0;
}

unsigned char ZYLSpecAttribute::IsRefUpToDate(ZYLSpecRoot* iElement, ZYLBaseUnknown* iDomain, int& ioSwitchable,
                                              int32_t& ioGreatest) {
  if (!iElement) return 1;
  int32_t candidate = StampOf(this);
  if (auto* attribute = dynamic_cast<ZYLSpecAttribute*>(iElement)) {
    if (!attribute->IsUpToDate(iDomain)) return 0;
    if (!ActiveOf(attribute)) ioSwitchable = 0;
    candidate = StampOf(attribute);
  } else if (auto* feature = dynamic_cast<ZYLSpecObject*>(iElement)) {
    if (ZYLSpecFeatureRoad road(feature); road) {
      // A feature that is out of date but inactive passes the test, and its stamp still counts
      // below.
      if (!road.IsUpToDate() && !road.IsInactive()) return 0;
      if (!feature->ActiveUpdate()) ioSwitchable = 0;
      candidate = feature->GetUpdateStamp();
    }
  }
  ioGreatest = std::max(ioGreatest, candidate);
  return 1;
}

int ZYLSpecAttribute::Update(ZYLBaseUnknown* iDomain) {
  ZYLSpecUpdateTraceLevel level;
  ZYLSpecObject* owner = _owner;
  if (!owner) return 1;
  ZYLSpecValRoot* value = owner->GetValRoot(this);
  ZYLSpecValRoot* own = owner->GetOwnValRoot(this);
  // An inherited value is copied before the owner updates it, so that the level above is not
  // modified. A component value the owner already holds as its own also takes the owner's road.
  if (!own && value && !value->IsComponent()) own = owner->GetOwnValRootCopied(this);
  if (own) return owner->Update(own, this, iDomain);

  // A component value, never copied: the attribute updates it itself.
  if (ZYLSpecTraceOn(ZYLSpecChannel::Error))
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " ERR : Update Error with a tk_compo\n");
  // Switching starts from the general permission and is withdrawn by the first inactive element or
  // owner; nothing below turns it on again.
  int switchable = ZYLSpecActiveUpdateAllowed();
  const bool active = ActiveOf(this);
  const int quality = GetQuality();
  ZYLSpecTraceName name([this] { return NameOf(this); });
  // An inactive attribute goes through the whole update even if its value is current, since the
  // end of that pass is where it can become active.
  if (active && IsUpToDate(nullptr)) {
    ZYLSpecUpdateTrace("Attribute update request for %s Quality: %d UpToDate TS:%u \n", name.c_str(), quality,
                       static_cast<unsigned>(StampOf(this)));
    return 0;
  }
  ZYLSpecUpdateTrace("Attribute update request for %s Quality: %d TS: %u\n", name.c_str(), quality,
                     static_cast<unsigned>(StampOf(this)));
  try {
    // An output gets its value from its owner, so the owner is updated before the elements are
    // visited and their stamps compared.
    if (quality == sp_OUT && ZYLSpecHasUpdateRoad(owner)) {
      ZYLSpecUpdateTrace("Attribute-Update %s OUT Attribute, Updating owner\n", name.c_str());
      if (int r = ZYLSpecFeatureUpdate(owner)) {
        ZYLSpecUpdateTrace("Attribute-Update %s Updating owner failed\n", name.c_str());
        return r;
      }
      ZYLSpecUpdateTrace("Attribute-Update %s Updating owner successful\n", name.c_str());
      if (!owner->ActiveUpdate()) switchable = 0;
    }
    // The own value is asked for again because the owner's update may have created it. Without one
    // there is nothing to stamp, and the update counts as done.
    own = owner->GetOwnValRootCopied(this);
    if (!own) return 0;
    // Starting from 0 lets the stamp go down as well as up. Elements stamped 4, 9 and 6 give 9; if
    // the element stamped 9 is gone, the next update gives 6.
    int32_t greatest = 0;
    for (int i = 1; i <= own->GetElementCount(); ++i) {
      ZYLSpecAttribute* attribute = nullptr;
      ZYLSpecObject* feature = ZYLSpecElementOf(owner, own, this, i, &attribute);
      if (int r = Element(this, feature, attribute, true, iDomain, switchable, greatest)) {
        ZYLSpecUpdateTrace("Attribute-Update %s Update failed\n", name.c_str());
        return r;
      }
    }
    if (GetUpdateStamp() != greatest) {
      // When the stamp of an inactive input moves, its owner is marked out of date before the new
      // stamp is stored and announced.
      if (!active && quality == sp_IN) ZYLSpecFeatureSetUpToDate(owner, 0);
      SetUpdateStamp(greatest);
    }
    own->SetUpToDateBit(1);
    if (ZYLSpecTransaction* t = GetCurrentTransaction()) t->Register(new ZYLSpecChangeAttr(this, 0, 1));
    // The attribute can only be switched on here. One that was already active stays so even when
    // an element is inactive.
    if (switchable && !active) SetActiveUpdate(1);
    ZYLSpecUpdateTrace("Attribute-Update %s attribute successfully updated,  TS=%u\n", name.c_str(),
                       static_cast<unsigned>(greatest));
  } catch (...) {
    ZYLSpecUpdateTrace("Attribute-Update %s failed to update because of a throw\n", name.c_str());
    // The exception is traced and passed on to the caller, not turned into a return code.
    throw;
  }
  return 0;
}

unsigned char ZYLSpecAttribute::IsUpToDate(ZYLBaseUnknown* iDomain) {
  ZYLSpecValRoot* value = ValueOf(this);
  // No value means up to date. The owner needs no test of its own, since ValueOf finds a value
  // only through an owner.
  return !value || _owner->IsUpToDate(value, this, iDomain);
}

unsigned char ZYLSpecAttribute::ComputeIsUpToDate(ZYLBaseUnknown* iDomain) {
  ZYLSpecValRoot* value = ValueOf(this);
  if (GetQuality() == sp_OUT && OwnerOutOfDate(_owner)) return 0;
  int switchable = ZYLSpecActiveUpdateAllowed();
  const int32_t stamp = StampOf(this);
  // The search starts at the attribute's own stamp, so only a newer element changes it. With stamp
  // 9, elements at 4 and 6 leave it up to date, while one at 12 makes it out of date. Update
  // starts from 0 instead.
  int32_t greatest = stamp;
  for (int i = 1; value && i <= value->GetElementCount(); ++i) {
    ZYLSpecAttribute* attribute = nullptr;
    ZYLSpecObject* feature = ZYLSpecElementOf(_owner, value, this, i, &attribute);
    if (Element(this, feature, attribute, false, iDomain, switchable, greatest)) return 0;
  }
  if (greatest != stamp) return 0;
  // A successful test has a side effect: it activates the attribute when switching is allowed and
  // no element counted was inactive.
  if (switchable) SetActiveUpdate(1);
  return 1;
}

int ZYLSpecAttribute::AddINObject(ZYLSpecObject* iInput) {
  if (!iInput || !_owner) return 1;
  // The attribute subscribes to the input's update event, and PropUpdateEvent receives it.
  // RemoveINObject must name the same event to end the subscription.
  AddCallback(iInput, UpdateEvent(), ZYLMethod(&ZYLSpecAttribute::PropUpdateEvent), nullptr);
  return 0;
}

int ZYLSpecAttribute::AddINAttribute(ZYLSpecAttribute* iInput) {
  if (!iInput || !_owner) return 1;
  AddCallback(iInput, UpdateEvent(), ZYLMethod(&ZYLSpecAttribute::PropUpdateEvent), nullptr);
  return 0;
}

int ZYLSpecAttribute::RemoveINObject(ZYLSpecObject* iInput) {
  if (!iInput || !_owner) return 1;
  RemoveCallbacksOn(iInput, UpdateEvent(), nullptr);
  return 0;
}

int ZYLSpecAttribute::RemoveINAttribute(ZYLSpecAttribute* iInput) {
  if (!iInput || !_owner) return 1;
  RemoveCallbacksOn(iInput, UpdateEvent(), nullptr);
  return 0;
}

void ZYLSpecAttribute::PropUpdateEvent(const char* iEvent, void*, ZYLNotification* iNotification, void*,
                                       ZYLCallback) {
  if (!_owner) return;
  // The impact goes to the owner for this one value, under the event name received, and not
  // through the attribute's own NotifyImpact. If the owner has no own value, even after trying to
  // copy one, the event stops here.
  if (ZYLSpecValRoot* own = _owner->GetOwnValRootCopied(this)) _owner->NotifyImpact(own, this, iEvent, iNotification);
}
