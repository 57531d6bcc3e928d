/*
 * Keeps a byte of flags beside each value of a slot's block, telling whether the value is set and
 * whether it is overloaded. The flags sit in one item per value kind, in the order of the block's
 * array for that kind, so a flag's index is the value's absolute position less one. The
 * constructor sizes the items from the block; after that the After... hooks, called once a change
 * has been forwarded, update them. Each hook runs the base class's hook first, then its own flag
 * update.
 */
#include "ZYLEarlyInfoAttribute.h"

#include "ZYLError.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTime.h"

namespace {
constexpr const char* kEarlyInfoAttributeSource = "VuzuzeDadarOrurivi\\AC0EARLY.m\\src\\ZYLEarlyInfoAttribute";
// Reported with an error to tell which check raised it: each method has one number for a bad
// position and one for a missing kind. They are constants and do not follow the lines of this
// file.
constexpr int kSetPositionLine = 373, kSetKindLine = 384;
constexpr int kUnSetPositionLine = 398, kUnSetKindLine = 409;
constexpr int kOverloadPositionLine = 423, kOverloadKindLine = 436;
constexpr int kInfoSlotCost = 64;
constexpr int kEarlyInfoAttributeAppInfoSlotCost = 56;
constexpr int kEarlyInfoAttributeItemCost = 20;
constexpr unsigned char kBoth = ZYLEarlyInfoAttribute::kValued | ZYLEarlyInfoAttribute::kOverloaded;
}  // namespace

ZYLEarlyInfoAttribute::ZYLEarlyInfoAttribute(const char* iName, ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner,
                                             int iValued, int iQuality)
    : ZYLEarlyAppInfoAttribute(iName, iData, iOwner, iValued, iQuality) {
  // A relay has no values to describe, so it keeps no items at all.
  if (!iData) return;
  // Values already in the block start either as both valued and overloaded or as neither.
  const unsigned char initial = iValued ? kBoth : 0;
  auto add = [&](int iKind, int iCount) {
    auto item = std::make_unique<Item>();
    item->_kind = iKind;
    item->_flags.assign(static_cast<size_t>(iCount > 0 ? iCount : 0), initial);
    _infos.push_back(std::move(item));
  };
  int* ints = nullptr;
  double* doubles = nullptr;
  unsigned char* bytes = nullptr;
  int count = 0;
  // A kind gets an item when the block has that storage area, even an empty one. Without the item,
  // later writes of that kind would leave no flags, since SetNewInfo ignores unknown kinds.
  if (iData->GetIntegerListRef(ints, count)) add(tk_integer, ints ? count : 0);
  if (iData->GetDoubleListRef(doubles, count)) add(tk_real, doubles ? count : 0);
  if (iData->GetBooleanListRef(bytes, count)) add(tk_boolean, bytes ? count : 0);
  if (iData->GetOctetListRef(bytes, count)) add(tk_octet, bytes ? count : 0);
  ZYLListValZYLUnicodeString* strings = nullptr;
  if (iData->GetStringListRef(strings)) add(tk_string, strings ? strings->Size() : 0);
  ZYLListValZYLISpecObject_var* objects = nullptr;
  if (iData->GetSpecObjectListRef(objects)) add(tk_specobject, objects ? objects->Size() : 0);
  ZYLListPtrZYLBaseUnknown* externals = nullptr;
  if (iData->GetExternalListRef(externals)) add(tk_external, externals ? externals->Size() : 0);
  if (iData->GetComponentListRef(objects)) add(tk_component, objects ? objects->Size() : 0);
}

ZYLEarlyAttribute* ZYLEarlyInfoAttribute::NewOfSameClass(ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner) {
  // The constructor is given no block, so it builds no items; CopyStateFrom brings them from the
  // source slot. Until then TestValued answers 0 and Flag raises for every kind.
  auto* slot = new ZYLEarlyInfoAttribute(GetName(), nullptr, iOwner, 0, GetQuality());
  slot->_data = iData;
  return slot;
}

void ZYLEarlyInfoAttribute::CopyStateFrom(ZYLEarlyAttribute* iSource) {
  ZYLEarlyAppInfoAttribute::CopyStateFrom(iSource);
  CopyInfo(iSource);
}

ZYLEarlyInfoAttribute::Item* ZYLEarlyInfoAttribute::Find(int iKind) const {
  for (const auto& item : _infos)
    if (item->_kind == iKind) return item.get();
  return nullptr;
}

// Positions are 1-based: with three flags, 1 to 3 are accepted while 0 and 4 raise. The reference
// returned is good only until the item's flags are resized or erased.
unsigned char& ZYLEarlyInfoAttribute::Flag(int iKind, int iPosition, int iPositionLine, int iKindLine) {
  Item* item = Find(iKind);
  if (!item) ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kEarlyInfoAttributeSource, iKindLine);
  if (iPosition <= 0 || iPosition > static_cast<int>(item->_flags.size()))
    ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kEarlyInfoAttributeSource, iPositionLine);
  return item->_flags[static_cast<size_t>(iPosition - 1)];
}

// Answers from the flags, not by reading the block, and gives 0 for an unknown kind or position
// where SetValued, UnSetValued and TestOverload raise.
int ZYLEarlyInfoAttribute::TestValued(int iKind, int iPosition) {
  Item* item = Find(iKind);
  if (!item || iPosition <= 0 || iPosition > static_cast<int>(item->_flags.size())) return 0;
  return (item->_flags[static_cast<size_t>(iPosition - 1)] & kValued) ? 1 : 0;
}

void ZYLEarlyInfoAttribute::SetValued(int iKind, int iPosition) {
  Flag(iKind, iPosition, kSetPositionLine, kSetKindLine) |= kBoth;
}

void ZYLEarlyInfoAttribute::UnSetValued(int iKind, int iPosition) {
  // Clears both bits but leaves the value itself in the block. The cast is needed because ~ works
  // on an int.
  Flag(iKind, iPosition, kUnSetPositionLine, kUnSetKindLine) &= static_cast<unsigned char>(~kBoth);
}

int ZYLEarlyInfoAttribute::TestOverload(int iKind, int iPosition) {
  return (Flag(iKind, iPosition, kOverloadPositionLine, kOverloadKindLine) & kOverloaded) ? 1 : 0;
}

void ZYLEarlyInfoAttribute::SetNewInfo(int iKind, int iPosition) {
  Item* item = Find(iKind);
  if (!item || iPosition < 0) return;
  const int size = static_cast<int>(item->_flags.size());
  if (iPosition != 0 && iPosition <= size) {
    item->_flags[static_cast<size_t>(iPosition - 1)] = kBoth;
    return;
  }
  // Position 0 appends, and a position past the end lengthens the flags as the block lengthens its
  // array. With two flags, position 0 gives a third; position 5 gives five, where 3 and 4 are
  // padding marked neither valued nor overloaded.
  const int target = iPosition ? iPosition : size + 1;
  item->_flags.resize(static_cast<size_t>(target), 0);
  item->_flags.back() = kBoth;
}

void ZYLEarlyInfoAttribute::SetNewInfoList(int iKind, int iCount) {
  Item* item = Find(iKind);
  if (!item || iCount <= 0) return;
  item->_flags.insert(item->_flags.end(), static_cast<size_t>(iCount), kBoth);
}

void ZYLEarlyInfoAttribute::RemoveInfo(int iKind, int iPosition) {
  Item* item = Find(iKind);
  if (!item || iPosition <= 0 || iPosition > static_cast<int>(item->_flags.size())) return;
  // Erasing moves the later flags down by one, in step with the values: after position 2 of four
  // goes, the flag of the old position 3 answers for position 2.
  item->_flags.erase(item->_flags.begin() + (iPosition - 1));
}

void ZYLEarlyInfoAttribute::CopyInfo(ZYLEarlyAttribute* iSource) {
  auto* source = dynamic_cast<ZYLEarlyInfoAttribute*>(iSource);
  // A source of another class leaves the flags untouched. Copying from itself must stop here,
  // because the clear below would empty the list being read.
  if (!source || source == this) return;
  _infos.clear();
  for (const auto& item : source->_infos) {
    auto copy = std::make_unique<Item>(*item);
    // The copy keeps which values are set but starts with none overloaded; a flag holding both
    // bits is left with kValued alone.
    for (unsigned char& flag : copy->_flags) flag = static_cast<unsigned char>(flag & ~kOverloaded);
    _infos.push_back(std::move(copy));
  }
}

// This is how a plain write through the slot marks its value as valued and overloaded without a
// call to SetValued.
void ZYLEarlyInfoAttribute::AfterWrite(int iKind, int iPosition) {
  ZYLEarlyAppInfoAttribute::AfterWrite(iKind, iPosition);
  SetNewInfo(iKind, iPosition);
}

void ZYLEarlyInfoAttribute::AfterListWrite(int iKind, int iCount) {
  ZYLEarlyAppInfoAttribute::AfterListWrite(iKind, iCount);
  SetNewInfoList(iKind, iCount);
}

void ZYLEarlyInfoAttribute::AfterMove(int iKind, int iFrom, int iTo) {
  ZYLEarlyAppInfoAttribute::AfterMove(iKind, iFrom, iTo);
  RemoveInfo(iKind, iFrom);
  SetNewInfo(iKind, iTo);
}

void ZYLEarlyInfoAttribute::AfterRemove(int iKind, int iFrom) {
  ZYLEarlyAppInfoAttribute::AfterRemove(iKind, iFrom);
  RemoveInfo(iKind, iFrom);
}

int ZYLEarlyInfoAttribute::GetSizeInBytes() {
  // The base size already includes the base slot's fixed cost, so that is taken off and the larger
  // cost of this class counted in its place.
  int size = RealMemCost(kInfoSlotCost) + ZYLEarlyAppInfoAttribute::GetSizeInBytes() - RealMemCost(kEarlyInfoAttributeAppInfoSlotCost) +
             RealMemCost(4 * static_cast<int>(_infos.size()));
  for (const auto& item : _infos)
    size += RealMemCost(kEarlyInfoAttributeItemCost) + RealMemCost(static_cast<int>(item->_flags.capacity()));
  return size;
}

void ZYLEarlyInfoAttribute::Dump() {
  ZYLEarlyAppInfoAttribute::Dump();
  ZYLTrace& trace = ZYLSpecTrace(ZYLSpecChannel::Error);
  if (_infos.empty()) {
    trace.TraPrint(1, "No Value Info\n");
    return;
  }
  for (const auto& item : _infos) {
    const char* label = "unknown type info";
    switch (item->_kind) {
      case tk_real: label = "double info"; break;
      case tk_boolean: label = "booleans info"; break;
      case tk_octet: label = "octet info"; break;
      case tk_string: label = "string info"; break;
      case tk_specobject: label = "specobject info"; break;
      case tk_external: label = "external info"; break;
      case tk_component: label = "component info"; break;
      case tk_integer: label = "integers info "; break;
      default: break;
    }
    trace.TraPrint(1, "%s\n", label);
    // Prints the raw flag byte, both bits combined in one number; a kind without values gives its
    // label and an empty line.
    for (unsigned char flag : item->_flags) trace.TraPrint(1, "%d ", flag);
    trace.TraPrint(1, "\n");
  }
}
