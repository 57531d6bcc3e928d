// The undo manager of a document (an extension of every document, answering
// ZYLIUndoTransaction). A document transaction groups one transaction of
// each container of the document that takes part in undo and of each
// document of its undo partners. The manager keeps the done transactions
// (undo stack, oldest first) and the undone ones (redo stack, the most
// recently undone last), aborts, redoes and commits them on the members,
// announces the objects concerned, and tells whether the document changed
// since its last save.
#ifndef ZYLUndoDocument_h
#define ZYLUndoDocument_h

#include "ZYLExtensionAdapter.h"

class ZYLSpecNotification;
class ZYLDocument;

class ZYLUndoDocument : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLUndoDocument();
  ~ZYLUndoDocument() override;

  // ZYLIUndoTransaction.
  int32_t NewTransaction();
  void AbortTransaction(int32_t iId);
  void CommitTransaction(int32_t iId);
  void RedoTransaction(int32_t iId);
  int32_t IsEmptyTransaction(int32_t iId);

  int32_t GetNewID() { return ++_lastId; }
  // Members report the objects they restore or change while they undo or
  // redo; ignored outside an undo or redo.
  void FeedPath(const ZYLBaseUnknown_var& iObject);
  // The newest transaction becomes the save point; the forced dirty state
  // is cleared. The argument is not used.
  void SetSaveTransaction(int32_t iUnused = 0);
  int32_t Dirty();
  void SetDirty(int iFlag) { _dirty = static_cast<uint8_t>(iFlag); }
  int32_t IsLogOn() const { return _logOn; }
  // 1-based position of the transaction in the undo / redo stack (searched
  // from the end); 0 when absent.
  int32_t LocateUndoableTransaction(int32_t iId) const;
  int32_t LocateRedoableTransaction(int32_t iId) const;
  void Dump() {}
  int32_t GetSaveTransaction() const { return _saveTransaction; }

  // The undo manager of a document, or null when it has none.
  static ZYLUndoDocument* GetUndoManager(ZYLBaseUnknown* iDocument);
  // Reads "ZYLDocNotSavedIsDirty" again (it is otherwise read once per
  // process); for tests.
  static void RereadNotSavedIsDirty();

 protected:
  ZYLUndoDocument(const ZYLUndoDocument&);
  ZYLUndoDocument& operator=(const ZYLUndoDocument&) { return *this; }

 private:
  struct Record;
  ZYLDocument* Document() const;
  static void ReleaseRecord(Record* iRecord);
  static void ClearStack(ZYLRawCollPV& ioStack);
  static int32_t IsEmptyRecord(const Record* iRecord);
  static int32_t Locate(const ZYLRawCollPV& iStack, int32_t iId);
  void MoveAndReplay(int32_t iId, bool iRedo);

  int32_t _logOn = 1;
  ZYLSpecNotification* _pendingNotification = nullptr;
  int32_t _saveTransaction = 0;
  int32_t _lastId = 0;
  ZYLRawCollPV _undoStack;
  ZYLRawCollPV _redoStack;
  int32_t _dirty = 0;
};

#endif
