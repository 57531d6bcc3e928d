// Interfaces of the undo of documents: transactions of undo members (the
// document's undo manager and the containers that take part in undo),
// objects erased by an undo or redo, and the names of the undo events.
#ifndef ZYLIUndoInterfaces_h
#define ZYLIUndoInterfaces_h

#include "ZYLDictionary.h"
#include "ZYLISessionInterfaces.h"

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

// The events of a document: the subscription operations, then the names
// of its nine events (each the class name of a notification class of that
// name; the text is owned by the class and never changes). The undo manager
// sends the before-undo-redo and undo-redo events, the feature document the
// save-load event; the other names are offered to outside senders.
class ZYLIDocEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocEvents);

 public:
  ZYLSubscriptionOperations;
  virtual const char* GetUndoRedo() = 0;
  virtual const char* GetBeforeUndoRedo() = 0;
  virtual const char* GetSaveLoad() = 0;
  virtual const char* GetCopy() = 0;
  virtual const char* GetCutDelete() = 0;
  virtual const char* GetPaste() = 0;
  virtual const char* GetLink() = 0;
  virtual const char* GetUnitaryLoad() = 0;
  virtual const char* GetPointedDocLoad() = 0;
};
ZYLDeclareHandler(ZYLIDocEvents);
template <class T>
class TIEZYLIDocEvents : public ZYLTie<ZYLIDocEvents, T> {
 public:
  using ZYLTie<ZYLIDocEvents, T>::ZYLTie;
  ZYLForwardSubscriptionOperations
  const char* GetUndoRedo() override { return this->Target()->GetUndoRedo(); }
  const char* GetBeforeUndoRedo() override { return this->Target()->GetBeforeUndoRedo(); }
  const char* GetSaveLoad() override { return this->Target()->GetSaveLoad(); }
  const char* GetCopy() override { return this->Target()->GetCopy(); }
  const char* GetCutDelete() override { return this->Target()->GetCutDelete(); }
  const char* GetPaste() override { return this->Target()->GetPaste(); }
  const char* GetLink() override { return this->Target()->GetLink(); }
  const char* GetUnitaryLoad() override { return this->Target()->GetUnitaryLoad(); }
  const char* GetPointedDocLoad() override { return this->Target()->GetPointedDocLoad(); }
};

#endif
