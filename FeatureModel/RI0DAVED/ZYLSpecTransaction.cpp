/*
 * Keeps the changes of a container as a tree: each transaction holds an ordered list of records,
 * and a nested transaction is itself a record of its predecessor. Register fills the list, Refuse
 * walks it backwards and Redo forwards, both reaching nested transactions through the same virtual
 * calls. Commit either folds the list into the predecessor or, without one, frees the plain
 * records and sets the nested transactions free. Whatever adds or removes a transaction in
 * _records must keep _nestedCount in step, since DeleteSubTransactions stops its search on it.
 */
#include "ZYLSpecTransaction.h"

#include "ZYLFeatContainer.h"
#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLSpecTransaction, ZYLSpecModification, ZYLImplementation, "ZYLNull", "FeatureModeler");

ZYLSpecTransaction::ZYLSpecTransaction(int iNumber, ZYLSpecTransaction* iPrevious, ZYLFeatContainer* iContainer)
    : _number(iNumber), _previous(iPrevious), _container(iContainer) {}

ZYLSpecTransaction::~ZYLSpecTransaction() {
  if (_records) {
    // Positions are 1-based, and the null entries that Register accepts are skipped.
    for (int i = _records->Size(); i >= 1; --i)
      if (ZYLSpecModification* record = (*_records)[i]) record->Release();
    delete _records;
  }
  // Just the lists go: no reference to the objects in them is released here.
  delete _created;
  delete _deleted;
}

void ZYLSpecTransaction::Register(ZYLSpecModification* iRecord) {
  // A null record is kept as it is given (every walk skips it); it is not a
  // transaction, so it counts as a first change.
  const bool transaction = iRecord && iRecord->IsATransaction();
  // Must come before the Append, after which a plain record in first place would make IsEmpty
  // false. While the first record is null or a transaction, later plain changes make this call
  // again.
  if (!transaction && IsEmpty() && _container) _container->RemoveTempoTransaction(this);
  if (!_records) _records = new ZYLListPtrZYLSpecModification;
  _records->Append(iRecord);
  if (transaction) ++_nestedCount;
}

void ZYLSpecTransaction::AppendCreatedObject(ZYLSpecObject* iObject) {
  if (!_created) _created = new ZYLListPtrZYLSpecObject;
  _created->Append(iObject);
}

void ZYLSpecTransaction::AppendDeletedObject(ZYLSpecObject* iObject) {
  if (!_deleted) _deleted = new ZYLListPtrZYLSpecObject;
  _deleted->Append(iObject);
}

int ZYLSpecTransaction::IsEmpty() const {
  // Only the first record decides: {nested} is empty, while {change, nested} is not.
  return !_records || _records->Size() == 0 || !(*_records)[1] || (*_records)[1]->IsATransaction();
}

void ZYLSpecTransaction::Refuse(ZYLListPtrZYLSpecObject* ioModified) {
  if (IsRefused()) return;
  if (_records)
    for (int i = _records->Size(); i >= 1; --i)
      if (ZYLSpecModification* record = (*_records)[i]) record->Refuse(ioModified);
  SetRefused(1);
}

void ZYLSpecTransaction::Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) {
  // A nested transaction applies the same test to its own number: with iNumber 3, transaction 2 is
  // replayed but a nested transaction 4 returns at once.
  if (_number > iNumber) return;
  if (_records) {
    // Read before the walk. Plain records are replayed only if this transaction was refused, but
    // nested ones are visited in both cases, as they may be refused while this one is not.
    const int refused = IsRefused();
    for (int i = 1; i <= _records->Size(); ++i) {
      ZYLSpecModification* record = (*_records)[i];
      if (record && (record->IsATransaction() || refused)) record->Redo(iNumber, ioModified);
    }
  }
  SetRefused(0);
}

void ZYLSpecTransaction::Commit(ZYLListPtrZYLSpecModification* oDetached) {
  if (!_previous) {
    if (_records) {
      for (ZYLSpecModification* record : *_records) {
        if (!record) continue;
        if (record->IsATransaction()) {
          // The detached transaction must not keep a pointer to a parent it no longer belongs to.
          static_cast<ZYLSpecTransaction*>(record)->_previous = nullptr;
          if (oDetached) oDetached->Append(record);
        } else {
          record->Release();
        }
      }
      // Emptying the list keeps the destructor from releasing the detached transactions and from
      // releasing the plain records a second time.
      _records->RemoveAll();
    }
    _nestedCount = 0;
    return;
  }
  if (_created) {
    if (!_previous->_created) _previous->_created = new ZYLListPtrZYLSpecObject;
    _previous->_created->Append(*_created);
  }
  if (_deleted) {
    if (!_previous->_deleted) _previous->_deleted = new ZYLListPtrZYLSpecObject;
    _previous->_deleted->Append(*_deleted);
  }
  // Taken out without a Release, so the predecessor's reference passes to the caller. The count
  // drops only if the entry was there.
  if (_previous->_records && _previous->_records->RemoveValue(this)) --_previous->_nestedCount;
  if (_records) {
    // The references move with the records, so there is no AddRef or Release. For example, a
    // predecessor {a, this} and records {b, T} give {a, b, T}, and the predecessor's count goes 1,
    // 0, 1.
    for (ZYLSpecModification* record : *_records) {
      if (record && record->IsATransaction()) {
        static_cast<ZYLSpecTransaction*>(record)->_previous = _previous;
        ++_previous->_nestedCount;
      }
      if (!_previous->_records) _previous->_records = new ZYLListPtrZYLSpecModification;
      _previous->_records->Append(record);
    }
    delete _records;
    _records = nullptr;
  }
  _nestedCount = 0;
}

void ZYLSpecTransaction::DeleteBranch(ZYLSpecTransaction* iTransaction) {
  if (!iTransaction || iTransaction == this) return;
  // Up to the ancestor that is a child of this one, or that has no parent.
  ZYLSpecTransaction* child = iTransaction;
  while (child->_previous && child->_previous != this) child = child->_previous;
  // If the climb ended on a parentless transaction that is not in this list, nothing is found and
  // nothing is freed.
  if (_records && _records->RemoveValue(child)) {
    --_nestedCount;
    child->Release();
  }
}

void ZYLSpecTransaction::DeleteSubTransactions(ZYLListPtrZYLSpecModification* oRemoved) {
  // From the last record back to the earliest transaction among them.
  for (int i = _records ? _records->Size() : 0; i >= 1 && _nestedCount > 0; --i) {
    // Going backwards keeps the positions still to be visited valid after a removal. With {a, b,
    // T} and a count of 1, the loop ends after one step.
    ZYLSpecModification* record = (*_records)[i];
    if (!record || !record->IsATransaction()) continue;
    _records->RemovePosition(i);
    --_nestedCount;
    if (oRemoved) oRemoved->Append(record);
  }
}

ZYLUnicodeString ZYLSpecTransaction::Dump() const {
  ZYLUnicodeString n;
  n.BuildFromNum(_number);
  return ZYLUnicodeString("Transaction ") + n;
}
