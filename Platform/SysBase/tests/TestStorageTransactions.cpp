// Commit and abandon, and failures injected at open, create, write and commit:
// whatever happens, the file as last committed stays as it was.
#include <sys/stat.h>

#include "TestStorageSupport.h"

using namespace stgtest;

namespace {

// Each test starts from the same committed file on disk and opens its own root on it. `_before`
// holds that file's bytes, the yardstick for every check that nothing was written.
class StorageTransactions : public StorageTest {
 protected:
  // A committed file with a document storage and two streams.
  void SetUp() override {
    // Has to come first: the base makes `_dir`, which Path() builds on, and clears faults left
    // armed by an earlier test.
    StorageTest::SetUp();
    _file = Path("doc.zyl");
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(_file.c_str(), ZYLStgModeWrite, root), S_OK);
    ZYLStorage* doc = nullptr;
    ASSERT_EQ(root->OpenStorage("ZYLMO1", ZYLStgModeWrite, doc), S_OK);
    // The escape ends at the 'Z', which is no hex digit, so the name is the byte 3 followed by the
    // text.
    ASSERT_EQ(PutStream(doc, "\x03ZYLStorageProperty", Pattern(60, 1)), S_OK);
    ASSERT_EQ(PutStream(doc, "data", Pattern(20000, 2)), S_OK);
    doc->Close(0);
    ASSERT_EQ(root->Commit(), S_OK);
    root->Close(0);
    // Read only once the root is closed. ReadFile gives an empty result for a missing file, and
    // two empty results would compare equal, hence the check below.
    _before = ReadFile(_file);
    ASSERT_FALSE(_before.empty());
  }

  // Changes of every kind, left pending.
  void ChangeEverything(ZYLStorage* root) {
    // Shrinks "data" from 20000 bytes to 30, adds the stream "more" and adds an empty storage. The
    // root stays open and uncommitted; the caller decides between Commit and Close.
    ZYLStorage* doc = nullptr;
    ASSERT_EQ(root->OpenStorage("ZYLMO1", ZYLStgModeWrite, doc), S_OK);
    ASSERT_EQ(PutStream(doc, "data", Pattern(30, 3)), S_OK);
    ASSERT_EQ(PutStream(doc, "more", Pattern(9000, 4)), S_OK);
    ZYLStorage* sub = nullptr;
    ASSERT_EQ(doc->OpenStorage("new", ZYLStgModeWrite, sub), S_OK);
    sub->Close(0);
    doc->Close(0);
  }

  // Call this after the root is closed: a writer with pending changes may still have its temporary
  // in the folder, and the listing allows "doc.zyl" alone.
  void ExpectUntouched() {
    EXPECT_TRUE(ReadFile(_file) == _before);
    EXPECT_EQ(ListDir(_dir), std::vector<std::string>{"doc.zyl"});  // no temporary file left
  }

  std::string _file;
  Bytes _before;
};

TEST_F(StorageTransactions, CloseWithoutCommitLeavesTheFileByteIdentical) {
  // Without a Commit, either argument of Close must drop the changes. The second pass also needs
  // the first to have given up its writer's lock.
  for (int abandon : {1, 0}) {
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(_file.c_str(), ZYLStgModeWrite, root), S_OK);
    ChangeEverything(root);
    root->Close(abandon);
    ExpectUntouched();
  }
  std::string dump;
  ASSERT_EQ(ReadEverything(_file, &dump), S_OK);
  // "more" exists only in the pending changes, so its name in the dump would mean they reached the
  // file.
  EXPECT_EQ(dump.find("more"), std::string::npos);
}

TEST_F(StorageTransactions, AFailedCommitKeepsTheOldFileAndThePendingChanges) {
  for (HRESULT status : {STG_E_MEDIUMFULL, STG_E_ACCESSDENIED}) {
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(_file.c_str(), ZYLStgModeWrite, root), S_OK);
    ChangeEverything(root);
    ZYLStorageFaults::Inject(ZYLStorageFaults::Commit, status);
    EXPECT_EQ(root->Commit(), status);
    // The large stream written stays in the temporary for another try
    // until the root is closed; the file itself is untouched.
    EXPECT_TRUE(ReadFile(_file) == _before);
    // Closing is what removes the temporary, so the folder can be checked only after it.
    root->Close(1);
    ExpectUntouched();
  }
  // The changes survive a failed commit: the next one writes them.
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(_file.c_str(), ZYLStgModeWrite, root), S_OK);
  ChangeEverything(root);
  ZYLStorageFaults::Inject(ZYLStorageFaults::Commit, STG_E_MEDIUMFULL);
  EXPECT_EQ(root->Commit(), STG_E_MEDIUMFULL);
  // Same root and no Reset in between: the injected fault was used up by the first Commit.
  EXPECT_EQ(root->Commit(), S_OK);
  root->Close(0);
  ZYLStorage* doc = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(_file.c_str(), ZYLStgModeRead, root), S_OK);
  ASSERT_EQ(root->OpenStorage("ZYLMO1", ZYLStgModeRead, doc), S_OK);
  Bytes data;
  ASSERT_EQ(GetStream(doc, "more", data), S_OK);
  EXPECT_EQ(data, Pattern(9000, 4));
  ASSERT_EQ(GetStream(doc, "data", data), S_OK);
  // The committed "data" was 20000 bytes of seed 2, so 30 bytes of seed 3 can only come from the
  // retried commit.
  EXPECT_EQ(data, Pattern(30, 3));
  doc->Close(0);
  root->Close(0);
}

TEST_F(StorageTransactions, ACommitThatCannotCreateItsFileChangesNothing) {
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(_file.c_str(), ZYLStgModeWrite, root), S_OK);
  ChangeEverything(root);
  // The folder vanishes under the open file: the new file cannot be made.
  const std::string moved = _dir + ".moved";
  // No fault is injected here; the error comes from the path that no longer resolves. The folder
  // must be back under its name before the root is closed, as the check and TearDown both look in
  // `_dir`.
  ASSERT_EQ(::rename(_dir.c_str(), moved.c_str()), 0);
  EXPECT_EQ(root->Commit(), STG_E_PATHNOTFOUND);
  ASSERT_EQ(::rename(moved.c_str(), _dir.c_str()), 0);
  root->Close(1);
  ExpectUntouched();
}

TEST_F(StorageTransactions, AReadOnlyRootNeverWrites) {
  struct stat before, after;
  ASSERT_EQ(::stat(_file.c_str(), &before), 0);
  std::string dump;
  ASSERT_EQ(ReadEverything(_file, &dump), S_OK);
  ASSERT_EQ(::stat(_file.c_str(), &after), 0);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  // A commit puts a new file under the name, so even a rewrite with equal bytes would show as
  // another inode.
  EXPECT_EQ(before.st_ino, after.st_ino);
  ExpectUntouched();
}

TEST_F(StorageTransactions, CommitKeepsTheFilePermissions) {
  // A mode that neither a temporary's 0600 nor the 0644 of a new file under the common umask 022
  // would match by chance.
  ASSERT_EQ(::chmod(_file.c_str(), 0640), 0);
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(_file.c_str(), ZYLStgModeWrite, root), S_OK);
  ChangeEverything(root);
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);
  struct stat st;
  ASSERT_EQ(::stat(_file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// One row per place a failure can be injected; each is tried with every status.
struct FaultCase {
  const char* what;
  ZYLStorageFaults::Operation op;
  // Runs the step that must fail with the injected status; the root it gets
  // is open for writing on the committed file (or null for root steps).
  HRESULT (*step)(const std::string& file, ZYLStorage* root);
};

const FaultCase kFaultCases[] = {
    {"open root", ZYLStorageFaults::Open,
     [](const std::string& file, ZYLStorage*) {
       ZYLStorage* r = nullptr;
       HRESULT hr = ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, r);
       // A root handed out despite the failure becomes E_UNEXPECTED, which is none of the injected
       // statuses, so the row fails. The rows below do the same.
       return r ? E_UNEXPECTED : hr;
     }},
    {"create root", ZYLStorageFaults::Create,
     [](const std::string& file, ZYLStorage*) {
       ZYLStorage* r = nullptr;
       // No file has this name yet, so the open counts as a Create. A file left behind would show
       // up in ExpectUntouched.
       HRESULT hr = ZYLStorage::OpenRootStg((file + ".new").c_str(), ZYLStgModeWrite, r);
       return r ? E_UNEXPECTED : hr;
     }},
    {"open storage", ZYLStorageFaults::Open,
     [](const std::string&, ZYLStorage* root) {
       ZYLStorage* s = nullptr;
       HRESULT hr = root->OpenStorage("ZYLMO1", ZYLStgModeWrite, s);
       return s ? E_UNEXPECTED : hr;
     }},
    {"create storage", ZYLStorageFaults::Create,
     [](const std::string&, ZYLStorage* root) {
       ZYLStorage* s = nullptr;
       // The same call as in the row above, but "fresh" is not in the file, which makes it a
       // Create instead of an Open.
       HRESULT hr = root->OpenStorage("fresh", ZYLStgModeWrite, s);
       return s ? E_UNEXPECTED : hr;
     }},
    {"create stream", ZYLStorageFaults::Create,
     [](const std::string&, ZYLStorage* root) {
       ZYLStream* s = nullptr;
       HRESULT hr = root->CreateStream("fresh", s);
       return s ? E_UNEXPECTED : hr;
     }},
    {"write", ZYLStorageFaults::Write,
     [](const std::string&, ZYLStorage* root) { return PutStream(root, "fresh", Pattern(100, 1)); }},
    {"set size", ZYLStorageFaults::Write,
     [](const std::string&, ZYLStorage* root) {
       ZYLStream* s = nullptr;
       HRESULT hr = root->CreateStream("fresh", s);
       // The fault is armed for Write, so a failure to create the stream must not pass for the
       // expected one.
       if (FAILED(hr)) return E_UNEXPECTED;
       hr = s->SetSize(10);
       s->Close();
       return hr;
     }},
    {"commit", ZYLStorageFaults::Commit,
     [](const std::string&, ZYLStorage* root) {
       HRESULT hr = PutStream(root, "fresh", Pattern(100, 1));
       return FAILED(hr) ? E_UNEXPECTED : root->Commit();
     }},
};

TEST_F(StorageTransactions, EveryInjectedFailureIsReportedAndLosesNothing) {
  for (const FaultCase& c : kFaultCases) {
    for (HRESULT status : {STG_E_ACCESSDENIED, STG_E_INVALIDNAME, STG_E_MEDIUMFULL}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(status));
      ZYLStorage* root = nullptr;
      ASSERT_EQ(ZYLStorage::OpenRootStg(_file.c_str(), ZYLStgModeWrite, root), S_OK);
      // Armed only after the root is open, else the Open rows would hit this test's own
      // OpenRootStg instead of the step.
      ZYLStorageFaults::Inject(c.op, status);
      EXPECT_EQ(c.step(_file, root), status);
      // Disarms a fault the step never reached, so it cannot fire in Close or in the next round.
      ZYLStorageFaults::Reset();
      root->Close(1);
      ExpectUntouched();
    }
  }
}

TEST_F(StorageTransactions, CountdownLetsCallsPassBeforeTheOneThatFails) {
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(_file.c_str(), ZYLStgModeWrite, root), S_OK);
  ZYLStream* s = nullptr;
  ASSERT_EQ(root->CreateStream("s", s), S_OK);
  // With a countdown of 2, "ab" and "cd" pass and "ef", the third write, fails.
  ZYLStorageFaults::Inject(ZYLStorageFaults::Write, STG_E_MEDIUMFULL, 2);
  uint32_t done = 0;
  EXPECT_EQ(s->Write("ab", 2, &done), S_OK);
  EXPECT_EQ(s->Write("cd", 2, &done), S_OK);
  EXPECT_EQ(s->Write("ef", 2, &done), STG_E_MEDIUMFULL);
  // The write before left 2 here, so the failing call itself must set the count to zero.
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(s->Write("gh", 2, &done), S_OK);  // the fault fires once
  ZYLStatStg st;
  ASSERT_EQ(s->Stat(st, 0), S_OK);
  // "ab", "cd" and "gh" make 6 bytes. Had the failed write moved the position, "gh" would end at
  // 8.
  EXPECT_EQ(st.size, 6u);
  s->Close();
  root->Close(1);
}

}  // namespace
