/*
 * Decides whether a slot of a compact feature is up to date and brings it up to date. Update
 * pulls: it runs the owner first for an sp_OUT slot, then the features of the content.
 * NotifyImpact pushes: it clears the bit and, from an sp_IN slot, goes on to the owner. An active
 * slot answers from its bit alone, while an inactive one with the bit set has its content examined
 * at each question. Bit changes made through RecordBit also go into the owner's current
 * transaction, if there is one.
 */
#include "ZYLEarlyUpdateAttribute.h"

#include "ZYLEarlyChanges.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLError.h"
#include "ZYLSpecErrors.h"
#include "ZYLISpecUpdate.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTime.h"

#include <algorithm>

namespace {
constexpr int kEarlyUpdateAttributeUpdateSlotCost = 48;
constexpr int kEarlyUpdateAttributeSlotCost = 32;

const char* Indent() {
  const char* indentation = ZYLSpecObjectExtUpdateindentation(0);
  return indentation ? indentation : "";
}
}  // namespace

ZYLEarlyUpdateAttribute::ZYLEarlyUpdateAttribute(const char* iName, ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner,
                                                 int iQuality)
    : ZYLEarlyAttribute(iName, iData, iOwner), _quality(static_cast<int8_t>(iQuality)) {}

ZYLEarlyAttribute* ZYLEarlyUpdateAttribute::NewOfSameClass(ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner) {
  return new ZYLEarlyUpdateAttribute(GetName(), iData, iOwner, _quality);
}

// The relay has no data block, so Content answers an empty list for it. With a null owner nothing
// is notified.
ZYLEarlyAttribute* ZYLEarlyUpdateAttribute::MakeRelay(ZYLEarlySpecAttr* iOwner) {
  ZYLEarlyAttribute* relay = NewOfSameClass(nullptr, iOwner);
  if (_quality == sp_IN && iOwner) iOwner->NotifyImpact(ZYLSpecRoot::UpdateEvent(), nullptr);
  return relay;
}

// Takes the stamp alone; the bit, the active flag and the quality stay those of this slot. A
// source that is not updatable changes nothing.
void ZYLEarlyUpdateAttribute::CopyUpdateData(ZYLEarlyAttribute* iSource) {
  if (auto* source = dynamic_cast<ZYLEarlyUpdateAttribute*>(iSource)) _stamp = source->_stamp;
}

// The || binds tighter than the ?:, so the result is 1 when the base class asks for it or the slot
// is sp_OUT.
int ZYLEarlyUpdateAttribute::MustBeInstancied() {
  return ZYLEarlyAttribute::MustBeInstancied() || _quality == sp_OUT ? 1 : 0;
}

// Takes the cost of 32 out of the base result and puts the cost of 48 in its place, so whatever
// else the base counts is kept.
int ZYLEarlyUpdateAttribute::GetSizeInBytes() {
  return RealMemCost(kEarlyUpdateAttributeUpdateSlotCost) + ZYLEarlyAttribute::GetSizeInBytes() - RealMemCost(kEarlyUpdateAttributeSlotCost);
}

void ZYLEarlyUpdateAttribute::Dump() {
  ZYLEarlyAttribute::Dump();
  ZYLTrace& trace = ZYLSpecTrace(ZYLSpecChannel::Error);
  trace.TraPrint(1, " Updatable Attribute \n");
  switch (_quality) {
    case sp_IN: trace.TraPrint(1, "Quality : sp_IN\n"); break;
    case sp_OUT: trace.TraPrint(1, "Quality : sp_OUT\n"); break;
    case sp_NEUTRAL: trace.TraPrint(1, "Quality : sp_NEUTRAL\n"); break;
    default: trace.TraPrint(1, "\n"); break;
  }
  trace.TraPrint(1, "update actif ? %d \n", _active);
  // IsUpToDate can switch an inactive slot to active through ComputeIsUpToDate, so a dump may
  // change the flag it has just printed.
  trace.TraPrint(1, "Up to date ? %d \n", IsUpToDate(nullptr));
}

void ZYLEarlyUpdateAttribute::Changed() {
  // The stamp moves in both modes. An inactive slot keeps its bit, since IsUpToDate examines its
  // content anyway.
  ChronoTop();
  if (_active) NotifyImpact();
}

// The old bit is read before the change so that the record holds both values. Without an owner or
// a current transaction the bit still changes, but nothing is recorded for undo.
void ZYLEarlyUpdateAttribute::RecordBit(int iOn) {
  const int before = GetUpToDateBit();
  SetUpToDateBit(iOn);
  if (!_owner) return;
  if (ZYLSpecTransaction* transaction = _owner->GetCurrentTransaction())
    transaction->Register(new ZYLEarlyChangeAttribute(_owner, static_cast<unsigned char>(before),
                                                      static_cast<unsigned char>(iOn ? 1 : 0),
                                                      _owner->GetAttributeNumber(GetName())));
}

// Answers a list of its own, so a loop over it keeps its length even if an update changes the
// block meanwhile. A kind the block does not hold adds nothing.
ZYLListValZYLISpecObject_var ZYLEarlyUpdateAttribute::Content() {
  ZYLListValZYLISpecObject_var content;
  if (!_data) return content;
  // The block's whole arrays, spec objects first.
  ZYLListValZYLISpecObject_var* objects = nullptr;
  if (_data->GetSpecObjectListRef(objects) && objects) content.Append(*objects);
  ZYLListValZYLISpecObject_var* components = nullptr;
  if (_data->GetComponentListRef(components) && components) content.Append(*components);
  return content;
}

void ZYLEarlyUpdateAttribute::NotifyImpact() {
  ZYLSpecUpdateTraceLevel level;
  // A cleared bit ends the notification here, which keeps a loop of impacts between slots and
  // features from running on. The bit is cleared before the owner is told for the same reason.
  if (!GetUpToDateBit()) {
    ZYLSpecUpdateTrace("%s impacted : already outOfDate\n", GetName());
    return;
  }
  RecordBit(0);
  if (_quality == sp_IN && _owner) {
    ZYLSpecUpdateTrace("%s impacted : SP_IN propagates to owner\n", GetName());
    _owner->NotifyImpact(ZYLSpecRoot::UpdateEvent(), nullptr);
  }
}

// Chooses the update by what the entry is: a compact feature first, then the update interface when
// ZYLSpecNewUpdate allows it, else the entry's own methods. The compact feature alone receives the
// domain. ioSwitchable can only go from set to cleared and ioNewest can only rise, so one pair of
// variables gathers the result of a whole content. A null entry counts as updated and leaves both
// alone.
int ZYLEarlyUpdateAttribute::UpdateSpecObject(const ZYLISpecObject_var& iEntry, ZYLBaseUnknown* iDomain,
                                              int& ioSwitchable, int32_t& ioNewest) {
  if (!iEntry) return 0;
  ZYLSpecObject* object = iEntry->GetSpecObject();
  int32_t stamp = 0;
  if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(object)) {
    if (int error = compact->Update(iDomain)) return error;
    if (!compact->ActiveUpdate()) ioSwitchable = 0;
    stamp = compact->ZYLSpecNamed::GetUpdateStamp();
  } else if (ZYLISpecUpdate_var update = ZYLSpecNewUpdate() ? ZYLISpecUpdate_var(iEntry.Get()) : nullptr) {
    if (int error = update->Update(nullptr)) return error;
    if (!object || !object->ActiveUpdate()) ioSwitchable = 0;
    stamp = update->GetUpdateStamp();
  } else {
    if (int error = iEntry->Update(nullptr)) return error;
    if (!iEntry->ActiveUpdate()) ioSwitchable = 0;
    stamp = iEntry->GetUpdateStamp();
  }
  ioNewest = std::max(ioNewest, stamp);
  return 0;
}

unsigned char ZYLEarlyUpdateAttribute::IsSpecObjectUpToDate(const ZYLISpecObject_var& iEntry,
                                                            ZYLBaseUnknown* iDomain, int& ioSwitchable,
                                                            int32_t& ioNewest) {
  if (!iEntry) return 1;
  ZYLSpecObject* object = iEntry->GetSpecObject();
  int32_t stamp = 0;
  if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(object)) {
    if (!compact->IsUpToDate(iDomain)) return 0;
    if (!compact->ActiveUpdate()) ioSwitchable = 0;
  } else if (ZYLISpecUpdate_var update = ZYLSpecNewUpdate() ? ZYLISpecUpdate_var(iEntry.Get()) : nullptr) {
    // An inactive feature passes whatever its own state, but its stamp is still compared below.
    if (!update->IsUpToDate(iDomain) && !update->IsInactive()) return 0;
    if (!object || !object->ActiveUpdate()) ioSwitchable = 0;
    stamp = update->GetUpdateStamp();
  } else {
    if (!iEntry->IsUpToDate(iDomain) && !iEntry->IsInactive()) return 0;
    if (!iEntry->ActiveUpdate()) ioSwitchable = 0;
    stamp = iEntry->GetUpdateStamp();
  }
  ioNewest = std::max(ioNewest, stamp);
  return 1;
}

// Examines owner and content instead of relying on the bit. With a stamp of 5 and features that
// report 3 and 7, newest ends at 7 and the answer is 0; with 3 and 5 it stays at 5 and the answer
// is 1.
unsigned char ZYLEarlyUpdateAttribute::ComputeIsUpToDate(ZYLBaseUnknown* iDomain) {
  ZYLSpecUpdateTraceLevel level;
  if (_quality == sp_OUT && _owner && !_owner->IsUpToDate(nullptr)) {
    ZYLSpecUpdateTrace("%s ** %s %s %s\n", Indent(), " early attribute ", GetName(), " : owner NOT UpToDate");
    return 0;
  }
  int switchable = ZYLSpecActiveUpdateAllowed();
  int32_t newest = _stamp;
  const ZYLUnicodeString owner = _owner ? _owner->GetName() : ZYLUnicodeString();
  for (const ZYLISpecObject_var& entry : Content()) {
    if (!IsSpecObjectUpToDate(entry, iDomain, switchable, newest)) {
      ZYLSpecUpdateTrace("%s ** %s %s/%s %s\n", Indent(), " early attribute ", owner.ConvertToChar(), GetName(),
                         " NOT UptoDate");
      return 0;
    }
  }
  if (newest == _stamp) {
    // A mere question may change the mode: once the content is current and no feature has cleared
    // the flag, the slot goes active and later answers come from the bit.
    if (switchable) SetActiveUpdate(1);
    return 1;
  }
  ZYLSpecUpdateTrace("%s ** %s %s/%s %s\n", Indent(), " early attribute ", owner.ConvertToChar(), GetName(),
                     " not synchronized : NOT UPTODATE");
  return 0;
}

unsigned char ZYLEarlyUpdateAttribute::IsUpToDate(ZYLBaseUnknown* iDomain) {
  const ZYLUnicodeString owner = _owner ? _owner->GetName() : ZYLUnicodeString();
  ZYLSpecUpdateTrace("%s ** %s %s/%s %s %u\n", Indent(), " IsUpToDate on early attr ", owner.ConvertToChar(),
                     GetName(), "TS = ", static_cast<unsigned>(_stamp));
  // A cleared bit settles the answer in both modes; an inactive slot with the bit set needs the
  // full examination.
  if (!_active && GetUpToDateBit()) return ComputeIsUpToDate(iDomain);
  const int bit = GetUpToDateBit();
  ZYLSpecUpdateTrace("%s ** %s %s/%s %s%s\n", Indent(), " early attr ", owner.ConvertToChar(), GetName(),
                     bit ? " UPTODATE" : " NOT UpToDate", _active ? " (ACTIVE)" : "");
  return static_cast<unsigned char>(bit);
}

int ZYLEarlyUpdateAttribute::Update(ZYLBaseUnknown* iDomain) {
  ZYLSpecUpdateTraceLevel level;
  int switchable = ZYLSpecActiveUpdateAllowed();
  // Only an active slot may leave early. An inactive one goes through its owner or content again
  // even when it looks current.
  if (_active && IsUpToDate(nullptr)) {
    ZYLSpecUpdateTrace("Attribute update request for %s Quality:  Quality: %u UpToDate TS:%u \n", GetName(),
                       static_cast<unsigned>(_quality), static_cast<unsigned>(_stamp));
    return 0;
  }
  int result = 0;
  try {
    ZYLSpecUpdateTrace("Attribute update request for %s Quality: %u TS: %u\n", GetName(),
                       static_cast<unsigned>(_quality), static_cast<unsigned>(_stamp));
    if (_quality == sp_OUT) {
      ZYLSpecUpdateTrace("Attribute-Update %s OUT Attribute, Updating owner\n", GetName());
      // The owner runs before the content is read, so that what its build writes into the block is
      // in the list taken below.
      if (_owner) result = _owner->Update(nullptr);
      if (result) {
        ZYLSpecUpdateTrace("Attribute-Update %s Updating owner failed\n", GetName());
        return result;
      }
      ZYLSpecUpdateTrace("Attribute-Update %s Updating owner successful\n", GetName());
      if (_owner && _owner->ActiveUpdate()) switchable = 0;
    }
    // Kept to notice a write to this slot during the update: Changed moves the stamp, and the
    // comparison below then finds the slot stale.
    const int32_t before = _stamp;
    int32_t newest = before;
    const ZYLListValZYLISpecObject_var content = Content();
    for (int i = 1; i <= content.Size() && result == 0; ++i)
      result = UpdateSpecObject(content[i], iDomain, switchable, newest);
    int stale = 0;
    // The second look matters where the bit will answer alone from now on; a slot that stays
    // inactive with its bit set is examined again at each question.
    if (result == 0 && (switchable || _active)) {
      if (_quality == sp_OUT) {
        stale = _owner && !_owner->IsUpToDate(nullptr);
        if (stale)
          ZYLSpecUpdateTrace("Attribute-Update %s Owner not uptodate after update :attribute stays not uptodate\n",
                             GetName());
      }
      if (!stale) {
        // A copy, because this check can clear the flag, while the decision to go active rests on
        // the update pass above.
        int ownSwitchable = switchable;
        for (int i = 1; i <= content.Size() && !stale; ++i)
          stale = !IsSpecObjectUpToDate(content[i], iDomain, ownSwitchable, newest);
      }
      if (_stamp != before) stale = 1;
      if (stale)
        ZYLSpecUpdateTrace("Attribute-Update %s Content not uptodate after update :attribute stays not uptodate\n",
                           GetName());
    }
    if (result) {
      ZYLSpecUpdateTrace("Attribute-Update %s Update failed\n", GetName());
      return result;
    }
    if (switchable && !_active) SetActiveUpdate(1);
    if (!stale) RecordBit(1);
    // Staleness is not a failure: the method still answers 0, so a caller that needs a current
    // slot must ask IsUpToDate afterwards, as ZYLEarlySpecAttr::Update does after its build. The
    // stamp goes back to its value at the start.
    if (stale) {
      if (_active)
        NotifyImpact();
      else if (_quality == sp_IN && _owner)
        _owner->SetUpToDate(0);
      _stamp = before;
    }
    ZYLSpecUpdateTrace("Attribute-Update %s attribute successfully updated,  TS=%u\n", GetName(),
                       static_cast<unsigned>(before));
    return 0;
  } catch (...) {
    ZYLSpecUpdateTrace("Attribute-Update %s failed to update because of a throw\n", GetName());
    throw;
  }
}

void ZYLSpecNamed::NotifyInverseEarlyLinks() {
  const ZYLListPtr<ZYLEarlyAttribute>* links = GetInverseEarlyLinks();
  if (!links || !links->Size()) return;
  ZYLSpecUpdateTrace("%s impacted : informs pointing early attributes\n", GetName().ConvertToChar());
  // Works on a copy, so the loop does not depend on the links staying unchanged while
  // notifications run. Slots that are not updatable are passed over.
  const ZYLListPtr<ZYLEarlyAttribute> copy(*links);
  for (ZYLEarlyAttribute* slot : copy)
    if (auto* updatable = dynamic_cast<ZYLEarlyUpdateAttribute*>(slot)) updatable->NotifyImpact();
}
