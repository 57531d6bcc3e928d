// Starting outside programs: arguments reach the program word for word, no
// shell and no PATH search take part.
#include "ZYLProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct ProcessCase {
  const char* label;
  std::string path;
  std::vector<std::string> args;  // element 0 first
  int wait;
  int expectedReturn;
  int expectedResult;
};

int RunCase(const ProcessCase& c, int* oPid, int* oResult) {
  std::vector<const char*> argv;
  for (const auto& a : c.args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  return ZYLStartProcess(c.path.c_str(), argv.data(), c.wait, oPid, oResult);
}

TEST(ZYLStartProcess, ResultsByCase) {
  const std::vector<ProcessCase> cases = {
      {"exit status 0", "/bin/true", {"true"}, 1, 0, 0},
      {"exit status 1", "/bin/false", {"false"}, 1, 0, 1},
      // A shell would split and expand these; the program must see them intact.
      {"words kept", "/usr/bin/test", {"test", "a b; $(x)", "=", "a b; $(x)"}, 1, 0, 0},
      {"no splitting", "/usr/bin/test", {"test", "a b", "=", "a"}, 1, 0, 1},
      {"no PATH search", "true", {"true"}, 1, -1, -1},
      {"missing program", "/nonexistent/program", {"program"}, 1, -1, -1},
      {"bad wait value", "/bin/true", {"true"}, 2, -1, -1},
      {"empty vector", "/bin/true", {}, 1, -1, -1},
  };
  for (const auto& c : cases) {
    int pid = 0, result = 0;
    EXPECT_EQ(RunCase(c, &pid, &result), c.expectedReturn) << c.label;
    EXPECT_EQ(result, c.expectedResult) << c.label;
    if (c.expectedReturn == 0) {
      EXPECT_GT(pid, 0) << c.label;
    }
  }
}

TEST(ZYLStartProcess, NoWaitReturnsStartedProcess) {
  const char* argv[] = {"true", nullptr};
  int pid = 0, result = -7;
  ASSERT_EQ(ZYLStartProcess("/bin/true", argv, 0, &pid, &result), 0);
  EXPECT_GT(pid, 0);
  EXPECT_EQ(result, 0);
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
}

// Programs started without waiting are reaped once they end: none stays a
// zombie of this process.
TEST(ZYLStartProcess, NoWaitProgramsAreReaped) {
  const char* argv[] = {"true", nullptr};
  std::vector<int> pids;
  for (int i = 0; i < 3; ++i) {
    int pid = 0;
    ASSERT_EQ(ZYLStartProcess("/bin/true", argv, 0, &pid, nullptr), 0);
    pids.push_back(pid);
  }
  constexpr int kTries = 500;  // 5 s at most
  int running = ZYLReapFinishedProcesses();
  for (int i = 0; running > 0 && i < kTries; ++i) {
    usleep(10000);
    running = ZYLReapFinishedProcesses();
  }
  EXPECT_EQ(running, 0);
  for (int pid : pids) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), -1) << "process " << pid << " was not reaped";
  }
}

TEST(ZYLStartProcess, NullArguments) {
  const char* argv[] = {"true", nullptr};
  EXPECT_EQ(ZYLStartProcess(nullptr, argv, 1, nullptr, nullptr), -1);
  EXPECT_EQ(ZYLStartProcess("/bin/true", nullptr, 1, nullptr, nullptr), -1);
  EXPECT_EQ(ZYLStartProcess("/bin/true", argv, 1, nullptr, nullptr), 0);
}

}  // namespace
