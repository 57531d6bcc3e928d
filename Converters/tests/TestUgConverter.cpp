// UgConverter run as a process: switches, the layout of an assembly with a
// shared sub-assembly, command files and failure paths; standard error
// compared byte for byte where the text is the point.
#include "ConverterProcess.h"
#include "ConverterTestSupport.h"
#include "ZYLUgConverterProgram.h"
#include "ZYLSettingRepository.h"
#include "ZYLUgOpenApiTesting.h"
#include "ZYLVRPReader.h"
#include "ZYLViewerExport.h"

#include <sys/stat.h>

namespace {

// The sixteen numbers are the rows of a 4x4 matrix, with the translation at the end of each of the
// first three rows. The line feed is part of the text because the matrix ends a component line in
// the fixtures.
const char* const kUgConverterIdentity = "1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1\n";

// Each test starts from a scratch folder holding a bolt, an assembly, a sub-assembly, a top
// assembly that uses the sub-assembly twice, and a configuration file. The converter runs with
// that folder as its working directory, so the tests pass bare file names and expect full paths
// back in the messages and layouts.
class UgRuns : public ConverterScratch {
 protected:
  void SetUp() override {
    ConverterScratch::SetUp();
    std::filesystem::copy_file(std::string(ZYL_UG_FIXTURES) + "/bolt.prt", At("bolt.prt"));
    std::filesystem::copy_file(std::string(ZYL_UG_FIXTURES) + "/asm.prt", At("asm.prt"));
    // A sub-assembly used twice, and a part of its own.
    Write(At("sub.prt"), std::string("ug-fixture 1\nunits 1\ncomponent ./bolt.prt \"None\" 201 1  ") +
                             "1 0 0 0.5  0 1 0 0  0 0 1 0  0 0 0 1\n");
    // The first placement is a quarter turn about z, whose matrix differs from its transpose, so
    // swapped rows and columns would show in the layout. The shift of 1234567 has more than six
    // digits, so the number format shows too.
    Write(At("top.prt"), std::string("ug-fixture 1\nunits 1\n") + "component ./sub.prt \"None\" 101 1  " +
                             "0 -1 0 1234567  1 0 0 0  0 0 1 0  0 0 0 1\n" + "component ./sub.prt \"None\" 102 1  " +
                             kUgConverterIdentity + "component ./bolt.prt \"None\" 103 1  " + kUgConverterIdentity);
    Write(At("UgConverterConfigs.txt"), "SURFACEDISTANCETOLERANCE=0.1\nSURFACEANGULARTOLERANCE=0.5\n");
  }
  // The map holds a pointer into _Dir, not a copy, so it must not outlive the fixture.
  std::map<std::string, const char*> Env() const { return {{"HOME", _Dir.c_str()}}; }
  ConverterRun Run(const std::vector<std::string>& iArgs, const char* iScript = nullptr) const {
    auto env = Env();
    // The path is kept in a local because env holds only its pointer, which has to stay valid
    // until RunConverter returns.
    std::string script = iScript ? At(iScript) : std::string();
    if (iScript) env["ZYLUGFAKE_SCRIPT"] = script.c_str();
    return RunConverter(ZYL_UG_CONVERTER, iArgs, _Dir, env);
  }
};

// Each refusal ends with exit code 1. A case with an expected text compares the whole of standard
// error, so an extra message fails it too; the usage cases compare only how the text begins.
TEST_F(UgRuns, SwitchRefusals) {
  const std::string combination = "ERROR: Invalid switch combination\n\n";
  struct Case {
    std::vector<std::string> args;
    std::string errors;  // empty: starts with the usage
  } cases[] = {
      {{}, ""},
      {{"-i", "bolt.prt", "-h"}, ""},
      {{"-i", "bolt.prt", "-x"}, "ERROR: Invalid switch -x\n\n"},
      {{"-c", "cfg"}, "ERROR: Input file not specified\n\n"},
      {{"-i", "bolt.prt", "-l", "c.txt"}, combination},
      {{"-l", "c.txt", "-ovrp", "a"}, combination},
      {{"-l", "c.txt", "-d", "out"}, combination},
      {{"-l", "c.txt", "-cache"}, combination},
      {{"-i", "bolt.prt", "-cache", "-d", "out"}, combination},
      {{"-i", "bolt.prt", "-cache", "-ovrp", "a"}, combination},
      {{"-i", "bolt.prt", "-d", "out", "-ovrp", "a"}, combination},
      {{"-i", "bolt.prt", "-ovrp", "a", "-ops", "b"}, combination},
      {{"-i", "bolt.prt", "-ovrp", "a", "-ops"}, "ERROR: Output file name is not correct\n\n"},
      {{"-i", "none.prt"}, "ERROR: Input file does not exist.\n\n"},
      {{"-i", "UgConverterConfigs.txt"}, "ERROR: Input UG file should have .prt extension\n\n"},
      {{"-l", "none.txt"}, "ERROR: Command file does not exist.\n\n"},
  };
  for (const Case& c : cases) {
    ConverterRun run = Run(c.args);
    EXPECT_EQ(run._Exit, 1);
    if (c.errors.empty())
      EXPECT_EQ(run._Errors.rfind("Usage: \nUgConverter -i inputfile [-ovrp outputfile] [-ops outputfile]\n", 0), 0u)
          << run._Errors;
    else
      EXPECT_EQ(run._Errors, c.errors);
  }
  // Both names occur in the refused command lines above, so their absence shows that a refusal
  // comes before any output is made.
  EXPECT_FALSE(Exists(At("out")));
  EXPECT_FALSE(Exists(At("a.vrp")));
}

// Compares the complete layout of top.prt. Both uses of sub.prt must be written out in full, each
// with its own matrix and its own nested bolt, although the file is loaded once.
TEST_F(UgRuns, LayoutWritesASharedSubAssemblyTwiceWithModelPaths) {
  ASSERT_TRUE(ZYLMakeCommaLocale(At("locale")));
  auto env = Env();
  // This locale writes a decimal comma. The expected text keeps the point in 0.5 and 1.23457e+06,
  // so the converter's numbers must not follow the locale.
  env["LC_ALL"] = "de_DE.UTF-8";
  ConverterRun run = RunConverter(ZYL_UG_CONVERTER, {"-i", "top.prt"}, _Dir, env);
  // Cleared before the assertion below, which can leave the test, so that a failed run does not
  // pass the variable on to later tests.
  unsetenv("LOCPATH");
  ASSERT_EQ(run._Exit, 0) << run._Errors;
  // Builds a component's record without its closing **ENDASM, because the records of its children
  // come between the two. The geometry entry repeats the model path, which is what stands there
  // when no VRP file is made.
  auto record = [&](const std::string& iName, const std::string& iPath, const std::string& iMatrix) {
    return "Assembly\n**Name\n" + iName + "\n**Parent\n\n**Filename\n" + iPath + "\n**XforMatrix\n" + iMatrix +
           "**attribs\n**Geometry\n" + iPath + "\n**endattribs\n**endassembly\n";
  };
  // The layout has twelve numbers: the three columns of the rotation, then the translation. The
  // fixture's rows "0 -1 0 1234567" and "1 0 0 0" thus become 0 1 0, -1 0 0, 0 0 1 and 1.23457e+06
  // 0 0.
  const std::string identity = "1\n0\n0\n0\n1\n0\n0\n0\n1\n0\n0\n0\n";
  const std::string boltInSub = record("bolt", At("bolt.prt"), "1\n0\n0\n0\n1\n0\n0\n0\n1\n0.5\n0\n0\n") +
                                "**ENDASM\n" + At("bolt.prt") + "\n";
  // The root differs from its components: its parent is "none" instead of an empty line, its
  // matrix is written as 1.0 and 0.0, and it has no **endassembly line.
  const std::string expected =
      "Version 1\nBeginProductStructure\nAssembly\n**Name\ntop\n**Parent\nnone\n**Filename\n" + At("top.prt") +
      "\n**XforMatrix\n1.0\n0.0\n0.0\n0.0\n1.0\n0.0\n0.0\n0.0\n1.0\n0.0\n0.0\n0.0\n**attribs\n**Geometry\n" +
      At("top.prt") + "\n**endattribs\n" +
      record("sub", At("sub.prt"), "0\n1\n0\n-1\n0\n0\n0\n0\n1\n1.23457e+06\n0\n0\n") + boltInSub + "**ENDASM\n" +
      At("sub.prt") + "\n" + record("sub", At("sub.prt"), identity) + boltInSub + "**ENDASM\n" + At("sub.prt") +
      "\n" + record("bolt", At("bolt.prt"), identity) + "**ENDASM\n" + At("bolt.prt") + "\n" + "**ENDASM\n" +
      At("top.prt") + "\nEndOfProductStructure\n";
  EXPECT_EQ(Read(At("top.ZYLPSLayout")), expected);
  EXPECT_FALSE(Exists(At("bolt.vrp"))) << "without -d or -cache no VRP file";
  size_t first = run._Errors.find("Loading File:\n*** " + At("sub.prt"));
  // The search goes on one character after the first hit, so a second loading message for the same
  // path would be found.
  EXPECT_EQ(run._Errors.find("Loading File:\n*** " + At("sub.prt"), first + 1), std::string::npos)
      << "the shared sub-assembly is read once";
}

// Follows the outputs of the switches: -d gives VRP and attribute files in a folder plus a layout
// beside the input, -ovrp converts the named part alone, and -ops writes only a layout.
TEST_F(UgRuns, PartAndAssemblyOutputs) {
  ConverterRun run = Run({"-i", "asm.prt", "-d", "out"});
  ASSERT_EQ(run._Exit, 0) << run._Errors;
  // With -d the geometry entry names the VRP file instead of the model.
  EXPECT_NE(Read(At("asm.ZYLPSLayout")).find("**Geometry\n" + At("out/bolt.vrp") + "\n"), std::string::npos);
  ZYLVRPModel model;
  ASSERT_EQ(ZYLVRPReader::Read(At("out/bolt.vrp").c_str(), model), 0);
  ASSERT_FALSE(model._Surfaces.empty());
  const ZYLVRPFace& face = model._Surfaces[0]._Faces.at(0);
  EXPECT_FLOAT_EQ(face._Coordinates.at(3), 25.4f) << "an inch part";
  EXPECT_EQ(face._Color[0], 255);
  EXPECT_EQ(face._Color[1], 0) << "the body's red";
  // Coordinates come out in millimetres (one inch is 25.4), but the sag stays in the part's own
  // unit: 0.1 / 25.4 is about 0.0039.
  EXPECT_FLOAT_EQ(model._Surfaces[0]._Sag, static_cast<float>(0.1 / 25.4f)) << "the configured 0.1 mm in inches";
  // The axis block has the same order as a layout matrix, three directions and then the origin 1 2
  // 3. In the attribute lines a tab parts the quoted name from its value.
  EXPECT_EQ(Read(At("out/asm.cmis")),
            "Version 1\n**axis\n0\n1\n0\n-1\n0\n0\n0\n0\n1\n1\n2\n3\n**endaxis\n**attributes\n"
            "`DB_PART_NAME`\tassembly one\n`MATERIAL`\tsteel\n**endattributes\n");

  run = Run({"-i", "asm.prt", "-ovrp", "only"});
  ASSERT_EQ(run._Exit, 0) << run._Errors;
  EXPECT_TRUE(Exists(At("only.vrp")));
  EXPECT_EQ(run._Errors.find(At("bolt.prt")), std::string::npos) << "components are not read";

  run = Run({"-i", "bolt.prt", "-ops", "bolt-layout"});
  ASSERT_EQ(run._Exit, 0) << run._Errors;
  EXPECT_FALSE(Exists(At("bolt.vrp")));
  // In a component's record **endassembly stands between these two lines. Finding them next to
  // each other shows a root without components.
  EXPECT_NE(Read(At("bolt-layout.ZYLPSLayout")).find("**endattribs\n**ENDASM\n"), std::string::npos);

  // A regular file in the place of a folder makes every path below it impossible to create.
  Write(At("plain"), "x");
  run = Run({"-i", "asm.prt", "-ops", "plain/x"});
  EXPECT_EQ(run._Exit, 1) << "a layout that cannot be written fails the run";
}

// Sets the process's umask for the scope (a converter run inherits it).
class ScopedUmask {
 public:
  // umask sets the new mask and returns the previous one in a single call, which is the value the
  // destructor puts back.
  explicit ScopedUmask(mode_t iMask) : _Old(umask(iMask)) {}
  ~ScopedUmask() { umask(_Old); }
  // A copy would restore the old mask a second time, possibly in the middle of another scope.
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t _Old;
};

// The outputs must get the mode that the user's umask allows: 0666 under 022 gives 0644, and under
// 077 gives 0600.
TEST_F(UgRuns, OutputsGetTheModeOfANewFile) {
  struct Case {
    mode_t mask;
    mode_t mode;  // 0666 less the mask
  } cases[] = {{022, 0644}, {077, 0600}};
  for (const Case& c : cases) {
    ScopedUmask mask(c.mask);
    // The files of the previous round are removed first, since a file that is merely rewritten can
    // keep its old mode and hide a wrong one.
    std::filesystem::remove_all(At("out"));
    std::filesystem::remove(At("asm.ZYLPSLayout"));
    ConverterRun run = Run({"-i", "asm.prt", "-d", "out"});
    ASSERT_EQ(run._Exit, 0) << run._Errors;
    for (const char* file : {"out/bolt.vrp", "out/asm.vrp", "out/asm.cmis", "asm.ZYLPSLayout"}) {
      struct stat st;
      ASSERT_EQ(stat(At(file).c_str(), &st), 0) << file;
      EXPECT_EQ(st.st_mode & 07777, c.mode) << file << " under the umask 0" << std::oct << c.mask;
    }
  }
}

// Covers a part that cannot be opened, a body that is skipped with a warning, and command files,
// where a failing line is reported but the run goes on and still exits with 0.
TEST_F(UgRuns, FailurePathsAndCommandFiles) {
  // The script makes opening a part fail with code 7 and gives that code its text, which must
  // reach standard error unchanged.
  Write(At("locked"), "message 7 \"Part file is locked\"\nfault UF_PART_open 7\n");
  ConverterRun run = Run({"-i", "bolt.prt", "-ovrp", "b1"}, "locked");
  EXPECT_EQ(run._Exit, 1);
  EXPECT_EQ(run._Errors, "Loading File:\n*** " + At("bolt.prt") +
                             " ***\n\nERROR: Part file is locked\n\n*** Failed to convert " + At("bolt.prt") +
                             " ***\n\n");

  // A vertex takes six numbers, so the facet of body 1 has four corners and that of body 2 has
  // three. Only the second body can be kept.
  Write(At("quad.prt"), "ug-fixture 1\nunits 1\nbody 1 70 0 1 2\n"
                        "facet 0 0 0 0 0 1  1 0 0 0 0 1  1 1 0 0 0 1  0 1 0 0 0 1\n"
                        "body 2 70 0 1 2\nfacet 0 0 0 0 0 1  1 0 0 0 0 1  0 1 0 0 0 1\n");
  run = Run({"-i", "quad.prt"});
  EXPECT_EQ(run._Exit, 0) << run._Errors;
  EXPECT_NE(run._Errors.find("WARNING: Ignoring body with facets that are not triangles\n\n"), std::string::npos);
  ZYLVRPModel model;
  ASSERT_EQ(ZYLVRPReader::Read(At("quad.vrp").c_str(), model), 0);
  ASSERT_EQ(model._Surfaces.size(), 2u) << "each body opens its surface before its facets are read";
  EXPECT_TRUE(model._Surfaces[0]._Faces.empty()) << "the skipped body's surface holds nothing";
  EXPECT_EQ(model._Surfaces[1]._Faces.size(), 1u) << "the triangle body";

  std::filesystem::copy_file(At("bolt.prt"), At("my part.prt"));
  // The first line splits into the part "my" and the output "part.prt", while the third splits
  // into "my part.prt" and "mine". The empty line between them is passed over without a message.
  Write(At("list.txt"), "my part.prt\n\nmy part.prt mine\nbolt.prt out/named\nasm.prt\nnone.prt x\n");
  run = Run({"-l", "list.txt"});
  EXPECT_EQ(run._Exit, 0) << run._Errors;
  EXPECT_EQ(run._Errors.rfind("my:\nERROR: Input file does not exist.\n\n", 0), 0u)
      << "a part path with a blank and no output is split at that blank\n"
      << run._Errors;
  EXPECT_FALSE(Exists(At("my part.vrp")));
  EXPECT_TRUE(Exists(At("mine.vrp"))) << "split at the last blank, the path keeps its own";
  EXPECT_TRUE(Exists(At("out/named.vrp")));
  EXPECT_NE(run._Errors.find("ERROR: Assembly files are not supported in command file.\n\n*** Failed to convert " +
                             At("asm.prt") + " ***\n\n"),
            std::string::npos);
  EXPECT_NE(run._Errors.find("none.prt:\nERROR: Input file does not exist.\n\n"), std::string::npos);

  // Lines of blanks and tabs count as empty. A file with nothing else fails the run, unlike a list
  // whose entries fail.
  Write(At("empty.txt"), "  \n\t\n");
  run = Run({"-l", "empty.txt"});
  EXPECT_EQ(run._Exit, 1);
  EXPECT_EQ(run._Errors, "ERROR: Command file is empty\n\n");
}

TEST_F(UgRuns, AttributeAndLayoutTargetsThatCannotBeMade) {
  // A folder that already has the output's name stops the file from being written, whatever the
  // user's rights.
  std::filesystem::create_directories(At("ab/b.cmis"));
  ConverterRun run = Run({"-i", "bolt.prt", "-ovrp", "ab/b"});
  EXPECT_EQ(run._Exit, 0) << "an attribute file that cannot be made leaves the part converted\n" << run._Errors;
  EXPECT_TRUE(Exists(At("ab/b.vrp")));
  EXPECT_NE(run._Errors.find("UG part conversion completed\n\nOutput VRP file written to:\n*** " + At("ab/b.vrp")),
            std::string::npos);

  // A layout that cannot be written ends the run with the write error alone.
  std::filesystem::create_directories(At("lay.ZYLPSLayout"));
  for (const char* input : {"asm.prt", "bolt.prt"}) {
    run = Run({"-i", input, "-ops", "lay"});
    EXPECT_EQ(run._Exit, 1) << input;
    const std::string tail = "ERROR: Output file does not have write permissions\n\n";
    // Without this check a shorter text would make the subtraction wrap round, and substr would
    // throw instead of reporting a failed comparison.
    ASSERT_GE(run._Errors.size(), tail.size()) << input;
    EXPECT_EQ(run._Errors.substr(run._Errors.size() - tail.size()), tail) << input << "\n" << run._Errors;
  }
}

// Runs the converter inside the test process, because the count of ended sessions can only be read
// there. Each row gives the number of terminations the run itself must make.
TEST_F(UgRuns, SessionEndedOnlyWhereTheRunSaysSo) {
  ScopedEnv home("HOME", _Dir.c_str());
  ScopedCwd cwd(_Dir);
  Write(At("plain"), "x");
  std::filesystem::create_directories(At("lay.ZYLPSLayout"));
  Write(At("badscript"), "nonsense\n");
  Write(At("locked"), "fault UF_PART_open 7\n");
  struct Case {
    const char* label;
    std::vector<const char*> args;
    const char* script;
    int ended;
  } cases[] = {
      {"input check", {"UgConverter", "-i", "none.prt"}, nullptr, 1},
      {"early output check", {"UgConverter", "-i", "bolt.prt", "-ovrp", "plain/x"}, nullptr, 1},
      {"session that did not start", {"UgConverter", "-i", "asm.prt", "-d", "o1"}, "badscript", 0},
      {"conversion failure", {"UgConverter", "-i", "asm.prt", "-d", "o1"}, "locked", 1},
      {"directory check", {"UgConverter", "-i", "asm.prt", "-d", "plain/d"}, nullptr, 0},
      {"layout written", {"UgConverter", "-i", "asm.prt"}, nullptr, 1},
      {"layout not written", {"UgConverter", "-i", "asm.prt", "-ops", "lay"}, nullptr, 0},
      {"part's layout not written", {"UgConverter", "-i", "bolt.prt", "-ops", "lay"}, nullptr, 0},
  };
  for (const Case& c : cases) {
    std::string script = c.script ? At(c.script) : std::string();
    ScopedEnv faults("ZYLUGFAKE_SCRIPT", c.script ? script.c_str() : nullptr);
    // The counter covers the whole process, so only the difference over one run is compared.
    const int before = ZYLUgFakeTerminations();
    std::ostringstream messages;
    RunUgConverter(static_cast<int>(c.args.size()), c.args.data(), messages);
    EXPECT_EQ(ZYLUgFakeTerminations() - before, c.ended) << c.label << "\n" << messages.str();
    // Some rows leave the session open on purpose. It is ended here, after the comparison, so that
    // this call is not counted and the next row starts without a session.
    UF_terminate();
    ZYLViewerExportReset();
  }
}

TEST_F(UgRuns, CacheThatGivesNoPathToWrite) {
  // The cache is on but its folder lies below a file: nothing can be written
  // into it, and the conversion says so.
  Write(At("plain"), "x");
  const std::string settings = At("settings");
  std::filesystem::create_directories(settings);
  {
    ScopedEnv env("ZYLSettingPath", settings.c_str());
    // The repositories are dropped after the path changes, so that the settings belong to this
    // folder, and again after saving, so that later tests do not meet them in memory.
    ZYLSettingRepository::ResetRepositories();
    ZYLSettingRepository* cache = ZYLSettingRepository::GetRepository("ZYLMONGXCache");
    ASSERT_NE(cache, nullptr);
    int on = 1;
    ZYLString folder(At("plain/cache").c_str());
    cache->WriteSetting("CacheActivation", &on);
    cache->WriteSetting("LocalCacheDir", &folder);
    ASSERT_EQ(cache->SaveRepository(), 0);
    ZYLSettingRepository::ResetRepositories();
  }
  auto env = Env();
  // The scope above has ended, so the child process must be given the settings path explicitly.
  env["ZYLSettingPath"] = settings.c_str();
  ConverterRun run = RunConverter(ZYL_UG_CONVERTER, {"-i", "asm.prt", "-cache"}, _Dir, env);
  EXPECT_EQ(run._Exit, 1) << run._Errors;
  EXPECT_NE(run._Errors.find("ERROR: Unable to write vrp file\n\n*** Failed to convert " + At("asm.prt") + " ***\n\n"),
            std::string::npos)
      << run._Errors;
}

TEST_F(UgRuns, InProcessRunsReleaseEverything) {
  ScopedEnv home("HOME", _Dir.c_str());
  ScopedCwd cwd(_Dir);
  // One run converts parts, one writes only a layout with a shared sub-assembly, and one fails
  // because of its output path; all three must clean up equally.
  std::vector<std::vector<const char*>> runs = {
      {"UgConverter", "-i", "asm.prt", "-d", "o"},
      {"UgConverter", "-i", "top.prt"},
      {"UgConverter", "-i", "bolt.prt", "-ovrp", "plain/x"},
  };
  Write(At("plain"), "x");
  for (const auto& args : runs) {
    std::ostringstream messages;
    RunUgConverter(static_cast<int>(args.size()), args.data(), messages);
    // Nothing is released by the test before these checks, so they show what the run itself left
    // behind.
    EXPECT_EQ(ZYLUgFakeLiveObjects(), 0) << messages.str();
    EXPECT_EQ(ZYLViewerExportCurrent(), nullptr);
  }
}

}  // namespace
