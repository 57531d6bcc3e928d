// The undo manager of documents over fake undo members (containers that
// record a change per transaction when told to).
#include "SessionFixture.h"
#include "ZYLDictionary.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLEnv.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLIUnloadInterfaces.h"
#include "ZYLUndoDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// One log is shared by all the fake members, so the order of entries shows the order of calls
// across members and documents. The static outlives a test, which is why SetUp clears it.
std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}
}  // namespace

// An undo member: numbers its own transactions from 100 and records a
// change in the current one when Change() is called (only while the
// document's log is on).
class FakeUndoMember : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  FakeUndoMember() = default;
  explicit FakeUndoMember(std::string iName) : _name(std::move(iName)) {}
  void Change(ZYLUndoDocument* iManager) {
    // With a null manager the change is recorded without asking whether the log is on.
    if (!iManager || iManager->IsLogOn()) _changed.push_back(_current);
  }
  // The increment comes first, so a member's first transaction is 101, not 100. These numbers are
  // the member's own and are separate from the identifiers the manager returns.
  int32_t NewTransaction() { return ++_current; }
  void AbortTransaction(int32_t iId) { CallLog().push_back("abort " + _name + " " + std::to_string(iId)); }
  void RedoTransaction(int32_t iId) { CallLog().push_back("redo " + _name + " " + std::to_string(iId)); }
  void CommitTransaction(int32_t iId) { CallLog().push_back("commit " + _name + " " + std::to_string(iId)); }
  // An identifier that never had a change recorded, even one never handed out, counts as empty.
  // Several changes in one transaction leave duplicates in the list, which do no harm here.
  int32_t IsEmptyTransaction(int32_t iId) {
    for (int32_t id : _changed)
      if (id == iId) return 0;
    return 1;
  }

 private:
  std::string _name;
  int32_t _current = 100;
  std::vector<int32_t> _changed;
};
ZYLImplementClass(FakeUndoMember, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerTests");
ZYLBindInterface(ZYLIUndoTransaction, FakeUndoMember);

class UndoDocument : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    CallLog().clear();
    _document = ZYLDocument::Create("ZYLPart", PathOf("u.ZYLPart").c_str());
    ASSERT_NE(_document, nullptr);
    _a = new FakeUndoMember("a");
    _b = new FakeUndoMember("b");
    // The order of these two calls is the order in which the expected logs list the members: a
    // before b, for abort, redo and commit alike.
    _document->AddContainerForUndo(_a);
    _document->AddContainerForUndo(_b);
    _undo = ZYLUndoDocument::GetUndoManager(_document);
    ASSERT_NE(_undo, nullptr);
  }
  void TearDown() override {
    _a->Release();
    _b->Release();
    SessionFixture::TearDown();
  }
  // A transaction in which member a records a change (or nothing).
  int32_t Transaction(bool iChange) {
    // The new transaction must be opened before the change, because Change() records under the
    // member's current number.
    int32_t id = _undo->NewTransaction();
    if (iChange) _a->Change(_undo);
    return id;
  }

  ZYLDocument* _document = nullptr;
  FakeUndoMember* _a = nullptr;
  FakeUndoMember* _b = nullptr;
  ZYLUndoDocument* _undo = nullptr;
};

TEST_F(UndoDocument, AbortOfTheSecondOfThreeThenRedoInOrder) {
  // Declarators are initialized from left to right, so t1, t2 and t3 are opened in that order and
  // both members number them 101, 102 and 103.
  int32_t t1 = Transaction(true), t2 = Transaction(true), t3 = Transaction(true);
  ASSERT_EQ(t2, t1 + 1);
  ASSERT_EQ(t3, t1 + 2);
  // Aborting t2 also takes back the later t3. Transactions are undone newest first, but within
  // each one the members keep their order, a then b.
  _undo->AbortTransaction(t2);
  // The third's members are undone before the second's; both records move.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"abort a 103", "abort b 103", "abort a 102", "abort b 102"}));
  // The Locate calls answer a position counted from 1, and 0 when the transaction is not in that
  // stack. The redo stack lists transactions in the order they were undone: t3 at 1, t2 at 2.
  EXPECT_EQ(_undo->LocateUndoableTransaction(t1), 1);
  EXPECT_EQ(_undo->LocateUndoableTransaction(t2), 0);
  EXPECT_EQ(_undo->LocateRedoableTransaction(t3), 1);
  EXPECT_EQ(_undo->LocateRedoableTransaction(t2), 2);
  EXPECT_EQ(_undo->IsLogOn(), 1);

  CallLog().clear();
  // t2 was undone last, so it is redone first and alone; t3 keeps position 1 in the redo stack.
  _undo->RedoTransaction(t2);
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"redo a 102", "redo b 102"}));
  EXPECT_EQ(_undo->LocateUndoableTransaction(t2), 2);
  EXPECT_EQ(_undo->LocateRedoableTransaction(t3), 1);
  CallLog().clear();
  _undo->RedoTransaction(t3);
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"redo a 103", "redo b 103"}));
  EXPECT_EQ(_undo->LocateUndoableTransaction(t3), 3);
}

TEST_F(UndoDocument, UnknownIdentifiersDoNothing) {
  Transaction(true);
  _undo->AbortTransaction(42);
  _undo->RedoTransaction(42);
  _undo->CommitTransaction(42);
  // The fake logs only abort, redo and commit, so an empty log shows that none of the three calls
  // reached a member.
  EXPECT_TRUE(CallLog().empty());
  EXPECT_EQ(_undo->IsEmptyTransaction(42), 1);
}

TEST_F(UndoDocument, RedoStackClearedOnlyAfterARecordingTransaction) {
  int32_t t1 = Transaction(true);
  _undo->AbortTransaction(t1);
  Transaction(false);  // empty: inspected by the next one, nothing cleared
  Transaction(false);
  EXPECT_EQ(_undo->LocateRedoableTransaction(t1), 1);
  Transaction(true);
  Transaction(false);  // inspects the one that recorded: redo stack goes
  EXPECT_EQ(_undo->LocateRedoableTransaction(t1), 0);
}

TEST_F(UndoDocument, CommitMovesTheSavePoint) {
  int32_t t1 = Transaction(true);
  // Passing 0 makes the newest transaction the save point: t1 here, t3 further down.
  _undo->SetSaveTransaction(0);
  EXPECT_EQ(_undo->GetSaveTransaction(), t1);
  _undo->CommitTransaction(t1);  // the first: save point becomes 0
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"commit a 101", "commit b 101"}));
  EXPECT_EQ(_undo->GetSaveTransaction(), 0);
  EXPECT_EQ(_undo->LocateUndoableTransaction(t1), 0);

  // Now the saved transaction has another before it, so committing t3 moves the save point back to
  // t2 instead of to 0.
  int32_t t2 = Transaction(true), t3 = Transaction(true);
  _undo->SetSaveTransaction(0);
  EXPECT_EQ(_undo->GetSaveTransaction(), t3);
  _undo->CommitTransaction(t3);  // save point moves to the one before
  EXPECT_EQ(_undo->GetSaveTransaction(), t2);
}

// The dirty rule after save, change, abort and redo.
TEST_F(UndoDocument, DirtyRuleTable) {
  struct Step {
    const char* what;
    int dirty;
  };
  // Keeps the identifier of the recorded change, so that each later abort and redo acts on that
  // same transaction; the empty one does not replace it.
  int32_t t = 0;
  // The steps run in order on one document, so each expectation depends on the rows above it. The
  // first abort returns to the saved state and is clean. After the later saves the change itself
  // is part of the saved state, so aborting it makes the document dirty and redoing it makes it
  // clean again. The save after "forced" also clears the dirty mark set by hand.
  const std::vector<Step> steps = {{"start", 0}, {"save", 0},  {"change", 1}, {"abort", 0},
                                   {"redo", 1},  {"save", 0},  {"empty", 0},  {"forced", 1},
                                   {"save", 0},  {"abort", 1}, {"redo", 0}};
  // "start" matches no branch, so that row only checks the untouched document.
  for (const Step& step : steps) {
    std::string what = step.what;
    if (what == "save") {
      _undo->SetSaveTransaction(0);
    } else if (what == "change") {
      t = Transaction(true);
    } else if (what == "empty") {
      Transaction(false);
    } else if (what == "abort") {
      _undo->AbortTransaction(t);
    } else if (what == "redo") {
      _undo->RedoTransaction(t);
    } else if (what == "forced") {
      _document->SetDirty(1);
    }
    EXPECT_EQ(_document->Dirty(), step.dirty) << "after " << what;
  }
}

TEST_F(UndoDocument, NotSavedIsDirtySwitch) {
  EXPECT_EQ(_document->Dirty(), 0);
  ASSERT_EQ(ZYLPutEnv("ZYLDocNotSavedIsDirty=1"), 0);
  // The variable is set first and then reread, so the manager picks up the new value.
  ZYLUndoDocument::RereadNotSavedIsDirty();
  EXPECT_EQ(_document->Dirty(), 1);  // never saved
  _document->SetSaveFlag(1);
  EXPECT_EQ(_document->Dirty(), 0);
  ::unsetenv("ZYLDocNotSavedIsDirty");
  // Rereading after the variable is removed keeps the switch from staying on for tests that expect
  // a new document to be clean.
  ZYLUndoDocument::RereadNotSavedIsDirty();
}

TEST_F(UndoDocument, PartnerDocumentsTakePartInTransactions) {
  ZYLDocument* other = ZYLDocument::Create("ZYLPart", PathOf("v.ZYLPart").c_str());
  auto* c = new FakeUndoMember("c");
  other->AddContainerForUndo(c);
  // The partner has to be added before the transaction is opened, so that c numbers it too, as
  // 101.
  _document->AddDocForUndo(other);
  int32_t t1 = _undo->NewTransaction();
  c->Change(ZYLUndoDocument::GetUndoManager(other));
  // Neither a nor b has recorded anything, so only the partner's member can make this transaction
  // non-empty.
  EXPECT_EQ(_undo->IsEmptyTransaction(t1), 0);
  _undo->AbortTransaction(t1);
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"abort a 101", "abort b 101", "abort c 101"}));
  _document->RemoveDocForUndo(other);
  c->Release();
}

// A root container that counts its unloads.
class FakeUnloadRoot : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char*) { return new _SEQUENCE_ZYLBaseUnknown_ptr; }
  HRESULT ListMembersHere(const char*, _SEQUENCE_ZYLBaseUnknown_ptr&) { return S_OK; }
  // The first call answers 7 and later ones 8, so a caller that gets 7 has received the result of
  // the first unload.
  HRESULT Unload() { return ++_unloads == 1 ? 7 : 8; }
  int _unloads = 0;
};
ZYLImplementClass(FakeUnloadRoot, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerTests");
ZYLBindInterface(ZYLIContainer, FakeUnloadRoot);
ZYLBindInterface(ZYLIUnload, FakeUnloadRoot);

TEST_F(UndoDocument, UnloadUnloadsTheRootContainerAndClosesTheDocument) {
  ZYLDocument* other = ZYLDocument::Create("ZYLPart", PathOf("w.ZYLPart").c_str());
  auto* root = new FakeUnloadRoot;
  other->AddContainerToDocument(root);
  // The extra reference keeps the object alive through Unload(), so that IsNull() can still be
  // asked afterwards. It is given back below, once the interface pointer has been dropped.
  other->AddRef();
  ZYLIUnload_var unload(other);
  ASSERT_TRUE(unload);
  EXPECT_EQ(unload->Unload(), 7);
  EXPECT_EQ(root->_unloads, 1);
  EXPECT_TRUE(other->IsNull());
  unload = NULL_var;
  other->Release();
  root->Release();
}

// A successful save through the document services is the new save point.
TEST_F(UndoDocument, SaveThroughTheServicesCleansTheDocument) {
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLStoredPart", document), S_OK);
  auto* member = new FakeUndoMember("s");
  document->AddContainerForUndo(member);
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  undo->NewTransaction();
  member->Change(undo);
  EXPECT_EQ(document->Dirty(), 1);
  // The test never sets the save point itself; the clean state that follows has to come from
  // SaveAs.
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, PathOf("s.ZYLStoredPart").c_str(), "", 0), S_OK);
  EXPECT_EQ(document->Dirty(), 0);
  // A change recorded after the save makes the document dirty again.
  undo->NewTransaction();
  member->Change(undo);
  EXPECT_EQ(document->Dirty(), 1);
  member->Release();
}
