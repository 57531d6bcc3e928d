#include "ZYLFeatContainer.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTransaction.h"

ZYLImplementClass(ZYLFeatContainer, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "FeatureModeler");

ZYLFeatContainer::ZYLFeatContainer() = default;

ZYLFeatContainer::~ZYLFeatContainer() {
  // Records first: they may hold features; then the features, which only
  // free what they own.
  _current = _newest = _savedCurrent = _savedNewest = nullptr;
  FreeDetached();
  for (int i = _owned.Size(); i >= 1; --i) delete _owned[i];
  _owned.RemoveAll();
  std::vector<ZYLSpecObject*> features;
  features.swap(_instances);
  for (ZYLSpecObject* f : _removedObjects) features.push_back(f);
  _removedObjects.RemoveAll();
  for (ZYLSpecObject* f : features)
    if (f) f->DropLinks();
  for (ZYLSpecObject* f : features)
    if (f) f->Release();
}

// ---------------------------------------------------------------------------
// Startups.
// ---------------------------------------------------------------------------

ZYLSpecObject* ZYLFeatContainer::LocateStartUp(const ZYLUnicodeString& iType) const {
  auto it = _startups.find(iType.Std());
  return it == _startups.end() ? nullptr : it->second;
}

int ZYLFeatContainer::InsertStartUp(const ZYLUnicodeString& iType, ZYLSpecObject* iStartUp) {
  if (!iStartUp) return 1;
  if (!_startups.emplace(iType.Std(), iStartUp).second)
    ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
  return 1;
}

void ZYLFeatContainer::RemoveStartUp(ZYLSpecObject* iStartUp) {
  if (!iStartUp) return;
  auto it = _startups.find(iStartUp->GetTypeName().Std());
  if (it != _startups.end() && it->second == iStartUp) _startups.erase(it);
}

// ---------------------------------------------------------------------------
// Instances.
// ---------------------------------------------------------------------------

int32_t ZYLFeatContainer::AddInstance(ZYLSpecObject* iFeature) {
  if (!iFeature) return 0;
  int32_t number = iFeature->GetInstanceNumber();
  if (number <= 0) {
    iFeature->AddRef();
    _instances.push_back(iFeature);
    return static_cast<int32_t>(_instances.size());
  }
  // A number read from a stream: it must name a slot of the table.
  if (number > GetInstanceTableSize()) ZYLSpecRaise(new ZYLSpecInternalError(ZYLSpecInternalError::DataNotSet));
  if (!_instances[static_cast<size_t>(number - 1)]) {
    iFeature->AddRef();
    _instances[static_cast<size_t>(number - 1)] = iFeature;
  }
  return number;
}

void ZYLFeatContainer::RemoveInstance(ZYLSpecObject* iFeature) {
  if (!iFeature) return;
  int32_t number = iFeature->GetInstanceNumber();
  if (number < 1 || number > GetInstanceTableSize()) return;
  ZYLSpecObject*& slot = _instances[static_cast<size_t>(number - 1)];
  if (slot != iFeature) return;
  slot = nullptr;
  iFeature->Release();
}

void ZYLFeatContainer::SetInstanceTableSize(int32_t iSize) {
  if (iSize > GetInstanceTableSize()) _instances.resize(static_cast<size_t>(iSize), nullptr);
}

ZYLSpecObject* ZYLFeatContainer::RetrieveInstanceFromNumber(int32_t iNumber) const {
  if (iNumber < 1 || iNumber > GetInstanceTableSize()) return nullptr;
  return _instances[static_cast<size_t>(iNumber - 1)];
}

ZYLSpecObject* ZYLFeatContainer::FindInstanceByName(const ZYLUnicodeString& iName) const {
  for (ZYLSpecObject* f : _instances)
    if (f && f->GetName() == iName) return f;
  return nullptr;
}

void ZYLFeatContainer::UnplugInstance(ZYLSpecObject* iFeature) {
  if (!iFeature) return;
  if (iFeature->GetStartUpPtr() == iFeature) RemoveStartUp(iFeature);
  RemoveInstance(iFeature);
}

void ZYLFeatContainer::ReplugInstance(ZYLSpecObject* iFeature) {
  if (!iFeature) return;
  AddInstance(iFeature);
  if (iFeature->GetStartUpPtr() == iFeature) _startups.emplace(iFeature->GetTypeName().Std(), iFeature);
}

void ZYLFeatContainer::AddRemovedObject(ZYLSpecObject* iFeature) {
  if (!iFeature || _removedObjects.Locate(iFeature)) return;
  iFeature->AddRef();
  _removedObjects.Append(iFeature);
}

void ZYLFeatContainer::RemoveRemovedObject(ZYLSpecObject* iFeature) {
  if (iFeature && _removedObjects.RemoveValue(iFeature)) iFeature->Release();
}

// ---------------------------------------------------------------------------
// Transactions.
// ---------------------------------------------------------------------------

void ZYLFeatContainer::Own(ZYLSpecTransaction* iTransaction) {
  if (iTransaction && !_owned.Locate(iTransaction)) _owned.Append(iTransaction);
}

void ZYLFeatContainer::Disown(ZYLSpecTransaction* iTransaction) { _owned.RemoveValue(iTransaction); }

void ZYLFeatContainer::RestoreDetached() {
  if (!_detachedBranch) return;
  if (_current)
    _current->Register(_detachedBranch);
  else
    Own(_detachedBranch);
  _detachedBranch = nullptr;
}

void ZYLFeatContainer::FreeDetached() {
  delete _detachedBranch;
  _detachedBranch = nullptr;
}

ZYLSpecTransaction* ZYLFeatContainer::GetCurrentTransaction() const {
  return _undoLog && !_replaying ? _current : nullptr;
}

ZYLSpecTransaction* ZYLFeatContainer::FindTransaction(int iNumber) const {
  for (ZYLSpecTransaction* t = _newest; t; t = t->GetPreviousTransaction())
    if (t->GetTransactionNumber() == iNumber) return t;
  return nullptr;
}

int ZYLFeatContainer::NewTransaction() {
  const int n = _current ? _current->GetTransactionNumber() : 0;
  if (_newest && !_savedCurrent && !_savedNewest && n < _newest->GetTransactionNumber()) {
    // Opened after an undo: keep the undone transactions as a detached
    // redo branch until this one records something.
    _savedCurrent = _current;
    _savedNewest = _newest;
  }
  auto* t = new ZYLSpecTransaction(n + 1, _current, this);
  if (_current) {
    // The redo branch (the newest nested transaction) is kept aside; older
    // nested ones, if any, are freed.
    ZYLListPtrZYLSpecModification branches;
    _current->DeleteSubTransactions(&branches);
    if (branches.Size()) {
      FreeDetached();
      _detachedBranch = static_cast<ZYLSpecTransaction*>(branches[1]);
      for (int i = 2; i <= branches.Size(); ++i) delete branches[i];
    }
    _current->Register(t);
  } else {
    // The oldest transactions of an undone chain form the redo branch too.
    if (_savedNewest) {
      ZYLSpecTransaction* top = _savedNewest;
      while (top->GetPreviousTransaction()) top = top->GetPreviousTransaction();
      if (_owned.Locate(top)) {
        Disown(top);
        FreeDetached();
        _detachedBranch = top;
      }
    }
    Own(t);
  }
  _current = _newest = t;
  return n + 1;
}

void ZYLFeatContainer::RemoveTempoTransaction(ZYLSpecTransaction*) {
  if (!_savedCurrent && !_savedNewest) return;
  FreeDetached();
  _savedCurrent = _savedNewest = nullptr;
}

void ZYLFeatContainer::AbortTransaction(int iNumber) {
  _savedCurrent = _savedNewest = nullptr;
  if (!_current || _current->GetTransactionNumber() < iNumber) return;
  ZYLSpecTransaction* t = FindTransaction(iNumber);
  if (!t) return;
  _lastModified.RemoveAll();
  _replaying = 1;
  t->Refuse(&_lastModified);
  _replaying = 0;
  _current = t->GetPreviousTransaction();
}

ZYLSpecTransaction* ZYLFeatContainer::RedoTransaction(int iNumber) {
  if (_savedNewest) {
    // Nothing was recorded since the undo: drop the empty branch and bring
    // the redo branch back under the saved current transaction.
    if (_savedCurrent)
      _savedCurrent->DeleteBranch(_current);
    else if (_current && _owned.RemoveValue(_current))
      delete _current;
    _current = _savedCurrent;
    _newest = _savedNewest;
    _savedCurrent = _savedNewest = nullptr;
    RestoreDetached();
  }
  ZYLSpecTransaction* t = FindTransaction(iNumber);
  if (!t) return nullptr;
  ZYLSpecTransaction* from = _current;
  if (!from) {
    // Everything was undone: replay from the oldest transaction.
    from = t;
    while (from->GetPreviousTransaction()) from = from->GetPreviousTransaction();
  }
  _lastModified.RemoveAll();
  _replaying = 1;
  from->Redo(iNumber, &_lastModified);
  _replaying = 0;
  _current = t;
  return t;
}

void ZYLFeatContainer::CommitTransaction(int iNumber) {
  ZYLSpecTransaction* t = FindTransaction(iNumber);
  if (!t) return;
  ZYLSpecTransaction* previous = t->GetPreviousTransaction();
  // Nested transactions of the oldest one become the oldest in turn.
  ZYLListPtrZYLSpecModification detached;
  t->Commit(&detached);
  for (ZYLSpecModification* d : detached) Own(static_cast<ZYLSpecTransaction*>(d));
  if (!previous) Disown(t);
  if (_current == t) _current = previous;
  if (_newest == t) _newest = previous;
  const bool wasSaved = (t == _savedCurrent);
  delete t;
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

int ZYLFeatContainer::IsEmptyTransaction(int iNumber) const {
  ZYLSpecTransaction* t = FindTransaction(iNumber);
  return !t || t->IsEmpty();
}
