/*
 * Checks the path, file name, command line and text helpers of the converters against small tables
 * and a scratch folder. Tests that touch the disk use the fixture and compare both the answered
 * code and what was or was not created. Where a helper takes a create flag, the call with 0 comes
 * first, because the call with 1 makes the folders whose absence is being checked. Several helpers
 * change their argument in place, so the loops hand them copies.
 */
#include "ConverterTestSupport.h"
#include "ZYLConverterUtilities.h"

#include <sys/stat.h>

#include <vector>

namespace {

class PathUtilities : public ConverterScratch {};

TEST_F(PathUtilities, GetAbsolutePathResolvesAgainstTheWorkingDirectoryWithoutChangingIt) {
  std::filesystem::create_directories(At("top/sub"));
  // Destroyed when the test body ends, so the old working directory is back before TearDown
  // removes the folder.
  ScopedCwd cwd(At("top/sub"));
  struct Case {
    std::string given, expected;
  } cases[] = {
      {"f.prt", At("top/sub/f.prt")},
      {"../f.prt", At("top/f.prt")},
      {"..\\f.prt", At("top/f.prt")},
      {"./../sub/f.prt", At("top/sub/f.prt")},
      {At("top/"), At("top")},
      {At("top") + "\\sub\\g.asm", At("top/sub/g.asm")},
  };
  for (const Case& c : cases) {
    // The argument is rewritten too, hence a copy of the table's text.
    std::string path = c.given, absolute;
    EXPECT_EQ(GetAbsolutePath(path, absolute, 0), ZYLConvOK) << c.given;
    EXPECT_EQ(absolute, c.expected) << c.given;
    EXPECT_EQ(path.find('\\'), std::string::npos) << "separators of the given path become '/'";
    EXPECT_EQ(std::filesystem::current_path().string(), At("top/sub"));
  }
}

TEST_F(PathUtilities, GetAbsolutePathCreatesTheFoldersButNotTheName) {
  std::string path = At("d1/d2/f"), absolute;
  EXPECT_EQ(GetAbsolutePath(path, absolute, 0), ZYLConvCannotEnter);
  EXPECT_EQ(absolute, path) << "the given path comes back on failure";
  EXPECT_FALSE(Exists(At("d1")));
  // With the flag set, the folders above the last name are made, but "f" is not, since it may be a
  // file still to be written.
  EXPECT_EQ(GetAbsolutePath(path, absolute, 1), ZYLConvOK);
  EXPECT_EQ(absolute, At("d1/d2/f"));
  EXPECT_TRUE(std::filesystem::is_directory(At("d1/d2")));
  EXPECT_FALSE(Exists(At("d1/d2/f")));
}

TEST_F(PathUtilities, GetAbsolutePathRefusesWhatCannotBeAFolder) {
  Write(At("plain"), "x");
  // "plain" is a file, so no folder can be entered or made below it, even with the flag set.
  std::string underFile = At("plain/sub/f"), absolute;
  EXPECT_EQ(GetAbsolutePath(underFile, absolute, 1), ZYLConvCannotEnter);
  std::string longName = At(std::string(300, 'n')), longAbsolute;
  EXPECT_EQ(GetAbsolutePath(longName, longAbsolute, 1), ZYLConvPathTooLong) << "never cut";
  // Here the folder is what makes the path too long; the check after it shows that the refusal
  // comes before anything is created.
  std::string longFolder = At(std::string(250, 'd') + "/f");
  EXPECT_EQ(GetAbsolutePath(longFolder, longAbsolute, 1), ZYLConvPathTooLong);
  EXPECT_FALSE(Exists(At(std::string(250, 'd'))));
}

TEST_F(PathUtilities, MCADCreateDirectoryMakesEveryMissingFolder) {
  EXPECT_EQ(MCADCreateDirectory(""), ZYLConvNoPath);
  // The backslash separates folders like a slash, so three nested folders result.
  EXPECT_EQ(MCADCreateDirectory(At("a\\b/c")), ZYLConvOK);
  EXPECT_TRUE(std::filesystem::is_directory(At("a/b/c")));
  EXPECT_EQ(MCADCreateDirectory(At("a/b/c")), ZYLConvOK) << "existing folders are fine";
  Write(At("a/file"), "x");
  EXPECT_EQ(MCADCreateDirectory(At("a/file/x")), ZYLConvCannotEnter);
  {
    ScopedCwd cwd(At("a"));
    EXPECT_EQ(MCADCreateDirectory("rel/one"), ZYLConvOK);
  }
  EXPECT_TRUE(std::filesystem::is_directory(At("a/rel/one")));
}

TEST_F(PathUtilities, MCADCreateDirectoryIgnoresAReadOnlyWorkingDirectoryForAnotherTarget) {
  // The super-user could write into the folder regardless, and the last expectation would fail.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  std::filesystem::create_directories(At("ro"));
  // Leaves reading and entering allowed, so the change of directory works but nothing can be
  // created inside. TearDown gives the rights back before removing the tree.
  chmod(At("ro").c_str(), 0555);
  ScopedCwd cwd(At("ro"));
  EXPECT_EQ(MCADCreateDirectory(At("elsewhere/x")), ZYLConvOK);
  EXPECT_EQ(MCADCreateDirectory("inside"), ZYLConvCannotCreate);
}

TEST_F(PathUtilities, ValidateInputAndOutput) {
  Write(At("in.prt"), "x");
  EXPECT_EQ(ValidateInputFile(At("in.prt")), ZYLConvOK);
  EXPECT_EQ(ValidateInputFile(At("none.prt")), ZYLConvMissing);
  EXPECT_EQ(ValidateOutputFile(At("out/x.vrp"), 0), ZYLConvMissing);
  EXPECT_FALSE(Exists(At("out")));
  EXPECT_EQ(ValidateOutputFile(At("out/deeper/x.vrp"), 1), ZYLConvOK);
  EXPECT_TRUE(std::filesystem::is_directory(At("out/deeper")));
  EXPECT_EQ(ValidateOutputFile(At("in.prt/x.vrp"), 1), ZYLConvCannotEnter);
  // A name without a folder is checked against the working directory, which exists, so no creation
  // is needed.
  ScopedCwd cwd(_Dir);
  EXPECT_EQ(ValidateOutputFile("bare.vrp", 0), ZYLConvOK);
}

TEST(NameUtilities, OutputNamesAndExtensions) {
  struct Case {
    std::string path, extension, expected;
  } extensionCases[] = {
      {"out", "vrp", "out.vrp"},
      {"out.vrp", "vrp", "out.vrp"},
      {"out.txt", "vrp", "out.txt.vrp"},
      {"out.VRP", "vrp", "out.VRP.vrp"},
      {"dir.x/out", "ZYLPSLayout", "dir.x/out.ZYLPSLayout"},
  };
  for (const Case& c : extensionCases) {
    std::string path = c.path;
    EXPECT_EQ(ValidateOutputFileExtn(path, c.extension), 0);
    EXPECT_EQ(path, c.expected) << c.path;
  }
  // The last dot decides, so "bracket.prt.12" gives "12". A missing or empty extension answers 11,
  // a path without a file name 5.
  struct Ext {
    std::string path;
    int code;
    std::string extension;
  } extCases[] = {
      {"a/bracket.prt", 0, "prt"}, {"bracket.prt.12", 0, "12"}, {"a.b.asm", 0, "asm"},
      {"a/noext", 11, ""},         {"a/trail.", 11, ""},        {"a/dir/", 5, ""},
  };
  for (const Ext& c : extCases) {
    // Filled beforehand to show that a failure empties it.
    std::string extension = "stale";
    EXPECT_EQ(GetExtension(c.path, extension), c.code) << c.path;
    EXPECT_EQ(extension, c.extension) << c.path;
  }
}

TEST_F(PathUtilities, CreateOutputFileNameCutsAtTheFirstDot) {
  // Unlike GetExtension this goes by the first dot, so "a.b.prt" becomes "a.vrp". The result is an
  // absolute path in the working directory.
  struct Case {
    std::string input, extension, expected;
  } cases[] = {
      {"bracket.prt", "vrp", "bracket.vrp"},
      {"a.b.prt", "vrp", "a.vrp"},
      {"nodot", "vrp", "nodot.vrp"},
      {"top.asm.3", "ZYLPSLayout", "top.ZYLPSLayout"},
  };
  ScopedCwd cwd(_Dir);
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(CreateOutputFileName(c.input, c.extension, output), 0);
    EXPECT_EQ(output, At(c.expected));
  }
}

TEST(CommandLine, ParseCommandLineAndUnknownSwitches) {
  const char* argv[] = {"prog", "-i", "-o", "x", "-d"};
  const int argc = 5;
  // Code 5 means that the switch stands last with nothing after it, and the value becomes null;
  // code 6 means that it is absent, and the value is left as it was.
  struct Case {
    const char* name;
    int code;
    const char* value;
  } cases[] = {
      {"-i", 0, "-o"},  // the following argument whatever it is
      {"-o", 0, "x"},
      {"-d", 5, nullptr},
      {"-l", 6, "untouched"},
      {"prog", 6, "untouched"},  // the program name is not an argument
  };
  for (const Case& c : cases) {
    const char* value = "untouched";
    EXPECT_EQ(ParseCommandLine(c.name, argc, argv, &value), c.code) << c.name;
    EXPECT_STREQ(value, c.value) << c.name;
  }
  EXPECT_EQ(ParseCommandLine("-d", argc, argv, nullptr), 0) << "without a value reference, presence alone";

  // The null entry ends the table, as no length is passed.
  const char* table[] = {"-i", "-o", "-d", "-c", "-cache", "-l", nullptr};
  EXPECT_EQ(FindUnknownSwitch(table, argc, argv), nullptr);
  // "-x" stands in the program's place and is skipped, "-i" is known, and "-I" is reported before
  // "-caches" is reached.
  const char* odd[] = {"-x", "-i", "-I", "-caches", "a-b"};
  EXPECT_STREQ(FindUnknownSwitch(table, 5, odd), "-I") << "case-sensitive; argv[0] is the program";
  const char* value[] = {"prog", "-i", "-weird.prt"};
  EXPECT_STREQ(FindUnknownSwitch(table, 3, value), "-weird.prt") << "values are looked at like switches";
}

TEST(TextUtilities, TrimAndSwap) {
  // Blanks and tabs are cut but a line end is not: "x\n " loses only its last blank. Text made of
  // blanks alone becomes empty from either side.
  struct Case {
    std::string text, leading, trailing;
  } cases[] = {
      {" \t a b \t", "a b \t", " \t a b"},
      {"", "", ""},
      {" \t", "", ""},
      {"x\n ", "x\n ", "x\n"},
  };
  for (const Case& c : cases) {
    std::string lead = c.text, trail = c.text;
    TrimLeadingSpaces(lead);
    TrimTrailingSpaces(trail);
    EXPECT_EQ(lead, c.leading);
    EXPECT_EQ(trail, c.trailing);
  }
  std::string path = "C:\\a\\b/c";
  SwapDirDelimiters(path);
  EXPECT_EQ(path, "C:/a/b/c");
}

}  // namespace
