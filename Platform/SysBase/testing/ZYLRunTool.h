// Test support: runs an outside program (no shell, no PATH search) and
// collects its standard output.
#ifndef ZYLRunTool_h
#define ZYLRunTool_h

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// The exit status of the program, or -1 when it could not run or did not
// exit normally.
inline int ZYLRunTool(const std::vector<std::string>& iArgs, std::string& oOut) {
  oOut.clear();
  if (iArgs.empty()) return -1;
  int pipefd[2];
  if (::pipe(pipefd) != 0) return -1;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    return -1;
  }
  if (pid == 0) {
    ::dup2(pipefd[1], 1);
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    std::vector<char*> argv;
    for (const auto& a : iArgs) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipefd[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipefd[0], buffer, sizeof buffer)) > 0) oOut.append(buffer, static_cast<size_t>(n));
  ::close(pipefd[0]);
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

#endif
