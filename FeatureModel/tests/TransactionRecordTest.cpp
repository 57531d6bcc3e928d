// A transaction as a record: nesting, commit, redo and undo of its records,
// removal of nested transactions; and the lockable trace channel.
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"

#include <string>
#include <vector>

namespace {
// A record that logs what is done with it and when it is freed.
class LoggedRecord final : public ZYLSpecModification {
 public:
  // The log is held by reference, so it must outlive the record. The destructor writes to it too,
  // which makes ownership visible: a "free" entry shows that a transaction let the record go.
  LoggedRecord(std::vector<std::string>& ioLog, const char* iName) : _log(ioLog), _name(iName) {}
  ~LoggedRecord() override { _log.push_back("free " + _name); }
  void Refuse(ZYLListPtrZYLSpecObject*) override { _log.push_back("undo " + _name); }
  void Redo(int, ZYLListPtrZYLSpecObject*) override { _log.push_back("redo " + _name); }
  ZYLUnicodeString Dump() const override { return ZYLUnicodeString(_name.c_str()); }

 private:
  std::vector<std::string>& _log;
  std::string _name;
};
}  // namespace

class TransactionRecord : public ::testing::Test {
 protected:
  // The caller does not delete the record: the transaction it is registered in takes it over, and
  // a nested commit passes it on to the parent.
  LoggedRecord* Record(const char* iName) { return new LoggedRecord(_log, iName); }
  std::vector<std::string> _log;
};

// The transaction remembers whether it is undone, so the second Refuse and the second Redo add no
// entry. Undo runs from the last record to the first, b then a, and redo runs forward. The number
// given to Redo is a limit: transaction 3 ignores Redo(2) and is replayed by Redo(3).
TEST_F(TransactionRecord, UndoOnceRedoOnceInOrder) {
  ZYLSpecTransaction t(3, nullptr, nullptr);
  t.Register(Record("a"));
  t.Register(Record("b"));
  t.Refuse(nullptr);
  t.Refuse(nullptr);
  EXPECT_EQ(_log, (std::vector<std::string>{"undo b", "undo a"}));
  _log.clear();
  t.Redo(2, nullptr);  // lower than its number: nothing
  EXPECT_TRUE(_log.empty());
  t.Redo(3, nullptr);
  t.Redo(3, nullptr);
  EXPECT_EQ(_log, (std::vector<std::string>{"redo a", "redo b"}));
  _log.clear();
}

// IsEmpty does not mean that there are no records. With sub registered first it stays true even
// after a plain record is added behind it, while sub, whose first record is plain, is not empty.
TEST_F(TransactionRecord, OnlyNestedTransactionsLeaveItEmpty) {
  ZYLSpecTransaction t(1, nullptr, nullptr);
  EXPECT_TRUE(t.IsEmpty());
  auto* sub = new ZYLSpecTransaction(2, &t, nullptr);
  t.Register(sub);
  EXPECT_TRUE(t.IsEmpty());
  t.Register(Record("a"));
  EXPECT_TRUE(t.IsEmpty());  // the first record is the nested transaction
  sub->Register(Record("b"));
  EXPECT_FALSE(sub->IsEmpty());
}

// The parent lists p and child; child lists c1, grandChild and c2. The commit takes child out and
// appends its records in their order, which gives p, c1, grandChild, c2. The grandchild's previous
// transaction must change to the parent, or it would still point to child, which is deleted below.
TEST_F(TransactionRecord, NestedCommitAppendsItsRecordsToTheParent) {
  ZYLSpecTransaction parent(1, nullptr, nullptr);
  parent.Register(Record("p"));
  auto* child = new ZYLSpecTransaction(2, &parent, nullptr);
  parent.Register(child);
  auto* grandChild = new ZYLSpecTransaction(3, child, nullptr);
  child->Register(Record("c1"));
  child->Register(grandChild);
  child->Register(Record("c2"));
  // A null entry still counts, so the size of 1 found on the parent shows that created objects
  // move along with the records.
  child->AppendCreatedObject(nullptr);
  child->Commit();
  EXPECT_EQ(grandChild->GetPreviousTransaction(), &parent);
  ASSERT_EQ(parent.GetRecordCount(), 4);
  EXPECT_EQ(Str(parent.GetRecord(1)->Dump()), "p");
  EXPECT_EQ(Str(parent.GetRecord(2)->Dump()), "c1");
  EXPECT_EQ(parent.GetRecord(3), grandChild);
  EXPECT_EQ(Str(parent.GetRecord(4)->Dump()), "c2");
  ASSERT_NE(parent.GetCreatedObjects(), nullptr);
  EXPECT_EQ(parent.GetCreatedObjects()->Size(), 1);
  EXPECT_EQ(child->GetRecordCount(), 0);
  delete child;  // not freed by its commit; owns nothing any more
  EXPECT_EQ(_log, std::vector<std::string>{});
  // The transaction the parent took over is its nested one now.
  ZYLListPtrZYLSpecModification removed;
  // Nested transactions are taken out of the list but not freed: the caller gets them through the
  // list passed in, so grandChild needs its own delete. The plain records p, c1 and c2 stay.
  parent.DeleteSubTransactions(&removed);
  ASSERT_EQ(removed.Size(), 1);
  EXPECT_EQ(removed[1], grandChild);
  EXPECT_EQ(parent.GetRecordCount(), 3);
  delete grandChild;
}

// A top-level commit frees its plain records and lets its nested
// transactions go as top-level ones.
TEST_F(TransactionRecord, TopLevelCommitKeepsNestedTransactions) {
  auto* top = new ZYLSpecTransaction(1, nullptr, nullptr);
  top->Register(Record("a"));
  auto* sub = new ZYLSpecTransaction(2, top, nullptr);
  sub->Register(Record("s"));
  top->Register(sub);
  ZYLListPtrZYLSpecModification detached;
  // The list receives the nested transactions that the commit lets go, and the caller must delete
  // them. Record s is not freed because it belongs to sub, which outlives both the commit and the
  // delete of top.
  top->Commit(&detached);
  EXPECT_EQ(_log, std::vector<std::string>{"free a"});
  EXPECT_EQ(top->GetRecordCount(), 0);
  ASSERT_EQ(detached.Size(), 1);
  EXPECT_EQ(detached[1], sub);
  EXPECT_EQ(sub->GetPreviousTransaction(), nullptr);
  delete top;
  EXPECT_EQ(sub->GetRecordCount(), 1);  // intact
  delete sub;
}

TEST_F(TransactionRecord, DeleteSubTransactionsTakesEveryOneOut) {
  ZYLSpecTransaction t(1, nullptr, nullptr);
  auto* s1 = new ZYLSpecTransaction(2, &t, nullptr);
  auto* s2 = new ZYLSpecTransaction(3, &t, nullptr);
  t.Register(s1);
  t.Register(Record("a"));
  t.Register(s2);
  ZYLListPtrZYLSpecModification removed;
  t.DeleteSubTransactions(&removed);
  ASSERT_EQ(removed.Size(), 2);
  EXPECT_EQ(removed[1], s2);  // from the last to the first
  EXPECT_EQ(removed[2], s1);
  ASSERT_EQ(t.GetRecordCount(), 1);
  EXPECT_EQ(Str(t.GetRecord(1)->Dump()), "a");
  // One registered again, after a branch of another was freed, is found
  // again behind the records before it.
  auto* s3 = new ZYLSpecTransaction(4, &t, nullptr);
  t.Register(s1);
  t.Register(s3);
  // Here t lists a, s1 and s3. The call frees s1, so only s2 and s3 are deleted at the end. After
  // three more records the list is a, s3, b, b, b, and taking s3 out leaves 4.
  t.DeleteBranch(s1);
  for (int i = 0; i < 3; ++i) t.Register(Record("b"));
  removed.RemoveAll();
  t.DeleteSubTransactions(&removed);
  ASSERT_EQ(removed.Size(), 1);
  EXPECT_EQ(removed[1], s3);
  EXPECT_EQ(t.GetRecordCount(), 4);
  delete s2;
  delete s3;
}

TEST_F(TransactionRecord, DeleteBranchFreesTheChildTheTransactionDescendsFrom) {
  ZYLSpecTransaction t(1, nullptr, nullptr);
  auto* child = new ZYLSpecTransaction(2, &t, nullptr);
  t.Register(child);
  auto* grandChild = new ZYLSpecTransaction(3, child, nullptr);
  child->Register(grandChild);
  grandChild->Register(Record("g"));
  t.DeleteBranch(nullptr);
  t.DeleteBranch(&t);
  EXPECT_EQ(t.GetRecordCount(), 1);
  // Going up from grandChild, the ancestor directly under t is child, so child is removed and
  // freed, and grandChild and its record g go with it. Neither pointer may be used afterwards.
  t.DeleteBranch(grandChild);
  EXPECT_EQ(t.GetRecordCount(), 0);
  EXPECT_EQ(_log, std::vector<std::string>{"free g"});

  // A listed transaction without a parent link is found too.
  auto* orphan = new ZYLSpecTransaction(4, nullptr, nullptr);
  t.Register(orphan);
  orphan->Register(Record("o"));
  t.DeleteBranch(orphan);
  EXPECT_EQ(t.GetRecordCount(), 0);
  EXPECT_EQ(_log.back(), "free o");
  // One that is not listed is left alone.
  ZYLSpecTransaction stranger(5, nullptr, nullptr);
  // This one lives on the stack, so it must not be freed by the call.
  t.DeleteBranch(&stranger);
  EXPECT_EQ(stranger.GetRecordCount(), 0);
}

// ---------------------------------------------------------------------------
// Lockable trace channel.
// ---------------------------------------------------------------------------

namespace {
// The part has the same path as the first catalog, so a check by storage name alone would take one
// for the other.
struct Documents {
  Documents()
      : _catalog(ZYLDocument::Create("ZYLCatalog", "/tmp/first.ZYLCatalog")),
        _otherCatalog(ZYLDocument::Create("ZYLCatalog", "/tmp/second.ZYLCatalog")),
        _part(ZYLDocument::Create("ZYLPart", "/tmp/first.ZYLCatalog")) {}
  ~Documents() {
    for (ZYLDocument* d : {_catalog, _otherCatalog, _part})
      if (d) d->Release();
  }
  Documents(const Documents&) = delete;
  Documents& operator=(const Documents&) = delete;
  ZYLDocument* _catalog;
  ZYLDocument* _otherCatalog;
  ZYLDocument* _part;
};
}  // namespace

TEST(SpecTraceChannel, OnlyTheCatalogThatLockedItUnlocksIt) {
  Documents docs;
  ASSERT_TRUE(docs._catalog && docs._otherCatalog && docs._part);
  // The keyword class is needed because a function of the same name, used below to reach a
  // channel, hides the type.
  class ZYLSpecTrace channel("TstLockable", "test channel", 0, "STDERR", 1024);
  // The last field is the state expected after the step. The rows build on each other: the first
  // catalog takes the lock in the third row, and it holds until that same catalog gives it up.
  struct Step {
    ZYLDocument* _document;
    bool _lock;
    unsigned char _locked;
  } steps[] = {
      {docs._part, true, 0},           // not a catalog
      {nullptr, true, 0},              //
      {docs._catalog, true, 1},        //
      {docs._otherCatalog, true, 1},   // already locked
      {docs._otherCatalog, false, 1},  // another catalog
      {docs._part, false, 1},          // same storage name, not a catalog
      {docs._catalog, false, 0},       //
      {docs._catalog, false, 0},       // already unlocked
  };
  int i = 0;
  for (const Step& s : steps) {
    if (s._lock)
      channel.LockForFile(s._document);
    else
      channel.UnLockForFile(s._document);
    EXPECT_EQ(channel.IsLocked(), s._locked) << "step " << i++;
  }
}

TEST(SpecTraceChannel, ChannelsCarryTheirDescriptions) {
  struct Case {
    ZYLSpecChannel _channel;
    const char* _name;
    const char* _description;
  } cases[] = {
      {ZYLSpecChannel::Events, "SpecEvents", "Traces d'evenements du SpecsModeler"},
      {ZYLSpecChannel::Life, "SpecLife", "Traces de creation/destruction du SpecsModeler"},
      {ZYLSpecChannel::Links, "SpecLinks", "Traces de creation/sauvegarde de liens symboliques"},
      {ZYLSpecChannel::Error, "SpecError", "Traces d'erreur"},
      {ZYLSpecChannel::UF, "SpecUF", "Traces specifiques des User Features"},
      {ZYLSpecChannel::Purify, "SpecPurify", "Traces specifiques Purify pour les Features"},
      {ZYLSpecChannel::ChkLnk, "SpecChkLnk", "Traces CheckLinks/SpecsModeler"},
      {ZYLSpecChannel::AddAttr, "SpecAddAttr", "Traces specifiques pour la creation d'attributs"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(ZYLSpecTrace(c._channel).GetName(), c._name);
    EXPECT_STREQ(ZYLSpecTrace(c._channel).GetDescription(), c._description);
  }
  // Both accessors must return the same object, not two channels with equal names, or a lock taken
  // through one would not show in the other.
  EXPECT_EQ(&ZYLSpecTrace(ZYLSpecChannel::AddAttr), static_cast<ZYLTrace*>(&ZYLSpecAddAttributeTrace()));
  EXPECT_EQ(ZYLSpecAddAttributeTrace().IsLocked(), 0);
}
