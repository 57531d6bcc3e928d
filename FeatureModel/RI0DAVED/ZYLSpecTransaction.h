// An undo transaction of one feature container. It is itself a record: a
// nested (newer) transaction is the last record of its predecessor. It owns
// its records and frees them, from the last to the first, with itself.
#ifndef ZYLSpecTransaction_h
#define ZYLSpecTransaction_h

#include "ZYLSpecModification.h"

class ZYLFeatContainer;

class ZYLSpecTransaction final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  ZYLSpecTransaction() = default;
  ZYLSpecTransaction(int iNumber, ZYLSpecTransaction* iPrevious, ZYLFeatContainer* iContainer);
  ~ZYLSpecTransaction() override;

  int IsATransaction() const override { return 1; }
  // Appends a record (null too), which the transaction then owns. A first
  // record that is not a transaction lets the container drop a pending redo
  // branch.
  void Register(ZYLSpecModification* iRecord);
  void AppendCreatedObject(ZYLSpecObject* iObject);
  void AppendDeletedObject(ZYLSpecObject* iObject);
  ZYLListPtrZYLSpecObject* GetCreatedObjects() const { return _created; }
  ZYLListPtrZYLSpecObject* GetDeletedObjects() const { return _deleted; }
  ZYLSpecTransaction* GetPreviousTransaction() const { return _previous; }
  void SetPreviousTransaction(ZYLSpecTransaction* iPrevious) { _previous = iPrevious; }
  int GetTransactionNumber() const { return _number; }
  int GetRecordCount() const { return _records ? _records->Size() : 0; }
  // True when it has no record, a null first record, or a first record that
  // is a transaction.
  int IsEmpty() const;

  // Refuses the records from the last to the first (once).
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  // Replays the records in order, when iNumber reaches this transaction.
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  // Merges this transaction into its predecessor: its created and deleted
  // objects and its records, in order, go to the end of the predecessor's,
  // and it leaves the predecessor's records. For a transaction without
  // predecessor: its plain records are freed and its nested transactions
  // lose their parent link (they become top-level, never freed here; each is
  // appended to oDetached when given, so that its new owner knows it). The
  // transaction itself is not freed.
  void Commit(ZYLListPtrZYLSpecModification* oDetached = nullptr);
  // Frees the nested transaction of this one from which iTransaction
  // descends (climbing its parent links up to a child of this one or to a
  // transaction without parent), when it is among this one's records.
  void DeleteBranch(ZYLSpecTransaction* iTransaction);
  // Takes every record that is a transaction out of the list, from the last
  // to the first, without freeing them; they are appended to oRemoved, in
  // that order, when it is given.
  void DeleteSubTransactions(ZYLListPtrZYLSpecModification* oRemoved = nullptr);
  // The record at a position (1-based), for inspection; null outside.
  ZYLSpecModification* GetRecord(int iPosition) const {
    return _records && iPosition >= 1 && iPosition <= _records->Size() ? (*_records)[iPosition] : nullptr;
  }
  ZYLUnicodeString Dump() const override;

 private:
  int _number = 0;
  ZYLSpecTransaction* _previous = nullptr;
  ZYLListPtrZYLSpecModification* _records = nullptr;
  // How many of the records are transactions: a transaction of thousands
  // of changes is not read record by record to find none when the next
  // one opens (DeleteSubTransactions).
  int _nestedCount = 0;
  ZYLListPtrZYLSpecObject* _created = nullptr;
  ZYLListPtrZYLSpecObject* _deleted = nullptr;
  ZYLFeatContainer* _container = nullptr;
};

#endif
