#include "ZYLFileReplace.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ZYLFileBytes.h"

namespace {

constexpr int kMaxLinks = 40;
constexpr size_t kMaxBaseInTemp = 200;
constexpr int kHexDigits = 16;
const char kTempSuffix[] = ".zyltmp";
// A temporary is its writer's alone until it takes the target's place.
constexpr mode_t kPrivateMode = 0600;
// What a new file is created with, before the process's umask.
constexpr mode_t kNewFileMode = 0666;

// Built by appending: GCC 12 warns (-Wrestrict, wrongly) on a literal
// concatenated in front of a string.
std::string TempStem(const std::string& base) {
  std::string stem(1, '.');
  stem.append(base, 0, kMaxBaseInTemp);
  stem += '.';
  return stem;
}

// The process id of a temporary name of `stem`, or 0 when the name is not one.
pid_t PidOfTemp(const std::string& name, const std::string& stem) {
  const size_t suffix = sizeof kTempSuffix - 1;
  if (name.size() <= stem.size() + kHexDigits + 2 + suffix || name.compare(0, stem.size(), stem) != 0 ||
      name.compare(name.size() - suffix, suffix, kTempSuffix) != 0)
    return 0;
  const size_t end = name.size() - suffix - kHexDigits - 1;  // the dot before the hex digits
  if (name[end] != '.') return 0;
  long long pid = 0;
  for (size_t i = stem.size(); i < end; ++i) {
    if (name[i] < '0' || name[i] > '9' || pid > 1000000000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  for (size_t i = end + 1; i < end + 1 + kHexDigits; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return 0;
  return static_cast<pid_t>(pid);
}

// The process's umask, read without changing it (the umask call would, for
// a moment, for every thread).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) != 0) continue;
    mode_t mask = 0;
    for (char c : line.substr(6))
      if (c >= '0' && c <= '7') mask = static_cast<mode_t>(mask * 8 + static_cast<mode_t>(c - '0'));
    return mask & 0777;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Puts `temp` at `target` when no file is there, in one step: a file that
// appeared meanwhile is never replaced (STG_E_LOCKVIOLATION).
HRESULT RenameIfAbsent(const std::string& temp, const std::string& target) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return S_OK;
  if (errno == EEXIST) return STG_E_LOCKVIOLATION;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return ZYLStorageStatusOfErrno(errno, true);
#endif
  // A file system without that rename: a hard link is made only where no
  // name is, then the temporary's name goes.
  if (::link(temp.c_str(), target.c_str()) == 0) {
    (void)::unlink(temp.c_str());
    return S_OK;
  }
  if (errno == EEXIST) return STG_E_LOCKVIOLATION;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EXDEV)
    return ZYLStorageStatusOfErrno(errno, true);
  // Neither: the writer goes on unguarded, as on a file system without locks.
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0) return STG_E_LOCKVIOLATION;
  if (::rename(temp.c_str(), target.c_str()) != 0) return ZYLStorageStatusOfErrno(errno, true);
  return S_OK;
}

// Whether the process may act on files of any owner (CAP_FOWNER), as the
// system tells; when it does not tell, the superuser is taken to.
bool MayActAsAnyOwner() {
  constexpr unsigned kCapFowner = 3;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("CapEff:", 0) != 0) continue;
    const unsigned long long caps = std::strtoull(line.c_str() + 7, nullptr, 16);
    return (caps >> kCapFowner) & 1;
  }
  return ::geteuid() == 0;
}

}  // namespace

bool ZYLMayReplaceIn(const std::string& dir, const struct stat& file) {
  struct stat folder;
  if (::stat(dir.c_str(), &folder) != 0 || !(folder.st_mode & S_ISVTX)) return true;
  const uid_t me = ::geteuid();
  return me == file.st_uid || me == folder.st_uid || MayActAsAnyOwner();
}

void ZYLSplitFilePath(const std::string& path, std::string& dir, std::string& base) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    dir.assign(1, '.');
    base = path;
  } else {
    dir.assign(path, 0, slash == 0 ? 1 : slash);  // the root keeps its slash
    base.assign(path, slash + 1);
  }
}

std::string ZYLFollowLinks(const std::string& path) {
  std::string current = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) break;
    target.resize(static_cast<size_t>(n));
    if (target[0] != '/') {
      std::string dir, base;
      ZYLSplitFilePath(current, dir, base);
      target = dir + "/" + target;
    }
    current = target;
  }
  return current;
}

HRESULT ZYLLockForWriting(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return S_OK;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return STG_E_LOCKVIOLATION;
    // A file system without locks: the writer goes on unguarded.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return S_OK;
    return ZYLStorageStatusOfErrno(errno, true);
  }
}

int ZYLMakeTempFile(const std::string& dir, const std::string& base, std::string& name, HRESULT& hr) {
  static std::atomic<uint64_t> counter{std::random_device{}()};
  static const char* digits = "0123456789abcdef";
  const std::string stem = dir + "/" + TempStem(base) + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 64; ++attempt) {
    uint64_t v = counter.fetch_add(0x9E3779B97F4A7C15ull);
    std::string suffix;
    for (int i = 0; i < kHexDigits; ++i) suffix += digits[(v >> (4 * i)) & 15];
    name = stem + suffix + kTempSuffix;
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateMode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      hr = ZYLStorageStatusOfErrno(errno, true);
      return -1;
    }
  }
  hr = STG_E_WRITEFAULT;
  return -1;
}

int ZYLRemoveStaleTemps(const std::string& dir, const std::string& base) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  const std::string stem = TempStem(base);
  const pid_t self = ::getpid();
  int removed = 0;
  while (struct dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    pid_t pid = PidOfTemp(name, stem);
    if (pid <= 0 || pid == self) continue;
    // Only a writer that is gone for sure: EPERM means it exists.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    if (::unlinkat(::dirfd(d), name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

HRESULT ZYLReplaceWithTemp(int tempFd, const std::string& temp, const std::string& target, bool mayReplace) {
  struct stat st;
  HRESULT hr = S_OK;
  if (mayReplace && ::stat(target.c_str(), &st) == 0) {
    struct stat mine;
    // Owner and group first: a change of owner may clear the mode's set-id bits.
    if (::fstat(tempFd, &mine) == 0 && (mine.st_uid != st.st_uid || mine.st_gid != st.st_gid))
      (void)::fchown(tempFd, st.st_uid, st.st_gid);  // kept when permitted
    (void)::fchmod(tempFd, st.st_mode & 07777);
    if (::rename(temp.c_str(), target.c_str()) != 0) hr = ZYLStorageStatusOfErrno(errno, true);
  } else {
    // A new file: the mode any new file of this process gets. Another
    // writer's file that appears meanwhile is never replaced.
    (void)::fchmod(tempFd, kNewFileMode & ~CurrentUmask());
    hr = RenameIfAbsent(temp, target);
  }
  if (FAILED(hr)) {
    // Still a temporary, kept for another try: private again.
    (void)::fchmod(tempFd, kPrivateMode);
    return hr;
  }
  std::string dir, base;
  ZYLSplitFilePath(target, dir, base);
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    // The file is in place either way; a folder that cannot be synced is not a failure of the commit.
    (void)::fsync(dirFd);
    ::close(dirFd);
  }
  return S_OK;
}

ZYLFileId ZYLFileIdOf(int fd) {
  ZYLFileId id;
  struct stat st;
  if (fd >= 0 && ::fstat(fd, &st) == 0) id = {st.st_dev, st.st_ino, true};
  return id;
}

ZYLFileId ZYLFileIdAt(const std::string& path) {
  ZYLFileId id;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) id = {st.st_dev, st.st_ino, true};
  return id;
}

bool ZYLIsSameFile(const std::string& a, const std::string& b) {
  ZYLFileId x = ZYLFileIdAt(a);
  return x.known && x == ZYLFileIdAt(b);
}
