/*
 * Records one change to a ZYLSpecList so that it can be undone by Refuse and applied again by
 * Redo. The record counts the list, the attribute and both elements, which keeps an element usable
 * after the list has let it go. Each direction moves the inverse links, edits the list through its
 * private plain operations, then puts back the update stamps. The refused flag makes the two
 * alternate, so a repeated call in the same direction does nothing.
 */
#include "ZYLSpecListRef.h"

#include "ZYLSpecAttribute.h"
#include "ZYLSpecList.h"
#include "ZYLSpecObject.h"
#include "ZYLTrace.h"

namespace {
// The object modeler's undo channel.
ZYLTrace& UndoChannel() {
  static ZYLTrace undo("UndoRedo", "Traces d'operations Undo/Redo", 0, "STDERR", 1024);
  return undo;
}
void Hold(ZYLBaseUnknown* iObject) {
  if (iObject) iObject->AddRef();
}
void Drop(ZYLBaseUnknown* iObject) {
  if (iObject) iObject->Release();
}
}  // namespace

// The sign of iPosition carries the kind of change: 0 is an append, a negative value an insertion
// at its opposite, and a positive value a replacement, or a removal when iNewElement is null. For
// example, -2 inserts at 2, while 2 with a null new element takes entry 2 out.
ZYLSpecListRef::ZYLSpecListRef(ZYLSpecList* iList, ZYLSpecAttribute* iAttribute, ZYLSpecRoot* iOldElement,
                               ZYLSpecRoot* iNewElement, int32_t iOldAttributeStamp, int32_t iNewAttributeStamp,
                               int32_t iOldOwnerStamp, int32_t iNewOwnerStamp, int iPosition)
    : _list(iList),
      _attribute(iAttribute),
      _old(iOldElement),
      _new(iNewElement),
      _oldAttributeStamp(iOldAttributeStamp),
      _newAttributeStamp(iNewAttributeStamp),
      _oldOwnerStamp(iOldOwnerStamp),
      _newOwnerStamp(iNewOwnerStamp),
      _position(iPosition) {
  Hold(_list);
  Hold(_attribute);
  Hold(_old);
  Hold(_new);
}

ZYLSpecListRef::~ZYLSpecListRef() {
  Drop(_new);
  Drop(_old);
  Drop(_attribute);
  Drop(_list);
}

// A record without an attribute is still active; one whose attribute has become null is not. List
// and links are then left alone, though the stamps are still handled.
bool ZYLSpecListRef::Active() const { return _list && !(_attribute && _attribute->IsNull()); }

// Redo passes the old element then the new one, and Refuse the reverse. Elements that are not
// ZYLSpecNamed, such as null, carry no inverse link and are passed over.
void ZYLSpecListRef::Relink(ZYLSpecRoot* iDropping, ZYLSpecRoot* iTaking) {
  ZYLSpecObject* owner = _list ? _list->GetOwner() : nullptr;
  if (!owner || !_attribute) return;
  if (auto* dropping = dynamic_cast<ZYLSpecNamed*>(iDropping)) dropping->RemoveInverseAttrImpl(owner, _attribute);
  if (auto* taking = dynamic_cast<ZYLSpecNamed*>(iTaking)) taking->AddInverseAttrImpl(owner, _attribute);
}

void ZYLSpecListRef::Restore(int32_t iAttributeStamp, int32_t iOwnerStamp, ZYLListPtrZYLSpecObject* ioModified) {
  ZYLSpecObject* owner = _list ? _list->GetOwner() : nullptr;
  // A stamp of -1 means none was recorded, so the current one is kept.
  if (_attribute && iAttributeStamp != -1) _attribute->SetUpdateStamp(iAttributeStamp);
  if (owner && iOwnerStamp != -1) owner->SetUpdateStamp(iOwnerStamp);
  Touch(ioModified, owner);
}

void ZYLSpecListRef::Redo(int, ZYLListPtrZYLSpecObject* ioModified) {
  if (!IsRefused()) return;
  SetRefused(0);
  if (Active()) {
    Relink(_old, _new);
    // Undoing the first insertion frees the member list, so it is made again before the change is
    // replayed.
    _list->Members();
    const int size = _list->Size();
    if (_position > 0) {
      if (!_new) {
        _list->DropAt(_position);
        _list->FreeIfEmpty();
      } else if (_position <= size) {
        _list->ReplaceAt(_position, _new);
      } else {
        // The position lies beyond the current end, so the element is appended, which keeps the
        // list without gaps.
        _list->Insert(_new, size + 1);
      }
    } else if (_position < 0) {
      // The position is held to the end of the list: -5 on a list of two members inserts at 3.
      _list->Insert(_new, -_position <= size + 1 ? -_position : size + 1);
    } else if (_new) {
      _list->Insert(_new, size + 1);
    } else if (UndoChannel().IsActive()) {
      UndoChannel().TraPut(1, "Problem in ZYLSpecListRef::Redo : both _pos and _new_ref are null...\n");
    }
  }
  Restore(_newAttributeStamp, _newOwnerStamp, ioModified);
}

void ZYLSpecListRef::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused()) return;
  SetRefused(1);
  if (Active()) {
    Relink(_new, _old);
    if (!_list->GetList()) {
      if (UndoChannel().IsActive()) UndoChannel().TraPut(1, "Problem in ZYLSpecListRef::Undo\n");
    } else if (_position != 0) {
      // From here only the place matters; the sign is still needed below to tell a removal from an
      // insertion.
      const int position = _position < 0 ? -_position : _position;
      if (!_old)
        _list->DropAt(position);
      else if (_position > 0 && !_new)  // a removal: the old element comes back at its place
        _list->Insert(_old, position <= _list->Size() + 1 ? position : _list->Size() + 1);
      else if (position <= _list->Size())
        _list->ReplaceAt(position, _old);
      // An undo that leaves no member also takes away the list's value, so TestAttributeValue
      // answers false again.
      _list->FreeIfEmpty();
    } else if (_list->Size() && (*_list->GetList())[_list->Size()] == _new) {
      _list->DropAt(_list->Size());
      _list->FreeIfEmpty();
    }
  }
  Restore(_oldAttributeStamp, _oldOwnerStamp, ioModified);
}

// The details go to the undo channel when it is active; the answer is the same fixed text for any
// record.
ZYLUnicodeString ZYLSpecListRef::Dump() const {
  const char* line = "==========================================\n";
  if (UndoChannel().IsActive()) {
    UndoChannel().TraPut(1, line);
    UndoChannel().TraPut(1, "ZYLSpecModification : ZYLSpecListRef = Ajout d'element\n");
    UndoChannel().TraPut(1, line);
  }
  return ZYLUnicodeString("ZYLSpecListRef");
}
