/*
 * Attaches one byte to a pair of value kind and absolute position, beside the block that the
 * parent class manages. Each kind has one item whose positions and bytes are parallel lists: the
 * entry at 1-based index n in the positions owns the byte at n - 1. Bytes are set and read
 * directly, while the parent's move and removal hooks re-key or drop them once the block has
 * changed. Copies of the slot get their own items through CopyStateFrom.
 */
#include "ZYLEarlyAppInfoAttribute.h"

#include "ZYLError.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTime.h"

namespace {
constexpr const char* kSource = "VuzuzeDadarOrurivi\\AC0EARLY.m\\src\\ZYLEarlyAppInfoAttribute";
constexpr int kMissingPositionLine = 294;
constexpr int kMissingKindLine = 300;
constexpr int kAppInfoSlotCost = 56;
constexpr int kUpdateSlotCost = 48;
constexpr int kItemCost = 76;
}  // namespace

ZYLEarlyAppInfoAttribute::ZYLEarlyAppInfoAttribute(const char* iName, ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner,
                                                   int, int iQuality)
    : ZYLEarlyUpdateAttribute(iName, iData, iOwner, iQuality) {}

// Gives the new slot the same name and quality but no items. Duplicate calls CopyStateFrom
// afterwards to bring the bytes over, while MakeRelay does not, so a relay starts without them.
ZYLEarlyAttribute* ZYLEarlyAppInfoAttribute::NewOfSameClass(ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner) {
  return new ZYLEarlyAppInfoAttribute(GetName(), iData, iOwner, 0, GetQuality());
}

void ZYLEarlyAppInfoAttribute::CopyStateFrom(ZYLEarlyAttribute* iSource) {
  ZYLEarlyUpdateAttribute::CopyStateFrom(iSource);
  CopyAppInfo(iSource);
}

// The pointer stays valid when _items grows, since items live on the heap, but not after
// CopyAppInfo or SetAppInfoItems replaces them.
ZYLEarlyAppInfoAttribute::Item* ZYLEarlyAppInfoAttribute::Find(int iKind) const {
  for (const auto& item : _items)
    if (item->_kind == iKind) return item.get();
  return nullptr;
}

void ZYLEarlyAppInfoAttribute::SetAppInfo(int iKind, int iPosition, unsigned char iValue) {
  if (Item* item = Find(iKind)) {
    // Locate gives a 1-based index, 0 meaning absent. With positions 5, 9 and bytes 1, 2, setting
    // position 9 to 4 finds index 2 and overwrites _values[1]; setting position 12 appends to both
    // lists.
    if (int at = item->_positions.Locate(iPosition)) {
      item->_values[static_cast<size_t>(at - 1)] = iValue;
    } else {
      item->_positions.Append(iPosition);
      item->_values.push_back(iValue);
    }
    return;
  }
  auto item = std::make_unique<Item>();
  item->_kind = iKind;
  item->_positions.Append(iPosition);
  item->_values.reserve(10);
  item->_values.push_back(iValue);
  _items.push_back(std::move(item));
}

unsigned char ZYLEarlyAppInfoAttribute::GetAppInfo(int iKind, int iPosition) {
  Item* item = Find(iKind);
  // The lines below dereference the item, so they rely on ZYLRaise not returning.
  if (!item) ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kSource, kMissingKindLine);
  int at = item->_positions.Locate(iPosition);
  if (!at) ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kSource, kMissingPositionLine);
  return item->_values[static_cast<size_t>(at - 1)];
}

void ZYLEarlyAppInfoAttribute::RemoveAppInfo(int iKind, int iPosition) {
  Item* item = Find(iKind);
  if (!item) return;
  if (int at = item->_positions.Locate(iPosition)) {
    // Both lists lose the same index, or later bytes would belong to the wrong positions. Removing
    // 9 from positions 5, 9, 12 leaves 5, 12 with their own bytes; the remaining positions are not
    // renumbered.
    item->_positions.RemovePosition(at);
    item->_values.erase(item->_values.begin() + (at - 1));
  }
}

void ZYLEarlyAppInfoAttribute::SwapPosAppInfo(int iKind, int iFrom, int iTo) {
  Item* item = Find(iKind);
  if (!item) return;
  // A one-way re-key: the entry for iFrom takes the number iTo and keeps its index, so its byte
  // follows without being touched.
  if (int at = item->_positions.Locate(iFrom)) item->_positions[at] = iTo;
}

void ZYLEarlyAppInfoAttribute::CopyAppInfo(ZYLEarlyAttribute* iSource) {
  auto* source = dynamic_cast<ZYLEarlyAppInfoAttribute*>(iSource);
  // Copying from itself has to stop here, because the clear below would empty the source. A source
  // of another class leaves the present items as they are.
  if (!source || source == this) return;
  _items.clear();
  for (const auto& item : source->_items) _items.push_back(std::make_unique<Item>(*item));
}

void ZYLEarlyAppInfoAttribute::AfterMove(int iKind, int iFrom, int iTo) {
  ZYLEarlyUpdateAttribute::AfterMove(iKind, iFrom, iTo);
  if (GetData()) SwapPosAppInfo(iKind, iFrom, iTo);
}

void ZYLEarlyAppInfoAttribute::AfterRemove(int iKind, int iFrom) {
  ZYLEarlyUpdateAttribute::AfterRemove(iKind, iFrom);
  if (GetData()) RemoveAppInfo(iKind, iFrom);
}

int ZYLEarlyAppInfoAttribute::GetSizeInBytes() {
  // Replaces the parent's slot cost of 48 by this slot's 56, then adds 4 bytes per item pointer.
  int size = RealMemCost(kAppInfoSlotCost) + ZYLEarlyUpdateAttribute::GetSizeInBytes() - RealMemCost(kUpdateSlotCost) +
             RealMemCost(4 * static_cast<int>(_items.size()));
  // Bytes are charged by capacity, so an item made by SetAppInfo counts at least 10 of them even
  // when it holds one.
  for (const auto& item : _items)
    size += RealMemCost(kItemCost) + RealMemCost(4 * item->_positions.Size()) +
            RealMemCost(static_cast<int>(item->_values.capacity()));
  return size;
}

void ZYLEarlyAppInfoAttribute::Dump() {
  ZYLEarlyUpdateAttribute::Dump();
  ZYLTrace& trace = ZYLSpecTrace(ZYLSpecChannel::Error);
  if (_items.empty()) trace.TraPrint(1, "No applicative Info");
  for (const auto& item : _items) {
    const char* label = "unknown type applicative info";
    switch (item->_kind) {
      case tk_real: label = "double applicative info"; break;
      case tk_boolean: label = "booleans applicative info"; break;
      case tk_octet: label = "octet applicative info"; break;
      case tk_string: label = "string applicative info"; break;
      case tk_specobject: label = "specobject applicative info"; break;
      case tk_external: label = "external applicative info"; break;
      case tk_component: label = "component applicative info"; break;
      case tk_integer: label = "integers applicative info "; break;
      default: break;
    }
    trace.TraPrint(1, "%s\n", label);
    for (int i = 1; i <= item->_positions.Size(); ++i)
      trace.TraPrint(1, "info on index %d %d \n", item->_positions[i], item->_values[static_cast<size_t>(i - 1)]);
    trace.TraPrint(1, "\n");
  }
  trace.TraPrint(1, "\n");
}
