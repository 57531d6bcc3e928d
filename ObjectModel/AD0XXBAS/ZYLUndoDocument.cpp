/*
 * Runs document-wide undo by keeping records on two stacks, each record naming the transactions
 * opened together on the members. NewTransaction opens one on each member and pushes the record;
 * abort and redo share MoveAndReplay, which moves records between the stacks and replays them on
 * the members, while commit takes a single record out for good. _saveTransaction marks the record
 * that was newest at the last save, and Dirty looks for non-empty records between that point and
 * the present state. _logOn is 0 while members are replayed or committed.
 */
#include "ZYLUndoDocument.h"

#include <memory>

#include "ZYLDictionary.h"
#include "ZYLDocument.h"
#include "ZYLEnv.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLNotifications.h"

#include <cstdint>
#include <utility>
#include <vector>

ZYLImplementClass(ZYLUndoDocument, ZYLExtensionAdapter, ZYLDataExtension, "ZYLDocument", "ObjectModelerBase");
ZYLBindInterface(ZYLIUndoTransaction, ZYLUndoDocument);

namespace {
int gNotSavedIsDirty = -1;  // -1: not read yet

// Only whether the variable is set counts, not its text; the answer is cached until
// RereadNotSavedIsDirty.
int NotSavedIsDirty() {
  if (gNotSavedIsDirty < 0) gNotSavedIsDirty = ZYLGetEnv("ZYLDocNotSavedIsDirty") ? 1 : 0;
  return gNotSavedIsDirty;
}
}  // namespace

// A document transaction: pairs of (member transaction id, member), the
// record holding one reference on each member.
struct ZYLUndoDocument::Record {
  int32_t _id = 0;
  // A flat 1-based list, created by the first Add: entries 1 and 2 are the id and pointer of
  // member 1, entries 3 and 4 those of member 2. A record without members keeps it null.
  ZYLRawCollPV* _members = nullptr;
  // Stays 1 until the next NewTransaction has looked at what this transaction did.
  int32_t _fresh = 1;

  int MemberCount() const { return _members ? _members->Size() / 2 : 0; }
  int32_t MemberId(int i) const {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>((*_members)[2 * i - 1]));
  }
  ZYLIUndoTransaction* Member(int i) const { return static_cast<ZYLIUndoTransaction*>((*_members)[2 * i]); }
  void Add(int32_t iMemberId, ZYLIUndoTransaction* iMember) {
    if (!_members) _members = new ZYLRawCollPV;
    if (iMember) iMember->AddRef();
    _members->Append(reinterpret_cast<void*>(static_cast<intptr_t>(iMemberId)));
    _members->Append(iMember);
  }
};

ZYLUndoDocument::ZYLUndoDocument() = default;

// The stacks, ids and flags start afresh: copying the raw record pointers would make two managers
// release the same records.
ZYLUndoDocument::ZYLUndoDocument(const ZYLUndoDocument& iOther) : ZYLExtensionAdapter(iOther) {}

ZYLUndoDocument::~ZYLUndoDocument() {
  delete _pendingNotification;
  _pendingNotification = nullptr;
  ClearStack(_undoStack);
  ClearStack(_redoStack);
}

void ZYLUndoDocument::RereadNotSavedIsDirty() { gNotSavedIsDirty = -1; }

ZYLUndoDocument* ZYLUndoDocument::GetUndoManager(ZYLBaseUnknown* iDocument) {
  if (!iDocument) return nullptr;
  ZYLIUndoTransaction_var undo(iDocument);
  if (!undo) return nullptr;
  return dynamic_cast<ZYLUndoDocument*>(undo->GetImpl(1));
}

ZYLDocument* ZYLUndoDocument::Document() const { return dynamic_cast<ZYLDocument*>(GetImpl(0)); }

void ZYLUndoDocument::ReleaseRecord(Record* iRecord) {
  if (!iRecord) return;
  // Gives back the one reference that Add took for each non-null member.
  for (int i = 1; i <= iRecord->MemberCount(); ++i)
    if (ZYLIUndoTransaction* member = iRecord->Member(i)) member->Release();
  delete iRecord->_members;
  delete iRecord;
}

void ZYLUndoDocument::ClearStack(ZYLRawCollPV& ioStack) {
  for (void* record : ioStack) ReleaseRecord(static_cast<Record*>(record));
  ioStack.RemoveAll();
}

// A null record, or one without members, counts as empty; a single member with something to undo
// makes it non-empty.
int32_t ZYLUndoDocument::IsEmptyRecord(const Record* iRecord) {
  if (!iRecord) return 1;
  for (int i = 1; i <= iRecord->MemberCount(); ++i) {
    ZYLIUndoTransaction* member = iRecord->Member(i);
    if (member && member->IsEmptyTransaction(iRecord->MemberId(i)) == 0) return 0;
  }
  return 1;
}

int32_t ZYLUndoDocument::Locate(const ZYLRawCollPV& iStack, int32_t iId) {
  for (int i = iStack.Size(); i >= 1; --i) {
    const auto* record = static_cast<const Record*>(iStack[i]);
    if (record && record->_id == iId) return i;
  }
  return 0;
}

int32_t ZYLUndoDocument::LocateUndoableTransaction(int32_t iId) const { return Locate(_undoStack, iId); }
int32_t ZYLUndoDocument::LocateRedoableTransaction(int32_t iId) const { return Locate(_redoStack, iId); }

int32_t ZYLUndoDocument::NewTransaction() {
  if (_undoStack.Size() > 0) {
    auto* newest = static_cast<Record*>(_undoStack[_undoStack.Size()]);
    // The redo stack is dropped one transaction late, once the newest one is known to have done
    // something. After undoing 2, opening 3 keeps 2 redoable; opening 4 clears it only if 3 is
    // non-empty.
    if (newest && newest->_fresh) {
      newest->_fresh = 0;
      // Something was done after the undone transactions: they cannot be
      // redone any more.
      if (IsEmptyRecord(newest) == 0) ClearStack(_redoStack);
    }
  }
  auto* record = new Record;
  // Ids count up from 1, which leaves 0 free to mean that there is no save point.
  record->_id = GetNewID();
  if (ZYLDocument* document = Document()) {
    if (ZYLRawCollPV* containers = document->GetContainersForUndo()) {
      // The list holds groups of three with the member first, and an incomplete last group is
      // skipped: with 7 entries, i takes the values 1 and 4.
      for (int i = 1; i + 2 <= containers->Size(); i += 3) {
        auto* member = static_cast<ZYLIUndoTransaction*>((*containers)[i]);
        if (member) record->Add(member->NewTransaction(), member);
      }
    }
    ZYLListPtrZYLDocument partners = document->GetDocsForUndo();
    for (ZYLDocument* partner : partners) {
      ZYLIUndoTransaction_var undo(partner);
      if (undo) record->Add(undo->NewTransaction(), undo);
    }
  }
  _undoStack.Append(record);
  return record->_id;
}

void ZYLUndoDocument::FeedPath(const ZYLBaseUnknown_var& iObject) {
  if (_pendingNotification) _pendingNotification->FeedPath(iObject);
}

// The common part of an undo (records move from the undo stack to the redo
// stack, members abort) and of a redo (the reverse).
void ZYLUndoDocument::MoveAndReplay(int32_t iId, bool iRedo) {
  // Saved and put back rather than set to 1, so a call made while the log is already off leaves it
  // off. Each return path has to restore it.
  const int32_t savedLog = _logOn;
  _logOn = 0;
  ZYLCallbackManager* callbacks = GetCallbackManager();
  ZYLRawCollPV& from = iRedo ? _redoStack : _undoStack;
  ZYLRawCollPV& to = iRedo ? _undoStack : _redoStack;
  const int32_t position = Locate(from, iId);
  if (position == 0) {
    _logOn = savedLog;
    return;
  }
  // FeedPath collects into this object while the members replay; it exists only during this call,
  // which is why reports at other times are dropped.
  _pendingNotification = new ZYLSpecNotification;
  auto* before = new ZYLSpecNotification;
  // Pairs of (member id, member), the newest record first. The records
  // keep their references on the members while they are replayed.
  std::vector<std::pair<int32_t, ZYLIUndoTransaction*>> pairs;
  // Takes the target and all records above it, from the end so that the remaining positions stay
  // valid. With undo stack 1, 2, 3, aborting 2 leaves 1 there and 3, 2 on the redo stack; redoing
  // 3 then moves 2 and 3 back in their old order.
  for (int r = from.Size(); r >= position; --r) {
    auto* record = static_cast<Record*>(from[r]);
    for (int i = 1; record && i <= record->MemberCount(); ++i) {
      ZYLIUndoTransaction* member = record->Member(i);
      if (!member) continue;
      pairs.emplace_back(record->MemberId(i), member);
      // These objects are gathered before any member is replayed, because the first notification
      // must go out while they are still in their old state.
      if (ZYLIBeforeUndoRedo_var erasable = ZYLIBeforeUndoRedo_var(member)) {
        const std::unique_ptr<ZYLListValZYLBaseUnknown_var> objects(
            erasable->GetErasableObjectsForUndoRedo(record->MemberId(i), iRedo ? 1 : 0));
        if (objects)
          for (const ZYLBaseUnknown_var& object : *objects) before->FeedPath(object);
      }
    }
    to.Append(record);
    from.RemovePosition(r);
  }
  ZYLDocument* document = Document();
  ZYLIDocEvents_var events(document);
  // Both stacks are already changed when this callback runs, but the members are not. Nothing is
  // sent when no object was reported.
  if (callbacks && events && before->GivePath() && before->GivePath()->Size() > 0)
    callbacks->DispatchCallbacks(events->GetBeforeUndoRedo(), before, document);
  delete before;
  for (const auto& [memberId, member] : pairs) {
    if (iRedo)
      member->RedoTransaction(memberId);
    else
      member->AbortTransaction(memberId);
  }
  if (callbacks && events && _pendingNotification->GivePath() && _pendingNotification->GivePath()->Size() > 0)
    callbacks->DispatchCallbacks(events->GetUndoRedo(), _pendingNotification, document);
  delete _pendingNotification;
  _pendingNotification = nullptr;
  _logOn = savedLog;
}

void ZYLUndoDocument::AbortTransaction(int32_t iId) { MoveAndReplay(iId, false); }

void ZYLUndoDocument::RedoTransaction(int32_t iId) { MoveAndReplay(iId, true); }

void ZYLUndoDocument::CommitTransaction(int32_t iId) {
  // Read before the members commit and the record goes, since the dirty test at the end still
  // needs it.
  const int32_t empty = IsEmptyTransaction(iId);
  const int32_t savedLog = _logOn;
  _logOn = 0;
  const ZYLTime now = ZYLTime::GetCurrentTime();
  ZYLDocument* document = Document();
  if (document) {
    // Other document types are stamped at each commit. A ZYLPart or ZYLProduct is stamped only if
    // this transaction or the one with the id before it is non-empty, and only past the save
    // point: with save point 4, committing 5 can stamp it and committing 4 cannot.
    if (!document->IsAKindOf("ZYLPart") && !document->IsAKindOf("ZYLProduct")) {
      document->SetModificationTimer(now);
    } else if ((empty == 0 || IsEmptyTransaction(iId - 1) == 0) && _saveTransaction < iId) {
      document->SetModificationTimer(now);
    }
  }
  const int32_t position = LocateUndoableTransaction(iId);
  if (position == 0) {
    _logOn = savedLog;
    return;
  }
  const Record* previous = position > 1 ? static_cast<const Record*>(_undoStack[position - 1]) : nullptr;
  const int32_t previousId = previous ? previous->_id : 0;
  auto* record = static_cast<Record*>(_undoStack[position]);
  for (int i = 1; i <= record->MemberCount(); ++i) {
    ZYLIUndoTransaction* member = record->Member(i);
    if (!member) continue;
    const int32_t memberId = record->MemberId(i);
    if (_saveTransaction < iId && member->IsEmptyTransaction(memberId) == 0)
      if (ZYLITime_var time = ZYLITime_var(member)) time->SetTimeStamp(now);
    member->CommitTransaction(memberId);
  }
  // The save point must not name a record that leaves the stack, so it moves to the record below,
  // or to 0 when this was the oldest.
  if (iId == _saveTransaction) {
    if (position == 1)
      _saveTransaction = 0;
    else if (previous)
      _saveTransaction = previous->_id;
    else
      _dirty = 1;
  }
  // Once the record directly above the save point is gone, the scan in Dirty cannot find its
  // change, so the flag remembers it. With save point 4 and stack 4, 5, committing a non-empty 5
  // sets it.
  if (previousId == _saveTransaction && empty == 0) _dirty = 1;
  _undoStack.RemovePosition(position);
  ReleaseRecord(record);
  _logOn = savedLog;
}

// Searches both stacks; an id found in neither counts as empty.
int32_t ZYLUndoDocument::IsEmptyTransaction(int32_t iId) {
  int32_t position = LocateUndoableTransaction(iId);
  if (position) return IsEmptyRecord(static_cast<const Record*>(_undoStack[position]));
  position = LocateRedoableTransaction(iId);
  if (position) return IsEmptyRecord(static_cast<const Record*>(_redoStack[position]));
  return 1;
}

void ZYLUndoDocument::SetSaveTransaction(int32_t) {
  if (_undoStack.Size() > 0)
    if (const auto* newest = static_cast<const Record*>(_undoStack[_undoStack.Size()]))
      _saveTransaction = newest->_id;
  _dirty = 0;
}

int32_t ZYLUndoDocument::Dirty() {
  if (_dirty) return 1;
  if (NotSavedIsDirty()) {
    ZYLDocument* document = Document();
    if (document && !document->IsSaved()) return 1;
  }
  // The saved state is still below the present one, so only the records above it count as changes.
  int32_t position = LocateUndoableTransaction(_saveTransaction);
  if (position) {
    for (int r = _undoStack.Size(); r > position; --r)
      if (IsEmptyRecord(static_cast<const Record*>(_undoStack[r])) == 0) return 1;
    return 0;
  }
  // The save transaction itself has been undone. It and those undone after it, which lie above it
  // here, are departures from the saved state; with redo stack 5, 4, 3 and save point 4, records 4
  // and 3 are tested and 5 is not.
  position = LocateRedoableTransaction(_saveTransaction);
  if (position) {
    for (int r = _redoStack.Size(); r >= position; --r)
      if (IsEmptyRecord(static_cast<const Record*>(_redoStack[r])) == 0) return 1;
    return 0;
  }
  // The save point is in neither stack, for example 0 before a first save, so any non-empty record
  // still on the undo stack makes the document dirty.
  for (int r = _undoStack.Size(); r >= 1; --r)
    if (IsEmptyRecord(static_cast<const Record*>(_undoStack[r])) == 0) return 1;
  return 0;
}
