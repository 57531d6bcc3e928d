// Interfaces of the undo of documents: transactions of undo members (the
// document's undo manager and the containers that take part in undo),
// objects erased by an undo or redo, and the names of the undo events.
#ifndef ZYLIUndoInterfaces_h
#define ZYLIUndoInterfaces_h

#include "ZYLDictionary.h"

// An undo member: its own transactions, by number.
class ZYLIUndoTransaction : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUndoTransaction);

 public:
  virtual int32_t NewTransaction() = 0;
  virtual void AbortTransaction(int32_t iId) = 0;
  virtual void CommitTransaction(int32_t iId) = 0;
  virtual void RedoTransaction(int32_t iId) = 0;
  // 1 when nothing was recorded in the transaction (or it is unknown).
  virtual int32_t IsEmptyTransaction(int32_t iId) = 0;
};
ZYLDeclareHandler(ZYLIUndoTransaction);
template <class T>
class TIEZYLIUndoTransaction : public ZYLTie<ZYLIUndoTransaction, T> {
 public:
  using ZYLTie<ZYLIUndoTransaction, T>::ZYLTie;
  int32_t NewTransaction() override { return this->Target()->NewTransaction(); }
  void AbortTransaction(int32_t i) override { this->Target()->AbortTransaction(i); }
  void CommitTransaction(int32_t i) override { this->Target()->CommitTransaction(i); }
  void RedoTransaction(int32_t i) override { this->Target()->RedoTransaction(i); }
  int32_t IsEmptyTransaction(int32_t i) override { return this->Target()->IsEmptyTransaction(i); }
};

// The objects that an undo (mode 0) or a redo (mode 1) of a member's
// transactions from iId on will erase: a new list that the caller deletes.
class ZYLIBeforeUndoRedo : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIBeforeUndoRedo);

 public:
  virtual ZYLListValZYLBaseUnknown_var* GetErasableObjectsForUndoRedo(int32_t iId, int32_t iMode) = 0;
};
ZYLDeclareHandler(ZYLIBeforeUndoRedo);
template <class T>
class TIEZYLIBeforeUndoRedo : public ZYLTie<ZYLIBeforeUndoRedo, T> {
 public:
  using ZYLTie<ZYLIBeforeUndoRedo, T>::ZYLTie;
  ZYLListValZYLBaseUnknown_var* GetErasableObjectsForUndoRedo(int32_t i, int32_t m) override {
    return this->Target()->GetErasableObjectsForUndoRedo(i, m);
  }
};

// The event names under which a document announces the moment before an
// undo or redo, and the undo or redo itself.
class ZYLIDocEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocEvents);

 public:
  virtual const char* GetBeforeUndoRedoEventName() = 0;
  virtual const char* GetUndoRedoEventName() = 0;
};
ZYLDeclareHandler(ZYLIDocEvents);
template <class T>
class TIEZYLIDocEvents : public ZYLTie<ZYLIDocEvents, T> {
 public:
  using ZYLTie<ZYLIDocEvents, T>::ZYLTie;
  const char* GetBeforeUndoRedoEventName() override { return this->Target()->GetBeforeUndoRedoEventName(); }
  const char* GetUndoRedoEventName() override { return this->Target()->GetUndoRedoEventName(); }
};

#endif
