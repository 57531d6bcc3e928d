/*
 * Keeps the last added attributes in a process-wide ring of 20 slots, searched by owner and name.
 * Each slot owns one reference, dropped when the slot is reused or its owner is forgotten. The
 * last function is separate and searches a given list by name key.
 */
#include "ZYLSpecAttrPool.h"

#include "ZYLSpecAttribute.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

#include <cstring>

namespace {
constexpr int kPoolSize = 20;
ZYLSpecAttribute* g_pool[kPoolSize] = {};
int g_next = 0;
}  // namespace

ZYLSpecAttribute* FindInSpecAttrPool(const ZYLSpecObject* iOwner, const char* iName) {
  if (!iOwner || !iName) return nullptr;
  // The pointer returned is not counted for the caller.
  for (ZYLSpecAttribute* attribute : g_pool)
    if (attribute && attribute->GetOwner() == iOwner && attribute->GetName().Std() == iName) return attribute;
  return nullptr;
}

// Takes over the caller's reference: there is no AddRef here.
void AddToSpecAttrPool(ZYLSpecAttribute* iAttribute) {
  if (!iAttribute) return;
  if (ZYLSpecAttribute* old = g_pool[g_next]) old->Release();
  ZYLSpecTrace(ZYLSpecChannel::Life)
      .TraPrint(1, " SPECATTRPOOL : Alloc en %d de %s\n", g_next, iAttribute->GetName().ConvertToChar());
  g_pool[g_next] = iAttribute;
  // Wraps from 19 to 0, so the oldest slot is replaced next.
  g_next = (g_next + 1) % kPoolSize;
}

void ZYLSpecForgetInSpecAttrPool(const ZYLSpecObject* iOwner) {
  for (ZYLSpecAttribute*& attribute : g_pool)
    if (attribute && attribute->GetOwner() == iOwner) {
      ZYLSpecAttribute* going = attribute;
      // Emptied before Release, which may destroy the attribute, so the pool holds no dangling
      // pointer meanwhile.
      attribute = nullptr;
      going->Release();
    }
}

ZYLSpecAttribute* ZYLSpecLocateAttr(const ZYLListPtr<ZYLSpecAttribute>* iList, uint32_t iKey) {
  if (!iList) return nullptr;
  for (ZYLSpecAttribute* attribute : *iList)
    if (attribute && attribute->GetNameKey() == iKey) return attribute;
  return nullptr;
}
