/*
 * Holds a container's features, startups, undo transactions and plugged keys, and finds its
 * document. Features sit in a table numbered from 1 whose slots each hold a count, while the
 * startup map points to features without counting them. Transactions are chained through their
 * previous one: _newest is the end of the chain and _current the point undo or redo has reached.
 * When a transaction opens after an undo, the old pair is saved and the undone part becomes a
 * detached branch, which redo brings back or new changes discard. Lookups call EnsureLoaded first,
 * since the tables may still be unread.
 */
#include "ZYLFeatContainer.h"

#include "ZYLDocument.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLISpecObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOPlug.h"
#include "ZYLMetaClass.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecKeptValues.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"
#include "ZYLTrace.h"
#include "ZYLUndoDocument.h"

ZYLImplementClass(ZYLFeatContainer, ZYLContainerAdhesion, ZYLDataExtension, ZYLMOFeatContType, "FeatureModeler");
ZYLBindInterface(ZYLIFeatPlug, ZYLFeatContainer);
ZYLBindInterface(ZYLIUndoTransaction, ZYLFeatContainer);
ZYLBindInterface(ZYLIBeforeUndoRedo, ZYLFeatContainer);

ZYLFeatContainer::ZYLFeatContainer() = default;

void ZYLFeatContainer::EnsureLoaded() const {
  if (_loaded == 1) return;
  if (!ActivePartialLoad) {
    _loaded = 1;
    return;
  }
  // A container already loaded answers at once; otherwise its storage
  // reads it now (and this container's tables with it).
  if (ZYLIPersistStorage_var storage{GetImpl(0)}) storage->Load(nullptr);
  // With partial load the flag stays 0 here, so the next call asks the storage again; without it
  // the first call sets 1 and later calls return at once.
  _loaded = 0;
}

ZYLFeatContainer::~ZYLFeatContainer() {
  _state = 1;  // going: its features count no link on their way out
  // Cells are emptied while the startups their keys belong to still exist.
  ReleaseKeys();
  // Records first: they may hold features; then the features, which only
  // free what they own.
  _current = _newest = _savedCurrent = _savedNewest = _outsideLog = nullptr;
  FreeDetached();
  // Walked from the end, so an entry that left the list during its own release would not shift
  // those still to come.
  for (int i = _owned.Size(); i >= 1; --i)
    if (_owned[i]) _owned[i]->Release();
  _owned.RemoveAll();
  // Gone without a removal: the records of other containers let them go,
  // unnamed (their documents may be gone already).
  ZYLSpecLetGoOfFeatures(this, _instances, 0);
  std::vector<ZYLSpecObject*> features;
  // The table is emptied before a feature is released: a RemoveInstance called on the way finds no
  // slot and does not release a second time.
  features.swap(_instances);
  for (ZYLSpecObject* f : _removedObjects) features.push_back(f);
  _removedObjects.RemoveAll();
  _removedIndex.clear();
  // Links are dropped in a pass of their own, so that features pointing at each other still exist
  // while this is done.
  for (ZYLSpecObject* f : features)
    if (f) f->DropLinks();
  // A feature someone else still holds (a link's list of pointing objects)
  // outlives its container: it forgets it, so its last release counts
  // nothing against a container gone.
  for (ZYLSpecObject* f : features)
    if (f && f->Release() > 0) f->ForgetContainer();
}

// ---------------------------------------------------------------------------
// Startups.
// ---------------------------------------------------------------------------

ZYLSpecObject* ZYLFeatContainer::LocateStartUp(const ZYLUnicodeString& iType) const {
  // The map is filled by loading, so a startup still in storage would look absent without this.
  EnsureLoaded();
  auto it = _startups.find(iType.Std());
  return it == _startups.end() ? nullptr : it->second;
}

int ZYLFeatContainer::InsertStartUp(const ZYLUnicodeString& iType, ZYLSpecObject* iStartUp) {
  EnsureLoaded();
  if (!iStartUp) return 1;
  // emplace keeps the first startup of a type, and a second insertion under that type raises an
  // error. No count is taken: the instance table holds the feature.
  if (!_startups.emplace(iType.Std(), iStartUp).second)
    ZYLSpecRaiseFrom(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), "ZYLFeatContainer", 160);
  return 1;
}

ZYLSpecObject* ZYLFeatContainer::FindInMirrorContainers(const char* iType) {
  EnsureLoaded();
  if (!iType) return nullptr;
  _SEQUENCE_ZYLBaseUnknown_ptr members;
  const HRESULT count = ListMembersHere("ZYLIMirrorContainer", members);
  ZYLSpecObject* found = nullptr;
  // Goes from the last member to the first and does not stop at a find, because the remaining
  // members came with counts that must be released. A failure code is negative, so the loop does
  // not run.
  for (HRESULT i = count; i >= 1; --i) {
    ZYLBaseUnknown* member = members[static_cast<uint32_t>(i - 1)];
    if (!member) continue;
    if (!found)
      if (ZYLIFeatPlug_var mirror{member}) found = mirror->LocateStartUp(ZYLUnicodeString(iType));
    member->Release();
  }
  return found;
}

void ZYLFeatContainer::RemoveStartUp(ZYLSpecObject* iStartUp) {
  if (!iStartUp) return;
  auto it = _startups.find(iStartUp->GetTypeName().Std());
  // Erased when the entry is this very feature; another startup registered under the same type
  // stays.
  if (it != _startups.end() && it->second == iStartUp) _startups.erase(it);
}

// ---------------------------------------------------------------------------
// Instances.
// ---------------------------------------------------------------------------

int32_t ZYLFeatContainer::AddInstance(ZYLSpecObject* iFeature) {
  // Loading comes first, or a new feature could be appended in a slot that a stored one is about
  // to claim.
  EnsureLoaded();
  if (!iFeature) return 0;
  int32_t number = iFeature->GetInstanceNumber();
  ++_instanceChanges;
  // A feature without a number goes to the end: with four slots it gets number 5. The number is
  // answered and not written into the feature here.
  if (number <= 0) {
    iFeature->AddRef();
    _instances.push_back(iFeature);
    return static_cast<int32_t>(_instances.size());
  }
  // A number read from a stream: it must name a slot of the table.
  if (number > GetInstanceTableSize()) ZYLSpecRaise(new ZYLSpecInternalError(ZYLSpecInternalError::DataNotSet));
  // The slot takes its count just when it was empty, so adding the same feature again does not
  // count it twice.
  if (!_instances[static_cast<size_t>(number - 1)]) {
    iFeature->AddRef();
    _instances[static_cast<size_t>(number - 1)] = iFeature;
  } else if (_instances[static_cast<size_t>(number - 1)] != iFeature) {
    // The first occupant stays.
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPrint(1, "%s\n", iFeature->GetName().ConvertToChar());
  }
  return number;
}

// Acts when the slot named by the feature's number really holds it, so a stale or foreign number
// removes nothing.
void ZYLFeatContainer::RemoveInstance(ZYLSpecObject* iFeature) {
  if (!iFeature) return;
  int32_t number = iFeature->GetInstanceNumber();
  if (number < 1 || number > GetInstanceTableSize()) return;
  ZYLSpecObject*& slot = _instances[static_cast<size_t>(number - 1)];
  if (slot != iFeature) return;
  // The slot is emptied and not erased, because erasing would shift the numbers of the features
  // after it.
  slot = nullptr;
  ++_instanceChanges;
  // Called before the release, which may destroy the feature.
  InstanceLeft(iFeature);
  iFeature->Release();
}

// The table grows and does not shrink. New slots are null until AddInstance fills them by number,
// so the size has to be set before numbered features are added.
void ZYLFeatContainer::SetInstanceTableSize(int32_t iSize) {
  if (iSize <= GetInstanceTableSize()) return;
  _instances.resize(static_cast<size_t>(iSize), nullptr);
  ++_instanceChanges;
}

// Number 1 is index 0. The answer is null outside the table and for an emptied slot. Nothing is
// loaded here; the overload with iLoad can do that.
ZYLSpecObject* ZYLFeatContainer::RetrieveInstanceFromNumber(int32_t iNumber) const {
  if (iNumber < 1 || iNumber > GetInstanceTableSize()) return nullptr;
  return _instances[static_cast<size_t>(iNumber - 1)];
}

// A linear search in number order, so among features of the same name the lowest number wins.
ZYLSpecObject* ZYLFeatContainer::FindInstanceByName(const ZYLUnicodeString& iName) const {
  EnsureLoaded();
  for (ZYLSpecObject* f : _instances)
    if (f && f->GetName() == iName) return f;
  return nullptr;
}

// A startup is a feature that is its own startup. It leaves the map first, because RemoveInstance
// may drop the last count and the map would then point to a destroyed feature.
void ZYLFeatContainer::UnplugInstance(ZYLSpecObject* iFeature) {
  if (!iFeature) return;
  if (iFeature->GetStartUpPtr() == iFeature) RemoveStartUp(iFeature);
  RemoveInstance(iFeature);
}

void ZYLFeatContainer::ReplugInstance(ZYLSpecObject* iFeature) {
  if (!iFeature) return;
  AddInstance(iFeature);
  // emplace and not InsertStartUp: if the type has been taken meanwhile, the present startup stays
  // and no error is raised.
  if (iFeature->GetStartUpPtr() == iFeature) _startups.emplace(iFeature->GetTypeName().Std(), iFeature);
  InstanceBack(iFeature);
}

void ZYLFeatContainer::AddRemovedObject(ZYLSpecObject* iFeature) {
  // The index refuses a feature already waiting, so it is listed and counted once.
  if (!iFeature || !_removedIndex.insert(iFeature).second) return;
  iFeature->AddRef();
  _removedObjects.Append(iFeature);
}

void ZYLFeatContainer::RemoveRemovedObject(ZYLSpecObject* iFeature) {
  // The count is given back when both the index and the list held the feature; a second call does
  // nothing.
  if (iFeature && _removedIndex.erase(iFeature) && _removedObjects.RemoveValue(iFeature)) iFeature->Release();
}

// ---------------------------------------------------------------------------
// Transactions.
// ---------------------------------------------------------------------------

void ZYLFeatContainer::Own(ZYLSpecTransaction* iTransaction) {
  // No AddRef: the list takes over the count the transaction came with. One already listed is not
  // added again.
  if (iTransaction && !_owned.Locate(iTransaction)) _owned.Append(iTransaction);
}

// Takes the transaction out without releasing it, so its count passes to the caller.
void ZYLFeatContainer::Disown(ZYLSpecTransaction* iTransaction) { _owned.RemoveValue(iTransaction); }

// Puts the branch back under the current transaction, or among the oldest ones when there is none.
// _current must already have its final value. The pointer is then cleared, because the count has
// passed to the new holder.
void ZYLFeatContainer::RestoreDetached() {
  if (!_detachedBranch) return;
  if (_current)
    _current->Register(_detachedBranch);
  else
    Own(_detachedBranch);
  _detachedBranch = nullptr;
}

void ZYLFeatContainer::FreeDetached() {
  if (_detachedBranch) _detachedBranch->Release();
  _detachedBranch = nullptr;
}

ZYLSpecTransaction* ZYLFeatContainer::GetRecordingTransaction() const {
  // While an undo or redo is replayed, the changes it makes must not go into the transaction being
  // replayed; they go to _outsideLog, as they do when the log is off.
  return !_replaying && IsUndoLogOn() ? _current : _outsideLog;
}

// Starts from _newest and not _current, so undone transactions are found too. Those set aside in
// _savedNewest are not found until they are restored.
ZYLSpecTransaction* ZYLFeatContainer::FindTransaction(int iNumber) const {
  for (ZYLSpecTransaction* t = _newest; t; t = t->GetPreviousTransaction())
    if (t->GetTransactionNumber() == iNumber) return t;
  return nullptr;
}

// Opens the transaction that follows the current one and answers its number. After transactions 1
// to 5 with 4 and 5 undone, _current is 3 and _newest is 5: the new one is number 4, and the pair
// 3 and 5 is saved for a later redo.
int ZYLFeatContainer::NewTransaction() {
  const int n = _current ? _current->GetTransactionNumber() : 0;
  if (_newest && !_savedCurrent && !_savedNewest && n < _newest->GetTransactionNumber()) {
    // Opened after an undo: keep the undone transactions as a detached
    // redo branch until this one records something.
    _savedCurrent = _current;
    _savedNewest = _newest;
  }
  auto* t = new ZYLSpecTransaction(n + 1, _current, this);
  UndoTracer().TraPrint(1, "(%p)ZYLFeatContainer::NewTransaction: n.%d (%p)\n", static_cast<void*>(this), n + 1,
                        static_cast<void*>(t));
  if (_current) {
    // The redo branch (the newest nested transaction) is kept aside; older
    // nested ones, if any, are freed.
    ZYLListPtrZYLSpecModification branches;
    _current->DeleteSubTransactions(&branches);
    if (branches.Size()) {
      // The previous branch is freed first, as the pointer is about to be overwritten.
      FreeDetached();
      _detachedBranch = static_cast<ZYLSpecTransaction*>(branches[1]);
      for (int i = 2; i <= branches.Size(); ++i) branches[i]->Release();
    }
    // Registered after the nested transactions were taken out, or the new one would have gone with
    // them.
    _current->Register(t);
  } else {
    // The oldest transactions of an undone chain form the redo branch too.
    if (_savedNewest) {
      ZYLSpecTransaction* top = _savedNewest;
      while (top->GetPreviousTransaction()) top = top->GetPreviousTransaction();
      // Here everything had been undone, so the walk reached the oldest transaction. Disown does
      // not release it, and its count passes to _detachedBranch.
      if (_owned.Locate(top)) {
        Disown(top);
        FreeDetached();
        _detachedBranch = top;
      }
    }
    Own(t);
  }
  // From here on the undone transactions cannot be reached from _newest; the saved pair alone
  // leads back to them.
  _current = _newest = t;
  return n + 1;
}

// Gives up the redo kept by NewTransaction: the detached branch is freed and the saved pair
// forgotten. Without a saved pair it does nothing.
void ZYLFeatContainer::RemoveTempoTransaction(ZYLSpecTransaction*) {
  if (!_savedCurrent && !_savedNewest) return;
  if (_savedNewest)
    UndoTracer().TraPrint(1, "#ZYLFeatContainer::RemoveTempoTransaction# %p : removing temp_transaction %p n.%d \n",
                          static_cast<void*>(this), static_cast<void*>(_savedNewest),
                          _savedNewest->GetTransactionNumber());
  FreeDetached();
  _savedCurrent = _savedNewest = nullptr;
}

// Undoes iNumber and the later transactions up to the current one, without deleting them, so that
// they can be redone.
void ZYLFeatContainer::AbortTransaction(int iNumber) {
  _savedCurrent = _savedNewest = nullptr;
  // A number above the current one is already undone or was not opened.
  if (!_current || _current->GetTransactionNumber() < iNumber) return;
  ZYLSpecTransaction* t = FindTransaction(iNumber);
  UndoTracer().TraPrint(1, "#ZYLFeatContainer::AbortTransaction# %p (%s) : n.%d (%p)\n", static_cast<void*>(this),
                        IsA(), iNumber, static_cast<void*>(t));
  if (!t) return;
  ++_instanceChanges;
  _lastModified.RemoveAll();
  // Set for the length of the replay, so that GetRecordingTransaction turns the changes away from
  // the log.
  _replaying = 1;
  {
    ZYLSpecTouchedIndex touched(_lastModified);
    // Called once, on the oldest transaction to undo, since the later ones are registered under
    // it.
    t->Refuse(&_lastModified);
  }
  _replaying = 0;
  FeedUndoManager();
  // _newest is left where it was. Undoing 4 when 5 is current makes 3 current and leaves 5 the
  // newest, which is how FindTransaction still reaches both for a redo.
  _current = t->GetPreviousTransaction();
  UndoTracer().TraPrint(1, "#ZYLFeatContainer::AbortTransaction# (end) : new current = %d (%p)\n",
                        _current ? _current->GetTransactionNumber() : -1, static_cast<void*>(_current));
}

// Replays up to iNumber and answers that transaction, or null when the chain does not have it. A
// transaction opened since the undo is dropped first, if the old pair is still saved.
ZYLSpecTransaction* ZYLFeatContainer::RedoTransaction(int iNumber) {
  if (_savedNewest) {
    // Nothing was recorded since the undo: drop the empty branch and bring
    // the redo branch back under the saved current transaction.
    if (_savedCurrent)
      _savedCurrent->DeleteBranch(_current);
    else if (_current && _owned.RemoveValue(_current))
      _current->Release();
    // The order counts: RestoreDetached attaches the branch under _current, so the saved pair must
    // be back in place first.
    _current = _savedCurrent;
    _newest = _savedNewest;
    _savedCurrent = _savedNewest = nullptr;
    RestoreDetached();
  }
  ZYLSpecTransaction* t = FindTransaction(iNumber);
  if (!t) return nullptr;
  ++_instanceChanges;
  // The replay starts from the current transaction: with 3 current and 5 asked for, Redo is called
  // on 3 with 5 as its end.
  ZYLSpecTransaction* from = _current;
  if (!from) {
    // Everything was undone: replay from the oldest transaction.
    from = t;
    while (from->GetPreviousTransaction()) from = from->GetPreviousTransaction();
  }
  _lastModified.RemoveAll();
  _replaying = 1;
  {
    ZYLSpecTouchedIndex touched(_lastModified);
    from->Redo(iNumber, &_lastModified);
  }
  _replaying = 0;
  FeedUndoManager();
  // Moved after the replay, when the changes are in place.
  _current = t;
  return t;
}

// Makes a transaction final and takes it out of the chain; an unknown number changes nothing.
void ZYLFeatContainer::CommitTransaction(int iNumber) {
  ZYLSpecTransaction* t = FindTransaction(iNumber);
  UndoTracer().TraPrint(1, "#ZYLFeatContainer::CommitTransaction# %p(%s) n.%d (%p)\n", static_cast<void*>(this),
                        IsA(), iNumber, static_cast<void*>(t));
  if (!t) return;
  // Read now, because t may be gone after the release below.
  ZYLSpecTransaction* previous = t->GetPreviousTransaction();
  // Nested transactions of the oldest one become the oldest in turn.
  ZYLListPtrZYLSpecModification detached;
  t->Commit(&detached);
  for (ZYLSpecModification* d : detached) Own(static_cast<ZYLSpecTransaction*>(d));
  // Just a transaction without a previous one is in the owned list; a later one is held by its
  // parent.
  if (!previous) Disown(t);
  if (_current == t) _current = previous;
  if (_newest == t) _newest = previous;
  // Compared before the release, while t is still a valid pointer.
  const bool wasSaved = (t == _savedCurrent);
  t->Release();
  // The redo branch was to return under this transaction, which no longer exists, so the branch is
  // freed.
  if (wasSaved) {
    FreeDetached();
    _savedCurrent = _savedNewest = nullptr;
  } else if (_savedNewest && _savedCurrent == _current) {
    // The transaction opened after an undo was committed without changes:
    // the redo branch comes back.
    _newest = _savedNewest;
    _savedCurrent = _savedNewest = nullptr;
    RestoreDetached();
  }
}

// Answers 1 when the transactions from the current one down to iNumber hold no changes. The walk
// stops at the first one that is not empty, and a number above the current one gives 1 without a
// walk.
int ZYLFeatContainer::IsEmptyTransaction(int iNumber) const {
  int empty = 1;
  int lastVisited = -1;
  for (ZYLSpecTransaction* t = _current; t && t->GetTransactionNumber() >= iNumber; t = t->GetPreviousTransaction()) {
    lastVisited = t->GetTransactionNumber();
    if (!t->IsEmpty()) {
      empty = 0;
      break;
    }
  }
  ZYLTrace& undo = UndoTracer();
  undo.TraPrint(1, "(%p)ZYLFeatContainer::IsEmptyTransaction: from current=%d until %d -> IsEmpty=%s\n",
                static_cast<const void*>(this), _current ? _current->GetTransactionNumber() : -1, iNumber,
                empty ? "TRUE" : "FALSE");
  if (!empty) undo.TraPrint(1, "  (TRUE before n.%d) \n", lastVisited);
  return empty;
}

// Lists the features an undo (iMode 0) or a redo (iMode 1) to iNumber will erase. The list is made
// with new for the caller, and is empty when there is no current transaction.
ZYLListValZYLBaseUnknown_var* ZYLFeatContainer::GetErasableObjectsForUndoRedo(int32_t iNumber, int32_t iMode) const {
  auto* result = new ZYLListValZYLBaseUnknown_var;
  if (!_current) return result;
  const int current = _current->GetTransactionNumber();
  // An undo includes its target and a redo excludes its starting point. From 5 undoing to 3 covers
  // 3, 4 and 5; from 3 redoing to 5 covers 4 and 5.
  const int from = (current < iNumber ? current : iNumber) + (iMode != 0 ? 1 : 0);
  const int to = current > iNumber ? current : iNumber;
  ZYLTrace& undo = UndoTracer();
  undo.TraPrint(1, "#GetErasableObjectsForUndoRedo# %p : from %d until %d \n", static_cast<const void*>(this), from,
                to);
  for (int n = from; n <= to; ++n) {
    ZYLSpecTransaction* t = FindTransaction(n);
    if (!t) continue;
    // Undoing erases what was created, and redoing erases again what was deleted. Another mode
    // gives no features.
    const ZYLListPtrZYLSpecObject* features =
        iMode == 0 ? t->GetCreatedObjects() : iMode == 1 ? t->GetDeletedObjects() : nullptr;
    if (!features) continue;
    for (ZYLSpecObject* f : *features)
      if (f) result->Append(ZYLBaseUnknown_var(ZYLISpecObject_var(f)));
  }
  undo.TraPrint(1, "#GetErasableObjectsForUndoRedo# %p : End\n", static_cast<const void*>(this));
  return result;
}

// The container's own flag is enough; otherwise the undo manager of the document decides, and
// without a document or manager the log is off.
int ZYLFeatContainer::IsUndoLogOn() const {
  if (_undoLog) return 1;
  ZYLDocument* document = FindDocument();
  ZYLUndoDocument* manager = document ? ZYLUndoDocument::GetUndoManager(document) : nullptr;
  return manager ? manager->IsLogOn() : 0;
}

// Passes on the features collected in _lastModified, so it has to follow the replay that fills
// that list. Without an undo manager nothing is sent.
void ZYLFeatContainer::FeedUndoManager() const {
  ZYLDocument* document = FindDocument();
  ZYLUndoDocument* manager = document ? ZYLUndoDocument::GetUndoManager(document) : nullptr;
  if (!manager) return;
  for (ZYLSpecObject* f : _lastModified)
    if (f) manager->FeedPath(ZYLBaseUnknown_var(f));
}

// ---------------------------------------------------------------------------
// Plug.
// ---------------------------------------------------------------------------

ZYLDocument* ZYLFeatContainer::AdoptDocument(ZYLDocument* iDocument) {
  // A document already found is answered and iDocument is ignored; null means that iDocument was
  // taken.
  if (ZYLDocument* found = FindDocument()) return found;
  _document = iDocument;
  return nullptr;
}

namespace {
// Periods of the holds: 0 while no hold lives; each outermost hold takes a
// number no other one took. Features are updated on one thread, as the
// update's other marks assume.
uint64_t gLastNoDocumentPeriod = 0;
uint64_t gNoDocumentPeriodNow = 0;
int gNoDocumentHolds = 0;
}  // namespace

ZYLFeatContainer::NoDocumentHold::NoDocumentHold() {
  // Nested holds share the period of the outermost one. If the first outermost hold has period 1,
  // a hold inside it keeps 1 and the next outermost takes 2, so an answer noted under 1 is no
  // longer believed.
  if (gNoDocumentHolds++ == 0) gNoDocumentPeriodNow = ++gLastNoDocumentPeriod;
}

ZYLFeatContainer::NoDocumentHold::~NoDocumentHold() {
  if (--gNoDocumentHolds == 0) gNoDocumentPeriodNow = 0;
}

// Finds the document once and keeps it. Failing that, it walks up the element containers to the
// outermost one and asks for the document of that one.
ZYLDocument* ZYLFeatContainer::FindDocument() const {
  if (_document || _alone) return _document;
  // The container already looked in vain during this hold, so the walk is not repeated.
  if (gNoDocumentPeriodNow != 0 && _noDocumentPeriod == gNoDocumentPeriodNow) return nullptr;
  // Whatever the way out, a container that found none keeps that answer
  // for the hold's period.
  struct KeepNone {
    const ZYLFeatContainer& _container;
    ~KeepNone() {
      // Outside a hold this writes 0, which the test at the top does not accept as an answer.
      if (!_container._document) _container._noDocumentPeriod = gNoDocumentPeriodNow;
    }
  } keepNone{*this};
  // Up the element containers from the plug: the chain ends at the model's
  // own element, and the element just below it is the outermost container.
  ZYLBaseUnknown* self = GetImpl(0);
  ZYLBaseUnknown_var below;
  ZYLBaseUnknown_var top(self);
  for (ZYLImplementationZYLMO_var current(self); current;) {
    ZYLImplementationZYLMO_var up(current->GetElementContainer(ZYLImplementationZYLMO::ClassId()), ZYLAdopt);
    if (!up) break;
    // below stays one step behind top. For a plug in A in the model's element, the walk ends with
    // top on the model's element and below on A; for a plug directly in the model, below is the
    // plug itself.
    below = top;
    top = up->GetImpl(0);  // the element itself, not its interface
    current = up;
  }
  // The plug has no container above it, so the walk did not take a single step.
  if (!below) {
    // A single element: no document. One that is no plug never joins a
    // model, so the walk is not made again.
    if (!dynamic_cast<ZYLMOPlug*>(self)) _alone = 1;
    return nullptr;
  }
  _document = ZYLDocument::GetDocumentOfContainer(ZYLIContainer_var(below.Get()));
  // With no active links the missing document is accepted as it is; the fallbacks below run when
  // links are active.
  if (_document || !ActiveLinkCount) return _document;

  const int self32 = static_cast<int>(reinterpret_cast<uintptr_t>(this));
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  links.TraPrint(1, "#FeatCont#0x%d This container has no associated document !\n", self32);
  // This container is itself the outermost one, so there is no other container to ask.
  if (below.Get() == self) {
    links.TraPut(1, " This is a rootcont : doc = ZYLSession::GetCurrentDoc\n");
    _document = ZYLSession::GetCurrentDoc();
  } else if (below->IsAKindOf(ZYLMOFeatContType)) {
    // An outermost container of the feature kind is asked for its own document; one of another
    // kind leaves none.
    if (ZYLIFeatPlug_var outermost{below.Get()}) _document = outermost->GetDocument();
  }
  if (_document)
    links.TraPrint(1, " Document = %s\n", _document->StorageName().ConvertToChar());
  else
    links.TraPut(1, "#FeatCont# WARNING !!! Document retrieval failed !!!\n");
  links.TraPrint(1, "#FeatCont#0x%d End.\n", self32);
  return _document;
}

// Adds loading and diagnosis to the plain lookup. A number beyond the table is traced, not raised,
// and the answer is then null.
ZYLSpecObject* ZYLFeatContainer::RetrieveInstanceFromNumber(int32_t iNumber, int16_t iLoad) {
  if (_state == 1 || _state == 2) return nullptr;
  if (iLoad) EnsureLoaded();
  ZYLIPersistStorage_var storage(GetImpl(0));
  // An empty table whose storage is not loaded is expected, and a number beyond it is then no
  // error.
  const bool notLoadedYet = storage && storage->IsLoaded() == S_FALSE && GetInstanceTableSize() == 0;
  if (iNumber > GetInstanceTableSize() && !notLoadedYet) {
    ZYLTrace& error = ZYLSpecTrace(ZYLSpecChannel::Error);
    error.TraPut(1, "ERROR detected in ZYLFeatContainer::RetrieveInstanceFromNumber \n");
    error.TraPrint(1, "      : %d exceeds container size %d", iNumber, GetInstanceTableSize());
    error.TraPut(1, "\n      : Hint : you have created an instance in a R/O catalog and referenced it\n");
    error.TraPut(1, "      : OR you referenced an unsaved instance (added in a document after saving it)\n");
    ZYLDocument* document = FindDocument();
    error.TraPrint(1, "      : doc = %s\n", document ? document->StorageName().ConvertToChar() : "<unknown>");
    error.TraPrint(1, "      : container type = %s\n", GetImpl(0)->IsA());
  }
  return RetrieveInstanceFromNumber(iNumber);
}

int ZYLFeatContainer::ListInstances(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& ioFeatures) {
  EnsureLoaded();
  // An interface unknown to the dictionary cannot be answered by a feature, so the table is not
  // walked.
  if (!iInterfaceName || !QueryMetaObject(iInterfaceName)) return 0;
  const int size = GetInstanceTableSize();
  for (ZYLSpecObject* f : _instances) {
    void* found = nullptr;
    if (!f || FAILED(f->QueryInterface(iInterfaceName, &found)) || !found) continue;
    // Results go after what the sequence already holds, and each interface keeps the count
    // QueryInterface gave it, for the caller to release.
    const uint32_t n = ioFeatures.length();
    ioFeatures.length(n + 1);
    ioFeatures[n] = static_cast<ZYLBaseUnknown*>(found);
  }
  // One more than the number of slots, however many features answered: four slots give 5 even when
  // two were appended.
  return size + 1;
}

int ZYLFeatContainer::SetInstanceList(const ZYLListPtr<ZYLSpecObject>* iTable) {
  EnsureLoaded();
  std::vector<ZYLSpecObject*> table;
  if (iTable)
    for (ZYLSpecObject* f : *iTable) {
      // New features are counted before the old ones are released below, so a feature in both
      // tables survives the exchange. Null entries are kept, because positions are numbers.
      if (f) f->AddRef();
      table.push_back(f);
    }
  table.swap(_instances);
  ++_instanceChanges;
  for (ZYLSpecObject* f : table)
    if (f) f->Release();
  return GetInstanceTableSize();
}

// Empties the container for reuse. The startup map is cleared before the features are released,
// since it does not count them, and the document is forgotten so that it is looked for again.
void ZYLFeatContainer::UnplugAll() {
  ReleaseKeys();
  _startups.clear();
  SetInstanceList(nullptr);
  _document = nullptr;
}

// Keeps the address of the cell and a count on its key, so the cell must stay valid until
// ReleaseKeys has run.
void ZYLFeatContainer::PlugKeys(ZYLISpecAttrKey** iCell) {
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  links.TraPrint(1, "ZYLFeatContainer::PlugKeys %s (%p)\n",
                 iCell && *iCell ? (*iCell)->GetName().ConvertToChar() : "<NULL>", static_cast<void*>(iCell));
  if (!iCell || !*iCell) return;
  // A cell already listed is not added again, so its key is released once.
  for (ZYLISpecAttrKey** cell : _keyCells)
    if (cell == iCell) return;
  (*iCell)->AddRef();
  _keyCells.push_back(iCell);
  links.TraPrint(1, "    Append OK size=%d\n", static_cast<int>(_keyCells.size()));
}

void ZYLFeatContainer::ReleaseKeys() {
  if (!_keyCells.empty())
    ZYLSpecTrace(ZYLSpecChannel::Links)
        .TraPrint(1, "ZYLFeatContainer::ReleaseKeys : %d keys\n", static_cast<int>(_keyCells.size()));
  std::vector<ZYLISpecAttrKey**> cells;
  // The list is emptied first, so a call that comes back here during a release finds nothing to
  // do.
  cells.swap(_keyCells);
  for (ZYLISpecAttrKey** cell : cells) {
    // A cell emptied meanwhile has no key left to release.
    if (!*cell) continue;
    (*cell)->Release();
    *cell = nullptr;
  }
}

void ZYLFeatContainer::ReleaseRemovedObjects() {
  ZYLListPtrZYLSpecObject removed;
  for (ZYLSpecObject* f : _removedObjects) removed.Append(f);
  // Both lists are cleared before the removal, so that a RemoveRemovedObject on the way finds
  // nothing and does not release the same count.
  _removedObjects.RemoveAll();
  _removedIndex.clear();
  for (ZYLSpecObject* f : removed) {
    if (ZYLDevelopmentStage() && !f->IsAKindOf("ZYLSpecObject"))
      ZYLSpecTrace(ZYLSpecChannel::Error)
          .TraPut(1, "Erreur : il y a eu un release en trop sur le specobject : \"\"");
    // Removal, dropping of links and release are three passes over the list, so no feature is
    // released while another is still undoing its links to it.
    f->PhysicalRemove(0);
  }
  for (ZYLSpecObject* f : removed) f->DropLinks();
  for (ZYLSpecObject* f : removed) f->Release();
}
