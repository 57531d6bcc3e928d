/*
 * Implements a compact feature: an array of named slots, one of them current, and a link to a
 * reference feature that is consulted when a slot is read or written. Positional reads go through
 * ReadSlot, which asks the current slot which slot answers. Positional writes go through
 * PositionalWrite, which instanciates the slot, writes, and hands a before and an after duplicate
 * to the transaction. Callers therefore choose a slot with SetCurrentAttribute before a positional
 * call. When GetCurrentTransaction answers null, the same steps run without being recorded.
 */
#include "ZYLEarlySpecAttr.h"

#include "ZYLByteOrder.h"
#include "ZYLEarlyAppInfoAttribute.h"
#include "ZYLEarlyChanges.h"
#include "ZYLEarlyData.h"
#include "ZYLEarlyInfoAttribute.h"
#include "ZYLEarlySpecDescription.h"
#include "ZYLEarlyUpdateAttribute.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIEarlySpec.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTime.h"

#include <cstring>
#include <memory>

ZYLImplementClassNoCreate(ZYLEarlySpecAttr, ZYLSpecNamed, ZYLImplementation, "ZYLNull", "FeatureModeler");

namespace {
constexpr const char* kEarlySpecAttrSource = "VuzuzeDadarOrurivi\\AC0EARLY.m\\src\\ZYLEarlySpecAttr";
constexpr int kRemoveNullLine = 343, kRemoveNotFatherLine = 352, kRemoveNoLinkLine = 360;
constexpr int kSetAttributeLine = 457;
constexpr int kInstanciateLine = 749;
constexpr int kAddAttributeLine = 1172, kLockedLine = 1203, kNonameLine = 1210, kUnnamedLine = 1219,
              kLongNameLine = 1226;
constexpr int kCurrentNameLine = 1384;
constexpr int kNoCurrentLine = 1390;
constexpr const char* kDefaultSlotName = "nonname";
constexpr const char* kForbiddingSlotName = "noname";
constexpr int kFeatureCost = 132;
constexpr int kNamedCost = 80;

// Callers rely on this not returning: code after a failed check uses the pointer or index without
// testing it again.
[[noreturn]] void Mismatch(int iLine) {
  ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kEarlySpecAttrSource, iLine);
}
}  // namespace

// ---------------------------------------------------------------------------
// Construction.
// ---------------------------------------------------------------------------

ZYLEarlySpecAttr::ZYLEarlySpecAttr(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer)
    : ZYLSpecObject(CompactFeature{}, iName, iContainer),
      _slots(new ZYLEarlyAttribute*[1]),
      _rebuild(1),
      _undo(1),
      _bind(0),
      _running(0) {
  // Without a container the feature stays unplugged and unrecorded. With one, plugging must come
  // first, because GetCurrentTransaction answers null until GetFeatPlug gives a container, and the
  // creation would then not be registered.
  if (!iContainer) return;
  PlugInContainer();
  if (ZYLSpecTransaction* transaction = GetCurrentTransaction()) {
    transaction->Register(new ZYLEarlyNewInstance(this));
    transaction->AppendCreatedObject(this);
  }
}

ZYLEarlySpecAttr::ZYLEarlySpecAttr(const ZYLUnicodeString& iName, ZYLEarlyFeatContainer* iContainer)
    : ZYLEarlySpecAttr(iName, iContainer ? iContainer->GetFeatContainer() : nullptr) {}

ZYLEarlySpecAttr::ZYLEarlySpecAttr(const ZYLUnicodeString& iName, const ZYLBaseUnknown_var& iContainer)
    : ZYLEarlySpecAttr(iName, ZYLEarlyFeatContainer::FeaturesOf(iContainer.Get())) {}

// Slots and reference are not copied and no container is given, so the copy is neither plugged nor
// registered. The current number is carried over although the slot array starts fresh; it selects
// nothing until that many slots exist.
ZYLEarlySpecAttr::ZYLEarlySpecAttr(const ZYLEarlySpecAttr& iOther)
    : ZYLSpecObject(CompactFeature{}, iOther.GetName(), nullptr),
      _slots(new ZYLEarlyAttribute*[1]),
      _current(iOther._current),
      _rebuild(1),
      _undo(1),
      _bind(iOther._bind),
      _running(0) {}

ZYLEarlySpecAttr::~ZYLEarlySpecAttr() {
  for (int i = 0; i < _count; ++i) delete _slots[i];
  delete[] _slots;
  if (_reference) {
    // The entry is emptied rather than erased: a container letting its
    // features go in creation order would otherwise shift the whole list
    // once per instance. Trailing empty entries are dropped.
    if (ZYLListPtrZYLEarlySpecAttr* list = _reference->_instances.get()) {
      // The counter holds the number of empty entries at the front, and the search starts just
      // past them. With A, B and C destroyed in that order it goes 0, 1, 2, 3 and each is found at
      // the first entry looked at; at 3 it equals the list size and the list is cleared.
      // Destroying B first only empties entry 2, and the counter jumps over it once A has gone.
      int& leading = _reference->_leadingEmpty;
      if (int position = list->Locate(this, leading + 1)) (*list)[position] = nullptr;
      while (leading < list->Size() && !(*list)[leading + 1]) ++leading;
      if (leading == list->Size()) {
        list->RemoveAll();
        leading = 0;
      }
    }
    // Comes after the list work, since giving back this count may destroy the reference and its
    // list with it.
    _reference->Release();
  }
  // Instances still listed are cut loose, so that their own destructors do not edit the list of,
  // or release, a feature that is gone. Emptied entries are null, hence the first test.
  if (_instances)
    for (ZYLEarlySpecAttr* instance : *_instances)
      if (instance && instance->_reference == this) instance->_reference = nullptr;
}

void ZYLEarlySpecAttr::PlugInContainer() {
  SetInstanceNumber(0);
  PlugFeature();
}

ZYLEarlySpecAttr* ZYLEarlySpecAttr::Copy() { return new ZYLEarlySpecAttr(*this); }

uint32_t ZYLEarlySpecAttr::Release() {
  const uint32_t count = ZYLSpecObject::Release();
  // Acts when the count has just dropped to 1, not 0: a volatile feature is removed while one
  // count is still held. The removal sits between UnSetUndo and SetUndo so that it is not
  // recorded, and the answer is the count read before it.
  if (count == 1 && IsVolatil() && !IsNull()) {
    UnSetUndo();
    remove(0, 1);
    SetUndo();
  }
  return count;
}

// ---------------------------------------------------------------------------
// Identity.
// ---------------------------------------------------------------------------

ZYLUnicodeString ZYLEarlySpecAttr::GetType() const { return ZYLUnicodeString(IsA()); }

// The id is the instance number as four bytes, put in one byte order by WindowsFormat before the
// raw copy. An unplugged feature, or one whose number is 0 or less, has no id and answers the
// empty sequence.
_SEQUENCE_octet ZYLEarlySpecAttr::GetInstanceNameId() const {
  const int32_t number = GetInstanceNumber();
  if (!GetFeatPlug() || number <= 0) return _SEQUENCE_octet();
  int value = number;
  WindowsFormat(value);
  uint8_t bytes[4];
  std::memcpy(bytes, &value, sizeof bytes);
  return _SEQUENCE_octet(4, bytes);
}

// Kind 0 asks about the reference and kind 2 about the father; another kind, or a target that is
// not there, answers 0.
int ZYLEarlySpecAttr::SymbolIsLoaded(int iKind) const {
  const ZYLSpecNamed* target = iKind == 0 ? static_cast<const ZYLSpecNamed*>(_reference)
                               : iKind == 2 ? GetFatherPtr()
                                            : nullptr;
  return target ? target->IsLoaded() : 0;
}

int ZYLEarlySpecAttr::SymbolIsExternal(int iKind) const {
  const ZYLSpecNamed* target = iKind == 0 ? static_cast<const ZYLSpecNamed*>(_reference)
                               : iKind == 2 ? GetFatherPtr()
                                            : nullptr;
  if (!target) return 0;
  // A target that is not loaded counts as external at once, since its document is not compared.
  // For a loaded one the documents decide: two features without a document compare equal and
  // answer 0, while one with a document against one without answers 1.
  if (!target->IsLoaded()) return 1;
  auto* feature = dynamic_cast<const ZYLSpecObject*>(target);
  ZYLFeatContainer* theirs = feature ? feature->GetFeatPlug() : nullptr;
  ZYLFeatContainer* ours = GetFeatPlug();
  ZYLDocument* theirDocument = theirs ? theirs->GetDocument() : nullptr;
  ZYLDocument* ourDocument = ours ? ours->GetDocument() : nullptr;
  return theirDocument == ourDocument ? 0 : 1;
}

// Null is how recording is switched off: the methods here test the answer and skip registration.
// It is null when undo is off and when the feature has no container.
ZYLSpecTransaction* ZYLEarlySpecAttr::GetCurrentTransaction() const {
  if (!_undo || !GetFeatPlug()) return nullptr;
  return ZYLSpecObject::GetCurrentTransaction();
}

int ZYLEarlySpecAttr::GetSizeInBytes() const {
  // The named part: its fixed cost and its name string.
  const ZYLUnicodeString name = GetName();
  const int namedPart = RealMemCost(kNamedCost) + RealMemCost(8) +
                        (name.IsEmpty() ? 0 : RealMemCost(name.GetLengthInByte() + 1));
  // The fixed named cost is taken out again because namedPart already includes it; only the 8-byte
  // block and the name string come on top of the feature's own cost.
  int size = RealMemCost(kFeatureCost) + (namedPart - RealMemCost(kNamedCost));
  if (_instances) size += RealMemCost(4 * _instances->Size()) + RealMemCost(20);
  // Pointers are costed at 4 bytes whatever the platform, so three slots add RealMemCost(12). The
  // slots' own sizes follow.
  size += RealMemCost(4 * _count);
  for (int i = 0; i < _count; ++i) size += _slots[i]->GetSizeInBytes();
  if (GetFeatPlug() && GetInstanceNumber() > 0) size += RealMemCost(4);
  return size;
}

// The answer carries a count that the caller must release: the local handle gives its own back on
// return, so AddRef is needed to keep the pointer valid. No father answers null, but a father that
// does not give the expected interface raises the type mismatch error.
ZYLISpecObject* ZYLEarlySpecAttr::GetFatherInterface() const {
  ZYLSpecNamed* father = GetFatherPtr();
  if (!father) return nullptr;
  if (father->IsEarly()) {
    ZYLIEarlySpec_var early(father);
    if (!early) Mismatch(553);
    early->AddRef();
    return early.Get();
  }
  ZYLISpecObject_var feature(father);
  if (!feature) Mismatch(564);
  feature->AddRef();
  return feature.Get();
}

int ZYLEarlySpecAttr::SetFather(ZYLSpecNamed* iFather, int iKeepNumbering) {
  ZYLSpecNamed* old = GetFatherPtr();
  if (old == iFather) return 0;
  // Registered before the field changes, with both fathers in hand. Setting the father it already
  // has returns earlier, so it leaves no record.
  if (ZYLSpecTransaction* transaction = GetCurrentTransaction())
    transaction->Register(new ZYLEarlyChangeInstance(this, old, iFather));
  SetFatherField(iFather);
  return ZYLSpecNamed::SetFather(iFather, iKeepNumbering);
}

// Takes the feature out of its old father, then puts it in the new one; iOldName and iNewName name
// the attribute on each side. In a compact father, a name that matches a slot is handled as a
// component of that slot, and another name through a key. An ordinary father is reached through a
// key only. A matching slot becomes the current one of its father and stays so afterwards.
int ZYLEarlySpecAttr::ChangeFather(const char* iOldName, ZYLSpecObject* iNewFather, const char* iNewName) {
  const ZYLISpecObject_var self(static_cast<ZYLSpecObject*>(this));
  if (auto* father = dynamic_cast<ZYLEarlySpecAttr*>(GetFatherPtr())) {
    if (iOldName && father->GetAttributeNumber(iOldName)) {
      father->SetCurrentAttribute(iOldName);
      father->RemoveComponent(self);
    } else if (iOldName) {
      // The handle adopts the key, so the count handed out by GetAttrKey is given back when the
      // handle goes.
      ZYLISpecAttrKey_var key(father->GetAttrKey(iOldName), ZYLAdopt);
      if (key) father->RemoveSpecObject(key, self);
    }
  } else if (auto* ordinary = dynamic_cast<ZYLSpecObject*>(GetFatherPtr())) {
    if (ZYLSpecAttribute* key = iOldName ? ordinary->GetAttrKeyPtr(ZYLUnicodeString(iOldName)) : nullptr)
      ordinary->RemoveSpecObject(key, this, 0);
  }
  // Covers the cases where the removal above did not clear the father, such as a null iOldName, so
  // the old father is not still set when the new one is entered. Detaching alone then answers 0.
  if (GetFatherPtr()) SetFather(nullptr, 0);
  if (!iNewFather) return 0;
  if (auto* father = dynamic_cast<ZYLEarlySpecAttr*>(iNewFather)) {
    if (iNewName && father->GetAttributeNumber(iNewName)) {
      father->SetCurrentAttribute(iNewName);
      father->SetComponent(self, 0);
    } else if (iNewName) {
      ZYLISpecAttrKey_var key(father->GetAttrKey(iNewName), ZYLAdopt);
      if (key) father->SetSpecObject(key, self, 0);
    }
  } else if (ZYLSpecAttribute* key = iNewName ? iNewFather->GetAttrKeyPtr(ZYLUnicodeString(iNewName)) : nullptr) {
    iNewFather->SetSpecObject(key, this, 0);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Slot table.
// ---------------------------------------------------------------------------

void ZYLEarlySpecAttr::AddAttribute(ZYLEarlyData* iData, const char* iName, unsigned long iFlags, int iQuality,
                                    int iValued) {
  if (!iData) Mismatch(kAddAttributeLine);
  InternalAddAttribute(iData, iName, iFlags, iQuality, iValued);
  StoreDescription(GetCurrentAttribute(), iData);
  if ((iFlags & kUpdateSlot) && iQuality == sp_IN) NotifyImpact(UpdateEvent(), nullptr);
  // Recorded after the slot is in place, as the record holds a duplicate of the finished slot. The
  // null old slot marks an addition, and _count is by now the number of the new slot.
  if (ZYLSpecTransaction* transaction = GetCurrentTransaction())
    transaction->Register(new ZYLEarlyChangeAttribute(this, nullptr, _slots[_count - 1]->Duplicate(), _count));
}

// The lock, name and length checks run before MakeSlot, so a refusal leaves the table as it was.
// The block is locked once its slot is in the table; since a locked block is refused, the same
// block cannot be added twice. The new slot becomes the current one.
void ZYLEarlySpecAttr::InternalAddAttribute(ZYLEarlyData* iData, const char* iName, unsigned long iFlags,
                                            int iQuality, int iValued) {
  if (iData && iData->IsLocked()) Mismatch(kLockedLine);
  const char* name = SlotNameFor(_count > 0 ? _slots[0]->GetName() : nullptr, _count, iName);
  if (std::strlen(name) > static_cast<size_t>(kMaxSlotName)) Mismatch(kLongNameLine);
  SetAttribute(MakeSlot(iData, name, iFlags, iQuality, iValued), _count + 1);
  _current = _count;
  if (iData) iData->Lock();
}

// Only the first slot may come without a name, and it is then called "nonname"; a second unnamed
// one raises. That default differs from "noname": a first slot called "noname" refuses any further
// slot, named or not, while one called "nonname" accepts further named slots.
const char* ZYLEarlySpecAttr::SlotNameFor(const char* iFirst, int iCount, const char* iName) {
  if (iCount > 0 && iFirst && std::strcmp(iFirst, kForbiddingSlotName) == 0) Mismatch(kNonameLine);
  if (iName) return iName;
  if (iCount > 0) Mismatch(kUnnamedLine);
  return kDefaultSlotName;
}

// The first matching flag wins, so the order matters: kValueInfoSlot together with kUpdateSlot
// makes an info slot, not an update slot. The info class extends the app-info class, so testing it
// first loses nothing when both of those flags are set.
ZYLEarlyAttribute* ZYLEarlySpecAttr::MakeSlot(ZYLEarlyData* iData, const char* iName, unsigned long iFlags,
                                              int iQuality, int iValued) {
  if (iFlags & kValueInfoSlot) return new ZYLEarlyInfoAttribute(iName, iData, this, iValued, iQuality);
  if (iFlags & kAppInfoSlot) return new ZYLEarlyAppInfoAttribute(iName, iData, this, iValued, iQuality);
  if (iFlags & kUpdateSlot) return new ZYLEarlyUpdateAttribute(iName, iData, this, iQuality);
  return new ZYLEarlyAttribute(iName, iData, this);
}

// A slot name that is already described is left alone, so the first block stored under a name
// settles its description. Without a description object nothing is stored and nothing is raised.
void ZYLEarlySpecAttr::StoreDescription(const char* iSlotName, ZYLEarlyData* iData) {
  ZYLEarlySpecDescription* description = GetDescription();
  if (!description || !iData || !iSlotName || description->IsDescribed(iSlotName)) return;
  iData->StoreValueDescriptions(iSlotName, description);
}

// Takes over iSlot in each case; even the refusal deletes it before raising. With three slots, a
// slot given number 4 or 7 is appended as number 4, and one given number 2 replaces the second. A
// null slot with number 3 drops the last one, while null with number 1 raises, so removal works
// from the end only.
void ZYLEarlySpecAttr::SetAttribute(ZYLEarlyAttribute* iSlot, int iNumber) {
  if (iSlot && iNumber > _count) {
    auto** grown = new ZYLEarlyAttribute*[static_cast<size_t>(_count + 1)];
    for (int i = 0; i < _count; ++i) grown[i] = _slots[i];
    grown[_count] = iSlot;
    delete[] _slots;
    _slots = grown;
    ++_count;
    return;
  }
  if (iSlot && iNumber >= 1) {
    ZYLEarlyAttribute* old = _slots[iNumber - 1];
    // Must run while the old slot is still alive, as it is handed that slot; the delete comes
    // after.
    iSlot->ChangeAllSpecObjects(old);
    delete old;
    _slots[iNumber - 1] = iSlot;
    return;
  }
  if (!iSlot && iNumber == _count && _count > 0) {
    // The array is not shrunk: the next append builds a new one from _count entries. If the
    // dropped slot was current, the new last slot takes its place, or 0 when none is left.
    ZYLEarlyAttribute* last = _slots[_count - 1];
    last->LinkObjects(0);
    delete last;
    --_count;
    if (_current > _count) _current = _count;
    return;
  }
  delete iSlot;
  Mismatch(kSetAttributeLine);
}

// An unknown name raises, whereas the overload taking a number answers 0 and keeps the current
// slot.
void ZYLEarlySpecAttr::SetCurrentAttribute(const char* iName) {
  const int number = GetAttributeNumber(iName);
  if (!number) Mismatch(kCurrentNameLine);
  _current = number;
}

int ZYLEarlySpecAttr::SetCurrentAttribute(int iNumber) {
  if (iNumber < 1 || iNumber > _count) return 0;
  _current = iNumber;
  return 1;
}

const char* ZYLEarlySpecAttr::GetCurrentAttribute() const {
  return _current >= 1 && _current <= _count ? _slots[_current - 1]->GetName() : nullptr;
}

// Numbers start at 1, which leaves 0 free for "not found" and lets callers use the answer as a
// test. With equal names the first slot wins.
int ZYLEarlySpecAttr::GetAttributeNumber(const char* iName) const {
  if (!iName) return 0;
  for (int i = 0; i < _count; ++i)
    if (std::strcmp(_slots[i]->GetName(), iName) == 0) return i + 1;
  return 0;
}

int ZYLEarlySpecAttr::GetAttributeNumber(const ZYLEarlyAttribute* iSlot) const {
  for (int i = 0; i < _count; ++i)
    if (_slots[i] == iSlot) return i + 1;
  return 0;
}

ZYLEarlyAttribute* ZYLEarlySpecAttr::GetInstanciedAttribute(int iNumber, const char*) {
  ZYLEarlyAttribute* slot = GetSlot(iNumber);
  return slot ? slot->GetInstanciedAttribute(_reference, iNumber) : nullptr;
}

// First half of the pair around a write: the duplicate taken before the change. It is null when
// nothing is recorded, which spares the copy.
ZYLEarlyAttribute* ZYLEarlySpecAttr::RollAttribute(ZYLSpecTransaction* iTransaction, ZYLEarlyAttribute* iSlot) {
  return iTransaction && iSlot ? iSlot->Duplicate() : nullptr;
}

// Second half of the pair: iOld passes to the change record, or is deleted here when there is no
// transaction. The slot itself is duplicated because it stays in the table and later writes go on
// changing it.
void ZYLEarlySpecAttr::RollAttribute(ZYLSpecTransaction* iTransaction, ZYLEarlyAttribute* iOld,
                                     ZYLEarlyAttribute* iSlot, int iNumber) {
  if (!iTransaction) {
    delete iOld;
    return;
  }
  iTransaction->Register(new ZYLEarlyChangeAttribute(this, iOld, iSlot ? iSlot->Duplicate() : nullptr, iNumber));
}

// The number kept is 1-based and may be 0 or out of range when no slot is selected; that raises
// with the caller's iLine.
ZYLEarlyAttribute* ZYLEarlySpecAttr::Current(int iLine) const {
  if (_current < 1 || _current > _count) Mismatch(iLine);
  return _slots[_current - 1];
}

// Passes the reference and the slot's number, so the slot that answers may be another than the
// current one. Unlike PositionalWrite, it registers nothing.
ZYLEarlyAttribute* ZYLEarlySpecAttr::ReadSlot(int iLine) {
  ZYLEarlyAttribute* slot = Current(iLine);
  return slot->GetInstanciedAttribute(_reference, _current);
}

// The duplicate is taken before InstanciateAttribute, so the record's old state is the slot as it
// stood before being instanciated, not just before the value was written. The transaction is
// fetched once so that both halves agree. If the write raises, the unique_ptr deletes the
// duplicate and no change is registered here. The return type is deduced, so this body must stay
// above the methods that use it.
template <class Write>
auto ZYLEarlySpecAttr::PositionalWrite(Write iWrite) {
  ZYLEarlyAttribute* slot = Current(kNoCurrentLine);
  ZYLSpecTransaction* transaction = GetCurrentTransaction();
  std::unique_ptr<ZYLEarlyAttribute> old(RollAttribute(transaction, slot));
  slot->InstanciateAttribute(_reference, _current);
  // A void result cannot be held in a variable, hence two branches; the other one keeps the answer
  // while the change is registered.
  if constexpr (std::is_void_v<decltype(iWrite(slot))>) {
    iWrite(slot);
    RollAttribute(transaction, old.release(), slot, _current);
  } else {
    auto answer = iWrite(slot);
    RollAttribute(transaction, old.release(), slot, _current);
    return answer;
  }
}

// ---------------------------------------------------------------------------
// Positional operations.
// ---------------------------------------------------------------------------

unsigned char ZYLEarlySpecAttr::TestAttributeValue(int iKind, int iPosition) {
  return static_cast<unsigned char>(ReadSlot(kNoCurrentLine)->TestValued(iKind, iPosition));
}
void ZYLEarlySpecAttr::UnsetAttributeValue(int iKind, int iPosition) {
  PositionalWrite([&](ZYLEarlyAttribute* s) { s->UnSetValued(iKind, iPosition); });
}
unsigned char ZYLEarlySpecAttr::TestOverload(int iKind, int iPosition) {
  // Uses the current slot itself, not the one ReadSlot would give: a relay overloads nothing of
  // its own, and flags found through the reference would describe another feature.
  ZYLEarlyAttribute* slot = Current(kNoCurrentLine);
  return slot->IsRelay() ? 0 : static_cast<unsigned char>(slot->TestOverload(iKind, iPosition));
}
void ZYLEarlySpecAttr::SetAppInfo(int iKind, int iPosition, unsigned char iValue) {
  PositionalWrite([&](ZYLEarlyAttribute* s) { s->SetAppInfo(iKind, iPosition, iValue); });
}
unsigned char ZYLEarlySpecAttr::GetAppInfo(int iKind, int iPosition) {
  return ReadSlot(kNoCurrentLine)->GetAppInfo(iKind, iPosition);
}
// Both arguments are ignored: the current slot is reset as a whole, recorded like other writes.
void ZYLEarlySpecAttr::Reset(int, int) {
  PositionalWrite([&](ZYLEarlyAttribute* s) { s->Reset(); });
}

// The name is used on both sides, so a method generated here must have the same name and argument
// on the slot. Each of them raises when no slot is current.
#define ZYL_EARLY_READ0(Type, Name) \
  Type ZYLEarlySpecAttr::Name() { return ReadSlot(kNoCurrentLine)->Name(); }
#define ZYL_EARLY_READ1(Type, Name, Arg) \
  Type ZYLEarlySpecAttr::Name(Arg a) { return ReadSlot(kNoCurrentLine)->Name(a); }

ZYL_EARLY_READ1(const int*, GetIntegerAsArray, int&)
ZYL_EARLY_READ1(const double*, GetDoubleAsArray, int&)
ZYL_EARLY_READ1(const unsigned char*, GetBooleanAsArray, int&)
ZYL_EARLY_READ1(const unsigned char*, GetOctetAsArray, int&)
ZYL_EARLY_READ1(int, GetInteger, int)
ZYL_EARLY_READ1(double, GetDouble, int)
ZYL_EARLY_READ1(unsigned char, GetBoolean, int)
ZYL_EARLY_READ1(unsigned char, GetOctet, int)
ZYL_EARLY_READ1(ZYLUnicodeString, GetString, int)
ZYL_EARLY_READ1(ZYLISpecObject*, GetSpecObject, int)
ZYL_EARLY_READ1(ZYLISpecObject*, GetComponent, int)
ZYL_EARLY_READ1(_SEQUENCE_octet, GetExternalObjectName, int)
ZYL_EARLY_READ0(ZYLRawCollint*, GetListInteger)
ZYL_EARLY_READ0(ZYLRawColldouble*, GetListDouble)
ZYL_EARLY_READ0(ZYLListValZYLUnicodeString*, GetListString)
ZYL_EARLY_READ0(int, GetIntegerListSize)
ZYL_EARLY_READ0(int, GetDoubleListSize)
ZYL_EARLY_READ0(int, GetOctetListSize)
ZYL_EARLY_READ0(int, GetStringListSize)
ZYL_EARLY_READ0(int, GetComponentListSize)
ZYL_EARLY_READ0(int, GetSpecObjectListSize)
ZYL_EARLY_READ0(int, GetQuality)
#undef ZYL_EARLY_READ0
#undef ZYL_EARLY_READ1

ZYLBaseUnknown* ZYLEarlySpecAttr::GetExternalObject(int iFlavour, int iPosition, ZYLUnicodeString* oName) {
  return ReadSlot(kNoCurrentLine)->GetExternalObject(iFlavour, iPosition, oName);
}
ZYLListValZYLISpecObject_var* ZYLEarlySpecAttr::ListComponents() {
  return ReadSlot(kNoCurrentLine)->ListComponents(0);
}
int ZYLEarlySpecAttr::GetPosition(const ZYLISpecObject_var& iObject) {
  return ReadSlot(kNoCurrentLine)->GetPosition(iObject, 0);
}
int ZYLEarlySpecAttr::GetComponentPosition(const ZYLISpecObject_var& iObject) {
  return ReadSlot(kNoCurrentLine)->GetComponentPosition(iObject, 0);
}

// Answers null, not an empty list, when nothing qualifies. Without an interface name null entries
// are kept, so positions match those of the slot: A, null, B gives three entries. With a name,
// null objects and those not giving the interface are left out and the rest close up: if only B
// has it, B is entry 1.
ZYLListValZYLBaseUnknown_var* ZYLEarlySpecAttr::ListSpecObjects(const char* iInterfaceName) {
  std::unique_ptr<ZYLListValZYLISpecObject_var> objects(ReadSlot(kNoCurrentLine)->ListSpecObjects(0));
  if (!objects) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> result;
  for (const ZYLISpecObject_var& object : *objects) {
    if (iInterfaceName) {
      if (!object) continue;
      void* answer = nullptr;
      if (FAILED(object->QueryInterface(iInterfaceName, &answer)) || !answer) continue;
      if (!result) result = std::make_unique<ZYLListValZYLBaseUnknown_var>();
      // QueryInterface has already counted the pointer, so it is adopted; a plain handle would add
      // a second count that nobody gives back.
      result->Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(answer), ZYLAdopt));
    } else {
      if (!result) result = std::make_unique<ZYLListValZYLBaseUnknown_var>();
      result->Append(object ? ZYLBaseUnknown_var(object.Get()) : ZYLBaseUnknown_var());
    }
  }
  return result.release();
}

#define ZYL_EARLY_WRITE(Name, Type)                                        \
  void ZYLEarlySpecAttr::Name(Type iValue, int iPosition) {                \
    PositionalWrite([&](ZYLEarlyAttribute* s) { s->Name(iValue, iPosition); }); \
  }
// The writes capture their arguments by reference, which holds because PositionalWrite runs the
// lambda before it returns.
ZYL_EARLY_WRITE(SetInteger, int)
ZYL_EARLY_WRITE(SetDouble, double)
ZYL_EARLY_WRITE(SetBoolean, unsigned char)
ZYL_EARLY_WRITE(SetOctet, unsigned char)
ZYL_EARLY_WRITE(SetString, const ZYLUnicodeString&)
ZYL_EARLY_WRITE(SetExternalObjectName, const _SEQUENCE_octet&)
#undef ZYL_EARLY_WRITE

#define ZYL_EARLY_LIST_WRITE(Name, Type)                                   \
  void ZYLEarlySpecAttr::Name(const Type& iList) {                         \
    PositionalWrite([&](ZYLEarlyAttribute* s) { s->Name(iList); });        \
  }
ZYL_EARLY_LIST_WRITE(SetListInteger, ZYLRawCollint)
ZYL_EARLY_LIST_WRITE(SetListDouble, ZYLRawColldouble)
ZYL_EARLY_LIST_WRITE(SetListString, ZYLListValZYLUnicodeString)
ZYL_EARLY_LIST_WRITE(SetListComponent, ZYLListValZYLISpecObject_var)
ZYL_EARLY_LIST_WRITE(SetListSpecObject, ZYLListValZYLISpecObject_var)
#undef ZYL_EARLY_LIST_WRITE

void ZYLEarlySpecAttr::SetSpecObject(const ZYLISpecObject_var& iObject, int iPosition, unsigned char iFlag,
                                     int iOption) {
  PositionalWrite([&](ZYLEarlyAttribute* s) { s->SetSpecObject(iObject, iPosition, iFlag, iOption); });
}
void ZYLEarlySpecAttr::SetComponent(const ZYLISpecObject_var& iObject, int iPosition, unsigned char iFlag,
                                    int iOption) {
  PositionalWrite([&](ZYLEarlyAttribute* s) { s->SetComponent(iObject, iPosition, iFlag, iOption); });
}
void ZYLEarlySpecAttr::SetExternalObject(const ZYLBaseUnknown_var& iObject, int iPosition, unsigned char iFlag) {
  PositionalWrite([&](ZYLEarlyAttribute* s) { s->SetExternalObject(iObject, iPosition, iFlag); });
}
int ZYLEarlySpecAttr::ChangePosition(const ZYLISpecObject_var& iObject, int iPosition) {
  return PositionalWrite([&](ZYLEarlyAttribute* s) { return s->ChangePosition(iObject, iPosition); });
}
int ZYLEarlySpecAttr::ChangeComponentPosition(const ZYLISpecObject_var& iObject, int iPosition) {
  return PositionalWrite([&](ZYLEarlyAttribute* s) { return s->ChangeComponentPosition(iObject, iPosition); });
}
void ZYLEarlySpecAttr::RemoveSpecObject(const ZYLISpecObject_var& iObject) {
  PositionalWrite([&](ZYLEarlyAttribute* s) { s->RemoveSpecObject(iObject); });
}
void ZYLEarlySpecAttr::RemoveComponent(const ZYLISpecObject_var& iObject) {
  PositionalWrite([&](ZYLEarlyAttribute* s) { s->RemoveComponent(iObject); });
}

// ---------------------------------------------------------------------------
// Dump.
// ---------------------------------------------------------------------------

void ZYLEarlySpecAttr::Dump() {
  ZYLTrace& trace = ZYLSpecTrace(ZYLSpecChannel::Error);
  // Leaves before the update state is asked for and the slots are walked, since that work only
  // serves the trace.
  if (!trace.IsActive()) return;
  trace.TraPut(1, "[-------------------------------------]\n");
  trace.TraPut(1, "|     DUMP EARLY FEATURE              |\n");
  trace.TraPut(1, "[-------------------------------------]\n");
  trace.TraPrint(1, "Feature name : %s\n", GetName().ConvertToChar());
  trace.TraPrint(1, "----------- \n \n");
  trace.TraPrint(1, "update actif ? %d ", ActiveUpdate());
  trace.TraPrint(1, "\n");
  trace.TraPrint(1, "Up to date ? %d ", IsUpToDate(nullptr));
  trace.TraPrint(1, "\n");
  trace.TraPrint(1, "\n");
  trace.TraPrint(1, "number of attributes = %d", _count);
  trace.TraPrint(1, "\n");
  trace.TraPut(1, "--------------------\n");
  for (int i = 1; i <= _count; ++i) {
    trace.TraPrint(1, "\n");
    trace.TraPrint(1, "attribute %d", i);
    trace.TraPrint(1, "\n");
    if (i == _current) trace.TraPut(1, "=========>  This is the current attribute\n");
    _slots[i - 1]->Dump();
  }
  trace.TraPrint(1, "\n");
  trace.TraPut(1, "[-------------------------------------]\n");
  trace.TraPut(1, "|        E N D  O F  D U M P          |\n");
  trace.TraPut(1, "[-------------------------------------]\n");
}

// The feature interfaces of compact features.
ZYLBindInterface(ZYLIEarlySpec, ZYLEarlySpecAttr);
// Enters the same tie creator under the ZYLISpecObject name too, so a compact feature asked for
// that interface is answered through its ZYLIEarlySpec tie.
static ZYLFillDictionary zylBindingEarlyFeature("ZYLISpecObject", "ZYLEarlySpecAttr",
                                                &CreateTIEZYLIEarlySpecZYLEarlySpecAttr);
ZYLDefineInterface(ZYLIEarlySpec, {0x5a0c71e2, 0x4b21, 0x4f0e, {0x9a, 0x11, 0x2c, 0x63, 0x70, 0x01, 0xe1, 0x01}});
