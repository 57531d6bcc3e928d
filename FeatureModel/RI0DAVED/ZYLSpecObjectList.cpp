// The list cursor of object values and the listing of held features.
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValues.h"
#include "ZYLTrace.h"

// Moves through and edits a feature's object lists by a cursor kept in the list value itself, from
// 0 (before the first entry) to size + 1 (after the last). The cursor methods reach the list
// through this one, which registers the change, copies the inherited value when iCopy asks for it,
// and answers null unless the feature then has its own list. Next and Previous never copy, so
// Beginning or End comes first on an inherited list. iMessage, when given, must take two strings,
// the feature's name and the key's. ListSpecObjects leaves the cursor alone.
ZYLSpecValListObject* ZYLSpecObject::CursorList(ZYLSpecAttribute* iKey, bool iCopy, const char* iMessage) {
  ZYLSpecValRoot** slot = WriteSlot(iKey);
  if (!slot) return nullptr;
  // Registered before the slot is filled, while it still shows the state to come back to.
  RegisterChange(iKey, *slot);
  if (!*slot && iCopy) {
    ZYLSpecObject* up = LevelAbove();
    if (ZYLSpecValRoot* inherited = up ? up->GetValRoot(iKey) : nullptr) {
      // Inherited components go through their own copy; other values are duplicated and then
      // linked to this feature.
      if (inherited->IsComponent())
        CopyComponentsOf(iKey);
      else {
        *slot = inherited->Copy();
        LinkValue(*slot, iKey);
      }
    }
  }
  // Read again, because the copy above may have given the feature its own value. A value that is
  // not a list gives null.
  auto* list = dynamic_cast<ZYLSpecValListObject*>(GetOwnValRoot(iKey));
  if (!list && iMessage)
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, iMessage, GetName().ConvertToChar(), iKey ? iKey->GetName().ConvertToChar() : "");
  return list;
}

namespace {
// True only while the visible value is a component value from a level above; once the feature has
// its own, copied or not, this is false.
bool InheritsComponents(const ZYLSpecObject* iFeature, const ZYLSpecAttribute* iKey) {
  ZYLSpecValRoot* value = iFeature->GetValRoot(iKey);
  return value && value->IsComponent() && !iFeature->GetOwnValRoot(iKey);
}
}  // namespace

// Puts the cursor before the first entry, so the first Next lands on 1. An inherited plain list is
// copied for this, but inherited components are not, and the cursor then does not move.
void ZYLSpecObject::Beginning(ZYLSpecAttribute* iKey) {
  if (!iKey) return;
  ZYLSpecValListObject* list =
      CursorList(iKey, !InheritsComponents(this, iKey), " SPEC-WNG Beginning : not list or component not copied %s/%s\n");
  if (list) list->SetCurrentPosition(0);
}

// Copies inherited components too, unlike Beginning. With 3 entries the cursor goes to 4, and the
// first Previous lands on 3.
void ZYLSpecObject::End(ZYLSpecAttribute* iKey) {
  if (!iKey) return;
  if (ZYLSpecValListObject* list = CursorList(iKey, true, nullptr)) list->SetCurrentPosition(list->GetListSize() + 1);
}

// Answers 1 while the cursor is on an entry. After Beginning on 2 entries, the calls give 1, 1, 0,
// and then stay at 0 with the cursor at 3.
int ZYLSpecObject::Next(ZYLSpecAttribute* iKey) {
  if (!iKey) return 0;
  ZYLSpecValListObject* list = CursorList(iKey, false, " ERROR Next : not list or not locally modified for %s/%s\n");
  if (!list) return 0;
  if (list->GetCurrentPosition() != list->GetListSize() + 1)
    list->SetCurrentPosition(list->GetCurrentPosition() + 1);
  return list->GetCurrentPosition() <= list->GetListSize();
}

// The mirror of Next: it stops at 0, and a missing own list is not traced.
int ZYLSpecObject::Previous(ZYLSpecAttribute* iKey) {
  if (!iKey) return 0;
  ZYLSpecValListObject* list = CursorList(iKey, false, nullptr);
  if (!list) return 0;
  if (list->GetCurrentPosition() != 0) list->SetCurrentPosition(list->GetCurrentPosition() - 1);
  return list->GetCurrentPosition() != 0;
}

// Needs a list the feature already owns; an inherited one is not copied for it.
void ZYLSpecObject::SetCurrentPosition(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject) {
  if (!iKey) return;
  ZYLSpecValListObject* list =
      CursorList(iKey, false, " ERROR SetCurrentPosition not locally modified for %s/%s\n");
  if (list) list->SetCurrentPosition(list->GetPosition(iObject));
}

int ZYLSpecObject::InsertBeforeCurrent(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject) {
  if (!iKey) return 0;
  ZYLSpecValListObject* list = CursorList(iKey, !InheritsComponents(this, iKey),
                                          " ERROR InsertBeforeCurrent not locally modified for  %s/%s\n");
  if (!list) return 0;
  if (!iObject) {
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " SPEC-WNG : Attempt to insert NULL in a list \n");
    return 0;
  }
  const int current = list->GetCurrentPosition();
  // The new entry takes the cursor's position. Right after Beginning the cursor is 0 and the
  // insertion is refused; after End it is size + 1 and the object is appended.
  if (current < 1 || !list->InsertObjectAt(iObject, current)) return 0;
  ZYLSpecTrace(ZYLSpecChannel::Archi)
      .TraPrint(1, " InsertBeforeCurrent : %s -> %s via %s %s\n", GetName().ConvertToChar(),
                iObject->GetName().ConvertToChar(), iKey->GetName().ConvertToChar(),
                list->IsComponent() ? " (tk_compo)" : "");
  iObject->AddInverseAttrImpl(this, iKey->GetValueKey(), ValueLinkMode);
  // A component is given this feature as father only if it has none, so an existing father is
  // never replaced here.
  if (list->IsComponent() && !iObject->HasAFather()) iObject->SetFather(this);
  ValueModified(list, iKey);
  return 1;
}

int ZYLSpecObject::InsertAfterCurrent(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject) {
  if (!iKey) return 0;
  ZYLSpecValRoot* inherited = GetValRoot(iKey);
  // Stops the copy only for inherited components that are set; unset ones may be copied. The value
  // is read only when InheritsComponents is true, and it is then not null.
  const bool copy = !(InheritsComponents(this, iKey) && inherited->TestAttributeValue());
  ZYLSpecValListObject* list =
      CursorList(iKey, copy, " SPEC-ERROR InsertAfterCurrent not locally modified for %s/%s\n");
  if (!list) return 0;
  if (!iObject) {
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " SPEC-WNG : Attempt to insert NULL in a list \n");
    return 0;
  }
  const int current = list->GetCurrentPosition();
  // The cursor may be from 0 to size: 0 inserts at 1, and size appends. After End it is size + 1
  // and nothing is inserted, the opposite of InsertBeforeCurrent.
  if (current < 0 || current > list->GetListSize() || !list->InsertObjectAt(iObject, current + 1)) return 0;
  ZYLSpecTrace(ZYLSpecChannel::Archi)
      .TraPrint(1, " InsertAfterCurrent : %s -> %s via %s  %s\n", GetName().ConvertToChar(),
                iObject->GetName().ConvertToChar(), iKey->GetName().ConvertToChar(),
                list->IsComponent() ? " tk_compo" : "");
  iObject->AddInverseAttrImpl(this, iKey->GetValueKey(), ValueLinkMode);
  if (list->IsComponent() && !iObject->HasAFather()) iObject->SetFather(this);
  ValueModified(list, iKey);
  return 1;
}

void ZYLSpecObject::RemoveCurrent(ZYLSpecAttribute* iKey) {
  if (!iKey) return;
  ZYLSpecValListObject* list = CursorList(iKey, false, " ERROR RemoveCurrent : not locally modified for %s/%s\n");
  if (!list) return;
  const int current = list->GetCurrentPosition();
  if (current < 1 || current > list->GetListSize()) return;
  // The entry is unlinked while its position still holds the object, then taken out of the list;
  // only afterwards is a dropped component dealt with.
  ZYLSpecObject* dropped = UnlinkEntry(list, iKey, current);
  list->RemovePosition(current);
  RemoveDroppedComponent(dropped, 0);
  ValueModified(list, iKey);
}

// Gives the caller a new list of interfaces, or null, never an empty list.
ZYLListValZYLBaseUnknown_var* ZYLSpecObject::ListSpecObjects(const ZYLSpecAttribute* iKey,
                                                            const char* iInterfaceName) const {
  if (!iKey) return nullptr;
  ZYLSpecObject* owner = nullptr;
  ZYLSpecValRoot* value = GetValRoot(iKey, &owner);
  if (!value) return nullptr;
  // Components found on another level belong to that level and must not be listed as this
  // feature's. A light feature copies them at once, hence the const casts; any other answers null.
  if (value->IsComponent() && value->TestAttributeValue() && owner != this) {
    if (_light) {
      const_cast<ZYLSpecObject*>(this)->CopyComponentsLight(const_cast<ZYLSpecAttribute*>(iKey));
    } else {
      ZYLSpecTrace(ZYLSpecChannel::Error)
          .TraPrint(1, " ListSpecObject : Synchro may be necessary for tk_component in %s / %s \n",
                    const_cast<ZYLSpecObject*>(this)->GetDisplayName().ConvertToChar(),
                    iKey->GetName().ConvertToChar());
      return nullptr;
    }
  }
  const char* interfaceName = iInterfaceName && *iInterfaceName ? iInterfaceName : "ZYLISpecObject";
  if (!QueryMetaObject(interfaceName)) {
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPrint(1, "ListSpecObjects : unknown meta-object for %s\n", interfaceName);
    // An unknown interface name falls back to the default instead of failing.
    interfaceName = "ZYLISpecObject";
  }
  ZYLListValZYLBaseUnknown_var* result = nullptr;
  const int size = GetListSize(iKey);
  for (int i = 1; i <= size; ++i) {
    ZYLSpecObject* object = GetSpecObject(iKey, i);
    void* found = nullptr;
    // Entries without the interface are left out, so positions in the result may differ from those
    // in the value: 3 entries with one refusing give a list of 2.
    if (!object || FAILED(object->QueryInterface(interfaceName, &found)) || !found) continue;
    if (!result) result = new ZYLListValZYLBaseUnknown_var;
    auto* answer = static_cast<ZYLBaseUnknown*>(found);
    result->Append(ZYLBaseUnknown_var(answer));
    // Gives back the reference from QueryInterface, since the list keeps its own.
    answer->Release();
  }
  return result;
}
