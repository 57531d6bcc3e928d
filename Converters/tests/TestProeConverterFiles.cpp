// ProeConverter's files from the fixture assembly top.asm (a sub-assembly
// holding bolt.prt twice, plate.prt, a blanked and a suppressed washer; the
// top is exploded) and its failure paths.
#include "ConverterProcess.h"
#include "ConverterTestSupport.h"
#include "ZYLProEAssemblyConverter.h"
#include "ZYLProEConverterProgram.h"
#include "ZYLProToolkitTesting.h"
#include "ZYLSettingRepository.h"
#include "ZYLVRPReader.h"
#include "ZYLViewerExport.h"

#include <cmath>

namespace {

// Puts the heading in front of twelve number lines: nine of orientation, then three of origin.
std::string Matrix(const char* const iNumbers) { return std::string("**XforMatrix\n") + iNumbers; }

const char* const kIdentity =
    "1.000000\n0.000000\n0.000000\n0.000000\n1.000000\n0.000000\n0.000000\n0.000000\n1.000000\n"
    "0.000000\n0.000000\n0.000000\n";

class ProeFiles : public ConverterScratch {
 protected:
  void SetUp() override {
    ConverterScratch::SetUp();
    for (const char* name : {"bolt.prt", "plate.prt", "sub.asm", "top.asm", "washer.prt"})
      std::filesystem::copy_file(std::string(ZYL_PRO_FIXTURES) + "/" + name, At(name));
    Write(At("ProeConverterConfigs.txt"), "CHORDDEVIATION=0.1\n");
    // The settings folder starts out empty, so the viewer cache is off until ActivateCache fills
    // it; the "cache off" row in FailurePaths depends on this.
    _Settings = At("settings");
    std::filesystem::create_directories(_Settings);
  }
  // The values point into _Dir and _Settings, so neither string may change while a returned map is
  // in use.
  std::map<std::string, const char*> Env() const {
    return {{"PRO_COMM_MSG_EXE", "msg"},
            {"PROE_STARTUP_SCRIPT", ZYL_FAKE_PROENGINEER},
            {"HOME", _Dir.c_str()},
            {"ZYLSettingPath", _Settings.c_str()}};
  }
  ConverterRun Run(const std::vector<std::string>& iArgs) const {
    return RunConverter(ZYL_PROE_CONVERTER, iArgs, _Dir, Env());
  }
  // Turns the viewer cache on in the settings the program reads.
  void ActivateCache() {
    ScopedEnv env("ZYLSettingPath", _Settings.c_str());
    // Repositories this process already holds are dropped first, so that the one fetched next
    // belongs to the folder just put in the environment. The second reset keeps later tests from
    // meeting these settings in memory.
    ZYLSettingRepository::ResetRepositories();
    ZYLSettingRepository* cache = ZYLSettingRepository::GetRepository("ZYLMONGXCache");
    ASSERT_NE(cache, nullptr);
    int on = 1;
    ZYLString folder(At("cache").c_str());
    cache->WriteSetting("CacheActivation", &on);
    cache->WriteSetting("LocalCacheDir", &folder);
    ASSERT_EQ(cache->SaveRepository(), 0);
    ZYLSettingRepository::ResetRepositories();
  }
  std::string _Settings;
};

TEST_F(ProeFiles, AssemblyLayoutAttributesAndVRPUnderACommaLocale) {
  ASSERT_TRUE(ZYLMakeCommaLocale(At("locale")));
  auto env = Env();
  // LC_ALL overrides the other locale variables, so the converter runs with a decimal comma while
  // the layout and attribute files must still show points.
  env["LC_ALL"] = "de_DE.UTF-8";
  ConverterRun run = RunConverter(ZYL_PROE_CONVERTER, {"-i", "top.asm", "-d", "out"}, _Dir, env);
  // LOCPATH is where glibc looks for locales, so it is cleared only once the converter has run.
  // Clearing it ahead of the assertion below means that a failed run does not leave it set for
  // later tests.
  unsetenv("LOCPATH");
  ASSERT_EQ(run._Exit, 0) << run._Errors;
  // The layout is written beside top.asm; -d moves only the files made for the parts.
  const std::string layout = Read(At("top.ZYLPSLayout"));
  // The sub-assembly is turned a quarter about z with its origin at (100, 0, 0). A bolt at (5, 6,
  // 7) in it would lie at (100 - 6, 5, 7) in the top's frame, so the expected 5, 6, 7 shows which
  // frame was used. Children stand between their assembly's own block and its **ENDASM line.
  const std::string expected =
      "Version 1\nBeginProductStructure\nAssembly\n**Name\nTOP\n**Parent\nnone\n**Filename\n" + At("top.asm") + "\n" +
      Matrix(kIdentity) + "**attribs\n**endattribs\n" +
      "Assembly\n**Name\nsub\n**Parent\nTOP\n**Filename\n" + At("sub") + "\n" +
      Matrix("0.000000\n1.000000\n0.000000\n-1.000000\n0.000000\n0.000000\n0.000000\n0.000000\n1.000000\n"
             "100.000000\n0.000000\n0.000000\n") +
      "**attribs\n**endattribs\n**endassembly\n" +
      // Below the exploded top, the parts of the sub-assembly keep their
      // placement in the sub-assembly's frame.
      "Part\n**Name\nbolt\n**Parent\nsub\n**Filename\n" + At("out/bolt.vrp") + "\n" +
      Matrix("1.000000\n0.000000\n0.000000\n0.000000\n1.000000\n0.000000\n0.000000\n0.000000\n1.000000\n"
             "5.000000\n6.000000\n7.000000\n") +
      "**endpart\n" + "Part\n**Name\nbolt\n**Parent\nsub\n**Filename\n" + At("out/bolt.vrp") + "\n" +
      Matrix("1.000000\n0.000000\n0.000000\n0.000000\n1.000000\n0.000000\n0.000000\n0.000000\n1.000000\n"
             "-5.000000\n6.000000\n7.000000\n") +
      "**endpart\n**ENDASM\nsub\n" + "Part\n**Name\nplate\n**Parent\nTOP\n**Filename\n" + At("out/plate.vrp") + "\n" +
      Matrix("1.000000\n0.000000\n0.000000\n0.000000\n1.000000\n0.000000\n0.000000\n0.000000\n1.000000\n"
             "0.000000\n0.000000\n50.000000\n") +
      "**endpart\n**ENDASM\nTOP\nEndOfProductStructure\n";
  EXPECT_EQ(layout, expected);
  // The bolt occurs twice in the sub-assembly. The first search finds its conversion message and
  // the second, starting one character further on, must find no other.
  size_t first = run._Errors.find("Beginning conversion of part:\n*** " + At("bolt.prt.3"));
  EXPECT_NE(first, std::string::npos) << run._Errors;
  EXPECT_EQ(run._Errors.find("Beginning conversion of part:\n*** " + At("bolt.prt.3"), first + 1), std::string::npos)
      << "bolt converted once";
  EXPECT_EQ(run._Errors.find("washer"), std::string::npos) << "blanked and suppressed components are left out";

  // Attribute file: parameters, then the coordinate system with normalised
  // axes and its origin in millimetres (unit code 1: inches).
  EXPECT_EQ(Read(At("out/bolt.cmis")),
            "Version 1\n**attributes\n`MATERIAL`\tsteel 1.4301\n`LENGTH`\t2.500000\n`COUNT`\t4\n`PLATED`\tYES\n"
            "**endattributes\n**axis\n1\n0\n0\n0\n1\n0\n0\n0\n1\n254\n508\n762\nname\tCS0\n**endaxis\n");
  // The plate shares the output folder with the bolt, so its VRP is made there while its attribute
  // file must be missing.
  EXPECT_FALSE(Exists(At("out/plate.cmis"))) << "no parameters and no coordinate systems: no attribute file";

  ZYLVRPModel model;
  std::string error;
  ASSERT_EQ(ZYLVRPReader::Read(At("out/bolt.vrp").c_str(), model, &error), 0) << error;
  ASSERT_FALSE(model._Surfaces.empty());
  // The value comes from CHORDDEVIATION=0.1 in the config file. Taken for inches it would have
  // become 2.54.
  EXPECT_FLOAT_EQ(model._Surfaces[0]._Sag, 0.1f) << "the sag stays in millimetres";
  ASSERT_FALSE(model._Surfaces[0]._Faces.empty());
  const ZYLVRPFace& face = model._Surfaces[0]._Faces[0];
  // Three vertices of three numbers each: index 3 is the x of the second vertex and index 7 the y
  // of the third. Both are one inch, hence 25.4; the same factor gives the 254, 508 and 762 of the
  // coordinate system's origin.
  ASSERT_EQ(face._Coordinates.size(), 9u);
  EXPECT_FLOAT_EQ(face._Coordinates[3], 25.4f) << "vertex (1, 0, 0) in inches";
  EXPECT_FLOAT_EQ(face._Coordinates[7], 25.4f);
  ASSERT_EQ(face._Vertices.size(), 3u);
  EXPECT_EQ(std::vector<uint32_t>(face._Vertices.begin(), face._Vertices.end()), (std::vector<uint32_t>{2, 1, 0}))
      << "triangle (0, 1, 2) reversed (handed over as the positions of x 6, 3, 0)";
  EXPECT_EQ(face._Color[0], 255);
  EXPECT_EQ(face._Color[1], 0) << "the surface's own red";
  // The bad surface costs only a warning: the run above still ended with exit code 0 and the good
  // surfaces were read back.
  EXPECT_NE(run._Errors.find("WARNING: Ignoring surface with invalid tessellation\n\n"), std::string::npos)
      << "the surface naming a missing vertex is skipped";
}

TEST_F(ProeFiles, FailurePaths) {
  // "at 2" picks the second call. The first one places the sub-assembly and the second a part
  // inside it, which is why the error names sub and not TOP.
  Write(At("comm"), "fault ProAsmcomppathTrfGet -11 at 2\n");
  std::filesystem::create_directories(At("pre"));
  // The content is no VRP at all, so the last check of this test can tell whether the converter
  // replaced the file.
  Write(At("pre/plate.vrp"), "old");
  Write(At("plain"), "x");
  // Six lines that name no part come before bolt.prt, so reading stops before the bolt is reached.
  // five.txt has one such line fewer and must get as far as its bolt, written as b5.vrp.
  Write(At("six.txt"), "a.asm\nb.txt\nc\nd.prt.0\ne.drw\nf.asm\nbolt.prt\n");
  Write(At("five.txt"), "a.asm\nb.txt\nc\nd.prt.0\ne.drw\nbolt.prt b5\n");
  // The second part is there to show that a lost connection ends the whole command file: l2.vrp
  // must be missing as well as l1.vrp.
  Write(At("lost.txt"), "bolt.prt l1\nplate.prt l2\n");
  Write(At("lost"), "fault ProSurfaceIdGet -11\n");
  Write(At("typecomm"), "fault ProFeatureTypeGet -11 at 2\n");
  // Failing the first matrix call hits the sub-assembly as a component of the top, whereas "comm"
  // above hits a component within it.
  Write(At("trfcomm"), "fault ProAsmcomppathTrfGet -11 at 1\n");
  Write(At("loadcomm"), "fault ProMdlRetrieve -11\n");
  Write(At("load.txt"), "bolt.prt l3\n");
  // A folder takes the name the attribute file would need, so that file cannot be opened although
  // b.vrp beside it can be written.
  std::filesystem::create_directories(At("ab/b.cmis"));
  Write(At("junk.prt"), "solid cube 10\n");
  Write(At("junk.asm"), "");
  // The order matters: the broken part comes first, so n2.vrp proves that the run went on after
  // it. Unlike a lost connection, an unreadable model leaves the exit code at 0.
  Write(At("junk.txt"), "junk.prt n1\nbolt.prt n2\n");
  struct Case {
    const char* label;
    std::vector<std::string> args;
    const char* script;
    int exit;
    std::vector<std::string> says;  // pieces the errors hold
    // Files that must exist or must not exist after the run, relative to the scratch folder. For a
    // failed walk this means the unfinished layout has been removed; for a layout that cannot be
    // opened it means that not even the -d folder was made.
    std::vector<std::string> made, absent;
  } cases[] = {
      {"lost connection mid-walk", {"-i", "top.asm", "-d", "o1"}, "comm", 1,
       {"ERROR: Unable to collect features in assembly:\n*** sub ***\n\n"}, {}, {"top.ZYLPSLayout"}},
      {"cache off", {"-i", "top.asm", "-o", "t2"}, nullptr, 1,
       {"WARNING: Output directory not given,\nVRP files will be written to cache\n\n\nERROR: Cache is not enabled. "
        "Exiting...\n"},
       {},
       {"t2.ZYLPSLayout"}},
      {"existing VRP with -d", {"-i", "top.asm", "-d", "pre", "-o", "t3"}, nullptr, 0,
       {"*** " + At("pre/plate.vrp") + " already exists,Part not converted ***\n\n"}, {"t3.ZYLPSLayout"}, {}},
      {"layout target under a file", {"-i", "top.asm", "-d", "o4", "-o", "plain/t4"}, nullptr, 1,
       {"ERROR: Unable to access output file:\n*** plain/t4 ***\n\n"}, {}, {"o4"}},
      {"six non-parts in a row stop the file", {"-l", "six.txt"}, nullptr, 1,
       {"ERROR: Too many errors in reading commandfile:\n*** " + At("six.txt") + " ***\n"}, {}, {"bolt.vrp"}},
      {"five non-parts are skipped", {"-l", "five.txt"}, nullptr, 0, {"Output VRP file written to:\n*** " + At("b5.vrp")},
       {"b5.vrp"}, {}},
      {"lost connection in a command file", {"-l", "lost.txt"}, "lost", 1,
       {"ERROR: Communication with Pro/Engineer failed\nAborted conversion of part:\n*** " + At("bolt.prt") +
        " ***\n\n"},
       {},
       {"l1.vrp", "l2.vrp"}},
      {"a lost connection at a feature type warns, then fails the walk", {"-i", "top.asm", "-d", "o6"}, "typecomm", 1,
       {"WARNING: Unable to determine feature type for assembly:\n*** TOP ***\n\n"}, {}, {"top.ZYLPSLayout"}},
      {"a connection lost at a component's matrix warns, then fails the walk", {"-i", "top.asm", "-d", "o7"},
       "trfcomm", 1,
       {"WARNING: Unknown error in getting transform for component:\n*** sub ***\n\n"
        "WARNING: Unable to determine feature type for assembly:\n*** TOP ***\n\n"},
       {},
       {"top.ZYLPSLayout"}},
      {"a connection lost while a command file's part is retrieved", {"-l", "load.txt"}, "loadcomm", 1,
       {"ERROR: Cannot process command file:\n\n*** " + At("load.txt") + " ***\n"}, {}, {"l3.vrp"}},
      {"a command file's part that is no model is said so, the next one converted", {"-l", "junk.txt"}, nullptr, 0,
       {"ERROR: Pro/Engineer unable to retrieve part:\n*** " + At("junk.prt") + " ***\n\nERROR: not a model file: " +
            At("junk.prt") + "\n\n",
        "Output VRP file written to:\n*** " + At("n2.vrp")},
       {"n2.vrp"},
       {"n1.vrp"}},
      {"an assembly that is no model (an empty file) is said so", {"-i", "junk.asm", "-d", "o8"}, nullptr, 1,
       {"ERROR: Pro/Engineer unable to retrieve assembly:\n*** " + At("junk.asm") +
        " ***\n\nERROR: not a model file: " + At("junk.asm") + "\n\n"},
       {},
       {"junk.ZYLPSLayout"}},
      {"an attribute file that cannot be made leaves the part converted", {"-i", "bolt.prt", "-o", "ab/b"}, nullptr,
       0, {"Pro/Engineer part conversion completed\nOutput VRP file written to:\n*** " + At("ab/b.vrp") + " ***\n\n"},
       {"ab/b.vrp"}, {}},
  };
  // The rows share one scratch folder, so each needs output names of its own. The row with an
  // existing VRP writes t3.ZYLPSLayout for this reason: a successful run that left top.ZYLPSLayout
  // would break the rows that expect it to be absent.
  for (const Case& c : cases) {
    auto env = Env();
    // Declared outside the condition because the environment map keeps only the pointer, which
    // must stay valid through the run.
    std::string script = c.script ? At(c.script) : std::string();
    if (c.script) env["ZYLPROTKFAKE_SCRIPT"] = script.c_str();
    ConverterRun run = RunConverter(ZYL_PROE_CONVERTER, c.args, _Dir, env);
    EXPECT_EQ(run._Exit, c.exit) << c.label << "\n" << run._Errors;
    // Only pieces are looked for, since progress messages stand around them.
    for (const std::string& piece : c.says) EXPECT_NE(run._Errors.find(piece), std::string::npos) << c.label << "\n" << run._Errors;
    for (const std::string& file : c.made) EXPECT_TRUE(Exists(At(file))) << c.label << " " << file;
    for (const std::string& file : c.absent) EXPECT_FALSE(Exists(At(file))) << c.label << " " << file;
  }
  EXPECT_EQ(Read(At("pre/plate.vrp")), "old") << "an existing VRP is not overwritten";
}

TEST_F(ProeFiles, UnknownUnitsWarnOncePerFactorTheConversionTakes) {
  const char* const identity = "1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1\n";
  // The unknown unit belongs to the assembly alone here; the plates keep their own, so a warning
  // in this run could only come from placing them.
  Write(At("odd.asm"), std::string("proe-fixture 1\nmodel asm ODD\nunits 99\ncomponent 1 plate.prt ") + identity +
                           "component 2 plate.prt " + identity);
  // The plate has neither parameters nor coordinate systems, so by itself it would get no
  // attribute file. The added coordinate system brings one about, and with it the second place
  // where the unit factor is needed.
  Write(At("odd.prt"), Read(At("plate.prt")) + "units 99\ncsys CS0  1 0 0  0 1 0  0 0 1  1 2 3\n");
  // Counts the warnings by searching again from one character past each hit.
  auto count = [](const std::string& iText) {
    size_t n = 0;
    for (size_t at = iText.find("WARNING: Unknown unit type"); at != std::string::npos;
         at = iText.find("WARNING: Unknown unit type", at + 1))
      ++n;
    return n;
  };
  ConverterRun run = Run({"-i", "odd.asm", "-d", "out"});
  ASSERT_EQ(run._Exit, 0) << run._Errors;
  EXPECT_EQ(count(run._Errors), 0u) << "placing components takes the assembly's factor silently\n" << run._Errors;
  run = Run({"-i", "odd.prt"});
  ASSERT_EQ(run._Exit, 0) << run._Errors;
  EXPECT_EQ(count(run._Errors), 2u) << "the tessellation's and the attribute file's\n" << run._Errors;
  EXPECT_NE(run._Errors.find("WARNING: Unknown unit type in Pro/Engineer\n         Defaulting to mm\n\n"),
            std::string::npos);
}

TEST_F(ProeFiles, FacetedFileRoute) {
  // Makes the modeler fail to write the faceted file, which forces the converter back to reading
  // surface by surface.
  Write(At("nowrite"), "fault ProOutputFileWrite -1\n");
  // The modeler's folder change at the faceted file (its third: the
  // retrieval takes two) fails: nothing is written into the folder it stayed in.
  Write(At("nochange"), "fault ProDirectoryChange -1 at 3\n");
  struct Case {
    const char* label;
    const char* script;
    // The face count tells which route was taken: the faceted file gives the plate as one face,
    // the surfaces one by one give four.
    size_t faces;
    bool facetsFile;
  } cases[] = {
      {"faceted file written and read", nullptr, 1, true},
      {"faceted file not written: surface by surface", "nowrite", 4, false},
      {"modeler's folder not changed: surface by surface", "nochange", 4, false},
  };
  for (const Case& c : cases) {
    // The first row leaves p.slp in this folder; without the removal the later rows would find it
    // and fail their check that none was written.
    std::filesystem::remove_all(At("out"));
    auto env = Env();
    // Asks for the faceted route; the rows differ only in the fault that gets in its way.
    env["PROE_FACETS"] = "1";
    std::string script = c.script ? At(c.script) : std::string();
    if (c.script) env["ZYLPROTKFAKE_SCRIPT"] = script.c_str();
    ConverterRun run = RunConverter(ZYL_PROE_CONVERTER, {"-i", "plate.prt", "-o", "out/p"}, _Dir, env);
    ASSERT_EQ(run._Exit, 0) << c.label << "\n" << run._Errors;
    // Falling back is no error and must not be reported either: the exit code is 0 and no warning
    // appears.
    EXPECT_EQ(run._Errors.find("WARNING"), std::string::npos) << c.label << ": silently\n" << run._Errors;
    ZYLVRPModel model;
    ASSERT_EQ(ZYLVRPReader::Read(At("out/p.vrp").c_str(), model), 0) << c.label;
    ASSERT_EQ(model._Surfaces.size(), 1u) << c.label;
    EXPECT_EQ(model._Surfaces[0]._Faces.size(), c.faces) << c.label;
    EXPECT_EQ(Exists(At("out/p.slp")), c.facetsFile) << c.label;
    // The scratch folder is the converter's working folder, where a faceted file would land if it
    // were written after a failed folder change.
    EXPECT_FALSE(Exists(At("p.slp"))) << c.label;
  }
}

TEST_F(ProeFiles, CacheRouteConvertsOnceAndNamesThePartFile) {
  ActivateCache();
  ConverterRun run = Run({"-i", "top.asm", "-cache"});
  ASSERT_EQ(run._Exit, 0) << run._Errors;
  // With the cache in use the layout names the part file with its version, not a VRP as it does
  // with -d.
  EXPECT_NE(Read(At("top.ZYLPSLayout")).find("**Filename\n" + At("bolt.prt.3") + "\n"), std::string::npos);
  // With neither -d nor -cache the converter warns and uses the cache all the same, so this run
  // meets the VRP files the first one stored. The new layout name keeps the two layouts apart.
  run = Run({"-i", "top.asm", "-o", "again"});
  ASSERT_EQ(run._Exit, 0) << run._Errors;
  EXPECT_NE(run._Errors.find("WARNING: Output directory not given,\nVRP files will be written to cache\n\n"),
            std::string::npos);
  EXPECT_NE(run._Errors.find(" *** \nAlready exists in cache , Part not converted. \n\n"), std::string::npos)
      << run._Errors;
  // Together with the message checked above, this shows that the parts were found in the cache and
  // not converted again.
  EXPECT_EQ(run._Errors.find("Beginning conversion of part:"), std::string::npos) << "nothing converted twice";
}

TEST_F(ProeFiles, InProcessRunsEndTheirSessionAndReleaseEverything) {
  ScopedEnv msg("PRO_COMM_MSG_EXE", "msg");
  ScopedEnv start("PROE_STARTUP_SCRIPT", ZYL_FAKE_PROENGINEER);
  ScopedEnv home("HOME", _Dir.c_str());
  // The converter runs inside the test process here, so the relative names in the rows are
  // resolved against the folder set by this line.
  ScopedCwd cwd(_Dir);
  Write(At("comm"), "fault ProAsmcomppathTrfGet -11 at 2\n");
  struct Case {
    // Laid out like argv, with the program name first.
    std::vector<const char*> args;
    const char* script;
    // This is the function's own return value, so the failed retrieval shows as -46 and not as the
    // 210 a shell would see.
    int exit;
  } cases[] = {
      {{"ProeConverter", "-i", "bolt.prt"}, nullptr, 0},
      {{"ProeConverter", "-i", "top.asm", "-d", "o"}, nullptr, 0},
      {{"ProeConverter", "-i", "top.asm", "-d", "o2"}, "comm", 1},
      {{"ProeConverter", "-i", "broken.prt"}, nullptr, -46},
  };
  Write(At("broken.prt"), "no model\n");
  for (const Case& c : cases) {
    std::string script = c.script ? At(c.script) : std::string();
    ScopedEnv faults("ZYLPROTKFAKE_SCRIPT", c.script ? script.c_str() : nullptr);
    std::ostringstream messages;
    EXPECT_EQ(RunProeConverter(static_cast<int>(c.args.size()), c.args.data(), messages), c.exit) << messages.str();
    // These checks follow failed rows too: a lost connection or an unreadable model must also end
    // the session and release what was taken, or the next row would start with the remains.
    EXPECT_EQ(ZYLProSessionIsConnected(), 0);
    EXPECT_EQ(ZYLProFakeLiveObjects(), 0);
    EXPECT_EQ(ZYLViewerExportCurrent(), nullptr) << "no representation left half built";
  }
}

TEST_F(ProeFiles, PartsOfOneNameFromTwoFoldersGetTheirOwnVRP) {
  std::filesystem::create_directories(At("a"));
  std::filesystem::create_directories(At("b"));
  std::filesystem::copy_file(At("plate.prt"), At("a/plate.prt"));
  // The extra parameter makes the two plates distinguishable: only this one has something to put
  // in an attribute file.
  Write(At("b/plate.prt"), Read(At("plate.prt")) + "parameter OTHER integer 2\n");
  const char* const identity = "1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1\n";
  // The third component repeats the first one's file, so the test covers both a clash of names and
  // a true repetition.
  Write(At("dup.asm"), std::string("proe-fixture 1\nmodel asm DUP\ncomponent 1 a/plate.prt ") + identity +
                           "component 2 b/plate.prt " + identity + "component 3 a/plate.prt " + identity);
  ConverterRun run = Run({"-i", "dup.asm", "-d", "out"});
  ASSERT_EQ(run._Exit, 0) << run._Errors;
  std::string layout = Read(At("dup.ZYLPSLayout"));
  const std::string first = "**Filename\n" + At("out/plate.vrp") + "\n";
  const std::string second = "**Filename\n" + At("out/plate_2.vrp") + "\n";
  // Searching for the first name from both ends gives its first and last place. With a < b < c,
  // plate.vrp is named before and after plate_2.vrp, so the third component took up the first
  // one's file. Had it been named just once, c would equal a and the check would fail.
  size_t a = layout.find(first), b = layout.find(second), c = layout.rfind(first);
  EXPECT_TRUE(a != std::string::npos && b != std::string::npos && a < b && b < c) << layout;
  ZYLVRPModel model;
  ASSERT_EQ(ZYLVRPReader::Read(At("out/plate_2.vrp").c_str(), model), 0);
  EXPECT_TRUE(Exists(At("out/plate_2.cmis"))) << "the second part's own attributes";
  EXPECT_FALSE(Exists(At("out/plate.cmis")));
}

TEST(ProeExplode, PlacementTwoLevelsDownInTheParentsFrame) {
  // Parent P: a quarter turn about z, origin (100, 0, 0) in the top's frame.
  // Child A in the top's frame: the parent's turn and the origin of local
  // (5, 6, 7), i.e. (100 - 6, 5, 7).
  ProEExplodeNode node;
  // The path of component ids from the top; two of them put the component two levels down.
  node._Ids = {10, 20};
  node._OwnPlaced = true;
  node._ParentPlaced = true;
  // Each group of three is the image of one axis, and the last three numbers are the origin.
  const double parent[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 100, 0, 0};
  const double own[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 94, 5, 7};
  std::copy(parent, parent + 12, node._ParentPlacement);
  std::copy(own, own + 12, node._OwnPlacement);
  double placement[12];
  ASSERT_EQ(GetProEExplodedPlacement(node, placement), 0);
  // The origin difference (94 - 100, 5, 7) = (-6, 5, 7) measured along the parent's axes (0, 1,
  // 0), (-1, 0, 0) and (0, 0, 1) gives 5, 6 and 7. Both have the same turn, so the orientation
  // left over is the identity.
  const double expected[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 6, 7};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(placement[i], expected[i], 1e-12) << i;
  // From here on one condition is broken at a time and put back before the next, so each result of
  // 1 has a single cause.
  node._ParentPlaced = false;
  EXPECT_EQ(GetProEExplodedPlacement(node, placement), 1)
      << "a parent whose placement could not be had: the component keeps the modeler's placement";
  node._ParentPlaced = true;
  node._OwnPlaced = false;
  EXPECT_EQ(GetProEExplodedPlacement(node, placement), 1);
  node._OwnPlaced = true;
  node._Ids = {10};
  EXPECT_EQ(GetProEExplodedPlacement(node, placement), 1) << "depth 1 keeps the modeler's placement";
}

}  // namespace
