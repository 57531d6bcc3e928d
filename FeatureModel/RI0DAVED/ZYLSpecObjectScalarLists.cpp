// Lists of scalars as whole collections, key tests and value rights.
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValues.h"
#include "ZYLTrace.h"

// Gives the feature a value of its own to write in: the one it has, else a copy of the value of
// the level above, else an empty list of the asked element kind. The copy keeps a write here from
// reaching the level above. Null means no key, no slot or no value that could be made.
ZYLSpecValRoot* ZYLSpecObject::PrepareListWrite(ZYLSpecAttribute* iKey, int iElement) {
  if (!iKey) return nullptr;
  ZYLSpecValRoot** slot = WriteSlot(iKey);
  if (!slot) return nullptr;
  // Registered before the slot is filled, so that the change is noted with the slot as it was,
  // possibly empty.
  RegisterChange(iKey, *slot);
  if (!*slot) {
    ZYLSpecObject* up = LevelAbove();
    if (ZYLSpecValRoot* inherited = up ? up->GetValRoot(iKey) : nullptr) {
      *slot = inherited->Copy();
    } else if (ZYLSpecValRoot* made = ZYLSpecCreateEmptyValue(tk_list, iElement)) {
      made->SetQuality(iKey->GetDefaultQuality());
      *slot = made;
    }
  }
  // The value may be of another class than the caller expects, which is why the setters cast it
  // before they set the list.
  return *slot;
}

void ZYLSpecObject::SetListInteger(ZYLSpecAttribute* iKey, const ZYLList<int>& iValues) {
  if (auto* list = dynamic_cast<ZYLSpecValListInteger*>(PrepareListWrite(iKey, tk_integer))) list->SetList(iValues);
}

void ZYLSpecObject::SetListDouble(ZYLSpecAttribute* iKey, const ZYLList<double>& iValues) {
  ZYLSpecValRoot* value = PrepareListWrite(iKey, tk_real);
  // A null key also ends here, so iKey can be used below without another test.
  if (!value) return;
  // The names are only copied for a channel that prints; a silent one still
  // takes the level, as a print would set it.
  ZYLTrace& trace = ZYLSpecTrace(ZYLSpecChannel::Archi);
  if (trace.IsActive())
    trace.TraPrint(1, " SetListDouble : %s /%s \n", GetName().ConvertToChar(), iKey->GetName().ConvertToChar());
  else
    trace.SetLevel(1);
  if (auto* list = dynamic_cast<ZYLSpecValListReal*>(value)) list->SetList(iValues);
  ValueModified(value, iKey);
}

void ZYLSpecObject::SetListString(ZYLSpecAttribute* iKey, const ZYLList<ZYLUnicodeString>& iValues) {
  ZYLSpecValRoot* value = PrepareListWrite(iKey, tk_string);
  if (!value) return;
  if (auto* list = dynamic_cast<ZYLSpecValListStr*>(value)) list->SetList(iValues);
  ValueModified(value, iKey);
}

void ZYLSpecObject::SetListOctet(ZYLSpecAttribute* iKey, const _SEQUENCE_octet& iValues) {
  ZYLSpecValRoot* value = PrepareListWrite(iKey, tk_octet);
  if (!value) return;
  if (auto* list = dynamic_cast<ZYLSpecValListOctet*>(value)) list->SetValues(iValues);
  ValueModified(value, iKey);
}

_SEQUENCE_octet* ZYLSpecObject::GetListOctet(const ZYLSpecAttribute* iKey) const {
  auto* list = dynamic_cast<ZYLSpecValListOctet*>(GetValRoot(iKey));
  return list ? list->GetValues() : nullptr;
}

// The caller owns the new list and must delete it. Null means no value or a value of another
// class, while an empty list comes back as an empty collection.
ZYLList<int>* ZYLSpecObject::GetListInteger(const ZYLSpecAttribute* iKey) const {
  auto* list = dynamic_cast<ZYLSpecValListInteger*>(GetValRoot(iKey));
  return list ? new ZYLList<int>(list->GetList()) : nullptr;
}

ZYLList<double>* ZYLSpecObject::GetListDouble(const ZYLSpecAttribute* iKey) const {
  ZYLSpecValRoot* value = GetValRoot(iKey);
  // A value referring to another feature's attribute reads that one's list.
  if (value && value->IsAttributeReference()) {
    // One reference is followed, not a chain of them: the value found at the other end must itself
    // be a list of reals. A reference to this same feature, or to something else than such a list,
    // falls through to the cast of the value itself.
    ZYLSpecAttribute* referred = nullptr;
    ZYLSpecObject* holder = value->GetSpecObject(1, &referred);
    if (holder && referred && holder != this)
      if (auto* list = dynamic_cast<ZYLSpecValListReal*>(holder->GetValRoot(referred)))
        return new ZYLList<double>(list->GetList());
  }
  auto* list = dynamic_cast<ZYLSpecValListReal*>(value);
  return list ? new ZYLList<double>(list->GetList()) : nullptr;
}

ZYLList<ZYLUnicodeString>* ZYLSpecObject::GetListString(const ZYLSpecAttribute* iKey) const {
  auto* list = dynamic_cast<ZYLSpecValListStr*>(GetValRoot(iKey));
  return list ? new ZYLList<ZYLUnicodeString>(list->GetList()) : nullptr;
}

// A name without a key gives 0, since TestAttrKey accepts the null key.
int ZYLSpecObject::TestAttrName(const char* iName) const {
  return iName ? TestAttrKey(GetAttrKeyPtr(ZYLUnicodeString(iName))) : 0;
}

int ZYLSpecObject::TestAttrKey(const ZYLSpecAttribute* iKey) const { return iKey && GetValRoot(iKey) != nullptr; }

// Names are added after what oNames already holds; the list is not emptied first.
void ZYLSpecObject::ListAttrNames(ZYLList<ZYLUnicodeString>& oNames) const {
  ZYLListPtrZYLSpecAttribute keys;
  ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) oNames.Append(key->GetName());
}

ZYLUnicodeString ZYLSpecObject::IsOfType(const ZYLSpecAttribute* iKey) const {
  return iKey ? iKey->IsOfType() : ZYLUnicodeString();
}

// The right is kept by the value, not by the attribute, so without a value the answer is 1, access
// granted.
int ZYLSpecObject::GetReadAccess(const ZYLSpecAttribute* iKey) const {
  ZYLSpecValRoot* value = GetValRoot(iKey);
  return value ? value->GetReadAccess() : 1;
}

int ZYLSpecObject::GetWriteAccess(const ZYLSpecAttribute* iKey) const {
  ZYLSpecValRoot* value = GetValRoot(iKey);
  return value ? value->GetWriteAccess() : 1;
}

// Works on the feature's own value alone. Where GetValRoot would find a value that is not its own,
// nothing is changed here, and GetReadAccess goes on answering from that value.
void ZYLSpecObject::SetReadAccess(ZYLSpecAttribute* iKey, int iOn) {
  ZYLSpecValRoot* own = GetOwnValRoot(iKey);
  if (!own) return;
  own->SetReadAccess(iOn);
  ValueModified(own, iKey);
}

// As for the read right, an attribute without an own value is left as it is, with no
// ValueModified.
void ZYLSpecObject::SetWriteAccess(ZYLSpecAttribute* iKey, int iOn) {
  ZYLSpecValRoot* own = GetOwnValRoot(iKey);
  if (!own) return;
  own->SetWriteAccess(iOn);
  ValueModified(own, iKey);
}
