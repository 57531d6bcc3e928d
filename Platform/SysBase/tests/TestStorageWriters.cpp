// Writers of a compound file on disk: the lock of a writer, commits through
// symbolic and hard links, a root that replaces the file whole, and the
// temporaries of killed commits.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "TestStorageSupport.h"

using namespace stgtest;

namespace {

// A file holding one stream "s" with `data`.
HRESULT WriteOne(const std::string& path, const Bytes& data, uint32_t mode = ZYLStgModeWrite) {
  ZYLStorage* root = nullptr;
  HRESULT hr = ZYLStorage::OpenRootStg(path.c_str(), mode, root);
  if (FAILED(hr)) return hr;
  hr = PutStream(root, "s", data);
  if (SUCCEEDED(hr)) hr = root->Commit();
  root->Close(0);
  return hr;
}

Bytes ReadOne(const std::string& path) {
  ZYLStorage* root = nullptr;
  Bytes data;
  if (SUCCEEDED(ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeRead, root))) {
    (void)GetStream(root, "s", data);
    root->Close(0);
  }
  return data;
}

std::vector<std::string> Temporaries(const std::string& dir) {
  std::vector<std::string> found;
  for (const std::string& name : ListDir(dir))
    if (name.size() > 7 && name.compare(name.size() - 7, 7, ".zyltmp") == 0) found.push_back(name);
  return found;
}

using StorageWriters = StorageTest;

TEST_F(StorageWriters, ASecondWriterIsRefusedAndReadersAreNot) {
  const std::string file = Path("f.zyl");
  ASSERT_EQ(WriteOne(file, Pattern(10, 1)), S_OK);
  ZYLStorage* first = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, first), S_OK);
  ASSERT_EQ(PutStream(first, "s", Pattern(20, 2)), S_OK);

  ZYLStorage* other = nullptr;
  EXPECT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, other), STG_E_LOCKVIOLATION);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite | ZYLStgModeCreate, other), STG_E_LOCKVIOLATION);
  EXPECT_EQ(ReadOne(file), Pattern(10, 1));  // a reader is not stopped

  // The lock follows the file through a commit (which puts a new file in place).
  ASSERT_EQ(first->Commit(), S_OK);
  EXPECT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, other), STG_E_LOCKVIOLATION);
  EXPECT_EQ(ReadOne(file), Pattern(20, 2));
  first->Close(0);

  // Another process is refused the same way.
  int toChild[2], toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ZYLStorage* held = nullptr;
    char c = ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, held) == S_OK ? 'y' : 'n';
    (void)::write(toParent[1], &c, 1);
    (void)::read(toChild[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(toParent[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, other), STG_E_LOCKVIOLATION);
  EXPECT_EQ(ReadOne(file), Pattern(20, 2));
  (void)::write(toChild[1], "x", 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);

  // Once the writers are gone, a new one is let in.
  EXPECT_EQ(WriteOne(file, Pattern(30, 3)), S_OK);
  EXPECT_EQ(ReadOne(file), Pattern(30, 3));
}

TEST_F(StorageWriters, TwoCreatorsOfANewFileDoNotOverwriteEachOther) {
  const std::string file = Path("new.zyl");
  ZYLStorage* a = nullptr;
  ZYLStorage* b = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, a), S_OK);
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, b), S_OK);
  ASSERT_EQ(PutStream(a, "s", Pattern(10, 1)), S_OK);
  ASSERT_EQ(PutStream(b, "s", Pattern(10, 2)), S_OK);
  EXPECT_EQ(a->Commit(), S_OK);
  EXPECT_EQ(b->Commit(), STG_E_LOCKVIOLATION);
  EXPECT_EQ(ReadOne(file), Pattern(10, 1));
  EXPECT_TRUE(Temporaries(_dir).empty());
  a->Close(0);
  b->Close(0);
}

// A child process that, round after round, opens `file` for writing when
// told 'o' (writing its own streams) and commits and closes when told 'c',
// answering 'r' once ready and then the commit's outcome.
struct CreatorProcess {
  pid_t pid = -1;
  int toChild = -1, fromChild = -1;

  bool Start(const std::string& file, char tag) {
    int down[2], up[2];
    if (::pipe(down) != 0) return false;
    if (::pipe(up) != 0) {
      ::close(down[0]);
      ::close(down[1]);
      return false;
    }
    pid = ::fork();
    if (pid == 0) {
      ::close(down[1]);
      ::close(up[0]);
      const std::string small(1, tag), large = std::string(1, tag) + "big";
      ZYLStorage* root = nullptr;
      for (char c; ::read(down[0], &c, 1) == 1;) {
        char answer = 'e';
        if (c == 'o') {
          if (ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root) == S_OK &&
              PutStream(root, small.c_str(), Pattern(100, uint32_t(tag))) == S_OK &&
              PutStream(root, large.c_str(), Pattern(5000, uint32_t(tag))) == S_OK)
            answer = 'r';
        } else if (c == 'c' && root) {
          HRESULT hr = root->Commit();
          answer = hr == S_OK ? 's' : hr == STG_E_LOCKVIOLATION ? 'l' : 'e';
          root->Close(0);
          root = nullptr;
        }
        if (::write(up[1], &answer, 1) != 1) break;
      }
      ::_exit(0);
    }
    ::close(down[0]);
    ::close(up[1]);
    toChild = down[1];
    fromChild = up[0];
    return pid > 0;
  }
  char Tell(char c) const {
    char answer = 0;
    if (::write(toChild, &c, 1) != 1 || ::read(fromChild, &answer, 1) != 1) return 0;
    return answer;
  }
  ~CreatorProcess() {
    if (toChild >= 0) ::close(toChild);
    if (fromChild >= 0) ::close(fromChild);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
  }
};

TEST_F(StorageWriters, TwoProcessesCreatingOneNewFileNeverBothSucceed) {
  // In memory where the system has such a folder: the race is the same, the
  // commits' syncs cost nothing there.
  std::string dir = _dir;
  std::string shm = "/dev/shm/zylstg.XXXXXX";
  if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(shm.data())) dir = shm;
  struct Cleanup {
    std::string dir, own;
    ~Cleanup() {
      std::error_code ec;
      if (dir != own) std::filesystem::remove_all(dir, ec);
    }
  } cleanup{dir, _dir};
  const std::string file = dir + "/new.zyl";
  CreatorProcess a, b;
  ASSERT_TRUE(a.Start(file, 'a'));
  ASSERT_TRUE(b.Start(file, 'b'));
  int winsA = 0, winsB = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    ::unlink(file.c_str());
    // Both open while there is no file yet, then both commit at once.
    ASSERT_EQ(a.Tell('o'), 'r');
    ASSERT_EQ(b.Tell('o'), 'r');
    ASSERT_EQ(::write(a.toChild, "c", 1), 1);
    ASSERT_EQ(::write(b.toChild, "c", 1), 1);
    char ra = 0, rb = 0;
    ASSERT_EQ(::read(a.fromChild, &ra, 1), 1);
    ASSERT_EQ(::read(b.fromChild, &rb, 1), 1);
    ASSERT_TRUE((ra == 's' && rb == 'l') || (ra == 'l' && rb == 's')) << ra << rb;
    winsA += ra == 's';
    winsB += rb == 's';
    // The file holds the winner's streams and nothing of the loser's.
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeRead, root), S_OK);
    ZYLStatStg st;
    std::vector<std::string> names;
    while (root->EnumElements(st, 0) == S_OK) names.push_back(st.name);
    const char w = ra == 's' ? 'a' : 'b';
    EXPECT_EQ(names, (std::vector<std::string>{std::string(1, w), std::string(1, w) + "big"}));
    Bytes data;
    EXPECT_EQ(GetStream(root, (std::string(1, w) + "big").c_str(), data), S_OK);
    EXPECT_TRUE(data == Pattern(5000, uint32_t(w)));
    root->Close(0);
    ASSERT_TRUE(Temporaries(dir).empty());
    if (HasFailure()) break;
  }
  EXPECT_GT(winsA + winsB, 0);
}

TEST_F(StorageWriters, ATemporaryIsPrivateUntilItTakesTheFilesPlace) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct Case {
    const char* what;
    mode_t before;  // 0: no file yet
    mode_t after;
  };
  const Case cases[] = {
      {"private document", 0600, 0600},
      {"shared document", 0664, 0664},
      {"new document", 0, 0666 & ~mask},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = Path("doc.zyl");
    ::unlink(file.c_str());
    if (c.before) {
      ASSERT_EQ(WriteOne(file, Pattern(10, 1)), S_OK);
      ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
    }
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
    // A large stream goes straight into the temporary.
    ASSERT_EQ(PutStream(root, "big", Pattern(64 * 1024, 2)), S_OK);
    const std::vector<std::string> temps = Temporaries(_dir);
    ASSERT_EQ(temps.size(), 1u);
    struct stat st;
    ASSERT_EQ(::stat(Path(temps[0]).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(root->Commit(), S_OK);
    root->Close(0);
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.after);
    EXPECT_TRUE(Temporaries(_dir).empty());
  }
}

TEST_F(StorageWriters, AFileACommitCouldNotReplaceIsNotOpenedForWriting) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of other users";
  // Users other than the one the writer runs as.
  constexpr uid_t kWriter = 65534, kFolderOwner = 1, kFileOwner = 2;
  ASSERT_EQ(::chmod(_dir.c_str(), 0755), 0);
  struct Case {
    const char* what;
    const char* folder;
    mode_t folderMode;
    uid_t fileOwner;
    HRESULT open;  // then a commit succeeds
  };
  const Case cases[] = {
      {"another user's file in a sticky folder", "sticky", 01777, kFileOwner, STG_E_ACCESSDENIED},
      {"the writer's file in a sticky folder", "sticky", 01777, kWriter, S_OK},
      {"another user's file in a shared folder", "shared", 0777, kFileOwner, S_OK},
  };
  std::vector<std::string> files;
  for (const Case& c : cases) {
    const std::string folder = Path(c.folder);
    ::mkdir(folder.c_str(), 0700);
    ASSERT_EQ(::chown(folder.c_str(), kFolderOwner, kFolderOwner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    files.push_back(folder + "/f" + std::to_string(files.size()) + ".zyl");
    ASSERT_EQ(WriteOne(files.back(), Pattern(10, 1)), S_OK);
    ASSERT_EQ(::chown(files.back().c_str(), c.fileOwner, c.fileOwner), 0);
    ASSERT_EQ(::chmod(files.back().c_str(), 0666), 0);
  }
  // The writer, in a process of its own user: one status per case, for the
  // open and then the commit.
  int results[2];
  ASSERT_EQ(::pipe(results), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(kWriter) != 0 || ::setuid(kWriter) != 0) ::_exit(1);
    for (const std::string& file : files) {
      HRESULT status[2] = {E_FAIL, E_FAIL};
      ZYLStorage* root = nullptr;
      status[0] = ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root);
      if (root) {
        status[1] = PutStream(root, "s", Pattern(20, 2));
        if (status[1] == S_OK) status[1] = root->Commit();
        root->Close(0);
      }
      if (::write(results[1], status, sizeof status) != sizeof status) ::_exit(1);
    }
    ::_exit(0);
  }
  ::close(results[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    HRESULT got[2] = {E_FAIL, E_FAIL};
    ASSERT_EQ(::read(results[0], got, sizeof got), ssize_t(sizeof got));
    EXPECT_EQ(got[0], cases[i].open);
    if (got[0] == S_OK) {
      EXPECT_EQ(got[1], S_OK);
    }
    EXPECT_EQ(ReadOne(files[i]), got[0] == S_OK ? Pattern(20, 2) : Pattern(10, 1));
  }
  ::close(results[0]);
}

TEST_F(StorageWriters, ACreatingRootReplacesTheFileWholeAtCommit) {
  const std::string file = Path("f.zyl");
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  ASSERT_EQ(PutStream(root, "old", Pattern(5000, 1)), S_OK);
  ASSERT_EQ(PutStream(root, "s", Pattern(10, 1)), S_OK);
  ASSERT_EQ(root->Commit(), S_OK);
  root->Close(0);
  const Bytes before = ReadFile(file);

  // Nothing of the old content is seen, and a root closed without a commit
  // leaves the file as it was.
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite | ZYLStgModeCreate, root), S_OK);
  ZYLStatStg st;
  EXPECT_EQ(root->EnumElements(st, 0), ZYLStgEnumEnd);
  root->Close(0);
  EXPECT_EQ(ReadFile(file), before);

  EXPECT_EQ(WriteOne(file, Pattern(7, 2), ZYLStgModeWrite | ZYLStgModeCreate), S_OK);
  std::string dump;
  ASSERT_EQ(ReadEverything(file, &dump), S_OK);
  EXPECT_EQ(dump.find("/old"), std::string::npos) << dump;
  EXPECT_EQ(ReadOne(file), Pattern(7, 2));
}

TEST_F(StorageWriters, CommitThroughASymbolicLinkReplacesItsTarget) {
  ASSERT_EQ(::mkdir(Path("real").c_str(), 0755), 0);
  const std::string target = Path("real/doc.zyl");
  const std::string link = Path("doc.zyl");
  ASSERT_EQ(WriteOne(target, Pattern(10, 1)), S_OK);
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(::symlink("real/doc.zyl", link.c_str()), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
  }

  ASSERT_EQ(WriteOne(link, Pattern(20, 2)), S_OK);
  struct stat st;
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  EXPECT_EQ(ReadOne(target), Pattern(20, 2));
  EXPECT_EQ(ReadOne(link), Pattern(20, 2));
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
  }
  EXPECT_TRUE(Temporaries(_dir).empty());
  EXPECT_TRUE(Temporaries(Path("real")).empty());

  // A second writer through the other name is refused: both lead to one file.
  ZYLStorage* a = nullptr;
  ZYLStorage* b = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(link.c_str(), ZYLStgModeWrite, a), S_OK);
  EXPECT_EQ(ZYLStorage::OpenRootStg(target.c_str(), ZYLStgModeWrite, b), STG_E_LOCKVIOLATION);
  a->Close(0);
}

TEST_F(StorageWriters, CommitThroughAHardLinkLeavesTheOtherNamesOnTheOldContent) {
  // What the README states: a commit puts a new file under the name it was
  // opened with; another hard link keeps the previous content, whole.
  const std::string file = Path("a.zyl");
  const std::string other = Path("b.zyl");
  ASSERT_EQ(WriteOne(file, Pattern(10, 1)), S_OK);
  ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
  ASSERT_EQ(WriteOne(file, Pattern(20, 2)), S_OK);
  EXPECT_EQ(ReadOne(file), Pattern(20, 2));
  EXPECT_EQ(ReadOne(other), Pattern(10, 1));
}

TEST_F(StorageWriters, TemporariesOfGoneWritersAreRemovedByTheNextWriter) {
  const std::string file = Path("f.zyl");
  ASSERT_EQ(WriteOne(file, Pattern(10, 1)), S_OK);
  pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  int status = 0;
  ASSERT_EQ(::waitpid(gone, &status, 0), gone);
  struct Case {
    std::string name;
    bool removed;
  };
  const std::vector<Case> cases = {
      {".f.zyl." + std::to_string(gone) + ".0123456789abcdef.zyltmp", true},
      {".f.zyl.1.0123456789abcdef.zyltmp", false},  // a live process
      {".f.zyl." + std::to_string(::getpid()) + ".0123456789abcdef.zyltmp", false},
      {".g.zyl." + std::to_string(gone) + ".0123456789abcdef.zyltmp", false},  // another file's
      {".f.zyl." + std::to_string(gone) + ".0123456789abcdeg.zyltmp", false},  // not a temporary name
      {".f.zyl." + std::to_string(gone) + ".zyltmp", false},
  };
  for (const Case& c : cases) WriteFile(Path(c.name), Bytes(100, 1));
  EXPECT_EQ(ReadOne(file), Pattern(10, 1));  // a reader removes nothing
  for (const Case& c : cases) EXPECT_TRUE(std::filesystem::exists(Path(c.name))) << c.name;
  ZYLStorage* root = nullptr;
  ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(Path(c.name)), !c.removed) << c.name;
  root->Close(0);
}

TEST_F(StorageWriters, ACommitKilledAtARandomPointLeavesAWholeFile) {
  const std::string file = Path("f.zyl");
  const Bytes oldData = Pattern(3000, 1);
  const Bytes newData = Pattern(6 << 20, 2);
  // The child writes its stream, tells the parent that its commit starts,
  // then commits.
  int ready[2] = {-1, -1};
  auto commitInChild = [&]() -> pid_t {
    if (::pipe(ready) != 0) return -1;
    pid_t child = ::fork();
    if (child == 0) {
      ZYLStorage* root = nullptr;
      bool ok = ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root) == S_OK &&
                PutStream(root, "s", newData) == S_OK;
      (void)::write(ready[1], "x", 1);
      ::_exit(ok && root->Commit() == S_OK ? 0 : 1);
    }
    char c = 0;
    if (child < 0 || ::read(ready[0], &c, 1) != 1) child = -1;
    ::close(ready[0]);
    ::close(ready[1]);
    return child;
  };
  // How long a commit takes here, to aim the kills within it.
  ASSERT_EQ(WriteOne(file, oldData), S_OK);
  pid_t child = commitInChild();
  ASSERT_GT(child, 0);
  auto start = std::chrono::steady_clock::now();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto commit = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_EQ(ReadOne(file), newData);

  std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
  int left = 0;
  for (int round = 0; round < 20 && left < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(WriteOne(file, oldData), S_OK);
    child = commitInChild();
    ASSERT_GT(child, 0);
    ::usleep(static_cast<useconds_t>(random() % static_cast<uint64_t>(commit.count() + 1)));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The file is the old one or the new one, never a mixture.
    Bytes data = ReadOne(file);
    EXPECT_TRUE(data == oldData || data == newData) << data.size();
    // The next writer clears what the killed one left.
    left += static_cast<int>(Temporaries(_dir).size());
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(file.c_str(), ZYLStgModeWrite, root), S_OK);
    EXPECT_TRUE(Temporaries(_dir).empty());
    root->Close(0);
  }
  // The kills are aimed within the commit: some of them must have caught
  // it with its temporary on disk, else the removal was never put to work.
  EXPECT_GT(left, 0);
}

}  // namespace
