/*
 * Implements the part of a named object that holds its name, its chain of fathers, the links
 * pointing back at it and its callbacks. Renaming updates the name, a key derived from it and a
 * process-wide change count together. Back links are (feature, attribute) pairs, the first two
 * held in plain fields and more in parallel lists, with early attribute slots listed apart. Adding
 * or removing a link also adjusts a link count, but only when the caller passes a nonzero mode or
 * kind. Events go out through a callback manager that is fetched on first request.
 */
#include "ZYLSpecNamed.h"

#include "ZYLSpecNameChanges.h"

#include "ZYLEarlyAttribute.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLNotification.h"
#include "ZYLSpecNotifications.h"
#include "ZYLSpecObject.h"

#include <atomic>

namespace {
// The identifier of a feature to links: this byte, then its number.
constexpr unsigned char kPluggedIdentifier = 9;
constexpr uint32_t kInstanceIdBytes = 4;
}  // namespace

ZYLImplementClassNoCreate(ZYLSpecNamed, ZYLSpecRoot, ZYLImplementation, "ZYLNull", "FeatureModeler");

ZYLSpecNamed::ZYLSpecNamed(int iLoaded) : ZYLSpecRoot(iLoaded) {}

// A name given here is not counted as a change, since the count concerns objects already made.
ZYLSpecNamed::ZYLSpecNamed(const ZYLUnicodeString& iName, int32_t iUpdateStamp)
    : ZYLSpecRoot(1), _name(iName), _nameKey(NameKey(iName)), _updateStamp(iUpdateStamp) {}

// Of this class's own state only the name and its key are taken from iOther; father, back links,
// callback manager and update stamp are not.
ZYLSpecNamed::ZYLSpecNamed(const ZYLSpecNamed& iOther)
    : ZYLSpecRoot(iOther), _name(iOther._name), _nameKey(iOther._nameKey) {}

ZYLSpecNamed::~ZYLSpecNamed() = default;

namespace {
// Relaxed order is enough because the value is only a count and publishes no other data.
std::atomic<uint64_t> g_specNameChanges{0};
}

uint64_t ZYLSpecNameChangeCount() { return g_specNameChanges.load(std::memory_order_relaxed); }

void ZYLSpecNoteNameChange() { g_specNameChanges.fetch_add(1, std::memory_order_relaxed); }

void ZYLSpecNamed::SetName(const ZYLUnicodeString& iName) {
  _name = iName;
  // The key is derived from the name, so the two must change together. The count grows even if the
  // new text equals the old.
  _nameKey = NameKey(iName);
  ZYLSpecNoteNameChange();
}

ZYLSpecNamed* ZYLSpecNamed::GetRootFather() {
  // An object without a father is its own root. If the chain leads back to the start, the walk
  // stops just before it: with A under B and B under A, A yields B.
  ZYLSpecNamed* top = this;
  while (top->_father && top->_father != this) top = top->_father;
  return top;
}

ZYLSpecInverseLinks::Lists& ZYLSpecInverseLinks::MadeLists() {
  if (!_lists) _lists = std::make_unique<Lists>();
  return *_lists;
}

void ZYLSpecInverseLinks::Add(ZYLSpecObject* iObject, ZYLSpecAttribute* iKey) {
  if (!iObject) return;
  if (_firstObject && _secondObject) {
    // A third pair: the list form, for good.
    Lists& lists = MadeLists();
    // With (A,k1) and (B,k2) in the fields, adding (C,k3) moves both here first, so C lands at
    // position 3 and the order of adding is kept.
    lists._objects = std::make_unique<ZYLListPtr<ZYLSpecObject>>();
    lists._keys = std::make_unique<ZYLListPtr<ZYLSpecAttribute>>();
    lists._objects->Append(_firstObject);
    lists._keys->Append(_firstKey);
    lists._objects->Append(_secondObject);
    lists._keys->Append(_secondKey);
    // Left set, these fields would send the next Add through this branch again, replacing the
    // lists with new ones of two pairs.
    _firstObject = _secondObject = nullptr;
    _firstKey = _secondKey = nullptr;
  }
  if (ZYLListPtr<ZYLSpecObject>* objects = Objects()) {
    objects->Append(iObject);
    // A null key is appended too, as object and key are matched by position alone.
    Keys()->Append(iKey);
  } else if (!_firstObject) {
    _firstObject = iObject;
    _firstKey = iKey;
  } else {
    _secondObject = iObject;
    _secondKey = iKey;
  }
}

void ZYLSpecInverseLinks::RemovePosition(int iPosition) {
  if (ZYLListPtr<ZYLSpecObject>* objects = Objects()) {
    if (iPosition < 1 || iPosition > objects->Size()) return;
    objects->RemovePosition(iPosition);
    Keys()->RemovePosition(iPosition);
    return;
  }
  if (iPosition == 1 && _firstObject) {
    // The second pair moves up and its old place is cleared below, so a second pair never stands
    // without a first. Removing position 1 of A, B leaves B at position 1.
    _firstObject = _secondObject;
    _firstKey = _secondKey;
  } else if (iPosition != 2 || !_secondObject) {
    return;
  }
  _secondObject = nullptr;
  _secondKey = nullptr;
}

void ZYLSpecInverseLinks::RemoveAll() {
  _firstObject = _secondObject = nullptr;
  _firstKey = _secondKey = nullptr;
  if (_lists) {
    // Dropping the pair lists returns to the two-field form; the slot list stays.
    _lists->_objects.reset();
    _lists->_keys.reset();
  }
}

int ZYLSpecInverseLinks::Size() const {
  if (const ZYLListPtr<ZYLSpecObject>* objects = Objects()) return objects->Size();
  return _firstObject ? (_secondObject ? 2 : 1) : 0;
}

ZYLSpecObject* ZYLSpecInverseLinks::GetObject(int iPosition) const {
  if (iPosition < 1 || iPosition > Size()) return nullptr;
  if (const ZYLListPtr<ZYLSpecObject>* objects = Objects()) return (*objects)[iPosition];
  return iPosition == 1 ? _firstObject : _secondObject;
}

ZYLSpecAttribute* ZYLSpecInverseLinks::GetPosition(int iPosition) const {
  if (iPosition < 1 || iPosition > Size()) return nullptr;
  if (const ZYLListPtr<ZYLSpecAttribute>* keys = Keys()) return (*keys)[iPosition];
  return iPosition == 1 ? _firstKey : _secondKey;
}

void ZYLSpecInverseLinks::AddSlot(ZYLEarlyAttribute* iSlot) {
  Lists& lists = MadeLists();
  if (!lists._slots) lists._slots = std::make_unique<ZYLListPtr<ZYLEarlyAttribute>>();
  lists._slots->Append(iSlot);
}

bool ZYLSpecInverseLinks::RemoveSlot(ZYLEarlyAttribute* iSlot) {
  ZYLListPtr<ZYLEarlyAttribute>* slots = _lists ? _lists->_slots.get() : nullptr;
  const int position = slots ? slots->Locate(iSlot) : 0;
  // Locate gives 0 for a slot not listed; false then tells the caller that there is no link to
  // release.
  if (!position) return false;
  slots->RemovePosition(position);
  return true;
}

void ZYLSpecNamed::AddInverseAttrImpl(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, int iMode,
                                      int iPrevious) {
  if (!iFeature) return;
  _inverseLinks.Add(iFeature, iAttribute);
  if (iMode) ZYLSpecCountValueLink(1, iFeature, this, iMode, iPrevious);
}

void ZYLSpecNamed::RemoveInverseAttrImpl(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, int iMode) {
  // Searches from the end, so of equal pairs the one added last goes, and only one per call. The
  // count drops only if a pair was found. The pair does not record its mode, so the caller must
  // pass the one used when adding.
  for (int i = _inverseLinks.Size(); i >= 1; --i) {
    if (_inverseLinks.GetObject(i) == iFeature && _inverseLinks.GetPosition(i) == iAttribute) {
      _inverseLinks.RemovePosition(i);
      if (iMode) ZYLSpecCountValueLink(-1, iFeature, this, iMode, 0);
      return;
    }
  }
}

std::vector<ZYLSpecNamed::InverseLink> ZYLSpecNamed::GetInverseLinks() const {
  std::vector<InverseLink> links;
  links.reserve(static_cast<size_t>(_inverseLinks.Size()));
  for (int i = 1; i <= _inverseLinks.Size(); ++i)
    links.push_back({_inverseLinks.GetObject(i), _inverseLinks.GetPosition(i)});
  return links;
}

void ZYLSpecNamed::ConcatTypeAndId(_SEQUENCE_octet& ioOut) const {
  const auto* feature = dynamic_cast<const ZYLSpecObject*>(this);
  const uint32_t number = feature ? static_cast<uint32_t>(feature->GetInstanceNumber()) : 0u;
  // Appends five bytes after what ioOut already holds, the number lowest byte first: feature 258
  // gives 9, 2, 1, 0, 0. An object that is not a feature gets number 0.
  const uint32_t start = ioOut.length();
  ioOut.length(start + 1 + kInstanceIdBytes);
  ioOut[start] = kPluggedIdentifier;
  for (uint32_t i = 0; i < kInstanceIdBytes; ++i) ioOut[start + 1 + i] = static_cast<unsigned char>(number >> (8 * i));
}

ZYLCallbackManager* ZYLSpecNamed::GetCallbackManager() {
  if (!_callbackManager) _callbackManager = ZYLSpecRoot::GetCallbackManager();
  return _callbackManager;
}

void ZYLSpecNamed::Propagate(const char* iEvent, ZYLNotification* iNotification) {
  if ((!iEvent && !iNotification) || IsNull()) return;
  // Reads the field rather than calling GetCallbackManager, so an event on an object whose manager
  // was never requested creates none and goes nowhere.
  if (!_callbackManager) return;
  if (iEvent)
    _callbackManager->DispatchCallbacks(iEvent, iNotification, this);
  else
    _callbackManager->DispatchCallbacks(iNotification, this);
}

int ZYLSpecNamed::SetFather(ZYLSpecNamed*, int) {
  // Neither argument is read and _father is left as it is; this only notifies subscribers, and the
  // notification is built only if there are some.
  if (HasSubscribers()) {
    auto* notification = new ZYLSetFatherNotification(ZYLISpecObject_var(this));
    Propagate(nullptr, notification);
    // Gives up the creator's reference once dispatch has returned.
    notification->Release();
  }
  return 0;
}

void ZYLSpecNamed::AddInverseEarlyAttrImpl(ZYLEarlyAttribute* iSlot, int iKind) {
  if (!iSlot) return;
  _inverseLinks.AddSlot(iSlot);
  // A link of that kind from the slot's feature to this one (kind 0: none).
  if (iKind) ZYLSpecAddRefForLink(iSlot->GetOwner(), this, iKind, 0, 0);
}

void ZYLSpecNamed::RemoveInverseEarlyAttrImpl(ZYLEarlyAttribute* iSlot, int iKind) {
  if (!iSlot) return;
  // The slot is taken out first, so a slot that was not listed releases no link. iKind must match
  // the one given when adding.
  if (_inverseLinks.RemoveSlot(iSlot) && iKind) ZYLSpecReleaseForLink(iSlot->GetOwner(), this, iKind, 0);
}

ZYLListPtr<ZYLEarlyAttribute>* ZYLSpecNamed::GetInverseEarlyAttrLink() const {
  const ZYLListPtr<ZYLEarlyAttribute>* slots = _inverseLinks.GetSlots();
  // The caller receives a copy of its own to delete, or null if there is no slot list.
  return slots ? new ZYLListPtr<ZYLEarlyAttribute>(*slots) : nullptr;
}
