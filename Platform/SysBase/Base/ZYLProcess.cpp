#include "ZYLProcess.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int ZYLStartProcess(const char* iPath, const char* const* iArgv, int iWait, int* oProcessId, int* oResult) {
  if (oProcessId) *oProcessId = -1;
  if (oResult) *oResult = -1;
  if (!iPath || !*iPath || !iArgv || !iArgv[0] || (iWait != 0 && iWait != 1)) return -1;
  // posix_spawn (not posix_spawnp): the path is used as given. The vector is
  // declared non-const by the interface but is not written.
  pid_t pid = -1;
  if (posix_spawn(&pid, iPath, nullptr, nullptr, const_cast<char* const*>(iArgv), environ) != 0) return -1;
  if (oProcessId) *oProcessId = static_cast<int>(pid);
  if (!iWait) {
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
