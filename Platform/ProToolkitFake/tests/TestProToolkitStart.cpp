// Starting the modeler process: the command line is split at blanks and run
// without a shell; the process's exit status decides the connection.
#include "TestProToolkitSupport.h"

#include <unistd.h>

#include <vector>

namespace {

// Runs a test body in another current folder, restored at scope exit.
class InFolder {
 public:
  // The old folder must be read before the change, because getcwd afterwards would name the new
  // one. If it cannot be read, the destructor goes back to "/" instead.
  explicit InFolder(const std::string& iFolder) {
    char cwd[4096];
    _old = getcwd(cwd, sizeof cwd) ? cwd : "/";
    EXPECT_EQ(chdir(iFolder.c_str()), 0);
  }
  ~InFolder() { EXPECT_EQ(chdir(_old.c_str()), 0); }

 private:
  std::string _old;
};

// A file that cannot be opened gives an empty list, so a missing record fails as a mismatch in the
// comparison.
std::vector<std::string> Lines(const std::string& iPath) {
  std::ifstream in(iPath);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ProToolkitStart, WordsRecordedNoShell) {
  ScratchFolder dir;
  // With the scratch folder current, a shell running "touch y" would leave dir / "y", the file
  // tested for below.
  InFolder in(dir.Path());
  ScopedEnv record("ZYLFAKEPROE_RECORD", dir / "record");
  const std::string line = std::string(ZYL_FAKE_PROENGINEER) + " -x \"a b\" ; $(touch y)\t-g:no_graphics";
  ASSERT_EQ(ZYLProSessionStart(line.c_str(), nullptr), 0);
  EXPECT_EQ(ZYLProSessionIsConnected(), 1);
  // Blank and tab both split, and quotes do not group: "a b" arrives as two words with the quote
  // marks kept. The program's own name is not recorded.
  EXPECT_EQ(Lines(dir / "record"),
            (std::vector<std::string>{"-x", "\"a", "b\"", ";", "$(touch", "y)", "-g:no_graphics"}));
  EXPECT_FALSE(std::filesystem::exists(dir / "y"));
  // Connected: a second start runs nothing.
  std::filesystem::remove(dir / "record");
  EXPECT_EQ(ZYLProSessionStart(line.c_str(), nullptr), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "record"));
  ZYLProSessionEnd();
  EXPECT_EQ(ZYLProSessionIsConnected(), 0);
}

TEST(ProToolkitStart, FailuresAnswerMinusOne) {
  ScratchFolder dir;
  ScopedEnv record("ZYLFAKEPROE_RECORD", dir / "record");
  const std::string fake = ZYL_FAKE_PROENGINEER;
  // Pads the line to exactly 1023 characters: a 40-character program path gets one blank and 982
  // p's. Appending "q" makes 1024, one too many.
  const std::string pad = " " + std::string(1023 - fake.size() - 1, 'p');
  struct Case {
    const char* label;
    std::string line;
    std::string script;
    int expected;
  };
  const std::vector<Case> cases = {
      {"missing program", dir / "no-such-program -x", "", -1},
      {"program found only by PATH", "true", "", -1},
      {"exit status 3", fake, "fault FakeProEngineer 3\n", -1},
      {"1024 characters", fake + pad + "q", "", -1},
      {"1023 characters", fake + pad, "", 0},
      {"empty line", "  \t ", "", -1},
      {"bad script", fake, "fault ProMdlRetrieve\n", -1},
  };
  for (const Case& c : cases) {
    // A record left by the previous case would be mistaken for a run of this one.
    std::filesystem::remove(dir / "record");
    std::unique_ptr<ScopedEnv> script;
    // The variable is set only for cases with a script, and the pointer keeps it alive until the
    // iteration ends, past the start that needs it.
    if (!c.script.empty()) script = std::make_unique<ScopedEnv>("ZYLPROTKFAKE_SCRIPT", dir.Write("script", c.script));
    EXPECT_EQ(ZYLProSessionStart(c.line.c_str(), nullptr), c.expected) << c.label;
    EXPECT_EQ(ZYLProSessionIsConnected(), c.expected == 0 ? 1 : 0) << c.label;
    if (c.line.size() > ZYLPRO_COMMAND_MAX) {
      EXPECT_FALSE(std::filesystem::exists(dir / "record")) << "refused, not cut and run";
    }
    // A session left connected would make the next start return 0 without running its command.
    ZYLProSessionEnd();
  }
  EXPECT_EQ(ZYLProSessionStart(nullptr, nullptr), -1);
}

}  // namespace
