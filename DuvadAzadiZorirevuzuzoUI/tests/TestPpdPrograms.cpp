// The analysis programs started through the stub programs: argument vectors
// and job files as the programs receive them, waiting or not, error order,
// refused arguments, replay, one job file per start.
#include "PpdTestSupport.h"
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLPowerDistUtilsInputErr.h"
#include "ZYLPpdProject.h"
#include "ZYLRecord.h"

#include <functional>

namespace {

using ppdtest::ScopedEnv;
using ppdtest::StubScene;

// Runs the operation and answers the message keys of the raised error ("" when none).
std::string TestPpdProgramsRaised(const std::function<void()>& iOperation) {
  try {
    iOperation();
  } catch (ZYLErrorException& e) {
    // Take hands the error over from the exception, so this function has to dispose of it. The key
    // is copied into a string before Flush, since the pointer from GetMsgId belongs to the error.
    ZYLError* error = e.Take();
    const std::string key = error->GetMsgId();
    error->Flush();
    return key;
  }
  return "";
}

// The scene is built with the fixture, so its folders exist when SetUp writes the empty master
// file net1.mas. Most tests point a project at that file or write another one beside it.
class PpdPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLFrameDriver::Setup();
    ZYLDlgNotify::Reset();
    _master = _scene.Work() + "/net1.mas";
    ppdtest::WriteText(_master, "");
  }
  void TearDown() override {
    // Programs started without waiting may still be running, so they are awaited before the
    // scene's folders go away with the fixture.
    ppdtest::WaitForPrograms();
    // The main record is shared between tests, and Replay switches its mode; without this step the
    // tests after it would run in replay too.
    ZYLRecord::GetMain()->SetMode(ZYLRecord::None);
    ZYLFrameDriver::Teardown();
  }
  // The log with the scene's folders named $BIN, $WORK, $TMP; job file paths as $JOBFILE.
  std::string Log() {
    // Waiting first makes the log complete. It also makes this method useless for telling whether
    // an operation waited; WaitingOrNot reads the scene's log directly for that reason.
    ppdtest::WaitForPrograms();
    std::string log = ppdtest::Replace(_scene.Log(), {{_scene.Bin(), "$BIN"}, {_scene.Work(), "$WORK"},
                                                      {_scene.Tmp(), "$TMP"}});
    std::string out;
    std::istringstream lines(log);
    // Job file names differ from start to start, so a line beginning with "arg1 @" is cut down to
    // "arg1 @$JOBFILE". The other lines pass unchanged. Each line gets its line end back, and an
    // empty log stays an empty string.
    for (std::string line; std::getline(lines, line);)
      out += (line.rfind("arg1 @", 0) == 0 ? std::string("arg1 @$JOBFILE") : line) + "\n";
    return out;
  }
  StubScene _scene;
  std::string _master;
};

// One operation with the log it should leave; an empty log means that the operation starts
// nothing.
struct ProgramRow {
  const char* label;
  const char* master;  // master file name in work/
  std::function<void(ZYLPpdProject&)> run;
  const char* log;     // expected log
};

TEST_F(PpdPrograms, ArgumentsOfEveryProgram) {
  // The master file's extension decides the network type and with it the way arguments travel. The
  // .mas and .mps masters (3P, 1P) send node and branch edits through a job file, whose content is
  // the "job" line. The .mds and .mss masters (DC, 1X) use the command line, where "N 1" stays one
  // argument despite its blank. Master paths lose their extension: net1.mas arrives as $WORK/net1.
  // Selectors outside the known range, 3 for the one-line diagram and 5 for the cable pull, start
  // nothing, while cable pull 4 passes an empty second argument.
  const std::vector<ProgramRow> rows = {
      {"SCAC3P", "net1.mas", [](ZYLPpdProject& p) { p.Run_SCAC3P(); },
       "program scac3p.exe\narg1 $WORK/net1\nend\n"},
      {"ACLFMAIN", "net1.mas", [](ZYLPpdProject& p) { p.Run_ACLFMAIN(); },
       "program Aclfmain.exe\narg1 $WORK/net1\nend\n"},
      {"ANSIFLT", "net1.mas", [](ZYLPpdProject& p) { p.Run_ANSIFLT(); },
       "program ansiflt.exe\narg1 $WORK/net1\nend\n"},
      {"SCAC1PXF", "net1.mas", [](ZYLPpdProject& p) { p.Run_SCAC1PXF(); },
       "program scac1pxf.exe\narg1 $WORK/net1\nend\n"},
      {"SCDC", "net1.mas", [](ZYLPpdProject& p) { p.Run_SCDC(); }, "program scdc.exe\narg1 $WORK/net1\nend\n"},
      {"DCLFMAIN", "net1.mas", [](ZYLPpdProject& p) { p.Run_DCLFMAIN(); },
       "program dclfmain.exe\narg1 $WORK/net1\nend\n"},
      {"MSTRMAIN", "net1.mas", [](ZYLPpdProject& p) { p.Run_MSTRMAIN(); },
       "program mstrmain.exe\narg1 $WORK/net1\nend\n"},
      {"MTRTORQ", "net1.mas", [](ZYLPpdProject& p) { p.Run_MTRTORQ(); },
       "program mtrtorq.exe\narg1 $WORK/net1\nend\n"},
      {"HARMMAIN", "net1.mas", [](ZYLPpdProject& p) { p.Run_HARMMAIN(); },
       "program harmmain.exe\narg1 $WORK/net1\nend\n"},
      {"one-line 1", "net1.mas", [](ZYLPpdProject& p) { p.View_OneLineDiagram(1); },
       "program wjobgrph.exe\narg1 @$JOBFILE\njob $WORK/net1 $TMP/net1 \nend\n"},
      {"one-line 2", "net1.mas", [](ZYLPpdProject& p) { p.View_OneLineDiagram(2); },
       "program wjobgrph.exe\narg1 @$JOBFILE\njob $WORK/net1 $TMP/net1 -X \nend\n"},
      {"one-line 3", "net1.mas", [](ZYLPpdProject& p) { p.View_OneLineDiagram(3); }, ""},
      {"master data", "net1.mps", [](ZYLPpdProject& p) { p.EditMasterData(); },
       "program wjobmast.exe\narg1 @$JOBFILE\njob 1P $WORK/net1 $TMP/net1 $TMP/net1 \nend\n"},
      {"new master", "net1.mas",
       [this](ZYLPpdProject& p) { p.CreateNewMasterFile((_scene.Work() + "/new.mds").c_str(), ".mds"); },
       "program wjobmast.exe\narg1 @$JOBFILE\njob .mds $WORK/new $WORK/new $TMP/new \nend\n"},
      {"node 3P", "net1.mas", [](ZYLPpdProject& p) { p.EditNode("N1"); },
       "program wjobnode.exe\narg1 @$JOBFILE\njob 3P $WORK/net1 $TMP/net1 N1 -B \nend\n"},
      {"node DC", "net1.mds", [](ZYLPpdProject& p) { p.EditNode("N1"); },
       "program wjdcnode.exe\narg1 DC\narg2 $WORK/net1\narg3 $TMP/net1\narg4 N1\narg5 -B\nend\n"},
      {"node 1X", "net1.mss", [](ZYLPpdProject& p) { p.EditNode("N 1"); },
       "program wj1xnode.exe\narg1 1X\narg2 $WORK/net1\narg3 $TMP/net1\narg4 N 1\narg5 -B\nend\n"},
      {"branch 1P", "net1.mps", [](ZYLPpdProject& p) { p.EditBranch("A", "B"); },
       "program wjobbran.exe\narg1 @$JOBFILE\njob 1P $WORK/net1 $TMP/net1 A B -B \nend\n"},
      {"branch DC", "net1.mds", [](ZYLPpdProject& p) { p.EditBranch("A", "B"); },
       "program wjdcbran.exe\narg1 DC\narg2 $WORK/net1\narg3 $TMP/net1\narg4 A\narg5 B\narg6 -B\nend\n"},
      {"text annotation", "net1.mas", [](ZYLPpdProject& p) { p.AnalyzeTextAnnotation(); },
       "program netannot.exe\narg1 $WORK/net1\narg2 $TMP\nend\n"},
      {"colour annotation", "net1.mas", [](ZYLPpdProject& p) { p.AnalyzeColorAnnotation(); },
       "program clrannot.exe\narg1 $WORK/net1\narg2 $TMP\narg3 -X\nend\n"},
      {"cable pull 1", "net1.mas", [](ZYLPpdProject& p) { p.Run_CABLPULL(1); },
       "program cablpull.exe\narg1 $WORK/pull.job\narg2 -G$PRIVATE/ZYLGlb\nend\n"},
      {"cable pull 2", "net1.mas", [](ZYLPpdProject& p) { p.Run_CABLPULL(2); },
       "program cablpull.exe\narg1 $WORK/pull.job\narg2 -S$PRIVATE/ZYLSeg\nend\n"},
      {"cable pull 3", "net1.mas", [](ZYLPpdProject& p) { p.Run_CABLPULL(3); },
       "program cablpull.exe\narg1 $WORK/pull.job\narg2 -B\nend\n"},
      {"cable pull 4", "net1.mas", [](ZYLPpdProject& p) { p.Run_CABLPULL(4); },
       "program cablpull.exe\narg1 $WORK/pull.job\narg2 \nend\n"},
      {"cable pull 5", "net1.mas", [](ZYLPpdProject& p) { p.Run_CABLPULL(5); }, ""},
      {"WWRSZNEC", "net1.mas", [](ZYLPpdProject& p) { p.Run_WWRSZNEC(); },
       "program Wwrsznec.exe\narg1 $WORK/pull.job\nend\n"},
      {"WINEDSA", "net1.mas", [](ZYLPpdProject& p) { p.Run_WINEDSA(); }, "program winedsa.exe\nend\n"},
  };
  // This folder is known at run time only, so the rows carry $PRIVATE and it is filled in just
  // before the comparison.
  const std::string privateTemp = ppdtest::PrivateTempFolder();
  for (const ProgramRow& row : rows) {
    SCOPED_TRACE(row.label);
    _scene.ClearLog();
    // The file has to exist before the path is set, because SetMasterFilePath raises InvalidInput
    // for a missing one.
    ppdtest::WriteText(_scene.Work() + "/" + row.master, "");
    ZYLPpdProject project;
    project.SetMasterFilePath((_scene.Work() + "/" + row.master).c_str());
    // The cable pull program and Run_WWRSZNEC are given this conduit path instead of the master
    // file, so both files are set for each row.
    project.GetPpdConduitObj()->SetJobFilePath((_scene.Work() + "/pull.job").c_str());
    row.run(project);
    EXPECT_EQ(Log(), ppdtest::Replace(row.log, {{"$PRIVATE", privateTemp}}));
    EXPECT_TRUE(ZYLDlgNotify::GetShownMessages().empty());
  }
  // Job files of waited programs are gone; those of programs left running
  // go with their project.
  EXPECT_EQ(ppdtest::CountJobFiles(), 0);
}

// Waited programs have ended when the operation returns; the others run on.
TEST_F(PpdPrograms, WaitingOrNot) {
  // The delay has to outlast the first look at the log. With 300 ms, a program that was not waited
  // for has written nothing yet when the operation returns.
  ScopedEnv slow("PPD_STUB_SLEEP_MS", "300");
  struct Row {
    const char* label;
    std::function<void(ZYLPpdProject&)> run;
    bool waits;
  };
  // Waiting can depend on the selector and not just on the operation: one-line diagram 1 runs on
  // while 2 is waited for, and cable pull 2 is waited for while 4 runs on.
  const std::vector<Row> rows = {
      {"study", [](ZYLPpdProject& p) { p.Run_SCAC3P(); }, true},
      {"one-line 1", [](ZYLPpdProject& p) { p.View_OneLineDiagram(1); }, false},
      {"one-line 2", [](ZYLPpdProject& p) { p.View_OneLineDiagram(2); }, true},
      {"node", [](ZYLPpdProject& p) { p.EditNode("N1"); }, true},
      {"cable pull 2", [](ZYLPpdProject& p) { p.Run_CABLPULL(2); }, true},
      {"cable pull 4", [](ZYLPpdProject& p) { p.Run_CABLPULL(4); }, false},
      {"main program", [](ZYLPpdProject& p) { p.Run_WINEDSA(); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    _scene.ClearLog();
    ZYLPpdProject project;
    project.SetMasterFilePath(_master.c_str());
    project.GetPpdConduitObj()->SetJobFilePath((_scene.Work() + "/pull.job").c_str());
    row.run(project);
    // Reads the scene's log directly, since Log() would first wait for the programs and make each
    // row look waited for. An entry at this point means the program ended before the operation
    // returned.
    EXPECT_EQ(!_scene.Log().empty(), row.waits);
    ppdtest::WaitForPrograms();
    // Once the programs have ended there must be an entry in either case; this tells a program
    // that runs on from one that was not started at all.
    EXPECT_FALSE(_scene.Log().empty());
  }
}

// The editor started without waiting reads its own job file, not the one
// of the edit started right after it.
TEST_F(PpdPrograms, JobFilePerStart) {
  // The delay keeps the creation's editor running while the edit starts. If both starts shared one
  // job file, the second would replace the first one's content before it was read.
  ScopedEnv slow("PPD_STUB_SLEEP_MS", "300");
  {
    ZYLPpdProject project;
    project.SetMasterFilePath(_master.c_str());
    // One call starts the editor twice: first with -E -X to create the node, without waiting, then
    // with -B to edit it, waiting for the end.
    project.CreateZYLEDSANode("N7");
    ppdtest::WaitForPrograms();
    const std::string log = Log();
    EXPECT_NE(log.find("job 3P $WORK/net1 $TMP/net1 N7 -E -X \n"), std::string::npos) << log;
    EXPECT_NE(log.find("job 3P $WORK/net1 $TMP/net1 N7 -B \n"), std::string::npos) << log;
    EXPECT_EQ(log.find("job-missing"), std::string::npos) << log;
    // The waited edit's file is gone; the creation's stays with the project,
    // readable by its owner only.
    EXPECT_EQ(ppdtest::CountJobFiles(), 1);
    for (const auto& entry : std::filesystem::directory_iterator(ppdtest::PrivateTempFolder()))
      if (entry.path().filename().string().rfind("ZYLEDSA.", 0) == 0) {
        // The mask keeps the permission bits and the comparison is exact, so the mode has to be
        // 0600; a single group or other bit fails the test.
        EXPECT_EQ(entry.status().permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
      }
  }
  // The project was destroyed at the end of the block above, and the creation's job file went with
  // it.
  EXPECT_EQ(ppdtest::CountJobFiles(), 0);
  // A command-line editor gets the creation, then the edit.
  ppdtest::WriteText(_scene.Work() + "/net1.mss", "");
  _scene.ClearLog();
  ZYLPpdProject project;
  // The .mss extension makes this a 1X network, whose branch editor takes its arguments on the
  // command line. The flags therefore show up as separate arguments: -E and -X as the sixth and
  // seventh for the creation, -B as the sixth for the edit.
  project.SetMasterFilePath((_scene.Work() + "/net1.mss").c_str());
  project.CreateZYLEDSABranch("A", "B");
  const std::string log = Log();
  EXPECT_NE(log.find("program wj1xbran.exe\narg1 1X\narg2 $WORK/net1\narg3 $TMP/net1\narg4 A\narg5 B\narg6 -E\n"
                     "arg7 -X\nend\n"), std::string::npos) << log;
  EXPECT_NE(log.find("program wj1xbran.exe\narg1 1X\narg2 $WORK/net1\narg3 $TMP/net1\narg4 A\narg5 B\narg6 -B\nend\n"),
            std::string::npos) << log;
}

// Several things are wrong at once here, and the key raised shows which check comes first: the
// program folder's variable, then the executable, then the master file.
TEST_F(PpdPrograms, ErrorOrder) {
  {
    // A null value leaves the variable undefined for this block; the guard restores it at the
    // closing brace, so the later checks get past the folder.
    ScopedEnv noPrograms("ZYLEDSAPATH", nullptr);
    ZYLPpdProject project;
    EXPECT_EQ(TestPpdProgramsRaised([&] { project.Run_SCAC3P(); }), "UndefinedZYLEDSAPath");
  }
  ZYLPpdProject project;  // no master file
  // With scac3p.exe gone and no master file set, Run_SCAC3P reports the missing program.
  // Run_ACLFMAIN finds its program and so gets as far as the missing master file.
  std::filesystem::remove(_scene.Bin() + "/scac3p.exe");
  EXPECT_EQ(TestPpdProgramsRaised([&] { project.Run_SCAC3P(); }), "UnableToLocateExe");
  EXPECT_EQ(TestPpdProgramsRaised([&] { project.Run_ACLFMAIN(); }), "UndefinedJobFile");
  EXPECT_EQ(TestPpdProgramsRaised([&] { project.DoesEDSAExeExist(nullptr); }), "InvalidInput");
  EXPECT_EQ(TestPpdProgramsRaised([&] { project.DoesEDSAExeExist("scac3p.exe"); }), "UnableToLocateExe");
  // The same failure once more, now caught by hand, because the helper returns just the key and
  // the parameter, catalog and id are wanted here.
  try {
    project.Run_SCAC3P();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ASSERT_EQ(error->GetParameterCount(), 1);
    EXPECT_EQ(error->GetParameter(1)->Std(), "scac3p.exe");
    EXPECT_STREQ(error->GetMsgCatalog(), "ZYLPowerDistUtilsErrMsgCat");
    EXPECT_EQ(error->GetId(), 3u);
    error->Flush();
  }
  // The failures above were raised before a program was started, and they reach the caller as
  // exceptions without a message box.
  EXPECT_TRUE(_scene.Log().empty());
  EXPECT_TRUE(ZYLDlgNotify::GetShownMessages().empty());
}

// A master path with blanks and shell characters is one argument of a
// command-line program; a job file cannot carry it: refused with a warning.
TEST_F(PpdPrograms, MasterPathWithBlanksAndShellCharacters) {
  // If a shell read this name, the semicolon would end the command and $(touch x) would create a
  // file named x. The program must get the whole text as its first argument, and no file x may
  // appear.
  const std::string master = _scene.Work() + "/my net;$(touch x).mds";
  ppdtest::WriteText(master, "");
  ZYLPpdProject project;
  project.SetMasterFilePath(master.c_str());
  project.Run_SCAC3P();
  EXPECT_EQ(Log(), "program scac3p.exe\narg1 $WORK/my net;$(touch x)\nend\n");
  EXPECT_FALSE(std::filesystem::exists(_scene.Work() + "/x"));
  _scene.ClearLog();
  // The .mas extension makes the network 3P, so EditNode writes a job file. Its fields are
  // separated by blanks, and "my net" would be read as two of them.
  ppdtest::WriteText(_scene.Work() + "/my net.mas", "");
  project.SetMasterFilePath((_scene.Work() + "/my net.mas").c_str());
  project.EditNode("N1");
  EXPECT_TRUE(Log().empty());
  // The refusal comes as a box and not as an exception: EditNode returns normally, and the log
  // stays empty.
  ASSERT_EQ(ZYLDlgNotify::GetShownMessages().size(), 1u);
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._title, "Power Distribution Warning");
}

// Ids that would reach a program as other arguments: nothing started, one warning.
TEST_F(PpdPrograms, RefusedIds) {
  struct Row {
    const char* label;
    const char* master;
    std::function<void(ZYLPpdProject&)> run;
  };
  // What is refused depends on how the arguments travel. An id starting with "-" is refused on
  // both ways, since the editor would take it for an option. Blanks, line ends and empty ids are
  // refused here for job files, where they would shift or split the fields; on a command line a
  // blank is accepted, as "N 1" in ArgumentsOfEveryProgram shows.
  const std::vector<Row> rows = {
      {"option id, job file", "net1.mas", [](ZYLPpdProject& p) { p.EditNode("-X"); }},
      {"option id, command line", "net1.mds", [](ZYLPpdProject& p) { p.EditNode("-E"); }},
      {"option to id", "net1.mds", [](ZYLPpdProject& p) { p.EditBranch("A", "-B"); }},
      {"blank in job file", "net1.mas", [](ZYLPpdProject& p) { p.EditBranch("A B", "C"); }},
      {"line end in job file", "net1.mas", [](ZYLPpdProject& p) { p.EditNode("N1\n-X"); }},
      {"empty id in job file", "net1.mas", [](ZYLPpdProject& p) { p.EditNode(""); }},
      {"create with option id", "net1.mas", [](ZYLPpdProject& p) { p.CreateZYLEDSANode("-B"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    ZYLDlgNotify::Reset();
    _scene.ClearLog();
    ppdtest::WriteText(_scene.Work() + "/" + row.master, "");
    ZYLPpdProject project;
    project.SetMasterFilePath((_scene.Work() + "/" + row.master).c_str());
    row.run(project);
    EXPECT_TRUE(Log().empty());
    // One box exactly, also for CreateZYLEDSANode, which would otherwise start its editor twice.
    ASSERT_EQ(ZYLDlgNotify::GetShownMessages().size(), 1u);
    EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._style, ZYLPpdErrorHandler::WarningStyle);
    EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._message, "The input given is not valid.");
  }
}

// A replayed session runs the stand-in program of the program folder only,
// never one found on PATH. The stand-in's name holds no "wjob": it gets its
// arguments on its command line; results are read from DUD_ODT_IN and the
// cable pull files go to DUD_ODT_OUT.
TEST_F(PpdPrograms, Replay) {
  const std::string elsewhere = _scene.Make("elsewhere");
  // At this point the program lies in a folder on PATH but not in the program folder, so the first
  // run must fail with UnableToLocateExe. After Install the same call succeeds.
  std::filesystem::copy_file(PPD_STUB_PATH, elsewhere + "/PpdDummyEDSAExec.exe");
  const std::string out = _scene.Make("out");
  ScopedEnv path("PATH", (elsewhere + ";" + elsewhere).c_str());
  ScopedEnv outEnv("DUD_ODT_OUT", out.c_str());
  ScopedEnv inEnv("DUD_ODT_IN", _scene.Work().c_str());
  // This changes the shared main record; TearDown sets it back to None.
  ZYLRecord::GetMain()->SetMode(ZYLRecord::Replay);
  ZYLPpdProject project;
  project.SetMasterFilePath(_master.c_str());
  EXPECT_EQ(TestPpdProgramsRaised([&] { project.Run_SCAC3P(); }), "UnableToLocateExe");
  _scene.Install("PpdDummyEDSAExec.exe");
  project.Run_SCAC3P();
  project.EditNode("N1");
  // The network is 3P, so EditNode would normally write a job file; here the same fields come as
  // arguments 1 to 5. The third one is $WORK/net1 and not $TMP/net1, because DUD_ODT_IN names the
  // work folder.
  EXPECT_EQ(Log(),
            "program PpdDummyEDSAExec.exe\narg1 $WORK/net1\nend\n"
            "program PpdDummyEDSAExec.exe\narg1 3P\narg2 $WORK/net1\narg3 $WORK/net1\narg4 N1\narg5 -B\nend\n");
  EXPECT_EQ(project.GetUserJobFileLocation().Std(), _scene.Work() + "/");
  EXPECT_EQ(project.GetPpdConduitObj()->GetGlobalDataLoc().Std(), out + "/ZYLGlb");
}

// The stubs enter nodes and branches into the network file, in the layout
// the panel's synchronisation reads, each once; both annotations then read
// back results of exactly those ids.
TEST_F(PpdPrograms, AnnotationRoundTrip) {
  ZYLPpdProject project;
  project.SetMasterFilePath(_master.c_str());
  project.CreateZYLEDSANode("N1");
  project.CreateZYLEDSANode("N2");
  project.CreateZYLEDSABranch("N1", "N2");
  // N1 is created a second time on purpose: the network file must still count two nodes and list
  // N1 once.
  project.CreateZYLEDSANode("N1");
  // Creations may still be running when the calls return, so the file is read only after the
  // programs have ended.
  ppdtest::WaitForPrograms();
  // The layout is the node count, one node per line, the branch count, then one branch per line
  // with its two ids set apart by blanks.
  EXPECT_EQ(ppdtest::ReadText(_scene.Work() + "/net1.net"), "2\nN1\nN2\n1\nN1       N2\n");
  project.AnalyzeTextAnnotation();
  project.AnalyzeColorAnnotation();
  std::vector<std::string> ids;
  const ZYLListValZYLUnicodeString list = project.GetListOfNodesBranches(1);
  // The list is indexed from 1 up to and including Size(). Nodes come first, then the branches
  // joined as "N1->N2".
  for (int i = 1; i <= list.Size(); ++i) ids.push_back(list[i].Std());
  EXPECT_EQ(ids, (std::vector<std::string>{"N1", "N2", "N1->N2"}));
  EXPECT_EQ(project.GetListOfNodesBranches(2).Size(), 3);
  EXPECT_EQ(project.GetListOfTxtResults("N2").Size(), 2);
  // An unknown selector gives an empty list and raises nothing.
  EXPECT_EQ(project.GetListOfNodesBranches(7).Size(), 0);
  // Filled in by GetRGBColor through a reference. It starts at 0, so the 2 checked below must come
  // from the call.
  int subType = 0;
  EXPECT_EQ(project.GetAnalyzeResults()->GetRGBColor("N1->N2", subType).blue, 255);
  EXPECT_EQ(subType, 2);
}

TEST_F(PpdPrograms, MasterFileAndPaths) {
  ZYLPpdProject project;
  // Before a master file is set, the type is already 3P, the same one that unknown extensions get.
  EXPECT_EQ(project.GetNetworkType().Std(), "3P");
  struct Row {
    const char* file;
    const char* type;
  };
  // The extension is compared without regard to case: a.MSS gives 1X just as a.mss does, and a.txt
  // falls back to 3P. The last row matters further down, where a.MSS must still be in place after
  // the refused paths.
  for (const Row& row : std::vector<Row>{{"a.mps", "1P"}, {"a.mds", "DC"}, {"a.mss", "1X"}, {"a.MAS", "3P"},
                                         {"a.txt", "3P"}, {"a.MSS", "1X"}}) {
    ppdtest::WriteText(_scene.Work() + "/" + row.file, "");
    EXPECT_EQ(project.SetMasterFilePath((_scene.Work() + "/" + row.file).c_str()), 0);
    EXPECT_EQ(project.GetNetworkType().Std(), row.type) << row.file;
  }
  // Failures keep the former master file and type.
  EXPECT_EQ(TestPpdProgramsRaised([&] { project.SetMasterFilePath(""); }), "InvalidInput");
  EXPECT_EQ(TestPpdProgramsRaised([&] { project.SetMasterFilePath((_scene.Work() + "/none.mds").c_str()); }),
            "InvalidInput");
  EXPECT_EQ(project.GetNetworkType().Std(), "1X");
  EXPECT_EQ(project.GetMasterFilePath().Std(), _scene.Work() + "/a.MSS");
  // 256 characters are refused even when the file exists.
  std::string longPath = _scene.Work() + "/";
  // The filler makes the length come out at exactly 256. With a folder part of 30 characters, 256
  // - 30 - 4 gives 222 letters, and 30 + 222 + 4 is 256. The folder part must not exceed 252
  // characters, or the unsigned subtraction wraps round.
  longPath += std::string(256 - longPath.size() - 4, 'n') + ".mas";
  ASSERT_EQ(longPath.size(), 256u);
  ppdtest::WriteText(longPath, "");
  // Setting the long path raises nothing; the refusal comes when the path is asked for.
  project.SetMasterFilePath(longPath.c_str());
  EXPECT_EQ(TestPpdProgramsRaised([&] { project.GetMasterFilePath(); }), "UndefinedJobFile");

  struct Split {
    const char* path;
    const char* directory;
    const char* base;
    const char* extension;
  };
  // The extension starts at the first dot of the file name, so "n.x.y" splits into "n" and ".x.y".
  // The directory keeps its closing slash or backslash, a bare name gets "./", and an empty path
  // gives three empty parts.
  for (const Split& s : std::vector<Split>{{"/a/b/name", "/a/b/", "name", ""},
                                           {"/a/b/n.x.y", "/a/b/", "n", ".x.y"},
                                           {"/n.mas", "/", "n", ".mas"},
                                           {"C:\\w\\n.mas", "C:\\w\\", "n", ".mas"},
                                           {"n.mas", "./", "n", ".mas"},
                                           {"", "", "", ""}}) {
    // The old text makes sure that SplitPath overwrites both outputs, even with "" for an empty
    // path.
    ZYLUnicodeString directory = "stale", base = "stale";
    const ZYLUnicodeString extension = project.SplitPath(s.path, &directory, &base);
    EXPECT_EQ(directory.Std(), s.directory) << s.path;
    EXPECT_EQ(base.Std(), s.base) << s.path;
    EXPECT_EQ(extension.Std(), s.extension) << s.path;
  }
  EXPECT_EQ(project.GetUserJobFileLocation().Std(), _scene.Tmp() + "/");
}

// The cable pull files lie in the private temporary folder, not in the
// shared one nor in the program folder.
TEST_F(PpdPrograms, ConduitFiles) {
  const std::string privateTemp = ppdtest::PrivateTempFolder();
  // A conduit made on its own has no data location; the one a project hands out already points to
  // the private folder.
  ZYLPpdConduit empty;
  EXPECT_TRUE(empty.GetGlobalDataLoc().IsEmpty());
  ZYLPpdProject project;
  ZYLPpdConduit* conduit = project.GetPpdConduitObj();
  ASSERT_NE(conduit, nullptr);
  EXPECT_EQ(conduit->GetGlobalDataLoc().Std(), privateTemp + "/ZYLGlb");
  EXPECT_EQ(conduit->GetSegmentDataLoc().Std(), privateTemp + "/ZYLSeg");
  // An empty location is ignored and the former one stays in force. The job file path below
  // follows the same rule and remains "/a/job".
  project.SetConduitTempLoc("");
  EXPECT_EQ(conduit->GetSegmentDataLoc().Std(), privateTemp + "/ZYLSeg");
  conduit->SetJobFilePath("/a/job");
  conduit->SetJobFilePath("");
  EXPECT_EQ(conduit->GetJobFilePath().Std(), "/a/job");
  // The diameter is kept as given, with no range check: 0.0 and -3.0 come back unchanged.
  for (double diameter : {0.05, 12.5, 0.0, -3.0}) {
    conduit->SetCableDia(diameter);
    EXPECT_DOUBLE_EQ(conduit->GetCableDia(), diameter);
  }
}

}  // namespace
