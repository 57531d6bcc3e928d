// Test support: runs a converter program as a process (no shell) in a given
// folder with a given environment, collecting its standard error.
#ifndef ConverterProcess_h
#define ConverterProcess_h

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

struct ConverterRun {
  int _Exit = -1;  // the exit status as the shell sees it, -1 when it did not exit
  std::string _Errors;
};

// iEnvironment: the whole environment of the program (the sanitizer and
// locale settings of the test are passed on); a null value leaves a name out.
inline ConverterRun RunConverter(const std::string& iProgram, const std::vector<std::string>& iArgs,
                                 const std::string& iFolder, const std::map<std::string, const char*>& iEnvironment) {
  ConverterRun run;
  std::vector<std::string> env;
  for (const char* inherited : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LOCPATH"})
    if (const char* value = getenv(inherited); value && !iEnvironment.count(inherited))
      env.push_back(std::string(inherited) + "=" + value);
  for (const auto& [name, value] : iEnvironment)
    if (value) env.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args{iProgram};
  args.insert(args.end(), iArgs.begin(), iArgs.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipefd[2];
  if (pipe(pipefd) != 0) return run;
  pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    dup2(pipefd[1], 2);
    close(pipefd[0]);
    close(pipefd[1]);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 1);
    if (chdir(iFolder.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(pipefd[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipefd[0], buffer, sizeof buffer)) > 0) run._Errors.append(buffer, static_cast<size_t>(n));
  close(pipefd[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run._Exit = WEXITSTATUS(status);
  return run;
}

#endif
