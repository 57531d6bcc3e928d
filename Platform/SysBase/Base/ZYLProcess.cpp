#include "ZYLProcess.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {
std::map<std::string, ZYLProgramFake>& Fakes() {
  static std::map<std::string, ZYLProgramFake> fakes;
  return fakes;
}
// The file-name part of a path ('/' or '\\' separators).
std::string FileNameOf(const char* iPath) {
  std::string path = iPath ? iPath : "";
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}
// The programs started without waiting that were not reaped yet. Only their
// own ids are waited for, so children started elsewhere are never taken.
std::vector<pid_t>& ZYLProcessUnwaited() {
  static std::vector<pid_t> unwaited;
  return unwaited;
}
}  // namespace

int ZYLReapFinishedProcesses() {
  auto& unwaited = ZYLProcessUnwaited();
  std::vector<pid_t> running;
  for (pid_t pid : unwaited) {
    int status = 0;
    pid_t done;
    do {
      done = waitpid(pid, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    // 0: still running. -1 (ECHILD): reaped by someone else; forgotten.
    if (done == 0) running.push_back(pid);
  }
  unwaited.swap(running);
  return static_cast<int>(unwaited.size());
}

ZYLProgramFake ZYLSetProgramFake(const char* iProgramName, ZYLProgramFake iFake) {
  if (!iProgramName || !*iProgramName) return nullptr;
  auto& fakes = Fakes();
  auto found = fakes.find(iProgramName);
  ZYLProgramFake previous = found == fakes.end() ? nullptr : found->second;
  if (iFake)
    fakes[iProgramName] = iFake;
  else if (found != fakes.end())
    fakes.erase(found);
  return previous;
}

ZYLProgramFake ZYLFindProgramFake(const char* iProgramName) {
  if (!iProgramName) return nullptr;
  auto found = Fakes().find(iProgramName);
  return found == Fakes().end() ? nullptr : found->second;
}

int ZYLStartProcess(const char* iPath, const char* const* iArgv, int iWait, int* oProcessId, int* oResult) {
  if (oProcessId) *oProcessId = -1;
  if (oResult) *oResult = -1;
  ZYLReapFinishedProcesses();
  if (!iPath || !*iPath || !iArgv || !iArgv[0] || (iWait != 0 && iWait != 1)) return -1;
  if (ZYLProgramFake fake = ZYLFindProgramFake(FileNameOf(iPath).c_str())) {
    const int status = fake(iArgv);
    if (oProcessId) *oProcessId = 0;
    if (oResult) *oResult = iWait ? status : 0;
    return 0;
  }
  // posix_spawn (not posix_spawnp): the path is used as given. The vector is
  // declared non-const by the interface but is not written.
  pid_t pid = -1;
  if (posix_spawn(&pid, iPath, nullptr, nullptr, const_cast<char* const*>(iArgv), environ) != 0) return -1;
  if (oProcessId) *oProcessId = static_cast<int>(pid);
  if (!iWait) {
    ZYLProcessUnwaited().push_back(pid);
    if (oResult) *oResult = 0;
    return 0;
  }
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done != pid) return -1;
  if (oResult) *oResult = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return 0;
}
