// An undo transaction of one feature container. It is itself a record: a
// nested (newer) transaction is the last record of its predecessor. It owns
// its records and frees them, from the last to the first, with itself.
#ifndef ZYLSpecTransaction_h
#define ZYLSpecTransaction_h

#include "ZYLSpecModification.h"

class ZYLFeatContainer;

class ZYLSpecTransaction final : public ZYLSpecModification {
 public:
  ZYLSpecTransaction() = default;
  ZYLSpecTransaction(int iNumber, ZYLSpecTransaction* iPrevious, ZYLFeatContainer* iContainer);
  ~ZYLSpecTransaction() override;

  int IsATransaction() const override { return 1; }
  // Appends a record, which the transaction then owns. A first plain record
  // lets the container drop a pending redo branch.
  void Register(ZYLSpecModification* iRecord);
  void AppendCreatedObject(ZYLSpecObject* iObject);
  void AppendDeletedObject(ZYLSpecObject* iObject);
  ZYLListPtrZYLSpecObject* GetCreatedObjects() const { return _created; }
  ZYLListPtrZYLSpecObject* GetDeletedObjects() const { return _deleted; }
  ZYLSpecTransaction* GetPreviousTransaction() const { return _previous; }
  void SetPreviousTransaction(ZYLSpecTransaction* iPrevious) { _previous = iPrevious; }
  int GetTransactionNumber() const { return _number; }
  int GetRecordCount() const { return _records ? _records->Size() : 0; }
  // True when it has no record or its first record is a transaction.
  int IsEmpty() const;

  // Refuses the records from the last to the first (once).
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  // Replays the records in order, when iNumber reaches this transaction.
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  // Merges this transaction into its predecessor (or, for the oldest one,
  // frees its plain records and detaches its nested transactions, which
  // are appended to oDetached). The caller frees the transaction.
  void Commit(ZYLListPtrZYLSpecModification* oDetached = nullptr);
  // Frees the nested transaction of this one from which iTransaction descends.
  void DeleteBranch(ZYLSpecTransaction* iTransaction);
  // Removes (without freeing) the last record that is a transaction; answers it.
  ZYLSpecTransaction* DeleteSubTransactions();
  ZYLUnicodeString Dump() const override;

 private:
  int _number = 0;
  ZYLSpecTransaction* _previous = nullptr;
  ZYLListPtrZYLSpecModification* _records = nullptr;
  ZYLListPtrZYLSpecObject* _created = nullptr;
  ZYLListPtrZYLSpecObject* _deleted = nullptr;
  ZYLFeatContainer* _container = nullptr;
};

#endif
